#pragma once

#include <QString>

#include <vector>

#include "cli/Report.h"
#include "session/CameraState.h"
#include "session/SettingKeys.h"

namespace zerlok::cli {

// The fields a status report shows that the camera has not reported yet: the full status, the
// live values, and the adjustments where the model has them (known once the version has come).
std::vector<Field> missingStatusFields(const CameraState& state);

// "classic", "zerlok77", "zerlok77-daynight"; "unknown" before the version has come.
QString modelName(CameraModel model);
// "02:5A:4C:00:00:01"
QString macText(const MacAddress& mac);
QString addressText(const Octets& address);

// A key's value in a report: its text as the key is written (for the table), and in JSON a
// number, an array of numbers, a name, or true/false for a switch. Null when unknown.
void addSetting(Report& report, const SettingKey& key, const CameraState& state);

// Everything the camera reported, after `start` (camera, ok): identity, every setting its model
// has under the name `set` takes, the live values, and the messages seen.
void addStatus(Report& report, const CameraState& state, qint64 replyMs);

} // namespace zerlok::cli
