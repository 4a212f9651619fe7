// TaskEffect's draw routine: the head that skips effects outside the current area, finds the
// model slot of the owner's kind, sets the alpha test and jumps to the kind's case, the common end
// that puts the GE state back, and the cases of the keyed-colour burst, the aimed, glowing and
// flashing models, the owner-dependent layers and the view-aligned and timed items. The cases run
// in the head's frame with its case context (task_effect_draw_context.h). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_draw_context.h"

namespace game::game_task {
namespace {

using namespace effect_draw;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 KIND_COUNT = 42;
constexpr u32 NO_SLOT_KINDS[] = {9, 16, 20, 22, 23, 24, 31, 33, 35, 41};
constexpr u32 SLOT_MODEL_STRIDE = 32, SLOT_DRAW_STRIDE = 16;
constexpr u32 NO_SLOT = 0xFFFFFFFF;

bool has_slot(u32 kind) {
  for (u32 k : NO_SLOT_KINDS) {
    if (k == kind) return false;
  }
  return true;
}

// The keyed-colour burst: its parameters by kind, the life lengths and the fade.
constexpr u32 BURST_FIRST = 3, BURST_SECOND = 1;
constexpr u32 BURST_SECOND_GROUP = 59;
struct Burst {
  u32 colours;  // the colour-key tables of the first-pass elements
  u32 second;   // the second pass's red, green, blue
  s32 fade_start, fade_length;
};
Burst burst(u32 kind) {
  if (kind == 0) return {0x09C00708, 255 | 203 << 8 | 121 << 16, 30, 6};
  if (kind == 11) return {0x09C00C78, 255 | 243 << 8 | 223 << 16, 30, 6};
  return {0x09C00C78, 255 | 243 << 8 | 223 << 16, 1000, 1000};
}
bool burst_fading(u32 effect) { return age() >= burst(psp_load_u8(effect + TASK_OBJECT_KIND)).fade_start; }
f32 burst_fade(u32 effect) {
  const u32 kind = psp_load_u8(effect + TASK_OBJECT_KIND);
  const u32 life = kit::sext16(psp_load_u16(BURST_LIFE + 2 * kind));
  const f32 difference = static_cast<f32>(kit::as_signed(kit::sub(life, static_cast<u32>(age()))));
  return difference * (1.0f / static_cast<f32>(burst(kind).fade_length));
}
u32 burst_alpha(u32 effect) { return burst_fading(effect) ? kit::trunc_w(255.0f * burst_fade(effect)) & 0xFF : 255; }

// The keyed flash: scale factor, common model or not, and keys by kind (29 draws nothing).
struct Flash {
  f32 factor, then;  // kind 24: its variant's factor, then 0.5
  bool common;
  u32 keys;
};
Flash flash(u32 effect, u32 kind) {
  if (kind == 40 || kind == 28) return {1.0f, 1.0f, false, 0x09C00CF0};
  if (kind == 25) return {std::bit_cast<f32>(0x3F8CCCCDu), 1.0f, false, 0x09C007E8};
  if (kind == 26) return {1.5f, 1.0f, false, 0x09C00800};
  if (kind == 27) return {std::bit_cast<f32>(0x3FE66666u), 1.0f, false, 0x09C00800};
  if (kind == 23) return {0.5f, 1.0f, true, 0x09C00C00};
  if (kind == 22 || kind == 9) return {0.5f, 1.0f, true, 0x09C00BE8};
  if (kind == 24) {
    return {psp_load_float(VARIANT_SIZE_FACTORS + 4 * psp_load_u8(effect + TASK_EFFECT_VARIANT)), 0.5f, true, 0x09C00BE8};
  }
  if (kind == 13 || kind == 3) return {1.0f, 1.0f, false, 0x09C00800};
  if (kind == 2) return {1.0f, 1.0f, false, 0x09C007D0};
  return {1.0f, 1.0f, false, 0x09C00BE8};
}
constexpr u32 FLASH_NOTHING = 29;

// The owner layers: the row of mode and style, and the mesh group by owner kind.
constexpr u32 LAYERS = 3;
enum LayerColour : u32 { KEYS_A, KEYS_B, BLACK, WHITE_ALPHA };
enum LayerOffset : u32 { NO_OFFSET, EIGHTHS, TENTHS_OF_10, TENTHS_OF_5 };
struct Layer {
  bool drawn;
  u32 groups[3];  // owner kinds 22, 47, 17
  LayerOffset offset;
  LayerColour colour;
  bool camera;
};
Layer layer(u32 mode, u32 style) {
  constexpr Layer NONE = {false, {0, 0, 0}, NO_OFFSET, BLACK, false};
  constexpr Layer FLAT = {true, {7, 0, 0}, EIGHTHS, BLACK, false};
  constexpr Layer STRIP_10 = {true, {8, 1, 1}, TENTHS_OF_10, BLACK, false};
  constexpr Layer STRIP_5 = {true, {8, 1, 1}, TENTHS_OF_5, WHITE_ALPHA, false};
  if (mode == 0) return style == 0 ? Layer{true, {7, 0, 0}, EIGHTHS, KEYS_A, false} : NONE;
  if (mode == 1) {
    if (style == 0) return {true, {11, 7, 7}, NO_OFFSET, BLACK, true};
    if (style == 1) return FLAT;
    if (style == 2) return STRIP_10;
    return NONE;
  }
  if (mode == 2 || mode == 3) {
    if (style == 1) return {true, {7, 0, 0}, EIGHTHS, mode == 2 ? WHITE_ALPHA : KEYS_B, false};
    if (style == 2) return STRIP_5;
  }
  return NONE;
}
int owner_column(u32 owner_kind) {
  if (owner_kind == 22) return 0;
  if (owner_kind == 47) return 1;
  if (owner_kind == 17) return 2;
  return -1;
}

// The timed items: per item type the colour keys, the last time drawn and the mesh group.
constexpr u32 TIMED_SCROLLING_TYPE = 3;
constexpr f32 TIMED_SCROLL = std::bit_cast<f32>(0x3CC00000u);  // 0.0234375 a frame

}  // namespace

// 0x09b73808 task_effect_draw: a0 effect, a1 draw node. Fills the case context and jumps to the
// kind's case. The keyed-colour burst is its first case: 0x09b739f8 (set-up, first pass),
// 0x09b73bf4 (the first pass's element loop, its index in the frame's INDEX), 0x09b73fdc (the
// second pass), 0x09b74054 (its loop) and 0x09b7421c (depth writes on again, then the end).
KIT_ENTRIES(task_effect_draw, inner(0x09b739f8), inner(0x09b73bf4), inner(0x09b73fdc), inner(0x09b74054),
            inner(0x09b7421c));
KIT_BODY(task_effect_draw) {
  KIT_BEGIN(task_effect_draw);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_FP, FP_SLOT);
  for (u32 i = 0; i < 8; ++i) kit::save(R_S0 + static_cast<int>(i), S0_SLOT + 4 * i);
  for (u32 i = 0; i < 9; ++i) psp_store_float(sp(F20_SLOT + 4 * i), guest_regs.f[20 + i]);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S4))) KIT_TAIL(psp_func_09B77AB8);
  reg(R_S2) = 0;
  reg(R_S5) = 0;
  if (has_slot(psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND))) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S4) + TASK_EFFECT_OWNER_KIND);
    KIT_CALL_NOADDR(1, eboot::key_slot_index_get);
    if (kit::sext8(reg(R_V0)) == NO_SLOT) KIT_TAIL(psp_func_09B77AB4);
    reg(R_S2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR),
                         kit::add(OBJECT_MANAGER_SET2_MODELS, kit::mul(kit::sext8(reg(R_V0)), SLOT_MODEL_STRIDE)));
    reg(R_S5) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR),
                         kit::add(OBJECT_MANAGER_SET2_DRAWS, kit::mul(kit::sext8(reg(R_V0)), SLOT_DRAW_STRIDE)));
  }
  ge_emit(ALPHA_TEST);
  reg(R_A1) = psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND);
  reg(R_A3) = kit::mul(reg(R_A1), 2);
  reg(R_S6) = kit::sext16(psp_load_u16(TASK_EFFECT_DRAW_KIND_PARTS + reg(R_A3)));
  reg(R_S0) = 1;
  reg(R_S1) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
  reg(R_S7) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_FP) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
  reg(R_V1) = psp_load_u32(GE_LIST_CURSOR_PTR);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(sp(COLOUR_BYTES + i), 0);
  psp_store_u32(sp(COLOUR), WHITE);  // what a colour outside every key leaves
  if (reg(R_A1) >= KIND_COUNT) EFFECT_DRAW_END();
  KIT_JUMP(psp_load_u32(TASK_EFFECT_DRAW_DRAW_CASES + 4 * reg(R_A1)));

  KIT_LABEL(0x09b739f8);  // effect_draw_spin_items: the burst's fade, then the pass
  if (pass() == PASS_SECOND) goto second_pass;
  if (pass() != PASS_MAIN) EFFECT_DRAW_END();
  ge_emit(DEPTH_WRITES_OFF);
  psp_store_u16(sp(INDEX), 0);
  for (;;) {
    KIT_LABEL(0x09b73bf4);  // effect_draw_spin_items_loop
    if (psp_load_u16(sp(INDEX)) >= BURST_FIRST) break;
    {
      const u32 e = kit::add(kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS), kit::mul(psp_load_u16(sp(INDEX)), TASK_OBJECT_ELEMENT_SIZE));
      const u32 m = matrix();
      reg(R_S1) = e;
      identity_scaled(m, e, burst_fading(reg(R_S4)) ? 3.5f - 2.5f * burst_fade(reg(R_S4)) : 1.0f);  // x 1.0 is exact
      rotate_element(m, e);
      translate_to_node(m, reg(R_S3));
      const u32 table = psp_load_u32(burst(psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND)).colours + 4 * psp_load_u16(sp(INDEX)));
      const u32 mode = kit::sext8(psp_load_u8(e + TASK_OBJECT_ELEMENT_MODE));
      u32 time;
      if (mode == 0) {
        reg(R_S6) = 0;
        ge_emit(texture_word(TEXTURE_U, static_cast<f32>(psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL)) * 0.125f));
        camera_oriented(m);
        reg(R_S0) = 2;
        time = psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL);
      } else {
        reg(R_S6) = 1;
        if (mode == 2) reg(R_S0) = 2;
        time = static_cast<u32>(age() % 9);
      }
      EFFECT_DRAW_KEYS(2, table, time);
    }
    psp_store_u32(sp(COLOUR), (psp_load_u32(sp(COLOUR)) & 0x00FFFFFF) | burst_alpha(reg(R_S4)) << 24);
    EFFECT_DRAW_TINTED(3, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
    reg(R_S0) = 1;
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
  }
  EFFECT_DRAW_END();

