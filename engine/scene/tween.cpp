// Tween timing, sequences, the runner and the tween verbs.
#include "engine/scene/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {

// Runs timed changes on nodes. An Animate verb builds a tween whose closures read the start value
// and write the blend, and registers it with the engine's runner. Tick adds the frame's delta to
// the elapsed time and calls GoTo, which takes off the delay, finds the current loop and passes
// the time within it to ApplyAt. A sequence's ApplyAt calls GoTo on its children in turn. Handles
// are weak, so the runner or a sequence keeps a tween alive. The owner's _tweenCount counts the
// tweens that still point to it.
Tween::Tween(Node* owner_, float duration_) : owner(owner_), duration(std::max(0.0f, duration_)) {
  if (owner) ++owner->_tweenCount;
}

Tween::~Tween() {
  // KillOwnedBy lowers the count itself and clears owner, so nothing is subtracted twice.
  if (owner) --owner->_tweenCount;
}

float Tween::FullDuration() const {
  if (loops < 0 && duration > 0) return std::numeric_limits<float>::infinity();
  // A delay of 0.5 with three loops of 2 gives 6.5.
  return delay + duration * static_cast<float>(std::max(1, loops));
}

void Tween::GoTo(float time) {
  if (killed) return;
  elapsed = time;
  if (time < delay) return;
  if (!begun) {
    begun = true;
    if (onBegin) onBegin();
  }
  const float local = time - delay;
  bool finished = false;
  int loop = 0;
  float inLoop = 0;
  if (duration <= 0) {
    finished = true;
  } else if (loops >= 0 && local >= duration * static_cast<float>(loops)) {
    finished = true;
    // Overshoot is dropped: two loops of 1 s at local time 2.3 give loop 1 at its full duration,
    // so the last value is exact.
    loop = loops - 1;
    inLoop = duration;
  } else {
    loop = static_cast<int>(std::floor(local / duration));
    inLoop = local - static_cast<float>(loop) * duration;
  }
  // A new Restart loop must clear the completed flags of a sequence's children, or they would not
  // run again. The first pass has no earlier loop to undo.
  if (_lastLoop >= 0 && loop != _lastLoop && loopType == LoopType::Restart) Rewind();
  _lastLoop = loop;
  // Odd Yoyo loops run backwards, so two loops finish on the start value.
  const bool reversed = loopType == LoopType::Yoyo && (loop % 2) == 1;
  ApplyAt(reversed ? duration - inLoop : inLoop);
  if (finished && !completed) {
    // Set before the callback, so a completing Kill from inside it does not run it again.
    completed = true;
    if (onComplete) onComplete();
  }
}

void Tween::ApplyAt(float timeInLoop) {
  const float t = duration > 0 ? std::clamp(timeInLoop / duration, 0.0f, 1.0f) : 1.0f;
  if (applyRaw) {
    applyRaw(t);
  } else if (apply) {
    apply(Evaluate(ease, t));
  }
}

void Tween::Rewind() {
  completed = false;
  _lastLoop = -1;
  // Before onBegin has run there is no start value to go back to. begun stays true, so later loops
  // reuse the first one's start value.
  if (begun) ApplyAt(0);
}

void Tween::KillOwnedBy(Node* node, bool complete) {
  if (owner != node || killed) return;
  if (complete && !completed) GoTo(std::isinf(FullDuration()) ? delay + duration : FullDuration());
  killed = true;
  --owner->_tweenCount;
  // The node may be destroyed next; without the pointer, the destructor leaves it alone.
  owner = nullptr;
}

void SequenceTween::Add(std::shared_ptr<Tween> child, float start) {
  child->parent = this;
  if (child->loops < 0) child->loops = 1;  // an endless child would never let the sequence end
  // The child's length is read once, here, so its delay and loops must be set before it is added.
  // An item that ends earlier than the sequence does not shorten it.
  duration = std::max(duration, start + child->FullDuration());
  // Inserted items count too, so a Join after an Insert starts together with the inserted one.
  _lastStart = start;
  _items.push_back({std::move(child), start});
}

