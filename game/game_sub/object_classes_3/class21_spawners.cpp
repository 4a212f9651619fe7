// The twenty-one spawners of the model-part effect (class 0x21). Each makes the object, runs the
// class's start routine, stores the common head and its own motion flags and parameters, links
// the object as the newest of the list and takes one slot of table B; without a slot the object
// stays listed and takes the spawner's own failure handler record. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/model_part_effect.h"

namespace game::game_sub {
namespace {

// The caller's stack word N (the ninth argument is word 0), read inside the 64-byte frame.
u32 stack_arg(u32 n) { return psp_load_u32(reg(R_SP) + 64 + 4 * n); }

void copy_vector(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

void zero_vector(u32 to) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, 0);
}

}  // namespace

// The spawners' frame (64 bytes): s0 (object) +0, s1..s7 (a0..a3, t0..t2) +4..+28, fp (t3)
// +32, the failure record's copy +36..+44, ra +60.
constexpr u32 CLASS21_FAILURE_COPY = 36;

constexpr kit::frame_layout CLASS21_SPAWN_FRAME{
    64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_FP, 32},
         {R_RA, 60}}};
#define CLASS21_SPAWN_OPEN()                                          \
  KIT_FRAME_OPEN(CLASS21_SPAWN_FRAME);                                \
  reg(R_S1) = reg(R_A0);                                              \
  reg(R_S2) = reg(R_A1);                                              \
  reg(R_S3) = reg(R_A2);                                              \
  reg(R_S4) = reg(R_A3);                                              \
  reg(R_S5) = reg(R_T0);                                              \
  reg(R_S6) = reg(R_T1);                                              \
  reg(R_S7) = reg(R_T2);                                              \
  reg(R_FP) = reg(R_T3);                                              \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                       \
  KIT_CALL_NOADDR(1, new_managed_class21);                            \
  if (reg(R_V0) == 0) {                                               \
    reg(R_V0) = 0xFFFFFFFF;                                           \
    goto done;                                                        \
  }                                                                   \
  reg(R_S0) = reg(R_V0);                                              \
  reg(R_A0) = reg(R_S0);                                              \
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + MODEL_PART_EFFECT_VIRTUAL_START))

// a0 flags, a1 owner, a2 model, a3 second record, t0 group, t1 lifetime, t2 joint.
#define CLASS21_JOINT_HEAD()                                                  \
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S3), reg(R_S4), reg(R_S5), reg(R_S6)); \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S2));                 \
  psp_store_u16(reg(R_S0) + MODEL_PART_EFFECT_JOINT, reg(R_S7))

#define CLASS21_MOTION(FLAGS) psp_store_u16(reg(R_S0) + MODEL_PART_EFFECT_MOTION, (FLAGS))
#define CLASS21_VECTOR(FIELD, FROM) copy_vector(reg(R_S0) + (FIELD), (FROM))
#define CLASS21_WORD(FIELD, VALUE) psp_store_u32(reg(R_S0) + (FIELD), (VALUE))
#define CLASS21_ZERO(FIELD) zero_vector(reg(R_S0) + (FIELD))

// The link, the slot and the result; FAILURE is the spawner's handler record for an object
// without a slot.
#define CLASS21_SPAWN_CLOSE(FAILURE)                                                        \
  managed_object_append(reg(R_S0));                                                         \
  reg(R_A0) = reg(R_S0);                                                                    \
  KIT_CALL_NOADDR(4, model_effect_alloc_slot);                                              \
  if ((reg(R_V0) & 0xFF) != 0) {                                                            \
    reg(R_V0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID);                                \
  } else {                                                                                  \
    MANAGED_STATE_SET(5, reg(R_S0), (FAILURE), reg(R_SP) + CLASS21_FAILURE_COPY);           \
    reg(R_V0) = 0xFFFFFFFF;                                                                 \
  }                                                                                         \
  done:                                                                                     \
  KIT_FRAME_RETURN()

// 0x09cacd60 model_effect_spawn_14: t1 position, t2 rotation, t3 base scale; stack 0 scale
// curve, 1 alpha curve.
KIT_ENTRIES(model_effect_spawn_14);
KIT_BODY(model_effect_spawn_14) {
  KIT_BEGIN(model_effect_spawn_14);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x0014);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_ALPHA_CURVE, stack_arg(1));
  CLASS21_SPAWN_CLOSE(0x09CF6848);
  KIT_END();
}

