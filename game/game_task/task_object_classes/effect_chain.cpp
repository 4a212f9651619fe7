// The chain effect's segments: the placing of one segment behind the previous one (the root at the
// matrix's point and heading), the growth factor the object's timer gives the chain, and a
// segment's fresh random phase and offset. Game thread only (the root's turn uses the guest VFPU
// register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/chain_segment.h"

namespace game::game_task {
namespace {

constexpr u32 CHAIN_RANDOM_STREAM = 1;
constexpr u32 GROWTH_FRAMES = 15;
constexpr f32 TWO_PI = 6.2831855f;
constexpr f32 TIP_LENGTH = 150.0f;
constexpr f32 FIRST_SPACING = 300.0f;
constexpr f32 FOLLOWER_SPACING = 100.0f;

constexpr u32 PITCH_SLOT = 16;  // frame slot of the root's pitch

f32 radians(u32 angle) {
  return static_cast<f32>(kit::as_signed(angle)) * 360.0f / 65536.0f / 360.0f * TWO_PI;
}


}  // namespace

// 0x09b9ae38 effect_chain_segment_place: a0 = object, a1 = segment, a2 = previous segment, a3 =
// matrix (root only), t0 = the chain direction, t1 = update flag (signed halfword). 64-byte frame
// (its layout is ours): s0 the segment +32, s1 the previous segment +36, s2 the direction +40, s3
// the flag +44, ra +48. From the spacing on, f1 holds the spacing and v1 the byte offset the copy
// loops are at; the update loop keeps the previous segment's position in t2 and the index-1 test in
// t3.
constexpr kit::frame_layout EFFECT_CHAIN_SEGMENT_PLACE_FRAME{
    64, {{R_RA, 48}, {R_S3, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(effect_chain_segment_place, inner(0x09b9b0d0), inner(0x09b9b10c), inner(0x09b9b118),
            inner(0x09b9b1ac), inner(0x09b9b1e4));
KIT_BODY(effect_chain_segment_place) {
  KIT_BEGIN(effect_chain_segment_place);
  KIT_FRAME_OPEN(EFFECT_CHAIN_SEGMENT_PLACE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_T0);
  reg(R_S3) = kit::sext16(reg(R_T1));
  reg(R_V1) = psp_load_u16(reg(R_S0) + CHAIN_SEGMENT_INDEX);
  if (reg(R_V1) == 0) {
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(reg(R_S0) + CHAIN_SEGMENT_POSITION + i, psp_load_float(reg(R_A3) + MATRIX4_ROW_3 + i));
    }
    freg(12) = psp_load_float(reg(R_A3) + MATRIX4_ROW_2);
    freg(13) = psp_load_float(reg(R_A3) + MATRIX4_ROW_2 + 8);
    psp_store_float(reg(R_SP) + PITCH_SLOT, radians(psp_load_u32(reg(R_A0) + TASK_OBJECT_ANGLE_X)));
    KIT_CALL_NOADDR(1, math_atan2f_b);
    {
      const u32 yaw16 = kit::trunc_w(freg(0) * 65536.0f / TWO_PI + 0.5f) & 0xFFFF;
      const f32 p = psp_load_float(reg(R_SP) + PITCH_SLOT);
      const f32 y = radians(yaw16);
      const f32 sp = vec::vsin(p), cp = vec::vcos(p), sy = vec::vsin(y), cy = vec::vcos(y);
      const f32 dir[3] = {sy * cp, -sp, cy * cp};
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(reg(R_S2) + 4 * i, dir[i]);
        psp_store_float(reg(R_S0) + CHAIN_SEGMENT_HISTORY_POSITION + 4 * i,
                        psp_load_float(reg(R_S0) + CHAIN_SEGMENT_POSITION + 4 * i) + TIP_LENGTH * dir[i]);
      }
    }
    goto leave;
  }
  if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, effect_chain_fade_factor);
    freg(1) = FIRST_SPACING * freg(0);
  } else {
    const s32 t = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + TASK_OBJECT_FRAME_COUNTER)));
    freg(1) = t < 0 ? 0.0f
              : t < static_cast<s32>(GROWTH_FRAMES) ? static_cast<f32>(t) / 15.0f * FOLLOWER_SPACING
                                                    : FOLLOWER_SPACING;
  }
  if (reg(R_S3) != 0) goto update;
  reg(R_V1) = 0;

  // Set-up: both history slots take the chain direction and the previous segment's position.
