// The rest-point flyer: the shared rest-point table, spawning, the first frame, the motion
// sequences, the state machine's steps and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the flyer's methods one frame at a time on raw guest memory and checks the bytes they
// leave behind. The fixture prepares a table of three points and replaces the random and sound
// calls with fakes, so a test scripts its draws, sets the state and step bytes, calls update() and
// compares fields. Fields are addressed by plain offsets from OBJECT, for example 36 for the
// state, 40 for the step and 106 for timer A, so a change of the record layout has to be carried
// over here by hand.
constexpr u32 OBJECT = 0x08D00000, POINTS = 0x08D40000, PARTS = 0x08D40100, MOVES = 0x08D40200;
// SLOT, INSTANCE and the tables lie in separate areas of guest memory, so a write through a wrong
// base does not hit another one's fields.
constexpr u32 SEQUENCE = 0x08D40300, SLOT = 0x08D50000, WORK_AREA = 0x08B00000, SOUNDS = 0x08BC0000;
constexpr u32 INSTANCE = 0x08D60000, MODEL = 0x08D61000, MATERIALS = 0x08D62000, LIST = 0x08D63000;
constexpr f32 TWO_PI = 6.2831855f;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
s32 half(u32 a) { return static_cast<s16>(psp_load_u16(a)); }
s32 sbyte(u32 a) { return static_cast<s8>(psp_load_u8(a)); }

// Holds the scripted draws and the sounds that were asked for. A test that runs several cases has
// to reset draws and drawn itself.
class RestPointFlyerTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The class code 0x2A is the top byte of this word; the sound fake below expects it in t1
    // after the shift.
    psp_store_u32(OBJECT + 32, 0x2A000003);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Once the script is used up the fake returns 0, but drawn goes on counting, so a draw too
      // many shows in the count.
      reg(R_V0) = drawn < draws.size() ? draws[drawn] : 0;
      ++drawn;
    });
    // Checks the fixed arguments here for all tests, so that a test itself needs to compare only
    // the sound numbers.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x2Au);
      EXPECT_EQ(reg(R_T2), OBJECT + 16);
      EXPECT_EQ(reg(R_T3), 2u);
      // The last three arguments are passed on the stack; a float 0.0 has all bits clear and can
      // be compared as a word.
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
      sounds.push_back(reg(R_A2));
    });
    // Three points in a line; every flight allowed except to the same point.
    psp_store_u8(0x09D1A0C0, 3);
    psp_store_u32(0x09D1A0E8, POINTS);
    psp_store_u32(0x09D1A0F0, PARTS);
    psp_store_u32(0x09D1A0F8, MOVES);
    for (u32 p = 0; p < 3; ++p) {
      // Point p lies at (100p, 10, 50p), so a position tells which point was used: 200 and 100
      // mean point 2.
      put_quad(POINTS + 16 * p, 100.0f * p, 10.0f, 50.0f * p);
      // The diagonal is 0, which forbids a move to the point already held, even when its mark is
      // clear.
      for (u32 q = 0; q < 3; ++q) psp_store_u8(MOVES + 3 * p + q, p != q);
    }
    // Each mode gets a group number of its own, so mode 1 has to show up as 0x41.
    for (u32 m = 0; m < 5; ++m) psp_store_u16(PARTS + 2 * m, 0x40 + m);
    // Set here because most tests do not run class2a_init, and a size of 0 would take away every
    // speed scaled by it.
    st(OBJECT + 120, 1.2f);
    psp_store_u8(OBJECT + 101, 0xFF);  // no motion sequence steps unless a test sets one
  }
  static void put_quad(u32 a, f32 x, f32 y, f32 z) {
    st(a, x);
    st(a + 4, y);
    st(a + 8, z);
    st(a + 12, 0.0f);
  }
  // Loads a0 anew for each frame, since a call may leave something else in the register.
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class2a_update::address);
  }
  // Consumed from the front, one per random16 call, in the order in which the code under test asks
  // for them.
  std::vector<u32> draws;
  u32 drawn = 0;
  std::vector<u32> sounds;
};

// Six marks are set but only four points announced, so the last two show that the loop stops at
// the count.
TEST_F(RestPointFlyerTest, SetupStoresTheTableAndFreesThePoints) {
  for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09D1A0C8 + i, 1);
  reg(R_A0) = 0x104;  // a byte: 4 points
  reg(R_A1) = 0x1111;
  reg(R_A2) = 0x2222;
  reg(R_A3) = 0x3333;
  run(gs::rest_points_setup::address);
  EXPECT_EQ(psp_load_u8(0x09D1A0C0), 4u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(0x09D1A0C8 + i), i < 4 ? 0u : 1u) << i;
  EXPECT_EQ(psp_load_u32(0x09D1A0E8), 0x1111u);
  EXPECT_EQ(psp_load_u32(0x09D1A0F0), 0x2222u);
  EXPECT_EQ(psp_load_u32(0x09D1A0F8), 0x3333u);
}

