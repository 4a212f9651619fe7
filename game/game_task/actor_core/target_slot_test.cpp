// The target slot choice: enabled slots, players present, in the actor's area and matching the
// mask, the largest signed value with the lower slot on a tie; and the command's operand.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// The addresses keep actor, manager, script and players apart; players are 0x1000 apart, enough
// for the fields up to +1060.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 SCRIPT = 0x08D80000;
u32 player(u32 i) { return 0x08D10000 + 0x1000 * i; }

// The value is an unsigned word here but is compared as signed, so 0xFFFFFFFF means -1.
struct Slot {
  bool enabled, present;
  u32 area, flags, value;
};

// The fixture turns four slot descriptions into the actor's mask and scores and the players'
// fields, then runs the real choice with only the player lookup faked.
class TargetSlotTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u16(ACTOR + 666, 0x30);
    fake_logged(eb::player_table_get::address, "player", [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      kit::reg(R_V0) = kit::reg(R_A1) < 4 && present[kit::reg(R_A1)] ? player(kit::reg(R_A1)) : 0;
    });
  }
  // Exactly slots 0 to 3 are read, so the vector must have at least four elements.
  void set_slots(const std::vector<Slot>& slots) {
    u32 mask = 0;
    for (u32 i = 0; i < 4; ++i) {
      const Slot& s = slots[i];
      if (s.enabled) mask |= 1u << i;
      present[i] = s.present;
      psp_store_u16(player(i) + 666, s.area);
      psp_store_u16(player(i) + 1060, s.flags);
      psp_store_u32(ACTOR + 1364 + 4 * i, s.value);
    }
    // The upper four bits are set on purpose: the choice must not look past slot 3.
    psp_store_u8(ACTOR + 1283, 0xF0 | mask);
  }
  u32 pick(u32 mask) {
    // Dropping earlier calls makes asked() describe this pick alone.
    forget(eb::player_table_get::address);
    reg(R_A0) = ACTOR;
    reg(R_A1) = mask;
    run(gt::actor_pick_slot_by_mask::address);
    return reg(R_V0);
  }
  bool present[4] = {};
  std::vector<u32> asked() const { return args_of(eb::player_table_get::address, 1); }
};

TEST_F(TargetSlotTest, ChoosesTheLargestQualifyingValue) {
  // The rejected kinds of slot carry the value 100, above the other positive ones, so one that
  // slipped through its check would win.
  const Slot off{false, true, 0x30, 0xFFFF, 100};
  const Slot absent{true, false, 0x30, 0xFFFF, 100};
  const Slot away{true, true, 0x31, 0xFFFF, 100};
  const Slot unmatched{true, true, 0x30, 0x0100, 100};
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    u32 mask, want;
  };
  // Slot 255 means none chosen yet, so the first qualifying slot is taken whatever its value, even
  // 0x80000000. After that only a larger value replaces it, which keeps the lower slot on a tie.
  // Of -16 and -1 the second wins. Mask 0x18000 is cut to 0x8000.
  const Case cases[] = {
      {"nothing enabled", {off, off, off, off}, 0xFF, 255},
      {"no player, other area, no flag", {absent, away, unmatched, off}, 0xFF, 255},
      {"largest value", {{true, true, 0x30, 1, 5}, {true, true, 0x30, 1, 9}, {true, true, 0x30, 1, 7}, off}, 1, 1},
      {"tie: lower slot", {off, {true, true, 0x30, 1, 9}, off, {true, true, 0x30, 1, 9}}, 1, 1},
      {"negative values compare signed",
       {{true, true, 0x30, 1, 0xFFFFFFF0}, {true, true, 0x30, 1, 0xFFFFFFFF}, off, off}, 1, 1},
      {"a lone negative value", {off, off, {true, true, 0x30, 1, 0x80000000}, off}, 1, 2},
      {"positive beats negative", {{true, true, 0x30, 1, 0xFFFFFFFF}, off, off, {true, true, 0x30, 1, 1}}, 1, 3},
      {"mask is 16 bits", {{true, true, 0x30, 0x8000, 1}, off, off, off}, 0x18000, 0},
      {"mask above 16 bits ignored", {{true, true, 0x30, 0x8000, 1}, off, off, off}, 0x10000, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_slots(c.slots);
    EXPECT_EQ(pick(c.mask), c.want);
  }
}

TEST_F(TargetSlotTest, OnlyEnabledSlotsAreLookedUp) {
  // Slot 3 is enabled but has no player, so it is still asked for; slots 0 and 2 have players but
  // are never queried.
  set_slots({{false, true, 0x30, 1, 1}, {true, true, 0x30, 1, 1}, {false, true, 0x30, 1, 1}, {true, false, 0, 0, 0}});
  pick(1);
  EXPECT_EQ(asked(), (std::vector<u32>{1, 3}));
}

TEST_F(TargetSlotTest, CommandReadsABigEndianMask) {
  // Slot 2 holds the largest value and matches only bit 0x0001. Read in the wrong byte order the
  // mask would be 0x0801 and slot 2 would win.
  set_slots({{true, true, 0x30, 0x0100, 1}, {true, true, 0x30, 0x0008, 0}, {true, true, 0x30, 0x0001, 5}, {}});
  psp_store_u8(SCRIPT, 0x01);
  psp_store_u8(SCRIPT + 1, 0x08);
  psp_store_u8(ACTOR + 1297, 9);
  reg(R_A0) = ACTOR;
  reg(R_A1) = SCRIPT;
  run(gt::actor_cmd_pick_target_slot::address);
  EXPECT_EQ(reg(R_V0), SCRIPT + 2);
  EXPECT_EQ(psp_load_u8(ACTOR + 1297), 0u);  // mask 0x0108: slots 0 and 1, not 2
  psp_store_u8(SCRIPT, 0x00);
  // Mask 0x0002 matches no player, and the command stores the 255 instead of keeping the earlier
  // slot.
  psp_store_u8(SCRIPT + 1, 0x02);
  reg(R_A0) = ACTOR;
  reg(R_A1) = SCRIPT;
  run(gt::actor_cmd_pick_target_slot::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 1297), 255u);
}

}  // namespace
