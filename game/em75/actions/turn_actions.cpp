// The em75 monster's turning actions of group 1: facing the target, the short motions, the turn
// sequence with its table of step functions, the turns with turning motions, the turn that
// makes a task object, and the wide turning lunge. Each runs once a frame as its action's
// handler, by the step byte +469. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/turn_motion_record.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 KIND_75 = 75, KIND_76 = 76, KIND_81 = 81, KIND_88 = 88;
constexpr u32 SHORT_TURN_FLAG = 0x20000;  // in the low word of the 64-bit flag set
constexpr u32 SHORT_TURN_CODE = 1002;     // layer 0 on motion 2, the short turning motion
constexpr u32 SEQUENCE_STEPS = 6;

// The turn sequence's frame, which its steps run in: 16 bytes, s0 +8, ra +12.
constexpr u32 SEQ_FRAME = 16, SEQ_S0 = 8, SEQ_RA = 12;
// The turn in place's 32-byte frame: s0 +0, s1 (the record) +4, ra +12, the step +16 and the
// remaining turn +20.
constexpr u32 PLACE_FRAME = 32, FRAME_PLACE_STEP = 16, FRAME_PLACE_LEFT = 20;
// The lunge's 176-byte frame: s0 +0, ra +12, the angle triple +16, its radians +32, the matrix
// +48, the vector ahead +112, the point ahead +128 and the turn +144.
constexpr u32 LUNGE_FRAME = 176, FRAME_LUNGE_TRIPLE = 16, FRAME_LUNGE_RADIANS = 32, FRAME_LUNGE_MATRIX = 48, FRAME_LUNGE_VECTOR = 112,
              FRAME_LUNGE_POINT = 128, FRAME_LUNGE_TURN = 144;

bool kind_75_or_81(u32 m) { return kind_of(m) == KIND_75 || kind_of(m) == KIND_81; }
bool kind_76_or_88(u32 m) { return kind_of(m) == KIND_76 || kind_of(m) == KIND_88; }
u32 sp_at(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 motion_code(u32 m) { return psp_load_u16(m + GAME_ACTOR_MOTION_ID); }
// The remaining turn lies within one step either way: (d + s) cut to 16 bits below 2 s.
bool within_step(u32 d, u32 s) { return (kit::add(d, s) & 0xFFFF) < kit::mul(2, s); }

}  // namespace

