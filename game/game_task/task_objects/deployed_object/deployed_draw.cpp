// DeployedObject drawing: its draw pass queues its draw entries in the depth-sorted layers of
// the RenderSystem; the layers call back the first entry's model part (turned by the object's
// category) and kind 22's two camera-facing sprites (size, colour and flipbook frame from
// curves over their counters). Both draw only in the current area, from the shared effect model
// of game_sub's object manager. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_slot.h"

namespace game::game_task {
namespace {

constexpr u32 EFFECT_MODEL = 0x19040;     // in game_sub's ObjectManager
constexpr u32 EFFECT_TEXTURES = 0x19460;
constexpr u32 MODEL_SCALE = 16;
constexpr u32 SCALE_CURVES[] = {0x09BFDF88, 0x09BFDFB0};
constexpr u32 COLOUR_CURVES[] = {0x09BFDFD0, 0x09BFDFF0};
constexpr u32 CAMERA_MATRICES[] = {CAMERA_TO_WORLD, CAMERA_YAW_MATRIX};
constexpr u32 LAYER_SPRITES = 7;
constexpr u32 LAYER_MODEL = 5;
constexpr u32 QUEUED = 4;
constexpr u32 PAIR_KIND = 22;
constexpr u32 TRANSPARENT_PART = 55;
constexpr u32 SPIN_UNIT = 2048;  // 1/32 turn per frame of the counter
constexpr u32 GE_TEXTURE_U = 0x4A000000;
constexpr u32 GE_TEXTURE_V = 0x4B000000;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 SPRITE_MODE = 2;

// The frames' matrix and the sprite's curve outputs.
constexpr u32 FRAME_MATRIX = 16;  // 4 x 4 floats
constexpr u32 FRAME_SCALE = 80;   // 3 x f32
constexpr u32 FRAME_COLOUR = 92;  // u32
constexpr u32 FRAME_ANGLES = 96;  // 3 words the turn ignores

u32 category_of(u32 object) { return kit::sext8(psp_load_u8(DEPLOYED_CATEGORIES + psp_load_u8(object + TASK_OBJECT_KIND))); }

void ge_write(u32 command) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, command);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

using task_angle::identity3;
using task_angle::M3;
using task_angle::multiply;
using task_angle::turn_x;
using task_angle::turn_y;

// The model's placement: the turn of the object's category at the entry's draw position.
void place_model(u32 at, u32 object, u32 entry) {
  M3 turn = identity3();
  const u32 category = category_of(object);
  const u32 kind = psp_load_u8(object + TASK_OBJECT_KIND);
  if (category == DEPLOYED_LAUNCHED) {
    turn = multiply(turn_x(task_angle::signed_word_radians(psp_load_u32(object + TASK_OBJECT_ANGLE_X))),
                    turn_y(task_angle::signed_word_radians(psp_load_u32(object + TASK_OBJECT_ANGLE_Y))));
  } else if (category == DEPLOYED_FUSED) {
    turn = turn_y(task_angle::signed_word_radians(psp_load_u32(object + TASK_OBJECT_ANGLE_Y)));
  } else if (category == 0) {
    if (kind == 21 || kind == 15 || kind == 14 || kind == 13 || kind == 12) {
      turn = turn_y(task_angle::word_radians(psp_load_u16(object + TASK_OBJECT_OWNER_YAW)));
    } else {
      const u32 spin = kit::mul(kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)), SPIN_UNIT) & 0xFFFF;
      turn = turn_x(task_angle::word_radians(spin));
    }
  }
  task_angle::store_matrix(at, turn, psp_load_float(entry + TASK_SLOT_POSITION), psp_load_float(entry + TASK_SLOT_POSITION + 4),
                           psp_load_float(entry + TASK_SLOT_POSITION + 8));
}

u32 effect_model() { return psp_load_u32(OBJECT_MANAGER_PTR) + EFFECT_MODEL; }
u32 effect_textures() { return psp_load_u32(OBJECT_MANAGER_PTR) + EFFECT_TEXTURES; }

}  // namespace

// The entry E (a register) queued in LAYER when it is not marked; a zero flag (s1) marks it
// (call N).
#define DRAW_QUEUE_ENTRY(N, E, LAYER)                                                     \
  if (kit::reg(E) != 0 && (psp_load_u32(kit::reg(E) + TASK_SLOT_FLAGS) & QUEUED) == 0) { \
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                    \
    kit::reg(R_A1) = (LAYER);                                                             \
    kit::reg(R_A2) = kit::reg(E);                                                         \
    kit::reg(R_A3) = kit::reg(E) + TASK_SLOT_POSITION;                                    \
    kit::reg(R_T0) = 0;                                                                   \
    KIT_CALL_NOADDR(N, eboot::draw_queue_insert_by_depth);                                \
  }

