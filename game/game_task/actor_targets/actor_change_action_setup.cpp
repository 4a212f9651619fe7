// The change-action method of the actor classes whose turning sub-actions need their turn state
// prepared, and whose collapse sub-action (5, 4) may first place the actor from the area table.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION_GROUP_TURN = 1;
constexpr u32 ACTION_GROUP_COLLAPSE = 5;
constexpr u32 SUBACTION_PLACED_COLLAPSE = 4;
constexpr f32 TURN_FALLBACK = std::bit_cast<f32>(0x447A0000u);     // 1000.0
constexpr f32 TURN_MARGIN_WIDE = std::bit_cast<f32>(0x43960000u);  // 300.0
constexpr f32 TURN_MARGIN = std::bit_cast<f32>(0x42C80000u);       // 100.0
constexpr f32 SPEED_ONE = std::bit_cast<f32>(0x3F800000u);

}  // namespace

// 0x09adbdd0 actor_change_action_with_setup: a0 = actor, a1 = action group, a2 = sub-action,
// a3 = mode, as actor_change_action takes them; returns its v0. Only the low halfwords of a1
// and a2 select the set-up. The guest gives no frame layout; 32 bytes: ra at +28, s3 (the mode)
// at +12, s2 (the sub-action) at +8, s1 (the group) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_CHANGE_ACTION_WITH_SETUP_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_change_action_with_setup) {
  KIT_BEGIN(actor_change_action_with_setup);
  KIT_FRAME_OPEN(ACTOR_CHANGE_ACTION_WITH_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, actor_pick_initial_target);
  }
  if ((reg(R_S1) & 0xFFFF) == ACTION_GROUP_TURN) {
    const u32 s = reg(R_S2) & 0xFFFF;
    if (s == 9 || s == 10) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      guest_regs.f[12] = TURN_FALLBACK;
      guest_regs.f[13] = TURN_MARGIN_WIDE;
      KIT_CALL_NOADDR(2, actor_approach_begin);
    } else if (s <= 3 || s == 14) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      guest_regs.f[12] = TURN_FALLBACK;
      guest_regs.f[13] = TURN_MARGIN;
      KIT_CALL_NOADDR(3, actor_approach_begin);
    }
  } else if ((reg(R_S1) & 0xFFFF) == ACTION_GROUP_COLLAPSE && (reg(R_S2) & 0xFFFF) == SUBACTION_PLACED_COLLAPSE) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, actor_place_at_spawn);
    }
  }
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_ONE);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(6, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
