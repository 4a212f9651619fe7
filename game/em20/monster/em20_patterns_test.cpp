// The em20 movement patterns and curves: the start's set-up cases and the clear it ends in, the
// update's result, counter and move, the height and speed curves' segments, ends and restarts,
// and the lift curve against layer 0's frame.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the pattern and curve functions on hand-written curves in guest memory, with the actor
// core's clear and move functions replaced by logging fakes. A test points a slot of the overlay's
// curve table at its keys, sets the pattern, counter and frame step, calls one function, and
// compares the result, the speeds, the counter and the log. The monster's fields persist between
// calls within a test, so each case sets again what the previous one may have changed.
constexpr u32 CLEARV = eb::actor_clear_velocity_acceleration::address, MOVE = gt::actor_move_by_velocity::address,
              MOVE_ACC = gt::actor_move_and_accelerate::address, KIND_SETUP = gt::actor_kind_setup_virtual_calls::address;
constexpr u32 CURVE = 0x08D00000, CURVE_B = 0x08D01000;
// The first nine are the set-up cases in the order of the rows below; the tenth is the shared
// clear, reached with no set-up at all.
constexpr u32 CASES[10] = {0x09d2217c, 0x09d22190, 0x09d221a4, 0x09d221bc, 0x09d221d4,
                           0x09d221e8, 0x09d22200, 0x09d22210, 0x09d22224, 0x09d22230};

class Em20PatternsTest : public HandlerTest {
 protected:
  // A frame step of 1.0 makes the frames of a segment equal to the distance between its keys,
  // unless a test sets another step.
  void SetUp() override {
    HandlerTest::SetUp();
    logs(CLEARV, 0);
    logs(MOVE, 1);
    logs(MOVE_ACC, 1);
    set_fl(GAME_ACTOR_LAYER0_STEP, 1.0f);
  }
  // Writes 8-byte {frame, value} keys one after another. No end key is added: the list must bring
  // its own 0 or negative frame, or the search would run on into whatever follows.
  void keys(u32 at_, std::initializer_list<std::pair<f32, f32>> k) {
    u32 a = at_;
    for (auto [f, v] : k) {
      psp_store_float(a, f);
      psp_store_float(a + 4, v);
      a += 8;
    }
  }
  void call_with(u32 fn, u32 a1) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(fn);
  }
  // Offsets from the path state: 0 the state itself, 1 the height switch, 2 the speed switch, 3
  // the pattern number.
  u32 byte(u32 off) const { return psp_load_u8(MONSTER + EM20_MONSTER_PATH_STATE + off); }
  // Reads the counter unsigned, whereas the curve steps sign-extend it, so 0xFFFE here is -2 to
  // them.
  u32 counter() const { return psp_load_u16(MONSTER + EM20_MONSTER_PATH_FRAME); }
  void set_counter(u32 c) { psp_store_u16(MONSTER + EM20_MONSTER_PATH_FRAME, c); }
};

TEST_F(Em20PatternsTest, StartRunsTheCaseOfThePatternThenClears) {
  struct Row {
    bool speed;
    u32 counter;
  };
  const Row rows[9] = {{false, 38}, {false, 30}, {true, 60}, {true, 76}, {true, 0},
                       {true, 92},  {false, 0},  {false, 36}, {false, 0}};
  for (u32 c = 0; c < 10; ++c) {
    SCOPED_TRACE(c);
    // Only pattern 7's table slot is rewritten on each pass, so one pattern number reaches all ten
    // targets.
    psp_store_u32(EM20_PATTERN_CASES + 4 * 7, CASES[c]);
    // Nonzero leftovers prove that the start clears the state and both switches itself. The
    // counter's 0x5555 must survive the tenth pass, since only a set-up case writes it.
    psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE, 9);
    psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 1, 9);
    psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 2, 9);
    set_counter(0x5555);
    call_with(em::em20_pattern_start::address, 0x107);  // the low byte: pattern 7
    EXPECT_EQ(log, (std::vector<Call>{{CLEARV}}));
    EXPECT_EQ(byte(0), 0u);
    EXPECT_EQ(byte(3), 7u);
    EXPECT_EQ(byte(1), c < 9 ? 1u : 0u);
    EXPECT_EQ(byte(2), c < 9 && rows[c].speed ? 1u : 0u);
    EXPECT_EQ(counter(), c < 9 ? rows[c].counter : 0x5555u);
  }
  // 15 is the first number outside the table: the jump is skipped and the clear still runs. The
  // number is stored before the range check, so it reads back as 15.
  call_with(em::em20_pattern_start::address, 15);
  EXPECT_EQ(log, (std::vector<Call>{{CLEARV}}));
  EXPECT_EQ(byte(1), 0u);
  EXPECT_EQ(byte(3), 15u);
}

