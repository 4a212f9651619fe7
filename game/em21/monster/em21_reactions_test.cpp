/*
 * Runs the em21 monster's reaction cases one at a time through the real update and checks which
 * services and actions they ask for. A test stores the stance, the running action pair and the
 * selectors in guest memory; run() then puts the case's address in the first slot of the reaction
 * table, where the update picks it up. Fakes stand in for the services and log their argument
 * registers, and story() turns that log into short names. Guest memory carries over between runs
 * of one test, so a field that a case changes must be stored again before the next run.
 */
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;

namespace {

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 ACTION_CHANGE = 0x08C18000;  // the virtual action change, faked
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 FRAME_SP = GuestTest::STACK_TOP - 32;  // sp inside the update's frame

// The argument registers as they stood on entry to a fake. All four are kept whatever the callee
// takes, so those a case did not set hold leftovers; story() checks only the ones that matter for
// the function.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// The state a case runs on: stance, current pair and the reaction selectors.
struct State {
  // Stored as bytes by set(); group and sub form the pair of the action already running, written
  // "group,sub" in the stories.
  u32 stance, group, sub;
  // Zero by default, so a row names them only when they matter: {3, 0, 0, 1, 0, 1} is stance 3,
  // pair 0,0, special 1, r1521 0 and r1522 1.
  u32 special = 0, r1521 = 0, r1522 = 0;
};

class Em21ReactionsTest : public monster_test::MonsterTest {
 protected:
  // Calls in the order they happened, for the latest run only, since run() clears it.
  std::vector<Call> log;
  u32 step_at_change = 0;  // +1205 when the action was requested
  u32 vitals_a0 = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, ACTION_CHANGE);
    for (const u32 fn : {u32{gt::actor_reset_step_timer_a::address}, u32{gt::actor_reset_step_timer_b::address},
                         u32{gt::actor_reset_step_timer_c::address}, u32{gt::actor_reset_step_timer_d::address},
                         u32{gt::actor_reset_step_timer_e::address}, u32{gt::actor_gauge_1914_set::address},
                         u32{gt::actor_set_slot_triple::address}, u32{gt::actor_hp_percent_bracket::address},
                         u32{gt::actor_gauge3_end::address}, u32{gt::actor_gauge3_raise_threshold::address}}) {
      // fn is captured by value because the fake runs long after the loop variable is gone.
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // The update runs for real and jumps to the case under test through reaction code 0; the
    // monster is in another area, so the update asks for no action of its own.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x7777);
    for (const u32 fn : {u32{gt::actor_status_tick::address}, u32{gt::actor_update_state_flags_a::address},
                         u32{gt::actor_init_counter_1912::address}, u32{gt::actor_set_byte_1555::address}}) {
      // The update calls these on its own account; they stay out of the log so that a story holds
      // only what the case did.
      fake_fn(fn, [] {});
    }
    // The vitals leave a0 as a test sets it, for the case that reads the part index from a0.
    fake_fn(gt::actor_update_vitals::address, [this] {
      reg(R_V0) = 0;
      reg(R_A0) = vitals_a0;
    }, {regs(R_V0, R_A0)});
    // The tail's handler call marks the end of a case.
    fake_fn(em::em21_run_action_handler::address, [this] {
      log_call(em::em21_run_action_handler::address);
      // A case that moved the stack pointer and did not restore it would show up here.
      EXPECT_EQ(reg(R_SP), FRAME_SP);  // still in the update's frame
    });
    fake_fn(ACTION_CHANGE, [this] {
      log_call(ACTION_CHANGE);
      // Sampled inside the request, so a test can tell a flag cleared after the request (1 here)
      // from one cleared before it (0 here).
      step_at_change = psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG);
    });
  }

  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }

  // Writes these six fields and nothing else. The end flag, recorded part, gauges and bracket
  // value keep what an earlier step left there.
  void set(const State& s) {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, s.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, s.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, s.sub);
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, s.special);
    psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, s.r1521);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, s.r1522);
  }

  // Enters by the update and not by the case's own address, because the cases work inside the
  // update's frame and end in its tail.
  void run(u32 entry) {
    log.clear();
    psp_store_u32(EM21_REACTION_CASES, entry);
    reg(R_A0) = MONSTER;
    call(em::em21_update::address);
  }

  // The calls of a case as names: "a".."e" the timers, "g,s" an action request (mode 2 checked),
  // other services by a short name; the tail's handler run must be last and is not listed.
  std::vector<std::string> story() {
    std::vector<std::string> out;
    EXPECT_FALSE(log.empty());
    // EXPECT_FALSE does not stop the test, and log.back() on an empty vector is undefined, so
    // leave here.
    if (log.empty()) return out;
    EXPECT_EQ(log.back().fn, em::em21_run_action_handler::address);
    // Stops one short of the end to drop the handler call. A log with that call alone gives an
    // empty story, so an expected {} means the case reached the tail without asking for anything.
    for (size_t i = 0; i + 1 < log.size(); ++i) {
      const Call& c = log[i];
      EXPECT_EQ(c.a0, MONSTER) << i;
      if (c.fn == ACTION_CHANGE) {
        EXPECT_EQ(c.a3, 2u);
        out.push_back(std::to_string(c.a1) + "," + std::to_string(c.a2));
      } else if (c.fn == gt::actor_reset_step_timer_a::address) {
        out.push_back("a");
      } else if (c.fn == gt::actor_reset_step_timer_b::address) {
        out.push_back("b");
      } else if (c.fn == gt::actor_reset_step_timer_c::address) {
        out.push_back("c");
      } else if (c.fn == gt::actor_reset_step_timer_d::address) {
        out.push_back("d");
      } else if (c.fn == gt::actor_reset_step_timer_e::address) {
        out.push_back("e");
      } else if (c.fn == gt::actor_gauge_1914_set::address) {
        // The second argument is a stack address, the last word of the update's 32-byte frame:
        // FRAME_SP + 28 is STACK_TOP - 4.
        EXPECT_EQ(c.a1, FRAME_SP + 28);
        out.push_back("gauge1914");
      } else if (c.fn == gt::actor_set_slot_triple::address) {
        out.push_back("triple");
      } else if (c.fn == gt::actor_hp_percent_bracket::address) {
        // Shown signed, so that a wrongly extended halfword gives a different text.
        out.push_back("bracket " + std::to_string(static_cast<s32>(c.a1)));
      } else if (c.fn == gt::actor_gauge3_end::address) {
        out.push_back("g3end");
      } else if (c.fn == gt::actor_gauge3_raise_threshold::address) {
        out.push_back("g3raise");
      } else {
        // A logged function without a name here, such as a handler call before the end, becomes
        // "?" and fails the comparison.
        out.push_back("?");
      }
    }
    return out;
  }
};

