// Lookups on a character: skills by id and group, the five-byte id list of the local player and
// of others, and carried counts.
#include <gtest/gtest.h>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;

class CharacterQueriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  u32 ask(u32 function, u32 key) {
    reg(R_A0) = CHARACTER;
    reg(R_A1) = key;
    call(function);
    return reg(R_V0);
  }
  static void set_skill(u32 i, u32 group, u32 skill) {
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_GROUPS + i, group);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i, skill);
  }
};

TEST_F(CharacterQueriesTest, SkillListMatchesTheLowByteAnywhereInTheSixEntries) {
  for (u32 i = 0; i < 6; ++i) set_skill(i, 10 + i, 58 + i);
  struct Case { u32 key, expected; } const cases[] = {
      {58, 1}, {63, 1}, {0x13A, 1}, {0x13F, 1}, {64, 0}, {0, 0}, {57, 0}, {0xFF00, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ask(game::eboot::player_skill_list_contains::address, c.key), c.expected);
  }
  set_skill(5, 0, 0);  // an empty entry matches id 0
  EXPECT_EQ(ask(game::eboot::player_skill_list_contains::address, 0), 1u);
  EXPECT_EQ(ask(game::eboot::player_skill_list_contains::address, 63), 0u);
}

TEST_F(CharacterQueriesTest, SkillValueIsTheSkillOfTheFirstMatchingGroup) {
  set_skill(0, 3, 200);
  set_skill(1, 7, 201);
  set_skill(2, 7, 202);
  set_skill(3, 9, 203);
  set_skill(4, 0, 204);
  set_skill(5, 0, 205);
  struct Case { u32 group, expected; } const cases[] = {
      {3, 200}, {7, 201}, {9, 203}, {0x107, 201}, {0, 204}, {8, 0}, {0xFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(ask(game::eboot::player_skill_value_get::address, c.group), c.expected);
  }
  set_skill(5, 8, 255);  // the last entry counts too, zero-extended
  EXPECT_EQ(ask(game::eboot::player_skill_value_get::address, 8), 255u);
}

TEST_F(CharacterQueriesTest, SkillIdsLieAt1654AndTheirGroupsAt1588) {
  // One Part calls +1588 the ids and +1654 the values, the character's own layout +1588 the
  // groups and +1654 the ids; both describe the same lookups: the list search reads +1654, the
  // group search matches +1588 and answers from +1654.
  for (u32 i = 0; i < 12; ++i) psp_store_u8(CHARACTER + 1588 + i, 0);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(CHARACTER + 1654 + i, 0);
  psp_store_u8(CHARACTER + 1588 + 4, 21);
  psp_store_u8(CHARACTER + 1654 + 4, 77);
  EXPECT_EQ(ask(game::eboot::player_skill_list_contains::address, 77), 1u);
  EXPECT_EQ(ask(game::eboot::player_skill_list_contains::address, 21), 0u);
  EXPECT_EQ(ask(game::eboot::player_skill_value_get::address, 21), 77u);
  EXPECT_EQ(ask(game::eboot::player_skill_value_get::address, 77), 0u);
  // Six entries each: the bytes after them (+1594, +1660) are not part of the lists.
  psp_store_u8(CHARACTER + 1594, 33);
  psp_store_u8(CHARACTER + 1660, 99);
  EXPECT_EQ(ask(game::eboot::player_skill_value_get::address, 33), 0u);
  EXPECT_EQ(ask(game::eboot::player_skill_list_contains::address, 99), 0u);
}

TEST_F(CharacterQueriesTest, IdListIsTheLocalListForTheLocalPlayerAndTheRecordOtherwise) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  const u8 local[5] = {11, 12, 13, 14, 15};
  for (u32 p = 0; p < 6; ++p)
    for (u32 i = 0; i < 5; ++i)
      psp_store_u8(GAME_STATE + 169 + 140 * p + i, 100 + 10 * p + i);
  for (u32 i = 0; i < 5; ++i) psp_store_u8(GAME_STATE + GAME_STATE_LOCAL_ID_LIST + i, local[i]);
  struct Case { u32 player, id, expected; } const cases[] = {
      {2, 11, 1}, {2, 15, 1}, {2, 0x10F, 1}, {2, 120, 0}, {2, 124, 0},  // own record not used
      {0, 100, 1}, {0, 104, 1}, {0, 105, 0}, {0, 11, 0},
      {5, 150, 1}, {5, 154, 1}, {5, 155, 0}, {3, 130, 1}, {3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " " << c.id);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, c.player);
    EXPECT_EQ(ask(game::eboot::player_save_list_contains::address, c.id), c.expected);
  }
}

TEST_F(CharacterQueriesTest, CarriedCountIsTheFirstPairsSignedCount) {
  auto pair = [](u32 i, u32 id, u32 count) {
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_CARRIED_ITEMS + 4 * i, id);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_CARRIED_ITEMS + 4 * i + 2, count);
  };
  pair(0, 40, 3);
  pair(5, 41, 0xFFFE);  // -2
  pair(6, 40, 9);       // a later pair of the same item is not read
  pair(23, 1260, 99);
  pair(24, 77, 5);      // past the list
  struct Case { u32 item, expected; } const cases[] = {
      {40, 3}, {41, 0xFFFFFFFE}, {0x10028, 3}, {1260, 99}, {77, 0}, {42, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(ask(game::eboot::carried_item_count::address, c.item), c.expected);
  }
}

}  // namespace
