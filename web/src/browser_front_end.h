// The browser build's part of the front end: saves kept in the page's IndexedDB, the page's colour scheme, and
// the page's test interface.
#pragma once

#include <memory>

#include "engine/platform/key_value_store.h"

namespace wg {
class Engine;
class GameServices;
}  // namespace wg

namespace wg::web {

// The page mounts IndexedDB at SDL_GetPrefPath's folder and loads it before start-up. The returned store
// starts a sync of that folder after every write that succeeded (the files changed since the last sync, written
// by a worker: web/src/browser_sync.js): a save counts as done once its sync has completed, and a sync that
// fails is logged as a failed save.
[[nodiscard]] std::unique_ptr<KeyValueStore> KeepInBrowser(std::unique_ptr<KeyValueStore> store);

// The page's prefers-color-scheme: dark, asked again each time (the player may change it while playing).
[[nodiscard]] bool SystemPrefersDark();
// The page's prefers-reduced-motion.
[[nodiscard]] bool SystemPrefersReducedMotion();

// Lets wg_test_state() read the running game; both must outlive the page's frames.
void ExposeToTestInterface(GameServices& services, Engine& engine);

}  // namespace wg::web
