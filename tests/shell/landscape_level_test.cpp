// A level in a window wider than tall, for both game types, by finger through the whole shell: the board on the
// left as large as the height allows, the word list and the boosts beside it under the top bar's band, every tile
// and button a finger's target; a boost tapped and the level won. A window turned mid-level (both ways) keeps the
// board, its found words and the word list, drops a drag in progress unjudged, lays the level out as one opened
// in that shape, and the level is still won by finger. Toasts rest over the boosts, and the hint lesson's arrow
// stays on its button as the window turns. With pictures.
#include <set>
#include <string>
#include <vector>

#include "engine/platform/memory_key_value_store.h"
#include "shell/ads/simulated_ad_panel.h"
#include "shell/popup/notification_manager.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "shell/tutorial/tutorial_manager.h"
#include "tests/shell/level_by_finger_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"
#include "ui/screen_layout.h"
#include "wordsearch/view/butterfly_progress_bar_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/connecting_word_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_view_model.h"
#include "wordstack/view/ws_connecting_word_view_model.h"

namespace wg::test {
namespace {

const char* const kGroup = "land-b";

struct Shape {
  int width, height;
  const char* name;
};
constexpr Shape kLandscape{1280, 720, "landscape"};
constexpr Shape kPortrait{540, 960, "portrait"};
constexpr Shape kTablet{1024, 768, "tablet"};

std::string Name(GameType type) { return type == GameType::WORD_SEARCH ? "search" : "stack"; }

class LandscapeLevelTest : public LevelByFingerTest {
 protected:
  void UseShape(const Shape& shape) {
    _shape = shape;
    UseWindowShape(shape.width, shape.height);
  }
  [[nodiscard]] Vector2 Canvas() { return host.GetEngine().CanvasSize(); }
  // The level's first launch in that shape, at a level of the game type where the hint is open, with hints held.
  void LaunchAtLevel(GameType type, const Shape& shape, int level = 3) {
    UseShape(shape);
    LaunchPastConsent();
    if (type == GameType::WORD_SEARCH) {
      ASSERT_EQ(services->account->MoveToLevel(level), StoreResult::OK);
    } else {
      ASSERT_EQ(services->account->MoveToWordStackLevel(level), StoreResult::OK);
    }
    InventoryManager& inventory = *services->inventory;
    inventory.AdjustCommodity(CommodityType::BOOST_HINT, 2 - inventory.GetQuantity(CommodityType::BOOST_HINT), "test",
                              false);
  }
  // The picture as it stands: the window's shape when it is landscape, else the two portrait sizes.
  void Shoot(const std::string& name) {
    if (ScreenLayout::IsLandscape(Canvas())) {
      const std::string size = std::to_string(_shape.width) + "x" + std::to_string(_shape.height);
      EXPECT_TRUE(
          host.SaveScreenshot(PictureFolder(kGroup) / (name + "_" + size + ".png"), _shape.width, _shape.height));
    } else {
      EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name));
    }
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  }
  // A landscape level: the board in its square, the rest beside it under the top bar's band, nothing over
  // anything else, every tile and boost button a finger's target and the buttons apart.
  void ExpectLandscapeLayout(GameType type) {
    const Vector2 canvas = Canvas();
    const LevelRects level = Measure(type);
    const Rect boardArea = ScreenLayout::LevelBoardArea(canvas);
    const Rect side = ScreenLayout::LevelSidePanel(canvas);
    EXPECT_TRUE(Within(level.board, boardArea)) << ShowRect(level.board) << " out of " << ShowRect(boardArea);
    // Clear of the advertisement banner's band across the canvas foot.
    const float bannerTop = -canvas.y / 2 + SimulatedAdPanel::kBannerHeight;
    EXPECT_GE(level.board.y, bannerTop) << ShowRect(level.board);
    if (type == GameType::WORD_SEARCH) {
      // As large as the room allows: from the top margin down to just over the banner, or (on a squarer window,
      // where the side panel keeps its width) across the whole of its square.
      const bool fillsHeight = std::abs(level.board.y + level.board.height - (boardArea.y + boardArea.height)) < 2 &&
                               level.board.y <= bannerTop + Look::kSideMargin;
      const bool fillsWidth = level.board.width >= 0.98f * boardArea.width;
      EXPECT_TRUE(fillsHeight || fillsWidth) << ShowRect(level.board) << " in " << ShowRect(boardArea);
    }
    const float barBottom = canvas.y / 2 - TopBarViewModel::kBarHeight;
    for (const Rect& part : {level.words, level.boosts}) {
      EXPECT_TRUE(Within(part, side)) << ShowRect(part) << " out of the side panel " << ShowRect(side);
      EXPECT_LE(part.y + part.height, barBottom) << ShowRect(part) << " reaches into the top bar's band";
    }
    EXPECT_FALSE(Intersect(level.board, level.words)) << ShowRect(level.words);
    EXPECT_FALSE(Intersect(level.board, level.boosts)) << ShowRect(level.boosts);
    EXPECT_FALSE(Intersect(level.words, level.boosts)) << ShowRect(level.words) << " " << ShowRect(level.boosts);
    for (const Rect& tile : TileRects(type)) {
      EXPECT_GE(tile.width, Look::kMinTouchTarget - 0.5f) << ShowRect(tile);
      EXPECT_GE(tile.height, Look::kMinTouchTarget - 0.5f) << ShowRect(tile);
    }
    const auto& buttons = Screen()->BoostPanel()->boostItemViewModels;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const Rect button = CanvasRectOf(*buttons[i]->GetNode());
      EXPECT_GE(button.width, Look::kMinTouchTarget - 0.5f) << buttons[i]->GetNode()->Name();
      EXPECT_GE(button.height, Look::kMinTouchTarget - 0.5f) << buttons[i]->GetNode()->Name();
      if (i == 0) continue;
      const Rect before = CanvasRectOf(*buttons[i - 1]->GetNode());
      EXPECT_GE(button.x - (before.x + before.width), 24 - 0.5f) << buttons[i]->GetNode()->Name();
    }
  }
  // A drag held half-way along the next word: the selection is in progress.
  void HoldADragHalfWay(GameType type) {
    Vector2 from, to;
    ASSERT_TRUE(NextWordPath(type, from, to));
    host.PointerDown(CanvasPoint(from));
    host.Step();
    for (int i = 1; i <= 3; ++i) {
      host.PointerMove(CanvasPoint(from + (to - from) * (static_cast<float>(i) / 4)));
      host.Step();
    }
    if (type == GameType::WORD_SEARCH) {
      ASSERT_TRUE(Search()->boardViewModel->IsConnectingWord());
      ASSERT_FALSE(Search()->connectingWordViewModel->WordText()->Text().empty());
    } else {
      ASSERT_TRUE(Stack()->Board()->IsConnectingWord());
      ASSERT_FALSE(Stack()->ConnectingWordViewModel()->WordText()->Text().empty());
    }
    _heldAt = from + (to - from) * 0.75f;
  }
  // The board as the rules hold it, letter by letter.
  static std::string Letters(GameType type) {
    if (type == GameType::WORD_SEARCH) {
      std::string letters;
      for (const auto& tile : Search()->GamePlayModel()->BoardTileModels().Cells())
        letters += tile ? tile->Character().character : '.';
      return letters;
    }
    return Stack()->Manager()->Save();
  }
  // What the player sees of the found words: the board's lines on their tiles and the list's found labels (word
  // search), the revealed words of the panel and tiles showing the rules' letters (word stack).
  static void ExpectFoundWordsShown(GameType type) {
    if (type == GameType::WORD_SEARCH) {
      const BaseGamePlayModel& model = *Search()->GamePlayModel();
      const BoardViewModel& board = *Search()->boardViewModel;
      ASSERT_EQ(board.SolvedLines().size(), model.FoundWords().size());
      for (size_t i = 0; i < model.FoundWords().size(); ++i) {
        const WordModel* word = model.HasThisWord(model.FoundWords()[i]);
        ASSERT_NE(word, nullptr);
        const Vector2 start =
            board.GetBoardTileViewModelByPos(word->SolvedStartPosX(), word->SolvedStartPosY())->GetCenterPosition();
        const Vector2 line = board.SolvedLines()[i]->GetNode()->LayoutPosition();
        EXPECT_NEAR(line.x, start.x, 1) << word->Word();
        EXPECT_NEAR(line.y, start.y, 1) << word->Word();
        EXPECT_TRUE(Search()->mainWordsViewModel->Find(word->Word())->IsFound()) << word->Word();
      }
      return;
    }
    for (const std::string& word : Stack()->Manager()->FoundWords())
      EXPECT_EQ(Stack()->WordPanel()->Find(word)->GetState(), WSMainWordItemViewModel::State::REVEALED) << word;
    const WSLetterGrid& letters = Stack()->Manager()->LetterBoardManager().LetterList();
    for (WSLetterTileViewModel* tile : Stack()->Board()->Tiles()) {
      const WSLetterModel* letter = letters.Get(tile->X(), tile->Y());
      ASSERT_NE(letter, nullptr) << tile->X() << ", " << tile->Y();
      EXPECT_EQ(tile->Letter(), letter->Letter());
    }
  }
  Vector2 _heldAt;
  Shape _shape = kPortrait;
};

