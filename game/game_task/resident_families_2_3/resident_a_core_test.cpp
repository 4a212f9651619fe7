/*
 * Runs a resident actor's update, action change and related guest routines with the routines they
 * call replaced by fakes that append text to an event log, then compares that log and the actor's
 * bytes with expected values. The core fixture fills the jump tables and fakes the per-set
 * switches; the derived fixture goes one level lower and fakes the common change beneath the
 * class's own. Tests write actor fields, set the answers the fakes give, run a routine and take
 * the log, so order, arguments and memory effects are checked together. State lasts from row to
 * row within a test, which is why the loops rewrite the fields they depend on.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Jump target meaning no reaction: a vitals code whose table slot holds it goes straight on to the
// steps after the reactions. SetUp puts it in the 19 slots, and a test then overwrites the slot it
// wants to exercise.
constexpr u32 TAIL = 0x09b15a5c;
// Entry addresses of two reaction blocks that turn the actor by the direction of a hit. Both pick
// among four actions by the same quarter turns but number them differently, as the rows of
// ReactionBlocks show.
constexpr u32 HIT_TURN_SET5 = 0x09b153d8, HIT_TURN_SET4 = 0x09b154ec;
// Per-set handlers, indexed by set number. Their fakes log this index and the action byte at 665,
// so "switch 3 2" means set 3 was dispatched while the current action was 2.
constexpr u32 SWITCHES[8] = {0x09b17778, 0x09b17ce8, 0x09b17fe0, 0x09b19848,
                             0x09b1a388, 0x09b1b898, 0x09b1c3f0, 0x09b1c7f8};

class ResidentACoreTest : public ResidentTest {
 protected:
  // The first code past the 19-entry reaction table (0 to 18), so an update has no reaction unless
  // a test picks a lower code.
  u32 vitals_code = 19;
  u32 near_signal = 0;
  u32 bits_answer = 0;
  u32 flag_answer = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    for (u32 c = 0; c < 19; ++c) psp_store_u32(RESIDENT_A_CORE_REACTIONS + 4 * c, TAIL);
    // One 16-byte block per set inside the update routine: set 2, for example, jumps to 0x09b16134
    // + 32 = 0x09b16154, which leads to that set's switch.
    for (u32 s = 0; s < 8; ++s) psp_store_u32(RESIDENT_A_CORE_SET_BLOCKS + 4 * s, 0x09b16134 + 16 * s);
    for (u32 s = 0; s < 8; ++s) {
      fake_fn(SWITCHES[s], [this, s] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log("switch " + str(s) + " " + str(u8_at(665)));
      });
    }
    // The change of the class's action makes the pair current and raises the changed flag.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      // Both side effects matter to the update. The new pair decides which switch is dispatched,
      // and the flag at 1207 makes that switch run a second time in the same update.
      pair(reg(R_A1), reg(R_A2));
      put8(1207, 1);
    });
  }
  // Kept out of SetUp because just the update tests need these fakes; they must call it before
  // update(). The answers are read from the fixture's fields at call time, so a test can change
  // them between updates without installing the fakes again.
  void fake_update_neighbours() {
    track(gt::actor_status_tick::address, "tick");
    track(gt::actor_update_state_flags_b::address, "flags_b");
    logged(gt::actor_status_flag_update::address, "status_flag", {R_A0, R_A1, R_A2});
    fake_fn(gt::actor_find_near_signal::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1984);
      log("near");
      reg(R_V0) = near_signal;
    });
    fake_fn(gt::actor_status_bits_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("bits " + str(reg(R_A1)));
      reg(R_V0) = bits_answer;
    });
    track(gt::actor_update_byte_1350::address, "byte_1350");
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The second argument must point at offset 28 of a 32-byte frame just below the stack top,
      // so this also pins the size of the update's own frame.
      EXPECT_EQ(reg(R_A1), STACK_TOP - 32 + 28);
      log("vitals");
      reg(R_V0) = vitals_code;
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flag_answer;
    });
    fake_fn(gt::actor_run_action_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The pending-decision byte must still be 1 while the dispatcher runs. The fake leaves it
      // alone, so the 0 seen afterwards is the update's own store, made once the call has
      // returned.
      EXPECT_EQ(u8_at(1205), 1u);
      log("decide");
    });
    track(gt::actor_decision_countdown::address, "countdown");
    track(gt::actor_clear_bytes_975_1555::address, "clear");
    track(gt::actor_begin_action::address, "begin");
    track(gt::actor_reset_step_timer_a::address, "timer_a");
    track(gt::actor_reset_step_timer_b::address, "timer_b");
    track(gt::actor_reset_step_timer_c::address, "timer_c");
    track(gt::actor_reset_step_timer_d::address, "timer_d");
  }
  Events update() {
    events.clear();
    step(gt::resident_a_update::address);
    return take();
  }
};

// Events common to updates with no near signal. The arguments of the status flag call are logged
// in hexadecimal, while numbers passed through str come out in decimal, so 0x10007 appears
// elsewhere as 65543.
const Events HEAD = {"tick", "flags_b", "status_flag 8c00000 0 1", "near", "vitals"};
Events head_then(const Events& rest) {
  Events e = HEAD;
  e.insert(e.end(), rest.begin(), rest.end());
  return e;
}

TEST_F(ResidentACoreTest, UpdateRunsTheStepsInOrderAndDispatches) {
  fake_update_neighbours();
  pair(3, 2);
  // Zeroed first so that the later check proves the update stored the value. 0x3F99999A is the bit
  // pattern of 1.2f, compared as bits so that no rounding can hide a difference.
  put32(1200, 0);
  put8(1207, 0);
  EXPECT_EQ(update(), head_then({"countdown", "clear", "switch 3 2"}));
  EXPECT_EQ(fbits(1200), 0x3F99999Au);
  EXPECT_EQ(u8_at(1120), 3u);
  EXPECT_EQ(u8_at(1121), 2u);
  // A pending decision runs the common dispatcher once, before the action dispatch.
  put8(1205, 1);
  EXPECT_EQ(update(), head_then({"decide", "countdown", "clear", "switch 3 2"}));
  EXPECT_EQ(u8_at(1205), 0u);
  // A change raised before the dispatch runs the handler a second time; the flag is cleared.
  put8(1207, 1);
  // Here the flag is set before the update starts and the switch fake does not touch it, so the
  // second run depends on the flag alone and not on a change of pair.
  EXPECT_EQ(update(), head_then({"countdown", "clear", "switch 3 2", "switch 3 2"}));
  EXPECT_EQ(u8_at(1207), 0u);
  // Set 8 or more: the pair is copied, no handler runs.
  pair(8, 9);
  EXPECT_EQ(update(), head_then({"countdown", "clear"}));
  EXPECT_EQ(u8_at(1120), 8u);
  EXPECT_EQ(u8_at(1121), 9u);
}

// With 1204 clear and a nonzero low byte in the near answer, status 0 asks for status bit 4 and
// sets bit 2 of 1211 when the answer is 0, while status 1 updates byte 1350 unless 1325 is 1.
// Status 2 does neither. A nonzero 1204 skips the bit test and stores 5 at 862.
TEST_F(ResidentACoreTest, UpdateSignalAndStatusSteps) {
  fake_update_neighbours();
  // Set 8 has no switch, which keeps dispatch events out of the expected lists.
  pair(8, 0);
  struct Case {
    u32 block1204, status, near, bits, mark1325;
    bool tests_bits, marks, byte_1350;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, true, true, false},      {0, 0, 0x100, 0, 0, false, false, false},  // only the low byte
      {0, 0, 1, 1, 0, true, false, false},     {0xFF, 0, 1, 0, 0, false, false, false},   // -1 counts
      {0, 1, 1, 0, 0, false, false, true},     {0, 1, 1, 0, 1, false, false, false},
      {0, 1, 1, 0, 2, false, false, true},     {0, 2, 1, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.block1204 << " " << c.status << " " << c.near << " " << c.mark1325);
    put8(1204, c.block1204);
    put8(1209, c.status);
    put8(1325, c.mark1325);
    // Starting from 0x10 shows that the mark is added to the byte and does not replace it: 0x10
    // with bit 2 set gives 0x14.
    put8(1211, 0x10);
    put16(862, 0);
    near_signal = c.near;
    bits_answer = c.bits;
    Events want = {"tick", "flags_b", "status_flag 8c00000 0 1", "near"};
    if (c.tests_bits) want.push_back("bits 4");
    if (c.byte_1350) want.push_back("byte_1350");
    want.insert(want.end(), {"vitals", "countdown", "clear"});
    EXPECT_EQ(update(), want);
    EXPECT_EQ(u8_at(1211), c.marks ? 0x14u : 0x10u);
    EXPECT_EQ(u16_at(862), c.block1204 ? 5u : 0u);
  }
}

// Each row aims one reaction slot at a block and checks the calls and the yaw. The turning blocks
// take (direction - yaw) modulo 0x10000: 0xE000 to 0x1FFF keeps the direction as yaw, 0x2000 to
// 0x5FFF subtracts 0x4000, 0x6000 to 0x9FFF adds 0x8000, and 0xA000 to 0xDFFF adds 0x4000. The sum
// is stored as 32 bits without wrapping: direction 0x3000 at yaw 0 gives 0xFFFFF000, and 0x8000
// gives 0x10000.
TEST_F(ResidentACoreTest, ReactionBlocks) {
  fake_update_neighbours();
  struct Case {
    u32 block, set, action, air, yaw, dir;
    Events calls;
    u32 yaw_after;
  };
  const Case cases[] = {
      {0x09b15670, 4, 3, 0, 0, 0, {}, 0},
      {0x09b15670, 4, 5, 0, 0, 0, {"begin", "timer_a", "change 4 6 2"}, 0},
      {0x09b15670, 4, 8, 0, 0, 0, {"begin", "timer_a", "change 4 6 2"}, 0},
      {0x09b15670, 3, 1, 0, 0, 0, {"begin", "timer_a", "change 4 6 2"}, 0},
      {0x09b15718, 4, 1, 0, 0, 0, {"change 6 1 2"}, 0},
      {0x09b1573c, 4, 4, 0, 0, 0, {}, 0},
      {0x09b1573c, 4, 0, 0, 0, 0, {"timer_c", "change 0 7 2"}, 0},
      {0x09b157dc, 1, 13, 0, 0, 0, {"change 0 14 2"}, 0},
      {0x09b157dc, 4, 2, 0, 0, 0, {"begin", "change 0 8 2"}, 0},
      {0x09b1597c, 4, 8, 0, 0, 0, {}, 0},
      {0x09b1597c, 4, 2, 0, 0, 0, {}, 0},
      {0x09b1597c, 4, 9, 0, 0, 0, {"timer_b", "change 4 8 2"}, 0},
      {0x09b1597c, 3, 8, 0, 0, 0, {"timer_b", "change 4 8 2"}, 0},
      {0x09b15a38, 4, 1, 0, 0, 0, {"timer_d", "change 4 7 2"}, 0},
      // The directional reaction: on the ground, (4, 0); in the air turned to the hit.
      {0x09b15840, 0, 0, 0, 0x1000, 0x3000, {"change 4 0 2"}, 0x1000},
      {0x09b15840, 0, 0, 2, 0x1000, 0x1000, {"change 4 2 2"}, 0x1000},
      {0x09b15840, 0, 0, 2, 0, 0x8000, {"change 4 1 2"}, 0x10000},
      {0x09b15840, 0, 0, 2, 0, 0x3000, {"change 4 3 2"}, 0xFFFFF000},
      {0x09b15840, 0, 0, 2, 0, 0xA000, {"change 4 4 2"}, 0xE000},
      {0x09b15840, 4, 2, 2, 0, 0x2000, {"change 4 3 2"}, 0xFFFFE000},
      {0x09b15840, 0, 0, 2, 0, 0xE000, {"change 4 2 2"}, 0xE000},
      {0x09b15840, 0, 0, 2, 0, 0x1FFF, {"change 4 2 2"}, 0x1FFF},
      {0x09b15840, 0, 0, 2, 0, 0x6000, {"change 4 1 2"}, 0xE000},
      {0x09b15840, 0, 0, 2, 0, 0xDFFF, {"change 4 4 2"}, 0x11FFF},
      // The hit turns into sets 5 and 4, whatever the air state.
      {HIT_TURN_SET5, 4, 3, 0, 0x1000, 0x1000, {"change 5 1 2"}, 0x1000},
      {HIT_TURN_SET5, 0, 0, 0, 0, 0x8000, {"change 5 0 2"}, 0x10000},
      {HIT_TURN_SET5, 0, 0, 0, 0, 0x3000, {"change 5 2 2"}, 0xFFFFF000},
      {HIT_TURN_SET5, 0, 0, 0, 0, 0xB000, {"change 5 3 2"}, 0xF000},
      {HIT_TURN_SET5, 0, 0, 0, 0x20000, 0x1000, {"change 5 1 2"}, 0x1000},
      {HIT_TURN_SET4, 4, 3, 0, 0x20000, 0x1000, {}, 0x20000},
      {HIT_TURN_SET4, 4, 5, 0, 0x1000, 0x1000, {"change 4 2 2"}, 0x1000},
      {HIT_TURN_SET4, 5, 1, 0, 0, 0x8000, {"change 4 1 2"}, 0x10000},
      {HIT_TURN_SET4, 0, 0, 0, 0, 0x5FFF, {"change 4 3 2"}, 0x1FFF},
      {HIT_TURN_SET4, 0, 0, 0, 0, 0xC000, {"change 4 4 2"}, 0x10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.block << " " << c.set << " " << c.action << " " << c.dir);
    // Any code below 19 would do. The same slot is rewritten for each row and the others keep
    // TAIL, so the block named in the row is the one reached.
    vitals_code = 7;
    psp_store_u32(RESIDENT_A_CORE_REACTIONS + 4 * 7, c.block);
    pair(c.set, c.action);
    put8(640, c.air);
    put32(500, c.yaw);
    put16(864, c.dir);
    put8(1207, 0);
    Events want = head_then(c.calls);
    want.insert(want.end(), {"countdown", "clear"});
    Events got = update();
    // Drop the dispatch's switch calls, checked elsewhere.
    Events calls;
    // The number of switch calls varies by row: two when the reaction changed the action, one when
    // it did not. Filtering them leaves a list that depends on the reaction alone.
    for (const auto& e : got) {
      if (e.rfind("switch", 0) != 0) calls.push_back(e);
    }
    EXPECT_EQ(calls, want);
    EXPECT_EQ(u32_at(500), c.yaw_after);
    EXPECT_EQ(u8_at(1207), 0u);
  }
}

TEST_F(ResidentACoreTest, AReactionsNewActionRunsTwiceThatFrame) {
  fake_update_neighbours();
  vitals_code = 3;
  psp_store_u32(RESIDENT_A_CORE_REACTIONS + 4 * 3, 0x09b15670);
  pair(4, 5);
  EXPECT_EQ(update(), head_then({"begin", "timer_a", "change 4 6 2", "countdown", "clear", "switch 4 6", "switch 4 6"}));
  // A vitals code of 19 or more is no reaction.
  vitals_code = 0x113;  // the low byte 0x13 = 19
  // The previous update moved the pair to (4, 6), so it is set back. The update after this one
  // needs no reset, because code 19 leaves (4, 5) in place.
  pair(4, 5);
  EXPECT_EQ(update(), head_then({"countdown", "clear", "switch 4 5"}));
  vitals_code = 0x103;  // the low byte 3
  EXPECT_EQ(update(), head_then({"begin", "timer_a", "change 4 6 2", "countdown", "clear", "switch 4 6", "switch 4 6"}));
}

// Two combinations of scene and kind are scripted while their progress flag reads 0: 10109 with 27
// and 10104 with 77. While one holds, the countdown is skipped even if the actor is not moved. The
// move to set 6 also needs the matching area, equality with the current area, the byte at STATE +
// 1058 equal to 1, and an actor not already in set 6.
TEST_F(ResidentACoreTest, ScriptedAreasSendTheActorIntoSet6) {
  fake_update_neighbours();
  // area 0x30 stands for 117, area 0x31 for 100.
  psp_store_u16(0x09CE5008 + 2 * 0x30, 1);
  psp_store_u16(0x09CE5220 + 2 * 0x30, 117);
  psp_store_u16(0x09CE5008 + 2 * 0x31, 1);
  psp_store_u16(0x09CE5220 + 2 * 0x31, 100);
  struct Case {
    u32 scene, kind, flag, area, current, stopped, set;
    Events tail;
  };
  const Case cases[] = {
      {10109, 27, 0, 0x30, 0x30, 1, 0, {"flag 321", "change 6 2 1", "clear", "switch 6 2", "switch 6 2"}},
      {10109, 27, 0, 117, 117, 1, 0, {"flag 321", "change 6 2 1", "clear", "switch 6 2", "switch 6 2"}},
      {10109, 27, 0, 0x30, 0x30, 1, 6, {"flag 321", "clear", "switch 6 0"}},
      {10109, 27, 0, 0x31, 0x31, 1, 0, {"flag 321", "clear", "switch 0 0"}},  // no decision
      {10109, 27, 0, 0x30, 0x31, 1, 0, {"flag 321", "clear", "switch 0 0"}},
      {10109, 27, 0, 0x30, 0x30, 2, 0, {"flag 321", "clear", "switch 0 0"}},
      {10109, 27, 1, 0x30, 0x30, 1, 0, {"flag 321", "countdown", "clear", "switch 0 0"}},
      {10109, 77, 0, 0x30, 0x30, 1, 0, {"countdown", "clear", "switch 0 0"}},
      {10104, 77, 0, 0x31, 0x31, 1, 0, {"flag 322", "change 6 3 1", "clear", "switch 6 3", "switch 6 3"}},
      {10104, 77, 0, 0x30, 0x30, 1, 0, {"flag 322", "clear", "switch 0 0"}},
      {10104, 77, 1, 0x31, 0x31, 1, 0, {"flag 322", "countdown", "clear", "switch 0 0"}},
      {10104, 27, 0, 0x31, 0x31, 1, 0, {"countdown", "clear", "switch 0 0"}},
      {10110, 27, 0, 0x30, 0x30, 1, 0, {"countdown", "clear", "switch 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.kind << " " << c.flag << " " << c.area << " " << c.set);
    psp_store_u16(STATE + 438034, c.scene);
    put8(488, c.kind);
    flag_answer = c.flag;
    put16(666, c.area);
    psp_store_u16(STATE + 438030, c.current);
    psp_store_u8(STATE + 1058, c.stopped);
    pair(c.set, 0);
    put8(1205, 0);
    put8(1207, 0);
    EXPECT_EQ(update(), head_then(c.tail));
  }
  // A pending decision waits while a scripted case holds.
  psp_store_u16(STATE + 438034, 10109);
  put8(488, 27);
  flag_answer = 0;
  put16(666, 0x31);
  pair(0, 0);
  put8(1205, 1);
  EXPECT_EQ(update(), head_then({"flag 321", "clear", "switch 0 0"}));
  // The byte survives, so the decision is not lost: a later update in which no scripted case holds
  // can still run the dispatcher.
  EXPECT_EQ(u8_at(1205), 1u);
}

// Runs the class's own action change directly, with the common change faked as "core". CHANGE from
// the base fixture also stays faked, which the last test relies on.
class ResidentAChangeTest : public ResidentACoreTest {
 protected:
  static constexpr u32 CASES[8] = {0x09b1620c, 0x09b16220, 0x09b16234, 0x09b16248,
                                   0x09b162a8, 0x09b1625c, 0x09b16304, 0x09b1631c};
  static constexpr u32 WORK = 0x08D60000;
  static constexpr u32 PLAY = 0x08D70000;

  void SetUp() override {
    ResidentACoreTest::SetUp();
    for (u32 s = 0; s < 8; ++s) psp_store_u32(RESIDENT_A_CORE_CHANGE_CASES + 4 * s, CASES[s]);
    // Fourteen slots for actions 0 to 13, even ones leading to the block that decides the turn
    // flag. Actions of 14 and above lie outside the table and go to the common change without that
    // step.
    for (u32 a = 0; a < 14; ++a) psp_store_u32(RESIDENT_A_CORE_SET3_CASES + 4 * a, a % 2 == 0 ? 0x09b16b9c : 0x09b16bc4);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62C7C, PLAY);
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The air byte is read at the moment of the call, so the log shows that a set's preparation
      // comes before the common change and not after it.
      log("core " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " air " + str(u8_at(640)));
    });
    for (auto [address, name] : std::initializer_list<std::pair<u32, const char*>>{
             {gt::actor_gauge0_end::address, "gauge0_end"},
             {gt::actor_gauge1_end::address, "gauge1_end"},
             {gt::actor_gauge2_end::address, "gauge2_end"},
             {gt::actor_gauge3_end::address, "gauge3_end"},
             {gt::actor_gauge_dispatch::address, "gauge_dispatch"},
             {gt::actor_gauge0_raise_threshold::address, "raise0"},
             {gt::actor_gauge1_raise_threshold::address, "raise1"},
             {gt::actor_gauge2_raise_threshold::address, "raise2"},
             {gt::actor_gauge3_raise_threshold::address, "raise3"},
             {gt::actor_place_from_area_table::address, "place"}}) {
      track(address, name);
    }
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 300.0f);
      log("turn_rate");
    });
  }
  Events change(u32 set, u32 action, u32 mode) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = set;
    reg(R_A2) = action;
    reg(R_A3) = mode;
    run(gt::resident_a_action_change::address);
    return take();
  }
  // A chosen target slot 2 whose value is above the threshold.
  void substitution_holds() {
    put8(1209, 1);
    put16(1290, 1);
    put16(1292, 0);
    put16(1294, 2);
    put16(802, 0x10);
    putf(1632, 50.0f);
    putf(1616, 40.0f);
  }
};

// Sets 0 and 1 clear the air byte, set 7 makes it 2 and the others leave it, hence the 7 written
// before each row. Set and action are compared by their low halfwords, yet the full words are
// passed on, so set 0x10004 is treated as 4 and logged as 65540.
TEST_F(ResidentAChangeTest, SetsPrepareTheirChanges) {
  put8(640, 7);
  struct Case {
    u32 set, action, mode;
    Events want;
  };
  const Case cases[] = {
      {0, 3, 4, {"core 0 3 4 air 0"}},
      {0, 16, 0, {"raise3", "core 0 16 0 air 0"}},
      {0, 14, 0, {"raise1", "core 0 14 0 air 0"}},
      {0, 13, 0, {"gauge1_end", "core 0 13 0 air 0"}},
      {0, 10, 0, {"raise2", "core 0 10 0 air 0"}},
      {0, 8, 0, {"raise0", "core 0 8 0 air 0"}},
      {0, 7, 0, {"gauge0_end", "core 0 7 0 air 0"}},
      {0, 0x10007, 0, {"gauge0_end", "core 0 65543 0 air 0"}},  // compared as a halfword
      {1, 1, 2, {"turn_rate", "core 1 1 2 air 0"}},
      {1, 0, 2, {"core 1 0 2 air 0"}},
      {2, 9, 3, {"core 2 9 3 air 7"}},
      {3, 20, 1, {"core 3 20 1 air 7"}},
      {4, 6, 2, {"gauge2_end", "core 4 6 2 air 7"}},
      {4, 7, 2, {"gauge_dispatch", "core 4 7 2 air 7"}},
      {4, 8, 2, {"gauge3_end", "core 4 8 2 air 7"}},
      {4, 5, 2, {"core 4 5 2 air 7"}},
      {5, 3, 0, {"core 5 3 0 air 7"}},
      {6, 2, 1, {"core 6 2 1 air 7"}},
      {7, 2, 0, {"core 7 2 0 air 2"}},
      {0x10004, 6, 2, {"gauge2_end", "core 65540 6 2 air 7"}},  // the set too, as a halfword
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set << " " << c.action);
    put8(640, 7);
    put8(2038, 1);
    EXPECT_EQ(change(c.set, c.action, c.mode), c.want);
    EXPECT_EQ(u8_at(2038), 0u);
  }
  put8(2038, 1);
  pair(3, 3);
  // Sets past 7 reach no common change and leave the pair alone, but the byte at 2038 is still
  // cleared, so that store does not depend on the set being valid.
  EXPECT_TRUE(change(8, 0, 0).empty());
  EXPECT_TRUE(change(0xFFFF, 0, 0).empty());
  EXPECT_EQ(u8_at(2038), 0u);
  EXPECT_EQ(u8_at(664), 3u);
  // Set 1's action 0 in status 1 becomes 5; set 0's action 15 clears +1522.
  put8(1209, 1);
  EXPECT_EQ(change(1, 0, 2), (Events{"core 1 5 2 air 0"}));
  put8(1522, 9);
  EXPECT_EQ(change(0, 15, 0), (Events{"core 0 15 0 air 0"}));
  EXPECT_EQ(u8_at(1522), 0u);
}

// Action 1 is replaced whenever the conditions hold; action 12 also needs a controlled actor and,
// with the network bit on, a nonzero low byte in the mode, so mode 0x100 counts as 0. The
// comparison is strictly greater, which makes both equal values and NaN keep the original action.
TEST_F(ResidentAChangeTest, TargetSlotSubstitution) {
  struct Case {
    const char* what;
    u32 action, mode, controlled, network;
    void (*spoil)(ResidentAChangeTest*);
    u32 want;
  };
  const Case cases[] = {
      {"holds", 1, 0, 0, 0, nullptr, 5},
      {"equal values", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->putf(1632, 40.0f); }, 1},
      {"nan", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->putf(1632, NAN); }, 1},
      {"status", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->put8(1209, 2); }, 1},
      {"mode 1290", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->put16(1290, 2); }, 1},
      {"param 1292", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->put16(1292, 1); }, 1},
      {"no slot", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->put16(1294, 255); }, 1},
      {"odd seed", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->put16(802, 0x11); }, 1},
      {"slot 0", 1, 0, 0, 0, [](ResidentAChangeTest* t) { t->put16(1294, 0); t->putf(1624, 41.0f); }, 5},
      {"12 uncontrolled", 12, 0, 0, 0, nullptr, 12},
      {"12 controlled", 12, 0, 1, 0, nullptr, 5},
      {"12 network mode 0", 12, 0x100, 1, 1, nullptr, 12},
      {"12 network mode 1", 12, 1, 1, 1, nullptr, 5},
      {"12 local mode 0", 12, 0, 1, 0, nullptr, 5},
      {"action 2", 2, 0, 1, 0, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Repeated for each row because the previous row's spoil function may have broken one of the
    // conditions.
    substitution_holds();
    put8(1755, c.controlled);
    // The two words differ in bit 0 alone, so the test fails if the routine looks at any other bit
    // or at the word as a whole.
    psp_store_u32(WORK + 0xF7A57C, c.network ? 0xFFFFFFFF : 0xFFFFFFFE);
    if (c.spoil) c.spoil(this);
    EXPECT_EQ(change(0, c.action, c.mode), (Events{"core 0 " + str(c.want) + " " + str(c.mode) + " air 0"}));
  }
}

TEST_F(ResidentAChangeTest, Set3TurnFlagAndSet5Placement) {
  // Even actions (0x09b16b9c) decide the turn flag first; odd ones (0x09b16bc4) do not.
  struct Case {
    u32 action, mode1290, slot, flag_before, flag_after;
  };
  // For even actions below 14 the flag becomes 1 when 1290 is 1 and the slot byte at 1346 is not
  // 255, and otherwise 0. Odd actions and action 14 leave it as it was; the row for 14 guards the
  // table's upper bound, since an even number might seem to qualify.
  for (const Case c : {Case{0, 1, 2, 0, 1}, Case{2, 1, 255, 1, 0}, Case{4, 2, 2, 1, 0}, Case{1, 1, 2, 0, 0},
                       Case{3, 0, 2, 1, 1}, Case{13, 1, 2, 1, 1}, Case{14, 1, 2, 0, 0}}) {
    SCOPED_TRACE(c.action);
    put16(1290, c.mode1290);
    put8(1346, c.slot);
    put8(1591, c.flag_before);
    EXPECT_EQ(change(3, c.action, 2), (Events{"core 3 " + str(c.action) + " 2 air 0"}));
    EXPECT_EQ(u8_at(1591), c.flag_after);
  }
  // Set 5's action 4 asks the record whether to place the actor first.
  for (u32 answer : {0u, 1u}) {
    SCOPED_TRACE(answer);
    fake_fn(ge::record_mode46_value::address, [this, answer] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = answer;
    });
    Events want = {"mode46"};
    if (answer) want.push_back("place");
    want.push_back("core 5 4 2 air 0");
    EXPECT_EQ(change(5, 4, 2), want);
    // The low halfword is 5, not 4, so the record is not asked, whatever it would have answered.
    EXPECT_EQ(change(5, 0x10005, 2), (Events{"core 5 65541 2 air 0"}));
  }
}

TEST_F(ResidentAChangeTest, Set7HighLeapPlacementByArea) {
  for (u32 i = 0; i < 10; ++i) {
    // Entry i holds six floats, 100 * i + w for word w: three for the actor's position and three
    // for the point to face. Entry 8 thus places the actor at 800, 801, 802 facing 803, 804, 805,
    // and a wrong index or stride shows up in the values.
    for (u32 w = 0; w < 6; ++w) psp_store_float(RESIDENT_A_CORE_PLACEMENTS + 24 * i + 4 * w, static_cast<f32>(100 * i + w));
  }
  // area 0x40 stands for 100.
  psp_store_u16(0x09CE5008 + 2 * 0x40, 1);
  psp_store_u16(0x09CE5220 + 2 * 0x40, 100);
  struct Case {
    u32 area, entry;
  };
  // In these rows entry 0 means that no placement is expected, not that the first entry is used.
  for (const Case c : {Case{0x40, 8}, Case{100, 8}, Case{167, 9}, Case{34, 1}, Case{35, 0}, Case{0xFFFF, 0}}) {
    SCOPED_TRACE(c.area);
    put16(666, c.area);
    for (u32 o = 512; o < 544; o += 4) putf(o, -1.0f);
    put32(500, 0x12345);
    fake_fn(gt::yaw_between_points::address, [this, c] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      // The actor's position must already hold the new place when the yaw is computed, or the
      // actor would face the target as seen from its old position.
      EXPECT_EQ(psp_load_float(reg(R_A1)), static_cast<f32>(100 * c.entry));
      for (u32 w = 0; w < 3; ++w) EXPECT_EQ(psp_load_float(reg(R_A2) + 4 * w), static_cast<f32>(100 * c.entry + 3 + w));
      EXPECT_EQ(psp_load_float(reg(R_A2) + 12), 0.0f);
      log("yaw");
      // The high half is filled on purpose: the yaw stored at 500 must be 0x4321, so just the low
      // 16 bits of the answer are kept.
      reg(R_V0) = 0xFFFF4321;
    });
    const Events got = change(7, 16, 0);
    if (c.entry == 0) {
      EXPECT_EQ(got, (Events{"core 7 16 0 air 2"}));
      EXPECT_EQ(f_at(512), -1.0f);
      EXPECT_EQ(u32_at(500), 0x12345u);
      continue;
    }
    EXPECT_EQ(got, (Events{"yaw", "core 7 16 0 air 2"}));
    for (u32 w = 0; w < 3; ++w) {
      EXPECT_EQ(f_at(512 + 4 * w), static_cast<f32>(100 * c.entry + w));
      EXPECT_EQ(f_at(528 + 4 * w), static_cast<f32>(100 * c.entry + w));
    }
    EXPECT_EQ(f_at(524), 0.0f);
    EXPECT_EQ(f_at(540), 0.0f);
    EXPECT_EQ(u32_at(500), 0x4321u);
  }
}

// These routines take the action and mode in the second and third arguments and supply the set
// number themselves. Preparation such as the gauge end for action 7 may log first, so just the
// last event is compared.
TEST_F(ResidentAChangeTest, PerSetRoutinesKeepTheirCallersRegisters) {
  // Called directly, as the change's case blocks do: the frame checks catch a lost s-register.
  struct Case {
    u32 address, action, mode;
    const char* want;
  };
  for (const Case c : {Case{gt::resident_a_change_action_set0::address, 7, 3, "core 0 7 3 air 0"},
                       Case{gt::resident_a_change_action_set1::address, 1, 2, "core 1 1 2 air 0"},
                       Case{gt::resident_a_change_action_set2::address, 4, 1, "core 2 4 1 air 0"},
                       Case{gt::resident_a_change_action_set3::address, 20, 5, "core 3 20 5 air 0"}}) {
    SCOPED_TRACE(c.want);
    events.clear();
    put8(640, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.action;
    reg(R_A2) = c.mode;
    run(c.address);
    const Events got = take();
    // Stops the test here if nothing was logged, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), c.want);
  }
}

// Besides requesting (0, 1) with mode 0, the routine drops bit 1 of the word at 1040 (7 becomes
// 5), clears the air byte and raises the pending decision at 1205, which the update's dispatcher
// step acts on. CHANGE is faked here, so these stores come from the routine itself.
TEST_F(ResidentAChangeTest, EnterAction01EndsAnAction) {
  put32(1040, 7);
  put8(640, 2);
  put32(1200, 0);
  put8(1205, 0);
  step(gt::resident_a_enter_action_0_1::address);
  EXPECT_EQ(take(), (Events{"change 0 1 0"}));
  EXPECT_EQ(u32_at(1040), 5u);
  EXPECT_EQ(u8_at(1205), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(fbits(1200), 0x3F99999Au);
}

}  // namespace
