// The em02 monster's action runner and action-request method: the group routines, the request's
// guards and early returns, the set-ups of each group (gauges, size, velocity, the action timer
// from the distance to the target, the turn rate) and the fallback actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
// The fake placed at REQUEST catches what the method asks for when it falls back, while a change
// that goes through reaches actor_change_action, so the two outcomes stay apart.
constexpr u32 VTABLE = 0x08D10000, REQUEST = 0x08D50000;

// Holds a1, a2 and a3 of one call as whole 32-bit registers, so a group such as 0x10005 is
// compared without being cut to its low half.
struct Change {
  u32 group, number, mode;
  bool operator==(const Change&) const = default;
};
// Lets gtest print a mismatch as (group, number, mode).
std::ostream& operator<<(std::ostream& o, const Change& c) {
  return o << "(" << c.group << ", " << c.number << ", " << c.mode << ")";
}

// Comparing a log with this one-entry list also fails when the call came twice or not at all.
std::vector<Change> one(u32 group, u32 number, u32 mode) { return {{group, number, mode}}; }

// Guest addresses of the case bodies, in the order of groups 0 to 6. The index is the group, so
// reordering them would send requests to the wrong body.
const u32 CHANGE_CASES[7] = {0x09d1e6f8, 0x09d1e710, 0x09d1e728, 0x09d1e740, 0x09d1e758, 0x09d1e7b0, 0x09d1e7d4};

// Runs the request method on a monster in guest memory with its callees replaced by fakes. Each
// fake checks its arguments and leaves a trace in changes, requests or order, which the tests
// compare with the fields the method wrote.
class Em02ActionChangeTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, REQUEST);
    // The method finds a group's body through this table of 4-byte entries, so it has to be filled
    // before the first request.
    for (u32 g = 0; g < 7; ++g) psp_store_u32(EM02_CHANGE_GROUP_CASES + 4 * g, CHANGE_CASES[g]);
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      requests.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Checked inside the fake because the order matters: the speed must already be 1.0 when the
      // change is made, not merely by the time the method returns.
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
      changes.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      order.push_back("change");
    });
    // For these helpers only the call and its place in the sequence count, so each one leaves just
    // its name in order.
    const std::pair<u32, const char*> noted[] = {
        {gt::actor_pick_initial_target::address, "target"},
        {gt::actor_action_flags_reset::address, "flags_reset"},
        {gt::actor_set_size_percent::address, "size"},
        {gt::actor_gauge2_end::address, "gauge2_end"},
        {gt::actor_gauge_dispatch::address, "gauge_dispatch"},
        {gt::actor_gauge2_raise_threshold::address, "gauge2_raise"},
        {gt::actor_gauge0_raise_threshold::address, "gauge0_raise"},
        {gt::actor_gauge0_end::address, "gauge0_end"},
        {eb::actor_clear_velocity_acceleration::address, "clear_velocity"},
    };
    for (const auto& [address, name] : noted) {
      // The lambda keeps its own copy, since the fake runs long after this loop iteration has
      // ended.
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        order.push_back(n);
      });
    }
    // The two floats arrive in f12 and f13 and are the same for each caller. The a1 value becomes
    // part of the logged name, which tells group 1's "turn_rate 0" from group 3's "turn_rate 6".
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 500.0f);
      order.push_back("turn_rate " + std::to_string(reg(R_A1)));
    });
    // Starts away from 1.0, so that a missing store of the speed is noticed.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  }

  void request(u32 group, u32 number, u32 mode) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = number;
    reg(R_A3) = mode;
    call(em::em02_change_action::address);
  }
  // Empties the logs and gives the fields values the method does not write: 0.5 against 1.0,
  // 0xAAAA against the timers, 3.0 against 10.0. An untouched field can then be told from a
  // written one. GAME_ACTOR_CONTROLLED and GAME_ACTOR_GROUND are not reset, so they carry over
  // from one loop pass to the next.
  void reset() {
    changes.clear();
    requests.clear();
    order.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xAAAA);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  }
  // Writes the monster's position and then the point it aims at. The timers of groups 2 and 3 come
  // from the distance between the two.
  void point(f32 x, f32 y, f32 z, f32 tx, f32 ty, f32 tz) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, x);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, z);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, tx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, ty);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, tz);
  }
  f32 speed() const { return psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED); }

  // changes holds what reached actor_change_action, requests what was sent to REQUEST instead.
  std::vector<Change> changes, requests;
  // Names of the helpers in call order, with "change" for the change itself. Fallback requests are
  // not entered here.
  std::vector<std::string> order;
};

