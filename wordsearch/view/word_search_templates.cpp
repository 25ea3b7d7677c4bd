// Registers the word-search templates: the controller, board, word list, word label, timer, butterfly bar,
// selection line, letters label and hint projectile.
#include "wordsearch/view/word_search_templates.h"

#include "engine/scene/node.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/butterfly_progress_bar_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/connecting_word_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/project_tile_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_view_model.h"

namespace wg {

// Fills the table that maps template names to the functions that build them, so that code asking
// for a word-search view by name can get one. Each entry pairs a class's own name constant with
// the address of a builder, and no node is built here. A view is therefore reachable under its
// name only after this function has run. The entries do not depend on each other, so their order
// is free.
void RegisterWordSearchTemplates() {
  AssetBundleService::RegisterTemplate(WordSearchGameViewModel::kTemplate, &WordSearchGameViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(BoardViewModel::kTemplate, &BoardViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(MainWordsViewModel::kTemplate, &MainWordsViewModel::BuildTemplate);
  // The word label's builder gives its root node this same constant as its name, so the registered
  // name and the node's name agree.
  AssetBundleService::RegisterTemplate(WordViewModel::kTemplate, &WordViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(TimerViewModel::kTemplate, &TimerViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(ButterflyProgressBarViewModel::kTemplate,
                                       &ButterflyProgressBarViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(ConnectLineSpriteViewModel::kTemplate,
                                       &ConnectLineSpriteViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(ConnectingWordViewModel::kTemplate, &ConnectingWordViewModel::BuildTemplate);
  // The hint projectile is built by a free function instead of a static method of its class, but
  // is registered under the class's name like the others.
  AssetBundleService::RegisterTemplate(ProjectTileViewModel::kTemplate, &BuildHintProjectTileTemplate);
  // The butterfly chest's items, with their amounts.
  AssetBundleService::RegisterTemplate(CommodityRewardViewModel::kTemplate, &CommodityRewardViewModel::BuildTemplate);
}

}  // namespace wg
