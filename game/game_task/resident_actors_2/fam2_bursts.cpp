// The family's joint-34 burst actions of set 3: one long motion, class-0x11 objects and task
// objects made at joint 34 at fixed frames of it (the spread bursts turned by 40 degrees either
// way), some level effects, and the hand-over once the motion has ended. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;

constexpr u32 BURST_JOINT = 34;
constexpr u32 BURST_VARIANT = 12;  // of the class-0x11 objects
constexpr u32 SPAWN_BYTE = 7;
constexpr u32 KIND_8 = 8;
constexpr u32 ANGLE_10 = 1820, ANGLE_20 = 3641, ANGLE_25 = 4551, ANGLE_40 = 7282, ANGLE_MINUS_40 = 58255;
constexpr f32 EFFECT_SIZE = 8.0f;

// The task object's flag that follows the kind: 0 for kind 8, else 1.
u32 kind_flag(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_8 ? 0 : 1; }

}  // namespace

// At FRAME: C(P) (calls N0 and N1).
#define FAM2_AT_C(N, FRAME, P)                                                                                                                  \
  guest_regs.f[12] = (FRAME); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0); \
  if (kit::reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(N##1, game_sub::spawn_class11_at_joint, kit::reg(R_S0), BURST_JOINT, BURST_VARIANT, P)

// At FRAME: C(P), then T(FLAG, V, Y) (calls N0 to N2).
#define FAM2_AT_C_T(N, FRAME, P, FLAG, V, Y)                                                                                                      \
  guest_regs.f[12] = (FRAME); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);   \
  if (kit::reg(R_V0) != 0) {                                                                                                                      \
    KIT_CALL_NOADDR_WITH(N##1, game_sub::spawn_class11_at_joint, kit::reg(R_S0), BURST_JOINT, BURST_VARIANT, P);                                  \
    KIT_CALL_NOADDR_WITH(N##2, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), BURST_JOINT, SPAWN_BYTE, FLAG, V, Y); \
  }

#define FAM2_AT_E(N, FRAME)                                                                                                                     \
  guest_regs.f[12] = (FRAME); KIT_CALL_NOADDR_WITH(N##0, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0); \
  if (kit::reg(R_V0) != 0) { guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##1, resident_a_level_effect_with_sound, kit::reg(R_S0)); }

// Step 0 with MODE written after the motion (calls n).
#define FAM2_BURST_START(n, MOTION)                                          \
  do {                                                                       \
    set_step(kit::reg(R_S0), 1);                                             \
    clear_flags_bit_1(kit::reg(R_S0));                                       \
    KIT_CALL_NOADDR_WITH(n, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0); \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE); \
  } while (0)

// The end of step 1: once the motion has ended, step 2 and ENTER (calls n).
#define FAM2_BURST_END(n, ENTER)                    \
  if (motion_over(kit::reg(R_S0))) {                \
    action_step::advance_step(kit::reg(R_S0));      \
    KIT_CALL_NOADDR_WITH(n, ENTER, kit::reg(R_S0)); \
  }

// 0x09aecef0 fam2_action_joint34_burst_47: a0 = actor. Motion 47 in mode 0, a burst at 78-82.
KIT_BODY(fam2_action_joint34_burst_47) {
  KIT_BEGIN(fam2_action_joint34_burst_47);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 47, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_AT_C_T(10, 78.0f, ANGLE_10, kind_flag(kit::reg(R_S0)), ANGLE_10, 0);
    FAM2_AT_C(20, 80.0f, ANGLE_10);
    FAM2_AT_C(30, 82.0f, ANGLE_10);
    FAM2_BURST_END(4, fam2_enter_action_0_1)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aed778 fam2_action_joint34_burst_112: a0 = actor. Motion 112, a burst at 58-62 and level
// effects at 26 and 98.
KIT_BODY(fam2_action_joint34_burst_112) {
  KIT_BEGIN(fam2_action_joint34_burst_112);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_BURST_START(1, 112);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_AT_C_T(10, 58.0f, 0, kind_flag(kit::reg(R_S0)), ANGLE_20, 0);
    FAM2_AT_E(20, 26.0f);
    FAM2_AT_E(30, 98.0f);
    FAM2_AT_C(40, 60.0f, 0);
    FAM2_AT_C(50, 62.0f, 0);
    FAM2_BURST_END(6, fam2_enter_action_2_0)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// The spread bursts: at 122/126/130, 162/166/170 and 192/196/200 objects turned by FIRST, 0 and
// LAST, where the first object of the outer bursts keeps the 116 routine's angle (calls N..).
#define FAM2_SPREAD_EVENTS(FIRST, LAST)                       \
  FAM2_AT_C_T(10, 122.0f, ANGLE_40, 0, ANGLE_25, FIRST);      \
  FAM2_AT_C_T(11, 162.0f, 0, 0, ANGLE_25, 0);                 \
  FAM2_AT_C_T(12, 192.0f, ANGLE_MINUS_40, 0, ANGLE_25, LAST); \
  FAM2_AT_E(13, 38.0f);                                       \
  FAM2_AT_E(14, 230.0f);                                      \
  FAM2_AT_C(15, 126.0f, FIRST);                               \
  FAM2_AT_C(16, 166.0f, 0);                                   \
  FAM2_AT_C(17, 196.0f, LAST);                                \
  FAM2_AT_C(18, 130.0f, FIRST);                               \
  FAM2_AT_C(19, 170.0f, 0);                                   \
  FAM2_AT_C(20, 200.0f, LAST)

// 0x09aed168 fam2_action_spread_burst_116: a0 = actor. Motion 116: bursts at +40, 0, -40 degrees.
KIT_BODY(fam2_action_spread_burst_116) {
  KIT_BEGIN(fam2_action_spread_burst_116);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_BURST_START(1, 116);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_SPREAD_EVENTS(ANGLE_40, ANGLE_MINUS_40);
    FAM2_BURST_END(2, fam2_enter_action_2_0)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aed470 fam2_action_spread_burst_117: a0 = actor. Motion 117: the mirror of 116, but for the
// first object of the outer bursts.
KIT_BODY(fam2_action_spread_burst_117) {
  KIT_BEGIN(fam2_action_spread_burst_117);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_BURST_START(1, 117);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_SPREAD_EVENTS(ANGLE_MINUS_40, ANGLE_40);
    FAM2_BURST_END(2, fam2_enter_action_2_0)
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
