// The em14 per-frame update: the ramp, the status steps, the vitals cases with the group-4
// selection, and the shared tail (scripted holds, countdown, dispatch, height bounds).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
// CHANGE gets a fake function in SetUp, so each call that reaches it is logged as a start instead
// of running an action.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
// Addresses of two empty guest records. SetUp stores them in the global pointers, and the tests
// then write single fields relative to them.
constexpr u32 GAME_STATE = 0x08CB0000, AREA_MANAGER = 0x08CC0000;
constexpr u32 NO_CASE = 19;  // a vitals code with no case

using V = std::vector<std::string>;

// Runs the real em14 update against fakes for the functions it calls. The fakes append to `order`,
// so a test checks the path taken by comparing strings. Values the update would get from its
// callees come from the fields at the bottom, which a test sets before calling update().
class Em14UpdateTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // A start is logged as "start group/index a3". For example, a1 = 4, a2 = 22, a3 = 2 gives
    // "start 4/22 2". The fake writes nothing to the monster, so the running pair stays what the
    // test stored even after a start.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::ostringstream s;
      s << "start " << reg(R_A1) << "/" << reg(R_A2) << " " << reg(R_A3);
      order.push_back(s.str());
    });
    // Callees whose arguments beyond the monster pointer don't matter here. Each one leaves just
    // its short name in the log.
    const struct {
      u32 address;
      const char* name;
    } notes[] = {{gt::actor_status_tick::address, "tick"},
                 {gt::actor_update_state_flags_a::address, "flags"},
                 {em::em14_enter_action_0_1::address, "enter01"},
                 {gt::actor_reset_step_timer_a::address, "timer_a"},
                 {gt::actor_reset_step_timer_b::address, "timer_b"},
                 {gt::actor_reset_step_timer_c::address, "timer_c"},
                 {gt::actor_reset_step_timer_d::address, "timer_d"},
                 {gt::actor_reset_step_timer_e::address, "timer_e"},
                 {gt::actor_action_delay_countdown::address, "countdown"},
                 {gt::actor_set_byte_1555::address, "1555"}};
    for (const auto& n : notes) {
      // The pointer is copied out and captured by value because the lambda runs long after `notes`
      // and `n` are gone. The string literal it points to lives on.
      const char* name = n.name;
      fake_fn(n.address, [this, name] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        order.push_back(name);
      });
    }
    // The two arguments depend on the mode, so they are logged too. The "status" prefix is what
    // update() searches for.
    fake_fn(gt::actor_status_flag_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("status " + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)));
    });
    // Leaves no log entry, so its effect shows solely through "enter01".
    fake_fn(em::em14_local_mode4_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = mode4;
    });
    // The question itself is logged, so a row can prove that a case decided without asking. The
    // full register is returned, which lets tests put rubbish above the low byte.
    fake_fn(em::em14_action_in_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("inset?");
      reg(R_V0) = in_set;
    });
    // Keeps the address passed in a1 for the frame check and writes a whole word through it, as
    // the update must own that storage. The return value is the vitals code that picks the case.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      vitals_local = reg(R_A1);
      psp_store_u32(reg(R_A1), 0x77);  // the status byte's local lies in the update's frame
      reg(R_V0) = vitals;
    });
    // 0x20000 is bit 17, hence the log name. The entry marks the path that goes on to the group-4
    // selection.
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
      order.push_back("clear17");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      order.push_back("flag? " + std::to_string(reg(R_A1)));
      reg(R_V0) = flag;
    });
    // Setting the changed byte from inside the dispatch imitates an action that switches to
    // another one. The request is cleared after one use, so the repeated dispatch does not raise
    // the byte again.
    fake_fn(em::em14_action_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("dispatch");
      if (change_on_dispatch) psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
      change_on_dispatch = false;
    });
    // The update jumps through this table in guest memory, so it must be filled before any update
    // with a code from 0 to 18.
    for (u32 k = 0; k < 19; ++k) psp_store_u32(EM14_VITALS_CASES + 4 * k, CASES[k]);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // zone 0: no variant
  }

  // Indexed by the low byte of the vitals code. Codes 11 to 18 share one handler, so the tests
  // exercise 11 for all of them.
  static constexpr u32 CASES[19] = {
      em::em14_start_action_5_by_mode::address,      em::em14_start_action_4_20_21_22::address,
      em::em14_start_action_4_19::address,           em::em14_start_action_4_6::address,
      em::em14_start_action_4_8::address,            em::em14_start_action_4_11_or_14::address,
      em::em14_start_action_0_27_or_29::address,     em::em14_start_action_0_29_or_20::address,
      em::em14_start_follow_up_action::address,      em::em14_start_action_4_4::address,
      em::em14_start_action_4_6_or_select::address,  em::em14_start_action_4_0::address,
      em::em14_start_action_4_0::address,            em::em14_start_action_4_0::address,
      em::em14_start_action_4_0::address,            em::em14_start_action_4_0::address,
      em::em14_start_action_4_0::address,            em::em14_start_action_4_0::address,
      em::em14_start_action_4_0::address};

  // One update with vitals code `code`; returns the calls after the status steps.
  V update(u32 code) {
    // Only the log is emptied. Guest memory carries over from one update to the next, which the
    // ramp test relies on and which other tests must allow for by rewriting the fields they need.
    order.clear();
    vitals = code;
    reg(R_A0) = MONSTER;
    call(em::em14_update::address);
    V tail;
    bool after = false;
    // The entry is copied before the mark is set, so the marking entry itself is dropped. With
    // tick, flags, status 2/3, countdown, 1555, dispatch the result is countdown, 1555, dispatch.
    for (const auto& o : order) {
      if (after) tail.push_back(o);
      if (o.rfind("status", 0) == 0 || o == "enter01") after = true;
    }
    return tail;
  }
  // The calls of the vitals case alone (before the tail's countdown).
  V case_calls(u32 code) {
    // Stops at "1555" as well as "countdown" because a scripted hold skips the countdown. An empty
    // result means the case neither started nor asked anything.
    V all = update(code);
    V out;
    for (const auto& o : all) {
      if (o == "countdown" || o == "1555") break;
      out.push_back(o);
    }
    return out;
  }
  // Sets the running action as group and index, which many cases compare with before they start a
  // new one.
  void pair(u32 g, u32 i) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, i);
  }
  void mode(u32 m) { psp_store_u8(MONSTER + GAME_ACTOR_GROUND, m); }

  // Keeps the full log of the last update, so a test can still look at the early steps that
  // update() cuts off.
  V order;
  // The first four are return values for the fakes, while vitals_local is an output. NO_CASE as
  // the default keeps the vitals switch out of tests about other steps.
  u32 mode4 = 0, in_set = 0, vitals = NO_CASE, flag = 0, vitals_local = 0;
  bool change_on_dispatch = false;
};

