// Em54TaskObjectA: the fixed entries and the deleting destructor with its slots, the initialiser's
// placement by kind and the list insertion, the kind-3 copy and the reset forwarder.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the guest routines of Em54TaskObjectA through emulated registers and memory: a test
// stores its input words, puts fakes in place of the routines to be called, calls an entry by its
// address and reads guest memory back. The base fixture points the manager and state globals at
// fixed records and collects freed slots in call order; the derived fixtures add an owner with a
// joint matrix, or a source object to copy. Fakes must be in place before the call, and their
// checks run only when they are reached, so call counts prove that a call happened or did not. The
// addresses lie at least 0x10000 apart to keep the records from overlapping.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C30000, STATE = 0x08C40000;
constexpr u32 OLD_HEAD = 0x08C50000, BLOCK = 0x08C60000, MATRIX = 0x08C70000;

class Em54TaskObjectATest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // Both globals hold pointers, so the manager and state fields that the tests set are reached
    // through one more load.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(gt::task_slot_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // the destructor's 32-byte frame, ra at +20
      EXPECT_EQ(reg(R_SP), STACK_TOP - 32);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 20), RETURN_POINT);
      // Kept in call order, so a comparison with `freed` checks the order of the frees as well as
      // the slots.
      freed.push_back(reg(R_A1));
    });
  }
  std::vector<u32> freed;
};

// ---- destruction ----

TEST_F(Em54TaskObjectATest, DestructorFreesTheSlotsThenDestroysAndDeletesByTheFlag) {
  // `flag` goes in as the whole register, `count` as the table's signed halfword; `own_slot` gives
  // the object a draw entry and `deleted` is the expected outcome.
  struct Case {
    u32 entry, flag;
    s16 count;
    bool own_slot, deleted;
  };
  // The flag deletes only when its low halfword is positive as a signed number: 0x10001 reads as 1
  // and deletes, 0 and 0xFFFF do not. Count -2 must free no sub-record; read as unsigned it would
  // be 65534 and the loop would run far past the records.
  const Case CASES[] = {
      {em::em54_task_object_a_destruct::address, 1, 3, true, true},
      {em::em54_entry_40::address, 0x10001, 2, true, true},  // only the low halfword counts
      {em::em54_task_object_a_destruct::address, 0, 3, false, false},
      {em::em54_task_object_a_destruct::address, 0xFFFF, 0, true, false},  // -1
      {em::em54_task_object_a_destruct::address, 1, -2, true, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    // The rows share one fixture, so slots left from the row before would spoil the comparison.
    freed.clear();
    u32 destructs = 0, deletes = 0;
    // Installed again for each row because the fakes capture that row's counters by reference.
    fake_fn(gt::task_object_destruct::address, [&] {
      ++destructs;
      EXPECT_EQ(reg(R_A0), OBJECT);
      // The base destructor gets flag 0 whatever the caller passed; the deletion is a separate
      // call, counted below.
      EXPECT_EQ(reg(R_A1), 0u);
      // The table must be back in the object before the base destructor runs. The word starts as
      // 0x1234, so a missing store shows here.
      EXPECT_EQ(psp_load_u32(OBJECT), EM54_CODE29_TABLE);
    });
    fake_fn(gt::task_object_delete::address, [&] {
      ++deletes;
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    psp_store_u32(OBJECT, 0x1234);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 2);
    // The counts are halfwords indexed by kind: kind 2 reads the one at byte 2 x 2 = 4.
    psp_store_u16(EM54_TASK_A_SUB_COUNTS + 4, static_cast<u16>(c.count));
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, c.own_slot ? 0x08D00000u : 0u);
    // Six records are filled although the largest count is 3, so a loop that runs too far frees an
    // address the expected list lacks.
    for (u32 i = 0; i < 6; ++i) {
      // sub-record 1 has no slot; the others are numbered
      psp_store_u32(OBJECT + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SIZE * i + EM54_SUB_RECORD_SLOT,
                    i == 1 ? 0u : 0x08D10000u + i);
    }
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    call(c.entry);
    // The object's own slot comes first, then the sub-records by index, passing over the empty
    // one. Count 3 with an own slot gives 0x08D00000, 0x08D10000, 0x08D10002.
    std::vector<u32> expected;
    if (c.own_slot) expected.push_back(0x08D00000u);
    for (s32 i = 0; i < c.count; ++i)
      if (i != 1) expected.push_back(0x08D10000u + static_cast<u32>(i));
    EXPECT_EQ(freed, expected);
    EXPECT_EQ(destructs, 1u);
    EXPECT_EQ(deletes, c.deleted ? 1u : 0u);
    // The object's address is returned even when the object was deleted.
    EXPECT_EQ(reg(R_V0), OBJECT);
    // the slot words stay
    EXPECT_EQ(psp_load_u32(OBJECT + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SLOT), 0x08D10000u);
  }
}

TEST_F(Em54TaskObjectATest, DestroyingNoObjectAnswersZeroAndTouchesNothing) {
  reg(R_A0) = 0;
  // A flag that would delete a real object, so the null test has to come before the flag is acted
  // on.
  reg(R_A1) = 1;
  call(em::em54_task_object_a_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(freed.empty());
}

// ---- initialisation ----

class Em54TaskObjectAInitTest : public Em54TaskObjectATest {
 protected:
  void SetUp() override {
    Em54TaskObjectATest::SetUp();
    // The high byte 3 must be dropped: the owner index is a byte and takes only the 5.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0305);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 2);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 54);
    // Wider than a halfword on purpose: the stored yaw keeps 0xF000, while the Y angle is built
    // from the full word.
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x0001F000);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 7);
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), OBJECT + TASK_OBJECT_POSITION);
      // Kept for the test to check, since this call gets the joint sign-extended, unlike the
      // matrix call below, which gets 0xFFFE.
      joint = reg(R_A2);
      psp_store_float(reg(R_A1), 10.0f);
      psp_store_float(reg(R_A1) + 4, 20.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
      psp_store_float(reg(R_A1) + 12, 1.0f);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 0xFFFEu);
      reg(R_V0) = MATRIX;
    });
    // the joint's rows: m0..m15 = 1, 2, ..., 16
    for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, static_cast<f32>(i + 1));
    // Three different components, so a swapped axis or matrix row changes the sums.
    psp_store_float(EM54_TASK_A_LAUNCH_OFFSET, 1.0f);
    psp_store_float(EM54_TASK_A_LAUNCH_OFFSET + 4, 2.0f);
    psp_store_float(EM54_TASK_A_LAUNCH_OFFSET + 8, 3.0f);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OLD_HEAD);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
  }
  void run(u32 kind) {
    // Filled with a pattern first, so a stored zero can be told from a word left alone.
    for (u32 b = 136; b < 140; ++b) psp_store_u8(OBJECT + b, 0xEE);
    for (u32 w = 0; w < 4; ++w) psp_store_u32(OBJECT + TASK_OBJECT_VELOCITY + 4 * w, 0xEEEEEEEE);
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4, 0xEEEEEEEE);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0xFFFE;  // joint -2 as the factory passes it
    reg(R_A3) = kind;
    reg(R_T0) = 3;
    // Only the low half, 0x5678, reaches the X angle; likewise 0x00018000 in t2 counts as 0x8000.
    reg(R_T1) = 0x12345678;
    reg(R_T2) = 0x00018000;
    call(em::em54_task_object_a_init::address);
  }
  u32 joint = 0;
};

