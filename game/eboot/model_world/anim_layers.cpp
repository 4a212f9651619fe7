// The animator's layers: bindings of skeletons, starting motions directly or with a cross-fade,
// the per-frame layer step (normal, end, loop, cross-fade and mix), the root motion of layer 0
// and the frame tests. A is the animator, layer N's record at A + 64 N. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/anim_motion.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

u32 layer(u32 a, u32 n) { return a + ANIM_LAYER_STRIDE * n; }
f32 lf(u32 b, u32 field) { return psp_load_float(b + field); }
void set_lf(u32 b, u32 field, f32 v) { psp_store_float(b + field, v); }
void flags_or(u32 b, u32 bits) { psp_store_u16(b + ANIM_LAYER_FLAGS, psp_load_u16(b + ANIM_LAYER_FLAGS) | bits); }
void flags_clear(u32 b, u32 bits) { psp_store_u16(b + ANIM_LAYER_FLAGS, psp_load_u16(b + ANIM_LAYER_FLAGS) & ~bits); }
void looping_from(u32 b, u32 motion) {
  if (psp_load_u32(motion + ANIM_MOTION_LOOPS) != 0) {
    flags_or(b, ANIM_LAYER_FLAG_LOOPING);
  } else {
    flags_clear(b, ANIM_LAYER_FLAG_LOOPING);
  }
}
void zero_root(u32 a) {
  for (u32 k = 0; k < 16; k += 4) psp_store_float(a + ANIM_LAYER_ROOT + k, 0.0f);
}
void copy3(u32 to, u32 from) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
void zero3(u32 to) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(to + k, 0);
}
}  // namespace

// 0x088642fc animator_bindings_reset: a0 animator; bindings, counts and per-layer mix state 0.
KIT_BODY(animator_bindings_reset) {
  KIT_ENTER(animator_bindings_reset);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_A0) + MODEL_ANIMATOR_ROOTS + 4 * i, 0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(reg(R_A0) + MODEL_ANIMATOR_MIX_FLAGS + i, 0);
    psp_store_u16(reg(R_A0) + MODEL_ANIMATOR_MIX_PERCENT + 2 * i, 0);
    psp_store_u16(reg(R_A0) + MODEL_ANIMATOR_MIX_MOTION + 2 * i, 0);
  }
  psp_store_u16(reg(R_A0) + MODEL_ANIMATOR_ROOT_COUNT, 0);
  psp_store_u16(reg(R_A0) + MODEL_ANIMATOR_LAYER_COUNT, 0);
  KIT_RETURN();
}

// 0x0886421c model_joint_at: a0 animator, a1 index; v0 joint a1 of binding 0.
KIT_BODY(model_joint_at) {
  KIT_ENTER(model_joint_at);
  reg(R_V0) = psp_load_u32(reg(R_A0) + MODEL_ANIMATOR_ROOTS) + MODEL_JOINT_SIZE * reg(R_A1);
  KIT_RETURN();
}

// 0x088640f8 animator_bindings_transform: a0 animator, a1 matrix or 0, f12-f14 scale; each bound
// root's operation +12 with the matrix (the identity at sp+16 for 0), the identity and the
// scale. The animator in s0, the matrix in s1, the binding in s2, the scale in f20-f22.
constexpr kit::frame_layout ANIMATOR_BINDINGS_TRANSFORM_FRAME{112, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(animator_bindings_transform, resume(0x08864160));
KIT_BODY(animator_bindings_transform) {
  KIT_BEGIN(animator_bindings_transform);
  KIT_FRAME_OPEN(ANIMATOR_BINDINGS_TRANSFORM_FRAME);
  psp_store_float(reg(R_SP) + 80, freg(20));
  psp_store_float(reg(R_SP) + 84, freg(21));
  psp_store_float(reg(R_SP) + 88, freg(22));
  mm::store(reg(R_SP) + 16, mm::identity());
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) == 0 ? reg(R_SP) + 16 : reg(R_A1);
  freg(20) = freg(12);
  freg(21) = freg(13);
  freg(22) = freg(14);
  for (reg(R_S2) = 0; reg(R_S2) < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT); reg(R_S2) += 1) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S2));
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP) + 16;
    freg(12) = freg(20);
    freg(13) = freg(21);
    freg(14) = freg(22);
    KIT_CALL_TO(0x08864158, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
  }
  freg(20) = psp_load_float(reg(R_SP) + 80);
  freg(21) = psp_load_float(reg(R_SP) + 84);
  freg(22) = psp_load_float(reg(R_SP) + 88);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088641c0 animator_bindings_world_update: a0 animator; the skin matrices of every bound
