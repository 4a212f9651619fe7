// The result list page and the flag notice page as logs of their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gt = game::game_task;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PAGE = 0x08A70000;

std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
// The text pointer the faked lookup yields for a message slot, given the low part of its address:
// 0x539C becomes 0x0A00039C.
std::string msg(u32 slot) { return s(0x0A000000 + (slot & 0xFFF)); }

// Draws a whole page and compares the complete call log, order included. The test that admits a
// list entry is not faked; its answers are steered through the key table, the two record tables
// and the flag fakes.
class ListPagesTest : public MenuLogTest {
 protected:
  // Both flag fakes consult this one set, so a number placed here counts as set for record ids and
  // for progress flags alike.
  std::set<u32> flags;
  std::vector<u32> asked;
  std::map<u32, u32> condition;

  void SetUp() override {
    MenuLogTest::SetUp();
    text_system = 0x08A50000;
    context = 0x08A60000;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A631A8, text_system);
    psp_store_u32(0x089CBBEC, context);
    psp_store_u32(0x09A44C5C, 0x08A20000);
    // Starts at 0x089B5390 so that the two row formats at 0x539C and 0x539E, which lie before the
    // title's slot, are filled as well.
    for (u32 a = 0x089B5390; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    for (u32 k = 0; k < 61; ++k) psp_store_u16(ENTRY_NAME_TEXT_IDS + 2 * k, 900 + k);
    fake_fn(gt::data_block_entry_lookup::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    fake_fn(ge::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x0B000000 + reg(R_A1);
    });
    // result_list_entry_shown runs for real: a line's condition comes from the key table (absent:
    // -1, never shown); 0..10 are record-id conditions, 11 and up progress-flag ones.
    fake_fn(ge::key_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      asked.push_back(reg(R_A1));
      reg(R_V0) = condition.count(reg(R_A1)) ? condition[reg(R_A1)] : 0xFFFFFFFFu;
    });
    fake_fn(ge::game_state_word_437736_get::address, [this] { reg(R_V0) = 0; });
    fake_fn(ge::record_id_flag_test::address, [this] { reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0; });
    fake_fn(ge::progress_flag_test::address, [this] { reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0; });
    // Two adjoining tables of 6-byte records: 28 x 6 = 0xA8 bytes lead from 0x089A857C to the
    // second at 0x089A8624. A condition of 0xFFFF in every record keeps them from matching until a
    // test writes one.
    for (u32 k = 0; k < 28 + 38; ++k) psp_store_u16(0x089A857C + 6 * k + 2, 0xFFFF);
    for (u32 k = 0; k < 38; ++k) psp_store_u16(0x089A8624 + 6 * k + 4, 0xFFFF);
    fake_fn(ge::text_escaped_width::address, [this] { reg(R_V0) = 0; });
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::ui_emit_2d_state::address,
                                            ge::ge_texfilter_draw_by_kind::address, ge::ui_text_box_draw_set64::address,
                                            ge::text_set_attr_pair::address, ge::text_set_attr_302::address}) {
      fake_fn(a, [] {});
    }
    log_fn(ge::sprintf::address, "sprintf", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout::address, "line", {R_A2, R_T0});
    log_ctx_fn(ge::ui_text_block_centred_draw::address, "digits", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(ge::text_set_position::address, "at", {R_A1, R_A2});
    log_text_fn(ge::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
  }
  std::vector<std::string> draw(u32 address, u16 timeout, u8 busy) {
    seen.clear();
    psp_store_u16(PAGE + 172, timeout);
    // The timeout is at +172; a conspicuous value in the neighbouring halfword would show up in
    // the countdown if the page read the wrong one.
    psp_store_u16(PAGE + 170, 0x7777);
    psp_store_u8(PAGE + 193, busy);
    reg(R_A0) = PAGE;
    run(address);
    return seen;
  }
  static std::vector<std::string> head(u32 buffer, u32 digits) {
    return {"sprintf " + s(0x089A8870) + " " + msg(0x53A0), "line 64 " + s(buffer),
            "digits 240 96 " + msg(digits) + " 16 16"};
  }
  // The buffer in the first line is a placeholder the tests overwrite: the prompt's sprintf is
  // given no third argument, so its log shows the filler of A2, register 6.
  static std::vector<std::string> prompt(u32 buffer) {
    return {"sprintf " + msg(0x53AE) + " " + s(buffer + 0), "at 400 192", "noxy " + s(0x089A8870) + " " + s(buffer) + " " +
            s(0xDEAD0007), "sprite 382 191 51"};
  }
  // The notice gets the timeout divided by 30 and the timeout itself: 900 gives 30, 29 gives 0 and
  // -30 gives -1.
  static std::vector<std::string> countdown(s32 frames) {
    return {"at 64 192", "noxy " + msg(0x53EC) + " " + s(static_cast<u32>(frames / 30)) + " " + s(static_cast<u32>(frames))};
  }
  static std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

TEST_F(ListPagesTest, ResultListRows) {
  // The page opens a 288-byte frame below the stack top and keeps its text buffer at +32; a change
  // to that frame must be repeated here.
  const u32 BUFFER = GuestTest::STACK_TOP - 288 + 32;
  // Entries 0 and 60: record-id conditions 10 and 0 (the first row format); 7 and 59: flag
  // conditions 11 and 45 (the second).
  condition = {{0, 10}, {7, 11}, {59, 45}, {60, 0}};
  psp_store_u16(0x089A857C, 600);       // a record-id record of condition 10
  psp_store_u16(0x089A857C + 2, 10);
  psp_store_u16(0x089A857C + 6, 601);   // and of condition 0
  psp_store_u16(0x089A857C + 8, 0);
  psp_store_u16(0x089A8624, 700);       // a progress-flag record of condition 11
  psp_store_u16(0x089A8624 + 2, 11);
  // Condition 45 has no record in the tables; its entry is admitted by progress flag 45 + 184 =
  // 229.
  flags = {600, 601, 700, 45 + 184};
  std::vector<std::string> rows;
  const u32 ROWS[] = {0, 7, 59, 60};
  const u32 FORMATS[] = {0x539C, 0x539E, 0x539E, 0x539C};
  for (u32 r = 0; r < 4; ++r) {
    rows.push_back("sprintf " + msg(FORMATS[r]) + " " + s(0x0B000000 + 900 + ROWS[r]));
    // The y follows the number of rows drawn, not the entry number: entry 60 is the fourth row, at
    // 128 + 48 = 176.
    rows.push_back("line " + s(128 + 16 * r) + " " + s(BUFFER));
  }
  // The prompt is gated by the busy flag only, not by the timeout.
  std::vector<std::string> p = prompt(BUFFER);
  p[0] = "sprintf " + msg(0x53AE) + " " + s(0xDEAD0006);
  EXPECT_EQ(draw(ge::result_list_page_draw::address, 900, 0), join({head(BUFFER, 0x53A2), rows, p, countdown(900)}));
  // Each of the 61 lines asked once for its condition (by the shown test), and no line beyond.
  std::vector<u32> lines = asked;
  // Admitted entries are asked again to choose their row format, so duplicates are removed first.
  // 61 distinct numbers with 60 as the largest can only be 0 to 60.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines.back(), 60u);
  // With no flag set no entry is admitted, and the busy flag drops the prompt, leaving the head
  // and the countdown.
  flags.clear();
  EXPECT_EQ(draw(ge::result_list_page_draw::address, 29, 1), join({head(BUFFER, 0x53A2), countdown(29)}));
}

TEST_F(ListPagesTest, FlagNotice) {
  const u32 BUFFER = GuestTest::STACK_TOP - 272 + 16;
  std::vector<std::string> p = prompt(BUFFER);
  p[0] = "sprintf " + msg(0x53AE) + " " + s(0xDEAD0006);
  // 810 is the last timeout that still shows the prompt; 811 does not.
  EXPECT_EQ(draw(ge::flag_notice_page_draw::address, 810, 0), join({head(BUFFER, 0x53F2), p, countdown(810)}));
  EXPECT_EQ(draw(ge::flag_notice_page_draw::address, 811, 0), join({head(BUFFER, 0x53F2), countdown(811)}));
  // Any nonzero busy byte hides the prompt, here one with only the top bit set.
  EXPECT_EQ(draw(ge::flag_notice_page_draw::address, 30, 0x80), join({head(BUFFER, 0x53F2), countdown(30)}));
  // 0xFFE2 is -30 as a signed halfword, so it counts as below 811 and the prompt appears; read
  // unsigned, 65506 would hide it.
  EXPECT_EQ(draw(ge::flag_notice_page_draw::address, 0xFFE2, 0), join({head(BUFFER, 0x53F2), p, countdown(-30)}));
}

}  // namespace
