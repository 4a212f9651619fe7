// The em82 action change: the dropped requests, kind row and linked-object release, the group
// jump and the direct commits of groups 5 to 7; the preparations of groups 0 to 4 with their
// status routines, timers, budgets and target points.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the em82 action change on a hand-laid guest memory and checks both the calls it makes and
// the fields it leaves behind. The em82 group preparations run for real, while the routines they
// call are replaced by fakes that append a short token to one log, so comparing a single string
// checks the calls, their arguments and their order. A request goes in through change(), or
// through through(), which first points one jump table word at the case entry under test. Guest
// memory is not reset between requests of one test, so later expectations often rest on what
// earlier requests stored.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000, AREA_MOVED = 0x08C20100;
// PLAY_STATE and PLAYERS serve as identities that the fakes compare with a0. WORK and STATE are
// really read through their global pointers, for the network flag and the area number.
constexpr u32 PLAY_STATE = 0x08C30000, WORK = 0x08C40000, STATE = 0x08C50000, PLAYERS = 0x08C60000;
constexpr u32 PLAYER = 0x08C70000;

// %g prints 1000.0f as 1000 and 0.0f as 0, which keeps the budget tokens short; std::to_string
// would add six decimals.
std::string f(f32 x) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(x));
  return b;
}

// The fakes read the fixture's members when they are called, so a test can change record,
// fraction, budget or the resolved point between two requests without installing a fake again.
class Em82ChangeActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The first word of the monster is its table of virtual operations. The change loads that word
    // and adds the operation's offset, so both virtual calls land on the two fake addresses.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, AREA_MOVED);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // 0xFF sign-extends to 0xFFFFFFFF, the value the change takes as no linked object. A zero byte
    // would be read as object 0 and put a release token in the logs.
    psp_store_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT, 0xFF);
    // These are the case entries in group order, 0 to 7. The dispatcher reads its jump target from
    // this guest table, so the words must be in place before the first request.
    const u32 cases[] = {0x09D1C388, 0x09D1C3A0, 0x09D1C3B8, 0x09D1C3D0, 0x09D1C3E8, 0x09D1C400, 0x09D1C454, 0x09D1C4AC};
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM82_CHANGE_CASES + 4 * g, cases[g]);
    // V marks a change asked for through the monster's own virtual operation, A a commit in the
    // actor core. This fake does not run the nested change, so the log stops at the V token.
    fake_fn(CHANGE, [this] {
      note("V" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    monster_call(AREA_MOVED, "moved");
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // change() stores 0.5 beforehand, so 1.0 here proves that the group's preparation set the
      // speed before the commit and not after it.
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
      note("A" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    monster_call(gt::actor_pick_initial_target::address, "pick");
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      note("kind");
    });
    fake_fn(eb::area_point_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      // The index arrives sign-extended from a byte, so it is printed as signed: 0x85 shows as
      // -123.
      note("release" + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("record");
      reg(R_V0) = record;
    });
    monster_call(gt::actor_place_at_spawn::address, "place");
    monster_call(gt::actor_timed_state0_start::address, "s0+");
    monster_call(gt::actor_timed_state1_start::address, "s1+");
    monster_call(gt::actor_timed_state2_start::address, "s2+");
    monster_call(gt::actor_timed_state3_start::address, "s3+");
    monster_call(gt::actor_timed_state0_end::address, "s0-");
    monster_call(gt::actor_timed_state1_end::address, "s1-");
    monster_call(gt::actor_timed_state2_end::address, "s2-");
    monster_call(gt::actor_timed_state3_end::address, "s3-");
    monster_call(gt::actor_timed_states_end::address, "s*-");
    monster_call(gt::actor_reset_gauge_block::address, "reset");
    monster_call(gt::actor_reset_gauge_block_b::address, "reset_b");
    fake_fn(gt::actor_select_slot_triple::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("select" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("1908," + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_kind_float_check::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The share comes back in f0, where the group 1 case multiplies it by the maximum hit
      // points.
      guest_regs.f[0] = fraction;
      note("fraction");
    });
    fake_fn(gt::actor_approach_budget_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The arguments are noted before the budget is stored. Index 6 passes the old content of
      // that same field as its near distance, and the token has to show the old value.
      note("budget" + std::to_string(reg(R_A1)) + "," + f(guest_regs.f[12]) + "," + f(guest_regs.f[13]));
      psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, budget);
    });
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The triple is read from the monster at the moment of the call, so a token such as
      // resolve3,2,2 also proves that the request fields were written before the point was
      // resolved.
      note("resolve" + std::to_string(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX)) + "," +
           std::to_string(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE)) + "," +
           std::to_string(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM)));
      // The point has to be written during the call, because the travel timer is worked out from
      // it straight afterwards.
      point(resolved_x, 0.0f, resolved_z);
    });
    monster_call(eb::actor_clear_velocity_acceleration::address, "still");
    monster_call(gt::actor_target_player_select::address, "bearing");
    // This routine belongs to the em82 module itself. Its fake only logs, so a test that reaches
    // it must place the target point on its own.
    monster_call(em::em82_pick_far_point::address, "far");
  }
  // For routines that take nothing but the monster. The name is captured as a pointer, so it must
  // outlive the fake, as the string literals passed here do.
  void monster_call(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note(name);
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  void point(f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  // Requests (group, index, mode) through the change.
  std::string change(u32 group, u32 index, u32 mode) {
    log.clear();
    // A speed other than 1.0 shows whether a group's preparation ran at all: it is still 0.5 after
    // a request that reaches no case.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = index;
    reg(R_A3) = mode;
    call(em::em82_change_action::address);
    return log;
  }
  // As change(), with the group's own table word `index` (or `word` for group 4) naming `entry`.
  std::string through(u32 table, u32 word, u32 entry, u32 group, u32 index, u32 mode = 2) {
    // The word stays in the table after the request. The default mode 2 gets past the dispatcher
    // even with the control byte clear, where 3 or 4 would be dropped before any table is read.
    psp_store_u32(table + 4 * word, entry);
    return change(group, index, mode);
  }
  // Read as signed, because a negative budget gives a negative timer: -14.0 gives -2.
  s32 timer() { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }
  u32 record = 0;
  f32 fraction = 0.5f, budget = 0.0f, resolved_x = 0.0f, resolved_z = 0.0f, player_x = 0.0f;
  u32 player = PLAYER;
  // Tells the position scan fake whether to write a position or to leave the caller's buffer as it
  // is.
  bool found = true;
  std::string log;
};

TEST_F(Em82ChangeActionTest, UncontrolledModes3And4AreDropped) {
  // Only the low byte of the mode is tested, so 0x103 is dropped just like 3.
  for (u32 mode : {3u, 4u, 0x103u}) {
    // A linked object is set so that the check below can show the drop happens before the release.
    psp_store_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT, 5);
    EXPECT_EQ(change(6, 1, mode), "") << mode;
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT), 5u);
  }
  EXPECT_EQ(change(6, 1, 0x104), "");
  // The low byte 5 is not dropped, and the commit gets the whole mode word, 0x105 = 261. Object 5,
  // left by the loop above, is released here.
  EXPECT_EQ(change(7, 2, 0x105), "kind release5 A7,2,261");
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // With the control byte set, mode 3 goes through, and the initial target is picked before the
  // kind row is loaded.
  EXPECT_EQ(change(7, 2, 3), "pick kind A7,2,3");
}

