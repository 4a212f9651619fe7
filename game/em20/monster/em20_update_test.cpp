// The em20 per-frame update, one routine with its reactions and its frame tail: the
// alternate-frame flag, the area steps, the countdown, the reaction the vitals result picks (or
// the tail when it picks none); the vitals reactions, the hit-point reaction and the indexed
// reactions, each entered through the update's real table; and the frame tail every path ends at,
// which releases the update's frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

// A run of the real update that hands a reaction over through its table: the update's own steps
// and the tail's callees are quiet fakes (the vitals pick table word 0, the area number 0 makes no
// area step, no trigger play data), and each run of the action's routine is `on_run`.
class UpdateRun : public GuestTest {
 protected:
  // The derived fixtures call this before they install their own fakes, then finish with
  // enter_through_the_update, which replaces the update's surroundings but not the reactions.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
  }
  // The real update runs up to its table jump and the reaction under test is the jump's target.
  // This sets everything but word 0 of the vitals table and the actor's vtable pointer. The caller
  // stores that pointer, and each run writes word 0 with the entry it wants, so one setup serves
  // many entries.
  void enter_through_the_update(u32 actor, u32 vtable, u32 frame_query, u32 game_state, std::function<void()> on_run) {
    namespace gt = game::game_task;
    psp_store_u32(vtable + GAME_ACTOR_VT_FRAME_QUERY, frame_query);
    psp_store_u32(GAME_STATE_PTR, game_state);
    // Entry 0 is the one read for area number 0, and selector 9 makes no area step. The area
    // number itself is not written here, so it has to read as 0; another number would look up
    // another entry and could call area routines that have no fake.
    psp_store_u16(MAP_VARIANT_TABLE, 9);
    // The update ignores what these five return, so empty bodies are enough. The first two run
    // before the reaction, the others in the tail; actor_update_1908 is reached only for kinds 6
    // and 38 with byte 1458 at 2 or more.
    for (u32 fn : {u32{gt::actor_status_tick::address}, u32{gt::actor_update_state_flags_a::address},
                   u32{gt::actor_update_1908::address}, u32{gt::actor_countdown_1912_tick::address},
                   u32{gt::actor_clear_bytes_975_1555::address}})
      fake_fn(fn, [] {});
    // An answer of 1 sends the update down the branch that clears the alternate-frame flag, so it
    // does not ask em20_is_action_4_25_to_27 and that routine needs no fake.
    fake_fn(frame_query, [] { kit::reg(R_V0) = 1; });
    // Code 0 is below the table's 19 entries, so the update jumps through word 0.
    fake_fn(gt::actor_update_vitals::address, [] { kit::reg(R_V0) = 0; });
    // The tail runs the action's routine after the reaction, which makes it the place to check
    // that the reaction left s0, s1 and sp as the update set them. A reaction that moved sp would
    // make the tail restore the saved registers from the wrong slots. The callback runs once per
    // update while the action-changed marker stays 0.
    fake_fn(game::em20::em20_run_action_group::address, [this, actor, on_run] {
      EXPECT_EQ(reg(R_S1), actor);
      EXPECT_EQ(reg(R_S0), actor + 1936);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32) << "inside the update's frame";
      on_run();
    });
  }
};

namespace update {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, FRAME_QUERY = 0x08C20000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 REACTION = 0x08C30000;  // reaction n is REACTION + 0x100 n
// The tail is not replaced in this fixture. The address serves as a marker that the fake of the
// action's routine puts in exit when the update got there without a table reaction.
constexpr u32 TAIL = em::em20_frame_tail_entry::address;

constexpr u32 STATUS = gt::actor_status_tick::address, FLAGS = gt::actor_update_state_flags_a::address;
constexpr u32 IS_4_25 = em::em20_is_action_4_25_to_27::address;
constexpr u32 LINK = gt::actor_player_link_update::address, K1323 = gt::actor_kind_flags_1323_update::address;
constexpr u32 A1172 = gt::actor_adjust_1172_by_kind::address, A1324 = gt::actor_adjust_1172_1324_by_kind::address;
constexpr u32 B1350 = gt::actor_update_byte_1350::address, VITALS = gt::actor_update_vitals::address;
constexpr u32 LEVEL = gt::actor_update_1908::address, COUNTDOWN = gt::actor_countdown_1912_tick::address;
constexpr u32 CLEAR = gt::actor_clear_bytes_975_1555::address, RUN = em::em20_run_action_group::address;

// All 19 table words lead to fakes while the frame tail stays real, so each run ends in one of two
// ways: a reaction fake records its own address in exit, or the tail's run of the action records
// TAIL. The tests steer the update through actor memory and the answers in query, in_4_25 and
// vitals.
class Em20UpdateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_FRAME_QUERY, FRAME_QUERY);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 0);
    psp_store_u16(MAP_VARIANT_TABLE, 9);  // area 0: no area step unless a test says so
    // Each word gets its own address, so exit tells which index was used: code 18 ends at REACTION
    // + 0x1200.
    for (u32 n = 0; n < 19; ++n) psp_store_u32(EM20_VITALS_REACTIONS + 4 * n, REACTION + 0x100 * n);
    // These calls are logged because the tests compare their order. The tail's callees below are
    // plain fakes that stay out of the log, which is why the vitals call is its last entry.
    for (u32 fn : {STATUS, FLAGS, LINK, K1323, A1172, A1324, B1350}) {
      fake_logged(fn, "", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    }
    // The answer is read from the member at the time of the call, so a test can change it between
    // runs without installing the fake again.
    fake_logged(FRAME_QUERY, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = query;
    });
    fake_logged(IS_4_25, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_4_25;
    });
    // The byte's address is checked against the current sp, which works because the update's frame
    // is still open here. The gauge reaction later passes the same address, sp + 28.
    fake_logged(VITALS, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28) << "the frame's status byte";
      reg(R_V0) = vitals;
    });
    // The update jumps to a reaction and does not call it, so control does not come back by
    // itself. Each fake therefore has to leave through the frame release, as the real tail would.
    for (u32 n = 0; n < 19; ++n) fake_fn(REACTION + 0x100 * n, [this, n] { leave(REACTION + 0x100 * n); });
    // The frame tail is the update's own: its first run of the action marks the exit through it.
    for (u32 fn : {LEVEL, COUNTDOWN, CLEAR}) fake_fn(fn, [] {});
    // This is reached only when no table fake took the jump, since leave() returns past the tail.
    // The test for 0 keeps the first mark if the action's routine should run a second time in the
    // same update.
    fake_fn(RUN, [this] {
      EXPECT_EQ(reg(R_S1), ACTOR);
      EXPECT_EQ(reg(R_S0), ACTOR + 1936);
      if (exit == 0) exit = TAIL;
    });
  }

  // What the reactions in the table find, then the tail's pop of the update's frame.
  void leave(u32 where) {
    exit = where;
    // v0 is kept because the update has already reduced the vitals result to its low byte when it
    // jumps, and the result test checks that the reaction sees that reduced code.
    exit_v0 = reg(R_V0);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + 1936);
    // These offsets repeat the update's frame layout: s0 at 0, s1 at 4, s2 at 8, ra at 12, 32
    // bytes in all. They must change together with it. Restoring ra makes the return go to the
    // update's caller, and sp is released last, after the slots have been read.
    const u32 sp = reg(R_SP);
    reg(R_S0) = psp_load_u32(sp + 0);
    reg(R_S1) = psp_load_u32(sp + 4);
    reg(R_S2) = psp_load_u32(sp + 8);
    reg(R_RA) = psp_load_u32(sp + 12);
    reg(R_SP) = sp + 32;
  }

  // The log and exit are reset here but guest memory is not, so a loop over cases has to write
  // each field that its rows depend on.
  void run() {
    call_log.clear();
    exit = 0;
    reg(R_A0) = ACTOR;
    call(em::em20_update::address);
  }
  bool called(u32 fn) const {
    for (u32 f : logged_fns())
      if (f == fn) return true;
    return false;
  }
  // The filter keeps the order of the calls, so comparing the result with a list checks the
  // sequence as well as which steps ran. An empty list means that no area step was made.
  std::vector<u32> area_calls() const {
    std::vector<u32> out;
    for (u32 f : logged_fns())
      if (f == LINK || f == K1323 || f == A1172 || f == A1324 || f == B1350) out.push_back(f);
    return out;
  }

  // The default vitals code 0x13 is 19, the first value past the table, so a test that sets
  // nothing goes straight to the tail.
  u32 query = 0, in_4_25 = 0, vitals = 0x13, exit = 0, exit_v0 = 0;
};

