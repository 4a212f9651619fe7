// The kind-79 class's per-frame update: the status and state-flag ticks, its countdown, the frame's
// hits turned into a reaction (an action change), then the current action once, or twice when the
// action changed since the last update. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 REACTION_COUNT = 19;
constexpr u32 KIND_79 = 79;
constexpr u32 VITALS_BYTE = 28;  // the frame's byte actor_update_vitals fills

bool in_action(u32 actor, u32 action, u32 sub) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == action && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == sub;
}
bool airborne(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND) == 2; }

}  // namespace
}  // namespace game::game_task

// The change to (A, S, M) through the actor's method +136, the actor in s0.
#define K79_CHANGE(N, A, S, M) FAMILY5_REQUEST(N, reg(R_S0), (A), (S), (M))

namespace game::game_task {

// 0x09b560b0 fam5_k79_update: a0 actor. The reaction entries and the tail (0x09b5636c, with a0 the
// actor; 0x09b56368 sets it) run in this the actor + 1936 in s1, the actor in s0; the frame holds
// the vitals byte at +28.
constexpr kit::frame_layout FAM5_K79_UPDATE_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(fam5_k79_update, inner(0x09b56130), inner(0x09b5617c), inner(0x09b561bc), inner(0x09b56208),
            inner(0x09b56254), inner(0x09b56278), inner(0x09b562a8), inner(0x09b56308), inner(0x09b56368),
            inner(0x09b5636c));
KIT_BODY(fam5_k79_update) {
  KIT_BEGIN(fam5_k79_update);
  KIT_FRAME_OPEN(FAM5_K79_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), FAMILY5_ACTOR_B_BLOCK);
  KIT_CALL_NOADDR(1, actor_status_tick);
  KIT_CALL_NOADDR_WITH(2, actor_update_state_flags_b, reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, actor_status_flag_update);
  if (psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_B_COUNTDOWN) != 0) {
    psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_COUNTDOWN, kit::sub(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_B_COUNTDOWN), 1));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(4, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) < REACTION_COUNT) KIT_JUMP(psp_load_u32(FAM5_K79_UPDATE_REACTIONS + 4 * (reg(R_V0) & 0xFF)));
  reg(R_A0) = reg(R_S0);
  goto tail;

  KIT_LABEL(0x09b56130);  // the death: in the air or on the ground
  K79_CHANGE(5, 5, airborne(reg(R_S0)) ? 1u : 0u, 2);
  goto reacted;
  KIT_LABEL(0x09b5617c);
  if (!in_action(reg(R_S0), 4, 4)) {
    K79_CHANGE(6, 4, 4, 2);
  }
  goto reacted;
  KIT_LABEL(0x09b561bc);
  if (!in_action(reg(R_S0), 4, 4)) {
    KIT_CALL_NOADDR_WITH(7, actor_reset_step_timer_a, reg(R_S0));
    K79_CHANGE(8, 4, 3, 2);
  }
  goto reacted;
  KIT_LABEL(0x09b56208);
  if (!in_action(reg(R_S0), 4, 4)) {
    KIT_CALL_NOADDR_WITH(9, actor_reset_step_timer_c, reg(R_S0));
    K79_CHANGE(10, 0, 9, 2);
  }
  goto reacted;
  KIT_LABEL(0x09b56254);
  K79_CHANGE(11, 4, 1, 2);
  goto reacted;
  KIT_LABEL(0x09b56278);
  K79_CHANGE(12, 4, 1, 2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, actor_set_1408_from_kind);
  goto reacted;
  KIT_LABEL(0x09b562a8);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) != KIND_79) {
    K79_CHANGE(14, 4, airborne(reg(R_S0)) ? 1u : 0u, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto reacted;
  KIT_LABEL(0x09b56308);
  if (!in_action(reg(R_S0), 4, 4) && !in_action(reg(R_S0), 4, 5)) {
    KIT_CALL_NOADDR_WITH(15, actor_reset_step_timer_b, reg(R_S0));
    K79_CHANGE(16, 4, 5, 2);
  }
reacted:
  KIT_LABEL(0x09b56368);
  reg(R_A0) = reg(R_S0);
tail:
  KIT_LABEL(0x09b5636c);
  KIT_CALL_NOADDR(17, actor_countdown_1912_tick);
  KIT_CALL_NOADDR_WITH(18, actor_clear_bytes_975_1555, reg(R_S0));
  KIT_CALL_NOADDR_WITH(19, fam5_k79_action_dispatch, reg(R_S0));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(20, fam5_k79_action_dispatch, reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
