// The em20 dive-bite actions: the step dispatch through the overlay's tables and the end of frame
// with its floor clamp, the approach to the target point, the facing test, the wind-up, the dive
// and the bite with their contact lift and aim choices, and the two endings (climb-out, landing).
#include "game/em20/monster/em20_handler_test_fixture.h"

#include <algorithm>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// PLAYER_AREA differs from AREA so that the area number logged by the MAP fake tells whose area
// was used. The facing test expects 11, the player's, and a step that passed the monster's own
// area would log 6.
constexpr u32 PLAYERS = 0x08A20000, PLAYER = 0x08A30000, AREA = 6, PLAYER_AREA = 11;
constexpr u32 RECORD = AREA_RECTS + AREA_RECT_SIZE * AREA;
constexpr u32 MOTION = gt::actor_set_motion::address, YAW = gt::yaw_between_points::address,
              STEER = gt::actor_flight_update::address, MOVE = gt::actor_move_by_velocity::address,
              MOVE_ACC = gt::actor_move_and_accelerate::address, GET = eb::player_table_get::address,
              AT = gt::target_slot_position_get::address, MAP = eb::area_point_to_map::address,
              VALID = gt::actor_target_player_in_area::address, SELECT = em::em20_enter_action_2_14_or_15::address,
              REACHED = eb::animation_frame_reached_test::address, TURN = gt::actor_turn_toward_target::address,
              AIM = gt::actor_angle_to_target_player::address, REACH = em::em20_target_reach_test::address,
              PITCH = em::em20_pitch_toward_target_step::address, PICK = em::em20_pick_far_waypoint::address,
              FORWARD = em::em20_finish_forward::address;
constexpr u32 CLIMB = em::em20_dive_bite_climb::address, LAND = em::em20_dive_bite_land::address;
// Guest addresses of the steps. SetUp writes them into the tables in guest memory that the
// dispatch goes through, in step order, so entry i must stay the routine for step number i.
constexpr u32 CLIMB_STEPS[8] = {0x09d23110, 0x09d23134, 0x09d23254, 0x09d23428,
                                0x09d23570, 0x09d236e4, 0x09d238e0, 0x09d23984};
constexpr u32 LAND_STEPS[8] = {0x09d23f90, 0x09d23fb4, 0x09d240d4, 0x09d242a8,
                               0x09d24404, 0x09d24578, 0x09d24768, 0x09d247f8};
// Three words that the steps hand to the move: pitch at +0, yaw at +4, roll at +8. They are
// separate from the monster's own GAME_ACTOR_PITCH, YAW and ROLL fields, and several tests check
// which of the two a step uses.
constexpr u32 ANGLES = MONSTER + EM20_MONSTER_MOVE_ANGLES;
constexpr u32 SP_ARG = 0x5C5C5C5C;   // a frame address, logged as this mark
// Stored in the base of the monster's area record. The height limits are taken from it: the dive
// ends at 1400 (REF + 1000) and the climb at 1700 (REF + 1300), so a limit that ignored the record
// would be 400 off.
constexpr f32 REF = 400.0f;