TEST_F(Em14UpdateTest, StatusStepsInOrderAndTheTail) {
  mode(4);
  EXPECT_EQ(update(NO_CASE), (V{"countdown", "1555", "dispatch"}));
  EXPECT_EQ(order.front(), "tick");
  EXPECT_EQ(order[1], "flags");
  EXPECT_EQ(order[2], "status 2/3");
  mode(3);
  // 0x113 & 0xFF is 0x13 = 19, so the upper byte must be ignored for this to miss the table. Mode
  // 3 also shows the other argument pair of the status step.
  update(0x113);  // low byte 19: no case either
  EXPECT_EQ(order[2], "status 0/1");
  // The update's frame is 32 bytes and the local sits at +28, its last word, so the address is
  // STACK_TOP - 4.
  EXPECT_EQ(vitals_local, GuestTest::STACK_TOP - 32 + 28);
}

TEST_F(Em14UpdateTest, ModeFourTestRestartsOnlyOnLowByteOne) {
  // 0x101 must count as one and 0x100 as zero, which fails if the whole register is compared. The
  // value 2 shows that being nonzero is not enough.
  for (u32 v : {1u, 0x101u, 0u, 0x100u, 2u}) {
    SCOPED_TRACE(v);
    mode4 = v;
    update(NO_CASE);
    const bool entered = std::find(order.begin(), order.end(), "enter01") != order.end();
    EXPECT_EQ(entered, (v & 0xFF) == 1);
  }
}

