// Tweens: small verbs (move, scale, rotate, fade, recolour, …) over game time, with easing, delays, loops,
// sequences and completion callbacks; each is owned by a node and dies with it.
//
//   Animate::MoveLocal(tile, {0, 120}, 0.3f).SetEase(Ease::OutCubic).OnComplete([] { … });
//   Animate::Sequence(node)
//       .Append(Animate::ScaleTo(node, 1.2f, 0.1f))
//       .Append(Animate::ScaleTo(node, 1.0f, 0.1f))
//       .AppendInterval(0.5f)
//       .SetLoops(-1);
//
// When code runs:
// - A tween starts counting in the frame after the one it was created in: after
//   Step(dt) has run k times it has advanced k·dt (less its delay). Tweens
//   advance in the tween phase of Engine::Step (after Update and routines).
// - Its start values are read when its delay has passed ("from where it is then").
// - OnComplete runs inside the tween phase of the frame in which it ends, after
//   the end value was applied; with loops it runs once, at the very end.
// - Default ease: OutQuad. Default time: game time (stopped by a time scale of
//   0); SetUnscaled(true) uses real time.
// End states: completed (OnComplete ran), killed (Kill, the owner's KillTweens,
// or the owner destroyed: no callback unless killed with complete = true).
// Tweens in a sequence are driven by it and cannot be killed on their own
// except through their owner.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "engine/scene/easing.h"

namespace wg {

class Node;
class Image;
class Label;
class CanvasGroup;
class TweenRunner;

enum class LoopType { Restart, Yoyo };
// Shortest: turn the short way to the angle; Absolute: go through every degree
// from the current angle to the given one (720 = two full turns from 0);
// Relative: turn by the given degrees.
enum class RotateMode { Shortest, Absolute, Relative };

class Tween {
 public:
  Tween(Node* owner, float duration);
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Delay + every loop; infinite for endless loops.
  [[nodiscard]] float FullDuration() const;
  // Moves to a time counted from creation (delay included) and applies it.
  void GoTo(float time);

  Node* owner;
  float duration;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  std::string id;
  std::function<void()> onBegin;        // reads the start values
  std::function<void(float)> apply;     // eased progress 0..1
  std::function<void(float)> applyRaw;  // raw progress 0..1 (punch), used instead of apply when set
  std::function<void()> onComplete;

  float elapsed = 0;
  bool begun = false;
  bool completed = false;
  bool killed = false;
  class SequenceTween* parent = nullptr;
  int64_t createdFrame = 0;

 protected:
  friend class SequenceTween;
  friend class TweenRunner;
  virtual void ApplyAt(float timeInLoop);
  virtual void Rewind();
  virtual void KillOwnedBy(Node* node, bool complete);
  int _lastLoop = -1;
};

class SequenceTween : public Tween {
 public:
  explicit SequenceTween(Node* ownerNode) : Tween(ownerNode, 0) { ease = Ease::Linear; }
  void Add(std::shared_ptr<Tween> child, float start);
  [[nodiscard]] float LastStart() const { return _lastStart; }

 protected:
  void ApplyAt(float timeInLoop) override;
  void Rewind() override;
  void KillOwnedBy(Node* node, bool complete) override;

 private:
  struct Item {
    std::shared_ptr<Tween> tween;
    float start;
  };
  std::vector<Item> _items;
  float _lastStart = 0;
};

// Weak, chainable handle of a tween; harmless after the tween ended.
template <typename Self>
class TweenSettings {
 public:
  Self& SetEase(Ease e) {
    return Set([&](Tween& t) { t.ease = e; });
  }
  Self& SetDelay(float seconds) {
    return Set([&](Tween& t) { t.delay = seconds; });
  }
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Set([&](Tween& t) { t.loops = count == 0 ? 1 : count, t.loopType = type; });
  }
  Self& SetUnscaled(bool unscaled = true) {
    return Set([&](Tween& t) { t.unscaled = unscaled; });
  }
  Self& SetId(std::string id) {
    return Set([&](Tween& t) { t.id = std::move(id); });
  }
  Self& OnComplete(std::function<void()> callback) {
    return Set([&](Tween& t) { t.onComplete = std::move(callback); });
  }
  Self& SetPaused(bool paused) {
    return Set([&](Tween& t) { t.paused = paused; });
  }

