// Turning toward a target (step by step, with turning and facing motions, or with a turn motion
// whose rate comes from the motion) and approaching the target point by the distance moved.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/turn_motion_record.h"

namespace game::game_task {
namespace {

constexpr u32 FACING_FLAG = 0x20000;             // of the ModelObject flag set
constexpr u32 TARGET_KIND_POINT_7 = 7;

// actor_turn_toward_target's flags.
constexpr u32 TURN_NEEDS_TARGET = 0x01;
constexpr u32 TURN_TO_PLAYER = 0x02;
constexpr u32 TURN_AWAY = 0x04;

// actor_approach_begin's and actor_approach_step's flags.
constexpr u32 APPROACH_NO_MARGIN_7 = 0x02;
constexpr u32 APPROACH_NO_MARGIN_1 = 0x04;
constexpr u32 APPROACH_3D = 0x08;
constexpr u32 APPROACH_ONLY_MARKED = 0x01;
constexpr u32 APPROACH_BY_VELOCITY = 0x02;
constexpr u32 APPROACH_BY_MAGNITUDE = 0x04;

u32 diff16(u32 to, u32 from) { return kit::sub(to, from) & 0xFFFF; }
u32 turn_diff(u32 actor) {
  return diff16(psp_load_u16(actor + GAME_ACTOR_TURN_TARGET), psp_load_u16(actor + GAME_ACTOR_YAW));
}
bool within(u32 d, u32 step) { return (kit::add(step, d) & 0xFFFF) < kit::mul(step, 2); }
// Float to unsigned word, toward zero (values from 2^31 by way of the signed conversion).
u32 to_unsigned(f32 x) {
  if (x >= 2147483648.0f) return kit::trunc_w(x - 2147483648.0f) | 0x80000000u;
  return kit::trunc_w(x);
}

// The target player point: scan into sp+0, then into world coordinates at sp+16, with the
// player (s1) giving the area; leaves a0-a2 for yaw_between_points from the world position.
#define TARGET_PLAYER_POINT(N)                                        \
  reg(R_A0) = reg(R_S0);                                              \
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);      \
  reg(R_A2) = reg(R_SP);                                              \
  reg(R_A3) = 0;                                                      \
  KIT_CALL_NOADDR(N##1, player_slots_position_scan);                  \
  reg(R_A0) = reg(R_S0);                                              \
  reg(R_A1) = reg(R_SP) + 16;                                         \
  reg(R_A2) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);              \
  reg(R_A3) = reg(R_SP);                                              \
  KIT_CALL_NOADDR(N##2, eboot::area_point_to_world);                  \
  reg(R_A0) = reg(R_S0);                                              \
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_WORLD_POSITION;                  \
  reg(R_A2) = reg(R_SP) + 16

}  // namespace

// 0x09ad9b50 actor_turn_toward_target: a0 = actor, a1 = largest step, a2 = flags (0x01 needs a
// target, 0x02 the target player, 0x04 face away). v0 = 1 when the direction is reached or there
// is nothing to turn toward. The guest gives no frame layout; 48 bytes: ra at +44, s2 (the
// flags) at +40, s1 (the player) at +36, s0 (the actor) at +32, s3 (the step) at +28, the
// target points at +0 and +16.
constexpr kit::frame_layout ACTOR_TURN_TOWARD_TARGET_FRAME{
    48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}, {R_S3, 28}}};
