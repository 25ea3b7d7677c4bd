// Listed words and their save record.
#include "wordsearch/model/word_model.h"

#include <utility>

#include "core/word_search_utils.h"

namespace wg {

// Keeps where a word was placed and how it was found, and copies both into a record for saving.
// SetPosition sets the placement; OnFoundThisWord or SetFoundWordData sets the solved line, which
// is stored apart and may differ from the placement.
WordModel::WordModel(std::string word) : _word(std::move(word)) {}

// Letter 0 is the start cell: from (2, 3) with a step of (1, 0), letter 2 lies at (4, 3). The
// index is not checked against the length.
BoardPositionModel WordModel::CellOfLetter(int index) const {
  const Vector2Int step = DirectionStep(_direction);
  return {_startPos.x + index * step.x, _startPos.y + index * step.y};
}

void WordModel::SetPosition(BoardPositionModel startPos, WordDirection direction) {
  _startPos = startPos;
  _direction = direction;
}

void WordModel::ChangeWordType(WordType type) {
  _wordType = type;
  // Raised after the type is stored, so listeners read the new one, and raised even when the type
  // is unchanged.
  OnWordTypeChangeEvent.Invoke();
}

void WordModel::OnFoundThisWord(int32_t solvedDirection_, int32_t solvedStartPosX_, int32_t solvedStartPosY_) {
  isSolved = true;
  solvedDirection = solvedDirection_;
  solvedStartPosX = solvedStartPosX_;
  solvedStartPosY = solvedStartPosY_;
}

void WordModel::SetFoundWordData(bool isSolved_, int32_t solvedDirection_, int32_t solvedStartPosX_,
                                 int32_t solvedStartPosY_, bool hinted_) {
  isSolved = isSolved_;
  solvedDirection = solvedDirection_;
  solvedStartPosX = solvedStartPosX_;
  solvedStartPosY = solvedStartPosY_;
  hinted = hinted_;
}

// Refills the one record this word owns, so a later call also changes what an earlier returned
// reference shows.
const WordDataModel& WordModel::ToRawData() {
  _dataModel.wordType = static_cast<int32_t>(_wordType);
  _dataModel.word = _word;
  _dataModel.hinted = hinted;
  _dataModel.startPosX = _startPos.x;
  _dataModel.startPosY = _startPos.y;
  _dataModel.direction = static_cast<int32_t>(_direction);
  _dataModel.isSolved = isSolved;
  _dataModel.solvedDirection = solvedDirection;
  _dataModel.solvedstartPosX = solvedStartPosX;
  _dataModel.solvedstartPosY = solvedStartPosY;
  return _dataModel;
}

}  // namespace wg
