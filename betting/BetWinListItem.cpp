/*
 * Builds a hidden list row for a bet win and writes its two lines of text. Create makes the row
 * with both labels and hands them to the component, and Fill splits the record's body at its first
 * blank and sets the labels from the parts. Since enabling the component runs Fill, the record
 * strings have to be in place before the row is activated.
 */
#include "betting/BetWinListItem.h"

#include "betting/BettingArt.h"
#include "core/art/ArtStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/Text.h"
#include "engine/text/RichText.h"

namespace mw {

namespace {

constexpr Color kRowTint = Color::FromRGB(0x2C3E55);

// The label spans the row with 24 units free at each side. The top is measured downwards from the
// row's upper edge, so top 12 with height 46 covers 12 to 58, just above the second line at 60.
Text* Line(GameObject& row, const std::string& name, float size, float top, float height) {
    Text* t = BettingArt::Label(row, name, size);
    RectTransform* rect = t->GetRect();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetOffsets({24.0f, -top - height}, {-24.0f, -top});
    t->alignment = TextAlign::Left;
    t->verticalAlignment = TextVAlign::Middle;
    return t;
}

}  // namespace

BetWinListItem* BetWinListItem::Create(GameObject& list) {
    BettingArt::Ensure(list.GetEngine());
    GameObject* row = BettingArt::Shape(list, "BetWin", BettingArt::kRow);
    row->GetRect()->SetSizeDelta({0.0f, kHeight});
    if (auto* look = row->GetComponent<NineSlicePanel>()) {
        look->color = kRowTint;
    }
    row->SetActive(false);
    auto* item = row->AddComponent<BetWinListItem>();
    Text* title = Line(*row, "ChatTitle", ArtStyle::kBodySize, 12.0f, 46.0f);
    title->color = ArtStyle::kAccent;
    Text* body = Line(*row, "ChatBody", ArtStyle::kSmallSize, 60.0f, 40.0f);
    body->color = ArtStyle::kTextSecondary;
    item->titleText = title;
    item->bodyText = body;
    return item;
}

void BetWinListItem::Fill() {
    const size_t blank = chatBodyText.find(' ');
    // Both parts must be non-empty: "500 Exacta" splits into "500" and "Exacta", while "500", "500
    // " and " Exacta" all return here.
    if (blank == std::string::npos || blank == 0 || blank + 1 >= chatBodyText.size()) {
        return;
    }
    const std::string amount = chatBodyText.substr(0, blank);
    const std::string rest = chatBodyText.substr(blank + 1);
    if (Text* t = titleText.Get()) {
        // The name is escaped before the icon tag is joined on, so markup in a name shows as text
        // and the tag still works.
        t->SetText(RichText::Escape(chatTitleText) + " won <sprite=0>" + amount);
    }
    if (Text* t = bodyText.Get()) {
        t->SetText(RichText::Escape(rest));
    }
}

}  // namespace mw
