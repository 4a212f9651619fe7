// The em14 action switch and its eight group dispatchers: which handler each row or value runs,
// with which a1, and the bounds that run nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em14.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;

// The guest address that stands for the monster's record. Every dispatcher is called with it in
// a0, and the logging fakes check that it is still there when a handler is entered.
constexpr u32 MONSTER = 0x08C00000;
// A marker, not an a1 value to match: the checks replace it with the table's address. It cannot
// clash with an a1 a row names, since those are 0 to 3 and 16.
constexpr u32 TABLE_A1 = 0xFFFFFFFFu;  // the row leaves a1 = its dispatcher's table

// One expected dispatch: entry is the case address written into the jump table, handler the
// function that must run, a1 its second argument. Compare chains have no table, so their rows
// carry entry 0.
struct Row {
  u32 entry, handler, a1;
};

class Em14ActionDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
  }

  // Fakes every handler of `rows`, each call logged (handler, a1).
  void fake_handlers(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      // Rows may share a handler, as group 0 does at indexes 17, 33 and 34 with 0x09D20858; each
      // address is faked once per test.
      if (faked(r.handler)) continue;
      const u32 h = r.handler;
      fake_logged(h, "handler", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
      faked_list.push_back(h);
    }
  }
  bool faked(u32 h) const {
    for (u32 f : faked_list) if (f == h) return true;
    return false;
  }

  // Each row reached through index k of `table`, the word pointing at it.
  void check_table_dispatch(u32 dispatcher, u32 table, u32 bound, const std::vector<Row>& rows) {
    fake_handlers(rows);
    for (u32 k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(k);
      // The test lays out the table itself, one four-byte word per index, so index k reaches row k
      // by its own choice; the order held in the overlay's data is not what is checked.
      psp_store_u32(table + 4 * k, rows[k].entry);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, k);
      call_log.clear();
      // Set again before each dispatch, because a0 is an argument register and a call need not
      // preserve it.
      reg(R_A0) = MONSTER;
      call(dispatcher);
      // ASSERT rather than EXPECT, since the next lines index call_log[0]. A failure leaves only
      // this helper, skipping its remaining indexes, and the calling test goes on.
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, rows[k].handler);
      EXPECT_EQ(call_log[0].arg(1), rows[k].a1 == TABLE_A1 ? table : rows[k].a1);
    }
    // At and past the bound nothing runs, and the table word is not read (it would be a miss).
    for (u32 k : {bound, bound + 1, 255u}) {
      SCOPED_TRACE(k);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, k);
      call_log.clear();
      reg(R_A0) = MONSTER;
      call(dispatcher);
      EXPECT_TRUE(call_log.empty());
    }
  }

  // Every index 0..40 of a compare chain: the handler of its value (a1 = the index), or none.
  void check_chain(u32 dispatcher, const std::vector<std::pair<u32, u32>>& values) {
    std::vector<Row> rows;
    // Only the handler field matters here: fake_handlers reads nothing else from a row.
    for (const auto& v : values) rows.push_back({0, v.second, 0});
    fake_handlers(rows);
    // The highest value any chain compares is 36, so this range also covers the gaps between
    // values, such as 4 and 5 in group 3, and some indexes past the end.
    for (u32 k = 0; k <= 40; ++k) {
      SCOPED_TRACE(k);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, k);
      call_log.clear();
      reg(R_A0) = MONSTER;
      call(dispatcher);
      // Zero means no handler is due, which works because no listed handler has address 0.
      u32 expect = 0;
      for (const auto& v : values) if (v.first == k) expect = v.second;
      if (expect == 0) {
        EXPECT_TRUE(call_log.empty());
      } else {
        ASSERT_EQ(call_log.size(), 1u);
        EXPECT_EQ(call_log[0].fn, expect);
        EXPECT_EQ(call_log[0].arg(1), k);
      }
    }
  }

  // Handlers already faked in this test. GoogleTest builds a new fixture object for each test, so
  // the list starts empty, but it carries over between several check_chain calls in one test.
  std::vector<u32> faked_list;
};

