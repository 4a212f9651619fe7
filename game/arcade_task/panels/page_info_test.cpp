// The paged viewers' information panel for both message sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the real panel draw against fakes for the functions it calls and compares the whole ordered
// call list. Most fakes push a tag number and their argument registers into the shared log, while
// the message lookup only returns an address derived from the id it was given. A wrong message
// index therefore shows up as a wrong text address in a later draw call. SetUp fills the guest
// tables the panel reads, and draw clears the log for each case.
constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000;

using Log = std::vector<std::vector<u32>>;

u32 text(u32 k) { return 0x09000000 + 0x1000 + k; }  // the text of message k

class ArcadePageInfoTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // Gives each message a distinct id, so no two indexes can pass for each other. The highest
    // index used is 318, well inside the 400 filled.
    for (u32 k = 0; k < 400; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    for (u32 p = 0; p < 9; ++p) psp_store_u32(ARCADE_PAGE_LINE_MSGS + 4 * p, 120 + p);
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw_at::address,
            [this] { log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::ui_highlight_bar_pulse_draw::address,
            [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({5, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    // Writes nothing to the buffer, so the heading is checked through its arguments and not
    // through formatted characters.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), ARCADE_PAGE_HEADING_FORMAT);
      heading_sp = reg(R_SP);
      log.push_back({6, reg(R_A0), reg(R_A2), reg(R_A3)});
    });
    fake_fn(eb::ui_text_block_centred_draw::address,
            [this] { log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::text_printf::address, [this] { log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  }
  Log draw(u32 page, u32 flag) {
    log.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = page;
    reg(R_A2) = flag;
    call(at::arcade_choice_info_draw::address);
    return log;
  }
  u32 heading_sp = 0;
  Log log;
};

TEST_F(ArcadePageInfoTest, BothMessageSets) {
  // Body indexes step by two per page: page 7 gives 286 + 14 = 300 and page 3 gives 302 + 6 = 308.
  // Flag 2 shows that any non-zero value picks the first set, and 0x108 that only the low byte, 8,
  // counts as the page.
  struct Case { u32 page, flag, heading, subtitle, body; } const CASES[] = {
      {0, 1, 8, 4, 286}, {7, 2, 8, 4, 300}, {0x108, 0, 110, 103, 318}, {3, 0, 110, 103, 308},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.page);
    const Log seen = draw(c.page, c.flag);
    const u32 p = c.page & 0xFF;
    // The frame is 160 bytes below the initial stack pointer, with the heading buffer 32 bytes
    // into it.
    const u32 buffer = GuestTest::STACK_TOP - 160 + 32;
    const Log expected = {
        {1, MENU, 1}, {2, MENU, 258, 8, 212, 184, 176}, {1, MENU, 0}, {3, MENU, 328, 16, 64, 240},
        {4, TEXT, 14, 14}, {6, buffer, p + 1, text(c.heading)}, {7, MENU, 364, 16, buffer, 14, 16},
        {5, TEXT, 5}, {7, MENU, 364, 40, text(c.subtitle), 14, 16}, {5, TEXT, 0},
        {7, MENU, 364, 56, text(120 + p), 14, 16}, {8, TEXT, 266, 100, text(c.body)}};
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