// Runs the spawn twice, first with an allocation that fails and then with one that succeeds,
// against a list that already has a newest object.
TEST_F(RestPointFlyerTest, SpawnLinksANewFlyerAsTheNewest) {
  const u32 old = 0x08D70000;
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, old);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 7);
  u32 made = 0, inits = 0;
  fake_fn(gs::new_managed_class2a::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    // The lambda captures by reference, so setting made later changes what the same fake returns.
    reg(R_V0) = made;
  });
  fake_fn(gs::managed_object_init::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++inits;
  });
  run(gs::spawn_class2a::address);  // no object: nothing more
  EXPECT_EQ(inits, 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 7u);
  made = OBJECT;
  // A leftover link value in the object, which has to be 0 afterwards because nothing is newer.
  psp_store_u32(OBJECT + 8, 0x5555);
  run(gs::spawn_class2a::address);
  EXPECT_EQ(inits, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), old);
  EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
  EXPECT_EQ(psp_load_u32(old + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 8u);
}

// Three draws are needed: 0x10001 masked to 16 bits is 1, 5 % 3 is 2 and 3 % 3 is 0. The mark has
// to move from 1 to 0 while the other flyer's mark on 2 stays.
TEST_F(RestPointFlyerTest, PickDrawsUntilAFreeReachablePoint) {
  psp_store_u8(OBJECT + 96, 1);
  psp_store_u8(0x09D1A0C8 + 1, 1);
  psp_store_u8(0x09D1A0C8 + 2, 1);  // taken by another flyer
  draws = {0x10001, 5, 3};          // points 1 (held: not allowed), 2 (taken), 0
  reg(R_A0) = OBJECT;
  run(gs::class2a_pick_rest_point::address);
  EXPECT_EQ(drawn, 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 0u);
  EXPECT_EQ(psp_load_u8(0x09D1A0C8 + 0), 1u);
  EXPECT_EQ(psp_load_u8(0x09D1A0C8 + 1), 0u);
  EXPECT_EQ(psp_load_u8(0x09D1A0C8 + 2), 1u);
}

// With every point taken the method has to return without a single draw; a loop that started here
// would never end.
TEST_F(RestPointFlyerTest, PickWithNoReachablePointStaysWithoutDrawing) {
  psp_store_u8(OBJECT + 96, 1);
  for (u32 p = 0; p < 3; ++p) psp_store_u8(0x09D1A0C8 + p, 1);
  reg(R_A0) = OBJECT;
  run(gs::class2a_pick_rest_point::address);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 1u);
  EXPECT_EQ(psp_load_u8(0x09D1A0C8 + 1), 1u);
  // With a count of 0 a draw would also mean a remainder by zero.
  psp_store_u8(0x09D1A0C0, 0);  // no points at all
  run(gs::class2a_pick_rest_point::address);
  EXPECT_EQ(drawn, 0u);
}

// Follows one sequence through its holds, its end and the step after it, then a mode that has no
// sequence.
TEST_F(RestPointFlyerTest, MotionSequencesStepHoldAndEnd) {
  // {variant 2, hold 1}, {3, 1}, end {-1, 0}: 2, 2, 3, 3, end (variant -1 and continue at 0).
  const u8 steps[] = {2, 1, 3, 1, 0xFF, 0};
  for (u32 k = 0; k < sizeof steps; ++k) psp_store_u8(SEQUENCE + k, steps[k]);
  // The motion table has one word per mode, so this is the entry of mode 1.
  psp_store_u32(0x09CF8120 + 4 * 1, SEQUENCE);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x101;  // a byte: mode 1
  run(gs::class2a_set_motion::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 104), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0x41u);
  EXPECT_EQ(psp_load_u32(OBJECT + 116), SEQUENCE);
  EXPECT_EQ(sbyte(OBJECT + 100), 2);
  EXPECT_EQ(sbyte(OBJECT + 101), 1);
  struct Frame {
    s32 variant, hold, at;
  };
  // The values after each motion step. The first frame only uses up the hold, and the fourth meets
  // the end pair and sets the position to 0. The fifth adds one before reading, so it shows {3, 1}
  // at position 1 and not the first pair again.
  const Frame FRAMES[] = {{2, 0, 0}, {3, 1, 1}, {3, 0, 1}, {-1, 0, 0}, {3, 1, 1}};
  u32 n = 0;
  for (const Frame& f : FRAMES) {
    SCOPED_TRACE(n++);
    reg(R_A0) = OBJECT;
    run(gs::class2a_motion_step::address);
    // The end step of mode 1 shows variant 0 instead.
    EXPECT_EQ(sbyte(OBJECT + 100), f.variant == -1 ? 0 : f.variant);
    EXPECT_EQ(sbyte(OBJECT + 101), f.hold);
    EXPECT_EQ(sbyte(OBJECT + 102), f.at);
  }
  // A mode without a sequence shows variant 0 for ever.
  reg(R_A0) = OBJECT;
  reg(R_A1) = 3;
  run(gs::class2a_set_motion::address);
  EXPECT_EQ(sbyte(OBJECT + 100), 0);
  EXPECT_EQ(sbyte(OBJECT + 101), -1);
  reg(R_A0) = OBJECT;
  run(gs::class2a_motion_step::address);
  EXPECT_EQ(sbyte(OBJECT + 101), -1);
  EXPECT_EQ(sbyte(OBJECT + 102), 0);
}

