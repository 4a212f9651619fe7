// What the em82 effect-timeline cases from 0x09d2b160 on share: the actor in s1, the argument
// set-ups of the calls that recur (layer-0 frame tests, class-0x14 and class-0x0d effects, task
// objects, draws from random stream 1) and the gates they test. A case runs inside the motion-event
// handler's 64-byte frame and leaves through em82_case_end. Main thread only, while em82 holds the
// monster slot.
//
// Where a branch enters a step one instruction after the step's start (the branch's delay slot
// runs that instruction), the set-up is split: the step's lead (the frame or size in f12, the
// manager or WorkArea word in a0, the flag word in v0) comes before the entry, the rest after it.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em82::cases {

constexpr u32 LAYER_0 = 0;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 TRAIL_BIT = 0x20;  // in GAME_ACTOR_MOTION_FLAGS: gates the random effects
constexpr f32 HEIGHT_MARGIN = 1000.0f;
constexpr f32 SPEED_FRAME = 2.0f;  // the one frame value the motion speed scales

inline u32 actor() { return kit::reg(R_S1); }
inline f32& f12() { return guest_regs.f[12]; }

// A layer-0 frame test but its frame (already in f12).
inline void frame_test_rest() {
  kit::reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
  kit::reg(R_A1) = LAYER_0;
}
inline void frame_test_args(f32 frame) {
  f12() = frame;
  frame_test_rest();
}
// An effect at a point of the actor but its size (already in f12).
inline void point_rest(u32 point, u32 flags) {
  kit::reg(R_A0) = actor();
  kit::reg(R_A1) = point;
  kit::reg(R_A2) = flags;
}
inline void point_args(u32 point, u32 flags, f32 size) {
  f12() = size;
  point_rest(point, flags);
}
// An em82 task object but the manager (already in a0), which is read afresh for every call.
inline void task_lead() { kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR); }
inline void task_rest(u32 kind) {
  kit::reg(R_A1) = actor();
  kit::reg(R_A2) = kind;
}
// A draw from random stream 1 but the WorkArea (already in a0).
inline void draw_lead() { kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR); }
inline void draw_rest() { kit::reg(R_A1) = RANDOM_STREAM; }
// Bit 0 of the draw in v0, its upper halfword cleared.
inline u32 draw_bit() { return (kit::reg(R_V0) & 0xFFFF) & 1; }

inline bool low_byte_set() { return (kit::reg(R_V0) & 0xFF) != 0; }
// The flag word's gate, on the word the step's lead loaded into v0.
inline void flags_lead() { kit::reg(R_V0) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS); }
inline bool trail_clear() { return (kit::reg(R_V0) & TRAIL_BIT) == 0; }
inline u32 counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// The actor no higher than its ground height plus 1000 (a NaN fails).
inline bool height_gate() {
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <=
         psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + HEIGHT_MARGIN;
}
// The speed rule on the frame whose bits v0 holds: scaled by a motion speed other than 1.0.
inline void speed_frame_from_v0() {
  f12() = std::bit_cast<f32>(kit::reg(R_V0));
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  if (!(speed == 1.0f)) f12() = f12() * speed;
}
inline u32 speed_frame_bits() { return std::bit_cast<u32>(SPEED_FRAME); }

}  // namespace game::em82::cases

// The calls. R is the call's return address, a resume entry of the case.
#define EM82_CALL_AT(R, F) KIT_CALL((R) - 8u, F)
#define EM82_CROSSED(R, FRAME)                                       \
  do {                                                               \
    ::game::em82::cases::frame_test_args(FRAME);                     \
    EM82_CALL_AT(R, eboot::animation_frame_window_test);             \
  } while (0)
#define EM82_CROSSED_REST(R)                                         \
  do {                                                               \
    ::game::em82::cases::frame_test_rest();                          \
    EM82_CALL_AT(R, eboot::animation_frame_window_test);             \
  } while (0)
#define EM82_REACHED(R, FRAME)                                       \
  do {                                                               \
    ::game::em82::cases::frame_test_args(FRAME);                     \
    EM82_CALL_AT(R, eboot::animation_frame_reached_test);            \
  } while (0)
#define EM82_REACHED_REST(R)                                         \
  do {                                                               \
    ::game::em82::cases::frame_test_rest();                          \
    EM82_CALL_AT(R, eboot::animation_frame_reached_test);            \
  } while (0)
#define EM82_C14(R, POINT, FLAGS, SIZE)                              \
  do {                                                               \
    ::game::em82::cases::point_args(POINT, FLAGS, SIZE);             \
    EM82_CALL_AT(R, game_sub::spawn_class14_at_entity_point);        \
  } while (0)
#define EM82_C14_REST(R, POINT, FLAGS)                               \
  do {                                                               \
    ::game::em82::cases::point_rest(POINT, FLAGS);                   \
    EM82_CALL_AT(R, game_sub::spawn_class14_at_entity_point);        \
  } while (0)
#define EM82_C0D(R, POINT, FLAGS, SCALE)                             \
  do {                                                               \
    ::game::em82::cases::point_args(POINT, FLAGS, SCALE);            \
    EM82_CALL_AT(R, game_sub::spawn_class0d_at_entity_scaled);       \
  } while (0)
#define EM82_C0D_REST(R, POINT, FLAGS)                               \
  do {                                                               \
    ::game::em82::cases::point_rest(POINT, FLAGS);                   \
    EM82_CALL_AT(R, game_sub::spawn_class0d_at_entity_scaled);       \
  } while (0)
#define EM82_TASK(R, KIND)                                           \
  do {                                                               \
    ::game::em82::cases::task_lead();                                \
    ::game::em82::cases::task_rest(KIND);                            \
    EM82_CALL_AT(R, game_task::spawn_task_object_em82);              \
  } while (0)
#define EM82_TASK_REST(R, KIND)                                      \
  do {                                                               \
    ::game::em82::cases::task_rest(KIND);                            \
    EM82_CALL_AT(R, game_task::spawn_task_object_em82);              \
  } while (0)
#define EM82_DRAW(R)                                                 \
  do {                                                               \
    ::game::em82::cases::draw_lead();                                \
    ::game::em82::cases::draw_rest();                                \
    EM82_CALL_AT(R, eboot::random16);                                \
  } while (0)
#define EM82_CASE_END() KIT_TAIL(em82_case_end)
// The window [A, B) of layer 0: reached A (r RA), then only when A is reached reached B (r RB);
// the result in v0 (1 inside). FALSE_AT is the entry that makes it 0, TEST_AT the one that tests
// it; IN is a label of the case just after TEST_AT.
#define EM82_WINDOW(RA, A, RB, B, FALSE_AT, TEST_AT, IN)             \
  EM82_REACHED(RA, A);                                               \
  if (::game::em82::cases::low_byte_set()) {                         \
    EM82_REACHED(RB, B);                                             \
    if (!::game::em82::cases::low_byte_set()) {                      \
      ::kit::reg(R_V0) = 1;                                          \
      goto IN;                                                       \
    }                                                                \
  }                                                                  \
  KIT_LABEL(FALSE_AT);                                               \
  ::kit::reg(R_V0) = 0;                                              \
  KIT_LABEL(TEST_AT);                                                \
  IN:
