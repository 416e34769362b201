#pragma once
// The shipped main scene with the boot object (for the game-wide pause), the catalogue, an empty
// store and the interface with the pause and result windows; web addresses are caught, not opened.

#include <memory>
#include <string>
#include <vector>

#include "../../progression/ProgressionFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/OpenURL.h"
#include "engine/render/Texture.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Main.h"
#include "mission/SceneController.h"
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
    std::string error;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", error)) << error;
    engine::GameObject::Create("Main")->AddComponent<Quorvel::Main>();
    if (!Quorvel::UIController::instance) BuildInterface();
    Frames(2);
    sc = Quorvel::SceneController::instance.get();
    ui = Quorvel::UIController::instance.get();
    ASSERT_TRUE(sc);
    ASSERT_TRUE(ui);
  }
  void TearDown() override {
    stubs_.clear();
    engine::SetOpenURLHandler(previousOpener);
    engine::Time::set_timeScale(1);
    ShippedContentTest::TearDown();
  }

  // The interface root as the main scene will hold it: two window layers and the window templates.
  void BuildInterface() {
    auto* root = engine::GameObject::Create("UI");
    root->SetActive(false);
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Canvas>();
    auto layer = [root](const char* name) {
      auto* g = engine::GameObject::Create(name, root->transform());
      auto* rt = g->AddComponent<engine::ui::RectTransform>();
      rt->SetAnchors({0, 0}, {1, 1});
      rt->set_sizeDelta({0, 0});
      return g->transform();
    };
    auto* wm = root->AddComponent<Quorvel::WindowManager>();
    wm->WindowsContainer = engine::Ref<engine::Transform>(layer("WindowsContainer"));
    wm->TopWindowsContainer = engine::Ref<engine::Transform>(layer("TopWindowsContainer"));
    auto* controller = root->AddComponent<Quorvel::UIController>();
    controller->WindowManager = engine::Ref<Quorvel::WindowManager>(wm);
    controller->PauseWindow = Template("PauseWindow");
    controller->ResultWindow = Template("ResultWindow");
    // The coin icon and the enemy thumbnails the result window shows.
    for (const char* name : {"icon_coin_64", "thumb_soldier", "thumb_rocket_launcher_2", "thumb_chain_shoot_vehicle_2"}) {
      std::string error;
      auto sprite = engine::Assets::Load<engine::Sprite>(std::string("sprites/ui.json#") + name, error);
      EXPECT_TRUE(sprite) << error;
      controller->sprites.push_back(sprite);
    }
    root->SetActive(true);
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
  engine::Ref<Quorvel::ClosableWindowCtrl> Template(const std::string& name) {
    std::string error;
    engine::GameObject* t = engine::Assets::LoadPrefab("prefabs/ui/windows/" + name + ".json", error);
    EXPECT_TRUE(t) << error;
    return engine::Ref<Quorvel::ClosableWindowCtrl>(t ? t->GetComponent<Quorvel::ClosableWindowCtrl>() : nullptr);
  }
  template <class T>
  T* Open() const {
    return ui->WindowManager->GetOpenWindow<T>();
  }

  Quorvel::SceneController* sc = nullptr;
  Quorvel::UIController* ui = nullptr;
  std::vector<std::string> opened;
  engine::OpenURLHandler previousOpener;

 private:
  std::vector<std::unique_ptr<engine::GameObject>> stubs_;
};

}  // namespace resulttest
