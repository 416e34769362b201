// Component types and asset loaders of the presentation layer.
#include "engine/render/Camera.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/serial/Registry.h"

namespace engine {

void RegisterRenderComponents() {
  RegisterRenderAssets();
  RegisterComponent<OrthographicCamera>("OrthographicCamera");
  RegisterComponent<SpriteRenderer>("SpriteRenderer");
  RegisterComponent<QuadMesh>("QuadMesh");
}

}  // namespace engine
