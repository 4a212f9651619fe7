// The hovering object's (class 0x1e) start, per-frame update, draw request and the looping
// positional sound both keep going: the sound is asked for once the listener can hear it,
// repeated through the second request form while heard, and ended when it fades out. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/hovering_object.h"
#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

// Handler records of the overlay's data: start without a slot, with one, and the stop.
constexpr u32 HOVERING_DRAW_LAYER = 5;
constexpr u32 HOVERING_PHASE_STEP = 436;
constexpr u32 HOVERING_DISTANCE_MODE = 2;
// The two areas that have one: their model part and looping sound.
constexpr u32 AREA_A = 46, AREA_A_PART = 23, AREA_A_SOUND = 85;
constexpr u32 AREA_B = 13, AREA_B_PART = 13, AREA_B_SOUND = 84;

// The looping sound's request for the object in s0 at its position.
void loop_sound_arguments() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HOVERING_OBJECT_LOOP_BANK;
  reg(R_A2) = psp_load_u32(reg(R_S0) + HOVERING_OBJECT_SOUND);
  reg(R_A3) = 0;
  reg(R_T0) = HOVERING_OBJECT_LOOP_PARAM;
  reg(R_T1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID);
  reg(R_T2) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_T3) = HOVERING_DISTANCE_MODE;
}

}  // namespace

// 0x09ca79f0 hovering_object_start: a0 object. 32-byte frame: the handler record's copy
// +0..+11, s0 (object) +16, ra +28.
constexpr kit::frame_layout FRAME_OF_HOVERING_OBJECT_START{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(hovering_object_start, resume(0x09ca7a24), resume(0x09ca7a58), inner(0x09ca7a80), inner(0x09ca7a8c),
            resume(0x09ca7ad4), inner(0x09ca7ae4), inner(0x09ca7af0), resume(0x09ca7b00), resume(0x09ca7b4c),
            resume(0x09ca7b68), resume(0x09ca7b94), inner(0x09ca7bb4), inner(0x09ca7bb8));
KIT_BODY(hovering_object_start) {
  KIT_BEGIN(hovering_object_start);
  KIT_FRAME_OPEN(FRAME_OF_HOVERING_OBJECT_START);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL(0x09ca7a1c, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) != 0) goto with_slot;
  member_pointer_copy(reg(R_SP), HOVERING_STATE_NO_SLOT);
  reg(R_A0) = reg(R_SP);
  KIT_CALL(0x09ca7a50, eboot::member_pointer_is_set);
  if (reg(R_V0) == 0) goto start_return;
  KIT_LABEL(0x09ca7a80);  // never drawn: the no-slot record
  member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, reg(R_SP));
  KIT_LABEL(0x09ca7a8c);
  start_return:
  goto start_end;

  with_slot:
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
  reg(R_A1) = reg(R_S0);
  KIT_CALL(0x09ca7acc, managed_object_set_word36);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
  psp_store_u16(reg(R_S0) + HOVERING_OBJECT_AREA, psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  if (psp_load_u16(reg(R_S0) + HOVERING_OBJECT_AREA) == AREA_A) goto area_a;
  if (psp_load_u16(reg(R_S0) + HOVERING_OBJECT_AREA) == AREA_B) goto area_b;
  goto phase;
  KIT_LABEL(0x09ca7ae4);  // area 46
  area_a:
  psp_store_u16(reg(R_S0) + HOVERING_OBJECT_MODEL_PART, AREA_A_PART);
  psp_store_u32(reg(R_S0) + HOVERING_OBJECT_SOUND, AREA_A_SOUND);
  goto phase;
  KIT_LABEL(0x09ca7af0);  // area 13
  area_b:
  psp_store_u16(reg(R_S0) + HOVERING_OBJECT_MODEL_PART, AREA_B_PART);
  psp_store_u32(reg(R_S0) + HOVERING_OBJECT_SOUND, AREA_B_SOUND);
  phase:
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL(0x09ca7af8, eboot::random16);
  psp_store_u16(reg(R_S0) + HOVERING_OBJECT_PHASE, reg(R_V0));
  {
    const u32 owner = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(reg(R_S0) + HOVERING_OBJECT_BASE_POINT + k,
                      psp_load_float(owner + GAME_ACTOR_POSITION + k) + psp_load_float(HOVERING_OFFSET + k));
    }
    psp_store_u32(reg(R_S0) + HOVERING_OBJECT_BASE_POINT + 12, psp_load_u32(owner + GAME_ACTOR_POSITION_W));
  }
  loop_sound_arguments();
  KIT_CALL(0x09ca7b44, managed_object_loop_sound);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO(0x09ca7b60, psp_load_u32(psp_load_u32(reg(R_S0)) + MANAGED_OBJECT_VT_START_HOOK));
  member_pointer_copy(reg(R_SP), HOVERING_STATE_RUNNING);
  reg(R_A0) = reg(R_SP);
  KIT_CALL(0x09ca7b8c, eboot::member_pointer_is_set);
  if (reg(R_V0) == 0) goto start_end;
  KIT_LABEL(0x09ca7bb4);  // the running record
  member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, reg(R_SP));
  KIT_LABEL(0x09ca7bb8);  // the return
  start_end:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca7bc8 hovering_object_update: a0 object; stops on the stop word or a stop request,
