// The cheat code interpreter: one table of cases per code type, edge values included. Every
// case starts from zeroed guest memory with a marker pattern around X, runs its lines once and
// checks the words it names; no case may make a guest access outside RAM.
#include "host/mods/cheats.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/guest_memory.h"

namespace {

// Cases mark only X to X + 0x3F, so P, R and the end of RAM read as zero until a case stores
// there.
constexpr u32 X = 0x08900000;  // code offset 0x00100000
constexpr u32 P = 0x08A00000;  // a pointer target
constexpr u32 R = 0x08A80000;  // a second-level target
// The last byte of guest RAM, at code offset 0x017FFFFF. The last word that fits starts at
// 0x09FFFFFC, so a word at 0x09FFFFFD or a halfword at LAST passes the end.
constexpr u32 LAST = 0x09FFFFFF;
// Every byte is the same, so a store that is too wide or too narrow shows in the word: one byte
// 0xFF at X must leave 0xAAAAAAFF.
constexpr u32 MARK = 0xAAAAAAAA;

// Codes carry offsets from the base, not guest addresses. The cases OR the code type into the top
// digit of the result, so the offset has to stay below 0x10000000.
constexpr u32 off(u32 guest) { return guest - CHEAT_ADDRESS_BASE; }

// Serves both as a store made before a run and as a value expected after it. The width is in
// bytes: 1, 2 or 4.
struct poke {
  u32 address, width, value;
};

// An empty `after` still tests something: the run must return 0 and make no bad access. `buttons`
// comes last with a default so that only the pad cases have to give it.
struct Case {
  const char* what;
  std::vector<cheat_line> lines;
  std::vector<poke> before;
  std::vector<poke> after;
  u32 buttons = 0;
};

// A width other than 1, 2 or 4 stores nothing, without an error.
void put(const poke& p) {
  if (p.width == 1) psp_store_u8(p.address, p.value);
  if (p.width == 2) psp_store_u16(p.address, p.value);
  if (p.width == 4) psp_store_u32(p.address, p.value);
}
// The result is zero-extended and compared with the whole of `value`, so an expected value must
// fit its width. A width other than 1 or 2 reads a word.
u32 get(const poke& p) {
  return p.width == 1 ? psp_load_u8(p.address) : p.width == 2 ? psp_load_u16(p.address) : psp_load_u32(p.address);
}

// A write that shows whether the lines after a code ran: 0x99 to X + 0x40.
constexpr cheat_line PROBE = {0x20000000 | off(X + 0x40), 0x99};
// X + 0x40 is the first word after the marked area, which is why a probe that did not run leaves 0
// there and not MARK.
constexpr poke PROBE_RAN = {X + 0x40, 4, 0x99};
constexpr poke PROBE_NOT_RUN = {X + 0x40, 4, 0};

class CheatTypes : public ::testing::Test {
 protected:
  // Needed by the budget test, which calls the interpreter directly; check() sets up the memory
  // again for each case.
  void SetUp() override { ASSERT_EQ(psp_mem_init(), 0); }

  // Runs each case on its own memory with a full budget, so cases do not depend on their order.
  // The trace puts the case's name into a failure message, since all cases share these few lines.
  static void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(psp_mem_init(), 0);
      // The marks go in before the case's own stores, which may replace just part of one: 0xFE
      // stored as a byte at X gives 0xAAAAAAFE.
      for (u32 k = 0; k < 0x40; k += 4) psp_store_u32(X + k, MARK);
      for (const poke& p : c.before) put(p);
      u32 budget = CHEAT_FRAME_STORE_BUDGET;
      // 0 is expected from cheats that end early too, on an unknown sub-type or a missing second
      // line. Only a spent budget returns -1, so the probe is what tells an ended cheat from one
      // that ran through.
      EXPECT_EQ(cheat_run_lines(c.lines.data(), static_cast<int>(c.lines.size()), c.buttons, &budget), 0);
      for (const poke& p : c.after) {
        EXPECT_EQ(get(p), p.value) << std::hex << "at 0x" << p.address;
      }
      // Out-of-range codes must be turned away before the access is tried. The reads of `after`
      // come before this check, so the addresses named there have to lie in RAM as well.
      EXPECT_EQ(psp_bad_access_count(), 0u);
    }
  }
};