TEST_F(Em14UpdateTest, RampClimbsLatchesAndFalls) {
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  // The ramp gains 1 per update while motion flag 0x20 is set. Reaching 60 does not latch yet. The
  // next update computes 61, which is clamped back to 60 and sets the latch.
  for (u32 f = 1; f <= 60; ++f) update(NO_CASE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 60u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP_LATCH), 0u);
  update(NO_CASE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 60u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP_LATCH), 1u);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP, 12);
  update(NO_CASE);  // latched: held at 60
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 60u);
  // The latch is compared with exact values: 0 climbs and 1 holds at 60. Any other value tried
  // here, including one with the sign bit, leaves both bytes alone.
  for (u32 latch : {2u, 0x80u}) {
    psp_store_u8(MONSTER + EM14_MONSTER_RAMP_LATCH, latch);
    psp_store_u8(MONSTER + EM14_MONSTER_RAMP, 30);
    update(NO_CASE);
    EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 30u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP_LATCH), latch);
  }
  // Every bit except 0x20 is set, so the fall depends on that one bit. A single update both clears
  // the latch and lowers the ramp from 60 to 59.
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFDFu);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP_LATCH, 1);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP, 60);
  update(NO_CASE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP_LATCH), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 59u);
  // The ramp needs 59 updates to go from 59 to 0. The 60th checks that it stays at zero instead of
  // wrapping.
  for (u32 f = 0; f < 60; ++f) update(NO_CASE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 0u);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP, 0x90);  // negative: lowered, still negative -> 0
  update(NO_CASE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 0u);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP_LATCH, 0);
  psp_store_u8(MONSTER + EM14_MONSTER_RAMP, 0x7F);  // 127 + 1 wraps to -128: below 61, kept
  update(NO_CASE);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP), 0x80u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_RAMP_LATCH), 0u);
}

// The countdown is a 16-bit value that drops whenever it is not zero. 0x8000 and 0xFFFF would
// stand still under a signed "greater than zero" test, and 0 must not wrap to 0xFFFF.
TEST_F(Em14UpdateTest, CountdownFallsWhileNotZero) {
  const struct {
    u32 before, after;
  } cases[] = {{1, 0}, {0, 0}, {0xFFFF, 0xFFFE}, {0x8000, 0x7FFF}, {300, 299}};
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + EM14_MONSTER_COUNTDOWN, c.before);
    update(NO_CASE);
    EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_COUNTDOWN), c.after) << c.before;
  }
}

// One row is the state before an update and the calls its vitals case must make. `in_set` is the
// raw register value the fake returns, not a boolean.
struct CaseRow {
  u32 code, mode, group, index, in_set;
  V calls;
};

void run_cases(Em14UpdateTest* t, const std::vector<CaseRow>& rows);

