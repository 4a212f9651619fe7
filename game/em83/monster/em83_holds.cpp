// The em83 loop-hold action (an entry motion, a looping hold for three loops or a preset number of
// frames, two exit motions) and four timed hold actions that hold a motion for a preset count and
// then change the action, repeating the change while permitted. Once per frame while the action
// is current. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;

constexpr u32 LOOP_HOLD_STEPS = 6;
constexpr u32 LOOPS = 3;
constexpr u32 TIMED_OBJECT_KIND = 1, TIMED_OBJECT_VALUE = 34;
constexpr f32 TIMED_OBJECT_SIZE = 150.0f, TIMED_OBJECT_HEIGHT = 3.0f;
// The loop hold's motions: entry, hold, first exit, second exit, by the variant's low bit.
constexpr u32 ENTRY[2] = {74, 69}, HOLD[2] = {75, 70}, EXIT_1[2] = {128, 129}, EXIT_2[2] = {124, 71};

bool by_loops(u32 v) { return v == 0 || v == 1; }
bool by_frames(u32 v) { return v == 2 || v == 3; }

}  // namespace

// 0x09d236a8 em83_loop_hold_action: a0 the actor, a1 the variant (a signed halfword). 16-byte
// frame: s0 the variant +4, s1 the actor +8, ra +12; the step cases run in it and leave through the
// shared return (0x09d239a8 reloads ra, 0x09d239ac restores the rest).
KIT_ENTRIES(em83_loop_hold_action, inner(0x09d236e8), inner(0x09d237b0), inner(0x09d237fc),
            inner(0x09d238ac), inner(0x09d23900), inner(0x09d23984), inner(0x09d239a8), inner(0x09d239ac));
constexpr kit::frame_layout EM83_LOOP_HOLD_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_loop_hold_action) {
  KIT_BEGIN(em83_loop_hold_action);
  KIT_FRAME_OPEN(EM83_LOOP_HOLD_ACTION_FRAME);
  reg(R_S0) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_S1) = reg(R_A0);
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) >= LOOP_HOLD_STEPS) goto ret;
  KIT_JUMP(psp_load_u32(EM83_LOOP_HOLD_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09d236e8);  // step 0: the entry motion; the count, or the timed object and effect
  set_step(reg(R_S1), 1);
  clear_flag2(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S1), ENTRY[reg(R_S0) & 1], 0, 0);
  if (by_loops(reg(R_S0))) {
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LOOPS);
  } else if (by_frames(reg(R_S0))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = TIMED_OBJECT_KIND;
    reg(R_A2) = TIMED_OBJECT_VALUE;
    reg(R_A3) = kit::trunc_w(psp_load_float(reg(R_S1) + GAME_ACTOR_LAYER0_END) / 2.0f +
                             static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER))));
    guest_regs.f[12] = TIMED_OBJECT_SIZE;
    guest_regs.f[13] = TIMED_OBJECT_HEIGHT;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S1) + GAME_ACTOR_POSITION;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, game_task::actor_emit_object_and_sound);
  }
  goto ret;

  KIT_LABEL(0x09d237b0);  // step 1: the entry motion's end, the hold motion
  if (motion_ended(reg(R_S1))) {
    set_step(reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S1), HOLD[reg(R_S0) & 1], 0, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
  }
  goto ret;

  KIT_LABEL(0x09d237fc);  // step 2: the hold, counted in frames or in loops
  if (by_frames(reg(R_S0))) {
    if (count_ran_out(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
  } else if (by_loops(reg(R_S0))) {
    if (motion_ended(reg(R_S1)) && count_ran_out(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER) != 0) {
    set_step(reg(R_S1), 3);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, kit::reg(R_S1), EXIT_1[reg(R_S0) & 1], 0,
                         0);
  }
  goto ret;

  KIT_LABEL(0x09d238ac);  // step 3: the first exit's end, the second exit
  if (motion_ended(reg(R_S1))) {
    set_step(reg(R_S1), 4);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, kit::reg(R_S1), EXIT_2[reg(R_S0) & 1], 0,
                         0);
  }
  goto ret;

  KIT_LABEL(0x09d23900);  // step 4: the second exit's end, the pair kept, the hand-over
  if (motion_ended(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER));
    if (by_frames(reg(R_S0))) {
      set_step(reg(R_S1), 5);
      MONSTER_CHANGE_ACTION_NOADDR(8, kit::reg(R_S1), 0, 22, 4);
    } else if (by_loops(reg(R_S0))) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(9, em83_end_action);
    }
  }
  goto ret;

  KIT_LABEL(0x09d23984);  // step 5: the change repeated while permitted
  if (may_change(reg(R_S1))) MONSTER_CHANGE_ACTION_NOADDR(10, kit::reg(R_S1), 0, 22, 4);

