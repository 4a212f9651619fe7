// The class-0x17 roaming objects: the spawners, set-up, the update's area clamp and slot copy,
// drawing and destructor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/object_classes_2/class17_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 GROUP = 0x08D60000;

TEST_F(Class17Test, GroupSpawnerMakesTheRecordsCountAtItsCentre) {
  std::vector<u32> made;
  u32 next = 0x08D80000;
  fake_fn(gs::new_managed_class17::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    // The second object fails: the group goes on.
    reg(R_V0) = made.size() == 1 ? 0 : next;
    made.push_back(reg(R_V0));
    if (reg(R_V0) != 0) next += 0x100;
  });
  fake_fn(gs::managed_object_init::address, [] {});
  put3(GROUP, 1.0f, 2.0f, 3.0f);
  psp_store_float(GROUP + 12, 4.0f);
  psp_store_float(GROUP + 16, 60.0f);
  for (u32 count : {0u, 0xFFFFFFFFu}) {
    psp_store_u32(GROUP + 24, count);
    reg(R_A0) = GROUP;
    reg(R_A1) = WEIGHTS;
    run(gs::spawn_class17_group::address);
  }
  EXPECT_TRUE(made.empty());
  psp_store_u32(GROUP + 24, 3);
  reg(R_A0) = GROUP;
  reg(R_A1) = WEIGHTS;
  guest_regs.f[20] = 7.0f;
  run(gs::spawn_class17_group::address);
  EXPECT_EQ(guest_regs.f[20], 7.0f);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(calls(gs::managed_object_init::address), 2u);
  for (u32 o : {0x08D80000u, 0x08D80100u}) {
    for (u32 base : {16u, 112u}) {
      EXPECT_EQ(f(o + base), 1.0f);
      EXPECT_EQ(f(o + base + 8), 3.0f);
      EXPECT_EQ(f(o + base + 12), 4.0f);
    }
    EXPECT_EQ(psp_load_u32(o + 100), WEIGHTS);
    EXPECT_EQ(f(o + 144), 60.0f);
  }
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), 0x08D80100u);
  EXPECT_EQ(psp_load_u32(0x08D80100 + 4), 0x08D80000u);
  EXPECT_EQ(psp_load_u32(0x08D80000 + 8), 0x08D80100u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u + 2u);  // the fixture's one float plus two
}

TEST_F(Class17Test, SetupTakesASlotAndStartsOrTakesTheNoSlotRecord) {
  constexpr u32 VT = 0x08D70000;
  const u32 start = gs::class1c_setup::address;  // any address for the virtual +32 fake
  psp_store_u32(OBJECT, VT);
  psp_store_u32(VT + 32, start);
  fake_fn(start, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x2560u);
  });
  fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
  at(3, 0);
  reg(R_A0) = OBJECT;
  run(gs::class17_setup::address);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x2550u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(calls(start), 0u);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class17_setup::address);
  ASSERT_EQ(slot_requests().size(), 2u);
  EXPECT_EQ(slot_requests()[1].tag, 0x17u);
  EXPECT_EQ(slot_requests()[1].table, 0u);
  EXPECT_EQ(slot_requests()[1].count, 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  EXPECT_EQ(calls(start), 1u);
}

TEST_F(Class17Test, UpdateKeepsTheFirstThreeStatesInsideTheArea) {
  struct Case {
    u32 state;
    f32 x, y, z;
    f32 want_x, want_y, want_z;
  };
  const Case cases[] = {
      {0, 300.0f, 50.0f, 400.0f, 60.0f, 5.0f, 80.0f},  // on the rim at the home's height
      {1, 60.0f, 50.0f, 80.0f, 60.0f, 50.0f, 80.0f},   // exactly on the rim: left alone
      {4, 300.0f, 50.0f, 400.0f, 300.0f, 50.0f, 400.0f},
      {7, 300.0f, 50.0f, 400.0f, 300.0f, 50.0f, 400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    at(c.state, 9);  // a step no handler acts on
    put3(OBJECT + 16, c.x, c.y, c.z);
    psp_store_float(OBJECT + 28, 0.25f);
    reg(R_A0) = OBJECT;
    run(gs::class17_update::address);
    EXPECT_NEAR(f(OBJECT + 16), c.want_x, 1e-4f);
    EXPECT_EQ(f(OBJECT + 20), c.want_y);
    EXPECT_NEAR(f(OBJECT + 24), c.want_z, 1e-4f);
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(SLOT + 16 + k), psp_load_u32(OBJECT + 16 + k));
  }
  // Without a slot nothing is written through 0.
  psp_store_u32(OBJECT + 68, 0);
  reg(R_A0) = OBJECT;
  const u64 bad = psp_bad_access_count();
  run(gs::class17_update::address);
  EXPECT_EQ(psp_bad_access_count(), bad);
  // The state's handler runs: hide's first step.
  at(4, 0);
  reg(R_A0) = OBJECT;
  run(gs::class17_update::address);
  EXPECT_EQ(step(), 1u);
}

