/*
 * Builds the sign-in interface in code: the canvas with its backdrop, card and information bar,
 * then three full-screen panels laid out by the small helpers at the top. Each panel builder moves
 * a running `top` offset down from the header band, then adds its component to the panel's dimmed
 * root and hands it the controls. Build creates the AuthStartup component once the controls it
 * refers to exist, and then wires the clicks. Handlers look up their targets when they run,
 * through weak references or the panels' static `current` pointers, so a missing target is
 * skipped.
 */
#include "core/screens/AuthScreen.h"

#include <functional>
#include <string>
#include <utility>

#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/UiArt.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/CreateAccountPanel.h"
#include "core/screens/LoginPanel.h"
#include "core/screens/PasswordReset.h"
#include "core/screens/SignInArt.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

namespace {

// Layout in canvas units. The plain row step is kRowHeight + kGap, 88 + 20 = 108. The card and
// panel heights are fixed numbers further down, so a change here has to be checked against them.
constexpr float kPanelWidth = 900.0f;
constexpr float kHeaderHeight = 100.0f;
constexpr float kRowHeight = 88.0f;
constexpr float kGap = 20.0f;
constexpr float kInnerWidth = kPanelWidth - 2.0f * ArtStyle::kPadding;
// Character limits. Sign-in and account creation share the password and e-mail limits, so whatever
// could be typed when registering also fits when signing in.
constexpr int kNameLimit = 24;
constexpr int kPasswordLimit = 128;
constexpr int kEmailLimit = 254;

// Puts an object at `top` below its parent's top edge, centred across.
template <class T>
T* AtTop(T* item, float top) {
    RectTransform* r = item->GetRect();
    // Read before the anchors change, because a size delta means a different size under stretched
    // anchors. With both anchors on one point the delta is the size itself, so writing it back
    // keeps the control's dimensions.
    const Vec2 size = r->Size();
    r->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetSizeDelta(size);
    // Negative because y grows upwards: a `top` of 40 puts the item's top edge 40 units below the
    // parent's.
    r->SetAnchoredPosition({0.0f, -top});
    return item;
}

// Runs the action on the component when the button is clicked, while the component lives.
template <class C>
void OnClick(Button* button, C* component, void (C::*action)()) {
    // The listener holds a weak reference, so a click after the component is destroyed does
    // nothing instead of calling through a dangling pointer.
    WeakRef<C> target(component);
    button->onClick.AddListener([target, action] {
        if (C* c = target.Get()) {
            (c->*action)();
        }
    });
}

// Nothing here guards what the action captures, so callers check their own targets inside the
// lambda.
void OnClick(Button* button, std::function<void()> action) {
    button->onClick.AddListener(std::move(action));
}

// Makes an empty line for the information bar. The 1000-unit width is a starting size; Build
// stretches the line across the bar afterwards.
Text* Line(GameObject& parent, const std::string& name, float size, Color color) {
    Text* t = ControlFactory::CreateLabel(parent, name, "", {1000.0f, size * 1.4f}, size,
                                          TextAlign::Center);
    t->color = color;
    t->verticalAlignment = TextVAlign::Middle;
    t->overflow = TextOverflow::Truncate;
    t->raycastTarget = false;
    return t;
}

// A darkened full-screen root with a rounded panel of the given height and its header band.
GameObject* Panel(GameObject& canvas, const std::string& name, const std::string& heading,
                  float height) {
    GameObject* root = canvas.CreateUIChild(name);
    root->GetRect()->Stretch();
    auto* dim = root->AddComponent<UIImage>();
    dim->color = ArtStyle::kDim;  // takes the clicks meant for the screen behind

    GameObject* panel = root->CreateUIChild("Panel");
    panel->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, height});
    MessageBoxView::AddPanelBackground(*panel);
    GameObject* band = MessageBoxView::AddHeaderBand(*panel, kHeaderHeight);
    Text* header = ControlFactory::CreateLabel(*band, "Header", "<b>" + heading + "</b>",
                                               {kInnerWidth, kHeaderHeight}, ArtStyle::kHeadingSize,
                                               TextAlign::Center);
    header->verticalAlignment = TextVAlign::Middle;
    header->wrap = false;
    header->overflow = TextOverflow::Truncate;
    header->raycastTarget = false;
    // Callers put their controls in the inner panel. Its Parent() is the dimmed root, which
    // carries the panel's component and gives object paths such as "LoginPanel/Panel/Email".
    return panel;
}

