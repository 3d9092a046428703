/*
 * Builds a demo scene of the interface toolkit: a race area with a panel, and a chat area handed
 * to the layout resizer. Inside the panel a flex column stacks a header with a countdown, a row of
 * buttons, a recycling list and a line of links. Build only creates and connects the objects; the
 * list gets its rows in the first Update of a small filler component, and from then on another
 * component scrolls it up and down. The components hold plain pointers to each other, set right
 * after creation, before any update uses them.
 */
#include "app/ToolkitDemo.h"

#include <string>

#include "core/Utils.h"
#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "ui/ButtonPress.h"
#include "ui/ClickableLinks.h"
#include "ui/ColumnLayout.h"
#include "ui/CountdownRichText.h"
#include "ui/IQLItemRenderer.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/QLSmartPanel.h"
#include "ui/QLVerticalList.h"
#include "ui/WebLayoutResizer.h"

namespace mw {

namespace {

const Color kPanel = Color::FromRGB(0x1E2A3A, 0.94f);
const Color kHeader = Color::FromRGB(0x2C3E55);
const Color kNeutral = Color::FromRGB(0x3A4E66);
const Color kPositive = Color::FromRGB(0x3FB950);
const Color kSecondary = Color::FromRGB(0xB8C7D9);

// The text stretches over its parent, so the parent's size sets the text box. It stays on one
// line, cut off when too long, and takes no raycasts, which leaves clicks to the object beneath.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            TextAlign align = TextAlign::Left) {
    GameObject* o = parent->CreateUIChild(name);
    o->GetRect()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = align;
    t->verticalAlignment = TextVAlign::Middle;
    t->wrap = false;
    t->overflow = TextOverflow::Truncate;
    t->raycastTarget = false;
    return t;
}

GameObject* Box(GameObject* parent, const std::string& name, Vec2 size, Color color) {
    GameObject* o = parent->CreateUIChild(name);
    o->GetRect()->Place({0.5f, 0.5f}, {}, size);
    o->AddComponent<UIImage>()->color = color;
    return o;
}

// A race row of the list.
class DemoRow : public Component, public IQLItemRenderer {
public:
    // Set by the list's row factory; Populate uses all three without a check, so a row must not be
    // filled before they are.
    Text* number = nullptr;
    Text* status = nullptr;
    UIImage* background = nullptr;
    void Populate(const JSONObject& jo) override {
        // Rows are recycled, so each call has to rewrite everything that depends on the data. Id
        // 4950 divides by 3 and is even, giving RESULTS on the neutral colour; 4951 gives BET on
        // the header colour.
        int id = jo.value("id", 0);
        number->SetText("<b>#" + Utils::PadRaceNo(std::to_string(id)) + "</b>  " +
                        jo.value("name", std::string()));
        bool open = id % 3 != 0;
        status->SetText(open ? "<color=#BAFF82>BET</color>" : "RESULTS");
        background->color = id % 2 ? kHeader : kNeutral;
    }
};

// Scrolls the list down and back up, as a thumb would.
class AutoScroll : public Component {
public:
    QLVerticalList* list = nullptr;

protected:
    void Update() override {
        RectTransform* r = list->GetRect();
        // How far the list overhangs its window. It is zero or less while the rows all fit or none
        // are there yet, and then nothing moves.
        float end = list->totalListHeight - list->viewportHeight;
        if (end <= 0) {
            return;
        }
        // Scaled by the frame time, so the speed is 240 units a second at any frame rate: a frame
        // of 0.05 seconds moves 12 units.
        y_ += dir_ * 240.0f * GetEngine().GetTime().deltaTime;
        // Turns round at either end and puts the position back on the limit. Without that, a long
        // frame followed by a shorter one could leave it still outside, and the direction would
        // flip again.
        if (y_ > end || y_ < 0) {
            dir_ = -dir_;
            y_ = y_ < 0 ? 0 : end;
        }
        r->SetAnchoredPosition({0, y_});
    }

private:
    float y_ = 0;
    float dir_ = 1;
};

const char* const kPlaces[] = {"Ashgrove",      "Millbrook", "Harrow Flats",
                               "Kestrel Downs", "Otterburn", "Saltmarsh"};

}  // namespace

bool ToolkitDemo::TakeFlag(std::vector<std::string>& args) {
    // Removes every occurrence of the flag, so the caller's argument list is left without it, and
    // returns whether there was one.
    return std::erase(args, std::string(kFlag)) > 0;
}

