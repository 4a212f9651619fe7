// The darting wanderer: the spawn, the update's box test, speed phases, turn blocks through the
// jump table, climb spells and move, and the draw.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/darting_wanderer.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Checks the area record's routines by running them against a simulated guest memory. The fixture
// lays out a record, its placement data and the turn jump table, and replaces the random source
// with a queue of prepared rolls. Each test then puts the record in a known state, runs one
// routine or a few update frames, and reads the fields back. One update passes through the speed,
// turn, climb, box and move steps, so most tests start from idle(), which keeps the other steps
// quiet. Rolls are used up in the order the code draws them, so the order in a queue is part of
// what is tested.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 OLD_HANDLER = 0x0A000000;
// The expected matrix is worked out in double, so that its own rounding stays far below the 1e-6
// the draw test allows.
constexpr double PI = 3.14159265358979323846;

// Holds the guest memory layout and the roll queue that the tests share. The static helpers read
// and write fields by their offset in the one record at RECORD.
class DartingWandererTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Every word starts as a pattern holding its own offset, such as 0x77770010 at +16, so a field
    // that the spawn fails to clear can't pass for zero.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // The handler is three words long; each gets a different value, so that a replaced handler can
    // be told from the old one.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u8(PARAMS + AREA_DARTING_WANDERER_PLACEMENT_PART, 9);
    // The middle extent lies below 1 to reach the case where a roll can't be reduced by it; the
    // box floor of 200 shows that the roll is added to the box minimum.
    const f32 lo[3] = {0, 200, 0}, hi[3] = {1000, 1000, 1000}, extent[3] = {100, 0.5f, 50};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(PARAMS + AREA_DARTING_WANDERER_PLACEMENT_BOX_MIN + 4 * i, lo[i]);
      psp_store_float(PARAMS + AREA_DARTING_WANDERER_PLACEMENT_BOX_MAX + 4 * i, hi[i]);
      psp_store_float(PARAMS + AREA_DARTING_WANDERER_PLACEMENT_EXTENT + 4 * i, extent[i]);
    }
    // Six entries serve turn modes 0 to 5. The update jumps through this table in guest memory, so
    // it has to be filled before any frame whose mode is in that range.
    const u32 blocks[6] = {0x09ccc9ac, 0x09ccca00, 0x09ccca20, 0x09ccca78, 0x09cccad0, 0x09cccb28};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(DARTING_WANDERER_TURN_TABLE + 4 * i, blocks[i]);
    // Takes one prepared roll for each draw and checks the stream arguments. A draw with the queue
    // empty fails the test, so every unexpected draw is caught.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static void set(u32 offset, f32 v) { psp_store_float(RECORD + offset, v); }
  static u32 byte(u32 offset) { return psp_load_u8(RECORD + offset); }
  static u32 half(u32 offset) { return psp_load_u16(RECORD + offset); }
  // In the box, standing still, every machine idle: cruising with far to go, no turn mode, level.
  static void idle() {
    const f32 at[4] = {500, 500, 500, 1};
    for (u32 i = 0; i < 4; ++i) set(AREA_DARTING_WANDERER_POSITION + 4 * i, at[i]);
    for (u32 i = 0; i < 4; ++i) set(AREA_DARTING_WANDERER_VELOCITY + 4 * i, 0.0f);
    psp_store_u8(RECORD + AREA_DARTING_WANDERER_SPEED_PHASE, 0);
    psp_store_u16(RECORD + AREA_DARTING_WANDERER_SPEED_TIMER, 1000);
    // Mode 6 lies past the six table entries, so no turn block runs and the heading stays put.
    psp_store_u8(RECORD + AREA_DARTING_WANDERER_TURN_MODE, 6);
    psp_store_u8(RECORD + AREA_DARTING_WANDERER_CLIMB_MODE, 1);
    // Timers of 1000 outlast the few frames a test runs, so neither the cruise nor the level spell
    // ends and draws a roll by itself.
    psp_store_u16(RECORD + AREA_DARTING_WANDERER_CLIMB_TIMER, 1000);
    psp_store_u16(RECORD + AREA_DARTING_WANDERER_HEADING, 0);
  }
  // Runs one frame. The object pointer is loaded anew each time because a run may leave a0
  // changed.
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_darting_wanderer_update::address);
  }
  std::deque<u32> rolls;
};

TEST_F(DartingWandererTest, InitKeepsTheCreationRecordAndTheStartState) {
  expect_leaf_init(gs::area_darting_wanderer_init::address, RECORD, PARAMS, DARTING_WANDERER_START_STATE);
}