// Places the end pair at position 1 with the hold at 0, so that a single motion step reaches it in
// each case.
TEST_F(RestPointFlyerTest, EndsOfTheReadyAndSettleMotions) {
  const u8 end[] = {0xFF, 0};
  for (u32 k = 0; k < 2; ++k) psp_store_u8(SEQUENCE + 2 + k, end[k]);
  struct Case {
    u32 mode, point;
    u32 state, new_mode;
    s32 timer_a;
    u32 draws;
  };
  // The ready motion leads to take-off, the settle motion to rest with a short or a long wait, and
  // mode 2 stands for the modes whose end changes no state.
  const Case CASES[] = {{4, 1, 1, 2, 77, 0},
                        {3, 2, 0, 0, 60, 0},
                        {3, 0, 0, 0, 3600 + 2000 % 1800, 1},
                        {2, 0, 9, 2, 77, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 10 + c.point);
    psp_store_u8(OBJECT + 104, c.mode);
    psp_store_u32(OBJECT + 116, SEQUENCE);
    psp_store_u8(OBJECT + 101, 0);
    psp_store_u8(OBJECT + 102, 0);
    psp_store_u8(OBJECT + 96, c.point);
    // State 9, step 5 and timer 77 are values that the branches do not write, so an untouched
    // field can be told from one that was set.
    psp_store_u8(OBJECT + 36, 9);
    psp_store_u8(OBJECT + 40, 5);
    psp_store_u16(OBJECT + 106, 77);
    draws = {2000};
    drawn = 0;
    reg(R_A0) = OBJECT;
    run(gs::class2a_motion_step::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.state);
    EXPECT_EQ(psp_load_u8(OBJECT + 40), c.mode == 2 ? 5u : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 104), c.new_mode);
    EXPECT_EQ(half(OBJECT + 106), c.timer_a);
    EXPECT_EQ(drawn, c.draws);
    EXPECT_EQ(sbyte(OBJECT + 100), 0);
  }
}

// Runs the whole first frame twice, first with a slot and a tinted colour, then without a slot and
// in white.
TEST_F(RestPointFlyerTest, InitTakesPointColourSlotAndRunningState) {
  put_handler(0x09CF8148, 0x8148);
  put_handler(0x09CF8138, 0x8138);
  // Entry 2 of the colour table, the one that the last draw selects.
  psp_store_u32(0x09CF80D0 + 8, 0xAABBCCDD);
  psp_store_u32(0x08D80000 + 32, 0x09F00000);  // virtual +32, the class's start hook
  psp_store_u32(OBJECT, 0x08D80000);
  u32 started = 0;
  fake_fn(0x09F00000, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++started;
  });
  u32 owner_set = 0;
  fake_fn(gs::managed_slot_set_owner::address, [&] {
    EXPECT_EQ(reg(R_A0), SLOT);
    EXPECT_EQ(reg(R_A1), OBJECT);
    ++owner_set;
  });
  // These fields are filled with 9 first, so that the zeros checked later have to come from
  // class2a_init.
  psp_store_u8(OBJECT + 42, 9);
  psp_store_u16(OBJECT + 58, 9);
  psp_store_u8(OBJECT + 64, 9);
  psp_store_u8(OBJECT + 43, 9);
  psp_store_u16(OBJECT + 56, 9);
  psp_store_u32(OBJECT + 120, 0);
  // Bit 0x04 selects table A, and the drawn flag 0x10 is not yet set, so a successful start ends
  // with 0x15.
  psp_store_u32(OBJECT + 72, 0x05);  // slots of table A
  psp_store_u8(SLOT + 32, 7);
  // pick: 2 -> point 2; timer A (4 % 5) * 30 + 30; heading 5; colour draw 0x1A (& 7 == 2), 5 % 3.
  draws = {2, 4, 0x0D, 0x1A, 5};
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class2a_init::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x3F99999Au);
  // The fields are combined with OR, so one comparison proves that all of them are 0.
  EXPECT_EQ(psp_load_u8(OBJECT + 42) | psp_load_u16(OBJECT + 58) | psp_load_u8(OBJECT + 64), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43) | psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 2u);
  EXPECT_EQ(ld(OBJECT + 16), 200.0f);
  EXPECT_EQ(ld(OBJECT + 24), 100.0f);
  EXPECT_EQ(half(OBJECT + 106), 150);
  EXPECT_EQ(half(OBJECT + 108), 30);
  EXPECT_EQ(psp_load_u8(OBJECT + 103), 5u);
  EXPECT_EQ(psp_load_u16(OBJECT + 110), 5u * 8192);
  EXPECT_EQ(psp_load_u8(OBJECT + 104), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 136), 0xAABBCCDDu);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x2Au);
  EXPECT_EQ(slot_requests()[0].table, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(SLOT + 32), 0u);
  EXPECT_EQ(owner_set, 1u);
  EXPECT_EQ(started, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x15u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8148u);
  // Without a slot: white for any other draw, the slotless state, no start hook.
  draws = {0, 4, 0x0D, 0x1B};
  drawn = 0;
  slot_result = 0;
  psp_store_u32(OBJECT + 72, 0x01);
  reg(R_A0) = OBJECT;
  run(gs::class2a_init::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 136), 0xFFFFFFFFu);
  EXPECT_EQ(slot_requests()[1].table, 0u);
  // The flags keep their value, as the drawn bit is set only together with a slot.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(started, 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8138u);
}

