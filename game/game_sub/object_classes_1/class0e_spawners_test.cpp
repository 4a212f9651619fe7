// The class-0x0e spawners and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the class-0x0e spawners and the destructor with allocation, initialisation and the area
// check replaced by fakes. The fake allocator hands out fixed addresses in order, so a test knows
// where the spawner's own object and its companion lie. After a run the checks read the object's
// fields and the manager's list, whose tail is at +0x19030 and whose count is at +0x19034. Object
// memory is not cleared between spawns, so tests plant markers or zeroes wherever an old value
// could pass for a new one.
constexpr u32 POSITION = 0x08D40000, POINT_TABLES = 0x08D50000;
constexpr u32 OBJECTS = 0x08E00000;

// heap_full, in_area and made steer the fakes: the first makes allocation fail, the second is the
// raw result of the area check, and the third is the index of the next object.
class Class0eSpawnTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // The destructor loads this pointer and passes it on as A0 when it withdraws a task point.
    psp_store_u32(0x09C121B0, POINT_TABLES);
    for (u32 k = 0; k < 4; ++k) psp_store_float(POSITION + 4 * k, 10.0f + k);
    // A failed allocation returns 0 and does not advance made. The spawner's own object is
    // object(0), and a companion allocated during the same spawn is object(1).
    fake_fn(gs::new_managed_class0e::address, [this] {
      if (heap_full) {
        reg(R_V0) = 0;
        return;
      }
      reg(R_V0) = object(made);
      ++made;
    });
    // This writes +72 and nothing else, so the other fields a test checks have to come from the
    // spawner.
    fake_fn(gs::managed_object_init::address, [] { psp_store_u32(guest_regs.r[R_A0] + 72, 1); });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
    });
  }
  static u32 object(u32 i) { return OBJECTS + 0x400 * i; }
  // Empties the manager's list and restarts the object and draw counts, then calls fn. Bit 8 is
  // set above the kind because the spawners must keep the low byte alone: 0x105 has to act as kind
  // 5.
  void spawn(u32 fn, u32 kind, f32 size, u32 position = POSITION) {
    made = 0;
    random_draws = 0;
    psp_store_u32(MANAGER + 0x19030, 0);
    psp_store_u32(MANAGER + 0x19034, 0);
    reg(R_A0) = position;
    reg(R_A1) = 0x100 | kind;
    guest_regs.f[12] = size;
    run(fn);
  }
  u32 count() const { return psp_load_u32(MANAGER + 0x19034); }
  bool heap_full = false;
  u32 made = 0, in_area = 1;
};

TEST_F(Class0eSpawnTest, PositionSpawnersByTheirTable) {
  struct Case {
    u32 fn, kind;
    u32 objects, draws;
    u32 companion_kind;
    f32 size;
  };
  const u32 a = gs::spawn_class0e_at_position::address, b = gs::psp_func_09C75800::address,
            c = gs::spawn_class0e_at_position_c::address;
  // Kind 0 makes two objects but one draw, because the companion's kind 8 or 9 is not below 5.
  // Kind 16 gets its companion from a and c without a draw. Kind 11 shrinks in a alone: 2.0 x 0.7
  // = 1.4, which is 0x3FB33333.
  const Case cases[] = {
      {a, 0, 2, 1, 8, 2.0f},  {a, 16, 2, 0, 8, 2.0f}, {a, 4, 1, 1, 0, 2.0f},  {a, 5, 1, 0, 0, 2.0f},
      {a, 11, 1, 0, 0, std::bit_cast<f32>(0x3FB33333u)},
      {b, 0, 2, 1, 8, 2.0f},  {b, 16, 1, 0, 0, 2.0f}, {b, 17, 1, 1, 0, 2.0f}, {b, 11, 1, 0, 0, 2.0f},
      {c, 0, 2, 1, 9, 2.0f},  {c, 16, 2, 0, 9, 2.0f}, {c, 11, 1, 0, 0, 2.0f},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.fn + t.kind);
    randoms = {0xABCD};
    spawn(t.fn, t.kind, 2.0f);
    EXPECT_EQ(count(), t.objects);
    EXPECT_EQ(random_draws, t.draws);
    // The caller's object is made first and appended last: it is the tail.
    const u32 own = object(0);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), own);
    EXPECT_EQ(psp_load_u8(own + 36), t.kind);
    EXPECT_EQ(psp_load_u32(own + 12), 0u);
    EXPECT_EQ(psp_load_float(own + 60), t.size);
    EXPECT_EQ(psp_load_float(own + 28), 13.0f);
    EXPECT_EQ(psp_load_u16(own + 58), t.draws != 0 ? 0xABCDu : 0u);
    if (t.objects == 2) {
      const u32 companion = object(1);
      // The word at +4 of the tail leads to the object appended before it, here the companion.
      EXPECT_EQ(psp_load_u32(own + 4), companion);
      EXPECT_EQ(psp_load_u8(companion + 36), t.companion_kind);
      EXPECT_EQ(psp_load_float(companion + 60), 2.0f);
      EXPECT_EQ(psp_load_float(companion + 16), 10.0f);
    }
    // The fake initialisation leaves +58 alone, so a spin from this case would otherwise show up
    // in the next one that draws none.
    psp_store_u16(own + 58, 0);
  }
  // A full heap makes neither the object nor its companion.
  heap_full = true;
  // The spawner gives up on the null object before it reaches the companion call, so kind 0 leaves
  // the list empty.
  spawn(a, 0, 1.0f);
  EXPECT_EQ(count(), 0u);
}

