#pragma once

#include <QList>
#include <QString>

#include <cstdio>
#include <map>

#include "cli/Report.h"

namespace zerlok::cli {

// A table column: its title and the report field it shows.
struct Column {
    QString title;
    QString field;
};

// Prints the reports of a run on standard output, in the order of the targets: with --json each
// as one line as soon as those before it are out (JSON Lines); otherwise one aligned table at
// the end.
class ReportPrinter {
public:
    ReportPrinter(bool json, QList<Column> columns, std::FILE* out = stdout);

    void add(qsizetype index, const Report& report);
    // Prints what is still held, skipping the cameras that never reported (an interruption).
    void finish();

private:
    void flushInOrder();
    void print(const Report& report);

    bool json_;
    QList<Column> columns_;
    std::FILE* out_;
    std::map<qsizetype, Report> held_;
    qsizetype nextIndex_ = 0;
    QList<Report> rows_;
};

} // namespace zerlok::cli
