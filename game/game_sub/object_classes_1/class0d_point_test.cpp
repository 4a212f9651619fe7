// The class-0x0d spawn point (its case bodies, the ground snap and the kind-19 finish), the
// set-up, the ground-effect check and the kind sounds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the class-0x0d guest routines against guest memory and compares what they leave in
// registers, the point, the object and the recorded calls with worked values. A test fills the
// globals and jump tables, loads the argument registers, runs one routine by address and reads v0
// and memory back. The joint, floor and sound callees are replaced by fakes that check their fixed
// arguments and append the rest to lists in the fixture. Those fakes read the fixture's fields
// when called, so a test changes the floor between runs by assigning a field. The ground-effect
// tests build on the same fixture and add dust recorders.
constexpr u32 GAME_STATE = 0x08D40000, COLLISION = 0x08D50000, JOINT = 0x08D60000, POINT = 0x08D70000,
              OFFSET = 0x08D71000, SOUND_MANAGER = 0x08D80000;
// Table indexes rather than special values: KIND picks the slots in the point-case and point-class
// tables, and AREA, stored in the game state by SetUp, picks the byte in AREA_GROUPS.
constexpr u32 KIND = 5, AREA = 7;

// Includes w, so a comparison also shows whether a routine wrote the fourth float or left the
// caller's.
std::vector<f32> quad(u32 a) {
  return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), psp_load_float(a + 12)};
}
void put_quad(u32 a, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
  psp_store_float(a + 12, w);
}

// Shared state for the point, set-up and sound tests. The joints list is emptied by position(),
// while a test that runs another routine directly gathers joints over all its runs.
class Class0dPointTest : public CallLinesOf<EffectTest> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    // The owner's height (200) and its base height at +716 (50) differ on purpose of the checks:
    // an expected y near 50 comes from the base, 200 from the position itself, and w 9 appears
    // only where the whole position was copied.
    put_quad(OWNER + 512, 100.0f, 200.0f, 300.0f, 9.0f);
    psp_store_float(OWNER + 716, 50.0f);
    // Writes x, y and z but not w, which is why the joint cases expect the caller's w of 77 to
    // survive.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A2));
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, 2.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    // The joint frame: x axis (0, 1, 0), y axis (-1, 0, 0), z axis (0, 0, 1), at (10, 20, 30, 4).
    const f32 m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 4};
    // Rows are four floats apart, with the origin in row 3. An offset (ox, oy, oz) comes out as ox
    // x (0, 1, 0) + oy x (-1, 0, 0) + oz x (0, 0, 1).
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, m[k]);
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // The 1000 marks a frame lookup, so one list tells both callees apart: 3 is joint 3's
      // position, 1003 is joint 3's frame.
      joints.push_back(1000 + reg(R_A1));
      reg(R_V0) = JOINT;
    });
    // This query returns its height in f0, unlike the next one, which writes through a pointer and
    // returns a found flag.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      guest_regs.f[0] = floor_below;
    });
    fake_fn(gs::collision_floor_height_at::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      // The output is written only when a floor is found, so a routine that used the height after
      // a 0 result would read whatever its buffer held before.
      if (floor_at) psp_store_float(reg(R_A1), floor);
      reg(R_V0) = floor_at ? 1 : 0;
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      // Keeps the four arguments that vary, in the order bank, sound id, class and position
      // address; the fixed ones are checked above.
      sounds.push_back({reg(R_A1), reg(R_A2), reg(R_T1), reg(R_T2)});
    });
  }
  // The point of KIND through the case at ENTRY (the kind's point class 0: no ground snap).
  u32 position(u32 entry, u32 index = 3, u32 offset = 0, u32 flags = 0, u32 kind = KIND) {
    // Patches the kind's slot in the jump table, so one kind can reach any case body. The patch
    // stays in place until the next call for that kind overwrites it.
    psp_store_u32(CLASS0D_POINT_POINT_CASES + 4 * kind, entry);
    joints.clear();
    reg(R_A0) = POINT;
    reg(R_A1) = OWNER;
    reg(R_A2) = index;
    reg(R_A3) = kind;
    reg(R_T0) = offset;
    reg(R_T1) = flags;
    run(gs::class0d_point_position::address);
    return reg(R_V0);
  }
  std::vector<u32> joints;
  std::vector<std::vector<u32>> sounds;
  f32 floor_below = 0.0f, floor = 0.0f;
  bool floor_at = false;
};

