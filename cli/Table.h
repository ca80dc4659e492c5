#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zerlok::cli {

// Rows of text under a header, each column as wide as its widest cell, two spaces apart; the last
// column is not padded.
class Table {
public:
    explicit Table(QStringList header) : header_(std::move(header)) {}

    void addRow(QStringList cells);
    bool isEmpty() const { return rows_.empty(); }
    // The header and the rows, each line ending in a line feed.
    QString text() const;

private:
    QStringList header_;
    std::vector<QStringList> rows_;
};

} // namespace zerlok::cli
