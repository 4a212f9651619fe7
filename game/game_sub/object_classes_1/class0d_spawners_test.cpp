// The class-0x0d spawners and destructor. The point, ground and set-up routines are faked by
// address.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OFFSET = 0x08D40000, POSITION = 0x08D41000;

class Class0dSpawnTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_float(OWNER + 544, 1.5f);
    fake_fn(gs::new_managed_class0d::address, [this] {
      log.push_back("new");
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [this] { log.push_back("init"); });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
    });
    const auto point = [this](const char* name) {
      log.push_back(name);
      args = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 k = 0; k < 4; ++k) psp_store_float(reg(R_A0) + 4 * k, 100.0f + k);
      reg(R_V0) = 0xFFFF0003;  // ground-effect type 3, its upper half not cleared
    };
    fake_fn(gs::class0d_point_position::address, [point] { point("point"); });
    fake_fn(gs::class0d_point_position_by_owner_kind::address, [point] { point("point_by_kind"); });
    fake_fn(gs::class0d_point_ground_snap::address, [this] {
      log.push_back("snap");
      EXPECT_EQ(reg(R_A0), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      snap_kind = reg(R_A2);
      psp_store_float(reg(R_A1) + 4, psp_load_float(reg(R_A1) + 4) - 1.0f);  // onto the floor
      reg(R_V0) = 0x00000002;
    });
    fake_fn(gs::class0d_ground_effect_check::address, [this] {
      log.push_back("check");
      check = {reg(R_A0), reg(R_A2), reg(R_A3), std::bit_cast<u32>(guest_regs.f[12])};
      check_point_y = psp_load_float(reg(R_A1) + 4);
      reg(R_V0) = ground_played ? 0x101 : 0x100;
    });
    const auto setup = [this](const char* name) {
      log.push_back(name);
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), OWNER);
      setup_args = {reg(R_A2), reg(R_A3)};
      size_at_setup = psp_load_float(OBJECT + 60);
      psp_store_float(OBJECT + 60, 9.0f);
    };
    fake_fn(gs::class0d_setup::address, [setup] { setup("setup"); });
    fake_fn(gs::class0d_setup_by_owner_kind::address, [setup] { setup("setup_by_kind"); });
  }
  void spawn(u32 fn, u32 point, u32 kind, f32 size) {
    log.clear();
    reg(R_A0) = OWNER;
    reg(R_A1) = point;
    reg(R_A2) = kind;
    guest_regs.f[12] = size;
    run(fn);
  }
  bool heap_full = false, ground_played = false;
  u32 in_area = 1, snap_kind = 0;
  std::vector<std::string> log;
  std::vector<u32> args, check, setup_args;
  f32 size_at_setup = 0, check_point_y = 0;
};

TEST_F(Class0dSpawnTest, EntitySpawnersByTheirTable) {
  struct Case {
    u32 fn;
    const char* point;
    const char* setup;
    f32 check_size, size_at_setup, size;
  };
  const Case cases[] = {
      {gs::spawn_class0d_at_entity_unit::address, "point", "setup", 1.0f, 1.0f, 9.0f},
      {gs::spawn_class0d_at_entity_unit_b::address, "point", "setup_by_kind", 1.0f, 1.0f, 9.0f},
      {gs::spawn_class0d_at_entity_scaled::address, "point_by_kind", "setup_by_kind", 2.0f, 0.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    psp_store_u32(MANAGER + 0x19034, 0);
    psp_store_u32(MANAGER + 0x19030, 0);
    psp_store_float(OBJECT + 60, 0.0f);
    spawn(c.fn, 0xFFFF8005, 0x117, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{c.point, "check", "new", "init", c.setup}));
    EXPECT_EQ(args[0], OWNER);
    EXPECT_EQ(args[1], 0xFFFF8005u);  // the point index sign-extended
    EXPECT_EQ(args[2], 0x17u);
    if (std::string(c.point) == "point") {
      EXPECT_EQ(args[3], 0u);
      EXPECT_EQ(args[4], 0u);
    }
    EXPECT_EQ(check, (std::vector<u32>{OWNER, 3, 0x17, std::bit_cast<u32>(c.check_size)}));
    EXPECT_EQ(setup_args, (std::vector<u32>{0xFFFF8005u, 0x17u}));
    EXPECT_EQ(size_at_setup, c.size_at_setup);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);  // 1.5 x 2 for the scaled one
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * k), 100.0f + k);
    EXPECT_EQ(psp_load_u16(OBJECT + 736), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
  }
}

