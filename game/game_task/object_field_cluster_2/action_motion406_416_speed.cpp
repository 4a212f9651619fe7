// The set-0 action that plays motion 406 (variant 0) or 416 (variant 1) at a speed chosen every
// frame from skills 173 and 174, and hands the local player on to action (0, 117) or (0, 113) at
// the motion's end (another player's character goes back to idle). Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 SKILL_FAST = 173;
constexpr u32 SKILL_REPEAT = 174;
constexpr u32 REPEATS_MAX = 4;
constexpr u32 REPEAT_PARAM = 52;            // motion 416 restarts at this parameter
constexpr f32 FRAME_REPEAT = 62.0f;
constexpr f32 FRAME_WINDOW_START = 38.0f;
constexpr f32 FRAME_WINDOW_END = 180.0f;
constexpr f32 SPEED_NORMAL = 2.0f;
constexpr f32 SPEED_NORMAL_60 = 1.0f;
constexpr f32 SPEED_406_FAST = 3.4f;
constexpr f32 SPEED_406_FAST_60 = 1.7f;
constexpr f32 SPEED_416_FAST = 3.6f;        // the same at 60 FPS

void set_layer_steps(u32 pc, f32 s) {
  psp_store_float(pc + PLAYER_CHARACTER_LAYER0_STEP, s);
  psp_store_float(pc + PLAYER_CHARACTER_LAYER1_STEP, s);
}

f32 normal_speed() { return fps60_enabled() ? SPEED_NORMAL_60 : SPEED_NORMAL; }

}  // namespace

// 0x09aa2f78 action_motion406_416_speed: a0 = character, a1 = variant (0 or 1). 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the variant) at +4, as the other variant handlers.
KIT_BODY(action_motion406_416_speed) {
  KIT_BEGIN(action_motion406_416_speed);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  SET0_CLAIM(1, R_S1);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), reg(R_S0) != 0 ? 416u : 406u, 4, 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_FRAME_RETURN();
  }
  if (pa::motion_ended(reg(R_S1))) {
    if (pc_is_local(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, reg(R_S0) != 0 ? 113u : 117u, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    }
    KIT_FRAME_RETURN();
  }
  if (reg(R_S0) == 0) {
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_FAST);
    if (reg(R_V0) == 1) {
      set_layer_steps(reg(R_S1), fps60_enabled() ? SPEED_406_FAST_60 : SPEED_406_FAST);
    } else {
      set_layer_steps(reg(R_S1), normal_speed());
    }
    KIT_FRAME_RETURN();
  }
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_REPEAT);
  if (reg(R_V0) == 1) {
    guest_regs.f[12] = (FRAME_REPEAT); KIT_CALL_NOADDR_WITH(8, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + ::PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0 && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) < REPEATS_MAX) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470,
                   kit::add(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470), 1));
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 416, 4, REPEAT_PARAM);
    }
  }
  guest_regs.f[12] = (FRAME_WINDOW_START); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) == 1) {
    guest_regs.f[12] = (FRAME_WINDOW_END); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(12, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_FAST);
      set_layer_steps(reg(R_S1), reg(R_V0) == 1 ? SPEED_416_FAST : normal_speed());
      KIT_FRAME_RETURN();
    }
  }
  // Outside frames 38..180 the 30-frame speed holds at 60 FPS too.
  set_layer_steps(reg(R_S1), SPEED_NORMAL);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
