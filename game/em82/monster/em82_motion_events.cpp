// The em82 motion-event handler: the entry of the effect timelines, one guest routine in a 64-byte
// frame (ra +12, s1 the actor +8, s0 +4). It arms the state byte it shares with the sound-cue
// handler, follows the layer-0 motion code in the shared cache and jumps through the overlay's case
// table for codes 1001 to 1113. Its cases, the effect timelines, are entries of the routine: at
// frames of layer 0 they make em82 task objects, class-0x14 and class-0x0d effects at points of the
// actor and frame-record events, some only inside a window of frames, with motion flag 0x20, on a
// phase of the frame counter, under the height check or with a random bit. Every path ends in the
// common end, which calls the end hooks and releases the frame. Main thread only, while em82 holds
// the monster slot.
//
// Where a branch of a case joins a step one instruction after its start (the branch's delay slot
// runs that instruction), the step's lead is written before the entry and the rest after it: the
// lead puts a frame, a size or the height bound into v0 as bits or into f12, or the motion flags
// into v0, and the entry takes them from there.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

// The handler's frame, in which every case runs and which the common end releases.
constexpr u32 HANDLER_FRAME = 64, HANDLER_S0 = 4, HANDLER_S1 = 8, HANDLER_RA = 12;
constexpr u32 FIRST_CASE_CODE = 1001;
constexpr u32 CASE_CODE_COUNT = 113;  // 1001 to 1113
constexpr u32 ARMED = 1;
// The handler reaches the state byte and the cache through a0 = the monster's own block.
constexpr u32 BLOCK_STATE = EM82_MONSTER_HANDLER_STATE - EM82_MONSTER_BLOCK;
constexpr u32 BLOCK_CACHE = EM82_MONSTER_MOTION_CACHE - EM82_MONSTER_BLOCK;

// What the cases share: the actor in s1, the layer-0 frame tests, the spawns and draws that recur
// and the gates they test.
constexpr u32 LAYER_0 = 0;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 RANDOM_POINT = 26;  // the effect point of the random effects
constexpr f32 HEIGHT_MARGIN = 1000.0f;  // above the ground height
constexpr f32 SPEED_FRAME = 2.0f;  // the one frame value the motion speed scales

u32 actor() { return reg(R_S1); }
f32& f12() { return guest_regs.f[12]; }
f32 v0_float() { return std::bit_cast<f32>(reg(R_V0)); }
// A step's lead: its constant's bits into v0.
void v0_bits(f32 value) { reg(R_V0) = std::bit_cast<u32>(value); }
u32 speed_frame_bits() { return std::bit_cast<u32>(SPEED_FRAME); }
bool low_byte_set() { return (reg(R_V0) & 0xFF) != 0; }
// The motion flags' gate, on the word the step's lead loaded into v0.
void flags_lead() { reg(R_V0) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS); }
bool trail_clear() { return (reg(R_V0) & GAME_ACTOR_EMITTING) == 0; }
u32 counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
bool every_4th_count() { return (counter() & 3) == 0; }
bool every_10th_count() { return counter() % 10 == 0; }
// The actor no higher than its ground height plus the bound in v0 (ordered: a NaN fails).
bool height_within_v0() {
  const f32 bound = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + v0_float();
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <= bound;
}
// The same with the bound as a constant.
bool height_gate() {
  return psp_load_float(actor() + GAME_ACTOR_POSITION_Y) <=
         psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + HEIGHT_MARGIN;
}

// A layer-0 frame test but its frame (already in f12).
void frame_test_rest() {
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = LAYER_0;
}
void frame_test_args(f32 frame) {
  f12() = frame;
  frame_test_rest();
}
// The speed rule on the frame whose bits v0 holds: f12 the frame, times the motion speed unless
// that equals 1.0. The first form also puts the animator in a0 before the product.
void speed_frame_v0() {
  f12() = v0_float();
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  if (!(speed == 1.0f)) f12() = f12() * speed;
}
void speed_frame_from_v0() {
  f12() = v0_float();
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  if (!(speed == 1.0f)) f12() = f12() * speed;
}
// An effect at a point of the actor (class 0x14 or 0x0d) but its size (already in f12).
void point_rest(u32 point, u32 flags) {
  reg(R_A0) = actor();
  reg(R_A1) = point;
  reg(R_A2) = flags;
}
void point_args(u32 point, u32 flags, f32 size) {
  f12() = size;
  point_rest(point, flags);
}
// An em82 task object but the manager (already in a0), which is read afresh for every call.
void task_lead() { reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR); }
void task_rest(u32 kind) {
  reg(R_A1) = actor();
  reg(R_A2) = kind;
}
// A draw from random stream 1 but the WorkArea (already in a0).
void draw_lead() { reg(R_A0) = psp_load_u32(WORK_AREA_PTR); }
void draw_rest() { reg(R_A1) = RANDOM_STREAM; }
// Bit 0 of the draw in v0, its upper halfword cleared.
u32 draw_bit() { return (reg(R_V0) & 0xFFFF) & 1; }

// 0x09d2aa04 and 0x09d2aa3c: the class-0x06 behaviour call with a vector in the handler's frame.
constexpr u32 FRAME_VECTOR_HIGH = 48, FRAME_VECTOR_LOW = 32;
constexpr f32 VECTOR_X = 0.0f, VECTOR_Y = 10.0f, VECTOR_Z = 140.0f;
constexpr u32 BEHAVIOUR_BYTE = 34;
constexpr f32 BEHAVIOUR_SIZE = 1.6f;

// The behaviour call's arguments, the vector at sp + SLOT.
void behaviour_args(u32 slot) {
  reg(R_A0) = actor();
  reg(R_A1) = BEHAVIOUR_BYTE;
  reg(R_A2) = kit::add(reg(R_SP), slot);
  f12() = BEHAVIOUR_SIZE;
}

// 0x09d2b160: the overlay's own joint-anchored objects.
constexpr u32 ANCHOR_ACTION = 25;  // the action number that makes them
constexpr u32 ANCHOR_JOINT = 34;
constexpr u32 FRAME_SLOT = 16;  // the handler frame's 16-byte position vector
constexpr u32 ANCHOR_VARIANT = 7, ANCHOR_PITCH = 8192;
constexpr u32 ANGLE_SPREAD_MASK = 0x3FFF, ANGLE_SPREAD_HALF = 8192;

u32 frame_slot() { return kit::add(reg(R_SP), FRAME_SLOT); }
// em82_entry_118's arguments but the angle (already in a3).
void anchor_rest() {
  reg(R_A0) = frame_slot();
  reg(R_A1) = ANCHOR_VARIANT;
  reg(R_A2) = ANCHOR_PITCH;
  f12() = 1.0f;
}
void joint_position_args() {
  reg(R_A0) = actor();
  reg(R_A1) = frame_slot();
  reg(R_A2) = ANCHOR_JOINT;
}
// The spread from the draw in v0: its low 14 bits less 8192.
void spread_from_draw() { reg(R_V0) = kit::sub(reg(R_V0) & 0xFFFF & ANGLE_SPREAD_MASK, ANGLE_SPREAD_HALF); }

// 0x09d2b90c: the frame-free effect and the two counter phases.
constexpr u32 PERIODIC_POINT = 25;
constexpr u32 PERIODIC_FLAGS = 2;  // plus the draw's bit
constexpr u32 WINDOW_PHASE = 6, PERIODIC_PHASE = 19;

// 0x09d2c1e0 to 0x09d2c78c: the class-8 task objects and the actor-sized effects.
constexpr u32 CLASS8_JOINT = 34;
constexpr u32 SUBTYPE_PAIR_66 = 40, SUBTYPE_OTHER = 28;
constexpr u32 FLAGGED_SET = 3, FLAGGED_NUMBER_A = 50, FLAGGED_NUMBER_B = 68;
constexpr u32 OTHER_OFFSET = 2731;  // the second branch's kept value

f32 actor_size() { return psp_load_float(actor() + GAME_ACTOR_SIZE); }
// A class-8 task object at joint 34 but its manager (already in a0).
void class8_rest(u32 subtype, u32 flag, u32 kept, u32 yaw_offset) {
  reg(R_A1) = actor();
  reg(R_A2) = CLASS8_JOINT;
  reg(R_A3) = subtype;
  reg(R_T0) = flag;
  reg(R_T1) = kept;
  reg(R_T2) = yaw_offset;
}
// Action pair (3, NUMBER).
bool flagged_pair(u32 number) {
  return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == FLAGGED_SET &&
         psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == number;
}

}  // namespace

// The calls of the cases. R is the call's return address, a resume entry of the routine.
#define EM82_CALL_AT(R, F) KIT_CALL((R) - 8u, F)
#define EM82_CROSSED(R, FRAME)                                 \
  do {                                                         \
    frame_test_args(FRAME);                                    \
    EM82_CALL_AT(R, eboot::animation_frame_window_test);       \
  } while (0)
#define EM82_CROSSED_REST(R)                                   \
  do {                                                         \
    frame_test_rest();                                         \
    EM82_CALL_AT(R, eboot::animation_frame_window_test);       \
  } while (0)
#define EM82_REACHED(R, FRAME)                                 \
  do {                                                         \
    frame_test_args(FRAME);                                    \
    EM82_CALL_AT(R, eboot::animation_frame_reached_test);      \
  } while (0)
#define EM82_REACHED_REST(R)                                   \
  do {                                                         \
    frame_test_rest();                                         \
    EM82_CALL_AT(R, eboot::animation_frame_reached_test);      \
  } while (0)
// The window test at its own site J (an entry: the speed rule's branch joins it with a0 and f12
// set), the frame from v0 by the speed rule.
#define EM82_SPEED_CROSSED(J)                                  \
  speed_frame_v0();                                            \
  KIT_LABEL(J);                                                \
  reg(R_A1) = LAYER_0;                                         \
  KIT_CALL(J, eboot::animation_frame_window_test)