// 0x09d280a0 em75_face_target_action: a0 the monster. Motion 3 while turning toward the target,
// then motion 1 with the timer at 10; the finish once the animator's gate is clear.
KIT_BODY(em75_face_target_action) {
  KIT_BEGIN(em75_face_target_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_and_walk_distance, ::kit::reg(R_S0), 64,
                         0);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
      set_timer(monster(), 10);
    }
  } else if (step_of(monster()) == 2) {
    if (!animation_gated(monster())) {
      KIT_CALL_NOADDR_WITH(4, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28170 em75_face_target_b_action: a0 the monster. Motion 10 while turning toward the
// target; then motion 17 to its end for kinds 75 and 81 at status 0 (finish into resting action
// 2), else the finish at once.
KIT_BODY(em75_face_target_b_action) {
  KIT_BEGIN(em75_face_target_b_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 10, 0, 0);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_turn_and_walk_distance, ::kit::reg(R_S0), 64,
                         0);
    if ((reg(R_V0) & 0xFF) == 1) {
      if (kind_75_or_81(monster()) && psp_load_u8(monster() + GAME_ACTOR_STATUS) == 0) {
        set_step(monster(), 2);
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 146);
      } else {
        KIT_CALL_NOADDR_WITH(4, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      }
    }
  } else if (step_of(monster()) == 2) {
    if (played_out(monster())) {
      KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 2, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28bc0 em75_short_motion_action: a0 the monster, a1 the variant (low byte non-zero:
// motion 4, else motion 9), blended by kind; the finish when it ends.
KIT_BODY(em75_short_motion_action) {
  KIT_BEGIN(em75_short_motion_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    if ((reg(R_S1) & 0xFF) != 0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 4,
                           kind_76_or_88(monster()) ? 10 : 6, 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 9,
                           kind_76_or_88(monster()) ? 10 : 8, 0);
    }
  } else if (step_of(monster()) == 1) {
    if (played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28a38 em75_turn_sequence_action: a0 the monster. Opens the frame the steps run in (s0 the
// monster, a2 the step) and jumps to the step's code through the table; a step of 6 or more goes
// straight to the shared tail. The steps and the tail are entries of this body; the table's words
// are their addresses.
KIT_ENTRIES(em75_turn_sequence_action, inner(0x09d28a70), inner(0x09d28a9c), inner(0x09d28ae4), inner(0x09d28b10),
            inner(0x09d28b5c), inner(0x09d28b94), inner(0x09d28bac), inner(0x09d28bb0));
constexpr kit::frame_layout EM75_TURN_SEQUENCE_ACTION_FRAME{SEQ_FRAME, {{R_RA, SEQ_RA}, {R_S0, SEQ_S0}}};
KIT_BODY(em75_turn_sequence_action) {
  KIT_BEGIN(em75_turn_sequence_action);
  KIT_FRAME_OPEN(EM75_TURN_SEQUENCE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = step_of(monster());
  if (reg(R_A2) < SEQUENCE_STEPS) KIT_JUMP(psp_load_u32(EM75_TURN_SEQUENCE_STEPS + 4 * reg(R_A2)));
  goto tail;

  // 0x09d28a70 em75_turn_sequence_step0: motion 31, then on into step 1's code.
  KIT_LABEL(0x09d28a70);  // em75_turn_sequence_step0
  set_step(monster(), kit::add(reg(R_A2), 1) & 0xFF);
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  clear_start_bit(monster());
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 31;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  // The call returns into step 1's code: its resume is 0x09d28a9c (em75_turn_sequence_step1),
  // motion 17 at 0.7 speed once motion 31 has ended.
  KIT_CALL(0x09d28a94, game_task::actor_set_motion);
  if (played_out(monster())) {
    set_step(monster(), kit::add(step_of(monster()), 1) & 0xFF);
    psp_store_float(monster() + GAME_ACTOR_MOTION_SPEED, std::bit_cast<f32>(0x3F333333u));
    KIT_CALL_NOADDR_WITH(201, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
  }
  goto tail;

  // 0x09d28ae4 em75_turn_sequence_step2: on once layer 0 crosses frame 40.
  KIT_LABEL(0x09d28ae4);  // em75_turn_sequence_step2
  EM75_FRAME_WINDOW(301, 40.0f);
  if (reg(R_V0) != 0) set_step(monster(), kit::add(step_of(monster()), 1) & 0xFF);
  goto tail;

  // 0x09d28b10 em75_turn_sequence_step3: the turn toward the target, then motion 32 at normal
  // speed.
  KIT_LABEL(0x09d28b10);  // em75_turn_sequence_step3
  KIT_CALL_NOADDR_WITH(401, ::game::game_task::actor_turn_and_walk_distance, ::kit::reg(R_S0), 64,
                       0);
  if ((reg(R_V0) & 0xFF) == 1) {
    set_step(monster(), kit::add(step_of(monster()), 1) & 0xFF);
    psp_store_float(monster() + GAME_ACTOR_MOTION_SPEED, 1.0f);
    KIT_CALL_NOADDR_WITH(402, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 32, 0, 0);
  }
  goto tail;

  // 0x09d28b5c em75_turn_sequence_step4: once motion 32 has ended, motion 1 with the timer at 10.
  KIT_LABEL(0x09d28b5c);  // em75_turn_sequence_step4
  if (played_out(monster())) {
    set_step(monster(), kit::add(reg(R_A2), 1) & 0xFF);
    KIT_CALL_NOADDR_WITH(501, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
    set_timer(monster(), 10);
  }
  goto tail;

  // 0x09d28b94 em75_turn_sequence_step5: the finish once the animator's gate is clear; then the
  // shared tail (0x09d28bac reloads ra, 0x09d28bb0 restores s0 and closes the frame).
  KIT_LABEL(0x09d28b94);  // em75_turn_sequence_step5
  if (!animation_gated(monster())) {
    KIT_CALL_NOADDR_WITH(601, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }
tail:;
  KIT_LABEL(0x09d28bac);  // em75_turn_sequence_tail
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d28bb0);  // em75_turn_sequence_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28288 em75_turn_with_motion_action: a0 the monster, a1 the variant (non-zero: the
// airborne mode 4 and the group-2 finish). The actor core turns with the record's motions; the
// finish on the frame it reports the turn complete.
KIT_BODY(em75_turn_with_motion_action) {
  KIT_BEGIN(em75_turn_with_motion_action);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, reg(R_S1) != 0 ? 4 : 0);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_with_motion_b, ::kit::reg(R_S0),
                         EM75_TURN_RECORD_A);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion, ::kit::reg(R_S0), EM75_TURN_RECORD_A);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_clear, ::kit::reg(R_S0), SHORT_TURN_FLAG);
      if (reg(R_S1) == 0) {
        KIT_CALL_NOADDR_WITH(4, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(5, em75_action_finish_group2, ::kit::reg(R_S0), 2);
      }
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d28370 em75_turn_in_place_action: a0 the monster. Turns itself with the record of its
// kind (s1): the step per frame from the motion speed and bonus, carried along in the window of
// a left or right turning motion (every frame of the short one); at each motion's end the finish
// when within one step, else the next turning motion.
constexpr kit::frame_layout EM75_TURN_IN_PLACE_ACTION_FRAME{
    PLACE_FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em75_turn_in_place_action) {
  KIT_BEGIN(em75_turn_in_place_action);
  KIT_FRAME_OPEN(EM75_TURN_IN_PLACE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kind_76_or_88(monster()) ? EM75_TURN_RECORD_C : EM75_TURN_RECORD_B;
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_with_motion_b, ::kit::reg(R_S0), reg(R_S1));
  } else if (step_of(monster()) == 1 && !animation_gated(monster())) {
    {
      const u32 m = monster(), r = reg(R_S1);
      const f32 bonus = static_cast<f32>(kit::as_signed(kit::add(100, psp_load_u8(m + GAME_ACTOR_TURN_STATE))));
      const f32 speed = psp_load_float(m + GAME_ACTOR_MOTION_SPEED);
      f32 s;
      if (motion_code(m) == SHORT_TURN_CODE) {
        const f32 k = (bonus * speed) / 100.0f;
        s = (static_cast<f32>(psp_load_u16(r + TURN_MOTION_RECORD_SMALL_TURN)) / (psp_load_float(m + GAME_ACTOR_LAYER0_END) * 0.5f)) * k;
      } else {
        const f32 w = (psp_load_float(r + TURN_MOTION_RECORD_WINDOW_END) - psp_load_float(r + TURN_MOTION_RECORD_WINDOW_START)) / 2.0f;
        const f32 q = static_cast<f32>(psp_load_u16(r + TURN_MOTION_RECORD_WINDOW_TURN)) / w;
        s = ((speed * bonus) / 100.0f) * q;
      }
      psp_store_u32(sp_at(FRAME_PLACE_STEP), kit::trunc_w(s));
      psp_store_u32(sp_at(FRAME_PLACE_LEFT),
                    kit::sub(psp_load_u16(m + GAME_ACTOR_TURN_TARGET), psp_load_u32(m + GAME_ACTOR_YAW) & 0xFFFF) & 0xFFFF);
    }
    if (played_out(monster())) {
      const u32 d = psp_load_u32(sp_at(FRAME_PLACE_LEFT)), small = psp_load_u16(reg(R_S1) + TURN_MOTION_RECORD_SMALL_TURN);
      if (within_step(d, psp_load_u32(sp_at(FRAME_PLACE_STEP)))) {
        KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_clear, ::kit::reg(R_S0), SHORT_TURN_FLAG);
        KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      } else if (small != 0 && (d <= small || d >= kit::sub(0x10000, small))) {
        KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, ::kit::reg(R_S0), SHORT_TURN_FLAG);
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 2, 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(6, eboot::actor_flags_clear, ::kit::reg(R_S0), SHORT_TURN_FLAG);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                             psp_load_u32(reg(R_S1) + (psp_load_u32(sp_at(FRAME_PLACE_LEFT)) < 0x8000
                                                         ? TURN_MOTION_RECORD_POSITIVE_MOTION
                                                         : TURN_MOTION_RECORD_NEGATIVE_MOTION)),
                             0, 0);
      }
    } else {
      bool turn = true;
      if (motion_code(monster()) != SHORT_TURN_CODE) {
        EM75_FRAME_REACHED(8, psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_WINDOW_START));
        turn = false;
        if (reg(R_V0) != 0) {
          EM75_FRAME_REACHED(9, psp_load_float(reg(R_S1) + TURN_MOTION_RECORD_WINDOW_END));
          turn = reg(R_V0) == 0;
        }
      }
      if (turn) {
        const u32 m = monster(), d = psp_load_u32(sp_at(FRAME_PLACE_LEFT)), s = psp_load_u32(sp_at(FRAME_PLACE_STEP));
        const u32 y = psp_load_u32(m + GAME_ACTOR_YAW);
        psp_store_u32(m + GAME_ACTOR_YAW, within_step(d, s) ? psp_load_u16(m + GAME_ACTOR_TURN_TARGET)
                                          : d < 0x8000      ? kit::add(y, s) & 0xFFFF
                                                            : kit::sub(y, s) & 0xFFFF);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28738 em75_turn_spawn_action: a0 the monster, a1 the variant (0 or 1). Motion 17 (at
// once with the task object after motions 12 and 13), the turn-rate bonus by kind and variant;
// the task object at the kind's frame; a turn toward the target until complete (finish into
// resting action 3), broken off into (0, 6) by a contact ahead.
KIT_BODY(em75_turn_spawn_action) {
  KIT_BEGIN(em75_turn_spawn_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    goto done;
  }
  if (step_of(monster()) == 1) {
    set_step(monster(), 2);
    if (motion_code(monster()) == 1012) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 1, 60);
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(2, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), monster(),
                           kind_of(monster()) == KIND_81 ? 31 : 6);
    } else if (motion_code(monster()) == 1013) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 1, 86);
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(4, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), monster(),
                           kind_of(monster()) == KIND_81 ? 31 : 6);
    } else {
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
    }
    if (kind_75_or_81(monster())) {
      if (reg(R_S1) == 1) psp_store_u8(monster() + GAME_ACTOR_TURN_STATE, 30);
      else if (reg(R_S1) == 0) psp_store_u8(monster() + GAME_ACTOR_TURN_STATE, 20);
    } else if (reg(R_S1) == 1) {
      psp_store_u8(monster() + GAME_ACTOR_TURN_STATE, 20);
    }
    goto done;
  }
  if (step_of(monster()) == 2) {
    EM75_FRAME_WINDOW(6, kind_75_or_81(monster()) ? 40.0f : 70.0f);
    if (reg(R_V0) != 0) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(7, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), monster(),
                           kind_of(monster()) == KIND_81 ? 31 : 6);
    }
  } else if (step_of(monster()) != 3) {
    goto done;
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(8, em75_contact_sector_test);
  if (reg(R_V0) != 0) {
    MONSTER_CHANGE_ACTION_NOADDR(9, ::kit::reg(R_S0), 0, 6, 1);
  } else {
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_turn_and_walk_distance, ::kit::reg(R_S0), 64,
                         0);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(monster(), kit::add(step_of(monster()), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(11, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 1, 0);
    }
  }
done:
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// A rotation of the lunge's matrix in place by the radians at FRAME_LUNGE_RADIANS + OFFSET.
#define EM75_LUNGE_ROTATE(N, ROUTINE, OFFSET)                              \
  reg(R_A0) = sp_at(FRAME_LUNGE_MATRIX);                                         \
  reg(R_A1) = reg(R_A0);                                                   \
  guest_regs.f[12] = psp_load_float(sp_at(FRAME_LUNGE_RADIANS + (OFFSET)));      \
  KIT_CALL_NOADDR(N, ROUTINE)

// 0x09d28cb8 em75_wide_turn_lunge_action: a0 the monster. The set-up aims from the point 1100
// ahead toward the target, a quarter to three quarters of a turn, with the turning motion of its
// side and a forward speed of 22 that dies away; then the turn by an even share a frame up to
// frame 106, the move while the speed lasts, and the finish into resting action 3 at the end.
constexpr kit::frame_layout EM75_WIDE_TURN_LUNGE_ACTION_FRAME{
    LUNGE_FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em75_wide_turn_lunge_action) {
  KIT_BEGIN(em75_wide_turn_lunge_action);
  KIT_FRAME_OPEN(EM75_WIDE_TURN_LUNGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(monster()) == 0) {
    start_fields(monster());
    psp_store_u32(sp_at(FRAME_LUNGE_TRIPLE), 0);
    psp_store_u32(sp_at(FRAME_LUNGE_TRIPLE + 4), psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(sp_at(FRAME_LUNGE_TRIPLE + 8), 0);
    reg(R_A0) = sp_at(FRAME_LUNGE_RADIANS);
    reg(R_A1) = sp_at(FRAME_LUNGE_TRIPLE);
    KIT_CALL_NOADDR(1, em75_angles_to_radians);
    reg(R_A0) = sp_at(FRAME_LUNGE_MATRIX);
    KIT_CALL_NOADDR(2, em75_matrix_identity);
    EM75_LUNGE_ROTATE(3, em75_matrix_rotate_y, 4);
    EM75_LUNGE_ROTATE(4, em75_matrix_rotate_x, 0);
    EM75_LUNGE_ROTATE(5, em75_matrix_rotate_z, 8);
    psp_store_float(sp_at(FRAME_LUNGE_VECTOR), 0.0f);
    psp_store_float(sp_at(FRAME_LUNGE_VECTOR + 4), 0.0f);
    psp_store_float(sp_at(FRAME_LUNGE_VECTOR + 8), 1100.0f);
    psp_store_float(sp_at(FRAME_LUNGE_VECTOR + 12), 1.0f);
    for (u32 j = 0; j < 3; ++j) {
      f32 p = 0.0f;
      for (u32 h = 0; h < 3; ++h) {
        const f32 term = psp_load_float(sp_at(FRAME_LUNGE_VECTOR + 4 * h)) * psp_load_float(sp_at(FRAME_LUNGE_MATRIX + 16 * h + 4 * j));
        p = h == 0 ? term : p + term;
      }
      psp_store_float(sp_at(FRAME_LUNGE_POINT + 4 * j), p);
    }
    psp_store_float(sp_at(FRAME_LUNGE_POINT), psp_load_float(sp_at(FRAME_LUNGE_POINT)) + psp_load_float(monster() + GAME_ACTOR_POSITION));
    psp_store_float(sp_at(FRAME_LUNGE_POINT + 8),
                    psp_load_float(sp_at(FRAME_LUNGE_POINT + 8)) + psp_load_float(monster() + GAME_ACTOR_POSITION_Z));
    reg(R_A0) = monster();
    reg(R_A1) = sp_at(FRAME_LUNGE_POINT);
    reg(R_A2) = monster() + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(6, game_task::yaw_between_points);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    {
      u32 d = kit::sub(psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF;
      if (d < 0x4000) d = 0x4000;
      if (d > 0xC000) d = 0xC000;
      psp_store_u32(sp_at(FRAME_LUNGE_TURN), d);
    }
    if (psp_load_u32(sp_at(FRAME_LUNGE_TURN)) >= 0x8001) {
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 8, 0);
      psp_store_u32(sp_at(FRAME_LUNGE_TURN), kit::neg(kit::sub(0x10000, psp_load_u32(sp_at(FRAME_LUNGE_TURN))) & 0xFFFF));
    } else {
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 13, 8, 0);
    }
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN,
                  static_cast<u32>(kit::as_signed(psp_load_u32(sp_at(FRAME_LUNGE_TURN))) / 53));
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY + 4, 0.0f);
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 22.0f);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(9, eboot::actor_clear_acceleration);
    psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 8, std::bit_cast<f32>(0xBE2D4AD5u));
  } else if (step_of(monster()) == 1 && !animation_gated(monster())) {
    EM75_FRAME_REACHED(10, 106.0f);
    if (reg(R_V0) == 0) {
      psp_store_u32(monster() + GAME_ACTOR_YAW,
                    kit::add(psp_load_u32(monster() + GAME_ACTOR_YAW), psp_load_u32(monster() + EM75_MONSTER_SCENE_TURN)) & 0xFFFF);
    }
    if (psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) > 0.0f) {
      reg(R_A0) = monster();
      reg(R_A1) = monster() + EM75_MONSTER_MOVE_ANGLES;
      KIT_CALL_NOADDR(11, game_task::actor_move_and_accelerate);
    }
    if (played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(12, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 1, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
