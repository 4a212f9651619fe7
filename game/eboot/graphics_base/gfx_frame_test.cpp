// The graphics system: start-up, head rebuild and buffer flips, the per-frame pass with its
// neighbours faked, the draw chains and the list memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/graphics_base/texture_slots.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// The two slot addresses lie 0x44000 bytes apart, which is 512 x 272 pixels at two bytes each.
// SetUp writes them into the table, and the pass must hand one of them to SetFrameBuf.
constexpr u32 TABLE = 0x08A00000;       // a texture slot table
constexpr u32 SLOT0_ADDRESS = 0x04000000;
constexpr u32 SLOT1_ADDRESS = 0x04044000;

// The heads lie side by side in the work area. A head is 20 pairs of 8 bytes, so pair k of head b
// is at head(b) + 8 * k and the last one at +152.
u32 head(u32 b) { return WORK_AREA_BASE + GRAPHICS_SYSTEM_FRAME_HEADS + GRAPHICS_SYSTEM_FRAME_HEAD_SIZE * b; }
// Reads guest memory at the moment of the call, so a tail wanted for comparison after an append
// has to be saved before it.
u32 tail(u32 k) { return psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_CHAIN_TAILS + 4 * k); }
u32 area(u32 b) { return WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE * b; }

// Fixture for the whole graphics system. It points the guest's globals at one work area, and
// fake_firmware replaces the display, GE and thread calls with logged fakes, so a test can check
// both the order of calls and the state left in guest memory.
class GfxTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Both pointers get the same address because the graphics system is the first part of the work
    // area; code that goes through either one must reach the same fields.
    psp_store_u32(GRAPHICS_SYSTEM_PTR, WORK_AREA_BASE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA_BASE);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, TABLE);
    psp_store_u8(TABLE + TEXTURE_SLOT_STATE, 3);
    psp_store_u32(TABLE + TEXTURE_SLOT_ADDRESS, SLOT0_ADDRESS);
    psp_store_u8(TABLE + TEXTURE_SLOT_SIZE + TEXTURE_SLOT_STATE, 3);
    psp_store_u32(TABLE + TEXTURE_SLOT_SIZE + TEXTURE_SLOT_ADDRESS, SLOT1_ADDRESS);
  }

  // Logs each firmware call; the list enqueue answers ids 100, 101, ...
  void fake_firmware() {
    fake_hle_logged(fw::sceDisplaySetMode::nid, "SetMode");
    fake_hle_logged(fw::sceGeEdramSetAddrTranslation::nid, "SetAddrTranslation");
    fake_hle_logged(fw::sceGeListEnQueue::nid, "EnQueue", [this] { reg(R_V0) = next_id++; });
    // A sync type of 0 makes sceGeListSync wait until the list has finished, where 1 would only
    // ask for its state. The set-up lists must be complete before the caller goes on.
    fake_hle_logged(fw::sceGeListSync::nid, "Sync", [this] { EXPECT_EQ(reg(R_A1), 0u); });
    // The callback block lies in the caller's stack frame, so its four words are copied here,
    // while the call is still running. The 7 returned is the id that later has to turn up in the
    // enqueue of a frame list.
    fake_hle_logged(fw::sceGeSetCallback::nid, "SetCallback", [this] {
      for (u32 i = 0; i < 4; ++i) callback_block.push_back(psp_load_u32(reg(R_A0) + 4 * i));
      reg(R_V0) = 7;
    });
    fake_hle_logged(fw::sceDisplaySetFrameBuf::nid, "SetFrameBuf");
    fake_hle_logged(fw::sceKernelSleepThreadCB::nid, "Sleep", [this] {
      wake_flags.push_back(psp_load_u8(GFX_VBLANK_WAKE_SENT));  // the flag as the sleep finds it
    });
    fake_hle_logged(fw::sceKernelDcacheWritebackAll::nid, "Writeback");
  }

  // Head b's pairs linked in order, and (with tails) the chain tails at its pairs.
  void expect_head_linked(u32 b, bool tails = true) {
    // Pairs 0 to 18 each jump to the pair behind them, so an empty head runs straight through.
    // Pair 19 has no successor in the head and leaves for 0x0899D108, which is why it is checked
    // apart from the loop.
    for (u32 k = 0; k < 19; ++k) {
      SCOPED_TRACE(k);
      if (tails) {
        EXPECT_EQ(tail(k), head(b) + 8 * k);
      }
      EXPECT_EQ(psp_load_u32(head(b) + 8 * k), gfx_link_base(head(b) + 8 * k + 8));
      EXPECT_EQ(psp_load_u32(head(b) + 8 * k + 4), gfx_link_jump(head(b) + 8 * k + 8));
    }
    if (tails) {
      EXPECT_EQ(tail(19), head(b) + 152);
    }
    EXPECT_EQ(psp_load_u32(head(b) + 152), 0x10080000u);
    EXPECT_EQ(psp_load_u32(head(b) + 156), 0x0899D108u);
  }

  std::vector<u32> callback_block;
  std::vector<u32> wake_flags;
  u32 next_id = 100;
};