// Mode 4 often decides without asking the set, so "inset?" is missing from those rows. Code 2 asks
// even in mode 4 and restarts 4/19 while it is running. Several codes refuse when their own action
// is already running: code 1 in mode 4 does nothing under 4/22 but starts 4/22 from 4/20. Outside
// mode 4, a running 4/8 also blocks codes 1, 5 and 6 when the set answer is 0.
TEST_F(Em14UpdateTest, FirstVitalsCases) {
  const std::vector<CaseRow> rows = {
      // 5 by mode
      {0, 2, 0, 0, 1, {"start 5/2 2"}},
      {0, 4, 0, 0, 1, {"start 5/1 2"}},
      {0, 0, 0, 0, 1, {"inset?", "start 5/1 2"}},
      {0, 0, 0, 0, 0x101, {"inset?", "start 5/1 2"}},
      {0, 0, 0, 0, 0, {"inset?", "start 5/0 2"}},
      // 4/20-22
      {1, 4, 4, 22, 0, {}},
      {1, 4, 4, 20, 0, {"timer_b", "start 4/22 2"}},
      {1, 0, 1, 1, 1, {"inset?", "timer_b", "start 4/22 2"}},
      {1, 0, 4, 20, 0, {"inset?"}},
      {1, 0, 4, 21, 0, {"inset?"}},
      {1, 0, 4, 8, 0, {"inset?"}},
      // 4/19
      {2, 4, 4, 19, 0, {"inset?", "timer_d", "start 4/19 2"}},
      {2, 0, 0, 0, 0x100, {"inset?", "timer_d", "start 4/19 2"}},
      {2, 0, 0, 0, 2, {"inset?"}},
      // 4/6
      {3, 4, 0, 1, 0, {"start 4/6 2"}},
      {3, 4, 4, 6, 0, {}},
      {3, 2, 0, 1, 0, {}},
      // 4/8
      {4, 0, 4, 7, 0, {"start 4/8 2"}},
      {4, 0, 4, 8, 0, {}},
      // 4/11 or 14
      {5, 4, 4, 14, 0, {}},
      {5, 4, 4, 8, 0, {"timer_a", "start 4/14 2"}},
      {5, 0, 2, 2, 1, {"inset?", "timer_a", "start 4/14 2"}},
      {5, 0, 4, 8, 0, {"inset?"}},
      {5, 0, 4, 11, 0, {"inset?"}},
      {5, 0, 4, 12, 0, {"inset?", "timer_a", "start 4/11 2"}},
      // 0/27 or 29 (byte +1522 clear)
      {6, 4, 0, 29, 0, {}},
      {6, 4, 0, 27, 0, {"timer_e", "start 0/29 2"}},
      {6, 0, 3, 3, 1, {"inset?", "timer_e", "start 0/29 2"}},
      {6, 0, 0, 27, 0, {"inset?"}},
      {6, 0, 4, 8, 0, {"inset?"}},
      {6, 0, 4, 9, 0, {"inset?", "timer_e", "start 0/27 2"}},
  };
  run_cases(this, rows);
}

// For code 7 the set answer picks between two starts: 1 gives 0/29, and 0 gives 0/20 unless 4/8 or
// 0/20 is running. Code 8 goes by the running index, so 3/20 leads to 0/24 although its group is
// 3, and index 21 has no follow-up. Code 11 starts in modes 0 and 3 and is refused in 2 and 4.
TEST_F(Em14UpdateTest, SecondVitalsCases) {
  const std::vector<CaseRow> rows = {
      // 0/29 or 20
      {7, 4, 0, 29, 0, {}},
      {7, 4, 4, 8, 0, {"timer_c", "start 0/29 2"}},
      {7, 0, 4, 8, 0, {"inset?"}},
      {7, 0, 0, 20, 0, {"inset?"}},
      {7, 0, 1, 8, 0, {"inset?", "timer_c", "start 0/20 2"}},
      {7, 0, 1, 8, 1, {"inset?", "timer_c", "start 0/29 2"}},
      // follow-up by index
      {8, 0, 4, 29, 0, {"start 4/18 2"}},
      {8, 0, 0, 27, 0, {"start 0/28 2"}},
      {8, 0, 3, 20, 0, {"start 0/24 2"}},
      {8, 0, 0, 21, 0, {}},
      // 4/4
      {9, 2, 1, 1, 0, {"start 4/4 2"}},
      // 4/0
      {11, 0, 1, 1, 0, {"start 4/0 2"}},
      {11, 3, 1, 1, 0, {"start 4/0 2"}},
      {11, 2, 1, 1, 0, {}},
      {11, 4, 1, 1, 0, {}},
  };
  run_cases(this, rows);
}

