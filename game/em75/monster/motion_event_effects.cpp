// The em75 motion-event handlers that do more than fire at fixed frames: the joint-37 effects of
// motions 1020 and 1021, the countdown and phase handlers of motions 1031 to 1051, and the
// countdown and flag-gated handlers of motions 1054 to 1083. Each runs in the dispatcher's frame
// with the actor in s2 and leaves through the dispatcher's exit. Guest code: only with the CPU
// token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/motion_event_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using events::EFFECTS_ON;
using events::KIND_75;
using events::KIND_81;

namespace {

constexpr u32 JOINT_37 = 37;
// The joint handlers' locals in the dispatcher's frame: the offset, the matrix copy and the point.
constexpr u32 OFFSET_AT = 16, MATRIX_AT = 32, POINT_AT = 96;
constexpr f32 OFFSET[4] = {0.0f, 30.0f, 100.0f, 0.0f};
constexpr u32 PHASE_MASK = 31;
constexpr u32 PHASE_POINT_AT = 16;  // motions 1034 and 1037: the copied position

u32 frame_at(u32 offset) { return kit::add(kit::reg(R_SP), offset); }

}  // namespace

// P := joint 37's position (model_joint_position_get(s2, P, 37)).
#define EM75_JOINT_37_POINT(N)                 \
  reg(R_A0) = reg(R_S2);                       \
  reg(R_A1) = frame_at(POINT_AT);              \
  reg(R_A2) = JOINT_37;                        \
  KIT_CALL_NOADDR(N, eboot::model_joint_position_get)
// spawn_class02_on_entity(s2, 0, 9, WHICH, P, 1.0).
#define EM75_CLASS02_AT_P(N, WHICH)            \
  reg(R_A0) = reg(R_S2);                       \
  reg(R_A1) = 0;                               \
  reg(R_A2) = 9;                               \
  reg(R_A3) = (WHICH);                         \
  reg(R_T0) = frame_at(POINT_AT);              \
  guest_regs.f[12] = 1.0f;                     \
  KIT_CALL_NOADDR(N, game_sub::spawn_class02_on_entity)
// managed_object_spawn_class_b(s2, WHICH).
#define EM75_CLASS15(N, WHICH)                 \
  reg(R_A0) = reg(R_S2);                       \
  reg(R_A1) = (WHICH);                         \
  KIT_CALL_NOADDR(N, game_sub::managed_object_spawn_class_b)

