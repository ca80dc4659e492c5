/*
 * Gathers rows and lays them out only when text() is called, because the widths depend on all of
 * them: one pass measures, a second writes.
 */
#include "cli/Table.h"

#include <algorithm>

namespace zerlok::cli {

void Table::addRow(QStringList cells)
{
    // Short rows are filled with empty cells. Longer ones keep their extra cells, but text()
    // leaves out those beyond the header.
    while (cells.size() < header_.size())
        cells << QString();
    rows_.push_back(std::move(cells));
}

QString Table::text() const
{
    std::vector<qsizetype> widths;
    for (const QString& title : header_)
        widths.push_back(title.size());
    for (const QStringList& row : rows_)
        for (qsizetype i = 0; i < std::min<qsizetype>(row.size(), qsizetype(widths.size())); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    auto line = [&](const QStringList& cells) {
        QString out;
        for (qsizetype i = 0; i < cells.size() && i < qsizetype(widths.size()); ++i) {
            const bool last = i + 1 == qsizetype(widths.size());
            out += last ? cells[i] : cells[i].leftJustified(widths[i]) + QStringLiteral("  ");
        }
        // Empty cells at the end of a row leave the padding of the columns before them, which is
        // cut here.
        while (out.endsWith(' '))
            out.chop(1);
        return out + '\n';
    };
    QString out = line(header_);
    for (const QStringList& row : rows_)
        out += line(row);
    return out;
}

} // namespace zerlok::cli