KIT_BODY(actor_turn_toward_target) {
  KIT_BEGIN(actor_turn_toward_target);
  if ((reg(R_A2) & TURN_NEEDS_TARGET) != 0 && psp_load_u16(reg(R_A0) + GAME_ACTOR_CURRENT_MODE) == 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_TURN_TOWARD_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  if ((reg(R_S2) & TURN_TO_PLAYER) != 0) {
    reg(R_V0) = 1;
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == TARGET_NONE) goto out;
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    reg(R_S1) = reg(R_V0);
    reg(R_V0) = 1;
    if (reg(R_S1) == 0) goto out;
    TARGET_PLAYER_POINT(2);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
    reg(R_A2) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
  }
  KIT_CALL_NOADDR(3, yaw_between_points);
  {
    const u32 actor = reg(R_S0);
    const u32 s = reg(R_S3);
    u32 t = reg(R_V0) & 0xFFFF;
    if ((reg(R_S2) & TURN_AWAY) != 0) t = (t + 0x8000) & 0xFFFF;
    const u32 y = psp_load_u32(actor + GAME_ACTOR_YAW);
    const u32 d = diff16(t, y);
    u32 r = 0, yaw;
    if (d < 0x8001) {
      if (d < s) {
        yaw = kit::add(y, d);
        r = 1;
      } else {
        yaw = kit::add(y, s);
      }
    } else if (0x10000 - s < d) {
      yaw = kit::add(y, d);
      r = 1;
    } else {
      yaw = kit::sub(y, s);
    }
    psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
    psp_store_u32(actor + GAME_ACTOR_YAW, psp_load_u32(actor + GAME_ACTOR_YAW) & 0xFFFF);
    reg(R_V0) = r;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad9508 actor_target_yaw_update: a0 = actor. The target yaw +1124 toward the target player
// (or +802 without one), and the step turn reset. The guest gives no frame layout; 48 bytes: ra
// at +44, s1 (the player) at +36, s0 (the actor) at +32, the target points at +0 and +16.
constexpr kit::frame_layout ACTOR_TARGET_YAW_UPDATE_FRAME{48, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(actor_target_yaw_update) {
  KIT_BEGIN(actor_target_yaw_update);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_STEP_TURN, 0);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER) == TARGET_NONE) {
    psp_store_u32(reg(R_A0) + GAME_ACTOR_TURN_GOAL, psp_load_u16(reg(R_A0) + GAME_ACTOR_ACTION_SEED));
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_TARGET_YAW_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER, TARGET_NONE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED));
  } else {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TARGET_OBJECT, reg(R_S1));
    TARGET_PLAYER_POINT(2);
    KIT_CALL_NOADDR(3, yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad95b8 actor_turn_to_target_step: a0 = actor, a1 = facing threshold, a2 = facing motion,
// a3 = motion for a negative difference, t0 = for a positive one. v0 = 1 when the turn toward
// +1124 is finished. The guest gives no frame layout; 32 bytes: ra at +28, s4 (t0) at +16, s3
// (a3) at +12, s2 (a2) at +8, s1 (the threshold) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_TURN_TO_TARGET_STEP_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_turn_to_target_step) {
  KIT_BEGIN(actor_turn_to_target_step);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_STEP_TURN) >= 2) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_TURN_TO_TARGET_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S4) = reg(R_T0) & 0xFFFF;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STEP_TURN) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STEP_TURN, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 1);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, psp_load_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL));
    reg(R_V0) = diff16(psp_load_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    if (((reg(R_V0) + 512) & 0xFFFF) < 1025) {
      reg(R_V0) = 1;
      goto out;
    }
    if (reg(R_V0) <= reg(R_S1) || reg(R_V0) >= 0x10000 - reg(R_S1)) {
      KIT_CALL_NOADDR_WITH(1, eboot::actor_flags_set, reg(R_S0), FACING_FLAG);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), reg(R_S2), 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), reg(R_V0) < 0x8000 ? reg(R_S4) : reg(R_S3), 0, 0);
    }
    reg(R_V0) = 0;
    goto out;
  }
  if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & 1) != 0) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 110.0f;
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) {
      const u32 d = turn_diff(reg(R_S0));
      if (((d + 512) & 0xFFFF) < 1024) {
        KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_clear, reg(R_S0), FACING_FLAG);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET));
        psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
        reg(R_V0) = 1;
        goto out;
      }
      const u32 y = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, (d < 0x8000 ? kit::add(y, 512) : kit::sub(y, 512)) & 0xFFFF);
      reg(R_V0) = 0;
      goto out;
    }
  }
  {
    const u32 d = turn_diff(reg(R_S0));
    reg(R_V0) = reg(R_S1) < d && d < 0x10000 - reg(R_S1) ? (d < 0x8000 ? 1 : 2) : 0;
  }
  if (reg(R_V0) != 0) {
    reg(R_S1) = reg(R_V0) == 1 ? reg(R_S4) : reg(R_S3);  // the threshold is not needed again
    KIT_CALL_NOADDR_WITH(6, eboot::actor_flags_clear, reg(R_S0), FACING_FLAG);
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), reg(R_S1), 0, 0);
  } else {
    KIT_CALL_NOADDR_WITH(8, eboot::actor_flags_set, reg(R_S0), FACING_FLAG);
    KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S0), reg(R_S2), 0, 0);
  }
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad9820 actor_scale_by_size_percent: a0 = actor, f12 = length; f0 = percent / 100 x f12.
KIT_BODY(actor_scale_by_size_percent) {
  KIT_ENTER(actor_scale_by_size_percent);
  guest_regs.f[0] =
      static_cast<f32>(kit::as_signed(psp_load_u16(reg(R_A0) + GAME_ACTOR_SIZE_PERCENT))) / 100.0f * guest_regs.f[12];
  KIT_RETURN();
}

