// The visitors' news: ability lines by id (bits 36 and up dropped), level lines with the level
// plus one, points lines, the order within a visitor, and the news cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// TEXT_BASE and ITEM_BASE are never read as memory: the fakes add an id to them, so a returned
// pointer carries the id that was asked for.
constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, TEXT_BASE = 0x0A000000, ITEM_BASE = 0x0B000000;

class PartnerNewsTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = TEXT_BASE + (reg(R_A1) & 0xFFFF); });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = ITEM_BASE + reg(R_A1); });
    // Keeps the format id, the name id and the raw third argument in place of formatted text; the
    // push fake then checks that the menu gets the same buffer.
    fake_fn(eb::sprintf::address, [this] {
      line = {reg(R_A1) - TEXT_BASE, reg(R_A2) - TEXT_BASE, reg(R_A3)};
      at = reg(R_A0);
    });
    fake_fn(eb::ui_request_push_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), at);
      posted.push_back(line);
    });
    // Ids of the three formats, as the expected lines show: 71 for an ability, 70 for a level, 77
    // for points.
    psp_store_u16(0x09B05D02, 71);
    psp_store_u16(0x09B05D00, 70);
    psp_store_u16(0x09B05D0E, 77);
    for (u32 k = 0; k < 16; ++k) psp_store_u16(0x09B05300 + 2 * k, 500 + k);
    // Filled past the 36 abilities, so a line wrongly posted for ability 36 would show up as 936.
    for (u32 n = 0; n < 64; ++n) psp_store_u16(0x089AD120 + 2 * n, 900 + n);
  }
  static u32 mask(u32 r) { return GAME_STATE + GAME_STATE_RECORD_PAIRS + 8 * r; }
  std::vector<std::vector<u32>> posted;
  std::vector<u32> line;
  u32 at = 0;
};

TEST_F(PartnerNewsTest, LinesInVisitorOrderAndTheNewsCleared) {
  psp_store_u8(visitor(0) + ROSTER_RECORD_NAME_NUMBER, 3);
  psp_store_u32(mask(0), (1u << 1) | (1u << 31));
  psp_store_u32(mask(0) + 4, (1u << 3) | (1u << 4));  // abilities 35 and 36: only 35
  // The top bit is the points news; the low bit must survive the clearing, which leaves 0x01.
  psp_store_u8(visitor(0) + ROSTER_RECORD_STATE, 0x81);
  psp_store_u8(visitor(0) + ROSTER_RECORD_VISITOR_LEVEL, 4);
  psp_store_u8(visitor(5) + ROSTER_RECORD_NAME_NUMBER, 7);  // free, yet its news are posted
  // The level is widened before one is added, so 0xFF gives 0x100 and does not wrap to 0.
  psp_store_u8(visitor(5) + ROSTER_RECORD_VISITOR_LEVEL, 0xFF);
  psp_store_u16(GAME_STATE + GAME_STATE_RECORD_BITS, 0xE021);  // visitors 0 and 5, bits 13..15
  psp_store_u8(visitor(9) + ROSTER_RECORD_STATE, 0x80);
  psp_store_u8(visitor(9) + ROSTER_RECORD_NAME_NUMBER, 2);
  call(gs::area13_state_update::address);
  // A points line has no third argument, so a3 holds a leftover value and that element is compared
  // with itself.
  EXPECT_EQ(posted, (std::vector<std::vector<u32>>{
                        {71, 503, ITEM_BASE + 901}, {71, 503, ITEM_BASE + 931}, {71, 503, ITEM_BASE + 935},
                        {70, 503, 5}, {77, 503, posted[4][2]},
                        {70, 507, 0x100},
                        {77, 502, posted[6][2]}}));
  for (u32 r = 0; r < 13; ++r) {
    EXPECT_EQ(psp_load_u32(mask(r)), 0u);
    EXPECT_EQ(psp_load_u32(mask(r) + 4), 0u);
  }
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_RECORD_BITS), 0u);
  EXPECT_EQ(psp_load_u8(visitor(0) + ROSTER_RECORD_STATE), 0x01u);
  EXPECT_EQ(psp_load_u8(visitor(9) + ROSTER_RECORD_STATE), 0u);
  // A second run finds the masks and bits cleared, so no line is posted twice.
  posted.clear();
  call(gs::area13_state_update::address);
  EXPECT_TRUE(posted.empty());
}

}  // namespace
