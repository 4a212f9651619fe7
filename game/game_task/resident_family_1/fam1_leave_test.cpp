/*
 * Runs the actions that take an actor away and bring it back, one step at a time, against guest
 * memory laid out by hand. Every run goes through step(), which picks the step by writing the
 * actor's step byte, so a test can enter a step directly and need not play the ones before it. The
 * functions these actions call are replaced by logging fakes, and two of the fakes also supply a
 * chosen v0. A test then compares the logged calls in order and reads back the words the action
 * wrote. Timers and flags stay in guest memory between runs, so a later run starts from what the
 * last one left unless the test stores over it.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
// The work block lies inside the actor, so writes through a1 and writes through a0 land in the
// same object.
constexpr u32 WORK = ACTOR + 1936;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked
constexpr u32 RECORDS = 0x08B50000;  // the record manager

// A call as the expectations name it: the callee and a0-a3 of its entry in call_log.
struct Call {
  // Only fn and a0 count for every callee; expect_calls decides which of a1 to a3 matter.
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Fam1LeaveTest : public TaskCoreTest {
 protected:
  // Nonzero lets the re-entry go on; zero is the refusal.
  u32 answer = 1;  // record_mode46_value
  u32 yaw_answer = 0;
  // Filled while the yaw fake runs, because its a2 points into the caller's stack frame, which is
  // given back before run() returns.
  f32 facing_seen[4] = {};

  // The setter is reached through memory, not by a fixed address: the actor's first word gives the
  // table and the word at +136 the function. Both stores must be in place before any step that
  // changes the action.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    psp_store_u32(0x08A62C7C, RECORDS);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::actor_set_status::address, gt::actor_set_motion::address, gt::actor_move_and_accelerate::address,
             gt::actor_create_linked_object::address, gt::actor_update_linked_object::address,
             gt::actor_release_linked_object::address, gt::resident_actor_respawn::address,
             ge::actor_clear_velocity_acceleration::address, ge::record_sequence_step::address}) {
      fake_logged(fn);
    }
    fake_logged(ge::record_mode46_value::address, "", [this] {
      reg(R_V0) = answer;
    });
    fake_logged(gt::yaw_between_points::address, "", [this] {
      for (u32 i = 0; i < 4; ++i) facing_seen[i] = psp_load_float(reg(R_A2) + 4 * i);
      reg(R_V0) = yaw_answer;
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3]});
    return out;
  }
  // Clears the log first, so expectations cover this run alone. The stack pointer check catches a
  // path that leaves without giving back its frame.
  void step(u32 fn, u32 step_byte) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  u32 step_byte() const { return psp_load_u8(ACTOR + 469); }
  static Call of(u32 fn, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) { return {fn, ACTOR, a1, a2, a3}; }
  static Call motion(u32 record) { return of(gt::actor_set_motion::address, record, 0, 0); }
  static Call status() { return of(gt::actor_set_status::address, 0, 0); }
  static Call move() { return of(gt::actor_move_and_accelerate::address, WORK + 48); }
  static Call departure() { return {ge::record_sequence_step::address, RECORDS, ACTOR, 0, 0}; }
  static Call parked() { return {SETTER, ACTOR, 5, 4, 4}; }
  // Compares the calls on the arguments each callee reads.
  void expect_calls(const std::vector<Call>& expected) {
    // Stops before the loop can index past the end of a shorter log. It leaves only this helper,
    // so the calling test goes on to its next line.
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Call& e = expected[i];
      const Call g = log()[i];
      EXPECT_EQ(g.fn, e.fn) << i;
      EXPECT_EQ(g.a0, e.a0) << i;
      // Registers a callee does not take hold leftovers, so they are compared only where listed
      // here. The setter and the motion call are checked on all four; a callee in no branch, such
      // as the linked object ones, on fn and a0 alone.
      if (e.fn == SETTER || e.fn == gt::actor_set_motion::address) {
        EXPECT_EQ(g, e) << i;
      } else if (e.fn == gt::actor_set_status::address || e.fn == gt::yaw_between_points::address) {
        EXPECT_EQ(g.a1, e.a1) << i;
        EXPECT_EQ(g.a2, e.a2) << i;
      } else if (e.fn == gt::actor_move_and_accelerate::address || e.fn == ge::record_sequence_step::address ||
                 e.fn == ge::record_mode46_value::address) {
        EXPECT_EQ(g.a1, e.a1) << i;
      }
    }
  }
};

// One variant of the six-step leap: its entry point, the jump table it dispatches through with the
// six case addresses, the motions for take-off and landing, and the headings expected from two yaw
// words.
struct LeapVanish {
  u32 fn, table;
  u32 cases[6];
  u32 take_off, landing;
  u32 heading;  // from the yaw word 0x0001C000
  u32 heading_b;  // from the yaw word 0x00012345
};

class Fam1LeapVanishTest : public Fam1LeaveTest, public ::testing::WithParamInterface<LeapVanish> {};

// Walks the steps in order: take off, fall to the ground level, wait out two motions, hold for 300
// frames with a linked object, then fade over 60 frames and change to the parked action.
TEST_P(Fam1LeapVanishTest, RunsItsSixStepsToTheParkedAction) {
  const LeapVanish& q = GetParam();
  // The dispatcher jumps through guest memory, so its table has to be filled before the first step
  // runs.
  for (u32 s = 0; s < 6; ++s) psp_store_u32(q.table + 4 * s, q.cases[s]);
  psp_store_u32(ACTOR + 500, 0x0001C000);
  // A nonzero pattern, so the zeros expected on both sides of the heading must come from a store
  // made by step 0.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(WORK + 48 + 4 * i, 0x5555);
  psp_store_u8(ACTOR + 640, 0);

  psp_store_u32(ACTOR + 500, 0x00012345);
  step(q.fn, 0);
  EXPECT_EQ(psp_load_u32(WORK + 52), q.heading_b);
  psp_store_u32(ACTOR + 500, 0x0001C000);
  step(q.fn, 0);
  expect_calls({status(), departure(), motion(q.take_off), of(ge::actor_clear_velocity_acceleration::address)});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u8(WORK + 130), 1u);
  EXPECT_EQ(psp_load_u32(WORK + 48), 0u);
  EXPECT_EQ(psp_load_u32(WORK + 52), q.heading);
  EXPECT_EQ(psp_load_u32(WORK + 56), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 580), 0x41BACCCDu);
  EXPECT_EQ(psp_load_float(ACTOR + 584), -27.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -2.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);

  // The fall ends when the value at +516 is no longer above the one at +716: 10.5 against 10.0
  // keeps falling, and 10.0 against 10.0 already lands.
  psp_store_float(ACTOR + 716, 10.0f);
  psp_store_float(ACTOR + 516, 10.5f);
  step(q.fn, 1);
  expect_calls({status(), move()});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  psp_store_float(ACTOR + 516, 10.0f);
  step(q.fn, 1);
  expect_calls({status(), move(), motion(q.landing)});
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);

  psp_store_u32(ACTOR + 1040, 0xF);
  psp_store_u16(ACTOR + 188, 1);
  step(q.fn, 2);
  expect_calls({status()});
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFu);
  // The halfword is read as signed: 0xFFFE is -2 and counts as run out, while 1 still waits. On
  // leaving, only bit 0 of the flags at +1040 is cleared, so 0xF becomes 0xE.
  psp_store_u16(ACTOR + 188, 0xFFFE);
  step(q.fn, 2);
  expect_calls({status(), motion(46)});
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xEu);

  psp_store_u16(ACTOR + 188, 1);
  // A marker value: the timer must stay 5 while the motion runs and be set to 300 only on the
  // frame it ends.
  psp_store_u32(ACTOR + 1044, 5);
  step(q.fn, 3);
  expect_calls({status()});
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 5u);
  psp_store_u16(ACTOR + 188, 0);
  step(q.fn, 3);
  expect_calls({status(), motion(41), of(gt::actor_create_linked_object::address)});
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 300u);

  // Uses the 300 that step 3 left in the timer, so one frame brings it to 299.
  step(q.fn, 4);
  expect_calls({status(), of(gt::actor_update_linked_object::address)});
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 299u);
  EXPECT_EQ(step_byte(), 4u);
  // The step ends once the lowered timer is not above zero. An unsigned test would take 0x80000001
  // for a long wait and keep the linked object.
  for (const u32 t : {1u, 0u, 0x80000001u}) {  // the last one: a signed compare
    psp_store_u32(ACTOR + 1044, t);
    step(q.fn, 4);
    expect_calls({status(), of(gt::actor_update_linked_object::address), of(gt::actor_release_linked_object::address)});
    EXPECT_EQ(step_byte(), 5u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 60u);
  }

  // Alpha is 255 times the lowered timer over 60, with the fraction dropped: from 31 the timer
  // becomes 30, and 127.5 is stored as 127.
  const std::pair<u32, u32> fades[] = {{60, 250}, {31, 127}, {2, 4}};
  for (const auto& [t, alpha] : fades) {
    SCOPED_TRACE(t);
    psp_store_u32(ACTOR + 1044, t);
    step(q.fn, 5);
    expect_calls({status()});
    EXPECT_EQ(psp_load_u8(ACTOR + 560), alpha);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), t - 1);
  }
  // Starting at 1 or at 0 both finish the fade with alpha exactly 0; the 9 stored beforehand
  // proves the write. Bit 15 of the word at +1592 is cleared and its other bits stay. The step
  // byte remains 5 because the setter is a fake.
  for (const u32 t : {1u, 0u}) {
    psp_store_u32(ACTOR + 1044, t);
    psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
    psp_store_u8(ACTOR + 560, 9);
    step(q.fn, 5);
    expect_calls({status(), parked()});
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
    EXPECT_EQ(step_byte(), 5u);
  }
  // Steps past 5 must be stopped before the table is read. The slot each would use holds step 0's
  // address, so a missing range check would show up as the departure and motion calls of step 0.
  for (const u32 s : {6u, 7u, 255u}) {
    psp_store_u32(q.table + 4 * s, q.cases[0]);
    step(q.fn, s);
    expect_calls({status()});
    EXPECT_EQ(step_byte(), s);
  }
}

// The headings show the turn each variant adds. The first copies the yaw word whole, keeping bit
// 16. The others add half a turn or a quarter either way and keep 16 bits: 0x1C000 + 0x8000 =
// 0x24000, stored as 0x4000.
INSTANTIATE_TEST_SUITE_P(
    AllFour, Fam1LeapVanishTest,
    ::testing::Values(
        LeapVanish{gt::leap_vanish_0_dispatch::address, 0x09C0DE78,
                   {0x09b0a7d8, 0x09b0a84c, 0x09b0a89c, 0x09b0a8e0, 0x09b0a928, 0x09b0a960}, 31, 32, 0x0001C000, 0x00012345},
        LeapVanish{gt::leap_vanish_half_dispatch::address, 0x09C0DE90,
                   {0x09b0aa68, 0x09b0aae8, 0x09b0ab38, 0x09b0ab7c, 0x09b0abc4, 0x09b0abfc}, 33, 34, 0x4000, 0xA345},
        LeapVanish{gt::leap_vanish_minus_quarter_dispatch::address, 0x09C0DEA8,
                   {0x09b0ad08, 0x09b0ad84, 0x09b0add4, 0x09b0ae18, 0x09b0ae60, 0x09b0ae98}, 37, 38, 0x8000, 0xE345},
        LeapVanish{gt::leap_vanish_plus_quarter_dispatch::address, 0x09C0DEC0,
                   {0x09b0afa0, 0x09b0b01c, 0x09b0b06c, 0x09b0b0b0, 0x09b0b0f8, 0x09b0b130}, 35, 36, 0, 0x6345}));

TEST_F(Fam1LeaveTest, VanishFadesOverAHundredFramesThenGoesHome) {
  step(gt::fam1_vanish_and_reset::address, 0);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 100u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
  struct Row {
    u32 before, alpha;
    bool home;
  };
  // Alpha is 255 times the lowered timer over 100, cut to a byte. From 100 it is 252.45, so 252.
  // From 0 the timer drops to -1, and -2.55 is cut to -2, which the byte holds as 254. The respawn
  // call is due as soon as the lowered timer is not above zero.
  const Row rows[] = {{100, 252, false}, {51, 127, false}, {2, 2, false}, {1, 0, true}, {0, 254, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    psp_store_u32(ACTOR + 1044, r.before);
    // Cleared before each run, so the 5 checked below has to be written again on every frame of
    // the fade.
    psp_store_u16(ACTOR + 862, 0);
    step(gt::fam1_vanish_and_reset::address, 1);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), r.before - 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), r.alpha);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
    if (r.home) {
      expect_calls({of(gt::resident_actor_respawn::address)});
    } else {
      EXPECT_TRUE(log().empty());
    }
    EXPECT_EQ(step_byte(), 1u);
  }
  // Past step 1 nothing happens: a timer of 1, which would have triggered the respawn in step 1,
  // is left alone.
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::fam1_vanish_and_reset::address, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 1u);
}

// Lays out the table the re-entry searches: 8-byte records of a key and a set address, closed by
// key 0xFFFF. A set holds the address of its points, their form, their count and the action to
// start. Form 0 reads 24-byte points and form 1 reads 16-byte points, both from the same memory
// here.
class Fam1ReenterTest : public Fam1LeaveTest {
 protected:
  static constexpr u32 SET_A = 0x08D00000, SET_B = 0x08D00010, SET_END = 0x08D00020;
  static constexpr u32 POINTS = 0x08D10000;

  void SetUp() override {
    Fam1LeaveTest::SetUp();
    entry(0, 12, SET_A);
    entry(1, 50, SET_B);
    entry(2, 0xFFFF, SET_END);
    set(SET_A, POINTS, 0, 3, 2);
    set(SET_B, POINTS, 1, 4, 0xFE);
    set(SET_END, POINTS, 0, 1, 3);
    for (u32 i = 0; i < 4; ++i) {  // 24-byte points: position, then the point to face
      // Each float names its own place: 100 times the point plus the component, so the facing
      // point of point 1 reads 103, 104, 105.
      for (u32 k = 0; k < 6; ++k) psp_store_float(POINTS + 24 * i + 4 * k, static_cast<f32>(100 * i + k));
    }
    // Has bits above the low 16, so a test can tell that only 0x1234 reaches the actor's yaw word.
    yaw_answer = 0xABCD1234;
  }
  void entry(u32 index, u16 key, u32 set_address) {
    psp_store_u16(ENTRY_POINTS + 8 * index, key);
    psp_store_u16(ENTRY_POINTS + 8 * index + 2, 0x7777);
    psp_store_u32(ENTRY_POINTS + 8 * index + 4, set_address);
  }
  void set(u32 at, u32 points, u16 form, u8 count, u8 action) {
    psp_store_u32(at, points);
    psp_store_u16(at + 4, form);
    psp_store_u8(at + 6, count);
    psp_store_u8(at + 7, action);
  }
  void reenter(u16 area, u16 seed) {
    psp_store_u16(ACTOR + 666, area);
    psp_store_u16(ACTOR + 802, seed);
    step(gt::fam1_reenter_at_entry_point::address, 0);
  }
  static Call asked() { return {ge::record_mode46_value::address, RECORDS, ACTOR, 0, 0}; }
  // The position must arrive in two places, +512 and +528, each with 1.0 as its fourth component.
  // The stride depends on the set's form, 24 or 16 bytes.
  void expect_placed_at(u32 point, u32 stride) {
    const u32 p = POINTS + stride * point;
    for (const u32 base : {512u, 528u}) {
      EXPECT_EQ(psp_load_float(ACTOR + base), psp_load_float(p)) << base;
      EXPECT_EQ(psp_load_float(ACTOR + base + 4), psp_load_float(p + 4)) << base;
      EXPECT_EQ(psp_load_float(ACTOR + base + 8), psp_load_float(p + 8)) << base;
      EXPECT_EQ(psp_load_float(ACTOR + base + 12), 1.0f) << base;
    }
  }
};

// A refusal writes 2 to the byte at +468 and leaves the step at 0, so the next run with that step
// asks again. No search or action change follows it.
TEST_F(Fam1ReenterTest, OnlyStepZeroAsksAndARefusalMarksTheActor) {
  for (const u32 s : {1u, 2u, 255u}) {
    step(gt::fam1_reenter_at_entry_point::address, s);
    EXPECT_TRUE(log().empty());
  }
  answer = 0;
  psp_store_u8(ACTOR + 468, 1);
  reenter(12, 0);
  expect_calls({asked()});
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 2u);
  EXPECT_EQ(step_byte(), 0u);
}

TEST_F(Fam1ReenterTest, FacingPointFormPlacesTheSeededPointAndTurnsTowardIt) {
  psp_store_u32(ACTOR + 500, 0x77777777);
  reenter(12, 7);  // 7 mod 3: point 1
  ASSERT_EQ(log().size(), 3u);
  // The facing point is built on the stack at +16 of an 80-byte frame, so this expectation is tied
  // to the frame size as well as to the arguments.
  expect_calls({asked(), {gt::yaw_between_points::address, ACTOR, ACTOR + 512, STACK_TOP - 80 + 16, 0},
                {SETTER, ACTOR, 7, 2, 0}});
  expect_placed_at(1, 24);
  EXPECT_EQ(facing_seen[0], 103.0f);
  EXPECT_EQ(facing_seen[1], 104.0f);
  EXPECT_EQ(facing_seen[2], 105.0f);
  EXPECT_EQ(facing_seen[3], 1.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1234u);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 0u);
}

// The area's own number is the key unless its side entry is set and its counterpart is not 0xFFFF.
// So area 12 with counterpart 50 finds SET_B, but with the side entry at 0 the same 50 is ignored.
// The action byte is sign extended: 0xFE arrives as 0xFFFFFFFE.
TEST_F(Fam1ReenterTest, AreaKeysFollowTheAliasTables) {
  struct Row {
    u16 area, has_alias, alias;
    u32 set_action;  // which set was used, by its entry action
  };
  // 12 -> SET_A (action 2); 50 -> SET_B (action -2); anything else -> the end record's SET_END (3).
  const Row rows[] = {
      {12, 0, 50, 2},     {12, 1, 0xFFFF, 2},  {12, 1, 50, 0xFFFFFFFE}, {40, 1, 12, 2},
      {40, 0, 12, 3},     {40, 1, 0xFFFF, 3},  {0xFFFF, 0, 0, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.area);
    SCOPED_TRACE(r.has_alias);
    // Area 0xFFFF gets no entries in the two tables; it goes straight to the end record.
    if (r.area != 0xFFFF) {
      psp_store_u16(AREA_SIDE_TABLE + 2 * r.area, r.has_alias);
      psp_store_u16(AREA_COUNTERPART_TABLE + 2 * r.area, r.alias);
    }
    psp_store_u8(SET_B + 6, 4);
    reenter(r.area, 0);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back(), (Call{SETTER, ACTOR, 7, r.set_action, 0}));
  }
}

TEST_F(Fam1ReenterTest, YawFormTakesTheStoredYawAndAreaFiftyKeepsOnePoint) {
  // Reads the points as 16-byte records whose last word is a yaw. The upper half is set to show it
  // is dropped: 0xFFFF1000 is stored as 0x1000.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POINTS + 16 * i + 12, 0xFFFF0000 | (0x1000 * (i + 1)));
  psp_store_u16(AREA_SIDE_TABLE + 2 * 50, 0);
  // The 1 is written into the set itself and outlasts the run. With the old count of 4, seed 7
  // would have picked point 3.
  reenter(50, 7);  // area 50: the set's count becomes 1, so point 0
  expect_calls({asked(), {SETTER, ACTOR, 7, 0xFFFFFFFE, 0}});
  EXPECT_EQ(psp_load_u8(SET_B + 6), 1u);
  expect_placed_at(0, 16);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1000u);
  // Another area on the same set: seed 6 of count... still 1 from now on.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 60, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 60, 50);
  reenter(60, 6);
  expect_placed_at(0, 16);
  // With the count put back, area 60 reaches the same set through its counterpart and leaves the 4
  // alone. The cut to 1 therefore depends on the area number, not on the key that was searched.
  psp_store_u8(SET_B + 6, 4);
  reenter(60, 6);  // 6 mod 4: point 2
  expect_placed_at(2, 16);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x3000u);
  EXPECT_EQ(psp_load_u8(SET_B + 6), 4u);
}

// An unknown form, or a null point list under a known one, skips placing and turning but still
// starts the set's action. The marker values in position and yaw would show any stray write.
TEST_F(Fam1ReenterTest, OtherFormsAndNullPointsLeaveTheActorWhereItIs) {
  for (const std::pair<u16, u32>& r : {std::pair<u16, u32>{2, POINTS}, std::pair<u16, u32>{0xFFFF, POINTS},
                                      std::pair<u16, u32>{0, 0}, std::pair<u16, u32>{1, 0}}) {
    SCOPED_TRACE(r.first);
    set(SET_A, r.second, r.first, 3, 9);
    psp_store_float(ACTOR + 512, -1.0f);
    psp_store_float(ACTOR + 528, -2.0f);
    psp_store_u32(ACTOR + 500, 0x4444);
    reenter(12, 3);  // 3 mod 3: point 0, at the list's start
    expect_calls({asked(), {SETTER, ACTOR, 7, 9, 0}});
    EXPECT_EQ(psp_load_float(ACTOR + 512), -1.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 528), -2.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x4444u);
  }
}

// When the record found has a null set, the setter is called with group 0. The word at +1476 then
// decides: zero gives action 12, nonzero gives action 10 and also writes 5 to the byte at +1204.
TEST_F(Fam1ReenterTest, NoSetFallsBackToGroupZero) {
  entry(0, 0xFFFF, 0);  // the table ends at once, with no set
  psp_store_u32(ACTOR + 1476, 0);
  psp_store_u8(ACTOR + 1204, 0);
  reenter(12, 0);
  expect_calls({asked(), {SETTER, ACTOR, 0, 12, 0}});
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 0u);
  psp_store_u32(ACTOR + 1476, 0x08E00000);
  reenter(12, 0);
  expect_calls({asked(), {SETTER, ACTOR, 0, 10, 0}});
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  // The first record's key ends the table: its own set word is used.
  entry(0, 0xFFFF, SET_A);
  reenter(12, 0);
  EXPECT_EQ(log().back(), (Call{SETTER, ACTOR, 7, 2, 0}));
}

struct Hop {
  u32 fn;
  u32 heading;    // from the yaw word 0x0001C000
  u32 heading_b;  // from the yaw word 0x00012345
};

class Fam1HopTest : public Fam1LeaveTest, public ::testing::WithParamInterface<Hop> {};

// Unlike the longer leap, this one has no ground test: it moves and fades together for 40 frames,
// then parks.
TEST_P(Fam1HopTest, HopsFortyFramesWhileFadingThenParks) {
  const Hop& h = GetParam();
  psp_store_u32(ACTOR + 500, 0x0001C000);
  psp_store_u32(ACTOR + 500, 0x00012345);
  step(h.fn, 0);
  EXPECT_EQ(psp_load_u32(WORK + 52), h.heading_b);
  psp_store_u32(ACTOR + 500, 0x0001C000);
  psp_store_u8(ACTOR + 1397, 0);
  // Spoiled again after the first run, so the values checked next must all come from the second
  // one.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(WORK + 48 + 4 * i, 0x5555);
  step(h.fn, 0);
  expect_calls({status(), departure(), motion(45), of(ge::actor_clear_velocity_acceleration::address)});
  EXPECT_EQ(psp_load_u8(ACTOR + 1397), 2u);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u8(WORK + 130), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 630), 1u);
  EXPECT_EQ(psp_load_u32(WORK + 48), 0u);
  EXPECT_EQ(psp_load_u32(WORK + 52), h.heading);
  EXPECT_EQ(psp_load_u32(WORK + 56), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 580), 0x41BACCCDu);
  EXPECT_EQ(psp_load_float(ACTOR + 584), -27.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -2.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 40u);

  psp_store_u32(ACTOR + 500, 0);  // the direction was taken at the start
  // Alpha is 255 times the lowered timer over 40: from 40 that is 248.6, stored as 248, and from 2
  // it is 6.375, stored as 6.
  const std::pair<u32, u32> fades[] = {{40, 248}, {21, 127}, {2, 6}};
  for (const auto& [t, alpha] : fades) {
    SCOPED_TRACE(t);
    psp_store_u32(ACTOR + 1044, t);
    psp_store_u8(ACTOR + 1397, 0);
    step(h.fn, 1);
    expect_calls({status(), move()});
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), t - 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), alpha);
    EXPECT_EQ(psp_load_u8(ACTOR + 1397), 2u);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(psp_load_u32(WORK + 52), h.heading);
  }
  // 0xFFFFFF00 is negative as a signed timer, so it ends the hop like 1 and 0 do. The action moves
  // the step byte to 2 itself, which is why it changes although the setter is a fake.
  for (const u32 t : {1u, 0u, 0xFFFFFF00u}) {
    psp_store_u32(ACTOR + 1044, t);
    psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
    step(h.fn, 1);
    expect_calls({status(), move(), parked()});
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
    EXPECT_EQ(step_byte(), 2u);
  }
  // The byte at +1397 is written again even after the hop is over, so it has to be refreshed in
  // every step, not just while moving.
  psp_store_u8(ACTOR + 1397, 0);
  step(h.fn, 2);
  expect_calls({status()});
  EXPECT_EQ(psp_load_u8(ACTOR + 1397), 2u);
}

// The same four turns as the long leap, with the yaw word copied whole when nothing is added:
// 0x12345 + 0xC000 = 0x1E345, stored as 0xE345.
INSTANTIATE_TEST_SUITE_P(AllFour, Fam1HopTest,
                         ::testing::Values(Hop{gt::fam1_leap_off_fade_0000::address, 0x0001C000, 0x00012345},
                                           Hop{gt::fam1_leap_off_fade_8000::address, 0x4000, 0xA345},
                                           Hop{gt::fam1_leap_off_fade_c000::address, 0x8000, 0xE345},
                                           Hop{gt::fam1_leap_off_fade_4000::address, 0, 0x6345}));

}  // namespace
