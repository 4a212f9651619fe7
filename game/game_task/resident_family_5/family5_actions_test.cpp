// The family-5 residents' handlers of actions 2, 3, 4 and 7 and their routines, frame by frame:
// the handlers' choice by sub-action (and the case tables they jump through), each routine's
// steps with their motions, waits, counters and requests, the braking rule and the turns by
// quadrant and side.
#include "game/game_task/resident_family_5/family5_test_fixture.h"

namespace {

using namespace family5_test;
namespace gt = game::game_task;

// Sub-actions past the last case, here 4 and 255, run nothing.
TEST_F(Family5Test, Action2ChoosesBySubAction) {
  const struct { u32 sub; Log want; } rows[] = {
      {0, {"sub0 0"}}, {1, {"sub1 1"}}, {2, {"sub2 2"}}, {3, {"sub3 3"}}, {4, {}}, {255, {}}};
  for (const auto& r : rows) {
    psp_store_u8(ACTOR + 665, r.sub);
    EXPECT_EQ(frame(gt::action2_dispatch::address), r.want) << r.sub;
  }
}

TEST_F(Family5Test, Action3JumpsThroughItsCaseTable) {
  // These are addresses of the case labels inside the handler, 16 bytes apart, not of separate
  // functions. Sub-actions 7 and 200 must be turned away before the table is read.
  const u32 cases[] = {0x09b5ee6c, 0x09b5ee7c, 0x09b5ee8c, 0x09b5ee9c, 0x09b5eeac, 0x09b5eebc, 0x09b5eecc};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0FAF0 + 4 * i, cases[i]);
  // Step 1 of the advance names the variant by the task object it makes.
  const struct { u32 sub; Log want; } rows[] = {
      {0, {"task31 3", "approach 64 0"}}, {1, {"task31 4", "approach 64 0"}}, {2, {"task31 5", "approach 64 0"}},
      {3, {"task31 5", "approach 64 0"}}, {4, {"task31 5", "approach 64 0"}}, {5, {"task31 5", "approach 64 0"}},
      {6, {"task31 1"}}, {7, {}}, {200, {}}};
  // Step, counter and motion frame are set again for each row because the routine run by the row
  // before may have changed them. A counter of 5 cannot run out within the one frame, and frame 0
  // is where the turn of sub-action 6 makes its task object.
  for (const auto& r : rows) {
    psp_store_u8(ACTOR + 665, r.sub);
    set_step(1);
    set_counter(5);
    current = 0.0f;
    EXPECT_EQ(frame(gt::action3_dispatch::address), r.want) << r.sub;
  }
}

TEST_F(Family5Test, AdvanceWithTaskObject) {
  saved_ra_check = true;
  psp_store_u8(ACTOR + 640, 9);
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"motion 15 10 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  a1 = 1;
  // Step 1 makes the task object and goes straight on into the approach of step 2, so the first
  // frame already counts 3 down to 2. The two frames after it reach 0 and start motion 16.
  set_counter(3);
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"task31 4", "approach 64 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(counter(), 2u);
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"approach 64 0"}));
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"approach 64 0", "motion 16 10 0"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{}));
  end_layer0();
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"enter01"}));
  // The approach's end forces the counter to 1, which runs out on the same frame; an unknown
  // variant makes no task object.
  play_layer0();
  set_step(1);
  a1 = 3;
  set_counter(100);
  // The low byte of 0x101 is 1, which ends the approach: 100 is replaced by 1 and counted to 0 in
  // the same frame.
  approach = 0x101;
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"approach 64 0", "motion 16 10 0"}));
  EXPECT_EQ(counter(), 0u);
  // A result of 2 is not taken as the end, since that would leave the counter at 0. Instead 0 is
  // counted down to -1, and a value below zero also counts as run out.
  approach = 2;
  set_step(2);
  set_counter(0);
  EXPECT_EQ(frame(gt::task_object_advance_sequence::address), (Log{"approach 64 0", "motion 16 10 0"}));
  EXPECT_EQ(counter(), 0xFFFFFFFFu);
}

