// The exchange screen's drawing step: the states past the table, the menu block and the menu and
// panel block with its table view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, TEXT = 0x08AC0000;
// These have to equal the inner entries that exchange_screen_step declares, since its jump goes to
// whatever address the table holds.
constexpr u32 MENU_BLOCK = 0x09af1764, PANEL_BLOCK = 0x09af179c;

using Log = std::vector<std::string>;

// Each callee is replaced by a fake that logs a line and checks its a0, so a test compares the
// whole sequence of calls at once.
class ExchangeScreenStepTest : public CallLinesTest {
 protected:
  // Low byte of what the faked flag test returns; a case sets it before run().
  u32 roster_flag = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // The step table is guest data, so the fixture has to fill it. States 0, 2, 5 and 6 lead to
    // the menu block, and 1, 3, 4 and 7 to the panel block.
    const u32 blocks[8] = {MENU_BLOCK, PANEL_BLOCK, MENU_BLOCK, PANEL_BLOCK, PANEL_BLOCK, MENU_BLOCK, MENU_BLOCK, PANEL_BLOCK};
    for (u32 s = 0; s < 8; ++s) psp_store_u32(EXCHANGE_SCREEN_STEPS + 4 * s, blocks[s]);
    // The line also notes the draw layer as it stands during the call, which proves that layer 10
    // was stored before the text layer was set.
    logged_line(eb::text_set_layer::address, "text layer", {}, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      note(" " + std::to_string(reg(R_A1)) + " draw layer " +
                    std::to_string(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER)));
    });
    logged_line(eb::ui_emit_2d_state::address, "2d", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    // Bit 8 is always set in the result, so a caller that compared the full word with 1 would
    // never reach the table view.
    logged_line(eb::progress_flag_test::address, "flag", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 93u);
      reg(R_V0) = 0x100 | roster_flag;
    });
    const std::pair<u32, const char*> draws[] = {{lt::exchange_menu_draw::address, "menu"},
                                                 {lt::exchange_table_panel_draw::address, "table"},
                                                 {lt::offer_panel_draw::address, "panel"},
                                                 {lt::offer_caption_draw::address, "caption"}};
    for (const auto& d : draws) {
      const std::string name = d.second;
      logged_line(d.first, keep_name(name), {}, [this, name] {
        EXPECT_EQ(reg(R_A0), SCREEN);
      });
    }
  }
  // The draw layer starts at 3, so an untouched layer can be told from the 10 that the menu block
  // writes. The log is cleared so that lines() holds this run alone.
  void run(u32 state, u32 source = 0, u32 cursor = 0) {
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_STEP, state);
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_SOURCE, source);
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_VIEW, cursor);
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 3);
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::exchange_screen_step::address);
  }
};

TEST_F(ExchangeScreenStepTest, StatesPastTheTableDrawNothing) {
  // 8 is the first state past the table. 0x80 and 0xFF sign-extend to 0xFFFFFF80 and 0xFFFFFFFF,
  // which the unsigned bound check also turns away before the table is read.
  for (u32 state : {8u, 127u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(state);
    run(state);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 3u);
  }
}

TEST_F(ExchangeScreenStepTest, TheMenuBlockDrawsTheCommandMenu) {
  run(0);
  EXPECT_EQ(lines(), (Log{"text layer 1 draw layer 10", "2d", "menu"}));
  // State 6 goes through another table slot to the same block, so its log has to match that of
  // state 0.
  run(6);
  EXPECT_EQ(lines(), (Log{"text layer 1 draw layer 10", "2d", "menu"}));
}

TEST_F(ExchangeScreenStepTest, ThePanelBlockDrawsTheOfferPanelOrTheTable) {
  // The table needs source 0, a flag of exactly 1 and cursor 1 together; a flag of 2 still gives
  // the panel. In the last case the source is 1, so the flag is not even asked for and its line is
  // missing from the log.
  struct Case {
    u32 source, cursor, flag;
    Log log;
  } const cases[] = {
      {0, 1, 1, {"text layer 1 draw layer 10", "2d", "menu", "flag", "table"}},
      {0, 0, 1, {"text layer 1 draw layer 10", "2d", "menu", "flag", "panel", "caption"}},
      {0, 1, 0, {"text layer 1 draw layer 10", "2d", "menu", "flag", "panel", "caption"}},
      {0, 1, 2, {"text layer 1 draw layer 10", "2d", "menu", "flag", "panel", "caption"}},
      {1, 1, 1, {"text layer 1 draw layer 10", "2d", "menu", "panel", "caption"}},
  };
  for (const Case& c : cases) {
    // The three inputs are packed as decimal digits: source 0, cursor 1 and flag 2 trace as 12.
    SCOPED_TRACE(c.source * 100 + c.cursor * 10 + c.flag);
    roster_flag = c.flag;
    run(1, c.source, c.cursor);
    EXPECT_EQ(lines(), c.log);
  }
}

}  // namespace
