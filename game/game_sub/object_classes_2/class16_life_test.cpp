// The class-0x16 float: spawner, the throw of the set-up, the drawing of the float and its line
// and the owner's hand point.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_sub/object_classes_2/class16_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

TEST_F(Class16Test, SpawnerMakesAndLinksAFloat) {
  // One fake serves both outcomes: it returns OBJECT until heap_full is set, and 0 after that.
  fake_fn(gs::new_managed_class16::address, [this] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    reg(R_V0) = heap_full ? 0 : OBJECT;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  psp_store_u32(OBJECT + 12, 0);
  // With owner 0 the spawner returns before it asks for memory, so the allocator's call count must
  // still be zero.
  reg(R_A0) = 0;
  run(gs::managed_object_spawn_class_e::address);
  EXPECT_EQ(calls(gs::new_managed_class16::address), 0u);
  // Both values are wider than the bytes they are stored in, so only their low bytes survive:
  // 0x0103 becomes colour 3 and 0x201 becomes variant 1.
  psp_store_u16(OWNER + 486, 0x0103);
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x201;
  run(gs::managed_object_spawn_class_e::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
  // When the allocation fails, the spawner must skip both the init and the append: the manager's
  // count stays at 1 and init has still run only once, from the earlier spawn.
  heap_full = true;
  reg(R_A0) = OWNER;
  run(gs::managed_object_spawn_class_e::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  EXPECT_EQ(calls(gs::managed_object_init::address), 1u);
}

// Runs the set-up with fixed random draws and keeps their order in log, 1 for a signed draw and 2
// for a unit draw, so each velocity component can be worked out by hand.
class Class16SetupTest : public Class16Test {
 protected:
  void SetUp() override {
    Class16Test::SetUp();
    fake_fn(eb::random_signed_float::address, [this] {
      log.push_back(1);
      guest_regs.f[0] = -0.5f;
    }, {regs(R_V0)});
    // The result depends on the length of log: the signed draw makes it 1, so the first unit draw
    // sees 2 and gives 0.25, and the second sees 3 and gives 0.75. An extra or reordered draw
    // changes the velocity.
    fake_fn(eb::random_unit_float::address, [this] {
      log.push_back(2);
      guest_regs.f[0] = log.size() == 2 ? 0.25f : 0.75f;
    });
    fake_fn(eb::model_part_lighting_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 1u);
      group = reg(R_A1);
    });
    // Non-zero leftovers in the state, byte 42 and the flash switch make the set-up's own clearing
    // visible.
    psp_store_u8(OBJECT + 41, 7);
    psp_store_u8(OBJECT + 42, 7);
    psp_store_u8(OBJECT + 158, 1);
    // This is 1.0 in the fourth word of the position, which shows whether the anchor copy takes 16
    // bytes or only the three coordinates.
    psp_store_u32(OBJECT + 28, 0x3F800000);
  }
  void setup(u32 variant, u16 area, u32 yaw) {
    // The log has to be empty before each throw, because the unit-draw fake chooses its value by
    // the log's length.
    log.clear();
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(GAME_STATE + 0x6AF0E, area);
    psp_store_u32(OWNER + 500, yaw);
    put_handler(OBJECT + 76, 0);
    reg(R_A0) = OBJECT;
    run(gs::class16_setup::address);
  }
  std::vector<u32> log;
  u32 group = 0;
};

TEST_F(Class16SetupTest, ThrowsFromJoint14AlongTheOwnersYaw) {
  slot_result = SLOT;
  psp_store_u16(OBJECT + 98, 0x5555);
  // The owner's yaw is read as a word but kept as a halfword, so 0xFFFF4000 must end up as 0x4000.
  setup(0, 121, 0xFFFF4000);  // a quarter turn: +z becomes +x
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 0u);  // the state count
  EXPECT_EQ(group, 113u);
  // The signed draw feeds x, and the two unit draws feed y and then z. Swapping the last two would
  // give other speeds.
  EXPECT_EQ(log, (std::vector<u32>{1, 2, 2}));
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(f(OBJECT + 16), 10.0f);
  EXPECT_EQ(f(OBJECT + 132), 20.0f);
  EXPECT_EQ(f(OBJECT + 140), 1.0f);  // the whole quad is the anchor
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);
  // (-0.5, 2 x 0.25 + 2, 2 x 0.75 + 30) turned: x' = z, z' = -x.
  EXPECT_NEAR(f(OBJECT + 112), 31.5f, 1e-5f);
  // The turn is about the y axis, so the upward speed keeps its drawn value.
  EXPECT_EQ(f(OBJECT + 116), 2.5f);
  EXPECT_NEAR(f(OBJECT + 120), 0.5f, 1e-5f);
  EXPECT_EQ(f(OBJECT + 148), -2.0f);
  EXPECT_EQ(f(OBJECT + 152), 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0xC3DF8000u);  // -447.0
  EXPECT_EQ(psp_load_u8(OBJECT + 158), 0u);
  ASSERT_EQ(slot_requests().size(), 1u);
  // 22 is 0x16, the class code the slot is requested under.
  EXPECT_EQ(slot_requests()[0].tag, 22u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  // The link runs both ways: the object holds its slot, and the slot points back at the object.
  EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS16_STATE_RUN & 0xFFFF);
}