// The size of the second word picks the width: up to 0xFF a byte, up to 0xFFFF a halfword, above
// that a word. A store that does not fit is dropped whole, so 0x1234 at LAST does not leave its
// low byte there.
TEST_F(CheatTypes, Type0WidthFollowsTheValue) {
  check({
      {"0x12 is one byte", {{off(X), 0x12}}, {}, {{X, 1, 0x12}, {X + 1, 1, 0xAA}}},
      {"0xFF is still one byte", {{off(X), 0xFF}}, {}, {{X, 4, 0xAAAAAAFF}}},
      {"0x100 is two bytes", {{off(X), 0x100}}, {}, {{X, 2, 0x0100}, {X + 2, 2, 0xAAAA}}},
      {"0xFFFF is two bytes", {{off(X), 0xFFFF}}, {}, {{X, 4, 0xAAAAFFFF}}},
      {"0x10000 is four bytes", {{off(X), 0x10000}}, {}, {{X, 4, 0x00010000}}},
      {"the last byte of RAM", {{off(LAST), 0x12}}, {}, {{LAST, 1, 0x12}}},
      {"two bytes over the end: nothing", {{off(LAST), 0x1234}}, {}, {{LAST, 1, 0}}},
      {"beyond RAM: nothing, the next line runs", {{0x0F800000, 0x12}, PROBE}, {}, {PROBE_RAN}},
  });
}

TEST_F(CheatTypes, Types1And2WriteFixedWidths) {
  check({
      {"type 1 keeps the low halfword", {{0x10000000 | off(X), 0x12345678}}, {}, {{X, 4, 0xAAAA5678}}},
      {"type 2 the whole word", {{0x20000000 | off(X), 0x12345678}}, {}, {{X, 4, 0x12345678}, {X + 4, 4, MARK}}},
      {"type 2 ending at the end of RAM", {{0x20000000 | off(0x09FFFFFC), 7}}, {}, {{0x09FFFFFC, 4, 7}}},
      {"type 2 one byte over: nothing", {{0x20000000 | off(0x09FFFFFD), 7}}, {}, {{0x09FFFFFC, 4, 0}}},
      {"type 1 one byte over: nothing", {{0x10000000 | off(LAST), 7}}, {}, {{LAST, 1, 0}}},
  });
}

// The digit after the 3 picks the operation: 1 and 2 add and subtract a byte, 3 and 4 a halfword,
// 5 and 6 a word. The address sits in the second word, as the first holds the operand. The 32-bit
// forms take theirs from the next line, which is then used up and not run as a code: 0xFFFFFFF8 +
// 0x10 wraps to 8.
TEST_F(CheatTypes, Type3AddsAndSubtractsWithWrap) {
  check({
      {"8-bit add wraps", {{0x30100005, off(X)}}, {{X, 1, 0xFE}}, {{X, 4, 0xAAAAAA03}}},  // 0xFE + 5 = 0x103
      {"8-bit subtract wraps", {{0x30200005, off(X)}}, {{X, 1, 0x02}}, {{X, 4, 0xAAAAAAFD}}},
      {"16-bit add", {{0x30301234, off(X)}}, {{X, 2, 0xF000}}, {{X, 4, 0xAAAA0234}}},  // 0xF000 + 0x1234
      {"16-bit subtract", {{0x30400001, off(X)}}, {{X, 2, 0}}, {{X, 4, 0xAAAAFFFF}}},
      {"32-bit add takes the next line", {{0x30500000, off(X)}, {0x10, 0}, PROBE}, {{X, 4, 0xFFFFFFF8}},
       {{X, 4, 0x8}, PROBE_RAN}},
      {"32-bit subtract", {{0x30600000, off(X)}, {5, 0}}, {{X, 4, 3}}, {{X, 4, 0xFFFFFFFE}}},
      {"sub-type 7 ends the cheat", {{0x30700000, off(X)}, PROBE}, {}, {{X, 4, MARK}, PROBE_NOT_RUN}},
      {"sub-type 0 ends the cheat", {{0x30000001, off(X)}, PROBE}, {}, {{X, 4, MARK}, PROBE_NOT_RUN}},
      {"32-bit without its second line ends", {{0x30500000, off(X)}}, {}, {{X, 4, MARK}}},
      {"an address beyond RAM changes nothing", {{0x30100001, 0x0F800000}, PROBE}, {}, {PROBE_RAN}},
  });
}

