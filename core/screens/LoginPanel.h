#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class TextField;

// Sign-in with e-mail and password.
class LoginPanel : public Component, public BackClosable {
public:
    static LoginPanel* current;
    static GameObject* go;

    WeakRef<TextField> email;
    WeakRef<TextField> password;  // masked

    void Init();
    void Close();
    void CloseFromBack() override { Close(); }
    // Checks the e-mail address, then hands both to the sign-in screen.
    void Submit();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw
