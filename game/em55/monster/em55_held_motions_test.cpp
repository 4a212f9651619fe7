// The em55 held motions of action set 5 (status hold, motions, entry B, the step-99 end) and the
// eased set of the four joint values by the layer-0 motion and frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the held-motion actions and the joint easing on guest memory, with the functions they call
// replaced by fakes that check arguments. The fixture's fakes append codes to one shared log, and
// the action tests compare it whole, so a missing, extra or reordered call fails. A test calls an
// entry once per update and moves it on through the step byte or the layer flags; the easing tests
// compare joint values instead.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08D00000, CAMERA = 0x08D10000;
// Codes from 0x100 up stay clear of motion numbers such as 25, which go into the log bare.
enum : u32 { STATUS = 0x100, COUNT, CAMERA_REFRESH, B_CREATE, B_UPDATE, B_RELEASE, REST };

class Em55HeldMotionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      // run zeroes this halfword first, so a 5 proves that this very update stored it before the
      // call.
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
      log.push_back(STATUS);
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      // The a3 parameter sits above the motion number: motion 59 with 200 logs 59 + 51200 = 51259.
      log.push_back(reg(R_A1) | reg(R_A3) << 8);
    });
    fake_fn(eb::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back(COUNT);
    });
    fake_fn(eb::camera_target_refresh::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back(CAMERA_REFRESH);
    });
    fake_fn(em::em55_area_entry_b_create::address, [this] {
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
      log.push_back(B_CREATE);
    });
    fake_fn(em::em55_area_entry_b_update::address, [this] { log.push_back(B_UPDATE); });
    fake_fn(em::em55_area_entry_b_release::address, [this] {
      // Bit 0x1000 tells whether the hit points were already stored: the 25-59 action releases
      // entry B first, the 59 action stores 13333 first.
      log.push_back(B_RELEASE | (psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS) == 13333 ? 0x1000 : 0));
    });
    // Selector 3 gives 0x3106, which shows that entry B's selector is still in place when the
    // return to rest starts.
    fake_fn(em::em55_return_to_rest::address, [this] { log.push_back(REST | psp_load_u8(MONSTER + GAME_ACTOR_GROUND) << 12); });
  }

  void run(u32 entry) {
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
    reg(R_A0) = MONSTER;
    call(entry);
  }
  // Bit 0 set keeps motion_finished false, so the action stays in its step.
  void running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }

  std::vector<u32> log;
};

TEST_F(Em55HeldMotionsTest, Hold25Then59) {
  const u32 e = em::em55_hold_motion_25_59::address;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 120);
  // With the low four bits set, the two clears show separately: step 0 drops bit 1 (0xF to 0xD),
  // making entry B drops bit 0 (0xD to 0xC).
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xF);
  run(e);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  running(true);
  run(e);  // motion 25 still runs
  running(false);
  run(e);
  EXPECT_EQ(step(), 2u);
  run(e);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xCu);
  run(e);
  run(e);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 99);
  run(e);
  EXPECT_EQ(step(), 100u);
  // Step 100 matches no branch, so this update logs a lone STATUS and no second release.
  run(e);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 13333u);
  EXPECT_EQ(log, (std::vector<u32>{STATUS, 25, COUNT, CAMERA_REFRESH, STATUS, STATUS, 59 | 200 << 8, STATUS, B_CREATE,
                                   STATUS, B_UPDATE, STATUS, B_UPDATE, STATUS, B_RELEASE, REST | 3 << 12, STATUS}));
}

TEST_F(Em55HeldMotionsTest, Hold59) {
  const u32 e = em::em55_hold_motion_59::address;
  // Step 0 of this action leaves the timer and collision flags alone, so 120 and 0xF must survive
  // it.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 120);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  run(e);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 120u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(false);
  run(e);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xEu);
  run(e);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 99);
  run(e);
  EXPECT_EQ(step(), 100u);
  EXPECT_EQ(log, (std::vector<u32>{STATUS, 59, COUNT, CAMERA_REFRESH, STATUS, B_CREATE, STATUS, B_UPDATE, STATUS,
                                   B_RELEASE | 0x1000, REST | 3 << 12}));
}

