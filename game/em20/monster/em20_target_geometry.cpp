// The em20 target geometry: the bite-reach test (the target player within what the forward speed
// covers in 30 frames plus 4.5 starts the bite motion 45; while it runs the answer stays yes), the
// pitch step toward the target, nose up or level, and the choice of the point of the area's four
// farthest from the target. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/em20/monster/em20_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
namespace vec = game_task::vec;

namespace {

// 48-byte frame: the target's position +16..+27, s0 (the actor) +32, ra +36.
constexpr u32 FRAME = 48, TARGET = 16, S0_SLOT = 32, RA_SLOT = 36;
constexpr u32 NO_TARGET = 255;
constexpr u32 BITE_MOTION = 45, BITE_BLEND = 10, BITE_CODE = 1000 + BITE_MOTION;
constexpr f32 REACH_FRAMES = 30.0f, REACH_MARGIN = 4.5f;
// em20_pitch_toward_target_step: 80-byte frame, the target's position +16..+27, s0 (the actor)
// +64, s1 (the mode) +68, f20 (the height offset) +72, ra +76.
constexpr u32 PITCH_FRAME = 80, PITCH_TARGET = 16, PITCH_S0 = 64, PITCH_S1 = 68, PITCH_F20 = 72, PITCH_RA = 76;
constexpr u32 MODE_NOSE_UP = 1, MODE_LEVEL = 2;
constexpr u32 NOSE_UP = 0xD000, BAND_LOW = 0x3000, BAND_HIGH = 0xD000, TURN = 0x10000, HALF_TURN = 0x8000;
// em20_pick_far_waypoint: 128-byte frame, the target's position +16..+27, s0 (the actor) +112,
// s1 (the point-set record, then the point set) +116, ra +124.
constexpr u32 PICK_FRAME = 128, PICK_TARGET = 16, PICK_S0 = 112, PICK_S1 = 116, PICK_RA = 124;
constexpr u32 SET_POINTS = 4, POINT_SIZE = 12, POINT_TARGET_MODE = 2;
constexpr f32 NO_SET_X = 1000.0f, NO_SET_Z = 1000.0f;

// The 16-bit difference from the pitch P to the pitch that follows the target: the aim point
// f20 above the target, seen from the monster.
u32 follow_difference(u32 p) {
  const vec::Vec3 t = vec::load3(kit::add(reg(R_SP), PITCH_TARGET));
  const vec::Vec3 d = vec::sub(vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), t);
  const f32 distance = vec::fsqrt(vec::dot(d, d));
  const f32 h = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) - (t.y + guest_regs.f[20]);
  const f32 length = vec::fsqrt(distance * distance + h * h);
  const f32 a = distance / length, b = h / length;
  const u32 wanted = game_task::actor_angle::angle_units(game_task::actor_angle::atan2(-b, a)) & 0xFFFF;
  return (TURN - wanted - p) & 0xFFFF;
}

}  // namespace

