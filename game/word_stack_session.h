// The life of one running word-stack level, shared by the window and the harness: the account's level
// (resumed from its saved record when that is this level's), its save with every account save, boost
// payments, found-word rewards and the win's end, run exactly once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "game/game_flow.h"
#include "game/level_session.h"
#include "wordstack/model/word_stack_game_manager.h"
#include "wordstack/model/ws_chapter_manager.h"

namespace wg {

class GameServices;

class WordStackSession : public ILevelSession {
 public:
  // The board's action lists, as the board engine hands them over (the views animate them).
  using ActionHandler = std::function<void(std::vector<WSPuzzleActionModel>&)>;

  // The validator (bonus words), when given, must outlive the session; boards are stacked with draws from `random`.
  WordStackSession(GameFlow& flow, AccountManager& account, KeyValueStore& store, WSChapterManager& chapters,
                   const IWordValidator* wordValidator, RandomSource& random);
  explicit WordStackSession(GameServices& services);
  ~WordStackSession() override;
  WordStackSession(const WordStackSession&) = delete;
  WordStackSession& operator=(const WordStackSession&) = delete;

  // Begins the account's word-stack level. False when it does not exist (yet): past the shipped chapters.
  [[nodiscard]] bool Start(ActionHandler onActions, bool* resumed = nullptr);
  void Leave() override;
  void Abandon() override;
  // The left level's rules can go: the views have been given the next one.
  void DropPreviousLevel() { _previous.reset(); }

  // The level begun last, running or won; null before the first and after Leave.
  [[nodiscard]] WordStackGameManager* Manager() const { return _manager.get(); }
  [[nodiscard]] int Level() const { return _level; }

  // --- ILevelSession ---
  [[nodiscard]] GameType Type() const override { return GameType::WORD_STACK; }
  [[nodiscard]] bool IsBoostUnlocked(CommodityType boost) const override;
  [[nodiscard]] UseBoostErrorCode CanPayForBoost(CommodityType boost) const override;
  [[nodiscard]] UseBoostErrorCode UseBoost(CommodityType boost) override;
  // Begun, and not won (the win may be in the rules before its end has run).
  [[nodiscard]] bool InProgress() const override;
  [[nodiscard]] bool EndHandled() const override { return _endHandled; }
  [[nodiscard]] bool Resumed() const override { return _resumed; }
  [[nodiscard]] bool StartedNewDailyQuest() const override { return _startedNewDailyQuest; }
  void Save() override;

  // A judged selection's rewards beyond the board: daily-quest progress and the bonus meter. A found word
  // (listed or bonus) is saved at once with the whole account, as a used boost is.
  FoundWordOutcome OnJudged(ConnectActionStatus status, const std::string& word);
  // The end of the level when a WIN is among the board's actions, once.
  std::optional<LevelEndResult> FinishIfWon(const std::vector<WSPuzzleActionModel>& actions);

 private:
  // The account's full save (one write to storage), while the level is in progress.
  void SaveProgress();

  GameFlow& _flow;
  AccountManager& _account;
  bool _startedNewDailyQuest = false;
  bool _resumed = false;
  KeyValueStore& _store;
  WSChapterManager& _chapters;
  const IWordValidator* _wordValidator;
  RandomSource& _random;
  std::unique_ptr<WordStackGameManager> _manager;
  std::unique_ptr<WordStackGameManager> _previous;  // the left level, until the next one's views are in
  int _level = 0;
  bool _endHandled = false;
  int _boostsUsed = 0;  // this level's, for its stars
  Subscription _saveParticipant;
};

}  // namespace wg
