// The em54 motion-effect step: the per-pass book-keeping (motion number, periodic effect, floor
// flag), then a jump through the arm table to the current motion's frame-cued effect arm. Every arm
// runs in the step's 176-byte frame (f20 +12, s0 +20, s1 +24, ra +28; +32..+175 the arms'
// scratch) with s0 = the actor and leaves through the shared tails. Game thread only, while em54
// holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

// Offsets in the guest stack frame. Above the saved registers the arms use +32 and +48 for the
// behaviour records, +64 for the turned offset and +80 for the point or quad handed to a spawner.
// The staging areas at +108, +124, +140 and +156 are 16 bytes each and lie end to end, up to the
// angle at +172, which fills the frame to 176. A larger record in one of them would run into its
// neighbour.
constexpr u32 FRAME = 176, F20_AT = 12, S0_AT = 20, S1_AT = 24, RA_AT = 28;
// The arm table has one word for each motion from 1008 to 1008 + 72 - 1 = 1079. Both numbers must
// agree with the table, as the bounds check before the jump rests on them.
constexpr u32 FIRST_MOTION = 1008, ARMS = 72;
// The sizes and 2 pi are given as bit patterns, which fixes the exact single-precision value
// whatever way a decimal literal would be written.
constexpr f32 BEHAVIOUR_SIZE = std::bit_cast<f32>(0x3FCCCCCDu);   // 1.6
constexpr f32 GROUND_POINT_SIZE = std::bit_cast<f32>(0x3F99999Au);  // 1.2
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Reads the first float of the size field. The ground-point arm takes the float 8 bytes further on
// instead, so the two are not interchangeable.
f32 size_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_SIZE); }
// One unsigned comparison covers both kinds: 64 gives 0 and 65 gives 1, while 63 wraps round to
// 0xFFFFFFFF and fails like 66 does.
bool kind_64_or_65(u32 actor) { return kit::sub(psp_load_u8(actor + GAME_ACTOR_KIND_BYTE), 64) < 2; }
// These two kinds are not adjacent, so each is compared by itself. The answer picks the class slot
// in one arm and the task object in another.
bool kind_54_or_60(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return kind == 54 || kind == 60;
}

// Frame 2 at the motion speed: the product is skipped when the speed is exactly 1.0.
f32 speed_scaled_two(u32 actor) {
  // At speed 1.5 the cue moves to frame 3.0, at 0.5 to frame 1.0. The speed is read on each pass,
  // so the cue frame follows a change of speed during the motion.
  f32 frame = 2.0f;
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  if (!(speed == 1.0f)) frame = frame * speed;
  return frame;
}

// Four zero words at the arm's staging area, moved as one quad to the spawner's offset at +80.
void zero_quad_via(u32 sp, u32 staging) {
  // The staging words must be zeroed before the second loop copies them, or the spawner would be
  // given old stack contents. The caller passes sp + 80, not the staging address, and the 16 bytes
  // from +80 to +95 are overwritten.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp + staging + k, 0);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp + 80 + k, psp_load_u32(sp + staging + k));
}

}  // namespace

// The frame test of one cue on layer 0 (call N); the block after it runs when the frame is passed.
#define EM54_AT(N, F)                                     \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  reg(R_A1) = 0;                                          \
  guest_regs.f[12] = (F);                                 \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test); \
  if (reg(R_V0) != 0)
// The reached test: layer 0 at frame F or later (call N).
#define EM54_FROM(N, F)                                    \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);    \
  reg(R_A1) = 0;                                           \
  guest_regs.f[12] = (F);                                  \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test); \
  if (reg(R_V0) != 0)
// em54_spawn_effect_at_joint(actor, joint J, kind K), f12 = size x X (call N).
#define EM54_JOINT(N, J, K, X)                                \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = (J);                                            \
  reg(R_A2) = (K);                                            \
  guest_regs.f[12] = size_of(reg(R_S0)) * (X);                \
  KIT_CALL_NOADDR(N, em54_spawn_effect_at_joint)
// The gated forms with no companion (a3 = 0): SPAWNER(actor, J, K, 0), f12 = SIZE (call N).
#define EM54_GATED(N, SPAWNER, J, K, SIZE) \
  reg(R_A0) = reg(R_S0);                   \
  reg(R_A1) = (J);                         \
  reg(R_A2) = (K);                         \
  reg(R_A3) = 0;                           \
  guest_regs.f[12] = (SIZE);               \
  KIT_CALL_NOADDR(N, SPAWNER)
// spawn_class14_at_entity_point(actor, point P, variant V), f12 = SIZE (call N).
#define EM54_CLASS14(N, P, V, SIZE) \
  reg(R_A0) = reg(R_S0);            \
  reg(R_A1) = (P);                  \
  reg(R_A2) = (V);                  \
  guest_regs.f[12] = (SIZE);        \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point)