TEST_F(Em82ChangeActionTest, EveryRequestReleasesTheLinkedObject) {
  psp_store_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT, 0x85);
  // Group 9 has no case, yet the kind row and the release still run, because the range check comes
  // after them.
  EXPECT_EQ(change(9, 1, 0), "kind release-123");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_LINKED_OBJECT), 0xFFu);
  // The first request stored 0xFF, so the same object is not released twice.
  EXPECT_EQ(change(9, 1, 0), "kind");
  EXPECT_EQ(change(0xFFFF, 1, 0), "kind");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.5f);  // no case ran
}

TEST_F(Em82ChangeActionTest, DirectCommitsOfGroups5To7) {
  EXPECT_EQ(change(7, 3, 1), "kind A7,3,1");
  EXPECT_EQ(change(0x10007, 3, 1), "kind A65543,3,1");  // the whole group word goes on
  // Index 3 asks the record; the answer 0 leaves the monster where it stands.
  EXPECT_EQ(change(5, 3, 0), "kind record A5,3,0");
  record = 1;
  EXPECT_EQ(change(5, 3, 0), "kind record place A5,3,0");
  // The index is compared by its low 16 bits, so 0x10003 counts as 3, while the commit receives
  // 65539 whole.
  EXPECT_EQ(change(5, 0x10003, 0), "kind record place A5,65539,0");
  EXPECT_EQ(change(5, 4, 0), "kind A5,4,0");
}

