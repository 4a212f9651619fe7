// The display models' controls and set-up: the per-frame pan, zoom and turn in the model's layout,
// the reset the menu screen calls, the attachment list picked by the model id and the state byte
// handed to the record steppers. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/model_layout_record.h"
#include "game_records/lobby_task/equip_preview_model.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 TURN_PER_FRAME = 182;  // about a degree
constexpr u32 BUTTON_L = 0x100;
constexpr s32 DEAD_ZONE_LOW = -63, DEAD_ZONE_HIGH = 63;

constexpr u32 FIRST_WEAPON_KIND = 5;
constexpr u32 ATTACH_STATE_SIZE = 64;
constexpr u32 MAX_ATTACHMENTS = 4;
constexpr u32 END_OF_LIST = 0xFFFFFFFF;

constexpr u32 STATE_CASE_COUNT = 11;

f32 zoom_of(u32 model) { return psp_load_u8(model + EQUIP_PREVIEW_MODEL_OFFSET_SCALE) == 1 ? 2.0f : 1.0f; }

void scale_vector(u32 model, f32 z) {
  const u32 scale = model + PLAYER_CHARACTER_SIZE_X;
  psp_store_float(scale, z);
  psp_store_float(scale + 4, z);
  psp_store_float(scale + 8, z);
  psp_store_float(scale + 12, 0.0f);
}

// A stick reading (raw - 128, the low byte signed), 0 inside the dead zone.
s32 stick(u32 at) {
  const s32 v = kit::as_signed(kit::sext8(psp_load_u8(at)));
  return v >= DEAD_ZONE_LOW && v <= DEAD_ZONE_HIGH ? 0 : v;
}

void pan_clamped(u32 at, f32 low, f32 high) {
  if (psp_load_float(at) < low) psp_store_float(at, low);
  if (psp_load_float(at) > high) psp_store_float(at, high);
}

}  // namespace

// 0x09ab70c8 model_preview_update: a0 = the DisplayModel. The input step, then the scale by the
// zoom flag. The model lives in s0 (saved at sp+40, ra at sp+44) across the call.
constexpr kit::frame_layout MODEL_PREVIEW_UPDATE_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(model_preview_update) {
  KIT_BEGIN(model_preview_update);
  KIT_FRAME_OPEN(MODEL_PREVIEW_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, model_preview_input);
  scale_vector(reg(R_S0), zoom_of(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab7178 model_preview_reset: a0 = the DisplayModel; unzoomed at its layout position.
KIT_BODY(model_preview_reset) {
  KIT_ENTER(model_preview_reset);
  const u32 model = reg(R_A0);
  psp_store_u8(model + EQUIP_PREVIEW_MODEL_OFFSET_SCALE, 0);
  psp_store_u8(model + EQUIP_PREVIEW_MODEL_OVERRIDE_SWITCH, 0);
  for (u32 i = 0; i < 16; i += 4) psp_store_float(model + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET + i, 0.0f);
  scale_vector(model, 1.0f);
  KIT_RETURN();
}

// 0x09ab7200 model_preview_input: a0 = the DisplayModel. Layout 17 turns by itself; the others
// zoom with L and pan with the stick inside the layout's bounds.
KIT_BODY(model_preview_input) {
  KIT_ENTER(model_preview_input);
  const u32 model = reg(R_A0);
  const u32 layout = DISPLAY_MODEL_DRAW_LAYOUTS + MODEL_LAYOUT_RECORD_SIZE * psp_load_u8(model + EQUIP_PREVIEW_MODEL_PLACEMENT);
  if (psp_load_u8(model + EQUIP_PREVIEW_MODEL_PLACEMENT) == MODEL_LAYOUT_RECORD_TURNING) {
    psp_store_u32(model + PLAYER_CHARACTER_YAW, kit::add(psp_load_u32(model + PLAYER_CHARACTER_YAW), TURN_PER_FRAME));
    KIT_RETURN();
  }
  if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_L) != 0) {
    psp_store_u8(model + EQUIP_PREVIEW_MODEL_OFFSET_SCALE, psp_load_u8(model + EQUIP_PREVIEW_MODEL_OFFSET_SCALE) == 0);
  }
  const f32 step = std::bit_cast<f32>(0x40666666u) / psp_load_float(layout + MODEL_LAYOUT_RECORD_SCALE);  // 3.6
  const f32 zoom = zoom_of(model);
  const u32 input = psp_load_u32(INPUT_SYSTEM_PTR);
  const s32 x = stick(input + INPUT_SYSTEM_STICK_X), y = stick(input + INPUT_SYSTEM_STICK_Y);
  const u32 pan_x = model + EQUIP_PREVIEW_MODEL_PLACEMENT_OFFSET, pan_y = pan_x + 4;
  if (x < 0) psp_store_float(pan_x, psp_load_float(pan_x) - step);
  if (x > 0) psp_store_float(pan_x, psp_load_float(pan_x) + step);
  if (y < 0) psp_store_float(pan_y, psp_load_float(pan_y) + step);
  if (y > 0) psp_store_float(pan_y, psp_load_float(pan_y) - step);
  pan_clamped(pan_x, psp_load_float(layout + MODEL_LAYOUT_RECORD_PAN_X) * zoom,
              psp_load_float(layout + MODEL_LAYOUT_RECORD_PAN_X + 4) * zoom);
  pan_clamped(pan_y, psp_load_float(layout + MODEL_LAYOUT_RECORD_PAN_Y) * zoom,
              psp_load_float(layout + MODEL_LAYOUT_RECORD_PAN_Y + 4) * zoom);
  KIT_RETURN();
}

// 0x09ab8088 model_attach_list_build: a0 = the DisplayModel. Up to four attachment definitions
// for the model id, their states cleared. a0 stays the model, t0 counts the states, t1 walks the
// key list, t2 the index list; s0 (at sp+0) is saved with the frame.
constexpr kit::frame_layout MODEL_ATTACH_LIST_BUILD_FRAME{16, {{R_S0, 0}}};
KIT_ENTRIES(model_attach_list_build, inner(0x09ab80a8), inner(0x09ab80bc), inner(0x09ab81a0), inner(0x09ab81bc),
            inner(0x09ab81d8), inner(0x09ab8228));
KIT_BODY(model_attach_list_build) {
  KIT_BEGIN(model_attach_list_build);
  KIT_FRAME_OPEN(MODEL_ATTACH_LIST_BUILD_FRAME);
  psp_store_u32(reg(R_A0) + EQUIP_PREVIEW_MODEL_ATTACH_COUNT, 0);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab80a8);  // state k = t0
states:
  reg(R_T3) = kit::add(reg(R_A0) + EQUIP_PREVIEW_MODEL_ATTACH_STATES, kit::mul(reg(R_T0), ATTACH_STATE_SIZE));
  reg(R_T4) = 0;
  KIT_LABEL(0x09ab80bc);  // the vectors at +16 and +32
vectors:
  psp_store_u32(kit::add(reg(R_T3) + 16, reg(R_T4)), 0);
  reg(R_T4) = kit::add(reg(R_T4), 4);
  if (reg(R_T4) < 32) goto vectors;
  for (u32 i = 0; i < 4; ++i) psp_store_u8(reg(R_T3) + i, 0);
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (reg(R_T0) < MAX_ATTACHMENTS) goto states;
  reg(R_V1) = kit::add(reg(R_A0), psp_load_u8(reg(R_A0) + EQUIP_PREVIEW_MODEL_KIND) < FIRST_WEAPON_KIND
                                      ? PLAYER_CHARACTER_ANIMATOR
                                      : PLAYER_CHARACTER_WEAPON_ANIMATOR);
  if (psp_load_u32(reg(R_V1) + MODEL_ANIMATOR_JOINT_COUNT) < 5) goto done;
  reg(R_T1) = psp_load_u32(kit::add(psp_load_u8(reg(R_A0) + EQUIP_PREVIEW_MODEL_PHYSICS_OPTION) == 1 ? ATTACH_LISTS_B
                                                                                                       : CHAIN_LIST_TABLES,
                                    kit::mul(psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_MOTION_SELECT), 4)));
  reg(R_V1) = psp_load_u16(reg(R_A0) + EQUIP_PREVIEW_MODEL_MODEL_ID);
  KIT_LABEL(0x09ab81a0);  // the key search: t1 = the pair
