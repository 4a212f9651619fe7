// Em54TaskObjectA's start routine: slots and draw records, the launch of each kind, the
// sub-records' types, delays and speeds, the record load with its row and the kept halfword of a
// copy, the serial, the state install and virtual slot +36.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The regions lie at least 0x10000 bytes apart, so an object with its sub-records, the slots and
// the vtable can't overlap in guest memory.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C30000, MAP = 0x08C40000;
constexpr u32 SLOTS = 0x08C50000, VTABLE = 0x08C60000, SLOT36 = 0x08C70000;

u32 sub(u32 i) { return OBJECT + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SIZE * i; }

// Fakes every callee with a fixed result, so each expected number can be worked out by hand. SetUp
// runs before the test body, so whatever a test stores replaces the default given here.
class Em54TaskObjectAStartTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // Hands out consecutive 64-byte slots from SLOTS, so a slot's address tells the order of
    // allocation. Once next_slot is 0 it keeps returning 0, which stands for a manager with no
    // slot left.
    fake_fn(gt::task_slot_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = next_slot == 0 ? 0 : next_slot;
      if (next_slot != 0) next_slot += 64;
    });
    // The three words are ORed as raw bits before the conditional is applied, so a single nonzero
    // word gives 1 and only three zero words give 0.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    // The floor is 40 wherever the object stands. The result goes back in f0, the float return
    // register, not in V0.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJECT + TASK_OBJECT_POSITION);
      guest_regs.f[0] = 40.0f;
    });
    fake_fn(eb::random_table_pick_a::address, [] { guest_regs.f[0] = 0.75f; });
    // Captures the row argument and changes two fields the start routine depends on afterwards.
    // The new object id shows whether a kind keeps the loaded id or puts back its own, and row
    // word index 2 selects the word at byte offset 8 of the row words.
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A3), EM54_TASK_A_RECORD_TABLE);
      row = reg(R_A2);
      psp_store_u16(OBJECT + TASK_OBJECT_OBJECT_ID, 0x9999);  // the load rewrites the halfword
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 2);
    });
    // Pushes 1 while the slot +36 fake pushes 2, so the vector {1, 2} proves both the order and
    // that each ran exactly once.
    fake_fn(gt::task_object_take_serial::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      order.push_back(1);
    });
    fake_fn(SLOT36, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      order.push_back(2);
      EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE), 0x51u);  // installed before the call
    });
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT, 1);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE3, 1);
    psp_store_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN, 5);
    // The radius is this factor times the size scale of the variant: 2 * 3 = 6 for variant 1,
    // whose scale is the second float of the table.
    psp_store_float(EM54_TASK_A_RADIUS_FACTOR, 2.0f);
    psp_store_float(EM54_TASK_A_SIZE_SCALES + 4, 3.0f);  // r = 6 for variant 1
    // Gives kinds 0 to 3 the first rows 0, 10, 20 and 30; the next store then replaces the last
    // one with a negative value, to show that the byte is read as signed.
    for (u32 k = 0; k < 4; ++k) psp_store_u8(EM54_TASK_A_FIRST_ROWS + k, 10 * k);
    psp_store_u8(EM54_TASK_A_FIRST_ROWS + 3, 0xFE);  // -2
    psp_store_u32(EM54_TASK_A_ROW_WORDS + 8, 0xABCD);
    // Each three-word record gets its own high digit and a low digit that counts the words, so a
    // mixed-up record or a shifted word shows in the value: 0x63 can only be the third word of the
    // object's own draw record.
    for (u32 w = 0; w < 3; ++w) {
      psp_store_u32(EM54_TASK_A_OWN_DRAW + 4 * w, 0x61 + w);
      psp_store_u32(EM54_TASK_A_SUB_DRAW + 4 * w, 0x71 + w);
      psp_store_u32(EM54_TASK_A_START_STATE + 4 * w, 0x51 + w);
    }
    // Entries are 16 bytes apart and +8 is the z component, so sub-records 0, 1 and 2 get z
    // offsets of 600, 700 and 800, from which their speeds follow.
    for (u32 i = 0; i < 3; ++i) psp_store_float(EM54_TASK_A_TYPE1_OFFSETS + 8 + 16 * i, 600.0f + 100.0f * i);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION, 1.0f);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4, 100.0f);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 8, 3.0f);
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 12, 1.0f);
  }
  // Writes the count only into the halfword of the kind being started. Set the object's angles,
  // velocity and stale values before calling this, since the routine runs to its end here.
  void run(u32 kind, s16 count) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, kind);
    psp_store_u16(EM54_TASK_A_SUB_COUNTS + 2 * kind, static_cast<u16>(count));
    reg(R_A0) = OBJECT;
    call(em::em54_task_object_a_start::address);
  }
  f32 fl(u32 a) const { return psp_load_float(a); }
  u32 next_slot = SLOTS;
  // Row number the load fake received, kept unsigned, so a row of -1 reads as 0xFFFFFFFF.
  u32 row = 0;
  std::vector<int> order;
};

