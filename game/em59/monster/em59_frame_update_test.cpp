// The em59 per-frame update: the head's status steps and class step, the reaction chosen by the
// vitals' code through the reaction table (each reaction's guards and modes), the part reactions
// by the part hit last and its level, the special and leave rules of group 6, the dispatch run
// twice after a change, the sub-state step, the query's flag and the fade of the opacity.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 UPDATE = em::em59_frame_update::address;
// Made-up guest addresses for the objects the update reaches through global pointers. SetUp stores
// them behind those pointers, and the stubs compare a0 with them, so a call handed the wrong
// object fails.
constexpr u32 STATE = 0x08CD0000, AREAS = 0x08CD8000, PLAY = 0x08CE0000, CAMERA = 0x08CE1000;
constexpr u32 QUERY = 0x08C30100;
constexpr u32 R1 = 0x09d249e4, R2 = 0x09d24a30, R3 = 0x09d24a74, R4 = 0x09d24ae0, R5 = 0x09d24b48, R6 = 0x09d24bac;
constexpr u32 R7 = 0x09d24bd0, R8 = 0x09d24c48, R9 = 0x09d24cc8, R10 = 0x09d24e44;
constexpr u32 P1 = 0x09d24d2c, P2 = 0x09d24d88, P3 = 0x09d24de4;
// Past the 19 entries SetUp fills in the reaction table (0 to 18), so a run with this code logs
// nothing between the vitals and the leave check.
constexpr u32 NO_REACTION = 30;

Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each callee of the update is replaced by a stub that logs its name and one argument, so a test
// compares the order of calls as well as the state left in the monster. The stubs read the
// fixture's fields at the time of the call, so a test may change them between two runs.
class Em59FrameUpdateTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The query is reached through the monster's vtable and not by a fixed address, so the slot
    // has to point at the stub.
    psp_store_u32(VTABLE + EM59_MONSTER_VT_MODE_QUERY, QUERY);
    const u32 TABLE[] = {R1, R2, R3, R4, R5, R6, R7, R8, R9, R10};
    // Codes 0 to 9 get a reaction of their own. Entries 10 to 18 share one address, and the cases
    // for codes 10 and 18 expect it to do nothing.
    for (u32 i = 0; i < 19; ++i) psp_store_u32(EM59_REACTIONS + 4 * i, i < 10 ? TABLE[i] : 0x09d24ec4);
    // The three part reactions repeat over parts 0 to 6: parts 0, 3 and 6 take P1, 1 and 4 take
    // P2, 2 and 5 take P3.
    const u32 PARTS[] = {P1, P2, P3, P1, P2, P3, P1};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(EM59_PART_REACTIONS + 4 * i, PARTS[i]);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // class of area number 0: itself
    // The first call is the place to check the frame: 32 bytes with ra at +12, s1 and s0 saved at
    // +8 and +4, and s0 already pointing 1936 bytes into the monster.
    logged(gt::actor_status_tick::address, "tick", [this] {
      expect_frame(32, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
      EXPECT_EQ(reg(R_S0), MONSTER + 1936);
    });
    logged(gt::actor_update_state_flags_a::address, "flags");
    logged(gt::actor_update_byte_1350::address, "1350");
    logged(gt::actor_kind_flags_1323_update::address, "1323");
    // The second argument is the address of a byte in the update's own frame, at sp + 16. The stub
    // writes 0x77 there and returns the code in v0; the expected reactions follow v0 alone.
    logged(gt::actor_update_vitals::address, "vitals", [this] {
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);
      psp_store_u8(reg(R_A1), 0x77);
      reg(R_V0) = code;
    });
    // The u32{} casts give all the pairs one type, without which the braced list could not be
    // deduced for the loop.
    for (const auto& [address, name] :
         {std::pair{u32{gt::actor_reset_step_timer_a::address}, "timerA"}, std::pair{u32{gt::actor_reset_step_timer_b::address}, "timerB"},
          std::pair{u32{gt::actor_reset_step_timer_c::address}, "timerC"}, std::pair{u32{gt::actor_forward_138101::address}, "forward"},
          std::pair{u32{gt::actor_init_counter_1912::address}, "1912"}, std::pair{u32{gt::actor_set_byte_1555::address}, "1555"},
          std::pair{u32{em::em59_substate_step::address}, "substate"}}) {
      logged(address, name);
    }
    logged(em::em59_mode_flag_test::address, "modeflag", [this] { reg(R_V0) = mode_flag; });
    logged(em::em59_state_classifier::address, "classifier", [this] { reg(R_V0) = classifier; });
    logged(QUERY, "query", [this] { reg(R_V0) = query; });
    // This callee and the leave and camera ones below take an object other than the monster in a0,
    // so each stub checks a0 itself.
    logged_any(eb::progress_flag_test::address, "progress", [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = progress;
    });
    logged_any(eb::record_mode46_check::address, "leave", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      reg(R_V0) = leave;
    });
    logged_any(eb::camera_actor_request::address, "camera", [this] { EXPECT_EQ(reg(R_A0), CAMERA); });
    // Sets the changed mark once and then disarms itself. If it set the mark on the second
    // dispatch too, the test could not see the update leave it at 0.
    logged(em::em59_action_dispatch::address, "dispatch", [this] {
      if (change_in_dispatch) {
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
        change_in_dispatch = false;
      }
    });
    // A full level with the query answering 0 is the resting state of the fade, so the tests that
    // are not about the fade start from there.
    psp_store_u8(MONSTER + EM59_MONSTER_FADE_LEVEL, 255);
  }
  void pair(u32 g, u32 i) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, i);
  }
  // The log of the reaction alone: between the vitals and the tail's leave check.
  Log reaction(u32 c) {
    code = c;
    run(UPDATE);
    Log out;
    bool in = false;
    // Relies on the leave check being logged. When the special rule holds that check is skipped,
    // and the slice would run on into the tail; the default progress of 1 keeps the rule off.
    for (const Call& e : log) {
      if (e.what == "vitals") {
        in = true;
        continue;
      }
      if (e.what == "leave") break;
      if (in) out.push_back(e);
    }
    return out;
  }
  // With these defaults an update has no reaction, no special rule and no leave, so its log is the
  // head followed by TAIL.
  u32 code = NO_REACTION, mode_flag = 0, classifier = 0, query = 0, progress = 1, leave = 0;
  bool change_in_dispatch = false;
};

