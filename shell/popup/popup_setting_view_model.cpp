// The settings popup.
#include "shell/popup/popup_setting_view_model.h"

#include <functional>
#include <string>
#include <utility>

#include "account/player_settings.h"
#include "core/game_constants.h"
#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/popup/popup_frame.h"
#include "shell/shell_theme.h"
#include "ui/assets/picture_names.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"

namespace wg {
namespace {

// Lets the player change sound, letter size, colours, motion, theme and accessibility settings on
// one card with three pages. BuildTemplate lays out the pages by hand and fills in placeholder
// states; Init then calls the Refresh methods, which read the real state and write it to the
// widgets. A click handler plays the click, changes the setting where it is kept and calls the
// matching Refresh, except for theme and contrast, which have the shell built again. Account
// changes are saved when the popup closes.
constexpr float kKnobTravel = 55;

// Replaces only the first {0}; a text without one comes back unchanged. With the bare text {0} the
// result is the value alone, which Init uses when it has no texts.
std::string Format(std::string text, const std::string& value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Takes a null context, so handlers can call it before their own check.
void Click(const GameContext* context) {
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
}

// The darkened secondary fill, under white labels.
constexpr Color kDarkOrange = Color::Hex(0xA85400);
// The neutral blue darkened so that pale words read on it (4.5 : 1) in both themes.
constexpr Color kDarkBlue = Color::Hex(0x3461D1);

// Who made the pictures and the letters, and under which licences: hidden until the about button is pressed.
Node* BuildAboutPage(Node* card, GameContext& context, PopupSettingViewmodel* popup) {
  Node* page = card->AddChild("AboutPage");
  // The three texts are centred at 470, 220 and -30, which leaves the lower part of the card to
  // the back button at -480.
  float y = 470;
  for (const char* key : {"AboutPictures", "AboutFont", "AboutLicences"}) {
    Label* line = Ui::AddLabel(page, key, context.Text(key), {0, y}, {780, 260}, 44, Look::Colors().textOnPanel);
    line->SetWordWrap(true);
    y -= 250;
  }
  Ui::AddButton(page, "AboutBackButton", context.Text("Text_Back"), {0, -480}, {500, 130}, kDarkBlue,
                [popup] { popup->ShowAbout(false); });
  // Starts hidden; ShowAbout decides later which page is seen.
  page->SetActive(false);
  return page;
}

// A button that says what it is set to.
Label* AddSettingRow(Node* page, const char* name, float y, std::function<void()> onClick) {
  Node* button = Ui::AddButton(page, name, "", {0, y}, {760, 130}, kDarkBlue, std::move(onClick));
  // Left empty here: the caller keeps the returned label, and a Refresh method writes the name and
  // the current value into it.
  return Ui::AddLabel(button, "Text", "", {0, 0}, {720, 110}, 46, Look::Colors().textOnBackdrop);
}

// Text size, high contrast and relaxed timers, with what a relaxed level still earns: hidden until asked for.
Node* BuildAccessibilityPage(Node* card, GameContext& context, PopupSettingViewmodel* popup) {
  Node* page = card->AddChild("AccessibilityPage");
  // The rows are 130 high and 170 apart, from 470 down to 130, so 40 stays free between them.
  popup->textSizeText = AddSettingRow(page, "TextSizeButton", 470, [popup] { popup->OnClickTextSize(); });
  popup->highContrastText = AddSettingRow(page, "HighContrastButton", 300, [popup] { popup->OnClickHighContrast(); });
  popup->relaxedTimersText =
      AddSettingRow(page, "RelaxedTimersButton", 130, [popup] { popup->OnClickRelaxedTimers(); });
  Label* note = Ui::AddLabel(page, "RelaxedTimersNote", context.Text("Text_RelaxedTimersNote"), {0, -110}, {760, 300},
                             44, Look::Colors().textOnPanel);
  note->SetWordWrap(true);
  Ui::AddButton(page, "AccessibilityBackButton", context.Text("Text_Back"), {0, -480}, {500, 130}, kDarkBlue,
                [popup] { popup->ShowAccessibility(false); });
  page->SetActive(false);
  return page;
}

}  // namespace

// The column that comes with the frame is never laid out here, so the card keeps its 920 by 1680
// and each widget its fixed place. Every label and page that Init and the Refresh methods touch
// has to be created here, as most of them are used there without a null check.
std::unique_ptr<Node> PopupSettingViewmodel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>("PopupSettingTemplate");
  auto* popup = root->AddComponent<PopupSettingViewmodel>();
  popup->context = &context;
  auto text = [&context](const char* key) { return context.Text(key); };
  PopupFrame frame = BuildPopupFrame(root.get(), popup, text("Text_Settings"), {920, 1680});
  popup->title = frame.title;
  // The settings and the about page share the card; one shows at a time.
  Node* panel = frame.panel->AddChild("SettingsPage");
  popup->settingsPage = panel;

