// Configuration loading.
#include "core/game_config_manager.h"

#include "core/game_constants.h"
#include "engine/platform/log.h"
#include "engine/platform/user_folder.h"

namespace wg {

// Loads configuration text into a fresh record and keeps the reason when that fails. The resource
// and FromJsonText both lead to ApplyText, which resets record and error before parsing, so
// nothing carries over from an earlier load. After a missing file or malformed text the record
// holds plain defaults, so only LoadError reveals the failure.
GameConfigManager::GameConfigManager() { RegisterInstance(); }

GameConfigManager::GameConfigManager(const Resources& resources) : GameConfigManager() { InitGameConfigs(resources); }

std::unique_ptr<GameConfigManager> GameConfigManager::FromJsonText(std::string_view text) {
  // std::make_unique cannot reach the private constructor.
  std::unique_ptr<GameConfigManager> manager(new GameConfigManager());
  manager->ApplyText(text, "configuration text");
  return manager;
}

GameConfigManager::~GameConfigManager() { UnregisterInstance(); }

void GameConfigManager::InitGameConfigs(const Resources& resources) {
  auto path = resources.Find(kResourcePath);
  auto text = path ? ReadTextFile(*path) : std::nullopt;
  if (!text) {
    _config = wg::ConfigDataModel();
    // No path may have been found, so the message names the expected place instead.
    _loadError = (resources.DataFolder() / "gameConfig.json").string() + ": file is missing";
    return;
  }
  ApplyText(*text, path->string());
}

void GameConfigManager::ApplyText(std::string_view text, std::string_view origin) {
  _config = wg::ConfigDataModel();
  _loadError.reset();
  std::string error;
  auto json = ParseJsonObject(text, &error);
  if (!json) {
    _loadError = std::string(origin) + ": " + error;
    return;
  }
  _config.Apply(*json);
  std::string missing;
  // Absent records are gathered into one message; the values already applied stay in force.
  if (!_config.NEW_PLAYER_INVENTORY_LIST) missing += " NEW_PLAYER_INVENTORY_LIST";
  if (!_config.DAILY_QUEST_CONFIG) missing += " DAILY_QUEST_CONFIG";
  if (!_config.TIME_CHALLENGE_CONFIG) missing += " TIME_CHALLENGE_CONFIG";
  if (!missing.empty()) _loadError = std::string(origin) + ": required records absent:" + missing;
}

std::filesystem::path GameConfigManager::GetGameConfigFilePath() {
  return UserDataFolder() / REMOTE_DATA_FOLDER / GameConstants::Version / GAMECONSTANT_CONFIG_REMOTE_FILENAME;
}

}  // namespace wg
