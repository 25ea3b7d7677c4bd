// The life of one running word-search level, shared by the window's controller and the harness: the running
// model, its save with every account save, the boost payments it reports, and its end, run exactly once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "game/game_flow.h"
#include "game/level_session.h"
#include "wordsearch/model/base_game_play_model.h"

namespace wg {

class GameServices;

class WordSearchSession : public ILevelSession {
 public:
  WordSearchSession(GameFlow& flow, AccountManager& account, KeyValueStore& store);
  explicit WordSearchSession(GameServices& services);
  ~WordSearchSession() override;
  WordSearchSession(const WordSearchSession&) = delete;
  WordSearchSession& operator=(const WordSearchSession&) = delete;

  // Obtains the account's level through the flow (the saved one unless a mode is forced) and begins it,
  // paused. The refusal when none could start; `resumed` tells a restored level.
  [[nodiscard]] StartRefusal Start(GameMode forcedMode, bool* resumed = nullptr);
  // Begins a level already obtained (a restored record, a test's board). The previous level's model is kept
  // until DropPreviousLevel: views may still point into it until they have been given the new one.
  void Begin(std::unique_ptr<BaseGamePlayModel> model);
  void DropPreviousLevel() { _previous.reset(); }
  // A level that has ended but whose end has not been run gets its end first.
  void Leave() override;
  void Abandon() override;

  // The level begun last, running or ended; null before the first and after Leave.
  [[nodiscard]] BaseGamePlayModel* Model() const { return _model.get(); }
  // The level reached WIN or LOSE (its end may not have been run yet).
  [[nodiscard]] bool HasEnded() const { return _endedStatus.has_value(); }

  // --- ILevelSession ---
  [[nodiscard]] GameType Type() const override { return GameType::WORD_SEARCH; }
  [[nodiscard]] bool IsBoostUnlocked(CommodityType boost) const override;
  [[nodiscard]] UseBoostErrorCode CanPayForBoost(CommodityType boost) const override;
  // The model reports a boost that worked and the session pays it.
  [[nodiscard]] UseBoostErrorCode UseBoost(CommodityType boost) override;
  [[nodiscard]] bool InProgress() const override { return _model && !_endedStatus; }
  [[nodiscard]] bool EndHandled() const override { return _endHandled; }
  [[nodiscard]] bool Resumed() const override { return _resumed; }
  [[nodiscard]] bool StartedNewDailyQuest() const override { return _startedNewDailyQuest; }
  void Save() override;

  // A released selection, judged and announced by the flow; the level may end inside. A found word is saved
  // at once with the whole account, as a used boost is: a killed process resumes with both.
  ConnectActionStatus ReleaseSelection(const std::string& word, WordDirection direction, BoardPositionModel root,
                                       const std::vector<ISelectableTile*>& tiles);
  // Runs the end of a level that has ended, once: the game-end event, the level advance, the saved level
  // removed before the account saves, analytics. Empty when there is nothing (more) to end.
  std::optional<LevelEndResult> FinishIfEnded();

 private:
  // No level from now on; the last one's model stays until the next begins, for the views that show it.
  void Retire();
  // The account's full save (one write to storage), while the level is in progress.
  void SaveProgress();

  GameFlow& _flow;
  AccountManager& _account;
  bool _startedNewDailyQuest = false;
  bool _resumed = false;
  KeyValueStore& _store;
  std::unique_ptr<BaseGamePlayModel> _model;
  std::unique_ptr<BaseGamePlayModel> _previous;
  std::optional<GameStatus> _endedStatus;
  bool _endHandled = false;
  SubscriptionSet _modelSubscriptions;
  Subscription _saveParticipant;
};

}  // namespace wg
