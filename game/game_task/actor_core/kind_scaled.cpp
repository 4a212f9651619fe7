// Services that hand an actor's kind or scale to another module: the periodic kind-sized effect
// object, the root-motion vector under the actor's scale and the area-point refresh of kinds 9
// and 23.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::game_task {
namespace {

constexpr u32 EFFECT_PERIOD_MASK = 31;             // one effect every 32 ticks
constexpr u32 EFFECT_CREATION_VALUE = 5;

}  // namespace

// 0x09acd3f0 kind_scaled_behaviour_call: a0 = actor, a1 = byte; on ticks that are multiples of 32
// spawns the class-0x06 object at the actor, sized by its x scale and the kind's factor.
constexpr kit::frame_layout KIND_SCALED_BEHAVIOUR_CALL_FRAME{16, {{R_RA, 12}}};
KIT_BODY(kind_scaled_behaviour_call) {
  KIT_BEGIN(kind_scaled_behaviour_call);
  KIT_FRAME_OPEN(KIND_SCALED_BEHAVIOUR_CALL_FRAME);
  if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & EFFECT_PERIOD_MASK) == 0) {
    const u32 actor = reg(R_A0);
    const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    const f32 factor = psp_load_float(params + ACTOR_KIND_PARAMS_EFFECT_SIZE);
    guest_regs.f[12] = factor * psp_load_float(actor + GAME_ACTOR_SIZE);
    reg(R_A3) = reg(R_A1) & 0xFF;
    reg(R_A1) = EFFECT_CREATION_VALUE;
    reg(R_A2) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_joint);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acd460 actor_root_motion_scaled: a0 = actor, a1 = a 16-byte vector; the model's root motion
// of its next step through the actor's scale matrix. The frame holds the matrix at +16.
constexpr kit::frame_layout ACTOR_ROOT_MOTION_SCALED_FRAME{80, {{R_RA, 12}}};
KIT_BODY(actor_root_motion_scaled) {
  KIT_BEGIN(actor_root_motion_scaled);
  KIT_FRAME_OPEN(ACTOR_ROOT_MOTION_SCALED_FRAME);
  {
    const u32 m = reg(R_SP) + 16;
    for (u32 r = 0; r < 4; ++r) {
      for (u32 c = 0; c < 4; ++c) psp_store_float(m + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
    }
    for (u32 i = 0; i < 3; ++i) psp_store_float(m + 20 * i, psp_load_float(reg(R_A0) + GAME_ACTOR_SIZE + 4 * i));
    reg(R_A2) = m;
  }
  reg(R_A0) = reg(R_A0) + GAME_ACTOR_ANIMATOR;
  KIT_CALL_NOADDR(1, eboot::model_root_motion_sample);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acd4b0 actor_area_point_lookup_kinds_9_23: a0 = actor; refreshes the area point of a kind 9
// or 23 actor.
constexpr kit::frame_layout ACTOR_AREA_POINT_LOOKUP_KINDS_9_23_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_area_point_lookup_kinds_9_23) {
  KIT_BEGIN(actor_area_point_lookup_kinds_9_23);
  KIT_FRAME_OPEN(ACTOR_AREA_POINT_LOOKUP_KINDS_9_23_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
  if (reg(R_A1) == 9 || reg(R_A1) == 23) KIT_CALL_NOADDR(1, eboot::area_point_lookup);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
