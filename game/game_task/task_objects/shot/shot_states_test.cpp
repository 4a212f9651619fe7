/*
 * Checks the shot's two state handlers, flight and after a hit, by the state record each run
 * installs. SetUp gives every record its own address as its third word, so state() names the
 * branch that was taken. The movement update and the spawns are faked and logged, while the fall
 * and spin-out steps run for real. fly() and hit() clear the log first, so calls_made() describes
 * the latest run only; the shot's fields persist between runs, and the tests rely on that.
 */
#include <string>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 KIND = 3;
constexpr u32 TARGET = 0x08A40000;
constexpr u32 JOINT = 0x08A49000;
constexpr u32 SHAPE = 0x08A4A000;

// Writes a record with only its third word set. One nonzero word is enough for the handlers to
// install it; an all-zero record would leave the old state in place.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

u32 kind_record(u32 field) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * KIND + field; }

}  // namespace

// Fixture for a shot of kind KIND whose state records can be told apart. hit() reaches a chosen
// response body by patching the jump table.
class ShotStatesTest : public TaskObjectsTest {
 protected:
  // The movement updates, streaks and effects in call_log, by name.
  std::vector<std::string> calls_made() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "move" || c.name == "streak" || c.name == "effect") out.push_back(c.name);
    }
    return out;
  }
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // The records are 16 bytes apart, but an install copies three words, so the fourth holds a
    // marker.
    for (u32 r = 0x09BFEE58; r <= 0x09BFEF58; r += 16) {
      set_record(r, r);
      psp_store_u32(r + 12, 0xBAD0000 | r);  // not a record word: never copied
    }
    psp_store_u8(SHOT + 13, KIND);
    psp_store_u16(SHOT + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    fake_fn(gs::collision_probe_a::address, [this] { guest_regs.f[0] = -1000.0f; });
    fake_logged(gt::shot_movement_update::address, "move");
    fake_logged(gs::spawn_class12_along_motion::address, "streak", [this] {
      EXPECT_EQ(reg(R_A0), SHOT + 64);
      EXPECT_EQ(reg(R_A1), SHOT + 144);
      EXPECT_EQ(reg(R_A2), SHOT + 80);
      EXPECT_EQ(reg(R_A3), 4u);
      EXPECT_EQ(reg(R_T0), 0u);
    });
    // The position holds 1 to 4 and the start position 10 to 13, so the first float copied into a
    // draw entry tells which of the two was the source.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(SHOT + 64 + 4 * i, 1.0f + i);
      psp_store_float(SHOT + 256 + 4 * i, 10.0f + i);
    }
  }
  // Returns the third word of the installed state, which is the address of the record it came
  // from.
  u32 state() { return psp_load_u32(SHOT + TASK_OBJECT_STATE + 8); }
  void fly() {
    call_log.clear();
    reg(R_A0) = SHOT;
    run(gt::shot_state_fly::address);
  }
  // Sends the hit handler to the given entry. The kind's response is set to 2, and table entry 2
  // lies at 4 * 2 = 8. Since this overwrites the response byte, a test of another response must
  // run the handler itself.
  void hit(u32 response_entry) {
    call_log.clear();
    psp_store_u8(kind_record(34), 2);
    psp_store_u32(0x09C0FC78 + 8, response_entry);
    reg(R_A0) = SHOT;
    run(gt::shot_state_hit::address);
  }
  u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + 64 * i; }
};

// The counter is raised before the test against 121, so frames 1 to 120 move the shot and the next
// one ends the flight without moving it.
TEST_F(ShotStatesTest, FlightLastsOneHundredTwentyFrames) {
  psp_store_u32(SHOT + 132, slot(0));
  for (u32 frame = 1; frame <= 120; ++frame) {
    // Sets the queued bit (4) again before each frame; the sync has to turn 7 into 3 every time.
    psp_store_u32(slot(0) + 4, 7);
    fly();
    ASSERT_EQ(calls_made(), std::vector<std::string>{"move"}) << frame;
    ASSERT_EQ(psp_load_u32(slot(0) + 4), 3u);
  }
  EXPECT_EQ(psp_load_float(slot(0) + 32), 1.0f);
  // The fourth float is copied along with x, y and z.
  EXPECT_EQ(psp_load_float(slot(0) + 44), 4.0f);
  psp_store_u8(SHOT + 29, 5);
  psp_store_u32(slot(0) + 4, 7);
  fly();
  EXPECT_TRUE(calls_made().empty());
  EXPECT_EQ(state(), 0x09BFEE78u);
  EXPECT_EQ(psp_load_u32(SHOT + 132), slot(0));
  EXPECT_EQ(psp_load_u8(SHOT + 29), 0u);
  // The ending frame leaves before the entry sync, so the queued bit stays set.
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 7u);
}