// otherwise moves on its sine path and keeps its sound going. 32-byte frame as the start's.
constexpr kit::frame_layout FRAME_OF_HOVERING_OBJECT_UPDATE{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(hovering_object_update, resume(0x09ca7be4), resume(0x09ca7c08), inner(0x09ca7c34), inner(0x09ca7c60),
            inner(0x09ca7c94), inner(0x09ca7ca8), resume(0x09ca7dd0), inner(0x09ca7dd4));
KIT_BODY(hovering_object_update) {
  KIT_BEGIN(hovering_object_update);
  KIT_FRAME_OPEN(FRAME_OF_HOVERING_OBJECT_UPDATE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);  // its word +108 stops every hovering object
  KIT_CALL(0x09ca7bdc, object_get_word108);
  if (reg(R_V0) == 0 && (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0) goto move;
  member_pointer_copy(reg(R_SP), HOVERING_STATE_STOPPING);
  reg(R_A0) = reg(R_SP);
  KIT_CALL(0x09ca7c00, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, reg(R_SP));
  KIT_LABEL(0x09ca7c34);  // the stopping path's return
  goto update_end;
  KIT_LABEL(0x09ca7c60);  // the move
  move:
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(reg(R_S0) + HOVERING_OBJECT_PREVIOUS + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
  }
  psp_store_u16(reg(R_S0) + HOVERING_OBJECT_PHASE, kit::add(psp_load_u16(reg(R_S0) + HOVERING_OBJECT_PHASE), HOVERING_PHASE_STEP));
  KIT_LABEL(0x09ca7c94);
  {
    const f32 theta = static_cast<f32>(psp_load_u16(reg(R_S0) + HOVERING_OBJECT_PHASE)) * 360.0f * (1.0f / 65536.0f) /
                      360.0f * 6.2831855f;
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION,
                    psp_load_float(reg(R_S0) + HOVERING_OBJECT_BASE_POINT) + 35.0f * eboot::model_math::sin(8.0f * theta));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4,
                    psp_load_float(reg(R_S0) + HOVERING_OBJECT_BASE_POINT + 4) + 15.0f * eboot::model_math::sin(4.0f * theta));
  }
  KIT_LABEL(0x09ca7ca8);
  {
    const f32 theta = static_cast<f32>(psp_load_u16(reg(R_S0) + HOVERING_OBJECT_PHASE)) * 360.0f * (1.0f / 65536.0f) /
                      360.0f * 6.2831855f;
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 8,
                    psp_load_float(reg(R_S0) + HOVERING_OBJECT_BASE_POINT + 8) + 20.0f * eboot::model_math::sin(5.0f * theta));
  }
  loop_sound_arguments();
  KIT_CALL(0x09ca7dc8, managed_object_loop_sound);
  KIT_LABEL(0x09ca7dd4);  // the return
  update_end:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca79d0 hovering_object_draw: a0 object; v0 = the layer insert's answer. 16-byte frame:
// ra +12.
constexpr kit::frame_layout FRAME_OF_HOVERING_OBJECT_DRAW{16, {{R_RA, 12}}};
KIT_ENTRIES(hovering_object_draw);
KIT_BODY(hovering_object_draw) {
  KIT_BEGIN(hovering_object_draw);
  KIT_FRAME_OPEN(FRAME_OF_HOVERING_OBJECT_DRAW);
  reg(R_A2) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS);
  reg(R_A3) = reg(R_A0) + MANAGED_OBJECT_POSITION;
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = HOVERING_DRAW_LAYER;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, eboot::draw_list_insert);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca7de0 managed_object_loop_sound: a0 object, a1 bank, a2 sound, a3 and t0 passed on, t1
// tag, t2 position, t3 distance mode; v0 = the first request's answer, else 0. 64-byte frame:
// the callee's stack words +0..+11, s0..s7 (object, bank, sound, a3, t0, tag, position, mode)
// +16..+44, ra +60.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_LOOP_SOUND{
    64, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}, {R_RA, 60}}};
KIT_ENTRIES(managed_object_loop_sound, resume(0x09ca7e44), inner(0x09ca7e78), resume(0x09ca7e80), resume(0x09ca7ebc),
            inner(0x09ca7ecc), resume(0x09ca7ef4), inner(0x09ca7ef8));
KIT_BODY(managed_object_loop_sound) {
  KIT_BEGIN(managed_object_loop_sound);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_LOOP_SOUND);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = reg(R_T3);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S7);
  KIT_CALL(0x09ca7e3c, eboot::sound_volume_at);
  if (reg(R_V0) != 0) goto heard;
  if (psp_load_u8(reg(R_S0) + HOVERING_OBJECT_SOUND_ON) == 0) goto silent;
  // Faded out: the loop ends.
  psp_store_u8(reg(R_S0) + HOVERING_OBJECT_SOUND_ON, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ca7e78);  // the end request
  KIT_CALL(0x09ca7e78, eboot::voice_op_by_t0);
  silent:
  reg(R_V0) = 0;
  goto loop_end;
  heard:
  if (psp_load_u8(reg(R_S0) + HOVERING_OBJECT_SOUND_ON) != 0) goto repeat;
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = reg(R_S5);
  reg(R_T2) = reg(R_S6);
  reg(R_T3) = reg(R_S7);
  KIT_CALL(0x09ca7eb4, eboot::sound_effect_request_at);
  psp_store_u8(reg(R_S0) + HOVERING_OBJECT_SOUND_ON, 1);
  goto loop_end;
  KIT_LABEL(0x09ca7ecc);  // still heard: the second request form
  repeat:
  psp_store_u32(reg(R_SP), 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = reg(R_S5);
  reg(R_T1) = reg(R_S6);
  reg(R_T2) = reg(R_S7);
  reg(R_T3) = 0;
  KIT_CALL(0x09ca7eec, eboot::sound_effect_request_at_b);
  reg(R_V0) = 0;
  KIT_LABEL(0x09ca7ef8);  // the return
  loop_end:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
