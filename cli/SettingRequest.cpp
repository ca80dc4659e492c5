/*
 * Reads the KEY=VALUE arguments of `set` in one pass. A bad argument adds an error and the loop
 * goes on, so one run names the faults of all arguments; only the end decides whether the requests
 * are kept.
 */
#include "cli/SettingRequest.h"

#include <algorithm>

namespace zerlok::cli {
namespace {

QString knownKeys()
{
    QStringList names;
    for (const SettingKey& key : settingKeys())
        names << key.name;
    return names.join(QStringLiteral(", "));
}

} // namespace

SettingRequests parseSettingRequests(const QStringList& arguments)
{
    SettingRequests out;
    for (const QString& argument : arguments) {
        // Only the first '=' splits, so "a=b=c" has the value "b=c". Without '=' the index is -1,
        // with an empty key it is 0, and both are refused below.
        const qsizetype equals = argument.indexOf('=');
        const QString name = argument.left(equals);
        const SettingKey* key = equals > 0 ? findSettingKey(name) : nullptr;
        if (equals <= 0) {
            out.errors << QStringLiteral("'%1': KEY=VALUE expected").arg(argument);
            continue;
        }
        if (!key) {
            out.errors << QStringLiteral("%1: unknown key (the keys: %2)").arg(name, knownKeys());
            continue;
        }
        // Only accepted requests are searched: a key whose first value was refused is not also
        // reported as given twice.
        if (std::any_of(out.requests.begin(), out.requests.end(), [key](const SettingRequest& r) { return r.key == key; })) {
            out.errors << QStringLiteral("%1: given twice").arg(key->name);
            continue;
        }
        QString error;
        if (const auto values = parseSettingValue(*key, argument.mid(equals + 1), error))
            out.requests.append({key, *values});
        else
            out.errors << QStringLiteral("%1: %2").arg(key->name, error);
    }
    if (!out.errors.isEmpty())
        out.requests.clear();
    return out;
}

} // namespace zerlok::cli