// spawn_class14_at_entity_point_b(actor, 0, 30, POINT, sp + 80 holding the quad), f12 = X (call N).
#define EM54_CLASS14_B(N, POINT, X)          \
  reg(R_A0) = reg(R_S0);                     \
  reg(R_A1) = 0;                             \
  reg(R_A2) = 30;                            \
  reg(R_A3) = (POINT);                       \
  reg(R_T0) = kit::add(reg(R_SP), 80);       \
  guest_regs.f[12] = (X);                    \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b)
// behaviour_call_by_state_phase(actor, 37, the record of three floats at sp + AT), f12 = 1.6.
#define EM54_BEHAVIOUR(N, AT, X, Y, Z)                          \
  psp_store_float(reg(R_SP) + (AT), (X));                       \
  psp_store_float(reg(R_SP) + (AT) + 4, (Y));                   \
  psp_store_float(reg(R_SP) + (AT) + 8, (Z));                   \
  reg(R_A0) = reg(R_S0);                                        \
  reg(R_A1) = 37;                                               \
  reg(R_A2) = kit::add(reg(R_SP), (AT));                        \
  guest_regs.f[12] = BEHAVIOUR_SIZE;                            \
  KIT_CALL_NOADDR(N, game_task::behaviour_call_by_state_phase)
