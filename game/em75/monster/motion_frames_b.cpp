// The frame handlers of motions 1103 to 1121 under the second motion-frame dispatcher (kinds 81
// and 75): em75 and class-07 task objects, class-0x0d and class-0x14 effects and the class-0x3e
// object at fixed frames of layer 0, most of them for kind 81 only. Each runs in the dispatcher's
// 432-byte frame with the actor in s2 and leaves through the dispatcher's exit. Guest code: only
// with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em75.h"

#include "game/em75/monster/motion_event_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em75 {

using kit::reg;
using events::KIND_81;

namespace {

// The zero offset vector these handlers hand to the class-0x14 spawner, in the frame.
constexpr u32 POINT_OFFSET = 112;
constexpr u32 POINT_KIND = 30;

bool kind_81() { return events::kind() == KIND_81; }

}  // namespace

// One event: FRAME crossed, then WHAT (calls N and those of WHAT).
#define EM75_AT(N, FRAME, ...) \
  EM75_EV_AT(N, FRAME);        \
  if (reg(R_V0) == 1) {        \
    __VA_ARGS__;               \
  }
// The first event, at the frame whose bits the dispatcher left in v0.
#define EM75_AT_V0(N, ...) \
  EM75_EV_AT_V0(N);        \
  if (reg(R_V0) == 1) {    \
    __VA_ARGS__;           \
  }
// spawn_class14_at_entity_point_b(s2, 0, point kind 30, BYTE, the zeroed vector at +112, SIZE).
#define EM75_POINT30(N, BYTE, SIZE)                                                     \
  for (u32 kit_i = 0; kit_i < 16; kit_i += 4) psp_store_u32(kit::add(reg(R_SP), POINT_OFFSET + kit_i), 0); \
  reg(R_A0) = reg(R_S2);                                                                \
  reg(R_A1) = 0;                                                                        \
  reg(R_A2) = POINT_KIND;                                                               \
  reg(R_A3) = (BYTE);                                                                   \
  reg(R_T0) = kit::add(reg(R_SP), POINT_OFFSET);                                        \
  guest_regs.f[12] = (SIZE);                                                            \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b)
// em75_spawn_class3e_on_entity(s2, BYTE).
#define EM75_CLASS3E(N, BYTE) \
  reg(R_A0) = reg(R_S2);      \
  reg(R_A1) = (BYTE);         \
  KIT_CALL_NOADDR(N, em75_spawn_class3e_on_entity)

// 0x09d391f0 em75_motion_1103_frames: v0 = 62.0; task objects 26 and 20, the class-0x3e object.
EM75_EVENTS(em75_motion_1103_frames,
            EM75_AT_V0(1, EM75_TASK_A(2, 26));
            EM75_AT(3, 70.0f, EM75_TASK_A(4, 20));
            EM75_AT(5, 80.0f, EM75_CLASS3E(6, 0)))

// 0x09d39284 em75_motion_1104_frames: v0 = 124.0; task object 23.
EM75_EVENTS(em75_motion_1104_frames, EM75_AT_V0(1, EM75_TASK_A(2, 23)))

// 0x09d392b8 em75_motion_1107_frames: a0 the kind; kind 81 a scaled class-0x0d effect at 44.
EM75_EVENTS(em75_motion_1107_frames, if (reg(R_A0) == KIND_81) {
  EM75_AT(1, 44.0f, EM75_C0D_S(2, 3, 7, 4.0f));
})

// 0x09d39308 em75_motion_1108_frames: v1 the kind; kind 81 a class-0x0d effect at 14, then task
// object 21 at 8 for every kind.
EM75_EVENTS(em75_motion_1108_frames,
            if (reg(R_V1) == KIND_81) { EM75_AT(1, 14.0f, EM75_C0D(2, 11, 4, 5.0f)); }
            EM75_AT(3, 8.0f, EM75_TASK_A(4, 21)))