// Destroys one flyer and then calls the method with 0, which must neither lower the count nor
// delete anything.
TEST_F(RestPointFlyerTest, DestroyCountsTheFlyerOut) {
  psp_store_u8(0x09D1A0B8, 2);
  u32 deletes = 0;
  // The object's first word is checked inside the fake, because it has to be in place before the
  // base destructor is entered.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE110u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::class2a_destroy::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u8(0x09D1A0B8), 1u);
  EXPECT_EQ(deletes, 1u);
  reg(R_A0) = 0;
  run(gs::class2a_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(0x09D1A0B8), 1u);
}

// Each case sets both timers and lists exactly the draws it should use, so the comparison with
// drawn also finds a random call too many or too few.
TEST_F(RestPointFlyerTest, RestTimers) {
  struct Case {
    u32 timer_a, timer_b;
    std::vector<u32> draws;
    u32 state, mode;
    s32 new_a, new_b;
  };
  const Case CASES[] = {
      {5, 3, {}, 0, 0, 4, 2},              // both count down
      {5, 0, {6}, 4, 0, 5, 30},            // 6 % 5 < 2: a turn
      {5, 0, {7}, 0, 0, 4, 30},            // 7 % 5 = 2: rest on
      {0, 3, {12}, 0, 4, 0, 2},            // 12 % 10 < 3: ready to take off
      {0, 3, {13, 3}, 0, 0, 120, 2},       // otherwise timer A anew: 3 * 30 + 30
  };
  for (const Case& c : CASES) {
    // Builds a label from the two timers; the last two cases share one, as they differ only in
    // their draws.
    SCOPED_TRACE(c.timer_a * 100 + c.timer_b);
    psp_store_u8(OBJECT + 36, 0);
    psp_store_u8(OBJECT + 40, 0);
    psp_store_u8(OBJECT + 104, 0);
    psp_store_u8(OBJECT + 101, 0xFF);
    psp_store_u16(OBJECT + 106, c.timer_a);
    psp_store_u16(OBJECT + 108, c.timer_b);
    draws = c.draws;
    drawn = 0;
    update();
    EXPECT_EQ(drawn, c.draws.size());
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.state);
    EXPECT_EQ(psp_load_u8(OBJECT + 104), c.mode);
    EXPECT_EQ(half(OBJECT + 106), c.new_a);
    EXPECT_EQ(half(OBJECT + 108), c.new_b);
  }
  // A step other than 0 does nothing.
  psp_store_u8(OBJECT + 40, 1);
  psp_store_u16(OBJECT + 108, 3);
  update();
  EXPECT_EQ(half(OBJECT + 108), 3);
}

