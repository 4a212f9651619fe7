// The update's reaction blocks and its tail, entered at a block as the update's table jump does,
// in the update's own frame.
#include <set>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_update_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Events = std::vector<std::string>;

// Made-up routine addresses: the blocks fetch these two callees from the actor's virtual table, so
// a fake is reached only if its address has been planted there.
constexpr u32 QUERY = 0x08C7D100, SLOT248 = 0x08C7D200;
constexpr u32 UPDATE = gt::fam4_frame_update::address;

// Stands in for the routines that the blocks call. The fields set what the fakes answer, and the
// log records calls in order, so one event list checks both the choice and its sequence. The
// variant, byte-pair and kind tests answer without logging, so they never appear in an expected
// list.
class ReactionsTest : public Fam4UpdateTest {
 protected:
  // Returned whole in v0, while the blocks look at the low byte alone; 0x100 therefore counts as a
  // zero answer.
  u32 query_answer = 0;
  u32 variant_test = 0;
  u32 both_bytes = 0;
  // The selectors for which family4_flag_byte_is_clear answers 1; a selector left out answers 0.
  std::set<u32> clear_selectors;
  std::set<u32> flags_set;
  // Guest address of the update frame's +28 slot, noted by enter() so that the gauge fake can
  // check the pointer passed in a1.
  u32 status_slot = 0;

  void SetUp() override {
    Fam4UpdateTest::SetUp();
    // The table entries must hold the fakes' addresses, since the blocks load offsets +84 and +248
    // from the table and call what they find.
    psp_store_u32(VT + 84, QUERY);
    psp_store_u32(VT + 248, SLOT248);
    fake_fn(QUERY, [this] {
      log("query");
      reg(R_V0) = query_answer;
    });
    track(SLOT248, "slot248");
    fake_fn(gt::f4a_kind52_85_variant_test::address, [this] { reg(R_V0) = variant_test; });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] { reg(R_V0) = both_bytes; });
    // Worked out from the kind byte +488, so a row only has to set the kind and this answer cannot
    // disagree with it.
    fake_fn(gt::family4_kind_is_52_62_85::address, [this] {
      reg(R_V0) = u8_at(488) == 52 || u8_at(488) == 85 || u8_at(488) == 62 ? 1 : 0;
    });
    // Logs the selector even when the answer is 0, which lets the rows check that the block asks
    // for 1, then 2, then 0 and stops at the first clear one.
    fake_fn(gt::family4_flag_byte_is_clear::address, [this] {
      log("selector " + str(reg(R_A1)));
      reg(R_V0) = clear_selectors.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(gt::actor_gauge_1914_set::address, [this] {
      EXPECT_EQ(reg(R_A1), status_slot);
      log("gauge");
    });
    for (auto [address, name] : std::initializer_list<std::pair<u32, const char*>>{
             {gt::actor_set_slot_triple::address, "slots"},
             {gt::actor_reset_step_timer_a::address, "timer_a"},
             {gt::actor_reset_step_timer_b::address, "timer_b"},
             {gt::actor_reset_step_timer_c::address, "timer_c"},
             {gt::actor_reset_step_timer_d::address, "timer_d"},
             {gt::actor_reset_step_timer_e::address, "timer_e"},
             {gt::actor_kind_hp_fraction::address, "hp_fraction"},
             {gt::actor_begin_action::address, "begin"},
             {gt::actor_apply_1910_requests::address, "requests"}}) {
      track(address, name);
    }
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flags_set.count(reg(R_A1)) ? 1 : 0;
    });
  }
  // The update as far as a block sees it: its 32-byte frame (s0, s1, s2, ra), the actor in s2 and
  // its family block in s0, then the jump to the block's entry.
  void enter(u32 block) {
    // Opens the frame but never closes it: the tail reloads s0, s1, s2 and ra from these same
    // offsets and gives the 32 bytes back. The offsets here must stay in step with the tail's
    // slots, or the caller's registers come back wrong.
    fake_fn(UPDATE, [this, block] {
      reg(R_SP) -= 32;
      psp_store_u32(reg(R_SP) + 0, reg(R_S0));
      psp_store_u32(reg(R_SP) + 4, reg(R_S1));
      psp_store_u32(reg(R_SP) + 8, reg(R_S2));
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      // The actor replaces s2 only after the caller's s2 has been stored, because the tail
      // restores it from the frame.
      reg(R_S2) = reg(R_A0);
      reg(R_S0) = reg(R_A0) + 1936;
      // Taken after sp has moved, so it is the address the block gets when it adds 28 to its own
      // sp.
      status_slot = reg(R_SP) + 28;
      psp_dispatch(block);
    });
    step(UPDATE);
  }
  // The block's events without the tail's (checked to be there).
  Events run_block(u32 block) {
    // Fits only cases where the tail takes its plain path through the countdown. A matching game
    // event would add a flag query or drop the count, and the comparison with TAIL_EVENTS would
    // fail.
    enter(block);
    Events e = take();
    EXPECT_GE(e.size(), TAIL_EVENTS.size());
    // The size check above does not stop the test, so the min keeps the iterator inside a list
    // that is shorter than the tail.
    Events tail(e.end() - static_cast<long>(std::min(e.size(), TAIL_EVENTS.size())), e.end());
    EXPECT_EQ(tail, TAIL_EVENTS);
    e.resize(e.size() - tail.size());
    return e;
  }
  // Writes the counters from part 0 on, 8 bytes apart: part 4's lands at 1410 + 32 = 1442. Parts
  // beyond the list keep their old value, and a ninth entry falls just past the eight that the
  // block sums.
  void parts(std::initializer_list<u32> counters) {
    u32 n = 0;
    for (u32 c : counters) put8(1410 + 8 * n++, c);
  }
};