// The calls after the vitals in a quiet update. Of the two queries at the end, the second belongs
// to the fade: in group 5, where the level jumps without fading, only one is made.
const Log TAIL = {{"leave", 0}, {"1912", 0xDEAD0005}, {"1555", 0xDEAD0005}, {"dispatch", 0xDEAD0005},
                  {"substate", 0xDEAD0005}, {"query", 0xDEAD0005}, {"query", 0xDEAD0005}};

TEST_F(Em59FrameUpdateTest, HeadRunsTheClassStepByTheAreasClass) {
  struct Case {
    u32 number, table, skip, motion_flags;
    Log extra;
  };
  // A table entry of 0xFFFF makes the area number its own class; any other entry is the class.
  // Area 5 with entry 6 thus acts as class 6. Classes 2 and 6 run both steps, class 4 only 1350,
  // class 3 neither. A hold mark of exactly 1 or motion flag 0x20 drops both steps even for class
  // 2, while a mark of 2 does not.
  const Case CASES[] = {
      {3, 0xFFFF, 0, 0, {}},                                  // class 3 (itself)
      {2, 0xFFFF, 0, 0, {{"1350", 0xDEAD0005}, {"1323", 0xDEAD0005}}},
      {5, 6, 0, 0, {{"1350", 0xDEAD0005}, {"1323", 0xDEAD0005}}},
      {5, 4, 0, 0, {{"1350", 0xDEAD0005}}},
      {4, 0xFFFF, 0, 0, {{"1350", 0xDEAD0005}}},
      {2, 0xFFFF, 1, 0, {}},
      {2, 0xFFFF, 2, 0, {{"1350", 0xDEAD0005}, {"1323", 0xDEAD0005}}},
      {2, 0xFFFF, 0, 0x20, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.number);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.number, c.table & 0xFFFF);
    psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, c.skip);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, c.motion_flags);
    run(UPDATE);
    // The vitals' argument is worked out from the stack pointer at entry: 32 bytes down for the
    // frame, then 16 up to the byte.
    const Log head = Log{{"tick", 0xA1A1A1A1}, {"flags", 0xDEAD0005}} + c.extra + Log{{"vitals", entry_sp - 32 + 16}};
    EXPECT_EQ(log, (head + TAIL));
  }
}

