// The em54 monster's set-up routines: the action state, hit points and work block put to their
// starting values, the game_sub objects tied to the monster, and the kind's set-up sequence of the
// actor core. Game thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 NO_SLOT = 255;
constexpr u32 CARRIED_BIT = 2;
constexpr u32 FINAL_BIT = 0x4000;
constexpr u32 CLASS_A_VALUE = 34;
constexpr u32 CLASS1C_SMALL = 12, CLASS1C_LARGE = 29;

bool small_kind(u32 kind) { return kind == 54 || kind == 60; }

}  // namespace

// 0x09d20c58 em54_run_kind_setup: the actor core's kind set-up sequence, with the same registers.
KIT_BODY(em54_run_kind_setup) {
  KIT_ENTER(em54_run_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
}

// 0x09d20c60 em54_attach_effects: a0 the monster. A class-a object, a class-0x01 object and, for
// kinds 54, 60, 64 and 65, a class-0x1c object of the monster's size. 16-byte frame: s0 (monster)
// +0, ra +12.
constexpr kit::frame_layout EM54_ATTACH_EFFECTS_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em54_attach_effects) {
  KIT_BEGIN(em54_attach_effects);
  KIT_FRAME_OPEN(EM54_ATTACH_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = CLASS_A_VALUE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (!small_kind(kind) && kind != 64 && kind != 65) goto done;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = small_kind(kind) ? CLASS1C_SMALL : CLASS1C_LARGE;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE);
  }
  KIT_CALL_NOADDR(3, game_sub::spawn_class1c_on_entity_entry);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20ce8 em54_reset_action_state: a0 the monster. Part scaling bits 3 and 4, motion record 1,
// the action state, hit points from the game record or the kind, the work block's starting values
// and the carried state. 16-byte frame: s0 (monster) +0, ra +12.
constexpr kit::frame_layout EM54_RESET_ACTION_STATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em54_reset_action_state) {
  KIT_BEGIN(em54_reset_action_state);
  KIT_FRAME_OPEN(EM54_RESET_ACTION_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_task::actor_step_halfword_1394);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(2, game_task::actor_step_halfword_1394);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u16(reg(R_S0) + EM54_MONSTER_TIMED_FLAG_TIMER, 0);
  psp_store_u8(reg(R_S0) + EM54_MONSTER_HOLD, 0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(4, eboot::kind_slot_lookup);
  if ((reg(R_V0) & 0xFF) == NO_SLOT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, game_task::kind_value_scaled);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  } else {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(6, eboot::actor_kind_setup_a);
  }
  {
    const u32 m = reg(R_S0);
    psp_store_u8(m + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(m + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u16(m + GAME_ACTOR_TURN_TARGET, 0x4000);
    psp_store_u8(m + GAME_ACTOR_STAGE_VARIANT, 0);
    psp_store_u8(m + EM54_MONSTER_TIMED_FLAG, 0);
    psp_store_u32(m + EM54_MONSTER_WORD_1984, 256);
    psp_store_u32(m + EM54_MONSTER_TURN_STEP, 512);
    psp_store_u32(m + EM54_MONSTER_WORD_1992, 256);
    psp_store_u32(m + EM54_MONSTER_WORK_BLOCK, 8192);
    psp_store_u32(m + EM54_MONSTER_WORD_2012, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CARRIED_BIT;
  KIT_CALL_NOADDR(7, game_task::actor_halfword_1908_get);
  {
    const u32 m = reg(R_S0);
    if (reg(R_V0) == 0) {
      psp_store_u8(m + GAME_ACTOR_VARIANT_768, 1);
      psp_store_u32(m + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS) & ~FINAL_BIT);
    } else {
      psp_store_u8(m + GAME_ACTOR_VARIANT_768, 0);
      psp_store_u32(m + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS) | FINAL_BIT);
      psp_store_u8(m + GAME_ACTOR_FINAL_MARKS, psp_load_u8(m + GAME_ACTOR_FINAL_MARKS) | 1);
      psp_store_u8(m + GAME_ACTOR_PART_STATE, small_kind(psp_load_u8(m + GAME_ACTOR_KIND_BYTE)) ? 1u : 2u);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
