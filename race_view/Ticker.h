#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/tween/Tween.h"
#include "json/JSONObject.h"

namespace mw {

class CanvasGroup;
class Text;

// The news ticker above the race: one line of community activity at a time, sliding in from
// the right, shown for 7 seconds and sliding out to the left, with player and hound names as
// links (in bold accent colour) that open through the game manager's link handler.
//
// Put it on an interface object (the ticker area). Awake adds what is missing: a fade group
// (CanvasGroup) and a clip mask on this object, and the text element "TickerText" with its
// link handler. The race scene calls GetTicker() at every race set-up and HideTicker() for
// training.
class Ticker : public Component {
public:
    static constexpr std::string_view kRequest = "get-act.php?cid=1";
    static constexpr float kMargin = 25.0f;

    static Ticker* current;

    JSONObject tickerArr = JSONObject::array();  // the activity messages, rewritten for display
    size_t tickerPos = 0;                        // index of the next message
    bool isShowing = false;
    Tween tickerChange;  // the running message timer
    WeakRef<Text> tickerText;

    // Shows the ticker and fetches the activity feed.
    void GetTicker();
    // Hides it at once; the cycle stops at its next step.
    void HideTicker();
    // The feed's reply (`activity`: an array of texts).
    void GotTicker(const JSONObject& result);

    // Removes every tag ("<...>", shortest match).
    static std::string StripHtmlTags(std::string_view text);
    // A feed message as shown: the server's escaped slashes undone, links bold and orange.
    static std::string StyleMessage(std::string_view message);

    // The text shown now and the text element's x.
    std::string ShownText() const;
    float TextX() const;
    bool TextVisible() const;
    float Opacity() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnimateTickerOn();
    void AnimateTickerOff();
    bool ShowNextTicker();
    void MakeVisible();
    void FadeOut();
    void SetTextX(float x);
    float TextWidth() const;
    bool CycleRunning() const;
    CanvasGroup* Group() const;

    bool cycleStarted_ = false;
};

}  // namespace mw