TEST_F(Class0dSpawnTest, TaggedSpawnerPassesItsOffsetAndFlags) {
  reg(R_A3) = 0x00018004;
  reg(R_T0) = OFFSET;
  spawn(gs::spawn_class0d_at_entity::address, 7, 5, 0.25f);
  EXPECT_EQ(args, (std::vector<u32>{OWNER, 7, 5, OFFSET, 0xFFFF8004u}));
  EXPECT_EQ(check[3], std::bit_cast<u32>(0.25f));
  EXPECT_EQ(size_at_setup, 0.25f);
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
      {1, true, false, {"point", "check"}},
      {1, false, true, {"point", "check", "new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log.size());
    in_area = c.in_area;
    ground_played = c.ground;
    heap_full = c.heap_full;
    spawn(gs::spawn_class0d_at_entity_unit::address, 1, 1, 1.0f);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 0u);
  }
}

TEST_F(Class0dSpawnTest, AtPositionMakesAPlainObject) {
  for (u32 k = 0; k < 4; ++k) psp_store_float(POSITION + 4 * k, 7.0f + k);
  psp_store_u32(OBJECT + 12, OWNER);
  reg(R_A0) = POSITION;
  reg(R_A1) = 0x1FF;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class0d_at_position::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 0xFFu);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.5f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 10.0f);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"new", "init"}));
}

TEST_F(Class0dSpawnTest, AtPositionIfMatchedAndAfterTheGroundCheck) {
  for (u32 k = 0; k < 4; ++k) psp_store_float(POSITION + 4 * k, 7.0f + k);
  in_area = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = POSITION;
  reg(R_A2) = 4;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class0d_at_position_if_matched::address);
  EXPECT_TRUE(log.empty());
  in_area = 1;
  reg(R_A0) = OWNER;
  reg(R_A1) = POSITION;
  reg(R_A2) = 4;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class0d_at_position_if_matched::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 4u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.5f);
  // After the snap: the check sees the moved point; a played ground effect makes nothing.
  const bool grounds[] = {false, true};
  for (bool g : grounds) {
    SCOPED_TRACE(g);
    log.clear();
    ground_played = g;
    psp_store_float(POSITION + 4, 8.0f);
    reg(R_A0) = POSITION;
    reg(R_A1) = 6;
    guest_regs.f[12] = 0.75f;
    run(gs::spawn_class0d_at_position_b::address);
    EXPECT_EQ(snap_kind, 6u);
    EXPECT_EQ(check, (std::vector<u32>{0, 2, 6, std::bit_cast<u32>(0.75f)}));
    EXPECT_EQ(check_point_y, 7.0f);
    const std::vector<std::string> expected =
        g ? std::vector<std::string>{"snap", "check"} : std::vector<std::string>{"snap", "check", "new", "init"};
    EXPECT_EQ(log, expected);
  }
  EXPECT_EQ(psp_load_float(OBJECT + 20), 7.0f);
}

TEST_F(Class0dSpawnTest, JointThreeOnTheGround) {
  std::vector<u32> companions;
  fake_fn(eb::character_joint_world_position::address, [] {
    EXPECT_EQ(guest_regs.r[R_A2], 3u);
    for (u32 k = 0; k < 4; ++k) psp_store_float(guest_regs.r[R_A1] + 4 * k, 50.0f + k);
  });
  fake_fn(gs::spawn_class11_at_position::address, [&] {
    EXPECT_EQ(reg(R_A1), 0x4321u);
    EXPECT_EQ(reg(R_A2), 10u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3E99999Au));
    EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 22.0f);  // the ground height, less the snaps so far
    companions.push_back(0x11);
    log.push_back("class11");
  });
  psp_store_float(OWNER + 716, 23.0f);
  psp_store_u32(OWNER + 500, 0x87654321);
  std::vector<u32> kinds;
  fake_fn(gs::class0d_ground_effect_check::address, [&] {
    log.push_back("check");
    kinds.push_back(reg(R_A3));
    kinds.push_back(std::bit_cast<u32>(guest_regs.f[12]));
    reg(R_V0) = 0;
  });
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x113;  // kind 19 in the low byte
  guest_regs.f[12] = 1.25f;
  log.clear();
  run(gs::spawn_class0d_at_entity_joint3::address);
  EXPECT_EQ(log, (std::vector<std::string>{"snap", "check", "new", "init", "class11", "snap", "check", "new", "init"}));
  EXPECT_EQ(kinds, (std::vector<u32>{0x113, std::bit_cast<u32>(1.25f), 14, std::bit_cast<u32>(0x3F666666u)}));
  EXPECT_EQ(psp_load_float(OBJECT + 16), 50.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 21.0f);
  // Another kind: one object; another area: nothing.
  log.clear();
  reg(R_A0) = OWNER;
  reg(R_A1) = 18;
  run(gs::spawn_class0d_at_entity_joint3::address);
  EXPECT_EQ(log, (std::vector<std::string>{"snap", "check", "new", "init"}));
  in_area = 0;
  log.clear();
  reg(R_A0) = OWNER;
  reg(R_A1) = 19;
  run(gs::spawn_class0d_at_entity_joint3::address);
  EXPECT_TRUE(log.empty());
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
