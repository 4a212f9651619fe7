// The em02 monster's motion-frame work: the dispatcher that runs the routine of the layer-0
// motion code, the motion-frame routines that fire camera requests, task objects and managed
// objects at fixed frames of the monster's motions, and their shared exit. The routines are
// entered by a jump with the dispatcher's 32-byte frame open: f20 +12, s0 (the monster) +20, s1
// (its own block) +24, ra +28. Main thread only, while em02 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

// Byte offsets into the dispatcher's stack frame; ra takes the last word, 28 + 4 = 32. The
// routines open no frame of their own and leave through the shared exit, so these slots must stay
// the same for the opening, the ra reload and the close.
constexpr u32 FRAME = 32, F20_SLOT = 12, S0_SLOT = 20, S1_SLOT = 24, RA_SLOT = 28;
// 1041 - 1001 + 1 = 41 codes. The bound check in the dispatcher relies on
// EM02_MOTION_FRAME_ROUTINES having a word for each of them, so the count and the table have to
// change together.
constexpr u32 FIRST_CODE = 1001, ROUTINE_COUNT = 41;
// Monster kinds that alter what some routines spawn; they are compared with steps::kind_of at the
// moment the routine runs, and a kind not named here takes the general path.
constexpr u32 KIND_2 = 2, KIND_36 = 36, KIND_71 = 71;
// Height above the ground that low() still accepts, the limit included: with ground at 200, a Y of
// 1200 passes and 1201 does not.
constexpr f32 LOW_MARGIN = 1000.0f;
// Both belong to EM02_C14_DRAWN: the first picks the random stream, the second is the point handed
// to the spawner.
constexpr u32 POINT_STREAM = 1, DRAWN_POINT = 26;
constexpr f32 DRAWN_SIZE = 1.0f;

// Read from s0 at each use, so it is valid only after the dispatcher has loaded s0, and only while
// the calls in between preserve that register, as the MIPS convention asks of them.
u32 monster() { return reg(R_S0); }
// Reads the result of the latest call, of which only the low byte counts. It has to come straight
// after its test, because a further call in between would replace v0.
bool held() { return (reg(R_V0) & 0xFF) != 0; }
// The monster near its ground height.
bool low() {
  // Compares the current Y with the ground height stored on the monster, so the answer can differ
  // between two updates of one motion.
  return psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <=
         psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) + LOW_MARGIN;
}
// Passes when the game state's counter is a multiple of 4: 8 passes, while 9, 10 and 11 do not.
// The counter is the game's and not the motion's, so the spawns it thins out keep no fixed offset
// from the start of the motion.
bool fourth_tick() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0; }
// Frame 2.0, scaled by the motion speed unless that is exactly 1.0.
f32 frame2() {
  // A speed of 1.5 gives frame 3.0 and a speed of 0.5 gives frame 1.0; at exactly 1.0 the constant
  // is returned without a multiplication.
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}

}  // namespace
}  // namespace game::em02

// A frame test on layer 0 of the monster's animator; v0 = 1 when it holds. N numbers the call.
#define EM02_TEST(N, TEST, F)                                       \
  do {                                                              \
    kit::reg(R_A0) = kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR); \
    kit::reg(R_A1) = 0;                                             \
    guest_regs.f[12] = (F);                                         \
    KIT_CALL_NOADDR(N, eboot::TEST);                                \
  } while (0)
// W(F): layer 0 passes frame F in this update.
#define EM02_W(N, F) EM02_TEST(N, animation_frame_window_test, F)
// frame2() is evaluated while the arguments are being loaded, after a0 and a1 are written. That is
// sound because it reads the monster through s0, which the test's set-up leaves alone.
#define EM02_W2S(N) EM02_TEST(N, animation_frame_window_test, frame2())
// One test of an or-chain: on to HIT when W(F) holds.
#define EM02_W_HIT(N, F, HIT) \
  EM02_W(N, F);               \
  if (held()) goto HIT
// [F1, F2): frame F1 reached and F2 not; on to HIT when it holds.
#define EM02_IN(N1, N2, F1, F2, HIT)                                  \
  EM02_TEST(N1, animation_frame_reached_test, F1);                    \
  if (held()) {                                                       \
    EM02_TEST(N2, animation_frame_reached_test, F2);                  \
    if (!held()) goto HIT;                                            \
  }                                                                   \
  do {                                                                \
  } while (0)

// A managed object at point P of the monster with a1 = P, a2 = V, f12 = S.
#define EM02_SPAWN(N, SPAWNER, P, V, S) \
  do {                                  \
    kit::reg(R_A0) = kit::reg(R_S0);    \
    kit::reg(R_A1) = (P);               \
    kit::reg(R_A2) = (V);               \
    guest_regs.f[12] = (S);             \
    KIT_CALL_NOADDR(N, SPAWNER);        \
  } while (0)
// V goes to a2 and S to f12; the uses below vary both, from 7 with 1.2 up to 20 with 5.0.
#define EM02_C0D(N, P, V, S) EM02_SPAWN(N, game_sub::spawn_class0d_at_entity_scaled, P, V, S)
// FL goes to a2 unchanged. An expression passed as FL is evaluated after a0 and a1 have been
// overwritten, so it must not depend on those two; v0 is still intact at that point.
#define EM02_C14(N, P, FL, S) EM02_SPAWN(N, game_sub::spawn_class14_at_entity_point, P, FL, S)
// Here the first value, V, lands in a1 and B in a2, so the a1 slot that carries a point for the
// two spawners above carries V instead.
#define EM02_C1C(N, V, B, S) EM02_SPAWN(N, game_sub::spawn_class1c_on_entity_b, V, B, S)
// B1 lands in a1 and B2 in a2, with the same order of loading as the other spawners.
#define EM02_MSD(N, B1, B2, S) EM02_SPAWN(N, game_sub::managed_object_spawn_class_d, B1, B2, S)
// The point-26 spawn with flags drawn from random stream 1; N1 and N2 number the calls.
#define EM02_C14_DRAWN(N1, N2)                                             \
  do {                                                                     \
    kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                          \
    kit::reg(R_A1) = POINT_STREAM;                                         \
    KIT_CALL_NOADDR(N1, eboot::random16);                                  \
    EM02_C14(N2, DRAWN_POINT, kit::reg(R_V0) & 1, DRAWN_SIZE);             \
  } while (0)

