// Word-search controller: level start, the entrance and exit chains, the frame update and the end, once.
#include "wordsearch/view/word_search_game_view_model.h"

#include "account/account_manager.h"
#include "core/localization_manager.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "services/audio/audio_manager.h"
#include "shell/assets/my_template_manager.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/butterfly_progress_bar_view_model.h"
#include "wordsearch/view/connecting_word_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

std::unique_ptr<Node> WordSearchGameViewModel::BuildTemplate() {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* controller = root->AddComponent<WordSearchGameViewModel>();
  Node* words = root->AddChild(MainWordsViewModel::BuildTemplate());
  words->SetLocalPosition({0, (WordSearchLook::kWordPanelTop + WordSearchLook::kWordPanelBottom) / 2});
  controller->mainWordsViewModel = words->GetComponent<MainWordsViewModel>();
  Node* board = root->AddChild(BoardViewModel::BuildTemplate());
  board->SetLocalPosition({0, WordSearchLook::kBoardCentreY});
  controller->boardViewModel = board->GetComponent<BoardViewModel>();
  Node* label = root->AddChild(ConnectingWordViewModel::BuildTemplate());
  controller->connectingWordViewModel = label->GetComponent<ConnectingWordViewModel>();
  return root;
}

void WordSearchGameViewModel::OnDestroy() {
  _statusSubscriptions.Clear();
  _boostPanelIn.Reset();
}

void WordSearchGameViewModel::SetBoostPanel(IBoostPanelSlot* panel) {
  boostViewModel = panel;
  _boostPanelIn.Reset();
  if (panel) _boostPanelIn = panel->OnBoostViewTransitionInComplete.Subscribe([this] { OnBoostViewTransitionInComplete(); });
}

StartRefusal WordSearchGameViewModel::StartLevel(IGameScreenHost* gameScreen, GameMode forceGameMode,
                                                 GameEndHandler handler) {
  WordSearchStart start = gameScreen->Flow().StartWordSearch(forceGameMode);
  if (start.refusal != StartRefusal::NONE || !start.model) {
    Log::Warning("The word-search level cannot start: " + std::to_string(static_cast<int>(start.refusal)));
    return start.refusal == StartRefusal::NONE ? StartRefusal::NO_LEVEL : start.refusal;
  }
  StartGame(std::move(start.model), gameScreen, std::move(handler));
  return StartRefusal::NONE;
}

bool WordSearchGameViewModel::InitOldGameProgress(const std::string& savedText, IGameScreenHost* gameScreen,
                                                  GameEndHandler handler) {
  auto model = RestoreGamePlayModel(savedText);
  if (!model) return false;
  StartGame(std::move(model), gameScreen, std::move(handler));
  return true;
}

void WordSearchGameViewModel::StartGame(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost* gameScreen,
                                        GameEndHandler handler) {
  gameScreenViewModel = gameScreen;
  onGameEnd = std::move(handler);
  levelEnded = false;
  _statusSubscriptions.Clear();
  gamePlayModel = std::move(model);
  gamePlayModel->PauseGame();

  if (boostViewModel) boostViewModel->Init(this);
  boardViewModel->Init(gamePlayModel.get(), this);
  mainWordsViewModel->Init(gamePlayModel.get());
  // Every view now points into the new level: the old one can go.
  _endedModel.reset();
  SubscribeStatus();

  if (gamePlayModel->IsTimeBased()) {
    if (timerViewModel == nullptr) {
      Node* node = TransformExtension::InstantiateElement(GetNode(), MyTemplateManager::LoadTemplate(TimerViewModel::kTemplate));
      timerViewModel = node ? node->GetComponent<TimerViewModel>() : nullptr;
    }
    if (timerViewModel) {
      timerViewModel->Show();
      timerViewModel->Init(gamePlayModel.get(), boardViewModel->BoardRect());
    }
  } else if (timerViewModel) {
    timerViewModel->Hide();
  }

  if (gamePlayModel->IsButterflyGame() && !gamePlayModel->ButterflyBoxOpened()) {
    if (butterflyProgressBarViewModel == nullptr) {
      Node* node = TransformExtension::InstantiateElement(
          GetNode(), MyTemplateManager::LoadTemplate(ButterflyProgressBarViewModel::kTemplate));
      butterflyProgressBarViewModel = node ? node->GetComponent<ButterflyProgressBarViewModel>() : nullptr;
    }
    if (butterflyProgressBarViewModel) {
      butterflyProgressBarViewModel->Show();
      butterflyProgressBarViewModel->Init(gamePlayModel.get(), this, boardViewModel->BoardRect());
    }
  } else if (butterflyProgressBarViewModel) {
    butterflyProgressBarViewModel->Hide();
    butterflyProgressBarViewModel = nullptr;
  }
}

