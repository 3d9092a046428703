#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "json/JSONObject.h"

namespace mw {

class ItemData;
class RunnerData;

// The one place where the kennel screens reach other screens and the game's shared services:
// the market, the hound detail and the kennels among themselves, breeding, the designer and the
// family view, the equipment panel, the training game, and the screens that are not part of
// the game yet (shop, chat, profiles), whose calls log one line.
class KennelRoutes {
public:
    static void OpenMarket();
    static void OpenRunnerDetail(const std::shared_ptr<RunnerData>& hound);
    static void OpenRunnerDetailShort(int64_t runnerID);
    // The kennels closed silently and opened again on a fresh reply.
    static void ReloadKennels();
    static void CloseKennels(bool silent);
    static bool KennelsShowing();

    static void GoToShop();
    // The stud browser for one of the player's females.
    static void OpenBreeding(const std::shared_ptr<RunnerData>& female);
    // The training game over the race screen, on the server's check for the started training.
    static void OpenTraining(const std::shared_ptr<RunnerData>& hound, const std::string& check,
                             int32_t difficulty, int32_t trainingType);
    static void OpenDogDesigner(const std::shared_ptr<RunnerData>& hound);
    // Back from the designer to the race screen, with the kennels open.
    static void LeaveDesigner();
    static void CloseRunnerDetail(bool silent);
    static void OpenDNA(const std::shared_ptr<RunnerData>& hound);
    static void OpenUserDetail(int64_t userID);
    static void OpenEquipmentPanel(const ItemData* item);
    static void CloseEquipmentPanel();

    // A line of the given type to the chat room.
    static void SendChatMessage(const std::string& message, std::string_view type);
    static void TutorialTrigger(std::string_view trigger);
    static void Analytics(std::string_view event, const JSONObject& fields = JSONObject::object());
    // A light haptic for giving an item, when vibrations are on.
    static void InteractHaptic();
    static void RateGame();
};

}  // namespace mw