void run_cases(Em14UpdateTest* t, const std::vector<CaseRow>& rows) {
  // All rows share one fixture and its guest memory, so mode, pair and set answer are rewritten
  // for each. State outside the row, such as byte 1522 for code 6, must already be clear.
  for (const CaseRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "code " << r.code << " mode " << r.mode << " pair " << r.group << "/" << r.index);
    struct Access : Em14UpdateTest {
      static void set(Em14UpdateTest* t, const CaseRow& r) {
        Access* a = static_cast<Access*>(t);
        a->mode(r.mode);
        a->pair(r.group, r.index);
        a->in_set = r.in_set;
      }
      static V calls(Em14UpdateTest* t, u32 code) { return static_cast<Access*>(t)->case_calls(code); }
    };
    Access::set(t, r);
    EXPECT_EQ(Access::calls(t, r.code), r.calls);
  }
}

// The byte is preset to 1, so 0 afterwards proves a start cleared it. Both refusals, index 21 for
// code 8 and mode 2 for code 11, must leave the 1 in place.
TEST_F(Em14UpdateTest, FollowUpAndStartClearTheStepByteOnlyOnAStart) {
  const struct {
    u32 code, mode, index, step;
  } cases[] = {{8, 0, 29, 0}, {8, 0, 21, 1}, {11, 0, 5, 0}, {11, 2, 5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code * 100 + c.index);
    mode(c.mode);
    pair(4, c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    update(c.code);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.step);
  }
}

// The side follows from (angle - yaw) in 16 bits: up to 0x8000 gives 4/21, above it 4/20. 0x9000 -
// 0x1000 is exactly 0x8000, so 4/21, while 0x9001 gives 0x8001, so 4/20. The last two rows have
// yaws wider than 16 bits: 0x0FFF - 0x11000 leaves 0xFFFF, and 0 - 0xFFFF8000 leaves 0x8000.
TEST_F(Em14UpdateTest, Start4_20Or21ByTheAngleSide) {
  const struct {
    u32 angle, yaw;
    const char* start;
  } cases[] = {{0x1000, 0x1000, "start 4/21 2"}, {0x9000, 0x1000, "start 4/21 2"},
               {0x9001, 0x1000, "start 4/20 2"}, {0x0FFF, 0x11000, "start 4/20 2"},
               {0x0000, 0xFFFF8000u, "start 4/21 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // These settings lead to the angle test. Mode 4 or a set answer of 1 would give 4/22, and a
    // running 4/20 or 4/21 would start nothing.
    mode(0);
    pair(1, 1);
    in_set = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_THROW_ANGLE, c.angle);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    EXPECT_EQ(case_calls(1), (V{"inset?", "timer_b", c.start}));
  }
}

// With the byte clear, this same state (mode 4, 0/29 running) starts nothing. A nonzero byte must
// therefore win over the check for the running action, and it does so without timer_e or a set
// query.
TEST_F(Em14UpdateTest, Start62WhileByte1522IsSet) {
  for (u32 b : {1u, 0xFFu}) {
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, b);
    mode(4);
    pair(0, 29);
    EXPECT_EQ(case_calls(6), V{"start 6/2 2"});
  }
}

TEST_F(Em14UpdateTest, Start4_6OrSelect) {
  // In mode 4, ramp flag clear and another action: 4/6 and no selection.
  mode(4);
  pair(1, 1);
  EXPECT_EQ(case_calls(10), V{"start 4/6 2"});
  // The ramp flag, another mode or 4/6 running: the selection (4/6 again in mode 4).
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  // Both paths start 4/6 in mode 4, so "clear17" is the one sign that the selection was taken.
  EXPECT_EQ(case_calls(10), (V{"clear17", "start 4/6 2"}));
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0);
  pair(4, 6);
  EXPECT_EQ(case_calls(10), (V{"clear17", "start 4/6 2"}));
  // Modes 2 and 4 get a fixed answer from the selection, 4/8 and 4/6. This test writes no selector
  // table for them.
  mode(2);
  pair(1, 1);
  EXPECT_EQ(case_calls(10), (V{"clear17", "start 4/8 2"}));
}

