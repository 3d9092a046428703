#pragma once

#include "json/JSONObject.h"

namespace mw {

// A row of a QLVerticalList: fills its object from the row's data. Implemented by a component
// on the row template's root object.
class IQLItemRenderer {
public:
    virtual ~IQLItemRenderer() = default;
    virtual void Populate(const JSONObject& jo) = 0;
};

}  // namespace mw
