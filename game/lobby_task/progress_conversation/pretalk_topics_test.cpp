// The pre-talk topic choosers: their priority rules, the gates, the paired rows and the screens
// they open instead, judged by the calls each makes and what it leaves in the LobbyContext.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

// Each object gets an address of its own, so the a0 check in a fake shows which pointer global the
// chooser followed; CTX is the one passed in directly.
constexpr u32 CTX = 0x09B10000, STATE = 0x08C60000, CONDITIONS = 0x08C70000;
constexpr u32 MENU = 0x08C80000, ITEMS = 0x08C90000, MODE9 = 0x08CA0000, MODE35 = 0x08CB0000;

using Events = std::vector<std::string>;

// Runs the real choosers against guest memory with their callees replaced by fakes. Each fake logs
// a short event, so a test sees the order of the questions as well as the outcome: R for a record
// op, C for an id condition, W for the wrapper, F for a progress flag.
class PretalkTopicsTest : public GuestTest {
 protected:
  // The numbers for which the R, C and F fakes answer yes. They keep their contents from one run
  // to the next, so a test must reassign those it doesn't want to carry over.
  std::set<u32> ops, ids, flags;
  bool wrapper = false;
  Events events;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(RANK_FLAG_WORD_PTR, MENU);
    psp_store_u32(ITEM_SCREEN_PTR, ITEMS);
    psp_store_u32(MODE9_SCREEN_PTR, MODE9);
    psp_store_u32(MODE35_SCREEN_PTR, MODE35);
    // Both answers are nonzero, 0x601 for yes and 0x602 for no. A chooser that only tested for
    // nonzero, or compared the whole register with 1, would fail the tests.
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("R" + num(reg(R_A1)));
      reg(R_V0) = 0x600 | (ops.count(reg(R_A1)) ? 1 : 2);
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("C" + num(reg(R_A1)));
      reg(R_V0) = 0x600 | (ids.count(reg(R_A1)) ? 1 : 2);
    });
    fake_fn(gs::id_condition_wrapper::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("W");
      reg(R_V0) = wrapper ? 1 : 0;
    });
    // A clear flag still returns 0x500, so only the low byte tells 0x501 from 0x500.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("F" + num(reg(R_A1)));
      reg(R_V0) = 0x500 | (flags.count(reg(R_A1)) ? 1 : 0);
    });
    // Writes mode 36 and the topic code where run() reads them back; a later write to the context
    // by the chooser therefore shows up as well.
    fake_fn(lt::topic_request::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("topic " + num(reg(R_A1)));
      psp_store_u32(CTX, 36);
      psp_store_u32(CTX + 4, reg(R_A1));
    });
    // The screen fakes below only check their object and log. Any mode word found after them was
    // written by the chooser itself.
    fake_fn(lt::rec_clear_96_124::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("menu clear");
    });
    fake_fn(lt::rec_set_b105::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("menu " + num(reg(R_A1)));
    });
    fake_fn(lt::b32_b33_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEMS);
      log("items clear");
    });
    fake_fn(lt::rec_clear_1_3_14::address, [this] {
      EXPECT_EQ(reg(R_A0), MODE9);
      log("mode9 clear");
    });
    fake_fn(lt::rec_clear_0_1_22::address, [this] {
      EXPECT_EQ(reg(R_A0), MODE35);
      log("mode35 clear");
    });
  }
  static std::string num(u32 v) { return std::to_string(v); }
  void log(const std::string& e) { events.push_back(e); }
  // Runs the handler; returns the mode word and topic code it leaves (initially 5 and 99).
  std::pair<u32, u32> run(u32 address) {
    // Events are dropped per run, so a test that checks them must do so before the next run or
    // topic() call.
    events.clear();
    psp_store_u32(CTX, 5);
    psp_store_u32(CTX + 4, 99);
    reg(R_A0) = CTX;
    reg(R_A1) = 0x09B30000;
    call(address);
    return {psp_load_u32(CTX), psp_load_u32(CTX + 4)};
  }
  // The topic a handler requests, 0xFFFF for a mode word without a topic, 0xEEEE for nothing.
  u32 topic(u32 address) {
    const auto [mode, code] = run(address);
    if (mode == 36) return code;
    // Mode 5 is the value run() planted, so it means the mode word was left alone. A topic
    // requested and then replaced by a screen gives 0xFFFF, whatever code is left behind.
    return mode == 5 ? 0xEEEE : 0xFFFF;
  }
};

