// The em17 action-step routines: the two ends of an action, the idle refresh of a layer whose
// motion has run out, the resting test (also called by resident code at the slot's fixed offset
// for monsters of kind 22) and the periodic phase burst with its sound. Main thread only, while
// the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em17 {
namespace {

using kit::reg;

// The end routines, the idle refresh and the resting test keep a 16-byte frame: s0 (the monster)
// +8, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
// em17_periodic_effect keeps 32 bytes: the phase-burst position (three floats) +16, s0 +8, ra +12.
constexpr u32 EFFECT_FRAME = 32, BURST_POSITION = 16;
constexpr u32 MOTION_STARTING = 2;    // in GAME_ACTOR_COLLISION_FLAGS: cleared before a motion
constexpr u32 IDLE_CODES[] = {1001, 1201, 1401};  // motion 1 on layers 0, 1 and 2
constexpr u32 IDLE_BLEND = 10;
constexpr u32 GROUP2_STANCE = 2;
constexpr u32 RESTING_INDEX = 22, RESTING_INDEX_B = 26;
constexpr u32 BURST_KIND = 34;
constexpr f32 BURST_SIZE = 1.6f;
constexpr u32 SOUND_PERIOD = 135, SOUND = 87, SOUND_JOINT = 35;

// The writes both ends make before the action change: the dispatch request, the motion speed,
// the stance and the motion-starting bit.
void end_marks(u32 monster, u32 stance) {
  psp_store_u8(monster + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(monster + GAME_ACTOR_GROUND, stance);
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~MOTION_STARTING);
}

// The arguments of the virtual action change (monster, group, index, mode 0); the target.
u32 change_args(u32 monster, u32 group, u32 index) {
  reg(R_A0) = monster;
  reg(R_A1) = group;
  reg(R_A2) = index;
  reg(R_A3) = 0;
  return psp_load_u32(psp_load_u32(monster + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

}  // namespace

// 0x09d1e7b8 em17_end_action: a0 the monster. The end marks with stance 0, then action (0, 1).
// The marks stay when the change refuses the request.
constexpr kit::frame_layout FRAME_FRAME_RA{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em17_end_action) {
  KIT_BEGIN(em17_end_action);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  end_marks(reg(R_A0), 0);
  KIT_CALL_TO_NOADDR(1, change_args(reg(R_A0), 0, 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e7f8 em17_end_action_to_2_14: a0 the monster. The end marks with the group-2 stance, then
// action (2, 14).
KIT_BODY(em17_end_action_to_2_14) {
  KIT_BEGIN(em17_end_action_to_2_14);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  end_marks(reg(R_A0), GROUP2_STANCE);
  KIT_CALL_TO_NOADDR(1, change_args(reg(R_A0), 2, 14));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e838 em17_layer_idle_refresh: a0 the monster, a1 the layer. A layer 0 to 2 whose motion
// has ended gets its idle motion (blend 10); a running layer or any other number, nothing.
KIT_BODY(em17_layer_idle_refresh) {
  KIT_BEGIN(em17_layer_idle_refresh);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  if (reg(R_A1) < 3 &&
      (psp_load_u16(kit::add(reg(R_A0), kit::add(GAME_ACTOR_LAYER_FLAGS, kit::mul(reg(R_A1), ANIM_LAYER_STRIDE)))) &
       ANIM_LAYER_FLAG_ADVANCED) == 0) {
    reg(R_T0) = reg(R_A1);
    reg(R_A1) = IDLE_CODES[reg(R_T0)];
    reg(R_A2) = IDLE_BLEND;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e6e0 em17_rest_test: a0 the monster; v0 = 1 in action (0, 22) or (0, 26), else 0.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em17_rest_test) {
  KIT_BEGIN(em17_rest_test);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = RESTING_INDEX;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = RESTING_INDEX_B;
    KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e738 em17_periodic_effect: a0 the monster. The phase burst at (0, 10, 140), size 1.6 (it
// only appears on three counter values in 90), then sound 87 at joint 35 when the GameState
// counter is a multiple of 135.
constexpr kit::frame_layout FRAME_EFFECT_FRAME_RA_S0{EFFECT_FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em17_periodic_effect) {
  KIT_BEGIN(em17_periodic_effect);
  KIT_FRAME_OPEN(FRAME_EFFECT_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 position = kit::add(reg(R_SP), BURST_POSITION);
    psp_store_float(position, 0.0f);
    psp_store_float(position + 4, 10.0f);
    psp_store_float(position + 8, 140.0f);
    reg(R_A1) = BURST_KIND;
    reg(R_A2) = position;
    guest_regs.f[12] = BURST_SIZE;
  }
  KIT_CALL_NOADDR(1, game_task::behaviour_call_by_state_phase);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % SOUND_PERIOD == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SOUND;
    reg(R_A2) = SOUND_JOINT;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_joint_sound);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
