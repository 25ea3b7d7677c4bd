// The engine loop: roots of the live scene, game and real time, time scale, input, tweens, routines, scenes.
//
// One frame, Engine::Step(realDelta):
//   1. time: frame count + 1; real time += realDelta; game delta = realDelta × time scale; game time += it;
//   2. input: queued pointer and key events are applied; the focus follows the keys; buttons receive
//      OnPointerDown / OnPointerUp / OnClick (a click: down and up over the same button);
//   3. update: Start (once) then Update of every enabled component of every active
//      node, parents before children, siblings in order;
//   4. routines (see routine.h);
//   5. tweens (see tween.h);
//   6. a scene load asked for during the frame happens; nodes destroyed during
//      the frame are freed.
// Drawing is separate (BuildDrawList), so headless tests need no renderer. BuildFrame also tells the front end
// whether the frame must be presented at all: an idle screen is stepped but not drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/focus_manager.h"
#include "engine/scene/frame_change.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/tween.h"

namespace wg {

class AudioDevice;

// Scenes by build index; loading one replaces the scene root's children.
class SceneManager {
 public:
  using Builder = std::function<void(Node& sceneRoot)>;
  void Register(int buildIndex, std::string name, Builder builder);
  // Happens at the end of the current frame (or of the next one when called between frames).
  void LoadScene(int buildIndex);
  // Loads now; for start-up and tests.
  void LoadSceneNow(int buildIndex);
  [[nodiscard]] const std::string& ActiveSceneName() const { return _activeName; }
  [[nodiscard]] int ActiveSceneIndex() const { return _activeIndex; }
  // Raised after a scene was built, with its name.
  Event<const std::string&> OnSceneLoaded;

 private:
  friend class Engine;
  struct Entry {
    int index;
    std::string name;
    Builder builder;
  };
  void RunPending();
  std::vector<Entry> _scenes;
  int _pending = -1;
  int _activeIndex = -1;
  std::string _activeName;
  class Engine* _engine = nullptr;
};

class Engine {
 public:
  static constexpr float kCanvasHeight = 1920;
  static constexpr float kCanvasWidth = 1080;

  // Becomes Current until destroyed. One engine at a time.
  explicit Engine(Vector2 canvasSize = {kCanvasWidth, kCanvasHeight});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine* Current();

  // The scene root fills the canvas; scene loads replace its children.
  [[nodiscard]] Node& Root() { return *_root; }
  // Nodes kept across scene loads; drawn above the scene root.
  [[nodiscard]] Node& PersistentRoot() { return *_persistent; }
  void DontDestroyOnLoad(Node* node);

  [[nodiscard]] Vector2 CanvasSize() const { return _canvasSize; }
  // A new size is told to OnCanvasResized, so that screens lay themselves out again at once.
  void SetCanvasSize(Vector2 size);
  Event<Vector2> OnCanvasResized;
  [[nodiscard]] Color ClearColor() const { return _clearColor; }
  void SetClearColor(Color color) { _clearColor = color; }

  // --- time ---
  void Step(float realDeltaSeconds);
  [[nodiscard]] float DeltaTime() const { return _deltaTime; }
  [[nodiscard]] float UnscaledDeltaTime() const { return _unscaledDelta; }
  [[nodiscard]] double Time() const { return _gameTime; }
  [[nodiscard]] double RealTime() const { return _realTime; }
  [[nodiscard]] int64_t FrameCount() const { return _frame; }
  [[nodiscard]] float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }

  [[nodiscard]] Input& GetInput() { return _input; }
  // The keyboard's focus over the top layer (see focus_manager.h).
  [[nodiscard]] FocusManager& Focus() { return _focus; }
  [[nodiscard]] TweenRunner& TweenSystem() { return *_tweens; }
  [[nodiscard]] RoutineRunner& RoutineSystem() { return *_routines; }
  [[nodiscard]] SceneManager& Scenes() { return _scenes; }

  // --- drawing and touch ---
  void BuildDrawList(DrawList& list);
  // BuildDrawList, then whether the frame must be presented: only when the picture differs from the last one
  // presented. A label change, a tween's move, a clock's new second all show up as a different picture; a
  // screen where nothing visible changed (a finger held still, a tween of something hidden) costs no drawing.
  [[nodiscard]] bool BuildFrame(DrawList& list);
  // The window lost its picture (shown, resized, exposed): the next frame is presented.
  void InvalidateFrame() { _frameChange.Invalidate(); }
  // The topmost touch target under a layout point (from the canvas centre), else null.
  [[nodiscard]] Node* ObjectUnderPoint(Vector2 layoutPoint);
  // The same over nodes already collected in draw order (CollectInDrawOrder of both roots).
  [[nodiscard]] static Node* ObjectUnderPoint(Vector2 layoutPoint, const std::vector<VisitItem>& items);

  // --- platform ---
  [[nodiscard]] AudioDevice* Audio() const { return _audio; }
  void SetAudio(AudioDevice* device) { _audio = device; }
  // Asks the front end to end the run after this frame.
  void Quit() { _quitRequested = true; }
  [[nodiscard]] bool QuitRequested() const { return _quitRequested; }
  void OpenURL(const std::string& url) const;
  void SetUrlOpener(std::function<void(const std::string&)> opener) { _urlOpener = std::move(opener); }
  // Raised by the front end: the application quits / goes to the background (true) or comes back (false).
  Event<> OnApplicationQuit;
  Event<bool> OnApplicationPause;

  // A button went down under the primary pointer this frame: that press is the button's (a lesson's tap to
  // continue that goes at once does not also reach the board under it).
  [[nodiscard]] bool ButtonTookPress() const { return _buttonTookPress; }

  // Keeps a destroyed node alive until the end of the frame.
  void Bury(std::unique_ptr<Node> node);
  // A node is being torn down: drop every plain pointer the engine keeps to it.
  void Forget(const Node* node) {
    if (_pressed == node) _pressed = nullptr;
  }

 private:
  void RunUpdates();
  void DispatchButtons();
  std::unique_ptr<TweenRunner> _tweens;
  std::unique_ptr<RoutineRunner> _routines;
  std::unique_ptr<Node> _root;
  std::unique_ptr<Node> _persistent;
  std::vector<std::unique_ptr<Node>> _graveyard;
  std::vector<std::pair<Node*, uint64_t>> _updateStack;  // a node, and the hierarchy's count its parent was seen at
  Input _input;
  FocusManager _focus;
  SceneManager _scenes;
  FrameChange _frameChange;
  Vector2 _canvasSize;
  Color _clearColor = Color::Hex(0x2B3A67);
  float _deltaTime = 0;
  float _unscaledDelta = 0;
  double _gameTime = 0;
  double _realTime = 0;
  int64_t _frame = 0;
  float _timeScale = 1;
  int _targetFrameRate = 60;
  bool _buttonTookPress = false;
  Node* _pressed = nullptr;  // the button node under the primary pointer when it went down
  AudioDevice* _audio = nullptr;
  bool _quitRequested = false;
  std::function<void(const std::string&)> _urlOpener;
  Engine* _previous = nullptr;
};

}  // namespace wg