struct PlayCase {
  GameType type;
  Shape shape;
};

class LandscapePlayTest : public LandscapeLevelTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(LandscapePlayTest, ALevelIsPlayedToAWinByFingerWithABoostTappedAndEveryTargetAFingersSize) {
  const GameType type = GetParam().type;
  const std::string name = Name(type) + "_" + GetParam().shape.name;
  LaunchAtLevel(type, GetParam().shape);
  Enter(type);
  ExpectLandscapeLayout(type);

  TapBoost(CommodityType::BOOST_HINT);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), 1) << "the hint was used and paid";
  if (type == GameType::WORD_SEARCH) {
    const auto& words = Search()->GamePlayModel()->PuzzleWords();
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const auto& word) { return word->Hinted(); }));
  }
  FindOneWord(type);
  FindOneWord(type);
  host.StepSeconds(1);
  Shoot(name + "_found_words");
  const int levelBefore =
      type == GameType::WORD_SEARCH ? services->account->Level() : services->account->WordStackLevel();
  // The letters of a drag show beside the board, under the word list.
  HoldADragHalfWay(type);
  Shoot(name + "_dragging");
  host.PointerUp(CanvasPoint(_heldAt));
  host.StepSeconds(1);
  WinByFinger(type);
  EXPECT_EQ(type == GameType::WORD_SEARCH ? services->account->Level() : services->account->WordStackLevel(),
            levelBefore + 1);
  // Turned over the level's end, the finished level goes on under it and its next-level button still answers.
  UseShape(kPortrait);
  host.StepSeconds(3);
  const char* next = type == GameType::WORD_SEARCH ? "LevelEndLevelButton" : "LevelEndWordStackButton";
  ASSERT_NE(Node::Find(next), nullptr);
  TapNode(next);
  for (int frame = 0; frame < 600 && !Settled(type); ++frame) host.Step();
  EXPECT_TRUE(Settled(type)) << "the next level began";
}

