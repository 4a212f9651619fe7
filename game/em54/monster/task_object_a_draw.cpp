// Em54TaskObjectA's drawing: the queue that enters its slots in the render system's layer-7 draw
// list, and the draw of one slot: a part of the monster kind's resident model under the object's
// or sub-record's scale and rotations (type 1 facing the camera), with the texture offsets and the
// area's colour, depth writes off around it. Game thread only, while em54 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/em54/monster/task_object_a_steps.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em54 {
namespace {

using kit::reg;
using task_a::sub_record;

constexpr u32 DRAW_LAYER = 7;
constexpr u32 SLOT_QUEUED = 4;
constexpr u32 OWN_SLOT = 0xFFFFFFFF;
constexpr u32 NO_FILE = 0xFF;
constexpr u32 MODEL_RECORD_SIZE = 32, MODEL_DRAW_SIZE = 16;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000, GE_TEXTURE_OFFSET_V = 0x4B000000;
constexpr u32 WHITE = 0xFFFFFFFF;
constexpr u32 TYPE_SMALL = 0, TYPE_PART = 1, TYPE_WIDE = 2;
constexpr u32 PART_SELECT = 2;
constexpr u32 NO_AREA_TYPE = 0xFFFF;

// The draw's 112-byte frame: the matrix +16..+79, the colour word +80, the sub-record +84, s0
// (object) +96, s1 (slot) +100, s2 (the resident file's entry) +104, ra +108.
constexpr u32 FRAME = 112, MATRIX_AT = 16, COLOUR_AT = 80, SUB_AT = 84, S0_AT = 96, S1_AT = 100, S2_AT = 104, RA_AT = 108;
// The queue's 32-byte frame: s0 (object) +0, s1 (a1) +4, s2 (sub-record index) +8, s3 (their
// count) +12, ra +16.
constexpr u32 QFRAME = 32;

void append(u32 word) {
  const u32 p = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(p, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, p + 4);
}
u32 ge_float(f32 f) { return std::bit_cast<u32>(f) >> 8; }

f32 at(u32 m, u32 r, u32 c) { return psp_load_float(m + 16 * r + 4 * c); }
// M = identity with the scale at s on its diagonal.
void scaled_identity(u32 m, u32 s) {
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) psp_store_float(m + 16 * r + 4 * c, r == c ? (r < 3 ? psp_load_float(s + 4 * r) : 1.0f) : 0.0f);
}
// M <- M x R on the upper 3 x 3 block; the fourth floats of rows 0 to 2 become 0.
void multiply(u32 m, const f32 rot[3][3]) {
  for (u32 r = 0; r < 3; ++r) {
    const f32 a = at(m, r, 0), b = at(m, r, 1), c = at(m, r, 2);
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * r + 4 * k, a * rot[0][k] + b * rot[1][k] + c * rot[2][k]);
    psp_store_float(m + 16 * r + 12, 0.0f);
  }
}
void rotate_x(u32 m, u32 angle) {
  const f32 c = eboot::pulse::vfpu_cosine(angle), s = eboot::pulse::vfpu_sine(angle);
  const f32 rot[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
  multiply(m, rot);
}
void rotate_y(u32 m, u32 angle) {
  const f32 c = eboot::pulse::vfpu_cosine(angle), s = eboot::pulse::vfpu_sine(angle);
  const f32 rot[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
  multiply(m, rot);
}
void rotate_z(u32 m, u32 angle) {
  const f32 c = eboot::pulse::vfpu_cosine(angle), s = eboot::pulse::vfpu_sine(angle);
  const f32 rot[3][3] = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
  multiply(m, rot);
}
// The camera's 3 x 3 block into M's upper block: block x camera.
void face_camera(u32 m) {
  const u32 cam = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  f32 rot[3][3];
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 3; ++c) rot[r][c] = psp_load_float(cam + 16 * r + 4 * c);
  for (u32 r = 0; r < 3; ++r) {
    const f32 a = at(m, r, 0), b = at(m, r, 1), c = at(m, r, 2);
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * r + 4 * k, a * rot[0][k] + b * rot[1][k] + c * rot[2][k]);
  }
}
// The V offset of the area: 0.5 for area types 6 and 4, 0.25 for 11 and 3, else 0.
f32 area_v_offset() {
  const u32 index = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  u32 t = psp_load_u16(MAP_VARIANT_TABLE + 2 * index);
  if (t == NO_AREA_TYPE) t = index;
  if (t == 6 || t == 4) return 0.5f;
  if (t == 11 || t == 3) return 0.25f;
  return 0.0f;
}
u32 object_manager() { return psp_load_u32(OBJECT_MANAGER_PTR); }

}  // namespace

