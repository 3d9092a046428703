/*
 * Fetches a list of activity messages and shows them one after another as a sliding line.
 * GetTicker makes the ticker visible and sends the request; GotTicker stores the styled messages
 * in tickerArr and starts the cycle if none is running. The cycle is a loop of tweens:
 * AnimateTickerOn slides a message in and sets a timer, AnimateTickerOff slides it out and calls
 * AnimateTickerOn again. Clearing isShowing ends the loop, because AnimateTickerOn checks it
 * before doing anything. The tween callbacks hold weak references, so they do nothing once the
 * ticker is gone.
 */
#include "race_view/Ticker.h"

#include <regex>

#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/Text.h"
#include "engine/tween/TweenManager.h"
#include "ui/ClickableLinks.h"

namespace mw {

namespace {

// Slide, message timer and fade have separate keys because they overlap: a message slides and
// fades in while its timer already counts.
constexpr std::string_view kAnimate = "TickerAnimate";
constexpr std::string_view kChange = "TickerChange";
constexpr std::string_view kFade = "TickerFade";

// The search resumes after the inserted text. StyleMessage replaces "<link" with a string that
// contains "<link" itself, so searching from the same place would never end. `from` must not be
// empty for the same reason.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        at += to.size();
    }
    return s;
}

}  // namespace

Ticker* Ticker::current = nullptr;

void Ticker::Awake() {
    GameObject& self = Owner();
    if (!self.GetComponent<CanvasGroup>()) {
        self.AddComponent<CanvasGroup>();
    }
    if (!self.GetComponent<RectMask>()) {
        self.AddComponent<RectMask>();
    }
    // A text element assigned beforehand is kept with its own layout; this one is built only when
    // there is none.
    if (!tickerText) {
        GameObject* textObject = self.CreateUIChild("TickerText");
        RectTransform* rect = textObject->GetRect();
        rect->SetAnchors({0, 0}, {1, 1});
        // With the pivot on the left edge, the x that the slides move is the position of the
        // text's left edge.
        rect->SetPivot({0, 0.5f});
        rect->SetOffsets({0, 0}, {-2 * kMargin, 0});
        auto* text = textObject->AddComponent<Text>();
        text->fontSize = 30.0f;
        text->wrap = false;
        text->verticalAlignment = TextVAlign::Middle;
        text->overflow = TextOverflow::Overflow;
        tickerText = text;
    }
    Text* text = tickerText.Get();
    if (text && !text->Owner().GetComponent<ClickableLinks>()) {
        text->Owner().AddComponent<ClickableLinks>();
    }
    if (text) {
        SetTextX(TextWidth() + kMargin);
    }
}

void Ticker::OnDestroy() {
    // Another ticker may have taken over `current` since, and that one must stay registered.
    if (current == this) {
        current = nullptr;
    }
}

CanvasGroup* Ticker::Group() const {
    return Owner().GetComponent<CanvasGroup>();
}

std::string Ticker::ShownText() const {
    const Text* t = tickerText.Get();
    return t ? t->GetText() : std::string();
}

bool Ticker::TextVisible() const {
    const Text* t = tickerText.Get();
    return t && t->Owner().ActiveSelf();
}

float Ticker::Opacity() const {
    const CanvasGroup* g = Group();
    return g ? g->alpha : 1.0f;
}

float Ticker::TextX() const {
    const Text* t = tickerText.Get();
    return t && t->GetRect() ? t->GetRect()->AnchoredPosition().x : 0.0f;
}

// This is the width of the text's rectangle, and both slides take their distance from it. It is 0
// without a text element.
float Ticker::TextWidth() const {
    const Text* t = tickerText.Get();
    return t && t->GetRect() ? t->GetRect()->Size().x : 0.0f;
}

void Ticker::SetTextX(float x) {
    if (Text* t = tickerText.Get(); t && t->GetRect()) {
        t->GetRect()->SetAnchoredPosition({x, t->GetRect()->AnchoredPosition().y});
    }
}

// "<b>Rex</b> won" becomes "Rex won". The shortest match matters: a greedy one would run from the
// first "<" to the last ">" and remove the name too. A "<" that is never closed stays.
std::string Ticker::StripHtmlTags(std::string_view text) {
    static const std::regex kTag("<.*?>");
    return std::regex_replace(std::string(text), kTag, "");
}

