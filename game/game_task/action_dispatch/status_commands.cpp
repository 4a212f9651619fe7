// Action-script commands that hand a value to the actor core: 64 switches the status off or on
// for the kind's duration, 46 selects one of the kind's parameter sets. Runs on the game task's
// guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {


}  // namespace

// Both: a0 = actor, a1 = the operand; v0 = a1 + 1. The operand address in s0.
// 0x09aba788 action_set_status_from_kind
constexpr kit::frame_layout ACTION_SET_STATUS_FROM_KIND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(action_set_status_from_kind) {
  KIT_BEGIN(action_set_status_from_kind);
  KIT_FRAME_OPEN(ACTION_SET_STATUS_FROM_KIND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0)) == 0) {
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 0;
  } else {
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE *
                                                                     psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_KIND_BYTE) +
                                              ACTOR_KIND_PARAMS_STATUS_TIMER));
  }
  KIT_CALL_NOADDR(1, actor_set_status);
  kit::reg(R_V0) = kit::reg(R_S0) + 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abb688 action_select_kind_param_set
constexpr kit::frame_layout ACTION_SELECT_KIND_PARAM_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(action_select_kind_param_set) {
  KIT_BEGIN(action_select_kind_param_set);
  KIT_FRAME_OPEN(ACTION_SELECT_KIND_PARAM_SET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0));
  KIT_CALL_NOADDR(1, actor_set_1604_from_kind);
  kit::reg(R_V0) = kit::reg(R_S0) + 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
