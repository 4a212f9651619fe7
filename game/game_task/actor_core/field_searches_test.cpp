// The field effect nearest to a joint, the field effect an actor picks, and the flat reach of
// field objects.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 17;
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 REGISTRY = 0x08C60000;
constexpr u32 REACH = 0x08C58000;
constexpr u32 OUT = 0x08C50000;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 COLLISION_MAP = 0x08C78000;
// Records lie 0x40 bytes apart and players 0x2000 apart, so fields as far in as a player's +666
// never run into the next player.
u32 record(u32 i) { return 0x08C80000 + 0x40 * i; }
u32 player(u32 i) { return 0x08D10000 + 0x2000 * i; }

void point(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
std::vector<f32> read3(u32 at) { return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8)}; }

// Fixture shared by the three tests: an actor of kind 17 in area 7, with the global pointers the
// searches load aimed at scratch memory. The player lookup is faked and reads present[] on every
// call, so a test can add or remove players between runs.
class FieldSearchesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u32(0x09C121B0, REGISTRY);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    fake_fn(eb::player_table_get::address, [this] {
      const u32 i = kit::reg(R_A1);
      kit::reg(R_V0) = i < 4 && present[i] ? player(i) : 0;
    });
  }
  // Record i in slot `slot` of the list at +list, at (x, y, z) with a radius.
  void place(u32 list, u32 slot, u32 i, f32 x, f32 y, f32 z, f32 radius, u32 area = 7) {
    // The keys at +20 and +21 and the byte at +22 derive from i, so a copied result tells which
    // record it came from. Record 2, for example, gives 0x12, 0x22 and 2.
    psp_store_u32(REGISTRY + list + 4 * slot, record(i));
    point(record(i), x, y, z);
    psp_store_float(record(i) + 16, radius);
    psp_store_u8(record(i) + 20, 0x10 + i);
    psp_store_u8(record(i) + 21, 0x20 + i);
    psp_store_u8(record(i) + 22, i);
    psp_store_u16(record(i) + 24, area);
  }
  bool present[4] = {true, false, false, false};
  // The segment mask the collision fake expects in t0; set it before a pick that reaches the
  // collision call.
  u32 mask = 0;
};

// Reach comes from the actor's zone parameters here, not from the record: every record has radius
// 5, yet those 60 and 100 away qualify.
TEST_F(FieldSearchesTest, NearestEffectToAJointWithinReach) {
  psp_store_u32(ACTOR + 1604, REACH);
  psp_store_float(REACH + 24, 100);
  auto joints = [this] { return args_of(eb::model_joint_position_get::address, 2); };
  fake_logged(eb::model_joint_position_get::address, "joint", [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    // The joint sits at the origin, so each record's single non-zero coordinate is its distance.
    point(kit::reg(R_A1), 0, 0, 0);
  });
  const auto nearest = [&] {
    // The -1 values show whether the search wrote its output.
    point(OUT, -1, -1, -1);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 5;
    reg(R_A2) = OUT;
    run(gt::actor_nearest_field_effect_to_joint::address);
    return reg(R_V0);
  };
  place(136, 3, 0, 0, 0, 100, 5);     // exactly on the reach: counts
  place(136, 9, 1, 0, 60, 0, 5);
  place(136, 12, 2, 0, 60, 0, 5);      // as near as slot 9: the lower slot stays
  place(136, 20, 3, 0, 0, 101, 5);     // out of reach
  // A zero count ends the search before any slot is read, though four are filled. The count is
  // only compared with zero, so 1 is enough for all four below.
  psp_store_u8(REGISTRY + 520, 0);
  EXPECT_EQ(nearest(), 0u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{-1, -1, -1}));
  EXPECT_TRUE(joints().empty());
  psp_store_u8(REGISTRY + 520, 1);
  EXPECT_EQ(nearest(), 1u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{0, 60, 0}));
  EXPECT_EQ(joints(), (std::vector<u32>(4, 5)));  // once per record
  psp_store_u32(REGISTRY + 136 + 4 * 9, 0);
  psp_store_u32(REGISTRY + 136 + 4 * 12, 0);
  EXPECT_EQ(nearest(), 1u);
  EXPECT_EQ(read3(OUT), (std::vector<f32>{0, 0, 100}));
  psp_store_u32(REGISTRY + 136 + 4 * 3, 0);
  EXPECT_EQ(nearest(), 0u);
}