TEST_F(DartingWandererTest, SpawnPlacesItInTheExtentWithARandomHeading) {
  put_handler(DARTING_WANDERER_RUN_STATE, 0x0B000000);
  // Five draws in order: x, y, z, heading, first cruise time. With the extents 100, 0.5 and 50 the
  // start point is 0 + 130 mod 100 = 30, 200 + 7 = 207 and 0 + 120 mod 50 = 20. The heading takes
  // its roll whole, and 0x3F gives a timer of 31.
  rolls = {130, 7, 120, 0xBEEF, 0x3F};
  reg(R_A0) = RECORD;
  run(gs::area_darting_wanderer_spawn::address);
  // An empty queue proves that no fewer than five rolls were drawn; a sixth would have failed in
  // the fake.
  EXPECT_TRUE(rolls.empty());
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION), 30.0f);
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION + 4), 207.0f);  // an extent below 1 keeps the roll
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION + 8), 20.0f);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_HEADING), 0xBEEFu);
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY), 0.0f);
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY + 4), 0.0f);
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY + 8), 0.5f);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_SPEED_TIMER), 31u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_CLIMB_TIMER), 0u);
  // The three bytes joined by OR are zero only if each of them is, so this covers the speed phase,
  // turn mode and climb mode at once.
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_SPEED_PHASE) | byte(AREA_DARTING_WANDERER_TURN_MODE) | byte(AREA_DARTING_WANDERER_CLIMB_MODE), 0u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_TURN_TIMER), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// Cruise 7 to 26, speed up 2 to 7 (0.5 or 0.3 a frame below 10), hold 3 to 10, brake 2 or 6.
TEST_F(DartingWandererTest, TheSpeedPhasesDartAndBrake) {
  idle();
  // A timer of 1 reaches 0 in this frame, which ends the phase and draws the length of the next
  // one.
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_SPEED_TIMER, 1);
  set(AREA_DARTING_WANDERER_VELOCITY + 8, 1.0f);
  rolls = {13};  // cruise ends: speed up for 13 mod 6 + 2 = 3
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_SPEED_PHASE), 1u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_SPEED_TIMER), 3u);
  // A roll of 2 adds 0.5 to the forward speed and the later roll of 3 adds 0.3, whose exact
  // single-precision bits are used below.
  rolls = {2};
  update();
  EXPECT_FLOAT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY + 8), 1.5f);
  rolls = {3};
  update();
  EXPECT_FLOAT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY + 8), 1.5f + std::bit_cast<f32>(0x3E99999Au));
  // The timer of 3 runs out on this third frame of speeding up. The frame still adds speed first,
  // so its roll comes before the one for the hold: 15 & 7 = 7, and 7 + 3 = 10.
  rolls = {0, 0xF};  // speed up, then its end: hold 15 & 7 + 3
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_SPEED_PHASE), 2u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_SPEED_TIMER), 10u);
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_SPEED_TIMER, 1);
  rolls = {4};  // hold ends: brake (4 & 4) | 2
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_SPEED_PHASE), 3u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_SPEED_TIMER), 6u);
  // The brake multiplies the speed instead of subtracting from it, so the value before the braking
  // frame is needed to know the result.
  const f32 v = fl(AREA_DARTING_WANDERER_VELOCITY + 8);
  // A roll of 1 keeps 0.4 of the speed in this frame; the roll of 0 further down keeps half.
  rolls = {1};
  update();
  EXPECT_FLOAT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY + 8), v * std::bit_cast<f32>(0x3ECCCCCDu));
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_SPEED_TIMER, 1);
  // As with speeding up, the last braking frame still brakes before the next length is drawn: 39
  // mod 20 = 19, and 19 + 7 = 26.
  rolls = {0, 39};  // halved, then the brake's end: cruise 39 mod 20 + 7
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_SPEED_PHASE), 0u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_SPEED_TIMER), 26u);
  // At 10 or more no more speed is added and no roll is drawn.
  psp_store_u8(RECORD + AREA_DARTING_WANDERER_SPEED_PHASE, 1);
  // Five frames left means the phase can't end here, so a roll for the next length can't hide a
  // roll for the speed.
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_SPEED_TIMER, 5);
  set(AREA_DARTING_WANDERER_VELOCITY + 8, 10.0f);
  update();
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_VELOCITY + 8), 10.0f);
  EXPECT_TRUE(rolls.empty());
}

