// The em54 effect spawners of the frame-cued effect arms: a class-0x0d effect on the ground under
// a joint, its two gated forms (the class's two answers and a height limit, with an optional
// game_task companion), and the periodic class-0x1c effect of 17 motions. Game thread only, while
// em54 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 VT_GATE_A = 88, VT_GATE_B = 96;
constexpr f32 HEIGHT_LIMIT = 1000.0f;
constexpr u32 PERIODIC_FLAG = 0x20, PERIOD = 45, PERIODIC_POINT = 13;
constexpr u32 PERIODIC_MOTIONS[17] = {1001, 1002, 1003, 1005, 1006, 1007, 1011, 1015, 1024,
                                      1026, 1030, 1031, 1034, 1037, 1043, 1070, 1075};
// The frames: the joint spawner's vector +16..+28, its size factor +4, s0 (actor) +0, ra +12; the
// gated forms' s0 (actor) +0, s1 (a1) +4, s2 (a2) +8, s3 (a3) +12, the size factor +16, ra +28.
constexpr u32 FRAME = 32, VECTOR_AT = 16, FACTOR_AT = 4, GATED_FACTOR_AT = 16;

u32 virtual_of(u32 a, u32 slot) { return psp_load_u32(psp_load_u32(a) + slot); }
void keep_float(u32 at, f32 v) { psp_store_u32(at, std::bit_cast<u32>(v)); }
f32 kept_float(u32 at) { return std::bit_cast<f32>(psp_load_u32(at)); }

}  // namespace

// 0x09d2c5e8 em54_spawn_effect_at_joint: a0 the actor, a1 the joint (s16), a2 the effect kind,
// f12 the size factor. In the player's area, a class-0x0d effect of the actor's size x f12 on the
// ground under the joint.
constexpr kit::frame_layout EM54_SPAWN_EFFECT_AT_JOINT_FRAME{FRAME, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em54_spawn_effect_at_joint) {
  KIT_BEGIN(em54_spawn_effect_at_joint);
  KIT_FRAME_OPEN(EM54_SPAWN_EFFECT_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  keep_float(reg(R_SP) + FACTOR_AT, guest_regs.f[12]);
  psp_store_u32(reg(R_SP) + 8, reg(R_A2) & 0xFF);
  psp_store_u32(reg(R_SP) + 28, kit::sext16(reg(R_A1) & 0xFFFF));
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + VECTOR_AT;
  reg(R_A2) = psp_load_u32(reg(R_SP) + 28);
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  psp_store_float(reg(R_SP) + VECTOR_AT + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = reg(R_SP) + VECTOR_AT;
  reg(R_A1) = psp_load_u32(reg(R_SP) + 8);
  guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * kept_float(reg(R_SP) + FACTOR_AT);
  KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The gated form: the class's answers at +88 and +96 (both 1: nothing), the height limit, then
// EFFECT (calls N0, N1) and the companion for a non-zero a3.
constexpr kit::frame_layout EM54_GATED_SPAWNER_FRAME{FRAME, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
#define EM54_GATED_SPAWNER(F, EFFECT)                                                                  \
  KIT_BODY(F) {                                                                                        \
    KIT_BEGIN(F);                                                                                      \
    KIT_FRAME_OPEN(EM54_GATED_SPAWNER_FRAME);                                                          \
    reg(R_S0) = reg(R_A0);                                                                             \
    reg(R_S1) = reg(R_A1);                                                                             \
    reg(R_S2) = reg(R_A2);                                                                             \
    reg(R_S3) = reg(R_A3);                                                                             \
    keep_float(reg(R_SP) + GATED_FACTOR_AT, guest_regs.f[12]);                                         \
    KIT_CALL_TO_NOADDR(1, virtual_of(reg(R_S0), VT_GATE_A));                                           \
    if ((reg(R_V0) & 0xFF) == 1) {                                                                     \
      reg(R_A0) = reg(R_S0);                                                                           \
      KIT_CALL_TO_NOADDR(2, virtual_of(reg(R_S0), VT_GATE_B));                                         \
      if ((reg(R_V0) & 0xFF) == 1) goto done;                                                          \
    }                                                                                                  \
    if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                                         \
          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + HEIGHT_LIMIT))                         \
      goto done;                                                                                       \
    EFFECT;                                                                                            \
    if (reg(R_S3) != 0) {                                                                              \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                               \
      reg(R_A1) = reg(R_S0);                                                                           \
      reg(R_A2) = reg(R_S0) + GAME_ACTOR_POSITION;                                                     \
      reg(R_A3) = 1;                                                                                   \
      KIT_CALL_NOADDR(4, game_task::spawn_task_object_07);                                             \
    }                                                                                                  \
  done:                                                                                                \
    KIT_FRAME_RETURN();                                                                                \
    KIT_END();                                                                                         \
  }
#define EM54_JOINT_EFFECT                                          \
  reg(R_A0) = reg(R_S0);                                           \
  reg(R_A1) = reg(R_S1);                                           \
  reg(R_A2) = reg(R_S2);                                           \
  guest_regs.f[12] = kept_float(reg(R_SP) + GATED_FACTOR_AT);      \
  KIT_CALL_NOADDR(3, em54_spawn_effect_at_joint)
#define EM54_POINT_EFFECT                                          \
  reg(R_A0) = reg(R_S0);                                           \
  reg(R_A1) = reg(R_S1) & 0xFF;                                    \
  reg(R_A2) = reg(R_S2) & 0xFF;                                    \
  guest_regs.f[12] = kept_float(reg(R_SP) + GATED_FACTOR_AT);      \
  KIT_CALL_NOADDR(3, game_sub::spawn_class14_at_entity_point)

// 0x09d2c668 em54_spawn_effects_at_joint_a: a0 the actor, a1 the joint, a2 the effect kind, a3
// the companion switch, f12 the size factor; the joint's ground effect.
EM54_GATED_SPAWNER(em54_spawn_effects_at_joint_a, EM54_JOINT_EFFECT)
// 0x09d2c750 em54_spawn_effects_at_joint_b: a0 the actor, a1 the body point, a2 the variant, a3
// the companion switch, f12 the size factor; a class-0x14 effect at the body point.
EM54_GATED_SPAWNER(em54_spawn_effects_at_joint_b, EM54_POINT_EFFECT)

// 0x09d2c838 em54_motion_periodic_effect: a0 the actor, a1 the motion number (s16). Every 45th
// count during its 17 motions with the +1592 bit 0x20, a class-0x1c effect at body point 13 of
// twice the actor's size. 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_MOTION_PERIODIC_EFFECT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em54_motion_periodic_effect) {
  KIT_BEGIN(em54_motion_periodic_effect);
  KIT_FRAME_OPEN(EM54_MOTION_PERIODIC_EFFECT_FRAME);
  {
    const u32 a = reg(R_A0), motion = kit::sext16(reg(R_A1) & 0xFFFF);
    bool listed = false;
    for (u32 m : PERIODIC_MOTIONS) listed = listed || motion == m;
    if (!listed || (psp_load_u32(a + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_FLAG) == 0) goto done;
    if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % PERIOD != 0) goto done;
    reg(R_A1) = PERIODIC_POINT;
    guest_regs.f[12] = 2.0f * psp_load_float(a + GAME_ACTOR_SIZE);
  }
  KIT_CALL_NOADDR(1, game_sub::spawn_class1c_on_entity_entry);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
