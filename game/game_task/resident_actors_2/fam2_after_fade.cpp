// The family's after-fade branch (5,4), which hands a faded actor back to (2,0) once the play
// state allows it and otherwise marks it closing, and the motion-100 return (7,16). Main thread.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 CLOSING = 2;  // in GAME_ACTOR_MODE

}  // namespace

// The frame of both: 16 bytes, ra at +12, s0 (the actor) at +8.
constexpr kit::frame_layout FAM2_RETURN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09af0408 fam2_action_after_fade_branch: a0 = actor. Action (5,4): while the play state
// answers 0 the actor is marked closing; on its first 1 the actor returns to (2,0) in mode 4.
KIT_BODY(fam2_action_after_fade_branch) {
  KIT_BEGIN(fam2_action_after_fade_branch);
  KIT_FRAME_OPEN(FAM2_RETURN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, CLOSING);
    } else {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
      MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 2, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af07b0 fam2_action_play_motion_100_set7: a0 = actor. Action (7,16): motion 100, then (2,0)
// once this machine controls the actor and the motion has ended.
KIT_BODY(fam2_action_play_motion_100_set7) {
  KIT_BEGIN(fam2_action_play_motion_100_set7);
  KIT_FRAME_OPEN(FAM2_RETURN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    fam2::clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 100, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
  } else if (step_of(reg(R_S0)) == 1) {
    if (fam2::controlled(reg(R_S0)) && motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
