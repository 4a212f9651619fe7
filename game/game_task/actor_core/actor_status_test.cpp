// The actor's status and status timer, rank-scaled kind values, damage gauges, step timers, size
// scale and hit-point set-up.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the actor status and set-up routines on emulated memory. Each test writes one actor's
// fields at raw byte offsets, loads the argument registers, runs a routine by its address, then
// checks v0 and the fields it should have changed or left alone. The fixture plants the global
// pointers that the routines follow and replaces the player lookup with a fake that logs its
// calls. Memory carries over from one table case to the next, so each loop seeds again the fields
// that the routine under test changes.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08D80000;
// The spacing must exceed the highest player field used here: offset 4380 is 0x111C, so a stride
// of 0x1000 would let one player's flags land in the next one's record.
constexpr u32 PLAYERS = 0x08E00000;  // player i at PLAYERS + 0x2000 * i
constexpr u32 PLAY_STATE = 0x08D90000;
constexpr u32 KIND = 12;
// Parameter row of kind 12 only. A test that gives the actor another kind byte has to seed that
// kind's row itself, as the kind-89 factor test does.
constexpr u32 KIND_PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;

// Shared set-up: the actor starts as kind 12, and all four players are found until a test clears
// an entry of `present`. GoogleTest builds a new fixture object for each test, so those entries
// start true again.
class ActorStatusTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The three global pointers that the routines load: the game state with the player records,
    // the player manager handed to the lookup, and the play state that holds the rank column.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F0C4, 0x08E70000);
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u8(ACTOR + 488, KIND);
    // Stands in for the player table: slots past 3 and absent players give 0, the null result that
    // callers must handle. It also checks that the manager pointer arrives in a0.
    fake_logged(eb::player_table_get::address, "player", [this] {
      EXPECT_EQ(kit::reg(R_A0), 0x08E70000u);
      kit::reg(R_V0) = kit::reg(R_A1) < 4 && present[kit::reg(R_A1)] ? PLAYERS + 0x2000 * kit::reg(R_A1) : 0;
    });
  }
  u32 player(u32 i) { return PLAYERS + 0x2000 * i; }
  bool present[4] = {true, true, true, true};
  // The player slots looked up so far, in call order, taken from a1 of each logged call.
  std::vector<u32> asked() const { return args_of(eb::player_table_get::address, 1); }
};

// Covers the early return on an equal status and the rule that only a timer argument above 0, as a
// signed 16-bit value, replaces the old timer.
TEST_F(ActorStatusTest, SetStatusWritesOnlyOnAChange) {
  // Request 0x103 is cut to its low byte 3, equals the current status and changes nothing. Timer
  // 0x10032 keeps its low half, 0x32, while 0xFFFF and 0x8000 are negative as 16-bit values and
  // leave the 7. A real change also masks the flag byte from 0xFF to 0xC0.
  const struct { u32 before, request, timer_arg; u32 v0, status, timer, flags; } cases[] = {
      {3, 3, 50, 0, 3, 7, 0xFF},  {3, 0x103, 50, 0, 3, 7, 0xFF},  {3, 4, 50, 1, 4, 50, 0xC0},
      {3, 4, 0, 1, 4, 7, 0xC0},   {3, 4, 0xFFFF, 1, 4, 7, 0xC0},  {3, 4, 0x10032, 1, 4, 0x32, 0xC0},
      {3, 4, 0x8000, 1, 4, 7, 0xC0},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1209, c.before);
    psp_store_u16(ACTOR + 1214, 7);
    psp_store_u8(ACTOR + 1217, 0xFF);
    psp_store_u8(ACTOR + 1299, 0x5);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.request;
    reg(R_A2) = c.timer_arg;
    run(gt::actor_set_status::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.request << " " << c.timer_arg;
    EXPECT_EQ(psp_load_u8(ACTOR + 1209), c.status);
    EXPECT_EQ(psp_load_u16(ACTOR + 1214), c.timer) << c.timer_arg;
    EXPECT_EQ(psp_load_u8(ACTOR + 1217), c.flags);
    EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x5u);  // only status 0 clears the zone
  }
}

