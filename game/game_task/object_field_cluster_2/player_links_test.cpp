// The linked-actor flag test (the placement gate, the first deciding actor, the kinds, the flag's
// sign) and the same-area mask (slots 0..3 only, bits that stay set).
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 WORLD = 0x08C40000;
constexpr u32 ACTORS = 0x08C48000;  // actor i at ACTORS + 0x800 i
constexpr u32 PLAYERS = 0x08C60000;
constexpr u32 OTHERS = 0x08C50000;  // player slot i at OTHERS + 0x800 i

class PlayerLinksTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09C121B0, WORLD);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u8(PC + 668, 1);
    psp_store_u8(PC + 1008, 9);
    logged(game::eboot::player_table_get::address, "player", {R_A0, R_A1},
           [this] { return kit::reg(R_A1) < 6 ? slots[kit::reg(R_A1)] : 0; });
  }
  static u32 actor(u32 slot, u32 id, u32 kind, u32 flag) {
    const u32 a = ACTORS + 0x800 * slot;
    psp_store_u32(WORLD + 4640 + 4 * slot, a);
    psp_store_u8(a + 484, id);
    psp_store_u8(a + 488, kind);
    psp_store_u8(a + 1152, flag);
    return a;
  }
  u32 linked() {
    reg(R_A0) = PC;
    run(gt::player_linked_actor_flag_test::address);
    return reg(R_V0);
  }
  u32 slots[6] = {};
};

TEST_F(PlayerLinksTest, AcceptedKindsDecideOnTheirFlag) {
  struct Case {
    u32 kind, flag, expected;
  };
  const Case CASES[] = {{7, 1, 1},  {50, 1, 1}, {55, 0x80, 1}, {58, 0xFF, 1}, {72, 1, 1},  {72, 0, 0},
                        {8, 1, 0},  {6, 1, 0},  {51, 1, 0},    {0, 1, 0},     {73, 1, 0},  {255, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.flag);
    actor(19, 9, c.kind, c.flag);  // the last slot is still looked at
    EXPECT_EQ(linked(), c.expected);
  }
}

TEST_F(PlayerLinksTest, FirstDecidingActorWinsAndOthersAreSkipped) {
  actor(2, 8, 7, 1);    // another link byte
  actor(3, 9, 8, 1);    // a kind that does not decide
  actor(5, 9, 50, 0);   // decides: 0
  actor(6, 9, 55, 1);
  EXPECT_EQ(linked(), 0u);
  actor(5, 9, 50, 1);
  EXPECT_EQ(linked(), 1u);
  psp_store_u32(WORLD + 4640 + 4 * 5, 0);  // an empty slot is skipped: slot 6 decides
  EXPECT_EQ(linked(), 1u);
  psp_store_u8(PC + 668, 0);
  EXPECT_EQ(linked(), 0u);
  psp_store_u8(PC + 668, 3);
  EXPECT_EQ(linked(), 1u);
}

TEST_F(PlayerLinksTest, UnplacedOrEmptyTableAnswersZero) {
  EXPECT_EQ(linked(), 0u);
  psp_store_u8(PC + 668, 0);
  psp_store_u32(0x09C121B0, 0x0BAD0000);  // not read while unplaced
  EXPECT_EQ(linked(), 0u);
}

TEST_F(PlayerLinksTest, SameAreaMaskSetsBitsOfSlotsZeroToThree) {
  psp_store_u16(PC + 666, 12);
  psp_store_u8(PC + 4350, 0x40);
  const u32 AREAS[6] = {12, 13, 12, 12, 12, 12};
  const u32 INDICES[6] = {0, 1, 5, 9, 4, 6};
  for (u32 i = 0; i < 6; ++i) {
    slots[i] = OTHERS + 0x800 * i;
    psp_store_u16(slots[i] + 666, AREAS[i]);
    psp_store_u16(slots[i] + 486, INDICES[i]);
  }
  slots[1] = 0;  // an empty slot
  reg(R_A0) = PC;
  run(gt::player_same_area_mask_update::address);
  // slot 0 bit 0, slot 2 bit 5, slot 3 bit 9 (past the byte: nothing); slots 4 and 5 never asked
  EXPECT_EQ(psp_load_u8(PC + 4350), 0x40u | 0x1u | 0x20u);
  EXPECT_EQ(log, (std::vector<std::string>{"player " + num(PLAYERS) + " 0", "player " + num(PLAYERS) + " 1",
                                           "player " + num(PLAYERS) + " 2", "player " + num(PLAYERS) + " 3"}));
  // bits stay set once the players have left
  for (u32 i = 0; i < 4; ++i) {
    if (slots[i] != 0) psp_store_u16(slots[i] + 666, 99);
  }
  reg(R_A0) = PC;
  run(gt::player_same_area_mask_update::address);
  EXPECT_EQ(psp_load_u8(PC + 4350), 0x61u);
}

}  // namespace