// 0x09cacf28 managed_object_spawn_effect_a: t1 base position, t2 rotation, t3 base scale;
// stack 0 offset curve, 1 scale curve, 2 colour curve.
KIT_ENTRIES(managed_object_spawn_effect_a);
KIT_BODY(managed_object_spawn_effect_a) {
  KIT_BEGIN(managed_object_spawn_effect_a);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x000D);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(2));
  CLASS21_SPAWN_CLOSE(0x09CF6858);
  KIT_END();
}

// 0x09cad0f8 model_effect_spawn_8d: schedule head; t0 base position, t1 rotation, t2 base
// scale, t3 offset curve; stack 0 scale curve, 1 colour curve, 2 part schedule.
KIT_ENTRIES(model_effect_spawn_8d);
KIT_BODY(model_effect_spawn_8d) {
  KIT_BEGIN(model_effect_spawn_8d);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), 0, reg(R_S4));
  CLASS21_MOTION(0x008D);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S5));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_S7));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCHEDULE, stack_arg(2));
  CLASS21_SPAWN_CLOSE(0x09CF6868);
  KIT_END();
}

// 0x09cad2c8 model_effect_spawn_10d: t1 base position and position, t2 rotation, t3 base
// scale; stack 0 velocity, 1 scale curve, 2 colour curve.
KIT_ENTRIES(model_effect_spawn_10d);
KIT_BODY(model_effect_spawn_10d) {
  KIT_BEGIN(model_effect_spawn_10d);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x010D);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_VELOCITY, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(2));
  CLASS21_SPAWN_CLOSE(0x09CF6878);
  KIT_END();
}

// 0x09cad4a8 spawn_class21_c: t1 base position and position, t2 base rotation, t3 base scale;
// stack 0 velocity, 1 spin, 2 scale curve, 3 colour curve; rotation zero.
KIT_ENTRIES(spawn_class21_c);
KIT_BODY(spawn_class21_c) {
  KIT_BEGIN(spawn_class21_c);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x030F);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_VELOCITY, stack_arg(0));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(3));
  CLASS21_ZERO(MODEL_PART_EFFECT_ROTATION);
  CLASS21_SPAWN_CLOSE(0x09CF6888);
  KIT_END();
}

// 0x09cad6a8 managed_object_spawn_effect_c: t1 base position, t2 rotation, t3 base scale;
// stack 0 offset curve, 1 scale curve, 2 alpha curve.
KIT_ENTRIES(managed_object_spawn_effect_c);
KIT_BODY(managed_object_spawn_effect_c) {
  KIT_BEGIN(managed_object_spawn_effect_c);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x0015);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_ALPHA_CURVE, stack_arg(2));
  CLASS21_SPAWN_CLOSE(0x09CF6898);
  KIT_END();
}

// 0x09cad878 model_effect_spawn_17: t1 base position, t2 base rotation, t3 base scale; stack 0
// offset curve, 1 rotation curve, 2 scale curve, 3 alpha curve. The rotation keeps the
// factory's zeros.
KIT_ENTRIES(model_effect_spawn_17);
KIT_BODY(model_effect_spawn_17) {
  KIT_BEGIN(model_effect_spawn_17);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x0017);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_ROTATION_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_ALPHA_CURVE, stack_arg(3));
  CLASS21_SPAWN_CLOSE(0x09CF68A8);
  KIT_END();
}

// 0x09cada50 managed_object_spawn_effect_b: t1 base position, t2 base rotation, t3 base scale;
// stack 0 offset curve, 1 spin, 2 scale curve, 3 alpha curve; rotation zero.
KIT_ENTRIES(managed_object_spawn_effect_b);
KIT_BODY(managed_object_spawn_effect_b) {
  KIT_BEGIN(managed_object_spawn_effect_b);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x0217);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(0));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_ALPHA_CURVE, stack_arg(3));
  CLASS21_ZERO(MODEL_PART_EFFECT_ROTATION);
  CLASS21_SPAWN_CLOSE(0x09CF68B8);
  KIT_END();
}

// 0x09cadc38 model_effect_spawn_0f: t1 base position, t2 base rotation, t3 base scale; stack 0
// offset curve, 1 rotation curve, 2 scale curve, 3 colour curve; rotation zero.
KIT_ENTRIES(model_effect_spawn_0f);
KIT_BODY(model_effect_spawn_0f) {
  KIT_BEGIN(model_effect_spawn_0f);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x000F);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_ROTATION_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(3));
  CLASS21_ZERO(MODEL_PART_EFFECT_ROTATION);
  CLASS21_SPAWN_CLOSE(0x09CF68C8);
  KIT_END();
}