// Follows status 0 through the tail into the slot clearing. Held mask 0x0B names players 0, 1 and
// 3, but only player 0 is both found and flagged in its object word, so only its quest flags drop
// from 0x81 to 0x80.
TEST_F(ActorStatusTest, StatusZeroClearsPlayerStateAndReleasesHeldPlayers) {
  psp_store_u8(ACTOR + 1209, 1);
  psp_store_u8(ACTOR + 1299, 0xF);
  psp_store_u8(ACTOR + 1283, 0xF);
  psp_store_u8(ACTOR + 1210, 0x0B);  // players 0, 1, 3 held
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(ACTOR + 1672 + 4 * i, 5);
    psp_store_u32(ACTOR + 1364 + 4 * i, 6);
    psp_store_u16(ACTOR + 1300 + 2 * i, 7);
    psp_store_u32(player(i) + 4, 1);
    psp_store_u32(player(i) + 4380, 0x81);
  }
  psp_store_u32(player(1) + 4, 0x10);  // not present: keeps its flag
  // The lookup for held slot 3 now returns 0, which has to be skipped without touching any player
  // memory.
  present[3] = false;
  reg(R_A0) = ACTOR;
  // The low byte is 0, so this counts as status 0 although the register is not.
  reg(R_A1) = 0x100;
  reg(R_A2) = 9;
  run(gt::actor_set_status::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Player 2 is not held, so it is never looked up, yet its scores and contact time are cleared
  // like the others.
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1, 3}));
  EXPECT_EQ(psp_load_u32(player(0) + 4380), 0x80u);
  EXPECT_EQ(psp_load_u32(player(1) + 4380), 0x81u);
  EXPECT_EQ(psp_load_u32(player(2) + 4380), 0x81u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(ACTOR + 1672 + 4 * i), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 4 * i), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1300 + 2 * i), 0u);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + 1210), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1283), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1214), 9u);
  forget(eb::player_table_get::address);
  // The first run left status 0, and asking for 0 again would return early. A nonzero status makes
  // the clearing run a second time, now with an empty held mask: no lookups, but the scores still
  // go to 0.
  psp_store_u8(ACTOR + 1209, 2);
  psp_store_u32(ACTOR + 1672, 5);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  run(gt::actor_set_status::address);
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(psp_load_u32(ACTOR + 1672), 0u);
}

// Checks the countdown, its cap, the hold in substate 2 and the two conditions that stop the tick
// from counting at all.
TEST_F(ActorStatusTest, StatusTickCountsDownAndEnds) {
  fake_fn(gt::actor_begin_action::address, [] {});
  // Without contact 5000 is first capped to 900 and then counted to 899; with contact it becomes
  // 4999. A timer of -4 steps to -5 and ends the status, and stays -5 because the ending call
  // passes timer 0, which is not stored. Substate 2 holds the timer at 0 with status 1 kept,
  // except for kind 80.
  const struct { u32 status, controlled, contact; s16 timer; u32 substate, kind; u32 v0; s16 timer_after; u32 status_after; } cases[] = {
      {1, 1, 0, 5000, 0, KIND, 0, 899, 1}, {1, 1, 1, 5000, 0, KIND, 0, 4999, 1}, {1, 1, 0, 901, 0, KIND, 0, 899, 1},
      {1, 1, 0, 900, 0, KIND, 0, 899, 1},  {1, 1, 0, 2, 0, KIND, 0, 1, 1},         {1, 1, 0, 1, 0, KIND, 1, 0, 0},
      {1, 1, 0, -4, 0, KIND, 1, -5, 0},    {1, 1, 0, 1, 2, KIND, 0, 0, 1},         {1, 1, 0, 1, 2, 80, 1, 0, 0},
      {1, 0, 0, 1, 0, KIND, 0, 1, 1},      {2, 1, 0, 1, 0, KIND, 0, 1, 2},         {1, 1, 0, 1, 1, KIND, 1, 0, 0},
      {1, 1, 0, -4, 2, KIND, 0, 0, 1},  // held below zero: back to 0
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u8(ACTOR + 1755, c.controlled);
    psp_store_u8(ACTOR + 1283, c.contact);
    psp_store_u16(ACTOR + 1214, static_cast<u16>(c.timer));
    psp_store_u8(ACTOR + 640, c.substate);
    psp_store_u8(ACTOR + 488, c.kind);
    // A marker value: the seek-player step would overwrite it with 1, so an unchanged 9 shows that
    // neither kind 12 nor kind 80 reaches that step.
    psp_store_u8(ACTOR + 1205, 9);
    reg(R_A0) = ACTOR;
    run(gt::actor_status_tick::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.timer << " sub " << c.substate << " kind " << c.kind;
    EXPECT_EQ(static_cast<s16>(psp_load_u16(ACTOR + 1214)), c.timer_after) << c.timer;
    EXPECT_EQ(psp_load_u8(ACTOR + 1209), c.status_after) << c.timer;
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 9u);
  }
  EXPECT_EQ(calls(gt::actor_begin_action::address), 0);
}

