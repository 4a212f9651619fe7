/*
 * Runs the watch routine of a placed object against hand-built guest memory and checks one call at
 * a time. Each test writes object, actor and marker fields, sets the state byte and calls the
 * routine, then compares the result, the fields left behind and a log of outgoing calls. The
 * states covered are 0 (scan or notify), 1 (wait), 2 (hold), and 5 and 7, which exercise markers
 * and drawing. Faked callees append their arguments to the log in call order, so a changed order
 * fails as surely as a changed argument.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

// The two _FN addresses stand for virtual methods: SetUp writes them into the object's and the
// player's tables and attaches host functions there.
constexpr u32 VT = 0x08CA0000, OUT_B_FN = 0x08CA1200, PLAYER = 0x08CB0000, PLAYER_VT = 0x08CB1000;
constexpr u32 MESSAGE_FN = 0x08CB2000, PLAYERS = 0x08CB3000, SOUNDS = 0x08C94000, WORK = 0x08C96000;
constexpr u32 NODE = 0x08C5A000;
constexpr u32 ACTORS = 0x08C70000 + 4640;  // the fixture's actor slot list +4640
constexpr u32 AREA = 17;

using Events = std::vector<std::string>;

u32 actor(u32 n) { return 0x08C20000 + 0x1000 * n; }
// Offsets used within a marker's 16 bytes: +0 kind, +4 node pointer, +8 counter A, +10 counter B,
// +12 turn. marker(1) is therefore 0x08C00000 + 276.
u32 marker(u32 i) { return 0x08C00000 + 260 + 16 * i; }  // TaskClassTest::OBJECT's markers

class TaskPlacedObjectWatchTest : public TaskClassTest {
 protected:
  // The random fake reads this when it is called, so a test sets it before watch().
  u32 random = 0;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(OBJECT, VT);
    psp_store_u32(VT + 80, OUT_B_FN);
    psp_store_u32(PLAYER, PLAYER_VT);
    psp_store_u32(PLAYER_VT + 84, MESSAGE_FN);
    psp_store_u8(STATE + 40, 1);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    // Matches the area in STATE, so the object begins in the current area; tests move it out by
    // writing AREA + 1 here.
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u32(OBJECT + 16, OWNER);
    for (u32 i = 0; i < 3; ++i) psp_store_float(OBJECT + 64 + 4 * i, 0.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(marker(i), 1);  // kind 1: quiet markers
    logged(OUT_B_FN, "out_b", {R_A0, R_A1});
    // The returned 0xA3 must reappear as the fifth argument of the sound request, which proves the
    // tag is passed on.
    logged(gt::task_object_sound_tag::address, "tag", {R_A0}, 0xA3);
    fake_fn(game::eboot::player_table_get::address, [this] {
      log("player " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = PLAYER;
    });
    fake_fn(MESSAGE_FN, [this] {
      log("message " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          str(reg(R_T0)));
    });
    // Seven arguments after the manager are logged from registers; the last three words are read
    // from the guest stack at sp, sp + 4 and sp + 8.
    fake_fn(game::eboot::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + hex(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + str(reg(R_T3)) + " " + str(psp_load_u32(reg(R_SP))) +
          str(psp_load_u32(reg(R_SP) + 4)) + str(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      log("random " + str(reg(R_A1)));
      reg(R_V0) = random;
    });
    fake_fn(gs::spawn_class0f_at_position_owned::address, [this] {
      log("fx0f " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)) + " " +
          std::to_string(guest_regs.f[12]));
    });
    // Scales the range by kind: 500 becomes 625 for kind 53 and stays 500 for the rest, which is
    // why an actor at 600 is reached only as kind 53.
    fake_fn(gt::kind_size_factor::address, [this] {
      const s32 kind = static_cast<s16>(reg(R_A1));
      guest_regs.f[0] = kind == 53 ? guest_regs.f[12] * 1.25f : guest_regs.f[12];
    });
  }
  // The state is rewritten before every call, so a transition made by one call does not carry into
  // the next; tests read +224 afterwards to see it.
  u32 watch(u32 state) {
    psp_store_u8(OBJECT + 224, state);
    reg(R_A0) = OBJECT;
    run(gt::task_placed_object_watch_target::address);
    return reg(R_V0);
  }

 public:
  // Puts actor n in table slot n, straight along the third axis from the object at the origin, so
  // d is the exact distance. The defaults qualify it for a lock. It is public because the case
  // lambdas call it through a pointer to this base class, which protected access would refuse.
  void place_actor(u32 n, f32 d, u32 kind = 7) {
    const u32 a = actor(n);
    psp_store_u32(ACTORS + 4 * n, a);
    psp_store_u16(a + 666, AREA);
    psp_store_u8(a + 664, 0);
    psp_store_u8(a + 1522, 1);
    psp_store_u8(a + 488, kind);
    psp_store_u8(a + 489, 1);
    psp_store_u8(a + 484, n);
    psp_store_float(a + 512, 0.0f);
    psp_store_float(a + 516, 0.0f);
    psp_store_float(a + 520, d);
  }
  std::string sound() { return "sound 1 138 0 a3 0 " + hex(OBJECT + 64) + " 1 000"; }
};

TEST_F(TaskPlacedObjectWatchTest, DrawnFromFrameThree) {
  // 0x8000 is negative as a signed halfword, so treating the frame count as unsigned would wrongly
  // set the drawn flag.
  for (u32 f : {2u, 3u, 0x8000u}) {
    psp_store_u8(OBJECT + 320, 0);
    psp_store_u16(OBJECT + 194, f);
    EXPECT_EQ(watch(7), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 320), f == 3 ? 1u : 0u) << f;
  }
}

// The scan locks the first qualifying actor in table order within its range and moves to the
// wait; the lock clears +20 and +196 and asks for the lock's effect in the current area.
TEST_F(TaskPlacedObjectWatchTest, ScanLocksTheFirstActorInRange) {
  struct Case {
    const char* name;
    void (*setup)(TaskPlacedObjectWatchTest*);
    s32 locked;
  };
  // A locked value of -1 means no lock. In the first row slot 4 at 400 beats slot 9 at 10, so the
  // nearest actor does not win; slots 0 and 19 cover both ends of the table.
  const Case cases[] = {
      {"table order", [](TaskPlacedObjectWatchTest* t) { t->place_actor(4, 400.0f); t->place_actor(9, 10.0f); }, 4},
      {"kind 53 at 600", [](TaskPlacedObjectWatchTest* t) { t->place_actor(2, 600.0f, 53); }, 2},
      {"kind 7 at 600", [](TaskPlacedObjectWatchTest* t) { t->place_actor(2, 600.0f); }, -1},
      {"exactly 500", [](TaskPlacedObjectWatchTest* t) { t->place_actor(19, 500.0f); }, 19},
      {"first entry", [](TaskPlacedObjectWatchTest* t) { t->place_actor(0, 5.0f); }, 0},
      {"minus 3", [](TaskPlacedObjectWatchTest* t) { t->place_actor(1, 5.0f); psp_store_u8(actor(1) + 1522, 0xFD); }, -1},
      {"minus 3 triggered", [](TaskPlacedObjectWatchTest* t) {
         // 0xFD is -3 as a signed byte. The same actor is passed over in the row above, and only
         // the object's +60 being set admits it here.
         t->place_actor(1, 5.0f);
         psp_store_u8(actor(1) + 1522, 0xFD);
         psp_store_u8(OBJECT + 60, 1);
       }, 1},
      {"other area", [](TaskPlacedObjectWatchTest* t) { t->place_actor(1, 5.0f); psp_store_u16(actor(1) + 666, 2); }, -1},
      {"set 6", [](TaskPlacedObjectWatchTest* t) { t->place_actor(1, 5.0f); psp_store_u8(actor(1) + 664, 6); }, -1},
      {"set 5", [](TaskPlacedObjectWatchTest* t) { t->place_actor(1, 5.0f); psp_store_u8(actor(1) + 664, 5); }, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // place_actor leaves its slot filled, so the table is emptied to keep an earlier case's actor
    // from being locked.
    for (u32 n = 0; n < 20; ++n) psp_store_u32(ACTORS + 4 * n, 0);
    psp_store_u8(OBJECT + 60, 0);
    psp_store_u8(OBJECT + 22, 0);
    psp_store_u32(OBJECT + 104, 0);
    // Non-zero seeds for +20 and +196 make the clearing visible on a lock and show that a failed
    // scan leaves both alone.
    psp_store_u8(OBJECT + 20, 1);
    psp_store_u16(OBJECT + 196, 9);
    psp_store_u32(OBJECT + 148, 0x12345);
    // Setup comes after the resets because one case sets +60, which the loop has just cleared.
    c.setup(this);
    EXPECT_EQ(watch(0), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u + 5461u);
    if (c.locked < 0) {
      EXPECT_TRUE(take().empty());
      EXPECT_EQ(psp_load_u8(OBJECT + 224), 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 1u);
      EXPECT_EQ(psp_load_u16(OBJECT + 196), 9u);
    } else {
      const u32 a = actor(static_cast<u32>(c.locked));
      // The effect gets the low half of the turn word as it was before this call's step: 0x12345
      // gives 2345, while the word ends at 0x1389A.
      EXPECT_EQ(take(), Events{"fx0f " + hex(OBJECT + 64) + " 7 2345 0 1.000000"});
      EXPECT_EQ(psp_load_u8(OBJECT + 224), 1u);
      EXPECT_EQ(psp_load_u32(OBJECT + 104), a);
      EXPECT_EQ(psp_load_u8(OBJECT + 108), 1u);
      EXPECT_EQ(psp_load_u8(OBJECT + 109), static_cast<u32>(c.locked));
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
    }
  }
  // Object and actor share an area that is not the current one: the lock still happens, but no
  // effect is requested.
  for (u32 n = 0; n < 20; ++n) psp_store_u32(ACTORS + 4 * n, 0);
  place_actor(3, 1.0f);
  psp_store_u16(OBJECT + 24, AREA + 1);
  psp_store_u16(actor(3) + 666, AREA + 1);
  EXPECT_EQ(watch(0), 0u);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 224), 1u);
}

// The notify path: message 9 unless quiet; a target held before moves on to the wait, none
// ends with result 1 in state 0.
TEST_F(TaskPlacedObjectWatchTest, NotifyPathTellsThePlayer) {
  // actor(5) is never put in the table, so this path goes by the held pointer alone and does not
  // look the target up.
  for (u32 held : {actor(5), 0u}) {
    for (u32 quiet : {0u, 1u}) {
      SCOPED_TRACE(held + quiet);
      psp_store_u8(OBJECT + 22, 1);
      psp_store_u8(OBJECT + 118, quiet);
      psp_store_u32(OBJECT + 104, held);
      psp_store_u8(OBJECT + 20, 1);
      psp_store_u16(OBJECT + 196, 9);
      psp_store_u32(OBJECT + 148, 0);
      const u32 result = watch(0);
      Events want;
      if (!quiet) want = {"player " + hex(PLAYERS) + " 1", "message " + hex(PLAYER) + " 9 0 " + hex(OBJECT) + " 0"};
      if (held) want.push_back("fx0f " + hex(OBJECT + 64) + " 7 0 0 1.000000");
      EXPECT_EQ(take(), want);
      EXPECT_EQ(result, held ? 0u : 1u);
      EXPECT_EQ(psp_load_u8(OBJECT + 224), held ? 1u : 0u);
      EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
      EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
      // Without a target the call ends before the turn step, so the word stays 0.
      EXPECT_EQ(psp_load_u32(OBJECT + 148), held ? 5461u : 0u);
    }
  }
}

// The wait: results 0 for 60 frames, the 61st call returns 1 with +196 back at 0; the hold when
// the target's +1522 turns non-zero; result 1 when the target is lost.
TEST_F(TaskPlacedObjectWatchTest, WaitForTheTarget) {
  place_actor(6, 1.0f);
  psp_store_u8(actor(6) + 1522, 0);
  psp_store_u32(OBJECT + 104, actor(6));
  psp_store_u8(OBJECT + 108, 1);
  psp_store_u8(OBJECT + 109, 6);
  psp_store_u16(OBJECT + 196, 0);
  for (u32 n = 1; n <= 60; ++n) ASSERT_EQ(watch(1), 0u) << n;
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 60u);
  EXPECT_EQ(watch(1), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 0u);
  // 0xFF is -1: the wait moves on for any non-zero value, whereas the hold continues only for a
  // positive one.
  psp_store_u8(actor(6) + 1522, 0xFF);
  EXPECT_EQ(watch(1), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 224), 2u);
  // Each row breaks one condition: no pointer, a +108 that differs from the actor's +489, an index
  // past the last slot 19, or an empty slot.
  const struct {
    u32 held, life, index, table;
  } lost[] = {{0, 1, 6, 1}, {1, 3, 6, 1}, {1, 1, 20, 1}, {1, 1, 6, 0}};
  for (const auto& c : lost) {
    place_actor(6, 1.0f);
    if (!c.table) psp_store_u32(ACTORS + 24, 0);
    psp_store_u32(OBJECT + 104, c.held ? actor(6) : 0);
    psp_store_u8(OBJECT + 108, c.life);
    psp_store_u8(OBJECT + 109, c.index);
    // At 3 the counter is far from 60, so a result of 1 must come from the lost target and not
    // from the time limit.
    psp_store_u16(OBJECT + 196, 3);
    EXPECT_EQ(watch(1), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 224), 1u);
    EXPECT_EQ(watch(2), 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + 224), 2u);
  }
}

// The hold: on while the target's +1522 is positive; a group-2 object leaves its count once
// the target enters action set 5 or 6.
TEST_F(TaskPlacedObjectWatchTest, HoldKeepsThePositiveTarget) {
  // The third row leaves the count and ends the hold in the same call, so the two checks are
  // independent. The fourth has a +139 of 1, not 2, and keeps its count even in set 6.
  const struct {
    u32 set, counted, down, result;
    bool out;
  } cases[] = {{0, 2, 1, 0, false}, {5, 2, 1, 0, true}, {6, 2, 0, 1, true}, {6, 1, 1, 0, false}, {0, 2, 0xFF, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set * 10 + c.counted);
    place_actor(8, 1.0f);
    psp_store_u8(actor(8) + 664, c.set);
    psp_store_u8(actor(8) + 1522, c.down);
    psp_store_u32(OBJECT + 104, actor(8));
    psp_store_u8(OBJECT + 108, 1);
    psp_store_u8(OBJECT + 109, 8);
    psp_store_u8(OBJECT + 139, c.counted);
    EXPECT_EQ(watch(2), c.result);
    EXPECT_EQ(take(), c.out ? Events{"out_b " + hex(OBJECT) + " " + hex(OWNER)} : Events{});
    EXPECT_EQ(psp_load_u8(OBJECT + 139), c.out ? 0u : c.counted);
    // Ending the hold is reported by the result alone; the state byte stays 2.
    EXPECT_EQ(psp_load_u8(OBJECT + 224), 2u);
  }
}

// The markers: kind 2 bursts 40 frames (a random pause of 30 to 45 frames after, none in the
// hold) with sound 138 at each start in the current area; the others cycle (A below 2, B kept
// to 9); every marker's node may be queued again; the turn word grows by 5461 without wrapping.
TEST_F(TaskPlacedObjectWatchTest, MarkersAnimate) {
  // Marker 0 is at the end of a burst, marker 1 has both counters past their limits, and marker 2
  // is at the start of a burst, so one call covers all three.
  psp_store_u16(marker(0), 2);
  psp_store_u16(marker(0) + 8, 40);
  psp_store_u16(marker(0) + 12, 0xFFFF);
  psp_store_u32(marker(0) + 4, NODE);
  psp_store_u32(NODE + 4, 7);
  psp_store_u16(marker(1), 0);
  psp_store_u16(marker(1) + 8, 5);
  psp_store_u16(marker(1) + 10, 20);
  psp_store_u16(marker(2), 2);
  psp_store_u16(marker(2) + 8, 0);
  // Adding 5461 carries out of 32 bits and leaves 0x555.
  psp_store_u32(OBJECT + 148, 0xFFFFF000);
  random = 0x1237;  // & 15 = 7: counter A = -(7 + 30), then + 1
  EXPECT_EQ(watch(5), 0u);
  // The random draw belongs to marker 0 and the sound to marker 2, so the log also fixes the
  // marker order.
  EXPECT_EQ(take(), (Events{"random 1", "tag " + hex(OBJECT), sound()}));
  EXPECT_EQ(static_cast<s16>(psp_load_u16(marker(0) + 8)), -36);
  // The marker's turn is 16 bits wide: 65535 + 10923 wraps to 10922.
  EXPECT_EQ(psp_load_u16(marker(0) + 12), 10922u);
  // 7 becomes 3, so only the bit of value 4 is cleared and the node's other flags survive.
  EXPECT_EQ(psp_load_u32(NODE + 4), 3u);
  EXPECT_EQ(psp_load_u16(marker(1) + 8), 1u);
  EXPECT_EQ(psp_load_u16(marker(1) + 10), 10u);
  EXPECT_EQ(psp_load_u16(marker(1) + 12), 0u);
  EXPECT_EQ(psp_load_u16(marker(2) + 8), 1u);
  EXPECT_EQ(psp_load_u16(marker(2) + 12), 10923u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0xFFFFF000u + 5461u);
  // The ends of the pause range: 0 gives -30 + 1 = -29 and 15 gives -45 + 1 = -44. Starting at 41
  // shows that a counter beyond 40 also ends the burst.
  for (u32 r : {0u, 15u}) {
    random = r;
    psp_store_u16(marker(0) + 8, 41);
    psp_store_u16(marker(2) + 8, 7);
    watch(5);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(marker(0) + 8)), r == 0 ? -29 : -44);
    take();
  }
  psp_store_u16(marker(0) + 8, 40);
  // A counter of 7 keeps marker 2 in mid-burst, so it adds no sound of its own.
  psp_store_u16(marker(2) + 8, 7);
  psp_store_u16(OBJECT + 24, AREA + 1);
  psp_store_u8(OBJECT + 109, 30);
  psp_store_u32(OBJECT + 104, 0);
  watch(7);
  EXPECT_EQ(take(), Events{"random 1"});
  psp_store_u16(OBJECT + 24, AREA);
  psp_store_u16(marker(0) + 8, 40);
  place_actor(8, 1.0f);
  psp_store_u32(OBJECT + 104, actor(8));
  psp_store_u8(OBJECT + 108, 1);
  psp_store_u8(OBJECT + 109, 8);
  // In the hold marker 0 restarts at once: 40 returns to 0, the sound plays, and the counter ends
  // at 1 with no random draw.
  EXPECT_EQ(watch(2), 0u);
  EXPECT_EQ(take(), (Events{"tag " + hex(OBJECT), sound()}));
  EXPECT_EQ(psp_load_u16(marker(0) + 8), 1u);
}

}  // namespace
