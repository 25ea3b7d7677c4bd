// Chapter backdrops, painted shape by shape with smooth edges in canvas units (x right, y down from the
// top-left corner of the portrait frame); a shape may reach past the edges, where it is cut. On a wider canvas
// the frame stays in the middle and the sky, the ground and what is scattered reach out to both edges.
#include "ui/assets/chapter_backdrop_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/vector.h"
#include "ui/look.h"

namespace wg::ChapterBackdropPainter {
namespace {

// Turns a picture name or a chapter number into a finished bitmap. Paint splits a name into
// chapter, theme and width, and PaintChapter runs that chapter's scene function, which paints from
// back to front on a Backdrop. Most shapes are described by a signed distance that Fill turns into
// blended pixels. Tint has to come after the scene and Take last, as it moves the bitmap out.
// Scattered things draw from one Dice per picture, so adding or moving a draw changes all that
// follow it in that scene.
constexpr float kTau = 6.2831853f;
constexpr float kTop = 0;
constexpr float kFrameWidth = 1080;
constexpr float kBottom = 1920;
// How strongly the game's blues lie over the scene: enough that white text reads, little enough that each
// chapter keeps its own colours. The dark theme's night blues lie deeper: its pale text and dark panels need
// a dark scene, in which the chapter's shapes still show.
constexpr float kTintAlpha = 0.3f;
constexpr float kDarkTintAlpha = 0.78f;
constexpr std::string_view kDarkSuffix = "_dark";

Color Hex(uint32_t rgb, float alpha = 1) { return Color::Hex(rgb, alpha); }

// The same shapes every run: a small linear congruential generator seeded by the chapter.
class Dice {
 public:
  // Unsigned arithmetic wraps by definition, so the large multiplier just spreads the neighbouring
  // seeds 1 to 10 far apart.
  explicit Dice(uint32_t seed) : _state(seed * 2654435761u + 12345u) {}
  float In(float low, float high) {
    _state = _state * 1664525u + 1013904223u;
    // Dropping the low eight bits, the least random ones of such a generator, leaves 24, which a
    // float holds exactly. Divided by 2^24 they give a fraction from 0 to just under 1: a half
    // makes In(10, 24) return 17.
    return low + (high - low) * static_cast<float>(_state >> 8) / 16777216.0f;
  }

 private:
  uint32_t _state;
};

struct Box {
  float left, top, right, bottom;
};

// Signed distance in canvas units, negative inside.
using Distance = std::function<float(Vector2)>;
// The height of a skyline or ground line at x.
using Edge = std::function<float(float)>;

// A line of rolling hills: two waves over a base line; trees stand on it.
struct Hill {
  // y runs down, so a smaller base is a higher hill. The second wave is shorter and 0.4 as high,
  // which makes the ridge uneven and lets it stray up to 1.4 amplitudes from the base.
  float base, amplitude, wavelength, phase;
  [[nodiscard]] float At(float x) const {
    return base + amplitude * std::sin(x * kTau / wavelength + phase) +
           amplitude * 0.4f * std::sin(x * kTau / (wavelength * 0.37f) + phase * 1.7f);
  }
};

// Owns the bitmap while a scene is painted. Shapes take frame units, where x = 0 is the portrait
// frame's left edge whatever the width: 1800 units wide, the picture runs from -360 to 1440 and is
// 600 pixels across.
class Backdrop {
 public:
  // `width` canvas units wide, the portrait frame in its middle.
  explicit Backdrop(float width)
      : _left((kFrameWidth - width) / 2),
        _right((kFrameWidth + width) / 2),
        _bitmap(static_cast<int>(width / kUnitsPerPixel), kHeight) {}
  // The picture's edges in the frame's units.
  [[nodiscard]] float Left() const { return _left; }
  [[nodiscard]] float Right() const { return _right; }

  // Overwrites every pixel instead of blending, so a scene has to call it first.
  void Sky(Color top, Color bottom) {
    for (int y = 0; y < kHeight; ++y) {
      const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);
      const Color c = Color::Lerp(top, bottom, t);
      for (int x = 0; x < _bitmap.width; ++x) _bitmap.Set(x, y, c);
    }
  }

