// The arcade task process: construction and destruction with the live-process word, the
// loader's states frame by frame, the virtual getters and the empty hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Checks the arcade process by calling its routines on an object at P and comparing guest memory
// and a log of the faked calls. The overlay and fade fakes write their names and arguments into
// calls, and the test steers the loader with pending, which is the load status, and holds, which
// says whether the slot already has the overlay. Each step clears the log and runs one update, so
// an expected list covers a single frame. The loader state byte at P + 140 carries over from step
// to step.
constexpr u32 P = 0x08B00000;
constexpr u32 WA = 0x08C00000;
constexpr u32 FS = 0x08B80000;
constexpr u32 FADE = 0x08B90000;

class ArcadeProcessTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x089CC434, FS);
    psp_store_u32(0x089CC01C, FADE);
    // The faked test looks at raw bits and not at float values, so a word of 0x80000000, a float's
    // negative zero, counts as set.
    fake_fn(eb::vec3_bits_nonzero::address, [] {
      const u32 v = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(v) | psp_load_u32(v + 4) | psp_load_u32(v + 8)) != 0 ? 1 : 0;
    });
    // Builds a fake that logs the name with a1 and a2, the overlay number and its slot: "start 73
    // 1" is overlay 73 into slot 1.
    auto log = [this](const char* name) {
      return [this, name] {
        calls.push_back(std::string(name) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      };
    };
    fake_fn(eb::screen_fade_start::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      calls.push_back("fade " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                      std::to_string(reg(R_A3)));
    });
    fake_fn(eb::overlay_slot_load_start::address, [this, log] { EXPECT_EQ(reg(R_A0), WA); log("start")(); });
    fake_fn(eb::overlay_slot_load::address, [this, log] { EXPECT_EQ(reg(R_A0), WA); log("load")(); });
    fake_fn(eb::overlay_slot_holds::address, [this, log] {
      EXPECT_EQ(reg(R_A0), WA);
      log("holds")();
      reg(R_V0) = holds;
    });
    fake_fn(eb::overlay_slot_load_status::address, [this] {
      calls.push_back("status");
      reg(R_V0) = pending;
    });
  }
  // The object goes into a0 again each time, since the routine and its fakes may change the
  // register.
  void step() {
    calls.clear();
    reg(R_A0) = P;
    call(eb::arcade_process_update::address);
  }
  static u32 state() { return psp_load_u8(P + 140); }
  static void vector(u32 at, u32 x, u32 y, u32 z) {
    psp_store_u32(at, x);
    psp_store_u32(at + 4, y);
    psp_store_u32(at + 8, z);
  }
  std::vector<std::string> calls;
  u32 pending = 0, holds = 0;
};

TEST_F(ArcadeProcessTest, ConstructAndDestruct) {
  vector(P + 4, 7, 8, 9);
  psp_store_u8(P + 140, 5);
  vector(0x089B5618, 0, 0, 0);
  reg(R_A0) = P;
  call(eb::arcade_process_construct::address);
  EXPECT_EQ(reg(R_V0), P);
  EXPECT_EQ(psp_load_u32(P), 0x089BAD98u);
  EXPECT_EQ(psp_load_u32(ARCADE_PROCESS_LIVE), P);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(P + 4), 7u);  // an all-zero default leaves the vector
  // One set word is enough for all three to be copied: the 7 at P + 4 becomes 0 although its own
  // default is 0.
  vector(0x089B5618, 0, 0x80000000, 0);
  psp_store_u32(P + 16, 0x01020304);  // the table's slot fields follow the vector
  reg(R_A0) = P;
  call(eb::arcade_process_construct::address);
  EXPECT_EQ(psp_load_u32(P + 4), 0u);
  EXPECT_EQ(psp_load_u32(P + 8), 0x80000000u);
  EXPECT_EQ(psp_load_u32(P + 16), 0x01020304u);

  struct Case {
    u32 flags;
    bool released;
  };
  // Only the low halfword counts, and as a signed number: 0x8000 is -32768 and 0x10000 is cut to
  // 0, so neither releases, while 0x7FFF does.
  const Case CASES[] = {{0, false}, {1, true}, {0x8000, false}, {0x10000, false}, {0x7FFF, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    // The expected count is 0 or 1 for one pass, not a running total, so the fake is registered
    // again for each case.
    fake_fn(eb::noop_call::address, [] { EXPECT_EQ(guest_regs.r[R_A0], P); });
    psp_store_u32(ARCADE_PROCESS_LIVE, P);
    reg(R_A0) = P;
    reg(R_A1) = c.flags;
    call(eb::arcade_process_destruct::address);
    EXPECT_EQ(reg(R_V0), P);
    // The object ends with the table of the base process, not the 0x089BAD98 that construction
    // left in it.
    EXPECT_EQ(psp_load_u32(P), 0x089BAB98u);
    EXPECT_EQ(psp_load_u32(ARCADE_PROCESS_LIVE), 0u);
    // The class prefix is needed because the fixture's own list named calls hides the counter of
    // the base class.
    EXPECT_EQ(GuestTest::calls(eb::noop_call::address), c.released ? 1u : 0u);
  }
  // A null object must leave the live word alone, even with a flag that would release a real one.
  psp_store_u32(ARCADE_PROCESS_LIVE, 0x1234);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::arcade_process_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(ARCADE_PROCESS_LIVE), 0x1234u);
}

