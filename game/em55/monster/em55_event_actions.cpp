// The em55 monster's event-motion actions (3, 2), (3, 3) and (3, 8): one motion, and at a fixed
// frame of it the area event (with the event counter, or in mode 0 the game-state mark and the
// area-28 level raise). Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::action_begin;
using steps::motion_finished;
using steps::step;

constexpr f32 MOTION41_EVENT_FRAME = 200.0f;
constexpr f32 MOTION16_EVENT_FRAME = 134.0f;
constexpr u32 RAISE_AREA = 28;
constexpr u32 RAISED_LEVEL = 8;
constexpr u32 EVENT_MARK = 1;

// Mode 0's own event steps: the level raise in area 28 and the game-state mark.
void mode0_event(u32 monster) {
  const u32 area = psp_load_u16(monster + GAME_ACTOR_AREA);
  if (psp_load_u8(monster + GAME_ACTOR_CONTROLLED) != 0 && area != game_task::AREA_ID_NONE &&
      game_task::area_id_canonical(area) == RAISE_AREA && psp_load_u8(monster + EM55_MONSTER_LEVEL) < RAISED_LEVEL) {
    psp_store_u8(monster + EM55_MONSTER_LEVEL, RAISED_LEVEL);
  }
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(state + GAME_STATE_BYTE_1049, psp_load_u8(state + GAME_STATE_BYTE_1049) | EVENT_MARK);
}

}  // namespace

// Step 0 of both: the motion starts with the action's selector (s0 the monster).
#define EM55_EVENT_BEGIN(N, MOTION, SELECTOR)        \
  do {                                               \
    action_begin(reg(R_S0), SELECTOR);               \
    reg(R_A0) = reg(R_S0);                           \
    reg(R_A1) = MOTION;                              \
    reg(R_A2) = 0;                                   \
    reg(R_A3) = 0;                                   \
    KIT_CALL_NOADDR(N, game_task::actor_set_motion); \
  } while (0)

// The frame test of step 1 on layer 0 (s0 the monster); v0 the answer.
#define EM55_FRAME_CROSSED(N, FRAME)                              \
  do {                                                            \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);         \
    reg(R_A1) = 0;                                                \
    guest_regs.f[12] = FRAME;                                     \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);       \
  } while (0)

// The end of step 1: once the motion has finished, step 2 and the return to rest.
#define EM55_EVENT_END(N)                        \
  do {                                           \
    if (!motion_finished(reg(R_S0))) break;      \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2); \
    reg(R_A0) = reg(R_S0);                       \
    KIT_CALL_NOADDR(N, em55_return_to_rest);     \
  } while (0)

// 0x09d1c6b0 em55_motion41_event_action: action (3, 2), a0 the monster. Motion 41 (selector 0);
// at frame 200 the event counter and the area event with flag 1. 16-byte frame: s0 (the monster)
// +8, ra +12.
constexpr kit::frame_layout EM55_MOTION41_EVENT_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_motion41_event_action) {
  KIT_BEGIN(em55_motion41_event_action);
  KIT_FRAME_OPEN(EM55_MOTION41_EVENT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step(reg(R_S0)) == 0) {
    EM55_EVENT_BEGIN(1, 41, 0);
  } else if (step(reg(R_S0)) == 1) {
    EM55_FRAME_CROSSED(2, MOTION41_EVENT_FRAME);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em55_event_counter_advance);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(4, em55_area_event);
    }
    EM55_EVENT_END(5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c778 em55_motion16_event_action: actions (3, 3) (a1 mode 0) and (3, 8) (mode 1), a0 the
// monster. Motion 16 (selector 1); at frame 134 the area event with flag 0, after the event
// counter (mode 1) or the mark and raise of mode 0. 16-byte frame: s0 (the monster) +4, s1 (the
// mode) +8, ra +12.
constexpr kit::frame_layout EM55_MOTION16_EVENT_ACTION_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_motion16_event_action) {
  KIT_BEGIN(em55_motion16_event_action);
  KIT_FRAME_OPEN(EM55_MOTION16_EVENT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step(reg(R_S0)) == 0) {
    EM55_EVENT_BEGIN(1, 16, 1);
  } else if (step(reg(R_S0)) == 1) {
    EM55_FRAME_CROSSED(2, MOTION16_EVENT_FRAME);
    if (reg(R_V0) != 0) {
      if (reg(R_S1) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(3, em55_event_counter_advance);
      } else {
        mode0_event(reg(R_S0));
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(4, em55_area_event);
    }
    EM55_EVENT_END(5);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
