// The daily wheel's pieces: one wedge per prize-box entry, and the pins laid out around the rim.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "account/prize_box_data_model.h"
#include "engine/scene/component.h"

namespace wg {

struct GameContext;
class Image;
class Label;
class Node;

class WheelWedge : public Component {
 public:
  static constexpr std::array<const char*, 6> SLICE_IMAGE_NAMES{"BIG_SLICE_60_BLUE",   "BIG_SLICE_60_ORANGE",
                                                                "BIG_SLICE_60_GREEN",  "BIG_SLICE_60_PINK",
                                                                "BIG_SLICE_60_YELLOW", "BIG_SLICE_60_RED"};
  static constexpr float kRadius = 280;

  // A wedge under `wheel`: its slice spans the 60° that the pointer sees once the wheel has turned by 60·index
  // to 60·index + 60 degrees, with the entry's icon and "x" amount on its middle line.
  static WheelWedge* Create(GameContext& context, Node* wheel, const PrizeBoxItemDataModel& entry, int index);
  // The icon pops to 1.3 and back as the wheel lands on it.
  void PlayLandOnWedgeAnim();

  Image* sliceImage = nullptr;
  Image* commodityImage = nullptr;
  Label* quantityText = nullptr;
  int index = 0;
};

// Places the pins (every direct child but "Wheel") every 30° round the rim, pin 0 at the top.
class SetWheelPinPosition : public Component {
 public:
  void Start() override;
  void Update(float deltaTime) override;

  float radius = 290;
  std::vector<Node*> childs;

 private:
  void Place();
  bool _collected = false;
};

}  // namespace wg