// The second word holds the count in its high half and the step, in words, in its low half; the
// next line gives the first value and the increment. In the case just under the limit, X + k *
// 0x4000 stays in RAM for k below 0x5C0, so the last 63 of the 0x5FF words are skipped. With a
// step of 0 the last value stands: 1, 2, then 3.
TEST_F(CheatTypes, Type4WritesWordRuns) {
  check({
      {"three words, step 8, increment 0x10",
       {{0x40000000 | off(X), 0x00030002}, {0x100, 0x10}, PROBE},
       {},
       {{X, 4, 0x100}, {X + 4, 4, MARK}, {X + 8, 4, 0x110}, {X + 16, 4, 0x120}, {X + 24, 4, MARK}, PROBE_RAN}},
      {"count 0 writes nothing", {{0x40000000 | off(X), 0x00000002}, {1, 1}}, {}, {{X, 4, MARK}}},
      // 0x600 * 0x1000 * 4 + 4 = 0x1800004: at the limit, nothing
      {"a run reaching 0x1800000 bytes writes nothing", {{0x40000000 | off(X), 0x06001000}, {7, 0}}, {}, {{X, 4, MARK}}},
      // 0x5FF * 0x4000 + 4 < 0x1800000: written, the words past RAM's end skipped one by one
      {"just under the limit", {{0x40000000 | off(X), 0x05FF1000}, {7, 1}}, {}, {{X, 4, 7}, {X + 0x4000, 4, 8}}},
      {"without its second line the cheat ends", {{0x40000000 | off(X), 0x00010001}}, {}, {{X, 4, MARK}}},
      {"a step of 0 writes one word over and over", {{0x40000000 | off(X), 0x00030000}, {1, 1}}, {}, {{X, 4, 3}}},
  });
}

// The first line gives source and length, the next one the destination. Bytes go one at a time
// from low to high, so with the destination one byte above the source each step reads the byte
// just written, and 0x11 spreads over all eight. Unlike a type 4 run, a range that passes the end
// of RAM is refused whole, even the bytes that would fit.
TEST_F(CheatTypes, Type5CopiesBytesUpward) {
  check({
      {"four bytes", {{0x50000000 | off(X), 4}, {off(X + 0x20), 0}}, {{X, 4, 0x44332211}}, {{X + 0x20, 4, 0x44332211}}},
      {"overlapping upward repeats the first byte",
       {{0x50000000 | off(X), 8}, {off(X + 1), 0}},
       {{X, 1, 0x11}},
       {{X, 4, 0x11111111}, {X + 4, 4, 0x11111111}, {X + 8, 1, 0x11}, {X + 9, 1, 0xAA}}},
      {"length 0 copies nothing", {{0x50000000 | off(X), 0}, {off(X + 0x20), 0}}, {}, {{X + 0x20, 4, MARK}}},
      {"a source past the end copies nothing", {{0x50000000 | off(0x09FFFFFE), 4}, {off(X), 0}}, {}, {{X, 4, MARK}}},
      {"a destination past the end copies nothing", {{0x50000000 | off(X), 4}, {off(0x09FFFFFE), 0}}, {},
       {{0x09FFFFFE, 2, 0}}},
      {"without its second line the cheat ends", {{0x50000000 | off(X), 4}}, {}, {{X, 4, MARK}}},
  });
}

