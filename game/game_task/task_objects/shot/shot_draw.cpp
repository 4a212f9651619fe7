// Shot drawing: the shot queues its two draw entries in the depth-sorted layers of the
// RenderSystem; the queue calls back shot_draw, which draws the trail in the first frames of a
// flight and the kind's part of the shared effect model (or the 15-frame flipbook), turned along
// the flight and coloured by the kind. Only in the current area. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/shot_kind_record.h"
#include "game_records/game_task/task_slot.h"

namespace game::game_task {
namespace {

constexpr u32 EFFECT_MODEL = 0x19040;
constexpr u32 EFFECT_TEXTURES = 0x19460;
constexpr u32 MODEL_SCALE = 16;
constexpr u32 NO_PART = 255;
constexpr u32 FLIPBOOK_PART = 98;
constexpr u32 FLIPBOOK_FRAMES = 15;
constexpr f32 FLIPBOOK_SCALE = 2.25f;
constexpr u32 TRAIL_PART = 89;
constexpr u32 LAYER_FIRST = 5;
constexpr u32 LAYER_SECOND = 7;
constexpr u32 QUEUED = 4;
constexpr u32 GE_TEXTURE_U = 0x4A000000;
constexpr u32 GE_TEXTURE_V = 0x4B000000;
constexpr u32 GE_FLIPBOOK_U = 0x4A3F0000;  // 0.5
constexpr u32 GE_FLIPBOOK_V = 0x4B3EC000;  // 0.375
constexpr u32 GE_ALPHA_TEST_HALF = 0xDBFF8007;
constexpr f32 PI = 3.1415927f;
constexpr u32 FRAME_MATRIX = 16;  // 4 x 4 floats

void ge_write(u32 command) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, command);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

u32 effect_model() { return psp_load_u32(OBJECT_MANAGER_PTR) + EFFECT_MODEL; }
u32 effect_textures() { return psp_load_u32(OBJECT_MANAGER_PTR) + EFFECT_TEXTURES; }

// X by the pitch word, then Y by the yaw word (the signed words in radians).
task_angle::M3 flight_turn(u32 shot) {
  return task_angle::multiply(task_angle::turn_x(task_angle::signed_word_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_X))),
                              task_angle::turn_y(task_angle::signed_word_radians(psp_load_u32(shot + TASK_OBJECT_ANGLE_Y))));
}

}  // namespace

// The entry E (a register) queued in LAYER when it is not marked; a zero flag (s1) marks it
// (call N).
#define SHOT_QUEUE_ENTRY(N, E, LAYER)                                                     \
  if (kit::reg(E) != 0 && (psp_load_u32(kit::reg(E) + TASK_SLOT_FLAGS) & QUEUED) == 0) { \
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                    \
    kit::reg(R_A1) = (LAYER);                                                             \
    kit::reg(R_A2) = kit::reg(E);                                                         \
    kit::reg(R_A3) = kit::reg(E) + TASK_SLOT_POSITION;                                    \
    kit::reg(R_T0) = 0;                                                                   \
    KIT_CALL_NOADDR(N, eboot::draw_queue_insert_by_depth);                                \
    if (kit::reg(R_S1) == 0) {                                                            \
      psp_store_u32(kit::reg(E) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(E) + TASK_SLOT_FLAGS) | QUEUED); \
    }                                                                                     \
  }