using Story = std::vector<std::string>;

struct Case {
  u32 entry;
  State setup;
  Story want;
};

TEST_F(Em21ReactionsTest, CasesRequestByStanceSelectorAndRunningAction) {
  // Negative as a halfword: the 4,17 row expects "bracket -2", so the case must sign-extend it.
  // Zero extension would give 65534.
  psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 0xFFFE);
  const u32 g5 = em::em21_reaction_group5::address, r412 = em::em21_reaction_4_12::address,
            r424 = em::em21_reaction_4_24::address, r417 = em::em21_reaction_4_17::address,
            r46 = em::em21_reaction_4_6::address, sa = em::em21_reaction_by_stance_a::address,
            sb = em::em21_reaction_by_stance_b::address, sc = em::em21_reaction_by_stance_c::address,
            r40 = em::em21_reaction_4_0::address;
  // The running pair blocks a request only in some stances. With sa, pair 4,11 gives nothing in
  // stance 1, where the request would be 4,7, but in stance 4 it gives timer "a" and then 4,18. A
  // blocked case leaves its timer alone too, hence the empty stories.
  const Case cases[] = {
      {g5, {2, 0, 0, 1}, {}},
      {g5, {4, 0, 0, 1}, {"5,2"}},
      {g5, {0, 0, 0, 1}, {"5,1"}},
      {g5, {3, 0, 0, 0}, {"5,0"}},
      {r412, {0, 0, 0, 1}, {}},
      {r412, {2, 0, 0, 0}, {"gauge1914", "triple", "4,12"}},
      {r424, {0, 4, 24}, {"d", "4,24"}},
      {r417, {0, 0, 0}, {}},
      {r417, {4, 4, 18}, {}},
      {r417, {4, 4, 17}, {"4,17", "bracket -2"}},
      {r46, {0, 4, 6}, {}},
      {r46, {2, 4, 5}, {"4,6"}},
      {sa, {2, 4, 6, 1}, {"a", "4,14"}},
      {sa, {1, 0, 0}, {"a", "4,7"}},
      {sa, {1, 4, 11}, {}},
      {sa, {0, 4, 12}, {"a", "4,11"}},
      {sa, {0, 4, 7}, {}},
      {sa, {4, 4, 11}, {"a", "4,18"}},
      {sa, {4, 4, 15}, {}},
      {sa, {4, 4, 18}, {}},
      {sa, {2, 0, 0}, {}},
      // every pair of each running-action set, in each stance
      {sa, {1, 4, 6}, {}},
      {sa, {1, 4, 7}, {}},
      {sa, {0, 4, 6}, {}},
      {sa, {0, 4, 11}, {}},
      {sa, {4, 4, 6}, {}},
      {sa, {4, 4, 7}, {}},
      {sb, {4, 4, 6}, {}},
      {sb, {1, 4, 6}, {}},
      {sb, {0, 0, 12}, {}},
      {sc, {4, 4, 6}, {}},
      {sc, {1, 4, 6}, {}},
      {sc, {0, 0, 5}, {}},
      {sa, {3, 0, 0}, {}},
      {sb, {3, 0, 0, 1, 0, 1}, {"e", "6,0"}},
      {sb, {3, 4, 6, 0, 0, 1}, {"e", "6,2"}},
      {sb, {4, 0, 0}, {"e", "4,22"}},
      {sb, {4, 4, 22}, {}},
      {sb, {1, 0, 12}, {"e", "0,16"}},
      {sb, {1, 0, 16}, {}},
      {sb, {0, 0, 16}, {"e", "0,12"}},
      {sb, {0, 4, 6}, {}},
      {sb, {2, 0, 0}, {}},
      {sc, {2, 4, 6, 1, 8}, {"c", "0,8"}},
      {sc, {4, 0, 0, 1, 7}, {"c", "2,19"}},
      {sc, {4, 2, 19}, {}},
      {sc, {1, 0, 5}, {"c", "0,14"}},
      {sc, {1, 0, 14}, {}},
      {sc, {0, 0, 14}, {"c", "0,5"}},
      {sc, {0, 4, 6}, {}},
      {sc, {3, 0, 0}, {}},
      {r40, {2, 0, 0}, {}},
      {r40, {4, 0, 0}, {"4,0"}},
  };
  for (const Case& c : cases) {
    // Names the failing row, since the rows share one assertion.
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " stance " << c.setup.stance << " pair "
                                    << c.setup.group << "," << c.setup.sub);
    set(c.setup);
    run(c.entry);
    EXPECT_EQ(story(), c.want);
  }
}

