// The em55 task object: construction and destruction, the init's copies and list link, the start
// with its record adjustment and vectors, the motion check and the vector reset.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em55/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

// Runs the em55 task object's routines on objects laid out by hand in guest memory, with the
// base-class functions faked to check what they are given and to leave marks that later steps
// depend on. The object reaches its owner through the slot number it holds and the actor table, so
// start and the motion check need both filled in first. Arguments go in through a0 to a2 and are
// set again before each call. Results are read from the object, the owner and the manager's list
// head, and the fakes' call counts show which base steps ran.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08D00000, ACTORS = 0x08D20000;
constexpr u32 VTABLE = 0x08D30000, SLOT36 = 0x08D40000;

// Gives each test a manager, an actor table and a working vector test; the other base functions
// are faked where a test needs them.
class Em55TaskObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ACTORS);
    // Looks at the bits, not at the float values: the three words are ORed, so a vector holding
    // just -0.0 (0x80000000) counts as nonzero.
    fake_fn(game::eboot::vec3_bits_nonzero::address, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }

  // An object bound to OWNER in entity slot 3, ready for start: the record load writes `value`
  // at +28 and selector index 2 at +38.
  void prepare_start(u32 value, u32 half_blend, u32 motion_start) {
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 3);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 7);
    // Slot 3 of a table of 4-byte pointers, hence offset 12. Start stops at once if this word is
    // 0.
    psp_store_u32(ACTORS + TASK_ACTOR_SLOTS_ACTORS + 12, OWNER);
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
    // Start calls through the object's own table, so a table made by the test is enough to lead
    // the virtual call to the fake.
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 0x21);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, half_blend);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, motion_start);
    // Offset 8 is word 2, the index the faked record load writes; start must copy this word into
    // the object.
    psp_store_u32(EM55_SELECTOR_TABLE + 8, 0x5E1EC7u);
    // A leftover value, so that the clearing done by start can be seen.
    psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 0x1234);
    fake_fn(gt::task_object_set_flags192::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      EXPECT_EQ(guest_regs.r[R_A1], 0x20u);
    });
    // The delay byte is written here and not by the test itself, because start adjusts what the
    // record load has just put there. value is captured by copy, as the fake runs after this
    // function has returned.
    fake_fn(gt::task_object_load_record::address, [value] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      EXPECT_EQ(guest_regs.r[R_A1], OWNER);
      EXPECT_EQ(guest_regs.r[R_A2], 7u);
      EXPECT_EQ(guest_regs.r[R_A3], EM55_TASK_RECORD_TABLE);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, value);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
    });
    // The serial 9 written here is checked by the slot 36 fake, which ties the order together:
    // record load, then serial, then the virtual call.
    fake_fn(gt::task_object_take_serial::address, [] {
      EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX), 2u);  // after the record load
      psp_store_u8(OBJECT + TASK_OBJECT_SERIAL, 9);
    });
    fake_fn(SLOT36, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
      EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_SERIAL), 9u);
    });
  }

  void set_vector(u32 at, u32 x, u32 y, u32 z) {
    psp_store_u32(at, x);
    psp_store_u32(at + 4, y);
    psp_store_u32(at + 8, z);
  }
  void expect_vector(u32 x, u32 y, u32 z) {
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), x);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), y);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), z);
  }
};

// The faked base constructor stores a table of its own, so the em55 table survives only if it is
// written after the base call. The kind byte 3 shows that the rest of the base's work is kept.
TEST_F(Em55TaskObjectTest, ConstructRunsTheBaseThenTakesItsOwnTableAlsoFromTheOverlayEntry) {
  fake_fn(gt::task_object_construct::address, [] {
    psp_store_u32(guest_regs.r[R_A0] + TASK_OBJECT_VTABLE, 0x089BD24Cu);
    psp_store_u8(guest_regs.r[R_A0] + TASK_OBJECT_HIT_TARGET_KIND, 3);
  });
  // The overlay entry runs on into the constructor with a0 unchanged, so both addresses must give
  // the same object and result.
  const u32 entries[] = {em::em55_task_object_construct::address, em::em55_overlay_entry::address};
  for (u32 entry : entries) {
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    call(entry);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM55_TASK_OBJECT_VTABLE);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_HIT_TARGET_KIND), 3u);
  }
  // One base call per entry: the overlay entry adds none of its own.
  EXPECT_EQ(calls(gt::task_object_construct::address), 2u);
}

