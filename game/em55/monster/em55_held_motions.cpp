// The em55 monster's held motions of action set 5 (its status held at 0 on every update, area
// entry B kept on its joint until step 99 is written from outside) and the eased set of its four
// joint values. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_blend_row.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::motion_finished;
using steps::step;

constexpr u32 HOLD_698 = 5;
constexpr u32 END_STEP = 99;
constexpr u32 ENDED_STEP = 100;
constexpr u32 END_HIT_POINTS = 13333;
constexpr u32 ENTRY_B_SELECTOR = 3;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 HOLD_PARAMETER = 200;
constexpr f32 BLEND_DIVISOR = 120.0f;

void set_step(u32 monster, u32 value) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, value); }
void clear_flag(u32 monster, u32 bit) {
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~bit);
}

}  // namespace

// Every update's start: +698 = 5 and the status held at 0 (s0 the monster).
#define EM55_HOLD_STATUS(N)                      \
  do {                                           \
    psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_698); \
    reg(R_A0) = reg(R_S0);                       \
    reg(R_A1) = 0;                               \
    reg(R_A2) = 0;                               \
    KIT_CALL_NOADDR(N, game_task::actor_set_status); \
  } while (0)

// Counts the monster in the play state's record and refreshes the camera (s0 the monster).
#define EM55_COUNT_AND_CAMERA(N)                           \
  do {                                                     \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);              \
    reg(R_A1) = reg(R_S0);                                 \
    KIT_CALL_NOADDR(N##1, eboot::record_sequence_step);    \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);                  \
    KIT_CALL_NOADDR(N##2, eboot::camera_target_refresh);   \
  } while (0)

// The motion has finished: entry B is made and the selector becomes 3 (s0 the monster).
#define EM55_MAKE_ENTRY_B(N, NEXT_STEP)                    \
  do {                                                     \
    set_step(reg(R_S0), NEXT_STEP);                        \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, ENTRY_B_SELECTOR); \
    reg(R_A0) = reg(R_S0);                                 \
    KIT_CALL_NOADDR(N, em55_area_entry_b_create);          \
    clear_flag(reg(R_S0), FLAG_BIT_0);                     \
  } while (0)

// 0x09d1d330 em55_hold_motion_25_59: action (5, 0), a0 the monster. Motion 25, then 59 held with
// entry B on its joint until step 99. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_HOLD_MOTION_25_59_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_hold_motion_25_59) {
  KIT_BEGIN(em55_hold_motion_25_59);
  KIT_FRAME_OPEN(EM55_HOLD_MOTION_25_59_FRAME);
  reg(R_S0) = reg(R_A0);
  EM55_HOLD_STATUS(1);
  if (step(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 25;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    clear_flag(reg(R_S0), GAME_ACTOR_STATE_BIT_1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    EM55_COUNT_AND_CAMERA(3);
  } else if (step(reg(R_S0)) == 1) {
    if (motion_finished(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 59;
      reg(R_A2) = 0;
      reg(R_A3) = HOLD_PARAMETER;
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step(reg(R_S0)) == 2) {
    if (motion_finished(reg(R_S0))) EM55_MAKE_ENTRY_B(5, 3);
  } else if (step(reg(R_S0)) == 3) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em55_area_entry_b_update);
  } else if (step(reg(R_S0)) == END_STEP) {
    set_step(reg(R_S0), ENDED_STEP);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em55_area_entry_b_release);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, END_HIT_POINTS);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, em55_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d498 em55_hold_motion_59: action (5, 1), a0 the monster. Motion 59 held with entry B on
// its joint until step 99. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_HOLD_MOTION_59_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_hold_motion_59) {
  KIT_BEGIN(em55_hold_motion_59);
  KIT_FRAME_OPEN(EM55_HOLD_MOTION_59_FRAME);
  reg(R_S0) = reg(R_A0);
  EM55_HOLD_STATUS(1);
  if (step(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 59;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    EM55_COUNT_AND_CAMERA(3);
  } else if (step(reg(R_S0)) == 1) {
    if (motion_finished(reg(R_S0))) EM55_MAKE_ENTRY_B(4, 2);
  } else if (step(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, em55_area_entry_b_update);
  } else if (step(reg(R_S0)) == END_STEP) {
    set_step(reg(R_S0), ENDED_STEP);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, END_HIT_POINTS);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em55_area_entry_b_release);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em55_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e560 em55_blend_1952: a0 the monster. Eases the four joint values 1/120 of the way to the
// row the layer-0 motion (and its frame) selects. 16-byte frame: s0 (the monster) +0, s1 (the
// row) +4, ra +12.
constexpr kit::frame_layout EM55_BLEND_1952_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em55_blend_1952) {
  KIT_BEGIN(em55_blend_1952);
  KIT_FRAME_OPEN(EM55_BLEND_1952_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  {
    const u32 m = kit::sext16(psp_load_u16(reg(R_S0) + EM55_MONSTER_MOTION_SEEN));
    if (m == 1023 || m == 1053) {
      reg(R_S1) = 1;
      goto blend;
    }
    if (m != 1022 && m != 1024 && m != 1052 && m != 1054) goto blend;
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = m == 1022 ? 86.0f : m == 1052 ? 134.0f : 94.0f;
    reg(R_S1) = m == 1022 || m == 1052 ? 0u : 2u;  // 2: the answer is inverted below
  }
  KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
  if (reg(R_S1) == 0) {
    reg(R_S1) = reg(R_V0) != 0 ? 1u : 0u;
  } else {
    reg(R_S1) = (reg(R_V0) & 0xFF) == 0 ? 1u : 0u;
  }
blend:
  for (u32 k = 0; k < 4; ++k) {
    const u32 at = reg(R_S0) + EM55_MONSTER_JOINT_VALUES + 4 * k;
    const f32 c = psp_load_float(at);
    const f32 t = psp_load_float(EM55_BLEND_ROWS + EM55_BLEND_ROW_SIZE * reg(R_S1) + EM55_BLEND_ROW_TARGETS + 4 * k);
    psp_store_float(at, c + (t - c) / BLEND_DIVISOR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
