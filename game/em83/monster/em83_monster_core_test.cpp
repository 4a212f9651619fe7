// The em83 monster's initialisation through each of its entries, its attached objects, and the
// action-end and stance routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"

namespace {

namespace em = game::em83;
namespace gt = game::game_task;
namespace gs = game::game_sub;

constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000;

// Packs the three change arguments into one comparable word: (2, 31, 0) becomes 0x21F00. The
// values stay distinct as long as the last two fit in 8 bits.
u32 pack(u32 g, u32 n, u32 m) { return g << 16 | n << 8 | m; }

// Fixture that runs the real core routines on a monster in guest memory. Its vtable slot for the
// action change leads to a fake that records the arguments in changes, while order keeps the
// sequence of calls across all the fakes. Tests plant wrong values first, so that a field the
// routine fails to write shows up.
class Em83MonsterCoreTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    // The vtable pointer sits in the monster's first word; the routines read it and then the
    // change slot, so both must be filled before a routine asks for an action.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3)));
      order.push_back("change");
    });
  }

  // Stands in for the calls the initialisation makes, checking their arguments. start_value is
  // what the hit-point lookup returns.
  void fake_init_neighbours(u32 start_value) {
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("motion");
    });
    fake_fn(gt::actor_step_halfword_1394::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Setting a bit by or-ing keeps those already there: 0x8001 with bits 3 and 4 added gives
      // the 0x8019 expected later.
      psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING,
                    psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING) | (1u << reg(R_A1)));
      order.push_back("bit" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::kind_value_scaled::address, [this, start_value] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      // The field was dirtied to 0xA5A5, so this fails if the clearing is ever moved after the
      // hit-point lookup.
      EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_HALF_1952), 0u);  // cleared before
      reg(R_V0) = start_value;
      order.push_back("value");
    });
  }

  // Every field the initialisation writes, dirty beforehand.
  void dirty_fields() {
    // One fill covers the bytes from 1936 up to 2063, including neighbours that must survive; the
    // fields set one by one below get their own wrong values.
    for (u32 a = MONSTER + 1936; a < MONSTER + 2064; ++a) psp_store_u8(a, 0xA5);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_MARKER, 7);
    // Stance 2 is neither a value the plain entries write nor the 4 of the stance-4 entry, so
    // either outcome can be told apart.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, 0x8001);
  }

  // Shared by every initialisation test, and relies on dirty_fields having run first: it checks
  // both the fields that must change and the ones that must not.
  void expect_initialised(u32 hit_points) {
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), hit_points);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), hit_points);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MARKER), 0u);
    // The raw bits of 500.0f, compared as a word so that the match is exact.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_DEPTH), 0x43FA0000u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING), 0x8019u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_HALF_1946), 0x4000u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_HALF_1952), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_WORD_1956), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_WORD_1960), 0x2000u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_WORD_1984), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_TURN_STEP), 512u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_WORD_1992), 256u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_PART_FADE), 30u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_HP_STAGE), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_FLAGS + i), 0u) << i;
    // This span holds the counters, states and angles of the four moving parts. Its last 16 bytes
    // are four pairs of halfword angles.
    for (u32 a = MONSTER + EM83_MONSTER_PART_COUNTERS; a < MONSTER + EM83_MONSTER_PART_ANGLES + 16; ++a)
      EXPECT_EQ(psp_load_u8(a), 0u) << "per-part byte +" << (a - MONSTER);
    // Fields of the record the initialisation leaves to others keep their bytes.
    EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), 0xA5A5u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_TRACK_SET), 0xA5u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_TRACK_ENABLE), 0xA5u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0xA5A5A5A5u);
    // The fill must still be there beyond the fourth part, which catches a loop that runs one part
    // too far.
    for (u32 a = MONSTER + EM83_MONSTER_PART_ANGLES + 16; a < MONSTER + EM83_MONSTER_PART_FADE; ++a)
      EXPECT_EQ(psp_load_u8(a), 0xA5u) << "byte past the four parts +" << (a - MONSTER);
  }

  std::vector<u32> changes;
  std::vector<std::string> order;
};

TEST_F(Em83MonsterCoreTest, EveryEntryInitialisesTheSame) {
  // The second and third entries hand over to the first with the registers untouched, so all three
  // must give the same fields and the same call order.
  const u32 entries[] = {em::em83_init_monster::address, em::em83_entry::address,
                         em::em83_init_monster_alias::address};
  for (u32 entry : entries) {
    SCOPED_TRACE(entry);
    order.clear();
    dirty_fields();
    // 0x12345 & 0xFFFF is 0x2345, stored as both the current and the maximum hit points.
    fake_init_neighbours(0x12345);  // outside 16 bits: its low half is stored
    reg(R_A0) = MONSTER;
    call(entry);
    expect_initialised(0x2345);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);  // the stance stays
    EXPECT_EQ(order, (std::vector<std::string>{"motion", "bit3", "bit4", "value"}));
    // The plain entries leave the choice of action to others; only the stance-4 entry requests
    // one.
    EXPECT_TRUE(changes.empty());
  }
}