// The stop request is tested first, then phase 254, then the frame count, and phase 255 only
// chooses the kind of step.
TEST_F(ShotStatesTest, FlightPhasesAndStopRequest) {
  psp_store_u8(kind_record(1), 98);  // a flipbook shot draws at its start position
  psp_store_u32(SHOT + 132, slot(0));
  psp_store_u8(SHOT + 139, 255);  // reflected: the fall step, not the movement
  fly();
  EXPECT_TRUE(calls_made().empty());
  // The flight handler itself stores nothing but 0 here, so 99 shows that the fall step ran.
  EXPECT_EQ(psp_load_u8(SHOT + 29), 99u);
  EXPECT_EQ(psp_load_float(slot(0) + 32), 10.0f);
  psp_store_u8(SHOT + 139, 254);  // ricochet: the spin-out counts the frames itself
  psp_store_u16(SHOT + 194, 29);
  // A state that matches no record, to show that a spin-out still running installs nothing.
  set_record(SHOT + TASK_OBJECT_STATE, 0x1234);
  fly();
  EXPECT_EQ(psp_load_u16(SHOT + 194), 30u);
  EXPECT_EQ(state(), 0x1234u);
  // The count goes from 30 to 31, the spin-out reports its end, and the handler installs the
  // ricochet record.
  fly();
  EXPECT_EQ(state(), 0x09BFEE68u);
  EXPECT_EQ(psp_load_u16(SHOT + 194), 31u);
  // The phase is still 254, so this also shows that a stop request wins over the spin-out.
  psp_store_u8(SHOT + 60, 1);
  psp_store_u8(SHOT + 20, 2);
  fly();
  EXPECT_TRUE(calls_made().empty());
  EXPECT_EQ(state(), 0x09BFEE58u);
  EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  psp_store_u8(SHOT + 60, 0);
  psp_store_u8(SHOT + 139, 0);
  psp_store_u32(SHOT + 132, 0);
  psp_store_u16(SHOT + 194, 0);
  fly();  // no entry: nothing to sync
  EXPECT_EQ(calls_made(), std::vector<std::string>{"move"});
}

// The streak needs stage 0, a clear byte +224 and the current area. The stage advances even when
// the streak is held back, so a blocked streak is not made up for by a later hit.
TEST_F(ShotStatesTest, AHitAdvancesTheTrailAndSpawnsTheStreakOnce) {
  struct Case {
    u32 stage, no_trail, area, stage_after;
    bool streak;
  };
  const Case CASES[] = {{0, 0, 12, 1, true}, {0, 1, 12, 1, false}, {0, 0, 13, 1, false}, {1, 0, 12, 2, false},
                        {2, 0, 12, 2, false}};
  for (const Case& c : CASES) {
    psp_store_u8(SHOT + 278, c.stage);
    psp_store_u8(SHOT + 224, c.no_trail);
    psp_store_u16(SHOT + 24, c.area);
    psp_store_u8(SHOT + 242, 3);
    // With no draw entry the default response's sync must do nothing.
    psp_store_u32(SHOT + 132, 0);
    hit(gt::shot_hit_default::address);
    EXPECT_EQ(psp_load_u32(SHOT + 132), 0u);
    EXPECT_EQ(psp_load_u8(SHOT + 278), c.stage_after);
    EXPECT_EQ(psp_load_u8(SHOT + 242), 0u);
    EXPECT_EQ(!calls_made().empty() && calls_made()[0] == "streak", c.streak);
    EXPECT_EQ(state(), 0x09BFEEA8u);
  }
  psp_store_u8(SHOT + 278, 2);
  // hit() would put the response back to 2, so the handler is run directly. 11 is the first value
  // beyond the table and 255 the largest a byte can hold.
  for (u32 response : {11u, 255u}) {  // out of the table: the default
    // Clears the state left by the cases above, which used the same record, so that a missing
    // install would be noticed.
    set_record(SHOT + TASK_OBJECT_STATE, 0);
    psp_store_u8(kind_record(34), response);
    reg(R_A0) = SHOT;
    run(gt::shot_state_hit::address);
    EXPECT_EQ(state(), 0x09BFEEA8u);
  }
}

