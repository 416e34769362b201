/*
 * Holds one process-wide list of enabled renderers, which the world pass walks. Each renderer
 * remembers its slot, so disabling blanks that slot without a search.
 */
#include "engine/render/Renderer2D.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
// Enabled renderers in enabling order; a removal leaves a hole that the next walk compacts away.
struct RenderList {
  std::vector<Renderer2D*> items;
  size_t holes = 0;
  int walking = 0;
};
RenderList& List() {
  static RenderList l;
  return l;
}
}  // namespace

// A renderer destroyed while enabled would leave a dangling pointer in the list; after an earlier
// OnDisable this does nothing.
Renderer2D::~Renderer2D() { Renderer2D::OnDisable(); }

void Renderer2D::OnEnable() {
  if (listIndex_ >= 0) return;
  auto& l = List();
  listIndex_ = static_cast<int>(l.items.size());
  l.items.push_back(this);
}

void Renderer2D::OnDisable() {
  if (listIndex_ < 0) return;
  auto& l = List();
  l.items[static_cast<size_t>(listIndex_)] = nullptr;
  listIndex_ = -1;
  // Compacts once holes outnumber live entries: of 5 slots, the third removal does it (6 > 5).
  // During a walk it would shift entries under the loop's index, so it is put off to a later
  // removal.
  if (++l.holes * 2 > l.items.size() && l.walking == 0) {
    size_t w = 0;
    for (Renderer2D* r : l.items)
      if (r) {
        r->listIndex_ = static_cast<int>(w);
        l.items[w++] = r;
      }
    l.items.resize(w);
    l.holes = 0;
  }
}

std::vector<Renderer2D*> Renderer2D::All() {
  std::vector<Renderer2D*> out;
  out.reserve(List().items.size());
  for (Renderer2D* r : List().items)
    if (r) out.push_back(r);
  return out;
}

void Renderer2D::ForEachEnabled(void (*fn)(Renderer2D*, void*), void* user) {
  auto& l = List();
  ++l.walking;
  size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i)
    if (Renderer2D* r = l.items[i]) fn(r, user);
  --l.walking;
}

SortKey Renderer2D::sortKey() const {
  return {SortingLayers::IndexOf(sortingLayerName), sortingOrder, transform()->position().z};
}

}  // namespace engine
