// TaskEffect's draw routine: the head that skips effects outside the current area, finds the
// model slot of the owner's kind, sets the alpha test and jumps to the kind's case, the kind
// cases and the common end that puts the GE state back. One guest routine in a 736-byte frame:
// the cases are entries of it reached through the kind table and work on its case context
// (task_effect_draw_context.h). They draw the keyed-colour burst, the aimed, glowing and flashing
// models, the owner-dependent layers, the view-aligned and timed items, the twin beam, the
// flip-book sprite, the single models by texture cell, the tints by game state and the
// texture-strip items. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_draw_context.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace effect_draw;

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
  if (kind == 0) return {BURST_COLOUR_TABLES_KIND_0, 255 | 203 << 8 | 121 << 16, 30, 6};
  if (kind == 11) return {BURST_COLOUR_TABLES, 255 | 243 << 8 | 223 << 16, 30, 6};
  return {BURST_COLOUR_TABLES, 255 | 243 << 8 | 223 << 16, 1000, 1000};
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

constexpr f32 GLOW_DISTANCE = 150.0f;
constexpr u32 GLOW_GROUP = 84, GLOW_MODEL_GROUP = 4, TWIN_GLOW_GROUP = 73;

u32 first() { return kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS); }

constexpr u32 BEAM_COLOUR = 0xFF8AB6D8, GREY = 0xFF808080;
constexpr u32 BEAM_ITERATIONS = 2, BEAM_TYPE = 0, BEAM_NOTHING = 1, BEAM_GROUP = 5;
constexpr u32 FLIPBOOK_MIRROR = 1;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr u32 STATE_TINT_OWNER = 84, TINT_ITEM_KIND = 20, TINT_ITEM_GROUP = 73, TWO_PASS_GROUP = 50;
constexpr u32 STRIP_ITEMS = 3, STRIP_HALF_VARIANT = 1;
constexpr f32 FADE_LOW = 2000.0f, FADE_HIGH = 3500.0f, FADE_SPAN = 1500.0f;

f32 eighths_down() { return 1.0f - static_cast<f32>(static_cast<u32>(age()) & 7) * 0.125f; }

// The strip item's row: mesh group, offset v, colour from keys (0 = the item's alpha), camera.
struct Strip {
  bool drawn;
  u32 group;
  f32 v;
  u32 keys;
  bool camera;
};
Strip strip(u32 mode, u32 type) {
  const Strip none = {false, 0, 0.0f, 0, false};
  if (mode == 0) return type == 0 ? Strip{true, 0, eighths_down(), STRIP_KEYS_0, false} : none;
  if (type == 1) return {true, 0, eighths_down(), mode == 3 ? LAYER_KEYS_B : 0, false};
  if (type == 2) return {true, 1, static_cast<f32>(age() % (mode == 1 ? 10 : 5)) * TENTH, 0, false};
  if (mode == 1 && type == 0) return {true, 4, 0.0f, 0, true};
  return none;
}

bool state_tinted_owner(u32 owner) { return psp_load_u8(owner + GAME_ACTOR_KIND_BYTE) == STATE_TINT_OWNER; }
}  // namespace

// 0x09b73808 task_effect_draw: a0 effect, a1 draw node. Fills the case context and jumps to the
// kind's case. The keyed-colour burst is its first case: 0x09b739f8 (set-up, first pass),
// 0x09b73bf4 (the first pass's element loop, its index in the frame's INDEX), 0x09b73fdc (the
// second pass), 0x09b74054 (its loop) and 0x09b7421c (depth writes on again, then the end). The
// other cases and the common end follow.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_DRAW{
    FRAME, {{R_RA, RA_SLOT}, {R_FP, FP_SLOT}, {R_S0, S0_SLOT}, {R_S1, S0_SLOT + 4}, {R_S2, S0_SLOT + 8},
            {R_S3, S0_SLOT + 12}, {R_S4, S0_SLOT + 16}, {R_S5, S0_SLOT + 20}, {R_S6, S0_SLOT + 24},
            {R_S7, S0_SLOT + 28}, {kit::float_reg(20), F20_SLOT}, {kit::float_reg(21), F20_SLOT + 4},
            {kit::float_reg(22), F20_SLOT + 8}, {kit::float_reg(23), F20_SLOT + 12},
            {kit::float_reg(24), F20_SLOT + 16}, {kit::float_reg(25), F20_SLOT + 20},
            {kit::float_reg(26), F20_SLOT + 24}, {kit::float_reg(27), F20_SLOT + 28},
            {kit::float_reg(28), F20_SLOT + 32}}};