// With the default state the log holds five calls: the two status steps, the frame query, the
// 4/25-27 question and the vitals. The middle is left open so that the test states only the two
// ends; the size is asserted first because the entries are then read by index.
TEST_F(Em20UpdateTest, StatusStepsFirstThenVitalsLast) {
  run();
  const std::vector<u32> fns = logged_fns();
  ASSERT_GE(fns.size(), 4u);
  EXPECT_EQ(fns[0], STATUS);
  EXPECT_EQ(fns[1], FLAGS);
  EXPECT_EQ(fns.back(), VITALS);
  EXPECT_EQ(exit, TAIL);
}

// With these inputs the motion flag would also toggle 1 to 0, so the final value alone does not
// tell the branches apart. The two checks that nothing was asked show that group 5 took its own
// path.
TEST_F(Em20UpdateTest, QuietGroupClearsTheFlagWithoutQueries) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 5);
  psp_store_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  query = 0;
  in_4_25 = 1;
  run();
  EXPECT_FALSE(called(FRAME_QUERY));
  EXPECT_FALSE(called(IS_4_25));
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME), 0u);
}

// The rows follow the order of the decisions: the frame query, then 4/25-27 from step 2 on, then
// the motion flag. For example, query 2 is not 1, so the update goes on; in 4/25-27 at step 2 a
// counter of 30 is below 31 and 0 becomes 1. At 31 the flag is kept, even with motion 0x20,
// because the counter's branch does not look at the motion flag. The counter is compared as
// signed, so 0xFFFFFFFF counts as -1.
TEST_F(Em20UpdateTest, AlternateFrameFlag) {
  const struct {
    u32 group, query, in_4_25, step, counter, motion, before, after;
    bool asks_4_25;
  } cases[] = {
      {0, 1, 1, 2, 0, 0x20, 1, 0, false},        // the query answers 1: cleared
      {4, 0x101, 1, 2, 0, 0x20, 1, 0, false},    // only its low byte counts
      {6, 0x100, 0, 0, 0, 0x20, 1, 0, true},     // low byte 0: the motion flag toggles
      {4, 2, 1, 2, 30, 0, 0, 1, true},           // in 4/25-27 from step 2, counter 30: toggles
      {4, 0, 1, 3, 30, 0, 1, 0, true},           // ... back
      {4, 0, 1, 2, 31, 0x20, 1, 1, true},        // counter 31: kept
      {4, 0, 1, 2, 31, 0x20, 0, 0, true},        // counter 31: kept
      {4, 0, 1, 2, 0xFFFFFFFF, 0, 0, 1, true},   // a negative counter is below 31
      {4, 0, 1, 2, 0x80000000, 0, 1, 0, true},   // the most negative too
      {4, 0, 1, 1, 0, 0x20, 0, 1, true},         // step 1: the motion flag decides (toggle)
      {4, 0, 1, 1, 0, 0, 1, 0, true},            // step 1, no motion flag: cleared
      {4, 0, 0x101, 2, 0, 0, 0, 1, true},        // only the low byte of the 4/25-27 answer
      {4, 0, 0x100, 2, 0, 0x21, 0, 1, true},     // low byte 0: the motion flag decides
      {4, 0, 0, 5, 0, 0xFFDF, 1, 0, true},       // other motion bits do not toggle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "query " << c.query << " in " << c.in_4_25 << " step " << c.step
                                    << " counter " << c.counter << " motion " << c.motion << " before " << c.before);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, c.step);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.counter);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.motion);
    psp_store_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME, c.before);
    query = c.query;
    in_4_25 = c.in_4_25;
    run();
    // None of the rows uses group 5, so the frame query is expected in each of them, while the
    // 4/25-27 question is skipped when the query's low byte is 1.
    EXPECT_TRUE(called(FRAME_QUERY));
    EXPECT_EQ(called(IS_4_25), c.asks_4_25);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME), c.after);
  }
}

