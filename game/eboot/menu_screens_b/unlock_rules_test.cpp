// The unlock rules as a table of game states -> unlock ids: every test routine faked over a small
// model of the state it reads, each rule made to hold (and to just fail) alone, the awards and
// their announcements, the loops' entries, and the unlock entry list with its end markers.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Fixed addresses where the tests lay out their model. SetUp stores this one in GAME_STATE_PTR,
// and the bit, sheet, award and roster addresses below are offsets from it.
constexpr u32 GS = 0x08B00000;
constexpr u32 OTHER_GS = 0x08900000;  // a0 on entry to the second block, unlike the global
constexpr u32 SCREEN = 0x08A00000;
constexpr u32 MENU = 0x08A80000;
constexpr u32 ITEM_STORAGE = 0x08A90000;
// The unlock ids as a bitset of 14 words: id n is bit n % 32 of word n / 32, so id 300 is bit 12
// of word 9.
constexpr u32 BITS = GS + 0x479C;
constexpr u32 SHEET = GS + 0x67758;
// A 64-bit award mask kept as two words, low word first; awards() and set_awards() join and split
// it.
constexpr u32 AWARDS = SHEET + 328;
// Thirteen records of 112 bytes. The tests use the in-use byte at +0, the points halfword at +42,
// two words at +60 and +64 and an 18-byte tag at +78.
constexpr u32 ROSTER = GS + 0x69BEC;
// The list built from the set ids: ENTRIES slots of 4 bytes, each an id halfword followed by two
// more bytes of its table record.
constexpr u32 LIST = SCREEN + 0xBC28;
// A halfword directly behind the list: 418 * 4 is 0x688, and 0xBC28 + 0x688 is 0xC2B0. A fill that
// ran one entry too far would overwrite it.
constexpr u32 COUNT = SCREEN + 0xC2B0;
// Both the number of slots and the end marker. The rules' ids run from 0 to 417, so 418 cannot be
// mistaken for one of them.
constexpr u32 ENTRIES = 418;

using Ids = std::set<u32>;

