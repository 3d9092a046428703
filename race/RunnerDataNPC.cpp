/*
 * Builds the fixed table of computer-run hounds and hands it out whole or filtered by grade and
 * version. Both ways of reading it pass through CreateNPCRunners, whose once-flag lets one thread
 * fill the table while others wait, so no caller has to prepare anything. The lists hold shared
 * pointers to the same hounds, so writing to one changes it for everyone who holds it. A colour
 * given as an empty text is drawn from a seeded generator behind its own mutex.
 */
#include <mutex>

#include "race/MersenneTwister.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"

namespace mw {

namespace {

// Guards the colour generator alone; the table relies on the once-flag. Being a function-local
// static, it is built on first use and so is ready even for a call made during static
// initialisation.
std::mutex& ColourMutex() {
    static std::mutex mutex;
    return mutex;
}

// RunnerData.mt: the colour generator of the computer-hound table, seeded once for the run.
MersenneTwister& ColourGenerator() {
    // The fixed seed gives the same sequence in each run, so the colour a caller gets depends on
    // how many draws came before it.
    static MersenneTwister mt(9765423);
    return mt;
}

std::vector<std::shared_ptr<RunnerData>>& Table() {
    // RunnerData.NPCRunners: filled once, never changed afterwards.
    static std::vector<std::shared_ptr<RunnerData>> table;
    return table;
}

std::once_flag& TableOnce() {
    static std::once_flag once;
    return once;
}

}  // namespace

float RunnerData::PickRandomColour() {
    // Each draw changes the generator's state, hence the lock. The result moves in steps of 0.001:
    // a draw of 250 gives 0.25.
    std::lock_guard lock(ColourMutex());
    return static_cast<float>(ColourGenerator().MT_rand(0, 1000)) / 1000.0f;
}

// The first character is read without a null test, so hex must point to a text, even if an empty
// one.
HoundColor RunnerData::ColorFromHex(const char* hex) {
    if (hex[0] != '\0')
        return RaceUtils::HexToColor(hex, 255);
    // Separate statements fix the order red, green, blue; as arguments of one function call the
    // order would be up to the compiler. The lock is taken anew for each draw, so draws from
    // another thread can fall in between.
    float r = PickRandomColour();
    float g = PickRandomColour();
    float b = PickRandomColour();
    return {r, g, b, 1.0f};
}

// Several integers stand side by side here, so the compiler will not notice two that are swapped
// in a row of the table. Fields that are not passed keep their defaults: id is 0 for each hound
// added, so it cannot tell them apart.
void RunnerData::AddNPCRunner(std::vector<std::shared_ptr<RunnerData>>& list, const char* name,
                              int32_t gender, int32_t age, float weight, int32_t strength,
                              int32_t endurance, int32_t reflexes, int32_t focus, int32_t grade,
                              const char* color1, const char* color2, const char* color3,
                              float minVersion) {
    auto r = std::make_shared<RunnerData>();
    r->name = name;
    r->gender = gender;
    r->age = age;
    r->weight = weight;
    r->strength = strength;
    r->endurance = endurance;
    r->reflexes = reflexes;
    r->focus = focus;
    r->grade = grade;
    r->color1 = ColorFromHex(color1);
    r->color2 = ColorFromHex(color2);
    r->color3 = ColorFromHex(color3);
    r->minVersion = minVersion;
    // getRaceScore cuts the score of a hound whose fatigue is below 50 or 20, depending on the
    // version, and 100 stays clear of both. Happiness 80 gives (80 - 50) / 10 = 3, which takes
    // three points off the percentage penalty there.
    r->fatigue = 100;
    r->happiness = 80;
    list.push_back(std::move(r));
}

void RunnerData::CreateNPCRunners() {
    // The function passed in must not reach NPCRunners or CreateNPCRunners, since entering
    // call_once again on a flag whose call is still running can lock up.
    std::call_once(TableOnce(), [] {
        auto& list = Table();
        // Rows run from grade 2 to grade 6, a lower number meaning a stronger hound: strength is
        // 46 to 63 in grade 2 and 6 to 14 in grade 6.
        AddNPCRunner(list, "Very Doge", 1, 3, 29.0f, 52, 56, 76, 72, 2, "8A9789", "27282A",
                     "27282A", 1.6f);
        AddNPCRunner(list, "Amazing Mimi", 2, 3, 34.0f, 54, 62, 70, 68, 2, "FBF8CD", "570684",
                     "570684", 1.6f);
        AddNPCRunner(list, "Fearless Tirebiter", 1, 3, 31.0f, 49, 59, 78, 55, 2, "DBF5F4", "0E0C09",
                     "0E0C09", 1.6f);
        AddNPCRunner(list, "Zoomer", 2, 3, 27.0f, 50, 61, 54, 77, 2, "303023", "E768C9", "E768C9",
                     1.6f);
        AddNPCRunner(list, "Dub O' Ruck", 2, 3, 25.0f, 63, 77, 69, 81, 2, "EEEEF7", "090805",
                     "090805", 1.6f);
        AddNPCRunner(list, "Eat My Tail", 1, 3, 32.0f, 46, 57, 71, 25, 2, "3C170C", "0DB733",
                     "0DB733", 1.6f);
        AddNPCRunner(list, "Pawsitively Pretty", 2, 3, 28.0f, 48, 59, 81, 44, 2, "A482A1", "9CC7B8",
                     "9CC7B8", 1.6f);
        AddNPCRunner(list, "Starlight Odessa", 1, 3, 32.0f, 47, 55, 49, 29, 2, "000305", "EF8014",
                     "EF8014", 1.6f);
        // Grade 3 starts here and asks for version 1.4, where grade 2 asks for 1.6; a request for
        // grade 2 with version 1.4 therefore finds nothing.
        AddNPCRunner(list, "Rebellious Rascal", 1, 3, 29.0f, 38, 34, 58, 61, 3, "331407", "302D2E",
                     "671672", 1.4f);
        AddNPCRunner(list, "Furious Sprinter", 2, 3, 34.0f, 44, 28, 87, 36, 3, "6D656A", "748C7E",
                     "1A6667", 1.4f);
        AddNPCRunner(list, "Pupper Smurf", 1, 3, 31.0f, 30, 41, 70, 82, 3, "2259BE", "F5F4F8",
                     "370ECA", 1.4f);
        AddNPCRunner(list, "Queenie", 2, 3, 27.0f, 26, 46, 30, 66, 3, "865564", "E3D424", "DA88DC",
                     1.4f);
        AddNPCRunner(list, "Golden Legacy", 2, 3, 25.0f, 37, 41, 55, 61, 3, "EAD07A", "AF260E",
                     "311970", 1.4f);
        AddNPCRunner(list, "Leaping Longshot", 1, 3, 32.0f, 32, 38, 97, 25, 3, "4F3D33", "36BE4B",
                     "DCDCDD", 1.4f);
        AddNPCRunner(list, "Arctic Fusion", 2, 3, 28.0f, 38, 38, 60, 65, 3, "C1EBF0", "2A2B2B",
                     "094D47", 1.4f);
        AddNPCRunner(list, "Blazing Blue", 1, 3, 32.0f, 42, 35, 72, 77, 3, "54608B", "97834D",
                     "F9B069", 1.4f);
        AddNPCRunner(list, "Barking Bad", 1, 3, 28.0f, 21, 35, 46, 61, 4, "D3E8DD", "3F683C",
                     "D8CB1C", 1.2f);
        AddNPCRunner(list, "Royal Razzamatazz", 1, 3, 33.0f, 29, 25, 77, 53, 4, "808D9E", "7E316C",
                     "7E316C", 1.2f);
        AddNPCRunner(list, "Fast Eddie", 1, 3, 30.0f, 32, 24, 55, 42, 4, "594C59", "0A859A",
                     "ACE7E7", 1.2f);
        AddNPCRunner(list, "Lady Belle", 2, 3, 26.0f, 31, 23, 53, 44, 4, "C5E1DD", "D53B65",
                     "CCFA1E", 1.2f);
        AddNPCRunner(list, "Sir Krypto", 1, 3, 31.0f, 25, 30, 64, 78, 4, "2B2922", "343513",
                     "75600B", 1.2f);
        AddNPCRunner(list, "Lord Pawson", 1, 3, 32.0f, 24, 27, 25, 34, 4, "3D4B08", "760613",
                     "460613", 1.2f);
        AddNPCRunner(list, "Princess Fifi", 2, 3, 28.0f, 30, 29, 51, 70, 4, "A0939E", "3B233E",
                     "7B535E", 1.2f);
        AddNPCRunner(list, "Winsome Woofer", 1, 3, 32.0f, 29, 31, 60, 91, 4, "AD8093", "3C6E29",
                     "3CBE29", 1.2f);
        AddNPCRunner(list, "Houndrambe", 1, 3, 34.0f, 17, 8, 30, 44, 5, "473533", "cca898",
                     "1a1112", 1.0f);
        AddNPCRunner(list, "Barky McBarkface", 1, 3, 29.0f, 12, 18, 50, 26, 5, "dbdbc8", "dc680a",
                     "312236", 1.0f);
        AddNPCRunner(list, "Phoebe", 2, 3, 27.0f, 18, 12, 70, 31, 5, "030d14", "1a71a8", "6e6584",
                     1.0f);
        AddNPCRunner(list, "Nugget", 2, 3, 26.0f, 7, 23, 30, 87, 5, "5f3b38", "aa762f", "844421",
                     1.0f);
        AddNPCRunner(list, "Gee Golly", 2, 3, 27.0f, 14, 10, 70, 55, 5, "fefedb", "6a40ff",
                     "fdff40", 1.0f);
        AddNPCRunner(list, "Snoozey Lucy", 2, 3, 25.0f, 11, 16, 15, 42, 5, "d39583", "63c568",
                     "e7e0e0", 1.0f);
        AddNPCRunner(list, "Brazen Bandit", 1, 3, 28.0f, 23, 16, 73, 64, 5, "762b17", "ff5d32",
                     "a95d10", 1.0f);
        AddNPCRunner(list, "Lucky Titan", 1, 3, 33.0f, 17, 14, 43, 66, 5, "2c322d", "4BDE62",
                     "69A573", 1.0f);
        AddNPCRunner(list, "Halcyon Moon ", 2, 3, 25.0f, 13, 20, 45, 72, 5, "ffffff", "87ffde",
                     "d9ffb1", 1.0f);
        AddNPCRunner(list, "Glacial Hunter", 1, 3, 34.0f, 15, 24, 53, 36, 5, "a7c2cc", "58ffe9",
                     "fafffe", 1.0f);
        // These two widen grade 5 from version 1.1 on: a request for 1.0 gets the ten rows above,
        // one for 1.1 gets all twelve.
        AddNPCRunner(list, "Chew Barker", 1, 3, 35.0f, 18, 14, 66, 78, 5, "555532", "942F25",
                     "4D81A3", 1.1f);
        AddNPCRunner(list, "Miss Coco", 2, 3, 28.0f, 25, 24, 68, 88, 5, "9a7656", "BECC01",
                     "9EaC01", 1.1f);
        // No grade 6 row goes below 1.1, so a request for this grade with version 1.0 comes back
        // empty.
        AddNPCRunner(list, "Blitzing Boomer", 1, 3, 29.0f, 14, 24, 53, 71, 6, "797885", "2D9A3B",
                     "B3478D", 1.1f);
        AddNPCRunner(list, "Flea Biscuit", 1, 3, 32.0f, 10, 5, 88, 43, 6, "6A7B59", "2D2A2C",
                     "5998C4", 1.1f);
        AddNPCRunner(list, "Reckless Hooch", 1, 3, 31.0f, 9, 9, 50, 62, 6, "CDCDCD", "8A71BA",
                     "9EA8D6", 1.1f);
        AddNPCRunner(list, "Cinnamon Pop", 2, 3, 27.0f, 12, 8, 47, 34, 6, "CD3823", "4F3B22",
                     "6A1936", 1.1f);
        AddNPCRunner(list, "Rapid Rose", 2, 3, 28.0f, 11, 7, 58, 68, 6, "661A1A", "7D9292",
                     "A99084", 1.1f);
        AddNPCRunner(list, "Last Place Lou", 1, 3, 32.0f, 6, 8, 15, 24, 6, "2C3134", "125BE6",
                     "6E5E2A", 1.1f);
        AddNPCRunner(list, "Canine Calamity", 2, 3, 28.0f, 9, 7, 40, 60, 6, "171216", "F6DC9D",
                     "028BA9", 1.1f);
        AddNPCRunner(list, "No Doggety", 1, 3, 31.0f, 9, 11, 50, 81, 6, "819EAA", "7A5060",
                     "998999", 1.1f);
    });
}

const std::vector<std::shared_ptr<RunnerData>>& RunnerData::NPCRunners() {
    // The table is filled before the reference goes out, and the reference stays good while the
    // program runs because nothing is added afterwards.
    CreateNPCRunners();
    return Table();
}

std::vector<std::shared_ptr<RunnerData>> RunnerData::GetNPCRunnersGrade(int32_t grade,
                                                                        float version) {
    // A new list in table order that shares its hounds with the table. It is empty when no row
    // fits, which the caller has to allow for.
    std::vector<std::shared_ptr<RunnerData>> out;
    for (const auto& r : NPCRunners()) {
        if (r->grade == grade && r->minVersion <= version)
            out.push_back(r);
    }
    return out;
}

}  // namespace mw
