// The gallery: a page for looking at the engine (widgets, pictures, easing, text, sounds).
#include "app/gallery_scene.h"

#include <array>
#include <string>

#include "engine/scene/animator.h"
#include "engine/scene/easing.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "shell/boot/loading_view_model.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/chapter_backdrop_painter.h"
#include "ui/assets/sprite_painter.h"
#include "ui/audio/audio_manager.h"
#include "ui/widgets/layout_helpers.h"

namespace wg::app {
namespace {

// Fills one page with panels that show the engine at work. BuildGallery lays down the backdrop,
// the page and the loading overlay, then calls one function per panel. Those functions place their
// nodes through Box, directly or by way of Text, Picture and Section, with positions measured from
// the parent's centre and y pointing up. Looping tweens keep the panels moving by themselves, and
// the rest happens in button listeners, which hold plain pointers to the nodes and services they
// use.
const Color kInk = Color::Hex(0x3A2E6B);
const Color kPanel = Color::Hex(0xFFFFFF, 0.92f);

Node* Box(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
  Node* n = parent->AddChild(name);
  n->SetSize(size);
  n->SetLocalPosition(position);
  return n;
}

Label* Text(Node* parent, const std::string& text, Vector2 position, float size, Color color = kInk,
            float width = 1000) {
  // The box is 1.3 times the font size high, so size 30 gets a height of 39.
  Node* n = Box(parent, "Label " + text, position, {width, size * 1.3f});
  return n->AddComponent<Label>(text, size, color);
}

Image* Picture(AssetBundleService& assets, Node* parent, const std::string& sprite, Vector2 position, Vector2 size) {
  Node* n = Box(parent, sprite, position, size);
  auto* image = n->AddComponent<Image>();
  image->SetSprite(assets.LoadSprite(sprite));
  // With the aspect kept, size is the box the picture must fit in, not the size it is stretched
  // to.
  image->SetPreserveAspect(true);
  return image;
}

// Takes the panel's upper edge, not its centre: top 870 with height 170 puts the centre at 785 and
// the lower edge at 700. The next panel starts at 690, and the same gap of 10 is kept down the
// page, so a change of one height means moving the panels below.
Node* Section(Node* parent, const std::string& title, float top, float height) {
  Node* panel = Box(parent, "Section " + title, {0, top - height / 2}, {1040, height});
  auto* bg = panel->AddComponent<Image>(kPanel);
  bg->SetShape(ImageShape::RoundedRectangle, 28);
  // The label is 400 wide and centred at -300, so its left edge lies at -500, 20 inside the
  // panel's edge at -520.
  Text(panel, title, {-520 + 20 + 200, height / 2 - 26}, 30, Color::Hex(0x7A6CB0), 400)->SetAlignment(TextAlign::Left);
  return panel;
}

void Icons(AssetBundleService& assets, Node* root) {
  Node* s = Section(root, "General atlas", 870, 170);
  const auto& names = SpritePainter::GeneralSpriteNames();
  // Needs at least eleven names in the list. Steps of 92 from -460 end at 460, which keeps the row
  // centred.
  for (size_t i = 0; i < 11; ++i) {
    const float x = -460.0f + static_cast<float>(i) * 92;
    auto* image = Picture(assets, s, names[i], {x, -5}, {78, 78});
    // The picture loaded by name stays in place when the atlas is not available.
    if (const auto atlas = assets.GeneralAtlas()) image->SetSprite(atlas->GetSprite(names[i]));
    Text(s, names[i], {x, -62}, 15, kInk, 92);
  }
}

void TextSizes(Node* root) {
  Node* s = Section(root, "Text sizes", 690, 150);
  const std::array<float, 6> sizes{24, 36, 48, 64, 80, 96};
  float x = -470;
  for (float size : sizes) {
    auto* label = Text(s, "Ag" + std::to_string(static_cast<int>(size)), {0, -15}, size, kInk, 300);
    // The width is known only once the label exists, so it is made at x 0, measured and then
    // moved. A label 40 wide at x -470 is centred at -450, and the next one starts at -470 + 40 +
    // 24 = -406.
    const float w = label->PreferredWidth();
    label->GetNode()->SetLocalPosition({x + w / 2, -15});
    x += w + 24;
  }
}

void Widgets(AssetBundleService& assets, LoadingViewModel* overlay, Node* root) {
  Node* s = Section(root, "Widgets", 530, 250);
  Node* rounded = Box(s, "Rounded", {-430, 15}, {130, 100});
  rounded->AddComponent<Image>(Color::Hex(0x7E57C2))->SetShape(ImageShape::RoundedRectangle, 30);
  Node* pill = Box(s, "Pill", {-270, 15}, {150, 70});
  pill->AddComponent<Image>(Color::Hex(0x26A69A))->SetShape(ImageShape::Pill);
  Node* ellipse = Box(s, "Ellipse", {-125, 15}, {100, 100});
  ellipse->AddComponent<Image>(Color::Hex(0xEF5350))->SetShape(ImageShape::Ellipse);

  Node* button = Box(s, "PlayButton", {50, 15}, {200, 100});
  auto* face = button->AddComponent<Image>();
  face->SetSprite(assets.LoadSprite("Button_Green"));
  button->AddComponent<Button>()->AddListener([button] { Animate::PunchScale(button, {0.15f, 0.15f}, 0.4f, 6); });
  Text(button, "Play", {0, 4}, 44, Colors::White, 200);

  Node* radial = Box(s, "RadialFill", {230, 15}, {100, 100});
  auto* ring = radial->AddComponent<Image>(Color::Hex(0xFFA726));
  ring->SetShape(ImageShape::Ellipse);
  ring->SetFillMethod(FillMethod::Radial360);
  Animate::FillTo(ring, 0, 2.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);

  Node* bar = Box(s, "Bar", {410, 40}, {180, 40});
  bar->AddComponent<Image>(Color::Hex(0xE0E0E0))->SetShape(ImageShape::Pill);
  Node* fill = Box(bar, "Fill", {0, 0}, {180, 40});
  auto* fillImage = fill->AddComponent<Image>(Color::Hex(0x42A5F5));
  fillImage->SetShape(ImageShape::Pill);
  fillImage->SetFillMethod(FillMethod::Horizontal);
  Animate::FillTo(fillImage, 0.1f, 1.6f).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo);

