// The em75 status step: its updaters and kind rules, the jump through the status case table, every
// status case's requests, and the hit-region reaction with its two tables and rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Word 0 of ACTOR points at VTABLE, whose action-change slot holds REQUEST, so an action request
// made through the virtual table ends in the fake at REQUEST. The blocks lie 0x10000 apart, which
// leaves room for field offsets from each base.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, REQUEST = 0x08C20000, STATE = 0x08C30000;
// Any code below 19 would serve, because step() writes the word for that code before each call.
constexpr u32 STATUS_CODE = 5;  // the table word the tests fill

using Pair = std::pair<u32, u32>;
// Tests compare the whole list with this, so a second request in the same step fails as surely as
// a wrong one.
std::vector<Pair> one(u32 group, u32 number) { return {{group, number}}; }

// Runs the real status step over guest memory with its callees faked. The fakes record call order
// in log and action requests in requests, and their settable results steer the step. Actor bytes,
// table words and the settable results keep their values from one step to the next within a test,
// so every test must set or restore what its next run depends on.
class Em75StatusStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, REQUEST);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
    // The mode in a3 must be 2 for every request, so a Pair holds only group and number. The fake
    // leaves the actor's current action bytes alone; a test that needs another current action sets
    // it with action().
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 2u);
      requests.push_back({reg(R_A1), reg(R_A2)});
      log.push_back("request");
    });
    // Callees that need nothing but the actor in a0 and return nothing the tests steer. Only these
    // push a1 to args, so args is shorter than log and is indexed from its end.
    const std::pair<u32, const char*> routines[] = {
        {gt::actor_kind_hp_fraction::address, "kind_check"},  {gt::actor_status_tick::address, "tick"},
        {gt::actor_update_state_flags_a::address, "flags_a"}, {gt::actor_update_byte_1350::address, "b1350"},
        {gt::actor_adjust_1172_by_kind::address, "a1172"},    {gt::actor_status_flag_update::address, "status_flag"},
        {gt::actor_reset_step_timer_a::address, "timer_a"},   {gt::actor_reset_step_timer_b::address, "timer_b"},
        {gt::actor_reset_step_timer_c::address, "timer_c"},   {gt::actor_reset_step_timer_d::address, "timer_d"},
        {gt::actor_reset_step_timer_e::address, "timer_e"},   {gt::actor_set_slot_triple::address, "slots"},
        {gt::actor_begin_action::address, "begin"},           {gt::actor_apply_1910_requests::address, "merge"},
        {gt::actor_gauge_1914_set::address, "gauge"},         {gt::actor_add_damage_points::address, "bracket"},
        {eb::actor_flags_clear::address, "flags_clear"}};
    for (const auto& r : routines) {
      const std::string name = r.second;
      // The name is captured by value because the fake runs during a later step, after this loop's
      // variables are gone.
      fake_fn(r.first, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR) << name;
        log.push_back(name);
        args.push_back(reg(R_A1));
      });
    }
    // The result is handed back as it stands; Case0_17 uses 0, 1 and 2 to pick the branch.
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      log.push_back("test_bytes");
      reg(R_V0) = reaction;
    });
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      log.push_back("bit1908");
      reg(R_V0) = bit1908;
    });
    // The register list names v0 and v1 because this fake writes both. The logged "vitals" also
    // divides the step's own updaters from the selected case's calls, which case_log() depends on.
    fake_fn(
        gt::actor_update_vitals::address,
        [this] {
          EXPECT_EQ(reg(R_A0), ACTOR);
          // Kept so that Case4_12 can check that the gauge call gets the same value.
          status_byte = reg(R_A1);
          log.push_back("vitals");
          reg(R_V0) = code;
          reg(R_V1) = 2;  // a small leftover the cases must not take for a row
        },
        {regs(R_V0, R_V1)});
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("reached");
      // Behaves as an animation standing at frame: with frame 149 a threshold of 0 is reached and
      // one of 150 is not.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // The kind and flag checks: the progress flag of kinds 76 and 88 (set, so no trigger) tells the
    // kind they were handed in v1; the counter service marks the end of the case.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      flag_at_tail = reg(R_A1);
      reg(R_V0) = 1;
    });
    // Each path has to arrive here with s1 still the actor and s0 its action work area, so a case
    // that spoils either register fails even if its requests are right.
    fake_fn(gt::actor_countdown_1912_tick::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_S1), ACTOR);
      EXPECT_EQ(reg(R_S0), ACTOR + EM75_MONSTER_ACTION_WORK);
      log.push_back("exit");
    });
    // These two check their actor but log nothing, so the expected logs say nothing about when, or
    // whether, they run.
    fake_fn(gt::actor_clear_bytes_975_1555::address, [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    fake_fn(em::em75_action_group_dispatch::address, [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
  }
  // The step with status code `c`; a code below 19 jumps to `target` through the table.
  void step(u32 c, u32 target = 0) {
    // Only the records of the last step are cleared. 0 in flag_at_tail afterwards means that the
    // progress flag was not asked for.
    log.clear();
    args.clear();
    requests.clear();
    flag_at_tail = 0;
    code = c;
    // The bound is tested on the whole value, not its low byte: 5 writes the word at +20, while
    // 0x112 writes nothing and leaves word 18 as an earlier step set it.
    if (c < 19) psp_store_u32(EM75_STATUS_CASES + 4 * c, target);
    reg(R_A0) = ACTOR;
    call(em::em75_status_step::address);
  }
  void run_case(u32 target) { step(STATUS_CODE, target); }
  // The state is the actor's ground byte, called state in the case tables below; it has nothing to
  // do with the STATE block.
  void set(u32 kind, u32 state) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, state);
  }
  // Sets the action the actor is already in, which several cases compare with the one they would
  // request.
  void action(u32 group, u32 number) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
  }
  // The log after the step's own calls (from the vitals on).
  std::vector<std::string> case_log() const {
    // Needs a step that logged "vitals", since the copy starts just after that entry.
    auto at = std::find(log.begin(), log.end(), "vitals");
    return std::vector<std::string>(at + 1, log.end());
  }
  std::vector<std::string> log;
  std::vector<u32> args;
  std::vector<Pair> requests;
  u32 code = 0, reaction = 0, bit1908 = 0, status_byte = 0, flag_at_tail = 0;
  f32 frame = 0.0f;
};

