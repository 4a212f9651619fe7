// The player contact zone: the reference point and heading by kind, each bound that leaves a
// player out, the segment and rejection tests, the score on entering, and the contact linger.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Fixed guest addresses of the records the tests build. The spacing matters: the area flags the
// tests write at GAME_STATE + 0x6AF14 fall at 0x08CFAF14, beyond JOINT and below the first player
// record at 0x08D00000.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 ZONE_PARAMS = 0x08C80000;
constexpr u32 GAME_STATE = 0x08C90000;
constexpr u32 PLAYER_MANAGER = 0x08CA0000;
constexpr u32 COLLISION_MAP = 0x08CB0000;
constexpr u32 SCORE_TABLE = 0x08CC0000;
constexpr u32 JOINT = 0x08CD0000;
// The stride of 0x2000 leaves room for the farthest player field written here, a word at +4380, so
// neighbouring records don't overlap. slot_of relies on the same stride.
u32 player(u32 i) { return 0x08D00000 + 0x2000 * i; }
u32 params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }

// What the fakes report about one player. The defaults pass each test of the zone under the bounds
// of SetUp: area 7 is the actor's area, and direction 0x1234 equals the low 16 bits of its yaw, so
// a case has to change only the field it is about.
struct Slot {
  bool present = true;
  u32 action = 0, area = 7, flags = 1, held = 0, standing = 0;
  bool exempt = false, blocked = false, rejected = false;
  f32 x = 100.0f, y = 0.0f, z = 300.0f;  // 100 ahead of the actor
  // Given on its own and not worked out from x and z, because the fake position scan computes no
  // distance. Moving a player by x or z therefore leaves the distance bounds unaffected.
  f32 ground = 100.0f;
  u32 direction = 0x1234;
};

