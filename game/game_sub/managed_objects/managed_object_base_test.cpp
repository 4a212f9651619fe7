// The ManagedObject base methods and the shared utility routines.
#include <gtest/gtest.h>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

// Guest addresses, clear of the fixture's MANAGER at 0x08C00000 and 65536 bytes apart, so object
// and entity fields do not overlap. The low four bits of OBJECT must stay zero for the quad test.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 ENTITY = 0x08D10000;

using BaseTest = ManagedObjectsTest;

TEST_F(BaseTest, InitMarksAliveAndInstallsOnlyASetDefaultHandler) {
  struct Case {
    u32 seed;       // the default handler's first word, 0 = all three zero
    u32 old_state;  // what +76 held before
    u32 expected;   // +76 afterwards
  };
  // With seed 0 the constant is three zero words, the fixture's member_pointer_is_set returns 0,
  // and the old 0xB0000001 record must survive.
  const Case CASES[] = {{0xA0000001, 0, 0xA0000001}, {0, 0xB0000001, 0xB0000001}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.seed);
    put_handler(MANAGED_DEFAULT_STATE, c.seed);
    put_handler(OBJECT + MANAGED_OBJECT_STATE, c.old_state);
    psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, 3);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, 0x08E00000);
    // Setting every bit first proves that init overwrites the whole flag word instead of only
    // adding the alive bit.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0xFFFFFFFF);
    reg(R_A0) = OBJECT;
    run(gs::managed_object_init::address);
    EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), MANAGED_OBJECT_FLAG_ALIVE);  // bit 0x10 clear
    for (u32 i = 0; i < 3; ++i) {
      // put_handler writes seed + i, so this checks all three words of the record: 0xA0000001,
      // 0xA0000002 and 0xA0000003 in the first case.
      EXPECT_EQ(state_word(OBJECT, i), c.expected + i);
    }
  }
}

TEST_F(BaseTest, KillClearsOnlyTheAliveBitAndReturnsHeldSlots) {
  struct Case {
    u32 count, slots;
    bool freed;
  };
  // The slots go back only when both count and pointer are non-zero; each of the last two rows
  // zeroes one of them.
  const Case CASES[] = {{2, 0x08E00030, true}, {0, 0x08E00030, false}, {2, 0, false}};
  u32 freed_calls = 0;
  fake_fn(gs::managed_slots_free::address, [&] {
    ++freed_calls;
    // Fixed values are enough here, because only the first row may reach the fake.
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A1), 0x08E00030u);
    EXPECT_EQ(reg(R_A2), 2u);
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count + c.slots);
    freed_calls = 0;
    psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, c.count);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, c.slots);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x8000001F);
    reg(R_A0) = OBJECT;
    run(gs::managed_object_kill::address);
    // Only bit 0 drops out, 0x1F becoming 0x1E, while the top bit stays.
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0x8000001Eu);
    EXPECT_EQ(freed_calls, c.freed ? 1u : 0u);
    // Kill leaves the stale count and pointer in place; it is managed_object_init that zeroes
    // them.
    EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), c.count);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), c.slots);
  }
}

TEST_F(BaseTest, BindTablesStoresTheThirdArgumentAtFiftyTwo) {
  reg(R_A0) = OBJECT;
  // Four different patterns, so that swapping the last two arguments would show.
  reg(R_A1) = 0xA1A1A1A1;
  reg(R_A2) = 0xA2A2A2A2;
  reg(R_A3) = 0xA3A3A3A3;
  run(gs::managed_object_bind_tables::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_MODEL), 0xA1A1A1A1u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_ANIMATOR), 0xA2A2A2A2u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD), 0xA3A3A3A3u);
}

