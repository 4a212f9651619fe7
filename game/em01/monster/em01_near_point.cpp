// The em01 near-point sequence: waits until the nearest listed point within reach comes within
// 150 units of joint 35, then plays motions 35 and 48 and ends; it ends at once when no listed
// point is within reach. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;

// 48 bytes: the joint's position +16 (16-byte aligned), s0 (the actor) +32, s1 (the found byte)
// +36, ra +44.
constexpr u32 NEAR_FRAME = 48, JOINT_VECTOR = 16, NEAR_S0 = 32, NEAR_S1 = 36, NEAR_RA = 44;
constexpr u32 JOINT = 35;
constexpr f32 START_DISTANCE = 150.0f;

inline void set_start_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) | GAME_ACTOR_STATE_BIT_1);
}
// The flag bit and +1553 cleared: what both ends write.
inline void clear_marks(u32 m) {
  clear_start_bit(m);
  psp_store_u8(m + GAME_ACTOR_TRACK_STORED, 0);
}

}  // namespace

// 0x09d21e48 em01_act_near_point_sequence
constexpr kit::frame_layout FRAME_NEAR_FRAME_RA_S0_S1{NEAR_FRAME, {{R_RA, NEAR_RA}, {R_S1, NEAR_S1}, {R_S0, NEAR_S0}}};
KIT_BODY(em01_act_near_point_sequence) {
  KIT_BEGIN(em01_act_near_point_sequence);
  KIT_FRAME_OPEN(FRAME_NEAR_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    set_start_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_TRACK_STORED, 1);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = JOINT;
    reg(R_A2) = kit::add(actor(), GAME_ACTOR_TRACK_POINT);
    KIT_CALL_NOADDR(1, game_task::actor_nearest_field_effect_to_joint);
    reg(R_S1) = reg(R_V0) & 0xFF;
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(reg(R_SP), JOINT_VECTOR);
    reg(R_A2) = JOINT;
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    {
      const u32 p = kit::add(reg(R_SP), JOINT_VECTOR), q = kit::add(actor(), GAME_ACTOR_TRACK_POINT);
      const f32 dx = psp_load_float(p) - psp_load_float(q);
      const f32 dy = psp_load_float(p + 4) - psp_load_float(q + 4);
      const f32 dz = psp_load_float(p + 8) - psp_load_float(q + 8);
      guest_regs.f[0] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    if (guest_regs.f[0] <= START_DISTANCE) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 35, 0, 0);
    } else if (reg(R_S1) == 0) {
      clear_marks(actor());
      KIT_CALL_NOADDR_WITH(4, em01_end_action, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(actor()) == 2) {
    if (!layer_running(actor(), 1)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 48, 0, 0);
    }
  } else if (step_of(actor()) == 3 && !layer_running(actor(), 0)) {
    set_step(actor(), 4);
    clear_marks(actor());
    KIT_CALL_NOADDR_WITH(6, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
