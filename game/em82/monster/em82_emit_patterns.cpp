// The em82 effect emitter's frame handler: one routine that opens a 560-byte frame with the
// emitter in s1, jumps through the overlay's table to the variant's emission pattern (scattered,
// camera-stacked, aligned and ahead-of-the-yaw class-0x21 effects, each raising the emitter's
// count) and leaves through its shared finish. The random draws per frame are part of the behaviour (stream 1 is
// the game's). Main thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"

#include "game/em82/monster/em82_emitter_frame.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_effect_emitter.h"
#include "game_records/game_sub/managed_object.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace emitter_frame;

constexpr u32 EFFECT_A = 4365, EFFECT_B = 4366;
constexpr u32 STACK_LIFT = 5, STACKED = 4;
constexpr f32 AHEAD = 50.0f, DIRECTION_BASE = std::bit_cast<f32>(0x3F924925u);  // 8/7
constexpr u32 DIRECTION_STEPS = 15;
constexpr u32 VARIANT_COUNT = 8;
constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 S_ANGLE = 0x00, S_SCALE = 0x20, S_OUT = 0x01, VCST_2_OVER_PI = 5, VSIN = 8, VCOS = 9;

inline u32 emitter() { return kit::reg(R_S1); }
inline f32 f(u32 a) { return psp_load_float(a); }
inline u32 frame(u32 slot) { return kit::add(kit::reg(R_SP), slot); }
// 16-bit angle units to radians, in the game's order of operations.
inline f32 rad(f32 u) { return u * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// The VFPU's sine or cosine (OP) of THETA radians, as that many quarter turns.
inline f32 vfpu_trig(u32 op, f32 theta) {
  psp_vfpu_write_reg(S_ANGLE, std::bit_cast<u32>(theta));
  psp_vfpu_vcst(S_SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(S_ANGLE, S_ANGLE, S_SCALE, 1);
  psp_vfpu_vunary(op, S_OUT, S_ANGLE, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(S_OUT));
}
inline void quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// The position: the emitter's quad plus (X, Y, Z), keeping its w.
inline void offset_position(f32 x, f32 y, f32 z) {
  const u32 p = emitter() + MANAGED_OBJECT_POSITION;
  quad(frame(EMIT_POSITION), f(p) + x, f(p + 4) + y, f(p + 8) + z, f(p + 12));
}
inline u32 yaw_units() { return psp_load_u16(emitter() + EM82_EFFECT_EMITTER_YAW); }
inline void scale_quad(f32 s) { quad(frame(EMIT_SCALE), s, s, s, 0.0f); }
inline void count_effect() {
  psp_store_u16(emitter() + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(emitter() + MANAGED_OBJECT_HALF_58), 1) & 0xFFFF);
}
// The emitter's scale times (SPREAD x p + 0.8) for the unit draw p in f0, kept in f20.
inline void drawn_scale(f32 spread) {
  guest_regs.f[20] = f(emitter() + EM82_EFFECT_EMITTER_SCALE) * (spread * guest_regs.f[0] + 0.8f);
}

}  // namespace
}  // namespace game::em82

// A unit draw into f0. N numbers the call.
#define EM82_UNIT_DRAW(N) KIT_CALL_NOADDR(N, eboot::random_unit_float)

// The spawner's register arguments: ID, the emitter's model and draw record, A3, T0, and the
// frame's position, rotation and scale quads.
#define EM82_SPAWN_ARGS(ID, A3, T0)                                        \
  reg(R_A0) = (ID);                                                        \
  reg(R_A1) = psp_load_u32(emitter() + MANAGED_OBJECT_MODEL);              \
  reg(R_A2) = psp_load_u32(emitter() + MANAGED_OBJECT_DRAW_RECORD);        \
  reg(R_A3) = (A3);                                                        \
  reg(R_T0) = (T0);                                                        \
  reg(R_T1) = frame(EMIT_POSITION);                                        \
  reg(R_T2) = frame(EMIT_ROTATION);                                        \
  reg(R_T3) = frame(EMIT_SCALE)

