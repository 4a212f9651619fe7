// The set-0 actions of motions 426 and 427 that lead the local player to actions (0, 52) and
// (0, 53): 426 played once, and 427 for 120 frames with random interludes of 428, effect objects
// and the character's own operation +104 every frame. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;      // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 LOOP_FRAMES = 120;
constexpr u32 INTERLUDE_STREAM = 1;
constexpr u32 INTERLUDE_MASK = 0x7F;   // one frame in 128 starts motion 428
constexpr u32 EFFECT_JOINT = 10;
constexpr f32 EFFECT_JOINT_SIZE = 4.0f;
constexpr u32 EFFECT_KIND = 4;
constexpr u32 EFFECT_VARIANT = 20;
constexpr f32 EFFECT_HEIGHT = 20.0f;
constexpr f32 EFFECT_SIZE = 0.8f;
constexpr u32 EFFECT_PERIOD = 60;      // GameState +28 modulo this at 0, 10 or 20 makes one

// The 427 loop's 32-byte frame: the effect position at +16, s0 (the character) at +8, ra at +12.
constexpr u32 LOOP_FRAME = 32;
constexpr u32 LOOP_EFFECT_POSITION = 16;

// Every frame of both: the countdown +698 and bit 0 of +1040 cleared.
void hold_frame(u32 pc) {
  psp_store_u16(pc + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  psp_store_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & ~1u);
}

}  // namespace

// 0x09a9fbc0 action_motion426_then_52: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12. Another player's character holds motion 426 in step 2.
KIT_BODY(action_motion426_then_52) {
  KIT_BEGIN(action_motion426_then_52);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  hold_frame(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), pc_is_local(reg(R_S0)) ? 1 : 2);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 426, 0xFFFFFFFA, 0);  // blend -6
    KIT_CALL_NOADDR_WITH(3, ailment_clear, kit::reg(R_S0));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_GAUGE_BLOCK, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_GAUGE, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATUS_D_TIMER, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
  } else if (pa::step_of(reg(R_S0)) != 2 && pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 52, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9fcc0 action_motion427_loop_53: a0 = character (a1 is not read).
constexpr kit::frame_layout ACTION_MOTION427_LOOP_53_FRAME{LOOP_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(action_motion427_loop_53) {
  KIT_BEGIN(action_motion427_loop_53);
  KIT_FRAME_OPEN(ACTION_MOTION427_LOOP_53_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_frame(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, LOOP_FRAMES);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 427, 0, 0);
    // A second object comes with it (a1 = 0).
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = EFFECT_JOINT;
    reg(R_T0) = 0;
    guest_regs.f[12] = EFFECT_JOINT_SIZE;
    KIT_CALL_NOADDR(3, game_sub::spawn_class06_at_joint);
    goto leave;
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) <= 0 && pc_is_local(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 53, 0);
    goto leave;
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 427) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = INTERLUDE_STREAM;
    KIT_CALL_NOADDR(5, eboot::random16);
    if ((reg(R_V0) & INTERLUDE_MASK) == 0) KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 428, 4, 0);
  } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 428) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 427, 4, 0);
  }
  psp_store_float(reg(R_SP) + LOOP_EFFECT_POSITION, 0.0f);
  psp_store_float(reg(R_SP) + LOOP_EFFECT_POSITION + 4, EFFECT_HEIGHT);
  psp_store_float(reg(R_SP) + LOOP_EFFECT_POSITION + 8, 0.0f);
  kit::div(psp_load_u16(game_state() + 28), EFFECT_PERIOD);
  if (guest_regs.hi == 0 || guest_regs.hi == 10 || guest_regs.hi == 20) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EFFECT_KIND;
    reg(R_A2) = EFFECT_VARIANT;
    reg(R_A3) = reg(R_SP) + LOOP_EFFECT_POSITION;
    guest_regs.f[12] = EFFECT_SIZE;
    KIT_CALL_NOADDR(8, game_sub::spawn_class06_at_position);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_TO_NOADDR(9, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
