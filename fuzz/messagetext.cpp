// Text from outside, quoted for a message: whatever comes in, what comes
// out is one line that a terminal only prints, and it reads back as the
// start of the text, with the count when it was cut.
#include "fuzzrequire.h"
#include "messagetext.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <cstring>

namespace {

bool actsOnATerminal(uint code)
{
    const QChar::Category category = QChar::category(code);
    return !QChar::isPrint(code) || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Reads the quoted part of `shown` back, undoing its escapes; stops at the
// closing quote, `at` then just past it. False when it is no such text.
bool readBack(const QVector<uint> &shown, int &at, QVector<uint> &codes)
{
    if (shown.isEmpty() || shown.first() != '"')
        return false;
    for (at = 1; at < shown.size(); ++at) {
        const uint code = shown.at(at);
        if (code == '"') {
            ++at;
            return true;
        }
        if (code != '\\') {
            codes.append(code);
            continue;
        }
        if (++at == shown.size())
            return false;
        const uint kind = shown.at(at);
        const int digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        if (digits == 0) {
            const QString plain = QStringLiteral("\\\"\n\r\t");
            const int index = QStringLiteral("\\\"nrt").indexOf(QChar(kind));
            if (index < 0)
                return false;
            codes.append(plain.at(index).unicode());
            continue;
        }
        bool isHex = at + digits < shown.size();
        const QString hex = isHex ? QString::fromUcs4(shown.constData() + at + 1, digits) : QString();
        const uint value = hex.toUInt(&isHex, 16);
        if (!isHex || hex != hex.toLower())
            return false;
        codes.append(value);
        at += digits;
    }
    return false;
}

void check(const QString &text)
{
    const QVector<uint> codes = text.toUcs4();
    const QVector<uint> shown = quotedForMessage(text).toUcs4();
    for (const uint code : shown)
        FUZZ_REQUIRE(!actsOnATerminal(code));
    int end = 0;
    QVector<uint> readCodes;
    FUZZ_REQUIRE(readBack(shown, end, readCodes));
    FUZZ_REQUIRE(readCodes == codes.mid(0, 40));
    const QString rest = QString::fromUcs4(shown.constData() + end, shown.size() - end);
    FUZZ_REQUIRE(rest == (codes.size() > 40 ? QStringLiteral("... (%1 characters)").arg(codes.size()) : QString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
    // As UTF-16 every code unit can come in, lone surrogates too.
    QString units(int(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    check(units);
    return 0;
}
