// The best-result tables: the member digits, the table each activity id selects in single and
// network play, and the ranked insertion of the time and the total.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PANEL = 0x08A70000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 EQUIPMENT = 0x08A10000;
constexpr u32 SINGLE_TIME = GAME_STATE + 0x679A8;
constexpr u32 SINGLE_TOTAL = GAME_STATE + 0x67B94;
constexpr u32 NET_TIME = GAME_STATE + 0x67A04;
constexpr u32 NET_TOTAL = GAME_STATE + 0x67BF0;
constexpr u32 NO_MEMBERS = 11 * (1 + 12 + 144 + 1728);

class BestTablesTest : public MenuTest {
 protected:
  u32 seconds = 100;
  std::vector<u32> attr_asked;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62C54, EQUIPMENT);
    fake_fn(ge::timer_difference_seconds::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      reg(R_V0) = seconds;
    });
    fake_fn(ge::equip_attr_byte::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      attr_asked.push_back(reg(R_A1) * 0x10000 + reg(R_A2));
      reg(R_V0) = 0x100 + (reg(R_A2) & 0xFF);  // only the low byte counts
    });
  }
  u32 update(u32 id, bool network, u32 time, u32 total) {
    psp_store_u16(GAME_STATE + 0x6AF12, id);
    psp_store_u32(WORK + 0xF7A57C, network ? 0xFFFFFFFF : 0xFFFFFFFE);
    seconds = time;
    psp_store_u32(PANEL + 288, total);
    reg(R_A0) = PANEL;
    call(ge::best_tables_update::address);
    return reg(R_V0);
  }
  static u32 key(u32 value) { return (value << 15) | NO_MEMBERS; }
  std::vector<u32> table(u32 at, u32 n) {
    std::vector<u32> v;
    for (u32 i = 0; i < n; ++i) v.push_back(psp_load_u32(at + 4 * i));
    return v;
  }
};

TEST_F(BestTablesTest, MemberDigits) {
  // Members 0 and 2 present with equipment attributes 3 and 7; 1 and 3 absent (11).
  psp_store_u8(GAME_STATE + 48, 1);
  psp_store_u8(GAME_STATE + 48 + 49, 5);
  psp_store_u16(GAME_STATE + 48 + 50, 3);
  psp_store_u8(GAME_STATE + 48 + 280, 2);
  psp_store_u8(GAME_STATE + 48 + 280 + 49, 6);
  psp_store_u16(GAME_STATE + 48 + 280 + 50, 0x1207);
  EXPECT_EQ(update(21001, false, 1, 1), 3u);
  EXPECT_EQ(attr_asked, (std::vector<u32>{0x50003, 0x61207}));
  const u32 digits = 3 + 12 * 11 + 144 * 7 + 1728 * 11;
  EXPECT_EQ(psp_load_u32(SINGLE_TIME), (1u << 15) | digits);
  EXPECT_EQ(psp_load_u32(SINGLE_TOTAL), (1u << 15) | digits);
  // An attribute of 12 or more carries into the next digit: 13 in member 0 is 1 + 12 x 1 there,
  // and member 1's digit then replaces that carry.
  psp_store_u16(GAME_STATE + 48 + 50, 13);
  psp_store_u32(SINGLE_TIME, 0);
  psp_store_u32(SINGLE_TOTAL, 0);
  EXPECT_EQ(update(21001, false, 1, 1), 3u);
  EXPECT_EQ(psp_load_u32(SINGLE_TIME) & 0x7FFF, u32{1 + 12 * 11 + 144 * 7 + 1728 * 11});
}

TEST_F(BestTablesTest, TablesByIdAndPlay) {
  struct Case { u32 id; bool network; u32 time_at, total_at; };
  const Case CASES[] = {
      {21001, false, SINGLE_TIME, SINGLE_TOTAL},
      {21023, false, SINGLE_TIME + 4 * 22, SINGLE_TOTAL + 4 * 22},
      {22001, true, NET_TIME, NET_TOTAL},
      {22007, true, NET_TIME + 20 * 6, NET_TOTAL + 20 * 6},
      {60995, true, NET_TIME, NET_TOTAL},
      {61001, true, NET_TIME + 20 * 6, NET_TOTAL + 20 * 6},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    for (u32 a = GAME_STATE + 0x679A8; a < GAME_STATE + 0x67C80; a += 4) psp_store_u32(a, 0);
    EXPECT_EQ(update(c.id, c.network, 50, 60), 3u);
    EXPECT_EQ(psp_load_u32(c.time_at), key(50));
    EXPECT_EQ(psp_load_u32(c.total_at), key(60));
    u32 written = 0;
    for (u32 a = GAME_STATE + 0x679A8; a < GAME_STATE + 0x67C80; a += 4) written += psp_load_u32(a) != 0;
    EXPECT_EQ(written, 2u);
  }
  // Ids without tables enter nothing: in single play 21024 (whose slot would be the first network
  // entry) and the network ids; in network play the single-play ids and those past the seventh.
  const Case NONE[] = {{21000, false, 0, 0}, {21024, false, 0, 0}, {22001, false, 0, 0},
                       {22008, true, 0, 0}, {21001, true, 0, 0}, {61002, true, 0, 0}, {60994, true, 0, 0}};
  for (const Case& c : NONE) {
    SCOPED_TRACE(c.id);
    for (u32 a = GAME_STATE + 0x679A8; a < GAME_STATE + 0x67C80; a += 4) psp_store_u32(a, 0);
    EXPECT_EQ(update(c.id, c.network, 50, 60), 0u);
    u32 written = 0;
    for (u32 a = GAME_STATE + 0x679A8; a < GAME_STATE + 0x67C80; a += 4) written += psp_load_u32(a) != 0;
    EXPECT_EQ(written, 0u);
  }
}

