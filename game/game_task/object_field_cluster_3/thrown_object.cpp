// The ThrownObject's methods: its launch from the thrower's joint, the per-step scale, roll and
// trail, its queueing and its tinted, translucent, camera-facing draw, and the one-line entries
// of its virtual table. Game thread only, under the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/work_area.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_field_cluster_3/thrown_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/game_task/task_slot.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SHARED_MODEL = 0x19040;
constexpr u32 SHARED_RESOURCE = 0x19460;
constexpr u32 MODEL_VECTOR = 16;
constexpr u32 TRAIL_CLASS = 0x210D;
constexpr u32 TRAIL_PART = 85;
constexpr u32 TRAIL_MODE = 6;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 KIND_WITH_HAND_JOINT = 79;
constexpr u32 HAND_JOINT = 11;
constexpr u32 THROW_JOINT = 6;
constexpr u32 DRAW_LAYER = 7;
constexpr u32 MESH_GROUP = 96;
constexpr u32 MESH_BLEND = 2;
constexpr u32 TINT_R = 255, TINT_G = 149, TINT_B = 0;
constexpr u32 TINT_ALPHA = 192;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006;   // passes alpha > 0
constexpr u32 GE_DEPTH_WRITE_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITE_ON = 0xE7000000;
constexpr u32 GE_ALPHA_TEST_HALF = 0xDBFF8007;  // passes alpha >= 0x80

void store4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

}  // namespace