TEST_F(Class16SetupTest, SmallFloatUnknownAreaAndNoSlot) {
  // A stale slot pointer must be overwritten with the allocator's 0, because the result is stored
  // before it is tested.
  psp_store_u32(OBJECT + 68, 0x1234);
  setup(1, 122, 0);
  EXPECT_EQ(group, 24u);
  // Yaw 0 leaves the drawn velocity unturned: x stays -0.5 and z stays 2 x 0.75 + 30 = 31.5.
  EXPECT_NEAR(f(OBJECT + 112), -0.5f, 1e-6f);
  EXPECT_NEAR(f(OBJECT + 120), 31.5f, 1e-5f);
  EXPECT_EQ(f(OBJECT + 152), 0.3f);
  EXPECT_EQ(f(OBJECT + 144), 0.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  // The slot count and the drawn flag are written only after a slot was obtained, so both stay
  // clear on this path.
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), CLASS16_STATE_NO_SLOT & 0xFFFF);
  // The surface table, at its ends and between.
  struct Case {
    u16 area;
    f32 height;
  };
  // Areas 4 and 251 are the first and last entries, and 3 and 252 lie just outside them and fall
  // back to 0.0. Area 144 is listed with 0.0, so its result equals the fallback.
  for (const Case& c : {Case{4, -12.0f}, Case{179, 820.0f}, Case{251, -30.0f}, Case{144, 0.0f}, Case{239, -222.0f},
                        Case{16, -47.5f}, Case{3, 0.0f}, Case{252, 0.0f}}) {
    setup(0, c.area, 0);
    EXPECT_EQ(f(OBJECT + 144), c.height) << c.area;
  }
}

TEST_F(Class16Test, DrawQueuesTheSlot) {
  fake_fn(eb::draw_list_insert::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 16);
    EXPECT_EQ(reg(R_T0), 0u);
  });
  reg(R_A0) = OBJECT;
  run(gs::class16_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);
}

// Records the model calls of one slot draw as packed words in log and each loaded matrix in
// matrices, so that a whole draw can be compared in order.
class Class16DrawSlotTest : public Class16Test {
 protected:
  void SetUp() override {
    Class16Test::SetUp();
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      std::vector<f32> m;
      for (u32 k = 0; k < 16; ++k) m.push_back(f(reg(R_A0) + 4 * k));
      matrices.push_back(m);
      log.push_back(0x10);
    });
    auto colour = [this](u32 tag) {
      return [this, tag] {
        EXPECT_EQ(reg(R_A0), MODEL);
        log.push_back(tag << 28 | reg(R_A1) << 24 | reg(R_A2) << 16 | reg(R_A3) << 8 | reg(R_T0));
      };
    };
    fake_fn(eb::model_part_color_set::address, colour(1));
    fake_fn(eb::model_part_color2_set::address, colour(2));
    fake_fn(eb::model_part_alpha_set::address, [this] {
      log.push_back(3u << 28 | reg(R_A1) << 24 | reg(R_A2));
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x08D54000u);
      log.push_back(0x20 | reg(R_A3));
    });
    // The hand point (the real one, pose 0 of a motion without poses): joint 18 with zero axes
    // at (1, 52, 3).
    put3(JOINTS + 18 * 592 + 208 + 48, 1.0f, 52.0f, 3.0f);
    // The lowest byte is the first colour argument and the top byte the alpha: 0x80302010 is
    // passed as 0x10, 0x20, 0x30 with alpha 0x80.
    psp_store_u32(0x09CF2448 + 8, 0x80302010);  // colour index 2
    psp_store_u32(0x09CF2458, 0x40050607);
    psp_store_u8(OBJECT + 64, 2);
    psp_store_float(OBJECT + 152, 2.0f);
    put3(SLOT + 16, 1.0f, 2.0f, 3.0f);
    // The display list cursor is set to a known address, so the words written and the cursor's
    // advance can both be read back.
    psp_store_u32(0x089CC000, 0x08D70000);
  }
  void draw() {
    log.clear();
    matrices.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class16_draw_slot::address);
  }
  std::vector<u32> log;
  std::vector<std::vector<f32>> matrices;
};