second_pass:
  KIT_LABEL(0x09b73fdc);  // effect_draw_spin_items_pass1
  reg(R_S1) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS + TASK_OBJECT_ELEMENT_SIZE * BURST_FIRST);
  ge_emit(DEPTH_WRITES_OFF);
  psp_store_u16(sp(INDEX), 0);
  for (;;) {
    KIT_LABEL(0x09b74054);  // effect_draw_spin_items_pass1_loop
    if (psp_load_u16(sp(INDEX)) >= BURST_SECOND) break;
    identity_scaled(matrix(), reg(R_S1), 4.0f);
    rotate_x(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE_1)));
    translate_to_node(matrix(), reg(R_S3));
    psp_store_u32(sp(COLOUR), burst(psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND)).second |
                                  (kit::trunc_w(static_cast<f32>(burst_alpha(reg(R_S4))) * 0.3f) & 0xFF) << 24);
    EFFECT_DRAW_TINTED(4, reg(R_S7), reg(R_FP), psp_load_u32(sp(COLOUR)), 1, BURST_SECOND_GROUP);
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
  }
  KIT_LABEL(0x09b7421c);  // effect_draw_depth_write_on
  ge_emit(DEPTH_WRITES_ON);
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b74244 effect_draw_aimed_scroll_model: turned by pitch and yaw, aimed at the camera about
// its third row from the point +80, scaled, with the texture's v stepping by tenths of the age.
KIT_BODY(effect_draw_aimed_scroll_model) {
  KIT_BEGIN(effect_draw_aimed_scroll_model);
  identity(matrix(), 1.0f, 1.0f, 1.0f);
  rotate_pitch_yaw(matrix(), reg(R_S4));
  reg(R_A1) = matrix();
  reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION);
  KIT_CALL_NOADDR(1, task_class_1_face_camera_matrix);
  {
    const u32 e = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
    scale_rows(matrix(), psp_load_float(e), psp_load_float(e + 4), psp_load_float(e + 8));
  }
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  ge_emit(texture_word(TEXTURE_V, TENTH * static_cast<f32>(age() % 10)));
  EFFECT_DRAW_TINTED(2, reg(R_S2), reg(R_S5), WHITE, 2, reg(R_S6));
  EFFECT_DRAW_END();
  KIT_END();
}