TEST_F(Em20PatternsTest, UpdateOrsTheCurveResultsAdvancesAndMovesWhileAirborne) {
  // Pattern 2 uses the table slots at 2 * 4 = 8.
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 3, 2);
  psp_store_u32(EM20_HEIGHT_CURVES + 8, CURVE);
  psp_store_u32(EM20_SPEED_CURVES + 8, CURVE_B);
  keys(CURVE, {{0, 0}, {10, 5}, {0, 0}});
  keys(CURVE_B, {{0, 0}, {10, 5}, {0, 0}});
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 1, 1);
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 2, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x7777);
  // Leftover angles show that the update zeroes the first and third itself; the middle one is the
  // yaw.
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8, 5);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  struct Case {
    u32 counter;
    f32 step;
    u32 result, after;
  };
  // At 20 both curves are past their last key, giving 2 | 4 = 6, and the step 2.9 is truncated to
  // 2, so the counter goes to 22. A step of 0.9 adds nothing. 0xFFFF counts as -1, which falls in
  // the first segment, and then wraps to 0.
  const Case cases[] = {{5, 1.0f, 0, 6}, {20, 2.9f, 6, 22}, {0, 0.9f, 0, 0}, {1, 1.0f, 0, 2}, {0xFFFF, 1.0f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    set_counter(c.counter);
    set_fl(GAME_ACTOR_LAYER0_STEP, c.step);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em20_pattern_update::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(counter(), c.after);
    EXPECT_EQ(log, (std::vector<Call>{{MOVE_ACC, MONSTER + EM20_MONSTER_MOVE_ANGLES}}));
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 4), 0x7777u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
  }
  // Off the airborne state the move is skipped, but the counter still advances.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  set_counter(20);
  log.clear();
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_update::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(counter(), 21u);
  // switches off: no curves, the counter still goes on
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 1, 0);
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 2, 0);
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_update::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(counter(), 22u);
}

TEST_F(Em20PatternsTest, HeightCurveSegmentsEndsAndRestarts) {
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 3, 4);
  psp_store_u32(EM20_HEIGHT_CURVES + 16, CURVE);
  // The negative frame is the restart key. It ends the search as the 0 key does, but sends the
  // counter and the vertical speed to 0.
  keys(CURVE, {{0, 100}, {10, 120}, {30, 100}, {-1, 0}});
  struct Case {
    u32 counter;
    f32 step, fall_before, fall;
    u32 result, counter_after;
  };
  const Case cases[] = {
      {5, 1.0f, 9.0f, 2.0f, 0, 5},       // (120 - 100) / ((10 - 0) / 1)
      {10, 2.0f, 9.0f, 4.0f, 0, 10},     // at the key itself; (20) / (10 / 2)
      {11, 1.0f, 9.0f, -1.0f, 0, 11},    // (100 - 120) / 20
      {31, 1.0f, 9.0f, 0.0f, 2, 0},      // the restart key
      {0, 1.0f, 9.0f, 9.0f, 0, 0},       // counters 0 and 1 change nothing
      {1, 1.0f, 9.0f, 9.0f, 0, 1},
      {0xFFFE, 1.0f, 9.0f, 2.0f, 0, 0xFFFE},  // -2, signed: the first segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    set_counter(c.counter);
    set_fl(GAME_ACTOR_LAYER0_STEP, c.step);
    set_fl(GAME_ACTOR_LIFT_A, c.fall_before);
    reg(R_A0) = MONSTER;
    call(em::em20_pattern_height_step::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), c.fall);
    EXPECT_EQ(counter(), c.counter_after);
  }
  // The fourth key lies at 3 * 8 = 24.
  keys(CURVE + 24, {{0, 0}});  // the end key in place of the restart
  // The limit is tested before the subtraction, so -49.5 still drops to -50.5, while exactly -50
  // stays.
  for (auto [before, after] : {std::pair<f32, f32>{-10.0f, -11.0f}, std::pair<f32, f32>{-49.5f, -50.5f},
                               std::pair<f32, f32>{-50.0f, -50.0f}}) {
    SCOPED_TRACE(before);
    set_counter(40);
    set_fl(GAME_ACTOR_LIFT_A, before);
    reg(R_A0) = MONSTER;
    call(em::em20_pattern_height_step::address);
    EXPECT_EQ(reg(R_V0), 2u);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), after);
  }
  // Without a height curve the step returns 0 and does not touch the fall, even at a counter past
  // the old curve's end.
  psp_store_u32(EM20_HEIGHT_CURVES + 16, 0);
  set_counter(40);
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_height_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em20PatternsTest, SpeedCurveSegmentsAndEnd) {
  psp_store_u8(MONSTER + EM20_MONSTER_PATH_STATE + 3, 1);
  psp_store_u32(EM20_SPEED_CURVES + 4, CURVE);
  keys(CURVE, {{0, 0}, {20, 100}, {0, 0}});
  // The 3.0 shows whether the speed was written. Counter 7 gives 100 / (20 / 1) = 5; at 21 the end
  // is reported and the 3.0 stays.
  set_fl(GAME_ACTOR_FORWARD_SPEED, 3.0f);
  set_counter(7);
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_speed_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 5.0f);
  set_counter(21);
  set_fl(GAME_ACTOR_FORWARD_SPEED, 3.0f);
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_speed_step::address);
  EXPECT_EQ(reg(R_V0), 4u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 3.0f);
  set_counter(1);
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_speed_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // no speed curve: no end is ever reported
  psp_store_u32(EM20_SPEED_CURVES + 4, 0);
  set_counter(21);
  reg(R_A0) = MONSTER;
  call(em::em20_pattern_speed_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 3.0f);
}

