// The visitor records' fill state and count, the menu's change test against its snapshot, the
// unlock count and the counters' clearing.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_menu_record.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;


// Writes visitor records and the menu's snapshot straight into emulated memory, calls one query at
// a time and checks the value left in v0. Tests of the thirteen visitors also fill a fourteenth
// record, so a loop that runs one too far is caught. The change test replaces memcmp to log the
// compared lengths, which shows where the comparison stopped as well as its answer.
class VisitorQueriesTest : public RosterTest {
 protected:
  // Frees all records before marking the listed ones as used, so cases do not leak into each
  // other. A state other than 0 counts as used; 0x40 is just one such value.
  static void states(const std::vector<u32>& used) {
    for (u32 t = 0; t < 14; ++t) psp_store_u8(visitor(t) + ROSTER_RECORD_STATE, 0);
    for (const u32 t : used) psp_store_u8(visitor(t) + ROSTER_RECORD_STATE, 0x40);
  }
  // The record address in a0 matters only to lobby_menu_changed; the fill and count queries do not
  // read it.
  u32 ask(u32 address) {
    reg(R_A0) = PARTNER_MENU_STATE;
    call(address);
    return reg(R_V0);
  }
};

// Status 1 looks at visitors 3..12 alone, so it holds with 0..2 empty. With only visitor 1 in use,
// ten free plus two free make 12, not 13, which gives 2. Visitor 13 lies past the end and changes
// nothing.
TEST_F(VisitorQueriesTest, FillStateAndCount) {
  const struct {
    std::vector<u32> used;
    u32 status, count;
  } cases[] = {
      {{}, 0, 0}, {{1}, 2, 1}, {{0, 1, 2}, 2, 3}, {{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1, 0},
      {{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1, 1}, {{12}, 2, 0}, {{0, 2, 5}, 2, 2}, {{13}, 0, 0},
  };
  for (const auto& c : cases) {
    states(c.used);
    EXPECT_EQ(ask(gs::visitor_storage_status::address), c.status) << c.used.size();
    EXPECT_EQ(ask(gs::visitor_count_first3::address), c.count) << c.used.size();
  }
}

// Bits from 36 up must not count: low 0x80000001 with high 0x10 sets bits 0, 31 and 36 and gives
// 2, while high 0x8 is bit 35 and gives 1.
TEST_F(VisitorQueriesTest, UnlockCountTakesBitsZeroTo35) {
  const struct {
    u32 low, high, count;
  } cases[] = {{0, 0, 0}, {0xFFFFFFFF, 0xF, 36}, {0xFFFFFFFF, 0xFFFFFFFF, 36}, {0x80000001, 0x10, 2}, {0, 0x8, 1}};
  for (const auto& c : cases) {
    reg(R_A2) = c.low;
    reg(R_A3) = c.high;
    call(gs::mask_count36::address);
    EXPECT_EQ(reg(R_V0), c.count) << std::hex << c.low << " " << c.high;
  }
}

// The field at ROSTER_RECORD_ENTRY_FIRST is filled too, to show that the clearing writes nothing
// but the counter.
TEST_F(VisitorQueriesTest, CountersClearedOnAllThirteen) {
  for (u32 t = 0; t < 14; ++t) {
    psp_store_u16(visitor(t) + ROSTER_RECORD_DRAWN_ID, 0x1234);
    psp_store_u16(visitor(t) + ROSTER_RECORD_ENTRY_FIRST, 0x5678);
  }
  call(gs::partner_talk_pages_clear::address);
  for (u32 t = 0; t < 14; ++t) {
    EXPECT_EQ(psp_load_u16(visitor(t) + ROSTER_RECORD_DRAWN_ID), t < 13 ? 0u : 0x1234u) << t;
    EXPECT_EQ(psp_load_u16(visitor(t) + ROSTER_RECORD_ENTRY_FIRST), 0x5678u);
  }
}

TEST_F(VisitorQueriesTest, ChangedComparesTheSnapshotInOrder) {
  std::vector<u32> compared;
  // Works like the real memcmp up to the first difference, but records each length first, so a
  // compare that finds a difference is logged too.
  fake_fn(eb::memcmp::address, [&] {
    compared.push_back(reg(R_A2));
    int d = 0;
    for (u32 i = 0; i < reg(R_A2) && d == 0; ++i) d = int(psp_load_u8(reg(R_A0) + i)) - int(psp_load_u8(reg(R_A1) + i));
    reg(R_V0) = static_cast<u32>(d);
  });
  // Makes snapshot and live data equal again before each case. The snapshot records lie 112 bytes
  // apart from the start of the menu record.
  const auto same = [] {
    for (u32 t = 0; t < 3; ++t) {
      for (u32 o = 0; o < 112; ++o) {
        psp_store_u8(visitor(t) + o, 0x10 * t + o);
        psp_store_u8(PARTNER_MENU_STATE + 112 * t + o, 0x10 * t + o);
      }
      psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + t, t);
      psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SETTING_SNAPSHOT + t, t);
    }
    psp_store_u8(GAME_STATE + GAME_STATE_LOOK_VARIANT, 1);
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SCENE_SNAPSHOT, 1);
    psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SPECIAL_SALE, 0);
  };
  // The lengths are 18 for a name and 16 for an identity. Changing visitor 1's setting gives {18,
  // 16}: visitor 0 passed both compares and visitor 1 stopped before its name. The offsets 78 + 17
  // and 111 are the last bytes of a name and an identity, so a compare one byte short would fail.
  const struct {
    u32 at;  // byte changed (an address), 0 none
    u32 changed;
    std::vector<u32> compares;
  } cases[] = {
      {0, 0, {18, 16, 18, 16, 18, 16}},
      {GAME_STATE + GAME_STATE_LOOK_VARIANT, 1, {}},
      {PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SPECIAL_SALE, 1, {}},
      {GAME_STATE + GAME_STATE_RECORD_MARKS + 1, 1, {18, 16}},
      {PARTNER_MENU_STATE + 112 + 78 + 17, 1, {18, 16, 18}},
      {PARTNER_MENU_STATE + 224 + 111, 1, {18, 16, 18, 16, 18, 16}},
      {PARTNER_MENU_STATE + 224 + 3, 0, {18, 16, 18, 16, 18, 16}},  // the level is not compared
      {PARTNER_MENU_STATE + 0, 0, {18, 16, 18, 16, 18, 16}},        // nor the state
  };
  for (const auto& c : cases) {
    same();
    // The XOR with 0x55 changes the byte whatever it held before.
    if (c.at != 0) psp_store_u8(c.at, psp_load_u8(c.at) ^ 0x55);
    compared.clear();
    EXPECT_EQ(ask(gs::lobby_menu_changed::address), c.changed) << std::hex << c.at;
    EXPECT_EQ(compared, c.compares) << std::hex << c.at;
  }
}

}  // namespace