// The 16 ids that a run sets whatever the state. run_fresh() checks that they are present and
// takes them out, so the tests name just what their own state adds.
Ids base_ids() {
  Ids ids;
  for (u32 id = 0; id <= 8; ++id) ids.insert(id);
  for (u32 id = 245; id <= 251; ++id) ids.insert(id);
  return ids;
}
// Both ends are included: range(165, 171) holds seven ids.
Ids range(u32 first, u32 last) {
  Ids ids;
  for (u32 id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// One counter and its rules in rising threshold order. The tests work out from this which ids a
// given count reaches.
struct GroupRules {
  u32 group;
  std::vector<std::pair<u32, u32>> rules;  // threshold, id
};
// By counter group and by counter index, the thresholds of its rules and their ids.
const GroupRules TALLY_RULES[] = {
    {27, {{20, 23}, {30, 57}, {40, 90}, {50, 123}, {75, 289}, {100, 329}}},
    {77, {{20, 24}, {30, 58}, {40, 91}, {50, 124}, {75, 290}, {100, 330}}},
    {28, {{20, 25}, {30, 59}, {40, 92}, {50, 125}, {75, 291}, {100, 331}}},
    {31, {{20, 26}, {30, 60}, {40, 93}, {50, 126}, {75, 292}, {100, 332}}},
    {68, {{20, 27}, {30, 61}, {40, 94}, {50, 127}, {75, 293}, {100, 333}}},
    {6, {{20, 28}, {30, 62}, {40, 95}, {50, 128}, {75, 294}, {100, 334}}},
    {20, {{20, 29}, {30, 63}, {40, 96}, {50, 129}, {75, 295}, {100, 335}}},
    {8, {{20, 30}, {30, 64}, {40, 97}, {50, 130}, {75, 296}, {100, 336}}},
    {1, {{20, 31}, {30, 65}, {40, 98}, {50, 131}, {75, 297}, {100, 337}}},
    {15, {{20, 32}, {30, 66}, {40, 99}, {50, 132}, {75, 298}, {100, 338}}},
    {21, {{20, 33}, {30, 67}, {40, 100}, {50, 133}, {75, 299}, {100, 339}}},
    {26, {{20, 34}, {30, 68}, {40, 101}, {50, 134}, {75, 300}, {100, 340}}},
    {14, {{20, 35}, {30, 69}, {40, 102}, {50, 135}, {75, 301}, {100, 341}}},
    {22, {{20, 36}, {30, 70}, {40, 103}, {50, 136}, {75, 302}, {100, 342}}},
    {17, {{20, 37}, {30, 71}, {40, 104}, {50, 137}, {75, 303}, {100, 343}}},
    {11, {{20, 38}, {30, 72}, {40, 105}, {50, 138}, {75, 304}, {100, 344}}},
    {33, {{20, 39}, {30, 73}, {40, 106}, {50, 139}, {75, 305}, {100, 345}}},
    {40, {{20, 40}, {30, 74}, {40, 107}, {50, 140}, {75, 306}, {100, 346}}},
    {48, {{20, 41}, {30, 75}, {40, 108}, {50, 141}, {75, 307}, {100, 347}}},
    {67, {{20, 42}, {30, 76}, {40, 109}, {50, 142}, {75, 308}, {100, 348}}},
    {51, {{20, 43}, {30, 77}, {40, 110}, {50, 143}, {75, 309}, {100, 349}}},
    {52, {{20, 44}, {30, 78}, {40, 111}, {50, 144}, {75, 310}, {100, 350}}},
    {53, {{20, 45}, {30, 79}, {40, 112}, {50, 145}, {75, 311}, {100, 351}}},
    {75, {{20, 46}, {30, 80}, {40, 113}, {50, 146}, {75, 312}, {100, 352}}},
    {79, {{20, 259}, {30, 266}, {40, 273}, {50, 281}, {75, 313}, {100, 353}}},
    {80, {{20, 260}, {30, 267}, {40, 274}, {50, 282}, {75, 314}, {100, 354}}},
    {81, {{20, 261}, {30, 268}, {40, 275}, {50, 283}, {75, 315}, {100, 355}}},
    {82, {{20, 262}, {30, 269}, {40, 276}, {50, 284}, {75, 316}, {100, 356}}},
    {83, {{20, 263}, {30, 270}, {40, 277}, {50, 285}, {75, 317}, {100, 357}}},
    {54, {{10, 47}, {15, 81}, {20, 114}, {30, 147}, {40, 148}, {50, 149}, {60, 369}, {70, 370}}},
    {59, {{10, 48}, {15, 82}, {20, 115}, {30, 150}, {40, 318}, {50, 358}}},
    {65, {{10, 49}, {15, 83}, {20, 116}, {30, 151}, {40, 319}, {50, 359}}},
    {64, {{10, 50}, {15, 84}, {20, 117}, {30, 152}, {40, 320}, {50, 360}}},
    {55, {{10, 51}, {15, 85}, {20, 118}, {30, 153}, {40, 321}, {50, 361}}},
    {7, {{10, 52}, {15, 86}, {20, 119}, {30, 154}, {40, 322}, {50, 362}}},
    {76, {{10, 53}, {15, 87}, {20, 120}, {30, 155}, {40, 323}, {50, 363}}},
    {58, {{10, 264}, {15, 271}, {20, 279}, {30, 287}, {40, 327}, {50, 367}}},
    {88, {{10, 265}, {15, 272}, {20, 280}, {30, 288}, {40, 328}, {50, 368}}},
};
// These counters come from kind_tally_sum, which returns a sum for the routine to compare itself;
// the groups above go through group_tally_at_least, which is given the threshold and answers yes
// or no.
const GroupRules PAIR_RULES[] = {
    {2, {{10, 54}, {15, 88}, {20, 121}, {30, 156}, {40, 324}, {50, 364}}},
    {36, {{10, 55}, {15, 89}, {20, 122}, {30, 157}, {40, 325}, {50, 365}}},
    {71, {{10, 56}, {15, 158}, {20, 278}, {30, 286}, {40, 326}, {50, 366}}},
};

// The fixture replaces the routines that the rules call with fakes answering from the members
// below, while bytes and words that the rules read directly are stored in guest memory. Everything
// starts at zero or false, so a test raises one input, runs the rebuild and sees the ids that this
// input alone brings.
class UnlockRulesTest : public MenuTest {
 protected:
  // What the faked tests answer.
  bool list_a[9]{}, list_b[11]{}, lists_all = false;
  // Indexed by the a1 that the fakes receive. Values are full words, so a test can put junk in the
  // high half and see whether the routine drops it.
  u32 tally[100]{}, pair[100]{}, box[16]{};
  u32 markers = 0, entry_done = 0;
  // The progress flags that are set; a flag not in here tests as 0.
  std::set<u32> flags;
  // The a0 to a3 of each ui_request_push since run_fresh() last emptied it, in call order. An
  // award shows up as {MENU, 7, award bit, 0}.
  std::vector<std::array<u32, 4>> requests;
  // The a0 of the logged group_tally_at_least calls. It is recorded and not checked in the fake,
  // because InnerEntries passes OTHER_GS on purpose.
  callee_arg_list tally_a0;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A62C50, ITEM_STORAGE);
    fake_fn(ge::flag_list_a_all_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = list_a[reg(R_A1)];
    });
    fake_fn(ge::flag_list_b_all_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = list_b[reg(R_A1)];
    });
    fake_fn(ge::flag_lists_all_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = lists_all;
    });
    fake_logged(ge::group_tally_at_least::address, "", [this] {
      // The threshold is cut to its low 16 bits, the tally is not. With tally 20, a threshold of
      // 20 answers 1 and 21 answers 0.
      reg(R_V0) = tally[reg(R_A1)] >= (reg(R_A2) & 0xFFFF) ? 1 : 0;
    });
    tally_a0.bind(call_log, ge::group_tally_at_least::address, 0);
    fake_fn(ge::kind_tally_sum::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // The whole word goes back, high half included, so dropping the high half is left to the
      // routine under test.
      reg(R_V0) = pair[reg(R_A1)];
    });
    fake_fn(ge::save_mask64_test_bit::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = (awards() >> reg(R_A1) & 1) != 0 ? 1 : 0;
    });
    fake_fn(ge::save_mask64_set_bit::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // The fake really changes the mask in guest memory, so later rules of the same run and later
      // runs see the award as given. The tests that count announcements depend on this.
      set_awards(awards() | 1ull << reg(R_A1));
      reg(R_V0) = 0x5E7;
    });
    fake_fn(ge::ui_request_push::address, [this] {
      requests.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 255;
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = flags.count(reg(R_A1));
    });
    fake_fn(ge::equip_box_count_reaches::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);  // s5 rides along; the count does not read it
      // Answers whether the category's count reaches a2, so the thresholds 3, 4 and 5 come from
      // the routine and are not known here.
      reg(R_V0) = box[reg(R_A1)] >= reg(R_A2) ? 1 : 0;
    });
    // Returns the word as it stands, which lets a test set bits above the low byte.
    fake_fn(ge::sheet_entry_marker_count::address, [this] { reg(R_V0) = markers; });
    fake_fn(ge::unit_code_class::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      const u32 points = reg(R_A1) & 0xFFFF;
      // Each bound belongs to the higher tier: 2499 gives 1 and 2500 gives 2. Points from 7000 up
      // give 5, the most that one record can add to the scan's sum.
      reg(R_V0) = points < 1000 ? 0 : points < 2500 ? 1 : points < 4500 ? 2 : points < 6000 ? 3 : points < 7000 ? 4 : 5;
    });
    fake_fn(ge::memcmp::address, [this] {
      // Equal bytes give 0 and a difference gives 1, without the sign that tells which side is
      // larger. The length comes from a2, so bytes past it play no part.
      reg(R_V0) = 0;
      for (u32 i = 0; i < reg(R_A2); ++i) {
        if (psp_load_u8(reg(R_A0) + i) != psp_load_u8(reg(R_A1) + i)) reg(R_V0) = 1;
      }
    });
    fake_fn(ge::entry_done_count::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_STORAGE);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = entry_done;
    });
    // Thresholds nothing reaches by default.
    for (u32 i = 0; i < 30; ++i) psp_store_u32(ACCUMULATED_LADDER + 4 * i, 1000 + i);
    // The sheet's bests are 0 by default, and a best equal to its threshold counts as reached.
    // Thresholds left at 0 would therefore set id 234 in runs that do not expect it.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(UPPER_THRESHOLDS + 4 * i, 500 + i);
  }

  static u64 awards() { return psp_load_u32(AWARDS) | u64{psp_load_u32(AWARDS + 4)} << 32; }
  static void set_awards(u64 mask) {
    psp_store_u32(AWARDS, static_cast<u32>(mask));
    psp_store_u32(AWARDS + 4, static_cast<u32>(mask >> 32));
  }
  static Ids ids() {
    Ids out;
    // All 448 bits of the 14 words are read, past the last id 417, so a stray bit beyond the known
    // ids also makes a comparison fail.
    for (u32 id = 0; id < 448; ++id) {
      if ((psp_load_u32(BITS + 4 * (id / 32)) >> (id % 32) & 1) != 0) out.insert(id);
    }
    return out;
  }
  static void clear_ids() {
    for (u32 w = 0; w < 14; ++w) psp_store_u32(BITS + 4 * w, 0);
  }
  // The ids a fresh run sets beyond those set on every call.
  Ids run_fresh() {
    // Ids and requests start empty but the award mask is kept, so an award earned in one run is
    // already given in the next. A test that wants it announced again must call set_awards(0)
    // first.
    clear_ids();
    requests.clear();
    reg(R_A0) = SCREEN;
    call(ge::unlock_bits_rebuild::address);
    Ids out = ids();
    for (u32 id : base_ids()) {
      // Erasing returns 1 if the id was there, so this fails for a fixed id that the run did not
      // set.
      EXPECT_EQ(out.erase(id), 1u) << id;
    }
    return out;
  }
  // Enters the routine at `address` inside its frame (s0-s7 at +12..+40, ra at +44), with s1, s5
  // and s6 as the routine keeps them; the end must release the frame and restore the caller's.
  void enter(u32 address) {
    // Builds by hand the 48-byte frame that the routine's own prologue would have made, since the
    // entry point lies behind it. The saved slots get 0x5A000000 + k, values the live registers do
    // not hold, so finding them afterwards proves that the epilogue loaded them from the frame.
    const u32 sp = STACK_TOP - 48;
    for (u32 k = 0; k < 8; ++k) psp_store_u32(sp + 12 + 4 * k, 0x5A000000 + k);
    psp_store_u32(sp + 44, 0);
    reg(R_SP) = sp;
    reg(R_RA) = 0;
    // These three must be live on entry because the code before the entry point, which would load
    // them, is skipped. They are set here after any values the test gave, so a caller cannot
    // choose its own s1, s5 or s6.
    reg(R_S1) = BITS;
    reg(R_S5) = SCREEN;
    reg(R_S6) = SHEET;
    psp_call_guest(address);
    // The frame began 48 bytes below STACK_TOP, so sp is back there only if the whole frame was
    // released.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    const int SAVED[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7};
    for (u32 k = 0; k < 8; ++k) {
      EXPECT_EQ(reg(SAVED[k]), 0x5A000000 + k) << k;
    }
  }
  static Ids with(Ids a, const Ids& b) {
    a.insert(b.begin(), b.end());
    return a;
  }
};

TEST_F(UnlockRulesTest, NothingHoldsSetsOnlyTheFixedIds) {
  EXPECT_EQ(run_fresh(), Ids{});
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(awards(), 0u);
}