void ToolkitDemo::Build(Engine& engine) {
    engine.CreateObject("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = engine.CreateCanvas("Toolkit Canvas");
    GameObject& root = canvas->Owner();

    GameObject* layout = root.CreateUIChild("WebLayout");
    layout->GetRect()->Stretch();
    auto* resizer = layout->AddComponent<WebLayoutResizer>();

    // The race view: the camera's sky shows through; a turf band and the panel sit on it.
    GameObject* race = layout->CreateUIChild("RaceArea");
    race->GetRect()->Stretch();
    GameObject* turf = race->CreateUIChild("Turf");
    // Anchored to the bottom quarter of the race area; the zero size delta below makes it fill
    // exactly that.
    turf->GetRect()->SetAnchors({0, 0}, {1, 0.25f});
    turf->GetRect()->SetSizeDelta({0, 0});
    turf->AddComponent<UIImage>()->color = Color::FromRGB(0x4E9A3E);

    GameObject* chatPanel = layout->CreateUIChild("ChatPanel");
    chatPanel->GetRect()->Stretch();
    // Starts hidden; the openChat callback below switches it on.
    chatPanel->SetActive(false);
    GameObject* chat = root.CreateUIChild("Chat");
    chat->GetRect()->Stretch();
    chat->AddComponent<UIImage>()->color = kPanel;
    GameObject* chatTitle = chat->CreateUIChild("ChatTitle");
    chatTitle->GetRect()->SetAnchors({0, 1}, {1, 1});
    chatTitle->GetRect()->SetPivot({0.5f, 1});
    // Offsets count from the top edge. The title covers 24 to 120 units below it and the chat
    // line, at -130, starts 10 units further down; the width of -64 leaves 32 on each side.
    chatTitle->GetRect()->SetSizeDelta({-64, 96});
    chatTitle->GetRect()->SetAnchoredPosition({0, -24});
    Label(chatTitle, "Text", "<b>CHAT</b>", 44);
    GameObject* chatLine = chat->CreateUIChild("ChatLine");
    chatLine->GetRect()->SetAnchors({0, 1}, {1, 1});
    chatLine->GetRect()->SetPivot({0.5f, 1});
    chatLine->GetRect()->SetSizeDelta({-64, 60});
    chatLine->GetRect()->SetAnchoredPosition({0, -130});
    Label(chatLine, "Text", "<color=#B8C7D9>The chat room opens here.</color>", 32);
    chat->SetActive(false);
    resizer->chat = chat;
    // Captures a plain pointer, so ChatPanel must live as long as the callback can be called.
    resizer->openChat = [chatPanel] { chatPanel->SetActive(true); };

    // A readable-width panel over the whole height of the race view, a flex column inside.
    GameObject* panel = race->CreateUIChild("Panel");
    panel->GetRect()->SetAnchors({0.5f, 0}, {0.5f, 1});
    // The height is relative to the stretched anchors: -48 leaves 24 units above and below. The
    // width of 1200 lies between the smart panel's limits of 700 and 1400.
    panel->GetRect()->SetSizeDelta({1200, -48});
    panel->AddComponent<UIImage>()->color = kPanel;
    auto* smart = panel->AddComponent<QLSmartPanel>();
    smart->minWidth = 700;
    smart->maxWidth = 1400;
    smart->minGutter = 40;
    GameObject* body = panel->CreateUIChild("Body");
    body->GetRect()->Stretch();
    auto* column = body->AddComponent<QLFlexContainer>();
    column->horizontal = false;
    column->align = QLFlexContainer::Alignment::START;
    column->paddingLeft = column->paddingRight = 32;
    column->paddingTop = column->paddingBottom = 32;
    column->spacing = 24;
    // From here on `panel` means the flex column, so the sections below become its children and
    // not those of the background.
    panel = body;

    // Header: the title takes the free width, the countdown keeps its own.
    GameObject* header = Box(panel, "Header", {100, 88}, kHeader);
    header->AddComponent<QLFlexChild>()->align = QLFlexChild::Alignment::STRETCH;
    auto* row = header->AddComponent<QLFlexContainer>();
    row->paddingLeft = row->paddingRight = 24;
    row->spacing = 16;
    GameObject* title = header->CreateUIChild("Title");
    title->GetRect()->Place({0.5f, 0.5f}, {}, {10, 60});
    title->AddComponent<QLFlexChild>()->grow = 1;
    Label(title, "Text", "<b>RACES</b>", 44);
    GameObject* timer = header->CreateUIChild("NextRace");
    timer->GetRect()->Place({0.5f, 0.5f}, {}, {300, 60});
    timer->AddComponent<QLFlexChild>();
    Text* timerText = Label(timer, "Text", "", 32, TextAlign::Right);
    auto* countdown = timer->AddComponent<CountdownRichText>();
    countdown->textToUpdate = timerText;
    countdown->prefix = "Next race in <b>";
    countdown->countDownFinishedText = "<b>Racing now</b>";
    // 3,661 seconds is 1 hour, 1 minute and 1 second, so no part of the time starts at zero. The
    // target text and wording are set beforehand, ready for the first output.
    countdown->StartCountdown(Utils::GetSyncTime() + 3661);

    // A grid of press buttons.
    GameObject* grid = panel->CreateUIChild("Buttons");
    grid->GetRect()->Place({0.5f, 0.5f}, {}, {100, 10});
    grid->AddComponent<QLFlexChild>()->align = QLFlexChild::Alignment::STRETCH;
    auto* columns = grid->AddComponent<ColumnLayout>();
    // As many columns as labels, so the buttons form a single row; the loop's bound of 4 has to
    // match the array too.
    columns->cols = 4;
    columns->hGap = 16;
    const char* labels[] = {"KENNELS", "BET", "SHOP", "WHEEL"};
    for (int i = 0; i < 4; ++i) {
        GameObject* b = Box(grid, labels[i], {100, 88}, i == 1 ? kPositive : kNeutral);
        b->AddComponent<ButtonPress>()->buttonPress = "buttonPress";
        Label(b, "Label", std::string("<b>") + labels[i] + "</b>", 32, TextAlign::Center);
    }

    // The recycling list in a clipped window that takes the rest of the height.
    GameObject* window = Box(panel, "ListWindow", {100, 100}, Color::FromRGB(0x16202C));
    auto* windowChild = window->AddComponent<QLFlexChild>();
    windowChild->grow = 1;
    windowChild->align = QLFlexChild::Alignment::STRETCH;
    window->AddComponent<RectMask>();
    GameObject* list = window->CreateUIChild("List");
    // Spans the window's width and hangs from its top edge, so raising the vertical position, as
    // AutoScroll does, brings lower rows into view.
    list->GetRect()->SetAnchors({0, 1}, {1, 1});
    list->GetRect()->SetPivot({0.5f, 1});
    list->GetRect()->SetSizeDelta({0, 0});
    auto* vlist = list->AddComponent<QLVerticalList>();
    // Fourteen rows of 88 units with gaps of 8 span 14 * 88 + 13 * 8 = 1,336 units, far fewer
    // objects than one for each entry of a long list.
    vlist->poolSize = 14;
    vlist->verticalSpacing = 8;
    // Makes one empty row and returns it with DemoRow's pointers set, as its Populate requires.
    // The texts stay blank until then.
    vlist->listItem = [](GameObject& parent) {
        GameObject* r = parent.CreateUIChild("RaceRow");
        r->GetRect()->SetAnchors({0, 1}, {1, 1});
        r->GetRect()->SetSizeDelta({-16, 88});
        auto* demoRow = r->AddComponent<DemoRow>();
        demoRow->background = r->AddComponent<UIImage>();
        GameObject* left = r->CreateUIChild("Name");
        left->GetRect()->Stretch();
        // Name and status cover the same area, inset 24 units on each side, and keep apart only by
        // their left and right alignment.
        left->GetRect()->SetSizeDelta({-48, 0});
        demoRow->number = Label(left, "Text", "", 32);
        GameObject* right = r->CreateUIChild("Status");
        right->GetRect()->Stretch();
        right->GetRect()->SetSizeDelta({-48, 0});
        demoRow->status = Label(right, "Text", "", 32, TextAlign::Right);
        return r;
    };
    list->AddComponent<AutoScroll>()->list = vlist;

    // Links under the list.
    GameObject* links = panel->CreateUIChild("Links");
    links->GetRect()->Place({0.5f, 0.5f}, {}, {100, 60});
    links->AddComponent<QLFlexChild>()->align = QLFlexChild::Alignment::STRETCH;
    Text* linkText = Label(links, "Text",
                           "<color=#B8C7D9>Open the</color> <link=kennels><color=#FFB000>"
                           "kennels</color></link> <color=#B8C7D9>or the</color> "
                           "<link=shop><color=#FFB000>shop</color></link>",
                           32);
    // Label turns raycasts off; the links need them back on to notice a tap. The handler sits on
    // the text's own object, not on the surrounding one.
    linkText->raycastTarget = true;
    linkText->Owner().AddComponent<ClickableLinks>()->callback = [](const std::string& id) {
        Utils::Log("link " + id);
    };

    // The rows: filled once the window has its size from the first layout pass.
    class Filler : public Component {
    public:
        QLVerticalList* list = nullptr;

    protected:
        void Update() override {
            // Update runs every frame but the list must be filled once; a second Populate would
            // hand it the same rows again.
            if (done_) {
                return;
            }
            done_ = true;
            std::vector<JSONObject> rows;
            for (int i = 0; i < kRows; ++i) {
                // Place and distance cycle separately, so a name recurs only after 30 rows. Row 7
                // gets id 4957 and "Millbrook 340m": 7 % 6 = 1 picks the place and 300 + 20 * 2
                // the distance.
                rows.push_back({{"id", 4950 + i},
                                {"name", std::string(kPlaces[i % 6]) + " " +
                                             std::to_string(300 + 20 * (i % 5)) + "m"},
                                {"visible", false}});
            }
            list->Populate(std::move(rows), 0);
        }

    private:
        bool done_ = false;
    };
    list->AddComponent<Filler>()->list = vlist;
    (void)kSecondary;
}

}  // namespace mw
