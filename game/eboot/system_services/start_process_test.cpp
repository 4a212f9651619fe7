// The start process: construction and its vector rule, destruction flags, reset, the start-up
// set-up (seeding, options, keyboard, the screen-fade process in slot 2) and finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// The three blocks lie 0x100000 bytes apart, so a store at a small offset from one cannot land in
// another.
constexpr u32 OBJECT = 0x09000000;
constexpr u32 TABLE = 0x09100000;
constexpr u32 FADE = 0x09200000;

// Runs the guest routines against guest memory, with the vector test replaced by a native one. The
// other callees are faked in the tests that reach them.
class StartProcessTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // ORs the raw words instead of comparing floats: 0x80000000 gives 1, though as a float it
    // equals zero. a0 is the candidate's copy in the caller's frame.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
  }
  static void vector(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  static void expect_vector(u32 at, u32 a, u32 b, u32 c) {
    EXPECT_EQ(psp_load_u32(at), a);
    EXPECT_EQ(psp_load_u32(at + 4), b);
    EXPECT_EQ(psp_load_u32(at + 8), c);
  }
};

TEST_F(StartProcessTest, ConstructAppliesTheVectorRule) {
  vector(OBJECT + 4, 7, 8, 9);
  vector(0x0899d174, 0, 0, 0);  // all zero: the block keeps its vector
  // A stale value, so the zero checked below has to come from the constructor.
  psp_store_u32(OBJECT + 28, 5);
  reg(R_A0) = OBJECT;
  call(eb::start_process_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  // The constructor stores two vtables in turn; this is the second, which has to be the one left
  // in place.
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089baaf4u);
  EXPECT_EQ(psp_load_u32(OBJECT + 28), 0u);
  expect_vector(OBJECT + 4, 7, 8, 9);
  vector(0x0899d174, 0x80000000, 0, 0);  // -0.0 counts as set
  reg(R_A0) = OBJECT;
  call(eb::start_process_construct::address);
  expect_vector(OBJECT + 4, 0x80000000, 0, 0);
}

TEST_F(StartProcessTest, DestructCallsTheEmptyRoutineOnlyForPositiveFlags) {
  fake_fn(eb::noop_call::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  // A null object returns 0 before any store, even with a positive flag.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::start_process_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Flags are tested as a signed halfword: 0x8000 becomes -32768 and counts as not positive, so of
  // these three only 1 reaches noop_call.
  for (u32 flags : {0u, 0x8000u, 1u}) {
    // Cleared on each pass, so the vtable checked below was written by that pass.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flags;
    call(eb::start_process_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089bab98u);
  }
  EXPECT_EQ(calls(eb::noop_call::address), 1u);
}

TEST_F(StartProcessTest, ResetAndFinish) {
  // Reset has its own default vector, 12 bytes after the one the constructor copies.
  vector(0x0899d180, 1, 2, 3);
  psp_store_u32(OBJECT + 28, 5);
  reg(R_A0) = OBJECT;
  call(eb::start_process_reset::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 28), 0u);
  expect_vector(OBJECT + 4, 1, 2, 3);
  // Loaded again because reset leaves a0 pointing at its frame slot after the vector test.
  reg(R_A0) = OBJECT;
  call(eb::start_process_finish::address);
  EXPECT_EQ(psp_load_u8(OBJECT + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + GAME_PROCESS_NEXT_KIND), 2u);
}

TEST_F(StartProcessTest, SetupSeedsResetsAndStartsTheFade) {
  psp_store_u32(WORK_AREA_PTR, 0x08B00000);
  psp_store_u32(GAME_STATE_PTR, 0x08A80000);
  psp_store_u32(0x08a62c60, 0x08C30000);
  psp_store_u32(PROCESS_TABLE_PTR, TABLE);
  // The first default goes to the fade process and the second to the object itself; different
  // values show that they are not mixed up.
  vector(0x0899d174, 4, 5, 6);
  vector(0x0899d18c, 0x3F800000, 0, 0);
  // Setup reads the low byte of this halfword twice, so 37 arrives as both the second and third
  // seed arguments.
  fake_hle_logged(fw::sceRtcGetCurrentClockLocalTime::nid, "clock", [this] { psp_store_u16(reg(R_A0) + 10, 37); });
  fake_logged(eb::random_seed::address, "seed");
  fake_logged(eb::options_reset_defaults::address, "options");
  fake_logged(eb::options_snapshot_copy::address, "snapshot");
  fake_logged(eb::osk_deactivate::address, "osk");
  // Captured by reference, so the second run below can make the same fake fail.
  u32 heap_answer = FADE;
  fake_logged(eb::heap_alloc::address, "alloc", [&] { reg(R_V0) = heap_answer; });
  fake_logged(eb::placement_new::address, "new", [this] { reg(R_V0) = reg(R_A1); });
  std::vector<call_row> expected = {{"clock", {}},
                                    {"seed", {0x08B00000, 37, 37}},
                                    {"options", {0x08A80000, 1}},
                                    {"snapshot", {0x08A80000}},
                                    {"osk", {0x08C30000}},
                                    {"alloc", {TABLE + PROCESS_TABLE_HEAP, 52, 16}},
                                    {"new", {52}}};
  pattern_fill(FADE, 52);  // the heap's block as it was left
  psp_store_u32(OBJECT + GAME_PROCESS_START_PROCESS_WORD, 0x3333);
  reg(R_A0) = OBJECT;
  call(eb::start_process_setup::address);
  EXPECT_TRUE(calls_match(call_log, expected));
  EXPECT_EQ(psp_load_u32(OBJECT + GAME_PROCESS_START_PROCESS_WORD), 0u);
  // Slot 2 is the table's third word: 4 * 2 = 8.
  EXPECT_EQ(psp_load_u32(TABLE + 8), FADE);
  EXPECT_EQ(psp_load_u32(0x089cc01c), FADE);
  EXPECT_EQ(psp_load_u32(FADE), 0x089baa94u);
  EXPECT_EQ(psp_load_u8(FADE + 16), 2u);
  EXPECT_EQ(psp_load_u8(FADE + 17), 2u);
  EXPECT_EQ(psp_load_u8(FADE + 18), 0u);
  EXPECT_EQ(psp_load_u32(FADE + 20), 12u);
  expect_vector(FADE + 4, 4, 5, 6);
  expect_vector(OBJECT + 4, 0x3F800000, 0, 0);

  // No room for the fade: slot 2 and the fade word stay as they were.
  heap_answer = 0;
  // Markers that any store made without a block would overwrite.
  psp_store_u32(TABLE + 8, 0x1111);
  psp_store_u32(0x089cc01c, 0x2222);
  call_log.clear();
  reg(R_A0) = OBJECT;
  call(eb::start_process_setup::address);
  // Only placement_new drops out: the six calls up to the allocation are still made.
  expected.pop_back();
  EXPECT_TRUE(calls_match(call_log, expected));
  EXPECT_EQ(psp_load_u32(TABLE + 8), 0x1111u);
  EXPECT_EQ(psp_load_u32(0x089cc01c), 0x2222u);
  // Still the one call from the first run; clearing call_log does not reset this count.
  EXPECT_EQ(calls(eb::placement_new::address), 1u);
}

}  // namespace