TEST_F(Em59FrameUpdateTest, ReactionsByTheirCode) {
  struct Case {
    u32 code, group, index, ground;
    Log log;
  };
  // The group and number are the action the monster is in when the code arrives. Code 0 asks for
  // group 5 with the ground value as the number. Codes 1, 2, 3 and 9 ask for nothing from 4,8, and
  // 2, 3 and 9 also not from the action they would start, so it is not restarted and its timer is
  // not reset. Code 5 has no such guard and asks for 4,4 even from 4,4. Code 4 turns number 20
  // into 24 and 18 into 23.
  const Case CASES[] = {
      {0, 0, 1, 2, {{"change5,2", 2}}},
      {0, 0, 1, 0, {{"change5,0", 2}}},
      {1, 0, 1, 0, {{"change4,8", 2}}},
      {1, 4, 8, 0, {}},
      {2, 0, 1, 0, {{"timerA", 0xDEAD0005}, {"change4,11", 2}}},
      {2, 4, 11, 0, {}},
      {2, 4, 8, 0, {}},
      {3, 0, 1, 0, {{"timerC", 0xDEAD0005}, {"change0,20", 2}}},
      {3, 0, 20, 0, {}},
      {3, 4, 8, 0, {}},
      {4, 0, 20, 0, {{"change0,24", 2}}},
      {4, 3, 20, 0, {{"change0,24", 2}}},  // the index alone
      {4, 0, 18, 0, {{"change0,23", 2}}},
      {4, 0, 19, 0, {}},
      {5, 4, 4, 0, {{"change4,4", 2}}},
      {9, 0, 1, 0, {{"timerB", 0xDEAD0005}, {"change4,5", 2}}},
      {9, 4, 5, 0, {}},
      {9, 4, 8, 0, {}},
      {10, 0, 1, 0, {}},
      {18, 0, 1, 0, {}},
      {0x100, 0, 1, 0, {{"change5,0", 2}}},  // the code's low byte
      {19, 0, 1, 0, {}},
      {255, 0, 1, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    pair(c.group, c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    // Set to 1 before each run so that a reaction that clears it can be told from one that leaves
    // it alone.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    EXPECT_EQ(reaction(c.code), c.log);
    // Only code 4 clears the end flag, and only when it changes the action. The test on the code
    // is needed because code 3 is also run from number 20, where the flag must stay.
    const bool rise = c.code == 4 && (c.index == 20 || c.index == 18);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), rise ? 0u : 1u);
  }
}