// ---- the runner ----

TEST_F(Em02ActionChangeTest, RunnerRunsTheGroupRoutineAndNotesThePair) {
  // Entry g is the jump target for group g, and routines[g] is the function that target has to
  // call.
  const u32 cases[8] = {0x09d1e5f4, 0x09d1e604, 0x09d1e614, 0x09d1e624, 0x09d1e634, 0x09d1e644, 0x09d1e654, 0x09d1e664};
  const u32 routines[8] = {em::psp_func_09D244D0::address, em::psp_func_09D24578::address,
                           em::psp_func_09D245E0::address, em::psp_func_09D24738::address,
                           em::psp_func_09D24930::address, em::psp_func_09D249F8::address,
                           em::psp_func_09D26180::address, em::psp_func_09D26180::address};
  for (u32 g = 0; g < 8; ++g) psp_store_u32(EM02_RUN_GROUP_CASES + 4 * g, cases[g]);
  // Seven fakes are enough for eight groups, because groups 6 and 7 share one routine.
  for (u32 g = 0; g < 7; ++g) {
    fake_logged(routines[g], "", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  }
  // Groups 8 and 9 lie past the eight-entry table. They must call no routine, yet their group and
  // number are still noted.
  for (u32 g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    call_log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    // The number differs in each pass (40, 41, ...), so a value left by the pass before would not
    // match.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 40 + g);
    reg(R_A0) = MONSTER;
    call(em::em02_run_action::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 40 + g);
    if (g < 8) {
      EXPECT_EQ(logged_fns(), std::vector<u32>{routines[g]});
    } else {
      EXPECT_TRUE(call_log.empty());
    }
  }
}

TEST_F(Em02ActionChangeTest, KindSetupHandsItsArgumentsOn) {
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // Three different values, so swapped or lost arguments show up.
    EXPECT_EQ(reg(R_A1), 0x11u);
    EXPECT_EQ(reg(R_A2), 0x22u);
    EXPECT_EQ(reg(R_A3), 0x33u);
  });
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x11;
  reg(R_A2) = 0x22;
  reg(R_A3) = 0x33;
  call(em::em02_kind_setup::address);
  // The checks above sit inside the fake and prove nothing unless it ran, hence the count.
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 1u);
}

// ---- the request's head ----

TEST_F(Em02ActionChangeTest, ModesThreeAndFourAreDroppedWithoutAController) {
  // 0x103 has 3 as its low byte and is dropped just like a plain 3.
  for (u32 mode : {3u, 4u, 0x103u}) {
    SCOPED_TRACE(mode);
    reset();
    request(5, 0, mode);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(order.empty());
    // The speed is still 0.5, so this guard comes before the store of 1.0.
    EXPECT_EQ(speed(), 0.5f);
  }
  reset();
  // With the controlled byte set the same mode 3 request goes through, and the initial target is
  // picked before the change.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  request(5, 0, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"target", "change"}));
  EXPECT_EQ(changes, one(5, 0, 3));
}

TEST_F(Em02ActionChangeTest, GroupsFrom7OnChangeNothing) {
  // 0x10007 has 7 in its low half and is refused like 7, while 0x10005 below is accepted as group
  // 5.
  for (u32 group : {7u, 8u, 0x10007u}) {
    SCOPED_TRACE(group);
    reset();
    request(group, 0, 0);
    EXPECT_TRUE(changes.empty());
    // An unknown group returns before the speed is written. An unknown number inside group 1 or 2
    // returns after it.
    EXPECT_EQ(speed(), 0.5f);
  }
  reset();
  request(0x10005, 2, 1);  // the group's low 16 bits select; the register goes on whole
  EXPECT_EQ(changes, one(0x10005, 2, 1));
}