  // Music and sound: an icon button each, with its name under it.
  Node* music = Ui::AddButton(panel, "MusicButton", "", {-170, 520}, {220, 200}, SwitchFace(true),
                              [popup] { popup->OnClickMusic(); });
  // The icon shown until RefreshIcons reads the account. It has to stay a direct child of the
  // button, because RefreshIcons reaches the button's face through the icon's parent.
  popup->musicImage = Ui::AddIcon(music, "Icon", context.GeneralSprite(Pictures::kMusicOn), {0, 0}, {130, 130});
  Ui::AddLabel(panel, "MusicLabel", text("Text_Music"), {-170, 365}, {300, 70}, 48, Look::Colors().textOnPanel);
  Node* sound = Ui::AddButton(panel, "SoundButton", "", {170, 520}, {220, 200}, SwitchFace(true),
                              [popup] { popup->OnClickSound(); });
  popup->soundImage = Ui::AddIcon(sound, "Icon", context.GeneralSprite(Pictures::kSoundOn), {0, 0}, {130, 130});
  Ui::AddLabel(panel, "SoundLabel", text("Text_Sound"), {170, 365}, {300, 70}, 48, Look::Colors().textOnPanel);

  // Letter size: Small [switch] Large.
  Ui::AddLabel(panel, "LetterSizeLabel", text("Text_LetterSize"), {0, 255}, {760, 70}, 52, Look::Colors().textOnPanel);
  // Small is coloured as the chosen size to match the knob, which starts on the left;
  // RefreshLetterSize corrects both.
  popup->textSmall = Ui::AddLabel(panel, "TextSmall", text("Text_Small"), {-260, 150}, {220, 70}, 48, SizeColor(true));
  popup->textLarge = Ui::AddLabel(panel, "TextLarge", text("Text_Large"), {260, 150}, {220, 70}, 48, SizeColor(false));
  Node* track = panel->AddChild("LetterSizeSwitch");
  track->SetSize({220, 120});
  track->SetLocalPosition({0, 150});
  track->AddComponent<Image>(SwitchFace(false))->SetShape(ImageShape::Pill);
  // The knob moves 55 to either side of the middle. With its half width of 48 it reaches 103, and
  // the track's half width is 110, so 7 stays free at each end. A change to the track or the knob
  // needs a new kKnobTravel.
  popup->letterSizeKnob = track->AddChild("Knob");
  popup->letterSizeKnob->SetSize({96, 96});
  popup->letterSizeKnob->SetLocalPosition({-kKnobTravel, 0});
  // Pale in both themes: a knob the colour of a dark card would vanish into the track.
  popup->letterSizeKnob->AddComponent<Image>(Look::kLightPalette.panel)->SetShape(ImageShape::Ellipse);
  popup->letterSizeSwitch = track->AddComponent<SwitchButton>();
  // The switch is given its button here, ahead of Init, which passes it the state and the handler.
  // Both sit on the track, so a press anywhere on the track counts.
  popup->letterSizeSwitch->switchButton = track->AddComponent<Button>();

  // The colour-vision line colours, reduced motion and the dark theme: one button each that says what it is set to.
  Node* colours = Ui::AddButton(panel, "ColourVisionButton", "", {0, -5}, {760, 130}, kDarkBlue,
                                [popup] { popup->OnClickColourVision(); });
  popup->colourVisionText = Ui::AddLabel(colours, "Text", "", {0, 0}, {720, 110}, 46, Look::Colors().textOnBackdrop);
  Node* motion = Ui::AddButton(panel, "ReduceMotionButton", "", {0, -160}, {760, 130}, kDarkBlue,
                               [popup] { popup->OnClickReduceMotion(); });
  popup->reduceMotionText = Ui::AddLabel(motion, "Text", "", {0, 0}, {720, 110}, 46, Look::Colors().textOnBackdrop);
  Node* dark = Ui::AddButton(panel, "DarkThemeButton", "", {0, -315}, {760, 130}, kDarkBlue,
                             [popup] { popup->OnClickDarkTheme(); });
  popup->darkThemeText = Ui::AddLabel(dark, "Text", "", {0, 0}, {720, 110}, 46, Look::Colors().textOnBackdrop);

