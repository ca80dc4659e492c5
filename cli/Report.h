#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <vector>

namespace zerlok::cli {

// What one camera did, field by field in a fixed order: each field has its JSON value (for
// --json, one object a line) and its text (for the table people read).
class Report {
public:
    struct Field {
        QString name;
        QJsonValue json;
        QString text;
    };

    void add(const QString& name, const QJsonValue& json, const QString& text);
    void add(const QString& name, const QString& text) { add(name, text, text); }
    void add(const QString& name, qint64 number) { add(name, number, QString::number(number)); }
    void add(const QString& name, bool on) { add(name, on, on ? QStringLiteral("yes") : QStringLiteral("no")); }
    // A field that is not known: null in JSON, "-" in the table.
    void addUnknown(const QString& name) { add(name, QJsonValue::Null, QStringLiteral("-")); }

    const std::vector<Field>& fields() const { return fields_; }
    // The text of a field, "-" when the report has none of that name.
    QString text(const QString& name) const;
    // One JSON object, the fields in their order, on one line without a line end.
    QString jsonLine() const;

private:
    std::vector<Field> fields_;
};

// A JSON value written compactly: strings quoted and escaped, arrays and objects on one line.
QString jsonText(const QJsonValue& value);

} // namespace zerlok::cli