TEST_F(UnlockRulesTest, IdsOnceSetStaySet) {
  // Sets every third bit, shifted by one from word to word: bits 2, 5, 8 and so on in word 0, then
  // 1, 4, 7 and 0, 3, 6. The rebuild is called directly here because run_fresh() would clear this
  // pattern.
  for (u32 w = 0; w < 14; ++w) psp_store_u32(BITS + 4 * w, 0x24924924u >> (w % 3));
  const Ids before = ids();
  tally[27] = 20;
  reg(R_A0) = SCREEN;
  call(ge::unlock_bits_rebuild::address);
  const Ids after = with(with(before, base_ids()), {23});
  EXPECT_EQ(ids(), after);
  // With the tally back at 0 the second run must leave the set as it was: the rebuild adds bits
  // and does not take away those whose rule no longer holds.
  tally[27] = 0;
  reg(R_A0) = SCREEN;
  call(ge::unlock_bits_rebuild::address);
  EXPECT_EQ(ids(), after);
}

// Each threshold is tried exactly and one below. For group 54 at 20 the ids are 47, 81 and 114; at
// 19 only 47 and 81 remain, which also shows that a count brings the ids of the lower thresholds
// with it.
TEST_F(UnlockRulesTest, GroupTalliesAtTheirThresholds) {
  for (const GroupRules& g : TALLY_RULES) {
    for (const auto& [threshold, id] : g.rules) {
      SCOPED_TRACE(testing::Message() << "group " << g.group << " threshold " << threshold);
      Ids reached, below;
      for (const auto& [t, i] : g.rules) {
        if (t <= threshold) reached.insert(i);
        if (t < threshold) below.insert(i);
      }
      tally[g.group] = threshold;
      EXPECT_EQ(run_fresh(), reached);
      tally[g.group] = threshold - 1;
      EXPECT_EQ(run_fresh(), below);
      // Back to 0 so that the next group is tested alone.
      tally[g.group] = 0;
    }
  }
  // Row 1 of the second block takes the GameState from a0 like the others.
  run_fresh();
  // The log now holds the calls of the runs in this test, and a0 must have been the global's
  // GameState in all of them.
  for (u32 a0 : tally_a0.all()) {
    EXPECT_EQ(a0, GS);
  }
}

TEST_F(UnlockRulesTest, CounterPairsCompareTheLowHalfword) {
  for (const GroupRules& g : PAIR_RULES) {
    for (const auto& [threshold, id] : g.rules) {
      SCOPED_TRACE(testing::Message() << "index " << g.group << " threshold " << threshold);
      Ids reached, below;
      for (const auto& [t, i] : g.rules) {
        if (t <= threshold) reached.insert(i);
        if (t < threshold) below.insert(i);
      }
      // For threshold 10 this is 0x7000A, whose low half is 10 and reaches it.
      pair[g.group] = 0x70000 + threshold;  // only the low 16 bits count
      EXPECT_EQ(run_fresh(), reached);
      // For threshold 10 this is 0xFFFF0009: the low half is 9, just short, while a comparison of
      // the whole unsigned word would pass every threshold.
      pair[g.group] = 0xFFFF0000 + threshold - 1;
      EXPECT_EQ(run_fresh(), below);
      pair[g.group] = 0;
    }
  }
  pair[71] = 20;
  EXPECT_EQ(run_fresh(), (Ids{56, 158, 278}));
  // As a signed halfword this would be -1 and reach nothing; all six ids show that the comparison
  // is unsigned.
  pair[71] = 0xFFFF;
  EXPECT_EQ(run_fresh(), (Ids{56, 158, 278, 286, 326, 366}));
}

TEST_F(UnlockRulesTest, ListsMarkersAndFlags) {
  for (u32 k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    list_a[k] = true;
    // The ids are in two runs: lists 0 to 5 give 9 to 14, and lists 6 to 8 give 252 to 254.
    EXPECT_EQ(run_fresh(), Ids{k < 6 ? 9 + k : 252 + k - 6});
    list_a[k] = false;
  }
  for (u32 k = 0; k < 11; ++k) {
    SCOPED_TRACE(k);
    list_b[k] = true;
    // Lists 0 to 7 give 15 to 22, and lists 8 to 10 give 255 to 257.
    EXPECT_EQ(run_fresh(), Ids{k < 8 ? 15 + k : 255 + k - 8});
    list_b[k] = false;
  }
  // Id 258 follows the answer of flag_lists_all_set alone: the single lists are all false here and
  // it is still set.
  lists_all = true;
  EXPECT_EQ(run_fresh(), Ids{258});
  lists_all = false;
  // The marker count is a signed byte: only all 31 entries count.
  const struct {
    u32 markers;
    bool holds;
  } MARKERS[] = {{31, true}, {30, false}, {0xFF, false}, {0x11F, true}, {0x80, false}, {32, true}};
  // The low byte decides, taken as signed. 0x11F has low byte 31 and holds, 0xFF is -1 and 0x80 is
  // -128, so neither does, and 32 shows that more than 31 is accepted.
  for (const auto& c : MARKERS) {
    SCOPED_TRACE(c.markers);
    markers = c.markers;
    EXPECT_EQ(run_fresh(), c.holds ? Ids{159} : Ids{});
  }
  markers = 0;
  for (const auto& [flag, id] : std::vector<std::pair<u32, u32>>{{200, 164}, {8, 207}}) {
    flags = {flag};
    EXPECT_EQ(run_fresh(), Ids{id}) << flag;
  }
  // The neighbours of flags 200 and 8 on both sides, to catch a rule that tests one flag too low
  // or too high.
  flags = {199, 201, 7, 9};
  EXPECT_EQ(run_fresh(), Ids{});
}

TEST_F(UnlockRulesTest, AwardMaskBits) {
  const std::pair<u32, u32> BITS_TO_IDS[] = {{6, 160},  {7, 161},  {14, 162}, {15, 163}, {37, 371},
                                             {11, 173}, {12, 174}, {13, 175}, {38, 379}, {19, 220},
                                             {18, 221}, {20, 233}, {45, 395}};
  for (const auto& [bit, id] : BITS_TO_IDS) {
    SCOPED_TRACE(bit);
    // One bit at a time, so neither of the rules over a whole run of bits can hold.
    set_awards(1ull << bit);
    EXPECT_EQ(run_fresh(), Ids{id});
  }
  // The reverse of the loop above: every bit is set except the thirteen that have an id of their
  // own.
  set_awards(0xFFFFFFFFFFFFFFFFull ^ (1ull << 6 | 1ull << 7 | 1ull << 14 | 1ull << 15 | 1ull << 37 | 1ull << 11 |
                                      1ull << 12 | 1ull << 13 | 1ull << 38 | 1ull << 19 | 1ull << 18 | 1ull << 20 |
                                      1ull << 45));
  EXPECT_EQ(run_fresh(), Ids{});  // bits 0..23 not all set, nor 0..47
  const u32 MASK_IDS[] = {160, 161, 162, 163, 173, 174, 175, 220, 221, 233};
  // The ten single-bit ids whose bits lie below 24, plus 236, which needs bits 0 to 23 all set.
  const Ids low24 = with(Ids(std::begin(MASK_IDS), std::end(MASK_IDS)), {236});
  // Adds 371, 379 and 395 for bits 37, 38 and 45, and 392, which needs bits 0 to 47 set and, as
  // the bit 48 case shows, nothing above them.
  const Ids low48 = with(low24, {371, 379, 395, 392});
  const struct {
    u64 mask;
    Ids ids;
  } MASKS[] = {
      {0x0000000000FFFFFFull, low24},
      {0x0000FFFFFFFFFFFFull, low48},
      {0x0001FFFFFFFFFFFFull, with(low24, {371, 379, 395})},  // bit 48 set: no 392
      {0x0000FFFFFFFFFFFEull, with(low24, {371, 379, 395})},
      {0x0000FFFF7FFFFFFFull, with(low24, {371, 379, 395})},
  };
  for (const auto& c : MASKS) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask);
    set_awards(c.mask);
    Ids expected = c.ids;
    // The mask ending in E lacks bit 0, so 236 goes too. The last mask lacks bit 31, which is
    // outside the low 24, so there 236 stays and only 392 is lost.
    if ((c.mask & 0xFFFFFF) != 0xFFFFFF) expected.erase(236);
    EXPECT_EQ(run_fresh(), expected);
    EXPECT_TRUE(requests.empty());  // awards 21, 22, 23, 40, 46 and 47 already set, or not earned
  }
}

