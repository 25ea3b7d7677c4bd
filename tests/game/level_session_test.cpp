// Word-search and word-stack levels played through their sessions over the shipped data and a store that
// records its writes: the end runs once, the saved level goes before the player record, the ended model
// stays readable, and going home saves a level that resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/level_stars.h"
#include "game/word_search_session.h"
#include "game/word_stack_session.h"
#include "tests/support/test_paths.h"
#include "wordsearch/model/game_play_model_factory.h"

namespace wg {
namespace {

// One write to the store: a text or integer set, or a delete (no value).
struct StoreWrite {
  std::string key;
  std::optional<std::string> text;
  bool deleted = false;
  // The saved level counts as gone when deleted or emptied.
  [[nodiscard]] bool Removes() const { return deleted || (text && text->empty()); }
};

// A memory store that keeps the order of its writes, so a test can see what an end writes first.
class RecordingStore : public KeyValueStore {
 public:
  bool Has(std::string_view key) const override { return _inner.Has(key); }
  std::optional<std::string> GetText(std::string_view key) const override { return _inner.GetText(key); }
  std::optional<int64_t> GetInteger(std::string_view key) const override { return _inner.GetInteger(key); }
  void SetText(std::string_view key, std::string_view value) override {
    writes.push_back({std::string(key), std::string(value), false});
    _inner.SetText(key, value);
  }
  void SetInteger(std::string_view key, int64_t value) override {
    writes.push_back({std::string(key), std::to_string(value), false});
    _inner.SetInteger(key, value);
  }
  void Delete(std::string_view key) override {
    writes.push_back({std::string(key), std::nullopt, true});
    _inner.Delete(key);
  }
  StoreResult WriteToStorage() override { return _inner.WriteToStorage(); }

  std::vector<StoreWrite> writes;

 private:
  MemoryKeyValueStore _inner;
};

[[nodiscard]] std::string Describe(const std::vector<StoreWrite>& writes) {
  std::string text;
  for (const StoreWrite& write : writes) {
    text += " " + write.key + (write.deleted ? "(deleted)" : write.text && write.text->empty() ? "(empty)" : "");
  }
  return text;
}

[[nodiscard]] bool Wrote(const std::vector<StoreWrite>& writes, const std::string& key) {
  return std::any_of(writes.begin(), writes.end(), [&](const StoreWrite& w) { return w.key == key; });
}

// The saved level under `savedKey` is removed before the first player record written, and never written back.
void ExpectRemovedBeforePlayerRecord(const std::vector<StoreWrite>& writes, const std::string& savedKey) {
  const auto removal =
      std::find_if(writes.begin(), writes.end(), [&](const StoreWrite& w) { return w.key == savedKey && w.Removes(); });
  const auto player = std::find_if(writes.begin(), writes.end(),
                                   [](const StoreWrite& w) { return w.key == AccountManager::kPlayerKey; });
  ASSERT_NE(removal, writes.end()) << savedKey << " is not removed:" << Describe(writes);
  ASSERT_NE(player, writes.end()) << "the end does not save the player record:" << Describe(writes);
  EXPECT_LT(removal - writes.begin(), player - writes.begin()) << Describe(writes);
  EXPECT_TRUE(
      std::none_of(removal, writes.end(), [&](const StoreWrite& w) { return w.key == savedKey && !w.Removes(); }))
      << savedKey << " is written back after its removal:" << Describe(writes);
}

enum class Game { SEARCH, STACK };
enum class Ending { WIN_BY_WORDS, LOSE_BY_CLOCK };

struct Case {
  const char* name;
  Game game;
  int level;        // the account's level of that game when the case starts
  GameMode forced;  // TIME_CHALLENGE, or TOTAL for the account's own level
  Ending ending;
  GameStatus status;  // the end's status
  GameMode mode;      // the mode the level is expected to have
  bool resumes;       // a level left for home comes back as it was
};

struct GameEnd {
  GameStatus status;
  const BaseGamePlayModel* model;
  GameType type;
  GameMode mode;
};

// The game over the shipped data on a recording store, with the game-end event heard as every listener hears it.
struct RecordedGame {
  RecordedGame() {
    auto recording = std::make_unique<RecordingStore>();
    store = recording.get();
    services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()}, std::move(recording),
                                   nullptr, &startError);
    if (!services) return;
    ends = services->flow->OnGameEnd.Subscribe(
        [this](GameStatus status, const BaseGamePlayModel* model, GameType type, GameMode mode) {
          heard.push_back({status, model, type, mode});
        });
    search = std::make_unique<WordSearchSession>(*services);
    stack = std::make_unique<WordStackSession>(*services);
  }