TEST_F(BestTablesTest, RankedInsertion) {
  // A full five-entry time table (shorter first) and total table (larger first).
  const u32 TIMES[] = {10, 20, 30, 40, 50};
  const u32 TOTALS[] = {500, 400, 300, 200, 100};
  auto fill = [&] {
    for (u32 i = 0; i < 5; ++i) {
      psp_store_u32(NET_TIME + 4 * i, key(TIMES[i]));
      psp_store_u32(NET_TOTAL + 4 * i, key(TOTALS[i]));
    }
    psp_store_u32(NET_TIME + 20, 0x12345678);   // the next activity's tables stay as they are
    psp_store_u32(NET_TOTAL + 20, 0x12345678);
  };
  fill();
  EXPECT_EQ(update(22001, true, 25, 350), 3u);
  EXPECT_EQ(table(NET_TIME, 6), (std::vector<u32>{key(10), key(20), key(25), key(30), key(40), 0x12345678}));
  EXPECT_EQ(table(NET_TOTAL, 6), (std::vector<u32>{key(500), key(400), key(350), key(300), key(200), 0x12345678}));
  fill();
  EXPECT_EQ(update(22001, true, 50, 100), 0u);  // equal to the last: not better
  EXPECT_EQ(table(NET_TIME, 5), (std::vector<u32>{key(10), key(20), key(30), key(40), key(50)}));
  EXPECT_EQ(table(NET_TOTAL, 5), (std::vector<u32>{key(500), key(400), key(300), key(200), key(100)}));
  fill();
  EXPECT_EQ(update(22001, true, 49, 99), 1u);  // only the time beats the last
  EXPECT_EQ(psp_load_u32(NET_TIME + 16), key(49));
  EXPECT_EQ(psp_load_u32(NET_TOTAL + 16), key(100));
  fill();
  EXPECT_EQ(update(22001, true, 5, 600), 3u);  // both first: every entry shifts
  EXPECT_EQ(table(NET_TIME, 5), (std::vector<u32>{key(5), key(10), key(20), key(30), key(40)}));
  EXPECT_EQ(table(NET_TOTAL, 5), (std::vector<u32>{key(600), key(500), key(400), key(300), key(200)}));
  // An equal value goes after the stored one; an empty place takes the entry at once.
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u32(NET_TIME + 4 * i, i < 2 ? key(TIMES[i]) : 0);
    psp_store_u32(NET_TOTAL + 4 * i, i < 2 ? key(TOTALS[i]) : 0);
  }
  EXPECT_EQ(update(22001, true, 20, 400), 3u);
  EXPECT_EQ(table(NET_TIME, 4), (std::vector<u32>{key(10), key(20), key(20), 0}));
  EXPECT_EQ(table(NET_TOTAL, 4), (std::vector<u32>{key(500), key(400), key(400), 0}));
  // Values compare on their 17 bits: a total of 131,072 + 7 is 7, and a total of 131,072 is an
  // empty value, stored like one.
  for (u32 a = NET_TIME; a < NET_TIME + 20; a += 4) psp_store_u32(a, 0);
  for (u32 a = NET_TOTAL; a < NET_TOTAL + 20; a += 4) psp_store_u32(a, 0);
  psp_store_u32(NET_TOTAL, key(8));
  EXPECT_EQ(update(22001, true, 1, 131072 + 7), 3u);
  EXPECT_EQ(table(NET_TOTAL, 2), (std::vector<u32>{key(8), key(7)}));
  psp_store_u32(SINGLE_TOTAL, key(8));
  psp_store_u32(SINGLE_TIME, key(1));
  EXPECT_EQ(update(21001, false, 1, 131072), 0u);  // value 0 is not above 8; an equal time stays out
  EXPECT_EQ(psp_load_u32(SINGLE_TOTAL), key(8));
  psp_store_u32(SINGLE_TOTAL, 0);
  EXPECT_EQ(update(21001, false, 1, 0), 2u);  // a total of 0 fills the empty slot...
  EXPECT_EQ(psp_load_u32(SINGLE_TOTAL), NO_MEMBERS);
  EXPECT_EQ(update(21001, false, 1, 3), 2u);  // ...which stays empty for the next result
  EXPECT_EQ(psp_load_u32(SINGLE_TOTAL), key(3));
}

}  // namespace
