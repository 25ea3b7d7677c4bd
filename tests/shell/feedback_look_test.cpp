// Feedback in a level, played by finger on the real screens: a found word's letters pop, a burst in its line's
// colour plays over it and the list strikes it through in that colour; a won level throws confetti that takes no
// tap from the level end; a timed level floats the seconds its rules added beside the clock; the word stack
// bursts where a word leaves. With less motion chosen the same moments fade in place. Pictures of each.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/game_config_manager.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/boost/boost_view_model.h"
#include "ui/effects/confetti.h"
#include "ui/effects/effects_look.h"
#include "ui/effects/floating_text.h"
#include "ui/effects/particle_burst.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

constexpr const char* kGroup = "feedback_look";

bool SameHue(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// Every node of that name in the live scene.
std::vector<Node*> AllNamed(const std::string& name) {
  std::vector<Node*> found;
  std::function<void(Node&)> walk = [&](Node& node) {
    if (node.Name() == name) found.push_back(&node);
    for (const auto& child : node.Children()) walk(*child);
  };
  walk(Engine::Current()->Root());
  return found;
}

// Where each node of a subtree stands.
std::vector<Vector2> Positions(const Node& root) {
  std::vector<Vector2> at;
  std::function<void(const Node&)> walk = [&](const Node& node) {
    at.push_back(node.LocalPosition());
    for (const auto& child : node.Children()) walk(*child);
  };
  walk(root);
  return at;
}

class FeedbackLookTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(7);
    LaunchPastConsent();
  }
  static GameScreenViewModel* Screen() { return GameScreenViewModel::Instance(); }
  static WordSearchGameViewModel* Search() { return Screen() ? Screen()->WordSearch() : nullptr; }
  static WordStackGameViewModel* Stack() { return Screen() ? Screen()->WordStack() : nullptr; }

  void Shoot(const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  }
  // The word-search level of `level` from the home screen's button, until it takes drags.
  void EnterWordSearch(int level) {
    // Moving to a level discards the saved one: only when it is another.
    if (services->account->Level() != level) {
      ASSERT_EQ(services->account->MoveToLevel(level), StoreResult::OK);
    }
    // What opens by itself at home past its unlock level (the day's gift) is put away first, as a player would.
    for (int tries = 0; tries < 3 && !Search(); ++tries) {
      PutAwayPopups();
      TapNode("LevelButton");
      host.StepSeconds(0.2f);
    }
    for (int frame = 0; frame < 600; ++frame) {
      host.Step();
      if (Search() && Search()->GamePlayModel() && Search()->GamePlayModel()->Status() == GameStatus::PLAYING) break;
    }
    ASSERT_TRUE(Search() && Search()->GamePlayModel())
        << "the level never became playable " << static_cast<int>(Screens().CurrentScreenType()) << " "
        << Popups().HasOpeningPopup();
    CloseAutoOpenedDailyQuest();
    host.StepSeconds(0.5f);
  }
  // A finger drag over a listed word, from its first letter to its last; the frame of the release has run.
  void DragWord(const WordModel& word) {
    BoardViewModel& board = *Search()->boardViewModel;
    const BoardPositionModel end = word.CellOfLetter(word.Length() - 1);
    Drag(board.GetBoardTileViewModelByPos(word.StartPos().x, word.StartPos().y)->GetNode()->LayoutPosition(),
         board.GetBoardTileViewModelByPos(end.x, end.y)->GetNode()->LayoutPosition());
  }
  [[nodiscard]] const WordModel* FirstUnfound() const {
    for (const auto& word : Search()->GamePlayModel()->PuzzleWords()) {
      if (!word->IsSolved()) return word.get();
    }
    return nullptr;
  }
  [[nodiscard]] size_t SoundsNamed(AudioDataReference::AudioID id) {
    const auto& started = host.Audio().Started();
    return static_cast<size_t>(std::count(started.begin(), started.end(), AudioDataReference::GetAudioData(id).name));
  }
  void EnterWordStack() {
    TapNode("WordStackButton");
    for (int frame = 0; frame < 600; ++frame) {
      host.Step();
      if (Stack() && Stack()->Board() &&
          Stack()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE)
        return;
    }
    FAIL() << "the word-stack board never became playable";
  }
  // One word the board can read now, dragged by finger; false when none is left.
  bool DragStackWord() {
    const auto info = Stack()->Manager()->LetterBoardManager().CheatSolveOneWord();
    if (!info) return false;
    WSLetterTileViewModel* first = Stack()->Board()->Tile(info->Positions.front().x, info->Positions.front().y);
    WSLetterTileViewModel* last = Stack()->Board()->Tile(info->Positions.back().x, info->Positions.back().y);
    if (first == nullptr || last == nullptr) return false;
    Drag(first->GetNode()->LayoutPosition(), last->GetNode()->LayoutPosition());
    return true;
  }
};