// With code 19 no case runs, so the log is the step's own sequence. Kinds 75 and 81 tick; 76 and
// 88 ask for the +1908 bit instead; 82 does neither. The a1172 call needs flag 0x20 and a clear
// hold mark, and status_flag is left out in state 2.
TEST_F(Em75StatusStepTest, UpdatersByKind) {
  struct Case {
    u32 kind, state, hold, flags;
    std::vector<std::string> log;
  };
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 40);  // its table entry is 0: the adjustment alone
  const Case cases[] = {
      {75, 0, 0, 0x20, {"kind_check", "tick", "flags_a", "a1172", "status_flag", "vitals", "exit"}},
      {81, 2, 0, 0x20, {"kind_check", "tick", "flags_a", "a1172", "vitals", "exit"}},
      {81, 0, 1, 0x20, {"kind_check", "tick", "flags_a", "status_flag", "vitals", "exit"}},
      {75, 0, 0, 0, {"kind_check", "tick", "flags_a", "status_flag", "vitals", "exit"}},
      {76, 2, 0, 0x20, {"kind_check", "flags_a", "bit1908", "vitals", "exit"}},
      {88, 0, 0, 0x20, {"kind_check", "flags_a", "bit1908", "vitals", "exit"}},
      {82, 2, 0, 0x20, {"kind_check", "flags_a", "vitals", "exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    set(c.kind, c.state);
    psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, c.hold);
    // Bit 0x80 is set beforehand so that its clearing shows: kind 81 in state 2 goes from 0xA0 to
    // 0x20, while kind 76 in state 2 keeps 0xA0.
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags | 0x80);
    // 19 is the first code past the table's 19 words, so control goes straight to the shared
    // checks.
    step(19);
    EXPECT_EQ(log, c.log);
    // Kind 76 asks for progress flag 352 and kind 88 for 355; the other kinds must not ask at all.
    EXPECT_EQ(flag_at_tail, c.kind == 76 ? 352u : c.kind == 88 ? 355u : 0u);
    const bool cleared = (c.kind == 75 || c.kind == 81) && c.state == 2;
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), c.flags | (cleared ? 0u : 0x80u));
  }
  // The state flag update's arguments.
  set(75, 0);
  // The highest code a byte can hold also has to reach the end without a case.
  step(255);
  EXPECT_EQ(log.back(), "exit");
}

