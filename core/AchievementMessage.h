#pragma once

#include <string>

#include "core/MessageData.h"
#include "core/QueuedMessageBox.h"
#include "engine/core/Trackable.h"

namespace mw {

class ConfettiBurst;
class GameObject;
class Text;
class UIImage;

// The queued box that celebrates a promotion (confetti, success sound) or marks a demotion
// (grey flakes, failure sound). One button; one message at a time, oldest first.
class AchievementMessage : public QueuedMessageBox<AchievementMessage> {
public:
    WeakRef<Text> header;
    WeakRef<GameObject> headerLine;
    WeakRef<Text> body;
    WeakRef<GameObject> button1;
    WeakRef<ConfettiBurst> psConfetti;
    WeakRef<ConfettiBurst> psDeconfetti;
    // The star over the message: gold for a promotion, grey for a demotion.
    WeakRef<UIImage> star;

    // icon, button2Text and button2Func are kept with the message but not shown.
    static void AddMessage(std::string body, std::string header, std::string icon,
                           std::string button1Text, buttonDelegate button1Func,
                           std::string button2Text, buttonDelegate button2Func, int32_t style);
    static void Button1Click();
    static void Close(bool closedByAffirmative);

private:
    friend class QueuedMessageBox<AchievementMessage>;
    void DisplayMessage();
};

}  // namespace mw
