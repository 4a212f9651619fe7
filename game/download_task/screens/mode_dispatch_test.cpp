// The page view's frame and its dispatchers over faked handlers.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dl = game::download_task;

constexpr u32 STATE = 0x08C00000, UI = 0x08C10000;
constexpr u32 HANDLERS = 0x09A7F000;  // fakes for the tables' routines, 0x40 apart

// The values from 0x100 up are bases: a table fake logs its base plus its index, so mode 2 logs
// 0x102 and the bases never overlap.
enum Id : u32 { CLEAR = 1, MODE_HANDLER = 0x100, STEP_A = 0x200, STEP_B = 0x300, LAYER = 0x400, COVER = 0x500 };

class ModeDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(dl::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    fake_fn(dl::dl_stack16_clear_thunk::address, [this] { log.push_back({CLEAR}); });
    // Logs the countdown byte as it stands during the call, which shows whether the cover is
    // pushed before or after the decrement.
    fake_fn(dl::dl_request_fill::address, [this] {
      log.push_back({COVER, reg(R_A0), reg(R_A1), psp_load_u8(STATE + DL_TASK_STATE_START_COUNTDOWN)});
    });
    table(DL_VIEW_MODE_HANDLERS, 4, MODE_HANDLER);
    table(DL_MODE_STEPS_A, 8, STEP_A);
    table(DL_MODE_STEPS_B, 6, STEP_B);  // the dialog layers follow it
    table(DL_DIALOG_LAYERS, 4, LAYER);
  }
  // n table words pointing to fakes that log id + their index, with the stack pointer they see.
  void table(u32 at, u32 n, u32 id) {
    for (u32 k = 0; k < n; ++k) {
      // Each table gets a block of 8 fakes, 0x200 bytes apart: STEP_A + 5 lands at 0x40 * (2 * 8 +
      // 5) = 0x540. A table of more than 8 entries would run into the next block.
      const u32 fn = HANDLERS + 0x40 * (id / 0x100 * 8 + k);
      psp_store_u32(at + 4 * k, fn);
      fake_fn(fn, [this, id, k] { log.push_back({id + k, reg(R_SP)}); });
    }
  }
  std::vector<std::vector<u32>> log;
};

// The step (7) and dialog (3) bytes are decoys that differ from the mode and layer, so an index
// taken from the wrong byte misses the expected entry. Both routines see the same stack pointer,
// 16 below the top, because the layer dispatcher jumps without opening a frame of its own.
TEST_F(ModeDispatchTest, ViewFrameRunsTheModeHandlerThenTheDialogLayer) {
  for (u32 mode : {1u, 2u, 3u}) {
    SCOPED_TRACE(mode);
    log.clear();
    psp_store_u8(STATE + DL_TASK_STATE_MODE, mode);
    psp_store_u8(STATE + DL_TASK_STATE_STEP, 7);
    psp_store_u8(UI + DL_PAGE_UI_STATE_LAYER, 2);
    psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 3);
    call(dl::dl_view_frame::address);
    const u32 sp = GuestTest::STACK_TOP - 16;
    EXPECT_EQ(log, (std::vector<std::vector<u32>>{{CLEAR}, {MODE_HANDLER + mode, sp}, {LAYER + 2, sp}}));
  }
}

// A handler that sees the untouched STACK_TOP was jumped to with no frame open, so its return goes
// straight to the caller.
TEST_F(ModeDispatchTest, FirstStepTableHandlerReturnsToTheCaller) {
  for (u32 step : {0u, 1u, 5u}) {
    log.clear();
    psp_store_u8(STATE + DL_TASK_STATE_STEP, step);
    psp_store_u8(STATE + DL_TASK_STATE_MODE, 3);
    call(dl::dl_mode_step_dispatch_a::address);
    EXPECT_EQ(log, (std::vector<std::vector<u32>>{{STEP_A + step, GuestTest::STACK_TOP}})) << step;
  }
}

// Hold 0 must stay 0 and not wrap to 0xFF. The log holds the count from before the decrement, so
// the cover comes first, and the 0x44 in the next byte shows that the store is one byte wide.
TEST_F(ModeDispatchTest, SecondStepTableHandlerThenTheCoverAndTheHoldCounter) {
  struct Case {
    u32 hold, after;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {10, 9}, {0xFF, 0xFE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    log.clear();
    psp_store_u8(STATE + DL_TASK_STATE_STEP, 5);
    psp_store_u8(STATE + DL_TASK_STATE_START_COUNTDOWN, c.hold);
    psp_store_u8(STATE + DL_TASK_STATE_START_COUNTDOWN + 1, 0x44);
    call(dl::dl_mode_step_dispatch_b::address);
    EXPECT_EQ(log, (std::vector<std::vector<u32>>{{STEP_B + 5, GuestTest::STACK_TOP - 16}, {COVER, 20, 0xFF000001, c.hold}}));
    EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_START_COUNTDOWN), c.after);
    EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_START_COUNTDOWN + 1), 0x44u);
  }
}

TEST_F(ModeDispatchTest, DialogLayerRoutineReturnsToTheCaller) {
  for (u32 layer : {0u, 1u, 3u}) {
    log.clear();
    psp_store_u8(UI + DL_PAGE_UI_STATE_LAYER, layer);
    // Differs from each layer tried, so indexing by the dialog byte would fail.
    psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 2);
    call(dl::dl_dialog_layer_dispatch::address);
    EXPECT_EQ(log, (std::vector<std::vector<u32>>{{LAYER + layer, GuestTest::STACK_TOP}})) << layer;
  }
}

}  // namespace