TEST_F(GfxTest, InitRunsTheStartUpListRegistersTheCallbackAndLeavesBufferOneToFill) {
  fake_firmware();
  psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);  // whatever it held: the start-up fills head 0 first
  // Starts at 1 so that the 0 expected at the end can only come from the init.
  psp_store_u8(WORK_AREA_BASE + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 1);
  reg(R_A0) = WORK_AREA_BASE;
  call(eb::gfx_init::address);
  // The start-up list (no stall, no callback) synced on its own id, then buffer 1's set-up list.
  EXPECT_TRUE(calls_match(call_log, {{"SetMode", {0, 480, 272}},
                                     {"SetAddrTranslation", {1024}},
                                     {"EnQueue", {0x0899CD94, 0, 0xFFFFFFFF, 0}},
                                     {"Sync", {100}},
                                     {"SetCallback", {STACK_TOP - 32 + 16}},
                                     {"EnQueue", {0x0899CD64, 0, 0xFFFFFFFF, 0}},
                                     {"Sync", {101}}}));
  // The block's order is signal handler, its argument, finish handler, its argument. Only a finish
  // handler is registered, at 0x08859768.
  EXPECT_EQ(callback_block, (std::vector<u32>{0, 0, 0x08859768, 0}));
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_GE_CALLBACK_ID), 7u);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX), 1u);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), 0x08ACC698u);
  // Plain numbers check the layout apart from head() and tail(), which share their constants with
  // the header. The jump word points at 0x08A8C5B0, 8 bytes after the pair itself, so chain 0 is
  // empty and falls through to pair 1.
  EXPECT_EQ(tail(0), 0x08A8C5A8u);
  EXPECT_EQ(psp_load_u32(0x08A8C5A8), 0x10080000u);
  EXPECT_EQ(psp_load_u32(0x08A8C5AC), 0x08A8C5B0u);
  expect_head_linked(0, false);  // head 0 was built too; the tails describe head 1
  expect_head_linked(1);
  // With no frame list submitted yet, the flag must already read as done, or the first wait on it
  // would have no finish callback to end it.
  EXPECT_EQ(psp_load_u8(GFX_FRAME_LIST_DONE), 1u);
  EXPECT_EQ(psp_load_u8(WORK_AREA_BASE + GRAPHICS_SYSTEM_SWAP_SUPPRESSED), 0u);
}

TEST_F(GfxTest, HeadResetRebuildsTheCurrentHeadAndLeavesTheFreePointer) {
  for (u32 b : {0u, 1u}) {
    SCOPED_TRACE(b);
    // 80 words are 320 bytes, the size of both heads together. The pattern shows which head the
    // reset wrote, since the untouched one keeps it.
    for (u32 i = 0; i < 80; ++i) psp_store_u32(WORK_AREA_BASE + 8 + 4 * i, 0xABABABAB);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, b);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, 0x08B00123);
    reg(R_A0) = WORK_AREA_BASE;
    call(eb::gfx_frame_head_reset::address);
    expect_head_linked(b);
    EXPECT_EQ(psp_load_u32(head(b ^ 1)), 0xABABABABu);  // the other head untouched
    EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), 0x08B00123u);
  }
}

