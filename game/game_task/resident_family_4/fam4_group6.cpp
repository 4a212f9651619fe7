// Family 4's action group 6: the two long waits that end in a fade-out (sub-actions 0 and 1), the picker that sends kind 61 actors to their placements
// (sub-action 3) and the two waits for a progress flag (sub-actions 8 and 10). Each routine runs
// one frame of its action per call with the actor in s0 (16-byte frame: ra +12, s0 +8). Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 WAIT_TIME = 1800, FADE_TIME = 150;
constexpr u32 DOWN_MARK = 5;
constexpr u32 SOUND_PERIOD = 135;
constexpr u32 SOUND_JOINT = 19;
constexpr u32 VISIBLE_BIT = 0x8000;  // in the motion flags +1592
constexpr u32 PLACED_KIND = 61;
constexpr u32 FLAG_PLACED_DONE = 330, FLAG_LEAP_DONE = 342;
constexpr u32 TIMED_WAIT = 798;
constexpr u32 AREA_MARK = 5;

void mark_down(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, DOWN_MARK);
}
void record_args() {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
}
void flag_args(u32 flag) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = flag;
}
void set_visible(u32 actor, bool on) {
  const u32 flags = psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS);
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, on ? flags | VISIBLE_BIT : flags & ~VISIBLE_BIT);
}
u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// The wait's fade-out: at its end the level stays where it is and (5, 4) is asked for while the
// actor is handed over. true: the change is to be asked for.
bool fade_out_ended(u32 actor) {
  u32 t = psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) {
    t = kit::sub(t, 1);
    psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t);
  }
  if (kit::as_signed(t) > 0) {
    psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, fade_level(t));
    return false;
  }
  return handed_over(actor);
}

}  // namespace

// The wait's countdown: it runs only while the record's mode check passes; at its end the fade's
// 150 frames begin.
#define FAM4_WAIT_COUNT(n)                                                  \
  do {                                                                      \
    record_args();                                                          \
    KIT_CALL_NOADDR(n, eboot::record_kind_mode_check);                      \
    if (reg(R_V0) == 0) break;                                              \
    if (kit::as_signed(count_down_1044(reg(R_S0))) > 0) break;              \
    next_step(reg(R_S0));                                                   \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_TIME);            \
  } while (0)