TEST_F(Em82ChangeActionTest, Group6Index16FliesAtTheAreasHeight) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 3);
  // The heights are one 4-byte word per area, so area 3 is at offset 12.
  psp_store_float(AREA_HEIGHTS + 12, 640.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 10.0f);
  EXPECT_EQ(change(6, 15, 1), "kind A6,15,1");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 10.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(change(6, 16, 1), "kind A6,16,1");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 640.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
}

TEST_F(Em82ChangeActionTest, Group0StatusRoutines) {
  // The last row has 20 in its low 16 bits (0x10014), so it runs the routine of index 20 and
  // commits 65556 unchanged.
  const struct {
    u32 index;
    const char* calls;
  } cases[] = {
      {1, "A0,1,2"},       {8, "A0,8,2"},           {18, "reset_b A0,18,2"}, {20, "s0+ A0,20,2"},
      {23, "reset A0,23,2"}, {24, "s0- A0,24,2"},     {27, "s1+ A0,27,2"},     {28, "s1- A0,28,2"},
      {29, "s0+ A0,29,2"}, {31, "s1+ A0,31,2"},      {34, "s2- A0,34,2"},     {36, "s3- A0,36,2"},
      {40, "select10000 A0,40,2"}, {0, "A0,0,2"}, {41, "A0,41,2"}, {0x10014, "s0+ A0,65556,2"},
  };
  for (const auto& c : cases) {
    // Posture and counter start nonzero so that clearing them is visible: group 0 clears the
    // posture for each index, but the counter for index 8 alone.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, 4);
    EXPECT_EQ(change(0, c.index, 2), std::string("kind ") + c.calls) << c.index;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_COUNTER_1522), c.index == 8 ? 0u : 4u);
  }
  // Index 1 becomes 17 for status 1 exactly; 0 and 2 on either side keep it.
  for (u32 status : {0u, 1u, 2u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATUS, status);
    EXPECT_EQ(change(0, 1, 0), status == 1 ? "kind A0,17,0" : "kind A0,1,0") << status;
  }
}

TEST_F(Em82ChangeActionTest, Group4StatusRoutines) {
  // Word k belongs to index 11 + k. The twelfth word, for index 22, is the commit label itself, so
  // that index runs no status routine; the last two words repeat earlier entries.
  const u32 entries[] = {0x09D1D060, 0x09D1D070, 0x09D1D084, 0x09D1D094, 0x09D1D0A4, 0x09D1D0B4, 0x09D1D0C4,
                         0x09D1D0D8, 0x09D1D0E8, 0x09D1D0F8, 0x09D1D108, 0x09D1D110, 0x09D1D060, 0x09D1D108};
  const char* calls[] = {"s2+", "s*-", "s2+", "s2-", "s0-", "s1-", "1908,1", "s3+", "s3+", "s3-", "s*-", "", "s2+", "s*-"};
  for (u32 k = 0; k < 14; ++k) psp_store_u32(EM82_GROUP4_CHANGE_CASES + 4 * k, entries[k]);
  for (u32 k = 0; k < 14; ++k) {
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(MONSTER + EM82_MONSTER_REACTION_FLAG, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // The separating space is added only when a routine is expected, since the log puts no empty
    // token between kind and A4.
    const std::string expected = std::string("kind ") + calls[k] + (*calls[k] ? " " : "") + "A4," + std::to_string(11 + k) + ",2";
    EXPECT_EQ(change(4, 11 + k, 2), expected) << k;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), k == 1 ? 50u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_REACTION_FLAG), k == 6 ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);  // group 4 leaves the posture
  }
  // Subtracting 11 from 0 or 10 wraps to a huge unsigned value, and 25 gives 14, one past the
  // table. Each of these fails the single range check and goes straight to the commit.
  for (u32 index : {0u, 10u, 25u, 0xFFFFu}) {
    EXPECT_EQ(change(4, index, 1), "kind A4," + std::to_string(index) + ",1");
  }
}

