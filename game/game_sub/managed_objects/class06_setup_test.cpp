// Class 0x06 set-up: the early hide, the start and hide vectors, the object blocks, the trail
// records, the record and index blocks, the scatter and the slots.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/class06_test_fixture.h"

namespace {

namespace gs = game::game_sub;

// Runs class06_setup on an object in emulated memory and checks the fields it leaves in the
// object, its records and their slots. The constants are entry addresses of blocks inside that
// routine. setup() writes one object block and one record block into the jump tables, so a test
// can pair them freely, and a count of 0 isolates the object block. Random draws are scripted in
// the order the blocks consume them, so an added or moved draw shifts every later value.
constexpr u32 SOUND = 0x09c61ee0, SMALLER = 0x09c61ef4, TRAIL = 0x09c61f48, ORIGIN = 0x09c62030,
              RANDOM_SIZE = 0x09c620d0, FACING = 0x09c6211c, PLAIN = 0x09c62124;
constexpr u32 APART_2 = 0x09c621dc, BY_THREE = 0x09c62234, BY_TWO = 0x09c622a0, SCATTERED = 0x09c622bc,
              INDEXED = 0x09c62534, TUMBLING = 0x09c625dc, INDEX_BLOCKS = 0x09c62638, FIXED = 0x09c626b8;

class Class06SetupTest : public Class06Test {
 protected:
  // The base set-up runs first, so the writes below stand over anything it left.
  void SetUp() override {
    Class06Test::SetUp();
    slot_result = SLOTS;
    // Successive slots lie 48 bytes apart, so record i is expected to hold SLOTS + 48 * i.
    slot_stride = 48;
    psp_store_float(OBJECT + 16, 1.0f);
    psp_store_float(OBJECT + 20, 2.0f);
    psp_store_float(OBJECT + 24, 3.0f);
    psp_store_u32(OBJECT + 28, 0x77777777);
    psp_store_float(OBJECT + 60, 10.0f);
    // Leaves 0x02 (owner gone), 0x04 (slot table A) and 0x10 (drawn) clear, so a plain run neither
    // hides nor takes table A.
    psp_store_u32(OBJECT + 72, 0x01);
    // Entries 3 to 5 share the block that clears only the z angle before the join, so those
    // records get no state from it.
    const u32 INDEX[] = {0x09c62664, 0x09c6267c, 0x09c62690, 0x09c626a0, 0x09c626a0, 0x09c626a0};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09CF9AD0 + 4 * i, INDEX[i]);
  }
  // Object fields such as size, position and flags carry over from one call to the next; a test
  // that needs a fresh value must store it again.
  void setup(u32 variant, u32 count, u32 object_block, u32 record_block) {
    set_variant(variant, count);
    // The tables have 14 entries and lie back to back: record entry 14 would be at 0x09CF9AE8 + 56
    // = 0x09CF9B20, which is object entry 0.
    if (variant < 14) {
      psp_store_u32(0x09CF9B20 + 4 * variant, object_block);
      psp_store_u32(0x09CF9AE8 + 4 * variant, record_block);
    }
    // Clearing the log and rewinding the slot address lets each call count its own requests and
    // give record 0 the address SLOTS again.
    call_log.clear();
    slot_result = SLOTS;
    reg(R_A0) = OBJECT;
    run(gs::class06_setup::address);
  }
  // Records full of a pattern, so that a field a block leaves shows.
  static void scribble() {
    for (u32 a = record(0); a < record(6); a += 4) psp_store_u32(a, 0xA5A5A5A5);
  }
  static s32 state(u32 i) { return s16_at(record(i) + 44); }
  // Read as signed because staggered records start below zero: 0xFFFE is -2.
  static s32 phase(u32 i) { return s16_at(record(i) + 54); }
};