  // A shape in one colour, evaluated only inside its box.
  void Fill(Box box, const Distance& distance, Color color) {
    // The box becomes a half-open pixel range with a pixel to spare on each side for the soft
    // edge, then is cut to the bitmap. A left edge at 700 in the portrait frame gives 233 after
    // the floor and 232 with the margin. A box wholly outside leaves an empty range, so nothing is
    // drawn.
    const int x0 = std::max(0, static_cast<int>(std::floor((box.left - _left) / kUnitsPerPixel)) - 1);
    const int x1 = std::min(_bitmap.width, static_cast<int>(std::ceil((box.right - _left) / kUnitsPerPixel)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((box.top - kTop) / kUnitsPerPixel)) - 1);
    const int y1 = std::min(kHeight, static_cast<int>(std::ceil((box.bottom - kTop) / kUnitsPerPixel)) + 1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Sampled at the pixel's centre: pixel 0 lies 1.5 units in from the edge.
        const Vector2 p{_left + (static_cast<float>(x) + 0.5f) * kUnitsPerPixel,
                        kTop + (static_cast<float>(y) + 0.5f) * kUnitsPerPixel};
        // One pixel of soft edge.
        const float coverage = std::clamp(0.5f - distance(p) / kUnitsPerPixel, 0.0f, 1.0f);
        // On the outline the coverage is 0.5; 1.5 units inside it reaches 1 and 1.5 units outside
        // it is 0. A distance that grows faster than real canvas units gives a harder edge, a
        // slower one a blurrier edge.
        if (coverage > 0) _bitmap.Blend(x, y, color.WithAlpha(color.a * coverage));
      }
    }
  }

  // Everything below a line: hills, waves, dunes.
  void Ground(const Edge& edge, float highest, Color color) {
    // The caller's highest must be no lower on the screen than the line's topmost point, because
    // whatever rises above the box is cut off flat. The edge can be held by reference since Fill
    // is done with it before Ground returns.
    Fill(
        {_left, highest, _right, kBottom},
        [&edge](Vector2 p) {
          // The gap straight down to the line is longer than the shortest way to it on a slope.
          // Dividing by the slope's length corrects this: at 45 degrees a gap of 3 becomes about
          // 2.1, so steep flanks stay as soft as flat ones.
          const float slope = (edge(p.x + 1) - edge(p.x - 1)) / 2;
          return (edge(p.x) - p.y) / std::sqrt(1 + slope * slope);
        },
        color);
  }
  void Hills(const Hill& hill, Color color) {
    // 1.4 amplitudes is the most that both waves can rise together: base 1300 with amplitude 40
    // can reach up to 1244.
    Ground([hill](float x) { return hill.At(x); }, hill.base - hill.amplitude * 1.4f, color);
  }
  // A band that waves across the picture (water's crests, an aurora).
  void Band(float centre, float halfWidth, float amplitude, float wavelength, float phase, Color color) {
    // The half width is measured straight up and down, so the band looks thinner where it runs
    // steeply.
    Fill(
        {_left, centre - amplitude - halfWidth, _right, centre + amplitude + halfWidth},
        [=](Vector2 p) {
          return std::fabs(p.y - (centre + amplitude * std::sin(p.x * kTau / wavelength + phase))) - halfWidth;
        },
        color);
  }