// Selectors 0 to 7 go through the table, and 9 lies past its end and takes the default rule. For
// selectors 1 and 7, state 1 gives 4/7 with kinds 14 and 43 but 4/2 with 13, 26 and 44. State 2
// gives 4/7, and state 3 falls back to 4/2. The default gives 4/1 at state 1 and 4/5 at states 2
// and 5.
TEST_F(Em14UpdateTest, SelectorCasesAndDefault) {
  const u32 select[8] = {em::em14_select_action_4_0::address,     em::em14_select_action_4_7_or_2::address,
                         em::em14_select_action_4_2::address,     em::em14_select_action_4_3::address,
                         em::em14_select_action_default::address, em::em14_select_action_4_1_16_or_5::address,
                         em::em14_select_action_default::address, em::em14_select_action_4_7_or_2::address};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(EM14_GROUP4_SELECT_CASES + 4 * k, select[k]);
  const struct {
    u32 selector, kind, state;
    const char* start;
  } cases[] = {{0, 26, 0, "start 4/0 2"},  {1, 14, 1, "start 4/7 2"},  {1, 43, 2, "start 4/7 2"},
               {1, 43, 1, "start 4/7 2"},  {1, 44, 1, "start 4/2 2"},  {1, 13, 1, "start 4/2 2"},
               {1, 14, 3, "start 4/2 2"},  {7, 26, 1, "start 4/2 2"},  {7, 26, 2, "start 4/7 2"},
               {2, 26, 9, "start 4/2 2"},  {3, 26, 9, "start 4/3 2"},  {4, 26, 1, "start 4/1 2"},
               {4, 26, 2, "start 4/5 2"},  {6, 26, 5, "start 4/5 2"},  {5, 26, 0, "start 4/1 2"},
               {9, 26, 1, "start 4/1 2"},  {9, 26, 2, "start 4/5 2"},  {3, 26, 2, "start 4/3 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "selector " << c.selector << " kind " << c.kind << " state " << c.state);
    // Gauges are 8 bytes apart. All but the selected one hold 0xEE, so reading the state of a
    // neighbour would change the outcome in the rows that expect a low state.
    for (u32 k = 0; k < 10; ++k) psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * k, k == c.selector ? c.state : 0xEE);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.selector);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    // Mode 0 is needed to reach the table, since modes 2 and 4 are answered before it.
    mode(0);
    pair(1, 1);
    EXPECT_EQ(case_calls(10), (V{"clear17", c.start}));
  }
}

TEST_F(Em14UpdateTest, SelectorCaseIsEnteredWithTheSelectorGroupAndMode) {
  // A case of the table stands in for one that ends in the tail: it releases the update's frame.
  constexpr u32 CASE = 0x08D60000;
  fake_fn(CASE, [this] {
    order.push_back("case " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A3)));
    // A table case is jumped to with the update's frame still in place, so sp is 32 below the top
    // here.
    EXPECT_EQ(reg(R_SP), STACK_TOP - 32);
    // Reloads s0, s1 and ra from where the update saved them and pops its 32 bytes. Without this
    // the return would go to the wrong place, and the caller would get back changed registers and
    // a shifted stack.
    reg(R_S0) = psp_load_u32(reg(R_SP) + 4);
    reg(R_S1) = psp_load_u32(reg(R_SP) + 8);
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_SP) += 32;
  });
  psp_store_u32(EM14_GROUP4_SELECT_CASES + 4 * 5, CASE);
  psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, 5);
  mode(0);
  pair(1, 1);
  EXPECT_EQ(case_calls(10), (V{"clear17", "case 5 4 2"}));
}

