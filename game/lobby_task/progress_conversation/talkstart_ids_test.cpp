// The conversation-start handlers of talk ids 4 to 8, 13 and 14: topic pages, the rules and
// ladders with the flags they record and the marks they light, the probe that records nothing,
// the progress-grade pages, and the generic table outside the topic mode.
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

// Spaced-out guest addresses for the context, the character and the two objects the globals point
// to. The fakes compare their arguments with these, so a handler that swaps or loses a register
// fails at the call itself.
constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, STATE = 0x08C60000, CONDITIONS = 0x08C70000;
// No direct page in these tests has this value, so reading it back proves the generic chooser
// picked the page.
constexpr u32 GENERIC_PAGE = 777;

using List = std::vector<u32>;
using Events = std::vector<std::string>;

// Runs a handler as guest code with its callees replaced by fakes. The sets decide what the
// condition fakes answer, while the two lists keep what the handler did, in call order.
class TalkstartIdsTest : public GuestTest {
 protected:
  // Codes that the condition fakes answer with yes. They outlive a run, and flags also grows when
  // a handler records outside a probe, so a test that needs a clean start must reassign them.
  std::set<u32> ops, ids, flags;
  List recorded;
  Events events;
  u32 superseded = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // A met condition answers 0x601 and an unmet one 0x602. The handler must therefore compare the
    // low byte with 1, since a non-zero test would take both as yes.
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("R" + num(reg(R_A1)));
      reg(R_V0) = 0x600 | (ops.count(reg(R_A1)) ? 1 : 2);
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("C" + num(reg(R_A1)));
      reg(R_V0) = 0x600 | (ids.count(reg(R_A1)) ? 1 : 0);
    });
    // The answer is in the low byte only; the 0x500 above it makes even a "not set" answer
    // non-zero as a whole word.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("F" + num(reg(R_A1)));
      reg(R_V0) = 0x500 | (flags.count(reg(R_A1)) ? 1 : 0);
    });
    // The code is listed in either case, but the flag is set only when a2, the probe argument, is
    // 0. A later run then sees the flag as the game would.
    fake_fn(lt::talk_progress_flag_unless::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      recorded.push_back(reg(R_A1));
      if (reg(R_A2) == 0) flags.insert(reg(R_A1));
    });
    fake_fn(lt::talk_new_mark_set::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      log("mark " + num(reg(R_A2)));
    });
    fake_fn(lt::talk_select_generic::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      log("generic");
      psp_store_u16(CTX + 60, GENERIC_PAGE);
    });
    fake_fn(lt::topic_reward_superseded::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("superseded");
      reg(R_V0) = superseded;
    });
  }
  static std::string num(u32 v) { return std::to_string(v); }
  void log(const std::string& e) { events.push_back(e); }
  u32 run(u32 address, u32 mode, u32 topic = 0, u32 probe = 0) {
    recorded.clear();
    events.clear();
    psp_store_u32(CTX, mode);
    psp_store_u32(CTX + 4, topic);
    // A filler that no expected page equals, so an expected page 0 must really have been written
    // by the handler.
    psp_store_u16(CTX + 60, 0x5555);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    reg(R_A2) = probe;
    call(address);
    EXPECT_EQ(psp_load_u32(CTX), mode);
    EXPECT_EQ(psp_load_u32(CTX + 4), topic);
    return psp_load_u16(CTX + 60);
  }
  // The marks among the events.
  u32 marks() const {
    u32 n = 0;
    for (const auto& e : events) n += e.rfind("mark", 0) == 0;
    return n;
  }
};

TEST_F(TalkstartIdsTest, Id4) {
  // Without flag 43 the requested topic 33 is not opened: the page is 0, and 43 is recorded with
  // one mark.
  flags = {};
  EXPECT_EQ(run(lt::talkstart_id4::address, 36, 33), 0u);
  EXPECT_EQ(recorded, List{43});
  EXPECT_EQ(marks(), 1u);
  const struct {
    u32 topic, page, marks;
  } topics[] = {{33, 17, 1}, {32, 14, 1}, {31, 10, 1}, {30, 0, 0}, {34, 0, 0}};
  for (const auto& t : topics) {
    flags = {43};
    EXPECT_EQ(run(lt::talkstart_id4::address, 36, t.topic), t.page);
    EXPECT_EQ(marks(), t.marks);
    EXPECT_TRUE(recorded.empty());
  }
  // Pairs of grade byte and page. Grades 3 and 4 share page 7, and values past them, up to 255,
  // fall back to page 6.
  const u32 grade_pages[][2] = {{0, 9}, {1, 6}, {2, 6}, {3, 7}, {4, 7}, {5, 6}, {255, 6}};
  for (const auto& g : grade_pages) {
    psp_store_u8(STATE + 0x44BD, g[0]);
    EXPECT_EQ(run(lt::talkstart_id4::address, 11), g[1]);
    EXPECT_EQ(events, Events{"F43"});
  }
}

