// Family 5's actions 0 and 1 (the idle in stretches of random length, and the way back to it) and
// the hover bob of motion 1001 with its reset. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_hoverer.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 IDLE_MOTION = 27;
constexpr u32 IDLE_MOTION_CODE = 1027;
constexpr u32 HOVER_MOTION_CODE = 1001;
constexpr u32 HOVER_CUE_COUNT = 3;
constexpr u32 BOB_UPDATES = 34;
constexpr f32 BOB_START_SPEED = 14.0f;
constexpr f32 BOB_CEILING = 800.0f;  // above the home point the bob only sinks

u32 self() { return reg(R_S3); }

}  // namespace

// 0x09b58688 fam5_action0_dispatch: a0 actor; the pair is copied, then sub-action 1 idles and
// sub-action 0 rests.
constexpr kit::frame_layout FAM5_ACTION0_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action0_dispatch);
KIT_BODY(fam5_action0_dispatch) {
  KIT_BEGIN(fam5_action0_dispatch);
  KIT_FRAME_OPEN(FAM5_ACTION0_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    KIT_CALL_NOADDR(1, fam5_act0_1_idle);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(2, fam5_empty_function);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b585f0 fam5_act0_1_idle: a0 actor; motion 27 for 30 to 120 updates by the action's seed, then
// the idle again.
constexpr kit::frame_layout FAM5_ACT0_1_IDLE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_act0_1_idle);
KIT_BODY(fam5_act0_1_idle) {
  KIT_BEGIN(fam5_act0_1_idle);
  KIT_FRAME_OPEN(FAM5_ACT0_1_IDLE_FRAME);
  if (family5::step_of(reg(R_A0)) == 0) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
    family5::advance(reg(R_A0));
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, ((psp_load_u16(reg(R_A0) + GAME_ACTOR_ACTION_SEED) & 3) + 1) * 30);
    if (psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID) != IDLE_MOTION_CODE) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_A0), IDLE_MOTION, 0, 0);
    }
  } else if (family5::step_of(reg(R_A0)) == 1) {
    if (family5::count_down(reg(R_A0))) KIT_CALL_NOADDR(2, fam5_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b586e8 fam5_enter_action_0_1_jump: a0 actor; the idle's entry, reached by a jump.
KIT_ENTRIES(fam5_enter_action_0_1_jump);
KIT_BODY(fam5_enter_action_0_1_jump) {
  KIT_BEGIN(fam5_enter_action_0_1_jump);
  KIT_TAIL(fam5_enter_action_0_1);
  KIT_END();
}

// 0x09b586f0 fam5_action1_return_to_idle: a0 actor; sub-action 0 goes back to the idle.
constexpr kit::frame_layout FAM5_ACTION1_RETURN_TO_IDLE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action1_return_to_idle);
KIT_BODY(fam5_action1_return_to_idle) {
  KIT_BEGIN(fam5_action1_return_to_idle);
  KIT_FRAME_OPEN(FAM5_ACTION1_RETURN_TO_IDLE_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) KIT_CALL_NOADDR(1, fam5_enter_action_0_1_jump);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b58720 fam5_hover_bob_reset: a0 actor; a bob in progress stops.
KIT_BODY(fam5_hover_bob_reset) {
  KIT_ENTER(fam5_hover_bob_reset);
  psp_store_u16(reg(R_A0) + FAMILY5_HOVERER_BOB_UPDATES, 0);
  psp_store_float(reg(R_A0) + FAMILY5_HOVERER_BOB_SPEED, 0.0f);
  psp_store_float(reg(R_A0) + FAMILY5_HOVERER_BOB_ACCELERATION, 0.0f);
  KIT_RETURN();
}

// 0x09b58730 fam5_hover_bob_update: a0 actor; while motion 1001 plays, each of its three cue frames
// (re)starts a bob of 35 updates, and a bob in progress takes its step. S0 (the family block, actor
// + 1936), the cue's byte offset in s1, the cue index in s2, the actor in s3; 0x09b58764 is the cue
// loop's head, 0x09b58880 / 0x09b58884 the return.
constexpr kit::frame_layout FAM5_HOVER_BOB_UPDATE_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(fam5_hover_bob_update, inner(0x09b58764), inner(0x09b58880), inner(0x09b58884));
KIT_BODY(fam5_hover_bob_update) {
  KIT_BEGIN(fam5_hover_bob_update);
  KIT_FRAME_OPEN(FAM5_HOVER_BOB_UPDATE_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + FAMILY5_HOVERER_BLOCK;
  if (psp_load_u16(self() + GAME_ACTOR_MOTION_ID) != HOVER_MOTION_CODE) goto bob_done;
  reg(R_S1) = 0;
  reg(R_S2) = 0;

cue_loop:
  KIT_LABEL(0x09b58764);
  reg(R_A0) = self() + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = psp_load_float(HOVER_CUES + reg(R_S1));
  // At another motion speed the cue at frame 2.0 moves with it.
  if (!(psp_load_float(self() + GAME_ACTOR_MOTION_SPEED) == 1.0f) && guest_regs.f[12] == 2.0f) {
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(self() + GAME_ACTOR_MOTION_SPEED);
  }
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if ((reg(R_V0) & 0xFF) != 0) {
    psp_store_u16(self() + FAMILY5_HOVERER_BOB_UPDATES, BOB_UPDATES);
    psp_store_float(self() + FAMILY5_HOVERER_BOB_SPEED, BOB_START_SPEED);
    kit::div(kit::sext16(psp_load_u16(self() + FAMILY5_HOVERER_BOB_UPDATES)), 2);  // n = 17, toward zero
    psp_store_float(self() + FAMILY5_HOVERER_BOB_ACCELERATION,
                    -(psp_load_float(self() + FAMILY5_HOVERER_BOB_SPEED) / static_cast<f32>(kit::as_signed(guest_regs.lo))));
    psp_store_u16(self() + FAMILY5_HOVERER_BOB_UPDATES, kit::add(psp_load_u16(self() + FAMILY5_HOVERER_BOB_UPDATES), 1));
  }
  reg(R_S1) = kit::add(reg(R_S1), 4);
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  if (kit::slt(reg(R_S2), HOVER_CUE_COUNT)) goto cue_loop;
  if (kit::slt(0, kit::sext16(psp_load_u16(self() + FAMILY5_HOVERER_BOB_UPDATES)))) {
    psp_store_u16(self() + FAMILY5_HOVERER_BOB_UPDATES, kit::sub(psp_load_u16(self() + FAMILY5_HOVERER_BOB_UPDATES), 1));
    if (psp_load_float(self() + GAME_ACTOR_POSITION_Y) <= psp_load_float(self() + FAMILY5_HOVERER_HOME_POINT + 4) + BOB_CEILING) {
      psp_store_float(self() + GAME_ACTOR_POSITION_Y,
                      psp_load_float(self() + GAME_ACTOR_POSITION_Y) + psp_load_float(self() + FAMILY5_HOVERER_BOB_SPEED));
      psp_store_float(self() + FAMILY5_HOVERER_BOB_SPEED, psp_load_float(self() + FAMILY5_HOVERER_BOB_SPEED) +
                                                              psp_load_float(self() + FAMILY5_HOVERER_BOB_ACCELERATION));
    } else {
      psp_store_float(self() + GAME_ACTOR_POSITION_Y,
                      psp_load_float(self() + GAME_ACTOR_POSITION_Y) - psp_load_float(self() + FAMILY5_HOVERER_BOB_SPEED));
    }
  }

bob_done:
  KIT_LABEL(0x09b58880);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b58884);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
