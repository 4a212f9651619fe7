/*
 * Runs the routines of one actor (initialisation, alert, partner scan, frame update, dispatch) on
 * hand-filled guest memory, with the functions they call replaced by fakes. A fake logs a word and
 * may check its argument registers or hand back a value the test chose, so the order of a frame's
 * calls is compared as a list of strings and the remaining results are read from the actor's
 * bytes. Steps of a frame influence one another through the actor: the fake alert sets byte +1348,
 * which later steps test, and the point state at +2016 carries over into the next frame.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 ROSTER = 0x08C50000;
constexpr u32 WORK = 0x08C52000;
constexpr u32 GS = 0x08C60000;
constexpr u32 AREA_MANAGER = 0x08C54000;
constexpr u32 OTHERS = 0x08C80000;  // other actors, 0x1000 apart
constexpr u32 AREA = 109;

// Defaults describe a quiet frame: no point hit, no event, a vitals result without a case and a
// major without a routine. A test changes just the bytes or answer fields it is about, so a
// surplus line in the log points to a step that should not have run.
class ResidentTTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    // The routines under test load these bases through pointers in guest memory, so the pointers
    // must be in place before any of them runs.
    psp_store_u32(0x09C121B0, ROSTER);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // map variant 0: every area is its own
    psp_store_u16(ACTOR + 666, AREA);
    psp_store_u16(GS + 0x6AF0E, AREA);
    // Major 8 is the first one the dispatcher turns away, so no "run" line is logged. It also
    // differs from majors 4 to 7, which the reactions, the group scan and the tail treat
    // specially.
    psp_store_u8(ACTOR + 664, 8);  // no action routine unless a test says so
    // The alert as actor_raise_alert_level records it.
    fake_fn(gt::actor_raise_alert_level::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("alert " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      // The update reads +1348 again after the alert. Once it is 1, the group scan, a second alert
      // and the point table B check are skipped for the rest of the frame, which is why "in_b" is
      // missing from the logs that contain an alert.
      psp_store_u8(ACTOR + 1348, 1);
      psp_store_u8(ACTOR + 1349, reg(R_A1));
    });
    answering(gt::actor_point_table_a_hit::address, "hit_a", &hit_a, ACTOR + 1984);
    answering(gt::actor_in_point_table_b::address, "in_b", &in_b);
    fake_fn(gt::point_table_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), ACTOR + 1984);
      log("remove");
    });
    fake_fn(gt::point_table_add::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), ACTOR + 1984);
      log("add");
    });
    track(gt::actor_status_tick::address, "tick");
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 60);  // +60 of the update's frame
      vitals_slot = reg(R_A1);
      log("vitals");
      reg(R_V0) = vitals;
    });
    fake_fn(gt::actor_reset_step_timer_a::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The reaction that calls this does not clear +1205 itself. The 0 expected after the change
      // to action 4 6 comes from this store; the timer_c fake does the same for action 0 8.
      psp_store_u8(ACTOR + 1205, 0);
      log("timer_a");
    });
    fake_fn(gt::actor_reset_step_timer_c::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_u8(ACTOR + 1205, 0);
      log("timer_c");
    });
    track(gt::actor_gauge3_raise_threshold::address, "gauge3");
    track(gt::actor_action_step::address, "action_step");
    track(gt::actor_set_byte_1555::address, "set_1555");
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flag_set;
    });
    const u32 routines[7] = {gt::resident_d_run_set0_action::address, gt::resident_d_run_set1_action::address,
                             gt::resident_d_run_set2_action::address, gt::resident_d_run_set3_action::address,
                             gt::resident_d_run_set4_action::address, gt::resident_d_run_set5_action::address,
                             gt::resident_d_run_set6_action::address};
    for (u32 m = 0; m < 7; ++m) {
      // The dispatcher's cases lie 16 bytes apart, so the entry for major 3 is 0x09aff534 + 48 =
      // 0x09aff564. The update jumps to whatever address the table holds, so an entry must be one
      // of the routine's declared inner entries.
      psp_store_u32(RESIDENT_T_ACTIONS + 4 * m, 0x09aff534 + 16 * m);
      fake_fn(routines[m], [this, m] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log("run " + str(m));
        // Counts down so that a limited number of runs report a changed action through +1207. With
        // 1, the first dispatch sets the byte and the repeated one leaves it alone.
        if (change_on_run > 0) {
          --change_on_run;
          psp_store_u8(ACTOR + 1207, 1);
        }
      });
    }
    psp_store_u32(RESIDENT_T_ACTIONS + 28, 0x09aff594);  // major 7 shares the last case
    // The initialisation's neighbours.
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log("kind_motion");
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      column = reg(R_A1);
      reg(R_V0) = 0x70123;  // the low 16 bits are kept
    });
    fake_fn(gt::actor_apply_size_percent::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Samples the base scale at the moment of the call, which proves that +624 is written before
      // the size is applied; reading it after the routine would not show the order.
      base_at_call = psp_load_float(ACTOR + 624);
      log("size");
    });
    track(gt::actor_set_flag_1755::address, "flag_1755");
    // Every vitals result leads to the join unless a test names a case.
    for (u32 r = 0; r < 19; ++r) psp_store_u32(RESIDENT_T_REACTIONS + 4 * r, 0x09afefb8);
  }
  // The answer is passed by pointer and read at each call, so a test can change hit_a or in_b
  // between two frames without installing the fake again. An a1 of 0 means that the second
  // argument is not checked.
  void answering(u32 address, std::string name, const u32* answer, u32 a1 = 0) {
    fake_fn(address, [this, name, answer, a1] {
      EXPECT_EQ(reg(R_A0), ACTOR) << name;
      if (a1 != 0) {
        EXPECT_EQ(reg(R_A1), a1) << name;
      }
      log(name);
      reg(R_V0) = *answer;
    });
  }
  // An actor of the roster at slot i: area, kind, variant, major, status.
  u32 member(u32 i, u32 area, u32 kind, u32 variant, u32 major, u32 status = 9) {
    // Slot i has its own block, so slot 4 uses 0x08C84000. The default status 9 is neither 0 nor
    // 1, the two values the group scan reacts to, so such a member counts only through its major.
    const u32 a = OTHERS + 0x1000 * i;
    psp_store_u32(ROSTER + 4640 + 4 * i, a);
    psp_store_u16(a + 666, area);
    psp_store_u8(a + 488, kind);
    psp_store_u16(a + 1198, variant);
    psp_store_u8(a + 664, major);
    psp_store_u8(a + 1209, status);
    return a;
  }
  // Sets the flag bit that sends a kind into the status branch of the group scan. A kind without
  // it can count only through action 6.
  void flag_kind(u32 kind) { psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_FLAGS, 0x4); }
  void action(u32 major, u32 minor) {
    psp_store_u8(ACTOR + 664, major);
    psp_store_u8(ACTOR + 665, minor);
  }
  // Empties the log first, so that what take() returns belongs to this frame alone.
  void frame() {
    events.clear();
    step(gt::resident_t_frame_update::address);
  }
  u32 point_state() { return psp_load_u8(ACTOR + 2016); }
  u32 busy() { return psp_load_u8(ACTOR + 2017); }

  u32 column = 99;
  f32 base_at_call = 0;
  // The default vitals result 19 is one past the last table entry, so the update goes to the join
  // without a jump through the reaction table.
  u32 hit_a = 0, in_b = 0, vitals = 19, flag_set = 0, change_on_run = 0, vitals_slot = 0;
};

// What the tail logs when the actor is not alerted and no event row applies: the table B check,
// the action step, then the byte store. A frame with an alert expects the same list without
// "in_b".
const Lines QUIET_TAIL = {"in_b", "action_step", "set_1555"};

Lines concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ---- initialisation ----

TEST_F(ResidentTTest, InitTakesHitPointsAndScaleByKindAndVariant) {
  struct Case {
    u32 kind, variant, column;
    f32 scale;
  };
  // The scale tables are indexed by 4 times the variant, one table for kind 12 and one for kind
  // 70. Variant 5 of kind 12 therefore reads offset 20 and gets 1.75. Kind 25 has no table and
  // must end at 1.0 for both variants tried.
  psp_store_float(0x09BD9068 + 4 * 0, 1.25f);
  psp_store_float(0x09BD9068 + 4 * 3, 1.5f);
  psp_store_float(0x09BD9068 + 4 * 5, 1.75f);
  psp_store_float(0x09BD9098 + 4 * 1, 2.25f);
  psp_store_float(0x09BD9098 + 4 * 2, 2.5f);
  const Case cases[] = {
      {12, 0, 1, 1.25f}, {12, 5, 1, 1.75f}, {12, 3, 0, 1.5f},
      {70, 2, 0, 2.5f},  {70, 1, 1, 2.25f}, {25, 0, 0, 1.0f}, {25, 5, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.variant));
    events.clear();
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    // Non-zero leftovers in the fields the initialisation resets. Without them, a missing store
    // could go unnoticed on memory that was already zero.
    psp_store_u8(ACTOR + 640, 7);
    psp_store_u32(ACTOR + 1044, 99);
    psp_store_u8(ACTOR + 1205, 1);
    psp_store_u8(ACTOR + 2016, 2);
    psp_store_u8(ACTOR + 2017, 1);
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 512 + 4 * i, 10.0f + i);
    psp_store_float(ACTOR + 1964, 7.0f);
    step(gt::resident_t_init::address);
    EXPECT_EQ(take(), (Lines{"kind_motion", "size", "flag_1755"}));
    EXPECT_EQ(column, c.column);
    // The callee answers 0x70123 and the hit points are stored as 16 bits, leaving 0x0123 in both
    // the current and the maximum field.
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x0123u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1054), 0x0123u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 544 + 4 * i), c.scale) << i;
    EXPECT_EQ(base_at_call, c.scale);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 1u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 1952 + 4 * i), 10.0f + i);
    // The initial position is three floats, +1952 to +1963, so the word after them must keep its
    // 7.0.
    EXPECT_EQ(psp_load_float(ACTOR + 1964), 7.0f);  // not written
    EXPECT_EQ(point_state(), 0u);
    EXPECT_EQ(busy(), 0u);
  }
}

TEST_F(ResidentTTest, FirstActionFollowsTheRosterCounter) {
  fake_fn(eb::random16::address, [this] {
    EXPECT_EQ(reg(R_A0), WORK);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0xFFF7;  // & 14 = 6
  });
  u32 counter = 0;
  fake_fn(gt::object_set_byte4624::address, [this, &counter] {
    EXPECT_EQ(reg(R_A0), ROSTER);
    reg(R_V0) = counter;
  });
  // The low two bits of the counter choose the minor: 1, 2 and 3 give 5, 6 and 7, and 0 gives 1.
  // So 4 wraps to minor 1, 5 to minor 5, and 255 (& 3 = 3) to minor 7.
  for (const auto& [n, minor] : {std::pair{1u, 5u}, {2u, 6u}, {3u, 7u}, {4u, 1u}, {5u, 5u}, {255u, 7u}, {0u, 1u}}) {
    counter = n;
    events.clear();
    step(gt::resident_t_init_with_action::address);
    EXPECT_EQ(take(), (Lines{"kind_motion", "size", "flag_1755", "motion 11 0 6", "change 0 " + str(minor) + " 0"})) << n;
  }
}

TEST_F(ResidentTTest, ReinitRunsOnlyTheInitialisation) {
  // Set beforehand so that the 0 at the end shows the initialisation really ran through the tail
  // jump.
  psp_store_u8(ACTOR + 2017, 1);
  step(gt::resident_t_reinit::address);  // init returns to our caller: ra checked by run()
  EXPECT_EQ(take(), (Lines{"kind_motion", "size", "flag_1755"}));
  EXPECT_EQ(busy(), 0u);
}

TEST_F(ResidentTTest, ReasonTwoIsDroppedWhileThePartnerIsBusy) {
  struct Case {
    u32 reason, busy;
    bool raised;
  };
  // Just the low byte of the reason is compared: 0x102 counts as 2 and is dropped while busy. The
  // reason is passed on unmasked, however, so 0x103 reaches the alert call as the full value.
  // Reasons 1 and 3 ignore the busy byte.
  const Case cases[] = {{2, 1, false}, {0x102, 1, false}, {2, 0, true}, {1, 1, true}, {3, 1, true}, {0x103, 0, true}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + 2017, c.busy);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.reason;
    run(gt::resident_t_raise_alert::address);
    EXPECT_EQ(take(), c.raised ? Lines{"alert " + str(c.reason) + " 144"} : Lines{}) << c.reason;
  }
}

// ---- partner scan ----

TEST_F(ResidentTTest, PartnerScanLooksForABusyVariant2Partner) {
  struct Case {
    const char* what;
    u32 kind, variant;                                      // the scanning actor
    u32 slot, area, partner_kind, partner_variant, major;  // the one other actor
    bool busy;
  };
  // The first four rows match on area, kind, variant and major; each later row breaks one
  // condition. The major test is an unsigned major - 4 < 2, so 3 wraps to a huge number and 6
  // gives 2, and both fail.
  const Case cases[] = {
      {"busy partner", 70, 0, 5, AREA, 70, 2, 4, true},
      {"second slot", 70, 0, 1, AREA, 70, 2, 4, true},
      {"major 5", 70, 1, 0, AREA, 70, 2, 5, true},
      {"last slot", 70, 0, 19, AREA, 70, 2, 4, true},
      {"major 3", 70, 0, 5, AREA, 70, 2, 3, false},
      {"major 6", 70, 0, 5, AREA, 70, 2, 6, false},
      {"other area", 70, 0, 5, AREA + 1, 70, 2, 4, false},
      {"other kind", 70, 0, 5, AREA, 12, 2, 4, false},
      {"other variant", 70, 0, 5, AREA, 70, 1, 4, false},
      {"scanner is variant 2", 70, 2, 5, AREA, 70, 2, 4, false},
      {"scanner not kind 70", 12, 0, 5, AREA, 70, 2, 4, false},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 20; ++i) psp_store_u32(ROSTER + 4640 + 4 * i, 0);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    psp_store_u8(ACTOR + 2017, 0);
    member(c.slot, c.area, c.partner_kind, c.partner_variant, c.major);
    psp_store_u32(ROSTER + 4640 + 4 * 20, OTHERS + 0x1000 * c.slot);  // past the slots: never read
    // Puts a perfect partner in the entry just behind the 20 slots. If the scan ran one slot too
    // far, the rows that expect no partner would come out busy.
    if (!c.busy) member(20, AREA, 70, 2, 4);
    psp_store_u32(ROSTER + 4640 + 4 * 3, ACTOR);  // the actor itself is skipped
    step(gt::resident_t_partner_scan::address);
    EXPECT_EQ(busy(), c.busy ? 1u : 0u) << c.what;
  }
}

TEST_F(ResidentTTest, PartnerScanNeverClears) {
  // The scan can only write 1. A frame that finds nobody leaves the byte as it was, and it stays
  // set until the initialisation stores 0.
  psp_store_u8(ACTOR + 488, 70);
  psp_store_u8(ACTOR + 2017, 1);
  step(gt::resident_t_partner_scan::address);  // nobody in the roster
  EXPECT_EQ(busy(), 1u);
  // Two busy partners in a row.
  psp_store_u8(ACTOR + 2017, 0);
  member(1, AREA, 70, 2, 4);
  member(2, AREA, 70, 2, 5);
  step(gt::resident_t_partner_scan::address);
  EXPECT_EQ(busy(), 1u);
}

// Entered at its loop head, the scan goes on from the slot in t4/t2 with its registers.
TEST_F(ResidentTTest, PartnerScanResumesAtItsLoopHead) {
  member(2, AREA, 70, 2, 4);   // before the resume point: not seen
  member(19, AREA, 70, 2, 3);  // seen, not busy
  reg(R_A0) = ACTOR;
  reg(R_T0) = 70;
  reg(R_A3) = 2;
  reg(R_T1) = ACTOR + 1936;
  reg(R_A2) = ROSTER;
  reg(R_T4) = 19;
  // t2 has to be 4 times t4, here 4 x 19 = 76, because the load uses t2 while the end test uses
  // t4.
  reg(R_T2) = 76;
  run(0x09afe9e8);
  EXPECT_EQ(busy(), 0u);
  psp_store_u8(OTHERS + 0x1000 * 19 + 664, 5);
  // The registers are loaded again because the first run moved on: it ended with t4 at 20 and t2
  // at 80, which is past the last slot.
  reg(R_A0) = ACTOR;
  reg(R_T0) = 70;
  reg(R_A3) = 2;
  reg(R_T1) = ACTOR + 1936;
  reg(R_A2) = ROSTER;
  reg(R_T4) = 19;
  reg(R_T2) = 76;
  run(0x09afe9e8);
  EXPECT_EQ(busy(), 1u);
}

// ---- frame update: the alert network ----

TEST_F(ResidentTTest, QuietFrameRunsTheStepsInOrder) {
  // Major 0 has a routine, so the frame ends with "run 0". The minor plays no part in choosing it.
  action(0, 3);
  frame();
  EXPECT_EQ(take(), concat({{"hit_a", "tick", "vitals"}, QUIET_TAIL, {"run 0"}}));
  EXPECT_EQ(point_state(), 0u);
  EXPECT_EQ(vitals_slot + 4, STACK_TOP);  // +60 of the 64-byte frame
}

TEST_F(ResidentTTest, ReachedByAnotherPointBeforeItsOwn) {
  hit_a = 0x100;  // only the low byte counts
  frame();
  EXPECT_EQ(point_state(), 0u);
  EXPECT_EQ(take(), concat({{"hit_a", "tick", "vitals"}, QUIET_TAIL}));
  hit_a = 1;
  // The pending events are combined, not replaced: 0x81 with bit 4 added gives 0x85, so bits set
  // by others survive.
  psp_store_u8(ACTOR + 1211, 0x81);
  frame();
  EXPECT_EQ(take(), concat({{"hit_a", "alert 2 144", "tick", "vitals", "action_step", "set_1555"}}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1211), 0x85u);
  EXPECT_EQ(point_state(), 2u);
  // Once finished, a hit changes nothing more.
  psp_store_u8(ACTOR + 1348, 0);
  frame();
  EXPECT_EQ(take(), concat({{"hit_a", "tick", "vitals"}, QUIET_TAIL}));
}

TEST_F(ResidentTTest, HitWhileAlertedRaisesNothing) {
  hit_a = 1;
  // An actor that is already alerted still moves its point state to 2, but the alert call is left
  // out.
  psp_store_u8(ACTOR + 1348, 1);
  frame();
  EXPECT_EQ(take(), (Lines{"hit_a", "tick", "vitals", "action_step", "set_1555"}));
  EXPECT_EQ(point_state(), 2u);
}

TEST_F(ResidentTTest, PointRegisteredLastFrameIsRemoved) {
  psp_store_u8(ACTOR + 2016, 1);
  hit_a = 1;  // its own state is not 0: no reaction to the hit
  frame();
  EXPECT_EQ(take(), concat({{"hit_a", "remove", "tick", "vitals"}, QUIET_TAIL}));
  EXPECT_EQ(point_state(), 2u);
}

TEST_F(ResidentTTest, GroupScanFindings) {
  struct Case {
    const char* what;
    std::vector<std::vector<u32>> members;  // slot, area, kind, variant, major, status
    bool alerts;
  };
  flag_kind(40);
  // none
  const Case cases[] = {
      {"flagged kind in status 1", {{4, AREA, 40, 0, 0, 1}}, true},
      {"status 0 and a member in action 6", {{4, AREA, 40, 0, 0, 0}, {9, AREA, 12, 0, 6, 9}}, true},
      {"status 0 and kind 70 in action 6", {{4, AREA, 40, 0, 0, 0}, {19, AREA, 70, 0, 6, 9}}, true},
      {"status 0 alone", {{4, AREA, 40, 0, 0, 0}}, false},
      {"action 6 alone", {{9, AREA, 12, 0, 6, 9}}, false},
      {"action 6 of variant 1", {{4, AREA, 40, 0, 0, 0}, {9, AREA, 12, 1, 6, 9}}, false},
      {"action 6 of another kind", {{4, AREA, 40, 0, 0, 0}, {9, AREA, 25, 0, 6, 9}}, false},
      {"action 6 of a flagged kind", {{4, AREA, 40, 0, 0, 0}, {9, AREA, 40, 0, 6, 2}}, false},
      {"other area", {{4, AREA + 1, 40, 0, 0, 1}}, false},
      {"status 2", {{4, AREA, 40, 0, 0, 2}}, false},
  };
  for (const Case& c : cases) {
    // Clears one entry more than the 20 slots, so nothing left behind by an earlier case or test
    // remains next to the table.
    for (u32 i = 0; i < 21; ++i) psp_store_u32(ROSTER + 4640 + 4 * i, 0);
    for (const auto& m : c.members) member(m[0], m[1], m[2], m[3], m[4], m[5]);
    psp_store_u8(ACTOR + 1348, 0);
    psp_store_u8(ACTOR + 1205, 0);
    frame();
    const Lines scan_alert = c.alerts ? Lines{"alert 1 144"} : Lines{};
    // The scan's alert comes before "tick" and sets +1348, so an alerted frame does not ask table
    // B. Without an alert, "in_b" appears after the vitals instead.
    EXPECT_EQ(take(), concat({{"hit_a"}, scan_alert, {"tick", "vitals"}, c.alerts ? Lines{} : Lines{"in_b"},
                              {"action_step", "set_1555"}}))
        << c.what;
    // The scan also sets the action end flag when it alerts, and must leave it at 0 otherwise.
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.alerts ? 1u : 0u) << c.what;
  }
}

TEST_F(ResidentTTest, ActorItselfCountsInTheGroupScan) {
  flag_kind(40);
  psp_store_u8(ACTOR + 488, 40);
  psp_store_u8(ACTOR + 1209, 1);
  // The partner scan skips its own actor, but the group scan does not: a flagged actor in status 1
  // that finds itself in slot 7 raises its own alert.
  psp_store_u32(ROSTER + 4640 + 4 * 7, ACTOR);
  frame();
  EXPECT_EQ(take(), (Lines{"hit_a", "alert 1 144", "tick", "vitals", "action_step", "set_1555"}));
}

TEST_F(ResidentTTest, GroupScanSkippedWhenAlertedOrInAction6Or7) {
  flag_kind(40);
  // This member would raise the alert in any frame that scans, so "tick" directly after "hit_a"
  // proves that the scan was skipped.
  member(4, AREA, 40, 0, 0, 1);
  for (const u32 major : {6u, 7u}) {
    action(major, 0);
    frame();
    EXPECT_EQ(take()[1], "tick") << major;
  }
  action(0, 0);
  psp_store_u8(ACTOR + 1348, 1);
  frame();
  EXPECT_EQ(take()[1], "tick");
}

// ---- reaction step and cases ----

TEST_F(ResidentTTest, Action6GoesStraightToTheTail) {
  action(6, 2);
  hit_a = 0;
  frame();
  // In major 6 the vitals, the reactions and the table B check are all left out, while the status
  // tick before them and the action step after them still run.
  EXPECT_EQ(take(), (Lines{"hit_a", "tick", "action_step", "set_1555", "run 6"}));
}

TEST_F(ResidentTTest, VitalsResultChoosesTheCase) {
  struct Case {
    const char* what;
    u32 entry, kind, variant, major, minor, hp, yaw_to;  // yaw_to: +864 with yaw 0x10000
    Lines expected;                                      // after "vitals", before the tail
    bool alerting;
    // +1205 starts each case at 3. The value 0 means that the case or its timer reset cleared it,
    // and -1 that neither touched it.
    s32 step_after;  // -1: unchanged (3)
  };
  const Case cases[] = {
      {"action 5, d 0", 0x09afed00, 12, 0, 0, 1, 50, 0, {"change 5 1 2"}, false, 0},
      {"action 5, d 0x8000", 0x09afed00, 12, 0, 0, 1, 50, 0x8000, {"change 5 1 2"}, false, 0},
      {"action 5, d 0x8001", 0x09afed00, 12, 0, 0, 1, 50, 0x8001, {"change 5 0 2"}, false, 0},
      {"already in 5", 0x09afed00, 12, 0, 5, 1, 50, 0, {}, false, 0},
      {"action 4 6", 0x09afed70, 12, 0, 0, 1, 50, 0, {"timer_a", "change 4 6 2"}, true, 0},
      {"already 4 6", 0x09afed70, 12, 0, 4, 6, 50, 0, {}, true, -1},
      {"action 0 8", 0x09afedc4, 12, 0, 4, 8, 50, 0, {"timer_c", "change 0 8 2"}, true, 0},
      {"already 0 8", 0x09afedc4, 12, 0, 0, 8, 50, 0, {}, true, -1},
      {"0 9 from minor 8", 0x09afee18, 12, 0, 3, 8, 50, 0, {"change 0 9 2"}, true, 0},
      {"0 9 not minor 8", 0x09afee18, 12, 0, 0, 9, 50, 0, {}, true, -1},
      {"alert only", 0x09afee58, 12, 0, 0, 1, 50, 0, {}, true, -1},
      {"kind 25 unaffected", 0x09afee60, 25, 0, 0, 1, 50, 0, {}, false, -1},
      {"not kind 25: side case", 0x09afee60, 30, 0, 0, 1, 50, 0, {"change 4 4 2"}, true, 0},
      {"kind 12 above a fifth", 0x09afee70, 12, 0, 4, 1, 21, 0, {"change 4 2 2"}, true, 0},
      {"kind 70 above a fifth, far side", 0x09afee70, 70, 2, 4, 2, 21, 0x8001, {"change 4 1 2"}, true, 0},
      {"kind 12 at a fifth", 0x09afee70, 12, 0, 0, 1, 20, 0x8001, {"change 4 3 2"}, true, 0},
      {"at a fifth, already 4 3", 0x09afee70, 12, 0, 4, 3, 20, 0, {}, true, 0},
      {"at a fifth, already 4 4", 0x09afee70, 12, 0, 4, 4, 20, 0, {}, true, 0},
      {"other kind, 4 2", 0x09afee70, 30, 0, 4, 2, 90, 0, {"change 4 4 2"}, true, 0},
      {"gauge 3", 0x09afefb0, 12, 0, 0, 1, 50, 0, {"gauge3"}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One table entry is pointed at the case under test, so a row names the code address directly
    // and does not depend on which vitals result the game assigns to it.
    psp_store_u32(RESIDENT_T_REACTIONS + 4 * 11, c.entry);
    vitals = 0x30B;  // the low byte, 11
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    action(c.major, c.minor);
    psp_store_u16(ACTOR + 740, c.hp);
    // With a maximum of 100 the limit is 100 x 0.2 = 20, and the comparison is strict: 21 hit
    // points take the "above a fifth" branch, 20 do not.
    psp_store_u16(ACTOR + 1054, 100);
    // The yaw has a bit above the low 16, which the mask must drop: (0 - 0x10000) & 0xFFFF = 0.
    // The direction thus equals yaw_to, with 0x8000 still on the first side and 0x8001 on the
    // other.
    psp_store_u32(ACTOR + 500, 0x10000);
    psp_store_u16(ACTOR + 864, c.yaw_to);
    psp_store_u8(ACTOR + 1205, 3);
    psp_store_u8(ACTOR + 1348, 0);
    psp_store_u8(ACTOR + 2016, 0);
    in_b = 0;
    frame();
    const Lines join = c.alerting ? Lines{"alert 2 144", "add"} : Lines{};
    const Lines tail = c.alerting ? Lines{"action_step", "set_1555"} : QUIET_TAIL;
    Lines expected = concat({{"hit_a", "tick", "vitals"}, c.expected, join, tail});
    // The logged action change leaves the major byte alone, so the dispatch runs the major the
    // case started with. The byte is read after the frame for that reason.
    if (psp_load_u8(ACTOR + 664) < 7) expected.push_back("run " + str(psp_load_u8(ACTOR + 664)));
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(point_state(), c.alerting ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.step_after < 0 ? 3u : u32(c.step_after));
  }
}

TEST_F(ResidentTTest, ResultsAbove18RunNoCase) {
  for (u32 r = 0; r < 19; ++r) psp_store_u32(RESIDENT_T_REACTIONS + 4 * r, 0x09afee58);  // alert only
  // An alert-only address in the entry behind the table: if 19 were accepted as an index, the
  // point would be registered and the state would become 1.
  psp_store_u32(RESIDENT_T_REACTIONS + 4 * 19, 0x09afee58);
  for (const u32 v : {19u, 20u, 0xFFu}) {
    vitals = v;
    frame();
    EXPECT_EQ(point_state(), 0u) << v;
  }
  // The low byte of 0x112 is 18, the last valid index, so the same case now runs.
  vitals = 0x112;  // 18
  frame();
  EXPECT_EQ(point_state(), 1u);
}

TEST_F(ResidentTTest, JoinBroadcastsTheAlertPointOnce) {
  psp_store_u32(RESIDENT_T_REACTIONS, 0x09afee58);
  vitals = 0;
  for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 512 + 4 * i, 100.0f + i);
  psp_store_float(ACTOR + 1996, 9.0f);
  psp_store_u8(ACTOR + 1348, 1);  // already alerted: no alert, the point all the same
  frame();
  EXPECT_EQ(take(), (Lines{"hit_a", "tick", "vitals", "add", "action_step", "set_1555"}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 1984 + 4 * i), 100.0f + i);
  EXPECT_EQ(psp_load_float(ACTOR + 1996), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 2000), 2000.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 2006), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 2008), AREA);
  EXPECT_EQ(point_state(), 1u);
  frame();  // the next frame removes it and broadcasts no more
  // The reaction asks for an alert again in this frame, but the state is already 2, so "remove" is
  // not followed by another "add".
  EXPECT_EQ(take(), (Lines{"hit_a", "remove", "tick", "vitals", "action_step", "set_1555"}));
  EXPECT_EQ(point_state(), 2u);
}

TEST_F(ResidentTTest, Kind70NonPartnerMarksItselfBusyInsteadOfAlerting) {
  psp_store_u32(RESIDENT_T_REACTIONS, 0x09afee58);
  vitals = 0;
  psp_store_u8(ACTOR + 488, 70);
  psp_store_u16(ACTOR + 1198, 1);
  frame();
  // No alert means that +1348 stays 0, so the tail still asks table B. The alert point is
  // broadcast all the same.
  EXPECT_EQ(take(), concat({{"hit_a", "tick", "vitals", "add"}, QUIET_TAIL}));
  EXPECT_EQ(busy(), 1u);
  psp_store_u16(ACTOR + 1198, 2);  // the partner itself alerts
  psp_store_u8(ACTOR + 2016, 0);
  // Both bytes must go back to 0: a busy byte of 1 would drop the reason 2 alert, and a state of 1
  // would lead to "remove" in place of "add".
  psp_store_u8(ACTOR + 2017, 0);
  frame();
  EXPECT_EQ(take(), (Lines{"hit_a", "tick", "vitals", "alert 2 144", "add", "action_step", "set_1555"}));
}

// ---- frame tail ----

TEST_F(ResidentTTest, ProximityAlertFromPointTableB) {
  struct Case {
    u32 answer, alerted, major;
    bool alerts, asks;
  };
  // The low byte of the answer must be exactly 1: 0x101 alerts, while 0x100 and 2 are asked for
  // but do nothing. An actor that is alerted or in major 7 does not ask at all.
  const Case cases[] = {
      {1, 0, 0, true, true},   {0x101, 0, 3, true, true}, {0x100, 0, 0, false, true}, {2, 0, 0, false, true},
      {1, 1, 0, false, false}, {1, 0, 7, false, false},
  };
  for (const Case& c : cases) {
    in_b = c.answer;
    action(c.major, 0);
    psp_store_u8(ACTOR + 1348, c.alerted);
    psp_store_u8(ACTOR + 1205, 0);
    frame();
    Lines expected = {"hit_a", "tick", "vitals"};
    if (c.asks) expected.push_back("in_b");
    if (c.alerts) expected.push_back("alert 3 144");
    // Major 7 shares the last case of the dispatcher, so it logs "run 6".
    expected.insert(expected.end(), {"action_step", "set_1555", "run " + str(c.major == 7 ? 6 : c.major)});
    EXPECT_EQ(take(), expected) << c.answer << " " << c.alerted << " " << c.major;
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), c.alerts ? 1u : 0u);
  }
}

TEST_F(ResidentTTest, EventOverrideHoldsTheActorOutOfItsActionStep) {
  struct Case {
    const char* what;
    u32 event, area, current, byte422, kind, variant, major, flag;
    Lines expected;  // after the proximity check
  };
  // The flag is tested before the area, so "flag 347" appears even where the area rules the
  // override out. Events 10004 and 10401 need the byte at +0x422 to be exactly 1, whereas 50002
  // accepts any non-zero value, here 3, but changes only kind 25 in variants 0 and 1. Where the
  // override holds, "action_step" is missing even if no change is made.
  const Case cases[] = {
      {"10004", 10004, 109, 109, 1, 12, 0, 0, 0, {"flag 347", "change 6 8 1", "set_1555"}},
      {"10004, byte 2", 10004, 109, 109, 2, 12, 0, 0, 0, {"flag 347", "set_1555"}},
      {"10004 in major 6", 10004, 109, 109, 1, 12, 0, 6, 0, {"flag 347", "set_1555"}},
      {"10004 flag set", 10004, 109, 109, 1, 12, 0, 0, 1, {"flag 347", "action_step", "set_1555"}},
      {"10004 other area", 10004, 106, 106, 1, 12, 0, 0, 0, {"flag 347", "action_step", "set_1555"}},
      {"10004 not current", 10004, 109, 108, 1, 12, 0, 0, 0, {"flag 347", "action_step", "set_1555"}},
      {"10401", 10401, 106, 106, 1, 70, 0, 3, 0, {"flag 348", "change 6 7 1", "set_1555"}},
      {"50002 variant 0", 50002, 76, 76, 3, 25, 0, 0, 0, {"flag 356", "change 6 9 1", "set_1555"}},
      {"50002 variant 1", 50002, 76, 76, 1, 25, 1, 0, 0, {"flag 356", "change 6 10 1", "set_1555"}},
      {"50002 variant 2", 50002, 76, 76, 1, 25, 2, 0, 0, {"flag 356", "set_1555"}},
      {"50002 kind 12", 50002, 76, 76, 1, 12, 0, 0, 0, {"flag 356", "set_1555"}},
      {"50002 byte 0", 50002, 76, 76, 0, 25, 0, 0, 0, {"flag 356", "set_1555"}},
      {"no event", 10005, 109, 109, 1, 12, 0, 0, 0, {"action_step", "set_1555"}},
      {"area 0xFFFF", 10004, 0xFFFF, 0xFFFF, 1, 12, 0, 0, 0, {"flag 347", "action_step", "set_1555"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(GS + 0x6AF12, c.event);
    psp_store_u16(ACTOR + 666, c.area);
    psp_store_u16(GS + 0x6AF0E, c.current);
    psp_store_u8(GS + 0x422, c.byte422);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 1198, c.variant);
    action(c.major, 0);
    psp_store_u8(ACTOR + 1348, 1);  // no proximity check
    flag_set = c.flag;
    frame();
    Lines e = take();
    const Lines head = {"hit_a", "tick"};
    ASSERT_GE(e.size(), 2u);
    // Drops what comes before the event check: "hit_a", "tick" and "vitals", or just the first two
    // in major 6, which skips the vitals.
    Lines rest(e.begin() + (c.major == 6 ? 2 : 3), e.end());
    if (!rest.empty() && rest.back().rfind("run ", 0) == 0) rest.pop_back();
    EXPECT_EQ(rest, c.expected);
  }
}

TEST_F(ResidentTTest, EventAreaMatchesThroughTheAlternativeArea) {
  psp_store_u32(AREA_MANAGER + 644, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, 5);        // map variant 1
  psp_store_u16(0x09CE5008 + 2 * 40, 0);       // area 40 belongs to variant 0
  psp_store_u16(0x09CE5220 + 2 * 40, 109);     // its counterpart is 109
  psp_store_u16(GS + 0x6AF12, 10004);
  psp_store_u8(GS + 0x422, 1);
  psp_store_u16(ACTOR + 666, 40);
  psp_store_u8(ACTOR + 1348, 1);
  action(0, 0);
  // Two different ids are compared: the remapped area (109) with the event's target, and the
  // actor's raw area (40) with the current one. Both must match, so making 109 the current area
  // below lets the action step run again.
  psp_store_u16(GS + 0x6AF0E, 40);  // the raw id is current
  frame();
  EXPECT_EQ(take(), (Lines{"hit_a", "tick", "vitals", "flag 347", "change 6 8 1", "set_1555", "run 0"}));
  psp_store_u16(GS + 0x6AF0E, 109);  // the mapped id is not the raw one
  frame();
  EXPECT_EQ(take(), (Lines{"hit_a", "tick", "vitals", "flag 347", "action_step", "set_1555", "run 0"}));
}

// ---- action dispatch ----

TEST_F(ResidentTTest, ChangedActionIsDispatchedAgainInTheSameFrame) {
  action(2, 0);
  // The update repeats the dispatch once when +1207 is set and then clears the byte, so the new
  // action gets its first run without waiting a frame.
  change_on_run = 1;
  frame();
  EXPECT_EQ(take(), concat({{"hit_a", "tick", "vitals"}, QUIET_TAIL, {"run 2", "run 2"}}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
}

TEST_F(ResidentTTest, DispatchByMajor) {
  for (u32 m = 0; m < 10; ++m) {
    action(m, 0);
    step(gt::resident_t_action_dispatch::address);
    // Majors 8 and 9 are outside the table and return without calling a routine.
    EXPECT_EQ(take(), m < 8 ? Lines{"run " + str(m == 7 ? 6 : m)} : Lines{}) << m;
  }
  psp_store_u32(RESIDENT_T_ACTIONS + 4 * 3, 0x09aff534);  // the table, not the major, picks the routine
  action(3, 0);
  step(gt::resident_t_action_dispatch::address);
  EXPECT_EQ(take(), Lines{"run 0"});
}

}  // namespace