TEST_F(Class06SetupTest, OwnerGoneHidesEarly) {
  put_handler(0x09CE9150, 0x05000000);
  put_handler(0x09CE9160, 0x0D000000);
  // 0x13 holds the owner-gone bit 0x02 and the drawn bit 0x10; hiding clears the latter and leaves
  // 0x03.
  psp_store_u32(OBJECT + 72, 0x13);
  psp_store_u16(OBJECT + 56, 9);
  psp_store_u8(OBJECT + 43, 9);
  psp_store_u32(record(0) + 32, 0x0BAD0000);
  psp_store_u32(record(1) + 32, 0x0BAD0040);
  setup(1, 2, PLAIN, FIXED);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);
  EXPECT_EQ(psp_load_u32(record(0) + 32), 0u);
  // The early exit clears the slot word of record 0 alone, even with a count of 2.
  EXPECT_EQ(psp_load_u32(record(1) + 32), 0x0BAD0040u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
  // The hide vector is copied after the start vector, so it is the one that remains.
  EXPECT_EQ(state_word(OBJECT, 0), 0x0D000000u);
  EXPECT_EQ(state_word(OBJECT, 1), 0x0D000001u);
  EXPECT_EQ(state_word(OBJECT, 2), 0x0D000002u);
  EXPECT_TRUE(slot_requests().empty());
  // A zero hide vector keeps the start vector; with no records record 0 is not touched.
  put_handler(0x09CE9160, 0);
  psp_store_u32(record(0) + 32, 0x0BAD0000);
  setup(1, 0, PLAIN, FIXED);
  EXPECT_EQ(state_word(OBJECT, 0), 0x05000000u);
  EXPECT_EQ(psp_load_u32(record(0) + 32), 0x0BAD0000u);
  psp_store_u32(record(0) + 32, 0x0BAD0000);
  setup(1, 1, PLAIN, FIXED);
  EXPECT_EQ(psp_load_u32(record(0) + 32), 0u);
  // Without an owner the flag does not hide.
  psp_store_u32(OBJECT + 12, 0);
  setup(1, 1, PLAIN, FIXED);
  EXPECT_EQ(slot_requests().size(), 1u);
}

TEST_F(Class06SetupTest, StartVectorNegativeZeroCounts) {
  put_handler(OBJECT + 76, 0x0A000000);
  put_handler(0x09CE9150, 0);
  setup(1, 0, PLAIN, FIXED);
  EXPECT_EQ(state_word(OBJECT, 0), 0x0A000000u);
  // Sets only the third word. Its bits are not zero although the float equals 0, so the vector
  // counts as set and all three words are copied, zeros included.
  psp_store_u32(0x09CE9158, 0x80000000);  // -0.0
  setup(1, 0, PLAIN, FIXED);
  EXPECT_EQ(state_word(OBJECT, 0), 0u);
  EXPECT_EQ(state_word(OBJECT, 2), 0x80000000u);
}

TEST_F(Class06SetupTest, ObjectBlocksSetStartAndSize) {
  next_random = 0x13FF;  // r & 1023 = 1023
  setup(1, 0, SMALLER, FIXED);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x13FFu);
  // The whole draw becomes the start value, but only its low ten bits shrink the size: 10 - 0.4092
  // = 9.5908.
  EXPECT_EQ(psp_load_float(OBJECT + 60), 10.0f - 0.0004f * 1023.0f);
  psp_store_u16(OBJECT + 58, 0);
  setup(1, 0, RANDOM_SIZE, FIXED);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x13FFu);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.0008f * 1023.0f);
  psp_store_u16(OBJECT + 58, 0);
  psp_store_float(OBJECT + 24, 3.0f);
  setup(1, 0, ORIGIN, FIXED);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x13FFu);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 0.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 20.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 0.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 28), 0u);
  psp_store_u32(OWNER + 500, 0x12345678);
  setup(1, 0, FACING, FIXED);
  // The start field is a halfword, so it keeps the low half of the owner's angle word.
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x5678u);
  psp_store_u16(OBJECT + 58, 0);
  setup(14, 1, 0, 0);  // past the tables: the facing angle, the common step and a slot only
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x5678u);
  EXPECT_EQ(psp_load_u32(record(0) + 36), 0xFFFFFFFFu);
  EXPECT_EQ(slot_requests().size(), 1u);
  psp_store_u32(OBJECT + 12, 0);
  setup(14, 0, 0, 0);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  std::vector<u32> sounds;
  fake_fn(game::eboot::sound_effect_request_at::address, [&] {
    EXPECT_EQ(reg(R_T2), OBJECT + 16);
    sounds.push_back(reg(R_A2));
  });
  psp_store_u32(0x08A62D8C, 0x08DF0000);
  setup(5, 1, SOUND, FIXED);  // variant 5's cue is sound 34; then the record loop
  EXPECT_EQ(sounds, (std::vector<u32>{34}));
  EXPECT_EQ(slot_requests().size(), 1u);
}

TEST_F(Class06SetupTest, TrailRecordsAreStaggered) {
  // The trail block fills its records and leaves without entering the common record loop, so FIXED
  // never runs and the scale stays 10, not 0.8.
  setup(7, 6, TRAIL, FIXED);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 2u);
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(phase(i), static_cast<s32>(120 * i));
    EXPECT_EQ(psp_load_u16(record(i) + 56), 30 * i);
    EXPECT_EQ(psp_load_float(record(i) + 40), 10.0f);
    EXPECT_EQ(psp_load_u32(record(i) + 36), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(record(i) + 28), 0x77777777u);
    EXPECT_EQ(psp_load_u16(record(i) + 48), 0x1234u);
    EXPECT_EQ(psp_load_u16(record(i) + 44), 0u);
    EXPECT_EQ(psp_load_u32(record(i) + 32), SLOTS + 48 * i);
    EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
  }
  EXPECT_EQ(random_draws, 6u);
  EXPECT_EQ(slot_requests()[0].tag, 6u);
  EXPECT_NE(slot_requests()[0].table, 1u);
  // Flag 0x04 takes table A; a count of 0 touches nothing.
  psp_store_u32(OBJECT + 72, 0x05);
  setup(7, 1, TRAIL, FIXED);
  EXPECT_EQ(slot_requests()[0].table, 1u);
  setup(7, 0, TRAIL, FIXED);
  EXPECT_TRUE(slot_requests().empty());
}

