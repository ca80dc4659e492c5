/*
 * Puts reports that arrive in any order back into the order of their index. Reports wait in a map
 * until those before them have come; from there they go out as JSON lines or into the rows of the
 * final table.
 */
#include "cli/ReportPrinter.h"

#include "cli/Table.h"

namespace zerlok::cli {

ReportPrinter::ReportPrinter(bool json, QList<Column> columns, std::FILE* out)
    : json_(json), columns_(std::move(columns)), out_(out)
{
}

void ReportPrinter::add(qsizetype index, const Report& report)
{
    held_.emplace(index, report);
    flushInOrder();
}

void ReportPrinter::flushInOrder()
{
    // If 1 comes before 0, it waits; when 0 comes, both go out and nextIndex_ becomes 2.
    for (auto it = held_.find(nextIndex_); it != held_.end(); it = held_.find(++nextIndex_)) {
        print(it->second);
        held_.erase(it);
    }
}

void ReportPrinter::print(const Report& report)
{
    if (!json_)
        return rows_.append(report);
    std::fputs((report.jsonLine() + QLatin1Char('\n')).toUtf8().constData(), out_);
    std::fflush(out_);
}

void ReportPrinter::finish()
{
    // The map is sorted by index, so the order holds across gaps.
    for (const auto& [index, report] : held_)
        print(report);
    held_.clear();
    if (json_)
        return;
    QStringList titles;
    for (const Column& column : columns_)
        titles << column.title;
    Table table(titles);
    for (const Report& report : rows_) {
        QStringList cells;
        for (const Column& column : columns_)
            cells << report.text(column.field);
        table.addRow(cells);
    }
    std::fputs(table.text().toUtf8().constData(), out_);
    std::fflush(out_);
}

} // namespace zerlok::cli