// Adds a full-width input row at `top`. The caller works out the next row's offset, as nothing
// here advances it.
TextField* Field(GameObject& panel, const std::string& name, const std::string& placeholder,
                 float top, int limit, bool masked) {
    TextField* field = AtTop(
        ControlFactory::CreateTextField(panel, name, placeholder, {kInnerWidth, kRowHeight}), top);
    field->SetCharacterLimit(limit);
    if (masked) {
        field->SetContentType(TextContentType::Password);
    }
    return field;
}

// Two buttons side by side: the action on the left, the way out on the right.
std::pair<Button*, Button*> ButtonRow(GameObject& panel, float top, const std::string& submit,
                                      const std::string& cancel) {
    // Two widths and the gap fill the inner width. If that were 820, each button would be (820 -
    // 20) / 2 = 400 wide with its centre (400 + 20) / 2 = 210 off the middle, so the outer edges
    // would land 410 to either side.
    const float width = (kInnerWidth - kGap) / 2.0f;
    Button* ok = AtTop(ControlFactory::CreateButton(panel, "Submit", submit, ButtonKind::Positive,
                                                    {width, kRowHeight}),
                       top);
    Button* no = AtTop(ControlFactory::CreateButton(panel, "Cancel", cancel, ButtonKind::Neutral,
                                                    {width, kRowHeight}),
                       top);
    const float shift = (width + kGap) / 2.0f;
    // AtTop has centred both buttons, so the sideways shift must follow it. `-top` is repeated
    // because the call replaces both coordinates.
    ok->GetRect()->SetAnchoredPosition({-shift, -top});
    no->GetRect()->SetAnchoredPosition({shift, -top});
    return {ok, no};
}

}  // namespace