struct Case {
  const char* name;
  u32 block, kind, group, sub;
  // Written in this order to bytes +1520, +1522, +640 and +646, word +1592 and byte +1313 before
  // the block is entered.
  u32 down, held1522, ground, part, flags1592, gauge_code;
  Events events;
};

TEST_F(ReactionsTest, BlocksPickTheirActions) {
  constexpr u32 G5 = 0x09b40568, R45 = 0x09b40620, R47 = 0x09b40744, R44 = 0x09b40788, R037 = 0x09b408f8,
                R05 = 0x09b409e4, ADV = 0x09b40b20, R420 = 0x09b40c68, R416 = 0x09b41110, R41213 = 0x09b4113c;
  // The rows pair each choice with its near misses. Sub-action 29 leads to (4, 30) from group 4
  // but to (4, 9) from group 0, as the block compares the whole pair, whereas the advance block
  // gives (4, 33) for sub-action 45 in either group. The kept rows expect no timer reset either.
  const Case cases[] = {
      {"g5 down", G5, 51, 0, 1, 1, 0, 2, 0, 0, 0, {"change 5 1 2"}},
      {"g5 ground", G5, 51, 0, 1, 0, 0, 2, 0, 0, 0, {"change 5 3 2"}},
      {"g5 plain", G5, 51, 0, 1, 0, 0, 0, 0, 0, 0, {"change 5 0 2"}},
      {"45 down", R45, 53, 0, 1, 1, 0, 0, 0, 0, 0, {}},
      {"45 kind53 calm", R45, 53, 0, 1, 0, 0, 0, 0, 0, 0, {"change 4 24 2"}},
      {"45 kind53 rage", R45, 53, 0, 1, 0, 0, 0, 0, 0x20, 0, {"gauge", "slots", "change 4 5 2"}},
      {"45 kind89 rage", R45, 89, 0, 1, 0, 0, 0, 0, 0x20, 0, {"change 4 24 2"}},
      {"45 kind89 calm", R45, 89, 0, 1, 0, 0, 0, 0, 0, 0, {"gauge", "slots", "change 4 5 2"}},
      {"45 kind53 code", R45, 53, 0, 1, 0, 0, 0, 0, 0, 3, {"gauge", "slots", "change 4 5 2"}},
      {"47", R47, 51, 0, 1, 0, 0, 0, 0, 0, 0, {"change 4 7 2"}},
      {"47 kept", R47, 51, 4, 7, 0, 0, 0, 0, 0, 0, {}},
      {"44 kept 9", R44, 51, 4, 9, 1, 0, 0, 0, 0, 0, {}},
      {"44 kept 27", R44, 51, 4, 27, 0, 0, 0, 0, 0, 0, {}},
      {"44 down 29", R44, 51, 4, 29, 1, 0, 0, 0, 0, 0, {"timer_a", "change 4 30 2"}},
      {"44 down 25", R44, 51, 4, 25, 1, 0, 0, 0, 0, 0, {"timer_a", "change 4 27 2"}},
      {"44 down 26", R44, 51, 4, 26, 1, 0, 0, 0, 0, 0, {"timer_a", "change 4 27 2"}},
      {"44 down other", R44, 51, 0, 29, 1, 0, 0, 0, 0, 0, {"timer_a", "change 4 9 2"}},
      {"44 calm 29", R44, 51, 4, 29, 0, 0, 0, 0, 0, 0, {"timer_a", "change 4 4 2"}},
      {"44 calm kept 4", R44, 51, 4, 4, 0, 0, 0, 0, 0, 0, {}},
      {"44 calm kept 7", R44, 51, 4, 7, 0, 0, 0, 0, 0, 0, {}},
      {"44 down 4", R44, 51, 4, 4, 1, 0, 0, 0, 0, 0, {"timer_a", "change 4 9 2"}},
      {"037 plain", R037, 51, 0, 1, 0, 0, 0, 0, 0, 0, {"timer_e", "change 0 37 2"}},
      {"037 kept", R037, 51, 0, 37, 0, 0, 0, 0, 0, 0, {}},
      {"037 kept 47", R037, 51, 4, 7, 0, 0, 0, 0, 0, 0, {}},
      {"05 down 29", R05, 51, 4, 29, 1, 0, 0, 0, 0, 0, {"timer_c", "change 0 45 2"}},
      {"05 down 26", R05, 51, 4, 26, 1, 0, 0, 0, 0, 0, {"timer_c", "change 0 44 2"}},
      {"05 down other", R05, 51, 0, 5, 1, 0, 0, 0, 0, 0, {"timer_c", "change 0 19 2"}},
      {"05 calm", R05, 51, 4, 26, 0, 0, 0, 0, 0, 0, {"timer_c", "change 0 5 2"}},
      {"05 kept", R05, 51, 0, 5, 0, 0, 0, 0, 0, 0, {}},
      {"05 kept 47", R05, 51, 4, 7, 0, 0, 0, 0, 0, 0, {}},
      {"adv 45", ADV, 51, 4, 45, 0, 0, 0, 0, 0, 0, {"begin", "change 4 33 2"}},
      {"adv 0 45", ADV, 51, 0, 45, 0, 0, 0, 0, 0, 0, {"begin", "change 4 33 2"}},
      {"adv 44", ADV, 51, 0, 44, 0, 0, 0, 0, 0, 0, {"begin", "change 4 32 2"}},
      {"adv 36", ADV, 51, 0, 36, 0, 0, 0, 0, 0, 0, {"begin", "change 4 19 2"}},
      {"adv 19", ADV, 51, 0, 19, 0, 0, 0, 0, 0, 0, {"begin", "change 4 11 2"}},
      {"adv 37", ADV, 51, 0, 37, 0, 0, 0, 0, 0, 0, {"begin", "change 0 38 2"}},
      {"adv 5", ADV, 51, 0, 5, 0, 0, 0, 0, 0, 0, {"begin", "change 0 4 2"}},
      {"adv 3", ADV, 51, 0, 3, 0, 0, 0, 0, 0, 0, {"begin", "change 0 26 2"}},
      {"adv 6", ADV, 51, 0, 6, 0, 0, 0, 0, 0, 0, {"begin"}},
      {"420", R420, 51, 4, 20, 0, 0, 0, 0, 0, 0, {"change 4 20 2"}},
      {"416", R416, 51, 4, 16, 0, 0, 0, 0, 0, 0, {"timer_d", "change 4 16 2"}},
      {"41213 kept 7", R41213, 51, 4, 7, 1, 0, 0, 0, 0, 0, {}},
      {"41213 kept 14", R41213, 51, 4, 14, 0, 0, 0, 0, 0, 0, {}},
      {"41213 down", R41213, 51, 4, 12, 1, 0, 0, 0, 0, 0, {"timer_b", "change 4 14 2"}},
      {"41213 kept 12", R41213, 51, 4, 12, 0, 0, 0, 0, 0, 0, {}},
      {"41213 kept 13", R41213, 51, 4, 13, 0, 0, 0, 0, 0, 0, {}},
  };
  // Every field of the row is rewritten each time, so nothing set by an earlier row leaks into the
  // next. The byte-pair answer stays 0 throughout, which keeps the (0, 37) rows out of the group 6
  // branch.
  for (const Case& c : cases) {
    put8(488, c.kind);
    pair(c.group, c.sub);
    put8(1520, c.down);
    put8(1522, c.held1522);
    put8(640, c.ground);
    put8(646, c.part);
    put32(1592, c.flags1592);
    put8(1313, c.gauge_code);
    EXPECT_EQ(run_block(c.block), c.events) << c.name;
  }
  // +1555 decides group 5's second case.
  put8(1520, 0);
  // The air state is set as well, to show the order of the tests: +1555 is asked first, so the
  // result is (5, 2) and not (5, 3).
  put8(640, 2);
  flag1555 = 1;
  EXPECT_EQ(run_block(G5), Events{"change 5 2 2"});
  flag1555 = 0;
  // Kind 52 cannot take the (4, 24) shortcut, so the block reaches the variant test, whose answer
  // of 1 turns (4, 5) into (4, 25).
  put8(488, 52);
  variant_test = 1;
  EXPECT_EQ(run_block(R45), (Events{"gauge", "slots", "change 4 25 2"}));
  variant_test = 0;
}

