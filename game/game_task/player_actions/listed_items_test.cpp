/*
 * Runs the three listed-item routines against fakes for the functions they call, with pouch slots
 * and character fields written straight into guest memory. The fixture's setup installs the slot
 * lookup, the action-pair test and the item id test; each case then fills slots, puts the
 * character in a0, runs a routine by address and checks v0 or the halfwords at +4408 and +4410.
 * Guest memory and call counters carry over between cases in one test, so the loops rewrite the
 * state they depend on.
 */
#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

class ListedItemsTest : public PlayerActionsBTest {
 protected:
  static constexpr u32 POUCH = GAME_STATE + 0x6AEA6;
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    // Mirrors the layout slot() writes: four bytes per slot, so slot 17 is at POUCH + 68. An index
    // of 25 or more falls back to slot 0.
    fake_fn(eb::pouch_slot_ptr::address, [] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      const u32 slot = kit::reg(R_A1);
      kit::reg(R_V0) = GAME_STATE + 0x6AEA6 + (kit::slt(slot, 25) ? 4 * slot : 0);
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == (kit::reg(R_A1) & 0xFF) &&
                               psp_load_u8(kit::reg(R_A0) + 665) == (kit::reg(R_A2) & 0xFF)
                           ? 1
                           : 0;
      ++pair_tests;
    });
    // 1130 lies inside the listed range 1116 to 1139, so the pouch scan still returns it and the
    // refresh reaches its branch for an answer of -1.
    fake_fn(eb::game_state_leaf_13384::address, [] {
      EXPECT_EQ(kit::reg(R_A0), 0x08C7F000u);
      kit::reg(R_V0) = kit::reg(R_A1) == 1130 ? 0xFFFFFFFF : kit::reg(R_A1);  // 1130 stands for an unlisted answer
    });
    psp_store_u32(0x08A62C50, 0x08C7F000);
  }
  // The count is stored as a halfword, so -1 becomes 0xFFFF, which the scan's non-zero test
  // accepts.
  void slot(u32 n, u32 id, s32 count) {
    psp_store_u16(POUCH + 4 * n, static_cast<u16>(id));
    psp_store_u16(POUCH + 4 * n + 2, static_cast<u16>(count));
  }
  u32 find() {
    reg(R_A0) = PC;
    run(gt::player_pouch_find_listed_item::address);
    return reg(R_V0);
  }
  u32 pair_tests = 0;
};

TEST_F(ListedItemsTest, FindsTheHighestSlotOfZeroToTwentyThreeWithAListedItem) {
  const struct {
    std::vector<std::tuple<u32, u32, s32>> slots;
    u32 expected;
  } CASES[] = {
      {{}, 0xFFFF},
      {{{3, 1120, 1}, {17, 880, 2}}, 880},  // the later slot wins
      {{{24, 1139, 1}}, 0xFFFF},            // slot 24 is never examined
      {{{5, 1130, 0}}, 0xFFFF},             // a count of 0 is skipped
      {{{5, 1130, -1}}, 1130},              // a negative count is found
      {{{1, 875, 1}}, 0xFFFF},              // 875 is not listed
      {{{1, 874, 1}}, 874}, {{{1, 876, 1}}, 876}, {{{1, 881, 1}}, 881}, {{{1, 882, 1}}, 0xFFFF},
      {{{1, 1115, 1}}, 0xFFFF}, {{{1, 1116, 1}}, 1116}, {{{1, 1139, 1}}, 1139}, {{{1, 1140, 1}}, 0xFFFF},
      {{{0, 873, 1}}, 0xFFFF}, {{{23, 1117, 3}}, 1117},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.expected);
    // Slot 24 is cleared too, since one case fills it.
    for (u32 n = 0; n < 25; ++n) slot(n, 0, 0);
    for (const auto& [n, id, count] : c.slots) slot(n, id, count);
    EXPECT_EQ(find(), c.expected);
  }
  // One call for an empty slot, two for an unlisted item, three for a listed one.
  for (u32 n = 0; n < 25; ++n) slot(n, 0, 0);
  slot(2, 100, 1);
  slot(4, 1116, 1);
  // The cases above have already raised the counter, so only the difference counts: 24 slots, one
  // extra call for item 100 and two for 1116 make 27.
  const u32 before = calls(eb::pouch_slot_ptr::address);
  find();
  EXPECT_EQ(calls(eb::pouch_slot_ptr::address) - before, 24u + 1 + 2);
}

TEST_F(ListedItemsTest, RemoteCharactersNeverLookAtThePouch) {
  make_remote();
  slot(1, 1116, 1);
  EXPECT_EQ(find(), 0xFFFFu);
  EXPECT_EQ(calls(eb::pouch_slot_ptr::address), 0u);
  // 1200 is not a listed id, so finding it afterwards shows the field was left alone, neither
  // zeroed nor refilled.
  psp_store_u16(PC + 4410, 1200);
  reg(R_A0) = PC;
  run(gt::player_listed_item_refresh::address);
  EXPECT_EQ(psp_load_u16(PC + 4410), 1200u);
  EXPECT_EQ(psp_load_u16(PC + 4408), 4u);
  // Zero pair tests show that the local-player check comes before the action checks.
  EXPECT_EQ(pair_tests, 0u);
}

TEST_F(ListedItemsTest, RefreshKeepsTheCarriedItemOutsideActionsFiveTenToThirteen) {
  const struct {
    u32 group, number, pouch_item;
    u32 expected;
  } CASES[] = {
      {0, 0, 1120, 1120},
      {0, 0, 0, 0},           // nothing listed: 0
      {0, 0, 1130, 0},        // the id test answering -1: 0
      {5, 9, 874, 874},
      {5, 10, 874, 0x1234}, {5, 11, 874, 0x1234}, {5, 12, 874, 0x1234}, {5, 13, 874, 0x1234},
      {5, 14, 874, 874},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.number);
    for (u32 n = 0; n < 25; ++n) slot(n, 0, 0);
    if (c.pouch_item != 0) slot(6, c.pouch_item, 1);
    psp_store_u8(PC + 664, static_cast<u8>(c.group));
    psp_store_u8(PC + 665, static_cast<u8>(c.number));
    // A marker no case puts in the pouch: it survives only when actions 5/10 to 5/13 skip the
    // store, while an empty pouch overwrites it with 0.
    psp_store_u16(PC + 4410, 0x1234);
    psp_store_u16(PC + 4408, 0);
    reg(R_A0) = PC;
    run(gt::player_listed_item_refresh::address);
    EXPECT_EQ(psp_load_u16(PC + 4410), c.expected);
    EXPECT_EQ(psp_load_u16(PC + 4408), 4u);
  }
}

TEST_F(ListedItemsTest, SkillNinetyFiveOrThreeOfTheItems) {
  fake_skills();
  const struct {
    bool skill;
    u32 item, expected;
  } CASES[] = {{true, 0, 1}, {false, 1139, 1}, {false, 1138, 1}, {false, 878, 1}, {false, 1137, 0},
               {false, 0, 0}, {false, 879, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.item);
    skills.clear();
    if (c.skill) skills.insert(95);
    psp_store_u16(PC + 4410, static_cast<u16>(c.item));
    reg(R_A0) = PC;
    run(gt::player_has_skill95_or_listed_item::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

}  // namespace
