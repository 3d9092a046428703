/*
 * Keeps one process-wide hooks object behind a mutex and supplies stderr logging and empty answers
 * as the defaults. Get, Installed and Install take the same lock around the shared pointer that
 * Current returns. The lock covers only that pointer: calls made through the returned hooks run
 * outside it, so an installed implementation has to handle its own threading.
 */
#include "race/RaceHooks.h"

#include <iostream>
#include <mutex>

#include "base/WallClock.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"

namespace mw {

namespace {

std::mutex& HooksMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the pointer itself, so callers hold HooksMutex for as long as they read
// or replace it.
std::shared_ptr<RaceHooks>& Current() {
    // The installed hooks; kept alive here so that Get can hand out a reference.
    static std::shared_ptr<RaceHooks> current = std::make_shared<RaceHooks>();
    return current;
}

}  // namespace

void RaceHooks::Log(const std::string& text) {
    std::cerr << text << '\n';
}

void RaceHooks::LogWarning(const std::string& text) {
    std::cerr << "WARNING: " << text << '\n';
}

void RaceHooks::LogError(const std::string& text) {
    std::cerr << "ERROR: " << text << '\n';
}

void RaceHooks::ShowMessage(const std::string& header, const std::string& body) {
    std::cerr << header << ": " << body << '\n';
}

int64_t RaceHooks::GetSyncTime() const {
    return WallClock::SystemSeconds();
}

int64_t RaceHooks::GetPlayerID() const {
    return 0;
}

std::vector<ItemData> RaceHooks::GetItemsOnRunner(int64_t) const {
    return {};
}

std::vector<std::shared_ptr<RunnerData>> RaceHooks::GetRacingRunners() const {
    return {};
}

std::string RaceHooks::GetBreederName(int32_t) const {
    return "";
}

RaceHooks& RaceHooks::Get() {
    std::lock_guard lock(HooksMutex());
    return *Current();
}

std::shared_ptr<RaceHooks> RaceHooks::Installed() {
    std::lock_guard lock(HooksMutex());
    return Current();
}

void RaceHooks::Install(std::shared_ptr<RaceHooks> hooks) {
    std::lock_guard lock(HooksMutex());
    // A caller may still hold a reference from Get: the replaced hooks stay alive.
    static std::vector<std::shared_ptr<RaceHooks>> retired;
    // Has to come before the assignment below, which could otherwise drop the last owner and
    // destroy the object under a caller of Get.
    retired.push_back(Current());
    // A null argument becomes a fresh default object, so Current is not left empty and Get can
    // dereference it unchecked.
    Current() = hooks ? std::move(hooks) : std::make_shared<RaceHooks>();
}

}  // namespace mw
