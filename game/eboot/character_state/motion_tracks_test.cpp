// Key tracks sampled at the motion's frame, the held prop's shapes, the counter and action levels
// and the per-frame motion bookkeeping.
#include <gtest/gtest.h>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs the motion, prop and level routines against hand-built guest memory and checks what they
// write, return or call. Arguments go into guest registers, call() runs the routine at its guest
// address, and results come back through v0, memory or the call log. Callees are replaced by
// fakes, chiefly the frame-reached test, which reads the frame at C + 144 and the gate at C + 190,
// so those two fields steer both the track sampling and the choice of prop part. SetUp first
// stores the pointers that lead to GS and MANAGER.
constexpr u32 C = 0x08B00000;
constexpr u32 GS = 0x08A80000;
constexpr u32 TRACK = 0x08B60000, OUT = 0x08B61000;
constexpr u32 MANAGER = 0x09D20000;

// The fake for the frame-reached test stands in for the animator: a test moves time by storing a
// float at C + 144, with no motion loaded.
class MotionTracksTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09D19760, MANAGER);
    // Layer 0 has reached f when f <= its frame and the gate is clear.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), C + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // The asked frame arrives in f12. Keeping the sequence lets a test prove which thresholds
      // were asked and where the routine stopped.
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = guest_regs.f[12] <= psp_load_float(C + 144) && psp_load_u8(C + 190) == 0 ? 1 : 0;
    });
  }
  // CounterLevels switches the 60 fps setting on for some cases, so it is turned off here to keep
  // a later test from starting with it.
  void TearDown() override {
    psp_set_fps60_enabled(false);
    CallLogTest::TearDown();
  }
  // A three-component key takes 16 bytes: the frame, then x, y and z. TRACK is reused between
  // tests, so a track must end with its own end key or older keys behind it would be read.
  static void key3(u32 i, f32 frame, f32 x, f32 y, f32 z) {
    const f32 v[] = {frame, x, y, z};
    for (u32 j = 0; j < 4; ++j) psp_store_float(TRACK + 16 * i + 4 * j, v[j]);
  }
  // A two-component key is 12 bytes, so the stride differs from key3 and the two layouts cannot
  // share a track.
  static void key2(u32 i, f32 frame, f32 a, f32 b) {
    const f32 v[] = {frame, a, b};
    for (u32 j = 0; j < 3; ++j) psp_store_float(TRACK + 12 * i + 4 * j, v[j]);
  }
  std::vector<f32> tested;
};

