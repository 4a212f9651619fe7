// The em83 monster's motion-frame effects: once per game frame, by the motion layer 0 plays, the
// motion's side effects at their frames (em83 task objects, game_sub effect objects, a camera
// request, the HP stage of the motion and, in motion 1148, the ground burst). Main thread only,
// while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em83 {
namespace {

// The frame: the spawners' stack words +0..+8, the offset vector of E14B and PUFF +16, the ground
// burst's position +32, zero vector +48 and scale +64; s1 (the burst's slot) +80, s0 (the monster)
// +84, ra +88.
constexpr u32 FRAME = 96, SAVE_RA = 88, SAVE_S0 = 84, SAVE_S1 = 80;
// Each vector takes 16 bytes, so the scale at +64 ends exactly where the saved s1 begins at +80. A
// longer vector, or one more word in the copy loops below, would overwrite a saved register.
constexpr u32 FRAME_OFFSET = 16, FRAME_BURST_POS = 32, FRAME_BURST_ZERO = 48, FRAME_BURST_SCALE = 64;

constexpr u32 PERIODIC_EFFECTS = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 BURST_EFFECT_CODE = 4108;
// The slot search result is cut to its low byte and sign-extended, so a byte of 0xFF becomes this
// value, while a slot such as 3 stays 3.
constexpr u32 KIND_SLOT_NONE = 0xFFFFFFFF;

// Good only once the body has copied a0 into s0. s0 is a callee-saved register, so the monster
// survives the calls made between steps.
u32 monster() { return reg(R_S0); }
// Gives a guest address relative to the current stack pointer, so it is meaningful only while the
// function's frame is open.
u32 sp_at(u32 off) { return kit::add(reg(R_SP), off); }
// The flags are read from the actor on each use, so a change made by an earlier call in the same
// tick is seen.
bool periodic_on() { return (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_EFFECTS) != 0; }
// One tick in four: the game state's frame counter has its two low bits clear.
bool fourth_tick() {
  // Counter values 8 and 12 pass, while 9, 10 and 11 do not. The 16-bit counter wraps at 65536, a
  // multiple of 4, so the rhythm holds across the wrap.
  return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0;
}
// Frame 2 of a motion played at a speed other than its own.
f32 frame_2s() {
  // The frame grows with the speed: 1.5 gives frame 3.0 and 0.5 gives frame 1.0, while speed 1.0
  // gives plain 2.0.
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
// The jittered size from random16's v0: 8.0 up to 8.5115.
f32 random_size() { return static_cast<f32>(kit::as_signed(reg(R_V0) & 1023)) * 0.0005f + 8.0f; }
// Writes x, y and z to guest memory at +0, +4 and +8. The fourth word of a 16-byte vector keeps
// whatever it held.
void store_vec(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}

}  // namespace
}  // namespace game::em83

// Layer 0's window (W) or reached (R) test at FRAME_; the result in v0.
#define EM83_FX_TEST(N, TEST, FRAME_)                            \
  do {                                                           \
    kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;       \
    kit::reg(R_A1) = 0;                                          \
    guest_regs.f[12] = (FRAME_);                                 \
    KIT_CALL_NOADDR(N, eboot::TEST);                             \
  } while (0)
