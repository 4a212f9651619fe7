// Command 69 of the action script: a two-way block whose body runs when exactly one of the first
// four players stands in the actor's area and that player carries the flag 0x80000 and owns a
// class-22 object in state 1; its slot becomes the actor's chosen player. Runs on the game
// task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_LONE_PLAYER = 69;
constexpr u32 PLAYER_KIND_NOT_COUNTED = 12;
constexpr u32 PLAYER_FLAG_LONE_TEST = 0x80000;  // in the player's flag word +648
constexpr u32 FRAME = 64, SLOT_LIST = 60;

s32 s8_of(u32 reg) { return kit::as_signed(kit::sext8(kit::reg(reg) & 0xFF)); }

}  // namespace

// a0 = actor, a1 = the sub-code; v0 = the next position. The frame holds the slot list at +60. The
// actor in s5, the position in s4, the slot index in s2, the player in s3, the players counted in
// s1, the found flag in s7, the slots listed in s6 and the list's next byte in s0.
// 0x09ac0cc8 action_if_lone_player_in_area
constexpr kit::frame_layout ACTION_IF_LONE_PLAYER_IN_AREA_FRAME{
    FRAME, {{R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16},
         {R_S0, 12}}};
KIT_ENTRIES(action_if_lone_player_in_area, inner(0x09ac0d38), inner(0x09ac0e24), inner(0x09ac0e28), inner(0x09ac0ec0),
            resume(0x09ac0ecc), inner(0x09ac0ed0));
KIT_BODY(action_if_lone_player_in_area) {
  KIT_BEGIN(action_if_lone_player_in_area);
  KIT_FRAME_OPEN(ACTION_IF_LONE_PLAYER_IN_AREA_FRAME);
  kit::reg(R_S5) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S4) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto else_marker;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  kit::reg(R_S1) = 0;
  kit::reg(R_S7) = 0;
  kit::reg(R_S6) = 0;
  kit::reg(R_S0) = kit::reg(R_SP) + SLOT_LIST;
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09ac0d38);  // the players of slots 0 to 3 and the outcome
  for (; s8_of(R_S2) < static_cast<s32>(PLAYER_SLOTS); kit::reg(R_S2) = kit::reg(R_S2) + 1) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    kit::reg(R_S3) = kit::reg(R_V0);
    if (kit::reg(R_S3) == 0) continue;
    if (psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_KIND_BYTE) == PLAYER_KIND_NOT_COUNTED) continue;
    if ((psp_load_u32(kit::reg(R_S3) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0) continue;
    if (psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_AREA) != psp_load_u16(kit::reg(R_S5) + GAME_ACTOR_AREA)) continue;
    kit::reg(R_S1) = kit::reg(R_S1) + 1;
    if (s8_of(R_S1) >= 2) {  // a second player in the area: the test fails
      kit::reg(R_S7) = 0;
      break;
    }
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = PLAYER_FLAG_LONE_TEST;
    KIT_CALL_NOADDR(2, eboot::actor_flag_mask_test);
    if (kit::reg(R_V0) == 0) continue;
    kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(3, game_sub::managed_class22_owned_by);
    if ((kit::reg(R_V0) & 0xFF) != 1) continue;
    kit::reg(R_S7) = 1;
    psp_store_u8(kit::reg(R_S0), kit::reg(R_S2));
    kit::reg(R_S0) = kit::reg(R_S0) + 1;
    kit::reg(R_S6) = kit::reg(R_S6) + 1;
  }
  if (kit::reg(R_S7) == 0) goto skip;
  {
    // The list holds the one qualifying slot; the seed's remainder picks it.
    kit::div(psp_load_u16(kit::reg(R_S5) + GAME_ACTOR_ACTION_SEED), kit::sext8(kit::reg(R_S6) & 0xFF));
    psp_store_u8(kit::reg(R_S5) + GAME_ACTOR_CHOSEN_PLAYER, psp_load_u8(kit::reg(R_SP) + SLOT_LIST + guest_regs.hi));
  }
  goto position;
skip:
  KIT_LABEL(0x09ac0e24);
  kit::reg(R_A0) = psp_load_u8(kit::reg(R_S4));
  KIT_LABEL(0x09ac0e28);  // the skip to the else part
  TWO_WAY_FIND_MARKER(4, OP_IF_LONE_PLAYER, R_S4, R_S5);
  TWO_WAY_STEP_PAST(5, OP_IF_LONE_PLAYER, R_S4, R_S5);
  goto position;
else_marker:
  KIT_LABEL(0x09ac0ec0);
  kit::reg(R_A0) = kit::reg(R_S5);
  kit::reg(R_A1) = kit::reg(R_S4);
  kit::reg(R_A2) = OP_IF_LONE_PLAYER;
  KIT_CALL(0x09ac0ec4, script_block_end_search);
  kit::reg(R_S4) = kit::reg(R_V0);
position:
  kit::reg(R_V0) = kit::reg(R_S4);
  KIT_LABEL(0x09ac0ed0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