TEST_F(ArcadeProcessTest, LoaderStepsOneStatePerFrame) {
  vector(0x089B5624, 1, 2, 3);
  // Bit 0 set makes the loader clear the file system's byte once overlay 73 is ready; the 9 stored
  // next tells a cleared byte from an untouched one.
  psp_store_u32(WA + 0xF7A57C, 1);
  psp_store_u8(FS + 0x2FBDC, 9);
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"fade 1 0 1", "start 73 1"}));
  EXPECT_EQ(state(), 1u);
  // While the status is not 0, the update only polls: the state stays 1 and the file system's byte
  // keeps its 9.
  pending = 1;
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"status"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u8(FS + 0x2FBDC), 9u);
  pending = 0;
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"status", "load 73 1"}));
  EXPECT_EQ(psp_load_u8(FS + 0x2FBDC), 0u);
  EXPECT_EQ(state(), 2u);
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"holds 76 2", "start 76 2"}));
  EXPECT_EQ(state(), 3u);
  pending = 1;
  step();
  EXPECT_EQ(state(), 3u);
  // The reset vector waits for the second overlay, so it is still untouched in state 3.
  EXPECT_EQ(psp_load_u32(P + 4), 0u);
  pending = 0;
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"status", "load 76 2"}));
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(P + 4), 1u);
  EXPECT_EQ(psp_load_u32(P + 12), 3u);
  // Three words are copied, from P + 4 to P + 12, and the word behind them stays 0.
  EXPECT_EQ(psp_load_u32(P + 16), 0u);
  // Overlay 76 already in slot 2: 255, then the reset, then the sequence again.
  psp_store_u8(P + 140, 2);
  holds = 1;
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"holds 76 2"}));
  EXPECT_EQ(state(), 255u);
  vector(0x089B5624, 0, 0, 0);
  vector(P + 4, 5, 5, 5);
  step();
  // State 255 goes straight to the reset without asking for a load status. The vector check does
  // run, but its fake writes nothing to the log.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(P + 4), 5u);
  step();
  EXPECT_EQ(state(), 1u);
  // The network flag clear: the FileSystem byte stays.
  psp_store_u32(WA + 0xF7A57C, 0xFFFFFFFE);
  psp_store_u8(FS + 0x2FBDC, 9);
  step();
  EXPECT_EQ(psp_load_u8(FS + 0x2FBDC), 9u);
  // A state the loader does not know ends in the same reset as 255 and starts over from 0.
  psp_store_u8(P + 140, 7);
  step();
  EXPECT_EQ(state(), 0u);
}

TEST_F(ArcadeProcessTest, VirtualGettersAndHooks) {
  constexpr u32 VT = 0x08B10000, INFO = 0x08B20000;
  psp_store_u32(P, VT);
  // The getters follow the object's first word to the table, call its entry at +40 and read from
  // the record that call returns.
  psp_store_u32(VT + 40, 0x08B30000);
  fake_fn(0x08B30000, [] {
    EXPECT_EQ(guest_regs.r[R_A0], P);
    guest_regs.r[R_V0] = INFO;
  });
  psp_store_u32(INFO + 64, 0x12345678);
  psp_store_u32(INFO + 56, 0xCAFEF00D);
  reg(R_A0) = P;
  call(eb::process_info_byte64_get::address);
  // The guest is little-endian, so the byte at +64 is the low one of the stored word.
  EXPECT_EQ(reg(R_V0), 0x78u);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  reg(R_A0) = P;
  call(eb::process_info_word56_get::address);
  EXPECT_EQ(reg(R_V0), 0xCAFEF00Du);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  // v0 starts at 5, so a routine that wrote nothing would fail here; for the hooks below the same
  // 5 must survive.
  for (const u32 routine : {u32{eb::arcade_process_zero_a::address}, u32{eb::arcade_process_zero_b::address}}) {
    reg(R_V0) = 5;
    call(routine);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  for (const u32 routine : {u32{eb::program_init_hook::address}, u32{eb::program_fini_hook::address}}) {
    reg(R_V0) = 5;
    reg(R_A0) = 6;
    call(routine);
    EXPECT_EQ(reg(R_V0), 5u);
    EXPECT_EQ(reg(R_A0), 6u);
  }
}

}  // namespace
