// TaskPlacedTrap's drawing: the draw node's callback, which scales the area model's trap meshes
// by a rule of the state (the rules run inside the draw, in its frame), scrolls their texture
// and draws the shared item mesh under the settling trap; and the render-list method that
// queues the node into layer 5. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_placed_trap.h"

namespace game::game_task {
namespace {

constexpr u32 SHRINK_STATE = 3;  // the last state that draws the main groups; the first of group g + 2
constexpr u32 SETTLE_LAST = 2;   // the last state that draws the shared item mesh
constexpr u32 ITEM_GROUP = 116;
constexpr u32 MODEL_VECTOR = 16;  // a model record's offset vector, given to the world matrix load
constexpr u32 GE_ALPHA_TEST_80 = 0xDBFF8007, GE_ALPHA_TEST_40 = 0xDBFF4007, GE_TEXTURE_V_OFFSET = 0x4B000000;
constexpr f32 MAIN_RAISE = 2.0f;
constexpr f32 SETTLED_HEIGHT = std::bit_cast<f32>(0x3E23D70Au);  // 0.16
constexpr f32 SETTLE_DROP = std::bit_cast<f32>(0x3F570A3Du);     // 0.84
constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 SETTLE_FRAMES = std::bit_cast<f32>(0x42380000u);   // 46.0
constexpr f32 SCROLL_FIRST = std::bit_cast<f32>(0x3E99999Au);    // 0.3
constexpr f32 SCROLL_SECOND = std::bit_cast<f32>(0x3E4CCCCDu);   // 0.2
constexpr f32 SCROLL_MIDDLE = std::bit_cast<f32>(0x3F333333u);   // 0.7

// The draw: 128 bytes, the matrix +16..+79, s0 the trap +80, s1 the node +84, s2 the area
// object +88, s3 the mesh group +92, ra +96, f20..f23 (scale X, Y, Z, texture offset)
// +100..+112.
constexpr u32 DRAW_FRAME = 128, MATRIX = 16, DRAW_S0 = 80, DRAW_S1 = 84, DRAW_S2 = 88, DRAW_S3 = 92, DRAW_RA = 96;
constexpr u32 DRAW_F20 = 100;

s32 state_counter(u32 trap) { return kit::as_signed(kit::sext16(psp_load_u16(trap + TASK_PLACED_TRAP_STATE_COUNTER))); }

void set_rule(f32 x, f32 y, f32 z, f32 offset) {
  guest_regs.f[20] = x;
  guest_regs.f[21] = y;
  guest_regs.f[22] = z;
  guest_regs.f[23] = offset;
}

// The frame's matrix: diagonal (x, y, z, 1), translation row (tx, ty, tz, 1).
void store_matrix(f32 x, f32 y, f32 z, f32 tx, f32 ty, f32 tz) {
  const u32 m = reg(R_SP) + MATRIX;
  const f32 rows[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, tx, ty, tz, 1.0f};
  for (u32 i = 0; i < 16; ++i) psp_store_float(m + 4 * i, rows[i]);
}
void store_main_matrix(u32 trap) {
  store_matrix(guest_regs.f[20], guest_regs.f[21], guest_regs.f[22], psp_load_float(trap + TASK_OBJECT_POSITION),
               psp_load_float(trap + TASK_OBJECT_POSITION + 4) + MAIN_RAISE, psp_load_float(trap + TASK_OBJECT_POSITION + 8));
}

}  // namespace

// The matrix at the frame loaded as the world matrix with the area model's offset, then mesh
// group GROUP of the area model (calls N1, N2).
#define TRAP_DRAW_AREA_GROUP(N, GROUP)                                                   \
  do {                                                                                   \
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);                                             \
    reg(R_A1) = kit::add(reg(R_S2), AREA_OBJECT_SECOND_MODEL + MODEL_VECTOR);                  \
    KIT_CALL_NOADDR(N##1, eboot::world_matrix_translate_load);                           \
    reg(R_A0) = kit::add(reg(R_S2), AREA_OBJECT_SECOND_MODEL);                                 \
    reg(R_A1) = 0;                                                                       \
    reg(R_A2) = kit::add(reg(R_S2), AREA_OBJECT_DRAW_RECORD);                                 \
    reg(R_A3) = (GROUP) & 0xFF;                                                          \
    KIT_CALL_NOADDR(N##2, eboot::model_draw);                                            \
  } while (0)

// 0x09b856f0 task_placed_trap_draw: a0 trap, a1 its draw node. Nothing outside the current
// area; else texture offset 0 and the state's scale rule from the game's table, which goes on
// into the mesh draws.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_TRAP_DRAW{
    DRAW_FRAME, {{R_RA, DRAW_RA}, {kit::float_reg(20), DRAW_F20}, {kit::float_reg(21), DRAW_F20 + 4},
                 {kit::float_reg(22), DRAW_F20 + 8}, {kit::float_reg(23), DRAW_F20 + 12}, {R_S3, DRAW_S3},
                 {R_S2, DRAW_S2}, {R_S1, DRAW_S1}, {R_S0, DRAW_S0}}};
KIT_ENTRIES(task_placed_trap_draw, inner(0x09b85788), inner(0x09b858b0), inner(0x09b858fc), inner(0x09b8590c),
            inner(0x09b85944), inner(0x09b85cc4));
KIT_BODY(task_placed_trap_draw) {
  KIT_BEGIN(task_placed_trap_draw);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_TRAP_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S0))) goto epilogue;
  guest_regs.f[23] = 0.0f;
  KIT_JUMP(psp_load_u32(TASK_PLACED_TRAP_DRAW_RULES + 4 * psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE)));
  // 0x09b85788 task_placed_trap_draw_settle: states 0 to 2 (in the draw). Full size until frame
  // 16, then the height sinks on a quarter sine to 0.16 at frame 61; the texture scrolls from
  // offset 1.0 to 0.5 over 30 frames.
  KIT_LABEL(0x09b85788);  // task_placed_trap_draw_settle
  {
    const s32 v = state_counter(reg(R_S0));
    f32 y = 1.0f;
    if (v >= 62) {
      y = SETTLED_HEIGHT;
    } else if (v >= 16) {
      y = 1.0f - SETTLE_DROP * vec::vsin(static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(v), 15))) * HALF_PI /
                                         SETTLE_FRAMES);
    }
    f32 offset = 0.5f;
    if (v < 15) {
      offset = 1.0f - (static_cast<f32>(v) / 15.0f) * SCROLL_FIRST;
    } else if (v < 30) {
      offset = SCROLL_MIDDLE - (static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(v), 15))) / 15.0f) * SCROLL_SECOND;
    }
    set_rule(1.0f, y, 1.0f, offset);
  }
  goto models;
  // 0x09b858b0 task_placed_trap_draw_shrink: state 3 (in the draw). The main groups shrink to
  // nothing over 5 frames, their height kept at 0.16 of the width.
  KIT_LABEL(0x09b858b0);  // task_placed_trap_draw_shrink
  {
    const f32 s = 1.0f - static_cast<f32>(state_counter(reg(R_S0))) / 5.0f;
    set_rule(s, s * SETTLED_HEIGHT, s, 0.5f);
  }
  goto models;
  // 0x09b858fc task_placed_trap_draw_hidden: states 4 and 5 (in the draw). No main groups.
  KIT_LABEL(0x09b858fc);  // task_placed_trap_draw_hidden
  set_rule(0.0f, 0.0f, 0.0f, 0.0f);
  goto models;
  // 0x09b8590c task_placed_trap_draw_fade: state 6 (in the draw). X grows from 0 to 1 over 5
  // frames, so group g + 2 (drawn at 1 - X) shrinks away.
  KIT_LABEL(0x09b8590c);  // task_placed_trap_draw_fade
  {
    const u32 left = kit::sub(5, static_cast<u32>(state_counter(reg(R_S0))));
    set_rule(1.0f - static_cast<f32>(kit::as_signed(left)) / 5.0f, 0.0f, 0.0f, 0.0f);
  }
  // 0x09b85944 task_placed_trap_draw_models: in the draw (f20..f23 the rule's X, Y, Z and
  // texture offset). The area object's mesh group g from its virtual +40; the shared item mesh at
  // the node in states 0 to 2; groups g and g + 1 scaled, 2.0 up and scrolled in states 0 to 3;
  // group g + 2 at 1 - X in states 3 to 6.
