// The class-0x0d spawners and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The point, ground and set-up routines run for real: the kind's point case is the joint (or
// the joint with an offset in an identity frame), its point class 0 (no ground effect) unless a
// test gives it one, and the dust and sounds of a ground effect are faked.
constexpr u32 GAME_STATE = 0x08D50000, COLLISION = 0x08D60000, JOINT = 0x08D70000;
constexpr u32 KIND = 0x17;

class Class0dSpawnTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_float(OWNER + 544, 1.5f);
    psp_store_u32(OWNER + 500, 0x00004321);
    psp_store_float(OWNER + 716, 60.0f);
    for (u32 k = 0; k < 41; ++k) psp_store_u32(CLASS0D_POINT_POINT_CASES + 4 * k, 0x09c72c64);  // the joint
    psp_store_u32(CLASS0D_POINT_POINT_CASES + 4 * 5, 0x09c72a50);                                // the joint and offset
    psp_store_u32(GROUND_BODIES + 4 * 2, 0x09c74eac);                               // a small pair of dusts
    psp_store_u32(GROUND_BODIES, 0x09c74d9c);                                       // none
    for (u32 i = 0; i < 4; ++i) psp_store_float(JOINT + 20 * i, 1.0f);               // an identity frame
    fake_line(gs::new_managed_class0d::address, "new", 0, [this] {
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_line(gs::managed_object_init::address, "init", 0);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
      guest_regs.f[12] = 77.0f;  // a caller-saved float the callee may leave changed
    });
    fake_line(eb::model_joint_position_get::address, "joint", 0, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joint = reg(R_A2);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f + k);
    });
    fake_fn(eb::actor_joint_plus208::address, [] { guest_regs.r[R_V0] = JOINT; });
    fake_fn(gs::collision_floor_height_at::address, [this] {
      psp_store_float(reg(R_A1), 58.0f);
      reg(R_V0) = floor_found ? 1 : 0;
    });
    fake_line(gs::spawn_class08_at_position::address, "dust", 0, [this] {
      dust_sizes.push_back(guest_regs.f[12]);
    });
    fake_line(eb::sound_effect_request_at::address, "sound", 0);
  }
  void spawn(u32 fn, u32 point, u32 kind, f32 size) {
    clear_lines();
    reg(R_A0) = OWNER;
    reg(R_A1) = point;
    reg(R_A2) = kind;
    guest_regs.f[12] = size;
    run(fn);
  }
  bool heap_full = false, floor_found = false;
  u32 in_area = 1, joint = 0;
  std::vector<f32> dust_sizes;
};

TEST_F(Class0dSpawnTest, EntitySpawnersByTheirTable) {
  psp_store_u8(OWNER + 488, 18);
  struct Case {
    u32 fn, kind;
    f32 size, y;
  };
  const Case cases[] = {
      {gs::spawn_class0d_at_entity_unit::address, KIND, 1.0f, 101.0f},
      // The owner-kind set-up of kind 0 gives an owner of kind 18 half its size.
      {gs::spawn_class0d_at_entity_unit_b::address, 0, 0.75f, 101.0f},
      // The scaled spawner: the owner-kind point of kind 19 at the base height, size 1.5 x 2
      // written after the set-up.
      {gs::spawn_class0d_at_entity_scaled::address, 19, 3.0f, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u32(MANAGER + 0x19034, 0);
    psp_store_u32(MANAGER + 0x19030, 0);
    psp_store_float(OBJECT + 60, 0.0f);
    psp_store_u32(OBJECT + 12, 0);
    spawn(c.fn, 0xFFFF8005, 0x100 | c.kind, 2.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"joint", "new", "init"}));
    EXPECT_EQ(joint, 0xFFFF8005u);  // the point index sign-extended
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 20), c.y);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.kind);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4321u);
    EXPECT_EQ(psp_load_u16(OBJECT + 736), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
  }
}

TEST_F(Class0dSpawnTest, TaggedSpawnerTakesItsOffsetSizeAndTag) {
  const u32 offset = 0x08D40000;
  psp_store_float(offset, 1.0f);
  psp_store_float(offset + 4, 2.0f);
  psp_store_float(offset + 8, 3.0f);
  reg(R_A3) = 0x00018004;
  reg(R_T0) = offset;
  spawn(gs::spawn_class0d_at_entity::address, 7, 5, 0.25f);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 101.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 105.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.25f);
  EXPECT_EQ(psp_load_u16(OBJECT + 736), 0x8004u);
}