TEST_F(Class0dPointTest, JointAndFeetCases) {
  struct Case {
    u32 entry;
    std::vector<f32> point;
  };
  // With yaw 0 an offset's z adds straight to the point's z. From joint (1, 2, 3), the offset (0,
  // -19, -13) gives (1, -17, -10); from the owner's z 300, 130 ahead gives 430. The last entry
  // leaves the point as it was passed in.
  const Case cases[] = {
      {0x09c72c64, {1, 2, 3, 77}},
      {0x09c733a8, {1, 2, 3, 77}},
      {0x09c72e04, {1, 50, 3, 77}},
      {0x09c7369c, {1, 140, 3, 77}},
      {0x09c72aa4, {1, -17, -10, 77}},
      {0x09c72c78, {1, 50, 23, 77}},
      {0x09c72fd4, {1, 50, -22, 77}},
      {0x09c72b78, {100, 50, 300, 77}},
      {0x09c736c0, {100, 50, 430, 77}},
      {0x09c73450, {100, 200, 425, 9}},
      {0x09c73650, {std::bit_cast<f32>(0x465218ECu), 70.0f, std::bit_cast<f32>(0x4660918Fu), 0}},
      {0x09c73798, {-1, -1, -1, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The -1 fill exposes any component a case fails to write, and 77 does the same for w.
    put_quad(POINT, -1, -1, -1, 77);
    EXPECT_EQ(position(c.entry), 0u);
    const std::vector<f32> p = quad(POINT);
    for (u32 k = 0; k < 4; ++k) EXPECT_NEAR(p[k], c.point[k], 1e-3f) << k;
  }
  // The joint cases read the point index as the joint.
  position(0x09c72c64, 0x10009);
  // Index 0x10009 arrives as joint 9, so the bits from 16 up must be dropped before the lookup.
  EXPECT_EQ(joints, std::vector<u32>{9});
  // A quarter turn of the owner turns the low offset: (0, -19, -13) becomes (-13, -19, 0).
  psp_store_u32(OWNER + 500, 0x4000);
  put_quad(POINT, 0, 0, 0, 0);
  position(0x09c72aa4);
  // Yaw 0x4000 of 65536 makes the sine 1 and the cosine 0: x gains 0 x 0 + -13 x 1 and z gains -13
  // x 0 - 0 x 1. The tolerance allows for a cosine that is not exactly 0.
  EXPECT_NEAR(psp_load_float(POINT), 1.0f - 13.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(POINT + 8), 3.0f, 1e-4f);
  // Motion 19 steps the feet 50 ahead.
  psp_store_u32(OWNER + 500, 0);
  psp_store_u16(OWNER + 804, 19);
  position(0x09c72b78);
  EXPECT_NEAR(psp_load_float(POINT + 8), 350.0f, 1e-4f);
}

TEST_F(Class0dPointTest, BehindByLifeState) {
  put_quad(POINT, 0, 0, 0, 77);
  // Byte +489 chooses the base of the same 50-back step: 1 starts from the joint (z 3 - 50 = -47)
  // and keeps w, 0 starts from the owner at its base height (z 300 - 50 = 250) and sets w to 0.
  psp_store_u8(OWNER + 489, 1);
  position(0x09c72eb0);
  EXPECT_EQ(quad(POINT), (std::vector<f32>{1, 2, -47, 77}));
  psp_store_u8(OWNER + 489, 0);
  position(0x09c72eb0);
  EXPECT_EQ(quad(POINT), (std::vector<f32>{100, 50, 250, 0}));
}

TEST_F(Class0dPointTest, FrameCases) {
  struct Case {
    u32 entry;
    std::vector<f32> point;
  };
  // Frame offset of (ox, oy, oz) = (-oy, ox, oz) with this frame.
  const Case cases[] = {
      {0x09c73328, {12, 20, 46, 4}},
      {0x09c73518, {25, 25, 40, 4}},
      {0x09c733bc, {10, 50, 80, 77}},
      {0x09c72e1c, {10, 33, 153, 4}},
  };
  // Only the last case takes its y from this floor, giving 33. The third uses the owner's base
  // height 50, and the first two keep the frame's y: origin (10, 20, 30) plus (2, 0, 16) is (12,
  // 20, 46).
  floor_below = 33.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    put_quad(POINT, -1, -1, -1, 77);
    position(c.entry);
    EXPECT_EQ(quad(POINT), c.point);
    EXPECT_EQ(joints.back(), 1003u);
  }
  // Dropped onto a floor within 50 of the frame point (y 64).
  struct Drop {
    f32 floor, y;
  };
  // The limit is strict: floor 15 is 49 below 64 and takes the point, floor 14 is exactly 50 below
  // and does not.
  const Drop drops[] = {{15.0f, 15.0f}, {14.0f, 64.0f}, {64.0f, 64.0f}};
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.floor);
    floor_below = d.floor;
    position(0x09c72d50);
    EXPECT_EQ(psp_load_float(POINT + 4), d.y);
    position(0x09c7359c);
    EXPECT_EQ(psp_load_float(POINT + 4), d.y);
  }
}

