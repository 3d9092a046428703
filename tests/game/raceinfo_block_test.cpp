/*
 * Feeds RaceData objects to MainRaceInfo on a bare engine, with no race scene or server, and reads
 * back the texts and the icon it sets. The tests cover two races shown in turn, a race set while
 * the block is hidden, and a block with some of its elements gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "race/RaceData.h"
#include "race_view/MainRaceInfo.h"

namespace mw {
namespace {

// Builds the block by hand: the component finds its elements through the pointers set in SetUp, so
// a test can take one away by nulling it.
class RaceInfoBlock : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = &engine.CreateCanvas("Canvas")->Owner();
        block = canvas->CreateUIChild("RaceInfo");
        auto text = [&](const char* name) {
            return block->CreateUIChild(name)->AddComponent<Text>();
        };
        place = text("Place");
        distance = text("Distance");
        grade = text("Grade");
        icon = block->CreateUIChild("Condition")->AddComponent<UIImage>();
        info = block->AddComponent<MainRaceInfo>();
        info->placeName = place;
        info->distance = distance;
        info->grade = grade;
        info->conditionIcon = icon;
    }
    // Fills just the four fields the block is tested on; the rest keep RaceData's defaults.
    static std::shared_ptr<RaceData> Race(const char* location, int length, int condition,
                                          int grade) {
        auto race = std::make_shared<RaceData>();
        race->location = location;
        race->raceLength = length;
        race->trackCondition = condition;
        race->grade = grade;
        return race;
    }

    Engine engine;
    // Borrowed pointers into the scene that engine holds; the fixture deletes none of them.
    GameObject* block = nullptr;
    Text *place = nullptr, *distance = nullptr, *grade = nullptr;
    UIImage* icon = nullptr;
    MainRaceInfo* info = nullptr;
};

TEST_F(RaceInfoBlock, ShowsPlaceDistanceConditionAndGrade) {
    info->SetRace(Race("Seaville Valley", 575, 0, 3));
    EXPECT_EQ(place->GetText(), "Seaville Valley");
    EXPECT_EQ(distance->GetText(), "575m");
    EXPECT_EQ(grade->GetText(), "<sprite name=\"grade-3\">");
    EXPECT_EQ(icon->sprite, info->dryIcon);

    // A second race on the same block must replace what the first left, such as 575m by 300m.
    info->SetRace(Race("Dunmore", 300, 1, 6));
    EXPECT_EQ(distance->GetText(), "300m");
    EXPECT_EQ(icon->sprite, info->wetIcon);
    EXPECT_EQ(grade->GetText(), "<sprite name=\"grade-6\">");
    // The grade badges the tag names exist for the text to show, after the money icons.
    EXPECT_GE(engine.Sprites().IndexOf("grade-6"), 0);
    EXPECT_GE(engine.Sprites().IndexOf("grade-1"), 0);
    EXPECT_EQ(engine.Sprites().IndexOf("cash"), 0);
    EXPECT_EQ(engine.Sprites().IndexOf("tokens"), 1);
}

TEST_F(RaceInfoBlock, RefreshesWhenShownAndWorksWithMissingElements) {
    block->SetActive(false);
    info->SetRace(Race("Kilnbrook", 480, 1, 2));
    EXPECT_EQ(place->GetText(), "");  // not shown yet
    block->SetActive(true);
    EXPECT_EQ(place->GetText(), "Kilnbrook");
    EXPECT_EQ(icon->sprite, info->wetIcon);

    // With these two pointers null, SetRace has to skip the elements and still update the others.
    info->distance = nullptr;
    info->conditionIcon = nullptr;
    info->SetRace(Race("Ashford", 700, 0, 4));
    EXPECT_EQ(place->GetText(), "Ashford");
    // The Text object still exists but is no longer linked, so it keeps 480m from the race before
    // instead of showing 700m.
    EXPECT_EQ(distance->GetText(), "480m");
}

}  // namespace
}  // namespace mw