TEST_F(Class0dSpawnTest, EntitySpawnersStopEarly) {
  struct Case {
    u32 in_area;
    bool ground, heap_full;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {0x100, false, false, {}},
      {1, true, false, {"joint", "dust", "dust", "sound"}},
      {1, false, true, {"joint", "new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log.size());
    in_area = c.in_area;
    floor_found = c.ground;
    psp_store_u16(POINT_CLASSES + 2 * KIND, c.ground ? 2 : 0);
    heap_full = c.heap_full;
    spawn(gs::spawn_class0d_at_entity_unit::address, 1, KIND, 1.0f);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 0u);
  }
}

TEST_F(Class0dSpawnTest, AtPositionMakesAPlainObject) {
  const u32 position = 0x08D41000;
  for (u32 k = 0; k < 4; ++k) psp_store_float(position + 4 * k, 7.0f + k);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u32(position + 16, 0x5A5A5A5A);
  psp_store_u32(OBJECT + 32, 0xA5A5A5A5);  // the word after the position is not the position's
  reg(R_A0) = position;
  reg(R_A1) = 0x1FF;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class0d_at_position::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 0xFFu);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.5f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 10.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 32), 0xA5A5A5A5u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"new", "init"}));
}

TEST_F(Class0dSpawnTest, AtPositionIfMatchedAndAfterTheGroundCheck) {
  const u32 position = 0x08D41000;
  for (u32 k = 0; k < 4; ++k) psp_store_float(position + 4 * k, 7.0f + k);
  in_area = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = position;
  reg(R_A2) = 4;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class0d_at_position_if_matched::address);
  EXPECT_TRUE(lines().empty());
  in_area = 1;
  reg(R_A0) = OWNER;
  reg(R_A1) = position;
  reg(R_A2) = 4;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class0d_at_position_if_matched::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 4u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.5f);
  // After the ground snap and check: on the ground the dust plays instead (the point 5 above
  // the floor, then raised once more for the second dust); off it the object is made.
  const bool grounds[] = {false, true};
  for (bool g : grounds) {
    SCOPED_TRACE(g);
    clear_lines();
    floor_found = g;
    psp_store_u16(POINT_CLASSES + 2 * 6, 2);
    psp_store_float(position + 4, 60.0f);
    reg(R_A0) = position;
    reg(R_A1) = 6;
    guest_regs.f[12] = 0.75f;
    run(gs::spawn_class0d_at_position_b::address);
    const std::vector<std::string> expected =
        g ? std::vector<std::string>{"dust", "dust", "sound"} : std::vector<std::string>{"new", "init"};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(psp_load_float(position + 4), g ? 68.0f : 60.0f);
  }
  // The ground check is given the size: the small pair's dusts are 1.5 times it.
  EXPECT_EQ(dust_sizes, (std::vector<f32>{1.125f, 1.125f}));
}

TEST_F(Class0dSpawnTest, JointThreeOnTheGround) {
  fake_fn(eb::character_joint_world_position::address, [] {
    EXPECT_EQ(guest_regs.r[R_A2], 3u);
    for (u32 k = 0; k < 4; ++k) psp_store_float(guest_regs.r[R_A1] + 4 * k, 50.0f + k);
  });
  fake_line(gs::spawn_class11_at_position::address, "class11", 0, [this] {
    EXPECT_EQ(reg(R_A1), 0x4321u);
    EXPECT_EQ(reg(R_A2), 10u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3E99999Au));
    EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 60.0f);  // the entity's ground height
  });
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x113;  // kind 19 in the low byte
  guest_regs.f[12] = 1.25f;
  clear_lines();
  run(gs::spawn_class0d_at_entity_joint3::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"new", "init", "class11", "new", "init"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 14u);  // the second object made was kind 14
  EXPECT_EQ(psp_load_float(OBJECT + 60), std::bit_cast<f32>(0x3F666666u));
  EXPECT_EQ(psp_load_float(OBJECT + 16), 50.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 60.0f);
  // Another kind: one object; another area: nothing.
  clear_lines();
  reg(R_A0) = OWNER;
  reg(R_A1) = 18;
  run(gs::spawn_class0d_at_entity_joint3::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"new", "init"}));
  in_area = 0;
  clear_lines();
  reg(R_A0) = OWNER;
  reg(R_A1) = 19;
  run(gs::spawn_class0d_at_entity_joint3::address);
  EXPECT_TRUE(lines().empty());
}

TEST_F(Class0dSpawnTest, DestructorRestoresTheTable) {
  u32 vtable = 0, deleted = 0;
  fake_fn(gs::managed_object_destruct::address, [&] { vtable = psp_load_u32(reg(R_A0)); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deleted; });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::managed_class0d_destroy::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(vtable, 0x089BDD78u);
  EXPECT_EQ(deleted, 1u);
}

}  // namespace