  // Declared before the sessions, so the sessions go first.
  std::string startError;
  RecordingStore* store = nullptr;
  std::unique_ptr<GameServices> services;
  std::vector<GameEnd> heard;
  Subscription ends;
  std::unique_ptr<WordSearchSession> search;
  std::unique_ptr<WordStackSession> stack;
  std::vector<WSPuzzleActionModel> actions;  // what the board engine handed the word-stack session's views
};

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Finds the next listed word of the running word-search level; the level may end inside.
ConnectActionStatus FindNextWord(WordSearchSession& session) {
  for (const auto& word : session.Model()->PuzzleWords()) {
    if (word->IsSolved()) continue;
    return session.ReleaseSelection(word->Word(), word->Direction(), word->StartPos(), {});
  }
  return ConnectActionStatus::NOTHING;
}

// The cells of a remaining word read in a straight line on the word-stack board, or empty.
std::vector<Vector2Int> FindOnBoard(const WSLetterBoardManager& board, const std::string& word) {
  const Vector2Int steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      for (const Vector2Int& step : steps) {
        std::vector<Vector2Int> cells;
        for (std::size_t i = 0; i < word.size(); ++i) {
          const Vector2Int cell{x + step.x * static_cast<int>(i), y + step.y * static_cast<int>(i)};
          const bool inside = cell.x < board.Width() && cell.y < board.Height();
          const WSLetterModel* letter = inside ? board.LetterList().Get(cell) : nullptr;
          if (!letter || letter->Letter() != word[i]) break;
          cells.push_back(cell);
        }
        if (cells.size() == word.size()) return cells;
      }
    }
  }
  return {};
}

// Finds one remaining word of the running word-stack level as a drag would, with its rewards beyond the board;
// the end when that word won the level. `found` tells whether any word could be read.
std::optional<LevelEndResult> FindNextStackWord(RecordedGame& game, bool* found) {
  WordStackGameManager& manager = *game.stack->Manager();
  *found = false;
  for (const std::string& word : manager.GetRemainWords()) {
    const std::vector<Vector2Int> cells = FindOnBoard(manager.LetterBoardManager(), word);
    if (cells.empty()) continue;
    *found = true;
    game.actions.clear();
    const ConnectActionStatus result = manager.ValidateWord(word, cells);
    EXPECT_EQ(result, ConnectActionStatus::CORRECT_WORD) << word;
    (void)game.stack->OnJudged(result, word);
    return game.stack->FinishIfWon(game.actions);
  }
  return std::nullopt;
}