// The call by which these actions end themselves. It does not cut the frame short: in the facing
// step the move and the target check still follow it, so its place in the expected list matters.
const Call END{SELECT, 1};
const Call STEER_CALL{STEER, 209, EM20_STEERING};
const Call TO_POINT{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT};
Call motion(u32 m) { return {MOTION, m}; }
Call pitch(u32 mode, f32 offset) { return {PITCH, mode, 0, 0, offset}; }
Call aim(f32 height) { return {AIM, ANGLES, 0, 0, height}; }
// The second value is not an argument of the real call. The MOVE fake reads it from ANGLES at the
// moment of the call, so a pitch written after the move would not match.
Call move(u32 pitch_word) { return {MOVE, ANGLES, pitch_word}; }
const Call TURN_CALL{TURN, 512, 2};
const Call REACHED_46{REACHED, 0, 0, 0, 46.0f}, REACHED_76{REACHED, 0, 0, 0, 76.0f};
// Takes the first list by value, so a shared frame list can be extended for one expectation and
// reused unchanged.
std::vector<Call> cat(std::vector<Call> a, const std::vector<Call>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Replaces the game functions called by the two handlers with fakes that append to one log. Tests
// then compare that log as a whole, which fixes the order and arguments of the calls as well as
// their presence. Answers come from the members below, so a test changes a member to steer the
// next run.
class Em20DiveBiteTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u32(EM20_DIVE_CLIMB_STEPS + 4 * i, CLIMB_STEPS[i]);
      psp_store_u32(EM20_DIVE_LAND_STEPS + 4 * i, LAND_STEPS[i]);
    }
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
    psp_store_float(RECORD + AREA_RECT_BASE, REF);
    psp_store_u16(PLAYER + GAME_ACTOR_AREA, PLAYER_AREA);
    psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 2);
    // The odd high half makes a field that was left alone easy to tell from one set to 256 by the
    // start of the wind-up.
    psp_store_u32(MONSTER + EM20_MONSTER_TURN_STEP, 0x12340200);
    psp_store_u32(MONSTER + EM20_MONSTER_WORD_1976, 0x100);
    place(5000.0f, 0.0f);
    timer_at(50);
    logs(MOTION, 3);
    logs(STEER, 2);
    logs(MOVE_ACC, 1);
    logs(GET, 1, &player, false, PLAYERS);
    logs(VALID, 0, &valid);
    logs(SELECT, 1);
    logs(REACHED, 1, &reached, true, MONSTER + GAME_ACTOR_ANIMATOR);
    logs(TURN, 2);
    logs(REACH, 0, &reach);
    logs(PITCH, 1, nullptr, true);
    logs(PICK, 0);
    logs(FORWARD, 0);
    fake_fn(MOVE, [this] {   // logs the pitch the move sees
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Reaching this point with the right stack pointer and the return address saved at +12 shows
      // that the handler built its frame before it entered the step. The fixture's own stack top
      // minus 64 is the single value accepted.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 64);   // inside the handler's 64-byte frame
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      // The angles are copied here, during the call, because the words are overwritten just below
      // and could not be checked after the run.
      log.push_back({MOVE, reg(R_A1), psp_load_u32(ANGLES)});
      moved_yaw = psp_load_u32(ANGLES + 4);
      moved_roll = psp_load_u32(ANGLES + 8);
      // Scribbled over, so that each move shows the angles its own step wrote.
      psp_store_u32(ANGLES + 4, 0x5555);
      psp_store_u32(ANGLES + 8, 0x5555);
    });
    fake_fn(AIM, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Checked here because a logged Call carries one float, which the height in f12 already
      // takes.
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      log.push_back({AIM, reg(R_A1), 0, 0, guest_regs.f[12]});
    });
    fake_fn(YAW, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The frame address is replaced by the mark when it equals the one MAP was given for its
      // result. The log therefore proves that the yaw is taken to the mapped point and not to the
      // raw target position, whose address would be logged as it is.
      log.push_back({YAW, reg(R_A1), reg(R_A2) == world_at ? SP_ARG : reg(R_A2)});
      reg(R_V0) = heading;
    });
    fake_fn(AT, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({AT, reg(R_A1), SP_ARG, reg(R_A3)});
      // Kept so that MAP can check that its input is the very buffer filled here. This call must
      // therefore come before MAP within a frame.
      target_at = reg(R_A2);
      psp_store_float(target_at, target.x);
      psp_store_float(target_at + 4, target.y);
      psp_store_float(target_at + 8, target.z);
      reg(R_V0) = 1;
    });
    fake_fn(MAP, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A3), target_at);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 48), PLAYER);   // the target player kept in the frame
      log.push_back({MAP, SP_ARG, reg(R_A2), SP_ARG});
      // The mapped point itself is left unwritten. Nothing depends on its contents, since the YAW
      // fake answers with heading whatever the coordinates are.
      world_at = reg(R_A1);
    });
  }
  void timer_at(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void speed(f32 v) { set_fl(GAME_ACTOR_FORWARD_SPEED, v); }
  f32 speed() const { return fl(GAME_ACTOR_FORWARD_SPEED); }
  void target_point(f32 x, f32 y, f32 z) {
    set_fl(GAME_ACTOR_TARGET_POINT, x);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, y);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, z);
  }
  u32 word(u32 field) const { return psp_load_u32(MONSTER + field); }
  void word(u32 field, u32 v) { psp_store_u32(MONSTER + field, v); }

  // Defaults describe a frame with a present, valid target, no animation frame reached and no bite
  // contact. They persist between runs inside one test, so a loop that changes one has to set it
  // again for its next case.
  u32 player = PLAYER, valid = 1, reached = 0, reach = 0, heading = 0, moved_yaw = 0, moved_roll = 0;
  u32 target_at = 0, world_at = 0;
  // The default lies 9000 along z, beyond the 4000 limit of the facing step, so a test that leaves
  // it alone does not end the action for nearness.
  struct {
    f32 x, y, z;
  } target{0.0f, 0.0f, 9000.0f};
};

