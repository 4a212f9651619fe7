// The em59 monster's recover action (group 0, codes 10 and 11): motion record 49 played once or
// three times, an effect at each playback's frame 36, then back a share of the hit points, one
// gauge filled, the kind parameters of row 0 restored and the idle. Main thread only, while em59
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

// 48-byte frame, its slots chosen here: the sound request's three stack words at +0, the effect
// position (x, y, z) at +16, s0 (the monster) +32, s1 (the variant's low byte) +36, ra +44.
constexpr u32 FRAME = 48, POSITION = 16, S0_SLOT = 32, S1_SLOT = 36, RA_SLOT = 44;
constexpr u32 RECORD = 49;
constexpr u32 HEAVY = 1;  // the variant of three playbacks with the spawned effect
// The step timer holds these counts: it counts playbacks, not frames, and drops by one each time
// the motion runs out.
constexpr u32 HEAVY_PLAYBACKS = 3, LIGHT_PLAYBACKS = 1;
constexpr u32 HELD_REACTION = 3;
constexpr f32 EFFECT_FRAME = 36.0f;
constexpr u32 EFFECT_JOINT = 41;
// The distance is scaled by the third size component, so a component of 1.5 puts the effect 300
// units ahead. The lift is a plain offset from the ground height.
constexpr f32 EFFECT_DISTANCE = 200.0f, EFFECT_LIFT = 5.0f, EFFECT_SCALE = 2.0f;
constexpr u32 SOUND_BANK = 1, SOUND = 46, SOUND_T3 = 3;
constexpr u32 GROUND_EFFECT = 20;
constexpr f32 GROUND_EFFECT_SCALE = 4.0f;
// The share is cut toward zero: a maximum of 1999 gives 99.95 and heals 99, and a positive maximum
// below 20 heals nothing.
constexpr f32 HEAL_SHARE = 0.05f;

// Loads the arguments shared by the two kind routines. It is repeated before each of them because
// a0 and a1 do not survive a call.
void kind_row_args(u32 m, u32 row) {
  reg(R_A0) = m;
  reg(R_A1) = row;
}

}  // namespace

