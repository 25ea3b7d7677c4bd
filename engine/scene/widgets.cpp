// Widget geometry: shapes, sprites, nine-slices, fills, text; grid layout; buttons.
#include "engine/scene/widgets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/builtin_textures.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"

namespace wg {
namespace {

// A polygon corner in the node's own space with its texture coordinate.
struct PolyVertex {
  Vector2 p;
  Vector2 uv;
};
using Polygon = std::vector<PolyVertex>;

PolyVertex Mix(const PolyVertex& a, const PolyVertex& b, float t) {
  return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon where f(p) >= 0 (f linear).
template <typename F>
Polygon Clip(const Polygon& poly, F f) {
  // Walks the edges a to b, the last one wrapping to the first corner. Corner order is kept, so
  // the result is convex again and can be clipped once more. A polygon wholly outside gives an
  // empty result, which Emit drops.
  Polygon out;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const PolyVertex& a = poly[i];
    const PolyVertex& b = poly[(i + 1) % n];
    const float fa = f(a.p), fb = f(b.p);
    if (fa >= 0) out.push_back(a);
    // The signs differ here, so fa - fb is not zero. With fa = 3 and fb = -1 the cut lies 3 / 4 of
    // the way to b.
    if ((fa >= 0) != (fb >= 0)) out.push_back(Mix(a, b, fa / (fa - fb)));
  }
  return out;
}

Polygon Quad(Rect r, Rect uv) {
  // uv: x, y of the top-left in 0..1 (y down), width, height
  return {{{r.x, r.y}, {uv.x, uv.y + uv.height}},
          {{r.x + r.width, r.y}, {uv.x + uv.width, uv.y + uv.height}},
          {{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y}},
          {{r.x, r.y + r.height}, {uv.x, uv.y}}};
}

// Nine quads: corners keep their size (borders in layout units), edges and centre stretch.
void NineSlice(Rect r, float left, float bottom, float right, float top, float texW, float texH, Rect region, float bl,
               float bb, float br, float bt, std::vector<Polygon>& out) {
  // The caller has to keep left + right within the width and bottom + top within the height, or
  // the outer cells overlap. Width 100 at x 0 with borders 20 and 30 gives 0, 20, 70, 100.
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // texture pixels, y down from the region's top
  const float us[4] = {region.x, region.x + bl, region.x + region.width - br, region.x + region.width};
  // Listed from the bottom up to pair with ys, so v falls as j rises and a cell's top is vs[j +
  // 1].
  const float vs[4] = {region.y + region.height, region.y + region.height - bb, region.y + bt, region.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      const Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      const Rect uv{us[i] / texW, vs[j + 1] / texH, (us[i + 1] - us[i]) / texW, (vs[j] - vs[j + 1]) / texH};
      out.push_back(Quad(q, uv));
    }
  }
}

// Clamped before the cast, since converting an out-of-range float to an integer is undefined.
// Adding 0.5 rounds, so 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Emit(DrawContext& ctx, const Texture* texture, const Polygon& poly, Color color) {
  if (poly.size() < 3) return;
  std::array<DrawVertex, 16> buffer{};
  std::vector<DrawVertex> big;
  DrawVertex* v = buffer.data();
  if (poly.size() > buffer.size()) {
    big.resize(poly.size());
    v = big.data();
  }
  const uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a * ctx.alpha);
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 p = ctx.toPixels.Apply(poly[i].p);
    v[i] = DrawVertex{p.x, p.y, r, g, b, a, poly[i].uv.x, poly[i].uv.y};
  }
  ctx.list.AddPolygon(texture, v, static_cast<int>(poly.size()));
}

}  // namespace

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (_sprite && GetNode()) GetNode()->SetSize(_sprite->Size());
}

