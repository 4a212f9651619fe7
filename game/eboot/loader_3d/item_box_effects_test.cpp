// The item box effects: the transfer length of each cell (the longest and shortest, an exact
// root, cells past the box), a restart, the stored widths, and the pick that leaves a transfer.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs both effect starters on a context in guest memory and checks the bytes they store. Transfer
// and pick fields lie side by side, so each test also checks that one effect leaves the other's
// fields alone.
constexpr u32 CTX = 0x08A00000, CHAR = 0x08A60000;

class ItemBoxEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
  void transfer(u32 item, u32 cell) {
    reg(R_A0) = CTX;
    reg(R_A1) = item;
    reg(R_A2) = cell;
    call(eb::item_box_transfer_effect_start::address);
  }
};

TEST_F(ItemBoxEffectsTest, TransferLengthFollowsTheCellsDistance) {
  struct Case {
    u32 cell, frames;
  };
  // Column is cell & 7, row is cell >> 3. Cell 7 lies 196 across and 94 up: root 217.4, times 0.17
  // is 36.95, cut to 36. Cell 14 has the exact root 182. 0x107 is stored as byte 7 before the
  // distance is taken, so it also gives 36.
  const Case cases[] = {
      {0, 15}, {7, 36}, {8, 11}, {14, 30}, {24, 3}, {31, 33}, {32, 0}, {255, 115}, {0x107, 36}, {1, 16},
  };
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1440, 0x77);
    psp_store_u16(CTX + 1438, 0x1234);
    // The high half of the item word must be dropped by the halfword store.
    transfer(0xABCD0000 | c.cell, c.cell);
    EXPECT_EQ(psp_load_u8(CTX + 1441), c.frames) << "cell " << c.cell;
    EXPECT_EQ(psp_load_u8(CTX + 1442), c.frames) << "cell " << c.cell;
    EXPECT_EQ(psp_load_u8(CTX + 1443), c.cell & 0xFF);
    EXPECT_EQ(psp_load_u16(CTX + 1444), c.cell & 0xFFFF);
    EXPECT_EQ(psp_load_u8(CTX + 1440), 0x77u);
    EXPECT_EQ(psp_load_u16(CTX + 1438), 0x1234u);
  }
}

TEST_F(ItemBoxEffectsTest, SecondTransferRestartsAndPickLeavesTheTransfer) {
  transfer(401, 7);
  psp_store_u8(CTX + 1441, 5);  // the frame update counts it down
  transfer(402, 24);
  EXPECT_EQ(psp_load_u8(CTX + 1441), 3u);
  EXPECT_EQ(psp_load_u8(CTX + 1442), 3u);
  EXPECT_EQ(psp_load_u8(CTX + 1443), 24u);
  EXPECT_EQ(psp_load_u16(CTX + 1444), 402u);

  // The cursor byte is copied without a range check, so 0xFF arrives unchanged; 0x55 beside it
  // would expose a wrong offset.
  for (u32 cursor : {0u, 31u, 0xFFu}) {
    psp_store_u8(CHAR + 1373, cursor);
    psp_store_u8(CHAR + 1374, 0x55);
    psp_store_u16(CTX + 1438, 0xFFFF);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(eb::item_box_pick_effect_start::address);
    EXPECT_EQ(psp_load_u16(CTX + 1438), 31u);
    EXPECT_EQ(psp_load_u8(CTX + 1440), cursor);
    EXPECT_EQ(psp_load_u8(CTX + 1441), 3u);
    EXPECT_EQ(psp_load_u8(CTX + 1442), 3u);
    EXPECT_EQ(psp_load_u8(CTX + 1443), 24u);
    EXPECT_EQ(psp_load_u16(CTX + 1444), 402u);
  }
}

}  // namespace
