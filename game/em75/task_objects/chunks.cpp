// The em75 overlay's chunk task objects (class code 44): variant 1 a spinning fan chunk thrown
// from a joint, variant 3 a ring chunk leaving a fixed point of the monster's model. The class's
// constructor, destructor, initialiser, start with its random flight and its TaskSlot, the draw
// and queue of the slot, the finish, the disarm, the forwarders and the reset. Game thread only,
// while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em75/task_objects/task_object_shapes.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_chunk_flight_params.h"
#include "game_records/em75/em75_chunk_ring_params.h"
#include "game_records/em75/em75_task_object_c.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace task_shapes;
namespace forms = game_task::task_forms;
namespace vec = game_task::vec;

constexpr u32 CLASS_C = 44, FLAGS_C = 0x200;
constexpr u32 FAN = 1, RING = 3;
constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 SLOT_UNQUEUED = 4;  // in a TaskSlot's flags: not to be queued
constexpr u32 RENDER_LAYER = 5, MESH_GROUP_FAN = 41, MESH_GROUP_RING = 3, ROTATION_ORDER = 6;
// The fixed point of the monster's model that ring chunks leave from.
constexpr u32 RING_POINT_X = 0xC25A0FF9, RING_POINT_Y = 0x440BFE98, RING_POINT_Z = 0x43DDC9DB;

// The chunks' images by their place.
enum : u32 { C_NO_OWNER, C_FAN_CALLBACK, C_FAN_NO_SLOT, C_RING_CALLBACK, C_RING_NO_SLOT, C_STARTED, C_FINISHED = 11 };
u32 image(u32 which) { return EM75_TASK_C_IMAGES + STATE_IMAGE * which; }

// A signed angle word in 65,536ths of a turn as radians.
f32 radians(u32 w) { return static_cast<f32>(kit::as_signed(w)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }
// The remainder of a signed division; a divisor of 0 leaves the dividend.
u32 remainder(u32 a, u32 b) {
  if (b == 0) return a;
  kit::div(a, b);
  return guest_regs.hi;
}
u32 slot_of(u32 o) { return psp_load_u32(o + TASK_OBJECT_DRAW_ENTRY); }
u32 alpha_of(u32 o) {
  return kit::trunc_w(psp_load_float(o + EM75_TASK_OBJECT_C_OPACITY) * 255.0f) & 0xFF;  // low byte of the truncation
}

// The start's frame: the draw matrix or the state image's copy +16..+79, s0 +80, s1 +84, ra +92.
constexpr u32 BIG_FRAME = 96, FRAME_BIG_COPY = 16, MATRIX = 16, BIG_S0 = 80, BIG_S1 = 84, BIG_RA = 92;
// The draw's frame: the matrix +16, the ring's scale +80, the material words +96, s0 +112, s1
// +116, ra +124.
constexpr u32 DRAW_FRAME = 128, DRAW_MATRIX = 16, FRAME_DRAW_SCALE = 80, FRAME_DRAW_KEEP = 96, DRAW_S0 = 112, DRAW_S1 = 116,
              DRAW_RA = 124;

}  // namespace

#define EM75_C_STATE(N, WHICH, COPY_AT) EM75_TASK_STATE(N, image(WHICH), COPY_AT)

// 0x09d4c9b0 em75_task_c_construct: a0 the zero-filled block; v0 the object.
EM75_TASK_CONSTRUCT(em75_task_c_construct, EM75_TASK_C_CLASS, (void)0)

