/*
 * Sets up the race scene with the kennel screens for a test and supplies the replies, lookups and
 * gestures that the tests share. Hound, Item and KennelsReply build the JSON, OpenKennels feeds it
 * to the screen, and Row, LiveRows and the drag helpers then work on the rows that came of it. The
 * message queue is static and outlives a scene, so it is cleared at both ends of a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/GameMessage.h"
#include "core/Player.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelListItem.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailShort.h"
#include "tests/game/hound_reply.h"
#include "tests/game/racescene_fixture.h"
#include "ui/SoundEffectPlayer.h"

namespace mw::testing {

// The race scene with the kennel screens on it, answered by a stand-in server that sends
// exactly the keys the game's scripts send.
class KennelFixture : public RaceSceneFixture {
protected:
    // Both paths end in a slash, ready for an object name such as Kennel0 or Item7. Renaming these
    // objects in the scene breaks the lookups below.
    static constexpr const char* kYard = "KennelScreens/Kennels/Panel/Yard/Scroll/List/";
    static constexpr const char* kStrip = "KennelScreens/Kennels/Panel/Strip/Scroll/List/";

    void SetUp() override {
        RaceSceneFixture::SetUp();
        GameMessage::ClearQueue();
        // Queued before LoadRace, so that requests made while the scene starts already have an
        // answer.
        s->http->AddReply("getKennels.php", GameManagerScene::Reply(KennelsReply({}, 2).dump()));
        s->http->AddReply("get-act.php", GameManagerScene::Reply("{}"));
        LoadRace(Programme({RaceJSON(5000, kStart + 3600, 4242)}));
        ASSERT_NE(Kennels::current, nullptr);
        Frames(2);
        // Clears what loading itself may have raised. The queue goes first, so that closing the
        // shown message leaves nothing to follow it.
        GameMessage::ClearQueue();
        if (GameMessage::IsShown()) {
            GameMessage::Close(true);
        }
    }
    void TearDown() override {
        // Done while the scene still stands, before the base class takes it down.
        GameMessage::ClearQueue();
        RaceSceneFixture::TearDown();
    }

    // A hound object with the keys getKennels.php sends for one of the player's hounds.
    JSONObject Hound(int64_t id, const std::string& name, int32_t gender = 2) const {
        // Age 3, with food, play and training all ten seconds in the past, so no such period is
        // still running. The stats below differ from one another, so a value shown in the wrong
        // row is noticed.
        JSONObject h = OwnHoundJSON(id, name, gender, 3, Now() - 10, Now() - 10);
        h["strength"] = 20;
        h["endurance"] = 15;
        h["focus"] = 40;
        h["reflexes"] = 45;
        h["recovery"] = 35;
        h["trainability"] = 50;
        return h;
    }
    // `iu` is the number that DragItemToKennel looks for in the strip, as in Item7 for 7, while
    // `i` is the kind of item.
    static JSONObject Item(int32_t id, int32_t quantity, int64_t itemUserID) {
        JSONObject i = JSONObject::object();
        i["i"] = id;
        i["q"] = quantity;
        i["iu"] = itemUserID;
        return i;
    }
    JSONObject KennelsReply(const std::vector<JSONObject>& dogs, int32_t kennels,
                            const std::vector<JSONObject>& items = {}) const {
        JSONObject r = JSONObject::object();
        r["kennels"] = kennels;
        r["storage"] = 5;
        r["dogs"] = JSONObject::array();
        for (const JSONObject& d : dogs) {
            r["dogs"].push_back(d);
        }
        r["items"] = JSONObject::array();
        for (const JSONObject& i : items) {
            r["items"].push_back(i);
        }
        r["equipment"] = JSONObject::array();
        // Sent with the test's own clock, so that times in the reply and in the hounds share one
        // base.
        r["time"] = Now();
        return r;
    }

    // Opens the kennels on a reply.
    void OpenKennels(const JSONObject& reply) {
        s->http->AddReply("getKennels.php", GameManagerScene::Reply(reply.dump()));
        Kennels::current->Init();
        Frames(3);
    }

    // Null when the list has no such row, so callers check it before use.
    KennelListItem* Row(int i) const {
        GameObject* o = s->engine.Find(std::string(kYard) + "Kennel" + std::to_string(i));
        return o ? o->GetComponent<KennelListItem>() : nullptr;
    }
    std::vector<KennelListItem*> LiveRows() const {
        std::vector<KennelListItem*> rows;
        for (const auto& ref : Kennels::current->Rows()) {
            // Skips rows that are gone or about to be destroyed; a refilled list can still refer
            // to them until the engine removes them.
            if (KennelListItem* r = ref.Get(); r && !r->Owner().DestroyPending()) {
                rows.push_back(r);
            }
        }
        return rows;
    }
    Vec2 Centre(GameObject& o) const { return Application::ScreenCentre(s->engine, o); }
    // Presses on `from`, moves to `to` in a few steps and lets go.
    void Drag(Vec2 from, Vec2 to) {
        EventSystem& ev = s->engine.Events();
        ev.PointerDown(from);
        for (int i = 1; i <= 4; ++i) {
            // Moves a quarter of the way at a time, so the last move lands exactly on `to` and the
            // release happens where the pointer already is.
            ev.PointerMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
        }
        ev.PointerUp(to);
        Frames(2);
    }
    void DragItemToKennel(int64_t itemUserID, int kennel) {
        GameObject* icon =
            s->engine.Find(std::string(kStrip) + "Item" + std::to_string(itemUserID));
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(Row(kennel), nullptr);
        // Both centres are taken before the press, so nothing the drag moves can shift the target.
        Vec2 from = Centre(*icon);
        Vec2 to = Centre(Row(kennel)->Owner());
        // Straight up first so the strip knows the item is being carried.
        Vec2 lifted{from.x, from.y - 60.0f};
        EventSystem& ev = s->engine.Events();
        ev.PointerDown(from);
        ev.PointerMove(lifted);
        for (int i = 1; i <= 4; ++i) {
            ev.PointerMove(lifted + (to - lifted) * (static_cast<float>(i) / 4.0f));
        }
        ev.PointerUp(to);
        Frames(3);
    }
    static std::string Body() { return GameMessage::currentMsg.body; }
    static std::string Hex(const UIImage* bar) {
        if (!bar) {
            return "<no bar>";
        }
        char text[8];
        // The mask drops whatever lies above the three colour bytes, so the text is six digits and
        // fits the buffer with its terminator.
        std::snprintf(text, sizeof text, "%06X", Utils::ColorToUInt(bar->color) & 0xFFFFFFu);
        return text;
    }
    static std::vector<std::string> Played() {
        // An empty list when there is no sound player, so tests can compare the result directly.
        return SoundEffectPlayer::current ? SoundEffectPlayer::current->Played()
                                          : std::vector<std::string>{};
    }
};

}  // namespace mw::testing
