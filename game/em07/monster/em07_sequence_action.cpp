// The em07 monster's group-5 action (5, 0): motion 8 to frame 450, motion 67 to its end, then the
// three part world objects followed every update until other code moves the step to 99, which
// releases them and ends the action. Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em07 {
namespace {

using steps::layer0_running;
using steps::set_step;
using steps::step_of;

constexpr u32 HOLD = 5;
constexpr f32 SECOND_MOTION_FRAME = 450.0f;
constexpr u32 END_STEP = 99;
constexpr u32 END_HIT_POINTS = 13333;
constexpr u32 FLAG_WORD_BIT_0 = 1;

void clear_flag_bits(u32 m, u32 bits) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~bits);
}

}  // namespace

// 0x09d208c0 em07_action_sequence_8_67: a0 the monster. 16-byte frame: s0 (monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_action_sequence_8_67);
KIT_BODY(em07_action_sequence_8_67) {
  KIT_BEGIN(em07_action_sequence_8_67);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 8, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    clear_flag_bits(reg(R_S0), steps::FLAG_WORD_BIT_1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(4, eboot::camera_request_for_monster_if_active);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SECOND_MOTION_FRAME;
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, kit::reg(R_S0), 67, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (!layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em07_part_objects_create);
      clear_flag_bits(reg(R_S0), FLAG_WORD_BIT_0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, em07_part_objects_update);
  } else if (step_of(reg(R_S0)) == END_STEP) {
    set_step(reg(R_S0), END_STEP + 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, em07_part_objects_release);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, END_HIT_POINTS);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, em07_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
