// The level end's stars.
#include "shell/screens/level_end_stars.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/level_stars.h"
#include "ui/assets/picture_names.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/game_context.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Lays out the level end's row of stars and pops the earned ones in, one after another. Build puts
// a transparent full star on each empty one, and PopIn reveals as many as were earned. Settle
// jumps to the end of that animation, and Shown counts the stars that have fully arrived. The star
// and group lists share one index, and the earned count set by PopIn tells Settle how far to go,
// so the calls must keep this order.
constexpr float kStarSize = 150;
constexpr float kMiddleSize = 180;
constexpr float kSpacing = 200;
constexpr float kMiddleRaise = 24;
constexpr float kPopOvershoot = 1.25f;
// An unearned star: a pale grey slot of the star's shape, half seen, so it reads as empty without colour alone
// (a tint over the gold picture could only darken it to brown).
constexpr std::string_view kEmptyStar = "Tx_star_02";
constexpr Color kEmptyTint{1, 1, 1, 0.55f};
// Rising notes, one per star.
constexpr AudioDataReference::AudioID kStarSounds[] = {AudioDataReference::AudioID::TILE_CONNECT_6,
                                                       AudioDataReference::AudioID::TILE_CONNECT_9,
                                                       AudioDataReference::AudioID::TILE_CONNECT_12};

}  // namespace

void LevelEndStars::Build(Node* parent, GameContext& context, Vector2 position) {
  _context = &context;
  _row = parent->AddChild("Stars");
  _row->SetSize({kSpacing * 2 + kMiddleSize, kMiddleSize + kMiddleRaise});
  _row->SetLocalPosition(position);
  const std::shared_ptr<Sprite> picture = context.GeneralSprite(Pictures::kStar);
  for (int i = 0; i < kMaxStars; ++i) {
    const bool middle = i == 1;
    const float size = middle ? kMiddleSize : kStarSize;
    // Index 1 is the middle: the stars stand at x -200, 0 and 200. The raise is split, 12 up for
    // the middle and 12 down for the others, which keeps the row centred on its node.
    const Vector2 at{kSpacing * static_cast<float>(i - 1), middle ? kMiddleRaise / 2 : -kMiddleRaise / 2};
    Image* empty =
        Ui::AddIcon(_row, "EmptyStar" + std::to_string(i), context.GeneralSprite(kEmptyStar), at, {size, size});
    empty->SetColor(kEmptyTint);
    Image* star = Ui::AddIcon(_row, "Star" + std::to_string(i), picture, at, {size, size});
    _stars.push_back(star->GetNode());
    _groups.push_back(star->GetNode()->AddComponent<CanvasGroup>(0.0f));
  }
}

void LevelEndStars::PopIn(int stars) {
  // Settle indexes the lists up to this count, so a number above kMaxStars must not get through.
  _earned = std::clamp(stars, 0, kMaxStars);
  // The bounce becomes a fade for players who asked for less motion.
  const bool reduced = _context && _context->ReduceMotion();
  for (int i = 0; i < kMaxStars; ++i) {
    Node* star = _stars[static_cast<size_t>(i)];
    CanvasGroup* group = _groups[static_cast<size_t>(i)];
    // Clears what an earlier PopIn left running, including delays not yet over, before the star is
    // reset.
    star->KillTweens();
    group->SetAlpha(0);
    star->SetActive(i < _earned);
    // An unearned star stays inactive, and the empty one in its place remains in view.
    if (i >= _earned) continue;
    const float delay = kFirstDelay + kBetweenStars * static_cast<float>(i);
    // The fade changes alpha only, so with reduced motion the star needs its full size from the
    // start. The bounce grows it from 0.
    star->SetLocalScale(reduced ? 1.0f : 0.0f);
    Animate::Delay(star, delay, [this, star, group, i, reduced] {
      // Played inside the delay so that the note comes with its star; a Settle before then drops
      // the note too.
      if (_context) _context->PlaySound(kStarSounds[i]);
      if (reduced) {
        Animate::Fade(group, 1, kPopSeconds);
        return;
      }
      // Full alpha at once causes no flash, as the star is still at scale 0 and appears by
      // growing.
      group->SetAlpha(1);
      Animate::Sequence(star)
          .Append(Animate::ScaleTo(star, kPopOvershoot, kPopSeconds * 0.6f).SetEase(Ease::OutQuad))
          .Append(Animate::ScaleTo(star, 1.0f, kPopSeconds * 0.4f).SetEase(Ease::InOutQuad));
    });
  }
}

void LevelEndStars::Settle() {
  for (int i = 0; i < _earned; ++i) {
    Node* star = _stars[static_cast<size_t>(i)];
    // Killed first, since a tween still running would overwrite the scale and alpha set below.
    star->KillTweens();
    star->SetLocalScale(1.0f);
    _groups[static_cast<size_t>(i)]->SetAlpha(1);
  }
}

int LevelEndStars::Shown() const {
  int shown = 0;
  for (size_t i = 0; i < _stars.size(); ++i) {
    // A star in the middle of its fade or bounce does not count: it must be active, opaque and
    // within 0.001 of scale 1, a margin for float rounding.
    const bool full =
        _stars[i]->ActiveSelf() && _groups[i]->Alpha() >= 1.0f && std::abs(_stars[i]->LocalScale().x - 1.0f) < 1e-3f;
    shown += full ? 1 : 0;
  }
  return shown;
}

}  // namespace wg
