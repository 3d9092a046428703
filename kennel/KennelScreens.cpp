/*
 * Assembles the kennel screens' object tree in code and connects it to the components that run it.
 * Build makes the canvas once, with the art baked beforehand, and has each screen built under its
 * root. BuildKennels lays out the yard above a strip of items, both scrolling sideways, and hands
 * Kennels the functions with which it can make rows and item icons later. BuildKennel creates the
 * parts for all three forms of a row, hound, empty and for sale, and stores them in the
 * KennelListItem; its Init then decides which of them are seen.
 */
#include "kennel/KennelScreens.h"

#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/PanelFrame.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/ItemIcon.h"
#include "kennel/KennelArt.h"
#include "kennel/KennelListItem.h"
#include "kennel/KennelWidgets.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerPortrait.h"
#include "kennel/YardGrass.h"

namespace mw {

namespace {

// The strip's height also fixes where the yard begins, and the name and bar heights are what
// BuildKennel cuts from the top and bottom of a row to place the house.
constexpr float kStripHeight = 170.0f;
constexpr float kNameHeight = 48.0f;
constexpr float kBarsHeight = 96.0f;

// A window scrolling sideways over `content`; returns the content.
GameObject* SideScroller(GameObject& parent, const std::string& name, ScrollView** view) {
    GameObject* window = parent.CreateUIChild(name);
    window->GetRect()->Stretch();
    // The image is invisible but gives the window a surface for the pointer, so that a drag can
    // also begin between the items.
    auto* hit = window->AddComponent<UIImage>();
    hit->color = Color::Clear();
    window->AddComponent<RectMask>();
    GameObject* content = window->CreateUIChild("List");
    RectTransform* r = content->GetRect();
    // The content is tied to the left edge at full height and starts with no width; whoever fills
    // the list has to widen it, or there is nothing to scroll.
    r->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    r->SetPivot({0.0f, 0.5f});
    r->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* scroll = window->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->viewport = window;
    scroll->content = content;
    *view = scroll;
    return content;
}

UIImage* Picture(GameObject& parent, const std::string& name, std::string_view sprite) {
    GameObject* o = parent.CreateUIChild(name);
    auto* image = o->AddComponent<UIImage>();
    image->sprite = parent.GetEngine().Sprites().Get(sprite);
    // Pictures must not catch the pointer, or they would take the taps meant for the row beneath
    // them.
    image->raycastTarget = false;
    return image;
}

}  // namespace

Canvas* KennelScreens::Build(Engine& engine) {
    // A second call finds the canvas by its name and returns it, so the screens are not built
    // twice.
    if (GameObject* existing = engine.Find("KennelScreens")) {
        return existing->GetComponent<Canvas>();
    }
    // Has to run before the builders, because they fetch their sprites from the registry by name.
    KennelArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("KennelScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject& root = canvas->Owner();
    BuildKennels(root);
    BuildRunnerDetail(root);
    BuildMarket(root);
    BuildRunnerDetailShort(root);
    return canvas;
}

void KennelScreens::BuildKennels(GameObject& parent) {
    GameObject* root = parent.CreateUIChild("Kennels");
    auto* kennels = root->AddComponent<Kennels>();
    // The close button's callback can outlive the screen component, so it holds it weakly.
    WeakRef<Kennels> self(kennels);
    GameObject* panel = PanelFrame::Build(
        *root, "KENNELS",
        [self] {
            if (Kennels* k = self.Get()) {
                k->Close(false);
            }
        },
        24.0f);
    kennels->panel = panel;
    KennelWidgets::Button(*panel, "IconHelp", "?", false, {0.0f, 1.0f}, {8.0f, -4.0f},
                          {88.0f, 88.0f}, [] { KennelListItem::ShowIconHelp(); });

    GameObject* yard = panel->CreateUIChild("Yard");
    yard->GetRect()->Stretch();
    // The yard's lower edge lies at 170 + 16 = 186 and the strip's upper edge at 170, which leaves
    // 16 units between them. At the top the yard stays 12 units clear of the header.
    yard->GetRect()->SetOffsets({ArtStyle::kPadding, kStripHeight + 16.0f},
                                {-ArtStyle::kPadding, -PanelFrame::kHeaderHeight - 12.0f});
    ScrollView* yardView = nullptr;
    GameObject* list = SideScroller(*yard, "Scroll", &yardView);

    // Created before any kennel is added to the list, so the grass lies behind them and scrolls
    // along with them.
    GameObject* grass = list->CreateUIChild("Grass");
    grass->GetRect()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    grass->GetRect()->SetPivot({0.0f, 0.5f});
    grass->AddComponent<YardGrass>();
    kennels->listContainer = list;
    kennels->scrollView = yardView;

    GameObject* strip = panel->CreateUIChild("Strip");
    strip->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip->GetRect()->SetPivot({0.5f, 0.0f});
    strip->GetRect()->SetOffsets({ArtStyle::kPadding, 12.0f}, {-ArtStyle::kPadding, kStripHeight});
    auto* shelf = strip->AddComponent<NineSlicePanel>();
    shelf->sprite = root->GetEngine().Sprites().Get(UiArt::kButtonNeutral);
    shelf->color = Color::FromRGB(0xC58A4E);
    ScrollView* stripView = nullptr;
    GameObject* items = SideScroller(*strip, "Scroll", &stripView);
    kennels->itemsList = items;
    kennels->itemsScroll = stripView;

    // Added after the panel and stretched over the whole screen, so an item being dragged can be
    // shown above both the strip and the yard and is not cut off by their masks.
    GameObject* carry = root->CreateUIChild("DragLayer");
    carry->GetRect()->Stretch();
    kennels->dragLayer = carry;

    // Kennels gets the builders as functions and so can add rows without knowing how they are laid
    // out.
    kennels->listItem = [](GameObject& l) { return BuildKennel(l); };
    kennels->itemsListItem = [](GameObject& s) {
        ItemIcon* icon = ItemIcon::Build(s, "Item", Kennels::kIconSize);
        return icon;
    };
    root->SetActive(false);
}

KennelListItem* KennelScreens::BuildKennel(GameObject& list) {
    GameObject* root = list.CreateUIChild("Kennel");
    root->GetRect()->SetSizeDelta({KennelArt::kKennelWidth, 0.0f});
    // Makes the full area of the row react to the pointer, which the row's click and drop handlers
    // depend on, since the pictures inside let it through.
    auto* hit = root->AddComponent<UIImage>();
    hit->color = Color::Clear();
    auto* row = root->AddComponent<KennelListItem>();

    row->runnerName = KennelWidgets::Label(*root, "Name", ArtStyle::kBodySize, {0.5f, 1.0f},
                                           {0.0f, -4.0f}, {KennelArt::kKennelWidth, kNameHeight});
    row->runnerName.Get()->alignment = TextAlign::Center;
    row->runnerName.Get()->wrap = false;

    // The kennel: planks under a roof in the hound's second colour.
    GameObject* house = root->CreateUIChild("House");
    house->GetRect()->Stretch();
    // The house fills what remains between the 96 units of bars below and the name above, which
    // takes 48 and a gap of 8.
    house->GetRect()->SetOffsets({0.0f, kBarsHeight}, {0.0f, -kNameHeight - 8.0f});
    UIImage* body = Picture(*house, "Body", KennelArt::kKennel);
    body->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    body->GetRect()->SetPivot({0.5f, 0.0f});
    body->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 200.0f});
    UIImage* roof = Picture(*house, "Roof", KennelArt::kRoof);
    roof->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    roof->GetRect()->SetPivot({0.5f, 0.0f});
    // The roof starts at 196 while the walls end at 200, so the overlap of 4 hides the seam. It
    // juts out 6 units on either side and keeps the 100 units of height its sprite was drawn with.
    roof->GetRect()->SetOffsets({-6.0f, 196.0f}, {6.0f, 296.0f});
    // Stands until Init sets the hound's colour. A vacant kennel keeps it, because Init returns
    // before reaching the roof.
    roof->color = Color::FromRGB(0x6E4423);
    row->kennelRoof = roof;
    row->house = house;

