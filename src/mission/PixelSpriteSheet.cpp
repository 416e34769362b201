/*
 * Turns a sprite-sheet description in JSON into frame rectangles and named frame ranges.
 * ReadPixelSpriteSheet parses the text, lets Fill copy the values and then checks them, so Fill
 * alone does not prove that a sheet is usable.
 */
#include "mission/PixelSpriteSheet.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

namespace {
using engine::Json;

// Reads j[a][b]. A missing or non-numeric value gives 0, while one beyond a million either way
// gives -1, which the reader's negative checks then reject. Fractions are cut: 12.7 becomes 12.
int IntAt(const Json& j, const char* a, const char* b) {
  if (!j.is_object() || !j.contains(a) || !j[a].is_object()) return 0;
  const Json& n = j[a];
  if (!n.contains(b) || !n[b].is_number()) return 0;
  // Beyond any picture; a cast of a larger number would be undefined.
  const double v = n[b].get<double>();
  return v >= -1e6 && v <= 1e6 ? static_cast<int>(v) : -1;
}
}  // namespace

void PixelSpriteSheet::Fill(const Json& json) {
  width = height = 0;
  frames.clear();
  tags.clear();
  if (!json.is_object()) return;
  if (json.contains("meta") && json["meta"].is_object()) {
    width = IntAt(json["meta"], "size", "w");
    height = IntAt(json["meta"], "size", "h");
    const Json& meta = json["meta"];
    if (meta.contains("frameTags") && meta["frameTags"].is_array())
      for (const Json& t : meta["frameTags"]) {
        Tag tag;
        // value() throws when the tag is not an object or a field has the wrong type;
        // ReadPixelSpriteSheet catches that and reports it.
        tag.name = t.value("name", std::string());
        tag.from = t.value("from", 0);
        tag.to = t.value("to", 0);
        tags.push_back(tag);
      }
  }
  if (json.contains("frames") && json["frames"].is_array())
    for (const Json& fr : json["frames"])
      frames.push_back({IntAt(fr, "frame", "x"), IntAt(fr, "frame", "y"), IntAt(fr, "frame", "w"), IntAt(fr, "frame", "h")});
}

// Use out just when this returns true: a failure after parsing can leave it partly filled or
// holding rejected values.
bool ReadPixelSpriteSheet(const std::string& text, const std::string& file, PixelSpriteSheet& out, std::string& error) {
  Json json;
  if (!engine::ParseJson(text, file, json, error)) return false;
  if (!json.is_object()) {
    error = file + ": not a sprite-sheet description (expected an object)";
    return false;
  }
  try {
    out.Fill(json);
  } catch (const Json::exception& e) {
    error = file + ": " + engine::JsonReason(e);
    return false;
  }
  if (out.width < 0 || out.height < 0) {
    error = file + ": meta.size: must not be negative";
    return false;
  }
  for (size_t i = 0; i < out.frames.size(); ++i) {
    const PixelSpriteSheet::Frame& f = out.frames[i];
    if (f.x < 0 || f.y < 0 || f.w < 0 || f.h < 0) {
      error = file + ": frames[" + std::to_string(i) + "].frame: must not be negative";
      return false;
    }
  }
  // Both ends are inclusive: with 4 frames, 0 to 3 and 2 to 2 pass, while 1 to 4 fails. A sheet
  // without frames can have no tags.
  for (const PixelSpriteSheet::Tag& t : out.tags)
    if (t.from < 0 || t.to < t.from || t.to >= static_cast<int>(out.frames.size())) {
      error = file + ": meta.frameTags '" + t.name + "': from and to must name frames in order";
      return false;
    }
  return true;
}

}  // namespace Quorvel
