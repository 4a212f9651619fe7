// The shot's special flight steps (the ricochet's spin-out and the reflected fall) and its sound
// events (firing, burst, deflection). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SPIN_FRAMES = 31;
constexpr u32 SPIN_PITCH = 3072;  // 16.875 degrees a frame
constexpr u32 SPIN_YAW = 1024;
constexpr u32 FALL_STRAIGHT_FRAMES = 20;
constexpr u32 HELD_DURATION = 99;
constexpr u32 EVENT_BURST = 0, EVENT_FIRE = 1, EVENT_DEFLECT = 2;
constexpr u32 SOUND_DEFLECT = 150;
constexpr u32 SOUND_BURST = 78;
constexpr u32 SOUND_FIRE_FIRST = 10;
constexpr u32 SOUND_FIRE_CHECKED = 6;
constexpr u32 SILENT_FIRE_KIND = 32;

}  // namespace

// 0x09b72570 shot_spin_out_step: a0 shot (phase 254). The row off and the stored angles drawn;
// frames 1 to 30 of the phase fly on under gravity with the pitch spinning and the yaw at 1024; v0
// = 1 on frame 31 (unmoved), else 0. The shot lives in s0.
constexpr kit::frame_layout SHOT_SPIN_OUT_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_spin_out_step);
KIT_BODY(shot_spin_out_step) {
  KIT_BEGIN(shot_spin_out_step);
  KIT_FRAME_OPEN(SHOT_SPIN_OUT_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_KEEP_ANGLES, 1);
  kit::reg(R_V1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_V1));
  if (kit::as_signed(kit::reg(R_V1)) >= kit::as_signed(SPIN_FRAMES)) {
    kit::reg(R_V0) = 1;
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, task_object_integrate);
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X, kit::sub(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_X), SPIN_PITCH));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ANGLE_Y, SPIN_YAW);
    kit::reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b72498 shot_fall_step: a0 shot (phase 255). The previous position kept and the row held;
// straight for the first 20 frames, under gravity after; on the floor below it (at or under) the
// row ends and the landed state is taken. The shot lives in s0.
constexpr kit::frame_layout SHOT_FALL_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_fall_step);
KIT_BODY(shot_fall_step) {
  KIT_BEGIN(shot_fall_step);
  KIT_FRAME_OPEN(SHOT_FALL_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
  kit::reg(R_A0) = kit::reg(R_S0);
  if (kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER))) <
      kit::as_signed(FALL_STRAIGHT_FRAMES)) {
    KIT_CALL_NOADDR(1, task_object_move);
  } else {
    KIT_CALL_NOADDR(2, task_object_integrate);
  }
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, game_sub::collision_probe_a);
  if (psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[0]) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    kit::reg(R_A0) = STATE_FALL_LANDED;
    KIT_CALL_NOADDR(4, eboot::vec3_bits_nonzero);
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, STATE_FALL_LANDED, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b726a0 task_object_sound_event: a0 shot, a1 event (low 16 bits, signed): 2 the deflection
// (sound 150), 1 the firing (the owner's level of the kind picks sound 10, 11 or 12, six higher for
// an owner passing the kind check; kind 32 is silent), 0 the burst of kinds 12 to 14 (sound 78).
// Only in the current area. s0 the shot, s1 the sound offset (the frame holds the request's three
// stack words at +0).
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_SOUND_EVENT{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(task_object_sound_event);
KIT_BODY(task_object_sound_event) {
  KIT_BEGIN(task_object_sound_event);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_SOUND_EVENT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(kit::reg(R_A1));
  if (psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID) != psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    goto done;
  }
  if (kit::reg(R_S1) == EVENT_FIRE) {
    if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == SILENT_FIRE_KIND) goto done;
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    KIT_CALL_NOADDR(1, eboot::actor_halfword1260_kind_check);
    kit::reg(R_S1) = (kit::reg(R_V0) & 0xFF) == 1 ? SOUND_FIRE_CHECKED : 0;
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
    KIT_CALL_NOADDR(2, cx_lookup_1257);
    if (kit::reg(R_V0) > 2) goto done;
    kit::reg(R_A1) = kit::reg(R_S1) + SOUND_FIRE_FIRST + kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_T0) = 1;
    kit::reg(R_T1) = 0;
    KIT_CALL_NOADDR(3, game_sub::entity_sound_request);
    goto done;
  }
  if (kit::reg(R_S1) == EVENT_DEFLECT) {
    kit::reg(R_S1) = SOUND_DEFLECT;
  } else if (kit::reg(R_S1) == EVENT_BURST) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
    if (kit::reg(R_V1) < 12 || kit::reg(R_V1) > 14) goto done;
    kit::reg(R_S1) = SOUND_BURST;
  } else {
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, task_object_sound_tag);
  kit::reg(R_T0) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = 0;
  kit::reg(R_T1) = 0;
  kit::reg(R_T2) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
  kit::reg(R_T3) = kit::reg(R_S1) == SOUND_DEFLECT ? 3 : 1;
  psp_store_u32(kit::reg(R_SP), 0);
  psp_store_u32(kit::reg(R_SP) + 4, 0);
  psp_store_u32(kit::reg(R_SP) + 8, 0);
  KIT_CALL_NOADDR(5, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
