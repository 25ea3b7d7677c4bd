// SDL drawing of draw lists, with a device copy of each texture made on first use.
#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/texture.h"

namespace wg {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");

namespace {
void DestroyAll(const std::vector<SDL_Texture*>& levels) {
  for (SDL_Texture* t : levels) {
    if (t != nullptr) SDL_DestroyTexture(t);
  }
}
}  // namespace

// The four corners of a fan of two triangles, when they make an upright rectangle of one colour whose
// texture coordinates run with its edges.
struct UprightRectangle {
  float x0, y0, x1, y1;  // canvas pixels, x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
  SDL_Color color;
};

// One polygon of the list as the software path draws it.
struct Piece {
  const DrawBatch* batch;
  int firstIndex, endIndex;  // its triangles in the list's indices
  int firstCorner, corners;  // its vertices, from the batch's first
  bool upright;
  UprightRectangle rectangle;
  SDL_Rect target;   // output pixels
  SDL_Rect visible;  // what later opaque fills leave of it (empty: nothing)
};

struct SoftwareFrame {
  std::vector<SDL_Texture*> batchTextures;  // each batch's texture at the level it is drawn at
  std::vector<Piece> pieces;
  std::vector<size_t> occluders;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool trianglesOnly) : _renderer(renderer), _scaledCopies(renderer) {
  SDL_RendererInfo info{};
  _software = !trianglesOnly && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, levels] : _textures) DestroyAll(levels);
}

SDL_Texture* SdlRenderer::TextureFor(const Texture& texture, size_t level) {
  auto& levels = _textures[texture.Id()];
  if (levels.size() <= level) levels.resize(level + 1, nullptr);
  if (levels[level] != nullptr) return levels[level];
  const Bitmap& pixels = level == 0 ? texture.Pixels() : texture.Halvings()[level - 1];
  SDL_Texture* t =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (t == nullptr) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  levels[level] = t;
  return t;
}

void SdlRenderer::FitCanvas(SDL_Renderer* renderer, Vector2 canvas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (w <= 0 || h <= 0 || canvas.x <= 0 || canvas.y <= 0) return;
  const float scale = static_cast<float>(h) / canvas.y;
  if (std::fabs(canvas.x * scale - static_cast<float>(w)) < 1) {
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, scale, scale);
    return;
  }
  SDL_RenderSetLogicalSize(renderer, static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)));
}

size_t SdlRenderer::LevelFor(const DrawList& list, const DrawBatch& batch) const {
  const Texture& texture = *batch.texture;
  if (texture.Halvings().empty()) return 0;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  const DrawVertex* v = list.Vertices().data() + batch.firstVertex;
  const auto& idx = list.Indices();
  // Output pixels per texture pixel, from the areas of each triangle on screen and in the texture.
  float largest = 0;
  for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
    const DrawVertex& a = v[idx[i]];
    const DrawVertex& b = v[idx[i + 1]];
    const DrawVertex& c = v[idx[i + 2]];
    const float screen = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * scaleX * scaleY;
    const float texels = std::fabs((b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v)) *
                         static_cast<float>(texture.Width()) * static_cast<float>(texture.Height());
    if (texels > 0) largest = std::max(largest, std::sqrt(screen / texels));
  }
  if (largest <= 0) return 0;
  size_t level = 0;
  while (level < texture.Halvings().size() && largest * 2 <= 1) {
    largest *= 2;
    ++level;
  }
  return level;
}

void SdlRenderer::Draw(const DrawList& list) {
  for (uint64_t id : TextureReleases::Drain()) {
    _scaledCopies.Release(id);
    auto it = _textures.find(id);
    if (it == _textures.end()) continue;
    DestroyAll(it->second);
    _textures.erase(it);
  }
  const Color c = list.ClearColor();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), 255);
  SDL_RenderClear(_renderer);
  if (_software) {
    DrawRectangles(list);
  } else {
    DrawTriangles(list);
  }
}

void SdlRenderer::DrawTriangles(const DrawList& list) {
  // Each batch gets only its own vertices: SDL checks every vertex it is handed on every call.
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
  for (const DrawBatch& batch : list.Batches()) {
    SDL_Texture* texture = batch.texture ? TextureFor(*batch.texture, LevelFor(list, batch)) : nullptr;
    SDL_RenderGeometry(_renderer, texture, vertices + batch.firstVertex, batch.vertexCount,
                       list.Indices().data() + batch.firstIndex, batch.indexCount);
  }
}

