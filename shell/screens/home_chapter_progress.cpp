// Home's chapter card.
#include "shell/screens/home_chapter_progress.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/screens/home_look.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Builds home's chapter card and fills it from the account. Build lays out the panel, bar, chest
// and labels with empty texts; OnEnable later writes the chapter, the bar's fill and the count, so
// each run shows the account's values of that moment. Progress and Length supply both numbers, and
// both cope with a missing context.
constexpr Vector2 kBarSize{600, 52};
// Left of centre to leave room for the chest: the bar spans -395 to 205 and the chest 215 to 365,
// inside the card's half width of 450.
constexpr float kBarX = -95;
constexpr Vector2 kChestSize{150, 150};
constexpr float kTextWidth = 660;

}  // namespace

HomeChapterProgress* HomeChapterProgress::Build(GameContext& context, Node* parent, Vector2 position) {
  Node* card = Ui::AddPanel(parent, "ChapterProgress", position, kSize, Look::kPanelCornerRadius);
  card->GetComponent<Image>()->SetColor(Look::Colors().panelOnBusyBackdrop);
  auto* view = card->AddComponent<HomeChapterProgress>();
  view->context = &context;
  view->title = Ui::AddLabel(card, "Chapter", "", {kBarX, 66}, {kTextWidth, 70}, 52, Look::Colors().textOnPanel);
  Node* track = card->AddChild("ProgressBar");
  track->SetSize(kBarSize);
  track->SetLocalPosition({kBarX, 0});
  track->AddComponent<Image>(Look::Colors().track)->SetShape(ImageShape::Pill);
  view->fill = Ui::AddBarFill(track, "Fill");
  // The chest the bar leads to, at its end.
  Ui::AddIcon(card, "Chest", context.GeneralSprite(Pictures::kChest),
              {kBarX + kBarSize.x / 2 + kChestSize.x / 2 + 10, 6}, kChestSize);
  view->count = Ui::AddLabel(card, "Count", "", {kBarX, -64}, {kTextWidth, 64}, 44, Look::Colors().textOnPanel);
  return view;
}

// At least 1, because Progress takes a remainder by it and OnEnable divides by it.
int HomeChapterProgress::Length() const {
  return context ? std::max(1, context->services.account->GetNumberOfLevelForClaimReward(false)) : 1;
}

// The remainder starts the bar again after a full chapter: with a length of 4, a stored 3 reads 3
// and a stored 4 reads 0.
int HomeChapterProgress::Progress() const {
  return context ? context->services.account->LevelRewardProgress() % Length() : 0;
}

void HomeChapterProgress::OnEnable() {
  if (context == nullptr || title == nullptr) return;
  const int length = Length(), progress = Progress();
  const LocalizationManager& texts = context->Texts();
  title->SetText(texts.GetLocalizedFormat("Text_ChapterNumber",
                                          {std::to_string(context->services.account->GetCurrentChapter(false))}));
  // Both values are cast first, since 3 / 4 in whole numbers would give 0 instead of 0.75.
  fill->SetFillAmount(static_cast<float>(progress) / static_cast<float>(length));
  count->SetText(texts.GetLocalizedFormat("Text_LevelsToChest", {std::to_string(progress), std::to_string(length)}));
  Ui::FitFontToWidth(*count, kTextWidth, 36);
}

}  // namespace wg