  void Disc(Vector2 c, float r, Color color) {
    Fill(
        {c.x - r, c.y - r, c.x + r, c.y + r}, [=](Vector2 p) { return (p - c).Length() - r; }, color);
  }
  void Ring(Vector2 c, float r, float halfWidth, Color color) {
    const float o = r + halfWidth;
    Fill(
        {c.x - o, c.y - o, c.x + o, c.y + o}, [=](Vector2 p) { return std::fabs((p - c).Length() - r) - halfWidth; },
        color);
  }
  // A glow: rings of falling alpha round a disc.
  void Glow(Vector2 c, float r, Color color) {
    // Eight discs from 1.96 down to 1.12 times the radius overlap, so their faint alphas build up
    // towards the core. The halo ignores the colour's own alpha; only the core disc keeps it.
    for (int i = 8; i >= 1; --i) Disc(c, r * (1 + 0.12f * static_cast<float>(i)), color.WithAlpha(0.05f));
    Disc(c, r, color);
  }
  void Ellipse(Vector2 c, float rx, float ry, float angle, Color color) {
    const float cs = std::cos(angle), sn = std::sin(angle), r = std::max(rx, ry);
    // A square of the longer radius holds the ellipse at any angle.
    Fill(
        {c.x - r, c.y - r, c.x + r, c.y + r},
        [=](Vector2 p) {
          const Vector2 d = p - c;
          // Turns the point back by the angle into the ellipse's own axes and scales it so that
          // the outline becomes the unit circle. A positive angle turns the shape clockwise on the
          // screen, as y runs down.
          const Vector2 local{(d.x * cs + d.y * sn) / rx, (-d.x * sn + d.y * cs) / ry};
          // An approximation, exact along the short axis. For radii 14 and 7, a point 1 unit past
          // the long tip counts as only 0.5 away, so tips come out softer than sides.
          return (local.Length() - 1) * std::min(rx, ry);
        },
        color);
  }
  // A stroke with round ends.
  void Capsule(Vector2 a, Vector2 b, float r, Color color) {
    Fill(
        {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r},
        [=](Vector2 p) {
          const Vector2 pa = p - a, ba = b - a;
          // How far along the stroke the nearest point lies, 0 at a and 1 at b; the clamp holds it
          // at an end beyond either, which makes the round caps. The two ends must differ, or this
          // divides by zero.
          const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
          return (pa - ba * h).Length() - r;
        },
        color);
  }
  // A convex polygon, its corners in either turning order.
  void Convex(std::vector<Vector2> corners, Color color) {
    float area = 0;
    // Starts inside out, so that the corners push each side outwards to their own extent.
    Box box{_right, kBottom, _left, kTop};
    for (size_t i = 0; i < corners.size(); ++i) {
      const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
      // Sums to twice the signed area, whose sign tells the turning order: positive for
      // Rectangle's corners, negative for a pine's tiers.
      area += a.x * b.y - b.x * a.y;
      box = {std::min(box.left, a.x), std::min(box.top, a.y), std::max(box.right, a.x), std::max(box.bottom, a.y)};
    }
    // The distance below is negative inside for one turning order only. In the other one no point
    // would lie inside all the edges, and the shape would not be filled.
    if (area < 0) std::reverse(corners.begin(), corners.end());
    Fill(
        box,
        [corners = std::move(corners)](Vector2 p) {
          // The largest of the distances to the edges' lines: a point is inside only when it is
          // behind them all, which is why the corners must form a convex shape. Neighbouring
          // corners must differ, as each edge is divided by its length.
          float d = -1e9f;
          for (size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const Vector2 e = b - a;
            // Outward normal of a counter-clockwise edge in y-down space.
            d = std::max(d, (e.x * (a.y - p.y) - e.y * (a.x - p.x)) / e.Length());
          }
          return d;
        },
        color);
  }
  void Rectangle(float left, float top, float right, float bottom, Color color) {
    Convex({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, color);
  }

  // A cloud of four puffs in one pass, so its overlaps do not show.
  void Cloud(Vector2 c, float size, Color color) {
    const Vector2 puffs[] = {{-0.55f, 0.12f}, {-0.15f, -0.22f}, {0.3f, -0.1f}, {0.62f, 0.16f}};
    const float radii[] = {0.34f, 0.46f, 0.4f, 0.28f};
    // The puffs reach 0.68 of the size upwards and 0.9 to the right, and the underside cuts them
    // at 0.3, so they fit the box. Larger or farther puffs need a larger box.
    Fill(
        {c.x - size, c.y - size * 0.7f, c.x + size, c.y + size * 0.5f},
        [=](Vector2 p) {
          // The smallest distance joins the puffs into one shape; the largest of that and the
          // underside's keeps only what lies above the cut.
          float puff = 1e9f;
          for (int i = 0; i < 4; ++i) puff = std::min(puff, (p - (c + puffs[i] * size)).Length() - radii[i] * size);
          return std::max(puff, p.y - (c.y + size * 0.3f));  // a flat underside
        },
        color);
  }
  // A five-pointed sparkle: two crossed thin ellipses and a dot.
  void Twinkle(Vector2 c, float size, Color color) {
    Ellipse(c, size, size * 0.18f, 0, color);
    Ellipse(c, size, size * 0.18f, kTau / 4, color);
    Disc(c, size * 0.3f, color);
  }
  // A pine of three tiers on a trunk, its foot at `foot`.
  void Pine(Vector2 foot, float height, Color color) {
    Rectangle(foot.x - height * 0.05f, foot.y - height * 0.2f, foot.x + height * 0.05f, foot.y, color);
    for (int tier = 0; tier < 3; ++tier) {
      // The tiers start at 0.12, 0.38 and 0.64 of the height and are 0.42 tall, so each overlaps
      // the one below and the tip ends at 1.06 of the height.
      const float bottom = foot.y - height * (0.12f + 0.26f * static_cast<float>(tier));
      const float half = height * (0.36f - 0.08f * static_cast<float>(tier));
      Convex({{foot.x - half, bottom}, {foot.x + half, bottom}, {foot.x, bottom - height * 0.42f}}, color);
    }
  }
  // A round tree: a trunk and a crown of three puffs.
  void RoundTree(Vector2 foot, float height, Color trunk, Color crown) {
    Capsule(foot, {foot.x, foot.y - height * 0.55f}, height * 0.06f, trunk);
    // The crown is painted over the trunk's upper end, and its top reaches 1.1 times the height.
    const float r = height * 0.3f;
    Disc({foot.x - r * 0.6f, foot.y - height * 0.62f}, r * 0.8f, crown);
    Disc({foot.x + r * 0.6f, foot.y - height * 0.6f}, r * 0.75f, crown);
    Disc({foot.x, foot.y - height * 0.8f}, r, crown);
  }

  // Hills with round trees standing on them (x along the hill), their crowns' colours in turn.
  void WoodedHills(const Hill& hill, Color ground, std::initializer_list<float> trees, float height, Color trunk,
                   std::initializer_list<Color> crowns) {
    Hills(hill, ground);
    size_t i = 0;
    // The foot sits a little below the ridge, so that the trunk's round end does not show as
    // hovering. The crown list must not be empty, as its size is the divisor of the turn.
    for (const float x : trees)
      RoundTree({x, hill.At(x) + height * 0.05f}, height, trunk, crowns.begin()[i++ % crowns.size()]);
  }
  // Hills with pines standing on them: each pine's x along the hill and its height.
  void PineHills(const Hill& hill, Color ground, const std::vector<Vector2>& pines, Color pine) {
    Hills(hill, ground);
    // Sunk 30 units into the hill: a pine of 300 has its lowest tier 36 above its foot, which
    // leaves 6 units of trunk in sight.
    for (const Vector2 p : pines) Pine({p.x, hill.At(p.x) + 30}, p.y, pine);
  }

  // The game's blues from the top to the bottom over everything, where the texts sit.
  void Tint(Look::Theme theme) {
    const Look::Palette& colors = Look::ColorsOf(theme);
    // This alpha replaces whatever alpha the palette's colours carry, so the theme alone decides
    // how much of the scene shows through.
    const float alpha = theme == Look::Theme::Dark ? kDarkTintAlpha : kTintAlpha;
    for (int y = 0; y < kHeight; ++y) {
      const float t = static_cast<float>(y) / static_cast<float>(kHeight - 1);
      const Color c = Color::Lerp(colors.backdropTop, colors.backdropBottom, t).WithAlpha(alpha);
      for (int x = 0; x < _bitmap.width; ++x) _bitmap.Blend(x, y, c);
    }
  }

  Bitmap Take() { return std::move(_bitmap); }

 private:
  float _left, _right;
  Bitmap _bitmap;
};

// Scattered across a region: stars, petals, snow, leaves, bubbles. A region across the whole frame reaches as
// far past a wider picture's edges, as densely.
template <typename Draw>
void Scatter(const Backdrop& b, Dice& dice, int count, Box region, Draw draw) {
  // Only a region that spans the whole frame is stretched. In a picture 1800 wide, -400 to 1480
  // becomes -760 to 1840, and 110 items become 152 to stay as dense. At the portrait width nothing
  // changes.
  if (region.left <= 0 && region.right >= kFrameWidth) {
    const float width = region.right - region.left;
    region.left += b.Left();
    region.right += b.Right() - kFrameWidth;
    count = static_cast<int>(std::lround(static_cast<float>(count) * (region.right - region.left) / width));
  }
  // Braces evaluate from left to right, so x is always drawn before y; parentheses would leave
  // that order open. Draws made by the callback come in between the positions and are part of the
  // sequence.
  for (int i = 0; i < count; ++i) draw(Vector2{dice.In(region.left, region.right), dice.In(region.top, region.bottom)});
}

void Meadow(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0x6CC3F2), Hex(0xD4F0FF));
  b.Glow({860, 250}, 95, Hex(0xFFE066));
  b.Cloud({220, 330}, 190, Hex(0xFFFFFF, 0.95f));
  b.Cloud({760, 560}, 150, Hex(0xFFFFFF, 0.9f));
  b.Cloud({330, 880}, 120, Hex(0xFFFFFF, 0.8f));
  // Each hill fills down to the bottom edge, so the farthest has to be painted first and the
  // nearer ones need lower bases.
  b.Hills({1300, 40, 900, 0.4f}, Hex(0xA8DB7A));
  b.WoodedHills({1480, 55, 1100, 2.2f}, Hex(0x7CC250), {120, 470, 930}, 230, Hex(0x7A5232), {Hex(0x4E9F3D)});
  b.Hills({1700, 40, 700, 4.0f}, Hex(0x4FA03C));
  const Color flowers[] = {Hex(0xFFFFFF), Hex(0xFFE066), Hex(0xFF8FB8)};
  int i = 0;
  // The region runs to 2300 but the picture ends at 1920, so only about 18 of the 60 flowers show
  // in the portrait frame.
  Scatter(b, dice, 60, {-200, 1760, 1280, 2300}, [&](Vector2 p) { b.Disc(p, 9, flowers[i++ % 3]); });
}

