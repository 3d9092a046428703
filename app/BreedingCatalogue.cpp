/*
 * Registers the breeding screens in a catalogue, each with its scene, its object path and the
 * steps that bring it up on sample data. The show steps pass hand-made hounds and replies straight
 * to the screens' own methods, so a screen fills without waiting for a server. The stud browser
 * and family view take their hounds from OtherHound, while the designer screens read theirs from
 * the static DogDesigner::runner, which has to be set before SetUp.
 */
#include "app/BreedingCatalogue.h"

#include <string>

#include "app/GameCatalogue.h"
#include "app/KennelCatalogue.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/SceneNames.h"
#include "engine/core/Engine.h"
#include "kennel/BreedingPanel.h"
#include "kennel/BreedingScreens.h"
#include "kennel/ColorInput.h"
#include "kennel/DogDesigner.h"
#include "kennel/DogDesignerView.h"
#include "kennel/RunnerDNA.h"
#include "race/RunnerData.h"

namespace mw {

namespace {

constexpr const char* kRace = "Race";
const std::string kDesigner(SceneNames::kDogDesigner);
// Hound names are at most 20 characters.
constexpr const char* kLongestName = "Bartholomew Quickfoo";

// Another player's hound as the server sends it: no racing stats, its owner's name.
JSONObject OtherHound(int64_t id, const std::string& name, int32_t gender) {
    // The sample record is the base, and the fields below are set on top of it. The owner id
    // follows from the hound id, so 101 gives 1001 and 103 gives 1003: hounds in one reply differ
    // in owner id although they share an owner name.
    JSONObject h = KennelCatalogue::SampleHoundJSON(id, name);
    h["gender"] = gender;
    h["owner"] = std::string(GameCatalogue::kSampleName);
    h["ownerID"] = 900 + id;
    return h;
}

void SampleCash() {
    if (Player* p = GameManager::ThePlayer()) {
        p->cash = GameCatalogue::kSampleCash;
    }
}

}  // namespace

void BreedingCatalogue::AddBreedingScreens(ScreenCatalogue& c) {
    c.Add({"BreedingPanel",
           {kRace},
           {"BreedingScreens/BreedingPanel"},
           [](Engine& e) { BreedingScreens::Build(e); },
           [](Engine&) {
               SampleCash();
               KennelCatalogue::SampleKennel();
               // Calling front() on an empty list is undefined, so the player must own a hound by
               // this point; keep the sample kennel call ahead of it.
               BreedingPanel::current->Init(GameManager::ThePlayer()->runners.front());
               JSONObject reply = JSONObject::object();
               reply["dogs"] = JSONObject::array();
               // Eight-digit prize money, a seven-digit fee, the longest name and owner.
               JSONObject stud = OtherHound(101, kLongestName, 1);
               stud["studPrice"] = 4'999'950;
               stud["races"] = 12'345;
               stud["prizemoney"] = GameCatalogue::kSampleCash;
               stud["age"] = 38;
               reply["dogs"].push_back(stud);
               BreedingPanel::current->GotList(reply);
           }});
    // No build step here: the path lies under the same BreedingScreens root as the entry above,
    // whose step calls BreedingScreens::Build.
    c.Add({"RunnerDNA", {kRace}, {"BreedingScreens/RunnerDNA"}, {}, [](Engine& e) {
               auto hound = std::make_shared<RunnerData>();
               // The same id as the child in the reply below, so the hound asked for is the puppy
               // of the family shown.
               hound->id = 103;
               RunnerDNA::current->Init(hound);
               JSONObject reply = JSONObject::object();
               reply["dogs"] = JSONObject::object();
               reply["dogs"]["child"] = OtherHound(103, kLongestName, 2);
               reply["dogs"]["child"]["age"] = 0;
               reply["dogs"]["sire"] = OtherHound(101, kLongestName, 1);
               reply["dogs"]["dam"] = OtherHound(102, kLongestName, 2);
               RunnerDNA::current->Populate(reply);
               // The whole animation: mother, father, hearts, puppy.
               for (int i = 0; i < 200; ++i) {
                   // 200 steps of 1/60 s move the engine on by about 3.3 s.
                   e.Step(1.0f / 60.0f);
               }
           }});
    c.Add({"DogDesigner",
           {kDesigner},
           {"DogDesigner"},
           [](Engine& e) { DogDesignerView::Build(e); },
           [](Engine&) {
               DogDesigner::runner =
                   RunnerData::GetRunnerData(KennelCatalogue::SampleHoundJSON(31, kLongestName));
               DogDesigner::current->SetUp();
           }});
    c.Add({"RandomColorSelector",
           {kDesigner},
           {"DesignerPicker/RandomColorSelector"},
           {},
           [](Engine&) {
               DogDesigner::runner =
                   RunnerData::GetRunnerData(KennelCatalogue::SampleHoundJSON(31, kLongestName));
               DogDesigner::current->SetUp();
               // The picker is reached as a player would reach it, by a click on the body part's
               // colour, so the designer must be set up first.
               DogDesigner::current->body.Get()->ClickColor();
           }});
}

}  // namespace mw
