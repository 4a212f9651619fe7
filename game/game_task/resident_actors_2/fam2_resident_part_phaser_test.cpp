/*
 * Checks the resident_b routines against an actor laid out by hand in guest memory, with model
 * queries and spawns replaced by fakes that check their arguments and log each call. Most tests
 * run a table of cases: the fields are preset to values that differ from the expected result, the
 * routine is stepped once, and then the log and the fields are compared. SetUp must store the
 * model, drawn-entry and game-state pointers first, since the routines reach their data through
 * them.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from the actor, down to PHASE; the line after that holds guest addresses for the
// data the actor and the globals point to.
constexpr u32 MODEL = 80, DRAWN = 88, KIND = 488, ALPHA = 560, POSTURE = 640, SET = 664, SEED = 802, CODE = 804;
constexpr u32 TIMER = 1044, END_FLAG = 1205, REACTION = 1220, GAUGE_FULL = 1314, TIMED_END = 1755;
constexpr u32 PHASE_STATE = 2000, COUNTER = 2020, PHASE = 2026;
constexpr u32 MODEL_DATA = 0x08B00000, PARTS = 0x08B10000, LIST = 0x08B20000, STATE = 0x08B30000;

using Events = std::vector<std::string>;

class ResidentPartPhaserTest : public ActorStepTest {
 protected:
  u32 list_count = 0;
  // Result of the faked byte test. Only the value 1 blocks the reaction; a case with 2 still
  // reacts.
  u32 blocked = 0;
  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(ACTOR + MODEL, MODEL_DATA);
    psp_store_u32(ACTOR + DRAWN, PARTS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(game::eboot::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      // The index is logged as signed to show the sign extension from 16 bits: 0xFFFF appears as
      // -1 and 0x10000 as 0.
      log("count " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = list_count;
    });
    fake_fn(game::eboot::model_record_part_list::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A2), 0u);
      log("list " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = LIST;
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = blocked;
    });
    fake_fn(game::game_sub::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 90.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      log("spawn18 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(game::game_sub::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(guest_regs.f[12], 1.2f);
      // a3 points to an offset vector, so it is read here, during the call, while the caller's
      // memory still holds it.
      EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 20.0f);
      EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
      log("spawn06");
    });
  }
  void phase_step() { step(gt::resident_b_update_part_phase::address); }
};

// The first call only starts the counter from the seed; later calls step it (16 bits, wrapping)
// and pick phase 1 or 2 for r = 1 or 2 of (counter >> 1) mod 20, or hold it in sets 4 and 5 and
// for motion code 1067.
TEST_F(ResidentPartPhaserTest, PhaseFollowsTheCounter) {
  psp_store_u16(ACTOR + SEED, 0x1237);
  psp_store_u8(ACTOR + PHASE, 0);
  phase_step();
  EXPECT_EQ(psp_load_u8(ACTOR + PHASE_STATE), 1u);
  // The low four bits of the seed 0x1237 give 7. The phase is not written on this first call.
  EXPECT_EQ(psp_load_u16(ACTOR + COUNTER), 7u);
  EXPECT_EQ(psp_load_u8(ACTOR + PHASE), 0u);
  // Counter 3 becomes 4, halved 2, so phase 2; 44 becomes 45, halved 22, mod 20 again 2; 39
  // becomes 40, halved 20, mod 20 gives 0. Sets 3 and 6 border the held range and count normally.
  // Set 5 with code 1067 shows that the set is tested before the motion code.
  const struct {
    u32 set, code, counter;
    u32 counter_after, phase;
  } cases[] = {
      {0, 1001, 1, 2, 1},     {0, 1001, 2, 3, 1},   {0, 1001, 3, 4, 2},   {0, 1001, 5, 6, 0},
      {0, 1001, 65535, 0, 0}, {0, 1001, 41, 42, 1}, {0, 1001, 44, 45, 2}, {0, 1001, 39, 40, 0},
      {3, 1001, 1, 2, 1},     {6, 1001, 3, 4, 2},   {4, 1001, 9, 2, 3},   {5, 1067, 9, 2, 3},
      {0, 1067, 9, 0, 2},     {0, 1066, 3, 4, 2},   {1, 1067, 0x7FFF, 0, 2},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + SET, c.set);
    psp_store_u16(ACTOR + CODE, c.code);
    psp_store_u16(ACTOR + COUNTER, c.counter);
    // The routine does not store 7 itself, so a phase left unwritten is noticed.
    psp_store_u8(ACTOR + PHASE, 7);
    phase_step();
    EXPECT_EQ(psp_load_u16(ACTOR + COUNTER), c.counter_after) << c.set << " " << c.code << " " << c.counter;
    EXPECT_EQ(psp_load_u8(ACTOR + PHASE), c.phase) << c.set << " " << c.code << " " << c.counter;
  }
  psp_store_u8(ACTOR + PHASE_STATE, 2);  // a state it has no code for
  psp_store_u16(ACTOR + COUNTER, 1);
  psp_store_u8(ACTOR + PHASE, 7);
  phase_step();
  EXPECT_EQ(psp_load_u16(ACTOR + COUNTER), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + PHASE), 7u);
}

// Every listed part gets the alpha; records 0 and 1 hide entries 1..4 but phase + 1.
TEST_F(ResidentPartPhaserTest, ApplyShowsOneAlternative) {
  // Part numbers differ from their list positions, so using the position in place of the listed
  // part would change the wrong alpha.
  const u8 parts[] = {5, 0, 9, 2, 7, 3, 11};
  for (u32 i = 0; i < sizeof parts; ++i) psp_store_u8(LIST + i, parts[i]);
  // Phase 0 shows entry 1 and hides 2, 3 and 4, hence 0b11100; phase 3 shows entry 4 and hides 1
  // to 3. Index 0xFFFF is -1 and must not count as below 2, while 0x10000 is cut to record 0 and
  // does hide. A count of 3 stops before entries 3 and 4 are reached.
  const struct {
    u32 record, count, phase;
    u32 hidden;  // bit i: entry i at alpha 0
  } cases[] = {
      {0, 7, 0, 0b11100},    {1, 7, 3, 0b01110}, {0, 7, 2, 0b10110},  {2, 7, 0, 0},     {0xFFFF, 7, 0, 0},
      {0x10000, 7, 1, 0b11010}, {0, 3, 0, 0b00100}, {0, 0, 0, 0},     {1, 1, 3, 0},
  };
  for (const auto& c : cases) {
    // Fills the alpha byte, at +3 of each 16-byte entry, with a marker so that parts the routine
    // leaves alone can be told from written ones.
    for (u32 p = 0; p < 12; ++p) psp_store_u8(PARTS + 16 * p + 3, 0x99);
    psp_store_u8(ACTOR + ALPHA, 200);
    psp_store_u8(ACTOR + PHASE, c.phase);
    list_count = c.count;
    reg(R_A1) = c.record;
    step(gt::resident_b_apply_part_phase::address);
    const std::string r = std::to_string(static_cast<s32>(static_cast<s16>(c.record)));
    // Both model queries are made even when the count is 0.
    EXPECT_EQ(take(), (Events{"count " + r, "list " + r}));
    for (u32 i = 0; i < sizeof parts; ++i) {
      const u32 want = i >= c.count ? 0x99 : (c.hidden >> i & 1) ? 0 : 200;
      EXPECT_EQ(psp_load_u8(PARTS + 16 * parts[i] + 3), want) << c.record << " entry " << i;
    }
    EXPECT_EQ(psp_load_u8(PARTS + 16 * 1 + 3), 0x99u);  // a part no entry names
  }
}

// The effect fires on frame counts 0, 60, 120 ... only.
TEST_F(ResidentPartPhaserTest, PeriodicEffectEvery60Frames) {
  // 65520 is 60 times 1092, the last multiple that fits the 16-bit frame counter; 65535 leaves 15
  // and must not fire.
  for (u32 frame : {0u, 1u, 59u, 60u, 61u, 120u, 65520u, 65535u}) {
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, frame);
    step(gt::resident_b_periodic_class06_effect::address);
    const Events spawn{"spawn06"};
    EXPECT_EQ(take(), frame % 60 == 0 ? spawn : Events{}) << frame;
  }
}

// The reaction: blocked by any of its five conditions; otherwise the hold time (read signed)
// into +1220 and the timer, the object and (4,2) in mode 0.
TEST_F(ResidentPartPhaserTest, Class18ReactionEntersAction42) {
  psp_store_u8(ACTOR + KIND, 7);
  // 0xFFF0 is -16 as a signed halfword, so the 32-bit timer must read 0xFFFFFFF0 while the
  // halfword field keeps 0xFFF0.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 7 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);
  // Gauge 0xF7 has every bit but 0x08 and does not block, whereas 8 alone does. Sets 3 and 7 lie
  // just outside the blocked range of 4 to 6.
  const struct {
    u32 timed_end, blocked, gauge, posture, set;
    bool reacts;
  } cases[] = {
      {1, 0, 0, 0, 0, true},  {1, 0, 0xF7, 0, 3, true}, {1, 0, 0, 0, 7, true},  {0, 0, 0, 0, 0, false},
      {1, 1, 0, 0, 0, false}, {1, 2, 0, 0, 0, true},    {1, 0, 8, 0, 0, false}, {1, 0, 0, 1, 0, false},
      {1, 0, 0, 0, 4, false}, {1, 0, 0, 0, 5, false},   {1, 0, 0, 0, 6, false},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + TIMED_END, c.timed_end);
    blocked = c.blocked;
    psp_store_u8(ACTOR + GAUGE_FULL, c.gauge);
    psp_store_u8(ACTOR + POSTURE, c.posture);
    psp_store_u8(ACTOR + SET, c.set);
    // The end flag, reaction value and timer start non-matching, so a blocked case also proves
    // that none of them was touched.
    psp_store_u8(ACTOR + END_FLAG, 1);
    psp_store_u16(ACTOR + REACTION, 0);
    psp_store_u32(ACTOR + TIMER, 5);
    step(gt::resident_b_class18_reaction::address);
    const Events reaction{"spawn18 2 0 -16", "change 4 2 0"};
    EXPECT_EQ(take(), c.reacts ? reaction : Events{})
        << c.timed_end << c.blocked << c.gauge << c.posture << c.set;
    EXPECT_EQ(psp_load_u8(ACTOR + END_FLAG), c.reacts ? 0u : 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + REACTION), c.reacts ? 0xFFF0u : 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.reacts ? 0xFFFFFFF0u : 5u);
  }
}

TEST_F(ResidentPartPhaserTest, SpawnAndDestroy) {
  fake_fn(game::game_sub::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x1234u);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // a tail call: back to our caller
    log("spawn01");
    reg(R_V0) = 0x0BB0;
  });
  // A stray a1 that the routine must replace with 0, while a2 has to arrive unchanged.
  reg(R_A1) = 0x55;
  reg(R_A2) = 0x1234;
  step(gt::resident_b_spawn_class01::address);
  EXPECT_EQ(take(), (Events{"spawn01"}));
  EXPECT_EQ(reg(R_V0), 0x0BB0u);

  track(gt::actor_base_destructor::address, "base");
  track(game::eboot::empty_leaf_0886454c::address, "delete");
  // The delete flag counts as a signed halfword and must be above 0: 0x10000 is cut to 0 and
  // 0x8000 is negative, so both only run the base destructor, while 0x7FFF also deletes. A null
  // object calls neither and returns 0.
  const struct {
    u32 object, flag;
    Events events;
  } cases[] = {{ACTOR, 1, {"base", "delete"}}, {ACTOR, 0x10000, {"base"}}, {ACTOR, 0x8000, {"base"}},
               {ACTOR, 0x7FFF, {"base", "delete"}}, {0, 1, {}}};
  for (const auto& c : cases) {
    // Put back before each case because a destroy rewrites the table pointer; the null case must
    // leave this value in place.
    psp_store_u32(ACTOR, VT);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(gt::resident_b_destroy::address);
    EXPECT_EQ(take(), c.events) << c.object << " " << c.flag;
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(ACTOR), c.object != 0 ? 0x089BC368u : VT);
  }
}

}  // namespace