TEST_F(FeedbackLookTest, AFoundWordPopsBurstsInItsLinesColourAndIsStruckThroughInItToo) {
  EnterWordSearch(3);
  BoardViewModel& board = *Search()->boardViewModel;
  MainWordsViewModel& list = *Search()->mainWordsViewModel;
  const size_t foundSounds = SoundsNamed(AudioDataReference::AudioID::SOLVED_WORD);
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const WordModel* word = FirstUnfound();
    ASSERT_NE(word, nullptr);
    const Color line = ConnectLineSpriteViewModel::GetConnectingLineColor(n);
    DragWord(*word);
    ASSERT_TRUE(word->IsSolved());
    EXPECT_EQ(SoundsNamed(AudioDataReference::AudioID::SOLVED_WORD), foundSounds + static_cast<size_t>(n) + 1);
    // The burst sits over the middle of the word, above the letters, in the line's colour.
    const std::vector<Node*> bursts = AllNamed(Effects::kBurstName);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_TRUE(bursts.front()->IsDescendantOf(board.EffectsLayer()));
    const BoardPositionModel end = word->CellOfLetter(word->Length() - 1);
    const Vector2 middle =
        (board.GetBoardTileViewModelByPos(word->StartPos().x, word->StartPos().y)->GetCenterPosition() +
         board.GetBoardTileViewModelByPos(end.x, end.y)->GetCenterPosition()) *
        0.5f;
    EXPECT_NEAR(bursts.front()->LayoutPosition().x, middle.x, 1);
    EXPECT_NEAR(bursts.front()->LayoutPosition().y, middle.y, 1);
    int inLineColour = 0;
    for (const auto& piece : bursts.front()->Children())
      inLineColour += SameHue(piece->GetComponent<Image>()->GetColor(), line) ? 1 : 0;
    EXPECT_GT(inLineColour, 10);
    // The word's letters pop.
    host.StepSeconds(0.15f);
    const Node* letter = board.GetBoardTileViewModelByPos(word->StartPos().x, word->StartPos().y)->letter->GetNode();
    EXPECT_GT(letter->LocalScale().x, 1.15f);
    if (n == 0) Shoot("found_word_mid_burst");
    host.StepSeconds(0.6f);
    EXPECT_TRUE(AllNamed(Effects::kBurstName).empty()) << "the burst has gone";
    EXPECT_FLOAT_EQ(letter->LocalScale().x, 1.0f);
    // The list's word: found grey, with a strike in the line's colour across it (the shape tells, not the grey).
    WordViewModel* label = list.Find(word->Word());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::FOUND_COLOR);
    ASSERT_TRUE(label->strikeThrough->ActiveInHierarchy());
    EXPECT_TRUE(SameHue(label->LineColor(), line));
    EXPECT_TRUE(SameHue(label->LineColor(),
                        board.SolvedLines().back()->GetNode()->GetComponentInChildren<Image>()->GetColor()));
  }
  Shoot("struck_through_list");
  // Home and back: the resumed list strikes its found words in the same colours at once.
  TapNode("HomeButton");
  host.StepSeconds(1);
  EnterWordSearch(3);
  int struck = 0;
  for (const std::string& found : Search()->GamePlayModel()->FoundWords()) {
    WordViewModel* label = Search()->mainWordsViewModel->Find(found);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->strikeThrough->ActiveInHierarchy());
    EXPECT_TRUE(SameHue(label->LineColor(), ConnectLineSpriteViewModel::GetConnectingLineColor(struck++)));
  }
  EXPECT_EQ(struck, 2);
}

