// The class-0x16 float's per-frame update: each state's block and exits, the common tail, and
// the routines it calls (physics, the return launch, the flash, sounds and splashes).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/object_classes_2/class16_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

class Class16UpdateTest : public Class16Test {
 protected:
  struct Splash {
    f32 x, y, z, w;
    u32 variant, flag, vector;
    f32 size;
  };
  struct Sound {
    u32 id;
    f32 x;
  };
  void SetUp() override {
    Class16Test::SetUp();
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      const u32 p = reg(R_A0);
      splashes.push_back({f(p), f(p + 4), f(p + 8), f(p + 12), reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12]});
      guest_regs.f[12] = -999.0f;  // a callee may leave anything in the argument registers
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x16u);
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      sounds.push_back({reg(R_A2), f(reg(R_T2))});
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = frame_test;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(-guest_regs.f[12]);
      reg(R_V0) = frame_test;
    });
    // The game's table of the state blocks.
    const u32 blocks[6] = {0x09c93148, 0x09c931c4, 0x09c9324c, 0x09c93624, 0x09c9394c, 0x09c93c08};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09CFAB40 + 4 * i, blocks[i]);
    psp_store_u32(OBJECT + 72, 0x11);
    psp_store_float(OBJECT + 152, 1.0f);
    put3(OBJECT + 128, 0.0f, -50.0f, 0.0f);
    psp_store_float(OBJECT + 144, -50.0f);
  }
  void at_state(u32 state) {
    psp_store_u8(OBJECT + 41, state);
    put_handler(OBJECT + 76, 0);
  }
  void update() {
    splashes.clear();
    sounds.clear();
    tested.clear();
    reg(R_A0) = OBJECT;
    run(gs::class16_update::address);
  }
  static u32 record() { return psp_load_u32(OBJECT + 76); }
  std::vector<Splash> splashes;
  std::vector<Sound> sounds;
  std::vector<f32> tested;
  u32 frame_test = 0;
};

TEST_F(Class16UpdateTest, Routines) {
  put3(OBJECT + 16, 1.0f, 2.0f, 3.0f);
  put3(OBJECT + 112, 0.5f, -1.0f, 2.0f);
  psp_store_float(OBJECT + 148, -2.0f);
  reg(R_A0) = OBJECT;
  run(gs::class16_physics_step::address);
  EXPECT_EQ(f(OBJECT + 16), 1.5f);
  EXPECT_EQ(f(OBJECT + 20), 1.0f);
  EXPECT_EQ(f(OBJECT + 24), 5.0f);
  EXPECT_EQ(f(OBJECT + 116), -3.0f);
  guest_regs.f[12] = 10.0f;
  guest_regs.f[13] = 40.0f;
  guest_regs.f[14] = -2.0f;
  guest_regs.f[15] = 10.0f;
  reg(R_A1) = OBJECT + 200;
  put3(OBJECT + 200, 7.0f, 7.0f, 7.0f);
  run(gs::class16_vertical_launch_speed::address);
  EXPECT_EQ(f(OBJECT + 204), 3.0f + 10.0f);  // (40 - 10) / 10 - 0.5 x -2 x 10
  EXPECT_EQ(f(OBJECT + 200), 7.0f);
  EXPECT_EQ(f(OBJECT + 208), 7.0f);
  // Sounds by kind, and nothing for other kinds.
  for (u32 kind : {0u, 1u, 2u, 0xFFFFu}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = OBJECT + 16;
    reg(R_A2) = kind;
    run(gs::class16_play_sound::address);
  }
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].id, 46u);
  EXPECT_EQ(sounds[1].id, 112u);
  EXPECT_EQ(sounds[1].x, 1.5f);
  // Splashes: 15 above the surface at the position; pairs for kinds 1 and 2; the flag in area 239.
  struct Case {
    u32 kind;
    u16 area;
    std::vector<u32> variants;
    u32 flag;
  };
  const Case cases[] = {{1, 5, {3, 0}, 0}, {2, 239, {4, 1}, 1}, {0, 5, {7}, 0}, {9, 5, {7}, 0}};
  for (const Case& c : cases) {
    splashes.clear();
    psp_store_u16(GAME_STATE + 0x6AF0E, c.area);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OBJECT + 16;
    reg(R_A2) = c.kind | 0x10000;
    guest_regs.f[12] = -20.0f;
    guest_regs.f[13] = 2.5f;
    guest_regs.f[20] = 9.0f;
    run(gs::class16_spawn_splash::address);
    EXPECT_EQ(guest_regs.f[20], 9.0f);
    ASSERT_EQ(splashes.size(), c.variants.size()) << c.kind;
    for (u32 i = 0; i < splashes.size(); ++i) {
      EXPECT_EQ(splashes[i].variant, c.variants[i]);
      EXPECT_EQ(splashes[i].flag, c.flag);
      EXPECT_EQ(splashes[i].vector, 0u);
      EXPECT_EQ(splashes[i].size, 2.5f);
      EXPECT_EQ(splashes[i].x, 1.5f);
      EXPECT_EQ(splashes[i].y, -5.0f + 5.0f * i);
      EXPECT_EQ(splashes[i].z, 5.0f);
      EXPECT_EQ(splashes[i].w, 0.0f);
    }
  }
}

