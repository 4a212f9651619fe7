// The detached part's queue entry and slot draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the queue entry and the slot draw on hand-built guest memory, with faked callees that check
// their argument registers and log the order they ran in. SetUp writes the pointer globals, the
// part, its slot and its owner. The tests then change single fields and run again, so a field set
// for one run stays in force for the later runs of that test. The world matrix is captured inside
// the fake pose call, and the blend words are read back from a fake GE list.
constexpr u32 PART = 0x08D00000, OWNER = 0x08D10000, SLOT = 0x08D40000, GAME_STATE = 0x08D50000,
              RENDER_SYSTEM = 0x08D60000, GE_LIST = 0x08D70000, LIGHTING = 0x08D80000, RENDER_OBJECT = 0x08D90000,
              RO_VTABLE = 0x08DA0000, POSE = 0x09CF0000;
constexpr u32 AREA = 12;

void put4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// Rows are 16 bytes apart, so row 2 of a matrix at m is read from m + 32.
std::vector<f32> row(u32 m, u32 r) {
  return {psp_load_float(m + 16 * r), psp_load_float(m + 16 * r + 4), psp_load_float(m + 16 * r + 8),
          psp_load_float(m + 16 * r + 12)};
}

class DetachedPartDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    // Only the queue entry compares this area with the part's; the slot draw does not look at it.
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x08A62C58, LIGHTING);
    psp_store_u32(PART + 12, OWNER);
    psp_store_u32(PART + 68, SLOT);
    psp_store_u16(PART + 100, AREA);
    psp_store_u8(PART + 105, 4);
    // The part and its slot get different positions, so the translation row tells which one was
    // used: (100, 50, 200) for a tumbling part, (10, 20, 30) otherwise.
    put4(PART + 16, 100, 50, 200, 0);
    put4(SLOT + 16, 10, 20, 30, 0);
    psp_store_u8(OWNER + 560, 255);
    // Three different scales, so that a swapped axis shows up in the matrix.
    put4(OWNER + 544, 2, 3, 4, 0);
    // The owner's animator is at +128 and its second root pointer at +276 within it; the draw
    // calls the pose function through the +12 word of that object's vtable.
    psp_store_u32(OWNER + 128 + 276, RENDER_OBJECT);
    psp_store_u32(RENDER_OBJECT, RO_VTABLE);
    psp_store_u32(RO_VTABLE + 12, POSE);
    auto log = [this](const char* what) { calls_seen.push_back(what); };
    fake_fn(eb::light_colours_from_object::address, [this, log] {
      EXPECT_EQ(reg(R_A0), LIGHTING);
      EXPECT_EQ(reg(R_A1), OWNER);
      log("light");
    });
    fake_fn(eb::lighting_ge_emit_for_object::address, [this, log] {
      EXPECT_EQ(reg(R_A0), LIGHTING);
      EXPECT_EQ(reg(R_A1), OWNER);
      log("emit");
    });
    fake_fn(POSE, [this, log] {
      EXPECT_EQ(reg(R_A0), RENDER_OBJECT);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
      pose_world = reg(R_A1);
      // The rows are copied during the call because the matrix lives in the draw's stack frame,
      // which is released when the draw returns.
      for (u32 r = 0; r < 4; ++r) world.push_back(row(reg(R_A1), r));
      EXPECT_EQ(row(reg(R_A2), 2), (std::vector<f32>{0, 0, 1, 0}));
      log("pose");
    });
    fake_fn(eb::model_list_walk::address, [log] { log("walk"); });
    fake_fn(eb::model_part_alpha_set::address, [this, log] {
      EXPECT_EQ(reg(R_A0), OWNER + 80);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), psp_load_u8(OWNER + 560));
      log("alpha");
    });
    fake_fn(eb::ge_load_world_matrix::address, [this, log] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), pose_world);  // the same world matrix the pose was given
      log("matrix");
    });
    fake_fn(eb::model_draw_posed::address, [this, log] {
      EXPECT_EQ(reg(R_A0), OWNER + 80);
      EXPECT_EQ(reg(R_A1), OWNER + 128);
      EXPECT_EQ(reg(R_A2), OWNER + 112);
      EXPECT_EQ(reg(R_A3), 4u);
      log("draw");
    });
    fake_fn(eb::iterate_entries_176::address, [log] { log("iterate"); });
    fake_fn(eb::lighting_ge_emit_set::address, [this, log] {
      EXPECT_EQ(reg(R_A1), 1u);
      log("set");
    });
    // All three offset curves give the same value, so differences between the axes come from the
    // owner's scale alone.
    fake_fn(eb::key_lerp_scalar::address, [this] { psp_store_float(reg(R_A2), curve_value); });
    // Four floats are written at frame +144 and end at +160, just below the saved registers.
    fake_fn(eb::key_lerp_vec3::address, [this] { put4(reg(R_A2), angle_deg, 0, 0, 0); });
  }
  void draw() {
    world.clear();
    calls_seen.clear();
    // The cursor is rewound because a see-through draw leaves it 8 bytes further on; blend words
    // then start at GE_LIST on each run.
    psp_store_u32(0x089CC000, GE_LIST);
    reg(R_A0) = PART;
    reg(R_A1) = SLOT;
    run(gs::detached_part_slot_draw::address);
  }
  std::vector<std::vector<f32>> world;
  std::vector<std::string> calls_seen;
  f32 curve_value = 0.0f, angle_deg = 0.0f;
  u32 pose_world = 0;
};

