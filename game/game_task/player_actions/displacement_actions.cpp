// The player's actions that move the character themselves while their motion plays: the hop with
// a velocity set once along the facing, the backward slide whose speed follows the motion frame
// and the forward walk at a fixed step. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 HOP_SPEED = 4.0f;
constexpr f32 HOP_MOVE_FRAME = 16.0f;
constexpr f32 SLIDE_SPEED = 18.0f;
constexpr f32 SLIDE_TURN_FRAME = 28.0f;
constexpr f32 SLIDE_STOP_FRAME = 40.0f;
constexpr f32 SLIDE_FRAMES = 42.0f;
constexpr f32 SLIDE_RISE_FRAME = 44.0f;
constexpr f32 WALK_STEP = 2.0f;
constexpr u32 SLIDE_SPAWN_PERIOD = 7;
constexpr u32 WALK_COUNTDOWN = 20;
constexpr u32 WALK_FORWARD_HOLD = 30;
constexpr u32 WALK_FLAG = 0x1000;

// Hop frame (144 bytes).
constexpr u32 HOP_ANGLES = 16, HOP_MATRIX = 32, HOP_ANGLE_WORDS = 96, HOP_LOCAL = 112, HOP_ANGLES_B = 132;
// Slide frame (64 bytes) and walk frame (48 bytes).
constexpr u32 MOVE_DISPLACEMENT = 16, MOVE_LOCAL = 32, SLIDE_COSINE = 56, SLIDE_ANGLE = 60;

// The character moved by the orientation transform of (0, 0, d): x and z only.
void move_along_facing(u32 pc, u32 sp, f32 d, bool store_w) {
  psp_store_float(sp + MOVE_LOCAL, 0.0f);
  psp_store_float(sp + MOVE_LOCAL + 4, 0.0f);
  psp_store_float(sp + MOVE_LOCAL + 8, d);
  if (store_w) psp_store_u32(sp + MOVE_LOCAL + 12, 0);
  const f32 local[3] = {0.0f, 0.0f, d};
  f32 out[3];
  pa::orientation_transform(pc, local, out);
  for (u32 i = 0; i < 3; ++i) psp_store_float(sp + MOVE_DISPLACEMENT + 4 * i, out[i]);
  if (store_w) psp_store_u32(sp + MOVE_DISPLACEMENT + 12, 0);
  psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + psp_load_float(sp + MOVE_DISPLACEMENT));
  psp_store_float(pc + PLAYER_CHARACTER_Z,
                  psp_load_float(pc + PLAYER_CHARACTER_Z) + psp_load_float(sp + MOVE_DISPLACEMENT + 8));
}

}  // namespace