// 0x09b6e230 shot_queue_draw_entries: a0 shot, a1 flag (its low byte). The second entry in layer 7,
// the first in layer 5, each when not marked (a zero flag marks it); then the base draw with the
// flag as it came. s0 the shot, s1 the flag byte, s2 the entry, s3 a1.
constexpr kit::frame_layout SHOT_QUEUE_DRAW_ENTRIES_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(shot_queue_draw_entries);
KIT_BODY(shot_queue_draw_entries) {
  KIT_BEGIN(shot_queue_draw_entries);
  KIT_FRAME_OPEN(SHOT_QUEUE_DRAW_ENTRIES_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY);
  SHOT_QUEUE_ENTRY(1, R_S2, LAYER_SECOND)
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  SHOT_QUEUE_ENTRY(2, R_S2, LAYER_FIRST)
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(3, task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6dfb8 shot_draw_trail: a0 shot. Part 89 twice at the shot's position along its flight, the
// second pass (from 0x09b6e034) turned half about the trail's own Z axis. s0 the shot, s1 the pass;
// the matrix at +16.
constexpr kit::frame_layout SHOT_DRAW_TRAIL_FRAME{96, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(shot_draw_trail, inner(0x09b6e034));
KIT_BODY(shot_draw_trail) {
  KIT_BEGIN(shot_draw_trail);
  KIT_FRAME_OPEN(SHOT_DRAW_TRAIL_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09b6e034);  // one pass
pass:
  {
    task_angle::M3 turn = flight_turn(kit::reg(R_S0));
    if (kit::reg(R_S1) == 1) turn = task_angle::multiply(task_angle::turn_z(PI), turn);
    task_angle::store_matrix(kit::reg(R_SP) + FRAME_MATRIX, turn, psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION),
                             psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4),
                             psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 8));
  }
  kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
  kit::reg(R_A1) = effect_model() + MODEL_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scale_load);
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = effect_textures();
  kit::reg(R_A3) = TRAIL_PART;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  kit::reg(R_S1) += 1;
  if (kit::reg(R_S1) < 2) goto pass;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6d7c8 shot_draw: a0 shot, a1 its draw entry. In the current area: the trail (trail stage 0:
// the trail alone; 1: the trail and the model), then the kind's part (or the flipbook's frame for
// part 98, scaled 2.25 and rolled by +152, until frame 15) turned along the flight (from the
// velocity unless the stored angles are kept) at the entry's draw position, coloured by the kind,
// and the colour and texture offsets reset after it. s0 the shot, s1 the entry, s2 the part, s3 the
// colour entry; the matrix at +16.
constexpr kit::frame_layout SHOT_DRAW_FRAME{112, {{R_S0, 80}, {R_S1, 84}, {R_S2, 88}, {R_S3, 92}, {R_RA, 108}}};
KIT_ENTRIES(shot_draw);
KIT_BODY(shot_draw) {
  KIT_BEGIN(shot_draw);
  KIT_FRAME_OPEN(SHOT_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (!task_object_in_current_area(kit::reg(R_S0))) goto done;
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_NO_TRAIL) == 0) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE);
    if (kit::reg(R_V1) <= 1) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, shot_draw_trail);
      if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_TRAIL_STAGE) == 0) goto done;
    }
  }
  kit::reg(R_S2) = psp_load_u8(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_PART);
  if (kit::reg(R_S2) == NO_PART) goto done;
  {
    task_angle::M3 start = task_angle::identity3();
    if (kit::reg(R_S2) == FLIPBOOK_PART) {
      const u32 frame = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
      if (kit::as_signed(frame) >= kit::as_signed(FLIPBOOK_FRAMES)) goto done;
      ge_write(GE_FLIPBOOK_U);
      ge_write(GE_FLIPBOOK_V);
      const task_angle::M3 scale = {{{FLIPBOOK_SCALE, 0, 0}, {0, FLIPBOOK_SCALE, 0}, {0, 0, FLIPBOOK_SCALE}}};
      start = task_angle::multiply(
          scale, task_angle::turn_z(task_angle::signed_word_radians(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Z))));
      ge_write(GE_ALPHA_TEST_HALF);
      kit::reg(R_S2) = kit::add(FLIPBOOK_PART, frame);
    }
    if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_KEEP_ANGLES) == 0) {
      const f32 vx = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY);
      const f32 vy = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4);
      const f32 vz = psp_load_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X,
                    task_angle::angle16(actor_angle::atan2(-vy, vec::vsqrt(vz * vz + vx * vx))));
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, task_angle::angle16(actor_angle::atan2(vx, vz)));
    }
    task_angle::store_matrix(kit::reg(R_SP) + FRAME_MATRIX, task_angle::multiply(start, flight_turn(kit::reg(R_S0))),
                             psp_load_float(kit::reg(R_S1) + TASK_SLOT_POSITION),
                             psp_load_float(kit::reg(R_S1) + TASK_SLOT_POSITION + 4),
                             psp_load_float(kit::reg(R_S1) + TASK_SLOT_POSITION + 8));
  }
  kit::reg(R_S3) = SHOT_DRAW_COLOUR_TABLE + 3 * kit::sext8(psp_load_u8(shot_kind_record(kit::reg(R_S0)) + SHOT_KIND_RECORD_COLOUR));
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = 255;
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S3));
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S3) + 1);
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_S3) + 2);
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S3));
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S3) + 1);
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_S3) + 2);
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = kit::reg(R_SP) + FRAME_MATRIX;
  kit::reg(R_A1) = effect_model() + MODEL_SCALE;
  KIT_CALL_NOADDR(5, eboot::world_matrix_scale_load);
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = effect_textures();
  kit::reg(R_A3) = kit::reg(R_S2) & 0xFF;
  KIT_CALL_NOADDR(6, eboot::model_draw);
  kit::reg(R_A0) = effect_model();
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(7, eboot::model_part_color_set);
  ge_write(GE_TEXTURE_U);
  ge_write(GE_TEXTURE_V);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