// Runs the real zone update on guest memory with its callees faked. The fake player lookup writes
// the slot's fields just before the update reads them and notes the slot in tested; the segment
// and rejection fakes, which get no slot number, answer from that note. The zone, the reference
// and the test point lie in the update's stack frame, so the fakes copy out what the tests check
// later.
class PlayerZoneTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    // Kind 9 has no joint row, so the zone takes the actor's position raised 100.0 and its yaw,
    // and the joint routines need no fake here.
    set_kind(9);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_float(ACTOR + 512, 100.0f);
    psp_store_float(ACTOR + 516, 0.0f);
    psp_store_float(ACTOR + 520, 200.0f);
    // A bit above the low 16 shows that the yaw word reaches the zone whole, while the sector test
    // masks its sum to 16 bits.
    psp_store_u32(ACTOR + 500, 0x00011234);
    psp_store_u32(ACTOR + 1604, ZONE_PARAMS);
    // Least distance 0 and drop 0 switch those two bounds off. The half-width 0x2000 is an eighth
    // of the 0x10000 turn, 45 degrees to each side.
    bounds(500.0f, 0.0f, 100.0f, 0.0f, 0x2000);
    slots.fill(Slot{});
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      const u32 i = kit::reg(R_A1);
      EXPECT_LT(i, 4u);
      kit::reg(R_V0) = i < 4 && slots[i].present ? player(i) : 0;
      // Written for an absent slot too, so tested stays in step with the update's loop. The test
      // of i keeps a bad index out of slots, since a failed EXPECT does not stop the fake.
      if (i < 4) write_player(i);
    });
    fake_fn(gt::actor_player_exempt::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // The bits above the low byte are set in both answers, as in 0x200 and 0x300 of the later
      // fakes, so the test fails if the update compares the whole register with 1 instead of its
      // low byte.
      kit::reg(R_V0) = slots[slot_of(kit::reg(R_A1))].exempt ? 0x101 : 0x100;
    });
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      const Slot& s = slots[kit::reg(R_A1)];
      psp_store_float(kit::reg(R_A2), s.x);
      psp_store_float(kit::reg(R_A2) + 4, s.y);
      psp_store_float(kit::reg(R_A2) + 8, s.z);
      kit::reg(R_V0) = 1;
    });
    fake_fn(gt::actor_zone_begin::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // Kept as an address because the test point's pointer at +4 is filled in later, during the
      // player loop. It is good only while the update's frame is live.
      zone = kit::reg(R_A1);
      const u32 ref = psp_load_u32(zone);
      reference = {psp_load_float(ref), psp_load_float(ref + 4), psp_load_float(ref + 8)};
      heading = psp_load_u32(zone + 8);
      half_width = psp_load_u16(zone + 12);
    });
    fake_fn(gs::collision_segment_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
      EXPECT_EQ(kit::reg(R_A1), ACTOR);
      EXPECT_EQ(kit::reg(R_A2), psp_load_u32(zone));
      const u32 t = kit::reg(R_A3);
      test_point = {psp_load_float(t), psp_load_float(t + 4), psp_load_float(t + 8), psp_load_float(t + 12)};
      mask = kit::reg(R_T1);
      // The output scratch: 16 bytes of the 528-byte frame apart from the two points.
      const u32 out = kit::reg(R_T0);
      EXPECT_GE(out, STACK_TOP - 528);
      EXPECT_LE(out + 16, STACK_TOP);
      EXPECT_TRUE(out + 16 <= t || out >= t + 16);
      EXPECT_TRUE(out + 16 <= psp_load_u32(zone) || out >= psp_load_u32(zone) + 16);
      kit::reg(R_V0) = slots[tested].blocked ? 0x201 : 0x200;
    });
    fake_fn(gt::actor_zone_player_rejected::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), zone);
      // z is compared because the raise changes only y, so the same check holds for either raise.
      EXPECT_EQ(psp_load_float(psp_load_u32(zone + 4) + 8), slots[tested].z);
      kit::reg(R_V0) = slots[tested].rejected ? 0x301 : 0x300;
    });
    // The score routines run for real: code 0 is the first entry of the kind's score table.
    psp_store_u32(SCORE_TABLE, 100);
    psp_store_u32(SCORE_TABLE + 4, 1000);
  }
  // Each kind has its own parameter row, so the score table and the contact time of 3 are written
  // again for the new kind. Changing the kind byte alone would leave the score lookup without this
  // table.
  void set_kind(u32 kind) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u32(params(kind) + 432, SCORE_TABLE);
    psp_store_u16(params(kind) + 326, 3);
  }
  // For the four floats 0.0 means no bound. The width differs: 0 is the narrowest sector and lets
  // in just the exact heading.
  void bounds(f32 max_d, f32 min_d, f32 rise, f32 drop, u32 width) {
    psp_store_float(ZONE_PARAMS, max_d);
    psp_store_float(ZONE_PARAMS + 4, min_d);
    psp_store_float(ZONE_PARAMS + 8, rise);
    psp_store_float(ZONE_PARAMS + 12, drop);
    psp_store_u16(ZONE_PARAMS + 16, width);
  }
  // Inverse of player(), valid only for addresses that player() gives for slots 0 to 3.
  static u32 slot_of(u32 p) { return (p - player(0)) / 0x2000; }
  // The ground distance and the direction belong to the actor's record, one entry a slot, and the
  // rest to the player's. All must be in place before the lookup returns, as the update reads the
  // first of them right after it.
  void write_player(u32 i) {
    const Slot& s = slots[i];
    tested = i;
    psp_store_u32(player(i) + 4, s.flags);
    psp_store_u8(player(i) + 640, s.standing);
    psp_store_u8(player(i) + 664, s.action);
    psp_store_u16(player(i) + 666, s.area);
    psp_store_u32(player(i) + 4380, s.held);
    psp_store_float(ACTOR + 1640 + 4 * i, s.ground);
    psp_store_u16(ACTOR + 1688 + 2 * i, s.direction);
  }
  // The zone bits in guest memory carry over from one call to the next, so a second call sees the
  // players of the first as already inside.
  void update() {
    reg(R_A0) = ACTOR;
    run(gt::actor_update_player_zone::address);
  }
  std::array<Slot, 4> slots;
  // These keep the values of the last fake call that set them. After a full pass mask and
  // test_point belong to the highest slot that reached the segment test.
  u32 tested = 0, zone = 0, heading = 0, half_width = 0, mask = 0;
  std::array<f32, 3> reference{};
  std::array<f32, 4> test_point{};
};

// A nonzero byte at +1206 makes the update leave before it clears the target distance, hence the
// surviving 0x55, and before it looks up a player.
TEST_F(PlayerZoneTest, ZoneTestsOffClearOnlyTheZoneBits) {
  psp_store_u8(ACTOR + 1206, 4);
  psp_store_u8(ACTOR + 1299, 0x0F);
  psp_store_u32(ACTOR + 708, 0x55);
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 708), 0x55u);
  EXPECT_EQ(calls(eb::player_table_get::address), 0u);
}