void Image::Draw(DrawContext& ctx) const {
  if (_color.a <= 0 || ctx.alpha <= 0) return;
  Rect r = GetNode()->LocalRect();
  if (r.width <= 0 || r.height <= 0) return;
  // At 0 the clip would still keep corners lying on the edge and emit polygons without area.
  if (_fillMethod != FillMethod::None && _fillAmount <= 0) return;

  std::vector<Polygon> polys;
  const Texture* texture = nullptr;
  if (_sprite && _sprite->texture) {
    texture = _sprite->texture.get();
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    Rect reg = _sprite->region;
    // Bordered sprites are left out, as their slices do the fitting. Cropping goes first: the
    // region then has the rectangle's proportions, so preserving the aspect changes nothing more.
    if (_cropToCover && reg.width > 0 && reg.height > 0 && !_sprite->border.Any()) {
      // The middle of the sprite in the rectangle's shape: only texture coordinates change, no vertex leaves it.
      const float k = std::max(r.width / reg.width, r.height / reg.height);
      const float w = r.width / k, h = r.height / k;
      reg = Rect{reg.x + (reg.width - w) / 2, reg.y + (reg.height - h) / 2, w, h};
    }
    if (_preserveAspect && reg.width > 0 && reg.height > 0) {
      const float k = std::min(r.width / reg.width, r.height / reg.height);
      const float w = reg.width * k, h = reg.height * k;
      // r itself shrinks, so the fill below measures the drawn sprite and not the node. A 200 by
      // 100 region in a 100 by 100 rectangle becomes 100 by 50, raised by 25.
      r = Rect{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    const SliceBorder& b = _sprite->border;
    if (b.Any()) {
      // Borders shrink together when the rectangle is smaller than they are.
      const float kx = std::min(1.0f, r.width / std::max(1e-3f, b.left + b.right));
      // The 1e-3 floor avoids dividing by zero when both borders are 0. Borders of 40 and 40 in a
      // height of 40 give 0.5, so 20 each and no middle row.
      const float ky = std::min(1.0f, r.height / std::max(1e-3f, b.bottom + b.top));
      NineSlice(r, b.left * kx, b.bottom * ky, b.right * kx, b.top * ky, tw, th, reg, b.left, b.bottom, b.right, b.top,
                polys);
    } else {
      polys.push_back(Quad(r, Rect{reg.x / tw, reg.y / th, reg.width / tw, reg.height / th}));
    }
  } else {
    const auto& disc = BuiltinTextures::Disc();
    texture = disc.get();
    const float d = BuiltinTextures::kDiscSize;
    const float half = d / 2;
    switch (_shape) {
      case ImageShape::Rectangle: {
        // A texture rectangle without size gives the four corners the same point, so the shape is
        // filled evenly.
        const float c = (half) / d;  // the disc's plain centre
        polys.push_back(Quad(r, Rect{c, c, 0, 0}));
        break;
      }
      case ImageShape::Ellipse:
        polys.push_back(Quad(r, Rect{0, 0, 1, 1}));
        break;
      case ImageShape::RoundedRectangle:
      case ImageShape::Pill: {
        float radius = _shape == ImageShape::Pill ? std::min(r.width, r.height) / 2 : _cornerRadius;
        // Beyond half the shorter side the slices would overlap. A radius of 24 in a 200 by 30
        // rectangle becomes 15.
        radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
        // Borders of half the texture put a quarter of the disc in each corner and leave the
        // middle strips zero texels wide, so edges and centre stretch the disc's middle lines.
        NineSlice(r, radius, radius, radius, radius, d, d, Rect{0, 0, d, d}, half, half, half, half, polys);
        break;
      }
    }
  }

  if (_fillMethod != FillMethod::None && _fillAmount < 1) {
    const float f = _fillAmount;
    const bool start = _fillOrigin == FillOrigin::Start;
    std::vector<Polygon> clipped;
    // Taken from the whole rectangle and not per piece, so the cuts through nine slices line up.
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    for (const Polygon& poly : polys) {
      switch (_fillMethod) {
        case FillMethod::Horizontal: {
          // With x 10, width 200 and f 0.25 the edge is at 60 from the start, keeping the left, or
          // at 160 from the end, keeping the right.
          const float edge = start ? r.x + f * r.width : r.x + r.width - f * r.width;
          clipped.push_back(Clip(poly, [&](Vector2 p) { return start ? edge - p.x : p.x - edge; }));
          break;
        }
        case FillMethod::Vertical: {
          const float edge = start ? r.y + f * r.height : r.y + r.height - f * r.height;
          clipped.push_back(Clip(poly, [&](Vector2 p) { return start ? edge - p.y : p.y - edge; }));
          break;
        }
        case FillMethod::Radial360: {
          const float s = _clockwise ? 1.0f : -1.0f;
          const float theta = f * 2 * 3.14159265f;
          // Direction of the sweep's end, measured from straight up: a clockwise quarter gives (1,
          // 0). s mirrors x for the other way round.
          const Vector2 d{s * std::sin(theta), std::cos(theta)};
          auto beforeEnd = [&](Vector2 p) {
            const Vector2 v = p - c;
            // Cross product of d and v, not negative for points in the half turn before the end
            // direction. For a clockwise quarter it keeps v.y >= 0, which with firstHalf leaves
            // the upper right.
            return s * (d.x * v.y - d.y * v.x);
          };
          auto firstHalf = [&](Vector2 p) { return s * (p.x - c.x); };
          // Two half-planes can bound a wedge of up to half a turn. Past that the first half is
          // taken whole and the rest of the sweep is cut from the other half.
          if (f <= 0.5f) {
            clipped.push_back(Clip(Clip(poly, firstHalf), beforeEnd));
          } else {
            clipped.push_back(Clip(poly, firstHalf));
            clipped.push_back(Clip(Clip(poly, [&](Vector2 p) { return -firstHalf(p); }), beforeEnd));
          }
          break;
        }
        case FillMethod::None:
          break;
      }
    }
    polys.swap(clipped);
  }
  for (const Polygon& poly : polys) Emit(ctx, texture, poly, _color);
}

// TextChanged is left out, so a clone starts without the original's listeners. A new member must
// be added here by hand, or clones get its default.
Label::Label(const Label& other)
    : Cloneable(),
      _text(other._text),
      _fontSize(other._fontSize),
      _color(other._color),
      _align(other._align),
      _vertical(other._vertical),
      _wrap(other._wrap),
      _font(other._font) {}

void Label::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  TextChanged.Invoke();
}

namespace {
float g_textScale = 1;
// How far a label's drawn size is stepped back at a time while its wrapped text is too tall for its box.
constexpr float kWrapStep = 0.96f;
}  // namespace

void Label::SetTextScale(float scale) { g_textScale = std::max(1.0f, scale); }
float Label::TextScale() { return g_textScale; }

float Label::DrawnFontSize() const {
  const Node* node = GetNode();
  if (g_textScale <= 1 || node == nullptr || _text.empty()) return _fontSize;
  const Vector2 box = node->Size();
  const std::shared_ptr<Font> font = GetFont();
  float size = _fontSize * g_textScale;
  if (!_wrap) {
    // Width grows with the size: the largest that fits is found at once. Each line's em stays inside the box.
    const Vector2 own = font->Measure(_text, _fontSize);
    // Width is taken as proportional to size: text 250 wide at size 40 in a box 300 wide is capped
    // at 48.
    if (box.x > 0 && own.x > 0) size = std::min(size, _fontSize * box.x / own.x);
    const float lines = static_cast<float>(std::count(_text.begin(), _text.end(), '\n') + 1);
    if (box.y > 0) size = std::min(size, box.y / lines);
    return std::max(_fontSize, size);
  }
  if (box.x <= 0 || box.y <= 0) return size;
  const float lineEm = font->LineHeight() / font->PixelSize();
  // The number of wrapped lines changes with the size, so sizes are tried in turn, each 4 percent
  // smaller. The loop ends at the label's own size at the latest, and the return lifts a last step
  // that went below it.
  while (size > _fontSize && static_cast<float>(Lines(*font, size, box.x).size()) * lineEm * size > box.y)
    size *= kWrapStep;
  return std::max(_fontSize, size);
}

float Label::PreferredWidth() const { return GetFont()->Measure(_text, DrawnFontSize()).x; }
float Label::PreferredHeight() const { return GetFont()->Measure(_text, DrawnFontSize()).y; }

// Greedy wrap: characters are added one by one, and once the line is too wide the part after its
// last space moves to a new line. Empty text still gives one empty line.
std::vector<std::u32string> Label::Lines(const Font& font, float size, float maxWidth) const {
  std::vector<std::u32string> lines(1);
  const float k = size / font.PixelSize();
  auto width = [&](const std::u32string& s) {
    float w = 0;
    for (char32_t c : s) {
      if (const Glyph* g = font.Find(c)) w += g->advance * k;
    }
    return w;
  };
  for (char32_t c : DecodeUtf8(_text)) {
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(c);
    if (_wrap && maxWidth > 0 && c != U' ' && width(lines.back()) > maxWidth) {
      const size_t space = lines.back().rfind(U' ');
      // A word with no space before it stays whole and may run over. Position 0 is excluded, as
      // breaking there would leave an empty line.
      if (space != std::u32string::npos && space > 0) {
        // Copied before the resize cuts it off. When "aa bb c" is too wide, "aa bb" stays, "c"
        // moves on and the space between is dropped.
        std::u32string rest = lines.back().substr(space + 1);
        lines.back().resize(space);
        lines.push_back(std::move(rest));
      }
    }
  }
  return lines;
}

void Label::Draw(DrawContext& ctx) const {
  if (_text.empty() || _color.a <= 0 || ctx.alpha <= 0) return;
  const std::shared_ptr<Font> font = GetFont();
  const Texture* atlas = font->Atlas().get();
  if (atlas == nullptr) return;
  const Rect r = GetNode()->LocalRect();
  const float size = DrawnFontSize();
  const float k = size / font->PixelSize();
  const float lineH = font->LineHeight() * k;
  const auto lines = Lines(*font, size, r.width);
  const float blockH = lineH * static_cast<float>(lines.size());
  // Top edge of the first line, with y up. A block 40 high in the middle of a rectangle from 0 to
  // 100 starts at 70 and ends at 30.
  float top = _vertical == VerticalAlign::Top      ? r.y + r.height
              : _vertical == VerticalAlign::Bottom ? r.y + blockH
                                                   : r.y + r.height / 2 + blockH / 2;
  const float tw = static_cast<float>(atlas->Width()), th = static_cast<float>(atlas->Height());
  for (const auto& line : lines) {
    float lineW = 0;
    for (char32_t c : line) {
      if (const Glyph* g = font->Find(c)) lineW += g->advance * k;
    }
    float pen = _align == TextAlign::Left    ? r.x
                : _align == TextAlign::Right ? r.x + r.width - lineW
                                             : r.x + r.width / 2 - lineW / 2;
    for (char32_t c : line) {
      const Glyph* g = font->Find(c);
      if (g == nullptr) continue;
      // A glyph without a picture still advances the pen below.
      if (g->region.width > 0 && g->region.height > 0) {
        const float w = g->region.width * k, h = g->region.height * k;
        const float gy = top - g->top * k;
        const Rect quad{pen + g->left * k, gy - h, w, h};
        const Rect uv{g->region.x / tw, g->region.y / th, g->region.width / tw, g->region.height / th};
        Emit(ctx, atlas, Quad(quad, uv), _color);
      }
      pen += g->advance * k;
    }
    top -= lineH;
  }
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

void GridLayout::Rebuild() const {
  Node* node = GetNode();
  if (node == nullptr || columns <= 0) return;
  std::vector<Node*> items;
  for (const auto& child : node->Children()) {
    // Inactive children take no cell, so hiding one closes the gap at the next rebuild.
    if (child->ActiveSelf()) items.push_back(child.get());
  }
  if (items.empty()) return;
  const int n = static_cast<int>(items.size());
  const int cols = std::min(n, columns);
  // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (n + columns - 1) / columns;
  const float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  const Rect r = node->LocalRect();
  const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // A short last row starts at this same left edge and is not centred by itself.
  const float left = alignment == GridAlignment::UpperLeft ? r.x : centre.x - blockW / 2;
  // paddingTop has no effect on MiddleCenter.
  const float top = alignment == GridAlignment::MiddleCenter ? centre.y + blockH / 2 : r.y + r.height - paddingTop;
  for (int i = 0; i < n; ++i) {
    const int row = i / columns, col = i % columns;
    Node* item = items[i];
    item->SetAnchor({0.5f, 0.5f});
    item->SetSize(cellSize);
    const Vector2 p{left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x / 2,
                    top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y / 2};
    // Relative to the rectangle's centre, to go with the anchor set above. Two cells 100 wide with
    // a gap of 20, centred, land at x -60 and 60.
    item->SetLocalPosition(p - centre);
  }
}

void Button::Awake() { GetNode()->SetTouchTarget(true); }

bool Button::CanClick() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  // Starts at the button's own node, so a group beside the button counts too. One non-interactable
  // group blocks the click whatever nearer groups say; alpha and BlocksRaycasts are not asked.
  for (const Node* n = GetNode(); n != nullptr; n = n->Parent()) {
    if (const auto* g = n->GetComponent<CanvasGroup>(); g && !g->Interactable()) return false;
  }
  return true;
}

}  // namespace wg
