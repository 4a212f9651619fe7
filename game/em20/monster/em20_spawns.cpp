// The em20 spawn and timed-effect routines: the task objects of the monster's kind, the camera
// request and the sound at a joint when the animation passes a frame (frame 2 scaled by the
// motion speed), the periodic class-0x06 and class-0x14 objects, the landing effect object, the
// class-0x18 object with its follow-up action, and the three empty routines of the overlay.
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em20 {

using kit::reg;

namespace {

constexpr u32 KIND_A = 6, KIND_B = 38, KIND_FLAGGED = 39;
constexpr u32 EFFECT_JOINT = 34;
constexpr u32 SOUND_MODE = 3;
constexpr u32 CLASS06_PERIOD = 60, CLASS14_PERIOD = 5;
constexpr u32 GAUGE_2_FULL = 0x08;   // in GAME_ACTOR_GAUGE_FULL
constexpr u32 AIRBORNE = 2;

u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }

// The test frame of frame N: 2 is scaled by the motion speed when that is not 1.0.
f32 test_frame(u32 actor, u32 n) {
  const f32 f = static_cast<f32>(kit::as_signed(n));
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f && f == 2.0f ? f * speed : f;
}

}  // namespace

// 0x09d2c040 em20_spawn_task_objects: a0 the actor, a1 the selector (low 16 bits), a2, a3 and t0
// passed on (as t3, t1 and t2). Kinds 6 and 38 get the second factory's effects 27, 26 or 3, the
// others the first factory's 25 or 2 (flagged for kind 39); v0 = the object, or 0.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em20_spawn_task_objects) {
  KIT_BEGIN(em20_spawn_task_objects);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_T3) = reg(R_A2);
  reg(R_T1) = reg(R_A3);
  reg(R_T2) = reg(R_T0);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE), selector = reg(R_A1) & 0xFFFF;
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A2) = EFFECT_JOINT;
    if (kind == KIND_A || kind == KIND_B) {
      reg(R_A3) = selector == 2 ? 27 : selector == 1 ? 26 : 3;
      reg(R_T0) = 0;
      goto second;
    }
    reg(R_A3) = selector == 1 ? 25 : 2;
    reg(R_T0) = kind == KIND_FLAGGED ? 1 : 0;
  }
  KIT_CALL_NOADDR(1, game_task::spawn_task_object_08);
  goto done;
second:
  KIT_CALL_NOADDR(2, game_task::spawn_task_object_09);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c480 em20_camera_request_at_frame: a0 the actor, a1 the frame, a2 the request kind. The
// camera request when layer 0 passes the frame.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em20_camera_request_at_frame) {
  KIT_BEGIN(em20_camera_request_at_frame);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A0);
  guest_regs.f[12] = test_frame(reg(R_A0), reg(R_A1));
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c510 em20_periodic_spawn_class06: a0 the owner. Every 60th frame a class-0x06 object at
// (0, 100, 0) of it (the vector at sp+16 of a 32-byte frame).
constexpr kit::frame_layout FRAME_32_RA{32, {{R_RA, 12}}};
KIT_BODY(em20_periodic_spawn_class06) {
  KIT_BEGIN(em20_periodic_spawn_class06);
  KIT_FRAME_OPEN(FRAME_32_RA);
  if (frame_counter() % CLASS06_PERIOD == 0) {
    psp_store_float(kit::add(reg(R_SP), 16), 0.0f);
    psp_store_float(kit::add(reg(R_SP), 20), 100.0f);
    psp_store_float(kit::add(reg(R_SP), 24), 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = EFFECT_JOINT;
    reg(R_A3) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c570 em20_fire_frame_event_at_joint: a0 the actor, a1 the frame, a2 the sound, a3 the
// joint, t0 the layer (low byte). When the layer passes the frame, the sound at the joint's world
// position (copied to sp+16 of the 32-byte frame).
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em20_fire_frame_event_at_joint) {
  KIT_BEGIN(em20_fire_frame_event_at_joint);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  guest_regs.f[12] = test_frame(reg(R_A0), reg(R_A1));
  reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = reg(R_T0) & 0xFF;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::model_joint_at);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(kit::add(reg(R_SP), 16 + i), psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i));
    }
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(3, eboot::object_sound_flags);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE)));
    reg(R_A3) = reg(R_V0);
    reg(R_T0) = reg(R_S0);
    reg(R_T1) = kit::add(reg(R_SP), 16);
    reg(R_T2) = SOUND_MODE;
    KIT_CALL_NOADDR(4, game_task::actor_request_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c668 em20_spawn_class14_point11: a0 the entity. Straight on into the class-0x14 spawner
// for point 11, size 1.0; its result is ours.
KIT_BODY(em20_spawn_class14_point11) {
  KIT_BEGIN(em20_spawn_class14_point11);
  reg(R_A1) = 11;
  reg(R_A2) = 0;
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(game_sub::spawn_class14_at_entity_point);
  KIT_END();
}

// 0x09d2c680 em20_spawn_class18_then_action: a0 the actor. The class-0x18 object with the kind's
// hold time; then, while the actor core controls it, it is not in a special reaction and gauge 2
// is not full, the action-over flag cleared and (4, 9) airborne or (4, 10) in mode 2.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em20_spawn_class18_then_action) {
  KIT_BEGIN(em20_spawn_class18_then_action);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 10);
  {
    const u32 hold = kit::sext16(psp_load_u16(
        kit::add(ACTOR_KIND_PARAMS, kit::mul(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), ACTOR_KIND_PARAMS_SIZE)) +
        ACTOR_KIND_PARAMS_GROUP_A_HOLD));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, hold & 0xFFFF);
    reg(R_A3) = hold;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = EFFECT_JOINT;
  guest_regs.f[12] = 150.0f;
  guest_regs.f[13] = 3.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_2_FULL) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE ? 9 : 10;
  reg(R_A3) = 2;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2ccc0 em20_periodic_spawn_class14_point10: a0 the entity. Every fifth frame a class-0x14
// object at its point 10.
KIT_BODY(em20_periodic_spawn_class14_point10) {
  KIT_BEGIN(em20_periodic_spawn_class14_point10);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (frame_counter() % CLASS14_PERIOD == 0) {
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class14_at_entity_point);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c658 em20_no_op_a: returns at once.
KIT_BODY(em20_no_op_a) {
  KIT_ENTER(em20_no_op_a);
  KIT_RETURN();
}
// 0x09d2c660 em20_no_op_b: returns at once.
KIT_BODY(em20_no_op_b) {
  KIT_ENTER(em20_no_op_b);
  KIT_RETURN();
}
// 0x09d2c778 em20_no_op_c: returns at once.
KIT_BODY(em20_no_op_c) {
  KIT_ENTER(em20_no_op_c);
  KIT_RETURN();
}

}  // namespace game::em20
