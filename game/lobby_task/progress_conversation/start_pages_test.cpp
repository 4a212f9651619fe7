// The start pages of talk ids 0 to 3: the topic case tables and their bounds, the stage rows
// that record their flags once, the probe that sets nothing, the first meeting of character 3,
// and the later-topic flag ladder.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the start-page handlers as guest calls over a small memory image, with fakes in place of
// the condition checks, the flag test, the flag recorder, the mark and the generic selection. A
// test describes the game through the sets ops, ids and flags, then run() fills the context and
// argument registers, calls one handler and returns the page it stored. The fakes log marks and
// generic calls and collect the recorded flags, so page and side effects are checked together. The
// sets outlive a run, which lets one run see what the previous one recorded. The two later-flag
// tests skip run() and call the ladder function directly.
constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, STATE = 0x08C60000, CONDITIONS = 0x08C70000;

using List = std::vector<u32>;
using Events = std::vector<std::string>;

class StartPagesTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The formatter runs at each later guest call, when the array behind the initializer list is
    // gone, so it holds its own vector copy.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + std::to_string(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // Each set holds the a1 values its fake answers 1 for; anything absent gets 2 from the ops fake
  // and 0 from the other two.
  std::set<u32> ops, ids, flags;
  List recorded;  // talk_progress_flag_unless calls
  u32 tested = 0;  // progress_flag_test calls

  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      // The answer sits in the low byte under a nonzero high part, so a handler that compares the
      // whole register fails. The negative answer is 2, so testing for nonzero instead of for 1
      // fails too.
      reg(R_V0) = 0x600 | (ops.count(reg(R_A1)) ? 1 : 2);
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = 0x600 | (ids.count(reg(R_A1)) ? 1 : 0);
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      ++tested;
      reg(R_V0) = 0x500 | (flags.count(reg(R_A1)) ? 1 : 0);
    });
    // Every request is collected, even for a flag already set or under a probe, but only a2 of 0
    // changes the flags. Under a probe the recorded list may therefore fill while flags stays as
    // it was.
    fake_fn(lt::talk_progress_flag_unless::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      recorded.push_back(reg(R_A1));
      if (reg(R_A2) == 0) flags.insert(reg(R_A1));
    });
    logged_args(lt::talk_new_mark_set::address, "mark", {2}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
    });
    logged_args(lt::talk_select_generic::address, "generic", {}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      // 777 is in none of the page tables here, so reading it back shows that the generic path
      // chose the page.
      psp_store_u16(CTX + 60, 777);
    });
  }
  // Returns the page halfword at context +60. The log, the recorded list and the test count start
  // fresh on each run, but flags carries over, so a test that needs a clean state must reset it
  // first.
  u32 run(u32 address, u32 mode = 5, u32 topic = 0, u32 probe = 0) {
    recorded.clear();
    clear_log();
    tested = 0;
    psp_store_u32(CTX, mode);
    psp_store_u32(CTX + 4, topic);
    // A filler no case expects: a result of 0 then means the handler stored 0, not that it left
    // the page alone.
    psp_store_u16(CTX + 60, 0x5555);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    reg(R_A2) = probe;
    call(address);
    EXPECT_EQ(psp_load_u32(CTX), mode);
    EXPECT_EQ(psp_load_u32(CTX + 4), topic);
    return psp_load_u16(CTX + 60);
  }
};

// A marks value of 0 means the case must not call the mark function at all; page 36 is such a case
// although it does choose a page.
const u32 ID0_CASES[][3] = {
    // entry, page, marks
    {0x09a98c28, 14, 1},  {0x09a98c3c, 36, 0},  {0x09a98c44, 39, 1},  {0x09a98c58, 23, 1},
    {0x09a98c6c, 49, 1},  {0x09a98c80, 56, 1},  {0x09a98c94, 62, 1},  {0x09a98ca8, 69, 1},
    {0x09a98cbc, 76, 1},  {0x09a98cd0, 83, 1},  {0x09a98ce4, 90, 1},  {0x09a98cf8, 97, 1},
    {0x09a98d0c, 107, 1}, {0x09a98d20, 113, 1}, {0x09a98d34, 118, 1}, {0x09a98d48, 123, 1},
    {0x09a98d5c, 129, 1}, {0x09a98d70, 134, 1}, {0x09a98d84, 140, 1}, {0x09a98d98, 149, 1},
    {0x09a98dac, 159, 1}, {0x09a98dc0, 0, 0},
};

TEST_F(StartPagesTest, Id0PagesByTopicTable) {
  for (u32 i = 0; i < 22; ++i) {
    // Slot i names the case of row 21 - i: the table, not the code, picks the case.
    const auto& c = ID0_CASES[21 - i];
    // Reversed on purpose: topic 0 gets the last row (page 0, no mark) and topic 21 the first
    // (page 14).
    psp_store_u32(TALK_PAGE_CASES_ID0 + 4 * i, c[0]);
    for (const u32 probe : {0u, 1u}) {
      SCOPED_TRACE(c[0]);
      EXPECT_EQ(run(lt::talk_page_select_id0::address, 36, i, probe), c[1]);
      EXPECT_EQ(lines(), c[2] ? Events{"mark " + std::to_string(probe)} : Events{});
    }
  }
}