// The handler entries with the step numbers 0 to 7 of their tables.
struct Handler {
  const char* name;
  u32 entry;
  // Selects the expectations that differ in the shared steps: the landing handler adds a pitch
  // call during the wind-up and aims the late bite at 50 instead of 300.
  bool land;
};
// Steps 0 to 5 are run through both entries by the same tests. The handlers part at the end of
// step 5, so steps 6 and 7 have tests of their own.
const Handler HANDLERS[] = {{"climb", CLIMB, false}, {"land", LAND, true}};

// The tables hold eight entries, so 8 is the first number that must not be dispatched. The floor
// clamp at the end of the frame still runs and works upward only: -3 becomes 12.5, while 40 stays
// 40.
TEST_F(Em20DiveBiteTest, StepsPastTheTableOnlyKeepTheMonsterOnItsFloor) {
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    for (u32 s : {8u, 9u, 255u}) {
      place(-3.0f, 12.5f);
      EXPECT_TRUE(run_at(h.entry, s).empty());
      EXPECT_EQ(height(), 12.5f);
      EXPECT_EQ(step(), s);
      place(40.0f, 12.5f);
      EXPECT_TRUE(run_at(h.entry, s).empty());
      EXPECT_EQ(height(), 40.0f);
    }
  }
}

TEST_F(Em20DiveBiteTest, StartMakesTheMonsterAirborneWithoutMoving) {
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    // Just bit 1 is cleared, taking the low byte from 0xFF to 0xFD; the other bits have to
    // survive.
    word(GAME_ACTOR_COLLISION_FLAGS, 0xFFFF00FF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    place(-1.0f, 3.0f);
    EXPECT_TRUE(run_at(h.entry, 0).empty());
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0xFFFF00FDu);
    EXPECT_EQ(height(), 3.0f);
  }
}

TEST_F(Em20DiveBiteTest, ApproachSlowsFirstThenTakesTheNearPoint) {
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    word(GAME_ACTOR_YAW, 0x1100);
    word(GAME_ACTOR_PITCH, 0x0F00);
    // The high half is junk that must be dropped, because the turn target is a 16-bit difference
    // of angles.
    heading = 0xABCD1500;
    target_point(2999.0f, 9000.0f, 0.0f);   // within 3000 over x and z, far above
    // Above 100 the step sheds 2 a frame and skips the distance test. The point is already close
    // enough here, so staying in step 1 can only come from the speed.
    speed(120.0f);
    timer_at(50);
    const std::vector<Call> frame{TO_POINT, STEER_CALL, move(0x0F00)};
    EXPECT_EQ(run_at(h.entry, 1), frame);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x0400u);   // 0x1500 - 0x1100
    EXPECT_EQ(speed(), 118.0f);
    EXPECT_EQ(step(), 1u);   // no distance test while faster than 100
    EXPECT_EQ(timer(), 49u);
    EXPECT_EQ(moved_yaw, 0x1100u);
    EXPECT_EQ(moved_roll, 0u);

    speed(100.0f);
    EXPECT_EQ(run_at(h.entry, 1), frame);
    EXPECT_EQ(speed(), 100.0f);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(timer(), 599u);   // 600, counted down on the same frame

    // Just outside the 3000 limit with one frame left on the timer: the count reaches 0 and the
    // action ends after the usual steering and move, with the step unchanged.
    target_point(3000.5f, 0.0f, 0.0f);
    timer_at(1);
    EXPECT_EQ(run_at(h.entry, 1), cat(frame, {END}));
    EXPECT_EQ(step(), 1u);
  }
}

