// The em01 approach tests that start motion 45 near the target player or the destination point,
// the free-action test, and the pitch turn toward the target player, a tilt or level. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 NO_TARGET = 255;
constexpr u32 MOTION_45_CODE = 1045;
constexpr u32 APPROACH_BLEND = 10;
constexpr f32 PLAYER_REACH_FRAMES = 30.0f, PLAYER_REACH_BASE = 4.5f;
constexpr f32 POINT_REACH_FRAMES = 22.0f;
constexpr f32 POINT_REACH_BASE = std::bit_cast<f32>(0x401AE147u);  // 2.42, one unit below the nearest float
// The player test's 48-byte frame: the player's position at +16, s0 (the actor) +40, ra +44; the
// destination test's 32 bytes: s0 +24, ra +28.
constexpr u32 PLAYER_FRAME = 48, PLAYER_VECTOR = 16, PLAYER_S0 = 40, PLAYER_RA = 44;
constexpr u32 POINT_FRAME = 32, POINT_S0 = 24, POINT_RA = 28;

inline f32 distance_to(u32 m, u32 point) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_POSITION) - psp_load_float(point);
  const f32 dy = psp_load_float(m + GAME_ACTOR_POSITION_Y) - psp_load_float(point + 4);
  const f32 dz = psp_load_float(m + GAME_ACTOR_POSITION_Z) - psp_load_float(point + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

inline f32 reach(u32 m, f32 frames, f32 base) {
  return psp_load_float(m + GAME_ACTOR_FORWARD_SPEED) * frames + base;
}

// The pitch turn's 48-byte frame: s0 (the actor) +8, ra +12, the target's position at +16, the
// height offset kept across the scan at +32.
constexpr u32 PITCH_FRAME = 48, PITCH_VECTOR = 16, PITCH_OFFSET = 32;
constexpr u32 TILT = 0xD000, PITCH_LIMIT = 0x3000;
constexpr f32 TURN_UNITS = 65536.0f, TWO_PI = 6.2831855f;

// The pitch stepped toward the turn U by at most the step, inside the range around level.
inline void pitch_step(u32 m, u32 u) {
  const u32 p = psp_load_u32(m + GAME_ACTOR_PITCH);
  const u32 t = psp_load_u32(m + EM01_MONSTER_PITCH_STEP);
  u32 next = p;
  if (kit::as_signed(u) < 0x8000) {
    if (kit::as_signed(p) < kit::as_signed(PITCH_LIMIT) || kit::as_signed(p) >= kit::as_signed(TILT)) {
      next = kit::as_signed(t) < kit::as_signed(u) ? kit::add(p, t) : kit::add(p, u);
    }
  } else if (kit::as_signed(p) < kit::as_signed(PITCH_LIMIT + 1) || kit::as_signed(p) >= kit::as_signed(TILT + 1)) {
    next = kit::as_signed(u) < kit::as_signed(kit::sub(0x10000, t)) ? kit::sub(p, t) : kit::sub(p, kit::sub(0x10000, u));
  }
  psp_store_u32(m + GAME_ACTOR_PITCH, next & 0xFFFF);
}

inline bool free_pair(u32 m) {
  if (psp_load_u8(m + GAME_ACTOR_ACTION_SET) == 4) {
    const u32 n = psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER);
    if (n == 12 || n == 13 || n == 14 || n == 17 || n == 18 || n == 19) return false;
  }
  if (psp_load_u8(m + GAME_ACTOR_GROUND) == 2) return false;
  return psp_load_u8(m + GAME_ACTOR_PART_STATE) == 0;
}

}  // namespace
}  // namespace game::em01

// v0 = 1 when motion 45 runs, or when the distance D is within REACH and motion 45 is started
// (blend 10); else 0. N numbers the call.
#define EM01_MOTION45_WITHIN(N, D, REACH)                                     \
  if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) == MOTION_45_CODE) {       \
    reg(R_V0) = 1;                                                            \
  } else if ((D) <= (REACH)) {                                                \
    reg(R_A0) = actor();                                                      \
    reg(R_A1) = 45;                                                           \
    reg(R_A2) = APPROACH_BLEND;                                               \
    reg(R_A3) = 0;                                                            \
    KIT_CALL_NOADDR(N, game_task::actor_set_motion);                          \
    reg(R_V0) = 1;                                                            \
  } else {                                                                    \
    reg(R_V0) = 0;                                                            \
  }

