// TaskEffect's set-up cases that tie the effect to its owner or to the ground: on the owner's
// joint with a spin, following the joint, the burst strikes (or the owner's player), on the
// floor, unit element scales, a rise by variant, and two ground looks with their second slot.
// Each runs in task_effect_setup's frame and case context (s0 the effect, s1 and s3 the element
// count, s2 element 0, s4 the owner from the slot list) and ends in the set-up's finish.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_setup_context.h"

namespace game::game_task {
namespace {

using effect_setup::element;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 JOINT_SPIN_STEP = 1820, FOLLOW_STEP = 4096, GROUND_SPIN_STEP = 1820;
constexpr u32 PLAYER_VARIANT_A = 12, PLAYER_VARIANT_B = 13;
constexpr u32 PLAYER_START = 0xFFF2, STRIKE_START = 0xFFF9;  // element 0 counters -14, -7

// The pitch and relative-yaw turns of an attached effect, against the yaw of OWNER.
void joint_turns(u32 effect, u32 owner) {
  psp_store_u8(effect + TASK_EFFECT_JOINT_PITCH_TURNS, kit::sra(psp_load_u32(effect + TASK_OBJECT_ANGLE_X), 8));
  psp_store_u8(effect + TASK_EFFECT_JOINT_YAW_TURNS,
               kit::sra(kit::sub(psp_load_u32(effect + TASK_OBJECT_ANGLE_Y), psp_load_u32(owner + GAME_ACTOR_YAW)), 8));
  psp_store_u16(effect + TASK_EFFECT_OWNER_MOTION,
                psp_load_u16(psp_load_u32(effect + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID));
}

void element_scale(u32 el, f32 s) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(el + 4 * i, s);
}

}  // namespace

// The ground height under the effect (call N).
#define ATTACHED_GROUND_HEIGHT(N)                                        \
  do {                                                                   \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                         \
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);               \
    reg(R_A2) = 0;                                                       \
    KIT_CALL_NOADDR(N, game_sub::collision_probe_a);                     \
    psp_store_float(reg(R_S0) + TASK_EFFECT_GROUND_HEIGHT, guest_regs.f[0]); \
  } while (0)

// 0x09b78434 effect_setup_joint_spin: the turns against the slot-list owner, on the joint,
// element 0 spinning 1820 a frame.
KIT_BODY(effect_setup_joint_spin) {
  KIT_BEGIN(effect_setup_joint_spin);
  joint_turns(reg(R_S0), reg(R_S4));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, task_effect_attach_to_owner_joint);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, JOINT_SPIN_STEP);
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b789cc effect_setup_joint_follow: the turns against the creation owner, on the joint, the
// level kept aside, the mode-0 elements spinning 4096 a frame (0x09b78a1c the loop's head, s1 the
// element, s2 at it).
KIT_ENTRIES(effect_setup_joint_follow, inner(0x09b78a1c));
KIT_BODY(effect_setup_joint_follow) {
  KIT_BEGIN(effect_setup_joint_follow);
  joint_turns(reg(R_S0), psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, task_effect_attach_to_owner_joint);
  psp_store_u8(reg(R_S0) + TASK_EFFECT_LEVEL_COPY, psp_load_u8(reg(R_S0) + TASK_EFFECT_LEVEL));
  psp_store_u8(reg(R_S0) + TASK_EFFECT_LEVEL, 0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09b78a1c);  // one element
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;
    reg(R_S2) = element(reg(R_S0), reg(R_S1));
    if (psp_load_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE) == 0) psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, FOLLOW_STEP);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78b70 effect_setup_burst: the strikes and the owner's position; variants 12 and 13 start