// An empty slot cuts the step short before it steers, moves or slows, so the log holds two calls
// and the speed stays 90. The floor clamp belongs to the frame's end and still lifts -5 to 0.
TEST_F(Em20DiveBiteTest, FacingWithNoPlayerInTheSlotEndsAtOnce) {
  player = 0;
  speed(90.0f);
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    place(-5.0f, 0.0f);
    EXPECT_EQ(run_at(h.entry, 2), (std::vector<Call>{{GET, 2}, END}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(speed(), 90.0f);
    EXPECT_EQ(height(), 0.0f);
  }
}

TEST_F(Em20DiveBiteTest, FacingWindsUpOnlyWhenTheTargetIsAheadAndFar) {
  struct Case {
    u32 relative;
    f32 distance;
    bool winds_up, ends;
  };
  // The facing window is 0x800 to either side, both ends included: 0xF800 is -0x800 and passes,
  // 0xF7FF is one further and fails. When facing, more than 4000 winds up and exactly 4000 ends
  // the action. Out of the window, the 4000.5 and 9000 rows do neither.
  const Case CASES[] = {{0x0800, 4000.5f, true, false}, {0xF800, 4000.5f, true, false},
                        {0x0801, 4000.5f, false, false}, {0xF7FF, 9000.0f, false, false},
                        {0x0000, 4000.0f, false, true},  {0xF900, 100.0f, false, true}};
  for (const Handler& h : HANDLERS) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << h.name << " relative " << c.relative << " at " << c.distance);
      word(GAME_ACTOR_YAW, 0x20000);
      word(GAME_ACTOR_PITCH, 0x0E00);
      word(EM20_MONSTER_TURN_STEP, 0x12340200);
      heading = c.relative;   // the yaw's low half is 0
      // The 800 of height must not count. With it, the rows at 4000 would measure about 4079 and
      // wind up instead of ending.
      target = {c.distance, 800.0f, 0.0f};
      speed(81.0f);
      timer_at(50);
      std::vector<Call> calls{{GET, 2},
                              {AT, 2, SP_ARG, 0},
                              {MAP, SP_ARG, PLAYER_AREA, SP_ARG},
                              {YAW, MONSTER + GAME_ACTOR_WORLD_POSITION, SP_ARG},
                              STEER_CALL};
      if (c.winds_up) calls.push_back(motion(44));
      if (c.ends) calls.push_back(END);
      calls.push_back(move(0x0E00));
      // The target is still checked after the action has ended itself, because the end call does
      // not leave the step early.
      calls.push_back({VALID});
      EXPECT_EQ(run_at(h.entry, 2), calls);
      EXPECT_EQ(speed(), 80.0f);
      EXPECT_EQ(step(), c.winds_up ? 3u : 2u);
      EXPECT_EQ(word(EM20_MONSTER_TURN_STEP), c.winds_up ? 256u : 0x12340200u);
      EXPECT_EQ(timer(), c.winds_up ? 599u : 49u);
    }
  }
}