// Kind 75 with flag 0x20 set and the hold mark clear is the setting in which the area matters.
// State 2 keeps status_flag out of the log, so that only the area's calls stand between flags_a
// and vitals.
TEST_F(Em75StatusStepTest, AreaRule) {
  set(75, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  struct Case {
    u32 area, entry;
    std::vector<std::string> calls;
  };
  // Areas 6 and 3 call b1350 with entry 0xFFFF, which is none of the listed entries, so there the
  // area number decides. In areas 1 and 2 the entry decides: 20, 26, 28, 30 and 31 give b1350
  // alone, 11 and 27 give both calls in this order, and 29 leaves a1172 alone.
  const Case cases[] = {
      {6, 0xFFFF, {"b1350"}},          {7, 0xFFFF, {"a1172"}},          {1, 31, {"b1350"}},
      {1, 30, {"b1350"}},              {1, 28, {"b1350"}},              {1, 26, {"b1350"}},
      {1, 20, {"b1350"}},              {2, 11, {"b1350", "a1172"}},     {2, 27, {"b1350", "a1172"}},
      {3, 0xFFFF, {"b1350", "a1172"}}, {2, 29, {"a1172"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.area);
    // Entries are halfwords indexed by area, so area 2 has its entry at +4.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.area, c.entry & 0xFFFF);
    step(19);
    // Drops kind_check, tick and flags_a in front and vitals and exit behind.
    std::vector<std::string> calls(log.begin() + 3, log.end() - 2);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(Em75StatusStepTest, CountdownFlagAndHeight) {
  // The halfword counts down unsigned and stops at 0: 0 must not wrap to 0xFFFF, and 0x8000 must
  // fall to 0x7FFF rather than be taken as negative.
  const std::pair<u32, u32> counts[] = {{0, 0}, {1, 0}, {5, 4}, {0x8000, 0x7FFF}, {0xFFFF, 0xFFFE}};
  for (const auto& c : counts) {
    psp_store_u16(ACTOR + EM75_MONSTER_COUNTDOWN, c.first);
    step(19);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_COUNTDOWN), c.second);
  }
  // Kinds 75/81: the flag is the effect bit; the height is kept.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 7.0f);
  // The position differs from the ground height of 7, so a copy of one to the other cannot go
  // unnoticed.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  set(81, 4);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  step(19);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 9.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  step(19);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG), 0u);
  // Kinds 76/88: the flag is bit 2 of +1908; state 4 copies the height.
  set(76, 4);
  // The effect bit stays set while the +1908 result is 0, which shows that these kinds take the
  // flag from the latter alone.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  bit1908 = 0;
  step(19);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 7.0f);
  bit1908 = 1;
  // The step before copied 7 into the position; 9 is put back so that state 2 can be seen to leave
  // it.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  set(88, 2);
  step(19);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 9.0f);
  // A result of 2 must give 0, so the flag is not a plain nonzero test.
  bit1908 = 2;
  step(19);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG), 0u);
}

TEST_F(Em75StatusStepTest, CodesSelectTheirTableWord) {
  // Code 18 reads the last word; the low byte of the result is the code.
  step(18, em::em75_status_case_4_4::address);
  EXPECT_EQ(requests, one(4, 4));
  EXPECT_EQ(log.back(), "exit");
  // 0x112 has low byte 18, and step() writes no word for it, so (4, 4) can only come from the word
  // stored for code 18 just above.
  step(0x100 + 18, 0);
  EXPECT_EQ(requests, one(4, 4));
  step(0, em::em75_status_case_4_4::address);
  EXPECT_EQ(requests, one(4, 4));
  // A word naming the checks themselves: no case of its own.
  step(3, em::em75_kind_flag_checks::address);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(log.back(), "exit");
}

