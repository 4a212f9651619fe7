// The per-frame status step: its order of work, the landing countdown, each reaction entry of the
// two tables, the scripted hold of the tail, the second action run and the survival rule.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

constexpr u32 AREAS = 0x08C50000;
// Must equal the offset the step's frame gives the vitals status byte; a change to that frame
// layout has to be repeated here.
constexpr u32 STATUS_BYTE = 28;

// Inner addresses of the step's body, written as words into the two jump tables. Each must stay
// equal to an entry declared in the body's KIT_ENTRIES list, or the jump has no label to land on.
enum Entry : u32 {
  GROUP5 = 0x09d1a330, SLOT_TRIPLE = 0x09d1a41c, R4_8 = 0x09d1a460, R4_11 = 0x09d1a4a4, R0_27 = 0x09d1a544,
  R0_20 = 0x09d1a604, FOLLOW_UP = 0x09d1a6a0, R4_4 = 0x09d1a798, PART = 0x09d1a7bc, PART_GROUP4 = 0x09d1a820,
  PART_4_15 = 0x09d1a830, PART_4_2 = 0x09d1a850, PART_4_3 = 0x09d1a870, PART_SHARED = 0x09d1a890,
  PART_BREAKS = 0x09d1a894, R4_16 = 0x09d1a91c, R4_21 = 0x09d1a9bc, TAIL = 0x09d1a9e0,
};

// Runs the real step with its callees replaced by named log entries. The members below are the
// answers those callees give, so a test picks a path through the step by setting them and the
// monster's bytes before the run.
class StatusStepTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    logged(gt::actor_status_tick::address, "tick");
    logged(gt::actor_update_state_flags_a::address, "flags");
    // The log keeps one argument per call, here a1, so a2 is checked inside the fake.
    logged(gt::actor_status_flag_update::address, "statusflag", [] { EXPECT_EQ(guest_regs.r[R_A2], 1u); });
    // The body's frame is still open during the call, so the stack pointer seen here is the one
    // the status byte's address was built from. The countdown is sampled at this point to prove
    // that it was lowered before the vitals update, not merely by the end of the frame.
    logged(gt::actor_update_vitals::address, "vitals", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], guest_regs.r[R_SP] + STATUS_BYTE);
      countdown_at_vitals = psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN);
      guest_regs.r[R_V0] = vitals;
    });
    logged(gt::actor_countdown_1912_tick::address, "c1912");
    logged(gt::actor_clear_bytes_975_1555::address, "b1555");
    // The switch drops itself, so only the first action run raises the changed mark and the second
    // run leaves it alone.
    logged(em::em17_run_action::address, "run", [this] {
      if (change_in_run) {
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
        change_in_run = false;
      }
    });
    logged(em::em17_rest_test::address, "rest", [this] { guest_regs.r[R_V0] = resting; });
    logged(em::em17_change_to_action_4_15_or_4_0::address, "group4");
    logged(gt::actor_gauge_1914_set::address, "gauge", [] {
      EXPECT_EQ(guest_regs.r[R_A1], guest_regs.r[R_SP] + STATUS_BYTE);
    });
    logged(gt::actor_set_slot_triple::address, "triple");
    logged(gt::actor_reset_step_timer_a::address, "timer_a");
    logged(gt::actor_reset_step_timer_b::address, "timer_b");
    logged(gt::actor_reset_step_timer_c::address, "timer_c");
    logged(gt::actor_reset_step_timer_d::address, "timer_d");
    logged(gt::actor_reset_step_timer_e::address, "timer_e");
    logged(eb::actor_flags_clear::address, "flagsclear");
    logged(gt::actor_add_damage_points::address, "bracket");
    // Faked by hand because the test also needs the flag number in the log and the game state
    // pointer checked in a0.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      log.push_back({"flag", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = flag337;
    });
  }
  // Runs the step with vitals outcome 0 sent to the entry.
  void react(u32 entry) {
    // Outcome 0 reads the first word of the vitals table, so patching that one word reaches any
    // entry without knowing which outcome normally leads there.
    psp_store_u32(EM17_VITALS_CASES, entry);
    vitals = 0;
    run(em::em17_frame_status_step::address);
  }
  // The log from the reaction on, without the tail's calls.
  Strings reaction_calls() const {
    // Collects what lies between the vitals call and the dispatch countdown, both left out. The
    // end mark exists only on frames where the scripted hold does not skip the countdown.
    Strings out;
    bool after = false;
    for (const Call& c : log) {
      if (c.what == "c1912") break;
      // A change entry gets its mode appended, so a request for group 4, index 8 with mode 2 reads
      // "change 4,8/2"; other calls keep their bare name.
      if (after) out.push_back(c.what.rfind("change", 0) == 0 ? c.what + "/" + std::to_string(c.arg) : c.what);
      if (c.what == "vitals") after = true;
    }
    return out;
  }
  // 19 is the first outcome past the table, so a test that leaves it alone gets a frame without a
  // reaction. The fixed log positions used below rely on that.
  u32 vitals = 19, resting = 0, flag337 = 0;
  // Starts at a value no countdown case expects, so a vitals fake that never ran cannot pass for a
  // correct sample.
  u16 countdown_at_vitals = 0xEEEE;
  bool change_in_run = false;
};

