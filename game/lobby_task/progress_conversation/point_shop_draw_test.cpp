// The point shop menu's draw dispatcher.
#include "game/lobby_task/progress_conversation/point_shop_menu_test_fixture.h"

namespace {

using namespace point_shop_test;

// Runs the dispatcher with its callees stubbed to log a line each, so a test compares the whole
// drawing order as one list. The tests rewrite the case table in memory to choose which case runs.
class DrawDispatchTest : public PointShopMenuTest {
 protected:
  void SetUp() override {
    PointShopMenuTest::SetUp();
    // Logs the text layer and the draw layer as stored at that moment, so "text:1/10" also proves
    // the draw layer is written before this call.
    logged_line(eb::text_set_layer::address, "text:", {}, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      note(std::to_string(reg(R_A1)) + "/" +
                    std::to_string(psp_load_u8(MENU_CONTEXT + MENU_CONTEXT_DRAW_LAYER)));
    });
    logged_line(eb::ui_emit_2d_state::address, "2d", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
    });
    answering(lt::list_menu_panel_draw::address, "panel");
    answering(lt::list_menu_offer_page_draw::address, "offers");
    answering(lt::list_menu_caption_draw::address, "caption");
    answering(lt::list_menu_item_page_draw::address, "items");
    answering(lt::list_menu_item_detail_draw::address, "detail");
  }
};

TEST_F(DrawDispatchTest, CasesByTheTable) {
  const struct {
    u32 target;
    Log log;
    u32 layer;
  } cases[] = {
      {DRAW_CASES[0], {"text:1/10", "2d", "panel"}, 10},
      {DRAW_CASES[1], {"text:1/10", "2d", "panel", "offers", "caption"}, 10},
      {DRAW_CASES[2], {"text:1/10", "2d", "panel", "items", "caption", "text:2/11", "2d", "detail"}, 11},
      {DRAW_CASES[3], {}, 0x33},
      {DRAW_CASES[4], {}, 0x33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // Every entry gets the same target, so state 9, the last one the bound lets through, reaches
    // the case under test.
    for (u32 s = 0; s < 10; ++s) psp_store_u32(LIST_MENU_DRAW_CASES + 4 * s, c.target);
    // No case writes 0x33, so finding it afterwards shows the layer was left alone.
    psp_store_u8(MENU_CONTEXT + MENU_CONTEXT_DRAW_LAYER, 0x33);
    set_byte(LIST_MENU_STATE_STATE, 9);
    run(lt::list_menu_draw_dispatch::address);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(psp_load_u8(MENU_CONTEXT + MENU_CONTEXT_DRAW_LAYER), c.layer);
  }
}

TEST_F(DrawDispatchTest, StatesPastTheTableDrawNothing) {
  for (u32 s = 0; s < 10; ++s) psp_store_u32(LIST_MENU_DRAW_CASES + 4 * s, DRAW_CASES[0]);
  // 0xFF would pass a signed compare as -1.
  for (u8 state : {10, 0x7F, 0xFF}) {
    set_byte(LIST_MENU_STATE_STATE, state);
    run(lt::list_menu_draw_dispatch::address);
    EXPECT_TRUE(lines().empty());
  }
  set_byte(LIST_MENU_STATE_STATE, 0);
  // Only entry 0 now differs, so the offers line proves state 0 reads entry 0.
  psp_store_u32(LIST_MENU_DRAW_CASES, DRAW_CASES[1]);
  run(lt::list_menu_draw_dispatch::address);
  EXPECT_EQ(lines(), (Log{"text:1/10", "2d", "panel", "offers", "caption"}));
}

}  // namespace
