// Voice selection: masks from flags, the per-bit tests, counting by mode and the weakest voice.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/tone_params.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// A fixed guest address; record() fills the ToneParams here and the call helpers pass it on.
constexpr u32 RECORD = 0x08C00000;
u32 voice(u32 n) { return VOICE_SLOTS + VOICE_SLOT_SIZE * n; }

// The real mask, match, count and search routines run against guest memory; the active list and
// printf are replaced. The list is the vector that set_voice fills, so the order of its calls is
// the order of the walk.
class VoiceSelectionTest : public GuestTest {
 protected:
  std::vector<u32> active;
  // The routines call voice_list_next_active without naming a voice, so the position has to be
  // kept here between calls. Asking for the first voice resets it, which lets one test walk the
  // list several times.
  size_t cursor = 0;
  callee_arg_list prints;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_fn(eb::voice_list_first_active::address, [this] {
      cursor = 0;
      reg(R_V0) = active.empty() ? 0 : active[0];
    });
    fake_fn(eb::voice_list_next_active::address, [this] {
      ++cursor;
      // Past the end the answer is 0, which is what ends the walk loops.
      reg(R_V0) = cursor < active.size() ? active[cursor] : 0;
    });
    fake_logged(eb::printf::address);
    // Collects the first argument of each printf call, the address of the text.
    prints.bind(call_log, eb::printf::address, 0);
  }
  void record(u32 flags, u32 part, u32 key = 0, u32 sel1 = 0, u32 sel2 = 0, u32 tag = 0) {
    psp_store_u16(RECORD + TONE_PARAMS_FLAGS, flags);
    psp_store_u8(RECORD + TONE_PARAMS_PART, part);
    psp_store_u8(RECORD + TONE_PARAMS_KEY, key);
    psp_store_u8(RECORD + TONE_PARAMS_SELECTOR_1, sel1);
    psp_store_u8(RECORD + TONE_PARAMS_SELECTOR_2, sel2);
    psp_store_u32(RECORD + TONE_PARAMS_TAG, tag);
  }
  // Each call also appends the voice to the active list, whatever its state, so setting the same
  // slot twice would list it twice.
  void set_voice(u32 n, u32 state, u32 part, u32 priority = 0, u32 age = 0, u32 key = 0, u32 sel1 = 0,
                 u32 sel2 = 0, u32 tag = 0) {
    const u32 v = voice(n);
    psp_store_u32(v + VOICE_SLOT_STATE, state);
    psp_store_u8(v + VOICE_SLOT_PART, part);
    psp_store_u8(v + VOICE_SLOT_PRIORITY, priority);
    psp_store_u32(v + VOICE_SLOT_AGE, age);
    psp_store_u8(v + VOICE_SLOT_KEY, key);
    psp_store_u8(v + VOICE_SLOT_SELECTOR_1, sel1);
    psp_store_u8(v + VOICE_SLOT_SELECTOR_2, sel2);
    psp_store_u32(v + VOICE_SLOT_TAG, tag);
    active.push_back(v);
  }
  u32 mask() {
    reg(R_A0) = RECORD;
    call(eb::tone_params_select_mask::address);
    return reg(R_V0);
  }
  u32 matches(u32 n, u32 m) {
    // voice_matches takes the address of the tag field and subtracts the offset to get back to the
    // voice.
    reg(R_A0) = voice(n) + VOICE_SLOT_TAG;
    reg(R_A1) = RECORD;
    reg(R_A2) = m;
    call(eb::voice_matches::address);
    return reg(R_V0);
  }
  u32 count(u32 mode) {
    reg(R_A0) = RECORD;
    reg(R_A1) = mode;
    call(eb::voice_count_matching::address);
    return reg(R_V0);
  }
  u32 weakest() {
    reg(R_A0) = RECORD;
    call(eb::voice_find_weakest::address);
    return reg(R_V0);
  }
};