KIT_ENTRIES(task_effect_draw, inner(0x09b739f8), inner(0x09b73bf4), inner(0x09b73fdc), inner(0x09b74054),
            inner(0x09b7421c), inner(0x09b74244), inner(0x09b744d0), inner(0x09b74868), inner(0x09b74bb0),
            inner(0x09b74fdc), inner(0x09b75048), inner(0x09b757a0), inner(0x09b75840), inner(0x09b758d8),
            inner(0x09b75e68), inner(0x09b75e98), inner(0x09b76100), inner(0x09b7611c), inner(0x09b76390),
            inner(0x09b765c8), inner(0x09b765e4), inner(0x09b765e8), inner(0x09b7661c), inner(0x09b7662c),
            inner(0x09b76630), inner(0x09b76b6c), inner(0x09b76ba4), inner(0x09b76bb4), inner(0x09b76bb8),
            inner(0x09b76f14), inner(0x09b76f98), inner(0x09b76fc0), inner(0x09b7721c), inner(0x09b77484),
            inner(0x09b774fc), inner(0x09b77a58), inner(0x09b77ab4), inner(0x09b77ab8));
KIT_BODY(task_effect_draw) {
  KIT_BEGIN(task_effect_draw);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_DRAW);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S4))) goto draw_leave;
  reg(R_S2) = 0;
  reg(R_S5) = 0;
  if (has_slot(psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND))) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S4) + TASK_EFFECT_OWNER_KIND);
    KIT_CALL_NOADDR(1, eboot::key_slot_index_get);
    if (kit::sext8(reg(R_V0)) == NO_SLOT) goto draw_quit;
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
      KIT_CALL_NOADDR_WITH(2, color_keys_interpolate, kit::reg(R_S4), table, time, ::game::game_task::effect_draw::sp(::game::game_task::effect_draw::COLOUR));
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

  // 0x09b74244 effect_draw_aimed_scroll_model: turned by pitch and yaw, aimed at the camera about
  // its third row from the point +80, scaled, with the texture's v stepping by tenths of the age.
  KIT_LABEL(0x09b74244);  // effect_draw_aimed_scroll_model
  identity(matrix(), 1.0f, 1.0f, 1.0f);
  rotate_pitch_yaw(matrix(), reg(R_S4));
  reg(R_A1) = matrix();
  reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION);
  KIT_CALL_NOADDR(10101, task_class_1_face_camera_matrix);
  {
    const u32 e = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
    scale_rows(matrix(), psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES), psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES + 4 * 1),
               psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES + 4 * 2));
  }
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  ge_emit(texture_word(TEXTURE_V, TENTH * static_cast<f32>(age() % 10)));
  EFFECT_DRAW_TINTED(10102, reg(R_S2), reg(R_S5), WHITE, 2, reg(R_S6));
  EFFECT_DRAW_END();

  // 0x09b744d0 effect_draw_model_with_glow: the slot model turned by element 0's first two angles,
  // then a camera-facing glow 150 units toward the camera.
  KIT_LABEL(0x09b744d0);  // effect_draw_model_with_glow
  {
    const u32 e = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
    identity_scaled(matrix(), e, 1.0f);
    rotate_x(matrix(), radians(psp_load_u16(e + TASK_OBJECT_ELEMENT_ANGLE_1)));
    rotate_y(matrix(), radians(psp_load_u16(e + TASK_OBJECT_ELEMENT_ANGLE_2)));
    translate_to_node(matrix(), reg(R_S3));
  }
  EFFECT_DRAW_TINTED(10201, reg(R_S2), reg(R_S5), WHITE, 1, GLOW_MODEL_GROUP);
  {
    const u32 e = kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS);
    identity(matrix(), psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES), psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES + 4 * 1), 1.0f);
  }
  translate_toward_camera(matrix(), reg(R_S3), GLOW_DISTANCE);
  ge_emit(DEPTH_WRITES_OFF);
  camera_oriented(matrix());
  KIT_CALL_NOADDR_WITH(10202, eboot::model_part_draw_tinted, reg(R_S7), reg(R_FP), matrix(), GLOW_GROUP, 2, 0x80007FFF);
  EFFECT_DRAW_END();

  // 0x09b74868 effect_draw_twin_glow: a glow of 12 turned by element 0's third angle at the node,
  // and a smaller one 150 units toward the camera.
  KIT_LABEL(0x09b74868);  // effect_draw_twin_glow
  identity(matrix(), 12.0f, 12.0f, 12.0f);
  rotate_z(matrix(), radians(psp_load_u16(reg(R_S4) + TASK_EFFECT_ELEMENTS + TASK_OBJECT_ELEMENT_ANGLE)));
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  camera_oriented(matrix());
  KIT_CALL_NOADDR_WITH(10301, eboot::model_part_draw_tinted, reg(R_S7), reg(R_FP), matrix(), TWIN_GLOW_GROUP, 1, 0xD0007FFF);
  {
    const f32 small = std::bit_cast<f32>(0x40866667u);  // 4.2
    identity(matrix(), small, small, 1.0f);
  }
  translate_toward_camera(matrix(), reg(R_S3), GLOW_DISTANCE);
  ge_emit(DEPTH_WRITES_OFF);
  camera_oriented(matrix());
  KIT_CALL_NOADDR_WITH(10302, eboot::model_part_draw_tinted, reg(R_S7), reg(R_FP), matrix(), GLOW_GROUP, 2, 0x300050FF);
  EFFECT_DRAW_END();

  // 0x09b74bb0 effect_draw_keyed_flash: a camera-facing model turned about Z, its size and colour
  // keys by kind, drawn while the element's counter is 1..10 (element 1 in the second pass).
  KIT_LABEL(0x09b74bb0);  // effect_draw_keyed_flash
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
    KIT_CALL_NOADDR_WITH(10401, color_keys_interpolate, kit::reg(R_S4), f.keys, kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)), ::game::game_task::effect_draw::sp(::game::game_task::effect_draw::COLOUR));
  }
  {
    const Flash f = flash(reg(R_S4), psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND));
    const u32 e = reg(R_S1);
    identity(matrix(), psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES) * f.factor * f.then, psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES + 4 * 1) * f.factor * f.then,
             psp_load_float(e + TASK_OBJECT_ELEMENT_VALUES + 4 * 2) * f.factor * f.then);
  }
  rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
  translate_to_node(matrix(), reg(R_S3));
  camera_oriented(matrix());
  EFFECT_DRAW_TINTED(10402, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
  EFFECT_DRAW_END();

  // 0x09b74fdc effect_draw_owner_layers: up to three layers of the slot model, the mesh by the
  // owner's kind, the look by the effect's mode and each element's style; 0x09b75048 is the layer
  // loop (the layer counter in the frame's INDEX, s1 the element). A drawn layer moves on by two
  // elements, a skipped one by one.
  KIT_LABEL(0x09b74fdc);  // effect_draw_owner_layers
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
          KIT_CALL_NOADDR_WITH(10501, color_keys_interpolate, kit::reg(R_S4), l.colour == KEYS_A ? LAYER_KEYS_A : LAYER_KEYS_B, kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)), ::game::game_task::effect_draw::sp(::game::game_task::effect_draw::COLOUR));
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
          identity(matrix(), psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES), psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES + 4 * 1), 4.0f);
          rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
          rotate_x(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X)));
          rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
        }
        translate_to_node(matrix(), reg(R_S3));
        EFFECT_DRAW_TINTED(10502, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), 2, reg(R_S6));
        ge_emit(TEXTURE_U);
        ge_emit(TEXTURE_V);
        reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
      }
    }
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
  }
  EFFECT_DRAW_END();

  // 0x09b757a0 effect_draw_view_aligned_model: the slot model at the node turned by the camera's
  // second matrix. 0x09b75840 (effect_draw_timed_items_setup) picks the items of the pass and
  // 0x09b758d8 (effect_draw_timed_items_loop, s6 the item index, the count in the frame's COUNT,
  // s1 the item) draws each for its type's time: in the second pass scaled and turned (scrolling
  // for type 3, else camera-facing), in the first a beam along pitch and yaw aimed at the camera.
  KIT_LABEL(0x09b757a0);  // effect_draw_view_aligned_model
  identity(matrix(), 1.0f, 1.0f, 1.0f);
  translate_to_node(matrix(), reg(R_S3));
  orient(matrix(), CAMERA_YAW_MATRIX);
  EFFECT_DRAW_TINTED(10601, reg(R_S2), reg(R_S5), WHITE, reg(R_S0), reg(R_S6));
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
      KIT_CALL_NOADDR_WITH(10602, color_keys_interpolate, kit::reg(R_S4), psp_load_u32(kit::add(TIMED_KEYS, kit::mul(type, 4))), static_cast<u32>(time), ::game::game_task::effect_draw::sp(::game::game_task::effect_draw::COLOUR));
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
      KIT_CALL_NOADDR(10603, task_class_1_face_camera_matrix);
      scale_rows(matrix(), psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES), psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES + 4 * 1),
                 psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2));
      reg(R_S0) = 2;
    }
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(10604, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), psp_load_u32(sp(GROUP)));
    ge_emit(TEXTURE_U);
    ge_emit(TEXTURE_V);
  next_item:
    reg(R_S6) = kit::add(reg(R_S6), 1);
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
  }
  EFFECT_DRAW_END();

  // 0x09b75e68 effect_draw_twin_beam: the first element drawn twice with depth writes off (the
  // index in the frame's INDEX, the count in COUNT); 0x09b75e98 is one iteration (the type in a0),
  // 0x09b76100 the loop test. Type 0 is a beam along pitch and yaw aimed at the camera, type 1
  // nothing; another type keeps the frame's rows and takes only the translation.
  KIT_LABEL(0x09b75e68);  // effect_draw_twin_beam
  ge_emit(DEPTH_WRITES_OFF);
  psp_store_u16(sp(COUNT), BEAM_ITERATIONS);
  psp_store_u16(sp(INDEX), 0);
  identity(matrix(), 1.0f, 1.0f, 1.0f);  // what a type other than 0 and 1 keeps
  for (;;) {
    KIT_LABEL(0x09b76100);  // the loop test
    if (kit::as_signed(kit::sext16(psp_load_u16(sp(INDEX)))) >= kit::as_signed(kit::sext16(psp_load_u16(sp(COUNT))))) break;
    reg(R_A0) = kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE));
    KIT_LABEL(0x09b75e98);  // one iteration
    if (reg(R_A0) != BEAM_NOTHING) {
      if (reg(R_A0) == BEAM_TYPE) {
        identity(matrix(), 1.0f, 1.0f, 1.0f);
        rotate_pitch_yaw(matrix(), reg(R_S4));
        reg(R_A1) = matrix();
        reg(R_A2) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
        KIT_CALL_NOADDR(10701, task_class_1_face_camera_matrix);
        scale_rows(matrix(), psp_load_float(reg(R_S1)), 1.0f, 2.0f);
      }
      translate_to_node(matrix(), reg(R_S3));
      EFFECT_DRAW_TINTED(10702, reg(R_S2), reg(R_S5), BEAM_COLOUR, reg(R_S0), BEAM_GROUP);
      ge_emit(TEXTURE_U);
      ge_emit(TEXTURE_V);
    }
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
  }
  EFFECT_DRAW_END();

  // 0x09b7611c effect_draw_flipbook: a camera-facing sprite for its first eight frames, stepping
  // through the texture's cells with the element's time, coloured from keys, mirrored by flag.
  KIT_LABEL(0x09b7611c);  // effect_draw_flipbook
  {
    const s32 time = kit::as_signed(kit::sext16(psp_load_u16(first() + TASK_OBJECT_ELEMENT_COUNTER)));
    if (time < 1 || time >= 9) EFFECT_DRAW_END();
  }
  ge_emit(DEPTH_WRITES_OFF);
  reg(R_S6) = kit::sext16(psp_load_u16(FLIPBOOK_GROUPS + 2 * psp_load_u8(reg(R_S4) + TASK_EFFECT_SELECTOR)));
  reg(R_S0) = 2;
  identity_scaled(matrix(), first(), 1.0f);
  if ((psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL) & FLIPBOOK_MIRROR) != 0) rotate_y(matrix(), PI);
  translate_to_node(matrix(), reg(R_S3));
  KIT_CALL_NOADDR_WITH(10801, color_keys_interpolate, kit::reg(R_S4), FLIPBOOK_KEYS, kit::sext16(psp_load_u16(first() + TASK_OBJECT_ELEMENT_COUNTER)), ::game::game_task::effect_draw::sp(::game::game_task::effect_draw::COLOUR));
  {
    const f32 time = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(first() + TASK_OBJECT_ELEMENT_COUNTER))));
    ge_emit(texture_word(TEXTURE_U, static_cast<f32>((psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) >> 1) % 3) * 0.25f));
    ge_emit(texture_word(TEXTURE_V, 0.125f - time * 0.015625f));
  }
  orient(matrix(), CAMERA_YAW_MATRIX);
  EFFECT_DRAW_TINTED(10802, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), 2, reg(R_S6));
  ge_emit(TEXTURE_U);
  ge_emit(TEXTURE_V);
  EFFECT_DRAW_END();

  // 0x09b76390 effect_draw_cell_column_model: turned by pitch and yaw, depth writes off, the
  // texture cell's column by the age's low four bits.
  KIT_LABEL(0x09b76390);  // effect_draw_cell_column_model
  identity_scaled(matrix(), first(), 1.0f);
  rotate_pitch_yaw(matrix(), reg(R_S4));
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  ge_emit(texture_word(TEXTURE_U, static_cast<f32>(static_cast<u32>(age()) & 15) / 16.0f));
  ge_emit(texture_word(TEXTURE_V, 1.0f));
  EFFECT_DRAW_TINTED(10901, reg(R_S2), reg(R_S5), WHITE, 2, reg(R_S6));
  EFFECT_DRAW_END();

  // 0x09b765c8 effect_draw_tinted_model: kind 20 with a typed item takes mesh group 73; 0x09b765e4
  // loads the owner (in a0), 0x09b765e8 takes the colour (the state word for owner kind 84, else
  // white), 0x09b7661c the state word whatever the owner, 0x09b7662c loads the owner again and
  // 0x09b76630 draws: for owner kind 84 the owner's slot model at half size (mesh group 0), else
  // the common model in the case's group.
  KIT_LABEL(0x09b765c8);  // effect_draw_tinted_model
  if (reg(R_A1) == TINT_ITEM_KIND && psp_load_u8(first() + TASK_OBJECT_ELEMENT_MODE) != 0) reg(R_S6) = TINT_ITEM_GROUP;
  KIT_LABEL(0x09b765e4);  // the owner
  reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
  KIT_LABEL(0x09b765e8);  // the colour by owner
  if (state_tinted_owner(reg(R_A0))) {
    KIT_CALL_NOADDR_WITH(11001, game_sub::table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), sp(COLOUR));
  } else {
    psp_store_u32(sp(COLOUR), WHITE);
  }
  goto tinted_draw;
  KIT_LABEL(0x09b7661c);  // the state word whatever the owner
  KIT_CALL_NOADDR_WITH(11002, game_sub::table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), sp(COLOUR));
  KIT_LABEL(0x09b7662c);  // the owner again
  reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
