// Test support for the kernel: a fixture that resets guest memory, the function table, the
// registry, system memory and the kernel, with the test's own thread as the boot guest thread,
// and helpers to call firmware functions and to place native "guest functions" at addresses.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/kernel_libraries_for_test.h"
#include "host/kernel/sysmem.h"
#include "host/kernel/threads.h"

namespace kernel_test {

// ThreadManForUser and InterruptManager NIDs the tests call.
constexpr u32 NID_CREATE_THREAD = 0x446D8DE6;
constexpr u32 NID_START_THREAD = 0xF475845D;
constexpr u32 NID_EXIT_THREAD = 0xAA73C935;
constexpr u32 NID_EXIT_DELETE_THREAD = 0x809CE29B;
constexpr u32 NID_TERMINATE_THREAD = 0x616403BA;
constexpr u32 NID_TERMINATE_DELETE_THREAD = 0x383F7BCC;
constexpr u32 NID_DELETE_THREAD = 0x9FA03CD3;
constexpr u32 NID_DELAY_THREAD = 0xCEADEB47;
constexpr u32 NID_SLEEP_THREAD = 0x9ACE131E;
constexpr u32 NID_SLEEP_THREAD_CB = 0x82826F70;
constexpr u32 NID_WAKEUP_THREAD = 0xD59EAD2F;
constexpr u32 NID_CANCEL_WAKEUP_THREAD = 0xFCCFAD26;
constexpr u32 NID_WAIT_THREAD_END = 0x278C0DF5;
constexpr u32 NID_GET_THREAD_EXIT_STATUS = 0x3B183E26;
constexpr u32 NID_GET_THREAD_ID = 0x293B45B8;
constexpr u32 NID_GET_SYSTEM_TIME = 0xDB738F35;
constexpr u32 NID_GET_SYSTEM_TIME_WIDE = 0x82BC5777;
constexpr u32 NID_CREATE_CALLBACK = 0xE81CAF8F;
constexpr u32 NID_DELETE_CALLBACK = 0xEDBA5844;
constexpr u32 NID_NOTIFY_CALLBACK = 0xC11BA8C4;
constexpr u32 NID_CHECK_CALLBACK = 0x349D6D6C;
constexpr u32 NID_REGISTER_SUBINTR = 0xCA04A2B9;
constexpr u32 NID_RELEASE_SUBINTR = 0xD61E6961;
constexpr u32 NID_ENABLE_SUBINTR = 0xFB8E22EC;

constexpr u32 BOOT_UID = 0x3FFFF;
constexpr u32 USER_END = 0x0A000000;
// Scratch guest memory for strings and out-parameters.
constexpr u32 SCRATCH = 0x08800000;

// Calls a firmware function as guest code would; answers v0.
inline u32 fw(u32 nid, u32 a0 = 0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0, u32 t0 = 0) {
  guest_regs.r[R_A0] = a0;
  guest_regs.r[R_A1] = a1;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = a3;
  guest_regs.r[R_T0] = t0;
  psp_hle_call(nid);
  return guest_regs.r[R_V0];
}

// Writes a guest string and answers its address.
inline u32 guest_string(u32 address, const char* text) {
  psp_mem_write(address, text, std::strlen(text) + 1);
  return address;
}

class KernelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_function_table_reset();
    psp_hle_reset();
    sysmem_reset();
    threadman_init();
    threadman_register();
    callbacks_register();
    intr_init();
    intr_register();
  }

  void TearDown() override {
    // Ask what is still running to end at its next wait, then let it end (bounded), so the
    // next reset finds no guest thread alive.
    for (u32 uid : started_) {
      guest_thread_info info;
      if (thread_get_info(uid, &info) && info.host_thread_running && !info.ended) fw(NID_TERMINATE_THREAD, uid);
    }
    for (int i = 0; i < 5000 && guest_threads_alive() > 0; ++i) thread_park_1ms();
    EXPECT_EQ(guest_threads_alive(), 0);
    // Joins the host threads of ended guest threads, as a run's next reset would.
    if (guest_threads_alive() == 0) threadman_reset();
    intr_set_clock(nullptr);
    intr_set_tick_hook(nullptr);
    intr_set_ge_callback_runner(nullptr);
  }

  // Creates a thread named `name` at `entry` (a native function registered there).
  u32 create(const char* name, u32 entry, guest_fn fn, u32 stack = 0x4000) {
    psp_register_function(entry, fn);
    const u32 uid = fw(NID_CREATE_THREAD, guest_string(SCRATCH + 0x100, name), entry, 0x20, stack, 0);
    started_.push_back(uid);
    return uid;
  }
  u32 spawn(const char* name, u32 entry, guest_fn fn, u32 arg_length = 0, u32 arg_address = 0) {
    const u32 uid = create(name, entry, fn);
    EXPECT_EQ(fw(NID_START_THREAD, uid, arg_length, arg_address), 0u);
    return uid;
  }
  // Parks the boot thread until `done` holds or about `ms` milliseconds of parks have passed.
  template <typename F>
  bool park_until(F done, int ms = 2000) {
    for (int i = 0; i < ms; ++i) {
      if (done()) return true;
      thread_park_1ms();
    }
    return done();
  }

  std::vector<u32> started_;
};

}  // namespace kernel_test
