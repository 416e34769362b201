#pragma once
// The drawing API.
//
// A frame is drawn in two passes into one 1920 x 1080 picture (the reference resolution; the
// window shows it letterboxed, scaled nearest-neighbour):
//   1. the world pass: every enabled Renderer2D (SpriteRenderer, QuadMesh, ParticleEmitter...)
//      draws through the main OrthographicCamera, whose View maps world units (y up) to pixels;
//   2. the screen pass: every registered ScreenDrawer (UI canvases) draws in reference pixels.
// Both passes record into a DrawList; nothing touches the backend until the list is complete.
//
// Coordinates in a DrawList are reference pixels: origin at the top-left, x right, y down.
// Rotations are degrees counter-clockwise as seen on the screen (the same sense as a world
// rotation). Texture rectangles are texture pixels from the top-left; vertex texture coordinates
// are 0..1 from the top-left.
//
// Order: commands are drawn by sort key (layer, then order, then depth: a larger depth is farther
// and drawn first), then in the order they were recorded. SetSortKey applies to the commands that
// follow it. Clip rectangles (PushClip/PopClip) apply to the commands recorded while they are
// pushed and nest by intersection; sorting keeps each command's clip.
//
//   list.SetSortKey({.layer = 0, .order = 10});
//   list.PushClip({100, 100, 400, 300});
//   list.DrawQuad({.texture = tex, .source = {0, 0, 32, 32}, .dest = {120, 120, 64, 64}, .rotation = 15});
//   list.DrawText({.text = "FUEL", .box = {100, 100, 400, 60}, .size = 48, .bold = true});
//   list.PopClip();
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

constexpr int kReferenceWidth = 1920;
constexpr int kReferenceHeight = 1080;

enum class BlendMode : uint8_t { Alpha, Additive, None };
// Names for scene files: "Alpha", "Additive", "None".
std::span<const std::pair<std::string_view, BlendMode>> EnumEntries(BlendMode);

// Laid out like SDL_Vertex so that a backend can pass vertices on without copying.
struct Vertex {
  Vec2 position;                      // reference pixels
  Color32 color{255, 255, 255, 255};
  Vec2 uv;                            // 0..1 from the top-left of the texture
};

inline Color32 ToColor32(Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A textured (or, without texture, solid) rectangle.
struct QuadDraw {
  const Texture* texture = nullptr;  // nullptr: filled with color
  Rect source{};                     // picture pixels; width or height 0: the whole texture
  Rect dest{};                       // reference pixels before rotation
  float rotation = 0;                // degrees counter-clockwise, around the pivot
  Vec2 pivot{0.5f, 0.5f};            // 0..1 of dest, from its top-left
  bool flipX = false, flipY = false;
  Color color = Color::White();      // tint (multiplied with the texture)
  SliceBorder border;                // 9-slice: borders of the source in picture pixels
  float borderScale = 1;             // reference pixels per picture pixel for the borders
  BlendMode blend = BlendMode::Alpha;

  // A sprite into a rectangle; sliced keeps the sprite's borders at borderScale.
  static QuadDraw OfSprite(const Sprite& sprite, Rect dest, bool sliced = false, float borderScale = 1) {
    QuadDraw q;
    q.texture = sprite.texture.get();
    q.source = sprite.rect;
    q.dest = dest;
    if (sliced) q.border = sprite.border;
    q.borderScale = borderScale;
    return q;
  }
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct TextDraw {
  std::string_view text;             // UTF-8; copied when recorded
  Rect box{};                        // reference pixels; the text is aligned inside it
  float size = 32;                   // font size in reference pixels
  bool bold = false;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = false;                 // break lines at the box width
};

struct SortKey {
  int layer = 0;      // sorting layer position (SortingLayers)
  int order = 0;      // order in layer
  float depth = 0;    // world z; larger is farther and drawn first
};

class DrawList {
 public:
  enum class Kind : uint8_t { Quad, Geometry, Text };
  struct Command {
    Kind kind;
    BlendMode blend;
    uint16_t clip;      // 0: no clip; else clips()[clip - 1]
    uint32_t seq;       // recording order
    uint32_t index;     // into quads(), geometries() or texts()
    SortKey key;
  };
  struct Geometry {
    const Texture* texture;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
  };
  struct Text {
    TextDraw draw;       // draw.text is empty; TextOf gives the recorded text
    uint32_t offset, length;
  };
  std::string_view TextOf(const Text& t) const { return std::string_view(textArena_).substr(t.offset, t.length); }

  void Clear();
  void SetSortKey(SortKey key) { key_ = key; }
  SortKey sortKey() const { return key_; }

  // Intersected with the current clip; PopClip restores the previous one.
  void PushClip(Rect rect);
  void PopClip();

  void DrawQuad(const QuadDraw& quad);
  void FillRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
  // Triangles; indices refer to the given vertices. Without texture the vertex colours fill them.
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                    BlendMode blend = BlendMode::Alpha);
  // Reserves room for triangles and returns it to be filled in place (no copy); the spans stay
  // valid until the next call on this list. Indices are relative to the returned vertices.
  struct GeometrySlot {
    std::span<Vertex> vertices;
    std::span<int> indices;
  };
  GeometrySlot AddGeometry(const Texture* texture, size_t vertexCount, size_t indexCount,
                           BlendMode blend = BlendMode::Alpha);
  void DrawText(const TextDraw& text);

  // Sorts the commands into drawing order (stable).
  void Sort();
  // Commands in drawing order once sorted, else in recording order.
  const std::vector<uint32_t>& order() const { return order_; }
  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<QuadDraw>& quads() const { return quads_; }
  const std::vector<Geometry>& geometries() const { return geometries_; }
  const std::vector<Text>& texts() const { return texts_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Rect>& clips() const { return clips_; }
  size_t size() const { return commands_.size(); }
  // A hash of everything the sorted list would draw (textures by id and version), so that a frame
  // that would draw the same picture again can be told apart cheaply.
  uint64_t Signature() const;
  // A hash of what one command draws (by its index in commands()), its clip included.
  uint64_t CommandSignature(uint32_t index) const;

 private:
  void Push(Kind kind, BlendMode blend, uint32_t index);
  SortKey key_;
  std::vector<Command> commands_;
  std::vector<uint32_t> order_;
  std::vector<QuadDraw> quads_;
  std::vector<Geometry> geometries_;
  std::vector<Text> texts_;
  std::string textArena_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  std::vector<uint16_t> clipStack_;
};

// Something that draws in the screen pass (a UI canvas). Register it with RegisterScreenDrawer
// while it should draw; drawers run in order of screenOrder(), then of registration.
class ScreenDrawer {
 public:
  virtual ~ScreenDrawer();
  virtual void DrawScreen(DrawList& list) = 0;
  virtual int screenOrder() const { return 0; }
};
void RegisterScreenDrawer(ScreenDrawer* drawer);
void UnregisterScreenDrawer(ScreenDrawer* drawer);
std::vector<ScreenDrawer*> ScreenDrawers();

}  // namespace engine
