/*
 * Turns pairs of UTF-8 literals, key then display name, into the logo table; inserting a row
 * before others changes which logo a stored index means.
 */
#include "logoentry.h"

#include <initializer_list>
#include <utility>

namespace {

QVector<LogoEntry> buildCatalogue(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QVector<LogoEntry> table;
    table.reserve(int(rows.size()));
    for (const auto &row : rows)
        table.append({QString::fromUtf8(row.first), QString::fromUtf8(row.second)});
    return table;
}

} // namespace

const QVector<LogoEntry> logoCatalogue = buildCatalogue({
    {"windows", "Windows"},
});
