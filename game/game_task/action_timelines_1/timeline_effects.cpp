// The timeline actor's effect timeline and the action entries other action code calls: the step
// that keys the timeline block by the layer-0 motion and runs the effect rows of 27 motions (each
// row waits for one frame of layer 0 and spawns a managed effect at an attach point or at a joint
// set down to the floor, or a task object; a few keep the two state countdowns topped up), the
// floor effect at a joint, and the three entries that reset the motion state and request a fixed
// action. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 HOLD_STEPS = 2;

u32 actor() { return reg(R_S0); }
u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
bool kind_is(u32 a, u32 b) { return kind() == a || kind() == b; }
bool passed() { return (reg(R_V0) & 0xFF) != 0; }
f32 size() { return psp_load_float(actor() + GAME_ACTOR_SIZE); }
// fv2: frame 2, scaled by the motion speed unless that is exactly 1.0.
f32 frame_v2() {
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
// The countdowns the actor core lowers: both topped up to 2.
void hold_countdowns() {
  psp_store_u8(actor() + GAME_ACTOR_SLOPE_HOLD, HOLD_STEPS);
  psp_store_u8(actor() + GAME_ACTOR_ENTRY_REFUSED, HOLD_STEPS);
}

// The stores every action entry makes before its request (a0 = the actor): motion speed 1.0,
// +640 (when the entry has a value for it), bit 0x2 of +1040 cleared, the secondary step 1, the
// entry's extra byte (when it has one), bit 0x1 of +1040 set.
void enter_action_stores(bool has_state, u32 state, u32 extra_field, u32 extra_value) {
  const u32 a = reg(R_A0);
  psp_store_float(a + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (has_state) psp_store_u8(a + GAME_ACTOR_GROUND, state);
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u8(a + GAME_ACTOR_ACTION_END_FLAG, 1);
  if (extra_field != 0) psp_store_u8(a + extra_field, extra_value);
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) | 1u);
}

// The step's frame: 32 bytes, the vector of motion 1031 at +0, s0 (the actor) at +24, ra at +28.
constexpr u32 STEP_FRAME = 32;
constexpr u32 STEP_VECTOR = 0;
constexpr u32 STEP_S0 = 24;
constexpr u32 STEP_RA = 28;
// The floor effect's frame: the joint position at +0, the size factor at +12, s2 (the effect
// id) at +16, s1 (the joint) at +20, s0 (the actor) at +24, ra at +28.
constexpr u32 FLOOR_FRAME = 32;
constexpr u32 FLOOR_VECTOR = 0;
constexpr u32 FLOOR_FACTOR = 12;
constexpr u32 FLOOR_S2 = 16;
constexpr u32 FLOOR_S1 = 20;
constexpr u32 FLOOR_S0 = 24;
constexpr u32 FLOOR_RA = 28;

}  // namespace

// The frame tests on layer 0 of the actor's animator (s0 = the actor).
#define WINDOW(N, F)                                       \
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;               \
  reg(R_A1) = 0;                                           \
  guest_regs.f[12] = (F);                                  \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
#define REACHED(N, F)                                      \
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;               \
  reg(R_A1) = 0;                                           \
  guest_regs.f[12] = (F);                                  \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)
// A class-0x14 effect at attach point P with code C, size SCALE (the actor's size times a factor).
#define POINT_EFFECT(N, P, C, SCALE) \
  reg(R_A0) = actor();               \
  reg(R_A1) = (P);                   \
  reg(R_A2) = (C);                   \
  guest_regs.f[12] = (SCALE);        \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)
// The floor effect at joint J with effect E and factor K.
#define FLOOR_EFFECT(N, J, E, K) \
  reg(R_A0) = actor();           \
  reg(R_A1) = (J);               \
  reg(R_A2) = (E);               \
  guest_regs.f[12] = (K);        \
  KIT_CALL_NOADDR(N, actor_floor_effect_at_joint)
// Task objects: class 25 with sub-type T, class 07 at the actor's position with parameter Q.
#define TASK_25(N, T)                                      \
  reg(R_A0) = psp_load_u32(::TASK_OBJECT_MANAGER_PTR);     \
  reg(R_A1) = actor();                                     \
  reg(R_A2) = (T);                                         \
  KIT_CALL_NOADDR(N, spawn_task_object_25)
#define TASK_07(N, Q)                                      \
  reg(R_A0) = psp_load_u32(::TASK_OBJECT_MANAGER_PTR);     \
  reg(R_A1) = actor();                                     \
  reg(R_A2) = actor() + GAME_ACTOR_POSITION;               \
  reg(R_A3) = (Q);                                         \
  KIT_CALL_NOADDR(N, spawn_task_object_07)

