/*
 * Checks how messages travel from AddMessage to the screen. One message is on display in
 * currentMsg while later ones wait in messageQueue, and closing the box brings up the next.
 * Messages with the icon name Promoted or Demoted are passed on to the separate achievement box
 * instead. The tests add messages through the static GameMessage calls, click the real buttons
 * through PopupScene, and read texts, visibility, layout and sounds back from the scene. The queue
 * is shared static state, so messages left in it would change what a later AddMessage shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AchievementMessage.h"
#include "core/art/ConfettiBurst.h"
#include "core/art/MessageBoxLayout.h"
#include "core/art/MessageBoxView.h"
#include "engine/draw/UIImage.h"
#include "tests/game/message_fixture.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {
namespace {

using testing::PopupScene;

TEST(MessageBoxTest, MessagesQueueAndShowOneAtATimeInOrder) {
    PopupScene s;
    // The arguments are body, header, icon name, the first button's label and action, then the
    // second button's label and action. An empty label leaves that button out.
    GameMessage::AddMessage("first", "One", "", "OK", {}, "", {});
    GameMessage::AddMessage("second", "Two", "", "OK", {}, "", {});
    s.Frames();
    EXPECT_TRUE(s.Shown(PopupScene::kBox));
    EXPECT_EQ(s.BoxBody(), "first");
    EXPECT_EQ(GameMessage::messageQueue.size(), 1u);

    s.Click(s.BoxPart("Buttons/Button1"));
    EXPECT_TRUE(s.Shown(PopupScene::kBox));
    EXPECT_EQ(s.BoxBody(), "second");
    EXPECT_EQ(s.BoxHeader(), "<b>Two</b>");

    s.Click(s.BoxPart("Buttons/Button1"));
    EXPECT_FALSE(s.Shown(PopupScene::kBox));
    EXPECT_TRUE(GameMessage::messageQueue.empty());
}

TEST(MessageBoxTest, BodyLengthSetsAlignmentAndWidth) {
    struct Case {
        size_t length;
        bool forceCentered;
        TextAlign align;
        float width;
    };
    // Alignment turns to the left at 50 characters, and the width grows from 600 to 900 above 200.
    // Forced centring overrides the alignment only: 300 characters still get the wide box, whose
    // panel is 900 + 64 = 964.
    const std::vector<Case> cases = {
        {49, false, TextAlign::Center, 600.0f}, {50, false, TextAlign::Left, 600.0f},
        {200, false, TextAlign::Left, 600.0f},  {201, false, TextAlign::Left, 900.0f},
        {300, true, TextAlign::Center, 900.0f},
    };
    for (const Case& c : cases) {
        PopupScene s;
        GameMessage::AddMessage(std::string(c.length, 'x'), "", "", "OK", {}, "", {},
                                c.forceCentered);
        s.Frames();
        Text* body = s.Object(s.BoxPart("Content/Body"))->GetComponent<Text>();
        auto* layout = s.Object(s.BoxPart(""))->GetComponent<MessageBoxLayout>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(body->alignment, c.align) << c.length;
        EXPECT_EQ(layout->preferredWidth, c.width) << c.length;
        // The panel is sized around the text box.
        EXPECT_EQ(s.Object(s.BoxPart(""))->GetRect()->Size().x, c.width + 64.0f) << c.length;
    }
    // Characters, not bytes: 49 two-byte letters are still a short body.
    PopupScene s;
    // The two bytes are the UTF-8 form of one letter, so 49 letters make 98 bytes; counted as
    // bytes, the body would be aligned left.
    std::string umlauts;
    for (int i = 0; i < 49; ++i)
        umlauts += "\xC3\xBC";
    // No frame is run here: the alignment is already set when AddMessage returns.
    GameMessage::AddMessage(umlauts, "", "", "OK", {}, "", {});
    EXPECT_EQ(s.Object(s.BoxPart("Content/Body"))->GetComponent<Text>()->alignment,
              TextAlign::Center);
}

TEST(MessageBoxTest, ButtonsFollowTheirLabelsAndHeaderLineFollowsTheHeader) {
    PopupScene s;
    GameMessage::AddMessage("no buttons at all", "", "", "", {}, "", {});
    s.Frames();
    EXPECT_TRUE(s.Shown(PopupScene::kBox));
    EXPECT_FALSE(s.Shown(s.BoxPart("Buttons/Button1")));
    EXPECT_FALSE(s.Shown(s.BoxPart("Buttons/Button2")));
    EXPECT_FALSE(s.Shown(s.BoxPart("HeaderBand")));
    GameMessage::Close(true);

    GameMessage::AddMessage("two", "Title", "", "Left", {}, "Right", {});
    s.Frames();
    EXPECT_TRUE(s.Shown(s.BoxPart("HeaderBand")));
    EXPECT_EQ(s.TextOf(s.BoxPart("Buttons/Button1/Label")), "<b>Left</b>");
    EXPECT_EQ(s.TextOf(s.BoxPart("Buttons/Button2/Label")), "<b>Right</b>");
    // Side by side, inside the panel.
    const Rect panel = s.Object(s.BoxPart(""))->GetRect()->CanvasRect();
    const Rect b1 = s.Object(s.BoxPart("Buttons/Button1"))->GetRect()->CanvasRect();
    const Rect b2 = s.Object(s.BoxPart("Buttons/Button2"))->GetRect()->CanvasRect();
    EXPECT_LT(b1.x + b1.w, b2.x);
    EXPECT_GE(b1.x, panel.x);
    EXPECT_LE(b2.x + b2.w, panel.x + panel.w);
    EXPECT_GE(b1.h, 88.0f);

    s.Click(s.BoxPart("Buttons/Button2"));
    EXPECT_FALSE(s.Shown(PopupScene::kBox));
}

TEST(MessageBoxTest, YesActionThatAddsAMessageShowsItAsTheConfirmationCloses) {
    PopupScene s;
    std::vector<std::string> ran;
    // Pressing YES runs the action first and closes the confirmation after it. The message added
    // by the action therefore waits in the queue, and the closing of the box is what brings it up.
    GameMessage::AddConfirmMessage(
        "Set this hound free?", "Sure?", "SetFree",
        [&] {
            ran.push_back("yes");
            GameMessage::AddMessage("Done, it is free.", "", "", "OK", {}, "", {});
            // Still the confirmation on screen while the action runs.
            EXPECT_EQ(GameMessage::currentMsg.body, "Set this hound free?");
        },
        [&] { ran.push_back("no"); });
    s.Frames();
    EXPECT_EQ(s.TextOf(s.BoxPart("Buttons/Button1/Label")), "<b>YES</b>");
    EXPECT_EQ(s.TextOf(s.BoxPart("Buttons/Button2/Label")), "<b>NO</b>");
    s.Click(s.BoxPart("Buttons/Button1"));
    EXPECT_EQ(ran, std::vector<std::string>{"yes"});
    EXPECT_TRUE(s.Shown(PopupScene::kBox));
    EXPECT_EQ(s.BoxBody(), "Done, it is free.");

    // Added while the "Done" message is on display, so it waits, and the first click below only
    // dismisses that message. The final list has one yes from before and one no, which shows that
    // a click runs the action of its own button alone.
    GameMessage::AddConfirmMessage(
        "Again?", "", "", [&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); });
    s.Click(s.BoxPart("Buttons/Button1"));  // closes "Done", shows "Again?"
    s.Click(s.BoxPart("Buttons/Button2"));
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));
    EXPECT_FALSE(s.Shown(PopupScene::kBox));
}

TEST(MessageBoxTest, PromotedAndDemotedGoToTheAchievementBox) {
    PopupScene s;
    SoundEffectPlayer* sound = SoundEffectPlayer::current;
    ASSERT_NE(sound, nullptr);
    GameMessage::AddMessage("You reached rank 5!", "", "Promoted", "OK", {}, "", {});
    s.Frames(10);
    EXPECT_FALSE(s.Shown(PopupScene::kBox));
    EXPECT_TRUE(s.Shown(PopupScene::kAchievement));
    // The message was added with an empty header, and its body is shown as the header of this box
    // while the body text stays empty.
    EXPECT_EQ(s.TextOf(s.AchievementPart("Panel/HeaderBand/Header")), "<b>You reached rank 5!</b>");
    EXPECT_EQ(s.TextOf(s.AchievementPart("Panel/Content/Body")), "");
    EXPECT_EQ(s.TextOf(s.AchievementPart("Panel/Buttons/Button1/Label")), "<b>OK</b>");
    EXPECT_EQ(AchievementMessage::currentMsg.style, MessageData::kStyleSuccess);
    auto* confetti = s.Object(s.AchievementPart("Confetti"))->GetComponent<ConfettiBurst>();
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_GT(confetti->AliveCount(), 0);
    EXPECT_FALSE(s.Shown(s.AchievementPart("Deconfetti")));
    EXPECT_EQ(sound->Clip(), SoundEffectPlayer::kAchievementSuccess);

    s.Click(s.AchievementPart("Panel/Buttons/Button1"));
    EXPECT_FALSE(s.Shown(PopupScene::kAchievement));
    // Closing stops the burst and removes its pieces at once, so nothing is left over for the next
    // message.
    EXPECT_FALSE(confetti->IsPlaying());
    EXPECT_EQ(confetti->AliveCount(), 0);
    EXPECT_EQ(sound->Clip(), SoundEffectPlayer::kAchievementSuccess);  // no close sound

    // A demotion waiting behind a message is handed over when that message closes.
    GameMessage::AddMessage("first", "", "", "OK", {}, "", {});
    GameMessage::AddMessage("Back to rank 4.", "", "Demoted", "OK", {}, "", {});
    EXPECT_FALSE(s.Shown(PopupScene::kAchievement));
    s.Click(s.BoxPart("Buttons/Button1"));
    EXPECT_FALSE(s.Shown(PopupScene::kBox));
    EXPECT_TRUE(s.Shown(PopupScene::kAchievement));
    EXPECT_TRUE(s.Shown(s.AchievementPart("Deconfetti")));
    EXPECT_FALSE(s.Shown(s.AchievementPart("Confetti")));
    EXPECT_EQ(sound->Clip(), SoundEffectPlayer::kAchievementFail);
    // Closed from code with false, the box does play the close sound, unlike the button press
    // above.
    AchievementMessage::Close(false);
    EXPECT_EQ(sound->Clip(), SoundEffectPlayer::kClose);
}

TEST(MessageBoxTest, MessageAfterAHandOverShowsWithTheNextAdd) {
    PopupScene s;
    GameMessage::AddMessage("first", "", "", "OK", {}, "", {});
    GameMessage::AddMessage("Promoted to rank 2", "", "Promoted", "OK", {}, "", {});
    GameMessage::AddMessage("waiting", "", "", "OK", {}, "", {});
    GameMessage::Close(true);  // the promotion comes up and is handed over
    EXPECT_TRUE(AchievementMessage::IsShown());
    EXPECT_FALSE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::messageQueue.size(), 1u);  // the box did not move on by itself
    // The queue holds one message before and after this add, but not the same one: "waiting" moves
    // into the box and "later" takes its place. A hand-over leaves the box free without pulling
    // the next message, so "waiting" stays queued until another AddMessage sets things moving.
    GameMessage::AddMessage("later", "", "", "OK", {}, "", {});
    EXPECT_EQ(s.BoxBody(), "waiting");
    EXPECT_EQ(GameMessage::messageQueue.size(), 1u);
}

TEST(MessageBoxTest, AddedPanelAndCloseButtonBelongToTheMessageOnDisplay) {
    PopupScene s;
    GameMessage::AddMessage("with a panel", "Item", "Item-4", "OK", {}, "", {});
    // The panel goes to the message on display, so the message is added first. The half scale is
    // there to show that AddContent sets it back to 1.
    GameObject* panel = s.engine.CreateUIObject("ItemPanel");
    panel->GetRect()->SetSizeDelta({400.0f, 150.0f});
    panel->GetRect()->SetLocalScale({0.5f, 0.5f});
    GameMessage::AddContent(panel);
    GameMessage::ShowCloseButton();
    s.Frames();
    GameObject* content = s.Object(s.BoxPart("Content"));
    ASSERT_EQ(content->ChildCount(), 2u);
    EXPECT_EQ(content->Child(1), panel);
    EXPECT_EQ(panel->GetRect()->LocalScale().x, 1.0f);
    // Below the body, inside the content area.
    EXPECT_LT(panel->GetRect()->CanvasRect().y,
              s.Object(s.BoxPart("Content/Body"))->GetRect()->CanvasRect().y);
    EXPECT_TRUE(s.Shown(s.BoxPart("CloseButton")));

    SoundEffectPlayer::current->Played();
    // Counts the sounds so far. The close button adds one, and the later button press is held
    // against the same count to show that it adds none.
    const size_t before = SoundEffectPlayer::current->Played().size();
    s.Click(s.BoxPart("CloseButton"));
    EXPECT_FALSE(s.Shown(PopupScene::kBox));
    EXPECT_EQ(content->ChildCount(), 1u);
    ASSERT_EQ(SoundEffectPlayer::current->Played().size(), before + 1);
    EXPECT_EQ(SoundEffectPlayer::current->Clip(), SoundEffectPlayer::kClose);

    // A new message hides the close button again; a button closes silently.
    GameMessage::AddMessage("plain", "", "", "OK", {}, "", {});
    EXPECT_FALSE(s.Shown(s.BoxPart("CloseButton")));
    s.Click(s.BoxPart("Buttons/Button1"));
    EXPECT_EQ(SoundEffectPlayer::current->Played().size(), before + 1);
}

TEST(MessageBoxTest, IconsTakeTheirPictureAndTint) {
    PopupScene s;
    auto icon = [&] { return s.Object(s.BoxPart("IconBadge/Icon"))->GetComponent<UIImage>(); };
    struct Case {
        const char* name;
        const char* picture;  // null: no icon
        uint32_t tint;
    };
    // Item-17 has a picture and Item-18 has none, and an item name without a picture is treated
    // like an empty name: the whole badge is hidden, not just the icon inside it.
    const std::vector<Case> cases = {
        {"Error", "HD/icon-cross", 0xFFFFFF},
        {"Heart", "HD/heart-icon", 0xD41573},
        {"SetFree", "HD/door-icon", 0x111111},
        {"Sweepstakes", "HD/icon-sweepstakes", 0x111111},
        {"Scrap", "HD/Items/Item-14-Scrap", 0xFFFFFF},
        {"Item-17", "HD/Items/Item-17-Buddy-Bites", 0xFFFFFF},
        {"Item-18", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        GameMessage::AddMessage("icon test", "", c.name, "OK", {}, "", {});
        if (!c.picture) {
            EXPECT_FALSE(s.Shown(s.BoxPart("IconBadge"))) << c.name;
        } else {
            EXPECT_TRUE(s.Shown(s.BoxPart("IconBadge"))) << c.name;
            EXPECT_EQ(icon()->sprite, s.engine.Sprites().Get(c.picture)) << c.name;
            EXPECT_EQ(icon()->color.ToRGB(), c.tint) << c.name;
        }
        // Without this the next message would wait in the queue and the checks would still see
        // this one.
        GameMessage::Close(true);
    }
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST(MessageBoxTest, MessageAddedBetweenScenesWaitsForTheNextBox) {
    // The queue is static and outlives any one engine, so it is emptied first; the count of one
    // below depends on that.
    GameMessage::ClearQueue();
    Engine engine;
    engine.RegisterScene("Bare", [](Engine& e) { e.CreateObject("Nothing"); });
    engine.RegisterScene("Boxes", [](Engine& e) { MessageBoxView::BuildPopups(e); });
    // The bare scene has no message box, so the message stays queued. Loading the scene with the
    // boxes then shows it with no further AddMessage and no frame step.
    engine.LoadSceneNow("Bare");
    GameMessage::AddMessage("sent while no box was there", "", "", "OK", {}, "", {});
    EXPECT_EQ(GameMessage::messageQueue.size(), 1u);
    engine.LoadSceneNow("Boxes");
    EXPECT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.body, "sent while no box was there");
    GameMessage::ClearQueue();
}

}  // namespace
}  // namespace mw
