// Target request opcode 6: plain modes, the id request of mode 3 with and without substitution,
// the chosen player's id of mode 10, and the slot search of mode 13.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/area_ids.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u32 AREA_MANAGER = 0x08C40000;
constexpr u32 SLOTS = 0x08C50000;
constexpr u32 PLAYERS = 0x08C60000;
constexpr u32 PLAYER2 = 0x08C70000;
// Slot 19, the highest used here, lands at 0x08C93000, still below SCRIPT.
constexpr u32 OTHERS = 0x08C80000;  // slot actor i at OTHERS + 0x1000 * i
// Selects the entry of MAP_VARIANT_TABLE at byte offset 2 * 5 = 10, which the substitution test
// fills for each case.
constexpr u32 VARIANT_INDEX = 5;

class ScriptSetTargetTest : public TaskCoreTest {
 protected:
  // The actor's area 0x40 and the second player's 0x52 differ, so a result shows whose area was
  // taken.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + 644, VARIANT_INDEX);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x40);
    psp_store_u16(PLAYER2 + GAME_ACTOR_AREA, 0x52);
    // Only index 2 yields a player. Other indexes return 0, which drives the handler's fallback to
    // the actor's own area.
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      kit::reg(R_V0) = kit::reg(R_A1) == 2 ? PLAYER2 : 0;
    });
  }
  // Runs one instruction and returns the offset of the next. The four fields are refilled with
  // 0x1111 each time, so a field the handler leaves alone is recognisable and nothing carries over
  // from an earlier request. The handler receives the address of the mode byte, hence SCRIPT + 1,
  // while the result counts from the opcode.
  u32 request(std::vector<u8> bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    for (u32 f : {GAME_ACTOR_REQUEST_INDEX, GAME_ACTOR_REQUEST_PARAM, GAME_ACTOR_DESTINATION_AREA, GAME_ACTOR_ROUTE_TARGET_AREA}) {
      psp_store_u16(ACTOR + f, 0x1111);
    }
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + 1;
    run(gt::script_op_set_target::address);
    return reg(R_V0) - SCRIPT;
  }
  u32 field(u32 offset) { return psp_load_u16(ACTOR + offset); }
  // Bit 0 of present and bit 1 of flags are what the slot search tests. The arguments are whole
  // words, so a test can set other bits as well.
  void slot_actor(u32 i, u32 id, u32 present, u32 flags) {
    const u32 b = OTHERS + 0x1000 * i;
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, b);
    psp_store_u16(b + GAME_ACTOR_AREA, id);
    psp_store_u32(b + PLAYER_CHARACTER_OBJECT_FLAGS, present);
    psp_store_u32(b + GAME_ACTOR_MOTION_FLAGS, flags);
  }
};

TEST_F(ScriptSetTargetTest, PlainModesCopyTheirOperands) {
  // The list leaves out 3, 10 and 13, which have branches of their own. The fifth byte, 0xC3, must
  // not be consumed: the next instruction is at 4.
  for (u32 mode : {0u, 1u, 2u, 4u, 7u, 9u, 11u, 12u, 14u, 255u}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(request({6, static_cast<u8>(mode), 0xA1, 0xB2, 0xC3}), 4u);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_MODE), mode);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0xA1u);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 0xB2u);
    EXPECT_EQ(field(GAME_ACTOR_DESTINATION_AREA), 0x1111u);
    EXPECT_EQ(field(GAME_ACTOR_ROUTE_TARGET_AREA), 0x1111u);
  }
}

