/*
 * Gives engine tests a private world: SetUp registers the component types, points the global asset
 * root and log sink at this test, and only then builds the engine; TearDown destroys the engine
 * and then puts root and sink back. Tests write files with WriteAsset, advance time with Frames
 * and check what was logged in errors and infos.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/Assets.h"
#include "engine/serial/ComponentTypes.h"

namespace enginetest {

// A fresh engine per test, a temporary asset folder and captured log lines.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineComponents();
    // Process id and test name keep parallel test processes apart; remove_all clears what a
    // crashed run left.
    dir_ = std::filesystem::temp_directory_path() /
           ("skyrend_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    savedRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(dir_.string());
    engine::Assets::ClearCache();
    savedSink_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view s) {
      (l == engine::LogLevel::Error ? errors : infos).emplace_back(s);
    });
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    // The engine goes first, while the sink, which captures this, and the asset root are still the
    // test's own.
    engine_.reset();
    engine::Assets::ClearCache();
    engine::Assets::SetRoot(savedRoot_);
    engine::Log::SetSink(savedSink_);
    std::filesystem::remove_all(dir_);
  }
  void WriteAsset(const std::string& path, const std::string& text) {
    auto full = dir_ / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  engine::Engine& E() { return *engine_; }

  std::vector<std::string> errors, infos;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path dir_;
  std::string savedRoot_;
  engine::Log::Sink savedSink_;
};

}  // namespace enginetest