TEST_F(Class0dPointTest, FrameOffsetByOwnerKindOrCaller) {
  const u32 blocks[] = {0x09c730ec, 0x09c73134, 0x09c73184, 0x09c731d0, 0x09c73218,
                        0x09c7325c, 0x09c732ac, 0x09c732b0, 0x09c730ec, 0x09c730ec};
  // A second jump table, indexed by the owner's kind, chooses the offset. Kind 12 lies past its
  // ten entries and must fall back to no offset, the same result as kinds 6 and 7.
  for (u32 k = 0; k < 10; ++k) psp_store_u32(OWNER_KIND_OFFSETS + 4 * k, blocks[k]);
  struct Case {
    u32 owner_kind;
    f32 ox, oy, oz;
  };
  const Case cases[] = {
      {0, 10, -2, 190}, {1, std::bit_cast<f32>(0xC09CCCCDu), std::bit_cast<f32>(0xBF333333u), 90},
      {2, std::bit_cast<f32>(0xC0F9999Au), -10, 220}, {3, -5, -20, 155}, {4, 0, -50, 180},
      {5, std::bit_cast<f32>(0xC09CCCCDu), std::bit_cast<f32>(0xBF333333u), 90}, {6, 0, 0, 0}, {7, 0, 0, 0}, {12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner_kind);
    psp_store_u8(OWNER + 488, c.owner_kind);
    position(0x09c730ac);
    // Kind 0's offset (10, -2, 190) becomes (2, 10, 190) in the frame, so the point is (12, 30,
    // 220); w is the frame's 4.
    EXPECT_EQ(quad(POINT), (std::vector<f32>{10 + -c.oy, 20 + c.ox, 30 + c.oz, 4}));
  }
  // The caller's vector wins over the owner kind.
  put_quad(OFFSET, 1, 2, 3, 99);
  // Kind 0 has a non-zero offset of its own, so a result of (10 - 2, 20 + 1, 30 + 3) can only come
  // from the caller's vector. Its w of 99 must not reach the point.
  psp_store_u8(OWNER + 488, 0);
  position(0x09c730ac, 3, OFFSET);
  EXPECT_EQ(quad(POINT), (std::vector<f32>{8, 21, 33, 4}));
  // The joint case with an offset: J(p) plus the offset in the frame; without one, J(p).
  put_quad(POINT, 0, 0, 0, 77);
  position(0x09c72a50, 3, OFFSET);
  EXPECT_EQ(quad(POINT), (std::vector<f32>{-1, 3, 6, 77}));
  position(0x09c72a50, 3, 0);
  EXPECT_EQ(quad(POINT), (std::vector<f32>{1, 2, 3, 77}));
  // Without an offset the case stops at the joint position; a frame lookup would have added 1003
  // here.
  EXPECT_EQ(joints, std::vector<u32>{3});
}

