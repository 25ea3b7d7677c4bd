// The registry of the shipped controllers' tutorial operations.
#include "shell/tutorial/tutorial_operation_tables.h"

#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"

namespace wg {

// Merges the operation tables of the word-search and word-stack controllers into one
// function-local static, so the merge runs once and later callers get a reference to the same
// object.
const TutorialOperationRegistry& ShippedTutorialOperations() {
  static const TutorialOperationRegistry registry = [] {
    TutorialOperationRegistry r;
    r.AddTable(WordSearchGameViewModel::TutorialOperations());
    r.AddTable(WordStackGameViewModel::TutorialOperations());
    return r;
  }();
  return registry;
}

}  // namespace wg
