// Family5ActorB's two set-0 actions with logic of their own: the watch that waits in a pose until
// a player of its group comes close (kind 79: until the state object's counter has moved on) and
// asks for (3, 6), and the pulse effect that plays two motions, spawns on three phases of the game
// counter while its countdown runs and asks for (0, 10). Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 NEVER_REACTS = 2;
constexpr u32 KIND_79 = 79;
constexpr u32 WATCHED_SLOTS = 4;
constexpr u32 PLAYER_EXCLUDED = 0x4;

u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
bool layer0_ended(u32 a) { return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
void motion_args(u32 a, u32 record) {
  reg(R_A0) = a;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
void change_args(u32 a, u32 set, u32 number) {
  reg(R_A0) = a;
  reg(R_A1) = set;
  reg(R_A2) = number;
  reg(R_A3) = 4;
}
u32 action_change_of(u32 a) { return psp_load_u32(psp_load_u32(a) + GAME_ACTOR_VT_ACTION_CHANGE); }
void quiet_marks(u32 a) {
  psp_store_u16(a + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 10);
}

}  // namespace

// 0x09b52818 family5b_watch_for_players: a0 = actor (s0; s1 = the player slot of the loop at
// 0x09b52924). The pose (motion 15), then, while decided, the reaction to a close player of the
// actor's group or, for kind 79, to the state counter: (3, 6) in mode 4.
constexpr kit::frame_layout FAMILY5B_WATCH_FOR_PLAYERS_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(family5b_watch_for_players, inner(0x09b52924));
KIT_BODY(family5b_watch_for_players) {
  KIT_BEGIN(family5b_watch_for_players);
  KIT_FRAME_OPEN(FAMILY5B_WATCH_FOR_PLAYERS_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 10);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(1, actor_set_motion);
    goto leave;
  }
  if (step_of(reg(R_S0)) != 1 || psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto leave;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = kit::add(reg(R_A0), QUEST_CONTEXT_TALLY_BLOCK);
  KIT_CALL_NOADDR(2, eboot::kind_tally_build);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_79) {
    // Entry 57 of the play's end counters against the same entry of its kind tally.
    const u32 state = psp_load_u32(PLAY_STATE_PTR);
    const u32 d = kit::sub(psp_load_u16(state + QUEST_CONTEXT_END_COUNTERS + 2 * 57),
                             psp_load_u16(state + QUEST_CONTEXT_TALLY_BLOCK + 2 * 57)) & 0xFFFF;
    if (kit::as_signed(d) >= kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT)))) {
      change_args(reg(R_S0), 3, 6);
      KIT_CALL_TO_NOADDR(3, action_change_of(reg(R_S0)));
    } else {
      quiet_marks(reg(R_S0));
    }
    goto leave;
  }
  if (kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT)) == NEVER_REACTS) {
    quiet_marks(reg(R_S0));
    goto leave;
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x09b52924);
  while (reg(R_S1) < WATCHED_SLOTS) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::player_table_get);
    {
      const u32 p = reg(R_V0);
      const u32 a = reg(R_S0);
      const bool close =
          p != 0 && psp_load_u16(p + GAME_ACTOR_AREA) == psp_load_u16(a + GAME_ACTOR_AREA) &&
          (psp_load_u32(p + GAME_ACTOR_FLAGS) & PLAYER_EXCLUDED) == 0 &&
          vec::distance(vec::load3(a + GAME_ACTOR_POSITION), vec::load3(p + GAME_ACTOR_POSITION)) <
              psp_load_float(kit::add(WATCH_DISTANCES, kit::mul(4, kit::sext8(psp_load_u8(a + GAME_ACTOR_STAGE_VARIANT)))));
      if (close) change_args(a, 3, 6);
      if (!close) goto next_slot;
    }
    KIT_CALL_TO_NOADDR(5, action_change_of(reg(R_S0)));
  next_slot:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b529f8 family5b_pulse_effect_then_change: a0 = actor (s0). Motions 67 and 62, then while the
// countdown +1044 runs the class-0x06 effect on three phases of the game counter (vector at frame
// +16); then (0, 10) in mode 4, asked again while decided.
constexpr kit::frame_layout FAMILY5B_PULSE_EFFECT_THEN_CHANGE_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_pulse_effect_then_change) {
  KIT_ENTER(family5b_pulse_effect_then_change);
  KIT_FRAME_OPEN(FAMILY5B_PULSE_EFFECT_THEN_CHANGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      motion_args(reg(R_S0), 67);
      KIT_CALL_NOADDR(2, actor_set_motion);
    } else if (step == 1 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 62);
      KIT_CALL_NOADDR(3, actor_set_motion);
    } else if (step == 2) {
      vec::store3(reg(R_SP) + 16, {0.0f, 0.0f, 10.0f});
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 10;
      reg(R_A2) = kit::add(reg(R_SP), 16);
      guest_regs.f[12] = 0.6f;
      KIT_CALL_NOADDR(4, behaviour_call_by_state_phase);
      {
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
        if (kit::as_signed(left) <= 0) {
          set_step(reg(R_S0), 3);
          change_args(reg(R_S0), 0, 10);
          KIT_CALL_TO_NOADDR(5, action_change_of(reg(R_S0)));
        }
      }
    } else if (step == 3 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      change_args(reg(R_S0), 0, 10);
      KIT_CALL_TO_NOADDR(6, action_change_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
