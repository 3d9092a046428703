#pragma once

#include <deque>
#include <string>

#include "core/MessageData.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class ConfettiBurst;
class GameObject;
class Text;
class UIImage;

// The queued box that celebrates a promotion (confetti, success sound) or marks a demotion
// (grey flakes, failure sound). One button; one message at a time, oldest first.
class AchievementMessage : public Component {
public:
    using buttonDelegate = MessageData::buttonDelegate;

    static AchievementMessage* current;
    static GameObject* go;
    static std::deque<MessageData> messageQueue;
    static MessageData currentMsg;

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
    static void DisplayNextMessage();
    static bool IsShown();
    static void ClearQueue();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DisplayMessage();
};

}  // namespace mw
