/*
 * Supplies the fallback behaviour for screens that have no implementation of their own. Calls that
 * act on a named screen end in NotBuilt, which writes the log line, while queries return a neutral
 * answer such as false, an empty name or null without logging.
 */
#include "core/Navigation.h"

#include <string>

#include "core/Utils.h"

namespace mw {

void Navigation::NotBuilt(std::string_view screen, std::string_view call) {
    Utils::Log(std::string(call) + " " + std::string(screen) + ": that screen is not built yet");
}

void Navigation::Open(std::string_view screen, const ScreenArgs& args) {
    // Zero IDs are left out of the text. For "UserDetail" with id 12 and ownerID 7 the line starts
    // "open UserDetail 12 of 7".
    std::string what(screen);
    if (args.id != 0) {
        what += " " + std::to_string(args.id);
    }
    if (args.ownerID != 0) {
        what += " of " + std::to_string(args.ownerID);
    }
    NotBuilt(what, "open");
}

void Navigation::Close(std::string_view screen, bool) {
    NotBuilt(screen, "close");
}

void Navigation::SetShown(std::string_view screen, bool shown) {
    NotBuilt(screen, shown ? "show" : "hide");
}

bool Navigation::IsOpen(std::string_view) const {
    return false;
}

void Navigation::Refresh(std::string_view screen) {
    NotBuilt(screen, "refresh");
}

void Navigation::Populate(std::string_view screen, const JSONObject&) {
    NotBuilt(screen, "populate");
}

void Navigation::CloseAllPopups() {
    NotBuilt(
        "StreetMap, UserDetail, RunnerDetail, Kennels, RunnerDetailShort, ScienceLabPanel, "
        "Shop, Market, RaceList",
        "close all pop-ups:");
}

void Navigation::TutorialTrigger(std::string_view trigger) {
    NotBuilt("Tutorial", "trigger " + std::string(trigger) + " for");
}

void Navigation::PlayHaptic(Haptics::Preset) {}

// GameSettings calls this each time it applies its values; here it is silent.
void Navigation::ApplyBackgroundSound(bool) {}

bool Navigation::AdReady() {
    return false;
}

void Navigation::SendChatMessage(std::string_view message, std::string_view type) {
    NotBuilt("QLChatHandler",
             "send the " + std::string(type) + " line \"" + std::string(message) + "\" to");
}

std::string Navigation::ShownHoundName() const {
    return "";
}

// Callers must expect null.
RaceScreen* Navigation::Race() {
    return nullptr;
}

}  // namespace mw