// skeleton (the animator in s1, the binding in s0).
constexpr kit::frame_layout ANIMATOR_BINDINGS_WORLD_UPDATE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(animator_bindings_world_update, resume(0x088641e8));
KIT_BODY(animator_bindings_world_update) {
  KIT_BEGIN(animator_bindings_world_update);
  KIT_FRAME_OPEN(ANIMATOR_BINDINGS_WORLD_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  for (reg(R_S0) = 0; reg(R_S0) < psp_load_u16(reg(R_S1) + MODEL_ANIMATOR_ROOT_COUNT); reg(R_S0) += 1) {
    reg(R_A0) = psp_load_u32(reg(R_S1) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S0));
    KIT_CALL(0x088641e0, model_list_walk);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886423c anim_layer_record_setup: a0 animator, a1 motion, a2 layer, f12 start frame; the
// layer's record for a direct start (step 2.0). The animator in s0, the motion in s1, the
// layer in s2.
constexpr kit::frame_layout FRAME_OF_ANIM_LAYER_RECORD_SETUP{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(anim_layer_record_setup) {
  KIT_BEGIN(anim_layer_record_setup);
  KIT_FRAME_OPEN(FRAME_OF_ANIM_LAYER_RECORD_SETUP);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  {
    const u32 b = layer(reg(R_S0), reg(R_S2));
    flags_or(b, ANIM_LAYER_FLAG_ADVANCED);
    set_lf(b, ANIM_LAYER_FRAME, freg(12));
    set_lf(b, ANIM_LAYER_STEP, 2.0f);
    set_lf(b, ANIM_LAYER_LOOP_START, psp_load_float(reg(R_S1) + ANIM_MOTION_LOOP_START));
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, motion_frame_count);
  {
    const u32 b = layer(reg(R_S0), reg(R_S2));
    set_lf(b, ANIM_LAYER_END, freg(0));
    looping_from(b, reg(R_S1));
    psp_store_u32(b + ANIM_LAYER_MOTION, reg(R_S1));
    if (reg(R_S2) == 0) zero_root(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08863d58 anim_layer_motion_start_direct: a0 animator, a1 motion or 0, a2 layer, f12 start;
// mix state off, the record set up and the motion bound in slot 0 of every bound skeleton. The
// animator in s0, the motion in s1, the layer in s2, the binding in s3.
constexpr kit::frame_layout FRAME_OF_ANIM_LAYER_MOTION_START_DIRECT{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_BODY(anim_layer_motion_start_direct) {
  KIT_BEGIN(anim_layer_motion_start_direct);
  if (reg(R_A1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_ANIM_LAYER_MOTION_START_DIRECT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(reg(R_S0) + MODEL_ANIMATOR_MIX_FLAGS + reg(R_S2), 0);
  psp_store_u16(reg(R_S0) + MODEL_ANIMATOR_MIX_PERCENT + 2 * reg(R_S2), 0);
  KIT_CALL_NOADDR(1, anim_layer_record_setup);
  for (reg(R_S3) = 0; reg(R_S3) < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_ROOT_COUNT); reg(R_S3) += 1) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S3));
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, joint_motion_bind_by_id);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08863df4 anim_layer_motion_set: a0 animator, a1 motion or 0, a2 fade frames, a3 layer, f12
// start; a direct start without fade (or on a layer with no motion yet), the mix state cleared
// for a fade to no motion, else a start with fade from the truncated start frame.
KIT_BODY(anim_layer_motion_set) {
  KIT_ENTER(anim_layer_motion_set);
  if (reg(R_A2) != 0 && psp_load_u32(layer(reg(R_A0), reg(R_A3)) + ANIM_LAYER_MOTION) == 0) reg(R_A2) = 0;
  if (reg(R_A2) == 0) {
    reg(R_A2) = reg(R_A3);
    KIT_TAIL(anim_layer_motion_start_direct);
  }
  if (reg(R_A1) == 0) {
    psp_store_u8(reg(R_A0) + MODEL_ANIMATOR_MIX_FLAGS + reg(R_A3), 0);
    psp_store_u16(reg(R_A0) + MODEL_ANIMATOR_MIX_PERCENT + 2 * reg(R_A3), 0);
    KIT_RETURN();
  }
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = kit::trunc_w(freg(12));
  KIT_TAIL(anim_layer_motion_start);
}

// 0x08863e70 anim_layer_motion_start: a0 animator, a1 motion, a2 start frame (integer), a3 fade
// frames (0 none, negative: no root motion), t0 layer. With a fade, the outgoing pose is kept
// in slot 1 once per game frame. The animator in s0, the motion in s1, the start in s2, the
// fade in s3, the layer in s4, the hold loop's layer in s5.
constexpr kit::frame_layout FRAME_OF_ANIM_LAYER_MOTION_START{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
KIT_BODY(anim_layer_motion_start) {
  KIT_BEGIN(anim_layer_motion_start);
  KIT_FRAME_OPEN(FRAME_OF_ANIM_LAYER_MOTION_START);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  if (reg(R_S3) != 0 && psp_load_u8(layer(reg(R_S0), reg(R_S4)) + ANIM_LAYER_CAPTURED) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS);
    reg(R_A1) = psp_load_u32(layer(reg(R_S0), reg(R_S4)) + ANIM_LAYER_MOTION);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, joint_motion_bind_by_id);
    {
      const u32 b = layer(reg(R_S0), reg(R_S4));
      set_lf(b, ANIM_LAYER_PREV_END, lf(b, ANIM_LAYER_END));
      if ((psp_load_u16(b + ANIM_LAYER_FLAGS) & ANIM_LAYER_FLAG_LOOPING) != 0) {
        flags_or(b, ANIM_LAYER_FLAG_PREV_LOOPING);
      } else {
        flags_clear(b, ANIM_LAYER_FLAG_PREV_LOOPING);
      }
      set_lf(b, ANIM_LAYER_PREV_LOOP_START, lf(b, ANIM_LAYER_LOOP_START));
      set_lf(b, ANIM_LAYER_PREV_FRAME, lf(b, ANIM_LAYER_FRAME));
      psp_store_u8(b + ANIM_LAYER_CAPTURED, 1);
    }
    if (psp_load_u8(layer(reg(R_S0), reg(R_S4)) + ANIM_LAYER_GATE) != 0) {
      for (reg(R_S5) = 0; reg(R_S5) < psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT); reg(R_S5) += 1) {
        reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS);
        reg(R_A1) = reg(R_S5);
        KIT_CALL_NOADDR(2, joint_pose_hold_by_id);
      }
    } else {
      reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS);
      reg(R_A1) = reg(R_S4);
      reg(R_A2) = 1;
      freg(12) = lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_PREV_FRAME);
      KIT_CALL_NOADDR(3, joint_motion_pose_by_id);
    }
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, joint_motion_bind_by_id);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS + 4 * reg(R_S4));
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, motion_frame_count);
  {
    const u32 b = layer(reg(R_S0), reg(R_S4));
    set_lf(b, ANIM_LAYER_END, freg(0));
    looping_from(b, reg(R_S1));
    set_lf(b, ANIM_LAYER_LOOP_START, psp_load_float(reg(R_S1) + ANIM_MOTION_LOOP_START));
    set_lf(b, ANIM_LAYER_FRAME, static_cast<f32>(static_cast<s32>(reg(R_S2))));
    psp_store_u32(b + ANIM_LAYER_MOTION, reg(R_S1));
    if (reg(R_S3) == 0) {
      psp_store_u32(b + ANIM_LAYER_FADE_COUNT, 0);
      psp_store_u8(b + ANIM_LAYER_GATE, 0);
    } else {
      const bool negative = kit::slt(reg(R_S3), 0) != 0;
      const u32 n = negative ? 0u - reg(R_S3) : reg(R_S3);
      psp_store_u8(b + ANIM_LAYER_GATE, negative ? 0xFF : 1);
      psp_store_u32(b + ANIM_LAYER_FADE_COUNT, n + 1);
      const f32 step = 1.0f / static_cast<f32>(static_cast<s32>(n + 1));
      set_lf(b, ANIM_LAYER_FADE_STEP, step);
      set_lf(b, ANIM_LAYER_FADE_PROGRESS, step);
    }
    flags_or(b, ANIM_LAYER_FLAG_ADVANCED);
    if (reg(R_S4) == 0) zero_root(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The cross-fade curve 3s^2 - 2s^3 through hermite_interpolate: f12 = s, then f0 = w.
#define ANIM_FADE_WEIGHT(N, S)          \
  do {                                  \
    freg(12) = (S);                     \
    freg(13) = 0.0f;                    \
    freg(14) = 0.0f;                    \
    freg(15) = 0.0f;                    \
    freg(16) = 1.0f;                    \
    freg(17) = 1.0f;                    \
    freg(18) = 0.0f;                    \
    KIT_CALL_NOADDR(N, hermite_interpolate); \
  } while (0)

// Pose layer s4 of the skeleton s1 in slot SLOT at frame FRAME.
#define ANIM_POSE(N, SLOT, FRAME)            \
  do {                                       \
    reg(R_A0) = reg(R_S1);                   \
    reg(R_A1) = reg(R_S4);                   \
    reg(R_A2) = (SLOT);                      \
    freg(12) = (FRAME);                      \
    KIT_CALL_NOADDR(N, joint_motion_pose_by_id); \
  } while (0)

// Blend layer s4 with slot-0 weight W0 and slot-1 weight W1.
#define ANIM_BLEND(N, W0, W1)          \
  do {                                 \
    reg(R_A0) = reg(R_S1);             \
    reg(R_A1) = reg(R_S4);             \
    freg(12) = (W0);                   \
    freg(13) = (W1);                   \
    KIT_CALL_NOADDR(N, joint_blend_by_id); \
  } while (0)

// 0x088637c4 animator_layers_step: a0 animator; poses and advances every layer in use; v0 = 1
// when a layer took a normal, end or loop step. The animator in s0, bound root 0 in s1, the top
// joint's slot-0 pose in s3, the layer in s4, the result in s5; the blend weight in f20.
constexpr kit::frame_layout ANIMATOR_LAYERS_STEP_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
KIT_ENTRIES(animator_layers_step, inner(0x0886380c));
KIT_BODY(animator_layers_step) {
  KIT_BEGIN(animator_layers_step);
  KIT_FRAME_OPEN(ANIMATOR_LAYERS_STEP_FRAME);
  psp_store_float(reg(R_SP) + 24, freg(20));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS);
  reg(R_S3) = psp_load_u32(reg(R_S1) + MODEL_JOINT_CHILD) + MODEL_JOINT_SLOT0;
  reg(R_S5) = 0;
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x0886380c);  // the layer loop
    if (reg(R_S4) >= psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_LAYER_COUNT)) break;
    psp_store_u8(layer(reg(R_S0), reg(R_S4)) + ANIM_LAYER_CAPTURED, 0);
    if (psp_load_u8(layer(reg(R_S0), reg(R_S4)) + ANIM_LAYER_GATE) != 0) {
      // Cross-fade step.
      ANIM_POSE(1, 0, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FRAME));
      ANIM_FADE_WEIGHT(2, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FADE_PROGRESS));
      freg(20) = freg(0);
      ANIM_BLEND(3, freg(20), 1.0f - freg(20));
      {
        const u32 b = layer(reg(R_S0), reg(R_S4));
        if (reg(R_S4) == 0) zero3(reg(R_S3) + 48);
        set_lf(b, ANIM_LAYER_FADE_PROGRESS, lf(b, ANIM_LAYER_FADE_PROGRESS) + lf(b, ANIM_LAYER_FADE_STEP));
        const u32 count = psp_load_u32(b + ANIM_LAYER_FADE_COUNT) - 1;
        psp_store_u32(b + ANIM_LAYER_FADE_COUNT, count);
        if (static_cast<f32>(static_cast<s32>(count)) <= 0.0f) {
          psp_store_u8(b + ANIM_LAYER_GATE, 0);
          set_lf(b, ANIM_LAYER_FRAME, lf(b, ANIM_LAYER_FRAME) + lf(b, ANIM_LAYER_STEP));
        }
      }
      reg(R_S4) += 1;
      continue;
    }
    {
      const u32 b = layer(reg(R_S0), reg(R_S4));
      const f32 next = lf(b, ANIM_LAYER_FRAME) + lf(b, ANIM_LAYER_STEP);
      reg(R_V1) = next <= lf(b, ANIM_LAYER_END) ? 0 : ((psp_load_u16(b + ANIM_LAYER_FLAGS) & ANIM_LAYER_FLAG_LOOPING) == 0 ? 1 : 2);
    }
    if (reg(R_V1) == 0) {
      // Normal step.
      ANIM_POSE(4, 0, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FRAME));
      if (psp_load_u8(reg(R_S0) + MODEL_ANIMATOR_MIX_FLAGS + reg(R_S4)) != 0) {
        ANIM_POSE(5, 1, lf(layer(reg(R_S0), 1), ANIM_LAYER_FRAME));  // layer 1's frame, whichever layer mixes
        freg(20) = static_cast<f32>(psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_MIX_PERCENT + 2 * reg(R_S4))) / 100.0f;
        ANIM_BLEND(6, 1.0f - freg(20), freg(20));
      }
      {
        const u32 b = layer(reg(R_S0), reg(R_S4));
        if (reg(R_S4) == 0) copy3(reg(R_S0) + ANIM_LAYER_ROOT, reg(R_S3) + 48);
        set_lf(b, ANIM_LAYER_FRAME, lf(b, ANIM_LAYER_FRAME) + lf(b, ANIM_LAYER_STEP));
        reg(R_S5) = 1;
        flags_or(b, ANIM_LAYER_FLAG_ADVANCED);
        if (reg(R_S4) == 0) zero3(reg(R_S3) + 48);
      }
      reg(R_S4) += 1;
      continue;
    }
    if (reg(R_V1) == 1) {
      // End step: hold the end frame.
      set_lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FRAME, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_END));
      ANIM_POSE(7, 0, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FRAME));
      flags_clear(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FLAG_ADVANCED);
      reg(R_S5) = 1;
      if (reg(R_S4) == 0) copy3(reg(R_S0) + ANIM_LAYER_ROOT, reg(R_S3) + 48);
    } else {
      // Loop step: posed at the loop start (less one frame), then shown at the end frame.
      {
        const f32 start = lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_LOOP_START);
        freg(20) = start >= 1.0f ? start - 1.0f : start;
      }
      ANIM_POSE(8, 0, freg(20));
      if (reg(R_S4) == 0) copy3(layer(reg(R_S0), reg(R_S4)) + ANIM_LAYER_ROOT, reg(R_S3) + 48);
      ANIM_POSE(9, 0, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_END));
      {
        const u32 b = layer(reg(R_S0), reg(R_S4));
        set_lf(b, ANIM_LAYER_FRAME, lf(b, ANIM_LAYER_LOOP_START));
        reg(R_S5) = 1;
        flags_clear(b, ANIM_LAYER_FLAG_ADVANCED);
      }
    }
    // The mix tail of the end and loop steps.
    if (psp_load_u8(reg(R_S0) + MODEL_ANIMATOR_MIX_FLAGS + reg(R_S4)) == 0) {
      if (reg(R_S4) == 0) zero3(reg(R_S3) + 48);
    } else {
      ANIM_POSE(10, 1, lf(layer(reg(R_S0), reg(R_S4)), ANIM_LAYER_FRAME));
      freg(20) = static_cast<f32>(psp_load_u16(reg(R_S0) + MODEL_ANIMATOR_MIX_PERCENT + 2 * reg(R_S4))) / 100.0f;
      ANIM_BLEND(11, 1.0f - freg(20), freg(20));
      if (reg(R_S4) == 0) copy3(reg(R_S0) + ANIM_LAYER_ROOT, reg(R_S3) + 48);
    }
    reg(R_S4) += 1;
  }
  reg(R_V0) = reg(R_S5);
  freg(20) = psp_load_float(reg(R_SP) + 24);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ANIM_POSE
