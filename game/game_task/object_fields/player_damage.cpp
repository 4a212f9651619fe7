// The one routine every periodic hit-point loss of the local player goes through (it knocks the
// player down at 0), and the two hazard probes of the per-frame condition update: the carried
// drain items and the roster actors that reach the player. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 ACTIVITY_ACTION_PATH = 2;
constexpr u32 DOWN_ACTION_SET = 0, DOWN_ACTION_NUMBER = 9;

constexpr u32 ITEM_DRAIN_HELD_OR_CARRIED = 882;
constexpr u32 ITEM_DRAIN_CARRIED = 881;

constexpr u32 ROSTER_KIND_A = 64, ROSTER_KIND_B = 65;
constexpr u32 ROSTER_JOINT = 2;
constexpr f32 ROSTER_REACH = 750.0f;

}  // namespace

// 0x09a6dd70 player_apply_damage: a0 = player, a1 = amount (s16), a2 = keep-shadow flag (s16).
// Local player only. Takes the amount off through virtual slot 26; at 0 or below, knocks the player
// down (v0 = 1) or, in activity 2, starts action (0, 9) (v0 = 0). The player in s0, a2 in s1.
constexpr kit::frame_layout PLAYER_APPLY_DAMAGE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_apply_damage) {
  KIT_BEGIN(player_apply_damage);
  if (!pc_is_local(reg(R_A0))) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLAYER_APPLY_DAMAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_A1) = kit::sext16(kit::neg(reg(R_A1)) & 0xFFFF);
  KIT_CALL_TO_NOADDR(1, word(word(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
  if ((reg(R_S1) & 0xFFFF) != 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH));
  reg(R_V0) = 0;
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH))) > 0) goto out;
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_HIGH, 0);
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && pc_is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::player_down_event_test);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, player_down_notify);
    }
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == ACTIVITY_ACTION_PATH) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DOWN_ACTION_SET;
    reg(R_A2) = DOWN_ACTION_NUMBER;
    KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = DOWN_ACTION_SET;
      reg(R_A2) = DOWN_ACTION_NUMBER;
      reg(R_A3) = 0;
      KIT_CALL_TO_NOADDR(5, word(word(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
    }
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, player_knock_down);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6dec0 player_carried_drain_count: a0 = player. Local player only. v0 = the drain sources
// carried (s16, 0..2): item 882 in the pouch or held counts once, item 881 in the pouch once. The
// count in s0.
constexpr kit::frame_layout PLAYER_CARRIED_DRAIN_COUNT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_carried_drain_count) {
  KIT_BEGIN(player_carried_drain_count);
  if (!pc_is_local(reg(R_A0))) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLAYER_CARRIED_DRAIN_COUNT_FRAME);
  reg(R_S0) = 0;
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = ITEM_DRAIN_HELD_OR_CARRIED;
  KIT_CALL_NOADDR(1, eboot::pouch_count_item);
  if (kit::as_signed(kit::sext16(reg(R_V0) & 0xFFFF)) >= 1) {
    reg(R_S0) = 1;
  } else {
    reg(R_A0) = word(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(2, eboot::held_item_id);
    if ((reg(R_V0) & 0xFFFF) == ITEM_DRAIN_HELD_OR_CARRIED) reg(R_S0) = 1;
  }
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = ITEM_DRAIN_CARRIED;
  KIT_CALL_NOADDR(3, eboot::pouch_count_item);
  if (kit::as_signed(kit::sext16(reg(R_V0) & 0xFFFF)) >= 1) reg(R_S0) = kit::add(reg(R_S0), 1);
  reg(R_V0) = kit::sext16(reg(R_S0) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6df60 player_near_roster_actor: a0 = player. v0 = 1 when a roster actor of kind 64 or 65,
// present and in the player's area, has its joint 2 within 750 times its x size of the player. The
// roster pointer in s0, the slot in s1, the player in s2, the reach factor in f20; the frame holds
// the joint position at +0. The loop head 0x09a6df8c is entered with s1 the slot to look at next.
constexpr kit::frame_layout PLAYER_NEAR_ROSTER_ACTOR_FRAME{
    64, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}, {kit::float_reg(20), 48}}};
KIT_ENTRIES(player_near_roster_actor, inner(0x09a6df8c));
KIT_BODY(player_near_roster_actor) {
  KIT_BEGIN(player_near_roster_actor);
  KIT_FRAME_OPEN(PLAYER_NEAR_ROSTER_ACTOR_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  guest_regs.f[20] = ROSTER_REACH;
  for (;;) {
    KIT_LABEL(0x09a6df8c);
    if (reg(R_S1) >= TASK_ACTOR_SLOTS_COUNT) break;
    reg(R_S0) = word(word(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));
    if (reg(R_S0) != 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_AREA) &&
        psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ROSTER_PRESENCE) != 0 &&
        (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == ROSTER_KIND_A || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == ROSTER_KIND_B)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP);
      reg(R_A2) = ROSTER_JOINT;
      KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
      {
        const f32 d = eboot::vfpu_inline::distance(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD, reg(R_SP));
        if (!(guest_regs.f[20] * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_SIZE_X) < d)) {
          reg(R_V0) = 1;
          goto out;
        }
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
