// The sound engine: semaphores from the table, signal and wait, the tick timer's creation (and
// its failure), its start and its handler.
#include <gtest/gtest.h>

#include "game/eboot/sound_driver/sound_engine.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Fixture that runs the engine's routines as guest code: a test seeds the semaphore table or timer
// record in guest memory, fakes the firmware imports, calls a routine by address, then checks
// registers and memory. The fakes check the arguments at the moment of the call, so they also pin
// what must already be stored by then.
class SoundEngineTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Fills the 512 bytes below STACK_TOP with nonzero words, 0xDEAD0004 at STACK_TOP - 4 and so
    // on, so a routine that reads a frame slot it never wrote does not find a convenient zero.
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
  }
  static u32 entry(u32 i) { return ENGINE_SEMAS + ENGINE_SEMA_ENTRY_SIZE * i; }
};

// Twelve slots are seeded, but slot 11 lies past the loop's bound: it has a name and must still
// keep 0xEEEE000B. Slots 3 and 7 have a null name and are skipped, so their old ids stay too.
TEST_F(SoundEngineTest, SemaphoresForNamedEntriesKeepTheirIdsOrErrors) {
  for (u32 i = 0; i < 12; ++i) {
    // Names are spaced 0x10 apart so that the fake can recover the slot from a0: 0x08A00050 gives
    // 5.
    psp_store_u32(entry(i) + ENGINE_SEMA_ENTRY_NAME, i == 3 || i == 7 ? 0 : 0x08A00000 + 0x10 * i);
    psp_store_u32(entry(i) + ENGINE_SEMA_ENTRY_INITIAL, i);
    psp_store_u32(entry(i) + ENGINE_SEMA_ENTRY_MAXIMUM, 100 + i);
    psp_store_u32(entry(i) + ENGINE_SEMA_ENTRY_ID, 0xEEEE0000 + i);
  }
  std::vector<u32> made;
  fake_hle(im::sceKernelCreateSema::nid, [&] {
    const u32 i = (reg(R_A0) - 0x08A00000) / 0x10;
    made.push_back(i);
    EXPECT_EQ(reg(R_A1), 0x100u);
    EXPECT_EQ(reg(R_A2), i);
    EXPECT_EQ(reg(R_A3), 100 + i);
    EXPECT_EQ(reg(R_T0), 0u);
    // Slot 5 fails; its error code is stored in place of an id and the loop goes on to slot 6.
    reg(R_V0) = i == 5 ? 0x80020190 : 0x4000 + i;
  });
  call(eb::engine_sema_create_all::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(made, (std::vector<u32>{0, 1, 2, 4, 5, 6, 8, 9, 10}));
  for (u32 i = 0; i < 12; ++i) {
    const u32 expected = i == 3 || i == 7 || i == 11 ? 0xEEEE0000 + i : i == 5 ? 0x80020190 : 0x4000 + i;
    EXPECT_EQ(psp_load_u32(entry(i) + ENGINE_SEMA_ENTRY_ID), expected) << i;
  }
}

// Both routines end in a tail import, so the firmware's result must reach the caller unchanged,
// errors included.
TEST_F(SoundEngineTest, SignalAndWaitUseTheEntrysIdOnce) {
  psp_store_u32(entry(4) + ENGINE_SEMA_ENTRY_ID, 0x4321);
  fake_hle(im::sceKernelSignalSema::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x4321u);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0x800201A2;
  });
  fake_hle(im::sceKernelWaitSema::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x4321u);
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = 7;
  });
  reg(R_A0) = 4;
  call(eb::engine_sema_signal::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 0x800201A2u);
  // a2 starts as junk because wait must zero it itself; a zero there means no time-out.
  reg(R_A0) = 4, reg(R_A2) = 0x5555;
  call(eb::engine_sema_wait::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_EQ(hle_calls(im::sceKernelSignalSema::nid), 1u);
  EXPECT_EQ(hle_calls(im::sceKernelWaitSema::nid), 1u);
}

