// The em20 descent of group 7: a fall from the air that slows by 0.75 a frame toward -10, a
// 30-frame final approach started at a marked frame of the falling motion, a touchdown with a
// camera request, and the end of the action; the case runs it for action number 16 only. Every
// call keeps the monster at or above its floor. Main thread only, while em20 holds the monster
// slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;

namespace {

// The handler's 16-byte frame: s0 (the motion block) +4, s1 (the monster) +8, ra +12.
constexpr u32 DESCENT_FRAME = 16, DESCENT_S0 = 4, DESCENT_S1 = 8, DESCENT_RA = 12;
constexpr u32 CASE_FRAME = 16, CASE_RA = 12, DESCENT_NUMBER = 16;
constexpr u32 AIRBORNE = 2, APPROACH_FRAMES = 30, LANDING_REQUEST = 1;
constexpr f32 SLOW_FALL = -10.0f, FALL_GAIN = 0.75f, FALL_LIMIT = -200.0f, PRESET_ABOVE = 1000.0f;
constexpr f32 MARKS_BELOW = 630.0f, APPROACH_SPAN = 30.0f;

inline u32 monster() { return reg(R_S1); }
inline f32 fall() { return psp_load_float(monster() + GAME_ACTOR_LIFT_A); }
inline void set_fall(f32 v) { psp_store_float(monster() + GAME_ACTOR_LIFT_A, v); }

}  // namespace

// animation_frame_window_test(the animator, layer 0, FRAME) at the site P.
#define EM20_DESCENT_MARK(P, FRAME)                          \
  reg(R_A0) = kit::add(monster(), GAME_ACTOR_ANIMATOR);      \
  reg(R_A1) = 0;                                             \
  guest_regs.f[12] = (FRAME);                                \
  KIT_CALL(P, eboot::animation_frame_window_test)

// 0x09d28e40 em20_descent_case: a0 the monster. The descent for action number 16, nothing else.
constexpr kit::frame_layout FRAME_CASE_FRAME_RA{CASE_FRAME, {{R_RA, CASE_RA}}};
KIT_BODY(em20_descent_case) {
  KIT_BEGIN(em20_descent_case);
  KIT_FRAME_OPEN(FRAME_CASE_FRAME_RA);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == DESCENT_NUMBER) {
    KIT_CALL_NOADDR(1, em20_descend_and_land);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28e78 em20_descend_and_land: a0 the monster. Step 0 here (with the fall-speed search
// 0x09d28f48: the speed in f0, the height left in f1), then the blocks of the other steps, all
// in this frame: the end of step 0 0x09d28f84, the slowing fall 0x09d28f90 (entered with the yaw
// in v0), the final approach 0x09d290ac, the settling 0x09d29120 (the step in a2), the tail
// 0x09d29140 (the floor height into f1) and the clamp 0x09d29144.
constexpr kit::frame_layout FRAME_DESCENT_FRAME_RA_S0_S1{
    DESCENT_FRAME, {{R_RA, DESCENT_RA}, {R_S1, DESCENT_S1}, {R_S0, DESCENT_S0}}};
KIT_ENTRIES(em20_descend_and_land, inner(0x09d28f48), inner(0x09d28f84), inner(0x09d28f90), resume(0x09d28f9c),
            resume(0x09d2900c), resume(0x09d29028), resume(0x09d29044), resume(0x09d2906c), inner(0x09d290ac),
            resume(0x09d290c0), resume(0x09d290f0), resume(0x09d29118), inner(0x09d29120), resume(0x09d29140),
            inner(0x09d29144));
KIT_BODY(em20_descend_and_land) {
  KIT_BEGIN(em20_descend_and_land);
  KIT_FRAME_OPEN(FRAME_DESCENT_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM20_MONSTER_MOTION_BLOCK);
  reg(R_A2) = forms::step_of(monster());
  if (reg(R_A2) == 3) goto settle;
  if (reg(R_A2) == 2) {
    psp_store_u32(kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK), 0);
    goto touchdown;
  }
  if (reg(R_A2) == 1) {
    reg(R_V0) = psp_load_u32(monster() + GAME_ACTOR_YAW);
    goto approach;
  }
  if (reg(R_A2) != 0) {
    guest_regs.f[1] = forms::floor_height(monster());
    goto clamp;
  }
  forms::set_step(monster(), 1);
  psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
  forms::clear_flag_bit_1(monster());
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
  reg(R_A0) = monster();
  reg(R_A1) = 15;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  set_fall(SLOW_FALL);
  guest_regs.f[1] = forms::height(monster()) - (forms::floor_height(monster()) + PRESET_ABOVE);
  if (guest_regs.f[1] > 0.0f) {
    guest_regs.f[0] = SLOW_FALL;
    KIT_LABEL(0x09d28f48);  // the speed that arrives at 1,000 above the floor at about -10
    for (;;) {
      guest_regs.f[0] = guest_regs.f[0] - FALL_GAIN;
      guest_regs.f[1] = guest_regs.f[1] + guest_regs.f[0];
      set_fall(guest_regs.f[0]);
      if (guest_regs.f[1] <= 0.0f || guest_regs.f[0] < FALL_LIMIT) break;
      guest_regs.f[0] = fall();
    }
  }
  psp_store_u8(kit::add(reg(R_S0), EM20_MONSTER_SURVIVAL_HOLD - EM20_MONSTER_MOTION_BLOCK), 0);
  KIT_LABEL(0x09d28f84);
  psp_store_u32(kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK), 0);
  psp_store_u32(kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK + 8), 0);
  goto tail;