// The selector is the table entry for area x, or x itself when the entry is 0xFFFF. So x 3 with
// entry 6 and x 6 with entry 0xFFFF make the same three calls. An entry of 0xFFFE is an ordinary
// selector that matches no branch and gets the single default step. Selector 28 adds the link
// update for kinds 20 and 39 only.
TEST_F(Em20UpdateTest, AreaStepsBySelector) {
  const struct {
    u32 x, entry, kind;
    std::vector<u32> calls;
  } cases[] = {
      {3, 28, 20, {LINK, K1323, A1172}},
      {3, 28, 39, {LINK, K1323, A1172}},
      {3, 28, 21, {K1323, A1172}},
      {3, 28, 19, {K1323, A1172}},
      {3, 6, 0, {B1350, K1323, A1172}},
      {6, 0xFFFF, 0, {B1350, K1323, A1172}},  // no variant: the number itself
      {7, 2, 20, {B1350, K1323, A1324}},
      {7, 4, 0, {B1350, K1323, LINK, A1172}},
      {7, 9, 0, {}},
      {7, 10, 0, {}},
      {10, 0xFFFF, 0, {}},
      {28, 0xFFFF, 0, {K1323, A1172}},
      {7, 0, 0, {A1172}},
      {7, 11, 0, {A1172}},
      {7, 0xFFFE, 0, {A1172}},
      {255, 8, 0, {A1172}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " entry " << c.entry << " kind " << c.kind);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, c.x);
    // Entries are two bytes wide, so x = 255, the highest area number a byte can hold, reads at
    // offset 510. Each row writes the entry it will read, so values left by earlier rows do not
    // matter.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.x, c.entry);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    run();
    EXPECT_EQ(area_calls(), c.calls);
  }
}

// Area 3 gets selector 6, whose three calls show plainly whether the block ran. The hold byte
// blocks it only at exactly 1, so 2 and 0xFF let it run, and motion 0x1F lacks the one bit that
// blocks.
TEST_F(Em20UpdateTest, AreaStepSkipped) {
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 3);
  // Offset 6 is entry 3 of the two-byte table, the entry of the area number stored above.
  psp_store_u16(MAP_VARIANT_TABLE + 6, 6);
  const struct {
    u32 hold, motion;
    bool runs;
  } cases[] = {{1, 0, false}, {0, 0x20, false}, {2, 0, true}, {0xFF, 0x1F, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hold " << c.hold << " motion " << c.motion);
    psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, c.hold);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.motion);
    run();
    EXPECT_EQ(area_calls(), c.runs ? (std::vector<u32>{B1350, K1323, A1172}) : std::vector<u32>{});
  }
}

// The countdown is an unsigned halfword: 0x8000 goes to 0x7FFF and 0xFFFF to 0xFFFE. At 0 the
// store is skipped, since a decrement there would wrap to 0xFFFF.
TEST_F(Em20UpdateTest, CountdownStopsAtZero) {
  const struct {
    u32 before, after;
  } cases[] = {{1, 0}, {0, 0}, {0xFFFF, 0xFFFE}, {0x8000, 0x7FFF}, {150, 149}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    psp_store_u16(ACTOR + EM20_MONSTER_COUNTDOWN, c.before);
    psp_store_u8(ACTOR + EM20_MONSTER_COUNTDOWN - 1, 0x34);
    run();
    EXPECT_EQ(psp_load_u16(ACTOR + EM20_MONSTER_COUNTDOWN), c.after);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_COUNTDOWN - 1), 0x34u) << "the neighbour kept";
  }
}

// Only the low byte of the result counts: 0x112 becomes 18, the last table entry, while 0x113
// becomes 19 and picks nothing. 0xFFFFFF05 shows that high bits do not turn a valid code into a
// miss.
TEST_F(Em20UpdateTest, VitalsResultPicksTheReaction) {
  const struct {
    u32 result, exit, v0;
  } cases[] = {{0, REACTION, 0},
               {0x112, REACTION + 0x100 * 18, 18},
               {0x113, TAIL, 0},
               {7, REACTION + 0x700, 7},
               {0xFFFFFF05, REACTION + 0x500, 5},
               {19, TAIL, 0},
               {0xFF, TAIL, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    vitals = c.result;
    run();
    EXPECT_EQ(exit, c.exit);
    // exit_v0 is written only by leave(), so after an exit through the tail it still holds the
    // value of an earlier row and is not compared.
    if (c.exit != TAIL) { EXPECT_EQ(exit_v0, c.v0) << "v0 holds the picked code"; }
  }
}

}  // namespace update

namespace tail {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, FRAME_QUERY = 0x08C20000, START = 0x08C28000;
constexpr u32 GAME_STATE = 0x08A00000, MANAGER = 0x08A80000;
// One update reads the variant table at two places: entry 0 for the area step and entry ZONE when
// a trigger resolves the actor's area. Keeping ZONE apart from 0 lets a test change the variant
// without starting an area step.
constexpr u32 ZONE = 5, AREA = 40;

constexpr u32 STATUS = gt::actor_status_tick::address, FLAGS = gt::actor_update_state_flags_a::address;
constexpr u32 VITALS = gt::actor_update_vitals::address;
constexpr u32 LEVEL = gt::actor_update_1908::address, COUNTDOWN = gt::actor_countdown_1912_tick::address;
constexpr u32 CLEAR = gt::actor_clear_bytes_975_1555::address, RUN = em::em20_run_action_group::address;
constexpr u32 FLAG_TEST = eb::progress_flag_test::address;

// One logged call with up to three arguments. The defaulted equality lets whole logs be compared
// as vectors, so arguments that a test does not check must be stored as 0 on both sides.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// The setup meets each condition of the first trigger except the play data: the area resolves to
// 26, it is the area shown, the scene byte is 1 and the actor is not in group 6. A test then needs
// play() to reach the trigger and one changed field to stop it.
class Em20FrameTailTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, VTABLE, START);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_FRAME_QUERY, FRAME_QUERY);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u16(MAP_VARIANT_TABLE, 9);  // area number 0: the update makes no area step
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, ZONE);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * ZONE, 0xFFFF);  // variant 0
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    psp_store_u16(AREA_SIDE_TABLE + 2 * AREA, 1);        // not in variant 0's form:
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, 26);  // it resolves to 26
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 1);
    for (u32 fn : {STATUS, FLAGS}) fake_fn(fn, [] {});
    fake_fn(FRAME_QUERY, [] { kit::reg(R_V0) = 1; });
    fake_fn(VITALS, [] { kit::reg(R_V0) = 19; });  // no reaction: straight to the tail
    for (u32 fn : {LEVEL, COUNTDOWN, CLEAR, RUN}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32) << "inside the update's frame";
        // Only the kind step is given a second argument by the update. For the others a1 holds
        // whatever was left there, so 0 is logged instead.
        log.push_back({fn, fn == LEVEL ? reg(R_A1) : 0, 0, 0});
        // While changes is above 0, a run marks the action as changed, as a routine that switched
        // the action would. With 1, the first run sets the marker and the second does not.
        if (fn == RUN && changes > 0) {
          --changes;
          psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 1);
        }
      });
    }
    // With the flag clear this answers 0x100: not zero as a word, but zero in the low byte, so the
    // trigger must still be tried. The argument picks which of the two members answers.
    fake_fn(FLAG_TEST, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back({FLAG_TEST, reg(R_A1), 0, 0});
      reg(R_V0) = (reg(R_A1) == 323 ? flag323 : flag325) | 0x100;  // only the low byte counts
    });
    // The start is logged and nothing else: the actor's group keeps its old value, so the same
    // trigger can fire again in a later run of the same test.
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back({START, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }

  void run() {
    log.clear();
    reg(R_A0) = ACTOR;
    call(em::em20_update::address);
  }
  // The clear step and the action's routine run in each update whatever the triggers do. Dropping
  // them leaves the part that varies: the kind step, the flag tests, a start and the countdown.
  std::vector<Call> tail_calls() const {
    std::vector<Call> out;
    for (const Call& c : log)
      if (c.fn != CLEAR && c.fn != RUN) out.push_back(c);
    return out;
  }
  u32 runs() const {
    u32 n = 0;
    for (const Call& c : log) n += c.fn == RUN;
    return n;
  }
  // This halfword picks the trigger: 10110 the first, 10213 the second. Any other value goes
  // straight to the countdown, with no flag test.
  void play(u32 value) { psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, value); }

  std::vector<Call> log;
  u32 flag323 = 0, flag325 = 0, changes = 0;
};

