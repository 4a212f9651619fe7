// The em15 per-frame update: the head's ground and area work, the per-map updaters, the status
// and the sound countdown; each status case's decision; and the common end with its part record,
// the scripted check of id 10203 and the second run of a changed action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

// Guest addresses that SetUp puts behind the state, collision map and area manager pointers. They
// lie 0x10000 apart, so a record shorter than that can't run into the next one.
constexpr u32 STATE = 0x08A00000, MAP = 0x08A10000, AREAS = 0x08A20000;
// Status table entry of the common end. SetUp writes it to all 19 slots, so a status whose case a
// test hasn't installed goes straight to the end.
constexpr u32 END = 0x09d1adb0;
using Names = std::vector<std::string>;

// Runs the em15 update with its callees replaced by fakes that log name and arguments, so a test
// checks both the order of the calls and the bytes left in memory. Guest memory isn't reset
// between two update() calls of one test: later steps build on what earlier ones stored.
class Em15UpdateTest : public Em15ActionFixture {
 protected:
  // What the faked vitals call returns, which the update takes as the status. The table covers 0
  // to 18, so 19 is the first value past it and runs no case.
  u32 status = 19;
  // Makes the next faked action run mark the action as changed, once.
  bool change_in_run = false;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // the manager's map 0 uses its areas as they are
    for (u32 s = 0; s < 19; ++s) psp_store_u32(EM15_STATUS_CASES + 4 * s, END);
    const std::pair<u32, const char*> notes[] = {
        {gs::collision_point_query::address, "ground"}, {em::em15_special_area_test::address, "area_test"},
        {gt::actor_status_flag_update::address, "status_flag"}, {gt::actor_update_state_flags_a::address, "flags_a"},
        {gt::actor_status_tick::address, "tick"}, {gt::actor_update_byte_1350::address, "u1350"},
        {gt::actor_adjust_1172_1324_by_kind::address, "a1172_1324"}, {gt::actor_kind_table_update::address, "kind_table"},
        {gt::actor_kind_flags_1323_update::address, "k1323"}, {gt::actor_adjust_1172_by_kind::address, "a1172"},
        {gt::actor_joint_sound::address, "sound"}, {gt::actor_update_1908::address, "u1908"},
        {ge::progress_flag_test::address, "flag"}, {gt::actor_countdown_1912_tick::address, "c1912"},
        {gt::actor_clear_bytes_975_1555::address, "c975"}, {gt::actor_reset_step_timer_a::address, "timer_a"},
        {gt::actor_reset_step_timer_c::address, "timer_c"}, {gt::actor_reset_step_timer_e::address, "timer_e"},
        {gt::actor_test_bytes_1520_1522::address, "test1520"}, {ge::actor_flags_clear::address, "flags_clear"},
        {gt::actor_gauge_1914_set::address, "g1914"}, {gt::actor_set_slot_triple::address, "slots"}};
    // The last argument is how many argument registers are logged. Expected values of the form
    // 0xDEAD0005 to 0xDEAD0007 stand in a1 to a3 where the update sets no argument before the
    // call.
    for (const auto& [address, name] : notes) note(address, name, 4);
    // The step timers are noted a second time with one argument. The status cases expect just the
    // actor for them, so this later registration has to win over the one above.
    for (const auto& [address, name] : {std::pair<u32, const char*>{gt::actor_reset_step_timer_a::address, "timer_a"},
                                        {gt::actor_reset_step_timer_c::address, "timer_c"},
                                        {gt::actor_reset_step_timer_e::address, "timer_e"}})
      note(address, name, 1);
    // The second argument points into the update's stack frame. Logging it relative to sp makes it
    // a fixed offset, 28, wherever the stack lies.
    fake_fn(gt::actor_update_vitals::address, [this] {
      log.push_back({"vitals", {reg(R_A0), reg(R_A1) - reg(R_SP)}});
      reg(R_V0) = status;
    });
    // The switch is dropped after one use, so a second run in the same update finds no new change
    // and the test can expect exactly two runs.
    fake_fn(em::em15_run_action::address, [this] {
      log.push_back({"run", {reg(R_A0)}});
      if (change_in_run) psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 1);
      change_in_run = false;
    });
  }
  // The log is emptied first, so log[0] is the first call of this update. a0 is loaded again each
  // time because the previous run may have left another value there.
  void update() {
    log.clear();
    reg(R_A0) = ACTOR;
    call(em::em15_monster_update::address);
  }
  // Makes status s run the case at entry. s has to be below 19, the length of the table; the slot
  // keeps the entry for later updates of the same test.
  void case_for(u32 s, u32 entry) {
    status = s;
    psp_store_u32(EM15_STATUS_CASES + 4 * s, entry);
  }
  // The calls after the head, from the status case on.
  std::vector<Call> after_head() const {
    std::vector<Call> out;
    bool seen = false;
    for (const Call& c : log) {
      // The push comes before the test for vitals, so the vitals call itself stays out of the
      // result.
      if (seen) out.push_back(c);
      // Only vitals can switch this on; for a sound call the expression gives back the old value
      // of seen.
      if (c.what == "vitals" || c.what == "sound") seen = c.what == "vitals" || seen;
    }
    while (!out.empty() && out.front().what == "sound") out.erase(out.begin());
    // The countdown sound comes between vitals and the status case, so it is dropped from the
    // front. A sound call further on is kept.
    return out;
  }
  // The case's own calls: after the head, before the common end.
  std::vector<Call> case_calls() const {
    std::vector<Call> out;
    for (const Call& c : after_head()) {
      // The common end can open with different calls, depending on the part record and the
      // scripted check, so the first of these names ends the case. A request made by the scripted
      // check follows "flag" and is therefore left out.
      if (c.what == "u1908" || c.what == "flag" || c.what == "c1912" || c.what == "c975") break;
      out.push_back(c);
    }
    return out;
  }
  // The request a status case makes: its last argument is 2, whereas the scripted check of the
  // common end passes 1.
  static Call enter(u32 g, u32 i) { return {"request", {ACTOR, g, i, 2}}; }
  // Sets the action the monster is in now, which several cases compare with the one they would
  // request.
  void pair(u32 g, u32 i) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, i);
  }
};