#define EM82_C14(R, POINT, FLAGS, SIZE)                        \
  do {                                                         \
    point_args(POINT, FLAGS, SIZE);                            \
    EM82_CALL_AT(R, game_sub::spawn_class14_at_entity_point);  \
  } while (0)
#define EM82_C14_REST(R, POINT, FLAGS)                         \
  do {                                                         \
    point_rest(POINT, FLAGS);                                  \
    EM82_CALL_AT(R, game_sub::spawn_class14_at_entity_point);  \
  } while (0)
#define EM82_C0D(R, POINT, FLAGS, SCALE)                       \
  do {                                                         \
    point_args(POINT, FLAGS, SCALE);                           \
    EM82_CALL_AT(R, game_sub::spawn_class0d_at_entity_scaled); \
  } while (0)
#define EM82_C0D_REST(R, POINT, FLAGS)                         \
  do {                                                         \
    point_rest(POINT, FLAGS);                                  \
    EM82_CALL_AT(R, game_sub::spawn_class0d_at_entity_scaled); \
  } while (0)
#define EM82_TASK(R, KIND)                                     \
  do {                                                         \
    task_lead();                                               \
    task_rest(KIND);                                           \
    EM82_CALL_AT(R, game_task::spawn_task_object_em82);        \
  } while (0)
#define EM82_DRAW(R)                                           \
  do {                                                         \
    draw_lead();                                               \
    draw_rest();                                               \
    EM82_CALL_AT(R, eboot::random16);                          \
  } while (0)
#define EM82_RECORD_EVENT(R, FRAME, VALUE)                     \
  do {                                                         \
    reg(R_A0) = actor();                                       \
    reg(R_A1) = (FRAME);                                       \
    reg(R_A2) = (VALUE);                                       \
    EM82_CALL_AT(R, em82_frame_record_event);                  \
  } while (0)
// The class-8 task object (joint 34, SUBTYPE, FLAG, U, Y).
#define EM82_CLASS8(R, SUBTYPE, FLAG, U, Y)                    \
  do {                                                         \
    task_lead();                                               \
    class8_rest(SUBTYPE, FLAG, U, Y);                          \
    EM82_CALL_AT(R, game_task::spawn_task_object_08);          \
  } while (0)
// The window [A, B) of layer 0: reached A (r RA), then only when its low byte is set reached B
// (r RB); the result in v0 (1 inside). FALSE_AT is the entry that makes it 0, TEST_AT the one
// that takes it from v0.
#define EM82_WINDOW(RA, A, RB, B, FALSE_AT, TEST_AT)           \
  EM82_REACHED(RA, A);                                         \
  if (low_byte_set()) {                                        \
    EM82_REACHED(RB, B);                                       \
    if (!low_byte_set()) {                                     \
      reg(R_V0) = 1;                                           \
      goto window_in_##TEST_AT;                                \
    }                                                          \
  }                                                            \
  KIT_LABEL(FALSE_AT);                                         \
  reg(R_V0) = 0;                                               \
  KIT_LABEL(TEST_AT);                                          \
  window_in_##TEST_AT:
// The frame-record event of frame 26 on every run, then the point-18 effect with FLAGS at frame
// 26; R1 to R3 the three calls' return addresses.
#define EM82_RECORD_AND_EFFECT(R1, R2, R3, FLAGS)              \
  EM82_RECORD_EVENT(R1, 26, 2);                                \
  EM82_CROSSED(R2, 26.0f);                                     \
  if (reg(R_V0) != 0) EM82_C14(R3, 18, FLAGS, 1.0f)
// The case at E: with the trail bit, a random effect in either of two windows on every fourth
// counter; R the entries in program order (the first window's two tests, its false and test
// points, the second window's, the counter test, the draw, the effect).
#define EM82_TWO_WINDOWS(E, A1, B1, A2, B2, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11) \
  KIT_LABEL(E);                                                                           \
  flags_lead();                                                                           \
  if (trail_clear()) EM82_CASE_END();                                                     \
  EM82_WINDOW(R1, A1, R2, B1, R3, R4);                                                    \
  if (reg(R_V0) != 0) goto counter_##R9;                                                  \
  EM82_WINDOW(R5, A2, R6, B2, R7, R8);                                                    \
  if (reg(R_V0) == 0) EM82_CASE_END();                                                    \
  KIT_LABEL(R9);                                                                          \
  counter_##R9:                                                                           \
  if (!every_4th_count()) EM82_CASE_END();                                                \
  EM82_DRAW(R10);                                                                         \
  EM82_C14(R11, RANDOM_POINT, draw_bit(), 1.0f);                                          \
  EM82_CASE_END()
// Every path of every case ends here.
#define EM82_CASE_END() goto case_end

