// Status build-up decay, the damage-over-time status, the kind speed entry and the periodic
// class-0x06 object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

// Runs the three status entry points against guest memory that each test fills by raw byte
// offsets. A test writes the actor's fields and the kind's row, puts the actor in a0, runs the
// function by its address and reads the fields back. Callees are replaced by fakes that check
// their arguments or return a value the test controls. Memory and call counts carry over between
// loop rounds, so each round rewrites the fields it depends on and compares counts with an earlier
// or running total.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 40;
// SetUp stores KIND in the actor, so the code under test has to compute this same row address to
// find the values written here.
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 VT = 0x08C80000;
constexpr u32 STATUS_METHOD = 0x08F00000;

// Gives each test an actor of a known kind with a vtable and a faked status method. The fakes stay
// installed for the whole test, and a change to the flag member takes effect at the next call.
class StatusBuildUpTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(ACTOR, VT);
    // The tick calls through this vtable slot whenever bit 0x04 stays set, so it must hold a faked
    // address before any tick.
    psp_store_u32(VT + 240, STATUS_METHOD);
    fake_fn(STATUS_METHOD, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
    // Captures the fixture and not a copy of the value, so a test can switch the result between
    // ticks.
    fake_fn(gt::game_flag_20000000_set::address, [this] { kit::reg(R_V0) = flag; });
  }
  void tick() {
    reg(R_A0) = ACTOR;
    run(gt::actor_status_build_up_tick::address);
  }
  // A value of 0 gives the cap of 4 threshold raises, and 1 gives the cap of 6.
  u32 flag = 0;
};

TEST_F(StatusBuildUpTest, BuildUpsDecayWhileTheirBitIsClear) {
  // Build-up, timer and the kind's interval and amount of each bit.
  const struct { u32 bit, value, timer, params; } ups[] = {
      {0x04, 904, 1106, 314}, {0x08, 1112, 1114, 274}, {0x10, 1088, 1090, 284}, {0x01, 1100, 1102, 304}, {0x02, 1094, 1096, 294},
  };
  // Values are stored as 16 bits, so 0xFFFF stands for -1 and 0xFFF0 for -16.
  const struct { u32 value, timer, interval, amount, value_after, timer_after; } cases[] = {
      {0, 5, 3, 1, 0, 5},                       // nothing to decay: the timer waits
      {10, 5, 3, 1, 10, 4},                     // counting down
      {10, 1, 3, 4, 6, 3},                      // the interval ran out
      {10, 0, 3, 4, 6, 3},                      // a timer of 0 decays at once
      {3, 1, 1, 4, 0, 0},                       // to 0 or below: both cleared
      {4, 0xFFFF, 7, 4, 0, 0},                  // to exactly 0
      {0xFFF0, 1, 2, 1, 0, 0},                  // a negative value
      {100, 1, 1, 0xFFFF, 101, 1},              // a negative amount raises it
  };
  for (const auto& u : ups) {
    for (const auto& c : cases) {
      // The other bits set, so only this build-up decays (bit 0x04 then a running status).
      psp_store_u8(ACTOR + 1314, 0xFF & ~u.bit);
      // Time 5 and timer 100 keep the damage status running without ending or hurting while other
      // bits are tested. They must be written before the case's own values, because for bit 0x04
      // u.timer is this same 1106 field and the case has to win.
      psp_store_u16(ACTOR + 1108, 5);
      psp_store_u16(ACTOR + 1106, 100);
      psp_store_u16(ACTOR + u.value, c.value);
      psp_store_u16(ACTOR + u.timer, c.timer);
      // The amount sits two bytes after the interval in each gauge block, so one offset per
      // build-up serves both.
      psp_store_u16(PARAMS + u.params, c.interval);
      psp_store_u16(PARAMS + u.params + 2, c.amount);
      tick();
      EXPECT_EQ(psp_load_u16(ACTOR + u.value), c.value_after) << u.bit << " " << c.value;
      EXPECT_EQ(psp_load_u16(ACTOR + u.timer), c.timer_after) << u.bit << " " << c.value;
    }
  }
  // A set bit holds its build-up.
  psp_store_u8(ACTOR + 1314, 0x1B);
  // Bit 0x04 is the one left clear here, so its build-up may decay and is not checked.
  psp_store_u16(ACTOR + 1108, 9);
  for (u32 a : {1112u, 1088u, 1100u, 1094u}) psp_store_u16(ACTOR + a, 10);
  // A timer of 1 would cause a step on this tick. The amount left by the last case is -1, so a
  // build-up that ignored its bit would show 11 and not 10.
  for (u32 a : {1114u, 1090u, 1102u, 1096u}) psp_store_u16(ACTOR + a, 1);
  psp_store_u16(ACTOR + 1106, 9);
  tick();
  for (u32 a : {1112u, 1088u, 1100u, 1094u}) EXPECT_EQ(psp_load_u16(ACTOR + a), 10u) << a;
}

