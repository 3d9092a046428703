/*
 * Shows messages in one shared box, one after another. The Add functions pack their arguments into
 * a message and queue it; DisplayMessage fills the box from currentMsg, sets its icon, texts and
 * buttons, then switches it on and lays it out. A button runs its action and then Close, which
 * takes out any added panel, drops a recoloured icon and moves on to the next queued message.
 * Promotions and demotions are passed to the achievement message instead.
 */
#include "core/GameMessage.h"

#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "core/AchievementMessage.h"
#include "core/Utils.h"
#include "core/art/IconArt.h"
#include "core/art/MessageBoxLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/text/Utf8.h"
#include "ui/QLFlexChild.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

// Counts decoded characters, not bytes, so an accented letter of two bytes counts once when the
// body's alignment and width are chosen.
size_t CharacterCount(std::string_view text) {
    return Utf8::Decode(text).size();
}

// An empty label hides the button, which is how a message with one button is made.
void SetLabel(GameObject* button, const std::string& label) {
    if (!button) {
        return;
    }
    button->SetActive(!label.empty());
    if (Text* t = button->GetComponentInChildren<Text>(true)) {
        t->SetText("<b>" + label + "</b>");
    }
}

}  // namespace

void GameMessage::AddMessage(std::string body, std::string header, std::string icon,
                             std::string button1Text, buttonDelegate button1Func,
                             std::string button2Text, buttonDelegate button2Func,
                             bool forceCentered) {
    MessageData msg =
        Compose(std::move(body), std::move(header), std::move(icon), std::move(button1Text),
                std::move(button1Func), std::move(button2Text), std::move(button2Func));
    // Compose does not take this flag, so it has to be set before the message is handed over.
    msg.forceCentered = forceCentered;
    Enqueue(std::move(msg));
}

void GameMessage::AddNotice(std::string body) {
    AddMessage(std::move(body), "", "", "OK", {}, "", {}, false);
}

void GameMessage::AddConfirmMessage(std::string body, std::string header, std::string icon,
                                    buttonDelegate button1Func, buttonDelegate button2Func) {
    AddMessage(std::move(body), std::move(header), std::move(icon), "YES", std::move(button1Func),
               "NO", std::move(button2Func), false);
}

void GameMessage::ShowMessage(std::string text) {
    Utils::Log("Showing Message");
    AddMessage(std::move(text), "", "", "OK", {}, "", {}, false);
}

// Works from currentMsg, which must already hold the message to show. Scene references that are no
// longer there are skipped.
void GameMessage::DisplayMessage() {
    const MessageData& msg = currentMsg;
    if (msg.icon == "Promoted" || msg.icon == "Demoted") {
        // The box stays closed; a message waiting behind this one shows with the next add.
        AchievementMessage::AddMessage(
            "", msg.body, "", "OK", {}, "", {},
            msg.icon == "Promoted" ? MessageData::kStyleSuccess : MessageData::kStyleFailure);
        return;
    }
    ShowIcon(msg.icon);

    if (GameObject* line = headerLine.Get()) {
        line->SetActive(!msg.header.empty());
    }
    if (Text* h = header.Get()) {
        h->SetText("<b>" + msg.header + "</b>");
        // With a header line object, that object is what gets hidden for an empty header; without
        // one, the text's own object is switched instead.
        if (!headerLine) {
            h->Owner().SetActive(!msg.header.empty());
        }
    }

    // One length decides two things: a body shorter than kCenteredBelow is centred, and one up to
    // and including kNarrowUpTo gets the narrow box. forceCentered changes the alignment only, not
    // the width.
    const size_t length = CharacterCount(msg.body);
    if (Text* b = body.Get()) {
        b->alignment =
            (length < kCenteredBelow || msg.forceCentered) ? TextAlign::Center : TextAlign::Left;
        b->verticalAlignment = TextVAlign::Middle;
    }
    if (MessageBoxLayout* layout = textBoxLayout.Get()) {
        layout->preferredWidth = length <= kNarrowUpTo ? kNarrowWidth : kWideWidth;
    }
    if (Text* b = body.Get()) {
        b->SetText(msg.body);
    }

    SetLabel(button1.Get(), msg.button1Text);
    SetLabel(button2.Get(), msg.button2Text);

    Utils::Log("Display Message" + msg.body);
    // Switched on before the layout is rebuilt, and the content area is rebuilt before the box
    // layout, so the box is laid out over content that is up to date.
    go->SetActive(true);
    if (GameObject* c = content.Get()) {
        GetEngine().RebuildLayoutNow(c);
    }
    if (MessageBoxLayout* layout = textBoxLayout.Get()) {
        GetEngine().RebuildLayoutNow(&layout->Owner());
    }
    // Every message starts without the close button, so ShowCloseButton only has an effect when
    // called after the message is displayed.
    if (GameObject* close = closeButton.Get()) {
        close->SetActive(false);
    }
}