// Runs the first take-off frame towards two mirrored points, which tells an exchange of x and z
// apart from a correct yaw.
TEST_F(RestPointFlyerTest, TakeOffAimsAtTheNewPoint) {
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    psp_store_u8(OBJECT + 36, 1);
    psp_store_u8(OBJECT + 40, 0);
    // The held point and the marks are set again for each pass, because the first take-off moved
    // them to point 1.
    psp_store_u8(OBJECT + 96, 0);
    psp_store_u8(0x09D1A0C8, 1);
    psp_store_u8(0x09D1A0C8 + 1, 0);
    put_quad(OBJECT + 16, 0.0f, 10.0f, 0.0f);
    put_quad(POINTS + 16, swapped ? 800.0f : 600.0f, 10.0f, swapped ? 600.0f : 800.0f);
    draws = {1};
    drawn = 0;
    sounds.clear();
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 96), 1u);
    // The point lies at 10 and the aim is 5 above it.
    EXPECT_EQ(ld(OBJECT + 164), 15.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 40), 1u);
    // Still the full 6: the timer is first counted down in the next frame.
    EXPECT_EQ(half(OBJECT + 106), 6);
    EXPECT_FLOAT_EQ(ld(OBJECT + 148), 4.0f * 1.2f);
    EXPECT_FLOAT_EQ(ld(OBJECT + 124), 0.3f * 1.2f);
    EXPECT_EQ(ld(OBJECT + 144), 0.8f);
    EXPECT_EQ(ld(OBJECT + 176), 0.0f);
    // (sin yaw, cos yaw) along the direction (0.6, 0.8) or (0.8, 0.6).
    const double yaw = psp_load_u16(OBJECT + 110) / 65536.0 * 2 * M_PI;
    // The tolerance is far wider than one yaw unit, about 0.0001 radians, so rounding to 16 bits
    // does not matter.
    EXPECT_NEAR(std::sin(yaw), swapped ? 0.8 : 0.6, 2e-3);
    EXPECT_NEAR(std::cos(yaw), swapped ? 0.6 : 0.8, 2e-3);
    // 600/800 away and 5 up is a little more than 1000: sqrt(1000000 + 25).
    EXPECT_EQ(ld(OBJECT + 60), 15.0f);
    EXPECT_EQ(sounds, std::vector<u32>{44});
  }
}

// The limit is a strict comparison, so a distance of exactly 1000 has to give the slower speed and
// no sound.
TEST_F(RestPointFlyerTest, TakeOffOfExactlyAThousandIsSlowAndSilent) {
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u8(OBJECT + 96, 0);
  psp_store_u8(0x09D1A0C8, 1);
  // Starts at height 5 to match the raised target 0 + 5, so the height adds nothing to the
  // distance.
  put_quad(OBJECT + 16, 0.0f, 5.0f, 0.0f);
  put_quad(POINTS + 16, 600.0f, 0.0f, 800.0f);  // 5 higher after the lift: exactly 1000
  draws = {1};
  update();
  EXPECT_EQ(ld(OBJECT + 60), 10.0f);
  EXPECT_TRUE(sounds.empty());
}