// 0x09d37aa0 em75_motion_events_1020: a0 the kind; kind 75 at frame 2 (scaled by the motion speed)
// two class-0x02 objects at the point 30 up and 100 ahead of joint 37 in its own orientation and a
// class-0x0d one at the actor; a class-0x15 object whenever the phase counter's low five bits are 0.
KIT_BODY(em75_motion_events_1020) {
  KIT_BEGIN(em75_motion_events_1020);
  if (reg(R_A0) == KIND_75) {
    EM75_EV_AT(1, events::speed_frame_2());
    if (reg(R_V0) != 0) {
      EM75_EV_CALL(2, eboot::actor_id666_matches_record);
      if (reg(R_V0) == 1) {
        for (u32 i = 0; i < 4; ++i) psp_store_float(frame_at(OFFSET_AT + 4 * i), OFFSET[i]);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = JOINT_37;
        KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
        for (u32 i = 0; i < 64; i += 4) psp_store_u32(frame_at(MATRIX_AT + i), psp_load_u32(reg(R_V0) + i));
        EM75_JOINT_37_POINT(4);
        for (u32 c = 0; c < 3; ++c) {
          f32 t = 0.0f;
          for (u32 row = 0; row < 3; ++row) {
            t = t + psp_load_float(frame_at(OFFSET_AT + 4 * row)) * psp_load_float(frame_at(MATRIX_AT + 16 * row + 4 * c));
          }
          psp_store_float(frame_at(POINT_AT + 4 * c), psp_load_float(frame_at(POINT_AT + 4 * c)) + t);
        }
        EM75_CLASS02_AT_P(5, 0);
        EM75_CLASS02_AT_P(6, 1);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = kit::add(reg(R_S2), GAME_ACTOR_POSITION);
        reg(R_A2) = 34;
        guest_regs.f[12] = 10.0f;
        KIT_CALL_NOADDR(7, game_sub::spawn_class0d_at_position_if_matched);
      }
    }
    if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & PHASE_MASK) == 0) {
      EM75_CLASS15(8, 2);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d37c40 em75_motion_events_1021: a0 the kind; kind 75 at frame 28, or else 60, or else 100,
// a burst at joint 37: a class-0x15, a class-0x02 and a class-0x0d object.
KIT_BODY(em75_motion_events_1021) {
  KIT_BEGIN(em75_motion_events_1021);
  if (reg(R_A0) == KIND_75) {
    EM75_EV_AT(1, 28.0f);
    if (reg(R_V0) == 0) {
      EM75_EV_AT(2, 60.0f);
      if (reg(R_V0) == 0) {
        EM75_EV_AT(3, 100.0f);
      }
    }
    if (reg(R_V0) != 0) {
      EM75_EV_CALL(4, eboot::actor_id666_matches_record);
      if (reg(R_V0) == 1) {
        EM75_CLASS15(5, 1);
        EM75_JOINT_37_POINT(6);
        EM75_CLASS02_AT_P(7, 0);
        reg(R_A0) = frame_at(POINT_AT);
        reg(R_A1) = 20;
        guest_regs.f[12] = 4.0f;
        KIT_CALL_NOADDR(8, game_sub::spawn_class0d_at_position);
      }
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d37d28 em75_motion_events_1031: the flags into v1, then as 1032.
KIT_BODY(em75_motion_events_1031) {
  KIT_ENTER(em75_motion_events_1031);
  reg(R_V1) = events::motion_flags();
  KIT_TAIL(em75_motion_events_1032);
}

// 0x09d37d2c em75_motion_events_1032: v1 the flags; while bit 0x20 is set, the countdown on every
// update, restarting in 10 to 29.
KIT_BODY(em75_motion_events_1032) {
  KIT_BEGIN(em75_motion_events_1032);
  if ((reg(R_V1) & EFFECTS_ON) != 0) {
    EM75_RANDOM_COUNTDOWN(1, 10, 20, 0);
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d37d90 em75_motion_events_1034: motions 1034 and 1037; the phase effect at the overlay's
// fixed position on every update.
KIT_BODY(em75_motion_events_1034) {
  KIT_BEGIN(em75_motion_events_1034);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(frame_at(PHASE_POINT_AT + i), psp_load_u32(EM75_PHASE_EFFECT_POINT + i));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 37;
  reg(R_A2) = frame_at(PHASE_POINT_AT);
  guest_regs.f[12] = 1.6f;
  KIT_CALL_NOADDR(1, game_task::behaviour_call_by_state_phase);
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d382a8 em75_motion_events_1051: v1 the kind; task objects by kind at fixed frames; while bit
// 0x20 is set, the countdown in frames [108, 180) and the mode-1 effect at the first of frames
// 114, 238 and 284 crossed.
KIT_BODY(em75_motion_events_1051) {
  KIT_BEGIN(em75_motion_events_1051);
  if (reg(R_V1) == KIND_81) {
    EM75_EV_AT(1, 122.0f);
    if (reg(R_V0) != 0) {
      EM75_TASK_A(2, 14);
    }
    EM75_EV_AT(3, 258.0f);
    if (reg(R_V0) != 0) {
      EM75_TASK_A(4, 14);
    }
  } else {
    EM75_EV_AT(5, 238.0f);
    if (reg(R_V0) != 0) {
      EM75_TASK_A(6, 13);
    }
    EM75_EV_AT(7, 284.0f);
    if (reg(R_V0) != 0) {
      EM75_TASK_A(8, 13);
    }
    EM75_EV_AT(9, 150.0f);
    if (reg(R_V0) != 0) {
      EM75_TASK_A(10, 14);
    }
  }
  if ((events::motion_flags() & EFFECTS_ON) != 0) {
    EM75_EV_REACHED(11, 108.0f);
    if (reg(R_V0) != 0) {
      EM75_EV_REACHED(12, 180.0f);
      if (reg(R_V0) == 0) {
        EM75_RANDOM_COUNTDOWN(13, 10, 20, 0);
      }
    }
    EM75_EV_AT(14, 114.0f);
    if (reg(R_V0) == 0) {
      EM75_EV_AT(15, 238.0f);
      if (reg(R_V0) == 0) {
        EM75_EV_AT(16, 284.0f);
      }
    }
    if (reg(R_V0) != 0) {
      EM75_EFFECT(17, 1);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// em75_spawn_class23_on_entity(s2, 0, 0, 1.0).
#define EM75_CLASS23_PLAIN(N)       \
  reg(R_A0) = reg(R_S2);            \
  reg(R_A1) = 0;                    \
  reg(R_A2) = 0;                    \
  guest_regs.f[12] = 1.0f;          \
  KIT_CALL_NOADDR(N, em75_spawn_class23_on_entity)

// 0x09d385fc em75_motion_events_1054: v1 the flags; the mode-1 effect at frame 142 while bit 0x20
// is set; at frame 132 a task object by kind with the class-0x23 object (kind 81 only in action
// (0, 4)).
KIT_BODY(em75_motion_events_1054) {
  KIT_BEGIN(em75_motion_events_1054);
  if ((reg(R_V1) & EFFECTS_ON) != 0) {
    EM75_EV_AT(1, 142.0f);
    if (reg(R_V0) != 0) {
      EM75_EFFECT(2, 1);
    }
  }
  EM75_EV_AT(3, 132.0f);
  if (reg(R_V0) != 0) {
    if (events::kind() == KIND_81) {
      EM75_TASK_A(4, 30);
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 0;
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 1) {
        EM75_CLASS23_PLAIN(6);
      }
    } else {
      EM75_TASK_A(7, 17);
      EM75_CLASS23_PLAIN(8);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// In range [A, B) of layer 0 (B tested only when A is reached): v0 non-zero.
#define EM75_IN_RANGE(N, A, B)      \
  EM75_EV_REACHED(N##0, A);         \
  if (reg(R_V0) != 0) {             \
    EM75_EV_REACHED(N##1, B);       \
    reg(R_V0) = reg(R_V0) == 0;     \
  }

// 0x09d38854 em75_motion_events_1062: a0 the flags; while bit 0x20 is set, the countdown in frames
// [0, 80) restarting at 50, and the mode-1 effect at frame 18.
KIT_BODY(em75_motion_events_1062) {
  KIT_BEGIN(em75_motion_events_1062);
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_IN_RANGE(1, 0.0f, 80.0f);
    if (reg(R_V0) != 0) {
      EM75_COUNTDOWN(2, 50, 0);
    }
    EM75_EV_AT(3, 18.0f);
    if (reg(R_V0) != 0) {
      EM75_EFFECT(4, 1);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d38bfc em75_motion_events_1080: a0 the flags; while bit 0x20 is set, the countdown in frames
// [60, 180) or else [230, 360), restarting in 15 to 49.
KIT_BODY(em75_motion_events_1080) {
  KIT_BEGIN(em75_motion_events_1080);
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_IN_RANGE(1, 60.0f, 180.0f);
    if (reg(R_V0) == 0) {
      EM75_IN_RANGE(2, 230.0f, 360.0f);
    }
    if (reg(R_V0) != 0) {
      EM75_RANDOM_COUNTDOWN(3, 15, 35, 0);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d38d1c em75_motion_events_1083: a0 the kind; kind 81 class-0x0d effects at frames 10, 52 and
// 78; while bit 0x20 is set, the countdown in frames [0, 120) restarting at 30 in mode 1, and the
// mode-1 effect at frame 200.
KIT_BODY(em75_motion_events_1083) {
  KIT_BEGIN(em75_motion_events_1083);
  if (reg(R_A0) == KIND_81) {
    EM75_EV_AT(1, 10.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(2, 25, 4, 5.5f);
    }
    EM75_EV_AT(3, 52.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(4, 11, 4, 5.5f);
    }
    EM75_EV_AT(5, 78.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(6, 19, 4, 5.5f);
    }
  }
  if ((events::motion_flags() & EFFECTS_ON) != 0) {
    EM75_IN_RANGE(7, 0.0f, 120.0f);
    if (reg(R_V0) != 0) {
      EM75_COUNTDOWN(8, 30, 1);
    }
    EM75_EV_AT(9, 200.0f);
    if (reg(R_V0) != 0) {
      EM75_EFFECT(10, 1);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

}  // namespace game::em75