// For the listed kinds, the end of the status begins an action unless some player is found, takes
// part and stands in the actor's area 4. All three must hold for the same slot.
TEST_F(ActorStatusTest, StatusEndOfListedKindsBeginsAnActionWithNoPlayerAround) {
  fake_fn(gt::actor_begin_action::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  psp_store_u16(ACTOR + 666, 4);
  struct P { bool present; u32 takes_part, area; };
  // Kind 27 begins an action because each slot fails one test: area 5, not taking part, absent,
  // area 3. Kind 89 differs only in slot 3, now in area 4, and so does not. Kinds 26, 88 and 29
  // are not listed: v0 is still 1, but no search is made.
  const struct { u32 kind; std::vector<P> players; bool begins; } cases[] = {
      {27, {{true, 1, 5}, {true, 0, 4}, {false, 1, 4}, {true, 1, 3}}, true},
      {89, {{true, 1, 5}, {true, 0, 4}, {false, 1, 4}, {true, 1, 4}}, false},
      {28, {{true, 1, 4}, {true, 1, 4}, {true, 1, 4}, {true, 1, 4}}, false},
      {31, {{false, 1, 4}, {false, 1, 4}, {false, 1, 4}, {false, 1, 4}}, true},
      {33, {{true, 1, 5}, {true, 1, 5}, {true, 1, 5}, {true, 1, 5}}, true},
      {48, {{true, 1, 5}, {true, 1, 5}, {true, 1, 5}, {true, 1, 5}}, true},
      {51, {}, true}, {52, {}, true}, {53, {}, true}, {67, {}, true}, {68, {}, true}, {84, {}, true},
      {85, {}, true}, {86, {}, true}, {87, {}, true}, {26, {}, false}, {88, {}, false}, {29, {}, false},
  };
  for (const auto& c : cases) {
    for (u32 i = 0; i < 4; ++i) {
      // Slots that a case leaves out are filled with a present player who takes part in area 9,
      // which never matches the actor's area.
      const P p = i < c.players.size() ? c.players[i] : P{true, 1, 9};
      present[i] = p.present;
      psp_store_u8(GAME_STATE + 48 + 140 * i, p.takes_part);
      psp_store_u16(player(i) + 666, p.area);
    }
    // The call log runs on across cases, so each case compares the difference.
    const int before = calls(gt::actor_begin_action::address);
    psp_store_u8(ACTOR + 1209, 1);
    psp_store_u8(ACTOR + 1755, 1);
    psp_store_u16(ACTOR + 1214, 1);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 1210, 1);  // a held player: the status end fetches it
    reg(R_A0) = ACTOR;
    run(gt::actor_status_tick::address);
    EXPECT_EQ(reg(R_V0), 1u) << c.kind;
    EXPECT_EQ(calls(gt::actor_begin_action::address) - before, c.begins ? 1 : 0) << c.kind;
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.begins ? 1u : 0u) << c.kind;
  }
  // Called, not only reached by the tick's tail: its own frame keeps ra and s0 (no player around).
  psp_store_u8(ACTOR + 1205, 0);
  // The last case left all players in area 9, so this direct call finds nobody and begins an
  // action.
  reg(R_A0) = ACTOR;
  run(gt::actor_status_end_seek_player::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
}

// A rank row for the actor: class 3, column 2, row 1.
void seed_rank_row(f32 f0, f32 f1, f32 f2) {
  // The lookup goes through two pointer tables: class 3 reads the pointer at +12, column 2 the
  // pointer at +8 of that table, and row 1 starts 16 bytes into the rows. The factors sit at +0,
  // +4 and +8 of the row.
  psp_store_u8(KIND_PARAMS + 335, 3);
  psp_store_u32(RANK_FACTOR_CLASSES + 12, 0x08D00000);
  psp_store_u8(PLAY_STATE + 278, 2);
  psp_store_u32(0x08D00000 + 8, 0x08D01000);
  psp_store_u8(ACTOR + 1212, 1);
  psp_store_float(0x08D01000 + 16 + 0, f0);
  psp_store_float(0x08D01000 + 16 + 4, f1);
  psp_store_float(0x08D01000 + 16 + 8, f2);
}

