// The object-list walks and the table look-ups over game_sub data.
#include <gtest/gtest.h>

#include "game/game_sub/object_factories/object_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;

// The code under test reads its manager from a0, so this address needs only the tail and count
// words that make_list writes.
constexpr u32 MANAGER = 0x09CFBC40;
constexpr u32 OBJECTS = 0x08C00000;
// Slots are 0x100 bytes apart and numbered from 1, so object(1) is 0x08C00100.
constexpr u32 object(u32 n) { return OBJECTS + 0x100 * n; }

class ObjectLookupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
  }
  // Objects 1..n, oldest first; the newest is the tail.
  void make_list(u32 n) {
    // Only the links towards older objects are set, because both walks start at the tail and
    // follow them until a 0.
    for (u32 i = 1; i <= n; ++i) psp_store_u32(object(i) + MANAGED_OBJECT_PREV, i == 1 ? 0 : object(i - 1));
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, n == 0 ? 0 : object(n));
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, n);
  }
  // a0 is set even for the look-ups that ignore it. The flag and table word routines set no v0, so
  // their result is not checked here.
  u32 run(u32 address, u32 a1) {
    reg(R_A0) = MANAGER;
    reg(R_A1) = a1;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(ObjectLookupsTest, NthFromTheNewestEnd) {
  make_list(4);
  struct Case {
    u32 n, want;
  };
  // n equal to the count already gives 0. 0xFFFFFFFF counts as -1, which is below the count and
  // takes no step, so the newest object comes back.
  const Case cases[] = {{0, object(4)}, {1, object(3)}, {3, object(1)}, {4, 0}, {5, 0},
                        {0xFFFFFFFF, object(4)}, {0x80000000, object(4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(run(gs::managed_objects_nth::address, c.n), c.want);
  }
  // With n = 4 the walk goes from object 4 past object 1 to the 0 link and returns that 0; three
  // steps still end on object 1.
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 9);  // the links end before the count says
  EXPECT_EQ(run(gs::managed_objects_nth::address, 4), 0u);
  EXPECT_EQ(run(gs::managed_objects_nth::address, 3), object(1));
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0xFFFFFFFF);  // signed: nothing is below -1
  EXPECT_EQ(run(gs::managed_objects_nth::address, 0), 0u);
  // The count lets n = 1 through, and the empty tail has to stop the walk before a link is read
  // from address 0.
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 2);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  EXPECT_EQ(run(gs::managed_objects_nth::address, 1), 0u);
}

TEST_F(ObjectLookupsTest, FlagByIdMarksOnlyTheNewestMatch) {
  make_list(4);
  // Objects 2 and 4 share an id, and object 4 is met first from the tail.
  const u32 ids[] = {0x05000001, 0x05000002, 0x07000003, 0x05000002};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(object(i + 1) + MANAGED_OBJECT_ID, ids[i]);
    psp_store_u32(object(i + 1) + MANAGED_OBJECT_FLAGS, 0x10);
  }
  run(gs::managed_object_flag_by_id::address, 0x05000002);
  // 0x10 | 0x08 = 0x18: the flag is added and the bits already there stay.
  const u32 want[] = {0x10, 0x10, 0x10, 0x18};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(object(i + 1) + MANAGED_OBJECT_FLAGS), want[i]) << i;
  run(gs::managed_object_flag_by_id::address, 0x05000001);
  EXPECT_EQ(psp_load_u32(object(1) + MANAGED_OBJECT_FLAGS), 0x18u);
  run(gs::managed_object_flag_by_id::address, 0x09000000);  // no match: nothing
  EXPECT_EQ(psp_load_u32(object(3) + MANAGED_OBJECT_FLAGS), 0x10u);
  // The tail and the links are still in place, so the count alone keeps object 3 unchanged.
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);  // a count of 0 stops it
  run(gs::managed_object_flag_by_id::address, 0x07000003);
  EXPECT_EQ(psp_load_u32(object(3) + MANAGED_OBJECT_FLAGS), 0x10u);
}

TEST_F(ObjectLookupsTest, KindGroups) {
  u32 groups[256];
  for (u32& g : groups) g = 0;
  for (u32 k : {87, 67, 73, 66, 55, 86, 48}) groups[k] = 7;
  for (u32 k : {34, 8}) groups[k] = 6;
  for (u32 k : {56, 24, 80, 19}) groups[k] = 2;
  // Each byte value is tried with the upper bits set, so a match on the whole register would fail:
  // 0xFFFFFF57 must count as 87.
  for (u32 k = 0; k < 256; ++k) {
    EXPECT_EQ(run(gs::kind_group::address, 0xFFFFFF00 | k), groups[k]) << k;
  }
}

TEST_F(ObjectLookupsTest, TableLookUps) {
  constexpr u32 GAME_STATE = 0x08D00000;
  constexpr u32 OUT = 0x08D10000;
  psp_store_u32(0x089CC438, GAME_STATE);
  // Two steps: area 0x12C picks the byte 9, and 9 picks the word at offset 36.
  psp_store_u16(GAME_STATE + 0x6AF0E, 0x12C);
  psp_store_u8(0x09CD3278 + 0x12C, 9);
  psp_store_u32(0x09CD33A8 + 4 * 9, 0xCAFE0009);
  run(gs::table_word_by_state_id::address, OUT);
  EXPECT_EQ(psp_load_u32(OUT), 0xCAFE0009u);

  // One record more than the 37 searched is filled, with ids 100 to 137, so that id 137 lies just
  // past the end.
  for (u32 i = 0; i < 38; ++i) psp_store_u16(0x09CD3438 + 12 * i, 100 + i);
  psp_store_u16(0x09CD3438 + 12 * 20, 105);  // a second record with id 105
  EXPECT_EQ(run(gs::variant_record_find::address, 0xABCD0000 | 105), 0x09CD3438u + 12 * 5);
  EXPECT_EQ(run(gs::variant_record_find::address, 136), 0x09CD3438u + 12 * 36);
  EXPECT_EQ(run(gs::variant_record_find::address, 100), 0x09CD3438u);  // the first record
  EXPECT_EQ(run(gs::variant_record_find::address, 137), 0u);  // the 38th record is never read
  EXPECT_EQ(run(gs::variant_record_find::address, 99), 0u);

  // The 0 ends the table: 43 lies behind it, and a search for 0 itself finds nothing because the
  // loop stops before comparing.
  const u32 ids[] = {40, 41, 42, 41, 0, 43};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(0x09CD36F0 + 6 * i, ids[i]);
  EXPECT_EQ(run(gs::id_entry_find::address, 0x10000 | 41), 0x09CD36F0u + 6);
  EXPECT_EQ(run(gs::id_entry_find::address, 42), 0x09CD36F0u + 12);
  EXPECT_EQ(run(gs::id_entry_find::address, 43), 0u);  // behind the end mark
  EXPECT_EQ(run(gs::id_entry_find::address, 0), 0u);
  psp_store_u16(0x09CD36F0, 0);
  EXPECT_EQ(run(gs::id_entry_find::address, 41), 0u);
}

}  // namespace
