#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class Text;

// Shows the time left until a moment on the server-synchronised clock and runs an action once
// that moment has passed. Updates are a named timer ("Countdown" + the object's name) that
// falls due exactly when the shown number changes. A widget that is hidden when an update
// falls due shows the finished text and stops until the next StartCountdown.
class CountdownBase : public Component {
public:
    WeakRef<Text> textToUpdate;
    std::string countDownFinishedText;
    int32_t timeToCountTo = 0;
    std::string prefix;
    // Hide the text element when the countdown is over, show it when one starts.
    bool disableTextOnEmpty = false;
    std::function<void()> successCallback;

    void StartCountdown(int32_t time);
    void UpdateTime();
    // Empties the text; the timer keeps running.
    void Clear();
    // Moves the running timer on by the seconds spent in the background.
    void ResumeTween(float timeMissed);
    // The timer's name.
    std::string TweenName() const;

protected:
    struct Shown {
        std::string text;
        int32_t nextUpdate;  // seconds
    };
    // The text and the next update for r seconds above one hour.
    virtual Shown FormatHours(int32_t r) const = 0;

private:
    void SetText(const std::string& text);
    void ShowTextElement(bool shown);
};

}  // namespace mw