TEST_F(Em54TaskObjectAInitTest, InitCopiesTheOwnerAndLinksFirst) {
  run(0);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 29u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 0u);
  for (u32 b = 136; b < 140; ++b) EXPECT_EQ(psp_load_u8(OBJECT + b), 0u) << b;
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 2u);
  EXPECT_EQ(joint, 0xFFFFFFFEu);  // signed halfword
  // This field receives the owner's kind byte, 54, and not the joint; the joint's halfword ends up
  // in the spin field, checked below.
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_JOINT), 54u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0xF000u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x5678u);
  // The sum is 0x27000 and is stored as a full word, without wrapping to 16 bits.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 0x0001F000u + 0x8000u);  // yaw + low half of t2
  for (u32 w = 0; w < 3; ++w) EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VELOCITY + 4 * w), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_VELOCITY + 12), 0xEEEEEEEEu);  // w is not written
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 7u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT), 3u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN), 0xFFFEu);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION), 10.0f);  // kind 0: the plain joint position
  EXPECT_EQ(calls(eb::actor_joint_plus208::address), 0u);
  // Insertion at the head: the old head becomes the next object and points back here, and the new
  // head has no predecessor.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), OLD_HEAD);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OLD_HEAD + TASK_OBJECT_PREV), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
}

TEST_F(Em54TaskObjectAInitTest, OnlyKindsOneAndTwoAddTheTurnedLaunchOffset) {
  // The joint fake rewrites the position on each run, so the offsets of successive kinds do not
  // add up.
  for (u32 kind : {1u, 2u, 3u}) {
    SCOPED_TRACE(kind);
    run(kind);
    if (kind == 3) {
      EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION), 10.0f);
      continue;
    }
    // x += 1*m0 + 2*m4 + 3*m8 = 1 + 10 + 27; y += 2 + 12 + 30; z += 3 + 14 + 33
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION), 48.0f);
    // 20 + 44 and, for z, 30 + 50. The matrix's translation row is left out; with m12 = 13 added,
    // x would be 61.
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 4), 64.0f);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 8), 80.0f);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 12), 1.0f);  // w stays
  }
}

