// Move set A's reaction resolver: what a reaction reported for the running attack does, an
// effect at the character, the end of the attack into action 3, or a two-frame rewind of the
// motion. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 REACTION_EFFECT = 15;
constexpr u32 END_ACTION = 3;
constexpr f32 REWIND_FRAMES = 2.0f;
constexpr u32 REWOUND = 2;

}  // namespace

// 0x09ba31e8 moveset_a_sub_mode_resolve: a0 the character, a1 the keep flag. By the reaction byte
// +919: 0 effect 15 at the character; 1 the attack ends into action (1, 3), its mark cleared unless
// kept; 2 or 3 the motion restarts two frames back (v0 = 1); v0 = 0 otherwise. s0 the character.
constexpr kit::frame_layout MOVESET_A_SUB_MODE_RESOLVE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_a_sub_mode_resolve);
KIT_BODY(moveset_a_sub_mode_resolve) {
  KIT_BEGIN(moveset_a_sub_mode_resolve);
  KIT_FRAME_OPEN(MOVESET_A_SUB_MODE_RESOLVE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_KIND);
  if (kit::reg(R_V1) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = REACTION_EFFECT;
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_for_actor);
    kit::reg(R_V0) = 0;
  } else if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_918, 0);
    if (kit::reg(R_A1) == 0) {
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_BIT_800);
    }
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, END_ACTION, 0);
    kit::reg(R_V0) = 0;
  } else if (kit::reg(R_V1) == 2 || kit::reg(R_V1) == 3) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = kit::sext16(kit::trunc_w(psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) - REWIND_FRAMES) & 0xFFFF);
    KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_REWOUND, REWOUND);
    kit::reg(R_V0) = 1;
  } else {
    kit::reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
