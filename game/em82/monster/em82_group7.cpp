// The em82 monster's action group 7: its one action 16, the descent from the air with a fall
// speed fitted to the height, the landing motion timed to reach the ground in 30 frames and the
// touch-down with a camera event. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 DESCENT_ACTION = 16, AIRBORNE = 2, LANDING_TIME = 30, TOUCH_DOWN_EVENT = 1;
constexpr f32 START_SPEED = -10.0f, SLOWING = 0.75f, SLOW_FROM = 1000.0f, FASTEST = -200.0f;
constexpr f32 HOVER_PER_SIZE = 630.0f, LANDING_FRAMES = 30.0f;
constexpr f32 MARKS[3] = {10.0f, 86.0f, 160.0f};

// The descent's frame, as its step pieces restore it: s0 (the monster + 1,936) +4, s1 (the
// monster) +8, ra +12.
constexpr u32 DESCENT_FRAME = 16, DESCENT_S0 = 4, DESCENT_S1 = 8, DESCENT_RA = 12;

u32 actor() { return reg(R_S1); }
u32 descent_step() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
void set_descent_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
f32 ground() { return psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT); }
f32 fall() { return psp_load_float(actor() + GAME_ACTOR_LIFT_A); }
void set_fall(f32 v) { psp_store_float(actor() + GAME_ACTOR_LIFT_A, v); }
void zero_side_rotations() {
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor() + GAME_ACTOR_PITCH + 8, 0);
}
// The starting fall speed: from -10.0, 0.75 faster a step while the height above ground + 1,000
// lasts, at most until it is below -200.0.
void fit_start_speed() {
  f32 h = height() - (ground() + SLOW_FROM);
  if (!(h > 0.0f)) return;
  while (true) {
    const f32 v = fall() - SLOWING;
    set_fall(v);
    h = h + v;
    if (h <= 0.0f || v < FASTEST) return;
  }
}

}  // namespace
}  // namespace game::em82

// Angle Y := the yaw, then actor_move_by_velocity(monster, the movement angles).
#define EM82_DESCENT_MOVE(N)                                                                        \
  do {                                                                                              \
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));  \
    reg(R_A0) = actor();                                                                            \
    reg(R_A1) = kit::add(actor(), EM82_MONSTER_ANGLE_SLOTS);                                        \
    KIT_CALL_NOADDR(N, game_task::actor_move_by_velocity);                                          \
  } while (0)

namespace game::em82 {

// 0x09d29818 em82_action_group7_dispatch: a0 the monster. Action 16 only.
constexpr kit::frame_layout EM82_ACTION_GROUP7_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em82_action_group7_dispatch) {
  KIT_BEGIN(em82_action_group7_dispatch);
  KIT_FRAME_OPEN(EM82_ACTION_GROUP7_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == DESCENT_ACTION) {
    reg(R_A1) = DESCENT_ACTION;
    KIT_CALL_NOADDR(1, em82_descend_land_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29850 em82_descend_land_action: a0 the monster (a1 unused). Step 0 the start and the fitted
// fall speed, 1 the sinking to 630 x size above the ground and a frame mark of motion 15, 2 the
// landing over 31 frames, 3 the touch-down motion's end; every path ends in the ground clamp, which
// releases the frame. The step pieces are entries of their own that the guest reaches by jumps
// inside this frame: 0x09d2995c (the end of step 0: angles X and Z cleared), 0x09d29968 (step 1,
// v0 the yaw), 0x09d29af8 (step 3, a2 the step), 0x09d29b18 (the ground into f1; also the return
// of the call of em82_end_action), 0x09d29b1c (the clamp to f1) and 0x09d29b38 (the restores).
constexpr kit::frame_layout EM82_DESCEND_LAND_ACTION_FRAME{
    DESCENT_FRAME, {{R_RA, DESCENT_RA}, {R_S1, DESCENT_S1}, {R_S0, DESCENT_S0}}};
KIT_ENTRIES(em82_descend_land_action, inner(0x09d2995c), inner(0x09d29968), inner(0x09d29af8), inner(0x09d29b18),
            inner(0x09d29b1c), inner(0x09d29b38));
KIT_BODY(em82_descend_land_action) {
  KIT_BEGIN(em82_descend_land_action);
  KIT_FRAME_OPEN(EM82_DESCEND_LAND_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  reg(R_A2) = descent_step();  // the step piece of step 3 takes the step from a2
  if (reg(R_A2) == 0) {
    set_descent_step(1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    zero_side_rotations();
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    set_fall(START_SPEED);
    fit_start_speed();
    psp_store_u8(actor() + EM82_MONSTER_GROUP2_FLAG, 0);
    KIT_LABEL(0x09d2995c);  // angles X and Z cleared, then the clamp
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    goto ground_clamp;
  }
  if (reg(R_A2) == 1) {
    reg(R_V0) = psp_load_u32(actor() + GAME_ACTOR_YAW);
    reg(R_A0) = actor();
    KIT_LABEL(0x09d29968);  // a0 the monster, v0 the yaw
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS + 4, reg(R_V0));
    reg(R_A1) = kit::add(actor(), EM82_MONSTER_ANGLE_SLOTS);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (fall() < START_SPEED) set_fall(fall() + SLOWING);
    if (height() < ground() + HOVER_PER_SIZE * psp_load_float(actor() + GAME_ACTOR_SIZE + 4)) {
      bool marked = false;
      for (f32 mark : MARKS) {
        reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
        reg(R_A1) = 0;
        guest_regs.f[12] = mark;
        KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
        if (reg(R_V0) == 1) {
          marked = true;
          break;
        }
      }
      if (marked) {
        set_descent_step(kit::add(descent_step(), 1) & 0xFF);
        KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, actor(), 11, 0, 0);
        const f32 v = (ground() - height()) / LANDING_FRAMES;
        set_fall(v < 0.0f ? v : START_SPEED);
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, LANDING_TIME);
      }
    }
    goto ground_clamp;
  }
  if (reg(R_A2) == 2) {
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    EM82_DESCENT_MOVE(6);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) < 0) {
      set_descent_step(3);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, actor(), 19, 0, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
      zero_side_rotations();
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = TOUCH_DOWN_EVENT;
      reg(R_A2) = actor();
      KIT_CALL_NOADDR(8, eboot::camera_shake_from_actor);
    }
    goto ground_clamp;
  }
  if (reg(R_A2) != 3) goto ground_clamp;
  KIT_LABEL(0x09d29af8);  // a2 the step: once the touch-down motion has ended, the next step and the end
  if ((psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) != 0) goto ground_clamp;
  set_descent_step(kit::add(reg(R_A2), 1) & 0xFF);
  KIT_CALL(0x09d29b10, em82_end_action);
ground_clamp:  // 0x09d29b18, the call's return: the ground into f1
  guest_regs.f[1] = ground();
  KIT_LABEL(0x09d29b1c);  // the height kept at f1 at the least
  if (height() < guest_regs.f[1]) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_LABEL(0x09d29b38);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