namespace game::em02 {

// 0x09d1bbc0 em02_motion_frame_dispatch: a0 the monster. Notes the layer-0 motion code, runs the
// kind-71 check and jumps to the code's routine (0x09d1bc24 .. 0x09d1dee8 are those of this
// body) with the frame open; a code outside 1001-1041 goes to em02_motion_frame_none's second
// entry.
KIT_ENTRIES(em02_motion_frame_dispatch, inner(0x09d1bc24), inner(0x09d1bce0), inner(0x09d1bed4),
            inner(0x09d1c10c), inner(0x09d1c344), inner(0x09d1c4b0), inner(0x09d1c7fc), inner(0x09d1c864),
            inner(0x09d1c930), inner(0x09d1cce4), inner(0x09d1cdf0), inner(0x09d1ced8), inner(0x09d1d0e4),
            inner(0x09d1d25c), inner(0x09d1d3d4), inner(0x09d1d47c), inner(0x09d1d5b8), inner(0x09d1d774),
            inner(0x09d1d9a4), inner(0x09d1d9fc), inner(0x09d1da24), inner(0x09d1daec), inner(0x09d1dbcc),
            inner(0x09d1dcac), inner(0x09d1dd94), inner(0x09d1ddf4), inner(0x09d1de7c), inner(0x09d1dee8),
            inner(0x09d1df28), inner(0x09d1df8c), inner(0x09d1e094), inner(0x09d1e138), inner(0x09d1e2ac),
            inner(0x09d1e334), inner(0x09d1e3c4), inner(0x09d1e4cc), inner(0x09d1e52c), inner(0x09d1e58c),
            inner(0x09d1e590), inner(0x09d1e598), inner(0x09d1e59c));
// Names what the frame saves: ra, s1, s0 and f20. The body overwrites s0 and s1 for its own use,
// so the caller gets its values back only through these slots.
constexpr kit::frame_layout FRAME_OF_EM02_MOTION_FRAME_DISPATCH{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}, {kit::float_reg(20), F20_SLOT}}};
// All routines live in this one body, so they can share the exit by goto. Control comes in at the
// top, leaves through the jump table for one routine, and that routine ends at
// em02_motion_frame_exit or one of the entries next to it.
KIT_BODY(em02_motion_frame_dispatch) {
  KIT_BEGIN(em02_motion_frame_dispatch);
  // Must come before s0 and s1 are written, since it is the caller's values that have to reach the
  // slots.
  KIT_FRAME_OPEN(FRAME_OF_EM02_MOTION_FRAME_DISPATCH);
  // a0 does not survive the calls that follow, so the monster is kept in s0; monster() and the
  // spawn macros depend on it from here on.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  // The monster keeps its own copy of the motion id, written only when the two differ. After this
  // step both fields hold the same value.
  if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != psp_load_u16(monster() + EM02_MONSTER_MOTION_CODE)) {
    psp_store_u16(monster() + EM02_MONSTER_MOTION_CODE, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  // Runs on each pass through the dispatcher, before the code is looked at, and so also for codes
  // that have no routine.
  KIT_CALL_NOADDR_WITH(999, em02_kind71_class1c_tick, monster());
  {
    // The copy is read again after the call above, so the value in memory at this point decides
    // the routine. The subtraction is unsigned, which lets one compare cover both ends: 1001 gives
    // 0 and 1041 gives 40, both accepted; 1042 gives 41 and 1000 wraps to 0xFFFFFFFF, both
    // refused.
    const u32 k = kit::sub(kit::sext16(psp_load_u16(monster() + EM02_MONSTER_MOTION_CODE)), FIRST_CODE);
    // Table entries are 4-byte addresses, so code 1003 has k = 2 and reads the word at offset 8.
    // This is a jump and not a call: the frame stays open and the routine has to close it through
    // the shared exit.
    if (k < ROUTINE_COUNT) KIT_JUMP(psp_load_u32(EM02_MOTION_FRAME_ROUTINES + 4 * k));
  }
  // The call above may have changed a0, and the entry jumped to next expects the monster there
  // instead of loading it itself.
  reg(R_A0) = monster();
  goto psp_func_09D1E590;

  KIT_LABEL(0x09d1bc24);
  // The ranges form an or-chain with one target. Frame 30 has reached 28 but not 80, so it hits;
  // frame 80 fails the first range, has not reached 278, and goes on to the miss path.
  EM02_IN(901, 902, 28.0f, 80.0f, bc24_hit);
  EM02_IN(903, 904, 278.0f, 490.0f, bc24_hit);
  // The frame tests were calls and have overwritten ra. This path enters the exit at its second
  // entry, behind the reload, so it must fetch the return address itself.
  KIT_FRAME_RELOAD_RA();
  goto psp_func_09D1E59C;
bc24_hit:
  // The hit path takes the exit's first entry, which does the ra reload for it.
  KIT_CALL_NOADDR_WITH(905, em02_point26_effect_tick, kit::reg(R_S0));
  goto em02_motion_frame_exit;
  KIT_LABEL(0x09d1bce0);
  // The frame numbers 14 and 84 are passed as arguments and no frame test surrounds the calls, so
  // both calls are made on each update that this routine runs.
  KIT_CALL_NOADDR_WITH(1, em02_frame_camera_event, kit::reg(R_S0), 14, 2);
  KIT_CALL_NOADDR_WITH(2, em02_frame_camera_event, kit::reg(R_S0), 84, 2);
  // The one spawn here whose frame follows the motion speed; 54, 130, 116 and 46 below are used as
  // they stand.
  EM02_W2S(3);
  // The manager pointer is loaded afresh for each spawn. The last argument tells the spawns of a
  // routine apart: here 5, then 6 at frame 54 and 7 at frame 130.
  if (held())
    KIT_CALL_NOADDR_WITH(4, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 5);
  EM02_W(5, 54.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(6, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 6);
  EM02_W(7, 130.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(8, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 7);
  // The tests do not follow the order of the frames, 130 before 116 before 46. Each stands alone,
  // so an update that passes two of them does both spawns.
  EM02_W(9, 116.0f);
  if (held())
    EM02_C0D(10, 10, 20, 5.0f);
  EM02_W(11, 46.0f);
  if (held())
    EM02_C0D(12, 6, 20, 5.0f);
  // Both ranges lead to one label, so the effect tick runs at most once per update. Frame 52 is
  // already outside, while 34 is inside.
  EM02_IN(13, 14, 34.0f, 52.0f, hit_6);
  EM02_IN(15, 16, 108.0f, 130.0f, hit_6);
  goto skip_6;
hit_6:
  KIT_CALL_NOADDR_WITH(17, em02_point26_effect_tick, kit::reg(R_S0));
skip_6:
  goto em02_motion_frame_exit;

  // Counterpart of the next routine: the test frames are the same, but points 6 and 10 trade
  // places at frames 20 and 94, and the task numbers are 8 and 9 instead of 10 and 11. Keep the
  // two in step when moving a frame.
  KIT_LABEL(0x09d1bed4);
  KIT_CALL_NOADDR_WITH(18, em02_frame_camera_event, kit::reg(R_S0), 26, 2);
  KIT_CALL_NOADDR_WITH(19, em02_frame_camera_event, kit::reg(R_S0), 96, 2);
  EM02_W(20, 4.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(21, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 8);
  EM02_W(22, 56.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(23, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 9);
  EM02_W(24, 60.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(25, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 23);
  EM02_W(26, 20.0f);
  if (held())
    EM02_C0D(27, 6, 7, 1.2f);
  EM02_W(28, 94.0f);
  if (held())
    EM02_C0D(29, 10, 7, 1.2f);
  // This range has its own tick, apart from the two below. The three ranges do not overlap, so one
  // motion position still satisfies at most one of them: frame 20 hits here and has not reached 46
  // or 110.
  EM02_IN(30, 31, 6.0f, 24.0f, hit_12);
  goto skip_12;
hit_12:
  KIT_CALL_NOADDR_WITH(32, em02_point26_effect_tick, kit::reg(R_S0));
skip_12:
  EM02_IN(33, 34, 46.0f, 70.0f, hit_13);
  EM02_IN(35, 36, 110.0f, 162.0f, hit_13);
  goto skip_13;
hit_13:
  KIT_CALL_NOADDR_WITH(37, em02_point26_effect_tick, kit::reg(R_S0));
skip_13:
  goto em02_motion_frame_exit;

  // Same timing as the routine above with the points swapped: point 10 at frame 20 and point 6 at
  // frame 94. The camera frames differ slightly, 32 and 94 against 26 and 96.
  KIT_LABEL(0x09d1c10c);
  KIT_CALL_NOADDR_WITH(38, em02_frame_camera_event, kit::reg(R_S0), 32, 2);
  KIT_CALL_NOADDR_WITH(39, em02_frame_camera_event, kit::reg(R_S0), 94, 2);
  EM02_W(40, 4.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(41, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 10);
  EM02_W(42, 56.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(43, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 11);
  EM02_W(44, 60.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(45, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 23);
  EM02_W(46, 20.0f);
  if (held())
    EM02_C0D(47, 10, 7, 1.2f);
  EM02_W(48, 94.0f);
  if (held())
    EM02_C0D(49, 6, 7, 1.2f);
  EM02_IN(50, 51, 6.0f, 24.0f, hit_19);
  goto skip_19;
hit_19:
  KIT_CALL_NOADDR_WITH(52, em02_point26_effect_tick, kit::reg(R_S0));
skip_19:
  EM02_IN(53, 54, 46.0f, 70.0f, hit_20);
  EM02_IN(55, 56, 110.0f, 162.0f, hit_20);
  goto skip_20;
hit_20:
  KIT_CALL_NOADDR_WITH(57, em02_point26_effect_tick, kit::reg(R_S0));
skip_20:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1c344);
  KIT_CALL_NOADDR_WITH(911, em02_frame_camera_event, kit::reg(R_S0), 16, 2);
  KIT_CALL_NOADDR_WITH(912, em02_frame_camera_event, kit::reg(R_S0), 28, 2);
  KIT_CALL_NOADDR_WITH(913, em02_frame_camera_event, kit::reg(R_S0), 44, 2);
  // The last argument is 5 here where the three calls before it pass 2.
  KIT_CALL_NOADDR_WITH(914, em02_frame_camera_event, kit::reg(R_S0), 112, 5);
  EM02_W(915, 38.0f);
  if (held()) {
    // Kind 71 gets task object 35 and the other kinds get 12, so exactly one of them is spawned
    // when frame 38 passes. The object at point 25 on the same frame does not depend on the kind.
    if (steps::kind_of(monster()) == KIND_71) {
      KIT_CALL_NOADDR_WITH(916, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 35);
    } else {
      KIT_CALL_NOADDR_WITH(917, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 12);
    }
  }
  EM02_W(918, 36.0f);
  if (held())
    EM02_C0D(919, 30, 7, 1.2f);
  EM02_W(920, 38.0f);
  if (held())
    EM02_C0D(921, 25, 7, 1.2f);
  EM02_IN(922, 923, 66.0f, 112.0f, c344_hit);
  goto c344_skip;
c344_hit:
  KIT_CALL_NOADDR_WITH(924, em02_point26_effect_tick, kit::reg(R_S0));
c344_skip:
  goto em02_motion_frame_exit;
  KIT_LABEL(0x09d1c4b0);
  // Most of these camera frames lie midway between two spawn frames below: 26 between 24 and 28,
  // 38 between 36 and 40, 60 between 58 and 62, 88 between 86 and 90, 132 between 130 and 134.
  // Frame 126 coincides with a spawn frame instead.
  KIT_CALL_NOADDR_WITH(58, em02_frame_camera_event, kit::reg(R_S0), 26, 2);
  KIT_CALL_NOADDR_WITH(59, em02_frame_camera_event, kit::reg(R_S0), 38, 2);
  KIT_CALL_NOADDR_WITH(60, em02_frame_camera_event, kit::reg(R_S0), 60, 2);
  KIT_CALL_NOADDR_WITH(61, em02_frame_camera_event, kit::reg(R_S0), 88, 2);
  KIT_CALL_NOADDR_WITH(62, em02_frame_camera_event, kit::reg(R_S0), 126, 2);
  KIT_CALL_NOADDR_WITH(63, em02_frame_camera_event, kit::reg(R_S0), 132, 2);
  // Each of the four chains serves one point, with two pairs of frames 4 apart. The first hit
  // leaves the chain, so an update whose window took in both 24 and 28 would still spawn one
  // object here. EM02_W_HIT expands to two statements and must not be put under an unbraced if.
  EM02_W_HIT(64, 24.0f, hit_21);
  EM02_W_HIT(65, 28.0f, hit_21);
  EM02_W_HIT(66, 86.0f, hit_21);
  EM02_W_HIT(67, 90.0f, hit_21);
  goto skip_21;
hit_21:
  EM02_C0D(68, 25, 3, 2.2f);
skip_21:
  EM02_W_HIT(69, 36.0f, hit_22);
  EM02_W_HIT(70, 40.0f, hit_22);
  EM02_W_HIT(71, 96.0f, hit_22);
  EM02_W_HIT(72, 100.0f, hit_22);
  goto skip_22;
hit_22:
  EM02_C0D(73, 10, 3, 2.2f);
skip_22:
  EM02_W_HIT(74, 58.0f, hit_23);
  EM02_W_HIT(75, 62.0f, hit_23);
  EM02_W_HIT(76, 126.0f, hit_23);
  // Frame 130 also appears in the chain below, so passing it spawns at point 30 and at point 6 in
  // the same update.
  EM02_W_HIT(77, 130.0f, hit_23);
  goto skip_23;
hit_23:
  EM02_C0D(78, 30, 3, 2.2f);
skip_23:
  EM02_W_HIT(79, 66.0f, hit_24);
  EM02_W_HIT(80, 70.0f, hit_24);
  EM02_W_HIT(81, 130.0f, hit_24);
  EM02_W_HIT(82, 134.0f, hit_24);
  goto skip_24;
hit_24:
  EM02_C0D(83, 6, 3, 2.2f);
skip_24:
  // These ranges cover the first two spawn groups, 24 to 40 and 86 to 100, except that frame 40
  // itself falls outside.
  EM02_IN(84, 85, 12.0f, 40.0f, hit_25);
  EM02_IN(86, 87, 76.0f, 106.0f, hit_25);
  goto skip_25;
hit_25:
  KIT_CALL_NOADDR_WITH(88, em02_point26_effect_tick, kit::reg(R_S0));
skip_25:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1c7fc);
  // Two separate one-off spawns, number 33 at frame 32 and number 34 at frame 114; this motion
  // makes no camera call and no effect tick.
  EM02_W(89, 32.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(90, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 33);
  EM02_W(91, 114.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(92, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 34);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1c864);
  KIT_CALL_NOADDR_WITH(93, em02_frame_camera_event, kit::reg(R_S0), 90, 2);
  // Between the ranges there is a gap: frame 70 no longer ticks and frame 84 ticks again. The
  // camera frame 90 lies in the second range.
  EM02_IN(94, 95, 20.0f, 70.0f, hit_28);
  EM02_IN(96, 97, 84.0f, 140.0f, hit_28);
  goto skip_28;
hit_28:
  KIT_CALL_NOADDR_WITH(98, em02_point26_effect_tick, kit::reg(R_S0));
skip_28:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1c930);
  // The task object does not depend on height. Frame 196 is also in the third chain, so passing it
  // gives the task object and, if the monster is low, an object at point 1 as well.
  EM02_W_HIT(99, 196.0f, hit_29);
  EM02_W_HIT(100, 250.0f, hit_29);
  EM02_W_HIT(101, 316.0f, hit_29);
  goto skip_29;
hit_29:
  KIT_CALL_NOADDR_WITH(102, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 24);
skip_29:
  EM02_W_HIT(103, 38.0f, hit_30);
  EM02_W_HIT(104, 90.0f, hit_30);
  goto skip_30;
hit_30:
  // The height is checked only once a frame has hit. If the monster is too high at that moment the
  // spawn is dropped for good, as nothing remembers it for a later update.
  if (!low()) goto skip_30;
  EM02_C14(105, 1, 0, 1.0f);
skip_30:
  EM02_W_HIT(106, 138.0f, hit_31);
  EM02_W_HIT(107, 196.0f, hit_31);
  EM02_W_HIT(108, 256.0f, hit_31);
  EM02_W_HIT(109, 322.0f, hit_31);
  EM02_W_HIT(110, 394.0f, hit_31);
  goto skip_31;
hit_31:
  if (!low()) goto skip_31;
  // Same point and flags as the chain above, but with 1.2 in place of 1.0, which is why the frames
  // are split over two chains.
  EM02_C14(111, 1, 0, 1.2f);
skip_31:
  // Ranges are tried in rising order until one holds. At frame 300 the first five have started and
  // ended, two tests each, and 312 is not reached, so eleven tests run and no tick follows.
  EM02_IN(112, 113, 6.0f, 34.0f, hit_32);
  EM02_IN(114, 115, 84.0f, 92.0f, hit_32);
  EM02_IN(116, 117, 124.0f, 130.0f, hit_32);
  EM02_IN(118, 119, 178.0f, 198.0f, hit_32);
  EM02_IN(120, 121, 252.0f, 284.0f, hit_32);
  EM02_IN(122, 123, 312.0f, 328.0f, hit_32);
  goto skip_32;
hit_32:
  KIT_CALL_NOADDR_WITH(124, em02_point26_effect_tick, kit::reg(R_S0));
skip_32:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1cce4);
  EM02_W(125, 32.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(126, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 25);
  // The low() check applies to these two frames only; the task object before it and the effect
  // range after it run at whatever height the monster has.
  EM02_W_HIT(127, 40.0f, hit_34);
  EM02_W_HIT(128, 110.0f, hit_34);
  goto skip_34;
hit_34:
  if (!low()) goto skip_34;
  EM02_C14(129, 1, 0, 1.2f);
skip_34:
  EM02_IN(130, 131, 44.0f, 68.0f, hit_35);
  goto skip_35;
hit_35:
  KIT_CALL_NOADDR_WITH(132, em02_point26_effect_tick, kit::reg(R_S0));
skip_35:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1cdf0);
  // Either frame spawns number 26 without regard to height, whereas the three frames below also
  // need low().
  EM02_W_HIT(133, 122.0f, hit_36);
  EM02_W_HIT(134, 164.0f, hit_36);
  goto skip_36;
hit_36:
  KIT_CALL_NOADDR_WITH(135, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 26);
skip_36:
  EM02_W_HIT(136, 42.0f, hit_37);
  EM02_W_HIT(137, 102.0f, hit_37);
  EM02_W_HIT(138, 156.0f, hit_37);
  goto skip_37;
hit_37:
  if (!low()) goto skip_37;
  EM02_C14(139, 1, 0, 1.2f);
skip_37:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1ced8);
  KIT_CALL_NOADDR_WITH(140, em02_frame_camera_event, kit::reg(R_S0), 18, 2);
  KIT_CALL_NOADDR_WITH(141, em02_frame_camera_event, kit::reg(R_S0), 40, 2);
  KIT_CALL_NOADDR_WITH(142, em02_frame_camera_event, kit::reg(R_S0), 134, 5);
  EM02_W(143, 26.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(144, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 13);
  EM02_W(145, 40.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(146, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 14);
  // Unlike the point-1 spawns in the three routines above, this one has no low() check and happens
  // at whatever height the monster has.
  EM02_W(147, 42.0f);
  if (held())
    EM02_C14(148, 1, 0, 1.0f);
  EM02_W(149, 190.0f);
  if (held())
    EM02_C0D(150, 25, 7, 1.2f);
  // Frame 190, where the object at point 25 is spawned, lies inside the second range, so that
  // update also runs the tick.
  EM02_IN(151, 152, 68.0f, 118.0f, hit_42);
  EM02_IN(153, 154, 160.0f, 252.0f, hit_42);
  EM02_IN(155, 156, 298.0f, 330.0f, hit_42);
  goto skip_42;
hit_42:
  KIT_CALL_NOADDR_WITH(157, em02_point26_effect_tick, kit::reg(R_S0));
skip_42:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1d0e4);
  // Acts the same as the next routine, with equal frames and arguments. They are separate table
  // targets, so a change made here does not reach the other one.
  EM02_IN(158, 159, 10.0f, 32.0f, hit_43);
  EM02_IN(160, 161, 54.0f, 72.0f, hit_43);
  EM02_IN(162, 163, 158.0f, 212.0f, hit_43);
  goto skip_43;
hit_43:
  // Within a range the spawn happens only on counter values divisible by 4. A failed check jumps
  // past the spawn but not past the frame-80 test below, which must still run.
  if (!fourth_tick()) goto skip_43;
  // The draw comes after the counter check, so stream 1 is not drawn from on the skipped updates.
  // The low bit of the draw becomes the flag in a2: a draw of 7 gives 1 and a draw of 12 gives 0.
  EM02_C14_DRAWN(164, 664);
skip_43:
  EM02_W(165, 80.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(166, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 17);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1d25c);
  // Same ranges and frame-80 spawn as the routine above; edit both if both motions are to keep
  // behaving alike.
  EM02_IN(167, 168, 10.0f, 32.0f, hit_45);
  EM02_IN(169, 170, 54.0f, 72.0f, hit_45);
  EM02_IN(171, 172, 158.0f, 212.0f, hit_45);
  goto skip_45;
hit_45:
  if (!fourth_tick()) goto skip_45;
  EM02_C14_DRAWN(173, 673);
skip_45:
  EM02_W(174, 80.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(175, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 17);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1d3d4);
  KIT_CALL_NOADDR_WITH(176, em02_frame_camera_event, kit::reg(R_S0), 38, 2);
  KIT_CALL_NOADDR_WITH(177, em02_frame_camera_event, kit::reg(R_S0), 86, 2);
  KIT_CALL_NOADDR_WITH(178, em02_frame_camera_event, kit::reg(R_S0), 244, 2);
  KIT_CALL_NOADDR_WITH(179, em02_frame_camera_event, kit::reg(R_S0), 292, 2);
  // Frame 80 with number 3 is tested before frame 70 with number 22, though 70 comes first in the
  // motion.
  EM02_W(180, 80.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(181, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 3);
  EM02_W(182, 70.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(183, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 22);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1d47c);
  // Frame 112, which spawns number 20 below, falls in this range, so that update can do both.
  EM02_IN(184, 185, 98.0f, 130.0f, hit_49);
  goto skip_49;
hit_49:
  if (!fourth_tick()) goto skip_49;
  EM02_C14_DRAWN(186, 686);
skip_49:
  // At a speed of 1.5 this looks for frame 3.0; the frames 34 and 112 below are not scaled.
  EM02_W2S(187);
  if (held())
    KIT_CALL_NOADDR_WITH(188, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 18);
  EM02_W_HIT(189, 34.0f, hit_51);
  EM02_W_HIT(190, 112.0f, hit_51);
  goto skip_51;
hit_51:
  KIT_CALL_NOADDR_WITH(191, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 20);
skip_51:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1d5b8);
  KIT_CALL_NOADDR_WITH(931, em02_frame_camera_event, kit::reg(R_S0), 20, 2);
  KIT_CALL_NOADDR_WITH(932, em02_frame_camera_event, kit::reg(R_S0), 146, 2);
  // Kind 2 makes the two camera calls and its own spawn at frame 48, then leaves; none of the
  // spawns below apply to it.
  if (steps::kind_of(monster()) == KIND_2) {
    EM02_W(933, 48.0f);
    if (held())
      KIT_CALL_NOADDR_WITH(934, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 4);
    goto em02_motion_frame_exit;
  }
  EM02_W(935, 38.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(936, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 28);
  EM02_W(937, 34.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(938, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 29);
  // An addition for kind 71, not a replacement: it still gets numbers 28 and 29 above and the
  // three spawns below. Frame 34 is tested anew because v0 no longer holds the earlier answer.
  if (steps::kind_of(monster()) == KIND_71) {
    EM02_W(939, 34.0f);
    if (held())
      EM02_C1C(940, 40, 1, 0.4f);
  }
  // Three spawns 6 frames apart, 46, 52 and 58, with equal arguments. They are separate tests and
  // not an or-chain, so each passed frame gives its own object.
  EM02_W(941, 46.0f);
  if (held())
    EM02_C14(942, 10, 139, 0.3f);
  EM02_W(943, 52.0f);
  if (held())
    EM02_C14(944, 10, 139, 0.3f);
  EM02_W(945, 58.0f);
  if (held())
    EM02_C14(946, 10, 139, 0.3f);
  goto em02_motion_frame_exit;
  KIT_LABEL(0x09d1d774);
  KIT_CALL_NOADDR_WITH(951, em02_frame_camera_event, kit::reg(R_S0), 20, 2);
  KIT_CALL_NOADDR_WITH(952, em02_frame_camera_event, kit::reg(R_S0), 146, 2);
  // Kind 2 is treated exactly as in the routine above and leaves early, so the branches below see
  // other kinds only.
  if (steps::kind_of(monster()) == KIND_2) {
    EM02_W(953, 48.0f);
    if (held())
      KIT_CALL_NOADDR_WITH(954, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 4);
    goto em02_motion_frame_exit;
  }
  // Kind 36 keeps the numbers 28 and 29 that the routine above gives to all its remaining kinds;
  // here the rest, kind 71 included, use 31 and 32 at the same frames.
  if (steps::kind_of(monster()) == KIND_36) {
    EM02_W(955, 38.0f);
    if (held())
      KIT_CALL_NOADDR_WITH(956, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 28);
    EM02_W(957, 34.0f);
    if (held())
      KIT_CALL_NOADDR_WITH(958, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 29);
  } else {
    EM02_W(959, 38.0f);
    if (held())
      KIT_CALL_NOADDR_WITH(960, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 31);
    EM02_W(961, 34.0f);
    if (held())
      KIT_CALL_NOADDR_WITH(962, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 32);
  }
  // Kind 71 has already been through the else arm, so at frame 34 it gets number 32 and this
  // object. The second value is 2 where the routine above passes 1.
  if (steps::kind_of(monster()) == KIND_71) {
    EM02_W(963, 34.0f);
    if (held())
      EM02_C1C(964, 40, 2, 0.4f);
  }
  // Same three frames, point and size as in the routine above; only the flags differ, 176 against
  // 139.
  EM02_W(965, 46.0f);
  if (held())
    EM02_C14(966, 10, 176, 0.3f);
  EM02_W(967, 52.0f);
  if (held())
    EM02_C14(968, 10, 176, 0.3f);
  EM02_W(969, 58.0f);
  if (held())
    EM02_C14(970, 10, 176, 0.3f);
  goto em02_motion_frame_exit;
  KIT_LABEL(0x09d1d9a4);
  KIT_CALL_NOADDR_WITH(192, em02_frame_camera_event, kit::reg(R_S0), 68, 2);
  KIT_CALL_NOADDR_WITH(193, em02_frame_camera_event, kit::reg(R_S0), 280, 2);
  EM02_W(194, 60.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(195, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 1);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1d9fc);
  // This motion has camera calls only, so nothing is tested or spawned here.
  KIT_CALL_NOADDR_WITH(196, em02_frame_camera_event, kit::reg(R_S0), 18, 2);
  KIT_CALL_NOADDR_WITH(197, em02_frame_camera_event, kit::reg(R_S0), 190, 2);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1da24);
  KIT_CALL_NOADDR_WITH(198, em02_frame_camera_event, kit::reg(R_S0), 26, 2);
  KIT_CALL_NOADDR_WITH(199, em02_frame_camera_event, kit::reg(R_S0), 46, 2);
  KIT_CALL_NOADDR_WITH(200, em02_frame_camera_event, kit::reg(R_S0), 66, 2);
  KIT_CALL_NOADDR_WITH(201, em02_frame_camera_event, kit::reg(R_S0), 194, 2);
  KIT_CALL_NOADDR_WITH(202, em02_frame_camera_event, kit::reg(R_S0), 288, 2);
  // Points 30 and 25 follow each other 2 frames apart, so they are tested separately.
  EM02_W(203, 64.0f);
  if (held())
    EM02_C0D(204, 30, 7, 1.2f);
  EM02_W(205, 66.0f);
  if (held())
    EM02_C0D(206, 25, 7, 1.2f);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1daec);
  KIT_CALL_NOADDR_WITH(207, em02_frame_camera_event, kit::reg(R_S0), 32, 2);
  KIT_CALL_NOADDR_WITH(208, em02_frame_camera_event, kit::reg(R_S0), 58, 2);
  KIT_CALL_NOADDR_WITH(209, em02_frame_camera_event, kit::reg(R_S0), 170, 2);
  // The next routine uses the same three frames with the points exchanged: 25 and 30 trade places
  // at 52 and 58, and 10 becomes 6 at 162.
  EM02_W(210, 52.0f);
  if (held())
    EM02_C0D(211, 25, 7, 1.2f);
  EM02_W(212, 58.0f);
  if (held())
    EM02_C0D(213, 30, 7, 1.2f);
  EM02_W(214, 162.0f);
  if (held())
    EM02_C0D(215, 10, 7, 1.2f);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1dbcc);
  KIT_CALL_NOADDR_WITH(216, em02_frame_camera_event, kit::reg(R_S0), 32, 2);
  KIT_CALL_NOADDR_WITH(217, em02_frame_camera_event, kit::reg(R_S0), 68, 2);
  KIT_CALL_NOADDR_WITH(218, em02_frame_camera_event, kit::reg(R_S0), 160, 2);
  // Mirror of the routine above in its spawns. The camera frames are not an exact copy: 68 and 160
  // stand here for 58 and 170 there.
  EM02_W(219, 52.0f);
  if (held())
    EM02_C0D(220, 30, 7, 1.2f);
  EM02_W(221, 58.0f);
  if (held())
    EM02_C0D(222, 25, 7, 1.2f);
  EM02_W(223, 162.0f);
  if (held())
    EM02_C0D(224, 6, 7, 1.2f);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1dcac);
  KIT_CALL_NOADDR_WITH(225, em02_frame_camera_event, kit::reg(R_S0), 20, 2);
  KIT_CALL_NOADDR_WITH(226, em02_frame_camera_event, kit::reg(R_S0), 130, 2);
  KIT_CALL_NOADDR_WITH(227, em02_frame_camera_event, kit::reg(R_S0), 284, 2);
  KIT_CALL_NOADDR_WITH(228, em02_frame_camera_event, kit::reg(R_S0), 320, 2);
  KIT_CALL_NOADDR_WITH(229, em02_frame_camera_event, kit::reg(R_S0), 350, 2);
  KIT_CALL_NOADDR_WITH(230, em02_frame_camera_event, kit::reg(R_S0), 568, 2);
  KIT_CALL_NOADDR_WITH(231, em02_frame_camera_event, kit::reg(R_S0), 684, 2);
  // The two spawns differ in point as well as size: point 0 with 1.2 at frame 314, point 1 with
  // 0.9 at frame 418. Neither depends on height.
  EM02_W(232, 314.0f);
  if (held())
    EM02_C14(233, 0, 0, 1.2f);
  EM02_W(234, 418.0f);
  if (held())
    EM02_C14(235, 1, 0, 0.9f);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1dd94);
  KIT_CALL_NOADDR_WITH(236, em02_frame_camera_event, kit::reg(R_S0), 12, 2);
  KIT_CALL_NOADDR_WITH(237, em02_frame_camera_event, kit::reg(R_S0), 32, 2);
  // Passes 1 as the flags, where the spawn at frame 10 in the routine at 0x09d1dee8 passes 0 with
  // the same point and size.
  EM02_W(238, 10.0f);
  if (held())
    EM02_C14(239, 0, 1, 1.2f);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1ddf4);
  KIT_CALL_NOADDR_WITH(240, em02_frame_camera_event, kit::reg(R_S0), 46, 5);
  // Frame 46 is also the frame given to the camera call. The chain has no height check, so the
  // spawn follows from the frame alone.
  EM02_W_HIT(241, 46.0f, hit_64);
  EM02_W_HIT(242, 112.0f, hit_64);
  EM02_W_HIT(243, 320.0f, hit_64);
  goto skip_64;
hit_64:
  EM02_C14(244, 1, 128, 0.6f);
skip_64:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1de7c);
  KIT_CALL_NOADDR_WITH(245, em02_frame_camera_event, kit::reg(R_S0), 220, 2);
  EM02_W(246, 216.0f);
  // One test covers both spawns. The braces matter: a second held() after the first spawn would
  // read what the spawner left in v0 and not the frame test.
  if (held()) {
    EM02_C0D(247, 30, 7, 1.2f);
    EM02_C0D(248, 25, 7, 1.2f);
  }
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1dee8);
  EM02_W(249, 10.0f);
  if (held())
    EM02_C14(250, 0, 0, 1.2f);
  goto em02_motion_frame_exit;

  // 0x09d1df28 psp_func_09D1DF28: motion-frame routines the dispatcher jumps to in its frame;
  // 0x09d1df8c, 0x09d1e094 and 0x09d1e138 are further ones.
  KIT_LABEL(0x09d1df28);  // psp_func_09D1DF28
  EM02_IN(2001, 2002, 190.0f, 198.0f, hit_b1);
  goto skip_b1;
hit_b1:
  KIT_CALL_NOADDR_WITH(2003, em02_point26_effect_tick, kit::reg(R_S0));
skip_b1:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1df8c);
  EM02_IN(2004, 2005, 10.0f, 70.0f, hit_b2);
  EM02_IN(2006, 2007, 114.0f, 122.0f, hit_b2);
  goto skip_b2;
