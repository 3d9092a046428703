// Breeding, the DNA view and the designer against the in-process server on a manual clock.
#include <gtest/gtest.h>

#include <set>

#include "server/HoundGenetics.h"
#include "server/HoundJSON.h"
#include "server/HouseStuds.h"
#include "tests/server/KennelYard.h"

namespace mw::server {
namespace {

using testing::AllAtOnce;
using testing::DogOf;
using testing::Messages;
using testing::ServerFixture;
using testing::Successes;
using testing::Yard;

// The clock and the times in the records count in seconds.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// 30 races and 12,345 prize money: a fee of 4,000.
constexpr const char* kStudAttrs =
    R"({"gender":1,"color1":16711680,"color2":65280,"color3":255,"strength":40,"endurance":30,)"
    R"("focus":60,"reflexes":50,"trainability":70,"recovery":40,"weight":32,"races":30,)"
    R"("prizemoney":12345})";
// The same text serves as stored attributes and as input for the expected genetics, and the DNA
// view is checked against its strength of 20. Changing a value here changes those results too.
constexpr const char* kDamAttrs =
    R"({"gender":2,"color1":255,"color2":16777215,"color3":0,"strength":20,"endurance":50,)"
    R"("focus":40,"reflexes":30,"trainability":50,"recovery":60,"weight":28})";

// The low end belongs to the range and the high end does not, so 4000 and 4001 ask for studs at a
// fee of exactly 4000.
std::string Studs(int64_t low, int64_t high) {
    return "getStuds.php?r1=" + std::to_string(low) + "&r2=" + std::to_string(high);
}

std::string Breed(int64_t male, int64_t female) {
    return "buyStud.php?male=" + std::to_string(male) + "&female=" + std::to_string(female);
}

// The yard's player with a female of 3 days, and another player with a male sent out for stud.
struct Stable : Yard {
    // The initialisers run in the order of declaration, after the Yard base is built. other has to
    // come before stud, which needs the id of its owner. An owner of 0 in AddHound means the
    // yard's own player.
    std::pair<std::string, int64_t> other = OtherPlayer();
    int64_t dam = AddHound({}, 0, kDamAttrs);
    int64_t stud = AddHound({}, other.second, kStudAttrs);

    // The check is an EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    Stable() {
        EXPECT_TRUE(PostAs(other.first, "runnerStud.php?runner=" + std::to_string(stud))
                        .contains("success"));
    }
    // Takes the owner of the first house stud, so storage must hold at least one.
    int64_t HouseUid() {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Read);
        return tx->HouseStuds().front().uid;
    }
};

