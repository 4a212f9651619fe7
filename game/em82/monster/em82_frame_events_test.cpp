// The em82 frame-event routines: the frame rule, the camera event and the joint sound, the two
// periodic and reacting effects, the empty routine and the mesh group's alpha.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Runs the em82 routines against guest memory while fakes stand in for the functions they call.
// Each fake checks the arguments that stay fixed, and most of them append the varying ones to a
// shared log, so a test can compare the calls and their order with one expected list. Members such
// as the window test's result are read when a fake runs, which lets a test change the path between
// two runs. A test sets a1 and the later argument registers itself before each run, since the
// helper fills in only a0.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000, CAMERA = 0x08C30000;
constexpr u32 GAME_STATE = 0x08C40000, JOINT = 0x08C50000, MODEL = 0x08C60000, MATERIALS = 0x08C70000;
constexpr u32 LIST = 0x08C80000;
using Log = std::vector<std::string>;

class Em82FrameEventsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The class-0x18 routine finds its action change by two loads, the actor's first word and then
    // the slot in that table, so both words are needed to reach the fake.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // At speed 1.0 the frame reaches the window test unscaled; tests of the scaling store another
    // speed.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("change " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      // Keeps f12 as a float next to the log, so the frame after the speed rule can be compared
      // exactly.
      tested.push_back(guest_regs.f[12]);
      note("window " + std::to_string(reg(R_A1)));
      reg(R_V0) = crossed;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
      reg(R_V0) = 77;
    });
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      note("joint " + std::to_string(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x55;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0x55u);
      EXPECT_EQ(reg(R_T2), 3u);
      EXPECT_EQ(psp_load_float(reg(R_T1)), 1.5f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 3.5f);
      note("sound " + std::to_string(reg(R_A1)) + "," + std::to_string(static_cast<s32>(reg(R_A2))) + "," +
           std::to_string(reg(R_T0)));
      // Nothing in the joint sound routine writes v0 after this call, so the 9 comes out as the
      // routine's own result.
      reg(R_V0) = 9;
    });
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 34u);
      // a3 points into the routine's own stack frame, so the vector is read here, while that frame
      // is still open.
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
      note("class06");
    });
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      note("class18 " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("test");
      reg(R_V0) = bytes;
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      note("count " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // The world position the joint sound copies word by word to its stack; the sound fake looks
    // for these values through t1.
    psp_store_float(JOINT + 256, 1.5f);
    psp_store_float(JOINT + 260, 2.5f);
    psp_store_float(JOINT + 264, 3.5f);
    // Kind 7 picks both the sound byte below and the entry of the kind parameters that holds the
    // hold time.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 7);
    // The byte is sign-extended on its way to a2, so 0xFE is logged as -2.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 7, 0xFE);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
  }
  void note(const std::string& what) { log.push_back(what); }
  // Clears what the last run recorded and overwrites a0, then returns a copy of the new log.
  // Registers other than a0 keep what the test put there.
  Log run(u32 f) {
    log.clear();
    tested.clear();
    reg(R_A0) = ACTOR;
    call(f);
    return log;
  }
  Log log;
  std::vector<f32> tested;
  u32 crossed = 1, bytes = 0, count = 5;
};

