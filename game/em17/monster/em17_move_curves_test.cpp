// The movement curves: the frame curve on layer 0's frame, the set selection, the vertical and
// forward channels with their ends, and the step that runs them on its own count.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <utility>

#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Drives the guest curve functions on a monster in emulated memory and reads speed, count and
// result back from it. Each test writes key lists at two fixed addresses, stores their addresses
// in a curve table slot and calls a function by its guest address. A slot is a 4-byte pointer
// picked by set number, so a test has to fill the slot matching the set it selects. The actor
// calls are hooked, which lets a test check that a move was made and with which angles.
constexpr u32 LIST_A = 0x08C60000, LIST_B = 0x08C61000;

class CurveTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    for (const char* what : {"move", "accelerate"}) {
      const u32 fn = std::string(what) == "move" ? u32{gt::actor_move_by_velocity::address}
                                                 : u32{gt::actor_move_and_accelerate::address};
      // The angles are copied at the moment of the call, so the tests compare what the move
      // function would have read, not what is left in memory afterwards.
      logged(fn, what, [this] {
        EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
        angles = {psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES), psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4),
                  psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8)};
      });
    }
    logged(eb::actor_clear_velocity_acceleration::address, "clear");
    // A recognisable yaw, so the middle move angle can be traced back to it.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345678);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.0f);
    // Nonzero first and third angles; a later {0, yaw, 0} then proves that the code cleared both
    // itself.
    psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES, 0x11);
    psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8, 0x33);
  }
  // Writes 8-byte keys, frame first and value second. Nothing is appended, so each list has to
  // bring its own end key, and a shorter list leaves older keys behind it in memory.
  static void keys(u32 list, std::initializer_list<std::pair<f32, f32>> ks) {
    u32 i = 0;
    for (const auto& k : ks) {
      psp_store_float(list + 8 * i, k.first);
      psp_store_float(list + 8 * i + 4, k.second);
      ++i;
    }
  }
  f32 vertical() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  f32 forward() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  void set_count(u16 n) { psp_store_u16(MONSTER + EM17_MONSTER_CURVE_COUNT, n); }
  u16 count() { return psp_load_u16(MONSTER + EM17_MONSTER_CURVE_COUNT); }
  // Returns v0, where the channels report their ends: 2 for vertical, 4 for forward, 0 otherwise.
  u32 channel(u32 fn) {
    reg(R_A0) = MONSTER;
    call(fn);
    return reg(R_V0);
  }
  // Keeps the last capture until a test clears it.
  std::vector<u32> angles;
};

// The fourth key has frame 0 and so ends the list; its value 99 would show up in the speed if it
// were taken as a segment.
TEST_F(CurveTest, FrameCurveSpeedByLayerZeroFrame) {
  // Segments: 0 -> 10 (value 2 -> 12), 10 -> 30 (12 -> 2); a step of 2 frames per update.
  keys(LIST_A, {{0.0f, 2.0f}, {10.0f, 12.0f}, {30.0f, -2.0f}, {0.0f, 99.0f}});
  psp_store_u32(EM17_FRAME_CURVES + 4 * 3, LIST_A);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  // A frame equal to a key still belongs to the segment that ends there: 10 gives 2 and 30 gives
  // -1.4. The second segment is (-2 - 12) / (20 / 2) = -1.4.
  const struct { f32 frame, speed; } cases[] = {
      {0.0f, 2.0f}, {1.0f, 2.0f}, {0.5f, 2.0f} /* (12 - 2) / (10 / 2) */, {10.0f, 2.0f}, {10.5f, -1.4f},
      {30.0f, -1.4f}, {31.0f, 7.0f} /* past the end: kept */, {-3.0f, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    log.clear();
    // Starting from 7 in each case makes a kept speed distinguishable from a computed one.
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 7.0f);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, c.frame);
    run(em::em17_frame_curve_move::address, 3);
    EXPECT_FLOAT_EQ(vertical(), c.speed);
    // The move is made in every case, also past the end, where it runs on the kept speed.
    EXPECT_EQ(whats(), (Strings{"move"}));
    EXPECT_EQ(angles, (std::vector<u32>{0, 0x12345678, 0}));
  }
}

TEST_F(CurveTest, FrameCurveSegmentSpeedRoundsAsTheGuest) {
  // (value change) / ((frame change) / step), each step rounded to a float.
  keys(LIST_A, {{0.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}});
  psp_store_u32(EM17_FRAME_CURVES, LIST_A);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 0.7f);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, 2.0f);
  run(em::em17_frame_curve_move::address, 0);
  // The volatile operands force a run-time float division, and storing the quotient rounds it
  // before the second division. The comparison is exact, so another order such as value * step /
  // frames could differ in the last bit.
  volatile f32 three = 3.0f, step = 0.7f;
  const f32 updates = three / step;
  EXPECT_EQ(vertical(), 1.0f / updates);
}