AuthStartup* AuthScreen::Build(Engine& engine, SignInServices services) {
    UiArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("AuthUI", 0);
    GameObject& root = canvas->Owner();

    GameObject* backdrop = root.CreateUIChild("Backdrop");
    backdrop->GetRect()->Stretch();
    auto* sky = backdrop->AddComponent<UIImage>();
    sky->sprite = SignInArt::Backdrop(engine);
    sky->raycastTarget = false;

    // A hound on the straight, clear of the card at every window shape.
    GameObject* hound = backdrop->CreateUIChild("Hound");
    hound->GetRect()->SetAnchors({0.18f, 0.21f}, {0.18f, 0.21f});
    // With the pivot at the bottom centre, the anchor marks where the hound's box stands: 18%
    // across and 21% up the backdrop.
    hound->GetRect()->SetPivot({0.5f, 0.0f});
    hound->GetRect()->SetSizeDelta({260.0f, 150.0f});
    auto* houndLook = hound->AddComponent<UIImage>();
    houndLook->sprite = SignInArt::RunningHound(engine);
    houndLook->preserveAspect = true;
    houndLook->raycastTarget = false;

    // AuthStartup sits on this object and switches it off when sign-in succeeds. The backdrop is a
    // sibling, so that does not hide it.
    GameObject* screen = root.CreateUIChild("AuthStartup");
    screen->GetRect()->Stretch();

    // The card with the game's name and the sign-in buttons, a little above the middle.
    const float cardHeight = 700.0f;
    GameObject* card = screen->CreateUIChild("Card");
    card->GetRect()->Place({0.5f, 0.5f}, {0.0f, 70.0f}, {760.0f, cardHeight});
    MessageBoxView::AddPanelBackground(*card);

    // Measured from the card's top, the title takes 40 to 136, the strapline 140 to 180, and the
    // platform button starts at 216.
    Text* title =
        AtTop(ControlFactory::CreateLabel(*card, "Title", "<b>MARROWIND</b>", {696.0f, 96.0f},
                                          ArtStyle::kTitleSize, TextAlign::Center),
              40.0f);
    title->verticalAlignment = TextVAlign::Middle;
    title->wrap = false;
    title->raycastTarget = false;
    Text* strap =
        AtTop(ControlFactory::CreateLabel(*card, "Strapline", "Hound racing, live", {696.0f, 40.0f},
                                          ArtStyle::kSmallSize, TextAlign::Center),
              140.0f);
    strap->color = ArtStyle::kAccent;
    strap->raycastTarget = false;

    const Vec2 buttonSize{600.0f, kRowHeight};
    const float firstButton = 216.0f;
    const float step = kRowHeight + kGap;
    Button* google = AtTop(ControlFactory::CreateButton(*card, "LoginGoogle", "GOOGLE PLAY GAMES",
                                                        ButtonKind::Positive, buttonSize),
                           firstButton);
    // Shares its place with the Google button. AuthStartup hides both at start and later shows
    // just the Google one, so they do not overlap on screen.
    Button* apple = AtTop(ControlFactory::CreateButton(*card, "LoginApple", "OTHER PLATFORM",
                                                       ButtonKind::Neutral, buttonSize),
                          firstButton);
    // The group fills the rest of the card below the platform button.
    GameObject* group = card->CreateUIChild("LoginButtonGroup");
    group->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The group's top edge lies 216 + 108 = 324 below the card's. Its buttons therefore start at
    // 324, 432 and 540 on the card, and the last ends at 628 of 700. Grouping them lets
    // AuthStartup hide the three at once, while the platform button follows its own condition.
    group->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, -(firstButton + step)});
    Button* account =
        AtTop(ControlFactory::CreateButton(*group, "LoginAccount", "SIGN IN WITH E-MAIL",
                                           ButtonKind::Neutral, buttonSize),
              0.0f);
    Button* create = AtTop(ControlFactory::CreateButton(*group, "LoginCreate", "CREATE ACCOUNT",
                                                        ButtonKind::Neutral, buttonSize),
                           step);
    Button* guest = AtTop(ControlFactory::CreateButton(*group, "LoginGuest", "PLAY AS GUEST",
                                                       ButtonKind::Neutral, buttonSize),
                          2.0f * step);

    // Tip, status and version on a band along the bottom.
    GameObject* info = screen->CreateUIChild("InfoBar");
    info->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    info->GetRect()->SetPivot({0.5f, 0.0f});
    // The bar is 190 high. Measured from its bottom edge, the tip takes 102 to 178, the status 57
    // to 95 and the version 10 to 42, so the lines keep clear of each other. Check all three when
    // changing one pair of offsets.
    info->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 190.0f});
    auto* infoLook = info->AddComponent<UIImage>();
    infoLook->color = Color::FromRGB(0x1E2A3A, 0.8f);
    infoLook->raycastTarget = false;
    // The lines run across the band with the panel padding at both ends.
    const float pad = ArtStyle::kPadding;
    Text* tip = Line(*info, "TipText", ArtStyle::kSmallSize, ArtStyle::kText);
    tip->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    tip->GetRect()->SetPivot({0.5f, 1.0f});
    tip->GetRect()->SetOffsets({pad, -88.0f}, {-pad, -12.0f});
    Text* status = Line(*info, "StatusText", ArtStyle::kSmallSize, ArtStyle::kAccent);
    status->GetRect()->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    status->GetRect()->SetOffsets({pad, -38.0f}, {-pad, 0.0f});
    Text* version = Line(*info, "VersionText", 22.0f, ArtStyle::kTextSecondary);
    version->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    version->GetRect()->SetPivot({0.5f, 0.0f});
    version->GetRect()->SetOffsets({pad, 10.0f}, {-pad, 42.0f});

    Button* retry = ControlFactory::CreateButton(*screen, "RetryButton", "RETRY",
                                                 ButtonKind::Positive, {360.0f, kRowHeight});
    retry->GetRect()->SetAnchoredPosition({0.0f, -320.0f});

    // The panels go on the canvas beside the screen object, not inside it, because AuthStartup
    // switches on each direct child of its own object at start.
    BuildLoginPanel(root);
    BuildCreateAccountPanel(root);
    BuildPasswordReset(root);

    // `services` is moved from here and must not be read below. AuthStartup's Start hides and
    // shows controls through the references that follow, so they have to be set before it runs.
    auto* auth = screen->AddComponent<AuthStartup>(std::move(services));
    auth->statusText = status;
    auth->versionText = version;
    auth->tipText = tip;
    auth->button = &retry->Owner();
    auth->loginButtonGroup = group;
    auth->loginGuest = &guest->Owner();
    auth->loginGoogle = &google->Owner();
    auth->loginApple = &apple->Owner();
    auth->loginCreate = &create->Owner();
    auth->loginAccount = &account->Owner();

    OnClick(guest, auth, &AuthStartup::CreateGuest);
    OnClick(google, auth, &AuthStartup::InitGoogleLogin);
    OnClick(apple, auth, &AuthStartup::InitAppleLogin);
    OnClick(retry, auth, &AuthStartup::ClickButton);
    OnClick(account, [] {
        if (LoginPanel::current) {
            LoginPanel::current->Init();
        }
    });
    OnClick(create, [] {
        if (CreateAccountPanel::current) {
            CreateAccountPanel::current->Init();
        }
    });
    return auth;
}

