#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/MessageData.h"
#include "core/QueuedMessageBox.h"
#include "core/art/PaletteSwap.h"
#include "engine/core/Trackable.h"
#include "engine/math/Color.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class UIImage;
class MessageBoxLayout;
class Text;
struct Sprite;

// The one queued message box of a scene: server messages, errors, confirmations and prompts.
// Messages wait in one queue for the whole run and are shown one at a time, oldest first.
class GameMessage : public QueuedMessageBox<GameMessage>, public BackClosable {
public:
    static constexpr size_t kCenteredBelow = 50;  // shorter bodies are centred
    static constexpr size_t kNarrowUpTo = 200;    // longer bodies get the wide box
    static constexpr float kNarrowWidth = 600.0f;
    static constexpr float kWideWidth = 900.0f;

    // Wired by the scene's builder.
    WeakRef<Text> header;
    WeakRef<GameObject> headerLine;  // the band holding the header
    WeakRef<Text> body;
    WeakRef<GameObject> button1;
    WeakRef<GameObject> button2;
    WeakRef<GameObject> content;
    WeakRef<GameObject> closeButton;
    WeakRef<MessageBoxLayout> textBoxLayout;
    WeakRef<UIImage> icon;
    WeakRef<GameObject> iconHolder;  // the icon with its badge; shown with the icon
    // The palette row the pickaxe icons are recoloured from (a copy is filled per icon).
    std::array<Color, PaletteSwap::kPaletteWidth> dynamicColorPalette{};

    static void AddMessage(std::string body, std::string header, std::string icon,
                           std::string button1Text, buttonDelegate button1Func,
                           std::string button2Text, buttonDelegate button2Func,
                           bool forceCentered = false);
    // A plain box: the body and an OK that only closes it.
    static void AddNotice(std::string body);
    // "YES" runs button1Func, "NO" button2Func.
    static void AddConfirmMessage(std::string body, std::string header, std::string icon,
                                  buttonDelegate button1Func, buttonDelegate button2Func);
    // A plain message with one "OK".
    void ShowMessage(std::string text);
    // Moves a panel into the box below the body (for the message just displayed).
    static void AddContent(GameObject* object);
    static void ShowCloseButton();
    void HideButtons();
    static void Button1Click();
    static void Button2Click();
    static void ClickClose();
    static void Close(bool silentClose);
    // The back key dismisses a box only when it shows its close button; a question waits for
    // its answer.
    void CloseFromBack() override;

    // The resource path and tint of an icon name; empty path: no icon.
    struct IconInfo {
        std::string_view path;
        std::string_view tint = "FFFFFF";
        std::array<std::string_view, 3> palette{};  // set for the recoloured pickaxes
    };
    static IconInfo LookUpIcon(std::string_view iconName);
    void ShowIcon(std::string_view iconName);

private:
    friend class QueuedMessageBox<GameMessage>;
    void DisplayMessage();
    void RemoveRecolour();

    std::shared_ptr<const Sprite> recoloured_;
};

}  // namespace mw
