// Every move of a level that changes something (a found word, a bonus word, a boost that worked) reaches
// storage at once, with the whole account in one write, and a game started from what reached storage
// resumes it exactly; moves that change nothing write nothing, and a winning word leaves the save to the end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/word_search_session.h"
#include "game/word_stack_session.h"
#include "tests/support/test_paths.h"
#include "tests/wordstack/model/word_stack_runs.h"

namespace wg {
namespace {

using Stored = std::map<std::string, MemoryKeyValueStore::Value, std::less<>>;

// A run of the game over a store in memory that starts from `saved` (what reached storage before).
struct Game {
  // Copies the saved values into a new store and writes them to storage before the game starts, so
  // the game finds them as an earlier run left them. With no argument it is a new player's first
  // launch. If the start fails, services and both sessions stay null and error holds the reason,
  // so tests assert services before anything else.
  explicit Game(const Stored& saved = {}) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    for (const auto& [key, value] : saved) {
      if (const auto* text = std::get_if<std::string>(&value)) {
        store->SetText(key, *text);
      } else {
        // A value that is not text has to be an integer; std::get throws if it is anything else.
        store->SetInteger(key, std::get<int64_t>(value));
      }
    }
    (void)store->WriteToStorage();
    // Borrowed pointer, taken before the store is moved into the game. It lets the test count
    // writes and read storage while the game owns the store.
    memory = store.get();
    services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()}, std::move(store),
                                   nullptr, &error);
    if (!services) return;
    search = std::make_unique<WordSearchSession>(*services);
    stack = std::make_unique<WordStackSession>(*services);
  }
  [[nodiscard]] int Held(CommodityType type) const { return services->inventory->GetQuantity(type); }

  std::string error;
  MemoryKeyValueStore* memory = nullptr;
  // Declared before the two sessions, which are built on it: members are destroyed in reverse
  // order, so the sessions go first.
  std::unique_ptr<GameServices> services;
  std::unique_ptr<WordSearchSession> search;
  std::unique_ptr<WordStackSession> stack;
};

// Turns all the play data of a model into one string, so two levels can be compared whole and a
// difference shows in the failure text.
std::string SavedText(BaseGamePlayModel& model) {
  Json json;
  to_json(json, model.ToGamePlayData());
  return json.dump();
}

// After the move the account's own full save has nothing left to write: the move wrote it all, at once.
void ExpectNothingLeftUnwritten(Game& game, int writesBefore) {
  // With 4 writes before the move there must be 5 after it: 4 means the move was not stored, 6
  // that it was stored in pieces.
  EXPECT_EQ(game.memory->WriteCount(), writesBefore + 1) << "one write for the move";
  // A copy of storage from before the full save. Had the move left any part of the account
  // unwritten, the save would add it now and the two maps would differ.
  const Stored written = game.memory->Written();
  ASSERT_EQ(game.services->account->Save(), StoreResult::OK);
  EXPECT_EQ(game.memory->Written(), written);
}

// The first word not yet solved, or null when all are found. The model owns the word, so the
// pointer must not outlive it.
const WordModel* FirstUnfound(const BaseGamePlayModel& model) {
  for (const auto& word : model.PuzzleWords()) {
    if (!word->IsSolved()) return word.get();
  }
  return nullptr;
}