// The value is multiplied as a float and cut toward zero, so 10.5 gives 10 and -10.5 gives -10,
// not -11.
TEST_F(ActorStatusTest, KindValueScaledTruncatesTowardZero) {
  seed_rank_row(1.5f, 0, 0);
  // Index -1 reads the halfword just before the value list, at +254 of the kind row: 9 x 1.5 =
  // 13.5, cut to 13.
  const struct { s16 index, value; s32 v0; } cases[] = {{0, 7, 10}, {3, -7, -10}, {1, 100, 150}, {-1, 9, 13}};
  for (const auto& c : cases) {
    psp_store_u16(KIND_PARAMS + 256 + static_cast<u32>(2 * c.index), static_cast<u16>(c.value));
    reg(R_A0) = ACTOR;
    // Filling the upper half of a1 shows that only its low 16 bits are used as the index, sign
    // included.
    reg(R_A1) = static_cast<u16>(c.index) | 0x55550000u;
    run(gt::kind_value_scaled::address);
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), c.v0) << c.index;
  }
  // Signed indexes: a negative rank row, column and class reach below their tables.
  psp_store_u8(KIND_PARAMS + 335, 0xFF);
  psp_store_u32(RANK_FACTOR_CLASSES - 4, 0x08D02000);
  psp_store_u8(PLAY_STATE + 278, 0xFF);
  psp_store_u32(0x08D02000 - 4, 0x08D03000);
  psp_store_u8(ACTOR + 1212, 0xFF);
  psp_store_float(0x08D03000 - 16, 2.0f);
  psp_store_u16(KIND_PARAMS + 256, 21);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  run(gt::kind_value_scaled::address);
  EXPECT_EQ(reg(R_V0), 42u);
}

// Kind 12 returns the row factors unchanged, while kind 89 multiplies each by its own tuning
// value: 1.25 x 2.0 = 2.5 and 3.0 x 0.5 = 1.5.
TEST_F(ActorStatusTest, RankFactorsTakeTheKind89Multiplier) {
  seed_rank_row(0, 1.25f, 3.0f);
  psp_store_u32(0x09BC2CAC, 0x08D04000);
  psp_store_float(0x08D04000 + 68, 2.0f);
  psp_store_float(0x08D04000 + 72, 0.5f);
  for (u32 kind : {KIND, 89u}) {
    psp_store_u8(ACTOR + 488, kind);
    // Kind 89 has its own parameter row, so it needs factor class 3 as well to reach the seeded
    // rank row.
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_SCALE_TABLE, 3);
    reg(R_A0) = ACTOR;
    run(gt::actor_rank_factor_1::address);
    EXPECT_EQ(guest_regs.f[0], kind == 89 ? 2.5f : 1.25f);
    reg(R_A0) = ACTOR;
    run(gt::actor_rank_factor_2::address);
    EXPECT_EQ(guest_regs.f[0], kind == 89 ? 1.5f : 3.0f);
  }
}

// List values below 1 only switch their slot off; the others fill the slot and go through the
// scaling call.
TEST_F(ActorStatusTest, DamageGaugesFromTheKindList) {
  // Requires the unscaled value to be in the slot before the call, then doubles it there. The
  // doubled value must survive, so the routine may not write the slot value again afterwards.
  fake_logged(gt::actor_scale_damage_gauge::address, "scale", [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    const u32 slot = ACTOR + 1404 + 8 * kit::reg(R_A1);
    EXPECT_EQ(psp_load_u16(slot + 4), kit::reg(R_A2));
    psp_store_u16(slot + 4, static_cast<u16>(kit::reg(R_A2) * 2));
  });
  constexpr u32 LIST = 0x08D05000;
  psp_store_u32(KIND_PARAMS + 436, LIST);
  // Entries 1, 2 and 6 are below 1 and stay inactive. Of the tenth entry, 0x1208, only the low
  // byte 0x08 becomes the gauge model.
  const s16 values[10] = {10, 0, -4, 1, 300, 5, 0, 7, 2, 0x1208};
  for (u32 i = 0; i < 10; ++i) psp_store_u16(LIST + 2 * i, static_cast<u16>(values[i]));
  // Gives every slot byte a known value, so bytes the routine leaves alone can be told from those
  // it sets to 0.
  for (u32 i = 0; i < 9; ++i) {
    for (u32 b = 0; b < 8; ++b) psp_store_u8(ACTOR + 1404 + 8 * i + b, 0x60 + b);
  }
  reg(R_A0) = ACTOR;
  run(gt::actor_init_damage_gauges::address);
  std::vector<u32> scaled;  // each gauge scaled as gauge (a1) * 1000 + value (a2)
  for (const guest_call& c : calls_of(gt::actor_scale_damage_gauge::address)) {
    scaled.push_back(c.arg(1) * 1000 + c.arg(2));
  }
  // Slot 4 with value 300 appears as 4300; the gaps in the list are the inactive slots.
  EXPECT_EQ(scaled, (std::vector<u32>{10, 3001, 4300, 5005, 7007, 8002}));
  for (u32 i = 0; i < 9; ++i) {
    const u32 slot = ACTOR + 1404 + 8 * i;
    if (values[i] < 1) {
      EXPECT_EQ(psp_load_u8(slot), 0u) << i;
      EXPECT_EQ(psp_load_u8(slot + 1), 0x61u) << i;
      EXPECT_EQ(psp_load_u16(slot + 4), 0x6564u) << i;
      EXPECT_EQ(psp_load_u8(slot + 6), 0x66u) << i;
    } else {
      EXPECT_EQ(psp_load_u8(slot), 1u) << i;
      EXPECT_EQ(psp_load_u8(slot + 1), i);
      EXPECT_EQ(psp_load_u8(slot + 2), 0u);
      EXPECT_EQ(psp_load_u8(slot + 3), 0u);
      EXPECT_EQ(psp_load_u16(slot + 4), static_cast<u32>(values[i]) * 2) << i;
      EXPECT_EQ(psp_load_u8(slot + 6), 0u);
    }
    EXPECT_EQ(psp_load_u8(slot + 7), 0x67u);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + 1218), 0x08u);
}