// Between two keys the value is linear: frame 17.5 is 0.75 of the way from 10 to 20, so y = 10 +
// 0.75 * 20 = 25. Before the first key, from the last real key on, or with the gate set, the
// values of the end key (frame -1) are taken instead.
TEST_F(MotionTracksTest, ThreeComponentTrack) {
  key3(0, 10.0f, 0.0f, 10.0f, -4.0f);
  key3(1, 20.0f, 100.0f, 30.0f, 4.0f);
  key3(2, -1.0f, 7.0f, 8.0f, 9.0f);
  struct Case {
    f32 frame;
    u32 gate;
    f32 x, y, z, w;
  } cases[] = {
      {9.5f, 0, 7.0f, 8.0f, 9.0f, 0.0f},  {10.0f, 0, 0.0f, 10.0f, -4.0f, 5.0f},
      {15.0f, 0, 50.0f, 20.0f, 0.0f, 5.0f}, {17.5f, 0, 75.0f, 25.0f, 2.0f, 5.0f},
      {20.0f, 0, 7.0f, 8.0f, 9.0f, 0.0f}, {15.0f, 1, 7.0f, 8.0f, 9.0f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    psp_store_float(C + 144, k.frame);
    psp_store_u8(C + 190, k.gate);
    // The 5.0 fill makes the fourth word tell the two paths apart: interpolation leaves it at 5,
    // while taking the end key clears it to 0.
    for (u32 i = 0; i < 4; ++i) psp_store_float(OUT + 4 * i, 5.0f);
    reg(R_A0) = C;
    reg(R_A1) = TRACK;
    reg(R_A2) = OUT;
    call(eb::motion_key_track_sample3::address);
    EXPECT_EQ(psp_load_float(OUT), k.x);
    EXPECT_EQ(psp_load_float(OUT + 4), k.y);
    EXPECT_EQ(psp_load_float(OUT + 8), k.z);
    EXPECT_EQ(psp_load_float(OUT + 12), k.w);
  }
}

// End frames of -1.0005 and -0.9995 still count as -1. Frame 12.5 is a quarter of the way from key
// 10 to key 20, giving 25 and -2.5.
TEST_F(MotionTracksTest, TwoComponentTrackAndEndKeyTolerance) {
  constexpr u32 A = OUT, B = OUT + 16;
  struct Case {
    f32 end_frame, frame;
    f32 a, b;
  } cases[] = {
      {-1.0f, 9.0f, 7.0f, 70.0f},    {-1.0005f, 15.0f, 50.0f, -5.0f}, {-0.9995f, 25.0f, 7.0f, 70.0f},
      {-1.0f, 12.5f, 25.0f, -2.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    key2(0, 10.0f, 0.0f, 0.0f);
    key2(1, 20.0f, 100.0f, -10.0f);
    key2(2, k.end_frame, 7.0f, 70.0f);
    psp_store_float(C + 144, k.frame);
    reg(R_A0) = C;
    reg(R_A1) = TRACK;
    reg(R_A2) = A;
    reg(R_A3) = B;
    call(eb::motion_key_track_sample2::address);
    EXPECT_EQ(psp_load_float(A), k.a);
    EXPECT_EQ(psp_load_float(B), k.b);
  }
  // A frame just outside the tolerance is a key: the walk goes on to the real end key.
  key2(0, -1.002f, 1.0f, 2.0f);
  key2(1, -1.0f, 3.0f, 4.0f);
  // Frame -5 lies before -1.002, so that key is not reached. The answer must be 3 and 4 from the
  // end key, not 1 and 2 from the key in front of it.
  psp_store_float(C + 144, -5.0f);
  reg(R_A0) = C;
  reg(R_A1) = TRACK;
  reg(R_A2) = A;
  reg(R_A3) = B;
  call(eb::motion_key_track_sample2::address);
  EXPECT_EQ(psp_load_float(A), 3.0f);
  EXPECT_EQ(psp_load_float(B), 4.0f);
  // A lone end key.
  key3(0, -1.0f, 1.5f, 2.5f, 3.5f);
  // A nonzero value goes in first, so the final check shows that the word was really cleared.
  psp_store_float(OUT + 12, 9.0f);
  reg(R_A0) = C;
  reg(R_A1) = TRACK;
  reg(R_A2) = OUT;
  call(eb::motion_key_track_sample3::address);
  EXPECT_EQ(psp_load_float(OUT + 8), 3.5f);
  EXPECT_EQ(psp_load_float(OUT + 12), 0.0f);
}

// Logs a prop draw as two entries, the joint attachment and the part, while the part draw between
// them runs for real.
class PropDrawTest : public MotionTracksTest {
 protected:
  void SetUp() override {
    MotionTracksTest::SetUp();
    log_fn(eb::actor_joint_offset_apply::address, "attach", 2, C, [this] {
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 16);
      // The matrix lives in the calling routine's stack frame at sp + 16. Keeping sp lets the
      // matrix-load fake check that the very matrix filled here is the one loaded.
      attach_sp = reg(R_SP);
      std::string s;
      for (const u32 at : {reg(R_A3), reg(R_T0), reg(R_T1)})
        for (u32 i = 0; i < 3; ++i) s += " " + std::to_string(psp_load_float(at + 4 * i));
      // Replaces the entry log_fn has just added with the joint number and the nine floats read
      // through a3, t0 and t1.
      log.back() = "attach " + std::to_string(reg(R_A2)) + s;
    });
    // The real prop_model_part_draw runs: its draw logs the part.
    fake_fn(eb::world_matrix_scaled_load::address, [this] { EXPECT_EQ(reg(R_A0), attach_sp + 16); });
    fake_fn(eb::model_part_color2_set::address, [] {});
    log_fn(eb::model_draw::address, "prop", 0, MANAGER + 0x19040,
           [this] { log.back() = "prop " + std::to_string(reg(R_A3)); });
  }
  // Clears both records first, so the expectations after a draw cover that draw alone.
  void draw(u32 motion, f32 frame, u32 mode = 0) {
    log.clear();
    tested.clear();
    psp_store_u16(C + 804, motion);
    psp_store_float(C + 144, frame);
    psp_store_u32(GS + 0x6AF14, mode);
    reg(R_A0) = C;
    call(eb::character_motion_prop_draw::address);
  }
  static std::string attach(u32 joint, const char* rest) { return "attach " + std::to_string(joint) + " " + rest; }
  u32 attach_sp = 0;
};

// Nine floats as std::to_string prints them, with six decimals, so -pi/2 must appear as -1.570796.
const char* const AT18 = "-9.200000 -1.700000 12.000000 0.000000 0.000000 -1.570796 1.000000 1.000000 1.000000";
const char* const AT18_418 = "-9.000000 -1.000000 65.000000 0.000000 3.141593 3.141593 1.000000 1.000000 1.000000";
const char* const AT14_415 = "17.000000 0.900000 22.000000 0.366519 0.174533 1.361357 1.000000 1.000000 1.000000";

// Frames sit on both sides of the switches: motion 808 gives part 131 at 19, 130 at 20, 131 again
// at 26 and 68 at 28.
TEST_F(PropDrawTest, PropShapesByMotionAndFrame) {
  struct Case {
    u32 motion;
    f32 frame;
    u32 part;
  } cases[] = {
      {804, 99.0f, 68}, {805, 0.0f, 68},  {806, 50.0f, 68}, {807, 0.0f, 68},  {807, 20.0f, 131},
      {807, 29.0f, 131}, {807, 30.0f, 130}, {808, 19.0f, 131}, {808, 20.0f, 130}, {808, 26.0f, 131},
      {808, 28.0f, 68}, {809, 35.0f, 131}, {809, 36.0f, 130}, {809, 40.0f, 131}, {809, 42.0f, 68},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.motion << " " << k.frame);
    draw(k.motion, k.frame);
    EXPECT_EQ(log, (Log{attach(18, AT18), "prop " + std::to_string(k.part)}));
  }
  // 810 only through the direct call; 0x10000 + 810 is taken as 810.
  for (const auto& [frame, part] : std::vector<std::pair<f32, u32>>{{19.0f, 131}, {20.0f, 130}, {22.0f, 131}, {24.0f, 68}}) {
    log.clear();
    psp_store_float(C + 144, frame);
    reg(R_A0) = C;
    reg(R_A1) = 0x10000 + 810;
    call(eb::character_prop_part_draw::address);
    EXPECT_EQ(log, (Log{attach(18, AT18), "prop " + std::to_string(part)}));
  }
  draw(810, 30.0f);  // not a prop motion of the routine that picks them
  EXPECT_TRUE(log.empty());
  // A gated animator gives the part before the first frame.
  psp_store_u8(C + 190, 1);
  draw(808, 30.0f);
  EXPECT_EQ(log.back(), "prop 131");
  // Thresholds are asked in rising order and the first one not reached ends the search, so only 20
  // is asked although the stored frame is 30.
  EXPECT_EQ(tested, (std::vector<f32>{20.0f}));
}

