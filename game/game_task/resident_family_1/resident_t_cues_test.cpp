/*
 * Runs the two cue methods against faked callees and checks which calls they make, in what order
 * and with what arguments. A case sets the actor's kind, size or state bytes, then gives a motion
 * and a frame to the helper, which runs one update and leaves the frame tests out of the log, so
 * that it holds only spawns, joint lookups and sounds. The cue state and keyed motion stay in
 * actor memory between updates, so the order of calls within a case matters.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

constexpr u32 CLASS0D_LINKED = 0x09c6f220, CLASS0D_AT = 0x09c6f5e8, CLASS14 = 0x09c8a430;  // game_sub spawners
constexpr u32 MANAGER = 0x08C70000;
constexpr u32 SOUND_MANAGER = 0x08C78000;

class ResidentTCuesTest : public ResidentTTest {
 protected:
  // The fake reads this member at each call, so a case can change the answer halfway through.
  u32 id_match = 1;
  void SetUp() override {
    ResidentTTest::SetUp();
    // These two words are the pointers the methods load the managers from; the expectations then
    // look for the addresses stored here.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    for (const u32 fn : std::initializer_list<u32>{CLASS0D_LINKED, CLASS0D_AT, CLASS14, gt::spawn_task_object_14::address,
                                                   gt::behaviour_call_by_state_phase::address,
                                                   gt::actor_frame_sound_at_joint::address,
                                                   gt::actor_motion_frame_sound_d::address}) {
      fake_logged(fn);
    }
    // Checks its argument but is not logged, so the call counts below contain cue calls only.
    fake_fn(ge::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = id_match;
    });
    // Fills in a recognisable position; its y of 20 must not survive where the method puts in the
    // ground height.
    fake_logged(ge::model_joint_position_get::address, "", [this] {
      psp_store_float(reg(R_A1), 10.0f);
      psp_store_float(reg(R_A1) + 4, 20.0f);
      psp_store_float(reg(R_A1) + 8, 30.0f);
    });
    fake_fn(ge::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      // Adding the area to the result shows in one value that the area was passed and the answer
      // stored: area 0x42 gives 0x5042.
      reg(R_V0) = 0x5000 + reg(R_A1);
    });
    // Without this the first update of each case would only arm the cues and call nothing.
    psp_store_u8(ACTOR + 1936, 1);  // armed
  }
  void cue(u32 fn, u32 motion, float at) {
    psp_store_u16(ACTOR + 804, motion);
    frame = at;
    frame_step = 1.0f;
    update(fn, 0);
    // Keep the frames asked about apart from the spawns and sounds.
    const std::vector<float> frames = frames_asked();
    // Adds up over updates until a case clears it, unlike the log.
    asked.insert(asked.end(), frames.begin(), frames.end());
    std::erase_if(call_log, [](const guest_call& c) {
      return c.fn == ge::animation_frame_window_test::address || c.fn == ge::animation_frame_reached_test::address;
    });
  }
  std::vector<float> asked;
};

TEST_F(ResidentTCuesTest, EffectCuesArmThenKeyOnTheMotion) {
  const u32 fn = gt::actor_motion_effect_cues::address;
  psp_store_u8(ACTOR + 1936, 0);
  cue(fn, 1064, 46.0f);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 1u);
  // Arming alone leaves the keyed motion untouched; the repeat of the same update below stores it
  // and spawns.
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 0u);
  cue(fn, 1064, 46.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1064u);
  ASSERT_EQ(logged_fns(), std::vector<u32>{CLASS0D_LINKED});
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(call_log[0].a[1], 0u);
  EXPECT_EQ(call_log[0].a[2], 6u);
  for (const float f : {88.0f, 190.0f}) {
    cue(fn, 1064, f);
    ASSERT_EQ(logged_fns(), std::vector<u32>{CLASS0D_LINKED});
    EXPECT_EQ(call_log[0].a[1], 0u);
    EXPECT_EQ(call_log[0].a[2], 6u);
  }
  ASSERT_EQ(asked.size(), 9u);  // the three frames on each armed call, none on the arming one
  EXPECT_EQ(asked[6], 46.0f);
  EXPECT_EQ(asked[7], 88.0f);
  EXPECT_EQ(asked[8], 190.0f);
  // With a step of one frame, 47 is already past the cue at 46, so nothing spawns twice.
  cue(fn, 1064, 47.0f);
  EXPECT_TRUE(call_log.empty());
  // State 2 is neither off nor armed: motion 1013 is at a cue frame, yet nothing spawns and the
  // keyed id stays at 1064.
  psp_store_u8(ACTOR + 1936, 2);
  cue(fn, 1013, 24.0f);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1064u);
  // 1069 and 1001 have sound cues but no effect branch; 1003 and 999 have neither.
  for (const u32 empty : {1069u, 1001u, 1003u, 999u}) {
    psp_store_u8(ACTOR + 1936, 1);
    cue(fn, empty, 40.0f);
    EXPECT_TRUE(call_log.empty()) << empty;
  }
}

TEST_F(ResidentTCuesTest, EffectCuesOfEachMotion) {
  const u32 fn = gt::actor_motion_effect_cues::address;
  // A size of 2.0 separates the factors: 0.4 gives 0.8, 1 gives 2.0 and 4 gives 8.0. The word at
  // +716 is the ground height.
  psp_store_float(ACTOR + 544, 2.0f);
  psp_store_float(ACTOR + 716, -5.0f);
  cue(fn, 1063, 28.0f);
  ASSERT_EQ(logged_fns(), std::vector<u32>{CLASS14});
  EXPECT_EQ(call_log[0].a[1], 0u);
  EXPECT_EQ(call_log[0].a[2], 0u);
  EXPECT_FLOAT_EQ(call_log[0].f[0], 0.8f);
  struct Task {
    u32 motion, kind;
    float at;
    u32 variant;
  };
  // Kinds 12 and 70 share one variant of a motion while 13 and 35 stand for the rest; motion 1036
  // instead treats 70 alone as special.
  const Task tasks[] = {{1037, 12, 24.0f, 3}, {1037, 70, 24.0f, 3}, {1037, 13, 24.0f, 10}, {1036, 70, 32.0f, 18},
                        {1036, 30, 20.0f, 2},  {1031, 70, 30.0f, 1},  {1031, 35, 30.0f, 9}};
  for (const Task& t : tasks) {
    SCOPED_TRACE(t.motion);
    psp_store_u8(ACTOR + 488, t.kind);
    cue(fn, t.motion, t.at);
    ASSERT_EQ(logged_fns(), std::vector<u32>{gt::spawn_task_object_14::address});
    EXPECT_EQ(call_log[0].a[0], MANAGER);
    EXPECT_EQ(call_log[0].a[1], ACTOR);
    EXPECT_EQ(call_log[0].a[2], t.variant);
  }
  // Motion 1031 asks for frame 30 and spawns nothing on another frame.
  asked.clear();
  cue(fn, 1031, 31.0f);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(asked, std::vector<float>{30.0f});
  psp_store_u8(ACTOR + 488, 70);
  cue(fn, 1036, 24.0f);
  ASSERT_EQ(logged_fns(), std::vector<u32>{CLASS14});
  EXPECT_EQ(call_log[0].a[1], 2u);
  EXPECT_EQ(call_log[0].a[2], 44u);
  EXPECT_FLOAT_EQ(call_log[0].f[0], 2.0f);
  cue(fn, 1036, 20.0f);  // kind 70 has no frame-20 cue
  EXPECT_TRUE(call_log.empty());
  cue(fn, 1036, 52.0f);
  ASSERT_EQ(logged_fns(), (std::vector<u32>{ge::model_joint_position_get::address, CLASS0D_AT}));
  EXPECT_EQ(call_log[0].a[2], 7u);
  // The spawn must receive the same vector that the joint lookup filled.
  EXPECT_EQ(call_log[1].a[0], call_log[0].a[1]);
  EXPECT_EQ(psp_load_float(call_log[0].a[1] + 4), -5.0f);  // y from the ground under the actor
  EXPECT_EQ(psp_load_float(call_log[0].a[1] + 8), 30.0f);
  EXPECT_EQ(call_log[1].a[1], 4u);
  EXPECT_FLOAT_EQ(call_log[1].f[0], 8.0f);
  id_match = 0;
  cue(fn, 1036, 52.0f);
  // Without a record match the joint is not looked up either, so the log is empty.
  EXPECT_TRUE(call_log.empty());
  id_match = 1;
  // Kind 30 takes the plain 1036 branch, which has no cue at frame 52 even though the record
  // matches again.
  psp_store_u8(ACTOR + 488, 30);
  cue(fn, 1036, 52.0f);
  EXPECT_TRUE(call_log.empty());

  cue(fn, 1013, 24.0f);
  ASSERT_EQ(logged_fns(), std::vector<u32>{CLASS0D_LINKED});
  EXPECT_EQ(call_log[0].a[1], 23u);
  EXPECT_EQ(call_log[0].a[2], 20u);
  cue(fn, 1013, 52.0f);
  EXPECT_EQ(call_log[0].a[1], 20u);
  cue(fn, 1007, 40.0f);
  ASSERT_EQ(logged_fns(),
            (std::vector<u32>{ge::model_joint_position_get::address, CLASS0D_AT, gt::spawn_task_object_14::address}));
  EXPECT_EQ(call_log[0].a[2], 10u);
  EXPECT_EQ(call_log[1].a[1], 7u);
  EXPECT_FLOAT_EQ(call_log[1].f[0], 2.0f);
  EXPECT_EQ(call_log[2].a[2], 13u);

  cue(fn, 1068, 300.0f);  // every call
  ASSERT_EQ(logged_fns(), std::vector<u32>{gt::behaviour_call_by_state_phase::address});
  EXPECT_EQ(call_log[0].a[1], 15u);
  EXPECT_FLOAT_EQ(call_log[0].f[0], 1.2f);
  // The vector lay in the method's stack frame, now closed; its bytes can still be read because no
  // other guest code has run since.
  EXPECT_EQ(psp_load_float(call_log[0].a[2]), 0.0f);
  EXPECT_EQ(psp_load_float(call_log[0].a[2] + 4), 0.0f);
  EXPECT_EQ(psp_load_float(call_log[0].a[2] + 8), 20.0f);
}

TEST_F(ResidentTCuesTest, SoundCuesRefreshTheBankAndPlayTheLists) {
  const u32 fn = gt::actor_motion_sound_cues::address;
  psp_store_u16(ACTOR + 666, 0x42);
  // Starts unarmed to show that the sound word is refreshed even on the call that plays nothing.
  psp_store_u8(ACTOR + 1936, 0);
  cue(fn, 1001, 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0x5042u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 1u);
  EXPECT_TRUE(call_log.empty());
  id_match = 0;
  // The 7 must survive: without a match the word is kept, while the cue still plays.
  psp_store_u32(ACTOR + 1036, 7);
  cue(fn, 1001, 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 7u);
  ASSERT_EQ(call_log.size(), 1u);  // the cues still run
  EXPECT_EQ(call_log[0].fn, gt::actor_frame_sound_at_joint::address);
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(call_log[0].a[1], 256u);
  EXPECT_EQ(call_log[0].a[2], 9u);
  EXPECT_EQ(call_log[0].a[3], 16u);
  id_match = 1;

  struct Count {
    u32 motion, n;
  };
  // Run at frame 0, since the number of calls depends on the list and not on the frame. 1033
  // borrows the eight cues of 1034; 1003 and 1050 have no list but are still keyed.
  const Count counts[] = {{1002, 6}, {1004, 2}, {1007, 3}, {1011, 6}, {1030, 5}, {1031, 7}, {1032, 14}, {1033, 8},
                          {1034, 8}, {1037, 12}, {1064, 6}, {1067, 7}, {1068, 2}, {1069, 1}, {1003, 0}, {1050, 0}};
  for (const Count& c : counts) {
    cue(fn, c.motion, 0.0f);
    EXPECT_EQ(call_log.size(), c.n) << c.motion;
    EXPECT_EQ(psp_load_u16(ACTOR + 1942), c.motion);
  }
  cue(fn, 1033, 0.0f);
  ASSERT_EQ(call_log.size(), 8u);
  // The eighth and last cue of the borrowed list, {74, 2, 10}, shows that the whole of it is used.
  EXPECT_EQ(call_log[7].a[1], 74u);
  EXPECT_EQ(call_log[7].a[2], 2u);
  EXPECT_EQ(call_log[7].a[3], 10u);
  cue(fn, 1032, 0.0f);
  EXPECT_EQ(call_log[13].a[1], 280u);
  cue(fn, 1063, 0.0f);
  EXPECT_EQ(call_log[1].a[1], 28u);
  EXPECT_EQ(call_log[1].a[2], 18u);
  EXPECT_EQ(call_log[1].a[3], 0u);
  psp_store_u8(ACTOR + 1936, 3);
  cue(fn, 1001, 0.0f);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTCuesTest, SoundCuesOfTheStateDependentMotions) {
  const u32 fn = gt::actor_motion_sound_cues::address;
  // Kind 70, action set 6 and action number 8 together send motion 1021 to the other sound
  // routine; changing just the number to 7 below brings the ordinary one back.
  psp_store_u8(ACTOR + 488, 70);
  psp_store_u8(ACTOR + 664, 6);
  psp_store_u8(ACTOR + 665, 8);
  cue(fn, 1021, 0.0f);
  ASSERT_EQ(call_log.size(), 4u);
  for (const guest_call& c : call_log) EXPECT_EQ(c.fn, gt::actor_motion_frame_sound_d::address);
  EXPECT_EQ(call_log[2].a[1], 138u);
  psp_store_u8(ACTOR + 665, 7);
  cue(fn, 1021, 0.0f);
  for (const guest_call& c : call_log) EXPECT_EQ(c.fn, gt::actor_frame_sound_at_joint::address);
  psp_store_u8(ACTOR + 488, 25);
  // 12 and 13 lie on either side of the limit, and 200 shows that the state byte is compared
  // unsigned. The action set is still 6 from above.
  for (const auto& [step_byte, n] : {std::pair<u32, u32>{12, 2}, std::pair<u32, u32>{13, 0}, std::pair<u32, u32>{200, 0}}) {
    psp_store_u16(ACTOR + 804, 1065);
    // The method is run directly here, not through the helper, so the log has to be emptied by
    // hand.
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    run(fn);
    EXPECT_EQ(call_log.size(), n) << step_byte;
  }
  // With action set 5 the same kind and state byte no longer silence the motion, and both cues go
  // out.
  psp_store_u8(ACTOR + 664, 5);
  psp_store_u8(ACTOR + 469, 13);
  call_log.clear();
  reg(R_A0) = ACTOR;
  run(fn);
  EXPECT_EQ(call_log.size(), 2u);
}

}  // namespace
