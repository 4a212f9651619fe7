// The peer record list: the rows' panels, numbers, notices, lines and values, and the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, MENU = 0x08E70000, TEXT = 0x08E80000;

using Log = std::vector<std::vector<u32>>;

// The text address the faked message lookup gives for message table index k: SetUp stores id
// 0x1000 + k there and the fake adds 0x09000000, so msg(333) is 0x0900114D.
u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }
u32 host(u32 m) { return SESSION + NET_SESSION_HOSTS + 100 * m; }

class ArcadePeerListTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    for (u32 k = 0; k < 400; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    // Entry 2 is the one byte with its top bit set. Row 0 expects it as 0xFFFFFFFE, so the
    // attributes must be read as signed bytes.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(ARCADE_PEER_LINE_ATTRIBUTES + i, i == 2 ? 0xFE : 10 + i);
    // The cursor sprite takes this word as four separate bytes, lowest first: 0x20, 0xAF, 0x20,
    // 0xF0.
    fake_fn(eb::ui_pulse_colour_get::address, [this] { reg(R_V0) = 0xF020AF20; });
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({1, reg(R_A1)}); });
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back({2, psp_load_u8(MENU + 1332)}); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({3, reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Eight arguments travel in a0 to t3, so the ninth is read from the word at the stack
      // pointer.
      log.push_back({4, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3), psp_load_u32(reg(R_SP))});
    });
    fake_fn(eb::ui_sprite_draw_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back({5, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({6, reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::sprintf::address, [this] {
      // Each formatted string gets its own number in the buffer's first word, which lets a later
      // print be matched to the sprintf call that made its text.
      psp_store_u32(reg(R_A0), 0x5000 + count++);
      // t0 is logged only for the values format; the row number format does not use it, so it
      // would hold a leftover.
      log.push_back({7, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_A1) == ARCADE_PEER_VALUES_FORMAT ? reg(R_T0) : 0});
    });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::text_print_offset::address, [this] {
      // Formatted text is compared by the number the sprintf fake left in the buffer, because the
      // buffer's own address depends on the frame. Message texts lie below the limit and are
      // compared by address.
      const u32 text = reg(R_T1) >= 0x09F00000 ? psp_load_u32(reg(R_T1)) : reg(R_T1);  // the frame buffer's text
      log.push_back({8, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), text, reg(R_T2), reg(R_T3)});
    });
  }
  // Restarts the log and the format counter, so the first formatted text of every draw is 0x5000
  // again.
  Log draw(u32 chosen) {
    psp_store_u8(TASK + ARCADE_TASK_PEER_ROW, chosen);
    log.clear();
    count = 0;
    reg(R_A0) = TASK;
    call(at::arcade_member_list_draw::address);
    return log;
  }
  // The non-zero byte at +5 makes the record count as occupied. Bytes 86 and 85 then decide the
  // notice: a below b is live, equal is full.
  static void peer(u32 m, u32 a, u32 b, u32 first, u32 second) {
    psp_store_u8(host(m) + 5, 0x77);
    psp_store_u8(host(m) + 86, a);
    psp_store_u8(host(m) + 85, b);
    psp_store_u8(host(m) + 93, first);
    psp_store_u8(host(m) + 92, second);
  }
  u32 count = 0;
  Log log;
};

// One draw covers the three kinds of row. Row r's panel starts at y = 32 + 36 * r, and the chosen
// row moves 8 to the left: its panel from 272 to 264, its texts from 280 to 272 and from 300 to
// 292.
TEST_F(ArcadePeerListTest, RowsByTheirRecordsState) {
  peer(0, 1, 3, 2, 1);  // A below B: live
  peer(1, 3, 3, 0, 0);  // A = B: the full notice
  psp_store_u8(host(3) + 86, 0);
  psp_store_u8(host(3) + 85, 5);  // empty address, A below B: still empty
  const Log seen = draw(1);
  Log expected = {{1, 1}, {2, 10}, {3, 0}};
  // Row 0: live.
  expected.push_back({4, 272, 32, 200, 32, 255, 255, 255, 174});
  expected.push_back({6, 18, 16});
  expected.push_back({7, ARCADE_ROW_NUMBER_FORMAT, 1, 0xDEAD0007, 0});
  expected.push_back({8, 280, 40, 1, 5, 0x5000, 2, 2});
  expected.push_back({8, 300, 33, 1, 0xFFFFFFFE, msg(328), 2, 2});
  expected.push_back({8, 300, 49, 1, 5, msg(355), 2, 2});
  expected.push_back({6, 16, 16});
  expected.push_back({7, ARCADE_PEER_VALUES_FORMAT, msg(375), msg(385), msg(377)});
  expected.push_back({8, 440, 33, 1, 5, 0x5001, 2, 2});
  // Row 1: chosen, full.
  expected.push_back({4, 264, 68, 200, 32, 128, 128, 128, 174});
  expected.push_back({5, 256, 76, 0x20, 0xAF, 0x20, 0xF0, 142});
  expected.push_back({6, 18, 16});
  expected.push_back({7, ARCADE_ROW_NUMBER_FORMAT, 2, 0xDEAD0007, 0});
  expected.push_back({8, 272, 76, 1, 9, 0x5002, 2, 2});
  expected.push_back({6, 16, 16});
  expected.push_back({8, 292, 76, 1, 6, msg(333), 2, 2});
  // Rows 2 and 3: empty.
  for (u32 r = 2; r < 4; ++r) {
    expected.push_back({4, 272, 32 + 36 * r, 200, 32, 128, 128, 128, 174});
    expected.push_back({6, 18, 16});
    expected.push_back({7, ARCADE_ROW_NUMBER_FORMAT, r + 1, 0xDEAD0007, 0});
    // The live row used two formatted texts and the full row one, so row 2 prints 0x5003 and row 3
    // prints 0x5004.
    expected.push_back({8, 280, 40 + 36 * r, 1, 9, 0x5001 + r, 2, 2});
    expected.push_back({6, 16, 16});
    expected.push_back({8, 300, 40 + 36 * r, 1, 9, msg(332), 2, 2});
  }
  // The sprintf fake's argument a3 is only the values format's; the row number has one.
  Log cut = seen;
  for (auto& e : cut) if (e[0] == 7 && e[1] == ARCADE_ROW_NUMBER_FORMAT) e[3] = 0xDEAD0007;
  EXPECT_EQ(cut, expected);
}

TEST_F(ArcadePeerListTest, ALaterLiveRowDrawsItsSecondLineInItsOwnRow) {
  peer(2, 1, 3, 2, 1);
  std::vector<u32> ys;
  // No row is chosen here, so live texts stay at x = 300, which the filter relies on. The size
  // check keeps e[5] from being read in short entries.
  for (const auto& e : draw(0xFF))
    if (e.size() > 5 && e[0] == 8 && e[1] == 300 && e[5] == msg(355)) ys.push_back(e[2]);
  EXPECT_EQ(ys, std::vector<u32>{49 + 2 * 36});
}

TEST_F(ArcadePeerListTest, NoChosenRowHasNoCursor) {
  // 4 is one past the last of the four rows, and 0xFF matches no row whether it is read as 255 or
  // as -1.
  for (u32 chosen : {0xFFu, 4u}) {
    SCOPED_TRACE(chosen);
    const Log seen = draw(chosen);
    for (const auto& e : seen) {
      EXPECT_NE(e[0], 5u);
      if (e[0] == 4) { EXPECT_EQ(e[1], 272u); }
    }
  }
}

}  // namespace