// Stance 4 works on the gauge and requests no action. In stance 0 a set special selector gives
// 4,28 even while 4,25 runs; without it, a running 4,25 or 4,26 blocks the case. From a free pair
// the throw angle picks between those two.
TEST_F(Em21ReactionsTest, GaugeThreeCase) {
  const u32 entry = em::em21_reaction_gauge3::address;
  set({4, 0, 0, 1});
  run(entry);
  EXPECT_EQ(story(), (Story{"g3end", "g3raise"}));
  set({0, 4, 25, 1});
  run(entry);
  EXPECT_EQ(story(), (Story{"b", "4,28"}));
  for (const u32 sub : {25u, 26u}) {
    set({0, 4, sub});
    run(entry);
    EXPECT_EQ(story(), Story{});
  }
  set({1, 4, 6});
  run(entry);
  EXPECT_EQ(story(), Story{});
  // The choice goes by angle minus yaw, taken modulo 0x10000: 0 to 0x8000 gives 4,26, anything
  // above gives 4,25.
  struct Angle {
    u32 angle, yaw;
    const char* want;
  };
  // The rows sit on both sides of each limit: 0x8000 against 0x8001, and 0 against 0 - 1 = 0xFFFF.
  // The last two put data in the yaw's upper half, which must not count: 0x0100 - 0x7FFF0000 has
  // the low half 0x0100, so 4,26, though the full word is far above 0x8000.
  for (const Angle a : {Angle{0x1234, 0x1234, "4,26"}, Angle{0x8000, 0, "4,26"}, Angle{0x8001, 0, "4,25"},
                        Angle{0, 0x0001, "4,25"}, Angle{0x0100, 0xFFFF0200, "4,25"}, Angle{0x0100, 0x7FFF0000, "4,26"}}) {
    SCOPED_TRACE(a.angle);
    psp_store_u16(MONSTER + GAME_ACTOR_THROW_ANGLE, a.angle);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, a.yaw);
    set({0, 0, 0});
    run(entry);
    EXPECT_EQ(story(), (Story{"b", a.want}));
  }
}

