#include "discovery/AddressFilter.h"

#include <algorithm>

namespace zerlok {

FilteredAddress filterAddress(const QString& text, int caret)
{
    FilteredAddress kept{QString(), caret};
    int digits = 0;
    int dots = 0;
    int value = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9' && digits < 3) {
            // Past 255 the group stays invalid up to the next dot; the bound keeps the value from growing.
            value = std::min(value * 10 + (c.unicode() - '0'), 256);
            if (value <= 255) {
                kept.text.append(c);
                ++digits;
                continue;
            }
        } else if (c == '.' && digits > 0 && dots < 3) {
            kept.text.append(c);
            value = 0;
            digits = 0;
            ++dots;
            continue;
        }
        kept.caret = i;
    }
    return kept;
}

} // namespace zerlok