// The 16-bit kind field is sign-extended into the 32-bit step timer, so 0xFFFF must arrive as
// 0xFFFFFFFF.
TEST_F(ActorStatusTest, StepTimersFromKindFields) {
  const struct { u32 address, field; } setters[] = {
      {gt::actor_reset_step_timer_a::address, 278},
      {gt::actor_reset_step_timer_c::address, 298},
      {gt::actor_reset_step_timer_e::address, 308},
  };
  for (const auto& s : setters) {
    // Each field first holds its own offset, so a setter that read a neighbour's field would give
    // a different timer.
    for (u32 f : {278u, 298u, 308u}) psp_store_u16(KIND_PARAMS + f, static_cast<u16>(f));
    psp_store_u16(KIND_PARAMS + s.field, 0xFFFF);
    psp_store_u8(ACTOR + 1205, 4);
    reg(R_A0) = ACTOR;
    run(s.address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0xFFFFFFFFu) << s.field;
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    psp_store_u16(KIND_PARAMS + s.field, 120);
    reg(R_A0) = ACTOR;
    run(s.address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 120u) << s.field;
  }
}

// The percent is unsigned, so 65535 scales by 655.35, and 0 gives a scale of 0.
TEST_F(ActorStatusTest, SizePercentScalesAllThreeAxes) {
  const struct { f32 base; u32 percent; f32 scale; } cases[] = {
      {2.0f, 150, 3.0f}, {2.0f, 0, 0.0f}, {1.0f, 65535, 655.35f}, {1.5f, 100, 1.5f}, {3.0f, 33, 0.99f},
  };
  for (const auto& c : cases) {
    psp_store_float(ACTOR + 624, c.base);
    psp_store_u16(ACTOR + 628, c.percent);
    reg(R_A0) = ACTOR;
    run(gt::actor_apply_size_percent::address);
    // Divides before multiplying, in the order the routine uses, so the stored floats can be
    // compared exactly; the rounded table value is only compared approximately.
    const f32 expect = c.base * (static_cast<f32>(c.percent) / 100.0f);
    EXPECT_FLOAT_EQ(expect, c.scale);
    for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(psp_load_float(ACTOR + 544 + 4 * axis), expect) << c.percent;
  }
}

// Both entry points must store the same low 16 bits in the hit points and their maximum.
TEST_F(ActorStatusTest, HitPointsFromTheKindBaseValue) {
  seed_rank_row(3.5f, 0, 0);
  psp_store_u16(KIND_PARAMS + 256, 20000);  // 70,000 scaled: its low 16 bits are 4,464
  // A decoy for value index 1, which is also left in a1 below. The routine must set a1 to 0
  // itself; using index 1 would give 350.
  psp_store_u16(KIND_PARAMS + 258, 100);
  for (u32 address : {u32{gt::actor_init_hit_points::address}, u32{gt::actor_init_hit_points_b::address}}) {
    psp_store_u16(ACTOR + 740, 1);
    psp_store_u16(ACTOR + 1054, 1);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 1;
    run(address);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 4464u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1054), 4464u);
  }
}

}  // namespace
