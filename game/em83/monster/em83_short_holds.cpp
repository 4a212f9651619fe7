// More em83 timed holds (motion 96 on the halfword count, motion 97 on the word count in two modes,
// motion 60 up to its frame 52 and then motion 76) and the short motion actions (motions 121 and
// 124, motion 124 alone, motion 98). Once per frame while the action is current; 16-byte frames,
// ra +12 and the actor in s0 at +8 (the mode in s1 at +4 where a handler keeps one). Main thread
// only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16;
constexpr u32 SPECIAL_FLOOR = 5;
constexpr u32 TIMED_OBJECT_KIND = 1, TIMED_OBJECT_VALUE = 34;
constexpr f32 TIMED_OBJECT_SIZE = 150.0f, TIMED_OBJECT_HEIGHT = 3.0f;
constexpr u32 TURN_FLAG = 0x20000;
constexpr f32 SWITCH_FRAME = 52.0f;

}  // namespace

// 0x09d242e0 em83_timed_hold_action_e: +1520 = 5 on every call; motion 96 repeated for the count
// +1914, then (2, 23, 4) with motion 96 again, repeated at each motion end while permitted.
KIT_BODY(em83_timed_hold_action_e) {
  KIT_BEGIN(em83_timed_hold_action_e);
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
      reg(R_V1) = kit::as_signed(left) <= 0;
    }
    if (reg(R_V1) != 0) {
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

// 0x09d24420 em83_timed_hold_action_f: a0 the actor, a1 the mode (low byte, kept in s1). Motion
// 97 for the count +1044, then the slot triple and (4, 27, 3) in mode 1 or (4, 8, 3) otherwise,
// repeated while permitted; mode 1 starts with a timed object and an emitted object with sound,
// any other mode sets +975 = 4 and makes the periodic object on every call. 16-byte frame: s1 the
// mode +4, s0 the actor +8, ra +12.
KIT_BODY(em83_timed_hold_action_f) {
  KIT_BEGIN(em83_timed_hold_action_f);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame_s1(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_FLOOR);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_begin_action, ::kit::reg(R_S0));
    if (reg(R_S1) == 1) {
      reg(R_A0) = actor();
      reg(R_A1) = TIMED_OBJECT_KIND;
      reg(R_A2) = TIMED_OBJECT_VALUE;
      reg(R_A3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +
                               static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))));
      guest_regs.f[12] = TIMED_OBJECT_SIZE;
      guest_regs.f[13] = TIMED_OBJECT_HEIGHT;
      KIT_CALL_NOADDR(5, game_sub::spawn_class18);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_emit_object_and_sound, ::kit::reg(R_S0),
                           actor() + GAME_ACTOR_POSITION, 0);
    }
  } else if (step_of(actor()) == 1) {
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 4, reg(R_S1) == 1 ? 27 : 8, 3);
    }
  } else if (step_of(actor()) == 2) {
    if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(9, ::kit::reg(R_S0), 4,
                                                          reg(R_S1) == 1 ? 27 : 8, 3);
  }
  if (reg(R_S1) != 1) KIT_CALL_NOADDR_WITH(10, game_task::kind_scaled_behaviour_call,
                                           ::kit::reg(R_S0), 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25470 em83_timed_hold_action_g: +1522 = 5 on every call; motion 60 with flag 0x20000 until
// its frame 52, then motion 76 (blend 12) for the count +1044, then (0, 21, 4) repeated while
// permitted.
KIT_BODY(em83_timed_hold_action_g) {
  KIT_BEGIN(em83_timed_hold_action_g);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, ::kit::reg(R_S0));
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 60, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, ::kit::reg(R_S0), TURN_FLAG);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = SWITCH_FRAME;
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 76, 12, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_flags_clear, ::kit::reg(R_S0), TURN_FLAG);
    }
  } else if (step_of(actor()) == 2) {
    if (count_ran_out(actor())) {
      set_step(actor(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, 21, 4);
    }
  } else if (step_of(actor()) == 3) {
    if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(9, ::kit::reg(R_S0), 0, 21, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d249f0 em83_motion_chain_action_c: motion 121 (blend 12) and motion 124 in stance 0, then
// the end (0), the new pair recorded as the previous one and all movement stopped.
KIT_BODY(em83_motion_chain_action_c) {
  KIT_BEGIN(em83_motion_chain_action_c);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 121, 12, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, em83_end_action, ::kit::reg(R_S0), 0);
      psp_store_u8(actor() + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor() + GAME_ACTOR_ACTION_SET));
      psp_store_u8(actor() + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER));
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d250b8 em83_one_motion_action_h: motion 124 in stance 1, then the end (0).
KIT_BODY(em83_one_motion_action_h) {
  KIT_BEGIN(em83_one_motion_action_h);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), 1, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24fb8 em83_action_motion98: +1520 = 5 on every call; motion 98 with +1206 = 2, then +1206
// = 0, the slot triple and (4, 13, 3), repeated while permitted.
KIT_BODY(em83_action_motion98) {
  KIT_BEGIN(em83_action_motion98);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_FLOOR);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 98, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
  } else if (step_of(actor()) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, 13, 3);
    }
  } else if (step_of(actor()) == 2) {
    if (may_change(actor())) MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, 13, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