TEST_F(UnlockRulesTest, GameStateBytesAtTheirThresholds) {
  const struct {
    u32 offset, threshold, id;
  } BYTES[] = {
      {0x6A53D, 20, 165}, {0x6A53E, 20, 166}, {0x6A53F, 20, 167}, {0x6A541, 20, 168}, {0x6A540, 20, 169},
      {0x6A53C, 20, 170}, {0x6A542, 20, 171}, {0x6A543, 20, 372}, {0x6A544, 20, 373}, {0x6A545, 20, 374},
      {0x6A546, 20, 375}, {0x6A547, 20, 376}, {0x6A5EA, 50, 206}, {0x6ADA9, 10, 383}, {0x6A238 + 2, 3, 223},
      {0x6A238 + 3, 3, 225},  {0x6A238 + 4, 3, 227}, {0x6A238 + 5, 3, 228},
  };
  // The ids do not follow the offsets everywhere: 0x6A540 gives 169 and 0x6A541 gives 168, while
  // 0x6A53C gives 170. Check this table before turning the rules into a loop.
  for (const auto& c : BYTES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.offset);
    psp_store_u8(GS + c.offset, c.threshold);
    EXPECT_EQ(run_fresh(), Ids{c.id});
    psp_store_u8(GS + c.offset, c.threshold - 1);
    EXPECT_EQ(run_fresh(), Ids{});
    psp_store_u8(GS + c.offset, 0);
  }
  const struct {
    u32 offset, value;
    Ids ids;
  } LEVELS[] = {
      {0x6A5EA, 100, {206, 380}}, {0x6A5EA, 99, {206}},           {0x6A5EA, 255, {206, 380}},
      {0x6ADA9, 50, {383, 384}},  {0x6ADA9, 49, {383}},           {0x6ADA9, 100, {383, 384, 385}},
      {0x6ADA9, 99, {383, 384}},  {0x6A238 + 2, 4, {223, 381}},  {0x6A238 + 3, 4, {225, 382}},
      {0x6A238 + 4, 4, {227}},    {0x6A238 + 6, 0x1, {222}},      {0x6A238 + 6, 0x2, {224}},
      {0x6A238 + 6, 0x4, {226}},  {0x6A238 + 6, 0x8, {229}},      {0x6A238 + 6, 0xF0, {}},
      {0x6A238 + 7, 0xFF, {}},    {0x6A238 + 1, 0xFF, {}},        {0x6AC3D, 0x1, {240}},
      {0x6AC3D, 0x4, {394}},      {0x6AC3D, 0xFA, {}},           {0x6A548, 20, {}},
      {0x6A549, 20, {}},
  };
  // Bytes with more than one level or with single bits. The byte at 0x6ADA9 adds 383, 384 and 385
  // at 10, 50 and 100. The byte at 0x6AC3D counts by bits 0 and 2, so 0xFA, which has both clear,
  // gives nothing.
  for (const auto& c : LEVELS) {
    SCOPED_TRACE(testing::Message() << std::hex << c.offset << " " << c.value);
    psp_store_u8(GS + c.offset, c.value);
    EXPECT_EQ(run_fresh(), c.ids);
    psp_store_u8(GS + c.offset, 0);
  }
  // The paired counters hold only together.
  psp_store_u8(GS + 0x6A548, 20);
  // One counter at 20 and the other one short: id 378 needs both.
  psp_store_u8(GS + 0x6A549, 19);
  EXPECT_EQ(run_fresh(), Ids{});
  psp_store_u8(GS + 0x6A549, 20);
  EXPECT_EQ(run_fresh(), Ids{378});
}

TEST_F(UnlockRulesTest, SumsAndWords) {
  const struct {
    const char* what;
    std::vector<std::pair<u32, u32>> stores;  // offset from the GameState, u32 value
    Ids ids;
  } CASES[] = {
      {"play time", {{0x4468, 360000}}, {237}},
      {"play time below", {{0x4468, 359999}}, {}},
      {"play time unsigned", {{0x4468, 0x80000000}}, {237}},
      {"balance", {{0x696F0, 200000}}, {238}},
      {"balance below", {{0x696F0, 199999}}, {}},
      {"balance top", {{0x696F0, 999999}}, {238, 393}},
      {"balance just below top", {{0x696F0, 999998}}, {238}},
      {"balance signed", {{0x696F0, 0x80000000}}, {}},
      {"sheet total", {{0x677FC, 7}, {0x677F8, 0xFFFFFFFF}}, {235}},
      {"sheet total high only", {{0x677FC, 7}, {0x677F8, 0xFFFFFFFE}}, {}},
      {"sheet total low only", {{0x677FC, 6}, {0x677F8, 0xFFFFFFFF}}, {}},
  };
  // The extreme values show the kind of comparison. 0x80000000 at 0x4468 passes 360000 as an
  // unsigned number, but the balance is signed, so the same word is negative there. The sheet
  // total is 64 bits wide with its low word at 0x677F8, and it falls short when either half is one
  // less.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    for (const auto& [offset, value] : c.stores) psp_store_u32(GS + offset, value);
    EXPECT_EQ(run_fresh(), c.ids);
    // The words are put back to 0 because run_fresh() clears only ids and requests, not the state
    // that the rules read.
    for (const auto& [offset, value] : c.stores) psp_store_u32(GS + offset, 0);
  }
  // The event word: one bit per id.
  const std::pair<u32, u32> EVENTS[] = {{3, 241},  {4, 242},  {5, 243},  {6, 244},  {20, 396},
                                        {21, 397}, {23, 398}, {22, 399}, {18, 400}, {19, 401},
                                        {17, 402}, {16, 403}, {14, 404}, {15, 405}};
  for (const auto& [bit, id] : EVENTS) {
    SCOPED_TRACE(bit);
    psp_store_u32(GS + 0x6ADF8, 1u << bit);
    EXPECT_EQ(run_fresh(), Ids{id});
  }
  // The constant holds bits 3 to 6 and 14 to 23, the fourteen tested above. Its complement sets
  // all the others, and none of those may bring an id.
  psp_store_u32(GS + 0x6ADF8, ~0x00FFC078u);
  EXPECT_EQ(run_fresh(), Ids{});
  psp_store_u32(GS + 0x6ADF8, 0);
  // The seven counts of the own sheet, summed.
  const struct {
    u32 counts[7];
    Ids ids;
  } COUNTS[] = {
      {{99, 0, 0, 0, 0, 0, 0}, {}},
      {{0, 0, 0, 0, 0, 0, 100}, {172}},
      {{10, 20, 30, 40, 100, 200, 599}, {172}},
      {{10, 20, 30, 40, 100, 200, 600}, {172, 377}},
      {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {172, 377}},
  };
  // The sum decides: 100 sets 172 and 1000 adds 377, with 999 just short of it. Seven times 0xFFFF
  // must count as 458745; read as signed halfwords the counts would add up to -7 and set nothing.
  for (const auto& c : COUNTS) {
    for (u32 j = 0; j < 7; ++j) psp_store_u16(SHEET + 32 + 2 * j, c.counts[j]);
    EXPECT_EQ(run_fresh(), c.ids) << c.counts[6];
  }
  for (u32 j = 0; j < 7; ++j) psp_store_u16(SHEET + 32 + 2 * j, 0);
  // The halfwords just before and just behind the seven at +32 to +44; a loop starting early or
  // running one too far would add 1000.
  psp_store_u16(SHEET + 30, 1000);  // beside the counts
  psp_store_u16(SHEET + 46, 1000);
  EXPECT_EQ(run_fresh(), Ids{});
  psp_store_u16(SHEET + 30, 0);
  psp_store_u16(SHEET + 46, 0);
  // The five clear times, 112 bytes apart.
  const struct {
    u32 times[6];
    Ids ids;
  } TIMES[] = {
      {{14, 0, 0, 0, 0, 200}, {}},
      {{3, 3, 3, 3, 3, 0}, {230}},
      {{0, 0, 0, 0, 25, 0}, {230, 231}},
      {{20, 0, 0, 0, 14, 0}, {230, 231}},
      {{7, 7, 7, 7, 7, 0}, {230, 231, 232}},
      {{255, 255, 255, 255, 255, 0}, {230, 231, 232}},
  };
  // Again a sum, over the first five bytes only: the 200 in the sixth does not lift 14 to the
  // first step. Five times 3 is 15 and sets 230, 25 adds 231, 34 is still short of 232 and five
  // times 7, 35, reaches it.
  for (const auto& c : TIMES) {
    for (u32 j = 0; j < 6; ++j) psp_store_u8(GS + 0x696FF + 112 * j, c.times[j]);
    EXPECT_EQ(run_fresh(), c.ids) << c.times[0];
  }
}

