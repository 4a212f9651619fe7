// The small field routines: the state byte by kind through the executable's table, the per-part
// equipment bytes, the value with a table default, and the running counter.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;

constexpr u32 STATE_GO_ON = 0x088d5b98;
constexpr u32 STATE_RETURN = 0x088d5bc4;
constexpr u32 DEFAULT_CASES[6] = {0x088d63b4, 0x088d63f8, 0x088d643c, 0x088d647c, 0x088d647c, 0x088d63b4};
constexpr u32 DEFAULT_TABLES[3] = {0x089B6664, 0x089B66EC, 0x089B6774};

class CharacterFieldsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    for (u32 k = 0; k < 11; ++k) psp_store_u32(STATE_KIND_TABLE + 4 * k, k == 1 || k == 4 ? STATE_GO_ON : STATE_RETURN);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(DEFAULT_KIND_TABLE + 4 * k, DEFAULT_CASES[k]);
  }
};

TEST_F(CharacterFieldsTest, StateByteIsKeptAndSetForEquippedCharactersOfKindOne) {
  struct Case { u32 kind, before, check, checked, after; } const cases[] = {
      {1, 4, 1, 1, 4},       // kind 1, the check holds
      {1, 4, 0x101, 1, 4},   // only the low byte of the answer counts
      {1, 4, 0, 1, 0},
      {1, 0, 2, 1, 0},
      {4, 4, 1, 0, 0},       // the table goes on for kind 4, but only kind 1 is checked
      {0, 4, 1, 0, 0},       // the table returns at once
      {10, 4, 1, 0, 0},
      {11, 4, 1, 0, 0},      // past the table
      {255, 4, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    u32 checks = 0;
    fake_fn(eb::actor_halfword1260_check::address, [&checks, answer = c.check] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      checks += 1;
      guest_regs.r[R_V0] = answer;
    });
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_STATE_BYTE, c.before);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_PREVIOUS_STATE, 0x77);
    reg(R_A0) = CHARACTER;
    call(eb::actor_byte1554_update::address);
    EXPECT_EQ(checks, c.checked);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_PREVIOUS_STATE), c.before);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_STATE_BYTE), c.after);
  }
}

TEST_F(CharacterFieldsTest, PartBytesComeFromThePlayersEquipment) {
  callee_arg_list asked;
  fake_logged(eb::player_equip_byte19_get::address, "", [] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
    guest_regs.r[R_V0] = 0x1A0 + guest_regs.r[R_A2];  // stored as a byte
  });
  asked.bind(call_log, eb::player_equip_byte19_get::address, 2);
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 4);
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_PART_EQUIP_BYTES + 6, 0x55);
  reg(R_A0) = CHARACTER;
  call(eb::player_equip_bytes_refresh::address);
  EXPECT_EQ(asked, (std::vector<u32>{0, 1, 2, 3, 4, 5}));
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_PART_EQUIP_BYTES + k), 0xA0 + k);
  EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_PART_EQUIP_BYTES + 6), 0x55u);
}

TEST_F(CharacterFieldsTest, ValueDefaultsToItsTableEntryOnlyWhenZero) {
  // Entry i of table t points at rows of four halfwords: value 1000 t + 100 i + 10 row + column.
  for (u32 t = 0; t < 3; ++t)
    for (u32 i = 0; i < 4; ++i) {
      const u32 rows = 0x08C00000 + 0x1000 * t + 0x100 * i;
      psp_store_u32(DEFAULT_TABLES[t] + 4 * i, rows);
      for (u32 row = 0; row < 4; ++row)
        for (u32 column = 0; column < 4; ++column)
          psp_store_u16(rows + 8 * row + 2 * column, 1000 * t + 100 * i + 10 * row + column + 1);
    }
  // Entry 5 reads 0 from tables A and B, entry 6 from table A only: no fall into the next table.
  constexpr u32 ZERO_ROWS = 0x08C08000;
  psp_store_u32(DEFAULT_TABLES[0] + 4 * 5, ZERO_ROWS);
  psp_store_u32(DEFAULT_TABLES[1] + 4 * 5, ZERO_ROWS);
  psp_store_u32(DEFAULT_TABLES[2] + 4 * 5, 0x08C00000);
  psp_store_u32(DEFAULT_TABLES[0] + 4 * 6, ZERO_ROWS);
  psp_store_u32(DEFAULT_TABLES[1] + 4 * 6, 0x08C00000);
  struct Case { u32 index, kind, value, column, row, expected; } const cases[] = {
      {5, 1, 0, 0, 0, 0},
      {6, 0, 0, 0, 0, 0},
      {5, 2, 0, 0, 0, 1},
      {1, 0, 0, 2, 3, 133},
      {0x102, 1, 0, 0x101, 0x300, 1000 + 200 + 0 + 1 + 1},  // low bytes of index, column and row
      {3, 2, 0, 3, 1, 2000 + 300 + 10 + 3 + 1},
      {3, 0x102, 0, 0, 0, 2301},   // low byte of the kind
      {3, 5, 0, 0, 0, 301},        // the executable's table sends kind 5 to the first table
      {1, 3, 0, 2, 3, 0},          // a kind without a table
      {1, 4, 0x10000, 2, 3, 0},
      {1, 0, 7, 2, 3, 7},          // a value given wins for every kind
      {1, 1, 0x18009, 2, 3, 0x8009},
      {1, 3, 9, 2, 3, 9},
      {1, 6, 0, 2, 3, 0},          // past the table: the value, no table read
      {1, 200, 0xFFFF, 2, 3, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.value);
    reg(R_A0) = c.index;
    reg(R_A1) = c.kind;
    reg(R_A2) = c.value;
    reg(R_A3) = c.column;
    reg(R_T0) = c.row;
    call(eb::value_or_table_default::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

TEST_F(CharacterFieldsTest, CounterStateNamesTheFirstRunningCounter) {
  struct Case { u32 first, second, expected; } const cases[] = {
      {1, 1, 1}, {5, 0, 1}, {0, 3, 2}, {0xFFFF, 3, 2}, {0x8000, 0x7FFF, 2}, {0, 0, 0}, {0xFFFF, 0x8000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_FIRST_COUNTER, c.first);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_SECOND_COUNTER, c.second);
    reg(R_A0) = CHARACTER;
    call(eb::actor_counter_state_get::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

}  // namespace
