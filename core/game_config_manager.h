// Owns the configuration record, loaded once from the "gameConfig" resource onto the defaults.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/config_data_model.h"
#include "core/registered_instance.h"
#include "engine/platform/resources.h"

namespace wg {

class GameConfigManager : public RegisteredInstance<GameConfigManager> {
 public:
  static constexpr const char* REMOTE_DATA_FOLDER = "RemoteData";
  static constexpr const char* GAMECONSTANT_CONFIG_REMOTE_FILENAME = "gameConfig.txt";
  static constexpr const char* kResourcePath = "gameConfig";

  // Becomes Instance and loads the "gameConfig" resource.
  explicit GameConfigManager(const Resources& resources);
  // Becomes Instance with the given configuration text (tests and tools).
  static std::unique_ptr<GameConfigManager> FromJsonText(std::string_view text);
  ~GameConfigManager();
  GameConfigManager(const GameConfigManager&) = delete;
  GameConfigManager& operator=(const GameConfigManager&) = delete;

  const wg::ConfigDataModel& ConfigDataModel() const { return _config; }
  // Why the configuration is unusable (missing file, malformed JSON, a required record absent), if it is.
  [[nodiscard]] const std::optional<std::string>& LoadError() const { return _loadError; }

  void InitGameConfigs(const Resources& resources);
  void ApplyText(std::string_view text, std::string_view origin);
  // <user data>/RemoteData/<version>/gameConfig.txt
  static std::filesystem::path GetGameConfigFilePath();

 private:
  GameConfigManager();
  wg::ConfigDataModel _config;
  std::optional<std::string> _loadError;
};

}  // namespace wg
