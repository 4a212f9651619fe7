// The em17 monster's motion-frame events: on every call the layer-0 motion code kept in +1938 and
// the marked-floor byte +1963 refreshed, then the events of that motion at their frames (em17 task
// objects, game_sub effect objects, camera effects, the joint-2 ground mark). Main thread only,
// while em17 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em17.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

// The frame: the offset or position vector handed to a spawner +0, the ground mark's position +16,
// s0 (the monster) +40, ra +44.
constexpr u32 FRAME = 48, SAVE_RA = 44, SAVE_S0 = 40;
// Offsets from sp of two 16-byte vectors, +0 to +15 and +16 to +31; neither reaches the saved s0
// at +40.
constexpr u32 FRAME_ARG_VECTOR = 0, FRAME_MARK_POSITION = 16;

constexpr u32 TRAIL_BIT = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 KIND_17 = 17, KIND_47 = 47, KIND_22 = 22;
constexpr u32 FINAL_MARK = 0x01;  // in GAME_ACTOR_FINAL_MARKS

u32 monster() { return reg(R_S0); }
u32 sp_at(u32 off) { return kit::add(reg(R_SP), off); }
u32 kind() { return psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE); }
bool em17_kind() { return kind() == KIND_17 || kind() == KIND_47; }
bool trail_on() { return (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & TRAIL_BIT) != 0; }
// Passes when the low two bits of the game state's frame counter are zero: 8 passes, 9 to 11 do
// not, 12 does. The counter is independent of the motion's own frame, so a range does not
// necessarily emit on its first frame, and a very short range may pass without emitting.
bool fourth_tick() {
  return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0;
}
// y not above the reference floor height plus 1000.
bool height_gate() {
  // The bound is inclusive: with a reference floor height of 200 the gate is open up to y = 1200
  // and shut above it. There is no lower bound, so a monster below the floor height passes too.
  return psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <=
         psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f;
}
// Frame 2 scaled by the motion speed: 1.5 gives frame 3.0, 0.5 gives frame 1.0. At speed 1 both
// arms give 2.0. The other event frames in the handler are fixed numbers and do not follow the
// speed.
f32 frame_2s() {
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
f32 size() { return psp_load_float(monster() + GAME_ACTOR_SIZE); }
// The actor's size over its kind's reference size.
f32 kind_relative_size() {
  // The kind byte indexes the parameter table directly, so the kind must have a row there, and
  // that row's reference size must not be zero because it is the divisor. A size of 1.2 against a
  // reference of 0.8 gives 1.5.
  return size() / psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind() + ACTOR_KIND_PARAMS_REFERENCE_SIZE);
}
// Writes four consecutive floats, 16 bytes in guest memory, so the destination must have that much
// room; the frame's argument vector has exactly that.
void store_vec4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

}  // namespace
}  // namespace game::em17

// Layer 0's window (W) or reached (R) test at FRAME_; the result in v0.
#define EM17_EV_TEST(N, TEST, FRAME_)                          \
  do {                                                         \
    kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;     \
    kit::reg(R_A1) = 0;                                        \
    guest_regs.f[12] = (FRAME_);                               \
    KIT_CALL_NOADDR(N, eboot::TEST);                           \
  } while (0)
