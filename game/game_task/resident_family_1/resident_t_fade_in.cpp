// The fade-in group (6) of the alert-network resident class (ResidentActorT): a motion started,
// the opacity raised over 100 frames, then back to rest; and the action change that prepares
// the actor for some actions before it changes (reached through the game's data). Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 FADE_HOLD = 10, POINT_CHECK_HOLD = 5;
constexpr u32 FADE_IN_FRAMES = 100;
constexpr f32 FADE_IN_STEP = 2.55f;
constexpr u32 FADE_CLEARED_FLAG = 0x2;  // in GAME_ACTOR_COLLISION_FLAGS

// The change's 64-byte frame: ra at +12, s2 (action) at +8, s1 (group) at +4, s0 (actor) at +0;
// +16..+63 scratch for the distance.
constexpr u32 CHANGE_FRAME = 64, CHANGE_RA = 12, CHANGE_S2 = 8, CHANGE_S1 = 4, CHANGE_S0 = 0;
constexpr u32 SCRATCH_POSITION = 16, SCRATCH_TARGET = 32;
constexpr u32 SETUP_COUNT = 7;
constexpr f32 APPROACH_RANGE = 1000.0f, APPROACH_MARGIN = 200.0f, APPROACH_CAP = 5000.0f;
constexpr u32 APPROACH_FLAGS = 2;

void copy16(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// A fade-in: step 0 starts RECORD with the timer at 100; step 1 raises the opacity by 2.55 a frame
// (kept at 255) and, when the timer runs out, returns to rest fully opaque.
constexpr kit::frame_layout RT_FADE_IN_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define RT_FADE_IN(F, RECORD)                                                                          \
  KIT_BODY(F) {                                                                                        \
    KIT_BEGIN(F);                                                                                      \
    KIT_FRAME_OPEN(RT_FADE_IN_FRAME);                                                                  \
    reg(R_S0) = reg(R_A0);                                                                             \
    {                                                                                                  \
      const u32 step = resident_t::step_of(reg(R_S0));                                                 \
      if (step == 0) {                                                                                 \
        resident_t::set_step(reg(R_S0), 1);                                                            \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                          \
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~FADE_CLEARED_FLAG);      \
        reg(R_A0) = reg(R_S0);                                                                         \
        reg(R_A1) = (RECORD);                                                                          \
        reg(R_A2) = 0;                                                                                 \
        reg(R_A3) = 0;                                                                                 \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                          \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_IN_FRAMES);                              \
      } else if (step == 1) {                                                                          \
        const u32 v = kit::trunc_w(static_cast<f32>(psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL)) + FADE_IN_STEP); \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, kit::as_signed(v) >= 256 ? 255 : v & 0xFF);    \
        if (resident_t::count_down(reg(R_S0))) {                                                       \
          resident_t::set_step(reg(R_S0), 2);                                                          \
          reg(R_A0) = reg(R_S0);                                                                       \
          KIT_CALL_NOADDR(2, actor_enter_action_0_1_or_0_13);                                          \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);                                    \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 255);                                        \
        }                                                                                              \
      }                                                                                                \
    }                                                                                                  \
    KIT_FRAME_RETURN();                                                                                \
    KIT_END();                                                                                         \
  }

// 0x09b04650 fade_in_motion13_update: a0 = actor.
RT_FADE_IN(fade_in_motion13_update, 13)
// 0x09b04748 fade_in_motion11_update: a0 = actor.
RT_FADE_IN(fade_in_motion11_update, 11)

// 0x09b045f0 fade_in_group_dispatch: a0 = actor. Holds +862 and +698 at 10 and +1204 at 5, then
// action 1 or 0.
constexpr kit::frame_layout FADE_IN_GROUP_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fade_in_group_dispatch) {
  KIT_BEGIN(fade_in_group_dispatch);
  KIT_FRAME_OPEN(FADE_IN_GROUP_DISPATCH_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, FADE_HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, FADE_HOLD);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, POINT_CHECK_HOLD);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 1) {
      KIT_CALL_NOADDR(1, fade_in_motion11_update);
    } else if (action == 0) {
      KIT_CALL_NOADDR(2, fade_in_motion13_update);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b04840 resident_t_change_action_with_setup: a0 = actor, a1 = group, a2 = action (a3 unused). The
// game's table picks the set-up by the group's low 16 bits; every set-up runs in this frame and
// ends in change_setup_finish (0x09b049c8), the seeded change.
constexpr kit::frame_layout RESIDENT_T_CHANGE_ACTION_WITH_SETUP_FRAME{
    CHANGE_FRAME, {{R_RA, CHANGE_RA}, {R_S2, CHANGE_S2}, {R_S1, CHANGE_S1}, {R_S0, CHANGE_S0}}};
KIT_ENTRIES(resident_t_change_action_with_setup, inner(0x09b0488c), inner(0x09b04994), inner(0x09b049c4), inner(0x09b049c8));
KIT_BODY(resident_t_change_action_with_setup) {
  KIT_BEGIN(resident_t_change_action_with_setup);
  KIT_FRAME_OPEN(RESIDENT_T_CHANGE_ACTION_WITH_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if ((reg(R_S1) & 0xFFFF) >= SETUP_COUNT) goto none;
  KIT_JUMP(psp_load_u32(RESIDENT_T_FADE_IN_SETUPS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09b0488c);  // change_setup_target_and_turn
  {
    const u32 action = reg(R_S2) & 0xFFFF;
    if (action == 9) {
      copy16(reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT);
      copy16(reg(R_S0) + GAME_ACTOR_FRAME_START, reg(R_S0) + GAME_ACTOR_POSITION);
    } else if (action == 8 || action == 5) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = APPROACH_FLAGS;
      freg(12) = APPROACH_RANGE;
      freg(13) = APPROACH_MARGIN;
      KIT_CALL_NOADDR(1, actor_approach_begin);
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) > APPROACH_CAP) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, APPROACH_CAP);
      }
    } else if (action == 0) {
      copy16(reg(R_S0) + GAME_ACTOR_TARGET_POINT, reg(R_S0) + RESIDENT_ACTOR_T_INITIAL_POSITION);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 1);
      copy16(reg(R_SP) + SCRATCH_POSITION, reg(R_S0) + GAME_ACTOR_POSITION);
      copy16(reg(R_SP) + SCRATCH_TARGET, reg(R_S0) + GAME_ACTOR_TARGET_POINT);
      psp_store_float(reg(R_SP) + SCRATCH_POSITION + 4, 0.0f);
      psp_store_float(reg(R_SP) + SCRATCH_TARGET + 4, 0.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT,
                      vec::distance(vec::load3(reg(R_SP) + SCRATCH_POSITION), vec::load3(reg(R_SP) + SCRATCH_TARGET)));
    }
  }
  goto finish;

  KIT_LABEL(0x09b04994);  // change_setup_area_placement
  if ((reg(R_S2) & 0xFFFF) == 3) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, actor_place_at_spawn);
    }
  }
  goto finish;

none:
  KIT_LABEL(0x09b049c4);  // change_setup_none
finish:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09b049c8);  // change_setup_finish
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(4, actor_change_action_seeded);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
