// The em21 monster's per-frame update, up to its reaction jump: the status services of the actor
// core, the stance's action request while the monster is in the current area, the vitals, and
// the jump to the reaction case of the code the vitals return (overlay data). The cases and the
// tail run in this routine's frame and pop it. Main thread only, while the em21 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 MOTION_FLAG_80 = 0x80;
constexpr u32 STANCE_0 = 0, STANCE_4 = 4;
constexpr u32 FLAG_KEEP_GROUP = 4, FLAG_KEEP_SUBACTION = 17;  // the pair that keeps the em21 flag
constexpr u32 MODE_LIVE = 1;
constexpr u32 REACTION_CODES = 19;
// The reaction case per code 0 to 18, in the overlay's data. Not a row of the globals table:
// the address is tabled code of another overlay loaded in the same slot.
constexpr u32 REACTION_TABLE = 0x09D2EF20;

// The update's 32-byte frame, popped by the tail: ra +12, s0 +8 and the status byte the vitals
// copy at +28.
constexpr u32 FRAME = 32, RA_SLOT = 12, S0_SLOT = 8, STATUS_SLOT = 28;

u32 monster() { return reg(R_S0); }
u32 stance() { return psp_load_u8(monster() + GAME_ACTOR_GROUND); }
u32 group() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET); }

void set_up_action_change(u32 g, u32 s) {
  reg(R_A0) = monster();
  reg(R_A1) = g;
  reg(R_A2) = s;
  reg(R_A3) = 0;
}

u32 action_change() { return psp_load_u32(psp_load_u32(monster() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE); }

}  // namespace

// 0x09d1a368 em21_update: a0 = the monster.
KIT_BODY(em21_update) {
  KIT_BEGIN(em21_update);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(monster() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_80);
  if (stance() != STANCE_4 &&
      !(group() == FLAG_KEEP_GROUP && psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == FLAG_KEEP_SUBACTION)) {
    psp_store_u8(monster() + EM21_MONSTER_WORK + EM21_WORK_FLAG, 0);
  }
  if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0 && psp_load_u8(monster() + GAME_ACTOR_MODE) == MODE_LIVE) {
    if (stance() == STANCE_0) {
      reg(R_A0) = monster();
      reg(R_A1) = 0;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, game_task::actor_status_flag_update);
    } else if (stance() == STANCE_4) {
      reg(R_A0) = monster();
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_status_flag_update);
    }
  } else if (psp_load_u16(monster() + GAME_ACTOR_AREA) ==
                 psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) &&
             group() != 5 && group() != 6) {
    if (stance() == STANCE_4) {
      reg(R_A0) = monster();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, em21_test_word1040_bit5);
      if ((reg(R_V0) & 0xFF) == 0) {
        set_up_action_change(0, 1);
        KIT_CALL_TO_NOADDR(4, action_change());
      }
    } else if (stance() == STANCE_0) {
      reg(R_A0) = monster();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, em21_test_word1040_bit5);
      if ((reg(R_V0) & 0xFF) == 1) {
        set_up_action_change(2, 0);
        KIT_CALL_TO_NOADDR(6, action_change());
      }
    }
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(7, game_task::actor_status_tick);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(8, game_task::actor_update_state_flags_a);
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL_NOADDR(9, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_CODES) KIT_TAIL(em21_update_tail);
  KIT_JUMP(psp_load_u32(REACTION_TABLE + 4 * (reg(R_V0) & 0xFF)));
  KIT_END();
}

}  // namespace game::em21