TEST_F(Em20DiveBiteTest, TargetWatchEndsOnTheTimerOrALostTarget) {
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    heading = 0x4000;   // not facing: the step only moves and watches
    speed(50.0f);
    timer_at(1);
    std::vector<Call> calls = run_at(h.entry, 2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), END);
    // The timer is tested first, and running out skips the check of the target, so the action is
    // not ended twice in one frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{VALID}), 0);
    timer_at(9);
    valid = 0x100;   // only the low byte counts
    calls = run_at(h.entry, 2);
    EXPECT_EQ(calls.back(), END);
    EXPECT_EQ(calls[calls.size() - 2], Call{VALID});
    valid = 1;
    EXPECT_EQ(run_at(h.entry, 2).back(), Call{VALID});
  }
}

TEST_F(Em20DiveBiteTest, WindUpRollsBackAndSlowsAfterFrame46) {
  struct Case {
    u32 roll, rolled;
  };
  // The roll moves by 0x100, and the direction is chosen on the whole signed word: 0x8000 is the
  // last value to go down, 0x8001 goes up to 0x8101. There is no stop at zero, so 0x40 becomes
  // 0xFFFFFF40, while exactly 0 is left alone.
  const Case CASES[] = {{0, 0}, {0x8000, 0x7F00}, {0x8001, 0x8101}, {0x40, 0xFFFFFF40u}, {0xFFFFFF00u, 0xFFFFFE00u}};
  for (const Handler& h : HANDLERS) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << h.name << " roll " << c.roll);
      word(GAME_ACTOR_ROLL, c.roll);
      word(GAME_ACTOR_PITCH, 0x0A00);
      reached = 1;
      speed(60.0f);
      running(true, 0);
      place(700.0f, 0.0f);
      timer_at(50);
      std::vector<Call> calls{REACHED_46};
      // This extra call depends on frame 46 having been reached; the next test, with reached at 0,
      // expects none from either handler.
      if (h.land) calls.push_back(pitch(0, -200.0f));
      calls.insert(calls.end(), {TURN_CALL, move(0x0A00), {VALID}});
      EXPECT_EQ(run_at(h.entry, 3), calls);
      EXPECT_EQ(word(GAME_ACTOR_ROLL), c.rolled);
      // The move gets 15 in every case, whatever roll the monster itself carries.
      EXPECT_EQ(moved_roll, 15u);
      // The comparison is exact, so the expected value is made by the same single-precision
      // subtraction; a literal 59.9 could round differently.
      EXPECT_EQ(speed(), 60.0f - 0.1f);
      EXPECT_EQ(height(), 700.0f - 0.1f);
      EXPECT_EQ(step(), 3u);
    }
  }
}

TEST_F(Em20DiveBiteTest, WindUpEndsWithTheDiveMotion) {
  for (const Handler& h : HANDLERS) {
    SCOPED_TRACE(h.name);
    reached = 0;
    speed(50.0f);
    running(false, 0);
    timer_at(3);
    // The end of the animation starts the dive even though frame 46 is reported as not reached.
    // The rest of the frame still runs after the new motion is set.
    EXPECT_EQ(run_at(h.entry, 3), (std::vector<Call>{REACHED_46, motion(87), TURN_CALL, move(0), {VALID}}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(speed(), 100.0f);
    EXPECT_EQ(timer(), 599u);
    reached = 1;
    speed(50.0f);
    running(true, 0);
    run_at(h.entry, 3);
    EXPECT_EQ(speed(), 50.0f);   // exactly 50 is not lowered
  }
}

TEST_F(Em20DiveBiteTest, DiveAimsSteeplyAndAdvancesOnceOnHeightOrBite) {
  struct Case {
    f32 y;
    u32 reach, motion_code, next;
    Call pitch_call;
  };
  // Two independent choices are crossed here. The motion id picks the pitch call, 1045 giving mode
  // 2 and 1044 the -200 offset. The step advances at 1400 or lower, or on contact at any height;
  // the first row meets both conditions and must still land on 5, not 6.
  const Case CASES[] = {{REF + 1000.0f, 1, 1044, 5, pitch(0, -200.0f)},
                        {REF + 1000.0f, 0, 1044, 5, pitch(0, -200.0f)},
                        {REF + 1000.5f, 1, 1045, 5, pitch(2, 0.0f)},
                        {REF + 1000.5f, 0, 1044, 4, pitch(0, -200.0f)},
                        {REF + 10.0f, 0, 1045, 5, pitch(2, 0.0f)}};
  for (const Handler& h : HANDLERS) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << h.name << " at " << c.y << " reach " << c.reach);
      place(c.y, 0.0f);
      reach = c.reach;
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.motion_code);
      word(GAME_ACTOR_YAW, 0x3210);
      // word() adds MONSTER, hence the subtraction. The AIM fake writes no angles, so 0x777
      // arriving at the move shows that the dive leaves the pitch to the aim call.
      word(ANGLES - MONSTER, 0x777);
      timer_at(50);
      EXPECT_EQ(run_at(h.entry, 4), (std::vector<Call>{{REACH}, c.pitch_call, TURN_CALL, aim(-3000.0f), move(0x777), {VALID}}));
      EXPECT_EQ(step(), c.next);
      EXPECT_EQ(timer(), c.next == 5 ? 599u : 49u);
      EXPECT_EQ(moved_yaw, 0x3210u);
      EXPECT_EQ(moved_roll, 0u);
      EXPECT_EQ(height(), c.y);
    }
  }
}

