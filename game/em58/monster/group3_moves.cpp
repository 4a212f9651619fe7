// The em58 monster's two longest group-3 actions: the advance that releases kind-56 actors and
// then retreats, and the spin that rises to a height between two movement curves; and the yaw
// curves that turn the monster by degrees over motion frames.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr u32 RELEASED_KIND = 56;
constexpr u32 SPAWN_BUDGET = 4;
constexpr u32 SPAWN_WAVES = 4;
constexpr u32 FIRST_WAVE_FRAMES = 140;
constexpr u32 WAVE_FRAMES = 20;
constexpr f32 ADVANCE_SPEED = 20.0f;
constexpr f32 WINDOW_START = 10.0f;
constexpr f32 WINDOW_END = 80.0f;
// The task-actor list's page: the list pointer lies at +8,624 of it.
constexpr u32 TASK_PAGE = 0x09c10000;

constexpr u32 SPIN_RATE = 0xFFFFFD56;  // -682 yaw units a frame
constexpr u32 SPIN_CHANGE = 113;
constexpr u32 SPIN_FRAMES = 10;
constexpr f32 CLIMB_DIVISOR = 160.0f;
constexpr f32 NEAR_HEIGHT = 100.0f;
constexpr u32 HEIGHT_MOVE_ABSOLUTE = 1;
constexpr u32 HEIGHT_MOVE_FRAMES = 110;
constexpr f32 FIRST_HEIGHT = 2580.0f;
constexpr f32 SECOND_HEIGHT = 2930.0f;

void add_yaw(u32 m, u32 amount) { psp_store_u32(m + GAME_ACTOR_YAW, kit::add(psp_load_u32(m + GAME_ACTOR_YAW), amount)); }

// The registers of animation_frame_reached_test on layer 0 at frame f.
void frame_test_args(u32 m, f32 f) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = f;
}

}  // namespace

// Moves the monster (s0) by its velocity along its own angles while layer 0 is within frames 10
// to 80; calls N1 to N3.
#define EM58_MOVE_IN_WINDOW(N)                                            \
  frame_test_args(reg(R_S0), WINDOW_START);                               \
  KIT_CALL_NOADDR(N##1, eboot::animation_frame_reached_test);             \
  if (reg(R_V0) != 0) {                                                   \
    frame_test_args(reg(R_S0), WINDOW_END);                               \
    KIT_CALL_NOADDR(N##2, eboot::animation_frame_reached_test);           \
    if (reg(R_V0) == 0) {                                                 \
      reg(R_A0) = reg(R_S0);                                              \
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);                  \
      KIT_CALL_NOADDR(N##3, game_task::actor_move_by_velocity);           \
    }                                                                     \
  }

// 0x09d1d078 em58_advance_spawn_retreat: a0 = monster; group-3 action 0. Motion 49 advancing at
// 20.0 in its frames 10 to 80 with five spawn waves (the first after 140 frames, then every 20),
// each releasing a kind-56 actor while the budget (4 less those already about) lasts; then
// motion 50 retreating, and (2, 0). 16-byte frame: s0 at +8, ra at +12; 0x09d1d0fc is the
// counting loop of step 0 (a0 = the kind, a2 = the list offset, a3 = the index, v0 = the list's
// page), 0x09d1d2cc the return path.
constexpr kit::frame_layout EM58_ADVANCE_SPAWN_RETREAT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em58_advance_spawn_retreat, inner(0x09d1d0fc), inner(0x09d1d2cc));
KIT_BODY(em58_advance_spawn_retreat) {
  KIT_BEGIN(em58_advance_spawn_retreat);
  KIT_FRAME_OPEN(EM58_ADVANCE_SPAWN_RETREAT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, SPAWN_WAVES);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, SPAWN_BUDGET);
    clear_collision_bit(reg(R_S0));
    set_stance(reg(R_S0), STANCE_AIRBORNE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FIRST_WAVE_FRAMES);
    motion_args(reg(R_S0), 49);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = RELEASED_KIND;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_V0) = TASK_PAGE;
    KIT_LABEL(0x09d1d0fc);  // each kind-56 actor about lowers the budget
    while (reg(R_A3) < TASK_ACTOR_SLOTS_COUNT) {
      reg(R_V1) = psp_load_u32(kit::add(psp_load_u32(kit::add(reg(R_V0), 8624)), kit::add(TASK_ACTOR_SLOTS_ACTORS, reg(R_A2))));
      if (reg(R_V1) != 0 && psp_load_u8(reg(R_V1) + GAME_ACTOR_KIND_BYTE) == reg(R_A0)) {
        const u32 budget = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP);
        if (budget != 0) psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, budget - 1);
      }
      reg(R_A2) = kit::add(reg(R_A2), 4);
      reg(R_A3) = kit::add(reg(R_A3), 1);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, ADVANCE_SPEED);
  } else if (step_of(reg(R_S0)) == 1) {
    EM58_MOVE_IN_WINDOW(1)
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) >= 0) goto done;
    }
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) - 1);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, game_task::actor_spawn_kind56_at_joint34);
    }
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER) - 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WAVE_FRAMES);
      goto done;
    }
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 50);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, -psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED));
  } else if (step_of(reg(R_S0)) == 2) {
    EM58_MOVE_IN_WINDOW(5)
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, em58_enter_action_2_0);
    }
  }