TEST_F(StartPagesTest, Id0OtherModesAndCodes) {
  EXPECT_EQ(run(lt::talk_page_select_id0::address, 6, 3), 777u);
  EXPECT_EQ(lines(), Events{"generic"});
  // 22 is the first code past the 22 slots, and 0xFFFFFFFF would pass as -1 if the bound were
  // compared signed.
  for (const u32 code : {22u, 23u, 0xFFFFFFFFu}) {
    EXPECT_EQ(run(lt::talk_page_select_id0::address, 36, code), 0u);
    EXPECT_TRUE(lines().empty());
  }
}

// The highest stage whose op holds and whose own flag is clear wins, and it requests its flag and
// those of the stages below. With ops 8 and 10 and flag 404 set, stage 10 is passed over and stage
// 8 gives page 32, requesting 403 down to 19; flag 238 turns that page into 36.
TEST_F(StartPagesTest, Id1StageRows) {
  const struct {
    std::set<u32> ops, ids, flags;
    u32 page;
    List recorded;
  } cases[] = {
      {{}, {}, {}, 4, {19}},
      {{10}, {100}, {}, 40, {404, 403, 402, 23, 22, 21, 20, 19}},
      {{8, 10}, {}, {19, 404}, 32, {403, 402, 23, 22, 21, 20, 19}},
      {{8, 10}, {}, {19, 404, 238}, 36, {403, 402, 23, 22, 21, 20, 19}},
      {{7}, {}, {19}, 27, {402, 23, 22, 21, 20, 19}},
      {{7}, {}, {19, 403}, 27, {402, 23, 22, 21, 20, 19}},  // a higher stage's flag does not stop it
      {{6}, {}, {19}, 22, {23, 22, 21, 20, 19}},
      {{5}, {}, {19}, 17, {22, 21, 20, 19}},
      {{4}, {}, {19}, 12, {21, 20, 19}},
      {{2}, {}, {19}, 8, {20, 19}},
      {{2, 4, 5, 6, 7, 8, 10}, {}, {19, 20, 21, 22, 23, 402, 403, 404}, 0, {}},
      {{}, {100}, {}, 0, {}},  // flag 19 clear while the id-100 condition holds
      {{6}, {100}, {23}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ops = c.ops;
    ids = c.ids;
    flags = c.flags;
    EXPECT_EQ(run(lt::talk_page_select_id1::address), c.page);
    EXPECT_EQ(recorded, c.recorded);
    EXPECT_EQ(lines(), c.recorded.empty() ? Events{} : Events{"mark 0"});
  }
}

// Flag 24 comes before the ops: while it is clear, page 6 is chosen even with ops 2, 4 and 6
// holding, and only 24 is requested. Afterwards ops 6, 4 and 2 lead to flags 27, 26 and 25,
// highest first.
TEST_F(StartPagesTest, Id2StageRows) {
  const struct {
    std::set<u32> ops, flags;
    u32 page;
    List recorded;
  } cases[] = {
      {{2, 4, 6}, {}, 6, {24}},       {{2, 4, 6}, {24}, 20, {27, 26, 25}}, {{4, 6}, {24, 27}, 15, {26, 25}},
      {{2}, {24}, 11, {25}},          {{2, 4, 6}, {24, 25, 26, 27}, 0, {}}, {{}, {24}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ops = c.ops;
    flags = c.flags;
    EXPECT_EQ(run(lt::talk_page_select_id2::address), c.page);
    EXPECT_EQ(recorded, c.recorded);
    EXPECT_EQ(lines(), c.recorded.empty() ? Events{} : Events{"mark 0"});
  }
}

// A probe records nothing, marks, writes the same page, and finds the same stage again.
TEST_F(StartPagesTest, ProbeSetsNoFlag) {
  ops = {8};
  flags = {19};
  EXPECT_EQ(run(lt::talk_page_select_id1::address, 5, 0, 1), 32u);
  EXPECT_EQ(lines(), Events{"mark 1"});
  EXPECT_EQ(flags, (std::set<u32>{19}));
  EXPECT_EQ(run(lt::talk_page_select_id1::address, 5, 0, 1), 32u);
  // Without the probe the same stage is found once more, and its flags now enter the set; the next
  // run therefore finds nothing left and stores page 0.
  EXPECT_EQ(run(lt::talk_page_select_id1::address), 32u);
  EXPECT_EQ(run(lt::talk_page_select_id1::address), 0u);
}

const u32 ID3_CASES[][2] = {
    {0x09a99ccc, 23},  {0x09a99d08, 30}, {0x09a99d44, 38}, {0x09a99d80, 45}, {0x09a99dbc, 53},
    {0x09a99df8, 60},  {0x09a99e34, 115}, {0x09a99e70, 69}, {0x09a99eac, 120}, {0x09a99ee8, 76},
    {0x09a99f24, 125}, {0x09a99f60, 88}, {0x09a99f9c, 97}, {0x09a99fd8, 105},
};

// While flag 81 is clear, page 14 is chosen in both modes, before the topic table or the generic
// selection is reached.
TEST_F(StartPagesTest, Id3FirstMeeting) {
  for (const u32 mode : {36u, 11u}) {
    flags = {};
    EXPECT_EQ(run(lt::talk_page_select_id3::address, mode, 35), 14u);
    EXPECT_EQ(recorded, List{81});
    EXPECT_EQ(lines(), Events{"mark 0"});
  }
  flags = {};
  EXPECT_EQ(run(lt::talk_page_select_id3::address, 36, 35, 1), 14u);
  EXPECT_TRUE(flags.empty());
}

TEST_F(StartPagesTest, Id3TopicPages) {
  // Every case through slot 0 (topic 34): the later-flag test then takes the ladder from 83.
  psp_store_u32(LATER_FLAG_CASES, 0x09a9a098);
  for (const auto& c : ID3_CASES) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(c[0]);
      psp_store_u32(TALK_PAGE_CASES_ID3, c[0]);
      // 452 is the last flag of the ladder, so the later-flag test must walk all of it from slot 0
      // to answer 1. Flag 81 keeps the first meeting out of the way.
      flags = later ? std::set<u32>{81, 452} : std::set<u32>{81};
      EXPECT_EQ(run(lt::talk_page_select_id3::address, 36, 34, 1), later ? 83u : c[1]);
      EXPECT_EQ(lines(), Events{"mark 1"});
      EXPECT_TRUE(recorded.empty());
    }
  }
  // The last case gives its page without the test.
  psp_store_u32(TALK_PAGE_CASES_ID3 + 4 * 14, 0x09a9a014);
  flags = {81, 452};
  EXPECT_EQ(run(lt::talk_page_select_id3::address, 36, 48), 130u);
  // The single test is the one of flag 81; the ladder would have added more.
  EXPECT_EQ(tested, 1u);
}

