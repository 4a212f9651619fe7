/*
 * Tests the closing part of the em21 monster's per-frame update and the action handler which that
 * part runs. The first fixture calls the real update with a faked reaction code of 0 and puts the
 * entry under test in slot 0 of the case table, so the entry starts inside the update's own stack
 * frame. Faked services append their address and arguments to a log, and the tests compare that
 * log and the monster's bytes in guest memory with what they expect. The second fixture calls the
 * action handler directly, with only the group dispatchers behind it faked. Both fixtures write
 * the action row table themselves.
 */
#include <cmath>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 ACTION_CHANGE = 0x08C18000;  // the virtual action change, faked
// SetUp stores this address at GAME_STATE_PTR, so code that follows the pointer reads the fields
// the tests write here.
constexpr u32 GAME_STATE = 0x08A00000;

// One faked call: the function's address and the first four argument registers as they stood on
// entry. Equality covers all five fields, so a test that does not care about a register copies
// that field from the logged entry.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em21UpdateTailTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // Answer of the faked progress flag test. A nonzero value makes the tail treat the frame as
  // ordinary even when the scripted setup is in place.
  u32 flag331 = 0;
  bool change_in_handler = false;  // the first handler run changes the action
  // The action set byte as read at each dispatcher run, which shows the group in force at that
  // moment as well as the number of runs.
  std::vector<u32> handled_groups;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, ACTION_CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    for (const u32 fn : {u32{gt::actor_init_counter_1912::address}, u32{gt::actor_set_byte_1555::address}}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // The update runs for real and jumps to the entry under test through reaction code 0.
    for (const u32 fn : {u32{gt::actor_status_tick::address}, u32{gt::actor_update_state_flags_a::address},
                         u32{gt::actor_status_flag_update::address}}) {
      // These run before the entry under test and are deliberately not logged, so fns() holds only
      // the calls that matter to the tail.
      fake_fn(fn, [] {});
    }
    // The returned value is the reaction code: 0 selects the first slot of the case table, the one
    // run() fills.
    fake_fn(gt::actor_update_vitals::address, [] { guest_regs.r[R_V0] = 0; });
    // Scripted cases make the monster's area equal the current one, which lets the update ask this
    // question. Answer 0 together with stance 0 requests nothing, so an ACTION_CHANGE in the log
    // comes from the tail.
    fake_fn(em::em21_test_word1040_bit5::address, [] { guest_regs.r[R_V0] = 0; });  // stance 0: no request
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x7777);  // no stance request of the update
    // Imitates the effects the tail depends on: a1 becomes the action set, a2 the action number,
    // and the changed byte is raised, which leads to a second handler run in the same frame. a3 is
    // only logged.
    fake_fn(ACTION_CHANGE, [this] {
      log_call(ACTION_CHANGE);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, reg(R_A1));
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, reg(R_A2));
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      log_call(ge::progress_flag_test::address);
      reg(R_V0) = flag331;
    });
    // The handler runs for real; its rows' dispatchers stand for "the handler ran".
    const u32 rows[8] = {em::em21_action_row_1::address, em::em21_action_row_2::address,
                         em::em21_action_row_3::address, em::em21_action_row_4::address,
                         em::em21_action_row_5::address, em::em21_action_row_6::address,
                         em::em21_action_row_7::address, em::em21_action_row_8::address};
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM21_ACTION_ROW_TABLE + 4 * g, rows[g]);
    for (const u32 fn : {u32{em::em21_group0_dispatch::address}, u32{em::em21_group1_dispatch::address},
                         u32{em::em21_group2_dispatch::address}, u32{em::em21_group3_dispatch::address},
                         u32{em::em21_group4_action_dispatch::address}, u32{em::em21_group5_action_dispatch::address},
                         u32{em::em21_group6_action_dispatch::address}, u32{em::em21_group7_action_dispatch::address}}) {
      // All eight dispatchers log the handler's address, so an expected list has one entry per
      // handler run whatever the group; the group itself goes to handled_groups.
      fake_fn(fn, [this] {
        log_call(em::em21_run_action_handler::address);
        handled_groups.push_back(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SET));
        // The size is 1 only during the first run after run() has cleared the list. The second run
        // therefore leaves the changed byte alone, and the frame can end.
        if (change_in_handler && handled_groups.size() == 1) {
          psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 3);
          psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
        }
      });
    }
  }

  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }

  // Enters the entry as the update's cases do: the update runs and jumps to it in its frame.
  void run(u32 entry) {
    log.clear();
    handled_groups.clear();
    psp_store_u32(EM21_REACTION_CASES, entry);
    reg(R_A0) = MONSTER;
    call(em::em21_update::address);
  }

  // Addresses in call order without the arguments, for tests that check only the sequence.
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }

  // Builds the state in which the tail asks for flag 331. Both area tables hold 16-bit entries,
  // hence 2 * area. Area 0xFFFF has no entry and is skipped, since its index would write 0x1FFFE
  // bytes past the start of each table.
  void scripted_setup(u32 area, u32 flag, u32 link, u32 current) {
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 10211);
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, 1);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, current);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, area);
    if (area != 0xFFFF) {
      psp_store_u16(AREA_SIDE_TABLE + 2 * area, flag);
      psp_store_u16(AREA_COUNTERPART_TABLE + 2 * area, link);
    }
  }
};


