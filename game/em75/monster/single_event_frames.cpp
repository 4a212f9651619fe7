// The frame handlers of eleven motions of the em75 monster's kinds 88 and 76, each with one frame
// event (motion 1080 with two alternative frames): a class-0x14 or class-0x0d object at a point of
// the monster, an em75 task object, or the joint-34 effect pair. The motion-frame dispatcher
// jumps to them inside its frame (s1 the monster); each leaves through the dispatcher's exit.
// Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

constexpr u32 EFFECT_BIT = 0x20;

}  // namespace

// The frame test of layer 0 at FRAME (f12); the low byte of v0 is 1 in the step that passes it.
#define EM75_HANDLER_FRAME_TEST(N, FRAME)                       \
  do {                                                          \
    guest_regs.f[12] = (FRAME);                                 \
    kit::reg(R_A0) = kit::reg(R_S1) + GAME_ACTOR_ANIMATOR;      \
    kit::reg(R_A1) = 0;                                         \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);     \
  } while (0)
#define EM75_HANDLER_PASSED() ((kit::reg(R_V0) & 0xFF) == 1)
// The actions: a class-0x14 object at POINT (point byte 0, size 1.0), a class-0x0d object at
// POINT (variant 7, scale 10.0), em75 task object 30 and the joint-34 pair.
#define EM75_CLASS14_AT(N, POINT)                                   \
  do {                                                              \
    kit::reg(R_A0) = kit::reg(R_S1);                                \
    kit::reg(R_A1) = (POINT);                                       \
    kit::reg(R_A2) = 0;                                             \
    guest_regs.f[12] = 1.0f;                                        \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point);    \
  } while (0)
#define EM75_CLASS0D_AT(N, POINT)                                   \
  do {                                                              \
    kit::reg(R_A0) = kit::reg(R_S1);                                \
    kit::reg(R_A1) = (POINT);                                       \
    kit::reg(R_A2) = 7;                                             \
    guest_regs.f[12] = 10.0f;                                       \
    KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity_scaled);   \
  } while (0)
#define EM75_TASK_OBJECT_30(N)                                       \
  do {                                                               \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    kit::reg(R_A1) = kit::reg(R_S1);                                 \
    kit::reg(R_A2) = 30;                                             \
    KIT_CALL_NOADDR(N, game_task::spawn_task_object_em75_a);         \
  } while (0)
#define EM75_JOINT34_PAIR(N)                               \
  do {                                                     \
    kit::reg(R_A0) = kit::reg(R_S1);                       \
    KIT_CALL_NOADDR(N, em75_spawn_joint34_effect_pair);    \
  } while (0)
// A handler of the entry frame the dispatcher left in v0 (its bit pattern).
#define EM75_ENTRY_FRAME_HANDLER(F, ACTION)                          \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    EM75_HANDLER_FRAME_TEST(1, std::bit_cast<f32>(kit::reg(R_V0)));  \
    if (EM75_HANDLER_PASSED()) ACTION;                               \
    KIT_TAIL(em75_motion_frame_dispatch_exit);                       \
    KIT_END();                                                       \
  }
// A handler of the motion flag word in a0: with bit 0x20 the joint-34 pair at FRAME.
#define EM75_FLAG_FRAME_HANDLER(F, FRAME)                                   \
  KIT_BODY(F) {                                                             \
    KIT_BEGIN(F);                                                           \
    if ((kit::reg(R_A0) & EFFECT_BIT) != 0) {                               \
      EM75_HANDLER_FRAME_TEST(1, (FRAME));                                  \
      if (EM75_HANDLER_PASSED()) EM75_JOINT34_PAIR(2);                      \
    }                                                                       \
    KIT_TAIL(em75_motion_frame_dispatch_exit);                              \
    KIT_END();                                                              \
  }

// 0x09d3ab54 em75_motion_1056_frames: v0 the frame (108.0); a class-0x14 object at point 0.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1056_frames, EM75_CLASS14_AT(2, 0))
// 0x09d3ab94 em75_motion_1060_frames: v0 the frame (110.0); a class-0x0d object at point 3.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1060_frames, EM75_CLASS0D_AT(2, 3))
// 0x09d3abd4 em75_motion_1061_frames: v0 the frame (78.0); a class-0x14 object at point 1.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1061_frames, EM75_CLASS14_AT(2, 1))
// 0x09d3ac10 em75_motion_1065_frames: v0 the frame (70.0); a class-0x14 object at point 0.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1065_frames, EM75_CLASS14_AT(2, 0))
// 0x09d3ac50 em75_motion_1068_frames: v0 the frame (442.0); a class-0x14 object at point 0.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1068_frames, EM75_CLASS14_AT(2, 0))
// 0x09d3ac90 em75_motion_1069_frames: v0 the frame (70.0); a class-0x0d object at point 16.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1069_frames, EM75_CLASS0D_AT(2, 16))
// 0x09d3ad60 em75_motion_1074_frames: v0 the frame (74.0); a class-0x0d object at point 16.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1074_frames, EM75_CLASS0D_AT(2, 16))
// 0x09d3ae10 em75_motion_1085_frames: v0 the frame (120.0); em75 task object 30.
EM75_ENTRY_FRAME_HANDLER(em75_motion_1085_frames, EM75_TASK_OBJECT_30(2))
// 0x09d3acd0 em75_motion_1071_frames: a0 the motion flag word; the joint-34 pair at 103.0.
EM75_FLAG_FRAME_HANDLER(em75_motion_1071_frames, 103.0f)
// 0x09d3ad18 em75_motion_1072_frames: a0 the motion flag word; the joint-34 pair at 104.0.
EM75_FLAG_FRAME_HANDLER(em75_motion_1072_frames, 104.0f)

// 0x09d3ada0 em75_motion_1080_frames: a0 the motion flag word; with bit 0x20 the joint-34 pair
// once, at 72.0 or else at 154.0.
KIT_BODY(em75_motion_1080_frames) {
  KIT_BEGIN(em75_motion_1080_frames);
  if ((reg(R_A0) & EFFECT_BIT) != 0) {
    EM75_HANDLER_FRAME_TEST(1, 72.0f);
    if (!EM75_HANDLER_PASSED()) EM75_HANDLER_FRAME_TEST(2, 154.0f);
    if (EM75_HANDLER_PASSED()) EM75_JOINT34_PAIR(3);
  }
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

}  // namespace game::em75
