// Two-way blocks of the action script on players in the actor's area (84: the chosen slot's
// player, 40: any of slots 0 to 3) and on actor bytes (113: +1212 at least n, 94: +658 equals
// n). Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_SLOT_PLAYER_HERE = 84, OP_IF_ANY_PLAYER_HERE = 40, OP_IF_1212_AT_LEAST = 113,
              OP_IF_658_EQUALS = 94;

// A player is here: a player object, in the actor's area as stored, present in the task.
bool player_here(u32 actor, u32 player) {
  return player != 0 && psp_load_u16(player + GAME_ACTOR_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA) &&
         (psp_load_u32(player + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0;
}

}  // namespace

// a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s1, the position in s0.
// 0x09abb7b8 action_if_slot_player_in_area
constexpr kit::frame_layout ACTION_IF_SLOT_PLAYER_IN_AREA_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_slot_player_in_area, inner(0x09abb844), inner(0x09abb848), inner(0x09abb8e0), inner(0x09abb8ec),
            inner(0x09abb8f0));
KIT_BODY(action_if_slot_player_in_area) {
  KIT_BEGIN(action_if_slot_player_in_area);
  KIT_FRAME_OPEN(ACTION_IF_SLOT_PLAYER_IN_AREA_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S0) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER) != NO_PLAYER_SLOT) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (player_here(kit::reg(R_S1), kit::reg(R_V0))) goto position;
  }
  KIT_LABEL(0x09abb844);  // the code byte at the position, then the skip to the else part
  kit::reg(R_A0) = psp_load_u8(kit::reg(R_S0));
  KIT_LABEL(0x09abb848);
  TWO_WAY_FIND_MARKER(2, OP_IF_SLOT_PLAYER_HERE, R_S0, R_S1);
  TWO_WAY_STEP_PAST(3, OP_IF_SLOT_PLAYER_HERE, R_S0, R_S1);
  goto position;
skip_to_end:
  KIT_LABEL(0x09abb8e0);  // the else marker: past the block's end
  TWO_WAY_END_SEARCH(5, OP_IF_SLOT_PLAYER_HERE, R_S0, R_S1);
position:
  KIT_LABEL(0x09abb8ec);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09abb8f0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abb908 action_if_byte_1212_at_least
KIT_ENTRIES(action_if_byte_1212_at_least, inner(0x09abb958), inner(0x09abb9ec), resume(0x09abb9f8), inner(0x09abb9fc));
KIT_BODY(action_if_byte_1212_at_least) {
  KIT_BEGIN(action_if_byte_1212_at_least);
  TWO_WAY_STANDARD_HANDLER(OP_IF_1212_AT_LEAST, 1,
                           kit::as_signed(kit::sext8(psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_RANK_ROW))) >=
                               kit::as_signed(psp_load_u8(kit::reg(R_A1))),
                           0x09abb958, 0x09abb9ec, 0x09abb9f0, 0x09abb9fc);
}

// a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s3, the position in s2, the
// slot in s1 and the skip flag (1: no player is here) in s0.
// 0x09abba10 action_if_any_player_in_area
constexpr kit::frame_layout ACTION_IF_ANY_PLAYER_IN_AREA_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(action_if_any_player_in_area, inner(0x09abba64), inner(0x09abbac8), inner(0x09abbb24), inner(0x09abbb64),
            inner(0x09abbb70), inner(0x09abbb74));
KIT_BODY(action_if_any_player_in_area) {
  KIT_BEGIN(action_if_any_player_in_area);
  KIT_FRAME_OPEN(ACTION_IF_ANY_PLAYER_IN_AREA_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S2) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  kit::reg(R_S0) = 1;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09abba64);  // the slot loop
  for (; kit::reg(R_S1) < PLAYER_SLOTS; kit::reg(R_S1) = kit::reg(R_S1) + 1) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (player_here(kit::reg(R_S3), kit::reg(R_V0))) {
      kit::reg(R_S0) = 0;
      break;
    }
  }
  if (kit::reg(R_S0) == 0) goto position;
  KIT_LABEL(0x09abbac8);  // the skip, first half: the marker at this level
  TWO_WAY_FIND_MARKER(2, OP_IF_ANY_PLAYER_HERE, R_S2, R_S3);
  KIT_LABEL(0x09abbb24);  // the second half: past the marker and an end marker after it
  TWO_WAY_STEP_PAST(3, OP_IF_ANY_PLAYER_HERE, R_S2, R_S3);
  goto position;
skip_to_end:
  KIT_LABEL(0x09abbb64);  // the else marker: past the block's end
  TWO_WAY_END_SEARCH(5, OP_IF_ANY_PLAYER_HERE, R_S2, R_S3);
position:
  KIT_LABEL(0x09abbb70);
  kit::reg(R_V0) = kit::reg(R_S2);
  KIT_LABEL(0x09abbb74);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abbb90 action_if_byte_658_equals
KIT_ENTRIES(action_if_byte_658_equals, inner(0x09abbbdc), inner(0x09abbc70), resume(0x09abbc7c), inner(0x09abbc80));
KIT_BODY(action_if_byte_658_equals) {
  KIT_BEGIN(action_if_byte_658_equals);
  TWO_WAY_STANDARD_HANDLER(OP_IF_658_EQUALS, 1,
                           psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CONTACT_CODE) == psp_load_u8(kit::reg(R_A1)), 0x09abbbdc,
                           0x09abbc70, 0x09abbc74, 0x09abbc80);
}

}  // namespace game::game_task
