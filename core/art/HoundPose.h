#pragma once

namespace mw {

// The hound's drawn poses: the running cycle, standing in the boxes, sitting for portraits.
enum class HoundPose { Gallop, Stand, Sit };

}  // namespace mw
