#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>

namespace engine {

std::span<const std::pair<std::string_view, BlendMode>> EnumEntries(BlendMode) {
  static const std::array<std::pair<std::string_view, BlendMode>, 3> e{
      {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}, {"None", BlendMode::None}}};
  return e;
}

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

void DrawList::PushClip(Rect r) {
  if (!clipStack_.empty() && clipStack_.back() > 0) {
    const Rect& o = clips_[clipStack_.back() - 1u];
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  clipStack_.push_back(static_cast<uint16_t>(std::min<size_t>(clips_.size(), 0xffff)));
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Push(Kind kind, BlendMode blend, uint32_t index) {
  uint16_t clip = clipStack_.empty() ? 0 : clipStack_.back();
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
    if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
    return a.seq < b.seq;
  });
}

// ---- screen drawers ----

namespace {
std::vector<ScreenDrawer*>& Drawers() {
  static std::vector<ScreenDrawer*> d;
  return d;
}
}  // namespace

ScreenDrawer::~ScreenDrawer() { UnregisterScreenDrawer(this); }

void RegisterScreenDrawer(ScreenDrawer* drawer) {
  auto& d = Drawers();
  if (drawer && std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void UnregisterScreenDrawer(ScreenDrawer* drawer) { std::erase(Drawers(), drawer); }

std::vector<ScreenDrawer*> ScreenDrawers() {
  std::vector<ScreenDrawer*> out = Drawers();
  std::stable_sort(out.begin(), out.end(),
                   [](ScreenDrawer* a, ScreenDrawer* b) { return a->screenOrder() < b->screenOrder(); });
  return out;
}

}  // namespace engine