TEST_F(Em82ChangeActionTest, Group1Cases) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // Index 11 is one past the table and commits nothing, but posture and speed are already set,
  // because both stores precede the range check.
  EXPECT_EQ(change(1, 11, 2), "kind");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 2, 0x09D1C8DC, 1, 2), "kind");
  EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 2, 0x09D1C8E4, 1, 2), "kind A1,2,2");
  EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 2, 0x09D1C8F8, 1, 2), "kind");
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  // This case sets the action end flag and leaves without a commit.
  EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 2, 0x09D1C794, 1, 2), "kind");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  for (u32 status : {0u, 1u, 2u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATUS, status);
    EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 3, 0x09D1C7A0, 1, 3), status == 1 ? "kind A1,5,2" : "kind A1,3,2");
  }
}

TEST_F(Em82ChangeActionTest, Group1RandomAndBudgetTimers) {
  const struct {
    // The current mode is still 0 here, which selects the random timer. Seed 119 gives (119 + 180)
    // / 2 = 149, 120 wraps back to 90, and 65535 leaves 15, hence 97.
    u32 seed, expected;
  } seeds[] = {{0, 90}, {119, 149}, {120, 90}, {65535, (65535 % 120 + 180) / 2}};
  for (const auto& s : seeds) {
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, s.seed);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 4, 0x09D1C7B8, 1, 4), "kind A1,4,2");
    EXPECT_EQ(timer(), static_cast<s32>(s.expected)) << s.seed;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 0u);
  }
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 1);
  const struct {
    f32 budget;
    // The budget is truncated first and then divided by 7: 2099.9 becomes 2099 and gives 299, 6.9
    // gives 0. This case has no cap, so 2800 keeps its 400 ticks.
    s32 timer;
  } budgets[] = {{6.9f, 0}, {2800.0f, 400}, {2099.9f, 299}, {-14.0f, -2}};
  for (const auto& b : budgets) {
    budget = b.budget;
    EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 4, 0x09D1C7B8, 1, 4), "kind budget2,1000,500 A1,4,2");
    EXPECT_EQ(timer(), b.timer) << b.budget;
  }
}

TEST_F(Em82ChangeActionTest, Group1Index6CapsItsTimer) {
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 1);
  const struct {
    f32 budget;
    // 2107 / 7 = 301 is cut to 300 while 299 stays. The cap compares signed values, so -100 is
    // kept and not taken for a huge number.
    s32 timer;
  } cases[] = {{2800.0f, 300}, {2099.9f, 299}, {2107.0f, 300}, {2114.0f, 300}, {-700.0f, -100}};
  for (const auto& c : cases) {
    // Set again for each row, because the budget fake overwrites the field; the 77 in the token
    // shows that the old distance was passed on.
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 77.0f);
    budget = c.budget;
    EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 6, 0x09D1C840, 1, 6), "kind budget6,77,0 A1,6,2");
    EXPECT_EQ(timer(), c.timer) << c.budget;
  }
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 119);
  EXPECT_EQ(through(EM82_GROUP1_CHANGE_CASES, 6, 0x09D1C840, 1, 6), "kind A1,6,2");
  EXPECT_EQ(timer(), 149);
}