// Motion 418 shows its prop at frame 117 and no longer at 118. Motion 415 draws even at frame 500
// without asking the frame test. With the mode word at 1, 1000 is taken off the motion first: 1418
// acts as 418 and 1807 as 807, while a plain 418 matches nothing.
TEST_F(PropDrawTest, MotionsFourEighteenAndFifteen) {
  draw(418, 117.0f);
  EXPECT_EQ(log, (Log{attach(18, AT18_418), "prop 71"}));
  draw(418, 118.0f);
  EXPECT_TRUE(log.empty());
  draw(415, 500.0f);
  EXPECT_EQ(log, (Log{attach(14, AT14_415), "prop 70"}));
  EXPECT_TRUE(tested.empty());
  draw(1418, 10.0f, 1);
  EXPECT_EQ(log, (Log{attach(18, AT18_418), "prop 71"}));
  draw(418, 10.0f, 1);
  EXPECT_TRUE(log.empty());
  draw(1418, 10.0f, 0);
  EXPECT_TRUE(log.empty());
  draw(1807, 25.0f, 1);
  EXPECT_EQ(log.back(), "prop 131");
  draw(803, 25.0f);
  EXPECT_TRUE(log.empty());
  draw(1000 - 1, 25.0f, 1);  // -1 after the mode's subtraction
  EXPECT_TRUE(log.empty());
}

