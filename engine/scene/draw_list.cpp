// Draw list building.
#include "engine/scene/draw_list.h"

#include <array>

namespace wg {

namespace {

// Colour fills reaching this far past the canvas are cut at its edges: the software rasteriser loses parts of
// very large triangles (a dim layer sized for any aspect ratio vanished at 1080 × 1920). Textured polygons are
// left whole: cut ones map their texture wrongly in the same rasteriser.
constexpr float kClipMarginInCanvases = 0.25f;
constexpr int kMaxClippedVertices = 64;
// The cut lies a little outside the canvas: edges on its very border lose triangles in the rasteriser too.
constexpr float kClipOverhang = 8;

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
  auto mix = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
  };
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mix(a.r, b.r),         mix(a.g, b.g),
          mix(a.b, b.b),         mix(a.a, b.a),         a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One Sutherland–Hodgman pass: keeps the part where sign * (coordinate - edge) >= 0.
int ClipAgainst(const DrawVertex* in, int count, DrawVertex* out, bool onX, float edge, float sign) {
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const DrawVertex& current = in[i];
    const DrawVertex& next = in[(i + 1) % count];
    const float dc = sign * ((onX ? current.x : current.y) - edge);
    const float dn = sign * ((onX ? next.x : next.y) - edge);
    if (dc >= 0 && written < kMaxClippedVertices) out[written++] = current;
    if ((dc >= 0) != (dn >= 0) && written < kMaxClippedVertices) out[written++] = Lerp(current, next, dc / (dc - dn));
  }
  return written;
}

}  // namespace

void DrawList::Reset(int canvasWidth, int canvasHeight, Color clear) {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _width = canvasWidth;
  _height = canvasHeight;
  _clear = clear;
}

void DrawList::AddPolygon(const Texture* texture, const DrawVertex* vertices, int count) {
  if (count < 3) return;
  const float w = static_cast<float>(_width);
  const float h = static_cast<float>(_height);
  bool farOutside = false;
  bool plainFill = true;  // one texel for the whole polygon: a colour fill
  for (int i = 0; i < count; ++i) {
    const DrawVertex& v = vertices[i];
    farOutside = farOutside || v.x < -w * kClipMarginInCanvases || v.x > w * (1 + kClipMarginInCanvases) ||
                 v.y < -h * kClipMarginInCanvases || v.y > h * (1 + kClipMarginInCanvases);
    plainFill = plainFill && v.u == vertices[0].u && v.v == vertices[0].v;
  }
  // Each pass adds at most one vertex, so a polygon of up to half the buffer always fits.
  if (farOutside && plainFill && _width > 0 && _height > 0 && count <= kMaxClippedVertices / 2) {
    std::array<DrawVertex, kMaxClippedVertices> a{};
    std::array<DrawVertex, kMaxClippedVertices> b{};
    int n = ClipAgainst(vertices, count, a.data(), true, -kClipOverhang, 1);
    n = ClipAgainst(a.data(), n, b.data(), true, w + kClipOverhang, -1);
    n = ClipAgainst(b.data(), n, a.data(), false, -kClipOverhang, 1);
    n = ClipAgainst(a.data(), n, b.data(), false, h + kClipOverhang, -1);
    AddConvex(texture, b.data(), n);
    return;
  }
  AddConvex(texture, vertices, count);
}

void DrawList::AddConvex(const Texture* texture, const DrawVertex* vertices, int count) {
  if (count < 3) return;
  if (_batches.empty() || _batches.back().texture != texture) {
    _batches.push_back({texture, static_cast<int>(_vertices.size()), 0, static_cast<int>(_indices.size()), 0});
  }
  DrawBatch& batch = _batches.back();
  const int base = batch.vertexCount;
  _vertices.insert(_vertices.end(), vertices, vertices + count);
  for (int i = 1; i + 1 < count; ++i) {
    _indices.push_back(base);
    _indices.push_back(base + i);
    _indices.push_back(base + i + 1);
  }
  batch.vertexCount += count;
  batch.indexCount += (count - 2) * 3;
}

}  // namespace wg
