// Tests of SoundController on the silent backend with the game's clips: effects by position,
// tracks per screen, the three settings with their toggles, panels and vibration.
#include "ui/sound_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/platform/device.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"

namespace {

using core::StaticVar;
using ui::SoundController;

// A power of two, so sums of frames are exact in floating point: 16 frames are precisely 0.25 s,
// which lets a delay be checked to the very frame.
constexpr float kFrame = 1 / 64.f;

// A launch: the save object on a store in memory, the sound object, a silent backend that
// keeps the books and a device that records vibrations.
class SoundTest : public testing::Test {
 protected:
  // Ownership of the backend and the recorder moves to the engine, so the raw pointers are taken
  // first and stay borrowed. Both are installed before launch(), so the sound object is created
  // with them in place.
  void SetUp() override {
    engine::setVerbose(false);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    silent = backend.get();
    engine::audio().setBackend(std::move(backend));
    auto recorder = std::make_unique<engine::RecordingDevice>();
    device = recorder.get();
    engine::setDevice(std::move(recorder));
    launch();
  }
  // The world is cleared while the backend and device are still installed, so its components are
  // gone before the objects behind `silent` and `device` are replaced.
  void TearDown() override {
    world->clear();
    engine::audio().setBackend(nullptr);
    engine::setDevice(nullptr);
    engine::setVerbose(true);
  }

  /// A fresh world on the same store, as when the game is started again.
  void launch() {
    // The old world goes first because SoundController keeps one static instance and
    // createSoundController hands back a live one. A controller left over from the last run would
    // be returned in place of a new one.
    if (world) world->clear();
    world = std::make_unique<engine::World>();
    world->setSettings(store.get());
    // The save object comes before the sound object and shares the store with the world's
    // settings, so values written through `store` in a test are the ones the controller reads.
    world->create("SaveGame").addComponent<core::SaveGame>(*store);
    sound = &ui::createSoundController(*world);
  }

  // Steps game time first, then audio time. The audio system gets the full kFrame even when the
  // world's time scale is 0, so a paused test still advances the voices.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->step(kFrame);
      engine::audio().update(kFrame);
    }
  }

  /// Voices of `clip` sounding now.
  std::vector<engine::SilentAudioBackend::Voice> voicesOf(const std::string& clip) const {
    // The voices are copied out, so a result kept from before a call can be compared with the
    // state after it, as the restart test does with ids.
    std::vector<engine::SilentAudioBackend::Voice> out;
    for (const auto& v : silent->voices())
      if (v.clip == clip) out.push_back(v);
    return out;
  }
  bool sounding(const std::string& clip) const { return !voicesOf(clip).empty(); }
  std::vector<std::string> soundingClips() const {
    std::vector<std::string> out;
    for (const auto& v : silent->voices()) out.push_back(v.clip);
    return out;
  }
  // A missing key gives -1, which differs from both stored states: 0 is on and 1 is off.
  int stored(const char* key) const { return static_cast<int>(store->getInt(key).value_or(-1)); }

  // Declared before `world` and therefore destroyed after it, since the save object and the
  // world's settings both refer to this store.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  std::unique_ptr<engine::World> world;
  engine::SilentAudioBackend* silent = nullptr;
  engine::RecordingDevice* device = nullptr;
  SoundController* sound = nullptr;
};

TEST_F(SoundTest, OneSourcePerSoundInTableOrderAndOneController) {
  ASSERT_EQ(SoundController::instance, sound);
  // The names run crosswise. keyMusic holds the one-shot effects, played by turnOnMusic and
  // governed by the "Sound" setting; keySound holds the looping tracks, played by turnOnSound and
  // governed by "Music". Sources lie with the effects first and the tracks after them.
  std::vector<std::string> expected = StaticVar::keyMusic;
  expected.insert(expected.end(), StaticVar::keySound.begin(), StaticVar::keySound.end());
  ASSERT_EQ(sound->audioSource.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sound->audioSource[i]->clip(), expected[i]);
    EXPECT_EQ(sound->audioSource[i]->loop(), i >= StaticVar::keyMusic.size()) << expected[i];
  }
  EXPECT_TRUE(sound->gameObject().keptAcrossScreens());

  // Asking again hands back the live one; a second copy made by hand removes its object.
  EXPECT_EQ(&ui::createSoundController(*world), sound);
  engine::GameObject& copy = world->create("AnotherSound");
  // The handle is taken beforehand because the reference `copy` is dead once the frame has removed
  // the object; a lookup by handle then gives null.
  const engine::ObjectHandle copyHandle = copy.handle();
  copy.addComponent<SoundController>();
  frames(1);
  EXPECT_EQ(world->get(copyHandle), nullptr);
  EXPECT_EQ(SoundController::instance, sound);
}