namespace game::em01 {

// 0x09d2d1a0 em01_motion45_near_target: a0 the actor; motion 45 within speed x 30 + 4.5 of the
// target player.
constexpr kit::frame_layout FRAME_PLAYER_FRAME_RA_S0{PLAYER_FRAME, {{R_RA, PLAYER_RA}, {R_S0, PLAYER_S0}}};
KIT_BODY(em01_motion45_near_target) {
  KIT_BEGIN(em01_motion45_near_target);
  KIT_FRAME_OPEN(FRAME_PLAYER_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER) != NO_TARGET) {
    reg(R_A0) = actor();
    reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER);
    reg(R_A2) = kit::add(reg(R_SP), PLAYER_VECTOR);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::player_slots_position_scan);
    if (reg(R_V0) != 0) {
      EM01_MOTION45_WITHIN(2, distance_to(actor(), kit::add(reg(R_SP), PLAYER_VECTOR)),
                           reach(actor(), PLAYER_REACH_FRAMES, PLAYER_REACH_BASE))
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2d268 em01_motion45_near_destination: a0 the actor; motion 45 within speed x 22 + 2.42 of
// the destination point.
constexpr kit::frame_layout FRAME_POINT_FRAME_RA_S0{POINT_FRAME, {{R_RA, POINT_RA}, {R_S0, POINT_S0}}};
KIT_BODY(em01_motion45_near_destination) {
  KIT_BEGIN(em01_motion45_near_destination);
  KIT_FRAME_OPEN(FRAME_POINT_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  EM01_MOTION45_WITHIN(1, distance_to(actor(), kit::add(actor(), GAME_ACTOR_TARGET_POINT)),
                       reach(actor(), POINT_REACH_FRAMES, POINT_REACH_BASE))
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2d310 em01_action_pair_free_test: a0 the actor; v0 = 1 unless the pair is (4, 12-14) or
// (4, 17-19), the actor is in the air or +1401 is set.
KIT_BODY(em01_action_pair_free_test) {
  KIT_ENTER(em01_action_pair_free_test);
  reg(R_V0) = free_pair(reg(R_A0)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09d2e7f8 em01_pitch_toward_target: a0 the actor, a1 the mode (0 the target player raised by
// f12, 1 the tilt 0xD000, 2 level, else the turn in a3); the pitch turned by at most its step.
constexpr kit::frame_layout FRAME_PITCH_FRAME_RA_S0{PITCH_FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em01_pitch_toward_target) {
  KIT_BEGIN(em01_pitch_toward_target);
  KIT_FRAME_OPEN(FRAME_PITCH_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER) != NO_TARGET) {
    const u32 p = psp_load_u32(actor() + GAME_ACTOR_PITCH);
    if (reg(R_A1) == 2) {
      reg(R_V1) = kit::neg(p) & 0xFFFF;
    } else if (reg(R_A1) == 1) {
      reg(R_V1) = kit::sub(TILT, p) & 0xFFFF;
    } else if (reg(R_A1) == 0) {
      psp_store_float(reg(R_SP) + PITCH_OFFSET, guest_regs.f[12]);
      reg(R_A0) = actor();
      reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER);
      reg(R_A2) = kit::add(reg(R_SP), PITCH_VECTOR);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, game_task::player_slots_position_scan);
      const f32 d = distance_to(actor(), kit::add(reg(R_SP), PITCH_VECTOR));
      const f32 h = psp_load_float(actor() + GAME_ACTOR_POSITION_Y) -
                    (psp_load_float(reg(R_SP) + PITCH_VECTOR + 4) + psp_load_float(reg(R_SP) + PITCH_OFFSET));
      const f32 theta = game_task::actor_angle::atan2(-h, d);
      const u32 a = kit::trunc_w(theta * TURN_UNITS / TWO_PI + 0.5f) & 0xFFFF;
      reg(R_V1) = kit::sub(kit::sub(0x10000, a), psp_load_u32(actor() + GAME_ACTOR_PITCH)) & 0xFFFF;
    } else {
      reg(R_V1) = reg(R_A3);
    }
    if (reg(R_V1) != 0) pitch_step(actor(), reg(R_V1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
