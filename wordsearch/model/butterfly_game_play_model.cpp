// Butterfly mode.
#include "wordsearch/model/butterfly_game_play_model.h"

#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace wg {

// Keeps one listed word marked as the butterfly and counts how often it is caught. Init marks a
// random word on a new level and restores the count and chest flag on an old one. Each catch
// either moves the butterfly to an unfound word or, at the target, opens the chest, after which no
// more catches count.
void ButterflyGamePlayModel::Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList words, BoardTileGrid board,
                                  int32_t butterflyFoundCount, bool butterflyBoxOpened_, bool isOldLevel) {
  BaseGamePlayModel::Init(gameMode, boardSize, std::move(words), std::move(board), butterflyFoundCount,
                          butterflyBoxOpened_, isOldLevel);
  if (isOldLevel) {
    // The butterfly word comes back with the saved word types.
    butterflyWordFound = butterflyFoundCount;
    butterflyBoxOpened = butterflyBoxOpened_;
    return;
  }
  if (PuzzleWords().empty()) return;
  const int index = Rules().Random().Range(0, GetMaxWordCount());
  PuzzleWords()[static_cast<std::size_t>(index)]->ChangeWordType(WordType::BUTTERFLY);
}

WordModel* ButterflyGamePlayModel::GetCurrentButterflyWord() const {
  for (const auto& word : PuzzleWords()) {
    if (word->Type() == WordType::BUTTERFLY) return word.get();
  }
  return nullptr;
}

// Adds a mark without removing the old one, which the caller must reset; with every word found it
// marks nothing.
void ButterflyGamePlayModel::RandomAWordToBeButterfly() {
  std::vector<WordModel*> unfound;
  for (const auto& word : PuzzleWords()) {
    if (!IsFoundThisWord(word->Word())) unfound.push_back(word.get());
  }
  if (unfound.empty()) return;
  unfound[static_cast<std::size_t>(Rules().Random().Range(0, static_cast<int>(unfound.size())))]->ChangeWordType(
      WordType::BUTTERFLY);
}

// Falls back to the base hint when there is no butterfly word or it is already hinted or found.
UseBoostErrorCode ButterflyGamePlayModel::UseHintBoost() {
  WordModel* butterfly = GetCurrentButterflyWord();
  if (butterfly && !butterfly->Hinted() && !IsFoundThisWord(butterfly->Word())) {
    HintWord(*butterfly);
    return UseBoostErrorCode::SUCCESS;
  }
  return BaseGamePlayModel::UseHintBoost();
}

void ButterflyGamePlayModel::OnFoundAWordCallback(const std::string& word) {
  WordModel* butterfly = GetCurrentButterflyWord();
  if (!butterfly || butterfly->Word() != word) return;
  if (butterflyBoxOpened) return;

  ++butterflyWordFound;
  const auto target = static_cast<int32_t>(GetTargetWordCountForButterfly());
  // With a target of 3, catches 1 and 2 move the butterfly and the third opens the chest.
  if (butterflyWordFound < target) {
    OnButterflyCatchedEvent.Invoke(butterflyWordFound, target, nullptr);
    // The caught word is already found, so the butterfly moves to another word.
    RandomAWordToBeButterfly();
  } else {
    std::vector<RewardItemModel> rewards;
    if (OnButterflyChestEarnedEvent.HandlerCount() == 0) {
      Log::Error("The butterfly chest was earned with no account to open it");
    }
    OnButterflyChestEarnedEvent.Invoke(rewards);
    // Set before the catch event so its listeners see the chest as opened; the count is reset only
    // after it.
    butterflyBoxOpened = true;
    OnButterflyCatchedEvent.Invoke(butterflyWordFound, target, &rewards);
    butterflyWordFound = 0;
  }
  // Uses the pointer taken at the start, because by now another word may also be marked.
  butterfly->ChangeWordType(WordType::NORMAL);
}

}  // namespace wg
