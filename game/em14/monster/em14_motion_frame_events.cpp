// The em14 monster's motion-frame events: by the motion layer 0 plays (copied into its own block),
// the frame tests of layer 0 and the events they fire: em14 task objects, camera requests, and
// game_sub effect objects at the monster's points, joints or position. The trail events of a
// motion follow its trail gate (motion flag 0x20). 48-byte frame: the local vector +0, s0 (the
// monster) +32, f20 (the scaled frame 2) +36, f21 (the height bound) +40, ra +44. Main thread
// only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"

namespace game::em14 {
namespace {

// Fires the timed events of the motion that the monster's layer 0 plays: a call picks a branch by
// motion code, and the branch runs frame tests and spawns for those that hold. State travels in
// guest registers: s0 is the monster, sp the local vector, v1 the last test's answer, f20 and f21
// two values worked out at entry. So a HIT_ macro comes first, hit() right after it and the spawn
// last, because a guest call may overwrite v1. The spawn macros load their arguments afresh, and
// the early exits meet at done.
inline u32 m() { return kit::reg(R_S0); }
// The local vector is the lowest 16 bytes of the open 48-byte frame, so it exists only between
// KIT_FRAME_OPEN and KIT_FRAME_RETURN, and one use overwrites the last.
inline u32 vector() { return kit::reg(R_SP); }
// Read from the game state again at each use, as a halfword. Its wrap from 65535 to 0 does not
// upset the tests on its low bits, since 65536 is a multiple of 4 and of 32.
inline u32 counter() { return psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER); }
// The ground byte. The branches below only compare it with 4, a value em14_init and the motion 104
// action store there; with it motions 1003, 1005 and 1006 fire nothing and 1017 takes a path of
// its own.
inline u32 mode() { return psp_load_u8(m() + GAME_ACTOR_GROUND); }
inline bool hit() { return kit::reg(R_V1) != 0; }  // the last frame test's answer
// True for counts 0, 4, 8 and so on. It thins by the game's frame counter, not by the motion
// frame: a range of 76 motion frames, passed at one frame per count, gives 19 spawns, and a faster
// motion fewer.
inline bool every_fourth() { return (counter() & 3) == 0; }
inline bool trail_open() { return (psp_load_u32(m() + GAME_ACTOR_MOTION_FLAGS) & 0x20) != 0; }
// Bit 0 of the byte holds back some effects: one each in motions 1051 and 1103 and the last two of
// 1108.
inline bool marked_696() { return (psp_load_u8(m() + GAME_ACTOR_FINAL_MARKS) & 1) != 0; }
// The height at most the lower bound + 1000 (f21; an ordered compare).
inline bool low_enough() { return psp_load_float(m() + GAME_ACTOR_POSITION_Y) <= guest_regs.f[21]; }
// Writes x, y and z only. Word +12 keeps whatever the stack held, so the three callers store it
// themselves, 1.0 for a position and 0.0 for an offset.
inline void put_vector(f32 x, f32 y, f32 z) {
  psp_store_float(vector(), x);
  psp_store_float(vector() + 4, y);
  psp_store_float(vector() + 8, z);
}

constexpr u32 FRAME = 48, S0_SLOT = 32, F20_SLOT = 36, F21_SLOT = 40, RA_SLOT = 44;

}  // namespace
}  // namespace game::em14

// animation_frame_window_test / _reached_test on layer 0 at FRAME_; v0.
#define WINDOW(N, FRAME_)                                                 \
  do {                                                                    \
    ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR); \
    ::kit::reg(R_A1) = 0;                                                 \
    guest_regs.f[12] = (FRAME_);                                          \
    KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_window_test);       \
  } while (0)
// Takes the same arguments as WINDOW: the monster's animator, layer 0 and the frame in f12. The
// answer stays in v0, and HIT_RANGE, its one user, turns it into v1. N numbers the call site, and
// no number is used twice in the body.
#define REACHED(N, FRAME_)                                                \
  do {                                                                    \
    ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR); \
    ::kit::reg(R_A1) = 0;                                                 \
    guest_regs.f[12] = (FRAME_);                                          \
    KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_reached_test);      \
  } while (0)

// The frame tests, their answer in v1: at a frame, at frame 2 scaled (f20), at the first of two
// to four frames that holds, and inside one of one to three ranges [a, b).
#define HIT_AT(N, F)                          \
  do {                                        \
    WINDOW(N, F);                             \
    ::kit::reg(R_V1) = ::kit::reg(R_V0) != 0; \
  } while (0)