// Under the default rule, selector 3 is special: state 2 gives 4/16 where other selectors get 4/5.
// State 1 still gives 4/1. The entry is replaced first (offset 12 = 4 * 3) because selector 3
// normally has its own case that starts 4/3.
TEST_F(Em14UpdateTest, SelectorThreeThroughTheDefaultStarts4_16) {
  psp_store_u32(EM14_GROUP4_SELECT_CASES + 12, em::em14_select_action_default::address);
  psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 24, 2);
  mode(0);
  EXPECT_EQ(case_calls(10), (V{"clear17", "start 4/16 2"}));
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 24, 1);
  EXPECT_EQ(case_calls(10), (V{"clear17", "start 4/1 2"}));
  // Past the table (selector 11) the same rule reads the state byte of 11.
  psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, 11);
  // Offset 88 is 8 * 11: the state is read by selector even beyond the table. State 3 gives 4/5,
  // so 4/16 does not spread to this selector.
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 88, 3);
  EXPECT_EQ(case_calls(10), (V{"clear17", "start 4/5 2"}));
}

// The shared tail's scripted holds.
class Em14CommonStepTest : public Em14UpdateTest {
 protected:
  // Sets up everything a hold needs apart from the flag answer, which stays 0 by default: script,
  // kind, matching areas, scene byte 1 and a running group other than 6. Tests call it first and
  // then spoil one condition.
  void hold(u32 script, u32 kind, u32 area) {
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, script);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, area);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, area);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
    pair(3, 1);
  }
};

TEST_F(Em14CommonStepTest, HoldAStartsSixOneAndSkipsTheCountdown) {
  hold(10307, 26, 48);
  // The first dispatch raises the changed byte, which makes the update dispatch once more and
  // leaves the byte at 0. The request is used up by then, so the second hold below shows a single
  // dispatch.
  change_on_dispatch = true;
  EXPECT_EQ(update(NO_CASE), (V{"flag? 340", "start 6/1 1", "1555", "dispatch", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  hold(10406, 43, 142);
  EXPECT_EQ(update(NO_CASE), (V{"flag? 333", "start 6/0 1", "1555", "dispatch"}));
}

// Here script, kind and flag already select the hold, so the countdown is skipped even though
// nothing starts. Only the conditions for the 6/1 start are broken, one per row.
TEST_F(Em14CommonStepTest, HoldConditionsThatStartNothing) {
  const struct {
    const char* what;
    void (*set)();
  } cases[] = {
      {"group 6", [] { psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 6); }},
      {"area 47", [] { psp_store_u16(MONSTER + GAME_ACTOR_AREA, 47); psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 47); }},
      {"other current area", [] { psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 49); }},
      {"scene byte 2", [] { psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 2); }},
      {"no area", [] { psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0xFFFF); psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0xFFFF); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores every condition before the row breaks its own, so a failure points at that row
    // alone.
    hold(10307, 44, 48);
    c.set();
    EXPECT_EQ(update(NO_CASE), (V{"flag? 340", "1555", "dispatch"}));
  }
}

// Script 10307 goes with kinds 26 and 44, and 10406 with 14 and 43. Another kind or script runs
// the countdown without asking for a flag. Once asked, a flag with a nonzero low byte also runs
// it. The answer 0x100 has a low byte of 0, so the hold still applies.
TEST_F(Em14CommonStepTest, NoHoldRunsTheCountdown) {
  const struct {
    u32 script, kind, flag;
    V calls;
  } cases[] = {{10307, 14, 0, {"countdown", "1555", "dispatch"}},
               {10406, 26, 0, {"countdown", "1555", "dispatch"}},
               {10406, 14, 1, {"flag? 333", "countdown", "1555", "dispatch"}},
               {10307, 26, 0x101, {"flag? 340", "countdown", "1555", "dispatch"}},
               {10307, 26, 0x100, {"flag? 340", "start 6/1 1", "1555", "dispatch"}},
               {10308, 26, 0, {"countdown", "1555", "dispatch"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script * 100 + c.kind);
    hold(c.script, c.kind, c.script == 10307 ? 48 : 142);
    flag = c.flag;
    EXPECT_EQ(update(NO_CASE), c.calls);
  }
}

TEST_F(Em14CommonStepTest, EffectiveAreaFollowsTheVariantTables) {
  // Area 200 stands for 48 in the variant the zone selects.
  psp_store_u32(AREA_MANAGER + AREA_MANAGER_ZONE_SET, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 7);  // zone 3 has a variant: F = 1
  psp_store_u16(AREA_SIDE_TABLE + 2 * 200, 0);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 200, 48);
  // One call covers all three updates: the fake start does not change the running pair, so group 3
  // still allows a start the next time.
  hold(10307, 26, 200);
  EXPECT_EQ(update(NO_CASE), (V{"flag? 340", "start 6/1 1", "1555", "dispatch"}));
  psp_store_u16(AREA_SIDE_TABLE + 2 * 200, 1);  // already this variant's form: 200 itself
  EXPECT_EQ(update(NO_CASE), (V{"flag? 340", "1555", "dispatch"}));
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);  // F = 0: the form 0 is 200 -> counterpart 48
  psp_store_u16(AREA_SIDE_TABLE + 2 * 200, 1);
  EXPECT_EQ(update(NO_CASE), (V{"flag? 340", "start 6/1 1", "1555", "dispatch"}));
}