// The largest boards the game ships still give a finger its target in a landscape window.
TEST_F(LandscapeLevelTest, TheLargestBoardsKeepEveryTileAFingersTarget) {
  // The first word-search level of the widest board.
  LaunchAtLevel(GameType::WORD_SEARCH, kLandscape, 57);
  Enter(GameType::WORD_SEARCH);
  ASSERT_EQ(Search()->boardViewModel->Width(), 12);
  ExpectLandscapeLayout(GameType::WORD_SEARCH);
  Shoot("search_largest_board_landscape");
}

// A timed level's clock and a butterfly level's bar stand on the word list's top corners beside the board, and go
// back to the board's corners when the window turns to portrait.
TEST_F(LandscapeLevelTest, TheClockAndTheButterflyBarStandOverTheWordListAndFollowATurn) {
  struct Case {
    const char* name;
    int level;
  };
  for (const Case c : {Case{"butterfly", 5}, Case{"timed", 9}}) {
    SCOPED_TRACE(c.name);
    ClearSaved();
    LaunchAtLevel(GameType::WORD_SEARCH, kLandscape, c.level);
    Enter(GameType::WORD_SEARCH);
    Node* shown = c.level == 5 ? Search()->ButterflyBar()->GetNode() : Search()->Timer()->GetNode();
    ASSERT_TRUE(shown->ActiveInHierarchy());
    FindOneWord(GameType::WORD_SEARCH);
    ExpectLandscapeLayout(GameType::WORD_SEARCH);
    LevelRects level = Measure(GameType::WORD_SEARCH);
    Rect drawn = CanvasRectOf(*shown);
    EXPECT_TRUE(Within(drawn, ScreenLayout::LevelSidePanel(Canvas()))) << ShowRect(drawn);
    EXPECT_GE(drawn.y, level.words.y + level.words.height) << ShowRect(drawn) << " over the words";
    EXPECT_LE(drawn.y + drawn.height, Canvas().y / 2 - TopBarViewModel::kBarHeight) << ShowRect(drawn);
    Shoot(std::string("search_") + c.name + "_landscape");

    UseShape(kPortrait);
    host.Step();
    level = Measure(GameType::WORD_SEARCH);
    drawn = CanvasRectOf(*shown);
    // On the board's top edge, clear of the word list above it.
    const Rect board = CanvasRectOf(*Search()->boardViewModel->BoardRect());
    EXPECT_NEAR(drawn.y, board.y + board.height + 16, 1) << ShowRect(drawn) << " on " << ShowRect(board);
    EXPECT_FALSE(Intersect(drawn, level.words)) << ShowRect(drawn);
    Shoot(std::string("search_") + c.name + "_turned_to_portrait");
  }
}

