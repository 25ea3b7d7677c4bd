// Registers the word-stack templates: the controller, board, tile, word panel, word item, letters bubble
// and hint mark.
#include "wordstack/view/word_stack_templates.h"

#include "engine/scene/node.h"
#include "ui/assets/asset_bundle_service.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_connecting_word_view_model.h"
#include "wordstack/view/ws_hint_projectile.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg {

// Binds seven template names to the builder functions behind them, so that AssetBundleService can
// find a builder by its name. Each pair takes both halves from the same view model, or for the
// hint mark from one header, which keeps name and builder together. The letter board holds its own
// pointer to the tile builder, so registering another builder under the tile's name would not
// change the tiles the board creates.
void RegisterWordStackTemplates() {
  AssetBundleService::RegisterTemplate(WordStackGameViewModel::kTemplate, &WordStackGameViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(WSLetterBoardViewModel::kTemplate, &WSLetterBoardViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(WSLetterTileViewModel::kTemplate, &WSLetterTileViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(WSMainWordPanelViewModel::kTemplate, &WSMainWordPanelViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(WSMainWordItemViewModel::kTemplate, &WSMainWordItemViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(WSConnectingWordViewModel::kTemplate, &WSConnectingWordViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(kWSHintProjectileTemplate, &BuildWSHintProjectileTemplate);
}

}  // namespace wg
