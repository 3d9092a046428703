#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/AchievementMessage.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "core/art/MessageBoxView.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "ui/SoundEffectPlayer.h"

namespace mw::testing {

// An engine with one scene holding the popups and the sound effect player, no drawing.
class PopupScene {
public:
    static constexpr const char* kBox = "Popups/GameMessage";
    static constexpr const char* kAchievement = "Popups/AchievementMessage";

    PopupScene() {
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        engine.RegisterScene("Test", [](Engine& e) {
            e.CreateObject("SoundEffectPlayer")->AddComponent<SoundEffectPlayer>();
            MessageBoxView::BuildPopups(e);
        });
        engine.LoadSceneNow("Test");
        engine.Step();
    }
    ~PopupScene() {
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
        }
    }
    GameObject* Object(const std::string& path) const { return engine.Find(path); }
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
    std::string AchievementPart(const std::string& part) const {
        return std::string(kAchievement) + "/" + part;
    }

    Engine engine;
};

}  // namespace mw::testing