hit_b2:
  KIT_CALL_NOADDR_WITH(2008, em02_point26_effect_tick, kit::reg(R_S0));
skip_b2:
  // Frame 122 is the open end of the range above, so passing it spawns number 19 after the ticking
  // has stopped, while frame 36 lies inside the first range.
  EM02_W_HIT(2009, 36.0f, hit_b3);
  EM02_W_HIT(2010, 122.0f, hit_b3);
  goto skip_b3;
hit_b3:
  KIT_CALL_NOADDR_WITH(2011, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 19);
skip_b3:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1e094);
  // In group 6, numbers 0, 3 and 5 leave without doing anything. The number is looked at only when
  // the group matches, so number 3 of another group goes on to the frame test.
  if (steps::group_of(monster()) == 6 &&
      (steps::number_of(monster()) == 0 || steps::number_of(monster()) == 5 || steps::number_of(monster()) == 3)) {
    goto em02_motion_frame_exit;
  }
  EM02_W(2981, 66.0f);
  // The task object and the managed object belong to the same passing of frame 66 and are spawned
  // in this order.
  if (held()) {
    KIT_CALL_NOADDR_WITH(2982, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 16);
    EM02_MSD(2983, 5, 3, 1.0f);
  }
  goto em02_motion_frame_exit;
  KIT_LABEL(0x09d1e138);
  EM02_W(2012, 66.0f);
  if (held())
    EM02_C0D(2013, 31, 7, 8.0f);
  EM02_W_HIT(2014, 76.0f, hit_b5);
  EM02_W_HIT(2015, 252.0f, hit_b5);
  goto skip_b5;