// 0x09b278e0 timeline_actor_effect_step: a0 = actor. Keys the timeline block by the layer-0
// motion and runs the effect rows of the motion it holds.
KIT_ENTRIES(timeline_actor_effect_step);
KIT_BODY(timeline_actor_effect_step) {
  KIT_BEGIN(timeline_actor_effect_step);
  kit::frame_open(STEP_FRAME);
  kit::save(R_S0, STEP_S0);
  kit::save(R_RA, STEP_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
  if (kit::sext16(psp_load_u16(actor() + GAME_ACTOR_LAST_MOTION)) != reg(R_V0))
    psp_store_u16(actor() + GAME_ACTOR_LAST_MOTION, reg(R_V0));
  reg(R_V1) = kit::sext16(psp_load_u16(actor() + GAME_ACTOR_LAST_MOTION));
  if (reg(R_V1) == 1010) {
    if (kind_is(67, 87)) {
      WINDOW(1, 112.0f);
      if (passed()) { POINT_EFFECT(2, 11, 21, size()); }
    } else {
      WINDOW(3, 98.0f);
      if (passed()) { POINT_EFFECT(4, 19, 21, size()); }
    }
  } else if (reg(R_V1) == 1011) {
    WINDOW(5, 8.0f);
    if (passed()) {
      FLOOR_EFFECT(6, 1, 40, 2.0f * size());
      TASK_07(7, 5);
      TASK_07(8, 6);
    }
    if (kind_is(67, 87)) {
      WINDOW(9, 190.0f);
      if (passed()) {
        FLOOR_EFFECT(10, 6, 4, 6.0f);
        FLOOR_EFFECT(11, 10, 4, 6.0f);
      }
    }
  } else if (reg(R_V1) == 1017) {
    WINDOW(12, 22.0f);
    if (passed()) { POINT_EFFECT(13, 19, 21, size()); }
  } else if (reg(R_V1) == 1019 || reg(R_V1) == 1021 || reg(R_V1) == 1023 || reg(R_V1) == 1025) {
    // The four motions differ only in the task object's sub-types and the effect's point and code.
    psp_store_u16(reg(R_SP) + STEP_VECTOR, reg(R_V1));  // kept across the calls in the frame
    WINDOW(14, 14.0f);
    if (passed()) {
      const u32 m = psp_load_u16(reg(R_SP) + STEP_VECTOR);
      const u32 row = (m - 1019) / 2;
      static constexpr u32 SUBTYPES[4][3] = {{13, 23, 4}, {15, 21, 6}, {16, 22, 7}, {14, 24, 5}};
      u32 subtype = 0xFFFFFFFFu;
      if (kind_is(86, 48)) subtype = SUBTYPES[row][0];
      else if (kind_is(87, 67)) subtype = SUBTYPES[row][1];
      else if (kind_is(66, 73)) subtype = SUBTYPES[row][2];
      if (subtype != 0xFFFFFFFFu) { TASK_25(15, subtype); }
    }
    {
      const u32 m = psp_load_u16(reg(R_SP) + STEP_VECTOR);
      const f32 frame = (m == 1019 || m == 1025) ? 22.0f : 20.0f;
      WINDOW(16, frame);
    }
    if (passed()) {
      const u32 m = psp_load_u16(reg(R_SP) + STEP_VECTOR);
      const bool first_point = m == 1019 || m == 1021;
      POINT_EFFECT(17, first_point ? 2 : 3, first_point ? 35 : 36, size());
    }
  } else if (reg(R_V1) == 1031) {
    psp_store_float(reg(R_SP) + STEP_VECTOR, 0.0f);
    psp_store_float(reg(R_SP) + STEP_VECTOR + 4, 20.0f);
    psp_store_float(reg(R_SP) + STEP_VECTOR + 8, 80.0f);
    reg(R_A0) = actor();
    reg(R_A1) = 31;
    reg(R_A2) = reg(R_SP) + STEP_VECTOR;
    guest_regs.f[12] = 1.6f;
    KIT_CALL_NOADDR(18, behaviour_call_by_state_phase);
  } else if (reg(R_V1) == 1034) {
    if (kind_is(66, 73)) {
      WINDOW(19, 20.0f);
      if (!passed()) { WINDOW(20, 92.0f); }
      if (passed()) { FLOOR_EFFECT(21, 12, 7, 6.0f); }
      WINDOW(22, 16.0f);
      if (passed()) { TASK_25(23, 8); }
      REACHED(24, 120.0f);
      if (!passed()) hold_countdowns();
    } else {
      if (kind_is(67, 87)) {
        WINDOW(25, 18.0f);
        if (passed()) { TASK_25(26, 19); }
        WINDOW(27, 22.0f);
        if (passed()) { TASK_25(28, 20); }
        WINDOW(29, 110.0f);
        if (passed()) { TASK_25(30, 28); }
        WINDOW(31, 128.0f);
        if (passed()) { TASK_25(32, 29); }
      }
      if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) != 7) {
        WINDOW(33, frame_v2());
        if (passed()) { FLOOR_EFFECT(34, 12, 7, 6.0f); }
      }
      WINDOW(35, 84.0f);
      if (passed()) { POINT_EFFECT(36, 11, 24, size()); }
    }
  } else if (reg(R_V1) == 1035) {
    hold_countdowns();
    if (kind_is(66, 73) &&
        (psp_load_u16(psp_load_u32(::GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0x7F) == 0) {
      reg(R_A0) = psp_load_u32(::WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(37, eboot::random16);
      if ((reg(R_V0) & 3) != 0) {
        reg(R_A0) = actor() + GAME_ACTOR_POSITION;
        reg(R_A1) = 4;
        guest_regs.f[12] = 8.0f * size();
        KIT_CALL_NOADDR(38, game_sub::spawn_class0d_at_position_b);
      }
    }
  } else if (reg(R_V1) == 1040 || reg(R_V1) == 1041) {
    if (kind_is(67, 87)) {
      psp_store_u16(reg(R_SP) + STEP_VECTOR, reg(R_V1));
      WINDOW(39, 72.0f);
      if (passed()) {
        const bool first = psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1040;
        POINT_EFFECT(40, first ? 2 : 3, first ? 35 : 36, size());
      }
      WINDOW(41, 66.0f);
      if (passed()) { TASK_25(42, psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1040 ? 25 : 26); }
    }
  } else if (reg(R_V1) == 1042) {
    WINDOW(43, 44.0f);
    if (passed()) { TASK_25(44, kind_is(67, 87) ? 17 : 1); }
    if (kind_is(67, 87)) {
      WINDOW(45, 48.0f);
      if (passed()) { POINT_EFFECT(46, 2, 22, size()); }
      WINDOW(47, 56.0f);
      if (passed()) { POINT_EFFECT(48, 3, 23, size()); }
    }
  } else if (reg(R_V1) == 1043) {
    WINDOW(49, 18.0f);
    if (passed()) {
      const bool sub6 = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == 6;
      u32 subtype = 0xFFFFFFFFu;
      if (kind_is(86, 48)) subtype = sub6 ? 38 : 3;
      else if (kind_is(87, 67)) subtype = sub6 ? 39 : 18;
      else if (kind_is(66, 73)) subtype = 2;
      if (subtype != 0xFFFFFFFFu) { TASK_25(50, subtype); }
    }
    WINDOW(51, 32.0f);
    if (passed()) { FLOOR_EFFECT(52, 11, 7, 6.0f); }
  } else if (reg(R_V1) == 1047 || reg(R_V1) == 1049) {
    psp_store_u16(reg(R_SP) + STEP_VECTOR, reg(R_V1));
    WINDOW(53, 76.0f);
    if (passed()) { TASK_25(54, psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1047 ? 30 : 31); }
    WINDOW(55, 84.0f);
    if (passed()) {
      const bool first = psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1047;
      POINT_EFFECT(56, first ? 3 : 2, first ? 36 : 35, size());
    }
  } else if (reg(R_V1) == 1048) {
    WINDOW(57, 14.0f);
    if (passed()) { FLOOR_EFFECT(58, 11, 7, 6.0f); }
    REACHED(59, 16.0f);
    if (!passed()) {
      hold_countdowns();
    } else {
      REACHED(60, 66.0f);
      if (passed()) hold_countdowns();
    }
    if (kind_is(67, 87)) {
      WINDOW(61, 18.0f);
      if (passed()) { TASK_25(62, 19); }
      WINDOW(63, 22.0f);
      if (passed()) { TASK_25(64, 20); }
    }
  } else if (reg(R_V1) == 1050) {
    if (kind_is(67, 87)) {
      WINDOW(65, 50.0f);
      if (passed()) { POINT_EFFECT(66, 11, 37, size() * 0.5f); }
    }
  } else if (reg(R_V1) == 1057) {
    WINDOW(67, 34.0f);
    if (passed()) { FLOOR_EFFECT(68, 11, 7, 6.0f); }
    WINDOW(69, 64.0f);
    if (passed()) { POINT_EFFECT(70, 11, 21, size()); }
    REACHED(71, 130.0f);
    if (passed()) hold_countdowns();
  } else if (reg(R_V1) == 1063 || reg(R_V1) == 1069 || reg(R_V1) == 1071) {
    const f32 frame = reg(R_V1) == 1069 ? 66.0f : 28.0f;
    const u32 joint = reg(R_V1) == 1063 ? 11 : 12;
    psp_store_u32(reg(R_SP) + STEP_VECTOR, joint);
    WINDOW(72, frame);
    if (passed()) { FLOOR_EFFECT(73, psp_load_u32(reg(R_SP) + STEP_VECTOR), 7, 6.0f); }
  } else if (reg(R_V1) == 1067) {
    WINDOW(74, frame_v2());
    if (passed()) { POINT_EFFECT(75, 11, 21, size()); }
  } else if (reg(R_V1) == 1068) {
    WINDOW(76, 158.0f);
    if (passed()) { POINT_EFFECT(77, 0, 0, size() * 0.9f); }
  } else if (reg(R_V1) == 1074) {
    if (kind_is(48, 86) || kind_is(66, 73)) {
      WINDOW(78, 122.0f);
      if (passed()) { FLOOR_EFFECT(79, 12, 7, 6.0f); }
    }
  } else if (reg(R_V1) == 1084) {
    WINDOW(80, 38.0f);
    if (!passed()) { WINDOW(81, 88.0f); }
    if (passed()) { FLOOR_EFFECT(82, 11, 7, 6.0f); }
    WINDOW(83, 14.0f);
    if (!passed()) { WINDOW(84, 54.0f); }
    if (passed()) { TASK_25(85, 36); }
  } else if (reg(R_V1) == 1085) {
    WINDOW(86, 30.0f);
    if (passed()) { TASK_25(87, 37); }
    WINDOW(88, 66.0f);
    if (passed()) { FLOOR_EFFECT(89, 1, 40, 2.0f * size()); }
    WINDOW(90, 80.0f);
    if (passed()) { TASK_07(91, 5); }
  }
  kit::restore(R_RA, STEP_RA);
  kit::restore(R_S0, STEP_S0);
  kit::frame_close(STEP_FRAME);
  KIT_RETURN();
  KIT_END();
}

// The request through the actor's virtual operation +136, as the entry's last act (its return
// is the entry's).
#define ENTER_ACTION_REQUEST(ACTION, SUB)                                                                 \
  reg(R_A1) = (ACTION);                                                                                     \
  reg(R_A2) = (SUB);                                                                                        \
  reg(R_A3) = 0;                                                                                            \
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE))