void AuthScreen::BuildLoginPanel(GameObject& canvas) {
    GameObject* panel = Panel(canvas, "LoginPanel", "SIGN IN", 600.0f);
    float top = kHeaderHeight + ArtStyle::kPadding;
    TextField* email = Field(*panel, "Email", "E-mail address", top, kEmailLimit, false);
    top += kRowHeight + kGap;
    TextField* password = Field(*panel, "Password", "Password", top, kPasswordLimit, true);
    top += kRowHeight + ArtStyle::kPadding;
    auto [submit, cancel] = ButtonRow(*panel, top, "SIGN IN", "CANCEL");
    top += kRowHeight + kGap;
    Button* forgot =
        AtTop(ControlFactory::CreateButton(*panel, "Forgot", "FORGOT PASSWORD?",
                                           ButtonKind::Neutral, {kInnerWidth, kRowHeight}),
              top);

    // The component goes on the dimmed root, so its owner covers both the dimming and the panel.
    auto* login = panel->Parent()->AddComponent<LoginPanel>();
    login->email = email;
    login->password = password;
    OnClick(submit, login, &LoginPanel::Submit);
    OnClick(cancel, login, &LoginPanel::Close);
    WeakRef<LoginPanel> self(login);
    // Close comes first so that the sign-in panel gives way to the reset panel.
    // PasswordReset::current is read on the click because Build calls BuildPasswordReset after
    // this method, so the component does not exist yet when the listener is added.
    OnClick(forgot, [self] {
        if (LoginPanel* l = self.Get()) {
            l->Close();
        }
        if (PasswordReset::current) {
            PasswordReset::current->Init();
        }
    });
    // Return in the password field signs in.
    password->onSubmit.AddListener([self](const std::string&) {
        if (LoginPanel* l = self.Get()) {
            l->Submit();
        }
    });
}

// Needs nothing but the canvas, so it can be built without the rest of the sign-in screen. Five
// rows of 108 below the header put the button row at 640 + kPadding and its bottom edge at 728 +
// kPadding, within a panel height of 800.
void AuthScreen::BuildCreateAccountPanel(GameObject& canvas) {
    GameObject* panel = Panel(canvas, "CreateAccountPanel", "CREATE ACCOUNT", 800.0f);
    float top = kHeaderHeight + ArtStyle::kPadding;
    TextField* name =
        Field(*panel, "Username", "Player name (8 or more characters)", top, kNameLimit, false);
    top += kRowHeight + kGap;
    TextField* password =
        Field(*panel, "Password", "Password (8 or more characters)", top, kPasswordLimit, true);
    top += kRowHeight + kGap;
    TextField* confirm =
        Field(*panel, "PasswordConfirm", "Confirm password", top, kPasswordLimit, true);
    top += kRowHeight + kGap;
    TextField* email = Field(*panel, "Email", "E-mail address", top, kEmailLimit, false);
    top += kRowHeight + kGap;
    Toggle* subscriber = AtTop(
        ControlFactory::CreateToggle(*panel, "Subscriber", "Send me news and offers by e-mail",
                                     nullptr, {kInnerWidth, kRowHeight}),
        top);
    top += kRowHeight + kGap;
    auto [submit, cancel] = ButtonRow(*panel, top, "CREATE", "CANCEL");

    auto* create = panel->Parent()->AddComponent<CreateAccountPanel>();
    create->username = name;
    create->password = password;
    create->passwordConfirm = confirm;
    create->email = email;
    create->subscriber = subscriber;
    OnClick(submit, create, &CreateAccountPanel::Submit);
    OnClick(cancel, create, &CreateAccountPanel::Close);
}

// Follows the sign-in panel's pattern, with a 72-unit hint as the first row. The first field
// therefore starts at 100 + 72 + 20 = 192, plus kPadding.
void AuthScreen::BuildPasswordReset(GameObject& canvas) {
    GameObject* panel = Panel(canvas, "PasswordReset", "RESET PASSWORD", 600.0f);
    float top = kHeaderHeight + ArtStyle::kPadding;
    Text* hint = AtTop(ControlFactory::CreateLabel(
                           *panel, "Hint", "Enter your player name, your e-mail address or both.",
                           {kInnerWidth, 72.0f}, ArtStyle::kSmallSize, TextAlign::Center),
                       top);
    hint->color = ArtStyle::kTextSecondary;
    hint->raycastTarget = false;
    top += 72.0f + kGap;
    TextField* name = Field(*panel, "Username", "Player name", top, kNameLimit, false);
    top += kRowHeight + kGap;
    TextField* email = Field(*panel, "Email", "E-mail address", top, kEmailLimit, false);
    top += kRowHeight + ArtStyle::kPadding;
    auto [submit, cancel] = ButtonRow(*panel, top, "SEND LINK", "CANCEL");

    auto* reset = panel->Parent()->AddComponent<PasswordReset>();
    reset->username = name;
    reset->email = email;
    OnClick(submit, reset, &PasswordReset::Submit);
    OnClick(cancel, reset, &PasswordReset::Close);
}

}  // namespace mw
