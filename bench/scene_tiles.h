// A board of 225 letter tiles, each with a running tween and a routine: the scene the scene benchmarks measure.
#pragma once

#include <string>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"

namespace wg::bench {

// It has no end of its own and holds a bare pointer, so the tile must outlive every resumption. A
// rotation of 0 first becomes 2, then swings between -2 and 2.
inline Routine Blink(Node* tile) {
  while (true) {
    co_await Wait(0.25f);
    tile->SetLocalRotation(tile->LocalRotation() > 0 ? -2.0f : 2.0f);
  }
}

inline void BuildTiles(Node& root) {
  Node* board = root.AddChild("Board");
  board->SetSize({1020, 1020});
  for (int i = 0; i < 225; ++i) {
    Node* tile = board->AddChild("Tile" + std::to_string(i));
    tile->SetSize({64, 64});
    const int column = i % 15, row = i / 15;
    // Fifteen tiles at a pitch of 68 centre on the board: column 0 is at -476, column 7 at 0 and
    // column 14 at 476, with 4 units between tiles of 64.
    tile->SetLocalPosition({-476.0f + static_cast<float>(column) * 68.0f, 476.0f - static_cast<float>(row) * 68.0f});
    tile->SetTouchTarget(true);
    tile->AddComponent<Image>(Color::Hex(0xFFF3E0))->SetShape(ImageShape::RoundedRectangle, 14);
    Node* letter = tile->AddChild("Letter");
    letter->Stretch();
    letter->AddComponent<Label>(std::string(1, static_cast<char>('A' + i % 26)), 44, Color::Hex(0x4E342E));
    // Durations run from 0.5 to 0.8 and repeat every seven tiles, so neighbours do not move in
    // step.
    Animate::ScaleTo(tile, 1.1f, 0.5f + static_cast<float>(i % 7) * 0.05f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    tile->StartRoutine(Blink(tile));
  }
}

}  // namespace wg::bench
