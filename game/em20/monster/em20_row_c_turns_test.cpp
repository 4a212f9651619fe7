// The em20 turn-and-motion actions of group 3: the turned start, the cue test with its frame
// rule and task object, the motion end, the flagged motion and the forwarder into the finish.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The addresses serve twice: as the functions the fixture replaces with fakes and as the first
// field of each logged call.
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              GUARD = gt::actor_turn_to_target_step::address, WINDOW = eb::animation_frame_window_test::address,
              SPAWN = em::em20_spawn_task_objects::address;

// SetUp logs one argument of the motion call, so these expectations check the motion number and
// not the two zeros after it.
Call motion(u32 m) { return {MOTION, m}; }
// Tolerance, final and left turn codes from a1 to a3; the right turn code 5 travels in t0, which
// the fake checks itself.
const Call GUARDED{GUARD, 3640, 3, 6};

class Em20RowCTurnsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logs(MOTION, 1);
    logs(FINISH, 0);
    // Answers with faced in v0, so a test decides on which call the turn is done.
    fake_fn(GUARD, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T0), 5u);
      log.push_back({GUARD, reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = faced;
    });
    // The cue frame arrives as a float in f12 and is logged as the fifth field, which lets a test
    // compare the frame after any scaling.
    fake_fn(WINDOW, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({WINDOW, 0, 0, 0, guest_regs.f[12]});
      reg(R_V0) = crossed;
    });
    // Logs the variant (a1) and the cue number (a3); a2 and t0 must be zero on each spawn.
    fake_fn(SPAWN, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      log.push_back({SPAWN, reg(R_A1), reg(R_A3)});
    });
    // Four-byte records with the frame at +0 and the number at +2. The values differ per record,
    // so a wrong index shows: record 3 gives frame 13 and number 43.
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u16(EM20_CUE_TABLE + 4 * k, 10 + k);
      psp_store_u16(EM20_CUE_TABLE + 4 * k + 2, 40 + k);
    }
    set_fl(GAME_ACTOR_MOTION_SPEED, 1.0f);
  }
  // Writes the step byte before the call, so each run starts at the given step whatever the last
  // one left. The log is cleared first and holds this call alone.
  std::vector<Call> run_with(u32 handler, u32 step, u32 a1, u32 a2) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(handler);
    return log;
  }
  // The fakes capture this and read these at call time, so a test can change them between two
  // runs.
  u32 faced = 0, crossed = 0;
};

