// Action group 4: its sub-action switch, the launch that throws the actor up and back, lets it
// land and rise again (sub-actions 2 and 5), the hold that ends gauge 2 (sub-action 3) and the
// motions 65 and 64 (sub-action 4). Sub-actions 0 and 1 are motion sequences of their own.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 G4_CASE_COUNT = 6;
constexpr u32 GAUGE_EVENT_ACTIVE = 2;
constexpr u32 MOTION_LAUNCH = 62;
constexpr u32 MOTION_LANDED = 63;
constexpr u32 MOTION_RISE = 64;
constexpr u32 MOTION_GAUGE2_END = 68;
constexpr u32 MOTION_STAGGER = 65;
constexpr u32 LANDED_WAIT = 90;
constexpr u32 REACTION_HOLD = 4;       // +975 on every pass of the gauge-2 hold
constexpr u32 GAUGE2_HOLD_MARK = 1;    // +1315 from the start of the hold
constexpr u32 HOLD_BEHAVIOUR = 2;      // kind_scaled_behaviour_call's byte
constexpr f32 LAUNCH_UP = std::bit_cast<f32>(0x41880000u);      // 17.0
constexpr f32 LAUNCH_BACK = std::bit_cast<f32>(0xC1A00000u);    // -20.0 along the own z axis
constexpr f32 LAUNCH_GRAVITY = std::bit_cast<f32>(0xC01851ECu); // -2.38
constexpr f32 LAUNCH_BRAKE = std::bit_cast<f32>(0x3DE147AEu);   // 0.11

}  // namespace

// 0x09add378 actor_subaction_launch_land_rise: a0 = actor, a1 = 1 (low 16 bits) for the flagged
// launch of sub-action 5, which keeps +1206 at 2 and raises gauge 0's threshold. The guest gives
// no frame layout; 16 bytes: ra at +12, s1 (the flag) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_SUBACTION_LAUNCH_LAND_RISE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_subaction_launch_land_rise) {
  KIT_BEGIN(actor_subaction_launch_land_rise);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_LAUNCH_LAND_RISE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (reg(R_S1) == 1) psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_ACTIVE);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_LAUNCH, 0, 0);
    if (reg(R_S1) == 1) KIT_CALL_NOADDR_WITH(2, actor_gauge0_raise_threshold, kit::reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + GAME_ACTOR_THROW_ANGLE) + HALF_TURN);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    action_step::throw_start(reg(R_S0), LAUNCH_UP, LAUNCH_BACK, LAUNCH_GRAVITY, LAUNCH_BRAKE);
    KIT_CALL_NOADDR_WITH(4, actor_begin_action, kit::reg(R_S0));
    action_step::level_move_angles(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    STEP_THROW_MOVE(5, R_S0, reg(R_S0) + GAME_ACTOR_MOVE_ANGLES);
    if (action_step::landed(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_LANDED, 0, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LANDED_WAIT);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (!action_step::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_RISE, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3 && motion_over(reg(R_S0))) {
    // The step byte stays 3: the change of action is what ends this step.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    KIT_CALL_NOADDR_WITH(8, actor_enter_action_0_1, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09add560 actor_subaction_gauge2_end_hold: a0 = actor. Ends gauge 2 with motion 68, then
// holds for as many passes as +1044 holds when the action starts, with the kind's behaviour on
// each, and changes to action (0, 10) in mode 4.
KIT_BODY(actor_subaction_gauge2_end_hold) {
  KIT_BEGIN(actor_subaction_gauge2_end_hold);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = REACTION_HOLD;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), MOTION_GAUGE2_END, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_gauge2_end, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, GAUGE2_HOLD_MARK);
    KIT_CALL_NOADDR_WITH(4, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = HOLD_BEHAVIOUR;
    KIT_CALL_NOADDR(5, kind_scaled_behaviour_call);
    if (!action_step::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(6, kit::reg(R_S0), 0, 10, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09add620 actor_subaction_play_motions_65_64: a0 = actor. Motion 65 (the script's run ended
// at its start), then motion 64, then action (0, 1).
KIT_BODY(actor_subaction_play_motions_65_64) {
  KIT_BEGIN(actor_subaction_play_motions_65_64);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_STAGGER, 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_RISE, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(4, actor_enter_action_0_1, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09add6e0 actor_subaction_switch_g4: a0 = actor. Unlike the switches of groups 0 to 3 it
// records no action pair. The case entries run in its 16-byte frame (ra at +12) and leave
// through the tail (0x09add76c reloads ra, 0x09add770 releases the frame); a1 holds the table's
// address on the jump, and the launch's cases set it to their flag.
constexpr kit::frame_layout ACTOR_SUBACTION_SWITCH_G4_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(actor_subaction_switch_g4, inner(0x09add714), inner(0x09add724), inner(0x09add734), inner(0x09add744),
            inner(0x09add754), inner(0x09add764), inner(0x09add76c), inner(0x09add770));
KIT_BODY(actor_subaction_switch_g4) {
  KIT_BEGIN(actor_subaction_switch_g4);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_SWITCH_G4_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= G4_CASE_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto leave;
  }
  reg(R_A1) = ACTOR_SUBACTIONS_G4_G4_CASES;
  KIT_JUMP(psp_load_u32(ACTOR_SUBACTIONS_G4_G4_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09add714);  // sub-action 0
  KIT_CALL_NOADDR(1, actor_subaction_begin_motion_60);
  goto tail;
  KIT_LABEL(0x09add724);  // sub-action 1
  KIT_CALL_NOADDR(2, actor_subaction_begin_motion_61);
  goto tail;
  KIT_LABEL(0x09add734);  // sub-action 2: the plain launch
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, actor_subaction_launch_land_rise);
  goto tail;
  KIT_LABEL(0x09add744);  // sub-action 3
  KIT_CALL_NOADDR(4, actor_subaction_gauge2_end_hold);
  goto tail;
  KIT_LABEL(0x09add754);  // sub-action 4
  KIT_CALL_NOADDR(5, actor_subaction_play_motions_65_64);
  goto tail;
  KIT_LABEL(0x09add764);  // sub-action 5: the flagged launch; its call returns into the tail
  reg(R_A1) = 1;
  KIT_CALL(0x09add764, actor_subaction_launch_land_rise);
tail:
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09add770);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
