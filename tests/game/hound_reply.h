#pragma once

#include <cstdint>
#include <string>

#include "json/JSONObject.h"

namespace mw::testing {

// A hound object with the keys getKennels.php sends for one of the player's hounds: home-bred,
// grade 6, no races yet, every stat at `stats`; fed and played with until `fedUntil`, trained
// last at `trainedAt`.
inline JSONObject OwnHoundJSON(int64_t id, const std::string& name, int32_t gender, int32_t age,
                               int64_t fedUntil, int64_t trainedAt, int32_t stats = 30) {
    JSONObject h = JSONObject::object();
    h["id"] = id;
    h["name"] = name;
    h["gender"] = gender;
    h["age"] = age;
    h["alive"] = 1;
    h["state"] = 0;
    h["color1"] = 0x8B5A2B;
    h["color2"] = 0x3355CC;
    h["color3"] = 0xEEDD22;
    h["health"] = 70;
    h["fatigue"] = 100;
    h["happiness"] = 60;
    h["hungry"] = fedUntil;
    h["playtime"] = fedUntil;
    h["training"] = trainedAt;
    for (const char* stat :
         {"strength", "endurance", "focus", "reflexes", "recovery", "trainability"}) {
        h[stat] = stats;
    }
    h["grade"] = 6;
    h["weight"] = 30;
    h["breeder"] = 2;
    h["races"] = 0;
    h["wins"] = 0;
    h["places"] = 0;
    h["shows"] = 0;
    h["prizemoney"] = 0;
    h["studPrice"] = 0;
    h["studEnd"] = 0;
    h["sire"] = 0;
    h["dam"] = 0;
    h["history"] = "";
    h["enteredIn"] = 0;
    return h;
}

}  // namespace mw::testing