hit_b5:
  KIT_CALL_NOADDR_WITH(2016, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 27);
skip_b5:
  // If the motion moves one frame per count, 124 to 131 spans eight counts, two of them divisible
  // by 4, and so gives two spawns. A faster motion gives fewer.
  EM02_IN(2017, 2018, 124.0f, 132.0f, hit_b6);
  EM02_IN(2019, 2020, 154.0f, 170.0f, hit_b6);
  goto skip_b6;
hit_b6:
  if (!fourth_tick()) goto skip_b6;
  EM02_C14_DRAWN(2021, 2521);
skip_b6:
  goto em02_motion_frame_exit;

  // 0x09d1e2ac psp_func_09D1E2AC: motion-frame routines the dispatcher jumps to in its frame;
  // 0x09d1e334, 0x09d1e3c4, 0x09d1e4cc and 0x09d1e52c are further ones.
  KIT_LABEL(0x09d1e2ac);  // psp_func_09D1E2AC
  KIT_CALL_NOADDR_WITH(3001, em02_frame_camera_event, kit::reg(R_S0), 242, 2);
  // The first spawn shares frame 242 with the camera call; the second follows 2 frames later at
  // the other point.
  EM02_W(3002, 242.0f);
  if (held())
    EM02_C0D(3003, 30, 7, 1.2f);
  EM02_W(3004, 244.0f);
  if (held())
    EM02_C0D(3005, 25, 7, 1.2f);
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1e334);
  EM02_W(3006, 68.0f);
  if (held())
    KIT_CALL_NOADDR_WITH(3007, game_task::spawn_task_object_em02_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 30);
  // A chain with a single frame; the label form leaves room for the height check, which drops the
  // spawn when the monster is too high. Number 30 at frame 68 has no such check.
  EM02_W_HIT(3008, 34.0f, hit_c4);
  goto skip_c4;