TEST_F(Em82ChangeActionTest, Group1Index0SwitchesBelowTheKindsShare) {
  // With the fraction 0.5 the share is 500 hit points. The test is strictly below, so 499 switches
  // to index 6 and 500 does not; 0xFFFF counts as -1 and switches.
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 0);
  psp_store_u32(EM82_GROUP1_CHANGE_CASES + 4 * 6, 0x09D1C840);
  const struct {
    u32 hp, control, requested;
    const char* calls;
    s32 timer;
    u32 turn;  // the target-turn flag, 1 before: cleared wherever the random timer is taken
  } cases[] = {
      {499, 0, 0, "fraction A1,6,2", 90, 0},
      {0xFFFF, 0, 0, "fraction A1,6,2", 90, 0},  // -1 hit points
      {500, 0, 0, "fraction budget0,1000,500 A1,0,2", 7, 1},
      {500, 1, 0, "fraction budget0,1000,500 A1,0,2", 90, 0},
      {500, 1, 3, "fraction budget0,1000,500 A1,0,2", 7, 1},
  };
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.control);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, c.requested);
    // 7 is a marker: it survives when index 0 keeps the timer, and becomes 90 when the random
    // timer for seed 0 is taken.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    std::string got = through(EM82_GROUP1_CHANGE_CASES, 0, 0x09D1C6F8, 1, 0);
    // A controlled request logs the target pick first; it is cut off so that all rows can share
    // one expected form.
    if (c.control) got = got.substr(5);  // "pick "
    EXPECT_EQ(got, std::string("kind ") + c.calls) << c.hp << " " << c.control;
    EXPECT_EQ(timer(), c.timer) << c.hp;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), c.turn) << c.hp << " " << c.control;
  }
}

TEST_F(Em82ChangeActionTest, Group2ForwardSpeedPicksIndex18) {
  // The limit 50.0 itself counts as fast, 49.9 does not, and without control even 80.0 leaves the
  // index alone.
  const struct {
    u32 control;
    f32 speed;
    u32 index;
  } cases[] = {{1, 50.0f, 18}, {1, 49.9f, 0}, {0, 80.0f, 0}, {1, 1e30f, 18}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.control);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    std::string got = through(EM82_GROUP2_CHANGE_CASES, 0, 0x09D1C96C, 2, 0);
    EXPECT_EQ(got, std::string(c.control ? "pick " : "") + "kind A2," + std::to_string(c.index) + ",2") << c.speed;
  }
  // The control byte is still set from the last row, hence the pick; index 27 is one past the
  // table, so nothing is committed.
  EXPECT_EQ(change(2, 27, 0), "pick kind");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
}

TEST_F(Em82ChangeActionTest, Group2SlotPointFlight) {
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 900.0f);  // heights do not count
  resolved_x = 700.0f;
  resolved_z = 800.0f;  // level distance 1000
  // The slot is the low two bits of the seed: 7 & 3 = 3. The legs from x 100 to (700, 800) are 600
  // and 800, so the level distance is 1000 and the timer 1.5 x 1000 / 50 = 30.
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 7);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1C99C, 2, 1), "kind A2,1,2");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS), 4u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1C99C, 2, 1), "pick kind resolve3,2,2 A2,1,2");
  EXPECT_EQ(timer(), 30);
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 8);
  // In network play a mode with low byte 0 keeps the present point and timer, which the marker 5
  // shows. Mode 0x100 behaves the same; mode 2 resolves slot 8 & 3 = 0.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1C99C, 2, 1, 0), "pick kind A2,1,0");
  EXPECT_EQ(timer(), 5);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1C99C, 2, 1, 0x100), "pick kind A2,1,256");
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1C99C, 2, 1, 2), "pick kind resolve0,2,2 A2,1,2");
  // Bit 1 is not the network play bit, so mode 0 resolves a point again.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 2);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1C99C, 2, 1, 0), "pick kind resolve0,2,2 A2,1,0");
  psp_store_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  // This entry resolves nothing: the 30 ticks come from the point that the last resolve left in
  // the monster.
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1CC38, 2, 1), "pick kind A2,1,2");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_FLIGHT_LEGS), 1u);
  EXPECT_EQ(timer(), 30);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 1, 0x09D1CC38, 2, 1), "kind A2,1,2");
  EXPECT_EQ(timer(), 5);
}