TEST_F(SoundEngineTest, TimerCreatedWithItsHandlerDueAtOnce) {
  // A stale count, which must already be cleared when the firmware is asked for the timer.
  psp_store_u32(TICK_TIMER + TICK_TIMER_COUNT, 99);
  psp_store_u32(STACK_TOP - 32 + 16, 0xFFFFFFFF);  // the option word's stale contents
  fake_hle(im::sceKernelCreateVTimer::nid, [this] {
    EXPECT_EQ(reg(R_A0), TICK_TIMER_NAME);
    EXPECT_EQ(reg(R_A1), STACK_TOP - 32 + 16);
    EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
    EXPECT_EQ(psp_load_u32(TICK_TIMER + TICK_TIMER_COUNT), 0u);
    reg(R_V0) = 0x70003;
  });
  fake_hle(im::sceKernelSetVTimerHandlerWide::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x70003u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), eb::tick_timer_handler::address);
    EXPECT_EQ(reg(R_T1), TICK_TIMER);
    // The period has to be stored before the handler is installed, since the handler returns that
    // word as its next delay.
    EXPECT_EQ(psp_load_u32(TICK_TIMER + TICK_TIMER_PERIOD), TICK_PERIOD_US);
    reg(R_V0) = 0x800201BA;  // not checked
  });
  call(eb::tick_timer_create::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  // The id is reloaded after the handler call, so that call's error does not replace it.
  EXPECT_EQ(reg(R_V0), 0x70003u);
  EXPECT_EQ(psp_load_u32(TICK_TIMER + TICK_TIMER_ID), 0x70003u);
  EXPECT_EQ(hle_calls(im::sceKernelSetVTimerHandlerWide::nid), 1u);
  fake_hle(im::sceKernelStartVTimer::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x70003u);
    reg(R_V0) = 1;  // already running
  });
  call(eb::tick_timer_start::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SoundEngineTest, TimerRefusedPrintsThreeLinesAndInstallsNoHandler) {
  // A stale period shows the clearing: only the success path writes TICK_PERIOD_US, so a refusal
  // leaves 0.
  psp_store_u32(TICK_TIMER + TICK_TIMER_PERIOD, 1234);
  fake_hle(im::sceKernelCreateVTimer::nid, [this] { reg(R_V0) = 0x80020190; });
  std::vector<std::pair<u32, u32>> lines;
  fake_fn(eb::printf::address, [&] { lines.emplace_back(reg(R_A0), reg(R_A1)); });
  call(eb::tick_timer_create::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), SOUND_ERROR_TIMER);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, SOUND_TIMER_ERROR_LINES[0]);
  EXPECT_EQ(lines[1].first, SOUND_TIMER_ERROR_LINES[1]);
  EXPECT_EQ(lines[2], std::make_pair(SOUND_TIMER_ERROR_LINES[2], 0x80020190u));
  // The error code stays in the id field, and the start below hands it to the firmware as it is,
  // still answering 0.
  EXPECT_EQ(psp_load_u32(TICK_TIMER + TICK_TIMER_ID), 0x80020190u);
  EXPECT_EQ(psp_load_u32(TICK_TIMER + TICK_TIMER_PERIOD), 0u);
  fake_hle(im::sceKernelStartVTimer::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x80020190u);
    reg(R_V0) = 0x800201BA;
  });
  call(eb::tick_timer_start::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SoundEngineTest, HandlerCountsSignalsTwoThenZeroAndReturnsThePeriod) {
  constexpr u32 TIMER = 0x08A40000;  // the handler uses only its common argument
  psp_store_u32(TIMER + TICK_TIMER_PERIOD, 16666);
  // The largest count, so one more firing wraps it to 0.
  psp_store_u32(TIMER + TICK_TIMER_COUNT, 0xFFFFFFFF);
  psp_store_u32(entry(0) + ENGINE_SEMA_ENTRY_ID, 0x4000);
  psp_store_u32(entry(2) + ENGINE_SEMA_ENTRY_ID, 0x4002);
  std::vector<u32> signalled;
  fake_hle(im::sceKernelSignalSema::nid, [&] {
    signalled.push_back(reg(R_A0) - 0x4000);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0x800201A2;  // ignored
  });
  reg(R_A0) = 0x70000, reg(R_A1) = 0, reg(R_A2) = 0, reg(R_A3) = TIMER;
  call(eb::tick_timer_handler::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  // The period must come back rather than the last signal's error, which was left in v0.
  EXPECT_EQ(reg(R_V0), 16666u);
  EXPECT_EQ(psp_load_u32(TIMER + TICK_TIMER_COUNT), 0u);
  EXPECT_EQ(signalled, (std::vector<u32>{2, 0}));
}

}  // namespace