// A word-search case: out to home halfway and back, played to its end, then out to home again.
void PlayWordSearch(const Case& c, RecordedGame& game) {
  AccountManager& account = *game.services->account;
  RecordingStore& store = *game.store;
  const bool challenge = c.forced == GameMode::TIME_CHALLENGE;
  const std::string savedKey = SavedLevelKey(c.mode);
  account.MoveToLevel(c.level);
  WordSearchSession& session = *game.search;
  std::string normalLevel;
  if (challenge) {
    // A normal level left at home first: the challenge must leave it where it is.
    ASSERT_EQ(session.Start(GameMode::TOTAL), StartRefusal::NONE);
    session.Leave();
    normalLevel = store.GetTextOr(AccountManager::kWordSearchInProgressKey, "");
    ASSERT_FALSE(normalLevel.empty());
  }

  // Out to home halfway: a full save with the level in progress (timed levels save an empty one), no end.
  ASSERT_EQ(session.Start(c.forced), StartRefusal::NONE);
  ASSERT_EQ(session.Model()->Mode(), c.mode);
  session.Model()->ResumeGame();
  for (int frame = 0; frame < 60; ++frame) session.Model()->DoUpdate(kFrameSeconds);
  std::string firstFound;
  if (session.Model()->GetMaxWordCount() > 1) {  // the challenge's single word would end it
    ASSERT_EQ(FindNextWord(session), ConnectActionStatus::CORRECT_WORD);
    firstFound = session.Model()->FoundWords().front();
  }
  ASSERT_FALSE(session.HasEnded());
  store.writes.clear();
  session.Leave();
  EXPECT_EQ(session.Model(), nullptr);
  EXPECT_TRUE(Wrote(store.writes, AccountManager::kPlayerKey)) << Describe(store.writes);
  EXPECT_TRUE(Wrote(store.writes, savedKey)) << Describe(store.writes);
  EXPECT_EQ(store.GetTextOr(savedKey, "").empty(), !c.resumes);
  EXPECT_FALSE(session.FinishIfEnded().has_value()) << "nothing to end after going home";
  EXPECT_TRUE(game.heard.empty());

  // Back again: the level resumes where it was left; a timed one starts afresh.
  bool resumed = false;
  ASSERT_EQ(session.Start(c.forced, &resumed), StartRefusal::NONE);
  EXPECT_EQ(resumed, c.resumes);
  EXPECT_EQ(session.Model()->Mode(), c.mode);
  if (c.resumes) {
    EXPECT_TRUE(session.Model()->IsFoundThisWord(firstFound));
  }
  session.DropPreviousLevel();
  BaseGamePlayModel* model = session.Model();
  model->ResumeGame();

  // Played to its end; every found word saves, so the writes kept are the last move's and the end's.
  store.writes.clear();
  if (c.ending == Ending::WIN_BY_WORDS) {
    for (int guard = 0; guard < 100 && !session.HasEnded(); ++guard) {
      store.writes.clear();
      ASSERT_EQ(FindNextWord(session), ConnectActionStatus::CORRECT_WORD);
    }
  } else {
    for (int frame = 0; frame < 60 * 600 && !session.HasEnded(); ++frame) model->DoUpdate(kFrameSeconds);
  }
  ASSERT_TRUE(session.HasEnded());
  EXPECT_FALSE(session.EndHandled());
  EXPECT_TRUE(game.heard.empty()) << "the end waits for its handler";

  const std::optional<LevelEndResult> end = session.FinishIfEnded();
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, c.status);
  EXPECT_FALSE(session.FinishIfEnded().has_value()) << "a second call ends nothing";
  ASSERT_EQ(game.heard.size(), 1u);
  EXPECT_EQ(game.heard[0].status, c.status);
  EXPECT_EQ(game.heard[0].model, model);
  EXPECT_EQ(game.heard[0].type, GameType::WORD_SEARCH);
  EXPECT_EQ(game.heard[0].mode, c.mode);
  ExpectRemovedBeforePlayerRecord(store.writes, savedKey);
  EXPECT_EQ(store.GetTextOr(savedKey, ""), "");
  if (challenge) {
    EXPECT_EQ(store.GetTextOr(AccountManager::kWordSearchInProgressKey, ""), normalLevel);
  }
  EXPECT_EQ(account.Level(), challenge ? c.level : c.level + 1);
  EXPECT_EQ(account.LostStreakCount(), c.status == GameStatus::LOSE ? 1 : 0);

  // The ended level stays readable until the next level begins.
  ASSERT_EQ(session.Model(), model);
  EXPECT_EQ(model->Status(), c.status);
  EXPECT_EQ(model->GetUnsolvedWordCount() == 0, c.status == GameStatus::WIN);

  // Home after the end writes nothing back, and the next start is a fresh level.
  store.writes.clear();
  account.Save();  // an account save in between must not bring the ended level back
  session.Leave();
  EXPECT_EQ(session.Model(), nullptr);
  EXPECT_EQ(store.GetTextOr(savedKey, ""), "") << Describe(store.writes);
  EXPECT_EQ(game.heard.size(), 1u);
  resumed = true;
  ASSERT_EQ(session.Start(GameMode::TOTAL, &resumed), StartRefusal::NONE);
  EXPECT_EQ(resumed, challenge) << "only the normal level left before the challenge resumes";
  session.Leave();
}