// The flag is the low halfword, read as signed, and deletes from 1 up. 0x8000 and 0xFFFF are
// negative and 0x10000 is cut to 0, so none of them deletes; 0x10001 is cut to 1 and does.
TEST_F(Em55TaskObjectTest, DestroyDeletesOnlyForAPositiveFlag) {
  fake_fn(gt::task_object_destruct::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    // The object's table pointer is set back to the em55 table before the base destructor runs,
    // and the base is told not to delete, since that is decided afterwards.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VTABLE), EM55_TASK_OBJECT_VTABLE);
  });
  fake_fn(gt::task_object_delete::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  const struct {
    u32 flag, deletes;
  } cases[] = {{1, 1}, {0x7FFF, 1}, {0, 0}, {0x8000, 0}, {0xFFFF, 0}, {0x10000, 0}, {0x10001, 1}};
  u32 deleted = 0;
  for (const auto& c : cases) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    call(em::em55_task_object_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    // The call counter runs on through the loop, so it is compared with a running total: 1, 2, 2,
    // 2, 2, 2, 3.
    deleted += c.deletes;
    EXPECT_EQ(calls(gt::task_object_delete::address), deleted) << c.flag;
  }
  // The base destructor runs for each of the seven flags, whether or not the object is deleted.
  EXPECT_EQ(calls(gt::task_object_destruct::address), 7u);
}

// The delete flag is set on purpose: the test for a null object has to come before the table write
// and both base calls.
TEST_F(Em55TaskObjectTest, DestroyOfNoObjectTouchesNothing) {
  fake_fn(gt::task_object_destruct::address, [] { ADD_FAILURE(); });
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em55_task_object_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Two objects are initialised in turn, the first into an empty list and the second in front of it.
// Several inputs are wider than their fields to show the cut: slot 0x1205 is kept as 5, row number
// 0x10B as 0x0B, and the yaw 0x0003C001 whole in the angle but as 0xC001 in the halfword.
TEST_F(Em55TaskObjectTest, InitCopiesTheOwnerAndLinksFirst) {
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x1205);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 4);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1017);
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x0003C001);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x111);
  psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x333);
  psp_store_float(OWNER + GAME_ACTOR_POSITION, 1.5f);
  psp_store_float(OWNER + GAME_ACTOR_POSITION_Y, -2.5f);
  psp_store_float(OWNER + GAME_ACTOR_POSITION_Z, 8.0f);
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 5);
  psp_store_u8(OWNER + GAME_ACTOR_SPAWN_HOLD, 6);
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
  constexpr u32 SECOND = OBJECT + 0x1000;
  // Must be replaced by 0 when the object becomes the head; left in place, a walk backwards would
  // run off into this address.
  psp_store_u32(SECOND + TASK_OBJECT_PREV, 0x5A5A5A5A);  // a link left from the object's last use
  for (u32 object : {OBJECT, SECOND}) {
    reg(R_A0) = object;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x10B;
    call(em::em55_entry_118::address);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_CLASS_CODE), 31u);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_KIND), 0x0Bu);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_OWNER_INDEX), 5u);
    EXPECT_EQ(psp_load_u8(object + TASK_OBJECT_OWNER_STATE), 4u);
    EXPECT_EQ(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER), 1017u);
    EXPECT_EQ(psp_load_u32(object + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(object + TASK_OBJECT_OWNER_YAW), 0xC001u);
    EXPECT_EQ(psp_load_float(object + TASK_OBJECT_POSITION), 1.5f);
    EXPECT_EQ(psp_load_float(object + TASK_OBJECT_POSITION + 4), -2.5f);
    EXPECT_EQ(psp_load_float(object + TASK_OBJECT_POSITION + 8), 8.0f);
    EXPECT_EQ(psp_load_u32(object + TASK_OBJECT_ANGLE_X), 0x111u);
    EXPECT_EQ(psp_load_u32(object + TASK_OBJECT_ANGLE_Y), 0x0003C001u);
    // Angle z directly follows angle y, so this reads the owner's roll.
    EXPECT_EQ(psp_load_u32(object + TASK_OBJECT_ANGLE_Y + 4), 0x333u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_SPAWN_HOLD), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), object);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), object);
  }
  // From the head the list now reads SECOND, then OBJECT, then 0. With an empty list the init
  // writes neither link of the new object, so this 0 is the one that was there before: a first
  // object has to come with cleared links.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), SECOND);
  EXPECT_EQ(psp_load_u32(SECOND + TASK_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(SECOND + TASK_OBJECT_PREV), 0u);
  // The count began at 4 and grew by one for each of the two inits.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 6u);
}

