/*
 * Moves a picture layer by a share of the main camera's movement on each axis and brings it back
 * near the camera once it lags by a full picture size. Init measures the picture and has to
 * succeed first; until then LateUpdate returns at once. Between frames the link is
 * lastCameraPosition, so each frame adds just the camera's latest step.
 */
#include "mission/ParallaxBackgroundCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Quorvel {

void ParallaxBackgroundCtrl::Init() {
  if (engine::OrthographicCamera* camera = engine::OrthographicCamera::main())
    cameraTransform = engine::Ref<engine::Transform>(camera->transform());
  // Starting from the camera's present position makes the first LateUpdate move the layer only by
  // what the camera travels after Init, not by its whole distance from the origin.
  if (cameraTransform) lastCameraPosition = cameraTransform->position();
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  const engine::Sprite* sprite = renderer && renderer->sprite ? renderer->sprite.get() : nullptr;
  if (!sprite || !sprite->texture) {
    gameObject()->SetActive(false);
    return;
  }
  const float ppu = sprite->pixelsPerUnit;
  // Whole border pixels are left out of the repeat: a texture 512 wide with borders of 16.5 and 16
  // repeats every 512 - 16 - 16 = 480 pixels.
  const float width = static_cast<float>(sprite->texture->width()) - std::floor(sprite->border.left) -
                      std::floor(sprite->border.right);
  textureUnitSizeX = width / ppu * transform()->lossyScale().x;
  textureUnitSizeY = static_cast<float>(sprite->texture->height()) / ppu;
  // A split screen's other views carry the layer along as this one carries it with the main camera.
  // Its copies and fills (children) go with it.
  for (engine::Renderer2D* r : gameObject()->GetComponentsInChildren<engine::Renderer2D>(true)) {
    r->parallax = parallaxEffectMultiplier;
    r->parallaxRepeat = {infiniteHorizontal ? textureUnitSizeX : 0, infiniteVertical ? textureUnitSizeY : 0};
    r->parallaxAnchor = engine::Ref<engine::Transform>(transform());
  }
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