TEST_F(Em59FrameUpdateTest, GuardedReactionsAndTheParts) {
  // Starts outside group 4, so a guard on the current action cannot hide the reactions under test.
  pair(0, 1);
  struct Case {
    u32 code, mode_flag, classifier, query, ground, part, level;
    Log log;
  };
  // Code 6 needs a mode flag of exactly 1 and a classifier whose low byte is 0, so 0x100 passes;
  // ground 0 then gives 4,12 and ground 2 gives 4,13. Code 7 with mode flag 1 asks the query: a
  // low byte of 1 gives 4,8, otherwise the ground decides as for code 6. With mode flag 0 it goes
  // on to the part reaction like code 8, which itself gives 4,8 on ground 2. Part 1 at level 1
  // goes through P2 to 4,0, while part 0 at level 1 goes through P1 to 4,1.
  const Case CASES[] = {
      {6, 1, 0, 0, 0, 0, 0, {{"modeflag", 0xDEAD0005}, {"classifier", 0xDEAD0005}, {"change4,12", 2}}},
      {6, 1, 0x100, 0, 2, 0, 0, {{"modeflag", 0xDEAD0005}, {"classifier", 0xDEAD0005}, {"change4,13", 2}}},
      {6, 1, 1, 0, 0, 0, 0, {{"modeflag", 0xDEAD0005}, {"classifier", 0xDEAD0005}}},
      {6, 2, 0, 0, 0, 0, 0, {{"modeflag", 0xDEAD0005}}},
      {7, 1, 0, 0x100, 0, 0, 0, {{"modeflag", 0xDEAD0005}, {"query", 0xDEAD0005}, {"change4,12", 2}}},
      {7, 1, 0, 0, 2, 0, 0, {{"modeflag", 0xDEAD0005}, {"query", 0xDEAD0005}, {"change4,13", 2}}},
      {7, 1, 0, 1, 2, 0, 0, {{"modeflag", 0xDEAD0005}, {"query", 0xDEAD0005}, {"change4,8", 2}}},
      {7, 0, 0, 0, 0, 0, 2, {{"modeflag", 0xDEAD0005}, {"forward", 0xDEAD0005}, {"change4,2", 2}}},
      {8, 0, 0, 0, 2, 0, 0, {{"change4,8", 2}}},
      {8, 0, 0, 0, 0, 0, 1, {{"forward", 0xDEAD0005}, {"change4,1", 2}}},
      {8, 0, 0, 0, 0, 1, 2, {{"forward", 0xDEAD0005}, {"change4,2", 2}}},
      {8, 0, 0, 0, 0, 1, 1, {{"forward", 0xDEAD0005}, {"change4,0", 2}}},
      {8, 0, 0, 0, 0, 2, 2, {{"forward", 0xDEAD0005}, {"change4,3", 2}}},
      {8, 0, 0, 0, 0, 5, 1, {{"forward", 0xDEAD0005}, {"change4,1", 2}}},
      {8, 0, 0, 0, 0, 7, 2, {{"forward", 0xDEAD0005}, {"change4,3", 2}}},  // 7 and above take P3
      {8, 0, 0, 0, 0, 200, 0, {{"forward", 0xDEAD0005}, {"change4,1", 2}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    mode_flag = c.mode_flag;
    classifier = c.classifier;
    query = c.query;
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    // The gauges lie 8 bytes apart. All but the hit part's get 9, so a wrong index or stride reads
    // 9 in place of the case's level. The loop runs to 200 because a part above 6 shares P3 but
    // still reads its own gauge.
    for (u32 k = 0; k < 201; ++k) psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * k, k == c.part ? c.level : 9);
    EXPECT_EQ(reaction(c.code), c.log);
  }
}

TEST_F(Em59FrameUpdateTest, SpecialRuleForSetup10415) {
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10415);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 36);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
  psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);  // the zone set's variant: side 0
  struct Case {
    u32 area, side, counterpart, current, scene, group, progress;
    bool asks, special;
  };
  // The request for 6,0 needs the area to resolve to 36. On side 0, the zone set's side, the area
  // stands for itself, so 99 is ignored; on side 1 its counterpart is taken, or the area itself
  // when that is 0xFFFF. Area 40 therefore passes on side 1 with counterpart 36 and fails on side
  // 0. The monster must also be in the current area, with the scene running and the group not 6.
  const Case CASES[] = {
      {36, 0, 99, 36, 1, 0, 0, true, true},    {36, 1, 0xFFFF, 36, 1, 0, 0, true, true},
      {40, 1, 36, 40, 1, 0, 0, true, true},    {40, 0, 36, 40, 1, 0, 0, false, true},
      {36, 0, 0, 37, 1, 0, 0, false, true},    {36, 0, 0, 36, 0, 0, 0, false, true},
      {36, 0, 0, 36, 1, 6, 0, false, true},    {36, 0, 0, 36, 1, 0, 1, false, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u16(AREA_SIDE_TABLE + 2 * c.area, c.side);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.area, c.counterpart);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.current);
    psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    pair(c.group, 0);
    progress = c.progress;
    run(UPDATE);
    bool asked = false, leave_ran = false;
    for (const Call& e : log) {
      asked |= e.what == "change6,0";
      // Either call counts, since the special rule must skip the leave check and the 1912 step
      // together, even when it asks for no action. The query must still come last.
      leave_ran |= e.what == "leave" || e.what == "1912";
    }
    EXPECT_EQ(asked, c.asks);
    EXPECT_EQ(leave_ran, !c.special);
    EXPECT_EQ(log.back(), (Call{"query", 0xDEAD0005}));
  }
}

