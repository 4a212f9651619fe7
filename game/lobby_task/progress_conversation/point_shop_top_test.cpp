// The point shop menu's top page input and transition counter.
#include "game/lobby_task/progress_conversation/point_shop_menu_test_fixture.h"

namespace {

using namespace point_shop_test;

// Feeds the top page's input routine a chosen pad word and logs the sounds and cursor steps it
// asks for. The button fake reads the pad member when it is called, so a test sets it before each
// run.
class TopInputTest : public PointShopMenuTest {
 protected:
  void SetUp() override {
    PointShopMenuTest::SetUp();
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    logged_line(lt::lobby_menu_sound::address, "sound:", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(lt::cursor_step_wrap::address, "wrap:", [](const guest_call& c) {
      return c.name + std::to_string(kit::as_signed(c.arg(1))) + "," + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // Wider than a byte on purpose: the routine must keep only the low eight bits, so the stored
      // cursor is 2.
      reg(R_V0) = 0x102;
    });
  }
  u32 pad = 0;
};

TEST_F(TopInputTest, DecideBackOrMove) {
  set_byte(LIST_MENU_STATE_TOP_ROW_COUNT, 3);
  const struct {
    u32 pad, result;
    Log log;
    // The cursor afterwards: 0xFF means it was left alone, 2 that the step's result was stored.
    // With both buttons down (0x6000), cross is tested first and wins.
    u8 cursor;
  } cases[] = {
      {0x4000, 0, {"sound:0"}, 0xFF},
      {0x6000, 0, {"sound:0"}, 0xFF},
      {0x2000, 3, {"sound:3"}, 0xFF},
      {0x40, 2, {"wrap:-1,3"}, 2},
      {0, 2, {"wrap:-1,3"}, 2},
      {0x9FBF, 2, {"wrap:-1,3"}, 2},  // no other bit decides or leaves
  };
  for (const auto& c : cases) {
    // Reset for each case, because a move overwrites it. The byte is passed on sign-extended,
    // hence the -1 in "wrap:-1,3".
    set_byte(LIST_MENU_STATE_TOP_CURSOR, 0xFF);
    pad = c.pad;
    run(lt::list_menu_top_input::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(byte(LIST_MENU_STATE_TOP_CURSOR), c.cursor);
  }
}

TEST_F(PointShopMenuTest, TimerCountsDown) {
  const struct {
    u16 before, after;
    u32 done;
  } cases[] = {{6, 5, 0}, {1, 0, 1}, {0, 0xFFFF, 0}, {0x8000, 0x7FFF, 0}, {0xFFFF, 0xFFFE, 0}};
  for (const auto& c : cases) {
    psp_store_u16(STATE + LIST_MENU_STATE_TRANSITION_COUNTER, c.before);
    run(lt::list_menu_timer_step::address);
    EXPECT_EQ(reg(R_V0), c.done) << c.before;
    EXPECT_EQ(psp_load_u16(STATE + LIST_MENU_STATE_TRANSITION_COUNTER), c.after);
  }
}

}  // namespace