TEST_F(GfxTest, TwoFlipsComeBackToTheBufferEachRunningOneSetUpList) {
  fake_firmware();
  psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, 0);
  reg(R_A0) = WORK_AREA_BASE;
  call(eb::gfx_list_flip::address);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX), 1u);
  // A flip rewinds the free pointer to the start of the new buffer's area, so blocks copied there
  // in an earlier frame are given up and their space is used again.
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), area(1));
  expect_head_linked(1);
  reg(R_A0) = WORK_AREA_BASE;
  call(eb::gfx_list_flip::address);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), area(0));
  expect_head_linked(0);
  // The lists are picked by the new index: 0x0899CD64 for buffer 1, then 0x0899CD34 for buffer 0,
  // one stride of 48 bytes apart. Each is synced on its own id before the next flip starts.
  EXPECT_TRUE(calls_match(call_log, {{"EnQueue", {0x0899CD64}},
                                     {"Sync", {100}},
                                     {"EnQueue", {0x0899CD34}},
                                     {"Sync", {101}}}));
}

// The pass, by network flag, swap suppression and buffer index.
TEST_F(GfxTest, FramePassWaitsStepsShowsSleepsFlipsAndSubmits) {
  struct Case {
    bool network;
    bool suppressed;
    u32 buffer;
  };
  // The four rows cover each pairing of network and suppression, and each buffer index appears
  // with both values of either flag.
  const Case CASES[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 0}};
  constexpr u32 OBJECTS[] = {0x08C00000, 0x08C01000, 0x08C02000, 0x08C03000, 0x08C04000};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.network << c.suppressed << c.buffer);
    // All cases share one fixture, so the log, the recorded flags and the list ids start afresh;
    // the expected Sync row relies on the first id being 100.
    call_log.clear();
    wake_flags.clear();
    next_id = 100;
    fake_firmware();
    // Each global holds a pointer to a distinct object. A step called with the global's own
    // address, or with its neighbour's object, would show up in the log.
    psp_store_u32(0x08A62C60, OBJECTS[0]);
    psp_store_u32(0x09A1FDDC, OBJECTS[1]);
    psp_store_u32(0x09A1DAEC, OBJECTS[2]);
    psp_store_u32(0x09A0B544, OBJECTS[3]);
    psp_store_u32(0x09A44C60, OBJECTS[4]);
    fake_logged(eb::osk_dialog_step::address, "osk");
    fake_logged(eb::net_session_step::address, "session");
    fake_logged(eb::adhoc_layer_step::address, "adhoc");
    fake_logged(eb::net_peer_object_step::address, "peer");
    fake_logged(eb::system_dialog_step::address, "dialogs");
    // The top bit is set in both values, so only bit 0 tells them apart and a plain test for
    // non-zero would fail the cases without network.
    psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, c.network ? 0x80000001u : 0x80000000u);
    psp_store_u8(WORK_AREA_BASE + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, c.suppressed ? 1 : 0);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, c.buffer);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_GE_CALLBACK_ID, 7);
    // The faked enqueue never runs the finish callback, so nothing would set this flag during the
    // test. It has to be 1 beforehand for the pass to get beyond its wait.
    psp_store_u8(GFX_FRAME_LIST_DONE, 1);
    psp_store_u8(GFX_VBLANK_WAKE_SENT, 1);
    reg(R_A0) = WORK_AREA_BASE;
    call(eb::gfx_frame::address);

    std::vector<call_row> expected = {{"osk", {OBJECTS[0]}}};
    if (c.network) {
      expected.insert(expected.end(), {{"session", {OBJECTS[1]}}, {"adhoc", {OBJECTS[2]}}, {"peer", {OBJECTS[3]}}});
    }
    expected.push_back({"dialogs", {OBJECTS[4]}});
    // The buffer shown is the one the index names before the flip. Suppression drops this call
    // alone; the sleep, the flip and the submission still take place.
    if (!c.suppressed) expected.push_back({"SetFrameBuf", {c.buffer ? SLOT1_ADDRESS : SLOT0_ADDRESS, 512, 1, 1}});
    const u32 other = c.buffer ^ 1;
    // The flip's set-up list belongs to the other buffer and is synced before the frame list goes
    // in. The frame list is the head just filled, still named by the old index, and it alone
    // carries the callback id 7. With buffer 0, set-up list 1 runs first and then head 0.
    expected.insert(expected.end(), {{"Sleep", {}},
                                     {"Writeback", {}},  // its a0 is whatever was left
                                     {"EnQueue", {GFX_SETUP_LISTS + GFX_SETUP_LIST_STRIDE * other}},
                                     {"Sync", {100}},
                                     {"EnQueue", {head(c.buffer), 0, 7, 0}}});
    ASSERT_TRUE(calls_match(call_log, expected));
    // One sleep, which found the flag already cleared. The vblank handler sends no wake while the
    // flag is 1, so a thread that slept without clearing it would not be woken.
    EXPECT_EQ(wake_flags, std::vector<u32>{0});
    EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX), other);
    EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), area(other));
    EXPECT_EQ(psp_load_u8(GFX_FRAME_LIST_DONE), 0u);
    EXPECT_EQ(psp_load_u8(GFX_VBLANK_WAKE_SENT), 0u);
  }
}