TEST_F(PlayerZoneTest, DefaultKindZoneFromThePositionAndYaw) {
  psp_store_u32(ACTOR + 708, 0x55);
  psp_store_u32(GAME_STATE + 0x6AF14, 0x2);
  update();
  EXPECT_EQ(psp_load_u32(ACTOR + 708), 0u);
  EXPECT_EQ(zone, STACK_TOP - 528);  // the zone at the bottom of the 528-byte frame
  EXPECT_EQ(reference, (std::array<f32, 3>{100.0f, 100.0f, 200.0f}));
  EXPECT_EQ(heading, 0x00011234u);  // the whole yaw word
  EXPECT_EQ(half_width, 0x2000u);
  // The test point: the player raised 170.0, a fourth float of 0.0; the second collision layer.
  EXPECT_EQ(test_point, (std::array<f32, 4>{100.0f, 170.0f, 300.0f, 0.0f}));
  EXPECT_EQ(mask, 0x4100u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x0Fu);
  psp_store_u32(GAME_STATE + 0x6AF14, 0x1);
  // Slot 3 is the last one tested, so its point is the one left in test_point: y 0.0 raised by
  // 50.0 instead of 170.0.
  slots[3].standing = 1;
  update();
  EXPECT_EQ(mask, 0x100u);
  EXPECT_EQ(test_point[1], 50.0f);
}

TEST_F(PlayerZoneTest, EachBoundLeavesThePlayerOut) {
  struct Case {
    const char* what;
    Slot s;
    f32 max_d, min_d, rise, drop;
    bool inside;
  };
  Slot s;
  // Takes the slot by value, so each row starts from the defaults and changes one field.
  const auto with = [](Slot v, auto f) {
    f(v);
    return v;
  };
  // The bounds are inclusive. For the sector, (half-width - heading + direction) masked to 16 bits
  // may be at most twice the half-width: direction 0x3234 gives 0x4000, just inside, and 0x3235
  // gives 0x4001, outside. At the other edge 0xF234 gives 0 and 0xF233 wraps to 0xFFFF.
  const Case cases[] = {
      {"inside", s, 500, 0, 100, 0, true},
      {"action 3", with(s, [](Slot& v) { v.action = 3; }), 500, 0, 100, 0, false},
      {"another area", with(s, [](Slot& v) { v.area = 8; }), 500, 0, 100, 0, false},
      {"not present", with(s, [](Slot& v) { v.flags = 0x10; }), 500, 0, 100, 0, false},
      {"exempt", with(s, [](Slot& v) { v.exempt = true; }), 500, 0, 100, 0, false},
      {"rise 100 passes", with(s, [](Slot& v) { v.y = 100.0f; }), 500, 0, 100, 0, true},
      {"rise 100.5 fails", with(s, [](Slot& v) { v.y = 100.5f; }), 500, 0, 100, 0, false},
      {"no drop bound", with(s, [](Slot& v) { v.y = -5000.0f; }), 500, 0, 100, 0, true},
      {"drop 10 passes", with(s, [](Slot& v) { v.y = -10.0f; }), 500, 0, 100, 10, true},
      {"drop 10.5 fails", with(s, [](Slot& v) { v.y = -10.5f; }), 500, 0, 100, 10, false},
      {"no rise bound", with(s, [](Slot& v) { v.y = 5000.0f; }), 500, 0, 0, 10, true},
      {"farther than the greatest", with(s, [](Slot& v) { v.ground = 500.5f; }), 500, 0, 100, 0, false},
      {"at the greatest", with(s, [](Slot& v) { v.ground = 500.0f; }), 500, 0, 100, 0, true},
      {"no distance bounds", with(s, [](Slot& v) { v.ground = 1e9f; }), 0, 0, 0, 0, true},
      {"nearer than the least", with(s, [](Slot& v) { v.ground = 49.0f; }), 500, 50, 100, 0, false},
      {"at the least", with(s, [](Slot& v) { v.ground = 50.0f; }), 500, 50, 100, 0, true},
      {"held without the contact reset", with(s, [](Slot& v) { v.held = 0x1; }), 500, 0, 100, 0, true},
      {"sector edge", with(s, [](Slot& v) { v.direction = 0x1234 + 0x2000; }), 500, 0, 100, 0, true},
      {"past the sector edge", with(s, [](Slot& v) { v.direction = 0x1234 + 0x2001; }), 500, 0, 100, 0, false},
      {"other sector edge", with(s, [](Slot& v) { v.direction = 0x1234 - 0x2000; }), 500, 0, 100, 0, true},
      {"past the other edge", with(s, [](Slot& v) { v.direction = 0x1234 - 0x2001; }), 500, 0, 100, 0, false},
      {"obstructed", with(s, [](Slot& v) { v.blocked = true; }), 500, 0, 100, 0, false},
      {"rejected", with(s, [](Slot& v) { v.rejected = true; }), 500, 0, 100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bounds(c.max_d, c.min_d, c.rise, c.drop, 0x2000);
    slots[2] = c.s;
    // Bit 2 starts set, so a failing case must actively clear it. The other three slots keep their
    // defaults and pass under the bounds of each row, which gives 0x0F or 0x0B.
    psp_store_u8(ACTOR + 1299, 0x04);
    update();
    EXPECT_EQ(psp_load_u8(ACTOR + 1299), c.inside ? 0x0Fu : 0x0Bu);
  }
}

TEST_F(PlayerZoneTest, EmptySlotKeepsItsBitAndHeldPlayersLoseTheirContact) {
  slots[1].present = false;
  slots[2].held = 0x200;
  psp_store_u8(ACTOR + 1299, 0x06);
  psp_store_u8(ACTOR + 1283, 0x0F);
  // Slot 2 of the contact times, 1300 + 2 * 2, and below it slot 2 of the notice scores, 1364 + 4
  // * 2. Both are filled first so that the zeros afterwards prove the reset.
  psp_store_u16(ACTOR + 1304, 9);
  psp_store_u32(ACTOR + 1372, 700);
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x0Bu);  // 1 kept, 2 out, 0 and 3 in
  EXPECT_EQ(psp_load_u8(ACTOR + 1283), 0x0Bu);
  EXPECT_EQ(psp_load_u16(ACTOR + 1304), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1372), 0u);
}

