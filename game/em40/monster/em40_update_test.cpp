// The per-frame update: the countdown, the reaction bodies reached through the reaction and part
// tables, the break bits, the placement rule and the repeated action run.
#include "game/em40/monster/em40_test_fixture.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the em40 per-frame update against fake guest functions and checks what it asks of them. The
// fakes steer an update through their return values, such as the reaction code and the progress
// flag, and record its calls: requests, services and action runs go to the shared log, break bits
// to their own list. A test writes the actor's bytes and, for a reaction, the table word that
// leads to the body wanted, then runs the update and compares the records or the memory. The log
// carries over from one update to the next, so loops that compare it clear it first.
constexpr u32 AREA_MANAGER = 0x08C40000;
// Index of the halfword the placement test fills in MAP_VARIANT_TABLE: 2 x 2 = 4 bytes into the
// table.
constexpr u32 ZONE_SET = 2;

class UpdateTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The tail's services count only; the reaction bodies' services log.
    for (u32 a : std::initializer_list<u32>{gt::actor_status_tick::address, gt::actor_update_state_flags_a::address,
                  gt::actor_countdown_1912_tick::address, gt::actor_set_byte_1555::address})
      fake_fn(a, [] { EXPECT_EQ(guest_regs.r[R_A0], ACTOR); });
    // Its return value is the reaction code, so this fake decides which body the update enters. It
    // also marks the buffer passed in a1 with 0x5A; the gauge fake below then proves that it is
    // handed the same buffer, still holding that byte.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      status_copy = guest_regs.r[R_A1];
      psp_store_u8(status_copy, 0x5A);
      guest_regs.r[R_V0] = code;
    });
    // Break-bit calls go to a list of their own, so they never disturb the log comparisons.
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      bits.push_back(guest_regs.r[R_A1]);
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], 343u);
      guest_regs.r[R_V0] = flag_result;
    });
    fake_fn(em::em40_run_action::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"run", 0});
      // Raises the changed byte during the first change_in_run runs. The count drops on each run,
      // also below zero, so a test has to set it again before every update it wants to steer.
      if (change_in_run-- > 0) psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 1);
    });
    for (auto [a, what] : std::initializer_list<std::pair<u32, const char*>>{{gt::actor_reset_step_timer_a::address, "timer a"},
                           {gt::actor_reset_step_timer_b::address, "timer b"},
                           {gt::actor_reset_step_timer_c::address, "timer c"},
                           {gt::actor_reset_step_timer_d::address, "timer d"},
                           {gt::actor_reset_step_timer_e::address, "timer e"},
                           {gt::actor_set_slot_triple::address, "slots"}})
      noted(a, what);
    fake_fn(gt::actor_gauge_1914_set::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], status_copy);
      EXPECT_EQ(psp_load_u8(guest_regs.r[R_A1]), 0x5Au);
      log.push_back({"gauge", 0});
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      // Works the answer out from the two actor bytes, so a body that asks through this call sees
      // the same state as one that reads the bytes itself.
      guest_regs.r[R_V0] = byte(GAME_ACTOR_SPECIAL_DOWN) != 0 || byte(GAME_ACTOR_COUNTER_1522) != 0 ? 1 : 0;
    });
    logged(gt::actor_hp_percent_bracket::address, "bracket");
    logged(eb::actor_flags_clear::address, "flags clear");
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + AREA_MANAGER_ZONE_SET, ZONE_SET);
  }
  // Reaction code 5 leads to BODY.
  void react_through(u32 body) {
    code = 5;
    psp_store_u32(EM40_REACTION_CASES + 4 * 5, body);
  }
  // Leaves out the "run" entries, which the action run adds in each update, so that only what the
  // reaction asked for is compared.
  std::vector<Call> body_log() {
    std::vector<Call> out;
    for (const Call& c : log)
      if (c.what != "run") out.push_back(c);
    return out;
  }

  // 0xFF lies past the reaction table, so an update enters no body unless a test picks a code.
  u32 code = 0xFF;
  u32 status_copy = 0;
  u32 flag_result = 0;
  int change_in_run = 0;
  std::vector<u32> bits;
};

TEST_F(UpdateTest, CountdownRunsDownToZero) {
  struct Case {
    u32 before, after;
  };
  // Zero stays at zero instead of wrapping to 0xFFFF. 0x8000 goes to 0x7FFF, which shows that the
  // halfword counts as unsigned: read as signed it would be negative and could pass for already
  // run down.
  for (const Case& c : {Case{150, 149}, Case{1, 0}, Case{0, 0}, Case{0x8000, 0x7FFF}}) {
    psp_store_u16(ACTOR + EM40_MONSTER_COUNTDOWN, c.before);
    run(em::em40_update::address);
    EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_COUNTDOWN), c.after) << c.before;
  }
}