fill_loop:
  KIT_LABEL(0x09b9b0d0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + CHAIN_SEGMENT_HISTORY_DIRECTION + reg(R_V1) + i, psp_load_u32(reg(R_S2) + i));
    psp_store_u32(reg(R_S0) + CHAIN_SEGMENT_HISTORY_POSITION + reg(R_V1) + i,
                  psp_load_u32(reg(R_S1) + CHAIN_SEGMENT_POSITION + i));
  }
  reg(R_V1) = kit::add(reg(R_V1), 16);
  if (reg(R_V1) < 32) goto fill_loop;
  goto position;

  // Update: slot 0 takes the current pair for the first follower and slot 1 for the others; slot 1
  // takes the current pair.
update:
  KIT_LABEL(0x09b9b10c);
  reg(R_T2) = kit::add(reg(R_S1), CHAIN_SEGMENT_POSITION);
  reg(R_T3) = kit::sext16(psp_load_u16(reg(R_S0) + CHAIN_SEGMENT_INDEX)) == 1 ? 1 : 0;
  reg(R_V1) = 0;
shift_loop:
  KIT_LABEL(0x09b9b118);
  {
    const u32 dir = psp_load_u32(reg(R_S2) + reg(R_V1));
    const u32 pos = psp_load_u32(reg(R_T2) + reg(R_V1));
    const u32 d0 = reg(R_S0) + CHAIN_SEGMENT_HISTORY_DIRECTION + reg(R_V1);
    const u32 p0 = reg(R_S0) + CHAIN_SEGMENT_HISTORY_POSITION + reg(R_V1);
    psp_store_u32(d0, reg(R_T3) != 0 ? dir : psp_load_u32(d0 + 16));
    psp_store_u32(p0, reg(R_T3) != 0 ? pos : psp_load_u32(p0 + 16));
    psp_store_u32(d0 + 16, dir);
    psp_store_u32(p0 + 16, pos);
  }
  reg(R_V1) = kit::add(reg(R_V1), 4);
  if (reg(R_V1) < 16) goto shift_loop;

position:
  KIT_LABEL(0x09b9b1ac);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_S0) + CHAIN_SEGMENT_POSITION + i,
                    psp_load_float(reg(R_S0) + CHAIN_SEGMENT_HISTORY_POSITION + i) +
                        freg(1) * psp_load_float(reg(R_S0) + CHAIN_SEGMENT_HISTORY_DIRECTION + i));
  }

leave:
  KIT_LABEL(0x09b9b1e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9b258 effect_chain_fade_factor: a0 = object; f0 = 0.2 before the timer starts, rising
// linearly to 1.0 over its first 15 frames. A leaf without a frame.
KIT_BODY(effect_chain_fade_factor) {
  KIT_ENTER(effect_chain_fade_factor);
  const s32 t = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + TASK_OBJECT_FRAME_COUNTER)));
  if (t < 0) {
    guest_regs.f[0] = 0.2f;
  } else if (t < static_cast<s32>(GROWTH_FRAMES)) {
    guest_regs.f[0] = static_cast<f32>(t) * 0.8f / 15.0f + 0.2f;
  } else {
    guest_regs.f[0] = 1.0f;
  }
  KIT_RETURN();
}

// 0x09b9b200 effect_chain_segment_randomize: a0 = object (not read), a1 = segment. Two draws of
// stream 1: the phase, then the offset (-256..255). 16-byte frame (its layout is ours): s0 the
// segment +0, ra +4.
constexpr kit::frame_layout EFFECT_CHAIN_SEGMENT_RANDOMIZE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(effect_chain_segment_randomize) {
  KIT_BEGIN(effect_chain_segment_randomize);
  KIT_FRAME_OPEN(EFFECT_CHAIN_SEGMENT_RANDOMIZE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = CHAIN_RANDOM_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u16(reg(R_S0) + CHAIN_SEGMENT_RANDOM_PHASE, reg(R_V0));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = CHAIN_RANDOM_STREAM;
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_u16(reg(R_S0) + CHAIN_SEGMENT_RANDOM_OFFSET, kit::sub(reg(R_V0) & 511, 256));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