TEST_F(FieldSearchesTest, PickedEffectIsTheNearestInReachAndInSight) {
  u32 blocked = 0;
  auto tested = [this] { return args_of(game::game_sub::collision_segment_blocked::address, 2); };
  // The segment must start at a 16-byte copy of the actor's position, so the fourth word, 4.0, is
  // checked as well.
  fake_logged(game::game_sub::collision_segment_blocked::address, "blocked", [&] {
    EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
    EXPECT_EQ(read3(kit::reg(R_A1)), (std::vector<f32>{10, 0, 0}));
    EXPECT_EQ(psp_load_float(kit::reg(R_A1) + 12), 4.0f);
    EXPECT_EQ(kit::reg(R_T0), mask);
    kit::reg(R_V0) = blocked;
  });
  point(ACTOR + 512, 10, 0, 0);
  psp_store_float(ACTOR + 524, 4);
  psp_store_u16(ACTOR + 636, 0x8001);
  // The kind's byte at +333 selects row 2 of the 24-byte rate rows, whose word at +8 is the
  // highest counter that still allows a pick.
  psp_store_u8(PARAMS + 333, 2);
  psp_store_u32(0x09BC7E90 + 24 * 2 + 8, 500);
  psp_store_u32(player(0) + 4, 1);
  psp_store_u16(player(0) + 666, 7);
  place(136, 4, 0, 10, 0, 50, 50);      // 50 away, radius 50: in reach
  place(136, 6, 1, 10, 0, 40, 30);      // 40 away, radius 30: out of reach
  place(136, 8, 2, 10, 0, 50, 60);      // as near as slot 4: not taken
  place(136, 9, 3, 10, 0, 1, 60, 8);    // another area
  const auto pick = [&] {
    forget(game::game_sub::collision_segment_blocked::address);
    // 0x33 is neither a key nor the 0xFF of a failed pick, so a byte left unwritten would show.
    for (u32 off : {1356u, 1357u, 1396u}) psp_store_u8(ACTOR + off, 0x33);
    reg(R_A0) = ACTOR;
    run(gt::actor_pick_field_effect::address);
    return reg(R_V0);
  };
  const auto bytes = [] { return std::vector<u32>{psp_load_u8(ACTOR + 1356), psp_load_u8(ACTOR + 1357), psp_load_u8(ACTOR + 1396)}; };
  const std::vector<u32> none{0xFF, 0xFF, 0xFF};
  mask = 0x8001;
  // A counter equal to the level still passes; only 501 and up is refused.
  psp_store_u32(ACTOR + 1172, 500);
  EXPECT_EQ(pick(), 1u);
  EXPECT_EQ(bytes(), (std::vector<u32>{0x10, 0x20, 0}));
  EXPECT_EQ(tested(), std::vector<u32>{record(0)});
  // The collision flag of the GameState adds 0x4000 to the mask.
  psp_store_u32(GAME_STATE + 0x6AF14, 2);
  mask = 0xC001;
  EXPECT_EQ(pick(), 1u);
  // Blocked: no second choice.
  blocked = 0x100;
  EXPECT_EQ(pick(), 1u);
  blocked = 0x1;
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(bytes(), none);
  EXPECT_EQ(tested(), std::vector<u32>{record(0)});
  blocked = 0;
  // Drain counter A above the level, a mode other than 0, nobody present or everyone away.
  psp_store_u32(ACTOR + 1172, 501);
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(bytes(), none);
  // The comparison is signed: 0x80000000 is negative and therefore below 500.
  psp_store_u32(ACTOR + 1172, 0x80000000);
  EXPECT_EQ(pick(), 1u);
  psp_store_u8(ACTOR + 640, 1);
  EXPECT_EQ(pick(), 0u);
  psp_store_u8(ACTOR + 640, 0);
  // One player present and one away makes the counts equal, which ends the pick.
  psp_store_u32(player(0) + 4, 0);
  EXPECT_EQ(pick(), 0u);
  present[2] = true;
  psp_store_u32(player(2) + 4, 1);
  // Player 2 has its flag set but stands in area 8, so both players count as away until it moves
  // to area 7.
  psp_store_u16(player(2) + 666, 8);
  EXPECT_EQ(pick(), 0u);
  psp_store_u16(player(2) + 666, 7);
  EXPECT_EQ(pick(), 1u);
  // With nobody present both counts are 0, equal again.
  present[0] = present[2] = false;
  EXPECT_EQ(pick(), 0u);
  EXPECT_TRUE(tested().empty());
  present[0] = true;
  psp_store_u32(player(0) + 4, 1);
  // No record in reach.
  psp_store_u32(REGISTRY + 136 + 16, 0);
  psp_store_u32(REGISTRY + 136 + 32, 0);
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(bytes(), none);
}

TEST_F(FieldSearchesTest, FlatReachIgnoresHeight) {
  point(ACTOR + 512, 0, 0, 0);
  // With y dropped, the offsets 30 and 40 give exactly 50, and the limit is inclusive.
  place(264, 5, 0, 30, 5000, 40, 50);   // 50 away in the plane: on its radius
  // place() wrote 0 here for record 0, so the flag has to be set afterwards.
  psp_store_u8(record(0) + 22, 0x02);
  const auto reach = [this] {
    reg(R_A0) = ACTOR;
    run(gt::actor_in_field_object_flat_reach::address);
    return reg(R_V0);
  };
  EXPECT_EQ(reach(), 1u);
  // 1 and 127 are the highest values accepted; 2 and 128 below are each refused alone.
  psp_store_u8(ACTOR + 640, 1);
  psp_store_u8(ACTOR + 1341, 127);
  EXPECT_EQ(reach(), 1u);
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(reach(), 0u);
  psp_store_u8(ACTOR + 640, 0);
  psp_store_u8(ACTOR + 1341, 128);
  EXPECT_EQ(reach(), 0u);
  psp_store_u8(ACTOR + 1341, 0);
  // 0x05 sets other bits but not 0x02.
  psp_store_u8(record(0) + 22, 0x05);
  EXPECT_EQ(reach(), 0u);
  psp_store_u8(record(0) + 22, 0x02);
  psp_store_u16(record(0) + 24, 8);
  EXPECT_EQ(reach(), 0u);
  psp_store_u16(record(0) + 24, 7);
  psp_store_float(record(0) + 16, 49.9f);
  EXPECT_EQ(reach(), 0u);
  // Slot 5 still fails, so the search must carry on to slot 31, where 3 and 4 give 5, right on the
  // radius.
  place(264, 31, 1, -3, -9000, 4, 5);
  psp_store_u8(record(1) + 22, 0x03);
  EXPECT_EQ(reach(), 1u);
  reg(R_V0) = 5;
  run(gt::psp_func_09AD2590::address);
  EXPECT_EQ(reg(R_V0), 5u);
}

}  // namespace
