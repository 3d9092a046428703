/*
 * Builds a reply as a JSON object and turns it into text. Values set by key gather in the body,
 * while values already in text form wait in a separate list. Finish joins the two, so its text
 * holds what was set before that call. LeaveOutCash affects just the later calls that write
 * changes or the balance, so it has to come before them.
 */
#include "server/Reply.h"

#include <cstdio>

namespace mw::server {

namespace {

std::string DecimalText(double value) {
    char buffer[64];
    // Six significant digits: 1234.5678 becomes 1234.57.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace

void Reply::AddMessage(std::string_view msg, std::string_view head, std::string_view ico) {
    JSONObject message = JSONObject::object();
    if (!head.empty()) {
        message["head"] = std::string(head);
    }
    message["msg"] = std::string(msg);
    if (!ico.empty()) {
        message["ico"] = std::string(ico);
    }
    body_["messages"].push_back(std::move(message));
}

void Reply::SetPlayer(const PlayerRecord& p) {
    body_["uname"] = p.name;
    body_["cash"] = std::to_string(p.cash);
    body_["gdp"] = p.gdp;
    body_["tokens"] = p.tokens;
    body_["guest"] = p.guest;
    body_["uid"] = std::to_string(p.uid);
    body_["rank"] = std::to_string(p.rank);
    body_["bnext"] = p.nextBonus;
    body_["next_pvp"] = p.nextPvp;
    body_["bcount"] = p.bonusCount;
    body_["pvp_score"] = DecimalText(p.pvpScore);
}

void Reply::SetPlayerChanges(const PlayerRecord& before, const PlayerRecord& after) {
    if (before.name != after.name) {
        body_["uname"] = after.name;
    }
    // Cash is the one change that can be held back; the rank still goes out when it moved.
    if (before.cash != after.cash && !leaveOutCash_) {
        body_["cash"] = std::to_string(after.cash);
    }
    if (before.gdp != after.gdp) {
        body_["gdp"] = after.gdp;
    }
    if (before.tokens != after.tokens) {
        body_["tokens"] = after.tokens;
    }
    if (before.guest != after.guest) {
        body_["guest"] = after.guest;
    }
    if (before.uid != after.uid) {
        body_["uid"] = std::to_string(after.uid);
    }
    if (before.rank != after.rank) {
        body_["rank"] = std::to_string(after.rank);
    }
    if (before.nextBonus != after.nextBonus) {
        body_["bnext"] = after.nextBonus;
    }
    if (before.nextPvp != after.nextPvp) {
        body_["next_pvp"] = after.nextPvp;
    }
    if (before.bonusCount != after.bonusCount) {
        body_["bcount"] = after.bonusCount;
    }
    if (before.pvpScore != after.pvpScore) {
        body_["pvp_score"] = DecimalText(after.pvpScore);
    }
}

void Reply::SetBalance(const PlayerRecord& player) {
    if (!leaveOutCash_) {
        body_["cash"] = std::to_string(player.cash);
    }
    body_["rank"] = std::to_string(player.rank);
}

bool Reply::Has(std::string_view key) const {
    // Serialised values live outside the body, so both places are searched.
    for (const auto& [name, value] : serialised_) {
        if (name == key) {
            return true;
        }
    }
    return body_.contains(std::string(key));
}

void Reply::SetSerialised(std::string_view key, std::shared_ptr<const std::string> json) {
    // Drops a value set earlier under this key, which would otherwise be written beside the
    // spliced one.
    body_.erase(std::string(key));
    serialised_.emplace_back(std::string(key), std::move(json));
}

std::string Reply::Finish(int64_t now) {
    body_["time"] = now;
    std::string out = json::Dump(body_);
    if (serialised_.empty()) {
        return out;
    }
    out.pop_back();  // the closing brace; the body is never empty (it has the time)
    for (const auto& [name, value] : serialised_) {
        // Dumping the name as a JSON string quotes and escapes it; the value goes in as it is, so
        // it must be valid JSON. {"time":5} with the text [1] under "a" ends as
        // {"time":5,"a":[1]}.
        out += ',' + json::Dump(JSONObject(name)) + ':' + *value;
    }
    out.push_back('}');
    return out;
}

}  // namespace mw::server
