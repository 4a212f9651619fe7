/*
 * Drives the placed trap's step routine one call at a time in guest memory and checks what it logs
 * and writes. The fixture fills the table of seven state routines and puts fakes behind the
 * player, message, sound, random and effect calls, which append lines to one event log. A test
 * pokes object fields, calls step() with a state and a life counter, then compares take() with the
 * expected events and reads the object and its node back. Since step() rewrites just the state,
 * counter, position and node, other fields carry over between calls unless a test sets them again.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

constexpr u32 VT = 0x08CA0000, UNCOUNT_FN = 0x08CA1100, PLAYER = 0x08CB0000, PLAYER_VT = 0x08CB1000;
constexpr u32 MESSAGE_FN = 0x08CB2000, PLAYERS = 0x08CB3000, NODE = 0x08C5A000, SOUNDS = 0x08C94000;
constexpr u32 WORK = 0x08C96000;
constexpr u32 ACTORS = 0x08C70000 + 4640;  // the fixture's actor slot list +4640
// SetUp stores this value both at STATE + 0x6AF0E and in the object's +24, so the trap starts in
// the current area; a test that wants silence moves the object to AREA + 1.
constexpr u32 AREA = 17;

using Events = std::vector<std::string>;

// Records lie 0x1000 bytes apart, which leaves room for the highest offset used here, 1521. The
// last one, actor(19), sits at 0x08C33000, still below NODE.
u32 actor(u32 n) { return 0x08C20000 + 0x1000 * n; }

class TaskPlacedTrapStatesTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 72, UNCOUNT_FN);
    psp_store_u32(PLAYER, PLAYER_VT);
    psp_store_u32(PLAYER_VT + 84, MESSAGE_FN);
    // The message tests expect this 3 as the second argument of the player lookup.
    psp_store_u8(STATE + 40, 3);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u32(OBJECT + 132, NODE);
    // The position in this array is the state number that step() writes to +138: setup is 0,
    // settle 1, wait 2, close 3, engage 4, hold 5 and vanish 6. Reordering the entries would run
    // the wrong routine for each test.
    const u32 states[] = {gt::task_placed_trap_state_setup::address,  gt::task_placed_trap_state_settle::address,
                          gt::task_placed_trap_state_wait::address,   gt::task_placed_trap_state_close::address,
                          gt::task_placed_trap_state_engage::address, gt::task_placed_trap_state_hold::address,
                          gt::task_placed_trap_state_vanish::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(TASK_PLACED_TRAP_STATES_STATES + 4 * i, states[i]);
    logged(UNCOUNT_FN, "uncount", {R_A0});
    // The returned 0xA7 is what sound() expects as "a7" in the fifth argument, so the tests see
    // that the tag is passed on to the sound request.
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA7);
    fake_fn(game::eboot::player_table_get::address, [this] {
      log("player " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = PLAYER;
    });
    fake_fn(MESSAGE_FN, [this] {
      log("message " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          str(reg(R_T0)));
    });
    // Eight arguments arrive in registers and three more on the stack at sp, sp + 4 and sp + 8.
    // The stack words are printed without spaces, hence the closing "000" in sound().
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + hex(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " + str(psp_load_u32(reg(R_SP))) +
          str(psp_load_u32(reg(R_SP) + 4)) + str(psp_load_u32(reg(R_SP) + 8)));
    });
    // The result depends on how many events are logged, counting this one, so each draw in a step
    // is distinct and can be traced to its user. When the log starts empty, draws logged as events
    // 1, 3 and 5 return 0x101, 0x103 and 0x105.
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      log("random " + str(reg(R_A1)));
      reg(R_V0) = 0x100 + static_cast<u32>(events.size());
    });
    fake_fn(gs::spawn_class02_at_position_angled::address, [this] {
      log("fx02 " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class14_at_position::address, [this] {
      log("fx14 " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class11_at_position::address, [this] {
      log("fx11 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    // Scales the range handed over in f12. Kind 53 is the enlarged case: 700.0 * 1.25 gives 875.0,
    // and other kinds get the range back unchanged.
    fake_fn(gt::kind_size_factor::address, [this] {
      const s32 kind = static_cast<s16>(reg(R_A1));
      guest_regs.f[0] = kind == 53 ? guest_regs.f[12] * 1.25f : guest_regs.f[12];
    });
  }

 public:
  // Fills a three-word record with first, first + 1 and first + 2, so a single word read back
  // identifies its source. A first of 0 makes the all-zero record, which the trap must not
  // install.
  void set_record(u32 at, u32 first) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(at + 4 * i, first == 0 ? 0 : first + i);
  }
  // One step in state S with the life counter at T before it.
  void step(u32 state, u32 t) {
    // The step adds one to the life counter before the state looks at it, so a test passes the
    // frame it wants minus one: t = 54 checks frame 55.
    psp_store_u8(OBJECT + 138, state);
    psp_store_u16(OBJECT + 194, t);
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 10.0f * (i + 1));
    // The node is put back to zeros and 7 before each run, so a move left by an earlier step
    // cannot satisfy node_moved().
    for (u32 i = 0; i < 4; ++i) psp_store_float(NODE + 32 + 4 * i, 0.0f);
    psp_store_u32(NODE + 4, 7);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_trap_step::address);
  }
  // The fourth position word, 40.0, must have reached the node, and the word at +4 must have gone
  // from 7 to 3, meaning the bit of value 4 was cleared and the two below it kept.
  bool node_moved() { return psp_load_float(NODE + 44) == 40.0f && psp_load_u32(NODE + 4) == 3; }
  // An actor at distance D along x from the object, in the object's area, fit to be bound.
  void place_actor(u32 n, f32 d, u32 kind = 7) {
    // The number n is both the table index and the byte at +484, so the index expected in the
    // object's +109 agrees with either.
    const u32 a = actor(n);
    psp_store_u32(ACTORS + 4 * n, a);
    psp_store_u16(a + 666, AREA);
    psp_store_u8(a + 664, 0);
    psp_store_u8(a + 1520, 1);
    psp_store_u8(a + 488, kind);
    psp_store_u8(a + 489, 1);
    psp_store_u8(a + 484, n);
    // The object's position is set to (10, 20, 30) by step(), so only x differs and the distance
    // is exactly d.
    psp_store_float(a + 512, 10.0f + d);
    psp_store_float(a + 516, 20.0f);
    psp_store_float(a + 520, 30.0f);
  }
  std::string sound(u32 id) { return "sound 1 " + str(id) + " 0 a7 0 " + hex(OBJECT + 64) + " 1 000"; }
};

TEST_F(TaskPlacedTrapStatesTest, StepCountsLifeAndMovesTheNode) {
  // State 7 lies just past the seven table entries and 200 far past them. No state routine logs
  // anything, yet the counter and the node update still run.
  step(7, 41);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 42u);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(node_moved());
  // Without a node the step must skip the node update, so the 7 seeded by step() stays. The 16-bit
  // life counter wraps from 0xFFFF to 0 in the same call.
  psp_store_u32(OBJECT + 132, 0);
  step(200, 0xFFFF);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(psp_load_u32(NODE + 4), 7u);
}

// The set-up timeline: class-0x02 effects on multiples of 8 and sound 37 on multiples of 16
// below 55, the three effects and sound 38 at 55, state 1 and sound 70 from 60; outside the
// current area only the state change.
TEST_F(TaskPlacedTrapStatesTest, SetupRunsItsTimeline) {
  const std::string fx02 = "fx02 c000 0 2 " + hex(OBJECT + 64) + " 1.000000";
  // Frame 8 is a multiple of 8 but not of 16, so the effect comes alone; frame 16 below is a
  // multiple of both and brings the sound too.
  step(0, 7);
  EXPECT_EQ(take(), Events{fx02});
  step(0, 15);
  EXPECT_EQ(take(), (Events{fx02, "tag " + hex(OBJECT), sound(37)}));
  step(0, 0);
  EXPECT_TRUE(take().empty());
  // Frame 54 is neither a multiple of 8 nor the 55 of the burst, so it stays silent.
  step(0, 53);
  EXPECT_TRUE(take().empty());
  step(0, 54);
  // The 101, 103 and 105 are the three random results in order, which ties each draw to the effect
  // requested right after it.
  EXPECT_EQ(take(), (Events{"random 1", "fx14 " + hex(OBJECT + 64) + " 12 101 0.800000", "random 1",
                            "fx11 " + hex(OBJECT + 64) + " 103 10 0 0.400000", "random 1",
                            "fx14 " + hex(OBJECT + 64) + " 20 105 2.000000", "tag " + hex(OBJECT), sound(38)}));
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  // Frame 59 is the last one before the state change; the next step reaches 60 and moves on.
  step(0, 58);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  step(0, 59);
  EXPECT_EQ(take(), (Events{"tag " + hex(OBJECT), sound(70)}));
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
  EXPECT_TRUE(node_moved());
  psp_store_u16(OBJECT + 24, AREA + 1);
  // Frames 16, 55 and 71 would have effects or sounds in the current area. step() puts state 0
  // back each time, so the final 1 comes from frame 71 alone.
  for (u32 t : {15u, 54u, 70u}) step(0, t);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
}

TEST_F(TaskPlacedTrapStatesTest, SettleCountsUntilFrame122) {
  psp_store_u16(OBJECT + 196, 4);
  // The counter becomes 121 here, one short of the limit; the next call makes it 122 and the state
  // changes to 2.
  step(1, 120);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
  step(1, 121);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 2u);
  EXPECT_TRUE(node_moved());
}

// The search binds the first actor in table order within its range (700.0, 875.0 for the
// enlarged kinds), skipping empty entries, other areas, action sets 5 and 6 and actors whose
// byte +1520 is not positive unless +60 is set.
TEST_F(TaskPlacedTrapStatesTest, WaitBindsTheFirstActorInRange) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain pointer, so the fixture comes in as an
    // argument. That is also why the helpers are public: a test's derived class may not reach
    // protected members through a pointer to its base.
    void (*setup)(TaskPlacedTrapStatesTest*);
    s32 bound;
  };
  // Actor 3 at 600 wins over actor 7 at 10 because the search takes the first match, not the
  // nearest. The limit is inclusive: 700.0 binds, 700.1 does not, but with kind 53 the limit is
  // 875. Slot 19 shows that the search runs on past an actor out of range to the last of the 20
  // entries. The byte 0xFD reads as -3 and so is not positive.
  const Case cases[] = {
      {"first in order", [](TaskPlacedTrapStatesTest* t) { t->place_actor(3, 600.0f); t->place_actor(7, 10.0f); }, 3},
      {"exactly 700", [](TaskPlacedTrapStatesTest* t) { t->place_actor(5, 700.0f); }, 5},
      {"700.1 plain", [](TaskPlacedTrapStatesTest* t) { t->place_actor(5, 700.1f); }, -1},
      {"700.1 enlarged", [](TaskPlacedTrapStatesTest* t) { t->place_actor(5, 700.1f, 53); }, 5},
      {"far then near", [](TaskPlacedTrapStatesTest* t) { t->place_actor(2, 900.0f); t->place_actor(19, 1.0f); }, 19},
      {"other area", [](TaskPlacedTrapStatesTest* t) { t->place_actor(0, 1.0f); psp_store_u16(actor(0) + 666, 3); }, -1},
      {"set 5", [](TaskPlacedTrapStatesTest* t) { t->place_actor(0, 1.0f); psp_store_u8(actor(0) + 664, 5); }, -1},
      {"set 6", [](TaskPlacedTrapStatesTest* t) { t->place_actor(0, 1.0f); psp_store_u8(actor(0) + 664, 6); }, -1},
      {"set 4", [](TaskPlacedTrapStatesTest* t) { t->place_actor(0, 1.0f); psp_store_u8(actor(0) + 664, 4); }, 0},
      {"down 0", [](TaskPlacedTrapStatesTest* t) { t->place_actor(0, 1.0f); psp_store_u8(actor(0) + 1520, 0); }, -1},
      {"down -3", [](TaskPlacedTrapStatesTest* t) { t->place_actor(0, 1.0f); psp_store_u8(actor(0) + 1520, 0xFD); }, -1},
      {"down 0 any", [](TaskPlacedTrapStatesTest* t) {
         t->place_actor(0, 1.0f);
         psp_store_u8(actor(0) + 1520, 0);
         psp_store_u8(OBJECT + 60, 1);
       }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Actors placed by the previous case must go, or one of them could be bound in place of the
    // actor under test.
    for (u32 n = 0; n < 20; ++n) psp_store_u32(ACTORS + 4 * n, 0);
    psp_store_u8(OBJECT + 60, 0);
    psp_store_u8(OBJECT + 22, 0);
    psp_store_u32(OBJECT + 104, 0);
    // The values 3 and 255 differ from what a binding writes, 1 and the actor's index, so both
    // writes show.
    psp_store_u8(OBJECT + 108, 3);
    psp_store_u8(OBJECT + 109, 255);
    psp_store_u8(OBJECT + 137, 0);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u16(OBJECT + 196, 5);
    c.setup(this);
    step(2, 200);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u);
    EXPECT_TRUE(node_moved());
    // A negative bound means that no actor fits: the trap stays in state 2 and its counter and
    // byte +20 keep their seeded values.
    if (c.bound < 0) {
      EXPECT_EQ(psp_load_u8(OBJECT + 138), 2u);
      EXPECT_EQ(psp_load_u32(OBJECT + 104), 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + 196), 5u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 1u);
    } else {
      const u32 a = actor(static_cast<u32>(c.bound));
      EXPECT_EQ(psp_load_u8(OBJECT + 138), 3u);
      EXPECT_EQ(psp_load_u32(OBJECT + 104), a);
      EXPECT_EQ(psp_load_u8(OBJECT + 108), 1u);
      EXPECT_EQ(psp_load_u8(OBJECT + 109), static_cast<u32>(c.bound));
      EXPECT_EQ(psp_load_u8(OBJECT + 137), 1u);
      EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      // A binding by search leaves this byte 0, whereas a trigger with a held actor writes 8.
      EXPECT_EQ(psp_load_u8(a + 1521), 0u);
    }
  }
}

// An empty table entry is never looked at, even by a trap of area 0 that takes any actor.
TEST_F(TaskPlacedTrapStatesTest, WaitSkipsEmptyEntries) {
  for (u32 n = 0; n < 20; ++n) psp_store_u32(ACTORS + 4 * n, 0);
  // If an entry of 0 were followed, zero bytes read there would match area 0, and the set +60
  // would waive the test of +1520. These two settings remove the filters that could hide such a
  // read.
  psp_store_u16(OBJECT + 24, 0);
  psp_store_u8(OBJECT + 60, 1);
  for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 0.0f);
  step(2, 200);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
}

// A trigger: message 9 unless quiet, then the advance; an actor held in +104 gets byte +1521 =
// 8 and the bound flag, none leaves the flag 0.
TEST_F(TaskPlacedTrapStatesTest, WaitTriggerAdvances) {
  // The held case runs first, so the bound flag is 1 when the case without an actor begins and the
  // step itself has to bring it back to 0.
  for (u32 held : {actor(4), 0u}) {
    for (u32 quiet : {0u, 1u}) {
      SCOPED_TRACE(held + quiet);
      psp_store_u8(OBJECT + 22, 1);
      psp_store_u8(OBJECT + 118, quiet);
      psp_store_u32(OBJECT + 104, held);
      psp_store_u8(actor(4) + 1521, 0);
      psp_store_u8(OBJECT + 20, 1);
      psp_store_u16(OBJECT + 196, 9);
      // Frame 9,120 is the last one before the life runs out, so the trigger must still work here.
      step(2, 9119);
      Events want;
      if (!quiet) want = {"player " + hex(PLAYERS) + " 3", "message " + hex(PLAYER) + " 9 0 " + hex(OBJECT) + " 0"};
      EXPECT_EQ(take(), want);
      EXPECT_EQ(psp_load_u8(OBJECT + 138), 3u);
      EXPECT_EQ(psp_load_u8(OBJECT + 137), held ? 1u : 0u);
      EXPECT_EQ(psp_load_u8(actor(4) + 1521), held ? 8u : 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      EXPECT_TRUE(node_moved());
    }
  }
}

// From life frame 9,121 on: message 15 unless quiet, the life-out state when set, no node update.
TEST_F(TaskPlacedTrapStatesTest, WaitLifeOut) {
  for (bool set : {true, false}) {
    // One switch drives two conditions: a loud trap with a record set, then a quiet trap with an
    // all-zero record that must leave the 0x70 triple in place.
    psp_store_u8(OBJECT + 118, set ? 0 : 1);
    psp_store_u8(OBJECT + 20, 1);
    set_record(LIFE_OUT_RECORD, set ? 0x30 : 0);
    set_record(OBJECT + 120, 0x70);
    // This actor is well within range, yet +104 must stay 0: once the life is over, the step no
    // longer binds.
    place_actor(0, 1.0f);
    step(2, 9120);
    Events want;
    if (set) want = {"player " + hex(PLAYERS) + " 3", "message " + hex(PLAYER) + " 15 0 " + hex(OBJECT) + " 0"};
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), set ? 0x30u : 0x70u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 2u);
    EXPECT_EQ(psp_load_u32(OBJECT + 104), 0u);
    EXPECT_FALSE(node_moved());
  }
}

TEST_F(TaskPlacedTrapStatesTest, CloseWaitsSixFrames) {
  for (u32 bound : {0u, 1u}) {
    psp_store_u8(OBJECT + 137, bound);
    // step() leaves +196 alone, so the second call goes on from the 5 of the first. At 6 a bound
    // trap goes to state 4 and an unbound one to state 6, both with the counter back at 0.
    psp_store_u16(OBJECT + 196, 4);
    step(3, 300);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 3u);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 5u);
    step(3, 301);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), bound ? 4u : 6u);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
    EXPECT_TRUE(node_moved());
  }
}

// Engage: state 5 once the bound actor's byte +1520 is non-zero, state 6 after 61 frames, when
// the table entry is gone, the index is 20 or more, or no actor is bound with life state 1.
TEST_F(TaskPlacedTrapStatesTest, EngageWaitsForTheActor) {
  // The bound flag tells two endings apart: running out of time (60 becomes 61) keeps it at 1,
  // while a failed lookup of the actor clears it. The byte 0xFF leads to state 5 as well, because
  // here any non-zero value counts, unlike in the search.
  const struct {
    const char* name;
    u32 held, life, index, table, down, counter, state, bound;
  } cases[] = {
      {"waits", 1, 1, 6, 1, 0, 10, 4, 1},     {"down", 1, 1, 6, 1, 0xFF, 10, 5, 1}, {"time", 1, 1, 6, 1, 0, 60, 6, 1},
      {"gone", 1, 1, 6, 0, 0, 10, 6, 0},      {"index 20", 1, 1, 20, 1, 1, 10, 6, 0}, {"life 3", 1, 3, 6, 1, 1, 10, 6, 0},
      {"none held", 0, 1, 6, 1, 1, 10, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Placing the actor again also refills table entry 6, which the "gone" case empties at ACTORS
    // + 24.
    place_actor(6, 1.0f);
    psp_store_u8(actor(6) + 1520, c.down);
    if (!c.table) psp_store_u32(ACTORS + 24, 0);
    psp_store_u32(OBJECT + 104, c.held ? actor(6) : 0);
    psp_store_u8(OBJECT + 108, c.life);
    psp_store_u8(OBJECT + 109, c.index);
    psp_store_u8(OBJECT + 137, 1);
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u16(OBJECT + 196, c.counter);
    step(4, 400);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.state);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), c.bound);
    // Staying in state 4 adds one to the counter and keeps +20; each change of state clears both.
    EXPECT_EQ(psp_load_u16(OBJECT + 196), c.state == 4 ? c.counter + 1 : 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), c.state == 4 ? 1u : 0u);
    EXPECT_TRUE(node_moved());
  }
}

// Hold: the count goes back once (and only outside action sets 5 and 6); state 6 when the
// actor's +1520 is 0 or below or the actor is gone.
TEST_F(TaskPlacedTrapStatesTest, HoldUncountsAndEnds) {
  // In "down 0" the count goes back in the same step that ends the state. In "gone" and "none" the
  // trap is still marked as counted, but without an actor nothing is given back and the mark stays
  // 1.
  const struct {
    const char* name;
    u32 counted, set, down, table, held;
    bool uncount;
    u32 state, bound;
  } cases[] = {
      {"counted", 1, 0, 1, 1, 1, true, 5, 1},     {"set 5", 1, 5, 1, 1, 1, false, 5, 1},
      {"set 6", 1, 6, 1, 1, 1, false, 5, 1},      {"not counted", 0, 0, 1, 1, 1, false, 5, 1},
      {"down 0", 1, 0, 0, 1, 1, true, 6, 1},      {"down -1", 0, 5, 0xFF, 1, 1, false, 6, 1},
      {"gone", 1, 0, 1, 0, 1, false, 6, 0},       {"none", 1, 0, 1, 1, 0, false, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place_actor(2, 1.0f);
    psp_store_u8(actor(2) + 664, c.set);
    psp_store_u8(actor(2) + 1520, c.down);
    if (!c.table) psp_store_u32(ACTORS + 8, 0);
    psp_store_u32(OBJECT + 104, c.held ? actor(2) : 0);
    psp_store_u8(OBJECT + 108, 1);
    psp_store_u8(OBJECT + 109, 2);
    psp_store_u8(OBJECT + 137, 1);
    psp_store_u8(OBJECT + 139, c.counted);
    psp_store_u16(OBJECT + 196, 7);
    psp_store_u8(OBJECT + 20, 1);
    step(5, 500);
    EXPECT_EQ(take(), c.uncount ? Events{"uncount " + hex(OBJECT)} : Events{});
    EXPECT_EQ(psp_load_u8(OBJECT + 139), c.uncount ? 0u : c.counted);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.state);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), c.bound);
    // The hold has no time limit: its counter stays at 7 for as long as the state lasts.
    EXPECT_EQ(psp_load_u16(OBJECT + 196), c.state == 5 ? 7u : 0u);
    EXPECT_TRUE(node_moved());
  }
}

TEST_F(TaskPlacedTrapStatesTest, VanishEndsAfterSixFrames) {
  set_record(VANISHED_RECORD, 0x60);
  set_record(OBJECT + 120, 0x70);
  psp_store_u16(OBJECT + 196, 4);
  psp_store_u8(OBJECT + 20, 1);
  // The counter goes from 4 to 5 here and the node still follows. The next call reaches 6,
  // installs the vanished record and leaves the node untouched.
  step(6, 600);
  EXPECT_TRUE(node_moved());
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x70u);
  step(6, 601);
  EXPECT_FALSE(node_moved());
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x60u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  set_record(VANISHED_RECORD, 0);
  set_record(OBJECT + 120, 0x70);
  step(6, 602);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x70u);
}

TEST_F(TaskPlacedTrapStatesTest, PlaySoundBySelector) {
  const u32 ids[] = {37, 38, 70};
  for (u32 sel = 0; sel < 5; ++sel) {
    for (u32 area : {AREA, AREA + 1}) {
      psp_store_u16(OBJECT + 24, area);
      reg(R_A0) = OBJECT;
      // The loop's fifth selector is passed as -1, so values on both sides of the valid 0 to 2 are
      // tried; 3 and -1 must play nothing. The test of sel < 3 below also keeps ids[sel] within
      // its three entries.
      reg(R_A1) = sel == 4 ? 0xFFFFFFFF : sel;
      run(gt::task_placed_trap_play_sound::address);
      Events want;
      if (sel < 3 && area == AREA) want = {"tag " + hex(OBJECT), sound(ids[sel])};
      EXPECT_EQ(take(), want) << sel;
    }
  }
}

}  // namespace
