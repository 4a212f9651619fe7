// The eight-page guide screen: the network check, the states, page turning, leaving, drawing.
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

// These tests run one frame of arcade_page_viewer_update on guest memory, with the routines it
// calls replaced by fakes that answer from test data or push a numbered record into log. frame()
// plants the next state, the page and the pressed buttons, empties the log and makes the call. The
// expected log is built by frame_log(): the clock, then the steps given by the test, then the
// fixed drawing sequence. Comparing whole logs therefore checks the order of the calls as well as
// their arguments.
constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, SOUNDS = 0x08E30000;

using Log = std::vector<std::vector<u32>>;

// Mirrors two fakes: entry k of the id table holds 0x1000 + k, and the text fake adds 0x09000000
// to the id. msg(4) is thus 0x09001004.
u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }

class ArcadePageViewerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The ids are 16 bits wide. The highest index used here is 301, for page 7, so 400 entries
    // cover it.
    for (u32 k = 0; k < 400; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    fake_fn(at::arcade_net_error_check::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = lost;
    });
    fake_fn(eb::play_clock_tick::address, [this] { log.push_back({1}); });
    fake_fn(eb::progress_flag_set::address, [this] { log.push_back({2, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      // Ors the raw words, so -0.0 counts as set, which a float comparison with zero would miss.
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      // The ninth argument lies on the stack at sp + 0; the fourth to eighth come in a3 and t0 to
      // t3.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)});
    });
    fake_fn(at::arcade_scene_update::address, [this] { log.push_back({4, reg(R_A0)}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { log.push_back({5, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_window_draw::address, [this] { log.push_back({6, reg(R_A0)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(at::arcade_screen_title_draw::address, [this] { log.push_back({7, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_choice_info_draw::address, [this] { log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { log.push_back({9, reg(R_A0), reg(R_A1)}); });
    // 9.0 marks a camera vector that the frame has not written.
    for (u32 i = 0; i < 3; ++i) psp_store_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 9.0f);
  }
  void frame(u32 next, u32 page, u32 buttons) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, next);
    psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, page);
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_page_viewer_update::address);
  }
  static Log drawing(u32 page) {
    // Consecutive pages are two messages apart: page 0 draws message 287, page 7 message 301.
    return {{4, TASK}, {5, TASK, 0}, {6, TASK}, {7, TASK, msg(4)}, {8, TASK, page, 1}, {9, TASK, msg(287 + 2 * page)}};
  }
  static Log frame_log(const Log& steps, u32 page) {
    Log l = {{1}};
    for (const auto& e : steps) l.push_back(e);
    for (const auto& e : drawing(page)) l.push_back(e);
    return l;
  }
  u32 lost = 0;
  Log log;
};

TEST_F(ArcadePageViewerTest, ALostConnectionEndsTheFrame) {
  lost = 1;
  frame(1, 3, 0x0080);
  // An empty log shows that even the clock is skipped.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 3u);
}

TEST_F(ArcadePageViewerTest, PagesTurnRound) {
  // Left on page 0 wraps to 7 and Right on page 7 to 0. With both held, 0x00A0, page 3 goes to 2,
  // so Left counts first.
  struct Case { u32 page, buttons, after; } const CASES[] = {
      {0, 0x0080, 7}, {7, 0x0020, 0}, {3, 0x00A0, 2}, {3, 0x0001, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.page * 0x10000 + c.buttons);
    frame(1, c.page, c.buttons);
    Log steps = {{2, STATE, 6}};
    // The sound is expected only when the page changes; flag 6 is set either way.
    if (c.after != c.page) steps.push_back({3, SOUNDS, 0, 23});
    EXPECT_EQ(log, frame_log(steps, c.after));
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 1u);
  }
}

TEST_F(ArcadePageViewerTest, StateZeroRunsAsOneAndOtherStatesOnlyDraw) {
  frame(0, 2, 0x0020);
  EXPECT_EQ(log, frame_log({{2, STATE, 6}, {3, SOUNDS, 0, 23}}, 3));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 1u);
  frame(5, 2, 0x0020);
  EXPECT_EQ(log, frame_log({}, 2));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 2u);
}

TEST_F(ArcadePageViewerTest, CircleLeavesWithTheLeaveVector) {
  frame(1, 4, 0x2000);
  EXPECT_EQ(log, frame_log({{2, STATE, 6}, {3, SOUNDS, 0, 20}}, 4));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 0u);
  EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR), 9.0f);  // an all-zero vector
  psp_store_u32(ARCADE_VIEWER_LEAVE_VECTOR + 4, 0x80000000);         // -0.0 counts
  frame(1, 4, 0x2000);
  // Compared as a word, because a float comparison takes -0.0 and 0.0 as equal.
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4), 0x80000000u);
  EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR), 0.0f);
}

}  // namespace