void SequenceTween::ApplyAt(float timeInLoop) {
  for (auto& item : _items) {
    Tween& t = *item.tween;
    if (t.killed || timeInLoop < item.start) continue;
    const float local = timeInLoop - item.start;
    // A finished child is left alone; otherwise it would keep writing its end value over other
    // children that change the same property. When a Yoyo loop brings the time back inside it, it
    // is applied again.
    if (t.completed && local >= t.FullDuration()) continue;
    t.GoTo(local);
  }
}

void SequenceTween::Rewind() {
  // Last to first, so that the earliest start value wins: for scale 1 to 1.2 and then 1.2 to 1,
  // the second child restores 1.2 and the first then restores 1.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    Tween& t = *it->tween;
    if (t.killed) continue;
    t.elapsed = 0;
    t.Rewind();
  }
  completed = false;
  _lastLoop = -1;
}

void SequenceTween::KillOwnedBy(Node* node, bool complete) {
  // Worked out before the calls below, which can change owner and killed.
  const bool mine = owner == node && !killed;
  if (mine && complete && !completed) GoTo(std::isinf(FullDuration()) ? delay + duration : FullDuration());
  // Every child of `node` lets go of it now: the sequence may outlive the node.
  for (auto& item : _items) item.tween->KillOwnedBy(node, complete && !mine);
  if (mine) Tween::KillOwnedBy(node, false);
}

template <typename Self>
void TweenSettings<Self>::Kill(bool complete) {
  // The lock keeps the tween alive while its completion callback runs.
  auto t = _tween.lock();
  if (!t || t->killed) return;
  if (complete && !t->completed) t->GoTo(std::isinf(t->FullDuration()) ? t->delay + t->duration : t->FullDuration());
  // Only the flag changes: Tick drops the tween later, and its destructor lowers the owner's
  // count.
  t->killed = true;
}
// Kill is defined in this source file, so each handle type needs an instantiation here for other
// files to link.
template class TweenSettings<TweenHandle>;
template class TweenSettings<SequenceHandle>;

SequenceHandle& SequenceHandle::Add(const std::shared_ptr<Tween>& child, bool join, std::optional<float> at) {
  auto self = _tween.lock();
  auto* seq = dynamic_cast<SequenceTween*>(self.get());
  // A tween can have one parent only, and a sequence cannot contain itself.
  if (!seq || !child || child->parent != nullptr || child.get() == seq) return *this;
  if (seq->begun) {
    Log::Warning("A tween was added to a sequence that has already started; it is ignored");
    return *this;
  }
  // With a length of 0.3 and a last item starting at 0.1, Append starts at 0.3 and Join at 0.1.
  const float start = at ? *at : join ? seq->LastStart() : seq->duration;
  seq->Add(child, start);
  return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) { return Add(tween.Get(), false); }
SequenceHandle& SequenceHandle::Append(const SequenceHandle& sequence) { return Add(sequence.Get(), false); }
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) { return Add(tween.Get(), true); }
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) { return Add(tween.Get(), false, at); }

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  auto self = _tween.lock();
  if (!self) return *this;
  // A tween with nothing to apply just takes up time: 0.5 after a length of 0.3 makes 0.8.
  return Add(std::make_shared<Tween>(self->owner, seconds), false);
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
  auto self = _tween.lock();
  if (!self) return *this;
  // With zero duration, it completes on the first GoTo at or after its start, which runs the
  // callback.
  auto call = std::make_shared<Tween>(self->owner, 0.0f);
  call->onComplete = std::move(callback);
  return Add(call, false);
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
  auto self = _tween.lock();
  if (!self) return *this;
  auto call = std::make_shared<Tween>(self->owner, 0.0f);
  call->onComplete = std::move(callback);
  // A time past the current end lengthens the sequence.
  return Add(call, false, at);
}

TweenRunner::~TweenRunner() {
  // A shared pointer from Get may outlive the runner; the flag makes its handle report inactive.
  for (auto& t : _tweens) t->killed = true;
}

std::shared_ptr<Tween> TweenRunner::Register(std::shared_ptr<Tween> tween) {
  const Engine* engine = Engine::Current();
  // Tick skips a tween until the frame number exceeds this one, which holds it back to the next
  // frame.
  tween->createdFrame = engine ? engine->FrameCount() : 0;
  _tweens.push_back(tween);
  return tween;
}

