#include "cli/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zerlok::cli {

void Report::add(const QString& name, const QJsonValue& json, const QString& text)
{
    fields_.push_back({name, json, text});
}

QString Report::text(const QString& name) const
{
    for (const Field& field : fields_)
        if (field.name == name)
            return field.text;
    return QStringLiteral("-");
}

QString Report::jsonLine() const
{
    QStringList members;
    for (const Field& field : fields_)
        members << jsonText(field.name) + ':' + jsonText(field.json);
    return '{' + members.join(',') + '}';
}

// QJsonDocument writes arrays and objects only, and an object's members in the order of their
// names: a scalar goes out as the one element of an array, without the brackets.
QString jsonText(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

} // namespace zerlok::cli