TEST_F(DetachedPartDrawTest, Queue) {
  std::vector<u32> layers;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 16);
    layers.push_back(reg(R_A1));
  });
  reg(R_A0) = PART;
  run(gs::detached_part_queue::address);
  psp_store_u8(OWNER + 560, 128);
  reg(R_A0) = PART;
  run(gs::detached_part_queue::address);
  psp_store_u16(PART + 100, AREA + 1);
  reg(R_A0) = PART;
  run(gs::detached_part_queue::address);
  // Two entries from three runs: fade level 255 gives layer 5, 128 gives layer 7, and the part in
  // another area is not queued.
  EXPECT_EQ(layers, (std::vector<u32>{5, 7}));
}

TEST_F(DetachedPartDrawTest, AtTheSlotTurnedAndScaled) {
  psp_store_u16(PART + 58, 0x4000);  // a quarter turn
  draw();
  // The lights come first, the pose before the draw, and the light set is put back last.
  EXPECT_EQ(calls_seen, (std::vector<std::string>{"light", "emit", "pose", "walk", "alpha", "matrix", "draw", "iterate", "set"}));
  ASSERT_EQ(world.size(), 4u);
  // cos 0, sin 1: row 0 (2 x 0, 0, -4 x 1), row 2 (2 x 1, 0, 4 x 0).
  EXPECT_NEAR(world[0][0], 0.0f, 1e-6f);
  EXPECT_EQ(world[0][2], -4.0f);
  // A yaw turns about y, so the y scale of 3 stays in place and exact.
  EXPECT_EQ(world[1], (std::vector<f32>{0, 3, 0, 0}));
  EXPECT_EQ(world[2][0], 2.0f);
  EXPECT_NEAR(world[2][2], 0.0f, 1e-6f);
  EXPECT_EQ(world[3], (std::vector<f32>{10, 20, 30, 1}));
  EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST);  // opaque: no blending words
  // A see-through owner: blending and the alpha test before the draw.
  psp_store_u8(OWNER + 560, 100);
  draw();
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xDF000032u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF0006u);
  EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 8);
  // A held part whose owner does not follow is drawn at the slot too.
  psp_store_u8(PART + 102, 0);
  psp_store_u8(PART + 104, 0);
  draw();
  EXPECT_EQ(world[3], (std::vector<f32>{10, 20, 30, 1}));
}

TEST_F(DetachedPartDrawTest, Tumbling) {
  psp_store_u8(PART + 102, 0);
  psp_store_u8(PART + 104, 1);
  psp_store_u16(PART + 58, 0);
  // Offsets and angles 0: at its own position, the render object's rotation the identity.
  for (u32 r = 0; r < 3; ++r) put4(RENDER_OBJECT + 1328 + 16 * r, 7, 7, 7, 9);
  draw();
  EXPECT_EQ(world[3], (std::vector<f32>{100, 50, 200, 1}));
  // The sevens are overwritten, but the fourth column keeps its 9: the draw stores only the 3 x 3
  // rotation.
  EXPECT_EQ(row(RENDER_OBJECT + 1328, 0), (std::vector<f32>{1, 0, -0.0f, 9}));
  EXPECT_EQ(row(RENDER_OBJECT + 1328, 1), (std::vector<f32>{0, 1, 0, 9}));
  EXPECT_EQ(row(RENDER_OBJECT + 1328, 2), (std::vector<f32>{0, 0, 1, 9}));
  // Offset factors 10 each, times the owner's scale (2, 3, 4), at yaw 0: (20, 30, 40).
  curve_value = 10.0f;
  angle_deg = 90.0f;  // about x: rows 1 and 2 turn
  draw();
  // Each scaled offset is added to the part's own position: 100 + 20, 50 + 30, 200 + 40.
  EXPECT_EQ(world[3], (std::vector<f32>{120, 80, 240, 1}));
  // With cos 0 and sin 1 about x and no turn about y or z, row 1 becomes (0, 0, 1) and row 2 (0,
  // -1, 0).
  const std::vector<f32> r1 = row(RENDER_OBJECT + 1328, 1), r2 = row(RENDER_OBJECT + 1328, 2);
  EXPECT_NEAR(r1[1], 0.0f, 1e-6f);
  EXPECT_NEAR(r1[2], 1.0f, 1e-6f);
  EXPECT_NEAR(r2[1], -1.0f, 1e-6f);
  EXPECT_NEAR(r2[2], 0.0f, 1e-6f);
}

}  // namespace
