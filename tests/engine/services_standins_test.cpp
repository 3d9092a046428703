/*
 * Drives the local push, sign-in, store and rewarded video services through the outcomes their
 * command-line options select. Options are parsed first, a service is built from them, and its
 * results arrive through callbacks when Update is called, so the tests step time by hand and
 * compare the recorded events. Sign-in codes and store receipts are signed with the development
 * key and verified here with the same key. Presenter objects answer in place of a player, which
 * lets purchases and videos run unattended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/AutoStorePresenter.h"
#include "engine/services/AutoVideoPresenter.h"
#include "engine/services/DataFolder.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/LocalPushNotifications.h"
#include "engine/services/LocalRewardedVideo.h"
#include "engine/services/PlatformServiceOptions.h"
#include "engine/services/SandboxStore.h"
#include "platform/AuthCode.h"
#include "platform/DevelopmentKey.h"
#include "platform/StoreReceipt.h"
#include "tests/engine/store_products.h"

namespace mw {
namespace {

// Used as both the services' clock and the verification time, so expiry can be tested to the exact
// second.
constexpr int64_t kNow = 1700000000;

// Takes a list of pairs, not a map, so flags keep their order and may repeat. A refused flag marks
// the test as failed but does not stop it.
PlatformServiceOptions OptionsFrom(std::vector<std::pair<std::string, std::string>> flags) {
    PlatformServiceOptions options;
    for (const auto& [flag, value] : flags) {
        EXPECT_TRUE(options.Consume(flag, value)) << flag << " " << options.Error();
    }
    return options;
}

// Steps any service that has Update(seconds). At the default step 30 frames are half a second; a
// caller may pass a longer step to skip ahead.
template <typename Service>
void Frames(Service& service, int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i)
        service.Update(seconds);
}

TEST(PlatformServiceOptions, FlagsValuesAndErrors) {
    PlatformServiceOptions options;
    EXPECT_EQ(options.signingKey, platform::kDevelopmentSigningKey);
    // The colon ends the time and the bar separates title from body.
    EXPECT_TRUE(options.Consume("--push-message", "2.5:Race day|Your hound runs at 3"));
    ASSERT_EQ(options.pushMessages.size(), 1u);
    EXPECT_DOUBLE_EQ(options.pushMessages[0].atSeconds, 2.5);
    EXPECT_EQ(options.pushMessages[0].title, "Race day");
    EXPECT_EQ(options.pushMessages[0].body, "Your hound runs at 3");
    // Only the first colon separates id from name, so the name may contain colons itself.
    EXPECT_TRUE(options.Consume("--signin-user", "p42:Jo: the Hound"));
    EXPECT_EQ(options.signInUserName, "Jo: the Hound");

    // Covers unknown words, an empty value, a malformed time, a missing bar, a negative duration,
    // a key that is too short and an empty user id.
    const std::pair<const char*, const char*> rejected[] = {{"--store", "maybe"},
                                                            {"--ads", ""},
                                                            {"--signin", "yes"},
                                                            {"--push-message", "x:a|b"},
                                                            {"--push-message", "1:no bar"},
                                                            {"--ad-seconds", "-1"},
                                                            {"--signing-key", "short"},
                                                            {"--signin-user", ":name"}};
    for (const auto& [flag, value] : rejected) {
        EXPECT_FALSE(options.Consume(flag, value)) << flag << " " << value;
        EXPECT_FALSE(options.Error().empty()) << flag;
    }
    // An unknown flag returns false with an empty error, which lets a caller tell "not one of
    // mine" from "mine, but a bad value". The same object has just reported errors, so the old
    // message must also be cleared.
    EXPECT_FALSE(options.Consume("--window", "800x600"));
    EXPECT_TRUE(options.Error().empty());
    EXPECT_NE(PlatformServiceOptions::HelpText().find("--store approve|cancel|defer|fail"),
              std::string_view::npos);
}

TEST(LocalPushNotifications, TokenThenScheduledAndInjectedMessages) {
    auto options = OptionsFrom({{"--push-token", "tok-123"}, {"--push-message", "1:Hi|There"}});
    LocalPushNotifications push(options);
    std::vector<std::string> events;
    push.SetTokenHandler([&](const std::string& t) { events.push_back("token " + t); });
    push.SetMessageHandler([&](const PushMessage& m) { events.push_back(m.title + "/" + m.body); });
    push.Start([&](bool ok, const std::string&) { events.push_back(ok ? "ready" : "down"); });
    // Half a second in, the message due at 1 second must not have arrived, while the ready
    // callback and the token must have, in that order.
    Frames(push, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "token tok-123"}));
    // That makes 61 frames in all, about 1.017 seconds. The one extra frame keeps rounding in the
    // summed sixtieths from leaving the clock just short of 1.
    Frames(push, 31);
    push.Inject({"tester", true, "Injected", "Body"});
    // An injected message needs an update to be delivered but no time to pass.
    push.Update(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"ready", "token tok-123", "Hi/There", "Injected/Body"}));
}

TEST(LocalPushNotifications, UnavailableOrMissingTokenFileRegistersNothing) {
    for (auto flags : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {{"--push", "unavailable"}}, {{"--push-token-file", "/nonexistent/token.txt"}}}) {
        LocalPushNotifications push(OptionsFrom(flags));
        // Starts as true so that the check below fails if the start callback is not called at all.
        bool ready = true, token = false;
        std::string status;
        push.SetTokenHandler([&](const std::string&) { token = true; });
        push.Start([&](bool ok, const std::string& s) {
            ready = ok;
            status = s;
        });
        Frames(push, 5);
        EXPECT_FALSE(ready);
        EXPECT_FALSE(token);
        EXPECT_FALSE(status.empty());
    }
}

// One row of expectations: the state right after Activate, the result of Authenticate, and whether
// a server code can be had afterwards.
struct SignInCase {
    const char* mode;
    bool signedInAtStart;
    bool authSucceeds;
    bool yieldsCode;
};

TEST(LocalGameServices, EachModeGivesItsOutcome) {
    // In "no-code" the sign-in itself succeeds but yields no code, so success alone does not mean
    // that a code exists.
    const SignInCase cases[] = {{"signed-in", true, true, true},
                                {"signed-out", false, true, true},
                                {"fail", false, false, false},
                                {"no-code", false, true, false}};
    for (const auto& c : cases) {
        auto options = OptionsFrom({{"--signin", c.mode}, {"--signin-user", "gp-7:Jo"}});
        LocalGameServices services(options, [] { return kNow; });
        services.Activate();
        EXPECT_EQ(services.IsSignedIn(), c.signedInAtStart) << c.mode;
        // A code is there before Authenticate exactly when the mode starts signed in.
        EXPECT_EQ(!services.ServerAuthCode().empty(), c.signedInAtStart) << c.mode;
        bool called = false, success = false;
        services.Authenticate([&](bool ok, const std::string&) {
            called = true;
            success = ok;
        });
        EXPECT_FALSE(called) << "results come on a later frame";
        // A zero-length frame is enough to deliver the result, since it waits for the next update
        // and not for time.
        services.Update(0);
        ASSERT_TRUE(called) << c.mode;
        EXPECT_EQ(success, c.authSucceeds) << c.mode;
        std::string code = services.ServerAuthCode();
        EXPECT_EQ(!code.empty(), c.yieldsCode) << c.mode;
        if (!code.empty()) {
            // The code must carry the user given by --signin-user, split at the colon into "gp-7"
            // and "Jo".
            auto verified =
                platform::AuthCode::Verify(code, platform::kDevelopmentSigningKey, kNow);
            ASSERT_TRUE(verified) << c.mode;
            EXPECT_EQ(verified->userId, "gp-7");
            EXPECT_EQ(verified->displayName, "Jo");
        }
        std::string fresh;
        // The callback runs in modes without a code too or not at all; either way the string stays
        // empty, which is what the check expects.
        services.RequestServerAuthCode(true, [&](const std::string& got) { fresh = got; });
        services.Update(0);
        EXPECT_EQ(!fresh.empty(), c.yieldsCode) << c.mode;
        if (c.yieldsCode) {
            // The service's clock stands still at kNow, so the new code cannot differ merely
            // because time has passed.
            EXPECT_NE(fresh, code) << "a forced refresh gives a new code";
        }
    }
}

TEST(SignedTokens, CodesAndReceiptsAreCheckedForKeyTypeExpiryAndTampering) {
    const std::string key(platform::kDevelopmentSigningKey);
    platform::AuthCode auth{"gp-7", "Jo", kNow + 600, platform::AuthCode::NewNonce()};
    std::string code = auth.Encode(key);
    EXPECT_TRUE(platform::AuthCode::Verify(code, key, kNow));
    // The expiry second itself is already too late: a code that expires at kNow + 600 is refused
    // at kNow + 600.
    EXPECT_FALSE(platform::AuthCode::Verify(code, key, kNow + 600)) << "expired";
    EXPECT_FALSE(platform::AuthCode::Verify(code, "another-key-entirely", kNow));
    std::string tampered = code;
    // Swaps one character for another that is sure to differ: 'A' becomes 'B', and anything else
    // becomes 'A'.
    tampered[3] = tampered[3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(platform::AuthCode::Verify(tampered, key, kNow));
    // Malformed input, with no dot, too many dots, empty parts or odd characters, must give an
    // empty result and not a crash.
    for (const char* junk : {"", ".", "abc", "a.b.c", "!!!.???"}) {
        EXPECT_FALSE(platform::AuthCode::Verify(junk, key, kNow)) << junk;
    }
    // Without a key nothing is signed and the result is empty. The extra parentheses keep the
    // commas in the braces from being read as macro arguments.
    EXPECT_TRUE((platform::AuthCode{"u", "n", 1, "x"}.Encode("").empty()));

    platform::StoreReceipt receipt{"marrowind.tokens.100", "SANDBOX.1", kNow, "uid=5"};
    // Signed with the same key as the code above, so when the two are swapped at the end, only the
    // kind of token can make the check fail.
    std::string signedReceipt = receipt.Encode(key);
    auto back = platform::StoreReceipt::Verify(signedReceipt, key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->productId, "marrowind.tokens.100");
    EXPECT_EQ(back->orderId, "SANDBOX.1");
    EXPECT_EQ(back->purchaseTime, kNow);
    EXPECT_EQ(back->payload, "uid=5");
    // A receipt is not a sign-in code, and the other way round.
    EXPECT_FALSE(platform::AuthCode::Verify(signedReceipt, key, kNow));
    EXPECT_FALSE(platform::StoreReceipt::Verify(code, key));
}

// Gives a store test its own folder and a listener that writes callbacks down as short strings, so
// a whole purchase flow can be compared as one list.
class SandboxStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps parallel runs and the tests of this fixture apart. The
        // folder is removed both before and after a test, so an aborted run leaves nothing for the
        // next.
        root_ = std::filesystem::temp_directory_path() /
                ("mw-store-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Builds a listener that gives the chosen answer to paid purchases. The lambdas capture the
    // fixture, which outlives the stores made inside a test.
    Store::Listener Recorder(Store::Result answer) {
        Store::Listener l;
        l.onInitialized = [this] { log_.push_back("init"); };
        l.onInitializeFailed = [this](const std::string& r) { log_.push_back("initfail " + r); };
        l.onPurchaseFailed = [this](const StoreProduct& p, const std::string& r) {
            log_.push_back("failed " + p.id + " " + r);
        };
        l.processPurchase = [this, answer](const StorePurchase& p) {
            log_.push_back(std::string(p.deferred ? "deferred " : "process ") + p.productId);
            purchases_.push_back(p);
            // A deferred purchase is not paid yet, so it is answered with Pending whatever answer
            // the test chose; completing it would end it too early.
            return p.deferred ? Store::Result::Pending : answer;
        };
        l.onDeferred = [this](const StoreProduct& p, const std::string&) {
            log_.push_back("notice " + p.id);
        };
        return l;
    }

    std::filesystem::path root_;
    std::vector<std::string> log_;
    // Not cleared together with log_, which lets the restart test compare the first purchase it
    // saw with the last.
    std::vector<StorePurchase> purchases_;
};

TEST_F(SandboxStoreTest, ApprovedPurchaseCarriesAVerifiableReceipt) {
    auto options = OptionsFrom({{"--store", "approve"}});
    AutoStorePresenter presenter(true);
    SandboxStore store(options, presenter, nullptr, TokenPacks(), [] { return kNow; });
    // Asked for out of order and with an id the store does not sell. The unknown id is dropped,
    // leaving two products, and initialisation still succeeds.
    store.Initialize({"marrowind.tokens.550", "marrowind.tokens.100", "unknown"},
                     Recorder(Store::Result::Complete));
    EXPECT_FALSE(store.Purchase("marrowind.tokens.100", "")) << "not initialised yet";
    store.Update(0);
    ASSERT_EQ(store.Products().size(), 2u);
    EXPECT_EQ(store.Products()[0].id, "marrowind.tokens.100");  // the store's order
    EXPECT_EQ(store.Products()[0].priceText, "$0.99");
    EXPECT_FALSE(store.Purchase("unknown", ""));
    EXPECT_TRUE(store.Purchase("marrowind.tokens.550", "uid=9"));
    // The flow opened by the previous call stays open until an update settles it.
    EXPECT_FALSE(store.Purchase("marrowind.tokens.100", "")) << "one purchase at a time";
    store.Update(0);
    EXPECT_EQ(presenter.Asked(), (std::vector<std::string>{"marrowind.tokens.550"}));
    // Three purchases were refused before this point, and none of them left an entry here or a
    // question at the presenter.
    EXPECT_EQ(log_, (std::vector<std::string>{"init", "process marrowind.tokens.550"}));
    auto receipt =
        platform::StoreReceipt::Verify(purchases_.at(0).receipt, platform::kDevelopmentSigningKey);
    // Must hold before the receipt's fields are read, as the result is empty when verification
    // fails.
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->orderId, purchases_[0].transactionId);
    EXPECT_EQ(receipt->payload, "uid=9");
    // The listener answered Complete, which closes the purchase.
    EXPECT_EQ(store.OpenPurchases(), 0u);
    EXPECT_TRUE(store.Purchase("marrowind.tokens.100", "")) << "the flow ended";
}

TEST_F(SandboxStoreTest, CancelFailAndUnavailable) {
    struct Case {
        const char* mode;
        bool confirm;
        std::vector<std::string> expected;
    };
    // In "cancel" the presenter declines; in "fail" it confirms and the payment is then declined.
    // In "unavailable" initialisation fails, and the later Purchase call must add nothing to the
    // log.
    const Case cases[] = {
        {"cancel", false, {"init", "failed marrowind.tokens.100 UserCancelled"}},
        {"fail", true, {"init", "failed marrowind.tokens.100 PaymentDeclined"}},
        {"unavailable", true, {"initfail PurchasingUnavailable"}},
    };
    for (const auto& c : cases) {
        log_.clear();
        auto options = OptionsFrom({{"--store", c.mode}});
        AutoStorePresenter presenter(c.confirm);
        SandboxStore store(options, presenter, nullptr, TokenPacks());
        store.Initialize({"marrowind.tokens.100"}, Recorder(Store::Result::Complete));
        store.Update(0);
        store.Purchase("marrowind.tokens.100", "");
        store.Update(0);
        EXPECT_EQ(log_, c.expected) << c.mode;
    }
}

TEST_F(SandboxStoreTest, DeferredPurchaseIsOfferedAgainOncePaidEvenAfterARestart) {
    DataFolder folder(root_);
    auto options = OptionsFrom({{"--store", "defer"}, {"--store-defer-seconds", "2"}});
    AutoStorePresenter presenter(true);
    {
        SandboxStore store(options, presenter, &folder, TokenPacks());
        // The answer Pending applies once the purchase is paid; it stands for a game that cannot
        // grant the goods yet.
        store.Initialize({"marrowind.tokens.100"}, Recorder(Store::Result::Pending));
        store.Update(0);
        store.Purchase("marrowind.tokens.100", "");
        store.Update(0);
        EXPECT_EQ(log_, (std::vector<std::string>{"init", "notice marrowind.tokens.100",
                                                  "deferred marrowind.tokens.100"}));
        // Three seconds pass the two-second deferral. Only the last entry is compared, so how
        // often the paid purchase is offered in that time is left open.
        Frames(store, 3, 1.0);
        // Paid now, but the game answered Pending (say, no player signed in yet).
        EXPECT_EQ(log_.back(), "process marrowind.tokens.100");
        EXPECT_EQ(store.OpenPurchases(), 1u);
    }
    log_.clear();
    // Shares nothing with the first store but the options, the presenter and the folder, so the
    // open purchase can only come back from disk. This time the game completes it.
    SandboxStore restarted(options, presenter, &folder, TokenPacks());
    restarted.Initialize({"marrowind.tokens.100"}, Recorder(Store::Result::Complete));
    restarted.Update(0);
    EXPECT_EQ(log_, (std::vector<std::string>{"init", "process marrowind.tokens.100"}));
    // The first entry is the deferred offer and the last is the one after the restart. The same id
    // shows that it is one purchase, not a second sale.
    EXPECT_EQ(purchases_.front().transactionId, purchases_.back().transactionId);
    EXPECT_EQ(restarted.OpenPurchases(), 0u);
}

TEST(LocalRewardedVideo, WatchedSkippedUnavailableAndInitFailure) {
    struct Case {
        const char* mode;
        std::vector<std::string> expected;
    };
    // A skipped video still completes, but with 0, so a reward must depend on that flag. When
    // initialisation fails, loading and showing report failures of their own.
    const Case cases[] = {
        {"watched", {"init", "loaded rewardedVideo", "done rewardedVideo 1"}},
        {"skipped", {"init", "loaded rewardedVideo", "done rewardedVideo 0"}},
        {"unavailable", {"init", "loadfail rewardedVideo", "showfail rewardedVideo"}},
        {"init-fail",
         {"initfail Advertising unavailable", "loadfail rewardedVideo", "showfail rewardedVideo"}},
    };
    for (const auto& c : cases) {
        auto options =
            OptionsFrom({{"--ads", c.mode}, {"--ad-load-seconds", "1"}, {"--ad-seconds", "3"}});
        // The presenter watches to the end except in the skipped case.
        AutoVideoPresenter presenter(options.ads != PlatformServiceOptions::AdOutcome::Skipped);
        LocalRewardedVideo ads(options, presenter);
        std::vector<std::string> log;
        RewardedVideo::Listener l;
        l.onInitialized = [&] { log.push_back("init"); };
        l.onInitializeFailed = [&](const std::string&, const std::string& m) {
            log.push_back("initfail " + m);
        };
        l.onLoaded = [&](const std::string& p) { log.push_back("loaded " + p); };
        l.onLoadFailed = [&](const std::string& p, const std::string&) {
            log.push_back("loadfail " + p);
        };
        l.onShowFailed = [&](const std::string& p, const std::string&) {
            log.push_back("showfail " + p);
        };
        l.onShowCompleted = [&](const std::string& p, bool completed) {
            log.push_back("done " + p + (completed ? " 1" : " 0"));
        };
        ads.Initialize("game-id", false, l);
        ads.Update(0);
        ads.Load("rewardedVideo");
        Frames(ads, 30);  // half a second: still loading
        // Too early: loading takes 1 second and only half has passed. The failure this logs is
        // removed further down.
        ads.Show("rewardedVideo");
        Frames(ads, 2);
        Frames(ads, 60);  // loaded by now
        // Only the watched and skipped modes reach this state; the other two have logged a load
        // failure by now.
        if (log.back() == "loaded rewardedVideo") {
            ads.Show("rewardedVideo");
            Frames(ads, 2);
            EXPECT_TRUE(presenter.Showing()) << c.mode;
            // Two frames have run, at most a thirtieth of a second, so just under 3 seconds
            // remain. The countdown must still read 3 and not be cut to 2.
            EXPECT_EQ(presenter.CountdownSeconds(), 3) << c.mode;
            // Four seconds outlast the three-second video.
            Frames(ads, 4 * 60);
            EXPECT_FALSE(presenter.Showing()) << c.mode;
            // The loaded video was used up: showing again fails until the next load.
            ads.Show("rewardedVideo");
            Frames(ads, 1);
            EXPECT_EQ(log.back(), "showfail rewardedVideo") << c.mode;
            // Takes the failure just checked off again, so the log ends with the "done" entry the
            // table expects.
            log.pop_back();
        }
        // Drop the early show attempt made while still loading.
        std::erase(log, "showfail rewardedVideo");
        // The erase above removed every show failure, so these two modes show once more to leave
        // the single one the table expects.
        if (options.ads == PlatformServiceOptions::AdOutcome::Unavailable ||
            options.ads == PlatformServiceOptions::AdOutcome::InitFail) {
            ads.Show("rewardedVideo");
            Frames(ads, 1);
        }
        EXPECT_EQ(log, c.expected) << c.mode;
    }
}

}  // namespace
}  // namespace mw