namespace {

// Canvas pixels to output pixels, as the renderer's logical size maps them (centred, aspect kept).
struct OutputMapping {
  float scale = 1;
  float x = 0;
  float y = 0;
  int logicalWidth = 0;  // the renderer's logical size, or none (0) with a render scale of its own
  int logicalHeight = 0;
  float renderScaleX = 1;
  float renderScaleY = 1;
};

// A canvas that fills the output has a render scale and no logical size; one of another shape is letterboxed
// through the logical size (SdlRenderer::FitCanvas).
OutputMapping MappingOf(SDL_Renderer* renderer) {
  OutputMapping m;
  SDL_RenderGetLogicalSize(renderer, &m.logicalWidth, &m.logicalHeight);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (m.logicalWidth <= 0 || m.logicalHeight <= 0) {
    SDL_RenderGetScale(renderer, &m.renderScaleX, &m.renderScaleY);
    m.scale = m.renderScaleY;
    return m;
  }
  m.scale = std::min(static_cast<float>(w) / static_cast<float>(m.logicalWidth),
                     static_cast<float>(h) / static_cast<float>(m.logicalHeight));
  m.x = std::floor((static_cast<float>(w) - static_cast<float>(m.logicalWidth) * m.scale) / 2);
  m.y = std::floor((static_cast<float>(h) - static_cast<float>(m.logicalHeight) * m.scale) / 2);
  return m;
}

bool AsUprightRectangle(const DrawVertex* q, UprightRectangle& out) {
  for (int i = 1; i < 4; ++i) {
    if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return false;
  }
  // Corners in order round the rectangle: the edges alternate horizontal and vertical, and so do u and v.
  const bool firstEdgeHorizontal = q[0].y == q[1].y;
  for (int i = 0; i < 4; ++i) {
    const DrawVertex& a = q[i];
    const DrawVertex& b = q[(i + 1) % 4];
    const bool horizontal = (i % 2 == 0) == firstEdgeHorizontal;
    if (horizontal ? (a.y != b.y || a.v != b.v) : (a.x != b.x || a.u != b.u)) return false;
  }
  const DrawVertex* low = &q[0];
  const DrawVertex* high = &q[0];
  for (int i = 1; i < 4; ++i) {
    if (q[i].x <= low->x && q[i].y <= low->y) low = &q[i];
    if (q[i].x >= high->x && q[i].y >= high->y) high = &q[i];
  }
  if (!(low->x < high->x && low->y < high->y)) return false;
  out = {low->x, low->y, high->x, high->y, low->u, low->v, high->u, high->v, {q[0].r, q[0].g, q[0].b, q[0].a}};
  return true;
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

namespace {

bool IsFill(const DrawBatch& batch, const UprightRectangle& r) {
  return batch.texture == nullptr || (r.u0 == r.u1 && r.v0 == r.v1);
}

// A fill that hides what lies under it: opaque, and large enough to be worth the test.
bool Occludes(const Piece& p) {
  constexpr int kSmallestOccluder = 64 * 64;
  if (!p.upright || p.target.w * p.target.h < kSmallestOccluder || !IsFill(*p.batch, p.rectangle)) return false;
  if (p.rectangle.color.a != 255) return false;
  if (p.batch->texture == nullptr) return true;
  const Bitmap& pixels = p.batch->texture->Pixels();
  const int x = std::clamp(static_cast<int>(p.rectangle.u0 * static_cast<float>(pixels.width)), 0, pixels.width - 1);
  const int y = std::clamp(static_cast<int>(p.rectangle.v0 * static_cast<float>(pixels.height)), 0, pixels.height - 1);
  return pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4 + 3] == 255;
}

// What `cover` leaves of `r` when that is one rectangle; `r` itself when the cover misses it or would leave
// more than one piece.
SDL_Rect Uncovered(const SDL_Rect& r, const SDL_Rect& cover) {
  const int left = std::max(r.x, cover.x), right = std::min(r.x + r.w, cover.x + cover.w);
  const int top = std::max(r.y, cover.y), bottom = std::min(r.y + r.h, cover.y + cover.h);
  if (left >= right || top >= bottom) return r;
  const bool spansWidth = left == r.x && right == r.x + r.w;
  const bool spansHeight = top == r.y && bottom == r.y + r.h;
  if (spansWidth && spansHeight) return {r.x, r.y, 0, 0};
  if (spansWidth && top == r.y) return {r.x, bottom, r.w, r.y + r.h - bottom};
  if (spansWidth && bottom == r.y + r.h) return {r.x, r.y, r.w, top - r.y};
  if (spansHeight && left == r.x) return {right, r.y, r.x + r.w - right, r.h};
  if (spansHeight && right == r.x + r.w) return {r.x, r.y, left - r.x, r.h};
  return r;
}

}  // namespace

void SdlRenderer::DrawRectangles(const DrawList& list) {
  // Drawn in output pixels: the copies' sizes must be the sizes SDL draws them at.
  const OutputMapping m = MappingOf(_renderer);
  const auto& indices = list.Indices();
  if (!_softwareFrame) _softwareFrame = std::make_unique<SoftwareFrame>();
  std::vector<Piece>& pieces = _softwareFrame->pieces;
  std::vector<size_t>& occluders = _softwareFrame->occluders;
  pieces.clear();
  occluders.clear();
  // The levels are chosen at the renderer's own scale, before it is set aside below.
  std::vector<SDL_Texture*>& batchTextures = _softwareFrame->batchTextures;
  batchTextures.clear();
  for (const DrawBatch& batch : list.Batches()) {
    batchTextures.push_back(batch.texture ? TextureFor(*batch.texture, LevelFor(list, batch)) : nullptr);
    const DrawVertex* v = list.Vertices().data() + batch.firstVertex;
    const int end = batch.firstIndex + batch.indexCount;
    for (int i = batch.firstIndex; i < end;) {
      // One polygon: the triangles of a fan round its first vertex.
      const int first = indices[static_cast<size_t>(i)];
      int j = i;
      while (j < end && indices[static_cast<size_t>(j)] == first) j += 3;
      Piece p{&batch, i, j, first, (j - i) / 3 + 2, false, {}, {}, {}};
      p.upright = p.corners == 4 && AsUprightRectangle(v + first, p.rectangle);
      if (p.upright) {
        const UprightRectangle& r = p.rectangle;
        const int x = Round(r.x0 * m.scale + m.x), y = Round(r.y0 * m.scale + m.y);
        p.target = {x, y, Round(r.x1 * m.scale + m.x) - x, Round(r.y1 * m.scale + m.y) - y};
        p.visible = p.target;
      }
      if (Occludes(p)) occluders.push_back(pieces.size());
      pieces.push_back(p);
      i = j;
    }
  }
  // What a later opaque fill covers is not drawn (a shadow under a panel, a backdrop under a board).
  for (size_t o = 0; o < occluders.size(); ++o) {
    const SDL_Rect& cover = pieces[occluders[o]].target;
    for (size_t k = 0; k < occluders[o]; ++k) {
      Piece& p = pieces[k];
      if (p.upright && p.visible.w > 0 && p.visible.h > 0) p.visible = Uncovered(p.visible, cover);
    }
  }

  SDL_RenderSetLogicalSize(_renderer, 0, 0);  // and a render scale of 1
  std::vector<SDL_Vertex>& pending = _softwareFrame->vertices;
  std::vector<int>& pendingIndices = _softwareFrame->indices;
  pending.clear();
  pendingIndices.clear();
  SDL_Texture* pendingTexture = nullptr;
  auto flush = [&] {
    if (!pendingIndices.empty()) {
      SDL_RenderGeometry(_renderer, pendingTexture, pending.data(), static_cast<int>(pending.size()),
                         pendingIndices.data(), static_cast<int>(pendingIndices.size()));
    }
    pending.clear();
    pendingIndices.clear();
  };
  for (const Piece& p : pieces) {
    const DrawBatch& batch = *p.batch;
    if (p.upright) {
      if (p.visible.w <= 0 || p.visible.h <= 0) continue;
      flush();
      const UprightRectangle& r = p.rectangle;
      const float uv[4] = {r.u0, r.v0, r.u1, r.v1};
      if (DrawUpright(batch.texture, uv, r.color, p.target, p.visible)) continue;
    }
    SDL_Texture* batchTexture = batchTextures[static_cast<size_t>(&batch - list.Batches().data())];
    if (pendingTexture != batchTexture) flush();
    pendingTexture = batchTexture;
    const DrawVertex* v = list.Vertices().data() + batch.firstVertex;
    const int base = static_cast<int>(pending.size());
    for (int k = 0; k < p.corners; ++k) {
      DrawVertex d = v[p.firstCorner + k];
      d.x = d.x * m.scale + m.x;
      d.y = d.y * m.scale + m.y;
      pending.push_back(*reinterpret_cast<const SDL_Vertex*>(&d));
    }
    for (int k = p.firstIndex; k < p.endIndex; ++k)
      pendingIndices.push_back(base + indices[static_cast<size_t>(k)] - p.firstCorner);
  }
  flush();
  if (m.logicalWidth > 0) {
    SDL_RenderSetLogicalSize(_renderer, m.logicalWidth, m.logicalHeight);
  } else {
    SDL_RenderSetScale(_renderer, m.renderScaleX, m.renderScaleY);
  }
  _scaledCopies.EndFrame();
}

bool SdlRenderer::DrawUpright(const Texture* texture, const float (&uv)[4], SDL_Color color, const SDL_Rect& target,
                              const SDL_Rect& visible) {
  const float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  if (texture == nullptr || (u0 == u1 && v0 == v1)) {
    // A colour fill (a plain-colour polygon samples one texel).
    SDL_Color fill = color;
    if (texture != nullptr) {
      const Bitmap& p = texture->Pixels();
      const int x = std::clamp(static_cast<int>(u0 * static_cast<float>(p.width)), 0, p.width - 1);
      const int y = std::clamp(static_cast<int>(v0 * static_cast<float>(p.height)), 0, p.height - 1);
      const uint8_t* t = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      fill = {static_cast<Uint8>(t[0] * color.r / 255), static_cast<Uint8>(t[1] * color.g / 255),
              static_cast<Uint8>(t[2] * color.b / 255), static_cast<Uint8>(t[3] * color.a / 255)};
    }
    // An opaque fill is a plain fill: SDL blends every pixel of a blended one, even at full alpha.
    SDL_SetRenderDrawBlendMode(_renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(_renderer, &visible);
    return true;
  }
  if (u0 > u1 || v0 > v1) return false;  // mirrored: drawn as triangles
  // The halving nearest the drawn size, then a copy of exactly that size.
  float ratio = u1 > u0 ? static_cast<float>(target.w) / ((u1 - u0) * static_cast<float>(texture->Width())) : 1;
  size_t level = 0;
  while (level < texture->Halvings().size() && ratio * 2 <= 1) {
    ratio *= 2;
    ++level;
  }
  const Bitmap& pixels = level == 0 ? texture->Pixels() : texture->Halvings()[level - 1];
  // An edge of a nine-slice stretches one column or row of texels across its length.
  auto span = [](float from, float to, int size) {
    const int first = Round(from * static_cast<float>(size));
    if (from == to) return std::pair{std::clamp(static_cast<int>(from * static_cast<float>(size)), 0, size - 1), 1};
    return std::pair{first, Round(to * static_cast<float>(size)) - first};
  };
  const auto [sx, sw] = span(u0, u1, pixels.width);
  const auto [sy, sh] = span(v0, v1, pixels.height);
  const SDL_Rect source{sx, sy, sw, sh};
  if (source.w <= 0 || source.h <= 0) return false;
  // The part of the drawn picture left visible, in the picture's pixels (it is drawn at the target's size).
  SDL_Rect from{visible.x - target.x, visible.y - target.y, visible.w, visible.h};
  SDL_Texture* drawn = nullptr;
  const uint32_t tint = static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
                        static_cast<uint32_t>(color.b) << 8 | color.a;
  if (source.w == target.w && source.h == target.h && tint == 0xFFFFFFFFu) {
    drawn = TextureFor(*texture, level);
    from.x += source.x;
    from.y += source.y;
  } else {
    drawn = _scaledCopies.Get(
        {texture->Id(), static_cast<int>(level), source.x, source.y, source.w, source.h, target.w, target.h, tint},
        pixels);
  }
  if (drawn == nullptr) return false;
  SDL_RenderCopy(_renderer, drawn, &from, &visible);
  return true;
}

void SdlRenderer::Present(const DrawList& list) {
  Draw(list);
  SDL_RenderPresent(_renderer);
}

}  // namespace wg