TEST_F(Em75StatusStepTest, CaseSet5) {
  struct Case {
    u32 kind, state, down;
    Pair request;
  };
  // State 2 gives (5, 2). In state 4, kinds 75 and 81 give (5, 2) but 76 and 88 give (5, 3).
  // Otherwise the down byte chooses (5, 1) when nonzero and (5, 0) when zero; kind 82 goes this
  // way even in state 4.
  const Case cases[] = {{75, 2, 0, {5, 2}}, {76, 2, 1, {5, 2}}, {75, 4, 1, {5, 2}}, {81, 4, 0, {5, 2}},
                        {76, 4, 0, {5, 3}}, {88, 4, 1, {5, 3}}, {75, 0, 1, {5, 1}}, {81, 0, 0, {5, 0}},
                        {88, 1, 1, {5, 1}}, {82, 4, 0, {5, 0}}, {82, 4, 0xFF, {5, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.state << " " << c.down);
    set(c.kind, c.state);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, c.down);
    run_case(em::em75_status_case_set5::address);
    EXPECT_EQ(requests, one(c.request.first, c.request.second));
    EXPECT_EQ(log.back(), "exit");
  }
}

// A nonzero down byte stops the case. (4, 28) is left for kind 81 with gauge code 0 and the effect
// bit clear; changing any one of these three gives (4, 12), as the later runs show one at a time.
TEST_F(Em75StatusStepTest, Case4_12) {
  set(81, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 1);
  run_case(em::em75_status_case_4_12::address);
  EXPECT_TRUE(requests.empty());
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  run_case(em::em75_status_case_4_12::address);
  EXPECT_EQ(requests, one(4, 28));
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_CODE, 1);
  run_case(em::em75_status_case_4_12::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"gauge", "slots", "request", "exit"}));
  EXPECT_EQ(requests, one(4, 12));
  // The request fake adds nothing to args, so the last entry belongs to slots and the one before
  // it to gauge.
  EXPECT_EQ(args[args.size() - 2], status_byte);  // the gauge reads the vitals' status byte
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_CODE, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  run_case(em::em75_status_case_4_12::address);
  EXPECT_EQ(requests, one(4, 12));
  set(76, 0);
  // With the effect bit clear again, the kind is the only difference from the run that gave (4,
  // 28).
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  run_case(em::em75_status_case_4_12::address);
  EXPECT_EQ(requests, one(4, 12));
}

TEST_F(Em75StatusStepTest, Case4_8And4_4And4_23) {
  run_case(em::em75_status_case_4_8::address);
  EXPECT_EQ(requests, one(4, 8));
  action(4, 8);
  run_case(em::em75_status_case_4_8::address);
  EXPECT_TRUE(requests.empty());
  // The number 8 in another group is not the same action, so the request is made again.
  action(3, 8);
  run_case(em::em75_status_case_4_8::address);
  EXPECT_EQ(requests, one(4, 8));
  run_case(em::em75_status_case_4_23::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"timer_d", "request", "exit"}));
  EXPECT_EQ(requests, one(4, 23));
}

TEST_F(Em75StatusStepTest, Case4_11) {
  struct Case {
    u32 kind, state, down;
    Pair current;
    std::vector<std::string> log;
    std::vector<Pair> requests;
  };
  // A nonzero down byte gives (4, 14) even during (4, 8). In state 4, kinds 76 and 88 ask for (4,
  // 26), or (4, 11) once (4, 26) is current; kind 81 repeats (4, 8) without timer_a; kind 75 asks
  // for (4, 11). In state 0, a current (4, 11) or (4, 8) is left to run.
  const Case cases[] = {
      {75, 0, 1, {4, 8}, {"timer_a", "request", "exit"}, {{4, 14}}},
      {76, 4, 0, {0, 0}, {"timer_a", "request", "exit"}, {{4, 26}}},
      {88, 4, 0, {4, 26}, {"timer_a", "request", "exit"}, {{4, 11}}},
      {81, 4, 0, {4, 8}, {"request", "exit"}, {{4, 8}}},
      {75, 4, 0, {0, 0}, {"timer_a", "request", "exit"}, {{4, 11}}},
      {75, 0, 0, {4, 11}, {"exit"}, {}},
      {76, 0, 0, {4, 8}, {"exit"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.state);
    set(c.kind, c.state);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, c.down);
    action(c.current.first, c.current.second);
    run_case(em::em75_status_case_4_11::address);
    EXPECT_EQ(case_log(), c.log);
    EXPECT_EQ(requests, c.requests);
  }
}

