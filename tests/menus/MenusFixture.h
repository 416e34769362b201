/*
 * Builds on the mission fixture the interface that menu tests drive: a canvas with two window
 * layers, a window manager and a UIController whose window slots are filled with templates. SetUp
 * extends the stage and mission data first and then wires the interface. Tests usually store a
 * number of wins, open a window through the controller, let a frame pass and inspect the live
 * copy, while the controller's slots keep holding the templates. Bare templates are owned by the
 * fixture and released before the base teardown.
 */
#pragma once
// The menu windows over the mission fixture: the shipped window prefabs, opened through the
// interface controller, and week 2's stage with runways 2500 units apart.

#include <string>

#include "engine/serial/Assets.h"
#include "engine/ui/Canvas.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/MissionLoadingWindowCtrl.h"
#include "menus/MissionsWindowCtrl.h"
#include "mission/MissionFixture.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace menustest {

class MenusTest : public missiontest::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    auto* week2 = MakeStage("Week2", {{0, 40, false}, {2500, 40, false}, {5000, 40, false}});
    sc->StageItems.push_back(engine::Ref<Quorvel::StageItemCtrl>(week2->GetComponent<Quorvel::StageItemCtrl>()));
    // Index is mission number minus one. With runwayIndex 0, mission 4 covers the 2500 units
    // between the first two runways.
    sc->missionConfigs[3].weekIndex = 2;  // mission 4 flies week 2 from its first runway
    sc->missionConfigs[3].runwayIndex = 0;
    sc->missionConfigs[3].rewards = {{112, 120}, {112, 5}};
    // Missions 13 to 39, so that both map pages have missions of their own.
    for (int m = 13; m <= 39; ++m) {
      // Copied by value, because push_back may reallocate the vector. Everything but the number
      // stays as in mission 1.
      Quorvel::Data::MissionConfig c = sc->missionConfigs[0];
      c.mission = m;
      sc->missionConfigs.push_back(c);
    }
    sc->missionConfigs[11].weekIndex = 1;

    auto* root = engine::GameObject::Create("UI");
    root->AddComponent<engine::ui::Canvas>();
    auto* windows = Layer(root, "Windows");
    auto* top = Layer(root, "TopWindows");
    auto* manager = root->AddComponent<Quorvel::WindowManager>();
    // Both containers are assigned before Init runs.
    manager->WindowsContainer = engine::Ref<engine::Transform>(windows->transform());
    manager->TopWindowsContainer = engine::Ref<engine::Transform>(top->transform());
    ui = root->AddComponent<Quorvel::UIController>();
    ui->WindowManager = engine::Ref<Quorvel::WindowManager>(manager);
    manager->Init();
    ui->MainMenuWindow = Template("MainMenuWindow");
    ui->MissionsWindow = Template("MissionsWindow");
    ui->MissionLoadingWindow = Template("MissionLoadingWindow");
    // Windows of other parts of the game, as bare windows.
    ui->PurchaseMapWindow = BareTemplate("PurchaseMapWindow");
    ui->RateAppWindow = BareTemplate("RateAppWindow");
    ui->BoosterSelectionWindow = BareTemplate("BoosterSelectionWindow");
  }
  void TearDown() override {
    bare.clear();
    MissionTest::TearDown();
  }

  static engine::GameObject* Layer(engine::GameObject* root, const std::string& name) {
    auto* g = engine::GameObject::Create(name, root->transform());
    auto* rt = g->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    // With anchors at opposite corners, a zero sizeDelta makes the layer exactly as large as its
    // parent.
    rt->set_sizeDelta({0, 0});
    return g;
  }
  engine::Ref<Quorvel::ClosableWindowCtrl> BareTemplate(const std::string& name) {
    auto t = engine::GameObject::CreateTemplate(name);
    t->AddComponent<engine::ui::RectTransform>();
    auto* w = t->AddComponent<Quorvel::ClosableWindowCtrl>();
    // Moving the unique_ptr leaves the object where it is, so w still points to a live component
    // afterwards.
    bare.push_back(std::move(t));
    return engine::Ref<Quorvel::ClosableWindowCtrl>(w);
  }
  // The open window copied from a template, or nullptr.
  Quorvel::ClosableWindowCtrl* Opened(const engine::Ref<Quorvel::ClosableWindowCtrl>& t) {
    return ui->WindowManager->GetOpenWindow(t.get());
  }

  // A failed load is recorded as a test failure but does not stop the test; the slot then gets an
  // empty reference.
  engine::Ref<Quorvel::ClosableWindowCtrl> Template(const std::string& name) {
    std::string error;
    engine::GameObject* t = engine::Assets::LoadPrefab("prefabs/ui/windows/" + name + ".json", error);
    EXPECT_TRUE(t) << error;
    return engine::Ref<Quorvel::ClosableWindowCtrl>(t ? t->GetComponent<Quorvel::ClosableWindowCtrl>() : nullptr);
  }

  // Wins count completed missions, so SetWins(3) makes mission 4 the next one.
  void SetWins(int wins) { store->SetData(Quorvel::StoreKeys::WINS, wins); }

  Quorvel::MissionsWindowCtrl* OpenMissions() {
    ui->ShowMissionsWindow();
    Frames(1);
    return Quorvel::MissionsWindowCtrl::instance.get();
  }

  Quorvel::UIController* ui = nullptr;
  // Owns the bare templates; the slots in ui only refer to them.
  std::vector<std::unique_ptr<engine::GameObject>> bare;
};

}  // namespace menustest
