// The em01 jump actions of action group 3: a take-off that may turn by a third or a sixth of a
// turn, a descent once the sub-state ends close above the ground, and a touch-down with dust and
// a camera event; and a take-off that may turn by half a turn, fires a volley at frame 90 and
// lands straight. Every call ends with the height raised to the floor. Main thread only, while
// em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

// The descent's frame is the one its end path and floor tail rely on: 16 bytes, s0 +4 (the
// variant, read again from a1 on every call), s1 +8 (the actor), ra +12.
constexpr u32 JUMP_FRAME = 16, JUMP_S0 = 4, JUMP_S1 = 8, JUMP_RA = 12;
constexpr u32 SPAWN_S1 = 4;
constexpr u32 AIRBORNE = 2;
constexpr f32 DESCENT_HEIGHT = 372.0f;
constexpr f32 FLIGHT_FRAME = 94.0f, SPAWN_FLIGHT_FRAME = 76.0f, VOLLEY_FRAME = 90.0f;
constexpr u32 VOLLEY_JOINT = 36, TASK_JOINT = 34, TASK_MODE = 2, TASK_ANGLE = 8738;
constexpr u32 HALF_TURN_STEP = 1638;
constexpr u32 SHAKE_KIND = 2;

// Variant 1 turns by a third of a turn, variant 2 by a third and then a sixth.
constexpr u32 THIRD_TURN_STEP_A = 993, THIRD_TURN_STEP_B = 1092, SIXTH_TURN_STEP = 910;

inline f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline f32 floor_of(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
inline void add_yaw(u32 m, u32 d) { psp_store_u32(m + GAME_ACTOR_YAW, kit::add(psp_load_u32(m + GAME_ACTOR_YAW), d)); }

}  // namespace
}  // namespace game::em01

// A layer-0 frame test TEST of WHO's animator at FRAME_. N numbers the call.
#define EM01_JUMP_FRAME(N, TEST, WHO, FRAME_)                      \
  do {                                                             \
    reg(R_A0) = kit::add((WHO), GAME_ACTOR_ANIMATOR);              \
    reg(R_A1) = 0;                                                 \
    guest_regs.f[12] = (FRAME_);                                   \
    KIT_CALL_NOADDR(N, eboot::TEST);                               \
  } while (0)