TEST_F(Class16DrawSlotTest, FloatInItsOwnersColourTurnedByItsYaw) {
  psp_store_u16(OBJECT + 58, 0x4000);
  draw();
  constexpr u32 G = 113;
  // After the draw both colours are set back to 255 and 128, so the owner's tint does not stay on
  // the model's part.
  EXPECT_EQ(log, (std::vector<u32>{0x10, 1u << 28 | G << 24 | 0x102030, 2u << 28 | G << 24 | 0x102030,
                                   3u << 28 | G << 24 | 0x80, 0x20 | G, 1u << 28 | G << 24 | 0xFFFFFF,
                                   2u << 28 | G << 24 | 0x808080}));
  ASSERT_EQ(matrices.size(), 1u);
  // With scale 2 and a quarter turn the cosine terms vanish and the sine terms become -2 and 2.
  // The last row is the slot's position.
  const f32 want[16] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrices[0][k], want[k], 1e-5f) << k;
  EXPECT_EQ(psp_load_u32(0x089CC000), 0x08D70000u);  // no flash: no GE words
  // Pulled: the pulled colour, whatever the index.
  psp_store_u8(OBJECT + 64, 0x82);
  draw();
  EXPECT_EQ(log[1], 1u << 28 | G << 24 | 0x070605);
  EXPECT_EQ(log[3], 3u << 28 | G << 24 | 0x40);
  // The small float is not drawn while it darts; the normal one is.
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u8(OBJECT + 41, 3);
  draw();
  // The float's matrix is loaded before the darting test, so that load is the one entry left.
  EXPECT_EQ(log, std::vector<u32>{0x10});
  psp_store_u8(OBJECT + 41, 2);
  draw();
  EXPECT_EQ(log[4], 0x20u | 24);
}

TEST_F(Class16DrawSlotTest, FlashDrawsTheLineFromTheHandAndMovesItsTexture) {
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u8(OBJECT + 41, 3);
  psp_store_u8(OBJECT + 158, 1);
  psp_store_u8(OBJECT + 159, 3);
  draw();  // the float 50 below the hand: the line is the local -y axis stretched by 50
  // The small darting float is skipped, so the first matrix load is the float's and everything
  // after it belongs to the line.
  EXPECT_EQ(log, (std::vector<u32>{0x10, 0x10, 2u << 28 | 127u << 24 | 0xFFFFFF, 3u << 28 | 127u << 24 | 0xFF,
                                   0x20 | 127, 2u << 28 | 127u << 24 | 0x808080}));
  ASSERT_EQ(matrices.size(), 2u);
  // From (1, 52, 3) to (1, 2, 3) dy is -50, so both angles are 0, the length is 50 and the origin
  // is the hand.
  const f32 want[16] = {1, 0, 0, 0, 0, 50, 0, 0, 0, 0, 1, 0, 1, 52, 3, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrices[1][k], want[k], 1e-5f) << k;
  // Two words were written: the texture offset for flash frame 3, which is 3/32, and a zero offset
  // after the draw so later textures are not shifted.
  EXPECT_EQ(psp_load_u32(0x089CC000), 0x08D70008u);
  EXPECT_EQ(psp_load_u32(0x08D70000), 0x4B000000u | (std::bit_cast<u32>(3.0f / 32.0f) >> 8));
  EXPECT_EQ(psp_load_u32(0x08D70004), 0x4B000000u);
  // A float level with the hand, along +x: the line turned a quarter turn about z, then x.
  put3(SLOT + 16, 41.0f, 52.0f, 3.0f);
  draw();
  // ax = atan2(0, 40) = 0; az = atan2(40, 0) = pi/2: local -y maps to +x.
  const f32 m[16] = {0, 1, 0, 0, -40, 0, 0, 0, 0, 0, 1, 0, 1, 52, 3, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrices[1][k], m[k], 1e-4f) << k;
  {
    // The local point (0, -1, 0) lands on the float.
    const f32 x = -matrices[1][4] + matrices[1][12], yy = -matrices[1][5] + matrices[1][13];
    EXPECT_NEAR(x, 41.0f, 1e-3f);
    EXPECT_NEAR(yy, 52.0f, 1e-3f);
  }
}