TEST_F(ReactionsTest, ToZero37PrefersTheDownAndHeldWaits) {
  constexpr u32 R037 = 0x09b408f8;
  struct Row {
    u32 down, held, both, group, sub;
    Events events;
  };
  // The byte-pair answer is set apart from the two bytes to reach each path. With both bytes set,
  // down wins. With the answer 1 but both bytes 0, the block falls through and resets the timer a
  // second time. With the answer 0, the down byte is not consulted and (0, 37) follows.
  for (const Row& r : {Row{1, 1, 1, 0, 1, {"timer_e", "hp_fraction", "change 6 0 2"}},
                       Row{0, 1, 1, 0, 1, {"timer_e", "hp_fraction", "change 6 1 2"}},
                       Row{0, 0, 1, 0, 1, {"timer_e", "hp_fraction", "timer_e", "change 0 37 2"}},
                       Row{0, 0, 1, 0, 37, {"timer_e", "hp_fraction"}}, Row{1, 0, 0, 0, 1, {"timer_e", "change 0 37 2"}}}) {
    put8(1520, r.down);
    put8(1522, r.held);
    both_bytes = r.both;
    pair(r.group, r.sub);
    EXPECT_EQ(run_block(R037), r.events);
  }
}

TEST_F(ReactionsTest, TurnSideFollowsTheThrowDirection) {
  constexpr u32 R41213 = 0x09b4113c;
  struct Row {
    u32 direction, yaw, sub;
  };
  // The difference is cut to 16 bits and compared with 0x8001, so exactly half a turn, 0x8000,
  // still gives 13 and 0x8001 gives 12. A yaw of 0x10000 wraps: 0x4000 - 0x10000 keeps 0x4000,
  // giving 13. Direction 0 with yaw 0x4000 leaves 0xC000, giving 12.
  for (const Row& r : {Row{0x4000, 0, 13}, Row{0xC000, 0, 12}, Row{0x8000, 0, 13}, Row{0x8001, 0, 12},
                       Row{0x4000, 0x10000, 13}, Row{0, 0x4000, 12}, Row{0x1000, 0x1000, 13}}) {
    // Any pair other than (4, 7), (4, 14), (4, 12) and (4, 13) will do; those four would make the
    // block leave the action alone.
    pair(0, 1);
    put8(1520, 0);
    put16(864, r.direction);
    put32(500, r.yaw);
    EXPECT_EQ(run_block(R41213), (Events{"timer_b", "change 4 " + str(r.sub) + " 2"})) << r.direction << " " << r.yaw;
  }
}