TEST_F(Em02ActionChangeTest, Groups4To6PrepareTheMonster) {
  struct Case {
    u32 group, number;
    std::vector<std::string> order;
  };
  // The number too is matched by its low 16 bits: 0x10001 in group 4 sets the size as number 1
  // does, but the whole register is passed on. Numbers without a set-up, such as (4, 2), go
  // straight to the change.
  const Case cases[] = {
      {4, 153, {"flags_reset", "change"}}, {4, 1, {"size", "change"}}, {4, 3, {"size", "change"}},
      {4, 4, {"size", "change"}},          {4, 2, {"change"}},         {4, 0x10001, {"size", "change"}},
      {5, 7, {"change"}},                  {6, 5, {"gauge2_end", "change"}}, {6, 4, {"gauge_dispatch", "change"}},
      {6, 0, {"change"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group * 1000 + c.number);
    reset();
    reg(R_V0) = 0x40400000;  // 3.0: the tail must store the 1.0 of its case
    request(c.group, c.number, 2);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(changes, one(c.group, c.number, 2));
    EXPECT_EQ(speed(), 1.0f);
  }
}

// ---- the set-ups entered on their own ----

TEST_F(Em02ActionChangeTest, SetupsTakeTheirArgumentsAndKeepTheSavedRegisters) {
  // These bodies are called directly with the number in a1 and the mode in a2. No group is passed,
  // so the one expected in change is supplied by the body itself.
  struct Case {
    u32 entry, number, mode;
    Change change;
  };
  // The group 2 body looks its number up in a table of its own, so entry 7 must exist before the
  // row with number 7 runs. It points at the body that only makes the change.
  psp_store_u32(EM02_CHANGE_GROUP2_CASES + 4 * 7, 0x09d1ed38);
  const Case cases[] = {
      {0x09d1e850, 5, 7, {0, 5, 7}},
      {0x09d1e850, 1, 0, {0, 2, 0}},
      {0x09d1e940, 2, 9, {1, 2, 9}},
      {0x09d1e9e0, 7, 6, {2, 7, 6}},
      {0x09d1ed68, 30, 5, {3, 30, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    reset();
    // The seed matters for the row that enters group 0 with number 1 in mode 0, which comes out as
    // number 2.
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 1);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.number;
    reg(R_A2) = c.mode;
    // Junk in a3 shows that the mode is taken from a2 and moved to a3 for the change.
    reg(R_A3) = 0xDEADBEEF;
    call(c.entry);
    EXPECT_EQ(changes, one(c.change.group, c.change.number, c.change.mode));
    EXPECT_EQ(speed(), 1.0f);
  }
}

// ---- groups 0 and 1 ----

TEST_F(Em02ActionChangeTest, Group0GaugesAndTheChosenNumber) {
  // passed is the number handed to the change, which may differ from the one requested.
  struct Case {
    u32 number, seed, mode;
    std::vector<std::string> calls;
    u32 passed;
  };
  // Numbers 6, 5 and 4 each call one gauge helper and keep their number. Number 1 stays 1 with
  // seed 1 in mode 1, but becomes 2 with seed 0 in mode 1, and in mode 0 with seed 1 or 2. Number
  // 2 becomes 1 with seed 3 and stays 2 with seed 0. Numbers 0 and 3 pass unaltered.
  const Case cases[] = {
      {6, 0, 0, {"gauge2_raise"}, 6}, {5, 0, 0, {"gauge0_raise"}, 5}, {4, 0, 0, {"gauge0_end"}, 4},
      {1, 1, 1, {}, 1},               {1, 1, 0, {}, 2},               {1, 0, 1, {}, 2},
      {1, 2, 0, {}, 2},               {2, 3, 7, {}, 1},               {2, 0, 7, {}, 2},
      {0, 1, 1, {}, 0},               {3, 1, 1, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.seed << " " << c.mode);
    reset();
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    request(0, c.number, c.mode);
    std::vector<std::string> expected = c.calls;
    // The change is expected last, so a gauge helper called after it would fail the test.
    expected.push_back("change");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(changes, one(0, c.passed, c.mode));
  }
}

TEST_F(Em02ActionChangeTest, Group1TurnsOrChanges) {
  reset();
  request(1, 0, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"turn_rate 0", "change"}));
  EXPECT_EQ(changes, one(1, 0, 2));
  for (u32 n : {1u, 2u}) {
    reset();
    request(1, n, 2);
    EXPECT_EQ(changes, one(1, n, 2));
  }
  reset();
  // Number 3 makes no change, but the speed has become 1.0, so it is stored before the number is
  // examined.
  request(1, 3, 2);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(speed(), 1.0f);
}

// ---- group 2 ----

const u32 G2_TIMER_ONLY = 0x09d1ea30, G2_GROUND = 0x09d1ea74, G2_3D_A = 0x09d1eb34, G2_3D_B = 0x09d1ebcc;
// TIMED_A and TIMED_B turn a controlled monster away when its ground byte is 0; TIMED and PLAIN do
// not look at it.
const u32 G2_TIMED_A = 0x09d1ec64, G2_TIMED_B = 0x09d1ecbc, G2_TIMED = 0x09d1ed14, G2_PLAIN = 0x09d1ed38;
const u32 G2_EXIT = 0x09d1ed4c;

