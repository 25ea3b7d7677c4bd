// The narrow drawing interface: a frame is a list of textured, coloured triangles in canvas pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/affine.h"
#include "engine/scene/color.h"

namespace wg {

class Texture;

// Laid out like SDL_Vertex so that a backend can hand the array over as it is.
struct DrawVertex {
  float x, y;          // canvas pixels, origin top left, y down
  uint8_t r, g, b, a;  // modulates the texture
  float u, v;          // 0..1 of the texture
};

// A run of triangles with one texture. Its vertices are contiguous and its indices count from its first vertex,
// so that a backend hands each batch only its own vertices.
struct DrawBatch {
  const Texture* texture;  // null: plain colour
  int firstVertex;
  int vertexCount;
  int firstIndex;
  int indexCount;
};

class DrawList {
 public:
  void Reset(int canvasWidth, int canvasHeight, Color clear);
  // Adds a convex polygon (a fan around its first vertex); one reaching far past the canvas is cut at its edges.
  void AddPolygon(const Texture* texture, const DrawVertex* vertices, int count);
  [[nodiscard]] const std::vector<DrawVertex>& Vertices() const { return _vertices; }
  [[nodiscard]] const std::vector<int>& Indices() const { return _indices; }
  [[nodiscard]] const std::vector<DrawBatch>& Batches() const { return _batches; }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] Color ClearColor() const { return _clear; }

 private:
  void AddConvex(const Texture* texture, const DrawVertex* vertices, int count);

  std::vector<DrawVertex> _vertices;
  std::vector<int> _indices;
  std::vector<DrawBatch> _batches;
  int _width = 0;
  int _height = 0;
  Color _clear;
};

// What a front end draws with. The null renderer draws nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Present(const DrawList& list) = 0;
};

class NullRenderer final : public Renderer {
 public:
  void Present(const DrawList& list) override { _lastTriangles = list.Indices().size() / 3; }
  [[nodiscard]] size_t LastTriangleCount() const { return _lastTriangles; }

 private:
  size_t _lastTriangles = 0;
};

// Handed to Component::Draw: the node's own space to canvas pixels, and its cascaded opacity.
struct DrawContext {
  DrawList& list;
  Affine2D toPixels;
  float alpha;
};

}  // namespace wg