TEST_F(Class06SetupTest, RecordBlocks) {
  scribble();
  setup(1, 4, PLAIN, APART_2);
  // Records 0 and 2 cover both branches of the block; the scribbled pattern would show in a field
  // either one skipped.
  for (u32 i : {0u, 2u}) {
    SCOPED_TRACE(i);
    for (u32 field : {46u, 48u, 50u, 52u}) EXPECT_EQ(psp_load_u16(record(i) + field), 0u) << field;
  }
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(state(1), 0);
  EXPECT_EQ(state(2), 1);
  EXPECT_EQ(state(3), 2);
  EXPECT_EQ(psp_load_u16(record(2) + 58), 0u);
  EXPECT_EQ(psp_load_u16(record(3) + 58), 1u);

  setup(1, 4, PLAIN, BY_THREE);
  EXPECT_EQ(phase(3), -9);
  EXPECT_EQ(state(3), 3);
  // The block adds 0.1 per index to the scale the common start has just stored: 10 + 0.3.
  EXPECT_EQ(psp_load_float(record(3) + 40), 10.0f + 0.1f * 3.0f);
  EXPECT_EQ(psp_load_u16(record(3) + 52), 0xEC50u);  // -5040
  EXPECT_EQ(psp_load_u16(record(3) + 46), 0x1234u);
  EXPECT_EQ(psp_load_u16(record(3) + 50), 0u);
  EXPECT_EQ(psp_load_u16(record(3) + 58), 1u);

  setup(1, 3, PLAIN, BY_TWO);
  EXPECT_EQ(phase(2), -4);
  EXPECT_EQ(psp_load_u16(record(2) + 58), 0u);

  // The phase table holds halfwords, so byte offset 4 is entry 2, here -16.
  psp_store_u16(0x09CE8EC0 + 4, 0xFFF0);
  randoms = {0x0100, 0x0200, 0x0304};  // record 1's angle, record 2's angle and its r mod 3 = 1
  scribble();
  setup(1, 3, PLAIN, INDEXED);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(record(i) + 46), 0u) << i;  // x and y angles and the step cleared
    EXPECT_EQ(psp_load_u16(record(i) + 48), 0u) << i;
    EXPECT_EQ(psp_load_u16(record(i) + 52), 0u) << i;
  }
  EXPECT_EQ(psp_load_u16(record(0) + 50), 0u);
  EXPECT_EQ(psp_load_u16(record(1) + 50), 0x0100u);
  EXPECT_EQ(psp_load_u16(record(2) + 50), 0x0200u);
  // 0x0304 is 772, and 772 mod 3 = 1, so the state is 2 + 1 = 3. Record 0 draws nothing in this
  // block.
  EXPECT_EQ(state(2), 2 + 0x0304 % 3);
  EXPECT_EQ(phase(2), -16);

  setup(1, 2, PLAIN, TUMBLING);
  EXPECT_EQ(psp_load_float(record(1) + 8), 1.0f);
  EXPECT_EQ(psp_load_u16(record(1) + 58), 0u);
  EXPECT_EQ(phase(1), 0);
  EXPECT_EQ(psp_load_u16(record(1) + 50), 0x1234u);

  setup(1, 2, PLAIN, FIXED);
  EXPECT_EQ(psp_load_float(record(1) + 40), 0.8f);
  EXPECT_EQ(psp_load_u16(record(1) + 52), 546u);
}

TEST_F(Class06SetupTest, IndexBlocks) {
  scribble();
  setup(1, 4, PLAIN, INDEX_BLOCKS);
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(phase(0), 0);
  EXPECT_EQ(state(1), 1);
  EXPECT_EQ(psp_load_u32(record(1) + 36), 0xCC5FBFFFu);
  EXPECT_EQ(state(2), 2);
  EXPECT_EQ(phase(2), -2);
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(record(i) + 60), 0u);
    EXPECT_EQ(psp_load_u16(record(i) + 58), 1u);
    EXPECT_EQ(psp_load_u16(record(i) + 52), 0u);
    EXPECT_EQ(psp_load_u16(record(i) + 50), 0u);
  }
  // Only record 1's block stores the tint; record 3 keeps the colour of the common start.
  EXPECT_EQ(psp_load_u32(record(3) + 36), 0xFFFFFFFFu);
  const u32 DELAYED[] = {0x09c62664, 0x09c62664, 0x09c62664, 0x09c62664, 0x09c62664, 0x09c62664};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09CF9AD0 + 4 * i, DELAYED[i]);
  setup(1, 4, PLAIN, INDEX_BLOCKS);
  // The delay is -5 * 3 = -15; setup() does not rewrite the index table, so the new entries hold.
  EXPECT_EQ(phase(3), -15);
}

