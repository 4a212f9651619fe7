// The run of the em15 actor's current action: the pair is noted as the one last run, then the
// group's runner, found through the overlay's group table, dispatches on the action index.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em15/globals.h"

namespace game::em15 {
namespace {

constexpr u32 GROUP_COUNT = 8;

}  // namespace

// 0x09d1af60 em15_run_action
KIT_ENTRIES(em15_run_action, inner(0x09d1afa4), inner(0x09d1afb4), inner(0x09d1afc4),
            inner(0x09d1afd4), inner(0x09d1afe4), inner(0x09d1aff4), inner(0x09d1b004),
            inner(0x09d1b014), resume(0x09d1b01c), inner(0x09d1b020));
constexpr kit::frame_layout FRAME_OF_EM15_RUN_ACTION{16, {{R_RA, 12}}};
KIT_BODY(em15_run_action) {
  KIT_BEGIN(em15_run_action);
  KIT_FRAME_OPEN(FRAME_OF_EM15_RUN_ACTION);
  {
    const u32 actor = reg(R_A0);
    const u32 group = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
    psp_store_u8(actor + GAME_ACTOR_LAST_GROUP, group);
    psp_store_u8(actor + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER));
    if (group >= GROUP_COUNT) KIT_JUMP(0x09d1b01c);
    KIT_JUMP(psp_load_u32(EM15_RUN_GROUP_ENTRIES + 4 * group));
  }

  // The group entries: each runs its group's runner with a0 = the actor still in place.
  KIT_LABEL(0x09d1afa4);
  KIT_CALL_NOADDR(1, em15_action_group0_dispatch);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1afb4);
  KIT_CALL_NOADDR(2, em15_action_group1_dispatch);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1afc4);
  KIT_CALL_NOADDR(3, em15_action_group2_dispatch);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1afd4);
  KIT_CALL_NOADDR(4, em15_action_group3_dispatch);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1afe4);
  KIT_CALL_NOADDR(5, em15_sub_action_switch_b);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1aff4);
  KIT_CALL_NOADDR(6, em15_sub_action_switch_c);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1b004);
  KIT_CALL_NOADDR(7, em15_sub_action_switch_d);
  KIT_JUMP(0x09d1b01c);
  KIT_LABEL(0x09d1b014);
  KIT_CALL(0x09d1b014, em15_sub_action_switch_e);  // resumes at the shared return

  // The shared return.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1b020);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em15