TEST_F(Em20DiveBiteTest, ContactLiftLevelsTheMoveAndRaisesTheMonster) {
  struct Case {
    f32 vy, raised;
  };
  // The lift is 30 plus the amount by which the vertical value is below zero: -4 gives 34, while 3
  // and 0 both give 30.
  const Case CASES[] = {{-4.0f, 34.0f}, {3.0f, 30.0f}, {0.0f, 30.0f}};
  for (const Handler& h : HANDLERS) {
    for (u32 s : {4u, 5u}) {
      for (const Case& c : CASES) {
        SCOPED_TRACE(testing::Message() << h.name << " step " << s << " vy " << c.vy);
        place(REF + 5000.0f, 0.0f);
        set_fl(GAME_ACTOR_LIFT_A, c.vy);
        // Nonzero with an empty low half, so a step that read the flag as a byte or halfword would
        // miss the contact.
        word(GAME_ACTOR_LIFTED, 0x10000);
        word(ANGLES - MONSTER, 0x777);
        psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
        const std::vector<Call> calls = run_at(h.entry, s);
        EXPECT_NE(std::find(calls.begin(), calls.end(), move(0)), calls.end());
        EXPECT_EQ(height(), REF + 5000.0f + c.raised);
        word(GAME_ACTOR_LIFTED, 0);
        word(ANGLES - MONSTER, 0x777);
        const std::vector<Call> again = run_at(h.entry, s);
        EXPECT_NE(std::find(again.begin(), again.end(), move(0x777)), again.end());
        // Same height as after the first run: with the flag cleared nothing more is added, and the
        // pitch reaches the move unlevelled.
        EXPECT_EQ(height(), REF + 5000.0f + c.raised);
      }
    }
  }
}

