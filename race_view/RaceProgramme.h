#pragma once

#include <memory>

#include "json/JSONObject.h"

namespace mw {

class RaceData;
class RaceScene;

// The race scene's client of the programme: fetches the races to come, walks the programme
// from the race shown to the next one still to run, and fetches a race's result seed.
class RaceProgramme {
public:
    explicit RaceProgramme(RaceScene& scene) : scene_(scene) {}

    void GetRaces();
    void GotRaces(const JSONObject& result);
    // The next race of the cached programme after the one shown; the programme again when the
    // cache has run out.
    void GetNextRace();
    void GetRaceWin();
    void GotRaceWin(const JSONObject& result);

    // The result seed (`rid`, a text holding an integer) draws the result once; `bb` is applied.
    static void ApplyRaceWin(RaceData& race, const JSONObject& result);

private:
    // Shows race as the scene's race and sets it up.
    void Show(std::shared_ptr<RaceData> race);

    RaceScene& scene_;
};

}  // namespace mw