TEST_F(CurveTest, FrameCurveDoesNothingWithoutAListOrWhileBlending) {
  keys(LIST_A, {{0.0f, 5.0f}, {10.0f, 6.0f}, {0.0f, 0.0f}});
  psp_store_u32(EM17_FRAME_CURVES + 4, LIST_A);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 7.0f);
  run(em::em17_frame_curve_move::address, 2);  // no list
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  run(em::em17_frame_curve_move::address, 1);  // blending
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(vertical(), 7.0f);
  // Only the gate changes between this call and the blocked one, so the gate alone is what held
  // the curve back.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  run(em::em17_frame_curve_move::address, 1);
  // At the first key the speed is that key's value as it stands, 5; the segment's slope would be
  // (6 - 5) / (10 / 1) = 0.1.
  EXPECT_EQ(vertical(), 5.0f);
}

TEST_F(CurveTest, StartSelectsTheSetsChannels) {
  struct Case { u32 set; u8 vertical, forward; u16 count; };
  // Sets 0, 1, 4 and 14 turn no channel on and leave the count at 1234, while 3, 9, 11 and 13
  // restart it at 0. Set 0x102 behaves as set 2 because only the low byte counts.
  const Case cases[] = {{2, 1, 0, 96}, {3, 1, 0, 0},  {5, 1, 1, 60},  {8, 1, 1, 76},  {9, 1, 1, 0},
                        {10, 1, 1, 92}, {11, 1, 0, 0}, {12, 1, 0, 44}, {13, 1, 0, 0},  {0, 0, 0, 1234},
                        {1, 0, 0, 1234}, {4, 0, 0, 1234}, {14, 0, 0, 1234}, {0x102, 1, 0, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    log.clear();
    // All three switches start on, so a switch that the set leaves off must have been cleared by
    // the call.
    psp_store_u8(MONSTER + EM17_MONSTER_CURVE_THIRD_ON, 1);
    psp_store_u8(MONSTER + EM17_MONSTER_CURVE_VERTICAL_ON, 1);
    psp_store_u8(MONSTER + EM17_MONSTER_CURVE_FORWARD_ON, 1);
    set_count(1234);
    run(em::em17_move_curves_start::address, c.set);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_CURVE_SET), c.set & 0xFF);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_CURVE_THIRD_ON), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_CURVE_VERTICAL_ON), c.vertical);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_CURVE_FORWARD_ON), c.forward);
    EXPECT_EQ(count(), c.count);
    // The velocity clear happens once for each set, including those that select no channel.
    EXPECT_EQ(whats(), (Strings{"clear"}));
  }
}

TEST_F(CurveTest, VerticalChannelSegmentsAndEnds) {
  psp_store_u8(MONSTER + EM17_MONSTER_CURVE_SET, 4);
  psp_store_u32(EM17_VERTICAL_CURVES + 16, LIST_A);
  struct Case { std::initializer_list<std::pair<f32, f32>> list; u16 count; f32 before, after; u32 result; u16 count_after; };
  // The count is compared as a signed number with the key frames, and 10 is still inside a segment
  // ending at 10. Past a zero end key the speed drops by 1 per call while it is above -50, so
  // -49.5 becomes -50.5 and -50 stays. A negative key instead zeroes both speed and count. Both
  // ends return 2.
  const Case cases[] = {
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 5, 3.0f, 2.0f, 0, 5},        // 20 / 10
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 10, 3.0f, 2.0f, 0, 10},
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 11, 3.0f, 2.0f, 2, 11},       // fall end: 3 - 1
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 11, -60.0f, -60.0f, 2, 11},
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 11, -50.0f, -50.0f, 2, 11},
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 11, -49.5f, -50.5f, 2, 11},
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {-1.0f, 0.0f}}, 11, 3.0f, 0.0f, 2, 0},       // stop end
      {{{0.0f, 0.0f}, {-4.0f, 20.0f}}, 2, 3.0f, 0.0f, 2, 0},                        // a negative key ends first
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 0, 3.0f, 3.0f, 0, 0},         // counts 0 and 1 idle
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 1, 3.0f, 3.0f, 0, 1},
      {{{0.0f, 0.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}}, 0xFFFF, 3.0f, 2.0f, 0, 0xFFFF}, // count -1: first segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.before);
    keys(LIST_A, c.list);
    set_count(c.count);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(channel(em::em17_vertical_curve_step::address), c.result);
    EXPECT_EQ(vertical(), c.after);
    EXPECT_EQ(count(), c.count_after);
  }
  // With no list the same count of 11 reports no end.
  psp_store_u32(EM17_VERTICAL_CURVES + 16, 0);
  set_count(11);
  EXPECT_EQ(channel(em::em17_vertical_curve_step::address), 0u);
}