// 0x09cade18 spawn_class21: t1 base position, t2 base rotation, t3 base scale; stack 0 offset
// curve, 1 spin, 2 scale curve, 3 colour curve; rotation zero.
KIT_ENTRIES(spawn_class21);
KIT_BODY(spawn_class21) {
  KIT_BEGIN(spawn_class21);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x020F);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(0));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(3));
  CLASS21_ZERO(MODEL_PART_EFFECT_ROTATION);
  CLASS21_SPAWN_CLOSE(0x09CF68D8);
  KIT_END();
}

// 0x09cae000 model_effect_spawn_28f: schedule head; t0 base position, t1 base rotation, t2
// base scale, t3 offset curve; stack 0 spin, 1 scale curve, 2 colour curve, 3 part schedule;
// rotation zero.
KIT_ENTRIES(model_effect_spawn_28f);
KIT_BODY(model_effect_spawn_28f) {
  KIT_BEGIN(model_effect_spawn_28f);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), 0, reg(R_S4));
  CLASS21_MOTION(0x028F);
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_POSITION, reg(R_S5));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_S7));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_SCHEDULE, stack_arg(3));
  CLASS21_ZERO(MODEL_PART_EFFECT_ROTATION);
  CLASS21_SPAWN_CLOSE(0x09CF68E8);
  KIT_END();
}

// 0x09cae1f0 model_effect_spawn_20e: t1 position, t2 base rotation, t3 base scale; stack 0
// spin, 1 scale curve, 2 colour curve; rotation zero.
KIT_ENTRIES(model_effect_spawn_20e);
KIT_BODY(model_effect_spawn_20e) {
  KIT_BEGIN(model_effect_spawn_20e);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x020E);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(2));
  CLASS21_ZERO(MODEL_PART_EFFECT_ROTATION);
  CLASS21_SPAWN_CLOSE(0x09CF68F8);
  KIT_END();
}

// 0x09cae3d0 spawn_class21_b: t1 position, t2 rotation, t3 base scale; stack 0 scale curve,
// 1 colour curve.
KIT_ENTRIES(spawn_class21_b);
KIT_BODY(spawn_class21_b) {
  KIT_BEGIN(spawn_class21_b);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x000C);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(1));
  CLASS21_SPAWN_CLOSE(0x09CF6908);
  KIT_END();
}

// 0x09cae598 model_effect_spawn_100c: joint head; t3 joint offset; stack 0 rotation, 1 base
// scale, 2 scale curve, 3 colour curve.
KIT_ENTRIES(model_effect_spawn_100c);
KIT_BODY(model_effect_spawn_100c) {
  KIT_BEGIN(model_effect_spawn_100c);
  CLASS21_SPAWN_OPEN();
  CLASS21_JOINT_HEAD();
  CLASS21_MOTION(0x100C);
  CLASS21_VECTOR(MODEL_PART_EFFECT_VELOCITY, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, stack_arg(0));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(3));
  CLASS21_SPAWN_CLOSE(0x09CF6918);
  KIT_END();
}

// 0x09cae770 model_effect_spawn_100d: joint head; t3 rotation; stack 0 base scale, 1 offset
// curve, 2 scale curve, 3 colour curve; joint offset zero.
KIT_ENTRIES(model_effect_spawn_100d);
KIT_BODY(model_effect_spawn_100d) {
  KIT_BEGIN(model_effect_spawn_100d);
  CLASS21_SPAWN_OPEN();
  CLASS21_JOINT_HEAD();
  CLASS21_MOTION(0x100D);
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(3));
  CLASS21_ZERO(MODEL_PART_EFFECT_VELOCITY);
  CLASS21_SPAWN_CLOSE(0x09CF6928);
  KIT_END();
}

// 0x09cae948 model_effect_spawn_120f: joint head; t3 rotation; stack 0 base scale, 1 offset
// curve, 2 spin, 3 scale curve, 4 colour curve; joint offset zero.
KIT_ENTRIES(model_effect_spawn_120f);
KIT_BODY(model_effect_spawn_120f) {
  KIT_BEGIN(model_effect_spawn_120f);
  CLASS21_SPAWN_OPEN();
  CLASS21_JOINT_HEAD();
  CLASS21_MOTION(0x120F);
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_OFFSET_CURVE, stack_arg(1));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(3));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(4));
  CLASS21_ZERO(MODEL_PART_EFFECT_VELOCITY);
  CLASS21_SPAWN_CLOSE(0x09CF6938);
  KIT_END();
}