// Runs the real group dispatchers beneath the top-level switch and fakes only the final handlers,
// so both levels and the a1 that survives them are checked together.
TEST_F(Em14ActionDispatchTest, GroupTableRunsTheGroupDispatcherAndNotesThePair) {
  const u32 cases[8] = {em::psp_func_09D1E3E4::address, em::psp_func_09D1E3F4::address,
                        em::psp_func_09D1E404::address, em::psp_func_09D1E414::address,
                        em::psp_func_09D1E424::address, em::psp_func_09D1E434::address,
                        em::psp_func_09D1E444::address, em::psp_func_09D1E454::address};
  // Through each group's dispatcher to the handler of index 0 (16 for group 7).
  const Row first[8] = {{em::psp_func_09D263BC::address, 0x09D1FC18, TABLE_A1},
                        {em::psp_func_09D26624::address, 0x09D21308, TABLE_A1},
                        {em::psp_func_09D2670C::address, 0x09D21AB0, TABLE_A1},
                        {0, 0x09D23008, 0},
                        {em::psp_func_09D269FC::address, 0x09D23900, TABLE_A1},
                        {0, 0x09D256C0, 0},
                        {0, 0x09D24DF8, 0},
                        {0, 0x09D26260, 16}};
  // Zero marks the groups that dispatch by comparison. For them no table word is written, and
  // their rows name a1 outright, so the zero is never used as an expected value.
  const u32 tables[8] = {EM14_GROUP0_CASES, EM14_GROUP1_CASES, EM14_GROUP2_CASES, 0, EM14_GROUP4_CASES, 0, 0, 0};
  for (u32 g = 0; g < 8; ++g) {
    psp_store_u32(EM14_ACTION_GROUP_CASES + 4 * g, cases[g]);
    if (tables[g] != 0) psp_store_u32(tables[g], first[g].entry);
    const u32 h = first[g].handler;
    // Each fake overwrites the pair with 1/2. If the switch noted the pair after its handler
    // returned, +1121 would hold 2 instead of 0 or 16 and the check below would fail.
    fake_logged(h, "handler", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // A handler that starts another action does not change what was noted.
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 1);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 2);
    });
  }
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    call_log.clear();
    // Group 7 answers index 16 alone; index 0 would run nothing there and leave the log empty.
    const u32 index = g == 7 ? 16 : 0;
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
    reg(R_A0) = MONSTER;
    call(em::em14_action_dispatch::address);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, first[g].handler);
    EXPECT_EQ(call_log[0].arg(1), first[g].a1 == TABLE_A1 ? tables[g] : first[g].a1);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), index);
  }
  // The pair is noted before the group is compared with 8, so an out-of-range group runs nothing
  // but is still recorded. Index 7 differs from the 16 left by the loop above, so a missing store
  // would show.
  for (u32 g : {8u, 9u, 255u}) {
    SCOPED_TRACE(g);
    call_log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 7);
    reg(R_A0) = MONSTER;
    call(em::em14_action_dispatch::address);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 7u);
  }
}

TEST_F(Em14ActionDispatchTest, GroupZeroRows) {
  const u32 handlers[35] = {0x09D1FC18, 0x09D1FCF8, 0x09D1FD80, 0x09D1FF08, 0x09D1FF98, 0x09D20038, 0x09D20128,
                            0x09D20200, 0x09D202A8, 0x09D202B0, 0x09D20350, 0x09D20458, 0x09D20530, 0x09D20538,
                            0x09D20610, 0x09D20618, 0x09D20738, 0x09D20858, 0x09D208D8, 0x09D20A58, 0x09D20A60,
                            0x09D20B98, 0x09D20D20, 0x09D20DA0, 0x09D20E80, 0x09D20F60, 0x09D20FD0, 0x09D20FD8,
                            0x09D20E80, 0x09D21110, 0x09D20F60, 0x09D20F60, 0x09D20F60, 0x09D20858, 0x09D20858};
  std::vector<Row> rows;
  // Row entries lie 16 bytes apart: row 34 is 0x09D263BC + 0x220 = 0x09D265DC, the last row's
  // label.
  for (u32 k = 0; k < 35; ++k) rows.push_back({em::psp_func_09D263BC::address + 16 * k, handlers[k], TABLE_A1});
  // With 35 rows and a bound of 38, the helper runs indexes 0 to 34 and then 38, 39 and 255; 35 to
  // 37 are not visited.
  check_table_dispatch(em::em14_group0_dispatch::address, EM14_GROUP0_CASES, 38, rows);
}

TEST_F(Em14ActionDispatchTest, GroupOneRows) {
  const u32 handlers[11] = {0x09D21308, 0x09D213D0, 0x09D213D8, 0x09D214D8, 0x09D21580, 0x09D216C8,
                            0x09D21770, 0x09D21838, 0x09D21580, 0x09D213D8, 0x09D21968};
  std::vector<Row> rows;
  for (u32 k = 0; k < 11; ++k) rows.push_back({em::psp_func_09D26624::address + 16 * k, handlers[k], TABLE_A1});
  check_table_dispatch(em::em14_group1_dispatch::address, EM14_GROUP1_CASES, 11, rows);
}