tinted_draw:
  KIT_LABEL(0x09b76630);  // the drawing
  if (state_tinted_owner(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER))) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S4) + TASK_EFFECT_OWNER_KIND);
    KIT_CALL_NOADDR(11003, eboot::key_slot_index_get);
    if (kit::sext8(reg(R_V0)) == NO_SLOT) EFFECT_DRAW_QUIT();
    reg(R_S2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), kit::add(OBJECT_MANAGER_SET2_MODELS, kit::mul(kit::sext8(reg(R_V0)), 32)));
    reg(R_S5) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), kit::add(OBJECT_MANAGER_SET2_DRAWS, kit::mul(kit::sext8(reg(R_V0)), 16)));
    identity_scaled(matrix(), first(), 0.5f);
    rotate_element(matrix(), first());
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(11004, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), 0);
  } else {
    identity_scaled(matrix(), first(), 1.0f);
    rotate_element(matrix(), first());
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(11005, reg(R_S7), reg(R_FP), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
  }
  EFFECT_DRAW_END();

  // 0x09b76b6c effect_draw_tinted_two_pass: the colour (the state word for owner kind 84, else
  // white; 0x09b76ba4 the state word whatever the owner), 0x09b76bb4 the pass, 0x09b76bb8 the
  // drawing: the slot model turned by the element in the first pass; in the second mesh group 50
  // of the common model unturned, after the height fade of its materials (0x09b76f14, the
  // material loop: t0 the index, t1 the count, t2 the list, f0 the alpha) and its drawing call
  // at 0x09b76f98.
  KIT_LABEL(0x09b76b6c);  // effect_draw_tinted_two_pass
  if (state_tinted_owner(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER))) {
    KIT_CALL_NOADDR_WITH(11101, game_sub::table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), sp(COLOUR));
  } else {
    psp_store_u32(sp(COLOUR), WHITE);
  }
  goto two_pass_by_pass;
  KIT_LABEL(0x09b76ba4);  // the state word whatever the owner
  KIT_CALL_NOADDR_WITH(11102, game_sub::table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), sp(COLOUR));