TEST_F(TalkstartIdsTest, Id5Rules) {
  // Each rung of the ladder records its own code and those of the rungs below. With ops 6 and 5
  // met and flag 42 already set, the first rung is passed over, op 5 gives page 20, and 41, 40 and
  // 39 are recorded.
  const struct {
    std::set<u32> ops, flags;
    u32 page;
    List recorded;
  } cases[] = {
      {{}, {99}, 34, {95}},
      {{}, {99, 95, 94}, 24, {}},
      {{}, {}, 27, {94}},
      {{}, {7}, 5, {38}},
      {{6}, {7, 38}, 0, {}},  // flag 37 not set: no condition evaluated
      {{6}, {7, 38, 37}, 22, {42, 41, 40, 39}},
      {{6, 5}, {7, 38, 37, 42}, 20, {41, 40, 39}},
      {{3}, {7, 38, 37}, 18, {40, 39}},
      {{2}, {7, 38, 37}, 16, {39}},
      {{2, 3, 5, 6}, {7, 38, 37, 39, 40, 41, 42}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ops = c.ops;
    flags = c.flags;
    EXPECT_EQ(run(lt::talkstart_id5::address, 5), c.page);
    EXPECT_EQ(recorded, c.recorded);
    // One mark is lit however many flags the page records.
    EXPECT_EQ(marks(), c.recorded.empty() ? 0u : 1u);
  }
  // Page 0 alone cannot tell an unmet condition from one never asked. The log can: it holds four
  // flag tests and no "R" entry.
  ops = {6};
  flags = {7, 38};
  run(lt::talkstart_id5::address, 5);
  EXPECT_EQ(events, (Events{"F99", "F7", "F38", "F37"}));
}

TEST_F(TalkstartIdsTest, Id6) {
  EXPECT_EQ(run(lt::talkstart_id6::address, 36, 30), 6u);
  EXPECT_EQ(events, Events{"mark 0"});
  EXPECT_EQ(run(lt::talkstart_id6::address, 36, 31), 0u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(run(lt::talkstart_id6::address, 5, 30), GENERIC_PAGE);
  EXPECT_EQ(events, Events{"generic"});
  // From the top rung down, a rung counts when its condition is met and its flag is still clear.
  // In the second row 409 is set, so op 11 is reached and gives page 55. Page 26 is the one rung
  // that depends on an id condition.
  const struct {
    std::set<u32> ops, ids, flags;
    u32 page;
    List recorded;
  } tiers[] = {
      {{14}, {}, {}, 60, {409, 408, 407, 33, 32, 31, 30}},
      {{14, 11}, {}, {409}, 55, {408, 407, 33, 32, 31, 30}},
      {{10}, {}, {}, 49, {407, 33, 32, 31, 30}},
      {{7}, {}, {}, 28, {33, 32, 31, 30}},
      {{}, {20}, {}, 26, {32, 31, 30}},
      {{5}, {}, {}, 23, {31, 30}},
      {{2}, {}, {}, 19, {30}},
      {{}, {}, {}, 15, {}},
      {{14, 11, 10, 7, 5, 2}, {20}, {409, 408, 407, 33, 32, 31, 30}, 15, {}},
  };
  for (const auto& t : tiers) {
    SCOPED_TRACE(t.page);
    ops = t.ops;
    ids = t.ids;
    flags = t.flags;
    EXPECT_EQ(run(lt::talkstart_id6::address, 35), t.page);
    EXPECT_EQ(recorded, t.recorded);
    EXPECT_EQ(marks(), t.recorded.empty() ? 0u : 1u);
  }
}

// A probe must be repeatable: the flags stay empty, so the second run finds the same state and
// gives page 49 again.
TEST_F(TalkstartIdsTest, ProbeRecordsNothing) {
  ops = {10};
  flags = {};
  EXPECT_EQ(run(lt::talkstart_id6::address, 35, 0, 1), 49u);
  EXPECT_EQ(events.back(), "mark 1");
  EXPECT_TRUE(flags.empty());
  EXPECT_EQ(run(lt::talkstart_id6::address, 35, 0, 1), 49u);
}

TEST_F(TalkstartIdsTest, Id7) {
  EXPECT_EQ(run(lt::talkstart_id7::address, 36, 0), 3u);
  EXPECT_EQ(run(lt::talkstart_id7::address, 36, 22), 0u);
  EXPECT_TRUE(events.empty());
  flags = {};
  // The probe passes code 90 on but leaves the flag clear, so the next run still opens page 4.
  // That run sets it, and the third goes to the generic chooser.
  EXPECT_EQ(run(lt::talkstart_id7::address, 5, 0, 1), 4u);
  EXPECT_EQ(events, (Events{"F90", "mark 1"}));
  EXPECT_EQ(recorded, List{90});
  EXPECT_EQ(run(lt::talkstart_id7::address, 5), 4u);
  EXPECT_EQ(run(lt::talkstart_id7::address, 5), GENERIC_PAGE);
  EXPECT_EQ(events, (Events{"F90", "generic"}));
}

TEST_F(TalkstartIdsTest, Id8AndId13) {
  EXPECT_EQ(run(lt::talkstart_id8::address, 36, 23, 1), 93u);
  EXPECT_EQ(recorded, List{1});
  EXPECT_TRUE(flags.empty());
  EXPECT_EQ(events, Events{"mark 1"});
  EXPECT_EQ(run(lt::talkstart_id8::address, 36, 22), 73u);
  EXPECT_EQ(events, Events{"mark 0"});
  EXPECT_TRUE(recorded.empty());
  EXPECT_EQ(run(lt::talkstart_id8::address, 36, 24), 0u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(run(lt::talkstart_id8::address, 6, 23), GENERIC_PAGE);
  EXPECT_EQ(events, Events{"generic"});
  EXPECT_EQ(run(lt::talkstart_id13::address, 36, 24), 103u);
  EXPECT_EQ(run(lt::talkstart_id13::address, 36, 22), 0u);
  EXPECT_TRUE(events.empty());
  // Topic 24 has a page of its own, yet outside mode 36 the topic word has no effect.
  EXPECT_EQ(run(lt::talkstart_id13::address, 0, 24), GENERIC_PAGE);
  EXPECT_EQ(events, Events{"generic"});
}

const u32 ID14_CASES[29][3] = {
    // entry, page, checks topic_reward_superseded
    {0x09a9c5a4, 0, 0},   {0x09a9c5b4, 189, 0}, {0x09a9c5c8, 189, 0}, {0x09a9c5dc, 185, 0}, {0x09a9c5f0, 110, 0},
    {0x09a9c604, 115, 0}, {0x09a9c618, 120, 0}, {0x09a9c62c, 125, 0}, {0x09a9c640, 128, 1}, {0x09a9c674, 132, 0},
    {0x09a9c688, 138, 1}, {0x09a9c6bc, 149, 0}, {0x09a9c6d0, 153, 1}, {0x09a9c704, 157, 0}, {0x09a9c718, 161, 1},
    {0x09a9c74c, 165, 0}, {0x09a9c760, 169, 1}, {0x09a9c794, 177, 1}, {0x09a9c7c8, 183, 0}, {0x09a9c7dc, 244, 0},
    {0x09a9c7f0, 199, 1}, {0x09a9c824, 208, 0}, {0x09a9c838, 213, 1}, {0x09a9c86c, 218, 0}, {0x09a9c880, 224, 1},
    {0x09a9c8b4, 229, 0}, {0x09a9c8c8, 237, 0}, {0x09a9c8dc, 259, 0}, {0x09a9c8f0, 254, 0},
};

TEST_F(TalkstartIdsTest, Id14PagesByTopicTable) {
  // Topics 49 to 77 index the table from 0. It is filled in reverse, so topic 49 must reach the
  // last case, page 254, and topic 77 the first, page 0.
  for (u32 i = 0; i < 29; ++i) {
    const auto& c = ID14_CASES[28 - i];  // the table, not the code, picks the case
    psp_store_u32(TALK14_PAGE_CASES + 4 * i, c[0]);
    // Only the low byte counts and only 1 means yes: for the page 128 case, 1 and 0x101 give page
    // 193, while 0 and 2 keep 128.
    for (const u32 answer : {1u, 0u, 2u, 0x101u}) {
      SCOPED_TRACE(c[0]);
      superseded = answer;
      const bool yes = c[2] && (answer & 0xFF) == 1;
      EXPECT_EQ(run(lt::talkstart_id14::address, 36, 49 + i, 1), yes ? 193u : c[1]);
      // The mark comes first and is lit even for the case that opens page 0.
      EXPECT_EQ(events, c[2] ? (Events{"mark 1", "superseded"}) : Events{"mark 1"});
    }
  }
}

TEST_F(TalkstartIdsTest, Id14OtherModesAndCodes) {
  // 48 and 78 lie just outside the table's topics at either end, and 0 would wrap to a huge index
  // if 49 were subtracted unchecked.
  for (const u32 code : {48u, 78u, 0u}) {
    EXPECT_EQ(run(lt::talkstart_id14::address, 36, code), 0u);
    EXPECT_TRUE(events.empty());
  }
  EXPECT_EQ(run(lt::talkstart_id14::address, 5, 60), GENERIC_PAGE);
  EXPECT_EQ(events, Events{"generic"});
}

}  // namespace
