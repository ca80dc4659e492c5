#pragma once

#include <QLineEdit>

#include "discovery/AddressFilter.h"

namespace zerlok {

// Runs the dotted-address filter on an edit's text and puts the caret where the filter says.
// The filtered text is set only when it differs, so the edit's change signal, which runs this,
// fires once more at most, on a text the filter leaves as it is.
inline void applyAddressFilter(QLineEdit& edit)
{
    const FilteredAddress kept = filterAddress(edit.text(), edit.cursorPosition());
    if (kept.text != edit.text())
        edit.setText(kept.text);
    edit.setCursorPosition(kept.caret);
}

} // namespace zerlok
