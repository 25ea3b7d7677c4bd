// A word-search level on the headless host: the game services over a memory store, the asset archive, a test
// game screen and boost panel, boards made to order, and pointer drags between tile centres.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/word_search_utils.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "tests/support/test_paths.h"
#include "tests/wordsearch/model/word_search_test_support.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_templates.h"

namespace wg::test {

// A board of `size` filled with 'z' with the words written in: no generator, so every cell is known.
inline std::unique_ptr<BaseGamePlayModel> MakeLevel(GameMode mode, int size, const std::vector<PlacedWord>& words) {
  std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), 'z'));
  for (const PlacedWord& w : words) {
    const Vector2Int step = DirectionStep(w.direction);
    for (size_t i = 0; i < w.word.size(); ++i) {
      rows[static_cast<size_t>(w.y + step.y * static_cast<int>(i))]
          [static_cast<size_t>(w.x + step.x * static_cast<int>(i))] = w.word[i];
    }
  }
  return MakeLevel(mode, rows, words);
}

// Eight words from the centre of a 7 × 7 board, one in each direction, each reaching the edge.
inline std::vector<PlacedWord> StarWords() {
  return {{"xabc", 3, 3, WordDirection::TOP},    {"xdef", 3, 3, WordDirection::TOP_RIGHT},
          {"xghi", 3, 3, WordDirection::RIGHT},  {"xjkl", 3, 3, WordDirection::BOTTOM_RIGHT},
          {"xmno", 3, 3, WordDirection::BOTTOM}, {"xpqr", 3, 3, WordDirection::BOTTOM_LEFT},
          {"xstu", 3, 3, WordDirection::LEFT},   {"xvwy", 3, 3, WordDirection::TOP_LEFT}};
}

class TestScreen : public IGameScreenHost {
 public:
  explicit TestScreen(GameServices& services) : _services(services) {}
  GameServices& Services() override { return _services; }
  bool IsAnyPopupOpen() const override { return popupOpen; }
  void OnGameTransitionInComplete() override { ++transitionsIn; }
  void SetInputBlocked(bool blocked) override { inputBlocked = blocked; }
  Node* GetCurrencyTarget(CommodityType) override { return currency; }

  bool popupOpen = false;
  int transitionsIn = 0;
  bool inputBlocked = false;
  Node* currency = nullptr;
  std::vector<GameStatus> ends;

 private:
  GameServices& _services;
};

class TestBoostPanel : public Component, public IBoostPanelSlot {
 public:
  void Init(IGameViewModel*) override {}
  void TransitionIn(Node*) override {
    transitionInAt = Engine::Current()->Time();
    OnBoostViewTransitionInComplete.Invoke();
  }
  void TransitionOut() override {}
  Node* GetBoostButton(CommodityType type) override { return type == CommodityType::BOOST_HINT ? hintButton : nullptr; }
  Node* hintButton = nullptr;
  double transitionInAt = -1;
};

class WordSearchViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    services = GameServices::Start(ShippedDataDir(), std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
    ASSERT_TRUE(services) << error;
    screen = std::make_unique<TestScreen>(*services);
    Node& root = host.Root();
    auto* assets =
        root.AddChild("Assets")->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
    ASSERT_TRUE(assets->LoadNow()) << assets->LoadError();
    root.AddChild("Templates")->AddComponent<MyTemplateManager>();
    root.AddChild("Audio")->AddComponent<AudioManager>();
    RegisterWordSearchTemplates();
    Node* node = TransformExtension::InstantiateElement(
        &root, MyTemplateManager::LoadTemplate(WordSearchGameViewModel::kTemplate));
    ASSERT_NE(node, nullptr);
    controller = node->GetComponent<WordSearchGameViewModel>();
    Node* panelNode = root.AddChild("Panel");
    panel = panelNode->AddComponent<TestBoostPanel>();
    Node* hint = panelNode->AddChild("HintButton");
    hint->SetLayoutPosition({300, -800});
    panel->hintButton = hint;
    controller->SetBoostPanel(panel);
    board = controller->boardViewModel;
  }

  // Starts the level and steps through its entrance, so it is being played.
  void Play(std::unique_ptr<BaseGamePlayModel> level) {
    controller->StartGame(std::move(level), screen.get(),
                          [this](const LevelEndResult& result) { screen->ends.push_back(result.status); });
    host.StepSeconds(1.0f);
    ASSERT_EQ(controller->GamePlayModel()->gameStatus(), GameStatus::PLAYING);
  }

  BoardTileViewModel* Tile(int x, int y) const { return board->GetBoardTileViewModelByPos(x, y); }
  static Vector2 Pixel(Vector2 layout) {
    return {layout.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - layout.y};
  }
  static Vector2 Centre(const BoardTileViewModel* tile) { return tile->GetCenterPosition(); }

  // Presses on `from`, moves to `to` in a few frames; releases unless asked not to.
  void Drag(Vector2 from, Vector2 to, bool release = true, int pointer = kMousePointerId) {
    host.PointerDown(Pixel(from), pointer);
    host.Step();
    MoveTo(from, to, pointer);
    if (release) Release(to, pointer);
  }
  void MoveTo(Vector2 from, Vector2 to, int pointer = kMousePointerId) {
    for (int i = 1; i <= 6; ++i) {
      host.PointerMove(Pixel(from + (to - from) * (static_cast<float>(i) / 6)), pointer);
      host.Step();
    }
  }
  void Release(Vector2 at, int pointer = kMousePointerId) {
    host.PointerUp(Pixel(at), pointer);
    host.Step();
  }
  void DragWord(const WordModel& word) {
    const BoardPositionModel last = word.CellOfLetter(word.Length() - 1);
    Drag(Centre(Tile(word.startPos().x, word.startPos().y)), Centre(Tile(last.x, last.y)));
  }
  [[nodiscard]] std::string Selected() const { return board->SelectingWord()->CurrentWord(); }
  // The step sounds started since `from`, as their numbers.
  [[nodiscard]] std::vector<int> StepSoundsSince(size_t from) {
    std::vector<int> numbers;
    const auto& started = host.Audio().Started();
    for (size_t i = from; i < started.size(); ++i) {
      for (int n = 1; n <= 12; ++n) {
        if (started[i] == AudioDataReference::GetAudioData(AudioDataReference::TileConnect(n)).name)
          numbers.push_back(n);
      }
    }
    return numbers;
  }

  std::unique_ptr<GameServices> services;
  HeadlessHost host;
  std::unique_ptr<TestScreen> screen;
  WordSearchGameViewModel* controller = nullptr;
  TestBoostPanel* panel = nullptr;
  BoardViewModel* board = nullptr;
};

}  // namespace wg::test
