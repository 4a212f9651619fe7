// The em01 monster's motion-frame events: for the motion layer 0 plays, the effects written for
// its frames (task objects, class-0x14, class-0x0d and class-0x0f objects at body points, camera
// effects, a joint sound, the phased position effect and dust), each at a frame, inside frame
// ranges, on every n-th tick, on the ground flag, near the floor or for some kinds. One fixed
// decision table of 51 motion codes. The routine keeps the monster in s0 and builds the position
// effect's vector in its 32-byte frame (the vector at +16, s0 at +8, ra at +12). Main thread
// only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em01.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

// Valid once the routine has copied a0 into s0; the address is then read from the register at each
// use, so the effect calls must hand s0 back unchanged.
inline u32 monster() { return reg(R_S0); }

constexpr u32 FRAME = 32, VECTOR_SLOT = 16, S0_SLOT = 8, RA_SLOT = 12;
constexpr f32 POSITION_VECTOR[3] = {0.0f, 10.0f, 140.0f};
constexpr u32 POSITION_CODE = 34;
constexpr f32 POSITION_SIZE = 1.6f;
constexpr u32 GROUND_BIT = 0x20;  // in the motion flags
constexpr u32 RANDOM_STREAM = 1;
constexpr f32 FLOOR_MARGIN = 1000.0f;
constexpr u32 MANAGED_A1 = 5, MANAGED_A2 = 4;

// The frame of the "2 x speed" rows: 2.0, times the motion speed when that is not exactly 1.0.
f32 speed_frame() {
  // At speed 1.5 the event frame is 3.0, at 0.5 it is 1.0. The speed is read at the moment of the
  // test, so a change of speed during the motion moves the frame.
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
bool ground() { return (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & GROUND_BIT) != 0; }
// A halfword behind the game state pointer, so the rows using it run on a clock of their own and
// not on the animation frame. Where it wraps from 65535 to 0, counts divisible by 4 stay evenly
// spaced, but for a divisor of 10 the gap shrinks to 6.
u32 counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// Tests the two low bits. The counter is not aligned to the motion, so the first spawn in a frame
// range can come up to three counts after the range opens.
bool every_4th() { return (counter() & 3) == 0; }
bool counter_mod(u32 n) { return counter() % n == 0; }
// Ordered: a height or floor that is not a number fails.
bool near_floor() {
  // The limit itself counts as near: with a floor at 200, heights up to 1200 pass. There is no
  // lower limit, so a monster below the floor passes as well.
  return psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <=
         psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) + FLOOR_MARGIN;
}
u32 kind() { return psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE); }

}  // namespace
}  // namespace game::em01

// The frame tests on layer 0 into v0. Single calls take numbers below 500; the macros that make
// several calls paste a digit to a number from 500 on.
#define EV_AT(N, F)                                                             \
  ::kit::reg(R_A0) = ::kit::add(::game::em01::monster(), GAME_ACTOR_ANIMATOR);  \
  ::kit::reg(R_A1) = 0;                                                         \
  ::guest_regs.f[12] = (F);                                                     \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_window_test)
// Like the macros around it, this expands to bare statements with no enclosing block, so under an
// if it needs braces. It overwrites a0, a1 and f12 and leaves its answer in v0, which has to be
// tested before another call replaces it.
#define EV_REACHED(N, F)                                                        \
  ::kit::reg(R_A0) = ::kit::add(::game::em01::monster(), GAME_ACTOR_ANIMATOR);  \
  ::kit::reg(R_A1) = 0;                                                         \
  ::guest_regs.f[12] = (F);                                                     \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_reached_test)
