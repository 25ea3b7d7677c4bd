// Speed of the word-stack board engine: generating a board, one found word with its fall, the
// out-of-moves test and the shuffle, for levels of 4 and of 9 words.
#include <benchmark/benchmark.h>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace {

using namespace wg;

const std::vector<std::string> kFourWords = {"cat", "frog", "lemon", "tiger"};
const std::vector<std::string> kNineWords = {"apple", "banana", "cherry", "grape", "lemon",
                                             "mango", "peach",  "plum",   "melon"};

const std::vector<std::string>& Words(const benchmark::State& state) {
  return state.range(0) == 4 ? kFourWords : kNineWords;
}

WSLevelModel Level(const std::vector<std::string>& words) {
  WSLevelModel level;
  level.Id = "WS_001";
  level.WordList = words;
  return level;
}

struct Owner : WSBoardOwner {
  std::vector<std::string> remaining;
  [[nodiscard]] std::vector<std::string> GetRemainWords() const override { return remaining; }
};

void BM_GenerateStartingBoard(benchmark::State& state) {
  Random::SeedAll(1);
  const WSLevelModel level = Level(Words(state));
  Owner owner;
  for (auto _ : state) {
    WSLetterBoardManager board(level, owner, nullptr, std::nullopt, Random::Engine());
    benchmark::DoNotOptimize(board.Width());
  }
}

void BM_OnFoundWordWithDrop(benchmark::State& state) {
  Random::SeedAll(2);
  const WSLevelModel level = Level(Words(state));
  for (auto _ : state) {
    state.PauseTiming();
    WordStackGameManager game(level, nullptr, std::nullopt, nullptr, Random::Engine());
    const auto info = game.LetterBoardManager().CheatSolveOneWord();
    state.ResumeTiming();
    // The check of a listed word: removal, fall, closing up, the out-of-moves test (and a shuffle when stuck).
    benchmark::DoNotOptimize(game.ValidateWord(info->Word, info->Positions));
  }
}

void BM_IsOutOfMove(benchmark::State& state) {
  Random::SeedAll(3);
  Owner owner;
  owner.remaining = Words(state);
  const WSLetterBoardManager board(Level(Words(state)), owner, nullptr, std::nullopt, Random::Engine());
  for (auto _ : state) benchmark::DoNotOptimize(board.IsOutOfMove());
}

// The worst case: no remaining word can be read, so every cell and word is tried.
void BM_IsOutOfMoveStuck(benchmark::State& state) {
  Random::SeedAll(3);
  Owner owner;
  const WSLetterBoardManager board(Level(Words(state)), owner, nullptr, std::nullopt, Random::Engine());
  for (const auto& word : Words(state)) owner.remaining.push_back(word + "q");
  for (auto _ : state) benchmark::DoNotOptimize(board.IsOutOfMove());
}

void BM_Shuffle(benchmark::State& state) {
  Random::SeedAll(4);
  LogCapture quiet;  // a failed attempt logs
  Owner owner;
  owner.remaining = Words(state);
  WSLetterBoardManager board(Level(Words(state)), owner, nullptr, std::nullopt, Random::Engine());
  for (auto _ : state) {
    std::vector<std::string> words = Words(state);
    benchmark::DoNotOptimize(board.Shuffle(words));
  }
}

}  // namespace

BENCHMARK(BM_GenerateStartingBoard)->Arg(4)->Arg(9);
BENCHMARK(BM_OnFoundWordWithDrop)->Arg(4)->Arg(9);
BENCHMARK(BM_IsOutOfMove)->Arg(4)->Arg(9);
BENCHMARK(BM_IsOutOfMoveStuck)->Arg(4)->Arg(9);
BENCHMARK(BM_Shuffle)->Arg(4)->Arg(9)->Repetitions(9)->ReportAggregatesOnly(true);
