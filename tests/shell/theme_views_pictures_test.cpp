// Every feature popup, a word-search level with found words and a word-stack level, played by finger through
// the real shell in each theme, written as pictures at both sizes with no label cut; in the dark a card and
// the board are drawn dark with light words and letters where the light theme draws them white with dark ones.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "features/views/popup_daily_gift_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/look.h"
#include "ui/popup/popup_column.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_look.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

constexpr const char* kGroup = "theme-b";

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

bool Near(Color seen, Color expected, float tolerance = 14 / 255.0f) {
  return std::fabs(seen.r - expected.r) <= tolerance && std::fabs(seen.g - expected.g) <= tolerance &&
         std::fabs(seen.b - expected.b) <= tolerance;
}

std::string Describe(Color c) {
  return "(" + std::to_string(static_cast<int>(c.r * 255)) + ", " + std::to_string(static_cast<int>(c.g * 255)) + ", " +
         std::to_string(static_cast<int>(c.b * 255)) + ")";
}

class ThemeViewsPictures : public DailyQuestShellTest, public ::testing::WithParamInterface<Look::Theme> {
 protected:
  void SetUp() override {
    DailyQuestShellTest::SetUp();
    Look::SetTheme(GetParam());
    systemTheme = [theme = GetParam()] { return theme; };  // a player who has not chosen sees the system's
  }
  void TearDown() override {
    DailyQuestShellTest::TearDown();
    Look::SetTheme(Look::Theme::Light);
  }
  [[nodiscard]] std::string Name(const std::string& what) const {
    return what + (GetParam() == Look::Theme::Dark ? "_dark" : "_light");
  }
  void Shoot(const Node& shown, const std::string& what) {
    EXPECT_TRUE(SaveAtBothSizes(host, kGroup, Name(what)));
    EXPECT_EQ(ClippedLabels(shown), std::vector<std::string>{}) << what;
  }
  Node* Open(PopupType type) {
    BasePopupViewModel* popup = Popups().GetOpeningPopup(type);
    return popup ? popup->GetNode() : nullptr;
  }
  void OpenAndShoot(PopupType type, const std::string& what, const std::function<void()>& open, float settle,
                    const char* close) {
    SCOPED_TRACE(what);
    open();
    host.StepSeconds(settle);
    Node* popup = Open(type);
    ASSERT_NE(popup, nullptr);
    Shoot(*popup, what);
    TapNode(close);
    host.StepSeconds(3);  // what a claim gave flies home first
    EXPECT_EQ(Open(type), nullptr);
  }
  // A picture of the whole canvas at 1080 × 1920 (a unit a pixel), read at a layout point.
  struct Frame {
    Bitmap picture;
    [[nodiscard]] Color At(Vector2 layout) const {
      return picture.At(static_cast<int>(layout.x + Engine::kCanvasWidth / 2),
                        static_cast<int>(Engine::kCanvasHeight / 2 - layout.y));
    }
    // The lightest and the darkest pixel inside a canvas rectangle.
    [[nodiscard]] std::pair<Color, Color> Extremes(const Rect& r) const {
      Color light{0, 0, 0, 1}, dark{1, 1, 1, 1};
      for (float y = r.y; y < r.y + r.height; y += 1) {
        for (float x = r.x; x < r.x + r.width; x += 1) {
          const Color c = At({x, y});
          if (Luminance(c) > Luminance(light)) light = c;
          if (Luminance(c) < Luminance(dark)) dark = c;
        }
      }
      return {light, dark};
    }
  };
  Frame Capture() { return Frame{host.Screenshot(1080, 1920)}; }
  // The words' colour shows in their extreme pixel: the lightest on a dark surface, the darkest on a light one.
  static Color InkOf(const Frame& frame, const Rect& r, bool darkSurface) {
    const auto [light, dark] = frame.Extremes(r);
    return darkSurface ? light : dark;
  }

  static GameScreenViewModel* Screen() { return GameScreenViewModel::Instance(); }
  [[nodiscard]] const Look::Palette& Palette() const { return Look::ColorsOf(GetParam()); }
  [[nodiscard]] bool Dark() const { return GetParam() == Look::Theme::Dark; }
};

