// The level end's reward rows.
#include "shell/screens/level_end_reward_rows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_types.h"
#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Shows one row per reward and animates its amount. Build must come first: it makes the rows
// hidden, with every amount at +0. Show fades them in, RollTo counts the amounts up, and Settle
// cuts both short at their end values. The items, rows and count labels are parallel lists, so one
// index has to mean the same reward in all three.
constexpr Vector2 kRowSize{800, 170};
constexpr float kIconX = -300;

std::string NameKey(CommodityType type) { return "Reward_" + EnumName(type); }

}  // namespace

void LevelEndRewardRows::Build(Node* parent, GameContext& context, Vector2 centre,
                               const std::vector<RewardItemModel>& items) {
  _items = items;
  _root = parent->AddChild("RewardRows");
  _root->SetSize({kRowSize.x, kRowPitch * static_cast<float>(std::max<size_t>(1, items.size()))});
  _root->SetLocalPosition(centre);
  _group = _root->AddComponent<CanvasGroup>(0.0f);
  // Centres the rows on the root: three items give a middle of 1 and heights 190, 0 and -190; two
  // give 0.5 and heights 95 and -95.
  const float middle = (static_cast<float>(items.size()) - 1) / 2;
  for (size_t i = 0; i < items.size(); ++i) {
    const float spotY = (middle - static_cast<float>(i)) * kRowPitch;
    Node* row = _root->AddChild("RewardRow" + std::to_string(i));
    row->SetSize(kRowSize);
    row->SetLocalPosition({0, spotY + kIconRaise});
    row->AddComponent<Image>(Look::Colors().panelInset)
        ->SetShape(ImageShape::RoundedRectangle, Look::kPanelCornerRadius);
    Row entry;
    entry.slot = row->AddChild("Slot");
    // Undoes the row's raise: the row stands at spotY + 30 and the slot 30 below that, so the slot
    // lies exactly on spotY while the picture stays 30 above it.
    entry.slot->SetLocalPosition({kIconX, -kIconRaise});
    entry.picture =
        Ui::AddIcon(row, "Picture", context.GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(items[i].type)),
                    {kIconX, 0}, {140, 140});
    Label* name = Ui::AddLabel(row, "Name", context.Text(NameKey(items[i].type)), {-40, 0}, {340, 80}, 52,
                               Look::Colors().textOnPanel);
    Ui::FitFontToWidth(*name, 340, 40);
    Label* count = Ui::AddLabel(row, "Count", "", {265, 0}, {230, 90}, 68, Look::Colors().textOnPanel);
    // The plain quantity is the target from the start, so a Settle before any RollTo still ends on
    // the right amount.
    entry.target = items[i].quantity;
    _rows.push_back(entry);
    _counts.push_back(count);
    ShowCount(i, 0);
  }
  _root->SetActive(false);
}

Vector2 LevelEndRewardRows::IconSpot(size_t index) const {
  return index < _rows.size() ? _rows[index].slot->LayoutPosition() : Vector2{};
}

void LevelEndRewardRows::Show(bool withPictures) {
  // A second call does nothing: it neither restarts the fade nor changes which pictures show.
  if (_root == nullptr || _root->ActiveSelf()) return;
  _root->SetActive(true);
  for (const Row& row : _rows) row.picture->GetNode()->SetActive(withPictures);
  Animate::Fade(_group, 1, kFadeSeconds);
}

void LevelEndRewardRows::ShowPictures() {
  for (const Row& row : _rows) row.picture->GetNode()->SetActive(true);
}

void LevelEndRewardRows::ShowCount(size_t index, int value) {
  _rows[index].shown = value;
  _counts[index]->SetText("+" + std::to_string(value));
  Ui::FitFontToWidth(*_counts[index], _counts[index]->GetNode()->Size().x, 40);
}

void LevelEndRewardRows::RollTo(int factor) {
  for (size_t i = 0; i < _rows.size(); ++i) {
    Node* label = _counts[i]->GetNode();
    // Stops a count still running, or two tweens would write to the same label. The new one starts
    // from the amount on show, so an interrupted count goes on without a jump.
    label->KillTweens();
    const int from = _rows[i].shown;
    // Taken from the item and not from the last target, so the factor never builds up: for 50,
    // RollTo(2) gives 100 however often it is called.
    _rows[i].target = _items[i].quantity * factor;
    const int to = _rows[i].target;
    Animate::Float(label, static_cast<float>(from), static_cast<float>(to), kRollSeconds, [this, i](float value) {
      // Rounds to the nearest whole number; cutting off would show 49 for 49.7.
      ShowCount(i, static_cast<int>(std::lround(value)));
    }).SetEase(Ease::OutCubic);
  }
}

void LevelEndRewardRows::Settle() {
  if (_root != nullptr) {
    // Alpha and amounts are set directly after the kill, so the result does not depend on how far
    // the tweens had come. Rows not yet shown stay hidden.
    _root->KillTweens();
    _group->SetAlpha(1);
  }
  for (size_t i = 0; i < _rows.size(); ++i) {
    _counts[i]->GetNode()->KillTweens();
    ShowCount(i, _rows[i].target);
  }
}

}  // namespace wg
