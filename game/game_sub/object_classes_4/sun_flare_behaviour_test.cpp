// The sun flare's behaviour: the draw request while running, the start, the fade by the sight
// line and the player's rectangle, the draw position, the counter and the occluder test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Each test lays out a flare, its placement, two occluders, a camera, an area record and a player
// at fixed guest addresses, runs one guest routine and reads the result back from guest memory or
// v0. SetUp publishes the addresses through global pointers and puts fakes in place of the player
// lookup and the two capsule routines. The fakes append what they receive to capsule and radii, so
// both must be emptied before a run whose records are checked. hit_at chooses which occluder
// reports a hit and keeps its value until a test changes it.
constexpr u32 FLARE = 0x08D00000, PLACEMENT = 0x08D40000, OCCLUDERS = 0x08D50000, PLAYER = 0x08E00000;
constexpr u32 CAMERA = 0x08CA0000, AREA = 0x08C90000, AREA_RECORD = 0x08C98000, STATE = 0x08A80000;
constexpr u32 PLAYERS = 0x08C70000, RENDER = 0x08CC0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

class SunFlareTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x09A4F060, AREA);
    psp_store_u32(AREA, AREA_RECORD);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u8(STATE + 40, 1);
    psp_store_u32(FLARE + 52, PLACEMENT);
    // The rectangle spans x from -10 to 10 and z from -20 to 20; 0.5 is the ceiling the fade rises
    // to.
    st(PLACEMENT + 0, -10.0f);
    st(PLACEMENT + 4, -20.0f);
    st(PLACEMENT + 8, 10.0f);
    st(PLACEMENT + 12, 20.0f);
    st(PLACEMENT + 16, 0.5f);
    // A counter period of 5 and an occluder count of 2; tests overwrite either one to reach the
    // zero and negative cases.
    psp_store_u16(PLACEMENT + 22, 5);
    psp_store_u16(PLACEMENT + 24, 2);
    psp_store_u32(PLACEMENT + 28, OCCLUDERS);
    // Occluder records are 32 bytes apart with the radius at +16; the unequal values 3 and 7 show
    // in radii which records were visited.
    st(OCCLUDERS + 16, 3.0f);
    st(OCCLUDERS + 32 + 16, 7.0f);
    // The camera position becomes (1, 2, 3, 4), so a swapped or skipped component shows up in the
    // captured capsule.
    for (u32 k = 0; k < 4; ++k) st(CAMERA + 3248 + 4 * k, 1.0f + k);
    // The light at (1, 2, 303) differs from the camera in z alone, by 300 units, which keeps the
    // expected direction exactly along z.
    st(AREA_RECORD + 932, 1.0f);
    st(AREA_RECORD + 936, 2.0f);
    st(AREA_RECORD + 940, 303.0f);
    put_handler(0x09CF8508, 0x8508);
    put_handler(0x09CF8518, 0x8518);
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYERS);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = PLAYER;
    });
    // Copies the nine input floats during the call: the camera's four, the sight point's four and
    // one last value. The word written to the output lets the next fake prove it was given the
    // prepared capsule and not the raw input.
    fake_fn(gs::capsule_prepare::address, [this] {
      for (u32 k = 0; k < 9; ++k) capsule.push_back(ld(reg(R_A0) + 4 * k));
      psp_store_u32(reg(R_A1), 0xCA95);
      prepared = reg(R_A1);
    });
    // The radius is appended before the address check, so size() - 1 is the index of the occluder
    // being tested.
    fake_fn(gs::sphere_capsule_push::address, [this] {
      EXPECT_EQ(reg(R_A0), prepared);
      EXPECT_EQ(psp_load_u32(reg(R_A0)), 0xCA95u);
      radii.push_back(guest_regs.f[12]);
      EXPECT_EQ(reg(R_A1), OCCLUDERS + 32 * static_cast<u32>(radii.size() - 1));
      // hit_at counts from 1, and 0 means no hit. Both answers have bit 8 set and differ in the
      // low byte alone, so a caller that tested the whole word would take 0x100 for a hit.
      reg(R_V0) = hit_at == radii.size() ? 0x101 : 0x100;
    });
  }
  // Runs one update of the flare with empty records; without the clearing, the occluder index in
  // the fake would go on from the previous frame.
  void run_frame() {
    capsule.clear();
    radii.clear();
    reg(R_A0) = FLARE;
    run(gs::sun_flare_run::address);
  }
  std::vector<f32> capsule, radii;
  u32 prepared = 0;
  size_t hit_at = 0;
};