TEST_F(ReactionsTest, PartReactionsByKindPartAndCounters) {
  constexpr u32 PARTS = 0x09b40c8c;
  struct Row {
    const char* name;
    // The total is total_rest + counter4, since the first goes to part 0 and the second to part 4.
    // Part 4's counter must reach 2 before the selectors are asked.
    u32 kind, ground, part, counter4, total_rest, query;
    std::set<u32> selectors;
    Events events;
  };
  // The limit on the total is 4: with part 3 hit on kind 52, a total of 3 gives (4, 0) and 4 gives
  // (4, 3). Kind 51 numbers its parts differently, reaching (4, 3) from part 1, and it asks the
  // query before looking at the total, so that event shows in each of its rows.
  const Row rows[] = {
      {"air", 52, 2, 4, 2, 10, 0, {1}, {"requests", "change 4 7 2"}},
      {"52 sel1", 52, 0, 4, 2, 10, 0, {1, 2}, {"requests", "selector 1", "change 4 22 2"}},
      {"52 sel2", 85, 0, 4, 2, 10, 0, {2, 0}, {"requests", "selector 1", "selector 2", "change 4 23 2"}},
      {"52 sel0", 52, 0, 4, 3, 10, 0, {0}, {"requests", "selector 1", "selector 2", "selector 0", "change 4 21 2"}},
      {"52 no sel", 52, 0, 4, 2, 10, 0, {}, {"requests", "selector 1", "selector 2", "selector 0", "change 4 1 2"}},
      {"52 counter 1", 52, 0, 4, 1, 10, 0, {1}, {"requests", "change 4 1 2"}},
      {"62 no sel", 62, 0, 4, 2, 10, 0, {1}, {"requests", "change 4 1 2"}},
      {"52 few", 52, 0, 3, 0, 3, 0, {}, {"requests", "change 4 0 2"}},
      {"52 part 3", 52, 0, 3, 0, 4, 0, {}, {"requests", "change 4 3 2"}},
      {"52 part 2", 52, 0, 2, 0, 4, 0, {}, {"requests", "change 4 2 2"}},
      {"52 part 1", 52, 0, 1, 0, 4, 0, {}, {"requests", "change 4 1 2"}},
      {"52 part 0 q0", 52, 0, 0, 0, 4, 0x100, {}, {"requests", "query", "change 4 18 2"}},
      {"52 part 0 q1", 52, 0, 0, 0, 4, 1, {}, {"requests", "query", "change 4 1 2"}},
      {"51 few q0", 51, 0, 2, 0, 0, 0, {}, {"requests", "query", "change 4 0 2"}},
      {"51 few q1", 51, 0, 2, 0, 0, 1, {}, {"requests", "query", "change 4 2 2"}},
      {"51 part 1", 51, 0, 1, 0, 8, 0, {}, {"requests", "query", "change 4 3 2"}},
      {"51 part 4", 51, 0, 4, 0, 8, 0, {}, {"requests", "query", "change 4 1 2"}},
  };
  for (const Row& r : rows) {
    put8(488, r.kind);
    put8(640, r.ground);
    put8(646, r.part);
    parts({r.total_rest, 0, 0, 0, r.counter4, 0, 0, 0});
    query_answer = r.query;
    clear_selectors = r.selectors;
    EXPECT_EQ(run_block(PARTS), r.events) << r.name;
  }
  // The total is the eight counters' sum as a signed halfword; the ninth slot does not count.
  put8(488, 52);
  put8(640, 0);
  put8(646, 3);
  // 1 + 2 = 3 stays under the limit of 4; counting the ninth value would make 203 and select (4,
  // 3) instead.
  parts({1, 0, 0, 0, 0, 0, 0, 2, 200});
  EXPECT_EQ(run_block(PARTS), (Events{"requests", "change 4 0 2"}));
  // The eighth counter alone reaches 4, which proves that the sum includes the last part.
  parts({0, 0, 0, 0, 0, 0, 0, 4});
  EXPECT_EQ(run_block(PARTS), (Events{"requests", "change 4 3 2"}));
}