TEST_F(UnlockRulesTest, BestsAgainstTheirThresholds) {
  // Values from both halves of the unsigned range, and a 0 that any best reaches.
  const u32 THRESHOLDS[7] = {10, 0x80000000, 30, 0, 50, 60, 0xFFFFFFFF};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(UPPER_THRESHOLDS + 4 * i, THRESHOLDS[i]);
  for (u32 i = 0; i < 7; ++i) psp_store_u32(SHEET + 168 + 4 * i, THRESHOLDS[i]);
  // All seven bests equal their thresholds, and equal is enough for id 234.
  EXPECT_EQ(run_fresh(), Ids{234});
  for (u32 i = 0; i < 7; ++i) {
    // Nothing is below 0: subtracting 1 would wrap to 0xFFFFFFFF and reach the threshold instead
    // of missing it.
    if (THRESHOLDS[i] == 0) continue;
    SCOPED_TRACE(i);
    psp_store_u32(SHEET + 168 + 4 * i, THRESHOLDS[i] - 1);  // unsigned: 0x7FFFFFFF is below
    EXPECT_EQ(run_fresh(), Ids{});
    psp_store_u32(SHEET + 168 + 4 * i, THRESHOLDS[i]);
  }
  // An eighth best of 0 under an eighth threshold of 1 would fail if it were compared; 234 must
  // still be set.
  psp_store_u32(SHEET + 168 + 4 * 7, 0);  // past the seven
  psp_store_u32(UPPER_THRESHOLDS + 4 * 7, 1);
  EXPECT_EQ(run_fresh(), Ids{234});
}

TEST_F(UnlockRulesTest, ThresholdLadderSetsAPrefix) {
  const struct {
    u32 value;
    u32 steps;  // ids 176 .. 176 + steps - 1
  } CASES[] = {{999, 0}, {1000, 1}, {1001, 2}, {1015, 16}, {1029, 30}, {0xFFFFFFFF, 30}};
  // SetUp's thresholds are 1000, 1001 and so on up to 1029. The value 1001 reaches two of them and
  // gives 176 and 177, while 1029 reaches all thirty and gives 176 to 205.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.value);
    psp_store_u32(GS + 0x696EC, c.value);
    Ids expected = c.steps == 0 ? Ids{} : range(176, 176 + c.steps - 1);
    EXPECT_EQ(run_fresh(), expected);
    if (c.steps == 30) {
      // The complete ladder also earns award 40, announced once and recorded in the mask.
      EXPECT_EQ(requests, (std::vector<std::array<u32, 4>>{{MENU, 7, 40, 0}}));
      EXPECT_EQ(awards(), 1ull << 40);
      // Two cases complete the ladder. Without this the second would find award 40 already given
      // and announce nothing.
      set_awards(0);
    } else {
      EXPECT_TRUE(requests.empty());
    }
  }
  // A threshold the value is below stops the ladder: a later, smaller one is not reached.
  psp_store_u32(ACCUMULATED_LADDER + 4 * 2, 5000);
  // 1020 is above the fourth threshold, 1003, but the third is now 5000, so the ladder ends after
  // 176 and 177.
  psp_store_u32(GS + 0x696EC, 1020);
  EXPECT_EQ(run_fresh(), range(176, 177));
}

TEST_F(UnlockRulesTest, EquipmentBoxCategories) {
  // Categories 0 to 10 have a single step at 4.
  for (u32 k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    box[k] = 4;
    EXPECT_EQ(run_fresh(), Ids{208 + k});
    box[k] = 3;
    EXPECT_EQ(run_fresh(), Ids{});
    box[k] = 0;
  }
  // Categories 11 to 15 have two steps: 3 gives an id from 406 on, and 5 adds the one six higher.
  // A count of 4 stays on the first step.
  for (u32 k = 11; k <= 15; ++k) {
    SCOPED_TRACE(k);
    box[k] = 3;
    EXPECT_EQ(run_fresh(), Ids{406 + k - 11});
    box[k] = 5;
    EXPECT_EQ(run_fresh(), (Ids{406 + k - 11, 412 + k - 11}));
    box[k] = 4;
    EXPECT_EQ(run_fresh(), Ids{406 + k - 11});
    box[k] = 0;
  }
  for (u32 k = 0; k <= 10; ++k) box[k] = 4;
  // With ids 208 to 218 all set, 219 and award 22 follow in the same run, so the rules over the
  // whole run must come after those that set its ids.
  EXPECT_EQ(run_fresh(), range(208, 219));
  EXPECT_EQ(requests, (std::vector<std::array<u32, 4>>{{MENU, 7, 22, 0}}));
  // Id 219 follows the ids again on a later run, without a second announcement.
  EXPECT_EQ(run_fresh(), range(208, 219));
  EXPECT_TRUE(requests.empty());
  for (u32 k = 0; k <= 10; ++k) box[k] = 0;
  for (u32 k = 11; k <= 15; ++k) box[k] = 3;
  // Five counts of 3 give 406 to 410 and with them 411. No request is checked here; the one
  // expected below, after the next run, belongs to the second step.
  EXPECT_EQ(run_fresh(), range(406, 411));
  for (u32 k = 11; k <= 15; ++k) box[k] = 5;
  // Five counts of 5 complete 412 to 416, which brings 417 and award 46.
  EXPECT_EQ(run_fresh(), range(406, 417));
  EXPECT_EQ(requests, (std::vector<std::array<u32, 4>>{{MENU, 7, 46, 0}}));
  EXPECT_EQ(awards(), 1ull << 22 | 1ull << 46);
}

TEST_F(UnlockRulesTest, KindCounterAwards) {
  for (u32 o = 0x6A53C; o <= 0x6A542; ++o) psp_store_u8(GS + o, 20);
  // Award 23 comes from the seven ids 165 to 171 together and brings no id of its own.
  EXPECT_EQ(run_fresh(), range(165, 171));
  EXPECT_EQ(requests, (std::vector<std::array<u32, 4>>{{MENU, 7, 23, 0}}));
  // With bit 23 given, the second set of counters earns award 47, in the same run too.
  for (u32 o = 0x6A543; o <= 0x6A547; ++o) psp_store_u8(GS + o, 20);
  EXPECT_EQ(run_fresh(), with(range(165, 171), range(372, 376)));
  EXPECT_EQ(requests, (std::vector<std::array<u32, 4>>{{MENU, 7, 47, 0}}));
  // With both awards taken back, one run gives both, 23 before 47. The order matters because 47 is
  // only given once 23 is.
  set_awards(0);
  EXPECT_EQ(run_fresh(), with(range(165, 171), range(372, 376)));
  EXPECT_EQ(requests, (std::vector<std::array<u32, 4>>{{MENU, 7, 23, 0}, {MENU, 7, 47, 0}}));
  // Without award 23 the second set alone earns nothing.
  set_awards(0);
  // One counter at 19 loses id 169 and with it award 23, so the complete second set earns nothing
  // either.
  psp_store_u8(GS + 0x6A540, 19);
  EXPECT_EQ(run_fresh(), with(with(range(165, 168), range(170, 171)), range(372, 376)));
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(awards(), 0u);
}

