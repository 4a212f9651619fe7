// Field objects in a view cone, on a segment and in reach; the nearest player in view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses of the records, far enough apart that no write overlaps another. Objects are
// written up to +27 of their 0x40 bytes and players up to +667 of their 0x2000.
constexpr u32 ACTOR = 0x08C00000;
// Neither a kind that never scans nor one that mode 4 stops, so the cone scan gets past its kind
// checks unless a test changes the byte.
constexpr u32 KIND = 30;
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 CONE = 0x08C50000;
constexpr u32 APEX = 0x08C50100;
u32 object(u32 i) { return 0x08C80000 + 0x40 * i; }
u32 player(u32 i) { return 0x08D10000 + 0x2000 * i; }

void point(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}

// The yaw routine as a stand-in: atan2 of the x and z differences, a quarter turn less.
u32 yaw_of(f32 dx, f32 dz) {
  // A full turn is 65536 units: 0 along +z, 0x4000 along +x. The 0.5 rounds positive angles. The
  // cast goes through s32 because converting a negative float straight to unsigned is undefined.
  const f32 a = std::atan2(dx, dz) * 65536.0f / 6.2831855f + 0.5f;
  return (static_cast<u32>(static_cast<s32>(a)) & 0xFFFF);
}

// Starts with an actor that passes the cone scan's checks on the actor itself, in area 7, so a
// test can break one condition at a time. The fakes read `present` and the points when called, so
// a test may change them between runs.
class ActorSurroundingsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u8(ACTOR + 1755, 1);
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    // Works from the two points alone and ignores a0 and the y values, so height never changes a
    // yaw here.
    fake_fn(gt::yaw_between_points::address, [] {
      const u32 a = kit::reg(R_A1), b = kit::reg(R_A2);
      kit::reg(R_V0) = yaw_of(psp_load_float(b) - psp_load_float(a), psp_load_float(b + 8) - psp_load_float(a + 8));
    });
    fake_fn(eb::player_table_get::address, [this] {
      const u32 i = kit::reg(R_A1);
      kit::reg(R_V0) = i < 4 && present[i] ? player(i) : 0;
    });
  }
  // `list` is the list's offset in the registry: 264 for the first, which the segment and reach
  // routines read, 392 for the second, which the cone scan reads. The defaults make an active
  // object in the actor's area. +26 is left alone.
  void place(u32 list, u32 slot, u32 i, f32 x, f32 z, f32 radius, u32 flags = 1, u32 area = 7) {
    psp_store_u32(REGISTRY + list + 4 * slot, object(i));
    point(object(i), x, 0, z);
    psp_store_float(object(i) + 16, radius);
    psp_store_u8(object(i) + 22, flags);
    psp_store_u16(object(i) + 24, area);
  }
  bool present[4] = {};
};

TEST_F(ActorSurroundingsTest, ConeScanSetsTheSeenFlag) {
  psp_store_u32(CONE, APEX);
  point(APEX, 0, 0, 0);
  // The count only has to be nonzero. It does not bound the slot loop, so one object in slot 4 is
  // still found.
  psp_store_u8(REGISTRY + 522, 1);
  const auto scan = [this](u32 yaw, u32 half) {
    psp_store_u32(CONE + 8, yaw);
    psp_store_u16(CONE + 12, half);
    // Bit 0 is set beforehand, so a result of 0x1001 also proves that the scan keeps the other
    // flags.
    psp_store_u32(ACTOR + 1592, 0x1);
    reg(R_A0) = ACTOR;
    reg(R_A1) = CONE;
    run(gt::actor_scan_field_objects_in_cone::address);
    return psp_load_u32(ACTOR + 1592) == 0x1001;
  };
  place(392, 4, 0, 0, 100, 150);   // straight ahead (yaw 0), the apex within its radius
  EXPECT_TRUE(scan(0, 0));
  // The object's yaw is 0, so the test value is (0 + 0x80 - 0x100) & 0xFFFF = 0xFF80, above 2 *
  // 0x80. With half 0x100 it is 0, within 0x200.
  EXPECT_FALSE(scan(0x100, 0x80));
  EXPECT_TRUE(scan(0x100, 0x100));
  // Half 0x8000 accepts every yaw, since a 16-bit value cannot exceed 0x10000. The failing scans
  // below use it so that the angle cannot be the cause.
  EXPECT_TRUE(scan(0xC000, 0x8000));
  EXPECT_TRUE(scan(0x10000, 0));   // the facing word's low 16 bits
  psp_store_float(object(0) + 16, 99);  // the apex outside its radius
  EXPECT_FALSE(scan(0, 0x8000));
  psp_store_float(object(0) + 16, 100);
  EXPECT_TRUE(scan(0, 0));
  psp_store_u16(object(0) + 24, 8);
  EXPECT_FALSE(scan(0, 0x8000));
  psp_store_u16(object(0) + 24, 7);
  // The holds.
  struct Hold { u32 offset, value; bool bytes; };
  // Each entry stops the scan by itself. The loop puts the old value back, so no two are in force
  // together.
  const Hold holds[] = {{862, 1, false}, {1216, 1, true}, {1755, 0, true}, {1314, 0x10, true}, {488, 71, true}};
  for (const Hold& h : holds) {
    const u32 old = h.bytes ? psp_load_u8(ACTOR + h.offset) : psp_load_u16(ACTOR + h.offset);
    if (h.bytes) psp_store_u8(ACTOR + h.offset, h.value); else psp_store_u16(ACTOR + h.offset, h.value);
    EXPECT_FALSE(scan(0, 0x8000)) << h.offset;
    if (h.bytes) psp_store_u8(ACTOR + h.offset, old); else psp_store_u16(ACTOR + h.offset, old);
  }
  psp_store_u8(ACTOR + 1216, 0x80);  // signed: below 0 does not hold
  EXPECT_TRUE(scan(0, 0));
  psp_store_u8(ACTOR + 488, 14);
  psp_store_u8(ACTOR + 640, 4);
  EXPECT_FALSE(scan(0, 0x8000));
  psp_store_u8(ACTOR + 488, KIND);
  EXPECT_TRUE(scan(0, 0));  // mode 4 holds only those kinds
  // The object is still in slot 4, but a zero count ends the scan before the slots are read.
  psp_store_u8(REGISTRY + 522, 0);
  EXPECT_FALSE(scan(0, 0x8000));
}