// 0x09a8eed0 player_hop_action: a1 = variant (0 hops back, other values forward). The velocity is
// set once from the facing +800 and applied from frame 16 on; action 6 at the motion's end. The
// character in s1, the variant in s0.
constexpr kit::frame_layout PLAYER_HOP_ACTION_FRAME{144, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(player_hop_action) {
  KIT_BEGIN(player_hop_action);
  KIT_FRAME_OPEN(PLAYER_HOP_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) ? 1211 : 201, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 1);
    {
      const u32 sp = reg(R_SP), pc = reg(R_S1);
      const u32 facing = psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET);
      psp_store_u32(sp + HOP_ANGLE_WORDS, 0);
      psp_store_u32(sp + HOP_ANGLE_WORDS + 4, facing);
      psp_store_u32(sp + HOP_ANGLE_WORDS + 8, 0);
      psp_store_u32(sp + HOP_ANGLE_WORDS + 12, 0);
      const f32 yaw = static_cast<f32>(facing) * pa::ANGLE_UNIT;
      for (u32 base : {HOP_ANGLES, HOP_ANGLES_B}) {
        psp_store_float(sp + base, 0.0f);
        psp_store_float(sp + base + 4, yaw);
        psp_store_float(sp + base + 8, 0.0f);
      }
      psp_store_u32(sp + HOP_ANGLES + 12, 0);
      pa::yaw_rotation_store(sp + HOP_MATRIX, yaw);
      const f32 d = reg(R_S0) != 0 ? HOP_SPEED : -HOP_SPEED;
      f32 v[3];
      pa::turned_forward(sp + HOP_MATRIX, sp + HOP_LOCAL, d, v);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, v[0]);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4, v[1]);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 8, v[2]);
      psp_store_u32(pc + GAME_ACTOR_VELOCITY_W, 0);
    }
  } else {
    guest_regs.f[12] = (HOP_MOVE_FRAME); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(5, eboot::model_object_position_step, kit::reg(R_S1));
    if (pa::motion_ended(reg(R_S1))) KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f258 player_slide_back_action: a1 = variant. Motion 218 slides the character back with a
// speed that falls with the frame until frame 40 (variant 1 breaks off at frame 28), then motion
// 226 and action 12 at its end. The character in s1.
constexpr kit::frame_layout PLAYER_SLIDE_BACK_ACTION_FRAME{64, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(player_slide_back_action) {
  KIT_BEGIN(player_slide_back_action);
  KIT_FRAME_OPEN(PLAYER_SLIDE_BACK_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 218, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 1);
  } else if (pa::step_of(reg(R_S1)) == 1) {
    guest_regs.f[12] = (SLIDE_TURN_FRAME); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0 && reg(R_S0) == 1) {
      pa::set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 226, 6, 20);
      goto done;
    }
    guest_regs.f[12] = (SLIDE_STOP_FRAME); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      pa::advance_step(reg(R_S1));
      goto done;
    }
    {
      const u32 sp = reg(R_SP), pc = reg(R_S1);
      const f32 angle = 90.0f * (psp_load_float(pc + PLAYER_CHARACTER_LAYER0_FRAME) / SLIDE_FRAMES) / 360.0f * TWO_PI;
      psp_store_float(sp + SLIDE_ANGLE, angle);
      psp_store_float(sp + SLIDE_COSINE, pa::vfpu_trig(9, psp_load_float(sp + SLIDE_ANGLE)));
      move_along_facing(pc, sp, -SLIDE_SPEED * psp_load_float(sp + SLIDE_COSINE), false);
    }
    kit::div(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_LAYER_TIMER), SLIDE_SPAWN_PERIOD);
    if (guest_regs.hi == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 5;
      reg(R_A2) = 9;
      KIT_CALL_NOADDR(7, game_sub::spawn_class0d_at_entity_unit);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 8;
      reg(R_A2) = 9;
      KIT_CALL_NOADDR(8, game_sub::spawn_class0d_at_entity_unit);
    }
  } else if (pa::step_of(reg(R_S1)) == 2) {
    guest_regs.f[12] = (SLIDE_RISE_FRAME); KIT_CALL_NOADDR_WITH(9, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) + 1);
    if (reg(R_S0) != 1 && !(reg(R_S0) == 0 && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) >= 2)) goto done;
    pa::advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 226, 2, 0);
  } else {
    if (pa::motion_ended(reg(R_S1))) KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 12, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90208 player_walk_forward_action: 2.0 along the facing every frame with the common checks
// (mode 1) and the periodic spawn; the action never ends itself. The character in s0.
constexpr kit::frame_layout PLAYER_WALK_FORWARD_ACTION_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(player_walk_forward_action) {
  KIT_BEGIN(player_walk_forward_action);
  KIT_FRAME_OPEN(PLAYER_WALK_FORWARD_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, WALK_COUNTDOWN);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584, WALK_FORWARD_HOLD);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 52, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, kit::reg(R_S0), WALK_FLAG);
  } else {
    move_along_facing(reg(R_S0), reg(R_SP), WALK_STEP, true);
    if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) > 0) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    }
    KIT_CALL_NOADDR_WITH(5, player_action_common_checks, kit::reg(R_S0), 1);
  }
  PA_PERIODIC_SPAWN(6, R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