// The four forwarders pass the call on, arguments unchanged, to slot +40 of the object's own
// virtual table; its result is theirs.
// 0x09b9f138 object_forward_slot40_a
KIT_BODY(object_forward_slot40_a) {
  KIT_ENTER(object_forward_slot40_a);
  KIT_JUMP(psp_load_u32(psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b9f148 object_forward_slot40_b
KIT_BODY(object_forward_slot40_b) {
  KIT_ENTER(object_forward_slot40_b);
  KIT_JUMP(psp_load_u32(psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b9f158 object_forward_slot40_c
KIT_BODY(object_forward_slot40_c) {
  KIT_ENTER(object_forward_slot40_c);
  KIT_JUMP(psp_load_u32(psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b9f168 thrown_object_reset_vector
KIT_BODY(thrown_object_reset_vector) {
  KIT_ENTER(thrown_object_reset_vector);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b9f170 object_forward_slot40_d
KIT_BODY(object_forward_slot40_d) {
  KIT_ENTER(object_forward_slot40_d);
  KIT_JUMP(psp_load_u32(psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b9f180 thrown_object_noop
KIT_BODY(thrown_object_noop) {
  KIT_ENTER(thrown_object_noop);
  KIT_RETURN();
}

// 0x09b9f188 thrown_object_draw_item: a0 object, a1 its TaskSlot. In the current area only: the
// shared model's mesh group 96, orange at alpha 192, scaled by +256..+264, rolled by +288, facing
// the camera at the slot's point, with depth writes off and any alpha passing. s0 the object, s1
// the slot, s2 the shared model; the matrix at +16.
constexpr kit::frame_layout FRAME_OF_THROWN_OBJECT_DRAW_ITEM{96, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_RA, 92}}};
KIT_ENTRIES(thrown_object_draw_item);
KIT_BODY(thrown_object_draw_item) {
  KIT_BEGIN(thrown_object_draw_item);
  KIT_FRAME_OPEN(FRAME_OF_THROWN_OBJECT_DRAW_ITEM);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (!task_object_in_current_area(kit::reg(R_S0))) goto done;
  ge_emit(GE_ALPHA_TEST_ANY);
  ge_emit(GE_DEPTH_WRITE_OFF);
  {
    const u32 o = kit::reg(R_S0);
    const f32 sx = psp_load_float(o + THROWN_OBJECT_SCALE);
    const f32 sy = psp_load_float(o + THROWN_OBJECT_SCALE + 4);
    const f32 sz = psp_load_float(o + THROWN_OBJECT_SCALE + 8);
    const task_angle::M3 scale = {{{sx, 0, 0}, {0, sy, 0}, {0, 0, sz}}};
    const task_angle::M3 turn =
        task_angle::multiply(scale, task_angle::turn_z(task_angle::word_radians(psp_load_u16(o + THROWN_OBJECT_ROLL))));
    const u32 slot = kit::reg(R_S1);
    task_angle::store_matrix(kit::reg(R_SP) + 16, turn, psp_load_float(slot + TASK_SLOT_POSITION),
                             psp_load_float(slot + TASK_SLOT_POSITION + 4), psp_load_float(slot + TASK_SLOT_POSITION + 8));
    game_sub::camera_facing::face_camera(kit::reg(R_SP) + 16);
  }
  kit::reg(R_S2) = psp_load_u32(OBJECT_MANAGER_PTR) + SHARED_MODEL;
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = kit::reg(R_S2) + MODEL_VECTOR;
  KIT_CALL_NOADDR(1, eboot::world_matrix_translate_load);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = MESH_GROUP;
  kit::reg(R_A2) = MESH_BLEND;
  KIT_CALL_NOADDR(2, eboot::model_set_word4);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = MESH_GROUP;
  kit::reg(R_A2) = TINT_R;
  kit::reg(R_A3) = TINT_G;
  kit::reg(R_T0) = TINT_B;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = MESH_GROUP;
  kit::reg(R_A2) = TINT_R;
  kit::reg(R_A3) = TINT_G;
  kit::reg(R_T0) = TINT_B;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = MESH_GROUP;
  kit::reg(R_A2) = TINT_ALPHA;
  KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + SHARED_RESOURCE;
  kit::reg(R_A3) = MESH_GROUP;
  KIT_CALL_NOADDR(6, eboot::model_draw);
  ge_emit(GE_DEPTH_WRITE_ON);
  ge_emit(GE_ALPHA_TEST_HALF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9f4c0 thrown_object_queue_draw: a0 object, a1 flag (its low byte). The slot goes into layer
// 7 unless it is marked; a zero flag marks it. Then the base class's version with a0 and a1 as they
// came. s0 the object, s1 the flag byte, s2 the slot, s3 a1.
constexpr kit::frame_layout FRAME_OF_THROWN_OBJECT_QUEUE_DRAW{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(thrown_object_queue_draw);
KIT_BODY(thrown_object_queue_draw) {
  KIT_BEGIN(thrown_object_queue_draw);
  KIT_FRAME_OPEN(FRAME_OF_THROWN_OBJECT_QUEUE_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  if (kit::reg(R_S2) != 0 && (psp_load_u32(kit::reg(R_S2) + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) == 0) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = DRAW_LAYER;
    kit::reg(R_A2) = kit::reg(R_S2);
    kit::reg(R_A3) = kit::reg(R_S2) + TASK_SLOT_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, eboot::render_queue_insert_by_depth);
    if (kit::reg(R_S1) == 0) {
      psp_store_u32(kit::reg(R_S2) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_S2) + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(2, task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9f548 thrown_object_launch_from: a0 object, a1 thrower. Unless the variant +13 keeps the
// setup's position, the object starts at the thrower's joint (11 for kind 79, else 6); it copies
// the thrower's angle words and flies along yaw + the offset +244 (a 32-bit sum) at the launch
// speed. s0 the object, s1 the thrower; the joint's position at +16.
constexpr kit::frame_layout FRAME_OF_THROWN_OBJECT_LAUNCH_FROM{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(thrown_object_launch_from);
KIT_BODY(thrown_object_launch_from) {
  KIT_BEGIN(thrown_object_launch_from);
  KIT_FRAME_OPEN(FRAME_OF_THROWN_OBJECT_LAUNCH_FROM);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_SP) + 16;
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_WITH_HAND_JOINT ? HAND_JOINT : THROW_JOINT;
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + i, psp_load_float(kit::reg(R_SP) + 16 + i));
    }
  }
  {
    const u32 o = kit::reg(R_S0);
    const u32 thrower = kit::reg(R_S1);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(o + TASK_OBJECT_ANGLE_X + i, psp_load_u32(thrower + GAME_ACTOR_PITCH + i));
    }
    // The sum wraps as a 32-bit word, read signed; sine and cosine take any multiple of a turn.
    const u32 angle = kit::add(psp_load_u32(o + TASK_OBJECT_ANGLE_Y), psp_load_u16(o + THROWN_OBJECT_YAW_OFFSET));
    const f32 a = task_angle::signed_word_radians(angle);
    const f32 s = vec::vsin(a), c = vec::vcos(a);
    // (0, 0, 1, 1) turned about the vertical: x' = 0 cos + 1 sin, z' = 1 cos - 0 sin.
    store4(o + THROWN_OBJECT_LAUNCH, 0.0f * c + 1.0f * s, 0.0f, 1.0f * c - 0.0f * s, 1.0f);
    const f32 speed = psp_load_float(o + THROWN_OBJECT_SPEED);
    psp_store_float(o + THROWN_OBJECT_LAUNCH, psp_load_float(o + THROWN_OBJECT_LAUNCH) * speed);
    psp_store_float(o + THROWN_OBJECT_LAUNCH + 8, psp_load_float(o + THROWN_OBJECT_LAUNCH + 8) * speed);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9f6d0 thrown_object_animate: a0 object. The scale from the key curve at the step count times
// the size, the roll stepped, and on every fourth step (signed remainder 0) one trail effect of
// class 0x210D, rolled at random; then the count advances. s0 the object (the frame holds the four
// stack arguments at +0..+12, the vectors t2 +16, t3 +32, zero +48, the trail angle +64; s0 +96, ra
// +108).
constexpr kit::frame_layout FRAME_OF_THROWN_OBJECT_ANIMATE{112, {{R_S0, 96}, {R_RA, 108}}};
KIT_ENTRIES(thrown_object_animate);
KIT_BODY(thrown_object_animate) {
  KIT_BEGIN(thrown_object_animate);
  KIT_FRAME_OPEN(FRAME_OF_THROWN_OBJECT_ANIMATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = THROWN_OBJECT_SCALE_CURVE;
  kit::reg(R_A2) = kit::reg(R_S0) + THROWN_OBJECT_SCALE;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + THROWN_OBJECT_FRAME))));
  KIT_CALL_NOADDR(1, eboot::game_data_lookup_entry_a);
  {
    const u32 o = kit::reg(R_S0);
    const f32 size = psp_load_float(o + THROWN_OBJECT_SIZE);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(o + THROWN_OBJECT_SCALE + i, psp_load_float(o + THROWN_OBJECT_SCALE + i) * size);
    }
    psp_store_u16(o + THROWN_OBJECT_ROLL,
                  kit::add(psp_load_u16(o + THROWN_OBJECT_ROLL), psp_load_u16(o + THROWN_OBJECT_ROLL_STEP)) & 0xFFFF);
  }
  if (kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + THROWN_OBJECT_FRAME))) % 4 == 0) {
    kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    kit::reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(2, eboot::random16);
    {
      const u32 o = kit::reg(R_S0);
      const u32 sp = kit::reg(R_SP);
      const f32 size = psp_load_float(o + THROWN_OBJECT_SIZE);
      store4(sp + 16, 0.0f, 0.0f, task_angle::word_radians(kit::reg(R_V0)), 0.0f);
      store4(sp + 32, size, size, size, size);
      store4(sp + 48, 0.0f, 0.0f, 0.0f, 0.0f);
      store4(sp + 64, 0.0f, 0.0f, task_angle::word_radians(psp_load_u16(o + THROWN_OBJECT_TRAIL_ANGLE)), 0.0f);
      psp_store_u32(sp + 0, sp + 48);
      psp_store_u32(sp + 4, sp + 64);
      psp_store_u32(sp + 8, TRAIL_RECORD_A);
      psp_store_u32(sp + 12, TRAIL_RECORD_B);
      const u32 om = psp_load_u32(OBJECT_MANAGER_PTR);
      kit::reg(R_A0) = TRAIL_CLASS;
      kit::reg(R_A1) = om + SHARED_MODEL;
      kit::reg(R_A2) = om + SHARED_RESOURCE;
      kit::reg(R_A3) = TRAIL_PART;
      kit::reg(R_T0) = TRAIL_MODE;
      kit::reg(R_T1) = o + TASK_OBJECT_POSITION;
      kit::reg(R_T2) = sp + 16;
      kit::reg(R_T3) = sp + 32;
    }
    KIT_CALL_NOADDR(3, game_sub::spawn_class21_c);
  }
  psp_store_u16(kit::reg(R_S0) + THROWN_OBJECT_FRAME, kit::add(psp_load_u16(kit::reg(R_S0) + THROWN_OBJECT_FRAME), 1) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