TEST_F(Em20RowCTurnsTest, TurnedStartsWaitForTheGuard) {
  for (auto [h, m] : {std::pair<u32, u32>{em::em20_turn_then_cue_spawn::address, 47},
                      std::pair<u32, u32>{em::em20_turn_then_motion_a::address, 105},
                      std::pair<u32, u32>{em::em20_turn_then_motion_b::address, 106}}) {
    SCOPED_TRACE(m);
    faced = 0;
    // Nonzero ground mode and bit 1 set beforehand, so that clearing either one is visible.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    EXPECT_EQ(run_with(h, 0, 1, 0), (std::vector<Call>{GUARDED}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u) << "not yet";
    EXPECT_EQ(run_with(h, 1, 1, 0), (std::vector<Call>{GUARDED}));
    faced = 1;
    // The guard succeeds at step 1: the step goes to 2, bit 1 is cleared and the motion starts in
    // the same call.
    EXPECT_EQ(run_with(h, 1, 1, 0), (std::vector<Call>{GUARDED, motion(m)}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
    // From step 0 the handler stores 1 and then advances again, so one call reaches step 2 without
    // a separate pass through step 1.
    EXPECT_EQ(run_with(h, 0, 1, 0), (std::vector<Call>{GUARDED, motion(m)})) << "facing at once";
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Em20RowCTurnsTest, CueSpawnsAtTheRecordsFrame) {
  const u32 h = em::em20_turn_then_cue_spawn::address;
  running(true, 0);
  crossed = 0;
  // Record 3 has frame 13; with the window not crossed nothing is spawned.
  EXPECT_EQ(run_with(h, 2, 3, 2), (std::vector<Call>{{WINDOW, 0, 0, 0, 13.0f}}));
  crossed = 1;
  EXPECT_EQ(run_with(h, 2, 3, 2), (std::vector<Call>{{WINDOW, 0, 0, 0, 13.0f}, {SPAWN, 2, 43}}));
  // The spawn does not move the step on; that waits for the motion end.
  EXPECT_EQ(step(), 2u);
  // the cue and the end in one call: the object first, then the finish
  running(false, 0);
  // Bits 0 and 1 set: the motion end must clear bit 1 alone, leaving 1.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run_with(h, 2, 0, 1), (std::vector<Call>{{WINDOW, 0, 0, 0, 10.0f}, {SPAWN, 1, 40}, {FINISH}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
}

TEST_F(Em20RowCTurnsTest, CueFrameTwoIsScaledByTheMotionSpeed) {
  psp_store_u16(EM20_CUE_TABLE, 2);
  psp_store_u16(EM20_CUE_TABLE + 4, 3);
  running(true, 0);
  set_fl(GAME_ACTOR_MOTION_SPEED, 1.5f);
  // Record 0 has frame 2, so 2 x 1.5 = 3.0. The 9s in a1 and a2 must have no effect, as this
  // handler sets s1 and s2 to 0.
  EXPECT_EQ(run_with(em::em20_motion_cue_spawn::address, 1, 9, 9), (std::vector<Call>{{WINDOW, 0, 0, 0, 3.0f}}));
  // Record 1 has frame 3, which is passed unscaled: 3.0 and not 4.5.
  EXPECT_EQ(run_with(em::em20_turn_then_cue_spawn::address, 2, 1, 0), (std::vector<Call>{{WINDOW, 0, 0, 0, 3.0f}}));
  set_fl(GAME_ACTOR_MOTION_SPEED, 1.0f);
  EXPECT_EQ(run_with(em::em20_motion_cue_spawn::address, 1, 9, 9), (std::vector<Call>{{WINDOW, 0, 0, 0, 2.0f}}));
}

TEST_F(Em20RowCTurnsTest, MotionCueSpawnUsesRecordZeroAndVariantZero) {
  const u32 h = em::em20_motion_cue_spawn::address;
  EXPECT_EQ(run_with(h, 0, 5, 5), (std::vector<Call>{motion(47)}));
  crossed = 1;
  running(true, 0);
  EXPECT_EQ(run_with(h, 1, 5, 5), (std::vector<Call>{{WINDOW, 0, 0, 0, 10.0f}, {SPAWN, 0, 40}}));
  running(false, 0);
  crossed = 0;
  // A motion that ends without crossing the cue still finishes, with no object spawned.
  EXPECT_EQ(run_with(h, 1, 5, 5), (std::vector<Call>{{WINDOW, 0, 0, 0, 10.0f}, {FINISH}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em20RowCTurnsTest, PlainAndFlaggedMotions) {
  EXPECT_EQ(run_with(em::em20_motion105_once::address, 0, 0, 0), (std::vector<Call>{motion(105)}));
  running(false, 0);
  EXPECT_EQ(run_with(em::em20_motion105_once::address, 1, 0, 0), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_with(em::em20_motion107_flagged::address, 0, 0, 0), (std::vector<Call>{motion(107)}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME), 1u);
  running(true, 0);
  // While the motion plays, step 1 makes no call and the alternate-frame byte stays 1.
  EXPECT_TRUE(run_with(em::em20_motion107_flagged::address, 1, 0, 0).empty());
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME), 1u);
  running(false, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run_with(em::em20_motion107_flagged::address, 1, 0, 0), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(step(), 2u);
  // Step 2 matches no branch, so a further call does not finish twice.
  EXPECT_TRUE(run_with(em::em20_motion107_flagged::address, 2, 0, 0).empty());
}

TEST_F(Em20RowCTurnsTest, FinishForwardGoesOnIntoTheFinish) {
  // Replaces the logging fake to look at ra on entry: it must still be the test's own return
  // point, since the forwarder jumps on without a return address of its own.
  fake_fn(FINISH, [] { EXPECT_EQ(kit::reg(R_RA), GuestTest::RETURN_POINT); });
  run_with(em::em20_finish_forward::address, 0, 0, 0);
  EXPECT_EQ(calls(FINISH), 1u);
}

}  // namespace
