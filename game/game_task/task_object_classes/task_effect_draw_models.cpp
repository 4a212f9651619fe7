// TaskEffect's drawing cases that draw the slot or common model from the first element records:
// the twin beam, the flip-book sprite, the single models by texture cell, the tints by game state
// and the texture-strip items. They run in task_effect_draw's frame with its case context
// (task_effect_draw_context.h) and end in task_effect_draw_end. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_draw_context.h"

namespace game::game_task {
namespace {

using namespace effect_draw;

u32& reg(int r) { return kit::reg(r); }

u32 first() { return kit::add(reg(R_S4), TASK_EFFECT_ELEMENTS); }

constexpr u32 BEAM_COLOUR = 0xFF8AB6D8, GREY = 0xFF808080;
constexpr u32 BEAM_ITERATIONS = 2, BEAM_TYPE = 0, BEAM_NOTHING = 1, BEAM_GROUP = 5;
constexpr u32 FLIPBOOK_MIRROR = 1;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr u32 STATE_TINT_OWNER = 84, TINT_ITEM_KIND = 20, TINT_ITEM_GROUP = 73, TWO_PASS_GROUP = 50;
constexpr u32 NO_SLOT = 0xFFFFFFFF;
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

}  // namespace

// 0x09b75e68 effect_draw_twin_beam: the first element drawn twice with depth writes off (the
// index in the frame's INDEX, the count in COUNT); 0x09b75e98 is one iteration (the type in a0),
// 0x09b76100 the loop test. Type 0 is a beam along pitch and yaw aimed at the camera, type 1
// nothing; another type keeps the frame's rows and takes only the translation.
KIT_ENTRIES(effect_draw_twin_beam, inner(0x09b75e98), inner(0x09b76100));
KIT_BODY(effect_draw_twin_beam) {
  KIT_BEGIN(effect_draw_twin_beam);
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
        KIT_CALL_NOADDR(1, task_class_1_face_camera_matrix);
        scale_rows(matrix(), psp_load_float(reg(R_S1)), 1.0f, 2.0f);
      }
      translate_to_node(matrix(), reg(R_S3));
      EFFECT_DRAW_TINTED(2, reg(R_S2), reg(R_S5), BEAM_COLOUR, reg(R_S0), BEAM_GROUP);
      ge_emit(TEXTURE_U);
      ge_emit(TEXTURE_V);
    }
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
  }
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b7611c effect_draw_flipbook: a camera-facing sprite for its first eight frames, stepping
// through the texture's cells with the element's time, coloured from keys, mirrored by flag.
KIT_BODY(effect_draw_flipbook) {
  KIT_BEGIN(effect_draw_flipbook);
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
  EFFECT_DRAW_KEYS(1, FLIPBOOK_KEYS, kit::sext16(psp_load_u16(first() + TASK_OBJECT_ELEMENT_COUNTER)));
  {
    const f32 time = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(first() + TASK_OBJECT_ELEMENT_COUNTER))));
    ge_emit(texture_word(TEXTURE_U, static_cast<f32>((psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) >> 1) % 3) * 0.25f));
    ge_emit(texture_word(TEXTURE_V, 0.125f - time * 0.015625f));
  }
  orient(matrix(), CAMERA_YAW_MATRIX);
  EFFECT_DRAW_TINTED(2, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), 2, reg(R_S6));
  ge_emit(TEXTURE_U);
  ge_emit(TEXTURE_V);
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b76390 effect_draw_cell_column_model: turned by pitch and yaw, depth writes off, the
// texture cell's column by the age's low four bits.
KIT_BODY(effect_draw_cell_column_model) {
  KIT_BEGIN(effect_draw_cell_column_model);
  identity_scaled(matrix(), first(), 1.0f);
  rotate_pitch_yaw(matrix(), reg(R_S4));
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  ge_emit(texture_word(TEXTURE_U, static_cast<f32>(static_cast<u32>(age()) & 15) / 16.0f));
  ge_emit(texture_word(TEXTURE_V, 1.0f));
  EFFECT_DRAW_TINTED(1, reg(R_S2), reg(R_S5), WHITE, 2, reg(R_S6));
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b76fc0 effect_draw_cell_row_model: turned about Z by the element, then by pitch and yaw;
// depth writes off, the texture cell's row by tenths of the age.
KIT_BODY(effect_draw_cell_row_model) {
  KIT_BEGIN(effect_draw_cell_row_model);
  identity_scaled(matrix(), first(), 1.0f);
  rotate_z(matrix(), radians(psp_load_u16(first() + TASK_OBJECT_ELEMENT_ANGLE)));
  rotate_x(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X)));
  rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
  translate_to_node(matrix(), reg(R_S3));
  ge_emit(DEPTH_WRITES_OFF);
  ge_emit(texture_word(TEXTURE_V, static_cast<f32>(age() % 10) * TENTH));
  EFFECT_DRAW_TINTED(1, reg(R_S2), reg(R_S5), WHITE, 2, reg(R_S6));
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b7721c effect_draw_grey_model: turned by the element's three angles, mid grey.
KIT_BODY(effect_draw_grey_model) {
  KIT_BEGIN(effect_draw_grey_model);
  identity_scaled(matrix(), first(), 1.0f);
  rotate_element(matrix(), first());
  translate_to_node(matrix(), reg(R_S3));
  EFFECT_DRAW_TINTED(1, reg(R_S2), reg(R_S5), GREY, reg(R_S0), reg(R_S6));
  EFFECT_DRAW_END();
  KIT_END();
}