TEST_F(Em82FrameEventsTest, CameraEventOnTheCrossedFrame) {
  const struct {
    u32 frame;
    // Only frame 2 is scaled: at speed 0.5 it becomes 1.0, while 60 stays 60.0. 0xFFFFFFFE is read
    // as signed -2, which is not frame 2, so speed 3.0 leaves it alone.
    f32 speed, tested;
  } CASES[] = {{2, 0.5f, 1.0f}, {60, 0.5f, 60.0f}, {2, 1.0f, 2.0f}, {0xFFFFFFFE, 3.0f, -2.0f}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    reg(R_A1) = c.frame;
    reg(R_A2) = 2;
    EXPECT_EQ(run(em::em82_frame_record_event::address), (Log{"window 0", "camera 2"}));
    EXPECT_EQ(tested, std::vector<f32>{c.tested});
  }
  // With the window not crossed the camera call is skipped, and the 0 of the window test is still
  // in v0 at the return.
  crossed = 0;
  reg(R_A1) = 52;
  reg(R_A2) = 1;
  EXPECT_EQ(run(em::em82_frame_record_event::address), Log{"window 0"});
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em82FrameEventsTest, JointSoundOnTheNamedLayer) {
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  reg(R_A1) = 2;
  reg(R_A2) = 47;
  reg(R_A3) = 35;
  // Only the low byte names the layer, so 0x101 must arrive at the window test as 1.
  reg(R_T0) = 0x101;
  EXPECT_EQ(run(em::em82_fire_frame_event_at_joint::address), (Log{"window 1", "joint 35", "sound 47,-2,35"}));
  EXPECT_EQ(tested, std::vector<f32>{3.0f});
  EXPECT_EQ(reg(R_V0), 9u);
  crossed = 0;
  reg(R_A1) = 32;
  reg(R_A2) = 32;
  reg(R_A3) = 35;
  reg(R_T0) = 1;
  EXPECT_EQ(run(em::em82_fire_frame_event_at_joint::address), Log{"window 1"});
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em82FrameEventsTest, EffectOnEverySixtiethFrame) {
  // Zero counts as a multiple of 60, and 65520 (60 * 1092) is the largest one a halfword counter
  // can hold.
  for (u32 c : {0u, 60u, 65520u}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c);
    // The frame below sp holds something else than the vector the effect is handed.
    for (u32 k = 4; k <= 64; k += 4) psp_store_u32(reg(R_SP) - k, 0x7F7F7F7F);
    EXPECT_EQ(run(em::em82_tick60_class06_spawn::address), Log{"class06"}) << c;
  }
  // The neighbours of 60, and the highest halfword, which leaves a remainder of 15.
  for (u32 c : {59u, 61u, 65535u}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c);
    EXPECT_EQ(run(em::em82_tick60_class06_spawn::address), Log{}) << c;
  }
}

TEST_F(Em82FrameEventsTest, Class18EffectAndReaction) {
  const u32 f = em::em82_class18_spawn_action_start::address;
  // The hold time is stored in the actor as the halfword 0xFFF0 but passed to the effect
  // sign-extended, hence the -16 in the logs.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 7 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);
  // A nonzero mark: it must survive the first run, which ends before the reaction because the
  // actor is not controlled, and be cleared by the second.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 3);
  EXPECT_EQ(run(f), Log{"class18 2,34,-16"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0xFFF0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 3u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-16", "test", "change 4,9,2"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-16", "test", "change 4,10,2"}));
  // Only the low byte of the result is compared with 1, so 0x301 still stops the reaction.
  bytes = 0x301;
  EXPECT_EQ(run(f), (Log{"class18 2,34,-16", "test"}));
  bytes = 0;
  // The gauge bit is looked at after the byte test, so "test" is still logged although no action
  // change follows.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, 0x08);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-16", "test"}));
}

TEST_F(Em82FrameEventsTest, EmptyRoutineChangesNothing) {
  reg(R_V0) = 0x1234;
  EXPECT_EQ(run(em::psp_func_09D2CBD8::address), Log{});
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(Em82FrameEventsTest, MeshGroupAlphaHidesByPartLevel) {
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 200);
  const struct {
    u32 group, level, count;
    // One character per list position: x took the actor's alpha of 200, a dot was hidden with 0,
    // and a dash kept its old value. Group 0x10004 is cut to its low halfword 4, so its first
    // entry is hidden at level 0. Group 2 with three entries ends before the fourth, so nothing is
    // hidden, and a count of 0 must not enter the loop at all.
    const char* shown;
  } CASES[] = {{4, 1, 5, ".xxxx"}, {4, 2, 5, "xxxxx"}, {2, 2, 5, "xxx.x"}, {2, 1, 5, "xxxxx"},
               {2, 2, 3, "xxx--"}, {0x10004, 0, 2, ".x---"}, {1, 0, 5, "xxxxx"}, {4, 0, 0, "-----"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + c.shown);
    for (u32 k = 0; k < 5; ++k) {
      // The reversed order keeps position and material index apart: hiding position 0 must clear
      // material 4, not material 0.
      psp_store_u8(LIST + k, 4 - k);  // positions 0-4 are materials 4 down to 0
      psp_store_u8(MATERIALS + 16 * k + 3, 9);
    }
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, c.level);
    count = c.count;
    reg(R_A1) = c.group;
    run(em::em82_mesh_group_alpha_set::address);
    std::string s;
    for (u32 k = 0; k < 5; ++k) {
      // Reads the materials back through the same reversal, so the string follows list positions.
      const u32 a = psp_load_u8(MATERIALS + 16 * (4 - k) + 3);
      s += a == 200 ? 'x' : a == 0 ? '.' : '-';
    }
    EXPECT_EQ(s, c.shown);
  }
}

}  // namespace
