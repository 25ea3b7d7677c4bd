// The pointer soak's player: what it can press (found by walking the scene and asking the engine's own hit
// test), its seeded moves, the picture of the scene it compares to tell an answer from silence, and its log.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/widgets.h"
#include "shell/popup/notification_manager.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/screen_manager.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {

// Something on screen a finger can reach: a node and the layout point of its centre.
struct SoakTarget {
  const Node* node = nullptr;
  Vector2 centre;
  std::string name;
};

class SoakPlayer {
 public:
  SoakPlayer(HeadlessHost& host, uint64_t seed) : _host(host), _random(seed) {}

  // --- what is on screen ---

  // Visible, enabled buttons that are the top-most touch target at their own centre: what a tap there presses.
  [[nodiscard]] std::vector<SoakTarget> LiveButtons() const {
    std::vector<SoakTarget> found;
    for (const VisitItem& item : DrawOrder()) {
      const Button* button = item.node->GetComponent<Button>();
      if (button == nullptr || !button->CanClick() || item.touchBlocked || item.alpha < 0.05f) continue;
      const Vector2 centre = Centre(item);
      if (!OnCanvas(centre)) continue;
      const Node* hit = _host.GetEngine().ObjectUnderPoint(centre);
      if (hit == nullptr || hit->GetComponentInParent<Button>() != button) continue;
      found.push_back({item.node, centre, PathOf(*item.node)});
    }
    return found;
  }
  // The letter tiles of either board that are on screen.
  [[nodiscard]] std::vector<SoakTarget> BoardTiles() const {
    std::vector<SoakTarget> found;
    for (const VisitItem& item : DrawOrder()) {
      if (item.node->GetComponent<BoardTileViewModel>() == nullptr &&
          item.node->GetComponent<WSLetterTileViewModel>() == nullptr)
        continue;
      const Vector2 centre = Centre(item);
      if (OnCanvas(centre)) found.push_back({item.node, centre, item.node->Name()});
    }
    return found;
  }
  // The ends of a word still to find on the board in play, else nothing.
  [[nodiscard]] std::optional<std::pair<Vector2, Vector2>> WordOnBoard() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    if (screen == nullptr) return std::nullopt;
    if (WordSearchGameViewModel* game = screen->WordSearch()) {
      BaseGamePlayModel* model = game->GamePlayModel();
      if (model == nullptr || game->boardViewModel == nullptr) return std::nullopt;
      std::vector<const WordModel*> open;
      for (const auto& word : model->PuzzleWords()) {
        if (!word->IsSolved()) open.push_back(word.get());
      }
      if (open.empty()) return std::nullopt;
      const WordModel& word = *open[static_cast<size_t>(_random.Range(0, static_cast<int>(open.size())))];
      const BoardPositionModel last = word.CellOfLetter(word.Length() - 1);
      const BoardTileViewModel* a =
          game->boardViewModel->GetBoardTileViewModelByPos(word.StartPos().x, word.StartPos().y);
      const BoardTileViewModel* b = game->boardViewModel->GetBoardTileViewModelByPos(last.x, last.y);
      if (a == nullptr || b == nullptr) return std::nullopt;
      return std::make_pair(a->GetNode()->LayoutPosition(), b->GetNode()->LayoutPosition());
    }
    if (WordStackGameViewModel* game = screen->WordStack()) {
      if (game->LevelEnded() || game->Board() == nullptr || game->Manager() == nullptr) return std::nullopt;
      const auto info = game->Manager()->LetterBoardManager().CheatSolveOneWord();
      if (!info || info->Positions.empty()) return std::nullopt;
      const WSLetterTileViewModel* a = game->Board()->Tile(info->Positions.front().x, info->Positions.front().y);
      const WSLetterTileViewModel* b = game->Board()->Tile(info->Positions.back().x, info->Positions.back().y);
      if (a == nullptr || b == nullptr) return std::nullopt;
      return std::make_pair(a->GetNode()->LayoutPosition(), b->GetNode()->LayoutPosition());
    }
    return std::nullopt;
  }

  // A fingerprint of what the scene shows, without where things are: which nodes are drawn, their texts and
  // pictures, and the toasts. Moving things and a ticking clock ("0:41") do not count as an answer.
  [[nodiscard]] uint64_t Fingerprint() const {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t value) {
      hash ^= value;
      hash *= 1099511628211ull;
    };
    for (const VisitItem& item : DrawOrder()) {
      // Names, not addresses: a freed node's address may come back, and the run must not depend on it.
      mix(std::hash<std::string>{}(item.node->Name()));
      if (const Label* label = item.node->GetComponent<Label>(); label && !LooksLikeAClock(label->Text())) {
        mix(std::hash<std::string>{}(label->Text()));
      }
      if (const Image* image = item.node->GetComponent<Image>(); image && image->GetSprite()) {
        mix(std::hash<std::string>{}(image->GetSprite()->name));
      }
      if (const Button* button = item.node->GetComponent<Button>()) mix(button->CanClick() ? 3 : 5);
    }
    if (NotificationManager* toasts = NotificationManager::Instance()) mix(toasts->notificationViewModels.size());
    return hash;
  }

  // Where the player is, for the log.
  [[nodiscard]] static std::string Where() {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr) return "boot";
    std::string where = screens->CurrentScreenType() == ScreenType::SCREEN_HOME ? "home" : "game";
    if (GameScreenViewModel* game = GameScreenViewModel::Instance()) {
      if (game->WordSearch()) where += "/search";
      if (game->WordStack()) where += "/stack";
    }
    if (screens->HasOpeningPopup()) where += "+popup";
    return where;
  }

  // --- moves ---

  // Steps frames, the frozen wall clock keeping pace with them.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      _host.Step();
      _clockMicros += 16667;
      Clock::Global().Advance(_clockMicros / 1000);
      _clockMicros %= 1000;
    }
  }
  void Tap(Vector2 at) {
    _host.Tap(Pixel(at));
    Run(1);
  }
  void Drag(Vector2 from, Vector2 to) {
    _host.PointerDown(Pixel(from));
    Run(1);
    for (int i = 1; i <= 6; ++i) {
      _host.PointerMove(Pixel(from + (to - from) * (static_cast<float>(i) / 6)));
      Run(1);
    }
    _host.PointerUp(Pixel(to));
    Run(1);
  }
  void Back() {
    _host.GetEngine().GetInput().PressBack();
    Run(1);
  }

  void Reseed(uint64_t seed) { _random.Seed(seed); }
  [[nodiscard]] RandomSource& Dice() { return _random; }
  [[nodiscard]] Vector2 RandomPoint() {
    return {_random.RangeFloat(-Engine::kCanvasWidth / 2, Engine::kCanvasWidth / 2),
            _random.RangeFloat(-Engine::kCanvasHeight / 2, Engine::kCanvasHeight / 2)};
  }
  template <typename T>
  [[nodiscard]] const T& Pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(_random.Range(0, static_cast<int>(from.size())))];
  }

  // --- the log ---

  void Log(std::string line) {
    _log.push_back(std::move(line));
    if (_log.size() > kLogLength) _log.pop_front();
  }
  [[nodiscard]] std::string LastSteps() const {
    std::ostringstream out;
    out << "the last " << _log.size() << " steps:\n";
    for (const std::string& line : _log) out << "  " << line << "\n";
    return out.str();
  }
  static constexpr size_t kLogLength = 50;

  static std::string Describe(Vector2 at) {
    std::ostringstream out;
    out << "(" << std::lround(at.x) << ", " << std::lround(at.y) << ")";
    return out.str();
  }

 private:
  [[nodiscard]] std::vector<VisitItem> DrawOrder() const {
    std::vector<VisitItem> items;
    items.reserve(1024);
    CollectInDrawOrder({&_host.GetEngine().Root(), &_host.GetEngine().PersistentRoot()}, items);
    return items;
  }
  static Vector2 Centre(const VisitItem& item) {
    const Rect r = item.node->LocalRect();
    return item.world.Apply({r.x + r.width / 2, r.y + r.height / 2});
  }
  static bool OnCanvas(Vector2 at) {
    return std::abs(at.x) < Engine::kCanvasWidth / 2 && std::abs(at.y) < Engine::kCanvasHeight / 2;
  }
  static Vector2 Pixel(Vector2 layout) {
    return {layout.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - layout.y};
  }

 public:
  static std::string PathOf(const Node& node) {
    std::string path = node.Name();
    const Node* parent = node.Parent();
    for (int depth = 0; parent != nullptr && depth < 2; ++depth, parent = parent->Parent()) {
      path = parent->Name() + "/" + path;
    }
    return path;
  }

 private:
  // "0:41", "04:59", "1d 02:03": a countdown's label, which changes by itself.
  static bool LooksLikeAClock(const std::string& text) {
    if (text.find(':') == std::string::npos) return false;
    for (const char c : text) {
      if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ':' || c == ' ' || c == 'd' || c == 'h' || c == 'm' ||
            c == 's'))
        return false;
    }
    return true;
  }

  HeadlessHost& _host;
  RandomSource _random;
  int64_t _clockMicros = 0;
  std::deque<std::string> _log;
};

}  // namespace wg::test