// 0x09d1e7a0 em59_action_recover: a0 the monster, a1 the variant (1, else as 0); no result.
constexpr kit::frame_layout EM59_ACTION_RECOVER_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// Runs once per update and does the work of one step at most: step 0 starts the motion, step 1
// handles the effect and the playback count, and any later step only renews the held reaction.
KIT_BODY(em59_action_recover) {
  KIT_BEGIN(em59_action_recover);
  KIT_FRAME_OPEN(EM59_ACTION_RECOVER_FRAME);
  reg(R_S0) = reg(R_A0);
  // Just the low byte chooses the variant, so 0x101 acts as 1. It is kept in s1 because it is
  // needed again after many calls.
  reg(R_S1) = reg(R_A1) & 0xFF;
  // a0 still holds the monster from entry. The call comes before the step test so that it is made
  // on every update.
  reg(R_A1) = HELD_REACTION;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    begin_motion(reg(R_S0), RECORD);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    kind_row_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_set_1604_from_kind);
    kind_row_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(4, game_task::actor_load_kind_params);
    // Set in the same call that leaves step 0, so the count is in place before step 1 first lowers
    // it.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == HEAVY ? HEAVY_PLAYBACKS : LIGHT_PLAYBACKS);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = EFFECT_FRAME;
    KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      if (reg(R_S1) == HEAVY) {
        reg(R_A0) = reg(R_S0);
        // A zero answer skips the spawned effect and its sound only; the playback is still counted
        // below.
        KIT_CALL_NOADDR(6, eboot::actor_id666_matches_record);
        if (reg(R_V0) != 0) {
          reg(R_A0) = reg(R_S0);
          // The joint position is written into the frame, moved in place, and then used by both
          // the spawn and the sound, so it must stay untouched between them.
          reg(R_A1) = kit::add(reg(R_SP), POSITION);
          reg(R_A2) = EFFECT_JOINT;
          KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
          {
            const u32 p = kit::add(reg(R_SP), POSITION);
            const f32 d = EFFECT_DISTANCE * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 8);
            // Yaw 0 points along +z and 0x4000, a quarter turn, along +x; hence sine for x and
            // cosine for z.
            const f32 theta = geometry::yaw_radians(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
            psp_store_float(p, psp_load_float(p) + d * geometry::vfpu_sin(theta));
            psp_store_float(p + 8, psp_load_float(p + 8) + d * geometry::vfpu_cos(theta));
            // The joint's own height is replaced, not raised: a ground height of 70 gives 75
            // wherever the joint is.
            psp_store_float(p + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + EFFECT_LIFT);
          }
          reg(R_A0) = kit::add(reg(R_SP), POSITION);
          reg(R_A1) = 0;
          reg(R_A2) = 0;
          reg(R_A3) = 0;
          guest_regs.f[12] = EFFECT_SCALE;
          KIT_CALL_NOADDR(8, game_sub::spawn_class08_at_position);
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(9, eboot::model_draw_flags);
          reg(R_T0) = reg(R_V0);
          reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
          reg(R_A1) = SOUND_BANK;
          reg(R_A2) = SOUND;
          reg(R_A3) = 0;
          reg(R_T1) = 0;
          reg(R_T2) = kit::add(reg(R_SP), POSITION);
          reg(R_T3) = SOUND_T3;
          // The three stack arguments fill sp +0 to +11, below the position at +16 that t2 points
          // to.
          psp_store_u32(reg(R_SP), 0);
          psp_store_u32(reg(R_SP) + 4, 0);
          psp_store_u32(reg(R_SP) + 8, 0);
          KIT_CALL_NOADDR(10, eboot::sound_effect_request_at);
        }
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = EFFECT_JOINT;
        reg(R_A2) = GROUND_EFFECT;
        guest_regs.f[12] = GROUND_EFFECT_SCALE;
        KIT_CALL_NOADDR(11, em59_effect_at_joint_ground);
      }
    }
    // Tested after the effect, so a playback that meets both conditions in one update still shows
    // its effect before it is restarted or the action ends.
    if (layer_ran_out(reg(R_S0), 0)) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
      // The comparison is signed: a count of 0 drops to -1 and ends the action instead of wrapping
      // to a huge number of playbacks.
      if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > 0) {
        motion_args(reg(R_S0), RECORD);
        KIT_CALL_NOADDR(12, game_task::actor_set_motion);
      } else {
        set_step(reg(R_S0), 2);
        reg(R_A0) = reg(R_S0);
        // The maximum is widened as a signed halfword, so 0xFFEC counts as -20 and gives -1.
        reg(R_A1) = kit::trunc_w(
            static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) * HEAL_SHARE);
        KIT_CALL_NOADDR(13, game_task::actor_add_hp_clamped);
        reg(R_A0) = reg(R_S0);
        if (reg(R_S1) == HEAVY) {
          // The amount added is the gauge's own limit, here for the heavy variant's gauge; the
          // other variant does the same with the other gauge.
          reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_B_LIMIT);
          KIT_CALL_NOADDR(14, game_task::actor_add_clamped_1176);
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(15, game_task::actor_set_bytes_1323_1353);
        } else {
          reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A_LIMIT);
          KIT_CALL_NOADDR(16, game_task::actor_add_clamped_1172);
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(17, game_task::actor_set_bytes_1324_1352);
        }
        // Row 0 takes the place of the row 1 that step 0 loaded, and this has to come before the
        // return to idle ends the action.
        kind_row_args(reg(R_S0), 0);
        KIT_CALL_NOADDR(18, game_task::actor_set_1604_from_kind);
        kind_row_args(reg(R_S0), 0);
        KIT_CALL_NOADDR(19, game_task::actor_load_kind_params);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(20, em59_return_to_idle);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