two_pass_by_pass:
  KIT_LABEL(0x09b76bb4);  // the pass
  reg(R_V0) = pass();
  KIT_LABEL(0x09b76bb8);  // the drawing by pass
  if (reg(R_V0) == PASS_MAIN) {
    identity_scaled(matrix(), first(), 1.0f);
    rotate_element(matrix(), first());
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(11103, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
    EFFECT_DRAW_END();
  }
  if (reg(R_V0) != PASS_SECOND) EFFECT_DRAW_END();
  identity_scaled(matrix(), first(), 1.0f);
  translate_to_node(matrix(), reg(R_S3));
  reg(R_A0) = psp_load_u32(reg(R_S7));
  reg(R_A1) = TWO_PASS_GROUP;
  KIT_CALL_NOADDR(11104, eboot::model_record_byte16);
  psp_store_u32(sp(COUNT), reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S7));
  reg(R_A1) = TWO_PASS_GROUP;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(11105, eboot::model_part_slot_ptr);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = psp_load_u32(sp(COUNT));
  {
    const f32 height = psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION + 4) - psp_load_float(reg(R_S3) + TASK_SLOT_POSITION + 4);
    f32 alpha;
    if (!(psp_load_float(reg(R_S4) + TASK_OBJECT_VELOCITY + 4) < 0.0f) || height >= FADE_HIGH) {
      alpha = 0.0f;
    } else if (height <= FADE_LOW) {
      alpha = 255.0f;
    } else {
      alpha = (1.0f - (height - FADE_LOW) / FADE_SPAN) * 255.0f;
    }
    guest_regs.f[0] = alpha;
  }
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x09b76f14);  // the material loop
    if (kit::as_signed(reg(R_T0)) >= kit::as_signed(reg(R_T1))) break;
    psp_store_u8(kit::add(psp_load_u32(reg(R_S7) + 8), kit::mul(psp_load_u8(kit::add(reg(R_T2), reg(R_T0))), 16)) + 3,
                 kit::trunc_w(guest_regs.f[0]) & 0xFF);
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
  KIT_LABEL(0x09b76f98);  // the drawing call
  EFFECT_DRAW_TINTED(11106, reg(R_S7), reg(R_FP), psp_load_u32(sp(COLOUR)), reg(R_S0), TWO_PASS_GROUP);
  EFFECT_DRAW_END();

  // 0x09b76fc0 effect_draw_cell_row_model: turned about Z by the element, then by pitch and yaw;
  // depth writes off, the texture cell's row by tenths of the age.
  KIT_LABEL(0x09b76fc0);  // effect_draw_cell_row_model
  identity_scaled(matrix(), first(), 1.0f);
  rotate_z(matrix(), radians(psp_load_u16(first() + TASK_OBJECT_ELEMENT_ANGLE)));
  rotate_x(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X)));
  rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  ge_emit(texture_word(TEXTURE_V, static_cast<f32>(age() % 10) * TENTH));
  EFFECT_DRAW_TINTED(11201, reg(R_S2), reg(R_S5), WHITE, 2, reg(R_S6));
  EFFECT_DRAW_END();

  // 0x09b7721c effect_draw_grey_model: turned by the element's three angles, mid grey.
  KIT_LABEL(0x09b7721c);  // effect_draw_grey_model
  identity_scaled(matrix(), first(), 1.0f);
  rotate_element(matrix(), first());
  translate_to_node(matrix(), reg(R_S3));
  EFFECT_DRAW_TINTED(11301, reg(R_S2), reg(R_S5), GREY, reg(R_S0), reg(R_S6));
  EFFECT_DRAW_END();

  // 0x09b77484 effect_draw_strip_items: up to three enabled items with depth writes off, each the
  // slot model in the group of the strip mode and its type, a texture row by the age and keys or
  // its own alpha; 0x09b774fc is one item (the index in the frame's INDEX, s1 the item). The colour
  // word stays from one item to the next. The routine's common end follows: 0x09b77a58
  // (task_effect_draw_end) puts depth writes and both texture offsets back, 0x09b77ab4 reloads ra
  // without a GE word, 0x09b77ab8 restores the head's registers and frame and returns.
  KIT_LABEL(0x09b77484);  // effect_draw_strip_items
  ge_emit(DEPTH_WRITES_OFF);
  psp_store_u16(sp(INDEX), 0);
  for (;;) {
    KIT_LABEL(0x09b774fc);  // one item
    if (psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_SHOWN) != 0 && psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) <= 3) {
      const Strip s = strip(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE)));
      if (s.drawn) {
        ge_emit(texture_word(TEXTURE_V, s.v));
        if (s.keys == 0) {
          psp_store_u32(sp(COLOUR), psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_LEVEL) << 24 | 0x00FFFFFF);
        } else {
          KIT_CALL_NOADDR_WITH(11401, color_keys_interpolate, kit::reg(R_S4), s.keys, kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)), ::game::game_task::effect_draw::sp(::game::game_task::effect_draw::COLOUR));
        }
      }
    }
    {
      const bool enabled = psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_SHOWN) != 0 && psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) <= 3;
      const Strip s = strip(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE)));
      if (enabled && s.drawn) {
        const bool half = psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == STRIP_HALF_VARIANT;
        const f32 x = half ? psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES) * 0.5f : psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES);
        const f32 y = half ? psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES + 4 * 1) * 0.5f : psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES + 4 * 1);
        if (s.camera) {
          identity(matrix(), x, y, psp_load_float(reg(R_S1) + TASK_OBJECT_ELEMENT_VALUES + 4 * 2));
          camera_oriented(matrix());
        } else {
          identity(matrix(), x, y, 4.0f);
          rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
          rotate_x(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X)));
          rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
        }
        translate_to_node(matrix(), reg(R_S3));
        EFFECT_DRAW_TINTED(11402, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), 2, s.group);
      }
    }
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
    if (psp_load_u16(sp(INDEX)) >= STRIP_ITEMS) break;
  }
draw_end:
  KIT_LABEL(0x09b77a58);  // task_effect_draw_end
  ge_emit(DEPTH_WRITES_ON);
  ge_emit(TEXTURE_U);
  ge_emit(TEXTURE_V);
draw_quit:
  KIT_LABEL(0x09b77ab4);  // return without restore words
  KIT_FRAME_RELOAD_RA();
draw_leave:
  KIT_LABEL(0x09b77ab8);  // return, ra already taken
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