// 0x09d29bd8 em82_motion_event_handler: a0 the actor. 64-byte frame: ra +12, s1 (the actor) +8,
// s0 +4. State 0 arms the byte (0x09d29c0c, v0 = 1 to a0 + 48) and ends; a state other than 0 and
// 1 ends at once with a0 = the actor; state 1 follows the motion code into the cache (0x09d29c14)
// and, from 0x09d29c2c with the cached code in v0, jumps through the case table for codes 1001 to
// 1113 with v0 the case, v1 the table and at 1, or ends through the first hook for any other code.
// The cases run in the frame with the actor in s1 (a0 = the actor's block, left from the handler,
// is never read) and all end in the common end, 0x09d2c7c4 to 0x09d2c7e8.
KIT_ENTRIES(em82_motion_event_handler, inner(0x09d29c0c), inner(0x09d29c14), inner(0x09d29c2c), inner(0x09d29c58),
           resume(0x09d29c68), resume(0x09d29c78), inner(0x09d29ca4), resume(0x09d29cac), resume(0x09d29cc8),
           inner(0x09d29ccc), resume(0x09d29cdc), resume(0x09d29cf8), inner(0x09d29cfc), resume(0x09d29d0c),
           resume(0x09d29d28), inner(0x09d29d30), resume(0x09d29d44), resume(0x09d29d64), inner(0x09d29d68),
           resume(0x09d29d78), resume(0x09d29d98), inner(0x09d29da0), resume(0x09d29db0), inner(0x09d29ddc),
           resume(0x09d29de4), resume(0x09d29e00), inner(0x09d29e04), resume(0x09d29e14), resume(0x09d29e30),
           inner(0x09d29e34), resume(0x09d29e58), resume(0x09d29e78), inner(0x09d29e8c), inner(0x09d29e90),
           resume(0x09d29ec8), inner(0x09d29ed0), resume(0x09d29ee0), resume(0x09d29ef4), resume(0x09d29f10),
           inner(0x09d29f14), inner(0x09d29f3c), resume(0x09d29f44), resume(0x09d29f60), inner(0x09d29f64),
           resume(0x09d29f88), resume(0x09d29fa8), inner(0x09d29fbc), inner(0x09d29fc0), resume(0x09d29ff8),
           inner(0x09d2a000), resume(0x09d2a014), resume(0x09d2a030), inner(0x09d2a034), inner(0x09d2a05c),
           resume(0x09d2a064), resume(0x09d2a080), inner(0x09d2a084), resume(0x09d2a0a8), resume(0x09d2a0c8),
           inner(0x09d2a0dc), inner(0x09d2a0e0), resume(0x09d2a118), inner(0x09d2a11c), resume(0x09d2a12c),
           resume(0x09d2a14c), inner(0x09d2a160), inner(0x09d2a164), resume(0x09d2a19c), inner(0x09d2a1a4),
           inner(0x09d2a1d0), resume(0x09d2a1d8), resume(0x09d2a1f4), inner(0x09d2a1f8), resume(0x09d2a208),
           resume(0x09d2a224), inner(0x09d2a228), resume(0x09d2a24c), resume(0x09d2a26c), inner(0x09d2a280),
           inner(0x09d2a284), resume(0x09d2a2bc), inner(0x09d2a2c0), resume(0x09d2a2d0), resume(0x09d2a2f0),
           inner(0x09d2a304), inner(0x09d2a308), resume(0x09d2a340), inner(0x09d2a348), resume(0x09d2a35c),
           resume(0x09d2a378), inner(0x09d2a37c), inner(0x09d2a3a4), resume(0x09d2a3ac), resume(0x09d2a3c8),
           inner(0x09d2a3cc), resume(0x09d2a3dc), resume(0x09d2a3f8), inner(0x09d2a400), resume(0x09d2a414),
           resume(0x09d2a430), resume(0x09d2a44c), inner(0x09d2a454), inner(0x09d2a458), resume(0x09d2a46c),
           inner(0x09d2a474), resume(0x09d2a488), resume(0x09d2a4a4), inner(0x09d2a4b0), resume(0x09d2a4c4),
           inner(0x09d2a4cc), resume(0x09d2a510), resume(0x09d2a534), inner(0x09d2a53c), resume(0x09d2a550),
           resume(0x09d2a56c), resume(0x09d2a588), inner(0x09d2a590), inner(0x09d2a594), resume(0x09d2a5cc),
           inner(0x09d2a5d0), resume(0x09d2a5f4), resume(0x09d2a614), inner(0x09d2a628), inner(0x09d2a62c),
           resume(0x09d2a648), resume(0x09d2a668), inner(0x09d2a67c), inner(0x09d2a680), resume(0x09d2a69c),
           resume(0x09d2a6bc), inner(0x09d2a6d0), inner(0x09d2a6d4), inner(0x09d2a6dc), resume(0x09d2a704),
           resume(0x09d2a720), inner(0x09d2a728), resume(0x09d2a73c), resume(0x09d2a758), inner(0x09d2a75c),
           resume(0x09d2a76c), resume(0x09d2a788), inner(0x09d2a794), resume(0x09d2a7a8), inner(0x09d2a7ac),
           resume(0x09d2a7bc), resume(0x09d2a7dc), inner(0x09d2a7e4), resume(0x09d2a7f8), resume(0x09d2a814),
           resume(0x09d2a830), inner(0x09d2a838), inner(0x09d2a83c), resume(0x09d2a874), inner(0x09d2a878),
           resume(0x09d2a89c), resume(0x09d2a8bc), resume(0x09d2a8d4), inner(0x09d2a8dc), inner(0x09d2a908),
           resume(0x09d2a910), resume(0x09d2a92c), inner(0x09d2a930), resume(0x09d2a940), resume(0x09d2a950),
           inner(0x09d2a954), resume(0x09d2a978), resume(0x09d2a998), inner(0x09d2a9ac), inner(0x09d2a9b0),
           resume(0x09d2a9e0), resume(0x09d2a9fc), inner(0x09d2aa04), resume(0x09d2aa34), inner(0x09d2aa3c),
           resume(0x09d2aa6c), inner(0x09d2aa74), resume(0x09d2aa88), resume(0x09d2aaa4), inner(0x09d2aaa8),
           resume(0x09d2aab8), resume(0x09d2aad4), inner(0x09d2aadc), resume(0x09d2aaf0), resume(0x09d2ab0c),
           inner(0x09d2ab10), resume(0x09d2ab20), resume(0x09d2ab40), inner(0x09d2ab48), resume(0x09d2ab5c),
           resume(0x09d2ab78), inner(0x09d2ab80), inner(0x09d2abac), resume(0x09d2abb4), resume(0x09d2abd0),
           inner(0x09d2abd4), resume(0x09d2abe4), resume(0x09d2ac00), resume(0x09d2ac38), inner(0x09d2ac3c),
           resume(0x09d2ac4c), resume(0x09d2ac6c), inner(0x09d2ac70), resume(0x09d2ac80), resume(0x09d2ac9c),
           resume(0x09d2acd4), inner(0x09d2acd8), resume(0x09d2ace8), resume(0x09d2ad08), inner(0x09d2ad10),
           resume(0x09d2ad20), resume(0x09d2ad30), resume(0x09d2ad44), resume(0x09d2ad60), inner(0x09d2ad64),
           resume(0x09d2ad88), resume(0x09d2ada8), inner(0x09d2adbc), inner(0x09d2adc0), resume(0x09d2adf8),
           inner(0x09d2ae00), resume(0x09d2ae10), resume(0x09d2ae20), resume(0x09d2ae34), resume(0x09d2ae50),
           inner(0x09d2ae54), resume(0x09d2ae78), resume(0x09d2ae98), inner(0x09d2aeac), inner(0x09d2aeb0),
           resume(0x09d2aee8), inner(0x09d2aef0), resume(0x09d2af04), resume(0x09d2af20), resume(0x09d2af34),
           inner(0x09d2af38), resume(0x09d2af48), resume(0x09d2af64), resume(0x09d2af80), inner(0x09d2af88),
           inner(0x09d2af8c), resume(0x09d2afc4), resume(0x09d2afdc), inner(0x09d2afe4), resume(0x09d2aff8),
           resume(0x09d2b014), inner(0x09d2b01c), resume(0x09d2b044), resume(0x09d2b064), inner(0x09d2b078),
           inner(0x09d2b07c), resume(0x09d2b098), resume(0x09d2b0b8), inner(0x09d2b0cc), inner(0x09d2b0d0),
           resume(0x09d2b0ec), resume(0x09d2b10c), inner(0x09d2b120), inner(0x09d2b124), inner(0x09d2b12c),
           resume(0x09d2b13c), resume(0x09d2b158), inner(0x09d2b160), resume(0x09d2b174), resume(0x09d2b194),
           inner(0x09d2b198), resume(0x09d2b1a8), resume(0x09d2b1c8), inner(0x09d2b1cc), resume(0x09d2b1dc),
           resume(0x09d2b1fc), inner(0x09d2b200), resume(0x09d2b214), resume(0x09d2b238), resume(0x09d2b250),
           resume(0x09d2b26c), resume(0x09d2b280), inner(0x09d2b288), resume(0x09d2b298), resume(0x09d2b2b8),
           inner(0x09d2b2cc), inner(0x09d2b2d0), resume(0x09d2b2f8), resume(0x09d2b310), inner(0x09d2b320),
           resume(0x09d2b338), inner(0x09d2b33c), inner(0x09d2b360), inner(0x09d2b368), resume(0x09d2b37c),
           resume(0x09d2b39c), inner(0x09d2b3a0), resume(0x09d2b3b0), resume(0x09d2b3d0), inner(0x09d2b3d4),
           resume(0x09d2b3e4), resume(0x09d2b400), inner(0x09d2b404), resume(0x09d2b42c), inner(0x09d2b434),
           resume(0x09d2b450), inner(0x09d2b454), resume(0x09d2b464), resume(0x09d2b480), inner(0x09d2b488),
           resume(0x09d2b49c), resume(0x09d2b4bc), inner(0x09d2b4c0), resume(0x09d2b4d0), resume(0x09d2b4f0),
           inner(0x09d2b4f4), resume(0x09d2b504), resume(0x09d2b524), inner(0x09d2b52c), resume(0x09d2b540),
           resume(0x09d2b560), inner(0x09d2b568), resume(0x09d2b57c), resume(0x09d2b59c), inner(0x09d2b5a0),
           resume(0x09d2b5b0), resume(0x09d2b5cc), inner(0x09d2b5d8), resume(0x09d2b5f0), inner(0x09d2b5f4),
           resume(0x09d2b604), resume(0x09d2b624), inner(0x09d2b62c), resume(0x09d2b640), resume(0x09d2b664),
           inner(0x09d2b66c), resume(0x09d2b67c), resume(0x09d2b690), resume(0x09d2b6b0), inner(0x09d2b6b8),
           resume(0x09d2b6c8), resume(0x09d2b6dc), resume(0x09d2b6fc), inner(0x09d2b704), resume(0x09d2b718),
           resume(0x09d2b738), inner(0x09d2b740), resume(0x09d2b754), resume(0x09d2b770), resume(0x09d2b78c),
           inner(0x09d2b794), resume(0x09d2b7a8), inner(0x09d2b7b0), resume(0x09d2b7c4), resume(0x09d2b7e0),
           resume(0x09d2b7fc), inner(0x09d2b804), inner(0x09d2b808), resume(0x09d2b81c), inner(0x09d2b824),
           resume(0x09d2b838), resume(0x09d2b87c), resume(0x09d2b894), inner(0x09d2b898), resume(0x09d2b8a8),
           resume(0x09d2b8ec), resume(0x09d2b904), inner(0x09d2b90c), resume(0x09d2b920), resume(0x09d2b940),
           inner(0x09d2b944), resume(0x09d2b954), resume(0x09d2b974), inner(0x09d2b978), resume(0x09d2b988),
           resume(0x09d2b9a4), resume(0x09d2b9e4), inner(0x09d2b9e8), resume(0x09d2ba28), resume(0x09d2ba4c),
           inner(0x09d2ba54), resume(0x09d2ba68), resume(0x09d2ba88), inner(0x09d2ba8c), resume(0x09d2bab0),
           resume(0x09d2bad0), inner(0x09d2bae4), inner(0x09d2bae8), resume(0x09d2bb18), resume(0x09d2bb34),
           inner(0x09d2bb3c), resume(0x09d2bb64), resume(0x09d2bb84), inner(0x09d2bb98), inner(0x09d2bb9c),
           resume(0x09d2bbb8), resume(0x09d2bbd8), inner(0x09d2bbec), inner(0x09d2bbf0), inner(0x09d2bbf8),
           resume(0x09d2bc20), resume(0x09d2bc3c), inner(0x09d2bc44), resume(0x09d2bc6c), resume(0x09d2bc8c),
           inner(0x09d2bca0), inner(0x09d2bca4), resume(0x09d2bcc0), resume(0x09d2bce0), inner(0x09d2bcf4),
           inner(0x09d2bcf8), inner(0x09d2bd00), resume(0x09d2bd28), resume(0x09d2bd44), inner(0x09d2bd4c),
           resume(0x09d2bd60), resume(0x09d2bd80), inner(0x09d2bd84), resume(0x09d2bda8), resume(0x09d2bdc8),
           inner(0x09d2bddc), inner(0x09d2bde0), resume(0x09d2bdfc), resume(0x09d2be1c), inner(0x09d2be30),
           inner(0x09d2be34), inner(0x09d2be3c), resume(0x09d2be64), resume(0x09d2be80), inner(0x09d2be88),
           resume(0x09d2be9c), resume(0x09d2beb8), resume(0x09d2bed4), resume(0x09d2bef0), inner(0x09d2bef8),
           resume(0x09d2bf0c), inner(0x09d2bf10), resume(0x09d2bf34), resume(0x09d2bf54), inner(0x09d2bf68),
           inner(0x09d2bf6c), resume(0x09d2bf9c), resume(0x09d2bfb8), inner(0x09d2bfbc), resume(0x09d2bfcc),
           resume(0x09d2bfe8), resume(0x09d2c004), resume(0x09d2c020), inner(0x09d2c028), resume(0x09d2c038),
           resume(0x09d2c054), inner(0x09d2c05c), resume(0x09d2c070), resume(0x09d2c08c), inner(0x09d2c090),
           resume(0x09d2c0a0), resume(0x09d2c0bc), inner(0x09d2c0c8), resume(0x09d2c0dc), inner(0x09d2c0e0),
           resume(0x09d2c0f0), resume(0x09d2c10c), inner(0x09d2c118), resume(0x09d2c12c), inner(0x09d2c130),
           resume(0x09d2c154), resume(0x09d2c174), inner(0x09d2c188), inner(0x09d2c18c), resume(0x09d2c1bc),
           resume(0x09d2c1d8), inner(0x09d2c1e0), resume(0x09d2c1f0), resume(0x09d2c214), resume(0x09d2c240),
           inner(0x09d2c244), resume(0x09d2c254), resume(0x09d2c280), inner(0x09d2c284), resume(0x09d2c294),
           resume(0x09d2c2c0), inner(0x09d2c2c8), inner(0x09d2c2e4), inner(0x09d2c304), inner(0x09d2c308),
           resume(0x09d2c318), resume(0x09d2c344), inner(0x09d2c348), resume(0x09d2c358), resume(0x09d2c384),
           inner(0x09d2c388), resume(0x09d2c398), resume(0x09d2c3c4), inner(0x09d2c3cc), resume(0x09d2c3e0),
           resume(0x09d2c3fc), inner(0x09d2c400), resume(0x09d2c410), resume(0x09d2c42c), resume(0x09d2c448),
           resume(0x09d2c464), inner(0x09d2c46c), resume(0x09d2c480), inner(0x09d2c484), resume(0x09d2c494),
           resume(0x09d2c4b4), inner(0x09d2c4b8), resume(0x09d2c4dc), resume(0x09d2c4fc), inner(0x09d2c510),
           inner(0x09d2c514), resume(0x09d2c544), resume(0x09d2c560), inner(0x09d2c564), resume(0x09d2c574),
           resume(0x09d2c590), resume(0x09d2c5ac), resume(0x09d2c5c8), inner(0x09d2c5d0), resume(0x09d2c5e0),
           resume(0x09d2c5fc), inner(0x09d2c604), resume(0x09d2c618), resume(0x09d2c634), inner(0x09d2c638),
           inner(0x09d2c660), resume(0x09d2c668), resume(0x09d2c684), inner(0x09d2c688), resume(0x09d2c698),
           resume(0x09d2c6b4), inner(0x09d2c6bc), resume(0x09d2c6d0), resume(0x09d2c6ec), inner(0x09d2c6f0),
           resume(0x09d2c700), resume(0x09d2c71c), inner(0x09d2c720), resume(0x09d2c730), resume(0x09d2c74c),
           inner(0x09d2c754), resume(0x09d2c768), resume(0x09d2c784), inner(0x09d2c78c), resume(0x09d2c7a0),
           resume(0x09d2c7bc), inner(0x09d2c7c4), inner(0x09d2c7c8), inner(0x09d2c7d0), inner(0x09d2c7d4),
           resume(0x09d2c7dc));
