/*
 * Writes the program's lines to stderr, turns outside text into something one such line can show,
 * and holds back Qt's messages for a while. Constructing a hold installs holdMessage as Qt's
 * handler, which collects the holding thread's messages in s_held. The destructor puts the
 * previous handler back and replays whatever drop has not cleared.
 */
#include "messagetext.h"

#include <QByteArray>
#include <QThread>
#include <QVector>

#include <cstdio>

void printMessage(const QString &text)
{
    std::fprintf(stderr, "Kelvora: %s\n", qPrintable(text));
}

static constexpr int maxShown = 40;

static QString hexEscape(const char *prefix, uint code, int digits)
{
    // Zero padding gives each escape a fixed length, so a hex digit that follows in the text
    // cannot be read as part of it: 0x1b with 2 digits ends in 1b, 0x7 in 07.
    return QLatin1String(prefix) + QStringLiteral("%1").arg(code, digits, 16, QLatin1Char('0'));
}

static QString escaped(uint code)
{
    switch (code) {
    case '\\': return QStringLiteral("\\\\");
    case '"': return QStringLiteral("\\\"");
    case '\n': return QStringLiteral("\\n");
    case '\r': return QStringLiteral("\\r");
    case '\t': return QStringLiteral("\\t");
    default: break;
    }
    // Printable includes the line and paragraph separators, which some
    // terminals break lines at.
    const QChar::Category category = QChar::category(code);
    if (QChar::isPrint(code) && category != QChar::Separator_Line && category != QChar::Separator_Paragraph)
        return QString::fromUcs4(&code, 1);
    if (code <= 0xff)
        return hexEscape("\\x", code, 2);
    if (code <= 0xffff)
        return hexEscape("\\u", code, 4);
    return hexEscape("\\U", code, 8);
}

QString quotedForMessage(const QString &text)
{
    // Counted in code points, not UTF-16 units, so the cut at maxShown cannot split a surrogate
    // pair. Escapes do not count towards the 40, so the result can be longer.
    const QVector<uint> codes = text.toUcs4();
    QString shown = QStringLiteral("\"");
    for (int i = 0; i < qMin(codes.size(), maxShown); ++i)
        shown += escaped(codes.at(i));
    shown += QLatin1Char('"');
    if (codes.size() > maxShown)
        shown += QStringLiteral("... (%1 characters)").arg(codes.size());
    return shown;
}

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's handler is one function for the whole program: the hold's state is too.
QtMessageHandler s_previous = nullptr;
QThread *s_holdingThread = nullptr;
std::function<void()> s_onFatal;
QVector<HeldMessage> s_held;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The callback goes first; if it returns, the message still reaches the previous handler
    // below.
    if (type == QtFatalMsg && s_onFatal)
        s_onFatal();
    if (type == QtFatalMsg || QThread::currentThread() != s_holdingThread)
        s_previous(type, context, text);
    else
        s_held.append({type, context.category, text});
}

} // namespace

QtMessageHold::QtMessageHold(std::function<void()> onFatal)
{
    // A second hold would take the first for Qt's own handler and never give it back.
    Q_ASSERT_X(!s_holdingThread, "QtMessageHold", "holds do not nest");
    s_held.clear();
    s_onFatal = std::move(onFatal);
    s_holdingThread = QThread::currentThread();
    s_previous = qInstallMessageHandler(holdMessage);
}

QtMessageHold::~QtMessageHold()
{
    // Must precede the replay: with holdMessage still installed, the messages would be appended to
    // s_held while the loop walks it.
    qInstallMessageHandler(s_previous);
    for (const HeldMessage &message : qAsConst(s_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    s_held.clear();
    s_onFatal = nullptr;
    s_holdingThread = nullptr;
}

QString QtMessageHold::firstText() const
{
    return s_held.isEmpty() ? QString() : s_held.first().text;
}

void QtMessageHold::drop()
{
    s_held.clear();
}
