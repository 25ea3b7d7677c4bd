// A word-stack drag that reads no word is heard as well as shaken; a tap on one letter, a found word and a word
// found before are not heard as a miss.
#include <algorithm>

#include "account/account_manager.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"

namespace wg::test {
namespace {

using WrongWordSound = WordStackViewTest;

TEST_F(WrongWordSound, OnlyADragOverLettersThatAreNoWordIsHeardAsAMiss) {
  struct Case {
    const char* name;
    Vector2Int from, to;
    ConnectActionStatus outcome;
    int misses;  // wrong-word sounds for it
  };
  ListenToReleases();
  PlayLevel(MakeStackLevel({"dog", "cat"}, {"dog", "dog", "cat"}));
  const Case cases[] = {
      {"a column that is no word", {0, 0}, {0, 2}, ConnectActionStatus::WRONG_WORD, 1},
      {"a tap on one letter", {1, 1}, {1, 1}, ConnectActionStatus::WRONG_WORD, 0},
      {"a listed word", {0, 0}, {2, 0}, ConnectActionStatus::CORRECT_WORD, 0},
      {"the same word again", {0, 0}, {2, 0}, ConnectActionStatus::ALREADY_FOUND_WORD, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = host.Audio().Started().size();
    DragCells(c.from, c.to);
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases.back().first, c.outcome);
    const auto& started = host.Audio().Started();
    EXPECT_EQ(std::count(started.begin() + static_cast<std::ptrdiff_t>(before), started.end(), "Wrong_Word"), c.misses);
    host.StepSeconds(1.5f);
  }
  // With the sound off the miss is only seen.
  services->account->ToggleSound();
  const size_t before = host.Audio().Started().size();
  DragCells({0, 0}, {0, 1});
  EXPECT_EQ(releases.back().first, ConnectActionStatus::WRONG_WORD);
  EXPECT_EQ(host.Audio().Started().size(), before);
  services->account->ToggleSound();
}

}  // namespace
}  // namespace wg::test