// The turn modes through the table: choosing draws a spell and a mode; straight counts down to a
// new choice; the four turning blocks turn 384 or 512 either way every frame and end in a
// straight spell of 5 to 14.
TEST_F(DartingWandererTest, TurnBlocksThroughTheJumpTable) {
  idle();
  psp_store_u8(RECORD + AREA_DARTING_WANDERER_TURN_MODE, 0);
  // The first roll sets the length of the spell, 41 giving 6, and the second the mode, 5 giving 3.
  rolls = {41, 5};
  update();
  EXPECT_EQ(half(AREA_DARTING_WANDERER_TURN_TIMER), 6u);
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_TURN_MODE), 3u);
  struct Case {
    u32 mode, step;
  };
  // Left turns are written as 65,536 less the step, since the heading is an unsigned halfword that
  // wraps. Mode 2 goes from 0 to 0xFE80 and then to 0xFD00.
  for (const Case c : {Case{2, 0x10000 - 384}, Case{3, 384}, Case{4, 0x10000 - 512}, Case{5, 512}}) {
    idle();
    psp_store_u8(RECORD + AREA_DARTING_WANDERER_TURN_MODE, c.mode);
    // Two frames are left: the first turns and keeps the mode, the second turns once more and ends
    // the spell.
    psp_store_u16(RECORD + AREA_DARTING_WANDERER_TURN_TIMER, 2);
    update();
    EXPECT_EQ(half(AREA_DARTING_WANDERER_HEADING), c.step & 0xFFFF) << c.mode;
    EXPECT_EQ(byte(AREA_DARTING_WANDERER_TURN_MODE), c.mode);
    // The length of the straight spell: 23 mod 10 = 3, and 3 + 5 = 8.
    rolls = {23};
    update();
    EXPECT_EQ(half(AREA_DARTING_WANDERER_HEADING), (2 * c.step) & 0xFFFF) << c.mode;
    EXPECT_EQ(byte(AREA_DARTING_WANDERER_TURN_MODE), 1u);
    EXPECT_EQ(half(AREA_DARTING_WANDERER_TURN_TIMER), 8u);
  }
  // The last case left the record in mode 1, so this is the final frame of a straight spell. It
  // draws no roll, because the choice itself waits for the next frame.
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_TURN_TIMER, 1);
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_TURN_MODE), 0u);
  psp_store_u8(RECORD + AREA_DARTING_WANDERER_TURN_MODE, 1);
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_TURN_TIMER, 0);  // wraps to 65,535: no choice yet
  update();
  EXPECT_EQ(half(AREA_DARTING_WANDERER_TURN_TIMER), 0xFFFFu);
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_TURN_MODE), 1u);
}

// Climb spells: the choice draws a spell and a mode; rising adds 1 a frame, sinking takes 1 only
// above 250; their end is a level spell; a level spell's end chooses again.
TEST_F(DartingWandererTest, ClimbSpellsRiseAndSinkAboveTwoHundredFifty) {
  idle();
  psp_store_u8(RECORD + AREA_DARTING_WANDERER_CLIMB_MODE, 0);
  // The spell length comes first, 0x1F giving 20, then the mode, 4 giving 2, which rises.
  rolls = {0x1F, 4};
  update();
  EXPECT_EQ(half(AREA_DARTING_WANDERER_CLIMB_TIMER), 20u);
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_CLIMB_MODE), 2u);
  update();
  // Two frames have run but the height grew by 1, so the frame that chooses a spell doesn't climb
  // yet.
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION + 4), 501.0f);
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_CLIMB_TIMER, 1);
  rolls = {0};
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_CLIMB_MODE), 1u);
  EXPECT_EQ(half(AREA_DARTING_WANDERER_CLIMB_TIMER), 5u);
  EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION + 4), 502.0f);  // the ending frame still rises
  // The height is compared before the step is taken: 250 stays where it is, while 250.5 still
  // sinks a whole unit and ends below the limit at 249.5.
  for (const auto& [y, want] : {std::pair{300.0f, 299.0f}, std::pair{250.0f, 250.0f}, std::pair{250.5f, 249.5f}}) {
    psp_store_u8(RECORD + AREA_DARTING_WANDERER_CLIMB_MODE, 3);
    psp_store_u16(RECORD + AREA_DARTING_WANDERER_CLIMB_TIMER, 9);
    set(AREA_DARTING_WANDERER_POSITION + 4, y);
    update();
    EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION + 4), want) << y;
  }
  // The end of a level spell goes back to mode 0 without a roll, and the empty queue would show
  // one.
  psp_store_u8(RECORD + AREA_DARTING_WANDERER_CLIMB_MODE, 1);
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_CLIMB_TIMER, 1);
  update();
  EXPECT_EQ(byte(AREA_DARTING_WANDERER_CLIMB_MODE), 0u);
}

