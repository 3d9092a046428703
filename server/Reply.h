#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JSONObject.h"
#include "server/PlayerRecord.h"

namespace mw::server {

// One JSON reply under construction. The generic keys keep the forms the client reads: cash,
// uid and rank as strings of digits, pvp_score as a decimal string, the rest as numbers.
class Reply {
public:
    // A message box on the client; an empty header or icon is left out.
    void AddMessage(std::string_view msg, std::string_view head = "", std::string_view ico = "");
    void SetPlayer(const PlayerRecord& player);
    // Only the fields that differ between the two.
    void SetPlayerChanges(const PlayerRecord& before, const PlayerRecord& after);
    // For a reply whose screen adds an amount to the cash itself (a collected bet slip counts
    // its payout up): the new balance would be counted twice, so `cash` is left out.
    void LeaveOutCash() { leaveOutCash_ = true; }
    // The balance and rank as they stand, for a reply that tells of cash paid in meanwhile.
    void SetBalance(const PlayerRecord& player);
    void SetToken(std::string_view token) { body_["tok"] = std::string(token); }

    JSONObject& operator[](std::string_view key) { return body_[std::string(key)]; }
    bool Has(std::string_view key) const;
    // A value already serialised (a list that is the same for every player, built once):
    // spliced into the reply as it stands.
    void SetSerialised(std::string_view key, std::shared_ptr<const std::string> json);
    const JSONObject& Body() const { return body_; }

    // Adds the server time and serialises.
    std::string Finish(int64_t now);

private:
    JSONObject body_ = JSONObject::object();
    bool leaveOutCash_ = false;
    std::vector<std::pair<std::string, std::shared_ptr<const std::string>>> serialised_;
};

}  // namespace mw::server