// A glow of the common model (call N) with the frame's matrix: mesh group, draw mode, colour.
#define EFFECT_DRAW_GLOW(N, GROUP, MODE, COLOUR) \
  do {                                           \
    reg(R_A0) = reg(R_S7);                       \
    reg(R_A1) = reg(R_FP);                       \
    reg(R_A2) = matrix();                        \
    reg(R_A3) = (GROUP);                         \
    reg(R_T0) = (MODE);                          \
    reg(R_T1) = (COLOUR);                        \
    KIT_CALL_NOADDR(N, eboot::model_part_draw_tinted); \
  } while (0)

constexpr f32 GLOW_DISTANCE = 150.0f;
constexpr u32 GLOW_GROUP = 84, GLOW_MODEL_GROUP = 4, TWIN_GLOW_GROUP = 73;

// 0x09b744d0 effect_draw_model_with_glow: the slot model turned by element 0's first two angles,
// then a camera-facing glow 150 units toward the camera.
KIT_BODY(effect_draw_model_with_glow) {
  KIT_BEGIN(effect_draw_model_with_glow);
  {
    const u32 e = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
    identity_scaled(matrix(), e, 1.0f);
    rotate_x(matrix(), radians(psp_load_u16(e + TASK_OBJECT_ELEMENT_ANGLE_1)));
    rotate_y(matrix(), radians(psp_load_u16(e + TASK_OBJECT_ELEMENT_ANGLE_2)));
    translate_to_node(matrix(), reg(R_S3));
  }
  EFFECT_DRAW_TINTED(1, reg(R_S2), reg(R_S5), WHITE, 1, GLOW_MODEL_GROUP);
  {
    const u32 e = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
    identity(matrix(), psp_load_float(e), psp_load_float(e + 4), 1.0f);
  }
  translate_toward_camera(matrix(), reg(R_S3), GLOW_DISTANCE);
  ge_emit(DEPTH_WRITES_OFF);
  camera_oriented(matrix());
  EFFECT_DRAW_GLOW(2, GLOW_GROUP, 2, 0x80007FFF);
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b74868 effect_draw_twin_glow: a glow of 12 turned by element 0's third angle at the node,
// and a smaller one 150 units toward the camera.
KIT_BODY(effect_draw_twin_glow) {
  KIT_BEGIN(effect_draw_twin_glow);
  identity(matrix(), 12.0f, 12.0f, 12.0f);
  rotate_z(matrix(), radians(psp_load_u16(reg(R_S4) + TASK_EFFECT_ELEMENTS + TASK_OBJECT_ELEMENT_ANGLE)));
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  camera_oriented(matrix());
  EFFECT_DRAW_GLOW(1, TWIN_GLOW_GROUP, 1, 0xD0007FFF);
  {
    const f32 small = std::bit_cast<f32>(0x40866667u);  // 4.2
    identity(matrix(), small, small, 1.0f);
  }
  translate_toward_camera(matrix(), reg(R_S3), GLOW_DISTANCE);
  ge_emit(DEPTH_WRITES_OFF);
  camera_oriented(matrix());
  EFFECT_DRAW_GLOW(2, GLOW_GROUP, 2, 0x300050FF);
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b74bb0 effect_draw_keyed_flash: a camera-facing model turned about Z, its size and colour
// keys by kind, drawn while the element's counter is 1..10 (element 1 in the second pass).
KIT_BODY(effect_draw_keyed_flash) {
  KIT_BEGIN(effect_draw_keyed_flash);
  reg(R_S1) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS + (pass() == PASS_SECOND ? TASK_OBJECT_ELEMENT_SIZE : 0));
  {
    const s32 time = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)));
    if (time < 1 || time > 10) EFFECT_DRAW_END();
  }
  if (psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND) == FLASH_NOTHING) EFFECT_DRAW_QUIT();
  {
    const Flash f = flash(reg(R_S4), psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND));
    if (f.common) {
      reg(R_S2) = reg(R_S7);
      reg(R_S5) = reg(R_FP);
    }
    EFFECT_DRAW_KEYS(1, f.keys, kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)));
  }
  {
    const Flash f = flash(reg(R_S4), psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND));
    const u32 e = reg(R_S1);
    identity(matrix(), psp_load_float(e) * f.factor * f.then, psp_load_float(e + 4) * f.factor * f.then,
             psp_load_float(e + 8) * f.factor * f.then);
  }
  rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
  translate_to_node(matrix(), reg(R_S3));
  camera_oriented(matrix());
  EFFECT_DRAW_TINTED(2, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b74fdc effect_draw_owner_layers: up to three layers of the slot model, the mesh by the
// owner's kind, the look by the effect's mode and each element's style; 0x09b75048 is the layer
// loop (the layer counter in the frame's INDEX, s1 the element). A drawn layer moves on by two
// elements, a skipped one by one.
KIT_ENTRIES(effect_draw_owner_layers, inner(0x09b75048));
KIT_BODY(effect_draw_owner_layers) {
  KIT_BEGIN(effect_draw_owner_layers);
  ge_emit(DEPTH_WRITES_OFF);
  psp_store_u16(sp(INDEX), 0);
  for (;;) {
    KIT_LABEL(0x09b75048);  // effect_draw_owner_layers_loop
    if (psp_load_u16(sp(INDEX)) >= LAYERS) break;
    if (psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_SHOWN) != 0) {
      const Layer l = layer(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE));
      if (l.drawn) {
        const int column = owner_column(psp_load_u8(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE));
        if (column < 0) EFFECT_DRAW_QUIT();
        reg(R_S6) = l.groups[column];
        if (l.offset == EIGHTHS) {
          ge_emit(texture_word(TEXTURE_V, 1.0f - 0.125f * static_cast<f32>(static_cast<u32>(age()) & 7)));
        } else if (l.offset == TENTHS_OF_10) {
          ge_emit(texture_word(TEXTURE_V, TENTH * static_cast<f32>(age() % 10)));
        } else if (l.offset == TENTHS_OF_5) {
          ge_emit(texture_word(TEXTURE_V, TENTH * static_cast<f32>(age() % 5)));
        }
        const u32 alpha = psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_LEVEL) << 24;
        if (l.colour == WHITE_ALPHA) psp_store_u32(sp(COLOUR), alpha | 0x00FFFFFF);
        if (l.colour == BLACK) {
          psp_store_u32(sp(COLOUR), alpha | psp_load_u8(sp(COLOUR_BYTES)) | psp_load_u8(sp(COLOUR_BYTES + 1)) << 8 |
                                        psp_load_u8(sp(COLOUR_BYTES + 2)) << 16);
        }
        if (l.colour == KEYS_A || l.colour == KEYS_B) {
          EFFECT_DRAW_KEYS(1, l.colour == KEYS_A ? LAYER_KEYS_A : LAYER_KEYS_B,
                           kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)));
        }
      }
    }
    {
      const Layer l = layer(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE));
      if (psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_SHOWN) != 0 && l.drawn) {
        if (l.camera) {
          identity_scaled(matrix(), reg(R_S1), 1.0f);
          camera_oriented(matrix());
        } else {
          identity(matrix(), psp_load_float(reg(R_S1)), psp_load_float(reg(R_S1) + 4), 4.0f);
          rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
          rotate_x(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X)));
          rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
        }
        translate_to_node(matrix(), reg(R_S3));
        EFFECT_DRAW_TINTED(2, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), 2, reg(R_S6));
        ge_emit(TEXTURE_U);
        ge_emit(TEXTURE_V);
        reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
      }
    }
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
  }
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b757a0 effect_draw_view_aligned_model: the slot model at the node turned by the camera's
// second matrix. 0x09b75840 (effect_draw_timed_items_setup) picks the items of the pass and
// 0x09b758d8 (effect_draw_timed_items_loop, s6 the item index, the count in the frame's COUNT,
// s1 the item) draws each for its type's time: in the second pass scaled and turned (scrolling
// for type 3, else camera-facing), in the first a beam along pitch and yaw aimed at the camera.
KIT_ENTRIES(effect_draw_view_aligned_model, inner(0x09b75840), inner(0x09b758d8));
KIT_BODY(effect_draw_view_aligned_model) {
  KIT_BEGIN(effect_draw_view_aligned_model);
  identity(matrix(), 1.0f, 1.0f, 1.0f);
  translate_to_node(matrix(), reg(R_S3));
  orient(matrix(), CAMERA_YAW_MATRIX);
  EFFECT_DRAW_TINTED(1, reg(R_S2), reg(R_S5), WHITE, reg(R_S0), reg(R_S6));
  EFFECT_DRAW_END();

  KIT_LABEL(0x09b75840);  // effect_draw_timed_items_setup
  if (pass() == PASS_MAIN) {
    psp_store_u16(sp(COUNT), 1);
    reg(R_S1) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
  } else if (pass() == PASS_SECOND) {
    psp_store_u16(sp(COUNT), 5);
    reg(R_S1) = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS + TASK_OBJECT_ELEMENT_SIZE);
  } else {
    psp_store_u16(sp(COUNT), 0);  // another pass draws nothing
  }
  ge_emit(DEPTH_WRITES_OFF);
  if (kit::as_signed(kit::sext16(psp_load_u16(sp(COUNT)))) < 1) EFFECT_DRAW_END();
  reg(R_S6) = 0;
  reg(R_FP) = ALPHA_TEST;
  reg(R_V1) = 0xDBFF0000;
  for (;;) {
    KIT_LABEL(0x09b758d8);  // effect_draw_timed_items_loop
    if (kit::as_signed(reg(R_S6)) >= kit::as_signed(kit::sext16(psp_load_u16(sp(COUNT))))) break;
    {
      const u32 type = kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE));
      const s32 time = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)));
      const s32 limit = kit::as_signed(kit::sext16(psp_load_u16(kit::add(TIMED_LIMITS, kit::mul(type, 2)))));
      if (time < 1 || limit < time) goto next_item;
      EFFECT_DRAW_KEYS(2, psp_load_u32(kit::add(TIMED_KEYS, kit::mul(type, 4))), static_cast<u32>(time));
    }
    {
      const u32 type = kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE));
      const s32 time = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)));
      const u32 group = kit::sext16(psp_load_u16(kit::add(TIMED_GROUPS, kit::mul(type, 2))));
      if (pass() == PASS_SECOND) {
        identity_scaled(matrix(), reg(R_S1), 1.0f);
        rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
        if (type == TIMED_SCROLLING_TYPE) {
          rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
          ge_emit(texture_word(TEXTURE_V, static_cast<f32>(time) * TIMED_SCROLL));
        } else {
          ge_emit(reg(R_FP));
          camera_oriented(matrix());
          reg(R_S0) = 2;
        }
      }
      psp_store_u32(sp(GROUP), group);  // the group across the aiming call
    }
    if (pass() == PASS_MAIN) {
      identity(matrix(), 1.0f, 1.0f, 1.0f);
      rotate_pitch_yaw(matrix(), reg(R_S4));
      reg(R_A1) = matrix();
      reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
      KIT_CALL_NOADDR(3, task_class_1_face_camera_matrix);
      scale_rows(matrix(), psp_load_float(reg(R_S1)), psp_load_float(reg(R_S1) + 4), psp_load_float(reg(R_S1) + 8));
      reg(R_S0) = 2;
    }
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(4, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), psp_load_u32(sp(GROUP)));
    ge_emit(TEXTURE_U);
    ge_emit(TEXTURE_V);
  next_item:
    reg(R_S6) = kit::add(reg(R_S6), 1);
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
  }
  EFFECT_DRAW_END();
  KIT_END();
}

}  // namespace game::game_task
