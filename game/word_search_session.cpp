// Word-search level session: start, save participant, boost and chest payments, and the end once.
#include "game/word_search_session.h"

#include "game/game_services.h"
#include "game/level_stars.h"

namespace wg {

WordSearchSession::WordSearchSession(GameFlow& flow, AccountManager& account, KeyValueStore& store)
    : _flow(flow), _account(account), _store(store) {}

WordSearchSession::WordSearchSession(GameServices& services)
    : WordSearchSession(*services.flow, *services.account, *services.store) {}

WordSearchSession::~WordSearchSession() {
  _saveParticipant.Reset();
  _modelSubscriptions.Clear();
}

StartRefusal WordSearchSession::Start(GameMode forcedMode, bool* resumed) {
  _resumed = false;
  WordSearchStart start = _flow.StartWordSearch(forcedMode);
  if (start.refusal != StartRefusal::NONE) return start.refusal;
  if (!start.model) return StartRefusal::NO_LEVEL;
  if (resumed) *resumed = start.resumed;
  _startedNewDailyQuest = start.newDailyQuest;
  Begin(std::move(start.model));
  _resumed = start.resumed;
  return StartRefusal::NONE;
}

void WordSearchSession::Begin(std::unique_ptr<BaseGamePlayModel> model) {
  _saveParticipant.Reset();
  _modelSubscriptions.Clear();
  if (_model) _previous = std::move(_model);
  _model = std::move(model);
  _endedStatus.reset();
  _endHandled = false;
  _resumed = false;
  if (!_model) return;
  _modelSubscriptions.Add(_model->OnGameStatusChangeEvent.Subscribe([this](GameStatus status) {
    if (!_endedStatus) _endedStatus = status;
  }));
  _modelSubscriptions.Add(_model->OnBoostUsedEvent.Subscribe([this](CommodityType boost) {
    _flow.PayForBoost(boost, boost == CommodityType::BOOST_HINT ? "use_hint" : "use_clear");
    SaveProgress();
  }));
  _modelSubscriptions.Add(_model->OnButterflyChestEarnedEvent.Subscribe(
      [this](std::vector<RewardItemModel>& rewards) { rewards = _flow.OpenButterflyChest(); }));
  // Every account save also saves the level in progress.
  _saveParticipant = _account.RegisterSaveParticipant(SaveSlot::GAME_SCREEN, [this] { Save(); });
}

void WordSearchSession::Leave() {
  // A level that has ended gets its end (the level advance) before it goes; one in progress is saved.
  if (FinishIfEnded()) {
    Retire();
    return;
  }
  if (_model && !_endHandled) _flow.LeaveToHome();
  Retire();
}

void WordSearchSession::Abandon() {
  Retire();
  _previous.reset();
}

void WordSearchSession::Retire() {
  _saveParticipant.Reset();
  _modelSubscriptions.Clear();
  if (_model) _previous = std::move(_model);
  _endedStatus.reset();
  _endHandled = false;
}

ConnectActionStatus WordSearchSession::ReleaseSelection(const std::string& word, WordDirection direction,
                                                        BoardPositionModel root,
                                                        const std::vector<ISelectableTile*>& tiles) {
  if (!_model) return ConnectActionStatus::WRONG_WORD;
  // The model object stays alive through the call even when the level ends inside it.
  BaseGamePlayModel& model = *_model;
  const ConnectActionStatus status = _flow.ReleaseSelection(model, word, direction, root, tiles);
  if (status == ConnectActionStatus::CORRECT_WORD) SaveProgress();
  return status;
}

bool WordSearchSession::IsBoostUnlocked(CommodityType boost) const {
  return _flow.IsBoostUnlocked(boost, GameType::WORD_SEARCH);
}

UseBoostErrorCode WordSearchSession::CanPayForBoost(CommodityType boost) const {
  return _flow.CheckBoost(boost, GameType::WORD_SEARCH);
}

UseBoostErrorCode WordSearchSession::UseBoost(CommodityType boost) {
  if (!_model) return UseBoostErrorCode::LOCKED;
  UseBoostErrorCode result = CanPayForBoost(boost);
  if (result != UseBoostErrorCode::SUCCESS) return result;
  switch (boost) {
    case CommodityType::BOOST_HINT:
      return _model->UseHintBoost();
    case CommodityType::BOOST_CLEAR:
      return _model->UseClearBoost();
    default:
      return UseBoostErrorCode::LOCKED;  // the word-search game has no shuffle
  }
}

std::optional<LevelEndResult> WordSearchSession::FinishIfEnded() {
  if (!_model || !_endedStatus || _endHandled) return std::nullopt;
  _endHandled = true;
  _saveParticipant.Reset();
  LevelEndResult result = _flow.EndWordSearch(*_endedStatus, *_model);
  result.stars = LevelStars(DescribePlay(*_endedStatus, *_model));
  return result;
}

void WordSearchSession::Save() {
  if (_model && !_endedStatus) _model->Save(_store);
}

void WordSearchSession::SaveProgress() {
  // The last word's save is the end's own (the level advance), which must not find the level still saved.
  if (_model && !_endedStatus) (void)_account.SaveProgress();
}

}  // namespace wg