TEST_F(VoiceSelectionTest, FlagsGiveTheMask) {
  struct Case {
    u32 flags, mask;
  };
  // Among the part flags 0x0002 wins over 0x0008, and that over 0x0004: 0x000E gives 0x02 and
  // 0x000C gives 0x04. 0xFFF5 lacks the two stronger ones, so 0x80 joins 0x01 and 0x78 to make
  // 0xF9. The high flag byte adds nothing.
  for (const Case& c : {Case{0x0001, 0x01}, Case{0x0002, 0x02}, Case{0x0006, 0x02}, Case{0x000E, 0x02},
                        Case{0x000C, 0x04}, Case{0x0008, 0x04}, Case{0x0004, 0x80}, Case{0x0010, 0x08},
                        Case{0x0020, 0x10}, Case{0x0040, 0x20}, Case{0x0080, 0x40}, Case{0xFF00, 0},
                        Case{0xFFFF, 0x7B}, Case{0xFFF5, 0xF9}, Case{0, 0}}) {
    record(c.flags, 0);
    EXPECT_EQ(mask(), c.mask) << std::hex << c.flags;
  }
}

TEST_F(VoiceSelectionTest, EachBitTestsItsField) {
  record(0, 0x13, 60, 7, 8, 0xABCD);                 // part 3
  set_voice(0, VOICE_SOUNDING, 0x03, 0, 0, 60, 7, 8, 0xABCD);  // named part 3, all fields equal
  set_voice(1, VOICE_SOUNDING, 0x83, 0, 0, 61, 6, 9, 0xABCE);  // no part (nibble 3), all differ
  set_voice(2, VOICE_SOUNDING, 0x04, 0, 0, 60, 7, 8, 0xABCD);  // named part 4
  struct Case {
    u32 mask, v0, v1, v2;
  };
  // Mask 0x80 looks at the low nibble alone, so voice 1 (0x83) passes it but fails 0x04, which
  // also wants bit 0x80 of the part clear. In 0xF8 voice 2 passes the four field tests and fails
  // only at the last bit, 0x80.
  for (const Case& c : {Case{0, 1, 1, 1}, Case{0x01, 1, 1, 1}, Case{0x02, 0, 1, 0}, Case{0x04, 1, 0, 0},
                        Case{0x80, 1, 1, 0}, Case{0x08, 1, 0, 1}, Case{0x10, 1, 0, 1}, Case{0x20, 1, 0, 1},
                        Case{0x40, 1, 0, 1}, Case{0x7D, 1, 0, 0}, Case{0xF8, 1, 0, 0}}) {
    EXPECT_EQ(matches(0, c.mask), c.v0) << std::hex << c.mask;
    EXPECT_EQ(matches(1, c.mask), c.v1) << std::hex << c.mask;
    EXPECT_EQ(matches(2, c.mask), c.v2) << std::hex << c.mask;
  }
  EXPECT_TRUE(prints.empty());
  // A bit above 0x80 is reported once per test and passes.
  EXPECT_EQ(matches(0, 0x100), 1u);
  EXPECT_EQ(prints, (std::vector<u32>{0x089B2374, 0x089B237C, 0x089B239C}));
  prints.clear();
  // Two unknown bits, 0x100 and 0x80000000, with three texts each.
  EXPECT_EQ(matches(1, 0x80000100), 1u);
  EXPECT_EQ(prints.size(), 6u);
  prints.clear();
  EXPECT_EQ(matches(1, 0x108), 0u);  // the key test fails before the unknown bit is reached
  EXPECT_TRUE(prints.empty());
}

