/*
 * Formats times above an hour as hours and minutes.
 */
#include "ui/CountdownRichText.h"

namespace mw {

CountdownBase::Shown CountdownRichText::FormatHours(int32_t r) const {
    int32_t hours = r / 3600;
    // At r = 3661 the 61 seconds past the hour round up to 2 minutes.
    int32_t minutes = (r - 3600 * hours + 59) / 60;  // started minutes count
    int32_t rest = r % 60;
    return {prefix + std::to_string(hours) + "h" + std::to_string(minutes) + "m",
            rest == 0 ? 60 : rest};
}

}  // namespace mw
