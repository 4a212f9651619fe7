// The em75 effect sequencer (class 0x26): the set-up, the five frame steps with their rolls,
// records and the frame-70 sound, and the motion test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_effect_sequencer.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Guest addresses picked 0x10000 apart, so the blocks the tests fill do not overlap. HOOK is only
// a fake routine's address, reached through the word SetUp stores in VTABLE.
constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, WORK = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000;
constexpr f32 TWO_PI = 6.2831855f;

// Turns a 65536-per-turn angle into radians. The divisions are spelled out one by one because
// EXPECT_EQ compares floats exactly, and a shortened formula could round differently. For 0x8000
// units the steps give 180, then 0.5, then about 3.14159.
f32 radians_f(f32 units) { return units * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// One recorded spawn call. The vectors are copied out when the call happens, since the registers
// hold only pointers to them. roll is filled for c21 spawns alone and stays zero for the others.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0;
  f32 position[4], rotation[4], scale[4], roll[4];
  u32 words[4];
};

// Runs the sequencer's guest code against fakes that check their arguments and record the calls. A
// test picks the frames that pass, calls update, then reads log for the order of calls and spawns
// for their arguments.
class Em75EffectSequencerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x26000011);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
    // The start hook is found through the object's vtable, so this word is what leads the set-up
    // to the fake at HOOK.
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    psp_store_float(OBJECT + EM75_EFFECT_SEQUENCER_SIZE, 1.25f);
    psp_store_float(OBJECT + EM75_EFFECT_SEQUENCER_ROTATION + 4, 0.5f);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 0x410);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 76);
    // Indexed by the owner's kind byte, 76 here. The sound fake expects 0xFFFFFFFE, so the byte
    // must be read as signed: 0xFE is -2, while an unsigned read would give 254.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 76, 0xFE);  // -2
    // Stands in for the animation: a frame passes when the test has put it in passing. Each frame
    // asked for is recorded, passed or not, so the tests can also check which windows were tried
    // and in what order.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
    });
    // Draws count up from 1000, so an expected value tells which draw it came from: the first is
    // 1000, the second 1001.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("r");
      reg(R_V0) = 1000 + draws++;
    });
    // A member pointer counts as set when any of its three words is nonzero. This lets the tests
    // mark a state as present by writing a single word of it.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_fn(HOOK, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("hook");
    });
    // Writes three components only, 10, 11 and 12; the fourth is left as the caller had it. The
    // spawns and the sound are then expected to carry 10 as their x.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 33u);
      log.push_back("joint");
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 10.0f + k);
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 28u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 96u);
      EXPECT_EQ(reg(R_T0), 0x26u);
      EXPECT_EQ(psp_load_float(reg(R_T1)), 10.0f);
      EXPECT_EQ(reg(R_T2), 3u);
      log.push_back("sound");
    });
    const std::pair<u32, const char*> spawners[] = {{gs::managed_object_spawn_effect_a::address, "ea"},
                                                    {gs::spawn_class21::address, "c21"}};
    for (const auto& s : spawners) {
      const std::string name = s.second;
      // name is captured by value because the fake runs long after this loop's variables are gone.
      fake_fn(s.first, [this, name] {
        Spawn c{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), {}, {}, {}, {}, {}};
        // The vectors must lie on 16-byte boundaries, which the PSP's quad-word vector loads and
        // stores require.
        EXPECT_EQ(reg(R_T1) & 15, 0u);
        EXPECT_EQ(reg(R_T2) & 15, 0u);
        EXPECT_EQ(reg(R_T3) & 15, 0u);
        for (u32 k = 0; k < 4; ++k) {
          c.position[k] = psp_load_float(reg(R_T1) + 4 * k);
          c.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
          c.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          // The first eight arguments travel in a0 to a3 and t0 to t3, so the ones after them are
          // read from the stack at sp.
          c.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        // The second stack word means different things to the two spawners. For c21 it points to a
        // fourth vector, which is read here; for ea it is a record address, compared as a plain
        // number.
        if (name == "c21") {
          EXPECT_EQ(c.words[1] & 15, 0u);
          for (u32 k = 0; k < 4; ++k) c.roll[k] = psp_load_float(c.words[1] + 4 * k);
        }
        spawns.push_back(c);
        log.push_back(name);
        reg(R_V0) = static_cast<u32>(-1);
      });
    }
  }
  // Runs one frame from a fresh recording. Resetting draws makes the rolls of each run start at
  // 1000 again, which the expected values rely on. passing is not cleared and holds until a test
  // replaces it.
  void update() {
    spawns.clear();
    log.clear();
    tested.clear();
    draws = 0;
    reg(R_A0) = OBJECT;
    call(em::em75_class26_update::address);
  }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 draws = 0;
};