// Both responses raise the hit count and compare it with the kind's parameter, 2. The first hit
// gives 1 < 2 and sets the countdown; the second gives 2, leaves the countdown alone and clears
// byte +20. They differ in the countdown, 2 or 4, and in the record.
TEST_F(ShotStatesTest, CountingResponsesFlyOnUntilTheLimit) {
  psp_store_u8(SHOT + 278, 2);
  struct Case {
    u32 entry, countdown, record;
  };
  for (const Case& c : {Case{gt::shot_hit_count_limit::address, 2, 0x09BFEF08}, Case{0x09B6ED2C, 4, 0x09BFEF28}}) {
    psp_store_u8(kind_record(35), 2);
    psp_store_u8(SHOT + 138, 0);
    psp_store_u8(SHOT + 243, 0);
    psp_store_u8(SHOT + 20, 2);
    psp_store_u16(SHOT + 194, 5);
    hit(c.entry);
    EXPECT_EQ(psp_load_u8(SHOT + 138), 1u);
    EXPECT_EQ(psp_load_u8(SHOT + 243), c.countdown);
    EXPECT_EQ(psp_load_u8(SHOT + 20), 2u);
    EXPECT_EQ(state(), c.record);
    EXPECT_EQ(calls_made(), std::vector<std::string>{"move"});
    // A counting response ends with one flight frame, so the counter goes from 5 to 6 within the
    // hit.
    EXPECT_EQ(psp_load_u16(SHOT + 194), 6u);
    // A value that neither response writes, to show that the hit at the limit does not touch the
    // countdown.
    psp_store_u8(SHOT + 243, 9);
    hit(c.entry);  // the second hit reaches the limit
    EXPECT_EQ(psp_load_u8(SHOT + 243), 9u);
    EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  }
  // The pass response installs its own record first; then the flight frame reaches 121 and
  // replaces it with the lifetime record.
  psp_store_u16(SHOT + 194, 120);
  psp_store_u8(SHOT + 29, 7);
  hit(gt::shot_hit_pass::address);
  EXPECT_EQ(state(), 0x09BFEF58u);  // the flight frame ended the lifetime
  EXPECT_EQ(psp_load_u8(SHOT + 29), 0u);
  EXPECT_TRUE(calls_made().empty());
  psp_store_u16(SHOT + 194, 3);
  hit(gt::shot_hit_pass::address);
  EXPECT_EQ(state(), 0x09BFEF38u);
  EXPECT_EQ(calls_made(), std::vector<std::string>{"move"});
}

// Both responses clear byte +20 and go to the entry sync without a flight frame, so no movement is
// logged.
TEST_F(ShotStatesTest, BurstAndEffectStopEndTheHits) {
  psp_store_u8(SHOT + 278, 2);
  psp_store_u8(kind_record(35), 3);
  psp_store_float(SHOT + 284, 1.5f);
  // The burst's children come from the descriptor of the kind's byte +35 and carry +284.
  fake_heap();
  psp_store_u32(SHOT + 16, TARGET);
  // Descriptors are 4 bytes each, and the kind's parameter 3 picks the one at 4 * 3 = 12. Its
  // first byte becomes the child's kind.
  psp_store_u8(0x09BFED48 + 12, 5);
  psp_store_u16(0x09BFED48 + 14, 1);
  fake_logged(gs::spawn_class0c_for_object::address, "effect", [this] {
    EXPECT_EQ(reg(R_A0), SHOT);
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 1u);
  });
  psp_store_u8(SHOT + 20, 2);
  // Has to be read before the hit, because the burst's allocation moves heap_next on.
  const u32 child = heap_next;
  hit(gt::shot_hit_burst::address);
  EXPECT_EQ(listed()[0], child);
  EXPECT_EQ(psp_load_u8(child + 13), 5u);
  EXPECT_EQ(psp_load_float(child + 284), 1.5f);
  EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  EXPECT_EQ(state(), 0x09BFEF18u);
  psp_store_u8(SHOT + 20, 2);
  hit(gt::shot_hit_effect_stop::address);
  EXPECT_EQ(calls_made(), std::vector<std::string>{"effect"});
  EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  EXPECT_EQ(state(), 0x09BFEF48u);
}

