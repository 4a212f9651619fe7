// The player's zone lookup, area refresh, ground attributes and near-actor flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Byte offsets into the player object, added to PC; the constants from AREA_HOLDER on are guest
// addresses.
constexpr u32 GROUND_LOCK = 480, STATUS_KIND = 481, FLAGS_LO = 648, GROUND_REF0 = 656, RESTRICTED = 668;
constexpr u32 GROUND_HEIGHT = 716, ACTION_FLAGS = 1040, CURRENT_ZONE = 1364;
constexpr u32 AREA_HOLDER = 0x08C90000, AREA_MANAGER = 0x08C90100, AREA_TABLE = 0x08C90200;
constexpr u32 AREA_RECORD = 0x08C90400, AREA_SLOT_10 = 0x08C31000, ZONES = 0x08C91000, ATTRS = 0x08C92000;
constexpr u32 ROSTER = 0x08C4A000;

// Builds an area record with zones and ground attributes, and a roster of actors, in guest memory.
// The helpers write one input each and run one routine, while the fakes for the record lookup and
// the flag test check the arguments they get.
class PlayerZonesTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_SLOT_10);
    // Returns the member, not a constant, so a test can make the area have no current record by
    // setting record to 0.
    fake_fn(AREA_SLOT_10, [this] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      kit::reg(R_V0) = record;
    });
    psp_store_u32(AREA_RECORD + 16, ZONES);
    psp_store_u32(AREA_RECORD + 12, ATTRS);
    // Answers from the player's real flag word, so storing 0x80000 there is enough to widen a
    // kind-23 zone.
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 0x80000u);
      kit::reg(R_V0) = psp_load_u32(PC + FLAGS_LO) & kit::reg(R_A1);
    });
    psp_store_u32(0x09C121B0, ROSTER);
  }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(PC + 512, x);
    psp_store_float(PC + 516, y);
    psp_store_float(PC + 520, z);
  }
  u32 zone(u32 i, u32 kind, f32 x, f32 y, f32 z, f32 radius) {
    const u32 r = ZONES + 24 * i;
    psp_store_u16(r + 2, kind);
    psp_store_float(r + 4, x);
    psp_store_float(r + 8, y);
    psp_store_float(r + 12, z);
    psp_store_float(r + 16, radius);
    return r;
  }
  // The marker stored first shows that a 0 result was written by the routine, which clears the
  // field before it searches.
  u32 lookup(u32 count) {
    psp_store_u8(AREA_RECORD + 62, count);
    psp_store_u32(PC + CURRENT_ZONE, 0xDEADBEEF);
    reg(R_A0) = PC;
    run(gt::player_zone_lookup::address);
    return psp_load_u32(PC + CURRENT_ZONE);
  }
  // A roster actor listed with bit 0x2, of size class `size`, at slot `slot`.
  u32 actor(u32 slot, u32 size, f32 x, f32 y, f32 z) {
    // Each slot gets its own 0x1000 bytes, so slot 7 is at 0x08D07000 and actors never overlap.
    // The roster holds just the pointers, from offset 4640 on.
    const u32 a = 0x08D00000 + 0x1000 * slot;
    psp_store_u32(ROSTER + 4640 + 4 * slot, a);
    psp_store_u32(a + 4, 0x2);
    psp_store_u8(a + 712, size);
    psp_store_float(a + 512, x);
    psp_store_float(a + 516, y);
    psp_store_float(a + 520, z);
    return a;
  }
  bool near() {
    reg(R_A0) = PC;
    run(gt::player_near_actor_flag_update::address);
    return (psp_load_u32(PC + ACTION_FLAGS) & 0x100) != 0;
  }

  u32 record = AREA_RECORD;
};

