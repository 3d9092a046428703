#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "tests/server/ServerFixture.h"

namespace mw::server::testing {

constexpr int64_t kHour = 3600;

// One signed-in guest and shortcuts to its database rows.
struct Yard {
    explicit Yard(GameServerConfig config = ServerFixture::Cheap());

    ServerFixture f;
    std::string tok;
    int64_t uid = 0;

    JSONObject Post(const std::string& script);
    // The same script as another player.
    JSONObject PostAs(const std::string& token, const std::string& script);
    template <typename Fn>
    void Write(Fn&& fn) {
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        fn(*tx);
        tx->Commit();
    }
    // This player, or another.
    PlayerRecord Player(int64_t of = 0);
    RunnerRecord Runner(int64_t id);
    void SetCash(int64_t cash, int64_t of = 0);
    // A second signed-in guest: its token and uid.
    std::pair<std::string, int64_t> OtherPlayer();
    // The id of the player's first stack of an item, 0 when there is none.
    int64_t ItemOf(int32_t itemId);
    int64_t AddItem(int32_t itemId, int64_t quantity, int64_t owner = 0);
    // A hound of this player (or another), at home and ready for everything, then `tweak`ed.
    int64_t AddHound(const std::function<void(RunnerRecord&)>& tweak = {}, int64_t owner = 0,
                     const std::string& attrs =
                         R"({"gender":2,"color1":1,"color2":2,"color3":3,"recovery":20})");
    // Everything a refusal must leave alone, as text: this player's and the named players'
    // balances, every hound, this player's items, every piece, the quote and the market list.
    std::string Snapshot(const std::vector<int64_t>& players = {});
};

const JSONObject& DogOf(const JSONObject& kennels, int64_t id);

// The texts of a reply's messages, one a line.
std::string Messages(const JSONObject& reply);

// Requests sent at once from several connections; every one is answered.
std::vector<JSONObject> AllAtOnce(Yard& y, const std::vector<std::string>& scripts);
int Successes(const std::vector<JSONObject>& replies);

}  // namespace mw::server::testing