TEST_F(Em21ReactionsTest, FollowUpRequestsTheNextActionThenClearsTheChoice) {
  // Stance 0 throughout; row i leads to next[i]. Pairs 2,20 and 4,22 both lead to 2,25.
  const State pairs[] = {{0, 0, 5}, {0, 0, 8}, {0, 0, 10}, {0, 0, 12}, {0, 0, 14},
                         {0, 0, 18}, {0, 0, 41}, {0, 2, 19}, {0, 2, 20}, {0, 4, 22}};
  const char* next[] = {"0,6", "4,19", "4,20", "0,13", "0,15", "0,19", "0,42", "2,24", "2,25", "2,25"};
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    set(pairs[i]);
    // Set again on each pass because the case clears it.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run(em::em21_reaction_follow_up::address);
    EXPECT_EQ(story(), (Story{next[i]}));
    // Together with the next check this fixes the order: the request still sees the flag at 1, and
    // only then is it cleared.
    EXPECT_EQ(step_at_change, 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  }
  // Pairs without a follow-up: no request, and the flag must stay at 1, so the clear belongs to
  // the request and not to the case as a whole.
  for (const State s : {State{0, 0, 6}, State{0, 4, 5}, State{0, 2, 22}, State{0, 1, 5}}) {
    set(s);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run(em::em21_reaction_follow_up::address);
    EXPECT_EQ(story(), Story{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

TEST_F(Em21ReactionsTest, ActionZeroClearsTheChoiceOnlyAfterItsRequest) {
  set({0, 0, 0});
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
  run(em::em21_reaction_4_0::address);
  EXPECT_EQ(story(), (Story{"4,0"}));
  EXPECT_EQ(step_at_change, 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  // the part case requests the same action and leaves the choice alone
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
  run(em::em21_reaction_part_4_0::address);
  EXPECT_EQ(story(), (Story{"4,0"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  run(em::em21_reaction_part_4_2::address);
  EXPECT_EQ(story(), (Story{"4,2"}));
  run(em::em21_reaction_part_4_3::address);
  EXPECT_EQ(story(), (Story{"4,3"}));
}

TEST_F(Em21ReactionsTest, StanceSwitchBranchesAndPartCases) {
  // parts 0..7 through the part table: 0 -> (4, 0), 1 -> (4, 2), 2 -> (4, 3), the rest -> part state
  const u32 parts[8] = {em::em21_reaction_part_4_0::address, em::em21_reaction_part_4_2::address,
                        em::em21_reaction_part_4_3::address, em::em21_reaction_part_state_entry::address,
                        em::em21_reaction_part_state_entry::address, em::em21_reaction_part_state_entry::address,
                        em::em21_reaction_part_state_entry::address, em::em21_reaction_part_state_entry::address};
  // One guest pointer per part, four bytes apart. The stance case jumps through this table, so it
  // has to be filled before the first row runs.
  for (u32 k = 0; k < 8; ++k) psp_store_u32(EM21_REACTIONS_PART_TABLE + 4 * k, parts[k]);
  struct SwitchCase {
    // part goes to the recorded part, and part_state to the break byte of that part's gauge.
    u32 entry, stance, group, sub, part, part_state;
    Story want;
  };
  const u32 sw = em::em21_reaction_stance::address, or417 = em::em21_reaction_4_17_or_stance::address;
  // Stances 0 and 3 go by part, and parts 8 and 9, past the table's end, fall to the part state.
  // There a state of 0 or 1 gives 4,1, and a higher one gives 4,23 for part 3 or 4,5 for the
  // others. In stance 4 with 4,18 running, sw requests 4,17 while or417 does nothing; from another
  // pair or417 adds the bracket call.
  const SwitchCase cases[] = {
      {sw, 4, 4, 18, 0, 0, {"4,17"}},
      {sw, 2, 0, 0, 0, 0, {"4,6"}},
      {sw, 1, 0, 0, 0, 0, {"4,4"}},
      {sw, 5, 0, 0, 0, 0, {}},
      {sw, 0, 0, 0, 0, 0, {"4,0"}},
      {sw, 3, 0, 0, 1, 0, {"4,2"}},
      {sw, 0, 0, 0, 2, 0, {"4,3"}},
      {sw, 0, 0, 0, 3, 2, {"4,23"}},
      {sw, 3, 0, 0, 3, 1, {"4,1"}},
      {sw, 0, 0, 0, 5, 7, {"4,5"}},
      {sw, 0, 0, 0, 5, 0, {"4,1"}},
      {sw, 0, 0, 0, 9, 2, {"4,5"}},
      {sw, 0, 0, 0, 8, 1, {"4,1"}},
      {or417, 4, 4, 18, 0, 0, {}},
      {or417, 4, 0, 0, 0, 0, {"4,17", "bracket 5"}},
      {or417, 2, 4, 18, 0, 0, {"4,6"}},
      {or417, 1, 0, 0, 0, 0, {"4,4"}},
      {or417, 3, 0, 0, 3, 3, {"4,23"}},
  };
  psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 5);
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " stance " << c.stance << " part " << c.part);
    set({c.stance, c.group, c.sub});
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    // Clears all ten gauges, 8 bytes apart, so that a state left by an earlier row cannot decide
    // this one. Ten are needed because a row uses part 9.
    for (u32 k = 0; k < 10; ++k) psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * k, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.part, c.part_state);
    run(c.entry);
    EXPECT_EQ(story(), c.want);
  }
}

// Enters the part state case straight from the reaction table, with no stance case before it to
// load the part. The index is then whatever the vitals fake left in a0, and the recorded part
// plays no role.
TEST_F(Em21ReactionsTest, PartStateEntryKeepsTheIndexLowByte) {
  // part 3 has a reaction of its own; part 4 the common one
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * 3, 2);
  vitals_a0 = 3;
  run(em::em21_reaction_part_state_entry::address);
  EXPECT_EQ(story(), (Story{"4,23"}));
  // Both parts have state 2, so only the index can turn 4,23 into 4,5.
  vitals_a0 = 4;
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * 4, 2);
  run(em::em21_reaction_part_state_entry::address);
  EXPECT_EQ(story(), (Story{"4,5"}));
}

}  // namespace
