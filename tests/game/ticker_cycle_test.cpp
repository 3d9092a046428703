#include <gtest/gtest.h>

#include <string>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "race_view/Ticker.h"

namespace mw {
namespace {

constexpr float kWidth = 1000.0f;

// A ticker over the race with no game manager: the feed arrives through GotTicker.
class TickerCycle : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = &engine.CreateCanvas("Canvas")->Owner();
        GameObject* area = canvas->CreateUIChild("Ticker");
        area->GetRect()->SetSize({kWidth + 2 * Ticker::kMargin, 60});
        ticker = area->AddComponent<Ticker>();
        engine.Step();
        ticker->GetTicker();
    }
    void TearDown() override { Ticker::current = nullptr; }

    void Feed(const std::string& json) { ticker->GotTicker(JSONObject::parse(json)); }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }
    float Off() const { return kWidth + Ticker::kMargin; }  // waiting at the right

    Engine engine;
    Ticker* ticker = nullptr;
};

TEST_F(TickerCycle, MessagesSlideInStayAndSlideOutEveryEightSeconds) {
    EXPECT_EQ(Ticker::current, ticker);
    Feed(R"({"activity": ["First news", "Second news"]})");
    EXPECT_EQ(ticker->ShownText(), "First news");
    EXPECT_FLOAT_EQ(ticker->TextX(), Off());
    Run(0.5f);
    EXPECT_GT(ticker->TextX(), Ticker::kMargin);
    EXPECT_LT(ticker->TextX(), Off() / 2);  // cubic ease-out: most of the way already
    Run(0.5f);
    EXPECT_FLOAT_EQ(ticker->TextX(), Ticker::kMargin);
    EXPECT_FLOAT_EQ(ticker->Opacity(), 1.0f);
    Run(6.5f);  // 7.5 s: sliding out to the left
    EXPECT_LT(ticker->TextX(), Ticker::kMargin);
    EXPECT_GT(ticker->TextX(), -kWidth + Ticker::kMargin);
    EXPECT_EQ(ticker->ShownText(), "First news");
    Run(0.55f);  // past 8 s: the next one comes in
    EXPECT_EQ(ticker->ShownText(), "Second news");
    EXPECT_GT(ticker->TextX(), Off() / 2);
    Run(8.0f);  // and round again
    EXPECT_EQ(ticker->ShownText(), "First news");
    EXPECT_EQ(ticker->tickerPos, 1u);
}

TEST_F(TickerCycle, OneMessageStaysAndIsCheckedAgainEveryFiveSeconds) {
    Feed(R"({"activity": ["Only news"]})");
    Run(7.5f);
    EXPECT_FLOAT_EQ(ticker->TextX(), Ticker::kMargin);  // does not move out
    Run(0.55f);
    // Found already shown: no next message, so a 5-second wait.
    EXPECT_EQ(ticker->ShownText(), "Only news");
    ASSERT_TRUE(ticker->tickerChange.IsRunning());
    EXPECT_FLOAT_EQ(ticker->tickerChange.Duration(), 5.0f);
    Run(5.0f);
    EXPECT_FLOAT_EQ(ticker->tickerChange.Duration(), 5.0f);
    EXPECT_FLOAT_EQ(ticker->TextX(), Ticker::kMargin);
    EXPECT_TRUE(ticker->TextVisible());
}

TEST_F(TickerCycle, AnEmptyFeedFadesOutAndANewFeedBringsItBack) {
    Feed(R"({"activity": ["Old news"]})");
    Run(2.0f);
    Feed(R"({"activity": []})");  // picked up by the running cycle
    EXPECT_EQ(ticker->ShownText(), "Old news");
    Run(6.1f);  // the next step empties the text and fades out over a second
    EXPECT_EQ(ticker->ShownText(), "");
    EXPECT_TRUE(ticker->TextVisible());
    Run(1.0f);
    EXPECT_FALSE(ticker->TextVisible());
    EXPECT_FLOAT_EQ(ticker->Opacity(), 0.0f);

    Feed(R"({"activity": ["Fresh news"]})");  // hidden: the cycle restarts at once
    EXPECT_EQ(ticker->ShownText(), "Fresh news");
    EXPECT_TRUE(ticker->TextVisible());
    Run(1.0f);
    EXPECT_FLOAT_EQ(ticker->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(ticker->TextX(), Ticker::kMargin);
}

TEST_F(TickerCycle, HiddenTickerIgnoresRepliesAndComesBackOnTheNextRefresh) {
    Feed(R"({"activity": ["News one", "News two"]})");
    Run(1.0f);
    ticker->HideTicker();
    EXPECT_FALSE(ticker->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(ticker->Opacity(), 0.0f);
    Feed(R"({"activity": ["Ignored"]})");
    EXPECT_EQ(ticker->tickerArr.size(), 2u);
    Run(20.0f);  // the cycle stopped at its next step
    EXPECT_FALSE(ticker->tickerChange.IsRunning());
    EXPECT_EQ(ticker->ShownText(), "News one");

    // After training the race set-up refreshes it; the list position carries over.
    ticker->GetTicker();
    EXPECT_TRUE(ticker->Owner().ActiveSelf());
    Feed(R"({"activity": ["News one", "News two"]})");
    EXPECT_EQ(ticker->ShownText(), "News two");
    Run(1.0f);
    EXPECT_FLOAT_EQ(ticker->Opacity(), 1.0f);
}

TEST(TickerText, LinksAreBoldAndOrangeAndTagsCanBeStripped) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"(<link="ViewRunner 12">Rex</link> won at Dunmore)",
         R"(<b><color=#FFB000><link="ViewRunner 12">Rex</link></color></b> won at Dunmore)"},
        // The feed escapes its slashes; they are undone first.
        {R"(<link=ViewUser 5>Bob<\/link> bred <link=ViewRunner 9>Ace<\/link>)",
         "<b><color=#FFB000><link=ViewUser 5>Bob</link></color></b> bred "
         "<b><color=#FFB000><link=ViewRunner 9>Ace</link></color></b>"},
        {"A quiet day at the track", "A quiet day at the track"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Ticker::StyleMessage(k.in), k.out);
    }
    EXPECT_EQ(Ticker::StripHtmlTags(Ticker::StyleMessage(cases[1].in)), "Bob bred Ace");
    EXPECT_EQ(Ticker::StripHtmlTags("1 < 2 and <i>3</i> > 2"), "1 3 > 2");
}

}  // namespace
}  // namespace mw
