// Two-way blocks of the action script on the actor's countdown, its chosen player's contact
// code, its place on the collision map, its target point and the game's state word: opcodes 89,
// 90, 92, 93 and 96. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/cond_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_COUNTDOWN = 89, OP_IF_TARGET_CONTACT = 90, OP_IF_ON_MAP = 92;
constexpr u32 OP_IF_TARGET_POINT = 93, OP_IF_STATE_BIT1 = 96;
constexpr u32 QUERY_RESULTS = 0;                 // two scratch words of the map query's frame
constexpr u32 STATE_BIT_1 = 0x2;

bool committed_to_player(u32 actor) {
  const u32 k = psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE);
  return k == 11 || k == TARGET_MODE_PLAYER;
}

}  // namespace

// Every handler: a0 = actor, a1 = the mode byte; v0 = the next position. The guest frame (16
// bytes, 32 for opcode 92): ra at the top, s1 (the actor) below it, s0 (the position) below that.
// 0x09ac1dc0 action_op_if_byte_1321_set: [89][0] holds while the countdown +1321 runs.
KIT_ENTRIES(action_op_if_byte_1321_set, inner(0x09ac1e08), inner(0x09ac1e9c), inner(0x09ac1ea8), inner(0x09ac1eac));
KIT_BODY(action_op_if_byte_1321_set) {
  KIT_BEGIN(action_op_if_byte_1321_set);
  COND_BLOCK_OPEN(16);
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_COUNTDOWN_1321) != 0) goto cond_position;
  COND_BLOCK_FALSE_AT(3, OP_IF_COUNTDOWN, 0x09ac1e08);
  COND_BLOCK_CLOSE(5, 16, OP_IF_COUNTDOWN, 0x09ac1e9c, 0x09ac1ea8, 0x09ac1eac);
}

// 0x09ac1ec0 action_op_if_target_658_is: [90][0][v] holds when the committed target is a player
// (kind 1 or 11), a slot is chosen and holds a player whose contact code's low byte is v.
KIT_ENTRIES(action_op_if_target_658_is, inner(0x09ac1f5c), inner(0x09ac1f60), inner(0x09ac1ff8), inner(0x09ac2004),
            inner(0x09ac2008));
KIT_BODY(action_op_if_target_658_is) {
  KIT_BEGIN(action_op_if_target_658_is);
  COND_BLOCK_OPEN(16);
  kit::reg(R_S0) = kit::reg(R_S0) + 1;
  if (committed_to_player(kit::reg(R_S1)) && psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER) != NO_PLAYER_SLOT) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER) & 15;
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (kit::reg(R_V0) != 0 &&
        psp_load_u8(kit::reg(R_V0) + PLAYER_CHARACTER_GROUND_REF2) == psp_load_u8(kit::reg(R_S0) - 1)) {
      goto cond_position;
    }
  }
  COND_BLOCK_FALSE_LOOP(3, OP_IF_TARGET_CONTACT, 0x09ac1f5c, 0x09ac1f60);
  COND_BLOCK_CLOSE(5, 16, OP_IF_TARGET_CONTACT, 0x09ac1ff8, 0x09ac2004, 0x09ac2008);
}

// 0x09ac2078 action_op_if_in_area_on_map: [92][0] holds when the actor is in the current area and
// the collision map's point query of its position answers non-zero (its two result words, at
// sp + 0, are not read).
KIT_ENTRIES(action_op_if_in_area_on_map, inner(0x09ac20fc), inner(0x09ac2100), inner(0x09ac2198), inner(0x09ac21a4),
            inner(0x09ac21a8));
KIT_BODY(action_op_if_in_area_on_map) {
  KIT_BEGIN(action_op_if_in_area_on_map);
  COND_BLOCK_OPEN(32);
  if (psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA) ==
      psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    kit::reg(R_A1) = kit::reg(R_S1) + GAME_ACTOR_POSITION;
    kit::reg(R_A2) = kit::reg(R_SP) + QUERY_RESULTS;
    kit::reg(R_A3) = kit::reg(R_SP) + QUERY_RESULTS + 4;
    KIT_CALL_NOADDR(1, game_sub::collision_point_query);
    if (kit::reg(R_V0) != 0) goto cond_position;
  }
  COND_BLOCK_FALSE_LOOP(3, OP_IF_ON_MAP, 0x09ac20fc, 0x09ac2100);
  COND_BLOCK_CLOSE(5, 32, OP_IF_ON_MAP, 0x09ac2198, 0x09ac21a4, 0x09ac21a8);
}

// 0x09ac21c0 action_op_if_target_point_nonzero: [93][0] commits the target descriptor, then holds
// when none of the target point's coordinates equals 0.0 (-0.0 does, a NaN does not).
KIT_ENTRIES(action_op_if_target_point_nonzero, inner(0x09ac2250), inner(0x09ac2254), inner(0x09ac22ec),
            inner(0x09ac22f8), inner(0x09ac22fc));
KIT_BODY(action_op_if_target_point_nonzero) {
  KIT_BEGIN(action_op_if_target_point_nonzero);
  COND_BLOCK_OPEN(16);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S1) + GAME_ACTOR_TARGET_POINT;
  KIT_CALL_NOADDR(1, actor_copy_slots_1284_to_1290);
  if (psp_load_float(kit::reg(R_S1) + GAME_ACTOR_TARGET_POINT) != 0.0f &&
      psp_load_float(kit::reg(R_S1) + GAME_ACTOR_TARGET_Y) != 0.0f &&
      psp_load_float(kit::reg(R_S1) + GAME_ACTOR_TARGET_POINT + 8) != 0.0f) {
    goto cond_position;
  }
  COND_BLOCK_FALSE_LOOP(3, OP_IF_TARGET_POINT, 0x09ac2250, 0x09ac2254);
  COND_BLOCK_CLOSE(5, 16, OP_IF_TARGET_POINT, 0x09ac22ec, 0x09ac22f8, 0x09ac22fc);
}

// 0x09ac2740 action_op_if_state_6af14_bit1: [96][0] holds when bit 1 of GameState +0x6AF14 is set.
KIT_ENTRIES(action_op_if_state_6af14_bit1, inner(0x09ac27a0), inner(0x09ac2834), inner(0x09ac2840), inner(0x09ac2844));
KIT_BODY(action_op_if_state_6af14_bit1) {
  KIT_BEGIN(action_op_if_state_6af14_bit1);
  COND_BLOCK_OPEN(16);
  if (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & STATE_BIT_1) goto cond_position;
  COND_BLOCK_FALSE_AT(3, OP_IF_STATE_BIT1, 0x09ac27a0);
  COND_BLOCK_CLOSE(5, 16, OP_IF_STATE_BIT1, 0x09ac2834, 0x09ac2840, 0x09ac2844);
}

}  // namespace game::game_task