// The state word (call N): the colour of the current area's table into the frame's colour word.
#define EFFECT_DRAW_STATE_COLOUR(N)                         \
  do {                                                      \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);           \
    reg(R_A1) = sp(COLOUR);                                 \
    KIT_CALL_NOADDR(N, game_sub::table_word_by_state_id);   \
  } while (0)

bool state_tinted_owner(u32 owner) { return psp_load_u8(owner + GAME_ACTOR_KIND_BYTE) == STATE_TINT_OWNER; }

// 0x09b765c8 effect_draw_tinted_model: kind 20 with a typed item takes mesh group 73; 0x09b765e4
// loads the owner (in a0), 0x09b765e8 takes the colour (the state word for owner kind 84, else
// white), 0x09b7661c the state word whatever the owner, 0x09b7662c loads the owner again and
// 0x09b76630 draws: for owner kind 84 the owner's slot model at half size (mesh group 0), else
// the common model in the case's group.
KIT_ENTRIES(effect_draw_tinted_model, inner(0x09b765e4), inner(0x09b765e8), inner(0x09b7661c), inner(0x09b7662c),
            inner(0x09b76630));
KIT_BODY(effect_draw_tinted_model) {
  KIT_BEGIN(effect_draw_tinted_model);
  if (reg(R_A1) == TINT_ITEM_KIND && psp_load_u8(first() + TASK_OBJECT_ELEMENT_MODE) != 0) reg(R_S6) = TINT_ITEM_GROUP;
  KIT_LABEL(0x09b765e4);  // the owner
  reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
  KIT_LABEL(0x09b765e8);  // the colour by owner
  if (state_tinted_owner(reg(R_A0))) {
    EFFECT_DRAW_STATE_COLOUR(1);
  } else {
    psp_store_u32(sp(COLOUR), WHITE);
  }
  goto draw;
  KIT_LABEL(0x09b7661c);  // the state word whatever the owner
  EFFECT_DRAW_STATE_COLOUR(2);
  KIT_LABEL(0x09b7662c);  // the owner again
  reg(R_A0) = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
draw:
  KIT_LABEL(0x09b76630);  // the drawing
  if (state_tinted_owner(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER))) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S4) + TASK_EFFECT_OWNER_KIND);
    KIT_CALL_NOADDR(3, eboot::key_slot_index_get);
    if (kit::sext8(reg(R_V0)) == NO_SLOT) EFFECT_DRAW_QUIT();
    reg(R_S2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), kit::add(OBJECT_MANAGER_SET2_MODELS, kit::mul(kit::sext8(reg(R_V0)), 32)));
    reg(R_S5) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), kit::add(OBJECT_MANAGER_SET2_DRAWS, kit::mul(kit::sext8(reg(R_V0)), 16)));
    identity_scaled(matrix(), first(), 0.5f);
    rotate_element(matrix(), first());
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(4, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), 0);
  } else {
    identity_scaled(matrix(), first(), 1.0f);
    rotate_element(matrix(), first());
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(5, reg(R_S7), reg(R_FP), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
  }
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b76b6c effect_draw_tinted_two_pass: the colour (the state word for owner kind 84, else
// white; 0x09b76ba4 the state word whatever the owner), 0x09b76bb4 the pass, 0x09b76bb8 the
// drawing: the slot model turned by the element in the first pass; in the second mesh group 50
// of the common model unturned, after the height fade of its materials (0x09b76f14, the
// material loop: t0 the index, t1 the count, t2 the list, f0 the alpha) and its drawing call
// at 0x09b76f98.
KIT_ENTRIES(effect_draw_tinted_two_pass, inner(0x09b76ba4), inner(0x09b76bb4), inner(0x09b76bb8), inner(0x09b76f14),
            inner(0x09b76f98));
KIT_BODY(effect_draw_tinted_two_pass) {
  KIT_BEGIN(effect_draw_tinted_two_pass);
  if (state_tinted_owner(psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER))) {
    EFFECT_DRAW_STATE_COLOUR(1);
  } else {
    psp_store_u32(sp(COLOUR), WHITE);
  }
  goto pass;
  KIT_LABEL(0x09b76ba4);  // the state word whatever the owner
  EFFECT_DRAW_STATE_COLOUR(2);
pass:
  KIT_LABEL(0x09b76bb4);  // the pass
  reg(R_V0) = pass();
  KIT_LABEL(0x09b76bb8);  // the drawing by pass
  if (reg(R_V0) == PASS_MAIN) {
    identity_scaled(matrix(), first(), 1.0f);
    rotate_element(matrix(), first());
    translate_to_node(matrix(), reg(R_S3));
    EFFECT_DRAW_TINTED(3, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), reg(R_S0), reg(R_S6));
    EFFECT_DRAW_END();
  }
  if (reg(R_V0) != PASS_SECOND) EFFECT_DRAW_END();
  identity_scaled(matrix(), first(), 1.0f);
  translate_to_node(matrix(), reg(R_S3));
  reg(R_A0) = psp_load_u32(reg(R_S7));
  reg(R_A1) = TWO_PASS_GROUP;
  KIT_CALL_NOADDR(4, eboot::model_record_byte16);
  psp_store_u32(sp(COUNT), reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S7));
  reg(R_A1) = TWO_PASS_GROUP;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, eboot::model_part_slot_ptr);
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
  EFFECT_DRAW_TINTED(6, reg(R_S7), reg(R_FP), psp_load_u32(sp(COLOUR)), reg(R_S0), TWO_PASS_GROUP);
  EFFECT_DRAW_END();
  KIT_END();
}