TEST_F(Em59FrameUpdateTest, LeaveRuleIntoGroupSix) {
  struct Case {
    u32 leave, group, ground, area, current;
    Log log;
  };
  // On ground 2 the monster gets 6,2; on ground 0 it gets 6,1, with a camera request first only if
  // its area is the current one (5 and 5, not 5 and 6). Groups 5 and 6 are left alone.
  const Case CASES[] = {
      {1, 0, 2, 5, 5, {{"change6,2", 0}}},
      {1, 3, 0, 5, 5, {{"camera", MONSTER}, {"change6,1", 0}}},
      {1, 3, 0, 5, 6, {{"change6,1", 0}}},
      {1, 6, 0, 5, 5, {}},
      {1, 5, 0, 5, 5, {}},
      {0, 0, 2, 5, 5, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    leave = c.leave;
    pair(c.group, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.current);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run(UPDATE);
    Log between;
    bool in = false;
    for (const Call& e : log) {
      if (e.what == "leave") {
        in = true;
        continue;
      }
      if (e.what == "1912") break;
      if (in) between.push_back(e);
    }
    EXPECT_EQ(between, c.log);
    // The end flag is cleared exactly when a change was asked for, so a refused leave must not
    // touch it.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.log.empty() ? 1u : 0u);
  }
}

TEST_F(Em59FrameUpdateTest, DispatchTwiceAfterAChangeAndTheCruiseMark) {
  change_in_dispatch = true;
  pair(2, 19);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  run(UPDATE);
  u32 dispatches = 0;
  for (const Call& e : log) dispatches += e.what == "dispatch";
  EXPECT_EQ(dispatches, 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  struct Case {
    u32 group, cruise, lockout;
  };
  // The lockout becomes 2 only in group 2 with a cruise flag of exactly 1. The 9 stored beforehand
  // shows when it was not written; 0x101 is cut to 1 by the byte store, so that row does set it.
  const Case CASES[] = {{2, 0, 9}, {3, 1, 9}, {2, 0xFF, 9}, {2, 0x101, 2}};
  for (const Case& c : CASES) {
    pair(c.group, 0);
    psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, c.cruise & 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 9);
    run(UPDATE);
    dispatches = 0;
    for (const Call& e : log) dispatches += e.what == "dispatch";
    EXPECT_EQ(dispatches, 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), c.lockout) << c.group << "," << c.cruise;
  }
}

TEST_F(Em59FrameUpdateTest, TheQueryFlagAndTheFade) {
  // Fading in: 38 updates from 0 to 255, the opacity 254 until the level is 255.
  psp_store_u8(MONSTER + EM59_MONSTER_FADE_LEVEL, 0);
  query = 0;
  // Each update adds a tenth of the remaining distance, cut to a whole number: 255 / 10 gives 25,
  // then 230 / 10 gives 23 for 48, then 207 / 10 gives 20 for 68. After 37 updates the level is
  // 246, where a tenth of 9 is 0, so the 38th has to cover the rest at once.
  const u32 FIRST[] = {25, 48, 68, 86, 102, 117, 130, 142, 153, 163, 172, 180, 187, 193, 199, 204, 209, 213};
  u32 updates = 0;
  // The limit of 100 makes a level that stalls short of its end fail the count below and not hang
  // the test.
  while (psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL) != 255 && updates < 100) {
    run(UPDATE);
    if (updates < std::size(FIRST)) {
      EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL), FIRST[updates]) << updates;
    }
    ++updates;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL) == 255 ? 255u : 254u);
  }
  EXPECT_EQ(updates, 38u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_FADE_TARGET), 255u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), 0u);
  // Fading out on the query's yes: 255, 230, 207, ... 0 in 38 updates.
  query = 1;
  updates = 0;
  while (psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL) != 0 && updates < 100) {
    run(UPDATE);
    // The same tenth taken downward: 255 less 25 is 230, less 23 is 207.
    if (updates == 0) { EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL), 230u); }
    if (updates == 1) { EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL), 207u); }
    ++updates;
  }
  EXPECT_EQ(updates, 38u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), 254u);
  // In group 5 the level jumps to 255 and the opacity stays; one query only.
  pair(5, 0);
  // A value the fade does not produce, so an opacity written in group 5 would show.
  psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 17);
  query = 0x100;  // the result's low byte: not 1
  run(UPDATE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_FADE_LEVEL), 255u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), 17u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), 0u);
  EXPECT_EQ(log.back(), (Call{"query", 0xDEAD0005}));
  EXPECT_EQ(log[log.size() - 2].what, "substate");
}

}  // namespace