// Without scripted_setup the tail does not consult the progress flag, so the counter service comes
// first in the log.
TEST_F(Em21UpdateTailTest, PlainFrameCountsStepsAndRunsTheHandler) {
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 1);
  run(em::em21_update_tail::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_init_counter_1912::address, gt::actor_set_byte_1555::address,
                                     em::em21_run_action_handler::address}));
  for (const Call& c : log) EXPECT_EQ(c.a0, MONSTER);
}

// The end flag starts at 1 and is cleared only if the group is 2 and the number is 18; the other
// two rows each miss one half of that condition. The handler as last call shows that the entry
// goes on into the rest of the tail.
TEST_F(Em21UpdateTailTest, StepResetClearsTheChoiceOnlyInActionTwoEighteen) {
  struct Case {
    u32 group, sub, after;
  };
  for (const Case c : {Case{2, 18, 0}, Case{2, 17, 1}, Case{1, 18, 1}}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.sub);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    run(em::em21_reaction_step_reset_2_18::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.after);
    EXPECT_EQ(log.back().fn, em::em21_run_action_handler::address);
  }
}

// With flag 331 clear the counter is skipped. Action 6/1 is requested when the area resolves to
// 142, the monster is in the current area, the scene byte is 1 and the group is not 6 yet. The
// link counts only if the flag entry is set: the first row has link 0 and still requests, while
// 150 with flag 1 and link 142 resolves to 142.
TEST_F(Em21UpdateTailTest, ScriptedSetupSkipsTheCounterAndMayRequestActionSixOne) {
  struct Case {
    u32 area, flag, link, current, scene, group, flag331;
    bool counter, request;
  };
  const Case cases[] = {
      {142, 0, 0, 142, 1, 0, 0, false, true},      // the area is 142 itself
      {150, 1, 142, 150, 1, 0, 0, false, true},    // linked to 142
      {150, 1, 0xFFFF, 150, 1, 0, 0, false, false},  // no link: stays 150
      {142, 1, 0xFFFF, 142, 1, 0, 0, false, true},   // no link: stays 142
      {142, 0, 0, 143, 1, 0, 0, false, false},     // another current area
      {142, 0, 0, 142, 0, 0, 0, false, false},     // no scene
      {142, 0, 0, 142, 2, 0, 0, false, false},     // the scene byte must be 1
      {142, 0, 0, 142, 1, 6, 0, false, false},     // already in group 6
      {0xFFFF, 0, 0, 0xFFFF, 1, 0, 0, false, false},
      {142, 0, 0, 142, 1, 0, 1, true, false},      // flag 331 set: an ordinary frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.flag << " " << c.link << " " << c.current);
    scripted_setup(c.area, c.flag, c.link, c.current);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.current);
    // scripted_setup leaves the scene byte at 1, so the row's own value has to be stored after it.
    psp_store_u8(GAME_STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    // Starts each row with the changed byte clear, so that a second handler run can come only from
    // this row's request.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 0);
    flag331 = c.flag331;
    run(em::em21_update_tail::address);
    // Stops the test on an empty log, because the next line reads its first entry.
    ASSERT_FALSE(log.empty());
    // a2 and a3 are copied from the entry itself, so only the address, the game state and flag
    // number 331 are really compared.
    EXPECT_EQ(log[0], (Call{ge::progress_flag_test::address, GAME_STATE, 331, log[0].a2, log[0].a3}));
    // Builds the list in the tail's order. A requesting row gives five calls: flag test, action
    // change, byte service, handler, handler. The flag 331 row gives four: flag test, counter,
    // byte service, handler.
    std::vector<u32> want = {ge::progress_flag_test::address};
    if (c.request) want.push_back(ACTION_CHANGE);
    if (c.counter) want.push_back(gt::actor_init_counter_1912::address);
    want.push_back(gt::actor_set_byte_1555::address);
    want.push_back(em::em21_run_action_handler::address);
    if (c.request) want.push_back(em::em21_run_action_handler::address);  // the change is seen at once
    EXPECT_EQ(fns(), want);
    if (c.request) {
      EXPECT_EQ(log[1], (Call{ACTION_CHANGE, MONSTER, 6, 1, 1}));
      // The request comes before the first handler run, so both runs already see group 6.
      EXPECT_EQ(handled_groups, (std::vector<u32>{6, 6}));
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
    }
  }
}