// v0 = 1 while WHO's layer 0 lies in [FROM, UNTIL); UNTIL is not tested before FROM. N0, N1.
#define EM01_JUMP_WINDOW(N, WHO, FROM, UNTIL)                                 \
  EM01_JUMP_FRAME(N##0, animation_frame_reached_test, WHO, FROM);             \
  if (reg(R_V0) != 0) {                                                       \
    EM01_JUMP_FRAME(N##1, animation_frame_reached_test, WHO, UNTIL);          \
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;                                       \
  }

// The touch-down after the step and the motion: on the ground at the floor, dust at point 11,
// the camera's event of kind 2 at the monster. Numbers N0, N1.
#define EM01_TOUCH_DOWN(N, WHO)                                  \
  psp_store_u8((WHO) + GAME_ACTOR_GROUND, 0);                    \
  psp_store_float((WHO) + GAME_ACTOR_POSITION_Y, floor_of(WHO)); \
  reg(R_A0) = (WHO);                                             \
  KIT_CALL_NOADDR(N##0, em01_spawn_class14_point11);             \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                          \
  reg(R_A1) = SHAKE_KIND;                                        \
  reg(R_A2) = (WHO);                                             \
  KIT_CALL_NOADDR(N##1, eboot::camera_shake_from_actor)

namespace game::em01 {

using namespace steps;

// 0x09d22860 em01_act_jump_descend_land: a1 the variant (its low byte, signed). The step-3 end
// path 0x09d22b34 (em01_store_step_and_end) takes the step in v0 with s1 = a0 = the actor;
// 0x09d22b44 (em01_floor_clamp_tail_c) is the common tail.
constexpr kit::frame_layout FRAME_JUMP_FRAME_RA_S0_S1{JUMP_FRAME, {{R_RA, JUMP_RA}, {R_S1, JUMP_S1}, {R_S0, JUMP_S0}}};
KIT_ENTRIES(em01_act_jump_descend_land, inner(0x09d22b34), inner(0x09d22b44));
KIT_BODY(em01_act_jump_descend_land) {
  KIT_BEGIN(em01_act_jump_descend_land);
  KIT_FRAME_OPEN(FRAME_JUMP_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (step_of(reg(R_S1)) == 0) {
    begin(reg(R_S1));
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S1), 92, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, reg(R_S1), 10);
  } else if (step_of(reg(R_S1)) == 1) {
    if (reg(R_S0) == 1) {
      EM01_JUMP_WINDOW(3, reg(R_S1), 12.0f, 34.0f);
      if (reg(R_V0) != 0) add_yaw(reg(R_S1), THIRD_TURN_STEP_A);
    } else if (reg(R_S0) == 2) {
      EM01_JUMP_WINDOW(13, reg(R_S1), 16.0f, 36.0f);
      if (reg(R_V0) != 0) add_yaw(reg(R_S1), THIRD_TURN_STEP_B);
      EM01_JUMP_WINDOW(14, reg(R_S1), 106.0f, 118.0f);
      if (reg(R_V0) != 0) add_yaw(reg(R_S1), SIXTH_TURN_STEP);
    }
    EM01_JUMP_FRAME(4, animation_frame_reached_test, reg(R_S1), FLIGHT_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, AIRBORNE);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(5, em01_substate_update);
      if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S1)) <= floor_of(reg(R_S1)) + DESCENT_HEIGHT) {
        set_step(reg(R_S1), 2);
        KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S1), 93, 0, 0);
        KIT_CALL_NOADDR_WITH(7, em01_substate_set, reg(R_S1), 11);
      }
    }
  } else if (step_of(reg(R_S1)) == 2) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(8, em01_substate_update);
    if (height(reg(R_S1)) <= floor_of(reg(R_S1))) {
      set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, reg(R_S1), 94, 0, 0);
      EM01_TOUCH_DOWN(10, reg(R_S1));
    }
  } else if (step_of(reg(R_S1)) == 3 && !layer_running(reg(R_S1), 0)) {
    reg(R_V0) = 4;
    reg(R_A0) = reg(R_S1);
    KIT_LABEL(0x09d22b34);
    set_step(reg(R_S1), reg(R_V0));
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL(0x09d22b3c, em01_end_action);
  }
  guest_regs.f[1] = floor_of(reg(R_S1));
  if (height(reg(R_S1)) < guest_regs.f[1]) psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22128 em01_act_jump_spawn_land: a1 the variant (the whole word, kept in s1 across the
// calls; the frame is the handlers' 16 bytes with s1 +4 beside s0 (the actor) +8 and ra +12).
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, SPAWN_S1}}};
KIT_BODY(em01_act_jump_spawn_land) {
  KIT_BEGIN(em01_act_jump_spawn_land);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 52, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, actor(), 8);
  } else if (step_of(actor()) == 1) {
    if (reg(R_S1) == 1 || reg(R_S1) == 2) {
      EM01_JUMP_WINDOW(3, actor(), 0.0f, 20.0f);
      if (reg(R_V0) != 0) add_yaw(actor(), reg(R_S1) == 1 ? HALF_TURN_STEP : kit::neg(HALF_TURN_STEP));
    }
    EM01_JUMP_FRAME(4, animation_frame_window_test, actor(), VOLLEY_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      reg(R_A1) = VOLLEY_JOINT;
      reg(R_A2) = 1;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(5, game_sub::spawn_class11_at_joint);
      reg(R_A0) = actor();
      reg(R_A1) = VOLLEY_JOINT;
      reg(R_A2) = 2;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, game_sub::spawn_class11_at_joint);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = TASK_JOINT;
      reg(R_A3) = 0;
      reg(R_T0) = TASK_MODE;
      reg(R_T1) = TASK_ANGLE;
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(7, game_task::spawn_task_object_08);
    }
    EM01_JUMP_FRAME(8, animation_frame_reached_test, actor(), SPAWN_FLIGHT_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(9, em01_substate_update);
      if ((reg(R_V0) & 0xFF) != 0 && height(actor()) <= floor_of(actor())) {
        KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, actor(), 57, 0, 0);
        advance(actor());
        EM01_TOUCH_DOWN(11, actor());
      }
    }
  } else if (step_of(actor()) == 2 && !layer_running(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(12, em01_end_action, ::kit::reg(R_S0), 0);
  }
  if (height(actor()) < floor_of(actor())) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, floor_of(actor()));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