// 0x09d4c9e8 em75_task_c_destruct: a0 the object or 0, a1 the flag (signed halfword); the slot
// freed first; v0 = a0.
KIT_BODY(em75_task_c_destruct) {
  KIT_BEGIN(em75_task_c_destruct);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM75_TASK_C_CLASS);
    if (slot_of(reg(R_S0)) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = slot_of(reg(R_S0));
      KIT_CALL_NOADDR(1, game_task::task_slot_free);
      psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4ca68 em75_task_c_init: a0 the object, a1 the owner, a2 the joint, a3 the variant, t0 the
// pitch, t1 the yaw offset, t2 the type, f12 the scale, f13 the speed factor. The angles, the
// start point (the joint, or for a ring chunk the fixed point of the owner's model) pushed 40
// along the owner's facing, the scale, the owner's bytes cleared, linked at the head.
KIT_BODY(em75_task_c_init) {
  KIT_BEGIN(em75_task_c_init);
  KIT_FRAME_OPEN(task_frame(BIG_FRAME, BIG_S0, BIG_S1, BIG_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 o = reg(R_S0), owner = reg(R_S1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_C);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A3));
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    psp_store_u32(o + TASK_OBJECT_OWNER, owner);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, reg(R_T0) & 0xFFFF);
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, kit::add(psp_load_u32(owner + GAME_ACTOR_YAW), reg(R_T1) & 0xFFFF));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, 0);
    psp_store_u8(o + EM75_TASK_OBJECT_C_TYPE, reg(R_T2) & 0xFF);
    psp_store_float(o + EM75_TASK_OBJECT_C_SPEED_FACTOR, guest_regs.f[13]);
    psp_store_float(reg(R_SP) + FRAME_BIG_COPY, guest_regs.f[12]);  // the scale lives across the joint query
    reg(R_A0) = owner;
    reg(R_A1) = o + EM75_TASK_OBJECT_C_START;
    reg(R_A2) = kit::sext16(reg(R_A2));
  }
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  {
    const u32 o = reg(R_S0), owner = reg(R_S1), start = o + EM75_TASK_OBJECT_C_START;
    if (psp_load_u8(o + TASK_OBJECT_KIND) == RING) {
      const f32 l[3] = {std::bit_cast<f32>(RING_POINT_X), std::bit_cast<f32>(RING_POINT_Y), std::bit_cast<f32>(RING_POINT_Z)};
      for (u32 j = 0; j < 3; ++j) {
        const f32 p = l[0] * psp_load_float(owner + 16 + 4 * j) + l[1] * psp_load_float(owner + 32 + 4 * j) +
                      l[2] * psp_load_float(owner + 48 + 4 * j) + psp_load_float(owner + 64 + 4 * j);
        psp_store_float(start + 4 * j, p);
      }
    }
    const f32 a = radians(psp_load_u32(owner + GAME_ACTOR_YAW));
    psp_store_float(start, psp_load_float(start) + 40.0f * vec::vcos(a));
    psp_store_float(start + 4, psp_load_float(start + 4) + 0.0f);
    psp_store_float(start + 8, psp_load_float(start + 8) + -40.0f * vec::vsin(a));
    const f32 s = psp_load_float(reg(R_SP) + FRAME_BIG_COPY);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(o + EM75_TASK_OBJECT_C_SCALE + i, s);
    psp_store_float(o + EM75_TASK_OBJECT_C_SCALE + 12, 0.0f);
  }
  forms::init_owner_done(reg(R_S0), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The chunk's TaskSlot with the callback image CALLBACK; without one the image FAIL and the
// start ends (calls N0, N1).
#define EM75_C_SLOT(N, CALLBACK, FAIL)                                                          \
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                            \
  KIT_CALL_NOADDR(N##0, game_task::task_slot_alloc);                                            \
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));                                 \
  if (reg(R_V0) == 0) {                                                                         \
    EM75_C_STATE(N##1, FAIL, FRAME_BIG_COPY);                                                         \
    goto done;                                                                                  \
  }                                                                                             \
  if ((psp_load_u32(image(CALLBACK)) | psp_load_u32(image(CALLBACK) + 4) | psp_load_u32(image(CALLBACK) + 8)) != 0) { \
    psp_store_u32(reg(R_V0) + TASK_SLOT_TARGET, reg(R_S0));                                     \
    task_object_copy_words(reg(R_V0) + TASK_SLOT_DRAW_RECORD, image(CALLBACK), 3);              \
  }

// random16 on stream 1 into the frame word at SLOT (call N).
#define EM75_C_DRAW(N, SLOT)                         \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);           \
  reg(R_A1) = 1;                                     \
  KIT_CALL_NOADDR(N, eboot::random16);               \
  psp_store_u32(sp_at(SLOT), reg(R_V0) & 0xFFFF)

// 0x09d4d060 em75_task_c_start: a0 the object. With its owner found again: flag 0x200, the
// variant's row and word, the counters and opacity; a ring chunk takes its type's pitch and
// velocity, a fan chunk a random spin, orientation and flight; then the TaskSlot (none: the
// variant's no-slot state), a serial, slot +36 and the flying state.
KIT_BODY(em75_task_c_start) {
  KIT_BEGIN(em75_task_c_start);
  KIT_FRAME_OPEN(task_frame(BIG_FRAME, BIG_S0, BIG_S1, BIG_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (reg(R_S1) == 0) {
    EM75_C_STATE(1, C_NO_OWNER, FRAME_BIG_COPY);
    goto done;
  }
  EM75_TASK_ROW(2, FLAGS_C, variant(reg(R_S0)), EM75_TASK_C_ROWS, EM75_TASK_C_WORDS);
  {
    const u32 o = reg(R_S0);
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, 0);
    psp_store_u16(o + EM75_TASK_OBJECT_C_FLIGHT_TIME, 0);
    psp_store_float(o + EM75_TASK_OBJECT_C_OPACITY, 1.0f);
    psp_store_u8(o + EM75_TASK_OBJECT_C_DISARMED, 0);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(o + EM75_TASK_OBJECT_C_OFFSET + i, 0);
  }
  if (variant(reg(R_S0)) == RING) {
    {
      const u32 o = reg(R_S0);
      const u32 row = EM75_TASK_C_RING_PARAMS + EM75_CHUNK_RING_PARAMS_SIZE * psp_load_u8(o + EM75_TASK_OBJECT_C_TYPE);
      const u32 angles = o + EM75_TASK_OBJECT_C_ANGLES;
      psp_store_float(angles, psp_load_float(row + EM75_CHUNK_RING_PARAMS_PITCH) + radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X)));
      psp_store_float(angles + 4, radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y)));
      psp_store_float(angles + 8, 0.0f);
      psp_store_float(angles + 12, 0.0f);
      const f32 k = psp_load_float(o + EM75_TASK_OBJECT_C_SPEED_FACTOR);
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(o + EM75_TASK_OBJECT_C_LOCAL_VELOCITY + i, psp_load_float(row + EM75_CHUNK_RING_PARAMS_VELOCITY + i) * k);
      psp_store_u8(o + EM75_TASK_OBJECT_C_QUIET, 0);
    }
    EM75_C_SLOT(3, C_RING_CALLBACK, C_RING_NO_SLOT)
    psp_store_u8(reg(R_S0) + EM75_TASK_OBJECT_C_IMPACTED, 0);
    psp_store_u8(reg(R_S0) + EM75_TASK_OBJECT_C_LANDED, 0);
  } else if (variant(reg(R_S0)) == FAN) {
    // r1..r7 into the frame words +16..+40 (the copy area is free until the slot).
    EM75_C_DRAW(40, FRAME_BIG_COPY);
    EM75_C_DRAW(41, FRAME_BIG_COPY + 4);
    EM75_C_DRAW(42, FRAME_BIG_COPY + 8);
    EM75_C_DRAW(43, FRAME_BIG_COPY + 12);
    EM75_C_DRAW(44, FRAME_BIG_COPY + 16);
    EM75_C_DRAW(45, FRAME_BIG_COPY + 20);
    EM75_C_DRAW(46, FRAME_BIG_COPY + 24);
    {
      const u32 o = reg(R_S0);
      u32 r[7];
      for (u32 i = 0; i < 7; ++i) r[i] = psp_load_u32(sp_at(FRAME_BIG_COPY + 4 * i));
      const u32 spin = o + EM75_TASK_OBJECT_C_SPIN, angles = o + EM75_TASK_OBJECT_C_ANGLES;
      psp_store_float(spin, radians(remainder(r[1], 910)));
      psp_store_float(spin + 4, 0.0f);
      psp_store_float(spin + 8, radians(remainder(r[0], 1820)));
      psp_store_float(spin + 12, 0.0f);
      psp_store_float(angles, radians(r[4]));
      psp_store_float(angles + 4, radians(r[3]));
      psp_store_float(angles + 8, radians(r[2]));
      psp_store_float(angles + 12, 0.0f);
      const u32 p = EM75_TASK_C_FLIGHT_PARAMS + EM75_CHUNK_FLIGHT_PARAMS_SIZE * psp_load_u8(o + EM75_TASK_OBJECT_C_TYPE);
      const f32 k = psp_load_float(o + EM75_TASK_OBJECT_C_SPEED_FACTOR);
      const u32 rise_mod = kit::mul(10, kit::trunc_w(psp_load_float(p + EM75_CHUNK_FLIGHT_PARAMS_RISE_SPREAD)));
      const u32 forward_mod = kit::trunc_w(psp_load_float(p + EM75_CHUNK_FLIGHT_PARAMS_FORWARD_SPREAD));
      const f32 rise = psp_load_float(p + EM75_CHUNK_FLIGHT_PARAMS_RISE) +
                       0.1f * static_cast<f32>(kit::as_signed(remainder(r[6], rise_mod)));
      const f32 ahead = psp_load_float(p + EM75_CHUNK_FLIGHT_PARAMS_FORWARD) +
                        static_cast<f32>(kit::as_signed(remainder(r[5], forward_mod)));
      const u32 v = o + EM75_TASK_OBJECT_C_LOCAL_VELOCITY;
      psp_store_float(v, 0.0f * k);
      psp_store_float(v + 4, rise * k);
      psp_store_float(v + 8, ahead * k);
      psp_store_float(v + 12, 0.0f * k);
    }
    EM75_C_SLOT(5, C_FAN_CALLBACK, C_FAN_NO_SLOT)
  }
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::task_object_take_serial, kit::reg(R_S0));
  EM75_TASK_SLOT36(8);
  EM75_C_STATE(9, C_STARTED, FRAME_BIG_COPY);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The matrix of SCALE_AT, the angles and the slot's point, loaded as the world matrix with the