// The byte is raised before the update rather than by the dispatch, and the effect is the same: a
// second dispatch and a cleared byte.
TEST_F(Em14CommonStepTest, DispatchRunsTwiceWhenTheByteWasAlreadySet) {
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
  EXPECT_EQ(update(NO_CASE), (V{"countdown", "1555", "dispatch", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
}

// In mode 4 the ceiling is reference height minus depth: 100 - 1000 = -900. Ground and y are
// lowered to it, then y is raised to the ground, so y = -1000 over ground -950 ends at -950. In
// modes 0 and 3 the reference height is a floor for both: ground 5 becomes 20 and y 15 becomes 20,
// while y 25 stays. Mode 2, a clear flag 0x40 or another current area changes nothing.
TEST_F(Em14CommonStepTest, HeightBounds) {
  const struct {
    u32 mode, flags;
    bool here;
    f32 g, depth, ground, y, y_after, ground_after;
  } cases[] = {
      {4, 0x40, true, 100.0f, 1000.0f, 0.0f, -500.0f, -900.0f, -900.0f},
      {4, 0x40, true, 100.0f, 1000.0f, -2000.0f, -1500.0f, -1500.0f, -2000.0f},
      {4, 0x40, true, 100.0f, 1000.0f, -950.0f, -1000.0f, -950.0f, -950.0f},
      {4, 0x40, true, 100.0f, 1000.0f, -900.0f, -1000.0f, -900.0f, -900.0f},
      {0, 0x40, true, 20.0f, 0.0f, 5.0f, 15.0f, 20.0f, 20.0f},
      {3, 0x40, true, 20.0f, 0.0f, 5.0f, 25.0f, 25.0f, 20.0f},
      {2, 0x40, true, 20.0f, 0.0f, 5.0f, 15.0f, 15.0f, 5.0f},
      {0, 0xFFBF, true, 20.0f, 0.0f, 5.0f, 15.0f, 15.0f, 5.0f},
      {0, 0x40, false, 20.0f, 0.0f, 5.0f, 15.0f, 15.0f, 5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " y " << c.y << " ground " << c.ground);
    mode(c.mode);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 5);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.here ? 5 : 6);
    psp_store_float(MONSTER + GAME_ACTOR_REFERENCE_HEIGHT, c.g);
    psp_store_float(MONSTER + GAME_ACTOR_DEPTH, c.depth);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, c.ground);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.y);
    update(NO_CASE);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), c.y_after);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT), c.ground_after);
  }
}

TEST_F(Em14CommonStepTest, NanHeightIsLeftInModeFour) {
  mode(4);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x40);
  psp_store_float(MONSTER + GAME_ACTOR_REFERENCE_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_DEPTH, 1000.0f);
  // Stored as raw bits of a quiet NaN, so the exact pattern reaches guest memory.
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION_Y, 0x7FC00000u);
  // The ground is far below the ceiling of -900, so it stays put and cannot be the source of the
  // new y.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -5000.0f);
  update(NO_CASE);
  // not (NaN <= top): y becomes top.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), -900.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT), -5000.0f);
}

}  // namespace