TEST_F(SunFlareTest, SightTest) {
  const f32 point[4] = {5, 6, 7, 8};
  for (u32 k = 0; k < 4; ++k) st(0x08D60000 + 4 * k, point[k]);
  // No hit, a hit on the first occluder and a hit on the second. The first hit ends the search, so
  // case 1 records the radius 3 alone while the other two reach 7.
  const size_t hits[] = {0, 1, 2};
  const u32 results[] = {0, 1, 1};
  for (u32 c = 0; c < 3; ++c) {
    capsule.clear();
    radii.clear();
    hit_at = hits[c];
    reg(R_A0) = FLARE;
    reg(R_A1) = 0x08D60000;
    run(gs::sun_flare_sight_blocked::address);
    EXPECT_EQ(reg(R_V0), results[c]);
    EXPECT_EQ(radii, (c == 1 ? std::vector<f32>{3.0f} : std::vector<f32>{3.0f, 7.0f}));
  }
  EXPECT_EQ(capsule, (std::vector<f32>{1, 2, 3, 4, 5, 6, 7, 8, 5.0f}));
  // As a signed 16-bit count 0xFFFF is -1: the loop must not run at all, and the sight is reported
  // clear.
  psp_store_u16(PLACEMENT + 24, 0xFFFF);
  radii.clear();
  reg(R_A0) = FLARE;
  reg(R_A1) = 0x08D60000;
  run(gs::sun_flare_sight_blocked::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(radii.empty());
}

TEST_F(SunFlareTest, FadeByTheSightAndTheRectangle) {
  struct Case {
    f32 x, z;
    size_t hit;
    f32 before, after;
  };
  // The fade moves by 0.07 a frame: up when the sight is clear and the player is inside the
  // rectangle, down otherwise. 0.45 would reach 0.52 and stops at 0.5; 0.05 would reach -0.02 and
  // stops at 0. The corners (10, 20) and (-10, -20) count as inside, and a miss on one axis is
  // enough to fade out.
  const Case cases[] = {
      {0, 0, 0, 0.2f, 0.27f},   {0, 0, 0, 0.45f, 0.5f},    {10, 20, 0, 0.2f, 0.27f}, {-10, -20, 0, 0.2f, 0.27f},
      {0, 0, 1, 0.2f, 0.13f},   {0, 0, 2, 0.05f, 0.0f},    {10.5f, 0, 0, 0.2f, 0.13f}, {0, -21, 0, 0.2f, 0.13f},
      {0, 20.5f, 0, 0.3f, 0.23f}, {-11, 0, 0, 0.3f, 0.23f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " " << c.hit);
    st(PLAYER + 512, c.x);
    st(PLAYER + 520, c.z);
    hit_at = c.hit;
    st(FLARE + 60, c.before);
    run_frame();
    EXPECT_FLOAT_EQ(ld(FLARE + 60), c.after);
    // The light point handed to the test is the area's, with w 0.
    EXPECT_EQ(capsule[4], 1.0f);
    EXPECT_EQ(capsule[6], 303.0f);
    EXPECT_EQ(capsule[7], 0.0f);
  }
}

TEST_F(SunFlareTest, PositionAndCounter) {
  // The light straight ahead along z from the camera at (1, 2, 3): 150 units towards it.
  psp_store_u16(FLARE + 56, 3);
  // The direction is (0, 0, 300) brought to length 1, and 150 times that from z 3 gives 153. The
  // counter goes from 3 to 4, then reaches the period of 5 on the next frame and wraps to 0.
  run_frame();
  EXPECT_NEAR(ld(FLARE + 64), 1.0f, 1e-4f);
  EXPECT_NEAR(ld(FLARE + 68), 2.0f, 1e-4f);
  EXPECT_NEAR(ld(FLARE + 72), 153.0f, 1e-2f);
  EXPECT_EQ(psp_load_u16(FLARE + 56), 4u);
  run_frame();
  EXPECT_EQ(psp_load_u16(FLARE + 56), 0u);
  // The light at the camera: the camera's own position; no period: the counter stays.
  st(AREA_RECORD + 940, 3.0f);
  psp_store_u16(PLACEMENT + 22, 0);
  run_frame();
  // With light and camera at one point the direction has no length; the exact comparisons would
  // fail on the NaN that a division by that length gives.
  EXPECT_EQ(ld(FLARE + 64), 1.0f);
  EXPECT_EQ(ld(FLARE + 72), 3.0f);
  EXPECT_EQ(psp_load_u16(FLARE + 56), 0u);
}

TEST_F(SunFlareTest, StartAndQueue) {
  // The flare's first word points to a table whose entry at +24 is the function the start must
  // call once, with the flare in a0.
  psp_store_u32(FLARE, 0x08EA0000);
  psp_store_u32(0x08EA0000 + 24, 0x08EB0000);
  fake_fn(0x08EB0000, [] { EXPECT_EQ(guest_regs.r[R_A0], FLARE); });
  psp_store_u16(FLARE + 56, 4);
  st(FLARE + 60, 0.3f);
  reg(R_A0) = FLARE;
  run(gs::sun_flare_start::address);
  EXPECT_EQ(psp_load_u16(FLARE + 56), 0u);
  // Read as a word, so the fade must be exactly +0.0 with every bit clear.
  EXPECT_EQ(psp_load_u32(FLARE + 60), 0u);
  EXPECT_EQ(calls(0x08EB0000), 1u);
  EXPECT_EQ(psp_load_u32(FLARE + 28), 0x8518u);
  // Compares the first words of the two handlers, enough here because the installed ones differ
  // there: 0x8518 after the start against 0x8508 for running.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x09CF8508u);
    guest_regs.r[R_V0] = psp_load_u32(guest_regs.r[R_A0]) == psp_load_u32(guest_regs.r[R_A1]) ? 0 : 1;
  });
  fake_fn(eb::draw_list_insert::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 7u);
    EXPECT_EQ(guest_regs.r[R_A2], FLARE);
    EXPECT_EQ(guest_regs.r[R_A3], FLARE + 64);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
  });
  // The first request comes while the start's handler is still installed and must add nothing; the
  // second follows the switch to the running handler. The single insertion counted at the end is
  // therefore the second one.
  reg(R_A0) = FLARE;
  run(gs::sun_flare_queue_draw::address);
  put_handler(FLARE + 28, 0x8508);
  reg(R_A0) = FLARE;
  run(gs::sun_flare_queue_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);
}

}  // namespace
