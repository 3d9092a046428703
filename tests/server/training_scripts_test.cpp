// Training: the start hands out a one-time check, a won game reported with it raises a stat once.
#include <gtest/gtest.h>

#include <functional>

#include "race/ItemData.h"
#include "server/HoundJSON.h"
#include "server/HoundTraining.h"
#include "server/SessionTokens.h"
#include "tests/server/KennelYard.h"

namespace mw::server {
namespace {

using testing::AllAtOnce;
using testing::Messages;
using testing::Yard;

constexpr int64_t kHour = 3600;
// Strength 39 and endurance 40 lie on either side of the point where gains slow down: one win
// takes 39 to 41 by two points, and 40 to 41 by one.
constexpr const char* kFit =
    R"({"gender":1,"color1":1,"color2":2,"color3":3,"recovery":20,"strength":39,)"
    R"("endurance":40,"trainability":60})";

std::string Start(int64_t hound) {
    return "runnerStartTraining.php?train=0&runner=" + std::to_string(hound);
}

// In train, 0 stands for strength and 1 for endurance; it is an int so that tests can also send
// values outside that choice.
std::string Report(const std::string& check, int train, int64_t hound) {
    return "runnerTrainNew.php?check=" + check + "&train=" + std::to_string(train) +
           "&runner=" + std::to_string(hound);
}

// A fit hound of the yard's player, full of energy and free to train.
int64_t FitHound(Yard& y, int64_t owner = 0) {
    return y.AddHound([](RunnerRecord& r) { r.fatigue = 100; }, owner, kFit);
}

// Checks are looked up by their hash, not by their text. The result is empty both when the text
// cannot be hashed as a check and when no row has that hash.
std::optional<TrainingCheckRecord> CheckRow(Yard& y, const std::string& check) {
    auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
    const auto hash = SessionTokens::Hash(check, HoundTraining::kCheckBytes);
    return hash ? tx->FindTrainingCheck(*hash) : std::nullopt;
}

// A report that was counted carries the key "training" in its reply and a refused one does not, so
// this gives the number of wins that took effect.
int Counted(const std::vector<JSONObject>& replies) {
    int n = 0;
    for (const auto& r : replies) {
        n += r.contains("training") ? 1 : 0;
    }
    return n;
}

TEST(TrainingScripts, AStartedTrainingWonOnceRaisesTheStatOnce) {
    // A piece whose bonuses include Study lifts the trainability the game is made from.
    int64_t seed = 0;
    int32_t study = 0;
    // Tries one seed after another until a piece has the wanted bonus. The inner loop runs on
    // after a match, so a piece with two such bonuses adds both to study.
    for (int32_t s = 1; s < 5000 && seed == 0; ++s) {
        const ItemData piece = ItemData::CreateEquipment(0, 100'000'000 + s, 3, 0, 0);
        for (const auto& bonus : piece.bonuses) {
            if (bonus.statType == 4) {
                seed = 100'000'000 + s;
                study += bonus.amount;
            }
        }
    }
    // If none of the seeds tried gave such a piece, the test stops here and does not pass without
    // equipment.
    ASSERT_GT(seed, 0);
    Yard y;
    const int64_t hound = FitHound(y);
    // The row carries the seed and the 3 that went into CreateEquipment above, so the hound wears
    // the very piece whose bonuses were added up in study.
    y.Write([&](StorageTransaction& tx) { tx.InsertEquipment({0, y.uid, seed, 3, hound, 0}); });
    const int64_t start = y.f.Clock().Now();
    const JSONObject started = y.Post(Start(hound));
    const std::string check = json::GetString(started, "check");
    ASSERT_EQ(check.size(), 32u) << started.dump();
    EXPECT_EQ(check.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Own trainability of 60 and the bonus of the piece, capped at 100.
    EXPECT_EQ(json::GetInt(started, "trainability"), std::min(100, 60 + study));
    RunnerRecord r = y.Runner(hound);
    // The field holds the time at which the hound may train again, here 300 seconds after the
    // start.
    EXPECT_EQ(r.training, start + 300);
    // Despite its name, fatigue counts energy left: a start lowers it from 100 to 95, and a hound
    // with 10 is refused further down as too tired.
    EXPECT_EQ(r.fatigue, 95);
    EXPECT_NE(json::GetString(y.Post(Start(hound)), "check").size(), 32u) << "waits 5 minutes";

    // A second start later hands out a new check; only the new one counts.
    y.f.Clock().Advance(300);
    // Exactly 300 seconds have passed, which is enough for another start.
    const std::string fresh = json::GetString(y.Post(Start(hound)), "check");
    ASSERT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, check);
    EXPECT_FALSE(CheckRow(y, check)) << "the earlier check is void";
    EXPECT_EQ(y.Runner(hound).fatigue, 90);

    y.f.Clock().Advance(12);
    const JSONObject won = y.Post(Report(fresh, 0, hound));
    // The reply gives the wait as a length, three hours, while the stored field below holds the
    // moment it ends.
    EXPECT_EQ(json::GetInt64(won, "training"), 3 * kHour) << won.dump();
    EXPECT_EQ(json::GetInt(won, "strength"), 41);
    EXPECT_EQ(json::GetInt(won, "endurance"), 40);
    r = y.Runner(hound);
    EXPECT_EQ(r.training, y.f.Clock().Now() + 3 * kHour);
    EXPECT_EQ(json::GetInt(HoundJSON::Attributes(r), "strength"), 41);
    // The spent check keeps its row, now with a time in it. This is how a repeat can be told that
    // it was already counted and not that the check is unknown.
    EXPECT_EQ(CheckRow(y, fresh)->spentAt, y.f.Clock().Now());

    // Sent again, it changes nothing.
    const std::string before = y.Snapshot();
    const JSONObject again = y.Post(Report(fresh, 0, hound));
    EXPECT_FALSE(again.contains("training"));
    EXPECT_EQ(Messages(again), "This training has already been counted.\n");
    EXPECT_EQ(y.Snapshot(), before);
    EXPECT_NE(Messages(y.Post(Start(hound))).find("can train again in 3 hours"), std::string::npos);

    // Three hours on: endurance, from 40 one point a win; reported on eight connections at once.
    y.f.Clock().Advance(3 * kHour);
    const std::string third = json::GetString(y.Post(Start(hound)), "check");
    y.f.Clock().Advance(20);
    const std::string report = Report(third, 1, hound);
    // The same report goes out eight times at once. One reply may count and endurance may rise by
    // a single point, from 40 to 41; if reading and spending the check were separate steps,
    // several could get through.
    const auto replies = AllAtOnce(y, std::vector<std::string>(8, report));
    EXPECT_EQ(Counted(replies), 1);
    EXPECT_EQ(json::GetInt(HoundJSON::Attributes(y.Runner(hound)), "endurance"), 41);
    EXPECT_EQ(json::GetInt(HoundJSON::Attributes(y.Runner(hound)), "strength"), 41);
}

TEST(TrainingRules, GainsSlowFromFortyAndStopAtSeventy) {
    // Below 40 a win adds two points, from 40 to 69 one, and from 70 on none. The pair 39 and 41
    // shows that the step is chosen by the value before the win, and 75 that a higher value is not
    // pulled down to 70.
    const std::pair<int32_t, int32_t> rows[] = {{0, 2},   {10, 12}, {38, 40}, {39, 41},
                                                {40, 41}, {69, 70}, {70, 70}, {75, 75}};
    for (const auto& [before, after] : rows) {
        EXPECT_EQ(HoundTraining::Trained(before), after) << before;
    }
    EXPECT_EQ(HoundTraining::Trainability(60, 0), 60);
    // 95 and 12 make 107, which is cut to 100.
    EXPECT_EQ(HoundTraining::Trainability(95, 12), 100);
}

// Each refusal answers without its key, with a message, and leaves the database (the checks
// included) as it was.
TEST(TrainingScripts, RefusalsChangeNothing) {
    Yard y;
    const int64_t now = y.f.Clock().Now();
    const auto [otherTok, otherUid] = y.OtherPlayer();
    // Energy is filled up before the tweak runs, so a tweak may lower it again. Each hound thus
    // differs from a fit one by its tweak alone, and the refusal can be put down to that.
    auto tweaked = [&](const std::function<void(RunnerRecord&)>& tweak) {
        return y.AddHound(
            [&](RunnerRecord& r) {
                r.fatigue = 100;
                tweak(r);
            },
            0, kFit);
    };
    const int64_t theirs = FitHound(y, otherUid);
    const int64_t away = tweaked([](RunnerRecord& r) { r.state = 2; });
    const int64_t mother = tweaked([&](RunnerRecord& r) {
        r.state = 3;
        r.studEnd = now + kHour;
    });
    // Retired by age alone, at 42 days; the next hound is retired by its alive value and keeps its
    // birth date.
    const int64_t retired = tweaked([&](RunnerRecord& r) { r.bornAt = now - 42 * 24 * kHour; });
    const int64_t pensioner = tweaked([](RunnerRecord& r) { r.alive = 0; });
    const int64_t puppy = tweaked([&](RunnerRecord& r) { r.bornAt = now - 3600; });
    // Born in five hours, but asked about 7 seconds later, when 4 whole hours are left, and so the
    // message says 4.
    const int64_t unborn = tweaked([&](RunnerRecord& r) { r.bornAt = now + 5 * kHour; });
    const int64_t tired = tweaked([](RunnerRecord& r) { r.fatigue = 10; });
    // The extra minute keeps the remaining time above two hours once the clock has moved 7
    // seconds; without it the message would have to speak of 1 hour.
    const int64_t waiting = tweaked([&](RunnerRecord& r) { r.training = now + 2 * kHour + 60; });
    // Unlike the retired hounds, this one answers as if it were not in the kennels at all.
    const int64_t freed = tweaked([](RunnerRecord& r) { r.alive = 2; });

    // Checks handed out now, reported at the times of the rows below.
    const int64_t mine = FitHound(y);
    const int64_t second = FitHound(y);
    const int64_t spentHound = FitHound(y);
    const int64_t slowHound = FitHound(y);
    const std::string check = json::GetString(y.Post(Start(mine)), "check");
    const std::string spent = json::GetString(y.Post(Start(spentHound)), "check");
    const std::string slow = json::GetString(y.Post(Start(slowHound)), "check");
    const std::string theirCheck = json::GetString(y.PostAs(otherTok, Start(theirs)), "check");
    y.f.Clock().Advance(7);
    ASSERT_EQ(check.size(), 32u);
    ASSERT_EQ(theirCheck.size(), 32u);
    // Made like a real check but never handed out, so it has the right form and is refused because
    // no row matches.
    const std::string unknown = SessionTokens::NewToken(HoundTraining::kCheckBytes);

    // The optional setup runs before the snapshot is taken, so what it changes is not held against
    // the refusal.
    struct Row {
        std::string script;
        std::string message;
        std::function<void()> setup = {};
    };
    // The order of the rows matters, because setups move the shared clock. The reports begin 7
    // seconds after the start, go back to 1 second and then on to 8, where time is no longer the
    // reason for refusal. Moving a row can therefore change the message it gets.
    const std::vector<Row> rows = {
        {Start(theirs), "That hound could not be found in your kennels."},
        {Start(999999), "That hound could not be found in your kennels."},
        {"runnerStartTraining.php?train=0&runner=1e3", "could not be found in your kennels."},
        {"runnerStartTraining.php?train=0", "could not be found in your kennels."},
        {Start(freed), "could not be found in your kennels."},
        {Start(away), "Test Hound is away from the kennels."},
        {Start(mother), "Test Hound is away from the kennels."},
        {Start(unborn), "Your new puppy will arrive in 4 hours."},
        {Start(puppy), "Your puppy is too young to train."},
        {Start(retired), "Test Hound has retired from racing and trains no more."},
        {Start(pensioner), "has retired from racing"},
        {Start(tired), "Test Hound is too tired to train."},
        {Start(waiting), "Your hound can train again in 2 hours."},
        // 7 s after the start: quicker than any game can be won.
        {Report(check, 0, mine), "That training was over too quickly to count."},
        {Report(check, 0, mine), "That training was over too quickly to count.",
         [&] { y.f.Clock().Advance(-6); }},
        {Report(check, 2, mine), "Please choose strength or endurance to train.",
         [&] { y.f.Clock().Advance(7); }},
        {Report(check, -1, mine), "Please choose strength or endurance to train."},
        {"runnerTrainNew.php?check=" + check + "&train=x&runner=" + std::to_string(mine),
         "Please choose strength or endurance to train."},
        {"runnerTrainNew.php?check=" + check + "&runner=" + std::to_string(mine),
         "Please choose strength or endurance to train."},
        {"runnerTrainNew.php?check=" + check + "&train=0&runner=x" + std::to_string(mine),
         "could not be found in your kennels."},
        {Report(check, 0, second), "This training was started for another hound."},
        {Report(check, 0, theirs), "That hound could not be found in your kennels."},
        {Report(theirCheck, 0, mine), "This training could not be found."},
        {Report(unknown, 0, mine), "This training could not be found."},
        {Report("not-a-check", 0, mine), "This training could not be found."},
        {Report(check.substr(0, 31), 0, mine), "This training could not be found."},
        {Report(spent, 1, spentHound), "This training has already been counted.",
         [&] { ASSERT_TRUE(y.Post(Report(spent, 1, spentHound)).contains("training")); }},
        // 30 minutes is the last moment a win counts.
        {Report(slow, 0, slowHound), "This training has run out. Please train your hound again.",
         [&] {
             // Exactly at the end of its lifetime the check for mine still counts, which also
             // shows that the refusals above did not spend it. One second later the check for
             // slowHound, handed out at the same time, has run out.
             y.f.Clock().Set(now + HoundTraining::kCheckLifetime);
             ASSERT_TRUE(y.Post(Report(check, 0, mine)).contains("training"));
             y.f.Clock().Advance(1);
         }},
    };
    for (const Row& row : rows) {
        if (row.setup) {
            row.setup();
        }
        auto snapshot = [&] {
            // Adds the other player's data and the state of the four checks to the yard's own, so
            // a refusal that spent or removed a check would show as a difference.
            std::string out = y.Snapshot({otherUid});
            for (const std::string& c : {check, spent, slow, theirCheck}) {
                const auto stored = CheckRow(y, c);
                out += stored ? "check " + std::to_string(stored->runnerId) + " " +
                                    std::to_string(stored->issuedAt) + " " +
                                    std::to_string(stored->spentAt) + "\n"
                              : "no check\n";
            }
            return out;
        };
        const std::string before = snapshot();
        // Sent as the yard's player, including the rows that name the other player's hound or
        // check.
        const JSONObject reply = y.Post(row.script);
        EXPECT_EQ(snapshot(), before) << row.script;
        for (const char* key : {"check", "training", "strength"}) {
            EXPECT_FALSE(reply.contains(key)) << row.script << " " << reply.dump();
        }
        // Looks for a part of the message, so a row may leave out the hound's name or the
        // beginning.
        EXPECT_NE(Messages(reply).find(row.message), std::string::npos)
            << row.script << ": " << Messages(reply);
    }
}

TEST(TrainingScripts, SpentAndExpiredChecksArePurged) {
    Yard y;
    const int64_t t0 = y.f.Clock().Now();
    // Three hounds, since a new start makes the same hound's earlier check void and would remove
    // it for a reason other than the one tested.
    const int64_t a = FitHound(y), b = FitHound(y), c = FitHound(y);
    const std::string expired = json::GetString(y.Post(Start(b)), "check");
    y.f.Clock().Set(t0 + 1000);
    const std::string spent = json::GetString(y.Post(Start(a)), "check");
    y.f.Clock().Set(t0 + 1010);
    ASSERT_TRUE(y.Post(Report(spent, 0, a)).contains("training"));
    y.f.Clock().Set(t0 + 1900);
    const std::string open = json::GetString(y.Post(Start(c)), "check");
    // The purge is run at t0 + 3700. The check for b is then 3,700 seconds old and long past its
    // 30 minutes, and the one for a was spent 2,690 seconds ago. The one for c is exactly 1,800
    // seconds old, the last moment at which it can be used, so it has to stay.
    y.f.Clock().Set(t0 + 3700);
    y.f.Server().Tick();
    EXPECT_FALSE(CheckRow(y, expired));
    EXPECT_FALSE(CheckRow(y, spent));
    ASSERT_TRUE(CheckRow(y, open));
    // Zero marks a check that has not been spent.
    EXPECT_EQ(CheckRow(y, open)->spentAt, 0);
}

}  // namespace
}  // namespace mw::server