TEST_F(ActorSurroundingsTest, SegmentTestsEachActiveObject) {
  static constexpr u32 SEGMENT = 0x08C51000, A = 0x08C51100, B = 0x08C51200;
  // The argument holds end B first, while segment_build takes end A in a0.
  psp_store_u32(SEGMENT, B);
  psp_store_u32(SEGMENT + 4, A);
  auto tested = [this] { return args_of(gs::segment_sphere_test::address, 1); };
  u32 hit_object = 0;
  fake_fn(gs::segment_build::address, [] {
    EXPECT_EQ(kit::reg(R_A0), A);
    EXPECT_EQ(kit::reg(R_A1), B);
    // A mark in the segment record, which the sphere fake looks for to show that it gets the same
    // record.
    psp_store_u32(kit::reg(R_A2), 0x5E6);
  });
  fake_logged(gs::segment_sphere_test::address, "sphere", [&] {
    EXPECT_EQ(psp_load_u32(kit::reg(R_A0)), 0x5E6u);
    EXPECT_EQ(guest_regs.f[12], psp_load_float(kit::reg(R_A1) + 16));
    // Only the low byte is the answer: 0x300 must count as a miss although the register is
    // nonzero.
    kit::reg(R_V0) = kit::reg(R_A1) == hit_object ? 0x301 : 0x300;
  });
  place(264, 2, 0, 0, 0, 5);
  place(264, 5, 1, 0, 0, 6, 0x02);   // inactive
  place(264, 9, 2, 0, 0, 7, 1, 8);   // another area
  place(264, 31, 3, 0, 0, 8);
  const auto on_segment = [this] {
    reg(R_A0) = ACTOR;
    reg(R_A1) = SEGMENT;
    run(gt::actor_field_object_on_segment::address);
    return reg(R_V0);
  };
  EXPECT_EQ(on_segment(), 0u);
  // Slots are tried in ascending order up to 31, and the inactive and other-area objects never
  // reach the sphere test.
  EXPECT_EQ(tested(), (std::vector<u32>{object(0), object(3)}));
  forget(gs::segment_sphere_test::address);
  hit_object = object(0);
  EXPECT_EQ(on_segment(), 1u);
  // The first hit ends the loop, so the object in slot 31 is not tested.
  EXPECT_EQ(tested(), (std::vector<u32>{object(0)}));
  hit_object = object(3);
  EXPECT_EQ(on_segment(), 1u);
}

TEST_F(ActorSurroundingsTest, ReachOfActiveObjects) {
  point(ACTOR + 512, 0, 0, 0);
  const auto reach = [this](u32 address) {
    reg(R_A0) = ACTOR;
    run(address);
    return reg(R_V0);
  };
  const u32 plain = gt::actor_field_object_in_reach::address, tall = gt::actor_field_object_in_reach_570::address;
  // The distance is sqrt(30 * 30 + 40 * 40) = 50, and the radius comparison includes equality.
  place(264, 3, 0, 30, 40, 50);   // exactly on its radius
  psp_store_u16(object(0) + 26, 569);
  EXPECT_EQ(reach(plain), 1u);
  EXPECT_EQ(reach(tall), 0u);
  psp_store_u16(object(0) + 26, 570);
  EXPECT_EQ(reach(tall), 1u);
  // As a signed halfword this is -32768, below 570.
  psp_store_u16(object(0) + 26, 0x8000);  // signed
  EXPECT_EQ(reach(tall), 0u);
  psp_store_float(object(0) + 16, 49.99f);
  EXPECT_EQ(reach(plain), 0u);
  psp_store_float(object(0) + 16, 50);
  psp_store_u8(object(0) + 22, 0x02);
  EXPECT_EQ(reach(plain), 0u);
  psp_store_u8(object(0) + 22, 0x01);
  psp_store_u16(object(0) + 24, 6);
  EXPECT_EQ(reach(plain), 0u);
  // Object 0 is still in area 6, so the answer rests on object 1, about 1.41 away with radius 2.
  place(264, 30, 1, 1, 1, 2);
  EXPECT_EQ(reach(plain), 1u);
  // A comparison with NaN is false, so the object is out of reach.
  psp_store_float(object(1) + 16, std::nanf(""));
  EXPECT_EQ(reach(plain), 0u);
}

