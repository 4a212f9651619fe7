// The em59 group-1 action start: the table dispatch by the low 16 bits, the health check's limit
// and its turn into code 1, the step timer with and without a target (cap, horizontal distance),
// the fast approach, the no-target distance and the commit.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;

// Guest address the tests use as the monster's record. Fields are reached as ACTOR plus a record
// offset, and the same address must arrive in a0 at the faked callees.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 HEALTH = em::em59_group1_health_check::address, TIMER = em::em59_group1_approach_timer::address;
constexpr u32 FAST = em::em59_group1_fast_approach::address, NO_TARGET = em::em59_group1_no_target_distance::address;
constexpr u32 COMMIT_SAVED = em::em59_group1_commit_saved_actor::address, COMMIT = em::em59_group1_commit::address;

// Runs the real action start against faked callees. SetUp fills the code table and installs the
// fakes, set_target and direct stores prepare the record, start makes the call, and the tests then
// compare the committed code, the logged distance sets and the record's fields.
class Em59Group1StartTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    // Returns kind_float in f0, which is how a test chooses the fraction of the maximum hit points
    // that becomes the health limit.
    fake_fn(gt::actor_kind_float_check::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      guest_regs.f[0] = kind_float;
    });
    fake_logged(gt::actor_remaining_distance_set::address, "distance");
    // Stands in for the commit: a1 must be group 1 and a3 the mode 0x2B that start passed in a2.
    // Only the code is kept, as the whole 32-bit word.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0x2Bu);
      committed = reg(R_A2);
    });
    // Entries 5 and 6 repeat the health check and the timer, so a handler is reached by the
    // table's word and not by a fixed code number. Entries 4 and 7 name the commit itself.
    const u32 TABLE[] = {HEALTH, TIMER, FAST, NO_TARGET, COMMIT_SAVED, HEALTH, TIMER, COMMIT_SAVED};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(EM59_GROUP1_CODE_TABLE + 4 * i, TABLE[i]);
    psp_store_s16(GAME_ACTOR_HIT_POINTS_MAX, 0);
  }
  static void psp_store_s16(u32 field, u32 value) { psp_store_u16(ACTOR + field, value); }
  // Seeds the ground byte with 2 and the motion speed with 0.25, so the 0 checked here and the
  // speeds checked by the tests must have been written by this call. The log is cleared first, so
  // distance_options covers the last start only.
  void start(u32 code) {
    call_log.clear();
    committed = 0xFFFF;
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.25f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = code;
    reg(R_A2) = 0x2B;
    call(em::em59_group1_action_start::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  }
  // Places the monster at (100, 50, -20) and the target point at the given offset from it, so x, y
  // and z are the differences the distance is worked out from. The kind goes into the current
  // mode, where 0 stands for no target in these cases.
  void set_target(u32 kind, f32 x, f32 y, f32 z) {
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, kind);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, 50.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, -20.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 100.0f + x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 50.0f + y);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, -20.0f + z);
  }
  // The options of each remaining-distance set, each with the actor, 1000.0 and 500.0.
  std::vector<u32> distance_options() const {
    // Takes each log entry for a distance set and checks its fixed arguments on the way, so a
    // caller only compares the options, in call order.
    std::vector<u32> options;
    for (const guest_call& c : call_log) {
      EXPECT_EQ(c.arg(0), ACTOR);
      EXPECT_EQ(c.f[0], 1000.0f);
      EXPECT_EQ(c.f[1], 500.0f);
      options.push_back(c.arg(1));
    }
    return options;
  }
  f32 kind_float = 0.5f;
  u32 committed = 0;
};