TEST_F(MotionTracksTest, PropModelPartDraw) {
  log_fn(eb::world_matrix_scaled_load::address, "load", 1, 0x08B70000);
  log_fn(eb::model_part_color2_set::address, "colour", 4, MANAGER + 0x19040);
  log_fn(eb::model_draw::address, "draw", 3, MANAGER + 0x19040);
  reg(R_A0) = 0;
  reg(R_A1) = 0x08B70000;
  // The part is cut to different widths: the colour call gets the low halfword, 0x2383 = 9091, and
  // the draw gets the low byte, 0x83 = 131.
  reg(R_A2) = 0x12383;
  call(eb::prop_model_part_draw::address);
  EXPECT_EQ(log, (Log{"load " + std::to_string(MANAGER + 0x19050), "colour 9091 128 128 128",
                      "draw 0 " + std::to_string(MANAGER + 0x19460) + " 131"}));
}

// Levels 1, 2 and 3 begin at 30, 60 and 80, or at 60, 120 and 160 with 60 fps on. Skill 215 raises
// the counter by a quarter, so 24 counts as 30 and reaches level 1; skill 216 lowers it, so 35
// drops to level 0. The counter is signed: 0xFFFF is -1 and gives level 0.
TEST_F(MotionTracksTest, CounterLevels) {
  u32 skill = 0;
  fake_fn(eb::player_skill_list_contains::address, [&] {
    EXPECT_EQ(reg(R_A0), C);
    // Bit 0 of the case's mask grants skill 215 and bit 1 grants 216; the capture by reference
    // lets the loop change the answer.
    reg(R_V0) = (skill & 1 && reg(R_A1) == 215) || (skill & 2 && reg(R_A1) == 216) ? 1 : 0;
  });
  struct Case {
    u32 counter, skills;
    bool fps60;
    u32 level;
  } cases[] = {
      {24, 0, false, 0}, {24, 1, false, 1}, {35, 0, false, 1}, {35, 2, false, 0}, {72, 2, false, 2},
      {72, 3, false, 3}, {29, 0, false, 0}, {30, 0, false, 1}, {59, 0, false, 1}, {60, 0, false, 2},
      {79, 0, false, 2}, {80, 0, false, 3}, {59, 0, true, 0},  {60, 0, true, 1},  {119, 0, true, 1},
      {120, 0, true, 2}, {159, 0, true, 2}, {160, 0, true, 3}, {0xFFFF, 0, false, 0}, {0x8000, 1, false, 3},  // -40,960 keeps its low halfword
      {30000, 1, false, 0},  // 37,500 wraps to a negative halfword
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.counter << " skills " << k.skills << " fps60 " << k.fps60);
    skill = k.skills;
    psp_set_fps60_enabled(k.fps60);
    psp_store_u16(C + 1650, k.counter);
    // The index at C + 486 equals the one at GS + 40, which makes this the local player's
    // character, so the level is computed anew.
    psp_store_u16(C + 486, 2);
    psp_store_u8(GS + 40, 2);
    // 9 is outside the levels 0 to 3, so a level that was not stored, or a kept one that was
    // overwritten, shows up.
    psp_store_u8(C + 1550, 9);
    reg(R_A0) = C;
    call(eb::player_counter_level_sync::address);
    EXPECT_EQ(reg(R_V0), k.level);
    EXPECT_EQ(psp_load_u8(C + 1550), k.level);
    // Another player's character answers its kept level.
    psp_store_u8(GS + 40, 1);
    psp_store_u8(C + 1550, 9);
    reg(R_A0) = C;
    call(eb::player_counter_level_sync::address);
    EXPECT_EQ(reg(R_V0), 9u);
    EXPECT_EQ(psp_load_u8(C + 1550), 9u);
  }
}

