// The effect cluster's spawners: the actor check, the fields, the aim along joint 18, the
// position spawners, the counter-phase wrappers and the floor pair of variant 10.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses that the fakes hand out or expect in registers. They must stay distinct, or a
// wrong pointer could pass a check.
constexpr u32 OBJECT = 0x08D00000, ACTOR = 0x08E00000, JOINT = 0x08E20000, POINT = 0x08D40000;
constexpr u32 STATE = 0x08A80000, SOUND = 0x08C50000, COLLISION = 0x08C60000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

// A snapshot of one spawned object. The first three fields are read back as single bytes, so an
// argument such as 0x104 is expected to show up as 4.
struct Made {
  u32 variant, b42, b864, owner, flags;
  f32 size, x, y, z;
};

// The fixture fakes the calls the spawners make and offers one object, at OBJECT. A test must
// therefore read a spawn's result before starting the next one.
class Class29SpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // These three words hold pointers that the spawners follow: STATE carries the frame counter
    // and the area id, while SOUND and COLLISION are expected in a0 of their calls.
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x09D1A060, COLLISION);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = matches;
    });
    fake_fn(gs::new_managed_class29::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Clearing all 880 bytes keeps fields of an earlier spawn from satisfying a later check. The
      // 1 at +72 then gives the flag tests a known start, so a flag added by the spawner shows
      // beside it.
      for (u32 a = OBJECT; a < OBJECT + 880; a += 4) psp_store_u32(a, 0);
      psp_store_u32(OBJECT + 72, 1);
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
    fake_fn(gs::float_atan2_b::address, [] { guest_regs.f[0] = std::atan2(guest_regs.f[12], guest_regs.f[13]); });
    fake_fn(gs::float_sqrt_b::address, [] { guest_regs.f[0] = std::sqrt(guest_regs.f[12]); });
    fake_fn(eb::vec4_add::address, [] {
      for (u32 k = 0; k < 16; k += 4) st(guest_regs.r[R_A0] + k, ld(guest_regs.r[R_A1] + k) + ld(guest_regs.r[R_A2] + k));
    });
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  }
  // Called after each spawn: what the object holds, when it was linked.
  std::vector<Made> made() const {
    std::vector<Made> m;
    // The manager's tail tells whether the object was linked. The tail must be zeroed before each
    // run, or the last spawn would be counted again.
    if (psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL) == OBJECT) {
      m.push_back({psp_load_u8(OBJECT + 36), psp_load_u8(OBJECT + 42), psp_load_u8(OBJECT + 864), psp_load_u32(OBJECT + 12),
                   psp_load_u32(OBJECT + 72), ld(OBJECT + 60), ld(OBJECT + 16), ld(OBJECT + 20), ld(OBJECT + 24)});
    }
    return m;
  }
  void for_entity(u32 actor, u32 variant, u32 b42, u32 b864, f32 size) {
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    reg(R_A0) = actor;
    reg(R_A1) = variant;
    reg(R_A2) = b42;
    reg(R_A3) = b864;
    guest_regs.f[12] = size;
    run(gs::spawn_class29_for_entity::address);
  }
  // The faked actor check's answer; 0 makes the actor a stranger.
  u32 matches = 1;
  bool heap_full = false;
};

TEST_F(Class29SpawnTest, ForEntity) {
  // The bits above the low byte are set on purpose: 0x104, 0x201 and 0x302 must be stored as 4, 1
  // and 2.
  for_entity(ACTOR, 0x104, 0x201, 0x302, 1.5f);
  auto m = made();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].variant, 4u);
  EXPECT_EQ(m[0].b42, 1u);
  EXPECT_EQ(m[0].b864, 2u);
  EXPECT_EQ(m[0].owner, ACTOR);
  EXPECT_EQ(m[0].flags, 1u);
  EXPECT_EQ(m[0].size, 1.5f);
  EXPECT_EQ(m[0].x, 0.0f);
  // Variant 7 takes any actor and slots of table A.
  matches = 0;
  for_entity(ACTOR, 7, 0, 0, 1.0f);
  m = made();
  ASSERT_EQ(m.size(), 1u);
  // 5 is the 1 left by the faked allocation plus the 4 that variant 7 adds.
  EXPECT_EQ(m[0].flags, 5u);
  // The count runs over the whole test, so staying at 1 shows that variant 7 never asked for the
  // actor check.
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 1u);
  // A stranger, no actor or no memory: nothing.
  for_entity(ACTOR, 4, 0, 0, 1.0f);
  EXPECT_TRUE(made().empty());
  matches = 1;
  for_entity(0, 4, 0, 0, 1.0f);
  EXPECT_TRUE(made().empty());
  heap_full = true;
  for_entity(ACTOR, 4, 0, 0, 1.0f);
  EXPECT_TRUE(made().empty());
  // Two spawns succeeded in this test; the three refused ones must not reach the init call.
  EXPECT_EQ(calls(gs::managed_object_init::address), 2u);
}