TEST_F(PlayerZonesTest, TheZoneHoldingThePlayer) {
  const u32 z0 = zone(0, 1, 0.0f, 100.0f, 0.0f, 50.0f);
  // The offsets 30 and 40 make a distance of exactly 50, and height 50 equals the lower edge 100 -
  // 50; both still count as inside.
  place(30.0f, 50.0f, 40.0f);  // 50 below the centre, exactly on the radius
  EXPECT_EQ(lookup(1), z0);
  place(30.0f, 150.0f, 40.0f);  // exactly 50 above: outside
  EXPECT_EQ(lookup(1), 0u);
  place(30.0f, 149.5f, 40.0f);
  EXPECT_EQ(lookup(1), z0);
  place(30.0f, 49.5f, 40.0f);
  EXPECT_EQ(lookup(1), 0u);
  // The distance is now about 50.06, so the radius alone rejects the player, whose height is the
  // centre's.
  place(30.1f, 100.0f, 40.0f);
  EXPECT_EQ(lookup(1), 0u);
  // Overlapping zones: the first in the list wins; the count bounds the list.
  const u32 z1 = zone(1, 1, 0.0f, 100.0f, 0.0f, 500.0f);
  zone(2, 1, 0.0f, 100.0f, 0.0f, 500.0f);
  // At 100 from the centre the player is outside zone 0 but inside zones 1 and 2, which differ
  // only in their address; getting z1 proves the list order decides.
  place(100.0f, 100.0f, 0.0f);
  EXPECT_EQ(lookup(3), z1);
  EXPECT_EQ(lookup(1), 0u);
  EXPECT_EQ(lookup(0), 0u);
  EXPECT_EQ(lookup(0x80), 0u);  // a signed count
  place(10.0f, 100.0f, 0.0f);
  EXPECT_EQ(lookup(2), z0);
}

TEST_F(PlayerZonesTest, Kind23ZonesReachFurtherWithFlag80000) {
  // The kind-22 zone has the same circle and comes first, so a bonus wrongly given to other kinds
  // would show up as this record being returned.
  zone(0, 22, 0.0f, 0.0f, 0.0f, 100.0f);
  const u32 z1 = zone(1, 23, 0.0f, 0.0f, 0.0f, 100.0f);
  // The bonus is taken off the distance: 130 - 30 = 100 just fits the radius of 100, whereas 130.5
  // leaves 100.5 and misses.
  place(0.0f, 0.0f, 130.0f);
  EXPECT_EQ(lookup(2), 0u);
  psp_store_u32(PC + FLAGS_LO, 0x80000);
  EXPECT_EQ(lookup(2), z1);
  place(0.0f, 0.0f, 130.5f);
  EXPECT_EQ(lookup(2), 0u);
  EXPECT_EQ(calls(eb::actor_flag_mask_test::address), 3u) << "asked for the kind-23 zone only";
}

