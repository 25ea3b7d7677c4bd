// What a running level of either game type answers: the boost checks, a boost used and paid for, its save,
// its end and leaving it. Both controllers, the boost panel and the harness ask this, so no rule of a level's
// life is written per game type outside its session.
#pragma once

#include "core/game_types.h"

namespace wg {

class ILevelSession {
 public:
  virtual ~ILevelSession() = default;

  [[nodiscard]] virtual GameType Type() const = 0;
  // The boost's lock for this game type and the player's level (the word-search game has no shuffle).
  [[nodiscard]] virtual bool IsBoostUnlocked(CommodityType boost) const = 0;
  // Whether the boost can be paid now: LOCKED below its unlock level, NOT_ENOUGH when none is held and the
  // coins do not cover its price, SUCCESS otherwise. Asked whether or not a level runs.
  [[nodiscard]] virtual UseBoostErrorCode CanPayForBoost(CommodityType boost) const = 0;
  // The check above, then the boost on the running level; paid and saved only when it worked.
  [[nodiscard]] virtual UseBoostErrorCode UseBoost(CommodityType boost) = 0;

  // A level has been begun and has not ended.
  [[nodiscard]] virtual bool InProgress() const = 0;
  // The level's end has been run (the level advance, the saved level gone).
  [[nodiscard]] virtual bool EndHandled() const = 0;
  // The latest start resumed the saved level rather than making a fresh one.
  [[nodiscard]] virtual bool Resumed() const = 0;
  // The latest start began a new day's daily quest (the tutorial hears of it).
  [[nodiscard]] virtual bool StartedNewDailyQuest() const = 0;

  // Writes the level in progress under its key (nothing once it has ended).
  virtual void Save() = 0;
  // Leaving the level for home: a full save of the account (the level in progress with it), then no level.
  // The left level's rules stay alive until the next level begins, as views may still point into them.
  virtual void Leave() = 0;
  // Drops the level without saving it (a jump to another level number).
  virtual void Abandon() = 0;
};

}  // namespace wg