TEST_F(Family5Test, QuadrantTurn) {
  saved_ra_check = true;
  // One case: the starting yaw and the facing wanted, then the quadrant stored at +1986, the
  // motion, and the yaw added per frame in steps 2 and 3.
  struct Row { u32 yaw, toward; u32 q, motion; s32 turn2, turn3; };
  // The quadrant comes from the low 16 bits of toward - yaw: below 0x4000 is 0, below 0x8000 is 2,
  // below 0xC000 is 3, and the rest is 1. The first row, 0x3FFF - 0x10000, has the low half 0x3FFF
  // and so gives 0.
  const Row rows[] = {
      {0x10000, 0x3FFF, 0, 18, 230, 860},   {0, 0x4000, 2, 18, 230, 2350}, {0, 0x8000, 3, 19, -230, -2350},
      {0x1000, 0xC000 + 0x1000, 1, 19, -230, -860}, {5, 5, 0, 18, 230, 860}, {0, 0xFFFF, 1, 19, -230, -860},
  };
  for (const Row& r : rows) {
    set_step(0);
    psp_store_u32(ACTOR + 500, r.yaw);
    toward = r.toward;
    EXPECT_EQ(frame(gt::quadrant_turn_sequence::address), (Log{"motion " + std::to_string(r.motion) + " 0 0"}));
    EXPECT_EQ(psp_load_u8(ACTOR + 1986), r.q);
    current = 0.0f;
    EXPECT_EQ(frame(gt::quadrant_turn_sequence::address), (Log{"task31 1"}));
    EXPECT_EQ(psp_load_u32(ACTOR + 500), r.yaw + static_cast<u32>(r.turn2));
    // Frame 60 ends the first turn but still adds its share, so two frames have added 2 * 230 or 2
    // * -230 by the time step 3 is reached.
    current = 60.0f;
    EXPECT_EQ(frame(gt::quadrant_turn_sequence::address), (Log{}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), r.yaw + 2 * static_cast<u32>(r.turn2));
    // The closing window: from frame 142 up to but not at 164.
    const u32 before = psp_load_u32(ACTOR + 500);
    // Of these four frames only 142 and 163 turn the actor, which is why the total is twice turn3,
    // for example -4700 for quadrant 3.
    for (f32 c : {141.0f, 142.0f, 163.0f, 164.0f}) {
      current = c;
      frame(gt::quadrant_turn_sequence::address);
    }
    EXPECT_EQ(psp_load_u32(ACTOR + 500), before + 2 * static_cast<u32>(r.turn3));
    end_layer0();
    EXPECT_EQ(frame(gt::quadrant_turn_sequence::address), (Log{"enter01"}));
    // Layer 0 must be running again, or the next row would find its motion already ended.
    play_layer0();
  }
}

TEST_F(Family5Test, TurnBySide) {
  saved_ra_check = true;
  // The low 16 bits of direction - yaw choose the motion: up to and including 0x6000 is 60, from
  // 0x6001 to 0x9FFF is 20, and from 0xA000 is 61. In the sixth row 0x9234 - 0x11234 leaves
  // 0x8000, so 20.
  const struct { u32 direction, yaw, motion; } rows[] = {
      {0x6000, 0, 60}, {0x6001, 0, 20}, {0x9FFF, 0, 20}, {0xA000, 0, 61}, {0x1234, 0x1234, 60},
      {0x9234, 0x11234, 20}, {0, 0x1, 61}};
  for (const auto& r : rows) {
    // Each row starts from step 0, because the first step moves on to the wait for layer 0 that is
    // checked after the loop.
    set_step(0);
    psp_store_u8(ACTOR + 640, 7);
    psp_store_u16(ACTOR + 864, r.direction);
    psp_store_u32(ACTOR + 500, r.yaw);
    EXPECT_EQ(frame(0x09b5eee0), (Log{"motion " + std::to_string(r.motion) + " 0 0", "begin"})) << r.direction;
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  }
  EXPECT_EQ(frame(0x09b5eee0), (Log{}));
  end_layer0();
  EXPECT_EQ(frame(0x09b5eee0), (Log{"enter01"}));
}