// The limit is the maximum times the float, truncated, and only hit points strictly below it turn
// the code into 1. With 1000 and 0.5 the limit is 500: 499 turns, 500 does not. Both values count
// as signed 16-bit numbers, so 0xFFFF is -1.
TEST_F(Em59Group1StartTest, HealthCheckTurnsLowHealthIntoCode1) {
  struct Case {
    u32 max, hp;
    f32 f;
    u32 committed;
    bool distance_set;
  };
  const Case CASES[] = {
      {1000, 499, 0.5f, 1, false}, {1000, 500, 0.5f, 0, true}, {1000, 249, 0.25f, 1, false}, {1000, 250, 0.25f, 0x10000, true},
      {1000, 0xFFFF, 0.0f, 1, false},  // -1 below a limit of 0
      {1000, 0, 0.0f, 0, true},        {0xFC18, 0xFE0C, 0.5f, 0, true},  // -1000 * 0.5 = -500: -500 is not below
      {0xFC18, 0xFE0B, 0.5f, 1, false}, {999, 499, 0.5f, 0, true},        // 499.5 truncates to 499
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    kind_float = c.f;
    // Kind 0 means no target, so a turned code gets its step timer from the seed. With the seed 0
    // stored below, that is 90.
    set_target(0, 0, 0, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0);
    // The 7 survives when the health check keeps its code. A 90 afterwards shows that the turn
    // into code 1 also ran the approach timer.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    // Only the fourth case starts with a high bit set, to show that an unturned code is committed
    // with its upper half intact.
    start(c.committed == 0x10000 ? 0x10000 : 0);
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(distance_options(), c.distance_set ? std::vector<u32>{0} : std::vector<u32>{});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.distance_set ? 7u : 90u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

// Without a target the expected timers fit 90 plus half of seed % 120: seed 239 leaves 119, half
// is 59, giving 149. With a target they fit the horizontal distance over 7, truncated and capped
// at 300: 2000 / 7 gives 285, while 2107 / 7 = 301 gives 300. The stored distance is not capped.
TEST_F(Em59Group1StartTest, ApproachTimerFromTheSeedOrTheDistance) {
  struct Case {
    u32 kind, seed;
    f32 x, y, z;
    u32 flag, timer;
    f32 left;
  };
  const Case CASES[] = {
      {0, 0, 0, 0, 0, 0, 90, 77.0f},     {0, 119, 0, 0, 0, 0, 149, 77.0f},  {0, 239, 0, 0, 0, 0, 149, 77.0f},
      {0, 120, 0, 0, 0, 0, 90, 77.0f},   {0, 0xFFFF, 0, 0, 0, 0, 97, 77.0f},  // 65535 % 120 = 15
      {3, 0, 2100.9f, 0, 0, 1, 300, 2100.9f}, {3, 0, 0, 0, 2200, 1, 300, 2200.0f}, {1, 0, 3.9f, 0, 5.2f, 1, 0, 6.5f},
      {1, 0, 0, 900, 0, 1, 0, 0.0f},      {7, 0, -1200, 40, 1600, 1, 285, 2000.0f}, {7, 0, 2107, 0, 0, 1, 300, 2107.0f},
      {7, 0, 2113, 0, 0, 1, 300, 2113.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_target(c.kind, c.x, c.y, c.z);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    // 77.0 must stay when there is no target, while the flag's 9 must be overwritten in both
    // branches, with 0 or 1.
    psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 77.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 9);
    // The low half 1 selects the timer, and the commit must still receive the whole word.
    start(0x20001);
    EXPECT_EQ(committed, 0x20001u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), c.flag);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.timer);
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), c.left);
    EXPECT_TRUE(distance_options().empty());
  }
  // The distance in single precision, as the guest's square root gives it.
  set_target(2, 2510.0f, 0, 60.0f);
  start(1);
  // Compared exactly, unlike the cases above, so a result that differs in its last bit fails.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 2510.717041f);
}

TEST_F(Em59Group1StartTest, FastApproachNoTargetAndTheCommitEntries) {
  start(2);
  EXPECT_EQ(committed, 2u);
  EXPECT_EQ(distance_options(), std::vector<u32>{2});
  // The bits of 1.15f. The fast approach ends with this speed where the other codes tested end
  // with 1.0.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_SPEED), 0x3F933333u);
  // Both fields start with values the no-target handler must replace: the distance becomes 1000.0
  // and the flag 0.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 5.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  start(3);
  EXPECT_EQ(committed, 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 1000.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  // Codes that go straight to the commit: a table word naming it, 8 and above (by the low 16 bits).
  for (const u32 code : {4u, 7u, 8u, 9u, 0xFFFFu, 0x1FFFFu}) {
    SCOPED_TRACE(code);
    // The flag and the timer hold 5 beforehand, so a handler run by mistake would show as a
    // changed field.
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 5);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
    start(code);
    EXPECT_EQ(committed, code);
    EXPECT_TRUE(distance_options().empty());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 5u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 5u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  // 0x10005: low half 5, the health check; the whole word committed.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 100);
  // Full health: the limit is 100 * 0.5 = 50, so the health check keeps the code and sets the
  // distance with option 0.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 100);
  start(0x10005);
  EXPECT_EQ(committed, 0x10005u);
  EXPECT_EQ(distance_options(), std::vector<u32>{0});
}

}  // namespace
