/*
 * Checks the gauge table row for pairs of mode and level bytes stored in guest memory. The result
 * is compared as a full 32-bit word, so a negative row has to arrive sign-extended and a row above
 * 127 has to stay positive.
 */
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace gt = game::game_task;

class GaugeLevelRowTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(gt::kit_register_module);
  }
};

TEST_F(GaugeLevelRowTest, RowByModeAndLevel) {
  constexpr u32 PC = 0x08A00000;
  struct Case {
    u8 mode, level;
    u32 row;
  };
  // The level is sign-extended before the sum: 0xFF in mode 1 gives -1 + 5 - 5 = -1, in mode 0 it
  // gives -1 + 8 - 5 = 2. The largest level, 127, gives 130, which fits the 16-bit result.
  const Case CASES[] = {
      {1, 0, 0}, {1, 1, 1}, {1, 2, 2},       // mode 1: rows 0..2
      {0, 0, 3}, {0, 1, 4}, {0, 2, 5},       // level + 8 - 5
      {2, 2, 5}, {0xFF, 0, 3},               // any mode other than 1
      {1, 0xFF, 0xFFFFFFFF}, {0, 0xFF, 2},   // level -1
      {1, 0x80, 0xFFFFFF80}, {0, 0x7F, 130},  // the signed byte's ends
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " level " << int(c.level));
    psp_store_u8(PC + COMPANION_CHARACTER_RECORD_KIND, c.mode);
    psp_store_u8(PC + COMPANION_CHARACTER_EXTRA_PART_OFFSET, c.level);
    psp_store_u8(PC + COMPANION_CHARACTER_EXTRA_PART_OFFSET - 1, 0x7F);  // neighbours do not leak in
    psp_store_u8(PC + COMPANION_CHARACTER_EXTRA_PART_OFFSET + 1, 0x7F);
    reg(R_A0) = PC;
    call(gt::player_profile_level_get::address);
    EXPECT_EQ(reg(R_V0), c.row);
  }
}
