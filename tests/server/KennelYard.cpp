/*
 * Helper code that sets up a kennel for a guest player on a test server and inspects what requests
 * do to it. Requests go through the fixture as script calls wrapped with a login token, while the
 * setters and getters bypass the scripts and open storage transactions directly. A test can thus
 * arrange a state, post a script and compare the stored records afterwards. The free functions
 * read replies and fire several requests at the same moment.
 */
#include "tests/server/KennelYard.h"

#include <atomic>
#include <sstream>
#include <thread>

namespace mw::server::testing {

// Each member depends on the one before: the login needs the token, and the token comes from the
// fixture. Members are initialized in the order the class declares them, so f, tok and uid must be
// declared in this order.
Yard::Yard(GameServerConfig config)
    : f(std::move(config)),
      tok(f.NewGuest()),
      uid(json::GetInt64(Post("login-token.php"), "uid")) {}

JSONObject Yard::Post(const std::string& script) {
    return f.Post(ServerFixture::WithEnvelope(script, tok)).json;
}

JSONObject Yard::PostAs(const std::string& token, const std::string& script) {
    return f.Post(ServerFixture::WithEnvelope(script, token)).json;
}

// Passing 0 means the yard's own player. The result of the search is dereferenced unchecked, so
// the player has to exist. The record is a copy, and changing it doesn't alter the storage.
PlayerRecord Yard::Player(int64_t of) {
    auto tx = f.Server().GetStorage().Begin(TransactionMode::Read);
    return *tx->FindPlayer(of ? of : uid);
}

RunnerRecord Yard::Runner(int64_t id) {
    auto tx = f.Server().GetStorage().Begin(TransactionMode::Read);
    return *tx->FindRunner(id);
}

// Reads and writes the record in one transaction, so the other fields keep the values they have at
// that moment.
void Yard::SetCash(int64_t cash, int64_t of) {
    Write([&](StorageTransaction& tx) {
        PlayerRecord p = *tx.FindPlayer(of ? of : uid);
        p.cash = cash;
        tx.UpdatePlayer(p);
    });
}

// Logs in a second guest and returns the token along with the id. Requests for that player go
// through PostAs, since Post always uses the yard's own token.
std::pair<std::string, int64_t> Yard::OtherPlayer() {
    std::string token = f.NewGuest();
    const int64_t id = json::GetInt64(PostAs(token, "login-token.php"), "uid");
    return {std::move(token), id};
}

// Returns the id of the stored row, not the item type passed in. The first match wins, and 0 means
// the player has none.
int64_t Yard::ItemOf(int32_t itemId) {
    auto tx = f.Server().GetStorage().Begin(TransactionMode::Read);
    for (const ItemRecord& item : tx->ItemsOf(uid)) {
        if (item.itemId == itemId) {
            return item.id;
        }
    }
    return 0;
}

// The leading 0 in the new record is a placeholder; the id to use afterwards is the one InsertItem
// returns.
int64_t Yard::AddItem(int32_t itemId, int64_t quantity, int64_t owner) {
    int64_t id = 0;
    Write([&](StorageTransaction& tx) {
        id = tx.InsertItem({0, owner ? owner : uid, itemId, quantity});
    });
    return id;
}

int64_t Yard::AddHound(const std::function<void(RunnerRecord&)>& tweak, int64_t owner,
                       const std::string& attrs) {
    RunnerRecord r;
    r.uid = owner ? owner : uid;
    r.name = "Test Hound";
    r.attrs = attrs;
    const int64_t now = f.Clock().Now();
    // Born three days (72 hours) before the server clock's now. The other time stamps equal now,
    // so no time has passed yet for values that depend on them.
    r.bornAt = now - 3 * 24 * kHour;
    r.health = 50;
    r.healthSince = r.hungry = now;
    r.happiness = 50;
    r.happinessSince = r.playtime = now;
    r.fatigue = 30;
    r.fatigueAt = r.training = now;
    if (tweak) {
        // Runs after the defaults are filled in, so a test can override any field, including the
        // owner and attrs.
        tweak(r);
    }
    int64_t id = 0;
    Write([&](StorageTransaction& tx) { id = tx.InsertRunner(r); });
    return id;
}

// Writes stored state as text, so that comparing two snapshots shows whether a request changed
// anything. Hounds and pieces are listed for all owners, but items, the kennel quote and the
// market list only for the yard's own player. The players argument adds further player lines.
std::string Yard::Snapshot(const std::vector<int64_t>& players) {
    auto tx = f.Server().GetStorage().Begin(TransactionMode::Read);
    std::ostringstream out;
    std::vector<int64_t> uids = {uid};
    uids.insert(uids.end(), players.begin(), players.end());
    for (const int64_t id : uids) {
        const PlayerRecord p = *tx->FindPlayer(id);
        out << "player " << id << " cash " << p.cash << " tokens " << p.tokens << " gdp " << p.gdp
            << " kennels " << tx->KennelCount(id) << " storage " << tx->StorageSize(id) << "\n";
    }
    // Ids are consecutive (the house studs come first): stop well past the last hound.
    for (int64_t id = 1, misses = 0; misses < 50; ++id) {
        const auto r = tx->FindRunner(id);
        if (!r) {
            // Counts gaps in a row, and each hound found sets it back to 0. If the last hound has
            // id 12, the scan ends after id 62.
            ++misses;
            continue;
        }
        misses = 0;
        out << "hound " << r->id << " " << r->uid << " " << r->name << " " << r->state << " "
            << r->alive << " " << r->bornAt << " " << r->health << "/" << r->healthSince << " "
            << r->happiness << "/" << r->happinessSince << " " << r->fatigue << "/" << r->fatigueAt
            << " " << r->hungry << " " << r->playtime << " " << r->training << " " << r->studEnd
            << " " << r->nextTreat << " " << r->attrs << "\n";
    }
    for (const ItemRecord& i : tx->ItemsOf(uid)) {
        out << "item " << i.id << " " << i.itemId << " " << i.quantity << "\n";
    }
    // Every player's pieces: a refusal must not move another player's either.
    for (int64_t id = 1; id < 100; ++id) {
        // Covers ids 1 to 99; a piece with a higher id would not appear in the text.
        if (const auto e = tx->FindEquipment(id)) {
            out << "piece " << e->id << " " << e->uid << " " << e->seed << " " << e->slot << " "
                << e->runnerId << " " << e->lastEquip << "\n";
        }
    }
    if (const auto q = tx->FindKennelQuote(uid)) {
        out << "quote " << q->price << " " << q->quotedAt << "\n";
    }
    if (const auto m = tx->FindMarketList(uid)) {
        out << "market " << m->period << " " << m->bought << "\n";
    }
    return out.str();
}

// The returned reference points into kennels, so that reply must outlive it: keep the reply in a
// variable instead of passing a temporary.
const JSONObject& DogOf(const JSONObject& kennels, int64_t id) {
    for (const auto& dog : kennels["dogs"]) {
        if (json::GetInt64(dog, "id") == id) {
            return dog;
        }
    }
    // Being static, the empty object outlives the call, and a hound that isn't found can be
    // returned by reference too.
    static const JSONObject none = JSONObject::object();
    return none;
}

std::string Messages(const JSONObject& reply) {
    std::string out;
    for (const auto& m : json::GetArray(reply, "messages")) {
        out += json::GetString(m, "msg") + "\n";
    }
    return out;
}

// Sends all the scripts for the same player at nearly the same time, to see how the server orders
// competing requests. Replies are returned in the order of the scripts, whichever finishes first.
std::vector<JSONObject> AllAtOnce(Yard& y, const std::vector<std::string>& scripts) {
    // Sized before the threads start, so each thread writes to its own element and the vector
    // never reallocates under them. That is why no lock is needed.
    std::vector<JSONObject> replies(scripts.size());
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < scripts.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. The other captures
        // are references, which hold only because the threads are joined before the function
        // returns.
        threads.emplace_back([&, i] {
            auto client = y.f.NewClient();
            ready.fetch_add(1);
            // No thread posts until all of them have a client, so the time spent creating clients
            // doesn't spread the requests out.
            while (ready.load() < static_cast<int>(scripts.size())) {
                std::this_thread::yield();
            }
            auto res =
                client->Post(("/app/" + ServerFixture::WithEnvelope(scripts[i], y.tok)).c_str(), "",
                             "application/x-www-form-urlencoded");
            // A failed connection leaves a default value without a success key, so Successes
            // doesn't count it.
            replies[i] = res ? json::Parse(res->body) : JSONObject();
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    return replies;
}

// Counts replies by the presence of the success key; its value isn't looked at.
int Successes(const std::vector<JSONObject>& replies) {
    int n = 0;
    for (const auto& r : replies) {
        n += r.contains("success") ? 1 : 0;
    }
    return n;
}

}  // namespace mw::server::testing