// Follows one flyer from the end of the lift through the climb and the flight to the start of the
// swoop, setting fields between the frames to reach each limit quickly.
TEST_F(RestPointFlyerTest, TakeOffClimbThenFlightThenLandingSetup) {
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u8(OBJECT + 40, 1);
  // Timer A at 1 runs out in this frame, which brings both take-off steps into one update.
  psp_store_u16(OBJECT + 106, 1);
  psp_store_u16(OBJECT + 110, 0);  // straight along +z
  put_quad(OBJECT + 16, 0.0f, 0.0f, 0.0f);
  // The two axis speeds start out different, so that adding one to the wrong field would be
  // noticed.
  st(OBJECT + 144, 1.0f);
  st(OBJECT + 152, 2.0f);
  st(OBJECT + 148, 0.05f);  // at most 0.1: becomes 0.1 + climb
  st(OBJECT + 124, 0.5f);
  update();  // step 1, timer out: step 2 in the same frame
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 104), 1u);
  // step 1: y 0.05, z 2; rise 0.1 + 0.5 = 0.6; z speed 2 + 0.24, x 1 + 0.24;
  // step 2: z += 2.24, y += 0.6, rise 1.1, speeds + 1.8, gained 1.1.
  EXPECT_FLOAT_EQ(ld(OBJECT + 20), 0.05f + 0.6f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 24), 2.0f + 2.24f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 148), 1.1f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 152), 2.24f + 1.8f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 144), 1.24f + 1.8f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 128), 1.1f);
  // The rise grows from 1.1 to 1.6 before it is added, which makes 21.1 and passes the limit of
  // 20.
  st(OBJECT + 128, 19.5f);
  psp_store_u16(OBJECT + 56, 7);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 3u);
  EXPECT_EQ(half(OBJECT + 56), 0);  // the hop count starts over
  // Flight: toward the target at speed 10 until within 10.
  psp_store_u8(OBJECT + 101, 0xFF);
  put_quad(OBJECT + 160, 30.0f, 0.0f, 0.0f);
  put_quad(OBJECT + 16, 0.0f, 0.0f, 0.0f);
  st(OBJECT + 60, 10.0f);
  // Any variant but 0 keeps FLIGHT from starting the motion again.
  psp_store_u8(OBJECT + 100, 3);
  update();
  EXPECT_FLOAT_EQ(ld(OBJECT + 16), 10.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 3u);
  draws = {6};  // the swoop's eighth: (6 - 4) & 7 = 2, a quarter turn: along +x
  drawn = 0;
  update();  // 20 left: 10 left after the step, not below 10
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 3u);
  // From 21 a step of 10 ends at 31, one beyond the target but within the 10, so the flyer is put
  // on 30 before the swoop is set up.
  st(OBJECT + 16, 21.0f);
  // The sound byte, the step and the word at 156 get leftover values, which the change to LANDING
  // has to clear.
  psp_store_u8(OBJECT + 42, 1);
  psp_store_u8(OBJECT + 40, 5);
  psp_store_u32(OBJECT + 156, 7);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 110), 6u);
  // Target = the point and 20 up; start 40 out along +x and 20 up; speeds back at it.
  EXPECT_EQ(ld(OBJECT + 160), 30.0f);
  EXPECT_EQ(ld(OBJECT + 164), 20.0f);
  // 40 out from the target at 30. The sine and cosine are not exact, hence the tolerance.
  EXPECT_NEAR(ld(OBJECT + 16), 70.0f, 1e-3);
  EXPECT_NEAR(ld(OBJECT + 24), 0.0f, 1e-3);
  EXPECT_EQ(ld(OBJECT + 20), 20.0f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 144), -20.0f * 1.2f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 148), -15.0f * 1.2f);
  // The offset along z is the cosine of a quarter turn, almost 0 and of either sign, so only the
  // size of the speed is compared.
  EXPECT_FLOAT_EQ(std::fabs(ld(OBJECT + 152)), 20.0f * 1.2f);
  EXPECT_EQ(psp_load_u32(OBJECT + 156), 0u);
}

// Goes through the snap, the change to the descent, the lower limit and the end of the timer.
TEST_F(RestPointFlyerTest, LandingSwoopsThenSettles) {
  psp_store_u8(OBJECT + 36, 2);
  psp_store_u8(OBJECT + 40, 0);
  psp_store_u8(OBJECT + 96, 1);  // point y 10
  put_quad(OBJECT + 160, 100.0f, 30.0f, 50.0f);
  put_quad(OBJECT + 176, 100.0f, 30.0f, 50.0f);  // a short flight: no sound
  // 30 away in x is outside the snap band and takes one step of 12; exactly 20 away in y is still
  // inside it and lands at once.
  put_quad(OBJECT + 16, 130.0f, 50.0f, 50.0f);
  st(OBJECT + 144, -12.0f);
  st(OBJECT + 148, -15.0f);
  st(OBJECT + 152, 0.0f);
  update();
  EXPECT_EQ(ld(OBJECT + 16), 118.0f);
  EXPECT_EQ(ld(OBJECT + 20), 30.0f);  // within 20: on the target
  EXPECT_EQ(ld(OBJECT + 24), 50.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 0u);
  // Now 18 away in x, so the last axis snaps too and the same frame starts the descent.
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 1u);
  EXPECT_EQ(ld(OBJECT + 148), -4.0f);
  EXPECT_EQ(half(OBJECT + 106), 12);
  EXPECT_EQ(psp_load_u8(OBJECT + 104), 2u);
  EXPECT_TRUE(sounds.empty());
  update();  // y 26, rise -3.7
  EXPECT_EQ(ld(OBJECT + 20), 26.0f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 148), -3.7f);
  // The rise is already slower than 0.1, which takes the branch that holds it at -0.1 and does not
  // slow it further.
  st(OBJECT + 148, -0.05f);
  st(OBJECT + 20, 10.02f);
  update();  // y below the point's 10: kept there; the rise becomes -0.1
  EXPECT_EQ(ld(OBJECT + 20), 10.0f);
  EXPECT_EQ(ld(OBJECT + 148), -0.1f);
  // The last frame of the descent, started far too high, shows that the height is set to the
  // point's and not merely limited from below.
  psp_store_u16(OBJECT + 106, 1);
  st(OBJECT + 20, 40.0f);
  update();
  EXPECT_EQ(ld(OBJECT + 20), 10.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 104), 3u);
}