TEST_F(GfxTest, SmallRoutinesOfThePass) {
  // The sleep clears the wake flag first and passes the firmware's result on.
  fake_hle(fw::sceKernelSleepThreadCB::nid, [this] {
    EXPECT_EQ(psp_load_u8(GFX_VBLANK_WAKE_SENT), 0u);
    reg(R_V0) = 0x1234;
  });
  psp_store_u8(GFX_VBLANK_WAKE_SENT, 1);
  call(eb::gfx_vblank_sleep::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);

  // The enqueue submits the other buffer's head with the callback id; v0 = the list id.
  fake_hle_logged(fw::sceGeListEnQueue::nid, "EnQueue", [this] {
    // The done flag must be cleared before the list is submitted. Cleared afterwards, it could
    // wipe out the 1 set by the callback of a list that finished quickly, and the next wait would
    // not end.
    EXPECT_EQ(psp_load_u8(GFX_FRAME_LIST_DONE), 0u);
    reg(R_V0) = 55;
  });
  // The enqueue runs after the flip, so the head to draw is the one the index no longer names:
  // index 0 submits head 1, and index 1 submits head 0.
  for (u32 b : {0u, 1u}) {
    psp_store_u8(GFX_FRAME_LIST_DONE, 1);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, b);
    // A callback id with the top bit set, negative as a signed number, is passed on as it stands.
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_GE_CALLBACK_ID, 0x80020190);
    reg(R_A0) = WORK_AREA_BASE;
    call(eb::gfx_frame_list_enqueue::address);
    EXPECT_EQ(reg(R_V0), 55u);
    EXPECT_TRUE(calls_match({call_log.back()}, {{"EnQueue", {head(b ^ 1), 0, 0x80020190, 0}}}));
  }

  psp_store_u8(GFX_FRAME_LIST_DONE, 0);
  call(eb::gfx_ge_finish_callback::address);
  EXPECT_EQ(psp_load_u8(GFX_FRAME_LIST_DONE), 1u);
  call(eb::gfx_frame_list_wait::address);  // returns at once with the flag set
  // Enters at an inner address with v1 loaded by hand, as that entry does not start from the
  // routine's beginning. There is no expectation here; coming back with the done flag set is the
  // check.
  reg(R_V1) = 0x08A60000;
  call(0x088597d8);

  fake_logged(eb::sdk_start_helper::address, "sdk_start_helper");
  call(eb::gfx_vblank_handler_install::address);
  EXPECT_EQ(calls(eb::sdk_start_helper::address), 1u);
  EXPECT_TRUE(calls_match({call_log.back()}, {{"sdk_start_helper", {0, 0x08859188, 0}}}));

  reg(R_A0) = WORK_AREA_BASE;
  reg(R_A1) = 0x08ACC000;
  call(eb::gfx_list_ptr_set::address);
  reg(R_A0) = WORK_AREA_BASE;
  call(eb::gfx_list_ptr_get::address);
  EXPECT_EQ(reg(R_V0), 0x08ACC000u);
}