TEST_F(Class16UpdateTest, FlashShowsFourFramesAndStartsOnOneDrawInEight) {
  at_state(3);
  randoms = {9};
  reg(R_A0) = OBJECT;
  run(gs::class16_flash_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 158), 0u);
  randoms = {16};
  psp_store_u8(OBJECT + 159, 3);
  reg(R_A0) = OBJECT;
  run(gs::class16_flash_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 158), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 159), 0u);
  for (u32 frame = 1; frame <= 4; ++frame) {
    reg(R_A0) = OBJECT;
    run(gs::class16_flash_update::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 159), frame);
    EXPECT_EQ(psp_load_u8(OBJECT + 158), frame < 4 ? 1u : 0u);
  }
  EXPECT_EQ(draws, 2u);
  at_state(2);
  psp_store_u8(OBJECT + 158, 1);
  reg(R_A0) = OBJECT;
  run(gs::class16_flash_update::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 158), 0u);
  EXPECT_EQ(draws, 2u);
}

TEST_F(Class16UpdateTest, FlightLandsBelowTheSurfaceAndTheTailCopiesToTheSlot) {
  at_state(0);
  put3(OBJECT + 16, 4.0f, -40.0f, 6.0f);
  psp_store_float(OBJECT + 28, 0.5f);
  put3(OBJECT + 112, 1.0f, -14.0f, 1.0f);
  psp_store_float(OBJECT + 148, -2.0f);
  psp_store_u16(OBJECT + 56, 0xFFFF);
  update();  // -54 is not below -55
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(f(OBJECT + 20), -54.0f);
  EXPECT_EQ(f(OBJECT + 116), -16.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(f(SLOT + 20), -54.0f);
  EXPECT_EQ(f(SLOT + 28), 0.5f);
  psp_store_u16(OBJECT + 98, 0x5555);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0u);  // landed: the state count starts over
  EXPECT_EQ(f(OBJECT + 20), -55.0f);
  EXPECT_EQ(f(OBJECT + 132), -55.0f);
  EXPECT_EQ(f(OBJECT + 128), 6.0f);
  EXPECT_EQ(f(OBJECT + 140), 0.5f);
  EXPECT_EQ(f(OBJECT + 112), 0.0f);
  EXPECT_EQ(f(OBJECT + 116), 0.0f);
  EXPECT_EQ(f(OBJECT + 148), 0.0f);
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_EQ(splashes[0].variant, 7u);
  EXPECT_EQ(splashes[0].y, -35.0f);
  EXPECT_EQ(splashes[0].size, 1.0f);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(record(), 0u);
  // The tail's area check and a state out of range.
  in_area = false;
  at_state(7);
  update();
  EXPECT_EQ(record(), 0x2520u);
  EXPECT_EQ(f(OBJECT + 20), -55.0f);
  psp_store_u32(OBJECT + 68, 0);
  in_area = true;
  const u64 bad = psp_bad_access_count();
  update();
  EXPECT_EQ(psp_bad_access_count(), bad);  // nothing written through a slot of 0
}

TEST_F(Class16UpdateTest, LandedWaitsForTheFloatMotion) {
  at_state(1);
  motion(805);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  motion(806);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 2u);
  // In the lobby the motions are 1000 higher.
  at_state(1);
  psp_store_u32(GAME_STATE + 0x6AF14, 1);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  motion(1806);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 2u);
  // The owner stopped: the exit record, no tail.
  for (u32 state : {1u, 2u}) {
    at_state(state);
    fishing = false;
    psp_store_float(SLOT + 16, -1.0f);
    in_area = false;
    update();
    EXPECT_EQ(record(), state == 1 ? 0x24B0u : 0x24C0u);
    EXPECT_EQ(f(SLOT + 16), -1.0f);
  }
}

