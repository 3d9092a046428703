#pragma once

#include <deque>
#include <string>
#include <utility>

#include "core/MessageData.h"
#include "core/Utils.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace mw {

// What the message box and the achievement box share: one box per scene, registered as
// `current` while it lives, and one queue of messages for the whole run, shown one at a time,
// oldest first. Box shows `currentMsg` in its DisplayMessage().
template <class Box>
class QueuedMessageBox : public Component {
public:
    using buttonDelegate = MessageData::buttonDelegate;

    // The box of the current scene and its root object; null while the scene has none.
    static inline Box* current = nullptr;
    static inline GameObject* go = nullptr;
    static inline std::deque<MessageData> messageQueue;
    static inline MessageData currentMsg;

    // True while the box is on screen.
    static bool IsShown() { return go && go->ActiveSelf(); }
    // Forgets every waiting message (a fresh run; tests).
    static void ClearQueue() {
        messageQueue.clear();
        currentMsg = MessageData{};
    }
    // Shows the first waiting message, if the box exists and is free. Without a box (between
    // scenes) the message waits for the next one.
    static void DisplayNextMessage() {
        if (!current || messageQueue.empty() || IsShown()) {
            return;
        }
        currentMsg = std::move(messageQueue.front());
        messageQueue.pop_front();
        current->DisplayMessage();
    }

protected:
    static MessageData Compose(std::string body, std::string header, std::string icon,
                               std::string button1Text, buttonDelegate button1Func,
                               std::string button2Text, buttonDelegate button2Func) {
        MessageData msg;
        msg.body = std::move(body);
        msg.header = std::move(header);
        msg.icon = std::move(icon);
        msg.button1Text = std::move(button1Text);
        msg.button1Func = std::move(button1Func);
        msg.button2Text = std::move(button2Text);
        msg.button2Func = std::move(button2Func);
        return msg;
    }
    // Queues the message and shows it at once when the box is free.
    static void Enqueue(MessageData msg) {
        messageQueue.push_back(std::move(msg));
        if (!IsShown()) {
            Utils::Log("display next message");
            DisplayNextMessage();
        }
    }

    void Awake() override {
        current = static_cast<Box*>(this);
        go = &Owner();
        go->SetActive(false);
        Utils::Log("message awake");
    }
    void OnDestroy() override {
        if (current == static_cast<Box*>(this)) {
            current = nullptr;
            go = nullptr;
        }
    }
};

}  // namespace mw