TEST_F(Em54TaskObjectAInitTest, TheFirstObjectOfAnEmptyListKeepsItsLinks) {
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
  // A marker: with no old head the insertion does not write the next link, so 0x77 must survive.
  psp_store_u32(OBJECT + TASK_OBJECT_NEXT, 0x77);
  run(0);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_NEXT), 0x77u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
}

// ---- the kind-3 copy ----

class Em54TaskObjectACopyTest : public Em54TaskObjectATest {
 protected:
  void SetUp() override {
    Em54TaskObjectATest::SetUp();
    // The copy requires the object's area to equal the current one; both are 9 here.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 9);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 9);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 4);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_STATE, 1);
    psp_store_u16(OBJECT + TASK_OBJECT_OWNER_JOINT, 60);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, 0x111);
    // The copy's owner yaw is the low half of this angle, 0x2222. The source's own yaw field is
    // left unset, so the value can only come from here.
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0x12222);
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y + 4, 0x333);
    for (u32 i = 0; i < 4; ++i) {
      // Plain bit patterns, each different, compared as words; w is copied too, unlike in the
      // initialiser.
      psp_store_u32(OBJECT + TASK_OBJECT_POSITION + 4 * i, 0x40 + i);
      psp_store_u32(OBJECT + TASK_OBJECT_VELOCITY + 4 * i, 0x50 + i);
    }
    psp_store_u16(OBJECT + TASK_OBJECT_OBJECT_ID, 0x2626);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT, 5);
    // The source holds a slot that the copy must not take over: the destructor frees the draw
    // entry, so a shared one would be freed twice.
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0x08D00000);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OLD_HEAD);
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER + TASK_OBJECT_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A1), 736u);
      EXPECT_EQ(reg(R_A2), 16u);
      // Read at call time, so a test can set `block` to 0 to stand for a full heap.
      reg(R_V0) = block;
    });
    // the memset fake leaves the block dirty, so every field the copy sets is seen set
    for (u32 b = 136; b < 140; ++b) psp_store_u8(BLOCK + b, 0xEE);
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 736u);
    });
    fake_fn(gt::task_object_placement::address, [this] {
      EXPECT_EQ(reg(R_A0), 736u);
      EXPECT_EQ(reg(R_A1), BLOCK);
      reg(R_V0) = reg(R_A1);
    });
    // Does nothing to the block, so the table checked later must be stored by the copy routine
    // itself.
    fake_fn(gt::task_object_construct::address, [this] { EXPECT_EQ(reg(R_A0), BLOCK); });
  }
  void run() {
    // A junk value in a0: the object to copy is taken from a1, the new kind from a2 and the last
    // state byte from a3.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = OBJECT;
    reg(R_A2) = 3;
    reg(R_A3) = 1;
    call(em::em54_task_object_a_spawn_copy::address);
  }
  u32 block = BLOCK;
};

TEST_F(Em54TaskObjectACopyTest, ACopyTakesTheSourcesPlaceAndMotionButNoSlotOrVariant) {
  run();
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_VTABLE), EM54_CODE29_TABLE);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_CLASS_CODE), 29u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_KIND), 3u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_CODE), 0u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_BYTE1), 0u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_BYTE2), 0u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_BYTE3), 1u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_OWNER_INDEX), 4u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_OWNER_STATE), 1u);
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_OWNER_JOINT), 60u);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_OWNER_YAW), 0x2222u);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_ANGLE_X), 0x111u);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_ANGLE_Y), 0x12222u);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_ANGLE_Y + 4), 0x333u);
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_AREA_ID), 9u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_POSITION + 4 * i), 0x40 + i);
    EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_VELOCITY + 4 * i), 0x50 + i);
  }
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_OBJECT_ID), 0x2626u);
  EXPECT_EQ(psp_load_u8(BLOCK + EM54_TASK_OBJECT_A_VARIANT), 0u);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), BLOCK);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_NEXT), OLD_HEAD);
  // The fixture stores no count, so this is one up from zeroed memory.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
}

TEST_F(Em54TaskObjectACopyTest, NoCopyOfAnotherAreaOrWithoutRoom) {
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 8);
  run();
  // The area is compared before any memory is asked for.
  EXPECT_EQ(calls(eb::heap_alloc::address), 0u);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 9);
  block = 0;
  run();
  // The count runs over both calls: none from the first, one from the second.
  EXPECT_EQ(calls(eb::heap_alloc::address), 1u);
  EXPECT_EQ(calls(eb::memset::address), 0u);
  // A failed allocation must end the routine before the block is cleared or linked, leaving the
  // old head in place.
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OLD_HEAD);
}

TEST_F(Em54TaskObjectATest, ResetStateRunsTheBaseReset) {
  fake_fn(gt::task_object_reset_vector120::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  reg(R_A0) = OBJECT;
  call(em::em54_task_object_a_reset_state::address);
  // Without this count the test would pass even if the base reset were not reached.
  EXPECT_EQ(calls(gt::task_object_reset_vector120::address), 1u);
}

}  // namespace