TEST_F(Class0dPointTest, GroundSnapByFloorAndArea) {
  // The class is both the switch and the result: 0 turns the snap off, and a non-zero class is
  // returned when the point counts as on the ground.
  psp_store_u16(POINT_CLASSES + 2 * KIND, 4);
  struct Case {
    bool floor_at;
    f32 floor;
    u32 ground_type, flags;
    u32 pc;
    f32 y;
  };
  // The entity puts the point at its base 50 first.
  const Case cases[] = {
      {true, 32.0f, 0, 0, 4, 37.0f},   // exactly 18 below: ground
      {true, 31.0f, 0, 0, 0, 50.0f},   // further: not
      {true, 31.0f, 0, 4, 0, 2.0f},    // flag bit 2 restores the caller's point
      {false, 0.0f, 10, 0, 4, 55.0f},  // no floor, but the area counts as ground
      {false, 0.0f, 14, 4, 4, 55.0f},
      {false, 0.0f, 3, 0, 0, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    floor_at = c.floor_at;
    floor = c.floor;
    psp_store_u8(AREA_GROUPS + AREA, c.ground_type);
    // The caller's y of 2 differs from the base 50, so the result shows which height was kept. On
    // the ground the point ends 5 above the floor, 32 + 5 = 37, or 5 above the base when only the
    // area counts, 50 + 5 = 55.
    put_quad(POINT, 1, 2, 3, 4);
    reg(R_A0) = OWNER;
    reg(R_A1) = POINT;
    reg(R_A2) = KIND;
    reg(R_A3) = c.flags;
    run(gs::class0d_point_ground_snap::address);
    EXPECT_EQ(reg(R_V0), c.pc);
    EXPECT_EQ(psp_load_float(POINT + 4), c.y);
  }
  // Class 0 touches nothing, entity or not; no entity keeps the point's own y.
  psp_store_u16(POINT_CLASSES + 2 * KIND, 0);
  put_quad(POINT, 1, 2, 3, 4);
  reg(R_A0) = OWNER;
  reg(R_A1) = POINT;
  reg(R_A2) = KIND;
  reg(R_A3) = 0;
  run(gs::class0d_point_ground_snap::address);
  // The entity's base height must not be copied in before the class test, or y would be 50 here.
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_float(POINT + 4), 2.0f);
  psp_store_u16(POINT_CLASSES + 2 * KIND, 0xFFFF);
  floor_at = true;
  floor = 0.0f;
  reg(R_A0) = 0;
  reg(R_A1) = POINT;
  reg(R_A2) = KIND;
  reg(R_A3) = 0;
  run(gs::class0d_point_ground_snap::address);
  // The table entry is a signed halfword, so 0xFFFF comes back as -1 across the full register. It
  // still counts as a class: y 2 is within reach of floor 0 and becomes 5.
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_float(POINT + 4), 5.0f);
  // Without an entity and off the ground the point keeps its own y.
  psp_store_u16(POINT_CLASSES + 2 * KIND, 4);
  floor_at = false;
  // The group has to be one that does not count as ground; 10 or 14 would snap the point even with
  // no floor.
  psp_store_u8(AREA_GROUPS + AREA, 3);
  put_quad(POINT, 1, 2, 3, 4);
  reg(R_A0) = 0;
  reg(R_A1) = POINT;
  reg(R_A2) = KIND;
  reg(R_A3) = 0;
  run(gs::class0d_point_ground_snap::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_float(POINT + 4), 2.0f);
}