void Canyon(Backdrop& b, Dice&) {
  b.Sky(Hex(0xFF9966), Hex(0xFFE0B3));
  b.Glow({540, 900}, 200, Hex(0xFFE38A));
  b.Convex({{300, 1500}, {370, 1210}, {640, 1210}, {700, 1500}}, Hex(0xE8A878));
  // The outer mesas go down to 1800, below 1703, the lowest the first dune's ridge can dip, so the
  // sand hides their feet.
  b.Convex({{-200, 1800}, {-20, 1050}, {300, 1050}, {380, 1800}}, Hex(0xD98B5B));
  b.Convex({{640, 1800}, {730, 1180}, {1010, 1180}, {1150, 1800}}, Hex(0xC7744A));
  for (const float y : {1150.0f, 1250.0f}) b.Rectangle(-10, y, 300, y + 22, Hex(0xE9A070, 0.8f));
  // The strip has to stay within the slanting sides: at y 1290 this mesa spans about 714 to 1035.
  b.Rectangle(720, 1290, 1030, 1312, Hex(0xD98B5B, 0.8f));
  b.Hills({1640, 45, 1300, 1.0f}, Hex(0xF0B36E));
  b.Hills({1820, 28, 900, 3.0f}, Hex(0xE39A55));
  // Two cacti on the near dune.
  for (const Vector2 foot : {Vector2{170, 1860}, Vector2{880, 1900}}) {
    const Color green = Hex(0x4F8A3A);
    b.Capsule(foot, {foot.x, foot.y - 190}, 22, green);
    // Each arm is two strokes sharing an end point, where the round caps form the elbow.
    b.Capsule({foot.x - 60, foot.y - 90}, {foot.x - 60, foot.y - 150}, 15, green);
    b.Capsule({foot.x - 60, foot.y - 90}, {foot.x, foot.y - 90}, 15, green);
    b.Capsule({foot.x + 55, foot.y - 120}, {foot.x + 55, foot.y - 170}, 15, green);
    b.Capsule({foot.x + 55, foot.y - 120}, {foot.x, foot.y - 120}, 15, green);
  }
}

