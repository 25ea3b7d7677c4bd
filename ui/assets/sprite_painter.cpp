// Signed-distance drawing of icons and wheel slices, with smooth edges.
#include "ui/assets/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/platform/vector.h"
#include "ui/assets/chapter_backdrop_painter.h"

namespace wg::SpritePainter {
namespace {

// Draws each picture from signed-distance shapes: small functions that give a point's distance to
// an outline, negative inside, combined into new ones by union, cut, ring and growth. A Canvas
// turns such a shape into pixels, one fill over another, so a drawing function works from the back
// forward: shadow, edge, face, highlights. Paint is the way in: it picks the drawing function by
// name, lets the theme alter the panel and the button rims, and passes names it doesn't know to
// the chapter backdrop painter. CacheKey must agree with Paint on which names depend on the theme.
constexpr float kPi = 3.14159265f;
using Sdf = std::function<float(Vector2)>;  // negative inside, in pixels

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// The shape builders capture their arguments by value, nested shapes included, so a shape may
// outlive the temporaries it was built from.
Sdf Circle(Vector2 c, float r) {
  return [=](Vector2 p) { return (p - c).Length() - r; };
}
Sdf Box(Vector2 c, Vector2 half, float radius = 0) {
  return [=](Vector2 p) {
    const Vector2 d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    const Vector2 o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return o.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
  };
}
// A line with round ends, 2r thick. The two ends must differ, as the projection divides by the
// squared length between them.
Sdf Segment(Vector2 a, Vector2 b, float r) {
  return [=](Vector2 p) {
    const Vector2 pa = p - a, ba = b - a;
    // The clamp holds the nearest point between a and b; without it the line would run on past
    // both ends.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * h).Length() - r;
  };
}
// Works for concave outlines and either winding. Needs at least one corner, and no corner may
// repeat its neighbour, since each edge's squared length is a divisor.
Sdf Polygon(std::vector<Vector2> v) {
  return [v = std::move(v)](Vector2 p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i and starts at the last corner, so the closing edge is tested without repeating
    // the first corner in the list.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vector2 e = v[j] - v[i], w = p - v[i];
      const Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      // Even-odd test: each edge that a horizontal ray from p crosses flips the sign. One end is
      // compared with >= and the other with <, so a ray through a shared corner doesn't count it
      // for both edges.
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // The loop compares squared distances, which leaves a single square root for the whole
    // outline.
    return s * std::sqrt(d);
  };
}
Sdf Union(const Sdf& a, const Sdf& b) {
  return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out, so the larger distance keeps only the points inside a and
// outside b.
Sdf Minus(const Sdf& a, const Sdf& b) {
  return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
// The band reaches halfWidth to both sides of the outline: a circle of radius 40 with halfWidth 3
// covers radii 37 to 43.
Sdf Ring(const Sdf& a, float halfWidth) {
  return [=](Vector2 p) { return std::fabs(a(p)) - halfWidth; };
}
// Moves the outline out by that many pixels and rounds the outer corners on the way. The icons
// fill a grown copy first and the shape itself over it, which leaves an even edge.
Sdf Grow(const Sdf& a, float by) {
  return [=](Vector2 p) { return a(p) - by; };
}
// Gives 2 * points corners, outer and inner in turn. The first lies at -90°, which is straight up
// because y grows downward; for five points the step is 36°.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points = 5) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  return v;
}

class Canvas {
 public:
  Canvas(int w, int h) : bitmap(w, h) {}
  // Paints a shape with a colour that may vary over the picture.
  void Fill(const Sdf& shape, const std::function<Color(Vector2)>& color) {
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        // Distances are taken at the pixel's centre, hence the half.
        const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside, which smooths
        // the edge: a centre 0.25 outside gets 0.25. This holds only while shapes measure in true
        // pixels.
        const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Color c = color(p);
        c.a *= coverage;
        bitmap.Blend(x, y, c);
      }
    }
  }
  void Fill(const Sdf& shape, Color color) {
    Fill(shape, [color](Vector2) { return color; });
  }
  // A soft drop shadow below a shape.
  void Shadow(const Sdf& shape, float dy, float alpha) {
    // Reading the shape dy higher up shows it dy lower down; taking 1.5 off the distance widens it
    // by that much on each side.
    Fill([=](Vector2 p) { return shape({p.x, p.y - dy}) - 1.5f; }, Color(0, 0, 0, alpha));
  }
  Bitmap bitmap;
};

// Outside y0 to y1 the end colours hold. The two must differ, as their difference is the divisor;
// callers pass about the top and bottom of the shape they fill.
std::function<Color(Vector2)> Vertical(Color top, Color bottom, float y0, float y1) {
  return [=](Vector2 p) { return Color::Lerp(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Bitmap Coin() {
  Canvas c(128, 128);
  const Vector2 m{64, 64};
  c.Shadow(Circle(m, 56), 4, 0.25f);
  c.Fill(Circle(m, 56), Color::Hex(0xC9821A));
  // The face is smaller and sits higher than the rim. Both start at y = 8, but the face ends at
  // 114 and the rim at 120, so the rim shows thickest at the bottom.
  c.Fill(Circle({64, 61}, 53), Vertical(Color::Hex(0xFFE77A), Color::Hex(0xF4A81D), 8, 114));
  c.Fill(Ring(Circle(m, 40), 3), Color::Hex(0xD98E1E));
  c.Fill(Polygon(StarPoints(m, 27, 12)), Color::Hex(0xFFF3B0));
  c.Fill(Ring(Polygon(StarPoints(m, 27, 12)), 1.5f), Color::Hex(0xD98E1E, 0.8f));
  c.Fill(Segment({38, 30}, {50, 22}, 4), Color(1, 1, 1, 0.7f));
  return c.bitmap;
}

Bitmap Bolt() {
  Canvas c(128, 128);
  const std::vector<Vector2> bolt{{74, 6}, {26, 72}, {58, 72}, {46, 122}, {102, 50}, {68, 50}, {84, 6}};
  c.Shadow(Polygon(bolt), 4, 0.25f);
  c.Fill(Grow(Polygon(bolt), 4), Color::Hex(0xE07B00));
  c.Fill(Polygon(bolt), Vertical(Color::Hex(0xFFF176), Color::Hex(0xFFB300), 6, 122));
  c.Fill(Segment({70, 16}, {44, 56}, 3), Color(1, 1, 1, 0.6f));
  return c.bitmap;
}

Bitmap Hint() {
  Canvas c(128, 128);
  for (int i = 0; i < 5; ++i) {
    // Five rays from 180° to 360° in steps of 45°, which is the upper half as y grows downward.
    const float a = kPi + static_cast<float>(i) * kPi / 4;
    c.Fill(
        Segment({64 + 50 * std::cos(a), 52 + 50 * std::sin(a)}, {64 + 60 * std::cos(a), 52 + 60 * std::sin(a)}, 3.5f),
        Color::Hex(0xFFD54F));
  }
  // The tapering neck overlaps the glass, and joining them before growing gives one edge around
  // both, with no seam between.
  const Sdf bulb = Union(Circle({64, 52}, 32), Polygon({{44, 70}, {84, 70}, {76, 92}, {52, 92}}));
  c.Shadow(bulb, 3, 0.25f);
  c.Fill(Grow(bulb, 3), Color::Hex(0xE6A100));
  c.Fill(bulb, Vertical(Color::Hex(0xFFF9C4), Color::Hex(0xFFCA28), 20, 92));
  c.Fill(Box({64, 100}, {16, 5}, 4), Color::Hex(0x90A4AE));
  c.Fill(Box({64, 111}, {13, 5}, 4), Color::Hex(0x78909C));
  c.Fill(Segment({50, 40}, {56, 32}, 4), Color(1, 1, 1, 0.8f));
  return c.bitmap;
}

Bitmap Fire() {
  Canvas c(128, 128);
  // The triangle's base, 30 to 98 at y = 80, lies within the circle, so the flame narrows to its
  // tip without corners at the sides.
  const Sdf outer = Union(Circle({64, 84}, 36), Polygon({{30, 80}, {64, 6}, {98, 80}}));
  const Sdf inner = Union(Circle({64, 94}, 20), Polygon({{45, 92}, {64, 44}, {83, 92}}));
  c.Shadow(outer, 3, 0.25f);
  c.Fill(Grow(outer, 3), Color::Hex(0xC62828));
  c.Fill(outer, Vertical(Color::Hex(0xFF7043), Color::Hex(0xE53935), 6, 120));
  c.Fill(inner, Vertical(Color::Hex(0xFFF176), Color::Hex(0xFFA726), 44, 114));
  return c.bitmap;
}

Bitmap Shuffle() {
  Canvas c(128, 128);
  const Color body = Color::Hex(0x4FC3F7), edge = Color::Hex(0x0277BD);
  auto arrow = [&](Vector2 a, Vector2 b, Vector2 tip, float dir) {
    const Sdf shaft = Segment(a, b, 7);
    // tip is the middle of the head's base; the point itself lies 22 further along dir, here at 94
    // + 22 = 116. The shaft ends at 96, inside the head, so the two join without a gap.
    const Sdf head = Polygon({{tip.x, tip.y - 18}, {tip.x + dir * 22, tip.y}, {tip.x, tip.y + 18}});
    const Sdf shape = Union(shaft, head);
    c.Fill(Grow(shape, 3), edge);
    c.Fill(shape, body);
  };
  arrow({14, 36}, {96, 92}, {94, 92}, 1);
  // Drawn second, so its dark edge cuts across the first arrow and it appears to pass over it.
  arrow({14, 92}, {96, 36}, {94, 36}, 1);
  return c.bitmap;
}

Bitmap Note(bool off) {
  Canvas c(128, 128);
  const Color ink = off ? Color::Hex(0x9E9E9E) : Color::Hex(0xFFFFFF);
  const Color edge = off ? Color::Hex(0x616161) : Color::Hex(0x5E35B1);
  const Sdf note = Union(Union(Circle({40, 96}, 16), Circle({92, 84}, 16)),
                         Union(Union(Segment({54, 96}, {54, 26}, 5), Segment({106, 84}, {106, 14}, 5)),
                               Polygon({{50, 22}, {110, 8}, {110, 26}, {50, 40}})));
  c.Fill(Grow(note, 4), edge);
  c.Fill(note, ink);
  if (off) {
    // The wider white stroke goes first and leaves a border of 3 pixels around the red one.
    c.Fill(Segment({18, 18}, {110, 110}, 8), Color::Hex(0xFFFFFF));
    c.Fill(Segment({18, 18}, {110, 110}, 5), Color::Hex(0xE53935));
  }
  return c.bitmap;
}

Bitmap Speaker(bool on) {
  Canvas c(128, 128);
  const Sdf speaker = Polygon({{12, 48}, {36, 48}, {64, 20}, {64, 108}, {36, 80}, {12, 80}});
  c.Fill(Grow(speaker, 4), Color::Hex(0x5E35B1));
  c.Fill(speaker, Color::Hex(0xFFFFFF));
  if (on) {
    for (float r : {22.0f, 40.0f}) {
      // The box covers x from 4 to 76 and is taller than the rings, so only the parts to the right
      // of 76 remain as sound waves.
      const Sdf arc = Minus(Ring(Circle({66, 64}, r), 4.5f), Box({40, 64}, {36, 70}));
      c.Fill(Grow(arc, 3), Color::Hex(0x5E35B1));
      c.Fill(arc, Color::Hex(0xFFFFFF));
    }
  } else {
    const Sdf cross = Union(Segment({80, 46}, {114, 82}, 5), Segment({80, 82}, {114, 46}, 5));
    c.Fill(Grow(cross, 3), Color::Hex(0xB71C1C));
    c.Fill(cross, Color::Hex(0xFF5252));
  }
  return c.bitmap;
}

Bitmap Star(bool active) {
  Canvas c(128, 128);
  const Sdf star = Polygon(StarPoints({64, 68}, 58, 26));
  // A smaller star grown by 4 gets round tips: the top corner at 68 - 52 = 16 reaches up to 12.
  const Sdf rounded = Grow(Polygon(StarPoints({64, 68}, 52, 23)), 4);
  (void)star;
  c.Shadow(rounded, 3, active ? 0.3f : 0.15f);
  if (active) {
    c.Fill(Grow(rounded, 3), Color::Hex(0xE08E00));
    c.Fill(rounded, Vertical(Color::Hex(0xFFF176), Color::Hex(0xFFB300), 10, 120));
    c.Fill(Segment({48, 44}, {58, 34}, 4), Color(1, 1, 1, 0.75f));
  } else {
    c.Fill(Grow(rounded, 3), Color::Hex(0xB0BEC5));
    c.Fill(rounded, Color::Hex(0xECEFF1));
  }
  return c.bitmap;
}

// A glossy rounded button face, nine-sliced by the atlas (corners of 40 pixels).
Bitmap ButtonFace(Color top, Color bottom, Color rim) {
  Canvas c(128, 128);
  const Sdf face = Box({64, 62}, {60, 56}, 36);
  // The rim is the face's box moved down by 6, so it shows as a lip below: the face ends at y =
  // 118, the rim at 124.
  c.Fill(Box({64, 68}, {60, 56}, 36), rim);
  c.Fill(face, Vertical(top, bottom, 6, 118));
  c.Fill(Box({64, 30}, {44, 10}, 10), Color(1, 1, 1, 0.25f));
  return c.bitmap;
}

Bitmap Slice(Color color) {
  constexpr int R = 256;
  Canvas c(R, R);
  // With the apex at the bottom centre and a radius of 254, the edges at 30° reach 127 to each
  // side, so the wedge just fits the width of 256.
  const Vector2 apex{R / 2.0f, R - 1.0f};
  // A 60° wedge: the disc around the apex cut by two lines through the apex, 30° either side of straight up.
  const Sdf disc = Circle(apex, R - 2.0f);
  const float s = std::sin(kPi / 6), co = std::cos(kPi / 6);
  const Sdf wedge = [=](Vector2 p) {
    const Vector2 v = p - apex;
    // The largest distance keeps what lies inside all three shapes. The two vectors are unit
    // normals pointing out of the wedge: straight up gives -0.5, inside, and a direction 30° off
    // gives 0, on the edge.
    return std::max({disc(p), Dot(v, {-co, s}), Dot(v, {co, s})});
  };
  c.Fill(wedge, [&](Vector2 p) {
    // Runs from 0 at the apex to about 1 at the rim, so the slice lightens outward to 35% white.
    const float d = (p - apex).Length() / R;
    return Color::Lerp(color, Color::Lerp(color, Colors::White, 0.35f), d);
  });
  c.Fill(Ring(wedge, 2.5f), Color(1, 1, 1, 0.9f));
  return c.bitmap;
}

}  // namespace

// Paint needs a branch for each name listed here. The list is static, so the returned reference
// stays valid.
const std::vector<std::string>& GeneralSpriteNames() {
  static const std::vector<std::string> names{"Hint-Icon",     "Fire-Icon",    "Shuffle-Icon", "Coin-Icon",
                                              "Bolt-Icon",     "Music-Icon",   "Music-Off",    "SoundOn",
                                              "SoundOff",      "popup_btn_89", "Tx_star_02",   "Button_Green",
                                              "Button_Orange", "Button_Blue",  "Panel"};
  return names;
}

// These names must match the slices table in Paint letter for letter.
const std::vector<std::string>& SliceSpriteNames() {
  static const std::vector<std::string> names{"BIG_SLICE_60_BLUE", "BIG_SLICE_60_ORANGE", "BIG_SLICE_60_GREEN",
                                              "BIG_SLICE_60_PINK", "BIG_SLICE_60_YELLOW", "BIG_SLICE_60_RED"};
  return names;
}

// rfind from position 0 is a prefix test. Whatever Paint draws by theme must be matched here, or
// both themes would share one cache key.
bool IsThemed(std::string_view name) { return name == "Panel" || name.rfind("Button_", 0) == 0; }

std::string CacheKey(std::string_view name, Look::Theme theme) {
  std::string key(name);
  // In the dark "Panel" becomes "Panel@Dark", while "Coin-Icon" keeps its name and one picture
  // serves both themes.
  if (theme == Look::Theme::Dark && IsThemed(name)) key += "@Dark";
  return key;
}

std::optional<Bitmap> Paint(std::string_view name) { return Paint(name, Look::CurrentTheme()); }

std::optional<Bitmap> Paint(std::string_view name, Look::Theme theme) {
  const bool dark = theme == Look::Theme::Dark;
  // The actions keep their hues in the dark, over rims a tenth darker.
  const auto rim = [dark](uint32_t hex) {
    return dark ? Color::Lerp(Color::Hex(hex), Colors::Black, 0.1f) : Color::Hex(hex);
  };
  if (name == "Coin-Icon") return Coin();
  if (name == "Bolt-Icon") return Bolt();
  if (name == "Hint-Icon") return Hint();
  if (name == "Fire-Icon") return Fire();
  if (name == "Shuffle-Icon") return Shuffle();
  if (name == "Music-Icon") return Note(false);
  if (name == "Music-Off") return Note(true);
  if (name == "SoundOn") return Speaker(true);
  if (name == "SoundOff") return Speaker(false);
  if (name == "popup_btn_89") return Star(true);
  if (name == "Tx_star_02") return Star(false);
  if (name == "Button_Green") return ButtonFace(Color::Hex(0x8BE36B), Color::Hex(0x3FAE3A), rim(0x2B7A28));
  if (name == "Button_Orange") return ButtonFace(Color::Hex(0xFFC46B), Color::Hex(0xF5891F), rim(0xB45F0E));
  if (name == "Button_Blue") return ButtonFace(Color::Hex(0x7FD3FF), Color::Hex(0x2F8FE0), rim(0x1D5FA0));
  // Must come before the plain Panel test, which would take the name in either theme.
  if (name == "Panel" && dark) return ButtonFace(Color::Hex(0x28325A), Look::kDarkPalette.panel, Color::Hex(0x111735));
  if (name == "Panel") return ButtonFace(Color::Hex(0xFFFFFF), Color::Hex(0xF1ECFF), Color::Hex(0xC9BEEB));
  // Light enough, all six, for the wheel's dark counts.
  static const std::pair<const char*, uint32_t> slices[] = {
      {"BIG_SLICE_60_BLUE", 0x42A5F5}, {"BIG_SLICE_60_ORANGE", 0xFFA726}, {"BIG_SLICE_60_GREEN", 0x66BB6A},
      {"BIG_SLICE_60_PINK", 0xF27A9E}, {"BIG_SLICE_60_YELLOW", 0xFFEE58}, {"BIG_SLICE_60_RED", 0xF47C6E}};
  for (const auto& [n, color] : slices) {
    if (name == n) return Slice(Color::Hex(color));
  }
  // The chapter backdrops have their own painter.
  if (auto backdrop = ChapterBackdropPainter::Paint(name)) return backdrop;
  // A name nobody paints is an ordinary result, left for the caller to handle.
  return std::nullopt;
}

}  // namespace wg::SpritePainter
