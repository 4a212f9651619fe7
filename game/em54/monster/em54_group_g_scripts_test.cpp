// The group G scripts: the motion-97 action's per-call work and its one sequence count, and the
// scripted descent, flight and ground action through their step tables, placements, countdowns,
// legs, drops and ends on the progress flags.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses that the tests store into the game's pointer globals. The fakes compare their
// arguments with them, so a handler that loads the wrong global fails inside the fake rather than
// in the call log.
constexpr u32 GAME = 0x08D80000;
constexpr u32 PLAY = 0x08D90000;
constexpr u32 TASK_MANAGER = 0x08D40000;
// Jump targets by step number: entry n is the arm for step n. Nine entries cover steps 0 to 8, so
// step 9 lies past the end and the descent test uses it as the case with no arm.
constexpr u32 DESCENT_ARMS[] = {0x09d29554, 0x09d295e8, 0x09d29608, 0x09d29668, 0x09d296bc,
                                0x09d29700, 0x09d29768, 0x09d297e0, 0x09d29814};
constexpr u32 FLIGHT_ARMS[] = {0x09d298bc, 0x09d29958, 0x09d29980, 0x09d29a58, 0x09d29b30,
                               0x09d29bb0, 0x09d29c2c, 0x09d29ccc, 0x09d29d7c, 0x09d29dc0};
constexpr u32 GROUND_ARMS[] = {0x09d29e54, 0x09d29ec4, 0x09d29eec, 0x09d29f34, 0x09d29f90, 0x09d2a004, 0x09d2a030};

// Shared ground for the four tests. SetUp replaces the callees with fakes that check their fixed
// arguments and append a name and one value to the log. Each test then runs a handler at a chosen
// step and compares the returned log, order included, before reading the actor's fields. State
// carries over between calls within a test, so the order of the statements in a test body matters.
class GroupGScriptsTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    // The step tables are written into guest memory, four bytes an entry, before a handler runs.
    // The bounds 9, 10 and 7 are the lengths of the three arrays and must change with them.
    for (u32 n = 0; n < 9; ++n) psp_store_u32(EM54_DESCENT_SCRIPT_STEPS + 4 * n, DESCENT_ARMS[n]);
    for (u32 n = 0; n < 10; ++n) psp_store_u32(EM54_FLIGHT_SCRIPT_STEPS + 4 * n, FLIGHT_ARMS[n]);
    for (u32 n = 0; n < 7; ++n) psp_store_u32(EM54_GROUND_SCRIPT_STEPS + 4 * n, GROUND_ARMS[n]);
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    noted(eb::actor_clear_acceleration::address, "clear acceleration");
    noted(gt::actor_reset_size_percent::address, "full size");
    noted(em::em54_spawn_effects_near_joint39::address, "joint39");
    logged(em::em54_move_curves_start::address, "curves start");
    noted(em::em54_move_curves_step::address, "curves step");
    logged(gs::spawn_class27_on_entity::address, "class27");
    // Logged under its own name so that it can't be mistaken for a plain motion(n) entry: the
    // scripts use both ways of starting a motion, and the value kept here is the code passed in
    // a1.
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back({"kind motion", guest_regs.r[R_A1]});
    });
    // Applies the vertical speed alone: Y changes by LIFT_A, while X and Z stay where the test put
    // them. Drops therefore progress by themselves, with -10 taking 115 to 105, but on a flight
    // leg the test has to place the actor near its target by hand.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_PITCH);
      log.push_back({"move", 0});
      real(GAME_ACTOR_POSITION_Y, real(GAME_ACTOR_POSITION_Y) + real(GAME_ACTOR_LIFT_A));
    });
    psp_store_u32(GAME_STATE_PTR, GAME);
    // Answers with the member flag for whatever number is asked. The number goes into the log,
    // which is where each script's own flag is checked.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME);
      log.push_back({"flag", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = flag;
    });
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      EXPECT_EQ(guest_regs.r[R_T1], 0u);
      log.push_back({"class28", guest_regs.r[R_A2]});
    });
    // Returns a value wider than 16 bits on purpose, so that the stored yaw shows whether the
    // handler cut it down.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"yaw", 0});
      guest_regs.r[R_V0] = 0x12345;
    });
  }
  // Runs the handler at step s with both marked fields zeroed first, so that marks() afterwards
  // tells what this one call wrote and not what an earlier call left.
  Calls run_step(u32 handler, u32 s) {
    psp_store_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    return run_at(handler, s);
  }
  // Packs the byte and the halfword into one number, the byte times 256 plus the halfword, so a
  // single comparison covers both.
  u32 marks() { return psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK) * 256 + psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD); }
  void expect_at(f32 x, f32 y, f32 z, u32 yaw) {
    EXPECT_EQ(real(GAME_ACTOR_POSITION), x);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), y);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Z), z);
    EXPECT_EQ(word(GAME_ACTOR_YAW), yaw);
  }
  void expect_target(f32 x, f32 y, f32 z) {
    EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT), x);
    EXPECT_EQ(real(GAME_ACTOR_TARGET_Y), y);
    EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT + 8), z);
  }
  // What the faked progress flag returns; 0 keeps a script waiting in its last step.
  u32 flag = 0;
};