// No play data is set, so the countdown follows in each case and the rows differ only by the kind
// step before it. That step needs both the kind and byte 1458 at 2 or more: kind 6 at 1 and kind
// 39 at 255 both go without.
TEST_F(Em20FrameTailTest, KindStepOnlyForKinds6And38AtLevel2) {
  struct Case {
    u32 kind, level;
    bool call;
  };
  const Case cases[] = {{6, 1, false}, {6, 2, true}, {38, 3, true}, {20, 2, false}, {39, 255, false}, {38, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, c.level);
    run();
    std::vector<Call> want;
    if (c.call) want.push_back({LEVEL, 1, 0, 0});
    want.push_back({COUNTDOWN, 0, 0, 0});
    EXPECT_EQ(tail_calls(), want);
  }
}

TEST_F(Em20FrameTailTest, EntryAtTheTailUsesTheKindInV1) {
  // Entered at 0x09d1b11c, the tail takes the kind from v1 and does not read the byte again.
  psp_store_u32(EM20_VITALS_REACTIONS, em::em20_action_frame_tail::address);
  psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, 2);
  for (u32 v1 : {6u, 20u}) {
    SCOPED_TRACE(v1);
    // The byte in memory names the opposite kind to v1, so a tail that read it again would give
    // the opposite result in both rounds.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, v1 == 6 ? 20 : 6);
    // The update writes nothing to v1 between the vitals call and the table jump, so the value set
    // here arrives at the tail's second entry unchanged.
    fake_fn(VITALS, [v1] {
      kit::reg(R_V0) = 0;
      kit::reg(R_V1) = v1;
    }, {regs(R_V0, R_V1)});
    run();
    EXPECT_EQ(log.front().fn == LEVEL, v1 == 6);
  }
}

// The start carries group 6, sub-action 0 and mode 1, where the vitals reactions use mode 2. The
// trigger's branch jumps past the countdown to the action's routine, so the countdown is missing
// from the list and the log still ends with a run.
TEST_F(Em20FrameTailTest, FirstTriggerForcesGroup6Sub0AndSkipsTheDecisionStep) {
  play(10110);
  run();
  const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}, {START, 6, 0, 1}};
  EXPECT_EQ(tail_calls(), want);
  EXPECT_EQ(log.back().fn, RUN);
}

TEST_F(Em20FrameTailTest, SecondTriggerForcesGroup6Sub1) {
  play(10213);
  // The second trigger wants area 67, so the counterpart that AREA resolves to is changed from 26.
  // The first trigger is not asked about its flag, because its play value does not match.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, 67);
  run();
  const std::vector<Call> want = {{FLAG_TEST, 325, 0, 0}, {START, 6, 1, 1}};
  EXPECT_EQ(tail_calls(), want);
}

TEST_F(Em20FrameTailTest, FirstTriggerWithItsFlagSetFallsToTheSecondTest) {
  play(10110);
  flag323 = 1;
  run();
  // 10110 is not 10213: the decision step runs
  const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}, {COUNTDOWN, 0, 0, 0}};
  EXPECT_EQ(tail_calls(), want);
}

// The flag is tested before the area conditions, so once it is set the actor's place is not looked
// at and the countdown runs as in ordinary play.
TEST_F(Em20FrameTailTest, SecondTriggerWithItsFlagSetRunsTheDecisionStep) {
  play(10213);
  flag325 = 1;
  run();
  const std::vector<Call> want = {{FLAG_TEST, 325, 0, 0}, {COUNTDOWN, 0, 0, 0}};
  EXPECT_EQ(tail_calls(), want);
}

// Each row breaks one condition of the set-up that would fire. An area id of 0xFFFF is returned
// unresolved and so differs from 26, although it equals the area shown; scene 2 fails because the
// byte must be exactly 1. The jump past the countdown depends on the play data and the flag, not
// on the start, so the countdown is absent here too.
TEST_F(Em20FrameTailTest, TriggerTestsThatFailStartNothingButStillSkipTheDecisionStep) {
  struct Case {
    const char* what;
    u32 area_id, shown, scene, group, counterpart;
  };
  const Case cases[] = {
      {"area none", 0xFFFF, 0xFFFF, 1, 1, 26},  {"resolves elsewhere", AREA, AREA, 1, 1, 27},
      {"another area shown", AREA, AREA + 1, 1, 1, 26}, {"no scene", AREA, AREA, 0, 1, 26},
      {"scene 2", AREA, AREA, 2, 1, 26},          {"already in group 6", AREA, AREA, 1, 6, 26},
  };
  play(10110);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area_id);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.shown);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * AREA, c.counterpart);
    run();
    const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}};
    EXPECT_EQ(tail_calls(), want);
  }
}

