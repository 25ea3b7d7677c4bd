// A boost button's answer to each result of the game's boost call: the toast of its reason (of the hint's or
// the clear's kind), a refresh after a success, and nothing at all for a shuffle that found no arrangement.
#include "ui/boost/boost_item_view_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/localization_manager.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "game/game_services.h"
#include "game/word_stack_session.h"
#include "tests/support/test_paths.h"
#include "ui/boost/boost_view_model.h"
#include "ui/game_context.h"
#include "ui/game_view_model.h"
#include "ui/navigator.h"

namespace wg {
namespace {

// A game whose boost calls answer what the test says; the locks and means are its real level session's.
class ScriptedGame : public IGameViewModel {
 public:
  // The session is a real one made from the same services, so locks and counts read from it follow
  // what the test sets on the account and the inventory.
  explicit ScriptedGame(GameServices& services) : session(services) {}
  UseBoostErrorCode answer = UseBoostErrorCode::SUCCESS;
  int calls = 0;
  // Mutable because LevelSession is const yet hands out a pointer through which the session may be
  // changed.
  mutable WordStackSession session;
  StartRefusal StartLevel(IGameScreenHost*, GameMode, LevelHandlers) override { return StartRefusal::NO_LEVEL; }
  ILevelSession* LevelSession() const override { return &session; }
  void Leave() override {}
  void SetBoostPanel(IBoostPanelSlot*) override {}
  void LayOut(const LevelFrame&) override {}
  RoutineHandle TransitionOut() override { return {}; }
  void Save() override {}
  void CheatSolveOneWord() override {}
  void CheatWinLevel() override {}
  void CheatLooseLevel() override {}
  std::string GetGameTitle() const override { return ""; }
  // The comma counts the call first and then returns the scripted answer. No boost is spent or
  // applied, so the amounts stay the same from case to case.
  UseBoostErrorCode UseHintBoost() override { return ++calls, answer; }
  UseBoostErrorCode UseClearBoost() override { return ++calls, answer; }
  UseBoostErrorCode UseShuffleBoost() override { return ++calls, answer; }
  Label* GetConnectWordTextUI() const override { return nullptr; }
  const std::vector<std::string>* GetBonusWordList() const override { return nullptr; }
  GameMode GetGameMode() const override { return GameMode::TOTAL; }
};

// Keeps the toasts it is asked to show.
class ToastRecorder : public INavigator {
 public:
  struct Toast {
    NotificationToastType type;
    std::string title, description;
  };
  // Both kinds of toast land in this one list, in the order shown, so an empty list means that
  // neither was asked for.
  std::vector<Toast> toasts;
  using INavigator::OpenPopup;
  // Popups are dropped unrecorded. The using declaration before this keeps the base's other
  // overloads of the name callable, which the override would otherwise hide.
  void OpenPopup(PopupType, const PopupData&) override {}
  bool HasOpeningPopup() const override { return false; }
  void MoveToScreen(ScreenType, GameType) override {}
  void ShowToast(NotificationToastType type, const std::string& text) override { toasts.push_back({type, "", text}); }
  void ShowToastNotification(NotificationToastType type, const std::string& title,
                             const std::string& description) override {
    toasts.push_back({type, title, description});
  }
  Node* GetCurrencyTarget(CommodityType) override { return nullptr; }
  Node* RewardLayer() override { return nullptr; }
};

TEST(BoostItem, EachResultOfTheGamesBoostCallIsToldByItsToastAndAShuffleThatCannotMoveBySilence) {
  std::string error;
  auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                      std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
  ASSERT_TRUE(services) << error;
  ASSERT_EQ(services->account->MoveToWordStackLevel(30), StoreResult::OK);  // every boost unlocked
  // Five of each, with all unlocked, leave the buttons usable by the player's real state. A
  // refusal can then come only from the scripted answer.
  services->inventory->AdjustCommodity(CommodityType::BOOST_HINT, 5, "test", false);
  services->inventory->AdjustCommodity(CommodityType::BOOST_CLEAR, 5, "test", false);
  services->inventory->AdjustCommodity(CommodityType::BOOST_SHUFFLE, 5, "test", false);
  ToastRecorder navigator;
  GameContext context{*services};
  // The navigator is put in place before the panel is built with this context, so that the
  // buttons' toasts reach the recorder.
  context.navigator = &navigator;
  HeadlessHost host;
  BoostViewModel* panel = BoostViewModel::Build(host.Root().AddChild("Panel"), GameType::WORD_STACK, &context);
  ScriptedGame game{*services};
  // The panel is given its game first and then brought in. The second of stepping lets the
  // entrance run before any button is pressed.
  panel->Init(&game);
  panel->TransitionIn(nullptr);
  host.StepSeconds(1);
  const LocalizationManager& texts = *services->localization;

  const auto HINT = CommodityType::BOOST_HINT, CLEAR = CommodityType::BOOST_CLEAR;
  const auto SHUFFLE = CommodityType::BOOST_SHUFFLE;
  // The title is a localization key, not the shown text. Where it is null the kind is never read,
  // so the kinds in those rows carry no meaning.
  struct Case {
    CommodityType button;
    UseBoostErrorCode answer;
    const char* title;  // nullptr: no toast
    NotificationToastType kind;
  };
  // The shuffle has no toast kind of its own and its refusal comes under the clear's. CANT_SHUFFLE
  // is the one refusal listed that shows nothing, just like a success.
  const Case cases[] = {
      {HINT, UseBoostErrorCode::SUCCESS, nullptr, NotificationToastType::HINT_NOTIF},
      {CLEAR, UseBoostErrorCode::SUCCESS, nullptr, NotificationToastType::CLEAR_NOTIF},
      {SHUFFLE, UseBoostErrorCode::SUCCESS, nullptr, NotificationToastType::CLEAR_NOTIF},
      {HINT, UseBoostErrorCode::CANT_FIND_WORD, "CantFindWordBoostTitle", NotificationToastType::HINT_NOTIF},
      {HINT, UseBoostErrorCode::ALREADY_USED, "MaxBoostCapTitle", NotificationToastType::HINT_NOTIF},
      {CLEAR, UseBoostErrorCode::NOT_ENOUGH, "NotEnoughBoostTitle", NotificationToastType::CLEAR_NOTIF},
      {CLEAR, UseBoostErrorCode::LOCKED, "BoostLockedTitle", NotificationToastType::CLEAR_NOTIF},
      {SHUFFLE, UseBoostErrorCode::LOCKED, "BoostLockedTitle", NotificationToastType::CLEAR_NOTIF},
      {SHUFFLE, UseBoostErrorCode::CANT_SHUFFLE, nullptr, NotificationToastType::CLEAR_NOTIF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.button) + " " + EnumName(c.answer));
    // Toasts, answer and call count are all set anew for each case, as the panel and the game are
    // shared by the whole loop.
    navigator.toasts.clear();
    game.answer = c.answer;
    game.calls = 0;
    BoostItemViewModel* item = panel->GetBoostViewMode(c.button);
    ASSERT_NE(item, nullptr);
    item->OnClick();
    // Exactly one call for one click, whatever the answer: the button asks the game once and does
    // not try again after a refusal.
    EXPECT_EQ(game.calls, 1);
    if (c.title == nullptr) {
      EXPECT_TRUE(navigator.toasts.empty());
      continue;
    }
    // This has to stop the test when it fails, since the lines after it index the first toast.
    ASSERT_EQ(navigator.toasts.size(), 1u);
    // Comparing through the localization keeps the test independent of the wording: only the key
    // is fixed here.
    EXPECT_EQ(navigator.toasts[0].title, texts.GetLocalizedValue(c.title));
    EXPECT_EQ(navigator.toasts[0].type, c.kind);
  }
  // The locked toast names the level the button opens at: the clear's for every button but the hint.
  navigator.toasts.clear();
  // The real session has every boost unlocked, so a locked toast here shows that the button goes
  // by the game's answer.
  game.answer = UseBoostErrorCode::LOCKED;
  panel->GetBoostViewMode(HINT)->OnClick();
  panel->GetBoostViewMode(SHUFFLE)->OnClick();
  const auto& config = services->config->ConfigDataModel();
  ASSERT_EQ(navigator.toasts.size(), 2u);
  // The level is looked for as digits anywhere in the description, so the sentence around it may
  // change freely. The shuffle's toast, checked next, has to carry the clear's level.
  EXPECT_NE(navigator.toasts[0].description.find(std::to_string(config.UNLOCK_BOOST_HINT)), std::string::npos);
  EXPECT_NE(navigator.toasts[1].description.find(std::to_string(config.UNLOCK_BOOST_CLEAR)), std::string::npos);
}

}  // namespace
}  // namespace wg