// 0x09d24e38 em20_target_reach_test: a0 the actor; v0 1 in reach (or biting already), else 0.
// The slot's answer is not tested: with no player there the frame's words are measured.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em20_target_reach_test) {
  KIT_BEGIN(em20_target_reach_test);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) != NO_TARGET) {
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
    reg(R_A2) = kit::add(reg(R_SP), TARGET);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::target_slot_position_get);
    const vec::Vec3 d = vec::sub(vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), vec::load3(kit::add(reg(R_SP), TARGET)));
    const f32 distance = vec::fsqrt(vec::dot(d, d));
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == BITE_CODE) {
      reg(R_V0) = 1;
    } else if (distance <= psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) * REACH_FRAMES + REACH_MARGIN) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = BITE_MOTION;
      reg(R_A2) = BITE_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24f00 em20_pitch_toward_target_step: a0 the actor, a1 the mode (1 toward 0xd000 nose up,
// 2 toward level, any other the target with f12 added to its height). One step of at most the
// pitch step inside the band 0xd000..0x3000; the pitch word is kept to its low 16 bits.
constexpr kit::frame_layout FRAME_PITCH_FRAME_RA_S0_S1{
    PITCH_FRAME, {{R_RA, PITCH_RA}, {R_S1, PITCH_S1}, {R_S0, PITCH_S0}}};
KIT_BODY(em20_pitch_toward_target_step) {
  KIT_BEGIN(em20_pitch_toward_target_step);
  KIT_FRAME_OPEN(FRAME_PITCH_FRAME_RA_S0_S1);
  psp_store_float(kit::add(reg(R_SP), PITCH_F20), guest_regs.f[20]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) != NO_TARGET) {
    u32 d;
    if (reg(R_S1) == MODE_LEVEL) {
      d = (0 - psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH)) & 0xFFFF;
    } else if (reg(R_S1) == MODE_NOSE_UP) {
      d = (NOSE_UP - psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH)) & 0xFFFF;
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
      reg(R_A2) = kit::add(reg(R_SP), PITCH_TARGET);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, game_task::target_slot_position_get);
      d = follow_difference(psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH));
    }
    if (d != 0) {
      const u32 p = psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH);
      const s32 sp = kit::as_signed(p);
      const u32 step = psp_load_u32(reg(R_S0) + EM20_MONSTER_WORD_1968);
      if (d < HALF_TURN) {
        if (sp < static_cast<s32>(BAND_LOW) || sp >= static_cast<s32>(BAND_HIGH)) {
          psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, kit::add(p, step < d ? step : d));
        }
      } else if (sp >= static_cast<s32>(BAND_HIGH + 1) || sp < static_cast<s32>(BAND_LOW + 1)) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, p - (d < TURN - step ? step : TURN - d));
      }
      psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH) & 0xFFFF);
    }
  }
  guest_regs.f[20] = psp_load_float(kit::add(reg(R_SP), PITCH_F20));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25288 em20_pick_far_waypoint: a0 the actor. Of the four points of the set its kind gives
// for its area, the one farthest from the target player (over x and z) becomes the target point,
// with the target triple (point, 2, 2) both pending and current; no set gives (1000, 0, 1000), no
// target the request of (2, 6) with mode 1. The scan 0x09d25358 runs with s0 the actor, s1 the
// point set and the target's position in the frame; the exit 0x09d25490 reloads ra, the return
// 0x09d25494 the saved registers.
KIT_ENTRIES(em20_pick_far_waypoint, resume(0x09d25358), inner(0x09d25490), inner(0x09d25494));
constexpr kit::frame_layout FRAME_OF_EM20_PICK_FAR_WAYPOINT{
    PICK_FRAME, {{R_RA, PICK_RA}, {R_S1, PICK_S1}, {R_S0, PICK_S0}}};
KIT_BODY(em20_pick_far_waypoint) {
  KIT_BEGIN(em20_pick_far_waypoint);
  KIT_FRAME_OPEN(FRAME_OF_EM20_PICK_FAR_WAYPOINT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET,
                                    kit::mul(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), ACTOR_KIND_PARAMS_SIZE)));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET) {
    MONSTER_CHANGE_ACTION_NOADDR(1, ::kit::reg(R_S0), 2, 6, 1);
    goto exit;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S1) + KIND_TARGET_DATA_ROUTE_TABLE);
  KIT_CALL_NOADDR(2, game_task::actor_id_switch);
  if (reg(R_V0) == 0) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT, NO_SET_X);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8, NO_SET_Z);
    goto exit;
  }
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A2) = kit::add(reg(R_SP), PICK_TARGET);
  reg(R_A3) = 0;
  KIT_CALL(0x09d25350, game_task::target_slot_position_get);  // runs on into the scan
  {
    vec::Vec3 t = vec::load3(kit::add(reg(R_SP), PICK_TARGET));
    t.y = 0.0f;
    f32 d[SET_POINTS];
    for (u32 k = 0; k < SET_POINTS; ++k) {
      vec::Vec3 p = vec::load3(kit::add(reg(R_S1), POINT_SIZE * k));
      p.y = 0.0f;
      const vec::Vec3 diff = vec::sub(t, p);
      d[k] = vec::fsqrt(vec::dot(diff, diff));
    }
    u32 best = 0;
    for (u32 k = 1; k < SET_POINTS; ++k) {
      if (d[best] < d[k]) best = k;
    }
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, best);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, POINT_TARGET_MODE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, POINT_TARGET_MODE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE, psp_load_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX));
    const u32 point = kit::add(reg(R_S1), POINT_SIZE * best);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 4 * i, psp_load_u32(point + 4 * i));
  }
exit:
  KIT_LABEL(0x09d25490);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d25494);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