// Entry 3 is not 0xFFFF, so the variant is 1. Area 26 already has side 1, so it is kept and its
// counterpart 99 is not used; had it been used, the area would not match and nothing would start.
TEST_F(Em20FrameTailTest, AreaInItsOwnFormResolvesToItself) {
  // the side table already names variant 1 (the zone has a variant), so the id stands
  psp_store_u16(MAP_VARIANT_TABLE + 2 * ZONE, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 26);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 26);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 26, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 26, 99);
  play(10110);
  run();
  const std::vector<Call> want = {{FLAG_TEST, 323, 0, 0}, {START, 6, 0, 1}};
  EXPECT_EQ(tail_calls(), want);
  // a counterpart of 0xFFFF keeps the id too
  psp_store_u16(AREA_SIDE_TABLE + 2 * 26, 0);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 26, 0xFFFF);
  run();
  EXPECT_EQ(tail_calls(), want);
}

// The first run sets the marker, the second does not, and the update clears it after the second.
// With kind 0 and no play data the log starts with the countdown, so index 1 is the clear step: it
// runs once, before both runs.
TEST_F(Em20FrameTailTest, ChangedActionRunsTwiceAndClearsTheMarker) {
  changes = 1;
  run();
  EXPECT_EQ(runs(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
  EXPECT_EQ(log[1].fn, CLEAR);  // the decision step, then the clear, then the runs
}

TEST_F(Em20FrameTailTest, UnchangedActionRunsOnceAndKeepsTheMarker) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 0);
  run();
  EXPECT_EQ(runs(), 1u);
  // a second change during the second run is left for the next frame
  changes = 2;
  // Both runs set the marker here, but the update tests it once, after the first run. There is no
  // third run, and the store after the second leaves the marker at 0.
  run();
  EXPECT_EQ(runs(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
}

// The start value 7 is one the tail does not write, so finding it afterwards means the lockout was
// left alone. The hold byte must be exactly 1: 0x81 reads as -127 and does not latch.
TEST_F(Em20FrameTailTest, Group2WithSurvivalHold1LatchesTheHitLockout) {
  struct Case {
    u32 group, hold, lockout;
  };
  const Case cases[] = {{2, 1, 2}, {2, 0, 7}, {2, 0x81, 7}, {1, 1, 7}, {3, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " hold " << c.hold);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD, c.hold);
    psp_store_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT, 7);
    run();
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT), c.lockout);
  }
}

}  // namespace tail

namespace reactions {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, START = 0x08C18000, FRAME_QUERY = 0x08C20000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 TA = gt::actor_reset_step_timer_a::address, TB = gt::actor_reset_step_timer_b::address,
              TC = gt::actor_reset_step_timer_c::address, TD = gt::actor_reset_step_timer_d::address,
              TE = gt::actor_reset_step_timer_e::address;
constexpr u32 HP = gt::actor_hp_percent_bracket::address, GAUGE = gt::actor_gauge_1914_set::address,
              TRIPLE = gt::actor_set_slot_triple::address, TEST_AB = gt::actor_test_bytes_1520_1522::address;

struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
// The mode is fixed at 2 because the reactions start their actions with it, so a start in another
// mode would fail the comparison.
Call start(u32 g, u32 s) { return {START, g, s, 2}; }
Call on(u32 fn) { return {fn, 0, 0, 0}; }
Call hp(u32 bracket) { return {HP, bracket, 0, 0}; }

// The defaults describe an actor on the ground in (1, 1) with no switch and no motion hold, a
// state that none of the guards stops. Tests name only the fields they change. test_ab is the raw
// answer of the switch test and is independent of a and b, because that routine is a fake here.
struct State {
  u32 group = 1, sub = 1, ground = 0, a = 0, b = 0, motion = 0, kind = 0, test_ab = 0;
};

class Em20ReactionsTest : public UpdateRun {
 protected:
  void SetUp() override {
    UpdateRun::SetUp();
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, START);
    // The bracket is a signed halfword that is widened before the call, so the expected argument
    // is 0xFFFFFFF6 and not 0xFFF6.
    psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFFF6);  // -10
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // the action-over flag is cleared only after the start
      step_at_start = psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG);
      log.push_back({START, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    for (u32 fn : {TA, TB, TC, TD, TE, TRIPLE}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log.push_back(on(fn));
      });
    }
    fake_fn(HP, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back(hp(reg(R_A1)));
    });
    fake_fn(GAUGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28) << "the update frame's status byte";
      log.push_back(on(GAUGE));
    });
    fake_fn(TEST_AB, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back(on(TEST_AB));
      reg(R_V0) = test_ab;
    });
    enter_through_the_update(ACTOR, VTABLE, FRAME_QUERY, GAME_STATE, [this] { ++tails; });
  }

  // The whole state is written on each run, so a case inherits nothing from the one before. The
  // action-over flag is preset to 1 to make a clear visible, and the entry goes into table word 0,
  // which the vitals fake picks.
  std::vector<Call> run(u32 entry, const State& s) {
    log.clear();
    tails = 0;
    test_ab = s.test_ab;
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, s.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, s.sub);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, s.ground);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, s.a);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, s.b);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, s.motion);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, s.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u32(EM20_VITALS_REACTIONS, entry);
    reg(R_A0) = ACTOR;
    call(em::em20_update::address);
    EXPECT_EQ(tails, 1) << "every reaction ends at the frame tail";
    return log;
  }

  std::vector<Call> log;
  u32 test_ab = 0, step_at_start = 0;
  int tails = 0;
};

using Calls = std::vector<Call>;

// Airborne is ground byte 2 exactly and comes before switch A: with both set the result is (5, 2).
// Ground 3 counts as not airborne and falls through to (5, 0).
TEST_F(Em20ReactionsTest, Group5) {
  const u32 e = em::em20_react_group5::address;
  EXPECT_EQ(run(e, {.ground = 2, .a = 1}), (Calls{start(5, 2)}));
  EXPECT_EQ(run(e, {.ground = 2}), (Calls{start(5, 2)}));
  EXPECT_EQ(run(e, {.ground = 1, .a = 0xFF}), (Calls{start(5, 1)}));
  EXPECT_EQ(run(e, {.ground = 3}), (Calls{start(5, 0)}));
}

TEST_F(Em20ReactionsTest, React4_12) {
  const u32 e = em::em20_react_4_12::address;
  EXPECT_EQ(run(e, {.a = 1}), Calls{});
  EXPECT_EQ(run(e, {.b = 1}), (Calls{on(GAUGE), on(TRIPLE), start(4, 12)}));
}

