// The layer motion requests of the lobby's characters: the hubs that write a layer's motion request
// (code, start frame, halved blend) and mark it pending, the action-pair change with its motion
// clock, and the clock's reset. They never touch the animation itself; the per-frame layer update
// starts pending requests. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The request of layer `layer`: code, blend / 2 rounded towards zero, start frame, then pending.
void write_layer_request(u32 object, u32 code, u32 blend, u32 start, u32 layer) {
  psp_store_u16(object + LOBBY_CHARACTER_MOTION_CODE + 2 * layer, code);
  psp_store_u16(object + LOBBY_CHARACTER_MOTION_BLEND_FRAMES + 2 * layer,
                static_cast<u32>(kit::as_signed(blend) / 2));
  psp_store_u16(object + LOBBY_CHARACTER_MOTION_START_FRAMES + 2 * layer, start);
  psp_store_u8(object + LOBBY_CHARACTER_REQUEST_STATES + layer, 0);
}

// A request for the code the layer already holds (the whole word against the halfword) changes
// nothing, so a started motion is not restarted.
void request_layer_motion() {
  const u32 object = reg(R_A0);
  const u32 layer = reg(R_T0);
  if (psp_load_u16(object + LOBBY_CHARACTER_MOTION_CODE + 2 * layer) == reg(R_A1)) return;
  write_layer_request(object, reg(R_A1), reg(R_A2), reg(R_A3), layer);
}

}  // namespace

// 0x09abd110 lobby_set_layer_motion
KIT_BODY(lobby_set_layer_motion) {
  KIT_ENTER(lobby_set_layer_motion);
  request_layer_motion();
  KIT_RETURN();
}

// 0x09abd108 psp_func_09ABD108: the second entry of the layer request, the one most callers use;
// it does the same.
KIT_BODY(psp_func_09ABD108) {
  KIT_ENTER(psp_func_09ABD108);
  request_layer_motion();
  KIT_RETURN();
}

// 0x09abd158 lobby_set_layer_motion_always
KIT_BODY(lobby_set_layer_motion_always) {
  KIT_ENTER(lobby_set_layer_motion_always);
  write_layer_request(reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0));
  KIT_RETURN();
}

// 0x09abd0a0 lobby_set_layer_motion_pair: layer 0 gets the code, layer 1 the code + 100, each
// with its own equality test. 32-byte frame: s0 the object +0, s1 the code +4, s2 the blend +8,
// s3 the start frame +12, ra +16.
constexpr kit::frame_layout LOBBY_SET_LAYER_MOTION_PAIR_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_BODY(lobby_set_layer_motion_pair) {
  KIT_BEGIN(lobby_set_layer_motion_pair);
  KIT_FRAME_OPEN(LOBBY_SET_LAYER_MOTION_PAIR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, lobby_set_layer_motion);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S1), 100);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(2, lobby_set_layer_motion);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abd3b8 lobby_obj_set_motion: every call counts as a new action, even for the pair the
// object already has. 32-byte frame: s0 the object +16, s1 the set +20, s2 the number +24,
// ra +28.
constexpr kit::frame_layout LOBBY_OBJ_SET_MOTION_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_BODY(lobby_obj_set_motion) {
  KIT_BEGIN(lobby_obj_set_motion);
  KIT_FRAME_OPEN(LOBBY_OBJ_SET_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_MOTION_MODE) == 0) {
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_PREVIOUS_SET, psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_SET));
    psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_PREVIOUS_NUMBER, psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_NUMBER));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_ACTION_RANDOM, reg(R_V0));
  } else {
    for (u32 layer = 0; layer < 4; ++layer) {
      psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_LAYER_STATE_BYTES + layer, 0);
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_LAYER_STATE_HALVES_B + 2 * layer, 0);
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_LAYER_STATE_HALVES_A + 2 * layer, 0);
    }
  }
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_SET, reg(R_S1));
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_NUMBER, reg(R_S2));
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP, 0);
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_2, 0);
  psp_store_u8(reg(R_S0) + LOBBY_CHARACTER_ACTION_STEP_3, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, lobby_layer_motion_timer_update);
  psp_store_float(reg(R_S0) + LOBBY_CHARACTER_LAYER0_STEP, 2.0f);
  psp_store_float(reg(R_S0) + LOBBY_CHARACTER_LAYER0_STEP + ANIM_LAYER_STRIDE, 2.0f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abd480 lobby_layer_motion_timer_update: the clock restarts at layer 0's start frame minus
// its absolute blend; with a1 set the motion byte moves by (|blend| - 1 or 0) - start.
KIT_BODY(lobby_layer_motion_timer_update) {
  KIT_ENTER(lobby_layer_motion_timer_update);
  const u32 object = reg(R_A0);
  u32 blend = kit::sext16(psp_load_u16(object + LOBBY_CHARACTER_MOTION_BLEND_FRAMES));
  const u32 start = kit::sext16(psp_load_u16(object + LOBBY_CHARACTER_MOTION_START_FRAMES));
  psp_store_u32(object + LOBBY_CHARACTER_MOTION_CLOCK, 0);
  if (kit::as_signed(blend) < 0) blend = kit::sext16(kit::neg(blend) & 0xFFFF);
  psp_store_u32(object + LOBBY_CHARACTER_MOTION_CLOCK,
                kit::sub(kit::add(psp_load_u32(object + LOBBY_CHARACTER_MOTION_CLOCK), start), blend));
  if (reg(R_A1) != 0) {
    const u32 less = blend != 0 ? kit::sext16(kit::sub(blend, 1) & 0xFFFF) : 0;
    const u32 at = object + LOBBY_CHARACTER_MOTION_BYTE_1062;
    psp_store_u8(at, kit::add(psp_load_u8(at), kit::sub(less, start)) & 0xFF);
  }
  KIT_RETURN();
}

}  // namespace game::lobby_task