hit_c4:
  if (!low()) goto skip_c4;
  EM02_C14(3009, 19, 0, 3.0f);
skip_c4:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1e3c4);
  EM02_IN(3010, 3011, 30.0f, 70.0f, hit_c5);
  goto skip_c5;
hit_c5:
  // Three conditions must hold together: the frame range, the height and the counter. The two
  // checks only read memory, so failing either one leaves nothing to undo, and the frame-96 test
  // still runs.
  if (!low()) goto skip_c5;
  if (!fourth_tick()) goto skip_c5;
  EM02_C14(3012, 10, 128, 1.0f);
skip_c5:
  EM02_W_HIT(3013, 96.0f, hit_c6);
  goto skip_c6;
hit_c6:
  if (!low()) goto skip_c6;
  EM02_C14(3014, 11, 0, 2.0f);
skip_c6:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1e4cc);
  // The spawn needs frame 52 to pass while the monster is low; otherwise the update goes straight
  // to the exit.
  EM02_W_HIT(3015, 52.0f, hit_c7);
  goto skip_c7;
hit_c7:
  if (!low()) goto skip_c7;
  EM02_C14(3016, 1, 0, 1.5f);
skip_c7:
  goto em02_motion_frame_exit;

  KIT_LABEL(0x09d1e52c);
  // No frame test at all: for as long as this motion plays, the spawn repeats on each update where
  // the monster is low and the counter is a multiple of 4.
  if (!low()) goto skip_c8;
  if (!fourth_tick()) goto skip_c8;
  EM02_C14(3017, 10, 128, 0.8f);