TEST_F(Em75EffectSequencerTest, SetupTakesHeadingAndPosition) {
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x8000);
  for (u32 k = 0; k < 4; ++k) psp_store_float(OWNER + GAME_ACTOR_POSITION + 4 * k, 1.0f + k);
  // Only the second word of the class's state is set. That is enough for it to count as set, and
  // the same word is then looked for in the object.
  psp_store_u32(EM75_CLASS26_STATE + 4, 0x26);
  reg(R_A0) = OBJECT;
  call(em::em75_class26_setup::address);
  EXPECT_EQ(log, std::vector<std::string>{"hook"});
  // The 0.5 that SetUp stored here must be replaced by the owner's yaw: 0x8000 is half a turn,
  // about 3.14159.
  EXPECT_EQ(psp_load_float(OBJECT + EM75_EFFECT_SEQUENCER_ROTATION + 4),
            static_cast<f32>(0x8000) * 360.0f / 65536.0f / 360.0f * TWO_PI);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_EFFECT_SEQUENCER_ROTATION), 0.0f);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4 * k), 1.0f + k);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0x26u);
  // With all words of the class's state zero, a second set-up must leave the object's state as the
  // first one wrote it.
  psp_store_u32(EM75_CLASS26_STATE + 4, 0);
  reg(R_A0) = OBJECT;
  call(em::em75_class26_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0x26u);
}