TEST_F(PlayerZonesTest, NoZoneListLeavesNoZone) {
  psp_store_u32(AREA_RECORD + 16, 0);
  place(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(lookup(5), 0u);
  // One request for the record means the routine leaves on the null list before it asks again for
  // the zone count.
  EXPECT_EQ(calls(AREA_SLOT_10), 1u);
}

TEST_F(PlayerZonesTest, TheLoopHeadRunsWithTheCentreHeightInF2) {
  zone(0, 23, 0.0f, 0.0f, 0.0f, 50.0f);
  // The record's own centre height of 900 would fail the band test for a player at 0, so reaching
  // the flag query proves that the value in F2 was used.
  const u32 z1 = zone(1, 23, 0.0f, 900.0f, 0.0f, 50.0f);
  place(0.0f, 0.0f, 0.0f);
  psp_store_u8(AREA_RECORD + 62, 2);
  // Entered in the routine's frame at record 1 with f2 = 0 (not the record's 900): the band
  // test takes f2, and the wide-reach query that follows is asked for record 1. The query ends
  // the run: the caller's registers are not in this hand-made frame.
  std::vector<u32> asked;
  fake_fn(eb::actor_flag_mask_test::address, [&] {
    asked.push_back(kit::reg(R_S1));
    end_run();
  });
  // Entering at the loop head skips the prologue and setup, so the 48-byte frame, the
  // saved-register values and the constants in F20 and F21 have to be supplied by hand.
  reg(R_SP) -= 48;
  reg(R_S0) = 1;
  reg(R_S1) = z1;
  reg(R_S2) = PC;
  guest_regs.f[2] = 0.0f;
  guest_regs.f[20] = 30.0f;
  guest_regs.f[21] = 50.0f;
  call(0x09a6e6c4);
  EXPECT_EQ(asked, std::vector<u32>{z1});
}

TEST_F(PlayerZonesTest, TheGroundAttributesUnderThePlayer) {
  psp_store_u8(PC + GROUND_REF0, 3);
  // The patterns surround the tested bits with opposite ones: 0xF7 has every bit but bit 3 and
  // gives lock 0, and 0xFE keeps 2 after the mask with 3.
  struct Case {
    u32 byte0, byte1;
    u32 lock, status;
  } cases[] = {{0x08, 0xFE, 1, 2}, {0xF7, 0x03, 0, 3}, {0xFF, 0xFC, 1, 0}, {0x00, 0x01, 0, 1}};
  for (const Case& c : cases) {
    // Contact value 3 selects the 4-byte entry at ATTRS + 12: byte 0 carries the lock bit, byte 1
    // the status.
    psp_store_u8(ATTRS + 12, c.byte0);
    psp_store_u8(ATTRS + 13, c.byte1);
    psp_store_u8(ATTRS + 8, 0xFF);   // the neighbouring entries are not read
    psp_store_u8(ATTRS + 17, 0xFF);
    reg(R_A0) = PC;
    run(gt::player_ground_lock_update::address);
    reg(R_A0) = PC;
    run(gt::player_ground_status_update::address);
    EXPECT_EQ(psp_load_u8(PC + GROUND_LOCK), c.lock) << c.byte0;
    EXPECT_EQ(psp_load_u8(PC + STATUS_KIND), c.status) << c.byte1;
  }
  // Without a current record or without an area manager both keep their values.
  for (int no_manager = 0; no_manager < 2; ++no_manager) {
    if (no_manager) {
      psp_store_u32(AREA_HOLDER, 0);
    } else {
      record = 0;
    }
    // 7 is a value neither routine can write, since the lock is 0 or 1 and the status 0 to 3, so
    // finding it again proves that nothing was stored.
    psp_store_u8(PC + GROUND_LOCK, 7);
    psp_store_u8(PC + STATUS_KIND, 7);
    reg(R_A0) = PC;
    run(gt::player_ground_lock_update::address);
    reg(R_A0) = PC;
    run(gt::player_ground_status_update::address);
    EXPECT_EQ(psp_load_u8(PC + GROUND_LOCK), 7u);
    EXPECT_EQ(psp_load_u8(PC + STATUS_KIND), 7u);
  }
  // Four cases with two routines make 8 requests and the pass without a record adds 2. Without a
  // manager both routines return before the request.
  EXPECT_EQ(calls(AREA_SLOT_10), 10u);
}

TEST_F(PlayerZonesTest, TheAreaRefreshLooksUpTheAreaPointAndTheGround) {
  u32 looked_up = 0;
  fake_fn(eb::area_point_lookup::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    ++looked_up;
  });
  // Contact value 1 selects the entry at ATTRS + 4, whose bytes 0x08 and 0x02 must come out as
  // lock 1 and status 2.
  psp_store_u8(PC + GROUND_REF0, 1);
  psp_store_u8(ATTRS + 4, 0x08);
  psp_store_u8(ATTRS + 5, 0x02);
  reg(R_A0) = PC;
  run(gt::player_area_refresh::address);
  EXPECT_EQ(looked_up, 1u);
  EXPECT_EQ(psp_load_u8(PC + GROUND_LOCK), 1u);
  EXPECT_EQ(psp_load_u8(PC + STATUS_KIND), 2u);
}