std::string Ticker::StyleMessage(std::string_view message) {
    // The slashes come first, since a closing tag with an escaped slash would not match "</link>"
    // below. After both replacements "<link=a>Rex</link>" reads
    // "<b><color=#FFB000><link=a>Rex</link></color></b>".
    std::string s = Utils::FixJsonSlashed(message);
    s = ReplaceAll(std::move(s), "<link", "<b><color=#FFB000><link");
    return ReplaceAll(std::move(s), "</link>", "</link></color></b>");
}

void Ticker::GetTicker() {
    GameObject& self = Owner();
    if (current != this) {
        current = this;
    }
    // A ticker coming back (after training) starts transparent and fades in with its first
    // message.
    if (!self.ActiveSelf() || !isShowing) {
        if (CanvasGroup* g = Group()) {
            g->alpha = 0.0f;
        }
    }
    // The object has to be active before the reply comes, because ShowNextTicker refuses to show
    // anything on an inactive one.
    self.SetActive(true);
    isShowing = true;
    if (Text* text = tickerText.Get()) {
        if (auto* links = text->Owner().GetComponent<ClickableLinks>()) {
            links->callback = [](const std::string& link) {
                if (GameManager::instance) {
                    GameManager::instance->HandleGenericLinks(link);
                }
            };
        }
    }
    GameManager* gm = GameManager::instance;
    Utils::Log(std::string("Ticker status 2=") + (gm ? "true" : "false"));
    // The reply, not this call, starts the cycle. Without a game manager or a player no request
    // goes out.
    if (gm && gm->player) {
        Utils::Log("Ticker status 2.5=true");
        gm->RequestAPI(*this, std::string(kRequest),
                       [this](const JSONObject& result) { GotTicker(result); });
    }
}

void Ticker::HideTicker() {
    isShowing = false;
    if (CanvasGroup* g = Group()) {
        g->alpha = 0.0f;
    }
    Owner().SetActive(false);
}

bool Ticker::CycleRunning() const {
    const TweenManager& tweens = GetEngine().Tweens();
    const uint64_t id = Owner().Id();
    return tweens.IsRunning(id, kChange) || tweens.IsRunning(id, kAnimate) ||
           tweens.IsRunning(id, kFade);
}

void Ticker::GotTicker(const JSONObject& result) {
    // A reply can arrive after HideTicker; dropping it keeps a hidden ticker from starting again.
    if (!isShowing) {
        return;
    }
    // A reply without an `activity` array leaves the earlier messages in place.
    const JSONObject* activity = json::Find(result, "activity");
    if (activity && activity->is_array()) {
        tickerArr = *activity;
        for (JSONObject& message : tickerArr) {
            // An entry that is not a string is turned into its JSON text, so ShowNextTicker can
            // read each one as a string.
            message =
                StyleMessage(message.is_string() ? message.get<std::string>() : message.dump());
        }
    }
    // A running cycle picks the new messages up by itself; a stopped or hidden one restarts.
    if (!cycleStarted_ || !CycleRunning() || !TextVisible()) {
        TweenManager& tweens = GetEngine().Tweens();
        // What is left of the old cycle is stopped first, so that two loops never drive the same
        // text.
        tweens.Stop(Owner().Id(), kChange);
        tweens.Stop(Owner().Id(), kAnimate);
        tweens.Stop(Owner().Id(), kFade);
        AnimateTickerOn();
    }
}

// Returns true when the text was changed or cleared and the caller should animate, false when
// there is nothing new to show or no way to show it.
bool Ticker::ShowNextTicker() {
    if (!Owner().ActiveSelf()) {
        return false;
    }
    Text* text = tickerText.Get();
    if (!text) {
        return false;
    }
    if (tickerArr.empty()) {
        text->SetText("");
        return true;
    }
    // Wraps round after the last message, and also covers a new list that is shorter than the
    // position reached in the old one.
    if (tickerPos >= tickerArr.size()) {
        tickerPos = 0;
    }
    const std::string next = tickerArr[tickerPos].get<std::string>();
    ++tickerPos;
    // The position has already moved on, so a repeated message is passed over and the next try
    // takes the one after it. A list of one keeps ending up here.
    if (next == text->GetText()) {
        return false;
    }
    text->SetText(next);
    return true;
}

