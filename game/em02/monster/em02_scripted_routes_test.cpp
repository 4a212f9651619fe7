// The em02 scripted actions 0 to 4: the two climbs through their own entries, and the three
// routes step by step through their step tables, with their waits, their exit checks and their
// ends.
#include "game/em02/monster/em02_handler_test_fixture.h"

namespace {

using namespace em02_handler_test;
namespace em = game::em02;

// Drives handlers update by update against simulated memory and compares the calls each one logs.
// The set-up writes four step tables, and the tests then place the step, timers, heights and
// stubbed answers by hand before an update, so a wait of 150 updates needs only one or two. State
// carries over between updates: an answer or a layer 0 setting holds until a test changes it, so
// the order of statements inside a test matters. In a logged line, the number after @ is the
// monster's step at that call.
class Em02ScriptedRoutesTest : public Em02HandlerTest {
 protected:
  // The base set-up runs first, so these table words stand over anything it leaves at the same
  // places. Action 2 gets no table here; its test runs without one.
  void SetUp() override {
    Em02HandlerTest::SetUp();
    // Entry i is the code address for step i, so six entries cover steps 0 to 5. A step equal to
    // the entry count is the first one past the table, which is the state an ended action rests
    // in.
    const u32 a0[] = {0x09d24aac, 0x09d24ad0, 0x09d24b04, 0x09d24b44, 0x09d24b84, 0x09d24bbc};
    const u32 a1[] = {0x09d24c5c, 0x09d24d14, 0x09d24d54, 0x09d24d94, 0x09d24dd8, 0x09d24e64, 0x09d24f28,
                      0x09d24f74, 0x09d24fec, 0x09d25020, 0x09d25054, 0x09d25088, 0x09d250f8};
    const u32 a3[] = {0x09d2537c, 0x09d25408, 0x09d2543c, 0x09d25470, 0x09d254a8, 0x09d254dc, 0x09d25514,
                      0x09d25558, 0x09d2558c, 0x09d255e4, 0x09d25698, 0x09d25738, 0x09d25764, 0x09d25794};
    const u32 a4[] = {0x09d2589c, 0x09d259a0, 0x09d259dc, 0x09d25a8c, 0x09d25af8,
                      0x09d25b64, 0x09d25b9c, 0x09d25bfc, 0x09d25c48, 0x09d25d2c};
    // The bounds 6, 13, 14 and 10 repeat the array lengths by hand; a changed table needs both
    // edited. Entries are four bytes apart, so step 12 of action 1 is read at +48.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM02_SCRIPT0_STEPS + 4 * i, a0[i]);
    for (u32 i = 0; i < 13; ++i) psp_store_u32(EM02_SCRIPT1_STEPS + 4 * i, a1[i]);
    for (u32 i = 0; i < 14; ++i) psp_store_u32(EM02_SCRIPT3_STEPS + 4 * i, a3[i]);
    for (u32 i = 0; i < 10; ++i) psp_store_u32(EM02_SCRIPT4_STEPS + 4 * i, a4[i]);
  }
  // Reads the whole 32-bit word, so a yaw left with bits above the low 16 would show up in a
  // comparison.
  static u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  // A route's update: the holds written, the exit check's query last unless the action ended.
  Log route(u32 f, Log body, bool exit_check = true) {
    // Both holds are zeroed before every update, so the 5 read back proves that this update wrote
    // them and not an earlier one.
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    Log got = run(f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
    // Pass false when the action ends in this update, or when the exit check is answered yes: then
    // "area?" is not the last entry and the caller lists it in its own place.
    if (exit_check) body.push_back("area?");
    EXPECT_EQ(got, body);
    return got;
  }
};

TEST_F(Em02ScriptedRoutesTest, Action0ClimbsLikeAction5) {
  const u32 f = em::psp_func_09D24A60::address;
  monster_reg = R_S1;
  set_step(0);
  EXPECT_EQ(run(f), Log{"motion 20 @1"});
  layer0(0);
  EXPECT_EQ(run(f), Log{"motion 32 @2"});
  EXPECT_EQ(run(f), (Log{"motion 9 @3", "programme 0"}));
  // A yes to the window query runs into the programme step within the same update. That still
  // answers 0, so the move to step 5 comes one update later.
  answers["window 134"] = 1;
  EXPECT_EQ(run(f), (Log{"window 134", "programme step"}));
  answers["programme step"] = 1;
  EXPECT_EQ(run(f), (Log{"programme step", "motion 10 @5"}));
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 499990.0f);
  EXPECT_EQ(run(f), Log{"curve 1"});
  EXPECT_EQ(step(), 6u);
  // Step 6 is past the six-entry table, so the update calls nothing.
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em02ScriptedRoutesTest, Action2BurstsLikeAction6) {
  const u32 f = em::psp_func_09D251B8::address;
  set_step(0);
  EXPECT_EQ(run(f), Log{"motion 31 @1"});
  EXPECT_EQ(ground(), 2u);
  layer0(0);
  EXPECT_EQ(run(f), Log{"motion 16 @2"});
  // Both windows are answered at once to show their order in a single update: window 30 brings the
  // two effects, and only then does window 76 move the action to step 3.
  answers["window 30"] = 1;
  answers["window 76"] = 1;
  EXPECT_EQ(run(f), (Log{"window 30", "joint effect 0,0", "task effect 14564,0", "window 76", "motion 10 10,30 @3"}));
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 37490.0f);
  EXPECT_EQ(run(f), Log{"curve 1"});
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em02ScriptedRoutesTest, Action1FliesToTheTargetAndLands) {
  const u32 f = em::psp_func_09D24C10::address;
  frame = 64;
  monster_reg = R_S1;
  f32 camera_y = 0.0f;
  // The height is captured at the moment of the call, because reading it after the update could
  // not tell whether the monster was set down before or after the camera event.
  logged(game::eboot::camera_shake_from_actor::address, [&camera_y](std::ostream& s) {
    EXPECT_EQ(r(R_A0), CAMERA);
    EXPECT_EQ(r(R_A2), MONSTER);
    camera_y = fl(GAME_ACTOR_POSITION_Y);
    s << "camera " << r(R_A1);
  }, false);
  set_step(0);
  // 9 is neither of the states used here, so the 0 read afterwards must have been stored by the
  // opening.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
  // Wider than 16 bits on purpose: only 0x2345 may reach the yaw field.
  answers["yaw"] = 0x12345;
  route(f, {"yaw", "motion 1 @1", "stop"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 17300.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 31370.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 17300.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_Y), 5860.0f);
  EXPECT_EQ(yaw(), 0x2345u);
  EXPECT_EQ(timer(), 150u);
  // The first update counts 2 down to 1 and stays; the second reaches 0 and goes on to step 2.
  set_timer(2);
  route(f, {});
  psp_store_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK, 9);
  route(f, {"motion 9 @2", "programme 0"});
  EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK), 0u);
  route(f, {"window 134"});
  answers["window 134"] = 1;
  route(f, {"window 134", "programme step"});
  EXPECT_EQ(ground(), 2u);
  answers["programme step"] = 1;
  // The pitch and roll of the move angles are seeded with 9 to prove they are cleared, while the
  // middle word must take the current yaw. That yaw, 0x777, returns below as 1911.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x777);
  psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8, 9);
  route(f, {"programme step", "motion 10 @4"});
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 0x777u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
  // Step 4: the rise, 20 a call; exactly the target's height ends it.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5820.0f);
  // 5820 + 20 = 5840 is still under the target height 5860; the next update reaches it exactly and
  // ends the rise. The timer counts up meanwhile and is cleared at the end.
  route(f, {"curve 1"});
  EXPECT_EQ(timer(), 1u);
  route(f, {"curve 1", "stop"});
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 5860.0f);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP), 256u);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 11980.0f);
  EXPECT_EQ(timer(), 0u);
  // Step 5: the flight; within 500 horizontally ends it.
  put(GAME_ACTOR_POSITION, 11980.0f, 0.0f, 15701.0f);
  // The three move angles in order: pitch 61440 (0xF000), yaw 1911 (0x777, stored before step 4)
  // and roll 0.
  const std::string along = "move 61440,1911,0";
  psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8, 9);  // the flight keeps the roll at 0
  route(f, {"turn 256,1", "pitch 0,0", along});
  // The target's z is 15200, so 15701 was 501 away and 15700 is exactly 500, which arrives. The
  // height of 9999 shows that only the horizontal distance is used. The arriving update still
  // makes its move before it stops.
  put(GAME_ACTOR_POSITION, 11980.0f, 9999.0f, 15700.0f);
  route(f, {"turn 256,1", "pitch 0,0", along, "stop"});
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -10.0f);
  // Steps 6 and 7: the descent keeps the pitch, then the landing.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  // The bound lies 700 above the ground: 800 - 100 is exactly 700 and keeps descending, 799.5 is
  // below it and doubles the lift to -20. Both updates log the same move, so only the lift reveals
  // the change.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 800.0f);
  route(f, {along});
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 799.5f);
  route(f, {along});
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -20.0f);
  route(f, {along});
  // Exactly at ground height already lands here, unlike action 4, which must be strictly below.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 100.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
  route(f, {along, "motion 12 @8", "camera 1"});
  EXPECT_EQ(ground(), 0u);
  // below the ground: set down on it before the camera event
  set_step(7);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 90.0f);
  route(f, {along, "motion 12 @8", "camera 1"});
  EXPECT_EQ(camera_y, 100.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  // While layer 0 plays, step 8 holds. Once it has ended, the setting stays in force, so each of
  // the next three updates passes one step.
  layer0(1);
  route(f, {});
  layer0(0);
  route(f, {"motion 8 @9"});
  route(f, {"motion 32 @10"});
  route(f, {"motion 13 @11"});
  // Step 11 runs into step 12.
  layer0(1);
  answers["window 102"] = 1;
  route(f, {"window 102", "joint effect 0,0", "task effect 0,0", "flag 349"});
  // The low byte of the answer is what counts: 0x101 passes, while the action 3 test shows that
  // 0x100 does not.
  answers["flag 349"] = 0x101;
  layer0(0);
  route(f, {"window 102", "joint effect 0,0", "task effect 0,0", "motion 1 @12", "flag 349", "end 0/1 @13"},
        false);
}