TEST_F(Class16UpdateTest, FloatingIsPulledUnderAndSettlesAtTheAnchor) {
  at_state(2);
  motion(806);
  put3(OBJECT + 16, 0.0f, -50.0f, 0.0f);
  psp_store_u8(OWNER + 1520, 3);
  update();
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_EQ(splashes[0].variant, 7u);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 46u);
  EXPECT_EQ(psp_load_u8(OBJECT + 64) & 0x80, 0x80u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 3u);
  // vy = 0 - 23, damped at the anchor: -4.6; then moved, +2.0.
  EXPECT_NEAR(f(OBJECT + 20), -54.6f, 1e-5f);
  EXPECT_NEAR(f(OBJECT + 116), -2.6f, 1e-5f);
  update();  // still pulled, below the anchor: pushed up, but vy is cut while it turns positive
  EXPECT_TRUE(splashes.empty());
  EXPECT_NEAR(f(OBJECT + 20), -57.2f, 1e-4f);
  EXPECT_NEAR(f(OBJECT + 116), -1.6f, 1e-5f);
  psp_store_float(OBJECT + 116, 0.5f);
  update();
  EXPECT_NEAR(f(OBJECT + 20), -57.2f, 1e-4f);
  EXPECT_EQ(f(OBJECT + 116), 1.0f);
  psp_store_u8(OWNER + 1520, 0);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 64) & 0x80, 0u);
  EXPECT_NEAR(f(OBJECT + 20), -56.2f, 1e-4f);
  // A float above the anchor is held at it: the clamp, the damping, then 0.5 above.
  put3(OBJECT + 16, 0.0f, -40.0f, 0.0f);
  psp_store_float(OBJECT + 116, 2.5f);
  update();
  EXPECT_NEAR(f(OBJECT + 20), -49.5f, 1e-5f);
  EXPECT_NEAR(f(OBJECT + 116), 2.5f, 1e-5f);
  EXPECT_EQ(f(OBJECT + 148), 2.0f);
  // A pull count that does not grow pulls nothing; a negative one clears the mark.
  psp_store_u16(OBJECT + 98, 5);
  psp_store_u8(OWNER + 1520, 5);
  psp_store_u8(OBJECT + 64, 0x82);
  update();
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x82u);
  psp_store_u8(OWNER + 1520, 0xFF);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x02u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0xFFFFu);
}

TEST_F(Class16UpdateTest, FloatingMotionsStartTheDartOrTheReturn) {
  psp_store_u32(OWNER + 500, 0);
  put3(OWNER + 512, 100.0f, 0.0f, 200.0f);
  struct Case {
    u16 motion;
    u32 frame_test;
    u32 state;
    s16 mode;
  };
  const Case cases[] = {{810, 0, 4, 2}, {809, 1, 4, 1}, {809, 0, 2, -1}, {808, 0, 4, 0}, {811, 0, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    at_state(2);
    motion(c.motion);
    frame_test = c.frame_test;
    psp_store_u16(OBJECT + 96, 0xFFFF);
    psp_store_u16(OBJECT + 98, 0);
    put3(OBJECT + 16, 100.0f, -50.0f, 250.0f);
    psp_store_u8(OBJECT + 64, 0x81);
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.state);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(OBJECT + 96)), c.mode);
    if (c.motion == 809) {
      EXPECT_EQ(tested, std::vector<f32>{26.0f});
    }
    if (c.state == 4) {
      // The return target beside the owner (yaw 0): (20, 150, 100) from its position.
      EXPECT_EQ(f(OBJECT + 128), 120.0f);
      EXPECT_EQ(f(OBJECT + 132), 150.0f);
      EXPECT_EQ(f(OBJECT + 136), 300.0f);
      EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x01u);
    }
  }
  // The launch on its own: whatever s0 held, the object in a0; the state's count restarts.
  psp_store_u16(OBJECT + 96, 1);
  psp_store_u16(OBJECT + 98, 9);
  put3(OBJECT + 16, 120.0f, 150.0f, 300.0f);
  reg(R_A0) = OBJECT;
  reg(R_S0) = 0x08D7F000;
  run(gs::class16_begin_return::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 4u);
  EXPECT_EQ(f(OBJECT + 148), -1.0f);
  EXPECT_NEAR(f(OBJECT + 116), 0.5f * 27.0f, 1e-4f);  // level: only the fall to undo
  EXPECT_EQ(f(OBJECT + 112), 0.0f);                   // straight above the target
  // Mode 0: 35 frames under -2.0; the horizontal speed covers the distance in that time.
  at_state(2);
  motion(808);
  put3(OBJECT + 16, 120.0f, -50.0f, 230.0f);
  update();
  EXPECT_EQ(f(OBJECT + 148), -2.0f);
  EXPECT_NEAR(f(OBJECT + 112), 0.0f, 1e-5f);
  EXPECT_NEAR(f(OBJECT + 120), 2.0f, 1e-5f);  // 70 / 35
  // vy = (150 - -50) / 35 + 35, moved once, then -2.0.
  EXPECT_NEAR(f(OBJECT + 116), 200.0f / 35.0f + 35.0f - 2.0f, 1e-4f);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0u);
}