TEST_F(UpdateTest, CodesPastTheTableRunNoBody) {
  // 19 is the first code without a table entry. 0x113 is 0x100 + 19, so its low byte alone must
  // decide; the action still runs once for each code.
  for (u32 c : {19u, 255u, 0x113u /* low byte 19 */}) {
    log.clear();
    code = c;
    run(em::em40_update::address);
    EXPECT_EQ(log, (std::vector<Call>{{"run", 0}})) << c;
  }
}

// One reaction body with the actor state its guards look at, and the calls expected from it in
// order. mode goes to the ground byte, where 2 is airborne and 0 grounded; an empty list means the
// body declines.
struct BodyCase {
  const char* name;
  u32 body;
  u32 group, number;   // the current pair
  u32 mode, down, b1522, gauge_code, motion_flags;
  std::vector<Call> calls;
};

// Several rows set two guards at once to pin their order. "370 airborne" is also down, yet gets
// (5, 2); "61c down" also has the 1522 byte set, yet gets (6, 4). Rows such as "46c 0,21" match a
// busy pair in the number alone and must still request, so group and number count together. "700
// 1522" requests (0, 20) while that pair is already current, because the 1522 byte is looked at
// before the busy test.
TEST_F(UpdateTest, ReactionBodiesRequestByTheirGuards) {
  const BodyCase CASES[] = {
      {"370 airborne", 0x09d1a370, 0, 1, 2, 1, 0, 0, 0, {change(5, 2, 2)}},
      {"370 down", 0x09d1a370, 0, 1, 0, 1, 0, 0, 0, {change(5, 1, 2)}},
      {"370 plain", 0x09d1a370, 0, 1, 0, 0, 0, 0, 0, {change(5, 0, 2)}},
      {"3e4 down", 0x09d1a3e4, 0, 1, 0, 1, 0, 0, 0x20, {}},
      {"3e4 flag", 0x09d1a3e4, 0, 1, 0, 0, 0, 0, 0x20, {change(4, 16, 2)}},
      {"3e4 gauge set", 0x09d1a3e4, 0, 1, 0, 0, 0, 1, 0x20, {{"gauge", 0}, {"slots", 0}, change(4, 12, 2)}},
      {"3e4 no flag", 0x09d1a3e4, 0, 1, 0, 0, 0, 0, 0xFFDF, {{"gauge", 0}, {"slots", 0}, change(4, 12, 2)}},
      {"46c down", 0x09d1a46c, 4, 21, 0, 1, 0, 0, 0, {{"timer b", 0}, change(4, 22, 2)}},
      {"46c busy", 0x09d1a46c, 4, 21, 0, 0, 0, 0, 0, {}},
      {"46c busy 4,8", 0x09d1a46c, 4, 8, 0, 0, 0, 0, 0, {}},
      {"46c 4,20", 0x09d1a46c, 4, 20, 0, 0, 0, 0, 0, {{"timer b", 0}, change(4, 21, 2)}},
      {"46c 0,21", 0x09d1a46c, 0, 21, 0, 0, 0, 0, 0, {{"timer b", 0}, change(4, 21, 2)}},
      {"50c", 0x09d1a50c, 4, 24, 0, 0, 0, 0, 0, {{"timer d", 0}, change(4, 24, 2)}},
      {"538 current", 0x09d1a538, 4, 8, 0, 0, 0, 0, 0, {}},
      {"538 other", 0x09d1a538, 4, 9, 0, 0, 0, 0, 0, {change(4, 8, 2)}},
      {"538 0,8", 0x09d1a538, 0, 8, 0, 0, 0, 0, 0, {change(4, 8, 2)}},
      {"57c down", 0x09d1a57c, 4, 8, 0, 1, 0, 0, 0, {{"timer a", 0}, change(4, 14, 2)}},
      {"57c busy", 0x09d1a57c, 4, 11, 0, 0, 0, 0, 0, {}},
      {"57c", 0x09d1a57c, 0, 1, 0, 0, 0, 0, 0, {{"timer a", 0}, change(4, 11, 2)}},
      {"61c down", 0x09d1a61c, 0, 1, 0, 1, 1, 0, 0, {{"timer e", 0}, change(6, 4, 2)}},
      {"61c 1522", 0x09d1a61c, 0, 1, 0, 0, 1, 0, 0, {change(6, 5, 2)}},
      {"61c busy", 0x09d1a61c, 0, 27, 0, 0, 0, 0, 0, {}},
      {"61c busy 4,8", 0x09d1a61c, 4, 8, 0, 0, 0, 0, 0, {}},
      {"61c", 0x09d1a61c, 4, 27, 0, 0, 0, 0, 0, {{"timer e", 0}, change(0, 27, 2)}},
      {"700 down", 0x09d1a700, 0, 20, 0, 1, 1, 0, 0, {{"timer c", 0}, change(0, 29, 2)}},
      {"700 1522", 0x09d1a700, 0, 20, 0, 0, 1, 0, 0, {{"timer c", 0}, change(0, 20, 2)}},
      {"700 busy", 0x09d1a700, 0, 20, 0, 0, 0, 0, 0, {}},
      {"700 busy 4,8", 0x09d1a700, 4, 8, 0, 0, 0, 0, 0, {}},
      {"700", 0x09d1a700, 1, 20, 0, 0, 0, 0, 0, {{"timer c", 0}, change(0, 20, 2)}},
      {"8d8", 0x09d1a8d8, 0, 1, 0, 0, 0, 0, 0, {change(4, 4, 2)}},
      {"a4c airborne", 0x09d1aa4c, 0, 1, 2, 0, 0, 0, 0, {}},
      {"a4c", 0x09d1aa4c, 0, 1, 0, 0, 0, 0, 0, {change(4, 0, 2)}},
      {"960", 0x09d1a960, 0, 1, 0, 0, 0, 0, 0, {change(4, 0, 2)}},
      {"980", 0x09d1a980, 0, 1, 0, 0, 0, 0, 0, {change(4, 2, 2)}},
      {"9a0", 0x09d1a9a0, 0, 1, 0, 0, 0, 0, 0, {change(4, 3, 2)}},
  };
  for (const BodyCase& c : CASES) {
    SCOPED_TRACE(c.name);
    log.clear();
    react_through(c.body);
    // Each guard input is written for every row, since actor memory keeps the values of the row
    // before.
    set_action(c.group, c.number);
    set_byte(GAME_ACTOR_GROUND, c.mode);
    set_byte(GAME_ACTOR_SPECIAL_DOWN, c.down);
    set_byte(GAME_ACTOR_COUNTER_1522, c.b1522);
    set_byte(GAME_ACTOR_GAUGE_CODE, c.gauge_code);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.motion_flags);
    run(em::em40_update::address);
    EXPECT_EQ(body_log(), c.calls);
    // The action run has to come last, so that a request made by the reaction is in place before
    // the action runs.
    EXPECT_EQ(log.back(), (Call{"run", 0}));
  }
}

