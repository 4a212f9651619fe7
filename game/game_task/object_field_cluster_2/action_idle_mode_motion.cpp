// The set-0 transition into or out of the idle modes: a first-frame motion chosen by the variant
// (through a case table of the overlay's data) sets or clears the lean-idle bit, and when it ends
// a second case table by the variant picks the return to idle, an extra motion 1001, action
// (0, 8) or the pouch item's use. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/kind_idle_motion.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 VARIANT_COUNT = 6;

// Per-kind blend tables, all entries signed: T1 and T2 {motion blend, idle blend} bytes, T3 a
// KindIdleMotion.

constexpr u32 KIND_NO_CAMERA = 10;   // the motion-1002 start marks this kind in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 KIND_PARAM_10 = 8;     // T3's motion takes parameter 10 for this kind
constexpr u32 FLAG_STEP_MOTION = 0x1000;
constexpr u32 JOINT_OBJECT_TYPE = 4;
constexpr u32 POUCH_USE_MODE = 1;

u32 kind_of(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_KIND); }
u32 t1(u32 kind, u32 field) { return kit::sext8(psp_load_u8(T1_BLENDS + 2 * kind + field)); }
u32 t2(u32 kind, u32 field) { return kit::sext8(psp_load_u8(T2_BLENDS + 2 * kind + field)); }
u32 t3(u32 kind, u32 field) { return kit::sext16(psp_load_u16(T3_MOTIONS + KIND_IDLE_MOTION_SIZE * kind + field)); }

void set_lean_bit(u32 pc, u32 flags) { psp_store_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS, flags | PLAYER_CHARACTER_ACT_FLAGGED); }
void clear_lean_bit(u32 pc) { pa::clear_action_flags(pc, PLAYER_CHARACTER_ACT_FLAGGED); }

}  // namespace

// 0x09a9c060 action_idle_mode_motion: a0 = character, a1 = variant. 16-byte frame: s1 (the
// character) at +8, s0 (the variant) at +4, ra at +12; every case entry runs in it and leaves
// through 0x09a9c41c (ra) and 0x09a9c420 (s0, s1, the frame).
KIT_ENTRIES(action_idle_mode_motion, inner(0x09a9c0dc), inner(0x09a9c0e0), inner(0x09a9c130),
            inner(0x09a9c170), inner(0x09a9c218), inner(0x09a9c238), inner(0x09a9c23c), inner(0x09a9c25c),
            inner(0x09a9c260), inner(0x09a9c294), inner(0x09a9c298), inner(0x09a9c2fc), inner(0x09a9c32c),
            inner(0x09a9c364), inner(0x09a9c380), inner(0x09a9c3e8), inner(0x09a9c40c), inner(0x09a9c41c),
            inner(0x09a9c420));
KIT_BODY(action_idle_mode_motion) {
  KIT_BEGIN(action_idle_mode_motion);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (pa::step_of(reg(R_S1)) == 2) goto extra_motion;
  if (pa::step_of(reg(R_S1)) != 0) goto waiting;

  pa::set_step(reg(R_S1), 1);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
  if (reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(ACTION_IDLE_MODE_MOTION_START_CASES + 4 * reg(R_S0)));

  // Motion 1002 with the lean-idle bit set; also variants from 6.
  KIT_LABEL(0x09a9c0dc);
  reg(R_V1) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS);
  KIT_LABEL(0x09a9c0e0);
  set_lean_bit(reg(R_S1), reg(R_V1));
  KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1002, t1(kind_of(reg(R_S1)), 0), 0);
  if (kind_of(reg(R_S1)) == KIND_NO_CAMERA) {
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) | PLAYER_CHARACTER_QUEST_NO_CAMERA);
  }
  goto joint_tail;

  KIT_LABEL(0x09a9c130);  // motion 1003, the bit cleared
  clear_lean_bit(reg(R_S1));
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1003, t2(kind_of(reg(R_S1)), 0), 0);
  goto joint_tail;

  KIT_LABEL(0x09a9c170);  // the kind's own motion from T3, the bit cleared
  KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, kit::reg(R_S1), FLAG_STEP_MOTION);
  clear_lean_bit(reg(R_S1));
  KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), t3(kind_of(reg(R_S1)), KIND_IDLE_MOTION_MOTION), t3(kind_of(reg(R_S1)), KIND_IDLE_MOTION_MOTION_BLEND), kind_of(reg(R_S1)) == KIND_PARAM_10 ? 10 : 0);
  goto joint_tail;

  KIT_LABEL(0x09a9c218);  // motion 1010, the bit set
  set_lean_bit(reg(R_S1), psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS));
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1010, 2, 0);

joint_tail:
  KIT_LABEL(0x09a9c238);
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST);
  KIT_LABEL(0x09a9c23c);
  if (reg(R_V1) != 0) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
    KIT_CALL_NOADDR_WITH(7, game_sub::managed_object_attach_joint, kit::reg(R_S1), JOINT_OBJECT_TYPE);
  }
  goto leave;

waiting:
  KIT_LABEL(0x09a9c25c);
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
  KIT_LABEL(0x09a9c260);
  if ((reg(R_V1) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0) goto leave;
  if (reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(END_CASES + 4 * reg(R_S0)));

  // Kinds 1 and 5 lean first (motion 1001, then idle next frame), the others return at once;
  // also variants from 6.
  KIT_LABEL(0x09a9c294);
  reg(R_V1) = kind_of(reg(R_S1));
  KIT_LABEL(0x09a9c298);
  if (reg(R_V1) == 1 || reg(R_V1) == 5) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1001, 2, 0);
    pa::advance_step(reg(R_S1));
  } else {
    KIT_CALL_NOADDR_WITH(9, cx_object_update, reg(R_S1), 0, t1(reg(R_V1), 1), 0);
  }
  goto leave;

  KIT_LABEL(0x09a9c2fc);
  KIT_CALL_NOADDR_WITH(10, cx_object_update, reg(R_S1), 0, t2(kind_of(reg(R_S1)), 1), 0);
  goto leave;

  KIT_LABEL(0x09a9c32c);
  KIT_CALL_NOADDR_WITH(11, cx_object_update, reg(R_S1), 0, t3(kind_of(reg(R_S1)), KIND_IDLE_MOTION_IDLE_BLEND), 0);
  goto leave;

  KIT_LABEL(0x09a9c364);
  KIT_CALL_NOADDR_WITH(12, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 8, 2);
  goto leave;

  KIT_LABEL(0x09a9c380);  // the local player uses the pouch slot's item; others return to idle
  if (pc_is_local(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(13, player_item_use, kit::reg(R_S1), POUCH_USE_MODE);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ITEM_NOTICE) | 1);
  } else {
    KIT_CALL_NOADDR_WITH(14, cx_object_update, reg(R_S1), 0, t1(kind_of(reg(R_S1)), 1), 0);
  }
  goto leave;

  KIT_LABEL(0x09a9c3e8);  // motion 1001 first, for every kind
  KIT_CALL_NOADDR_WITH(15, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1001, 2, 0);
  pa::advance_step(reg(R_S1));
  goto leave;

extra_motion:
  KIT_LABEL(0x09a9c40c);  // the frame after motion 1001 started: idle with no blend
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL(0x09a9c414, cx_object_update);  // resumes at 0x09a9c41c, the case that does nothing

leave:
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09a9c420);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
