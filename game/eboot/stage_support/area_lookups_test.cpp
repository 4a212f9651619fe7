// The area's id-list lookup and the file id of area 46, with the resident sub-overlay's
// condition check faked.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

namespace {

namespace eb = game::eboot;

constexpr u32 IDS = 0x08B00000;
constexpr u32 STATE = 0x08A00000;
constexpr u32 CONDITIONS = 0x08B10000;

class AreaLookupsTest : public StageSupportTest {
 protected:

  u32 find(u32 list, u32 id) {
    reg(R_V0) = 0x1234;  // the result must be written, whatever v0 held
    reg(R_A1) = list;
    reg(R_A2) = id;
    call(eb::area_id_list_find::address);
    return reg(R_V0);
  }
};

TEST_F(AreaLookupsTest, IdListFind) {
  const u16 ids[] = {5, 9, 0x1234, 9, 0xFFFF};
  for (u32 i = 0; i < 5; ++i) psp_store_u16(IDS + 2 * i, ids[i]);
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 2 + AREA_ID_LIST_COUNT, 5);
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 2 + AREA_ID_LIST_IDS, IDS);
  const struct {
    u32 list, id, want;
  } cases[] = {
      {2, 5, 0},           {2, 9, 1},        // the lower of two equal ids
      {2, 0x1234, 2},      {2, 0xAB1234, 2}, // only the low 16 bits count
      {2, 0xFFFF, 4},      {2, 7, 0xFFFF},   // the last id, and one not in the list
      {0, 5, 0xFFFF},                        // list 0 is empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(find(c.list, c.id), c.want);
  }
  // A count of 0 or below is an empty list whatever the array holds.
  for (u32 count : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    psp_store_u32(AREA_ID_LIST_TABLE + 8 * 2, count);
    EXPECT_EQ(find(2, 5), 0xFFFFu) << count;
  }
  // A list of one id.
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 2, 1);
  EXPECT_EQ(find(2, 5), 0u);
  EXPECT_EQ(find(2, 9), 0xFFFFu);
  // The count is read again at every step: shrinking it stops the walk early.
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 2, 2);
  EXPECT_EQ(find(2, 0x1234), 0xFFFFu);
}

TEST_F(AreaLookupsTest, VariantFileId) {
  psp_store_u32(GAME_STATE_PTR, STATE);
  psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
  u32 condition = 0;
  fake_fn(game::game_sub::id_condition_checks::address, [&] {
    EXPECT_EQ(reg(R_A0), CONDITIONS);
    EXPECT_EQ(reg(R_A1), 95u);
    reg(R_V0) = condition;
  });
  const struct {
    u32 variant, level, flags, condition, want;
  } cases[] = {
      {2, 5, 0, 1, 6077},      {2, 1, 0, 0, 6089},     {0, 5, 1, 1, 6078},
      {0, 2, 0, 0x100, 6083},  // only the low byte of the answer counts
      {3, 0, 0xFE, 0, 6090},   // only bit 0 of the flags forces variant 3
      {0xFF, 5, 0, 1, 6330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    psp_store_u8(STATE + 0x6A239, c.variant);
    psp_store_u8(STATE + 0x6A23A, c.level);
    psp_store_u8(STATE + 0x6A23E, c.flags);
    condition = c.condition;
    call(eb::area_variant_file_id::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  EXPECT_EQ(calls(game::game_sub::id_condition_checks::address), 6u);
}

TEST_F(AreaLookupsTest, CurrentIdList) {
  psp_store_u32(GAME_STATE_PTR, STATE);
  psp_store_u8(STATE + 0x6AF10, 3);
  const u16 ids[] = {5, 9, 12, 9};
  for (u32 i = 0; i < 4; ++i) psp_store_u16(IDS + 2 * i, ids[i]);
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 3 + AREA_ID_LIST_COUNT, 3);
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 3 + AREA_ID_LIST_IDS, IDS);
  const struct {
    u32 id, want;
  } cases[] = {{12, 2}, {5, 0}, {7, 0}, {9, 1}, {0x1000C, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    reg(R_A1) = c.id;
    call(eb::area_id_index_current::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  for (u32 count : {0u, 0x80000000u}) {
    psp_store_u32(AREA_ID_LIST_TABLE + 8 * 3, count);
    reg(R_A1) = 9;
    call(eb::area_id_index_current::address);
    EXPECT_EQ(reg(R_V0), 0u) << count;
  }
  // Positions past 255 come back modulo 256.
  for (u32 i = 0; i < 300; ++i) psp_store_u16(IDS + 2 * i, i == 260 ? 77 : 1);
  psp_store_u32(AREA_ID_LIST_TABLE + 8 * 3, 300);
  reg(R_A1) = 77;
  call(eb::area_id_index_current::address);
  EXPECT_EQ(reg(R_V0), 4u);

  // The id at a position: only its low 8 bits count, the count is not consulted.
  psp_store_u16(IDS + 2 * 2, 0xBEEF);
  reg(R_A1) = 0x102;
  call(eb::area_id_at_current::address);
  EXPECT_EQ(reg(R_V0), 0xBEEFu);
}

TEST_F(AreaLookupsTest, SetupFlag) {
  for (u32 flag : {0u, 1u, 0xFFu}) {
    psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SETUP_FLAG, flag);
    reg(R_A0) = STATIC_AREA_MANAGER;
    call(eb::area_manager_setup_flag_get::address);
    EXPECT_EQ(reg(R_V0), flag);
  }
}

}  // namespace
