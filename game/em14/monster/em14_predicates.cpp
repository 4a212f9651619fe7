// The em14 monster's small predicates, the action-entry routines that put it back into a plain
// state before the next action, and the layer idle-motion sync. Main thread only, while em14
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em14 {
namespace {

constexpr u32 FLAG_WORD_BIT_1 = 2;        // in GAME_ACTOR_COLLISION_FLAGS, cleared on entry
constexpr u32 FLAG_WORD_BIT_6 = 0x40;     // in GAME_ACTOR_COLLISION_FLAGS: not in mode 4
constexpr u32 LIFTED_READY_BITS = 0xC0000003u;
constexpr u32 IDLE_BLEND_FRAMES = 10;
constexpr u32 FIRST_SET_MOTION = 1096;

// The plain state every action entry leaves: speed 1.0, the mode byte, bit 1 of the flag word
// cleared, the step byte set.
void plain_state(u32 monster, u32 mode) {
  psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(monster + GAME_ACTOR_GROUND, mode);
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
  psp_store_u8(monster + GAME_ACTOR_ACTION_END_FLAG, 1);
}

struct ActionPair {
  u32 group, index;
};
constexpr ActionPair ACTION_SET[] = {{0, 29}, {4, 6}, {4, 13}, {4, 14}, {4, 17}, {4, 18}, {4, 22}, {4, 23}};

}  // namespace

// 0x09d1f8c0 em14_local_mode4_test: a0 the monster; v0 = 1 in the current area, bit 0x40 of the
// flag word clear and mode 4, else 0. 16-byte frame: s0 (monster) +0, ra +4.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(em14_local_mode4_test) {
  KIT_BEGIN(em14_local_mode4_test);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0 || (psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & FLAG_WORD_BIT_6) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 4 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f928 em14_frame60_ready_test: a0 the monster; v0 = 1 when byte +1458 is below 2, layer 0
// has reached frame 60, a bit of 0xC0000003 is set in the lift word and byte +638 is set.
// 16-byte frame: s0 (monster) +0, ra +4.
KIT_BODY(em14_frame60_ready_test) {
  KIT_BEGIN(em14_frame60_ready_test);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_BYTE_1458) >= 2) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 60.0f;
  KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0 || (psp_load_u32(reg(R_S0) + GAME_ACTOR_LIFTED) & LIFTED_READY_BITS) == 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_BYTE_638) != 0 ? 1 : 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f9a8 em14_motion_1096_1098_test: a0 the monster; v0 = 1 while layer 0 plays 1096..1098.
KIT_BODY(em14_motion_1096_1098_test) {
  KIT_ENTER(em14_motion_1096_1098_test);
  reg(R_V0) = kit::sub(psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID), FIRST_SET_MOTION) < 3 ? 1 : 0;
  KIT_RETURN();
}

// 0x09d1f9b8 em14_action_in_set: a0 the monster; v0 = 1 when the action pair is one of eight.
KIT_BODY(em14_action_in_set) {
  KIT_ENTER(em14_action_in_set);
  const u32 group = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  reg(R_V0) = 0;
  for (const ActionPair& p : ACTION_SET) {
    if (group == p.group && index == p.index) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09d1fab0 em14_enter_action_0_1: a0 the monster; the plain state in mode 0, then action 0/1
// (mode 0) through the virtual change-action slot, which returns to our caller.
KIT_BODY(em14_enter_action_0_1) {
  KIT_BEGIN(em14_enter_action_0_1);
  plain_state(reg(R_A0), 0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_END();
}

// 0x09d1faf0 em14_enter_action_2_1: a0 the monster; the plain state in mode 4, then action 2/1
// (mode 0) through the virtual change-action slot, which returns to our caller.
KIT_BODY(em14_enter_action_2_1) {
  KIT_BEGIN(em14_enter_action_2_1);
  plain_state(reg(R_A0), 4);
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_END();
}

// 0x09d1fb30 em14_enter_action_2_14: a0 the monster, a1 a flag (its low byte). The plain state in
// mode 2; with the flag clear, action 2/14 through actor_change_action_seeded. 16-byte frame:
// ra +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em14_enter_action_2_14) {
  KIT_BEGIN(em14_enter_action_2_14);
  KIT_FRAME_OPEN(FRAME_16_RA);
  {
    const u32 flag = reg(R_A1) & 0xFF;
    plain_state(reg(R_A0), 2);
    if (flag == 0) {
      reg(R_A1) = 2;
      reg(R_A2) = 14;
      KIT_CALL_NOADDR(1, game_task::actor_change_action_seeded);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fb88 em14_layer_motion_sync: a0 the monster, a1 the layer n. Once layer n (0, 1 or 2) has
// run out it is put back on its idle motion (1001, 1201, 1401), even when that is what it plays.
// 16-byte frame: ra +12.
KIT_BODY(em14_layer_motion_sync) {
  KIT_BEGIN(em14_layer_motion_sync);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if ((psp_load_u16(kit::add(reg(R_A0), kit::add(GAME_ACTOR_LAYER_FLAGS, kit::mul(ANIM_LAYER_STRIDE, reg(R_A1))))) &
       ANIM_LAYER_FLAG_ADVANCED) == 0 &&
      reg(R_A1) <= 2) {
    reg(R_T0) = reg(R_A1);
    reg(R_A1) = reg(R_T0) == 2 ? 1401 : reg(R_T0) == 1 ? 1201 : 1001;
    reg(R_A2) = IDLE_BLEND_FRAMES;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