// The start is 2000 away from the target, so the flight counts as long, and the distance left
// decides when the sound comes.
TEST_F(RestPointFlyerTest, LongFlightLandingSoundOnceNearEnough) {
  psp_store_u8(OBJECT + 36, 2);
  psp_store_u8(OBJECT + 96, 1);
  put_quad(OBJECT + 176, 2000.0f, 30.0f, 0.0f);
  put_quad(OBJECT + 160, 0.0f, 30.0f, 0.0f);
  st(OBJECT + 144, -10.0f);
  put_quad(OBJECT + 16, 440.0f, 30.0f, 0.0f);  // 440 / 10 = 44 steps: not yet
  update();
  EXPECT_TRUE(sounds.empty());
  // The position is set before each frame because the swoop moves x by 10 after the sound test.
  st(OBJECT + 16, 430.0f);  // exactly 43: not yet either
  update();
  EXPECT_TRUE(sounds.empty());
  st(OBJECT + 16, 429.0f);  // 42.9: now
  update();
  EXPECT_EQ(sounds, std::vector<u32>{45});
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
  // Still near enough, but the sound byte is set, so the list must not grow.
  update();
  EXPECT_EQ(sounds.size(), 1u);
}

// Runs a turn of two sixteenths from its random choice to the return to rest, with a yaw placed so
// that a single hop is enough.
TEST_F(RestPointFlyerTest, TurnHopsToTheTargetHeading) {
  psp_store_u8(OBJECT + 36, 4);
  psp_store_u8(OBJECT + 40, 0);
  psp_store_u8(OBJECT + 103, 1);
  psp_store_u16(OBJECT + 106, 2);
  psp_store_u16(OBJECT + 56, 7);  // the hops start from 0
  put_quad(OBJECT + 16, 5.0f, 7.0f, 9.0f);
  draws = {3, 4};  // odd: +1; 4 % 3 + 1 = 2 sixteenths
  update();
  EXPECT_EQ(ld(OBJECT + 60), 1.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 103), 3u);
  EXPECT_EQ(psp_load_u16(OBJECT + 112), 3u * 4096);
  EXPECT_EQ(ld(OBJECT + 180), 7.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 1u);
  EXPECT_EQ(half(OBJECT + 106), 1);
  // The start is 1536 below the target of 12288, three steps of 512; the window catches the yaw
  // after the second.
  psp_store_u16(OBJECT + 110, 3 * 4096 - 1536);
  for (u32 hop = 1; hop <= 9; ++hop) {
    SCOPED_TRACE(hop);
    update();
    // The ninth frame is left out because it puts the height back to 7 at once.
    if (hop < 9) {
      EXPECT_NEAR(ld(OBJECT + 20), 7.0f + 20.0f * std::sin((hop - 1) * 256 / 65536.0 * 2 * M_PI), 1e-3);
    }
  }
  // -1536 + 512 = -1024: not inside the open window; -512 is, and snaps.
  EXPECT_EQ(psp_load_u16(OBJECT + 110), 3u * 4096);
  EXPECT_EQ(ld(OBJECT + 20), 7.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 0u);
  // Timer A began at 2 and has stayed at 0 since, not wrapping below it during the nine hop
  // frames.
  EXPECT_EQ(half(OBJECT + 106), 0);
}

// Puts the target at 0 and the yaw just below a full turn, where a plain comparison of the numbers
// finds them far apart.
TEST_F(RestPointFlyerTest, TurnWindowDoesNotWrapAndPauses) {
  psp_store_u8(OBJECT + 36, 4);
  psp_store_u8(OBJECT + 40, 1);
  st(OBJECT + 60, 1.0f);
  psp_store_u16(OBJECT + 112, 0);
  psp_store_u16(OBJECT + 110, 65000);
  // Frame 8 is the last of a hop, so this one update ends it and has to choose between rest and a
  // pause.
  psp_store_u16(OBJECT + 56, 8);
  draws = {25};
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 110), (65000u + 512) & 0xFFFF);
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 2u);
  EXPECT_EQ(half(OBJECT + 56), 25 % 10 + 2);
  // The pause of 25 % 10 + 2 = 7 frames is used up exactly, and HOPS stands at 0 for the next hop.
  for (u32 k = 0; k < 7; ++k) update();
  EXPECT_EQ(psp_load_u8(OBJECT + 40), 1u);
  EXPECT_EQ(half(OBJECT + 56), 0);
}

// Uses a state without a branch, so all that changes comes from the common tail of class2a_update.
TEST_F(RestPointFlyerTest, UpdateMovesTheSlotWithTheFlyer) {
  psp_store_u8(OBJECT + 36, 5);  // no state's work
  psp_store_u8(OBJECT + 101, 2);
  put_quad(OBJECT + 16, 1.0f, 2.0f, 3.0f);
  psp_store_u32(OBJECT + 68, SLOT);
  update();
  EXPECT_EQ(sbyte(OBJECT + 101), 1);  // the motion step ran
  EXPECT_EQ(ld(SLOT + 16), 1.0f);
  EXPECT_EQ(ld(SLOT + 24), 3.0f);
  // Without a slot the copy has to be left out, while the motion step still runs and lowers the
  // hold again.
  psp_store_u32(OBJECT + 68, 0);
  update();
  EXPECT_EQ(sbyte(OBJECT + 101), 0);
}

