// The class-6 task object's glow and slot release: the glow is one model of game_sub's shared
// effect set, turned to face the camera and drawn twice (mesh groups 64 and 66) with per-pass
// scales from the game's tables; the release gives back the TaskSlot the object keeps at +300.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 STATE_SCALE_ROWS = 6;
constexpr u32 SCALE_ROW = 12;
constexpr u32 FIRST_GROUP = 64, SECOND_GROUP = 66;
constexpr u32 DRAW_OFF_STATE = 3, STATE_SCALED = 1;
constexpr u32 ALPHA_TEST_GLOW = 0xDBFF1007;         // greater or equal 0x10
constexpr u32 ALPHA_TEST_DEFAULT = 0xDBFF0006;      // greater than 0
constexpr u32 GLOW_BLEND = 2;                       // source alpha, fixed destination
constexpr u32 GLOW_RED = 255, GLOW_GREEN = 255, GLOW_BLUE = 191;

void ge_append(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
}

// The scale row of a pass for the object and its row bit: the state scales in the second pass
// of level 1 (a row below 6, signed).
u32 scale_row(u32 object, u32 pass, u32 bit) {
  if (pass == 0) return FIRST_SCALES + SCALE_ROW * bit;
  const s32 index = kit::as_signed(kit::sext16(psp_load_u16(object + SHOT_TASK_OBJECT_LEVEL_ONE_FRAMES)));
  if (psp_load_u8(object + SHOT_TASK_OBJECT_LEVEL) == STATE_SCALED && index < static_cast<s32>(STATE_SCALE_ROWS)) {
    return kit::add(STATE_SCALES, kit::mul(static_cast<u32>(index), SCALE_ROW));
  }
  return SECOND_SCALES + SCALE_ROW * bit;
}

// The camera-facing matrix at M: rows 0..2 the camera's axes scaled by the row, row 3 the node's
// position.
void build_matrix(u32 m, u32 scales, u32 node) {
  const u32 camera = psp_load_u32(CAMERA_PTR);
  for (u32 k = 0; k < 3; ++k) {
    const f32 s = psp_load_float(scales + 4 * k);
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(m + 16 * k + 4 * j, s * psp_load_float(camera + CAMERA_TO_WORLD + 16 * k + 4 * j));
    }
    psp_store_float(m + 16 * k + 12, 0.0f);
  }
  for (u32 j = 0; j < 3; ++j) psp_store_float(m + MATRIX4_ROW_3 + 4 * j, psp_load_float(node + TASK_SLOT_POSITION + 4 * j));
  psp_store_float(m + MATRIX4_ROW_3 + 4 * 3, 1.0f);
}

}  // namespace

// 0x09b72ab8 task_object_draw_billboard_pair: a0 object, a1 draw node. Nothing outside the current
// area or from state 3 on; else both passes, each behind the glow's alpha test, and the default
// test after them. 0x09b72b74 is the pass loop's head, 0x09b72d88 (reload ra) and 0x09b72d8c the
// exit. 128 bytes: the matrix at +16, ra +124, s5..s0 at +120..+100; s0 the object, s1 the node,
// s2 the pass, s3 the model, s4 its textures, s5 the row bit.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_DRAW_BILLBOARD_PAIR{
    128, {{R_RA, 124}, {R_S5, 120}, {R_S4, 116}, {R_S3, 112}, {R_S2, 108}, {R_S1, 104}, {R_S0, 100}}};
KIT_ENTRIES(task_object_draw_billboard_pair, inner(0x09b72b74), inner(0x09b72d88), inner(0x09b72d8c));
KIT_BODY(task_object_draw_billboard_pair) {
  KIT_BEGIN(task_object_draw_billboard_pair);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_DRAW_BILLBOARD_PAIR);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S0)) || psp_load_u8(reg(R_S0) + SHOT_TASK_OBJECT_LEVEL) >= DRAW_OFF_STATE) goto done;
  reg(R_S5) = psp_load_u16(reg(R_S0) + SHOT_TASK_OBJECT_ENTRY_FRAMES + SHOT_TASK_OBJECT_ENTRY_FRAMES_STRIDE * psp_load_u32(reg(R_S1) + TASK_SLOT_ROLE)) & 1;
  reg(R_S3) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);  // the set's first model
  reg(R_S4) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);   // its textures
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09b72b74);  // one pass
    if (reg(R_S2) >= 2) break;
    build_matrix(kit::add(reg(R_SP), 16), scale_row(reg(R_S0), reg(R_S2), reg(R_S5)), reg(R_S1));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2) == 0 ? FIRST_GROUP : SECOND_GROUP;
    reg(R_A2) = 255;
    KIT_CALL_NOADDR(1, eboot::model_part_alpha_set);
    ge_append(ALPHA_TEST_GLOW);
    reg(R_A0) = kit::add(reg(R_SP), 16);
    reg(R_A1) = kit::add(reg(R_S3), MODEL_INSTANCE_SCALE);
    KIT_CALL_NOADDR(2, eboot::world_matrix_scale_load);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2) == 0 ? FIRST_GROUP : SECOND_GROUP;
    reg(R_A2) = GLOW_RED;
    reg(R_A3) = GLOW_GREEN;
    reg(R_T0) = GLOW_BLUE;
    KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S2) == 0 ? FIRST_GROUP : SECOND_GROUP;
    reg(R_A2) = GLOW_BLEND;
    KIT_CALL_NOADDR(4, eboot::model_set_word4);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S2) == 0 ? FIRST_GROUP : SECOND_GROUP;
    KIT_CALL_NOADDR(5, eboot::model_draw);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  ge_append(ALPHA_TEST_DEFAULT);
done:
  KIT_LABEL(0x09b72d88);  // the exit, ra reloaded
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b72d8c);  // the exit
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b72db8 task_object_release_slot300: a0 object; its slot at +300 given back and cleared.
// 16 bytes: s0 the object +0, ra +12.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_RELEASE_SLOT300{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(task_object_release_slot300) {
  KIT_BEGIN(task_object_release_slot300);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_RELEASE_SLOT300);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY);
    KIT_CALL_NOADDR(1, task_slot_free);
    psp_store_u32(reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
