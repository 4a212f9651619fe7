// The em54 monster's effect routines and timed state flag: the 60-count period, the class-18
// effect's arguments and the group-4 request with its blocks, the flag's set and clear, and the
// flag test's blocks in order.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// Guest addresses chosen by hand, at least 0x10000 bytes apart, so the few kilobytes of fields
// written in one block stay clear of the next. No routine is stored at SET_ACTION; fake_fn answers
// the calls made to it.
constexpr u32 MONSTER = 0x08C00000, STATE = 0x08C40000, VTABLE = 0x08C50000, SET_ACTION = 0x08C60000;

class Em54MonsterRoutinesTest : public GuestTest {
 protected:
  // The action change is reached by two loads, the monster's first word and then the slot in that
  // table, so both links are planted here. GAME_STATE_PTR must also point at STATE before the
  // frame counter can be read.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
  }
};

TEST_F(Em54MonsterRoutinesTest, ThePeriodicEffectEverySixtiethCount) {
  // The position lies in the routine's own stack frame, so it is checked while the call is running
  // and not after the frame is closed.
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 37u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(psp_load_u32(reg(R_A3) + 12), 0u);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
  });
  // A running total across the loop: it reaches 3 after 0, 60 and 65520 (60 x 1092), and then 59,
  // 61 and 65535 (remainder 15) must leave it there.
  u32 expected = 0;
  for (u32 counter : {0u, 60u, 65520u, 59u, 61u, 65535u}) {
    SCOPED_TRACE(counter);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, counter);
    reg(R_A0) = MONSTER;
    call(em::em54_periodic_class06_spawn::address);
    if (counter % 60 == 0) ++expected;
    EXPECT_EQ(calls(gs::spawn_class06_at_position::address), expected);
  }
}

TEST_F(Em54MonsterRoutinesTest, TheClass18EffectAndTheGroupFourRequest) {
  struct Case {
    u32 kind, controlled, bytes_set, gauge_full, ground;
    f32 size;
    u32 action;  // 0: none requested
  };
  // Kinds 63 and 66 sit just outside the pair that gets the large size. Ground bytes 1 and 2 give
  // action 9, 0 and 3 give 10. The last two rows show that only bit 3 of the gauge byte blocks: 8
  // does, 7 does not.
  const Case CASES[] = {
      {64, 1, 0, 0, 1, 270.0f, 9}, {65, 1, 0, 0, 2, 270.0f, 9}, {63, 1, 0, 0, 0, 150.0f, 10},
      {66, 1, 0, 0, 3, 150.0f, 10}, {54, 0, 0, 0, 1, 150.0f, 0}, {54, 1, 1, 0, 1, 150.0f, 0},
      {54, 1, 0, 8, 1, 150.0f, 0},  {54, 1, 0, 7, 1, 150.0f, 9},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.controlled << " " << c.bytes_set << " " << c.gauge_full);
    // Reset for each case and captured by reference, so a request that is never made leaves 0, the
    // table's mark for none.
    u32 requested = 0;
    f32 size = 0;
    fake_fn(gs::spawn_class18::address, [&] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 37u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFF6u);  // the hold time -10, signed
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      size = guest_regs.f[12];
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [&] { reg(R_V0) = c.bytes_set; });
    fake_fn(SET_ACTION, [&] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A3), 2u);
      // Checked inside the fake because only there can the test see that the flag was cleared
      // before the request went out.
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
      requested = reg(R_A2);
    });
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    // The halfword 0xFFF6 is -10, stored in the row of this case's kind; the routine must copy it
    // unchanged and pass it on sign-extended.
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF6);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.gauge_full);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    // A nonzero seed tells a cleared flag from an untouched one: the blocked cases must still read
    // 5 afterwards.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    reg(R_A0) = MONSTER;
    call(em::em54_spawn_class18_then_act::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFFF6u);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(requested, c.action);
    if (c.action == 0) {
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 5u);
    }
  }
}

TEST_F(Em54MonsterRoutinesTest, TheFlagSetAndCleared) {
  // The value 2 clears like 0 does, since the routine compares with exactly 1. The timer's seed of
  // 7 proves that clearing also writes the timer.
  for (u32 on : {1u, 2u, 0u, 1u}) {
    SCOPED_TRACE(on);
    psp_store_u16(MONSTER + EM54_MONSTER_TIMED_FLAG_TIMER, 7);
    reg(R_A0) = MONSTER;
    reg(R_A1) = on;
    call(em::em54_state_flag_set::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM54_MONSTER_TIMED_FLAG), on == 1 ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM54_MONSTER_TIMED_FLAG_TIMER), on == 1 ? 90u : 0u);
  }
  call(em::em54_noop::address);
}

TEST_F(Em54MonsterRoutinesTest, TheFlagTestAndItsBlocks) {
  struct Case {
    const char* name;
    u16 hold, gauge4;
    u32 reaction, group, number, bits1908, flag, expected;
  };
  // Each blocking row has a neighbour that differs slightly and passes. A hold of 0xFFFD is -3 as
  // a signed halfword, below 1, so it does not block; a flag of 5 still comes back as 1.
  const Case CASES[] = {
      {"free", 0, 0, 0, 0, 0, 0, 1, 1},          {"flag off", 0, 0, 0, 0, 0, 0, 0, 0},
      {"hold", 1, 0, 0, 0, 0, 0, 1, 0},          {"negative hold", 0xFFFD, 0, 0, 0, 0, 0, 1, 1},
      {"gauge 4", 0, 2, 0, 0, 0, 0, 1, 0},       {"reaction 4", 0, 0, 4, 0, 0, 0, 1, 0},
      {"reaction 3", 0, 0, 3, 0, 0, 0, 1, 1},    {"action 4 12", 0, 0, 0, 4, 12, 0, 1, 0},
      {"action 3 12", 0, 0, 0, 3, 12, 0, 1, 1},  {"action 4 11", 0, 0, 0, 4, 11, 0, 1, 1},
      {"bit 2", 0, 0, 0, 0, 0, 4, 1, 0},         {"bit 0", 0, 0, 0, 0, 0, 1, 1, 0},
      {"bit 1", 0, 0, 0, 0, 0, 2, 1, 1},         {"flag 5", 0, 0, 0, 0, 0, 0, 5, 1},
  };
  fake_fn(gt::actor_halfword_1908_get::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // Answers with the one bit that was asked for: 4 blocks through the query for bit 2, 1 through
    // bit 0, while 2 sets only bit 1, which is never asked for.
    reg(R_V0) = (psp_load_u16(MONSTER + GAME_ACTOR_CARRIED_BYTE) >> reg(R_A1)) & 1;
  });
  for (u32 entry : {u32{em::em54_state_flag_ready_a::address}, u32{em::em54_state_flag_ready_b::address}}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.name);
      // Every input is written for each case, so nothing carries over from the case before or from
      // the other entry's run.
      psp_store_u16(MONSTER + GAME_ACTOR_HOLD_TIME, c.hold);
      psp_store_u16(MONSTER + GAME_ACTOR_GAUGE4_TIME, c.gauge4);
      psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, c.reaction);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
      psp_store_u16(MONSTER + GAME_ACTOR_CARRIED_BYTE, c.bits1908);
      psp_store_u8(MONSTER + EM54_MONSTER_TIMED_FLAG, c.flag);
      reg(R_A0) = MONSTER;
      call(entry);
      EXPECT_EQ(reg(R_V0), c.expected);
    }
  }
}

}  // namespace