// The rules over a run of ids need every id of the run, the first and the last included.
TEST_F(UnlockRulesTest, AllSetRulesNeedEveryId) {
  // Sets the counters from first to last to 20, apart from one that is left at 19 and so misses
  // its id.
  const auto counters = [](u32 first, u32 last, u32 short_one) {
    for (u32 o = first; o <= last; ++o) psp_store_u8(GS + o, o == short_one ? 19 : 20);
  };
  // The first and last id of the run, which are not the first and last offset: 0x6A53C belongs to
  // id 170.
  for (u32 short_one : {0x6A53Du, 0x6A542u}) {  // ids 165 and 171
    SCOPED_TRACE(short_one);
    set_awards(0);
    counters(0x6A53C, 0x6A547, short_one);
    run_fresh();
    EXPECT_TRUE(requests.empty());  // neither award 23 nor, without it, 47
  }
  for (u32 short_one : {0x6A543u, 0x6A547u}) {  // ids 372 and 376
    SCOPED_TRACE(short_one);
    // Award 23 is given beforehand, so the missing id is the only thing that can hold back award
    // 47.
    set_awards(1ull << 23);
    counters(0x6A53C, 0x6A547, short_one);
    run_fresh();
    EXPECT_TRUE(requests.empty());
  }
  for (u32 o = 0x6A53C; o <= 0x6A547; ++o) psp_store_u8(GS + o, 0);
  for (u32 short_one : {0u, 10u}) {
    SCOPED_TRACE(short_one);
    for (u32 k = 0; k <= 10; ++k) box[k] = k == short_one ? 3 : 4;
    EXPECT_EQ(run_fresh().count(219), 0u);
    EXPECT_TRUE(requests.empty());
  }
  for (u32 k = 0; k <= 10; ++k) box[k] = 0;
  for (u32 short_one : {11u, 15u}) {
    SCOPED_TRACE(short_one);
    // A count of 2 misses both steps, so neither 411 nor 417 may appear although the other four
    // categories are at 5.
    for (u32 k = 11; k <= 15; ++k) box[k] = k == short_one ? 2 : 5;
    Ids got = run_fresh();
    EXPECT_EQ(got.count(411), 0u);
    EXPECT_EQ(got.count(417), 0u);
    EXPECT_TRUE(requests.empty());
    // Raised to 3, the short category completes the first step but not the second, which separates
    // the two rules.
    for (u32 k = 11; k <= 15; ++k) box[k] = k == short_one ? 3 : 5;
    got = run_fresh();
    EXPECT_EQ(got.count(411), 1u);
    EXPECT_EQ(got.count(417), 0u);
    EXPECT_TRUE(requests.empty());
  }
}

TEST_F(UnlockRulesTest, EntryTableCountAward) {
  const struct {
    u32 count;
    bool holds;
  } CASES[] = {{172, true}, {0x100AC, true}, {171, false}, {173, false}, {0xAC00, false}};
  // The low halfword must be exactly 172: 0x100AC cuts down to 0xAC, which is 172, while 173 is
  // already too many. 0xAC00 guards against taking the wrong byte.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count);
    entry_done = c.count;
    // Award 21 would otherwise stay given from the case before, and the next count that holds
    // would not announce it.
    set_awards(0);
    EXPECT_EQ(run_fresh(), c.holds ? Ids{239} : Ids{});
    EXPECT_EQ(requests.size(), c.holds ? 1u : 0u);
    if (c.holds) {
      EXPECT_EQ(requests[0], (std::array<u32, 4>{MENU, 7, 21, 0}));
    }
  }
}

TEST_F(UnlockRulesTest, RecordScan) {
  const auto record = [](u32 j, u32 in_use, u32 points) {
    psp_store_u8(ROSTER + 112 * j, in_use);
    psp_store_u16(ROSTER + 112 * j + 42, points);
  };
  // Tiers: 7000 is 5, 6000 4, 2500 2, 1000 1.
  const std::vector<u32> TOP(13, 7000);
  const struct {
    std::vector<u32> points;  // of the records in use, from the first
    Ids ids;
  } CASES[] = {
      {TOP, {386, 387, 388, 389, 390}},                                                    // 65
      {{6999, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000}, {386, 387, 388, 389}},
      {{7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 2500}, {386, 387, 388, 389}},  // 52
      {{7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 7000, 1000}, {386, 387, 388}},       // 51
      {{7000, 7000, 7000, 7000, 7000, 7000, 7000, 2500, 2500}, {386, 387, 388}},                   // 39
      {{7000, 7000, 7000, 7000, 7000, 7000, 7000, 2500, 1000}, {386, 387}},                        // 38
      {{7000, 7000, 7000, 7000, 7000, 1000}, {386, 387}},                                          // 26
      {{7000, 7000, 7000, 7000, 7000}, {386}},                                                     // 25
      {{7000, 7000, 2500}, {386}},                                                                 // 12
      {{7000, 6000, 2500}, {}},                                                                    // 11
  };
  // The tiers of the records in use are added up, and the sums 12, 26, 39, 52 and 65 each bring
  // one more id from 386 on. Ten records of 7000 and one of 2500 make 52; with 1000 in its place
  // the sum is 51 and 389 is lost.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.points.size());
    for (u32 j = 0; j < 13; ++j) {
      // Record 1 is marked with 0x80 to show that any value but 0 means in use. The unused ones
      // get 9999 points, worth tier 5, so counting them by mistake would change the sum.
      record(j, j < c.points.size() ? (j == 1 ? 0x80 : 1) : 0, j < c.points.size() ? c.points[j] : 9999);
    }
    EXPECT_EQ(run_fresh(), c.ids);
  }
  // A record not in use adds nothing, whatever its points.
  for (u32 j = 0; j < 13; ++j) record(j, j % 2 == 0, 9999);
  EXPECT_EQ(run_fresh(), (Ids{386, 387}));  // 7 x 5
  for (u32 j = 0; j < 13; ++j) record(j, 0, 0);
  psp_store_u8(ROSTER + 112 * 13, 1);  // past the 13
  psp_store_u16(ROSTER + 112 * 13 + 42, 9999);
  psp_store_u8(ROSTER + 112 * 12 + 1, 1);
  EXPECT_EQ(run_fresh(), Ids{});
}