TEST_F(Em83MonsterCoreTest, Stance4VariantInitialisesThenAsksForAction2_0) {
  dirty_fields();
  fake_init_neighbours(900);
  // Replaces the fixture's change fake with one that also looks at the stance during the call: 4
  // must be stored before the request is made, not after.
  fake_fn(CHANGE, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
    changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3)));
    order.push_back("change");
  });
  reg(R_A0) = MONSTER;
  call(em::em83_init_monster_in_stance4::address);
  expect_initialised(900);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(changes, std::vector<u32>{pack(2, 0, 0)});
  // The change comes last, once the whole initialisation has run.
  EXPECT_EQ(order, (std::vector<std::string>{"motion", "bit3", "bit4", "value", "change"}));
}

TEST_F(Em83MonsterCoreTest, SpawnsClassAKind34ThenClass01) {
  fake_fn(gs::managed_object_spawn_class_a::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 34u);
    EXPECT_EQ(reg(R_A2), 0u);
    // Even after a zero result the second spawn must still be made, as the order below confirms.
    reg(R_V0) = 0;  // the pool is full: not looked at
    order.push_back("class_a");
  });
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    order.push_back("class01");
  });
  reg(R_A0) = MONSTER;
  call(em::em83_spawn_attached_objects::address);
  EXPECT_EQ(order, (std::vector<std::string>{"class_a", "class01"}));
}

TEST_F(Em83MonsterCoreTest, EndActionByStanceWord) {
  struct Case {
    u32 a1;
    u32 stance;
    std::vector<u32> changes;
  };
  // A stance of 9 means the ground byte was left alone. 0x100 and 0x101 have the low bytes 0 and
  // 1, so a comparison of the low byte alone would wrongly return to a stance.
  const Case cases[] = {
      {0, 0, {pack(0, 1, 0)}},
      {1, 1, {pack(0, 3, 0)}},
      {2, 9, {}},
      {0x100, 9, {}},      // the whole word is compared
      {0x101, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    changes.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
    // With all bits set, the expected 0xFFFFFFFD shows that bit value 2 is cleared and the other
    // 31 are kept.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.a1;
    // Junk in the remaining argument registers shows that the routine loads them itself before the
    // change call.
    reg(R_A2) = 0x77;
    reg(R_A3) = 0x77;
    call(em::em83_end_action::address);
    // The speed, flag and end-request checks hold in every case, also for a stance word that asks
    // for no change.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.stance);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(Em83MonsterCoreTest, EndActionStance4ByVariant) {
  struct Case {
    u32 a1;
    u32 margin;
    u32 change;
  };
  // The margins are the bits of 500.0f and 1000.0f. Zero alone selects the near one; 0x100 picks
  // the far one although its low byte is zero, so the whole word is tested here too.
  const Case cases[] = {
      {0, 0x43FA0000, pack(2, 0, 0)},
      {1, 0x447A0000, pack(2, 31, 0)},
      {2, 0x447A0000, pack(2, 31, 0)},
      {0xFFFFFFFF, 0x447A0000, pack(2, 31, 0)},
      {0x100, 0x447A0000, pack(2, 31, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    changes.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 2.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x12);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_DEPTH, 0);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.a1;
    reg(R_A2) = 0x77;
    reg(R_A3) = 0x77;
    call(em::em83_end_action_stance4::address);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    // 0x12 without bit value 2 leaves 0x10, so the unrelated bit survives.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x10u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_DEPTH), c.margin);
    EXPECT_EQ(changes, std::vector<u32>{c.change});
  }
}

TEST_F(Em83MonsterCoreTest, SetStanceLoadsItsRow) {
  struct Case {
    u32 a1, a2;
    u32 stance, row;
  };
  // Both arguments count by their low byte: a flag of 0x200 is off, so stance 4 loads row 2, while
  // 0x301 is on and loads row 1 for stance 1.
  const Case cases[] = {
      {4, 1, 4, 1},       // the row flag wins over stance 4
      {0x104, 0, 4, 2},   // low bytes only
      {4, 0x200, 4, 2},
      {1, 0, 1, 0},
      {2, 0, 2, 0},
      {0, 0, 0, 0},
      {1, 0x301, 1, 1},
  };
  for (const Case& c : cases) {
    // Joins both inputs in one number, so that cases sharing a stance can be told apart: (4, 1)
    // shows as 4001.
    SCOPED_TRACE(c.a1 * 1000 + c.a2);
    // 99 is no row in the table above, so a load that never happens cannot pass for row 0.
    u32 row = 99, loads = 0;
    // The fake refers to this pass's local variables, so it has to be installed again on each pass
    // and must not be called after it.
    fake_fn(gt::actor_load_kind_params::address, [&row, &loads] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      row = guest_regs.r[R_A1];
      ++loads;
    });
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    call(em::em83_set_stance::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.stance);
    EXPECT_EQ(row, c.row);
    // The routine ends by handing over to the row load, which must happen exactly once.
    EXPECT_EQ(loads, 1u);
  }
}

}  // namespace