TEST_F(Em82ChangeActionTest, Group2StartsAtTwentyATick) {
  const struct {
    f32 distance;
    s32 timer;
  } cases[] = {{1000.0f, 150}, {1019.9f, 150}, {1020.0f, 153}};
  for (const auto& c : cases) {
    point(0.0f, c.distance, 0.0f);  // the whole distance, height included
    // The case must replace this speed before it divides; with 3.0 the timers would be far longer.
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.0f);
    EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 2, 0x09D1CA78, 2, 2), "kind still A2,2,2");
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 20.0f);
    EXPECT_EQ(timer(), c.timer) << c.distance;
  }
}

TEST_F(Em82ChangeActionTest, Group2TimerAtTheForwardSpeed) {
  point(0.0f, 0.0f, 400.0f);
  // A speed of zero or less becomes 20.0 before the division, so 400 units take 20 ticks; at 30.0
  // the 13.3 is cut to 13.
  const struct {
    f32 speed, after;
    s32 timer;
  } cases[] = {{-5.0f, 20.0f, 20}, {0.0f, 20.0f, 20}, {40.0f, 40.0f, 10}, {30.0f, 30.0f, 13}};
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  for (const auto& c : cases) {
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 3, 0x09D1CCC0, 2, 3), "pick kind A2,3,2");
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.after);
    EXPECT_EQ(timer(), c.timer) << c.speed;
  }
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
  // Without control the speed is still raised to 20.0, but the timer keeps its 9.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, -1.0f);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 3, 0x09D1CCC0, 2, 3), "kind A2,3,2");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(timer(), 9);
}

TEST_F(Em82ChangeActionTest, Group2AreaMovedHandsOverTo20) {
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 4, 0x09D1CAD4, 2, 4), "kind moved A2,4,2");
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // The requested mode is 0, not 3, so the case hands over to (2, 0) with mode 1 and leaves
  // without its own commit.
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 4, 0x09D1CAD4, 2, 4), "pick kind moved V2,0,1");
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 3);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 4, 0x09D1CAD4, 2, 4), "pick kind moved A2,4,2");
}

TEST_F(Em82ChangeActionTest, Group2KindTwoPoints) {
  psp_store_u32(STATE, 0);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 4);
  // The table holds two bytes per area, so area 4 is at offset 8; type 6 is the one that selects
  // slot 1 under the motion flag.
  psp_store_u16(MAP_VARIANT_TABLE + 8, 6);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX, 2);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 5, 0x09D1CB24, 2, 5), "kind moved A2,5,2");
  EXPECT_EQ(timer(), 500);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM, 5);
  // Without the motion flag the slot 2 set above is kept, while the sub-index 5 is cleared to 0.
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 5, 0x09D1CB24, 2, 5), "pick kind resolve2,2,0 moved A2,5,2");
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x200);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 5, 0x09D1CB24, 2, 5), "pick kind resolve1,2,3 moved A2,5,2");
  psp_store_u16(MAP_VARIANT_TABLE + 8, 7);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 5, 0x09D1CB24, 2, 5), "pick kind resolve0,2,3 moved A2,5,2");
  psp_store_u16(MAP_VARIANT_TABLE + 8, 0xFFFF);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 6);  // the number is the type
  // Area 6 reads offset 12. The entry 0xFFFF makes the area number stand for the type, so slot 1
  // is chosen again.
  psp_store_u16(MAP_VARIANT_TABLE + 12, 0xFFFF);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 5, 0x09D1CB24, 2, 5), "pick kind resolve1,2,3 moved A2,5,2");
  // the other case: slot 0, kind 2, sub-index 3 under the flag, the triple kept without it
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 6, 0x09D1CBEC, 2, 6), "pick kind resolve0,2,3 A2,6,2");
  EXPECT_EQ(timer(), 500);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0);
  // Odd values in all three fields show that without the motion flag this case resolves the
  // request exactly as it finds it.
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX, 9);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 8);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM, 7);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 6, 0x09D1CBEC, 2, 6), "pick kind resolve9,8,7 A2,6,2");
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  EXPECT_EQ(through(EM82_GROUP2_CHANGE_CASES, 6, 0x09D1CBEC, 2, 6), "kind A2,6,2");
  EXPECT_EQ(timer(), 500);
}

