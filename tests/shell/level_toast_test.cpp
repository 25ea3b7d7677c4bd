// Toasts in a level and the refusals they carry, by taps on the real game screen: a refused boost is heard with its
// toast (again when pressed again, never with the sound off), and in a level the toast rests over the boost panel's
// band, clear of the board and the word list, in both game types and on a 16:9 and a tall 19.5:9 screen.
#include <algorithm>
#include <filesystem>

#include "account/inventory_manager.h"
#include "core/localization_manager.h"
#include "engine/platform/screen.h"
#include "engine/scene/font.h"
#include "shell/ads/simulated_ad_panel.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

// The smallest rectangle around some nodes, in layout units.
struct Bounds {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(const Node& node) {
    const Rect r = CanvasRectOf(node);
    left = std::min(left, r.x), right = std::max(right, r.x + r.width);
    bottom = std::min(bottom, r.y), top = std::max(top, r.y + r.height);
  }
  [[nodiscard]] bool Meets(const Bounds& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

class LevelToastTest : public ShellTest {
 protected:
  void TearDown() override {
    ShellTest::TearDown();
    ScreenInfo::Current().Set(1080, 1920);
    host.GetEngine().SetCanvasSize({Engine::kCanvasWidth, Engine::kCanvasHeight});
  }
  // A phone screen of that size: the canvas keeps its height and takes the screen's width, as the window does.
  void UseScreen(int width, int height) {
    ScreenInfo::Current().Set(width, height);
    host.GetEngine().SetCanvasSize(
        {Engine::kCanvasHeight * static_cast<float>(width) / static_cast<float>(height), Engine::kCanvasHeight});
  }
  [[nodiscard]] Vector2 Canvas() { return host.GetEngine().CanvasSize(); }
  void TapAt(Vector2 layout) { host.Tap({layout.x + Canvas().x / 2, Canvas().y / 2 - layout.y}); }
  static BoostViewModel* Panel() { return GameScreenViewModel::Instance()->BoostPanel(); }
  void Enter(GameType type) {
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{type});
    host.StepSeconds(4);  // the board and then the panel have come in
    CloseAutoOpenedDailyQuest();
  }
  // The hint is locked at level 1 in both game types: a press is refused.
  void PressHint() {
    TapAt(Panel()->GetBoostButton(CommodityType::BOOST_HINT)->LayoutPosition());
    host.StepSeconds(0.5f);  // slid in
  }
  [[nodiscard]] size_t Played(const std::string& clip, size_t from = 0) {
    const std::vector<std::string>& started = host.Audio().Started();
    return static_cast<size_t>(
        std::count(started.begin() + static_cast<std::ptrdiff_t>(std::min(from, started.size())), started.end(), clip));
  }
  [[nodiscard]] BaseNotificationViewModel* OnlyToast() {
    EXPECT_EQ(Toasts().notificationViewModels.size(), 1u);
    return Toasts().notificationViewModels.empty() ? nullptr : Toasts().notificationViewModels.back();
  }
};

TEST_F(LevelToastTest, ARefusedBoostIsHeardWithItsToastEachTimeAndNeverWithTheSoundOff) {
  LaunchPastConsent();
  for (const GameType type : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
    SCOPED_TRACE(EnumName(type));
    Enter(type);
    const size_t before = host.Audio().Started().size();
    PressHint();
    ASSERT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));
    EXPECT_EQ(Played("Button_Sound", before), 1u);
    EXPECT_EQ(Played("Refusal", before), 1u);
    // A second refusal while it is up: no second toast of its type, but the refusal is heard.
    Screens().ShowToastNotification(NotificationToastType::HINT_NOTIF, "again", "again");
    EXPECT_EQ(Toasts().notificationViewModels.size(), 1u);
    EXPECT_EQ(Played("Refusal", before), 2u);
    // The toast lies over the buttons: the next tap there sends it away, the one after is refused again.
    PressHint();
    EXPECT_TRUE(Toasts().notificationViewModels.empty());
    EXPECT_EQ(Played("Refusal", before), 2u);
    PressHint();
    EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));
    EXPECT_EQ(Played("Refusal", before), 3u);
    EXPECT_EQ(Played("Button_Sound", before), 2u);
    host.StepSeconds(6);
    EXPECT_TRUE(Toasts().notificationViewModels.empty());

    services->account->ToggleSound();
    const size_t muted = host.Audio().Started().size();
    PressHint();
    EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));
    EXPECT_EQ(host.Audio().Started().size(), muted);
    services->account->ToggleSound();
    TapNode("HomeButton");
    host.StepSeconds(6);
  }
  // A toast that refuses nothing is not heard as a refusal.
  const size_t before = host.Audio().Started().size();
  Screens().ShowToast(NotificationToastType::SAVE_FAILED, "the disk is full");
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SAVE_FAILED));
  EXPECT_EQ(Played("Refusal", before), 0u);
}

