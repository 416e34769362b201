#pragma once
// Offscreen pictures in tests: a render module on the offscreen backend, and reading back what it
// drew, kept as a PNG in SKYREND_SCREENSHOT_DIR when that is set (to look at).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"

namespace testing_support {

inline std::unique_ptr<engine::RenderModule> OffscreenRender() {
  std::string error;
  auto backend = engine::CreateOffscreenBackend(error);
  EXPECT_TRUE(backend) << error;
  return backend ? std::make_unique<engine::RenderModule>(std::move(backend)) : nullptr;
}

// The picture last drawn; `file` names it in SKYREND_SCREENSHOT_DIR.
inline engine::Image ReadPicture(engine::RenderModule& render, const std::string& file) {
  engine::Image image;
  EXPECT_TRUE(render.ReadPixels(image));
  if (const char* dir = std::getenv("SKYREND_SCREENSHOT_DIR")) {
    std::string error;
    EXPECT_TRUE(image.SavePNG(std::string(dir) + "/" + file, error)) << error;
  }
  return image;
}

}  // namespace testing_support

namespace testing_support {

// A fixture drawn offscreen. By default only the frame of a picture is drawn (software drawing is
// slow); with keepDrawing every frame is, with a camera for the world pass.
template <class Base>
class OffscreenTest : public Base {
 protected:
  explicit OffscreenTest(bool keepDrawing = false) : keep_(keepDrawing) {}

  void SetUp() override {
    Base::SetUp();
    render = OffscreenRender();
    ASSERT_TRUE(render);
    if (!keep_) return;
    this->E().AddModule(render.get());
    engine::GameObject::Create("Camera")->AddComponent<engine::OrthographicCamera>();
  }
  void TearDown() override {
    if (keep_ && render) this->E().RemoveModule(render.get());
    Base::TearDown();
    render.reset();
  }
  // One frame drawn and read back; `file` names it in SKYREND_SCREENSHOT_DIR.
  const engine::Image& Picture(const std::string& file) {
    if (!keep_) this->E().AddModule(render.get());
    this->Frames(1);
    if (!keep_) this->E().RemoveModule(render.get());
    image = ReadPicture(*render, file);
    return image;
  }

  std::unique_ptr<engine::RenderModule> render;
  engine::Image image;

 private:
  bool keep_;
};

}  // namespace testing_support