// Exact names in the table come first, then the numbered pickaxes. An unknown name returns an
// empty path, which ShowIcon takes as no icon.
GameMessage::IconInfo GameMessage::LookUpIcon(std::string_view name) {
    struct Entry {
        std::string_view name;
        IconInfo info;
    };
    static const Entry kIcons[] = {
        {"Error", {"HD/icon-cross"}},
        {"Heart", {"HD/heart-icon", "d41573"}},
        {"SetFree", {"HD/door-icon", "111111"}},
        {"Sweepstakes", {"HD/icon-sweepstakes", "111111"}},
        {"Scrap", {"HD/Items/Item-14-Scrap"}},
        {"Item-1", {"HD/Items/Item-1-WetFood"}},
        {"Item-2", {"HD/Items/Item-2-Kibble"}},
        {"Item-3", {"HD/Items/Item-3-Mince"}},
        {"Item-4", {"HD/Items/Item-4-Bone"}},
        {"Item-5", {"HD/Items/Item-5-Biscuits"}},
        {"Item-6", {"HD/Items/Item-6-Furious"}},
        {"Item-7", {"HD/Items/Item-7-Dog-Lead"}},
        {"Item-8", {"HD/Items/Item-8-Ball"}},
        {"Item-9", {"HD/Items/Item-9-Frisbee"}},
        {"Item-10", {"HD/Items/Item-10-Quillon"}},
        {"Item-11", {"HD/Items/Item-11-Analyzer"}},
        {"Item-12", {"HD/Items/Item-12-Goggles"}},
        {"Item-13", {"HD/Items/Item-13-Remote"}},
        {"Item-14", {"HD/Items/Item-14-Scrap"}},
        {"Item-15", {"HD/Items/Item-15-Collar"}},
        {"Item-16", {"HD/Items/Item-16-Blanket"}},
        {"Item-17", {"HD/Items/Item-17-Buddy-Bites"}},
    };
    for (const Entry& e : kIcons) {
        if (e.name == name) {
            return e.info;
        }
    }
    // The pickaxes share one picture; each tier gets its own colours through the palette.
    constexpr std::string_view kItem = "Item-";
    if (name.starts_with(kItem)) {
        const std::string_view number = name.substr(kItem.size());
        // Stays 0 when the parse fails, and the error test below then refuses the name. "Item-91"
        // passes because 91 prints back as "91"; "Item-091" and "Item-91x" also parse to 91 but do
        // not match their own text.
        int32_t itemID = 0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), itemID);
        const auto colours = IconArt::PickaxeColours(itemID);
        // "Item-91" to "Item-97" as written, nothing that merely parses to one of them.
        if (parsed.ec == std::errc() && number == std::to_string(itemID) && !colours[0].empty()) {
            return {IconArt::kPickaxe, "FFFFFF", colours};
        }
    }
    return {};
}

void GameMessage::ShowIcon(std::string_view iconName) {
    Utils::Log("iconName=" + std::string(iconName));
    UIImage* image = icon.Get();
    if (!image) {
        return;
    }
    // Back to white first, so an image hidden below does not keep the previous message's tint.
    image->color = Utils::HexToColor("FFFFFF", 255);
    const IconInfo info = LookUpIcon(iconName);
    // Without a separate holder, the image's own object is shown and hidden.
    GameObject* holder = iconHolder.Get() ? iconHolder.Get() : &image->Owner();
    if (info.path.empty()) {
        holder->SetActive(false);
        return;
    }
    holder->SetActive(true);
    image->color = Utils::HexToColor(info.tint, 255);
    if (!info.palette[0].empty()) {
        // The pickaxes share one picture; each tier gets its own colours through the palette.
        auto palette = dynamicColorPalette;
        Utils::ColorPalette(palette, Utils::HexToColor(info.palette[0], 255),
                            Utils::HexToColor(info.palette[1], 255),
                            Utils::HexToColor(info.palette[2], 255));
        ShapeBaker baker(GetEngine().GetRenderer(), IconArt::kScale);
        // Kept in a member so that RemoveRecolour can tell this sprite from a registered one and
        // let it go when the box closes.
        recoloured_ = baker.FromCanvas(IconArt::RecolouredPickaxe(palette));
        image->sprite = recoloured_;
        return;
    }
    image->sprite = GetEngine().Sprites().Get(info.path);
}

// The image gets the plain pickaxe only if it still shows the recoloured sprite; any other picture
// is left alone. The member is cleared either way.
void GameMessage::RemoveRecolour() {
    if (recoloured_ && icon && icon->sprite == recoloured_) {
        icon->sprite = GetEngine().Sprites().Get(IconArt::kPickaxe);
    }
    recoloured_.reset();
}

// With no box or no content area the object is left untouched, neither attached nor destroyed, and
// stays with the caller.
void GameMessage::AddContent(GameObject* object) {
    if (!current || !object) {
        return;
    }
    GameObject* area = current->content.Get();
    if (!area) {
        return;
    }
    // Close looks for an added panel at child 1, so the area should hold just the body before this
    // call.
    object->SetParent(area);
    if (RectTransform* r = object->GetRect()) {
        r->SetLocalScale({1.0f, 1.0f});
    }
    if (!object->GetComponent<QLFlexChild>()) {
        object->AddComponent<QLFlexChild>();  // stacked below the body
    }
    if (MessageBoxLayout* layout = current->textBoxLayout.Get()) {
        current->GetEngine().RebuildLayoutNow(&layout->Owner());
    }
}

void GameMessage::ShowCloseButton() {
    if (current && current->closeButton) {
        current->closeButton->SetActive(true);
    }
}

// Lasts until the next DisplayMessage, which sets both buttons again from their labels.
void GameMessage::HideButtons() {
    if (GameObject* b = button1.Get()) {
        b->SetActive(false);
    }
    if (GameObject* b = button2.Get()) {
        b->SetActive(false);
    }
}

void GameMessage::Button1Click() {
    // The action runs first, so a message it adds is shown as this one closes.
    buttonDelegate action = currentMsg.button1Func;
    if (action) {
        action();
    }
    Close(true);
}

// The action is copied out before it runs, so it stays alive even if the call changes currentMsg.
void GameMessage::Button2Click() {
    buttonDelegate action = currentMsg.button2Func;
    if (action) {
        action();
    }
    Close(true);
}

// Closes with the sound and runs neither button's action.
void GameMessage::ClickClose() {
    Close(false);
}

// Back works only while the close button is visible, so a message without one has to be answered
// through its buttons.
void GameMessage::CloseFromBack() {
    if (const GameObject* close = closeButton.Get(); close && close->ActiveInHierarchy()) {
        ClickClose();
    }
}

void GameMessage::Close(bool silentClose) {
    if (!current) {
        return;
    }
    if (!silentClose && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    if (GameObject* area = current->content.Get(); area && area->ChildCount() > 1) {
        // Out of the box at once (a panel added for the next message takes its place), freed
        // at the end of the frame.
        GameObject* added = area->Child(1);
        added->SetActive(false);
        added->SetParent(nullptr);
        added->Destroy();
    }
    // Done before the next message is shown, so its icon starts from a registered sprite.
    current->RemoveRecolour();
    Utils::Log("Closing messages");
    // Switched off first; if another message is waiting, displaying it switches the box on again.
    go->SetActive(false);
    if (!messageQueue.empty()) {
        DisplayNextMessage();
    }
}

}  // namespace mw
