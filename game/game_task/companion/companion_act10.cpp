// Action 10 of the companion: it comes to its owner (at once when within 190, walking with
// motion 1015, or hidden as in action 18 when walking is not its route or collisions stop it),
// turns its back on the owner, plays motion 1073 twice with effects and a full heal, turns back
// and returns to action 17. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game/game_task/companion/companion_hidden_travel.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 288;
constexpr u32 EFFECT_VECTOR = 16;  // frame slot of the effect's position (0, 10 x scale, 0)
constexpr u32 PHASE_LAST = 11;  // the phase table in the game's data
constexpr u32 FLAG_WALKS = 0x2;                      // it walks to the owner before hiding
constexpr f32 NEAR = 190.0f;
constexpr u32 BLOCKED = 90;
constexpr f32 WALK_TURN = 1536.0f, TURN_AWAY = 1536.0f;
constexpr f32 TURN_AWAY_FRAME = 60.0f;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 MOTION_FACE = 1048, MOTION_WALK = 1015, MOTION_CYCLE = 1073, MOTION_TURN_BACK = 1047;
constexpr u32 EFFECT_PERIOD = 90;  // effects on ticks 0, 10 and 20 of each 90
constexpr u32 EFFECT = 4, EFFECT_BYTE = 10, HEAL_EFFECT_JOINT = 10;
constexpr f32 EFFECT_HEIGHT = 10.0f, EFFECT_SIZE = 0.6f, HEAL_EFFECT_SIZE = 4.0f;  // x the scale, but the last
constexpr u32 CYCLE_PLAYS_COUNTED = 3;  // the counter rises twice per play: 1 and 2, then 3 and 4

enum : u32 {
  PHASE_WALK = 1, PHASE_HIDE, PHASE_TRAVEL, PHASE_LAUNCH, PHASE_RISE, PHASE_CLOSE_FIRST, PHASE_CLOSE_LAST,
  PHASE_ARRIVE, PHASE_TURN_AWAY, PHASE_CYCLE, PHASE_FINISH,
};

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }
bool owner_near(u32 companion) {
  return hidden::ground_distance(companion + PLAYER_CHARACTER_POSITION_QUAD, hidden::owner_of(companion) + PLAYER_CHARACTER_POSITION_QUAD) <= NEAR;
}
void turn_by(u32 companion, u32 by) {
  psp_store_u32(companion + PLAYER_CHARACTER_YAW, kit::add(psp_load_u32(companion + PLAYER_CHARACTER_YAW), by) & 0xFFFF);
}
u32 raise_counter(u32 companion) {
  const u32 value = kit::add(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1) & 0xFFFF;
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, value);
  return value;
}

}  // namespace