// The current number picks the follow-up and the group does not matter: (1, 27) leads to (0, 28)
// and (3, 18) to (0, 23). Numbers 22 and 19 have no follow-up here, and the action end byte then
// stays set.
TEST_F(UpdateTest, ActionEndReactionFollowsTheNumber) {
  struct Case {
    u32 group, number;
    std::vector<Call> calls;
    bool clears;
  };
  const Case CASES[] = {
      {0, 31, {change(4, 19, 2)}, true},  {4, 29, {change(4, 18, 2)}, true},
      {1, 27, {change(0, 28, 2)}, true},  {0, 21, {change(0, 24, 2)}, true},
      {0, 20, {change(0, 24, 2)}, true},  {3, 18, {change(0, 23, 2), {"bracket", 0xFFFFFF9C}}, true},
      {0, 22, {}, false},                 {0, 19, {}, false},
  };
  psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFF9C);  // -100, handed on sign-extended
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number);
    log.clear();
    react_through(0x09d1a7d0);
    set_action(c.group, c.number);
    set_byte(GAME_ACTOR_ACTION_END_FLAG, 1);
    // Takes the place of the usual request fake in order to look at the end byte at the moment of
    // the request. It has to log the request itself, or the comparison below would find none.
    fake_fn(ACTION_CHANGE, [this] {
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);  // cleared only after the request
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]));
    });
    run(em::em40_update::address);
    EXPECT_EQ(body_log(), c.calls);
    EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), c.clears ? 0u : 1u);
  }
}