TEST_F(CheatTypes, Type6FollowsPointers) {
  // A pointer in guest memory is a full guest address, while the code that names its slot uses an
  // offset.
  const poke pointer = {X, 4, P};
  check({
      {"32-bit at P + O", {{0x60000000 | off(X), 0x1234}, {0x00020001, 0x10}}, {pointer}, {{P + 0x10, 4, 0x1234}}},
      {"8-bit at P + O", {{0x60000000 | off(X), 0x1234}, {0x00000001, 0x10}}, {pointer}, {{P + 0x10, 4, 0x34}}},
      {"16-bit at P + O", {{0x60000000 | off(X), 0x1234}, {0x00010001, 0x10}}, {pointer}, {{P + 0x10, 4, 0x1234}}},
      {"8-bit at P - O", {{0x60000000 | off(X), 0x1234}, {0x00030001, 0x10}}, {pointer}, {{P - 0x10, 4, 0x34}}},
      {"16-bit at P - O", {{0x60000000 | off(X), 0x12345}, {0x00040001, 0x10}}, {pointer}, {{P - 0x10, 4, 0x2345}}},
      {"32-bit at P - O", {{0x60000000 | off(X), 0x12345}, {0x00050001, 0x10}}, {pointer}, {{P - 0x10, 4, 0x12345}}},
      {"kind 6 writes nothing", {{0x60000000 | off(X), 0x1234}, {0x00060001, 0x10}, PROBE}, {pointer},
       {{P + 0x10, 4, 0}, PROBE_RAN}},
      {"slot -1 reads the word before", {{0x60000000 | off(X), 0x55}, {0xFFF00001, 0}}, {{X - 4, 4, R}},
       {{R, 4, 0x55}}},
      {"slot 2 reads 8 bytes on", {{0x60000000 | off(X), 0x55}, {0x00200001, 0}}, {{X + 8, 4, R}}, {{R, 4, 0x55}}},
      {"line 9 moves P and adds to V",
       {{0x60000000 | off(X), 0x10}, {0x00000002, 0}, {0x90000008, 5}},
       {pointer},
       {{P + 8, 4, 0x15}}},
      {"line 2 reads the next pointer at P + E",
       {{0x60000000 | off(X), 0x77}, {0x00000002, 4}, {0x20000010, 0}},
       {pointer, {P + 0x10, 4, R}},
       {{R + 4, 4, 0x77}}},
      {"line 3 reads at P - E, then its second word at + F",
       {{0x60000000 | off(X), 0x77}, {0x00000002, 0}, {0x30000010, 0x20000008}},
       {pointer, {P - 0x10, 4, R}, {R + 8, 4, P + 0x100}},
       {{P + 0x100, 4, 0x77}}},
      {"a pointer that cannot be read leaves P",
       {{0x60000000 | off(X), 0x77}, {0x00000002, 4}, {0x20000010, 0}},
       {{X, 4, 0x0B000000}},
       {}},  // P + 4 lies beyond RAM: no write, and no bad access
      {"line 1 copies V bytes and makes no final write",
       {{0x60000000 | off(X), 4}, {0x00000002, 0x20}, {0x10000008, 0}},
       {pointer, {P + 0x20, 4, 0x44332211}},
       {{P + 8, 4, 0x44332211}, {P + 0x20, 4, 0x44332211}, {P, 4, 0}}},
      {"n of 0 ends the cheat", {{0x60000000 | off(X), 1}, {0x00020000, 0}, PROBE}, {pointer}, {{P, 4, 0}, PROBE_NOT_RUN}},
      {"fewer lines than n - 1 end the cheat", {{0x60000000 | off(X), 1}, {0x00020003, 0}, {0x90000000, 0}}, {pointer},
       {{P, 4, 0}}},
      {"as the last line it ends the cheat", {{0x60000000 | off(X), 1}}, {pointer}, {{P, 4, 0}}},
      {"an unreadable slot skips the n - 1 lines",
       {{0x60000000 | 0x0F800000, 1}, {0x00020002, 0}, {0x20000000 | off(X + 0x40), 0x55}, PROBE},
       {},
       {PROBE_RAN}},
  });
}

// The digit above the low halfword is the operation: OR, AND and XOR in pairs, the even one of
// each for a byte and the odd one for a halfword. Bits outside that width must stay, so AND with
// 0x3C turns only the lowest 0x0F into 0x0C.
TEST_F(CheatTypes, Type7BitOperations) {
  // Each digit has both set and clear bits, so OR, AND and XOR with the same operand would give
  // different results.
  const poke start = {X, 4, 0x0F0F0F0F};
  check({
      {"op 0 ORs a byte", {{0x70000000 | off(X), 0x000000F0}}, {start}, {{X, 4, 0x0F0F0FFF}}},
      {"op 1 ORs a halfword", {{0x70000000 | off(X), 0x0001F0F0}}, {start}, {{X, 4, 0x0F0FFFFF}}},
      {"op 2 ANDs a byte", {{0x70000000 | off(X), 0x0002003C}}, {start}, {{X, 4, 0x0F0F0F0C}}},
      {"op 3 ANDs a halfword", {{0x70000000 | off(X), 0x0003FF00}}, {start}, {{X, 4, 0x0F0F0F00}}},
      {"op 4 XORs a byte", {{0x70000000 | off(X), 0x000400FF}}, {start}, {{X, 4, 0x0F0F0FF0}}},
      {"op 5 XORs a halfword", {{0x70000000 | off(X), 0x0005FFFF}}, {start}, {{X, 4, 0x0F0FF0F0}}},
      {"op 6 does nothing", {{0x70000000 | off(X), 0x000600FF}, PROBE}, {start}, {start, PROBE_RAN}},
  });
}