class Em02Group2Test : public Em02ActionChangeTest {
 protected:
  // Points table entry 9 at the wanted body and requests number 9, so a body can be tested without
  // knowing which numbers normally lead to it. The logged change therefore shows number 9
  // whichever body ran.
  void request_case(u32 entry) {
    psp_store_u32(EM02_CHANGE_GROUP2_CASES + 4 * 9, entry);
    request(2, 9, 2);
  }
};

TEST_F(Em02Group2Test, CasesSetTheTimerAndVelocity) {
  // moves marks the bodies that clear the velocity and then set the forward speed to 10.
  struct Case {
    u32 entry;
    f32 tx, ty, tz;
    u32 timer;
    bool moves;
  };
  // The ground body divides the distance by 10 and allows no less than 30, so a target at distance
  // 0 also gives 30. The 3D bodies count the height: 57 and 76 make a distance of 95, cut to 9
  // tenths and then tripled to 27. Without the height it would be 21, and tripling before the cut
  // would give 28. The timed bodies use 300 wherever the target is.
  const Case cases[] = {
      {G2_TIMER_ONLY, 0, 0, 0, 300, false},
      {G2_GROUND, 250.0f, 77.0f, 0.0f, 30, true},  // 25 raised to 30
      {G2_GROUND, 0.0f, 5.0f, 400.0f, 40, true},
      {G2_GROUND, 0.0f, 0.0f, 0.0f, 30, true},
      {G2_3D_A, 0.0f, 57.0f, 76.0f, 27, true},  // 3 x trunc(95 / 10)
      {G2_3D_B, 0.0f, 57.0f, 76.0f, 27, true},
      {G2_TIMED_A, 9.0f, 9.0f, 9.0f, 300, true},
      {G2_TIMED_B, 9.0f, 9.0f, 9.0f, 300, true},
      {G2_TIMED, 9.0f, 9.0f, 9.0f, 300, true},
      {G2_PLAIN, 9.0f, 9.0f, 9.0f, 0xAAAA, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " " << c.tx << " " << c.tz);
    reset();
    // With the monster at the origin, the target's coordinates are themselves the offsets to
    // measure.
    point(0.0f, 0.0f, 0.0f, c.tx, c.ty, c.tz);
    request_case(c.entry);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.moves ? 10.0f : 3.0f);
    EXPECT_EQ(order, c.moves ? (std::vector<std::string>{"clear_velocity", "change"}) : (std::vector<std::string>{"change"}));
    EXPECT_EQ(changes, one(2, 9, 2));
    EXPECT_TRUE(requests.empty());
  }
}

TEST_F(Em02Group2Test, Guard0FallsBackToTwoZero) {
  for (u32 entry : {G2_TIMER_ONLY, G2_GROUND, G2_3D_A, G2_3D_B, G2_TIMED_A, G2_TIMED_B}) {
    // For these bodies only ground 0 turns the request away; 2 lets it go on.
    for (u32 ground : {0u, 2u}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " " << ground);
      reset();
      psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, ground);
      request_case(entry);
      if (ground == 0) {
        // The refused request is replaced by (2, 0) in mode 1, sent through REQUEST.
        EXPECT_EQ(requests, one(2, 0, 1));
        EXPECT_TRUE(changes.empty());
        // Timer and forward speed still hold the values from reset, so the guard runs before the
        // set-up writes anything.
        EXPECT_EQ(timer(), 0xAAAAu);
        EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 3.0f);
      } else {
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(changes, one(2, 9, 2));
      }
    }
  }
  // the unguarded cases go on
  for (u32 entry : {G2_TIMED, G2_PLAIN}) {
    reset();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    request_case(entry);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(changes, one(2, 9, 2));
  }
}

TEST_F(Em02Group2Test, TheExitCaseAndNumbersFrom18ChangeNothing) {
  reset();
  request_case(G2_EXIT);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(speed(), 1.0f);
  reset();
  // Number 20 is past the end of the table, so no entry is needed for it and the request ends
  // after the speed store.
  request(2, 20, 2);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_TRUE(order.empty());
}

// ---- group 3 ----