// In the air the body requests nothing and leaves the end byte at 1. The second update starts from
// that same byte, now on the ground, and clears it.
TEST_F(UpdateTest, AirborneEndClearsNoActionEndByte) {
  react_through(0x09d1aa4c);
  set_byte(GAME_ACTOR_ACTION_END_FLAG, 1);
  set_byte(GAME_ACTOR_GROUND, 2);
  run(em::em40_update::address);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 1u);
  set_byte(GAME_ACTOR_GROUND, 0);
  run(em::em40_update::address);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 0u);
}

// The flag clear comes first on both paths. The airborne request is made without the part's table
// word, which is why none is written for part 0.
TEST_F(UpdateTest, PartReactionGoesThroughThePartTable) {
  react_through(0x09d1a8fc);
  psp_store_u32(ACTOR + GAME_ACTOR_FLAG_SET_LOW, 0xFFFFFFFF);
  // Airborne: (4, 8) whatever the part.
  set_byte(GAME_ACTOR_GROUND, 2);
  set_byte(GAME_ACTOR_RECORDED_PART, 0);
  run(em::em40_update::address);
  EXPECT_EQ(body_log(), (std::vector<Call>{{"flags clear", 0x20000}, change(4, 8, 2)}));
  // On the ground: part 5 through its table word.
  log.clear();
  set_byte(GAME_ACTOR_GROUND, 0);
  set_byte(GAME_ACTOR_RECORDED_PART, 5);
  // Points part 5 at a body already covered above, whose (4, 2) request proves that the jump went
  // through this word.
  psp_store_u32(EM40_PART_CASES + 4 * 5, 0x09d1a980);
  run(em::em40_update::address);
  EXPECT_EQ(body_log(), (std::vector<Call>{{"flags clear", 0x20000}, change(4, 2, 2)}));
}

// A state below 2 gives (4, 1) for any of these parts. From 2 up, part 3 gives (4, 6) and the
// others (4, 5). Both entry addresses lead to the same rule, and state 200 shows that the byte is
// unsigned.
TEST_F(UpdateTest, PartStateReactionByIndexAndState) {
  struct Case {
    u32 part, state, entry;
    Call request;
  };
  const Case CASES[] = {
      {3, 2, 0x09d1a9c0, change(4, 6, 2)}, {3, 1, 0x09d1a9c0, change(4, 1, 2)},
      {0, 5, 0x09d1a9c0, change(4, 5, 2)}, {6, 2, 0x09d1a9c4, change(4, 5, 2)},
      {7, 0, 0x09d1a9c4, change(4, 1, 2)}, {3, 200, 0x09d1a9c4, change(4, 6, 2)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.part * 1000 + c.state);
    log.clear();
    react_through(0x09d1a8fc);
    // The part records are 8 bytes apart. The other seven parts get 9, a state that never gives
    // (4, 1), so reading the wrong record shows in the rows with state 0 or 1.
    for (u32 i = 0; i < 8; ++i) set_byte(GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * i, i == c.part ? c.state : 9);
    set_byte(GAME_ACTOR_RECORDED_PART, c.part);
    psp_store_u32(EM40_PART_CASES + 4 * c.part, c.entry);
    run(em::em40_update::address);
    EXPECT_EQ(body_log(), (std::vector<Call>{{"flags clear", 0x20000}, c.request}));
  }
}

// Index 8 is the first past the eight table words, so the body must skip the jump and go straight
// to the state test. The state is still read at 8 x 8 = 64 bytes from the first record, and the 1
// found there gives (4, 1).
TEST_F(UpdateTest, PartIndexPastTheTableTakesTheStateTest) {
  react_through(0x09d1a8fc);
  set_byte(GAME_ACTOR_RECORDED_PART, 8);
  set_byte(GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 64, 1);  // the byte after the eight part records
  run(em::em40_update::address);
  EXPECT_EQ(body_log(), (std::vector<Call>{{"flags clear", 0x20000}, change(4, 1, 2)}));
}

// Part 6 gives bit 1 from state 2 and also bit 2 from state 3; part 0 gives bit 3 from state 2,
// and parts 1 and 2 each give bit 4 from state 2. Parts 1 and 2 report separately, so {0, 2, 2, 0}
// yields 4 twice. With all four at 255 the list shows the fixed order of the calls.
TEST_F(UpdateTest, BreakBitsFollowThePartStates) {
  struct Case {
    u32 p0, p1, p2, p6;
    std::vector<u32> bits;
  };
  const Case CASES[] = {
      {0, 0, 0, 0, {}},          {0, 0, 0, 2, {1}},        {0, 0, 0, 3, {1, 2}},
      {2, 0, 0, 1, {3}},         {0, 2, 2, 0, {4, 4}},     {1, 1, 1, 1, {}},
      {0, 2, 0, 0, {4}},         {0, 0, 2, 0, {4}},        {0, 1, 3, 0, {4}},
      {255, 255, 255, 255, {1, 2, 3, 4, 4}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.p0 * 1000000 + c.p1 * 10000 + c.p2 * 100 + c.p6);
    bits.clear();
    set_byte(GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, c.p0);
    set_byte(GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8, c.p1);
    set_byte(GAME_ACTOR_BYTE_1426, c.p2);
    set_byte(GAME_ACTOR_BYTE_1458, c.p6);
    run(em::em40_update::address);
    EXPECT_EQ(bits, c.bits);
  }
}