// Both game types, and both ways round.
struct TurnCase {
  GameType type;
  Shape from, to;
};

class LandscapeTurnTest : public LandscapeLevelTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LandscapeTurnTest, TurningTheWindowMidLevelKeepsTheLevelAndLaysItOutAsOneOpenedInThatShape) {
  const TurnCase c = GetParam();
  LaunchAtLevel(c.type, c.from);
  Enter(c.type);
  FindOneWord(c.type);
  const std::string letters = Letters(c.type);
  HoldADragHalfWay(c.type);

  // Turned under the held finger, which then lifts: the half word is let go, not judged (a judged word-search
  // selection is told to the level's released event, a judged word-stack one comes with its outcome).
  int judged = 0;
  const Subscription released = services->flow->OnFingerReleasedEvent.Subscribe(
      [&judged](const std::string&, ConnectActionStatus, const std::vector<ISelectableTile*>&) { ++judged; });
  Subscription stackReleased;
  if (c.type == GameType::WORD_STACK) {
    stackReleased = Stack()->Board()->OnUpdateSelectedLetters.Subscribe(
        [&judged](const std::string&, ConnectActionStatus status, const std::string&) {
          if (status != ConnectActionStatus::NOTHING) ++judged;
        });
  }
  UseShape(c.to);
  host.Step();
  host.PointerUp(CanvasPoint(_heldAt));
  host.Step();
  host.StepSeconds(1);
  EXPECT_EQ(judged, 0);
  EXPECT_EQ(FoundCount(c.type), 1u);
  EXPECT_EQ(Letters(c.type), letters) << "the board is the one the player was playing";
  if (c.type == GameType::WORD_SEARCH) {
    EXPECT_FALSE(Search()->boardViewModel->IsConnectingWord());
    EXPECT_EQ(Search()->connectingWordViewModel->WordText()->Text(), "");
    EXPECT_FALSE(Search()->connectingWordViewModel->IsShakingWrongWord());
    EXPECT_EQ(Search()->boardViewModel->SelectingWord()->CurrentSelectedTiles().size(), 0u);
  } else {
    EXPECT_FALSE(Stack()->Board()->IsConnectingWord());
    EXPECT_EQ(Stack()->ConnectingWordViewModel()->WordText()->Text(), "");
  }
  ExpectFoundWordsShown(c.type);
  if (ScreenLayout::IsLandscape(Canvas())) ExpectLandscapeLayout(c.type);
  const LevelRects turned = Measure(c.type);
  Shoot(Name(c.type) + "_turned_to_" + c.to.name);
  // What a restart would resume: the same level, to open afresh in the new shape.
  const auto store = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();

  WinByFinger(c.type);

  saved = store;
  Launch();
  host.StepSeconds(3);
  Enter(c.type);
  ASSERT_TRUE(Screen()->gameViewModel->LevelSession()->Resumed());
  ASSERT_EQ(Letters(c.type), letters);
  const LevelRects opened = Measure(c.type);
  ExpectSameRect(turned.board, opened.board, "the board");
  ExpectSameRect(turned.words, opened.words, "the word list");
  ExpectSameRect(turned.boosts, opened.boosts, "the boost panel");
}