TEST(LevelProgressSave, WordSearchMovesReachStorageWithTheAccountAndResumeFromIt) {
  struct Case {
    const char* name;
    std::function<void(WordSearchSession&)> move;
    CommodityType spent;  // the boost paid for, or COIN for none
  };
  const Case cases[] = {
      {"found word",
       [](WordSearchSession& session) {
         // The word is released with its own direction and start, as a correct drag over it would
         // give them.
         const WordModel* word = FirstUnfound(*session.Model());
         ASSERT_EQ(session.ReleaseSelection(word->Word(), word->Direction(), word->StartPos(), {}),
                   ConnectActionStatus::CORRECT_WORD);
       },
       CommodityType::COIN},
      {"hint",
       [](WordSearchSession& session) {
         ASSERT_EQ(session.UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::SUCCESS);
       },
       CommodityType::BOOST_HINT},
      {"clear",
       [](WordSearchSession& session) {
         ASSERT_EQ(session.UseBoost(CommodityType::BOOST_CLEAR), UseBoostErrorCode::SUCCESS);
       },
       CommodityType::BOOST_CLEAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;
    // Seeded before the game is built, so each case meets the same level on every run and does not
    // depend on the case before it.
    Random::SeedAll(21);
    Game game;
    ASSERT_TRUE(game.services) << game.error;
    // Both boosts are unlocked here, and the level is not timed (a timed level is never resumed).
    ASSERT_EQ(game.services->account->MoveToLevel(6), StoreResult::OK);
    ASSERT_EQ(game.search->Start(GameMode::TOTAL), StartRefusal::NONE);
    BaseGamePlayModel& model = *game.search->Model();
    ASSERT_FALSE(model.IsTimeBased());
    model.ResumeGame();
    const int heldBefore = game.Held(c.spent);
    // Counted after the level has started, so writes made by moving to the level and starting it
    // are not charged to the move.
    const int writes = game.memory->WriteCount();
    c.move(*game.search);
    // COIN marks a move that no boost pays for, so there is no balance that has to fall by one.
    if (c.spent != CommodityType::COIN) {
      EXPECT_EQ(game.Held(c.spent), heldBefore - 1);
    }
    ExpectNothingLeftUnwritten(game, writes);

    // A restart from what reached storage, with no save on the way out.
    Game again(game.memory->Written());
    ASSERT_TRUE(again.services) << again.error;
    // Starts as false, so true can only come from the session reporting that it took up the stored
    // level.
    bool resumed = false;
    ASSERT_EQ(again.search->Start(GameMode::TOTAL, &resumed), StartRefusal::NONE);
    EXPECT_TRUE(resumed);
    // The first game is still alive, so its model serves as the expected value for the one rebuilt
    // from storage.
    EXPECT_EQ(SavedText(*again.search->Model()), SavedText(model));
    // The balances are compared between the two games and not with fixed amounts, so anything the
    // move paid out is covered too.
    for (CommodityType type : {CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::COIN})
      EXPECT_EQ(again.Held(type), game.Held(type)) << EnumName(type);
  }
}

TEST(LevelProgressSave, WordStackMovesReachStorageWithTheAccountAndResumeFromIt) {
  struct Case {
    const char* name;
    std::function<void(Game&)> move;
    CommodityType spent;
  };
  // Plays a word in two steps: the manager judges the cells, then the session is told the verdict.
  // ValidateWord has to come first, because OnJudged is only handed the status and the text, not
  // the cells.
  const auto judge = [](Game& game, const std::vector<Vector2Int>& cells, ConnectActionStatus expected) {
    WordStackGameManager& manager = *game.stack->Manager();
    const std::string word = test::RunText(manager.LetterBoardManager(), cells);
    // A failed ASSERT leaves only this lambda. The case then carries on without OnJudged, so later
    // checks may fail as a consequence.
    ASSERT_EQ(manager.ValidateWord(word, cells), expected) << word;
    (void)game.stack->OnJudged(expected, word);
  };
  const Case cases[] = {
      {"listed word",
       [&](Game& game) {
         WordStackGameManager& manager = *game.stack->Manager();
         // Searches the board for cells whose text is a listed word, so the case does not depend
         // on where the letters lie.
         const auto cells = test::FindRun(manager.LetterBoardManager(),
                                          [&](const std::string& text) { return manager.HasThisWord(text); });
         ASSERT_TRUE(cells);
         judge(game, *cells, ConnectActionStatus::CORRECT_WORD);
       },
       CommodityType::COIN},
      {"bonus word",
       [&](Game& game) {
         const auto cells = test::FindBonusRun(*game.stack->Manager(), *game.services->dictionary);
         ASSERT_TRUE(cells);
         judge(game, *cells, ConnectActionStatus::CORRECT_BONUS_WORD);
         // The account is new, so one bonus word brings the count to exactly 1.
         EXPECT_EQ(game.services->account->BonusWordCount(), 1);
       },
       CommodityType::COIN},
      {"hint",
       [](Game& game) { ASSERT_EQ(game.stack->UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::SUCCESS); },
       CommodityType::BOOST_HINT},
      {"clear",
       [](Game& game) { ASSERT_EQ(game.stack->UseBoost(CommodityType::BOOST_CLEAR), UseBoostErrorCode::SUCCESS); },
       CommodityType::BOOST_CLEAR},
      {"shuffle",
       [](Game& game) { ASSERT_EQ(game.stack->UseBoost(CommodityType::BOOST_SHUFFLE), UseBoostErrorCode::SUCCESS); },
       CommodityType::BOOST_SHUFFLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture quiet;
    Random::SeedAll(21);
    Game game;
    ASSERT_TRUE(game.services) << game.error;
    // The first level from 6 on (every boost unlocked) whose opening board holds a bonus word.
    int level = 6;
    // Stops with the matching level still started, and that is the level the case plays. Boards
    // without a bonus word are abandoned before the next is tried, so no level is left open behind
    // it.
    for (; level < 60; ++level) {
      ASSERT_EQ(game.services->account->MoveToWordStackLevel(level), StoreResult::OK);
      // The board's actions are ignored here, since these cases look only at the stored state.
      ASSERT_TRUE(game.stack->Start([](std::vector<WSPuzzleActionModel>&) {}));
      if (test::FindBonusRun(*game.stack->Manager(), *game.services->dictionary)) break;
      game.stack->Abandon();
    }
    // The loop reaches 60 only when no board matched; after a break the level is between 6 and 59.
    ASSERT_LT(level, 60) << "no opening board with a bonus word";
    const int heldBefore = game.Held(c.spent);
    // Taken after the search for a level, whose moves and starts may have written any number of
    // times.
    const int writes = game.memory->WriteCount();
    c.move(game);
    if (c.spent != CommodityType::COIN) {
      EXPECT_EQ(game.Held(c.spent), heldBefore - 1);
    }
    ExpectNothingLeftUnwritten(game, writes);

    Game again(game.memory->Written());
    ASSERT_TRUE(again.services) << again.error;
    bool resumed = false;
    ASSERT_TRUE(again.stack->Start([](std::vector<WSPuzzleActionModel>&) {}, &resumed));
    EXPECT_TRUE(resumed);
    // Compares the whole saved board, so a shuffled or cleared board has to come back exactly as
    // it was left.
    EXPECT_EQ(again.stack->Manager()->Save(), game.stack->Manager()->Save());
    EXPECT_EQ(again.services->account->BonusWordCount(), game.services->account->BonusWordCount());
    for (CommodityType type :
         {CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE, CommodityType::COIN})
      EXPECT_EQ(again.Held(type), game.Held(type)) << EnumName(type);
  }
}

TEST(LevelProgressSave, MovesThatChangeNothingWriteNothing) {
  LogCapture quiet;
  Random::SeedAll(21);
  Game game;
  ASSERT_TRUE(game.services) << game.error;
  // Level 1: the boosts are still locked.
  ASSERT_EQ(game.search->Start(GameMode::TOTAL), StartRefusal::NONE);
  BaseGamePlayModel& model = *game.search->Model();
  model.ResumeGame();
  const WordModel& word = *FirstUnfound(model);
  ASSERT_EQ(game.search->ReleaseSelection(word.Word(), word.Direction(), word.StartPos(), {}),
            ConnectActionStatus::CORRECT_WORD);
  // Counted after the one move that does write. The same word released again must then leave the
  // number as it is.
  const int writes = game.memory->WriteCount();
  EXPECT_EQ(game.search->ReleaseSelection(word.Word(), word.Direction(), word.StartPos(), {}),
            ConnectActionStatus::ALREADY_FOUND_WORD);
  // Direction and start are those of a real word; only the text is wrong.
  EXPECT_EQ(game.search->ReleaseSelection("qqq", word.Direction(), word.StartPos(), {}),
            ConnectActionStatus::WRONG_WORD);
  EXPECT_EQ(game.search->UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::LOCKED);
  EXPECT_EQ(game.memory->WriteCount(), writes);

  ASSERT_TRUE(game.stack->Start([](std::vector<WSPuzzleActionModel>&) {}));
  // A new baseline, because starting the word-stack level may itself write.
  const int stackWrites = game.memory->WriteCount();
  // These verdicts go straight to the session without the manager judging anything, so it does not
  // matter whether the board can spell the word.
  for (ConnectActionStatus status : {ConnectActionStatus::WRONG_WORD, ConnectActionStatus::ALREADY_FOUND_WORD,
                                     ConnectActionStatus::ALREADY_FOUND_BONUS_WORD})
    (void)game.stack->OnJudged(status, "cow");
  EXPECT_EQ(game.stack->UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::LOCKED);
  EXPECT_EQ(game.memory->WriteCount(), stackWrites);
}

// The harness hands the board's actions to the end after the word's rewards: a save between the two would
// store a board with every word found, which could never be won.
TEST(LevelProgressSave, TheWinningWordLeavesTheSaveToTheEnd) {
  // Plays the whole first level, one listed word per turn, and counts the writes between the
  // verdict and the end of the turn.
  LogCapture quiet;
  Random::SeedAll(21);
  Game game;
  ASSERT_TRUE(game.services) << game.error;
  std::vector<WSPuzzleActionModel> actions;
  // Copies the board's actions into the test's own list, which FinishIfWon is given later in the
  // turn. The handler refers to that list, so the list is declared before the start.
  ASSERT_TRUE(game.stack->Start([&](std::vector<WSPuzzleActionModel>& list) {
    for (const auto& action : list) actions.push_back(action);
  }));
  WordStackGameManager& manager = *game.stack->Manager();
  std::optional<LevelEndResult> end;
  // Ends on the win, or after 50 turns if the level never finishes, so a fault fails the test
  // instead of hanging it.
  for (int guard = 0; guard < 50 && !end; ++guard) {
    const auto cells =
        test::FindRun(manager.LetterBoardManager(), [&](const std::string& text) { return manager.HasThisWord(text); });
    ASSERT_TRUE(cells);
    const std::string word = test::RunText(manager.LetterBoardManager(), *cells);
    // Emptied before each word, so the end is handed only the actions that this word caused.
    actions.clear();
    const int writes = game.memory->WriteCount();
    const ConnectActionStatus status = manager.ValidateWord(word, *cells);
    (void)game.stack->OnJudged(status, word);
    const bool won = manager.State() == WordStackGameManager::GameState::WIN;
    // Checked before FinishIfWon, which may write as well. From 7 writes an ordinary word goes to
    // 8, while the winning word stays at 7.
    EXPECT_EQ(game.memory->WriteCount(), writes + (won ? 0 : 1)) << word;
    // Asked after every word: it must give a result on the winning turn and none on the others,
    // and that result ends the loop.
    end = game.stack->FinishIfWon(actions);
    EXPECT_EQ(end.has_value(), won);
  }
  ASSERT_TRUE(end);
  // The key must still be in storage after the end, and as text: at throws if it is missing and
  // std::get if it holds an integer.
  EXPECT_EQ(std::get<std::string>(game.memory->Written().at(AccountManager::kWordStackInProgressKey)), "");
  EXPECT_EQ(game.services->account->WordStackLevel(), 2);
}

}  // namespace
}  // namespace wg
