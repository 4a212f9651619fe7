#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked
constexpr u32 TABLE = 0x09C0DC30;

struct Call {
  u32 fn, a0, a1, a2, a3;
};

class Fam1SecondTreeTest : public TaskCoreTest {
 protected:
  std::vector<Call> log;
  const u32 routines[11] = {gt::scripted_motion61_action::address,       gt::scripted_motion63_slide_action::address,
                            gt::scripted_motion64_watch_action::address, 0,
                            0,                                           gt::scripted_fixed_place_action::address,
                            gt::scripted_wait_flag323_action::address,   gt::scripted_flag348_sequence_action::address,
                            gt::scripted_scene_variant_dispatch::address, gt::scripted_scene_a_dispatch::address,
                            gt::scripted_scene_b_dispatch::address};

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    fake_fn(SETTER, [this] { log.push_back({SETTER, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    for (const u32 fn : routines) {
      if (fn != 0) fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), reg(R_A1), 0, 0}); });
    }
  }
  void call_with(u32 fn) {
    log.clear();
    reg(R_A0) = ACTOR;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
};

TEST_F(Fam1SecondTreeTest, DispatcherRunsTheRoutineTheTableNames) {
  for (u32 a = 0; a < 11; ++a) psp_store_u32(TABLE + 4 * a, 0x09b02ce4 + 16 * (10 - a));
  psp_store_u32(TABLE + 44, 0x09b02ce4);
  for (u32 a = ACTOR + 4; a < ACTOR + 2048; a += 4) psp_store_u32(a, a * 5);
  for (u32 action = 0; action < 13; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    call_with(gt::scripted_action_dispatch::address);
    const u32 c = 10 - action;
    if (action >= 11 || routines[c] == 0) {
      EXPECT_TRUE(log.empty());
    } else {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].fn, routines[c]);
      EXPECT_EQ(log[0].a0, ACTOR);
      EXPECT_EQ(log[0].a1, TABLE);
    }
    for (u32 a = ACTOR + 4; a < ACTOR + 2048; a += 4) {
      if (a == ACTOR + 664) continue;
      ASSERT_EQ(psp_load_u32(a), a * 5) << a;
    }
  }
}

TEST_F(Fam1SecondTreeTest, ExitRestsInThirteenAfterFiveActions) {
  struct Row {
    u32 group, action, rest;
  };
  const Row rows[] = {{0, 10, 13}, {0, 13, 13}, {1, 6, 13}, {1, 7, 13}, {3, 2, 13}, {1, 8, 1}, {3, 3, 1},
                      {0, 1, 1},   {2, 2, 1},   {0, 6, 1},  {1, 10, 1}, {3, 6, 1},  {5, 2, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group * 100 + r.action);
    psp_store_u8(ACTOR + 664, r.group);
    psp_store_u8(ACTOR + 665, r.action);
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 640, 2);
    call_with(gt::actor_enter_action_0_1_or_0_13::address);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fn, SETTER);
    EXPECT_EQ(log[0].a0, ACTOR);
    EXPECT_EQ(log[0].a1, 0u);
    EXPECT_EQ(log[0].a2, r.rest);
    EXPECT_EQ(log[0].a3, 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  }
}

}  // namespace