TEST_F(Family5Test, KnockbackWithLanding) {
  saved_ra_check = true;
  // 0x7FFF is the last value of the lower half and gives motion 62; KnockbackDirect uses 0x8000,
  // the first of the upper half, and gets 67.
  psp_store_u16(ACTOR + 864, 0x7FFF);
  psp_store_u8(ACTOR + 640, 7);
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{"motion 62 0 0", "begin"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  current = 9.0f;
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{}));
  current = 10.0f;
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{"launch"}));
  // Braking: a product of 0 or more clears the z acceleration; x is left.
  const struct { f32 vz, az, after; } brakes[] = {
      {2.0f, -1.0f, -1.0f}, {2.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {std::numeric_limits<f32>::quiet_NaN(), -1.0f, -1.0f}};
  for (const auto& b : brakes) {
    psp_store_float(ACTOR + 584, b.vz);
    psp_store_float(ACTOR + 600, b.az);
    psp_store_float(ACTOR + 576, 1.0f);
    psp_store_float(ACTOR + 592, 1.0f);
    EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{"gravity"}));
    EXPECT_EQ(psp_load_float(ACTOR + 600), b.after);
    EXPECT_EQ(psp_load_float(ACTOR + 592), 1.0f);
  }
  landed = 1;
  // Set again because landing clears this byte a second time, apart from the clearing in the first
  // step.
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{"gravity", "motion 63 6 0"}));
  EXPECT_EQ(counter(), 150u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  // 149 frames take the counter from 150 to 1, and the next one brings it to 0 and starts motion
  // 66. ASSERT stops at the first wrong frame instead of reporting the same failure again and
  // again.
  for (int i = 0; i < 149; ++i) ASSERT_EQ(frame(gt::knockback_landing_sequence::address), (Log{}));
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{"motion 66 6 0"}));
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{}));
  end_layer0();
  EXPECT_EQ(frame(gt::knockback_landing_sequence::address), (Log{"enter01"}));
}

