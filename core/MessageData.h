#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mw {

// One queued message of the message box or the achievement box.
struct MessageData {
    // A button's action; may be empty.
    using buttonDelegate = std::function<void()>;

    std::string header;       // empty: no title line
    std::string body;         // rich text allowed
    std::string button1Text;  // empty: no first button
    std::string button2Text;  // empty: no second button
    // Icon name; "Promoted" and "Demoted" send the message to the achievement box.
    std::string icon;
    bool forceCentered = false;
    // Achievement box only: kStyleSuccess or kStyleFailure.
    int32_t style = 0;
    buttonDelegate button1Func;
    buttonDelegate button2Func;

    static constexpr int32_t kStyleSuccess = 0;
    static constexpr int32_t kStyleFailure = 100;
};

}  // namespace mw