TEST_F(Em20PatternsTest, LiftCurveByLayerFrame) {
  psp_store_u32(EM20_LIFT_CURVES + 12, CURVE);
  keys(CURVE, {{0, 7}, {10, 20}, {0, 0}});
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1111);
  struct Case {
    f32 frame, step, before, after;
  };
  // At frames 0 and 1 the first key's value, 7, is taken directly as the speed. At frame 5 the
  // segment gives (20 - 7) / (10 / 2) = 2.6. Frame 11 is past the last key, so the speed stays at
  // 1, yet the move is still made.
  for (const Case& c : {Case{0.0f, 1.0f, 1.0f, 7.0f}, Case{1.0f, 1.0f, 1.0f, 7.0f}, Case{5.0f, 2.0f, 1.0f, 2.6f},
                        Case{11.0f, 1.0f, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.frame);
    set_fl(GAME_ACTOR_LAYER0_FRAME, c.frame);
    set_fl(GAME_ACTOR_LAYER0_STEP, c.step);
    set_fl(GAME_ACTOR_LIFT_A, c.before);
    psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES, 5);
    psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8, 5);
    call_with(em::em20_curve_step::address, 3);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), c.after);
    EXPECT_EQ(log, (std::vector<Call>{{MOVE, MONSTER + EM20_MONSTER_MOVE_ANGLES}}));
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 4), 0x1111u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  // Frame 0 would set the speed to 7 if the gate were ignored, so the unchanged 1.0 and the empty
  // log show that neither the curve nor the move ran.
  set_fl(GAME_ACTOR_LAYER0_FRAME, 0.0f);
  set_fl(GAME_ACTOR_LIFT_A, 1.0f);
  call_with(em::em20_curve_step::address, 3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 1.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  call_with(em::em20_curve_step::address, 4);  // no curve
  EXPECT_TRUE(log.empty());
}

TEST_F(Em20PatternsTest, KindSetupHandsOverToTheActorCore) {
  // The return address on arrival is still the test's own, which shows a hand-over by jump and not
  // by a nested call. The count below makes sure the fake, and so this check, really ran.
  fake_fn(KIND_SETUP, [] { EXPECT_EQ(kit::reg(R_RA), GuestTest::RETURN_POINT); });
  reg(R_A0) = MONSTER;
  call(em::em20_kind_setup::address);
  EXPECT_EQ(calls(KIND_SETUP), 1u);
}

}  // namespace