TEST_F(Em14ActionDispatchTest, GroupTwoRows) {
  const u32 handlers[21] = {0x09D21AB0, 0x09D21B90, 0x09D21C20, 0x09D21D30, 0x09D21DD0, 0x09D21F60, 0x09D22010,
                            0x09D22108, 0x09D22220, 0x09D22350, 0x09D22478, 0x09D22508, 0x09D22688, 0x09D228D0,
                            0x09D22990, 0x09D22BC8, 0x09D22BC8, 0x09D22BC8, 0x09D22D28, 0x09D22DD0, 0x09D22F60};
  std::vector<Row> rows;
  for (u32 k = 0; k < 21; ++k) {
    // Rows 15 to 17 share one handler and pass 0, 1 and 2, so row 16 expects a1 = 1.
    rows.push_back({em::psp_func_09D2670C::address + 16 * k, handlers[k], k >= 15 && k <= 17 ? k - 15 : TABLE_A1});
  }
  check_table_dispatch(em::em14_group2_dispatch::address, EM14_GROUP2_CASES, 30, rows);
}

TEST_F(Em14ActionDispatchTest, GroupFourRows) {
  const struct {
    // A shared handler does not always get a number: 0x09D23CE8 and 0x09D24770 do, while
    // 0x09D24A98 serves rows 16 and 22 with the table address in both.
    u32 handler, a1;
  } cells[23] = {{0x09D23900, TABLE_A1}, {0x09D23998, TABLE_A1}, {0x09D23A30, TABLE_A1}, {0x09D23AC8, TABLE_A1},
                 {0x09D23B60, TABLE_A1}, {0x09D23CE8, 0},        {0x09D23F80, TABLE_A1}, {0x09D24128, TABLE_A1},
                 {0x09D241C0, TABLE_A1}, {0x09D24338, TABLE_A1}, {0x09D244B8, TABLE_A1}, {0x09D24550, TABLE_A1},
                 {0x09D24638, TABLE_A1}, {0x09D24770, 0},        {0x09D24A30, TABLE_A1}, {0x09D23CE8, 1},
                 {0x09D24A98, TABLE_A1}, {0x09D24BB8, TABLE_A1}, {0x09D24CA8, TABLE_A1}, {0x09D23CE8, 2},
                 {0x09D23CE8, 3},        {0x09D24770, 1},        {0x09D24A98, TABLE_A1}};
  std::vector<Row> rows;
  for (u32 k = 0; k < 23; ++k) rows.push_back({em::psp_func_09D269FC::address + 16 * k, cells[k].handler, cells[k].a1});
  check_table_dispatch(em::em14_group4_dispatch::address, EM14_GROUP4_CASES, 24, rows);
}

TEST_F(Em14ActionDispatchTest, CompareChainDispatchers) {
  // Indexes 35 and 36 run the same handler, which can tell them apart by a1.
  check_chain(em::em14_group3_dispatch::address,
              {{0, 0x09D23008}, {3, 0x09D230B8}, {6, 0x09D23148}, {7, 0x09D23240}, {15, 0x09D233A0},
               {17, 0x09D234E0}, {27, 0x09D23620}, {28, 0x09D236D0}, {29, 0x09D23750}, {30, 0x09D23800},
               {35, 0x09D23880}, {36, 0x09D23880}});
  check_chain(em::em14_group6_dispatch::address, {{0, 0x09D24DF8}, {1, 0x09D250F0}, {2, 0x09D254E8}});
  check_chain(em::em14_group7_dispatch::address, {{16, 0x09D26260}});
}

TEST_F(Em14ActionDispatchTest, GroupFiveMarks698BeforeItsHandler) {
  check_chain(em::em14_group5_dispatch::address, {{0, 0x09D256C0}, {1, 0x09D25918}, {2, 0x09D25BC0}, {3, 0x09D25E90}});
  std::vector<u32> marks;
  // Takes over index 3's handler to read the halfword on entry, which shows that the mark is
  // stored before the handler runs and not merely by the time the dispatcher returns.
  fake_fn(0x09D25E90, [&] { marks.push_back(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_)); });
  // Index 3 reaches the handler; 4 and 200 match no value, yet the mark must still be written.
  for (u32 k : {3u, 4u, 200u}) {
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0x1234);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, k);
    reg(R_A0) = MONSTER;
    call(em::em14_group5_dispatch::address);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  }
  // A single entry, because only index 3 ran the handler; a store made after the call would have
  // recorded 0x1234 instead.
  EXPECT_EQ(marks, std::vector<u32>{5u});
}

}  // namespace
