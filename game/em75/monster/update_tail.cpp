// The end of the em75 actor's per-frame update: the scripted triggers of the four kinds (a scenario,
// a progress flag, an area and a group-6 action), the actor core's counter service, the current
// action run once or twice, and the posture bytes. The tail runs in the update's 32-byte frame
// (s0 +4, s1 +8, ra +12; s1 = the actor, s0 = its work block) and pops it.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;

namespace {

constexpr u32 UPDATE_FRAME = 32, UPDATE_S0 = 4, UPDATE_S1 = 8, UPDATE_RA = 12;
constexpr u32 KIND_75 = 75, KIND_76 = 76, KIND_81 = 81, KIND_88 = 88;
constexpr u32 SCRIPTED_GROUP = 6, POSTURE_GROUP = 2;
constexpr u32 POSTURE_MARK = 2;

u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }

// One scripted trigger: its progress flag, the effective area it wants and its group-6 action.
struct Trigger {
  u32 flag, area, index;
};
// The trigger of kinds 75 and 81 in the current scenario (flag 0 for none).
Trigger scenario_trigger() {
  const u32 scenario = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
  if (scenario == 11201) return {358, 252, 7};
  if (scenario == 10401) return {348, 106, 1};
  if (scenario == 10004) return {347, 109, 0};
  return {0, 0, 0};
}
Trigger kind_trigger(u32 kind) {
  if (kind == KIND_75 || kind == KIND_81) return scenario_trigger();
  if (kind == KIND_76) return {352, 88, 2};
  if (kind == KIND_88) return {355, 80, 6};
  return {0, 0, 0};
}
// The area tests of a row: the effective area is the target and the actor is in the current area.
bool in_target_area(u32 actor, u32 target) {
  const u32 id = psp_load_u16(actor + GAME_ACTOR_AREA);
  return game_task::area_id_remap(id) == target && psp_load_u16(game_state() + GAME_STATE_AREA_ID) == id;
}
// The further conditions of kinds 75 and 81: the scene runs and the actor is not in group 6.
bool scene_conditions(u32 actor) {
  return psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
         psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != SCRIPTED_GROUP;
}
void mark_postures(u32 actor, bool with_1216) {
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, POSTURE_MARK);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, POSTURE_MARK);
  if (with_1216) psp_store_u8(actor + GAME_ACTOR_HIT_LOCKOUT, POSTURE_MARK);
}

}  // namespace

// A call of ROUTINE with a0 = s1 (the actor).
#define EM75_TAIL_CALL(N, ROUTINE) \
  reg(R_A0) = reg(R_S1);           \
  KIT_CALL_NOADDR(N, ROUTINE)

// 0x09d36310 em75_kind_flag_checks: the kind byte into v1, then 0x09d36314 em75_update_tail: the
// scripted triggers, the counter service, the action run (again while +1207 is set) and the
// posture bytes; returns for the update.
KIT_ENTRIES(em75_kind_flag_checks, inner(0x09d36314));
KIT_BODY(em75_kind_flag_checks) {
  KIT_BEGIN(em75_kind_flag_checks);
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_LABEL(0x09d36314);  // em75_update_tail
  if (kind_trigger(reg(R_V1)).flag != 0) {
    reg(R_A1) = kind_trigger(reg(R_V1)).flag;
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) != 1) {
      // An armed row skips the counter service whether or not it fires.
      const Trigger t = kind_trigger(psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
      if (in_target_area(reg(R_S1), t.area)) {
        if (steps::kind_of(reg(R_S1)) == KIND_75 || steps::kind_of(reg(R_S1)) == KIND_81) {
          if (scene_conditions(reg(R_S1))) {
            reg(R_A0) = reg(R_S1);
            reg(R_A1) = SCRIPTED_GROUP;
            reg(R_A2) = t.index;
            reg(R_A3) = 0;
            KIT_CALL_TO_NOADDR(2, steps::action_request_of(reg(R_A0)));
          }
        } else {
          EM75_TAIL_CALL(3, game_task::actor_byte1403_update);
          if (reg(R_V0) == 1) {
            reg(R_A0) = reg(R_S1);
            reg(R_A1) = SCRIPTED_GROUP;
            reg(R_A2) = kind_trigger(steps::kind_of(reg(R_S1))).index;
            reg(R_A3) = 0;
            KIT_CALL_TO_NOADDR(4, steps::action_request_of(reg(R_A0)));
          }
        }
      }
      goto service_done;
    }
  }
  EM75_TAIL_CALL(5, game_task::actor_countdown_1912_tick);
  service_done:
  EM75_TAIL_CALL(6, game_task::actor_clear_bytes_975_1555);
  EM75_TAIL_CALL(7, em75_action_group_dispatch);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    EM75_TAIL_CALL(8, em75_action_group_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == POSTURE_GROUP &&
      kit::sext8(psp_load_u8(reg(R_S1) + EM75_MONSTER_GROUP2_FLAG)) == 1) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_HIT_LOCKOUT, POSTURE_MARK);
  }
  if (steps::kind_of(reg(R_S1)) == KIND_76 || steps::kind_of(reg(R_S1)) == KIND_88) {
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 1) mark_postures(reg(R_S1), true);
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 4) mark_postures(reg(R_S1), false);
  }
  if (steps::kind_of(reg(R_S1)) == KIND_81 && psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == 4) {
    mark_postures(reg(R_S1), false);
  }
  kit::restore(R_RA, UPDATE_RA);
  kit::restore(R_S1, UPDATE_S1);
  kit::restore(R_S0, UPDATE_S0);
  kit::frame_close(UPDATE_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