ret:
  KIT_LABEL(0x09d239a8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d239ac);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

namespace {
u32 actor() { return kit::reg(R_S0); }
constexpr u32 FRAME = 16;
constexpr u32 SPECIAL_FLOOR = 5, SPECIAL_START = 50;
}  // namespace

// 0x09d23b78 em83_timed_hold_action_a: +975 = 4 on every call; motions 75, 128, 138, then the
// count +1044 (the periodic object every frame of it), then (4, 21, 3) repeated while permitted.
// 16-byte frame: s0 the actor +8, ra +12.
KIT_BODY(em83_timed_hold_action_a) {
  KIT_BEGIN(em83_timed_hold_action_a);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 75, 0, 0);
    KIT_CALL_NOADDR_WITH(3, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_begin_action, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 128, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 138, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (count_ran_out(actor())) {
      set_step(actor(), 4);
      MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 4, 21, 3);
    }
    KIT_CALL_NOADDR_WITH(8, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  } else if (step_of(actor()) == 4) {
    KIT_CALL_NOADDR_WITH(9, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
    if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(10, ::kit::reg(R_S0), 4, 21, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d240a8 em83_timed_hold_action_b: +975 = 4 on every call; motion 76 for the count +1044, then
// (0, 20, 4) repeated while permitted; the periodic object on every call. 16-byte frame: s0 the
// actor +8, ra +12.
KIT_BODY(em83_timed_hold_action_b) {
  KIT_BEGIN(em83_timed_hold_action_b);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 76, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 20, 4);
    }
  } else if (step_of(actor()) == 2) {
    if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 20, 4);
  }
  KIT_CALL_NOADDR_WITH(7, game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23d08 em83_timed_hold_action_c: +1520 = 5 on every call; motion 96 repeated for the count
// +1914, then (2, 23, 4) with motion 96 again, repeated at each motion end while permitted.
// 16-byte frame: s0 the actor +8, ra +12.
KIT_BODY(em83_timed_hold_action_c) {
  KIT_BEGIN(em83_timed_hold_action_c);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_FLOOR);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion,
                                                    ::kit::reg(R_S0), 96, 0, 0);
    {
      // The new value is compared as computed, before it is narrowed to the halfword.
      const u32 left = kit::sub(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_SLOT_SOURCE)), 1);
      psp_store_u16(actor() + GAME_ACTOR_SLOT_SOURCE, left & 0xFFFF);
      kit::reg(R_V1) = kit::as_signed(left) <= 0;
    }
    if (kit::reg(R_V1) != 0) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_REACTION_1521, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 23, 4);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor()) && may_change(actor())) {
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 96, 0, 0);
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 2, 23, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d241b0 em83_timed_hold_action_d: +975 = 3 on every call; motion 95 with +1520 kept at 5 or
// more, then (4, 13, 3) repeated while permitted. 16-byte frame: s0 the actor +8, ra +12.
KIT_BODY(em83_timed_hold_action_d) {
  KIT_BEGIN(em83_timed_hold_action_d);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 95, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_START);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  } else if (step_of(actor()) == 1 || step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) < SPECIAL_FLOOR) {
      psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_FLOOR);
    }
    if (step_of(actor()) == 1) {
      if (motion_ended(actor())) {
        set_step(actor(), 2);
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 13, 3);
      }
    } else if (may_change(actor())) {
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 13, 3);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
