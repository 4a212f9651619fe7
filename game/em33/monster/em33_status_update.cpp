// The em33 monster's per-update routine: the status tick and state flags, the vitals step whose
// reaction code starts a reaction through the overlay's table, the actor core's choice of the next
// action (or, in one area state, the area rule that starts the scripted walk), and the action run,
// again when it changed. Main thread only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace game::em33 {
namespace {

using kit::reg;

// 32-byte frame: s0 (the monster) +8, ra +12, the vitals step's status byte +28.
constexpr u32 FRAME = 32, S0_SLOT = 8, RA_SLOT = 12, STATUS_BYTE = 28;
constexpr u32 REACTION_COUNT = 19;
constexpr u32 AREA_STATE = 10402, WALK_FLAG = 339, WALK_AREA = 109;
constexpr u32 SCRIPTED_SET = 6;
constexpr u32 REACTION_MODE = 2;

u32 monster() { return reg(R_S0); }
// Facing away from the hit direction: the 32-bit sum, not wrapped to 16 bits.
void face_away() {
  psp_store_u32(monster() + GAME_ACTOR_YAW, kit::add(psp_load_u16(monster() + GAME_ACTOR_THROW_ANGLE), 0x8000));
}

}  // namespace

// 0x09d1df00 em33_status_update: a0 the monster. The reaction entries 0x09d1df64 .. 0x09d1e0e8
// run with s0 = the monster and go on at the join 0x09d1e0f0.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em33_status_update, inner(0x09d1df64), inner(0x09d1df98), inner(0x09d1dfc4), inner(0x09d1dff0),
            inner(0x09d1e024), inner(0x09d1e0e8), inner(0x09d1e0f0));
KIT_BODY(em33_status_update) {
  KIT_BEGIN(em33_status_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_status_tick);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_update_state_flags_b, monster());
  reg(R_A0) = monster();
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, game_task::actor_status_flag_update);
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_BYTE);
  KIT_CALL_NOADDR(4, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_COUNT) goto join;
  KIT_JUMP(psp_load_u32(EM33_REACTION_CASES + 4 * (reg(R_V0) & 0xFF)));

  KIT_LABEL(0x09d1df64);  // reaction 1
  face_away();
  MONSTER_CHANGE_ACTION_NOADDR(5, monster(), 5, 0, REACTION_MODE);
  goto join;

  KIT_LABEL(0x09d1df98);  // reaction 2
  KIT_CALL_NOADDR_WITH(6, game_task::actor_reset_step_timer_a, monster());
  MONSTER_CHANGE_ACTION_NOADDR(7, monster(), 4, 3, REACTION_MODE);
  goto join;

  KIT_LABEL(0x09d1dfc4);  // reaction 3
  KIT_CALL_NOADDR_WITH(8, game_task::actor_reset_step_timer_c, monster());
  MONSTER_CHANGE_ACTION_NOADDR(9, monster(), 0, 8, REACTION_MODE);
  goto join;

  KIT_LABEL(0x09d1dff0);  // reaction 4
  face_away();
  MONSTER_CHANGE_ACTION_NOADDR(10, monster(), 4, 5, REACTION_MODE);
  goto join;

  KIT_LABEL(0x09d1e024);  // reaction 5: by the hit direction against the yaw
  {
    const u32 d = kit::sub(psp_load_u16(monster() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF;
    const bool ahead_or_behind = (kit::sub(d, 0x4000) & 0xFFFF) >= 0x8000;
    if (ahead_or_behind || kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_PART_0))) <= 0 ||
        psp_load_u8(monster() + GAME_ACTOR_GROUND) != 0) {
      face_away();
      MONSTER_CHANGE_ACTION_NOADDR(11, monster(), 4, 2, REACTION_MODE);
    } else if (d < 0x8000) {
      MONSTER_CHANGE_ACTION_NOADDR(12, monster(), 4, 0, REACTION_MODE);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(13, monster(), 4, 1, REACTION_MODE);
    }
  }
  goto join;

  KIT_LABEL(0x09d1e0e8);  // reaction 6
  KIT_CALL_NOADDR_WITH(14, game_task::actor_gauge3_raise_threshold, monster());

join:
  KIT_LABEL(0x09d1e0f0);
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == AREA_STATE) {
    reg(R_A0) = game_state();
    reg(R_A1) = WALK_FLAG;
    KIT_CALL_NOADDR(15, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      // The area rule: the scripted walk for a monster of area 109 standing in the shown area.
      const u32 own = psp_load_u16(monster() + GAME_ACTOR_AREA);
      if (game_task::area_id_remap(own) == WALK_AREA && psp_load_u16(game_state() + GAME_STATE_AREA_ID) == own &&
          psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
          psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) != SCRIPTED_SET) {
        MONSTER_CHANGE_ACTION_NOADDR(16, monster(), SCRIPTED_SET, 1, 1);
      }
      goto run;
    }
  }
  KIT_CALL_NOADDR_WITH(17, game_task::actor_countdown_1912_tick, monster());
run:
  KIT_CALL_NOADDR_WITH(18, game_task::actor_clear_bytes_975_1555, monster());
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(19, em33_action_dispatch);
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(20, em33_action_dispatch);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