  // A switch: an animator moves the knob; the state shows in the label.
  Node* sw = Box(s, "Switch", {410, -40}, {120, 56});
  auto* track = sw->AddComponent<Image>(Color::Hex(0xBDBDBD));
  track->SetShape(ImageShape::Pill);
  // The knob travels between -32 and 32. With its radius of 24 it reaches 56 of the track's
  // half-width of 60, which leaves a margin of 4 at either end, the same as above and below.
  Node* knob = Box(sw, "Knob", {-32, 0}, {48, 48});
  knob->AddComponent<Image>(Colors::White)->SetShape(ImageShape::Ellipse);
  auto* animator = sw->AddComponent<Animator>();
  // Join runs the colour change alongside the move appended before it, so the knob and the track
  // finish together.
  animator->AddState("Switch On", [knob, track](Node& n) {
    return Animate::Sequence(&n)
        .Append(Animate::MoveLocal(knob, {32, 0}, 0.15f))
        .Join(Animate::ColorTo(track, Color::Hex(0x66BB6A), 0.15f));
  });
  animator->AddState("Switch Off", [knob, track](Node& n) {
    return Animate::Sequence(&n)
        .Append(Animate::MoveLocal(knob, {-32, 0}, 0.15f))
        .Join(Animate::ColorTo(track, Color::Hex(0xBDBDBD), 0.15f));
  });
  auto* button2 = sw->AddComponent<Button>();
  auto* toggle = sw->AddComponent<SwitchButton>();
  toggle->switchAnimator = animator;
  toggle->switchButton = button2;
  // Called after the animator and the button are assigned. The initial false matches how the
  // switch was built, with the knob at the left and the track grey.
  toggle->Init(false, [](bool) {});