TEST_F(StatusBuildUpTest, DamageOverTimeTakesHitPointsAtItsInterval) {
  psp_store_u16(PARAMS + 318, 5);   // damage
  psp_store_u16(PARAMS + 322, 30);  // interval
  // With damage 5, 100 hit points become 95 and 3 become -2, stored as 0xFFFE. The cases that end
  // at 1 have a positive hold or flag 0x2.
  const struct { u32 timer, hp, hold, flags; u32 timer_after, hp_after; } cases[] = {
      {5, 100, 0, 0, 4, 100},
      {1, 100, 0, 0, 30, 95},
      {0, 100, 0, 0, 30, 95},
      {1, 3, 0, 0, 30, 0xFFFE},
      {1, 3, 1, 0, 30, 1},
      {1, 3, 0x80, 0, 30, 0xFFFE},   // +1216 is signed
      {1, 3, 0, 0x2, 30, 1},
      {1, 5, 0, 0, 30, 0},
  };
  for (const auto& c : cases) {
    // All five bits are set, so no build-up decays and the damage phase acts alone.
    psp_store_u8(ACTOR + 1314, 0x1F);
    // Ten ticks left become nine, which keeps the status clear of its ending branch.
    psp_store_u16(ACTOR + 1108, 10);
    psp_store_u16(ACTOR + 1106, c.timer);
    psp_store_u16(ACTOR + 740, c.hp);
    psp_store_u8(ACTOR + 1216, c.hold);
    psp_store_u32(ACTOR + 1592, c.flags);
    const int before = calls(STATUS_METHOD);
    tick();
    EXPECT_EQ(calls(STATUS_METHOD), before + 1);
    EXPECT_EQ(psp_load_u16(ACTOR + 1108), 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1106), c.timer_after) << c.timer << " " << c.hp;
    EXPECT_EQ(psp_load_u16(ACTOR + 740), c.hp_after) << c.timer << " " << c.hp;
    EXPECT_EQ(psp_load_u8(ACTOR + 1314), 0x1Fu);
  }
}

// Walks the counter from 0 up to and including the cap for both flag results, so the last round
// shows the counter and threshold standing still.
TEST_F(StatusBuildUpTest, DamageOverTimeRunsOutAndRaisesItsThreshold) {
  psp_store_u16(PARAMS + 324, 20);
  for (u32 f : {0u, 1u}) {
    flag = f;
    const u32 cap = f ? 6 : 4;
    for (u32 count = 0; count <= cap; ++count) {
      // Bit 0x01 is set as well, to show that the ending clears nothing but 0x04.
      psp_store_u8(ACTOR + 1314, 0x05);
      psp_store_u16(ACTOR + 1108, count % 2);  // a time already at 0 runs out too, back to 0
      // A timer of 1 would deal damage at once if the ending tick reached the damage step, so
      // unchanged hit points prove that it does not.
      psp_store_u16(ACTOR + 1106, 1);
      psp_store_u16(ACTOR + 740, 50);
      psp_store_u8(ACTOR + 1317, count);
      psp_store_u16(ACTOR + 1104, 100);
      const int before = calls(STATUS_METHOD);
      tick();
      EXPECT_EQ(calls(STATUS_METHOD), before);  // no method and no damage on the last tick
      EXPECT_EQ(psp_load_u16(ACTOR + 740), 50u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1314), 0x01u);
      EXPECT_EQ(psp_load_u16(ACTOR + 1108), 0u);
      EXPECT_EQ(psp_load_u16(ACTOR + 1106), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1317), count < cap ? count + 1 : cap) << f << " " << count;
      EXPECT_EQ(psp_load_u16(ACTOR + 1104), count < cap ? 120u : 100u) << f << " " << count;
    }
  }
}