TEST_F(ReactionsTest, Kind61GoesToGroup4OnTheGroundAndKind52CallsItsSlot) {
  constexpr u32 R61 = 0x09b41070;
  put8(488, 61);
  // A non-zero start makes the clearing visible: the block zeroes +1205 only together with the
  // change, so off the ground the 3 must survive.
  put8(1205, 3);
  EXPECT_EQ(run_block(R61), Events{"change 4 0 2"});
  EXPECT_EQ(u8_at(1205), 0u);
  put8(640, 1);
  put8(1205, 3);
  EXPECT_TRUE(run_block(R61).empty());
  EXPECT_EQ(u8_at(1205), 3u);
  struct Row {
    u32 kind, group, sub, mark;
    bool calls;
  };
  // The slot call needs kind 52 or 85, the exact pair (3, 10) and a mark of exactly 1; each
  // failing row breaks one of these. The ground byte is still 1 here and plays no part in this
  // branch.
  for (const Row& r : {Row{52, 3, 10, 1, true}, Row{85, 3, 10, 1, true}, Row{52, 3, 10, 2, false},
                       Row{52, 3, 9, 1, false}, Row{62, 3, 10, 1, false}, Row{51, 3, 10, 1, false}}) {
    put8(488, r.kind);
    pair(r.group, r.sub);
    put8(1153, r.mark);
    EXPECT_EQ(run_block(R61), r.calls ? Events{"slot248"} : Events{}) << r.kind;
  }
}