TEST_F(Em75EffectSequencerTest, FrameSteps) {
  struct Case {
    f32 frame;
    std::vector<std::string> log;
  };
  // Each c21 spawn takes two draws before it, so frame 60 with its two spawns draws four times.
  // Frames 70 and 74 draw none. Frame 50 belongs to no step, and then not even the joint is looked
  // up.
  const Case cases[] = {
      {30.0f, {"joint", "r", "r", "c21"}},
      {60.0f, {"joint", "r", "r", "c21", "r", "r", "c21"}},
      {66.0f, {"joint", "r", "r", "c21"}},
      {70.0f, {"joint", "ea", "sound"}},
      {74.0f, {"joint", "ea"}},
      {50.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    passing = {c.frame};
    update();
    EXPECT_EQ(log, c.log);
    // All five windows are tested on every run, in this order; one that passes does not stop the
    // later ones.
    EXPECT_EQ(tested, (std::vector<f32>{30.0f, 60.0f, 66.0f, 70.0f, 74.0f}));
    for (const Spawn& s : spawns) {
      EXPECT_EQ(s.a0, 0x110Du);
      EXPECT_EQ(s.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
      EXPECT_EQ(s.a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
      EXPECT_EQ(s.position[0], 10.0f);
      // The y rotation is the value SetUp put in the object, shared by all steps. Only z differs
      // between them, which the next test checks.
      EXPECT_EQ(s.rotation[1], 0.5f);
      EXPECT_EQ(s.scale[0], 1.25f);
      EXPECT_EQ(s.scale[2], 1.25f);
      EXPECT_EQ(s.scale[3], 0.0f);
    }
  }
}

TEST_F(Em75EffectSequencerTest, StepArgumentsAndRolls) {
  passing = {30.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].a3, 74u);
  EXPECT_EQ(spawns[0].t0, 9u);
  // The first draw becomes the z rotation directly, as an angle of 1000 units.
  EXPECT_EQ(spawns[0].rotation[2], radians_f(1000.0f));
  // The second draw is reduced to tenths of a unit: 1001 % 33 is 11, so the roll is 1.1 units. The
  // modulus belongs to the step, with 24 at frame 60 and 9 at frame 66.
  EXPECT_EQ(spawns[0].roll[2], radians_f(static_cast<f32>(1001 % 33) * 0.1f));
  // Words 0, 2 and 3 are record addresses; word 1 is left out because it points to the roll
  // vector.
  EXPECT_EQ(spawns[0].words[0], 0x09d53608u);
  EXPECT_EQ(spawns[0].words[2], 0x09d53630u);
  EXPECT_EQ(spawns[0].words[3], 0x09d53658u);
  passing = {60.0f};
  update();
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].t0, 25u);
  EXPECT_EQ(spawns[1].t0, 25u);
  EXPECT_EQ(spawns[0].roll[2], radians_f(static_cast<f32>(1001 % 24) * 0.1f));
  // The second spawn draws afresh instead of sharing the first one's rolls: 1002 for the rotation,
  // and 1003 % 24, which is 19, for a roll of 1.9 units.
  EXPECT_EQ(spawns[1].rotation[2], radians_f(1002.0f));
  EXPECT_EQ(spawns[1].roll[2], radians_f(static_cast<f32>(1003 % 24) * 0.1f));
  EXPECT_EQ(spawns[0].words[0], 0x09d53678u);
  EXPECT_EQ(spawns[0].words[2], 0x09d536b0u);
  EXPECT_EQ(spawns[0].words[3], 0x09d536e8u);
  EXPECT_EQ(spawns[1].words[0], 0x09d53710u);
  EXPECT_EQ(spawns[1].words[2], 0x09d53748u);
  EXPECT_EQ(spawns[1].words[3], 0x09d53780u);
  // Frames 66 and 70 in one step: 70's spawn takes the roll of 66.
  passing = {66.0f, 70.0f};
  update();
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].t0, 22u);
  EXPECT_EQ(spawns[0].roll[2], radians_f(static_cast<f32>(1001 % 9) * 0.1f));
  EXPECT_EQ(spawns[0].words[0], 0x09d537a8u);
  EXPECT_EQ(spawns[0].words[2], 0x09d537d0u);
  EXPECT_EQ(spawns[0].words[3], 0x09d53808u);
  EXPECT_EQ(spawns[1].a3, 85u);
  EXPECT_EQ(spawns[1].t0, 18u);
  EXPECT_EQ(spawns[1].rotation[2], radians_f(1000.0f));
  // An ea spawn has no roll vector, so its record addresses are words 0, 1 and 2.
  EXPECT_EQ(spawns[1].words[0], 0x09d53830u);
  EXPECT_EQ(spawns[1].words[1], 0x09d53858u);
  EXPECT_EQ(spawns[1].words[2], 0x09d53880u);
  passing = {74.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  // No earlier step passed in this run, so there is no draw to take over and z stays 0. The roll
  // of the run before does not carry into this one.
  EXPECT_EQ(spawns[0].rotation[2], 0.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d538a0u);
  EXPECT_EQ(spawns[0].words[1], 0x09d538c8u);
  EXPECT_EQ(spawns[0].words[2], 0x09d538f0u);
}

TEST_F(Em75EffectSequencerTest, RunsWhileTheOwnerPlaysItsTwoMotions) {
  // One nonzero word makes the end state count as set; its value 0xE6 is what shows up in the
  // object when the sequencer ends.
  psp_store_u32(EM75_CLASS26_END_STATE, 0xE6);
  struct Case {
    u32 motion;
    bool ends;
  };
  // 0x411 lies between the two accepted motions and must still end it, so the check is for two
  // separate values and not a range. 0x40F and 0x413 cover the outer sides.
  const Case cases[] = {{0x410, false}, {0x412, false}, {0x411, true}, {0x40F, true}, {0x413, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    // 0x55 is a marker put back before each case, so an end written by one case cannot pass for
    // the result of the next.
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
    update();
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), c.ends ? 0xE6u : 0x55u);
  }
  // The motion is still 0x413 from the last case, which would end the sequencer. With the end
  // state all zero, the object's state must be left alone.
  psp_store_u32(EM75_CLASS26_END_STATE, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x55u);
}

}  // namespace
