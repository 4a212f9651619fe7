// The em75 motion-event handlers that only fire at fixed frames of layer 0: class-0x0d and
// class-0x14 effects at body points, em75 and class-07 task objects and the class-0x3e object,
// for the motion codes 1013 to 1052 and 1057 to 1102. Each runs in the dispatcher's frame with the
// actor in s2 and leaves through the dispatcher's exit. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em75.h"

#include "game/em75/monster/motion_event_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em75 {

using kit::reg;
using events::KIND_75;
using events::KIND_81;

namespace {

bool action_is(u32 group, u32 index) {
  return psp_load_u8(events::actor() + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(events::actor() + GAME_ACTOR_ACTION_NUMBER) == index;
}

}  // namespace

// One event: FRAME crossed, then WHAT.
#define EM75_ON(N, FRAME, ...)   \
  EM75_EV_AT(N, FRAME);          \
  if (reg(R_V0) != 0) {          \
    __VA_ARGS__;                 \
  }
// The first event of a handler entered with v0 = its frame.
#define EM75_ON_V0(N, ...)       \
  EM75_EV_AT_V0(N);              \
  if (reg(R_V0) != 0) {          \
    __VA_ARGS__;                 \
  }

// 0x09d375fc em75_motion_events_1013: a0 the kind; kind 75 two class-0x14 effects.
EM75_EVENTS(em75_motion_events_1013, if (reg(R_A0) == KIND_75) {
  EM75_ON(1, 20.0f, EM75_C14B(2, 0, 30, 19, 1.5f));
  EM75_ON(3, 50.0f, EM75_C14B(4, 0, 30, 30, 1.5f));
})

// 0x09d37700 em75_motion_events_1015: f1 the height +716; at most 1000 above it, a class-0x14
// effect at frame 40.
EM75_EVENTS(em75_motion_events_1015,
            if (psp_load_float(events::actor() + GAME_ACTOR_POSITION_Y) <= guest_regs.f[1] + 1000.0f) {
              EM75_ON(1, 40.0f, EM75_C14(2, 1, 1.0f));
            })

// 0x09d37760 em75_motion_events_1017: a0 the action index; nothing in index 6; kind 75 three
// events, kind 81 four.
EM75_EVENTS(em75_motion_events_1017, if (reg(R_A0) != 6) {
  if (events::kind() == KIND_75) {
    EM75_ON(1, 50.0f, EM75_C14B(2, 1, 30, 11, 1.5f));
    EM75_ON(3, 73.0f, EM75_C0D_S(4, 19, 0, 5.0f));
    EM75_ON(5, 99.0f, EM75_C0D_S(6, 11, 0, 5.0f));
  } else if (events::kind() == KIND_81) {
    EM75_ON(7, 30.0f, EM75_C14B(8, 0, 30, 11, 0.7f));
    EM75_ON(9, 60.0f, EM75_C0D(10, 11, 0, 4.5f));
    EM75_ON(11, 78.0f, EM75_C0D(12, 19, 0, 4.5f));
    EM75_ON(13, 100.0f, EM75_C0D(14, 11, 0, 4.5f));
  }
})

// 0x09d379c8 em75_motion_events_1018: v0 = 60.0; the point-11 effect, then a class-07 task object.
EM75_EVENTS(em75_motion_events_1018, EM75_ON_V0(1, EM75_EV_CALL(2, em75_spawn_effect11_on_entity); EM75_TASK_07(3, 2)))

// 0x09d37a08 em75_motion_events_1019: at frame 2 (scaled by a motion speed other than 1.0), unless
// in action (2, 5), a class-0x0d effect and a class-07 task object.
EM75_EVENTS(em75_motion_events_1019,
            EM75_ON(1, events::speed_frame_2(), if (!action_is(2, 5)) {
              EM75_C0D_S(2, 3, 7, 10.0f);
              EM75_TASK_07(3, 2);
            }))

// 0x09d37de4 em75_motion_events_1038: v0 = 170.0; a class-0x14 effect unless in action (0, 28).
EM75_EVENTS(em75_motion_events_1038, EM75_ON_V0(1, if (!action_is(0, 28)) { EM75_C14(2, 0, 1.0f); }))

// 0x09d37e38 em75_motion_events_1040: v0 = 60.0; a task object (type 32 for kind 81, else 1), and
// a class-0x0d effect at frame 76.
EM75_EVENTS(em75_motion_events_1040, EM75_ON_V0(1, if (events::kind() == KIND_81) { EM75_TASK_A(2, 32); } else {
  EM75_TASK_A(3, 1);
});
            EM75_ON(4, 76.0f, EM75_C0D(5, 30, 4, 6.0f)))

// 0x09d37ed8 em75_motion_events_1041: v0 = 90.0; task objects at frames 90 and 120; kind 75 a
// class-0x14 effect at frame 112.
EM75_EVENTS(em75_motion_events_1041, EM75_ON_V0(1, EM75_TASK_A(2, 2)); EM75_ON(3, 120.0f, EM75_TASK_A(4, 3));
            if (events::kind() == KIND_75) { EM75_ON(5, 112.0f, EM75_C14B(6, 0, 30, 25, 1.5f)); })

// 0x09d37fc4 em75_motion_events_1042: v0 = 20.0; the type-9 task object.
EM75_EVENTS(em75_motion_events_1042, EM75_ON_V0(1, EM75_TASK_A(2, 9)))

// 0x09d37ff8 em75_motion_events_1043: v0 = 114.0; the type-4 task object; kind 75 at frame 138 a
// class-0x14 effect and a class-07 task object.
EM75_EVENTS(em75_motion_events_1043, EM75_ON_V0(1, EM75_TASK_A(2, 4));
            if (events::kind() == KIND_75) { EM75_ON(3, 138.0f, EM75_C14(4, 1, 1.0f); EM75_TASK_07(5, 5)); })

// 0x09d3808c em75_motion_events_1045: v0 = 46.0; the type-15 task object; at frame 60 kind 75's
// class-0x0d effect, then the type-16 task object.
EM75_EVENTS(em75_motion_events_1045, EM75_ON_V0(1, EM75_TASK_A(2, 15));
            EM75_ON(3, 60.0f, if (events::kind() == KIND_75) { EM75_C0D(4, 19, 16, 2.5f); } EM75_TASK_A(5, 16)))

// 0x09d38130 em75_motion_events_1046: v0 = 120.0; task objects of types 18, 8 and 7.
EM75_EVENTS(em75_motion_events_1046, EM75_ON_V0(1, EM75_TASK_A(2, 18); EM75_TASK_A(3, 8); EM75_TASK_A(4, 7)))

// 0x09d3818c em75_motion_events_1047: v0 = 34.0; kind 75's class-0x14 effect, then task objects of
// types 10 and 5.
EM75_EVENTS(em75_motion_events_1047, EM75_ON_V0(1, if (events::kind() == KIND_75) {
  EM75_C14B(2, 0, 30, 2, 2.0f);
} EM75_TASK_A(3, 10);
                                                EM75_TASK_A(4, 5)))

// 0x09d38240 em75_motion_events_1048: a0 the kind; kind 75 at frame 16 a class-0x0d effect and a
// class-07 task object.
EM75_EVENTS(em75_motion_events_1048, if (reg(R_A0) == KIND_75) {
  EM75_ON(1, 16.0f, EM75_C0D_S(2, 31, 7, 8.0f); EM75_TASK_07(3, 2));
})

// 0x09d384e4 em75_motion_events_1052: a0 the kind; at frame 80 a class-0x14 effect, 2.0 for kind
// 75 and 1.2 for kind 81.
EM75_EVENTS(em75_motion_events_1052, if (reg(R_A0) == KIND_75) {
  EM75_ON(1, 80.0f, EM75_C14B(2, 0, 30, 3, 2.0f));
} else if (reg(R_A0) == KIND_81) { EM75_ON(3, 80.0f, EM75_C14B(4, 0, 30, 3, 1.2f)); })

// 0x09d386ec em75_motion_events_1057: v0 = 20.0; a class-0x14 effect, then a class-07 task object.
EM75_EVENTS(em75_motion_events_1057, EM75_ON_V0(1, EM75_C14B(2, 0, 30, 3, 2.0f); EM75_TASK_07(3, 2)))

// The kind-sized effect of several motions: kind 75 SIZE_75, kind 81 SIZE_81 at FRAME.
#define EM75_KIND_SIZED(F, FRAME, POINT, SIZE_75, SIZE_81)          \
  EM75_EVENTS(F, if (reg(R_A0) == KIND_75) {                         \
    EM75_ON(1, FRAME, EM75_C0D_S(2, POINT, 7, SIZE_75));             \
  } else if (events::kind() == KIND_81) { EM75_ON(3, FRAME, EM75_C0D_S(4, POINT, 7, SIZE_81)); })

// 0x09d38778 em75_motion_events_1060: a0 the kind; at frame 60 point 3, 10.0 or 4.5.
EM75_KIND_SIZED(em75_motion_events_1060, 60.0f, 3, 10.0f, 4.5f)
// 0x09d38a94 em75_motion_events_1069: a0 the kind; at frame 46 point 20, 10.0 or 4.5.
EM75_KIND_SIZED(em75_motion_events_1069, 46.0f, 20, 10.0f, 4.5f)
// 0x09d38b30 em75_motion_events_1074: a0 the kind; as 1069.
EM75_KIND_SIZED(em75_motion_events_1074, 46.0f, 20, 10.0f, 4.5f)
// 0x09d38fa0 em75_motion_events_1097: a0 the kind; at frame 128 point 31, 8.0 or 5.0.
EM75_KIND_SIZED(em75_motion_events_1097, 128.0f, 31, 8.0f, 5.0f)

// 0x09d38814 em75_motion_events_1061: v0 = 40.0; a class-0x0d effect at point 2.
EM75_EVENTS(em75_motion_events_1061, EM75_ON_V0(1, EM75_C0D_S(2, 2, 7, 6.0f)))

// 0x09d38920 em75_motion_events_1065: a0 the kind; a class-0x14 effect at frame 70 (kind 75) or 68
// (kind 81).
EM75_EVENTS(em75_motion_events_1065, if (reg(R_A0) == KIND_75) {
  EM75_ON(1, 70.0f, EM75_C14(2, 0, 1.0f));
} else if (reg(R_A0) == KIND_81) { EM75_ON(3, 68.0f, EM75_C14(4, 0, 1.0f)); })

// 0x09d389bc em75_motion_events_1068: v1 the kind; at frame 40 point 20 by kind, then for both at
// frame 464 a class-0x14 effect.
EM75_EVENTS(em75_motion_events_1068, if (reg(R_V1) == KIND_75) {
  EM75_ON(1, 40.0f, EM75_C0D_S(2, 20, 7, 10.0f));
} else if (reg(R_V1) == KIND_81) { EM75_ON(3, 40.0f, EM75_C0D_S(4, 20, 7, 6.0f)); } EM75_ON(5, 464.0f,
                                                                                            EM75_C14(6, 0, 1.0f)))

// 0x09d38bcc em75_motion_events_1078: v0 = 10.0; the point-11 effect.
EM75_EVENTS(em75_motion_events_1078, EM75_ON_V0(1, EM75_EV_CALL(2, em75_spawn_effect11_on_entity)))

// 0x09d38ec0 em75_motion_events_1090: v0 = 28.0; at frame 28 or else 80, when at most 1000 above
// the height +716, two class-0x14 effects.
KIT_BODY(em75_motion_events_1090) {
  KIT_BEGIN(em75_motion_events_1090);
  EM75_EV_AT_V0(1);
  if (reg(R_V0) == 0) {
    EM75_EV_AT(2, 80.0f);
  }
  if (reg(R_V0) != 0 && events::low_enough()) {
    EM75_C14(3, 9, 1.0f);
    EM75_C14(4, 14, 1.0f);
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d38f60 em75_motion_events_1095: v0 = 30.0; a class-0x0d effect at point 20.
EM75_EVENTS(em75_motion_events_1095, EM75_ON_V0(1, EM75_C0D_S(2, 20, 7, 8.0f)))

// 0x09d3903c em75_motion_events_1100: a0 the kind; kind 81 a class-0x0d effect at frame 28 and a
// class-0x14 one at frame 36.
EM75_EVENTS(em75_motion_events_1100, if (reg(R_A0) == KIND_81) {
  EM75_ON(1, 28.0f, EM75_C0D(2, 30, 0, 5.0f));
  EM75_ON(3, 36.0f, EM75_C14B(4, 0, 30, 11, 1.2f));
})

// 0x09d39110 em75_motion_events_1101: a0 the kind; kind 81 a class-0x0d effect at frame 16.
EM75_EVENTS(em75_motion_events_1101, if (reg(R_A0) == KIND_81) { EM75_ON(1, 16.0f, EM75_C0D_S(2, 3, 7, 4.5f)); })

// 0x09d39160 em75_motion_events_1102: v0 = 62.0; task objects at frames 62 and 70, the class-0x3e
// object at frame 78. The first frame test resumes at the registered entry after it.
KIT_ENTRIES(em75_motion_events_1102, resume(0x09d39170));
KIT_BODY(em75_motion_events_1102) {
  KIT_BEGIN(em75_motion_events_1102);
  guest_regs.f[12] = std::bit_cast<f32>(reg(R_V0));
  reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d39168, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    EM75_TASK_A(1, 25);
  }
  EM75_ON(2, 70.0f, EM75_TASK_A(3, 19));
  EM75_ON(4, 78.0f, reg(R_A0) = reg(R_S2); reg(R_A1) = 1; KIT_CALL_NOADDR(5, em75_spawn_class3e_on_entity));
  EM75_EVENTS_RETURN();
  KIT_END();
}

}  // namespace game::em75
