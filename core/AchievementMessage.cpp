/*
 * Shows queued achievement messages one at a time, with particles and sound chosen by style.
 * AddMessage composes a message and queues it; DisplayMessage draws currentMsg; Button1Click runs
 * the message's action and then Close, which hides the box and moves on to the next message if one
 * waits.
 */
#include "core/AchievementMessage.h"

#include <utility>

#include "core/Utils.h"
#include "core/art/ConfettiBurst.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/text/Utf8.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

void StopParticles(ConfettiBurst* ps) {
    if (ps) {
        ps->Stop();
        ps->Owner().SetActive(false);
    }
}

// Activated before Play, the reverse of StopParticles, which stops first and then deactivates.
void StartParticles(ConfettiBurst* ps) {
    if (ps) {
        ps->Owner().SetActive(true);
        ps->Play();
    }
}

}  // namespace

void AchievementMessage::AddMessage(std::string body, std::string header, std::string icon,
                                    std::string button1Text, buttonDelegate button1Func,
                                    std::string button2Text, buttonDelegate button2Func,
                                    int32_t style) {
    MessageData msg =
        Compose(std::move(body), std::move(header), std::move(icon), std::move(button1Text),
                std::move(button1Func), std::move(button2Text), std::move(button2Func));
    msg.style = style;
    Utils::Log("Message added to queue");
    Enqueue(std::move(msg));
}

void AchievementMessage::DisplayMessage() {
    const MessageData& msg = currentMsg;
    if (GameObject* line = headerLine.Get()) {
        line->SetActive(!msg.header.empty());
    }
    if (Text* h = header.Get()) {
        h->SetText("<b>" + msg.header + "</b>");
    }
    if (Text* b = body.Get()) {
        // Counts decoded characters, not bytes, so accented text is not taken for longer than it
        // is. A body of 49 is centred; one of 50 is left-aligned.
        b->alignment = Utf8::Decode(msg.body).size() < 50 ? TextAlign::Center : TextAlign::Left;
        b->SetText(msg.body);
    }
    if (GameObject* b = button1.Get()) {
        if (Text* label = b->GetComponentInChildren<Text>(true)) {
            label->SetText("<b>" + msg.button1Text + "</b>");
        }
    }
    Utils::Log("Display Message" + msg.body);
    // Any style but failure gets the gold star, while particles and sound below need an exact
    // match, so another style shows quietly.
    if (UIImage* s = star.Get()) {
        s->color = msg.style == MessageData::kStyleFailure ? Color::FromRGB(0x7F91A1)
                                                           : Color::FromRGB(0xFFC93C);
    }
    go->SetActive(true);
    if (msg.style == MessageData::kStyleFailure) {
        StartParticles(psDeconfetti.Get());
        if (SoundEffectPlayer::current) {
            SoundEffectPlayer::current->PlayAchievementFail();
        }
    } else if (msg.style == MessageData::kStyleSuccess) {
        StartParticles(psConfetti.Get());
        if (SoundEffectPlayer::current) {
            SoundEffectPlayer::current->PlayAchievementSuccess();
        }
    }
    // Comes last, once the texts are set and the box is active, so the layout fits the new
    // content.
    GetEngine().RebuildLayoutNow(go);
}

void AchievementMessage::Button1Click() {
    // Copied first, so the function stays alive even if the action causes currentMsg to be
    // replaced while it runs.
    buttonDelegate action = currentMsg.button1Func;
    if (action) {
        action();
    }
    Close(true);
}

void AchievementMessage::Close(bool closedByAffirmative) {
    if (!current) {
        return;
    }
    // The close sound is for dismissals; the button passes true and skips it.
    if (!closedByAffirmative && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    // Both effects are stopped whatever the style, so nothing carries over into the next message.
    StopParticles(current->psConfetti.Get());
    StopParticles(current->psDeconfetti.Get());
    Utils::Log("Closing messages");
    go->SetActive(false);
    if (!messageQueue.empty()) {
        DisplayNextMessage();
    }
}

}  // namespace mw