TEST_F(PlayerZonesTest, TheNearActorFlag) {
  place(0.0f, 100.0f, 0.0f);
  psp_store_float(PC + GROUND_HEIGHT, 0.0f);
  // The flag starts set, so the result shows that it is actively cleared when nothing is near.
  psp_store_u32(PC + ACTION_FLAGS, 0x100);
  EXPECT_FALSE(near()) << "an empty roster";
  // Class 3 reaches 300 and higher classes 500, both edges included. Downwards the limit is
  // strict: from y 100 an actor at -200 is 300 below and fails, at -199.5 it passes. There is no
  // limit upwards, so 5000 passes. 0xFFFFFFFD has every bit set except the listed one.
  struct Case {
    u32 size, listed;
    f32 x, y;
    bool near;
  } cases[] = {
      {3, 2, 300.0f, 100.0f, true},     {3, 2, 300.5f, 100.0f, false},   {4, 2, 500.0f, 100.0f, true},
      {4, 2, 500.5f, 100.0f, false},    {2, 2, 10.0f, 100.0f, false},    {3, 0xFFFFFFFD, 10.0f, 100.0f, false},
      {3, 2, 10.0f, -200.0f, false},    {3, 2, 10.0f, -199.5f, true},    {3, 2, 10.0f, 5000.0f, true},
      {255, 2, 499.0f, 100.0f, true},
  };
  for (const Case& c : cases) {
    const u32 a = actor(7, c.size, c.x, c.y, 0.0f);
    psp_store_u32(a + 4, c.listed);
    // The flag starts as the opposite of the expected answer and all other bits start set, so the
    // check after the run also catches damage to neighbouring flags.
    psp_store_u32(PC + ACTION_FLAGS, c.near ? 0xFFFFFEFF : 0xFFFFFFFF);
    EXPECT_EQ(near(), c.near) << c.size << " " << c.x << " " << c.y;
    EXPECT_EQ(psp_load_u32(PC + ACTION_FLAGS) | 0x100, 0xFFFFFFFFu);
  }
  // A far actor in slot 0 and a near one in slot 19: every slot is looked at.
  actor(7, 2, 0.0f, 0.0f, 0.0f);
  actor(0, 3, 900.0f, 100.0f, 0.0f);
  actor(19, 3, 0.0f, 100.0f, 290.0f);
  EXPECT_TRUE(near());
  // With slot 19 empty only the actor at distance 900 in slot 0 is left to judge, beyond the reach
  // of 300.
  psp_store_u32(ROSTER + 4640 + 4 * 19, 0);
  EXPECT_FALSE(near());
}

TEST_F(PlayerZonesTest, TheNearActorFlagIsClearedAboveTheGroundOrInTheRestrictedMode) {
  // This actor stands right at the player in all the checks below, so each false answer comes from
  // the condition changed just before it.
  actor(0, 3, 0.0f, 100.0f, 0.0f);
  place(0.0f, 100.0f, 0.0f);
  psp_store_float(PC + GROUND_HEIGHT, 0.0f);
  EXPECT_TRUE(near()) << "exactly 100 above the ground is scanned";
  place(0.0f, 100.5f, 0.0f);
  EXPECT_FALSE(near());
  place(0.0f, 100.0f, 0.0f);
  psp_store_u8(PC + RESTRICTED, 1);
  EXPECT_FALSE(near());
  psp_store_u8(PC + RESTRICTED, 0);
  psp_store_u32(0x09C121B0, 0);
  EXPECT_FALSE(near()) << "no roster";
}

TEST_F(PlayerZonesTest, TheNearActorLoopHeadRunsFromTheSlotInT2) {
  actor(1, 3, 0.0f, 100.0f, 0.0f);
  const u32 later = actor(5, 3, 0.0f, 100.0f, 0.0f);
  place(0.0f, 100.0f, 0.0f);
  reg(R_A0) = PC;
  reg(R_A1) = 3;
  reg(R_A3) = ROSTER;
  // T2 and T0 describe the same position and must agree: slot 2 is byte offset 8. A start at slot
  // 2 passes over the near, listed actor in slot 1.
  reg(R_T2) = 2;
  reg(R_T0) = 8;
  guest_regs.f[1] = 500.0f;
  guest_regs.f[5] = 100.0f;
  guest_regs.f[6] = 300.0f;
  psp_store_u32(later + 4, 0);
  call(0x09a6e944);
  EXPECT_EQ(psp_load_u32(PC + ACTION_FLAGS) & 0x100, 0u) << "slot 1 lies before the entry";
  psp_store_u32(later + 4, 2);
  reg(R_A0) = PC;
  reg(R_A1) = 3;
  reg(R_A3) = ROSTER;
  // The first run advanced T2 and T0 to the end of the roster, so they are set back. The float
  // registers still hold their values, because the loop only reads them.
  reg(R_T2) = 2;
  reg(R_T0) = 8;
  call(0x09a6e944);
  EXPECT_EQ(psp_load_u32(PC + ACTION_FLAGS) & 0x100, 0x100u);
}

}  // namespace