// The first run sees group 1 and its fake switches to group 3, so the second run must see 3, after
// which the changed byte has been cleared.
TEST_F(Em21UpdateTailTest, ActionChangeInTheHandlerRunsTheNewHandlerInTheSameFrame) {
  change_in_handler = true;
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 1);
  run(em::em21_update_tail::address);
  EXPECT_EQ(handled_groups, (std::vector<u32>{1, 3}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  // with no change the flag is left as it is and the handler runs once
  change_in_handler = false;
  // The action set byte still holds 3 from the frame before, which is why the single run is
  // expected in group 3.
  run(em::em21_update_tail::address);
  EXPECT_EQ(handled_groups, (std::vector<u32>{3}));
}

// The upper bound is applied first and the lower one second, so the lower wins when they cross: 20
// with upper 10 and lower 30 drops to 10, then rises to 30. Stances 0 and 3 leave the height
// alone.
TEST_F(Em21UpdateTailTest, StanceFourKeepsTheHeightBetweenItsBounds) {
  struct Case {
    u32 stance;
    f32 y, upper, lower, want;
  };
  // Comparisons with NaN are false, so a NaN bound has no effect: 50 with a NaN upper bound stays
  // 50 and does not become NaN.
  const f32 nan = std::nanf("");
  for (const Case c : {Case{4, 50.0f, 40.0f, 10.0f, 40.0f}, Case{4, 5.0f, 40.0f, 10.0f, 10.0f},
                       Case{4, 20.0f, 40.0f, 10.0f, 20.0f}, Case{4, 20.0f, 10.0f, 30.0f, 30.0f},
                       Case{4, 40.0f, 40.0f, 40.0f, 40.0f}, Case{0, 50.0f, 40.0f, 10.0f, 50.0f},
                       Case{3, 5.0f, 40.0f, 10.0f, 5.0f}, Case{4, 50.0f, nan, 10.0f, 50.0f},
                       Case{4, 5.0f, 40.0f, nan, 5.0f}}) {
    SCOPED_TRACE(testing::Message() << c.stance << " " << c.y << " " << c.upper << " " << c.lower);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_float(MONSTER + GAME_ACTOR_REFERENCE_HEIGHT, c.upper);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, c.lower);
    run(em::em21_update_tail::address);
    // Exact float comparison works here because each expected value is one of the three inputs,
    // with no arithmetic on it.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), c.want);
  }
}

// Runs the action handler alone, without the update around it. The row table is filled in reverse,
// so a handler that went by the group number and ignored the table would reach the wrong
// dispatcher.
class Em21ActionHandlerTest : public GuestTest {
 protected:

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    const u32 rows[8] = {em::em21_action_row_1::address, em::em21_action_row_2::address,
                         em::em21_action_row_3::address, em::em21_action_row_4::address,
                         em::em21_action_row_5::address, em::em21_action_row_6::address,
                         em::em21_action_row_7::address, em::em21_action_row_8::address};
    // the table as this test lays it out: group g runs row 8 - g
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM21_ACTION_ROW_TABLE + 4 * g, rows[7 - g]);
    for (const u32 fn : {u32{em::em21_group0_dispatch::address}, u32{em::em21_group1_dispatch::address},
                         u32{em::em21_group2_dispatch::address}, u32{em::em21_group3_dispatch::address},
                         u32{em::em21_group4_action_dispatch::address}, u32{em::em21_group5_action_dispatch::address},
                         u32{em::em21_group6_action_dispatch::address}, u32{em::em21_group7_action_dispatch::address}}) {
      // The checks sit inside the fake because registers and stack have these values only at the
      // moment of the jump, while the handler's frame is still open.
      fake_logged(fn, "", [this] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        EXPECT_EQ(reg(R_A1), EM21_ACTION_ROW_TABLE);  // the handler's jump leaves the table address
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), RETURN_POINT);  // the handler's frame
      });
    }
  }
};

// Groups 0 to 7 have a table row. Groups 8 and 9 lie past its end and must run no dispatcher, yet
// their group and number are still copied to the last-action pair.
TEST_F(Em21ActionHandlerTest, GroupRowRunsItsDispatcherAndCopiesThePair) {
  const u32 dispatchers[8] = {em::em21_group0_dispatch::address,        em::em21_group1_dispatch::address,
                              em::em21_group2_dispatch::address,        em::em21_group3_dispatch::address,
                              em::em21_group4_action_dispatch::address, em::em21_group5_action_dispatch::address,
                              em::em21_group6_action_dispatch::address, em::em21_group7_action_dispatch::address};
  for (u32 g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    call_log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 20 + g);
    // 0xEE differs from every group (0 to 9) and number (20 to 29) used here, so the checks below
    // pass only if the handler really wrote both bytes.
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 0xEE);
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION, 0xEE);
    reg(R_A0) = MONSTER;
    call(em::em21_run_action_handler::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 20 + g);
    if (g < 8) {
      // The reversed table decides: group 2 holds row 6, which leads to the group 5 dispatcher,
      // dispatchers[7 - 2].
      EXPECT_EQ(logged_fns(), (std::vector<u32>{dispatchers[7 - g]}));
    } else {
      EXPECT_TRUE(call_log.empty());
    }
  }
}

}  // namespace
