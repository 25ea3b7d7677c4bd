// The browser build's test interface: wg_test_state() tells a browser test what the game shows and where.
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/platform/json.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "game/game_services.h"
#include "harness/harness_replies.h"
#include "services/ads/my_ads_manager.h"
#include "shell/screens/screen_manager.h"
#include "shell/tutorial/tutorial_manager.h"
#include "shell/tutorial/tutorial_toast_message_view_model.h"
#include "web/src/browser_front_end.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::web {
namespace {

GameServices* g_services = nullptr;
Engine* g_engine = nullptr;

// Canvas pixels (top left, y down) to page pixels: the canvas is letterboxed in the element, like the window.
struct PageMapping {
  double left = 0, top = 0, scale = 1, offsetX = 0, offsetY = 0;
  Vector2 canvas;

  explicit PageMapping(const Engine& engine) : canvas(engine.CanvasSize()) {
    const double width = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().width; });
    const double height = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().height; });
    left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left + window.scrollX; });
    top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top + window.scrollY; });
    if (canvas.x <= 0 || canvas.y <= 0) return;
    scale = std::min(width / canvas.x, height / canvas.y);
    offsetX = (width - canvas.x * scale) / 2;
    offsetY = (height - canvas.y * scale) / 2;
  }
  // A layout point (from the canvas centre, y up) on the page.
  [[nodiscard]] Json Page(Vector2 layout) const {
    const double x = layout.x + canvas.x / 2, y = canvas.y / 2 - layout.y;
    return Json::array({left + offsetX + x * scale, top + offsetY + y * scale});
  }
};

Json LevelState(WordSearchGameViewModel& controller, const PageMapping& page) {
  BaseGamePlayModel* model = controller.GamePlayModel();
  BoardViewModel* board = controller.boardViewModel;
  if (model == nullptr || board == nullptr) return nullptr;
  Json level = harness::WordSearchLevelReply(*model, g_services->account->Level());
  // Tile centres by row from the top, as the words' x (column) and y (row) count them.
  Json tiles = Json::array();
  for (int y = 0; y < board->Height(); ++y) {
    Json row = Json::array();
    for (int x = 0; x < board->Width(); ++x) {
      BoardTileViewModel* tile = board->GetBoardTileViewModelByPos(x, y);
      Node* node = tile ? tile->GetNode() : nullptr;
      if (node == nullptr) {
        row.push_back(nullptr);
        continue;
      }
      const Rect r = node->LocalRect();
      row.push_back(page.Page(node->WorldMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2})));
    }
    tiles.push_back(row);
  }
  level["tiles"] = tiles;
  return level;
}

// The running word-stack level: its words, whether the board takes a drag, the board's saved form (to see it
// resume), the page-pixel centres of its tiles and of the ends of one word that can be read now.
Json StackState(WordStackGameViewModel& controller, const PageMapping& page) {
  WordStackGameManager* manager = controller.Manager();
  WSLetterBoardViewModel* board = controller.Board();
  if (manager == nullptr || board == nullptr || controller.LevelModel() == nullptr) return nullptr;
  auto centre = [&page](const WSLetterTileViewModel* tile) {
    const Node* node = tile->GetNode();
    const Rect r = node->LocalRect();
    return page.Page(node->WorldMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2}));
  };
  Json stack = Json::object();
  stack["id"] = controller.LevelModel()->Id;
  stack["words"] = controller.LevelModel()->WordList;
  stack["found"] = manager->FoundWords();
  stack["playable"] = board->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
  stack["save"] = manager->Save();
  Json tiles = Json::array();
  for (WSLetterTileViewModel* tile : board->Tiles())
    tiles.push_back({{"letter", std::string(1, tile->Letter())}, {"at", centre(tile)}});
  stack["tiles"] = tiles;
  stack["next"] = nullptr;
  if (const auto info = manager->LetterBoardManager().CheatSolveOneWord()) {
    Json path = Json::array();
    for (const Vector2Int cell : info->Positions) {
      if (const WSLetterTileViewModel* tile = board->Tile(cell.x, cell.y)) path.push_back(centre(tile));
    }
    stack["next"] = {{"word", info->Word}, {"path", path}};
  }
  return stack;
}

// The running lesson: its id and step, the bubble's text, whether a tap on the dim goes on (and where the dim
// can be tapped), and the page-pixel centres of what it lifted.
Json TutorialState(const PageMapping& page) {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial == nullptr || !tutorial->HasActiveTutorial()) return nullptr;
  Json state = Json::object();
  state["id"] = tutorial->Progress().CurrentTutorial()->Id;
  state["step"] = tutorial->Progress().CurrentStep();
  state["bubble"] = tutorial->CurrentBubble() ? tutorial->CurrentBubble()->Text() : "";
  state["tapContinues"] = tutorial->DimTapContinues();
  if (const Node* label = tutorial->Dim()->FindChild("TapToContinue"))
    state["dimAt"] = page.Page(label->LayoutPosition());
  Json lifted = Json::array();
  for (const Node* node : tutorial->LiftedObjects()) {
    const Rect r = node->LocalRect();
    lifted.push_back({{"name", node->Name()},
                      {"at", page.Page(node->WorldMatrix().Apply({r.x + r.width / 2, r.y + r.height / 2}))}});
  }
  state["lifted"] = lifted;
  return state;
}

}  // namespace

