// The top menu's guide pages: page turning with wrap, Circle back, the flag, the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, SOUNDS = 0x08E30000;

using Log = std::vector<std::vector<u32>>;

u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }

class ArcadeGuidePagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    for (u32 k = 0; k < 400; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    fake_fn(eb::progress_flag_set::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2)});
    });
    // The shared end and the shared return take ra back from the top menu's frame.
    fake_fn(at::arcade_top_menu_common::address, [this] {
      log.push_back({3, reg(R_V1)});
      reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
    });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(at::arcade_msg_window_draw::address, [this] { log.push_back({4, reg(R_A0)}); });
    fake_fn(at::arcade_screen_title_draw::address, [this] { log.push_back({5, reg(R_A1), reg(R_A0)}); });
    fake_fn(at::arcade_choice_info_draw::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { log.push_back({7, reg(R_A1), reg(R_A0)}); });
    fake_fn(at::arcade_top_menu_return::address, [this] {
      log.push_back({8});
      reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
    });
  }
  // Enters a piece of the top menu as its state table does: in the menu's frame, s0 the task.
  void enter(u32 address) {
    log.clear();
    reg(R_S0) = TASK;
    reg(R_SP) -= 80;
    for (u32 i = 0; i < 80; i += 4) psp_store_u32(reg(R_SP) + i, 0xEEEEEEEE);  // the menu's frame
    psp_store_u32(reg(R_SP) + 28, GuestTest::RETURN_POINT);  // the menu's saved ra
    call(address);
    reg(R_SP) += 80;
  }
  Log log;
};

TEST_F(ArcadeGuidePagesTest, PagesTurnWithWrapAndCircleGoesBack) {
  struct Case { u32 page, buttons, after, next, sound; } const CASES[] = {
      {0, 0x0080, 8, 8, 23}, {8, 0x0020, 0, 8, 23}, {3, 0x00A0, 2, 8, 23},  // Left wins
      {3, 0x2020, 4, 8, 23},                                               // Right wins over Circle
      {5, 0x2000, 5, 1, 20}, {5, 0, 5, 8, 0}, {5, 0x0001, 5, 8, 0},  // Select is none of them
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.page * 0x10000 + c.buttons);
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, c.page);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 8);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    enter(at::arcade_top_menu_state8::address);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), c.after);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), c.next);
    Log expected = {{1, STATE, 4}};
    if (c.sound) expected.push_back({2, SOUNDS, 0, c.sound});
    expected.push_back({3, 1});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(ArcadeGuidePagesTest, PageDrawing) {
  for (u32 page : {0u, 8u}) {
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, page);
    enter(at::arcade_top_menu_draw_pages::address);
    EXPECT_EQ(log, (Log{{4, TASK}, {5, msg(103), TASK}, {6, TASK, page, 0}, {7, msg(303 + 2 * page), TASK}, {8}}));
  }
}

}  // namespace