TEST_F(Class0eSpawnTest, PositionIsReadAsAnAlignedQuad) {
  // The source address is rounded down to 16 bytes, so POSITION + 4 reads from POSITION and x is
  // 10, not 11.
  spawn(gs::spawn_class0e_at_position::address, 5, 1.0f, POSITION + 4);
  EXPECT_EQ(psp_load_float(object(0) + 16), 10.0f);
  EXPECT_EQ(psp_load_float(object(0) + 28), 13.0f);
}

TEST_F(Class0eSpawnTest, DefaultSizeIgnoresTheFloat) {
  struct Case {
    u32 kind;
    f32 size;
  };
  const Case cases[] = {{2, 2.0f}, {3, 1.0f}, {0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The junk owner shows that the spawner stores 0 there itself.
    psp_store_u32(object(0) + 12, 0xEEEEEEEE);
    spawn(gs::spawn_class0e_at_position_default_size::address, c.kind, 9.0f);
    // Kind 0 gets no companion from this spawner, and kinds 0 and 3 draw no spin although both are
    // below 5.
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(psp_load_u32(object(0) + 12), 0u);
    EXPECT_EQ(psp_load_float(object(0) + 60), c.size);
    EXPECT_EQ(psp_load_float(object(0) + 24), 12.0f);
    EXPECT_EQ(psp_load_u8(object(0) + MANAGED_OBJECT_VARIANT), c.kind);
    EXPECT_EQ(random_draws, 0u);
  }
}

TEST_F(Class0eSpawnTest, OwnedOnlyInTheArea) {
  struct Case {
    u32 entity, in_area, objects;
  };
  // An area result of 0x100 counts as no, because the low byte alone is tested. Entity 0 returns
  // before the area check, whose fake expects OWNER.
  const Case cases[] = {{OWNER, 1, 1}, {OWNER, 0x100, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    in_area = c.in_area;
    made = 0;
    random_draws = 0;
    psp_store_u32(MANAGER + 0x19034, 0);
    reg(R_A0) = POSITION;
    reg(R_A1) = 3;
    reg(R_A2) = c.entity;
    guest_regs.f[12] = 1.5f;
    psp_store_u8(object(0) + 36, 0xEE);
    run(gs::spawn_class0e_at_position_owned::address);
    EXPECT_EQ(count(), c.objects);
    if (c.objects != 0) {
      EXPECT_EQ(psp_load_u8(object(0) + 36), 3u);
      EXPECT_EQ(psp_load_u32(object(0) + 12), OWNER);
      EXPECT_EQ(psp_load_float(object(0) + 60), 1.5f);
      EXPECT_EQ(random_draws, 1u);
    }
  }
  // Only kinds 0 to 4 draw a spin.
  in_area = 1;
  // Kinds 4 and 5 lie on either side of the limit for the spin draw.
  for (u32 kind : {4u, 5u}) {
    random_draws = 0;
    reg(R_A0) = POSITION;
    reg(R_A1) = kind;
    reg(R_A2) = OWNER;
    run(gs::spawn_class0e_at_position_owned::address);
    EXPECT_EQ(random_draws, kind < 5 ? 1u : 0u) << kind;
  }
}

TEST_F(Class0eSpawnTest, AtEntityInFrontForKindSix) {
  psp_store_float(OWNER + 512, 100.0f);
  // The 999 at the entity's own y must not be used: the height comes from +716, which holds 7.
  psp_store_float(OWNER + 516, 999.0f);
  psp_store_float(OWNER + 520, 50.0f);
  psp_store_float(OWNER + 716, 7.0f);
  psp_store_u32(OWNER + 500, 0x4000);
  psp_store_u8(object(0) + 36, 0xEE);
  psp_store_float(object(0) + 60, 9.0f);
  reg(R_A0) = OWNER;
  reg(R_A1) = 6;
  reg(R_A2) = POSITION;
  guest_regs.f[12] = 1.25f;
  run(gs::spawn_class0e_at_entity::address);
  EXPECT_EQ(psp_load_u8(object(0) + 36), 6u);
  EXPECT_EQ(psp_load_float(object(0) + 60), 1.25f);
  // Yaw 0x4000 is a quarter turn, so the 128 ahead goes entirely to x: 100 + 128 = 228, while z
  // stays 50. The tolerance allows for the rounding of the rotation.
  EXPECT_NEAR(psp_load_float(object(0) + 16), 228.0f, 1e-3f);
  EXPECT_EQ(psp_load_float(object(0) + 20), 7.0f);
  EXPECT_NEAR(psp_load_float(object(0) + 24), 50.0f, 1e-3f);
  // Kind 6 writes three components and ignores the position in A2, whose fourth word would have
  // given 13 here.
  EXPECT_EQ(psp_load_u32(object(0) + 28), 0u);
  EXPECT_EQ(psp_load_u32(object(0) + 12), OWNER);
  // Facing yaw 0 the point 128 ahead lies along z.
  psp_store_u32(OWNER + 500, 0);
  made = 0;
  reg(R_A0) = OWNER;
  reg(R_A1) = 6;
  reg(R_A2) = POSITION;
  run(gs::spawn_class0e_at_entity::address);
  EXPECT_NEAR(psp_load_float(object(0) + 16), 100.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(object(0) + 24), 178.0f, 1e-3f);
  // Kind 6 needs an entity of the area; other kinds take the position (or the origin).
  struct Case {
    u32 entity, kind, position, in_area, objects;
    f32 x;
  };
  // The last case succeeds although the area result is 0, because kinds other than 6 skip that
  // check. With no position given, its x stays at whatever the object's memory held.
  const Case cases[] = {{0, 6, POSITION, 1, 0, 0}, {OWNER, 6, POSITION, 0, 0, 0}, {0, 3, POSITION, 1, 1, 10.0f},
                        {OWNER, 3, 0, 0, 1, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.objects);
    made = 0;
    in_area = c.in_area;
    psp_store_u32(MANAGER + 0x19034, 0);
    // Clears the position beforehand: the spawner writes none when A2 is 0, so the 10 from the
    // case before would remain.
    for (u32 k = 0; k < 32; k += 4) psp_store_u32(object(0) + 16 + k, 0);
    reg(R_A0) = c.entity;
    reg(R_A1) = c.kind;
    reg(R_A2) = c.position;
    guest_regs.f[12] = 1.0f;
    run(gs::spawn_class0e_at_entity::address);
    EXPECT_EQ(count(), c.objects);
    if (c.objects != 0) {
      EXPECT_EQ(psp_load_float(object(0) + 16), c.x);
      EXPECT_EQ(psp_load_u32(object(0) + 12), c.entity);
    }
  }
  // A full heap makes nothing, kind 6 or not.
  heap_full = true;
  in_area = 1;
  for (u32 kind : {3u, 6u}) {
    psp_store_u32(MANAGER + 0x19034, 0);
    psp_store_u32(MANAGER + 0x19030, 0);
    reg(R_A0) = OWNER;
    reg(R_A1) = kind;
    reg(R_A2) = POSITION;
    run(gs::spawn_class0e_at_entity::address);
    EXPECT_EQ(count(), 0u) << kind;
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), 0u) << kind;
  }
}

