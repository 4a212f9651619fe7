// The em15 monster's motion-frame events: by the motion layer 0 plays (kept in +1938), that
// motion's steps on every call (task objects, game_sub objects at points of the actor, camera
// events and the effects that repeat inside a span of frames). Main thread only, while em15 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

// The 64-byte frame: f20 +16, s0 (the actor) +24, ra +28; motion 1034's vector +32, 1031's +48.
constexpr u32 FRAME = 64, SAVE_RA = 28, SAVE_S0 = 24, SAVE_F20 = 16;
// Each vector takes 12 bytes, so they cover +32 to +43 and +48 to +59 and stay clear of the saved
// registers below them.
constexpr u32 VECTOR_1034 = 32, VECTOR_1031 = 48;

// Gates the repeating effects of most spans. Task objects and camera events do not depend on it,
// so clearing the bit thins out a motion's effects without stopping its main events.
constexpr u32 REPEAT_FLAG = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 KIND_15 = 15;

// The actor is read from s0, so this and the helpers built on it work only after the body has
// loaded that register. Being callee-saved, s0 keeps its value across the calls the steps make.
u32 actor() { return reg(R_S0); }
// The stored id is sign-extended, which changes nothing for the ids handled below, 1003 to 1117.
u32 seen_code() { return kit::sext16(psp_load_u16(actor() + EM15_MONSTER_CUE_MOTION)); }
u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
u32 group() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET); }
u32 index() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER); }
bool repeat_on() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & REPEAT_FLAG) != 0; }
// The game's frame counter, not the motion's frame. The repeating effects are therefore paced by
// game time, while the motion's position only decides whether a span is open.
u32 ticks() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
bool fourth_tick() { return (ticks() & 3) == 0; }
bool sixteenth_tick() { return (ticks() & 15) == 0; }
// Five does not divide 65536, so a 16-bit wrap from 65535 to 0 gives two hits in a row; the masks
// for 4 and 16 keep their spacing across it.
bool fifth_tick() { return ticks() % 5 == 0; }
// True up to and including 1000 units above the ground height: over ground at 200 the limit is
// 1200. There is no lower bound, so an actor below the ground passes too.
bool height_test() {
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f;
}
// A frame near the start of the motion that scales with its speed: speed 1.0 gives 2.0, 0.5 gives
// 1.0 and 1.5 gives 3.0.
f32 frame_2s() {
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
// The phase spawn's vector {0, 10.0, 140.0}; its first word is the integer 0.
u32 phase_vector(u32 off) {
  // The vector lives in the routine's own guest frame, so the returned address is good only while
  // that frame is open. The integer 0 has the same bits as 0.0f.
  const u32 at = kit::add(reg(R_SP), off);
  psp_store_u32(at, 0);
  psp_store_float(at + 4, 10.0f);
  psp_store_float(at + 8, 140.0f);
  return at;
}

}  // namespace
}  // namespace game::em15

// The crossed (window) test at FRAME_; v0 non-zero when layer 0 crosses it.
#define EM15_EV_CROSSED(N, FRAME_)                                \
  do {                                                            \
    kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;        \
    kit::reg(R_A1) = 0;                                           \
    guest_regs.f[12] = (FRAME_);                                  \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);       \
  } while (0)
// The reached test at FRAME_; its answer is the low byte of v0.
#define EM15_EV_REACHED(N, FRAME_)                                \
  do {                                                            \
    kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;        \
    kit::reg(R_A1) = 0;                                           \
    guest_regs.f[12] = (FRAME_);                                  \
    KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test);      \
  } while (0)