TEST_F(PlayerZoneTest, SectorAndSegmentByKind) {
  // Half-width 0 takes only the exact heading; 32768 every direction.
  bounds(500, 0, 100, 0, 0);
  // One unit off the heading: the masked sum is 1, above twice the half-width of 0, so slot 0
  // drops out.
  slots[0].direction = 0x1235;
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x0Eu);
  bounds(500, 0, 100, 0, 0x8000);
  // Half a turn from the heading 0x1234. Twice 0x8000 is 0x10000, which a sum masked to 16 bits
  // cannot exceed.
  for (u32 i = 0; i < 4; ++i) slots[i].direction = 0x9234 + i;
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x0Fu);
  // Kind 56 never runs the segment test.
  set_kind(56);
  for (Slot& s : slots) s.blocked = true;
  // The call count includes the updates before, so it is compared with a reading taken here and
  // not with zero.
  const u32 before = calls(gs::collision_segment_test::address);
  update();
  EXPECT_EQ(calls(gs::collision_segment_test::address), before);
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x0Fu);
}

TEST_F(PlayerZoneTest, JointKindsTakeTheJointAxisAsHeading) {
  // Noted by the position fake, which is called first, and compared in the lookup fake: the point
  // and the axis must come from the same joint.
  u32 joint_asked = 0;
  fake_fn(eb::model_joint_position_get::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    joint_asked = kit::reg(R_A2);
    psp_store_float(kit::reg(R_A1), 1.0f);
    psp_store_float(kit::reg(R_A1) + 4, 2.0f);
    psp_store_float(kit::reg(R_A1) + 8, 3.0f);
  });
  fake_fn(eb::model_joint_at::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    EXPECT_EQ(kit::reg(R_A1), joint_asked);
    kit::reg(R_V0) = JOINT;
  });
  const f32 row3[3] = {1.0f, 2.0f, 3.0f};
  // Row 3 equals the point the position fake returns, so row 2 plus row 3 less the reference
  // leaves just the axis.
  for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT + 208 + 48 + 4 * i, row3[i]);
  struct Case {
    u32 kind, joint;
    f32 ax, ay, az;  // the local +Z axis (row 2)
    u32 heading, half_width;
  };
  // The heading is atan2(-dz, dx) in 16-bit units plus 0x4000. For -Z that is 0x4000 + 0x4000 =
  // 0x8000; for +Z, 0xC001 + 0x4000 wraps to 0x0001. A vertical axis has no ground part and gives
  // 0x4000, the same as +X.
  const Case cases[] = {
      {76, 32, 1, 0, 0, 0x4000, 10923},  // +X: atan2(-0, 1) = 0
      {88, 32, 0, 1, 0, 0x4000, 10923},  // straight up
      {75, 36, -1, 0, 0, 0xC000, 0x2000},
      {60, 37, 0, 0, 1, 0x0001, 0x2000},  // +Z: -pi/2 rounds to -16383
      {84, 18, 0, 0, -1, 0x8000, 0x2000},
      {50, 35, 0, 0, -1, 0x8000, 0x2000},
      {71, 51, 0, -1, 0, 0x4000, 0x2000},
      {78, 34, 0, 0, 1, 0x0001, 0x2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    set_kind(c.kind);
    const f32 axis[3] = {c.ax, c.ay, c.az};
    for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT + 208 + 32 + 4 * i, axis[i]);
    update();
    EXPECT_EQ(joint_asked, c.joint);
    EXPECT_EQ(reference, (std::array<f32, 3>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(heading, c.heading);
    EXPECT_EQ(half_width, c.half_width);
  }
  // Kind 76 still tests the sector with the parameters' half-width.
  set_kind(76);
  psp_store_float(JOINT + 208 + 32, 1.0f);
  psp_store_float(JOINT + 208 + 40, 0.0f);
  // With heading 0x4000 and half-width 0x2000 slot 0 gives exactly 0x4000 and passes, and slots 1
  // to 3 lie beyond. With the 10923 handed to the zone all four would be inside.
  for (u32 i = 0; i < 4; ++i) slots[i].direction = 0x4000 + 0x2000 + i;  // 0 exactly at the edge
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x01u);
}