void TweenRunner::Tick(float gameDelta, float realDelta, int64_t frame) {
  // Callbacks may register tweens during the loop. The fixed count leaves those for a later frame,
  // and the copied pointer below survives the vector's growth.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = _tweens[i];
    if (t->killed || t->completed || t->parent != nullptr || t->paused || t->createdFrame >= frame) continue;
    t->GoTo(t->elapsed + (t->unscaled ? realDelta : gameDelta));
  }
  // Children of a sequence leave this list too; the sequence holds them from then on.
  std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return t->killed || t->completed || t->parent; });
}

void TweenRunner::KillOwnedBy(Node* owner, bool complete) {
  if (owner->_tweenCount == 0) return;
  // A copy, because completion callbacks may add to the list while it is walked.
  const auto snapshot = _tweens;
  for (const auto& t : snapshot) {
    t->KillOwnedBy(owner, complete);
    if (owner->_tweenCount == 0) break;
  }
}

void TweenRunner::Kill(Node* owner, const std::string& id, bool complete) {
  const auto snapshot = _tweens;
  for (const auto& t : snapshot) {
    // Searches the runner's list alone, so a child that Tick has already left to its sequence is
    // not found by id.
    if (t->owner == owner && t->id == id && !t->killed) TweenHandle(t).Kill(complete);
  }
}

size_t TweenRunner::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->killed && !t->completed; }));
}

