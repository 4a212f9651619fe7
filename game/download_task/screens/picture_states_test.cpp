// The pass over the page's elements that moves the pictures of kind 13 from state 1 to state 3.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dl = game::download_task;

constexpr u32 NODES = 0x08C00000, NODE_SIZE = 0x40;

class PictureStatesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(dl::kit_register_module);
  }
  // Element i: in use, of the kind, with the picture state.
  u32 element(u32 i, u32 kind, u32 state, u32 sub = 1) {
    const u32 e = NODES + NODE_SIZE * i;
    psp_store_u32(DL_ELEM_TABLE + 4 * i, e);
    psp_store_u8(e + DL_PROC_NODE_SUB_KIND, sub);
    psp_store_u8(e + DL_PROC_NODE_KIND, kind);
    psp_store_u8(e + DL_PROC_NODE_PICTURE_STATUS, state);
    return e;
  }
  u32 state(u32 e) const { return psp_load_u8(e + DL_PROC_NODE_PICTURE_STATUS); }
};

TEST_F(PictureStatesTest, OnlyKindThirteenInStateOneMovesToThree) {
  struct Case {
    u32 kind, from, to;
  };
  const Case cases[] = {{13, 1, 3}, {13, 0, 0}, {13, 2, 2}, {13, 3, 3}, {12, 1, 1}, {14, 1, 1}, {0x8D, 1, 1}, {13, 0x81, 0x81}};
  u32 i = 0;
  std::vector<u32> elements;
  for (const Case& c : cases) elements.push_back(element(i++, c.kind, c.from));
  call(dl::dl_elem13_b5_advance::address);
  for (u32 k = 0; k < elements.size(); ++k) EXPECT_EQ(state(elements[k]), cases[k].to) << k;
  EXPECT_EQ(reg(R_T2), i);  // stopped at the zero word after the last
  EXPECT_EQ(reg(R_A0), 3u);
  EXPECT_EQ(reg(R_A1), 1u);
  EXPECT_EQ(reg(R_A3), 13u);
  EXPECT_EQ(reg(R_T1), DL_ELEM_TABLE);
}

TEST_F(PictureStatesTest, ScanStopsAtAZeroWordOrAnElementNotInUse) {
  const u32 a = element(0, 13, 1);
  const u32 b = element(2, 13, 1);  // after the zero word at 1
  call(dl::dl_elem13_b5_advance::address);
  EXPECT_EQ(state(a), 3u);
  EXPECT_EQ(state(b), 1u);
  EXPECT_EQ(reg(R_T2), 1u);
  element(1, 13, 1, 0);  // not in use
  psp_store_u8(a + DL_PROC_NODE_PICTURE_STATUS, 1);
  call(dl::dl_elem13_b5_advance::address);
  EXPECT_EQ(state(a), 3u);
  EXPECT_EQ(state(NODES + NODE_SIZE), 1u);
  EXPECT_EQ(state(b), 1u);
  EXPECT_EQ(reg(R_T2), 1u);
}

TEST_F(PictureStatesTest, ScanEndsAtTheTablesLastSlot) {
  // A full table: every slot in use, so only the count ends the scan; the word after the table
  // is never read.
  for (u32 i = 0; i < 759; ++i) psp_store_u32(DL_ELEM_TABLE + 4 * i, NODES);
  psp_store_u8(NODES + DL_PROC_NODE_SUB_KIND, 1);
  psp_store_u8(NODES + DL_PROC_NODE_KIND, 12);
  element(759, 13, 1);  // beyond the table: untouched
  call(dl::dl_elem13_b5_advance::address);
  EXPECT_EQ(reg(R_T2), 759u);
  EXPECT_EQ(state(NODES + NODE_SIZE * 759), 1u);
  // The last slot is still scanned.
  const u32 last = NODES + 0x1000;
  psp_store_u32(DL_ELEM_TABLE + 4 * 758, last);
  psp_store_u8(last + DL_PROC_NODE_SUB_KIND, 1);
  psp_store_u8(last + DL_PROC_NODE_KIND, 13);
  psp_store_u8(last + DL_PROC_NODE_PICTURE_STATUS, 1);
  call(dl::dl_elem13_b5_advance::address);
  EXPECT_EQ(state(last), 3u);
}

TEST_F(PictureStatesTest, EnteredAtTheScanItUsesTheRegistersItFinds) {
  const u32 a = element(0, 13, 1), b = element(1, 7, 5);
  reg(R_A0) = 9;
  reg(R_A1) = 5;
  reg(R_A3) = 7;
  reg(R_T1) = DL_ELEM_TABLE;
  reg(R_T2) = 0;
  call(dl::psp_func_09A6BBA0::address);
  EXPECT_EQ(state(a), 1u);
  EXPECT_EQ(state(b), 9u);
}

}  // namespace