// 0x09ad9860 actor_approach_begin: a0 = actor, a1 = flags, f12 = fallback distance, f13 =
// stopping margin. Sets the remaining distance +1900 and the approach mark +1591. The guest
// gives no frame layout; 32 bytes: ra at +28, the margin at +16, M at +12, F at +8, s1 (the
// flags) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_APPROACH_BEGIN_FRAME{32, {{R_RA, 28}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_approach_begin) {
  KIT_BEGIN(actor_approach_begin);
  KIT_FRAME_OPEN(ACTOR_APPROACH_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_float(reg(R_SP) + 16, guest_regs.f[13]);
  KIT_CALL_NOADDR(1, actor_scale_by_size_percent);
  psp_store_float(reg(R_SP) + 8, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);
  KIT_CALL_NOADDR(2, actor_scale_by_size_percent);
  psp_store_float(reg(R_SP) + 12, guest_regs.f[0]);
  {
    const u32 actor = reg(R_S0);
    const u32 flags = reg(R_S1);
    const f32 fallback = psp_load_float(reg(R_SP) + 8);
    const f32 margin = psp_load_float(reg(R_SP) + 12);
    const u32 kind = psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE);
    if (kind == 0) {
      psp_store_u8(actor + GAME_ACTOR_APPROACH, 0);
      psp_store_float(actor + GAME_ACTOR_APPROACH_LEFT, fallback);
      goto out;
    }
    psp_store_u8(actor + GAME_ACTOR_APPROACH, 1);
    vec::Vec3 from = vec::load3(actor + GAME_ACTOR_POSITION);
    vec::Vec3 to = vec::load3(actor + GAME_ACTOR_TARGET_POINT);
    if ((flags & APPROACH_3D) == 0) {
      from.y = 0.0f;
      to.y = 0.0f;
    }
    const f32 distance = vec::distance(from, to);
    psp_store_float(actor + GAME_ACTOR_APPROACH_LEFT, distance);
    if ((flags & APPROACH_NO_MARGIN_1) == 0 && kind == TARGET_KIND_PLAYER &&
        psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM) == 0) {
      if (psp_load_u8(actor + GAME_ACTOR_TARGET_PLAYER) == TARGET_NONE) {
        psp_store_u8(actor + GAME_ACTOR_APPROACH, 0);
        psp_store_float(actor + GAME_ACTOR_APPROACH_LEFT, fallback);
        goto out;
      }
      const f32 left = distance - margin;
      psp_store_float(actor + GAME_ACTOR_APPROACH_LEFT, left <= 0.0f ? 0.0f : left);
    }
    if ((flags & APPROACH_NO_MARGIN_7) == 0 && kind == TARGET_KIND_POINT_7) {
      const f32 left = psp_load_float(actor + GAME_ACTOR_APPROACH_LEFT) - margin;
      psp_store_float(actor + GAME_ACTOR_APPROACH_LEFT, left <= 0.0f ? 0.0f : left);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad9a10 actor_approach_step: a0 = actor, a1 = turning step, a2 = flags (0x01 count only
// with the mark, 0x02 by velocity, 0x04 by magnitude). v0 = 1 once the remaining distance is
// used up. The guest gives no frame layout; 32 bytes: ra at +28, s1 (the flags) at +20, s0 (the
// actor) at +16, the root motion at +0.
constexpr kit::frame_layout ACTOR_APPROACH_STEP_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(actor_approach_step) {
  KIT_BEGIN(actor_approach_step);
  KIT_FRAME_OPEN(ACTOR_APPROACH_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2) & 0xFF;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, actor_turn_toward_target);
  }
  if ((reg(R_S1) & APPROACH_ONLY_MARKED) == 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
    if ((reg(R_S1) & APPROACH_BY_VELOCITY) != 0) {
      psp_store_float(reg(R_SP) + 8, psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED));
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP);
      KIT_CALL_NOADDR(2, actor_root_motion_delta);
    }
    const f32 m = psp_load_float(reg(R_SP) + 8);
    const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT);
    const bool add = (reg(R_S1) & APPROACH_BY_MAGNITUDE) != 0 && !(m >= 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, add ? left + m : left - m);
  }
  reg(R_V0) = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad9cd8 actor_turn_motion_start: a0 = actor, a1 = TurnMotionRecord, a2 = 0 face the target