TEST_F(CurveTest, ForwardChannelKeepsItsLastSpeedAtTheEnd) {
  psp_store_u8(MONSTER + EM17_MONSTER_CURVE_SET, 1);
  psp_store_u32(EM17_FORWARD_CURVES + 4, LIST_B);
  // Here a negative frame is an ordinary key and only the zero one ends the list, unlike in the
  // vertical channel.
  keys(LIST_B, {{0.0f, 10.0f}, {-5.0f, 0.0f}, {8.0f, 40.0f}, {0.0f, 0.0f}});
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  struct Case { u16 count; f32 speed; u32 result; };
  // Count 2 lies between keys -5 and 8, a span of 13 frames. Count 9 is past the last key, so the
  // speed stays 9 and the result is 4.
  const Case cases[] = {{0, 9.0f, 0}, {1, 9.0f, 0}, {0xFFFA, 4.0f, 0} /* -6 <= -5: (0 - 10) / (-5 / 2) */,
                        {2, 6.15384626f, 0} /* (40 - 0) / (13 / 2) */, {8, 6.15384626f, 0}, {9, 9.0f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 9.0f);
    set_count(c.count);
    EXPECT_EQ(channel(em::em17_forward_curve_step::address), c.result);
    EXPECT_FLOAT_EQ(forward(), c.speed);
  }
  psp_store_u32(EM17_FORWARD_CURVES + 4, 0);
  set_count(9);
  EXPECT_EQ(channel(em::em17_forward_curve_step::address), 0u);
  EXPECT_EQ(channel(em::em17_curve_channel_stub::address), 0u);
}

TEST_F(CurveTest, StepRunsTheChannelsThatAreOnAndAdvancesItsCount) {
  psp_store_u8(MONSTER + EM17_MONSTER_CURVE_SET, 0);
  psp_store_u32(EM17_VERTICAL_CURVES, LIST_A);
  psp_store_u32(EM17_FORWARD_CURVES, LIST_B);
  // The lists end at different frames, 4 and 6, so a count of 5 is past the vertical end only and
  // gives 2, while 7 is past both and gives 2 + 4 = 6.
  keys(LIST_A, {{0.0f, 0.0f}, {4.0f, 8.0f}, {0.0f, 0.0f}});
  keys(LIST_B, {{0.0f, 0.0f}, {6.0f, 12.0f}, {0.0f, 0.0f}});
  struct Case { u8 third, vertical, fwd, stance; u16 count; f32 step; u32 result; u16 count_after; Strings calls; };
  // The step is cut to an integer before it is added: 2.9 takes 7 to 9, 0.5 leaves 7, and -1.5
  // gives 6. The count wraps at 16 bits, from 0xFFFF to 0. Of the stances 0 to 3 used here, only 2
  // makes the accelerating move, and it does so even with all channels off.
  const Case cases[] = {
      {0, 1, 1, 0, 2, 1.0f, 0, 3, {}},
      {0, 1, 1, 2, 5, 1.0f, 2, 6, {"accelerate"}},
      {1, 1, 1, 2, 7, 2.9f, 6, 9, {"accelerate"}},
      {0, 0, 1, 0, 7, 0.5f, 4, 7, {}},
      {0, 1, 0, 0, 7, -1.5f, 2, 6, {}},
      {0, 0, 0, 2, 7, 1.0f, 0, 8, {"accelerate"}},
      {0, 1, 1, 1, 0xFFFF, 1.0f, 0, 0, {}},
      {1, 0, 0, 3, 0x7FFF, 1.0f, 0, 0x8000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.third) << int(c.vertical) << int(c.fwd) << " count " << c.count);
    log.clear();
    // Clearing the capture keeps the angles of an earlier case from satisfying this one.
    angles.clear();
    psp_store_u8(MONSTER + EM17_MONSTER_CURVE_THIRD_ON, c.third);
    psp_store_u8(MONSTER + EM17_MONSTER_CURVE_VERTICAL_ON, c.vertical);
    psp_store_u8(MONSTER + EM17_MONSTER_CURVE_FORWARD_ON, c.fwd);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, c.step);
    set_count(c.count);
    EXPECT_EQ(channel(em::em17_move_curves_step::address), c.result);
    EXPECT_EQ(count(), c.count_after);
    EXPECT_EQ(whats(), c.calls);
    // Without a move the capture stays empty, so there is nothing to compare.
    if (!c.calls.empty()) { EXPECT_EQ(angles, (std::vector<u32>{0, 0x12345678, 0})); }
  }
}

}  // namespace
