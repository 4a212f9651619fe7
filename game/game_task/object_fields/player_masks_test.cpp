// The player's state queries, the action lock and the condition and effect masks.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the player's query and mask routines on a player object at PC in emulated memory, then
// checks the returned v0, the stored fields and which helper calls were made. SetUp replaces the
// helpers those routines call with fakes that answer from the pair bytes in the object or from
// fixture values such as saved, active and area_kind, so a test sets these before it calls ask.
// The player object lives through all the cases of one test, so a loop has to overwrite or zero
// the fields that the next case depends on.
constexpr u32 PAIR_SET = 664, PAIR_NUMBER = 665, KIND = 488, ACTION_FLAGS = 1040, CONDITION_MASK = 1060;
constexpr u32 EFFECT_MASK = 1740, PENDING = 4422, LOCK = 4420, AILMENT_FLAGS = 4380;

class PlayerMasksTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    fake_logged(eb::actor_byte_pair_equals::address, "pair", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      const bool same = psp_load_u8(PC + PAIR_SET) == kit::reg(R_A1) && psp_load_u8(PC + PAIR_NUMBER) == kit::reg(R_A2);
      kit::reg(R_V0) = same ? 0x301 : 0x300;  // only the low byte counts
    });
    fake_skills();
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = saved.count(kit::reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::player_area_kind_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), PC);
      // The answer is passed on as a number, not as a yes or no, so a case can return 2 and show
      // that the gate wants exactly 1.
      kit::reg(R_V0) = area_kind;
    });
    fake_fn(gt::pouch_last_item_of_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = pouch_item;
    });
    fake_logged(eb::object_half_table_test::address, "effect", [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Bit 0x100 is set in both answers, so a routine that tested the whole register would take
      // an inactive id as active. Id 1 outside the set gives 0x100, whose low byte is 0.
      kit::reg(R_V0) = active.count(kit::reg(R_A1)) ? 0x101 : 0x100;
    });
  }
  void pair(u32 set, u32 number) {
    psp_store_u8(PC + PAIR_SET, set);
    psp_store_u8(PC + PAIR_NUMBER, number);
  }
  u32 ask(u32 address) {
    reg(R_A0) = PC;
    run(address);
    return reg(R_V0);
  }
  u32 condition_mask() {
    // The seed tells a rewritten mask from an untouched one: a local player's update must replace
    // all 16 bits, and a remote player's must leave 0xBEEF.
    psp_store_u16(PC + CONDITION_MASK, 0xBEEF);
    ask(gt::player_condition_mask_update::address);
    return psp_load_u16(PC + CONDITION_MASK);
  }

  // The pairs asked about (a1, a2 of each test), in order.
  std::vector<std::pair<u32, u32>> pairs_asked() const {
    std::vector<std::pair<u32, u32>> out;
    for (const guest_call& c : calls_of(eb::actor_byte_pair_equals::address)) out.push_back({c.arg(1), c.arg(2)});
    return out;
  }
  std::vector<u32> effects_asked() const { return args_of(eb::object_half_table_test::address, 1); }
  std::set<u32> saved, active;
  u32 area_kind = 0, pouch_item = 0xFFFF;
};

TEST_F(PlayerMasksTest, TheClearAndHoldQueries) {
  psp_store_u8(PC + 1368, 9);
  psp_store_u8(PC + 828, 9);
  // The byte after 1368 must keep its 9, which shows that the clear is one byte wide.
  psp_store_u8(PC + 1369, 9);
  ask(gt::object_clear_1368_828::address);
  EXPECT_EQ(psp_load_u8(PC + 1368), 0u);
  EXPECT_EQ(psp_load_u8(PC + 828), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1369), 9u);

  struct Case {
    // Either timer holds when it is nonzero, with 0x8000 counting too, so the test is not for a
    // positive signed value. Of the flags only 0x10 holds: 0xFFFFFFEF has all the other bits set
    // and gives 0.
    u32 timer_a, timer_b, flags, held;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 0x8000, 0, 1}, {0, 0, 0x10, 1}, {0, 0, 0xFFFFFFEF, 0}};
  for (const Case& c : cases) {
    psp_store_u16(PC + 1128, c.timer_a);
    psp_store_u16(PC + 1568, c.timer_b);
    psp_store_u32(PC + ACTION_FLAGS, c.flags);
    EXPECT_EQ(ask(gt::player_hold_flags_test::address), c.held) << c.timer_a << " " << c.timer_b << " " << c.flags;
  }
  // Number 23 lies between two accepted numbers and is refused, so this is two equality tests and
  // not a range.
  for (auto [number, in] : {std::pair{22u, 1u}, {24u, 1u}, {23u, 0u}, {21u, 0u}}) {
    pair(2, number);
    EXPECT_EQ(ask(gt::player_in_pair_2_22_or_24::address), in) << number;
  }
  pair(1, 22);
  EXPECT_EQ(ask(gt::player_in_pair_2_22_or_24::address), 0u);
}

