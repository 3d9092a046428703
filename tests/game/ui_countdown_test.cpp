/*
 * Checks the countdown labels against simulated time: what they show, when they next wake, and
 * when they finish. Each test adds a countdown component to the one widget, starts it at a moment
 * counted from the sync time, then steps the engine and reads the text, the named tween and the
 * count of finished callbacks. The device clock is computed from the engine's frame count, so
 * labels and timers advance together and no test waits in real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Utils.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/tween/TweenManager.h"
#include "ui/CountdownRichText.h"
#include "ui/CountdownText.h"

namespace mw {
namespace {

constexpr int64_t kNow = 1'700'000'000;

struct CountdownScene : ::testing::Test {
    Engine engine;
    GameObject* widget = nullptr;
    Text* text = nullptr;
    int finished = 0;

    // The frame count is divided as an integer, so the clock stands still within a second and
    // jumps on every 60th frame.
    void SetUp() override {
        // The device clock follows the simulated frames.
        Utils::SetDeviceClock(
            [this] { return kNow + static_cast<int64_t>(engine.GetTime().frameCount / 60); });
        GameObject* canvas = &engine.CreateCanvas("Canvas")->Owner();
        widget = canvas->CreateUIChild("Timer");
        text = widget->AddComponent<Text>();
    }
    // The installed clock captures this fixture, so it has to be replaced before the fixture and
    // its engine are gone.
    void TearDown() override { Utils::SetDeviceClock({}); }

    template <class T>
    T* Make() {
        T* c = widget->AddComponent<T>();
        c->textToUpdate = text;
        c->countDownFinishedText = "Ready";
        c->successCallback = [this] { ++finished; };
        return c;
    }
    // Seconds left until the countdown's tween fires, or -1 when the widget has no tween of that
    // name.
    float NextUpdate(const CountdownBase& c) {
        Tween t = engine.Tweens().Find(widget->Id(), c.TweenName());
        return t ? t.Duration() - t.Elapsed() : -1;
    }
    // A timer due after s seconds has fired by the end of this (two frames to spare).
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f) + 2; ++i) {
            engine.Step();
        }
    }
};

// The plain text rounds down and wakes on the next whole unit: 150 s reads 2m and wakes after 30
// s, at 120. The rich text rounds minutes up: 3661 s reads 1h2m and wakes after 1 s, at 3660. A
// unit gives way to the smaller one exactly at its single value, so 3600 s reads 60m, not 1h.
TEST_F(CountdownScene, TextAndNextUpdate) {
    struct Case {
        bool rich;
        int r;
        const char* text;
        float next;
    } cases[] = {
        {false, 1, "in 1s", 1},       {false, 60, "in 60s", 1},    {false, 61, "in 1m", 1},
        {false, 150, "in 2m", 30},    {false, 3600, "in 60m", 60}, {false, 3661, "in 1h", 61},
        {false, 7200, "in 2h", 3600}, {true, 3600, "in 60m", 60},  {true, 3661, "in 1h2m", 1},
        {true, 3660, "in 1h1m", 60},  {true, 7259, "in 2h1m", 59},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.text);
        CountdownBase* c = tc.rich ? static_cast<CountdownBase*>(Make<CountdownRichText>())
                                   : static_cast<CountdownBase*>(Make<CountdownText>());
        c->prefix = "in ";
        c->StartCountdown(Utils::GetSyncTime() + tc.r);
        EXPECT_EQ(text->GetText(), tc.text);
        EXPECT_FLOAT_EQ(NextUpdate(*c), tc.next);
        // The widget is shared by the cases, so the old timer and component must go before the
        // next one is made.
        engine.Tweens().RemoveOwner(widget->Id());
        c->Destroy();
        engine.Step();
    }
    EXPECT_EQ(finished, 0);
}

// At 60 frames a second n seconds are exactly 60·n frames, for a bare delayed call and for a
// countdown, whose shown number changes on the frame of each boundary.
TEST_F(CountdownScene, WholeSecondsEndOnTheirFrame) {
    for (int n : {1, 5, 60, 3600}) {
        SCOPED_TRACE(n);
        const uint64_t start = engine.GetTime().frameCount;
        uint64_t calledAt = 0;
        engine.Tweens().DelayedCall(widget->Id(), "Delay", static_cast<float>(n),
                                    [&] { calledAt = engine.GetTime().frameCount; });
        auto* c = Make<CountdownText>();
        finished = 0;
        c->StartCountdown(Utils::GetSyncTime() + n);
        const std::string first = text->GetText();
        uint64_t frames = 0;
        std::string justBefore, onBoundary;  // around the step from 2s to 1s
        // The two seconds of slack end the loop if the callback never comes.
        while (finished == 0 && frames < 60ull * n + 120) {
            engine.Step();
            ++frames;
            // For n = 5 these are frames 239 and 240, either side of 4 s elapsed. For n = 1 the
            // first value wraps round and the second is 0, so neither matches and the starting
            // text is checked instead.
            if (frames == 60ull * n - 61) {
                justBefore = text->GetText();
            } else if (frames == 60ull * n - 60) {
                onBoundary = text->GetText();
            }
        }
        EXPECT_EQ(calledAt - start, 60ull * n);
        EXPECT_EQ(frames, 60ull * n);
        EXPECT_EQ(text->GetText(), "Ready");
        if (n > 1) {
            EXPECT_EQ(justBefore, "2s");
            EXPECT_EQ(onBoundary, "1s");
        } else {
            EXPECT_EQ(first, "1s");
        }
        engine.Tweens().RemoveOwner(widget->Id());
        c->Destroy();
        engine.Step();
    }
}

TEST_F(CountdownScene, RichTextCountsDownOnTheMinuteAndFinishesOnce) {
    auto* c = Make<CountdownRichText>();
    c->StartCountdown(Utils::GetSyncTime() + 3661);
    EXPECT_EQ(text->GetText(), "1h2m");
    Seconds(1);
    EXPECT_EQ(text->GetText(), "1h1m");
    // The helper ran two frames over, about 0.03 s, which the tolerance covers.
    EXPECT_NEAR(NextUpdate(*c), 60, 0.05);
    Seconds(60);
    EXPECT_EQ(text->GetText(), "60m");
    Seconds(3600 - 61);
    // 61 s left: "2m" stands from 120 s until the step to seconds at 60 s.
    EXPECT_EQ(text->GetText(), "2m");
    Seconds(1);
    EXPECT_EQ(text->GetText(), "60s");
    Seconds(60);
    EXPECT_EQ(text->GetText(), "Ready");
    EXPECT_EQ(finished, 1);
    Seconds(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownScene, HiddenWidgetStopsWithoutTheAction) {
    auto* c = Make<CountdownText>();
    c->disableTextOnEmpty = true;
    c->StartCountdown(Utils::GetSyncTime() + 30);
    EXPECT_EQ(text->GetText(), "30s");
    widget->SetActive(false);
    Seconds(1);
    EXPECT_EQ(text->GetText(), "Ready");
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(engine.Tweens().IsRunning(widget->Id(), c->TweenName()));
    // A new start shows the text again.
    widget->SetActive(true);
    c->StartCountdown(Utils::GetSyncTime() + 10);
    EXPECT_TRUE(widget->ActiveSelf());
    EXPECT_EQ(text->GetText(), "10s");
}

TEST_F(CountdownScene, MomentAlreadyPastFinishesAtOnce) {
    auto* c = Make<CountdownText>();
    c->StartCountdown(Utils::GetSyncTime() + 100);
    c->StartCountdown(Utils::GetSyncTime() - 5);
    EXPECT_EQ(text->GetText(), "Ready");
    EXPECT_EQ(finished, 1);
    // The earlier countdown's timer does not run the action again.
    Seconds(101);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountdownScene, ResumeAdvancesTheTimerAndClearKeepsIt) {
    auto* c = Make<CountdownText>();
    c->StartCountdown(Utils::GetSyncTime() + 150);
    EXPECT_FLOAT_EQ(NextUpdate(*c), 30);
    // Ten seconds are taken off the wait: 30 becomes 20.
    c->ResumeTween(10);
    EXPECT_FLOAT_EQ(NextUpdate(*c), 20);
    c->Clear();
    EXPECT_EQ(text->GetText(), "");
    EXPECT_TRUE(engine.Tweens().IsRunning(widget->Id(), c->TweenName()));
}

}  // namespace
}  // namespace mw
