/*
 * Flies a translucent picture of an earlier flight along its recorded track. The constructor picks
 * the mission's best flight from the shelf, reads its track and sprite from the recording's
 * "about" line and creates the object; Tick then moves it by the time since the start. Any step
 * that fails leaves object_ empty, and then Tick and the destructor do nothing. The track
 * functions also turn points into whole-number JSON and back, and TrackAt needs the time order
 * that TrackFromJson enforces.
 */
#include "app/GhostFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Assets.h"
#include "foundation/LocalStore.h"
#include "foundation/ReplayShelf.h"

namespace app {

namespace {
constexpr float kGhostAlpha = 0.4f;

// The "about" line of a kept flight's recording (the last lines; the frames are not read).
bool ReadAbout(const std::string& file, engine::Json& about) {
  std::string text, error;
  if (!engine::ReadWholeFile(file, text, error)) return false;
  // Searched from the end, so the last such line counts; when no newline follows, the text runs to
  // the end of the file.
  const size_t at = text.rfind("{\"about\":");
  if (at == std::string::npos) return false;
  const size_t end = text.find('\n', at);
  try {
    about = engine::Json::parse(text.substr(at, end == std::string::npos ? std::string::npos : end - at))["about"];
  } catch (const engine::Json::exception&) {
    return false;
  }
  return about.is_object();
}

// The mission's best kept flight: its fastest victory, else the one with the most kills.
const Quorvel::ReplayShelf::Flight* Best(const std::vector<Quorvel::ReplayShelf::Flight>& flights, int mission) {
  const Quorvel::ReplayShelf::Flight* best = nullptr;
  for (const auto& f : flights) {
    if (f.mission != mission) continue;
    // A victory replaces any defeat, whatever its kills: 60 s with 1 kill beats a defeat with 9,
    // and 56.6 s then beats 60. Equal flights keep the one listed first.
    if (!best || (f.victory && (!best->victory || f.seconds < best->seconds)) ||
        (!f.victory && !best->victory && f.kills > best->kills))
      best = &f;
  }
  return best;
}
}  // namespace

TrackPoint TrackAt(const std::vector<TrackPoint>& track, double t) {
  if (track.empty()) return {};
  if (t <= track.front().t) return track.front();
  if (t >= track.back().t) return track.back();
  // The first point strictly later than t. The two checks above leave t inside the track, so this
  // is neither the first point nor the end, and the point before it exists. Between points at 0.2
  // s and 0.4 s, t = 0.25 gives k = 0.25, so x going from 10 to 14 stands at 11.
  auto next = std::upper_bound(track.begin(), track.end(), t, [](double v, const TrackPoint& p) { return v < p.t; });
  const TrackPoint& b = *next;
  const TrackPoint& a = *(next - 1);
  const float k = static_cast<float>((t - a.t) / std::max(1e-9, b.t - a.t));
  return {t, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.degrees + (b.degrees - a.degrees) * k};
}

engine::Json TrackJson(const std::vector<TrackPoint>& track) {
  // Whole milliseconds, centimetres and tenths of a degree: plenty for a picture, exact in the
  // file and small.
  auto whole = [](double v, double per) { return static_cast<long>(std::lround(v * per)); };
  engine::Json out = engine::Json::array();
  for (const TrackPoint& p : track) out.push_back({whole(p.t, 1000), whole(p.x, 100), whole(p.y, 100), whole(p.degrees, 10)});
  return out;
}

// Reverses TrackJson: [1200, 350, -40, 155] becomes 1.2 s, x 3.5, y -0.4 and 15.5 degrees. On
// false, out may already hold the points before the bad one.
bool TrackFromJson(const engine::Json& json, std::vector<TrackPoint>& out) {
  out.clear();
  if (!json.is_array()) return false;
  for (const engine::Json& p : json) {
    if (!p.is_array() || p.size() != 4) return false;
    for (const engine::Json& v : p)
      if (!v.is_number_integer()) return false;
    TrackPoint point{p[0].get<long>() / 1000.0, static_cast<float>(p[1].get<long>() / 100.0),
                     static_cast<float>(p[2].get<long>() / 100.0), static_cast<float>(p[3].get<long>() / 10.0)};
    // Equal times pass, but a step back is refused, because TrackAt searches the points by time.
    if (!out.empty() && point.t < out.back().t) return false;
    out.push_back(point);
  }
  return true;
}

GhostFlight::GhostFlight(int mission, double startTime) : startTime_(startTime) {
  if (engine::ProcessStore().GetInt(Quorvel::StoreKeys::GHOSTS, 1) == 0) return;
  std::vector<Quorvel::ReplayShelf::Flight> flights;
  std::string error;
  if (!Quorvel::ReplayShelf::List(flights, error)) return;
  // Points into flights, so it is good only while that vector lives unchanged.
  const Quorvel::ReplayShelf::Flight* best = Best(flights, mission);
  engine::Json about;
  if (!best || !ReadAbout((Quorvel::ReplayShelf::Folder() / best->file).string(), about) || !about.contains("flight"))
    return;
  const engine::Json& flight = about["flight"];
  // The file is the player's: a field of the wrong shape means no ghost, not a fault.
  auto text = [&flight](const char* key, const std::string& otherwise) {
    return flight.is_object() && flight.contains(key) && flight[key].is_string() ? flight[key].get<std::string>() : otherwise;
  };
  if (!flight.is_object() || !flight.contains("track") || !TrackFromJson(flight["track"], track_) || track_.empty()) return;
  const std::string picture = text("picture", "");
  std::shared_ptr<const engine::Sprite> sprite =
      picture.starts_with("sprites/") ? engine::Assets::Load<engine::Sprite>(picture, error) : nullptr;
  if (!sprite) return;
  engine::GameObject* ghost = engine::GameObject::Create("Ghost");
  auto* renderer = ghost->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->color = engine::Color{1, 1, 1, kGhostAlpha};
  renderer->sortingLayerName = text("layer", "Default");
  // One below the airplane's recorded order, so an order of 100 puts the ghost at 99, behind an
  // airplane on the same layer. Without a whole number it becomes -1.
  renderer->sortingOrder = (flight.contains("order") && flight["order"].is_number_integer() ? flight["order"].get<int>() : 0) - 1;
  object_ = engine::Ref<engine::GameObject>(ghost);
  engine::Log::Debug("ghost: " + best->file);
  // Puts the ghost at its place at once, so it is not drawn at the origin first.
  Tick(startTime);
}

GhostFlight::~GhostFlight() {
  // The engine may be gone before the ghost is; then there is nothing to ask for the removal.
  if (object_)
    if (engine::Engine* engine = engine::Engine::TryGet()) engine->Destroy(object_.get());
}

void GhostFlight::Tick(double gameTime) {
  if (!object_) return;
  const double t = gameTime - startTime_;
  const TrackPoint p = TrackAt(track_, t);
  engine::Transform* transform = object_->transform();
  transform->set_position({p.x, p.y, 0});
  transform->set_rotation(p.degrees);
  // Once a second, for the test that compares the drawn ghost with its recording.
  if (const long second = static_cast<long>(t); second != lastLogged_) {
    lastLogged_ = second;
    char line[96];
    std::snprintf(line, sizeof line, "ghost at %.3f: %.3f %.3f", t, static_cast<double>(p.x), static_cast<double>(p.y));
    engine::Log::Debug(line);
  }
}

}  // namespace app