// The call counts add up over the three updates. With 10303 the countdown steps and the progress
// flag is not even asked for. With 10304 and a flag result of 1 it steps again, to 2. A result of
// 0x100 has a zero low byte and counts as not set, so the placement condition holds and the
// countdown stays at 2.
TEST_F(UpdateTest, CounterStepOnlyOutsideThePlacementCondition) {
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10303);
  run(em::em40_update::address);
  EXPECT_EQ(calls(gt::actor_countdown_1912_tick::address), 1);
  EXPECT_EQ(calls(eb::progress_flag_test::address), 0);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10304);
  flag_result = 1;
  run(em::em40_update::address);
  EXPECT_EQ(calls(gt::actor_countdown_1912_tick::address), 2);
  flag_result = 0x100;
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0xFFFF);
  run(em::em40_update::address);
  EXPECT_EQ(calls(gt::actor_countdown_1912_tick::address), 2);
  EXPECT_EQ(calls(gt::actor_set_byte_1555::address), 3);
  EXPECT_EQ(body_log(), std::vector<Call>{});
}

// The request needs all of these: an actor area that maps to 26, the same area shown, a scene byte
// of exactly 1 and a group other than 6. Each later row breaks one of them. The group test keeps
// the scripted action from being started anew in each frame.
TEST_F(UpdateTest, PlacementRuleStartsTheScriptedAction) {
  struct Case {
    const char* name;
    u32 area, shown, scene, group;
    bool request;
  };
  // Area 30 maps to 26 on this side.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * ZONE_SET, 0xFFFF);
  // Both area tables hold halfwords indexed by area id. Area 31 gets no entries here, so it serves
  // as the row that does not map to 26.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 30, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 30, 26);
  const Case CASES[] = {
      {"all hold", 30, 30, 1, 0, true},   {"already 6", 30, 30, 1, 6, false},
      {"not shown", 30, 31, 1, 0, false}, {"no scene", 30, 30, 0, 0, false},
      {"scene 2", 30, 30, 2, 0, false},   {"other area", 31, 31, 1, 0, false},
  };
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10304);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    log.clear();
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.shown);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    set_action(c.group, 0);
    run(em::em40_update::address);
    std::vector<Call> want;
    if (c.request) want.push_back(change(6, 0, 1));
    want.push_back({"run", 0});
    // Compares the whole log, runs included, so the request must come before the action run of the
    // same update.
    EXPECT_EQ(log, want);
  }
}

// A changed action is run once more in the same update, but no further. With 2 changes the second
// run raises the byte again; there is still no third run, and the byte ends at 0.
TEST_F(UpdateTest, ChangedActionRunsASecondTimeOnly) {
  for (int changes : {0, 1, 2}) {
    SCOPED_TRACE(changes);
    log.clear();
    change_in_run = changes;
    run(em::em40_update::address);
    EXPECT_EQ(log.size(), changes == 0 ? 1u : 2u);
    EXPECT_EQ(byte(GAME_ACTOR_ACTION_CHANGED), 0u);
  }
}

// The lockout drops from 7 to 2 just for group 2 with the flag byte at 1. A flag of 0xFF does not
// count as set, and group 3 leaves the lockout alone.
TEST_F(UpdateTest, AirGroupFlagHoldsTheLockout) {
  struct Case {
    u32 group, flag, lockout;
  };
  for (const Case& c : {Case{2, 1, 2}, Case{2, 0xFF, 7}, Case{2, 0, 7}, Case{3, 1, 7}}) {
    set_action(c.group, 0);
    set_byte(EM40_MONSTER_FLAG_BYTE, c.flag);
    set_byte(GAME_ACTOR_HIT_LOCKOUT, 7);
    run(em::em40_update::address);
    EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), c.lockout) << c.group << "/" << c.flag;
  }
}

}  // namespace