TEST_F(UnlockRulesTest, OwnTagAmongCompleteRecords) {
  for (u32 i = 0; i < 18; ++i) psp_store_u8(SHEET + i, 0x41 + i);
  psp_store_u8(SHEET + 18, 0x11);  // the 18 bytes only

  // Writes a record whose tag matches the sheet's in the first 17 bytes. The last tag byte is the
  // caller's choice, and the byte behind the tag always differs from the sheet's, so comparing 19
  // bytes would find no match.
  const auto record = [](u32 j, u32 low, u32 high, u32 tag_last) {
    const u32 r = ROSTER + 112 * j;
    psp_store_u8(r, 1);
    psp_store_u32(r + 60, low);
    psp_store_u32(r + 64, high);
    for (u32 i = 0; i < 17; ++i) psp_store_u8(r + 78 + i, 0x41 + i);
    psp_store_u8(r + 78 + 17, tag_last);
    psp_store_u8(r + 78 + 18, 0x22);
  };
  const struct {
    u32 low, high, tag_last;
    bool own;
  } CASES[] = {
      {0xFFFFFFFF, 0xF, 0x41 + 17, true},   {0xFFFFFFFF, 0x1F, 0x41 + 17, false}, {0xFFFFFFFF, 0x7, 0x41 + 17, false},
      {0xFFFFFFFE, 0xF, 0x41 + 17, false},  {0xFFFFFFFF, 0xF, 0x00, false},
  };
  // The two words must be exactly 0xFFFFFFFF and 0xF: a missing bit fails, and so does the extra
  // one in 0x1F. With both right, a difference in the last tag byte alone is enough to lose id
  // 391.
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.high << c.low << " " << c.tag_last);
    // Clears the in-use bytes so that record 9 is the only candidate.
    for (u32 j = 0; j < 13; ++j) psp_store_u8(ROSTER + 112 * j, 0);
    record(9, c.low, c.high, c.tag_last);
    EXPECT_EQ(run_fresh(), c.own ? Ids{391} : Ids{});
  }
  // The last record counts too; one not in use does not.
  for (u32 j = 0; j < 13; ++j) psp_store_u8(ROSTER + 112 * j, 0);
  record(12, 0xFFFFFFFF, 0xF, 0x41 + 17);
  EXPECT_EQ(run_fresh(), Ids{391});
  psp_store_u8(ROSTER + 112 * 12, 0);
  EXPECT_EQ(run_fresh(), Ids{});
}

// The list step: entered at its copy loop with the table of records {id, +2, +3} and the ids set.
class UnlockListTest : public UnlockRulesTest {
 protected:
  // Gives table record i the id i and spreads the same number over its other two bytes, so a
  // copied entry shows which record it came from. The old list has 0xCDAB in its upper halves,
  // which tells whether the end marker replaces the id halfword alone or the whole word.
  void SetUp() override {
    UnlockRulesTest::SetUp();
    for (u32 i = 0; i < ENTRIES; ++i) {
      psp_store_u16(UNLOCK_ENTRY_TABLE + 4 * i, i);
      psp_store_u8(UNLOCK_ENTRY_TABLE + 4 * i + 2, i & 0xFF);
      psp_store_u8(UNLOCK_ENTRY_TABLE + 4 * i + 3, 0x80 | i >> 8);
      psp_store_u32(LIST + 4 * i, 0xCDAB0000 | i);  // an earlier list
    }
    // A guard behind the count: a word store to COUNT would destroy it.
    psp_store_u16(COUNT + 2, 0x7777);
  }
  void reset() {
    clear_ids();
    for (u32 i = 0; i < ENTRIES; ++i) psp_store_u32(LIST + 4 * i, 0xCDAB0000 | i);
  }
  void build() {
    // The entry point lies behind the code that zeroes the count, so the test has to do it; the
    // copy loop counts up from what it finds here.
    psp_store_u16(COUNT, 0);
    reg(R_A1) = 0;  // the fill sets its end marker itself
    // The registers that the copy loop expects on entry, starting at the first table record; a1 is
    // set to 0 to show that the loop does not need the marker from its caller.
    reg(R_A0) = UNLOCK_ENTRY_TABLE;
    reg(R_A2) = 0x089D0000;
    reg(R_V1) = 0;
    reg(R_T1) = 1;
    enter(0x089013c0);
  }
  static void set(u32 id) { psp_store_u32(BITS + 4 * (id / 32), psp_load_u32(BITS + 4 * (id / 32)) | 1u << (id % 32)); }
  // Entries 0 .. admitted - 1 carry the ids of `admitted`, the rest the end marker over their old
  // bytes.
  // Entries below `first` keep their ids; the rest carry the end marker; the count is untouched.
  static void expect_filled_from(u32 first) {
    for (u32 i = 0; i < ENTRIES; ++i) {
      // The marker goes into the id halfword only: a filled entry reads 0xCDAB01A2, with its old
      // upper half.
      ASSERT_EQ(psp_load_u32(LIST + 4 * i), 0xCDAB0000 | (i < first ? i : 418)) << i;
    }
    EXPECT_EQ(psp_load_u32(COUNT), 0x77770000u);
  }
  static void expect_list(const std::vector<u32>& admitted) {
    EXPECT_EQ(psp_load_u16(COUNT), admitted.size());
    for (u32 i = 0; i < ENTRIES; ++i) {
      // The expected word of an admitted entry, low byte first in memory. Id 300 is 0x12C, so its
      // bytes +2 and +3 are 0x2C and 0x81 and the word is 0x812C012C.
      const u32 want = i < admitted.size() ? (0x80 | admitted[i] >> 8) << 24 | (admitted[i] & 0xFF) << 16 | admitted[i]
                                           : 0xCDAB0000 | 418;
      // Stops at the first wrong entry, since one shift would otherwise report hundreds of them.
      ASSERT_EQ(psp_load_u32(LIST + 4 * i), want) << i;
    }
    EXPECT_EQ(psp_load_u16(COUNT + 2), 0x7777u);
  }
};

TEST_F(UnlockListTest, CountsAndEndMarkers) {
  // The lengths are chosen for the fill of the remainder, which works eight entries a pass: 409,
  // 410 and 411 leave 9, 8 and 7 to fill, 417 leaves one, and 418 leaves none, so a full list has
  // no end marker.
  for (u32 n : {0u, 1u, 8u, 9u, 10u, 17u, 400u, 409u, 410u, 411u, 417u, 418u}) {
    SCOPED_TRACE(n);
    reset();
    std::vector<u32> admitted;
    for (u32 id = 0; id < n; ++id) {
      set(ENTRIES - 1 - id);
      // The n highest ids are set, and inserting at the front keeps the expected list in table
      // order, which here is rising id order.
      admitted.insert(admitted.begin(), ENTRIES - 1 - id);
    }
    build();
    expect_list(admitted);
  }
}

TEST_F(UnlockListTest, TableOrderAndRepeatedIds) {
  // Id 300 stands in two records and must be listed for both. Ids 31 and 32 lie on either side of
  // a word boundary of the bitset, with only 32 set, and 447 is the last bit of its last word.
  const u32 TABLE_IDS[] = {300, 5, 300, 447, 31, 32};
  for (u32 i = 0; i < std::size(TABLE_IDS); ++i) psp_store_u16(UNLOCK_ENTRY_TABLE + 4 * i, TABLE_IDS[i]);
  // The remaining records all carry id 100, which is not set, so they add nothing.
  for (u32 i = std::size(TABLE_IDS); i < ENTRIES; ++i) psp_store_u16(UNLOCK_ENTRY_TABLE + 4 * i, 100);
  for (u32 id : {300u, 447u, 32u}) set(id);
  build();
  EXPECT_EQ(psp_load_u16(COUNT), 4u);
  // The second column is the byte at +2, which SetUp made the record number: records 0, 2, 3 and 5
  // are admitted, in table order and not sorted by id.
  const u32 WANT[][3] = {{300, 0, 0x80}, {300, 2, 0x80}, {447, 3, 0x80}, {32, 5, 0x80}};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u16(LIST + 4 * i), WANT[i][0]) << i;
    EXPECT_EQ(psp_load_u8(LIST + 4 * i + 2), WANT[i][1]) << i;
    EXPECT_EQ(psp_load_u8(LIST + 4 * i + 3), WANT[i][2]) << i;
  }
  EXPECT_EQ(psp_load_u16(LIST + 4 * 4), 418u);
}