// The new value is the record's value plus a - c - 1, where a is the size of the half blend's
// remainder by 100 and c is the motion start. The first row gives 10 + 50 - 0 - 1 = 59, the fourth
// 20 + 99 - 5 - 1 = 113. The sum is kept to a byte and one that reads negative becomes 0. A value
// of 0 is not adjusted at all; otherwise the last row would give 49.
TEST_F(Em55TaskObjectTest, StartAdjustsTheRecordsFirstValueByTheOwnersMotion) {
  const struct {
    u32 value, half_blend, motion_start, expected;
  } cases[] = {
      {10, 0xFF06, 0, 59},  // -250: r = -50, a = 50
      {20, 0, 30, 0},       // 20 - 31 is negative
      {20, 0, 0, 19},
      {20, 199, 5, 113},    // r = 99: 20 + 93
      {200, 0, 0, 199},     // a byte of 199 reads negative: 0
      {0, 0xFF06, 0, 0},    // 0 stays 0
  };
  for (const auto& c : cases) {
    prepare_start(c.value, c.half_blend, c.motion_start);
    reg(R_A0) = OBJECT;
    call(em::em55_task_object_start::address);
    // The table holds the plain sum for the row with 199; bit 7 makes it negative as a signed
    // byte, so the stored result is 0.
    const u32 expected = (c.expected & 0x80) != 0 ? 0 : c.expected;
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), expected) << c.value << " " << c.half_blend;
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0x5E1EC7u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 0x21u);
    // prepare_start installs the fakes again for each row, so these counts belong to the current
    // row alone.
    EXPECT_EQ(calls(SLOT36), 1u);
    EXPECT_EQ(calls(gt::task_object_set_flags192::address), 1u);
  }
}

// The first start finds an all-zero start vector and leaves the object's own 1, 2, 3 in place. The
// later two copy the vector as raw words.
TEST_F(Em55TaskObjectTest, StartTakesTheStartVectorOnlyWhenItHasABitSet) {
  prepare_start(0, 0, 0);
  fake_fn(SLOT36, [] {});
  set_vector(OBJECT + TASK_OBJECT_STATE, 1, 2, 3);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_start::address);
  expect_vector(1, 2, 3);
  set_vector(EM55_START_VECTOR, 0, 0, 0x80000000u);  // -0.0 counts
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_start::address);
  expect_vector(0, 0, 0x80000000u);
  set_vector(EM55_START_VECTOR, 0x3F800000u, 0x40000000u, 0);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_start::address);
  // Once one word is nonzero all three are copied, so the zero z replaces the 0x80000000 of the
  // start before.
  expect_vector(0x3F800000u, 0x40000000u, 0);
}

// Slot 20 is the first past the table of slots 0 to 19. The cleared +20 byte and the nonzero check
// vector would make the motion check act if it got past the missing owner.
TEST_F(Em55TaskObjectTest, WithoutAnOwnerSlotStartAndCheckLeaveTheObjectAlone) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 0);
  set_vector(EM55_CHECK_VECTOR, 1, 1, 1);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_start::address);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_motion_check::address);
  expect_vector(0, 0, 0);
  // Both routines return before the vector test, not merely without copying.
  EXPECT_EQ(calls(game::eboot::vec3_bits_nonzero::address), 0u);
}

// Slot 19 is the last one accepted. The check leaves the object alone while the motion matches and
// +20 is nonzero; as it clears +20 itself, one mismatch makes each later check apply the vector
// too, even when the motion matches again.
TEST_F(Em55TaskObjectTest, MotionCheckAppliesTheCheckVectorOnceTheOwnerLeftItsMotion) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 19);
  psp_store_u32(ACTORS + TASK_ACTOR_SLOTS_ACTORS + 4 * 19, OWNER);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1017);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1017);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  set_vector(EM55_CHECK_VECTOR, 4, 5, 6);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_motion_check::address);  // still in its motion, +20 set
  expect_vector(0, 0, 0);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 2u);

  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1018);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_motion_check::address);
  expect_vector(4, 5, 6);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);

  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1017);  // back in the motion, but +20 is clear
  set_vector(OBJECT + TASK_OBJECT_STATE, 0, 0, 0);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_motion_check::address);
  expect_vector(4, 5, 6);

  set_vector(EM55_CHECK_VECTOR, 0, 0, 0);  // an all-zero check vector changes nothing
  // Values that differ from the check vector, so that a copy of its zeros would show.
  set_vector(OBJECT + TASK_OBJECT_STATE, 7, 7, 7);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_motion_check::address);
  expect_vector(7, 7, 7);
}

// The object's copy is sign-extended to 0xFFFF8001 while the owner's code is read as 0x00008001,
// so equal halfwords compare unequal from 0x8000 up.
TEST_F(Em55TaskObjectTest, AMotionCodeOf0x8000OrMoreNeverMatches) {
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 0);
  psp_store_u32(ACTORS + TASK_ACTOR_SLOTS_ACTORS, OWNER);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0x8001);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 0x8001);
  // Set, so that the mismatch alone can bring about the clearing and the copy.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
  set_vector(EM55_CHECK_VECTOR, 4, 5, 6);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_motion_check::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  expect_vector(4, 5, 6);
}

// The reset hands a0 straight on to the base function. For the noop it is enough that the call
// returns.
TEST_F(Em55TaskObjectTest, ResetVectorAndNoop) {
  fake_fn(gt::task_object_clear_state::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_reset_vector::address);
  EXPECT_EQ(calls(gt::task_object_clear_state::address), 1u);
  reg(R_A0) = OBJECT;
  call(em::em55_task_object_noop::address);
}

}  // namespace
