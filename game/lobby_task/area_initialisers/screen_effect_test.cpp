// The screen effect prop: initialiser, queue, start handler with its slot tables, the fall
// slots' random set-up, the run handler's end at frame 147, and the three groups' updates.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/eboot/camera.h"
#include "game_records/lobby_task/fall_slot.h"
#include "game_records/lobby_task/fall_slot_entry.h"
#include "game_records/lobby_task/pop_slot.h"
#include "game_records/lobby_task/pop_slot_entry.h"
#include "game_records/lobby_task/screen_effect_prop.h"

namespace {

namespace lt = game::lobby_task;

constexpr u32 CAMERA = 0x08DC0000;
constexpr u32 VTABLE_COPY = 0x08DC8000;
constexpr u32 SET_UP = 0x08DC9000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Runs the prop's handlers one call at a time on a record in guest memory. Words a test does not
// set keep the fixture's fill of 0x77770000 plus their offset, so an untouched field can be
// recognised, and random draws come from the rolls list in order.
class ScreenEffectTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // The start state gets a different value from the run and draw states, so a check for an
    // installed handler can tell the start record from the run record.
    put_handler(SCREEN_EFFECT_START_STATE, 0x1000);
    put_handler(SCREEN_EFFECT_RUN_STATE, 0x2000);
    put_handler(SCREEN_EFFECT_DRAW_STATE, 0x2000);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Camera z axis (0, 0, 1, w 0x1234) at the position (10, 20, 30).
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(CAMERA + CAMERA_TO_WORLD_Z_AXIS + 4 * i, i == 2 ? 1.0f : 0.0f);
      // Origin words are 10, 20, 30 and 40. The fourth differs from the z axis's fourth word, so a
      // test can see which of the two a computed position took it from.
      psp_store_float(CAMERA + CAMERA_TO_WORLD_ORIGIN + 4 * i, 10.0f * (i + 1));
    }
    // A bit pattern no float sum here would give: finding it in a position shows that the word was
    // copied and not computed.
    psp_store_u32(CAMERA + CAMERA_TO_WORLD_Z_AXIS + 12, 0x1234);
    for (u32 i = 0; i < 12; ++i) {
      const u32 e = POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * i;
      psp_store_u16(e + POP_SLOT_ENTRY_PART, 40 + i);
      psp_store_u16(e + POP_SLOT_ENTRY_DEPTH, 100 + i);
      // Read as signed, slot 3's value is -4, which tests the sign extension of the offset.
      psp_store_u16(e + POP_SLOT_ENTRY_DX, 0xFFFF - i);  // -1 - i
      psp_store_u16(e + POP_SLOT_ENTRY_DY, 2 * i);
      psp_store_u8(e + POP_SLOT_ENTRY_START, i);
      // The low four bits choose the spin class and bit 4 reverses the spin; values up to 11 leave
      // that bit clear, so a test that wants a reversed spin sets it itself.
      psp_store_u8(e + POP_SLOT_ENTRY_FLAGS, i);  // spin classes 0 to 11, bit 4 never
    }
    for (u32 i = 0; i < 20; ++i) {
      // Each slot has its own base and step, so a value taken from a neighbour's entry gives a
      // wrong side or delay.
      psp_store_u16(FALL_SLOT_ENTRIES + FALL_SLOT_ENTRY_SIZE * i + FALL_SLOT_ENTRY_BASE, 10 * i);
      psp_store_u16(FALL_SLOT_ENTRIES + FALL_SLOT_ENTRY_SIZE * i + FALL_SLOT_ENTRY_STEP, i);
    }
  }
  static u32 pop(u32 i) { return RECORD + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * i; }
  static u32 fall(u32 i) { return RECORD + SCREEN_EFFECT_PROP_FALL_SLOTS + FALL_SLOT_SIZE * i; }
  void call_on_record(u32 address) {
    reg(R_A0) = RECORD;
    run(address);
  }
  // The group updates read this counter but do not step it; only the run handler does. A test can
  // therefore place an update at any frame directly.
  void counter(u32 t) { psp_store_u16(RECORD + SCREEN_EFFECT_PROP_COUNTER, t); }
};