  // Cascaded opacity: a half-transparent group holding an opaque picture.
  Node* faded = Box(s, "Faded", {-420, -85}, {0, 0});
  // The group node has no size of its own; it is there to carry the opacity down to its child.
  faded->AddComponent<CanvasGroup>(0.4f);
  Picture(assets, faded, "Coin-Icon", {0, 0}, {40, 40});
  Text(s, "opacity 0.4", {-320, -85}, 20, kInk, 160);

  // The loading overlay, shown for two seconds.
  Node* loading = Box(s, "ShowLoading", {-100, -85}, {200, 44});
  loading->AddComponent<Image>(Color::Hex(0x5C6BC0))->SetShape(ImageShape::Pill);
  Text(loading, "Loading…", {0, 0}, 24, Colors::White, 200);
  loading->AddComponent<Button>()->AddListener([loading, overlay] {
    overlay->Show();
    // The delay belongs to the button's node, while the overlay is held by pointer and so has to
    // live as long as the button does.
    Animate::Delay(loading, 2.0f, [overlay] { overlay->Hide(); });
  });
}

void Easing(Node* root) {
  Node* s = Section(root, "Easing", 270, 310);
  const std::array<Ease, 10> eases{Ease::Linear,   Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                   Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,  Ease::InOutQuart};
  for (size_t i = 0; i < eases.size(); ++i) {
    // Five columns and two rows: index 7 falls in column 2 of the lower row, at x -410 + 2 * 205 =
    // 0 and y -92. An eleventh ease would land on the sixth, so a longer list needs a third row.
    const float x = -410.0f + static_cast<float>(i % 5) * 205;
    const float y = i < 5 ? 45.0f : -92.0f;
    Node* box = Box(s, std::string(EnumToName(eases[i])), {x, y}, {170, 100});
    box->AddComponent<Image>(Color::Hex(0xF3F0FF))->SetShape(ImageShape::RoundedRectangle, 12);
    // Seventeen samples from t 0 to 1 draw the curve in an area 150 wide and 80 high. For InQuad
    // at t 0.5 the value is 0.25, which puts the dot at x 0 and y -40 + 20 = -20.
    for (int k = 0; k <= 16; ++k) {
      const float t = static_cast<float>(k) / 16.0f;
      Node* dot = Box(box, "Dot", {-75 + 150 * t, -40 + 80 * Evaluate(eases[i], t)}, {6, 6});
      dot->AddComponent<Image>(Color::Hex(0x9575CD))->SetShape(ImageShape::Ellipse);
    }
    Node* mover = Box(box, "Mover", {-75, -40}, {14, 14});
    mover->AddComponent<Image>(Color::Hex(0xFF7043))->SetShape(ImageShape::Ellipse);
    // The ease applies to x and y alike, so the mover runs along the straight diagonal and shows
    // the curve by its changing speed, not by following the dots.
    Animate::MoveLocal(mover, {75, 40}, 1.5f).SetEase(eases[i]).SetLoops(-1, LoopType::Restart);
    Text(box, std::string(EnumToName(eases[i])), {0, -62}, 20, kInk, 170);
  }
}

void Pictures(AssetBundleService& assets, Node* root) {
  Node* s = Section(root, "Wheel slices and chapter pictures", -50, 410);
  Node* wheel = Box(s, "Wheel", {-330, -30}, {0, 0});
  const auto& slices = SpritePainter::SliceSpriteNames();
  for (size_t i = 0; i < slices.size(); ++i) {
    Node* holder = Box(wheel, slices[i], {0, 0}, {0, 0});
    // The holder sits at the hub and does the turning, so the slice inside it swings round the
    // centre. At 60 degrees apart, six slices close the circle.
    holder->SetLocalRotation(-60.0f * static_cast<float>(i));
    // Half of the height of 150 as the offset puts the slice's lower edge on the hub.
    Node* slice = Box(holder, "Slice", {0, 75}, {150, 150});
    if (const auto atlas = assets.SlicesAtlas()) slice->AddComponent<Image>()->SetSprite(atlas->GetSprite(slices[i]));
  }
  // A relative full turn ends at the angle where it began, and the linear ease keeps the speed
  // even, so the loop shows no seam.
  Animate::RotateTo(wheel, -360, 8.0f, RotateMode::Relative).SetEase(Ease::Linear).SetLoops(-1);
  const auto& chapters = ChapterBackdropPainter::ChapterPictureNames();
  for (size_t i = 0; i < chapters.size(); ++i) {
    // Laid out like the easing boxes, five to a row in two rows, which gives room for ten
    // chapters.
    const float x = -80.0f + static_cast<float>(i % 5) * 118;
    const float y = i < 5 ? 60.0f : -130.0f;
    Picture(assets, s, chapters[i], {x, y}, {100, 178});
  }
}

void Sounds(AudioManager& audioManager, Node* root) {
  Node* s = Section(root, "Sounds (tap to play)", -470, 480);
  // Five cells of 190 with gaps of 10 take 990 of the 1000 width, and five rows of 66 take 370 of
  // the 400 height, so 25 sounds fit.
  Node* grid = Box(s, "Grid", {0, -10}, {1000, 400});
  // Five to a row, so every sound of the table fits the section.
  grid->AddComponent<GridLayout>(5, Vector2{190, 66}, Vector2{10, 10});
  for (const auto& [id, entry] : AudioDataReference::AudioReference()) {
    if (id == AudioDataReference::AudioID::NONE) continue;
    Node* b = grid->AddChild(entry.name);
    b->AddComponent<Image>(Color::Hex(0xFFB74D))->SetShape(ImageShape::Pill);
    Text(b, entry.name, {0, 0}, 18, Color::Hex(0x4E342E), 185);
    // Before C++20 a lambda cannot capture a structured binding, so the id is copied into a
    // variable of its own.
    const auto audioId = id;
    AudioManager* audio = &audioManager;
    b->AddComponent<Button>()->AddListener([audioId, b, audio] {
      Animate::PunchScale(b, {0.1f, 0.1f}, 0.3f, 5);
      // The music button is a toggle that asks the audio manager what is playing, so it holds no
      // state of its own; the other buttons play their sound on each tap.
      if (audioId == AudioDataReference::AudioID::BACKGROUND_MUSIC) {
        if (audio->IsAudioPlaying(audioId)) {
          audio->StopAllAudioBGM(1.0f);
        } else {
          audio->PlayAudioBGM(audioId, true, 1.0f);
        }
      } else {
        audio->PlayAudio(AudioManager::GameAudioType::SFX, audioId, 1, false, 0);
      }
    });
  }
}

}  // namespace

void BuildGallery(Node& parent, const MainSceneParts& parts) {
  AssetBundleService& assets = parts.assets;
  Node* page = parent.AddChild("Gallery");
  page->Stretch();
  auto* bg = page->AddComponent<Image>();
  bg->SetSprite(assets.LoadSprite("chapter_1"));
  Node* content = page->AddChild("Page");
  // A fixed design size: the panels are 1040 wide, which leaves 20 at either side, and the last
  // one ends at -950, just inside the lower edge at -960.
  content->SetSize({1080, 1920});
  Text(content, "Engine gallery", {0, 910}, 56, Colors::White);
  // The overlay over the page, as the game has it over its screens.
  LoadingViewModel* overlay = BuildLoadingOverlay(parent, nullptr);
  Icons(assets, content);
  TextSizes(content);
  Widgets(assets, overlay, content);
  Easing(content);
  Pictures(assets, content);
  Sounds(parts.audio, content);
}

}  // namespace wg::app
