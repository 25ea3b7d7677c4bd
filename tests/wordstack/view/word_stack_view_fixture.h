// A word-stack level on the headless host: the game services over a memory store, the asset archive, a test
// game screen and boost panel, levels with boards made to order, and pointer drags between tile centres.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "game/game_services.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_templates.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {

class StackTestScreen : public IGameScreenHost {
 public:
  explicit StackTestScreen(GameServices& services) : _services(services) {}
  GameServices& Services() override { return _services; }
  bool IsAnyPopupOpen() const override { return popupOpen; }
  void OnGameTransitionInComplete() override {
    ++transitionsIn;
    transitionInAt = Engine::Current()->Time();
  }
  void SetInputBlocked(bool blocked) override { inputBlocked = blocked; }
  Node* GetCurrencyTarget(CommodityType) override { return nullptr; }

  bool popupOpen = false;
  int transitionsIn = 0;
  double transitionInAt = -1;
  bool inputBlocked = false;
  std::vector<GameStatus> ends;
  std::vector<std::string> wsgpWhenTold;  // "wsgp" as it stood when the end was reported
  std::vector<std::pair<ConnectActionStatus, std::string>> found;

 private:
  GameServices& _services;
};

class StackTestBoostPanel : public Component, public IBoostPanelSlot {
 public:
  void Init(IGameViewModel* viewModel) override { game = viewModel; }
  void TransitionIn(Node*) override {
    transitionInAt = Engine::Current()->Time();
    OnBoostViewTransitionInComplete.Invoke();
  }
  void TransitionOut() override {}
  Node* GetBoostButton(CommodityType type) override {
    return type == CommodityType::BOOST_HINT ? hintButton : type == CommodityType::BOOST_CLEAR ? clearButton : nullptr;
  }
  IGameViewModel* game = nullptr;
  Node* hintButton = nullptr;
  Node* clearButton = nullptr;
  double transitionInAt = -1;
};

// A level of the given words whose starting board is the given rows, floor row first ("." = empty).
inline WSLevelModel MakeStackLevel(const std::vector<std::string>& words, const std::vector<std::string>& rows,
                                   int number = 1) {
  WSLevelModel level(number, "Test", words, "WS_", "");
  WSLayoutDataModel layout;
  for (const std::string& row : rows) {
    WSLayoutRowDataModel r;
    for (char c : row) r.Letters.push_back(c == '.' ? "" : std::string(1, c));
    layout.Rows.push_back(r);
  }
  level.PrefixLayout = layout;
  return level;
}

class WordStackViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    services = GameServices::Start(ShippedDataDir(), std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
    ASSERT_TRUE(services) << error;
    screen = std::make_unique<StackTestScreen>(*services);
    Node& root = host.Root();
    auto* assets =
        root.AddChild("Assets")->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
    ASSERT_TRUE(assets->LoadNow()) << assets->LoadError();
    root.AddChild("Templates")->AddComponent<MyTemplateManager>();
    root.AddChild("Audio")->AddComponent<AudioManager>();
    RegisterWordStackTemplates();
    Node* node = TransformExtension::InstantiateElement(
        &root, MyTemplateManager::LoadTemplate(WordStackGameViewModel::kTemplate));
    ASSERT_NE(node, nullptr);
    controller = node->GetComponent<WordStackGameViewModel>();
    Node* panelNode = root.AddChild("Panel");
    panel = panelNode->AddComponent<StackTestBoostPanel>();
    panel->hintButton = panelNode->AddChild("HintButton");
    panel->hintButton->SetLayoutPosition({-300, -800});
    panel->clearButton = panelNode->AddChild("ClearButton");
    panel->clearButton->SetLayoutPosition({0, -800});
    controller->SetBoostPanel(panel);
    board = controller->Board();
  }

  // The account's level through the session, as the game screen starts it.
  bool StartAccountLevel() {
    return controller->StartLevel(
        screen.get(),
        [this](const LevelEndResult& result) {
          screen->ends.push_back(result.status);
          screen->wsgpWhenTold.push_back(
              services->store->GetText(AccountManager::kWordStackInProgressKey).value_or("(none)"));
        },
        [this](ConnectActionStatus status, const std::string& word) { screen->found.emplace_back(status, word); });
  }
  // A level outside the account (as the editor starts one), stepped until it can be played.
  void PlayLevel(const WSLevelModel& level) {
    controller->StartLevel(level, std::nullopt, services->dictionary.get());
    StepUntilPlayable();
  }
  void StepUntilPlayable(float limit = 5) {
    for (float t = 0; t < limit && board->State() != WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
         t += HeadlessHost::kFrame) {
      host.Step();
    }
    ASSERT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE);
  }

  WSLetterTileViewModel* Tile(int x, int y) const { return board->Tile(x, y); }
  static Vector2 Pixel(Vector2 layout) {
    return {layout.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - layout.y};
  }
  static Vector2 Centre(const WSLetterTileViewModel* tile) { return tile->GetNode()->LayoutPosition(); }

  // Presses on `from`, moves to `to` in a few frames; releases unless asked not to.
  void Drag(Vector2 from, Vector2 to, bool release = true, int pointer = kMousePointerId) {
    host.PointerDown(Pixel(from), pointer);
    host.Step();
    for (int i = 1; i <= 6; ++i) {
      host.PointerMove(Pixel(from + (to - from) * (static_cast<float>(i) / 6)), pointer);
      host.Step();
    }
    if (release) {
      host.PointerUp(Pixel(to), pointer);
      host.Step();
    }
  }
  void DragCells(Vector2Int from, Vector2Int to, bool release = true) {
    ASSERT_NE(Tile(from.x, from.y), nullptr);
    ASSERT_NE(Tile(to.x, to.y), nullptr);
    Drag(Centre(Tile(from.x, from.y)), Centre(Tile(to.x, to.y)), release);
  }
  // The outcome of the last release, as the letters bubble heard it.
  void ListenToReleases() {
    _release = WSLetterBoardViewModel::OnUpdateSelectedLetters.Subscribe(
        [this](const std::string& letters, ConnectActionStatus status, const std::string& word) {
          if (letters.empty()) releases.emplace_back(status, word);
        });
  }

  std::unique_ptr<GameServices> services;
  HeadlessHost host;
  std::unique_ptr<StackTestScreen> screen;
  WordStackGameViewModel* controller = nullptr;
  StackTestBoostPanel* panel = nullptr;
  WSLetterBoardViewModel* board = nullptr;
  std::vector<std::pair<ConnectActionStatus, std::string>> releases;

 private:
  Subscription _release;
};

}  // namespace wg::test