TEST_F(ActorSurroundingsTest, NearestPlayerInView) {
  point(ACTOR + 512, 0, 0, 0);
  psp_store_u32(ACTOR + 500, 0x10000);  // facing +z
  struct P { bool present; u32 area; f32 x, y, z; };
  const auto view = [this](std::vector<P> ps, u32 half, f32 limit, f32 height) {
    for (u32 i = 0; i < 4; ++i) {
      present[i] = ps[i].present;
      psp_store_u16(player(i) + 666, ps[i].area);
      point(player(i) + 512, ps[i].x, ps[i].y, ps[i].z);
    }
    // Stale values in the target fields, so that clearing them, or keeping +1124, can be seen.
    psp_store_u32(ACTOR + 756, 0x1234);
    psp_store_u8(ACTOR + 1346, 7);
    psp_store_float(ACTOR + 708, 9);
    psp_store_u32(ACTOR + 1124, 0xABCD);
    reg(R_A0) = ACTOR;
    // The routine must drop the bits above 16: with them, twice the half angle would exceed any
    // 16-bit difference and the cone would accept everyone.
    reg(R_A1) = 0x30000 | half;
    guest_regs.f[12] = limit;
    guest_regs.f[13] = height;
    // 1.0 where the routine keeps its limits and best distance: one it leaves unset narrows the view.
    for (u32 k = 4; k <= 512; k += 4) psp_store_u32(reg(R_SP) - k, 0x3F800000);
    run(gt::actor_target_player_in_view::address);
    return reg(R_V0);
  };
  const P none{false, 7, 0, 0, 0};
  // Nearest of those in the area and the cone.
  EXPECT_EQ(view({{true, 7, 0, 0, 300}, {true, 7, 0, 0, 200}, {true, 8, 0, 0, 10}, {true, 7, 0, 0, -50}}, 0x2000, 0, 0), 1u);
  // Player 2 is nearer but in another area. Player 3 is behind at yaw 0x8000, and 0x2000 + 0x8000
  // = 0xA000 exceeds 0x4000.
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 756), player(1));
  EXPECT_EQ(psp_load_float(ACTOR + 708), 200.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0u);
  // A tie goes to the later slot; a player at distance 0 is replaced.
  EXPECT_EQ(view({{true, 7, 0, 0, 0}, {true, 7, 0, 0, 100}, {true, 7, 0, 0, 100}, none}, 0x8000, 0, 0), 2u);
  // The limits (0.0: none), the height by its size.
  EXPECT_EQ(view({{true, 7, 0, 0, 100}, {true, 7, 0, -40, 120}, none, none}, 0x2000, 110, 0), 0u);
  // Player 0 is 50 up, over the limit of 45. Player 1 is 40 down and passes.
  EXPECT_EQ(view({{true, 7, 0, 50, 100}, {true, 7, 0, -40, 120}, none, none}, 0x2000, 0, 45), 1u);
  // The stored distance includes height, about 126.5 here, while the horizontal limit is compared
  // with x and z alone.
  EXPECT_NEAR(psp_load_float(ACTOR + 708), std::sqrt(40.0f * 40 + 120 * 120), 0.01);
  // Nobody: cleared, +1124 kept.
  EXPECT_EQ(view({{true, 7, 100, 0, 0}, none, {true, 6, 0, 0, 5}, none}, 0x2000, 0, 0), 255u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1346), 255u);
  EXPECT_EQ(psp_load_u32(ACTOR + 756), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 708), 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0xABCDu);
  // Half angle 0: the exact facing only; a quarter turn to the side with a quarter turn.
  EXPECT_EQ(view({{true, 7, 1, 0, 100}, {true, 7, 0, 0, 150}, none, none}, 0, 0, 0), 1u);
  // The yaw 0x4000 plus the half angle gives 0x8000, exactly twice the half angle, and the edge
  // counts as in view.
  EXPECT_EQ(view({{true, 7, 100, 0, 0}, none, none, none}, 0x4000, 0, 0), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0x4000u);
  // A NaN height passes the limits.
  EXPECT_EQ(view({{true, 7, 0, std::nanf(""), 100}, none, none, none}, 0x2000, 0, 10), 0u);
}

}  // namespace
