// The shared tails of the em82 descent action's step code: they run in the action function's
// 16-byte frame (ra +12, s1 +8, s0 +4) with the actor in s1 and its block in s0, reached by jumps,
// and end in the floor tail that keeps the actor on its ground and returns from the action. Main
// thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em82.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 TAIL_FRAME = 16, TAIL_S0 = 4, TAIL_S1 = 8, TAIL_RA = 12;
constexpr f32 FALL_LIMIT = -10.0f, FALL_EASE = 0.75f, LANDING_HEIGHT = 630.0f, LANDING_FRAMES_F = 30.0f;
constexpr u32 LANDING_MOTION = 11, LANDING_FRAMES = 30;

inline u32 me() { return kit::reg(R_S1); }
inline f32 f(u32 a) { return psp_load_float(a); }

}  // namespace

// v0 = 1 when layer 0 crosses FRAME_ in this frame. N numbers the call.
#define EM82_CROSSED(N, FRAME_)                                  \
  do {                                                           \
    reg(R_A0) = kit::add(me(), GAME_ACTOR_ANIMATOR);             \
    reg(R_A1) = 0;                                               \
    guest_regs.f[12] = (FRAME_);                                 \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);      \
  } while (0)


// 0x09d2995c psp_func_09D2995C: the movement's pitch and roll words cleared, then the floor tail.
KIT_BODY(psp_func_09D2995C) {
  KIT_BEGIN(psp_func_09D2995C);
  psp_store_u32(reg(R_S0) + 16, 0);
  psp_store_u32(reg(R_S0) + 24, 0);
  KIT_TAIL(psp_func_09D29B18);
  KIT_END();
}

// 0x09d29968 psp_func_09D29968: step 1 of the descent, entered with a0 = s1 = the actor, s0 = its
// block and v0 = its yaw: the move, the fall eased above -10, and, low enough over the ground, the
// landing motion 11 at layer 0's frame 10, 86 or 160 with a fall that reaches the ground in 30
// frames.
KIT_BODY(psp_func_09D29968) {
  KIT_BEGIN(psp_func_09D29968);
  psp_store_u32(reg(R_S0) + 20, reg(R_V0));
  reg(R_A0) = me();
  reg(R_A1) = kit::add(reg(R_S0), 16);
  KIT_CALL_NOADDR(1, game_task::actor_move_by_velocity);
  if (f(me() + GAME_ACTOR_LIFT_A) < FALL_LIMIT) psp_store_float(me() + GAME_ACTOR_LIFT_A, f(me() + GAME_ACTOR_LIFT_A) + FALL_EASE);
  if (!(f(me() + GAME_ACTOR_POSITION_Y) >=
        f(me() + GAME_ACTOR_GROUND_HEIGHT) + LANDING_HEIGHT * f(me() + GAME_ACTOR_SIZE + 4))) {
    EM82_CROSSED(2, 10.0f);
    if (reg(R_V0) == 0) EM82_CROSSED(4, 86.0f);
    if (reg(R_V0) == 0) EM82_CROSSED(5, 160.0f);
    if (reg(R_V0) != 0) {
      psp_store_u8(me() + GAME_ACTOR_STATE_BYTES, kit::add(psp_load_u8(me() + GAME_ACTOR_STATE_BYTES), 1) & 0xFF);
      reg(R_A0) = me();
      reg(R_A1) = LANDING_MOTION;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      const f32 v = (f(me() + GAME_ACTOR_GROUND_HEIGHT) - f(me() + GAME_ACTOR_POSITION_Y)) / LANDING_FRAMES_F;
      psp_store_float(me() + GAME_ACTOR_LIFT_A, v < 0.0f ? v : FALL_LIMIT);
      psp_store_u32(me() + GAME_ACTOR_STEP_TIMER, LANDING_FRAMES);
    }
  }
  KIT_TAIL(psp_func_09D29B18);
  KIT_END();
}

// 0x09d29af8 psp_func_09D29AF8: step 3 of the descent, a2 the step: once layer 0's motion has
// ended, the next step and the action's end; 0x09d29b18 (the call's return) loads the ground into
// f1 for the floor tail.
KIT_ENTRIES(psp_func_09D29AF8, inner(0x09d29b18));
KIT_BODY(psp_func_09D29AF8) {
  KIT_BEGIN(psp_func_09D29AF8);
  if ((psp_load_u16(me() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0) {
    psp_store_u8(me() + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1) & 0xFF);
    KIT_CALL(0x09d29b10, em82_end_action);
  }
  // 0x09d29b18: the ground into f1.
  guest_regs.f[1] = f(me() + GAME_ACTOR_GROUND_HEIGHT);
  KIT_TAIL(psp_func_09D29B1C);
  KIT_END();
}

// 0x09d29b1c psp_func_09D29B1C: the floor tail with the ground in f1, then the restores of the
// action's frame (0x09d29b38) and the return.
KIT_ENTRIES(psp_func_09D29B1C, inner(0x09d29b38));
KIT_BODY(psp_func_09D29B1C) {
  KIT_BEGIN(psp_func_09D29B1C);
  if (f(me() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(me() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_LABEL(0x09d29b38);
  kit::restore(R_RA, TAIL_RA);
  kit::restore(R_S1, TAIL_S1);
  kit::restore(R_S0, TAIL_S0);
  kit::frame_close(TAIL_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