TEST_F(Em54TaskObjectAStartTest, ARunnerSitsOnTheFloorAndRunsAlongItsYaw) {
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0);
  // The frame counter and the word below start at 7 so that the zeros expected later must have
  // been written by the routine.
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 7);
  psp_store_u32(OBJECT + TASK_OBJECT_WORD_56, 7);
  run(0, 6);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), SLOTS);
  // The object's own slot has role -1, which keeps it apart from the sub-records' slots, whose
  // roles are their indexes from 0.
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_SLOT_ROLE), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_SLOT_TARGET), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_SLOT_DRAW_RECORD + 8), 0x63u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN), 0u);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 46.0f);  // floor 40 + r 6
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_VELOCITY), 0.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 100.0f);
  // The second position holds 46 and not the initial 100, so it is copied after the object has
  // been put on the floor; w is copied too.
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_SECOND_POSITION + 4), 46.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_SECOND_POSITION + 12), 1.0f);
  EXPECT_EQ(row, 1u);  // variant 1 + first row 0
  // The index 2 that leads to this word is written by the load fake, so the lookup has to come
  // after the record load.
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xABCDu);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_WORD_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OBJECT_ID), 0x9999u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8), 0x53u);
}

TEST_F(Em54TaskObjectAStartTest, SubRecordsTakeTheirSlotsTypesDelaysAndSpeeds) {
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0);
  for (u32 i = 0; i < 6; ++i) {
    // The nonzero fill makes the later checks meaningful: x, y and the angles must really be
    // cleared, and w must still hold 9.
    for (u32 k = 0; k < 4; ++k) psp_store_float(sub(i) + EM54_SUB_RECORD_VELOCITY + 4 * k, 9.0f);
    for (u32 k = 0; k < 3; ++k) psp_store_u16(sub(i) + EM54_SUB_RECORD_ANGLES + 2 * k, 0x1111);
  }
  run(0, 6);
  struct Expected {
    u32 type;
    s16 frame;
    f32 speed;
  };
  // A negative frame is a delay: the step routine adds 1 per update and places the sub-record when
  // it reads 0, so -15 waits 15 updates and 0 is placed on the first. The three type 1 speeds come
  // from z offsets 600, 700 and 800; the last is (-150 - 300) / 6 + 100 = 25.
  const Expected E[] = {
      {1, -15, 110.0f},  // (600 - 500) / 10 + 100
      {1, -20, 120.0f},
      {1, -25, 130.0f},
      {0, -5, 0.0f},
      {0, -9, 0.0f},
      {2, 0, (-200.0f * 0.75f - 300.0f) / 6.0f + 100.0f},
  };
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const u32 s = sub(i);
    // The object takes the first slot, so sub-record i holds the one at index i + 1.
    EXPECT_EQ(psp_load_u32(s + EM54_SUB_RECORD_SLOT), SLOTS + 64 * (i + 1));
    EXPECT_EQ(psp_load_u32(SLOTS + 64 * (i + 1) + TASK_SLOT_ROLE), i);
    EXPECT_EQ(psp_load_u32(SLOTS + 64 * (i + 1) + TASK_SLOT_TARGET), OBJECT);
    EXPECT_EQ(psp_load_u32(SLOTS + 64 * (i + 1) + TASK_SLOT_DRAW_RECORD), 0x71u);
    EXPECT_EQ(psp_load_u8(s + EM54_SUB_RECORD_TYPE), E[i].type);
    // The halfword is read unsigned, so without the cast -15 would compare as 65521.
    EXPECT_EQ(static_cast<s16>(psp_load_u16(s + EM54_SUB_RECORD_FRAME)), E[i].frame);
    EXPECT_EQ(psp_load_u8(s + EM54_SUB_RECORD_ACTIVE), 1u);  // a runner's are active
    EXPECT_EQ(fl(s + EM54_SUB_RECORD_VELOCITY), 0.0f);
    EXPECT_EQ(fl(s + EM54_SUB_RECORD_VELOCITY + 4), 0.0f);
    EXPECT_EQ(fl(s + EM54_SUB_RECORD_VELOCITY + 8), E[i].speed);
    EXPECT_EQ(fl(s + EM54_SUB_RECORD_VELOCITY + 12), 9.0f);  // w is not written
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u16(s + EM54_SUB_RECORD_ANGLES + 2 * k), 0u) << k;
  }
  // Only the single type 2 sub-record draws a random number; a further draw would shift the
  // sequence for later users.
  EXPECT_EQ(calls(eb::random_table_pick_a::address), 1u);
}

TEST_F(Em54TaskObjectAStartTest, TheYawTurnsTheLaunchAndTheSubRecordVelocities) {
  // A full turn is 0x10000 units, so 0x4000 is 90 degrees. The sine and cosine aren't exact there,
  // hence the tolerance in the checks below.
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0x4000);  // a quarter turn: z goes to x
  run(0, 4);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY), 100.0f, 1e-3);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 0.0f, 1e-3);
  EXPECT_NEAR(fl(sub(0) + EM54_SUB_RECORD_VELOCITY), 110.0f, 1e-3);
  EXPECT_NEAR(fl(sub(0) + EM54_SUB_RECORD_VELOCITY + 8), 0.0f, 1e-3);
  EXPECT_EQ(fl(sub(3) + EM54_SUB_RECORD_VELOCITY), 0.0f);  // type 0 stays still
}