// With equal area ids the head queries the collision map for the ground and doesn't call the
// special area test.
TEST_F(Em15UpdateTest, HeadInTheCurrentArea) {
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 5);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
  answer["ground"] = 0x1207;
  update();
  // Bit 0x80 alone is cleared; the other 31 bits keep their value.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0xFFFFFF7Fu);
  EXPECT_EQ(log[0], (Call{"ground", {MAP, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_REFERENCE_HEIGHT,
                                     ACTOR + EM15_MONSTER_GROUND_CELL}}));
  // Only the low byte of the answer is stored: 0x1207 gives 7.
  EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_GROUND_CODE), 7u);
  EXPECT_EQ(log.at(3), (Call{"vitals", {ACTOR, 28}}));
  EXPECT_EQ(names(), (Names{"ground", "flags_a", "tick", "vitals", "c1912", "c975", "run"}));
}

TEST_F(Em15UpdateTest, HeadOutsideTheArea) {
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 5);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 9);
  psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 3.0f);
  psp_store_u8(ACTOR + EM15_MONSTER_GROUND_CODE, 7);
  // The answer counts by its low byte, so 0x100 means no: the ground code falls from 7 to 0 and
  // the reference height stays at 3.
  answer["area_test"] = 0x100;
  update();
  EXPECT_EQ(log[0].args[0], ACTOR);
  EXPECT_EQ(log[0].args[1], 9u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_GROUND_CODE), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT), 3.0f);
  answer["area_test"] = 1;
  // A yes sets the ground code to 1 and the height to 1500 for each of the three action groups,
  // but the status flag call is made in groups 0 and 3 and not in group 2.
  for (const auto& [group, flag] : {std::pair<u32, bool>{0, true}, {3, true}, {2, false}}) {
    pair(group, 0);
    update();
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_GROUND_CODE), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT), 1500.0f);
    EXPECT_EQ(log[1].what == "status_flag", flag) << group;
    if (flag) {
      EXPECT_EQ(log[1], (Call{"status_flag", {ACTOR, 0, 1, 0xDEAD0007}}));
    }
  }
}

TEST_F(Em15UpdateTest, PerMapUpdaters) {
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 40);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 9);  // outside the current area
  struct Case { u32 base; Names calls; };
  const Case cases[] = {{28, {"u1350", "a1172_1324", "kind_table"}}, {26, {"u1350", "k1323", "a1172_1324", "kind_table"}},
                        {4, {"a1172_1324", "u1350"}}, {11, {"a1172", "u1350"}}, {12, {}}};
  for (const Case& c : cases) {
    // The table holds halfwords, so map 40 has its entry at byte 80. The updaters are chosen by
    // the base map found there, not by 40 itself.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, c.base);
    update();
    Names expected{"area_test", "flags_a", "tick"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    expected.insert(expected.end(), {"vitals", "c1912", "c975", "run"});
    EXPECT_EQ(names(), expected) << c.base;
    // This holds for the whole log only because the actor is outside the current area: the ground
    // query made inside it takes the map as first argument.
    for (const Call& k : log) EXPECT_EQ(k.args[0], ACTOR) << k.what;
  }
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 40, 28);
  // Map 28 would run three updaters here; the hold mark suppresses them all.
  psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, 1);
  update();
  EXPECT_EQ(names(), (Names{"area_test", "flags_a", "tick", "vitals", "c1912", "c975", "run"}));
}