TEST_F(Em75StatusStepTest, Case0_17) {
  struct Case {
    u32 reaction, down, second;
    Pair current;
    std::vector<std::string> log;
    std::vector<Pair> requests;
  };
  // Reaction 1 consults kind_check, then asks for (6, 4) on the down byte, (6, 5) on the second
  // counter, or resets timer_e once more and asks for (0, 17). With reaction 0 both bytes are
  // ignored. The last two rows show (0, 17) and (4, 8) left undisturbed, without even a timer
  // reset.
  const Case cases[] = {
      {1, 1, 0, {0, 0}, {"test_bytes", "timer_e", "kind_check", "request", "exit"}, {{6, 4}}},
      {1, 0, 1, {0, 0}, {"test_bytes", "timer_e", "kind_check", "request", "exit"}, {{6, 5}}},
      {1, 0, 0, {0, 0}, {"test_bytes", "timer_e", "kind_check", "timer_e", "request", "exit"}, {{0, 17}}},
      {0, 1, 1, {0, 0}, {"test_bytes", "timer_e", "request", "exit"}, {{0, 17}}},
      {0, 0, 0, {0, 17}, {"test_bytes", "exit"}, {}},
      {2, 0, 0, {4, 8}, {"test_bytes", "exit"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reaction << " " << c.down << " " << c.second);
    reaction = c.reaction;
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, c.down);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, c.second);
    action(c.current.first, c.current.second);
    run_case(em::em75_status_case_0_17::address);
    // The kind_check seen here is a second call made by the case; the step's own one comes before
    // vitals and is cut off.
    EXPECT_EQ(case_log(), c.log);
    EXPECT_EQ(requests, c.requests);
  }
}

TEST_F(Em75StatusStepTest, Case0_15) {
  struct Case {
    u32 kind, state, down, second;
    Pair current;
    std::vector<std::string> log;
    std::vector<Pair> requests;
  };
  // A nonzero second counter overrides a current (4, 8): (0, 19) with the down byte set, (0, 15)
  // without. Otherwise state 4 decides by kind, with (0, 31) and then (0, 15) for 76 and 88, and
  // (4, 8) without timer_c for 81. In state 0, a current (0, 15) or (4, 8) blocks the request.
  const Case cases[] = {
      {75, 0, 1, 1, {4, 8}, {"timer_c", "request", "exit"}, {{0, 19}}},
      {75, 0, 0, 1, {4, 8}, {"timer_c", "request", "exit"}, {{0, 15}}},
      {76, 4, 0, 0, {0, 0}, {"timer_c", "request", "exit"}, {{0, 31}}},
      {88, 4, 0, 0, {0, 31}, {"timer_c", "request", "exit"}, {{0, 15}}},
      {81, 4, 0, 0, {4, 8}, {"request", "exit"}, {{4, 8}}},
      {75, 4, 0, 0, {0, 0}, {"timer_c", "request", "exit"}, {{0, 15}}},
      {75, 0, 0, 0, {0, 15}, {"exit"}, {}},
      {75, 0, 0, 0, {4, 8}, {"exit"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.state);
    set(c.kind, c.state);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, c.down);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, c.second);
    action(c.current.first, c.current.second);
    run_case(em::em75_status_case_0_15::address);
    EXPECT_EQ(case_log(), c.log);
    EXPECT_EQ(requests, c.requests);
  }
}

TEST_F(Em75StatusStepTest, CaseFollowup) {
  struct Case {
    u32 number;
    std::vector<Pair> requests;
    bool bracket;
  };
  // Numbers 13, 15, 17, 28 and 31 lead to the next number in group 0, while 19 and 20 lead to
  // group 4 and one number lower. Only 13 and 28 also add damage points.
  const Case cases[] = {{13, {{0, 14}}, true},  {15, {{0, 16}}, false}, {17, {{0, 18}}, false}, {19, {{4, 18}}, false},
                        {20, {{4, 19}}, false}, {28, {{0, 29}}, true},  {31, {{0, 32}}, false}, {14, {}, false},
                        {0, {}, false}};
  psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFFF6);  // -10
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    action(4, c.number);  // the group is not tested
    // 9 is an arbitrary nonzero mark: a follow-up must clear it to 0, and a number without one
    // must leave it.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    run_case(em::em75_status_case_followup::address);
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), c.requests.empty() ? 9u : 0u);
    const bool bracketed = std::find(log.begin(), log.end(), "bracket") != log.end();
    EXPECT_EQ(bracketed, c.bracket);
    if (c.bracket) {
      // The bracket halfword 0xFFF6 has to arrive sign-extended, as -10 in 32 bits, not as 65526.
      EXPECT_EQ(args.back(), 0xFFFFFFF6u);
    }
  }
}