TEST_F(StatusStepTest, PlainFrameOrderAndCountdown) {
  // Zero must stay zero instead of wrapping to 0xFFFF, and 0x8000 and above count down as unsigned
  // values.
  const struct { u16 before, after; } cases[] = {{3, 2}, {1, 0}, {0, 0}, {0x8000, 0x7FFF}, {0xFFFF, 0xFFFE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    log.clear();
    psp_store_u16(MONSTER + EM17_MONSTER_COUNTDOWN, c.before);
    run(em::em17_frame_status_step::address);
    // Everything before "vitals" prepares the monster for the outcome, and the action runs last so
    // that it sees any change the reaction requested.
    EXPECT_EQ(whats(), (Strings{"tick", "flags", "statusflag", "vitals", "c1912", "b1555", "run"}));
    EXPECT_EQ(log[2].arg, 0u);  // actor_status_flag_update (monster, 0, 1)
    EXPECT_EQ(countdown_at_vitals, c.after);
    EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN), c.after);
  }
}

TEST_F(StatusStepTest, OutcomesOutsideTheTableGoToTheTail) {
  // A usable entry is planted just past the last word. If the bound check let 19 through, the jump
  // would succeed and show up as a change to 4,4.
  psp_store_u32(EM17_VITALS_CASES + 4 * 19, R4_4);
  for (u32 v : {19u, 20u, 0x113u /* only the low byte counts: 19 */}) {
    SCOPED_TRACE(v);
    log.clear();
    vitals = v;
    run(em::em17_frame_status_step::address);
    EXPECT_TRUE(changes().empty());
  }
  // Outcome 18 is the highest accepted, at byte offset 72. The upper bits of 0x112 must be dropped
  // before the compare, or this valid outcome would be refused.
  psp_store_u32(EM17_VITALS_CASES + 4 * 18, R4_4);
  log.clear();
  vitals = 0x112;  // low byte 18: the last word of the table
  run(em::em17_frame_status_step::address);
  EXPECT_EQ(changes(), (Strings{"change 4,4/2"}));
}

TEST_F(StatusStepTest, ActionRunsAgainWhenChangedAndTheMarkIsCleared) {
  change_in_run = true;
  run(em::em17_frame_status_step::address);
  EXPECT_EQ(whats(), (Strings{"tick", "flags", "statusflag", "vitals", "c1912", "b1555", "run", "run"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  log.clear();
  // The step does not clear the mark before the first run, so one left from earlier also causes a
  // second run. The count of 8 is four opening calls, two tail calls and two runs.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);  // changed earlier in the frame
  run(em::em17_frame_status_step::address);
  EXPECT_EQ(whats().back(), "run");
  EXPECT_EQ(whats().size(), 8u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
}

TEST_F(StatusStepTest, SurvivalMarkInGroup2) {
  // The lockout becomes 2 only for group 2 with a hold of exactly 1. The hold is read as a signed
  // byte, so 0xFF is -1 and does not count; in every other row the old lockout value must survive.
  const struct { u8 group, hold, before, after; } cases[] = {
      {2, 1, 0, 2}, {2, 2, 0, 0}, {2, 0, 7, 7}, {1, 1, 0, 0}, {3, 1, 5, 5}, {2, 0xFF, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.group) << " " << int(c.hold));
    set_action(c.group, 0);
    psp_store_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD, c.hold);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, c.before);
    run(em::em17_frame_status_step::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), c.after);
  }
}