TEST_F(Class0dPointTest, KindNineteenOffTheGroundBringsItsCompanions) {
  logged_line(gs::spawn_class11_at_position::address, "class11", {}, [&] {
    EXPECT_EQ(psp_load_float(reg(R_A0)), psp_load_float(POINT));  // at the point's x and z
    EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 22.0f);  // 20 above the point
    EXPECT_EQ(psp_load_float(reg(R_A0) + 8), psp_load_float(POINT + 8));
    // The owner's yaw word is 0x00011234, so only its low half may be passed on.
    EXPECT_EQ(reg(R_A1), 0x1234u);
    EXPECT_EQ(reg(R_A2), 10u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3ECCCCCDu));
    EXPECT_EQ(psp_load_u32(reg(R_A0) + 12), psp_load_u32(POINT + 12));  // w of the point
  });
  // The second effect is observed through this area test, called before its spawner changes f12,
  // so f12 still holds the size it was given.
  logged_line(eb::actor_id666_matches_record::address, "kind14", {}, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(guest_regs.f[12], 1.0f);  // the second effect's size
    reg(R_V0) = 0x100;  // the kind-14 spawn stops at its area test (the low byte), leaving v0 set
  });
  psp_store_u32(OWNER + 500, 0x00011234);
  psp_store_u16(POINT_CLASSES + 2 * 19, 0);
  // The second spawn leaves 0x100 in v0, so a 0 here shows that the routine sets its own result
  // after the companions.
  EXPECT_EQ(position(0x09c72c64, 3, 0, 0, 19), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"class11", "kind14"}));
  // On the ground it returns its class and makes neither.
  clear_log();
  psp_store_u16(POINT_CLASSES + 2 * 19, 6);
  floor_at = true;
  floor = 50.0f;
  EXPECT_EQ(position(0x09c72c64, 3, 0, 0, 19), 6u);
  EXPECT_EQ(psp_load_float(POINT + 4), 55.0f);  // the point itself snapped, 5 above the floor
  EXPECT_TRUE(lines().empty());
  // Kinds past the table keep the caller's point.
  put_quad(POINT, 7, 8, 9, 10);
  reg(R_A0) = POINT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 3;
  reg(R_A3) = 0x129;  // kind 41 in the low byte
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  run(gs::class0d_point_position::address);
  EXPECT_EQ(quad(POINT), (std::vector<f32>{7, 8, 9, 10}));
}

TEST_F(Class0dPointTest, SetupByKind) {
  psp_store_u32(OWNER + 500, 0xFFFF8123);
  psp_store_u8(OWNER + 1481, 0x5A);
  struct Case {
    u32 kind, point;
    u32 point_byte, colour;
    f32 size;
    u32 yaw;
  };
  // The point byte keeps the low byte of the index (0x0105 gives 5), except that kinds 0 and 20
  // turn point 8 into 0 and kind 0 turns 9 into 1. Kind 10 sets size 0.7 and kind 26 copies the
  // owner's byte at +1481.
  const Case cases[] = {
      {0, 8, 0, 0, 0.0f, 0x8123}, {0, 9, 1, 0, 0.0f, 0x8123}, {20, 8, 0, 0, 0.0f, 0x8123},
      {13, 0x0105, 5, 0, 0.0f, 0x8123}, {10, 1, 0, 0, std::bit_cast<f32>(0x3F333333u), 0x8123},
      {26, 1, 0, 0x5A, 0.0f, 0x8123}, {7, 1, 0, 0, 0.0f, 0x8123},
      // The frame's z axis along +z: dx 0, dz 1: atan2(-1, 0) = -pi/2, plus a quarter turn.
      {22, 4, 0, 0, 0.0f, 0x0001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.point);
    // Clearing the object makes an expected 0 meaningful and stops one case's size or colour from
    // showing up in the next.
    for (u32 k = 0; k < 752; k += 4) psp_store_u32(OBJECT + k, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.point;
    // The extra bit 8 checks that the kind is cut to a byte.
    reg(R_A3) = 0x100 | c.kind;
    run(gs::class0d_setup::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 36), c.kind);
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.point_byte);
    EXPECT_EQ(psp_load_u8(OBJECT + 64), c.colour);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size);
    // For kind 22, -pi/2 scales to -16384; adding 0.5 and truncating toward zero gives -16383, and
    // the quarter turn 0x4000 makes 1 rather than 0.
    EXPECT_EQ(psp_load_u16(OBJECT + 58), c.yaw);
    EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  }
  // The list is not cleared between these runs, so one entry proves that kind 22 alone looked up a
  // frame, that of its point index 4.
  EXPECT_EQ(joints, std::vector<u32>{1004});
  // A z axis along +x: yaw 0 plus the quarter turn.
  const f32 m[12] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0};
  // Only the three axis rows change. The origin left in row 3 cancels out, because the yaw comes
  // from the difference between the forward point and the origin.
  for (u32 k = 0; k < 12; ++k) psp_store_float(JOINT + 4 * k, m[k]);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 4;
  reg(R_A3) = 22;
  run(gs::class0d_setup::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x4000u);
}