TEST_F(Class16UpdateTest, DartTurnsTheFloatAwayFromTheOwner) {
  at_state(2);
  motion(807);
  put3(OWNER + 512, 0.0f, 0.0f, 0.0f);
  put3(OBJECT + 16, 0.0f, -50.0f, 40.0f);
  put3(OBJECT + 112, 5.0f, 0.0f, 5.0f);
  psp_store_u16(OWNER + 1682, 7);
  randoms = {32};  // no turn
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 3u);
  EXPECT_EQ(psp_load_u16(OBJECT + 156), 1u);
  EXPECT_NEAR(f(OBJECT + 120), 3.0f, 1e-5f);
  EXPECT_NEAR(f(OBJECT + 112), 0.0f, 1e-5f);
  for (u16 slow : {1212, 240, 231, 234, 233}) {
    at_state(2);
    put3(OBJECT + 16, 0.0f, -50.0f, 40.0f);
    put3(OBJECT + 112, 0.0f, 0.0f, 0.0f);
    psp_store_u16(OWNER + 1682, slow);
    randoms = {32 + 0x4000};  // the mask keeps the low six bits
    update();
    EXPECT_EQ(psp_load_u16(OBJECT + 156), 0u);
    EXPECT_NEAR(f(OBJECT + 120), 1.0f, 1e-5f);
  }
  // A zero vector stays zero; the draw turns by (r & 0x3F) - 32.
  at_state(2);
  put3(OBJECT + 16, 0.0f, -50.0f, 0.0f);
  put3(OBJECT + 112, 0.0f, 0.0f, 0.0f);
  psp_store_float(OBJECT + 148, 0.0f);
  randoms = {0};
  update();
  EXPECT_EQ(f(OBJECT + 112), 0.0f);
  EXPECT_EQ(f(OBJECT + 120), 0.0f);
  at_state(2);
  put3(OBJECT + 16, 0.0f, -50.0f, 40.0f);
  put3(OBJECT + 112, 0.0f, 0.0f, 0.0f);
  psp_store_u16(OWNER + 1682, 1212);
  randoms = {0};  // -32 units
  update();
  {
    const double t = -32 * 6.283185307179586 / 65536.0;
    EXPECT_NEAR(f(OBJECT + 112), std::sin(t), 1e-5);
    EXPECT_NEAR(f(OBJECT + 120), std::cos(t), 1e-5);
  }
}

TEST_F(Class16UpdateTest, DartingKicksSplashesStaysLeashedAndReturnsAtFrame16) {
  at_state(3);
  motion(807);
  psp_store_u16(OBJECT + 156, 1);
  put3(OBJECT + 16, 0.0f, -50.0f, 0.0f);
  put3(OBJECT + 112, 0.0f, 0.0f, 4.0f);
  psp_store_u16(OBJECT + 56, 7);
  randoms = {0x2000, 1};  // the kick unturned (0x2000 - 8192); no flash
  update();
  EXPECT_NEAR(f(OBJECT + 120), 6.0f, 1e-5f);  // + 0.5 x 4
  EXPECT_NEAR(f(OBJECT + 24), 6.0f, 1e-5f);
  ASSERT_EQ(splashes.size(), 2u);  // the counter reached 8
  EXPECT_EQ(splashes[0].variant, 3u);
  EXPECT_EQ(splashes[1].variant, 0u);
  EXPECT_EQ(splashes[0].size, 3.0f);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 46u);
  EXPECT_EQ(draws, 2u);
  // Slow: 0.2 of the velocity, turned by (r & 0x7FFF) - 16384: a quarter turn back here.
  psp_store_u16(OBJECT + 156, 0);
  put3(OBJECT + 112, 0.0f, 0.0f, 10.0f);
  put3(OBJECT + 16, 0.0f, -50.0f, 0.0f);
  randoms = {0x8000 | 0x8000, 1};
  update();
  EXPECT_NEAR(f(OBJECT + 112), -2.0f, 1e-5f);
  EXPECT_NEAR(f(OBJECT + 120), 10.0f, 1e-5f);
  EXPECT_TRUE(splashes.empty());
  // The leash: never more than 100 from the anchor after the tail.
  put3(OBJECT + 16, 300.0f, -50.0f, 400.0f);
  put3(OBJECT + 112, 0.0f, 0.0f, 0.0f);
  randoms = {0x4000, 1};
  update();
  EXPECT_NEAR(f(OBJECT + 16), 60.0f, 1e-4f);
  EXPECT_NEAR(f(OBJECT + 24), 80.0f, 1e-4f);
  EXPECT_EQ(f(SLOT + 16), f(OBJECT + 16));
  // 808 while frame 16 is not crossed: darting on; when crossed: the return, its splash and sound.
  motion(808);
  frame_test = 0;
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 3u);
  EXPECT_EQ(tested, std::vector<f32>{-16.0f});
  frame_test = 1;
  psp_store_u16(OBJECT + 96, 2);
  psp_store_u16(OBJECT + 156, 1);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 4u);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 0u);
  ASSERT_EQ(splashes.size(), 2u);
  EXPECT_EQ(splashes[0].variant, 4u);
  EXPECT_EQ(splashes[1].variant, 1u);
  EXPECT_EQ(splashes[0].size, 3.0f);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, 112u);
  // Any other motion: the exit record, nothing moves.
  at_state(3);
  motion(806);
  put3(OBJECT + 112, 1.0f, 0.0f, 0.0f);
  const f32 x = f(OBJECT + 16);
  update();
  EXPECT_EQ(record(), 0x24D0u);
  EXPECT_EQ(f(OBJECT + 16), x);
}