class Class16HandTest : public Class16Test {
 protected:
  void SetUp() override {
    Class16Test::SetUp();
    // A frame counts as reached when the current frame is at or past it. With gate set, no frame
    // ever does.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = !gate && guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Joint 18: axes x, y, z swapped to y, z, x; at (100, 200, 300).
    const u32 j = JOINTS + 18 * 592 + 208;
    const f32 m[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 100, 200, 300, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(j + 4 * k, m[k]);
    // Each pose gets its own offsets, 100 apart in the third component, so the resulting point
    // tells which pose was used.
    for (u32 p = 0; p < 3; ++p) put3(0x09CF2460 + 16 * p, 1.0f * p, 10.0f * p, 100.0f * p);
  }
  // Runs the hand point and returns the pose it used, recognised by the x output. For pose 1, v is
  // (0.8, -2.7, 112), and the swapped axes put the point at (212, 200.8, 297.3).
  u32 pose(u16 m, f32 at) {
    motion(m);
    frame = at;
    reg(R_A0) = OBJECT;
    reg(R_A1) = OBJECT + 200;
    reg(R_A2) = OWNER;
    psp_store_u32(OBJECT + 212, 0x12345678);
    run(gs::class16_hand_point::address);
    EXPECT_EQ(psp_load_u32(OBJECT + 212), 0x12345678u);  // three floats only
    // out = T + v x R with v = (-9.2 + b.y, -1.7 - b.x, 12 + b.z): x gets v.z, y v.x, z v.y.
    const f32 z = f(OBJECT + 200) - 100.0f;
    for (u32 p = 0; p < 3; ++p) {
      if (std::fabs(z - (12.0f + 100.0f * p)) < 1e-3f) {
        EXPECT_NEAR(f(OBJECT + 204), 200.0f + (-9.2f + 10.0f * p), 1e-3f);
        EXPECT_NEAR(f(OBJECT + 208), 300.0f + (-1.7f - 1.0f * p), 1e-3f);
        return p;
      }
    }
    // No pose fits, so the value returned can match no expected pose.
    return 99;
  }
  f32 frame = 0.0f;
  bool gate = false;
};

TEST_F(Class16HandTest, PoseByMotionAndFrame) {
  struct Case {
    u16 motion;
    f32 frame;
    u32 pose;
  };
  // The frames sit on and just before each switch, which pins the tests as inclusive. The last two
  // rows use motions without poses: 1808 means nothing special outside the lobby.
  const Case cases[] = {
      {807, 19.0f, 0}, {807, 20.0f, 1}, {807, 29.5f, 1}, {807, 30.0f, 2},
      {808, 19.0f, 1}, {808, 20.0f, 2}, {808, 26.0f, 1}, {808, 28.0f, 0},
      {809, 35.0f, 1}, {809, 36.0f, 2}, {809, 40.0f, 1}, {809, 42.0f, 0},
      {810, 19.0f, 1}, {810, 20.0f, 0}, {810, 21.9f, 0}, {810, 22.0f, 2},
      {806, 50.0f, 0}, {1808, 20.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(pose(c.motion, c.frame), c.pose) << c.motion << " " << c.frame;
  // In the lobby the motions are 1000 higher.
  psp_store_u32(GAME_STATE + 0x6AF14, 1);
  EXPECT_EQ(pose(1808, 20.0f), 2u);
  // In the lobby 808 becomes -192 after the subtraction, matches no motion and falls to pose 0.
  EXPECT_EQ(pose(808, 20.0f), 0u);
  // A gated animator fails every test.
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  // With every test failing, each motion stays in its first pose: 0 for 807 and 1 for the three
  // return motions.
  gate = true;
  EXPECT_EQ(pose(807, 99.0f), 0u);
  EXPECT_EQ(pose(808, 99.0f), 1u);
  EXPECT_EQ(pose(809, 99.0f), 1u);
  EXPECT_EQ(pose(810, 99.0f), 1u);
}

TEST_F(Class16Test, DestroyRestoresTheTable) {
  u32 deletes = 0;
  // The object's first word must already hold the table address when the base destructor is
  // entered.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDEE0u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  for (u32 flag : {1u, 0u, 0xFFFFu}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class16_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  // Three flags give one delete: 0xFFFF is non-zero as well, so a plain non-zero test would have
  // counted two.
  EXPECT_EQ(deletes, 1u);
  reg(R_A0) = 0;
  run(gs::class16_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