// 0x09b6a9a8 deployed_object_queue_draw_entries: a0 object, a1 flag (its low byte). Kind 22's
// record entries (the loop from 0x09b6aa0c) in layer 7, then the first entry (from 0x09b6aa6c,
// which loads it into v1, and 0x09b6aa70) in layer 5; an entry already marked is skipped, and a
// zero flag marks what is queued. Then the base draw. s0 the object, s1 the flag, s2 the record
// index, s3 the record, s4 the entry.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_QUEUE_DRAW_ENTRIES{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(deployed_object_queue_draw_entries, inner(0x09b6aa0c), inner(0x09b6aa6c), inner(0x09b6aa70));
KIT_BODY(deployed_object_queue_draw_entries) {
  KIT_BEGIN(deployed_object_queue_draw_entries);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_QUEUE_DRAW_ENTRIES);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (category_of(kit::reg(R_S0)) != DEPLOYED_FUSED || psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) != PAIR_KIND) {
    goto first_entry;
  }
  kit::reg(R_S2) = 0;
  kit::reg(R_S3) = kit::reg(R_S0) + DEPLOYED_OBJECT_RECORDS;
  KIT_LABEL(0x09b6aa0c);  // the record loop
records:
  kit::reg(R_S4) = psp_load_u32(kit::reg(R_S3) + DRAW_ENTRY_RECORD_ENTRY);
  DRAW_QUEUE_ENTRY(1, R_S4, LAYER_SPRITES)
  if (kit::reg(R_S4) != 0 && kit::reg(R_S1) == 0) {
    psp_store_u32(kit::reg(R_S4) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_S4) + TASK_SLOT_FLAGS) | QUEUED);
  }
  kit::reg(R_S2) += 1;
  kit::reg(R_S3) += DRAW_ENTRY_RECORD_SIZE;
  if (kit::reg(R_S2) < DEPLOYED_OBJECT_RECORD_COUNT) goto records;
  KIT_LABEL(0x09b6aa6c);  // the first entry
first_entry:
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  KIT_LABEL(0x09b6aa70);
  kit::reg(R_S4) = kit::reg(R_V1);
  DRAW_QUEUE_ENTRY(2, R_S4, LAYER_MODEL)
  if (kit::reg(R_S4) != 0 && kit::reg(R_S1) == 0) {
    psp_store_u32(kit::reg(R_S4) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_S4) + TASK_SLOT_FLAGS) | QUEUED);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6a3e8 deployed_object_draw: a0 object, a1 its first draw entry. The kind's part of the
// effect model at the entry's draw position, turned by the category, its materials white (part 55:
// all but the first also transparent; the loop from 0x09b6a924), then drawn (0x09b6a970; the return
// at 0x09b6a988). s0 the object, s1 the model, s2 the part, s3 the material count, s4 the material
// list, s5 the index; the matrix at +16.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_DRAW{
    112, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_S4, 96}, {R_S5, 100}, {R_RA, 108}}};
KIT_ENTRIES(deployed_object_draw, inner(0x09b6a924), inner(0x09b6a970), resume(0x09b6a988));
KIT_BODY(deployed_object_draw) {
  KIT_BEGIN(deployed_object_draw);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (!task_object_in_current_area(kit::reg(R_S0))) goto done;
  kit::reg(R_S1) = effect_model();
  place_model(kit::reg(R_SP) + FRAME_MATRIX, kit::reg(R_S0), kit::reg(R_A1));
  kit::reg(R_S2) = kit::sext16(psp_load_u16(DEPLOYED_DRAW_KIND_PARTS + 2 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND)));
  kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
  kit::reg(R_A1) = kit::reg(R_S1) + MODEL_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scale_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S1) + MODEL_INSTANCE_BLOCK);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::model_record_byte16);
  kit::reg(R_S3) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S1) + MODEL_INSTANCE_BLOCK);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, eboot::model_part_material_list);
  kit::reg(R_S4) = kit::reg(R_V0);
  kit::reg(R_S5) = 0;
  KIT_LABEL(0x09b6a924);  // the material loop
  while (kit::as_signed(kit::reg(R_S5)) < kit::as_signed(kit::reg(R_S3))) {
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S1) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * psp_load_u8(kit::reg(R_S4) + kit::reg(R_S5));
    psp_store_u8(kit::reg(R_V1), 255);
    psp_store_u8(kit::reg(R_V1) + 1, 255);
    psp_store_u8(kit::reg(R_V1) + 2, 255);
    if (kit::reg(R_S5) >= 1 && kit::reg(R_S2) == TRANSPARENT_PART) psp_store_u8(kit::reg(R_V1) + 3, 0);
    kit::reg(R_S5) += 1;
  }
  KIT_LABEL(0x09b6a970);  // the model draw
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = effect_textures();
  kit::reg(R_A3) = kit::reg(R_S2) & 0xFF;
  KIT_CALL(0x09b6a980, eboot::model_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6aaf0 deployed_object_draw_effect: a0 object, a1 a record's draw entry. The record's sprite
// faces the camera, scaled and coloured by its mode's curves over the record's counters; mode 1
// also steps a four-frame flipbook by texture offsets. Depth writes are off while it draws, and the
// offsets are reset after it. s0 the object, s1 the record, s2 the entry; the matrix at +16, the
// scale at +80, the colour at +92.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_DRAW_EFFECT{
    128, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_RA, 124}}};