constexpr kit::frame_layout EM82_MOTION_EVENT_HANDLER_FRAME{
    HANDLER_FRAME, {{R_RA, HANDLER_RA}, {R_S1, HANDLER_S1}, {R_S0, HANDLER_S0}}};
KIT_BODY(em82_motion_event_handler) {
  KIT_BEGIN(em82_motion_event_handler);
  KIT_FRAME_OPEN(EM82_MOTION_EVENT_HANDLER_FRAME);
  reg(R_V1) = psp_load_u8(reg(R_A0) + EM82_MONSTER_HANDLER_STATE);
  reg(R_S1) = reg(R_A0);
  reg(R_V0) = ARMED;
  reg(R_A0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  if (reg(R_V1) == ARMED) goto follow_motion;
  if (reg(R_V1) != 0) {
    reg(R_A0) = reg(R_S1);
    goto case_end_restore;
  }
  KIT_LABEL(0x09d29c0c);  // arming: v0 into the state byte
  psp_store_u8(reg(R_A0) + BLOCK_STATE, reg(R_V0));
  goto case_end;

follow_motion:
  KIT_LABEL(0x09d29c14);  // the motion code into the cache
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_A0) + BLOCK_CACHE));
  if (reg(R_V0) != reg(R_V1)) psp_store_u16(reg(R_A0) + BLOCK_CACHE, reg(R_V1));
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_A0) + BLOCK_CACHE));
  KIT_LABEL(0x09d29c2c);  // the cached code in v0
  reg(R_V0) = kit::sub(reg(R_V0), FIRST_CASE_CODE);
  reg(R_AT) = reg(R_V0) < CASE_CODE_COUNT ? 1 : 0;
  if (reg(R_AT) == 0) {
    reg(R_A0) = reg(R_S1);
    goto first_hook;
  }
  reg(R_V1) = EM82_MOTION_CASE_TABLE;
  reg(R_V0) = psp_load_u32(kit::add(reg(R_V1), kit::mul(4, reg(R_V0))));
  KIT_JUMP(reg(R_V0));

  // The cases, each an entry the case table may name.
  // 0x09d29c58 psp_func_09D29C58: frame-record events at 52 and 116; task objects 2 (frame 2 by the
  // speed rule), 3 (50) and 4 (120).
  KIT_LABEL(0x09d29c58);
  EM82_RECORD_EVENT(0x09d29c68, 52, 1);
  EM82_RECORD_EVENT(0x09d29c78, 116, 1);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d29ca4);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29cc8, 2);
  }
  v0_bits(50.0f);
  KIT_LABEL(0x09d29ccc);
  EM82_CROSSED(0x09d29cdc, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29cf8, 3);
  }
  v0_bits(120.0f);
  KIT_LABEL(0x09d29cfc);
  EM82_CROSSED(0x09d29d0c, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29d28, 4);
  }
  EM82_CASE_END();

  // 0x09d29d30 psp_func_09D29D30: point 3 at frame 38, point 2 at frame 74.
  KIT_LABEL(0x09d29d30);
  EM82_CROSSED(0x09d29d44, 38.0f);
  if (reg(R_V0) != 0) {
    EM82_C14(0x09d29d64, 3, 0, 1.0f);
  }
  v0_bits(74.0f);
  KIT_LABEL(0x09d29d68);
  EM82_CROSSED(0x09d29d78, v0_float());
  if (reg(R_V0) != 0) {
    EM82_C14(0x09d29d98, 2, 0, 1.0f);
  }
  EM82_CASE_END();

  // 0x09d29da0 psp_func_09D29DA0: the frame-record event at 60; task objects 5 (frame 2 by the
  // speed rule) and 6 (30); with motion flag 0x20, point 26 flags 1 on every 4th count in [2, 78).
  KIT_LABEL(0x09d29da0);
  EM82_RECORD_EVENT(0x09d29db0, 60, 1);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d29ddc);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29e00, 5);
  }
  v0_bits(30.0f);
  KIT_LABEL(0x09d29e04);
  EM82_CROSSED(0x09d29e14, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29e30, 6);
  }
  flags_lead();
  KIT_LABEL(0x09d29e34);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d29e58, 2.0f, 0x09d29e78, 78.0f, 0x09d29e8c, 0x09d29e90);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_C14(0x09d29ec8, 26, 1, 1.0f);
  EM82_CASE_END();

  // 0x09d29ed0 psp_func_09D29ED0: the frame-record event at 60; task objects 7 (frame 30) and 8
  // (frame 2 by the speed rule); with motion flag 0x20, point 26 flags 0 on every 4th count in
  // [2, 78).
  KIT_LABEL(0x09d29ed0);
  EM82_RECORD_EVENT(0x09d29ee0, 60, 1);
  EM82_CROSSED(0x09d29ef4, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29f10, 7);
  }
  v0_bits(2.0f);
  KIT_LABEL(0x09d29f14);
  EM82_SPEED_CROSSED(0x09d29f3c);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29f60, 8);
  }
  flags_lead();
  KIT_LABEL(0x09d29f64);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d29f88, 2.0f, 0x09d29fa8, 78.0f, 0x09d29fbc, 0x09d29fc0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_C14(0x09d29ff8, 26, 0, 1.0f);
  EM82_CASE_END();

  // 0x09d2a000 psp_func_09D2A000: task objects 9 (frame 18) and 10 (frame 2 by the speed rule);
  // with motion flag 0x20, on every 4th count point 26 flags 1 in [2, 18) and flags 0 in [20, 70).
  KIT_LABEL(0x09d2a000);
  EM82_CROSSED(0x09d2a014, 18.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a030, 9);
  }
  v0_bits(2.0f);
  KIT_LABEL(0x09d2a034);
  EM82_SPEED_CROSSED(0x09d2a05c);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a080, 10);
  }
  flags_lead();
  KIT_LABEL(0x09d2a084);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a0a8, 2.0f, 0x09d2a0c8, 18.0f, 0x09d2a0dc, 0x09d2a0e0);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_C14(0x09d2a118, 26, 1, 1.0f);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2a11c);
  EM82_WINDOW(0x09d2a12c, v0_float(), 0x09d2a14c, 70.0f, 0x09d2a160, 0x09d2a164);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_C14(0x09d2a19c, 26, 0, 1.0f);
  }
  EM82_CASE_END();

  // 0x09d2a1a4 psp_func_09D2A1A4: task objects 11 (frame 2 by the speed rule) and 12 (frame 18);
  // with motion flag 0x20, on every 4th count point 26 flags 0 in [2, 18) and flags 1 in [20, 70).
  KIT_LABEL(0x09d2a1a4);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d2a1d0);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a1f4, 11);
  }
  v0_bits(18.0f);
  KIT_LABEL(0x09d2a1f8);
  EM82_CROSSED(0x09d2a208, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a224, 12);
  }
  flags_lead();
  KIT_LABEL(0x09d2a228);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a24c, 2.0f, 0x09d2a26c, 18.0f, 0x09d2a280, 0x09d2a284);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_C14(0x09d2a2bc, 26, 0, 1.0f);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2a2c0);
  EM82_WINDOW(0x09d2a2d0, v0_float(), 0x09d2a2f0, 70.0f, 0x09d2a304, 0x09d2a308);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_C14(0x09d2a340, 26, 1, 1.0f);
  }
  EM82_CASE_END();

  // 0x09d2a348 psp_func_09D2A348: task objects 25 (frame 42), 26 (frame 2 by the speed rule) and
  // 26 again (frame 74).
  KIT_LABEL(0x09d2a348);
  EM82_CROSSED(0x09d2a35c, 42.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a378, 25);
  }
  v0_bits(2.0f);
  KIT_LABEL(0x09d2a37c);
  EM82_SPEED_CROSSED(0x09d2a3a4);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a3c8, 26);
  }
  v0_bits(74.0f);
  KIT_LABEL(0x09d2a3cc);
  EM82_CROSSED(0x09d2a3dc, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a3f8, 26);
  }
  EM82_CASE_END();

  // 0x09d2a400 psp_func_09D2A400: one class-0x0d effect at point 2, flags 7, size 5 when the first
  // of frames 52, 104 and 162 is crossed.
  KIT_LABEL(0x09d2a400);
  EM82_CROSSED(0x09d2a414, 52.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a430, 104.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2a44c, 162.0f);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2a454);
  v0_bits(5.0f);
  KIT_LABEL(0x09d2a458);
  EM82_C0D(0x09d2a46c, 2, 7, v0_float());
  EM82_CASE_END();

  // 0x09d2a474 psp_func_09D2A474: one class-0x0d effect at point 1, flags 7, size 5 when the first
  // of frames 26 and 52 is crossed.
  KIT_LABEL(0x09d2a474);
  EM82_CROSSED(0x09d2a488, 26.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a4a4, 52.0f);
    if (reg(R_V0) == 0) EM82_CASE_END();
  }
  v0_bits(5.0f);
  KIT_LABEL(0x09d2a4b0);
  EM82_C0D(0x09d2a4c4, 1, 7, v0_float());
  EM82_CASE_END();

  // 0x09d2a4cc psp_func_09D2A4CC: with motion flag 0x20, on every 10th count point 25 with flags
  // 2 plus a random bit.
  KIT_LABEL(0x09d2a4cc);
  flags_lead();
  if (trail_clear() || !every_10th_count()) EM82_CASE_END();
  EM82_DRAW(0x09d2a510);
  EM82_C14(0x09d2a534, 25, kit::add(2, draw_bit()), 1.0f);
  EM82_CASE_END();

  // 0x09d2a53c psp_func_09D2A53C: point 1 once the first of frames 8, 86 and 160 is crossed, while
  // the height check holds; with motion flag 0x20, point 26 with a random bit as flags on every 4th
  // count in the first of [70, 84), [146, 156) and [220, 234) that holds.
  KIT_LABEL(0x09d2a53c);
  EM82_CROSSED(0x09d2a550, 8.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a56c, 86.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2a588, 160.0f);
      if (reg(R_V0) == 0) goto flag_gate_2a53c;
    }
  }
  KIT_LABEL(0x09d2a590);
  v0_bits(HEIGHT_MARGIN);
  KIT_LABEL(0x09d2a594);
  if (height_within_v0()) {
    EM82_C14(0x09d2a5cc, 1, 0, 1.0f);
  }