TEST_F(FeedbackLookTest, AWonLevelThrowsConfettiThatTakesNoTapFromTheLevelEnd) {
  EnterWordSearch(1);
  WordSearchGameViewModel* game = Search();
  while (const WordModel* word = FirstUnfound()) {
    DragWord(*word);
    if (game->LevelEnded()) break;
    host.StepSeconds(0.8f);
  }
  ASSERT_TRUE(game->LevelEnded());
  const std::vector<Node*> confetti = AllNamed(Effects::kConfettiName);
  ASSERT_EQ(confetti.size(), 1u);
  EXPECT_TRUE(confetti.front()->IsDescendantOf(game->GetNode()));
  host.StepSeconds(0.4f);
  Shoot("win_mid_confetti");
  // A tap on the confetti reaches what is under it: the skip to the level end.
  TapNode(Effects::kConfettiName);
  host.StepSeconds(0.3f);
  Node* levelEnd = Node::Find("LevelEndScreen");
  ASSERT_NE(levelEnd, nullptr) << "the tap skipped to the level end";
  // Drawn under the level end, which is built later above the level.
  if (Node* still = Node::Find(Effects::kConfettiName)) {
    std::vector<VisitItem> items;
    CollectInDrawOrder({&Engine::Current()->Root()}, items);
    const auto order = [&](const Node* n) {
      return std::find_if(items.begin(), items.end(), [n](const VisitItem& i) { return i.node == n; }) - items.begin();
    };
    EXPECT_LT(order(still), order(levelEnd));
  }
  host.StepSeconds(1.0f);
  EXPECT_TRUE(AllNamed(Effects::kConfettiName).empty());
}

TEST_F(FeedbackLookTest, ATimedLevelFloatsTheSecondsItsRulesAddedBesideTheClock) {
  EnterWordSearch(13);  // time per word
  ASSERT_EQ(Search()->GetGameMode(), GameMode::TIME_PER_WORD);
  TimerViewModel* timer = Search()->Timer();
  ASSERT_NE(timer, nullptr);
  const int added = services->config->ConfigDataModel().TIME_WORD_EXTRA_TIME;
  const float before = Search()->GamePlayModel()->GetTimeLeftSeconds();
  DragWord(*FirstUnfound());
  const std::vector<Node*> floating = AllNamed(Effects::kFloatingTextName);
  ASSERT_EQ(floating.size(), 1u);
  const Label* text = floating.front()->GetComponentInChildren<Label>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "+" + std::to_string(added) + " s");
  // Beside the clock, on its left.
  const Rect clock = CanvasRectOf(*timer->GetNode());
  EXPECT_LT(floating.front()->LayoutPosition().x, clock.x);
  // The clock rolls up to its new time rather than jumping there.
  host.Step();
  const std::string rolling = timer->timerText->Text();
  host.StepSeconds(0.2f);
  Shoot("time_added_float");
  host.StepSeconds(0.4f);
  EXPECT_EQ(timer->timerText->Text(), TimerViewModel::FormatTime(Search()->GamePlayModel()->GetTimeLeftSeconds()));
  EXPECT_NE(rolling, TimerViewModel::FormatTime(before + static_cast<float>(added))) << "not there at once";
  host.StepSeconds(0.5f);
  EXPECT_TRUE(AllNamed(Effects::kFloatingTextName).empty());
  // A word found in the orange seconds turns the clock white as it rolls: it still ends on the true time.
  while (Search()->GamePlayModel()->GetTimeLeftSeconds() > 9) host.Step();
  ASSERT_EQ(Search()->GamePlayModel()->Status(), GameStatus::PLAYING);
  DragWord(*FirstUnfound());
  host.StepSeconds(EffectsLook::kCountRollSeconds + 0.1f);
  EXPECT_EQ(timer->timerText->Text(), TimerViewModel::FormatTime(Search()->GamePlayModel()->GetTimeLeftSeconds()));

  // Time per level adds nothing for a word, and floats nothing.
  TapNode("HomeButton");
  host.StepSeconds(1);
  EnterWordSearch(9);
  ASSERT_EQ(Search()->GetGameMode(), GameMode::TIME_PER_LEVEL);
  DragWord(*FirstUnfound());
  host.StepSeconds(0.2f);
  EXPECT_TRUE(AllNamed(Effects::kFloatingTextName).empty());
}

