// The edit task's preview models' small operations: initialisation, the hook, the appearance,
// the motion, the facing's return to the front and the destructor. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The frame of every operation with calls: s0..s2 at +16..+24, ra at +28, a local at +0.
constexpr u32 LOCAL = 0;
constexpr kit::frame_layout FRAME{32, {{R_RA, 28}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}}};
constexpr u32 FACING_STEP = 4096, LAYER_MOTION_STRIDE = 100, EVERY_LAYER = 0xFFFFFFFF;
constexpr u32 OPAQUE = 255, WHITE = 0x00FFFFFF, UNSET = 0xFFFFFFFF;

void memset_args(u32 at) {
  reg(R_A0) = at;
  reg(R_A1) = 0;
  reg(R_A2) = 16;
}
void layer_args(u32 record, u32 layer) {
  reg(R_A0) = kit::add(reg(R_S0), EDIT_PREVIEW_MODEL_ANIMATOR);
  reg(R_A1) = record;
  reg(R_A2) = layer;
  guest_regs.f[12] = 0.0f;  // from the first frame
}

}  // namespace

// 0x09a66398 edit_model_init
KIT_BODY(edit_model_init) {
  KIT_ENTER(edit_model_init);
  KIT_FRAME_OPEN(FRAME);
  reg(R_S0) = reg(R_A0);  // the model
  KIT_CALL_NOADDR(1, eboot::model_record_init);
  memset_args(kit::add(reg(R_S0), MODEL_OBJECT_ANGLES));
  KIT_CALL_NOADDR(2, eboot::memset);
  psp_store_u16(reg(R_S0) + EDIT_PREVIEW_MODEL_HELD_FACING, 0);
  memset_args(kit::add(reg(R_S0), MODEL_OBJECT_POSITION));
  KIT_CALL_NOADDR(3, eboot::memset);
  memset_args(kit::add(reg(R_S0), MODEL_OBJECT_PREV_POSITION));
  KIT_CALL_NOADDR(4, eboot::memset);
  for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S0) + MODEL_OBJECT_SCALE + 4 * i, 1.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_u16(reg(R_S0) + MODEL_OBJECT_MOTION_IDS + 2 * i, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_S0) + MODEL_OBJECT_SENT_COLOURS + 4 * i, UNSET);
  psp_store_u8(reg(R_S0) + MODEL_OBJECT_BYTE560, OPAQUE);  // the alpha
  psp_store_u8(reg(R_S0) + EDIT_PREVIEW_MODEL_FIRST_PART, 0);
  psp_store_u8(reg(R_S0) + EDIT_PREVIEW_MODEL_SECOND_PART, 0);
  psp_store_u8(reg(R_S0) + EDIT_PREVIEW_MODEL_COLOURED_PART, 0);
  psp_store_u32(reg(R_S0) + EDIT_PREVIEW_MODEL_COLOUR, WHITE);
  // The hook: the overlay's constant, only when it is not null.
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_SP) + LOCAL + i, psp_load_u32(EDIT_MODEL_HOOK + i));
  reg(R_A0) = kit::add(reg(R_SP), LOCAL);
  KIT_CALL_NOADDR(5, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 12; i += 4)
      psp_store_u32(reg(R_S0) + MODEL_OBJECT_CALLBACK + i, psp_load_u32(reg(R_SP) + LOCAL + i));
  }
  KIT_FRAME_RETURN();
}

// 0x09a66490 edit_model_run_hook
KIT_BODY(edit_model_run_hook) {
  KIT_ENTER(edit_model_run_hook);
  KIT_FRAME_OPEN(FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_S0), MODEL_OBJECT_CALLBACK);
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_T9) = kit::add(reg(R_S0), MODEL_OBJECT_CALLBACK);
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
}

// 0x09a66a50 edit_model_set_motion
// s0 the model, s1 the motion id, s2 the layer of the every-layer loop.
KIT_ENTRIES(edit_model_set_motion, inner(0x09a66a88), inner(0x09a66ad0), inner(0x09a66ae4), inner(0x09a66ae8));
KIT_BODY(edit_model_set_motion) {
  KIT_BEGIN(edit_model_set_motion);
  KIT_FRAME_OPEN(FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_A3) != EVERY_LAYER) {
    layer_args(reg(R_A2), reg(R_A3));
    KIT_LABEL(0x09a66ad0);  // one layer: the record given
    KIT_CALL_NOADDR(1, eboot::model_layer_byte296_set);
  } else {
    reg(R_S2) = 0;
    KIT_LABEL(0x09a66a88);  // layer s2 of the every-layer loop
    while (kit::slt(reg(R_S2), psp_load_u16(reg(R_S0) + EDIT_PREVIEW_MODEL_LAYER_COUNT))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S1), kit::mul(LAYER_MOTION_STRIDE, reg(R_S2)));
      KIT_CALL_TO_NOADDR(2, psp_load_u32(kit::add(psp_load_u32(reg(R_S0)), MODEL_OBJECT_VT_MOTION_LOOKUP)));
      layer_args(reg(R_V0), reg(R_S2));
      KIT_CALL_NOADDR(3, eboot::model_layer_byte296_set);
      reg(R_S2) = kit::add(reg(R_S2), 1);
    }
  }
  KIT_LABEL(0x09a66ae4);
  psp_store_u16(reg(R_S0) + MODEL_OBJECT_MOTION_IDS, reg(R_S1));
  KIT_LABEL(0x09a66ae8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66b08 edit_model_set_appearance
// Nothing is checked here: the drawing reads the values.
KIT_BODY(edit_model_set_appearance) {
  KIT_ENTER(edit_model_set_appearance);
  psp_store_u8(reg(R_A0) + EDIT_PREVIEW_MODEL_SECOND_PART, reg(R_A1) & 0xFF);
  psp_store_u8(reg(R_A0) + EDIT_PREVIEW_MODEL_COLOURED_PART, reg(R_A2) & 0xFF);
  psp_store_u32(reg(R_A0) + EDIT_PREVIEW_MODEL_COLOUR, reg(R_A3));
  psp_store_u8(reg(R_A0) + EDIT_PREVIEW_MODEL_FIRST_PART, reg(R_T0) & 0xFF);
  KIT_RETURN();
}

// 0x09a66b20 edit_model_yaw_return
// One sixteenth of a turn back to the front a call, compared on the low half read signed and
// stored on the whole word.
KIT_BODY(edit_model_yaw_return) {
  KIT_ENTER(edit_model_yaw_return);
  const u32 model = reg(R_A0);
  if (psp_load_u16(model + EDIT_PREVIEW_MODEL_HELD_FACING) == 0) {
    const u32 facing = model + MODEL_OBJECT_ANGLES + 4;  // the y angle word
    const u32 w = psp_load_u32(facing);
    const u32 s = kit::sext16(w & 0xFFFF);
    if (kit::as_signed(s) < 0) {
      psp_store_u32(facing, kit::as_signed(kit::add(s, FACING_STEP)) < 0 ? kit::add(w, FACING_STEP) : 0);
    } else if (kit::as_signed(s) > 0) {
      psp_store_u32(facing, kit::as_signed(kit::sub(s, FACING_STEP)) > 0 ? kit::sub(w, FACING_STEP) : 0);
    }
  }
  KIT_RETURN();
}

// 0x09a66b88 edit_model_destruct
// The memory goes back to the heap through the creator: the delete step returns at once.
KIT_BODY(edit_model_destruct) {
  KIT_ENTER(edit_model_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0), EDIT_MODEL_VTABLE);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::model_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::model_object_delete_step);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

}  // namespace game::edit_task
