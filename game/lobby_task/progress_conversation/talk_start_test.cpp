// The conversation start: the talk state it resets and fills, the sound before the handler, the
// talk mark after it; the handler chosen by talk id; the generic start-page table with its
// condition lists, default entries, the 100-condition bound and the first-talk and repeat pages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;

constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, CONDITIONS = 0x08C70000, SCRIPT = 0x09B48000;
constexpr u32 LISTS = 0x09B50000;  // page condition lists built by the tests

using Events = std::vector<std::string>;

// The real talk_start, talk_start_switch and talk_select_generic run against guest memory that the
// tests fill, while the condition evaluator beneath them is a fake. The faked callees log into
// events, so a test can compare the order of the calls as well as their arguments.
class TalkStartTest : public GuestTest {
 protected:
  Events events;
  std::set<u32> holding;  // conditions that hold
  // Counts calls of the faked evaluator. select() clears it first, so afterwards it holds the cost
  // of that one walk.
  u32 evaluated = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      ++evaluated;
      // 0x301 holds and 0x302 does not. The extra 0x300 makes a comparison of the whole word fail,
      // so the code under test has to look at the low byte alone.
      reg(R_V0) = 0x300 | (holding.count(reg(R_A1)) ? 1 : 2);  // only a low byte of 1 holds
    });
  }
  void set_talk_id(u32 id) { psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_ID, id); }
  // The generic table: entries {list, talk id}, then the end.
  void set_table(const std::vector<std::pair<u32, u32>>& entries) {
    u32 p = TALK_GENERIC_TABLE;
    for (const auto& [list, id] : entries) {
      psp_store_u32(p, list);
      psp_store_u32(p + 4, id);
      p += 8;
    }
    // A zero list word is what ends the table; the id word beside it is left as it was.
    psp_store_u32(p, 0);
  }
  struct Cond {
    u32 condition, first, repeat;
  };
  // Each entry is three halfwords, 6 bytes in all. No end is added here, so a caller has to put
  // the 0xFFFF default entry into conds itself.
  void set_list(u32 list, const std::vector<Cond>& conds) {
    for (const Cond& c : conds) {
      psp_store_u16(list, c.condition);
      psp_store_u16(list + 2, c.first);
      psp_store_u16(list + 4, c.repeat);
      list += 6;
    }
  }
  u32 select(u32 mark) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_MARK, mark);
    psp_store_u32(CTX + 44, SCRIPT);
    // 0x5555 is no page that a test expects, so a returned 0 shows that the selector really stored
    // it.
    psp_store_u16(CTX + 60, 0x5555);
    evaluated = 0;
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(lt::talk_select_generic::address);
    return psp_load_u16(CTX + 60);
  }
};

TEST_F(TalkStartTest, StartResetsStateAndMarksAfterTheHandler) {
  set_talk_id(18);
  // Stale values go in first, so the zeros and the id 18 that the faked handler checks must come
  // from talk_start itself.
  psp_store_u32(CTX + 52, 0xFFFFFFFF);
  psp_store_u8(CTX + 56, 1);
  psp_store_u8(CTX + 59, 0xEE);
  fake_fn(lt::talk_find_script::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), 18u);
    events.push_back("find");
    reg(R_V0) = SCRIPT;
  });
  fake_fn(lt::talk_page_count::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    events.push_back("count");
    reg(R_V0) = 0x70009;  // only the low 16 bits are kept
  });
  fake_fn(lt::lobby_menu_sound::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    events.push_back("sound " + std::to_string(reg(R_A1)));
  });
  // The checks sit inside the faked handler because the state has to be complete before the
  // handler runs, not merely when talk_start returns.
  fake_fn(lt::talkstart_id18::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CHAR);
    EXPECT_EQ(psp_load_u32(CTX + 52), 0u);
    EXPECT_EQ(psp_load_u8(CTX + 56), 0u);
    EXPECT_EQ(psp_load_u32(CTX + 44), SCRIPT);
    EXPECT_EQ(psp_load_u8(CTX + 59), 18u);
    EXPECT_EQ(psp_load_u16(CTX + 62), 9u);
    events.push_back("handler " + std::to_string(reg(R_A2)) + " page " + std::to_string(psp_load_u16(CTX + 60)) +
                     " mark " + std::to_string(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK)));
    // The page is the handler's to choose: 7 must still be there at the end, so talk_start may
    // clear the page before this call but not after it.
    psp_store_u16(CTX + 60, 7);
  });
  // A mark of 0 becomes 1, while 1 and 5 stay as they are. The handler still sees the old value,
  // because the change comes after it.
  for (const auto& [mark, after] : std::vector<std::pair<u32, u32>>{{0, 1}, {1, 1}, {5, 5}}) {
    SCOPED_TRACE(mark);
    events.clear();
    psp_store_u16(CTX + 60, 0x4444);
    psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_MARK, mark);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(lt::talk_start::address);
    EXPECT_EQ(events, (Events{"find", "count", "sound 12", "handler 0 page 0 mark " + std::to_string(mark)}));
    EXPECT_EQ(psp_load_u16(CTX + 60), 7u);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), after);
  }
}

