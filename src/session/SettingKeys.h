#pragma once

#include <QString>

#include <optional>
#include <span>
#include <vector>

#include "session/SettingFrames.h"

namespace zerlok {

// What a setting needs of the camera: nothing, the adjustments of the ZERLOK77 (firmware 10 and
// above), or its alternative DAY/NIGHT settings (above 10).
enum class ModelNeed { Any, Adjustments, Alternatives };

enum class ValueKind {
    Number, // decimal, `count` of them separated by commas
    Choice, // one of the names
    Switch, // on or off
};

struct SettingChoice {
    QString name;
    int value = 0;
};

// A setting by a readable name: the panel's and the adjustments dialog's controls, each filling
// `count` values of its frame from `first` on (saturation is the first of the colour frame's three).
// The name is also the field that shows the camera's value in a status report.
struct SettingKey {
    QString name;
    SettingFrame frame;
    ValueKind kind = ValueKind::Number;
    int low = 0;
    int high = 0;
    std::vector<SettingChoice> choices{}; // Choice: the names, in the panel's order
    int first = 0;
    int count = 1;
    ModelNeed need = ModelNeed::Any;
    // Values inside the range that are no valid setting (a desired level of 1 to 6, which the panel
    // never sends; a gamma of 2 to 69, which the dialog calls invalid); none when gapLow > gapHigh.
    int gapLow = 1;
    int gapHigh = 0;
    QString help{};
};

// Every key, in the order of the frames they fill.
const std::vector<SettingKey>& settingKeys();
// The key of that name; a dash stands for an underscore, and case does not matter.
const SettingKey* findSettingKey(const QString& name);

// The values a text gives for the key, or why it gives none (`error`): not a number, not one of
// the names, out of the key's range.
std::optional<SettingValues> parseSettingValue(const SettingKey& key, const QString& text, QString& error);
// Why values are out of the key's range; empty when they fit.
QString rangeRefusal(const SettingKey& key, std::span<const int> values);
// Why values are out of range for any key of the frame; empty when all fit.
QString frameRangeRefusal(SettingFrame frame, const SettingValues& values);
// The range as the user may write it: "0-2047", "0 or 7-62", "fixo|auto|fd-an", "on|off".
QString rangeText(const SettingKey& key);
// The values as the user writes them: "1000", "unico", "on", "128,128,128". A value none of the
// choices names is written as its number.
QString valueText(const SettingKey& key, std::span<const int> values);

// The frame's values as key=value pairs of the keys that fill it: "flash=unico".
QString frameValuesText(SettingFrame frame, const SettingValues& values);

// Whether a camera of this model has the setting at all.
bool modelHas(const SettingKey& key, CameraModel model);

// Why a camera of this model (and firmware) has no such setting or value; empty when it has.
QString modelRefusal(const SettingKey& key, const SettingValues& values, CameraModel model);

} // namespace zerlok
