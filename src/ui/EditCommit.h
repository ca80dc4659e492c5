#pragma once

#include <QString>

#include <optional>

#include "ui/SettingEdit.h"

namespace zerlok {

// The edit text reduced to its digits and limited: a value above `limit` becomes the limit.
QString limitedDigits(const QString& text, int limit);

// The commit of a numeric settings edit, shared by the panel and the adjustments dialog: keeps the
// text's digits, limits the value, marks the edit (the camera has not confirmed it yet) and returns
// the value to send, or nothing for an edit left empty.
std::optional<unsigned> commitEdit(SettingEdit& edit);

// The texts of the other edits of a three-value frame, read as they stand: nothing when one of them
// is empty. A text that is no number can only be there when pasted without a key release; it is
// refused with an exception, which the application reports.
std::optional<unsigned> companionValue(const SettingEdit& edit);

} // namespace zerlok