// An aligned pattern at A: the emitter's own position, its yaw, its scale, no draw. N numbers the
// spawner's call.
#define EM82_ALIGNED_PATTERN(A, N, ID, A3, T0, W0, W1, W2, W3)                               \
  KIT_LABEL(A);                                                                              \
  offset_position(0.0f, 0.0f, 0.0f);                                                         \
  quad(frame(EMIT_ROTATION), 0.0f, rad(static_cast<f32>(yaw_units())), 0.0f, 0.0f);         \
  scale_quad(f(emitter() + EM82_EFFECT_EMITTER_SCALE));                                      \
  psp_store_u32(frame(EMIT_ARGS), W0);                                                       \
  psp_store_u32(frame(EMIT_ARGS) + 4, W1);                                                   \
  psp_store_u32(frame(EMIT_ARGS) + 8, W2);                                                   \
  psp_store_u32(frame(EMIT_ARGS) + 12, W3);                                                  \
  EM82_SPAWN_ARGS(ID, A3, T0);                                                               \
  KIT_CALL_NOADDR(N, game_sub::model_effect_spawn_0f);                                       \
  count_effect();                                                                            \
  goto finish_entry

namespace game::em82 {

// 0x09d1a428 em82_emitter_emit: a0 the object; the frame handler. Opens the 560-byte frame (the
// emitter in s1), runs the variant's pattern through the overlay's table (a variant of 8 or more
// goes straight to the finish) and leaves through the shared finish 0x09d1b42c, which swaps in the
// end handler once the count has reached the variant's limit, closes the frame and returns.
KIT_ENTRIES(em82_emitter_emit, inner(0x09d1a488), inner(0x09d1a688), inner(0x09d1a6d4), inner(0x09d1a94c),
            inner(0x09d1aa84), inner(0x09d1abbc), inner(0x09d1acf4), inner(0x09d1ae2c), inner(0x09d1b008),
            inner(0x09d1b42c), inner(0x09d1b430));
KIT_BODY(em82_emitter_emit) {
  KIT_BEGIN(em82_emitter_emit);
  KIT_FRAME_OPEN(EMIT_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT);
  if (reg(R_V0) >= VARIANT_COUNT) goto finish_entry;
  KIT_JUMP(psp_load_u32(EM82_EMIT_PATTERNS + 4 * reg(R_V0)));

  // 0x09d1a488 em82_emit_scattered_09d1a488: one effect within 16 of the emitter, a random roll and
  // a small random spin; six draws.
  KIT_LABEL(0x09d1a488);  // em82_emit_scattered_09d1a488
  EM82_UNIT_DRAW(1);
  drawn_scale(0.2f);
  KIT_CALL_NOADDR_WITH(2, game_sub::random_centered_vec3, ::kit::reg(R_A0), frame(EMIT_OFFSET), 32);
  offset_position(f(frame(EMIT_OFFSET)), f(frame(EMIT_OFFSET) + 4), f(frame(EMIT_OFFSET) + 8));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  quad(frame(EMIT_ROTATION), 0.0f, 0.0f, rad(static_cast<f32>(reg(R_V0))), 0.0f);
  scale_quad(guest_regs.f[20]);
  KIT_CALL_NOADDR(4, eboot::random_signed_float);
  quad(frame(EMIT_QUAD), 0.0f, 0.0f, rad(guest_regs.f[0] * 256.0f), 0.0f);
  psp_store_u32(frame(EMIT_ARGS), frame(EMIT_QUAD));
  psp_store_u32(frame(EMIT_ARGS) + 4, 0x09d30880);
  psp_store_u32(frame(EMIT_ARGS) + 8, 0x09d308b8);
  EM82_SPAWN_ARGS(EFFECT_A, 0, 8);
  KIT_CALL_NOADDR(5, game_sub::model_effect_spawn_20e);
  count_effect();
  goto finish_entry;

  // 0x09d1a688 em82_emit_camera_stacked: four effects, 5 apart along the camera's z axis, each
  // within 50 of the emitter; the loop 0x09d1a6d4 counts them in s0. 24 draws.
  KIT_LABEL(0x09d1a688);  // em82_emit_camera_stacked
  reg(R_S0) = 0;
  KIT_LABEL(0x09d1a6d4);
  do {
    EM82_UNIT_DRAW(6);
    drawn_scale(0.4f);
    KIT_CALL_NOADDR_WITH(7, game_sub::random_centered_vec3, ::kit::reg(R_A0), frame(EMIT_OFFSET), 100);
    {
      const u32 camera = psp_load_u32(CAMERA_PTR);
      const f32 z = static_cast<f32>(kit::as_signed(kit::mul(STACK_LIFT, reg(R_S0))));
      f32 lift[3];
      for (u32 k = 0; k < 3; ++k)
        lift[k] = 0.0f * f(camera + CAMERA_TO_WORLD + 4 * k) + 0.0f * f(camera + CAMERA_TO_WORLD + 16 + 4 * k) +
                  z * f(camera + CAMERA_TO_WORLD_Z_AXIS + 4 * k);
      offset_position(f(frame(EMIT_OFFSET)), f(frame(EMIT_OFFSET) + 4), f(frame(EMIT_OFFSET) + 8));
      for (u32 k = 0; k < 3; ++k) psp_store_float(frame(EMIT_POSITION) + 4 * k, f(frame(EMIT_POSITION) + 4 * k) + lift[k]);
    }
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    quad(frame(EMIT_ROTATION), 0.0f, rad(static_cast<f32>(yaw_units())), rad(static_cast<f32>(reg(R_V0))), 0.0f);
    scale_quad(guest_regs.f[20]);
    KIT_CALL_NOADDR(9, eboot::random_signed_float);
    quad(frame(EMIT_QUAD), 0.0f, 0.0f, rad(guest_regs.f[0] * 256.0f), 0.0f);
    psp_store_u32(frame(EMIT_ARGS), 0x09d308f8);
    psp_store_u32(frame(EMIT_ARGS) + 4, frame(EMIT_QUAD));
    psp_store_u32(frame(EMIT_ARGS) + 8, 0x09d308d0);
    psp_store_u32(frame(EMIT_ARGS) + 12, 0x09d30920);
    EM82_SPAWN_ARGS(EFFECT_A, 0, 25);
    KIT_CALL_NOADDR(10, game_sub::spawn_class21);
    count_effect();
    reg(R_S0) = kit::add(reg(R_S0), 1);
  } while (kit::slt(reg(R_S0), STACKED));
  reg(R_A0) = psp_load_u8(emitter() + MANAGED_OBJECT_VARIANT);
  goto finish;

  // 0x09d1a94c em82_emit_aligned_09d1a94c
  EM82_ALIGNED_PATTERN(0x09d1a94c, 11, EFFECT_A, 1, 25, 0x09d30978, 0x09d309a0, 0x09d30940, 0x09d309d8);
  // 0x09d1aa84 em82_emit_aligned_09d1aa84
  EM82_ALIGNED_PATTERN(0x09d1aa84, 12, EFFECT_B, 3, 12, 0x09d30a30, 0x09d30a58, 0x09d309f8, 0x09d30a80);
  // 0x09d1abbc em82_emit_aligned_09d1abbc
  EM82_ALIGNED_PATTERN(0x09d1abbc, 13, EFFECT_B, 2, 40, 0x09d30ad8, 0x09d30b00, 0x09d30aa0, 0x09d30b38);
  // 0x09d1acf4 em82_emit_aligned_09d1acf4
  EM82_ALIGNED_PATTERN(0x09d1acf4, 14, EFFECT_B, 0, 40, 0x09d30b90, 0x09d30bb8, 0x09d30b58, 0x09d30bf0);

  // 0x09d1ae2c em82_emit_scattered_09d1ae2c: one effect within 10 of the emitter with its yaw and a
  // random roll; five draws.
  KIT_LABEL(0x09d1ae2c);  // em82_emit_scattered_09d1ae2c
  EM82_UNIT_DRAW(15);
  drawn_scale(0.4f);
  KIT_CALL_NOADDR_WITH(16, game_sub::random_centered_vec3, ::kit::reg(R_A0), frame(EMIT_OFFSET), 20);
  offset_position(f(frame(EMIT_OFFSET)), f(frame(EMIT_OFFSET) + 4), f(frame(EMIT_OFFSET) + 8));
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  quad(frame(EMIT_ROTATION), 0.0f, rad(static_cast<f32>(yaw_units())), rad(static_cast<f32>(reg(R_V0))), 0.0f);
  scale_quad(guest_regs.f[20]);
  psp_store_u32(frame(EMIT_ARGS), 0x09d30c48);
  psp_store_u32(frame(EMIT_ARGS) + 4, 0x09d30c10);
  psp_store_u32(frame(EMIT_ARGS) + 8, 0x09d30c70);
  EM82_SPAWN_ARGS(EFFECT_A, 0, 48);
  KIT_CALL_NOADDR(18, game_sub::managed_object_spawn_effect_a);
  count_effect();
  goto finish_entry;

  // 0x09d1b008 em82_emit_ahead: while the hold halfword +56 is clear, one effect 50 ahead along the
  // yaw with a random roll, sent along the pitch and yaw at a random speed; four draws.
  KIT_LABEL(0x09d1b008);  // em82_emit_ahead
  if (kit::sext16(psp_load_u16(emitter() + MANAGED_OBJECT_HALF_56)) != 0) goto finish_entry;
  EM82_UNIT_DRAW(19);
  drawn_scale(0.2f);
  {
    const f32 theta = rad(static_cast<f32>(yaw_units()));
    const f32 s = vfpu_trig(VSIN, theta), c = vfpu_trig(VCOS, theta);
    offset_position(c * 0.0f + s * AHEAD, 0.0f, c * AHEAD - s * 0.0f);
  }
  KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  quad(frame(EMIT_ROTATION), 0.0f, 0.0f, rad(static_cast<f32>(reg(R_V0))), 0.0f);
  scale_quad(guest_regs.f[20]);
  KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  {
    const f32 d = static_cast<f32>((reg(R_V0) & 0xFFFF) % DIRECTION_STEPS) + DIRECTION_BASE;
    const f32 alpha = rad(static_cast<f32>(psp_load_u16(emitter() + EM82_EFFECT_EMITTER_PITCH)));
    const f32 sa = vfpu_trig(VSIN, alpha), ca = vfpu_trig(VCOS, alpha);
    const f32 ty = ca * 0.0f - sa * d, tz = sa * 0.0f + ca * d;  // tilted by the pitch
    const f32 theta = rad(static_cast<f32>(yaw_units()));
    const f32 s = vfpu_trig(VSIN, theta), c = vfpu_trig(VCOS, theta);
    quad(frame(EMIT_QUAD), c * 0.0f + s * tz, ty, c * tz - s * 0.0f, 0.0f);  // then turned by the yaw
  }
  EM82_UNIT_DRAW(22);
  psp_store_u32(frame(EMIT_ARGS), frame(EMIT_QUAD));
  psp_store_u32(frame(EMIT_ARGS) + 4, 0x09d30c90);
  psp_store_u32(frame(EMIT_ARGS) + 8, 0x09d30cc8);
  EM82_SPAWN_ARGS(EFFECT_A, 0, 35);
  KIT_CALL_NOADDR(23, game_sub::model_effect_spawn_10d);
  count_effect();  // and on into the finish

  // 0x09d1b42c em82_emit_finish_entry: the variant into a0, then on into the finish.
finish_entry:
  KIT_LABEL(0x09d1b42c);
  reg(R_A0) = psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT);

  // 0x09d1b430 em82_emit_finish: a0 the variant. Once the count has reached the variant's limit
  // (both signed) the end handler record takes over (when it is set); then the frame is closed and
  // the handler returns.
finish:
  KIT_LABEL(0x09d1b430);
  if (!kit::slt(kit::sext16(psp_load_u16(reg(R_S1) + MANAGED_OBJECT_HALF_58)),
                psp_load_u32(kit::add(EM82_EMIT_LIMITS, kit::mul(reg(R_A0), 4))))) {
    MANAGED_STATE_SET(24, reg(R_S1), EM82_END_HANDLER, reg(R_SP) + EMIT_RECORD);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