TEST_F(StatusBuildUpTest, KindSpeedEntryStarts) {
  constexpr u32 ENTRY = 0x08C90000;
  u32 list_word = 0;
  // The scaling row (table 0, column 0, row 0) gives the factors 2.0 and 3.0.
  constexpr u32 PLAY = 0x08C98000, COLUMNS = 0x08C99000, ROWS = 0x08C9A000;
  // The two scale functions are not faked, so the pointers they follow down to the row are laid
  // out here.
  psp_store_u32(0x08A62C7C, PLAY);
  psp_store_u32(RANK_FACTOR_CLASSES, COLUMNS);
  psp_store_u32(COLUMNS, ROWS);
  psp_store_float(ROWS + 4, 2.0f);
  psp_store_float(ROWS + 8, 3.0f);
  // The lambda reads list_word by reference, so the loop below can change the answer without
  // installing the fake again.
  fake_logged(gt::actor_action_list_word::address, "list", [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    kit::reg(R_V0) = list_word;
  });
  // No entry: nothing at all.
  psp_store_u32(ACTOR + 1592, 0x400);
  reg(R_A0) = ACTOR;
  run(gt::actor_start_kind_speed_entry::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x400u);
  EXPECT_TRUE(call_log.empty());
  psp_store_u32(PARAMS + 428, ENTRY);
  // The high bit is set to show that the duration is copied as plain 16 bits.
  psp_store_u16(ENTRY + 2, 0x8123);
  psp_store_float(ENTRY + 8, 1.5f);
  psp_store_float(ENTRY + 12, 0.25f);
  for (u32 w : {0u, 0x08D00000u}) {
    call_log.clear();
    list_word = w;
    // Bit 0x400 must go and 0x20 must appear, giving 0xC0000021 with the outer bits kept.
    psp_store_u32(ACTOR + 1592, 0xC0000401);
    // Both event fields start with values that differ from the results, so the round with a zero
    // list word proves they are left alone.
    psp_store_u8(ACTOR + 1205, 7);
    psp_store_u8(ACTOR + 1211, 0x03);
    reg(R_A0) = ACTOR;
    run(gt::actor_start_kind_speed_entry::address);
    EXPECT_EQ(logged_names(), (std::vector<std::string>{"list"}));
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xC0000021u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1388), 0x8123u);
    EXPECT_EQ(psp_load_float(ACTOR + 896), 3.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 900), 0.75f);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), w ? 1u : 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1211), w ? 0x09u : 0x03u);
  }
}

TEST_F(StatusBuildUpTest, ClassSixObjectEverySixtiethCount) {
  constexpr u32 GAME_STATE = 0x08C70000;
  psp_store_u32(0x089CC438, GAME_STATE);
  fake_fn(game::game_sub::spawn_class06_at_position::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    // The vector lies at the bottom of the frame, so this also checks that the stack stays aligned
    // to 16 bytes, as PSP quad loads require.
    EXPECT_EQ(kit::reg(R_A3) & 15, 0u);
    EXPECT_EQ(psp_load_float(kit::reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(kit::reg(R_A3) + 4), 50.0f);
    EXPECT_EQ(psp_load_float(kit::reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(psp_load_float(kit::reg(R_A3) + 12), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
  });
  int want = 0;
  // The counts sit on and beside multiples of 60, up to the 16-bit limit: 65520 is 60 times 1092,
  // while 65535 leaves 15. Four of the eight spawn.
  for (u32 count : {0u, 1u, 59u, 60u, 61u, 120u, 65520u, 65535u}) {
    psp_store_u16(GAME_STATE + 28, count);
    reg(R_A0) = ACTOR;
    run(gt::actor_periodic_class06_spawn::address);
    if (count % 60 == 0) ++want;
    EXPECT_EQ(calls(game::game_sub::spawn_class06_at_position::address), want) << count;
  }
}

}  // namespace