TEST_F(StatusStepTest, GroupFiveReactionByStanceVariantAndRest) {
  // The rows follow the order of the tests in the entry. Stance 2 wins even with the special byte
  // set, and the special byte wins over resting; in both cases the rest test is not called at all.
  // After that, resting or being in action 0,8 or 0,12 gives 5,3. Index 8 in group 1 gives 5,0,
  // because the group has to match too.
  const struct { u8 stance, special, group, index; u32 resting; Strings calls; } cases[] = {
      {2, 1, 0, 22, 1, {"change 5,2/2"}},
      {0, 5, 0, 22, 1, {"change 5,1/2"}},
      {0, 0, 0, 22, 1, {"rest", "change 5,3/2"}},
      {0, 0, 0, 8, 0, {"rest", "change 5,3/2"}},
      {0, 0, 0, 12, 0, {"rest", "change 5,3/2"}},
      {0, 0, 1, 8, 0, {"rest", "change 5,0/2"}},
      {0, 0, 0, 9, 0, {"rest", "change 5,0/2"}},
      {1, 0, 0, 1, 0, {"rest", "change 5,0/2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stance) << " " << int(c.special) << " " << int(c.index));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.special);
    set_action(c.group, c.index);
    resting = c.resting;
    react(GROUP5);
    EXPECT_EQ(reaction_calls(), c.calls);
  }
}

TEST_F(StatusStepTest, HeldReactionsAndTheirAlternatives) {
  struct Case { u32 entry; u8 special, b1522, group, index; Strings calls; };
  // With the special byte set, 4,11, 0,20 and 4,16 go to their alternative even when the monster
  // is already in the target action; without it, being in the target or in 4,8 suppresses both the
  // timer reset and the change. The entry for 4,8 ignores the special byte, and 4,4 and 4,21
  // request their action again from within it. For 0,27 the special byte is tested before the 1522
  // counter.
  const Case cases[] = {
      {SLOT_TRIPLE, 0, 0, 0, 1, {"gauge", "triple", "change 4,12/2"}},
      {SLOT_TRIPLE, 5, 0, 0, 1, {}},
      {R4_8, 0, 0, 0, 1, {"change 4,8/2"}},
      {R4_8, 5, 0, 4, 8, {}},
      {R4_8, 0, 0, 4, 9, {"change 4,8/2"}},
      {R4_11, 5, 0, 4, 11, {"timer_a", "change 4,14/2"}},
      {R4_11, 0, 0, 4, 11, {}},
      {R4_11, 0, 0, 4, 8, {}},
      {R4_11, 0, 0, 3, 11, {"timer_a", "change 4,11/2"}},
      {R0_27, 5, 1, 0, 27, {"change 6,4/2"}},
      {R0_27, 0, 1, 0, 27, {"change 6,5/2"}},
      {R0_27, 0, 0, 0, 27, {}},
      {R0_27, 0, 0, 4, 8, {}},
      {R0_27, 0, 0, 0, 26, {"timer_e", "change 0,27/2"}},
      {R0_20, 5, 0, 0, 20, {"timer_c", "change 0,29/2"}},
      {R0_20, 0, 0, 0, 20, {}},
      {R0_20, 0, 0, 4, 8, {}},
      {R0_20, 0, 1, 1, 20, {"timer_c", "change 0,20/2"}},
      {R4_4, 5, 1, 4, 4, {"change 4,4/2"}},
      {R4_16, 5, 0, 4, 16, {"timer_b", "change 4,22/2"}},
      {R4_16, 0, 0, 4, 16, {}},
      {R4_16, 0, 0, 4, 8, {}},
      {R4_16, 0, 0, 0, 16, {"timer_b", "change 4,16/2"}},
      {R4_21, 5, 1, 4, 21, {"timer_d", "change 4,21/2"}},
      {TAIL, 5, 1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " " << int(c.special) << " "
                                    << int(c.group) << "," << int(c.index));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.special);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, c.b1522);
    set_action(c.group, c.index);
    react(c.entry);
    EXPECT_EQ(reaction_calls(), c.calls);
    // Whatever the reaction did, including nothing, control must still reach the tail and run the
    // action.
    EXPECT_EQ(whats().back(), "run");
  }
}