// Checks the queue call, then the draw with fakes that record their order and look at the
// arguments while the frame is still valid.
TEST_F(RestPointFlyerTest, QueueAndDraw) {
  psp_store_u32(RENDER_SYSTEM_PTR, 0x08BE0000);
  psp_store_u32(OBJECT + 68, SLOT);
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08BE0000u);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    ++queued;
  });
  reg(R_A0) = OBJECT;
  run(gs::class2a_queue_draw::address);
  EXPECT_EQ(queued, 1u);

  psp_store_u32(OBJECT + 44, INSTANCE);
  psp_store_u32(OBJECT + 48, 0x08D64000);
  psp_store_u32(INSTANCE, MODEL);
  psp_store_u32(INSTANCE + 8, MATERIALS);
  // A group above 255 shows which calls take the whole half-word and which only the low byte:
  // model_draw has to get 5.
  psp_store_u16(OBJECT + 98, 0x0105);
  psp_store_u8(OBJECT + 100, 2);
  psp_store_u16(OBJECT + 110, 16384);
  // The bytes lie in memory as 0x11, 0x22, 0x33, 0x44, and the colour calls have to receive the
  // first three.
  psp_store_u32(OBJECT + 136, 0x44332211);
  put_quad(OBJECT + 16, 1.0f, 2.0f, 3.0f);
  // The numbers are out of order on purpose of the check: variant 2 has to show entry 2, which is
  // material 7, and not material 2.
  const u8 list[] = {4, 0, 7, 2};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(LIST + i, list[i]);
    // 0x77 is neither 0 nor 255, so a material that the loop did not reach can be recognised.
    psp_store_u8(MATERIALS + 16 * list[i] + 3, 0x77);
  }
  std::vector<u32> order;
  fake_fn(eb::model_record_byte16::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0x105u);
    reg(R_V0) = 0x103;  // a byte: 3 entries
  });
  fake_fn(eb::model_part_slot_ptr::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0x105u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = LIST;
  });
  u32 matrix = 0;
  fake_fn(eb::transform_matrix_compose::address, [&] {
    order.push_back(1);
    EXPECT_FLOAT_EQ(ld(reg(R_A0)), 1.2f);
    EXPECT_FLOAT_EQ(ld(reg(R_A0) + 8), 1.2f);
    EXPECT_EQ(ld(reg(R_A1)), 0.0f);
    // A yaw of 16384 is a quarter of the circle.
    EXPECT_FLOAT_EQ(ld(reg(R_A1) + 4), TWO_PI / 4);
    EXPECT_EQ(ld(reg(R_A1) + 8), 0.0f);
    EXPECT_EQ(reg(R_A2), OBJECT + 16);
    EXPECT_EQ(reg(R_A3), 2u);
    // Remembers the address where the matrix is built, so that the next fake can require the same
    // one.
    matrix = reg(R_T0);
  });
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    order.push_back(2);
    EXPECT_EQ(reg(R_A0), matrix);
    EXPECT_EQ(reg(R_A1), INSTANCE + 16);
  });
  const auto colour = [&](u32 step) {
    // step is captured by value, because the returned lambda is still in use after the parameter
    // is gone.
    return [&, step] {
      order.push_back(step);
      EXPECT_EQ(reg(R_A0), INSTANCE);
      EXPECT_EQ(reg(R_A1), 0x105u);
      EXPECT_EQ(reg(R_A2), 0x11u);
      EXPECT_EQ(reg(R_A3), 0x22u);
      EXPECT_EQ(reg(R_T0), 0x33u);
    };
  };
  fake_fn(eb::model_part_color_set::address, colour(3));
  fake_fn(eb::model_part_color2_set::address, colour(4));
  fake_fn(eb::model_draw::address, [&] {
    order.push_back(5);
    EXPECT_EQ(reg(R_A0), INSTANCE);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x08D64000u);
    EXPECT_EQ(reg(R_A3), 0x05u);
  });
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gs::class2a_draw::address);
  EXPECT_EQ(order, (std::vector<u32>{1, 2, 3, 4, 5}));
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 4 + 3), 255u);  // entry 0
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 0 + 3), 0u);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 7 + 3), 255u);  // the variant's
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 2 + 3), 0x77u);  // past the count
}

}  // namespace