// The window form guards the one-off effects. It overwrites a0, a1, f12 and v0, so the result of
// an earlier test has to be used before the next one runs.
#define EM83_FX_W(N, FRAME_) EM83_FX_TEST(N, animation_frame_window_test, FRAME_)
// The reached form is used in pairs to make a span: the start must test as reached and the end
// must not.
#define EM83_FX_R(N, FRAME_) EM83_FX_TEST(N, animation_frame_reached_test, FRAME_)
// The first of two, three or four window tests that passes (v0 non-zero), in the written order.
#define EM83_FX_W_ANY2(N, A, B)                      \
  do {                                               \
    EM83_FX_W(N##1, A);                              \
    if (kit::reg(R_V0) == 0) EM83_FX_W(N##2, B);     \
  } while (0)
// N is pasted with a digit to number each call, so 205 becomes 2051, 2052 and 2053. That keeps
// these numbers clear of the plain ones, 1 to 181, and means N has to be a literal number.
#define EM83_FX_W_ANY3(N, A, B, C)                   \
  do {                                               \
    EM83_FX_W(N##1, A);                              \
    if (kit::reg(R_V0) == 0) EM83_FX_W(N##2, B);     \
    if (kit::reg(R_V0) == 0) EM83_FX_W(N##3, C);     \
  } while (0)
// A later window is tested only while v0 is still zero, so v0 ends up holding the first success or
// the last failure. The caller then spawns at most one effect per call, even if two windows would
// pass together.
#define EM83_FX_W_ANY4(N, A, B, C, D)                \
  do {                                               \
    EM83_FX_W(N##1, A);                              \
    if (kit::reg(R_V0) == 0) EM83_FX_W(N##2, B);     \
    if (kit::reg(R_V0) == 0) EM83_FX_W(N##3, C);     \
    if (kit::reg(R_V0) == 0) EM83_FX_W(N##4, D);     \
  } while (0)
// A point effect: class 0x0d (scaled by the monster's size) or class 0x14.
#define EM83_FX_POINT(N, SPAWNER, POINT, BYTE, SIZE) \
  do {                                               \
    kit::reg(R_A0) = kit::reg(R_S0);                 \
    kit::reg(R_A1) = (POINT);                        \
    kit::reg(R_A2) = (BYTE);                         \
    guest_regs.f[12] = (SIZE);                       \
    KIT_CALL_NOADDR(N, game_sub::SPAWNER);           \
  } while (0)
// SIZE is evaluated after a0 to a2 are set but before the call, so an expression that reads v0,
// such as random_size(), still sees the previous call's result.
#define EM83_FX_E0D(N, POINT, BYTE, SIZE) EM83_FX_POINT(N, spawn_class0d_at_entity_scaled, POINT, BYTE, SIZE)
// BYTE may also be computed from v0, as the random low bit is in motions 1096 and 1095, because
// nothing in the macro writes v0 ahead of the call.
#define EM83_FX_E14(N, POINT, BYTE, SIZE) EM83_FX_POINT(N, spawn_class14_at_entity_point, POINT, BYTE, SIZE)
// The class-0x14 effect at point 30 with a zero offset built on the stack.
#define EM83_FX_E14B(N, BYTE)                                                 \
  do {                                                                        \
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(sp_at(FRAME_OFFSET) + i, 0);      \
    kit::reg(R_A0) = kit::reg(R_S0);                                          \
    kit::reg(R_A1) = 1;                                                       \
    kit::reg(R_A2) = 30;                                                      \
    kit::reg(R_A3) = (BYTE);                                                  \
    kit::reg(R_T0) = sp_at(FRAME_OFFSET);                                           \
    guest_regs.f[12] = 1.0f;                                                  \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b);            \
  } while (0)
// The puff of byte 34 at the offset (0, 10, 200), made by the callee on its own ticks.
#define EM83_FX_PUFF(N)                                                       \
  do {                                                                        \
    store_vec(sp_at(FRAME_OFFSET), 0.0f, 10.0f, 200.0f);                            \
    kit::reg(R_A0) = kit::reg(R_S0);                                          \
    kit::reg(R_A1) = 34;                                                      \
    kit::reg(R_A2) = sp_at(FRAME_OFFSET);                                           \
    guest_regs.f[12] = 1.6f;                                                  \
    KIT_CALL_NOADDR(N, game_task::behaviour_call_by_state_phase);             \
  } while (0)
// A motion with only its HP stage.
#define EM83_FX_HP_ONLY(N, CODE, STAGE)                                \
  if (code == (CODE)) {                                                \
    KIT_CALL_NOADDR_WITH(N, em83_set_hp_stage, kit::reg(R_S0), STAGE); \
    goto done;                                                         \
  }

namespace game::em83 {

// 0x09d1bc60 em83_motion_frame_effects: a0 the monster; no result. Each motion's steps run in
// order; a failed test skips only its own step. The frame is described above.
constexpr kit::frame_layout EM83_MOTION_FRAME_EFFECTS_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S1}}};
// The body is one long chain of motion codes, and each matching block leaves through done, so at
// most one motion's steps run per call. The codes are distinct and tested in descending order. A
// motion with no block does nothing beyond updating the stored id.
KIT_BODY(em83_motion_frame_effects) {
  KIT_BEGIN(em83_motion_frame_effects);
  KIT_FRAME_OPEN(EM83_MOTION_FRAME_EFFECTS_FRAME);
  // This has to follow the frame opening, because the frame layout saves the caller's s0 and the
  // copy overwrites it.
  reg(R_S0) = reg(R_A0);
  // The effect motion follows the actor's motion id before the dispatch reads it, so the chain
  // works on this tick's motion and not the previous one. The store is skipped when the two
  // already agree.
  if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != psp_load_u16(monster() + EM83_MONSTER_EFFECT_MOTION)) {
    psp_store_u16(monster() + EM83_MONSTER_EFFECT_MOTION, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  {
    // The code is held in a local for the rest of the call, so a spawner or setter that changed
    // the motion would not move control to another block. An id of 0x8000 or more sign-extends to
    // a large value that matches no block.
    const u32 code = kit::sext16(psp_load_u16(monster() + EM83_MONSTER_EFFECT_MOTION));
    if (code == 1148) {
      // The frame tests are not in time order: 100, 124, 122, then 120. All of them are tried each
      // tick, except that the frame 120 burst comes last because its failed checks leave the
      // function.
      EM83_FX_W(1, 100.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(2, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               14);
      EM83_FX_W(3, 124.0f);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = monster();
        // The task object is handed the address of the position inside the monster's record, not a
        // stack copy.
        reg(R_A2) = monster() + GAME_ACTOR_POSITION;
        reg(R_A3) = 20;
        KIT_CALL_NOADDR(4, game_task::spawn_task_object_07);
        // The argument registers are loaded afresh because the spawn just made is free to change
        // them; only s0 still holds the monster.
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = 5;
        reg(R_A2) = monster();
        KIT_CALL_NOADDR(5, eboot::record_2752_set_from_actor);
      }
      EM83_FX_W(6, 122.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(7, 2, 7, 6.0f);
      // The ground burst: only in the current area, at frame 120, with a slot of the kind.
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(8, eboot::actor_id666_matches_record);
      // This guard and the frame 120 test below demand exactly 1, unlike the other window tests,
      // which accept any non-zero result. Failing either ends the call.
      if (reg(R_V0) != 1) goto done;
      EM83_FX_W(9, 120.0f);
      if (reg(R_V0) != 1) goto done;
      reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
      reg(R_A1) = psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE);
      KIT_CALL_NOADDR(10, eboot::record_halfword2_match);
      // The slot goes in s1 because it must survive the joint lookup below and is needed
      // afterwards to index the model and draw tables.
      reg(R_S1) = kit::sext8(reg(R_V0) & 0xFF);
      // With no slot for the monster's kind there is no table entry to point the effect at, so
      // both the burst and the ring are skipped.
      if (reg(R_S1) == KIND_SLOT_NONE) goto done;
      reg(R_A0) = monster();
      reg(R_A1) = sp_at(FRAME_BURST_POS);
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(11, eboot::model_joint_position_get);
      // Joint 2 supplies x and z, but its height is replaced by the ground height, so the burst
      // lies on the ground wherever the joint is in the animation.
      psp_store_float(sp_at(FRAME_BURST_POS) + 4, psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT));
      {
        const u32 kind = psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE);
        // The kind byte indexes the table of per-kind records, and the reference size found there
        // must be non-zero because it is used as a divisor.
        const f32 k = psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_REFERENCE_SIZE);
        const f32 inv = 1.0f / k;
        for (u32 i = 0; i < 16; i += 4) {
          // The scale is the monster's size relative to its kind's reference: a size of 150
          // against a reference of 100 gives 1.5. All four words are scaled, and the same loop
          // clears the zero vector.
          psp_store_float(sp_at(FRAME_BURST_SCALE) + i, psp_load_float(monster() + GAME_ACTOR_SIZE + i) * inv);
          psp_store_u32(sp_at(FRAME_BURST_ZERO) + i, 0);
        }
      }
      {
        const u32 om = psp_load_u32(OBJECT_MANAGER_PTR);
        reg(R_A0) = BURST_EFFECT_CODE;
        // Model entries are 32 bytes apart and draw entries 16, so slot 3 selects +96 in the first
        // table and +48 in the second. Both must use the same slot.
        reg(R_A1) = kit::add(om + OBJECT_MANAGER_SET2_MODELS, kit::mul(32, reg(R_S1)));
        reg(R_A2) = kit::add(om + OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, reg(R_S1)));
        reg(R_A3) = 21;
        reg(R_T0) = 8;
        reg(R_T1) = sp_at(FRAME_BURST_POS);
        reg(R_T2) = sp_at(FRAME_BURST_ZERO);
        reg(R_T3) = sp_at(FRAME_BURST_SCALE);
        // The eight argument registers are full by now, so the remaining arguments go in the stack
        // words at the bottom of the frame, which must be written before the call.
        psp_store_u32(sp_at(0), EM83_BURST_RECORD_A);
        psp_store_u32(sp_at(4), EM83_BURST_RECORD_B);
        psp_store_u32(sp_at(8), EM83_BURST_RECORD_C);
      }
      KIT_CALL_NOADDR(12, game_sub::managed_object_spawn_effect_a);
      // The ring reuses the burst's position raised by 18 units. The change has to wait until the
      // burst is spawned, or the burst would be lifted off the ground too.
      psp_store_float(sp_at(FRAME_BURST_POS) + 4, psp_load_float(sp_at(FRAME_BURST_POS) + 4) + 18.0f);
      {
        // The manager pointer is read again after the call. This effect takes the start of set 1
        // with no slot offset, and it shares the zero and scale vectors already built for the
        // burst.
        const u32 om = psp_load_u32(OBJECT_MANAGER_PTR);
        reg(R_A0) = BURST_EFFECT_CODE;
        reg(R_A1) = om + OBJECT_MANAGER_SET1_MODELS;
        reg(R_A2) = om + OBJECT_MANAGER_SET1_DRAWS;
        reg(R_A3) = 42;
        reg(R_T0) = 10;
        reg(R_T1) = sp_at(FRAME_BURST_POS);
        reg(R_T2) = sp_at(FRAME_BURST_ZERO);
        reg(R_T3) = sp_at(FRAME_BURST_SCALE);
        psp_store_u32(sp_at(0), EM83_RING_RECORD_A);
        psp_store_u32(sp_at(4), EM83_RING_RECORD_B);
      }
      KIT_CALL_NOADDR(13, game_sub::spawn_class21_b);
      goto done;
    }
    if (code == 1143) {
      KIT_CALL_NOADDR_WITH(14, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(15, 44.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(16, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               16);
      EM83_FX_W(17, 94.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(18, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               19);
      // With the periodic flag on, the effect repeats from frame 6 until frame 38 tests as
      // reached. At frame 20 a game counter of 40 spawns one, while a counter of 41 does not.
      if (periodic_on()) {
        EM83_FX_R(19, 6.0f);
        if (reg(R_V0) != 0) {
          EM83_FX_R(20, 38.0f);
          if (reg(R_V0) == 0 && fourth_tick()) EM83_FX_E14(21, 31, 1, 1.0f);
        }
      }
      goto done;
    }
    if (code == 1137) {
      // No frame test guards the puff here, so the call is made on every tick of the motion.
      EM83_FX_PUFF(22);
      goto done;
    }
    if (code == 1136) {
      // The stage is set again on each tick of the motion, not just when it starts, and whether or
      // not any frame test passes.
      KIT_CALL_NOADDR_WITH(23, em83_set_hp_stage, kit::reg(R_S0), 0);
      EM83_FX_W(24, 56.0f);
      if (reg(R_V0) != 0) EM83_FX_E14B(25, 20);
      EM83_FX_W(26, 60.0f);
      if (reg(R_V0) != 0) EM83_FX_E14B(27, 26);
      EM83_FX_W(28, 54.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(29, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               9);
      goto done;
    }
    // These one-line motions set the stage and leave at once, so a motion that gains a timed
    // effect needs a full block instead.
    EM83_FX_HP_ONLY(30, 1135, 0);
    EM83_FX_HP_ONLY(31, 1134, 0);
    if (code == 1133) {
      KIT_CALL_NOADDR_WITH(32, em83_set_hp_stage, kit::reg(R_S0), 0);
      // Frames 6 and 10 share one spawn, so each footing of the motion gets the same effect from a
      // single statement.
      EM83_FX_W_ANY2(200, 6.0f, 10.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(33, 2, 3, 7.0f);
      goto done;
    }
    EM83_FX_HP_ONLY(34, 1132, 0);
    EM83_FX_HP_ONLY(35, 1131, 0);
    EM83_FX_HP_ONLY(36, 1130, 0);
    if (code == 1129) {
      KIT_CALL_NOADDR_WITH(37, em83_set_hp_stage, kit::reg(R_S0), 3);
      EM83_FX_W(38, 42.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(39, 2, 6, 4.0f);
      goto done;
    }
    if (code == 1128) {
      KIT_CALL_NOADDR_WITH(40, em83_set_hp_stage, kit::reg(R_S0), 3);
      EM83_FX_W(41, 42.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(42, 2, 6, 4.0f);
      goto done;
    }
    if (code == 1127) {
      KIT_CALL_NOADDR_WITH(43, em83_set_hp_stage, kit::reg(R_S0), 0);
      EM83_FX_W(44, 50.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(45, 0, 0, 0.8f);
      goto done;
    }
    EM83_FX_HP_ONLY(46, 1126, 3);
    EM83_FX_HP_ONLY(47, 1124, 0);
    if (code == 1122) {
      KIT_CALL_NOADDR_WITH(48, em83_set_hp_stage, kit::reg(R_S0), 0);
      // The frame is worked out from the current speed on every tick, so a speed change during the
      // motion also moves this window.
      EM83_FX_W(49, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(50, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               10);
      // Together with the windows below, the effects alternate between points 12 and 6: frames 10,
      // 24, 32, 42, 52, 62, 74 and 82.
      EM83_FX_W_ANY4(201, 24.0f, 42.0f, 62.0f, 82.0f);
      if (reg(R_V0) != 0) {
        // The random number is requested only once a window has passed, so ticks without an effect
        // make no call on the stream.
        KIT_CALL_NOADDR_WITH(51, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
        // The size comes from the random value still in v0. A value of 1324 keeps 300 after the
        // mask and gives 8.15, so no call may come between the two statements.
        EM83_FX_E0D(52, 6, 3, random_size());
      }
      EM83_FX_W_ANY4(202, 10.0f, 32.0f, 52.0f, 74.0f);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(53, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
        EM83_FX_E0D(54, 12, 3, random_size());
      }
      goto done;
    }
    if (code == 1121) {
      KIT_CALL_NOADDR_WITH(55, em83_set_hp_stage, kit::reg(R_S0), 0);
      EM83_FX_W(56, 10.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(57, 0, 137, 0.7f);
      goto done;
    }
    EM83_FX_HP_ONLY(58, 1120, 0);
    if (code == 1119) {
      KIT_CALL_NOADDR_WITH(59, em83_set_hp_stage, kit::reg(R_S0), 0);
      // The same task object, number 11, starts early when the monster plays this motion as action
      // 34 of set 2, and at frame 50 for any other action.
      if (psp_load_u8(monster() + GAME_ACTOR_ACTION_SET) == 2 && psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == 34) {
        EM83_FX_W(60, frame_2s());
        if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(61, game_task::spawn_task_object_em83,
                                                 psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                                                 kit::reg(R_S0), 11);
      } else {
        EM83_FX_W(62, 50.0f);
        if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(63, game_task::spawn_task_object_em83,
                                                 psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                                                 kit::reg(R_S0), 11);
      }
      goto done;
    }
    EM83_FX_HP_ONLY(64, 1118, 0);
    EM83_FX_HP_ONLY(65, 1117, 0);
    EM83_FX_HP_ONLY(66, 1116, 0);
    EM83_FX_HP_ONLY(67, 1115, 0);
    EM83_FX_HP_ONLY(68, 1114, 0);
    EM83_FX_HP_ONLY(69, 1113, 0);
    EM83_FX_HP_ONLY(70, 1112, 0);
    EM83_FX_HP_ONLY(71, 1111, 0);
    EM83_FX_HP_ONLY(72, 1107, 0);
    EM83_FX_HP_ONLY(73, 1106, 0);
    EM83_FX_HP_ONLY(74, 1105, 0);
    EM83_FX_HP_ONLY(75, 1104, 0);
    EM83_FX_HP_ONLY(76, 1103, 0);
    EM83_FX_HP_ONLY(77, 1102, 0);
    EM83_FX_HP_ONLY(78, 1101, 0);
    if (code == 1096) {
      KIT_CALL_NOADDR_WITH(79, em83_set_hp_stage, kit::reg(R_S0), 1);
      if (periodic_on()) {
        // Two spans lead to one spawn: frames 12 to 24 and 46 to 90. Frame 18 jumps straight to
        // the label. Frame 30 fails the 46 test and leaves. Frame 60 passes 46, has not reached
        // 90, and falls into the label.
        EM83_FX_R(80, 12.0f);
        if (reg(R_V0) != 0) {
          EM83_FX_R(81, 24.0f);
          if (reg(R_V0) == 0) goto span_1096;
        }
        EM83_FX_R(82, 46.0f);
        if (reg(R_V0) == 0) goto done;
        EM83_FX_R(83, 90.0f);
        if (reg(R_V0) != 0) goto done;
      span_1096:
        if (fourth_tick()) {
          KIT_CALL_NOADDR_WITH(84, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
          // The low bit of the random value picks byte 0 or 1, so successive spawns vary between
          // two forms of the effect.
          EM83_FX_E14(85, 31, reg(R_V0) & 1, 1.0f);
        }
      }
      goto done;
    }
    if (code == 1095) {
      KIT_CALL_NOADDR_WITH(86, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(87, 10.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(88, 11, 128, 1.0f);
      // The repeating effect between frames 4 and 60 is independent of the single one at frame 10,
      // so both can appear in the same tick.
      if (periodic_on()) {
        EM83_FX_R(89, 4.0f);
        if (reg(R_V0) != 0) {
          EM83_FX_R(90, 60.0f);
          if (reg(R_V0) == 0 && fourth_tick()) {
            KIT_CALL_NOADDR_WITH(91, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
            EM83_FX_E14(92, 31, reg(R_V0) & 1, 1.0f);
          }
        }
      }
      goto done;
    }
    EM83_FX_HP_ONLY(93, 1076, 3);
    if (code == 1075) {
      KIT_CALL_NOADDR_WITH(94, em83_set_hp_stage, kit::reg(R_S0), 3);
      EM83_FX_W_ANY2(203, 16.0f, 66.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(95, 2, 6, 4.0f);
      goto done;
    }
    if (code == 1074) {
      KIT_CALL_NOADDR_WITH(96, em83_set_hp_stage, kit::reg(R_S0), 1);
      // Motion 1069 has the same timing and point but passes byte 128 where this one passes 129.
      EM83_FX_W(97, 26.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(98, 18, 129, 1.0f);
      goto done;
    }
    EM83_FX_HP_ONLY(99, 1071, 3);
    if (code == 1070) {
      KIT_CALL_NOADDR_WITH(100, em83_set_hp_stage, kit::reg(R_S0), 3);
      EM83_FX_W_ANY2(204, 16.0f, 66.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(101, 2, 6, 4.0f);
      goto done;
    }
    if (code == 1069) {
      KIT_CALL_NOADDR_WITH(102, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(103, 26.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(104, 18, 128, 1.0f);
      goto done;
    }
    if (code == 1068) {
      KIT_CALL_NOADDR_WITH(105, em83_set_hp_stage, kit::reg(R_S0), 0);
      EM83_FX_W(106, 50.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(107, 0, 0, 0.8f);
      goto done;
    }
    EM83_FX_HP_ONLY(108, 1067, 1);
    EM83_FX_HP_ONLY(109, 1066, 1);
    EM83_FX_HP_ONLY(110, 1064, 1);
    EM83_FX_HP_ONLY(111, 1063, 1);
    EM83_FX_HP_ONLY(112, 1062, 3);
    if (code == 1061) {
      // No stage is set in this motion, so the HP stage stays as an earlier motion left it.
      // Motions 1148, 1137 and 1031 behave the same way.
      EM83_FX_W(113, 24.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(114, 26, 7, 1.0f);
      goto done;
    }
    if (code == 1060) {
      KIT_CALL_NOADDR_WITH(115, em83_set_hp_stage, kit::reg(R_S0), 1);
      // The three steps move between points 27, 22 and 1 at frames 44, 62 and 80, and the last
      // uses the other effect class at half size.
      EM83_FX_W(116, 44.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(117, 27, 7, 1.0f);
      EM83_FX_W(118, 62.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(119, 22, 7, 1.0f);
      EM83_FX_W(120, 80.0f);
      if (reg(R_V0) != 0) EM83_FX_E14(121, 1, 128, 0.5f);
      goto done;
    }
    if (code == 1047) {
      KIT_CALL_NOADDR_WITH(122, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(123, 66.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(124, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               12);
      goto done;
    }
    if (code == 1038) {
      KIT_CALL_NOADDR_WITH(125, em83_set_hp_stage, kit::reg(R_S0), 3);
      EM83_FX_W(126, 148.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(127, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               15);
      EM83_FX_W(128, 170.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(129, 2, 6, 4.0f);
      EM83_FX_PUFF(130);
      EM83_FX_W(131, 170.0f);
      if (reg(R_V0) != 0) EM83_FX_E0D(132, 2, 6, 4.0f);
      goto done;
    }
    EM83_FX_HP_ONLY(133, 1037, 3);
    if (code == 1036) {
      KIT_CALL_NOADDR_WITH(134, em83_set_hp_stage, kit::reg(R_S0), 3);
      EM83_FX_W(135, 50.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(136, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               1);
      goto done;
    }
    if (code == 1034) {
      KIT_CALL_NOADDR_WITH(137, em83_set_hp_stage, kit::reg(R_S0), 3);
      // The puff call is the same as in motion 1031, but this motion also holds the stage at 3.
      EM83_FX_PUFF(138);
      goto done;
    }
    if (code == 1031) {
      EM83_FX_PUFF(139);
      goto done;
    }
    EM83_FX_HP_ONLY(140, 1025, 3);
    if (code == 1019) {
      KIT_CALL_NOADDR_WITH(141, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(142, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(143, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               13);
      EM83_FX_W(144, 16.0f);
      if (reg(R_V0) != 0) {
        reg(R_A0) = monster();
        KIT_CALL_NOADDR(145, em83_spawn_point11_effect);
      }
      goto done;
    }
    if (code == 1018) {
      KIT_CALL_NOADDR_WITH(146, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W_ANY3(205, 42.0f, 102.0f, 156.0f);
      // The effect is dropped when the monster is more than 1000 units above the ground. With the
      // ground at 200, a height of 1200 still passes and 1201 does not.
      if (reg(R_V0) != 0 && psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <=
                                psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) + 1000.0f) {
        EM83_FX_E14(147, 1, 0, 1.0f);
      }
      goto done;
    }
    EM83_FX_HP_ONLY(148, 1011, 1);
    if (code == 1010) {
      KIT_CALL_NOADDR_WITH(149, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(150, 42.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(151, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               17);
      // This window and the frame 74 one both spawn number 18, but they are separate steps, so
      // each makes its own object. At speed 1.0 they fall at frames 2 and 74.
      EM83_FX_W(152, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(153, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               18);
      EM83_FX_W(154, 74.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(155, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               18);
      goto done;
    }
    if (code == 1006) {
      KIT_CALL_NOADDR_WITH(156, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(157, 30.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(158, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               7);
      EM83_FX_W(159, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(160, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               8);
      // Motions 1006 and 1005 both repeat the point 31 effect between frames 2 and 78, with byte 0
      // here and byte 1 there.
      if (periodic_on()) {
        EM83_FX_R(161, 2.0f);
        if (reg(R_V0) != 0) {
          EM83_FX_R(162, 78.0f);
          if (reg(R_V0) == 0 && fourth_tick()) EM83_FX_E14(163, 31, 0, 1.0f);
        }
      }
      goto done;
    }
    if (code == 1005) {
      KIT_CALL_NOADDR_WITH(164, em83_set_hp_stage, kit::reg(R_S0), 1);
      EM83_FX_W(165, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(166, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               5);
      EM83_FX_W(167, 30.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(168, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               6);
      if (periodic_on()) {
        EM83_FX_R(169, 2.0f);
        if (reg(R_V0) != 0) {
          EM83_FX_R(170, 78.0f);
          if (reg(R_V0) == 0 && fourth_tick()) EM83_FX_E14(171, 31, 1, 1.0f);
        }
      }
      goto done;
    }
    if (code == 1003) {
      // The callee is given the frame as a whole number along with the monster, so these two
      // requests are called on every tick without a window test here.
      KIT_CALL_NOADDR_WITH(172, em83_camera_request_at_frame, kit::reg(R_S0), 52, 1);
      KIT_CALL_NOADDR_WITH(173, em83_camera_request_at_frame, kit::reg(R_S0), 116, 1);
      EM83_FX_W(174, frame_2s());
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(175, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               2);
      EM83_FX_W(176, 50.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(177, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               3);
      EM83_FX_W(178, 120.0f);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(179, game_task::spawn_task_object_em83,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                               4);
      // The stage is set after the effects here, whereas the other motions that have both set it
      // first.
      KIT_CALL_NOADDR_WITH(180, em83_set_hp_stage, kit::reg(R_S0), 1);
      goto done;
    }
    // This is the last code in the chain, and any motion still unmatched simply falls through to
    // the shared exit.
    EM83_FX_HP_ONLY(181, 1001, 3);
  }
done:
  // Every early exit comes here, so the saved ra, s0 and s1 are restored and the stack frame is
  // released on all paths. Returning from inside a block would skip that.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