// Step 99 does not look at whether entry B was made: the release runs even here, and the selector
// reaches the return to rest as set, 1 and then 0.
TEST_F(Em55HeldMotionsTest, Step99BeforeEntryBStillEnds) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 99);
  run(em::em55_hold_motion_25_59::address);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 99);
  run(em::em55_hold_motion_59::address);
  EXPECT_EQ(log, (std::vector<u32>{STATUS, B_RELEASE, REST | 1 << 12, STATUS, B_RELEASE | 0x1000, REST}));
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 7);  // a step without work still holds the status
  log.clear();
  run(em::em55_hold_motion_59::address);
  run(em::em55_hold_motion_25_59::address);
  EXPECT_EQ(log, (std::vector<u32>{STATUS, STATUS}));
}

TEST_F(Em55HeldMotionsTest, BlendPicksTheRowByMotionAndFrame) {
  // Rows are 16 bytes apart. From 60, row 0 gives 60 - 60/120 = 59.5 and row 1 gives 60 + 60/120 =
  // 60.5, so the result tells which row was used.
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(EM55_BLEND_ROWS + 4 * k, 0.0f);
    psp_store_float(EM55_BLEND_ROWS + 16 + 4 * k, 120.0f);
  }
  u32 answer = 0;
  f32 frame = 0;
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    frame = guest_regs.f[12];
    reg(R_V0) = answer;
  });
  // Motions 1022 and 1052 take row 1 on a nonzero answer. 1024 and 1054 invert it and look at the
  // low byte alone, so 0x100 counts as no and gives row 1. Frame 0 marks motions that skip the
  // frame test. The last motion loses its high bits in the 16-bit store and acts as 1023.
  const struct {
    u32 motion, answer;
    f32 frame;
    bool row1;
  } cases[] = {{1022, 1, 86.0f, true},   {1022, 0, 86.0f, false},  {1023, 0, 0, true},       {1024, 0, 94.0f, true},
               {1024, 1, 94.0f, false},  {1024, 0x100, 94.0f, true}, {1052, 1, 134.0f, true}, {1052, 0, 134.0f, false},
               {1053, 0, 0, true},       {1054, 0, 94.0f, true},   {1054, 1, 94.0f, false},  {1001, 1, 0, false},
               {0x10000 + 1023, 0, 0, true}};
  for (const auto& c : cases) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 4 * k, 60.0f);
    psp_store_u16(MONSTER + EM55_MONSTER_MOTION_SEEN, c.motion);
    answer = c.answer;
    frame = 0;
    const u32 before = calls(eb::animation_frame_reached_test::address);
    run(em::em55_blend_1952::address);
    EXPECT_EQ(calls(eb::animation_frame_reached_test::address) - before, c.frame != 0 ? 1u : 0u) << c.motion;
    EXPECT_EQ(frame, c.frame) << c.motion;
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 4 * k), c.row1 ? 60.5f : 59.5f) << c.motion;
    }
  }
}

TEST_F(Em55HeldMotionsTest, BlendClosesAHundredTwentiethOfEachGap) {
  // No motion is stored here, so the test needs that halfword to start outside the frame-tested
  // motions, which leaves row 0. The third value goes 117 + (-3 - 117)/120 = 116; the first is
  // already at its target and must not move.
  const f32 targets[4] = {1.0f, 120.0f, -3.0f, 0.0f};
  const f32 values[4] = {1.0f, 0.0f, 117.0f, 2.4f};
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(EM55_BLEND_ROWS + 4 * k, targets[k]);
    psp_store_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 4 * k, values[k]);
  }
  run(em::em55_blend_1952::address);
  EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_JOINT_VALUES), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 4), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 8), 116.0f);
  EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 12), 2.4f + (0.0f - 2.4f) / 120.0f);
}

}  // namespace