// The first case requests in state 4 but not in state 2, and clears the end flag only together
// with the request. The second picks (4, 21) or (4, 20) by the down byte and stays silent while
// (4, 20) or (4, 8) is current.
TEST_F(Em75StatusStepTest, Case4_0And4_20) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
  set(75, 2);
  run_case(em::em75_status_case_4_0::address);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 9u);
  set(75, 4);
  run_case(em::em75_status_case_4_0::address);
  EXPECT_EQ(requests, one(4, 0));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 1);
  run_case(em::em75_status_case_4_20::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"timer_b", "request", "exit"}));
  EXPECT_EQ(requests, one(4, 21));
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  run_case(em::em75_status_case_4_20::address);
  EXPECT_EQ(requests, one(4, 20));
  action(4, 20);
  run_case(em::em75_status_case_4_20::address);
  EXPECT_TRUE(requests.empty());
  action(4, 8);
  run_case(em::em75_status_case_4_20::address);
  EXPECT_TRUE(requests.empty());
}

TEST_F(Em75StatusStepTest, Case4_29) {
  // Kinds 76/88: only in frames [0, 150) of motion 1055 without the effect bit.
  set(76, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1055);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
  // The last frame inside the window: the test against 0 succeeds and the one against 150 fails,
  // hence two "reached" entries before the action begins.
  frame = 149.0f;
  run_case(em::em75_status_case_4_29::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"reached", "reached", "begin", "flags_clear", "request", "exit"}));
  EXPECT_EQ(requests, one(4, 16));
  // The last recorded argument is that of flags_clear, since the request after it does not add to
  // args.
  EXPECT_EQ(args[args.size() - 1], 0x20000u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  frame = 150.0f;
  run_case(em::em75_status_case_4_29::address);
  EXPECT_TRUE(requests.empty());
  // The lower bound already fails here, so the upper one is not tested and only one "reached" is
  // logged.
  frame = -1.0f;
  run_case(em::em75_status_case_4_29::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"reached", "exit"}));
  // A frame inside the window again, so that the motion id alone has to stop the request.
  frame = 10.0f;
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1056);
  run_case(em::em75_status_case_4_29::address);
  EXPECT_TRUE(requests.empty());
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1055);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  set(88, 0);
  run_case(em::em75_status_case_4_29::address);
  EXPECT_TRUE(requests.empty());
  // With motion, frame and effect bit all in order again, only the current action number can hold
  // the request back.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  for (const u32 n : {16u, 29u, 30u, 31u}) {
    action(4, n);
    run_case(em::em75_status_case_4_29::address);
    EXPECT_TRUE(requests.empty());
  }
  // Leaves the numbers that block the case, so the kind 81 rows start from a neutral action.
  action(0, 0);
  // Kind 81 by +1946, the state and the effect bit.
  struct Case {
    u32 rule, state, flags, down;
    std::vector<Pair> requests;
  };
  // A set down byte stops everything. States 2 and 4 give (4, 30) with the effect bit clear, and
  // state 4 gives nothing with it set. In the other states, rule 1 gives (4, 31) whatever the
  // effect bit, while the other rule values give (4, 29) only when it is clear.
  const Case cases[] = {
      {1, 2, 0, 0, {{4, 30}}},    {1, 4, 0, 0, {{4, 30}}}, {1, 4, 0x20, 0, {}},       {1, 0, 0x20, 0, {{4, 31}}},
      {1, 3, 0, 0, {{4, 31}}},    {0, 2, 0, 0, {{4, 30}}}, {0, 0, 0, 0, {{4, 29}}},   {0xFF, 1, 0, 0, {{4, 29}}},
      {0, 0, 0x20, 0, {}},        {1, 0, 0, 1, {}},        {2, 4, 0, 0, {{4, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rule << " " << c.state << " " << c.flags << " " << c.down);
    set(81, c.state);
    psp_store_u8(ACTOR + EM75_MONSTER_PIECE_RULE, c.rule);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, c.down);
    run_case(em::em75_status_case_4_29::address);
    EXPECT_EQ(requests, c.requests);
    // Damage points are added exactly once with each request and never without one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "bracket"), c.requests.empty() ? 0 : 1);
  }
  set(75, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  run_case(em::em75_status_case_4_29::address);
  EXPECT_TRUE(requests.empty());
}

// States 2 and 4 are settled before any region is looked up: (4, 8) for kind 76 in state 2 and
// kind 81 in state 4, but a merge and (4, 24) for kind 88 in state 4. In state 0 the recorded part
// indexes a table of case addresses.
TEST_F(Em75StatusStepTest, RegionCaseStatesAndTables) {
  set(76, 2);
  run_case(em::em75_status_case_region::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"request", "exit"}));
  EXPECT_EQ(requests, one(4, 8));
  set(81, 4);
  run_case(em::em75_status_case_region::address);
  EXPECT_EQ(requests, one(4, 8));
  set(88, 4);
  run_case(em::em75_status_case_region::address);
  EXPECT_EQ(case_log(), (std::vector<std::string>{"merge", "request", "exit"}));
  EXPECT_EQ(requests, one(4, 24));
  // Through the tables: kind 81's and the others'.
  struct Case {
    u32 kind, region, table, word;
    Pair request;
  };
  const Case cases[] = {
      {81, 3, EM75_REGION_CASES_81, em::em75_region_case_4_0_a::address, {4, 0}},
      {81, 7, EM75_REGION_CASES_81, em::em75_region_case_4_1_a::address, {4, 1}},
      {75, 0, EM75_REGION_CASES, em::em75_region_case_4_0_b::address, {4, 0}},
      {76, 7, EM75_REGION_CASES, em::em75_region_case_4_1_b::address, {4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.region);
    set(c.kind, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, c.region);
    // Four bytes per region: region 3 reads the word at +12 and region 7 the one at +28.
    psp_store_u32(c.table + 4 * c.region, c.word);
    run_case(em::em75_status_case_region::address);
    EXPECT_EQ(requests, one(c.request.first, c.request.second));
    // Cleared so that a later row that reads the wrong table or region cannot pass on a word left
    // behind.
    psp_store_u32(c.table + 4 * c.region, 0);
  }
}

