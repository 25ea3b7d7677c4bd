// Word-stack level session: start or resume, save participant, boosts, found words and the win once.
#include "game/word_stack_session.h"

#include "game/game_services.h"
#include "game/level_stars.h"
#include "wordstack/model/ws_level_progress_data_model.h"

namespace wg {

WordStackSession::WordStackSession(GameFlow& flow, AccountManager& account, KeyValueStore& store,
                                   WSChapterManager& chapters, const IWordValidator* wordValidator,
                                   RandomSource& random)
    : _flow(flow),
      _account(account),
      _store(store),
      _chapters(chapters),
      _wordValidator(wordValidator),
      _random(random) {}

WordStackSession::WordStackSession(GameServices& services)
    : WordStackSession(*services.flow, *services.account, *services.store, *services.chapters,
                       services.dictionary.get(), services.random) {}

WordStackSession::~WordStackSession() { _saveParticipant.Reset(); }

bool WordStackSession::Start(ActionHandler onActions, bool* resumed) {
  Leave();
  const int level = _account.WordStackLevel();
  auto levelModel = _chapters.GetLevel(level);
  if (!levelModel) return false;
  // A damaged record is kept aside by the reader; progress of another level is not this one's.
  std::optional<WSLevelProgressDataModel> saved = LoadLevelProgress(_store);
  if (saved && saved->Id != levelModel->Id) saved.reset();
  _resumed = saved.has_value();
  // A resumed level brings its hint and clear marks; the shuffles before the resume leave none.
  _boostsUsed = saved ? static_cast<int>(saved->HintedWords.size()) : 0;
  if (resumed) *resumed = _resumed;
  _manager = std::make_unique<WordStackGameManager>(*levelModel, std::move(onActions), saved, _wordValidator, _random);
  _level = level;
  _endHandled = false;
  // Either game type's level start may begin the day's quest.
  _startedNewDailyQuest = _flow.StartDailyQuestIfDue();
  // Every account save also stores the board in progress.
  _saveParticipant = _account.RegisterSaveParticipant(SaveSlot::GAME_SCREEN, [this] { Save(); });
  return true;
}

void WordStackSession::Save() {
  if (InProgress()) _store.SetText(AccountManager::kWordStackInProgressKey, _manager->Save());
}

void WordStackSession::Leave() {
  if (_manager && !_endHandled) _flow.LeaveToHome();
  _saveParticipant.Reset();
  if (_manager) _previous = std::move(_manager);
  _endHandled = false;
}

void WordStackSession::Abandon() {
  _saveParticipant.Reset();
  _manager.reset();
  _previous.reset();
  _endHandled = false;
}

FoundWordOutcome WordStackSession::OnJudged(ConnectActionStatus status, const std::string& word) {
  if (status == ConnectActionStatus::WRONG_WORD || status == ConnectActionStatus::NOTHING) return {};
  FoundWordOutcome outcome = _flow.OnFoundWord(status, word);
  // A payout has saved already; a word already found changed nothing.
  const bool changed = status == ConnectActionStatus::CORRECT_WORD || status == ConnectActionStatus::CORRECT_BONUS_WORD;
  if (changed && !outcome.bonusPayout) SaveProgress();
  return outcome;
}

bool WordStackSession::InProgress() const {
  // A won board is the end's to save: stored as in progress it could never be won again.
  return _manager && !_endHandled && _manager->State() != WordStackGameManager::GameState::WIN;
}

void WordStackSession::SaveProgress() {
  if (InProgress()) (void)_account.SaveProgress();
}

bool WordStackSession::IsBoostUnlocked(CommodityType boost) const {
  return _flow.IsBoostUnlocked(boost, GameType::WORD_STACK);
}

UseBoostErrorCode WordStackSession::CanPayForBoost(CommodityType boost) const {
  return _flow.CheckBoost(boost, GameType::WORD_STACK);
}

UseBoostErrorCode WordStackSession::UseBoost(CommodityType boost) {
  if (!_manager) return UseBoostErrorCode::LOCKED;
  UseBoostErrorCode result = CanPayForBoost(boost);
  if (result != UseBoostErrorCode::SUCCESS) return result;
  switch (boost) {
    case CommodityType::BOOST_HINT:
      result = _manager->UseHintBoost();
      break;
    case CommodityType::BOOST_CLEAR:
      result = _manager->UseClearBoost();
      break;
    default:
      result = _manager->Shuffle() ? UseBoostErrorCode::SUCCESS : UseBoostErrorCode::CANT_SHUFFLE;
      break;
  }
  // The word-stack game pays only for a boost that did something, always in the shuffle's context.
  if (result == UseBoostErrorCode::SUCCESS) {
    ++_boostsUsed;
    _flow.PayForBoost(boost, "use_shuffle");
    SaveProgress();
  }
  return result;
}

std::optional<LevelEndResult> WordStackSession::FinishIfWon(const std::vector<WSPuzzleActionModel>& actions) {
  if (!_manager || _endHandled) return std::nullopt;
  for (const WSPuzzleActionModel& action : actions) {
    if (action.Type != WSPuzzleActionType::WIN) continue;
    _endHandled = true;
    _saveParticipant.Reset();
    LevelEndResult result = _flow.EndWordStack();
    result.stars = LevelStars({GameStatus::WIN, _boostsUsed, 0, 0});
    return result;
  }
  return std::nullopt;
}

}  // namespace wg