// Adds recorders for the two dust spawners and fills the jump table of ground bodies, so the real
// bodies run and only their effects are faked.
class GroundEffectTest : public Class0dPointTest {
 protected:
  struct Dust {
    u32 kind;
    f32 size, y;
    bool operator==(const Dust&) const = default;
  };
  void SetUp() override {
    Class0dPointTest::SetUp();
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The y is read at the moment of the call, because the routine moves the same point between
      // two dusts; reading it afterwards would give both the same height.
      dusts.push_back({reg(R_A1), guest_regs.f[12], psp_load_float(POINT + 4)});
    });
    fake_fn(gs::spawn_class08_at_entity_height::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 0u);
      // Kind 100 is a marker for the entity form, which gets its height in f13 instead of through
      // a point.
      dusts.push_back({100, guest_regs.f[12], guest_regs.f[13]});
    });
    const u32 bodies[] = {0x09c74d9c, 0x09c74e34, 0x09c74eac, 0x09c74f04, 0x09c74f08,
                          0x09c74f4c, 0x09c74fa8, 0x09c75044, 0x09c750d0, 0x09c74da4};
    for (u32 k = 0; k < 10; ++k) psp_store_u32(GROUND_BODIES + 4 * k, bodies[k]);
  }
  u32 check(u32 pc, u32 kind = KIND, f32 scale = 1.0f, u32 entity = OWNER) {
    dusts.clear();
    sounds.clear();
    // The point is rewritten before each run because a body raises its y from 10 to 15; otherwise
    // the heights would climb from case to case.
    put_quad(POINT, 0, 10, 0, 0);
    reg(R_A0) = entity;
    reg(R_A1) = POINT;
    reg(R_A2) = pc;
    reg(R_A3) = kind;
    guest_regs.f[12] = scale;
    run(gs::class0d_ground_effect_check::address);
    // 1 means that a ground effect was played in place of the object, and the spawners then make
    // none; 0 lets them go on.
    return reg(R_V0);
  }
  std::vector<u32> sound_ids() const {
    std::vector<u32> ids;
    for (const auto& s : sounds) ids.push_back(s[1]);
    return ids;
  }
  std::vector<Dust> dusts;
};