// A word-stack case: out to home after one word and back, played to its win, then out to home again.
void PlayWordStack(const Case& c, RecordedGame& game) {
  AccountManager& account = *game.services->account;
  RecordingStore& store = *game.store;
  const std::string savedKey = AccountManager::kWordStackInProgressKey;
  if (c.level > 1) account.MoveToWordStackLevel(c.level);
  WordStackSession& session = *game.stack;
  auto collect = [&game](std::vector<WSPuzzleActionModel>& actions) {
    for (const WSPuzzleActionModel& action : actions) game.actions.push_back(action);
  };

  // Out to home after one word: the board is saved with the account and resumes.
  ASSERT_TRUE(session.Start(collect));
  ASSERT_GT(session.Manager()->LevelModel().WordList.size(), 1u);
  bool found = false;
  EXPECT_FALSE(FindNextStackWord(game, &found).has_value()) << "one word does not win";
  ASSERT_TRUE(found);
  const std::string firstFound = session.Manager()->FoundWords().front();
  store.writes.clear();
  session.Leave();
  EXPECT_EQ(session.Manager(), nullptr);
  EXPECT_TRUE(Wrote(store.writes, AccountManager::kPlayerKey)) << Describe(store.writes);
  EXPECT_NE(store.GetTextOr(savedKey, ""), "");
  EXPECT_TRUE(game.heard.empty());

  bool resumed = false;
  ASSERT_TRUE(session.Start(collect, &resumed));
  EXPECT_TRUE(resumed);
  WordStackGameManager* manager = session.Manager();
  EXPECT_EQ(manager->FoundWords(), std::vector<std::string>{firstFound});

  // Played to its win; the writes kept are the last word's and the end's.
  std::optional<LevelEndResult> end;
  for (int guard = 0; guard < 100 && !end; ++guard) {
    store.writes.clear();
    end = FindNextStackWord(game, &found);
    ASSERT_TRUE(found) << "no remaining word is readable";
  }
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, c.status);
  EXPECT_EQ(end->stars, kMaxStars) << "no boost was used, before the resume or after";
  EXPECT_TRUE(session.EndHandled());
  EXPECT_FALSE(session.FinishIfWon(game.actions).has_value()) << "a second call ends nothing";
  ASSERT_EQ(game.heard.size(), 1u);
  EXPECT_EQ(game.heard[0].status, GameStatus::WIN);
  EXPECT_EQ(game.heard[0].model, nullptr);
  EXPECT_EQ(game.heard[0].type, GameType::WORD_STACK);
  ExpectRemovedBeforePlayerRecord(store.writes, savedKey);
  EXPECT_EQ(store.GetTextOr(savedKey, ""), "");
  EXPECT_EQ(account.WordStackLevel(), c.level + 1);

  // The won board stays readable until the next level begins.
  ASSERT_EQ(session.Manager(), manager);
  EXPECT_EQ(manager->State(), WordStackGameManager::GameState::WIN);
  EXPECT_TRUE(manager->GetRemainWords().empty());

  store.writes.clear();
  account.Save();
  session.Leave();
  EXPECT_EQ(store.GetTextOr(savedKey, ""), "") << Describe(store.writes);
  EXPECT_EQ(game.heard.size(), 1u);
  ASSERT_TRUE(session.Start(collect, &resumed));
  EXPECT_FALSE(resumed);
  EXPECT_EQ(session.Level(), c.level + 1);
  session.Leave();
}

TEST(LevelSession, LevelsEndOnceRemoveTheirSaveBeforeThePlayerRecordAndResumeAfterGoingHome) {
  const Case cases[] = {
      {"normal level won", Game::SEARCH, 1, GameMode::TOTAL, Ending::WIN_BY_WORDS, GameStatus::WIN, GameMode::NORMAL,
       true},
      {"butterfly level won", Game::SEARCH, 5, GameMode::TOTAL, Ending::WIN_BY_WORDS, GameStatus::WIN,
       GameMode::BUTTERFLY, true},
      {"hidden-letter level won", Game::SEARCH, 7, GameMode::TOTAL, Ending::WIN_BY_WORDS, GameStatus::WIN,
       GameMode::HIDDEN_LETTER, true},
      {"timed level run out", Game::SEARCH, 9, GameMode::TOTAL, Ending::LOSE_BY_CLOCK, GameStatus::LOSE,
       GameMode::TIME_PER_LEVEL, false},
      {"time-per-word level run out", Game::SEARCH, 13, GameMode::TOTAL, Ending::LOSE_BY_CLOCK, GameStatus::LOSE,
       GameMode::TIME_PER_WORD, false},
      {"time challenge run out", Game::SEARCH, 12, GameMode::TIME_CHALLENGE, Ending::LOSE_BY_CLOCK, GameStatus::LOSE,
       GameMode::TIME_CHALLENGE, false},
      {"time challenge won", Game::SEARCH, 12, GameMode::TIME_CHALLENGE, Ending::WIN_BY_WORDS, GameStatus::WIN,
       GameMode::TIME_CHALLENGE, false},
      {"first word-stack level won", Game::STACK, 1, GameMode::TOTAL, Ending::WIN_BY_WORDS, GameStatus::WIN,
       GameMode::TOTAL, true},
      {"later word-stack level won", Game::STACK, 7, GameMode::TOTAL, Ending::WIN_BY_WORDS, GameStatus::WIN,
       GameMode::TOTAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Random::SeedAll(11);
    RecordedGame game;
    ASSERT_NE(game.services, nullptr) << game.startError;
    // A failed assertion stops only its own case.
    if (c.game == Game::SEARCH) {
      PlayWordSearch(c, game);
    } else {
      PlayWordStack(c, game);
    }
  }
}

}  // namespace
}  // namespace wg