TEST_F(VoiceSelectionTest, PartFlagsByPriority) {
  set_voice(0, VOICE_SOUNDING, 0x80);  // no part: nibble 0
  set_voice(1, VOICE_SOUNDING, 0x00);  // named part 0
  set_voice(2, VOICE_SOUNDING, 0x05);  // named part 5
  set_voice(3, VOICE_SOUNDING, 0x85);  // no part, nibble 5
  struct Case {
    u32 flags, part, count;
  };
  // Part 0x15 counts as 5, since only the low nibble of the record's part is used; voices 2 and 3
  // match it. With 0x0006 the part is ignored and voices 0 and 3 count for having none.
  for (const Case& c : {Case{0x0006, 5, 2}, Case{0x0004, 0, 2}, Case{0x000C, 5, 1}, Case{0x0004, 0x15, 2},
                        Case{0x0001, 9, 4}, Case{0x0008, 0, 1}}) {
    record(c.flags, c.part);
    EXPECT_EQ(count(0), c.count) << std::hex << c.flags << " " << c.part;
  }
}

TEST_F(VoiceSelectionTest, CountByMode) {
  const u32 states[] = {VOICE_IDLE, VOICE_KEY_ON, VOICE_SOUNDING, VOICE_RELEASE, VOICE_STOLEN, VOICE_RELEASED,
                        VOICE_FINISHED};
  for (u32 i = 0; i < 7; ++i) set_voice(i, states[i], 0x02);
  set_voice(7, VOICE_SOUNDING, 0x03);  // another part
  record(0x0008, 2);
  EXPECT_EQ(count(0), 7u);
  // Mode 1 keeps just the key-on and sounding voices; modes other than 0 and 1 count nothing, even
  // where voices match.
  EXPECT_EQ(count(1), 2u);
  EXPECT_EQ(count(2), 0u);
  EXPECT_EQ(count(0xFFFFFFFF), 0u);
  active.clear();
  EXPECT_EQ(count(0), 0u);
}

TEST_F(VoiceSelectionTest, WeakestIsLowestPriorityThenOldest) {
  record(0x0001, 0);
  set_voice(0, VOICE_SOUNDING, 0, 10, 5);
  set_voice(1, VOICE_SOUNDING, 0, 10, 9);
  set_voice(2, VOICE_SOUNDING, 0, 20, 50);
  // Voice 1 beats voice 0 by age, 9 against 5. Voice 2 is older still, but its priority 20 rules
  // it out before age is looked at.
  EXPECT_EQ(weakest(), voice(1));
  set_voice(3, VOICE_KEY_ON, 0, 9, 0);
  EXPECT_EQ(weakest(), voice(3));
  // Equal priority and age: the earlier one stays.
  active.clear();
  set_voice(4, VOICE_SOUNDING, 0, 10, 7);
  set_voice(5, VOICE_SOUNDING, 0, 10, 7);
  EXPECT_EQ(weakest(), voice(4));
  // Voices past key-on and sounding are never chosen; a non-matching one neither.
  active.clear();
  // Priority 0 and age 99 would win at once if the state were not checked first.
  for (u32 st : {VOICE_IDLE, VOICE_RELEASE, VOICE_STOLEN, VOICE_RELEASED, VOICE_FINISHED}) set_voice(10 + st, st, 0, 0, 99);
  EXPECT_EQ(weakest(), 0u);
  // This voice would win on both priority and age, but part 5 fails the record's named part 4,
  // leaving voice 21 with priority 127.
  set_voice(20, VOICE_SOUNDING, 0x05, 0, 99);
  set_voice(21, VOICE_SOUNDING, 0x04, 127, 0);
  record(0x0008, 4);
  EXPECT_EQ(weakest(), voice(21));
  // The age is compared unsigned.
  active.clear();
  set_voice(22, VOICE_SOUNDING, 0, 3, 1);
  // Read as signed this age would be negative and lose to 1.
  set_voice(23, VOICE_SOUNDING, 0, 3, 0x80000000);
  // The record still asks for named part 4, which these part 0 voices would fail, so it is set
  // back to match any voice.
  record(0x0001, 0);
  EXPECT_EQ(weakest(), voice(23));
}

}  // namespace
