#pragma once
// Opaque triangles rasterised as SDL's software renderer rasterises them without blending (corners
// cut to whole pixels, pixel centres, the top-left rule, texture coordinates and corner colours
// interpolated and divided exactly), with the divisions stepped along each row instead of made per
// pixel. Used where every pixel drawn is opaque, so that the result can be laid over the picture.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RetainedLayer.h"

namespace engine {

// Where the triangles of `indices` over `vertices` (target pixels) draw: their box within `clip`.
PixelBox TrianglesBox(const Vertex* vertices, const int* indices, int count, const PixelBox& clip);

// Draws the triangles into `out` (ARGB, `box` of the target, rows of box width), leaving pixels
// no triangle covers alone. texture: RGBA pixels (width x height), or nullptr for corner colours
// alone; every sampled texel must be opaque.
void RasteriseOpaque(const Vertex* vertices, const int* indices, int count, const uint8_t* texture, int width,
                     int height, const PixelBox& clip, const PixelBox& box, uint32_t* out);

}  // namespace engine
