// The em59 monster's ground effect under a joint (a class-0x0d object on the ground, sized by the
// monster) and its part hook for body part 0. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;

// 48-byte frame: f20 +8, s0 (the kind) +16, s1 (the joint) +20, s2 (the monster) +24, ra +28, the
// joint's position at +32.
constexpr u32 EFFECT_FRAME = 48, POSITION = 32;
constexpr u32 HOOK_PART = 0, HOOK_FLAG = 0x20;

}  // namespace

// 0x09d25310 em59_ground_effect_at_joint: a0 the monster, a1 the joint, a2 the kind (low byte),
// f12 the size multiplier; no result.
constexpr kit::frame_layout EM59_GROUND_EFFECT_AT_JOINT_FRAME{EFFECT_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20},
                                                                            {R_S0, 16}, {kit::float_reg(20), 8}}};
KIT_BODY(em59_ground_effect_at_joint) {
  KIT_BEGIN(em59_ground_effect_at_joint);
  KIT_FRAME_OPEN(EM59_GROUND_EFFECT_AT_JOINT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = kit::add(reg(R_SP), POSITION);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    psp_store_float(reg(R_SP) + POSITION + 4, psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = kit::add(reg(R_SP), POSITION);
    reg(R_A1) = reg(R_S0) & 0xFF;
    guest_regs.f[12] = psp_load_float(reg(R_S2) + GAME_ACTOR_SIZE) * guest_regs.f[20];
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d252b8 em59_part_hook: a0 the monster, a1 the part (signed byte); for part 0 hit and
// flagged, the core's update of +1910. 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_PART_HOOK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_part_hook) {
  KIT_BEGIN(em59_part_hook);
  KIT_FRAME_OPEN(EM59_PART_HOOK_FRAME);
  if (kit::sext8(reg(R_A1) & 0xFF) == HOOK_PART && psp_load_u8(reg(R_A0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) != 0 &&
      (psp_load_u8(reg(R_A0) + GAME_ACTOR_PART_STATES) & HOOK_FLAG) != 0) {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_halfword_1910_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
