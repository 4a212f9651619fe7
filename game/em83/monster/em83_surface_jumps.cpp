// The em83 surface jump family: handlers that shoot the monster up out of its surface height, let
// it fall back through it, settle under it with motion 130 and hold there for the count in +1044
// (effect objects and a sound while holding) before they change the action. Table-driven step
// machines: the step byte selects a step entry from the overlay's data, every step entry runs in
// the handler's frame and leaves through its shared return. Main thread only, while em83 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S1); }

constexpr u32 POSTURE_AIRBORNE = 2, POSTURE_SURFACE = 4;
constexpr f32 RISE_SPEED = 60.0f, FALL_ACCELERATION = -2.75f;
constexpr u32 HOLD_PUFF = 34, HOLD_SOUND = 87, HOLD_SOUND_JOINT = 35, HOLD_SOUND_PERIOD = 135;
constexpr f32 PUFF_SCALE = 1.6f;
constexpr u32 HOLDING_SLOT = 32, FINAL_SLOT = 16;  // the puff vector's slot in the 48-byte frame
constexpr u32 SUNKEN_GROUP = 4, SUNKEN_INDEX = 16, SUNKEN_MODE = 3;

f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
f32 surface(u32 m) { return psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT); }
f32 sunken(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
void set_posture(u32 m, u32 p) { psp_store_u8(m + GAME_ACTOR_GROUND, p); }
// The take-off's state: rising at 60.0 a frame, -2.75 a frame once the fall is accelerated.
void take_off_speeds(u32 m) {
  psp_store_float(m + GAME_ACTOR_LIFT_A, RISE_SPEED);
  psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 8, 0);
}
// The handlers' frame: ra +12, s1 (the actor) +8, s0 (the em83 block) +4.
constexpr u32 JUMP_RA = 12, JUMP_S1 = 8, JUMP_S0 = 4;
consteval kit::frame_layout jump_frame(u32 size) { return {size, {{R_RA, JUMP_RA}, {R_S1, JUMP_S1}, {R_S0, JUMP_S0}}}; }
void puff_vector(u32 slot) {
  psp_store_float(slot, -150.0f);
  psp_store_float(slot + 4, 50.0f);
  psp_store_float(slot + 8, 200.0f);
}

}  // namespace

// The handler's entry: a frame of SIZE bytes, actor_set_byte_975 (actor, VALUE), then the step
// entry of TABLE (COUNT steps) or the return.
#define EM83_JUMP_ENTRY(SIZE, VALUE, TABLE, COUNT, RETURN_LABEL)          \
  KIT_FRAME_OPEN(jump_frame(SIZE));                                       \
  kit::reg(R_S1) = kit::reg(R_A0);                                        \
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM83_MONSTER_BLOCK);          \
  kit::reg(R_A0) = kit::reg(R_S1);                                        \
  kit::reg(R_A1) = (VALUE);                                               \
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                      \
  kit::reg(R_A1) = step_of(kit::reg(R_S1));                               \
  if (kit::reg(R_A1) >= (COUNT)) goto RETURN_LABEL;                       \
  KIT_JUMP(psp_load_u32((TABLE) + 4 * kit::reg(R_A1)))
// The shared return: ra reloaded at the first entry, the s-registers and the frame at the second.
#define EM83_JUMP_RETURN(SIZE, FIRST, SECOND)    \
  KIT_LABEL(FIRST);                              \
  KIT_FRAME_RELOAD_RA();      \
  KIT_LABEL(SECOND);                             \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// A move along the yaw: the yaw into the angle record (s0 + 36), then MOVER (actor, s0 + 32).
#define EM83_S1_MOVE(N, MOVER)                                                              \
  do {                                                                                      \
    psp_store_u32(kit::reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(R_S1);                                                        \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), EM83_MONSTER_MOVE_ANGLES - EM83_MONSTER_BLOCK); \
    KIT_CALL_NOADDR(N, MOVER);                                                              \
  } while (0)