// Used for events tied to a single frame. Each use overwrites a0, a1 and f12 and leaves its answer
// in v0, so the answer has to be read before the next test or spawn call.
#define EM17_EV_W(N, FRAME_) EM17_EV_TEST(N, animation_frame_window_test, FRAME_)
// Used only in pairs by EM17_EV_RANGE, which turns two reached tests into a half-open range.
#define EM17_EV_R(N, FRAME_) EM17_EV_TEST(N, animation_frame_reached_test, FRAME_)
// The first of a list of frames that layer 0 passes (v0 non-zero), in the written order.
#define EM17_EV_W_ANY2(N, A, B)                  \
  do {                                           \
    EM17_EV_W(N##1, A);                          \
    if (kit::reg(R_V0) == 0) EM17_EV_W(N##2, B); \
  } while (0)
// The call numbers are built by pasting a digit on to N: base 202 gives 2021, 2022 and 2023. That
// is why bases start at 200 while single calls use 1 to 157; a new use needs a base of its own.
#define EM17_EV_W_ANY3(N, A, B, C)               \
  do {                                           \
    EM17_EV_W_ANY2(N, A, B);                     \
    if (kit::reg(R_V0) == 0) EM17_EV_W(N##3, C); \
  } while (0)
#define EM17_EV_W_ANY4(N, A, B, C, D)            \
  do {                                           \
    EM17_EV_W_ANY3(N, A, B, C);                  \
    if (kit::reg(R_V0) == 0) EM17_EV_W(N##4, D); \
  } while (0)
// Testing stops at the first frame that passes, since v0 is then non-zero. If one update passes
// two listed frames, the caller still sees a single hit and spawns once.
#define EM17_EV_W_ANY6(N, A, B, C, D, E, F)      \
  do {                                           \
    EM17_EV_W_ANY4(N, A, B, C, D);               \
    if (kit::reg(R_V0) == 0) EM17_EV_W(N##5, E); \
    if (kit::reg(R_V0) == 0) EM17_EV_W(N##6, F); \
  } while (0)
// Range [A, B) of layer 0: goes to HIT when A is reached and B is not; falls through otherwise.
#define EM17_EV_RANGE(N, A, B, HIT)              \
  EM17_EV_R(N##1, A);                            \
  if (kit::reg(R_V0) != 0) {                     \
    EM17_EV_R(N##2, B);                          \
    if (kit::reg(R_V0) == 0) goto HIT;           \
  }
// A point object: class 0x14 at point P with flags B, or class 0x0d at point P of variant B whose
// size is the actor's times SIZE; class 0x0f of code P and variant B.
#define EM17_EV_POINT(N, SPAWNER, P, B, SIZE)    \
  do {                                           \
    kit::reg(R_A0) = kit::reg(R_S0);             \
    kit::reg(R_A1) = (P);                        \
    kit::reg(R_A2) = (B);                        \
    guest_regs.f[12] = (SIZE);                   \
    KIT_CALL_NOADDR(N, game_sub::SPAWNER);       \
  } while (0)
// These three forms share one argument set-up, which evaluates P, then B, then SIZE after a0 is
// already loaded. An expression passed in may therefore read s0 or v0 but not the caller's a0; the
// random form relies on this when it passes v0 & 1 straight from the draw.
#define EM17_EV_E14(N, P, B, SIZE) EM17_EV_POINT(N, spawn_class14_at_entity_point, P, B, SIZE)
#define EM17_EV_E0D(N, P, B, SIZE) EM17_EV_POINT(N, spawn_class0d_at_entity_scaled, P, B, SIZE)
#define EM17_EV_E0F(N, CODE, B, SIZE) EM17_EV_POINT(N, managed_object_spawn_class_d, CODE, B, SIZE)
// The class-0x14 object with the random flag: bit 0 of random stream 1, drawn just before.
#define EM17_EV_E14_RANDOM(N, P, SIZE)                         \
  do {                                                         \
    kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);              \
    kit::reg(R_A1) = RANDOM_STREAM;                            \
    KIT_CALL_NOADDR(N##1, eboot::random16);                    \
    EM17_EV_E14(N##2, P, kit::reg(R_V0) & 1, SIZE);            \
  } while (0)
// The ground mark at joint 2 on the reference floor height, turned by the yaw, for an actor of the
// current area.
#define EM17_EV_GROUND_MARK(N)                                                                               \
  do {                                                                                                       \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                         \
    KIT_CALL_NOADDR(N##1, eboot::actor_id666_matches_record);                                                \
    if (kit::reg(R_V0) == 1) {                                                                               \
      kit::reg(R_A0) = kit::reg(R_S0);                                                                       \
      kit::reg(R_A1) = sp_at(FRAME_MARK_POSITION);                                                           \
      kit::reg(R_A2) = 2;                                                                                    \
      KIT_CALL_NOADDR(N##2, eboot::model_joint_position_get);                                                \
      psp_store_float(sp_at(FRAME_MARK_POSITION) + 4, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT)); \
      kit::reg(R_A0) = sp_at(FRAME_MARK_POSITION);                                                           \
      kit::reg(R_A1) = psp_load_u32(monster() + GAME_ACTOR_YAW) & 0xFFFF;                                    \
      guest_regs.f[12] = 1.0f;                                                                               \
      KIT_CALL_NOADDR(N##3, game_sub::spawn_object_at_point_yaw);                                            \
    }                                                                                                        \
  } while (0)

namespace game::em17 {

// 0x09d1aed0 em17_motion_frame_events: a0 the monster; no result. Each motion's rows run in order;
// a failed row skips only itself, except that a clear trail bit ends the branch before its ranges.
// The frame is described above.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
// After the two refreshes, a chain of comparisons on the motion code picks at most one branch, and
// each branch leaves through done. A code with no branch, such as 1003, spawns nothing. The
// handler itself keeps no record of events that have fired: whether one happens again on a later
// update rests entirely on the frame tests. The labels share one function scope, so a new branch
// needs names not used elsewhere in the body.
KIT_BODY(em17_motion_frame_events) {
  KIT_BEGIN(em17_motion_frame_events);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  // The monster moves to s0 because the calls below reuse a0. The helpers and macros read it from
  // s0, so this must come before any of them.
  reg(R_S0) = reg(R_A0);
  // The rest of the handler works from this copy, not from the actor's motion id, so it must be
  // stored before the code is read back below.
  psp_store_u16(monster() + EM17_MONSTER_SEEN_MOTION, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = monster() + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(1, game_sub::collision_floor_flag10_test);
  // v0 has to be saved here, as the next call replaces it; only its low byte is kept. Both
  // refreshes sit ahead of the branches so that they also happen for motions without events.
  psp_store_u8(monster() + EM17_MONSTER_OVER_MARKED_FLOOR, reg(R_V0) & 0xFF);
  {
    // The halfword is read as signed: 0xFFFF becomes -1, held as 0xFFFFFFFF, and matches no
    // branch. The codes tested here are all positive, so the extension leaves them unchanged.
    const u32 code = kit::sext16(psp_load_u16(monster() + EM17_MONSTER_SEEN_MOTION));
    // Motion 1001 has no events of its own and leaves with only the two refreshes done.
    if (code == 1001) goto done;
    if (code == 1002) {
      // Called on every update of this motion with no test in front; the frame (44, then 116) is
      // handed to the helper as an argument.
      KIT_CALL_NOADDR_WITH(2, em17_camera_effect_at_frame, kit::reg(R_S0), 44, 1);
      KIT_CALL_NOADDR_WITH(3, em17_camera_effect_at_frame, kit::reg(R_S0), 116, 1);
      // The three rows are independent tests, so an update that passes two of the frames spawns
      // for both. Objects 9, 10 and 9 belong to the scaled frame 2, frame 70 and frame 148.
      EM17_EV_W(4, frame_2s());
      // The manager pointer is loaded from its global again at each spawn and is not kept across
      // calls.
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(5, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 9);
      EM17_EV_W(6, 70.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(7, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 10);
      EM17_EV_W(8, 148.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(9, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 9);
      goto done;
    }
    // 1005 and 1006 are near twins: 1005 spawns task objects 5 and 6 and trails with flag 1, while
    // 1006 spawns 7 and 8 and trails with flag 0. In 1006 the row for frame 30 is tested before
    // the scaled frame 2, so the spawn order differs if one update passes both.
    if (code == 1005) {
      KIT_CALL_NOADDR_WITH(10, em17_camera_effect_at_frame, kit::reg(R_S0), 60, 1);
      EM17_EV_W(11, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(12, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 5);
      EM17_EV_W(13, 30.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(14, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 6);
      if (!trail_on()) goto done;
      // EM17_EV_RANGE expands to bare statements, not a wrapped block, so it must not be the body
      // of an if without braces. The end is excluded: at frame 77 the jump is taken, at 78 it is
      // not. A miss falls through to the goto after it.
      EM17_EV_RANGE(200, 2.0f, 78.0f, trail_1005);
      goto done;
    trail_1005:
      // Inside the range the object is spawned only when the frame counter is a multiple of four,
      // which thins the trail.
      if (fourth_tick()) EM17_EV_E14(15, 26, 1, 1.0f);
      goto done;
    }
    if (code == 1006) {
      KIT_CALL_NOADDR_WITH(16, em17_camera_effect_at_frame, kit::reg(R_S0), 60, 1);
      EM17_EV_W(17, 30.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(18, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 7);
      EM17_EV_W(19, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(20, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 8);
      if (!trail_on()) goto done;
      EM17_EV_RANGE(201, 2.0f, 78.0f, trail_1006);
      goto done;
    trail_1006:
      if (fourth_tick()) EM17_EV_E14(21, 26, 0, 1.0f);
      goto done;
    }
    // Object 20 is spawned both at the scaled frame 2 and at 74, with object 19 at 42 between them
    // in time, although 42 is tested first.
    if (code == 1010) {
      EM17_EV_W(22, 42.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(23, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 19);
      EM17_EV_W(24, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(25, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 20);
      EM17_EV_W(26, 74.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(27, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 20);
      goto done;
    }
    if (code == 1011) {
      // Three frames share one spawn, so its point, variant and size are changed for all of them
      // together.
      EM17_EV_W_ANY3(202, 52.0f, 104.0f, 162.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(28, 2, 7, 5.0f);
      goto done;
    }
    if (code == 1013) {
      EM17_EV_W_ANY2(203, 26.0f, 52.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(29, 1, 7, 5.0f);
      goto done;
    }
    if (code == 1015) {
      EM17_EV_W_ANY3(204, 8.0f, 86.0f, 160.0f);
      // The height gate applies to these three spawns only; the trail below still runs when the
      // monster is too high.
      if (reg(R_V0) != 0 && height_gate()) EM17_EV_E14(30, 1, 0, 1.0f);
      if (!trail_on()) goto done;
      // The ranges share one label and the first hit jumps out, so an update emits at most once.
      // At frame 150, 70 and 84 are both reached and the first range falls through; 146 is reached
      // and 156 is not, so the second jumps.
      EM17_EV_RANGE(205, 70.0f, 84.0f, trail_1015);
      EM17_EV_RANGE(206, 146.0f, 156.0f, trail_1015);
      EM17_EV_RANGE(207, 220.0f, 234.0f, trail_1015);
      goto done;
    trail_1015:
      // The random draw happens only once the range and the tick have both passed, so stream 1
      // advances once per object spawned. Drawing earlier would shift the numbers for other users
      // of that stream.
      if (fourth_tick()) EM17_EV_E14_RANDOM(208, 26, 1.0f);
      goto done;
    }
    if (code == 1017) {
      EM17_EV_W(31, 150.0f);
      if (reg(R_V0) != 0) {
        // Kinds 17 and 47 get object 11 and any other kind gets 27. The split covers this row
        // only; the rows below run for any kind.
        if (em17_kind()) {
          KIT_CALL_NOADDR_WITH(32, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 11);
        } else {
          KIT_CALL_NOADDR_WITH(33, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 27);
        }
      }
      EM17_EV_W_ANY2(209, 140.0f, 214.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(34, 2, 0, 1.0f);
      EM17_EV_W_ANY2(210, 128.0f, 182.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(35, 3, 0, 1.0f);
      if (!trail_on()) goto done;
      EM17_EV_RANGE(211, 8.0f, 116.0f, trail_1017);
      goto done;
    trail_1017:
      if (fourth_tick()) EM17_EV_E14_RANDOM(212, 26, 1.0f);
      goto done;
    }
    if (code == 1018) {
      EM17_EV_W(36, 98.0f);
      // Frame 98 needs the height gate, but the four landing on the same point below, starting at
      // 100, do not. An update that passes both 98 and 100 can therefore spawn twice.
      if (reg(R_V0) != 0 && height_gate()) EM17_EV_E14(37, 1, 0, 1.0f);
      EM17_EV_W_ANY4(213, 100.0f, 176.0f, 234.0f, 288.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(38, 1, 0, 1.0f);
      if (!trail_on()) goto done;
      EM17_EV_RANGE(214, 14.0f, 86.0f, trail_1018);
      goto done;
    trail_1018:
      if (fourth_tick()) EM17_EV_E14_RANDOM(215, 26, 1.0f);
      goto done;
    }
    if (code == 1019) {
      EM17_EV_W(39, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(40, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 13);
      // This row is at a fixed frame 16, whereas the task object above it follows the motion
      // speed; at speed 8 or more the scaled frame is no longer the earlier one.
      EM17_EV_W(41, 16.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(42, 11, 0, 1.0f);
      if (!trail_on()) goto done;
      EM17_EV_RANGE(216, 18.0f, 44.0f, trail_1019);
      goto done;
    trail_1019:
      if (fourth_tick()) EM17_EV_E14_RANDOM(217, 26, 1.0f);
      goto done;
    }
    if (code == 1034) {
      // The vector lives in this handler's frame and is passed by address, so it must be written
      // before the call. No frame test guards the call: it is made on every update of motion 1034.
      store_vec4(sp_at(FRAME_ARG_VECTOR), 0.0f, 10.0f, 140.0f, 0.0f);
      reg(R_A0) = monster();
      reg(R_A1) = 34;
      reg(R_A2) = sp_at(FRAME_ARG_VECTOR);
      guest_regs.f[12] = 1.6f;
      KIT_CALL_NOADDR(43, game_task::behaviour_call_by_state_phase);
      goto done;
    }
    if (code == 1036) {
      EM17_EV_W(44, 50.0f);
      if (reg(R_V0) != 0) {
        // The kind split is on frame 50 alone; object 21 at frame 46 is for any kind. The later
        // frame is tested first, so if one update passes both, its object is spawned first.
        if (em17_kind()) {
          KIT_CALL_NOADDR_WITH(45, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 1);
        } else {
          KIT_CALL_NOADDR_WITH(46, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 25);
        }
      }
      EM17_EV_W(47, 46.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(48, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 21);
      goto done;
    }
    if (code == 1038) {
      EM17_EV_W(49, 148.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(50, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 15);
      EM17_EV_W(51, 156.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(52, 0, 0, 1.0f);
      goto done;
    }
    if (code == 1042) {
      EM17_EV_W(53, 30.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(54, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 28);
      goto done;
    }
    if (code == 1043) {
      KIT_CALL_NOADDR_WITH(55, em17_camera_effect_at_frame, kit::reg(R_S0), 44, 1);
      KIT_CALL_NOADDR_WITH(56, em17_camera_effect_at_frame, kit::reg(R_S0), 73, 1);
      EM17_EV_W(57, 30.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(58, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 16);
      goto done;
    }
    if (code == 1044) {
      // This motion has nothing but the trail, so a clear trail bit means no events. The flag is
      // fixed at 1, so no random number is drawn.
      if (!trail_on()) goto done;
      EM17_EV_RANGE(218, 6.0f, 38.0f, trail_1044);
      goto done;
    trail_1044:
      if (fourth_tick()) EM17_EV_E14(59, 26, 1, 1.0f);
      goto done;
    }
    if (code == 1052) {
      // Point 4 is used twice, with flag 0 at frame 72 and flag 1 at 84, and point 1 once between
      // them at 80.
      EM17_EV_W(60, 72.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(61, 4, 0, 1.0f);
      EM17_EV_W(62, 80.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(63, 1, 0, 1.0f);
      EM17_EV_W(64, 84.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(65, 4, 1, 1.0f);
      goto done;
    }
    if (code == 1054) {
      EM17_EV_W(66, 102.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(67, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 17);
      EM17_EV_W(68, 110.0f);
      if (reg(R_V0) != 0) {
        // Unlike the two-way splits elsewhere, this chain has no final else: a kind other than 47,
        // 22 or 17 gets no task object here. The class 0x0f object after the chain is spawned
        // regardless of kind.
        if (kind() == KIND_47) {
          KIT_CALL_NOADDR_WITH(69, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 37);
        } else if (kind() == KIND_22) {
          KIT_CALL_NOADDR_WITH(70, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 36);
        } else if (kind() == KIND_17) {
          KIT_CALL_NOADDR_WITH(71, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 18);
        }
        EM17_EV_E0F(72, 5, 4, 1.0f);
      }
      goto done;
    }
    if (code == 1060) {
      EM17_EV_W(73, 48.0f);
      if (reg(R_V0) != 0) {
        // The linked spawner is given three integer arguments and no size, so f12 still holds
        // whatever the frame test left there.
        reg(R_A0) = monster();
        reg(R_A1) = 27;
        reg(R_A2) = 6;
        KIT_CALL_NOADDR(74, game_sub::spawn_class0d_linked);
      }
      goto done;
    }
    if (code == 1061) {
      EM17_EV_W(75, 30.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(76, 26, 7, 1.0f);
      goto done;
    }
    if (code == 1065) {
      EM17_EV_W(77, 20.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(78, 3, 128, 1.0f);
      // Frames 128 and 164 repeat the frame 20 object at 0.6 of its size argument, with the same
      // point and flags.
      EM17_EV_W_ANY2(219, 128.0f, 164.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(79, 3, 128, 0.6f);
      EM17_EV_W(80, 60.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(81, 1, 128, 1.0f);
      goto done;
    }
    if (code == 1068) {
      EM17_EV_W(82, 268.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(83, 0, 0, 0.9f);
      goto done;
    }
    // The two motions share every row and differ only in the flags of the frame 142 object.
    if (code == 1069 || code == 1074) {
      EM17_EV_W(84, 162.0f);
      if (reg(R_V0) != 0) {
        if (em17_kind()) {
          KIT_CALL_NOADDR_WITH(85, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 23);
        } else {
          KIT_CALL_NOADDR_WITH(86, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 29);
        }
      }
      EM17_EV_W(87, 142.0f);
      if (reg(R_V0) != 0) {
        // The stored code is read again to tell the two motions apart. Motion 1074 passes 129
        // (0x81) and 1069 passes 128 (0x80), so the difference is bit 0.
        if (kit::sext16(psp_load_u16(monster() + EM17_MONSTER_SEEN_MOTION)) == 1074) {
          EM17_EV_E14(88, 18, 129, 1.0f);
        } else {
          EM17_EV_E14(89, 18, 128, 1.0f);
        }
      }
      EM17_EV_W_ANY4(220, 148.0f, 188.0f, 238.0f, 282.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(90, 1, 128, 1.0f);
      goto done;
    }
    if (code == 1073) {
      KIT_CALL_NOADDR_WITH(91, em17_camera_effect_at_frame, kit::reg(R_S0), 26, 2);
      // This range does not depend on the trail bit, so it must not be grouped with the trails.
      // The object uses point 10 and stops at frame 52, which is excluded.
      EM17_EV_RANGE(221, 28.0f, 52.0f, range_1073);
      goto done;
    range_1073:
      if (fourth_tick()) EM17_EV_E14(92, 10, 128, 1.0f);
      goto done;
    }
    if (code == 1078) {
      EM17_EV_W(93, 8.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(94, 11, 0, 1.0f);
      goto done;
    }
    if (code == 1084) {
      EM17_EV_W_ANY3(222, 42.0f, 60.0f, 80.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(95, 1, 0, 1.0f);
      goto done;
    }
    if (code == 1090) {
      EM17_EV_W(96, 50.0f);
      // One gate check decides for both objects, so points 9 and 14 are spawned together or not at
      // all. Frame 102 repeats the pair with a fresh check of the height.
      if (reg(R_V0) != 0 && height_gate()) {
        EM17_EV_E14(97, 9, 0, 1.0f);
        EM17_EV_E14(98, 14, 0, 1.0f);
      }
      EM17_EV_W(99, 102.0f);
      if (reg(R_V0) != 0 && height_gate()) {
        EM17_EV_E14(100, 9, 0, 1.0f);
        EM17_EV_E14(101, 14, 0, 1.0f);
      }
      goto done;
    }
    if (code == 1095) {
      EM17_EV_W(102, 10.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(103, 11, 128, 1.0f);
      if (!trail_on()) goto done;
      // The trail opens at frame 4, before the frame 10 object, and is tested after it; that
      // object does not need the trail bit.
      EM17_EV_RANGE(223, 4.0f, 60.0f, trail_1095);
      goto done;
    trail_1095:
      if (fourth_tick()) EM17_EV_E14_RANDOM(224, 26, 1.0f);
      goto done;
    }
    if (code == 1096) {
      if (!trail_on()) goto done;
      // Between the two ranges nothing is emitted: at frame 30 the first has passed its end at 24
      // and the second has not reached 46, so control falls through to the exit.
      EM17_EV_RANGE(225, 12.0f, 24.0f, trail_1096);
      EM17_EV_RANGE(226, 46.0f, 90.0f, trail_1096);
      goto done;
    trail_1096:
      if (fourth_tick()) EM17_EV_E14_RANDOM(227, 26, 1.0f);
      goto done;
    }
    if (code == 1100) {
      EM17_EV_W(104, 28.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(105, 2, 6, 1.8f);
      // No trail bit is needed here either. The object's size is seven times the actor's, so an
      // actor of size 1.2 gives 8.4.
      EM17_EV_RANGE(228, 54.0f, 120.0f, range_1100);
      goto done;
    range_1100:
      if (fourth_tick()) EM17_EV_E0D(106, 2, 3, 7.0f);
      goto done;
    }
    if (code == 1101) {
      if (!trail_on()) goto done;
      EM17_EV_RANGE(229, 58.0f, 270.0f, trail_1101);
      EM17_EV_RANGE(230, 410.0f, 440.0f, trail_1101);
      goto done;
    trail_1101:
      if (fourth_tick()) EM17_EV_E14_RANDOM(231, 26, 1.0f);
      goto done;
    }
    if (code == 1105) {
      EM17_EV_W(107, 106.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(108, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 24);
      // A miss here must go on to range_1105_b and not to the exit, or the second range would
      // never be tested. A hit runs range_1105_a and then falls into the same second test; at
      // frame 70 that test fails because 208 is not reached.
      EM17_EV_RANGE(232, 64.0f, 88.0f, range_1105_a);
      goto range_1105_b;
    range_1105_a:
      // The size is the actor's relative to its kind's reference, not a constant, and is worked
      // out only on ticks that spawn. The second range differs only in its flag, 1 in place of 0.
      if (fourth_tick()) EM17_EV_E14(109, 26, 0, kind_relative_size());
    range_1105_b:
      EM17_EV_RANGE(233, 208.0f, 268.0f, range_1105_c);
      goto done;
    range_1105_c:
      if (fourth_tick()) EM17_EV_E14(110, 26, 1, kind_relative_size());
      goto done;
    }
    if (code == 1106) {
      EM17_EV_W(111, 110.0f);
      // Both objects come from one test and so appear in the same update. There is no kind check
      // here, although motion 1054 gives task object 18 to kind 17 only.
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(112, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 18);
        EM17_EV_E0F(113, 5, 14, 1.0f);
      }
      if (!trail_on()) goto done;
      // By far the longest trail range: 404 frames. If the motion and the frame counter both
      // advance by one per update, that makes 101 objects, each with its own random draw.
      EM17_EV_RANGE(234, 64.0f, 468.0f, trail_1106);
      goto done;
    trail_1106:
      if (fourth_tick()) EM17_EV_E14_RANDOM(235, 26, 1.0f);
      goto done;
    }
    if (code == 1108) {
      // The rows are not in time order: 70 and 74 are tested before 14 and 32. They are
      // independent, so this matters only for the spawn order within a single update.
      EM17_EV_W(114, 70.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(115, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 3);
      EM17_EV_W(116, 74.0f);
      if (reg(R_V0) != 0) {
        EM17_EV_E0D(117, 2, 19, 1.4f);
        // The mark is skipped unless the record check returns exactly 1. The joint position must
        // be fetched into the frame before its y is replaced by the reference floor height; in the
        // other order the height would be overwritten. The yaw is cut to its low 16 bits before it
        // is passed.
        EM17_EV_GROUND_MARK(236);
      }
      EM17_EV_W(118, 14.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(119, 12, 20, 8.0f);
      EM17_EV_W(120, 32.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(121, 6, 20, 8.0f);
      goto done;
    }
    if (code == 1109) {
      EM17_EV_W(122, 68.0f);
      if (reg(R_V0) != 0) {
        if (em17_kind()) {
          KIT_CALL_NOADDR_WITH(123, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 2);
        } else {
          KIT_CALL_NOADDR_WITH(124, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 26);
        }
      }
      EM17_EV_W(125, 76.0f);
      if (reg(R_V0) != 0) {
        // The zero vector has to be in the frame before its address goes into t0, which carries
        // the fifth integer argument. The address is valid only while this handler's frame is
        // open.
        store_vec4(sp_at(FRAME_ARG_VECTOR), 0.0f, 0.0f, 0.0f, 0.0f);
        reg(R_A0) = monster();
        reg(R_A1) = 0;
        reg(R_A2) = 30;
        reg(R_A3) = 20;
        reg(R_T0) = sp_at(FRAME_ARG_VECTOR);
        guest_regs.f[12] = 1.5f;
        KIT_CALL_NOADDR(126, game_sub::spawn_class14_at_entity_point_b);
      }
      goto done;
    }
    if (code == 1110) {
      // The kind is checked before the frame test, so for kinds other than 17 and 47 the motion
      // makes no animation call.
      if (!em17_kind()) goto done;
      EM17_EV_W(127, 122.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(128, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 24);
      goto done;
    }
    if (code == 1111) {
      if (!em17_kind()) goto done;
      // A set final mark bit suppresses the only event of this motion, even for the two kinds that
      // would otherwise get it.
      if ((psp_load_u8(monster() + GAME_ACTOR_FINAL_MARKS) & FINAL_MARK) != 0) goto done;
      EM17_EV_W(129, 56.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(130, 44, 7, 2.0f);
      goto done;
    }
    if (code == 1112) {
      EM17_EV_W(131, 46.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(132, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 4);
      goto done;
    }
    if (code == 1114) {
      EM17_EV_W(133, 94.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(134, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 32);
      EM17_EV_W(135, 64.0f);
      // The actor's size is passed as it is, without dividing by the kind's reference size as
      // motion 1105 does. The two numbers agree only when the reference size is 1.
      if (reg(R_V0) != 0) EM17_EV_E14(136, 13, 0, size());
      EM17_EV_W(137, 66.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(138, 21, 0, size());
      goto done;
    }
    if (code == 1116) {
      // Any of the six frames gives the same object; the six tests take call numbers 2371 to 2376.
      EM17_EV_W_ANY6(237, 198.0f, 284.0f, 328.0f, 368.0f, 408.0f, 468.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(139, 1, 0, 1.0f);
      goto done;
    }
    if (code == 1120) {
      // The whole branch is for kind 22. The four rows after it are independent of one another and
      // mix class 0x14 objects with one of class 0x0d at frame 102.
      if (kind() != KIND_22) goto done;
      EM17_EV_W(140, 22.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(141, 2, 0, 1.5f);
      EM17_EV_W(142, 82.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(143, 3, 0, 1.5f);
      EM17_EV_W(144, 102.0f);
      if (reg(R_V0) != 0) EM17_EV_E0D(145, 2, 19, 1.0f);
      EM17_EV_W(146, 170.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(147, 11, 128, 0.8f);
      goto done;
    }
    if (code == 1121) {
      if (kind() != KIND_22) goto done;
      EM17_EV_W(148, 8.0f);
      if (reg(R_V0) != 0) {
        // The object and the ground mark hang on the same test at frame 8, object first. The mark
        // can still be missing when its record check fails, without affecting the object.
        EM17_EV_E0D(149, 2, 19, 1.0f);
        EM17_EV_GROUND_MARK(238);
      }
      EM17_EV_W(150, 206.0f);
      if (reg(R_V0) != 0) EM17_EV_E14(151, 11, 128, 0.5f);
      goto done;
    }
    if (code == 1122) {
      KIT_CALL_NOADDR_WITH(152, em17_camera_effect_at_frame, kit::reg(R_S0), 2, 5);
      EM17_EV_W(153, frame_2s());
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(154, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 30);
        // Object 30 is spawned either way. Action number 2 adds only the class 0x0d object at 1.4;
        // any other action adds task object 33 and uses 1.8. So an actor of size 2 gets 2.8 or
        // 3.6.
        if (psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == 2) {
          EM17_EV_E0D(155, 2, 19, 1.4f);
        } else {
          KIT_CALL_NOADDR_WITH(156, game_task::spawn_task_object_em17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 33);
          EM17_EV_E0D(157, 2, 19, 1.8f);
        }
      }
      goto done;
    }
  }
// Common exit for the branches. Leaving by a plain return instead would skip the frame's close,
// which gives s0, ra and sp back to the caller.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
