#pragma once
// Offscreen pictures in tests: a render module on the offscreen backend, and reading back what it
// drew, kept as a PNG in SKYREND_SCREENSHOT_DIR when that is set (to look at).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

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