// Reads v0 as the last call left it, so it has to be used before another call is made.
#define EM15_EV_HIT() (kit::reg(R_V0) != 0)
// The bits above the low byte are ignored here, unlike in the crossed test, so the two checks must
// not be swapped.
#define EM15_EV_REACHED_HIT() ((kit::reg(R_V0) & 0xFF) != 0)
// The first of two or three crossed tests that holds.
#define EM15_EV_CROSSED_ANY3(N, A, B, C)                      \
  do {                                                        \
    EM15_EV_CROSSED(N##1, A);                                 \
    if (!EM15_EV_HIT()) EM15_EV_CROSSED(N##2, B);             \
    if (!EM15_EV_HIT()) EM15_EV_CROSSED(N##3, C);             \
  } while (0)
// Span [A, B): goes to HIT when A is reached and B is not (B asked only when A holds).
#define EM15_EV_SPAN(N, A, B, HIT)                            \
  EM15_EV_REACHED(N##1, A);                                   \
  if (EM15_EV_REACHED_HIT()) {                                \
    EM15_EV_REACHED(N##2, B);                                 \
    if (!EM15_EV_REACHED_HIT()) goto HIT;                     \
  }
// A managed object at a point of the actor: fx14, fx0d, fx0f.
#define EM15_EV_POINT(N, SPAWNER, P, Q, SIZE)    \
  do {                                           \
    kit::reg(R_A0) = kit::reg(R_S0);             \
    kit::reg(R_A1) = (P);                        \
    kit::reg(R_A2) = (Q);                        \
    guest_regs.f[12] = (SIZE);                   \
    KIT_CALL_NOADDR(N, game_sub::SPAWNER);       \
  } while (0)
// The three short forms differ in the spawner alone. The actor goes in a0, P and Q in a1 and a2,
// and the size in f12, all set again per call because the frame tests use the same registers.
#define EM15_EV_FX14(N, P, Q, SIZE) EM15_EV_POINT(N, spawn_class14_at_entity_point, P, Q, SIZE)
#define EM15_EV_FX0D(N, P, Q, SIZE) EM15_EV_POINT(N, spawn_class0d_at_entity_scaled, P, Q, SIZE)
#define EM15_EV_FX0F(N, P, Q, SIZE) EM15_EV_POINT(N, managed_object_spawn_class_d, P, Q, SIZE)
// fx14 (26, random side, SIZE): one value of random stream 1, its bit 0 the side.
#define EM15_EV_RANDOM_SIDE(N, SIZE)                             \
  do {                                                           \
    kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                \
    kit::reg(R_A1) = RANDOM_STREAM;                              \
    KIT_CALL_NOADDR(N##1, eboot::random16);                      \
    EM15_EV_FX14(N##2, 26, (kit::reg(R_V0) & 0xFFFF) & 1, SIZE); \
  } while (0)
// Makes the phase call with the fixed values 34 and 1.6. OFF picks the place of the vector in the
// frame, which must be one of the two offsets reserved for it.
#define EM15_EV_PHASE(N, OFF)                                     \
  do {                                                            \
    kit::reg(R_A0) = kit::reg(R_S0);                              \
    kit::reg(R_A1) = 34;                                          \
    kit::reg(R_A2) = phase_vector(OFF);                           \
    guest_regs.f[12] = 1.6f;                                      \
    KIT_CALL_NOADDR(N, game_task::behaviour_call_by_state_phase); \
  } while (0)

namespace game::em15 {

// 0x09d1b2c8 em15_motion_frame_events: a0 the actor; no result. The 40 motion codes' steps
// begin at the routine's registered entries and leave through its one epilogue.
KIT_ENTRIES(em15_motion_frame_events, inner(0x09d1b4dc), inner(0x09d1b644), inner(0x09d1b770),
            inner(0x09d1b89c), inner(0x09d1ba3c), inner(0x09d1bbdc), inner(0x09d1bc90), inner(0x09d1bd24),
            inner(0x09d1bf0c), inner(0x09d1c000), inner(0x09d1c124), inner(0x09d1c158), inner(0x09d1c18c),
            inner(0x09d1c2ec), inner(0x09d1c320), inner(0x09d1c40c), inner(0x09d1c4a0), inner(0x09d1c5c0),
            inner(0x09d1c6c8), inner(0x09d1c724), inner(0x09d1c75c), inner(0x09d1c798), inner(0x09d1c7e0),
            inner(0x09d1c828), inner(0x09d1c860), inner(0x09d1c8cc), inner(0x09d1c93c), inner(0x09d1ca20),
            inner(0x09d1cb04), inner(0x09d1cc08), inner(0x09d1cc40), inner(0x09d1ccb4), inner(0x09d1cd94),
            inner(0x09d1ceb4), inner(0x09d1cf1c), inner(0x09d1cf50), inner(0x09d1d018), inner(0x09d1d160),
            inner(0x09d1d3bc), inner(0x09d1d438));
// f20 is part of the layout because motion 1113 keeps a size in it; the caller's value has to come
// back at the exit.
constexpr kit::frame_layout FRAME_OF_EM15_MOTION_FRAME_EVENTS{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {kit::float_reg(20), SAVE_F20}}};
// A chain of comparisons picks the steps of one motion, and each branch leaves through the common
// exit, so at most one runs per call. An id without a branch does nothing beyond being stored. The
// routine keeps no record of events already fired: a one-time event relies on the crossed test
// holding on the right call.
KIT_BODY(em15_motion_frame_events) {
  KIT_BEGIN(em15_motion_frame_events);
  KIT_FRAME_OPEN(FRAME_OF_EM15_MOTION_FRAME_EVENTS);
  // Must follow the opening of the frame, which saves the caller's s0, and come before the first
  // helper that reads the actor.
  reg(R_S0) = reg(R_A0);
  // The new id is stored before the comparisons, so a motion that has just changed gets its steps
  // in this same call and its early frames are not missed.
  if (seen_code() != psp_load_u16(actor() + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(actor() + EM15_MONSTER_CUE_MOTION, psp_load_u16(actor() + GAME_ACTOR_MOTION_ID));
  }
  if (seen_code() == 1003) {
    KIT_LABEL(0x09d1b4dc);
    // The camera events come before the group test, so group 3 still gets them and loses just the
    // task objects.
    KIT_CALL_NOADDR_WITH(1, em15_camera_event_at_frame, kit::reg(R_S0), 52, 1);
    KIT_CALL_NOADDR_WITH(2, em15_camera_event_at_frame, kit::reg(R_S0), 116, 1);
    if (group() == 3) goto done;
    // The five tests that follow are independent: a miss on one does not skip the next. Object 21
    // is spawned twice, at 50 and at 162.
    EM15_EV_CROSSED(3, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(4, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 20);
    EM15_EV_CROSSED(5, 50.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(6, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 21);
    EM15_EV_CROSSED(7, 104.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 22);
    EM15_EV_CROSSED(9, 162.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(10, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 21);
    EM15_EV_CROSSED(11, 218.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(12, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 23);
    goto done;
  }
  if (seen_code() == 1005) {
    KIT_LABEL(0x09d1b644);
    // The camera event and both task objects are handled ahead of the flag test, so they happen
    // with or without the repeat flag.
    KIT_CALL_NOADDR_WITH(13, em15_camera_event_at_frame, kit::reg(R_S0), 60, 1);
    EM15_EV_CROSSED(14, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(15, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 5);
    EM15_EV_CROSSED(16, 30.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(17, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 6);
    if (!repeat_on()) goto done;
    // The number 200 is joined with 1 and 2 to form call numbers 2001 and 2002, well away from the
    // plain numbers 1 to 145. A new span needs a number and a label not yet used in this routine.
    EM15_EV_SPAN(200, 2.0f, 78.0f, span_1005);
    goto done;
  span_1005:
    // If the motion and the game counter both advance by one per call, the 76 frames from 2 up to
    // 78 give 19 effects.
    if (fourth_tick()) EM15_EV_FX14(18, 26, 1, 1.0f);
    goto done;
  }
  // The counterpart of 1005: the same camera frame and span, but objects 7 and 8 and side 0 in
  // place of 1.
  if (seen_code() == 1006) {
    KIT_LABEL(0x09d1b770);
    KIT_CALL_NOADDR_WITH(19, em15_camera_event_at_frame, kit::reg(R_S0), 60, 1);
    EM15_EV_CROSSED(20, 30.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(21, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 7);
    EM15_EV_CROSSED(22, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(23, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 8);
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(201, 2.0f, 78.0f, span_1006);
    goto done;
  span_1006:
    if (fourth_tick()) EM15_EV_FX14(24, 26, 0, 1.0f);
    goto done;
  }
  if (seen_code() == 1007) {
    KIT_LABEL(0x09d1b89c);
    EM15_EV_CROSSED(25, 18.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(26, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 9);
    EM15_EV_CROSSED(27, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(28, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 10);
    if (!repeat_on()) goto done;
    // Two spans with different sides. A miss jumps to the second span and a hit falls through to
    // it, so the second is asked either way; between frames 18 and 20 neither is open.
    EM15_EV_SPAN(202, 2.0f, 18.0f, span_1007_a);
    goto span_1007_b;
  span_1007_a:
    if (fourth_tick()) EM15_EV_FX14(29, 26, 1, 1.0f);
  span_1007_b:
    EM15_EV_SPAN(203, 20.0f, 70.0f, span_1007_c);
    goto done;
  span_1007_c:
    if (fourth_tick()) EM15_EV_FX14(30, 26, 0, 1.0f);
    goto done;
  }
  // Built like 1007 with the sides exchanged: 0 in the first span and 1 in the second.
  if (seen_code() == 1008) {
    KIT_LABEL(0x09d1ba3c);
    EM15_EV_CROSSED(31, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(32, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 11);
    EM15_EV_CROSSED(33, 18.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(34, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 12);
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(204, 2.0f, 18.0f, span_1008_a);
    goto span_1008_b;
  span_1008_a:
    if (fourth_tick()) EM15_EV_FX14(35, 26, 0, 1.0f);
  span_1008_b:
    EM15_EV_SPAN(205, 20.0f, 70.0f, span_1008_c);
    goto done;
  span_1008_c:
    if (fourth_tick()) EM15_EV_FX14(36, 26, 1, 1.0f);
    goto done;
  }
  if (seen_code() == 1010) {
    KIT_LABEL(0x09d1bbdc);
    EM15_EV_CROSSED(37, 42.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(38, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 25);
    EM15_EV_CROSSED(39, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(40, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 26);
    // The same object 26 as at the early frame, spawned a second time at 74.
    EM15_EV_CROSSED(41, 74.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(42, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 26);
    goto done;
  }
  if (seen_code() == 1011) {
    KIT_LABEL(0x09d1bc90);
    // The first hit ends the search, so one call spawns at most one effect even if a long frame
    // step passes two of the marks. The height is looked at only after a hit.
    EM15_EV_CROSSED_ANY3(206, 52.0f, 104.0f, 162.0f);
    if (EM15_EV_HIT() && height_test()) EM15_EV_FX0D(43, 2, 7, 5.0f);
    goto done;
  }
  if (seen_code() == 1015) {
    KIT_LABEL(0x09d1bd24);
    EM15_EV_CROSSED_ANY3(207, 8.0f, 86.0f, 160.0f);
    if (EM15_EV_HIT() && height_test()) EM15_EV_FX14(44, 1, 0, 1.0f);
    if (!repeat_on()) goto done;
    // Three separate spans share one target. Reaching it skips the remaining tests, and the spans
    // do not overlap, so a call makes one effect at most.
    EM15_EV_SPAN(208, 70.0f, 84.0f, span_1015);
    EM15_EV_SPAN(209, 146.0f, 156.0f, span_1015);
    EM15_EV_SPAN(210, 220.0f, 234.0f, span_1015);
    goto done;
  span_1015:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(211, 1.0f);
    goto done;
  }
  if (seen_code() == 1018) {
    KIT_LABEL(0x09d1bf0c);
    EM15_EV_CROSSED_ANY3(212, 42.0f, 102.0f, 156.0f);
    if (EM15_EV_HIT() && height_test()) EM15_EV_FX14(45, 1, 0, 1.0f);
    // Here the flag guards a one-time pair at frame 38, not a repeating span. The pair has no
    // height test, unlike the effect above it.
    if (!repeat_on()) goto done;
    EM15_EV_CROSSED(46, 38.0f);
    if (EM15_EV_HIT()) {
      EM15_EV_FX14(47, 25, 5, 1.0f);
      EM15_EV_FX14(48, 25, 4, 1.0f);
    }
    goto done;
  }
  if (seen_code() == 1019) {
    KIT_LABEL(0x09d1c000);
    EM15_EV_CROSSED(49, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(50, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 13);
    EM15_EV_CROSSED(51, 16.0f);
    if (EM15_EV_HIT()) {
      // This spawner is given the actor alone, so a0 is the one register to load. It must be
      // loaded again after the crossed test, which put the animator's address there.
      kit::reg(R_A0) = actor();
      KIT_CALL_NOADDR(52, em15_spawn_class14_point11);
    }
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(213, 18.0f, 44.0f, span_1019);
    goto done;
  span_1019:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(214, 1.0f);
    goto done;
  }
  if (seen_code() == 1031) {
    KIT_LABEL(0x09d1c124);
    // No frame test and no flag: the phase call is made on each call for as long as this motion
    // plays. Motion 1034 does the same with its own place for the vector.
    EM15_EV_PHASE(53, VECTOR_1031);
    goto done;
  }
  if (seen_code() == 1034) {
    KIT_LABEL(0x09d1c158);
    EM15_EV_PHASE(54, VECTOR_1034);
    goto done;
  }
  if (seen_code() == 1035) {
    KIT_LABEL(0x09d1c18c);
    EM15_EV_CROSSED(55, 40.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(56, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 14);
    if (!repeat_on()) goto done;
    // As in 1007, a miss on the first span still leads on to the second.
    EM15_EV_SPAN(215, 28.0f, 64.0f, span_1035_a);
    goto span_1035_b;
  span_1035_a:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(216, 1.0f);
  span_1035_b:
    EM15_EV_SPAN(217, 98.0f, 102.0f, span_1035_c);
    goto done;
  span_1035_c:
    // No tick test in this short span: from 98 up to 102 an effect comes on every call, about four
    // at one frame per call, where the first span makes one in four.
    EM15_EV_RANDOM_SIDE(218, 1.0f);
    goto done;
  }
  if (seen_code() == 1038) {
    KIT_LABEL(0x09d1c2ec);
    EM15_EV_CROSSED(57, 148.0f);
    // The single event of this motion, and it does not depend on the repeat flag.
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(58, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 15);
    goto done;
  }
  if (seen_code() == 1043) {
    KIT_LABEL(0x09d1c320);
    KIT_CALL_NOADDR_WITH(59, em15_camera_event_at_frame, kit::reg(R_S0), 44, 1);
    KIT_CALL_NOADDR_WITH(60, em15_camera_event_at_frame, kit::reg(R_S0), 73, 1);
    EM15_EV_CROSSED(61, 30.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(62, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 17);
    if (!repeat_on()) goto done;
    // The side is fixed at 1 here, so no random value is drawn.
    EM15_EV_SPAN(219, 6.0f, 38.0f, span_1043);
    goto done;
  span_1043:
    if (fourth_tick()) EM15_EV_FX14(63, 26, 1, 1.0f);
    goto done;
  }
  if (seen_code() == 1047) {
    KIT_LABEL(0x09d1c40c);
    // The tests stand out of time order: 160 is asked before 58. Since they are independent, this
    // matters only when one call crosses several marks.
    EM15_EV_CROSSED(64, 160.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(65, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 37);
    EM15_EV_CROSSED(66, 58.0f);
    if (EM15_EV_HIT()) {
      kit::reg(R_A0) = actor();
      kit::reg(R_A1) = 3;
      kit::reg(R_A2) = 114;
      // The motion's id travels with the spawn as its fourth argument, read from the actor's
      // current motion field.
      kit::reg(R_A3) = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
      // f12 still holds 58.0 from the crossed test, or whatever that call left in it, so the size
      // has to be set after the test.
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(67, game_sub::spawn_class04_timed_on_entity);
    }
    EM15_EV_CROSSED(68, 172.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(69, game_sub::spawn_class04_on_entity, kit::reg(R_S0), 4);
    goto done;
  }
  if (seen_code() == 1051) {
    KIT_LABEL(0x09d1c4a0);
    // All of this motion's work is behind the flag, so with the flag clear the call ends here.
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(220, 10.0f, 90.0f, span_1051);
    EM15_EV_SPAN(221, 122.0f, 260.0f, span_1051);
    // The last span has no end: from 296 on the effects go on until the motion changes. The gaps
    // without effects are 90 to 122 and 260 to 296.
    EM15_EV_REACHED(70, 296.0f);
    if (EM15_EV_REACHED_HIT()) goto span_1051;
    goto done;
  span_1051:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(222, 1.0f);
    goto done;
  }
  if (seen_code() == 1054) {
    KIT_LABEL(0x09d1c5c0);
    // Group 6 skips the object and the effect at frame 78 but still gets the repeating effects
    // below.
    if (group() != 6) {
      EM15_EV_CROSSED(71, 78.0f);
      if (EM15_EV_HIT()) {
        KIT_CALL_NOADDR_WITH(72, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 19);
        EM15_EV_FX0F(73, 5, 4, 1.0f);
      }
    }
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(223, 86.0f, 298.0f, span_1054);
    goto done;
  span_1054:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(224, 1.0f);
    goto done;
  }
  if (seen_code() == 1060) {
    // Two linked spawns at frames 32 and 54 that differ only in their second argument, 27 and then
    // 22.
    KIT_LABEL(0x09d1c6c8);
    EM15_EV_CROSSED(74, 32.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(75, game_sub::spawn_class0d_linked, kit::reg(R_S0), 27, 7);
    EM15_EV_CROSSED(76, 54.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(77, game_sub::spawn_class0d_linked, kit::reg(R_S0), 22, 7);
    goto done;
  }
  if (seen_code() == 1061) {
    KIT_LABEL(0x09d1c724);
    EM15_EV_CROSSED(78, 24.0f);
    if (EM15_EV_HIT()) EM15_EV_FX0D(79, 26, 7, 1.0f);
    goto done;
  }
  if (seen_code() == 1068) {
    KIT_LABEL(0x09d1c75c);
    EM15_EV_CROSSED(80, 268.0f);
    // The one effect of this kind in the routine with a size below 1.0.
    if (EM15_EV_HIT()) EM15_EV_FX14(81, 0, 0, 0.9f);
    goto done;
  }
  if (seen_code() == 1069) {
    KIT_LABEL(0x09d1c798);
    // Motions 1069 and 1074 share the camera event and the frame 26; the effect's last argument
    // tells them apart, 128 here and 129 there.
    KIT_CALL_NOADDR_WITH(82, em15_camera_event_at_frame, kit::reg(R_S0), 26, 2);
    EM15_EV_CROSSED(83, 26.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(84, 18, 128, 1.0f);
    goto done;
  }
  if (seen_code() == 1074) {
    KIT_LABEL(0x09d1c7e0);
    KIT_CALL_NOADDR_WITH(85, em15_camera_event_at_frame, kit::reg(R_S0), 26, 2);
    EM15_EV_CROSSED(86, 26.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(87, 18, 129, 1.0f);
    goto done;
  }
  if (seen_code() == 1078) {
    KIT_LABEL(0x09d1c828);
    EM15_EV_CROSSED(88, 8.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(89, 11, 0, 1.0f);
    goto done;
  }
  if (seen_code() == 1079) {
    KIT_LABEL(0x09d1c860);
    // Any of the three marks spawns the same object 16, at most once per call.
    EM15_EV_CROSSED_ANY3(225, 48.0f, 106.0f, 174.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(90, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 16);
    goto done;
  }
  if (seen_code() == 1084) {
    KIT_LABEL(0x09d1c8cc);
    // Unlike the similar steps of 1015 and 1018, this effect has no height test, so it also
    // appears high above the ground.
    EM15_EV_CROSSED_ANY3(226, 42.0f, 60.0f, 80.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(91, 1, 0, 1.0f);
    goto done;
  }
  if (seen_code() == 1090) {
    KIT_LABEL(0x09d1c93c);
    EM15_EV_CROSSED(92, 50.0f);
    // The height is tested separately at each mark, so an actor may miss the pair at 50 and still
    // get the one at 102.
    if (EM15_EV_HIT() && height_test()) {
      EM15_EV_FX14(93, 9, 0, 1.0f);
      EM15_EV_FX14(94, 14, 0, 1.0f);
    }
    EM15_EV_CROSSED(95, 102.0f);
    if (EM15_EV_HIT() && height_test()) {
      EM15_EV_FX14(96, 9, 0, 1.0f);
      EM15_EV_FX14(97, 14, 0, 1.0f);
    }
    goto done;
  }
  if (seen_code() == 1095) {
    KIT_LABEL(0x09d1ca20);
    EM15_EV_CROSSED(98, 10.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(99, 11, 128, 1.0f);
    // The single effect at frame 10 is already done by now; the flag decides only about the
    // repeating span.
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(227, 4.0f, 60.0f, span_1095);
    goto done;
  span_1095:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(228, 1.0f);
    goto done;
  }
  if (seen_code() == 1096) {
    KIT_LABEL(0x09d1cb04);
    // Without the flag this motion has no events at all.
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(229, 12.0f, 24.0f, span_1096);
    EM15_EV_SPAN(230, 46.0f, 90.0f, span_1096);
    goto done;
  span_1096:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(231, 1.0f);
    goto done;
  }
  if (seen_code() == 1104) {
    KIT_LABEL(0x09d1cc08);
    EM15_EV_CROSSED(100, 110.0f);
    // The same effect and size as in motions 1107 and 1117, there at frame 12.
    if (EM15_EV_HIT()) EM15_EV_FX0D(101, 2, 7, 3.5f);
    goto done;
  }
  if (seen_code() == 1105) {
    KIT_LABEL(0x09d1cc40);
    EM15_EV_CROSSED(102, 66.0f);
    if (EM15_EV_HIT()) {
      // The kind byte picks the object, 2 for kind 15 and 3 for the others; the effect after it is
      // common to both.
      if (kind() == KIND_15) {
        KIT_CALL_NOADDR_WITH(103, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 2);
      } else {
        KIT_CALL_NOADDR_WITH(104, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 3);
      }
      EM15_EV_FX0F(105, 5, 5, 1.0f);
    }
    goto done;
  }
  if (seen_code() == 1106) {
    KIT_LABEL(0x09d1ccb4);
    EM15_EV_CROSSED(106, 80.0f);
    if (EM15_EV_HIT()) {
      // Action number 9 gets object 41 in place of 29. Motion 1107 makes the same distinction with
      // 42 and 30, so a change to one probably concerns the other.
      if (index() == 9) {
        KIT_CALL_NOADDR_WITH(107, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 41);
      } else {
        KIT_CALL_NOADDR_WITH(108, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 29);
      }
    }
    EM15_EV_CROSSED(109, 70.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(110, 2, 6, 1.0f);
    goto done;
  }
  if (seen_code() == 1107) {
    KIT_LABEL(0x09d1cd94);
    // The object's frame follows the motion speed, while the effect's frame 12 is fixed.
    EM15_EV_CROSSED(111, frame_2s());
    if (EM15_EV_HIT()) {
      if (index() == 9) {
        KIT_CALL_NOADDR_WITH(112, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 42);
      } else {
        KIT_CALL_NOADDR_WITH(113, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 30);
      }
    }
    EM15_EV_CROSSED(114, 12.0f);
    if (EM15_EV_HIT()) EM15_EV_FX0D(115, 2, 7, 3.5f);
    goto done;
  }
  if (seen_code() == 1108) {
    KIT_LABEL(0x09d1ceb4);
    // The object at 32 and the effect at 20 are independent, so the later mark can be asked first.
    EM15_EV_CROSSED(116, 32.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(117, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 31);
    EM15_EV_CROSSED(118, 20.0f);
    if (EM15_EV_HIT()) EM15_EV_FX14(119, 2, 6, 1.0f);
    goto done;
  }
  if (seen_code() == 1109) {
    KIT_LABEL(0x09d1cf1c);
    EM15_EV_CROSSED(120, 24.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(121, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 34);
    goto done;
  }
  if (seen_code() == 1110) {
    KIT_LABEL(0x09d1cf50);
    // A reached test with no end: from frame 200 on, an object is spawned on each call whose game
    // counter is a multiple of 16. The repeat flag plays no part here.
    EM15_EV_REACHED(122, 200.0f);
    if (EM15_EV_REACHED_HIT() && sixteenth_tick()) {
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = actor();
      kit::reg(R_A2) = 34;
      kit::reg(R_A3) = 5;
      // The fifth argument is 0 for kind 15 or action number 1 and 1 otherwise. Under the PSP
      // calling convention arguments beyond the fourth go on in t0, t1 and t2, not on the stack.
      kit::reg(R_T0) = (kind() == KIND_15 || index() == 1) ? 0 : 1;
      kit::reg(R_T1) = 0;
      kit::reg(R_T2) = 0;
      KIT_CALL_NOADDR(123, game_task::spawn_task_object_08);
    }
    goto done;
  }
  if (seen_code() == 1112) {
    KIT_LABEL(0x09d1d018);
    EM15_EV_CROSSED(124, 180.0f);
    if (EM15_EV_HIT()) {
      // Action number 10 gets object 43, any other number object 24.
      if (index() == 10) {
        KIT_CALL_NOADDR_WITH(125, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 43);
      } else {
        KIT_CALL_NOADDR_WITH(126, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 24);
      }
    }
    // Both effects come shortly before the object's frame 180, at 172 and 178, from different
    // points but with the same size of 3.0.
    EM15_EV_CROSSED(127, 172.0f);
    if (EM15_EV_HIT()) EM15_EV_FX0D(128, 26, 3, 3.0f);
    EM15_EV_CROSSED(129, 178.0f);
    if (EM15_EV_HIT()) EM15_EV_FX0D(130, 20, 3, 3.0f);
    goto done;
  }
  if (seen_code() == 1113) {
    KIT_LABEL(0x09d1d160);
    // The size is kept in f20 because the random call comes between here and its use; as a
    // callee-saved register f20 survives that call, which f12 need not.
    guest_regs.f[20] = 1.0f;
    // Kind 15 has one object at frame 66. The other kinds have two, at 16 and 130, and the spawns
    // of the span from 120 to 180.
    if (kind() == KIND_15) {
      EM15_EV_CROSSED(131, 66.0f);
      if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(132, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 1);
    } else {
      EM15_EV_CROSSED(133, 16.0f);
      if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(134, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 39);
      EM15_EV_CROSSED(135, 130.0f);
      if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(136, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 40);
      EM15_EV_SPAN(232, 120.0f, 180.0f, span_1113_a);
      goto span_1113_b;
    span_1113_a:
      // Every fifth tick, and not subject to the repeat flag: at one frame per call the 60 frames
      // of the span give 12 spawns.
      if (fifth_tick()) KIT_CALL_NOADDR_WITH(137, game_sub::spawn_class04_on_entity, kit::reg(R_S0), 9);
    }
  span_1113_b:
    // Both kinds meet here, so the remaining effects are the same for all of them.
    if (!repeat_on()) goto done;
    EM15_EV_SPAN(233, 40.0f, 72.0f, span_1113_c);
    goto span_1113_d;
  span_1113_c:
    if (fourth_tick()) EM15_EV_RANDOM_SIDE(234, guest_regs.f[20]);
  span_1113_d:
    EM15_EV_SPAN(235, 102.0f, 106.0f, span_1113_e);
    goto done;
  span_1113_e:
    // From 102 up to 106 the effect comes on every call, without the tick test of the longer span
    // above.
    EM15_EV_RANDOM_SIDE(236, guest_regs.f[20]);
    goto done;
  }
  if (seen_code() == 1114) {
    KIT_LABEL(0x09d1d3bc);
    EM15_EV_CROSSED(138, frame_2s());
    // The early frame starts a spawn on the actor with argument 0; the task object follows at the
    // fixed frame 114.
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(139, game_sub::spawn_class04_on_entity, kit::reg(R_S0), 0);
    EM15_EV_CROSSED(140, 114.0f);
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(141, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 27);
    goto done;
  }
  if (seen_code() == 1117) {
    KIT_LABEL(0x09d1d438);
    EM15_EV_CROSSED(142, frame_2s());
    if (EM15_EV_HIT()) KIT_CALL_NOADDR_WITH(143, game_task::spawn_task_object_em15, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 28);
    EM15_EV_CROSSED(144, 12.0f);
    if (EM15_EV_HIT()) EM15_EV_FX0D(145, 2, 7, 3.5f);
    goto done;
  }
// The single way out. Closing the frame restores ra, s0 and f20, so a new branch has to jump here
// and must not return by itself.
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em15
