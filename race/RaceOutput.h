#pragma once

#include "json/JSONObject.h"

namespace mw {

class RaceData;

// A generated race as `marrowind-server race` prints it: track, boxes with names, weightings
// and odds, and, once the result is drawn, each box's run, the finishing order and the exotic
// dividends. Floats are written as the shortest decimal that reads back to the same value.
JSONObject RaceOutput(const RaceData& race);

}  // namespace mw
