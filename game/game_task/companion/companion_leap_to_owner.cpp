// Action 29 of the companion: it runs to its owner, backs off when it arrives without facing it,
// resurfaces beside the owner (action 18's route) when collisions keep pushing it, and hops at
// the owner once it faces it within 200. Its state is byte +4624. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16;
constexpr u32 STATE_APPROACH = 1, STATE_BACK_OFF = 2, STATE_RELOCATE = 3, STATE_HOP = 4;
constexpr u32 BLOCKED = 90;
constexpr f32 PUSHED_TURN = 2048.0f;
constexpr u32 HOP_TURN = 1536;  // whatever the speed factor
constexpr f32 HOP_WITHIN = 200.0f, BACK_OFF_TO = 380.0f;
constexpr u32 ACTION_LEAP_TO_OWNER = 29;

u32 state_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_PHASE_29); }
void set_state(u32 companion, u32 state) { psp_store_u8(companion + COMPANION_CHARACTER_PHASE_29, state); }
u32 owner_point(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_POSITION_QUAD; }
f32 owner_distance(u32 companion) {
  const u32 p = owner_point(companion);
  return vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                       {psp_load_float(p), 0.0f, psp_load_float(p + 8)});
}
bool pushed(u32 companion) { return kit::as_signed(kit::sext16(psp_load_u16(companion + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) >= 1; }

}  // namespace

#define PUSHED_STEP kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * PUSHED_TURN)

// States 1 and 2: an owner without hit points or a latch answer of 0 ends the action; pushed
// for 90 frames, the companion resurfaces beside the owner.
#define LEAP_CHECKS(N)                                                                                                                 \
  if (kit::as_signed(kit::sext16(psp_load_u16(psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_HEALTH))) < 1) { \
    goto leave;                                                                                                                        \
  }                                                                                                                                    \
  reg(R_A0) = reg(R_S0);                                                                                                               \
  KIT_CALL_NOADDR(N, partner_linked_latch_update);                                                                                     \
  if ((reg(R_V0) & 0xFF) == 0) goto leave;                                                                                             \
  if (psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == BLOCKED) {                                                    \
    set_state(reg(R_S0), STATE_RELOCATE);                                                                                              \
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 0);                                                                     \
    goto done;                                                                                                                         \
  }

// a0 = companion; it lives in s0 across the calls.
// 0x09a801f8 companion_leap_to_owner_update
constexpr kit::frame_layout COMPANION_LEAP_TO_OWNER_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_leap_to_owner_update) {
  KIT_BEGIN(companion_leap_to_owner_update);
  KIT_FRAME_OPEN(COMPANION_LEAP_TO_OWNER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state_of(reg(R_S0)) == 0) {
    set_state(reg(R_S0), STATE_APPROACH);
  } else if (state_of(reg(R_S0)) == STATE_APPROACH) {
    LEAP_CHECKS(1);
    KIT_CALL_NOADDR_WITH(2, companion_head_to_point_1015, reg(R_S0), owner_point(reg(R_S0)), 0);
    if (pushed(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, companion_turn_toward_point, reg(R_S0), owner_point(reg(R_S0)), PUSHED_STEP, 0);
    }
    if (!(owner_distance(reg(R_S0)) <= HOP_WITHIN)) goto done;
    KIT_CALL_NOADDR_WITH(4, companion_turn_toward_point, reg(R_S0), owner_point(reg(R_S0)), 0, 0);  // the facing test
    if (reg(R_V0) == 1) {
      set_state(reg(R_S0), STATE_HOP);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 0);
    } else {
      set_state(reg(R_S0), STATE_BACK_OFF);
    }
  } else if (state_of(reg(R_S0)) == STATE_BACK_OFF) {
    LEAP_CHECKS(5);
    if (pushed(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(6, companion_turn_toward_point, reg(R_S0), owner_point(reg(R_S0)), PUSHED_STEP, 0);
      set_state(reg(R_S0), STATE_APPROACH);
    } else if (!(owner_distance(reg(R_S0)) > BACK_OFF_TO)) {  // a NaN distance backs off too
      KIT_CALL_NOADDR_WITH(7, companion_head_to_point_1015, reg(R_S0), owner_point(reg(R_S0)), 1);
    } else {
      set_state(reg(R_S0), STATE_APPROACH);
    }
  } else if (state_of(reg(R_S0)) == STATE_RELOCATE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, companion_resurface_at_owner_update);
    if ((reg(R_V0) & 0xFF) == 1) {  // it has changed to action 17 itself: back to this action
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = ACTION_LEAP_TO_OWNER;
      KIT_CALL_NOADDR(9, companion_change_action);
      set_state(reg(R_S0), STATE_APPROACH);
    }
  } else if (state_of(reg(R_S0)) == STATE_HOP) {
    KIT_CALL_NOADDR_WITH(10, companion_turn_toward_point, reg(R_S0), owner_point(reg(R_S0)), HOP_TURN, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, companion_hop_update);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(12, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
    }
  } else {
    KIT_CALL_NOADDR_WITH(13, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);  // the state byte is left as it is
  }
  goto done;

leave:
  KIT_CALL_NOADDR_WITH(14, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  set_state(reg(R_S0), 0);

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
