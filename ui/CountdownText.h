#pragma once

#include "ui/CountdownBase.h"

namespace mw {

// The countdown for a plain text: above one hour it shows whole hours ("2h").
class CountdownText : public CountdownBase {
protected:
    Shown FormatHours(int32_t r) const override;
};

}  // namespace mw
