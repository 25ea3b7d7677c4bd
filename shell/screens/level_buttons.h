// The three play buttons: the word-search level, the word-stack level and the time challenge. Each shows what
// play will start, refuses politely with a toast when its mode cannot be played yet, and reports a press.
#pragma once

#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"

namespace wg {

class Image;
class Label;
class Node;
struct GameContext;

class ButtonLevelViewModel : public Component {
 public:
  void OnEnable() override;
  void OnClickPlay();
  Label* playText = nullptr;
  GameContext* context = nullptr;
  Event<> EventClickPlay;
};

class ButtonWordStackLevelViewModel : public Component {
 public:
  void OnEnable() override;
  void OnClickPlay();
  Label* playText = nullptr;
  bool isComingSoon = false;  // once set it stays set
  GameContext* context = nullptr;
  Event<> EventClickPlay;
};

class ButtonChallengeLevelViewModel : public Component {
 public:
  static constexpr Color BACKGROUND_LOCK_COLOR{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color BACKGROUND_UNLOCK_COLOR{1, 1, 1, 1};
  void OnEnable() override;
  void OnClickPlay();
  void SetLevelEndData(bool win);
  void UpdateUI();
  [[nodiscard]] bool IsLocked() const;
  Image* backgroundImage = nullptr;
  Node* lockIcon = nullptr;
  Label* buttonText = nullptr;
  bool isFromLevelEnd = false;
  bool isWin = false;
  GameContext* context = nullptr;
  Event<> EventClickPlay;
};

}  // namespace wg