void WordSearchGameViewModel::SubscribeStatus() {
  _statusSubscriptions.Add(
      gamePlayModel->OnGameStatusChangeEvent.Subscribe([this](GameStatus status) { OnGameStatusChanged(status); }));
  // Every account save also writes the level in progress.
  if (AccountManager* account = AccountManager::Instance()) {
    _statusSubscriptions.Add(account->RegisterSaveParticipant(SaveSlot::GAME_SCREEN, [this] { Save(); }));
  }
}

void WordSearchGameViewModel::Update(float deltaTime) {
  if (gameScreenViewModel && gameScreenViewModel->IsAnyPopupOpen()) return;
  if (gamePlayModel) gamePlayModel->DoUpdate(deltaTime);
  if (boardViewModel) boardViewModel->DoUpdate();
}

void WordSearchGameViewModel::OnBoardViewTransitionInComplete() {
  if (boostViewModel) {
    boostViewModel->TransitionIn(boardViewModel->BoardRect());
  } else {
    OnBoostViewTransitionInComplete();
  }
}

void WordSearchGameViewModel::OnBoostViewTransitionInComplete() {
  if (gamePlayModel == nullptr || levelEnded) return;
  gamePlayModel->ResumeGame();
  if (gameScreenViewModel) gameScreenViewModel->OnGameTransitionInComplete();
}

void WordSearchGameViewModel::OnBoardViewTransitionOutComplete() {
  if (boostViewModel) boostViewModel->TransitionOut();
}

ConnectActionStatus WordSearchGameViewModel::JudgeSelection(const std::string& word, WordDirection direction,
                                                            BoardPositionModel root,
                                                            const std::vector<ISelectableTile*>& tiles) {
  if (gamePlayModel == nullptr || gameScreenViewModel == nullptr) return ConnectActionStatus::WRONG_WORD;
  // The model object stays alive through the call even when the level ends inside it.
  BaseGamePlayModel& model = *gamePlayModel;
  return gameScreenViewModel->Flow().ReleaseSelection(model, word, direction, root, tiles);
}

void WordSearchGameViewModel::OnGameStatusChanged(GameStatus gameStatus) {
  if (levelEnded) return;
  levelEnded = true;
  if (gameStatus != GameStatus::WIN && gameStatus != GameStatus::LOSE) return;
  // The flow reports the end (analytics, the game-end event, the level advance) through the game screen.
  if (onGameEnd && gamePlayModel) onGameEnd(gameStatus, *gamePlayModel);
  boardViewModel->OnGameEnd();
  CleanUpDataAfterLevelComplete();
}

void WordSearchGameViewModel::CleanUpDataAfterLevelComplete() {
  // "ngp" has gone with the flow's end of the level; the model is kept until the next level's views replace it.
  _statusSubscriptions.Clear();
  _endedModel = std::move(gamePlayModel);
}

RoutineHandle WordSearchGameViewModel::TransitionOut() { return GetNode()->StartRoutine(TransitionOutRoutine()); }

Routine WordSearchGameViewModel::TransitionOutRoutine() {
  if (gameScreenViewModel) gameScreenViewModel->SetInputBlocked(true);
  co_await Wait(1.5f);
  mainWordsViewModel->TransitionOut();
  boardViewModel->TransitionOut();
  if (timerViewModel && timerViewModel->GetNode()->ActiveSelf()) timerViewModel->TransitionOut();
  if (butterflyProgressBarViewModel) butterflyProgressBarViewModel->TransitionOut();
  co_await Wait(1.0f);
}

