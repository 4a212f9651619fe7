// The em59 class's small operations: the query's three selectors, the low-hit-points check's
// threshold in software doubles and its conditions, the state-class test, the periodic class-0x06
// effect's ticks, the class-0x18 reaction with and without its change of action, the destructor
// and the empty methods.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

using Log = std::vector<Call>;

// Takes the left log by value, so the joined list is a new one and b stays as it was; the
// class-0x18 test uses it to put a fixed start before each case's tail.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Guest address stored in GAME_STATE_PTR by SetUp; the tests write the area number and the frame
// counter relative to it.
constexpr u32 STATE = 0x08D10000;
constexpr u32 KIND = 0x3B;

// Joins a register pair into one 64-bit pattern, low word first. The high word is widened before
// the shift, since shifting a 32-bit value by 32 is undefined: (0x33333333, 0x3FD33333) becomes
// 0x3FD3333333333333.
u64 double_bits(u32 lo, u32 hi) { return (static_cast<u64>(hi) << 32) | lo; }

// Runs each routine against fakes of its callees. A test sets the answer fields, runs the routine,
// then compares v0, guest memory and the log of calls; the three software-double fakes check their
// operands but add nothing to the log.
class Em59SmallRoutinesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    logged(em::em59_state_classifier::address, "classifier", [this] { reg(R_V0) = classifier; });
    logged(em::em59_mode_flag_test::address, "modeflag", [this] { reg(R_V0) = mode_flag; });
    // The software doubles, done on the host.
    fake_fn(eb::__floatsidf::address, [this] {
      // The argument is read as signed, and the double goes back as two words, v0 low and v1 high,
      // which is how the routine hands it on.
      const u64 b = std::bit_cast<u64>(static_cast<double>(kit::as_signed(reg(R_A0))));
      from_int = b;
      reg(R_V0) = static_cast<u32>(b);
      reg(R_V1) = static_cast<u32>(b >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__muldf3::address, [this] {
      const double x = std::bit_cast<double>(double_bits(reg(R_A0), reg(R_A1)));
      const double y = std::bit_cast<double>(double_bits(reg(R_A2), reg(R_A3)));
      // The constant has to arrive in a0 and a1 with its words in the right order; swapped words
      // would form a quite different double.
      EXPECT_EQ(double_bits(reg(R_A0), reg(R_A1)), 0x3FD3333333333333ull);
      EXPECT_EQ(double_bits(reg(R_A2), reg(R_A3)), from_int);  // both words of the maximum's double
      const u64 b = std::bit_cast<u64>(x * y);
      product = b;
      reg(R_V0) = static_cast<u32>(b);
      reg(R_V1) = static_cast<u32>(b >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__fixdfsi::address, [this] {
      EXPECT_EQ(double_bits(reg(R_A0), reg(R_A1)), product);
      // The cast drops the fraction toward zero, as the real conversion does, so a maximum of 3
      // gives about 0.9 and a threshold of 0.
      reg(R_V0) = static_cast<u32>(static_cast<s32>(std::bit_cast<double>(double_bits(reg(R_A0), reg(R_A1)))));
    });
    logged(gs::spawn_class06_at_position::address, "class06", [this] {
      EXPECT_EQ(reg(R_A2), 37u);
      // The vector lies in the routine's own stack frame, so it is read here, while that frame is
      // still open.
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
    });
    logged(gs::spawn_class18::address, "class18", [this] {
      EXPECT_EQ(reg(R_A2), 37u);
      // The class18 entry already carries a1, so the hold time from a3 gets an entry of its own
      // and its sign extension can be compared.
      log.push_back({"hold", reg(R_A3)});
      EXPECT_EQ(guest_regs.f[12], 200.0f);
      EXPECT_EQ(guest_regs.f[13], 3.5f);
    });
    logged(gt::actor_test_bytes_1520_1522::address, "test1520", [this] { reg(R_V0) = blocked; });
    logged(gt::actor_base_destructor::address, "base");
    logged(eb::empty_leaf_0886454c::address, "delete");
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
  }
  // Answers the fakes return in v0. They are full words, so a test can set bits above the low byte
  // and see whether the routine ignores them.
  u32 classifier = 0, mode_flag = 0, blocked = 0;
  u64 from_int = 0, product = 0;
};

TEST_F(Em59SmallRoutinesTest, QueryBySelector) {
  classifier = 0x12345;
  // Only the low byte selects, so 0x102 acts as selector 2.
  run(em::em59_query::address, 0x102);
  EXPECT_EQ(reg(R_V0), 0x12345u);  // the classifier's answer as it is
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 9);
  // Area 9 reads the halfword at 2 * 9 = 18. The value 0xFFFF means no class, and the area number
  // itself comes back; with 0x0102 below, just the low byte, 2, is returned.
  psp_store_u16(MAP_VARIANT_TABLE + 18, 0xFFFF);
  run(em::em59_query::address, 1);
  EXPECT_EQ(reg(R_V0), 9u);
  psp_store_u16(MAP_VARIANT_TABLE + 18, 0x0102);
  run(em::em59_query::address, 1);
  EXPECT_EQ(reg(R_V0), 2u);
  // The flag counts as set when its low byte is exactly 1: 0x101 gives 1, while 2 gives 0.
  for (const u32 flag : {1u, 0u, 2u, 0x101u}) {
    mode_flag = flag;
    run(em::em59_query::address, 0);
    EXPECT_EQ(reg(R_V0), (flag & 0xFF) == 1 ? 1u : 0u);
  }
  reg(R_V0) = 7;
  run(em::em59_query::address, 3);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59SmallRoutinesTest, LowHitPointsAtThirtyPercent) {
  struct Case {
    u32 max, hp, ground, part;
    u32 want;
  };
  // With a maximum of 1000 the threshold is 300, so 300 passes and 301 fails; with 10 it is 3. Hit
  // points of 0xFFFF read as -1 and pass. The last three cases have low hit points but are
  // refused, by ground state 2 or by a non-zero part state.
  const Case CASES[] = {
      {1000, 300, 0, 0, 1}, {1000, 301, 0, 0, 0}, {10, 3, 0, 0, 1},   {10, 4, 0, 0, 0}, {3, 0, 0, 0, 1},
      {3, 1, 0, 0, 0},      {1000, 0xFFFF, 0, 0, 1}, {1000, 10, 2, 0, 0}, {1000, 10, 0, 1, 0}, {1000, 10, 0, 0xFF, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, c.part);
    run(em::em59_low_hit_points_check::address);
    EXPECT_EQ(reg(R_V0), c.want);
    if (c.ground == 2) {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(Em59SmallRoutinesTest, StateClassAndThePeriodicEffect) {
  for (const u32 code : {2u, 0x102u, 1u, 0xFFFFFF02u, 0u}) {
    classifier = code;
    run(em::em59_state_class_is_2::address);
    EXPECT_EQ(reg(R_V0), (code & 0xFF) == 2 ? 1u : 0u) << code;
  }
  // A counter of 0 is a multiple of 60 too, so the effect also fires there; 59 and 61 guard both
  // sides of the tick.
  for (const u32 counter : {0u, 60u, 120u, 59u, 61u}) {
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, counter);
    run(em::em59_periodic_class06_effect::address, 0x55);
    EXPECT_EQ(log, (counter % 60 == 0 ? Log{{"class06", 3}} : Log{})) << counter;
  }
}

TEST_F(Em59SmallRoutinesTest, Class18ReactionAndItsChange) {
  // The row is picked by the kind byte. The halfword 0xFF9C is stored unchanged in the actor but
  // reaches the spawn sign-extended, as 0xFFFFFF9C.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);  // -100
  struct Case {
    bool controlled;
    u32 blocked, gauge, ground;
    Log tail;
  };
  // Without control the byte test is not even called. Its answer blocks the change when the low
  // byte is 1, so 0x101 blocks and 2 does not. A gauge of 0xF7 has every bit but 0x08 and lets the
  // change through; 0x08 alone stops it.
  const Case CASES[] = {
      {false, 0, 0, 0, {}},
      {true, 0, 0, 0, {{"test1520", 0xDEAD0005}, {"change4,10", 2}}},
      {true, 0, 0, 2, {{"test1520", 0xDEAD0005}, {"change4,9", 2}}},
      {true, 1, 0, 0, {{"test1520", 0xDEAD0005}}},
      {true, 0x101, 0, 0, {{"test1520", 0xDEAD0005}}},
      {true, 2, 0xF7, 0, {{"test1520", 0xDEAD0005}, {"change4,10", 2}}},
      {true, 0, 0x08, 0, {{"test1520", 0xDEAD0005}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    controlled(c.controlled);
    blocked = c.blocked;
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.gauge);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run(em::em59_class18_reaction::address);
    EXPECT_EQ(log, (Log{{"class18", 2}, {"hold", 0xFFFFFF9C}} + c.tail));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFF9Cu);
    // A tail of two entries means the action changed, and only then is the end flag cleared from
    // the 1 set above.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.tail.size() == 2 ? 0u : 1u);
  }
}

TEST_F(Em59SmallRoutinesTest, DestructorAndTheEmptyMethods) {
  // A null object with the delete flag set: the routine must touch nothing and return 0.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em59_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The low 16 bits are read as signed: 0xFFFF is -1 and 0x10000 is 0, so neither deletes, while 1
  // and 0x7FFF do.
  for (const u32 flags : {1u, 0u, 0xFFFFu, 0x10000u, 0x7FFFu}) {
    SCOPED_TRACE(flags);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, 0x1234);
    run(em::em59_destroy::address, flags);
    EXPECT_EQ(reg(R_V0), MONSTER);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VTABLE), 0x089BF0D8u);
    const bool deletes = static_cast<s16>(flags & 0xFFFF) > 0;
    // The base destructor gets 0 in a1 whatever the flags were, and it runs before the delete.
    EXPECT_EQ(log, (deletes ? Log{{"base", 0}, {"delete", 0xDEAD0005}} : Log{{"base", 0}}));
  }
  for (const u32 address : {u32{em::em59_empty_method_a::address}, u32{em::em59_empty_method_b::address},
                            u32{em::em59_empty_method_c::address}}) {
    run(address);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
