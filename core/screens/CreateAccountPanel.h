#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"
#include "ui/BackClosable.h"

namespace mw {

class TextField;
class Toggle;

// A new account: player name, password twice, e-mail and the newsletter box. The account is
// activated by the link the server e-mails.
class CreateAccountPanel : public Component, public BackClosable {
public:
    static constexpr std::string_view kCreated =
        "Please check your email for the activation link and then you may login.";

    static CreateAccountPanel* current;
    static GameObject* go;

    WeakRef<TextField> username;
    WeakRef<TextField> password;         // masked
    WeakRef<TextField> passwordConfirm;  // masked
    WeakRef<TextField> email;
    WeakRef<Toggle> subscriber;

    // The message of the first failing check, or none when the entries may be sent.
    static std::optional<std::string_view> Check(std::string_view name, std::string_view password,
                                                 std::string_view confirm, std::string_view email);

    void Init();
    void Close();
    void CloseFromBack() override { Close(); }
    void Submit();
    void CreateReturn(const JSONObject& result);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace mw