TEST(BreedingScripts, StudsAreListedByBandWithTheirFees) {
    Stable s;
    // Has the same attributes and so the same fee as the other player's stud. If the player's own
    // studs were listed, the first band would hold 10 instead of 9.
    const int64_t own = s.AddHound({}, 0, kStudAttrs);
    ASSERT_TRUE(s.Post("runnerStud.php?runner=" + std::to_string(own)).contains("success"));
    struct Band {
        int64_t low, high;
        size_t count;
    };
    // Eight house studs in each band, and the other player's stud at 4,000 in the first.
    for (const Band& band :
         {Band{0, 50'000, 9}, Band{50'000, 500'000, 8}, Band{500'000, 5'000'000, 8}, Band{0, 0, 0},
          Band{4'000, 4'001, 1}, Band{200, 201, 1}}) {
        const JSONObject reply = s.Post(Studs(band.low, band.high));
        // An empty list is answered with "fail" and without a "dogs" key, not with an empty array.
        if (band.count == 0) {
            EXPECT_EQ(json::GetInt(reply, "fail"), 1) << reply.dump();
            EXPECT_FALSE(reply.contains("dogs"));
            continue;
        }
        ASSERT_EQ(reply["dogs"].size(), band.count) << band.low << reply.dump();
        EXPECT_FALSE(reply.contains("fail"));
        for (const auto& dog : reply["dogs"]) {
            const int64_t fee = json::GetInt64(dog, "studPrice");
            EXPECT_GE(fee, band.low);
            EXPECT_LT(fee, band.high);
            EXPECT_NE(json::GetInt64(dog, "id"), own) << "the player's own stud is left out";
            EXPECT_EQ(json::GetInt(dog, "gender"), 1);
            EXPECT_EQ(json::GetInt(dog, "strength"), 0) << "no racing stats of others' hounds";
            EXPECT_FALSE(json::GetString(dog, "owner").empty()) << dog.dump();
            EXPECT_TRUE(dog.contains("races") && dog.contains("prizemoney"));
        }
    }
    // The band of a single fee holds just the other player's stud, so the first entry can be
    // checked by name and record.
    const JSONObject theirs = s.Post(Studs(4'000, 4'001))["dogs"][0];
    EXPECT_EQ(json::GetInt64(theirs, "id"), s.stud);
    EXPECT_EQ(json::GetString(theirs, "owner"), s.Player(s.other.second).name);
    EXPECT_EQ(json::GetInt(theirs, "races"), 30);
    EXPECT_EQ(json::GetInt(theirs, "prizemoney"), 12345);
    // A house stud shows the name of its breeder as owner, not the name of the player account that
    // holds it.
    const JSONObject house = s.Post(Studs(200, 201))["dogs"][0];
    EXPECT_EQ(json::GetString(house, "owner"),
              HouseStuds::BreederName(json::GetInt(house, "breeder")));
    // Its profile asks the fee the list asks, not one worked out from its record.
    const JSONObject profile =
        s.Post("getRunner.php?id=" + std::to_string(json::GetInt64(house, "id")))["dog"];
    EXPECT_EQ(json::GetInt64(profile, "studPrice"), 200) << profile.dump();

    // Brought home, the stud leaves the lists.
    ASSERT_TRUE(s.PostAs(s.other.first, "runnerReturn.php?id=" + std::to_string(s.stud))
                    .contains("success"));
    // The player's own stud still asks 4,000 but is left out of the list, so the band is now empty
    // for this player.
    EXPECT_EQ(json::GetInt(s.Post(Studs(4'000, 4'001)), "fail"), 1);
}