// Frame 2 at normal speed; f20 moves it with the motion speed, so the tested frame is 3.0 at speed
// 1.5.
#define HIT_SCALED(N) HIT_AT(N, guest_regs.f[20])
// B is tested only if A failed, so a pass makes one hit at most and v1 holds the answer of the
// last test run. Pasting a digit to N gives each inner call its own number: N 1040 becomes 10400
// and 10401.
#define HIT_ANY2(N, A, B)                      \
  do {                                         \
    HIT_AT(N##0, A);                           \
    if (!::game::em14::hit()) HIT_AT(N##1, B); \
  } while (0)
// Nests HIT_ANY2, so N grows by a digit per level: 1038 becomes 103800 and 103801 for A and B, and
// 10381 for C.
#define HIT_ANY3(N, A, B, C)                   \
  do {                                         \
    HIT_ANY2(N##0, A, B);                      \
    if (!::game::em14::hit()) HIT_AT(N##1, C); \
  } while (0)
#define HIT_ANY4(N, A, B, C, D)                \
  do {                                         \
    HIT_ANY3(N##0, A, B, C);                   \
    if (!::game::em14::hit()) HIT_AT(N##1, D); \
  } while (0)
// Inside means A reached and B not yet. v1 is zeroed after the first call, not before, because
// that call may overwrite it, and it stays 0 when A is not reached. For 2 to 78, frame 40 holds
// and frame 78 does not. Only the low byte of v0 counts here, while HIT_AT tests the whole word.
#define HIT_RANGE(N, A, B)                                   \
  do {                                                       \
    REACHED(N##0, A);                                        \
    ::kit::reg(R_V1) = 0;                                    \
    if ((::kit::reg(R_V0) & 0xFF) != 0) {                    \
      REACHED(N##1, B);                                      \
      ::kit::reg(R_V1) = (::kit::reg(R_V0) & 0xFF) == 0;     \
    }                                                        \
  } while (0)
// The second range is tried only when the first fails, so a pass makes one hit at most and runs
// two to four frame calls.
#define HIT_RANGE2(N, A, B, C, D)                    \
  do {                                               \
    HIT_RANGE(N##0, A, B);                           \
    if (!::game::em14::hit()) HIT_RANGE(N##1, C, D); \
  } while (0)
#define HIT_RANGE3(N, A, B, C, D, E, F)              \
  do {                                               \
    HIT_RANGE2(N##0, A, B, C, D);                    \
    if (!::game::em14::hit()) HIT_RANGE(N##1, E, F); \
  } while (0)

// Past the trail gate only while motion flag 0x20 is set.
#define TRAIL_GATE() \
  if (!::game::em14::trail_open()) goto done

// P goes in a1, FLAGS in a2 and SIZE in f12. FLAGS is worked out after a0 and a1 have been
// written, so it may read v0, as POINT_RANDOM does with its random draw, but not the argument
// registers the macro fills first.
#define POINT(N, P, FLAGS, SIZE)                                         \
  do {                                                                   \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                 \
    ::kit::reg(R_A1) = (P);                                              \
    ::kit::reg(R_A2) = (FLAGS);                                          \
    guest_regs.f[12] = (SIZE);                                           \
    KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point); \
  } while (0)
// The point effect with the flags BASE + the low bit of random stream 1, drawn just before.
#define POINT_RANDOM(N, P, BASE, SIZE)                              \
  do {                                                              \
    ::kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                 \
    ::kit::reg(R_A1) = 1;                                           \
    KIT_CALL_NOADDR(N##0, ::game::eboot::random16);                 \
    POINT(N##1, P, ::kit::add((BASE), ::kit::reg(R_V0) & 1), SIZE); \
  } while (0)
// The local vector goes along by address in t0, so its words have to be stored before this macro
// runs. a1 is fixed at 1, which moves P and FLAGS up one register compared with POINT.
#define OFFSET_POINT(N, P, FLAGS, SIZE)                                    \
  do {                                                                     \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                   \
    ::kit::reg(R_A1) = 1;                                                  \
    ::kit::reg(R_A2) = (P);                                                \
    ::kit::reg(R_A3) = (FLAGS);                                            \
    ::kit::reg(R_T0) = ::game::em14::vector();                             \
    guest_regs.f[12] = (SIZE);                                             \
    KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point_b); \
  } while (0)
#define SCALED(N, P, FLAGS, SCALE)                                        \
  do {                                                                    \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                  \
    ::kit::reg(R_A1) = (P);                                               \
    ::kit::reg(R_A2) = (FLAGS);                                           \
    guest_regs.f[12] = (SCALE);                                           \
    KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0d_at_entity_scaled); \
  } while (0)
// The scaled effect (JOINT, 19, 1.4), then, for a monster of the current area, the debris object
// at the joint's ground point (its y the lower height bound) with the yaw halfword, size 1.0.
#define GROUND_POINT_EFFECT(N, JOINT)                                                                                       \
  do {                                                                                                                      \
    SCALED(N##0, JOINT, 19, 1.4f);                                                                                          \
    KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::actor_id666_matches_record, ::kit::reg(R_S0));                                \
    if (::kit::reg(R_V0) != 0) {                                                                                            \
      KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::model_joint_position_get, ::kit::reg(R_S0), ::game::em14::vector(), JOINT); \
      psp_store_float(::game::em14::vector() + 4,                                                                           \
                      psp_load_float(::kit::reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));                                         \
      ::kit::reg(R_A0) = ::game::em14::vector();                                                                            \
      ::kit::reg(R_A1) = psp_load_u16(::kit::reg(R_S0) + GAME_ACTOR_YAW);                                                   \
      guest_regs.f[12] = 1.0f;                                                                                              \
      KIT_CALL_NOADDR(N##3, ::game::game_sub::spawn_debris_burst);                                                          \
    }                                                                                                                       \
  } while (0)
// The joint-relative point: the offset turned by the joint's axes (rows 0 to 2 of its matrix)
// and added to the joint's position, into the local vector.
#define JOINT_RELATIVE_POINT(N, JOINT, OX, OY, OZ)                                                                        \
  do {                                                                                                                    \
    KIT_CALL_NOADDR_WITH(N##0, ::game::eboot::model_joint_position_get, ::kit::reg(R_S0), ::game::em14::vector(), JOINT); \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                                                  \
    ::kit::reg(R_A1) = (JOINT);                                                                                           \
    KIT_CALL_NOADDR(N##1, ::game::eboot::actor_joint_plus208);                                                            \
    for (u32 k = 0; k < 12; k += 4) {                                                                                     \
      const u32 mx = ::kit::reg(R_V0);                                                                                    \
      const f32 turned = (OX) * psp_load_float(mx + k) + (OY) * psp_load_float(mx + 16 + k) +                             \
                         (OZ) * psp_load_float(mx + 32 + k);                                                              \
      psp_store_float(::game::em14::vector() + k, psp_load_float(::game::em14::vector() + k) + turned);                   \
    }                                                                                                                     \
  } while (0)
// spawn_class02_on_entity(monster, 0, 9, BYTE, the local vector, 1.0).
#define CLASS02(N, BYTE)                                           \
  do {                                                             \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                           \
    ::kit::reg(R_A1) = 0;                                          \
    ::kit::reg(R_A2) = 9;                                          \
    ::kit::reg(R_A3) = (BYTE);                                     \
    ::kit::reg(R_T0) = ::game::em14::vector();                     \
    guest_regs.f[12] = 1.0f;                                       \
    KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class02_on_entity); \
  } while (0)

namespace game::em14 {

// 0x09d1b688 em14_motion_frame_events: a0 the monster. The layer-0 motion code copied into
// +1938 when it differs, then the events of that motion (read back signed).
constexpr kit::frame_layout FRAME_OF_EM14_MOTION_FRAME_EVENTS{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {kit::float_reg(20), F20_SLOT}, {kit::float_reg(21), F21_SLOT}}};
// A motion code with no branch here fires nothing, but it is still copied. Within a branch the
// events that need no trail flag stand before TRAIL_GATE, since the gate leaves the whole body and
// anything after it is lost while the flag is clear.
KIT_BODY(em14_motion_frame_events) {
  KIT_BEGIN(em14_motion_frame_events);
  KIT_FRAME_OPEN(FRAME_OF_EM14_MOTION_FRAME_EVENTS);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(m() + GAME_ACTOR_MOTION_ID) != psp_load_u16(m() + EM14_MONSTER_MOTION_CODE)) {
    psp_store_u16(m() + EM14_MONSTER_MOTION_CODE, psp_load_u16(m() + GAME_ACTOR_MOTION_ID));
  }
  {
    // f20 is twice the motion speed: 1.5 gives 3.0 and 0.5 gives 1.0; speed 1.0 takes the constant
    // 2.0, the same value. It sits in a saved register so that it lasts through the calls below.
    const f32 speed = psp_load_float(m() + GAME_ACTOR_MOTION_SPEED);
    guest_regs.f[20] = speed != 1.0f ? 2.0f * speed : 2.0f;
  }
  // The limit low_enough() compares with, fixed once per pass: ground height 200 gives 1200, and a
  // monster at exactly 1200 still passes. Motions 1015 and 1018 use it.
  guest_regs.f[21] = psp_load_float(m() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f;
  {
  // The branches go by the monster's own copy, sign-extended. Codes such as 1003 come through
  // unchanged, while a halfword with its top bit set turns into a huge unsigned number and matches
  // no branch.
  const u32 motion = kit::sext16(psp_load_u16(m() + EM14_MONSTER_MOTION_CODE));
  if (motion == 1003) {
    if (mode() == 4) goto done;
    // The camera helper is called on each pass that gets here, with no frame test around it. In
    // motions 1069, 1103 and 1105 the first number passed to it is also tested as a frame by the
    // branch itself.
    KIT_CALL_NOADDR_WITH(1001, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 52, 1);
    KIT_CALL_NOADDR_WITH(1002, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 116, 1);
    // The spawn takes the manager pointer fresh from its global in a0, then the monster and a
    // number. The frame test and its spawn are separate statements, and the if covers only the
    // spawn.
    HIT_SCALED(1003); if (hit()) KIT_CALL_NOADDR_WITH(1004, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 2);
    HIT_AT(1005, 50.0f); if (hit()) KIT_CALL_NOADDR_WITH(1006, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 3);
    HIT_AT(1007, 120.0f); if (hit()) KIT_CALL_NOADDR_WITH(1008, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 4);
  } else if (motion == 1005 || motion == 1006) {
    if (mode() == 4) goto done;
    KIT_CALL_NOADDR_WITH(1009, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 60, 1);
    // Both motions spawn at the scaled frame 2 and at frame 30, but with different numbers: 5 and
    // 6 for 1005, 8 and 7 for 1006.
    if (motion == 1005) {
      HIT_SCALED(1010); if (hit()) KIT_CALL_NOADDR_WITH(1011, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 5);
      HIT_AT(1012, 30.0f); if (hit()) KIT_CALL_NOADDR_WITH(1013, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 6);
    } else {
      HIT_AT(1014, 30.0f); if (hit()) KIT_CALL_NOADDR_WITH(1015, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 7);
      HIT_SCALED(1016); if (hit()) KIT_CALL_NOADDR_WITH(1017, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 8);
    }
    TRAIL_GATE();
    HIT_RANGE(1018, 2.0f, 78.0f); if (hit() && every_fourth()) POINT(1019, 26, motion == 1005 ? 1 : 0, 1.0f);
  } else if (motion == 1007 || motion == 1008) {
    if (motion == 1007) {
      HIT_AT(1020, 18.0f); if (hit()) KIT_CALL_NOADDR_WITH(1021, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 9);
      HIT_SCALED(1022); if (hit()) KIT_CALL_NOADDR_WITH(1023, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 10);
    } else {
      HIT_SCALED(1024); if (hit()) KIT_CALL_NOADDR_WITH(1025, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 11);
      HIT_AT(1026, 18.0f); if (hit()) KIT_CALL_NOADDR_WITH(1027, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 12);
    }
    TRAIL_GATE();
    // The two ranges leave a gap from frame 18 up to 20 with no trail, and the flag changes over
    // it: 1007 goes from 1 to 0, 1008 from 0 to 1.
    HIT_RANGE(1028, 2.0f, 18.0f); if (hit() && every_fourth()) POINT(1029, 26, motion == 1007 ? 1 : 0, 1.0f);
    HIT_RANGE(1030, 20.0f, 70.0f); if (hit() && every_fourth()) POINT(1031, 26, motion == 1007 ? 0 : 1, 1.0f);
  } else if (motion == 1010) {
    HIT_AT(1032, 42.0f); if (hit()) KIT_CALL_NOADDR_WITH(1033, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 25);
    HIT_SCALED(1034); if (hit()) KIT_CALL_NOADDR_WITH(1035, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 26);
    HIT_AT(1036, 74.0f); if (hit()) KIT_CALL_NOADDR_WITH(1037, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 26);
  } else if (motion == 1011) {
    HIT_ANY3(1038, 52.0f, 104.0f, 162.0f); if (hit()) SCALED(1039, 2, 7, 5.0f);
  } else if (motion == 1013) {
    HIT_ANY2(1040, 26.0f, 52.0f); if (hit()) SCALED(1041, 1, 7, 5.0f);
  } else if (motion == 1015) {
    // The height is looked at only on a hit frame; a monster more than 1000 above its ground
    // height gets no effect from that hit.
    HIT_ANY3(1042, 8.0f, 86.0f, 160.0f); if (hit() && low_enough()) POINT(1043, 1, 0, 1.0f);
    TRAIL_GATE();
    // POINT_RANDOM sits under the if, so this branch draws from random stream 1 only when it
    // spawns a trail effect. Drawing earlier would shift the later numbers of the stream.
    HIT_RANGE3(1044, 70.0f, 84.0f, 146.0f, 156.0f, 220.0f, 234.0f); if (hit() && every_fourth()) POINT_RANDOM(1045, 26, 0, 1.0f);
  } else if (motion == 1017) {
    // With ground byte 4 this motion has no frame tests at all: it drops an effect at the
    // monster's x and z and at its reference height, then leaves, so the tests below never run in
    // that mode.
    if (mode() == 4) {
      // The counter test is the reverse of every_fourth(): counts 1, 2 and 3 of each four spawn
      // and count 0 rests. The monster's area must also equal the one in the game state.
      if (psp_load_u16(m() + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
          (counter() & 3) != 0) {
        put_vector(psp_load_float(m() + GAME_ACTOR_POSITION), psp_load_float(m() + GAME_ACTOR_REFERENCE_HEIGHT),
                   psp_load_float(m() + GAME_ACTOR_POSITION_Z));
        psp_store_float(vector() + 12, 1.0f);
        reg(R_A0) = vector();
        reg(R_A1) = 20;
        guest_regs.f[12] = 20.0f;
        KIT_CALL_NOADDR(1046, game_sub::spawn_class0d_at_position);
      }
      goto done;
    }
    HIT_AT(1047, 106.0f);
    if (hit()) {
      // The action number decides what frame 106 spawns: 14 for actions 2, 4, 15 and 17, and 34
      // for the rest.
      const u32 a = psp_load_u8(m() + GAME_ACTOR_ACTION_NUMBER);
      KIT_CALL_NOADDR_WITH(1048, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), (a == 2 || a == 4 || a == 15 || a == 17) ? 14 : 34);
    }
    HIT_ANY2(1049, 100.0f, 154.0f); if (hit()) POINT(1050, 2, 0, 1.0f);
    HIT_ANY2(1051, 88.0f, 132.0f); if (hit()) POINT(1052, 3, 0, 1.0f);
    TRAIL_GATE();
    // Base 2 plus the random bit gives flags 2 or 3. There is no thinning, as these are single
    // frames and every_fourth() could drop the effect by chance.
    HIT_ANY3(1053, 106.0f, 132.0f, 158.0f); if (hit()) POINT_RANDOM(1054, 25, 2, 1.0f);
    HIT_RANGE(1055, 4.0f, 50.0f); if (hit() && every_fourth()) POINT_RANDOM(1056, 26, 0, 1.0f);
  } else if (motion == 1018) {
    HIT_ANY4(1057, 74.0f, 140.0f, 194.0f, 240.0f); if (hit() && low_enough()) POINT(1058, 1, 0, 1.0f);
    TRAIL_GATE();
    HIT_RANGE(1059, 10.0f, 64.0f); if (hit() && every_fourth()) POINT_RANDOM(1060, 26, 0, 1.0f);
    HIT_RANGE3(1061, 136.0f, 140.0f, 188.0f, 192.0f, 136.0f, 234.0f); if (hit()) POINT_RANDOM(1062, 26, 0, 1.0f);
  } else if (motion == 1019) {
    HIT_SCALED(1063); if (hit()) KIT_CALL_NOADDR_WITH(1064, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 13);
    HIT_AT(1065, 16.0f); if (hit()) KIT_CALL_NOADDR_WITH(1066, em14_spawn_class14_point11, ::kit::reg(R_S0));
    TRAIL_GATE();
    // Flags 2 and 3 are both spawned here, where motion 1017 picks one of them at random.
    HIT_AT(1067, 14.0f);
    if (hit()) {
      POINT(1068, 25, 2, 1.0f);
      POINT(1069, 25, 3, 1.0f);
    }
    HIT_RANGE(1070, 18.0f, 44.0f); if (hit() && every_fourth()) POINT_RANDOM(1071, 26, 0, 1.0f);
  } else if (motion == 1031 || motion == 1034) {
    // Motions 1031 and 1034 have no frame test: the offset (0, 10, 140) is built and handed over
    // on each pass.
    psp_store_float(vector(), 0.0f);
    psp_store_float(vector() + 4, 10.0f);
    psp_store_float(vector() + 8, 140.0f);
    reg(R_A0) = m();
    reg(R_A1) = 34;
    reg(R_A2) = vector();
    guest_regs.f[12] = 1.6f;
    KIT_CALL_NOADDR(1072, game_task::behaviour_call_by_state_phase);
  } else if (motion == 1036) {
    // The tests are not in order of time: frame 46 fires number 31 before frame 50 fires number 1.
    // Each test stands alone, so their order matters only if both hold in one pass.
    HIT_AT(1073, 50.0f); if (hit()) KIT_CALL_NOADDR_WITH(1074, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 1);
    HIT_AT(1075, 46.0f); if (hit()) KIT_CALL_NOADDR_WITH(1076, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 31);
  } else if (motion == 1038) {
    HIT_AT(1077, 148.0f); if (hit()) KIT_CALL_NOADDR_WITH(1078, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 15);
    HIT_AT(1079, 156.0f); if (hit()) POINT(1080, 0, 0, 1.0f);
  } else if (motion == 1042 || motion == 1116) {
    KIT_CALL_NOADDR_WITH(1081, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 44, 1);
    KIT_CALL_NOADDR_WITH(1082, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 73, 1);
    HIT_AT(1083, 30.0f); if (hit()) KIT_CALL_NOADDR_WITH(1084, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), motion == 1042 ? 17 : 37);
    TRAIL_GATE();
    HIT_RANGE(1085, 6.0f, 38.0f); if (hit() && every_fourth()) POINT(1086, 26, 0, 1.0f);
  } else if (motion == 1051) {
    HIT_AT(1087, 54.0f); if (hit()) POINT(1088, 2, 2, 0.8f);
    HIT_SCALED(1089); if (hit()) KIT_CALL_NOADDR_WITH(1090, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 27);
    HIT_AT(1091, 168.0f); if (hit()) KIT_CALL_NOADDR_WITH(1092, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 27);
    HIT_AT(1093, 56.0f); if (hit()) KIT_CALL_NOADDR_WITH(1094, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 28);
    if (!marked_696()) {
      HIT_AT(1095, 104.0f);
      if (hit()) {
        // The z offset grows with the third size component: 1.5 gives -450. The fourth word is
        // stored separately because put_vector leaves it alone.
        put_vector(0.0f, 0.0f, -300.0f * psp_load_float(m() + GAME_ACTOR_SIZE + 8));
        psp_store_float(vector() + 12, 0.0f);
        OFFSET_POINT(1096, 30, 44, 1.5f);
      }
    }
    TRAIL_GATE();
    HIT_RANGE2(1097, 156.0f, 248.0f, 276.0f, 346.0f); if (hit()) POINT_RANDOM(1098, 26, 0, 1.0f);
  } else if (motion == 1054) {
    HIT_AT(1099, 102.0f); if (hit()) KIT_CALL_NOADDR_WITH(1100, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 18);
    TRAIL_GATE();
    HIT_RANGE(1101, 16.0f, 26.0f); if (hit() && every_fourth()) POINT_RANDOM(1102, 26, 0, 1.0f);
  } else if (motion == 1060) {
    HIT_AT(1103, 44.0f); if (hit()) SCALED(1104, 27, 7, 1.0f);
    HIT_AT(1105, 62.0f); if (hit()) SCALED(1106, 22, 7, 1.0f);
    HIT_AT(1107, 80.0f); if (hit()) POINT(1108, 1, 128, 0.6f);
  } else if (motion == 1061) {
    HIT_AT(1109, 24.0f); if (hit()) SCALED(1110, 26, 7, 1.0f);
  } else if (motion == 1065) {
    HIT_AT(1111, 20.0f); if (hit()) POINT(1112, 3, 128, 1.0f);
    HIT_ANY2(1113, 128.0f, 164.0f); if (hit()) POINT(1114, 3, 128, 0.6f);
    HIT_AT(1115, 60.0f); if (hit()) POINT(1116, 1, 128, 1.0f);
  } else if (motion == 1068) {
    HIT_AT(1117, 268.0f); if (hit()) POINT(1118, 0, 0, 0.9f);
  } else if (motion == 1069 || motion == 1074) {
    KIT_CALL_NOADDR_WITH(1119, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 26, 2);
    HIT_AT(1120, 26.0f); if (hit()) POINT(1121, 18, motion == 1069 ? 128 : 129, 1.0f);
  } else if (motion == 1073) {
    KIT_CALL_NOADDR_WITH(1122, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 26, 2);
    HIT_RANGE(1123, 28.0f, 52.0f); if (hit() && every_fourth()) POINT(1124, 10, 128, 1.0f);
  } else if (motion == 1078) {
    HIT_AT(1125, 8.0f); if (hit()) POINT(1126, 11, 0, 1.0f);
  } else if (motion == 1096) {
    TRAIL_GATE();
    HIT_RANGE2(1127, 12.0f, 24.0f, 46.0f, 90.0f); if (hit() && every_fourth()) POINT_RANDOM(1128, 26, 0, 1.0f);
  } else if (motion == 1100) {
    HIT_AT(1129, 10.0f); if (hit()) KIT_CALL_NOADDR_WITH(1130, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 22);
    HIT_AT(1131, 18.0f); if (hit()) POINT(1132, 2, 6, 1.8f);
    HIT_RANGE(1133, 40.0f, 80.0f); if (hit() && every_fourth()) SCALED(1134, 2, 3, 7.0f);
    TRAIL_GATE();
    HIT_AT(1135, 22.0f);
    if (hit()) {
      POINT(1136, 25, 2, 1.0f);
      POINT(1137, 25, 3, 1.0f);
    }
    HIT_RANGE(1138, 72.0f, 116.0f); if (hit() && every_fourth()) POINT_RANDOM(1139, 26, 0, 1.0f);
  } else if (motion == 1103) {
    KIT_CALL_NOADDR_WITH(1140, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 104, 4);
    HIT_SCALED(1141); if (hit()) KIT_CALL_NOADDR_WITH(1142, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 32);
    HIT_AT(1143, 20.0f); if (hit()) POINT(1144, 2, 0, 1.2f);
    HIT_AT(1145, 82.0f); if (hit()) POINT(1146, 3, 0, 1.2f);
    HIT_AT(1147, 104.0f); if (hit()) POINT(1148, 1, 0, 1.0f);
    HIT_RANGE(1149, 40.0f, 62.0f); if (hit() && every_fourth()) SCALED(1150, 15, 3, 5.0f);
    HIT_ANY2(1151, 18.0f, 22.0f); if (hit()) SCALED(1152, 9, 3, 5.0f);
    HIT_ANY4(1153, 148.0f, 160.0f, 172.0f, 184.0f); if (hit()) SCALED(1154, 41, 3, 6.0f);
    // Only the effect at frame 180 depends on the mark; the events above come either way.
    if (!marked_696()) {
      HIT_AT(1155, 180.0f); if (hit()) SCALED(1156, 42, 19, 0.7f);
    }
  } else if (motion == 1104) {
    KIT_CALL_NOADDR_WITH(1157, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 2, 5);
    HIT_AT(1158, 10.0f); if (hit()) KIT_CALL_NOADDR_WITH(1159, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 21);
    HIT_AT(1160, 40.0f); if (hit()) KIT_CALL_NOADDR_WITH(1161, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 33);
    // Frame 12 also opens the first trail range, so one pass can bring the joint 34 effect, the
    // debris and a trail effect.
    HIT_AT(1162, 12.0f); if (hit()) GROUND_POINT_EFFECT(1163, 34);
    TRAIL_GATE();
    HIT_RANGE3(1164, 12.0f, 36.0f, 66.0f, 130.0f, 168.0f, 204.0f); if (hit() && every_fourth()) POINT_RANDOM(1165, 26, 0, 1.0f);
  } else if (motion == 1105) {
    KIT_CALL_NOADDR_WITH(1166, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 12, 3);
    HIT_AT(1167, 12.0f); if (hit()) GROUND_POINT_EFFECT(1168, 2);
  } else if (motion == 1107) {
    HIT_AT(1169, 50.0f); if (hit()) KIT_CALL_NOADDR_WITH(1170, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 16);
    HIT_AT(1171, 10.0f); if (hit()) SCALED(1172, 26, 7, 1.0f);
    HIT_AT(1173, 44.0f); if (hit()) SCALED(1174, 20, 3, 5.0f);
    TRAIL_GATE();
    HIT_RANGE2(1175, 8.0f, 24.0f, 136.0f, 172.0f); if (hit() && every_fourth()) POINT_RANDOM(1176, 26, 0, 1.0f);
  } else if (motion == 1108) {
    HIT_AT(1177, 46.0f); if (hit()) KIT_CALL_NOADDR_WITH(1178, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 20);
    HIT_AT(1179, 94.0f); if (hit()) KIT_CALL_NOADDR_WITH(1180, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 29);
    // The two object spawns above have had their tests by now; the mark drops only the two effects
    // that follow.
    if (marked_696()) goto done;
    HIT_AT(1181, 54.0f); if (hit()) SCALED(1182, 43, 7, 4.0f);
    HIT_AT(1183, 104.0f); if (hit()) SCALED(1184, 43, 7, 6.0f);
  } else if (motion == 1109) {
    // Frame 54 is tested twice, once for the object and once for the effect, since the spawn in
    // between may overwrite v1.
    HIT_AT(1185, 54.0f); if (hit()) KIT_CALL_NOADDR_WITH(1186, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 30);
    HIT_AT(1187, 54.0f); if (hit()) SCALED(1188, 26, 3, 2.0f);
    HIT_AT(1189, 52.0f); if (hit()) SCALED(1190, 20, 3, 2.0f);
    HIT_AT(1191, 56.0f); if (hit()) SCALED(1192, 20, 3, 2.0f);
  } else if (motion == 1110) {
    HIT_AT(1193, 70.0f); if (hit()) KIT_CALL_NOADDR_WITH(1194, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 35);
    // Frame 70 brings two objects in the same pass: 35 first, then 36 when the action number is 35
    // and 37 otherwise.
    HIT_AT(1195, 70.0f); if (hit()) KIT_CALL_NOADDR_WITH(1196, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), psp_load_u8(m() + GAME_ACTOR_ACTION_NUMBER) == 35 ? 36 : 37);
    HIT_AT(1197, 73.0f); if (hit()) KIT_CALL_NOADDR_WITH(1198, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 8);
    HIT_AT(1199, 66.0f);
    if (hit()) {
      // OFFSET_POINT passes the vector by address, so it is cleared in full; leftovers on the
      // stack would otherwise reach the callee as the offset.
      put_vector(0.0f, 0.0f, 0.0f);
      psp_store_float(vector() + 12, 0.0f);
      OFFSET_POINT(1200, 30, 28, 1.0f);
    }
  } else if (motion == 1111) {
    HIT_AT(1201, 112.0f);
    if (hit()) {
      // Kinds 43 and 44 spawn 38. Kinds 14 and 26 spawn 19, but not while the action set is 6, and
      // other kinds spawn no object. The effect after the choice comes for all of them.
      const u32 kind = psp_load_u8(m() + GAME_ACTOR_KIND_BYTE);
      if (kind == 43 || kind == 44) {
        KIT_CALL_NOADDR_WITH(1202, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 38);
      } else if ((kind == 14 || kind == 26) && psp_load_u8(m() + GAME_ACTOR_ACTION_SET) != 6) {
        KIT_CALL_NOADDR_WITH(1203, ::game::game_task::spawn_task_object_em14, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S0), 19);
      }
      reg(R_A0) = m();
      reg(R_A1) = 5;
      reg(R_A2) = 6;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(1204, game_sub::spawn_class0f_on_entity);
    }
  } else if (motion == 1114) {
    KIT_CALL_NOADDR_WITH(1205, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 4, 3);
    KIT_CALL_NOADDR_WITH(1206, ::game::em14::em14_motion_frame_camera_event, ::kit::reg(R_S0), 104, 0);
    HIT_SCALED(1207);
    if (hit()) {
      // The joint's matrix turns the offset and its position is added: for an unturned joint at
      // (10, 20, 30) the point is (10, 50, 130). The two CLASS02 calls share that point and differ
      // in their byte, so the vector has to be filled before them.
      JOINT_RELATIVE_POINT(1208, 39, 0.0f, 30.0f, 100.0f);
      CLASS02(1209, 0);
      CLASS02(1210, 1);
      reg(R_A0) = m();
      reg(R_A1) = kit::add(m(), GAME_ACTOR_POSITION);
      reg(R_A2) = 34;
      guest_regs.f[12] = 10.0f;
      KIT_CALL_NOADDR(1211, game_sub::spawn_class0d_at_position_if_matched);
    }
    // Runs by the game's counter, once in 32 counts, whatever the motion frame is.
    if ((counter() & 31) == 0) {
      reg(R_A0) = m();
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(1212, game_sub::managed_object_spawn_class_b);
    }
  } else if (motion == 1115) {
    HIT_AT(1213, 68.0f);
    if (hit()) {
      reg(R_A0) = m();
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(1214, game_sub::managed_object_spawn_class_b);
    }
  }
  }
// The early exits jump here rather than return, so ra, s0, f20 and f21 come back from the frame on
// each path.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
