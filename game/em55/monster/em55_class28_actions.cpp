// The em55 monster's class-28 releases: the spread action (3, 0), a pair of task objects fanned
// about its back by a random spread, and the linked-area action (3, 1), (3, 9), (3, 10), an object
// at the monster and one into the linked area. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::action_begin;
using steps::motion_finished;
using steps::step;

constexpr f32 RELEASE_FRAME = 4.0f;
constexpr u32 SPREAD_TIMER = 300;
constexpr u32 EXTRA_AREA = 14;
constexpr u32 OTHER_PAIRS_AREA = 30;
constexpr u32 BACK = 0x8000;
constexpr u32 LINKED_ANGLE = 0x6000;
constexpr u32 LINKED_AREAS[3] = {12, 177, 178};

// The spread pairs (first angle, yaw offset) by w: columns first/second, other areas then area 30.
constexpr u32 PAIRS[4][4][2] = {
    {{0xFF00, 0x8000}, {0xF800, 0x8000}, {0xFF00, 0x8000}, {0xE800, 0x8000}},
    {{0xFF00, 0x7800}, {0xF800, 0x8800}, {0xF800, 0x7800}, {0xF800, 0x8800}},
    {{0xFF00, 0x7400}, {0xF800, 0x8C00}, {0xF800, 0x7400}, {0xF800, 0x8C00}},
    {{0xFF00, 0x7C00}, {0xF800, 0x8400}, {0xFF00, 0x7C00}, {0xFF00, 0x8400}},
};

void set_step(u32 monster, u32 value) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, value); }

// The step timer counted down once; true when the new value is below zero.
bool timer_below_zero(u32 monster) {
  const u32 left = kit::sub(psp_load_u32(monster + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) < 0;
}
// The end test of the release step: counts only while the motion has finished; true when the
// timer ran out (it was read as 1 or less).
bool release_step_over(u32 monster) {
  if (!motion_finished(monster)) return false;
  const u32 t = psp_load_u32(monster + GAME_ACTOR_STEP_TIMER);
  psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
  return kit::as_signed(t) <= 1;
}

}  // namespace

// The frame-4 test of layer 0 (s0 the monster); v0 the answer.
#define EM55_RELEASE_FRAME(N)                                   \
  do {                                                          \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);       \
    reg(R_A1) = 0;                                              \
    guest_regs.f[12] = RELEASE_FRAME;                           \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);     \
  } while (0)

// 0x09d1bed0 em55_class28_spread_action: action (3, 0), a0 the monster. 16-byte frame: s0 (the
// monster) +4, s1 (the spread row w, then the pair's column) +8, ra +12.
constexpr kit::frame_layout EM55_CLASS28_SPREAD_ACTION_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_class28_spread_action) {
  KIT_BEGIN(em55_class28_spread_action);
  KIT_FRAME_OPEN(EM55_CLASS28_SPREAD_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SPREAD_TIMER);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 13, 0, 0);
  } else if (step(reg(R_S0)) == 1) {
    if (timer_below_zero(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 14, 0, 0);
    }
  } else if (step(reg(R_S0)) == 2) {
    EM55_RELEASE_FRAME(3);
    if (reg(R_V0) != 0) {
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == EXTRA_AREA) KIT_CALL_NOADDR_WITH(
          4, game_task::spawn_task_object_28, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3, 0,
          0xF800, BACK);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, eboot::random16);
      // s1 = 4 x w + 2 x (area 30): the pair's row and column block.
      reg(R_S1) = kit::add(4 * (reg(R_V0) & 3), psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == OTHER_PAIRS_AREA ? 2u : 0u);
      KIT_CALL_NOADDR_WITH(6, game_task::spawn_task_object_28, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                           reg(R_S0), 3, 0, PAIRS[reg(R_S1) >> 2][reg(R_S1) & 3][0],
                           PAIRS[reg(R_S1) >> 2][reg(R_S1) & 3][1]);
      KIT_CALL_NOADDR_WITH(7, game_task::spawn_task_object_28, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                           reg(R_S0), 3, 0, PAIRS[reg(R_S1) >> 2][(reg(R_S1) & 3) + 1][0],
                           PAIRS[reg(R_S1) >> 2][(reg(R_S1) & 3) + 1][1]);
    }
    if (release_step_over(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S0), 15, 0, 0);
    }
  } else if (step(reg(R_S0)) == 3) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(9, em55_return_to_rest);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c2c8 em55_class28_area_action: actions (3, 1), (3, 9), (3, 10), a0 the monster, a1 the
// mode 0 to 2. 16-byte frame: s0 (the monster) +4, s1 (the mode) +8, ra +12.
constexpr kit::frame_layout EM55_CLASS28_AREA_ACTION_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_class28_area_action) {
  KIT_BEGIN(em55_class28_area_action);
  KIT_FRAME_OPEN(EM55_CLASS28_AREA_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step(reg(R_S0)) == 0) {
    action_begin(reg(R_S0), 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 0 ? 390u : 150u);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 43, 0, 0);
  } else if (step(reg(R_S0)) == 1) {
    if (timer_below_zero(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 44, 0, 0);
    }
  } else if (step(reg(R_S0)) == 2) {
    EM55_RELEASE_FRAME(3);
    if (reg(R_V0) != 0) {
      if (reg(R_S1) == 0) {
        if (psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == game_task::area_id_remap(LINKED_AREAS[0])) {
          KIT_CALL_NOADDR_WITH(4, game_task::spawn_task_object_28,
                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3, 0, 0xF800, BACK);
        } else {
          KIT_CALL_NOADDR_WITH(5, game_task::spawn_task_object_28,
                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 5, 0, 0xE800, BACK);
          KIT_CALL_NOADDR_WITH(6, game_task::spawn_task_object_28_in_area,
                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                               game_task::area_id_remap((LINKED_AREAS[0])), LINKED_ANGLE, 0);
        }
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(7, em55_event_counter_advance);
      } else if (reg(R_S1) == 1 || reg(R_S1) == 2) {
        KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_28,
                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 5, 0, 0xE800, BACK);
        KIT_CALL_NOADDR_WITH(9, game_task::spawn_task_object_28_in_area,
                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                             game_task::area_id_remap((LINKED_AREAS[reg(R_S1)])), LINKED_ANGLE, 0);
      }
    }
    if (release_step_over(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, reg(R_S0), 45, 0, 0);
    }
  } else if (step(reg(R_S0)) == 3) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(11, em55_return_to_rest);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
