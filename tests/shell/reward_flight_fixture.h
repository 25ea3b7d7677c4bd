// The shell played by finger for the reward flights: levels won word by word, the advertisement closed by its
// button, prize boxes that roll one known item, and the coin bar's shown amount frame by frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "account/prize_box_model.h"
#include "core/word_search_utils.h"
#include "engine/platform/random.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/level_end_view_model.h"
#include "shell/top_bar/currency_bars.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {

class RewardFlightFixture : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(19);  // the same boards every run
  }
  // The shipped box rolls only `quantity` of `type` from now on.
  void OnlyItem(const std::string& box, CommodityType type, int quantity) {
    auto& model = const_cast<PrizeBoxModel&>(*services->prizeBoxes->GetBox(box));
    for (size_t i = 0; i < model.data.items.size(); ++i) model.data.items[i].weight = i == 0 ? 1 : 0;
    model.data.items[0].type = type;
    model.data.items[0].minQuantity = quantity;
    model.data.items[0].maxQuantity = quantity;
  }
  static GoldBarViewModel& CoinBar() { return *TopBarViewModel::Instance()->GoldViewModel; }
  [[nodiscard]] int StoredCoins() const { return services->inventory->GetQuantity(CommodityType::COIN); }
  // The coin bar's shown amount after each of the frames of `seconds`; its label always says the same.
  std::vector<int> TraceCoins(float seconds) {
    std::vector<int> shown;
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) {
      host.StepFrames(1);
      shown.push_back(CoinBar().ShownCoins());
      EXPECT_EQ(CoinBar().goldText->Text(), WordSearch::Utils::FormatNumber(shown.back()));
    }
    return shown;
  }
  static WordSearchGameViewModel* Level() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordSearch() : nullptr;
  }
  static LevelEndViewModel* LevelEnd() {
    Node* node = Node::Find("LevelEndScreen");
    return node ? node->GetComponent<LevelEndViewModel>() : nullptr;
  }
  // The first active node of that name under `root`.
  static Node* FindUnder(Node* root, const std::string& name) {
    if (root == nullptr || !root->ActiveSelf()) return nullptr;
    if (root->Name() == name) return root;
    for (const auto& child : root->Children()) {
      if (Node* found = FindUnder(child.get(), name)) return found;
    }
    return nullptr;
  }
  void TapAt(Vector2 layout) { host.Tap(CanvasPoint(layout)); }
  // Drags across one listed word of the running level, first letter to last.
  void FindByFinger(const WordModel& word) {
    BoardViewModel* board = Level()->boardViewModel;
    const BoardPositionModel first = word.CellOfLetter(0);
    const BoardPositionModel last = word.CellOfLetter(word.Length() - 1);
    BoardTileViewModel* from = board->GetBoardTileViewModelByPos(first.x, first.y);
    BoardTileViewModel* to = board->GetBoardTileViewModelByPos(last.x, last.y);
    ASSERT_TRUE(from && to) << word.Word();
    Drag(from->GetNode()->LayoutPosition(), to->GetNode()->LayoutPosition());
  }
  // Finds every word but `leave` of them by finger, waiting a moment after each as a player would.
  void FindAllButLast(int leave = 1) {
    const BaseGamePlayModel* model = Level()->GamePlayModel();
    ASSERT_NE(model, nullptr);
    std::vector<const WordModel*> left;
    for (const auto& word : model->PuzzleWords()) {
      if (!model->IsFoundThisWord(word->Word())) left.push_back(word.get());
    }
    for (size_t i = 0; i + static_cast<size_t>(leave) < left.size(); ++i) {
      FindByFinger(*left[i]);
      host.StepSeconds(0.3f);
    }
  }
  void FindTheLastWord() {
    const BaseGamePlayModel* model = Level()->GamePlayModel();
    ASSERT_NE(model, nullptr);
    for (const auto& word : model->PuzzleWords()) {
      if (!model->IsFoundThisWord(word->Word())) {
        FindByFinger(*word);
        return;
      }
    }
  }
  // The advertisement's own close button, pressed by a finger once its countdown has run.
  void CloseTheAdvertisement() {
    for (int frame = 0; frame < 900; ++frame) {
      const auto ad = Network().ShowingAd();
      if (ad && ad->closable) break;
      host.StepFrames(1);
    }
    Node* close = FindUnder(Node::Find("SimulatedAdPanel"), "CloseButton");
    ASSERT_NE(close, nullptr);
    TapAt(close->LayoutPosition());
    host.StepFrames(2);
    ASSERT_FALSE(Network().ShowingAd().has_value());
  }
  // Wins the running level by finger and waits for the level-end screen; an interstitial is closed by its
  // button as it comes.
  LevelEndViewModel* WinByFinger() {
    FindAllButLast();
    FindTheLastWord();
    for (int frame = 0; frame < 600 && LevelEnd() == nullptr; ++frame) host.StepFrames(1);
    host.StepFrames(3);
    if (Network().ShowingAd()) CloseTheAdvertisement();
    return LevelEnd();
  }
  // From the home screen into the word-search level by its play button.
  void PlayFromHome() {
    TapNode("LevelButton");
    host.StepSeconds(3);
    CloseAutoOpenedDailyQuest();
  }
  // Wins levels 1 to 3 by finger and plays on into level 4, whose win completes chapter 1.
  void PlayToTheFourthLevel() {
    PlayFromHome();
    for (int won = 1; won <= 3; ++won) {
      ASSERT_NE(WinByFinger(), nullptr);
      host.StepSeconds(1.5f);
      TapNode("LevelEndLevelButton");
      host.StepSeconds(3);
    }
  }
  // Everything the account holds and has stored, for comparing two runs.
  std::string Account() {
    services->account->Save();
    const KeyValueStore& store = *services->store;
    return std::to_string(services->account->Level()) + "|" + std::to_string(services->account->LevelRewardProgress()) +
           "|" + store.GetTextOr("in", "") + "|" + store.GetTextOr("pd", "");
  }
  std::map<CommodityType, int> Holdings() const {
    std::map<CommodityType, int> held;
    for (CommodityType type : {CommodityType::COIN, CommodityType::ENERGY, CommodityType::BOOST_HINT,
                               CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE})
      held[type] = services->inventory->GetQuantity(type);
    return held;
  }
};

// True when the values never go down and some value lies strictly between the first and the last: a roll.
inline bool RollsUp(const std::vector<int>& values) {
  if (values.size() < 2) return false;
  bool between = false;
  for (size_t i = 1; i < values.size(); ++i) {
    if (values[i] < values[i - 1]) return false;
    between = between || (values[i] > values.front() && values[i] < values.back());
  }
  return between;
}

}  // namespace wg::test
