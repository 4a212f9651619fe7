// The em02 monster's burst-spawn handler of action (3, 21): motion 32 three times with up to 24
// class-28 task objects, one every 10 updates, then (2, 15) in mode 4. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_spawn_lists.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

constexpr u32 FLAG_20000 = 0x20000;
constexpr u32 BURST_PERIOD = 10, BURST_SUBTYPE = 14;
constexpr u32 NEXT_GROUP = 2, NEXT_NUMBER = 15, NEXT_MODE = 4;

void restart_motion_timer(u32 m) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, BURST_PERIOD); }

}  // namespace
}  // namespace game::em02

namespace game::em02 {

// 0x09d23290 psp_func_09D23290: a0 the monster. Steps 1 to 3 each last one play of motion 32 and
// request a class-28 task object every 10 updates up to 8, 16 and 24 in all, its byte from the
// burst table bit 0 of +802 picks; then (2, 15) in mode 4, asked again while +1755 is set.
// 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(psp_func_09D23290) {
  KIT_BEGIN(psp_func_09D23290);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (steps::step_of(reg(R_S0)) == 4) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(1, reg(R_S0), NEXT_GROUP, NEXT_NUMBER, NEXT_MODE);
  } else if (steps::step_of(reg(R_S0)) >= 1 && steps::step_of(reg(R_S0)) <= 3) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) < 8 * steps::step_of(reg(R_S0))) {
      if (steps::timer_out(reg(R_S0))) {
        const u32 table = psp_load_u32(EM02_SPAWN_LISTS + 4 * (EM02_SPAWN_LISTS_BURST + (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1)));
        reg(R_A3) = kit::sext8(psp_load_u8(kit::add(table, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP))));
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = BURST_SUBTYPE;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        KIT_CALL_NOADDR(2, game_task::spawn_task_object_28);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
        restart_motion_timer(reg(R_S0));
      }
    }
    if (!steps::layer0_running(reg(R_S0))) {
      const u32 from = steps::step_of(reg(R_S0));
      steps::set_step(reg(R_S0), kit::add(from, 1) & 0xFF);
      if (from != 3) {
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, kit::reg(R_S0), 32, 0, 0);
        restart_motion_timer(reg(R_S0));
      } else {
        MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), NEXT_GROUP, NEXT_NUMBER, NEXT_MODE);
      }
    }
  } else if (steps::step_of(reg(R_S0)) == 0) {
    steps::open(reg(R_S0), steps::AIRBORNE);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S0), 32, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FLAG_20000;
    KIT_CALL_NOADDR(6, eboot::actor_flags_set);
    restart_motion_timer(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