TEST_F(Class16UpdateTest, ReturnFlightShrinksAndEndsHeld) {
  // Mode 0 with motion 808: 35 frames, the scale from 1.0 toward 0.3.
  at_state(4);
  motion(808);
  psp_store_u16(OBJECT + 96, 0);
  psp_store_u16(OBJECT + 98, 33);
  put3(OBJECT + 112, 1.0f, 1.0f, 1.0f);
  psp_store_float(OBJECT + 148, 0.0f);
  put3(OBJECT + 16, 0.0f, 0.0f, 0.0f);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 34u);
  EXPECT_NEAR(f(OBJECT + 152), 1.0f - 0.7f / 35.0f, 1e-6f);
  EXPECT_EQ(f(OBJECT + 16), 1.0f);
  update();  // the 35th: held at joint 14, 10 lower
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 5u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0u);
  EXPECT_EQ(f(OBJECT + 16), 10.0f);
  EXPECT_EQ(f(OBJECT + 20), 10.0f);
  EXPECT_EQ(f(OBJECT + 112), 0.0f);
  EXPECT_EQ(f(OBJECT + 152), 0.3f);
  // Held for 49 updates, then the hold is over.
  for (u32 i = 1; i < 50; ++i) update();
  EXPECT_EQ(record(), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 49u);
  update();
  EXPECT_EQ(record(), 0x2500u);
  // A mismatch ends either state at once.
  at_state(5);
  motion(809);
  update();
  EXPECT_EQ(record(), 0x2510u);
  at_state(4);
  update();
  EXPECT_EQ(record(), 0x24F0u);
  // Mode 1 holds 20; the small float's scale does not change on the way.
  at_state(5);
  psp_store_u16(OBJECT + 96, 1);
  psp_store_u16(OBJECT + 98, 18);
  update();
  EXPECT_EQ(record(), 0u);
  update();
  EXPECT_EQ(record(), 0x2500u);
  at_state(4);
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u16(OBJECT + 98, 26);
  psp_store_float(OBJECT + 152, 0.9f);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 5u);
  EXPECT_EQ(f(OBJECT + 152), 0.3f);
}

TEST_F(Class16UpdateTest, ModeTwoHomesInForFortyFrames) {
  at_state(4);
  motion(810);
  psp_store_u16(OBJECT + 96, 2);
  psp_store_u16(OBJECT + 98, 38);
  psp_store_float(OBJECT + 152, 0.6f);
  put3(OBJECT + 128, 100.0f, 0.0f, 0.0f);
  put3(OBJECT + 16, 0.0f, 0.0f, 0.0f);
  update();
  EXPECT_NEAR(f(OBJECT + 112), 9.0f, 1e-5f);  // 100 x 0.09
  EXPECT_NEAR(f(OBJECT + 16), 9.0f, 1e-5f);
  EXPECT_NEAR(f(OBJECT + 152), 0.5875f, 1e-6f);  // 0.6 - 0.5 / 40
  update();  // the 40th
  EXPECT_EQ(record(), 0x24E0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 4u);
  EXPECT_NEAR(f(OBJECT + 16), 9.0f, 1e-5f);
}

}  // namespace