TEST_F(LevelToastTest, InALevelTheToastRestsOverTheBoostPanelClearOfTheBoardAndTheWordList) {
  struct Screen {
    int width, height;
    const char* name;
  };
  for (const Screen s : {Screen{1080, 1920, "16x9"}, Screen{1080, 2340, "19.5x9"}}) {
    for (const GameType type : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
      SCOPED_TRACE(std::string(s.name) + " " + EnumName(type));
      UseScreen(s.width, s.height);
      LaunchPastConsent();
      Enter(type);
      PressHint();
      BaseNotificationViewModel* toast = OnlyToast();
      ASSERT_NE(toast, nullptr);
      Bounds shown, band, board, words;
      shown.Add(*toast->GetNode()->FindChild("Panel"));
      band.Add(*Panel()->GetNode());
      GameScreenViewModel* game = GameScreenViewModel::Instance();
      if (type == GameType::WORD_SEARCH) {
        board.Add(*game->WordSearch()->boardViewModel->GetNode()->FindChild("Background"));
        words.Add(*game->WordSearch()->mainWordsViewModel->GetNode()->FindChild("Wrapper"));
      } else {
        for (WSLetterTileViewModel* tile : game->WordStack()->Board()->Tiles()) board.Add(*tile->GetNode());
        for (WSMainWordItemViewModel* item : game->WordStack()->WordPanel()->Items()) words.Add(*item->GetNode());
      }
      // It hangs from the panel's top edge, covers the band across, and stays on the canvas.
      EXPECT_LE(shown.top, band.top);
      EXPECT_GE(shown.top, band.top - 10);
      EXPECT_LE(shown.bottom, band.bottom + 4);
      EXPECT_LE(shown.left, band.left);
      EXPECT_GE(shown.right, band.right);
      EXPECT_GE(shown.bottom, -Canvas().y / 2 + SimulatedAdPanel::kBannerHeight);  // the banner draws above it
      EXPECT_GE(shown.left, -Canvas().x / 2);
      EXPECT_LE(shown.right, Canvas().x / 2);
      EXPECT_FALSE(shown.Meets(board)) << "board bottom " << board.bottom << " band top " << band.top;
      EXPECT_FALSE(shown.Meets(words));
      const std::string name =
          std::string("level_toast_") + (type == GameType::WORD_SEARCH ? "search_" : "stack_") + s.name;
      const int pictureWidth = static_cast<int>(Canvas().x / 2);
      for (const int scale : {1, 2}) {
        EXPECT_TRUE(host.SaveScreenshot(PictureFolder("feedback") / (name + "_" + std::to_string(pictureWidth * scale) +
                                                                     "x" + std::to_string(960 * scale) + ".png"),
                                        pictureWidth * scale, 960 * scale));
      }
      EXPECT_TRUE(ClippedLabels(*toast->GetNode()).empty());

      // A tap on it sends it away, and the buttons under it are in reach again.
      TapAt(toast->GetNode()->FindChild("Panel")->LayoutPosition());
      host.StepSeconds(0.5f);
      EXPECT_TRUE(Toasts().notificationViewModels.empty());
      PressHint();
      EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));
      host.StepSeconds(6);

      // Outside a level it comes down under the top bar as before.
      TapAt(Node::Find("HomeButton")->LayoutPosition());
      host.StepSeconds(2);
      Screens().ShowToast(NotificationToastType::NOT_ENOUGH_ENERGY, "");
      host.StepSeconds(0.5f);
      toast = OnlyToast();
      ASSERT_NE(toast, nullptr);
      Bounds home;
      home.Add(*toast->GetNode()->FindChild("Panel"));
      EXPECT_GT(home.bottom, 0);
      host.StepSeconds(6);
    }
  }
}

TEST_F(LevelToastTest, TheLongestRefusalFitsTheLowestBandInLettersStillReadable) {
  LaunchPastConsent();
  // The hint open, none held and too few coins: the not-enough toast, the longest text of them all.
  ASSERT_EQ(services->account->MoveToWordStackLevel(5), StoreResult::OK);
  InventoryManager& inventory = *services->inventory;
  inventory.AdjustCommodity(CommodityType::BOOST_HINT, -inventory.GetQuantity(CommodityType::BOOST_HINT), "test",
                            false);
  inventory.AdjustCommodity(CommodityType::COIN, -inventory.GetQuantity(CommodityType::COIN), "test", false);
  Enter(GameType::WORD_STACK);
  PressHint();
  BaseNotificationViewModel* toast = OnlyToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->contentText->Text(), services->localization->GetLocalizedValue("NotEnoughBoostDescription"));
  EXPECT_LT(toast->GetNode()->Size().y, NotificationManager::kToastHeight);  // the low form
  EXPECT_GE(toast->contentText->FontSize(), 34);
  EXPECT_GE(toast->titleText->FontSize(), 44);
  // Its lines, as drawn, within the toast.
  const auto font = toast->contentText->GetFont();
  const float lineHeight = font->LineHeight() * toast->contentText->FontSize() / font->PixelSize();
  EXPECT_LE(3 * lineHeight, toast->contentText->GetNode()->Size().y + 1);
  EXPECT_TRUE(SaveAtBothSizes(host, "feedback", "level_toast_longest_stack"));
}

TEST_F(LevelToastTest, InALevelANewToastTakesTheBandAndTheOneBeforeLeaves) {
  LaunchPastConsent();
  Enter(GameType::WORD_SEARCH);
  PressHint();
  ASSERT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));
  // An advertisement that fails to show meanwhile.
  Screens().ShowToast(NotificationToastType::SHOW_ADS_ERROR, "");
  ASSERT_EQ(Toasts().notificationViewModels.size(), 2u);
  host.StepSeconds(0.5f);
  BaseNotificationViewModel* toast = OnlyToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Type(), NotificationToastType::SHOW_ADS_ERROR);
}

}  // namespace
}  // namespace wg::test
