// Game flow: the level start and end, boost checks and payments, found words, and the credit of every reward.
#include "game/game_flow.h"

#include "engine/platform/log.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordsearch/model/time_challenge_game_play_model.h"
#include "wordsearch/model/time_per_word_game_play_model.h"

namespace wg {

// Applies the rules around a level and its rewards, while the managers handed in keep the records.
// A word-search level runs from StartWordSearch through ReleaseSelection to EndWordSearch; a
// word-stack level uses OnFoundWord and EndWordStack. Both ends pass through NotifyGameEnd before
// the account advances, so quests, account and other listeners hear of an end in one fixed order.
// CheckBoost has to be asked before PayForBoost, because the payment does not check the coins
// itself.
LevelExtraData DescribeLevel(const BaseGamePlayModel& model) {
  return {model.Mode(), model.BoardSize().x, model.GetMaxWordCount()};
}

GameFlow::GameFlow(KeyValueStore& store, const GameConfigManager& config, AccountManager& account,
                   InventoryManager& inventory, AnalyticManager& analytics, DailyQuestManager& dailyQuests,
                   RateUsManager& rateUs, PuzzleGeneratorManager& generator)
    : _store(store),
      _config(config),
      _account(account),
      _inventory(inventory),
      _analytics(analytics),
      _dailyQuests(dailyQuests),
      _rateUs(rateUs),
      _generator(generator) {}

WordSearchStart GameFlow::StartWordSearch(GameMode forcedMode) {
  WordSearchStart start;
  // Only TIME_CHALLENGE is told apart here; any other value takes the branch that loads the saved
  // level or makes a new one.
  if (forcedMode == GameMode::TIME_CHALLENGE) {
    const auto& challenge = _config.ConfigDataModel().TIME_CHALLENGE_CONFIG;
    if (!challenge) {
      start.refusal = StartRefusal::NO_LEVEL;
      return start;
    }
    if (_account.Level() < challenge->unlockLevel) {
      start.refusal = StartRefusal::CHALLENGE_LOCKED;
      return start;
    }
    if (!_account.HasEnergyToPlay()) {
      start.refusal = StartRefusal::NOT_ENOUGH_ENERGY;
      return start;
    }
    start.model = _generator.GenerateTimeChallengePlayMode(*challenge);
    // Energy is taken only once a model exists, so a generation that returns null costs the player
    // nothing.
    if (start.model) _inventory.AdjustCommodity(CommodityType::ENERGY, -1, "play_level", false);
  } else {
    // A saved level comes before a new one. The generator runs only when the load gives null, and
    // resumed then stays false.
    start.model = LoadSavedGamePlay(_store, _generator.Rules());
    start.resumed = start.model != nullptr;
    if (!start.model) start.model = _generator.GenerateGamePlayBaseOnLevel(_account.Level());
  }
  if (!start.model) {
    start.refusal = StartRefusal::NO_LEVEL;
    return start;
  }
  // The cast gives null for a model without per-word timing, which leaves it untouched. This runs
  // for resumed levels as well as new ones.
  if (auto* timed = dynamic_cast<TimePerWordGamePlayModel*>(start.model.get()); timed && _settings)
    timed->RelaxTimer(_settings->RelaxedTimers());
  // Reached only with a model in hand, so a refused start is neither reported nor able to begin
  // the day's quest. A resumed level is reported as a start too.
  _analytics.TrackLevelStart(_account.Level(), DescribeLevel(*start.model));
  start.newDailyQuest = StartDailyQuestIfDue();
  return start;
}

// Only LOSE and WIN are ends: any other status returns before anything is reported, deleted or
// credited. The fail or complete report is sent before LevelUp, so it carries the level just
// played.
LevelEndResult GameFlow::EndWordSearch(GameStatus status, const BaseGamePlayModel& model) {
  LevelEndResult result{status, {}};
  if (status == GameStatus::LOSE) {
    _analytics.TrackLevelFail(_account.Level(), DescribeLevel(model));
  } else if (status == GameStatus::WIN) {
    _analytics.TrackLevelComplete(_account.Level(), DescribeLevel(model));
  } else {
    return result;
  }
  Log::Info("GameStatus=== " + EnumName(status));
  NotifyGameEnd(status, &model, GameType::WORD_SEARCH, model.Mode());
  // The saved level goes before the account saves, so the save does not write it back.
  DeleteSavedLevelAfterEnd(_store, model.Mode());
  const auto* timed = dynamic_cast<const TimePerWordGamePlayModel*>(&model);
  // The mark is set for a lost level too, but only a win is counted by the account.
  result.relaxedTimer = timed && timed->Relaxation() != TimerRelaxation::OFF;
  if (result.relaxedTimer && status == GameStatus::WIN) _account.CountRelaxedTimerWin();
  if (auto rewards = _account.LevelUp(model.Mode())) result.rewards = std::move(*rewards);
  // Read after LevelUp, since it tells the result of the account's latest save; an earlier read
  // would tell of an older one.
  result.saved = _account.LastSaveResult();
  _analytics.TrackGameTypeComplete(_account.Level(), GameType::WORD_SEARCH);
  return result;
}

ConnectActionStatus GameFlow::ReleaseSelection(BaseGamePlayModel& model, const std::string& word,
                                               WordDirection direction, BoardPositionModel root,
                                               const std::vector<ISelectableTile*>& tiles) {
  // The model judges first because the quests and the listeners are handed its verdict.
  // CheckLevelStatus comes last, so they have heard of the final word before the level can end.
  // The returned status is that of the word, not of the level.
  const ConnectActionStatus status = model.CheckThisWord(word, direction, root);
  _dailyQuests.OnFingerReleased(word, status, tiles);
  OnFingerReleasedEvent.Invoke(word, status, tiles);
  model.CheckLevelStatus();
  return status;
}

LevelEndResult GameFlow::EndWordStack() {
  LevelEndResult result{GameStatus::WIN, {}};
  _store.SetText(AccountManager::kWordStackInProgressKey, "");
  // A word-stack level has no BaseGamePlayModel, so listeners receive null here and must check
  // before using the model.
  NotifyGameEnd(GameStatus::WIN, nullptr, GameType::WORD_STACK, GameMode::TOTAL);
  if (auto rewards = _account.WordStackLevelUp()) result.rewards = std::move(*rewards);
  result.saved = _account.LastSaveResult();
  _analytics.TrackGameTypeComplete(_account.WordStackLevel(), GameType::WORD_STACK);
  return result;
}

bool GameFlow::IsBoostUnlocked(CommodityType boost, GameType gameType) const {
  // CheckBoost does not share this rule, so for a word-search shuffle this method answers false
  // even where CheckBoost answers SUCCESS.
  if (gameType == GameType::WORD_SEARCH && boost == CommodityType::BOOST_SHUFFLE) return false;
  return _account.IsBoostUnlocked(boost, gameType);
}

UseBoostErrorCode GameFlow::CheckBoost(CommodityType boost, GameType gameType) const {
  // By level only: the word-search shuffle is refused by its game (LOCKED) after this check, as the harness
  // has always answered it.
  if (!_account.IsBoostUnlocked(boost, gameType)) return UseBoostErrorCode::LOCKED;
  // GetQuantity catches up on the recharge first.
  if (_inventory.GetQuantity(boost) > 0) return UseBoostErrorCode::SUCCESS;
  // Coins matter only when no boost is held, and the exact price is enough: at a price of 100, 100
  // coins pass and 99 give NOT_ENOUGH. Nothing is taken here; PayForBoost does that.
  if (_inventory.GetQuantity(CommodityType::COIN) >= _config.ConfigDataModel().BoostCost(boost)) {
    return UseBoostErrorCode::SUCCESS;
  }
  return UseBoostErrorCode::NOT_ENOUGH;
}

void GameFlow::PayForBoost(CommodityType boost, std::string_view heldBoostContext) {
  // A held boost is used up before coins are touched: with 2 held, 1 remains and the coins stay as
  // they are. With none held and a price of 100, the coins are adjusted by -100. The balance is
  // not compared with the price here.
  if (_inventory.GetQuantity(boost) > 0) {
    _inventory.AdjustCommodity(boost, -1, heldBoostContext, false);
  } else {
    _inventory.AdjustCommodity(CommodityType::COIN, -_config.ConfigDataModel().BoostCost(boost), "use_shuffle", false);
  }
}

FoundWordOutcome GameFlow::OnFoundWord(ConnectActionStatus status, const std::string& word) {
  FoundWordOutcome outcome;
  (void)word;
  // A listed word goes to the quests and listeners, a bonus word only to the account's bonus
  // meter. Any other status changes nothing and returns an empty outcome.
  if (status == ConnectActionStatus::CORRECT_WORD) {
    _dailyQuests.OnFoundWordStackWord();
    OnFoundWordStackWord.Invoke();
  } else if (status == ConnectActionStatus::CORRECT_BONUS_WORD) {
    outcome.bonusPayout = _account.UpdateBonusWordCount(1);
  }
  return outcome;
}

void GameFlow::LeaveToHome() { _account.OnMoveFromGameToHomeScreen(); }

void GameFlow::NotifyGameEnd(GameStatus status, const BaseGamePlayModel* model, GameType gameType, GameMode mode) {
  // The day's quest counts the end first, then the account its losing streak, then any other listener.
  _dailyQuests.OnGameEnd(status, mode, gameType);
  _account.OnGameEnd(status, model, gameType);
  OnGameEnd.Invoke(status, model, gameType, mode);
}

bool GameFlow::StartDailyQuestIfDue() { return _dailyQuests.GenerateNewDailyQuest(); }

void GameFlow::OfferRateUsAfterWin() { _rateUs.OnLevelWin(); }

StoreResult GameFlow::CreditReward(RewardSource source, const std::vector<RewardItemModel>& items) {
  // The items are credited in memory before the save, so the returned result speaks of the save
  // alone: after a failure the items are still in the inventory.
  CreditRewardItems(_inventory, source, items);
  return _account.Save();
}

std::vector<RewardItemModel> GameFlow::ClaimDailyGift() { return _account.ClaimDailyGift(); }

std::optional<std::vector<RewardItemModel>> GameFlow::ClaimDailyQuest() {
  auto items = _dailyQuests.ClaimReward();
  // The quest's record (now claimed) and the items reach storage together.
  if (items) _account.Save();
  return items;
}

std::vector<RewardItemModel> GameFlow::OpenButterflyChest() { return _account.OpenButterflyChest(); }

}  // namespace wg