// Laid out like type 4, but the step counts elements and the value chooses their width. 0x111 is
// not above 0xFFFF, so bytes are written and only its low byte 0x11 counts; 0x00011234 selects
// halfwords and writes 0x1234.
TEST_F(CheatTypes, Type8WritesByteAndHalfwordRuns) {
  check({
      {"bytes: value, count, step and increment",
       {{0x80000000 | off(X), 0x00030001}, {0x00000111, 1}},
       {},
       {{X, 4, 0xAA131211}}},  // 0x111 & 0xFF = 0x11, then 0x12, 0x13
      {"halfwords when the value exceeds 0xFFFF",
       {{0x80000000 | off(X), 0x00020002}, {0x00011234, 0x10}},
       {},
       {{X, 2, 0x1234}, {X + 2, 2, 0xAAAA}, {X + 4, 2, 0x1244}}},  // step 2 halfwords = 4 bytes
      {"count 0 writes nothing", {{0x80000000 | off(X), 0x00000001}, {0x11, 1}}, {}, {{X, 4, MARK}}},
      // 0x1800 * 0x1000 * 1 + 1 > 0x1800000 ... 0x1800 * 0x1000 = 0x1800000
      {"a run reaching the limit writes nothing", {{0x80000000 | off(X), 0x18001000}, {0x11, 0}}, {}, {{X, 4, MARK}}},
      {"without its second line the cheat ends", {{0x80000000 | off(X), 0x00010001}}, {}, {{X, 4, MARK}}},
  });
}

// Type B lets the following lines run, so the condition tests below use it as filler when they
// count skipped lines.
TEST_F(CheatTypes, TypesThatEndOrDoNothing) {
  check({
      {"9 ends", {{0x90000000, 0}, PROBE}, {}, {PROBE_NOT_RUN}},
      {"A ends", {{0xA0000000, 0}, PROBE}, {}, {PROBE_NOT_RUN}},
      {"F ends", {{0xF0000000, 0}, PROBE}, {}, {PROBE_NOT_RUN}},
      {"B does nothing", {{0xB0000000, 0}, PROBE}, {}, {PROBE_RAN}},
  });
}

// A mismatch ends the whole cheat instead of skipping some lines. An unreadable address counts as
// a match here, the reverse of types D and E, where it counts as a failed condition.
TEST_F(CheatTypes, TypeCGoesOnOnlyWhileTheWordMatches) {
  const poke word = {X, 4, 0x1234};
  check({
      {"equal: go on", {{0xC0000000 | off(X), 0x1234}, PROBE}, {word}, {PROBE_RAN}},
      {"different: the cheat ends", {{0xC0000000 | off(X), 0x1235}, PROBE}, {word}, {PROBE_NOT_RUN}},
      {"an address beyond RAM: go on", {{0xC0000000 | 0x0F800000, 1}, PROBE}, {}, {PROBE_RAN}},
  });
}

