/*
 * Runs the em21 motion actions frame by frame against faked engine calls and checks which calls
 * each frame makes, in which order, and what it leaves in the actor's fields. A test picks the
 * step, says with running() whether the motion still plays, calls frame() and compares log, which
 * holds the calls of the latest frame alone. The spawn and effect fakes also keep their own
 * records, so arguments can be checked apart from call order. The step carries over from one
 * frame() to the next, so the frames of a test must stay in sequence.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

// Only compared with the first spawn argument; nothing in these tests stores data behind this
// address.
constexpr u32 MANAGER = 0x08D00000;

// The eight argument registers of one spawn call, a0 to a3 and then t0 to t3, in field order. The
// defaulted comparison lets a test match a whole list of spawns at once.
struct Spawn {
  u32 manager, owner, joint, b1, b2, a, yaw, t;
  bool operator==(const Spawn&) const = default;
};

class Em21MotionActionsTest : public Em21HandlerTest {
 protected:
  std::vector<f32> crossing;  // the frames layer 0 crosses in this update
  std::vector<Spawn> spawns;
  u32 effects = 0;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Answers yes only when f12 equals one of the frames in crossing, so an empty list means that
    // no frame is crossed. The exact float comparison works because both sides are small whole
    // numbers.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0;
      for (const f32 f : crossing) {
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
    // Keeps the arguments in spawns and also notes the call in log, so that its order against the
    // end action can be tested.
    fake_fn(gt::spawn_task_object_09::address, [this] {
      spawns.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
      note(gt::spawn_task_object_09::address);
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects;
      note(em::em21_effect_kind5_with_sound::address);
    });
    // Puts the layer timer update into log too; the turn test expects it right after the motion is
    // set.
    logged({ge::actor_layer_motion_timer_update::address});
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  }
};

// Step 0 sets up and starts the motion, step 1 waits for it to finish and ends the action, and
// step 2 does nothing more.
TEST_F(Em21MotionActionsTest, PlainMotionsSetUpPlayAndEnd) {
  const struct {
    u32 entry, stance, motion;
    bool end4;
  } CASES[] = {{em::em21_action_motion131_end4::address, 4, 131, true},
               {em::em21_action_motion36_end0::address, 0, 36, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    set_step(0);
    // Starts from a set bit so that the clearing in the setup frame can be seen.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    frame(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{setup(c.stance, 0), motion(c.motion)}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    running(true);
    frame(c.entry);
    EXPECT_TRUE(log.empty());
    running(false);
    frame(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{c.end4 ? end4() : end0()}));
    EXPECT_EQ(step(), 2u);
    frame(c.entry);
    EXPECT_TRUE(log.empty());
  }
}

// This action ignores the step: it asks for the same change from 0, 1 or 5 and leaves the step as
// it was.
TEST_F(Em21MotionActionsTest, EnterHandsOverEveryCall) {
  for (const u32 s : {0u, 1u, 5u}) {
    set_step(s);
    frame(em::em21_action_enter_2_0::address);
    EXPECT_EQ(log, (std::vector<Call>{change(2, 0, 4)}));
    EXPECT_EQ(step(), s);
  }
}

// Unlike the plain motions, the chain sets its motion before the setup call and leaves the
// collision flags alone, so the 0x2 must survive.
TEST_F(Em21MotionActionsTest, MotionChainPlaysThreeMotions) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_1521, 5);
  frame(em::em21_action_motion_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(75), setup(0, 0)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REACTION_1521), 0u);
  running(true);
  frame(em::em21_action_motion_chain::address);
  EXPECT_TRUE(log.empty());
  // From here no motion counts as playing, so every frame moves one step on: motion 128, motion
  // 124, then the end at step 4.
  running(false);
  frame(em::em21_action_motion_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(128)}));
  frame(em::em21_action_motion_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(124)}));
  frame(em::em21_action_motion_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em21MotionActionsTest, Motion131BMarksWhilePlaying) {
  frame(em::em21_action_motion131_end4_b::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), motion(131)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  // Wiped by hand to prove that the playing frame writes the 2 again and does not just keep the
  // one from the setup frame.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  running(true);
  frame(em::em21_action_motion131_end4_b::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  running(false);
  frame(em::em21_action_motion131_end4_b::address);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  // The 2 left by the playing frame is gone after the ending frame.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em21MotionActionsTest, TurnMotion43TurnsEveryFrameAndWatchesLayer1) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_turn_motion43::address);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address,
                                     ge::actor_layer_motion_timer_update::address}));
  EXPECT_EQ(log[1], motion(43));
  EXPECT_EQ(log[2].a1, 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 100);
  running(false);  // layer 0 does not count
  // The flags of layer 1 lie 64 bytes after those of layer 0; the 1 keeps the action waiting
  // although layer 0 has finished.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, 1);
  frame(em::em21_action_turn_motion43::address);
  // 100 - 512 gives 0xFFFFFE64; a yaw cut to 16 bits would read 0xFE64 and fail here.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u - 512u);  // the whole word wraps
  EXPECT_TRUE(log.empty());
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, 0);
  // With layer 1 finished, motion 43 is started a second time, and the turn of 512 still happens
  // in that same frame.
  frame(em::em21_action_turn_motion43::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(43)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u - 1024u);
  frame(em::em21_action_turn_motion43::address);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u - 1536u);
  EXPECT_EQ(step(), 3u);
  // At step 3 the turning has stopped, so the yaw keeps its last value.
  frame(em::em21_action_turn_motion43::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u - 1536u);
}

TEST_F(Em21MotionActionsTest, AttacksSpawnAtTheirFrame) {
  const struct {
    const char* name;
    u32 entry, motion, stance;
    // True when the setup call comes before the motion is set, false for the reverse order.
    bool setup_first;
    f32 frame;
    u32 b1, b2, a, yaw, t;  // t at motion speed 1.5
    // area marks the rows that fire the effect once at frame 30; end4 picks the stance 4 end
    // action over the stance 0 one.
    bool area, end4;
  } CASES[] = {
      {"47", em::em21_action_motion47_spawn::address, 47, 0, true, 78.0f, 1, 0, 1092, 0xF1C8, 16, false, false},
      {"117", em::em21_action_motion117_spawn::address, 117, 4, false, 114.0f, 1, 0, 1274, 0, 69, true, true},
      {"112", em::em21_action_motion112_spawn::address, 112, 4, false, 118.0f, 1, 1, 1820, 0, 45, true, true},
      {"117 b", em::em21_action_motion117_spawn_b::address, 117, 4, false, 114.0f, 1, 0, 3641, 0, 69, true, true},
      {"117 c", em::em21_action_motion117_spawn_c::address, 117, 4, false, 114.0f, 1, 0, 3641, 0, 69, true, true},
      {"139", em::em21_action_motion139_spawn_sized::address, 139, 0, true, 114.0f, 1, 2, 5279, 0, 57, false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    set_step(0);
    spawns.clear();
    effects = 0;
    crossing.clear();
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    frame(c.entry);
    if (c.setup_first) {
      EXPECT_EQ(log, (std::vector<Call>{setup(c.stance, 0), motion(c.motion)}));
    } else {
      EXPECT_EQ(log, (std::vector<Call>{motion(c.motion), setup(c.stance, 0)}));
    }
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    running(true);
    // Frame 30 is the effect's frame in the area rows and must not spawn anything in any row.
    crossing = {30.0f};
    frame(c.entry);
    EXPECT_TRUE(spawns.empty());
    EXPECT_EQ(effects, c.area ? 1u : 0u);
    // Raised only now, since t depends on the motion speed: motion 139 gives 38 at speed 1.0 and
    // 38 * 1.5 = 57 here.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
    crossing = {c.frame};
    frame(c.entry);
    EXPECT_EQ(spawns, (std::vector<Spawn>{{MANAGER, ACTOR, 34, c.b1, c.b2, c.a, c.yaw, c.t}}));
    EXPECT_EQ(step(), 1u);
    // spawn first, then the end in the same frame
    running(false);
    // crossing still holds the spawn frame, so the object is spawned once more before the action
    // ends.
    frame(c.entry);
    EXPECT_EQ(fns(), (std::vector<u32>{gt::spawn_task_object_09::address,
                                       c.end4 ? u32{em::em21_end_action_stance4::address} : u32{em::em21_end_action_stance0::address}}));
    EXPECT_EQ(step(), 2u);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  }
}

// The values sit on both sides of each limit: 109 still gives 5279 and 110 gives 5643. 0xFFFF must
// land in the top band, which shows that the size is read as unsigned; as -1 it would give 5279.
TEST_F(Em21MotionActionsTest, Motion139AngleBySize) {
  const struct {
    u16 size;
    u32 a;
  } CASES[] = {{0, 5279}, {109, 5279}, {110, 5643}, {119, 5643}, {120, 6007}, {129, 6007}, {130, 6190}, {0xFFFF, 6190}};
  crossing = {114.0f};
  running(true);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.size);
    spawns.clear();
    // Step 1 skips the setup, so one frame is enough to reach the spawn.
    set_step(1);
    psp_store_u16(ACTOR + GAME_ACTOR_SIZE_PERCENT, c.size);
    frame(em::em21_action_motion139_spawn_sized::address);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].a, c.a);
    EXPECT_EQ(spawns[0].t, 38u);
  }
}

}  // namespace