// The second half puts 0 in the start state and checks that the record's existing handler, 0x900,
// survives another initialisation.
TEST_F(ScreenEffectTest, InitialiserInstallsTheStartRecord) {
  call_on_record(lt::area_rec_init_c::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SCREEN_EFFECT_START_STATE));
  put_handler(SCREEN_EFFECT_START_STATE, 0);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x900);
  call_on_record(lt::area_rec_init_c::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u);
}

TEST_F(ScreenEffectTest, QueuedInPassEightWhileRunning) {
  fake_fn(game::eboot::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    u32 differ = 0;
    // Stands in for the comparison of two handler records: the differences of all three words are
    // gathered, so a single unequal word yields 1.
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0;
  });
  psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
  fake_logged(game::eboot::draw_list_insert::address, "draw_list_insert", [this] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A2), RECORD);
  });
  copy_handler(RECORD + AREA_SUB_RECORD_HANDLER, SCREEN_EFFECT_DRAW_STATE);
  EXPECT_EQ(queue(lt::screen_effect_queue::address, RECORD),
            (std::vector<Queued>{{8, RECORD + SCREEN_EFFECT_PROP_ANCHOR, 1}}));
  // Changes only the last of the handler's three words. That is enough for the records to differ,
  // and nothing is queued.
  psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8, 0x2003);
  EXPECT_TRUE(queue(lt::screen_effect_queue::address, RECORD).empty());
}

// Four rolls are used in a fixed order: angle, side, height, delay. 365 wraps to 5 degrees; 33
// gives 13 - 10 = 3 on top of the base 70; 47 gives a height of 107; 19 with a step of -2 gives 19
// - 6 = 13.
TEST_F(ScreenEffectTest, FallSlotInitDrawsAngleSideHeightAndDelay) {
  psp_store_u16(FALL_SLOT_ENTRIES + FALL_SLOT_ENTRY_SIZE * 7 + FALL_SLOT_ENTRY_STEP, 0xFFFE);  // -2
  // Starts as a falling slot, so the 0 expected below proves that the set-up resets the state.
  psp_store_u8(fall(7) + FALL_SLOT_STATE, 1);
  rolls = {365, 33, 47, 19};  // 5 degrees; 13 - 10; 7 + 100; 19 + 3 x -2
  reg(R_A0) = RECORD;
  reg(R_A1) = 7;
  run(lt::fall_slot_init::address);
  EXPECT_EQ(psp_load_u8(fall(7) + FALL_SLOT_STATE), 0u);
  EXPECT_EQ(psp_load_float(fall(7) + FALL_SLOT_ANGLE), 5.0f / 360.0f * TWO_PI);
  EXPECT_EQ(psp_load_u32(fall(7) + FALL_SLOT_SPIN), 0x3D567751u);
  EXPECT_EQ(psp_load_float(fall(7) + FALL_SLOT_SIDE), 70.0f + 3.0f);
  EXPECT_EQ(psp_load_float(fall(7) + FALL_SLOT_HEIGHT), 107.0f);
  EXPECT_EQ(psp_load_u16(fall(7) + FALL_SLOT_DELAY), 13u);
  rolls = {0, 0, 0, 0};
  reg(R_A0) = RECORD;
  reg(R_A1) = 7;
  run(lt::fall_slot_init::address);
  // The delay is an unsigned halfword in the record, so -6 is stored as 0xFFFA; nothing clamps it
  // at 0.
  EXPECT_EQ(psp_load_u16(fall(7) + FALL_SLOT_DELAY), 0xFFFAu) << "0 + 3 x -2 as 16 bits";
}