// The slot at SLOT (an expression) into the draw list when it is set and not queued since the
// last update; marked queued when s1 (a1) is 0. N numbers the call.
#define EM54_QUEUE_SLOT(N, SLOT)                                                     \
  if ((SLOT) != 0 && (psp_load_u32((SLOT) + TASK_SLOT_FLAGS) & SLOT_QUEUED) == 0) {  \
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                     \
    reg(R_A1) = DRAW_LAYER;                                                          \
    reg(R_A2) = (SLOT);                                                              \
    reg(R_A3) = (SLOT) + TASK_SLOT_POSITION;                                         \
    reg(R_T0) = 0;                                                                   \
    KIT_CALL_NOADDR(N, eboot::camera_project_point);                                 \
    if (reg(R_S1) == 0) {                                                            \
      const u32 slot = (SLOT);                                                       \
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | SLOT_QUEUED); \
    }                                                                                \
  }

// 0x09d1cd20 em54_task_object_a_queue_draw: a0 the object, a1 a byte (0: mark the slots queued).
// 0x09d1cd70 is the sub-record loop's head, 0x09d1cdf0 the own slot after it.
constexpr kit::frame_layout QUEUE_DRAW_FRAME{
    QFRAME, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em54_task_object_a_queue_draw, inner(0x09d1cd70), inner(0x09d1cdf0));