TEST_F(TalkStartTest, SwitchRunsTheHandlerOfTheTalkId) {
  const std::vector<std::pair<u32, u32>> handlers = {
      {0, lt::talk_page_select_id0::address}, {1, lt::talk_page_select_id1::address},
      {2, lt::talk_page_select_id2::address}, {3, lt::talk_page_select_id3::address},
      {4, lt::talkstart_id4::address},        {5, lt::talkstart_id5::address},
      {6, lt::talkstart_id6::address},        {7, lt::talkstart_id7::address},
      {8, lt::talkstart_id8::address},        {13, lt::talkstart_id13::address},
      {14, lt::talkstart_id14::address},      {15, lt::talkstart_id15::address},
      {16, lt::talkstart_id16::address},      {17, lt::talkstart_id17::address},
      {18, lt::talkstart_id18::address},      {25, lt::talkstart_id25::address},
      {28, lt::talk_select_for_char::address}, {30, lt::talkstart_id30::address},
      {31, lt::talkstart_id31::address},      {32, lt::talkstart_id32::address},
  };
  // All handlers are faked before the first dispatch, so a jump to the wrong one shows up as a
  // wrong id in events. Each lambda copies its id because it runs long after this loop has moved
  // on.
  for (const auto& [id, address] : handlers) {
    fake_fn(address, [this, id = id] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      events.push_back(std::to_string(id) + " probe " + std::to_string(reg(R_A2)));
    });
  }
  set_table({});
  for (const auto& [id, address] : handlers) {
    for (const u32 probe : {0u, 1u}) {
      events.clear();
      set_talk_id(id);
      reg(R_A0) = CTX;
      reg(R_A1) = CHAR;
      reg(R_A2) = probe;
      call(lt::talk_start_switch::address);
      EXPECT_EQ(events, (Events{std::to_string(id) + " probe " + std::to_string(probe)}));
    }
  }
  // Ids without a handler of their own take the generic table (empty here: script and page 0).
  for (const u32 id : {9u, 12u, 19u, 24u, 26u, 27u, 29u, 33u, 255u}) {
    SCOPED_TRACE(id);
    events.clear();
    set_talk_id(id);
    psp_store_u32(CTX + 44, SCRIPT);
    psp_store_u16(CTX + 60, 0x5555);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    reg(R_A2) = 1;
    call(lt::talk_start_switch::address);
    // No faked handler ran, and a cleared script with page 0 is what the generic path leaves when
    // its table lacks the id. Together they show which branch was taken.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u32(CTX + 44), 0u);
    EXPECT_EQ(psp_load_u16(CTX + 60), 0u);
  }
}

TEST_F(TalkStartTest, GenericTableFindsTheListOfTheTalkId) {
  set_talk_id(21);
  // Id 21 appears twice and the first entry must win; pages 90 to 93 belong to the lists that must
  // not be used.
  set_table({{LISTS, 20}, {LISTS + 0x100, 21}, {LISTS + 0x200, 21}});
  set_list(LISTS, {{0xFFFF, 90, 91}});
  set_list(LISTS + 0x100, {{5, 10, 11}, {6, 12, 13}, {0xFFFF, 14, 15}});
  set_list(LISTS + 0x200, {{0xFFFF, 92, 93}});
  const struct {
    std::set<u32> holding;
    u32 mark, page, evaluated;
  } cases[] = {
      {{5}, 0, 10, 1}, {{5}, 1, 11, 1}, {{6}, 0, 12, 2}, {{5, 6}, 3, 11, 1}, {{}, 0, 14, 2}, {{}, 1, 15, 2},
  };
  // With 5 and 6 both holding and mark 3, the walk stops at the first entry after one evaluation
  // and takes its repeat page 11, just as mark 1 does. With neither holding, two evaluations fail
  // and the 0xFFFF entry gives 14 or 15.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    holding = c.holding;
    EXPECT_EQ(select(c.mark), c.page);
    EXPECT_EQ(evaluated, c.evaluated);
    EXPECT_EQ(psp_load_u32(CTX + 44), SCRIPT);  // the script stays
  }
}

// An 0xFFFF entry ends the walk where it stands: page 40 is taken although condition 5, listed
// after it, holds.
TEST_F(TalkStartTest, GenericDefaultFirstNeedsNoCondition) {
  set_talk_id(3);
  set_table({{LISTS, 3}});
  set_list(LISTS, {{0xFFFF, 40, 41}, {5, 1, 2}});
  holding = {5};
  EXPECT_EQ(select(0), 40u);
  EXPECT_EQ(evaluated, 0u);
}

TEST_F(TalkStartTest, GenericMissingTalkIdDropsTheScript) {
  set_talk_id(44);
  // Ids 43 and 45 lie on both sides of 44, so a match that is merely close would show as page 40.
  set_table({{LISTS, 43}, {LISTS, 45}});
  set_list(LISTS, {{0xFFFF, 40, 41}});
  EXPECT_EQ(select(0), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 44), 0u);
  EXPECT_EQ(evaluated, 0u);
}

// At most 100 conditions are evaluated; an end marker past them is never reached.
TEST_F(TalkStartTest, GenericListBoundedAtOneHundred) {
  set_talk_id(7);
  set_table({{LISTS, 7}});
  std::vector<Cond> conds;
  // Entry i tests condition 200 + i. The last of the hundred, i = 99, has condition 299 with pages
  // 149 and 159; the default after it would give page 33 if it were read.
  for (u32 i = 0; i < 100; ++i) conds.push_back({200 + i, 50 + i, 60 + i});
  conds.push_back({0xFFFF, 33, 34});
  set_list(LISTS, conds);
  EXPECT_EQ(select(0), 0u);
  EXPECT_EQ(evaluated, 100u);
  // Running out of entries gives page 0 but keeps the script, unlike a talk id that the table
  // lacks.
  EXPECT_EQ(psp_load_u32(CTX + 44), SCRIPT);
  // The hundredth condition is still evaluated.
  holding = {299};
  EXPECT_EQ(select(1), 159u);
  EXPECT_EQ(evaluated, 100u);
}

}  // namespace
