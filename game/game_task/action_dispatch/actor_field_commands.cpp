// Action-script commands that only write actor fields: 38 (byte +1325), 45 (a kind 7 target
// request from two actor bytes) and 48 (flag +1351 when a player of slots 0 to 3 has its
// halfword +4408 set). Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/player_4408_scan.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 TARGET_MODE_KIND_7 = 7;

}  // namespace

// Command 38: a0 = actor, a1 = the value; v0 = a1 + 1. A leaf.
// 0x09abf7c0 action_set_byte_1325
KIT_BODY(action_set_byte_1325) {
  KIT_ENTER(action_set_byte_1325);
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_HOLD_MARK_B, psp_load_u8(kit::reg(R_A1)));
  kit::reg(R_V0) = kit::reg(R_A1) + 1;
  KIT_RETURN();
}

// Command 45: a0 = actor, a1 = the next position, returned. A leaf.
// 0x09abfd90 action_set_target_kind_7
KIT_BODY(action_set_target_kind_7) {
  KIT_ENTER(action_set_target_kind_7);
  const u32 actor = kit::reg(R_A0);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_KIND_7);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(actor + GAME_ACTOR_EFFECT_KEY_1));
  psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(actor + GAME_ACTOR_EFFECT_KEY_2));
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// Command 48: a0 = actor, a1 = the next position, returned. The actor in s3, a1 in s2, the slot in
// s1, the found flag in s0.
// 0x09abff18 action_flag_any_player_4408
constexpr kit::frame_layout ACTION_FLAG_ANY_PLAYER_4408_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(action_flag_any_player_4408, inner(0x09abff40));
KIT_BODY(action_flag_any_player_4408) {
  KIT_BEGIN(action_flag_any_player_4408);
  KIT_FRAME_OPEN(ACTION_FLAG_ANY_PLAYER_4408_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x09abff40);  // the scan, the flag and the return
  PLAYER_4408_SCAN(1);
  if (kit::reg(R_S0) != 0) psp_store_u8(kit::reg(R_S3) + GAME_ACTOR_PLAYER_LINKED, 1);
  kit::reg(R_V0) = kit::reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