// point, else turn the back to it. Sets the turn's target yaw +1898 and starts the first
// motion. The guest gives no frame layout; 16 bytes: ra at +12, s2 (a2) at +8, s1 (the params)
// at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_TURN_MOTION_START_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_turn_motion_start) {
  KIT_BEGIN(actor_turn_motion_start);
  KIT_FRAME_OPEN(ACTOR_TURN_MOTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
  reg(R_A2) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
  KIT_CALL_NOADDR(1, yaw_between_points);
  {
    const u32 actor = reg(R_S0);
    const u32 params = reg(R_S1);
    const u32 yaw = reg(R_S2) != 0 ? kit::sub(reg(R_V0), 0x8000) : reg(R_V0);
    psp_store_u16(actor + GAME_ACTOR_TURN_TARGET, yaw);
    const u32 d = diff16(psp_load_u16(actor + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor + GAME_ACTOR_YAW));
    const u32 t = psp_load_u16(params + TURN_MOTION_RECORD_SMALL_TURN);
    reg(R_V0) = t == 0 || (t < d && d < 0x10000 - t) ? 1 : 0;
    reg(R_A1) = reg(R_V0) != 0 ? psp_load_u32(params + (d < 0x8000 ? TURN_MOTION_RECORD_POSITIVE_MOTION : TURN_MOTION_RECORD_NEGATIVE_MOTION))
                               : psp_load_u32(params + TURN_MOTION_RECORD_SHORT_MOTION);
  }
  if (reg(R_V0) == 0) {
    reg(R_S1) = reg(R_A1);  // the facing motion, across the flag call
    KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, reg(R_S0), FACING_FLAG);
    reg(R_A1) = reg(R_S1);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, actor_set_motion);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad9dd0 actor_turn_motion_start_toward: a0 = actor, a1 = TurnMotionRecord.
KIT_BODY(actor_turn_motion_start_toward) {
  KIT_BEGIN(actor_turn_motion_start_toward);
  reg(R_A2) = 0;
  KIT_TAIL(actor_turn_motion_start);
  KIT_END();
}