// In [A, B): on to label L when frame A is reached and frame B is not.
#define EV_IN(N, A, B, L)                   \
  EV_REACHED(N##0, A);                      \
  if (::kit::reg(R_V0) != 0) {              \
    EV_REACHED(N##1, B);                    \
    if (::kit::reg(R_V0) == 0) goto L;      \
  }
// From A, not passing B: on to label L when frame A is reached and this tick does not pass B.
#define EV_FROM(N, A, B, L)                 \
  EV_REACHED(N##0, A);                      \
  if (::kit::reg(R_V0) != 0) {              \
    EV_AT(N##1, B);                         \
    if (::kit::reg(R_V0) == 0) goto L;      \
  }
// The class-0x14 object at point P with flags F and size S; the class-0x0d object at point P of
// point kind K, size factor S.
#define EV_P(N, P, F, S)                                         \
  ::kit::reg(R_A0) = ::game::em01::monster();                    \
  ::kit::reg(R_A1) = (P);                                        \
  ::kit::reg(R_A2) = (F);                                        \
  ::guest_regs.f[12] = (S);                                      \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point)
#define EV_D(N, P, K, S)                                         \
  ::kit::reg(R_A0) = ::game::em01::monster();                    \
  ::kit::reg(R_A1) = (P);                                        \
  ::kit::reg(R_A2) = (K);                                        \
  ::guest_regs.f[12] = (S);                                      \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0d_at_entity_scaled)
// The class-0x0f object (5, 4, 1.0).
#define EV_MANAGED(N)                                            \
  ::kit::reg(R_A0) = ::game::em01::monster();                    \
  ::kit::reg(R_A1) = ::game::em01::MANAGED_A1;                   \
  ::kit::reg(R_A2) = ::game::em01::MANAGED_A2;                   \
  ::guest_regs.f[12] = 1.0f;                                     \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0f_owned)
// The low bit of the random number picks flag 0 or 1: 0x1235 gives 1. Writing a0 and a1 does not
// touch v0, so the number is still there when the flag argument is worked out, before the spawn
// call can replace it.
#define EV_DUST26(N)                                                                                             \
  KIT_CALL_NOADDR_WITH(N##0, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::em01::RANDOM_STREAM); \
  EV_P(N##1, 26, (::kit::reg(R_V0) & 0xFFFF) & 1, 1.0f)
// Same draw with 2 added, so the flags are 2 or 3 and the point is 25.
#define EV_DUST25(N)                                                                                             \
  KIT_CALL_NOADDR_WITH(N##0, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::em01::RANDOM_STREAM); \
  EV_P(N##1, 25, ::kit::add((::kit::reg(R_V0) & 0xFFFF) & 1, 2), 1.0f)
// The position effect with the vector {0, 10, 140} in the frame.
#define EV_POS(N)                                                                                \
  for (u32 i = 0; i < 3; ++i) {                                                                  \
    psp_store_float(::kit::add(::kit::reg(R_SP), ::game::em01::VECTOR_SLOT + 4 * i),             \
                    ::game::em01::POSITION_VECTOR[i]);                                           \
  }                                                                                              \
  ::kit::reg(R_A0) = ::game::em01::monster();                                                    \
  ::kit::reg(R_A1) = ::game::em01::POSITION_CODE;                                                \
  ::kit::reg(R_A2) = ::kit::add(::kit::reg(R_SP), ::game::em01::VECTOR_SLOT);                    \
  ::guest_regs.f[12] = ::game::em01::POSITION_SIZE;                                              \
  KIT_CALL_NOADDR(N, ::game::game_task::behaviour_call_by_state_phase)
// "passes A or B" and "passes A, B or C" into v0: the first that passes ends the tests.
#define EV_AT2(N, A, B)                   \
  EV_AT(N##0, A);                         \
  if (::kit::reg(R_V0) == 0) {            \
    EV_AT(N##1, B);                       \
  }
// The tests stop at the first hit and v0 keeps that answer, so a tick that passes two of the
// frames still gives one spawn. A number such as 504 becomes calls 5040, 5041 and 5042, which stay
// apart from the single calls below 500.
#define EV_AT3(N, A, B, C)                \
  EV_AT(N##0, A);                         \
  if (::kit::reg(R_V0) == 0) {            \
    EV_AT(N##1, B);                       \
    if (::kit::reg(R_V0) == 0) {          \
      EV_AT(N##2, C);                     \
    }                                     \
  }
// A row "ground, in [A, B), every 4th": the flag, the frames, the counter, then DO.
#define EV_GROUND_BAND(N, A, B, L, DO) \
  if (ground()) {                      \
    EV_IN(N, A, B, L);                 \
  }                                    \
  goto L##_done;                       \
  L:                                   \
  if (every_4th()) {                   \
    DO;                                \
  }                                    \
  L##_done:;

// The two dust rows of motions 1007 and 1008, "ground, in [2, 18), every 4th" with flags F1 and
// "ground, in [20, 70), every 4th" with flags F2, on one read of the ground flag; the spawns take
// numbers M and M + 1 as M0 and M1.
#define EV_TWO_BANDS(N, F1, F2, L, M)                    \
  if (ground()) {                                        \
    EV_IN(N##0, 2.0f, 18.0f, L##_early);                 \
    goto L##_early_done;                                 \
    L##_early:                                           \
    if (every_4th()) { EV_P(M##0, 26, F1, 1.0f); }       \
    L##_early_done:                                      \
    EV_IN(N##1, 20.0f, 70.0f, L##_late);                 \
    goto L##_late_done;                                  \
    L##_late:                                            \
    if (every_4th()) { EV_P(M##1, 26, F2, 1.0f); }       \
    L##_late_done:;                                      \
  }
// Motions 1042 and 1043: two camera effects, task object 17 at frame 30 and the dust row
// "ground, in [6, 38), every 4th" with flags F. Calls M0 to M3, the band N.
#define EV_1042(M, N, F, L)                                                                                                                                        \
  KIT_CALL_NOADDR_WITH(M##0, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 44, 1);                                                       \
  KIT_CALL_NOADDR_WITH(M##1, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 73, 1);                                                       \
  EV_AT(M##2, 30.0f);                                                                                                                                              \
  if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(M##3, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 17); } \
  EV_GROUND_BAND(N, 6.0f, 38.0f, L, EV_P(M##4, 26, F, 1.0f))
// Motions 1069 and 1074: the camera effect (26, 2) and a class-0x14 object at point 18 with
// flags F at frame 26. Calls M0 to M2.
#define EV_1069(M, F)                                                                                        \
  KIT_CALL_NOADDR_WITH(M##0, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 26, 2); \
  EV_AT(M##1, 26.0f);                                                                                        \
  if (reg(R_V0) != 0) { EV_P(M##2, 18, F, 1.0f); }

namespace game::em01 {

// 0x09d2a8f0 em01_motion_frame_events: a0 the monster.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// First the cue halfword is brought into line with the motion id, then the row for that code runs.
// Rows keep no record of what they have spawned: each call makes the frame tests anew, and the
// answer in v0 decides on the spawn after it. Several events of a row can fire in one call, in the
// order written.
KIT_BODY(em01_motion_frame_events) {
  KIT_BEGIN(em01_motion_frame_events);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 seen = monster() + EM01_MONSTER_CUE_MOTION;
    // A store is made just for a changed id. The id is read unsigned and the cue with its sign, so
    // an id of 0x8000 or more compares unequal on each call and the same halfword is written
    // again.
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(seen))) {
      psp_store_u16(seen, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
    }
  }
  // From here on the row is chosen from the cue halfword, now equal to the id. The sign extension
  // turns an id of 0x8000 or more into a large unsigned code, which matches no row and goes to the
  // last branch.
  reg(R_V1) = kit::sext16(psp_load_u16(monster() + EM01_MONSTER_CUE_MOTION));
  {
  const u32 code = reg(R_V1);
  if (code == 1003) {
    // The camera calls are made on each tick of the motion with no frame test here; 52 and 116 go
    // along as arguments. The task objects below are gated in this row instead.
    KIT_CALL_NOADDR_WITH(1, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 52, 1);
    KIT_CALL_NOADDR_WITH(2, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 116, 1);
    // Frame 2 at normal speed. The three objects 2, 3 and 4 have separate tests, so a hit on one
    // does not hold back the others.
    EV_AT(3, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 2); }
    EV_AT(5, 50.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 3); }
    EV_AT(7, 120.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 4); }
  } else if (code == 1004) {
    // Points alternate 2, 3, 2 at even steps of 40 frames: 12, 52 and 92.
    EV_AT(9, 12.0f);
    if (reg(R_V0) != 0) { EV_P(10, 2, 0, 1.0f); }
    EV_AT(11, 52.0f);
    if (reg(R_V0) != 0) { EV_P(12, 3, 0, 1.0f); }
    EV_AT(13, 92.0f);
    if (reg(R_V0) != 0) { EV_P(14, 2, 0, 1.0f); }
  } else if (code == 1005) {
    KIT_CALL_NOADDR_WITH(15, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 60, 1);
    EV_AT(16, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(17, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 5); }
    EV_AT(18, 30.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(19, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 6); }
    // With the ground bit clear the band makes no frame test at all. With it set, frame 40 has
    // reached 2 but not 78, so a spawn follows when the counter is divisible by 4. The label name
    // must be unique, as labels belong to the whole routine.
    EV_GROUND_BAND(500, 2.0f, 78.0f, band_1005, EV_P(20, 26, 1, 1.0f));
  } else if (code == 1006) {
    KIT_CALL_NOADDR_WITH(21, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 60, 1);
    // Frame 30 is tested before the speed frame here, the other way round from motion 1005, so
    // object 7 would come first if one tick passed both.
    EV_AT(22, 30.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(23, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 7); }
    EV_AT(24, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(25, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 8); }
    EV_GROUND_BAND(501, 2.0f, 78.0f, band_1006, EV_P(26, 26, 0, 1.0f));
  } else if (code == 1007) {
    EV_AT(27, 18.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(28, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 9); }
    EV_AT(29, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(30, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 10); }
    // Dust flag 1 in the early band and 0 in the late one; motion 1008 swaps them. Between frames
    // 18 and 20 neither band is open. The number 35 becomes calls 350 and 351.
    EV_TWO_BANDS(502, 1, 0, band_1007, 35);
  } else if (code == 1008) {
    EV_AT(31, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(32, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 11); }
    EV_AT(33, 18.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(34, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 12); }
    EV_TWO_BANDS(503, 0, 1, band_1008, 36);
  } else if (code == 1010) {
    EV_AT(37, 42.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(38, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 25); }
    EV_AT(39, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(40, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 26); }
    EV_AT(41, 74.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(42, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 26); }
  } else if (code == 1011) {
    EV_AT3(504, 52.0f, 104.0f, 162.0f);
    // The height is looked at once a frame test has hit, so being high up drops that hit rather
    // than delaying it to a later tick.
    if (reg(R_V0) != 0 && near_floor()) { EV_D(43, 2, 7, 5.0f); }
  } else if (code == 1013) {
    EV_AT2(505, 26.0f, 52.0f);
    if (reg(R_V0) != 0 && near_floor()) { EV_D(44, 1, 7, 5.0f); }
  } else if (code == 1014 || code == 1085 || code == 1086 || code == 1088 || code == 1089) {
    // These motions have no frame events of their own and share the dust row after the chain,
    // which goes by the ground bit and the counter alone.
    goto dust_19;
  } else if (code == 1015) {
    EV_AT3(506, 8.0f, 86.0f, 160.0f);
    if (reg(R_V0) != 0 && near_floor()) { EV_P(45, 1, 0, 1.0f); }
    if (ground()) {
      // Three ranges lead to one label. Each end frame holds back just the tick that passes it: at
      // frame 100, 70 has been reached and 84 is not being passed, so the first test already
      // jumps.
      EV_FROM(507, 70.0f, 84.0f, band_1015);
      EV_FROM(508, 146.0f, 156.0f, band_1015);
      EV_FROM(509, 220.0f, 234.0f, band_1015);
    }
    // Reached when no range jumped. Without this step the code would fall into the dust below on
    // each count divisible by 4, even in the air.
    goto band_1015_done;
    band_1015:
    if (every_4th()) { EV_DUST26(510); }
    band_1015_done:;
  } else if (code == 1017) {
    EV_AT(46, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(47, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 24); }
    if (ground() && counter_mod(10)) { EV_DUST25(511); }
    EV_AT2(512, 12.0f, 78.0f);
    if (reg(R_V0) != 0) { EV_P(48, 2, 0, 1.0f); }
    EV_AT(49, 42.0f);
    if (reg(R_V0) != 0) { EV_P(50, 3, 0, 1.0f); }
  } else if (code == 1018) {
    EV_AT3(513, 42.0f, 102.0f, 156.0f);
    if (reg(R_V0) != 0 && near_floor()) { EV_P(51, 1, 0, 1.0f); }
    if (ground()) {
      // A pair with fixed flags 4 and 5 at frame 62; neither the counter nor a random number takes
      // part, and in the air the frame test is not even called.
      EV_AT(52, 62.0f);
      if (reg(R_V0) != 0) {
        EV_P(53, 25, 4, 1.0f);
        EV_P(54, 25, 5, 1.0f);
      }
    }
  } else if (code == 1019) {
    EV_AT(55, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(56, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 13); }
    EV_AT(57, 16.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(58, ::game::em01::em01_spawn_class14_point11, ::game::em01::monster()); }
    // The random call sits inside the band's action, so a number is drawn just on the ticks that
    // spawn dust. The band and the dust need separate numbers, 514 and 515, because each pastes
    // its own digits.
    EV_GROUND_BAND(514, 18.0f, 44.0f, band_1019, EV_DUST25(515));
  } else if (code == 1031 || code == 1034) {
    // The sound belongs to motion 1031 alone; both motions then call the position effect on each
    // tick, with the vector written to the frame again before it.
    if (code == 1031) { KIT_CALL_NOADDR_WITH(59, ::game::em01::em01_motion_frame_sound, ::game::em01::monster(), 36, 47, 35); }
    EV_POS(60);
  } else if (code == 1036) {
    EV_AT(61, 50.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(62, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 1); }
    EV_AT(63, 46.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(64, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 41); }
  } else if (code == 1038) {
    EV_AT(65, 148.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(66, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 15); }
    EV_AT(67, 156.0f);
    if (reg(R_V0) != 0) { EV_P(68, 0, 0, 1.0f); }
  } else if (code == 1040) {
    EV_AT(69, 60.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(70, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 34); }
    if (ground()) {
      EV_FROM(516, 142.0f, 236.0f, band_1040);
    }
    goto band_1040_done;
    band_1040:
    if (every_4th()) { EV_DUST26(517); }
    band_1040_done:;
  } else if (code == 1041) {
    EV_AT(71, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(72, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 35); }
    // This band and the next ignore the ground bit. From frame 22 to 38 both are open and use the
    // same counter test, so points 2 and 3 spawn on the same ticks.
    EV_IN(518, 20.0f, 50.0f, band_1041a);
    goto band_1041a_done;
    band_1041a:
    if (every_4th()) { EV_P(73, 2, 0, 1.0f); }
    band_1041a_done:
    EV_AT(74, 102.0f);
    if (reg(R_V0) != 0) { EV_P(75, 2, 0, 1.0f); }
    EV_IN(519, 22.0f, 38.0f, band_1041b);
    goto band_1041b_done;
    band_1041b:
    if (every_4th()) { EV_P(76, 3, 0, 1.0f); }
    band_1041b_done:
    EV_AT(77, 62.0f);
    if (reg(R_V0) != 0) { EV_P(78, 3, 0, 1.0f); }
    EV_GROUND_BAND(520, 46.0f, 134.0f, band_1041c, EV_DUST26(521));
  } else if (code == 1042) {
    EV_1042(79, 522, 0, band_1042);
  } else if (code == 1043) {
    // Same events as motion 1042, with dust flag 1 in place of 0.
    EV_1042(83, 548, 1, band_1043);
  } else if (code == 1045) {
    EV_AT(84, 22.0f);
    if (reg(R_V0) != 0) {
      // Kinds 1, 11, 37 and 42 get objects 20 and 21, the rest 51 and 52. Both objects of a pair
      // come on the same tick.
      if (kind() == 1 || kind() == 42 || kind() == 37 || kind() == 11) {
        KIT_CALL_NOADDR_WITH(85, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 20);
        KIT_CALL_NOADDR_WITH(86, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 21);
      } else {
        KIT_CALL_NOADDR_WITH(87, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 51);
        KIT_CALL_NOADDR_WITH(88, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 52);
      }
    }
    EV_AT3(523, 20.0f, 68.0f, 114.0f);
    // One height test covers both points, so 9 and 14 spawn together or not at all at each of the
    // three frames.
    if (reg(R_V0) != 0 && near_floor()) {
      EV_P(89, 9, 0, 1.0f);
      EV_P(90, 14, 0, 1.0f);
    }
    EV_GROUND_BAND(524, 18.0f, 110.0f, band_1045, EV_DUST26(525));
  } else if (code == 1049) {
    EV_AT(91, 92.0f);
    if (reg(R_V0) != 0 && near_floor()) { EV_P(92, 1, 0, 1.0f); }
    EV_GROUND_BAND(526, 60.0f, 132.0f, band_1049, EV_DUST26(527));
  } else if (code == 1051) {
    EV_AT(93, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(94, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 27); }
    EV_AT(95, 168.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(96, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 27); }
    EV_AT(97, 56.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(98, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 28); }
    EV_AT(99, 54.0f);
    if (reg(R_V0) != 0) { EV_P(100, 2, 2, 0.8f); }
    if (ground()) {
      // These ranges end for good once their last frame is reached. At frame 250 the first has
      // reached 244 and falls through, the second has not reached 254, and no dust comes.
      EV_IN(528, 154.0f, 244.0f, band_1051);
      EV_IN(529, 254.0f, 330.0f, band_1051);
    }
    goto band_1051_done;
    band_1051:
    if (every_4th()) { EV_DUST26(530); }
    band_1051_done:;
  } else if (code == 1052) {
    // Point 4 spawns twice, with flag 0 at frame 72 and flag 1 at 84, with point 1 between them at
    // 80.
    EV_AT(101, 72.0f);
    if (reg(R_V0) != 0) { EV_P(102, 4, 0, 1.0f); }
    EV_AT(103, 80.0f);
    if (reg(R_V0) != 0) { EV_P(104, 1, 0, 1.0f); }
    EV_AT(105, 84.0f);
    if (reg(R_V0) != 0) { EV_P(106, 4, 1, 1.0f); }
  } else if (code == 1053) {
    EV_AT(107, 90.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(108, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 22); }
    EV_AT(109, 108.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(110, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 23); }
  } else if (code == 1054) {
    EV_AT(111, 102.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(112, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 18); }
    EV_AT(113, 110.0f);
    if (reg(R_V0) != 0) {
      // Kinds 41 and 42 get object 49 in place of 19. The class-0x0f object after the choice is
      // made for all kinds on the same tick.
      if (kind() == 41 || kind() == 42) {
        KIT_CALL_NOADDR_WITH(114, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 49);
      } else {
        KIT_CALL_NOADDR_WITH(115, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 19);
      }
      EV_MANAGED(116);
    }
    if (ground()) {
      // The first range that holds jumps and the later ones are not tested. The gaps stay free of
      // dust: frame 170 has passed 168 without reaching 172, and the same goes for 40, 194 and
      // 220.
      EV_IN(531, 20.0f, 36.0f, band_1054);
      EV_IN(532, 46.0f, 168.0f, band_1054);
      EV_IN(533, 172.0f, 192.0f, band_1054);
      EV_IN(534, 196.0f, 216.0f, band_1054);
      EV_IN(535, 230.0f, 238.0f, band_1054);
    }
    goto band_1054_done;
    band_1054:
    if (every_4th()) { EV_DUST26(536); }
    band_1054_done:;
  } else if (code == 1057) {
    EV_AT(117, 12.0f);
    if (reg(R_V0) != 0) { EV_P(118, 4, 0, 1.0f); }
    EV_AT(119, 30.0f);
    if (reg(R_V0) != 0) { EV_P(120, 5, 0, 1.0f); }
    EV_AT(121, 28.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(122, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 29); }
    EV_AT(123, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(124, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 37); }
    EV_AT(125, 36.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(126, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 40); }
  } else if (code == 1060) {
    // The tests are not in frame order: in play, point 27 comes at 44, point 22 at 62 and the
    // half-size object at 80. None of them looks at the height or the ground bit.
    EV_AT(127, 80.0f);
    if (reg(R_V0) != 0) { EV_P(128, 1, 128, 0.5f); }
    EV_AT(129, 44.0f);
    if (reg(R_V0) != 0) { EV_D(130, 27, 7, 1.0f); }
    EV_AT(131, 62.0f);
    if (reg(R_V0) != 0) { EV_D(132, 22, 7, 1.0f); }
  } else if (code == 1061) {
    EV_AT(133, 24.0f);
    if (reg(R_V0) != 0) { EV_D(134, 26, 7, 1.0f); }
  } else if (code == 1065) {
    EV_AT(135, 20.0f);
    if (reg(R_V0) != 0) { EV_P(136, 3, 128, 1.0f); }
    // Both later hits at point 3 are smaller, 0.6 against 1.0 at frame 20.
    EV_AT2(537, 128.0f, 164.0f);
    if (reg(R_V0) != 0) { EV_P(137, 3, 128, 0.6f); }
    EV_AT(138, 60.0f);
    if (reg(R_V0) != 0) { EV_P(139, 1, 128, 1.0f); }
  } else if (code == 1068) {
    EV_AT(140, 268.0f);
    if (reg(R_V0) != 0) { EV_P(141, 0, 0, 0.9f); }
  } else if (code == 1069) {
    // The flags are the sole difference from motion 1074, which passes 129.
    EV_1069(142, 128);
  } else if (code == 1074) {
    EV_1069(181, 129);
  } else if (code == 1073) {
    KIT_CALL_NOADDR_WITH(145, ::game::em01::em01_motion_frame_camera_effect, ::game::em01::monster(), 26, 2);
    // No ground test: inside the band the counter alone decides, so frames 28 to 52 at one frame
    // and one count a tick give six spawns.
    EV_IN(538, 28.0f, 52.0f, band_1073);
    goto band_1073_done;
    band_1073:
    if (every_4th()) { EV_P(146, 10, 128, 1.0f); }
    band_1073_done:;
  } else if (code == 1076) {
    // No events.
  } else if (code == 1078) {
    EV_AT(147, 8.0f);
    if (reg(R_V0) != 0) { EV_P(148, 11, 0, 1.0f); }
  } else if (code == 1079) {
    EV_AT3(539, 48.0f, 106.0f, 174.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(149, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 16); }
  } else if (code == 1084) {
    EV_AT3(540, 38.0f, 60.0f, 78.0f);
    if (reg(R_V0) != 0) { EV_D(150, 2, 7, 5.0f); }
  } else if (code == 1090) {
    EV_AT(151, 50.0f);
    if (reg(R_V0) != 0 && near_floor()) {
      EV_P(152, 9, 0, 1.0f);
      EV_P(153, 14, 0, 1.0f);
    }
    // Written as a second test rather than one for either frame, so the height is judged afresh at
    // 102 and a pair missed at 50 does not affect it.
    EV_AT(154, 102.0f);
    if (reg(R_V0) != 0 && near_floor()) {
      EV_P(155, 9, 0, 1.0f);
      EV_P(156, 14, 0, 1.0f);
    }
  } else if (code == 1091) {
    EV_AT(157, 34.0f);
    if (reg(R_V0) != 0) { EV_P(158, 3, 0, 1.0f); }
    EV_AT(159, 70.0f);
    if (reg(R_V0) != 0) { EV_P(160, 2, 0, 1.0f); }
    EV_IN(541, 96.0f, 120.0f, band_1091);
    goto band_1091_done;
    band_1091:
    // Every 6th count here, against every 4th in the other frame ranges: 96 to 120 at one frame
    // and one count a tick gives four spawns.
    if (counter_mod(6)) { EV_P(161, 18, 0, 1.0f); }
    band_1091_done:
    goto dust_19;
  } else if (code == 1092) {
    EV_AT(162, 108.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(163, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 30); }
    // Frame 104 is before 108, so point 1 spawns ahead of object 30 although its test comes
    // second.
    EV_AT(164, 104.0f);
    if (reg(R_V0) != 0) { EV_P(165, 1, 0, 1.0f); }
    EV_AT(166, 200.0f);
    if (reg(R_V0) != 0) { EV_P(167, 1, 0, 1.0f); }
  } else if (code == 1094) {
    EV_AT(168, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(169, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 31); }
  } else if (code == 1095) {
    EV_AT(170, 10.0f);
    if (reg(R_V0) != 0) { EV_P(171, 11, 128, 1.0f); }
    EV_GROUND_BAND(542, 4.0f, 60.0f, band_1095, EV_DUST26(543));
  } else if (code == 1096) {
    if (ground()) {
      EV_IN(544, 12.0f, 24.0f, band_1096);
      EV_IN(545, 46.0f, 90.0f, band_1096);
    }
    goto band_1096_done;
    band_1096:
    if (every_4th()) { EV_DUST26(546); }
    band_1096_done:;
  } else if (code == 1100) {
    EV_AT(172, 16.0f);
    if (reg(R_V0) != 0) { EV_P(173, 4, 0, 1.0f); }
    EV_AT(174, 34.0f);
    if (reg(R_V0) != 0) { EV_P(175, 5, 0, 1.0f); }
    // Motion 1057 has the same two object numbers the other way round: there 29 comes at a fixed
    // frame and 37 at the speed frame.
    EV_AT(176, speed_frame());
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(177, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 29); }
    EV_AT(178, 20.0f);
    if (reg(R_V0) != 0) { KIT_CALL_NOADDR_WITH(179, ::game::game_task::spawn_task_object_02, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em01::monster(), 37); }
  } else {
    // Codes without a row end here. Motion 1076 has its own empty branch and so makes no call. The
    // id is passed as the plain unsigned halfword and not as the sign-extended code used for the
    // choice.
    reg(R_A0) = monster();
    reg(R_A1) = psp_load_u16(monster() + GAME_ACTOR_MOTION_ID);
    reg(R_A2) = kit::add(monster(), EM01_MONSTER_OWN_BLOCK);
    KIT_CALL_NOADDR(180, em01_empty_routine);
  }
  }
  // Rows that did not jump leave here; without it each of them would run the shared dust row as
  // well.
  goto out;
  // The dust row of motion 1014, which 1085, 1086, 1088 and 1089 run and 1091 ends with.
  dust_19:
  // The ground bit is tested first, so in the air the counter is not read. The flags come out as 2
  // or 3, at point 25.
  if (ground() && counter_mod(19)) { EV_DUST25(547); }
  out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