// It moves by its velocity turned by the heading; outside its box (a face is inside) it installs
// the outside state and still moves.
TEST_F(DartingWandererTest, MovesAlongItsHeadingAndWatchesItsBox) {
  put_handler(DARTING_WANDERER_OUTSIDE_STATE, 0x0D000000);
  struct Case {
    f32 x, y, z;
    bool outside;
  };
  // The box is tested before the move. With the velocity below, x = -0.5 ends at 2.5 and z = 1001
  // ends at about 1000, both back within the limits, yet both count as outside. The second case
  // sits on three faces at once and counts as inside.
  for (const Case c : {Case{500, 500, 500, false}, Case{0, 200, 1000, false}, Case{-0.5f, 500, 500, true}, Case{500, 1000.5f, 500, true},
                       Case{500, 199, 500, true}, Case{500, 500, 1001, true}}) {
    idle();
    // An earlier case may have installed the outside state, so the old handler is put back before
    // each run.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    set(AREA_DARTING_WANDERER_POSITION, c.x);
    set(AREA_DARTING_WANDERER_POSITION + 4, c.y);
    set(AREA_DARTING_WANDERER_POSITION + 8, c.z);
    // A full turn is 65,536 units, so 0x4000 is a quarter. It carries the velocity (1, 2, 3) to
    // (3, 2, -1): the height is untouched by the heading.
    psp_store_u16(RECORD + AREA_DARTING_WANDERER_HEADING, 0x4000);
    set(AREA_DARTING_WANDERER_VELOCITY, 1.0f);
    set(AREA_DARTING_WANDERER_VELOCITY + 4, 2.0f);
    set(AREA_DARTING_WANDERER_VELOCITY + 8, 3.0f);
    update();
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), c.outside ? 0x0D000000u : OLD_HANDLER) << c.x << "," << c.y << "," << c.z;
    // The cosine of a quarter turn isn't exactly zero in floating point, so x and z need a
    // tolerance, while y is a plain sum and is compared exactly.
    EXPECT_NEAR(fl(AREA_DARTING_WANDERER_POSITION), c.x + 3.0f, 1e-3);  // forward is +x at a quarter turn
    EXPECT_EQ(fl(AREA_DARTING_WANDERER_POSITION + 4), c.y + 2.0f);
    EXPECT_NEAR(fl(AREA_DARTING_WANDERER_POSITION + 8), c.z - 1.0f, 1e-3);
  }
}

TEST_F(DartingWandererTest, DrawTurnsItToItsHeadingAtTwiceItsSize) {
  std::vector<f32> m;
  // The matrix is copied during the call, since the buffer a0 points to need not outlive the draw.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 9u);
  });
  // An eighth of a turn, so sine and cosine are equal and only their signs and places tell the
  // rows apart.
  psp_store_u16(RECORD + AREA_DARTING_WANDERER_HEADING, 0x2000);
  for (u32 i = 0; i < 3; ++i) set(AREA_DARTING_WANDERER_POSITION + 4 * i, 3.0f * static_cast<f32>(i + 1));
  reg(R_A0) = RECORD;
  run(gs::area_darting_wanderer_draw::address);
  ASSERT_EQ(m.size(), 16u);
  const double a = PI / 4;
  // Three rows of the rotation about the vertical axis, each scaled by 2, so the entries are about
  // 1.414 in size and the middle one is 2.
  const double want[12] = {2 * std::cos(a), 0, -2 * std::sin(a), 0, 0, 2, 0, 0, 2 * std::sin(a), 0, 2 * std::cos(a), 0};
  for (u32 i = 0; i < 12; ++i) EXPECT_NEAR(m[i], want[i], 1e-6) << i;
  // The position goes into the last row as it is: the doubling applies to the model and not to its
  // place.
  EXPECT_EQ(m[12], 3.0f);
  EXPECT_EQ(m[13], 6.0f);
  EXPECT_EQ(m[14], 9.0f);
  EXPECT_EQ(m[15], 1.0f);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF0006u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF8007u);
  put_handler(DARTING_WANDERER_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, DARTING_WANDERER_RUNNING_STATE);
  // The submit adds a single entry, which carries the address of the record's position.
  EXPECT_EQ(queue(gs::area_darting_wanderer_submit::address, RECORD), (std::vector<Queued>{{5, RECORD + AREA_DARTING_WANDERER_POSITION, 0}}));
  reg(R_A0) = RECORD;
  run(gs::area_darting_wanderer_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