// The top digit K of the second word picks the form: 0 and 2 compare a halfword or a byte with a
// constant, 1 and 3 test the pad, 4 to 7 compare two places in memory. In that last form the next
// line gives the lines to skip and the width as a power of two, so {1, 2} skips one line and
// compares 1 << 2 = 4 bytes. Constants compare unsigned, two places signed.
TEST_F(CheatTypes, TypeDConditions) {
  const poke half = {X, 2, 0x1234};
  // Placed behind the lines to be skipped, it tells a skip of the right length from a cheat that
  // ended. Its target lies inside the marked area, so not running leaves MARK.
  const cheat_line after = {0x20000000 | off(X + 0x30), 0x77};
  const poke after_ran = {X + 0x30, 4, 0x77};
  const poke after_not_run = {X + 0x30, 4, MARK};
  check({
      {"16-bit equal holds", {{0xD0000000 | off(X), 0x00001234}, PROBE}, {half}, {PROBE_RAN}},
      {"16-bit equal fails: one line skipped", {{0xD0000000 | off(X), 0x00001235}, PROBE, after}, {half},
       {PROBE_NOT_RUN, after_ran}},
      {"16-bit not equal", {{0xD0000000 | off(X), 0x00101235}, PROBE}, {half}, {PROBE_RAN}},
      {"16-bit less holds", {{0xD0000000 | off(X), 0x00201235}, PROBE}, {half}, {PROBE_RAN}},
      {"16-bit less at equal fails", {{0xD0000000 | off(X), 0x00201234}, PROBE}, {half}, {PROBE_NOT_RUN}},
      {"16-bit greater holds", {{0xD0000000 | off(X), 0x00301233}, PROBE}, {half}, {PROBE_RAN}},
      {"condition 4 ends the cheat", {{0xD0000000 | off(X), 0x00401234}, PROBE, after}, {half},
       {PROBE_NOT_RUN, after_not_run}},
      {"8-bit equal reads one byte", {{0xD0000000 | off(X), 0x20000034}, PROBE}, {half}, {PROBE_RAN}},
      {"8-bit greater is unsigned", {{0xD0000000 | off(X), 0x20300010}, PROBE}, {{X, 1, 0xF0}}, {PROBE_RAN}},
      {"an address beyond RAM skips one line", {{0xD0000000 | 0x0F800000, 0}, PROBE, after}, {},
       {PROBE_NOT_RUN, after_ran}},
      {"buttons held: go on", {{0xD0000003, 0x10000040}, PROBE}, {}, {PROBE_RAN}, 0x40},
      {"buttons not held: skip (A & 0xFF) + 1 = 4 lines",
       {{0xD0000003, 0x10000040}, PROBE, {0xB0000000, 0}, {0xB0000000, 0}, {0xB0000000, 0}, after},
       {},
       {PROBE_NOT_RUN, after_ran},
       0x01},
      {"every masked button must be held", {{0xD0000000, 0x10000041}, PROBE}, {}, {PROBE_NOT_RUN}, 0x40},
      {"K 3 runs while not held", {{0xD0000000, 0x30000040}, PROBE}, {}, {PROBE_RAN}, 0},
      {"K 3 skips while held", {{0xD0000000, 0x30000040}, PROBE}, {}, {PROBE_NOT_RUN}, 0x40},
      {"two words equal", {{0xD0000000 | off(X), 0x40000000 | off(X + 4)}, {1, 2}, PROBE}, {{X, 4, 5}, {X + 4, 4, 5}},
       {PROBE_RAN}},
      {"two words differ: skip the next line's count",
       {{0xD0000000 | off(X), 0x40000000 | off(X + 4)}, {1, 2}, PROBE, after},
       {{X, 4, 5}, {X + 4, 4, 6}},
       {PROBE_NOT_RUN, after_ran}},
      {"less compares signed", {{0xD0000000 | off(X), 0x60000000 | off(X + 4)}, {1, 2}, PROBE},
       {{X, 4, 0xFFFFFFFF}, {X + 4, 4, 1}}, {PROBE_RAN}},
      {"greater compares signed", {{0xD0000000 | off(X), 0x70000000 | off(X + 4)}, {1, 2}, PROBE},
       {{X, 4, 0xFFFFFFFF}, {X + 4, 4, 1}}, {PROBE_NOT_RUN}},
      {"not equal over bytes", {{0xD0000000 | off(X), 0x50000000 | off(X + 4)}, {1, 0}, PROBE},
       {{X, 4, 0x105}, {X + 4, 4, 0x205}}, {PROBE_NOT_RUN}},  // the low bytes are equal
      {"halfwords", {{0xD0000000 | off(X), 0x40000000 | off(X + 4)}, {1, 1}, PROBE},
       {{X, 4, 0x10005}, {X + 4, 4, 0x20005}}, {PROBE_RAN}},
      {"a width past RAM's end skips", {{0xD0000000 | off(0x09FFFFF0), 0x40000000 | off(X)}, {1, 5}, PROBE}, {},
       {PROBE_NOT_RUN}},  // 1 << 5 = 32 bytes from 0x09FFFFF0 pass the end
      {"two addresses without their second line end", {{0xD0000000 | off(X), 0x40000000 | off(X)}}, {}, {}},
      {"K 8 ends the cheat", {{0xD0000000, 0x80000000}, PROBE}, {}, {PROBE_NOT_RUN}},
  });
}

