// The bubble under the word panel showing the letters being selected on the word-stack board.
#pragma once

#include <memory>
#include <string>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

struct GameContext;

class Image;
class Label;
class Node;
class WSLetterBoardViewModel;

class WSConnectingWordViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "WSConnectingWordTemplate";
  static constexpr float BACKGROUND_HEIGHT = 70;
  static constexpr float BACKGROUND_PADDING = 80;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void Start() override;
  void OnDestroy() override;
  // Shows the selection of the board it sits beside, from the board's first selection on.
  void Follow(WSLetterBoardViewModel& board);
  void OnUpdateSelectedLetters(const std::string& letters, ConnectActionStatus connectActionStatus,
                               const std::string& word);
  void UpdateBonusWordFlyTarget(Node* bonusWordsButton) { _bonusWordsButton = bonusWordsButton; }

  [[nodiscard]] Label* WordText() const { return wordText; }
  [[nodiscard]] Node* Bubble() const { return backgroundRectTransform; }

 private:
  Label* wordText = nullptr;
  Image* backgroundImage = nullptr;
  Node* backgroundRectTransform = nullptr;
  Node* _bonusWordsButton = nullptr;
  Vector2 backgroundSize{0, BACKGROUND_HEIGHT};
  Subscription _letters;
};

}  // namespace wg
