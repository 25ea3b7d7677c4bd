// Layout editor: loading a table line into the game, moving between levels, shuffling and saving the board.
#include "app/word_stack_layout_editor.h"

#include <charconv>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/text_field.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "wordstack/model/ws_level_content_check.h"
#include "wordstack/tools/level_table.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/word_stack_templates.h"

namespace wg::app {
namespace {

// Lets an author step through the lines of a level table, play or shuffle a board in the real game
// view, and write its arrangement back. Every way of choosing a level ends in LoadLevel, which
// parses the line, keeps the parser and starts the game on its model. Saving goes the other way:
// the board's layout is put into that model, checked, and written over the parser's own line.
// Build must come first, since it sets the services, the path and the labels that the other
// methods use. Results and refusals appear in the status label.
Node* AddButton(Node* parent, const std::string& name, const std::string& text, Vector2 at, float width,
                std::function<void()> onClick) {
  Node* button = parent->AddChild(name);
  button->SetSize({width, 120});
  button->SetLocalPosition(at);
  button->AddComponent<Image>(Look::Colors().actionNeutral)->SetShape(ImageShape::RoundedRectangle, 30);
  Node* label = button->AddChild("Text");
  label->Stretch();
  label->AddComponent<Label>(text, 46, Look::Colors().textOnBackdrop);
  button->AddComponent<Button>()->AddListener(std::move(onClick));
  return button;
}

}  // namespace

// Builds the controls around the game and finishes by loading `level`. The table path must be
// stored and the labels, the field and the game looked up before that last call, because LoadLevel
// uses them all.
void WordStackLayoutEditorViewModel::Build(Node* root, GameContext& context, std::filesystem::path tablePath,
                                           int level) {
  RegisterWordStackTemplates();
  _services = &context.services;
  csvFilePath = std::move(tablePath);
  Engine::Current()->SetClearColor(Look::Colors().backdropBottom);
  Node* label = root->AddChild("LevelText");
  label->SetSize({1000, 90});
  label->SetLocalPosition({0, 890});
  _levelText = label->AddComponent<Label>("", 56, Look::Colors().textOnBackdrop);
  Node* status = root->AddChild("Status");
  status->SetSize({1000, 60});
  status->SetLocalPosition({0, -900});
  _status = status->AddComponent<Label>("", 36, Look::Colors().textOnBackdrop);
  Node* game = TransformExtension::InstantiateElement(
      root, MyTemplateManager::LoadTemplate(WordStackGameViewModel::kTemplate, context));
  // Stays null when the template gives no game. LoadLevel then refuses every level, so no parser
  // is ever kept.
  _wordStackGameViewModel = game ? game->GetComponent<WordStackGameViewModel>() : nullptr;
  Node* bar = root->AddChild("Controls");
  bar->SetLocalPosition({0, WordStackLook::kBoostPanelY});
  Node* field = bar->AddChild("LevelField");
  field->SetSize({200, 120});
  field->SetLocalPosition({-420, 0});
  field->AddComponent<Image>(Colors::White)->SetShape(ImageShape::RoundedRectangle, 30);
  Node* fieldText = field->AddChild("Text");
  fieldText->Stretch();
  fieldText->AddComponent<Label>("", 52, Look::Colors().textOnPanel);
  // The field takes the touches; its text node only shows them.
  _inputField = fieldText->AddComponent<TextField>();
  fieldText->SetTouchTarget(true);
  // Digits only, five at most, so typing can reach 99999 and no number too large for an int. An
  // empty field and 0 are still possible and are refused by the Move button.
  _inputField->accept = [](char32_t c) { return c >= '0' && c <= '9'; };
  _inputField->maxLength = 5;
  AddButton(bar, "MoveButton", "Move", {-210, 0}, 180, [this] { OnClickMoveButton(); });
  AddButton(bar, "NextButton", "Next", {0, 0}, 180, [this] { OnClickNextButton(); });
  AddButton(bar, "ShuffleButton", "Shuffle", {225, 0}, 230, [this] { OnClickShuffleButton(); });
  AddButton(bar, "SaveButton", "Save", {435, 0}, 160, [this] { OnClickSaveButton(); });
  LoadLevel(level);
}

const std::string& WordStackLayoutEditorViewModel::LevelText() const { return _levelText->Text(); }

// The requested number is remembered even when loading fails, but the parser is replaced only on
// success. If 6 is on the board and 7 fails, Next tries 8, while Save still writes level 6.
bool WordStackLayoutEditorViewModel::LoadLevel(int level) {
  _levelToLoad = level;
  auto parser = LoadLevelFromTable(csvFilePath, level);
  if (!parser || !parser->LevelModel || _wordStackGameViewModel == nullptr) {
    _status->SetText("No level " + std::to_string(level) + " in " + csvFilePath.filename().string());
    return false;
  }
  // The parser owns the model that the game is started on, and Save needs it later, so it is kept
  // in the member rather than in a local.
  currentLevelParser = std::move(parser);
  _wordStackGameViewModel->StartLevel(*currentLevelParser->LevelModel, std::nullopt, _services->dictionary.get(),
                                      _services->random);
  _levelText->SetText(currentLevelParser->LevelModel->Id + " - " + currentLevelParser->LevelModel->Title);
  _inputField->SetText(std::to_string(level));
  _status->SetText("");
  return true;
}

// A kept parser also proves there is a game, since LoadLevel stores one only when the game exists.
// That is why the game pointer is not tested here.
bool WordStackLayoutEditorViewModel::OnClickSaveButton() {
  if (!currentLevelParser || !currentLevelParser->LevelModel) return false;
  // The layout goes into the model first because both the check and the JSON text are made from
  // the model. A refused layout stays there until the next save or load replaces it.
  currentLevelParser->LevelModel->PrefixLayout = _wordStackGameViewModel->SaveCurrentLayout();
  // A board the chapter builder would refuse (one that cannot be won without a shuffle) is not written:
  // the author hears why and can shuffle again.
  if (const auto problems = CheckWSLevel(*currentLevelParser->LevelModel); !problems.empty()) {
    Log::Warning("The layout editor did not save " + currentLevelParser->LevelModel->Id + ": " + problems.front());
    _status->SetText("Not saved: " + problems.front());
    return false;
  }
  // The line number comes from the loaded parser and not from `_levelToLoad`, which may already
  // name a level that failed to load.
  const bool saved =
      ReplaceLevelTableLine(csvFilePath, currentLevelParser->Level(), currentLevelParser->ParseLevelToJsonString());
  _status->SetText(saved ? "Saved " + currentLevelParser->LevelModel->Id : "Could not save: see the log");
  return saved;
}

// Counts on from the last number asked for, whether or not it loaded, so a bad line in the table
// can be stepped over.
bool WordStackLayoutEditorViewModel::OnClickNextButton() { return LoadLevel(_levelToLoad + 1); }

bool WordStackLayoutEditorViewModel::OnClickMoveButton() {
  const std::string& text = _inputField->Text();
  int level = 0;
  // The whole text must be a number of 1 or more. "007" loads level 7, "" fails in the conversion,
  // "12a" stops before the end, and "0" converts but is below 1.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc() || end != text.data() + text.size() || level < 1) {
    // The author's typing, not a fault: said on screen, nothing loaded.
    _status->SetText("\"" + text + "\" is not a level number");
    return false;
  }
  return LoadLevel(level);
}

// A shuffle changes only the board on screen; the table is untouched until Save. Without a game
// the button does nothing.
void WordStackLayoutEditorViewModel::OnClickShuffleButton() {
  if (_wordStackGameViewModel && !_wordStackGameViewModel->Shuffle()) _status->SetText("No other arrangement found");
}

}  // namespace wg::app