void Ticker::MakeVisible() {
    Text* text = tickerText.Get();
    CanvasGroup* group = Group();
    const bool wasHidden = text && !text->Owner().ActiveSelf();
    if (text) {
        text->Owner().SetActive(true);
    }
    if (group && (wasHidden || group->alpha < 1.0f)) {
        WeakRef<CanvasGroup> g = group;
        // Text that was hidden fades from 0 whatever alpha the group was left with; visible text
        // continues from its present alpha. At full alpha no fade is started.
        const float from = wasHidden ? 0.0f : group->alpha;
        group->alpha = from;
        GetEngine().Tweens().Start(Owner().Id(), kFade, from, 1.0f, 0.25f, Easing::Linear,
                                   [g](float a) {
                                       if (CanvasGroup* c = g.Get()) {
                                           c->alpha = a;
                                       }
                                   });
    }
}

void Ticker::FadeOut() {
    CanvasGroup* group = Group();
    WeakRef<CanvasGroup> g = group;
    WeakRef<Text> text = tickerText;
    GetEngine().Tweens().Start(
        Owner().Id(), kFade, group ? group->alpha : 1.0f, 0.0f, 1.0f, Easing::Linear,
        [g](float a) {
            if (CanvasGroup* c = g.Get()) {
                c->alpha = a;
            }
        },
        [text] {
            if (Text* t = text.Get()) {
                // Only the text object is switched off. The ticker itself stays active, so the
                // cycle goes on and can show messages that come later.
                t->Owner().SetActive(false);
            }
        });
}

void Ticker::AnimateTickerOn() {
    if (!isShowing) {
        return;
    }
    cycleStarted_ = true;
    TweenManager& tweens = GetEngine().Tweens();
    WeakRef<Ticker> self = this;
    if (!ShowNextTicker()) {
        // Nothing new to show: the present text stays as it is, and the list is tried again in 5
        // seconds.
        tickerChange = tweens.DelayedCall(Owner().Id(), kChange, 5.0f, [self] {
            if (Ticker* t = self.Get()) {
                t->AnimateTickerOn();
            }
        });
        return;
    }
    if (!ShownText().empty()) {
        MakeVisible();
        const float w = TextWidth();
        SetTextX(w + kMargin);
        // With a width of 500 the text goes from 525 to 25 in one second. The 7-second timer below
        // starts at the same moment, so the message then rests for about 6.
        tweens.Start(Owner().Id(), kAnimate, w + kMargin, kMargin, 1.0f, Easing::CubicOut,
                     [self](float x) {
                         if (Ticker* t = self.Get()) {
                             t->SetTextX(x);
                         }
                     });
    } else if (TextVisible()) {
        // The list is empty and the text has just been cleared, so the line fades away. The timer
        // still runs and keeps the cycle alive.
        FadeOut();
    }
    tickerChange = tweens.DelayedCall(Owner().Id(), kChange, 7.0f, [self] {
        if (Ticker* t = self.Get()) {
            t->AnimateTickerOff();
        }
    });
}

void Ticker::AnimateTickerOff() {
    WeakRef<Ticker> self = this;
    const float w = TextWidth();
    // A single message stays put for the second and is then found already shown.
    const bool still = tickerArr.size() == 1;
    // With a width of 500 the slide ends at -475. For a single message both ends are 25, so the
    // tween serves only as a one-second wait.
    const float from = kMargin, to = still ? kMargin : -w + kMargin;
    GetEngine().Tweens().Start(
        Owner().Id(), kAnimate, from, to, 1.0f, Easing::CubicIn,
        [self](float x) {
            if (Ticker* t = self.Get()) {
                t->SetTextX(x);
            }
        },
        [self] {
            if (Ticker* t = self.Get()) {
                // Closes the loop; if the ticker was hidden meanwhile, the cycle ends in this
                // call.
                t->AnimateTickerOn();
            }
        });
}

}  // namespace mw