// Each starting step is the first past that action's table, plus one 50 further on, to show that
// the exit check runs even when no step code does.
TEST_F(Em02ScriptedRoutesTest, ExitChecksMoveToTheEndPoint) {
  const struct {
    u32 f, frame, step;
    int monster;
    f32 x, z;
    u32 yaw;
    bool clears_state;
  } cases[] = {{em::psp_func_09D24C10::address, 64, 13, R_S1, 11924.4f, 15034.4f, 0x8CF4, false},
               {em::psp_func_09D25338::address, 96, 14, R_S0, 10262.0f, 13207.7f, 0xFA8C, true},
               {em::psp_func_09D25850::address, 64, 10, R_S1, 10867.4f, 10184.0f, 0x4000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    frame = c.frame;
    monster_reg = c.monster;
    for (u32 s : {c.step, c.step + 50}) {
      set_step(s);
      // Drops the "area?" answer of the previous round, which would otherwise trigger the exit in
      // the first, quiet update.
      answers.clear();
      route(c.f, {});
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
      // Bits above the low byte are set as well, so a handler comparing the whole register with 1
      // would fail. The ground state is seeded with 2 because action 1 must keep it and the other
      // two must clear it.
      answers["area?"] = 0x201;
      route(c.f, {"area?", "kind motion 1 @" + std::to_string(s), "request 6/153 4"}, false);
      EXPECT_EQ(fl(GAME_ACTOR_POSITION), c.x);
      EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
      EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), c.z);
      EXPECT_EQ(yaw(), c.yaw);
      EXPECT_EQ(ground(), c.clears_state ? 0u : 2u);
    }
  }
}

