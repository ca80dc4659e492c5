#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "session/SettingKeys.h"

namespace zerlok::cli {

// One KEY=VALUE of `set`, read before any camera is asked.
struct SettingRequest {
    const SettingKey* key = nullptr;
    SettingValues values;
};

// The requests of the arguments, or every reason why some cannot be: an unknown key, a value that
// is no value of the key or out of its range, a key given twice. With any error none is returned.
struct SettingRequests {
    QList<SettingRequest> requests;
    QStringList errors;
};
SettingRequests parseSettingRequests(const QStringList& arguments);

} // namespace zerlok::cli