// at the owner's player (without one: the no-player state and the set-up's return, no finish),
// the others at the first strike point.
KIT_BODY(effect_setup_burst) {
  KIT_BEGIN(effect_setup_burst);
  psp_store_u8(reg(R_S0) + TASK_EFFECT_STRIKES_LEFT,
               kit::add(psp_load_u16(BURST_COUNTS + 2 * psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT)) & 0xFF, 1));
  task_object_copy_words(reg(R_S0) + TASK_EFFECT_PATTERN_CENTRE, psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_POSITION, 4);
  if (psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == PLAYER_VARIANT_A || psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == PLAYER_VARIANT_B) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_TARGET_PLAYER);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
      TASK_OBJECT_STATE_IF_SET(2, NO_PLAYER_STATE);
      KIT_JUMP(task_effect_setup_return_ra::address);
    }
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_V0) + GAME_ACTOR_POSITION, 4);
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, PLAYER_START);
  } else {
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, STRIKE_START);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, task_effect_next_burst_point);
  }
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78c74 effect_setup_grounded: the effect on the floor below it.
KIT_BODY(effect_setup_grounded) {
  KIT_BEGIN(effect_setup_grounded);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_below);
  psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, guest_regs.f[0]);
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78c8c effect_setup_unit_scale: scale 1.0 for every element, their fourth words kept. The
// guest runs counts of 9 and more eight at a time first (0x09b78ccc), the rest one at a time
// (0x09b78d44 and 0x09b78d54, joined at 0x09b78d40); s1 counts the elements, s2 walks them.
KIT_ENTRIES(effect_setup_unit_scale, inner(0x09b78ccc), inner(0x09b78d40), inner(0x09b78d44), inner(0x09b78d54));
KIT_BODY(effect_setup_unit_scale) {
  KIT_BEGIN(effect_setup_unit_scale);
  reg(R_S1) = 0;
  reg(R_S2) = element(reg(R_S0), 0);
  for (;;) {
    KIT_LABEL(0x09b78ccc);  // eight elements
    if (kit::as_signed(reg(R_S3)) < 9 || kit::as_signed(kit::add(reg(R_S1), 8)) > kit::as_signed(reg(R_S3))) break;
    for (u32 i = 0; i < 8; ++i) element_scale(kit::add(reg(R_S2), TASK_OBJECT_ELEMENT_SIZE * i), 1.0f);
    reg(R_S1) = kit::add(reg(R_S1), 8);
    reg(R_S2) = kit::add(reg(R_S2), TASK_OBJECT_ELEMENT_SIZE * 8);
  }
  KIT_LABEL(0x09b78d40);  // the join
  for (;;) {
    KIT_LABEL(0x09b78d44);  // one element
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;
    element_scale(reg(R_S2), 1.0f);
    KIT_LABEL(0x09b78d54);  // the next
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), TASK_OBJECT_ELEMENT_SIZE);
  }
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// The ground spin's steps: the second slot, element 0 at scale 3.0 with a random roll, the yaw
// and a spin of 1820, the ground height and the owner's motion (calls 11, 12, 13, 14).
#define ATTACHED_GROUND_SPIN()                                                                   \
  do {                                                                                           \
    TASK_EFFECT_SECOND_SLOT(1, GROUND_SPIN_SLOT);                                                   \
    reg(R_S2) = element(reg(R_S0), 0);                                                           \
    element_scale(reg(R_S2), 3.0f);                                                              \
    TASK_EFFECT_RANDOM(13);                                                                      \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, reg(R_V0));                                       \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_2, psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));            \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, 0);                                     \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_1, GROUND_SPIN_STEP);                                 \
    ATTACHED_GROUND_HEIGHT(14);                                                                  \
    psp_store_u16(reg(R_S0) + TASK_EFFECT_OWNER_MOTION,                                          \
                  psp_load_u16(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID)); \
  } while (0)

// 0x09b78d7c effect_setup_rise_by_variant: the vertical speed x3 (variant 2) or x2 (variant 1),
// then the ground spin.
KIT_BODY(effect_setup_rise_by_variant) {
  KIT_BEGIN(effect_setup_rise_by_variant);
  {
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
    const f32 vy = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4);
    if (variant == 2) psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, vy * 3.0f);
    if (variant == 1) psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, vy * 2.0f);
  }
  KIT_TAIL(effect_setup_ground_spin);
  KIT_END();
}

// 0x09b78dcc effect_setup_ground_spin: the ground spin's steps.
KIT_BODY(effect_setup_ground_spin) {
  KIT_BEGIN(effect_setup_ground_spin);
  ATTACHED_GROUND_SPIN();
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b78ea4 effect_setup_ground_flat: the second slot, element 0 flat at scale 2.5, the ground
// height and the owner's motion.
KIT_BODY(effect_setup_ground_flat) {
  KIT_BEGIN(effect_setup_ground_flat);
  TASK_EFFECT_SECOND_SLOT(1, GROUND_FLAT_SLOT);
  reg(R_S2) = element(reg(R_S0), 0);
  element_scale(reg(R_S2), 2.5f);
  psp_store_float(reg(R_S2) + 12, 0.0f);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, 0xC001);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_2, 0x4000);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, 0x4000);
  ATTACHED_GROUND_HEIGHT(3);
  psp_store_u16(reg(R_S0) + TASK_EFFECT_OWNER_MOTION,
                psp_load_u16(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID));
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

}  // namespace game::game_task