// The two reactions share one shape and differ in the timer and the two sub-actions. Switch A is
// tested first and overrides the guards. Without it, being in the reaction's own action or in (4,
// 8) stops both the timer reset and the start.
TEST_F(Em20ReactionsTest, PairGuardedReactions) {
  const struct {
    u32 entry, timer, with_a_sub, own_sub;
  } rows[] = {{em::em20_react_4_21::address, TB, 22, 21}, {em::em20_react_4_11::address, TA, 14, 11}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.own_sub);
    // switch A: the other action, even when already in it or in (4, 8)
    for (u32 sub : {r.with_a_sub, 8u, r.own_sub, 1u})
      EXPECT_EQ(run(r.entry, {.group = 4, .sub = sub, .a = 0x80}), (Calls{on(r.timer), start(4, r.with_a_sub)}));
    EXPECT_EQ(run(r.entry, {.group = 4, .sub = r.own_sub}), Calls{});
    EXPECT_EQ(run(r.entry, {.group = 4, .sub = 8}), Calls{});
    // both bytes of the pair count
    EXPECT_EQ(run(r.entry, {.group = 0, .sub = r.own_sub}), (Calls{on(r.timer), start(4, r.own_sub)}));
    EXPECT_EQ(run(r.entry, {.group = 3, .sub = 8}), (Calls{on(r.timer), start(4, r.own_sub)}));
    // The action of switch A is not guarded once the switch is off, and switch B plays no part in
    // these two reactions.
    EXPECT_EQ(run(r.entry, {.group = 4, .sub = r.with_a_sub, .b = 1}), (Calls{on(r.timer), start(4, r.own_sub)}));
  }
}

// Each actor is already in the target action with switch A set, a state in which several other
// reactions would do nothing, so a start here shows that no guard is applied.
TEST_F(Em20ReactionsTest, React4_24And4_4AndStart4_15Always) {
  EXPECT_EQ(run(em::em20_react_4_24::address, {.group = 4, .sub = 24, .a = 1}), (Calls{on(TD), start(4, 24)}));
  EXPECT_EQ(run(em::em20_react_4_4::address, {.group = 4, .sub = 4, .a = 1}), (Calls{start(4, 4)}));
  EXPECT_EQ(run(em::em20_react_start_4_15::address, {.group = 4, .sub = 15, .a = 1}), (Calls{start(4, 15)}));
}

// The second form runs the same rules and then falls into the start that the first form makes
// itself, so both must give equal results. Being in (4, 15) and switch A are tested before
// airborne. In the air the motion hold drops only the bracket call, not the (4, 8) start, and the
// kind is not looked at; on the ground the hold or kind 20 or 39 ends the reaction.
TEST_F(Em20ReactionsTest, React4_15BothForms) {
  for (const u32 e : {u32{em::em20_react_4_15::address}, u32{em::em20_react_4_15_b::address}}) {
    SCOPED_TRACE(e);
    EXPECT_EQ(run(e, {.group = 4, .sub = 15, .ground = 2}), Calls{});
    EXPECT_EQ(run(e, {.ground = 2, .a = 1}), Calls{});
    EXPECT_EQ(run(e, {.ground = 2}), (Calls{hp(0xFFFFFFF6), start(4, 8)}));
    EXPECT_EQ(run(e, {.ground = 2, .motion = 0x20, .kind = 20}), (Calls{start(4, 8)}));
    EXPECT_EQ(run(e, {.ground = 0, .motion = 0x20}), Calls{});
    EXPECT_EQ(run(e, {.kind = 20}), Calls{});
    EXPECT_EQ(run(e, {.kind = 39}), Calls{});
    EXPECT_EQ(run(e, {.group = 0, .sub = 15, .motion = 0xFFDF, .kind = 21}), (Calls{hp(0xFFFFFFF6), start(4, 15)}));
    EXPECT_EQ(run(e, {.group = 4, .sub = 14, .ground = 1, .kind = 38}), (Calls{hp(0xFFFFFFF6), start(4, 15)}));
  }
}

TEST_F(Em20ReactionsTest, React4_8) {
  const u32 e = em::em20_react_4_8::address;
  EXPECT_EQ(run(e, {.group = 4, .sub = 8}), Calls{});
  EXPECT_EQ(run(e, {.group = 5, .sub = 8}), (Calls{start(4, 8)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 9}), (Calls{start(4, 8)}));
}

// When the switch test answers 1 in its low byte, the guards are not consulted: an actor in (0,
// 27) still goes to (6, 5). An answer of 2 or 0x100 is not 1, so the guarded path applies. The
// timer is reset only on a path that starts an action.
TEST_F(Em20ReactionsTest, React0_27) {
  const u32 e = em::em20_react_0_27::address;
  EXPECT_EQ(run(e, {.a = 0xFF, .b = 3, .test_ab = 1}), (Calls{on(TEST_AB), on(TE), start(6, 4)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 27, .b = 3, .test_ab = 0x101}), (Calls{on(TEST_AB), on(TE), start(6, 5)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 27, .test_ab = 0x100}), (Calls{on(TEST_AB)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 8, .test_ab = 2}), (Calls{on(TEST_AB)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 27}), (Calls{on(TEST_AB), on(TE), start(0, 27)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 8}), (Calls{on(TEST_AB), on(TE), start(0, 27)}));
}

// Switch A comes before switch B, and switch B overrides the guards: (0, 20) restarts itself and
// (4, 8) is left for (0, 20). With neither switch, those two actions are kept without a timer
// reset.
TEST_F(Em20ReactionsTest, React0_20) {
  const u32 e = em::em20_react_0_20::address;
  EXPECT_EQ(run(e, {.group = 0, .sub = 20, .a = 1, .b = 1}), (Calls{on(TC), start(0, 29)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 20, .b = 1}), (Calls{on(TC), start(0, 20)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 8, .b = 0x80}), (Calls{on(TC), start(0, 20)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 20}), Calls{});
  EXPECT_EQ(run(e, {.group = 4, .sub = 8}), Calls{});
  EXPECT_EQ(run(e, {.group = 4, .sub = 20}), (Calls{on(TC), start(0, 20)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 8}), (Calls{on(TC), start(0, 20)}));
}

