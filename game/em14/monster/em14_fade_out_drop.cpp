// The em14 fade-out after a drop: motion 77 falling to the floor, motion 78 there, motion 82 from
// frame 60, then the end wait, the linked countdown and the fade. Its steps are selected through
// its step table and run in its 16-byte frame: s1 the monster +8, s0 the em14 block +4, ra +12.
// Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#define EM14_M ::kit::reg(R_S1)
#define EM14_M_REG R_S1
#include "game/em14/monster/em14_fade_steps.h"
#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

inline u32 block_field(u32 field) { return kit::add(reg(R_S0), field - EM14_MONSTER_OWN_BLOCK); }

}  // namespace

// 0x09d25bc0 em14_fade_out_drop: a0 the monster. The step entries 0x09d25c18 .. 0x09d25dd8 are
// entered with a0 the step table and a1 the step; all leave through 0x09d25e7c (ra, s1 and s0
// reloaded, the frame popped).
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em14_fade_out_drop, inner(0x09d25c18), inner(0x09d25c80), inner(0x09d25ce0), inner(0x09d25d40),
            inner(0x09d25d84), inner(0x09d25dd8), resume(0x09d25e7c));
KIT_BODY(em14_fade_out_drop) {
  KIT_BEGIN(em14_fade_out_drop);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM14_MONSTER_OWN_BLOCK);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_status, EM14_M, 0, 0);
  if (steps::step_of(EM14_M) >= DROP_STEP_COUNT) goto exit;
  reg(R_A1) = steps::step_of(EM14_M);
  reg(R_A0) = EM14_FADE_DROP_STEPS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A0), 4 * reg(R_A1))));

  KIT_LABEL(0x09d25c18);  // step 0: motion 77 falling at least 50 down
  raise_step(EM14_M);
  handler::set_state(2);
  handler::clear_flag_bit_1();
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 77, 0, 0);
  if (psp_load_float(EM14_M + GAME_ACTOR_LIFT_A) > -50.0f) psp_store_float(EM14_M + GAME_ACTOR_LIFT_A, -50.0f);
  psp_store_float(EM14_M + GAME_ACTOR_ACCELERATION + 4, -10.0f);
  psp_store_u32(block_field(EM14_MONSTER_MOVE_ANGLES), 0);
  psp_store_u32(block_field(EM14_MONSTER_MOVE_ANGLES + 8), 0);
  goto exit;

  KIT_LABEL(0x09d25c80);  // step 1: the fall, motion 78 on the floor
  KIT_CALL_NOADDR_WITH(3, game_task::actor_move_and_accelerate, EM14_M, block_field(EM14_MONSTER_MOVE_ANGLES));
  if (handler::height() <= handler::floor_height()) {
    raise_step(EM14_M);
    psp_store_float(EM14_M + GAME_ACTOR_POSITION_Y, handler::floor_height());
    handler::set_state(0);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM14_M, 78, 0, 0);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, EM14_M);
  }
  goto exit;

  KIT_LABEL(0x09d25ce0);  // step 2: motion 82 (blend 6) from frame 60
  EM14_FRAME_TEST(6, animation_frame_window_test, 60.0f);
  if (reg(R_V0) != 0) {
    raise_step(EM14_M);
    set_countdown(EM14_M, 0);
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM14_M, 82, 6, 0);
    handler::set_state(3);
    KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), EM14_M);
  }
  goto exit;

  KIT_LABEL(0x09d25d40);  // step 3
  EM14_END_WAIT(9)
  goto exit;

  KIT_LABEL(0x09d25d84);  // step 4
  EM14_LINKED_COUNTDOWN(10)
  goto exit;

  KIT_LABEL(0x09d25dd8);  // step 5: the fade; its request returns into the exit
  if (!fade_step(EM14_M) && psp_load_u8(EM14_M + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = EM14_M;
    reg(R_A1) = 5;
    reg(R_A2) = 3;
    reg(R_A3) = 4;
    KIT_CALL_TO(0x09d25e74, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
