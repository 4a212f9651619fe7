// The em40 area-height placement (action (5, 3)) and the descent from above (action (7, 16)):
// a start speed from the height over the ground, braked to 10 per frame, the timed approach once
// within 630 of the ground, the landing with camera request 1 and the default action.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/game_task/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

// em40_place_at_area_height: 16 bytes, s0 +8, ra +12. em40_descend_and_land: 16 bytes, s0 (the
// em40 block) +4, s1 (the actor) +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12, DROP_S0 = 4, DROP_S1 = 8;
constexpr u32 UNANSWERED = 2;  // +468 while the progress record answers 0
constexpr f32 SLOW = -10.0f, BRAKE = 0.75f, HIGH = 1000.0f, FASTEST = -200.0f, LOW = 630.0f;
constexpr f32 APPROACH_FRAMES = 30.0f;
constexpr u32 APPROACH_TIMER = 30;

u32 actor() { return reg(R_S1); }
f32 height(u32 a) { return psp_load_float(a + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 a) { return psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT); }
void move_angles(u32 a) {
  psp_store_u32(a + EM40_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(a + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(a + GAME_ACTOR_YAW));
  psp_store_u32(a + EM40_MONSTER_MOVE_ANGLES + 8, 0);
}

}  // namespace

// 0x09d27f88 em40_place_at_area_height: a0 the actor. In step 0, on a non-zero answer of the
// progress record, the area's height and (2, 1); on a zero answer +468 = 2.
constexpr kit::frame_layout EM40_PLACE_AT_AREA_HEIGHT_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em40_place_at_area_height) {
  KIT_BEGIN(em40_place_at_area_height);
  KIT_FRAME_OPEN(EM40_PLACE_AT_AREA_HEIGHT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, UNANSWERED);
    } else {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                    psp_load_u32(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
      MONSTER_CHANGE_ACTION_NOADDR(2, reg(R_S0), 2, 1, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28018 em40_descend_and_land: a0 the actor (s1; s0 its em40 block, a2 the step). The loop
// 0x09d280e8 of step 0 runs with f1 = the speed, f2 = 0.75, f3 = 0.0, f4 = the height still to
// cover, f0 = -200.0 and a0 = 1.
constexpr kit::frame_layout EM40_DESCEND_AND_LAND_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, DROP_S1}, {R_S0, DROP_S0}}};
KIT_ENTRIES(em40_descend_and_land, inner(0x09d280e8));
KIT_BODY(em40_descend_and_land) {
  KIT_BEGIN(em40_descend_and_land);
  KIT_FRAME_OPEN(EM40_DESCEND_AND_LAND_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM40_MONSTER_OWN_BLOCK);
  reg(R_A2) = step_of(actor());
  if (reg(R_A2) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, SLOW);
    guest_regs.f[4] = height(actor()) - (ground(actor()) + HIGH);
    if (guest_regs.f[4] > 0.0f) {
      guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_LIFT_A);
      guest_regs.f[2] = BRAKE;
      guest_regs.f[3] = 0.0f;
      guest_regs.f[0] = FASTEST;
      reg(R_A0) = 1;
    speed_loop:
      KIT_LABEL(0x09d280e8);  // f1 the speed, f2 0.75, f3 0.0, f4 the height left, f0 -200.0, a0 1
      guest_regs.f[1] = guest_regs.f[1] - guest_regs.f[2];
      guest_regs.f[4] = guest_regs.f[4] + guest_regs.f[1];
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, guest_regs.f[1]);
      if (!(guest_regs.f[3] >= guest_regs.f[4]) && !(guest_regs.f[1] < guest_regs.f[0] && reg(R_A0) == 1)) {
        guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_LIFT_A);
        goto speed_loop;
      }
    }
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 0);
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (reg(R_A2) == 1) {
    move_angles(actor());
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), EM40_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) < SLOW) {
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, psp_load_float(actor() + GAME_ACTOR_LIFT_A) + BRAKE);
    }
    if (ground(actor()) + LOW > height(actor())) {
      reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = 10.0f;
      KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
      if (reg(R_V0) != 1) {
        reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
        reg(R_A1) = 0;
        guest_regs.f[12] = 86.0f;
        KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
        if (reg(R_V0) != 1) {
          reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
          reg(R_A1) = 0;
          guest_regs.f[12] = 160.0f;
          KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
        }
      }
      if (reg(R_V0) == 1) {
        set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
        KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, actor(), 11, 0, 0);
        {
          const f32 v = (ground(actor()) - height(actor())) / APPROACH_FRAMES;
          psp_store_float(actor() + GAME_ACTOR_LIFT_A, v < 0.0f ? v : SLOW);
        }
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, APPROACH_TIMER);
      }
    }
  } else if (reg(R_A2) == 2) {
    move_angles(actor());
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), EM40_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(8, game_task::actor_move_by_velocity);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) < 0) {
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, actor(), 19, 0, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground(actor()));
      psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
      psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 1;
      reg(R_A2) = actor();
      KIT_CALL_NOADDR(10, eboot::camera_shake_from_actor);
    }
  } else if (reg(R_A2) == 3) {
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(11, em40_action_finish_a);
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