// Both fields holding 5, which marks() gives as 1285. The script steps leave this value behind,
// except on a call that ends the action, after which marks() reads 0.
constexpr u32 MARKED = 5 * 256 + 5;

TEST_F(GroupGScriptsTest, Motion97Action) {
  const u32 g04 = em::em54_act_g04::address;
  noted(gt::actor_init_bytes_1206_1522::address, "init");
  logged(gt::actor_load_kind_params::address, "kind row");
  noted(gt::actor_gauge1_end::address, "gauge1 end");
  noted(gt::actor_clear_halfwords_1108_1220::address, "clear halfwords");
  fake_fn(eb::record_sequence_step_b::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], PLAY);
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
    log.push_back({"sequence b", 0});
  });
  psp_store_u32(PLAY_STATE_PTR, PLAY);
  // a2 points at three singles in guest memory, read here as 0, 10 and 140, and the fourth number
  // arrives in f12. They are read inside the fake, while the handler's call is still in progress.
  fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 34u);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A2]), 0.0f);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 4), 10.0f);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A2] + 8), 140.0f);
    EXPECT_EQ(guest_regs.f[12], 1.6f);
    log.push_back({"behaviour", 0});
  });
  EXPECT_EQ(run_at(g04, 0), (Calls{{"init", 0}, motion(97), {"kind row", 1}, {"gauge1 end", 0}, {"clear halfwords", 0},
                               {"behaviour", 0}}));
  EXPECT_EQ(step(), 1u);
  // Every bit but bit 1 is set.
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(run_at(g04, 1), (Calls{{"init", 0}, {"behaviour", 0}}));
  // With the motion ended, step 1 counts the sequence and moves to step 2. The later calls at
  // steps 2 and 9 log no second count, which is what limits the action to one.
  running(false, 0);
  EXPECT_EQ(run_at(g04, 1), (Calls{{"init", 0}, {"sequence b", 0}, {"behaviour", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(g04, 2), (Calls{{"init", 0}, {"behaviour", 0}}));
  EXPECT_EQ(run_at(g04, 9), (Calls{{"init", 0}, {"behaviour", 0}}));
}

TEST_F(GroupGScriptsTest, DescentScript) {
  const u32 g05 = em::em54_act_g05::address;
  // Starts at 1 so that the clearing in step 0 can be seen.
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 1);
  EXPECT_EQ(run_step(g05, 0), (Calls{{"full size", 0}, motion(11), {"clear all", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  EXPECT_EQ(marks(), MARKED);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 200u);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), -10.0f);
  expect_at(9329.0f, 3000.0f, 9973.0f, 0xFC00);
  expect_target(9329.0f, 100.0f, 9973.0f);
  // A count of 2 takes two calls to run out, and the second moves the script on to step 2.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_step(g05, 1), Calls{});
  EXPECT_EQ(run_step(g05, 1), Calls{});
  EXPECT_EQ(step(), 2u);
  // At -10 a call, 115 becomes 105, still above the target height of 100, so the step holds; the
  // next call gives 95 and ends it.
  real(GAME_ACTOR_POSITION_Y, 115.0f);
  EXPECT_EQ(run_step(g05, 2), (Calls{{"move", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_step(g05, 2), (Calls{{"move", 0}}));  // 95 passes the target height
  EXPECT_EQ(step(), 3u);
  real(GAME_ACTOR_POSITION_Y, 110.0f);
  real(GAME_ACTOR_LIFT_A, -10.0f);
  EXPECT_EQ(run_step(g05, 2), (Calls{{"move", 0}}));  // 100 is the target height itself
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 170u);
  expect_at(9329.0f, 100.0f, 9973.0f, 0xFC00);
  word(GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_step(g05, 3), (Calls{{"kind motion", 17}}));
  expect_at(9329.0f, 0.0f, 9973.0f, 0xFC00);
  current = 146.0f;
  EXPECT_EQ(run_step(g05, 4), (Calls{reached(146), {"kind motion", 60}}));
  EXPECT_EQ(selector(), 0u);
  // Frame 36 is crossed while the motion stands at 199, one short of 200: the effect comes out but
  // the step stays. The next call turns both round, with no crossing and frame 200 reached, so the
  // motion changes without a second effect.
  crossing = 36.0f;
  current = 199.0f;
  EXPECT_EQ(run_step(g05, 5), (Calls{crossed(36), {"joint39", 0}, reached(200)}));
  EXPECT_EQ(step(), 5u);
  crossing = -1.0f;
  current = 200.0f;
  EXPECT_EQ(run_step(g05, 5), (Calls{crossed(36), reached(200), {"kind motion", 47}}));
  // The spawn hangs on crossing frame 104 and the change to motion 48 on the motion's end, so each
  // is shown on its own call.
  crossing = 104.0f;
  EXPECT_EQ(run_step(g05, 6), (Calls{crossed(104), {"class28", 15}}));
  running(false, 0);
  crossing = -1.0f;
  EXPECT_EQ(run_step(g05, 6), (Calls{crossed(104), motion(48)}));
  EXPECT_EQ(run_step(g05, 7), (Calls{motion(31)}));
  EXPECT_EQ(step(), 8u);
  EXPECT_EQ(run_step(g05, 8), (Calls{{"flag", 336}}));
  EXPECT_EQ(marks(), MARKED);
  flag = 1;
  EXPECT_EQ(run_step(g05, 8), (Calls{{"flag", 336}, end()}));
  EXPECT_EQ(marks(), 0u);
  EXPECT_EQ(step(), 9u);
  // Past the table no arm runs and nothing is logged, yet the two fields are still marked: the
  // marking doesn't depend on a step having an arm.
  EXPECT_EQ(run_step(g05, 9), Calls{});
  EXPECT_EQ(marks(), MARKED);
}

TEST_F(GroupGScriptsTest, FlightScriptLegs) {
  const u32 g06 = em::em54_act_g06::address;
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 1);
  EXPECT_EQ(run_step(g06, 0), (Calls{{"full size", 0}, motion(12), {"clear all", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  expect_at(7146.0f, 2000.0f, 11034.0f, 0x5800);
  expect_target(9740.0f, 2000.0f, 9360.0f);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 180u);
  // The opening hold runs out on this call, which also loads 300 as the time limit of the first
  // leg.
  word(GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_step(g06, 1), Calls{});
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 300u);
  EXPECT_EQ(step(), 2u);
  // The first leg: far off it goes on, the countdown counted; within 100.0 (height ignored) it ends.
  real(GAME_ACTOR_POSITION_Y, 0.0f);
  // Z equals the target's, so the distance is 101 along X alone, just outside the limit. The actor
  // is then put at exactly 100, which ends the leg and shows that the limit itself counts as
  // arrival.
  real(GAME_ACTOR_POSITION, 9740.0f - 101.0f);
  real(GAME_ACTOR_POSITION_Z, 9360.0f);
  EXPECT_EQ(run_step(g06, 2), (Calls{{"move", 0}}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 299u);
  real(GAME_ACTOR_POSITION, 9740.0f - 100.0f);
  EXPECT_EQ(run_step(g06, 2), (Calls{{"move", 0}}));
  EXPECT_EQ(step(), 3u);
  expect_at(9740.0f, 2000.0f, 9360.0f, 0x3000);
  expect_target(13806.0f, 2000.0f, 11045.0f);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 300u);
  // The second leg ends on its countdown far off.
  word(GAME_ACTOR_STEP_TIMER, 1);
  // The actor still stands at the end of the first leg, 4066 short in X and 1685 in Z, so arrival
  // can't be what ends this leg.
  EXPECT_EQ(run_step(g06, 3), (Calls{{"move", 0}, motion(11), {"clear all", 0}}));
  EXPECT_EQ(step(), 4u);
  expect_at(13917.0f, 2000.0f, 10375.0f, 0xB000);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), -10.0f);
}

TEST_F(GroupGScriptsTest, FlightScriptDropsAndLastLeg) {
  const u32 g06 = em::em54_act_g06::address;
  real(GAME_ACTOR_LIFT_A, -10.0f);
  // 511 falls to 501, above the limit of 500, and the drop goes on; the second call reaches 491
  // and starts the next drop from the top.
  real(GAME_ACTOR_POSITION_Y, 511.0f);
  EXPECT_EQ(run_step(g06, 4), (Calls{{"move", 0}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_step(g06, 4), (Calls{{"move", 0}, motion(11), {"clear all", 0}}));  // 491
  EXPECT_EQ(step(), 5u);
  expect_at(13917.0f, 2000.0f, 10375.0f, 0xB000);
  real(GAME_ACTOR_LIFT_A, -10.0f);
  real(GAME_ACTOR_POSITION_Y, 510.0f);
  EXPECT_EQ(run_step(g06, 5), (Calls{{"move", 0}, motion(13), {"curves start", 1}}));  // 500 passes
  expect_at(13690.0f, 200.0f, 10845.0f, 0xB000);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(run_step(g06, 6), (Calls{{"curves step", 0}}));
  running(false, 0);
  // A nonzero velocity word, so that the zero expected after the call proves a write. LIFT_A, left
  // at -10 above, does the same for the vertical speed.
  word(GAME_ACTOR_VELOCITY, 0x1111);
  EXPECT_EQ(run_step(g06, 6), (Calls{{"curves step", 0}, {"clear acceleration", 0}, motion(12), {"yaw", 0}}));
  EXPECT_EQ(word(GAME_ACTOR_VELOCITY), 0u);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  expect_target(8488.0f, 200.0f, 9339.0f);
  // The low 16 bits of the faked 0x12345.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x2345u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 300u);
  // Standing on the target in X and Z gives a distance of 0, so the leg ends by arrival with its
  // countdown barely used.
  real(GAME_ACTOR_POSITION, 8488.0f);
  real(GAME_ACTOR_POSITION_Z, 9339.0f);
  EXPECT_EQ(run_step(g06, 7), (Calls{{"move", 0}, motion(14), {"curves start", 2}}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 299u);  // counted also on the ending call
  EXPECT_EQ(run_step(g06, 8), (Calls{{"curves step", 0}, motion(11)}));
  EXPECT_EQ(step(), 9u);
}

TEST_F(GroupGScriptsTest, FlightScriptEndKeepsItsStep) {
  const u32 g06 = em::em54_act_g06::address;
  EXPECT_EQ(run_step(g06, 9), (Calls{{"flag", 328}}));
  EXPECT_EQ(marks(), MARKED);
  flag = 1;
  EXPECT_EQ(run_step(g06, 9), (Calls{{"flag", 328}, end()}));
  EXPECT_EQ(marks(), 0u);
  EXPECT_EQ(step(), 9u);
  // Unlike the descent and ground scripts, which move to a step past their tables, this one stays
  // at step 9, so a further call with the flag set asks again and ends again.
  EXPECT_EQ(run_step(g06, 9), (Calls{{"flag", 328}, end()}));
  EXPECT_EQ(run_step(g06, 10), Calls{});
  EXPECT_EQ(marks(), MARKED);
}

TEST_F(GroupGScriptsTest, GroundScript) {
  const u32 g07 = em::em54_act_g07::address;
  // A nonzero selector first, so that the 0 after the call is known to be written.
  selector(3);
  EXPECT_EQ(run_step(g07, 0), (Calls{{"full size", 0}, motion(38), {"clear all", 0}}));
  EXPECT_EQ(marks(), MARKED);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 180u);
  expect_at(11600.0f, -20.0f, 13000.0f, 0x6800);
  word(GAME_ACTOR_STEP_TIMER, 1);
  running(false, 0);  // the hold's call does nothing more, whatever the motion
  EXPECT_EQ(run_step(g07, 1), Calls{});
  // The hold has run out and the same timer now holds the count of 2 for the next step.
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 2u);
  EXPECT_EQ(step(), 2u);
  running(true, 0);
  // The countdown only on calls that see the motion ended.
  EXPECT_EQ(run_step(g07, 2), Calls{});
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 2u);
  running(false, 0);
  EXPECT_EQ(run_step(g07, 2), Calls{});
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  // A call with the motion running comes between the two counted ones. The count stays at 1
  // through it, and the next call that finds the motion ended takes it to 0 and starts motion 39.
  running(true, 0);
  EXPECT_EQ(run_step(g07, 2), Calls{});
  running(false, 0);
  EXPECT_EQ(run_step(g07, 2), (Calls{motion(39)}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  EXPECT_EQ(run_step(g07, 3), Calls{});
  running(false, 0);
  EXPECT_EQ(run_step(g07, 3), (Calls{motion(59)}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 2u);
  expect_at(10018.0f, 0.0f, 11470.0f, 0xB000);
  // Frame 56 is crossed on the first call alone, so the second must log no spawn and goes on to
  // motion 60.
  crossing = 56.0f;
  EXPECT_EQ(run_step(g07, 4), (Calls{crossed(56), {"class27", 0}}));
  crossing = -1.0f;
  EXPECT_EQ(run_step(g07, 4), (Calls{crossed(56), motion(60)}));
  EXPECT_EQ(blend, 100u);
  EXPECT_EQ(step(), 5u);
  current = 229.0f;
  EXPECT_EQ(run_step(g07, 5), (Calls{reached(230)}));
  // 300 is well past 230, so the step accepts a frame beyond its mark and doesn't need to land on
  // it exactly.
  current = 300.0f;
  EXPECT_EQ(run_step(g07, 5), (Calls{reached(230)}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(run_step(g07, 6), (Calls{{"flag", 338}}));
  // Bits above the low byte are set as well, and the script still ends.
  flag = 0x301;
  EXPECT_EQ(run_step(g07, 6), (Calls{{"flag", 338}, end()}));
  EXPECT_EQ(marks(), 0u);
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(run_step(g07, 7), Calls{});
  EXPECT_EQ(marks(), MARKED);
}

}  // namespace