void Lagoon(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0x4FC9C4), Hex(0xCFF5EF));
  b.Glow({260, 380}, 90, Hex(0xFFFFFF, 0.95f));
  b.Cloud({780, 300}, 170, Hex(0xFFFFFF, 0.85f));
  b.Hills({1180, 16, 300, 0.0f}, Hex(0x84DCD8));
  // A sailing boat on the first crest.
  b.Convex({{740, 1170}, {740, 960}, {880, 1170}}, Hex(0xFFFFFF));
  b.Convex({{720, 1150}, {700, 1030}, {730, 1150}}, Hex(0xFFD27A));
  b.Convex({{680, 1180}, {920, 1180}, {890, 1220}, {710, 1220}}, Hex(0x8D5A3B));
  b.Hills({1320, 22, 360, 1.3f}, Hex(0x3FB8C0));
  b.Hills({1520, 26, 300, 2.6f}, Hex(0x1E9AAA));
  b.Hills({1750, 24, 400, 0.7f}, Hex(0x137F90));
  // The height doubles as the wave's phase, so the three crests do not run in step.
  for (const float y : {1380.0f, 1600.0f, 1830.0f}) b.Band(y, 5, 10, 240, y, Hex(0xFFFFFF, 0.35f));
  Scatter(b, dice, 26, {-100, 1350, 1180, 2250},
          [&](Vector2 p) { b.Ring(p, dice.In(10, 24), 3, Hex(0xFFFFFF, 0.5f)); });
}

