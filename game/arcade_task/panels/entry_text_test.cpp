// The description page of an entry: counter, brackets, name, record line, lines and the note.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, STATE = 0x08EA0000;
constexpr u32 LIST = 0x08EB0000, ENTRY = 0x08EC0000;

using Log = std::vector<std::vector<u32>>;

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
    psp_store_u16(LIST + 2 * 2, 21007);
    psp_store_u8(ENTRY + ARCADE_ENTRY_RECORD_INDEX, 3);
    psp_store_u16(RECORD_RANK_IDS + 2 * 3, 0x777);
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back({2, reg(R_A0), psp_load_u8(MENU + 1332)}); });
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw_at::address,
            [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::ui_highlight_bar_pulse_draw::address,
            [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::text_printf::address,
            [this] { log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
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
      reg(R_V0) = flagged;
    });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({9, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::text_printf_layout::address, [this] { log.push_back({10, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  }
  Log draw(u32 count) {
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, count);
    log.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = 0x102;  // entry 2
    call(at::arcade_entry_text_draw::address);
    return log;
  }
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
    for (auto& e : l)
      if (e[0] == 7 && e[4] != ARCADE_PAGE_COUNTER_FORMAT && e[4] != ARCADE_LABELLED_LINE_FORMAT) e.resize(5);
    return l;
  }
  u32 flagged = 0;
  Log log;
};

TEST_F(ArcadeEntryTextTest, PageOfAnUnflaggedEntry) {
  EXPECT_EQ(cut(draw(3)), page(3, true));
}

TEST_F(ArcadeEntryTextTest, OneEntryHasNoBrackets) {
  EXPECT_EQ(cut(draw(1)), page(1, false));
  EXPECT_EQ(cut(draw(2)), page(2, true));
}

TEST_F(ArcadeEntryTextTest, AFlaggedEntryAddsTheNote) {
  flagged = 1;
  Log expected = page(4, true);
  expected.push_back({9, TEXT, 5});
  expected.push_back({10, TEXT, 58, 184, msg(30)});
  EXPECT_EQ(cut(draw(4)), expected);
}

}  // namespace
