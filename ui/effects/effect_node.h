// What every feedback effect is built on: a node of its own that goes when its time is up (or with its
// parent, whichever comes first), and a fixed scatter so the same effect looks the same every time.
#pragma once

#include <string>

#include "engine/platform/vector.h"
#include "engine/scene/color.h"

namespace wg {

class Image;
class Node;

namespace Effects {

// A node under `parent` at `layoutAt` (layout units from the canvas centre), destroyed `lifeSeconds` later.
// Its tweens and its children's belong to it, so leaving the level mid-effect takes everything with it.
Node* AddEffectRoot(Node* parent, const std::string& name, Vector2 layoutAt, float lifeSeconds);
// A shape of `size` under `parent`.
Image* AddShape(Node* parent, const std::string& name, Vector2 size, Color color, bool round);
// 0..1, the same for the same index and salt: a scatter without a random source.
[[nodiscard]] float Scatter(int index, int salt);
// The reduced form of an effect: its node fades in, stays `holdSeconds` and fades out where it stands.
void CrossFade(Image* image, float peakAlpha, float holdSeconds = 0);

}  // namespace Effects
}  // namespace wg