TEST_P(ThemeViewsPictures, EveryFeaturePopupAndBothLevelsInTheTheme) {
  saved[DailyQuestManager::kStoreKey] =
      Json(Quest(DailyQuestType::FIND_WORD, 7, DailyQuestStatus::IN_PROGRESS, kNow)).dump();
  Launch();
  // The consent, before it is answered.
  ASSERT_TRUE(services->ads->IsConsentPanelShown());
  host.StepFrames(2);
  Shoot(*Node::Find("ConsentPanel"), "consent");
  AnswerConsent(true);
  host.StepSeconds(3);
  ASSERT_EQ(services->account->MoveToLevel(9), StoreResult::OK);

  {
    // Rate us: its card takes the theme's panel colour and its words the theme's text colour.
    Screens().OpenPopup(PopupType::POPUP_RATE_US, {});
    host.StepSeconds(0.5f);
    Node* popup = Open(PopupType::POPUP_RATE_US);
    ASSERT_NE(popup, nullptr);
    Shoot(*popup, "rate_us");
    const Frame frame = Capture();
    const Rect card = CanvasRectOf(*popup->FindDescendant("Panel/Card"));
    const Color face = frame.At({card.x + 70, card.y + 70});
    EXPECT_TRUE(Near(face, Palette().panel)) << Describe(face);
    const Color words = InkOf(frame, CanvasRectOf(*popup->FindDescendant("Description")), Dark());
    EXPECT_TRUE(Near(words, Palette().textOnPanel, 40 / 255.0f)) << Describe(words);
    EXPECT_EQ(Luminance(face) < 0.2f, Dark()) << Describe(face);
    TapNode("RateUsCloseButton");
    host.StepSeconds(1);
  }

  // A word-search level with two words found by finger.
  EnterLevel(GameType::WORD_SEARCH);
  CloseAutoOpenedDailyQuest();
  WordSearchGameViewModel* search = Screen()->WordSearch();
  ASSERT_NE(search, nullptr);
  BoardViewModel& board = *search->boardViewModel;
  for (int n = 0; n < 2; ++n) {
    const WordModel* word = nullptr;
    for (const auto& listed : search->GamePlayModel()->PuzzleWords()) {
      if (!listed->IsSolved()) {
        word = listed.get();
        break;
      }
    }
    ASSERT_NE(word, nullptr);
    const BoardPositionModel end = word->CellOfLetter(word->Length() - 1);
    Drag(board.GetBoardTileViewModelByPos(word->StartPos().x, word->StartPos().y)->GetNode()->LayoutPosition(),
         board.GetBoardTileViewModelByPos(end.x, end.y)->GetNode()->LayoutPosition());
    ASSERT_TRUE(word->IsSolved());
  }
  host.StepSeconds(1.5f);
  Shoot(host.Root(), "word_search_found");
  {
    // The board's face, a letter on it, and a letter on a found line.
    const Frame frame = Capture();
    const WordSearchLook::BoardPalette& colors = WordSearchLook::BoardColorsOf(GetParam());
    const WordModel& found = *search->GamePlayModel()->HasThisWord(search->GamePlayModel()->FoundWords().front());
    BoardTileViewModel* onLine = board.GetBoardTileViewModelByPos(found.StartPos().x, found.StartPos().y);
    BoardTileViewModel* offLine = nullptr;
    for (int x = 0; x < board.Width() && offLine == nullptr; ++x) {
      for (int y = 0; y < board.Height() && offLine == nullptr; ++y) {
        BoardTileViewModel* tile = board.GetBoardTileViewModelByPos(x, y);
        if (tile->LetterLabel()->GetColor() == colors.letter) {
          bool under = false;
          for (const std::string& w : search->GamePlayModel()->FoundWords()) {
            const WordModel& model = *search->GamePlayModel()->HasThisWord(w);
            for (int i = 0; i < model.Length(); ++i)
              under = under || (model.CellOfLetter(i) == BoardPositionModel{x, y});
          }
          if (!under) offLine = tile;
        }
      }
    }
    ASSERT_NE(offLine, nullptr);
    const Rect cell = CanvasRectOf(*offLine->GetNode());
    const auto [lightest, darkest] = frame.Extremes(cell);
    const Color face = Dark() ? darkest : lightest;
    const Color letter = Dark() ? lightest : darkest;
    EXPECT_TRUE(Near(face, colors.boardPanel)) << Describe(face);
    EXPECT_TRUE(Near(letter, colors.letter, 40 / 255.0f)) << Describe(letter);
    EXPECT_EQ(Luminance(face) < 0.2f, Dark()) << Describe(face);
    EXPECT_EQ(Luminance(letter) > 0.6f, Dark()) << Describe(letter);
    // On the line the letter is the dark one in both themes.
    EXPECT_EQ(onLine->LetterLabel()->GetColor(), colors.letterOnLine);
    const Color ink = frame.Extremes(CanvasRectOf(*onLine->GetNode())).second;
    EXPECT_LT(Luminance(ink), 0.15f) << Describe(ink);
  }

  // The boost buttons that can be used, the advertisement's among them, wear the theme's panel.
  int unlocked = 0;
  for (const std::string& name : {EnumName(CommodityType::BOOST_HINT), EnumName(CommodityType::BOOST_CLEAR),
                                  EnumName(CommodityType::BOOST_SHUFFLE), std::string("RewardAdsCoin")}) {
    const Node* node = Node::Find(name);
    const auto* item = node ? node->GetComponent<BoostItemViewModel>() : nullptr;
    if (item == nullptr || item->IsLocked()) continue;
    ++unlocked;
    EXPECT_EQ(item->backgroundImage->GetColor(), Palette().panel) << name;
  }
  EXPECT_GE(unlocked, 2);

  OpenAndShoot(
      PopupType::POPUP_DAILY_QUEST, "daily_quest_in_progress",
      [this] { TapNode(DailyQuestButtonViewModel::kNodeName); }, 0.5f, "DailyQuestCloseButton");
  OpenAndShoot(
      PopupType::POPUP_BONUS_WORD, "bonus_word_meter", [this] { TapNode("BonusWordButton"); }, 0.5f,
      "BonusWordCloseButton");
  OpenAndShoot(
      PopupType::POPUP_BONUS_WORD, "bonus_word_payout_choice",
      [this] {
        const auto& config = services->config->ConfigDataModel().BONUS_WORD_CONFIG;
        std::optional<BonusWordConfigModel> paid;
        for (int i = 0; i < config.WordQuantity && !paid; ++i) paid = services->account->UpdateBonusWordCount(1);
        ASSERT_TRUE(paid.has_value());
        Screens().OpenPopup(PopupType::POPUP_BONUS_WORD, {*paid, true});
      },
      5.2f, "BonusWordCloseButton");
  OpenAndShoot(
      PopupType::POPUP_DAILY_QUEST, "daily_quest_completed_choice",
      [this] {
        Quests().CheatGenerateQuest();
        Quests().CheatUpdateProgress(Quests().GetCurrentActiveDailyQuestModel()->requireQuantity);
        TapNode(DailyQuestButtonViewModel::kNodeName);
      },
      5.2f, "DailyQuestCloseButton");

  // A word-stack level with a word found by finger.
  GoHome();
  PutAwayPopups();
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_STACK});
  WordStackGameViewModel* stack = nullptr;
  for (int frame = 0; frame < 600; ++frame) {
    host.Step();
    stack = Screen() ? Screen()->WordStack() : nullptr;
    if (stack && stack->Board() && stack->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE)
      break;
  }
  ASSERT_TRUE(stack && stack->Board());
  CloseAutoOpenedDailyQuest();
  const auto info = stack->Manager()->LetterBoardManager().CheatSolveOneWord();
  ASSERT_TRUE(info.has_value());
  // The finger held on the word's last letter, its bubble up, then let go.
  const Vector2 from =
      stack->Board()->Tile(info->Positions.front().x, info->Positions.front().y)->GetNode()->LayoutPosition();
  const Vector2 to =
      stack->Board()->Tile(info->Positions.back().x, info->Positions.back().y)->GetNode()->LayoutPosition();
  host.PointerDown(CanvasPoint(from));
  host.Step();
  for (int i = 1; i <= 6; ++i) {
    host.PointerMove(CanvasPoint(from + (to - from) * (static_cast<float>(i) / 6)));
    host.Step();
  }
  host.StepSeconds(0.3f);
  Shoot(host.Root(), "word_stack_selecting");
  host.PointerUp(CanvasPoint(to));
  host.StepSeconds(2);
  Shoot(host.Root(), "word_stack");

  // The day's gift at home: the wheel, then the prize and the choice.
  ASSERT_EQ(services->account->MoveToLevel(10), StoreResult::OK);
  Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
  host.StepSeconds(0.5f);
  Node* gift = Open(PopupType::POPUP_DAILY_GIFT);
  ASSERT_NE(gift, nullptr);
  Shoot(*gift, "daily_gift_wheel");
  host.StepSeconds(12);
  Shoot(*gift, "daily_gift_prize");
  TapNode("CollectButton");
  host.StepSeconds(2);
  EXPECT_EQ(Open(PopupType::POPUP_DAILY_GIFT), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothThemes, ThemeViewsPictures, ::testing::Values(Look::Theme::Light, Look::Theme::Dark),
                         [](const ::testing::TestParamInfo<Look::Theme>& named) {
                           return named.param == Look::Theme::Dark ? std::string("Dark") : std::string("Light");
                         });

}  // namespace
}  // namespace wg::test
