#pragma once
// The shipped main scene (its interface holds the pause and result windows) with the boot object
// for the game-wide pause, the catalogue and an empty store; web addresses are caught, not opened.

#include <memory>
#include <string>
#include <vector>

#include "../../progression/ProgressionFixture.h"
#include "airplane/AirplaneCtrl.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Ads.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/OpenURL.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Main.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {
void RegisterGameComponents();
}

namespace resulttest {

// Stands in for the windows other parts build: remembers the options of its latest opening.
class StubWindowCtrl : public Quorvel::ClosableWindowCtrl {
 public:
  std::shared_ptr<Quorvel::ClosableWindowOptions> lastOptions;
  void Init(std::shared_ptr<Quorvel::ClosableWindowOptions> options) override {
    ClosableWindowCtrl::Init(options);
    lastOptions = options;
  }
  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
  }
};

class WindowsTest : public missiontest::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    // A player who has been through the flight school starts at the main menu.
    if (tutorialFinished) store->SetData(Quorvel::StoreKeys::TUTORIAL_FINISHED, 1);
    static bool registered = [] {
      Quorvel::RegisterGameComponents();
      engine::RegisterComponent<StubWindowCtrl>("StubWindowCtrl");
      return true;
    }();
    (void)registered;
    previousOpener = engine::SetOpenURLHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Advertisements that load at once and end only when the test says.
    auto backend = std::make_unique<engine::ScriptedAdBackend>();
    ads = backend.get();
    engine::InstallAdBackend(std::move(backend));
    std::string error;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", error)) << error;
    engine::GameObject::Create("Main")->AddComponent<Quorvel::Main>();
    Frames(2);
    sc = Quorvel::SceneController::instance.get();
    ui = Quorvel::UIController::instance.get();
    ASSERT_TRUE(sc);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(ui->PauseWindow);
    ASSERT_TRUE(ui->ResultWindow);
  }
  void TearDown() override {
    stubs_.clear();
    engine::SetOpenURLHandler(previousOpener);
    engine::Time::set_timeScale(1);
    ShippedContentTest::TearDown();
    engine::InstallAdBackend(nullptr);
  }

  // A stand-in template for a window of another part, set into the controller's field.
  StubWindowCtrl* Stub(engine::Ref<Quorvel::ClosableWindowCtrl>& field, const std::string& name) {
    auto t = engine::GameObject::CreateTemplate(name);
    t->AddComponent<engine::ui::RectTransform>();
    auto* w = t->AddComponent<StubWindowCtrl>();
    field = engine::Ref<Quorvel::ClosableWindowCtrl>(w);
    stubs_.push_back(std::move(t));
    return w;
  }
  template <class O>
  const O* LastOpened(const engine::Ref<Quorvel::ClosableWindowCtrl>& field) const {
    auto* open = dynamic_cast<StubWindowCtrl*>(ui->WindowManager->GetOpenWindow(field.get()));
    return open ? dynamic_cast<const O*>(open->lastOptions.get()) : nullptr;
  }
  template <class T>
  T* Open() const {
    return ui->WindowManager->GetOpenWindow<T>();
  }

  // The airplane held at a share of the leg (0..1) from its starting runway.
  void MoveAlongTheLeg(float share) {
    sc->player->GetRB()->set_bodyType(engine::RigidbodyType2D::Static);
    const auto& runways = sc->stage->Runways;
    const int r = sc->stage->runwayIndex();
    const float a = runways[r]->transform()->position().x, b = runways[r + 1]->transform()->position().x;
    const engine::Vec3 at = sc->player->transform()->position();
    sc->player->transform()->set_position({a + share * (b - a), at.y, at.z});
  }

  bool tutorialFinished = true;
  Quorvel::SceneController* sc = nullptr;
  Quorvel::UIController* ui = nullptr;
  engine::ScriptedAdBackend* ads = nullptr;
  std::vector<std::string> opened;
  engine::OpenURLHandler previousOpener;

 private:
  std::vector<std::unique_ptr<engine::GameObject>> stubs_;
};

}  // namespace resulttest