TEST_F(Em82ChangeActionTest, Group3VariantsAndBearings) {
  const struct {
    u32 entry;
    u32 variant;
    bool bearing;
  } cases[] = {
      {0x09D1CDBC, 9, true}, {0x09D1CDCC, 0, true}, {0x09D1CDDC, 1, true}, {0x09D1CDF0, 2, true},
      {0x09D1CE04, 3, true}, {0x09D1CE18, 3, false}, {0x09D1CE24, 2, false}, {0x09D1CE30, 1, false},
  };
  for (const auto& c : cases) {
    // 9 is stored by none of the cases, so it marks the first entry, which leaves the variant byte
    // alone.
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP3_VARIANT, 9);
    EXPECT_EQ(through(EM82_GROUP3_CHANGE_CASES, 62, c.entry, 3, 62), c.bearing ? "kind bearing A3,62,2" : "kind A3,62,2");
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP3_VARIANT), c.variant) << std::hex << c.entry;
  }
  // Index 62 is the last one with a table word; 63 skips the table and, unlike in groups 1 and 2,
  // still commits.
  EXPECT_EQ(change(3, 63, 1), "kind A3,63,1");
}

TEST_F(Em82ChangeActionTest, Group3TargetPlayersPoint) {
  psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, 2);
  fake_fn(eb::player_table_get::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = player;
  });
  fake_fn(gt::player_slots_position_scan::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A3), 0u);
    if (found) {
      psp_store_float(reg(R_A2), player_x);
      // The height must not count: for x = 3000 the budget stays 3000, where the full distance
      // would be about 3606.
      psp_store_float(reg(R_A2) + 4, 2000.0f);
      psp_store_float(reg(R_A2) + 8, 0.0f);
    }
  });
  const struct {
    // The level distance is held between 2500 and 5000: 1200 is raised, 8000 is lowered, and the
    // two limits pass unchanged.
    f32 x, budget;
  } cases[] = {{1200.0f, 2500.0f}, {3000.0f, 3000.0f}, {8000.0f, 5000.0f}, {5000.0f, 5000.0f}, {2500.0f, 2500.0f}};
  for (const auto& c : cases) {
    player_x = c.x;
    EXPECT_EQ(through(EM82_GROUP3_CHANGE_CASES, 5, 0x09D1CE3C, 3, 5), "kind bearing A3,5,2");
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), c.budget) << c.x;
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), c.x);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4), 2000.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 12), 1.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_TARGET_OBJECT), PLAYER);
  }
  found = false;  // no position: the previous target point stays
  // The case copies this point into its stack buffer before the scan and back afterwards, so a
  // scan that writes nothing gives the same point back.
  point(11.0f, 22.0f, 33.0f);
  EXPECT_EQ(through(EM82_GROUP3_CHANGE_CASES, 5, 0x09D1CE3C, 3, 5), "kind bearing A3,5,2");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 11.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 33.0f);
  // The target is selected before the lookup, so the bearing token still appears. The old target
  // object stays, and the budget falls to the minimum 2500 in place of 77.
  player = 0;  // no player: the budget only
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_OBJECT, 0x1234);
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 77.0f);
  EXPECT_EQ(through(EM82_GROUP3_CHANGE_CASES, 5, 0x09D1CE3C, 3, 5), "kind bearing A3,5,2");
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 2500.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_TARGET_OBJECT), 0x1234u);
}

TEST_F(Em82ChangeActionTest, Group3ChosenTargetPoint) {
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  // Without control no point is chosen and the timer keeps its 5, but the action is still
  // committed.
  EXPECT_EQ(through(EM82_GROUP3_CHANGE_CASES, 7, 0x09D1CF58, 3, 7), "kind A3,7,2");
  EXPECT_EQ(timer(), 5);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // 600 and 800 make a level distance of 1000; the height 50 is left out.
  point(600.0f, 50.0f, 800.0f);
  EXPECT_EQ(through(EM82_GROUP3_CHANGE_CASES, 7, 0x09D1CF58, 3, 7), "pick kind far A3,7,2");
  EXPECT_EQ(timer(), 30);  // 1.5 x 1000 / 50
}

}  // namespace