TEST_F(SoundTest, FreshStoreHasEverythingOnAndWritesNothing) {
  // With no argument the check methods read a setting; with a position they tell whether that clip
  // is sounding. A missing key counts as on, and reading it must not store a default.
  EXPECT_TRUE(sound->checkSound());
  EXPECT_TRUE(sound->checkMusic());
  EXPECT_TRUE(sound->checkVibration());
  for (const char* key : {"Music", "Sound", "Vibration"}) EXPECT_FALSE(store->has(key)) << key;
}

TEST_F(SoundTest, EveryEffectPlaysByItsPosition) {
  for (size_t i = 0; i < StaticVar::keyMusic.size(); ++i) {
    const std::string& clip = StaticVar::keyMusic[i];
    SCOPED_TRACE(clip);
    EXPECT_FALSE(sound->checkMusic(static_cast<int>(i)));
    EXPECT_TRUE(sound->turnOnMusic(static_cast<int>(i)));
    EXPECT_TRUE(sound->checkMusic(static_cast<int>(i)));
    EXPECT_EQ(voicesOf(clip).size(), 1u);
    sound->turnOffMusic(static_cast<int>(i));
    EXPECT_FALSE(sounding(clip));
  }
  // The nearest values outside the table on either side. Both are refused with false rather than
  // used as an index.
  for (int bad : {-1, static_cast<int>(StaticVar::keyMusic.size())}) {
    EXPECT_FALSE(sound->turnOnMusic(bad));
    EXPECT_FALSE(sound->checkMusic(bad));
  }
  EXPECT_TRUE(soundingClips().empty());
}

TEST_F(SoundTest, AnEffectRestartsButATrackIsLeftPlaying) {
  ASSERT_TRUE(sound->turnOnMusic(16));  // "BowThrow"
  ASSERT_TRUE(sound->turnOnSound(0));   // "BG"
  // Lets both voices gain some playing time, so that a restart can be told from a continued voice
  // by playedFor falling back to 0.
  frames(6);
  auto bow = voicesOf("BowThrow");
  auto bg = voicesOf("BG");
  ASSERT_EQ(bow.size(), 1u);
  ASSERT_EQ(bg.size(), 1u);
  ASSERT_GT(bow[0].playedFor, 0);

  EXPECT_TRUE(sound->turnOnMusic(16));
  // A track that already plays is not started again: the call returns false and the voice keeps
  // its id. The effect above is replaced by a new voice with a new id, not layered as a second
  // one.
  EXPECT_FALSE(sound->turnOnSound(0)) << "no idle source holds BG";
  ASSERT_EQ(voicesOf("BowThrow").size(), 1u);
  EXPECT_NE(voicesOf("BowThrow")[0].id, bow[0].id);
  EXPECT_EQ(voicesOf("BowThrow")[0].playedFor, 0);
  ASSERT_EQ(voicesOf("BG").size(), 1u);
  EXPECT_EQ(voicesOf("BG")[0].id, bg[0].id);

  EXPECT_TRUE(sound->turnOffSound(0));
  EXPECT_FALSE(sound->turnOffSound(0)) << "nothing left to stop";
  EXPECT_FALSE(sound->checkSound(0));
}

