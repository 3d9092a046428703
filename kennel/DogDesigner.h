#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class ColorInput;
class DesignerHound;
class RunnerData;
class TextField;

// The dog designer scene: one of the player's hounds running on the spot, renamed and
// recoloured, saved for a token. Leaving it always goes back to the race screen with the
// kennels open, which reload the hound from the server.
class DogDesigner : public Component, public BackClosable {
public:
    static constexpr int kNameLimit = 20;

    static DogDesigner* current;
    // The hound to edit, handed over before the scene loads.
    static std::shared_ptr<RunnerData> runner;

    // --- scene content
    WeakRef<ColorInput> body;
    WeakRef<ColorInput> collar;
    WeakRef<ColorInput> blanket;
    WeakRef<TextField> nameInput;
    WeakRef<DesignerHound> dog;

    // The address that saves a name and colours: the colours as unsigned 0xRRGGBB decimals.
    static std::string NamingRequest(const RunnerData& hound);

    // Shows the scene's parts and fills them from the hound (done when the scene starts).
    void SetUp();
    void UpdateDogColour();
    void CompleteNaming();
    void ConfirmNaming();
    void NamingReturn(const JSONObject& reply);
    void Close();
    // The back control leaves as CANCEL does.
    void CloseFromBack() override { Close(); }
    void HideDog();
    void ShowDog();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace mw