TEST_F(ScreenEffectTest, StartFillsTheSlotsAndPlacesTheAnchor) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, VTABLE_COPY);
  // The start handler is expected to call through this vtable entry exactly once, with the record
  // in a0.
  psp_store_u32(VTABLE_COPY + AREA_SUB_RECORD_VT_START, SET_UP);
  fake_fn(SET_UP, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
  // With bit 4 set, slot 1's expected spin below has its sign bit set, unlike those of slots 0 and
  // 2.
  psp_store_u8(POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * 1 + POP_SLOT_ENTRY_FLAGS, 0x11);  // class 1, reversed
  psp_store_u8(POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * 4 + POP_SLOT_ENTRY_FLAGS, 0x13);  // class 3, reversed
  // Class 3 assigns no spin of its own, so slot 3 keeps this 0.5. Slot 4 has the same class with
  // the reverse bit, and what it already held is negated to -0.5.
  psp_store_float(pop(3) + POP_SLOT_SPIN, 0.5f);
  psp_store_float(pop(4) + POP_SLOT_SPIN, 0.5f);
  // Twenty fall slots at four draws each use all 80 rolls. With every roll 1, the height is 101
  // and the delay is 1 plus three times the slot's step.
  rolls.assign(80, 1);
  // The counter and the fade state start out non-zero so that the start handler's clearing of them
  // is visible.
  counter(99);
  psp_store_u8(RECORD + SCREEN_EFFECT_PROP_FADE_STATE, 1);
  call_on_record(lt::screen_effect_start::address);
  EXPECT_EQ(half(SCREEN_EFFECT_PROP_COUNTER), 0u);
  EXPECT_EQ(byte(SCREEN_EFFECT_PROP_FADE_STATE), 0u);
  const u32 spins[5] = {0x3D1FA877, 0xBCAB92A7, 0x3C2B92A7, std::bit_cast<u32>(0.5f), std::bit_cast<u32>(-0.5f)};
  for (u32 i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u8(pop(i) + POP_SLOT_STATE), 0u);
    EXPECT_EQ(psp_load_u16(pop(i) + POP_SLOT_START), i);
    EXPECT_EQ(psp_load_u32(pop(i) + POP_SLOT_SCALE), 0u);
    EXPECT_EQ(psp_load_u32(pop(i) + POP_SLOT_ANGLE), 0u);
    if (i < 5) { EXPECT_EQ(psp_load_u32(pop(i) + POP_SLOT_SPIN), spins[i]); }
  }
  for (u32 i = 0; i < 20; ++i) {
    EXPECT_EQ(psp_load_u8(fall(i) + FALL_SLOT_STATE), 0u);
    EXPECT_EQ(psp_load_float(fall(i) + FALL_SLOT_HEIGHT), 101.0f);
    EXPECT_EQ(psp_load_u16(fall(i) + FALL_SLOT_DELAY), 1 + 3 * i);
  }
  // Anchor: -40 along z from (10, 20, 30); the fourth word the camera's.
  EXPECT_EQ(fl(SCREEN_EFFECT_PROP_ANCHOR), 10.0f);
  // The camera's z axis has no x or y part, so only z moves: 30 - 40 = -10.
  EXPECT_EQ(fl(SCREEN_EFFECT_PROP_ANCHOR + 4), 20.0f);
  EXPECT_EQ(fl(SCREEN_EFFECT_PROP_ANCHOR + 8), -10.0f);
  EXPECT_EQ(word(SCREEN_EFFECT_PROP_ANCHOR + 12), 0x1234u);
  EXPECT_EQ(calls(SET_UP), 1u);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SCREEN_EFFECT_RUN_STATE));
}

// Stepping from 146 to 147 clears bit 0 of the flags, taking 3 to 2. The anchor still holds its
// old word, so the ending frame does not do the camera follow-up.
TEST_F(ScreenEffectTest, RunEndsAtFrame147AndChangesNothingElse) {
  counter(146);
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  const u32 anchor = word(SCREEN_EFFECT_PROP_ANCHOR);
  call_on_record(lt::screen_effect_run::address);
  EXPECT_EQ(half(SCREEN_EFFECT_PROP_COUNTER), 147u);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 2u);
  EXPECT_EQ(word(SCREEN_EFFECT_PROP_ANCHOR), anchor);
}

