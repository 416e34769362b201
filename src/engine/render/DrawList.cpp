/*
 * Records quads, triangles and text as small commands whose index leads into a separate array for
 * each kind, so that sorting moves only 32-bit numbers and never the payloads. Sort key and clip
 * are state of the list: each command takes the values current when it is recorded. The expected
 * order is Clear, record, Sort, then read or hash. The list keeps texture pointers without owning
 * them, so textures must outlive its use. A separate process-wide registry holds the screen
 * drawers.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

// The argument only selects the overload by its type. The array is static because the returned
// span points into it.
std::span<const std::pair<std::string_view, BlendMode>> EnumEntries(BlendMode) {
  static const std::array<std::pair<std::string_view, BlendMode>, 3> e{
      {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}, {"None", BlendMode::None}}};
  return e;
}

// Also resets the sort key and the clip stack, so neither carries over from the last recording.
// The vectors keep their capacity for reuse.
void DrawList::Clear() {
  key_ = {};
  commands_.clear();
  order_.clear();
  quads_.clear();
  geometries_.clear();
  texts_.clear();
  textArena_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  clipStack_.clear();
}

// The stack holds positions in clips_ plus one, leaving 0 for "no clip". Pushing {300, 50, 400,
// 200} inside {100, 100, 400, 300} stores {300, 100, 200, 150}.
void DrawList::PushClip(Rect r) {
  if (!clipStack_.empty() && clipStack_.back() > 0) {
    const Rect& o = clips_[clipStack_.back() - 1u];
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
    // Rectangles that do not overlap give a width or height of 0, not a negative one.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  clipStack_.push_back(static_cast<uint16_t>(std::min<size_t>(clips_.size(), 0xffff)));
}

// The rectangle stays in clips_, since recorded commands still refer to it. An empty stack is left
// alone.
void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Push(Kind kind, BlendMode blend, uint32_t index) {
  uint16_t clip = clipStack_.empty() ? 0 : clipStack_.back();
  // seq doubles as the command's index in commands_, which is why order_ can store it and Sort can
  // look commands up by it.
  auto seq = static_cast<uint32_t>(commands_.size());
  commands_.push_back(Command{kind, blend, clip, seq, index, key_});
  order_.push_back(seq);
}

void DrawList::DrawQuad(const QuadDraw& quad) {
  if (quad.dest.width == 0 || quad.dest.height == 0 || quad.color.a <= 0) return;
  quads_.push_back(quad);
  Push(Kind::Quad, quad.blend, static_cast<uint32_t>(quads_.size() - 1));
}

void DrawList::FillRect(Rect rect, Color color, BlendMode blend) {
  QuadDraw q;
  q.dest = rect;
  q.color = color;
  q.blend = blend;
  DrawQuad(q);
}

DrawList::GeometrySlot DrawList::AddGeometry(const Texture* texture, size_t vertexCount, size_t indexCount,
                                             BlendMode blend) {
  // The offsets are taken before the arrays grow: after 4 vertices and 6 indices, the next
  // geometry starts at 4 and 6. Index values stay relative to firstVertex.
  Geometry g{texture, static_cast<uint32_t>(vertices_.size()), static_cast<uint32_t>(vertexCount),
             static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(indexCount)};
  vertices_.resize(vertices_.size() + vertexCount);
  indices_.resize(indices_.size() + indexCount);
  geometries_.push_back(g);
  Push(Kind::Geometry, blend, static_cast<uint32_t>(geometries_.size() - 1));
  return {std::span<Vertex>(vertices_.data() + g.firstVertex, vertexCount),
          std::span<int>(indices_.data() + g.firstIndex, indexCount)};
}

void DrawList::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) {
  if (vertices.empty() || indices.size() < 3) return;
  auto slot = AddGeometry(texture, vertices.size(), indices.size(), blend);
  std::copy(vertices.begin(), vertices.end(), slot.vertices.begin());
  std::copy(indices.begin(), indices.end(), slot.indices.begin());
}

void DrawList::DrawText(const TextDraw& text) {
  if (text.text.empty() || text.color.a <= 0) return;
  Text t{text, static_cast<uint32_t>(textArena_.size()), static_cast<uint32_t>(text.text.size())};
  // The caller's view may not outlive this call, so it is dropped. An offset replaces it because
  // the arena can move as it grows.
  t.draw.text = {};
  textArena_.append(text.text);
  texts_.push_back(t);
  Push(Kind::Text, BlendMode::Alpha, static_cast<uint32_t>(texts_.size() - 1));
}

void DrawList::Sort() {
  // seq is unique, so a plain sort with seq as the last key is stable.
  std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
    const Command& a = commands_[ia];
    const Command& b = commands_[ib];
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    // Reversed on purpose: with equal layer and order, depth 5 comes before depth 2, so nearer
    // things cover farther ones.
    if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
    return a.seq < b.seq;
  });
}

// ---- screen drawers ----

namespace {
std::vector<ScreenDrawer*>& Drawers() {
  // Built on first use, so a drawer registered during static initialization finds it ready.
  static std::vector<ScreenDrawer*> d;
  return d;
}
}  // namespace

// Keeps a destroyed drawer from staying in the registry as a dangling pointer.
ScreenDrawer::~ScreenDrawer() { UnregisterScreenDrawer(this); }

void RegisterScreenDrawer(ScreenDrawer* drawer) {
  auto& d = Drawers();
  // Null and already registered drawers are ignored; a repeated call keeps the original position.
  if (drawer && std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void UnregisterScreenDrawer(ScreenDrawer* drawer) { std::erase(Drawers(), drawer); }

std::vector<ScreenDrawer*> ScreenDrawers() {
  // Sorting a copy keeps the registry in registration order, which stable_sort uses to settle
  // equal screenOrder() values.
  std::vector<ScreenDrawer*> out = Drawers();
  std::stable_sort(out.begin(), out.end(),
                   [](ScreenDrawer* a, ScreenDrawer* b) { return a->screenOrder() < b->screenOrder(); });
  return out;
}

namespace {
// FNV-1a over the values a picture depends on (floats by their bits).
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void U(uint64_t v) { Bytes(&v, sizeof v); }
  // Comparing bits means 0.0 and -0.0 hash differently.
  void F(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U(bits);
  }
  void R(const Rect& r) {
    F(r.x);
    F(r.y);
    F(r.width);
    F(r.height);
  }
  void C(const Color& c) {
    F(c.r);
    F(c.g);
    F(c.b);
    F(c.a);
  }
  void T(const Texture* t) {
    // The version makes changed contents of the same texture change the hash.
    U(t ? t->id() : 0);
    U(t ? t->version() : 0);
  }
};
}  // namespace

uint64_t DrawList::Signature() const {
  Hasher x;
  x.U(order_.size());
  // Hashes follow order_, so swapping two different commands changes the result; sort keys count
  // only through that order.
  for (uint32_t i : order_) x.U(CommandSignature(i));
  return x.h;
}

uint64_t DrawList::CommandSignature(uint32_t i) const {
  Hasher x;
  {
    const Command& c = commands_[i];
    x.U(static_cast<uint64_t>(c.kind) | static_cast<uint64_t>(c.blend) << 8);
    // The clip is hashed by its rectangle, not its number, so the same clip at another position in
    // clips_ gives the same hash.
    if (c.clip) x.R(clips_[c.clip - 1u]);
    else x.U(0);
    switch (c.kind) {
      case Kind::Quad: {
        const QuadDraw& q = quads_[c.index];
        x.T(q.texture);
        x.R(q.source);
        x.R(q.dest);
        x.F(q.rotation);
        x.F(q.pivot.x);
        x.F(q.pivot.y);
        x.U(static_cast<uint64_t>(q.flipX) | static_cast<uint64_t>(q.flipY) << 1 | static_cast<uint64_t>(q.blend) << 2);
        x.C(q.color);
        x.F(q.border.left);
        x.F(q.border.bottom);
        x.F(q.border.right);
        x.F(q.border.top);
        x.F(q.borderScale);
        break;
      }
      case Kind::Geometry: {
        const Geometry& g = geometries_[c.index];
        x.T(g.texture);
        for (uint32_t v = 0; v < g.vertexCount; ++v) {
          const Vertex& vx = vertices_[g.firstVertex + v];
          x.F(vx.position.x);
          x.F(vx.position.y);
          x.Bytes(&vx.color, sizeof vx.color);
          x.F(vx.uv.x);
          x.F(vx.uv.y);
        }
        x.Bytes(indices_.data() + g.firstIndex, g.indexCount * sizeof(int));
        break;
      }
      case Kind::Text: {
        const Text& t = texts_[c.index];
        const std::string_view s = TextOf(t);
        x.U(s.size());
        x.Bytes(s.data(), s.size());
        x.R(t.draw.box);
        x.F(t.draw.size);
        x.C(t.draw.color);
        // Packs bold in bit 0, align from bit 1, valign from bit 4 and wrap in bit 7: bold, Right,
        // Middle without wrap is 1 + 4 + 16 = 21.
        x.U(static_cast<uint64_t>(t.draw.bold) | static_cast<uint64_t>(t.draw.align) << 1 |
            static_cast<uint64_t>(t.draw.valign) << 4 | static_cast<uint64_t>(t.draw.wrap) << 7);
        break;
      }
    }
  }
  return x.h;
}

}  // namespace engine
