/*
 * Formats whole hours: r = 9000 shows 2h and waits 1800 seconds.
 */
#include "ui/CountdownText.h"

namespace mw {

CountdownBase::Shown CountdownText::FormatHours(int32_t r) const {
    int32_t rest = r % 3600;
    return {prefix + std::to_string(r / 3600) + "h", rest == 0 ? 3600 : rest};
}

}  // namespace mw