// 0x09b77484 effect_draw_strip_items: up to three enabled items with depth writes off, each the
// slot model in the group of the strip mode and its type, a texture row by the age and keys or
// its own alpha; 0x09b774fc is one item (the index in the frame's INDEX, s1 the item). The colour
// word stays from one item to the next. The routine's common end follows: 0x09b77a58
// (task_effect_draw_end) puts depth writes and both texture offsets back, 0x09b77ab4 reloads ra
// without a GE word, 0x09b77ab8 restores the head's registers and frame and returns.
KIT_ENTRIES(effect_draw_strip_items, inner(0x09b774fc), inner(0x09b77a58), inner(0x09b77ab4), inner(0x09b77ab8));
KIT_BODY(effect_draw_strip_items) {
  KIT_BEGIN(effect_draw_strip_items);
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
          EFFECT_DRAW_KEYS(1, s.keys, kit::sext16(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER)));
        }
      }
    }
    {
      const bool enabled = psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_SHOWN) != 0 && psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) <= 3;
      const Strip s = strip(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE)));
      if (enabled && s.drawn) {
        const bool half = psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == STRIP_HALF_VARIANT;
        const f32 x = half ? psp_load_float(reg(R_S1)) * 0.5f : psp_load_float(reg(R_S1));
        const f32 y = half ? psp_load_float(reg(R_S1) + 4) * 0.5f : psp_load_float(reg(R_S1) + 4);
        if (s.camera) {
          identity(matrix(), x, y, psp_load_float(reg(R_S1) + 8));
          camera_oriented(matrix());
        } else {
          identity(matrix(), x, y, 4.0f);
          rotate_z(matrix(), radians(psp_load_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE)));
          rotate_x(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X)));
          rotate_y(matrix(), radians(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y)));
        }
        translate_to_node(matrix(), reg(R_S3));
        EFFECT_DRAW_TINTED(2, reg(R_S2), reg(R_S5), psp_load_u32(sp(COLOUR)), 2, s.group);
      }
    }
    psp_store_u16(sp(INDEX), kit::add(psp_load_u16(sp(INDEX)), 1));
    reg(R_S1) = kit::add(reg(R_S1), TASK_OBJECT_ELEMENT_SIZE);
    if (psp_load_u16(sp(INDEX)) >= STRIP_ITEMS) break;
  }
  // Entered at its own entry this case leaves through the end's entry, so that the return is
  // checked against the head's stack and not the case's.
  EFFECT_DRAW_END();
  KIT_LABEL(0x09b77a58);  // task_effect_draw_end
  ge_emit(DEPTH_WRITES_ON);
  ge_emit(TEXTURE_U);
  ge_emit(TEXTURE_V);
  KIT_LABEL(0x09b77ab4);  // return without restore words
  kit::restore(R_RA, RA_SLOT);
  KIT_LABEL(0x09b77ab8);  // return, ra already taken
  kit::restore(R_FP, FP_SLOT);
  for (u32 i = 0; i < 8; ++i) kit::restore(R_S0 + static_cast<int>(i), S0_SLOT + 4 * i);
  for (u32 i = 0; i < 9; ++i) guest_regs.f[20 + i] = psp_load_float(sp(F20_SLOT + 4 * i));
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