// A stuck shot stores its offset from the joint where its velocity was. The chain of checks is
// target, then player or actor lookup, then shape, and a failure installs a record of its own and
// skips the offset.
TEST_F(ShotStatesTest, StickingKeepsTheOffsetInTheJointsFrame) {
  psp_store_u8(SHOT + 278, 2);
  psp_store_u32(PLAYER_MANAGER_PTR, 0x08A4B000);
  // Only player 2 exists; another index gives null.
  fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = reg(R_A1) == 2 ? TARGET : 0; });
  fake_fn(eb::actor_joint_plus208::address, [this] {
    // The joint is looked up on the object stored in the shot, and its number 7 comes from the
    // first halfword of SHAPE.
    EXPECT_EQ(reg(R_A0), TARGET);
    EXPECT_EQ(reg(R_A1), 7u);
    reg(R_V0) = JOINT;
  });
  // The diagonal of rows 16 bytes apart lies at steps of 16 + 4 = 20. Rows must not be zero, since
  // the offset is divided by their squared length.
  for (u32 r = 0; r < 3; ++r) psp_store_float(JOINT + 20 * r, 1.0f);  // identity axes
  psp_store_float(JOINT + 48, 1.0f);
  psp_store_float(JOINT + 52, 2.0f);
  psp_store_float(JOINT + 56, 3.0f);
  psp_store_u16(SHAPE, 7);
  // The last step runs from (1, 2, 5) to (3, 2, 1), so its midpoint is (2, 2, 3).
  psp_store_float(SHOT + 64, 3.0f);
  psp_store_float(SHOT + 68, 2.0f);
  psp_store_float(SHOT + 72, 1.0f);
  psp_store_float(SHOT + 80, 1.0f);
  psp_store_float(SHOT + 84, 2.0f);
  psp_store_float(SHOT + 88, 5.0f);
  struct Case {
    u32 target, kind, index, shape, record;
  };
  psp_store_u32(TASK_ACTOR_SLOTS_PTR, 0x08A4C000);
  psp_store_u32(0x08A4C000 + TASK_ACTOR_SLOTS_ACTORS + 4 * 5, TARGET);
  // Actor 20 and the empty actor slot 4 give the same record. A target of kind 2 goes through
  // neither lookup, so its index 99 does no harm and the shot sticks.
  const Case CASES[] = {{0, 0, 2, SHAPE, 0x09BFEEB8},      {TARGET, 0, 3, SHAPE, 0x09BFEEC8},
                        {TARGET, 1, 20, SHAPE, 0x09BFEED8}, {TARGET, 1, 4, SHAPE, 0x09BFEED8},
                        {TARGET, 0, 2, 0, 0x09BFEEE8},      {TARGET, 1, 5, SHAPE, 0x09BFEEF8},
                        {TARGET, 2, 99, SHAPE, 0x09BFEEF8}, {TARGET, 0, 2, SHAPE, 0x09BFEEF8}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.index);
    psp_store_u32(SHOT + 104, c.target);
    psp_store_u8(SHOT + 108, c.kind);
    psp_store_u8(SHOT + 109, c.index);
    psp_store_u32(SHOT + 112, c.shape);
    psp_store_u8(SHOT + 138, 0);
    psp_store_u8(SHOT + 240, 0);
    psp_store_u16(SHOT + 194, 9);
    psp_store_u8(SHOT + 20, 2);
    // Known velocities that a failed case must leave as they are.
    for (u32 i = 0; i < 3; ++i) psp_store_float(SHOT + 160 + 4 * i, 9.0f);
    hit(gt::shot_hit_stick::address);
    EXPECT_EQ(state(), c.record);
    // These four fields change before the first check, so they hold for failed cases as well as
    // for a stuck shot.
    EXPECT_EQ(psp_load_u16(SHOT + 194), 0u);
    EXPECT_EQ(psp_load_u8(SHOT + 138), 1u);
    EXPECT_EQ(psp_load_u8(SHOT + 240), 1u);
    EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
    if (c.record == 0x09BFEEF8) {
      EXPECT_EQ(psp_load_u16(SHOT + 196), 7u);
      EXPECT_EQ(psp_load_float(SHOT + 160), 1.0f);  // (2, 2, 3) - (1, 2, 3)
      EXPECT_EQ(psp_load_float(SHOT + 164), 0.0f);
      EXPECT_EQ(psp_load_float(SHOT + 168), 0.0f);
    } else {
      EXPECT_EQ(psp_load_float(SHOT + 160), 9.0f);
    }
  }
}

// While the spin-out runs, the response still follows in the same call; once it ends, the handler
// leaves before the response.
TEST_F(ShotStatesTest, TheRicochetPhaseSpinsOutBeforeTheResponse) {
  psp_store_u8(SHOT + 139, 254);
  psp_store_u8(SHOT + 278, 2);
  // The spin-out raises this to 31 and ends, so the pass response installs nothing and no movement
  // is logged.
  psp_store_u16(SHOT + 194, 30);
  hit(gt::shot_hit_pass::address);
  EXPECT_TRUE(calls_made().empty());
  EXPECT_EQ(state(), 0x09BFEE98u);
  psp_store_u16(SHOT + 194, 3);
  hit(gt::shot_hit_pass::address);  // the spin moves it, then the response flies on
  EXPECT_EQ(calls_made(), std::vector<std::string>{"move"});
  EXPECT_EQ(state(), 0x09BFEF38u);
  // Counted twice in one call: the spin-out makes it 4 and the response's flight frame 5.
  EXPECT_EQ(psp_load_u16(SHOT + 194), 5u);
}