TEST_F(Em20DiveBiteTest, BiteAimsByItsFrameAndTheHeightAboveTheTarget) {
  struct Case {
    u32 motion_code, frame76, slot;
    f32 above;   // the monster's height over the target's
    std::vector<Call> aim_calls;
  };
  // With motion 1045 past frame 76 the aim is the handler's own. Otherwise slot 255 aims at -2000
  // without asking for a position, and a real slot compares heights: more than 200 above the
  // target gives -2000, 200 or less gives 50. The 1044 rows set frame76 to 1 to show that the
  // frame is not asked about for that motion.
  const std::vector<Case> cases = {
      {1045, 1, 2, 0.0f, {REACHED_76}},
      {1045, 0, 255, 0.0f, {REACHED_76, aim(-2000.0f)}},
      {1044, 1, 2, 200.5f, {{AT, 2, SP_ARG, 0}, aim(-2000.0f)}},
      {1044, 1, 2, 200.0f, {{AT, 2, SP_ARG, 0}, aim(50.0f)}},
      {1045, 0, 2, -300.0f, {REACHED_76, {AT, 2, SP_ARG, 0}, aim(50.0f)}},
  };
  for (const Handler& h : HANDLERS) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << h.name << " code " << c.motion_code << " above " << c.above);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.motion_code);
      psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, c.slot);
      reached = c.frame76;
      running(true, 0);
      place(1000.0f, 0.0f);
      target = {0.0f, 1000.0f - c.above, 0.0f};
      word(ANGLES - MONSTER, 0x321);
      word(ANGLES - MONSTER + 4, 0x5555);
      word(ANGLES - MONSTER + 8, 0x5555);
      word(GAME_ACTOR_YAW, 0x4321);
      timer_at(50);
      std::vector<Call> calls{{REACH}, TURN_CALL, pitch(2, 100.0f)};
      calls.insert(calls.end(), c.aim_calls.begin(), c.aim_calls.end());
      // A list holding nothing but the frame test marks the row that falls through to the
      // handler's own aim.
      if (c.aim_calls.size() == 1) calls.push_back(aim(h.land ? 50.0f : 300.0f));
      calls.push_back(move(0x321));
      calls.push_back({VALID});
      EXPECT_EQ(run_at(h.entry, 5), calls);
      EXPECT_EQ(step(), 5u);
      EXPECT_EQ(moved_yaw, 0x4321u);
      EXPECT_EQ(moved_roll, 0u);
    }
  }
}

TEST_F(Em20DiveBiteTest, BiteEndsIntoTheClimbOrTheFall) {
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1045);
  running(false, 0);
  // Nonzero and distinct, so that the landing's writes show and the climb can be seen to leave
  // them alone.
  set_fl(GAME_ACTOR_ACCELERATION, 5.0f);
  set_fl(GAME_ACTOR_ACCELERATION + 4, 6.0f);
  set_fl(GAME_ACTOR_ACCELERATION + 8, 7.0f);
  reached = 1;
  // The new motion and waypoint come before the turn, and the rest of the bite frame, its frame 76
  // test and late aim included, still runs.
  EXPECT_EQ(run_at(CLIMB, 5), (std::vector<Call>{{REACH}, motion(14), {PICK}, TURN_CALL, pitch(2, 100.0f), REACHED_76,
                                              aim(300.0f), move(0), {VALID}}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), 6.0f);
  // The fall sets no motion of its own here; it prepares the acceleration that step 6 hands to the
  // accelerating move.
  EXPECT_EQ(run_at(LAND, 5),
            (std::vector<Call>{{REACH}, TURN_CALL, pitch(2, 100.0f), REACHED_76, aim(50.0f), move(0), {VALID}}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), -10.0f);
  // Without the bite motion its end does not count.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1014);
  run_at(CLIMB, 5);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Em20DiveBiteTest, ClimbRisesNoseUpTo1300AboveTheReference) {
  word(GAME_ACTOR_PITCH, 0xE000);
  word(GAME_ACTOR_YAW, 0x100);
  heading = 0x300;
  const std::vector<Call> calls{TO_POINT, pitch(1, 0.0f), STEER_CALL, move(0xE000)};
  for (f32 y : {REF + 1299.5f, REF + 1300.0f}) {
    place(y, 0.0f);
    timer_at(50);
    EXPECT_EQ(run_at(CLIMB, 6), calls);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x200u);
    EXPECT_EQ(step(), y >= REF + 1300.0f ? 7u : 6u);
    // Unlike the earlier steps, this one does not count the timer: 50 stays 50, and the 300 set
    // for the next step is still whole at the end of the frame.
    EXPECT_EQ(timer(), y >= REF + 1300.0f ? 300u : 50u);
  }
}