TEST_F(PlayerMasksTest, ThePendingMarkerIsMadeOnlyWhenPositiveAndAlwaysCleared) {
  u32 spawned = 0;
  fake_fn(gs::spawn_class1b_on_entity::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), 0u);
    EXPECT_EQ(kit::reg(R_A1), PC);
    ++spawned;
  });
  // The marker is read as a signed halfword: 0x7FFF spawns, while 0xFFFF (-1) and 0x8000 (-32768)
  // are cleared without a spawn.
  for (auto [marker, made] : {std::pair{1u, 1u}, {0x7FFFu, 1u}, {0u, 0u}, {0xFFFFu, 0u}, {0x8000u, 0u}}) {
    spawned = 0;
    psp_store_u16(PC + PENDING, marker);
    ask(gt::player_flush_pending_marker::address);
    EXPECT_EQ(spawned, made) << marker;
    EXPECT_EQ(psp_load_u16(PC + PENDING), 0u);
  }
}

TEST_F(PlayerMasksTest, TheSkillGates) {
  // Three gates are tried and one open gate is enough: the action pair with a skill or saved id
  // 41, an area answer of 1 with saved id 39 or 40, and a pouch item with saved id 27 or 28. The
  // first row meets the pair, area and item conditions but has no ids, so it stays closed.
  struct Case {
    std::set<u32> skills, saved;
    u32 set, number, area_kind, pouch_item;
    u32 open;
  } cases[] = {
      {{}, {}, 0, 74, 1, 5, 0},                // no gate
      {{175}, {}, 0, 74, 0, 0xFFFF, 1},
      {{176}, {}, 0, 96, 0, 0xFFFF, 1},
      {{}, {41}, 0, 96, 0, 0xFFFF, 1},
      {{175}, {}, 0, 75, 0, 0xFFFF, 0},
      {{175}, {}, 1, 74, 0, 0xFFFF, 0},
      {{}, {39}, 0, 0, 1, 0xFFFF, 1},
      {{}, {40}, 0, 0, 1, 0xFFFF, 1},
      {{}, {40}, 0, 0, 2, 0xFFFF, 0},          // only an answer of 1
      {{175}, {39}, 0, 1, 1, 0xFFFF, 1},       // a closed first gate goes on to the second
      {{}, {27}, 0, 0, 0, 12, 1},
      {{}, {28}, 0, 0, 0, 0x1FFFF, 0},         // the item's low half: none
      {{}, {28}, 0, 0, 0, 0xFFFE, 1},
      {{}, {39, 28}, 0, 0, 0, 7, 1},           // the area gate closed, the pouch gate open
      {{}, {}, 0, 0, 0, 7, 0},                 // a listed item without the ids
  };
  for (const Case& c : cases) {
    skills = c.skills;
    saved = c.saved;
    pair(c.set, c.number);
    area_kind = c.area_kind;
    pouch_item = c.pouch_item;
    EXPECT_EQ(ask(gt::player_skill_gate_test::address), c.open) << c.number << " " << c.pouch_item;
  }
}

