// Model creation by mode and the restore of a saved level.
#include "wordsearch/model/game_play_model_factory.h"

#include <string>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/saved_record.h"
#include "wordsearch/model/butterfly_game_play_model.h"
#include "wordsearch/model/hidden_letter_game_play_model.h"
#include "wordsearch/model/time_challenge_game_play_model.h"
#include "wordsearch/model/time_per_level_game_play_model.h"
#include "wordsearch/model/time_per_word_game_play_model.h"

namespace wg {

namespace {
// Maps a game mode to its model class and turns saved text back into a model. A load takes the
// text from the store, has it parsed and checked, builds the words and the board from the record
// and hands both to Init with the old-level flag set. The rules are attached before Init runs.
// Text that cannot be restored gives null and, when it came from the store, is copied under a
// second key. Restoring and deleting both ask SavedLevelKey which key belongs to a mode.
std::unique_ptr<BaseGamePlayModel> ModelOfMode(GameMode mode) {
  switch (mode) {
    case GameMode::BUTTERFLY:
      return std::make_unique<ButterflyGamePlayModel>();
    case GameMode::TIME_PER_WORD:
      return std::make_unique<TimePerWordGamePlayModel>();
    case GameMode::TIME_PER_LEVEL:
      return std::make_unique<TimePerLevelGamePlayModel>();
    case GameMode::HIDDEN_LETTER:
      return std::make_unique<HiddenLetterGamePlayModel>();
    case GameMode::TIME_CHALLENGE:
      return std::make_unique<TimeChallengeGamePlayModel>();
    case GameMode::NORMAL:
    case GameMode::TOTAL:
      break;
  }
  return std::make_unique<BaseGamePlayModel>();
}

}  // namespace

std::unique_ptr<BaseGamePlayModel> CreateGamePlayModel(GameMode mode, WordSearchRules rules) {
  auto model = ModelOfMode(mode);
  model->UseRules(rules);
  return model;
}

std::unique_ptr<BaseGamePlayModel> RestoreGamePlayModel(std::string_view savedText, WordSearchRules rules) {
  std::string error;
  auto data = ParseGamePlayData(savedText, &error);
  if (!data) {
    Log::Error("The saved level under \"ngp\" cannot be restored (" + error + "); a fresh level is started");
    return nullptr;
  }
  // ParseGamePlayData has already bounded the number, so the cast names a mode within the range it
  // accepts.
  const auto mode = static_cast<GameMode>(data->gameMode);
  // A challenge is never written under the level's key: resuming one there would skip its unlock level and its
  // energy.
  if (SavedLevelKey(mode) != std::string_view(BaseGamePlayModel::kSaveKey)) {
    Log::Error("The saved level under \"ngp\" cannot be restored (a " + EnumName(mode) +
               " board is never saved there); a fresh level is started");
    return nullptr;
  }
  auto model = CreateGamePlayModel(mode, rules);

  PuzzleWordList words;
  words.reserve(data->words.size());
  for (const WordDataModel& saved : data->words) {
    auto word = std::make_unique<WordModel>(saved.word);
    word->SetPosition({saved.startPosX, saved.startPosY}, static_cast<WordDirection>(saved.direction));
    word->SetWordType(static_cast<WordType>(saved.wordType));
    word->SetFoundWordData(saved.isSolved, saved.solvedDirection, saved.solvedstartPosX, saved.solvedstartPosY,
                           saved.hinted);
    words.push_back(std::move(word));
  }
  const int side = data->boardSize;
  BoardTileGrid board(side, side);
  for (const BoardTileDataModel& saved : data->boardTileData) {
    // The parser has matched each tile's position to its entry, so this loop sets every cell of
    // the square exactly once.
    board.Set(saved.posX, saved.posY, CharacterModel{saved.character}, BoardPositionModel{saved.posX, saved.posY},
              saved.isFakeTile, static_cast<TileDisplayType>(saved.displayType));
  }
  // The final true marks an old level. HiddenLetterGamePlayModel depends on it to keep the saved
  // word types instead of hiding a new random half.
  model->Init(mode, {side, side}, std::move(words), std::move(board), data->butterflyFound, data->butterflyBoxOpened,
              true);
  model->InitFoundWord(data->foundWords);
  return model;
}

std::unique_ptr<BaseGamePlayModel> LoadSavedGamePlay(KeyValueStore& store, WordSearchRules rules) {
  const auto text = store.GetText(BaseGamePlayModel::kSaveKey);
  if (!text || text->empty()) return nullptr;
  auto model = RestoreGamePlayModel(*text, rules);
  if (!model) {
    // The side key is chosen first and the unchanged text is then written there. The entry under
    // the level's own key is left in place, and null is returned so that the caller can start
    // afresh.
    const std::string sideKey = CorruptRecordKey(store, BaseGamePlayModel::kSaveKey);
    store.SetText(sideKey, *text);
    Log::Error("The unreadable saved level is kept under \"" + sideKey + "\"");
  }
  return model;
}

const char* SavedLevelKey(GameMode mode) {
  // Every mode but the time challenge shares one key, so saving a level in one of them replaces
  // the level of another.
  return mode == GameMode::TIME_CHALLENGE ? TimeChallengeGamePlayModel::kSaveKey : BaseGamePlayModel::kSaveKey;
}

void DeleteSavedLevelAfterEnd(KeyValueStore& store, GameMode mode) { store.Delete(SavedLevelKey(mode)); }

}  // namespace wg
