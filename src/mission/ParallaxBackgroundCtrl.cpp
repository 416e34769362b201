#include "mission/ParallaxBackgroundCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quorvel {

void ParallaxBackgroundCtrl::Init() {
  // The camera and the picture's size come from the renderer once it exists.
  if (!cameraTransform || textureUnitSizeX <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  lastCameraPosition = cameraTransform->position();
  _isInitialised = true;
}

void ParallaxBackgroundCtrl::LateUpdate() {
  if (!_isInitialised || !cameraTransform) return;
  engine::Transform* t = transform();
  const engine::Vec3 cam = cameraTransform->position();
  const engine::Vec3 delta = cam - lastCameraPosition;
  engine::Vec3 p = t->position();
  p = {p.x + delta.x * parallaxEffectMultiplier.x, p.y + delta.y * parallaxEffectMultiplier.y, p.z};
  t->set_position(p);
  lastCameraPosition = cam;
  if (infiniteHorizontal && textureUnitSizeX > 0 && std::fabs(cam.x - p.x) >= textureUnitSizeX) {
    // fmod keeps the sign of the dividend.
    p = {cam.x + std::fmod(cam.x - p.x, textureUnitSizeX), p.y, 0};
    t->set_position(p);
  }
  if (infiniteVertical && textureUnitSizeY > 0 && std::fabs(cam.y - p.y) >= textureUnitSizeY) {
    p = {p.x, cam.y + std::fmod(cam.y - p.y, textureUnitSizeY), 0};
    t->set_position(p);
  }
}

}  // namespace Quorvel