KIT_ENTRIES(deployed_object_draw_effect);
KIT_BODY(deployed_object_draw_effect) {
  KIT_BEGIN(deployed_object_draw_effect);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_DRAW_EFFECT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  if (!task_object_in_current_area(kit::reg(R_S0))) goto done;
  kit::reg(R_S1) = kit::reg(R_S0) + DEPLOYED_OBJECT_RECORDS + DRAW_ENTRY_RECORD_SIZE * psp_load_u32(kit::reg(R_S2) + TASK_SLOT_ROLE);
  kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_MODE));
  if (kit::reg(R_V1) > 1) goto done;
  kit::reg(R_A1) = SCALE_CURVES[kit::reg(R_V1)];
  kit::reg(R_A2) = kit::reg(R_SP) + FRAME_SCALE;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_COUNTER_A))));
  KIT_CALL_NOADDR(1, eboot::game_data_lookup_entry_c);
  kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_MODE));
  kit::reg(R_A1) = COLOUR_CURVES[kit::reg(R_V1)];
  kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_COUNTER_B));
  kit::reg(R_A3) = kit::reg(R_SP) + FRAME_COLOUR;
  KIT_CALL_NOADDR(2, eboot::game_data_lookup_entry_b);
  if (psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_MODE) == 1) {
    const u32 c = psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_COUNTER_A);
    ge_write(GE_TEXTURE_U | (std::bit_cast<u32>(0.25f * static_cast<f32>(kit::as_signed(c & 1))) >> 8));
    ge_write(GE_TEXTURE_V | (std::bit_cast<u32>(0.0625f * static_cast<f32>(kit::as_signed((c >> 1) & 1))) >> 8));
  }
  kit::reg(R_A0) = kit::reg(R_SP) + FRAME_SCALE;
  kit::reg(R_A1) = kit::reg(R_SP) + FRAME_ANGLES;
  kit::reg(R_A2) = kit::reg(R_S2) + TASK_SLOT_POSITION;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = kit::reg(R_SP) + FRAME_MATRIX;
  KIT_CALL_NOADDR(3, eboot::vec3_transform_pair);
  {
    const u32 camera = psp_load_u32(CAMERA_PTR) + CAMERA_MATRICES[psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_MODE) & 1];
    const u32 l = kit::reg(R_SP) + FRAME_MATRIX;
    M3 a{}, k{};
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        a.m[i][j] = psp_load_float(l + 16 * i + 4 * j);
        k.m[i][j] = psp_load_float(camera + 16 * i + 4 * j);
      }
    }
    const M3 r = multiply(a, k);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) psp_store_float(l + 16 * i + 4 * j, r.m[i][j]);
    }
  }
  ge_write(GE_DEPTH_WRITES_OFF);
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = effect_textures();
  kit::reg(R_A2) = kit::reg(R_SP) + FRAME_MATRIX;
  kit::reg(R_A3) = kit::sext16(psp_load_u16(SPRITE_PARTS + 2 * (psp_load_u16(kit::reg(R_S1) + DRAW_ENTRY_RECORD_MODE) & 1)));
  kit::reg(R_T0) = SPRITE_MODE;
  kit::reg(R_T1) = psp_load_u32(kit::reg(R_SP) + FRAME_COLOUR);
  KIT_CALL_NOADDR(4, eboot::model_draw_with_offset);
  ge_write(GE_DEPTH_WRITES_ON);
  ge_write(GE_TEXTURE_U);
  ge_write(GE_TEXTURE_V);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