flag_gate_2a53c:
  flags_lead();
  KIT_LABEL(0x09d2a5d0);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a5f4, 70.0f, 0x09d2a614, 84.0f, 0x09d2a628, 0x09d2a62c);
  if (reg(R_V0) == 0) {
    EM82_WINDOW(0x09d2a648, 146.0f, 0x09d2a668, 156.0f, 0x09d2a67c, 0x09d2a680);
    if (reg(R_V0) == 0) {
      EM82_WINDOW(0x09d2a69c, 220.0f, 0x09d2a6bc, 234.0f, 0x09d2a6d0, 0x09d2a6d4);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2a6dc);
  if (!every_4th_count()) EM82_CASE_END();
  EM82_DRAW(0x09d2a704);
  EM82_C14(0x09d2a720, 26, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2a728 psp_func_09D2A728: task object 19 at frame 18; point 2 at the first of frames 12
  // and 72; point 3 at frame 40.
  KIT_LABEL(0x09d2a728);
  EM82_CROSSED(0x09d2a73c, 18.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a758, 19);
  }
  v0_bits(12.0f);
  KIT_LABEL(0x09d2a75c);
  EM82_CROSSED(0x09d2a76c, v0_float());
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a788, 72.0f);
    if (reg(R_V0) == 0) goto frame_40_2a728;
  }
  v0_bits(1.0f);
  KIT_LABEL(0x09d2a794);
  EM82_C14(0x09d2a7a8, 2, 0, v0_float());
frame_40_2a728:
  v0_bits(40.0f);
  KIT_LABEL(0x09d2a7ac);
  EM82_CROSSED(0x09d2a7bc, v0_float());
  if (reg(R_V0) != 0) {
    EM82_C14(0x09d2a7dc, 3, 0, 1.0f);
  }
  EM82_CASE_END();

  // 0x09d2a7e4 psp_func_09D2A7E4: point 1 once the first of frames 42, 102 and 156 is crossed,
  // while the height check holds; with motion flag 0x20, point 25 flags 5 and then flags 4 at
  // frame 38.
  KIT_LABEL(0x09d2a7e4);
  EM82_CROSSED(0x09d2a7f8, 42.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a814, 102.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2a830, 156.0f);
      if (reg(R_V0) == 0) goto flag_gate_2a7e4;
    }
  }
  KIT_LABEL(0x09d2a838);
  v0_bits(HEIGHT_MARGIN);
  KIT_LABEL(0x09d2a83c);
  if (height_within_v0()) {
    EM82_C14(0x09d2a874, 1, 0, 1.0f);
  }