models:;
  KIT_LABEL(0x09b85944);  // task_placed_trap_draw_models
  reg(R_S2) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO_NOADDR(1, task_forms::virtual_slot(reg(R_S2), AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_S3) = kit::sext16(psp_load_u16(reg(R_V0) + STAGE_DESCRIPTOR_TRAP_GROUP));
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE) <= SETTLE_LAST) {
    ge_emit(GE_ALPHA_TEST_80);
    store_matrix(1.0f, 1.0f, 1.0f, psp_load_float(reg(R_S1) + TASK_SLOT_POSITION),
                 psp_load_float(reg(R_S1) + TASK_SLOT_POSITION + 4), psp_load_float(reg(R_S1) + TASK_SLOT_POSITION + 8));
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);
    reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS + MODEL_VECTOR);
    KIT_CALL_NOADDR(2, eboot::world_matrix_translate_load);
    reg(R_A0) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = 0;
    reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
    reg(R_A3) = ITEM_GROUP;
    KIT_CALL_NOADDR(3, eboot::model_draw);
  }
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE) <= SHRINK_STATE) {
    ge_emit(GE_ALPHA_TEST_40);
    store_main_matrix(reg(R_S0));
    ge_emit(GE_TEXTURE_V_OFFSET | (std::bit_cast<u32>(guest_regs.f[23]) >> 8));
    TRAP_DRAW_AREA_GROUP(4, reg(R_S3));
    reg(R_A0) = kit::add(reg(R_S2), AREA_OBJECT_SECOND_MODEL);
    reg(R_A1) = kit::add(reg(R_S3), 1);
    reg(R_A2) = 255;
    reg(R_A3) = 255;
    reg(R_T0) = 255;
    KIT_CALL_NOADDR(5, eboot::model_part_color2_set);
    reg(R_A0) = kit::add(reg(R_S2), AREA_OBJECT_SECOND_MODEL);
    reg(R_A1) = kit::add(reg(R_S3), 1);
    reg(R_A2) = 255;
    KIT_CALL_NOADDR(6, eboot::model_part_alpha_set);
    ge_emit(GE_ALPHA_TEST_80);
    store_main_matrix(reg(R_S0));
    TRAP_DRAW_AREA_GROUP(7, kit::add(reg(R_S3), 1));
    ge_emit(GE_TEXTURE_V_OFFSET);
  }
  ge_emit(GE_ALPHA_TEST_80);
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE) >= SHRINK_STATE) {
    const f32 s = 1.0f - guest_regs.f[20];
    store_matrix(s, s, s, psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION), psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 4),
                 psp_load_float(reg(R_S0) + TASK_OBJECT_POSITION + 8));
    TRAP_DRAW_AREA_GROUP(8, kit::add(reg(R_S3), 2));
  }
  ge_emit(GE_TEXTURE_V_OFFSET);
  // 0x09b85cc4 task_placed_trap_draw_epilogue: the draw's saved registers back and its return.
epilogue:;
  KIT_LABEL(0x09b85cc4);  // task_placed_trap_draw_epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b85cf0 task_placed_trap_queue_node: a0 trap, a1 flag byte; the node into render layer 5.
TASK_NODE_OBJECT_QUEUE(task_placed_trap_queue_node, 5)

}  // namespace game::game_task
