// The em07 area and swing actions of group 3: the area objects by effective area at frame 160,
// the encounter count at frame 210 and the swing's turns in its frame windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the three actions against guest memory, with the functions they call replaced by fakes
// that write short strings to a log. Each test puts a step and a running flag into the monster,
// calls one action and compares the log and the changed bytes. The members crossed and frame steer
// the two animation tests, so no real motion is played. Both keep their values between runs, as
// does the log until a test clears it.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C20000, PLAY = 0x08CA0000, GAME_STATE = 0x08CB0000;
using Log = std::vector<std::string>;

class Em07AreaActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // Makes the real em07 actions callable; the fakes below then stand in for what they call,
    // including em07_end_action from the same module.
    register_module(game::em07::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(gt::actor_set_motion::address, [this] { log.push_back("m" + std::to_string(reg(R_A1))); });
    fake_fn(em::em07_end_action::address, [this] { log.push_back("finish"); });
    // Answers yes just when the asked frame equals crossed exactly, so crossed = 160 fires the 160
    // test and -1 fires none of the frames used here.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      reg(R_V0) = guest_regs.f[12] == crossed ? 1 : 0;
    });
    // Answers yes for every frame up to and including the current one: with frame at 77, 36 is
    // reached and 78 is not.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_em07_c::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      // The string holds the record, the x and the fourth float, as in "task68@13300/1"; y and z
      // are not part of it.
      log.push_back("task" + std::to_string(reg(R_A3)) + "@" + std::to_string(static_cast<int>(psp_load_float(reg(R_A2)))) +
                    "/" + std::to_string(static_cast<int>(psp_load_float(reg(R_A2) + 12))));
    });
    fake_fn(em::em07_area_point_effects::address, [this] { log.push_back("effects"); });
    fake_fn(em::em07_area_point_effects_sound::address, [this] { log.push_back("sound"); });
    fake_fn(eb::play_flag284_set::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      log.push_back("flag284");
    });
  }
  // Writes the step directly, so a step 1 case does not depend on what step 0 left behind.
  void run(u32 h, u32 step, bool running) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0);
    reg(R_A0) = MONSTER;
    call(h);
  }
  Log log;
  f32 crossed = -1.0f, frame = 0.0f;
};

TEST_F(Em07AreaActionsTest, AreaObjectsAtFrame160ByArea) {
  const u32 h = em::em07_action_area_objects::address;
  run(h, 0, true);
  EXPECT_EQ(log, (Log{"m14"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  struct Case {
    u32 area;
    Log log;
  };
  // Areas 13 and 0xFFFF have no row, so even with frame 160 passed their logs stay empty.
  const Case CASES[] = {{11, {"task68@13300/1", "effects"}}, {12, {"task69@7300/1", "effects"}},
                        {30, {"task70@14600/1", "effects"}}, {13, {}}, {0xFFFF, {}}};
  crossed = 160.0f;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area);
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    run(h, 1, true);
    EXPECT_EQ(log, c.log);
  }
  log.clear();
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  run(h, 1, false);  // the finish first, then the frame test
  EXPECT_EQ(log, (Log{"finish", "task69@7300/1", "effects"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 2u);
  log.clear();
  // Two quiet cases share one check: step 1 still running with no frame passed, and step 2 with
  // the layer stopped, which must not end the action a second time.
  crossed = -1.0f;
  run(h, 1, true);
  run(h, 2, false);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em07AreaActionsTest, AreaCountRisesToTenInNetworkPlay) {
  const u32 h = em::em07_action_area_count::address;
  run(h, 0, true);
  EXPECT_EQ(log, (Log{"m10"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  crossed = 210.0f;
  struct Case {
    u32 network, count, count_after;
    Log log;
    u32 game_state;
  };
  // 9 to 10 is the one case that sets the flag, and 10 stays at 10. 0xFF and 0x80 count as
  // negative, so they rise to 0 and 0x81. With the controlled byte at 0 the sound still plays but
  // the count of 3 stays.
  const Case CASES[] = {{1, 0, 1, {"sound"}, 1},         {1, 9, 10, {"sound", "flag284"}, 10},
                        {1, 10, 10, {"sound"}, 0x77},    {1, 0xFF, 0, {"sound"}, 0},
                        {0, 3, 3, {"sound"}, 0x77},      {1, 0x80, 0x81, {"sound"}, 0x81}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.network);
    psp_store_u8(MONSTER + EM07_MONSTER_STATE_B, c.count);
    // 0x77 marks the byte as untouched: finding it afterwards proves that the action did not copy
    // the count.
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_911, 0x77);
    run(h, 1, true);
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_STATE_B), c.count_after);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), c.game_state);
    EXPECT_EQ(log, c.log);
  }
  log.clear();
  crossed = -1.0f;
  run(h, 1, false);
  EXPECT_EQ(log, (Log{"finish"}));
}

TEST_F(Em07AreaActionsTest, SwingTurnsInItsWindows) {
  const u32 h = em::em07_action_swing_13::address;
  run(h, 0, true);
  EXPECT_EQ(log, (Log{"m13"}));
  struct Case {
    f32 frame, crossed;
    u32 yaw_after, timer;
  };
  // The frames sit on the window edges: 36 and 77 turn by +242, 78 does not turn, 434 turns by
  // -134. At 510 the second window is already closed, so the yaw moves by the single 10 and the
  // timer stays 0.
  const Case CASES[] = {{10.0f, -1.0f, 0x10000, 0},       {36.0f, -1.0f, 0x10000 + 242, 21},
                        {77.0f, -1.0f, 0x10000 + 242, 21}, {78.0f, -1.0f, 0x10000, 0},
                        {434.0f, -1.0f, 0x10000 - 134, 38}, {510.0f, 510.0f, 0x10000 + 10, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    frame = c.frame;
    crossed = c.crossed;
    // Yaw and timer are reset for each case, since the turns add to the stored yaw and would pile
    // up.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
    run(h, 1, true);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer);
  }
  log.clear();
  frame = 0.0f;
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 5);
  run(h, 1, false);
  EXPECT_EQ(log, (Log{"finish"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 2u);
  // The log is not cleared before this run, so a size of 1 means step 2 added nothing to the
  // earlier "finish".
  run(h, 2, false);
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