// At the owner: motion 1048 (with the reaction lock held when LOCK), the timed states cleared,
// phase 9.
#define ACT10_FACE_OWNER(N, LOCK)                                                              \
  KIT_CALL_NOADDR_WITH(N##1, companion_set_motion, reg(R_S0), MOTION_FACE, 4, 0);              \
  if (LOCK) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD); \
  KIT_CALL_NOADDR_WITH(N##2, timed_states_clear, reg(R_S0));                                   \
  KIT_CALL_NOADDR_WITH(N##3, partner_status_flags_rebuild, reg(R_S0));                         \
  set_phase(reg(R_S0), PHASE_TURN_AWAY)

// a0 = companion; the companion lives in s0 across the phases, whose handlers share this frame.
// 0x09a7a228 companion_act10_update
constexpr kit::frame_layout COMPANION_ACT10_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(companion_act10_update, inner(0x09a7a264), inner(0x09a7a368), inner(0x09a7a468), inner(0x09a7a4ac),
            inner(0x09a7a890), inner(0x09a7a8ec), inner(0x09a7a95c), inner(0x09a7a98c), inner(0x09a7a9bc),
            inner(0x09a7a9fc), inner(0x09a7aa88), inner(0x09a7abd0), inner(0x09a7abf4), inner(0x09a7abf8));
KIT_BODY(companion_act10_update) {
  KIT_BEGIN(companion_act10_update);
  KIT_FRAME_OPEN(COMPANION_ACT10_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) > PHASE_LAST) goto finish;
  KIT_JUMP(psp_load_u32(COMPANION_ACT10_PHASES + 4 * phase_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7a264);  // phase 0, companion_act10_begin: near, walking or hidden
  if (owner_near(reg(R_S0))) {
    ACT10_FACE_OWNER(40, true);
  } else if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) & FLAG_WALKS) != 0) {
    KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_WALK, 4, 0);
    set_phase(reg(R_S0), PHASE_WALK);
  } else {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
    hidden::hide(reg(R_S0));
    set_phase(reg(R_S0), PHASE_TRAVEL);
  }
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, 0);
  goto done;

  KIT_LABEL(0x09a7a368);  // phase 1, companion_act10_walk_to_owner: motion 1015 walks it
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = hidden::owner_of(reg(R_S0)) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * WALK_TURN);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, companion_turn_toward_point);
  if (owner_near(reg(R_S0))) {
    ACT10_FACE_OWNER(50, true);
  } else if (psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == BLOCKED) {
    KIT_CALL_NOADDR_WITH(7, companion_set_motion, reg(R_S0), hidden::MOTION_HIDE, 4, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, PLAYER_CHARACTER_TIMER_HOLD);
    set_phase(reg(R_S0), PHASE_HIDE);
  }
  goto done;

  KIT_LABEL(0x09a7a468);  // phase 2, companion_act10_hide
  if (companion_motion_ended(reg(R_S0))) {
    hidden::hide(reg(R_S0));
    set_phase(reg(R_S0), PHASE_TRAVEL);
  }
  goto done;

  KIT_LABEL(0x09a7a4ac);  // phase 3, companion_act10_travel_hidden
  APPROACH_OWNER(8, reg(R_S0), true, NEAR, COMPANION_CHARACTER_ACTION_PHASE, PHASE_LAUNCH);
  goto done;

  KIT_LABEL(0x09a7a890);  // phase 4, companion_act10_launch
  hidden::rise_launch(reg(R_S0));
  KIT_CALL_NOADDR_WITH(9, companion_set_motion, reg(R_S0), hidden::MOTION_RISE, 0, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, 0);
  hidden::unhide_flags(reg(R_S0));
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, 1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, hidden::MODE_AIRBORNE);
  set_phase(reg(R_S0), PHASE_RISE);
  goto done;

  KIT_LABEL(0x09a7a8ec);  // phase 5, companion_act10_rise
  RISE_CLEARS_FLOOR(10, reg(R_S0));
  RISE_END_AT(11, reg(R_S0), COMPANION_CHARACTER_ACTION_PHASE, PHASE_CLOSE_FIRST);
  goto done;

  KIT_LABEL(0x09a7a95c);  // phase 6, companion_act10_close_first
  AFTER_MOTION(12, reg(R_S0), hidden::MOTION_CLOSE_FIRST, 4, PHASE_CLOSE_LAST);
  goto done;

  KIT_LABEL(0x09a7a98c);  // phase 7, companion_act10_close_second
  AFTER_MOTION(13, reg(R_S0), hidden::MOTION_CLOSE_LAST, 0, PHASE_ARRIVE);
  goto done;

  KIT_LABEL(0x09a7a9bc);  // phase 8, companion_act10_arrive
  if (companion_motion_ended(reg(R_S0))) {
    ACT10_FACE_OWNER(60, false);
  }
  goto done;

  KIT_LABEL(0x09a7a9fc);  // phase 9, companion_act10_turn_away: the back to the owner from frame 60
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = TURN_AWAY_FRAME;
  KIT_CALL_NOADDR(15, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = hidden::owner_of(reg(R_S0)) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A2) = kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * TURN_AWAY);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(16, companion_turn_toward_point);
  }
  if (companion_motion_ended(reg(R_S0))) {
    turn_by(reg(R_S0), kit::neg(QUARTER_TURN));
    KIT_CALL_NOADDR_WITH(17, companion_set_motion, reg(R_S0), MOTION_CYCLE, 0, 0);
    set_phase(reg(R_S0), PHASE_CYCLE);
  }
  goto done;

  KIT_LABEL(0x09a7aa88);  // phase 10, companion_act10_effect_cycle: motion 1073 twice
  reg(R_V0) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % EFFECT_PERIOD;
  if (reg(R_V0) == 0 || reg(R_V0) == 10 || reg(R_V0) == 20) {
    psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR, 0.0f);
    psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR + 4, EFFECT_HEIGHT * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_SIZE_X));
    psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR + 8, 0.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EFFECT;
    reg(R_A2) = EFFECT_BYTE;
    reg(R_A3) = kit::reg(R_SP) + EFFECT_VECTOR;
    guest_regs.f[12] = EFFECT_SIZE * psp_load_float(reg(R_S0) + PLAYER_CHARACTER_SIZE_X);
    KIT_CALL_NOADDR(18, game_sub::spawn_class06_at_position);
  }
  if (!companion_motion_ended(reg(R_S0))) goto done;
  if (raise_counter(reg(R_S0)) == 1) {  // the first play ended: the heal
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = HEAL_EFFECT_JOINT;
    reg(R_T0) = 0;
    guest_regs.f[12] = HEAL_EFFECT_SIZE;
    KIT_CALL_NOADDR(19, game_sub::spawn_class06_at_joint);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX));
    KIT_CALL_TO_NOADDR(20, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
  }
  if (kit::as_signed(kit::sext16(raise_counter(reg(R_S0)))) < kit::as_signed(CYCLE_PLAYS_COUNTED)) {
    KIT_CALL_NOADDR_WITH(21, companion_set_motion, reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, 0);
  } else {
    KIT_CALL_NOADDR_WITH(22, companion_set_motion, reg(R_S0), MOTION_TURN_BACK, 0, 0);
    turn_by(reg(R_S0), QUARTER_TURN);
    set_phase(reg(R_S0), PHASE_FINISH);
  }
  goto done;

finish:
  KIT_LABEL(0x09a7abd0);  // phase 11 and above, companion_act10_finish
  if (companion_motion_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);
    KIT_CALL_NOADDR_WITH(23, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }

done:
  KIT_LABEL(0x09a7abf4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7abf8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