TEST_F(SoundTest, TheGateStopsWhatASwitchedOffKindStillPlays) {
  ASSERT_TRUE(sound->turnOnMusic(0));
  ASSERT_TRUE(sound->turnOnMusic(6));
  ASSERT_TRUE(sound->turnOnSound(1));

  // Writing to the store directly goes round the toggles, so nothing is stopped yet. The next
  // effect request finds the setting off, is refused, and also stops the effects that were already
  // sounding.
  store->setInt("Sound", 1);
  EXPECT_FALSE(sound->turnOnMusic(2));
  EXPECT_FALSE(sounding("Boom"));
  EXPECT_FALSE(sounding("Button"));
  EXPECT_FALSE(sounding("EnemyDead"));
  EXPECT_TRUE(sounding("InGame")) << "the music has its own setting";

  // The same rule for tracks: asking for track 0 while "Music" is off returns false and silences
  // track 1.
  store->setInt("Music", 1);
  EXPECT_FALSE(sound->turnOnSound(0));
  EXPECT_TRUE(soundingClips().empty());
}

TEST_F(SoundTest, EachScreenPlaysItsTrackAndAScreenChangeStopsBoth) {
  sound->switchTrack(0);
  EXPECT_EQ(soundingClips(), std::vector<std::string>{"BG"});
  sound->switchTrack(1);
  EXPECT_EQ(soundingClips(), std::vector<std::string>{"InGame"});
  // Repeating the current track must leave a single voice, not start another on top.
  sound->switchTrack(1);
  EXPECT_EQ(voicesOf("InGame").size(), 1u);
  sound->stopTracks();
  EXPECT_TRUE(soundingClips().empty());
  sound->switchTrack(7);  // no such track: nothing changes
  // The track number outlives stopTracks() and the refused 7, so it still names the last valid
  // choice. Switching music back on needs it to know which track to start.
  EXPECT_EQ(sound->screenTrack(), 1);
}

// Music back on starts the track of the screen it is switched on from.
struct MusicToggleCase {
  const char* screen;
  int track;
  const char* clip;
};

TEST_F(SoundTest, SwitchingMusicBackOnStartsTheScreensTrack) {
  for (const MusicToggleCase& c :
       {MusicToggleCase{"menu", 0, "BG"}, MusicToggleCase{"battle", 1, "InGame"}}) {
    SCOPED_TRACE(c.screen);
    sound->switchTrack(c.track);
    device->vibrations.clear();

    // setSound() flips the "Music" key and stops the track at once, unlike setMusic(), which lets
    // a sounding effect run on. The second call turns music on again, so the next case starts from
    // the same state.
    sound->setSound();
    EXPECT_EQ(stored("Music"), 1);
    EXPECT_FALSE(sound->checkSound());
    EXPECT_TRUE(soundingClips().empty());
    sound->setSound();
    EXPECT_EQ(stored("Music"), 0);
    EXPECT_EQ(soundingClips(), std::vector<std::string>{c.clip});
    // One pulse of 40 for each of the two flips, because vibration is on throughout.
    EXPECT_EQ(device->vibrations, (std::vector<int64_t>{40, 40}));
  }
}

TEST_F(SoundTest, SwitchingEffectsOffSilencesTheNextRequest) {
  ASSERT_TRUE(sound->turnOnMusic(13));  // "Win"
  // Flips the "Sound" key and stops nothing itself. "Win" is cut by the refused request below,
  // through the same gate that guards each effect request.
  sound->setMusic();
  EXPECT_EQ(stored("Sound"), 1);
  EXPECT_TRUE(sounding("Win")) << "not cut at once";
  EXPECT_FALSE(sound->turnOnMusic(0));
  EXPECT_FALSE(sounding("Win"));
  sound->setMusic();
  EXPECT_EQ(stored("Sound"), 0);
  EXPECT_TRUE(sound->turnOnMusic(0));
}

TEST_F(SoundTest, VibrationFollowsItsSettingAndSwitchingOnVibratesOnce) {
  sound->Vibrate(50);
  EXPECT_EQ(device->vibrations, std::vector<int64_t>{50});

  device->vibrations.clear();
  // The feedback pulse depends on the setting after the flip: going from on to off leaves the list
  // empty, going from off to on adds one 40.
  sound->setVibration();  // on -> off: no feedback
  EXPECT_EQ(stored("Vibration"), 1);
  sound->Vibrate(50);
  // The other two toggles ask for feedback as well, so with vibration off they must also leave the
  // list empty.
  sound->setSound();
  sound->setMusic();
  EXPECT_TRUE(device->vibrations.empty());

  sound->setVibration();  // off -> on
  EXPECT_EQ(stored("Vibration"), 0);
  EXPECT_EQ(device->vibrations, std::vector<int64_t>{40});

  // The notification toggle flips the same setting.
  device->vibrations.clear();
  sound->setNotication();
  EXPECT_EQ(stored("Vibration"), 1);
  EXPECT_TRUE(device->vibrations.empty());
  sound->setNotication();
  EXPECT_EQ(stored("Vibration"), 0);
  EXPECT_EQ(device->vibrations, std::vector<int64_t>{40});
}