TEST(BreedingScripts, ABigBandShowsARandomThirtyOfItsStuds) {
    Stable s;
    for (int i = 0; i < 60; ++i) {
        // Sets up the stud by hand, with state 2 on the hound and a stud entry beside it, instead
        // of calling runnerStud.php. That allows a fee of 3,000, which keeps the Stable's stud at
        // 4,000 out of the band.
        const int64_t male =
            s.AddHound([](RunnerRecord& r) { r.state = 2; }, s.other.second, kStudAttrs);
        s.Write([&](StorageTransaction& tx) { tx.SetStud({male, s.other.second, 3'000, false}); });
    }
    std::set<int64_t> seen;
    for (int round = 0; round < 4; ++round) {
        const JSONObject reply = s.Post(Studs(3'000, 3'001));
        ASSERT_EQ(reply["dogs"].size(), 30u);
        // Ids gathered in a set drop repeats, so a size of 30 shows that no stud is listed twice
        // in one reply.
        std::set<int64_t> ids;
        for (const auto& dog : reply["dogs"]) {
            ids.insert(json::GetInt64(dog, "id"));
        }
        EXPECT_EQ(ids.size(), 30u);
        seen.insert(ids.begin(), ids.end());
    }
    // A fixed choice would stop at 30 ids. Four independent draws of 30 out of 60 are expected to
    // show about 60 * (1 - 1/16) = 56, so more than 40 leaves plenty of room for chance.
    EXPECT_GT(seen.size(), 40u) << "each list is drawn afresh";
}

// A breeding from the swipe to the puppy's arrival, its family and its new name.
TEST(BreedingScripts, ABreedingMakesAPuppyThatArrivesTwelveHoursLater) {
    Stable s;
    // Kept because the clock moves later on, while the arrival and the end of the leave are both
    // counted from this moment.
    const int64_t start = s.f.Clock().Now();
    s.SetCash(10'000);
    const int64_t otherCash = s.Player(s.other.second).cash;
    const JSONObject bred = s.Post(Breed(s.stud, s.dam));
    ASSERT_TRUE(bred.contains("success")) << bred.dump();
    // The fee of 4,000 leaves the breeder's 10,000 and goes in full to the owner of the stud.
    EXPECT_EQ(json::GetInt64(bred, "cash"), 6'000);
    EXPECT_EQ(s.Player(s.other.second).cash, otherCash + 4'000);
    // On success the reply carries the id of the puppy, which exists from now on although it has
    // not arrived.
    const int64_t puppy = json::GetInt64(bred, "success");

    JSONObject kennels = s.Post("getKennels.php");
    const JSONObject mother = DogOf(kennels, s.dam);
    // State 3 is the mother's leave. It shares its end time with the puppy, whose age reads -1
    // until then.
    EXPECT_EQ(json::GetInt(mother, "state"), 3);
    EXPECT_EQ(json::GetInt64(mother, "studEnd"), start + 12 * kHour);
    JSONObject pup = DogOf(kennels, puppy);
    EXPECT_EQ(json::GetInt(pup, "age"), -1);
    EXPECT_EQ(json::GetInt64(pup, "studEnd"), start + 12 * kHour);
    EXPECT_EQ(json::GetInt64(pup, "sire"), s.stud);
    EXPECT_EQ(json::GetInt64(pup, "dam"), s.dam);
    EXPECT_EQ(json::GetString(pup, "name"), "Test Hound Jr");
    EXPECT_EQ(json::GetInt(pup, "grade"), 6);

    // The genetics came from the seed kept with the puppy.
    BreedingRecord breeding;
    {
        // The record is copied out, and the block ends the read transaction before the requests
        // and writes that follow.
        auto tx = s.f.Server().GetStorage().Begin(TransactionMode::Read);
        breeding = *tx->FindBreeding(puppy);
    }
    EXPECT_EQ(breeding.sire, s.stud);
    EXPECT_EQ(breeding.fee, 4'000);
    // Breeds again from the parents' attributes and the stored seed. This holds as long as
    // HoundGenetics::Breed depends on nothing but its arguments.
    const HoundTraits expected = HoundGenetics::Breed(HoundGenetics::Of(json::Parse(kStudAttrs)),
                                                      HoundGenetics::Of(json::Parse(kDamAttrs)),
                                                      static_cast<int32_t>(breeding.seed));
    EXPECT_EQ(HoundGenetics::Of(HoundJSON::Attributes(s.Runner(puppy))), expected);
    // Its line for the chat, taken once.
    s.Write([&](StorageTransaction& tx) {
        const auto line = tx.TakeBreedingChatLine(s.uid);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->chatLine, "Test Hound has been bred with " +
                                      tx.FindPlayer(s.other.second)->name + "'s hound Test Hound");
        EXPECT_FALSE(tx.TakeBreedingChatLine(s.uid));
    });
    // The clock has not moved since the breeding, so the full twelve hours are still to go and the
    // mother cannot be fetched home.
    EXPECT_NE(Messages(s.Post("runnerReturn.php?id=" + std::to_string(s.dam)))
                  .find("return from maternity leave in 12 hours"),
              std::string::npos);

    // Twelve hours on, both are in.
    s.f.Clock().Set(start + 12 * kHour);
    // The clock stands exactly on the end time, so the boundary itself already counts as arrived.
    kennels = s.Post("getKennels.php");
    EXPECT_EQ(json::GetInt(DogOf(kennels, s.dam), "state"), 0);
    pup = DogOf(kennels, puppy);
    EXPECT_EQ(json::GetInt(pup, "age"), 0);
    EXPECT_GT(json::GetInt(pup, "strength"), 0);
    EXPECT_TRUE(s.Post("runnerReturn.php?id=" + std::to_string(s.dam)).contains("success"));

    const JSONObject dna = s.Post("getRunnerDNA.php?id=" + std::to_string(puppy));
    ASSERT_TRUE(dna.contains("dogs")) << dna.dump();
    EXPECT_EQ(json::GetInt64(dna["dogs"]["child"], "id"), puppy);
    // The first entry of the stats is the strength. The player's own hounds show theirs, while the
    // sire's 40 is hidden as 0 because another player owns it.
    EXPECT_EQ(json::GetInt(dna["dogs"]["child"], "strength"), expected.stats[0]);
    EXPECT_EQ(json::GetInt64(dna["dogs"]["dam"], "id"), s.dam);
    EXPECT_EQ(json::GetInt(dna["dogs"]["dam"], "strength"), 20);
    EXPECT_EQ(json::GetInt64(dna["dogs"]["sire"], "id"), s.stud);
    EXPECT_EQ(json::GetInt(dna["dogs"]["sire"], "strength"), 0) << "another player's hound";
    EXPECT_FALSE(dna["dogs"]["sire"].contains("hungry"));

    // The designer: a token for a new name and colours; an empty name keeps the name.
    EXPECT_EQ(s.Player().tokens, 10);
    // The colours travel in the query and the name in the form body. There "+" is a space and
    // %C3%A9 is the UTF-8 form of é, so the name arrives with spaces at both ends that have to be
    // trimmed.
    const std::string rename =
        "runnerName.php?runner=" + std::to_string(puppy) + "&col1=16711680&col2=16777215&col3=0";
    const JSONObject named =
        s.f.Post(ServerFixture::WithEnvelope(rename, s.tok), "name=++Lucky+Star%C3%A9+").json;
    ASSERT_TRUE(named.contains("success")) << named.dump();
    EXPECT_EQ(json::GetInt(named, "tokens"), 9);
    pup = DogOf(s.Post("getKennels.php"), puppy);
    EXPECT_EQ(json::GetString(pup, "name"), "Lucky Staré");
    EXPECT_EQ(json::GetInt64(pup, "color1"), 16711680);
    EXPECT_EQ(json::GetInt64(pup, "color2"), 16777215);
    EXPECT_EQ(json::GetInt64(pup, "color3"), 0);
    const std::string recolour =
        "runnerName.php?runner=" + std::to_string(puppy) + "&col1=1&col2=2&col3=3";
    ASSERT_TRUE(
        s.f.Post(ServerFixture::WithEnvelope(recolour, s.tok), "name=").json.contains("success"));
    pup = DogOf(s.Post("getKennels.php"), puppy);
    EXPECT_EQ(json::GetString(pup, "name"), "Lucky Staré");
    EXPECT_EQ(json::GetInt64(pup, "color3"), 3);
    // Changing the colours alone costs a token as well, so two changes take 10 down to 8.
    EXPECT_EQ(s.Player().tokens, 8);
}

TEST(BreedingScripts, AHouseStudsFeeGoesToNobody) {
    Stable s;
    const int64_t house = s.HouseUid();
    // A full kennel may still breed: the puppy comes later (the client's rule).
    s.Write([&](StorageTransaction& tx) { tx.SetKennelCount(s.uid, 1); });
    const JSONObject cheapest = s.Post(Studs(200, 201))["dogs"][0];
    const JSONObject bred = s.Post(Breed(json::GetInt64(cheapest, "id"), s.dam));
    ASSERT_TRUE(bred.contains("success")) << bred.dump();
    // The fee of 200 comes out of the starting 1000, but the house account below stays at 0.
    EXPECT_EQ(json::GetInt64(bred, "cash"), 800);
    EXPECT_EQ(s.Player(house).cash, 0);
    // Needs a write transaction although it just checks a text, because taking the line also
    // removes it.
    auto tx = s.f.Server().GetStorage().Begin(TransactionMode::Write);
    EXPECT_EQ(tx->TakeBreedingChatLine(s.uid)->chatLine,
              "Test Hound has been bred with " +
                  HouseStuds::BreederName(json::GetInt(cheapest, "breeder")) + "'s hound " +
                  json::GetString(cheapest, "name"));
}

TEST(BreedingScripts, TwentyBreedingsOfOneFemaleAtOnceMakeOnePuppy) {
    Stable s;
    // Enough for all twenty fees of 4,000, which come to 80,000. So it is the state of the female,
    // not a lack of cash, that must stop the other nineteen.
    s.SetCash(100'000);
    const int64_t otherCash = s.Player(s.other.second).cash;
    const auto replies = AllAtOnce(s, std::vector<std::string>(20, Breed(s.stud, s.dam)));
    EXPECT_EQ(Successes(replies), 1);
    EXPECT_EQ(s.Player().cash, 96'000);
    EXPECT_EQ(s.Player(s.other.second).cash, otherCash + 4'000);
    auto tx = s.f.Server().GetStorage().Begin(TransactionMode::Read);
    // The two are the dam and her one puppy.
    EXPECT_EQ(tx->RunnerCount(s.uid, false), 2);
}

// Each refusal answers without its marker key, with a message, and leaves every player's cash,
// tokens and hounds as they were.
TEST(BreedingScripts, RefusalsChangeNothing) {
    Stable s;
    const int64_t now = s.f.Clock().Now();
    const auto third = s.OtherPlayer();
    const int64_t theirFemale = s.AddHound({}, third.second, kDamAttrs);
    const int64_t male = s.AddHound({}, 0, kStudAttrs);
    // Born a day and a minute ago, so still short of the age of 2 that breeding asks for.
    const int64_t young =
        s.AddHound([&](RunnerRecord& r) { r.bornAt = now - kDay - 60; }, 0, kDamAttrs);
    const int64_t unborn =
        s.AddHound([&](RunnerRecord& r) { r.bornAt = now + 5 * kHour; }, 0, kDamAttrs);
    const int64_t racing = s.AddHound([](RunnerRecord& r) { r.state = 1; }, 0, kDamAttrs);
    // The end of the leave lies ahead of the clock. Once it is reached a mother counts as home
    // again, and this row would be refused for another reason or not at all.
    const int64_t mother = s.AddHound(
        [&](RunnerRecord& r) {
            r.state = 3;
            r.studEnd = now + kHour;
        },
        0, kDamAttrs);
    const int64_t ownStud = s.AddHound({}, 0, kStudAttrs);
    ASSERT_TRUE(s.Post("runnerStud.php?runner=" + std::to_string(ownStud)).contains("success"));
    // A male of the other player that was not sent out for stud, so there is no offer to take up.
    const int64_t homeMale = s.AddHound({}, s.other.second, kStudAttrs);
    // Has a stud entry, added below, and the state of a hound at stud, but alive is 2. The entry
    // alone must not be enough to breed with it.
    const int64_t freedStud = s.AddHound(
        [](RunnerRecord& r) {
            r.state = 2;
            r.alive = 2;
        },
        s.other.second, kStudAttrs);
    s.Write([&](StorageTransaction& tx) { tx.SetStud({freedStud, s.other.second, 4'000, false}); });
    // The player ends up with eight hounds, so ten kennels keep the check for room out of the rows
    // before the one that tests it.
    s.Write([&](StorageTransaction& tx) { tx.SetKennelCount(s.uid, 10); });
    // Added without a breeding, so the DNA view finds no parents for it.
    const int64_t orphan = s.AddHound();
    const std::string name = "runnerName.php?runner=" + std::to_string(s.dam);
    const std::string colours = "&col1=1&col2=2&col3=3";

    struct Row {
        std::string script;
        std::string message;
        bool fail = false;  // "fail": 1, the stud is gone
        std::string body = {};
        // Runs just before its row, and what it changes stays in place for the rows after it, so
        // the order of the rows matters.
        std::function<void()> setup = {};
    };
    // The rows that need cash, kennels or tokens changed come after those that rely on the earlier
    // values. Among the names, %0A is a line feed and %C2%9B a control character in UTF-8, and
    // 16777216 is one above the highest 24-bit colour.
    const std::vector<Row> rows = {
        {"buyStud.php?male=x&female=" + std::to_string(s.dam), "That stud could not be found."},
        {"buyStud.php?female=" + std::to_string(s.dam), "That stud could not be found."},
        {"buyStud.php?male=" + std::to_string(s.stud) + "&female=1.5",
         "could not be found in your kennels."},
        {Breed(s.stud, theirFemale), "could not be found in your kennels."},
        {Breed(s.stud, male), "Only a female hound can be bred."},
        {Breed(s.stud, young), "Your hound needs to be aged 2 or more to be bred."},
        {Breed(s.stud, unborn), "Your new puppy will arrive in 5 hours."},
        {Breed(s.stud, racing), "Test Hound is away from the kennels."},
        {Breed(s.stud, mother), "Test Hound is away from the kennels."},
        {Breed(homeMale, s.dam), "This stud is no longer available.", true},
        {Breed(freedStud, s.dam), "This stud is no longer available.", true},
        {Breed(s.dam, s.dam), "This stud is no longer available.", true},
        {Breed(999999, s.dam), "This stud is no longer available.", true},
        {Breed(ownStud, s.dam), "You cannot breed with your own stud.", true},
        {Breed(s.stud, s.dam), "You need <sprite=0>4,000 to breed with Test Hound.", false, "",
         [&] { s.SetCash(3'999); }},
        {Breed(s.stud, s.dam), "You don't have room to breed a new hound.", false, "",
         [&] {
             // Pays for the fee again after the row before left 3,999, so that the lack of room is
             // what refuses the breeding. A kennel that is exactly full is still accepted, as the
             // house stud test shows, so the count has to be below the eight hounds.
             s.SetCash(10'000);
             // Eight hounds in seven kennels.
             s.Write([&](StorageTransaction& tx) { tx.SetKennelCount(s.uid, 7); });
         }},
        {"getStuds.php?r1=0&r2=5e4", "Please choose a price range."},
        {"getStuds.php?r2=50000", "Please choose a price range."},
        {"getRunnerDNA.php?id=999999", "That hound could not be found."},
        {"getRunnerDNA.php?id=" + std::to_string(orphan), "This hound's parents are not known."},
        {"runnerName.php?runner=" + std::to_string(theirFemale) + colours,
         "could not be found in your kennels.", false, "name=Rex"},
        {name + "&col1=1&col2=2", "That colour could not be used.", false, "name=Rex"},
        {name + "&col1=1&col2=16777216&col3=3", "That colour could not be used.", false,
         "name=Rex"},
        {name + "&col1=-1&col2=2&col3=3", "That colour could not be used.", false, "name=Rex"},
        {name + "&col1=0x10&col2=2&col3=3", "That colour could not be used.", false, "name=Rex"},
        {name + colours, "must be 2 to 20 characters long.", false, "name=R"},
        {name + colours, "must be 2 to 20 characters long.", false, "name=Twenty-one+characters"},
        {name + colours, "may not contain < or >.", false, "name=%3Cb%3ERex"},
        {name + colours, "may not contain control characters.", false, "name=Re%0Ax"},
        {name + colours, "may not contain control characters.", false, "name=Re%C2%9Bx"},
        {name + colours, "You need <sprite=1>1 to rename your hound.", false, "name=Rex",
         [&] {
             // Takes the last token away while the name and the colours are valid, which leaves
             // the price as the one reason to refuse.
             s.Write([&](StorageTransaction& tx) {
                 PlayerRecord p = *tx.FindPlayer(s.uid);
                 p.tokens = 0;
                 tx.UpdatePlayer(p);
             });
         }},
    };
    for (const Row& row : rows) {
        // Comes before the snapshot, so the changes made by the setup are not mistaken for changes
        // made by the request.
        if (row.setup) {
            row.setup();
        }
        const std::string before = s.Snapshot({s.other.second, third.second, s.HouseUid()});
        const JSONObject reply =
            s.f.Post(ServerFixture::WithEnvelope(row.script, s.tok), row.body).json;
        EXPECT_EQ(s.Snapshot({s.other.second, third.second, s.HouseUid()}), before) << row.script;
        for (const char* marker : {"success", "dogs"}) {
            EXPECT_FALSE(reply.contains(marker)) << row.script << " " << reply.dump();
        }
        // A missing key reads as 0, so rows without the flag also make sure that "fail" is not
        // reported as 1.
        EXPECT_EQ(json::GetInt(reply, "fail"), row.fail ? 1 : 0) << row.script;
        // Looks for a part of the text, so a row may hold just the telling piece of a longer
        // message.
        EXPECT_NE(Messages(reply).find(row.message), std::string::npos)
            << row.script << ": " << Messages(reply);
    }
}

}  // namespace
}  // namespace mw::server