search:
  if (psp_load_u32(reg(R_T1)) == END_OF_LIST) goto done;
  if (psp_load_u32(reg(R_T1)) != reg(R_V1)) {
    reg(R_T1) = kit::add(reg(R_T1), 8);
    goto search;
  }
  reg(R_T2) = psp_load_u32(reg(R_T1) + 4);
  if (reg(R_T2) == 0) goto done;
  KIT_LABEL(0x09ab81bc);  // the index copy
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab81d8);  // index t2 while t0 < 4
copy:
  reg(R_T5) = kit::sext16(psp_load_u16(reg(R_T2)));
  if (reg(R_T5) != END_OF_LIST && reg(R_T0) < MAX_ATTACHMENTS) {
    psp_store_u32(kit::add(reg(R_A0) + EQUIP_PREVIEW_MODEL_ATTACH_DEFS, kit::mul(reg(R_T0), 4)),
                  kit::add(CHAIN_DESC_TABLE, kit::mul(reg(R_T5), 18)));
    reg(R_T0) = kit::add(reg(R_T0), 1);
    psp_store_u32(reg(R_A0) + EQUIP_PREVIEW_MODEL_ATTACH_COUNT, reg(R_T0));
    reg(R_T2) = kit::add(reg(R_T2), 2);
    goto copy;
  }
  KIT_LABEL(0x09ab8228);  // the return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab8230 model_state_byte_set: a0 = the DisplayModel (s0). The old state kept, state 1, and
// the kind's case from the table.
constexpr kit::frame_layout MODEL_STATE_BYTE_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(model_state_byte_set, inner(0x09ab8278), inner(0x09ab82a0), inner(0x09ab82a4));
KIT_BODY(model_state_byte_set) {
  KIT_BEGIN(model_state_byte_set);
  KIT_FRAME_OPEN(MODEL_STATE_BYTE_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PREVIOUS_STATE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE, 1);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  if (reg(R_V1) >= STATE_CASE_COUNT) goto done;
  KIT_JUMP(psp_load_u32(DISPLAY_MODEL_SETUP_STATE_CASES + 4 * reg(R_V1)));

  // model_state_byte_check: state 3 for a kind-1 model whose equipment flag test passes.
  KIT_LABEL(0x09ab8278);  // model_state_byte_check
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(101, eboot::character_equip_flag20_test);
    if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE, 3);
  }

  // model_state_byte_done: the end of model_state_byte_set.
done:
  KIT_LABEL(0x09ab82a0);  // model_state_byte_done
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab82a4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