// Only set 1 gives a level, chosen by the action number. Motions 1427, 1428 and 1432 force 0, and
// motion 1412 holds the level at 0 until frame 72.
TEST_F(MotionTracksTest, ActionLevels) {
  struct Case {
    u32 set, number, motion;
    f32 frame;
    u32 gate, level;
  } cases[] = {
      {1, 39, 5, 0, 0, 3},     {1, 36, 5, 0, 0, 3},     {1, 22, 5, 0, 0, 3},  {1, 7, 5, 0, 0, 3},
      {1, 4, 5, 0, 0, 2},      {1, 5, 5, 0, 0, 1},      {1, 6, 5, 0, 0, 1},   {1, 8, 5, 0, 0, 0},
      {2, 39, 5, 0, 0, 0},     {0, 4, 5, 0, 0, 0},      {1, 39, 1427, 0, 0, 0}, {1, 39, 1428, 0, 0, 0},
      {1, 39, 1432, 0, 0, 0},  {1, 39, 1412, 71.0f, 0, 0}, {1, 39, 1412, 72.0f, 0, 3}, {1, 4, 1412, 90.0f, 0, 2},
      {1, 8, 1412, 90.0f, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.set << " " << k.number << " " << k.motion << " " << k.frame);
    psp_store_u8(C + 664, k.set);
    psp_store_u8(C + 665, k.number);
    psp_store_u16(C + 804, k.motion);
    psp_store_float(C + 144, k.frame);
    psp_store_u8(C + 190, k.gate);
    reg(R_A0) = C;
    call(eb::actor_action_level_get::address);
    EXPECT_EQ(reg(R_V0), k.level);
  }
}

// The motion id is copied to C + 1668 in all cases. The countdown stops at 0 and is unsigned, so
// 0xFFFF becomes 0xFFFE. The update runs only when the record match answers exactly 1: the case
// answering 2 expects no call.
TEST_F(MotionTracksTest, MotionTick) {
  constexpr u32 VT = 0x08B80000;
  psp_store_u32(C, VT);
  // The update is reached through the object's virtual table, so the slot at +116 must hold an
  // address that log_fn has hooked.
  psp_store_u32(VT + 116, 0x08B81000);
  log_fn(0x08B81000, "area_update", 0, C);
  u32 here = 1;
  fake_fn(eb::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), C);
    reg(R_V0) = here;
  });
  struct Case {
    u32 copy, motion, countdown, here;
    u32 countdown_after;
    bool updated;
  } cases[] = {{3, 5, 2, 1, 1, true}, {5, 5, 0, 1, 0, true}, {0, 9, 1, 0, 0, false}, {9, 9, 0xFFFF, 2, 0xFFFE, false}};
  for (const Case& k : cases) {
    log.clear();
    here = k.here;
    psp_store_u16(C + 1668, k.copy);
    psp_store_u16(C + 804, k.motion);
    psp_store_u16(C + 1666, k.countdown);
    reg(R_A0) = C;
    call(eb::character_motion_tick::address);
    EXPECT_EQ(psp_load_u16(C + 1668), k.motion);
    EXPECT_EQ(psp_load_u16(C + 1666), k.countdown_after);
    EXPECT_EQ(log.size(), k.updated ? 1u : 0u);
  }
}

}  // namespace