TEST_F(Class06SetupTest, ScatteredRecords) {
  psp_store_u16(0x09CE8EA0 + 2, 0xFFFD);
  // Record 0 (state 0): scale, angle, x, y, z. Record 1 (state 1): scale, r mod 3, the step.
  randoms = {0x03FF, 0x0AAA, 0, 31, 33, 0, 0x0005, 0x03FF};
  setup(3, 2, PLAIN, SCATTERED);
  EXPECT_EQ(psp_load_float(record(0) + 40), 10.0f * (1.0f + 0.0002f * 1023.0f));
  EXPECT_EQ(psp_load_u16(record(0) + 50), 0x0AAAu);
  // With a range of 32 each axis is r mod 32 - 16, so 0 gives -16 and 31 gives 15.
  EXPECT_EQ(psp_load_float(record(0) + 16), -16.0f);
  EXPECT_EQ(psp_load_float(record(0) + 20), 15.0f);
  EXPECT_EQ(psp_load_float(record(0) + 24), -15.0f);  // 33 mod 32 - 16
  EXPECT_EQ(psp_load_u32(record(0) + 28), 0x77777777u);
  EXPECT_EQ(state(1), 1 + 5 % 3);
  EXPECT_EQ(phase(1), -3);
  // 1023 * 0.001 * 65536 / 360 + 0.5 is about 186.7, truncated to 186.
  EXPECT_EQ(psp_load_u16(record(1) + 52), 186u);
  EXPECT_EQ(psp_load_float(record(1) + 16), 1.0f);  // keeps the object's position
  // Variant 12: range 128, states from (i - 1) & 1, the second draw's low bit.
  psp_store_u16(0x09CE8ED0 + 2, 0xFFF4);
  psp_store_u16(0x09CE8EF0 + 2, 0xFFF8);
  // Record 0 starts in state 1 and takes two draws, scale and state bit; record 1 is in state 0
  // and takes five: scale, angle, x, y, z.
  randoms = {0, 1, 0, 0x0AAA, 0, 127, 64};
  setup(12, 2, PLAIN, SCATTERED);
  EXPECT_EQ(phase(1), -12);
  EXPECT_EQ(state(0), 1 + 1);
  EXPECT_EQ(psp_load_u16(record(0) + 52), 0u);
  EXPECT_EQ(psp_load_float(record(1) + 16), -64.0f);
  EXPECT_EQ(psp_load_float(record(1) + 20), 63.0f);
  EXPECT_EQ(psp_load_float(record(1) + 24), 0.0f);
  // The rotation step at 512 and 0.
  for (u32 r : {512u, 0u}) {
    SCOPED_TRACE(r);
    // Record 0 uses five draws and record 1 two before its step, so r must be the eighth. For 512
    // the step is about 93.7, truncated to 93.
    randoms = {0, 0, 0, 0, 0, 0, 0, r};
    setup(13, 2, PLAIN, SCATTERED);
    EXPECT_EQ(psp_load_u16(record(1) + 52), r == 512 ? 93u : 0u);
    EXPECT_EQ(phase(1), -8);
  }
}

TEST_F(Class06SetupTest, FullSlotTablesLeaveRecordsWithout) {
  setup(1, 3, PLAIN, FIXED);
  // The second run is started directly, since setup() would restore the slot address and clear the
  // log. The failed allocations must overwrite the slot words of the first run, and the log then
  // holds 3 + 3 requests.
  slot_result = 0;
  psp_store_u32(0x09CF9B20 + 4, PLAIN);
  reg(R_A0) = OBJECT;
  run(gs::class06_setup::address);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(record(i) + 32), 0u);
  EXPECT_EQ(slot_requests().size(), 6u);
}

TEST_F(Class06SetupTest, CountsAboveSixAreClamped) {
  set_variant(1, 9);
  psp_store_u32(0x09CF9B20 + 4, PLAIN);
  psp_store_u32(0x09CF9AE8 + 4, FIXED);
  // The quad at +480, which spawn_class06_at_joint fills, must survive a table count of 9 because
  // set-up stops at six records.
  psp_store_u32(OBJECT + 480, 0x5A5A5A5A);
  reg(R_A0) = OBJECT;
  run(gs::class06_setup::address);
  EXPECT_EQ(slot_requests().size(), 6u);
  EXPECT_EQ(psp_load_u32(OBJECT + 480), 0x5A5A5A5Au);
}

}  // namespace