TEST_F(Em54TaskObjectAStartTest, AFlierPitchesItsLaunchAndKeepsItsSubRecordsInactive) {
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, 0x4000);  // a quarter turn down: z goes to -y... by the formula y' = -z sin
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0);
  // A flier launches at 80 rather than the runner's 100, so the quarter turn about X moves the
  // whole 80 from z into negative y.
  run(1, 2);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 4), -80.0f, 1e-3);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 0.0f, 1e-3);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 100.0f);  // no floor
  EXPECT_EQ(calls(gs::collision_floor_height_below::address), 0u);
  // The step routine skips a sub-record while this byte is 0, so its frame doesn't advance either.
  EXPECT_EQ(psp_load_u8(sub(0) + EM54_SUB_RECORD_ACTIVE), 0u);
  EXPECT_EQ(row, 11u);  // variant 1 + first row 10
}

TEST_F(Em54TaskObjectAStartTest, ADiverRemembersItsHeightAndAngle) {
  // The low half is zero, so the masked angle is 0 and the launch below goes straight along z at
  // 100.
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, 0x7FFF0000);  // only the low half stays
  psp_store_u16(OBJECT + EM54_TASK_OBJECT_A_START_ANGLE_X, 0x1234);
  run(2, 0);
  // The stored height doesn't have the radius taken off. The step routine subtracts it itself when
  // easing the angle, dividing here by 60 - 6 = 54.
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_A_START_HEIGHT), 60.0f);  // 100 - floor 40
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_A_START_ANGLE_X), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0u);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 100.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 100.0f);
  EXPECT_EQ(row, 21u);
  // no sub-records: the record, serial, state and slot +36 still come
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Em54TaskObjectAStartTest, ACopyHasNoSlotKeepsItsVelocityAndHalfword) {
  // The stale word must be cleared, because the step and stop routines treat any nonzero value
  // here as a slot they own.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0x1234);
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0);
  psp_store_float(OBJECT + TASK_OBJECT_VELOCITY, 7.0f);
  psp_store_float(OBJECT + TASK_OBJECT_VELOCITY + 8, 9.0f);
  psp_store_float(EM54_TASK_A_COPY_OFFSET, 10.0f);
  psp_store_float(EM54_TASK_A_COPY_OFFSET + 4, 20.0f);
  psp_store_float(EM54_TASK_A_COPY_OFFSET + 8, 30.0f);
  // Differs from the 0x9999 the load fake writes, so finding it afterwards means the id was saved
  // before the load and restored after it.
  psp_store_u16(OBJECT + TASK_OBJECT_OBJECT_ID, 0x2626);
  run(3, 1);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_A_SPIN), 5u);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION), 11.0f);
  // The offset is added to the position the copy already had: 100 + 20 = 120, with no floor height
  // or radius involved.
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 120.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 8), 33.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_VELOCITY), 7.0f);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_VELOCITY + 8), 9.0f);
  EXPECT_EQ(row, 0xFFFFFFFFu);  // copy type 1 + first row -2
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OBJECT_ID), 0x2626u);
  // With no slot taken for the object itself, the first sub-record gets the first slot handed out.
  EXPECT_EQ(psp_load_u32(sub(0) + EM54_SUB_RECORD_SLOT), SLOTS);
}

TEST_F(Em54TaskObjectAStartTest, NoSlotsAndEmptyRecordsLeaveTheWordsAlone) {
  // Every allocation now fails, and the start still has to run through, storing 0 as the slot of
  // the object and of its sub-records.
  next_slot = 0;
  for (u32 w = 0; w < 3; ++w) {
    psp_store_u32(EM54_TASK_A_START_STATE + 4 * w, 0);
  }
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x51);  // the fake of slot +36 expects it unchanged
  run(0, 2);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u32(sub(1) + EM54_SUB_RECORD_SLOT), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_STATE + 4), 0u);
}

TEST_F(Em54TaskObjectAStartTest, AnEmptyDrawRecordLeavesTheSlotsTarget) {
  for (u32 w = 0; w < 3; ++w) {
    psp_store_u32(EM54_TASK_A_OWN_DRAW + 4 * w, 0);
    psp_store_u32(EM54_TASK_A_SUB_DRAW + 4 * w, 0);
  }
  // Marks the targets of the two slots about to be handed out; a zero draw record must leave these
  // values in place although the slots are still allocated.
  psp_store_u32(SLOTS + TASK_SLOT_TARGET, 0x77);
  psp_store_u32(SLOTS + 64 + TASK_SLOT_TARGET, 0x78);
  run(0, 1);
  EXPECT_EQ(psp_load_u32(SLOTS + TASK_SLOT_TARGET), 0x77u);
  EXPECT_EQ(psp_load_u32(SLOTS + 64 + TASK_SLOT_TARGET), 0x78u);
  EXPECT_EQ(psp_load_u32(SLOTS + 64 + TASK_SLOT_ROLE), 0u);
}

}  // namespace