INSTANTIATE_TEST_SUITE_P(BothGameTypesBothWays, LandscapeTurnTest,
                         ::testing::Values(TurnCase{GameType::WORD_SEARCH, kLandscape, kPortrait},
                                           TurnCase{GameType::WORD_SEARCH, kPortrait, kLandscape},
                                           TurnCase{GameType::WORD_STACK, kLandscape, kPortrait},
                                           TurnCase{GameType::WORD_STACK, kPortrait, kLandscape}),
                         [](const ::testing::TestParamInfo<TurnCase>& param) {
                           return Name(param.param.type) + "_to_" + param.param.to.name;
                         });

INSTANTIATE_TEST_SUITE_P(BothGameTypesWideAndTablet, LandscapePlayTest,
                         ::testing::Values(PlayCase{GameType::WORD_SEARCH, kLandscape},
                                           PlayCase{GameType::WORD_STACK, kLandscape},
                                           PlayCase{GameType::WORD_SEARCH, kTablet},
                                           PlayCase{GameType::WORD_STACK, kTablet}),
                         [](const ::testing::TestParamInfo<PlayCase>& param) {
                           return Name(param.param.type) + "_" + param.param.shape.name;
                         });

class LandscapeToastTest : public LandscapeLevelTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(LandscapeToastTest, ARefusalsToastRestsOverTheBoostsNeverOverTheBoardOrTheWords) {
  const GameType type = GetParam();
  LaunchAtLevel(type, kLandscape, 1);  // the hint is still locked
  Enter(type);
  TapBoost(CommodityType::BOOST_HINT);
  ASSERT_FALSE(Toasts().notificationViewModels.empty()) << "the locked boost says so";
  host.StepSeconds(0.5f);
  const Rect toast = CanvasRectOf(*Toasts().notificationViewModels.back()->GetNode());
  const LevelRects level = Measure(type);
  EXPECT_FALSE(Intersect(toast, level.board)) << ShowRect(toast) << " over the board " << ShowRect(level.board);
  EXPECT_FALSE(Intersect(toast, level.words)) << ShowRect(toast) << " over the words " << ShowRect(level.words);
  EXPECT_TRUE(Intersect(toast, level.boosts)) << ShowRect(toast);
  Shoot(Name(type) + "_locked_boost_toast_landscape");
}

INSTANTIATE_TEST_SUITE_P(BothGameTypes, LandscapeToastTest,
                         ::testing::Values(GameType::WORD_SEARCH, GameType::WORD_STACK),
                         [](const ::testing::TestParamInfo<GameType>& param) { return Name(param.param); });

TEST_F(LandscapeLevelTest, TheHintLessonsArrowStaysOnItsButtonAsTheWindowTurnsAndTheButtonStillAnswers) {
  // Every lesson seen but the hint's, which a word-search level past the second begins.
  std::string ids = ShippedTutorialIds();
  const std::string lesson = "TutorialHintBoost";
  const auto at = ids.find(lesson);
  ASSERT_NE(at, std::string::npos);
  ids.erase(at, lesson.size());
  saved[TutorialProgress::kStoreKey] = ids;
  LaunchAtLevel(GameType::WORD_SEARCH, kLandscape);
  Enter(GameType::WORD_SEARCH);
  ASSERT_TRUE(context->tutorial->IsThisTutorialActive(lesson));
  Node* button = Screen()->BoostPanel()->GetBoostButton(CommodityType::BOOST_HINT);
  const auto arrowOn = [&] {
    Node* arrow = Node::Find("TutorialArrow");
    EXPECT_NE(arrow, nullptr);
    if (arrow == nullptr) return;
    const Vector2 tip = arrow->LayoutPosition(), target = button->LayoutPosition();
    EXPECT_NEAR(tip.x, target.x, 1);
    EXPECT_NEAR(tip.y, target.y + 60, 1);
  };
  arrowOn();
  const Vector2 before = button->LayoutPosition();
  for (const Shape& shape : {kPortrait, kLandscape, kPortrait}) {
    SCOPED_TRACE(shape.name);
    UseShape(shape);
    host.Step();
    arrowOn();
  }
  EXPECT_GT(std::abs(button->LayoutPosition().x - before.x) + std::abs(button->LayoutPosition().y - before.y), 100)
      << "the button moved with the level";
  Shoot("search_hint_lesson_turned_to_portrait");
  host.Tap(CanvasPoint(button->LayoutPosition()));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(context->tutorial->IsThisTutorialActive(lesson));
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), 1);
}

}  // namespace
}  // namespace wg::test