// The group does not matter, so each row is run in three of them. For 18 the bracket follows the
// start. The fake start still sees the flag at 1, which proves that the clear comes after it.
TEST_F(Em20ReactionsTest, BySubActionAlone) {
  const u32 e = em::em20_react_by_sub_action::address;
  const struct {
    u32 sub;
    Calls calls;
  } rows[] = {{31, {start(4, 19)}},
              {29, {start(4, 18)}},
              {27, {start(0, 28)}},
              {21, {start(0, 24)}},
              {20, {start(0, 24)}},
              {18, {start(0, 23), hp(0xFFFFFFF6)}}};
  for (const auto& r : rows) {
    for (u32 group : {0u, 4u, 7u}) {
      SCOPED_TRACE(testing::Message() << "sub " << r.sub << " group " << group);
      EXPECT_EQ(run(e, {.group = group, .sub = r.sub}), r.calls);
      EXPECT_EQ(step_at_start, 1u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u) << "the action-over flag cleared";
    }
  }
  // These values lie around the handled ones, with 0 and 255 as the ends. A sub-action without a
  // rule must leave the flag at 1 as well as start nothing.
  for (u32 sub : {19u, 0u, 30u, 28u, 22u, 17u, 255u}) {
    SCOPED_TRACE(sub);
    EXPECT_EQ(run(e, {.group = 4, .sub = sub}), Calls{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

}  // namespace reactions

namespace hp {

namespace em = game::em20;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, START = 0x08C18000, FRAME_QUERY = 0x08C20000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 INDEXED = 0x08C30000;  // index p's routine is INDEXED + 0x100 p
constexpr u32 FLAG = gt::game_flag_20000000_set::address, CLEAR = game::eboot::actor_flags_clear::address;

struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
Call start(u32 g, u32 s) { return {START, g, s, 2}; }
using Calls = std::vector<Call>;
constexpr u32 LOW = em::em20_react_low_hp::address;

// The eight index table words lead to fakes that report which index was reached, so the hit-point
// rules can be tested apart from the indexed reactions. A test of a real indexed routine puts its
// address back into the table through run_indexed.
class Em20HpReactionsTest : public UpdateRun {
 protected:
  void SetUp() override {
    UpdateRun::SetUp();
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, START);
    for (u32 p = 0; p < 8; ++p) {
      psp_store_u32(EM20_INDEX_REACTIONS + 4 * p, INDEXED + 0x100 * p);
      fake_fn(INDEXED + 0x100 * p, [this, p] {
        // The index in a1 and the kind in v1 are what the hit-point reaction hands on: the default
        // routine reads a1 and the (4, 20) routine reads v1. Logging both checks that handover.
        log.push_back({INDEXED + 0x100 * p, reg(R_A1), reg(R_V1), 0});
        leave();
      });
    }
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back({START, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(FLAG, [this] {
      log.push_back({FLAG, 0, 0, 0});
      reg(R_V0) = flag;
    });
    fake_fn(CLEAR, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back({CLEAR, reg(R_A1), 0, 0});
    });
    enter_through_the_update(ACTOR, VTABLE, FRAME_QUERY, GAME_STATE, [this] { ++tails; });
  }
  // A stand-in routine in the index table leaves as the frame tail does: it gives back what the
  // update saved and releases its frame.
  void leave() {
    // The real tail is passed over on this path, so the fake counts the exit itself. That way
    // run() can expect exactly one, whichever way the update ended.
    ++tails;
    const u32 sp = reg(R_SP);
    reg(R_S0) = psp_load_u32(sp + 0);
    reg(R_S1) = psp_load_u32(sp + 4);
    reg(R_S2) = psp_load_u32(sp + 8);
    reg(R_RA) = psp_load_u32(sp + 12);
    reg(R_SP) = sp + 32;
  }
  // One update whose vitals pick the reaction ENTRY from the table.
  Calls run(u32 entry) {
    log.clear();
    tails = 0;
    psp_store_u32(EM20_VITALS_REACTIONS, entry);
    reg(R_A0) = ACTOR;
    call(em::em20_update::address);
    EXPECT_EQ(tails, 1);
    return log;
  }
  // One update through the hit-point reaction to index P's routine ENTRY (a kind without the
  // hit-point rules, on the ground).
  Calls run_indexed(u32 entry, u32 p) {
    // The written entry stays in the table for later runs of the same test. P must be below 8,
    // because larger indexes do not go through the table.
    psp_store_u32(EM20_INDEX_REACTIONS + 4 * p, entry);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, p);
    return run(LOW);
  }
  // The update reads hit points and maximum as signed halfwords, the rank as a signed byte and the
  // seed as unsigned, taken modulo 100 for the draw. A seed of 130 therefore gives the draw 30.
  void vitals(u32 kind, u32 hp, u32 max, u32 seed, u32 rank = 0) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, hp);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    psp_store_u8(ACTOR + GAME_ACTOR_RANK_ROW, rank);
  }
  // The kind is read back from the actor when the expectation is built, so vitals() has to be
  // called first.
  Calls indexed(u32 p) { return {{INDEXED + 0x100 * p, p, psp_load_u8(ACTOR + GAME_ACTOR_KIND_BYTE), 0}}; }

  Calls log;
  u32 flag = 0;
  int tails = 0;
};

// On the ground these values would meet the 30 % rule with a draw of 0. The single start, with no
// flag query before it, shows that the airborne test comes first.
TEST_F(Em20HpReactionsTest, AirborneStarts4_8AtOnce) {
  vitals(20, 1, 1000, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(LOW), (Calls{start(4, 8)}));
}

// The real routine clears the flag and goes on into the hit-point reaction, so both calls show up
// in one run, the clear first.
TEST_F(Em20HpReactionsTest, ClearEntryClearsTheFlagFirst) {
  vitals(20, 1, 1000, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(em::em20_react_low_hp_clear::address), (Calls{{CLEAR, 0x20000, 0, 0}, start(4, 8)}));
}

// The share is cut to a whole number: 30 % of 33 is 9 and 50 % is 16, so 9 hit points use the
// first rule, 10 the second and 17 neither. The draw's limits depend on the rule: 9 gives 27 at
// 300 of 1000 but 26 at 301. Without the game flag only the rank decides: 16 to 32 give 25, while
// 15, 33 and the negative 0xFF and 0x90 give 16.
TEST_F(Em20HpReactionsTest, HitPointRules) {
  const struct {
    u32 kind, hp, max, seed, rank, flag;
    Calls calls;  // empty: the index switch (index 0)
  } rows[] = {
      {20, 300, 1000, 0, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},    // h = q30
      {39, 300, 1000, 9, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},
      {20, 300, 1000, 10, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 300, 1000, 19, 0, 0x101, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 300, 1000, 20, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 300, 1000, 129, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},  // d = 29
      {20, 300, 1000, 130, 0, 1, {}},                               // d = 30
      {20, 0xFFFB, 100, 0, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},  // negative hit points
      {20, 9, 33, 5, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},        // q30 = 9
      {20, 301, 1000, 9, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},    // the 50 % rule
      {20, 10, 33, 5, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},       // q50 = 16
      {20, 500, 1000, 5, 0, 1, {{FLAG, 0, 0, 0}, start(4, 27)}},
      {20, 500, 1000, 6, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 500, 1000, 11, 0, 1, {{FLAG, 0, 0, 0}, start(4, 26)}},
      {20, 500, 1000, 12, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 500, 1000, 19, 0, 1, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 500, 1000, 20, 0, 1, {}},
      {20, 17, 33, 0, 0, 1, {}},                                    // above q50
      {20, 501, 1000, 0, 0, 1, {}},
      {21, 1, 1000, 0, 0, 1, {}},                                   // other kinds
      {38, 0, 1000, 0, 0, 1, {}},
      // without the game flag, by rank
      {20, 300, 1000, 0, 16, 0, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 300, 1000, 0, 32, 0x100, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 300, 1000, 0, 15, 0, {{FLAG, 0, 0, 0}, start(4, 16)}},
      {20, 300, 1000, 0, 33, 0, {{FLAG, 0, 0, 0}, start(4, 16)}},
      {20, 300, 1000, 0, 0xFF, 2, {{FLAG, 0, 0, 0}, start(4, 16)}},
      {20, 400, 1000, 0, 20, 0, {{FLAG, 0, 0, 0}, start(4, 25)}},
      {20, 400, 1000, 0, 0x90, 0, {{FLAG, 0, 0, 0}, start(4, 16)}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " hp " << r.hp << " max " << r.max << " seed " << r.seed
                                    << " rank " << r.rank << " flag " << r.flag);
    vitals(r.kind, r.hp, r.max, r.seed, r.rank);
    flag = r.flag;
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 0);
    EXPECT_EQ(run(LOW), r.calls.empty() ? indexed(0) : r.calls);
  }
}