TEST_F(UnlockListTest, AFullRunListsTheFixedIds) {
  psp_store_u16(UNLOCK_ENTRY_TABLE + 4 * 417, 0);  // the last record, admitted by id 0
  // An old id in the last slot. The run lists 17 entries, so this one must be overwritten by the
  // end marker.
  psp_store_u16(LIST + 4 * 417, 0x1234);
  psp_store_u16(COUNT, 300);  // an earlier list's count: the rebuild starts from none
  reg(R_A0) = SCREEN;
  call(ge::unlock_bits_rebuild::address);
  std::vector<u32> admitted;
  for (u32 id : base_ids()) admitted.push_back(id);
  // The 16 fixed ids each admit their own record, and record 417, now with id 0, adds one more at
  // the end.
  EXPECT_EQ(psp_load_u16(COUNT), admitted.size() + 1);
  for (u32 i = 0; i < admitted.size(); ++i) {
    EXPECT_EQ(psp_load_u16(LIST + 4 * i), admitted[i]) << i;
  }
  EXPECT_EQ(psp_load_u32(LIST + 4 * admitted.size()), 0x81A10000u);  // record 417: id 0, 0xA1, 0x81
  for (u32 i = admitted.size() + 1; i < ENTRIES; ++i) {
    ASSERT_EQ(psp_load_u16(LIST + 4 * i), 418u) << i;
  }
}

TEST_F(UnlockRulesTest, FrameKeepsTheCallersRegisters) {
  // Leaves 64 bytes above the caller's sp, so that writes past the frame's upper edge can be seen
  // as well.
  const u32 sp = STACK_TOP - 64;
  // Fills the stack on both sides of sp with words made from their own addresses, so an untouched
  // word can be told from a written one.
  for (u32 a = sp - 64; a < sp + 64; a += 4) psp_store_u32(a, 0xEE000000 | a);
  reg(R_SP) = sp;
  reg(R_RA) = 0;
  reg(R_A0) = SCREEN;
  const int SAVED[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7};
  for (u32 k = 0; k < 8; ++k) reg(SAVED[k]) = 0x5A000000 + k;
  psp_call_guest(ge::unlock_bits_rebuild::address);
  EXPECT_EQ(reg(R_SP), sp);
  EXPECT_EQ(reg(R_RA), 0u);
  EXPECT_EQ(psp_load_u32(sp - 4), 0u);  // ra
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(reg(SAVED[k]), 0x5A000000 + k) << k;
    // The saved registers must also be found in their slots, s0 at +12 up to s7 at +40. enter()
    // builds its frame on this layout.
    EXPECT_EQ(psp_load_u32(sp - 48 + 12 + 4 * k), 0x5A000000 + k) << k;
  }
  for (u32 a = sp - 48; a < sp - 48 + 12; a += 4) {
    EXPECT_EQ(psp_load_u32(a), 0xEE000000 | a) << std::hex << a;  // the frame's outgoing words are not written
  }
  // The first word above the frame belongs to the caller and must be unchanged.
  EXPECT_EQ(psp_load_u32(sp), 0xEE000000 | sp);
}

TEST_F(UnlockListTest, FillEntries) {
  // The eight-a-pass fill from 400: 400..415, then one by one to 417.
  reg(R_V1) = 400;
  reg(R_A1) = 418;
  // The fill walks with a2 at SCREEN + 4 * index, without the list's offset, while v1 holds the
  // index and a1 the marker.
  reg(R_A2) = SCREEN + 4 * 400;
  enter(0x08901528);
  expect_filled_from(400);
  reset();
  reg(R_V1) = 417;
  reg(R_A1) = 418;
  // The one-by-one loop entered at its last entry: exactly one slot is filled.
  reg(R_A2) = SCREEN + 4 * 417;
  enter(0x089015b0);
  expect_filled_from(417);
  reset();
  reg(R_V1) = 416;
  // Only v1 is given anew at this entry, and slots 416 and 417 must be filled.
  enter(0x08901598);
  expect_filled_from(416);
  reset();
  reg(R_V1) = 416;
  // With at as 0 this entry takes the fill as finished, although v1 still says 416.
  reg(R_AT) = 0;
  enter(0x0890159c);
  // An index of 418 is past the last slot, so nothing is left to fill. The check below covers this
  // entry, the one before and the one after, none of which may write a marker.
  reg(R_V1) = 418;
  enter(0x08901598);
  enter(0x089015cc);
  expect_filled_from(ENTRIES);
  reg(R_RA) = 0;
  // This last entry gets its frame without enter(): the ra slot is not written and the live ra is
  // set to 0 instead.
  const u32 sp = STACK_TOP - 48;
  for (u32 k = 0; k < 8; ++k) psp_store_u32(sp + 12 + 4 * k, 0x5A000000 + k);
  reg(R_SP) = sp;
  psp_call_guest(0x089015d0);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
  EXPECT_EQ(reg(R_S7), 0x5A000007u);
}

// Entries inside the rules, with the state their loops keep.
TEST_F(UnlockRulesTest, InnerEntries) {
  // The second block takes the GameState in a0 for its first rule.
  tally[27] = 100;
  tally[53] = 75;
  reg(R_A0) = OTHER_GS;
  enter(0x088ff47c);
  EXPECT_EQ(tally_a0.front(), OTHER_GS);
  EXPECT_EQ(tally_a0[1], GS);
  // Just one id per group although lower thresholds are met too: the rules for those, and the
  // fixed ids, lie before this entry point. Group 27 at 100 gives 329 and group 53 at 75 gives
  // 311.
  EXPECT_EQ(ids(), (Ids{311, 329}));
  tally[27] = tally[53] = 0;
  // Inside the kind counters: the rule for id 168 runs again.
  clear_ids();
  for (u32 o = 0x6A53C; o <= 0x6A542; ++o) psp_store_u8(GS + o, 20);
  enter(0x08900000);
  // All seven counters stand at 20, but the rules for 165 to 167 lie before the entry, so their
  // ids stay out.
  EXPECT_EQ(ids(), range(168, 171));
  clear_ids();
  // The kind counters are still at 20 from the step above; that none of their ids appears shows
  // that this entry lies behind them.
  psp_store_u16(SHEET + 32, 1000);
  reg(R_S6) = 0;
  enter(0x089001d0);
  EXPECT_EQ(ids(), (Ids{172, 377}));
  // The ladder from step 28.
  clear_ids();
  psp_store_u32(GS + 0x696EC, 0xFFFFFFFF);
  // The ladder keeps the step in t0 and the address of that step's threshold in a3, and the two
  // must agree. Steps 28 and 29 give ids 204 and 205.
  reg(R_T0) = 28;
  reg(R_A3) = ACCUMULATED_LADDER + 4 * 28;
  reg(R_A2) = 1;
  reg(R_V1) = 0x089D0000;
  enter(0x08900440);
  EXPECT_EQ(ids(), (Ids{204, 205}));
  psp_store_u32(GS + 0x696EC, 0);
  // The record scan at its last record, with 60 already summed.
  clear_ids();
  psp_store_u8(ROSTER + 112 * 12, 1);
  psp_store_u16(ROSTER + 112 * 12 + 42, 7000);
  // The scan keeps the record index in s2, its byte offset in s4 and the sum of tiers in s3. The
  // last record adds 5 to the 60, and 65 reaches all five ids.
  reg(R_S2) = 12;
  reg(R_S4) = 112 * 12;
  reg(R_S3) = 60;
  reg(R_S7) = 0;
  enter(0x08900ae8);
  EXPECT_EQ(ids(), range(386, 390));
  // The bests at the last one, six already counted.
  clear_ids();
  // The seventh best meets its default threshold of 506.
  psp_store_u32(SHEET + 168 + 24, 506);
  // a0 is the index of the best and a1 the number already reached, while a2 and a3 step through
  // the bests and thresholds in time with a0. Six reached plus this one make the seven that id 234
  // needs.
  reg(R_A0) = 6;
  reg(R_A1) = 6;
  reg(R_A2) = SHEET + 24;
  reg(R_A3) = UPPER_THRESHOLDS + 24;
  enter(0x08900c24);
  EXPECT_EQ(ids(), Ids{234});
  clear_ids();
  reg(R_A0) = 6;
  // The same last best with five counted before it: the total is six, one short, so id 234 is not
  // set.
  reg(R_A1) = 5;
  reg(R_A2) = SHEET + 24;
  reg(R_A3) = UPPER_THRESHOLDS + 24;
  enter(0x08900c24);
  EXPECT_EQ(ids(), Ids{});
}

}  // namespace
