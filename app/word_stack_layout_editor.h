// The layout editor: one level of the authoring table played or shuffled in the normal word-stack game, and
// its board written back into the table as the level's fixed starting layout.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "wordstack/model/ws_level_parser.h"

namespace wg {
struct GameContext;
class GameServices;
class Label;
class TextField;
class WordStackGameViewModel;
}  // namespace wg

namespace wg::app {

class WordStackLayoutEditorViewModel : public Component {
 public:
  // Builds the label, the number field, the buttons and the game under `root`; loads `level`.
  void Build(Node* root, GameContext& context, std::filesystem::path tablePath, int level);

  // Line `level` of the table (the header is line 0); false when there is no such line or it is no level.
  bool LoadLevel(int level);
  // Writes the board as the loaded level's fixed layout, the rest of the table byte for byte.
  bool OnClickSaveButton();
  bool OnClickNextButton();
  bool OnClickMoveButton();
  void OnClickShuffleButton();

  [[nodiscard]] const std::string& LevelText() const;
  [[nodiscard]] int LevelToLoad() const { return _levelToLoad; }
  [[nodiscard]] WordStackGameViewModel* Game() const { return _wordStackGameViewModel; }
  [[nodiscard]] TextField* InputField() const { return _inputField; }

 private:
  GameServices* _services = nullptr;
  WordStackGameViewModel* _wordStackGameViewModel = nullptr;
  Label* _levelText = nullptr;
  Label* _status = nullptr;
  TextField* _inputField = nullptr;
  int _levelToLoad = 1;
  std::filesystem::path csvFilePath;
  std::unique_ptr<WordStackLevelParser> currentLevelParser;
};

}  // namespace wg::app