TEST_F(ScreenEffectTest, RunStepsTheGroupsAndFollowsTheCamera) {
  // State 2 is inert for both kinds of slot, which leaves the fade group and the anchor as the
  // only things this run can change.
  for (u32 i = 0; i < 12; ++i) psp_store_u8(pop(i) + POP_SLOT_STATE, 2);
  for (u32 i = 0; i < 20; ++i) psp_store_u8(fall(i) + FALL_SLOT_STATE, 2);
  psp_store_u8(RECORD + SCREEN_EFFECT_PROP_FADE_STATE, 0);
  counter(19);
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  call_on_record(lt::screen_effect_run::address);
  EXPECT_EQ(half(SCREEN_EFFECT_PROP_COUNTER), 20u);
  // The counter was 19 before the call, so the group turning on at 20 shows that the counter steps
  // before the groups are updated.
  EXPECT_EQ(byte(SCREEN_EFFECT_PROP_FADE_STATE), 1u);
  EXPECT_EQ(fl(SCREEN_EFFECT_PROP_FADE_ALPHA), 0.0f);
  EXPECT_EQ(fl(SCREEN_EFFECT_PROP_ANCHOR + 8), -10.0f);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
}

TEST_F(ScreenEffectTest, FadeGroupTurnsOnAtTwentyAndFadesInOverTen) {
  struct Case {
    u32 state, t;
    u32 state_after;
    f32 alpha;  // -1: untouched
  };
  // Alpha is the number of frames since 20 times a tenth: frame 29 gives nine tenths, and from
  // frame 30 it is held at exactly 1. State 0 before frame 20 and state 2 at any time leave the -1
  // in place.
  const Case cases[] = {{0, 19, 0, -1.0f}, {0, 20, 1, 0.0f},  {1, 29, 1, 9.0f * std::bit_cast<f32>(0x3DCCCCCDu)},
                        {1, 30, 1, 1.0f},  {1, 500, 1, 1.0f}, {2, 25, 2, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    psp_store_u8(RECORD + SCREEN_EFFECT_PROP_FADE_STATE, c.state);
    set(SCREEN_EFFECT_PROP_FADE_ALPHA, -1.0f);
    counter(c.t);
    call_on_record(lt::fade_group_update::address);
    EXPECT_EQ(byte(SCREEN_EFFECT_PROP_FADE_STATE), c.state_after);
    EXPECT_EQ(fl(SCREEN_EFFECT_PROP_FADE_ALPHA), c.alpha);
  }
}

TEST_F(ScreenEffectTest, PopSlotsGrowSettleAndSpin) {
  // Parks all the slots, so that only the one reset below can react.
  for (u32 i = 0; i < 12; ++i) psp_store_u8(pop(i) + POP_SLOT_STATE, 2);
  const u32 p = pop(3);  // start frame 3, depth 103, dx -4, dy 6
  psp_store_u8(p + POP_SLOT_STATE, 0);
  psp_store_u16(p + POP_SLOT_START, 3);
  psp_store_float(p + POP_SLOT_SCALE, 0.0f);
  psp_store_float(p + POP_SLOT_ANGLE, 0.0f);
  psp_store_float(p + POP_SLOT_SPIN, 0.5f);
  struct Case {
    u32 t;
    u32 state;
    f32 scale, angle;
  };
  const f32 grow = std::bit_cast<f32>(0x3E99999Au);
  // Each row is a single update, and the scale carries over from row to row though the frames
  // jump. From start frame 3 it adds the growth step, at 9 and 10 it takes 0.25 off, and at 11 it
  // is set to exactly 1.0 whatever it had reached. The spin is not yet added at 11 but is at 40.
  const Case cases[] = {{2, 0, 0.0f, 0.0f},          {3, 1, grow, 0.0f},
                        {8, 1, grow + grow, 0.0f},   {9, 1, grow + grow - 0.25f, 0.0f},
                        {10, 1, grow + grow - 0.25f - 0.25f, 0.0f},
                        {11, 1, 1.0f, 0.0f},         {40, 1, 1.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    counter(c.t);
    call_on_record(lt::pop_slots_update::address);
    EXPECT_EQ(psp_load_u8(p + POP_SLOT_STATE), c.state);
    EXPECT_EQ(psp_load_float(p + POP_SLOT_SCALE), c.scale);
    EXPECT_EQ(psp_load_float(p + POP_SLOT_ANGLE), c.angle);
  }
  // The position is the camera origin plus the depth along its z axis, with the entry's offsets on
  // x and y: (10 - 4, 20 + 6, 30 + 103).
  EXPECT_EQ(psp_load_float(p + POP_SLOT_POSITION), 10.0f - 4.0f);
  EXPECT_EQ(psp_load_float(p + POP_SLOT_POSITION + 4), 20.0f + 6.0f);
  EXPECT_EQ(psp_load_float(p + POP_SLOT_POSITION + 8), 30.0f + 103.0f);
  EXPECT_EQ(psp_load_u32(p + POP_SLOT_POSITION + 12), 0x1234u);
  // Slot 4 at 32 bytes a slot, plus 4 for the scale, is the fill value for that offset: the update
  // wrote nothing to a parked slot.
  EXPECT_EQ(psp_load_u32(pop(4) + POP_SLOT_SCALE), 0x77770000u + SCREEN_EFFECT_PROP_POP_SLOTS + 4 * 32 + 4) << "inert slots";
}

// All twelve slots are waiting with start frame 0, so one update must move each of them to state 1
// with one growth step; a loop stopping short leaves a slot at 0.
TEST_F(ScreenEffectTest, EveryPopSlotIsVisited) {
  for (u32 i = 0; i < 12; ++i) {
    psp_store_u8(pop(i) + POP_SLOT_STATE, 0);
    psp_store_u16(pop(i) + POP_SLOT_START, 0);
    psp_store_float(pop(i) + POP_SLOT_SCALE, 0.0f);
  }
  counter(1);
  call_on_record(lt::pop_slots_update::address);
  for (u32 i = 0; i < 12; ++i) {
    EXPECT_EQ(psp_load_u8(pop(i) + POP_SLOT_STATE), 1u) << i;
    EXPECT_EQ(psp_load_float(pop(i) + POP_SLOT_SCALE), std::bit_cast<f32>(0x3E99999Au)) << i;
  }
}

// One step lowers the height by 6, and -94 - 6 is exactly -100. The slot starts over only when it
// is strictly below that limit. Slot 19 is the last, so this also checks the end of the loop.
TEST_F(ScreenEffectTest, AFallSlotAtExactlyMinus100KeepsFalling) {
  for (u32 i = 0; i < 20; ++i) psp_store_u8(fall(i) + FALL_SLOT_STATE, 2);
  psp_store_u8(fall(19) + FALL_SLOT_STATE, 1);
  psp_store_u16(fall(19) + FALL_SLOT_DELAY, 3);
  psp_store_float(fall(19) + FALL_SLOT_HEIGHT, -94.0f);
  counter(80);
  call_on_record(lt::fall_slots_update::address);
  EXPECT_EQ(psp_load_float(fall(19) + FALL_SLOT_HEIGHT), -100.0f);
  EXPECT_EQ(psp_load_u8(fall(19) + FALL_SLOT_STATE), 1u);
  // While a slot falls, its delay field serves as the sway counter and counts up, here from 3 to
  // 4.
  EXPECT_EQ(psp_load_u16(fall(19) + FALL_SLOT_DELAY), 4u);
}

// Follows one slot through its whole cycle on successive updates: held before frame 60, counting
// down, falling, and set up again once it is below -100.
TEST_F(ScreenEffectTest, FallSlotsWaitFallSwayAndStartOver) {
  for (u32 i = 0; i < 20; ++i) psp_store_u8(fall(i) + FALL_SLOT_STATE, 2);
  const u32 q = fall(5);
  psp_store_u8(q + FALL_SLOT_STATE, 0);
  psp_store_u16(q + FALL_SLOT_DELAY, 2);
  psp_store_float(q + FALL_SLOT_ANGLE, 1.0f);
  psp_store_float(q + FALL_SLOT_SPIN, 0.25f);
  psp_store_float(q + FALL_SLOT_SIDE, 7.0f);
  psp_store_float(q + FALL_SLOT_HEIGHT, -90.0f);
  counter(59);
  call_on_record(lt::fall_slots_update::address);
  EXPECT_EQ(psp_load_u16(q + FALL_SLOT_DELAY), 2u) << "nothing before frame 60";
  counter(60);
  call_on_record(lt::fall_slots_update::address);
  EXPECT_EQ(psp_load_u16(q + FALL_SLOT_DELAY), 1u);
  EXPECT_EQ(psp_load_u8(q + FALL_SLOT_STATE), 0u);
  rolls = {15};  // the sway counter starts at 15 mod 10 = 5
  // The delay goes from 1 to 0, which starts the fall, and the first falling step happens in this
  // same call: -90 becomes -96 and the angle takes its first 0.25.
  call_on_record(lt::fall_slots_update::address);
  EXPECT_EQ(psp_load_u8(q + FALL_SLOT_STATE), 1u);
  EXPECT_EQ(psp_load_float(q + FALL_SLOT_HEIGHT), -96.0f);
  EXPECT_EQ(psp_load_float(q + FALL_SLOT_ANGLE), 1.25f);
  // The rolled 5 is used for this step's sway and then incremented, so 6 is stored.
  EXPECT_EQ(psp_load_u16(q + FALL_SLOT_DELAY), 6u);
  // Six degrees for each count: 5 gives 30 degrees, a sine of one half and a sway of 15. The side
  // of 7 thus becomes -8, and x is 2.
  const f32 sway = game::eboot::model_math::sin(5.0f * 6.0f / 360.0f * TWO_PI) * 30.0f;
  EXPECT_EQ(psp_load_float(q + FALL_SLOT_POSITION), 10.0f + (7.0f - sway));
  EXPECT_EQ(psp_load_float(q + FALL_SLOT_POSITION + 4), 20.0f + -96.0f);
  EXPECT_EQ(psp_load_float(q + FALL_SLOT_POSITION + 8), 30.0f - 230.0f);
  // Below -100 it is drawn anew (four draws) and its new delay counts one on.
  rolls = {0, 0, 0, 4};
  call_on_record(lt::fall_slots_update::address);
  EXPECT_EQ(psp_load_u8(q + FALL_SLOT_STATE), 0u);
  EXPECT_EQ(psp_load_float(q + FALL_SLOT_HEIGHT), 100.0f);
  // The step from -96 to -102 passes the limit. The new delay is 4 + 3 x 5 = 19, and the same
  // call's increment, still run for a slot that was falling, makes it 20.
  EXPECT_EQ(psp_load_u16(q + FALL_SLOT_DELAY), 4u + 3 * 5 + 1);
}

// The countdown decrements first and starts the fall only on reaching 0. A delay of 0 therefore
// becomes 0xFFFF and goes on counting down from there instead of starting at once.
TEST_F(ScreenEffectTest, AZeroDelayWrapsAndKeepsWaiting) {
  for (u32 i = 0; i < 20; ++i) psp_store_u8(fall(i) + FALL_SLOT_STATE, 2);
  psp_store_u8(fall(0) + FALL_SLOT_STATE, 0);
  psp_store_u16(fall(0) + FALL_SLOT_DELAY, 0);
  counter(70);
  call_on_record(lt::fall_slots_update::address);
  EXPECT_EQ(psp_load_u16(fall(0) + FALL_SLOT_DELAY), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(fall(0) + FALL_SLOT_STATE), 0u);
}

// A null record returns 0 and writes nothing, so the vtable word keeps its fill. For a real record
// the address is returned and the vtable left in place is the last one in the chain,
// AREA_PROP_NODE_END_VTABLE.
TEST_F(ScreenEffectTest, DestructorWalksTheTablesDown) {
  reg(R_A0) = 0;
  run(lt::screen_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_VTABLE), 0x77770000u);
  reg(R_A0) = RECORD;
  run(lt::screen_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(word(AREA_SUB_RECORD_VTABLE), AREA_PROP_NODE_END_VTABLE);
}

}  // namespace