TEST_F(Em20DiveBiteTest, ClimbLevelsOffAndEnds) {
  struct Case {
    u32 pitch, roll, timer;
    f32 distance;
    bool ends;
    u32 timer_after;
  };
  // Pitch and roll both at 0 end the action with the timer untouched. If either is left, the timer
  // counts down and ends it at 0. Nearness, 3000 included, picks a new waypoint but does not end
  // anything, as the last row shows.
  const Case CASES[] = {{0, 0, 50, 5000.0f, true, 50},   {0, 1, 50, 5000.0f, false, 49},
                        {0, 1, 1, 5000.0f, true, 0},     {0x10, 0, 1, 3000.0f, true, 0},
                        {0x10, 0, 9, 2000.0f, false, 8}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.pitch << " " << c.roll << " " << c.timer);
    word(GAME_ACTOR_PITCH, c.pitch);
    word(GAME_ACTOR_ROLL, c.roll);
    target_point(c.distance, 300.0f, 0.0f);
    timer_at(c.timer);
    std::vector<Call> calls{TO_POINT, pitch(2, 0.0f), STEER_CALL, move(c.pitch)};
    if (c.distance <= 3000.0f) calls.push_back({PICK});
    if (c.ends) calls.push_back(END);
    EXPECT_EQ(run_at(CLIMB, 7), calls);
    EXPECT_EQ(timer(), c.timer_after);
    if (c.ends) {
      // Ending on the timer forces both angles level, though the move earlier in the frame still
      // saw the old pitch.
      EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
      EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
    } else {
      EXPECT_EQ(word(GAME_ACTOR_ROLL), c.roll);
    }
    EXPECT_EQ(step(), 7u);
  }
}

TEST_F(Em20DiveBiteTest, FallStopsBackingAndLandsOnTheFloor) {
  word(GAME_ACTOR_YAW, 0x4400);
  word(GAME_ACTOR_PITCH, 0x100);
  word(GAME_ACTOR_ROLL, 0x200);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // A negative speed is stopped, and the acceleration at +8 is cleared with it; the words at +4
  // and +12 must not change. With speed 0 further down, the same acceleration is kept.
  speed(-3.0f);
  set_fl(GAME_ACTOR_ACCELERATION + 4, -10.0f);
  set_fl(GAME_ACTOR_ACCELERATION + 8, -10.1f);   // a low byte that is not 0
  set_fl(GAME_ACTOR_ACCELERATION + 12, 2.5f);
  place(500.0f, 100.0f);
  EXPECT_EQ(run_at(LAND, 6), (std::vector<Call>{{MOVE_ACC, ANGLES}}));
  EXPECT_EQ(word(ANGLES - MONSTER), 0u);
  EXPECT_EQ(word(ANGLES - MONSTER + 4), 0x4400u);
  EXPECT_EQ(word(ANGLES - MONSTER + 8), 0u);
  EXPECT_EQ(speed(), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 12), 2.5f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(step(), 6u);
  speed(0.0f);
  set_fl(GAME_ACTOR_ACCELERATION + 8, -10.0f);
  // Touching the floor exactly counts as landing, and so does having sunk below it; from 60 the
  // monster is put back up to 100.
  for (f32 y : {100.0f, 60.0f}) {
    place(y, 100.0f);
    word(GAME_ACTOR_PITCH, 0x100);
    EXPECT_EQ(run_at(LAND, 6), (std::vector<Call>{{MOVE_ACC, ANGLES}, motion(41)}));
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), -10.0f);
    EXPECT_EQ(step(), 7u);
    EXPECT_EQ(height(), 100.0f);
    EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  }
}

TEST_F(Em20DiveBiteTest, LandingFinishesOnceItsMotionHasRunOut) {
  running(true, 0);
  EXPECT_TRUE(run_at(LAND, 7).empty());
  EXPECT_EQ(step(), 7u);
  running(false, 0);
  EXPECT_EQ(run_at(LAND, 7), (std::vector<Call>{{FORWARD}}));
  EXPECT_EQ(step(), 8u);
  // Step 8 lies past the table, so frames after the finish call do not repeat it.
  EXPECT_TRUE(run_at(LAND, 8).empty());
}

}  // namespace
