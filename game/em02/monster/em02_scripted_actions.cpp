// The em02 monster's scripted group (groups 6 and 7): its dispatcher by the action number, and
// scripted actions 5 (the climb to 500000), 6 (the burst and the climb to 37500) and 153 (a pause
// of five updates). Every scripted handler holds +1204 and +862 at 5. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_scripted_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {


constexpr u32 ONE_BITS = 0x3F800000;
constexpr u32 PAUSE = 5;

}  // namespace

// 0x09d26180 psp_func_09D26180: a0 the monster; groups 6 and 7. The motion speed back to 1.0,
// then the handler of the action number (a1): 153, 6, 5, 4, 3, 2, 1 or 0. 16-byte frame with ra
// at +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(psp_func_09D26180) {
  KIT_BEGIN(psp_func_09D26180);
  KIT_FRAME_OPEN(FRAME_16_RA);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  reg(R_A1) = steps::number_of(reg(R_A0));
  if (reg(R_A1) == 153) {
    KIT_CALL_NOADDR(1, psp_func_09D26120);
  } else if (reg(R_A1) == 6) {
    KIT_CALL_NOADDR(2, psp_func_09D25FA0);
  } else if (reg(R_A1) == 5) {
    KIT_CALL_NOADDR(3, psp_func_09D25DF0);
  } else if (reg(R_A1) == 4) {
    KIT_CALL_NOADDR(4, psp_func_09D25850);
  } else if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(5, psp_func_09D25338);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(6, psp_func_09D251B8);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(7, psp_func_09D24C10);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(8, psp_func_09D24A60);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25df0 psp_func_09D25DF0: a0 the monster; scripted action 5, the climb to 500000.
EM02_ASCEND_ACTION(psp_func_09D25DF0, EM02_ASCEND_STEPS, 0x09d25e3c, 0x09d25e60, 0x09d25e94, 0x09d25ed4,
                   0x09d25f14, 0x09d25f4c, 0x09d25f8c, 0x09d25f90)

// 0x09d25fa0 psp_func_09D25FA0: a0 the monster; scripted action 6, the burst and the climb to
// 37500.
EM02_BURST_CLIMB_ACTION(psp_func_09D25FA0)

// 0x09d26120 psp_func_09D26120: a0 the monster; scripted action 153: five updates, then (0, 1).
// 16-byte frame with ra at +12; the monster stays in a0.
KIT_BODY(psp_func_09D26120) {
  KIT_BEGIN(psp_func_09D26120);
  KIT_FRAME_OPEN(FRAME_16_RA);
  hold(reg(R_A0));
  if (steps::step_of(reg(R_A0)) == 1) {
    const u32 t = kit::sub(psp_load_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, t);
    if (kit::as_signed(t) <= 0) KIT_CALL_NOADDR(1, em02_change_action_0_1);
  } else if (steps::step_of(reg(R_A0)) == 0) {
    steps::set_step(reg(R_A0), 1);
    psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, PAUSE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