// The twins of the paired-joint cues: joint J, point P, the cue set chosen by the action number A
// (sound, object and own(N1), own(N2)) or else own(M1), own(M2), the staging area at STAGING.
#define EM54_TWIN(B, J, P, A, N1, N2, M1, M2, STAGING)                                             \
  guest_regs.f[20] = 1.0f;                                                                           \
  EM54_AT(B##00, 56.0f) {                                                                            \
    zero_quad_via(reg(R_SP), (STAGING));                                                             \
    reg(R_A0) = reg(R_S0);                                                                           \
    reg(R_A1) = 1;                                                                                   \
    reg(R_A2) = 30;                                                                                  \
    reg(R_A3) = (J);                                                                                 \
    reg(R_T0) = kit::add(reg(R_SP), 80);                                                             \
    guest_regs.f[12] = guest_regs.f[20];                                                             \
    KIT_CALL_NOADDR(B##01, game_sub::spawn_class14_at_entity_point_b);                               \
  }                                                                                                  \
  EM54_AT(B##02, 60.0f) {                                                                            \
    reg(R_A0) = reg(R_S0);                                                                           \
    reg(R_A1) = (P);                                                                                 \
    reg(R_A2) = 4;                                                                                   \
    reg(R_A3) = 0;                                                                                   \
    reg(R_T0) = 0;                                                                                   \
    guest_regs.f[12] = 6.0f;                                                                         \
    KIT_CALL_NOADDR(B##03, game_sub::spawn_class0d_at_entity);                                       \
  }                                                                                                  \
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == (A)) {                                    \
    EM54_AT(B##04, 46.0f) {                                                                          \
      reg(R_A0) = reg(R_S0);                                                                         \
      reg(R_A1) = 55;                                                                                \
      reg(R_A2) = (J);                                                                               \
      reg(R_A3) = 2;                                                                                 \
      KIT_CALL_NOADDR(B##05, game_task::actor_joint_sound_play);                                     \
      reg(R_A0) = reg(R_S0);                                                                         \
      reg(R_A1) = (J);                                                                               \
      reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));                       \
      KIT_CALL_NOADDR(B##06, em54_spawn_class32_at_joint);                                           \
    }                                                                                                \
    EM54_AT(B##07, 48.0f) { KIT_CALL_NOADDR_WITH(B##08, em54_spawn_own_objects, reg(R_S0), N1); }    \
    EM54_AT(B##09, 54.0f) { KIT_CALL_NOADDR_WITH(B##10, em54_spawn_own_objects, reg(R_S0), N2); }    \
    goto tail_ra;                                                                                    \
  }                                                                                                  \
  EM54_AT(B##11, 48.0f) { KIT_CALL_NOADDR_WITH(B##12, em54_spawn_own_objects, reg(R_S0), M1); }      \
  EM54_AT(B##13, 54.0f) { KIT_CALL_NOADDR_WITH(B##14, em54_spawn_own_objects, reg(R_S0), M2); }      \
  goto tail_ra

// 0x09d2cfe8's way with the class's answer in SLOT (calls N0..N6).
#define EM54_GATED_CUES(N, SLOT)                                                 \
  EM54_AT(N##0, 62.0f) {                                                         \
    KIT_CALL_NOADDR_WITH(N##1, em54_spawn_own_objects, reg(R_S0), 28);           \
    reg(R_A0) = reg(R_S0);                                                       \
    reg(R_A1) = 5;                                                               \
    reg(R_A2) = 3;                                                               \
    guest_regs.f[12] = 1.0f;                                                     \
    KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_class_d);               \
  }                                                                              \
  reg(R_A0) = reg(R_S0);                                                         \
  reg(R_T9) = psp_load_u32(psp_load_u32(reg(R_S0)) + (SLOT));                    \
  KIT_CALL_TO_NOADDR(N##3, reg(R_T9));                                           \
  if ((reg(R_V0) & 0xFF) != 1) goto tail_ra;                                     \
  EM54_AT(N##4, 186.0f) {                                                        \
    reg(R_A0) = reg(R_S0);                                                       \
    reg(R_A1) = 16;                                                              \
    guest_regs.f[12] = size_of(reg(R_S0));                                       \
    KIT_CALL_NOADDR(N##5, game_sub::spawn_class1c_on_entity_entry);              \
    KIT_CALL_NOADDR_WITH(N##6, game_task::spawn_task_object_07,                  \
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),       \
                         kit::add(reg(R_S0), GAME_ACTOR_POSITION), 4);           \
  }                                                                              \
  goto tail_ra

// 0x09d2c970 em54_motion_effect_dispatch: a0 the actor. The motion number copied from layer 0,
// the periodic effect, the floor flag, then for motions 1008..1079 the jump to the motion's arm
// (a0 = the table). The arms follow in address order; each ends at the tail that reloads ra.
KIT_ENTRIES(em54_motion_effect_dispatch, inner(0x09d2c9ec), inner(0x09d2ca6c), inner(0x09d2caec),
            inner(0x09d2cb34), inner(0x09d2cb9c), inner(0x09d2cbe4), inner(0x09d2cc3c),
            inner(0x09d2ccf8), inner(0x09d2cd34), inner(0x09d2cd70), inner(0x09d2cdb8),
            inner(0x09d2ce38), inner(0x09d2ce9c), inner(0x09d2cf00), inner(0x09d2cf44),
            inner(0x09d2cfb0), inner(0x09d2cfe8), inner(0x09d2d158), inner(0x09d2d224),
            inner(0x09d2d27c), inner(0x09d2d2d0), inner(0x09d2d340), inner(0x09d2d3c0),
            inner(0x09d2d4ac), inner(0x09d2d4dc), inner(0x09d2d50c), inner(0x09d2d53c),
            inner(0x09d2d56c), inner(0x09d2d5e4), inner(0x09d2d70c), inner(0x09d2d8b8),
            inner(0x09d2d924), inner(0x09d2d9e8), inner(0x09d2db94), inner(0x09d2dd40),
            inner(0x09d2de38), inner(0x09d2df34), inner(0x09d2df78), inner(0x09d2dfd0),
            inner(0x09d2e00c), inner(0x09d2e050), inner(0x09d2e088), inner(0x09d2e110),
            inner(0x09d2e148), inner(0x09d2e180), inner(0x09d2e1bc), inner(0x09d2e254),
            inner(0x09d2e2c4), inner(0x09d2e2c8));
// Pairs each saved register with its offset. f20 is in the list because the twin arms hold 1.0 in
// it across a call, and s0 because every arm needs the actor after its calls have overwritten a0.
constexpr kit::frame_layout EM54_MOTION_EFFECT_DISPATCH_FRAME{FRAME, {{R_RA, RA_AT}, {R_S1, S1_AT}, {R_S0, S0_AT},
                                                                     {kit::float_reg(20), F20_AT}}};
// Runs at most one arm per call. The table word is a guest code address, and the jump lands on the
// KIT_LABEL with that same address, so a new arm needs its label, its place in KIT_ENTRIES and its
// table word to agree. Within an arm the cues are separate tests in sequence: unless a goto
// intervenes, one pass can fire several or none. The call numbers given to the macros differ from
// site to site and must stay distinct.
KIT_BODY(em54_motion_effect_dispatch) {
  KIT_BEGIN(em54_motion_effect_dispatch);
  KIT_FRAME_OPEN(EM54_MOTION_EFFECT_DISPATCH_FRAME);
  // The actor is moved out of a0 first, since every call below loads a0 again for its own use.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  {
    const u32 code = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    // The stored number is sign-extended and the new one is not, so an id with its top bit set
    // compares unequal on every pass. That only repeats the store of the same halfword.
    if (kit::sext16(psp_load_u16(reg(R_S0) + EM54_MONSTER_MOTION_NUMBER)) != code)
      psp_store_u16(reg(R_S0) + EM54_MONSTER_MOTION_NUMBER, code);
  }
  reg(R_A0) = reg(R_S0);
  // The number just stored is read back and passed as a signed value. This call comes before the
  // range check, so motions without an arm get the periodic effect step too.
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + EM54_MONSTER_MOTION_NUMBER));
  KIT_CALL_NOADDR(1, em54_motion_periodic_effect);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  KIT_CALL_NOADDR(2, game_sub::collision_floor_flag10_at_point);
  // Only the low byte of the answer is kept. The flag is refreshed on each pass, also for motions
  // outside the table, because the early exit comes later.
  psp_store_u8(reg(R_S0) + EM54_MONSTER_FLOOR_FLAG, reg(R_V0) & 0xFF);
  {
    // The subtraction is unsigned, so one comparison checks both ends: motion 1010 gives index 2,
    // 1079 gives 71, and 1007 wraps to 0xFFFFFFFF and is turned away. The number is loaded again
    // from the actor after the two calls.
    const u32 index =
        kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + EM54_MONSTER_MOTION_NUMBER)), FIRST_MOTION);
    if (index >= ARMS) {
      // This way out reloads ra itself and joins the exit past the reload at tail_ra, so ra is
      // loaded once on either path.
      KIT_FRAME_RELOAD_RA();
      goto tail;
    }
    reg(R_A0) = EM54_MOTION_EFFECT_ARMS;
    // Each entry is a 4-byte word: motion 1010 reads the word at table + 8. Without the check
    // above, the jump would go to whatever word lay beyond the table.
    KIT_JUMP(psp_load_u32(EM54_MOTION_EFFECT_ARMS + 4 * index));
  }

  // Joint 31 at frame 8, then joint 25 at frame 25, both at eight times the actor's size. The next
  // arm has the same frames with the joints exchanged, so a change to one usually concerns the
  // other.
  KIT_LABEL(0x09d2c9ec);
  EM54_AT(3, 8.0f) { EM54_JOINT(4, 31, 3, 8.0f); }
  EM54_AT(5, 25.0f) { EM54_JOINT(6, 25, 3, 8.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2ca6c);
  EM54_AT(7, 8.0f) { EM54_JOINT(8, 25, 3, 8.0f); }
  EM54_AT(9, 25.0f) { EM54_JOINT(10, 31, 3, 8.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2caec);
  // The size is multiplied when the cue fires, not when the motion starts, so an actor of size 2.0
  // gets 3.0 here.
  EM54_AT(11, 46.0f) { EM54_GATED(12, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)) * 1.5f); }
  goto tail_ra;

  KIT_LABEL(0x09d2cb34);
  // The same effect as the arm before, but its cue follows the motion speed: at speed 2.0 it is
  // frame 4 instead of frame 2.
  EM54_AT(13, speed_scaled_two(reg(R_S0))) {
    EM54_GATED(14, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)) * 1.5f);
  }
  goto tail_ra;

  KIT_LABEL(0x09d2cb9c);
  EM54_AT(15, 60.0f) { EM54_GATED(16, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)) * 1.5f); }
  goto tail_ra;

  // Frame 26, or else 76: one call at most.
  KIT_LABEL(0x09d2cbe4);
  EM54_AT(17, 26.0f) { goto cbe4_fire; }
  EM54_AT(18, 76.0f) { goto cbe4_fire; }
  goto tail_ra;
