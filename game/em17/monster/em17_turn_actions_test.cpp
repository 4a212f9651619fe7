// The turning actions: the turn with motion 110's spawn window and motion 114 (not for kind 22),
// and motion 54 with its snap window and the end on layer 1.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Runs the two turning actions against fakes whose answers the test steers: turned is the result
// of the turn, while frame and blending decide whether an animation frame counts as reached.
// Arguments with one fixed value are checked inside the fakes, and the varying one, such as the
// motion number, goes to the log. State carries over between runs, so a test can walk an action
// through its steps or set the step and start in the middle.
class TurnActionTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    // The flag word is checked inside the fake because bit 1 must already be clear when the motion
    // is set.
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) & 2, 0u);
    });
    logged(gt::actor_turn_to_target_step::address, "turn", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      EXPECT_EQ(guest_regs.r[R_A3], 6u);
      EXPECT_EQ(guest_regs.r[R_T0], 5u);
      guest_regs.r[R_V0] = turned;
    });
    logged(gs::spawn_class14_at_entity_point::address, "spawn", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    logged(em::em17_end_action::address, "end");
    // Answers 1 once frame is at or past the asked frame, and 0 throughout while blending. The
    // handler asks for 64 and then 268: at frame 100 the answers are 1 and 0, which is the inside
    // of the spawn window.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = !blending && guest_regs.f[12] <= frame ? 1 : 0;
    });
    logged(gt::yaw_between_points::address, "yaw", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      // The upper half is filled so that the test can see only the low 16 bits, 0x1234, being
      // stored.
      guest_regs.r[R_V0] = 0xABCD1234;
    });
    // All eight low bits are set, so clearing bit 1 shows up as 0xFD and a stray change to another
    // bit would show as well.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // A kind other than 22, so the turn leads to step 2 with its spawns. The kind 22 test
    // overrides it.
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 17);
  }
  void counter(u16 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  u32 turned = 0;
  f32 frame = 0.0f;
  bool blending = false;
};

TEST_F(TurnActionTest, TurnAndSpawnRunsTurnThen110Then114) {
  const u32 F = em::em17_action_turn_and_spawn::address;
  run(F);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_TRUE(log.empty());  // the motion that played goes on
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFu);
  run(F);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"turn", 3640}, {"turn", 3640}}));
  EXPECT_EQ(step(), 1u);
  // The handler only compares the result with zero, so a value other than 1 has to finish the turn
  // too.
  turned = 7;
  log.clear();
  // The update that finishes the turn also starts motion 110; no update passes between them.
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"turn", 3640}, {"motion", 110}}));
  EXPECT_EQ(step(), 2u);
  log.clear();
  running(true);
  frame = 100.0f;
  counter(5);
  run(F);  // in the window, but not on a fourth count
  counter(8);
  run(F);
  EXPECT_EQ(whats(), (Strings{"spawn"}));
  EXPECT_EQ(log[0].arg, 26u);
  log.clear();
  // The frame is still 100 and the counter still 8, so this update both meets the spawn conditions
  // and finds the motion ended.
  running(false);
  run(F);  // the spawn comes before motion 114
  EXPECT_EQ(log, (std::vector<Call>{{"spawn", 26}, {"motion", 114}}));
  EXPECT_EQ(step(), 3u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  // The flags are filled again because starting the motions cleared bit 1. Only then does 0xFD
  // show that step 3 clears it on its own.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  run(F);
  EXPECT_EQ(whats(), (Strings{"end"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(TurnActionTest, Kind22SkipsTheSpawnsAnd114) {
  // Kind 22 still plays motion 110 but goes from step 1 straight to step 3, whose wait for the
  // layer then ends the action after that motion.
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 22);
  set_step(1);
  turned = 1;
  run(em::em17_action_turn_and_spawn::address);
  EXPECT_EQ(whats(), (Strings{"turn", "motion"}));
  EXPECT_EQ(step(), 3u);
  log.clear();
  running(false);
  run(em::em17_action_turn_and_spawn::address);
  EXPECT_EQ(whats(), (Strings{"end"}));
}

TEST_F(TurnActionTest, SpawnWindowIsHalfOpenAndClosedWhileBlending) {
  set_step(2);
  running(true);
  struct Case { f32 frame; bool blend; u16 count; bool spawns; };
  // Frame 64 is inside the window and 268 outside, since a spawn needs the first frame test to
  // succeed and the second to fail. Of the counts only those with both low bits clear spawn: 0, 4
  // and 0xFFFC do, 1 to 3 do not.
  const Case cases[] = {{63.9f, false, 0, false}, {64.0f, false, 0, true},   {267.9f, false, 4, true},
                        {268.0f, false, 0, false}, {100.0f, true, 0, false},  {100.0f, false, 1, false},
                        {100.0f, false, 2, false}, {100.0f, false, 3, false}, {100.0f, false, 0xFFFC, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.blend << " " << c.count);
    log.clear();
    frame = c.frame;
    blending = c.blend;
    counter(c.count);
    run(em::em17_action_turn_and_spawn::address);
    EXPECT_EQ(whats(), c.spawns ? Strings{"spawn"} : Strings{});
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(TurnActionTest, FacePointStoresTheDirectionAndSnapsWithin512) {
  const u32 F = em::em17_action_face_point::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"motion", "yaw"}));
  EXPECT_EQ(log[0].arg, 54u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_STORED_YAW), 0x1234u);
  struct Case { u16 target; u32 yaw, after; };
  // The yaw snaps when (target - yaw + 512) & 0xFFFF is below 1024, so -512 gives 0 and snaps,
  // +511 gives 1023 and snaps, and +512 gives 1024 and does not. For 0x0100 against 0xFF01 the
  // masked difference is 511, so the wrap through zero needs no special case. A snap replaces the
  // whole word and drops the yaw's upper half.
  const Case cases[] = {
      {0x1234, 0x00011234 + 512, 0x1234},       // -512: snaps
      {0x1234, 0x1234 - 512, 0x00001234 - 512},  // +512: does not
      {0x1234, 0x1234 - 511, 0x1234},
      {0x0100, 0xFFFFFF01, 0x0100},             // across zero, the high half of the yaw ignored
      {0x8000, 0x0000, 0x0000},
  };
  // Short of frame 60, so the action stays in step 1 and each row runs the same code.
  frame = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.target << " " << c.yaw);
    psp_store_u16(MONSTER + EM17_MONSTER_STORED_YAW, c.target);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    run(F);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.after);
    EXPECT_EQ(step(), 1u);
  }
  frame = 60.0f;
  run(F);
  EXPECT_EQ(step(), 2u);
  log.clear();
  // Layer 0 has ended and layer 1 still plays. Step 2 must keep waiting, because it watches layer
  // 1 alone.
  running(false);
  running(true, 1);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false, 1);
  run(F);
  EXPECT_EQ(whats(), (Strings{"end"}));
  EXPECT_EQ(step(), 3u);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(TurnActionTest, FacePointMovesOnAtFrame60WithoutTheSnap) {
  set_step(1);
  // A quarter turn away, far outside the snap range. The yaw must stay 0 while the step still
  // advances, since the frame test does not depend on the snap.
  psp_store_u16(MONSTER + EM17_MONSTER_STORED_YAW, 0x4000);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  frame = 61.0f;
  // Frame 61 is past 60, yet the frame test answers 0 during the blend, so the step has to hold.
  blending = true;
  run(em::em17_action_face_point::address);
  EXPECT_EQ(step(), 1u);
  blending = false;
  run(em::em17_action_face_point::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0u);
}

}  // namespace
