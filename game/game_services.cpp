// Start-up of the game's managers.
#include "game/game_services.h"

#include "game/shipped_data_check.h"

namespace wg {

// Checks the shipped data, then builds the game's managers over one store, clock and random
// source, and takes them down again. The constructor sets only the resources, clock and random
// source; Start fills in the rest. Each manager is made after those it is handed by reference, so
// reordering those lines can dereference a pointer that is still null. Bad data or bad advertising
// options return null before the store is handed over or the account is loaded.
GameServices::GameServices(const std::filesystem::path& dataFolder, GameSources sources)
    : resources(dataFolder), clock(sources.clock), random(sources.random) {}

// Members not reset here, such as the store, the config and the localization, are destroyed after
// this body runs, so they outlive the managers that were given them.
GameServices::~GameServices() {
  // Listeners first, the records they listen to last.
  flow.reset();
  // The ads manager was given the adapter, and the adapter the network, so they go in that order.
  ads.reset();
  adAdapter.reset();
  adNetwork.reset();
  settings.reset();
  rateUs.reset();
  dailyQuests.reset();
  account.reset();
  prizeBoxes.reset();
  inventory.reset();
  analytics.reset();
}

std::unique_ptr<GameServices> GameServices::Start(const std::filesystem::path& dataFolder, GameSources sources,
                                                  std::unique_ptr<KeyValueStore> store,
                                                  std::unique_ptr<AnalyticsSink> sink, std::string* error) {
  // The empty options text selects the longer overload and leaves the loaded advertising settings
  // unchanged. Its defaults load the account and use no proof file.
  return Start(dataFolder, sources, std::move(store), std::move(sink), std::string(), error);
}

std::unique_ptr<GameServices> GameServices::Start(const std::filesystem::path& dataFolder, GameSources sources,
                                                  std::unique_ptr<KeyValueStore> store,
                                                  std::unique_ptr<AnalyticsSink> sink, const std::string& adOptions,
                                                  std::string* error, bool loadAccount,
                                                  const std::filesystem::path& proofFile) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<GameServices> services(new GameServices(dataFolder, sources));
  // The loaders read each file once; the check looks at what they read.
  WordListFiles wordLists = DictionaryManager::ReadWordLists(services->resources);
  // Made ahead of the other managers because the data check needs the chapters; ownership moves
  // into the services near the end.
  auto chapters = std::make_unique<WSChapterManager>(services->resources);
  const ChapterProofFile proofs(proofFile);
  const auto problems =
      CheckShippedData(services->resources, wordLists, *chapters, proofFile.empty() ? nullptr : &proofs);
  if (!problems.empty()) {
    // The caller may pass null for the error. Otherwise its old text is replaced by one line per
    // problem, such as "a.json: no entries". A successful start leaves the text untouched.
    if (error) {
      error->clear();
      for (const auto& p : problems) *error += p.file + ": " + p.problem + "\n";
    }
    return nullptr;
  }
  GameServices& s = *services;
  SimulatedAdSettings adSettings = LoadSimulatedAdSettings(s.resources);
  // The options are applied on top of the settings loaded from the data, so they can change some
  // and keep the others.
  if (!adOptions.empty()) {
    std::string adError;
    if (!ApplySimulatedAdOptions(adOptions, adSettings, &adError)) {
      if (error) *error = "--ads: " + adError;
      return nullptr;
    }
  }
  s.store = std::move(store);
  s.sink = std::move(sink);
  s.config = std::make_unique<GameConfigManager>(s.resources);
  // The word lists are moved away here, so the data check has to read them before this line.
  s.dictionary = std::make_unique<DictionaryManager>(s.resources, std::move(wordLists));
  s.localization = std::make_unique<LocalizationManager>(s.resources);
  s.localization->LoadLocalizedText(LocalizationManager::kEnglishTable);
  s.generator = std::make_unique<PuzzleGeneratorManager>(*s.dictionary, *s.config, s.random);
  s.generator->LoadLevelData(s.resources);
  // The sink may be null; the analytics manager is then built from the clock alone.
  s.analytics =
      s.sink ? std::make_unique<AnalyticManager>(*s.sink, s.clock) : std::make_unique<AnalyticManager>(s.clock);
  s.inventory = std::make_unique<InventoryManager>(*s.store, *s.config, *s.analytics, s.clock);
  s.prizeBoxes = std::make_unique<PrizeBoxManager>(s.resources, s.random);
  s.account = std::make_unique<AccountManager>(*s.store, *s.config, *s.inventory, *s.prizeBoxes, s.clock);
  s.dailyQuests = std::make_unique<DailyQuestManager>(*s.store, *s.config, *s.account, *s.inventory, *s.prizeBoxes,
                                                      s.clock, s.random);
  s.rateUs = std::make_unique<RateUsManager>(*s.store, *s.config, *s.account, *s.analytics, s.clock);
  s.settings = std::make_unique<PlayerSettings>(*s.store, *s.account);
  s.adNetwork = std::make_unique<SimulatedAdNetwork>(adSettings);
  s.adAdapter = std::make_unique<AdNetworkManager>(*s.adNetwork, *s.store);
  s.ads = std::make_unique<MyAdsManager>(*s.store, *s.adAdapter, s.clock, s.localization.get());
  s.chapters = std::move(chapters);
  s.flow = std::make_unique<GameFlow>(*s.store, *s.config, *s.account, *s.inventory, *s.analytics, *s.dailyQuests,
                                      *s.rateUs, *s.generator);
  // The flow keeps this raw pointer, so the settings must outlive it; the destructor resets the
  // flow first.
  s.flow->ReadSettingsFrom(s.settings.get());
  // Loaded last, when each manager that was given the account already exists.
  if (loadAccount) s.account->Load();
  return services;
}

void GameServices::Update(double deltaSeconds) {
  if (ads) ads->Update(deltaSeconds);  // steps the adapter and the network too
}

}  // namespace wg