// 0x09caeb30 spawn_class21_m104c: joint head; t3 joint offset; stack 0 rotation, 1 base scale,
// 2 scale curve, 3 colour curve, 4 V-offset curve.
KIT_ENTRIES(spawn_class21_m104c);
KIT_BODY(spawn_class21_m104c) {
  KIT_BEGIN(spawn_class21_m104c);
  CLASS21_SPAWN_OPEN();
  CLASS21_JOINT_HEAD();
  CLASS21_MOTION(0x104C);
  CLASS21_VECTOR(MODEL_PART_EFFECT_VELOCITY, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, stack_arg(0));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(3));
  CLASS21_WORD(MODEL_PART_EFFECT_V_CURVE, stack_arg(4));
  CLASS21_SPAWN_CLOSE(0x09CF6948);
  KIT_END();
}

// 0x09caed10 spawn_class21_m002e: t1 position, t2 base rotation, t3 base scale; stack 0 rotation
// curve, 1 scale curve, 2 colour curve, 3 U-offset curve.
KIT_ENTRIES(spawn_class21_m002e);
KIT_BODY(spawn_class21_m002e) {
  KIT_BEGIN(spawn_class21_m002e);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x002E);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_ROTATION_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_U_CURVE, stack_arg(3));
  CLASS21_SPAWN_CLOSE(0x09CF6958);
  KIT_END();
}

// 0x09caeee8 spawn_class21_m004c: t1 position, t2 rotation, t3 base scale; stack 0 scale curve,
// 1 colour curve, 2 V-offset curve.
KIT_ENTRIES(spawn_class21_m004c);
KIT_BODY(spawn_class21_m004c) {
  KIT_BEGIN(spawn_class21_m004c);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x004C);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_V_CURVE, stack_arg(2));
  CLASS21_SPAWN_CLOSE(0x09CF6968);
  KIT_END();
}

// 0x09caf0b8 spawn_class21_m004e: t1 position, t2 base rotation, t3 base scale; stack 0 rotation
// curve, 1 scale curve, 2 colour curve, 3 V-offset curve.
KIT_ENTRIES(spawn_class21_m004e);
KIT_BODY(spawn_class21_m004e) {
  KIT_BEGIN(spawn_class21_m004e);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x004E);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_WORD(MODEL_PART_EFFECT_ROTATION_CURVE, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_COLOUR_CURVE, stack_arg(2));
  CLASS21_WORD(MODEL_PART_EFFECT_V_CURVE, stack_arg(3));
  CLASS21_SPAWN_CLOSE(0x09CF6978);
  KIT_END();
}

// 0x09caf290 spawn_class21_m0226: t1 position, t2 rotation (its start), t3 base scale; stack 0
// spin, 1 scale curve, 2 U-offset curve.
KIT_ENTRIES(spawn_class21_m0226);
KIT_BODY(spawn_class21_m0226) {
  KIT_BEGIN(spawn_class21_m0226);
  CLASS21_SPAWN_OPEN();
  KIT_CALL_NOADDR_WITH(3, model_effect_set_params, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
                       reg(R_S5));
  CLASS21_MOTION(0x0226);
  CLASS21_VECTOR(MANAGED_OBJECT_POSITION, reg(R_S6));
  CLASS21_VECTOR(MODEL_PART_EFFECT_ROTATION, reg(R_S7));
  CLASS21_VECTOR(MODEL_PART_EFFECT_BASE_SCALE, reg(R_FP));
  CLASS21_VECTOR(MODEL_PART_EFFECT_SPIN, stack_arg(0));
  CLASS21_WORD(MODEL_PART_EFFECT_SCALE_CURVE, stack_arg(1));
  CLASS21_WORD(MODEL_PART_EFFECT_U_CURVE, stack_arg(2));
  CLASS21_SPAWN_CLOSE(0x09CF6988);
  KIT_END();
}

#undef CLASS21_SPAWN_OPEN
#undef CLASS21_JOINT_HEAD
#undef CLASS21_MOTION
#undef CLASS21_VECTOR
#undef CLASS21_WORD
#undef CLASS21_ZERO
#undef CLASS21_SPAWN_CLOSE

}  // namespace game::game_sub