void Mountains(Backdrop& b, Dice&) {
  b.Sky(Hex(0xAE97E0), Hex(0xF3E8FB));
  b.Glow({800, 420}, 80, Hex(0xFFF7D6));
  const Color snow = Hex(0xFFFFFF, 0.95f);
  auto mountain = [&](Vector2 peak, float halfBase, float height, Color color) {
    b.Convex({{peak.x - halfBase, peak.y + height}, peak, {peak.x + halfBase, peak.y + height}}, color);
    // The snow cap is the mountain's own triangle shrunk towards the peak, so its sides follow the
    // slopes exactly.
    const float k = 0.22f;
    b.Convex({{peak.x - halfBase * k, peak.y + height * k}, peak, {peak.x + halfBase * k, peak.y + height * k}}, snow);
  };
  mountain({260, 760}, 520, 700, Hex(0xB9A3E6));
  mountain({850, 680}, 560, 780, Hex(0xA58BDA));
  mountain({520, 1000}, 480, 560, Hex(0x8E6CCB));
  b.Hills({1540, 30, 1000, 0.5f}, Hex(0x7A57B5));
  b.Hills({1760, 36, 800, 2.0f}, Hex(0x603F9A));
  // Birds: small vees.
  for (const Vector2 c : {Vector2{300, 540}, Vector2{380, 600}, Vector2{230, 620}}) {
    b.Capsule({c.x - 26, c.y - 12}, c, 4, Hex(0x4A3A78, 0.8f));
    b.Capsule(c, {c.x + 26, c.y - 12}, 4, Hex(0x4A3A78, 0.8f));
  }
}

void Night(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0x141C56), Hex(0x4B5BC0));
  Scatter(b, dice, 110, {-400, -400, 1480, 1350},
          [&](Vector2 p) { b.Disc(p, dice.In(2.5f, 6), Hex(0xFFFFFF, dice.In(0.5f, 1))); });
  for (const Vector2 c : {Vector2{160, 420}, Vector2{640, 300}, Vector2{430, 760}, Vector2{980, 880}})
    b.Twinkle(c, 26, Hex(0xFFFFFF, 0.9f));
  const Vector2 moon{960, 400};
  b.Glow(moon, 105, Hex(0xFFF6D8));
  // x and y are the offset from the moon's centre and z is the radius; the farthest crater reaches
  // about 72 units out, well within the moon's 105.
  for (const Vector3 crater : {Vector3{-30, -30, 22}, Vector3{40, 40, 15}, Vector3{30, -50, 10}})
    b.Disc(moon + Vector2{crater.x, crater.y}, crater.z, Hex(0xE8DDB8));
  b.Hills({1380, 50, 1100, 1.0f}, Hex(0x2C3A8F));
  b.Hills({1600, 44, 900, 2.7f}, Hex(0x202B70));
  // Painted before the nearest hill, which hides the lights that fall below its ridge.
  Scatter(b, dice, 14, {-100, 1660, 1180, 1900}, [&](Vector2 p) { b.Glow(p, 6, Hex(0xFFE57A)); });
  b.Hills({1820, 30, 700, 0.2f}, Hex(0x161E52));
}

void Blossom(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0xF6A3C2), Hex(0xFFE6EF));
  b.Glow({300, 400}, 85, Hex(0xFFFFFF, 0.85f));
  b.Hills({1330, 36, 1000, 1.5f}, Hex(0xF7C3D5));
  b.WoodedHills({1530, 46, 1200, 0.3f}, Hex(0xEE97B6), {170, 600, 950}, 300, Hex(0x8A4B5C), {Hex(0xFFD1E0)});
  b.Hills({1760, 36, 800, 2.4f}, Hex(0xD56894));
  Scatter(b, dice, 70, {-300, -300, 1380, 2200}, [&](Vector2 p) {
    b.Ellipse(p, 14, 7, dice.In(0, kTau), dice.In(0, 1) < 0.5f ? Hex(0xFFFFFF, 0.85f) : Hex(0xFF7FAF, 0.85f));
  });
}

void Snow(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0x86CDF5), Hex(0xE8F7FF));
  b.Glow({260, 360}, 70, Hex(0xFFFDE8));
  b.Convex({{-300, 1300}, {200, 820}, {700, 1300}}, Hex(0xCFE6F7));
  b.Convex({{450, 1300}, {900, 760}, {1400, 1300}}, Hex(0xBFDDF3));
  b.PineHills({1330, 30, 900, 0.8f}, Hex(0xEAF5FD), {{60, 300}, {190, 300}, {830, 260}, {990, 260}, {1120, 260}},
              Hex(0x2F7D5E));
  b.PineHills({1600, 40, 1100, 2.0f}, Hex(0xF7FBFF), {{420, 340}, {700, 340}}, Hex(0x256A4E));
  b.Hills({1830, 26, 800, 3.3f}, Hex(0xFFFFFF));
  // Comes last so that the flakes fall in front of the hills and pines too.
  Scatter(b, dice, 120, {-400, -400, 1480, 2320},
          [&](Vector2 p) { b.Disc(p, dice.In(3, 9), Hex(0xFFFFFF, dice.In(0.6f, 0.95f))); });
}

