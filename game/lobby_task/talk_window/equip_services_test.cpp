// The equipment services for the main executable: snapshot, paired lookup, tree points with the
// multiplied piece, and the armour kinds' in-use index emptied.
#include <gtest/gtest.h>

#include <map>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Checks four services that work on plain guest memory: copying skill bytes into a snapshot,
// looking up a value by key in it, summing a tree's points over equipped records, and emptying an
// in-use index. Only the points query is faked, answering from a map the test fills, so each
// expected sum can be worked out by hand.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 EQUIPPED = GAME_STATE + 17600;
constexpr u32 PC = 0x08B00000;
constexpr u32 SNAP = 0x08C00000;
constexpr u32 ARMOUR = 0x08D00000;
constexpr u32 WEAPON = 0x08D10000;
constexpr u32 EQUIP_DATA = 0x08D80000;

class EquipServicesTest : public GuestTest {
 protected:
  std::map<std::pair<u32, u32>, u32> points;  // (record, tree) -> points
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    fake_fn(eb::equip_kind_dispatch_d::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
      const auto it = points.find({guest_regs.r[R_A1], guest_regs.r[R_A2]});
      // The high byte is noise the sum must mask off; otherwise a record with no points would look
      // nonzero and raise the multiplier.
      guest_regs.r[R_V0] = 0xAB00 | (it == points.end() ? 0 : it->second);
    });
    // The routine jumps through this guest table, so it must be filled before the call. Kind 5
    // goes to the "nothing" exit and kind 6 straight to the exit returning 1.
    const u32 table[7] = {0x09ae9b80, 0x09ae9b8c, 0x09ae9b98, 0x09ae9ba4, 0x09ae9bb0, 0x09ae9bbc, 0x09ae9bcc};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09b0fc70 + 4 * i, table[i]);
  }
  u32 sum(u32 tree) {
    reg(R_A1) = tree;
    reg(R_A2) = ARMOUR;
    reg(R_A3) = WEAPON;
    call(lt::equip_tree_points_sum::address);
    return reg(R_V0);
  }
};

TEST_F(EquipServicesTest, SnapshotAndLookup) {
  for (u32 i = 0; i < 6; ++i) {
    // Three source ranges with distinct values, landing at snapshot +0, +6 and +12; a lookup
    // matches a byte at +6 and returns its partner at +0.
    psp_store_u8(PC + 1654 + i, 0x10 + i);
    psp_store_u8(PC + 1588 + i, 0x20 + i);
    psp_store_u8(PC + 1594 + i, 0xF0 + i);
  }
  reg(R_A0) = SNAP;
  reg(R_A1) = PC;
  call(lt::skill_snapshot_store::address);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(psp_load_u8(SNAP + i), 0x10 + i);
    EXPECT_EQ(psp_load_u8(SNAP + 6 + i), 0x20 + i);
    EXPECT_EQ(psp_load_u8(SNAP + 12 + i), 0xF0 + i);
  }
  psp_store_u8(SNAP + 6 + 4, 0x21);  // a key twice: the first wins
  psp_store_u8(SNAP + 6 + 2, 0);
  const struct {
    u32 key, value;
  } cases[] = {{0x20, 0x10}, {0x21, 0x11}, {0x25, 0x15}, {0x24, 0}, {0, 0x12}, {0x121, 0x11}, {0x99, 0}};
  for (const auto& c : cases) {
    reg(R_A0) = SNAP;
    reg(R_A1) = c.key;
    call(lt::byte_map6_lookup::address);
    EXPECT_EQ(reg(R_V0), c.value) << c.key;
  }
}

TEST_F(EquipServicesTest, TreePoints) {
  points[{ARMOUR + 0, 9}] = 1;
  points[{ARMOUR + 12, 9}] = 2;
  points[{ARMOUR + 36, 9}] = 4;
  points[{ARMOUR + 48, 9}] = 8;
  points[{WEAPON, 9}] = 16;
  EXPECT_EQ(sum(9), 31u);  // no points at +24: tree 1 ignored
  EXPECT_EQ(calls(eb::equip_kind_dispatch_d::address), 6u);
  points[{ARMOUR + 24, 9}] = 3;
  points[{ARMOUR + 12, 1}] = 1;
  // Counts as one piece like any nonzero byte; its size and sign do not matter.
  points[{ARMOUR + 48, 1}] = 0x80;
  points[{WEAPON, 1}] = 1;  // never counted for tree 1
  EXPECT_EQ(sum(9), 31u + 9);  // (1 + 2) x 3
  // The multiplied piece counts itself too: 1 + 3 pieces times 3 points is 12.
  points[{ARMOUR + 24, 1}] = 5;
  EXPECT_EQ(sum(9), 31u + 12);
  points[{ARMOUR + 36, 1}] = 1;
  EXPECT_EQ(sum(9), 31u + 15);
  points[{ARMOUR + 0, 1}] = 2;
  EXPECT_EQ(sum(9), 31u + 18);
}

TEST_F(EquipServicesTest, TreePointsWrapInABytes) {
  points[{ARMOUR + 0, 4}] = 100;
  points[{WEAPON, 4}] = 100;
  // 100 + 100 is 200, or 0xC8, which sign-extends to -56; adding -2 once gives -58.
  EXPECT_EQ(sum(4), 0xFFFFFFC8u);  // -56
  points[{ARMOUR + 24, 4}] = 0xFE;  // -2, once
  EXPECT_EQ(sum(4), 0xFFFFFFC6u);
}

TEST_F(EquipServicesTest, ArmourInUseClear) {
  for (u32 kind = 0; kind < 9; ++kind) {
    SCOPED_TRACE(kind);
    for (u32 k = 0; k < 6; ++k) psp_store_u16(EQUIPPED + 2 * k, k);
    reg(R_A1) = kind == 8 ? 0xFFFFFFFF : kind;
    call(lt::armour_in_use_clear::address);
    EXPECT_EQ(reg(R_V0), kind < 5 || kind == 6 ? 1u : 0u);
    EXPECT_EQ(reg(R_A0), GAME_STATE + 1184);
    // Kinds 0 to 4 empty the halfword after their own number, since the first belongs to no armour
    // kind. Kind 6 returns 1 yet changes nothing, and 7 and 0xFFFFFFFF fail the unsigned range
    // check.
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(EQUIPPED + 2 * k), k == kind + 1 && kind < 5 ? 0xFFFFu : k);
  }
}

}  // namespace