TEST_F(StartPagesTest, Id3OtherModesAndCodes) {
  flags = {81};
  // The topic table covers 34 to 48, so 33 and 49 lie just outside its two ends.
  for (const u32 code : {33u, 49u, 0u}) {
    EXPECT_EQ(run(lt::talk_page_select_id3::address, 36, code), 0u);
    EXPECT_TRUE(lines().empty());
  }
  EXPECT_EQ(run(lt::talk_page_select_id3::address, 11, 40), 777u);
  EXPECT_EQ(lines(), Events{"generic"});
}

// In the order the flags are tested, which is not numeric: 447 and 448 fall between 87, 88 and 89.
const List LADDER = {83, 84, 85, 86, 87, 447, 88, 448, 89, 449, 450, 451, 452};
const u32 LATER_CASES[13] = {0x09a9a098, 0x09a9a244, 0x09a9a3d0, 0x09a9a53c, 0x09a9a688, 0x09a9a7b4, 0x09a9a8c0,
                             0x09a9a9ac, 0x09a9aa78, 0x09a9ab24, 0x09a9abb0, 0x09a9ac1c, 0x09a9ac68};

TEST_F(StartPagesTest, LaterFlagLadder) {
  for (u32 slot = 0; slot < 13; ++slot) {
    // With the other slots zeroed, an entry read from the wrong slot cannot land on a valid case.
    for (u32 k = 0; k < 13; ++k) psp_store_u32(LATER_FLAG_CASES + 4 * k, 0);
    psp_store_u32(LATER_FLAG_CASES + 4 * slot, LATER_CASES[slot]);
    for (u32 set = 0; set <= 13; ++set) {  // only ladder flag `set` is set; 13: none
      SCOPED_TRACE(slot);
      SCOPED_TRACE(set);
      flags = set < 13 ? std::set<u32>{LADDER[set]} : std::set<u32>{};
      tested = 0;
      psp_store_u32(CTX + 4, 34 + slot);
      reg(R_A0) = CTX;
      call(lt::topic_later_flag_test::address);
      // Slot n enters the ladder at its flag n and runs to the end, stopping at the first set
      // flag. Slot 5 with only flag 448 (index 7) set tests 447, 88 and 448: three tests, answer
      // 1. With only flag 86 (index 3) set it starts beyond it, makes 13 - 5 = 8 tests and answers
      // 0.
      const bool found = set < 13 && set >= slot;
      EXPECT_EQ(reg(R_V0), found ? 1u : 0u);
      EXPECT_EQ(tested, found ? set - slot + 1 : 13 - slot);
    }
  }
}

TEST_F(StartPagesTest, LaterFlagOutsideTheTable) {
  // Both ends of the ladder are set, so an answer of 0 comes from the bounds and not from clear
  // flags.
  flags = {83, 452};
  // Topics 34 to 46 have a ladder slot; 47 and 48 are within the page table but past this one.
  for (const u32 code : {47u, 48u, 33u, 0u}) {
    tested = 0;
    psp_store_u32(CTX + 4, code);
    reg(R_A0) = CTX;
    call(lt::topic_later_flag_test::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(tested, 0u);
  }
}

}  // namespace