#undef ANIM_BLEND

// 0x08863b70 animator_root_motion_get: a0 animator, a1 result vector, a2 world matrix; layer
// 0's root displacement of this frame turned by the matrix's rotation and scale. The animator
// in s0, the result in s1, the top joint in s2, the weight in f20; at sp+16 the matrix without
// its translation, at sp+80 and sp+96 the displacements.
constexpr kit::frame_layout ANIMATOR_ROOT_MOTION_GET_FRAME{128, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(animator_root_motion_get) {
  KIT_BEGIN(animator_root_motion_get);
  KIT_FRAME_OPEN(ANIMATOR_ROOT_MOTION_GET_FRAME);
  psp_store_float(reg(R_SP) + 112, freg(20));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(psp_load_u32(reg(R_S0) + MODEL_ANIMATOR_ROOTS) + MODEL_JOINT_CHILD);
  for (u32 k = 0; k < 16; k += 4) psp_store_float(reg(R_S1) + k, 0.0f);
  {
    mm::mat4 l = mm::load(reg(R_A2));
    for (u32 k = 0; k < 4; ++k) l.at(3, k) = 0.0f;
    mm::store(reg(R_SP) + 16, l);
  }
  reg(R_A0) = reg(R_S2);
  if (psp_load_u8(reg(R_S0) + ANIM_LAYER_GATE) == 0) {
    reg(R_A1) = reg(R_SP) + 80;
    reg(R_A2) = 0;
    freg(12) = lf(reg(R_S0), ANIM_LAYER_FRAME) - lf(reg(R_S0), ANIM_LAYER_STEP);
    freg(13) = lf(reg(R_S0), ANIM_LAYER_FRAME);
    KIT_CALL_NOADDR(1, joint_displacement_clamped);
  } else {
    reg(R_A1) = reg(R_SP) + 80;
    reg(R_A2) = 0;
    freg(12) = lf(reg(R_S0), ANIM_LAYER_FRAME);
    freg(13) = lf(reg(R_S0), ANIM_LAYER_FRAME) + lf(reg(R_S0), ANIM_LAYER_STEP);
    KIT_CALL_NOADDR(2, joint_displacement_clamped);
    ANIM_FADE_WEIGHT(3, lf(reg(R_S0), ANIM_LAYER_FADE_PROGRESS));
    freg(20) = freg(0);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_SP) + 96;
    reg(R_A2) = 1;
    freg(12) = lf(reg(R_S0), ANIM_LAYER_PREV_FRAME);
    freg(13) = lf(reg(R_S0), ANIM_LAYER_PREV_FRAME) + lf(reg(R_S0), ANIM_LAYER_STEP);
    KIT_CALL_NOADDR(4, joint_displacement_clamped);
    if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + ANIM_LAYER_GATE)), 0) != 0) {
      psp_store_float(reg(R_S1) + 12, 1.0f);
      goto done;
    }
    for (u32 k = 0; k < 16; k += 4) {
      const f32 w = freg(20);
      psp_store_float(reg(R_SP) + 80 + k, w * psp_load_float(reg(R_SP) + 80 + k) +
                                              (1.0f - w) * psp_load_float(reg(R_SP) + 96 + k));
    }
  }
  {
    const mm::mat4 l = mm::load(reg(R_SP) + 16);
    f32 d[4];
    for (u32 k = 0; k < 4; ++k) d[k] = psp_load_float(reg(R_SP) + 80 + 4 * k);
    for (u32 j = 0; j < 4; ++j) {
      f32 s = d[0] * l.at(0, j);
      for (u32 k = 1; k < 4; ++k) s = s + d[k] * l.at(k, j);
      psp_store_float(reg(R_S1) + 4 * j, s);
    }
  }