class Em02Group3Test : public Em02ActionChangeTest {
 protected:
  // Works like the group 2 helper, with entry 27, which still lies inside this group's table.
  void request_case(u32 entry) {
    psp_store_u32(EM02_CHANGE_GROUP3_CASES + 4 * 27, entry);
    request(3, 27, 2);
  }
};

TEST_F(Em02Group3Test, CasesMarkTurnOrMeasure) {
  struct Case {
    u32 entry;
    std::vector<std::string> order;
    u32 mark;
  };
  // 0x77 stands for a mark left alone. Only the bodies at 0x09d1ee50 and 0x09d1ee94 write it, with
  // 1 and 3, and only 0x09d1edf4 updates the turn rate.
  const Case cases[] = {
      {0x09d1edbc, {"change"}, 0x77},
      {0x09d1edf4, {"turn_rate 6", "change"}, 0x77},
      {0x09d1ee50, {"change"}, 1},
      {0x09d1ee94, {"change"}, 3},
      {0x09d1efd4, {"change"}, 0x77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    reset();
    psp_store_u8(MONSTER + EM02_MONSTER_CHANGE_MARK, 0x77);
    request_case(c.entry);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(changes, one(3, 27, 2));
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_CHANGE_MARK), c.mark);
    EXPECT_EQ(speed(), 1.0f);
  }
  reset();
  request(3, 30, 2);  // beyond the table: the plain change
  EXPECT_EQ(changes, one(3, 30, 2));
}

TEST_F(Em02Group3Test, GuardsFallBack) {
  struct Case {
    u32 entry, ground;
    std::vector<Change> requests;
  };
  // The guards here go both ways. 0x09d1edbc and 0x09d1edf4 refuse ground 2 and ask for (2, 1);
  // 0x09d1ee50, 0x09d1ee94 and 0x09d1eed8 refuse ground 0 and ask for (2, 0). 0x09d1efd4 goes on
  // at ground 0.
  const Case cases[] = {
      {0x09d1edbc, 2, {{2, 1, 1}}}, {0x09d1edbc, 0, {}}, {0x09d1edf4, 2, {{2, 1, 1}}}, {0x09d1ee50, 0, {{2, 0, 1}}},
      {0x09d1ee50, 2, {}},          {0x09d1ee94, 0, {{2, 0, 1}}}, {0x09d1eed8, 0, {{2, 0, 1}}}, {0x09d1efd4, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.ground);
    reset();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(MONSTER + EM02_MONSTER_CHANGE_MARK, 0x77);
    request_case(c.entry);
    EXPECT_EQ(requests, c.requests);
    // A fallback takes the place of the change, so exactly one of the two logs is filled.
    EXPECT_EQ(changes.empty(), !c.requests.empty());
    if (!c.requests.empty()) {
      // A refused request must leave the mark and the timer as they were.
      EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_CHANGE_MARK), 0x77u);
      EXPECT_EQ(timer(), 0xAAAAu);
    }
  }
}

TEST_F(Em02Group3Test, TheTargetDistanceSetsTheTimer) {
  struct Case {
    u32 target, seed;
    f32 tx;
    u32 has_target;
    f32 distance;
    u32 timer;
  };
  // With target 0 the distance is set to 100 and the timer comes from the seed alone. Otherwise
  // the timer is a seventh of the horizontal distance, with no lower limit, so 6 gives 0. If the
  // height difference of 800 counted, the 350.9 row would give 124 instead of 50.
  const Case cases[] = {
      {0, 119, 0.0f, 0, 100.0f, 149},  // (119 + 180) / 2
      {0, 120, 0.0f, 0, 100.0f, 90},
      {0, 0xFFFF, 0.0f, 0, 100.0f, 97},   // (65535 mod 120 = 15, + 180) / 2
      {5, 0, 350.9f, 1, 350.9f, 50},      // trunc(350.9) / 7
      {5, 0, 6.0f, 1, 6.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.seed << " " << c.tx);
    reset();
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, c.target);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    point(0.0f, 100.0f, 0.0f, c.tx, 900.0f, 0.0f);  // the heights do not count
    // Neither 0 nor 1, so both outcomes have to be written by the method.
    psp_store_u8(MONSTER + EM02_MONSTER_HAS_TARGET, 0x77);
    request_case(0x09d1eed8);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_HAS_TARGET), c.has_target);
    EXPECT_FLOAT_EQ(psp_load_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE), c.distance);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(changes, one(3, 27, 2));
  }
}

}  // namespace
