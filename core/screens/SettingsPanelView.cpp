/*
 * Builds the settings screen in code and connects it to its SettingsPanel component. Build works
 * from the outside in: root, component, frame, body, then the two columns, whose controls come
 * from small helpers that create an object, size it and register it as a flex item. The component
 * and most widgets exist before they meet, so the second half of Build hands it the controls it
 * needs and adds the listeners. Those listeners hold weak references, so an event that arrives
 * after the component is gone does nothing.
 */
#include "core/screens/SettingsPanelView.h"

#include <string>
#include <utility>

#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/SettingsArt.h"
#include "core/art/UiArt.h"
#include "core/screens/SettingsLayout.h"
#include "core/screens/SettingsPanel.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/SwitchKnob.h"
#include "ui/ToggleAnimation.h"

namespace mw {

namespace {

constexpr float kRow = ArtStyle::kButtonHeight;
constexpr float kSpacing = 16.0f;
constexpr float kNameLine = 56.0f;
// The buttons with these widths do not grow; the item beside each one in its row takes the
// remaining space.
constexpr float kSendWidth = 180.0f;
constexpr float kDeleteWidth = 340.0f;
constexpr int kReportLimit = 1000;

// Runs the panel's operation on a click while the panel lives.
void OnClick(Button* button, SettingsPanel* panel, void (SettingsPanel::*action)()) {
    WeakRef<SettingsPanel> target(panel);
    button->onClick.AddListener([target, action] {
        if (SettingsPanel* p = target.Get()) {
            (p->*action)();
        }
    });
}

// Makes the object a child of a flex container: fixed along the main axis, stretched across.
template <class T>
T* Flex(T* item, float grow = 0.0f,
        QLFlexChild::Alignment align = QLFlexChild::Alignment::STRETCH) {
    GameObject& o = item->Owner();
    auto* child = o.template AddComponent<QLFlexChild>();
    child->grow = grow;
    child->align = align;
    // Returning the item with its own type lets callers wrap a creation call in Flex and still
    // keep a Button, Text or TextField pointer.
    return item;
}

QLFlexContainer* Column(GameObject& parent, const std::string& name) {
    GameObject* o = parent.CreateUIChild(name);
    o->GetRect()->SetSizeDelta({SettingsLayout::kColumnMax, 100.0f});
    auto* column = o->AddComponent<QLFlexContainer>();
    // The main axis is vertical here, so the default STRETCH of the children acts on their width
    // and their heights stay as given. Row leaves the direction untouched.
    column->horizontal = false;
    column->align = QLFlexContainer::Alignment::START;
    column->spacing = kSpacing;
    return Flex(column);
}

QLFlexContainer* Row(GameObject& parent, const std::string& name) {
    GameObject* o = parent.CreateUIChild(name);
    o->GetRect()->SetSizeDelta({SettingsLayout::kColumnMax, kRow});
    auto* row = o->AddComponent<QLFlexContainer>();
    row->spacing = kSpacing;
    return Flex(row);
}

// A row with its label on the left and the switch's pill at the right; the whole row is the
// toggle, the knob slides when it changes.
Toggle* Switch(GameObject& column, const std::string& name, const std::string& label) {
    Engine& engine = column.GetEngine();
    GameObject* o = column.CreateUIChild(name);
    o->GetRect()->SetSizeDelta({SettingsLayout::kColumnMax, kRow});
    auto* back = o->AddComponent<UIImage>();
    // Transparent at rest, but still an image over the whole row that the toggle can use as its
    // graphic. Both colours given to SetColors differ only in alpha, so the hue stays the same
    // between them.
    back->color = ArtStyle::kHeaderBand.WithAlpha(0.0f);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->targetGraphic = back;
    toggle->SetColors(ArtStyle::kHeaderBand.WithAlpha(0.0f), ArtStyle::kHeaderBand);
    auto* row = o->AddComponent<QLFlexContainer>();
    row->paddingLeft = 8.0f;
    row->paddingRight = 8.0f;
    row->spacing = kSpacing;
    Flex(row);

    Text* text = ControlFactory::CreateLabel(*o, "Label", label, {100.0f, kRow},
                                             ArtStyle::kBodySize, TextAlign::Left);
    // Growth 1 gives the label all the spare width, which pushes the track to the right end of the
    // row.
    Flex(text, 1.0f);

    GameObject* track = o->CreateUIChild("Track");
    track->GetRect()->SetSizeDelta({SettingsArt::kTrackWidth, SettingsArt::kTrackHeight});
    auto* off = track->AddComponent<UIImage>();
    off->sprite = engine.Sprites().Get(SettingsArt::kTrackOff);
    // None of the track's pictures takes pointer hits, so a tap on the pill reaches the row that
    // carries the toggle.
    off->raycastTarget = false;
    // CENTER keeps the track at its own height; the default would stretch it to the height of the
    // row.
    Flex(off, 0.0f, QLFlexChild::Alignment::CENTER);
    GameObject* on = track->CreateUIChild("On");
    on->GetRect()->Stretch();
    auto* onLook = on->AddComponent<UIImage>();
    onLook->sprite = engine.Sprites().Get(SettingsArt::kTrackOn);
    onLook->raycastTarget = false;
    // The "on" picture fills the same rectangle as the "off" one beneath it, so the toggle has
    // just this one object to show or hide.
    toggle->checkMark = on;
    GameObject* knob = track->CreateUIChild("Knob");
    knob->GetRect()->Place({0.5f, 0.5f}, {}, {SettingsArt::kKnobSize, SettingsArt::kKnobSize});
    auto* knobLook = knob->AddComponent<UIImage>();
    knobLook->sprite = engine.Sprites().Get(SettingsArt::kKnob);
    knobLook->raycastTarget = false;

    // Half the difference of width and height leaves the knob's centre half a track height from
    // either end. A track of 100 by 60 would give 20: the knob moves between -20 and 20 around the
    // middle and stops 30 from each edge.
    const float travel = (SettingsArt::kTrackWidth - SettingsArt::kTrackHeight) / 2.0f;
    auto* slide = track->AddComponent<SwitchKnob>();
    slide->knob = knob;
    slide->offX = -travel;
    slide->onX = travel;
    auto* animation = o->AddComponent<ToggleAnimation>();
    animation->targetToggle = toggle;
    WeakRef<SwitchKnob> knobRef(slide);
    // The animation sits on the row and the knob's mover on the track below it. These two
    // callbacks are the link between them, and they do nothing once the mover is gone.
    animation->setTrigger = [knobRef](std::string_view trigger) {
        if (SwitchKnob* k = knobRef.Get()) {
            k->SetTrigger(trigger);
        }
    };
    animation->setSpeed = [knobRef](float speed) {
        if (SwitchKnob* k = knobRef.Get()) {
            k->SetSpeed(speed);
        }
    };
    // The starting state is set last, when the check mark and the animation are in place. Build
    // adds its own listener after this returns, so this call cannot reach it.
    toggle->SetIsOn(false, false);
    return toggle;
}

Button* WideButton(GameObject& parent, const std::string& name, const std::string& label,
                   ButtonKind kind) {
    return Flex(ControlFactory::CreateButton(parent, name, label, kind,
                                             {SettingsLayout::kColumnMax, kRow}));
}

void BuildFrame(GameObject& panel, SettingsPanel* settings) {
    Engine& engine = panel.GetEngine();
    MessageBoxView::AddPanelBackground(panel);
    GameObject* band = MessageBoxView::AddHeaderBand(panel, SettingsLayout::kHeader);
    Text* title = MessageBoxView::MakeText(*band, "Title", ArtStyle::kHeadingSize);
    title->GetRect()->Stretch();
    // The title keeps 110 units free on both sides: more than the close button's 88 plus its
    // offset of 8, and equal so that the text stays centred in the panel.
    title->GetRect()->SetOffsets({110.0f, 0.0f}, {-110.0f, 0.0f});
    title->alignment = TextAlign::Center;
    title->verticalAlignment = TextVAlign::Middle;
    title->wrap = false;
    title->overflow = TextOverflow::Truncate;
    title->SetText("<b>SETTINGS</b>");

    GameObject* close = panel.CreateUIChild("CloseButton");
    close->GetRect()->Place({1.0f, 1.0f}, {-8.0f, -4.0f}, {88.0f, 88.0f});
    auto* closeLook = close->AddComponent<UIImage>();
    closeLook->sprite = engine.Sprites().Get(UiArt::kCloseButton);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->targetGraphic = closeLook;
    OnClick(closeButton, settings, &SettingsPanel::Close);
}

}  // namespace

SettingsPanel* SettingsPanelView::Build(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    // Must run before the Switch calls below, which fetch the track and knob sprites by name.
    SettingsArt::Ensure(engine);
    GameObject* root = parent.CreateUIChild("SettingsPanel");
    root->GetRect()->Stretch();
    auto* dim = root->AddComponent<UIImage>();
    dim->color = ArtStyle::kDim;  // takes the taps meant for the race screen

    GameObject* panel = root->CreateUIChild("Panel");
    panel->GetRect()->Place({0.5f, 0.5f}, {}, {900.0f, 900.0f});
    // Awake hides the panel, so the references go in after the component.
    auto* settings = root->AddComponent<SettingsPanel>();
    BuildFrame(*panel, settings);

    GameObject* bodyObject = panel->CreateUIChild("Body");
    bodyObject->GetRect()->Stretch();
    const float pad = SettingsLayout::kPadding;
    // The body keeps the padding on all four sides and also clears the header at the top. With a
    // padding of 20 and a header of 100, its upper edge would lie 120 below the panel's.
    bodyObject->GetRect()->SetOffsets({pad, pad}, {-pad, -(SettingsLayout::kHeader + pad)});
    auto* body = bodyObject->AddComponent<QLFlexContainer>();

    QLFlexContainer* preferences = Column(*bodyObject, "Preferences");
    GameObject& prefs = preferences->Owner();
    // Created empty; the component receives this label below as signedInAs.
    Text* name = Flex(ControlFactory::CreateLabel(prefs, "SignedInAs", "",
                                                  {SettingsLayout::kColumnMax, kNameLine},
                                                  ArtStyle::kBodySize, TextAlign::Left));
    name->color = ArtStyle::kTextSecondary;
    Toggle* sound = Switch(prefs, "SoundSwitch", "Sound");
    Toggle* background = Switch(prefs, "BackgroundSoundSwitch", "Background sound");
    Toggle* notifications = Switch(prefs, "NotificationsSwitch", "Notifications");
    Toggle* vibrations = Switch(prefs, "VibrationsSwitch", "Vibrations");

    QLFlexContainer* account = Column(*bodyObject, "Account");
    GameObject& acc = account->Owner();
    Button* signOut =
        WideButton(acc, "SignOut", std::string(SettingsPanel::kSignOut), ButtonKind::Neutral);
    QLFlexContainer* accountRow = Row(acc, "AccountRow");
    // The width of 100 is only a base. In a row 700 wide, the delete button takes 340 and the
    // spacing 16, so this button grows to 344.
    Button* accountButton =
        Flex(ControlFactory::CreateButton(accountRow->Owner(), "Account", "ACCOUNT",
                                          ButtonKind::Neutral, {100.0f, kRow}),
             1.0f);
    Button* deleteAccount =
        Flex(ControlFactory::CreateButton(accountRow->Owner(), "DeleteAccount", "DELETE ACCOUNT",
                                          ButtonKind::Danger, {kDeleteWidth, kRow}));
    QLFlexContainer* reportRow = Row(acc, "Report");
    TextField* report = Flex(ControlFactory::CreateTextField(reportRow->Owner(), "ReportText",
                                                             "Describe a problem", {100.0f, kRow}),
                             1.0f);
    report->SetCharacterLimit(kReportLimit);
    Button* send = Flex(ControlFactory::CreateButton(reportRow->Owner(), "SendReport", "SEND",
                                                     ButtonKind::Positive, {kSendWidth, kRow}));
    Button* website = WideButton(acc, "WebSite", "VISIT OUR WEB SITE", ButtonKind::Neutral);

    // Added once both columns exist, because it takes pointers to them. Their order in the list is
    // preferences first, then account.
    auto* layout = panel->AddComponent<SettingsLayout>();
    layout->body = body;
    layout->columns = {preferences, account};

    settings->signedInAs = name;
    settings->soundOnOff = sound;
    settings->bgSoundOnOff = background;
    settings->notificationsOnOff = notifications;
    settings->vibrationsOnOff = vibrations;
    // Finds the child that Switch creates under the name "Label"; renaming it there would break
    // this lookup and the next one.
    settings->vibrationsLabel = vibrations->Owner().Find("Label");
    settings->notificationsLabel = notifications->Owner().Find("Label");
    // This label is made inside ControlFactory rather than here, so the lookup is checked and the
    // field is left alone if no such child exists.
    if (GameObject* label = signOut->Owner().Find("Label")) {
        settings->logoutButtonText = label->GetComponent<Text>();
    }
    settings->debugReport = report;
    // This field and the next take the button's GameObject rather than the Button itself.
    settings->sendDebugReport = &send->Owner();
    settings->requestDataDelete = &deleteAccount->Owner();

    WeakRef<SettingsPanel> self(settings);
    // The new value is not passed on: OverrideBGSound takes no argument, and the component already
    // holds both sound switches.
    sound->onValueChanged.AddListener([self](bool) {
        if (SettingsPanel* s = self.Get()) {
            s->OverrideBGSound();
        }
    });
    OnClick(signOut, settings, &SettingsPanel::SignOut);
    OnClick(accountButton, settings, &SettingsPanel::ClickAccount);
    OnClick(deleteAccount, settings, &SettingsPanel::ClickRequestDelete);
    OnClick(send, settings, &SettingsPanel::SendDebugReport);
    // Submitting from the text field runs the same operation as the SEND button, so both ways of
    // sending stay in step.
    report->onSubmit.AddListener([self](const std::string&) {
        if (SettingsPanel* s = self.Get()) {
            s->SendDebugReport();
        }
    });
    OnClick(website, settings, &SettingsPanel::VisitWebsite);
    return settings;
}

}  // namespace mw