TEST_F(Em15UpdateTest, StatusBytesAndCountdown) {
  // Statuses 0 and 14 keep the two bytes, 3 and 19 clear them. 0x100 keeps them like 0, since the
  // low byte decides.
  for (const auto& [s, cleared] : {std::pair<u32, bool>{0, false}, {14, false}, {3, true}, {19, true}, {0x100, false}}) {
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A, 7);
    psp_store_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B, 7);
    status = s;
    update();
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_A), cleared ? 0u : 7u) << s;
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_STATUS_BYTE_B), cleared ? 0u : 7u);
  }
  status = 19;
  // The sound belongs to the step from 1 to 0. A countdown at 0 stays there without wrapping to
  // 255, and 0x80, negative as a signed byte, is left alone.
  for (const auto& [c, after, sound] : {std::tuple<u32, u32, bool>{2, 1, false}, {1, 0, true}, {0, 0, false}, {0x80, 0x80, false}}) {
    psp_store_u8(ACTOR + EM15_MONSTER_SOUND_COUNTDOWN, c);
    update();
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_SOUND_COUNTDOWN), after) << c;
    EXPECT_EQ(count("sound"), sound ? 1u : 0u);
    if (sound) {
      EXPECT_EQ(log[4], (Call{"sound", {ACTOR, 99, 0, 0}}));
    }
  }
}

TEST_F(Em15UpdateTest, CommonEnd) {
  // The part record needs both part states.
  for (const auto& [b1410, b1458, records] : {std::tuple<u32, u32, bool>{1, 2, true}, {0, 5, false}, {3, 1, false}}) {
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, b1410);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, b1458);
    update();
    EXPECT_EQ(count("u1908"), records ? 1u : 0u) << b1410 << b1458;
    if (records) {
      EXPECT_EQ(after_head()[0], (Call{"u1908", {ACTOR, 1, 0xDEAD0006, 0xDEAD0007}}));
    }
  }
  psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 0);
  // Id 10203 with the flag clear: the scripted check in place of the counter.
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10203);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 94);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 94);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
  // The low byte is 0, so the flag reads as clear and the check asks for (6, 0).
  answer["flag"] = 0x100;
  update();
  EXPECT_EQ(after_head(), (std::vector<Call>{{"flag", {STATE, 329, 0xDEAD0006, 0xDEAD0007}},
                                             {"request", {ACTOR, 6, 0, 1}}, {"c975", {ACTOR, 0xDEAD0005, 0xDEAD0006, 0xDEAD0007}},
                                             {"run", {ACTOR}}}));
  // Already in group 6, the monster gets no new request, yet the counter stays skipped.
  pair(6, 3);
  update();
  EXPECT_EQ(count("request"), 0u);
  EXPECT_EQ(count("c1912"), 0u);
  pair(0, 1);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 2);
  update();
  EXPECT_EQ(count("request"), 0u);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
  // The area id no longer matches the actor's 94, so the scripted request isn't made.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 93);
  update();
  EXPECT_EQ(count("request"), 0u);
  answer["flag"] = 1;
  update();
  EXPECT_EQ(count("c1912"), 1u);
  // A change during the first run runs the action again and clears the request.
  change_in_run = true;
  update();
  EXPECT_EQ(count("run"), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
}

