// Two small em82 routines: the pitch step toward the target's height (or a fixed tilt, or level)
// that the flight steps call once a frame, and the action end that in one case out of ten sends
// the monster on into action (3, 48). Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;
namespace vec = game_task::vec;
namespace angle = game_task::actor_angle;

constexpr u32 NO_TARGET = 255;
constexpr u32 MODE_TILT_UP = 1, MODE_LEVEL = 2;
constexpr u32 TILT_UP = 0xD000;
constexpr s32 RAISE_BELOW = 0x3000, RAISE_FROM = 0xD000, LOWER_BELOW = 0x3001, LOWER_FROM = 0xD001;
constexpr u32 HALF_TURN = 0x8000, TURN = 0x10000;
constexpr u32 FOLLOW_UP_CHANCE = 100, FOLLOW_UP_BELOW = 10;
constexpr u32 FOLLOW_UP_GROUP = 3, FOLLOW_UP_ACTION = 48, FOLLOW_UP_MODE = 1;

// The pitch step's frame (the description gives none): the target vector +0, the height offset
// +16, the (distance, height) pair for the normalisation +32, s0 (the monster) +48, s1 (the mode)
// +52, ra +56.
constexpr u32 PITCH_FRAME = 64, TARGET = 0, OFFSET = 16, PAIR = 32, PITCH_S0 = 48, PITCH_S1 = 52, PITCH_RA = 56;
// The follow-up end's frame: s0 (the monster) +4, s1 (the remainder) +8, ra +12.
constexpr u32 FOLLOW_FRAME = 16, FOLLOW_S0 = 4, FOLLOW_S1 = 8, FOLLOW_RA = 12;

u32 monster() { return reg(R_S0); }

// Mode 0's wanted tilt a (signed 16-bit units) of the aim point T.y + offset above the monster:
// the pair (distance, height) normalised as yaw_between_points does, then its arc tangent.
u32 aim_units(u32 sp) {
  const vec::Vec3 t = vec::load3(sp + TARGET);
  const vec::Vec3 p = vec::load3(monster() + GAME_ACTOR_POSITION);
  const f32 dist = vec::distance(p, t);
  const f32 dh = (t.y + psp_load_float(sp + OFFSET)) - p.y;
  psp_store_float(sp + PAIR, dist);
  psp_store_float(sp + PAIR + 4, dh);
  psp_store_float(sp + PAIR + 8, 0.0f);
  for (u32 i = 0; i < 3; ++i) psp_vfpu_lv_s(0x00 + 0x20 * i, sp + PAIR + 4 * i);
  psp_vfpu_vdot(0x01, 0x00, 0x00, 3);
  const f32 q = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  const f32 r = q == 0.0f ? 0.0f : angle::unary(angle::VRSQ, q);
  const f32 nx = angle::unary(angle::VSAT1, dist * r);
  const f32 ny = angle::unary(angle::VSAT1, dh * r);
  return angle::angle_units(angle::atan2(ny, nx));
}

// One limited step of the pitch word by the wanted change d (non-zero); the word then keeps its
// low 16 bits, also when the limits refuse the step.
void step_pitch(u32 d) {
  u32 pitch = psp_load_u32(monster() + GAME_ACTOR_PITCH);
  const s32 signed_pitch = static_cast<s32>(pitch);
  const u32 rate = psp_load_u32(monster() + EM82_MONSTER_TILT_DECAY_X);  // the pitch rate
  if (d < HALF_TURN) {
    if (signed_pitch < RAISE_BELOW || signed_pitch >= RAISE_FROM) pitch = kit::add(pitch, rate < d ? rate : d);
  } else if (signed_pitch >= LOWER_FROM || signed_pitch < LOWER_BELOW) {
    pitch = kit::sub(pitch, d < kit::sub(TURN, rate) ? rate : kit::sub(TURN, d));
  }
  psp_store_u32(monster() + GAME_ACTOR_PITCH, pitch & 0xFFFF);
}

}  // namespace

// 0x09d25760 em82_pitch_toward_target: a0 the monster, a1 the mode (0 follow the target's height
// plus f12, 1 tilt up to 0xD000, 2 level out). Nothing without a target; the pitch word +496 moves
// by at most the rate +1968 toward the wanted pitch, inside the tilt limits.
constexpr kit::frame_layout EM82_PITCH_TOWARD_TARGET_FRAME{
    PITCH_FRAME, {{R_RA, PITCH_RA}, {R_S0, PITCH_S0}, {R_S1, PITCH_S1}}};
KIT_BODY(em82_pitch_toward_target) {
  KIT_BEGIN(em82_pitch_toward_target);
  KIT_FRAME_OPEN(EM82_PITCH_TOWARD_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  const u32 slot = psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER);
  if (slot != NO_TARGET) {
    if (reg(R_S1) == MODE_LEVEL) {
      reg(R_V1) = kit::sub(0, psp_load_u32(monster() + GAME_ACTOR_PITCH)) & 0xFFFF;
    } else if (reg(R_S1) == MODE_TILT_UP) {
      reg(R_V1) = kit::sub(TILT_UP, psp_load_u32(monster() + GAME_ACTOR_PITCH)) & 0xFFFF;
    } else {
      // The target vector starts at the monster's own position (the lookup leaves it alone when
      // the slot names nothing), which makes the wanted pitch level.
      vec::store3(kit::add(reg(R_SP), TARGET), vec::load3(monster() + GAME_ACTOR_POSITION));
      psp_store_float(kit::add(reg(R_SP), OFFSET), guest_regs.f[12]);
      reg(R_A0) = monster();
      reg(R_A1) = psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER);
      reg(R_A2) = kit::add(reg(R_SP), TARGET);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, game_task::target_slot_position_get);
      const u32 a = aim_units(reg(R_SP));
      reg(R_V1) = kit::sub(kit::sub(TURN, a), psp_load_u32(monster() + GAME_ACTOR_PITCH)) & 0xFFFF;
    }
    if (reg(R_V1) != 0) step_pitch(reg(R_V1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27558 em82_action_done_or_follow_up: a0 the monster. The remainder of the action's random
// value +802 by 100, taken first; the ordinary end; then, below 10, the entry byte +1205 cleared
// and the change to action (3, 48, mode 1).
constexpr kit::frame_layout EM82_ACTION_DONE_OR_FOLLOW_UP_FRAME{
    FOLLOW_FRAME, {{R_RA, FOLLOW_RA}, {R_S0, FOLLOW_S0}, {R_S1, FOLLOW_S1}}};
KIT_BODY(em82_action_done_or_follow_up) {
  KIT_BEGIN(em82_action_done_or_follow_up);
  KIT_FRAME_OPEN(EM82_ACTION_DONE_OR_FOLLOW_UP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(monster() + GAME_ACTOR_ACTION_SEED) % FOLLOW_UP_CHANCE;
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(1, em82_end_action);
  if (reg(R_S1) < FOLLOW_UP_BELOW) {
    psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
    MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), FOLLOW_UP_GROUP, FOLLOW_UP_ACTION,
                                 FOLLOW_UP_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