done:
  KIT_LABEL(0x09d1d2cc);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_MOVE_IN_WINDOW

// 0x09d1d2e0 em58_yaw_curve_step: a0 = monster, a1 = yaw curve; turns the yaw by the slope of the
// curve's segment at the curve time, in whole degrees; v0 = 2 past the curve's end (which
// restarts the curve time when the end frame is negative), else 0. Across the search loop
// (0x09d1d31c): a2 = the point examined, a3 = the curve time; the final turn (0x09d1d3c4) takes
// the whole degrees in t3.
KIT_ENTRIES(em58_yaw_curve_step, inner(0x09d1d31c), inner(0x09d1d3c4));
KIT_BODY(em58_yaw_curve_step) {
  KIT_BEGIN(em58_yaw_curve_step);
  reg(R_V0) = 0;
  reg(R_A2) = psp_load_u32(EM58_YAW_CURVES + 4 * reg(R_A1));
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME));
  reg(R_T3) = 0;
  if (reg(R_A3) == 0 || reg(R_A3) == 1) goto turn;
  reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
  KIT_LABEL(0x09d1d31c);  // the first point at or after the curve time, or the end
search:
  {
    const s32 frame = kit::as_signed(psp_load_u32(reg(R_A2)));
    if (frame < kit::as_signed(reg(R_A3)) && frame > 0) {
      reg(R_A2) = kit::add(reg(R_A2), MOVE_CURVE_KEY_SIZE);
      goto search;
    }
    if (frame == 0) {
      reg(R_V0) = 2;
    } else if (frame < 0) {
      psp_store_u16(reg(R_A0) + EM58_MONSTER_CURVE_TIME, 0);
      reg(R_V0) = 2;
    } else {
      const u32 dx = kit::sub(psp_load_u32(reg(R_A2)), psp_load_u32(reg(R_A2) - MOVE_CURVE_KEY_SIZE));
      const u32 dy = kit::sub(psp_load_u32(reg(R_A2) + 4), psp_load_u32(reg(R_A2) - MOVE_CURVE_KEY_SIZE + 4));
      const f32 ticks = static_cast<f32>(kit::as_signed(dx)) / psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP);
      reg(R_T3) = kit::trunc_w(static_cast<f32>(kit::as_signed(dy)) / ticks);
    }
  }
  KIT_LABEL(0x09d1d3c4);