// The opening depends on flags 44 and 383 and, with 44 clear, on 4 and 384. No ids hold here, so
// C7 fails and ends each run, which leaves the opening's own result visible.
TEST_F(PretalkTopicsTest, Topics1To21Opening) {
  const struct {
    std::set<u32> flags;
    Events events;
    u32 code;
  } cases[] = {
      {{}, {"F44", "F383", "topic 1", "C7"}, 1},
      {{383}, {"F44", "F383", "F4", "topic 2", "C7"}, 2},
      {{383, 4}, {"F44", "F383", "F4", "F384", "topic 3", "C7"}, 3},
      {{383, 4, 384}, {"F44", "F383", "F4", "F384", "C7"}, 99},
      {{44}, {"F44", "F383", "topic 4", "C7"}, 4},
      {{44, 383}, {"F44", "F383", "C7"}, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    flags = c.flags;
    const auto [mode, code] = run(lt::pretalk_topics1_21::address);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(code, c.code);
    // Code 99 is run()'s planted value and stands for no request, in which case the mode must
    // still be 5.
    EXPECT_EQ(mode, c.code == 99 ? 5u : 36u);
  }
}

// Each rule needs its condition to hold and its flag to be clear. Condition 0 marks the rule that
// asks the wrapper instead of an id.
TEST_F(PretalkTopicsTest, Topics1To21Rules) {
  const struct {
    u32 condition, flag, topic;
  } rules[] = {{100, 400, 20}, {9, 385, 5},   {10, 386, 6},  {11, 387, 7},  {12, 388, 8},  {13, 389, 9},
               {14, 390, 10},  {15, 391, 11}, {16, 392, 12}, {17, 393, 13}, {18, 394, 14}, {19, 395, 15},
               {0, 396, 16},   {21, 397, 17}, {22, 398, 18}, {43, 399, 19}, {126, 401, 21}};
  for (const auto& r : rules) {
    SCOPED_TRACE(r.topic);
    // Id 7 is the gate that C7 tests after the opening; without it none of these rules is reached.
    ids = {7, r.condition};
    wrapper = r.condition == 0;
    // With 44 and 383 both set the opening requests nothing, so the topic found can only come from
    // the rule.
    flags = {44, 383};
    EXPECT_EQ(topic(lt::pretalk_topics1_21::address), r.topic);
    // Its flag set: on to the next rules, and at the end the menu.
    flags.insert(r.flag);
    EXPECT_EQ(topic(lt::pretalk_topics1_21::address), 0xFFFFu);
  }
  // Row 1 wins over all others.
  ids = {7, 100, 9};
  // With no flags set the opening requests topic 1 first, and id 9's rule could fire too. Getting
  // 20 shows that the rule for id 100 comes before id 9's and overwrites the opening's request.
  flags = {};
  EXPECT_EQ(topic(lt::pretalk_topics1_21::address), 20u);
}

// The opening has already requested topic 1 when no rule fires. The menu then replaces mode 36
// with 2 but leaves the code word, so code 1 remains beside mode 2.
TEST_F(PretalkTopicsTest, Topics1To21FallbackKeepsTheOpeningCode) {
  ids = {7};
  flags = {};
  const auto [mode, code] = run(lt::pretalk_topics1_21::address);
  EXPECT_EQ(mode, 2u);
  EXPECT_EQ(code, 1u);
  // C126 is the last rule's question, so the menu opens only after the rules have run out.
  EXPECT_EQ(Events(events.end() - 3, events.end()), (Events{"C126", "menu clear", "menu 0"}));
}

// Flag 81 is the gate, and higher ops are asked first: ops 2 and 14 together give 48, not 34. In
// the paired rows a second topic follows once the first one's flag is set. Id 40 gives 43, then
// with 89 and 456 set it gives 44, while id 105 reaches 44 only with 456 clear.
TEST_F(PretalkTopicsTest, Topics34To48) {
  const struct {
    std::set<u32> ops, ids, flags;
    u32 topic;
  } cases[] = {
      {{}, {}, {}, 0xFFFF},                           // flag 81 clear: the item screen
      {{2, 14}, {}, {81}, 48},                        //
      {{12}, {}, {81}, 47},           {{11}, {}, {81}, 46},           {{10}, {}, {81}, 45},
      {{}, {40}, {81}, 43},           {{}, {105}, {81}, 43},
      {{}, {40}, {81, 89, 456}, 44},  {{}, {105}, {81, 89}, 44},
      {{}, {40}, {81, 89}, 0xFFFF},   // id 40 with 456 clear, id 105 failing
      {{}, {105}, {81, 89, 456}, 0xFFFF},
      {{}, {40}, {81, 89, 456, 449}, 0xFFFF},
      {{}, {38}, {81}, 41},           {{}, {103}, {81}, 41},
      {{}, {38}, {81, 88, 455}, 42},  {{}, {103}, {81, 88}, 42},
      {{}, {38}, {81, 88, 455, 449}, 42},  // the final flag of its own row only
      {{7}, {}, {81}, 39},            {{}, {101}, {81}, 39},
      {{7}, {}, {81, 87, 454}, 40},   {{}, {101}, {81, 87}, 40},
      {{6}, {}, {81}, 38},            {{5}, {}, {81}, 37},            {{4}, {}, {81}, 36},
      {{3}, {}, {81}, 35},            {{2}, {}, {81}, 34},
      {{2, 3, 4, 5, 6, 10, 11, 12, 14}, {}, {81, 82, 83, 84, 85, 86, 450, 451, 452, 453}, 0xFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    ops = c.ops;
    ids = c.ids;
    flags = c.flags;
    EXPECT_EQ(topic(lt::pretalk_topics34_48::address), c.topic);
    // 0xFFFF covers any mode other than 5 and 36, so the item screen's mode 11 has to be checked
    // separately.
    if (c.topic == 0xFFFF) {
      EXPECT_EQ(psp_load_u32(CTX), 11u);
      EXPECT_EQ(events.back(), "items clear");
    }
  }
}

// id 40 holding with 456 clear, 89 set and id 105 failing: both rows fail, row 7 is tried.
TEST_F(PretalkTopicsTest, Topics34To48PairedRowOrder) {
  ids = {40};
  flags = {81, 89};
  run(lt::pretalk_topics34_48::address);
  // The first C40 belongs to topic 43, which the set flag 89 blocks; the second belongs to topic
  // 44, where 456 is clear. C105 is the other way into 44, and C38 begins the next pair. Events
  // after these eleven are not compared.
  const Events head = {"F81", "R14", "R12", "R11", "R10", "C40", "F89", "C40", "F456", "C105", "C38"};
  EXPECT_EQ(Events(events.begin(), events.begin() + head.size()), head);
}

// These three ask no conditions: the single event is the screen's clear, and code 99 shows that
// the topic word is not touched.
TEST_F(PretalkTopicsTest, ItemScreenModes) {
  EXPECT_EQ(run(lt::pretalk_mode3_k1::address), (std::pair<u32, u32>{3, 99}));
  EXPECT_EQ(events, Events{"items clear"});
  EXPECT_EQ(run(lt::pretalk_mode10::address), (std::pair<u32, u32>{10, 99}));
  EXPECT_EQ(events, Events{"items clear"});
  EXPECT_EQ(run(lt::pretalk_mode9::address), (std::pair<u32, u32>{9, 99}));
  EXPECT_EQ(events, Events{"mode9 clear"});
}

// Flag 43 is the gate: while it is clear the item screen opens even with ids 90, 18 and 91
// holding. Once it is set, flags 35, 36 and 45 shut the topic rows, and with none left the same
// screen opens.
TEST_F(PretalkTopicsTest, Mode3OrTopics31To33) {
  const struct {
    std::set<u32> ids, flags;
    u32 topic;
  } cases[] = {
      {{90, 18, 91}, {}, 0xFFFF},         {{90}, {43}, 31},         {{90, 18}, {43, 35}, 32},
      {{91}, {43}, 33},                   {{90, 18, 91}, {43, 35, 36, 45}, 0xFFFF},
      {{}, {43}, 0xFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    ids = c.ids;
    flags = c.flags;
    EXPECT_EQ(topic(lt::pretalk_mode3_or_topic31_33::address), c.topic);
    if (c.topic == 0xFFFF) {
      EXPECT_EQ(psp_load_u32(CTX), 3u);
      EXPECT_EQ(events.back(), "items clear");
    }
  }
  flags = {};
  run(lt::pretalk_mode3_or_topic31_33::address);
  // Only F43 is asked before the screen, so a closed gate skips the id conditions altogether.
  EXPECT_EQ(events, (Events{"F43", "items clear"}));
}

// Covers the four combinations of op 1 and flag 28. The op with the flag clear gives topic 30, a
// set flag gives mode 35 with or without the op, and neither leaves the context alone.
TEST_F(PretalkTopicsTest, Mode35OrTopic30) {
  ops = {1};
  flags = {};
  EXPECT_EQ(topic(lt::pretalk_mode35_or_topic30::address), 30u);
  flags = {28};
  EXPECT_EQ(run(lt::pretalk_mode35_or_topic30::address), (std::pair<u32, u32>{35, 99}));
  // F28 is asked twice, first as the flag that blocks topic 30 and then as the condition for the
  // screen. When R1 fails, the first question is skipped.
  EXPECT_EQ(events, (Events{"R1", "F28", "F28", "mode35 clear"}));
  ops = {};
  EXPECT_EQ(run(lt::pretalk_mode35_or_topic30::address), (std::pair<u32, u32>{35, 99}));
  EXPECT_EQ(events, (Events{"R1", "F28", "mode35 clear"}));
  flags = {};
  EXPECT_EQ(run(lt::pretalk_mode35_or_topic30::address), (std::pair<u32, u32>{5, 99}));
  EXPECT_EQ(events, (Events{"R1", "F28"}));
}

// The first byte of the mode 9 object decides, and only 0xFF selects the screen. The value 0xFE
// must still give topic 0, which rules out a test for any negative byte.
TEST_F(PretalkTopicsTest, Mode9OrTopic0) {
  psp_store_u8(MODE9, 0xFF);
  EXPECT_EQ(run(lt::pretalk_mode9_or_topic0::address), (std::pair<u32, u32>{9, 99}));
  EXPECT_EQ(events, Events{"mode9 clear"});
  // The faked clear writes nothing, so an unchanged byte shows that the chooser doesn't write it
  // either.
  EXPECT_EQ(psp_load_u8(MODE9), 0xFFu);
  for (const u32 b : {0u, 0xFEu}) {
    psp_store_u8(MODE9, b);
    EXPECT_EQ(topic(lt::pretalk_mode9_or_topic0::address), 0u);
  }
}

// Id 36, id 101 and flag 239 are asked in that order until one holds, and that leads to F219,
// where a clear flag gives 23. Otherwise topic 22 is left, which needs flag 1 clear. The event
// lists pin down where each path stops asking.
TEST_F(PretalkTopicsTest, Topics22And23And24) {
  const struct {
    std::set<u32> ids, flags;
    u32 topic;
    Events events;
  } cases[] = {
      {{36}, {219}, 22, {"C36", "F219", "F1", "topic 22"}},
      {{}, {}, 22, {"C36", "C101", "F239", "F1", "topic 22"}},
      {{}, {1}, 0xEEEE, {"C36", "C101", "F239", "F1"}},
      {{101}, {}, 23, {"C36", "C101", "F219", "topic 23"}},
      {{}, {239, 1}, 23, {"C36", "C101", "F239", "F219", "topic 23"}},
      {{36}, {219, 1}, 0xEEEE, {"C36", "F219", "F1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    ids = c.ids;
    flags = c.flags;
    EXPECT_EQ(topic(lt::pretalk_topic22_23::address), c.topic);
    EXPECT_EQ(events, c.events);
  }
  flags = {};
  EXPECT_EQ(topic(lt::pretalk_topic24::address), 24u);
  flags = {3};
  EXPECT_EQ(topic(lt::pretalk_topic24::address), 0xEEEEu);
}

class PretalkTopics49To77Test : public PretalkTopicsTest {
 protected:
  // bit58 is the answer for whatever bit number is asked; the number itself is checked only
  // through the log.
  bool tier = false, bit58 = false;
  void SetUp() override {
    PretalkTopicsTest::SetUp();
    fake_fn(lt::gs_counter_tier_lower::address, [this] {
      log("tier");
      reg(R_V0) = tier ? 0x301 : 0x300;
    });
    fake_fn(eb::state_bits_6ade8_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("bit " + num(reg(R_A1)));
      reg(R_V0) = bit58 ? 1 : 0;
    });
  }
};

// Each rule's passing tests (ids, ops, stored counts 919/920, the tier) with its flag clear.
struct Rule49 {
  // One row of the rule table. Where two ids are listed both must hold, and flag 0 marks a rule
  // that has no flag.
  std::set<u32> ids, ops;
  u32 stored;  // 1: count of 919, 2: count of 920
  bool tier;
  u32 flag, topic;
};
// The rows follow the order in which the chooser asks, which TestsStopAtTheFirstFailure below
// confirms for the rules that leave events.
const Rule49 RULES_49[] = {
    {{100}, {}, 0, false, 457, 68}, {{}, {}, 0, false, 367, 49},  {{}, {}, 0, true, 0, 52},
    {{}, {}, 1, false, 0, 50},      {{}, {}, 2, false, 0, 51},     {{30}, {}, 0, false, 368, 53},
    {{181}, {}, 0, false, 465, 76}, {{93}, {}, 0, false, 382, 67}, {{180}, {}, 0, false, 466, 77},
    {{}, {14}, 0, false, 464, 75},  {{124, 125}, {}, 0, false, 463, 74}, {{}, {12}, 0, false, 462, 73},
    {{122, 123}, {}, 0, false, 461, 72}, {{}, {11}, 0, false, 460, 71}, {{120, 121}, {}, 0, false, 459, 70},
    {{}, {10}, 0, false, 458, 69},  {{}, {9}, 0, false, 381, 66},  {{}, {8}, 0, false, 380, 65},
    {{41, 40}, {}, 0, false, 379, 64}, {{40}, {}, 0, false, 378, 63}, {{39, 38}, {}, 0, false, 377, 62},
    {{38}, {}, 0, false, 376, 61},  {{37, 36}, {}, 0, false, 375, 60}, {{}, {7}, 0, false, 374, 59},
    {{35, 34}, {}, 0, false, 373, 58}, {{34}, {}, 0, false, 372, 57}, {{33, 32}, {}, 0, false, 371, 56},
    {{32}, {}, 0, false, 370, 55},  {{31}, {}, 0, false, 369, 54},
};
// Every topic flag of the rules: with all set, only the flagless rules can fire.
std::set<u32> all_rule_flags() {
  std::set<u32> out;
  for (const Rule49& r : RULES_49) out.insert(r.flag);
  return out;
}

TEST_F(PretalkTopics49To77Test, EachRuleAlone) {
  for (const Rule49& r : RULES_49) {
    SCOPED_TRACE(r.topic);
    ids = r.ids;
    ops = r.ops;
    tier = r.tier;
    psp_store_u8(STATE + 0x6AC3B, r.stored == 1 ? 3 : 0);
    // 0x80 is negative as a signed byte, so topic 51 must fire on any nonzero count and not only
    // on a positive one.
    psp_store_u8(STATE + 0x6AC3C, r.stored == 2 ? 0x80 : 0);
    flags = all_rule_flags();
    // Only this rule's flag is cleared, so a rule that shares its inputs stays shut. Ids 41 and 40
    // also satisfy topic 63, but 378 is still set and 64 is the result.
    flags.erase(r.flag);
    EXPECT_EQ(topic(lt::pretalk_topics49_77::address), r.topic);
    // Its own flag set (or its test failing): no rule fires and nothing is written.
    flags.insert(r.flag);
    // Topics 50, 51 and 52 have no flag to set, so they are switched off through the tier and the
    // two counts.
    tier = false;
    psp_store_u8(STATE + 0x6AC3B, 0);
    psp_store_u8(STATE + 0x6AC3C, 0);
    EXPECT_EQ(topic(lt::pretalk_topics49_77::address), 0xEEEEu);
  }
}

TEST_F(PretalkTopics49To77Test, EarlierRuleWins) {
  ids = {100, 31};
  flags = {};
  EXPECT_EQ(topic(lt::pretalk_topics49_77::address), 68u);
  ids = {31};
  // Topic 49 asks for nothing but a clear flag 367, so until that is set it hides later rules such
  // as id 31's topic 54.
  EXPECT_EQ(topic(lt::pretalk_topics49_77::address), 49u);
}

// A failed first id spares the second: C124 is not followed by C125. Ids 41 and 40 both hold, so
// that row goes on to F379, and C40 is asked again for the next row. With bit 58 set, id 180 is
// never asked. The stored counts are read straight from memory and leave no event.
TEST_F(PretalkTopics49To77Test, TestsStopAtTheFirstFailure) {
  flags = all_rule_flags();
  bit58 = true;
  ids = {41, 40};
  run(lt::pretalk_topics49_77::address);
  const Events expected = {"C100", "F367", "tier", "C30", "C181", "C93", "bit 58", "R14", "C124", "R12",
                           "C122", "R11", "C120", "R10", "R9", "R8", "C41", "C40", "F379", "C40", "F378",
                           "C39", "C38", "C37", "R7", "C35", "C34", "C33", "C32", "C31"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(psp_load_u32(CTX), 5u);
  EXPECT_EQ(psp_load_u32(CTX + 4), 99u);
}

}  // namespace