TEST_F(PlayerMasksTest, TheActionLock) {
  u32 dispatched = 0;
  // The answer 7 is neither 0 nor 1, so getting it back shows that control left through the table
  // and that the result was returned unchanged.
  fake_fn(0x08C31000, [&] {
    ++dispatched;
    kit::reg(R_V0) = 7;
  });
  // The slot is the action number less 27, at four bytes each: number 32 uses slot 5 at byte 20,
  // and 36 uses slot 9. Numbers 26 and 37 fall just outside and give 0 without a jump. The slots
  // not filled here are not reached by the cases.
  psp_store_u32(LOCK_TABLE + 4 * 0, 0x09a6e608);    // 27: locked
  psp_store_u32(LOCK_TABLE + 4 * 5, 0x09a6e610);    // 32: the final test
  psp_store_u32(LOCK_TABLE + 4 * 9, 0x08C31000);    // 36: elsewhere
  // A nonzero lock or pending halfword locks whatever the pair is. Here pending 0x8000 counts,
  // unlike in the marker flush, which wants a positive value.
  struct Case {
    u32 lock, pending, set, number;
    u32 locked;
  } cases[] = {
      {1, 0, 1, 0, 1}, {0xFFFF, 0, 1, 0, 1}, {0, 0x8000, 1, 0, 1}, {0, 1, 1, 0, 1},
      {0, 0, 0, 126, 1}, {0, 0, 1, 126, 0}, {0, 0, 0, 125, 0},
      {0, 0, 2, 27, 1}, {0, 0, 2, 32, 0}, {0, 0, 2, 36, 7}, {0, 0, 2, 26, 0}, {0, 0, 2, 37, 0},
  };
  for (const Case& c : cases) {
    psp_store_u16(PC + LOCK, c.lock);
    psp_store_u16(PC + PENDING, c.pending);
    pair(c.set, c.number);
    EXPECT_EQ(ask(gt::player_action_locked::address), c.locked) << c.lock << " " << c.pending << " " << c.set << " " << c.number;
  }
  EXPECT_EQ(dispatched, 1u);
  // The final test entered with a1 the action set.
  pair(0, 126);
  // ask sets only a0, so a register the inner entry expects is loaded just before the call.
  reg(R_A1) = 0;
  EXPECT_EQ(ask(0x09a6e610), 1u);
  reg(R_A1) = 1;
  EXPECT_EQ(ask(0x09a6e610), 0u);
  // This entry hands back v0 as it finds it, whereas the one at 0x09a6e608 sets 1 itself, even
  // over a 0.
  reg(R_V0) = 5;
  EXPECT_EQ(ask(0x09a6e62c), 5u);
  reg(R_V0) = 0;
  EXPECT_EQ(ask(0x09a6e608), 1u);
  pair(2, 27);
  EXPECT_EQ(ask(0x09a6e5f8), 1u);
}

TEST_F(PlayerMasksTest, TheConditionMaskBitByBit) {
  // Offsets 4346, 4366 and 4370 count only when positive as signed halfwords: 0x7FFF at 4366 gives
  // 0x800 and 0x8000 gives nothing. At 904, 0xFFFF still sets its bit. The flag word 0xFFFF6FFF
  // has all bits but 0x1000 and 0x8000, so it adds nothing.
  struct Field {
    u32 offset, width, value, bit;
  } fields[] = {
      {904, 2, 1, 0x1},      {904, 2, 0xFFFF, 0x1},  {1572, 2, 1, 0x80},     {1574, 2, 0xFFFF, 0x100},
      {4346, 2, 1, 0x200},   {4346, 2, 0xFFFF, 0},   {1576, 2, 2, 0x400},    {4366, 2, 0x7FFF, 0x800},
      {4366, 2, 0x8000, 0},  {4370, 2, 3, 0x1000},   {4370, 2, 0xFFFE, 0},   {AILMENT_FLAGS, 4, 0x1000, 0x2000},
      {AILMENT_FLAGS, 4, 0x8000, 0x4000},            {AILMENT_FLAGS, 4, 0xFFFF6FFF, 0},
      {LOCK, 2, 1, 0x40},    {1552, 2, 1, 0},        // the kind-7 timer counts only for kind 7
  };
  for (const Field& f : fields) {
    if (f.width == 2) {
      psp_store_u16(PC + f.offset, f.value);
    } else {
      psp_store_u32(PC + f.offset, f.value);
    }
    EXPECT_EQ(condition_mask(), f.bit) << f.offset << " " << f.value;
    // The field goes back to 0 so that the next row's mask has a single cause.
    if (f.width == 2) {
      psp_store_u16(PC + f.offset, 0);
    } else {
      psp_store_u32(PC + f.offset, 0);
    }
  }
}