TEST_F(Em15UpdateTest, StatusCases) {
  // One row: the case entry, four actor bytes, the current action (g, i) and the calls expected
  // from the case.
  struct Case { u32 entry; u32 ground, down, c1522, c1321; u32 g, i; std::vector<Call> calls; };
  const Call a{"timer_a", {ACTOR}}, c{"timer_c", {ACTOR}}, e{"timer_e", {ACTOR}};
  // The rows also fix the order of the tests. In the first case ground 2 wins over the special
  // down, giving (5, 2) and not (5, 1). In the last, a nonzero 1522 byte enters (0, 20) again
  // although the monster is already in it.
  const Case cases[] = {
      {0x09d1a5fc, 2, 1, 0, 0, 0, 0, {enter(5, 2)}},
      {0x09d1a5fc, 0, 1, 0, 0, 0, 0, {enter(5, 1)}},
      {0x09d1a5fc, 0, 0, 0, 0, 0, 0, {enter(5, 0)}},
      {0x09d1a6c0, 0, 0, 0, 1, 0, 0, {enter(4, 1)}},
      {0x09d1a6c0, 0, 0, 0, 0, 0, 0, {enter(4, 8)}},
      {0x09d1a6c0, 0, 0, 0, 0, 4, 8, {}},
      {0x09d1a74c, 0, 1, 0, 0, 4, 8, {a, enter(4, 14)}},
      {0x09d1a74c, 0, 0, 0, 0, 0, 0, {a, enter(4, 11)}},
      {0x09d1a74c, 0, 0, 0, 0, 4, 11, {}},
      {0x09d1a908, 0, 1, 0, 0, 0, 20, {c, enter(0, 29)}},
      {0x09d1a908, 0, 0, 1, 0, 0, 20, {c, enter(0, 20)}},
      {0x09d1a908, 0, 0, 0, 0, 0, 0, {c, enter(0, 20)}},
      {0x09d1a908, 0, 0, 0, 0, 4, 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.entry << " " << k.ground << k.down << k.c1522 << k.c1321);
    case_for(3, k.entry);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, k.ground);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, k.down);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, k.c1522);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, k.c1321);
    pair(k.g, k.i);
    update();
    EXPECT_EQ(case_calls(), k.calls);
  }
  // 0x09d1a670: the turn flag only without the special down, then the gauge and the slots.
  case_for(3, 0x09d1a670);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  update();
  // The gauge call gets the same stack slot as vitals: the update's frame is 32 bytes, so from the
  // sp seen here it lies at sp - 32 + 28.
  EXPECT_EQ(case_calls(), (std::vector<Call>{{"flags_clear", {ACTOR, 0x20000, 0xDEAD0006, 0xDEAD0007}},
                                             {"g1914", {ACTOR, reg(R_SP) - 32 + 28, 0xDEAD0006, 0xDEAD0007}},
                                             {"slots", {ACTOR, 0xDEAD0005, 0xDEAD0006, 0xDEAD0007}}, enter(4, 12)}));
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 1);
  update();
  EXPECT_EQ(case_calls().size(), 3u);
  // 0x09d1a808 by the two condition bytes.
  case_for(3, 0x09d1a808);
  answer["test1520"] = 1;
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 1);
  update();
  EXPECT_EQ(case_calls().back(), enter(6, 4));
  // Index 0 is the test of the condition bytes; the timer reset follows it.
  EXPECT_EQ(case_calls()[1], e);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  update();
  EXPECT_EQ(case_calls().back(), enter(6, 5));
  answer["test1520"] = 0;
  pair(2, 2);
  update();
  EXPECT_EQ(case_calls().back(), enter(0, 27));
  for (const auto& [g, i] : {std::pair<u32, u32>{0, 27}, {4, 1}, {4, 8}}) {
    pair(g, i);
    update();
    EXPECT_EQ(case_calls().size(), 1u) << g << i;  // the test alone
  }
}

TEST_F(Em15UpdateTest, FollowUpAndReactions) {
  case_for(4, 0x09d1a9f4);
  for (const auto& [index, g, i] : {std::tuple<u32, u32, u32>{31, 4, 16}, {29, 4, 15}, {27, 0, 28}, {21, 0, 24},
                                    {20, 0, 24}, {18, 0, 23}}) {
    // The set is 7 in each row, so the action number alone picks the follow-up. A number with a
    // follow-up also clears the end flag.
    pair(7, index);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    update();
    EXPECT_EQ(case_calls(), std::vector<Call>{enter(g, i)}) << index;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  }
  // Number 19 has no follow-up, so there is no request and the end flag keeps its 9.
  pair(0, 19);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
  update();
  EXPECT_TRUE(case_calls().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 9u);
  // By reaction: the sub-state first, then the reaction table.
  case_for(5, 0x09d1ab08);
  // With ground 2 the reaction table isn't consulted: the 1321 countdown picks (4, 8) at zero and
  // (4, 1) otherwise.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 0);
  update();
  EXPECT_EQ(case_calls(), (std::vector<Call>{{"flags_clear", {ACTOR, 0x20000, 0xDEAD0006, 0xDEAD0007}}, enter(4, 8)}));
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 1);
  update();
  EXPECT_EQ(case_calls(), (std::vector<Call>{{"flags_clear", {ACTOR, 0x20000, 0xDEAD0006, 0xDEAD0007}}, enter(4, 1)}));
  const Call cleared{"flags_clear", {ACTOR, 0x20000, 0xDEAD0006, 0xDEAD0007}};
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  // Off that sub-state the recorded part indexes the reaction table, so part 6 reads the sixth
  // word after the first.
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 6);
  psp_store_u32(EM15_REACTION_CASES + 4 * 6, 0x09d1ab94);
  update();
  EXPECT_EQ(case_calls(), (std::vector<Call>{cleared, enter(4, 0)}));
  EXPECT_EQ(names().back(), "run");  // the sub-case ends in the common end
  // Past the table: v0 = 3 against the index, so (4, 5) even when the flag clear left the index in v0.
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 8);
  answer["flags_clear"] = 8;
  update();
  EXPECT_EQ(case_calls(), (std::vector<Call>{cleared, enter(4, 5)}));
  EXPECT_EQ(names().back(), "run");
}

}  // namespace
