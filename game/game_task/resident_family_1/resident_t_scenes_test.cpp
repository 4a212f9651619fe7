/*
 * Runs the two scene dispatchers against a fake actor in guest memory and checks what each step
 * leaves behind. The fixture fills both step tables and swaps the called functions for logging
 * fakes, so a test pokes actor fields, runs one update at a chosen step, then compares fields and
 * logged calls. A repeated update goes on from the state the last one left, and log checks cover
 * only the latest update. Because the step is passed in, steps can be tested out of story order,
 * with timers preset to 1 or 2 to skip the long waits.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

// Entry i becomes the jump target of step i, so order matters, and the length must match the bound
// of 15 that the dispatcher test checks.
constexpr u32 A_STEPS[15] = {0x09b03948, 0x09b039bc, 0x09b03a20, 0x09b03a5c, 0x09b03a84, 0x09b03b04, 0x09b03b58, 0x09b03bbc,
                             0x09b03c30, 0x09b03c94, 0x09b03d08, 0x09b03d70, 0x09b03dd8, 0x09b03e4c, 0x09b03e90};
constexpr u32 B_STEPS[16] = {0x09b03fa0, 0x09b0400c, 0x09b0404c, 0x09b04084, 0x09b040e8, 0x09b0414c, 0x09b041b0, 0x09b04214,
                             0x09b04290, 0x09b042fc, 0x09b04324, 0x09b04398, 0x09b04400, 0x09b04494, 0x09b044e4, 0x09b04534};
const u32 SCENE_A = gt::scripted_scene_a_dispatch::address;
const u32 SCENE_B = gt::scripted_scene_b_dispatch::address;

// Holds arguments a1 to a3 of one layer-motion call. The defaulted equality lets whole vectors of
// calls be compared, so an extra, lost or reordered call fails the test.
struct Layer {
  u32 motion, blend, start;
  bool operator==(const Layer&) const = default;
};

class ResidentTScenesTest : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    for (u32 i = 0; i < 15; ++i) psp_store_u32(SCENE_A_STEPS + 4 * i, A_STEPS[i]);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(SCENE_B_STEPS + 4 * i, B_STEPS[i]);
    // The inner lambda runs long after this helper has returned, so it must capture fn by value.
    // Every fake registered here also checks that a0 is the actor.
    auto logged = [this](u32 fn) {
      fake_logged(fn, "", [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // Layer records stop at a3, so the fifth argument, passed in t0, is checked here at call
        // time.
        if (fn == gt::actor_set_layer_motion::address) {
          EXPECT_EQ(reg(R_T0), 0u);
        }
      });
    };
    for (const u32 fn : std::initializer_list<u32>{gt::actor_set_layer_motion::address, gt::actor_reset_size_percent::address,
                         gt::actor_move_by_velocity::address, ge::actor_clear_velocity_acceleration::address,
                         gt::path_track_move_start::address, gt::path_track_turn_start::address,
                         gt::path_track_move_step::address, gt::path_track_turn_step::address}) {
      logged(fn);
    }
  }
  // Keeps call order. An empty result means the latest update started no layer motion.
  std::vector<Layer> layers() const {
    std::vector<Layer> out;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::actor_set_layer_motion::address) out.push_back({c.a[1], c.a[2], c.a[3]});
    }
    return out;
  }
  // Exact float comparison works because placements are stored constants, not computed values. The
  // yaw is compared as a full 32-bit word.
  void expect_at(float x, float y, float z, u32 yaw_word) {
    EXPECT_EQ(psp_load_float(ACTOR + 512), x);
    EXPECT_EQ(psp_load_float(ACTOR + 516), y);
    EXPECT_EQ(psp_load_float(ACTOR + 520), z);
    EXPECT_EQ(yaw(), yaw_word);
  }
  // Runs a countdown step whose timer is at 2: the first update holds, the second advances.
  void countdown(u32 fn, u32 s) {
    // Trace: 2 drops to 1 and the step holds; 1 drops to 0 and it advances. The advancing step may
    // load a new timer, which callers check afterwards.
    psp_store_u32(ACTOR + 1044, 2);
    update(fn, s);
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(step(), s);
    EXPECT_EQ(timer(), 1u);
    again(fn);
    EXPECT_EQ(step(), s + 1);
  }
};

TEST_F(ResidentTScenesTest, DispatchersHoldTheActorAndBoundTheirSteps) {
  for (const auto& [fn, bound] : {std::pair<u32, u32>{SCENE_A, 15}, std::pair<u32, u32>{SCENE_B, 16}}) {
    // The first value past the table pins the comparison: if step 15 of scene A passed the bound,
    // it would jump through a word beyond the 15 entries.
    for (const u32 s : {bound, bound + 1, 255u}) {
      // Zeroed on each pass, so the fives below prove that this update wrote the holds even though
      // no step ran.
      psp_store_u8(ACTOR + 1204, 0);
      psp_store_u16(ACTOR + 862, 0);
      psp_store_u16(ACTOR + 698, 0);
      update(fn, s);
      EXPECT_TRUE(call_log.empty());
      EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
      EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
      EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
      EXPECT_EQ(step(), s);
    }
  }
}

TEST_F(ResidentTScenesTest, SceneAOpensAndTeleports) {
  // With all four low bits set, the result 0xC shows that bits 0 and 1 are cleared and bits 2 and
  // 3 survive. Scene B clears bit 1 alone, giving 0xD.
  psp_store_u32(ACTOR + 1040, 0xF);
  psp_store_u8(ACTOR + 640, 2);
  update(SCENE_A, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_reset_size_percent::address, gt::actor_set_motion::address}));
  EXPECT_EQ(motions(), std::vector<u32>{11});
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xCu);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  expect_at(12267.0f, -88.0f, 11254.0f, 0x85B0);
  EXPECT_EQ(timer(), 444u);
  EXPECT_EQ(step(), 1u);

  countdown(SCENE_A, 1);
  expect_at(8747.0f, -88.0f, 6180.0f, 0xC2AC);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1004, 0, 60}}));
  EXPECT_EQ(timer(), 128u);
  countdown(SCENE_A, 2);
  EXPECT_EQ(layers(), (std::vector<Layer>{{21, 40, 0}}));
  EXPECT_EQ(timer(), 37u);
  countdown(SCENE_A, 3);
  EXPECT_EQ(timer(), 17u);
  psp_store_u32(ACTOR + 1044, 0xFFFFFFF0);  // below 0: advances at once
  // The timer is minus 16 when read as signed; an unsigned read would see a huge count and hold
  // the step.
  update(SCENE_A, 8);
  EXPECT_EQ(step(), 9u);
  expect_at(11615.3f, -88.0f, 10181.0f, 0xBEF0);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1013, 0, 19}}));
  EXPECT_EQ(timer(), 51u);
  countdown(SCENE_A, 11);
  expect_at(8363.1f, -123.75f, 9723.5f, 0xA801);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1013, 0, 38}}));
}

TEST_F(ResidentTScenesTest, SceneATurnsAndCountsInItsMiddleSteps) {
  psp_store_u32(ACTOR + 1044, 2);
  // A yaw above 16 bits shows that the turn adds to the whole word: masking to 16 bits would leave
  // 257 instead of 0x10101.
  psp_store_u32(ACTOR + 500, 0x10000);
  update(SCENE_A, 4);
  EXPECT_EQ(yaw(), 0x10000u + 257);
  EXPECT_EQ(step(), 4u);
  psp_store_u16(ACTOR + 1940, 9);
  again(SCENE_A);  // the timer reaches 0: one more turn, then the teleport
  EXPECT_EQ(layers(), (std::vector<Layer>{{22, 0, 0}}));
  expect_at(12933.0f, -88.0f, 10907.0f, 23375);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1940), 0u);
  EXPECT_EQ(step(), 5u);
  psp_store_u32(ACTOR + 1044, 0);  // below 0 at once: no turn
  update(SCENE_A, 4);
  EXPECT_EQ(yaw(), 23375u);

  frame = 10.0f;
  update(SCENE_A, 5);
  EXPECT_EQ(frames_asked(), std::vector<float>{40.0f});
  EXPECT_EQ(psp_load_u16(ACTOR + 1940), 1u);
  EXPECT_EQ(step(), 5u);
  // 39.5 already counts as reaching frame 40. The counter rises on this update too and carries on
  // into step 6 without a reset.
  frame = 39.5f;
  again(SCENE_A);
  EXPECT_EQ(psp_load_u16(ACTOR + 1940), 2u);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1021, 20, 0}}));
  EXPECT_EQ(step(), 6u);

  psp_store_u32(ACTOR + 500, 0);
  // The counter is raised before it is tested: 49 becomes 50 and does not turn, then 51 adds the
  // first 256.
  psp_store_u16(ACTOR + 1940, 49);
  again(SCENE_A);  // 50
  EXPECT_EQ(yaw(), 0u);
  again(SCENE_A);  // 51
  EXPECT_EQ(yaw(), 256u);
  // Counts 114 and 115 each add 256, taking the yaw from 256 to 768. At 115 the step both turns
  // and advances.
  psp_store_u16(ACTOR + 1940, 113);
  again(SCENE_A);  // 114
  EXPECT_EQ(step(), 6u);
  again(SCENE_A);  // 115
  EXPECT_EQ(yaw(), 768u);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1013, 10, 0}}));
  EXPECT_EQ(step(), 7u);
  again(SCENE_A);  // 116
  EXPECT_EQ(step(), 7u);
  // Step 7 continues the same count: 116 held it, while this preset becomes 121 and lets it
  // advance.
  psp_store_u16(ACTOR + 1940, 120);
  again(SCENE_A);
  EXPECT_EQ(step(), 8u);
  expect_at(12673.0f, -88.0f, 11494.0f, 0xA4B2);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1013, 0, 55}}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1940), 0u);
  EXPECT_EQ(timer(), 35u);
  psp_store_u16(ACTOR + 1940, 0xFFF0);  // read signed
  // Minus 16 rises to minus 15, below the turning range. Read unsigned it would be 65521, past the
  // limit, and the step would advance.
  update(SCENE_A, 6);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(yaw(), 0xA4B2u);
}

TEST_F(ResidentTScenesTest, SceneAWalksItsPaths) {
  psp_store_u8(ACTOR + 1198, 0xFF);  // the slot is the low byte, signed
  psp_store_u32(ACTOR + 500, 0x12345);
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_A, 9);
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gt::actor_set_layer_motion::address, gt::path_track_move_start::address,
                              gt::path_track_turn_start::address, ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(layers(), (std::vector<Layer>{{1063, 6, 0}}));
  // The slot byte 0xFF is sign-extended to minus 1; zero extension would pass 255.
  EXPECT_EQ(call_log[1].a[1], 0xFFFFFFFFu);
  EXPECT_EQ(call_log[1].a[2], 0u);
  EXPECT_EQ(call_log[2].a[2], 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 2032), 0u);
  // The yaw is copied unmasked into the middle word of a three-word block, with zeros around it.
  // Step 10 passes the address of this block to the velocity move.
  EXPECT_EQ(psp_load_u32(ACTOR + 2036), 0x12345u);
  EXPECT_EQ(psp_load_u32(ACTOR + 2040), 0u);
  EXPECT_EQ(timer(), 20u);

  psp_store_u8(ACTOR + 1198, 1);
  psp_store_u32(ACTOR + 1044, 2);
  update(SCENE_A, 10);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::path_track_move_step::address, gt::actor_move_by_velocity::address,
                                            gt::path_track_turn_step::address}));
  EXPECT_EQ(call_log[0].a[1], 1u);
  EXPECT_EQ(call_log[1].a[1], ACTOR + 2032);
  EXPECT_EQ(call_log[2].a[1], 1u);
  EXPECT_EQ(step(), 10u);
  again(SCENE_A);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1064, 6, 0}}));
  EXPECT_EQ(timer(), 86u);
  EXPECT_EQ(step(), 11u);

  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_A, 12);
  // Here the velocity is cleared before the path tracks start, whereas step 9 clears it after
  // them.
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gt::actor_set_layer_motion::address, ge::actor_clear_velocity_acceleration::address,
                              gt::path_track_move_start::address, gt::path_track_turn_start::address}));
  EXPECT_EQ(call_log[2].a[2], 2u);
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_A, 13);
  // Unlike step 10, this walk makes no velocity move between the two track steps.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::path_track_move_step::address, gt::path_track_turn_step::address}));
  EXPECT_EQ(timer(), 110u);
  EXPECT_EQ(step(), 14u);
}

TEST_F(ResidentTScenesTest, ScenesFadeOutIntoTheEmptyAction) {
  for (const auto& [fn, s] : {std::pair<u32, u32>{SCENE_A, 14}, std::pair<u32, u32>{SCENE_B, 15}}) {
    psp_store_u8(ACTOR + 560, 200);
    psp_store_u32(ACTOR + 1044, 110);
    update(fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 200u);  // 109: not yet
    // The timer drops to 99, and 99 / 100 * 255 = 252.45 truncates to 252.
    psp_store_u32(ACTOR + 1044, 100);
    update(fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 252u);
    EXPECT_TRUE(call_log.empty());
    psp_store_u32(ACTOR + 1044, 1);
    // All bits set, so the result shows that only bit 15 is cleared.
    psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
    update(fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
    EXPECT_EQ(change(), (std::vector<u32>{5, 3, 4}));
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
    // The step number stays put; the scene is left through the action change, not by advancing.
    EXPECT_EQ(step(), s);
  }
}

TEST_F(ResidentTScenesTest, SceneBDrivesTheMotionSpeed) {
  psp_store_u32(ACTOR + 1040, 0xF);
  psp_store_float(ACTOR + 1200, 1.0f);
  psp_store_u8(ACTOR + 640, 2);
  update(SCENE_B, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(motions(), std::vector<u32>{11});
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xDu);
  expect_at(13153.042f, -88.0f, 13025.77f, 0x4333);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
  EXPECT_EQ(timer(), 352u);
  countdown(SCENE_B, 1);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1002, 0, 130}}));

  // These two steps wait for the motion to stop rather than for a timer, and make no logged call
  // while it runs.
  for (const u32 s : {2u, 3u}) {
    running(true);
    update(SCENE_B, s);
    EXPECT_TRUE(call_log.empty());
    running(false);
    update(SCENE_B, s);
    EXPECT_EQ(step(), s + 1);
  }
  EXPECT_EQ(layers(), (std::vector<Layer>{{1011, 0, 79}}));
  expect_at(11336.93f, -88.0f, 10246.49f, 0x85B0);
  EXPECT_EQ(timer(), 182u);

  psp_store_u32(ACTOR + 1044, 2);
  frame = 49.5f;
  update(SCENE_B, 14, 0x77);  // the frame test is asked on layer 0 whatever a1 came in
  EXPECT_EQ(frames_asked(), std::vector<float>{50.0f});
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
  EXPECT_EQ(step(), 14u);
  // Restored to 1 to show that an update short of frame 50 leaves the speed alone. The timer still
  // reaches 0 and advances the step.
  psp_store_float(ACTOR + 1200, 1.0f);
  frame = 10.0f;
  again(SCENE_B);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  EXPECT_EQ(step(), 15u);
  EXPECT_EQ(timer(), 110u);
}

TEST_F(ResidentTScenesTest, SceneBWalksWithTheGroundByteRaised) {
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_B, 7);
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gt::actor_set_layer_motion::address, gt::path_track_move_start::address,
                              gt::path_track_turn_start::address, ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(call_log[1].a[2], 1u);
  // The byte is raised to 2 when a walk starts and must be back at 0 when that walk ends, as steps
  // 8 and 12 check.
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_B, 8);
  EXPECT_EQ(count(gt::actor_move_by_velocity::address), 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1064, 6, 0}}));
  countdown(SCENE_B, 9);
  EXPECT_EQ(timer(), 70u);
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_B, 10);
  expect_at(8513.86f, -88.0f, 8128.16f, 0xDBBD);
  EXPECT_EQ(psp_load_u32(ACTOR + 2036), 0xDBBDu);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1064, 0, 189}}));
  // A yaw of 7 differs from the stored 0xDBBD, so a copy made by step 11 would show up in the
  // check below.
  psp_store_u32(ACTOR + 500, 7);
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_B, 11);
  EXPECT_EQ(psp_load_u32(ACTOR + 2036), 0xDBBDu);  // not rewritten
  EXPECT_EQ(call_log[1].a[2], 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(timer(), 12u);
  psp_store_u32(ACTOR + 1044, 1);
  update(SCENE_B, 12);
  expect_at(9376.9f, -88.0f, 8711.0f, 0xDBBD);
  EXPECT_EQ(layers(), (std::vector<Layer>{{1065, 0, 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(timer(), 101u);
  countdown(SCENE_B, 13);
  expect_at(9988.79f, -88.0f, 8497.7f, 0x1000);
  EXPECT_EQ(timer(), 190u);
  const u32 timers[3] = {121, 35, 51};
  // Each step starts with its timer at 1, so one update finishes it. The placement checked after
  // the loop is the one step 6 leaves.
  for (const u32 s : {4u, 5u, 6u}) {
    psp_store_u32(ACTOR + 1044, 1);
    update(SCENE_B, s);
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_EQ(layers()[0].motion, 1013u);
    EXPECT_EQ(timer(), timers[s - 4]);
    EXPECT_EQ(step(), s + 1);
  }
  expect_at(11665.6f, -88.0f, 11284.0f, 0xA800);
  EXPECT_EQ(timer(), 51u);
}

}  // namespace
