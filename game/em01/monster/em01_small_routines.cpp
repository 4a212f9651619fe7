// Small em01 routines: the empty routine, the end of an action at step 99, the class-0x06 effect
// on every sixtieth frame count, and the request of action (0, 25). Main thread only, while em01
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 CUT_SHORT = 99;
constexpr u32 EFFECT_PERIOD = 60;
constexpr u32 EFFECT_VARIANT = 3, EFFECT_BYTE = 34;
constexpr f32 EFFECT_HEIGHT = 100.0f, EFFECT_SIZE = 2.0f;
// The effect's 32-byte frame: ra +12, the position block at +16.
constexpr u32 EFFECT_FRAME = 32, EFFECT_BLOCK = 16;

}  // namespace

// 0x09d2a8e8 em01_empty_routine: returns at once.
KIT_BODY(em01_empty_routine) {
  KIT_ENTER(em01_empty_routine);
  KIT_RETURN();
}

// 0x09d2d300 em01_set_action_step_99: a0 the actor; step 99 and action (2, 15).
KIT_BODY(em01_set_action_step_99) {
  KIT_BEGIN(em01_set_action_step_99);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  set_step(actor(), CUT_SHORT);
  KIT_CALL_NOADDR_WITH(1, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f420 em01_periodic_class06_spawn: a0 the actor; a class-0x06 effect 100 above it (variant
// 3, byte 34, size 2.0) when the game's frame count is a multiple of 60.
constexpr kit::frame_layout FRAME_EFFECT_FRAME_RA{EFFECT_FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em01_periodic_class06_spawn) {
  KIT_BEGIN(em01_periodic_class06_spawn);
  KIT_FRAME_OPEN(FRAME_EFFECT_FRAME_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % EFFECT_PERIOD == 0) {
    psp_store_float(reg(R_SP) + EFFECT_BLOCK, 0.0f);
    psp_store_float(reg(R_SP) + EFFECT_BLOCK + 4, EFFECT_HEIGHT);
    psp_store_float(reg(R_SP) + EFFECT_BLOCK + 8, 0.0f);
    reg(R_A1) = EFFECT_VARIANT;
    reg(R_A2) = EFFECT_BYTE;
    reg(R_A3) = kit::add(reg(R_SP), EFFECT_BLOCK);
    guest_regs.f[12] = EFFECT_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f578 em01_change_action_0_25: a0 the actor; the virtual action change (0, 25, 4) as a jump,
// its result and return the caller's.
KIT_BODY(em01_change_action_0_25) {
  KIT_BEGIN(em01_change_action_0_25);
  reg(R_A1) = 0;
  reg(R_A2) = 25;
  reg(R_A3) = 4;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_END();
}

}  // namespace game::em01