TEST_F(ReactionsTest, TailRunsTheActionTwiceWhenItChanged) {
  constexpr u32 R47 = 0x09b40744;
  // Already in (4, 7), the block does nothing, so the log holds the tail's events alone.
  pair(4, 7);
  changed_on_run = 1;
  enter(R47);
  // The changed byte is tested once, after the first run, and cleared after the second, so a
  // change costs one extra run and never a loop.
  EXPECT_EQ(take(), (Events{"count", "clear1555", "run", "run", "tint"}));
  EXPECT_EQ(u8_at(1207), 0u);
  flag1555 = 1;
  // The three bytes start at 0 so that the 2s found afterwards can only come from this pass
  // through the tail.
  put8(1397, 0);
  put8(630, 0);
  put8(1216, 0);
  enter(R47);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u8_at(1216), 2u);
  take();
}

TEST_F(ReactionsTest, TailEntranceIntoGroup6) {
  // A block that changes nothing for a down actor, and an area whose ids need no remapping.
  constexpr u32 R47 = 0x09b40620;
  put8(1520, 1);
  psp_store_u32(0x09A4F060, 0x08E50000);
  psp_store_u32(0x08E50000 + 644, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);
  struct Row {
    u32 event, kind, flag, id, sub;
    u32 size_variant;
  };
  // For event 10510 the size variant picks the sub-action: 0 gives 9, while any non-zero halfword,
  // here 0xFFFF, gives 10. The other two events ignore it.
  for (const Row& r : {Row{10111, 52, 327, 4, 2, 0}, Row{10111, 85, 327, 4, 2, 0}, Row{10302, 51, 330, 97, 3, 0},
                       Row{10302, 61, 330, 97, 3, 0}, Row{10510, 53, 342, 90, 9, 0}, Row{10510, 89, 342, 90, 10, 0xFFFF}}) {
    // The scene byte and the kind have to be set again for each row, because the steps at the end
    // of the loop body leave them at 2 and 62.
    psp_store_u16(STATE + 438034, r.event);
    psp_store_u16(STATE + 438030, r.id);
    psp_store_u8(STATE + 1058, 1);
    put8(488, r.kind);
    // The actor's area must pass two tests: remapped, it has to equal the event's id, and
    // unmapped, it has to equal the area id in the game state.
    put16(666, r.id);
    put16(1198, r.size_variant);
    pair(4, 7);
    flags_set.clear();
    enter(R47);
    // The entrance uses mode 1, unlike the blocks' mode 2, and jumps past the countdown, so no
    // count is logged.
    EXPECT_EQ(take(), (Events{"flag " + str(r.flag), "change 6 " + str(r.sub) + " 1", "clear1555", "run", "tint"}))
        << r.event << " " << r.kind;
    // Already in group 6: no change, and no count either.
    pair(6, 0);
    enter(R47);
    EXPECT_EQ(take(), (Events{"flag " + str(r.flag), "clear1555", "run", "tint"}));
    // Flag set: the count runs.
    flags_set.insert(r.flag);
    pair(4, 7);
    enter(R47);
    EXPECT_EQ(take(), (Events{"flag " + str(r.flag), "count", "clear1555", "run", "tint"}));
    flags_set.clear();
    // Another area id or the scene not running: no change and no count.
    psp_store_u16(STATE + 438030, r.id + 1);
    enter(R47);
    EXPECT_EQ(take(), (Events{"flag " + str(r.flag), "clear1555", "run", "tint"}));
    psp_store_u16(STATE + 438030, r.id);
    // The scene byte has to be exactly 1; another non-zero value such as 2 also blocks the
    // entrance.
    psp_store_u8(STATE + 1058, 2);
    enter(R47);
    EXPECT_EQ(take(), (Events{"flag " + str(r.flag), "clear1555", "run", "tint"}));
    // A kind outside the row: the count.
    put8(488, 62);
    enter(R47);
    EXPECT_EQ(take(), TAIL_EVENTS);
  }
  // Another actor id: the count.
  psp_store_u16(STATE + 438034, 10111);
  // Puts back what the loop left changed, so that the actor's area, 5 where event 10111 wants 4,
  // is the one condition that fails. It is checked after the flag, hence the query in the log.
  psp_store_u8(STATE + 1058, 1);
  put8(488, 52);
  put16(666, 5);
  enter(R47);
  EXPECT_EQ(take(), (Events{"flag 327", "count", "clear1555", "run", "tint"}));
}

}  // namespace