// Reached only by the gotos above. The second test is not even made when the first succeeds, which
// keeps two passed frames in one pass from spawning twice.
cbe4_fire:
  EM54_GATED(19, em54_spawn_effects_at_joint_b, 9, 0, size_of(reg(R_S0)));
  goto tail_ra;

  KIT_LABEL(0x09d2cc3c);
  // Three independent cues. The first two differ in kind and scale, 7 at ten times the size and 12
  // at twelve times; the third hands the actor's position by address to a task object, with 2 as
  // its last argument where the gated cues pass 4.
  EM54_AT(20, 8.0f) { EM54_GATED(21, em54_spawn_effects_at_joint_a, 1, 7, size_of(reg(R_S0)) * 10.0f); }
  EM54_AT(22, 66.0f) { EM54_GATED(23, em54_spawn_effects_at_joint_a, 1, 12, size_of(reg(R_S0)) * 12.0f); }
  EM54_AT(24, 70.0f) { KIT_CALL_NOADDR_WITH(25, game_task::spawn_task_object_07,
                                            psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0),
                                            kit::add(reg(R_S0), GAME_ACTOR_POSITION), 2); }
  goto tail_ra;

  KIT_LABEL(0x09d2ccf8);
  EM54_AT(26, 8.0f) { EM54_GATED(27, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  KIT_LABEL(0x09d2cd34);
  EM54_AT(28, 4.0f) { EM54_GATED(29, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  KIT_LABEL(0x09d2cd70);
  EM54_AT(30, 4.0f) { EM54_GATED(31, em54_spawn_effects_at_joint_a, 1, 7, size_of(reg(R_S0)) * 10.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2cdb8);
  // Joints 8 and 13 take the same kind and scale, 18 frames apart.
  EM54_AT(32, 18.0f) { EM54_JOINT(33, 8, 3, 8.0f); }
  EM54_AT(34, 36.0f) { EM54_JOINT(35, 13, 3, 8.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2ce38);
  // This arm and the next have the same body but separate addresses, because the table can name
  // each of them; a change meant for both must be made twice.
  EM54_AT(36, speed_scaled_two(reg(R_S0))) { EM54_CLASS14(37, 2, 26, size_of(reg(R_S0)) * 1.5f); }
  goto tail_ra;

  KIT_LABEL(0x09d2ce9c);
  EM54_AT(38, speed_scaled_two(reg(R_S0))) { EM54_CLASS14(39, 2, 26, size_of(reg(R_S0)) * 1.5f); }
  goto tail_ra;

  KIT_LABEL(0x09d2cf00);
  EM54_AT(40, 46.0f) { EM54_CLASS14(41, 2, 27, size_of(reg(R_S0)) * 2.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2cf44);
  // The first cue passes the bare number 11 and no size, while the second scales joint 1's effect
  // by ten times the actor's size.
  EM54_AT(42, 16.0f) { KIT_CALL_NOADDR_WITH(43, em54_spawn_own_objects, reg(R_S0), 11); }
  EM54_AT(44, 30.0f) { EM54_JOINT(45, 1, 7, 10.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2cfb0);
  EM54_AT(46, 24.0f) { EM54_CLASS14(47, 1, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  // The kind byte chooses one of two like ways: the class's answer at +88 (kinds 54 and 60) or at
  // +92, which gates the second cue only.
  KIT_LABEL(0x09d2cfe8);
  if (kind_54_or_60(reg(R_S0))) {
    // The macro ends with a goto, so control never runs on into the second expansion below. Its
    // call numbers are pasted from the prefix: 48 gives 480 to 486 and 49 gives 490 to 496, clear
    // of the plain numbers, which end at 173.
    EM54_GATED_CUES(48, 88);
  }
  EM54_GATED_CUES(49, 92);
  KIT_LABEL(0x09d2d158);
  // Other kinds leave before any frame test is made, so this motion gives them no cue from the
  // arm, though the shared steps before the jump have already run.
  if (!kind_64_or_65(reg(R_S0))) goto tail_ra;
  EM54_AT(55, 4.0f) { EM54_GATED(56, em54_spawn_effects_at_joint_b, 1, 29, size_of(reg(R_S0))); }
  EM54_AT(57, 6.0f) { EM54_GATED(58, em54_spawn_effects_at_joint_b, 1, 25, size_of(reg(R_S0))); }
  EM54_AT(59, 8.0f) {
    // Kind 64 asks for number 36. The check at the head of the arm lets only 64 and 65 through, so
    // 29 belongs to kind 65 alone.
    KIT_CALL_NOADDR_WITH(60, em54_spawn_own_objects, reg(R_S0),
                         psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 64 ? 36u : 29u);
  }
  goto tail_ra;

  KIT_LABEL(0x09d2d224);
  if (!kind_64_or_65(reg(R_S0))) goto tail_ra;
  EM54_AT(61, 16.0f) { EM54_JOINT(62, 1, 7, 10.0f); }
  goto tail_ra;

  // From frame 220 on, on every pass.
  KIT_LABEL(0x09d2d27c);
  // Uses the reached test, so the call repeats on each pass for as long as the motion stays at
  // frame 220 or later. The record (30, 30, 200) is written anew at sp + 48 every time.
  EM54_FROM(63, 220.0f) { EM54_BEHAVIOUR(64, 48, 30.0f, 30.0f, 200.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2d2d0);
  if (!kind_64_or_65(reg(R_S0))) goto tail_ra;
  // The same speed-scaled cue as in the earlier arm, but limited to the two kinds and at the plain
  // size without the factor 1.5.
  EM54_AT(65, speed_scaled_two(reg(R_S0))) {
    EM54_GATED(66, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)));
  }
  goto tail_ra;

  KIT_LABEL(0x09d2d340);
  if (!kind_64_or_65(reg(R_S0))) goto tail_ra;
  // The tests are not in frame order: 40 comes before 32. Each stands alone, so the order counts
  // only on a pass in which both succeed.
  EM54_AT(67, 40.0f) { EM54_CLASS14(68, 2, 30, size_of(reg(R_S0)) * 1.5f); }
  EM54_AT(69, 32.0f) { KIT_CALL_NOADDR_WITH(70, em54_spawn_own_objects, reg(R_S0), 30); }
  goto tail_ra;

  // Bit 0 of +696 cuts off the cues after the first.
  KIT_LABEL(0x09d2d3c0);
  if (!kind_64_or_65(reg(R_S0))) goto tail_ra;
  EM54_AT(71, 122.0f) {
    // Action number 32 asks for 31 and every other action for 5, so the one motion serves more
    // than one action.
    KIT_CALL_NOADDR_WITH(72, em54_spawn_own_objects, reg(R_S0),
                         psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 32 ? 31u : 5u);
  }
  // Tested after the cue at frame 122 and again on each pass, so a bit that becomes set between
  // frames 122 and 162 still stops the later cues.
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) & 1) != 0) goto tail_ra;
  EM54_AT(73, 124.0f) {
    EM54_CLASS14(74, 2, 32, size_of(reg(R_S0)) + size_of(reg(R_S0)));
  }
  EM54_AT(75, 162.0f) { EM54_JOINT(76, 18, 12, 8.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2d4ac);
  // This arm and the three after it have the same shape and differ only in the frame and the
  // number passed: 5 and 6 at frame 32, 12 at frame 60, 17 at frame 90.
  EM54_AT(77, 32.0f) { KIT_CALL_NOADDR_WITH(78, em54_spawn_own_objects, reg(R_S0), 5); }
  goto tail_ra;

  KIT_LABEL(0x09d2d4dc);
  EM54_AT(79, 32.0f) { KIT_CALL_NOADDR_WITH(80, em54_spawn_own_objects, reg(R_S0), 6); }
  goto tail_ra;

  KIT_LABEL(0x09d2d50c);
  EM54_AT(81, 60.0f) { KIT_CALL_NOADDR_WITH(82, em54_spawn_own_objects, reg(R_S0), 12); }
  goto tail_ra;

  KIT_LABEL(0x09d2d53c);
  EM54_AT(83, 90.0f) { KIT_CALL_NOADDR_WITH(84, em54_spawn_own_objects, reg(R_S0), 17); }
  goto tail_ra;

  // The speed-scaled frame 2, or else 60: one call at most.
  KIT_LABEL(0x09d2d56c);
  // At speed 1.0 the first cue is frame 2. The scaling applies to that cue only; the second stays
  // at frame 60 whatever the speed.
  EM54_AT(85, speed_scaled_two(reg(R_S0))) { goto d56c_fire; }
  EM54_AT(86, 60.0f) { goto d56c_fire; }
  goto tail_ra;
d56c_fire:
  EM54_GATED(87, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)));
  goto tail_ra;

  // Frame 24: task object 09 for kinds 54 and 60 (t0 = 1 in areas 11 and 21), else task object 28.
  KIT_LABEL(0x09d2d5e4);
  if (kind_54_or_60(reg(R_S0))) {
    EM54_AT(88, 24.0f) {
      {
        // The area number is read from the game state when the cue fires, and t0 becomes 1 for
        // areas 11 and 21 only.
        const u32 area = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
        reg(R_T0) = area == 11 || area == 21 ? 1u : 0u;
        // Scales 131 by the motion speed; the fraction is dropped when it goes into t3, so speed
        // 1.5 gives 196.5 and passes 196.
        guest_regs.f[0] = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * 131.0f;
      }
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 37;
      reg(R_A3) = 18;
      // Integer arguments after the fourth go in t0 to t3, so this call fills eight registers. t0
      // was set above and must not be overwritten before the call.
      reg(R_T1) = 0x2000;
      reg(R_T2) = 0;
      reg(R_T3) = kit::trunc_w(guest_regs.f[0]);
      KIT_CALL_NOADDR(89, game_task::spawn_task_object_09);
    }
    // Leaves here even when the frame test failed, so kinds 54 and 60 never reach the other
    // object's test below.
    goto tail_ra;
  }
  // The remaining kinds have their cue at the same frame, but the call takes six arguments,
  // neither the area nor the motion speed among them.
  EM54_AT(90, 24.0f) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 15;
    reg(R_A3) = 0;
    reg(R_T0) = 0x2000;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(91, game_task::spawn_task_object_28);
  }
  goto tail_ra;

  // The speed-scaled cue, then at frame 52 two objects on the ground 400 x +552 in front of the
  // actor (the offset at +64, the angle at +172, the point at +80).
  KIT_LABEL(0x09d2d70c);
  EM54_AT(92, speed_scaled_two(reg(R_S0))) {
    EM54_GATED(93, em54_spawn_effects_at_joint_a, 1, 7, size_of(reg(R_S0)) * 10.0f);
  }
  // The frame test is written out because a failure must leave the arm: everything after it
  // belongs to this one cue.
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 52.0f;
  KIT_CALL_NOADDR(94, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto tail_ra;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(95, eboot::actor_id666_matches_record);
  // A second gate, asked only once the frame has passed; an answer of zero ends the arm with
  // nothing placed.
  if (reg(R_V0) == 0) goto tail_ra;
  {
    const u32 a = reg(R_S0), sp = reg(R_SP);
    const f32 h = psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT);
    // The actor may be at most 1000 above the ground height: with ground at 400, a height of 1400
    // passes and 1401 leaves. Written as a negated comparison, it also leaves when either value is
    // not a number.
    if (!(psp_load_float(a + GAME_ACTOR_POSITION_Y) <= h + 1000.0f)) goto tail_ra;
    // The distance grows with the third float of the size field: 1.0 gives 400, 1.5 gives 600. It
    // is stored as the z part of an offset whose x and y are zero.
    const f32 d = psp_load_float(a + GAME_ACTOR_SIZE + 8) * 400.0f;
    psp_store_float(sp + 64, 0.0f);
    psp_store_float(sp + 68, 0.0f);
    psp_store_float(sp + 72, d);
    const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_YAW)));
    // Turns the angle, with 65536 units to a full turn, into radians by way of degrees: 16384
    // gives 90, then 0.25, then about 1.5708. The steps are kept in this order because merging the
    // factors could change the last bits of the result.
    const f32 theta = yaw * 360.0f / 65536.0f / 360.0f * TWO_PI;
    psp_store_float(sp + 172, theta);
    const f32 s = eboot::pulse::vfpu_trig(eboot::pulse::VSIN, theta);
    const f32 c = eboot::pulse::vfpu_trig(eboot::pulse::VCOS, theta);
    // The parts are loaded before any is written back, since the new x and the new z each need
    // both old values.
    const f32 x = psp_load_float(sp + 64), y = psp_load_float(sp + 68), z = psp_load_float(sp + 72);
    const u32 w = psp_load_u32(sp + 76);
    // A turn about the vertical axis. With x = 0 it reduces to (d sin, 0, d cos): a distance of
    // 400 at a quarter turn gives about (400, 0, 0), at angle zero (0, 0, 400).
    psp_store_float(sp + 64, x * c + z * s);
    psp_store_float(sp + 68, y);
    psp_store_float(sp + 72, z * c - x * s);
    psp_store_u32(sp + 76, w);
    psp_store_float(sp + 80, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(sp + 64));
    // The height comes from the ground, not from the actor, so the point lies on the ground even
    // when the actor is above it.
    psp_store_float(sp + 84, h);
    psp_store_float(sp + 88, psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 72));
    reg(R_A0) = kit::add(sp, 80);
    // Only the low 16 bits of the angle are passed, which drops whole turns: 0x14000 becomes
    // 0x4000. The sine and cosine above used the full signed word.
    reg(R_A1) = psp_load_u32(a + GAME_ACTOR_YAW) & 0xFFFF;
    reg(R_A2) = 17;
    reg(R_A3) = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[12] = GROUND_POINT_SIZE;
  }
  KIT_CALL_NOADDR(96, game_sub::managed_object_spawn_class_c);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  // The second object takes its point from the same address as the first, so sp + 80 must not be
  // reused between the two calls.
  reg(R_A2) = kit::add(reg(R_SP), 80);
  reg(R_A3) = 30;
  KIT_CALL_NOADDR(97, game_task::spawn_task_object_12);
  goto tail_ra;

  KIT_LABEL(0x09d2d8b8);
  EM54_AT(98, 50.0f) { KIT_CALL_NOADDR_WITH(99, em54_spawn_own_objects, reg(R_S0), 2); }
  EM54_AT(100, 56.0f) { EM54_JOINT(101, 1, 12, 8.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2d924);
  EM54_AT(102, 42.0f) { KIT_CALL_NOADDR_WITH(103, em54_spawn_own_objects, reg(R_S0), 18); }
  // The speed-scaled cue stands between the fixed cues at frames 42 and 64, and at ordinary speeds
  // it comes first in the motion. The order of the tests here is not the order in time.
  EM54_AT(104, speed_scaled_two(reg(R_S0))) {
    EM54_GATED(105, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)));
  }
  EM54_AT(106, 64.0f) { EM54_GATED(107, em54_spawn_effects_at_joint_a, 1, 7, size_of(reg(R_S0)) * 10.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2d9e8);
  // Joint 31, point 8, staging at +156. With action number 30 the arm asks for 34 at frame 48 and
  // 32 at frame 54, and adds the sound and the class-32 effect at frame 46; with any other action
  // it asks for 3 and 13 and has no cue at 46. The cues at 56 and 60 are tested first and serve
  // both. The prefix 11 makes the call numbers 1100 to 1114.
  EM54_TWIN(11, 31, 8, 30, 34, 32, 3, 13, 156);

  KIT_LABEL(0x09d2db94);
  // The counterpart on joint 26 and point 13, with its staging at +140: action number 31 picks 35
  // and 33, any other action 4 and 15. The macro ends in a goto, so neither twin runs on into the
  // arm below it.
  EM54_TWIN(12, 26, 13, 31, 35, 33, 4, 15, 140);

  KIT_LABEL(0x09d2dd40);
  // Numbers 19, 20 and 21 are asked for one by one, the first two only 2 frames apart, so a pass
  // that covers both frames makes both calls. The cues at frames 6 and 48 are tested after them
  // though they come earlier in the motion.
  EM54_AT(130, 50.0f) { KIT_CALL_NOADDR_WITH(131, em54_spawn_own_objects, reg(R_S0), 19); }
  EM54_AT(132, 52.0f) { KIT_CALL_NOADDR_WITH(133, em54_spawn_own_objects, reg(R_S0), 20); }
  EM54_AT(134, 82.0f) { KIT_CALL_NOADDR_WITH(135, em54_spawn_own_objects, reg(R_S0), 21); }
  EM54_AT(136, 6.0f) { EM54_JOINT(137, 1, 7, 10.0f); }
  EM54_AT(138, 48.0f) { EM54_CLASS14(139, 3, 31, size_of(reg(R_S0)) * 1.5f); }
  goto tail_ra;

  KIT_LABEL(0x09d2de38);
  // Built like the arm above with 22, 23 and 24 at the same frames, but not a copy: the cue at
  // frame 6 goes through the gated spawner, and the class-14 effect comes at frame 60 on point 2
  // instead of frame 48 on point 3.
  EM54_AT(140, 50.0f) { KIT_CALL_NOADDR_WITH(141, em54_spawn_own_objects, reg(R_S0), 22); }
  EM54_AT(142, 52.0f) { KIT_CALL_NOADDR_WITH(143, em54_spawn_own_objects, reg(R_S0), 23); }
  EM54_AT(144, 82.0f) { KIT_CALL_NOADDR_WITH(145, em54_spawn_own_objects, reg(R_S0), 24); }
  EM54_AT(146, 6.0f) { EM54_GATED(147, em54_spawn_effects_at_joint_a, 1, 7, size_of(reg(R_S0)) * 10.0f); }
  EM54_AT(148, 60.0f) { EM54_CLASS14(149, 2, 31, size_of(reg(R_S0)) * 1.5f); }
  goto tail_ra;

  KIT_LABEL(0x09d2df34);
  EM54_AT(150, 20.0f) { EM54_JOINT(151, 1, 7, 8.0f); }
  goto tail_ra;

  // Frame 22, or else 70: one call at most.
  KIT_LABEL(0x09d2df78);
  EM54_AT(152, 22.0f) { goto df78_fire; }
  EM54_AT(153, 70.0f) { goto df78_fire; }
  goto tail_ra;
// Both gotos meet here, so the spawner's arguments are written once for the two frames.
df78_fire:
  EM54_GATED(154, em54_spawn_effects_at_joint_b, 1, 0, size_of(reg(R_S0)));
  goto tail_ra;

  KIT_LABEL(0x09d2dfd0);
  // The one arm that uses joint 11; otherwise the call matches the one just above, at the plain
  // actor size.
  EM54_AT(155, 16.0f) { EM54_GATED(156, em54_spawn_effects_at_joint_b, 11, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  KIT_LABEL(0x09d2e00c);
  EM54_AT(157, 60.0f) { EM54_JOINT(158, 1, 12, 8.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2e050);
  EM54_AT(159, 420.0f) { EM54_CLASS14(160, 0, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  // Frame 190, then from frame 228 on, on every pass.
  KIT_LABEL(0x09d2e088);
  EM54_AT(161, 190.0f) { EM54_CLASS14(162, 0, 0, size_of(reg(R_S0))); }
  // The record is the one used from frame 220 in the earlier arm with the sign of x turned, (-30,
  // 30, 200), and it is kept at sp + 32 instead of sp + 48.
  EM54_FROM(163, 228.0f) { EM54_BEHAVIOUR(164, 32, -30.0f, 30.0f, 200.0f); }
  goto tail_ra;

  KIT_LABEL(0x09d2e110);
  // Same call as in the neighbouring arms, point 0 and variant 0 at the actor's size; only the
  // frame differs: 420, 190, 134 and 60.
  EM54_AT(165, 134.0f) { EM54_CLASS14(166, 0, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  KIT_LABEL(0x09d2e148);
  EM54_AT(167, 60.0f) { EM54_CLASS14(168, 0, 0, size_of(reg(R_S0))); }
  goto tail_ra;

  KIT_LABEL(0x09d2e180);
  EM54_AT(169, 90.0f) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 13;
    reg(R_A2) = 0;
    // A fixed size: this effect does not grow with the actor, unlike the class-14 effects of the
    // arms above.
    guest_regs.f[12] = 4.0f;
    KIT_CALL_NOADDR(170, game_sub::spawn_class0d_at_entity_scaled);
  }
  goto tail_ra;

  KIT_LABEL(0x09d2e1bc);
  EM54_AT(171, speed_scaled_two(reg(R_S0))) {
    // Fills the quad before the call, whose fifth argument is the address sp + 80. The size 1.5 is
    // passed as it stands, without the actor's size.
    zero_quad_via(reg(R_SP), 124);
    EM54_CLASS14_B(172, 8, 1.5f);
  }
  goto tail_ra;

  // The last arm: its spawner returns straight into the tail.
  KIT_LABEL(0x09d2e254);
  // Written out in full because this arm has no goto after its spawner: control falls from the
  // call straight into the tail.
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 6.0f;
  KIT_CALL_NOADDR(173, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto tail_ra;
  zero_quad_via(reg(R_SP), 108);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 30;
  reg(R_A3) = 8;
  reg(R_T0) = kit::add(reg(R_SP), 80);
  guest_regs.f[12] = 1.5f;
  // The one call in the step that names its own address. The return address is that address plus
  // 8, past the call and its delay slot, which is 0x09d2e2c4, listed among the entries, so a
  // return to it must find the reload of ra.
  KIT_CALL(0x09d2e2bc, game_sub::spawn_class14_at_entity_point_b);  // its return is the tail, 0x09d2e2c4
// The common way out of the arms: ra is reloaded from the frame, then control falls into the part
// that closes it. An arm that jumped to tail instead would return through whatever its last call
// had left in ra.
tail_ra:
  KIT_FRAME_RELOAD_RA();
tail:
  KIT_LABEL(0x09d2e2c8);
  // Expects ra to be loaded already, as both ways in have done, and deals with the rest of the
  // frame before the return.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
