// The account and word-search level replies, shared by the harness and the browser build's test interface.
#include "harness/harness_replies.h"

#include <cctype>
#include <cmath>

#include "account/account_manager.h"
#include "core/word_search_utils.h"

namespace wg::harness {
namespace {
// Builds JSON snapshots of the account and of a word-search level from the live models, which it
// only reads. The level reply carries the grid twice, once as a player sees it, with masks for
// hidden and cleared tiles, and once with the real letters. The account reply is put together from
// the inventory and quest replies, which can also be asked for on their own.
char ShownLetter(const BoardTileModel& tile) {
  switch (tile.DisplayType()) {
    case TileDisplayType::HIDDEN:
      return '?';
    case TileDisplayType::CLEARED:
      return '.';
    default:
      return static_cast<char>(std::toupper(static_cast<unsigned char>(tile.Character().character)));
  }
}

}  // namespace

Json WordSearchLevelReply(const BaseGamePlayModel& model, int level) {
  const BoardTileGrid& board = model.BoardTileModels();
  Json rows = Json::array(), letters = Json::array(), words = Json::array();
  for (int y = 0; y < board.Height(); ++y) {
    std::string shown, real;
    for (int x = 0; x < board.Width(); ++x) {
      const BoardTileModel* tile = board.At(x, y);
      // A cell without a tile becomes a space in both strings, so the position in a row's string
      // is still the cell's x.
      shown += tile ? ShownLetter(*tile) : ' ';
      real += tile ? tile->Character().character : ' ';
    }
    rows.push_back(shown);
    letters.push_back(real);
  }
  for (const auto& word : model.PuzzleWords()) {
    words.push_back({{"word", word->Word()},
                     {"x", word->StartPos().x},
                     {"y", word->StartPos().y},
                     {"direction", EnumName(word->Direction())},
                     {"type", EnumName(word->Type())},
                     {"found", word->IsSolved()},
                     {"hinted", word->Hinted()}});
  }
  Json reply = {{"level", level},         {"mode", EnumName(model.Mode())},
                {"width", board.Width()}, {"height", board.Height()},
                {"rows", rows},           {"letters", letters},
                {"words", words},         {"status", EnumName(model.Status())}};
  // The keys "timeLeft" and "butterfly" are present in each reply, null when the level is untimed
  // or no butterfly game, so a reader need not test for them.
  reply["timeLeft"] = model.IsTimeBased() ? Json(model.GetTimeLeftSeconds()) : Json(nullptr);
  reply["butterfly"] = nullptr;
  if (model.IsButterflyGame()) {
    // The target is rounded to the nearest whole number, halves away from zero: 4.5 is shown as 5.
    reply["butterfly"] = {{"found", model.ButterflyWordFound()},
                          {"target", static_cast<int>(std::lround(model.GetTargetWordCountForButterfly()))}};
  }
  return reply;
}

Json InventoryReply(GameServices& services) {
  Json inventory = Json::object();
  // Walks the enumeration by number, which relies on its values running from 0 up to TOTAL without
  // gaps; a commodity added before TOTAL appears in the reply by itself.
  for (int type = 0; type < static_cast<int>(CommodityType::TOTAL); ++type) {
    const auto commodity = static_cast<CommodityType>(type);
    inventory[EnumName(commodity)] = services.inventory->GetQuantity(commodity);
  }
  return inventory;
}

Json QuestReply(GameServices& services) {
  const auto& quest = services.dailyQuests->CurrentDailyQuest();
  // With no current quest this gives JSON null, and the account reply then holds "quest": null.
  if (!quest) return nullptr;
  Json json;
  to_json(json, *quest);
  return json;
}

Json AccountReply(GameServices& services) {
  AccountManager& account = *services.account;
  Json reply = {
      {"level", account.Level()},
      {"stackLevel", account.WordStackLevel()},
      {"chapter", account.GetCurrentChapter()},
      {"chapterProgress", account.LevelRewardProgress()},
      {"chapterLength", account.GetNumberOfLevelForClaimReward(false)},
      {"bonusWordCount", account.BonusWordCount()},
      {"lostStreak", account.LostStreakCount()},
      {"inventory", InventoryReply(services)},
      {"dailyGift", {{"unlocked", account.IsDailyGiftUnlocked()}, {"canClaim", account.CanClaimDailyGift()}}}};
  reply["quest"] = QuestReply(services);
  return reply;
}

}  // namespace wg::harness