// The vblank handler's pacing: 30 frames per second, or 60 unless the word 0x08b59914 blocks it;
// a thread not yet back asleep is not woken again.
TEST_F(GfxTest, VblankHandlerPacesTheMainThread) {
  psp_store_u32(WORK_AREA_BASE + WORK_AREA_MAIN_THREAD, 0x4000123);
  // The handler is called with junk in a0 and a1, so the work area seen here has to be loaded by
  // the handler itself.
  fake_fn(eb::frame_timer_restart::address, [this] { EXPECT_EQ(reg(R_A0), WORK_AREA_BASE); });
  fake_hle(fw::sceKernelWakeupThread::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x4000123u);
    reg(R_V0) = 0;
  });
  struct Case {
    bool fps60;
    u32 block, count, wake_sent;
    bool woken;
  };
  // The handler raises the count first and compares it as signed with 2. 0xFFFFFFFF becomes 0 and
  // 0x7FFFFFFF becomes 0x80000000, which is negative, so neither wakes at 30 frames per second. At
  // 60 and unblocked, the count does not hold the wake back; blocked, the rule of 30 applies
  // again. A wake already sent stops either rate.
  const Case CASES[] = {
      {false, 0, 0, 0, false}, {false, 0, 1, 0, true},  {false, 0, 5, 0, true},  {false, 0, 1, 1, false},
      {true, 0, 0, 0, true},   {true, 0, 0, 1, false},  {true, 1, 0, 0, false},  {true, 1, 1, 0, true},
      {false, 0, 0xFFFFFFFF, 0, false}, {true, 0, 0x7FFFFFFF, 0, true}, {false, 0, 0x7FFFFFFF, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.fps60 << " block " << c.block << " count " << c.count << " sent " << c.wake_sent);
    psp_set_fps60_enabled(c.fps60);
    psp_store_u32(0x08B59914, c.block);
    psp_store_u32(GFX_VBLANK_COUNT, c.count);
    psp_store_u8(GFX_VBLANK_WAKE_SENT, c.wake_sent);
    psp_store_u32(GFX_VBLANK_IDLE_TICK, 0);
    // The call counters run on through all cases, so each case compares the difference.
    const u32 restarts = calls(eb::frame_timer_restart::address);
    const u32 wakes = hle_calls(fw::sceKernelWakeupThread::nid);
    reg(R_A0) = 0x1234;
    reg(R_A1) = 0x5678;
    call(eb::gfx_vblank_handler::address);
    EXPECT_EQ(calls(eb::frame_timer_restart::address) - restarts, c.woken ? 1u : 0u);
    EXPECT_EQ(hle_calls(fw::sceKernelWakeupThread::nid) - wakes, c.woken ? 1u : 0u);
    // A wake starts the count again from 0. Without one the count keeps growing, so a main thread
    // that is late is woken at the first vblank after it has cleared its flag.
    EXPECT_EQ(psp_load_u32(GFX_VBLANK_COUNT), c.woken ? 0 : c.count + 1);
    EXPECT_EQ(psp_load_u8(GFX_VBLANK_WAKE_SENT), c.woken ? 1u : c.wake_sent);
    EXPECT_EQ(psp_load_u32(GFX_VBLANK_IDLE_TICK), c.woken ? 0u : 1u);
  }
  // The rate is a setting of the host and not of guest memory, so it is put back by hand; the
  // sequence below also needs it off.
  psp_set_fps60_enabled(false);
  // 30 frames per second: a wake at V, a tick at V + 1, the next wake at V + 2.
  psp_store_u32(0x08B59914, 0);
  // From 1 the first vblank reaches 2, wakes and resets to 0. The second reaches only 1, the third
  // reaches 2 again, which gives the pattern 1, 0, 1, 0, 1.
  psp_store_u32(GFX_VBLANK_COUNT, 1);
  psp_store_u8(GFX_VBLANK_WAKE_SENT, 0);
  std::vector<u32> woken;
  for (int v = 0; v < 5; ++v) {
    const u32 before = hle_calls(fw::sceKernelWakeupThread::nid);
    call(eb::gfx_vblank_handler::address);
    woken.push_back(hle_calls(fw::sceKernelWakeupThread::nid) - before);
    psp_store_u8(GFX_VBLANK_WAKE_SENT, 0);  // the main thread is back asleep at once
  }
  EXPECT_EQ(woken, (std::vector<u32>{1, 0, 1, 0, 1}));
}

