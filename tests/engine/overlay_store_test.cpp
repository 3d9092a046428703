/*
 * Buys sandbox products through the on-screen confirm panel and checks what comes back to the
 * store's listener. A purchase opens the panel through the presenter, frames are run until it can
 * be read, a named button is clicked, and one more frame brings the answer into the log. The
 * fixture shares one engine, presenter and store per test, so the order in which they are built
 * and destroyed matters. The last test needs no fixture: it checks how command-line flags and
 * options select presenters that answer without a user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platformui/OverlayPresenters.h"
#include "engine/platformui/ScreenStorePresenter.h"
#include "engine/platformui/ScreenVideoPresenter.h"
#include "engine/services/AutoStorePresenter.h"
#include "engine/services/AutoVideoPresenter.h"
#include "engine/services/SandboxStore.h"
#include "overlay_fixture.h"
#include "platform/DevelopmentKey.h"
#include "platform/StoreReceipt.h"
#include "tests/engine/store_products.h"

namespace mw {
namespace {

using Screen = ScreenStorePresenter;

// The listener writes each outcome to the log as a line of text, so a test can compare the whole
// history at once and notice a missing, repeated or misordered callback. Accepted purchases are
// also kept whole, because the receipt and transaction id are needed later.
class OverlayStore : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        // The base must have run first: it creates the engine that the presenter is built on, and
        // the store in turn takes the presenter by reference.
        presenter = std::make_unique<Screen>(*engine);
        store = std::make_unique<SandboxStore>(options, *presenter, nullptr, TokenPacks());
        Store::Listener l;
        l.onPurchaseFailed = [this](const StoreProduct& p, const std::string& reason) {
            log.push_back("failed " + p.id + " " + reason);
        };
        l.processPurchase = [this](const StorePurchase& p) {
            log.push_back("process " + p.productId);
            purchases.push_back(p);
            // Answering Complete at once settles the purchase inside the callback.
            return Store::Result::Complete;
        };
        store->Initialize({"marrowind.tokens.100", "marrowind.tokens.550"}, l);
        Frames(1);
    }
    // Tears down in the reverse order of SetUp: the store was given the presenter and the
    // presenter the engine, so each user goes before the thing it uses. The base destroys the
    // engine last.
    void TearDown() override {
        store.reset();
        presenter.reset();
        OverlayFixture::TearDown();
    }
    // The store is polled once a frame, as the game does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            store->Update(kDt);
            engine->Step(kDt);
        }
    }

    PlatformServiceOptions options;
    std::unique_ptr<Screen> presenter;
    std::unique_ptr<SandboxStore> store;
    std::vector<std::string> log;
    std::vector<StorePurchase> purchases;
};

TEST_F(OverlayStore, BuyCompletesThePurchaseWithAReceiptThatVerifies) {
    ControlTester ui(*engine);
    ASSERT_TRUE(store->Purchase("marrowind.tokens.550", "uid=42"));
    // Thirty frames of 1/60 second are half a second, time for the panel to come up before its
    // texts are read.
    Frames(30);
    ASSERT_TRUE(presenter->Showing());
    EXPECT_EQ(ui.TextOf(Screen::kTitleName), "<b>550 Tokens</b>");
    EXPECT_EQ(ui.TextOf(Screen::kPriceName), "<b>$4.99</b>");
    EXPECT_EQ(ui.TextOf("StoreHeader"), "<b>Confirm purchase</b>");

    // Modal: a click on the game behind is swallowed and answers nothing.
    ui.Click("BehindButton");
    Frames(2);
    EXPECT_EQ(behindClicks, 0);
    // An empty log shows that the stray click neither bought nor cancelled; the purchase is still
    // waiting for its answer.
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(ui.Click(Screen::kBuyName));
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"process marrowind.tokens.550"}));
    // The receipt is checked with the development signing key and must carry the same order id as
    // the transaction, plus the payload string handed to Purchase. The same receipt under a
    // different key must give no result, which shows that the key takes part in the check.
    auto receipt =
        platform::StoreReceipt::Verify(purchases[0].receipt, platform::kDevelopmentSigningKey);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->orderId, purchases[0].transactionId);
    EXPECT_EQ(receipt->payload, "uid=42");
    EXPECT_FALSE(platform::StoreReceipt::Verify(purchases[0].receipt, "another-key-0123456789"));

    // A second tap on the fading panel reaches neither the store nor the game; once it has
    // faded the game is usable again.
    ui.Click(Screen::kBuyName);
    // The click's return value is left unchecked on purpose: whether the fading button is still
    // found doesn't matter, only that nothing gets past it.
    EXPECT_EQ(behindClicks, 0);
    Frames(30);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(presenter->Showing());
    // Showing() alone would not prove that the overlay's objects are gone, so the root is looked
    // up in the engine as well.
    EXPECT_EQ(engine->Find(Screen::kRootName), nullptr);
    ui.Click("BehindButton");
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(OverlayStore, CancelReportsCancelledAndEndsTheFlow) {
    ControlTester ui(*engine);
    ASSERT_TRUE(store->Purchase("marrowind.tokens.100", ""));
    Frames(20);
    ASSERT_TRUE(ui.Click(Screen::kCancelName));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed marrowind.tokens.100 UserCancelled"}));
    EXPECT_TRUE(purchases.empty());
    // The store takes the next purchase, and its overlay shows the new product.
    Frames(20);
    // A true result here shows that cancelling released the store: the earlier purchase no longer
    // counts as being in progress.
    ASSERT_TRUE(store->Purchase("marrowind.tokens.550", ""));
    Frames(20);
    EXPECT_EQ(ui.TextOf(Screen::kTitleName), "<b>550 Tokens</b>");
    ASSERT_TRUE(ui.Click(Screen::kBuyName));
    Frames(1);
    EXPECT_EQ(log.back(), "process marrowind.tokens.550");
}

TEST_F(OverlayStore, OverlaySurvivesASceneLoadAndAnOverlappingAskCancelsTheFirst) {
    engine->RegisterScene("Other", [](Engine&) {});
    ASSERT_TRUE(store->Purchase("marrowind.tokens.100", ""));
    // The scene changes before a single frame has run since the purchase, so the panel has to
    // outlive the load to be showing twenty frames later.
    engine->LoadScene("Other");
    Frames(20);
    ControlTester ui(*engine);
    EXPECT_TRUE(presenter->Showing());

    int confirmed = 0, cancelled = 0;
    // This asks the presenter directly, past the store, while the store's own question is still
    // open. The store's cancel callback must run, which reaches the log as UserCancelled, and the
    // panel then belongs to the new question.
    presenter->ShowConfirm(
        {"x", "Other pack", "$1"}, [&] { ++confirmed; }, [&] { ++cancelled; });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed marrowind.tokens.100 UserCancelled"}));
    Frames(20);
    EXPECT_EQ(ui.TextOf(Screen::kTitleName), "<b>Other pack</b>");
    ASSERT_TRUE(ui.Click(Screen::kBuyName));
    // No frame is run between the click and this check, so the presenter has to call back during
    // the click itself.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(OverlayStore, ScreenshotDarkensTheGameBehindThePanel) {
    ASSERT_TRUE(store->Purchase("marrowind.tokens.550", ""));
    Frames(30);
    auto px = Screenshot("overlay_store.png");
    // The game's button fills the screen behind: its green shows at half brightness.
    Color behind = PixelAt(px, 1280, 40, 360);
    Color green = ControlStyle::ButtonColor(ButtonKind::Positive);
    // The tolerance of 0.03 is about 8 steps of an 8-bit channel, room for rounding but far less
    // than the difference between dimmed and undimmed green.
    EXPECT_NEAR(behind.g, green.g * 0.5f, 0.03f);
    EXPECT_NEAR(behind.r, green.r * 0.5f, 0.03f);
    // The panel's centre is the dark panel colour, not the dimmed green.
    Color panel = PixelAt(px, 1280, 640, 380);
    EXPECT_LT(panel.g, 0.25f);
}

TEST(OverlayPresenters, ForcedOutcomesAnswerByThemselves) {
    Engine engine;
    const std::vector<std::string> args = {"--headless", "--store=cancel", "--ads",
                                           "skipped",    "--ad-seconds",   "2"};
    // A flag is matched by its full name, with the value either after an equals sign or in the
    // next argument. So "--ads" and "--ad-seconds" don't count as "--ad", nor does
    // "--store-defer-seconds" count as "--store".
    EXPECT_TRUE(OverlayPresenters::FlagGiven(args, "--store"));
    EXPECT_TRUE(OverlayPresenters::FlagGiven(args, "--ads"));
    EXPECT_FALSE(OverlayPresenters::FlagGiven(args, "--ad"));
    EXPECT_FALSE(OverlayPresenters::FlagGiven({"--store-defer-seconds", "3"}, "--store"));

    struct Case {
        const char* store;
        bool confirms;
    };
    // Only "cancel" is answered with a cancel at this stage. "defer" and "fail" still confirm, so
    // their presenter behaves like that of "approve".
    for (const Case& c :
         {Case{"approve", true}, Case{"cancel", false}, Case{"defer", true}, Case{"fail", true}}) {
        PlatformServiceOptions options;
        ASSERT_TRUE(options.Consume("--store", c.store));
        auto p = OverlayPresenters::ForStore(engine, options, true);
        ASSERT_TRUE(dynamic_cast<AutoStorePresenter*>(p.get())) << c.store;
        bool confirmed = false, cancelled = false;
        // Neither the presenter nor the engine is updated before the checks, so the automatic
        // answer must arrive within ShowConfirm.
        p->ShowConfirm(
            {"id", "t", "$1"}, [&] { confirmed = true; }, [&] { cancelled = true; });
        EXPECT_EQ(confirmed, c.confirms) << c.store;
        EXPECT_EQ(cancelled, !c.confirms) << c.store;
    }
    PlatformServiceOptions options;
    // With the last argument false and no outcome set, the on-screen presenters are chosen
    // instead.
    EXPECT_TRUE(dynamic_cast<ScreenStorePresenter*>(
        OverlayPresenters::ForStore(engine, options, false).get()));
    EXPECT_TRUE(dynamic_cast<ScreenVideoPresenter*>(
        OverlayPresenters::ForVideo(engine, options, false).get()));
    ASSERT_TRUE(options.Consume("--ads", "skipped"));
    auto video = OverlayPresenters::ForVideo(engine, options, true);
    ASSERT_TRUE(dynamic_cast<AutoVideoPresenter*>(video.get()));
    // Starts as true so that the final false can only have come from the callback.
    bool completed = true;
    video->Show(5, [&](bool done) { completed = done; });
    video->Update(AutoVideoPresenter::kSkipAfterSeconds);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace mw
