// The set-0 action that loops motion 420 (variant 0) or 424 (variant 1) and counts the passes of
// its end frame: variant 0 leaves for action (0, 95) after three passes or on the exit input from
// frame 44 on, variant 1 for action (0, 99) at the second pass. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 FLAG_LOOP_420 = 0x10000;  // set in flag word A by variant 0
constexpr u32 PAD_EXIT = 0x4000;        // in PLAYER_CHARACTER_PAD_PRESSED, variant 0's exit input
constexpr f32 FRAME_EXIT_OPEN = 44.0f;
constexpr u32 PASSES_420 = 3;
constexpr u32 PASSES_424 = 2;

u32 passes(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470); }
void count_pass(u32 pc) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, kit::add(passes(pc), 1)); }
f32 end_frame(u32 pc) { return psp_load_float(pc + PLAYER_CHARACTER_LAYER0_END); }

}  // namespace

// 0x09aa34b0 action_motion420_424_loops: a0 = character, a1 = variant (0 or 1). 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the variant) at +4, as the other variant handlers.
KIT_BODY(action_motion420_424_loops) {
  KIT_BEGIN(action_motion420_424_loops);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    if (reg(R_S0) == 0) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 420, 4, 0);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, kit::reg(R_S1), FLAG_LOOP_420);
    } else {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 424, 4, 0);
    }
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_FRAME_RETURN();
  }
  if (reg(R_S0) != 0) {
    guest_regs.f[12] = (end_frame(reg(R_S1))); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + ::PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      count_pass(reg(R_S1));
      if (passes(reg(R_S1)) >= PASSES_424) KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 99, 0);
    }
    KIT_FRAME_RETURN();
  }
  // The third pass only counts; the request follows on the next frame (and repeats while the
  // action lock refuses it).
  if (passes(reg(R_S1)) >= PASSES_420) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 95, 0);
    KIT_FRAME_RETURN();
  }
  guest_regs.f[12] = (FRAME_EXIT_OPEN); KIT_CALL_NOADDR_WITH(8, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) == 1 && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & PAD_EXIT) != 0) {
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 95, 0);
    KIT_FRAME_RETURN();
  }
  guest_regs.f[12] = (end_frame(reg(R_S1))); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0) count_pass(reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
