// The description page of an entry: counter, brackets, name, record line, lines and the note.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the guest routines that draw an entry's description page and its detail panel, with the
// functions they call replaced by fakes. A drawing fake appends a row to log: a tag number, then
// the argument registers. A lookup fake checks arguments and returns a recognisable number that
// turns up later in a drawn row. SetUp fills the guest memory the routines read, draw() or
// detail() makes the call, and the log is compared in order with the list from page() or
// expected().
constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, STATE = 0x08EA0000;
constexpr u32 LIST = 0x08EB0000, ENTRY = 0x08EC0000;

using Log = std::vector<std::vector<u32>>;

// What the arcade_msg_text fake returns for message index k: SetUp stores id 0x1000 + k there and
// the fake adds 0x09000000, so msg(5) is 0x09001005. The fakes compare and log such addresses but
// never read through them.
u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }
u32 string(u32 n) { return 0x09100000 + n; }

class ArcadeEntryTextTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    for (u32 k = 0; k < 120; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, LIST);
    // Row 2 of the halfword list. The lookup fakes expect 21007, so a routine that reads another
    // row fails there.
    psp_store_u16(LIST + 2 * 2, 21007);
    // Record index 3 selects 0x777 below, and the table fake adds 0x09200000; that is the
    // 0x09200777 of the record line in page().
    psp_store_u8(ENTRY + ARCADE_ENTRY_RECORD_INDEX, 3);
    psp_store_u16(RECORD_RANK_IDS + 2 * 3, 0x777);
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    // The byte at MENU + 1332 is read at the moment of the call, so the 11 expected in page() also
    // proves that it was stored before this call.
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back({2, reg(R_A0), psp_load_u8(MENU + 1332)}); });
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw_at::address,
            [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::ui_highlight_bar_pulse_draw::address,
            [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::text_printf::address,
            [this] { log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    // Lookups are not logged: their order is free, and only their arguments and the use of their
    // results are checked.
    fake_fn(at::arcade_entry_string::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), 21007u);
      reg(R_V0) = string(reg(R_A2));
    });
    fake_fn(eb::ui_text_block_centred_draw::address,
            [this] { log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(at::arcade_entry_find::address, [this] {
      EXPECT_EQ(reg(R_A1), 21007u);
      reg(R_V0) = ENTRY;
    });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x09200000 + reg(R_A1);
    });
    fake_fn(eb::record_id_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 21007u);
      // Read when the fake runs, so a test may set flagged after SetUp.
      reg(R_V0) = flagged;
    });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({9, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::text_printf_layout::address, [this] { log.push_back({10, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  }
  Log draw(u32 count) {
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, count);
    log.clear();
    reg(R_A0) = TASK;
    // The upper bits are there to be dropped: 0x102 must become 2, as index 258 would miss the
    // 21007 stored in the list.
    reg(R_A1) = 0x102;  // entry 2
    call(at::arcade_entry_text_draw::address);
    return log;
  }
  // The expected log for row 2, in call order. The counter shows the row plus one, hence the fixed
  // 3 beside count. The caller states whether the bracket row is due, so the rule under test is
  // not repeated here.
  static Log page(u32 count, bool brackets) {
    Log l = {{1, TEXT, 2}, {2, MENU, 11}, {3, MENU, 1}, {4, MENU, 258, 8, 212, 184, 176}, {3, MENU, 0}};
    if (brackets) l.push_back({5, MENU, 324, 16, 68, 240});
    const Log rest = {{6, TEXT, 14, 14},
                      {7, TEXT, 344, 16, ARCADE_PAGE_COUNTER_FORMAT, 3, count},
                      {8, MENU, 364, 32, string(0), 14, 16},
                      {7, TEXT, 300, 48, ARCADE_LABELLED_LINE_FORMAT, msg(5), 0x09200777},
                      {7, TEXT, 273, 80, msg(7)},
                      {7, TEXT, 273, 96, string(1)},
                      {7, TEXT, 273, 128, msg(108)},
                      {7, TEXT, 273, 144, string(2)}};
    for (const auto& e : rest) l.push_back(e);
    return l;
  }
  // Compares the log with the text entries cut to the words that matter (a format's arguments).
  static Log cut(Log l) {
    // The text_printf fake logs T0 and T1 even when a text is its own format and takes no
    // arguments; those registers then hold leftovers. Such a row is cut to tag, A0, x, y and
    // format. The tag must be tested first, because rows of other tags can be too short to have
    // e[4].
    for (auto& e : l)
      if (e[0] == 7 && e[4] != ARCADE_PAGE_COUNTER_FORMAT && e[4] != ARCADE_LABELLED_LINE_FORMAT) e.resize(5);
    return l;
  }
  u32 flagged = 0;
  Log log;
};

// With flagged at 0 the full comparison also proves that no note rows (tags 9 and 10) follow.
TEST_F(ArcadeEntryTextTest, PageOfAnUnflaggedEntry) {
  EXPECT_EQ(cut(draw(3)), page(3, true));
}

// Pins the limit between one and two shown entries. The row stays 2, so with a count of 1 the
// counter is expected to get 3 and 1.
TEST_F(ArcadeEntryTextTest, OneEntryHasNoBrackets) {
  EXPECT_EQ(cut(draw(1)), page(1, false));
  EXPECT_EQ(cut(draw(2)), page(2, true));
}

// The note comes after all the page's lines, and its attribute call must precede its text.
TEST_F(ArcadeEntryTextTest, AFlaggedEntryAddsTheNote) {
  flagged = 1;
  Log expected = page(4, true);
  expected.push_back({9, TEXT, 5});
  expected.push_back({10, TEXT, 58, 184, msg(30)});
  EXPECT_EQ(cut(draw(4)), expected);
}

// The detail panel: its header is the description page's; then the picture, the icon row and
// the kind line, and the network layout's extra line.
class ArcadeEntryDetailTest : public ArcadeEntryTextTest {
 protected:
  // The base SetUp must run first, as it registers the module, the shared fakes and the list that
  // the detail routines also need.
  void SetUp() override {
    ArcadeEntryTextTest::SetUp();
    for (u32 k = 270; k < 420; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    psp_store_u8(ENTRY + ARCADE_ENTRY_KIND, 2);
    psp_store_u8(ENTRY + ARCADE_ENTRY_EXTRA_LINE, 4);
    psp_store_u8(ENTRY + ARCADE_ENTRY_PICTURES, 9);
    for (u32 s = 0; s < 5; ++s) {
      psp_store_u8(LOADOUTS + 154 * s + ARCADE_LOADOUT_EQUIPMENT + 1, 10 + s);
      // Negative as a signed halfword: 0xFFF0 + s must reach the icon call as 0xFFFFFFF0 + s,
      // which checks the sign extension.
      psp_store_u16(LOADOUTS + 154 * s + ARCADE_LOADOUT_EQUIPMENT + 2, 0xFFF0 + s);
    }
    // Each colour set has its own high digit, so a logged colour tells which table and which half
    // was used: offset 0 for marked icons, offset 8 for unmarked ones.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u8(ARCADE_DETAIL_COLOURS + i, 0xA0 + i);
      psp_store_u8(ARCADE_DETAIL_COLOURS + 8 + i, 0xB0 + i);
      psp_store_u8(ARCADE_DETAIL_NET_COLOURS + i, 0xC0 + i);
      psp_store_u8(ARCADE_DETAIL_NET_COLOURS + 8 + i, 0xD0 + i);
    }
    fake_fn(eb::group_first_kind::address, [this] {
      EXPECT_EQ(reg(R_A1), 9u);
      // Wider than a byte on purpose: the picture row expects 0x34, the low byte alone.
      reg(R_V0) = 0x1234;
    });
    fake_fn(eb::ui_icon_cell_framed_draw::address, [this] { log.push_back({11, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A1), 21007u);
      reg(R_V0) = LOADOUTS;
    });
    fake_fn(eb::id_grid_bit_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 21007u);
      // Marks loadouts 1 and 4, so both colour sets occur within one icon row.
      reg(R_V0) = reg(R_A2) == 1 || reg(R_A2) == 4;
    });
    // Logs the four colour bytes behind T1 instead of the pointer, lowest byte first: A0 A1 A2 A3
    // becomes 0xA3A2A1A0.
    fake_fn(eb::ui_equip_icon_draw_16::address, [this] {
      u32 colours = 0;
      for (u32 i = 0; i < 4; ++i) colours |= psp_load_u8(reg(R_T1) + i) << (8 * i);
      log.push_back({12, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), colours});
    });
  }
  static constexpr u32 LOADOUTS = 0x08ED0000;
  // Takes the routine's address so that the local and network layouts share one set-up.
  Log detail(u32 routine, u32 count) {
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, count);
    log.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = 2;
    call(routine);
    return log;
  }
  static Log expected(bool net, u32 count) {
    Log l;
    // The description page's header without its layer set-up and its description lines.
    for (const auto& e : page(count, count >= 2)) {
      if (e[0] == 1 || e[0] == 2) continue;
      // The size check protects e[4] on the three-word rows. The centred name, string(0), is not
      // in this list and so stays in the header.
      const bool line = e.size() > 4 && (e[4] == msg(7) || e[4] == string(1) || e[4] == msg(108) || e[4] == string(2));
      if (!line) l.push_back(e);
    }
    // The network layout sits higher: the picture by 8, the icons and the kind line by 16. That
    // frees y 172, where the local kind line stands, for the extra line.
    l.push_back({11, MENU, 320, net ? 66u : 74u, 0x34});
    const u32 marked = net ? 0xC3C2C1C0 : 0xA3A2A1A0, unmarked = net ? 0xD3D2D1D0 : 0xB3B2B1B0;
    for (u32 s = 0; s < 5; ++s)
      l.push_back({12, MENU, 10 + s, 0xFFFFFFF0 + s, 316 + 20 * s, net ? 136u : 152u, (s == 1 || s == 4) ? marked : unmarked});
    l.push_back({7, TEXT, 300, net ? 156u : 172u, ARCADE_LABELLED_LINE_FORMAT, msg(6), msg(281)});
    if (net) l.push_back({8, MENU, 364, 172, msg(414), 14, 16});
    return l;
  }
};

// Counts 3 and 1 cover the panel's header with and without brackets.
TEST_F(ArcadeEntryDetailTest, LocalLayout) {
  EXPECT_EQ(cut(detail(at::arcade_entry_detail_draw::address, 3)), expected(false, 3));
  EXPECT_EQ(cut(detail(at::arcade_entry_detail_draw::address, 1)), expected(false, 1));
}

TEST_F(ArcadeEntryDetailTest, NetworkLayout) {
  EXPECT_EQ(cut(detail(at::arcade_entry_detail_draw_net::address, 2)), expected(true, 2));
}

}  // namespace