TEST_F(Em02ScriptedRoutesTest, Action3WalksItsFourteenSteps) {
  const u32 f = em::psp_func_09D25338::address;
  frame = 96;
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
  answers["yaw"] = 0x4321;
  route(f, {"yaw", "motion 29 0,638 @1"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 15779.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 571.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 15107.0f);
  EXPECT_EQ(yaw(), 0x4321u);
  EXPECT_EQ(timer(), 90u);
  // One count left: the next update takes the timer to 0 and moves on, standing in for the 90
  // updates of the real wait.
  set_timer(1);
  route(f, {"motion 28 @2"});
  layer0(0);
  route(f, {"motion 8 @3"});
  route(f, {"motion 1 18,0 @4"});
  EXPECT_EQ(timer(), 30u);
  set_timer(1);
  route(f, {"motion 30 @5"});
  route(f, {"motion 1 @6"});
  EXPECT_EQ(timer(), 180u);
  set_timer(1);
  route(f, {"motion 32 @7"});
  // The flag and the 1800 count are set together on entering step 7 and must both be gone on
  // entering step 9.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS) & 0x20, 0x20u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), 1800u);
  route(f, {"motion 35 @8"});
  route(f, {"motion 40 @9", "programme 4"});
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS) & 0x20, 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), 0u);
  // The walks: 1000 horizontally arrives, heights never count.
  put(GAME_ACTOR_POSITION, 9896.0f, 0.0f, 14106.0f);
  route(f, {"programme step"});
  // The first walk's target is (9896, 15107): z 14106 was 1001 away, 14107 is 1000 and arrives
  // despite the height of 3000.
  put(GAME_ACTOR_POSITION, 9896.0f, 3000.0f, 14107.0f);
  route(f, {"programme step", "yaw"});
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 12021.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 100.0f);
  put(GAME_ACTOR_POSITION, 9896.0f, 0.0f, 15107.0f);
  // An uneven height, so the y read back can only have come from the ground height.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 46.5f);
  route(f, {"programme step", "motion 36 @11"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 46.5f);
  // Step 11 runs into the flag test of step 12.
  layer0(1);
  // With layer 0 still playing, the set flag takes the step from 11 only to 12, without motion 1.
  // It must then be seen again in step 12 to reach 13.
  answers["flag 350"] = 1;
  route(f, {"flag 350"});
  EXPECT_EQ(step(), 12u);
  answers["flag 350"] = 0x100;
  route(f, {"flag 350"});
  EXPECT_EQ(step(), 12u);
  answers["flag 350"] = 1;
  route(f, {"flag 350"});
  EXPECT_EQ(step(), 13u);
  // The regular end leaves the monster at the same point and yaw as the early exit in
  // ExitChecksMoveToTheEndPoint.
  route(f, {"end 0/1 @14"}, false);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 10262.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 13207.7f);
  EXPECT_EQ(yaw(), 0xFA8Cu);
  // With the flag set, an update in which layer 0 ends goes from 11 to 13.
  set_step(11);
  layer0(0);
  route(f, {"motion 1 @12", "flag 350"});
  EXPECT_EQ(step(), 13u);
}

