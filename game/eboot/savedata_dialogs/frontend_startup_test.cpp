// The front end's start-up sequence through its state table, with the overlay-slot routines,
// the fade, the sub-overlay's entries and the sound tables faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the start-up routine one call at a time against plain guest memory and checks which callees
// it reaches and which state it leaves. SetUp fills the jump table and the global pointers, then
// installs fakes that append to a shared log and answer from fixture flags. A test sets those
// flags, calls step() and compares the returned state word and the log, so one step can show
// several states run in the same call.
constexpr u32 RECORD = 0x09000000;
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 SUB_OBJECT = 0x08B10000;
constexpr u32 FILE_SYSTEM = 0x08B20000;
constexpr u32 FADE = 0x08B30000;
constexpr u32 SOUND = 0x08B40000;

class FrontendStartupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The position in this array is the state number: the routine jumps to the address stored at
    // that index, so the order must stay that of states 0 to 6.
    const u32 states[] = {0x088b9ec8, 0x088b9f04, 0x088b9f70, 0x088b9fbc, 0x088b9ff0, 0x088ba010, 0x088ba030};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x089321C0 + 4 * k, states[k]);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(FE_RESOURCE_STATE_PTR, SUB_OBJECT);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    psp_store_u32(0x089CC01C, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    // The inner lambda captures by value because it runs long after this helper has returned.
    auto log = [this](const char* name, bool with_args) {
      return [this, name, with_args] {
        std::string s = name;
        if (with_args) s += " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2));
        seen.push_back(s);
      };
    };
    fake_fn(eb::screen_fade_start::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 1u);
      seen.push_back("fade");
    });
    fake_fn(eb::overlay_slot_load_start::address, log("start", true));
    fake_fn(eb::overlay_slot_load::address, log("load", true));
    fake_fn(eb::overlay_slot_load_status::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      reg(R_V0) = pending;
    });
    fake_fn(eb::overlay_slot_holds::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 75u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = holds;
    });
    fake_fn(0x09C190F0, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
      seen.push_back("res");
      reg(R_V0) = res_done;
    });
    fake_fn(0x09C19270, [this] {
      EXPECT_EQ(reg(R_A0), SUB_OBJECT);
      seen.push_back("sound");
      reg(R_V0) = sound_done;
    });
    fake_fn(eb::music_layout_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      seen.push_back("bank " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x089B2B70u);
      // The bitwise OR binds tighter than the conditional, so one set bit in the three words gives
      // 1; negative zero counts as set through its sign bit.
      reg(R_V0) = psp_load_u32(0x089B2B70) | psp_load_u32(0x089B2B74) | psp_load_u32(0x089B2B78) ? 1 : 0;
    });
  }

  // The log is cleared first, so it holds this call's entries only. a0 is set each time because
  // the routine overwrites it.
  u32 step() {
    seen.clear();
    reg(R_A0) = RECORD;
    call(eb::fe_startup_update::address);
    return psp_load_u32(RECORD + 28);
  }

  std::vector<std::string> seen;
  // Nonzero pending means a read still runs, while zero res_done or sound_done means not finished;
  // the defaults let the sequence advance without waiting.
  u32 pending = 0, holds = 0, res_done = 1, sound_done = 1;
};

TEST_F(FrontendStartupTest, RunsTheWholeSequence) {
  psp_store_u32(0x089B2B70, 0x3F800000);
  psp_store_u32(0x089B2B74, 0x80000000);  // -0.0
  psp_store_u32(0x089B2B78, 0);
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  // The 9 is a nonzero marker, so the clearing done when bit 0 of the work area's flags is set can
  // be seen.
  psp_store_u8(FILE_SYSTEM + 0x2FBDC, 9);
  psp_store_u32(SUB_OBJECT + 8, 5);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"fade", "start 67 1"}));
  pending = 1;
  EXPECT_EQ(step(), 1u);  // the read is pending
  EXPECT_TRUE(seen.empty());
  pending = 0;
  EXPECT_EQ(step(), 3u);  // states 1 and 2 in one call
  EXPECT_EQ(seen, (std::vector<std::string>{"load 67 1", "start 75 2"}));
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 0u);
  res_done = 0;
  EXPECT_EQ(step(), 4u);  // states 3 and 4, the resources not ready
  EXPECT_EQ(seen, (std::vector<std::string>{"load 75 2", "res"}));
  res_done = 1;
  sound_done = 0;
  // State 4 polls again, hence "res" a second time, and then state 5 stops on its zero answer.
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(seen, (std::vector<std::string>{"res", "sound"}));
  sound_done = 1;
  // State 7 is stored only briefly: the final step puts 0 back before the call returns.
  EXPECT_EQ(step(), 0u);  // states 5, 6 and the final step
  EXPECT_EQ(seen, (std::vector<std::string>{"sound", "bank 5 1"}));
  EXPECT_EQ(psp_load_u32(SUB_OBJECT + 8), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 4), 0x3F800000u);
  EXPECT_EQ(psp_load_u32(RECORD + 8), 0x80000000u);
  EXPECT_EQ(psp_load_u32(RECORD + 12), 0u);
}

TEST_F(FrontendStartupTest, LoadedSubOverlayIsNotLoadedAgain) {
  psp_store_u32(RECORD + 28, 1);
  psp_store_u8(FILE_SYSTEM + 0x2FBDC, 9);  // offline: left
  // A held sub-overlay moves state 2 to 4 but returns at once, so "res" is not logged in this
  // call.
  holds = 1;
  res_done = 0;
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(seen, (std::vector<std::string>{"load 67 1"}));
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 9u);
  pending = 1;
  psp_store_u32(RECORD + 28, 3);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(seen.empty());
}

TEST_F(FrontendStartupTest, StateOfSevenOrMoreRunsOnlyTheFinalStep) {
  // The bound check is unsigned, so 0xFFFFFFFF also skips the seven-entry table.
  for (u32 state : {7u, 8u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(state);
    for (u32 k = 0; k < 3; ++k) psp_store_u32(RECORD + 4 + 4 * k, 0x11);
    psp_store_u32(RECORD + 28, state);
    EXPECT_EQ(step(), 0u);
    EXPECT_TRUE(seen.empty());
    // All three words zero: the vector stays as it was.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(RECORD + 4 + 4 * k), 0x11u);
  }
}

}  // namespace