TEST_F(Em20HpReactionsTest, IndexSwitch) {
  // Kind 39 has hit-point rules, but 900 of 1000 is above both shares, so the reaction goes on to
  // the index switch.
  vitals(39, 900, 1000, 0);
  for (u32 p = 0; p < 8; ++p) {
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, p);
    EXPECT_EQ(run(LOW), indexed(p)) << p;
  }
  // 8 and more: the record's reaction with that index, not the table
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 9);
  // The records are 8 bytes apart, so 72 is record 9. Its value 2 counts as hit and gives (4, 5),
  // while record 8 is still 0 and gives (4, 1).
  psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 72, 2);
  EXPECT_EQ(run(LOW), (Calls{start(4, 5)}));
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 8);
  EXPECT_EQ(run(LOW), (Calls{start(4, 1)}));
}

TEST_F(Em20HpReactionsTest, ByRecord) {
  // Through the index table's default routine, which hands its index on in v0.
  const struct {
    u32 p, record;
    Calls calls;
  } rows[] = {{3, 2, {start(4, 6)}}, {3, 1, {start(4, 1)}}, {2, 5, {start(4, 5)}},
              {0, 2, {start(4, 5)}}, {7, 0, {start(4, 1)}}, {3, 0xFF, {start(4, 6)}}};
  vitals(21, 900, 1000, 0);
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "p " << r.p << " record " << r.record);
    // All 16 records are cleared first, so a read from a wrong record finds 0 and gives (4, 1)
    // instead of the hit reaction that a row expects.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * i, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * r.p, r.record);
    // The byte after the record's own would count as hit. In the rows with record 1 or 0, a read
    // one byte too far would start (4, 5) or (4, 6) instead of (4, 1).
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * r.p + 1, 9);
    EXPECT_EQ(run_indexed(em::em20_index_react_default::address, r.p), r.calls);
  }
}

TEST_F(Em20HpReactionsTest, FixedIndexedReactions) {
  // (4, 2) with the actor's table in t9 is also Index4_20's fallback.
  vitals(21, 900, 1000, 0);
  // The slot numbers 1, 4 and 6 only choose the table word. These routines do not look at the
  // index, so their result does not depend on it.
  EXPECT_EQ(run_indexed(em::em20_index_react_4_0::address, 1), (Calls{start(4, 0)}));
  EXPECT_EQ(run_indexed(em::em20_index_react_4_3::address, 4), (Calls{start(4, 3)}));
  EXPECT_EQ(run_indexed(em::em20_index_react_4_2_entry::address, 6), (Calls{start(4, 2)}));
}

// The start of (4, 20) needs all three at once: kind 20 or 39, a nonzero switch byte and byte 1458
// at 2 or more. The rows with sub 2 drop the kind, the switch and the record in turn, and the last
// one drops all of them.
TEST_F(Em20HpReactionsTest, Index4_20) {
  const struct {
    u32 kind, on, record;
    u32 sub;
  } rows[] = {{20, 1, 2, 20}, {39, 0xFF, 7, 20}, {21, 1, 2, 2}, {20, 0, 2, 2}, {20, 1, 1, 2}, {6, 0, 0, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " on " << r.on << " record " << r.record);
    vitals(r.kind, 900, 1000, 0);  // above the hit-point rules: on to the index table, the kind in v1
    psp_store_u8(ACTOR + EM20_MONSTER_REACT_SWITCH, r.on);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, r.record);
    EXPECT_EQ(run_indexed(em::em20_index_react_4_20::address, 5), (Calls{start(4, r.sub)}));
  }
}

TEST_F(Em20HpReactionsTest, Index4_0B) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Entered from the vitals table: through the index table the hit-point reaction would have
  // started (4, 8) for an airborne actor before.
  EXPECT_EQ(run(em::em20_index_react_4_0_b::address), Calls{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 1);
  // On the ground the routine can be reached through the index table as well. It starts (4, 0) and
  // then clears the action-over flag, which the airborne run left at 1.
  EXPECT_EQ(run_indexed(em::em20_index_react_4_0_b::address, 2), (Calls{start(4, 0)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

}  // namespace hp

}  // namespace