TEST_F(StatusStepTest, FollowUpByIndexAlone) {
  // Groups are mixed on purpose: index 20 gives 0,24 from group 4 as well as from group 0. An
  // index without a follow-up makes no call and leaves the end flag as it was.
  const struct { u8 group, index; Strings calls; bool clears; } cases[] = {
      {4, 31, {"change 4,20/2"}, true}, {0, 29, {"change 4,19/2"}, true}, {5, 27, {"change 0,28/2"}, true},
      {4, 20, {"change 0,24/2"}, true}, {0, 20, {"change 0,24/2"}, true}, {0, 18, {"change 0,23/2", "bracket"}, true},
      {0, 19, {}, false},               {0, 0, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.group) << "," << int(c.index));
    log.clear();
    set_action(c.group, c.index);
    // Starting from 1 makes a cleared flag distinguishable from an untouched one.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 0xFF38);  // -200
    react(FOLLOW_UP);
    EXPECT_EQ(reaction_calls(), c.calls);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.clears ? 0u : 1u);
    // Position 5 follows the four opening calls and the change request, so the damage call comes
    // after the change.
    if (c.index == 18) { EXPECT_EQ(log[5].arg, 0xFFFFFF38u); }  // the cap, sign-extended
  }
}

TEST_F(StatusStepTest, PartReactionsByBodyPart) {
  // Parts 4 and 6 enter where the body part is loaded again, while part 5 enters one step later
  // and depends on the part still being in v0 from the table lookup. Part 7 has a word but goes
  // straight to the tail.
  const u32 part_entries[8] = {PART_GROUP4, PART_4_15, PART_4_2, PART_4_3, PART_SHARED, PART_BREAKS, PART_SHARED, TAIL};
  for (u32 p = 0; p < 8; ++p) psp_store_u32(EM17_PART_CASES + 4 * p, part_entries[p]);
  struct Case { u8 stance, part, breaks; Strings calls; };
  // Stance 2 is decided before the part is looked at. Parts 8 and 200 have no word in the table
  // and must fall through to the tail; in every row the flag clear has already happened by then.
  const Case cases[] = {
      {2, 0, 0, {"flagsclear", "change 4,8/2"}},
      {0, 0, 0, {"flagsclear", "group4"}},
      {0, 1, 0, {"flagsclear", "change 4,15/2"}},
      {0, 2, 0, {"flagsclear", "change 4,2/2"}},
      {0, 3, 0, {"flagsclear", "change 4,3/2"}},
      {0, 4, 1, {"flagsclear", "change 4,1/2"}},
      {0, 4, 2, {"flagsclear", "change 4,5/2"}},
      {0, 5, 15, {"flagsclear", "change 4,5/2"}},
      {0, 6, 0, {"flagsclear", "change 4,1/2"}},
      {0, 7, 9, {"flagsclear"}},
      {0, 8, 0, {"flagsclear"}},
      {1, 200, 0, {"flagsclear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stance) << " part " << int(c.part) << " breaks " << int(c.breaks));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    // Gauges are 8 bytes apart. All other parts get 9 breaks, so reading the wrong gauge would
    // choose the second stage and fail the rows that expect 4,1, such as part 4 with 1 break.
    for (u32 p = 0; p < 8; ++p) psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * p, p == c.part ? c.breaks : 9);
    react(PART);
    EXPECT_EQ(reaction_calls(), c.calls);
    // The flag clear is the first call after the four opening ones, hence position 4.
    EXPECT_EQ(log[4].arg, 0x20000u);  // actor_flags_clear (monster, 0x20000)
  }
}

TEST_F(StatusStepTest, BreakCountRuleUsesPartThreeOnlyForTheSecondStage) {
  struct Case { u32 entry; u8 part, breaks; const char* change; };
  // Below 2 breaks each part gives 4,1, part 3 included. From 2 on, part 3 gives 4,6 and the
  // others 4,5, whichever of the two entries is used.
  const Case cases[] = {
      {PART_BREAKS, 3, 2, "change 4,6/2"}, {PART_BREAKS, 3, 1, "change 4,1/2"}, {PART_BREAKS, 2, 2, "change 4,5/2"},
      {PART_SHARED, 3, 15, "change 4,6/2"}, {PART_SHARED, 0, 0, "change 4,1/2"}, {PART_SHARED, 7, 3, "change 4,5/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " " << int(c.part) << " " << int(c.breaks));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.part, c.breaks);
    // Only the word for this row's part is replaced, so part 3 can be sent to the break rule here
    // although the table in the test above sends it to 4,3. The ground byte must not be 2, or the
    // step would answer 4,8 before reading the table.
    psp_store_u32(EM17_PART_CASES + 4 * c.part, c.entry);
    react(PART);
    EXPECT_EQ(changes(), (Strings{c.change}));
  }
}

TEST_F(StatusStepTest, ScriptedHoldReplacesTheDispatchCountdown) {
  constexpr u32 AREA = 40;
  // The zone set picks the word of the variant table written next, so the 3 in both lines has to
  // agree.
  psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, 0xFFFF);                 // selector 0
  psp_store_u16(AREA_SIDE_TABLE + 2 * AREA, 1);              // not of selector 0:
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, 167);                // it counts as area 167
  psp_store_u16(AREA_SIDE_TABLE + 2 * 167, 0);               // 167 stands for itself
  struct Case { u16 quest; u32 flag; u16 area, shown; u8 scene, group; bool held; Strings calls; };
  // The first row meets every condition, and most later rows spoil one of them. While the quest
  // matches and its flag is clear, the dispatch countdown is skipped even if no hold is requested,
  // as with group 6, a different shown area or a scene byte of 0 or 2. A set flag brings the
  // countdown back, and with another quest the flag is not even asked for.
  const Case cases[] = {
      {10411, 0, AREA, AREA, 1, 0, true, {"flag", "change 6,0/1", "b1555"}},
      {10411, 0, 167, 167, 1, 4, true, {"flag", "change 6,0/1", "b1555"}},
      {10411, 0, AREA, AREA, 1, 6, true, {"flag", "b1555"}},
      {10411, 0, AREA, 41, 1, 0, true, {"flag", "b1555"}},
      {10411, 0, AREA, AREA, 0, 0, true, {"flag", "b1555"}},
      {10411, 0, AREA, AREA, 2, 0, true, {"flag", "b1555"}},
      {10411, 0, 41, 41, 1, 0, true, {"flag", "b1555"}},
      {10411, 0, 0xFFFF, 0xFFFF, 1, 0, true, {"flag", "b1555"}},
      {10411, 1, AREA, AREA, 1, 0, false, {"flag", "c1912", "b1555"}},
      {10410, 0, AREA, AREA, 1, 0, false, {"c1912", "b1555"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quest << " flag " << c.flag << " area " << c.area << " group " << int(c.group));
    log.clear();
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, c.quest);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.shown);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    set_action(c.group, 3);
    flag337 = c.flag;
    run(em::em17_frame_status_step::address);
    const Strings all = whats();
    // Drops the four opening calls and the closing action run, leaving just what the tail decided.
    Strings tail(all.begin() + 4, all.end() - 1);
    for (std::string& s : tail) {
      // With no reaction in the frame, the flag test sits at position 4 and the hold's change at
      // 5. Its mode is 1, where the reactions use 2.
      if (s.rfind("change", 0) == 0) s += "/" + std::to_string(log[5].arg);
    }
    EXPECT_EQ(tail, c.calls);
    if (c.quest == 10411) { EXPECT_EQ(log[4].arg, 337u); }
  }
}

}  // namespace
