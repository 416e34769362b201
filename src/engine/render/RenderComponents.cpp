// Component types and asset loaders of the presentation layer.
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/serial/Registry.h"

namespace engine {

void RegisterRenderComponents() {
  RegisterRenderAssets();
  // Renderer2D has no entry because its Draw is pure virtual and no object of it can exist.
  // QuadMesh and ParticleEmitter bring in its sorting fields by calling Renderer2D::Fields first
  // in their own Fields.
  RegisterComponent<OrthographicCamera>("OrthographicCamera");
  RegisterComponent<SpriteRenderer>("SpriteRenderer");
  RegisterComponent<QuadMesh>("QuadMesh");
  RegisterComponent<ParticleEmitter>("ParticleEmitter");
  RegisterComponent<Animator>("Animator");
  RegisterComponent<FollowCamera>("FollowCamera");
}

}  // namespace engine