    // As a child of the house the portrait vanishes with it; Init also switches it separately for
    // hounds that are away.
    GameObject* portrait = house->CreateUIChild("Portrait");
    portrait->GetRect()->Place({0.5f, 0.0f}, {-10.0f, 4.0f}, {230.0f, 170.0f});
    auto* image = portrait->AddComponent<UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* look = portrait->AddComponent<RunnerPortrait>();
    look->portrait = image;
    row->portrait = look;

    Text* icons = KennelWidgets::Label(*house, "Icons", ArtStyle::kBodySize + 4.0f, {1.0f, 0.0f},
                                       {-2.0f, 8.0f}, {56.0f, 240.0f});
    // Aligned to the bottom, the column of icons grows upwards from the kennel's floor, so a
    // single icon sits low beside the door.
    icons->verticalAlignment = TextVAlign::Bottom;
    icons->alignment = TextAlign::Center;
    icons->overflow = TextOverflow::Overflow;
    row->icons = icons;

    Text* popup = KennelWidgets::Label(*house, "Popup", ArtStyle::kTitleSize, {0.5f, 0.5f},
                                       {0.0f, 40.0f}, {260.0f, 90.0f});
    popup->alignment = TextAlign::Center;
    popup->color = Color::FromRGB(0xBAFF82);
    popup->Owner().SetActive(false);
    row->textPopup = popup;