TEST_F(Em02ScriptedRoutesTest, Action4DropsAndBursts) {
  const u32 f = em::psp_func_09D25850::address;
  frame = 64;
  monster_reg = R_S1;
  set_step(0);
  // Bit 0x8000 is dropped at the opening and put back when the first wait runs out; the low bit is
  // there to show that other flags survive.
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x8001);
  answers["yaw"] = 0x1111;
  route(f, {"yaw", "motion 40 @1", "programme 4"});
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 4680.0f);
  // The distance measured from the start: (14022 - 3038, 22144 - 5782) = (10984, 16362).
  EXPECT_NEAR(fl(GAME_ACTOR_APPROACH_LEFT), 19707.0f, 1.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
  EXPECT_EQ(timer(), 150u);
  // This wait ends without any logged call, so the reloaded timer and the restored flags are the
  // only sign of the change to step 2.
  set_timer(1);
  route(f, {});
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x8001u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 0u);
  // The walk: the remaining distance used up by the forward speed; exactly 0 ends it.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
  // The programme step is only logged here, so the speed is set by hand: 100 - 50 leaves 50 and
  // walks on, 50 - 50 leaves 0 and ends the walk.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  route(f, {"programme step"});
  psp_store_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK, 9);
  psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8, 9);
  route(f, {"programme step", "stop", "kind motion 10 @3"});
  EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 2000.0f);
  EXPECT_EQ(yaw(), 0x4000u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -10.0f);
  EXPECT_EQ(timer(), 150u);
  // The fall and the landing: strictly below the bounds.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  // With the ground at 0, a height of 1500 is not yet below the bound and 1499 is.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1500.0f);
  route(f, {"move 0,0,0"});
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1499.0f);
  route(f, {"move 0,0,0", "motion 11 @4"});
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  route(f, {"move 0,0,0"});
  // Half a unit under the ground lands, and the height is then raised to the ground's 0.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -0.5f);
  route(f, {"move 0,0,0", "motion 12 @5", "stop"});
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(timer(), 90u);
  layer0(0);
  route(f, {"kind motion 1 @6"});
  route(f, {"reached 200"});
  answers["reached 200"] = 1;
  route(f, {"reached 200", "kind motion 30 @7"});
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), 1800u);
  layer0(1);
  route(f, {});
  // Entering step 7 loaded 150 and this update took one off. The end of layer 0 then suffices to
  // go on, with 149 counts left.
  EXPECT_EQ(timer(), 149u);
  layer0(0);
  route(f, {"kind motion 32 @8"});
  // The burst: while motion 1032 plays, counting waits for its frame 60.
  layer0(1);
  // The substep byte numbers the spawns and the layer-number byte counts the updates; both start
  // at 0 for a full burst.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1032);
  route(f, {"reached 60"});
  answers["reached 60"] = 1;
  Log spawned;
  // A spawn comes at every tenth count, tested before counting: 0, 10, up to 140 makes 15 spawns
  // in 141 updates. The fifteenth ends the burst, leaving the count at 141.
  for (u32 i = 0; i < 141; ++i) {
    log.clear();
    run(f);
    // Other calls, such as the frame query and the exit check, are logged in these updates too, so
    // only the spawn lines are kept.
    for (const auto& l : log) {
      if (l.rfind("spawn", 0) == 0) spawned.push_back(l);
    }
  }
  EXPECT_EQ(spawned.size(), 15u);
  EXPECT_EQ(spawned.front(), "spawn 12,0,0,0");
  EXPECT_EQ(spawned.back(), "spawn 12,14,0,0");
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 141u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), 0u);
  // A motion that ends in the burst is restarted from the kind table.
  set_step(8);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 3);
  // 149 is no multiple of ten, so the first update only restarts the motion and counts to 150; the
  // second spawns with number 3 from the substep byte.
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 149);
  // Any motion other than 1032 skips the wait for frame 60, so no "reached 60" appears below.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
  layer0(0);
  route(f, {"kind motion 1 @8"});
  route(f, {"spawn 12,3,0,0", "kind motion 1 @8"});  // the count reached 150
  answers["flag 351"] = 1;
  // The step is set by hand because this second burst has made only its fourth spawn and would
  // stay in step 8.
  set_step(9);
  route(f, {"flag 351", "end 0/1 @10"}, false);
}

}  // namespace
