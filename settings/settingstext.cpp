/*
 * Takes INI text apart and puts it together again with new values. parseSettingsText() joins
 * continued lines, decodes each value of [General] through a ValueReader and also keeps the
 * undecoded lines; composeSettingsText() writes its own [General] first, then those kept lines
 * whose keys it has not just written. Parsing stops at the first line it cannot place and sets
 * `problem`, with what was gathered so far still in the result.
 */
#include "settingstext.h"

#include <QStringList>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &text)
{
    int from = 0;
    int to = text.size();
    while (from < to && isSpace(text.at(from)))
        ++from;
    while (to > from && isSpace(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// 99 is above both bases in use, so a character that is no digit fails the last test, as '9' does
// in base 8; both give -1.
int digitValue(char c, int base)
{
    const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    return value < base ? value : -1;
}

char simpleEscape(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

// One value as Qt unescapes it: C escapes (\n, \x41, \101), double quotes
// that keep spaces and commas, commas that make a list, trailing spaces
// dropped, ';' outside quotes starting a comment. Bytes are Latin-1.
class ValueReader
{
public:
    explicit ValueReader(const QByteArray &raw) : m_raw(raw) {}

    // Good for one call, since position and items are not reset. For `a, "b c" ;x` the items
    // become a and b c, and a list comes back; a single item, even an empty one, comes back as
    // plain text.
    QVariant read()
    {
        skipSpaces();
        while (m_at < m_raw.size() && !m_ended)
            step();
        endItem();
        if (m_items.size() > 1)
            return m_items;
        // Qt's own escape for a text that starts with '@'.
        const QString text = m_items.value(0);
        return text.startsWith(QLatin1String("@@")) ? text.mid(1) : text;
    }

private:
    void skipSpaces()
    {
        while (m_at < m_raw.size() && isSpace(m_raw.at(m_at)))
            ++m_at;
    }

    void step()
    {
        const char c = m_raw.at(m_at++);
        if (c == '\\') {
            escape();
        } else if (c == '"') {
            // Stays set after the closing quote, so endItem() leaves the spaces of `" a "` alone.
            m_quoted = true;
            m_inQuotes = !m_inQuotes;
            if (!m_inQuotes)
                skipSpaces();
        } else if (c == ',' && !m_inQuotes) {
            endItem();
            skipSpaces();
        } else if (c == ';' && !m_inQuotes) {
            m_ended = true;
        } else {
            m_current += QLatin1Char(c);
        }
    }

    // A lone backslash at the end and an unknown escape add nothing. The latter also swallows the
    // newline that logicalLines() leaves after a backslash, which is what joins a value continued
    // on the next line.
    void escape()
    {
        if (m_at >= m_raw.size())
            return;
        const char c = m_raw.at(m_at++);
        if (const char simple = simpleEscape(c)) {
            m_current += QLatin1Char(simple);
        } else if (c == 'x' || (c >= '0' && c <= '7')) {
            const int base = c == 'x' ? 16 : 8;
            uint value = c == 'x' ? 0 : uint(c - '0');
            // Takes as many digits as follow and keeps the low 16 bits, so \x12345 gives 0x2345.
            for (int digit; m_at < m_raw.size() && (digit = digitValue(m_raw.at(m_at), base)) >= 0; ++m_at)
                value = (value * base + uint(digit)) & 0xffff;
            m_current += QChar(char16_t(value));
        }
        // Protects an escaped space from the trimming in endItem(): `a\x20  ,b` gives a first item
        // of a and one space.
        m_chopLimit = m_current.size();
    }

    void endItem()
    {
        if (!m_quoted) {
            int end = m_current.size();
            while (end > m_chopLimit && (m_current.at(end - 1) == ' ' || m_current.at(end - 1) == '\t'))
                --end;
            m_current.truncate(end);
        }
        m_items.append(m_current);
        m_current.clear();
        m_quoted = false;
        m_chopLimit = 0;
    }

    const QByteArray m_raw;
    int m_at = 0;
    QString m_current;
    QStringList m_items;
    int m_chopLimit = 0;
    bool m_quoted = false;
    bool m_inQuotes = false;
    bool m_ended = false;
};

// The file's lines; a backslash at the end of one joins the next to it.
QList<QByteArray> logicalLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (const QByteArray &physical : text.split('\n')) {
        QByteArray part = physical;
        if (part.endsWith('\r'))
            part.chop(1);
        line += part;
        // The carriage return is already gone here, so a continued line in a CRLF file is
        // recognised too.
        if (line.endsWith('\\') && !line.endsWith("\\\\")) {
            line += '\n';
            continue;
        }
        lines.append(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// The header must still have both brackets, as they are cut off by position; `[ GENERAL ]` counts
// too.
bool isGeneralSection(const QByteArray &header)
{
    return trimmed(header.mid(1, header.size() - 2)).toLower() == "general";
}

} // namespace

SettingsText parseSettingsText(const QByteArray &text)
{
    SettingsText parsed;
    if (text.contains('\0')) {
        parsed.problem = QStringLiteral("it holds binary data, not settings");
        return parsed;
    }
    // A byte-order mark, as an editor may add.
    const QByteArray body = text.startsWith("\xef\xbb\xbf") ? text.mid(3) : text;
    bool inGeneral = true;
    const QList<QByteArray> lines = logicalLines(body);
    for (int number = 0; number < lines.size(); ++number) {
        const QByteArray &line = lines.at(number);
        const QByteArray content = trimmed(line);
        if (content.isEmpty() && inGeneral)
            continue;
        if (content.startsWith('[') && content.endsWith(']')) {
            inGeneral = isGeneralSection(content);
            // The [General] header is not kept because composeSettingsText() writes one itself.
            if (!inGeneral)
                parsed.otherSections += line + '\n';
            continue;
        }
        const int equals = content.indexOf('=');
        // 0 is refused as well as -1: a line such as `=5` has no key.
        if (!content.isEmpty() && !content.startsWith(';') && equals <= 0) {
            parsed.problem = QStringLiteral("its line %1 is neither a setting nor a section").arg(number + 1);
            return parsed;
        }
        if (!inGeneral) {
            parsed.otherSections += line + '\n';
            continue;
        }
        const QString key = equals > 0 ? QString::fromLatin1(trimmed(content.left(equals))) : QString();
        if (!key.isEmpty())
            parsed.values.insert(key, ValueReader(content.mid(equals + 1)).read());
        parsed.generalLines.append({key, line});
    }
    return parsed;
}

QByteArray composeSettingsText(const QList<QPair<QString, QVariant>> &values, const SettingsText &kept)
{
    QByteArray text("[General]\n");
    QStringList written;
    for (const auto &[key, value] : values) {
        // Nothing is quoted or escaped here, which suits bools and numbers; a text with a comma
        // would be read back as a list.
        text += key.toLatin1() + '=' + value.toString().toLatin1() + '\n';
        written.append(key);
    }
    for (const auto &[key, line] : kept.generalLines)
        if (!written.contains(key))
            text += line + '\n';
    if (!kept.otherSections.isEmpty())
        text += '\n' + kept.otherSections;
    return text;
}