// Adds an empty head 1 and an empty list area 1, with the tails set by a real head reset. The
// reset leaves the free pointer alone, so the set-up places it.
class ChainTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
    reg(R_A0) = WORK_AREA_BASE;
    call(eb::gfx_frame_head_reset::address);
    psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, area(1));
  }
  // Hangs a block of n words into chain k where it lies, without copying. The count includes the
  // block's last two words, which the append overwrites with the link onwards, so callers must
  // leave them free.
  void append(u32 block, u32 n, u32 k) {
    reg(R_A0) = WORK_AREA_BASE;
    reg(R_A1) = block;
    reg(R_A2) = n;
    reg(R_A3) = k;
    call(eb::gfx_chain_append::address);
    EXPECT_EQ(reg(R_V0), 1u);
  }
  // Same arguments as append, but the block is copied to the free pointer and the source stays as
  // it is. It returns v0 unchecked, since 0 is a valid answer for a refused copy.
  u32 copy_append(u32 src, u32 n, u32 k) {
    reg(R_A0) = WORK_AREA_BASE;
    reg(R_A1) = src;
    reg(R_A2) = n;
    reg(R_A3) = k;
    call(eb::gfx_chain_copy_append::address);
    return reg(R_V0);
  }
};

TEST_F(ChainTest, AppendsHangBlocksInOrderAndKeepTheChainsContinuation) {
  constexpr u32 A = 0x09123400, B = 0x08B00010;
  // A's link pair is its words 2 and 3, at A + 8; B's is words 4 and 5, at B + 16. The first
  // append moves the pair's old words into A, the second moves them on from A into B, so the chain
  // still ends at pair 4 of the head.
  append(A, 4, 3);
  append(B, 6, 3);
  const u32 p3 = head(1) + 24;
  EXPECT_EQ(psp_load_u32(p3), 0x10090000u);               // BASE of A's top byte
  EXPECT_EQ(psp_load_u32(p3 + 4), 0x08123400u);
  EXPECT_EQ(psp_load_u32(A + 8), 0x10080000u);             // A's last pair into B
  EXPECT_EQ(psp_load_u32(A + 12), 0x08B00010u);
  EXPECT_EQ(psp_load_u32(B + 16), gfx_link_base(p3 + 8));  // B's last pair: P3's old words
  EXPECT_EQ(psp_load_u32(B + 20), gfx_link_jump(p3 + 8));
  EXPECT_EQ(tail(3), B + 16);
  EXPECT_EQ(tail(2), head(1) + 16);

  // Two words are the smallest block, nothing but the link pair. On chain 19 the words moved along
  // are the jump to 0x0899D108, so the end of the whole list stays behind whatever is appended
  // last.
  append(A + 0x100, 2, 19);
  EXPECT_EQ(psp_load_u32(A + 0x100), 0x10080000u);
  EXPECT_EQ(psp_load_u32(A + 0x104), 0x0899D108u);
  EXPECT_EQ(tail(19), A + 0x100);
}