flag_gate_2a7e4:
  flags_lead();
  KIT_LABEL(0x09d2a878);
  if (trail_clear()) EM82_CASE_END();
  EM82_CROSSED(0x09d2a89c, 38.0f);
  if (reg(R_V0) == 0) EM82_CASE_END();
  EM82_C14(0x09d2a8bc, 25, 5, 1.0f);
  EM82_C14(0x09d2a8d4, 25, 4, 1.0f);
  EM82_CASE_END();

  // 0x09d2a8dc psp_func_09D2A8DC: task object 13 at frame 2 by the speed rule; the point-11 effect
  // at frame 16; with motion flag 0x20, point 26 with a random bit as flags on every 4th count in
  // [18, 44).
  KIT_LABEL(0x09d2a8dc);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d2a908);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a92c, 13);
  }
  v0_bits(16.0f);
  KIT_LABEL(0x09d2a930);
  EM82_CROSSED(0x09d2a940, v0_float());
  if (reg(R_V0) != 0) {
    reg(R_A0) = actor();
    KIT_CALL(0x09d2a948, em82_spawn_class14_point11);
  }
  flags_lead();
  KIT_LABEL(0x09d2a954);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a978, 18.0f, 0x09d2a998, 44.0f, 0x09d2a9ac, 0x09d2a9b0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_DRAW(0x09d2a9e0);
  EM82_C14(0x09d2a9fc, 26, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2aa04 psp_func_09D2AA04: the class-0x06 behaviour with the vector in frame words +48 to
  // +56.
  KIT_LABEL(0x09d2aa04);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_HIGH), VECTOR_X);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_HIGH + 4), VECTOR_Y);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_HIGH + 8), VECTOR_Z);
  behaviour_args(FRAME_VECTOR_HIGH);
  KIT_CALL(0x09d2aa2c, game_task::behaviour_call_by_state_phase);
  EM82_CASE_END();

  // 0x09d2aa3c psp_func_09D2AA3C: the same with the vector in frame words +32 to +40.
  KIT_LABEL(0x09d2aa3c);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_LOW), VECTOR_X);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_LOW + 4), VECTOR_Y);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_LOW + 8), VECTOR_Z);
  behaviour_args(FRAME_VECTOR_LOW);
  KIT_CALL(0x09d2aa64, game_task::behaviour_call_by_state_phase);
  EM82_CASE_END();

  // 0x09d2aa74 psp_func_09D2AA74: task object 1 at frame 50, task object 33 at frame 46.
  KIT_LABEL(0x09d2aa74);
  EM82_CROSSED(0x09d2aa88, 50.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2aaa4, 1);
  }
  v0_bits(46.0f);
  KIT_LABEL(0x09d2aaa8);
  EM82_CROSSED(0x09d2aab8, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2aad4, 33);
  }
  EM82_CASE_END();

  // 0x09d2aadc psp_func_09D2AADC: task object 15 at frame 148, point 0 at frame 156.
  KIT_LABEL(0x09d2aadc);
  EM82_CROSSED(0x09d2aaf0, 148.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ab0c, 15);
  }
  v0_bits(156.0f);
  KIT_LABEL(0x09d2ab10);
  EM82_CROSSED(0x09d2ab20, v0_float());
  if (reg(R_V0) != 0) {
    EM82_C14(0x09d2ab40, 0, 0, 1.0f);
  }
  EM82_CASE_END();

  // 0x09d2ab48 psp_func_09D2AB48: task object 28 at frame 60.
  KIT_LABEL(0x09d2ab48);
  EM82_CROSSED(0x09d2ab5c, 60.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ab78, 28);
  }
  EM82_CASE_END();

  // 0x09d2ab80 psp_func_09D2AB80: task object 29 at frame 2 by the speed rule; point 2 on every
  // 4th count in [20, 50) and at frame 102; point 3 on every 4th count in [22, 38) and at frame 62.
  // Its windows test the whole results of the reached tests.
  KIT_LABEL(0x09d2ab80);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d2abac);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2abd0, 29);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2abd4);
  EM82_REACHED(0x09d2abe4, v0_float());
  if (reg(R_V0) != 0) {
    EM82_REACHED(0x09d2ac00, 50.0f);
    if (reg(R_V0) == 0 && every_4th_count()) {
      EM82_C14(0x09d2ac38, 2, 0, 1.0f);
    }
  }
  v0_bits(102.0f);
  KIT_LABEL(0x09d2ac3c);
  EM82_CROSSED(0x09d2ac4c, v0_float());
  if (reg(R_V0) != 0) {
    EM82_C14(0x09d2ac6c, 2, 0, 1.0f);
  }
  v0_bits(22.0f);
  KIT_LABEL(0x09d2ac70);
  EM82_REACHED(0x09d2ac80, v0_float());
  if (reg(R_V0) != 0) {
    EM82_REACHED(0x09d2ac9c, 38.0f);
    if (reg(R_V0) == 0 && every_4th_count()) {
      EM82_C14(0x09d2acd4, 3, 0, 1.0f);
    }
  }
  v0_bits(62.0f);
  KIT_LABEL(0x09d2acd8);
  EM82_CROSSED(0x09d2ace8, v0_float());
  if (reg(R_V0) != 0) {
    EM82_C14(0x09d2ad08, 3, 0, 1.0f);
  }
  EM82_CASE_END();

  // 0x09d2ad10 psp_func_09D2AD10: frame-record events at 44 and 73, task object 17 at frame 30;
  // with motion flag 0x20, point 26 flags 0 on every 4th count in [6, 38).
  KIT_LABEL(0x09d2ad10);
  EM82_RECORD_EVENT(0x09d2ad20, 44, 1);
  EM82_RECORD_EVENT(0x09d2ad30, 73, 1);
  EM82_CROSSED(0x09d2ad44, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ad60, 17);
  }
  flags_lead();
  KIT_LABEL(0x09d2ad64);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2ad88, 6.0f, 0x09d2ada8, 38.0f, 0x09d2adbc, 0x09d2adc0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_C14(0x09d2adf8, 26, 0, 1.0f);
  EM82_CASE_END();

  // 0x09d2ae00 psp_func_09D2AE00: as 0x09d2ad10 with point 26 flags 1.
  KIT_LABEL(0x09d2ae00);
  EM82_RECORD_EVENT(0x09d2ae10, 44, 1);
  EM82_RECORD_EVENT(0x09d2ae20, 73, 1);
  EM82_CROSSED(0x09d2ae34, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ae50, 17);
  }
  flags_lead();
  KIT_LABEL(0x09d2ae54);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2ae78, 6.0f, 0x09d2ae98, 38.0f, 0x09d2aeac, 0x09d2aeb0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_C14(0x09d2aee8, 26, 1, 1.0f);
  EM82_CASE_END();

  // 0x09d2aef0 psp_func_09D2AEF0: task objects 20 and 21 at frame 22; points 9 and 14 at the first
  // of frames 20, 68 and 114, while the height check holds.
  KIT_LABEL(0x09d2aef0);
  EM82_CROSSED(0x09d2af04, 22.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2af20, 20);
    EM82_TASK(0x09d2af34, 21);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2af38);
  EM82_CROSSED(0x09d2af48, v0_float());
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2af64, 68.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2af80, 114.0f);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2af88);
  v0_bits(HEIGHT_MARGIN);
  KIT_LABEL(0x09d2af8c);
  if (!height_within_v0()) EM82_CASE_END();
  EM82_C14(0x09d2afc4, 9, 0, 1.0f);
  EM82_C14(0x09d2afdc, 14, 0, 1.0f);
  EM82_CASE_END();

  // 0x09d2afe4 psp_func_09D2AFE4: task object 34 at frame 30.
  KIT_LABEL(0x09d2afe4);
  EM82_CROSSED(0x09d2aff8, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2b014, 34);
  }
  EM82_CASE_END();

  // 0x09d2b01c psp_func_09D2B01C: with motion flag 0x20, point 26 with a random bit as flags on
  // every frame in the first of [86, 92), [146, 152) and [196, 202) that holds.
  KIT_LABEL(0x09d2b01c);
  flags_lead();
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2b044, 86.0f, 0x09d2b064, 92.0f, 0x09d2b078, 0x09d2b07c);
  if (reg(R_V0) == 0) {
    EM82_WINDOW(0x09d2b098, 146.0f, 0x09d2b0b8, 152.0f, 0x09d2b0cc, 0x09d2b0d0);
    if (reg(R_V0) == 0) {
      EM82_WINDOW(0x09d2b0ec, 196.0f, 0x09d2b10c, 202.0f, 0x09d2b120, 0x09d2b124);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2b12c);
  EM82_DRAW(0x09d2b13c);
  EM82_C14(0x09d2b158, 26, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2b160 psp_func_09D2B160: three effects; then, in action 25 of an actor of the game record,
  // at frame 100 an anchored object facing the yaw and task object 38, or else inside [84, 150) on
  // even counters an anchored object turned by a random spread. 0x09d2b33c is the spread's stretch
  // out of the line, which joins at 0x09d2b320 (the angle and the call).
  KIT_LABEL(0x09d2b160);
  EM82_CROSSED(0x09d2b174, 72.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b194, 4, 0x00, 1.0f);
  f12() = 80.0f;
  KIT_LABEL(0x09d2b198);
  EM82_CROSSED_REST(0x09d2b1a8);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b1c8, 1, 0x00, 1.0f);
  f12() = 84.0f;
  KIT_LABEL(0x09d2b1cc);
  EM82_CROSSED_REST(0x09d2b1dc);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b1fc, 4, 0x01, 1.0f);
  reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
  KIT_LABEL(0x09d2b200);
  if (reg(R_V0) != ANCHOR_ACTION) goto end_2b160;
  reg(R_A0) = actor();
  EM82_CALL_AT(0x09d2b214, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto end_2b160;
  EM82_CROSSED(0x09d2b238, 100.0f);
  if (reg(R_V0) != 0) {
    joint_position_args();
    EM82_CALL_AT(0x09d2b250, eboot::model_joint_position_get);
    reg(R_A3) = psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF;
    anchor_rest();
    EM82_CALL_AT(0x09d2b26c, em82_entry_118);
    EM82_TASK(0x09d2b280, 38);
    goto end_2b160;
  }
  f12() = 84.0f;
  KIT_LABEL(0x09d2b288);
  EM82_REACHED_REST(0x09d2b298);
  if (low_byte_set()) {
    EM82_REACHED(0x09d2b2b8, 150.0f);
    if (!low_byte_set()) {
      reg(R_V0) = 1;
      goto in_window_2b160;
    }
  }
  KIT_LABEL(0x09d2b2cc);
  reg(R_V0) = 0;
  KIT_LABEL(0x09d2b2d0);
in_window_2b160:
  if (reg(R_V0) == 0) goto end_2b160;
  if ((counter() & 1) != 0) goto end_2b160;
  joint_position_args();
  EM82_CALL_AT(0x09d2b2f8, eboot::model_joint_position_get);
  EM82_DRAW(0x09d2b310);
  spread_from_draw();
  KIT_LABEL(0x09d2b320);
angle_2b160:
  reg(R_A3) = kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), reg(R_V0)) & 0xFFFF;
  anchor_rest();
  EM82_CALL_AT(0x09d2b338, em82_entry_118);
  goto end_2b160;
  KIT_LABEL(0x09d2b33c);
  spread_from_draw();
  goto angle_2b160;
  KIT_LABEL(0x09d2b360);
end_2b160:
  EM82_CASE_END();

  // 0x09d2b368 psp_func_09D2B368: two effects and three task objects, the one at frame 2 under the
  // speed rule (2.0 in v0 from 0x09d2b404 on).
  KIT_LABEL(0x09d2b368);
  EM82_CROSSED(0x09d2b37c, 12.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b39c, 4, 0x00, 1.0f);
  f12() = 30.0f;
  KIT_LABEL(0x09d2b3a0);
  EM82_CROSSED_REST(0x09d2b3b0);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b3d0, 5, 0x00, 1.0f);
  f12() = 28.0f;
  KIT_LABEL(0x09d2b3d4);
  EM82_CROSSED_REST(0x09d2b3e4);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2b400, 27);
  reg(R_V0) = speed_frame_bits();
  KIT_LABEL(0x09d2b404);
  speed_frame_from_v0();
  EM82_CROSSED_REST(0x09d2b42c);
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x09d2b434);
    EM82_TASK(0x09d2b450, 31);
  }
  f12() = 36.0f;
  KIT_LABEL(0x09d2b454);
  EM82_CROSSED_REST(0x09d2b464);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2b480, 32);
  EM82_CASE_END();

  // 0x09d2b488 psp_func_09D2B488: two class-0x0d effects and a small class-0x14 one.
  KIT_LABEL(0x09d2b488);
  EM82_CROSSED(0x09d2b49c, 44.0f);
  if (reg(R_V0) != 0) EM82_C0D(0x09d2b4bc, 27, 7, 1.0f);
  f12() = 62.0f;
  KIT_LABEL(0x09d2b4c0);
  EM82_CROSSED_REST(0x09d2b4d0);
  if (reg(R_V0) != 0) EM82_C0D(0x09d2b4f0, 22, 7, 1.0f);
  f12() = 80.0f;
  KIT_LABEL(0x09d2b4f4);
  EM82_CROSSED_REST(0x09d2b504);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b524, 1, 0x80, 0.5f);
  EM82_CASE_END();

  // 0x09d2b52c psp_func_09D2B52C: one class-0x0d effect at frame 24.
  KIT_LABEL(0x09d2b52c);
  EM82_CROSSED(0x09d2b540, 24.0f);
  if (reg(R_V0) != 0) EM82_C0D(0x09d2b560, 26, 7, 1.0f);
  EM82_CASE_END();

  // 0x09d2b568 psp_func_09D2B568: three effects; the second once at the first of 128 and 164.
  KIT_LABEL(0x09d2b568);
  EM82_CROSSED(0x09d2b57c, 20.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b59c, 3, 0x80, 1.0f);
  f12() = 128.0f;
  KIT_LABEL(0x09d2b5a0);
  EM82_CROSSED_REST(0x09d2b5b0);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2b5cc, 164.0f);
    if (reg(R_V0) == 0) goto third_2b568;
  }
  f12() = std::bit_cast<f32>(0x3F19999Au);  // 0.6
  KIT_LABEL(0x09d2b5d8);
  EM82_C14_REST(0x09d2b5f0, 3, 0x80);