TEST_F(FeedbackLookTest, WithLessMotionAFoundWordAndAWinFadeInPlaceAndNothingMoves) {
  ASSERT_EQ(services->settings->SetReduceMotion(true), StoreResult::OK);
  EnterWordSearch(1);
  BoardViewModel& board = *Search()->boardViewModel;
  const WordModel* word = FirstUnfound();
  ASSERT_NE(word, nullptr);
  DragWord(*word);
  const std::vector<Node*> bursts = AllNamed(Effects::kBurstName);
  ASSERT_EQ(bursts.size(), 1u);
  const std::vector<Vector2> still = Positions(*bursts.front());
  const Node* letter = board.GetBoardTileViewModelByPos(word->StartPos().x, word->StartPos().y)->letter->GetNode();
  for (int frame = 0; frame < 30; ++frame) {
    host.Step();
    if (frame < 20) {
      EXPECT_EQ(Positions(*bursts.front()), still) << frame;
    }
    EXPECT_FLOAT_EQ(letter->LocalScale().x, 1.0f) << frame;
  }
  Shoot("reduced_found_word");
  while (const WordModel* next = FirstUnfound()) {
    host.StepSeconds(0.8f);
    DragWord(*next);
    if (Search()->LevelEnded()) break;
  }
  const std::vector<Node*> confetti = AllNamed(Effects::kConfettiName);
  ASSERT_EQ(confetti.size(), 1u);
  const std::vector<Vector2> resting = Positions(*confetti.front());
  for (int frame = 0; frame < 40; ++frame) {
    host.Step();
    ASSERT_EQ(Positions(*confetti.front()), resting) << frame;
  }
  Shoot("reduced_win_confetti");
}

// The buttons of a level that are not built as the shared action button press as those do: to 0.95 and back.
TEST_F(FeedbackLookTest, ALevelsBoostButtonsAndTheEnergyBarPressToNinetyFivePercentAndBack) {
  EnterWordSearch(3);
  BoostViewModel* panel = Screen()->BoostPanel();
  ASSERT_NE(panel, nullptr);
  struct Press {
    const char* name;
    Node* node;
  };
  const std::vector<Press> presses = {{"hint", panel->GetBoostButton(CommodityType::BOOST_HINT)},
                                      {"clear (locked)", panel->GetBoostButton(CommodityType::BOOST_CLEAR)},
                                      {"energy", Node::Find("EnergyBar")}};
  for (const Press& press : presses) {
    SCOPED_TRACE(press.name);
    ASSERT_NE(press.node, nullptr);
    const Vector2 at = press.node->LayoutPosition();
    host.Tap({at.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - at.y});
    float smallest = 1;
    for (int frame = 0; frame < 20; ++frame) {
      host.Step();
      smallest = std::min(smallest, press.node->LocalScale().x);
    }
    EXPECT_NEAR(smallest, Look::kButtonPressScale, 0.01f);
    EXPECT_FLOAT_EQ(press.node->LocalScale().x, 1.0f);
    PutAwayPopups();
    host.StepSeconds(0.5f);
  }
}

TEST_F(FeedbackLookTest, AWordStackWordBurstsWhereItLeavesAndTheWinThrowsConfetti) {
  EnterWordStack();
  const size_t foundSounds = SoundsNamed(AudioDataReference::AudioID::SOLVED_WORD);
  ASSERT_TRUE(DragStackWord());
  host.Step();
  const std::vector<Node*> bursts = AllNamed(Effects::kBurstName);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(bursts.front()->IsDescendantOf(Stack()->Board()->GetNode()));
  EXPECT_EQ(SoundsNamed(AudioDataReference::AudioID::SOLVED_WORD), foundSounds + 1);
  host.StepSeconds(0.15f);
  Shoot("word_stack_mid_burst");
  host.StepSeconds(2);
  EXPECT_TRUE(AllNamed(Effects::kBurstName).empty());
  for (int words = 0; words < 20 && !Stack()->LevelEnded(); ++words) {
    if (!DragStackWord()) break;
    host.StepSeconds(0.3f);
    for (int frame = 0; frame < 300 && !Stack()->LevelEnded() &&
                        Stack()->Board()->State() != WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
         ++frame)
      host.Step();
  }
  ASSERT_TRUE(Stack()->LevelEnded());
  ASSERT_EQ(AllNamed(Effects::kConfettiName).size(), 1u);
  host.StepSeconds(0.4f);
  Shoot("word_stack_win_confetti");
  host.StepSeconds(1.0f);
  EXPECT_TRUE(AllNamed(Effects::kConfettiName).empty());
}

}  // namespace
}  // namespace wg::test