skip_c8:
  goto em02_motion_frame_exit;

  // 0x09d1e58c em02_motion_frame_none: s0 the monster, the dispatcher's frame open. The second
  // entry 0x09d1e590 takes a0 the monster and calls the empty routine; its return lands in
  // em02_motion_frame_exit (0x09d1e598), which reloads ra and restores the dispatcher's registers
  // from its second entry 0x09d1e59c on.
  KIT_LABEL(0x09d1e58c);  // em02_motion_frame_none
  // Loads a0 and then falls into the next entry; a jump to that entry skips this line and must
  // bring a0 itself.
  reg(R_A0) = monster();
psp_func_09D1E590:
  KIT_LABEL(0x09d1e590);
  // A MIPS call returns behind its delay slot, 8 bytes on: 0x09d1e590 + 8 = 0x09d1e598, the
  // address of the exit, so the code simply runs on into it.
  KIT_CALL(0x09d1e590, psp_func_09D26460);
em02_motion_frame_exit:
  // The calls made by the routines have overwritten ra, so the caller's return address has to come
  // back from its slot before the frame is released.
  KIT_FRAME_RELOAD_RA();
psp_func_09D1E59C:
  KIT_LABEL(0x09d1e59c);  // ra reloaded
  // Expects ra to be loaded already. A path that jumps here without the reload would return to
  // wherever its last call came from.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