// 0x09b27770 entity_enter_action_0_2: a0 = actor; +640 = 0, then requests action (0, 2).
KIT_BODY(entity_enter_action_0_2) {
  KIT_ENTER(entity_enter_action_0_2);
  enter_action_stores(true, 0, 0, 0);
  ENTER_ACTION_REQUEST(0, 2);
}

// 0x09b277c0 entity_enter_action_2_3: a0 = actor; +1555 = 1, then requests action (2, 3).
KIT_BODY(entity_enter_action_2_3) {
  KIT_ENTER(entity_enter_action_2_3);
  enter_action_stores(false, 0, GAME_ACTOR_BYTE_1555, 1);
  ENTER_ACTION_REQUEST(2, 3);
}

// 0x09b27810 entity_enter_action_2_5: a0 = actor; +640 = 2, +1321 = 5, then requests action
// (2, 5). Followed by actor_floor_effect_at_joint, an entry of its own laid out in this body.
KIT_ENTRIES(entity_enter_action_2_5, inner(0x09b27860));
KIT_BODY(entity_enter_action_2_5) {
  KIT_BEGIN(entity_enter_action_2_5);
  enter_action_stores(true, 2, GAME_ACTOR_COUNTDOWN_1321, 5);
  ENTER_ACTION_REQUEST(2, 5);
  // 0x09b27860 actor_floor_effect_at_joint: a0 = actor, a1 = joint, a2 = effect id, f12 =
  // factor. In the current area, a class-0x0d effect at the joint's x and z on the floor height
  // (+716), of size (+544) x factor.
  KIT_LABEL(0x09b27860);
  kit::frame_open(FLOOR_FRAME);
  kit::save(R_S0, FLOOR_S0);
  kit::save(R_S1, FLOOR_S1);
  kit::save(R_S2, FLOOR_S2);
  kit::save(R_RA, FLOOR_RA);
  psp_store_float(reg(R_SP) + FLOOR_FACTOR, guest_regs.f[12]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + FLOOR_VECTOR;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    psp_store_float(reg(R_SP) + FLOOR_VECTOR + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = reg(R_SP) + FLOOR_VECTOR;
    reg(R_A1) = reg(R_S2) & 0xFF;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * psp_load_float(reg(R_SP) + FLOOR_FACTOR);
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
  }
  kit::restore(R_RA, FLOOR_RA);
  kit::restore(R_S2, FLOOR_S2);
  kit::restore(R_S1, FLOOR_S1);
  kit::restore(R_S0, FLOOR_S0);
  kit::frame_close(FLOOR_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