done:
  freg(20) = psp_load_float(reg(R_SP) + 112);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ANIM_FADE_WEIGHT

// 0x08864348 animation_frame_window_test: a0 animator, a1 layer, f12 frame t; v0 = 1 when t is
// passed by the layer's next step, 0 while layer 0 cross-fades.
KIT_BODY(animation_frame_window_test) {
  KIT_ENTER(animation_frame_window_test);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A0) + ANIM_LAYER_GATE) == 0) {
    const u32 b = layer(reg(R_A0), reg(R_A1));
    const f32 t = freg(12), cur = lf(b, ANIM_LAYER_FRAME), end = lf(b, ANIM_LAYER_END);
    f32 next = cur + lf(b, ANIM_LAYER_STEP);
    bool wrap = false;
    if (next > end) {
      if ((psp_load_u16(b + ANIM_LAYER_FLAGS) & ANIM_LAYER_FLAG_LOOPING) == 0) {
        next = end;
      } else {
        next = next - end + lf(b, ANIM_LAYER_LOOP_START);
        wrap = true;
      }
    }
    if (!wrap) {
      reg(R_V0) = cur <= t && t < next ? 1 : 0;
    } else {
      reg(R_V0) = cur <= t && next < end ? 1 : 0;
    }
  }
  KIT_RETURN();
}

// 0x08864408 animation_frame_reached_test: a0 animator, a1 layer, f12 t; v0 = 1 when t is not
// above the layer's frame, 0 while layer 0 cross-fades.
KIT_BODY(animation_frame_reached_test) {
  KIT_ENTER(animation_frame_reached_test);
  reg(R_V0) = psp_load_u8(reg(R_A0) + ANIM_LAYER_GATE) == 0 &&
                      freg(12) <= lf(layer(reg(R_A0), reg(R_A1)), ANIM_LAYER_FRAME)
                  ? 1
                  : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