third_2b568:
  f12() = 60.0f;
  KIT_LABEL(0x09d2b5f4);
  EM82_CROSSED_REST(0x09d2b604);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b624, 1, 0x80, 1.0f);
  EM82_CASE_END();

  // 0x09d2b62c psp_func_09D2B62C: one effect at frame 270.
  KIT_LABEL(0x09d2b62c);
  EM82_CROSSED(0x09d2b640, 270.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b664, 18, 0x80, std::bit_cast<f32>(0x3F666666u));  // 0.9
  EM82_CASE_END();

  // 0x09d2b66c psp_func_09D2B66C: the frame-26 record and the point-18 effect, flags 0x80.
  KIT_LABEL(0x09d2b66c);
  EM82_RECORD_AND_EFFECT(0x09d2b67c, 0x09d2b690, 0x09d2b6b0, 0x80);
  EM82_CASE_END();

  // 0x09d2b6b8 psp_func_09D2B6B8: as 0x09d2b66c with flags 0x81.
  KIT_LABEL(0x09d2b6b8);
  EM82_RECORD_AND_EFFECT(0x09d2b6c8, 0x09d2b6dc, 0x09d2b6fc, 0x81);
  EM82_CASE_END();

  // 0x09d2b704 psp_func_09D2B704: one effect at frame 8.
  KIT_LABEL(0x09d2b704);
  EM82_CROSSED(0x09d2b718, 8.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b738, 11, 0x00, 1.0f);
  EM82_CASE_END();

  // 0x09d2b740 psp_func_09D2B740: task object 16 at the first of 48, 106 and 174.
  KIT_LABEL(0x09d2b740);
  EM82_CROSSED(0x09d2b754, 48.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2b770, 106.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2b78c, 174.0f);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2b794);
  EM82_TASK(0x09d2b7a8, 16);
  EM82_CASE_END();

  // 0x09d2b7b0 psp_func_09D2B7B0: the point-1 effect at the first of 42, 60 and 80.
  KIT_LABEL(0x09d2b7b0);
  EM82_CROSSED(0x09d2b7c4, 42.0f);
  if (reg(R_V0) != 0) {
    f12() = 1.0f;
    goto spawn_2b7b0;
  }
  EM82_CROSSED(0x09d2b7e0, 60.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2b7fc, 80.0f);
    if (reg(R_V0) == 0) EM82_CASE_END();
  }
  KIT_LABEL(0x09d2b804);
  f12() = 1.0f;
  KIT_LABEL(0x09d2b808);
spawn_2b7b0:
  EM82_C14_REST(0x09d2b81c, 1, 0x00);
  EM82_CASE_END();

  // 0x09d2b824 psp_func_09D2B824: points 9 and 14 at frames 50 and 102, each time under the height
  // gate.
  KIT_LABEL(0x09d2b824);
  EM82_CROSSED(0x09d2b838, 50.0f);
  if (reg(R_V0) != 0 && height_gate()) {
    EM82_C14(0x09d2b87c, 9, 0x00, 1.0f);
    EM82_C14(0x09d2b894, 14, 0x00, 1.0f);
  }
  f12() = 102.0f;
  KIT_LABEL(0x09d2b898);
  EM82_CROSSED_REST(0x09d2b8a8);
  if (reg(R_V0) == 0 || !height_gate()) EM82_CASE_END();
  EM82_C14(0x09d2b8ec, 9, 0x00, 1.0f);
  EM82_C14(0x09d2b904, 14, 0x00, 1.0f);
  EM82_CASE_END();

  // 0x09d2b90c psp_func_09D2B90C: points 3 and 2 at frames 34 and 70, point 18 inside [96, 120) on
  // every sixth counter, and, with the trail bit, point 25 on every nineteenth counter at any frame.
  // Its reached tests look at the whole word.
  KIT_LABEL(0x09d2b90c);
  EM82_CROSSED(0x09d2b920, 34.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b940, 3, 0x00, 1.0f);
  f12() = 70.0f;
  KIT_LABEL(0x09d2b944);
  EM82_CROSSED_REST(0x09d2b954);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b974, 2, 0x00, 1.0f);
  f12() = 96.0f;
  KIT_LABEL(0x09d2b978);
  EM82_REACHED_REST(0x09d2b988);
  if (reg(R_V0) != 0) {
    EM82_REACHED(0x09d2b9a4, 120.0f);
    if (reg(R_V0) == 0 && counter() % WINDOW_PHASE == 0) EM82_C14(0x09d2b9e4, 18, 0x00, 1.0f);
  }
  flags_lead();
  KIT_LABEL(0x09d2b9e8);
  if (trail_clear()) EM82_CASE_END();
  if (counter() % PERIODIC_PHASE != 0) EM82_CASE_END();
  EM82_DRAW(0x09d2ba28);
  EM82_C14(0x09d2ba4c, PERIODIC_POINT, PERIODIC_FLAGS + draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2ba54 psp_func_09D2BA54: point 11 at frame 10; with the trail bit, the random effect inside
  // [4, 60) on every fourth counter.
  KIT_LABEL(0x09d2ba54);
  EM82_CROSSED(0x09d2ba68, 10.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2ba88, 11, 0x80, 1.0f);
  flags_lead();
  KIT_LABEL(0x09d2ba8c);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2bab0, 4.0f, 0x09d2bad0, 60.0f, 0x09d2bae4, 0x09d2bae8);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_DRAW(0x09d2bb18);
  EM82_C14(0x09d2bb34, RANDOM_POINT, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2bb3c psp_func_09D2BB3C: the random effect inside [12, 24) or [46, 90).
  EM82_TWO_WINDOWS(0x09d2bb3c, 12.0f, 24.0f, 46.0f, 90.0f, 0x09d2bb64, 0x09d2bb84, 0x09d2bb98, 0x09d2bb9c,
                   0x09d2bbb8, 0x09d2bbd8, 0x09d2bbec, 0x09d2bbf0, 0x09d2bbf8, 0x09d2bc20, 0x09d2bc3c);

  // 0x09d2bc44 psp_func_09D2BC44: the random effect inside [54, 250) or [282, 296).
  EM82_TWO_WINDOWS(0x09d2bc44, 54.0f, 250.0f, 282.0f, 296.0f, 0x09d2bc6c, 0x09d2bc8c, 0x09d2bca0,
                   0x09d2bca4, 0x09d2bcc0, 0x09d2bce0, 0x09d2bcf4, 0x09d2bcf8, 0x09d2bd00, 0x09d2bd28, 0x09d2bd44);

  // 0x09d2bd4c psp_func_09D2BD4C: point 1 at frame 52; with the trail bit, the random effect inside
  // [10, 68) or [84, 96) on every fourth counter.
  KIT_LABEL(0x09d2bd4c);
  EM82_CROSSED(0x09d2bd60, 52.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2bd80, 1, 0x80, 1.0f);
  flags_lead();
  KIT_LABEL(0x09d2bd84);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2bda8, 10.0f, 0x09d2bdc8, 68.0f, 0x09d2bddc, 0x09d2bde0);
  if (reg(R_V0) != 0) goto counter_2bd4c;
  EM82_WINDOW(0x09d2bdfc, 84.0f, 0x09d2be1c, 96.0f, 0x09d2be30, 0x09d2be34);
  if (reg(R_V0) == 0) EM82_CASE_END();
  KIT_LABEL(0x09d2be3c);
counter_2bd4c:
  if (!every_4th_count()) EM82_CASE_END();
  EM82_DRAW(0x09d2be64);
  EM82_C14(0x09d2be80, RANDOM_POINT, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2be88 psp_func_09D2BE88: task object 24 at the first of 32, 54, 74 and 92; with the trail
  // bit, the random effect inside [10, 20) on every fourth counter, then another at the first of 30,
  // 54, 72 and 92.
  KIT_LABEL(0x09d2be88);
  EM82_CROSSED(0x09d2be9c, 32.0f);
  if (reg(R_V0) != 0) goto task_2be88;
  EM82_CROSSED(0x09d2beb8, 54.0f);
  if (reg(R_V0) != 0) goto task_2be88;
  EM82_CROSSED(0x09d2bed4, 74.0f);
  if (reg(R_V0) != 0) goto task_2be88;
  EM82_CROSSED(0x09d2bef0, 92.0f);
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x09d2bef8);
  task_2be88:
    EM82_TASK(0x09d2bf0c, 24);
  }
  flags_lead();
  KIT_LABEL(0x09d2bf10);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2bf34, 10.0f, 0x09d2bf54, 20.0f, 0x09d2bf68, 0x09d2bf6c);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_DRAW(0x09d2bf9c);
    EM82_C14(0x09d2bfb8, RANDOM_POINT, draw_bit(), 1.0f);
  }
  f12() = 30.0f;
  KIT_LABEL(0x09d2bfbc);
  EM82_CROSSED_REST(0x09d2bfcc);
  if (reg(R_V0) != 0) goto draw_2be88;
  EM82_CROSSED(0x09d2bfe8, 54.0f);
  if (reg(R_V0) != 0) goto draw_2be88;
  EM82_CROSSED(0x09d2c004, 72.0f);
  if (reg(R_V0) != 0) goto draw_2be88;
  EM82_CROSSED(0x09d2c020, 92.0f);
  if (reg(R_V0) == 0) EM82_CASE_END();
  KIT_LABEL(0x09d2c028);
