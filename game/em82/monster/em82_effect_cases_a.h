// Steps the em82 effect-timeline cases share: the frame tests on layer 0, the speed rule, the
// task-object, class-0x14, class-0x0d and frame-record calls, the window of two reached tests and
// the gates (motion flag 0x20, the frame counter, the height). A case runs in the motion-event
// handler's frame with the actor in s1 and ends in em82_case_end. Where a branch of a case joins
// one block's second instruction, the block's first instruction has put its constant's bits in v0
// (a frame, a size, the height bound) or the motion flags in v0, and the join takes them from
// there. Main thread only, while em82 holds the monster slot.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em82::effect_cases {

constexpr u32 RANDOM_STREAM = 1;
constexpr f32 HEIGHT_BOUND = 1000.0f;  // above the ground height

inline u32 actor() { return kit::reg(R_S1); }
inline f32 v0_float() { return std::bit_cast<f32>(kit::reg(R_V0)); }
// A block's first instruction: its constant's bits into v0.
inline void v0_bits(f32 value) { kit::reg(R_V0) = std::bit_cast<u32>(value); }
inline void v0_motion_flags() { kit::reg(R_V0) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS); }
inline bool v0_emitting() { return (kit::reg(R_V0) & GAME_ACTOR_EMITTING) != 0; }
inline bool v0_low_byte_set() { return (kit::reg(R_V0) & 0xFF) != 0; }
inline u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
inline bool every_4th_count() { return (frame_counter() & 3) == 0; }
inline bool every_10th_count() { return frame_counter() % 10 == 0; }
// The height at most the ground height plus the bound in v0 (ordered: a NaN fails).
inline bool height_within_v0() {
  const f32 bound = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + v0_float();
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= bound;
}

// A frame test: a0 the animator, layer 0, f12 the frame.
inline void frame_test_args(f32 frame) {
  kit::reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  kit::reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
// The speed rule on the frame in v0: f12 the frame, times the motion speed unless that equals
// 1.0; a0 the animator.
inline void speed_frame_v0() {
  guest_regs.f[12] = v0_float();
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  kit::reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  if (!(speed == 1.0f)) guest_regs.f[12] = guest_regs.f[12] * speed;
}
inline void task_args(u32 kind) {
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_A1) = actor();
  kit::reg(R_A2) = kind;
}
// A spawn at a point of the actor (class 0x14 or 0x0d): point, flags, size.
inline void point_args(u32 point, u32 flags, f32 size) {
  kit::reg(R_A0) = actor();
  kit::reg(R_A1) = point;
  kit::reg(R_A2) = flags;
  guest_regs.f[12] = size;
}
inline void random_args() {
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = RANDOM_STREAM;
}
// The draw's bit 0.
inline u32 v0_random_bit() { return kit::reg(R_V0) & 1; }

}  // namespace game::em82::effect_cases

// The calls, each at its guest site P (it resumes at P + 8).
#define EM82_CROSSED(P, FRAME)                                  \
  ::game::em82::effect_cases::frame_test_args(FRAME);           \
  KIT_CALL(P, eboot::animation_frame_window_test)
#define EM82_REACHED(P, FRAME)                                  \
  ::game::em82::effect_cases::frame_test_args(FRAME);           \
  KIT_CALL(P, eboot::animation_frame_reached_test)
// The window test at its own site J (a registered entry: the speed rule's branch joins it with
// a0 and f12 set), the frame from v0 by the speed rule.
#define EM82_SPEED_CROSSED(J)                                   \
  ::game::em82::effect_cases::speed_frame_v0();                 \
  KIT_LABEL(J);                                                 \
  ::kit::reg(R_A1) = 0;                                         \
  KIT_CALL(J, eboot::animation_frame_window_test)
#define EM82_TASK(P, KIND)                                      \
  ::game::em82::effect_cases::task_args(KIND);                  \
  KIT_CALL(P, game_task::spawn_task_object_em82)
#define EM82_POINT(P, POINT, FLAGS, SIZE)                       \
  ::game::em82::effect_cases::point_args(POINT, FLAGS, SIZE);   \
  KIT_CALL(P, game_sub::spawn_class14_at_entity_point)
#define EM82_CLASS0D(P, POINT, FLAGS, SIZE)                     \
  ::game::em82::effect_cases::point_args(POINT, FLAGS, SIZE);   \
  KIT_CALL(P, game_sub::spawn_class0d_at_entity_scaled)
#define EM82_RECORD_EVENT(P, FRAME, VALUE)                      \
  ::kit::reg(R_A0) = ::game::em82::effect_cases::actor();       \
  ::kit::reg(R_A1) = (FRAME);                                   \
  ::kit::reg(R_A2) = (VALUE);                                   \
  KIT_CALL(P, em82_frame_record_event)
#define EM82_RANDOM(P)                                          \
  ::game::em82::effect_cases::random_args();                    \
  KIT_CALL(P, eboot::random16)

// The window [A, B): reached A at site PA and, only when its low byte is set, reached B at site
// PB; v0 = 1 when A is reached and B is not. CLOSED is the entry that sets v0 = 0 (the window
// does not hold), RESULT the entry that takes the result from v0.
#define EM82_WINDOW(PA, A, PB, B, CLOSED, RESULT)                               \
  EM82_REACHED(PA, A);                                                          \
  if (!::game::em82::effect_cases::v0_low_byte_set()) goto closed_##CLOSED;     \
  EM82_REACHED(PB, B);                                                          \
  if (::game::em82::effect_cases::v0_low_byte_set()) goto closed_##CLOSED;      \
  ::kit::reg(R_V0) = 1;                                                         \
  goto result_##RESULT;                                                         \
  closed_##CLOSED:;                                                             \
  KIT_LABEL(CLOSED);                                                            \
  ::kit::reg(R_V0) = 0;                                                         \
  result_##RESULT:;                                                             \
  KIT_LABEL(RESULT)

#define EM82_CASE_END() KIT_TAIL(em82_case_end)
