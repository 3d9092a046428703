/*
 * Launches a headless game and lets a test drive its message boxes by object path. Tests add
 * messages through GameMessage, call Frames or Click to move the game on, and read the result with
 * Shown and TextOf. BoxPart and AchievementPart build the paths these calls take.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameMessage.h"
#include "core/Loading.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "tests/support/HeadlessGame.h"

namespace mw::testing {

// The message boxes as the game has them: the sign-in scene of the shipped game, headless
// (tests/support's HeadlessGame), without drawing, on the test's clock.
class PopupScene {
public:
    static constexpr const char* kBox = "Popups/GameMessage";
    static constexpr const char* kAchievement = "Popups/AchievementMessage";

    PopupScene() : game_(HeadlessGame::Undrawn()), engine(game_.engine()) { game_.Launch(); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
        }
    }
    GameObject* Object(const std::string& path) const { return engine.Find(path); }
    // A hidden parent hides the object too, and a path that finds nothing also counts as not
    // shown.
    bool Shown(const std::string& path) const {
        GameObject* o = engine.Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        GameObject* o = engine.Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : std::string("<missing " + path + ">");
    }
    // A real pointer click on the centre of the object, then one frame.
    void Click(const std::string& path) {
        GameObject* o = engine.Find(path);
        // A failed ASSERT leaves Click only; the calling test runs on.
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is hidden";
        engine.Events().Click(Application::ScreenCentre(engine, *o));
        engine.Step();
    }
    std::string BoxBody() const { return TextOf(std::string(kBox) + "/Panel/Content/Body"); }
    std::string BoxHeader() const { return TextOf(std::string(kBox) + "/Panel/HeaderBand/Header"); }
    std::string BoxPart(const std::string& part) const {
        return std::string(kBox) + "/Panel/" + part;
    }
    // Starts at the box itself, not at its Panel as BoxPart does, because the confetti objects lie
    // beside the panel.
    std::string AchievementPart(const std::string& part) const {
        return std::string(kAchievement) + "/" + part;
    }

private:
    // Must stay declared before engine: members are initialised in declaration order, and engine
    // is bound to a reference taken from game_.
    HeadlessGame game_;

public:
    Engine& engine;
};

}  // namespace mw::testing
