#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class TextField;

// Asks the server to e-mail a password reset link, by player name, e-mail or both.
class PasswordReset : public Component, public BackClosable {
public:
    static constexpr std::string_view kSent =
        "Please check your email for the password reset link.";

    static PasswordReset* current;
    static GameObject* gameObject;

    WeakRef<TextField> username;
    WeakRef<TextField> email;

    // Either entry may be empty; a given one must be acceptable.
    static std::optional<std::string_view> Check(std::string_view name, std::string_view email);

    void Init();
    void Close();
    void CloseFromBack() override { Close(); }
    void Submit();
    void ResetReturn(const JSONObject& result);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw
