// The widgets: Image, Label, CanvasGroup, GridLayout and Button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/font.h"
#include "engine/scene/texture.h"

namespace wg {

// Without a sprite an image is a shape in its colour; with one, the sprite
// tinted by the colour (nine-sliced when the sprite has borders).
enum class ImageShape { Rectangle, RoundedRectangle, Pill, Ellipse };
// Horizontal and vertical fills grow from the origin side; radial grows
// clockwise (or not) from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Start, End };  // left/bottom or right/top

class Image : public Cloneable<Image> {
 public:
  Image() = default;
  explicit Image(Color color) : _color(color) {}

  [[nodiscard]] Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  // Resizes the node to the sprite's size.
  void SetNativeSize();
  [[nodiscard]] ImageShape Shape() const { return _shape; }
  void SetShape(ImageShape shape, float cornerRadius = 24) { _shape = shape, _cornerRadius = cornerRadius; }
  [[nodiscard]] float CornerRadius() const { return _cornerRadius; }
  [[nodiscard]] float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  [[nodiscard]] FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method, FillOrigin origin = FillOrigin::Start, bool clockwise = true) {
    _fillMethod = method, _fillOrigin = origin, _clockwise = clockwise;
  }
  // Keeps the sprite's proportions inside the rectangle.
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
  // Keeps the sprite's proportions and covers the whole rectangle, cutting off what lies beyond it (a backdrop).
  void SetCropToCover(bool crop) { _cropToCover = crop; }

  void Draw(DrawContext& ctx) const override;

 private:
  Color _color = Colors::White;
  std::shared_ptr<Sprite> _sprite;
  ImageShape _shape = ImageShape::Rectangle;
  float _cornerRadius = 24;
  float _fillAmount = 1;
  FillMethod _fillMethod = FillMethod::None;
  FillOrigin _fillOrigin = FillOrigin::Start;
  bool _clockwise = true;
  bool _preserveAspect = false;
  bool _cropToCover = false;
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// UTF-8 text in one font at a size, aligned in the node's rectangle. Lines
// break at '\n', and at spaces when word wrap is on and the rectangle has a width.
class Label : public Cloneable<Label> {
 public:
  Label() = default;
  explicit Label(std::string text, float fontSize = 48, Color color = Colors::Black)
      : _text(std::move(text)), _fontSize(fontSize), _color(color) {}
  Label(const Label& other);

  [[nodiscard]] const std::string& Text() const { return _text; }
  // Raises TextChanged when the text differs.
  void SetText(std::string text);
  [[nodiscard]] float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  [[nodiscard]] Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  void SetAlignment(TextAlign align, VerticalAlign vertical = VerticalAlign::Middle) {
    _align = align, _vertical = vertical;
  }
  [[nodiscard]] TextAlign Alignment() const { return _align; }
  void SetWordWrap(bool wrap) { _wrap = wrap; }
  [[nodiscard]] bool WordWrap() const { return _wrap; }
  void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
  [[nodiscard]] std::shared_ptr<Font> GetFont() const { return _font ? _font : Font::Default(); }

  // Size the text needs at the size it is drawn (unwrapped).
  [[nodiscard]] float PreferredWidth() const;
  [[nodiscard]] float PreferredHeight() const;

  // The player's text size: every label is drawn this much larger (1 and up) as far as its box holds the larger
  // text, never smaller than its own size. Process-wide, as the theme is.
  static void SetTextScale(float scale);
  [[nodiscard]] static float TextScale();
  // The size it is drawn at: its own, scaled by the text size and stepped back to what its box holds.
  [[nodiscard]] float DrawnFontSize() const;

  // Raised after every change of the text.
  Event<> TextChanged;

  void Draw(DrawContext& ctx) const override;

 private:
  [[nodiscard]] std::vector<std::u32string> Lines(const Font& font, float size, float maxWidth) const;
  std::string _text;
  float _fontSize = 48;
  Color _color = Colors::Black;
  TextAlign _align = TextAlign::Center;
  VerticalAlign _vertical = VerticalAlign::Middle;
  bool _wrap = false;
  std::shared_ptr<Font> _font;
};

// Opacity that multiplies down the tree; can make its subtree transparent to touch.
class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  explicit CanvasGroup(float alpha = 1) : _alpha(alpha) {}
  [[nodiscard]] float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  [[nodiscard]] bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  [[nodiscard]] bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

 private:
  float _alpha = 1;
  bool _blocksRaycasts = true;
  bool _interactable = true;
};

enum class GridAlignment { UpperLeft, UpperCenter, MiddleCenter };

// Lays the active children in rows of a fixed column count, left to right, top
// to bottom, each in a cell of `cellSize`. Runs every frame, or now with Rebuild.
class GridLayout : public Cloneable<GridLayout> {
 public:
  GridLayout() = default;
  GridLayout(int columnCount, Vector2 cell, Vector2 gap = {0, 0})
      : columns(columnCount), cellSize(cell), spacing(gap) {}
  void Rebuild() const;
  void Update(float) override { Rebuild(); }

  int columns = 1;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridAlignment alignment = GridAlignment::UpperCenter;
  float paddingTop = 0;
};

// A tap target: OnClick when the pointer goes down and up over it. Makes its node a touch target.
class Button : public Cloneable<Button> {
 public:
  Button() = default;
  Button(const Button& other) : Cloneable(), _interactable(other._interactable) {}  // listeners are not copied
  void Awake() override;
  [[nodiscard]] bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Interactable and not inside a non-interactable canvas group.
  [[nodiscard]] bool CanClick() const;

  Event<> OnClick;
  Event<> OnPointerDown;
  Event<> OnPointerUp;
  // A click listener that lives as long as the button (no handle to keep).
  void AddListener(std::function<void()> onClick) { _listeners.Add(OnClick.Subscribe(std::move(onClick))); }
  void RemoveAllListeners() { _listeners.Clear(); }

 private:
  bool _interactable = true;
  SubscriptionSet _listeners;
};

}  // namespace wg