// A kind-5 object withdraws its point whatever the flag says, and the flag decides whether the
// memory is deleted as well.
TEST_F(Class0eSpawnTest, DestructorWithdrawsTheKindFivePoint) {
  std::vector<u32> withdrawn;
  u32 vtable = 0, deleted = 0;
  fake_fn(gt::task_set3_remove::address, [&] {
    EXPECT_EQ(reg(R_A0), POINT_TABLES);
    withdrawn.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A1), 0u);
    // Reading the vtable inside the fake proves that the class's own table is stored before the
    // base destructor runs.
    vtable = psp_load_u32(reg(R_A0));
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deleted; });
  struct Case {
    u32 kind, flag;
    bool withdrawn;
    u32 deletes;
  };
  const Case cases[] = {{5, 1, true, 1}, {4, 1, false, 1}, {5, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.flag);
    withdrawn.clear();
    deleted = 0;
    psp_store_u8(OBJECT + 36, c.kind);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gs::managed_class0e_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(vtable, 0x089BDDA0u);
    // The point withdrawn is the one embedded at +544 of the object.
    EXPECT_EQ(withdrawn, c.withdrawn ? std::vector<u32>{OBJECT + 544} : std::vector<u32>{});
    EXPECT_EQ(deleted, c.deletes);
  }
  // A null object returns 0 at once, before the vtable store could write to address 0.
  reg(R_A0) = 0;
  run(gs::managed_class0e_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