TEST_F(SoundTest, SettingsOutliveTheRun) {
  sound->setSound();
  sound->setMusic();
  sound->setVibration();
  // A player past the first-play tutorial, whose save is not started afresh.
  std::string done = "1";
  // Gives 59 flags, all "1": the first from the initial string and 58 from the loop. It is stored
  // before launch() because the new save object starts on this store.
  for (int i = 1; i < 59; ++i) done += ",1";
  store->setText("Turtorial", done);
  // Replaces the world and reassigns `sound`; the earlier controller no longer exists. What the
  // new one knows of the settings can come only from the store.
  launch();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->checkSound());
  EXPECT_FALSE(sound->checkMusic());
  EXPECT_FALSE(sound->checkVibration());
  EXPECT_FALSE(sound->turnOnSound(0));
  EXPECT_FALSE(sound->turnOnMusic(0));
}

TEST_F(SoundTest, AStrangeStoredValueCountsAsOffEverywhere) {
  // Any value other than 0 reads as off, and a toggle turns it into 0. Computing 1 - value instead
  // would give -1 from 2 and -6 from 7, and the setting would still be off.
  store->setInt("Sound", 2);
  store->setInt("Music", 7);
  EXPECT_FALSE(sound->checkMusic());
  EXPECT_FALSE(sound->turnOnMusic(0));
  EXPECT_FALSE(sound->turnOnSound(0));
  sound->setMusic();
  sound->setSound();
  EXPECT_EQ(stored("Sound"), 0);
  EXPECT_EQ(stored("Music"), 0);
}

TEST_F(SoundTest, DelayedPlayWaitsGameTime) {
  sound->turnOnMusic(1, 0.5f);
  sound->turnOnSound(0, 0.25f);
  // 15 frames are 0.234375 s, just short of the 0.25 s delay; the sixteenth reaches it exactly.
  frames(15);
  EXPECT_TRUE(soundingClips().empty());
  frames(1);
  EXPECT_EQ(soundingClips(), std::vector<std::string>{"BG"});
  // "Coin" has used 0.25 s of its 0.5 s. The 40 paused frames add nothing, so 16 more at normal
  // speed are needed to complete the delay.
  world->clock().setTimeScale(0);
  frames(40);
  EXPECT_FALSE(sounding("Coin")) << "paused game time does not count";
  world->clock().setTimeScale(1);
  frames(16);
  EXPECT_TRUE(sounding("Coin"));
}

// The settings panel (rows in child 0, "off" mark at child 1 of rows 2 to 4) and the pause
// panel (rows in child 1, "off" mark at child 0 of rows 0 and 1), as the screens lay them out.
class SoundPanelsTest : public SoundTest {
 protected:
  // The panels are found by child position, so the order of creation matters here: an added or
  // moved child shifts the paths used by the controller and by the two mark helpers.
  void SetUp() override {
    SoundTest::SetUp();
    engine::GameObject& setting = world->create("SettingPanel");
    engine::GameObject& rows = world->create("Rows", &setting);
    for (int r = 0; r < 5; ++r) {
      engine::GameObject& row = world->create("Row" + std::to_string(r), &rows);
      world->create("On", &row);
      // Rows 0 and 1 start with the mark shown, so a controller that wrongly touched them would be
      // noticed.
      world->create("Off", &row).setActive(r < 2);  // rows 0, 1 are not sound rows
    }
    engine::GameObject& pause = world->create("PausePanel");
    world->create("Title", &pause);
    engine::GameObject& pauseRows = world->create("Rows", &pause);
    for (int r = 0; r < 2; ++r) {
      engine::GameObject& row = world->create("Row" + std::to_string(r), &pauseRows);
      // Starts shown although the settings are on, so a test can tell whether the controller has
      // updated the pause panel at all.
      world->create("Off", &row).setActive(true);
      world->create("Icon", &row);
    }
    settingPanel = setting.handle();
    pausePanel = pause.handle();
  }
  bool settingMark(size_t row) const {
    // Reads child 0 (the rows), then the row, then its child 1 (the mark). The pause path differs:
    // rows at 1 and the mark at 0.
    return world->get(settingPanel)->childAt({0, row, 1})->activeSelf();
  }
  bool pauseMark(size_t row) const {
    return world->get(pausePanel)->childAt({1, row, 0})->activeSelf();
  }
  engine::ObjectHandle settingPanel, pausePanel;
};