// The first word holds the width digit, the number of lines to skip and the value; the second
// holds the condition in its top digit and the address below it. 0xE1020011 compares a byte with
// 0x11 and skips two lines if that fails. Conditions 0 to 3 are equal, not equal, less and
// greater, with memory on the left: 0x1234 < 0x1235 holds.
TEST_F(CheatTypes, TypeEMultiLineConditions) {
  const cheat_line after = {0x20000000 | off(X + 0x30), 0x77};
  const poke after_ran = {X + 0x30, 4, 0x77};
  check({
      {"E1: 8-bit equal holds", {{0xE1020011, off(X)}, PROBE}, {{X, 1, 0x11}}, {PROBE_RAN}},
      {"E1: fails, skips n = 2 lines", {{0xE1020011, off(X)}, PROBE, {0xB0000000, 0}, after}, {{X, 1, 0x12}},
       {PROBE_NOT_RUN, after_ran}},
      {"E0: 16-bit less", {{0xE0011235, 0x20000000 | off(X)}, PROBE}, {{X, 2, 0x1234}}, {PROBE_RAN}},
      {"E0: 16-bit greater fails", {{0xE0011235, 0x30000000 | off(X)}, PROBE, after}, {{X, 2, 0x1234}},
       {PROBE_NOT_RUN, after_ran}},
      {"E0: not equal", {{0xE0011235, 0x10000000 | off(X)}, PROBE}, {{X, 2, 0x1234}}, {PROBE_RAN}},
      // (0xE2011234 >> 16) & 0xFFF = 0x201: far more than the lines left, so the cheat ends
      {"E2: the 2 counts in the skip", {{0xE2011234, off(X)}, PROBE, after}, {{X, 2, 0x1235}},
       {PROBE_NOT_RUN, {X + 0x30, 4, MARK}}},
      {"a condition above 3 ends the cheat", {{0xE1000011, 0x40000000 | off(X)}, PROBE}, {{X, 1, 0x11}},
       {PROBE_NOT_RUN}},
      {"an address beyond RAM skips", {{0xE1010011, 0x0F800000}, PROBE, after}, {}, {PROBE_NOT_RUN, after_ran}},
  });
}

// The budget: a run stops once it is spent, inside a long code as well, and says so.
TEST_F(CheatTypes, TheStoreBudgetStopsARun) {
  const cheat_line lines[] = {{0x40000000 | off(X), 0x01000001}, {0, 1}, PROBE};  // 256 words, then the probe
  // Each word stored costs one unit. Word k of this run holds k, so a budget of 100 lets words 0
  // to 99 through and leaves word 100 at zero.
  u32 budget = 100;
  EXPECT_EQ(cheat_run_lines(lines, 3, 0, &budget), -1);
  EXPECT_EQ(budget, 0u);
  EXPECT_EQ(psp_load_u32(X + 99 * 4), 99u);
  EXPECT_EQ(psp_load_u32(X + 100 * 4), 0u);
  EXPECT_EQ(psp_load_u32(X + 0x40), 0x40u / 4);  // the run's own word 16, not the probe's

  // Exactly enough: 256 words and the probe. Reaching zero on the last store is not a cut, so the
  // run returns 0.
  budget = 257;
  EXPECT_EQ(cheat_run_lines(lines, 3, 0, &budget), 0);
  EXPECT_EQ(budget, 0u);
  EXPECT_EQ(psp_load_u32(X + 0x40), 0x99u);

  const cheat_line copy[] = {{0x50000000 | off(X), 0x1000}, {off(P), 0}};
  // Sixteen bytes are set and the budget allows ten, so the byte at P + 10 has a nonzero source;
  // finding 0 there proves the cut.
  for (u32 k = 0; k < 16; ++k) psp_store_u8(X + k, 0xEE);
  // A copy pays per byte, not per word: ten units reach P + 9.
  budget = 10;
  EXPECT_EQ(cheat_run_lines(copy, 2, 0, &budget), -1);
  EXPECT_EQ(psp_load_u8(P + 9), 0xEEu);
  EXPECT_EQ(psp_load_u8(P + 10), 0u);
}

}  // namespace