TEST_F(PlayerZoneTest, EnteringAddsTheScoreOnce) {
  // Slot 1 starts inside, so its score stays at 10 while slot 0 enters and gets 10 + 100. The
  // second update finds the bits set and adds nothing.
  psp_store_u8(ACTOR + 1299, 0x02);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + 1364 + 4 * i, 10);
  update();
  EXPECT_EQ(psp_load_u32(ACTOR + 1364), 110u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1368), 10u);  // already inside
  update();
  EXPECT_EQ(psp_load_u32(ACTOR + 1364), 110u);
  // Clearing the bits makes the players enter anew, so the unchanged 110 is due to the status byte
  // alone.
  psp_store_u8(ACTOR + 1299, 0);
  psp_store_u8(ACTOR + 1209, 1);  // a status: the bit but no score
  update();
  EXPECT_EQ(psp_load_u8(ACTOR + 1299), 0x0Fu);
  EXPECT_EQ(psp_load_u32(ACTOR + 1364), 110u);
}

TEST_F(PlayerZoneTest, ContactLingersForTheKindsTime) {
  psp_store_u8(ACTOR + 1299, 0x15);  // bit 4 is no player slot
  psp_store_u8(ACTOR + 1283, 0x0A);
  psp_store_u16(ACTOR + 1308, 0x77);
  psp_store_u16(ACTOR + 1302, 1);
  psp_store_u16(ACTOR + 1306, 0xFFFF);  // -1 already: cleared at once
  reg(R_A0) = ACTOR;
  run(gt::actor_update_contact_linger::address);
  // Slots 0 and 2 have zone bits, so they gain contact and time 3. Slot 1 counts from 1 to 0 and
  // is cleared; slot 3 goes from -1 to -2, and any count not above 0 as a signed value clears the
  // bit.
  EXPECT_EQ(reg(R_V0), 0x05u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1300), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1304), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1302), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1306), 0xFFFEu);
  EXPECT_EQ(psp_load_u16(ACTOR + 1308), 0x77u);
  // Time 3 and the player gone: the bit stays for two more calls.
  psp_store_u8(ACTOR + 1299, 0);
  // The count runs 3, 2, 1, 0, and the bit goes on the call that reaches 0.
  const u32 expected[] = {0x05, 0x05, 0x00};
  for (u32 v : expected) {
    reg(R_A0) = ACTOR;
    run(gt::actor_update_contact_linger::address);
    EXPECT_EQ(reg(R_V0), v);
  }
  EXPECT_EQ(psp_load_u16(ACTOR + 1300), 0u);
}

}  // namespace