namespace Animate {
namespace {

template <typename T = Tween, typename... Args>
std::shared_ptr<T> Make(Node* owner, Args&&... args) {
  Engine* engine = Engine::Current();
  if (engine == nullptr || owner == nullptr) {
    Log::Error("Tween created without an engine or an owner; it does nothing");
    // The verbs turn null into an empty handle, whose setters do nothing, so chained calls still
    // work.
    return nullptr;
  }
  auto tween = std::make_shared<T>(owner, std::forward<Args>(args)...);
  engine->TweenSystem().Register(tween);
  return tween;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

// A tween of a value read at its start and written every frame.
template <typename V, typename Get, typename SetF>
TweenHandle Value(Node* owner, float seconds, V to, Get get, SetF set) {
  auto t = Make(owner, seconds);
  if (!t) return {};
  // Shared by both closures: onBegin fills it and apply reads it. From 10 to 20, a progress of 0.5
  // writes 15.
  auto from = std::make_shared<V>();
  t->onBegin = [from, get] { *from = get(); };
  t->apply = [from, to, set](float k) {
    if constexpr (std::is_same_v<V, Color>) {
      set(Color::Lerp(*from, to, k));
    } else if constexpr (std::is_same_v<V, Vector2>) {
      set(Lerp(*from, to, k));
    } else {
      set(*from + (to - *from) * k);
    }
  };
  return TweenHandle(t);
}

}  // namespace

TweenHandle MoveLocal(Node* n, Vector2 to, float s) {
  return Value(
      n, s, to, [n] { return n->LocalPosition(); }, [n](Vector2 v) { n->SetLocalPosition(v); });
}
TweenHandle MoveLayout(Node* n, Vector2 to, float s) {
  return Value(
      n, s, to, [n] { return n->LayoutPosition(); }, [n](Vector2 v) { n->SetLayoutPosition(v); });
}
TweenHandle MoveWorld(Node* n, Vector2 to, float s) {
  return Value(
      n, s, to, [n] { return n->WorldPosition(); }, [n](Vector2 v) { n->SetWorldPosition(v); });
}
TweenHandle MoveLocalAtSpeed(Node* n, Vector2 to, float speed) {
  const float d = (to - n->LocalPosition()).Length();
  // 300 units at speed 600 take 0.5 s; a speed of zero or less jumps on the first tick. Linear
  // ease keeps the speed even.
  return MoveLocal(n, to, speed > 0 ? d / speed : 0).SetEase(Ease::Linear);
}
TweenHandle MoveWorldAtSpeed(Node* n, Vector2 to, float speed) {
  const float d = (to - n->WorldPosition()).Length();
  return MoveWorld(n, to, speed > 0 ? d / speed : 0).SetEase(Ease::Linear);
}
TweenHandle ScaleTo(Node* n, Vector2 to, float s) {
  return Value(
      n, s, to, [n] { return n->LocalScale(); }, [n](Vector2 v) { n->SetLocalScale(v); });
}
TweenHandle ScaleTo(Node* n, float to, float s) { return ScaleTo(n, Vector2{to, to}, s); }

TweenHandle PunchScale(Node* n, Vector2 punch, float s, int vibrato, float elasticity) {
  auto t = Make(n, s);
  if (!t) return {};
  auto from = std::make_shared<Vector2>();
  t->onBegin = [from, n] { *from = n->LocalScale(); };
  const float swings = static_cast<float>(std::max(1, vibrato));
  t->applyRaw = [from, n, punch, swings, elasticity](float k) {
    // A sine that shrinks to zero at the end, so the scale returns to its start. With 10 swings,
    // progress 0.05 gives 0.95 of the punch, and 0.15 gives -0.85 before elasticity.
    float wave = std::sin(k * swings * 3.14159265f) * (1 - k);
    if (wave < 0) wave *= elasticity;
    n->SetLocalScale(*from + punch * wave);
  };
  return TweenHandle(t);
}

TweenHandle RotateTo(Node* n, float degrees, float s, RotateMode mode) {
  auto t = Make(n, s);
  if (!t) return {};
  auto range = std::make_shared<std::pair<float, float>>();
  t->onBegin = [range, n, degrees, mode] {
    const float from = n->LocalRotation();
    float to = degrees;
    if (mode == RotateMode::Relative) {
      to = from + degrees;
    } else if (mode == RotateMode::Shortest) {
      // From 350 to 10 the difference is -340, which becomes 20, so the turn ends at 370 and is
      // not wrapped.
      float diff = std::fmod(degrees - from, 360.0f);
      if (diff > 180) diff -= 360;
      if (diff < -180) diff += 360;
      to = from + diff;
    }
    *range = {from, to};
  };
  t->apply = [range, n](float k) { n->SetLocalRotation(range->first + (range->second - range->first) * k); };
  return TweenHandle(t);
}

TweenHandle Fade(CanvasGroup* g, float to, float s) {
  return Value(
      g->GetNode(), s, to, [g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); });
}
// Each step changes the alpha of the current colour, so a colour set meanwhile keeps its other
// channels.
TweenHandle Fade(Image* i, float to, float s) {
  return Value(
      i->GetNode(), s, to, [i] { return i->GetColor().a; }, [i](float v) { i->SetColor(i->GetColor().WithAlpha(v)); });
}
TweenHandle Fade(Label* l, float to, float s) {
  return Value(
      l->GetNode(), s, to, [l] { return l->GetColor().a; }, [l](float v) { l->SetColor(l->GetColor().WithAlpha(v)); });
}
TweenHandle ColorTo(Image* i, Color to, float s) {
  return Value(
      i->GetNode(), s, to, [i] { return i->GetColor(); }, [i](Color c) { i->SetColor(c); });
}
TweenHandle ColorTo(Label* l, Color to, float s) {
  return Value(
      l->GetNode(), s, to, [l] { return l->GetColor(); }, [l](Color c) { l->SetColor(c); });
}
TweenHandle FontSizeTo(Label* l, float to, float s) {
  return Value(
      l->GetNode(), s, to, [l] { return l->FontSize(); }, [l](float v) { l->SetFontSize(v); });
}
TweenHandle FillTo(Image* i, float to, float s) {
  return Value(
      i->GetNode(), s, to, [i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); });
}
TweenHandle SizeTo(Node* n, Vector2 to, float s) {
  return Value(
      n, s, to, [n] { return n->Size(); }, [n](Vector2 v) { n->SetSize(v); });
}
TweenHandle Float(Node* owner, float from, float to, float s, std::function<void(float)> setter) {
  return Value(
      owner, s, to, [from] { return from; }, std::move(setter));
}
TweenHandle Delay(Node* owner, float s, std::function<void()> callback) {
  auto t = Make(owner, s);
  if (!t) return {};
  t->ease = Ease::Linear;
  // Calling OnComplete on the returned handle would replace this callback.
  t->onComplete = std::move(callback);
  return TweenHandle(t);
}
SequenceHandle Sequence(Node* owner) {
  // Starts with length zero and grows as items are added, which must happen before its first tick.
  auto t = Make<SequenceTween>(owner);
  return t ? SequenceHandle(t) : SequenceHandle();
}

}  // namespace Animate

}  // namespace wg