turn:
  add_yaw(reg(R_A0), kit::trunc_w(65536.0f * static_cast<f32>(kit::as_signed(reg(R_T3))) / 360.0f + 0.5f) & 0xFFFF);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d410 em58_spin_rise_action: a0 = monster, a1 = variant (0: climb to the target's height;
// otherwise the fixed heights 2580.0 and 2930.0). Motion 46 on movement curve 6 and yaw curve 0,
// the spin on motion 47 (releasing an em58 task object), motion 48 on curve 7 and yaw curve 1,
// then (2, 0); every call ends by keeping the height at or above the floor.
// Frame: s0 = monster, s1 = variant.
KIT_BODY(em58_spin_rise_action) {
  KIT_BEGIN(em58_spin_rise_action);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 46);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 6;
    KIT_CALL_NOADDR(2, em58_select_move_curve);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_move_curve_step);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, em58_yaw_curve_step);
    if (!motion_played_out(reg(R_S0))) goto out;
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 47);
    KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SPIN_FRAMES);
    psp_store_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED, SPIN_RATE);
    if (reg(R_S1) == 0) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A,
                      (psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y) - psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y)) /
                          CLIMB_DIVISOR);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = HEIGHT_MOVE_ABSOLUTE;
      reg(R_A2) = HEIGHT_MOVE_FRAMES;
      guest_regs.f[12] = FIRST_HEIGHT;
      KIT_CALL_NOADDR(6, em58_height_move_start);
    }
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(7, game_task::spawn_task_object_em58);
  } else if (step_of(reg(R_S0)) == 2) {
    add_yaw(reg(R_S0), psp_load_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED));
    if (reg(R_S1) == 0) {
      const u32 m = reg(R_S0);
      const f32 rest = psp_load_float(m + GAME_ACTOR_TARGET_Y) - psp_load_float(m + GAME_ACTOR_POSITION_Y);
      if (psp_load_float(m + GAME_ACTOR_LIFT_A) > rest) psp_store_float(m + GAME_ACTOR_LIFT_A, rest);
      psp_store_float(m + GAME_ACTOR_POSITION_Y, psp_load_float(m + GAME_ACTOR_POSITION_Y) + psp_load_float(m + GAME_ACTOR_LIFT_A));
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, em58_height_move_step);
    }
    if (motion_played_out(reg(R_S0)) && kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
      psp_store_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED, kit::sub(psp_load_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED), SPIN_CHANGE));
    }
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > 0) goto out;
    if (reg(R_S1) == 0) {
      const f32 rest = psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y) - psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);
      if ((rest < 0.0f ? -rest : rest) < NEAR_HEIGHT) {
        set_step(reg(R_S0), 3);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SPIN_FRAMES);
      }
    } else {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SPIN_FRAMES);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = HEIGHT_MOVE_ABSOLUTE;
      reg(R_A2) = HEIGHT_MOVE_FRAMES;
      guest_regs.f[12] = SECOND_HEIGHT;
      KIT_CALL_NOADDR(9, em58_height_move_start);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    add_yaw(reg(R_S0), psp_load_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED));
    if (reg(R_S1) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(10, em58_height_move_step);
    }
    if (!motion_played_out(reg(R_S0))) goto out;
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) < 0) goto close;
    }
    psp_store_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED, kit::add(psp_load_u32(reg(R_S0) + EM58_MONSTER_TURN_SPEED), SPIN_CHANGE));
    motion_args(reg(R_S0), 47);
    KIT_CALL_NOADDR(11, game_task::actor_set_motion);
    goto out;
  close:
    set_step(reg(R_S0), 4);
    motion_args(reg(R_S0), 48);
    KIT_CALL_NOADDR(12, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 7;
    KIT_CALL_NOADDR(13, em58_select_move_curve);
  } else if (step_of(reg(R_S0)) == 4) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, em58_move_curve_step);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(15, em58_yaw_curve_step);
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 5);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(16, em58_enter_action_2_0);
    }
  }
out:
  floor_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