// The take-off: step 1, flag 2 cleared, the action begun, motion 126, the rise set up.
#define EM83_TAKE_OFF(N0, N1, N2)                                                     \
  do {                                                                                \
    set_step(actor(), 1);                                                             \
    clear_flag2(actor());                                                             \
    kit::reg(R_A0) = kit::reg(R_S1);                                                  \
    KIT_CALL_NOADDR(N0, game_task::actor_begin_action);                               \
    KIT_CALL_NOADDR_WITH(N1, game_task::actor_set_motion, kit::reg(R_S1), 126, 0, 0); \
    kit::reg(R_A0) = kit::reg(R_S1);                                                  \
    KIT_CALL_NOADDR(N2, eboot::actor_clear_velocity_acceleration);                    \
    take_off_speeds(actor());                                                         \
  } while (0)
// The hold effects: the puff vector at sp + SLOT and the puff, then the sound every 135 counts.
#define EM83_HOLD_EFFECTS(N0, N1, SLOT)                                                           \
  do {                                                                                            \
    puff_vector(kit::add(kit::reg(R_SP), SLOT));                                                  \
    guest_regs.f[12] = PUFF_SCALE;                                                                \
    KIT_CALL_NOADDR_WITH(N0, game_task::behaviour_call_by_state_phase, kit::reg(R_S1), HOLD_PUFF, \
                         kit::add(kit::reg(R_SP), SLOT));                                         \
    kit::div(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), HOLD_SOUND_PERIOD);                   \
    if (guest_regs.hi == 0) KIT_CALL_NOADDR_WITH(N1, em83_sound_at_joint, kit::reg(R_S1),         \
                                                 HOLD_SOUND, HOLD_SOUND_JOINT);                   \
  } while (0)

// 0x09d21f18 em83_surface_jump_action_d: a0 the actor. Bursts on the way up and down, settles
// without moving, holds, and changes to (2, 24, 4); +1206 = 2 through its first five steps.
KIT_ENTRIES(em83_surface_jump_action_d, inner(0x09d21f64), inner(0x09d21fc4), inner(0x09d22028),
            inner(0x09d22090), inner(0x09d220fc), inner(0x09d221ac), inner(0x09d22230), inner(0x09d22234));
KIT_BODY(em83_surface_jump_action_d) {
  KIT_BEGIN(em83_surface_jump_action_d);
  EM83_JUMP_ENTRY(48, 2, EM83_SURFACE_JUMP_D_STEPS, 6, ret);

  KIT_LABEL(0x09d21f64);  // step 0: the take-off
  EM83_TAKE_OFF(2, 3, 4);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  goto ret;

  KIT_LABEL(0x09d21fc4);  // step 1: rising at a constant speed
  EM83_S1_MOVE(5, game_task::actor_move_by_velocity);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  if (height(actor()) > surface(actor())) {
    set_posture(actor(), POSTURE_AIRBORNE);
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(6, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  }
  goto ret;

  KIT_LABEL(0x09d22028);  // step 2: falling
  EM83_S1_MOVE(7, game_task::actor_move_and_accelerate);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  if (height(actor()) <= surface(actor())) {
    set_step(actor(), 3);
    set_posture(actor(), POSTURE_SURFACE);
    KIT_CALL_NOADDR_WITH(8, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  }
  goto ret;

  KIT_LABEL(0x09d22090);  // step 3: settling where the fall left it
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  if (height(actor()) <= surface(actor())) {
    set_step(actor(), 4);
    clear_flag2(actor());
    set_posture(actor(), POSTURE_SURFACE);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, kit::reg(R_S1), 130, 0, 0);
  }
  goto ret;

  KIT_LABEL(0x09d220fc);  // step 4: holding
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  if (count_ran_out(actor())) {
    set_step(actor(), 5);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    MONSTER_CHANGE_ACTION_NOADDR(10, kit::reg(R_S1), 2, 24, 4);
  }
  EM83_HOLD_EFFECTS(11, 12, HOLDING_SLOT);
  goto ret;

  KIT_LABEL(0x09d221ac);  // step 5: the change repeated while permitted
  if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(13, kit::reg(R_S1), 2, 24, 4);
  EM83_HOLD_EFFECTS(14, 15, FINAL_SLOT);

ret:
  EM83_JUMP_RETURN(48, 0x09d22230, 0x09d22234);
  KIT_END();
}

// 0x09d22248 em83_surface_jump_action_e: a0 the actor. A burst of its own step before the rise,
// one on the way up, settles below the surface, holds, and changes to (2, 25, 4).
KIT_ENTRIES(em83_surface_jump_action_e, inner(0x09d22294), inner(0x09d222ec), inner(0x09d22300),
            inner(0x09d22354), inner(0x09d22398), inner(0x09d22408), inner(0x09d224ac), inner(0x09d22530),
            inner(0x09d22534));
KIT_BODY(em83_surface_jump_action_e) {
  KIT_BEGIN(em83_surface_jump_action_e);
  EM83_JUMP_ENTRY(48, 2, EM83_SURFACE_JUMP_E_STEPS, 7, ret);

  KIT_LABEL(0x09d22294);  // step 0: the take-off
  EM83_TAKE_OFF(2, 3, 4);
  goto ret;

  KIT_LABEL(0x09d222ec);  // step 1: the burst, then on into the rise
  set_step(actor(), 2);
  KIT_CALL_NOADDR_WITH(5, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  KIT_LABEL(0x09d22300);  // step 2: rising at a constant speed
  EM83_S1_MOVE(6, game_task::actor_move_by_velocity);
  if (height(actor()) > surface(actor())) {
    set_posture(actor(), POSTURE_AIRBORNE);
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(7, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  }
  goto ret;

  KIT_LABEL(0x09d22354);  // step 3: falling
  EM83_S1_MOVE(8, game_task::actor_move_and_accelerate);
  if (height(actor()) <= surface(actor())) {
    set_step(actor(), 4);
    set_posture(actor(), POSTURE_SURFACE);
  }
  goto ret;

  KIT_LABEL(0x09d22398);  // step 4: settling below the surface
  EM83_S1_MOVE(9, game_task::actor_move_and_accelerate);
  if (height(actor()) < surface(actor())) {
    set_step(actor(), 5);
    clear_flag2(actor());
    set_posture(actor(), POSTURE_SURFACE);
    KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, kit::reg(R_S1), 130, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  }
  goto ret;

  KIT_LABEL(0x09d22408);  // step 5: holding
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  if (count_ran_out(actor())) {
    set_step(actor(), 6);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    MONSTER_CHANGE_ACTION_NOADDR(11, kit::reg(R_S1), 2, 25, 4);
  }
  EM83_HOLD_EFFECTS(12, 13, HOLDING_SLOT);
  goto ret;

  KIT_LABEL(0x09d224ac);  // step 6: the change repeated while permitted
  if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(14, kit::reg(R_S1), 2, 25, 4);
  EM83_HOLD_EFFECTS(15, 16, FINAL_SLOT);

ret:
  EM83_JUMP_RETURN(48, 0x09d22530, 0x09d22534);
  KIT_END();
}

// Step 1 of a, b and c: rising at a constant speed, then the posture 2, STEP and a burst.
#define EM83_RISE(N0, N1, NEXT)                                           \
  EM83_S1_MOVE(N0, game_task::actor_move_by_velocity);                    \
  if (height(actor()) > surface(actor())) {                               \
    set_posture(actor(), POSTURE_AIRBORNE);                               \
    set_step(actor(), NEXT);                                              \
    KIT_CALL_NOADDR_WITH(N1, em83_effect_burst_spawn, kit::reg(R_S1), 0); \
  }
// Step 2 of a, b and c: falling; at the surface the posture 4 and step 3 (a burst with BURST).
#define EM83_FALL_TO_SURFACE(N0, N1, BURST)                                          \
  EM83_S1_MOVE(N0, game_task::actor_move_and_accelerate);                            \
  if (height(actor()) <= surface(actor())) {                                         \
    set_step(actor(), 3);                                                            \
    set_posture(actor(), POSTURE_SURFACE);                                           \
    if (BURST) KIT_CALL_NOADDR_WITH(N1, em83_effect_burst_spawn, kit::reg(R_S1), 0); \
  }

// 0x09d24ae8 em83_surface_jump_action_c: a0 the actor. The jump, then back under the surface
// (with the surface bit) or at rest on the sunken height with the change (4, 16, 3), repeated
// while permitted. 16-byte frame: s0 the em83 block +4, s1 the actor +8, ra +12.
constexpr kit::frame_layout EM83_SURFACE_JUMP_ACTION_C_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_surface_jump_action_c) {
  KIT_BEGIN(em83_surface_jump_action_c);
  KIT_FRAME_OPEN(EM83_SURFACE_JUMP_ACTION_C_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  reg(R_V1) = step_of(actor());
  if (reg(R_V1) == 4) {
    if (may_change(actor())) {
      set_posture(actor(), 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, sunken(actor()));
      MONSTER_CHANGE_ACTION_NOADDR(1, kit::reg(R_S1), SUNKEN_GROUP, SUNKEN_INDEX, SUNKEN_MODE);
    }
  } else if (reg(R_V1) == 3) {
    KIT_CALL_NOADDR_WITH(2, em83_flag20_or_away_test, kit::reg(R_S1), 1);
    if (reg(R_V0) == 1) {
      if (height(actor()) <= surface(actor())) {
        set_posture(actor(), POSTURE_SURFACE);
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, surface(actor()));
        KIT_CALL_NOADDR_WITH(3, em83_end_action_stance4, kit::reg(R_S1), 0);
      } else {
        EM83_S1_MOVE(4, game_task::actor_move_and_accelerate);
        if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == POSTURE_AIRBORNE && !(height(actor()) > surface(actor()))) {
          set_posture(actor(), POSTURE_SURFACE);
        }
      }
    } else if (height(actor()) < sunken(actor())) {
      set_step(actor(), 4);
      set_posture(actor(), 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, sunken(actor()));
      MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S1), SUNKEN_GROUP, SUNKEN_INDEX, SUNKEN_MODE);
    }
  } else if (reg(R_V1) == 2) {
    EM83_FALL_TO_SURFACE(6, 7, true)
  } else if (reg(R_V1) == 1) {
    EM83_RISE(8, 9, 2)
  } else if (reg(R_V1) == 0) {
    EM83_TAKE_OFF(10, 11, 12);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24d58 em83_surface_jump_action_a: a0 the actor. The jump, settled on the surface height with
// motion 130, the hold with the periodic object, then (2, 21, 4) repeated while permitted.
KIT_ENTRIES(em83_surface_jump_action_a, inner(0x09d24da4), inner(0x09d24e04), inner(0x09d24e58),
            inner(0x09d24eac), inner(0x09d24f20), inner(0x09d24f6c), inner(0x09d24fa0), inner(0x09d24fa4));
KIT_BODY(em83_surface_jump_action_a) {
  KIT_BEGIN(em83_surface_jump_action_a);
  EM83_JUMP_ENTRY(16, 4, EM83_SURFACE_JUMP_A_STEPS, 6, ret);

  KIT_LABEL(0x09d24da4);  // step 0: the take-off
  EM83_TAKE_OFF(2, 3, 4);
  psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  goto ret;

  KIT_LABEL(0x09d24e04);  // step 1: rising
  EM83_RISE(5, 6, 2)
  goto ret;

  KIT_LABEL(0x09d24e58);  // step 2: falling
  EM83_FALL_TO_SURFACE(7, 8, true)
  goto ret;

  KIT_LABEL(0x09d24eac);  // step 3: settling on the surface height
  EM83_S1_MOVE(9, game_task::actor_move_and_accelerate);
  if (height(actor()) < surface(actor())) {
    set_step(actor(), 4);
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, surface(actor()));
    clear_flag2(actor());
    set_posture(actor(), POSTURE_SURFACE);
    KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, kit::reg(R_S1), 130, 0, 0);
  }
  goto ret;

  KIT_LABEL(0x09d24f20);  // step 4: holding
  if (count_ran_out(actor())) {
    set_step(actor(), 5);
    MONSTER_CHANGE_ACTION_NOADDR(11, kit::reg(R_S1), 2, 21, 4);
  }
  KIT_CALL_NOADDR_WITH(12, game_task::kind_scaled_behaviour_call, kit::reg(R_S1), 2);
  goto ret;

  KIT_LABEL(0x09d24f6c);  // step 5: the change repeated while permitted
  if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(13, kit::reg(R_S1), 2, 21, 4);
  KIT_CALL_NOADDR_WITH(14, game_task::kind_scaled_behaviour_call, kit::reg(R_S1), 2);

ret:
  EM83_JUMP_RETURN(16, 0x09d24fa0, 0x09d24fa4);
  KIT_END();
}

// 0x09d25160 em83_surface_jump_action_b: a0 the actor. The jump with a burst at take-off, settled
// where the fall left it, the hold with its effects and +1206 = 2, then (2, 25, 4) repeated while
// permitted.
KIT_ENTRIES(em83_surface_jump_action_b, inner(0x09d251ac), inner(0x09d25214), inner(0x09d25268),
            inner(0x09d252ac), inner(0x09d25328), inner(0x09d253d4), inner(0x09d25458), inner(0x09d2545c));
KIT_BODY(em83_surface_jump_action_b) {
  KIT_BEGIN(em83_surface_jump_action_b);
  EM83_JUMP_ENTRY(48, 2, EM83_SURFACE_JUMP_B_STEPS, 6, ret);

  KIT_LABEL(0x09d251ac);  // step 0: the take-off and a burst
  EM83_TAKE_OFF(2, 3, 4);
  KIT_CALL_NOADDR_WITH(5, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  goto ret;

  KIT_LABEL(0x09d25214);  // step 1: rising
  EM83_RISE(6, 7, 2)
  goto ret;

  KIT_LABEL(0x09d25268);  // step 2: falling, no burst
  EM83_FALL_TO_SURFACE(8, 9, false)
  goto ret;

  KIT_LABEL(0x09d252ac);  // step 3: settling below the surface
  EM83_S1_MOVE(10, game_task::actor_move_and_accelerate);
  if (height(actor()) < surface(actor())) {
    set_step(actor(), 4);
    clear_flag2(actor());
    set_posture(actor(), POSTURE_SURFACE);
    KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, kit::reg(R_S1), 130, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  }
  goto ret;

  KIT_LABEL(0x09d25328);  // step 4: holding
  if (count_ran_out(actor())) {
    set_step(actor(), 5);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    MONSTER_CHANGE_ACTION_NOADDR(12, kit::reg(R_S1), 2, 25, 4);
  }
  EM83_HOLD_EFFECTS(13, 14, HOLDING_SLOT);
  goto ret;

  KIT_LABEL(0x09d253d4);  // step 5: the change repeated while permitted
  if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(15, kit::reg(R_S1), 2, 25, 4);
  EM83_HOLD_EFFECTS(16, 17, FINAL_SLOT);

ret:
  EM83_JUMP_RETURN(48, 0x09d25458, 0x09d2545c);
  KIT_END();
}

}  // namespace game::em83