KIT_BODY(em54_task_object_a_queue_draw) {
  KIT_BEGIN(em54_task_object_a_queue_draw);
  KIT_FRAME_OPEN(QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S3) = task_a::sub_count(task_a::kind_of(reg(R_S0)));
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09d1cd70);  // the sub-records' slots
    if (!kit::slt(reg(R_S2), reg(R_S3))) break;
    {
      const u32 kind = task_a::kind_of(reg(R_S0));
      if (kind == 0 || kind == 2) {
        EM54_QUEUE_SLOT(1, psp_load_u32(sub_record(reg(R_S0), reg(R_S2)) + EM54_SUB_RECORD_SLOT));
      }
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  KIT_LABEL(0x09d1cdf0);  // the own slot, then the base's version
  EM54_QUEUE_SLOT(2, psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, game_task::task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c3e8 em54_task_object_a_draw: a0 the object, a1 the slot being drawn. 0x09d1ca7c is the
// sub-record path, 0x09d1cc08 the type-1 turn to the camera, 0x09d1cc54 the alpha and mode,
// 0x09d1cc58 the translation, 0x09d1cc64 the draw, 0x09d1ccf4 the closing commands and 0x09d1ccf8
// the return.
constexpr kit::frame_layout DRAW_FRAME{
    FRAME, {{R_RA, RA_AT}, {R_S2, S2_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};
KIT_ENTRIES(em54_task_object_a_draw, inner(0x09d1ca7c), inner(0x09d1cc08), inner(0x09d1cc54), inner(0x09d1cc58),
            inner(0x09d1cc64), resume(0x09d1ccf4), inner(0x09d1ccf8));
KIT_BODY(em54_task_object_a_draw) {
  KIT_BEGIN(em54_task_object_a_draw);
  KIT_FRAME_OPEN(DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S0))) goto done;
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT) & 0xFF;
  KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
  reg(R_S2) = reg(R_V0);
  if ((reg(R_S2) & 0xFF) == NO_FILE) goto done;
  append(GE_DEPTH_WRITES_OFF);
  if (psp_load_u32(reg(R_S1) + TASK_SLOT_ROLE) == OWN_SLOT) {
    const u32 o = reg(R_S0), m = reg(R_SP) + MATRIX_AT, kind = task_a::kind_of(o);
    scaled_identity(m, o + EM54_TASK_OBJECT_A_SCALE);
    rotate_z(m, psp_load_u16(o + EM54_TASK_OBJECT_A_SPIN));
    if (kind == 1 || kind == 2) rotate_x(m, psp_load_u32(o + TASK_OBJECT_ANGLE_X));
    rotate_y(m, psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
    const s32 v = kit::as_signed(kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER))) % 16;
    append(GE_TEXTURE_OFFSET_V | ge_float(static_cast<f32>(v) / 16.0f));
    reg(R_A3) = 0;  // part, mode and colour, kept in a3, t0 and t1 for the draw
    reg(R_T0) = 2;
    reg(R_T1) = WHITE;
    goto translate;
  }
  KIT_LABEL(0x09d1ca7c);  // a sub-record's slot
  reg(R_A0) = object_manager();
  reg(R_A1) = reg(R_SP) + COLOUR_AT;
  KIT_CALL_NOADDR(2, game_sub::table_word_by_state_id);
  {
    const u32 o = reg(R_S0), m = reg(R_SP) + MATRIX_AT;
    const u32 s = sub_record(o, psp_load_u32(reg(R_S1) + TASK_SLOT_ROLE));
    const u32 type = kit::sext8(psp_load_u8(s + EM54_SUB_RECORD_TYPE));
    scaled_identity(m, s + EM54_SUB_RECORD_SCALE);
    psp_store_u32(reg(R_SP) + SUB_AT, s);  // the sub-record, for the steps below
    if (type == TYPE_WIDE) {
      rotate_x(m, psp_load_u16(s + EM54_SUB_RECORD_ANGLES));
      rotate_y(m, psp_load_u16(s + EM54_SUB_RECORD_ANGLES + 2));
      rotate_z(m, psp_load_u16(s + EM54_SUB_RECORD_ANGLES + 4));
      rotate_y(m, psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
      reg(R_A3) = 3;
    } else if (type == TYPE_SMALL) {
      rotate_z(m, psp_load_u16(s + EM54_SUB_RECORD_ANGLES + 4));
      rotate_y(m, psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
      reg(R_A3) = 5;
    } else if (type == TYPE_PART) {
      goto facing;
    } else {
      reg(R_A3) = 0;
    }
    if (type == TYPE_SMALL || type == TYPE_WIDE) {
      append(GE_TEXTURE_OFFSET_U);
      append(GE_TEXTURE_OFFSET_V | ge_float(area_v_offset()));
    }
    goto alpha;
  }
facing:
  KIT_LABEL(0x09d1cc08);  // type 1: its part, its spin and the camera's facing
  {
    const u32 m = reg(R_SP) + MATRIX_AT, s = psp_load_u32(reg(R_SP) + SUB_AT);
    reg(R_A3) = (psp_load_u8(s + EM54_SUB_RECORD_FLAGS) & PART_SELECT) != 0 ? 1u : 2u;
    rotate_z(m, psp_load_u16(s + EM54_SUB_RECORD_ANGLES + 4));
    face_camera(m);
  }
alpha:
  KIT_LABEL(0x09d1cc54);  // the colour's alpha and the mode
  {
    const u32 s = psp_load_u32(reg(R_SP) + SUB_AT), colour = psp_load_u32(reg(R_SP) + COLOUR_AT);
    reg(R_T1) = (colour & 0x00FFFFFF) | ((((colour >> 24) & psp_load_u8(s + EM54_SUB_RECORD_ALPHA))) << 24);
    reg(R_T0) = 1;
  }
translate:
  KIT_LABEL(0x09d1cc58);  // the translation: the slot's position
  {
    const u32 m = reg(R_SP) + MATRIX_AT, slot = reg(R_S1);
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 48 + 4 * k, psp_load_float(slot + TASK_SLOT_POSITION + 4 * k));
    psp_store_float(m + 60, 1.0f);
  }
  KIT_LABEL(0x09d1cc64);  // the draw
  reg(R_A0) = kit::add(object_manager() + OBJECT_MANAGER_SET2_MODELS, kit::mul(MODEL_RECORD_SIZE, reg(R_S2)));
  reg(R_A1) = kit::add(object_manager() + OBJECT_MANAGER_SET2_DRAWS, kit::mul(MODEL_DRAW_SIZE, reg(R_S2)));
  reg(R_A2) = reg(R_SP) + MATRIX_AT;
  KIT_CALL(0x09d1ccec, eboot::model_draw_with_offset);  // resumes at 0x09d1ccf4: the closing commands
  append(GE_DEPTH_WRITES_ON);
  append(GE_TEXTURE_OFFSET_U);
  append(GE_TEXTURE_OFFSET_V);
done:
  KIT_LABEL(0x09d1ccf8);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