void WordSearchGameViewModel::Save() {
  if (gamePlayModel && gameScreenViewModel) gamePlayModel->Save(gameScreenViewModel->Store());
}

void WordSearchGameViewModel::CheatSolveOneWord() { boardViewModel->CheatSolveOneWord(); }
void WordSearchGameViewModel::CheatWinLevel() { boardViewModel->CheatSolveAllWords(); }
void WordSearchGameViewModel::CheatLooseLevel() {
  if (gamePlayModel) gamePlayModel->OnCheatLoseLevel();
}

std::string WordSearchGameViewModel::GetGameTitle() const {
  const LocalizationManager* texts = LocalizationManager::Instance();
  if (texts == nullptr) return "";
  if (GetGameMode() == GameMode::TIME_CHALLENGE) return texts->GetLocalizedValue("Title_Challenge");
  std::string title = texts->GetLocalizedValue("Title_Level");
  const AccountManager* account = AccountManager::Instance();
  const std::string level = std::to_string(account ? account->Level() : 1);
  if (const auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, level);
  return title;
}

UseBoostErrorCode WordSearchGameViewModel::UseHintBoost() {
  return gamePlayModel ? gamePlayModel->UseHintBoost() : UseBoostErrorCode::LOCKED;
}

UseBoostErrorCode WordSearchGameViewModel::UseClearBoost() {
  if (!gamePlayModel) return UseBoostErrorCode::LOCKED;
  const UseBoostErrorCode result = gamePlayModel->UseClearBoost();
  if (result == UseBoostErrorCode::SUCCESS) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioSFX(AudioDataReference::AudioID::TILE_FADEOUT);
  }
  return result;
}

Label* WordSearchGameViewModel::GetConnectWordTextUI() const {
  return connectingWordViewModel ? connectingWordViewModel->WordText() : nullptr;
}

GameMode WordSearchGameViewModel::GetGameMode() const {
  if (gamePlayModel) return gamePlayModel->gameMode();
  return _endedModel ? _endedModel->gameMode() : GameMode::NORMAL;
}

float WordSearchGameViewModel::GetButterflyProgressToNextChest() const {
  if (gamePlayModel) return gamePlayModel->GetButterflyProgressToNextChest();
  return _endedModel ? _endedModel->GetButterflyProgressToNextChest() : 0;
}

Node* WordSearchGameViewModel::GetBoostButtonViewModel(CommodityType type) const {
  if (type == CommodityType::COIN || type == CommodityType::ENERGY) {
    return gameScreenViewModel ? gameScreenViewModel->GetCurrencyTarget(type) : nullptr;
  }
  return boostViewModel ? boostViewModel->GetBoostButton(type) : nullptr;
}

void WordSearchGameViewModel::Hide() { GetNode()->Destroy(); }

void WordSearchGameViewModel::OnFirstTutorialStep2Start() { boardViewModel->PlayWordHintForTutorial(); }
void WordSearchGameViewModel::OnFirstTutorialStep2Complete() { boardViewModel->StopWordHintForTutorial(); }
void WordSearchGameViewModel::OnTutorialGameModeHiddenStart() { boardViewModel->TutorialGameModeHiddenStart(); }
void WordSearchGameViewModel::OnTutorialGameModeHiddenComplete() {
  boardViewModel->PlayTutorialGameModeHiddenComplete();
}

void WordSearchGameViewModel::OnTutorialGameModeTimeLevelStart() {
  if (timerViewModel) timerViewModel->StartTutorial();
  if (gamePlayModel) gamePlayModel->PauseGame();
}

void WordSearchGameViewModel::OnTutorialGameModeTimeLevelComplete() {
  if (timerViewModel) timerViewModel->StopTutorial();
  if (gamePlayModel) gamePlayModel->ResumeGame();
}

void WordSearchGameViewModel::OnTutorialGameModeButterflyStart() { mainWordsViewModel->TutorialGameModeButterflyStart(); }

}  // namespace wg