TEST_F(PlayerMasksTest, TheConditionMaskPairsLevelsAndKinds) {
  for (auto [number, bit] : {std::pair{21u, 0x2u}, {22u, 0x4u}, {24u, 0x4u}, {19u, 0x8u}, {20u, 0u}}) {
    pair(2, number);
    EXPECT_EQ(condition_mask(), bit) << number;
  }
  // This pair also locks the action, and it sets the same bit 0x40 as a nonzero LOCK.
  pair(0, 126);
  EXPECT_EQ(condition_mask(), 0x40u);
  pair(0, 0);
  // Drops the calls logged by the loop above, so that the list compared below comes from one
  // update.
  forget(eb::actor_byte_pair_equals::address);
  condition_mask();
  EXPECT_EQ(pairs_asked(), (std::vector<std::pair<u32, u32>>{{2, 21}, {2, 22}, {2, 24}, {2, 19}}));
  pair(2, 22);
  forget(eb::actor_byte_pair_equals::address);
  condition_mask();
  // A match on 22 skips the question about 24, since both give bit 0x4, but 19 is still asked.
  EXPECT_EQ(pairs_asked(), (std::vector<std::pair<u32, u32>>{{2, 21}, {2, 22}, {2, 19}}));
  pair(0, 0);

  // Each level is the sum of two signed bytes, added wider than a byte, and must be positive: 0xFD
  // + 2 is -1 and fails, 0x7F + 0x7F is 254 and passes, 0x80 + 0x80 is -256 and fails. For kind 7
  // a nonzero timer sets 0x10 even when that sum is -1. Flag 0x10 gives 0x8000 for kind 6 but not
  // for kind 5.
  struct Case {
    u32 kind, a, a2, b, b2, kind7_timer, flags;
    u32 mask;
  } cases[] = {
      {0, 1, 0, 0, 0, 0, 0, 0x10},     {0, 0xFD, 2, 0, 0, 0, 0, 0},      {0, 0x7F, 0x7F, 0, 0, 0, 0, 0x10},
      {0, 0x80, 0x80, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 1, 0, 0, 0x20},      {0, 0, 0, 0xFF, 1, 0, 0, 0},
      {7, 0, 0, 0, 0, 1, 0, 0x10},     {7, 0xFD, 2, 0, 0, 0x8000, 0, 0x10}, {6, 0, 0, 0, 0, 1, 0, 0},
      {7, 0, 0, 0, 0, 0, 0, 0},        {6, 0, 0, 0, 0, 0, 0x10, 0x8000}, {5, 0, 0, 0, 0, 0, 0x10, 0},
      {6, 0, 0, 0, 0, 0, 0xFFEF, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + KIND, c.kind);
    psp_store_u8(PC + 906, c.a);
    psp_store_u8(PC + 980, c.a2);
    psp_store_u8(PC + 907, c.b);
    psp_store_u8(PC + 984, c.b2);
    psp_store_u16(PC + 1552, c.kind7_timer);
    psp_store_u32(PC + ACTION_FLAGS, c.flags);
    EXPECT_EQ(condition_mask(), c.mask) << c.kind << " " << c.a << " " << c.a2 << " " << c.b << " " << c.b2;
  }
}

TEST_F(PlayerMasksTest, TheEffectMaskSkipsIds5And6) {
  // Ids 0 to 4 keep their number as the bit, and ids from 7 on move down by two: 7 becomes bit 5
  // (0x20) and 20 becomes bit 18 (0x40000). Ids 5, 6 and 21 are active here but are not asked
  // about, so they leave no bit.
  active = {0, 4, 5, 6, 7, 20, 21};
  psp_store_u32(PC + EFFECT_MASK, 0xFFFFFFFF);
  ask(gt::player_effect_mask_update::address);
  EXPECT_EQ(psp_load_u32(PC + EFFECT_MASK), 0x1u | 0x10u | 0x20u | 0x40000u);
  EXPECT_EQ(effects_asked(), (std::vector<u32>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  // With nothing active the mask falls to 0, so it is rebuilt on each update and old bits do not
  // linger.
  active = {};
  ask(gt::player_effect_mask_update::address);
  EXPECT_EQ(psp_load_u32(PC + EFFECT_MASK), 0u);
}

TEST_F(PlayerMasksTest, ARemotePlayerKeepsItsMasks) {
  make_remote();
  // The active effect and the timer at 904 would each set bit 0x1 for a local player, so unchanged
  // masks show that the update was skipped and not merely empty.
  active = {0};
  psp_store_u16(PC + 904, 1);
  psp_store_u32(PC + EFFECT_MASK, 0x1234);
  ask(gt::player_effect_mask_update::address);
  EXPECT_EQ(condition_mask(), 0xBEEFu);
  EXPECT_EQ(psp_load_u32(PC + EFFECT_MASK), 0x1234u);
  EXPECT_TRUE(effects_asked().empty());
  EXPECT_TRUE(pairs_asked().empty());
}

}  // namespace