TEST_F(SoundPanelsTest, OffMarksShowExactlyTheSettingsThatAreOff) {
  sound->setPanels(settingPanel, pausePanel);
  for (size_t r : {2u, 3u, 4u}) EXPECT_FALSE(settingMark(r)) << r;
  EXPECT_TRUE(settingMark(0)) << "other rows are left alone";
  EXPECT_FALSE(pauseMark(0));
  EXPECT_FALSE(pauseMark(1));

  struct Step {
    // A call through a member pointer cannot use the toggle's default argument, so the loop passes
    // an empty handle explicitly.
    void (SoundController::*toggle)(engine::ObjectHandle);
    bool music, effects, vibration;  // "off" marks shown afterwards
  };
  // The steps build on each other: each line lists the full state after its toggle, starting from
  // all on. setNotication clears the mark that setVibration set, since both flip one key.
  const Step steps[] = {
      {&SoundController::setSound, true, false, false},
      {&SoundController::setMusic, true, true, false},
      {&SoundController::setVibration, true, true, true},
      {&SoundController::setSound, false, true, true},
      {&SoundController::setNotication, false, true, false},
      {&SoundController::setMusic, false, false, false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    (sound->*steps[i].toggle)({});
    EXPECT_EQ(settingMark(2), steps[i].music);
    EXPECT_EQ(settingMark(3), steps[i].effects);
    EXPECT_EQ(settingMark(4), steps[i].vibration);
    EXPECT_EQ(pauseMark(0), steps[i].music);
    EXPECT_EQ(pauseMark(1), steps[i].effects);
  }

  // The screen's panels go with it; the toggles go on working without them.
  world->get(settingPanel)->destroy();
  world->get(pausePanel)->destroy();
  // The frame lets the destruction take effect, leaving the controller with handles that no longer
  // resolve. Music was on after the last step, so this toggle stores 1.
  frames(1);
  sound->setSound();
  EXPECT_EQ(stored("Music"), 1);
}

TEST_F(SoundPanelsTest, AStoreWithSettingsOffShowsTheirMarksAtStart) {
  store->setInt("Music", 1);
  store->setInt("Vibration", 1);
  // The marks are brought in line when the panels are handed over, without waiting for a toggle.
  // An empty handle means that panel is skipped.
  sound->setPanels(settingPanel, {});
  EXPECT_TRUE(settingMark(2));
  EXPECT_FALSE(settingMark(3));
  EXPECT_TRUE(settingMark(4));
  EXPECT_TRUE(pauseMark(0)) << "no pause panel was given: left as laid out";
}

TEST_F(SoundTest, AToggleButtonReachesTheControllerByName) {
  engine::GameObject& toggle = world->create("MusicToggle");
  auto& button = toggle.addComponent<engine::Button>();
  // The button holds a handle and an operation name, not a function, so a rename of the method
  // breaks the link at run time and not at compile time.
  button.target = sound->gameObject().handle();
  button.operation = "setSound";
  button.argument = toggle.handle();
  button.click();
  EXPECT_EQ(stored("Music"), 1);
  // Effect 17 still plays although the click has just turned "Music" off, because effects follow
  // the "Sound" key.
  EXPECT_TRUE(engine::sendMessage(*world, sound->gameObject().handle(), "turnOnMusic", 17));
  EXPECT_TRUE(sounding("HeadShot"));
}

}  // namespace
