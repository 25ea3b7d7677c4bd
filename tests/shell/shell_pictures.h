// Pictures of shell screens for a person to look at, and the check that no label is cut.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/widgets.h"

namespace wg::test {

// A folder of the temporary directory for one group of pictures, made when missing.
inline std::filesystem::path PictureFolder(const std::string& group) {
  auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / group;
  std::filesystem::create_directories(folder);
  return folder;
}

// The frame as it stands, at 540 × 960 and at 1080 × 1920, saved as <group>/<name>_<width>x<height>.png;
// false when either picture could not be written.
inline bool SaveAtBothSizes(HeadlessHost& host, const std::string& group, const std::string& name) {
  bool saved = true;
  for (const int width : {540, 1080}) {
    const int height = width * 16 / 9;
    saved = host.SaveScreenshot(
                PictureFolder(group) / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"),
                width, height) &&
            saved;
  }
  return saved;
}

// Every active unwrapped label that needs more width than its rectangle gives (its text would be cut).
inline std::vector<std::string> ClippedLabels(const Node& root) {
  std::vector<std::string> clipped;
  std::function<void(const Node&)> walk = [&](const Node& node) {
    if (!node.ActiveSelf()) return;
    if (const auto* label = node.GetComponent<Label>()) {
      if (!label->WordWrap() && !label->Text().empty() && node.Size().x > 0 &&
          label->PreferredWidth() > node.Size().x + 2)
        clipped.push_back(node.Name() + " \"" + label->Text() + "\"");
    }
    for (const auto& child : node.Children()) walk(*child);
  };
  walk(root);
  return clipped;
}

// What a picture shows, in drawing order: each active node with its place on the canvas (layout units, y up)
// and the opacity it is drawn with.
struct DrawnNode {
  const Node* node;
  Rect rect;
  float alpha;
};

inline Rect RectOnCanvas(const Affine2D& world, Rect r) {
  const Vector2 a = world.Apply({r.x, r.y});
  const Vector2 b = world.Apply({r.x + r.width, r.y + r.height});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline std::vector<DrawnNode> DrawnNodes() {
  std::vector<VisitItem> items;
  CollectInDrawOrder({&Engine::Current()->Root(), &Engine::Current()->PersistentRoot()}, items);
  std::vector<DrawnNode> drawn;
  drawn.reserve(items.size());
  for (const VisitItem& item : items)
    drawn.push_back({item.node, RectOnCanvas(item.world, item.node->LocalRect()), item.alpha});
  return drawn;
}

// The part of its rectangle a label's text covers: its preferred width (wrapped lines as wide as the
// rectangle) and an em of its font a line (the line's spacing above and below is not ink), placed by its
// alignment.
inline Rect TextRect(const DrawnNode& drawn) {
  const auto& label = *drawn.node->GetComponent<Label>();
  const Vector2 size = drawn.node->Size();
  if (size.x <= 0 || size.y <= 0) return drawn.rect;
  const float k = drawn.rect.width / size.x;  // canvas units per unit of the label
  float width = label.PreferredWidth();
  const float lines = std::max(1.0f, std::round(label.PreferredHeight() / (label.DrawnFontSize() * 1.2f)));
  float height = std::min(label.PreferredHeight(), label.DrawnFontSize() * lines);
  if (label.WordWrap() && width > size.x) {
    height *= std::ceil(width / size.x);
    width = size.x;
  }
  width = std::min(width, size.x) * k;
  height = std::min(height, size.y) * k;
  Rect r = drawn.rect;
  if (label.Alignment() == TextAlign::Center) r.x += (r.width - width) / 2;
  if (label.Alignment() == TextAlign::Right) r.x += r.width - width;
  r.y += (r.height - height) / 2;  // the few labels set to top or bottom hold one line in a row's height
  r.width = width, r.height = height;
  return r;
}

inline bool Overlap(const Rect& a, const Rect& b, float slack = 2) {
  return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
         b.y + slack < a.y + a.height;
}
inline bool Inside(const Rect& inner, const Rect& outer, float slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}
inline bool CoversTheScreen(const Rect& r) { return r.height >= Engine::kCanvasHeight - 1; }
inline bool SameTree(const Node* a, const Node* b) { return a == b || a->IsDescendantOf(b) || b->IsDescendantOf(a); }

inline bool ShowsText(const DrawnNode& drawn) {
  const auto* label = drawn.node->GetComponent<Label>();
  return label && !label->Text().empty() && drawn.alpha * label->GetColor().a > 0.05f && drawn.rect.width > 0;
}

// Every pair of visible labels whose texts overlap, neither inside the other's node tree, unless an opaque
// picture drawn between them (a popup's card, a toast) covers the lower one there.
inline std::vector<std::string> OverlappingLabels() {
  const std::vector<DrawnNode> drawn = DrawnNodes();
  std::vector<size_t> labels;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (ShowsText(drawn[i])) labels.push_back(i);
  }
  std::vector<std::string> found;
  for (size_t a = 0; a < labels.size(); ++a) {
    for (size_t b = a + 1; b < labels.size(); ++b) {
      const DrawnNode& lower = drawn[labels[a]];
      const DrawnNode& upper = drawn[labels[b]];
      const Rect lowText = TextRect(lower), upText = TextRect(upper);
      if (!Overlap(lowText, upText) || SameTree(lower.node, upper.node)) continue;
      const float left = std::max(lowText.x, upText.x), bottom = std::max(lowText.y, upText.y);
      const Rect common{left, bottom, std::min(lowText.x + lowText.width, upText.x + upText.width) - left,
                        std::min(lowText.y + lowText.height, upText.y + upText.height) - bottom};
      bool covered = false;
      for (size_t k = labels[a] + 1; k < labels[b] && !covered; ++k) {
        const auto* image = drawn[k].node->GetComponent<Image>();
        covered = image && drawn[k].alpha * image->GetColor().a >= 0.9f && !lower.node->IsDescendantOf(drawn[k].node) &&
                  Inside(common, drawn[k].rect, 0);
      }
      if (!covered) {
        found.push_back(lower.node->Name() + " \"" + lower.node->GetComponent<Label>()->Text() + "\" under " +
                        upper.node->Name() + " \"" + upper.node->GetComponent<Label>()->Text() + "\"");
      }
    }
  }
  return found;
}

// What the top bar hides: a visible label or button of another tree, drawn before the bar, reaching into
// what the bar draws (its band, pills, buttons and title; the bar's own rectangle is taller, for the buttons that
// hang below the band at its ends).
inline std::vector<std::string> UnderTheTopBar(const Node& bar) {
  const std::vector<DrawnNode> drawn = DrawnNodes();
  const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnNode& d) { return d.node == &bar; });
  if (at == drawn.end()) return {};
  std::vector<Rect> barParts;
  for (auto it = at; it != drawn.end(); ++it) {
    if (!it->node->IsDescendantOf(&bar) && it->node != &bar) continue;
    if (it->alpha < 0.05f || CoversTheScreen(it->rect)) continue;
    const auto* image = it->node->GetComponent<Image>();
    if (ShowsText(*it)) {
      barParts.push_back(TextRect(*it));
    } else if (image && image->GetColor().a * it->alpha >= 0.05f) {
      barParts.push_back(it->rect);
    }
  }
  std::vector<std::string> found;
  for (auto it = drawn.begin(); it != at; ++it) {
    // A backdrop, a dim or a tap-anywhere area spans the screen by design.
    if (SameTree(it->node, &bar) || it->alpha < 0.05f || CoversTheScreen(it->rect)) continue;
    const bool text = ShowsText(*it);
    const bool button = it->node->GetComponent<Button>() != nullptr;
    if (!text && !button) continue;
    const Rect mine = text ? TextRect(*it) : it->rect;
    if (std::any_of(barParts.begin(), barParts.end(), [&](const Rect& part) { return Overlap(mine, part, 1); }))
      found.push_back(it->node->Name());
  }
  return found;
}

// A popup's buttons that reach out of its card.
inline std::vector<std::string> ButtonsOutsideTheCard(const Node& popup) {
  const Node* card = popup.FindChild("Panel") ? popup.FindChild("Panel")->FindChild("Card") : nullptr;
  if (card == nullptr) return {"(no card)"};
  const std::vector<DrawnNode> drawn = DrawnNodes();
  Rect cardRect{};
  for (const DrawnNode& d : drawn) {
    if (d.node == card) cardRect = d.rect;
  }
  std::vector<std::string> found;
  for (const DrawnNode& d : drawn) {
    // A tap anywhere that skips a wait is the screen's, not the card's.
    if (d.node->IsDescendantOf(&popup) && d.node->GetComponent<Button>() && !CoversTheScreen(d.rect) &&
        !Inside(d.rect, cardRect))
      found.push_back(d.node->Name());
  }
  return found;
}

}  // namespace wg::test