TEST_F(Class17Test, DrawAndRender) {
  static constexpr u32 MODEL = 0x08D71000, RENDER = 0x08D72000;
  psp_store_u32(0x089CBFFC, RENDER);
  fake_fn(eb::draw_list_insert::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 16);
    EXPECT_EQ(reg(R_T0), 0u);
  });
  reg(R_A0) = OBJECT;
  run(gs::class17_draw::address);
  EXPECT_EQ(calls(eb::draw_list_insert::address), 1u);

  std::vector<f32> m;
  std::vector<u32> log;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    for (u32 k = 0; k < 16; ++k) m.push_back(f(reg(R_A0) + 4 * k));
  });
  fake_fn(eb::model_part_color_set::address, [&] { log.push_back(1u << 24 | reg(R_A2) << 16 | reg(R_A3) << 8 | reg(R_T0)); });
  fake_fn(eb::model_part_color2_set::address, [&] { log.push_back(2u << 24 | reg(R_A2) << 16 | reg(R_A3) << 8 | reg(R_T0)); });
  fake_fn(eb::model_part_alpha_set::address, [&] { log.push_back(3u << 24 | reg(R_A1) << 8 | reg(R_A2)); });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x08D73000u);
    log.push_back(9u << 24 | reg(R_A3));
  });
  psp_store_u32(OBJECT + 44, MODEL);
  psp_store_u32(OBJECT + 48, 0x08D73000);
  psp_store_u32(0x09CD33F0 + 4, 0x40302010);  // variant 1's colour
  psp_store_u8(0x09CF2548, 0x77);
  psp_store_u16(VARIANT_RECORDS + 12 + 4, 0x135);  // a part above 255: the draw gets its low byte
  put3(OBJECT + 128, 2.0f, 3.0f, 4.0f);
  put3(OBJECT + 16, 10.0f, 20.0f, 30.0f);
  psp_store_u32(OBJECT + 180, 0x3000);
  psp_store_u32(OBJECT + 168, 0x1000);  // heading + wobble: a quarter turn
  reg(R_A0) = OBJECT;
  run(gs::class17_render::address);
  EXPECT_EQ(log, (std::vector<u32>{0x01102030, 0x02777777, 0x03000000 | 0x135 << 8 | 0x40, 0x09000035}));
  // Scaled, then turned a quarter about y: x goes to -z, z to x.
  const f32 want[16] = {0, 0, -2, 0, 0, 3, 0, 0, 4, 0, 0, 0, 10, 20, 30, 1};
  ASSERT_EQ(m.size(), 16u);
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(m[k], want[k], 1e-5f) << k;
  // Pitched a quarter down (held and lifted): the model's +z points along -y... then up the roll.
  m.clear();
  psp_store_u32(OBJECT + 180, 0);
  psp_store_u32(OBJECT + 168, 0);
  psp_store_u32(OBJECT + 176, static_cast<u32>(-0x4000));
  psp_store_u32(OBJECT + 184, 0x4000);
  reg(R_A0) = OBJECT;
  run(gs::class17_render::address);
  // S, then Rz (a quarter): x -> y, y -> -x; then Rx (-a quarter): y -> -z, z -> y.
  const f32 want2[16] = {0, 0, -2, 0, -3, 0, 0, 0, 0, 4, 0, 0, 10, 20, 30, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(m[k], want2[k], 1e-5f) << k;
}

TEST_F(Class17Test, DestroyRestoresTheTable) {
  u32 deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDF08u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  for (u32 flag : {1u, 0u, 0xFFFFu}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class17_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
}

}  // namespace