TEST_F(ScriptSetTargetTest, IdRequestSubstitutesByTheAreaVariant) {
  // An id of 0xFFFF skips the table lookups and is stored as it is. The parameter operand 0xA1 is
  // written first and then replaced by the id, as in the cases below.
  EXPECT_EQ(request({6, 3, 0xA1, 0xFF, 0xFF}), 5u);
  for (u32 f : {GAME_ACTOR_REQUEST_INDEX, GAME_ACTOR_REQUEST_PARAM, GAME_ACTOR_DESTINATION_AREA, GAME_ACTOR_ROUTE_TARGET_AREA}) {
    EXPECT_EQ(field(f), 0xFFFFu);
  }
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_MODE), 3u);

  // A table word other than 0xFFFF means variant 1, and 0xFFFF means variant 0. The id is kept
  // when the flag equals the variant, or when the substitute is 0xFFFF. For example, word 1 with
  // flag 0 and substitute 9 gives 9, while word 0xFFFF with flag 0 keeps the id. Flag 2 matches
  // neither variant, so it substitutes.
  const struct {
    u16 variant, flag, substitute;
    u32 id;
  } cases[] = {
      {0x0001, 1, 9, 7}, {0x0001, 0, 9, 9}, {0x0001, 0, 0xFFFF, 7}, {0xFFFF, 0, 9, 7}, {0xFFFF, 1, 9, 9},
      {0xFFFF, 2, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.flag << " " << c.substitute);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * VARIANT_INDEX, c.variant);
    psp_store_u16(AREA_SIDE_TABLE + 2 * 0x107, c.flag);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 0x107, c.substitute);
    // The id column holds 7 as shorthand for the unchanged id 0x107. Operands 0x01 and 0x07 form
    // that id with the high byte first.
    const u32 want = c.id == 7 ? 0x107 : c.substitute;
    EXPECT_EQ(request({6, 3, 0xA1, 0x01, 0x07}), 5u);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), want);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), want);
    EXPECT_EQ(field(GAME_ACTOR_DESTINATION_AREA), want);
    EXPECT_EQ(field(GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  }
}

TEST_F(ScriptSetTargetTest, ChosenPlayerIdBecomesAnIdRequest) {
  // 255 means no chosen player, so no lookup is made and the actor's own area 0x40 is used. Index
  // 1 is looked up but finds nothing and falls back to 0x40 too. Index 2 gives the player's 0x52.
  const struct {
    u8 chosen;
    u32 id, lookups;
  } cases[] = {{255, 0x40, 0}, {1, 0x40, 1}, {2, 0x52, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.chosen));
    psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, c.chosen);
    // The call counter runs on across the cases, so each case compares the difference.
    const u32 before = calls(eb::player_table_get::address);
    EXPECT_EQ(request({6, 10, 0xA1, 0xB2}), 4u);
    EXPECT_EQ(calls(eb::player_table_get::address) - before, c.lookups);
    // The stored mode is 3, not the 10 in the script, yet the instruction is 4 bytes long where a
    // scripted mode 3 takes 5.
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_MODE), 3u);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), c.id);
    EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), c.id);
    EXPECT_EQ(field(GAME_ACTOR_DESTINATION_AREA), c.id);
    EXPECT_EQ(field(GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  }
}

TEST_F(ScriptSetTargetTest, SlotModeFindsTheFirstTargetableActorOfTheId) {
  // No slot has been filled yet, so the search runs off the end and stores 255 in place of the
  // index operand 0xB2.
  EXPECT_EQ(request({6, 13, 0xA1, 0xB2}), 4u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 255u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0xA1u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_MODE), 13u);

  slot_actor(1, 0x41, 1, 2);  // another id
  slot_actor(2, 0x40, 0, 2);  // not present
  slot_actor(4, 0x40, 1, 1);  // not targetable
  // Slot 3 passes the area, presence and flag tests, so only the comparison with the requesting
  // actor can reject it.
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, ACTOR);  // the actor itself
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x40);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 2);
  // 3 and 0x12 carry extra bits besides the required 1 and 2, which shows that the search masks
  // the bits instead of comparing whole words.
  slot_actor(19, 0x40, 3, 0x12);
  EXPECT_EQ(request({6, 13, 0xA1, 0xB2}), 4u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 19u);
  // Slot 19 still qualifies, so the result 5 shows that the lowest matching slot wins.
  slot_actor(5, 0x40, 1, 2);
  EXPECT_EQ(request({6, 13, 0xA1, 0xB2}), 4u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 5u);
}

}  // namespace
