#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class TextField;

// Sign-in with e-mail and password.
class LoginPanel : public Component {
public:
    static LoginPanel* current;
    static GameObject* go;

    WeakRef<TextField> email;
    WeakRef<TextField> password;  // masked

    void Init();
    void Close();
    // Checks the e-mail address, then hands both to the sign-in screen.
    void Submit();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw
