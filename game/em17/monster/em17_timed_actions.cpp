// The em17 handlers whose length is a frame timer: the random wait on kind row 1 (counting only
// under local control) and the hit-point recovery that hands over to action (0, 23). Each runs
// once per update from the action run with the monster in a0. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;

// Both handlers keep a 16-byte frame: s0 (the monster) +8, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 MOTION_STARTING = 2;  // in GAME_ACTOR_COLLISION_FLAGS: cleared before a motion
constexpr u32 HELD_MARK = 2;        // GAME_ACTOR_GAUGE_EVENT on every update of both
constexpr u32 RECOVERY_MARKER = 2;  // GAME_ACTOR_REACTION_CLASS while the recovery runs
constexpr u32 WAIT_UNIT = 300, RECOVERY_UPDATES = 1800;
constexpr u32 KIND_ROW = 1;
constexpr u32 NEXT_INDEX = 23, NEXT_MODE = 4;

u32 step_of(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 monster, u32 step) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, step); }

// Step 0's common work: step 1, stance 0, the motion-starting bit cleared; then the arguments of
// actor_set_motion (monster, motion, 0, 0).
void enter(u32 monster, u32 motion) {
  set_step(monster, 1);
  psp_store_u8(monster + GAME_ACTOR_GROUND, 0);
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~MOTION_STARTING);
  reg(R_A0) = monster;
  reg(R_A1) = motion;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// The timer after one count; true when it has run out (0 or less).
bool count_down(u32 monster) {
  const u32 left = kit::sub(psp_load_u32(monster + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
// The request of action (0, 23) with mode 4 through the virtual action change; the target.
u32 next_action(u32 monster) {
  reg(R_A0) = monster;
  reg(R_A1) = 0;
  reg(R_A2) = NEXT_INDEX;
  reg(R_A3) = NEXT_MODE;
  return psp_load_u32(psp_load_u32(monster + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

}  // namespace

// 0x09d1eed0 em17_action_random_wait: motion 107 on kind row 1, then a wait of (random & 3) x
// 300 updates that counts only while this machine controls the monster.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em17_action_random_wait) {
  KIT_BEGIN(em17_action_random_wait);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 107);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = KIND_ROW;
    KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3, WAIT_UNIT));
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 && count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f940 em17_action_recover_hp: marker 2 on every update; motion 39 on kind row 1, then
// motion 34 with one hit point per update up to the maximum for 1,800 updates, then action
// (0, 23) mode 4, asked for again while this machine controls the monster.
KIT_BODY(em17_action_recover_hp) {
  KIT_BEGIN(em17_action_recover_hp);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = RECOVERY_MARKER;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 39);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = KIND_ROW;
    KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, RECOVERY_UPDATES);
  } else if (step_of(reg(R_S0)) == 1) {
    if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) == 0) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 34;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS))) <
                        kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))
                    ? 1
                    : kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX));
    KIT_CALL_NOADDR(5, game_task::actor_add_hp_clamped);
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, game_task::actor_clear_byte_1350);
      KIT_CALL_TO_NOADDR(7, next_action(reg(R_S0)));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) KIT_CALL_TO_NOADDR(8, next_action(reg(R_S0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