void Autumn(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0xFF9A5C), Hex(0xFFD68F));
  b.Glow({280, 470}, 110, Hex(0xFFF0A0));
  b.Hills({1300, 40, 1000, 0.9f}, Hex(0xF2A64E));
  const Color crowns[] = {Hex(0xE0552B), Hex(0xF2B134), Hex(0xC23B22)};
  b.WoodedHills({1500, 50, 1200, 2.5f}, Hex(0xD9792F), {90, 330, 760, 1000}, 280, Hex(0x6B3B1F),
                {crowns[0], crowns[1], crowns[2]});
  int i = 0;
  b.Hills({1750, 40, 900, 0.1f}, Hex(0xAE5524));
  // The leaves take the three crown colours in turn, so they match the trees.
  Scatter(b, dice, 44, {-300, -300, 1380, 2200},
          [&](Vector2 p) { b.Ellipse(p, 20, 9, dice.In(0, kTau), crowns[i++ % 3].WithAlpha(0.95f)); });
}

void Aurora(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0x0A2E3D), Hex(0x2B7F86));
  Scatter(b, dice, 80, {-400, -400, 1480, 1200},
          [&](Vector2 p) { b.Disc(p, dice.In(2.5f, 5.5f), Hex(0xFFFFFF, dice.In(0.5f, 0.95f))); });
  // Soft curtains: wide faint bands under narrower brighter ones.
  for (int layer = 0; layer < 3; ++layer) {
    // Half widths of 90, 62 and 34 share one centre line, so the faint alphas add up to a bright
    // core that fades outwards.
    const float width = 90.0f - 28.0f * static_cast<float>(layer);
    b.Band(520, width, 90, 1300, 0.5f, Hex(0x7CFFB2, 0.16f));
    b.Band(760, width * 0.8f, 70, 1000, 2.0f, Hex(0x5EE6FF, 0.14f));
  }
  std::vector<Vector2> forest;
  // Starts and ends well past the edges because a pine of 380 is about 137 wide to each side, so
  // one rooted outside still reaches in. The portrait picture gets 16 pines, a wider one more.
  for (float x = b.Left() - 200; x < b.Right() + 220; x += 95) forest.emplace_back(x, dice.In(240, 380));
  b.PineHills({1480, 24, 1200, 0.3f}, Hex(0x0C3036), forest, Hex(0x08262B));
  b.Hills({1750, 30, 900, 1.8f}, Hex(0x061C20));
  Scatter(b, dice, 10, {-100, 1780, 1180, 2000}, [&](Vector2 p) { b.Glow(p, 6, Hex(0xFFD66B)); });
}

void Dusk(Backdrop& b, Dice& dice) {
  b.Sky(Hex(0x43306E), Hex(0xF0906E));
  b.Glow({540, 1180}, 170, Hex(0xFFD27A));
  Scatter(b, dice, 40, {-400, -400, 1480, 700}, [&](Vector2 p) { b.Disc(p, dice.In(2.5f, 5), Hex(0xFFFFFF, 0.7f)); });
  for (float x = b.Left() - 400; x < b.Right() + 400;) {
    const float w = dice.In(90, 150), h = dice.In(180, 420);
    b.Rectangle(x, 1400 - h, x + w, 1500, Hex(0x6B4A8A));
    // The loop advances only here, by the tower's own width plus a gap of at least 10.
    x += w + dice.In(10, 30);
  }
  for (float x = b.Left() - 400; x < b.Right() + 400;) {
    const float w = dice.In(130, 210), h = dice.In(320, 640);
    const float top = 1900 - h;
    b.Rectangle(x, top, x + w, kBottom, Hex(0x3A2757));
    for (float wy = top + 40; wy < kBottom - 60; wy += 70) {
      // Windows 28 wide stand 52 apart, with 24 free on the left and more than 16 on the right: a
      // tower of 150 has room for two columns.
      for (float wx = x + 24; wx + 28 < x + w - 16; wx += 52) {
        // Every window place takes a draw, lit or not; about 45 in 100 are lit.
        if (dice.In(0, 1) < 0.45f) b.Rectangle(wx, wy, wx + 28, wy + 36, Hex(0xFFD66B, 0.9f));
      }
    }
    x += w + dice.In(6, 20);
  }
}

}  // namespace