TEST_F(Family5Test, KnockbackDirect) {
  saved_ra_check = true;
  psp_store_u16(ACTOR + 864, 0x8000);
  psp_store_u8(ACTOR + 640, 7);
  // Launch and motion share the first frame here, and the byte at +640 keeps its 7, unlike in the
  // form that waits for frame 10.
  EXPECT_EQ(frame(gt::knockback_landing_sequence_direct::address), (Log{"motion 67 0 10", "launch", "begin"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 7u);
  landed = 1;
  EXPECT_EQ(frame(gt::knockback_landing_sequence_direct::address), (Log{"gravity", "motion 63 6 0"}));
  set_counter(1);
  EXPECT_EQ(frame(gt::knockback_landing_sequence_direct::address), (Log{"motion 66 6 0"}));
  end_layer0();
  EXPECT_EQ(frame(gt::knockback_landing_sequence_direct::address), (Log{"enter01"}));
}

TEST_F(Family5Test, TimedHolds) {
  saved_ra_check = true;
  psp_store_u16(ACTOR + 864, 0xF000);
  // The hold's length is set before its first step, which leaves it untouched; the two frames
  // after that count 2 down to 0 and send the request.
  set_counter(2);
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(frame(gt::timed_hold_request_0_16::address), (Log{"b975 4", "motion 71 0 0", "begin"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  // The yaw becomes the direction plus half a turn, 0xF000 + 0x8000, and is stored without
  // wrapping to 16 bits.
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x17000u);
  EXPECT_EQ(frame(gt::timed_hold_request_0_16::address), (Log{"b975 4", "kindfx 2"}));
  EXPECT_EQ(frame(gt::timed_hold_request_0_16::address), (Log{"b975 4", "kindfx 2", "req 0 16 4"}));
  EXPECT_EQ(frame(gt::timed_hold_request_0_16::address), (Log{"b975 4"}));
  // In step 2 the request is sent again once the byte at +1755 is set, and the step does not move
  // on.
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(frame(gt::timed_hold_request_0_16::address), (Log{"b975 4", "req 0 16 4"}));
  EXPECT_EQ(step(), 2u);
  set_step(9);
  EXPECT_EQ(frame(gt::timed_hold_request_0_16::address), (Log{"b975 4"}));

  set_step(0);
  psp_store_u8(ACTOR + 1755, 0);
  // The low halfword is 0x8005, which reads as -32763 when signed.
  set_counter(0x18005);  // the object gets the low halfword, signed
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(frame(gt::timed_hold_request_0_17::address), (Log{"motion 71 0 0", "begin", "c18 1 0 -32763 100 2.2"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  set_counter(1);
  EXPECT_EQ(frame(gt::timed_hold_request_0_17::address), (Log{"req 0 17 4"}));
  EXPECT_EQ(frame(gt::timed_hold_request_0_17::address), (Log{}));
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(frame(gt::timed_hold_request_0_17::address), (Log{"req 0 17 4"}));
}

TEST_F(Family5Test, FlaggedMotionCountdown) {
  saved_ra_check = true;
  // Just bit 1 is cleared, so 7 becomes 5.
  psp_store_u32(ACTOR + 1040, 0x7);
  set_counter(2);
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522", "begin", "motion 20 0 0", "fset 131072"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x5u);
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522"}));
  // The counter stands still while motion 20 plays and on the frame that switches to motion 71, so
  // its 2 lasts for the two frames that follow. The flag value 131072 is set with the first motion
  // and cleared with the second.
  end_layer0();
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522", "motion 71 0 0", "fclr 131072"}));
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522"}));
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522", "req 0 13 4"}));
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522"}));
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522", "req 0 13 4"}));
  set_step(4);
  EXPECT_EQ(frame(gt::flagged_motion_countdown::address), (Log{"b1522"}));
}

TEST_F(Family5Test, Action4JumpsThroughItsCaseTable) {
  const u32 cases[] = {gt::action4_case0::address, gt::action4_case1::address, gt::action4_case2::address,
                       gt::action4_case3::address, gt::action4_case4::address, gt::action4_case5::address};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0FB10 + 4 * i, cases[i]);
  // 0x4000 lies in the range that gives motion 60 for the turn and 62 for both knock-backs, so the
  // first three rows rest on this value.
  psp_store_u16(ACTOR + 864, 0x4000);
  // Set once for all rows, as the first steps do not count it down: case 4 still hands on 5.
  set_counter(5);
  const struct { u32 sub; Log want; } rows[] = {
      {0, {"motion 60 0 0", "begin"}}, {1, {"motion 62 0 0", "begin"}}, {2, {"motion 62 0 10", "launch", "begin"}},
      {3, {"b975 4", "motion 71 0 0", "begin"}}, {4, {"motion 71 0 0", "begin", "c18 1 0 5 100 2.2"}},
      {5, {"b1522", "begin", "motion 20 0 0", "fset 131072"}}, {6, {}}, {99, {}}};
  for (const auto& r : rows) {
    // Each case moves its own step on, so without this the next row would start in the middle of a
    // sequence.
    set_step(0);
    psp_store_u8(ACTOR + 665, r.sub);
    EXPECT_EQ(frame(gt::action4_dispatch::address), r.want) << r.sub;
  }
}

TEST_F(Family5Test, Action7KnowsOnlySubAction16) {
  // 15 and 17 are the direct neighbours of the one accepted value, so a range test in place of an
  // equality would show up here.
  for (u32 sub : {0u, 15u, 16u, 17u}) {
    psp_store_u8(ACTOR + 665, sub);
    EXPECT_EQ(frame(gt::action7_dispatch::address), sub == 16 ? Log{"req 0 1 0"} : Log{}) << sub;
  }
  EXPECT_EQ(frame(gt::request_action_0_1_now::address), (Log{"req 0 1 0"}));
}

}  // namespace