TEST_F(Em75StatusStepTest, RegionRule) {
  struct Case {
    u32 kind, region, byte;
    Pair request;
  };
  // A break byte below 2 gives (4, 1). From 2 up, regions 6 and 7 give (4, 5) and the others (4,
  // 6). 255 counts as high, so the byte is unsigned. Regions 8 and 9 lie past the tables and still
  // follow the same rule.
  const Case cases[] = {
      {81, 2, 0, {4, 1}}, {81, 2, 1, {4, 1}}, {81, 2, 2, {4, 6}}, {81, 6, 2, {4, 5}}, {81, 7, 255, {4, 5}},
      {75, 5, 3, {4, 6}}, {76, 6, 2, {4, 5}}, {88, 1, 1, {4, 1}}, {81, 9, 2, {4, 6}}, {75, 8, 0, {4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.region << " " << c.byte);
    set(c.kind, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, c.region);
    // Gauges are 8 bytes apart, so region 6 has its break byte 48 bytes after that of region 0.
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.region, c.byte);
    const u32 table = c.kind == 81 ? EM75_REGION_CASES_81 : EM75_REGION_CASES;
    const u32 word = c.kind == 81 ? static_cast<u32>(em::em75_region_case_rule_a::address)
                                   : static_cast<u32>(em::em75_region_case_rule_b::address);
    // Each table has eight words; for region 8 or 9 nothing is written, and the step must reach
    // the rule without a lookup.
    if (c.region < 8) psp_store_u32(table + 4 * c.region, word);
    run_case(em::em75_status_case_region::address);
    EXPECT_EQ(requests, one(c.request.first, c.request.second));
    if (c.region < 8) psp_store_u32(table + 4 * c.region, 0);
    // Back to 0, so that a row reading another region's gauge finds no breaks from an earlier row.
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.region, 0);
  }
}

}  // namespace