// Built once on the first call. A name's position is its chapter number less one, which
// PictureName and Paint both rely on.
const std::vector<std::string>& ChapterPictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int i = 1; i <= kChapterCount; ++i) v.push_back("chapter_" + std::to_string(i));
    return v;
  }();
  return names;
}

std::string PictureName(int chapter, Look::Theme theme) {
  // Any number wraps into the range: 11 gives chapter 1 and 0 gives chapter 10. The second
  // remainder is needed because C++ keeps the sign, so -1 % 10 is -1. PaintChapter wraps the same
  // way, which keeps name and picture in agreement.
  const int index = ((chapter - 1) % kChapterCount + kChapterCount) % kChapterCount;
  std::string name = ChapterPictureNames()[static_cast<size_t>(index)];
  if (theme == Look::Theme::Dark) name += kDarkSuffix;
  return name;
}

float PaintedWidth(float canvasWidth) {
  // Rounds up to the next step: 1500 is painted at 1800, and 5000 is capped at 4680. The small
  // subtraction keeps a width that rounding left a hair over a step from jumping to the next.
  // Canvases narrower than the frame get 1080.
  const float steps = std::ceil(std::min(canvasWidth, kWidestPainted) / kWidthStep - 1e-3f);
  return std::max(kFrameWidth, steps * kWidthStep);
}

std::string NameForCanvas(std::string_view name, float canvasWidth) {
  const float width = PaintedWidth(canvasWidth);
  // An exact comparison works because the widths are small whole numbers, which floats hold
  // exactly. For a canvas of 1500, "chapter_3" becomes "chapter_3@1800".
  if (width == kFrameWidth) return std::string(name);
  return std::string(name) + kWidthMark + std::to_string(static_cast<int>(width));
}

Bitmap PaintChapter(int chapter, Look::Theme theme, float canvasWidth) {
  using Scene = void (*)(Backdrop&, Dice&);
  // In chapter order, one scene for each chapter; an entry left out after raising kChapterCount
  // would be a null pointer and crash when called.
  static constexpr Scene kScenes[kChapterCount] = {Meadow,  Canyon, Lagoon, Mountains, Night,
                                                   Blossom, Snow,   Autumn, Aurora,    Dusk};
  const int index = ((chapter - 1) % kChapterCount + kChapterCount) % kChapterCount;
  Backdrop backdrop(PaintedWidth(canvasWidth));
  // Seeded by the chapter alone, so at one width the light and dark pictures have the same shapes.
  Dice dice(static_cast<uint32_t>(index + 1));
  kScenes[index](backdrop, dice);
  backdrop.Tint(theme);
  return backdrop.Take();
}

std::optional<Bitmap> Paint(std::string_view name) {
  // "chapter_3_dark@3600": chapter 3 under the dark tint, painted 3600 units wide.
  float width = kFrameWidth;
  // The width is cut off first because it stands last; the dark suffix can only be recognised once
  // it ends the name.
  if (const size_t mark = name.find(kWidthMark); mark != std::string_view::npos) {
    const std::string_view digits = name.substr(mark + 1);
    // Checked before std::stoi, which throws on text it cannot read or a number too large; five
    // digits always fit an int.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    width = static_cast<float>(std::stoi(std::string(digits)));
    // Accepts only widths that NameForCanvas writes: "@1080" is refused because the portrait
    // picture carries no mark, and "@1500" because that canvas is painted at 1800.
    if (width == kFrameWidth || PaintedWidth(width) != width) return std::nullopt;
    name = name.substr(0, mark);
  }
  Look::Theme theme = Look::Theme::Light;
  if (name.size() > kDarkSuffix.size() && name.substr(name.size() - kDarkSuffix.size()) == kDarkSuffix) {
    name.remove_suffix(kDarkSuffix.size());
    theme = Look::Theme::Dark;
  }
  const auto& names = ChapterPictureNames();
  const auto it = std::find(names.begin(), names.end(), name);
  // Only exact names pass, so "chapter_11" is refused here although PictureName would wrap the
  // number 11.
  if (it == names.end()) return std::nullopt;
  return PaintChapter(static_cast<int>(it - names.begin()) + 1, theme, width);
}

}  // namespace wg::ChapterBackdropPainter