void ExposeToTestInterface(GameServices& services, Engine& engine) {
  g_services = &services;
  g_engine = &engine;
}

}  // namespace wg::web

extern "C" {
// JSON: "account" (as the harness's account reply), "scene", "screen" (loading, consent, home, level, level-end),
// "buttons" (page-pixel centres of the buttons a player presses), "level" (the
// running word-search level as the harness shows it, with "tiles": page-pixel centres by row), "stack" (the
// running word-stack level, screen "stack" or "stack-end"), "sync" (saves synced to IndexedDB). Valid until
// the next call. "tutorial": the running lesson (id, step, bubble, tapContinues, dimAt, lifted) or null.
EMSCRIPTEN_KEEPALIVE const char* wg_test_state() {
  using namespace wg;
  static std::string text;
  Json state = Json::object();
  if (web::g_services == nullptr || web::g_engine == nullptr) {
    state["screen"] = "starting";
    text = state.dump();
    return text.c_str();
  }
  state["account"] = harness::AccountReply(*web::g_services);
  state["save"] = {{"lastResult", std::string(StoreResultReason(web::g_services->account->LastSaveResult()))},
                   {"ok", web::g_services->account->LastSaveResult() == StoreResult::OK}};
  state["scene"] = web::g_engine->Scenes().ActiveSceneName();
  state["level"] = nullptr;
  state["stack"] = nullptr;
  auto* controller = web::g_engine->Root().GetComponentInChildren<WordSearchGameViewModel>();
  auto* stack = web::g_engine->Root().GetComponentInChildren<WordStackGameViewModel>();
  const ScreenManager* screens = ScreenManager::Instance();
  if (web::g_services->ads->IsConsentPanelShown()) {
    state["screen"] = "consent";
  } else if (screens == nullptr || !screens->Booted()) {
    state["screen"] = "loading";
  } else if (screens->CurrentScreenType() == ScreenType::SCREEN_HOME) {
    state["screen"] = "home";
  } else if (stack != nullptr) {
    state["screen"] = stack->LevelEnded() ? "stack-end" : "stack";
    if (!stack->LevelEnded()) state["stack"] = web::StackState(*stack, web::PageMapping(*web::g_engine));
  } else if (controller == nullptr) {
    state["screen"] = "loading";
  } else {
    state["screen"] = controller->LevelEnded() ? "level-end" : "level";
    if (!controller->LevelEnded()) state["level"] = web::LevelState(*controller, web::PageMapping(*web::g_engine));
  }
  // Page-pixel centres of the buttons a player presses on the way to a level.
  Json buttons = Json::object();
  const web::PageMapping page(*web::g_engine);
  for (const char* name :
       {"Accept", "Cancle", "ShowPP", "LevelButton", "ChallengeButton", "WordStackButton", "HomeButton",
        "SettingButton", "CloseButton", "LevelEndLevelButton", "LevelEndChallengeButton", "LevelEndWordStackButton",
        "CollectButton", "LevelEndWatchButton", "RewardAdsCoin"}) {
    if (const Node* node = Node::Find(name)) buttons[name] = page.Page(node->LayoutPosition());
  }
  state["buttons"] = buttons;
  state["tutorial"] = web::TutorialState(page);
  const Input& input = web::g_engine->GetInput();
  const Vector2 pointer = input.PointerLayoutPosition();
  state["pointer"] = {{"held", input.PointerHeld()}, {"layout", Json::array({pointer.x, pointer.y})}};
  const int syncing = EM_ASM_INT({ return Module.wgSync && Module.wgSync.running ? 1 : 0; });
  const int synced = EM_ASM_INT({ return Module.wgSync ? Module.wgSync.done : 0; });
  const int failed = EM_ASM_INT({ return Module.wgSync ? Module.wgSync.failed : 0; });
  state["sync"] = {{"running", syncing != 0}, {"done", synced}, {"failed", failed}};
  text = state.dump();
  return text.c_str();
}

// The browser's back button: the game's back key.
EMSCRIPTEN_KEEPALIVE void wg_press_back() {
  if (wg::web::g_engine != nullptr) wg::web::g_engine->GetInput().PressBack();
}

// The developer move to a word-search level, then the screen again, so that a test can reach a level such as
// the first 15 x 15 one without playing up to it. Returns the account's level.
EMSCRIPTEN_KEEPALIVE int wg_test_move_to(int level) {
  using namespace wg;
  if (web::g_services == nullptr || web::g_engine == nullptr) return 0;
  web::g_services->account->MoveToLevel(level);
  web::g_engine->Scenes().LoadScene(web::g_engine->Scenes().ActiveSceneIndex());
  return web::g_services->account->Level();
}
}
