#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class Text;

// A small success-or-failure pop-up (after training): the part that applies grows in from
// a tenth of its size, a success with two sunbursts behind it.
class PassFail : public Component, public BackClosable {
public:
    static constexpr float kDuration = 1.0f;

    static PassFail* current;
    static GameObject* go;

    WeakRef<GameObject> successPart;
    WeakRef<GameObject> failPart;
    WeakRef<Text> successText;
    WeakRef<Text> failText;
    WeakRef<GameObject> spinner1;
    WeakRef<GameObject> spinner2;

    // A non-empty success text shows the success; otherwise the failure text is shown.
    void Init(const std::string& successText, const std::string& failText);
    void Close();
    void CloseFromBack() override { Close(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw
