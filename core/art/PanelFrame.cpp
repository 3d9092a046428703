/*
 * Turns a root object into a full panel by adding the dim, the panel with its background, the
 * header band with its title, and the close button. It puts no content in: the caller gets the
 * panel back and fills the space under the band. The close handler is moved into the button's
 * click listeners.
 */
#include "core/art/PanelFrame.h"

#include <utility>

#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

GameObject* PanelFrame::Build(GameObject& root, const std::string& title,
                              std::function<void()> onClose, float margin) {
    Engine& engine = root.GetEngine();
    // Comes first because the close button's sprite is looked up by name further down.
    UiArt::Ensure(engine);
    // The dimmed screen takes the taps meant for the race screen too.
    MessageBoxView::AddDim(root);

    GameObject* panel = root.CreateUIChild("Panel");
    panel->GetRect()->Stretch();
    // A margin of 24 insets the sides and bottom by 24 and the top by 112 + 12 = 124.
    panel->GetRect()->SetOffsets({margin, margin}, {-margin, -kTopBar - margin / 2});
    MessageBoxView::AddPanelBackground(*panel);
    GameObject* band = MessageBoxView::AddHeaderBand(*panel, kHeaderHeight);
    Text* heading = MessageBoxView::MakeText(*band, "Title", ArtStyle::kHeadingSize);
    heading->GetRect()->Stretch();
    // Equal insets keep the title centred on the band while leaving room for the 88 wide close
    // button.
    heading->GetRect()->SetOffsets({110.0f, 0.0f}, {-110.0f, 0.0f});
    heading->alignment = TextAlign::Center;
    heading->verticalAlignment = TextVAlign::Middle;
    heading->wrap = false;
    heading->overflow = TextOverflow::Truncate;
    heading->SetText("<b>" + title + "</b>");

    GameObject* close = panel->CreateUIChild("CloseButton");
    close->GetRect()->Place({1.0f, 1.0f}, {-8.0f, -4.0f}, {88.0f, 88.0f});
    auto* closeLook = close->AddComponent<UIImage>();
    closeLook->sprite = engine.Sprites().Get(UiArt::kCloseButton);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->targetGraphic = closeLook;
    closeButton->onClick.AddListener(std::move(onClose));
    return panel;
}

}  // namespace mw
