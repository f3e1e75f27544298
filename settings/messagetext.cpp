/*
 * Turns text into a quoted piece of a message by taking it apart into code points, sending the
 * first maxShown of them through escaped() and adding the full count when some were left out.
 */
#include "messagetext.h"

#include <QVector>

static constexpr int maxShown = 40;

static QString hexEscape(const char *prefix, uint code, int digits)
{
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
    // Code points, not UTF-16 units, so the cut never splits a surrogate pair.
    const QVector<uint> codes = text.toUcs4();
    QString shown = QStringLiteral("\"");
    for (int i = 0; i < qMin(codes.size(), maxShown); ++i)
        shown += escaped(codes.at(i));
    shown += QLatin1Char('"');
    if (codes.size() > maxShown)
        shown += QStringLiteral("... (%1 characters)").arg(codes.size());
    return shown;
}