// model record MODEL's scale (calls N0, N1).
#define EM75_C_MATRIX(N, SCALE_AT, MODEL)                                   \
  reg(R_A0) = (SCALE_AT);                                                   \
  reg(R_A1) = reg(R_S0) + EM75_TASK_OBJECT_C_ANGLES;                        \
  reg(R_A2) = reg(R_S1) + TASK_SLOT_POSITION;                               \
  reg(R_A3) = ROTATION_ORDER;                                               \
  reg(R_T0) = sp_at(DRAW_MATRIX);                                           \
  KIT_CALL_NOADDR(N##0, eboot::matrix_scale_rotate_translate);              \
  reg(R_A0) = sp_at(DRAW_MATRIX);                                           \
  reg(R_A1) = kit::add((MODEL), 16);                                        \
  KIT_CALL_NOADDR(N##1, eboot::world_matrix_scale_load)

// 0x09d4cd58 em75_task_c_draw: a0 the object, a1 its TaskSlot. A fan chunk is the shared chunk
// model's mesh group 41 in the area's colour at the chunk's opacity; a ring chunk the monster
// file's mesh group 3 at the track's scale (left out when the file is in no cache slot).
KIT_BODY(em75_task_c_draw) {
  KIT_BEGIN(em75_task_c_draw);
  KIT_FRAME_OPEN(task_frame(DRAW_FRAME, DRAW_S0, DRAW_S1, DRAW_RA));
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (variant(reg(R_S0)) == FAN) {
    reg(R_A0) = psp_load_u32(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS));
    reg(R_A1) = MESH_GROUP_FAN;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, eboot::model_group_list_address);
    {
      const u32 m = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
      const u32 e = kit::add(psp_load_u32(m + 8), kit::mul(16, psp_load_u8(reg(R_V0))));
      psp_store_u32(sp_at(FRAME_DRAW_KEEP), e);
      psp_store_u32(sp_at(FRAME_DRAW_KEEP + 4), psp_load_u32(e));
      psp_store_u32(sp_at(FRAME_DRAW_KEEP + 8), psp_load_u32(e + MODEL_MATERIAL_AMBIENT));
    }
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = sp_at(FRAME_DRAW_KEEP + 12);
    KIT_CALL_NOADDR(2, game_sub::table_word_by_state_id);
    {
      const u32 e = psp_load_u32(sp_at(FRAME_DRAW_KEEP)), c = psp_load_u32(sp_at(FRAME_DRAW_KEEP + 12));
      psp_store_u32(e, c);
      psp_store_u32(e + MODEL_MATERIAL_AMBIENT, c);
      psp_store_u8(e + MODEL_MATERIAL_ALPHA, alpha_of(reg(R_S0)));
    }
    EM75_C_MATRIX(3, reg(R_S0) + EM75_TASK_OBJECT_C_SCALE, kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS));
    reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = 0;
    reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
    reg(R_A3) = MESH_GROUP_FAN;
    KIT_CALL_NOADDR(4, eboot::model_draw);
    {
      const u32 e = psp_load_u32(sp_at(FRAME_DRAW_KEEP));
      psp_store_u32(e, psp_load_u32(sp_at(FRAME_DRAW_KEEP + 4)));
      psp_store_u32(e + MODEL_MATERIAL_AMBIENT, psp_load_u32(sp_at(FRAME_DRAW_KEEP + 8)));
    }
  } else if (variant(reg(R_S0)) == RING) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(5, eboot::loader_cache_slot_find);
    // A monster file in no cache slot (-1) is not drawn.
    if (kit::as_signed(kit::sext8(reg(R_V0))) >= 0) {
      {
        const u32 i = reg(R_V0) & 0xFFFF, manager = psp_load_u32(OBJECT_MANAGER_PTR), o = reg(R_S0);
        psp_store_u32(sp_at(FRAME_DRAW_KEEP), kit::add(manager + OBJECT_MANAGER_SET2_MODELS, kit::mul(32, i)));
        psp_store_u32(sp_at(FRAME_DRAW_KEEP + 4), kit::add(manager + OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, i)));
        for (u32 j = 0; j < 12; j += 4)
          psp_store_float(sp_at(FRAME_DRAW_SCALE + j),
                          psp_load_float(o + EM75_TASK_OBJECT_C_TRACK_SCALE + j) * psp_load_float(o + EM75_TASK_OBJECT_C_SCALE + j));
        psp_store_u32(sp_at(FRAME_DRAW_SCALE + 12), psp_load_u32(o + EM75_TASK_OBJECT_C_TRACK_SCALE + 12));
      }
      EM75_C_MATRIX(6, sp_at(FRAME_DRAW_SCALE), psp_load_u32(sp_at(FRAME_DRAW_KEEP)));
      reg(R_A0) = psp_load_u32(sp_at(FRAME_DRAW_KEEP));
      reg(R_A1) = MESH_GROUP_RING;
      reg(R_A2) = alpha_of(reg(R_S0));
      KIT_CALL_NOADDR(7, eboot::model_part_alpha_set);
      reg(R_A0) = psp_load_u32(sp_at(FRAME_DRAW_KEEP));
      reg(R_A1) = 0;
      reg(R_A2) = psp_load_u32(sp_at(FRAME_DRAW_KEEP + 4));
      reg(R_A3) = MESH_GROUP_RING;
      KIT_CALL_NOADDR(8, eboot::model_draw);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4cfa8 em75_task_c_queue: a0 the object, a1 the pass flag. In the local area the slot,