// The start of the wait: motion RECORD, the record's second sequence step and 1800 frames.
#define FAM4_WAIT_START(n, RECORD)                                              \
  do {                                                                          \
    set_step(reg(R_S0), 2);                                                     \
    KIT_CALL_NOADDR_WITH(n##0, actor_set_motion, kit::reg(R_S0), RECORD, 0, 0); \
    record_args();                                                              \
    KIT_CALL_NOADDR(n##1, eboot::record_sequence_step_b);                       \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WAIT_TIME);                \
  } while (0)

// 0x09b3e118 fam4_g6_sub0_wait_fade: a0 = actor. Motion 75 (kinds 51 and 84 first motion 22 to
// frame 14) for 1800 counted frames with two sounds in a 135-frame rhythm, then the fade-out and
// the hand-over to (5, 4).
KIT_BODY(fam4_g6_sub0_wait_fade) {
  KIT_BEGIN(fam4_g6_sub0_wait_fade);
  open_step_frame();
  KIT_CALL_NOADDR_WITH(1, family4_emit_periodic_effect, kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(2, actor_init_bytes_1206_1522, kit::reg(R_S0), 0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    if (opens_with_motion_22(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
      mark_down(reg(R_S0));
    } else {
      FAM4_WAIT_START(4, 75);
    }
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(5, actor_gauge1_end, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(6, actor_clear_halfwords_1108_1220, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) mark_down(reg(R_S0));
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 14.0f;
    KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) FAM4_WAIT_START(8, 75);
  } else if (step_of(reg(R_S0)) == 2) {
    if (frame_counter() % SOUND_PERIOD == 0) KIT_CALL_NOADDR_WITH(9, psp_func_09B41820, kit::reg(R_S0), 81, SOUND_JOINT);
    if (frame_counter() % SOUND_PERIOD == 68) KIT_CALL_NOADDR_WITH(10, psp_func_09B41820, kit::reg(R_S0), 82, SOUND_JOINT);
    KIT_CALL_NOADDR_WITH(11, family4_emit_periodic_effect, kit::reg(R_S0), kind_52_85(reg(R_S0)) ? 1 : 0);
    FAM4_WAIT_COUNT(12);
  } else if (step_of(reg(R_S0)) == 3) {
    if (fade_out_ended(reg(R_S0))) FAM4_CHANGE(13, 5, 4, 4);
  }
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3e440 fam4_g6_sub1_wait_fade: a0 = actor. Motion 33, then motion 31 for 1800 counted frames,
// the fade-out and the hand-over to (5, 4).
KIT_BODY(fam4_g6_sub1_wait_fade) {
  KIT_BEGIN(fam4_g6_sub1_wait_fade);
  open_step_frame();
  KIT_CALL_NOADDR_WITH(1, actor_init_bytes_1206_1522, kit::reg(R_S0), 1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 33, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_gauge1_end, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, actor_clear_halfwords_1108_1220, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_stopped(reg(R_S0))) FAM4_WAIT_START(5, 31);
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(6, family4_emit_periodic_effect, kit::reg(R_S0), 0);
    FAM4_WAIT_COUNT(7);
  } else if (step_of(reg(R_S0)) == 3) {
    if (fade_out_ended(reg(R_S0))) FAM4_CHANGE(8, 5, 4, 4);
  }
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

#undef FAM4_WAIT_COUNT
#undef FAM4_WAIT_START

// 0x09b3e918 fam4_action_pick_group6_entry: a0 = actor. Kinds 51 and 84 go to (6, 4). Another
// actor looks for the first kind-61 actor of the task's table whose mode byte +484 is its own and
// goes to (6, 5), (6, 6), (6, 7) or (6, 8) by how many kind-61 actors of other mode bytes come
// before it; without one it stays and looks again next frame.
KIT_BODY(fam4_action_pick_group6_entry) {
  KIT_BEGIN(fam4_action_pick_group6_entry);
  open_step_frame();
  if (kind_51_84(reg(R_S0))) {
    FAM4_CHANGE(1, 6, 4, 0);
    goto leave;
  }
  {
    const u32 table = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    const u32 mine = psp_load_u8(reg(R_S0) + GAME_ACTOR_SLOT_INDEX);
    u32 ahead = 0;
    for (u32 i = 0; i < TASK_ACTOR_SLOTS_COUNT; ++i) {
      const u32 other = psp_load_u32(table + TASK_ACTOR_SLOTS_ACTORS + 4 * i);
      if (other == 0 || kind_of(other) != PLACED_KIND) continue;
      if (psp_load_u8(other + GAME_ACTOR_SLOT_INDEX) != mine) {
        ahead = kit::add(ahead, 1) & 0xFF;
        continue;
      }
      reg(R_V1) = ahead >= 3 ? 8 : kit::add(ahead, 5);
      goto pick;
    }
  }
  goto leave;
pick:
  FAM4_CHANGE(2, 6, reg(R_V1), 0);
leave:
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3f090 fam4_action_wait_flag330: a0 = actor. Motion 1 hidden until progress flag 330 is set,
// then shown again and (0, 1).
KIT_BODY(fam4_action_wait_flag330) {
  KIT_BEGIN(fam4_action_wait_flag330);
  open_step_frame();
  if (step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, actor_reset_size_percent, kit::reg(R_S0));
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    set_visible(reg(R_S0), false);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    flag_args(FLAG_PLACED_DONE);
    KIT_CALL_NOADDR(3, eboot::progress_flag_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 2);
      set_visible(reg(R_S0), true);
      KIT_CALL_NOADDR_WITH(4, family4_finish_action, kit::reg(R_S0));
    }
  }
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3f578 fam4_action_timed_wait_flag342: a0 = actor. Hidden for 799 frames, then shown and,
// once progress flag 342 is set, (0, 42).
KIT_BODY(fam4_action_timed_wait_flag342) {
  KIT_BEGIN(fam4_action_timed_wait_flag342);
  open_step_frame();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, AREA_MARK);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, AREA_MARK);
  if (step_of(reg(R_S0)) == 0) {
    set_visible(reg(R_S0), false);
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMED_WAIT);
  } else if (step_of(reg(R_S0)) == 1) {
    if (kit::as_signed(count_down_1044(reg(R_S0))) < 0) {
      set_visible(reg(R_S0), true);
      set_step(reg(R_S0), 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    flag_args(FLAG_LEAP_DONE);
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if (reg(R_V0) == 1) {
      set_visible(reg(R_S0), true);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
      FAM4_CHANGE(2, 0, 42, 0);
    }
  }
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
