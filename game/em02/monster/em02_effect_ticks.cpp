// The em02 monster's timed effects and its destructor: the point-26 effect of the phase flag, the
// kind-71 class-0x1c tick of its flying motions, the frame-cued camera event, the class-0x06 tick,
// the class-0x18 start with its pose or plunge action, and the deleting destructor. Main thread
// only, while em02 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

constexpr u32 KIND_71 = 71;
constexpr u32 POINT_STREAM = 1, POINT_26 = 26;
constexpr f32 POINT_SIZE = 1.0f;
constexpr u32 CLASS1C_ID = 40;
constexpr f32 CLASS1C_SIZE = 1.0f;
constexpr u32 CLASS1C_PERIOD = 30, CLASS06_PERIOD = 60;
constexpr u32 CLASS1C_MOTIONS[] = {1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011,
                                   1012, 1015, 1019, 1030, 1031, 1035, 1036, 1037, 1038};
constexpr u32 CLASS06_KIND = 3, EFFECT_JOINT = 51;
constexpr f32 CLASS06_Y = 200.0f, CLASS06_SIZE = 2.0f;
constexpr u32 CLASS18_STATE = 10, CLASS18_KIND = 2;
constexpr f32 CLASS18_RADIUS = 150.0f, CLASS18_SCALE = 3.0f;
constexpr u32 GAUGE_FULL_BIT_3 = 8;  // in GAME_ACTOR_GAUGE_FULL: no pose or plunge
constexpr u32 POSE_GROUP = 4, POSE_NUMBER = 7, PLUNGE_NUMBER = 8, POSE_MODE = 2;

u32 tick() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
bool class1c_motion(u32 m) {
  const u32 code = kit::sext16(psp_load_u16(m + EM02_MONSTER_MOTION_CODE));
  for (u32 id : CLASS1C_MOTIONS) {
    if (code == id) return true;
  }
  return false;
}

}  // namespace

// 0x09d26280 em02_point26_effect_tick: a0 the monster. While the phase flag is set, on every
// fourth tick, a class-0x14 object at point 26 with flags drawn from random stream 1 (not for
// kind 71). 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em02_point26_effect_tick) {
  KIT_BEGIN(em02_point26_effect_tick);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (steps::kind_of(reg(R_S0)) != KIND_71 && steps::phase_flag(reg(R_S0)) && (tick() & 3) == 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = POINT_STREAM;
    KIT_CALL_NOADDR(1, eboot::random16);
    reg(R_A2) = reg(R_V0) & 1;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = POINT_26;
    guest_regs.f[12] = POINT_SIZE;
    KIT_CALL_NOADDR(2, game_sub::spawn_class14_at_entity_point);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26308 em02_kind71_class1c_tick: a0 the monster. For kind 71 with the phase flag set, in
// one of its listed motions, on every 30th tick, the class-0x1c object 40. 16-byte frame with ra
// at +12. 0x09d26460 is the empty routine that follows it, which returns at once.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em02_kind71_class1c_tick, inner(0x09d26460));
KIT_BODY(em02_kind71_class1c_tick) {
  KIT_BEGIN(em02_kind71_class1c_tick);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (steps::kind_of(reg(R_A0)) == KIND_71 && steps::phase_flag(reg(R_A0)) && class1c_motion(reg(R_A0)) &&
      tick() % CLASS1C_PERIOD == 0) {
    reg(R_A1) = CLASS1C_ID;
    guest_regs.f[12] = CLASS1C_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class1c_on_entity);
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09d26460);
  KIT_RETURN();
  KIT_END();
}

// 0x09d26468 em02_frame_camera_event: a0 the monster, a1 a frame, a2 the camera event kind. When
// layer 0 passes the frame (frame 2 scaled by a motion speed other than 1.0), the camera event
// for the monster. 16-byte frame: s0 (the monster) +4, s1 (the kind) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em02_frame_camera_event) {
  KIT_BEGIN(em02_frame_camera_event);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  {
    f32 f = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    if (speed != 1.0f && f == 2.0f) f = f * speed;
    guest_regs.f[12] = f;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d264f8 em02_class06_tick_60: a0 the monster. On every 60th tick a class-0x06 object of kind
// 3 at joint 51, offset (0, 200, 0), size 2. 32-byte frame: ra +12, the offset vector +16 (its
// fourth word left as the frame holds it).
constexpr kit::frame_layout FRAME_32_RA{32, {{R_RA, 12}}};
KIT_BODY(em02_class06_tick_60) {
  KIT_BEGIN(em02_class06_tick_60);
  KIT_FRAME_OPEN(FRAME_32_RA);
  if (tick() % CLASS06_PERIOD == 0) {
    psp_store_float(reg(R_SP) + 16, 0.0f);
    psp_store_float(reg(R_SP) + 20, CLASS06_Y);
    psp_store_float(reg(R_SP) + 24, 0.0f);
    reg(R_A1) = CLASS06_KIND;
    reg(R_A2) = EFFECT_JOINT;
    reg(R_A3) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = CLASS06_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26558 em02_class18_state_start: a0 the monster. State 10 for the kind's hold time, the
// class-0x18 object at joint 51, and, with a controller and no lock, the pose (4, 7) or, airborne,
// the plunge (4, 8). 16-byte frame: s0 (the monster) +8, ra +12.
KIT_BODY(em02_class18_state_start) {
  KIT_BEGIN(em02_class18_state_start);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, CLASS18_STATE);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + kit::mul(steps::kind_of(reg(R_S0)), ACTOR_KIND_PARAMS_SIZE) +
                                       ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_KIND;
  reg(R_A2) = EFFECT_JOINT;
  guest_regs.f[12] = CLASS18_RADIUS;
  guest_regs.f[13] = CLASS18_SCALE;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto class18_done;
  KIT_CALL_NOADDR_WITH(2, game_task::actor_test_bytes_1520_1522, reg(R_S0));
  if (reg(R_V0) == 1 || (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_FULL_BIT_3) != 0) goto class18_done;
  {
    const u32 number = steps::airborne(reg(R_S0)) ? PLUNGE_NUMBER : POSE_NUMBER;
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
    MONSTER_CHANGE_ACTION_NOADDR(3, reg(R_S0), POSE_GROUP, number, POSE_MODE);
  }
class18_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26658 em02_monster_destroy: a0 the monster or 0, a1 the delete flag (s16); v0 = a0. The
// monster class's table back, the actor's base destructor and, for a positive flag, the deleter.
// 16-byte frame: s0 (object) +4, s1 (flag) +8, ra +12.
KIT_BODY(em02_monster_destroy) {
  KIT_BEGIN(em02_monster_destroy);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, MONSTER_CLASS_TABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_base_destructor);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
