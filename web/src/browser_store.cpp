// The save store in the browser: every write to storage is followed by a sync of the save folder to IndexedDB.
#include <emscripten.h>

#include "account/account_manager.h"
#include "engine/platform/log.h"
#include "web/src/browser_front_end.h"

extern "C" {
// Pushes only what changed since the last push (web/src/browser_sync.js).
void wg_web_use_quick_sync();
}

namespace {
// Set while the browser's storage refuses the syncs: the saves made meanwhile are not safe yet.
bool g_syncFailing = false;
}  // namespace

extern "C" {
// Called by the page's sync when IndexedDB refused the save: on the web a save counts only once it is
// there, so this is a failed save like any other (the account tells the player once per run of failures).
// The changes stay in the page's file system and go with the next sync.
EMSCRIPTEN_KEEPALIVE void wg_web_sync_failed(const char* reason) {
  wg::Log::Warning(std::string("The browser's storage refused the save: ") + (reason ? reason : "unknown"));
  g_syncFailing = true;
  if (wg::AccountManager* account = wg::AccountManager::Instance()) {
    account->OnStorageResult(wg::StoreResult::IO_ERROR);
  } else {
    wg::Log::Error("Progress could not be saved: the browser's storage refused it");
  }
}

// Called when a sync reached IndexedDB: the saves before it are safe, which ends a run of failures.
EMSCRIPTEN_KEEPALIVE void wg_web_sync_done() {
  g_syncFailing = false;
  if (wg::AccountManager* account = wg::AccountManager::Instance()) account->OnStorageResult(wg::StoreResult::OK);
}
}

// One sync at a time; a write during a sync asks for one more afterwards, so the last write is always synced.
EM_JS(void, wg_web_start_sync, (), {
  var sync = Module.wgSync || (Module.wgSync = {running : false, again : false, done : 0, failed : 0});
  if (sync.running) {
    sync.again = true;
    return;
  }
  sync.running = true;
  var run = function() {
    FS.syncfs(
        false, function(error) {
          if (error) {
            sync.failed++;
            var text = String(error && (error.message || error.errno || error));
            var bytes = lengthBytesUTF8(text) + 1;
            var where = _malloc(bytes);
            stringToUTF8(text, where, bytes);
            _wg_web_sync_failed(where);
            _free(where);
          } else {
            sync.done++;
            _wg_web_sync_done();
          }
          if (sync.again) {
            sync.again = false;
            run();
          } else {
            sync.running = false;
          }
        });
  };
  run();
});

namespace wg::web {
namespace {

class BrowserStore final : public KeyValueStore {
 public:
  explicit BrowserStore(std::unique_ptr<KeyValueStore> inner) : _inner(std::move(inner)) {}
  bool Has(std::string_view key) const override { return _inner->Has(key); }
  std::optional<std::string> GetText(std::string_view key) const override { return _inner->GetText(key); }
  std::optional<int64_t> GetInteger(std::string_view key) const override { return _inner->GetInteger(key); }
  void SetText(std::string_view key, std::string_view value) override { _inner->SetText(key, value); }
  void SetInteger(std::string_view key, int64_t value) override { _inner->SetInteger(key, value); }
  void Delete(std::string_view key) override { _inner->Delete(key); }
  StoreResult WriteToStorage() override {
    const StoreResult result = _inner->WriteToStorage();
    if (result != StoreResult::OK) return result;
    wg_web_start_sync();
    // Written here but not yet safe while the browser refuses to keep it: the next sync carries it.
    return g_syncFailing ? StoreResult::IO_ERROR : StoreResult::OK;
  }

 private:
  std::unique_ptr<KeyValueStore> _inner;
};

}  // namespace

std::unique_ptr<KeyValueStore> KeepInBrowser(std::unique_ptr<KeyValueStore> store) {
  wg_web_use_quick_sync();
  return std::make_unique<BrowserStore>(std::move(store));
}

}  // namespace wg::web
