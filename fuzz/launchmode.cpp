// The command line as the program reads it: the text requests and the
// window system from argv, then the mode and the preview's window id from
// the arguments as the application decodes them. The input is the
// arguments after the program's name, each ended by a NUL byte.
#include "commandline.h"
#include "fuzzapplication.h"
#include "launchmode.h"
#include "qtpreview.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The host's convention: the second character of the first argument, s or
// p in either case.
LaunchMode expectedMode(const QStringList &arguments)
{
    const QString first = arguments.value(1);
    const QChar letter = first.size() >= 2 ? first.at(1) : QChar();
    if (letter == QLatin1Char('s') || letter == QLatin1Char('S'))
        return LaunchMode::Saver;
    if (letter == QLatin1Char('p') || letter == QLatin1Char('P'))
        return LaunchMode::Preview;
    return LaunchMode::Settings;
}

// Decimal digits of an unsigned 32-bit value; white space around them and
// a plus sign before them pass as well, as they do in Qt's number parse.
quint64 expectedWindow(const QString &text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return 0;
    quint64 value = 0;
    for (const QChar digit : digits) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return 0;
        value = value * 10 + quint64(digit.unicode() - '0');
        if (value > 0xffffffffu)
            return 0;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> arguments{"Kelvora"};
    std::string argument;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            argument += char(data[i]);
            continue;
        }
        arguments.push_back(argument);
        argument.clear();
    }
    std::vector<const char *> argv;
    QStringList decoded;
    for (const std::string &each : arguments) {
        argv.push_back(each.c_str());
        decoded.append(QString::fromLocal8Bit(each.c_str()));
    }
    argv.push_back(nullptr);
    const int argc = int(arguments.size());

    const TextRequest request = textRequestFor(argc, argv.data());
    const std::string first = argc > 1 ? arguments.at(1) : std::string();
    FUZZ_REQUIRE(request == (first == "--help"      ? TextRequest::Help
                             : first == "--version" ? TextRequest::Version
                                                    : TextRequest::None));
    for (const bool waylandPlugin : {false, true})
        windowSystemChoiceFor(argc, argv.data(), waylandPlugin);
    FUZZ_REQUIRE(launchModeFor(decoded) == expectedMode(decoded));
    const QString handle = decoded.value(2);
    FUZZ_REQUIRE(quint64(hostWindowFromText(handle)) == expectedWindow(handle));
    return 0;
}