draw_2be88:
  EM82_DRAW(0x09d2c038);
  EM82_C14(0x09d2c054, RANDOM_POINT, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2c05c psp_func_09D2C05C: task object 23 at frame 30, class-0x0d effects at points 26 and 20
  // (at the first of 18 and 60, of 38 and 80); with the trail bit, the random effect inside
  // [54, 112) on every fourth counter.
  KIT_LABEL(0x09d2c05c);
  EM82_CROSSED(0x09d2c070, 30.0f);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c08c, 23);
  f12() = 18.0f;
  KIT_LABEL(0x09d2c090);
  EM82_CROSSED_REST(0x09d2c0a0);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2c0bc, 60.0f);
    if (reg(R_V0) == 0) goto second_2c05c;
  }
  f12() = 4.0f;
  KIT_LABEL(0x09d2c0c8);
  EM82_C0D_REST(0x09d2c0dc, 26, 3);
second_2c05c:
  f12() = 38.0f;
  KIT_LABEL(0x09d2c0e0);
  EM82_CROSSED_REST(0x09d2c0f0);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2c10c, 80.0f);
    if (reg(R_V0) == 0) goto trail_2c05c;
  }
  f12() = 4.0f;
  KIT_LABEL(0x09d2c118);
  EM82_C0D_REST(0x09d2c12c, 20, 3);
trail_2c05c:
  flags_lead();
  KIT_LABEL(0x09d2c130);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2c154, 54.0f, 0x09d2c174, 112.0f, 0x09d2c188, 0x09d2c18c);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_DRAW(0x09d2c1bc);
  EM82_C14(0x09d2c1d8, RANDOM_POINT, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2c1e0 psp_func_09D2C1E0: class-8 task objects at frames 108, 202 and 276: subtype 40 in action
  // pair (6, 6), else subtype 28 with the flag g (kept in s0) set in the pairs (3, 50) and (3, 68).
  // 0x09d2c2c8 starts the second branch, 0x09d2c2e4 its test of (3, 68), 0x09d2c304 sets g and
  // 0x09d2c308 joins.
  KIT_LABEL(0x09d2c1e0);
  reg(R_A0) = actor();
  reg(R_A1) = 6;
  reg(R_A2) = 6;
  EM82_CALL_AT(0x09d2c1f0, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) != 1) goto other_2c1e0;
  EM82_CROSSED(0x09d2c214, 108.0f);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c240, SUBTYPE_PAIR_66, 0, 0, 0);
  f12() = 202.0f;
  KIT_LABEL(0x09d2c244);
  EM82_CROSSED_REST(0x09d2c254);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c280, SUBTYPE_PAIR_66, 0, 1456, 58983);
  f12() = 276.0f;
  KIT_LABEL(0x09d2c284);
  EM82_CROSSED_REST(0x09d2c294);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c2c0, SUBTYPE_PAIR_66, 0, 8738, 7282);
  EM82_CASE_END();
  KIT_LABEL(0x09d2c2c8);
other_2c1e0:
  reg(R_S0) = 0;
  if (flagged_pair(FLAGGED_NUMBER_A)) goto flagged_2c1e0;
  KIT_LABEL(0x09d2c2e4);
  if (!flagged_pair(FLAGGED_NUMBER_B)) goto join_2c1e0;
  KIT_LABEL(0x09d2c304);
flagged_2c1e0:
  reg(R_S0) = 1;
  KIT_LABEL(0x09d2c308);
join_2c1e0:
  EM82_CROSSED(0x09d2c318, 108.0f);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c344, SUBTYPE_OTHER, kit::sext16(reg(R_S0)), OTHER_OFFSET, 0);
  f12() = 202.0f;
  KIT_LABEL(0x09d2c348);
  EM82_CROSSED_REST(0x09d2c358);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c384, SUBTYPE_OTHER, kit::sext16(reg(R_S0)), OTHER_OFFSET, 58983);
  f12() = 276.0f;
  KIT_LABEL(0x09d2c388);
  EM82_CROSSED_REST(0x09d2c398);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c3c4, SUBTYPE_OTHER, kit::sext16(reg(R_S0)), OTHER_OFFSET, 7282);
  EM82_CASE_END();

  // 0x09d2c3cc psp_func_09D2C3CC: task object 18 at frame 20, task object 24 at the first of 50, 76,
  // 96 and 116, point 3 at frame 20 (tested again); with the trail bit, the random effect inside
  // [24, 42) on every fourth counter and another at the first of 54, 80, 100 and 122.
  KIT_LABEL(0x09d2c3cc);
  EM82_CROSSED(0x09d2c3e0, 20.0f);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c3fc, 18);
  f12() = 50.0f;
  KIT_LABEL(0x09d2c400);
  EM82_CROSSED_REST(0x09d2c410);
  if (reg(R_V0) != 0) goto task_24_2c3cc;
  EM82_CROSSED(0x09d2c42c, 76.0f);
  if (reg(R_V0) != 0) goto task_24_2c3cc;
  EM82_CROSSED(0x09d2c448, 96.0f);
  if (reg(R_V0) != 0) goto task_24_2c3cc;
  EM82_CROSSED(0x09d2c464, 116.0f);
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x09d2c46c);
  task_24_2c3cc:
    EM82_TASK(0x09d2c480, 24);
  }
  f12() = 20.0f;
  KIT_LABEL(0x09d2c484);
  EM82_CROSSED_REST(0x09d2c494);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c4b4, 3, 0, 1.0f);
  flags_lead();
  KIT_LABEL(0x09d2c4b8);
  if (trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2c4dc, 24.0f, 0x09d2c4fc, 42.0f, 0x09d2c510, 0x09d2c514);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_DRAW(0x09d2c544);
    EM82_C14(0x09d2c560, RANDOM_POINT, draw_bit(), 1.0f);
  }
  f12() = 54.0f;
  KIT_LABEL(0x09d2c564);
  EM82_CROSSED_REST(0x09d2c574);
  if (reg(R_V0) != 0) goto draw_2c3cc;
  EM82_CROSSED(0x09d2c590, 80.0f);
  if (reg(R_V0) != 0) goto draw_2c3cc;
  EM82_CROSSED(0x09d2c5ac, 100.0f);
  if (reg(R_V0) != 0) goto draw_2c3cc;
  EM82_CROSSED(0x09d2c5c8, 122.0f);
  if (reg(R_V0) == 0) EM82_CASE_END();
  KIT_LABEL(0x09d2c5d0);
draw_2c3cc:
  EM82_DRAW(0x09d2c5e0);
  EM82_C14(0x09d2c5fc, RANDOM_POINT, draw_bit(), 1.0f);
  EM82_CASE_END();

  // 0x09d2c604 psp_func_09D2C604: the actor-sized point-2 effect at frame 33, task object 40 at frame
  // 2 under the speed rule (0x09d2c638 starts it with 2.0 in v0; 0x09d2c660 tests with f12 set),
  // task object 35 at frame 50.
  KIT_LABEL(0x09d2c604);
  EM82_CROSSED(0x09d2c618, 33.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c634, 2, 35, actor_size());
  reg(R_V0) = speed_frame_bits();
  KIT_LABEL(0x09d2c638);
  speed_frame_from_v0();
  KIT_LABEL(0x09d2c660);
  EM82_CROSSED_REST(0x09d2c668);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c684, 40);
  f12() = 50.0f;
  KIT_LABEL(0x09d2c688);
  EM82_CROSSED_REST(0x09d2c698);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c6b4, 35);
  EM82_CASE_END();

  // 0x09d2c6bc psp_func_09D2C6BC: the actor-sized point-2 effect at frame 13, task objects 37 and 36
  // at frames 26 and 38.
  KIT_LABEL(0x09d2c6bc);
  EM82_CROSSED(0x09d2c6d0, 13.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c6ec, 2, 29, actor_size());
  f12() = 26.0f;
  KIT_LABEL(0x09d2c6f0);
  EM82_CROSSED_REST(0x09d2c700);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c71c, 37);
  f12() = 38.0f;
  KIT_LABEL(0x09d2c720);
  EM82_CROSSED_REST(0x09d2c730);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c74c, 36);
  EM82_CASE_END();

  // 0x09d2c754 psp_func_09D2C754: the actor-sized point-2 effect at frame 30.
  KIT_LABEL(0x09d2c754);
  EM82_CROSSED(0x09d2c768, 30.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c784, 2, 0, actor_size());
  EM82_CASE_END();

  // 0x09d2c78c psp_func_09D2C78C: the actor-sized point-2 effect at frame 55.
  KIT_LABEL(0x09d2c78c);
  EM82_CROSSED(0x09d2c7a0, 55.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c7bc, 2, 0, actor_size());
  EM82_CASE_END();

  // The common end. 0x09d2c7c4 (psp_func_09D2C7C4), which only a table word names, acts as a code
  // without a case: a0 = the actor, then 0x09d2c7c8 the first hook with a0 as it is; 0x09d2c7d0
  // (em82_case_end) a0 = the actor, 0x09d2c7d4 (em82_case_end_restore) the second hook with a0 as
  // it is, whose return 0x09d2c7dc restores the handler's caller's registers and releases the frame.
  KIT_LABEL(0x09d2c7c4);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09d2c7c8);
first_hook:
  KIT_CALL(0x09d2c7c8, em82_end_hook_1);
case_end:
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09d2c7d4);
case_end_restore:
  KIT_CALL(0x09d2c7d4, em82_end_hook_2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