TEST_F(Class29SpawnTest, AimedAlongJointEighteen) {
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 18u);
    guest_regs.r[R_V0] = JOINT;
  });
  // Row 0 is the aim direction and row 3 the joint's position. The 7 in row 0's last place must
  // not leak into the object, whose fourth coordinate is expected to be 0.
  const f32 m[16] = {0.6f, 0.5f, 0.8f, 7, 0, 1, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1};
  for (u32 k = 0; k < 16; ++k) st(JOINT + 4 * k, m[k]);
  for_entity(ACTOR, 3, 0, 0, 1.0f);
  // Turns radians into 65536 units a turn, adding a half and then cutting toward zero. The yaw of
  // about 0.6435 gives 6712; the pitch of about -0.4636 gives -4835, which the mask wraps to
  // 60701.
  const auto units = [](f32 r) { return static_cast<u32>(static_cast<s32>(r * 65536.0f / 6.2831855f + 0.5f)) & 0xFFFF; };
  EXPECT_EQ(psp_load_u16(OBJECT + 58), units(std::atan2(0.6f, 0.8f)));
  EXPECT_EQ(psp_load_u16(OBJECT + 866), units(-std::atan2(0.5f, std::sqrt(0.6f * 0.6f + 0.8f * 0.8f))));
  // The object sits 110 units back along row 0 as it stands, without bringing it to length 1: 110
  // times 0.6, 0.5 and 0.8 is 66, 55 and 88.
  EXPECT_FLOAT_EQ(ld(OBJECT + 16), 100.0f - 66.0f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 20), 200.0f - 55.0f);
  EXPECT_FLOAT_EQ(ld(OBJECT + 24), 300.0f - 88.0f);
  EXPECT_EQ(ld(OBJECT + 28), 0.0f);
  EXPECT_EQ(made().size(), 1u);
}

TEST_F(Class29SpawnTest, AtPositionAndOnEntity) {
  for (u32 k = 0; k < 4; ++k) st(POINT + 4 * k, 10.0f + k);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  reg(R_A0) = POINT;
  reg(R_A1) = 0x10C;
  reg(R_A2) = 0x203;
  reg(R_A3) = ACTOR;
  guest_regs.f[12] = 2.0f;
  run(gs::spawn_class29_on_entity::address);
  auto m = made();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].variant, 12u);
  EXPECT_EQ(m[0].b42, 3u);
  EXPECT_EQ(m[0].owner, ACTOR);
  EXPECT_EQ(m[0].size, 2.0f);
  EXPECT_EQ(m[0].x, 10.0f);
  // The fourth coordinate is copied from the point as well, here 10 + 3.
  EXPECT_EQ(ld(OBJECT + 28), 13.0f);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  reg(R_A0) = POINT;
  reg(R_A1) = 5;
  // The 9 and the actor in a3 are bait: this spawner must leave byte 42 and the owner at 0.
  reg(R_A2) = 9;
  reg(R_A3) = ACTOR;
  guest_regs.f[12] = 0.5f;
  run(gs::spawn_class29_at_position::address);
  m = made();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].variant, 5u);
  EXPECT_EQ(m[0].b42, 0u);
  EXPECT_EQ(m[0].owner, 0u);
  EXPECT_EQ(m[0].size, 0.5f);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
}

TEST_F(Class29SpawnTest, CounterPhaseWrappers) {
  struct Case {
    u32 address, a1, a2, counter;
    bool spawns;
    u32 variant, b42, b864;
    f32 size;
  };
  // The counter's low hex digit decides in these cases: 0 for variant 6 and phase0, 8 for phase8,
  // 4 for phase4. Variant 6 also refuses 0x100 at a good counter, because its low byte is 0. For
  // variant 9, byte 42 tells the three wrappers apart as 0, 1 and 2.
  const Case cases[] = {
      {gs::spawn_class29_variant6::address, 0x102, 0x105, 0x30, true, 6, 2, 5, 0.5f},
      {gs::spawn_class29_variant6::address, 0x100, 5, 0x30, false, 0, 0, 0, 0},
      {gs::spawn_class29_variant6::address, 2, 5, 0x31, false, 0, 0, 0, 0},
      {gs::spawn_class29_variant9_phase0::address, 0, 0, 0x20, true, 9, 0, 0, 1.0f},
      {gs::spawn_class29_variant9_phase0::address, 0, 0, 0x24, false, 0, 0, 0, 0},
      {gs::spawn_class29_variant9_phase8::address, 0, 0, 0x18, true, 9, 1, 0, 1.0f},
      {gs::spawn_class29_variant9_phase8::address, 0, 0, 0x10, false, 0, 0, 0, 0},
      {gs::spawn_class29_variant9_phase4::address, 0, 0, 0x44, true, 9, 2, 0, 1.0f},
      {gs::spawn_class29_variant9_phase4::address, 0, 0, 0x48, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << c.counter);
    // The counter is a halfword at +28 of the state and has to be in place before the wrapper
    // runs.
    psp_store_u16(STATE + 28, c.counter);
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    run(c.address);
    const auto m = made();
    ASSERT_EQ(m.size(), c.spawns ? 1u : 0u);
    if (!c.spawns) continue;
    EXPECT_EQ(m[0].variant, c.variant);
    EXPECT_EQ(m[0].b42, c.b42);
    EXPECT_EQ(m[0].b864, c.b864);
    EXPECT_EQ(m[0].size, c.size);
  }
}