  // With `complete`, jumps to the end value and runs OnComplete first.
  void Kill(bool complete = false);
  // Neither completed nor killed.
  [[nodiscard]] bool IsActive() const {
    auto t = _tween.lock();
    return t && !t->killed && !t->completed;
  }
  [[nodiscard]] std::shared_ptr<Tween> Get() const { return _tween.lock(); }

 protected:
  TweenSettings() = default;
  explicit TweenSettings(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}
  template <typename F>
  Self& Set(F&& f) {
    if (auto t = _tween.lock()) f(*t);
    return static_cast<Self&>(*this);
  }
  std::weak_ptr<Tween> _tween;
};

class TweenHandle : public TweenSettings<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : TweenSettings(std::move(tween)) {}
};

class SequenceHandle : public TweenSettings<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<Tween> tween) : TweenSettings(std::move(tween)) {}
  // After everything added so far.
  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& Append(const SequenceHandle& sequence);
  // At the start of the last appended item.
  SequenceHandle& Join(const TweenHandle& tween);
  // At a time from the sequence's start.
  SequenceHandle& Insert(float at, const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> callback);
  SequenceHandle& InsertCallback(float at, std::function<void()> callback);

 private:
  SequenceHandle& Add(const std::shared_ptr<Tween>& child, bool join, std::optional<float> at = std::nullopt);
};

// Owns every top-level tween; one per engine.
class TweenRunner {
 public:
  ~TweenRunner();
  std::shared_ptr<Tween> Register(std::shared_ptr<Tween> tween);
  // The tween phase of one frame.
  void Tick(float gameDelta, float realDelta, int64_t frame);
  void KillOwnedBy(Node* owner, bool complete);
  // Kills the tweens of `owner` with that id (SetId).
  void Kill(Node* owner, const std::string& id, bool complete = false);
  [[nodiscard]] size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<Tween>> _tweens;
};

namespace Animate {
// Positions: local (layout units, as Node::LocalPosition), layout (from the
// canvas centre), world (world units).
TweenHandle MoveLocal(Node* node, Vector2 to, float seconds);
TweenHandle MoveLayout(Node* node, Vector2 to, float seconds);
TweenHandle MoveWorld(Node* node, Vector2 to, float seconds);
// Duration = distance from the current position ÷ speed, fixed when called.
TweenHandle MoveLocalAtSpeed(Node* node, Vector2 to, float speed);
TweenHandle MoveWorldAtSpeed(Node* node, Vector2 to, float speed);
TweenHandle ScaleTo(Node* node, Vector2 to, float seconds);
TweenHandle ScaleTo(Node* node, float to, float seconds);
// Shakes the scale around its start by `punch`, `vibrato` swings, and returns to it.
// Elasticity 1 swings fully to the other side, 0 not at all.
TweenHandle PunchScale(Node* node, Vector2 punch, float seconds, int vibrato = 10, float elasticity = 1);
TweenHandle RotateTo(Node* node, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
TweenHandle Fade(CanvasGroup* group, float to, float seconds);
TweenHandle Fade(Image* image, float to, float seconds);
TweenHandle Fade(Label* label, float to, float seconds);
TweenHandle ColorTo(Image* image, Color to, float seconds);
TweenHandle ColorTo(Label* label, Color to, float seconds);
TweenHandle FontSizeTo(Label* label, float to, float seconds);
TweenHandle FillTo(Image* image, float to, float seconds);
TweenHandle SizeTo(Node* node, Vector2 to, float seconds);
// Any float: `setter` receives the value each frame.
TweenHandle Float(Node* owner, float from, float to, float seconds, std::function<void(float)> setter);
// Calls `callback` after `seconds` (game time unless SetUnscaled).
TweenHandle Delay(Node* owner, float seconds, std::function<void()> callback);
SequenceHandle Sequence(Node* owner);
}  // namespace Animate

}  // namespace wg