// 0x09ad9dd8 actor_turn_motion_start_away: a0 = actor, a1 = TurnMotionRecord.
KIT_BODY(actor_turn_motion_start_away) {
  KIT_BEGIN(actor_turn_motion_start_away);
  reg(R_A2) = 1;
  KIT_TAIL(actor_turn_motion_start);
  KIT_END();
}

// 0x09ad9de0 actor_turn_with_motion: a0 = actor, a1 = TurnMotionRecord. Turns the yaw toward
// +1898 while the turning motion's window plays and chooses the motion again when it has ended;
// v0 = 1 once the actor faces the target within one step. The guest gives no frame layout; 32
// bytes: ra at +28, s3 (the re-judging frame reached) at +12, s2 (the step) at +8, s1 (the
// params) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_TURN_WITH_MOTION_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_turn_with_motion) {
  KIT_BEGIN(actor_turn_with_motion);
  if (kit::sext8(psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE)) != 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ACTOR_TURN_WITH_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 actor = reg(R_S0);
    const u32 params = reg(R_S1);
    const f32 n = static_cast<f32>(kit::as_signed(psp_load_u16(params + TURN_MOTION_RECORD_WINDOW_TURN)));
    const f32 bonus = static_cast<f32>(kit::as_signed(100 + psp_load_u8(actor + GAME_ACTOR_TURN_STATE)));
    const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
    const f32 start = psp_load_float(params + TURN_MOTION_RECORD_WINDOW_START);
    const f32 end = psp_load_float(params + TURN_MOTION_RECORD_WINDOW_END);
    const f32 h = start == 0.0f && end == 0.0f ? psp_load_float(actor + GAME_ACTOR_LAYER0_END) / 2.0f
                                               : (end - start) / 2.0f;
    reg(R_S2) = to_unsigned(n / h * speed * bonus / 100.0f);
  }
  reg(R_S3) = 0;
  if (psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_RATE_FRAME) > 0.0f) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_RATE_FRAME);
    KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
    reg(R_S3) = reg(R_V0) != 0 ? 1 : 0;
  }
  if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & 1) != 0 && reg(R_S3) == 0) {
    if (psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_WINDOW_START) != 0.0f || psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_WINDOW_END) != 0.0f) {
      reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_WINDOW_START);
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) goto closed;
      reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_WINDOW_END);
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) goto closed;
    }
    {
      const u32 actor = reg(R_S0);
      const u32 d = turn_diff(actor);
      const u32 s = reg(R_S2);
      if (within(d, s)) {
        psp_store_u32(actor + GAME_ACTOR_YAW, psp_load_u16(actor + GAME_ACTOR_TURN_TARGET));
      } else {
        const u32 y = psp_load_u32(actor + GAME_ACTOR_YAW);
        psp_store_u32(actor + GAME_ACTOR_YAW, (d < 0x8000 ? kit::add(y, s) : kit::sub(y, s)) & 0xFFFF);
      }
    }
  closed:
    reg(R_V0) = 0;
    goto out;
  }
  {
    const u32 d = turn_diff(reg(R_S0));
    const u32 t = psp_load_u16(reg(R_S1) + TURN_MOTION_RECORD_SMALL_TURN);
    if (within(d, reg(R_S2))) {
      reg(R_V0) = 1;
      goto out;
    }
    reg(R_V0) = t != 0 && (d <= t || d >= 0x10000 - t) ? 1 : 0;
    reg(R_S3) = reg(R_V0) != 0 ? psp_load_u32(reg(R_S1) + TURN_MOTION_RECORD_SHORT_MOTION)
                                : psp_load_u32(reg(R_S1) + (d < 0x8000 ? TURN_MOTION_RECORD_POSITIVE_MOTION : TURN_MOTION_RECORD_NEGATIVE_MOTION));
  }
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, reg(R_S0), FACING_FLAG);
  } else {
    KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_clear, reg(R_S0), FACING_FLAG);
  }
  KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), reg(R_S3), 0, 0);
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