TEST_F(GroundEffectTest, BodiesByPointClass) {
  const f32 big = std::bit_cast<f32>(0x3F99999Au);
  struct Case {
    u32 pc, tick;
    u32 result;
    std::vector<Dust> dusts;
    std::vector<u32> sounds;
  };
  // Height 10 is the point as passed in, 15 the point after the raise by 5. The tick matters for
  // three classes: 1 and 8 add a kind-4 dust at ticks 2 and 4, which class 1 leaves out at tick 0,
  // and class 5 plays its sound at tick 1 but not at tick 8.
  const Case cases[] = {
      {0, 0, 0, {}, {}},
      {1, 2, 1, {{4, 1.5f, 10}, {2, 2.0f, 15}}, {112}},
      {1, 0, 1, {{2, 2.0f, 15}}, {112}},
      {8, 4, 1, {{4, 1.5f, 10}, {2, 2.0f, 15}}, {112}},
      {2, 0, 1, {{4, 1.5f, 10}, {5, 1.5f, 15}}, {112}},
      {3, 0, 1, {{1, 2.7f, 15}}, {}},
      {4, 0, 1, {{1, 2.7f, 15}}, {112}},
      {5, 1, 1, {{100, 2.0f, 15}}, {112}},
      {5, 8, 1, {{100, 2.0f, 15}}, {}},
      {6, 0, 1, {{4, 2.5f, 10}, {5, 2.5f, 15}}, {112}},
      {7, 0, 1, {{4, 3.0f, 10}, {5, 3.0f, 15}}, {152}},
      {9, 0, 1, {{3, big, 10}, {0, big, 15}}, {46}},
      {10, 0, 1, {{3, big, 10}, {0, big, 15}}, {46}},
      {0xFFFF, 0, 1, {{3, big, 10}, {0, big, 15}}, {46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pc * 100 + c.tick);
    psp_store_u16(GAME_STATE + 28, c.tick);
    EXPECT_EQ(check(c.pc), c.result);
    EXPECT_EQ(dusts, c.dusts);
    EXPECT_EQ(sound_ids(), c.sounds);
  }
  // Every sound is bank 1, class 13, at the point.
  check(2);
  EXPECT_EQ(sounds, (std::vector<std::vector<u32>>{{1, 112, 13, POINT}}));
}

TEST_F(GroundEffectTest, ClosingSoundBySizeKindAndEntity) {
  struct Case {
    u32 pc, kind;
    f32 scale;
    std::vector<u32> sounds;
  };
  // The sound follows the scaled size, not the scale alone: class 1 gives 2.0 x 2.01 = 4.02, just
  // above 4, and class 6 gives 2.5 x 2 = 5, so both play 118.
  const Case cases[] = {
      {1, KIND, 2.0f, {112}},   // 2.0 x 2 = 4: not above
      {1, KIND, 2.01f, {118}},
      {6, 15, 1.0f, {152}},     // kind 15's medium pair has the heavy sound instead
      {6, KIND, 2.0f, {118}},
  };
  psp_store_u16(GAME_STATE + 28, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    check(c.pc, c.kind, c.scale);
    EXPECT_EQ(sound_ids(), c.sounds);
  }
  // Without an entity the entity body plays nothing and lets the object be made.
  EXPECT_EQ(check(5, KIND, 1.0f, 0), 0u);
  EXPECT_TRUE(dusts.empty());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Class0dPointTest, KindSounds) {
  std::vector<std::vector<u32>> entity_sounds;
  fake_fn(gs::entity_sound_request::address, [&] {
    entity_sounds.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
  });
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u32(OBJECT + 32, 0x0D000001);
  // The owner's number 3 differs from the 2 in the game state, so in the table below the owner is
  // not the local player and kind 26 depends on the colour byte.
  psp_store_u16(OWNER + 486, 3);
  psp_store_u8(GAME_STATE + 40, 2);
  struct Case {
    u32 kind, tag, colour, owner_kind;
    std::vector<std::vector<u32>> sounds;
    bool entity;
  };
  // Each condition is paired with a near miss: kind 19 sounds for tag 1 but not 0 or 2, kind 35
  // for owner kind 7 but not 6. The kind-8 row satisfies the tag, colour and owner conditions
  // together and must still be silent.
  const Case cases[] = {
      {15, 0, 0, 0, {{5, 7, 13, OBJECT + 16}}, false},
      {19, 1, 0, 0, {{5, 8, 13, OBJECT + 16}}, false},
      {19, 0, 0, 0, {}, false},
      {19, 2, 0, 0, {}, false},
      {26, 0, 2, 0, {{0, 26, 13, OBJECT + 16}}, false},
      {26, 0, 1, 0, {}, false},
      {35, 0, 0, 7, {}, true},
      {35, 0, 0, 6, {}, false},
      {8, 1, 2, 7, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.tag);
    sounds.clear();
    entity_sounds.clear();
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u16(OBJECT + 736, c.tag);
    psp_store_u8(OBJECT + 64, c.colour);
    psp_store_u8(OWNER + 488, c.owner_kind);
    reg(R_A0) = OBJECT;
    run(gs::class0d_kind_sound::address);
    EXPECT_EQ(sounds, c.sounds);
    const std::vector<std::vector<u32>> expected =
        c.entity ? std::vector<std::vector<u32>>{{OWNER, 12, 0, OWNER + 512, 1, 0}} : std::vector<std::vector<u32>>{};
    EXPECT_EQ(entity_sounds, expected);
  }
  // The local player's own kind-26 effect, and an object without an owner.
  psp_store_u16(OWNER + 486, 2);
  psp_store_u8(OBJECT + 36, 26);
  // Colour 0 rules out the colour condition, so the one sound expected here comes from the
  // matching player number.
  psp_store_u8(OBJECT + 64, 0);
  sounds.clear();
  reg(R_A0) = OBJECT;
  run(gs::class0d_kind_sound::address);
  EXPECT_EQ(sounds.size(), 1u);
  psp_store_u32(OBJECT + 12, 0);
  // Kind 15 sounded in the first row with an owner, so silence now is due to the missing owner
  // alone.
  psp_store_u8(OBJECT + 36, 15);
  sounds.clear();
  reg(R_A0) = OBJECT;
  run(gs::class0d_kind_sound::address);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
