/*
 * Swaps each platform service for a recording double and adds the two service controllers to the
 * scene, so that what a window does ends up in lists a test can read. SetUp gives the engine
 * ownership of each double and keeps a raw pointer, which is good only until TearDown, or a test,
 * installs another back end. The two configuration links and the URL opener are shared by the
 * whole process, so they are saved, replaced and put back. A test opens a window through ui, finds
 * it with OpenWindow, drives it with Press and then reads coins, flags and the recorded lists.
 */
#pragma once
// The rate, share and more-games windows over the shipped prefabs and content, opened from the
// shipped main menu and hangar, with in-memory analytics, review and share back ends.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/OpenURL.h"
#include "engine/platform/Review.h"
#include "engine/platform/Share.h"
#include "engine/ui/Selectable.h"
#include "foundation/Config.h"
#include "menus/rewards/MoreGamesWindowCtrl.h"
#include "menus/rewards/RateAppWindowCtrl.h"
#include "menus/rewards/ShareAppWindowCtrl.h"
#include "menus/story/OverlayMessageWindowCtrl.h"
#include "menus/upgrades/UpgradesFixture.h"
#include "services/AnalyticsController.h"
#include "services/InAppReviewController.h"

namespace rewardstest {

using namespace Quorvel;

// A store that counts review requests and answers none.
class CountingReview : public engine::ReviewBackend {
 public:
  std::shared_ptr<engine::ReviewOperation> RequestReviewFlow() override {
    ++requests;
    return std::make_shared<engine::ReviewOperation>();
  }
  std::shared_ptr<engine::ReviewOperation> LaunchReviewFlow(const std::string&) override {
    return std::make_shared<engine::ReviewOperation>();
  }
  // Runs on through a whole test, so a loop takes the value before its press and compares the
  // difference.
  int requests = 0;
};

class Rewards : public upgradestest::Upgrades {
 protected:
  void SetUp() override {
    Upgrades::SetUp();
    ui->RateAppWindow = Template("RateAppWindow");
    ui->ShareAppWindow = Template("ShareAppWindow");
    ui->MoreGamesWindow = Template("MoreGamesWindow");
    ui->OverlayMessageWindow = Template("OverlayMessageWindow");
    // The raw pointer is taken before the move because the unique_ptr is empty afterwards; the
    // other three doubles keep the same order.
    auto a = std::make_unique<engine::MemoryAnalyticsBackend>();
    analytics = a.get();
    engine::InstallAnalyticsBackend(std::move(a));
    auto m = std::make_unique<engine::MemoryAnalyticsBackend>();
    mobileAnalytics = m.get();
    engine::InstallMobileAnalyticsBackend(std::move(m));
    auto r = std::make_unique<CountingReview>();
    review = r.get();
    engine::InstallReviewBackend(std::move(r));
    auto s = std::make_unique<engine::ScriptedShareBackend>();
    share = s.get();
    engine::InstallShareBackend(std::move(s));
    auto* services = engine::GameObject::Create("Services");
    services->AddComponent<AnalyticsController>();
    services->AddComponent<InAppReviewController>();
    savedPromo_ = __Config::appPromo1Link;
    savedApp_ = __Config::appLink;
    __Config::appPromo1Link = "https://skyrend.example/promoted";
    __Config::appLink = "https://skyrend.example/get";
    // The lambda captures this fixture, so it must not stay installed once the fixture is gone.
    // Returning true reports the address as opened, without a browser.
    previousOpener_ = engine::SetOpenURLHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    SetWins(3);  // the hangar shows its share, rate and more-games buttons from two wins
    store->SetCoinCount(1000);
    Frames(1);
  }
  void TearDown() override {
    // The opener goes back first because it points into this fixture. The doubles are replaced
    // only after the base teardown, which therefore still runs with them installed.
    engine::SetOpenURLHandler(previousOpener_);
    __Config::appPromo1Link = savedPromo_;
    __Config::appLink = savedApp_;
    Upgrades::TearDown();
    engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
    engine::InstallMobileAnalyticsBackend(nullptr);
    engine::InstallReviewBackend(nullptr);
    engine::InstallShareBackend(nullptr);
  }

  // A press on the button at `path` of an open window, as a click delivers it.
  void Press(ClosableWindowCtrl* window, const std::string& path) {
    ASSERT_TRUE(window);
    engine::Transform* t = window->transform()->Find(path);
    ASSERT_TRUE(t) << path;
    auto* button = t->gameObject()->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button) << path;
    // OnSubmit is called directly, with no pointer hit test, so a button hidden by itself or by a
    // parent has to be refused here. A failed ASSERT leaves only Press; the calling test goes on.
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << path << " is hidden";
    button->OnSubmit();
  }
  template <class T>
  T* OpenWindow() {
    return ui->WindowManager->GetOpenWindow<T>();
  }
  bool Flag(std::string_view key) { return store->GetDataBool(key, false); }

  engine::MemoryAnalyticsBackend* analytics = nullptr;
  engine::MemoryAnalyticsBackend* mobileAnalytics = nullptr;
  CountingReview* review = nullptr;
  engine::ScriptedShareBackend* share = nullptr;
  std::vector<std::string> opened;

 private:
  std::string savedPromo_, savedApp_;
  engine::OpenURLHandler previousOpener_;
};

}  // namespace rewardstest