approach:
  KIT_LABEL(0x09d28f90);  // step 1: the slowing fall, low enough at a marked frame
  psp_store_u32(kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK + 4), reg(R_V0));
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK);
  KIT_CALL(0x09d28f94, game_task::actor_move_by_velocity);
  if (fall() < SLOW_FALL) set_fall(fall() + FALL_GAIN);
  if (!(psp_load_float(monster() + GAME_ACTOR_SIZE + 4) * MARKS_BELOW + forms::floor_height(monster()) >
        forms::height(monster()))) {
    goto tail;
  }
  EM20_DESCENT_MARK(0x09d29004, 10.0f);
  if (reg(R_V0) != 0) goto marked;
  EM20_DESCENT_MARK(0x09d29020, 86.0f);
  if (reg(R_V0) != 0) goto marked;
  EM20_DESCENT_MARK(0x09d2903c, 160.0f);
  if (reg(R_V0) == 0) goto tail;
marked:
  forms::next_step(monster());
  KIT_CALL_WITH(0x09d29064, game_task::actor_set_motion, monster(), 11, 0, 0);
  set_fall((forms::floor_height(monster()) - forms::height(monster())) / APPROACH_SPAN);
  if (fall() >= 0.0f) set_fall(SLOW_FALL);   // a NaN quotient stays
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, APPROACH_FRAMES);
  goto tail;

touchdown:
  KIT_LABEL(0x09d290ac);  // step 2: 31 frames of the approach, then the touchdown
  psp_store_u32(kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK + 4), psp_load_u32(monster() + GAME_ACTOR_YAW));
  psp_store_u32(kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK + 8), 0);
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK);
  KIT_CALL(0x09d290b8, game_task::actor_move_by_velocity);
  if (!kit::slt(forms::timer_down(monster()), 0)) goto tail;
  forms::next_step(monster());
  KIT_CALL_WITH(0x09d290e8, game_task::actor_set_motion, monster(), 19, 0, 0);
  psp_store_float(monster() + GAME_ACTOR_POSITION_Y, forms::floor_height(monster()));
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = LANDING_REQUEST;
  reg(R_A2) = monster();
  KIT_CALL(0x09d29110, eboot::camera_shake_from_actor);
  goto tail;

settle:
  KIT_LABEL(0x09d29120);  // step 3: the touchdown motion to its end, then the action's end
  if (forms::layer_ended(monster(), 0)) {
    forms::set_step(monster(), kit::add(reg(R_A2), 1) & 0xFF);
    reg(R_A0) = monster();
    KIT_CALL(0x09d29138, em20_finish_action);  // returns into the tail
  }
tail:
  guest_regs.f[1] = forms::floor_height(monster());
clamp:
  KIT_LABEL(0x09d29144);
  if (forms::height(monster()) < guest_regs.f[1]) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
