#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class Text;

// A chat row telling of another player's bet win. Its body arrives as the amount, a blank and
// the bet's text; shown, the title names the winner with the cash icon and the amount, and the
// body keeps the bet. Tapping it does nothing.
class BetWinListItem : public Component {
public:
    static constexpr float kHeight = 112.0f;

    std::string chatTitleText;  // the winner's name
    std::string chatBodyText;   // "<amount> <bet text>"

    WeakRef<Text> titleText;
    WeakRef<Text> bodyText;

    // A row under `list` with its two texts, hidden: set the record, then show it.
    static BetWinListItem* Create(GameObject& list);

    // Fills the texts from the record; a body without both parts leaves them as they are.
    void Fill();

protected:
    void OnEnable() override { Fill(); }
};

}  // namespace mw