    // An empty kennel invites a hound; the last slot offers a kennel.
    GameObject* invite = house->CreateUIChild("FindHound");
    // The invitation has no click handler of its own: the row's Click opens the market when no
    // hound lives here.
    invite->GetRect()->Place({0.5f, 0.0f}, {0.0f, 20.0f}, {240.0f, 120.0f});
    Text* inviteText = KennelWidgets::Label(*invite, "Text", ArtStyle::kSmallSize, {0.5f, 0.5f},
                                            {0.0f, 0.0f}, {240.0f, 120.0f});
    inviteText->alignment = TextAlign::Center;
    inviteText->color = ArtStyle::kAccent;
    inviteText->SetText("<b>EMPTY</b>\nTap to find\na hound");
    // The names are easily mixed up: buyButton is this invitation to find a hound, while
    // buyKennelButton is the sign for buying a further kennel.
    row->buyButton = invite;

    // Hangs on the row and not on the house, because Init hides the house in exactly the case
    // where this is shown. The offsets are the same, so it takes the house's place.
    GameObject* buy = root->CreateUIChild("BuyKennel");
    buy->GetRect()->Stretch();
    buy->GetRect()->SetOffsets({0.0f, kBarsHeight}, {0.0f, -kNameHeight - 8.0f});
    UIImage* sign = Picture(*buy, "Sign", KennelArt::kBuySign);
    sign->GetRect()->Place({0.5f, 0.5f}, {0.0f, 40.0f}, {180.0f, 180.0f});
    sign->preserveAspect = true;
    WeakRef<KennelListItem> self(row);
    KennelWidgets::Button(*buy, "BuyButton", "BUY KENNEL", true, {0.5f, 0.0f}, {0.0f, 4.0f},
                          {260.0f, 88.0f}, [self] {
                              if (KennelListItem* r = self.Get()) {
                                  r->ClickBuy();
                              }
                          });
    row->buyKennelButton = buy;

    GameObject* stats = root->CreateUIChild("Bars");
    stats->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    stats->GetRect()->SetPivot({0.5f, 0.0f});
    // The inset of 20 on each side of the 320 wide row leaves 280, the width given to the bars.
    // They follow each other in steps of 30 and are 22 high, which leaves 8 between them.
    stats->GetRect()->SetOffsets({20.0f, 4.0f}, {-20.0f, kBarsHeight - 4.0f});
    auto* statsHit = stats->AddComponent<UIImage>();
    statsHit->color = Color::Clear();
    // The bars form a button of their own, so a tap on them explains the bars instead of acting on
    // the hound.
    auto* help = stats->AddComponent<mw::Button>();
    help->onClick.AddListener([] { KennelListItem::ShowStatusBarHelp(); });
    row->healthSlider = KennelWidgets::Bar(*stats, "Health", {0.5f, 1.0f}, {0.0f, -4.0f},
                                           {280.0f, 22.0f}, Color::FromRGB(0xF64140));
    // The happiness bar hands back a second fill through this pointer, which UpdateBars drives
    // with the bonus included. The two fills need separate references, as their targets differ.
    UIImage* bonus = nullptr;
    row->happySlider = KennelWidgets::Bar(*stats, "Happiness", {0.5f, 1.0f}, {0.0f, -34.0f},
                                          {280.0f, 22.0f}, Color::FromRGB(0xFFC83D), &bonus);
    row->happySliderBonus = bonus;
    // This colour and the health bar's are only a start, since UpdateBars sets both anew by the
    // hound's values; happiness keeps the one given here.
    row->fatigueSlider = KennelWidgets::Bar(*stats, "Energy", {0.5f, 1.0f}, {0.0f, -64.0f},
                                            {280.0f, 22.0f}, Color::FromRGB(0x71AEB1));
    row->dogStats = stats;
    return row;
}

}  // namespace mw
