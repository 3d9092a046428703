#pragma once

#include "ui/CountdownBase.h"

namespace mw {

// The countdown for a rich text: above one hour it shows hours and started minutes ("1h2m")
// and updates every minute.
class CountdownRichText : public CountdownBase {
protected:
    Shown FormatHours(int32_t r) const override;
};

}  // namespace mw