// Adds the floor query, the class 08 spawner and the sound request to the cluster fakes, so a test
// can see which of the two outcomes a call took.
class Class08PairTest : public Class29SpawnTest {
 protected:
  void SetUp() override {
    Class29SpawnTest::SetUp();
    st(ACTOR + 512, 1.0f);
    st(ACTOR + 516, 2.0f);
    st(ACTOR + 520, 3.0f);
    st(ACTOR + 716, 50.0f);
    fake_fn(gs::collision_floor_height_at::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      // The query point is the actor's x and z plus 25 and 120, giving 26 and 123. Its height is
      // the 50 from +716, not the 2 stored at +516.
      EXPECT_NEAR(ld(reg(R_A2)), 26.0f, 1e-4f);
      EXPECT_EQ(ld(reg(R_A2) + 4), 50.0f);
      EXPECT_NEAR(ld(reg(R_A2) + 8), 123.0f, 1e-4f);
      // The height is written even when no floor is reported, so a spawner that ignored the answer
      // in v0 would be caught.
      st(reg(R_A1), floor);
      reg(R_V0) = has_floor;
    });
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The pair has its own size of 2.5, although the caller passes 3.
      EXPECT_EQ(guest_regs.f[12], 2.5f);
      // The height is copied during the call, since the point behind a0 need not outlive it.
      pair.push_back({reg(R_A1), ld(reg(R_A0) + 4)});
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 152u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 41u);
      EXPECT_EQ(reg(R_T3), 1u);
      // Three more arguments travel on the stack, after the eight in registers.
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      sound_y = ld(reg(R_T2) + 4);
    });
  }
  void pair_on_floor(u32 variant) {
    pair.clear();
    sound_y = 0.0f;
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = variant;
    // 0x55 and 0x66 are markers that must not reach the pair or the cluster; both are expected to
    // get zeros.
    reg(R_A2) = 0x55;
    reg(R_A3) = 0x66;
    guest_regs.f[12] = 3.0f;
    run(gs::spawn_class08_pair_on_floor::address);
  }
  struct Piece {
    u32 kind;
    f32 y;
  };
  u32 has_floor = 1;
  f32 floor = 40.0f, sound_y = 0.0f;
  std::vector<Piece> pair;
};

// Variant 2 keeps the caller's size and goes straight to the cluster without a floor query.
TEST_F(Class08PairTest, OtherVariantsAreClusters) {
  pair_on_floor(0x102);
  const auto m = made();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].variant, 2u);
  EXPECT_EQ(m[0].b42, 0u);
  EXPECT_EQ(m[0].b864, 0u);
  EXPECT_EQ(m[0].size, 3.0f);
  EXPECT_EQ(calls(gs::collision_floor_height_at::address), 0u);
}

TEST_F(Class08PairTest, FloorPairOrCluster) {
  struct Case {
    u32 has_floor;
    f32 floor;
    u32 area_kind;
    bool pair;
    f32 y;
  };
  // The first piece normally stands 5 above the floor, so 40 gives 45. With the actor at 50, a
  // floor at 32 still counts and one at 31.9 is too low. Area kind 10 without a floor uses the
  // actor's height, 50 + 5; kind 14 lifts the piece by 10 instead of 5.
  const Case cases[] = {
      {1, 40.0f, 0, true, 45.0f},  {1, 32.0f, 0, true, 37.0f},  {1, 31.9f, 0, false, 0.0f},
      {0, 40.0f, 0, false, 0.0f},  {0, 40.0f, 10, true, 55.0f}, {1, 40.0f, 14, true, 50.0f},
      {1, 40.0f, 13, true, 45.0f},
  };
  // The area id 77 picks the byte of the kind table that each case fills in below.
  psp_store_u16(STATE + 0x6AF0E, 77);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.has_floor << " " << c.floor << " " << c.area_kind);
    has_floor = c.has_floor;
    floor = c.floor;
    psp_store_u8(0x09CD3278 + 77, c.area_kind);
    pair_on_floor(10);
    if (c.pair) {
      ASSERT_EQ(pair.size(), 2u);
      EXPECT_EQ(pair[0].kind, 4u);
      EXPECT_FLOAT_EQ(pair[0].y, c.y);
      EXPECT_EQ(pair[1].kind, 5u);
      // The second piece stands 5 above the first, and the sound is placed at the second one's
      // height.
      EXPECT_FLOAT_EQ(pair[1].y, c.y + 5.0f);
      EXPECT_FLOAT_EQ(sound_y, c.y + 5.0f);
      EXPECT_TRUE(made().empty());
    } else {
      // Without a usable floor the call falls back to a single cluster of variant 10, so exactly
      // one of the two outcomes happens in each case.
      EXPECT_TRUE(pair.empty());
      const auto m = made();
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].variant, 10u);
      EXPECT_EQ(m[0].b42, 0u);
      EXPECT_EQ(m[0].b864, 0u);
    }
  }
}

}  // namespace
