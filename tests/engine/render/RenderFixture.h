#pragma once
#include <string>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace enginetest {

// An engine that renders offscreen with SDL's software renderer, and a camera of size 5 at the
// origin: 108 pixels per unit, the world origin at pixel (960, 540).
class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    auto backend = engine::CreateOffscreenBackend(error);
    ASSERT_TRUE(backend) << error;
    render_ = std::make_unique<engine::RenderModule>(std::move(backend));
    E().AddModule(render_.get());
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::OrthographicCamera>();
    camera->backgroundColor = engine::Color::Black();
  }
  void TearDown() override {
    E().RemoveModule(render_.get());
    EngineTest::TearDown();
    render_.reset();
  }
  engine::RenderModule& R() { return *render_; }
  // Renders one frame and reads the picture back.
  const engine::Image& Shot() {
    Frames(1);
    EXPECT_TRUE(R().ReadPixels(image_));
    return image_;
  }
  // Writes a picture into the temporary asset folder.
  void WritePng(const std::string& path, const engine::Texture& t) {
    engine::Image img{t.width(), t.height(), std::vector<uint8_t>(t.pixels(), t.pixels() + t.width() * t.height() * 4)};
    std::string err;
    auto full = engine::Assets::Root() + "/" + path;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    ASSERT_TRUE(img.SavePNG(full, err)) << err;
  }

  engine::OrthographicCamera* camera = nullptr;

 private:
  std::unique_ptr<engine::RenderModule> render_;
  engine::Image image_;
};

// 2 x 2 pixels: red, green on the top row; blue, white below.
inline std::shared_ptr<engine::Texture> FourColours() {
  return engine::Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

constexpr engine::Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

}  // namespace enginetest

namespace engine {
inline std::ostream& operator<<(std::ostream& o, const Color32& c) {
  return o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