// 0x09d39394 em75_motion_1111_frames: a0 the kind (also 1109 and 1110); kind 81 a scaled class-0x0d
// effect at 44.
EM75_EVENTS(em75_motion_1111_frames, if (reg(R_A0) == KIND_81) {
  EM75_AT(1, 44.0f, EM75_C0D_S(2, 3, 7, 4.0f));
})

// 0x09d393e4 em75_motion_1112_frames: v1 the kind; kind 81 a class-0x0d effect at 14, then task
// object 22 at 8 for every kind.
EM75_EVENTS(em75_motion_1112_frames,
            if (reg(R_V1) == KIND_81) { EM75_AT(1, 14.0f, EM75_C0D(2, 19, 4, 5.0f)); }
            EM75_AT(3, 8.0f, EM75_TASK_A(4, 22)))

// 0x09d3946c em75_motion_1115_frames: a0 the kind; kind 81 a class-0x14 effect at 8.
EM75_EVENTS(em75_motion_1115_frames, if (reg(R_A0) == KIND_81) {
  EM75_AT(1, 8.0f, EM75_POINT30(2, 19, 1.5f));
})

// 0x09d394f8 em75_motion_1116_frames: a0 the kind; kind 81 a class-0x14 effect at 8.
EM75_EVENTS(em75_motion_1116_frames, if (reg(R_A0) == KIND_81) {
  EM75_AT(1, 8.0f, EM75_POINT30(2, 11, 1.5f));
})

// 0x09d39584 em75_motion_1117_frames: a0 the kind; kind 81 a class-0x0d effect at 28 and a
// class-0x14 effect at 36.
EM75_EVENTS(em75_motion_1117_frames, if (reg(R_A0) == KIND_81) {
  EM75_AT(1, 28.0f, EM75_C0D(2, 25, 0, 5.0f));
  EM75_AT(3, 36.0f, EM75_POINT30(4, 19, 1.2f));
})

// 0x09d39658 em75_motion_1118_frames: a0 the kind; kind 81 a scaled class-0x0d effect at 16.
EM75_EVENTS(em75_motion_1118_frames, if (reg(R_A0) == KIND_81) {
  EM75_AT(1, 16.0f, EM75_C0D_S(2, 3, 7, 4.5f));
})

// 0x09d396a8 em75_motion_1119_frames: a0 the action byte +665; only in action number 25: kind 81
// effects at 32 and 52, then at 34 for every kind a class-0x14 effect and task objects 10 and 28.
EM75_EVENTS(em75_motion_1119_frames, if (reg(R_A0) == 25) {
  if (kind_81()) {
    EM75_AT(1, 32.0f, EM75_POINT30(2, 30, 0.9f));
  }
  if (kind_81()) {
    EM75_AT(3, 52.0f, EM75_C0D(4, 9, 0, 3.5f));
  }
  EM75_AT(5, 34.0f, EM75_POINT30(6, 2, 2.0f); EM75_TASK_A(7, 10); EM75_TASK_A(8, 28));
})

// 0x09d3982c em75_motion_1120_frames: v1 the kind; kind 81 a scaled class-0x0d effect at 8, then the
// class-07 task object of kind 2 at the actor's position at 16 for every kind.
EM75_EVENTS(em75_motion_1120_frames,
            if (reg(R_V1) == KIND_81) { EM75_AT(1, 8.0f, EM75_C0D_S(2, 3, 7, 4.5f)); }
            EM75_AT(3, 16.0f, EM75_TASK_07(4, 2)))

// 0x09d398b8 em75_motion_1121_frames: v0 = 16.0; a scaled class-0x0d effect (the smaller one with bit
// 0 of +696 set), then task object 24.
EM75_EVENTS(em75_motion_1121_frames,
            EM75_AT_V0(1, EM75_C0D_S(2, 43, 7, (psp_load_u8(reg(R_S2) + GAME_ACTOR_FINAL_MARKS) & 1) != 0 ? 5.28f : 6.6f);
                       EM75_TASK_A(3, 24)))

}  // namespace game::em75