TEST_F(BaseTest, PlacementReturnsTheStorageAndEmptyMethodsKeepV0) {
  reg(R_A0) = 960;
  reg(R_A1) = OBJECT;
  reg(R_V0) = 0;
  run(gs::managed_object_placement::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  const u32 EMPTY[] = {gs::managed_object_noop_a::address, gs::managed_object_noop_b::address,
                       gs::managed_object_noop_c::address, gs::managed_object_noop_d::address,
                       gs::managed_object_delete::address};
  for (const u32 f : EMPTY) {
    reg(R_A0) = OBJECT;
    // A marker in v0 reveals an empty method that writes a result.
    reg(R_V0) = 0xC0FFEE01;
    run(f);
    EXPECT_EQ(reg(R_V0), 0xC0FFEE01u);
  }
}

TEST_F(BaseTest, ScaleByPointThreeUsesTheAlignedQuadAndKeepsTheFourth) {
  const f32 IN[] = {10.0f, 20.0f, 30.0f, 7.0f};
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 4 * i, IN[i]);
  // 0x08D00004 is masked to 0x08D00000, so 10, 20 and 30 are scaled; without the mask it would be
  // 20, 30 and 7.
  reg(R_A1) = OBJECT + 4;  // the low four bits are cleared
  run(gs::vec_scale_by_0_3::address);
  // The expected products use the routine's exact factor bits, which lets the checks compare
  // floats for equality.
  const f32 point3 = std::bit_cast<f32>(0x3E99999Au);
  EXPECT_EQ(psp_load_float(OBJECT), 10.0f * point3);
  EXPECT_EQ(psp_load_float(OBJECT + 4), 20.0f * point3);
  EXPECT_EQ(psp_load_float(OBJECT + 8), 30.0f * point3);
  EXPECT_EQ(psp_load_float(OBJECT + 12), 7.0f);
  run(gs::float_0_3_get::address);
  EXPECT_EQ(reg(R_V0), 0x3E99999Au);
  EXPECT_EQ(guest_regs.f[0], point3);
}

TEST_F(BaseTest, KindSixEntryIndexScansTheSignedList) {
  struct Case {
    u32 kind, key;
    std::vector<u16> list;
    u32 expected;
  };
  // In the first row 10 and 20 miss and 30 matches at index 2. Entry 0x8001 is sign-extended to
  // 0xFFFF8001 and cannot equal key 0x00008001. In the last row a low-byte compare would wrongly
  // stop at index 0.
  const Case CASES[] = {
      {6, 30, {10, 20, 30, 0xFFFF}, 2},
      {6, 10, {10, 0xFFFF}, 0},
      {6, 40, {10, 20, 0xFFFF}, 0xFFFFFFFF},
      {6, 10, {0xFFFF, 10}, 0xFFFFFFFF},        // empty list
      {5, 10, {10, 0xFFFF}, 0xFFFFFFFF},        // not kind 6
      {6, 0x8001, {0x8001, 0xFFFF}, 0xFFFFFFFF},  // the key is unsigned, the entries signed
      {6, 0x0130, {0x0030, 0x0130, 0xFFFF}, 1},  // the whole halfword is the key
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.key);
    // Each row brings its own 0xFFFF end mark, so entries left by a longer earlier row are not
    // reached.
    for (u32 i = 0; i < c.list.size(); ++i) psp_store_u16(KIND6_KEY_LIST + 2 * i, c.list[i]);
    psp_store_u8(ENTITY + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ENTITY + PLAYER_CHARACTER_ITEM_MODEL, c.key);
    reg(R_A1) = ENTITY;
    run(gs::owner_kind6_entry_index::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

TEST_F(BaseTest, KindInSetALooksAtTheLowByte) {
  // Runs through every low byte twice; 0x106, for example, must give 1 just as 6 does.
  for (u32 kind = 0; kind < 0x200; ++kind) {
    const u32 low = kind & 0xFF;
    // The set is spelled out again, independent of the routine's table, so a change to one must be
    // made in the other.
    const bool in = low == 82 || low == 78 || low == 40 || low == 45 || low == 15 || low == 22 || low == 39 ||
                    low == 20 || low == 8 || low == 38 || low == 6;
    reg(R_A0) = kind;
    run(gs::kind_in_set_a::address);
    EXPECT_EQ(reg(R_V0), in ? 1u : 0u) << kind;
  }
}

}  // namespace