TEST_F(ChainTest, CopyAppendCopiesEveryWordOrRefusesWithoutChanges) {
  constexpr u32 SRC = 0x08D00000;
  for (u32 i = 0; i < 40; ++i) psp_store_u32(SRC + 4 * i, 0x51000000 + i);
  struct Case {
    u32 n;
    u32 k;
  };
  u32 at = area(1);
  // The sizes lie on and just past multiples of eight, because the copy has an eight-word loop and
  // a one-word loop for the rest: 17 is two rounds and one word, 25 three rounds and one word.
  // Size 2 has no payload at all.
  for (const Case& c : {Case{2, 0}, Case{8, 1}, Case{9, 2}, Case{16, 3}, Case{17, 4}, Case{25, 19}}) {
    SCOPED_TRACE(c.n);
    const u32 old_tail = tail(c.k);
    // Saved before the call, because the append replaces these two words with the link to the new
    // block and moves them to the block's end.
    const u32 old0 = psp_load_u32(old_tail), old1 = psp_load_u32(old_tail + 4);
    psp_store_u32(at + 4 * c.n, 0x77777777);  // the word after the block stays
    EXPECT_EQ(copy_append(SRC, c.n, c.k), 1u);
    for (u32 i = 0; i + 2 < c.n; ++i) EXPECT_EQ(psp_load_u32(at + 4 * i), 0x51000000 + i) << i;
    EXPECT_EQ(psp_load_u32(at + 4 * c.n - 8), old0);
    EXPECT_EQ(psp_load_u32(at + 4 * c.n - 4), old1);
    EXPECT_EQ(psp_load_u32(at + 4 * c.n), 0x77777777u);
    EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), at + 4 * c.n);
    EXPECT_EQ(psp_load_u32(old_tail + 4), gfx_link_jump(at));
    EXPECT_EQ(tail(c.k), at + 4 * c.n - 8);
    // Blocks are packed without gaps, so the next one must start exactly where this one ended.
    at += 4 * c.n;
  }
  // Chains outside 0..19 and a full area: 0, nothing written.
  for (u32 k : {20u, 0xFFFFFFFFu, 0x80000000u}) {
    // The last two chain numbers are negative when read as signed, so a check against the upper
    // bound alone would let them through.
    EXPECT_EQ(copy_append(SRC, 4, k), 0u);
    EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), at);
  }
  psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, area(1) + 4 * 65533);
  const u32 tail5 = tail(5);
  // The area holds 65536 words, but the words used plus n must stay below that. A block that would
  // fill it exactly is refused, and 65535 is the highest fill a copy can reach.
  EXPECT_EQ(copy_append(SRC, 3, 5), 0u);  // 65533 + 3 = 65536
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), area(1) + 4 * 65533);
  EXPECT_EQ(tail(5), tail5);
  EXPECT_EQ(copy_append(SRC, 2, 5), 1u);  // 65535
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), area(1) + 4 * 65535);
  // A free pointer below the area's start counts as a negative use and is let through.
  psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, area(1) - 6);
  EXPECT_EQ(copy_append(SRC, 2, 6), 1u);
  // Two words are 8 bytes, so the pointer goes from 6 bytes before the area to 2 bytes inside it.
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), area(1) + 2);
}

TEST_F(ChainTest, CopyLoopsEnteredDirectlyFinishTheCopyAndAppend) {
  constexpr u32 SRC = 0x08D00000;
  for (u32 i = 0; i < 20; ++i) psp_store_u32(SRC + 4 * i, 0x62000000 + i);
  const u32 start = area(1);
  // Eight words already copied of 17: the eight-word loop does eight more, then one.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(start + 4 * i, 0x62000000 + i);
  // The state in mid-copy: the free pointer and a1 stand 8 words on, t0 holds the words done, v0
  // is 17 - 8 = 9, and v1 keeps the block's start, which the link will need.
  psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, start + 32);
  reg(R_A0) = WORK_AREA_BASE;
  reg(R_A1) = SRC + 32;
  reg(R_A2) = 17;
  reg(R_A3) = 7;
  reg(R_V0) = 9;
  reg(R_T0) = 8;
  reg(R_V1) = start;
  call(0x08859524);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), start + 68);
  // Word 14 is the last payload word of 17; words 15 and 16 become the link pair, so the tail is
  // at start + 60.
  EXPECT_EQ(psp_load_u32(start + 4 * 14), 0x6200000Eu);
  EXPECT_EQ(tail(7), start + 60);
  // The one-word loop with two of three left.
  const u32 next = start + 68;
  psp_store_u32(next, 0x62000000);
  psp_store_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE, next + 4);
  reg(R_A0) = WORK_AREA_BASE;
  reg(R_A1) = SRC + 4;
  reg(R_A2) = 3;
  reg(R_A3) = 8;
  // One word is done, and the free pointer and a1 stand one word on. Of the three words only the
  // first stays payload, so the tail is at next + 4.
  reg(R_T0) = 1;
  reg(R_V1) = next;
  call(0x0885966c);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + GRAPHICS_SYSTEM_LIST_FREE), next + 12);
  EXPECT_EQ(tail(8), next + 4);
}

}  // namespace
