// The result page opener and its timer set-ups, the hand-in of the marked pouch items and the
// item list's save copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PAGE = 0x08A70000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 PLAYERS = 0x08A30000;
constexpr u32 PLAYER = 0x08A38000;
constexpr u32 POUCH = GAME_STATE + 0x6AEA6;

class ResultPageTest : public MenuTest {
 protected:
  std::vector<std::string> events;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u8(GAME_STATE + 40, 2);
    fake_fn(ge::music_fade_to::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      events.push_back("music " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                       std::to_string(reg(R_A3)));
    });
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
  }
  s32 half(u32 offset) { return static_cast<s16>(psp_load_u16(PAGE + offset)); }
};

TEST_F(ResultPageTest, OpenArmsTheJingleAgain) {
  psp_store_u8(PAGE + 193, 0);
  psp_store_u8(PAGE + 194, 1);
  psp_store_u8(PAGE + 195, 0);
  psp_store_u8(PAGE + 192, 0x55);
  psp_store_u8(PAGE + 196, 0x66);
  for (int k = 0; k < 2; ++k) {
    reg(R_A0) = PAGE;
    call(ge::result_page_open::address);
    EXPECT_EQ(psp_load_u8(PAGE + 193), 1u);
    EXPECT_EQ(psp_load_u8(PAGE + 194), 0u);
    EXPECT_EQ(psp_load_u8(PAGE + 195), 4u);
    psp_store_u8(PAGE + 194, 1);  // as the sequence's tail leaves it
    psp_store_u8(PAGE + 195, 0);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"music 0 4 70", "music 0 4 70"}));
  EXPECT_EQ(psp_load_u8(PAGE + 192), 0x55u);
  EXPECT_EQ(psp_load_u8(PAGE + 196), 0x66u);
}

TEST_F(ResultPageTest, TimerSetUpsThenOpen) {
  const u32 INITS[] = {ge::result_page_timers_init::address, ge::result_page_timers_init_2::address,
                       ge::result_page_timers_init_3::address, ge::result_page_timers_init_4::address};

  for (u32 init : INITS) {
    SCOPED_TRACE(init);
    for (u32 o = 160; o < 180; o += 2) psp_store_u16(PAGE + o, 0x7777);
    psp_store_u8(PAGE + 193, 0);
    events.clear();
    reg(R_A0) = PAGE;
    call(init);
    EXPECT_EQ(events, std::vector<std::string>{"music 0 4 70"});  // opened by result_page_open
    EXPECT_EQ(psp_load_u8(PAGE + 193), 1u);
    EXPECT_EQ(half(164), 0x7777);
    EXPECT_EQ(half(166), 0x7777);
    EXPECT_EQ(half(168), 90);
    EXPECT_EQ(half(170), 1);
    EXPECT_EQ(half(172), 900);
    EXPECT_EQ(half(174), 0x7777);
  }
}

TEST_F(ResultPageTest, HandInTakesTheMarkedItems) {
  std::vector<std::string> given;
  fake_fn(ge::pouch_slot_ptr::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    guest_regs.r[R_V0] = POUCH;
  });
  fake_fn(ge::item_give_local::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAYER);
    given.push_back(std::to_string(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
  });
  for (u32 a = PAGE + 40; a <= PAGE + 160; a += 4) psp_store_u32(a, 0xEEEEEEEE);
  psp_store_u32(PAGE + 36, 9);
  psp_store_u8(PAGE + 30, 7);
  // Items 7 and 9 are handed in (flag bit 2), item 8 not; item 7 twice, once with a negative
  // count; item 9 is worth nothing. The 25th slot is never looked at.
  psp_store_u8(ITEM_DATA_TABLE + 24 * 7 + 4, 0x02);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 7 + 16, 150);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 8 + 4, 0xFD);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 8 + 16, 1000);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 9 + 4, 0x03);
  psp_store_u8(ITEM_DATA_TABLE + 4, 0xFF);  // item 0: empty, whatever its flags
  // The last slot holds an unmarked item 1, so nothing of the pouch walk is left over in the
  // count of pairs to value.
  const u16 SLOTS[][2] = {{7, 3}, {8, 5}, {0, 4}, {9, 2}, {7, 0xFFFF}, {1, 5}};
  const u32 AT[] = {0, 1, 2, 10, 22, 23};
  for (u32 k = 0; k < 6; ++k) {
    psp_store_u16(POUCH + 4 * AT[k], SLOTS[k][0]);
    psp_store_u16(POUCH + 4 * AT[k] + 2, SLOTS[k][1]);
  }
  psp_store_u16(POUCH + 4 * 24, 7);
  psp_store_u16(POUCH + 4 * 24 + 2, 50);
  reg(R_A0) = PAGE;
  call(ge::quest_items_hand_in::address);
  EXPECT_EQ(static_cast<s32>(reg(R_V0)), 150 * 3 + 0 * 2 + 150 * -1);
  EXPECT_EQ(given, (std::vector<std::string>{"7 -3", "9 -2", "7 1"}));
  EXPECT_EQ(psp_load_u8(PAGE + 30), 1u);
  EXPECT_EQ(psp_load_u32(PAGE + 36), 3u);
  EXPECT_EQ(psp_load_u32(PAGE + 40), 0x00030007u);
  EXPECT_EQ(psp_load_u32(PAGE + 44), 0x00020009u);
  EXPECT_EQ(psp_load_u32(PAGE + 48), 0xFFFF0007u);
  for (u32 a = PAGE + 52; a < PAGE + 160; a += 4) {
    EXPECT_EQ(psp_load_u32(a), 0u) << a - PAGE;
  }
  EXPECT_EQ(psp_load_u32(PAGE + 160), 0xEEEEEEEEu);  // past the 30 pairs
  // Nothing marked: nothing listed, given or worth anything.
  given.clear();
  psp_store_u8(ITEM_DATA_TABLE + 24 * 7 + 4, 0);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 9 + 4, 0);
  reg(R_A0) = PAGE;
  call(ge::quest_items_hand_in::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(given.empty());
  EXPECT_EQ(psp_load_u8(PAGE + 30), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 36), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 40), 0u);
}

TEST_F(ResultPageTest, HandInWorthStopsAtAnEmptyPair) {
  // An item given back can empty a listed pair when the pouch slot is the list (the worth loop
  // ends there); here a listed id is cleared by the give fake.
  fake_fn(ge::pouch_slot_ptr::address, [] { guest_regs.r[R_V0] = POUCH; });
  fake_fn(ge::item_give_local::address, [] {
    if (guest_regs.r[R_A1] == 7) psp_store_u16(PAGE + 40, 0);
  });
  psp_store_u8(ITEM_DATA_TABLE + 24 * 7 + 4, 2);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 7 + 16, 10);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 9 + 4, 2);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 9 + 16, 100);
  psp_store_u16(POUCH, 7);
  psp_store_u16(POUCH + 2, 1);
  psp_store_u16(POUCH + 4, 9);
  psp_store_u16(POUCH + 6, 1);
  reg(R_A0) = PAGE;
  call(ge::quest_items_hand_in::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(PAGE + 36), 2u);
}

TEST_F(ResultPageTest, ItemListSaveCopy) {
  std::vector<u32> copies;
  fake_fn(ge::memcpy::address, [&] {
    copies = {reg(R_A0), reg(R_A1), reg(R_A2)};
    reg(R_V0) = reg(R_A0);
  });
  reg(R_A0) = 0xDEADBEEF;  // not read
  call(ge::player_item_list_save_copy::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(copies, (std::vector<u32>{GAME_STATE + 0x43C8, PLAYER + 1384, 96}));
}

}  // namespace
