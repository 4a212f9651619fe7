// The periodic callback thread: start-up and its failure, one handler call per wake-up with the
// running count, and the stop request.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_driver/callback_thread.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Runs the three callback-thread routines against guest registers and memory, with printf, the
// semaphore wait and the kernel's thread calls replaced by fakes. The start tests enter
// callback_thread_start and check, inside and after the fakes, what reached thread creation and
// start. The loop tests call callback_thread_main directly with a one-word argument block holding
// the control record's address. That record and the stop word are the state the routines share.
// The loop ends only through the stop word, set before entry or by the fake wait, and the fake
// exit call then ends the run.
constexpr u32 HANDLER = eb::voice_layer_tick::address;

class CallbackThreadTest : public GuestTest {
 protected:
  std::vector<u32> prints;
  // Returned in v0 by the fake creation call, so a test changes it before calling start; a value
  // with the top bit set is negative as a signed word and takes the failure path.
  u32 create_result = 0x4000123;
  u32 start_args[3] = {};
  // Read while the start call is running, because the argument block lies in
  // callback_thread_start's own stack frame.
  u32 start_block_word = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Each printf adds two entries, a0 then a1, so line n has its format at index 2n.
    fake_fn(eb::printf::address, [this] {
      prints.push_back(reg(R_A0));
      prints.push_back(reg(R_A1));
    });
    fake_hle(im::sceKernelCreateThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x089B2590u);
      EXPECT_EQ(reg(R_A1), eb::callback_thread_main::address);
      EXPECT_EQ(reg(R_A2), 18u);
      EXPECT_EQ(reg(R_A3), 4096u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER), 0u);
      reg(R_V0) = create_result;
    });
    fake_hle(im::sceKernelStartThread::nid, [this] {
      start_args[0] = reg(R_A0);
      start_args[1] = reg(R_A1);
      start_args[2] = reg(R_A2);
      start_block_word = psp_load_u32(reg(R_A2));
      // A failing code: start must still return the uid, which it reloads from the control record.
      reg(R_V0) = 0x80020197;  // not reported
    });
  }
};

TEST_F(CallbackThreadTest, StartCreatesAndStartsTheThread) {
  psp_store_u32(CALLBACK_THREAD_CONTROL + 4, 9);
  psp_store_u32(CALLBACK_THREAD_CONTROL + 8, HANDLER);
  reg(R_A0) = 18;
  call(eb::callback_thread_start::address);
  EXPECT_EQ(reg(R_V0), 0x4000123u);
  EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_THREAD_ID), 0x4000123u);
  EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER), 0u);
  EXPECT_EQ(start_args[0], 0x4000123u);
  EXPECT_EQ(start_args[1], 4u);
  EXPECT_EQ(start_block_word, CALLBACK_THREAD_CONTROL);
  EXPECT_TRUE(prints.empty());
}

TEST_F(CallbackThreadTest, CreationFailureReportsAndReturnsMinusOne) {
  create_result = 0x80020190;
  // A stale first word shows that start clears it before creation and does not store the error
  // code there.
  psp_store_u32(CALLBACK_THREAD_CONTROL, 5);
  reg(R_A0) = 18;
  call(eb::callback_thread_start::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL), 0u);
  EXPECT_EQ(hle_calls(im::sceKernelStartThread::nid), 0u);
  ASSERT_EQ(prints.size(), 6u);
  EXPECT_EQ(prints[0], 0x089B25A4u);
  EXPECT_EQ(prints[2], 0x089B25ACu);
  EXPECT_EQ(prints[4], 0x089B25B4u);
  EXPECT_EQ(prints[5], 0x80020190u);
}

TEST_F(CallbackThreadTest, EachWakeUpRunsTheHandlerWithTheCount) {
  constexpr u32 BLOCK = 0x08C00000;
  psp_store_u32(BLOCK, CALLBACK_THREAD_CONTROL);
  psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_COUNT, 0);
  callee_arg_list seen;
  u32 wakes = 0;
  // Wake-ups 1-2 without a handler, 3-4 with one, 5-6 with it removed; a stop after the 6th.
  fake_fn(eb::sound_sema_wait::address, [&, this] {
    EXPECT_EQ(reg(R_A0), 0u);
    ++wakes;
    // The change happens inside the wait and the loop loads the handler afterwards, so it already
    // applies to this wake-up.
    if (wakes == 3) psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER, HANDLER);
    if (wakes == 5) psp_store_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER, 0);
    // The stop word is tested only at the top of the loop, so the sixth wake-up is still counted.
    if (wakes == 6) psp_store_u32(CALLBACK_STOP_REQUEST, 1);
    reg(R_V0) = 0;
  });
  fake_logged(HANDLER);
  seen.bind(call_log, HANDLER, 0);
  fake_hle(im::sceKernelExitThread::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0u);
    end_run();
  });
  reg(R_A0) = 4;
  reg(R_A1) = BLOCK;
  call(eb::callback_thread_main::address);
  EXPECT_EQ(wakes, 6u);
  // The handler gets the count before its increment: the third wake-up passes 2, the fourth 3.
  EXPECT_EQ(seen, (std::vector<u32>{2, 3}));
  EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_COUNT), 6u);  // counted without a handler too
  EXPECT_EQ(hle_calls(im::sceKernelExitThread::nid), 1u);
}

TEST_F(CallbackThreadTest, AStopRequestAtEntryExitsWithoutWaiting) {
  psp_store_u32(0x08C00000, CALLBACK_THREAD_CONTROL);
  // Any nonzero word stops the loop, not just 1.
  psp_store_u32(CALLBACK_STOP_REQUEST, 7);
  fake_fn(eb::sound_sema_wait::address, [] {});
  fake_hle(im::sceKernelExitThread::nid, [this] { end_run(); });
  // Needed even here, since the control record's address is loaded before the stop word is tested.
  reg(R_A1) = 0x08C00000;
  call(eb::callback_thread_main::address);
  EXPECT_EQ(calls(eb::sound_sema_wait::address), 0u);
  EXPECT_EQ(hle_calls(im::sceKernelExitThread::nid), 1u);
}

TEST_F(CallbackThreadTest, SetHandlerStoresTheAddress) {
  reg(R_A0) = HANDLER;
  call(eb::callback_thread_set_handler::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(CALLBACK_THREAD_CONTROL + CALLBACK_THREAD_CONTROL_HANDLER), HANDLER);
}

}  // namespace
