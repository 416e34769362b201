/*
 * Drives sounds and visual effects frame by frame with a silent audio system. SoundController
 * gives each sound a fixed set of voices, whose volume follows the switch and loudness of their
 * group, both kept in LocalStore. FXController takes effects from ObjectPooler, and FXItemCtrl
 * hands them back when their game time runs out or they are ended early. The fixtures build small
 * controllers by hand, while the last test loads the shipped scene and configuration to check that
 * the names asked for really exist there.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "data/Items.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Instantiate.h"
#include "engine/time/Time.h"
#include "foundation/FXController.h"
#include "foundation/LocalStore.h"
#include "foundation/SoundController.h"

using namespace engine;
using namespace Quorvel;

namespace {
// Makes a clip of a given length, with two samples for each step of the rate: Clip(5) holds 10 *
// kRate of them. The tests look at position and volume, so the constant sample value doesn't
// matter.
std::shared_ptr<const AudioClip> Clip(float seconds) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * AudioClip::kRate) * 2, 100);
  return AudioClip::FromSamples(std::move(s), "test");
}

class SoundTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioSystem::Get().Init(AudioSystem::Kind::Silent);
    store_ = std::make_unique<LocalStore>(kv_);
  }
  // Fills in the sounds on a template, so the list is complete before the live copy starts and
  // creates its voices. The voices exist as soon as this returns, without a frame being run.
  SoundController* Make() {
    GameObject* go = GameObject::CreateTemplate("Sounds").release();
    auto* c = go->AddComponent<SoundController>();
    // Two voices at volume 0.8, in the effects group. "BGMSad" below has true as its third value,
    // which puts it in the music group.
    c->sounds.push_back({"Shot", Clip(1), false, 2, 0.8f, 1, false, {}});
    c->sounds.push_back({"EngineWorking", Clip(1), false, 1, 0.5f, 1, true, {}});
    c->sounds.push_back({"BGMSad", Clip(5), true, 1, 0.6f, 1, true, {}});
    GameObject* live = Instantiate(*go, nullptr, true);
    // release() gave up the smart pointer's ownership, so the template has to be deleted by hand
    // once it is copied.
    delete go;
    return live->GetComponent<SoundController>();
  }
  // Declared before store_, which refers to it: members are destroyed in reverse order, so the
  // store goes first.
  MemoryKeyValueStore kv_;
  std::unique_ptr<LocalStore> store_;
};
}  // namespace

TEST_F(SoundTest, FixedVoicesDropRequestsBeyondThem) {
  SoundController* s = Make();
  EXPECT_EQ(s->sounds[0].sources.size(), 2u);
  // Three requests meet two voices; the third is dropped and doesn't cut off a playing one.
  for (int i = 0; i < 3; ++i) s->Play("Shot");
  int playing = 0;
  for (auto* v : s->sounds[0].sources) playing += v->isPlaying();
  EXPECT_EQ(playing, 2);
  s->Play("EngineWorking");
  float t0 = s->GetAudioSource("EngineWorking")->time();
  Frames(10);
  s->Play("EngineWorking");  // already on its only voice: not restarted
  // t0 was read right after the first Play, so a restart would put the position back to about t0
  // and fail this strict comparison.
  EXPECT_GT(s->GetAudioSource("EngineWorking")->time(), t0);
  s->Stop("Shot");
  for (auto* v : s->sounds[0].sources) EXPECT_FALSE(v->isPlaying());
  // Empty and unknown names are ignored, so callers needn't check a name before playing it.
  s->Play("");
  s->Play("Nope");
  EXPECT_EQ(s->GetAudioSource("Nope"), nullptr);
}

TEST_F(SoundTest, GroupSwitchesMuteWithoutStoppingAndPersist) {
  SoundController* s = Make();
  EXPECT_EQ(kv_.GetInt("is_sound_effects_on", -1), 1);  // stored on the first start
  EXPECT_EQ(kv_.GetInt("is_music_on", -1), 1);
  s->MusicOn(false);
  // Started while its group is off, the music still runs, only at volume 0. Switching the group on
  // later changes the volume without another Play.
  s->Play("BGMSad");
  AudioSource* music = s->GetAudioSource("BGMSad");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0);
  EXPECT_FLOAT_EQ(s->GetAudioSource("Shot")->volume(), 0.8f);
  s->MusicOn(true);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  EXPECT_TRUE(music->isPlaying());
  s->SoundEffectsOn(false);
  EXPECT_EQ(kv_.GetInt("is_sound_effects_on", -1), 0);
  // A later start reads the stored choice.
  SoundController* again = Make();
  EXPECT_FALSE(again->isSoundEffectsOn);
  EXPECT_FLOAT_EQ(again->GetAudioSource("Shot")->volume(), 0);
}

// The loudness scales a group's voices while it is on; off is silent whatever the loudness, and
// both are stored for the next start.
TEST_F(SoundTest, GroupLoudnessScalesTheVoicesUnderTheSwitches) {
  SoundController* s = Make();
  AudioSource* music = s->GetAudioSource("BGMSad");
  AudioSource* shot = s->GetAudioSource("Shot");
  s->SetMusicVolume(50);
  // The sound's own 0.6 times 50 / 100.
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_FLOAT_EQ(shot->volume(), 0.8f);  // the other group keeps its own
  s->MusicOn(false);
  EXPECT_FLOAT_EQ(music->volume(), 0);
  s->SetMusicVolume(80);  // changed while off: still silent, the level is kept
  EXPECT_FLOAT_EQ(music->volume(), 0);
  s->MusicOn(true);
  // The level set while the group was off now applies: 0.6 * 80 / 100 = 0.48.
  EXPECT_FLOAT_EQ(music->volume(), 0.48f);
  s->SetSoundEffectsVolume(140);  // clamped
  EXPECT_EQ(kv_.GetInt("sound_effects_volume", -1), 100);
  // Clamped to 0, which silences the group even though its switch is still on.
  s->SetSoundEffectsVolume(-5);
  EXPECT_FLOAT_EQ(shot->volume(), 0);
  SoundController* again = Make();
  EXPECT_EQ(again->musicVolume, 80);
  EXPECT_EQ(again->soundEffectsVolume, 0);
  EXPECT_FLOAT_EQ(again->GetAudioSource("BGMSad")->volume(), 0.48f);
}

namespace {
class FxTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tmpl = GameObject::CreateTemplate("Boom");
    tmpl->AddComponent<FXItemCtrl>()->time = 2;
    tmpl->AddComponent<ParticleEmitter>()->looping = false;
    GameObject* host = GameObject::Create("Pooler");
    pooler = host->AddComponent<ObjectPooler>();
    // The pool gets a reference only; the fixture's tmpl keeps ownership and has to stay alive as
    // long as the pool may copy from it.
    pooler->pools.push_back({"Boom", Ref<GameObject>(tmpl.get()), 2});
    fx = GameObject::Create("FX")->AddComponent<FXController>();
    // Lets the new components start, so that the pool is ready before a test calls Play.
    Frames(1);
  }
  std::unique_ptr<GameObject> tmpl;
  ObjectPooler* pooler = nullptr;
  FXController* fx = nullptr;
};
}  // namespace

TEST_F(FxTest, LifetimeRunsOnGameTimeAcrossAPause) {
  FXItemCtrl* item = fx->Play("Boom", {3, 4, 0});
  ASSERT_TRUE(item);
  EXPECT_EQ(item->gameObject()->parent(), fx->gameObject());  // no parent given: the controller
  EXPECT_TRUE(item->gameObject()->GetComponent<ParticleEmitter>()->isPlaying());
  Frames(60);  // 1 s
  Time::set_timeScale(0);
  // 300 frames would be 5 s, far beyond the 2 s lifetime, but at time scale 0 none of it counts.
  Frames(300);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  Time::set_timeScale(1);
  // 60 + 58 frames are about 1.97 s of game time, just short of 2; the three frames after them
  // bring it to about 2.02.
  Frames(58);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  Frames(3);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  // Back under the pooler, the item can be reused and no longer depends on the object it was
  // played on.
  EXPECT_EQ(item->gameObject()->parent(), pooler->gameObject());
}

TEST_F(FxTest, RequestedLifetimeSticksAndEarlyEndReturnsToPool) {
  GameObject* plane = GameObject::Create("Plane");
  // The requested 10 s replace the template's 2, and the effect hangs on the plane instead of the
  // controller.
  FXItemCtrl* fire = fx->Play("Boom", {}, plane->transform(), 10);
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->gameObject()->parent(), plane);
  Frames(300);  // 5 s: a 10 s effect is still there
  EXPECT_TRUE(fire->gameObject()->activeSelf());
  // Ends the effect by switching it off and returning it to the pool, not by deleting it, so the
  // pointer may still be read below.
  fire->Destroy();
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  EXPECT_EQ(fire->gameObject()->parent(), pooler->gameObject());
  EXPECT_FLOAT_EQ(fire->time, 10);  // a later request with -1 keeps the last lifetime set
  EXPECT_EQ(fx->Play("", {}), nullptr);
  EXPECT_EQ(fx->Play("Missing", {}), nullptr);
}

TEST(ShippedSoundsAndEffects, EveryNameTheGameAsksForExists) {
  std::string savedRoot = Assets::Root();
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  // Anything cached under the previous root would otherwise be served in place of the shipped
  // asset.
  Assets::ClearCache();
  // The asset root is shared by the whole process. A destructor puts it back even when an ASSERT
  // leaves the test early, and as this guard is declared before the engine, it runs after the
  // engine is gone.
  struct Restore {
    std::string root;
    ~Restore() {
      Assets::ClearCache();
      Assets::SetRoot(root);
    }
  } restore{savedRoot};
  Engine engine;
  InstallProcessStore(std::make_unique<MemoryKeyValueStore>());
  AudioSystem::Get().Init(AudioSystem::Kind::Silent);
  Items items;
  ASSERT_TRUE(items.LoadConfigsNow());
  std::string err;
  ASSERT_TRUE(engine.sceneManager().LoadScene("MainScene", err)) << err;
  // One frame lets the scene's objects start; the controllers and the built pool are required
  // right after it.
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(SoundController::instance);
  ASSERT_TRUE(FXController::instance);
  ASSERT_TRUE(ObjectPooler::instance && ObjectPooler::instance->built());
  // Names are matched letter for letter, so the spelling "RocketEingine" has to stay the same here
  // and in the scene.
  std::vector<std::string> sounds = {"BGMSad", "BGMFighter", "BattlefieldSound", "EndOfWar", "Siren",
                                     "TrainLoop", "EngineStart", "EngineWorking", "Bomb", "MetalHit",
                                     "BulletFlyby", "RocketEingine", "ButtonTap", "UpgradeAction"};
  std::vector<std::string> effects = {"FXExplosion3", "FXSmokeFire", "FXSmoke1", "FXRocketFire"};
  // Weapon records bring their own names. A field may be absent or empty, which means no sound or
  // effect, so only filled ones are checked.
  for (auto& p : items.GetAllBulletOrMissileItems()) {
    for (auto* s : {&p.fireSound, &p.explosionSound})
      if (*s && !(*s)->empty()) sounds.push_back(**s);
    if (p.explosionFX && !p.explosionFX->empty()) effects.push_back(*p.explosionFX);
  }
  for (auto& name : sounds) {
    AudioSource* voice = SoundController::instance->GetAudioSource(name);
    ASSERT_TRUE(voice) << name;
    EXPECT_TRUE(voice->clip) << name;
  }
  for (auto& name : effects) {
    FXItemCtrl* item = FXController::instance->Play(name, {0, 0, 0});
    ASSERT_TRUE(item) << name;
    // Without an emitter somewhere below it, the effect would be found but show no particles.
    EXPECT_FALSE(item->gameObject()->GetComponentsInChildren<ParticleEmitter>().empty()) << name;
  }

  // The danger siren is one wail at a time: it ends by itself well within the 20 s between two
  // sirens, and sounds again at the next one.
  AudioSource* siren = SoundController::instance->GetAudioSource("Siren");
  ASSERT_TRUE(siren && siren->clip);
  EXPECT_FALSE(siren->loop());
  const float length = siren->clip->length();
  EXPECT_GT(length, 1.0f);
  EXPECT_LT(length, 20.0f);
  for (int blow = 0; blow < 2; ++blow) {
    SoundController::instance->Play("Siren");
    EXPECT_TRUE(siren->isPlaying()) << blow;
    // Runs half a second past the clip's end: a 2 s clip would take 2.5 * 60 = 150 frames. The
    // second round shows that the voice is free to play again.
    for (int i = 0; i < static_cast<int>((length + 0.5f) * 60); ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(siren->isPlaying()) << blow;
  }
}