// when it may be, is filed into render layer 5 by its depth (and held back after a pass with
// flag 0); then the base's empty draw pass.
KIT_BODY(em75_task_c_queue) {
  KIT_BEGIN(em75_task_c_queue);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S0))) goto done;
  if (slot_of(reg(R_S0)) != 0 && (psp_load_u32(slot_of(reg(R_S0)) + TASK_SLOT_FLAGS) & SLOT_UNQUEUED) == 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = RENDER_LAYER;
    reg(R_A2) = slot_of(reg(R_S0));
    reg(R_A3) = kit::add(reg(R_A2), TASK_SLOT_POSITION);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, eboot::render_queue_insert);
    if ((reg(R_S1) & 0xFF) == 0) {
      const u32 slot = slot_of(reg(R_S0));
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | SLOT_UNQUEUED);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_task::task_object_noop);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4ec80 em75_task_c_finish: a0 the object. The record phase ends with the finish state and
// the slot is given back.
KIT_BODY(em75_task_c_finish) {
  KIT_BEGIN(em75_task_c_finish);
  KIT_FRAME_OPEN(task_frame());
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM75_C_STATE(1, C_FINISHED, FRAME_COPY);
  if (slot_of(reg(R_S0)) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = slot_of(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d4ed10 em75_task_c_disarm: a0 the object. A ring chunk's record loses its active frames
// and is marked disarmed; then on in slot +36 with the arguments as they came.
KIT_BODY(em75_task_c_disarm) {
  KIT_BEGIN(em75_task_c_disarm);
  if (variant(reg(R_A0)) == RING) {
    psp_store_u8(reg(R_A0) + TASK_OBJECT_ROW_DURATION, 0);
    psp_store_u8(reg(R_A0) + EM75_TASK_OBJECT_C_DISARMED, 1);
  }
  KIT_JUMP(forms::virtual_slot(reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d4ed68 em75_task_c_forward_slot36, 0x09d4ed78 and 0x09d4ed88: on in the object's own
// class-word slot +36, arguments and ra as they came.
TASK_OBJECT_FORWARD(em75_task_c_forward_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D4ED78, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(psp_func_09D4ED88, TASK_OBJECT_VIRTUAL_SLOT36)

// 0x09d4ed98 em75_task_c_reset_state: a0 the object; goes on in the base's reset of the state.
KIT_BODY(em75_task_c_reset_state) {
  KIT_BEGIN(em75_task_c_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_END();
}

}  // namespace game::em75