  // White on the darkened orange: white on the plain orange would not read.
  Ui::AddButton(panel, "SupportButton", text("Text_Support"), {-200, -470}, {360, 130}, kDarkOrange,
                [popup] { popup->OnClickSupport(); });
  Ui::AddButton(panel, "PrivacyButton", text("Text_PrivacyPolicy"), {200, -470}, {360, 130}, kDarkOrange,
                [popup] { popup->OnClickPrivacy(); });
  Ui::AddButton(panel, "AboutButton", text("Text_About"), {-200, -625}, {360, 130}, kDarkBlue,
                [popup] { popup->ShowAbout(true); });
  Node* easier = Ui::AddButton(panel, "AccessibilityButton", text("Text_Accessibility"), {200, -625}, {360, 130},
                               kDarkBlue, [popup] { popup->ShowAccessibility(true); });
  // Fitted to 330 so that a long translation keeps 15 free at each side of the 360 wide button.
  if (auto* words = easier->GetComponentInChildren<Label>()) Ui::FitFontToWidth(*words, 330, 30);
  popup->versionText = Ui::AddLabel(panel, "Version", "", {0, -755}, {760, 60}, 40, Look::Colors().textGreyed);

  // Both pages are siblings of the settings page on the same card, so the title and the close
  // button stay while the pages change.
  popup->aboutPage = BuildAboutPage(frame.panel, context, popup);
  popup->accessibilityPage = BuildAccessibilityPage(frame.panel, context, popup);
  return root;
}

// Brings all the widgets in line with the saved state, so it must run after BuildTemplate has made
// them. The pages are set last, and the popup therefore opens on the settings page.
void PopupSettingViewmodel::Init(const PopupData&) {
  const LocalizationManager* texts = context ? &context->Texts() : nullptr;
  versionText->SetText(Format(texts ? texts->GetLocalizedValue("VersionText") : "{0}", GameConstants::Version));
  // Without a context the size counts as small.
  const bool large = context && context->services.account->LetterSize() == static_cast<int32_t>(LetterSize::LARGE);
  // The switch gets its state before RefreshLetterSize, which reads isOn from the switch and not
  // from the account.
  letterSizeSwitch->Init(large, [this](bool on) { OnLetterSizeChange(on); });
  RefreshLetterSize();
  RefreshIcons();
  RefreshColourVision();
  RefreshReduceMotion();
  RefreshDarkTheme();
  RefreshAccessibility();
  ShowAbout(false);
}

// One save for the whole visit, however many account settings were changed. Colour vision, reduced
// motion and the accessibility settings are written by their own handlers when pressed.
void PopupSettingViewmodel::OnClosing() {
  // SetLetterSize and the toggles do not save by themselves.
  if (context) context->services.account->Save();
}

void PopupSettingViewmodel::RefreshIcons() {
  if (context == nullptr) return;
  const AccountManager& account = *context->services.account;
  // Reads the account afresh for both icons, so one call serves either toggle.
  musicImage->SetSprite(context->GeneralSprite(account.EnableMusic() ? Pictures::kMusicOn : Pictures::kMusicOff));
  soundImage->SetSprite(context->GeneralSprite(account.EnableSound() ? Pictures::kSoundOn : Pictures::kSoundOff));
  // Not by the icon alone: the button's face greys when off.
  musicImage->GetNode()->Parent()->FindChild("Face")->GetComponent<Image>()->SetColor(
      SwitchFace(account.EnableMusic()));
  // Relies on the button having a child named Face with an Image on it; renaming or removing that
  // child breaks this lookup.
  soundImage->GetNode()->Parent()->FindChild("Face")->GetComponent<Image>()->SetColor(
      SwitchFace(account.EnableSound()));
}

// Shows the switch's own state: the chosen size's word is coloured, the other greyed, and the knob
// slides to its side. For Large the knob goes to 55, for Small to -55. Init calls this too, so a
// popup opened with large letters shows the knob sliding over.
void PopupSettingViewmodel::RefreshLetterSize() {
  const bool large = letterSizeSwitch->isOn;
  textLarge->SetColor(SizeColor(large));
  textSmall->SetColor(SizeColor(!large));
  Animate::MoveLocal(letterSizeKnob, {large ? kKnobTravel : -kKnobTravel, 0}, 0.15f).SetEase(Ease::OutQuad);
  // The track takes the accent colour only for Large; for Small it has the same face as a button
  // that is off.
  if (Image* track = letterSizeSwitch->GetNode()->GetComponent<Image>())
    track->SetColor(large ? Look::Colors().actionSecondary : SwitchFace(false));
}

// The palette is asked directly, not the store, so the label agrees with the colours in use. It
// works without a context too, with an English name in place of the translated one.
void PopupSettingViewmodel::RefreshColourVision() {
  const LocalizationManager* texts = context ? context->services.localization.get() : nullptr;
  const bool on = ConnectLineSpriteViewModel::UsesColourVisionPalette();
  const std::string name = texts ? texts->GetLocalizedValue("Text_ColourVision") : "Colour-vision colours";
  colourVisionText->SetText(name + (on ? ": ON" : ": OFF"));
}

void PopupSettingViewmodel::RefreshReduceMotion() {
  if (context == nullptr) return;
  reduceMotionText->SetText(context->Text("Text_ReduceMotion") + (context->ReduceMotion() ? ": ON" : ": OFF"));
}

void PopupSettingViewmodel::RefreshDarkTheme() {
  if (context == nullptr) return;
  // Goes by the theme being drawn, not by the player's saved choice.
  const bool dark = Look::CurrentTheme() == Look::Theme::Dark;
  darkThemeText->SetText(context->Text("Text_DarkTheme") + (dark ? ": ON" : ": OFF"));
}

// The colour is worked out for the theme at the time of the call and then stays on the label, so a
// theme change shows only after it is set again.
Color PopupSettingViewmodel::SizeColor(bool active) {
  if (active) return Look::Colors().secondaryOnPanel;
  return Look::CurrentTheme() == Look::Theme::Dark ? kDarkSizeInactiveColor : sizeInactiveColor;
}

// The off face differs by theme as well: the track colour in the dark one, the greyed text colour
// in the light one.
Color PopupSettingViewmodel::SwitchFace(bool on) {
  const bool dark = Look::CurrentTheme() == Look::Theme::Dark;
  if (on) return dark ? kDarkSwitchOnFace : kSwitchOnFace;
  return dark ? Look::Colors().track : Look::Colors().textGreyed;
}

// Sets all three pages on each call, so exactly one is left active whichever was showing before.
// False means back to the settings page, which is how the back button and Init use it.
void PopupSettingViewmodel::ShowAbout(bool show) {
  settingsPage->SetActive(!show);
  aboutPage->SetActive(show);
  accessibilityPage->SetActive(false);
  if (context) title->SetText(context->Text(show ? "Text_About" : "Text_Settings"));
}

// The counterpart of ShowAbout for the accessibility page; a new page has to be switched off in
// both.
void PopupSettingViewmodel::ShowAccessibility(bool show) {
  settingsPage->SetActive(!show);
  aboutPage->SetActive(false);
  accessibilityPage->SetActive(show);
  if (context) title->SetText(context->Text(show ? "Text_Accessibility" : "Text_Settings"));
}

void PopupSettingViewmodel::RefreshAccessibility() {
  // These values live in the player settings, not the account; without them the three labels stay
  // empty.
  if (context == nullptr || !context->services.settings) return;
  const PlayerSettings& settings = *context->services.settings;
  // The step is used directly as an index into the percentages, so it has to stay below their
  // number; OnClickTextSize keeps to that by wrapping around.
  textSizeText->SetText(context->Text("Text_TextSize") + ": " +
                        std::to_string(kTextSizePercents[settings.TextSizeStep()]) + " %");
  highContrastText->SetText(context->Text("Text_HighContrast") + (settings.HighContrast() ? ": ON" : ": OFF"));
  // DOUBLE and NONE have texts of their own; whatever else is set reads as off.
  const char* relaxed = settings.RelaxedTimers() == TimerRelaxation::DOUBLE ? "Text_RelaxedTimersDouble"
                        : settings.RelaxedTimers() == TimerRelaxation::NONE ? "Text_RelaxedTimersNone"
                                                                            : "Text_RelaxedTimersOff";
  relaxedTimersText->SetText(context->Text("Text_RelaxedTimers") + ": " + context->Text(relaxed));
}

// Each press goes one step up, and from the last step, kTextSizeSteps - 1, back to 0.
void PopupSettingViewmodel::OnClickTextSize() {
  Click(context);
  if (context == nullptr || !context->services.settings) return;
  PlayerSettings& settings = *context->services.settings;
  (void)settings.SetTextSizeStep((settings.TextSizeStep() + 1) % kTextSizeSteps);
  // The scale is shared by all labels, so it is set once on the class and not on this popup's
  // labels one by one.
  Label::SetTextScale(settings.TextScale());
  RefreshAccessibility();
}

void PopupSettingViewmodel::OnClickHighContrast() {
  Click(context);
  if (context == nullptr || !context->services.settings) return;
  // The theme component is looked up among the parents, so the popup has to hang under the shell's
  // node. When there is none, a press gives the click sound and nothing more.
  ShellTheme* theme = GetNode()->GetComponentInParent<ShellTheme>();
  if (theme == nullptr) return;
  // Built again in the new colours in this frame's update, as a change of theme is.
  theme->ChooseHighContrast(!context->services.settings->HighContrast());
}

// Cycles through three values: 0 to 1, 1 to 2, and 2 back to 0, as (2 + 1) % 3 is 0. It relies on
// TimerRelaxation being numbered 0 to 2; a fourth value would never be reached until the 3 is
// raised.
void PopupSettingViewmodel::OnClickRelaxedTimers() {
  Click(context);
  if (context == nullptr || !context->services.settings) return;
  PlayerSettings& settings = *context->services.settings;
  const auto next = static_cast<TimerRelaxation>((static_cast<int32_t>(settings.RelaxedTimers()) + 1) % 3);
  (void)settings.SetRelaxedTimers(next);
  RefreshAccessibility();
}

void PopupSettingViewmodel::OnClickSound() {
  // The click is asked for before the toggle, so it is played under the old setting and the press
  // that turns sound off can still be heard.
  Click(context);
  if (context == nullptr) return;
  context->services.account->ToggleSound();
  RefreshIcons();
}

// Unlike the sound toggle, this one has to act on what is already playing: the flag alone would
// not start or stop the music.
void PopupSettingViewmodel::OnClickMusic() {
  Click(context);
  if (context == nullptr) return;
  AccountManager& account = *context->services.account;
  account.ToggleMusic();
  if (AudioManager* audio = context->audio) {
    // Read after the toggle, so it tells the new state: on starts the background music, off stops
    // it.
    if (account.EnableMusic()) {
      audio->PlayAudioBGM(AudioDataReference::AudioID::BACKGROUND_MUSIC, true, 1.0f);
    } else {
      audio->StopAllAudioBGM(0);
    }
  }
  RefreshIcons();
}

// Called by the switch with its new state. The account only remembers the size at this point;
// OnClosing saves it.
void PopupSettingViewmodel::OnLetterSizeChange(bool large) {
  Click(context);
  if (context) context->services.account->SetLetterSize(large ? LetterSize::LARGE : LetterSize::SMALL);
  RefreshLetterSize();
}

void PopupSettingViewmodel::OnClickColourVision() {
  Click(context);
  // The new value is the opposite of the palette in use. It is set on the line view at once and
  // also stored as 1 or 0, so the choice is not lost with the run.
  const bool on = !ConnectLineSpriteViewModel::UsesColourVisionPalette();
  ConnectLineSpriteViewModel::SetColourVisionPalette(on);
  if (context) context->services.store->SetInteger(kColourVisionKey, on ? 1 : 0);
  RefreshColourVision();
}

void PopupSettingViewmodel::OnClickReduceMotion() {
  Click(context);
  if (context == nullptr) return;
  // Saved at once: a setting for comfort should not wait for the popup to close.
  (void)context->services.settings->SetReduceMotion(!context->ReduceMotion());
  // Reads the setting back through the context, so the label shows what was really kept.
  RefreshReduceMotion();
}

// Flips the theme on screen: dark becomes LIGHT and light becomes DARK. No label is refreshed
// here, because the popup is built anew and filled by its Init.
void PopupSettingViewmodel::OnClickDarkTheme() {
  Click(context);
  ShellTheme* theme = GetNode()->GetComponentInParent<ShellTheme>();
  if (theme == nullptr) return;
  // The shell, this popup with it, is built again in the new theme in this frame's update.
  theme->Choose(Look::CurrentTheme() == Look::Theme::Dark ? ThemeChoice::LIGHT : ThemeChoice::DARK);
}

void PopupSettingViewmodel::OnClickSupport() {
  Click(context);
  // A fixed address, so this needs only a running engine.
  if (Engine* engine = Engine::Current()) engine->OpenURL(kSupportAddress);
}

void PopupSettingViewmodel::OnClickPrivacy() {
  Click(context);
  // The address comes from the ads service, so here the context is needed as well as the engine;
  // without either, the press only clicks.
  if (Engine* engine = Engine::Current(); engine && context) engine->OpenURL(context->services.ads->privacyPolicyUrl);
}

}  // namespace wg
