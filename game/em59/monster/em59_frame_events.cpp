// The em59 monster's motion-frame events: for the motion layer 0 plays, the events of given frames
// (ground effects under joints, effects at body points, impacts with a class-0x11 object and a
// task object 07, em59 task objects), after a periodic class-0x1c effect for a set of motions;
// and the four small effect routines they use. Main thread only, while em59 holds the monster
// slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_geometry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;

// Turns the frames of the monster's motion into effects and task objects. The main routine copies
// the motion id into the monster's cue field, leaves early for five byte pairs, runs the periodic
// effect and then jumps by the cue code to a label, where each event asks whether layer 0 has
// reached its frame and, if so, loads registers and calls a spawner. The event macros lean on s0
// holding the monster and on the vector slots of the main routine's frame. The smaller routines
// add a height limit or an offset before they spawn, and hand their arguments on in registers.
constexpr f32 GROUNDED_WITHIN = 1000.0f;
constexpr u32 IMPACT_VARIANT = 3;
constexpr u32 PERIODIC_CODES[] = {1001, 1002, 1005, 1006, 1007, 1020, 1031, 1032, 1033, 1034, 1035, 1044, 1048, 1053, 1070, 1075};
constexpr u32 PERIODIC_FLAG = 0x20, PERIODIC_EVERY = 45, PERIODIC_KIND = 13;
constexpr f32 PERIODIC_SIZE = 2.0f;
// The events' frame: the offset vector at +16, the impact position at +32, s0 (the monster) +48,
// ra +60 (its slots chosen here).
constexpr u32 EVENTS_FRAME = 64, OFFSET_SLOT = 16, IMPACT_SLOT = 32;
constexpr u32 IMPACT_A2 = 10;
constexpr f32 IMPACT_SIZE = 1.0f;
// The offset effect's frame: f20 +0, s0 (the monster) +4, s1 (the joint) +8, s2 (the kind) +12,
// s3 (the offset) +16, ra +28, the joint's position at +32 and the effect's at +48 (chosen here).
constexpr u32 OFFSET_FRAME = 64, JOINT_SLOT = 32, EFFECT_SLOT = 48;

// Written as a negated greater-than, so the limit itself counts as grounded, as does a height
// below the ground: with ground 200, 1200 passes and 1201 doesn't. A NaN height would pass too,
// which a plain less-or-equal would change.
bool grounded(u32 m) {
  return !(psp_load_float(m + GAME_ACTOR_POSITION_Y) > psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) + GROUNDED_WITHIN);
}

// Fills the four argument registers and nothing else, so it has to come straight before the spawn
// call: a call in between may overwrite them. a2 is the address of the monster's own position, not
// a copy of it.
void impact_args(u32 m) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = m;
  reg(R_A2) = kit::add(m, GAME_ACTOR_POSITION);
  reg(R_A3) = IMPACT_VARIANT;
}

bool periodic_code(u32 code) {
  for (const u32 c : PERIODIC_CODES) {
    if (code == c) return true;
  }
  return false;
}

}  // namespace

// 0x09d25390 em59_ground_effect_at_joint_offset: a0 the monster, a1 the joint, a2 the kind (low
// byte), a3 the offset vector, f12 the size factor; the class-0x0d effect on the ground at the
// joint plus the offset turned by the yaw and scaled by the monster's size.
constexpr kit::frame_layout EM59_GROUND_EFFECT_AT_JOINT_OFFSET_FRAME{OFFSET_FRAME, {{R_RA, 28}, {R_S3, 16}, {R_S2, 12},
                                                                                    {R_S1, 8}, {R_S0, 4},
                                                                                    {kit::float_reg(20), 0}}};
KIT_BODY(em59_ground_effect_at_joint_offset) {
  KIT_BEGIN(em59_ground_effect_at_joint_offset);
  KIT_FRAME_OPEN(EM59_GROUND_EFFECT_AT_JOINT_OFFSET_FRAME);
  // The arguments move to saved registers because the two calls that follow may overwrite a0 to a3
  // and f12, and they are needed after both. a0 itself still holds the monster for the first call.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_SP), JOINT_SLOT);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    {
      const u32 m = reg(R_S0), j = reg(R_SP) + JOINT_SLOT, e = reg(R_SP) + EFFECT_SLOT, v = reg(R_S3);
      const f32 x = psp_load_float(v), y = psp_load_float(v + 4), z = psp_load_float(v + 8);
      const f32 theta = geometry::yaw_radians(psp_load_u32(m + GAME_ACTOR_YAW));
      const f32 c = geometry::vfpu_cos(theta), s = geometry::vfpu_sin(theta);
      // Turns the offset about the vertical axis; y stays out of it. An offset of (0, 0, 200)
      // gives tx 0 and tz 200 at angle 0, and tx 200 and tz 0 at a quarter turn, where c is 0 and
      // s is 1.
      const f32 tx = c * x + s * z, tz = c * z - s * x;
      psp_store_float(e, psp_load_float(j) + psp_load_float(m + GAME_ACTOR_SIZE) * tx);
      // The joint gives x and z but not the height, which starts from the ground: a raised joint
      // still leaves its effect at ground level. With ground 20 and an offset y of 0 the effect is
      // at 20, whatever the joint's y.
      psp_store_float(e + 4, psp_load_float(m + GAME_ACTOR_SIZE + 4) * y + psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_float(e + 8, psp_load_float(j + 8) + psp_load_float(m + GAME_ACTOR_SIZE + 8) * tz);
    }
    reg(R_A0) = kit::add(reg(R_SP), EFFECT_SLOT);
    reg(R_A1) = reg(R_S2) & 0xFF;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * guest_regs.f[20];
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d254d8 em59_ground_effect_if_grounded: a0 the monster, a1 the joint, a2 the kind, a3 the
// flag (low byte: the impact's task object too), f12 the size; nothing higher than 1000 above the
// ground. 16-byte frame (its slots chosen here): s0 (the monster) +0, s1 (the flag) +4, ra +12.
constexpr kit::frame_layout EM59_GROUND_EFFECT_IF_GROUNDED_FRAME{
    16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em59_ground_effect_if_grounded) {
  KIT_BEGIN(em59_ground_effect_if_grounded);
  KIT_FRAME_OPEN(EM59_GROUND_EFFECT_IF_GROUNDED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  if (grounded(reg(R_S0))) {
    // a0, a1, a2 and f12 go on just as the caller set them, so nothing before this call may change
    // them.
    KIT_CALL_NOADDR(1, em59_ground_effect_at_joint);
    if ((reg(R_S1) & 0xFF) != 0) {
      impact_args(reg(R_S0));
      KIT_CALL_NOADDR(2, game_task::spawn_task_object_07);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25550 em59_point_effect_if_grounded: a0 the monster, a1 the point, a2 the flags, a3 the flag
// (the impact's task object too), f12 the size; nothing higher than 1000 above the ground. 16-byte
// frame (its slots chosen here): s0 (the monster) +0, s1 (the flag) +4, ra +12.
constexpr kit::frame_layout EM59_POINT_EFFECT_IF_GROUNDED_FRAME{
    16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em59_point_effect_if_grounded) {
  KIT_BEGIN(em59_point_effect_if_grounded);
  KIT_FRAME_OPEN(EM59_POINT_EFFECT_IF_GROUNDED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  if (grounded(reg(R_S0))) {
    reg(R_A1) = reg(R_A1) & 0xFF;
    reg(R_A2) = reg(R_A2) & 0xFF;
    // Scaled here, so callers pass the bare size: 1.0 on a monster of size 1.2 spawns at 1.2. A
    // caller that scaled first would count the monster's size twice.
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE);
    KIT_CALL_NOADDR(1, game_sub::spawn_class14_at_entity_point);
    if ((reg(R_S1) & 0xFF) != 0) {
      impact_args(reg(R_S0));
      KIT_CALL_NOADDR(2, game_task::spawn_task_object_07);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d255d8 em59_periodic_class1c_by_motion: a0 the monster, a1 the motion code (signed 16 bits);
// every 45th frame of the GameState counter, for 16 motions, with the motion flag 0x20 set.
// 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_PERIODIC_CLASS1C_BY_MOTION_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_periodic_class1c_by_motion) {
  KIT_BEGIN(em59_periodic_class1c_by_motion);
  KIT_FRAME_OPEN(EM59_PERIODIC_CLASS1C_BY_MOTION_FRAME);
  // The code is sign-extended, so a negative one becomes a large unsigned value that matches no
  // entry. The counter belongs to the game and not to the motion: a motion that starts at count
  // 100 gets its first effect at 135, if it lasts that long. The count is read as 16 bits, so when
  // it wraps, 0 follows 65520 after 16 frames and that interval is short.
  if (periodic_code(kit::sext16(reg(R_A1) & 0xFFFF)) &&
      (psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_FLAG) != 0 &&
      psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % PERIODIC_EVERY == 0) {
    reg(R_A1) = PERIODIC_KIND;
    guest_regs.f[12] = PERIODIC_SIZE * psp_load_float(reg(R_A0) + GAME_ACTOR_SIZE);
    KIT_CALL_NOADDR(1, game_sub::spawn_class1c_on_entity_entry);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The event forms, on the monster in s0; each event's calls without a site are numbered N0 to
// N9. AT tests a frame of layer 0; ANY2/ANY4 test frames in order, the first that holds ending the
// tests; the action follows as the statement after the test.
#define EM59_AT_CALL(N, F)                                         \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);            \
  reg(R_A1) = 0;                                                   \
  guest_regs.f[12] = (F);                                          \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// Ends in an open if, so it governs exactly one statement; the actions are wrapped in do-while to
// be one. The digit is pasted on: event 10 tests with call 100 and acts with 105, clear of the
// plain calls 1 to 6. Give a new event a number not used yet.
#define EM59_AT(N, F) \
  EM59_AT_CALL(N##0, F); \
  if (reg(R_V0) != 0)
// The second frame is tested when the first gave 0, and v0 then holds the result of the last test
// made, which the closing if reads. The action runs at most once per pass even if both windows
// would hold.
#define EM59_ANY2(N, F1, F2)                              \
  EM59_AT_CALL(N##0, F1);                                 \
  if (reg(R_V0) == 0) {                                   \
    EM59_AT_CALL(N##1, F2);                               \
  }                                                       \
  if (reg(R_V0) != 0)
#define EM59_ANY3(N, F1, F2, F3)                          \
  EM59_AT_CALL(N##0, F1);                                 \
  if (reg(R_V0) == 0) {                                   \
    EM59_AT_CALL(N##1, F2);                               \
    if (reg(R_V0) == 0) {                                 \
      EM59_AT_CALL(N##2, F3);                             \
    }                                                     \
  }                                                       \
  if (reg(R_V0) != 0)
#define EM59_ANY4(N, F1, F2, F3, F4)                      \
  EM59_AT_CALL(N##0, F1);                                 \
  if (reg(R_V0) == 0) {                                   \
    EM59_AT_CALL(N##1, F2);                               \
    if (reg(R_V0) == 0) {                                 \
      EM59_AT_CALL(N##2, F3);                             \
      if (reg(R_V0) == 0) {                               \
        EM59_AT_CALL(N##3, F4);                           \
      }                                                   \
    }                                                     \
  }                                                       \
  if (reg(R_V0) != 0)
#define EM59_G(N, J, K, S)                                          \
  do {                                                              \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = (J);                                                \
    reg(R_A2) = (K);                                                \
    guest_regs.f[12] = (S);                                         \
    KIT_CALL_NOADDR(N##5, em59_ground_effect_at_joint);             \
  } while (0)
// Builds the vector in the main routine's frame, where it stays valid through the call; its 16
// bytes end where the impact position starts. Just z is set, so D is a distance along the
// direction given by the yaw, scaled by the monster's size.
#define EM59_O(N, J, K, D, S)                                       \
  do {                                                              \
    psp_store_float(reg(R_SP) + OFFSET_SLOT, 0.0f);                 \
    psp_store_float(reg(R_SP) + OFFSET_SLOT + 4, 0.0f);             \
    psp_store_float(reg(R_SP) + OFFSET_SLOT + 8, (D));              \
    psp_store_float(reg(R_SP) + OFFSET_SLOT + 12, 0.0f);            \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = (J);                                                \
    reg(R_A2) = (K);                                                \
    reg(R_A3) = kit::add(reg(R_SP), OFFSET_SLOT);                   \
    guest_regs.f[12] = (S);                                         \
    KIT_CALL_NOADDR(N##5, em59_ground_effect_at_joint_offset);      \
  } while (0)
#define EM59_GG(N, J, K, T, S)                                      \
  do {                                                              \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = (J);                                                \
    reg(R_A2) = (K);                                                \
    reg(R_A3) = (T);                                                \
    guest_regs.f[12] = (S);                                         \
    KIT_CALL_NOADDR(N##5, em59_ground_effect_if_grounded);          \
  } while (0)
// Multiplies by the monster's size itself, because it goes straight to the spawner: 1.5 on a size
// of 1.2 gives 1.8. EM59_PG leaves that to the routine it calls.
#define EM59_P(N, P, F, S)                                          \
  do {                                                              \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = (P);                                                \
    reg(R_A2) = (F);                                                \
    guest_regs.f[12] = (S) * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE); \
    KIT_CALL_NOADDR(N##5, game_sub::spawn_class14_at_entity_point); \
  } while (0)
#define EM59_PG(N, P, F, T, S)                                      \
  do {                                                              \
    reg(R_A0) = reg(R_S0);                                          \
    reg(R_A1) = (P);                                                \
    reg(R_A2) = (F);                                                \
    reg(R_A3) = (T);                                                \
    guest_regs.f[12] = (S);                                         \
    KIT_CALL_NOADDR(N##5, em59_point_effect_if_grounded);           \
  } while (0)
#define EM59_T(N, K)                                                \
  do {                                                              \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);              \
    reg(R_A1) = reg(R_S0);                                          \
    reg(R_A2) = (K);                                                \
    KIT_CALL_NOADDR(N##5, game_task::spawn_task_object_em59);       \
  } while (0)
// Its own calls take the digits 6 to 9, after the 5 used by the nested ground effect. The joint is
// read into the impact slot and its height replaced by the ground's, so the impact sits level with
// the ground under the joint. The record match here decides on the class-0x11 object alone; the
// ground effect call and the task object call are made either way.
#define EM59_SLAM(N, J, K, S)                                                              \
  do {                                                                                     \
    EM59_G(N, J, K, S);                                                                    \
    reg(R_A0) = reg(R_S0);                                                                 \
    reg(R_A1) = kit::add(reg(R_SP), IMPACT_SLOT);                                          \
    reg(R_A2) = (J);                                                                       \
    KIT_CALL_NOADDR(N##6, eboot::model_joint_position_get);                                \
    psp_store_float(reg(R_SP) + IMPACT_SLOT + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)); \
    reg(R_A0) = reg(R_S0);                                                                 \
    KIT_CALL_NOADDR(N##7, eboot::actor_id666_matches_record);                              \
    if (kit::sext8(reg(R_V0) & 0xFF) != 0) {                                               \
      reg(R_A0) = kit::add(reg(R_SP), IMPACT_SLOT);                                        \
      reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF;                       \
      reg(R_A2) = IMPACT_A2;                                                               \
      reg(R_A3) = 0;                                                                       \
      guest_regs.f[12] = IMPACT_SIZE;                                                      \
      KIT_CALL_NOADDR(N##8, game_sub::spawn_class11_at_position);                          \
    }                                                                                      \
    impact_args(reg(R_S0));                                                                \
    KIT_CALL_NOADDR(N##9, game_task::spawn_task_object_07);                                \
  } while (0)

// 0x09d25700 em59_motion_frame_events: a0 the monster; no result.
constexpr kit::frame_layout EM59_MOTION_FRAME_EVENTS_FRAME{
    EVENTS_FRAME, {{R_RA, 60}, {R_S0, 48}}};
KIT_BODY(em59_motion_frame_events) {
  KIT_BEGIN(em59_motion_frame_events);
  KIT_FRAME_OPEN(EM59_MOTION_FRAME_EVENTS_FRAME);
  reg(R_S0) = reg(R_A0);
  // The cue field is brought up to date before the early exits, so it follows the motion id even
  // on a pass that spawns nothing. The code below reads the field and not the id.
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S0) + EM59_MONSTER_CUE_MOTION))) {
    psp_store_u16(reg(R_S0) + EM59_MONSTER_CUE_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  // Each of the pairs (2, 25) to (2, 29) ends the pass here, before the periodic effect as well as
  // the frame events. The arguments are loaded again for each test because the call before may
  // have changed them.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 25;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 26;
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 27;
  KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 28;
  KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 29;
  KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
  if (reg(R_V0) == 1) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + EM59_MONSTER_CUE_MOTION));
  KIT_CALL_NOADDR(6, em59_periodic_class1c_by_motion);
  {
    // Read again from the monster, as the call above may have changed the registers. The variable
    // lives in its own block: the jumps to done from above would otherwise pass its initialisation
    // into its scope, which C++ forbids.
    const u32 code = kit::sext16(psp_load_u16(reg(R_S0) + EM59_MONSTER_CUE_MOTION));
    if (code == 1003) goto m1003;
    if (code == 1004) goto m1004;
    if (code == 1007) goto m1007;
    if (code == 1009) goto m1009;
    if (code == 1010) goto m1010;
    if (code == 1011) goto m1011;
    if (code == 1016) goto m1016;
    if (code == 1017) goto m1017;
    if (code == 1018) goto m1018;
    if (code == 1019) goto m1019;
    if (code == 1041) goto m1041;
    if (code == 1042) goto m1042;
    if (code == 1045) goto m1045;
    if (code == 1046) goto m1046;
    if (code == 1048) goto m1048;
    if (code == 1049) goto m1049;
    if (code == 1050) goto m1050;
    if (code == 1051) goto m1051;
    if (code == 1062) goto m1062;
    if (code == 1065) goto m1065;
    if (code == 1066) goto m1066;
    if (code == 1068) goto m1068;
    if (code == 1071) goto m1071;
    if (code == 1073) goto m1073;
    if (code == 1074) goto m1074;
  }
  goto done;

// The events are independent tests made one after another, so their order in the text needn't
// follow the frames: 48 comes last here. Two that hold at once both run.
m1003:
  EM59_AT(10, 52.0f) EM59_G(10, 8, 20, 4.0f);
  EM59_AT(11, 70.0f) EM59_G(11, 13, 20, 4.0f);
  EM59_AT(12, 66.0f) EM59_G(12, 26, 20, 4.0f);
  EM59_AT(13, 48.0f) EM59_G(13, 31, 20, 4.0f);
  goto done;
m1004:
  EM59_AT(14, 24.0f) EM59_G(14, 1, 7, 8.0f);
  goto done;
m1007:
  EM59_AT(15, 110.0f) EM59_G(15, 1, 7, 8.0f);
  goto done;
m1009:
  EM59_AT(16, 50.0f) EM59_P(16, 2, 41, 1.5f);
  EM59_AT(17, 86.0f) EM59_G(17, 1, 7, 8.0f);
  goto done;
m1010:
  EM59_AT(18, 60.0f) EM59_P(18, 19, 0, 1.0f);
  goto done;
m1011:
  EM59_AT(19, 64.0f) EM59_GG(19, 1, 7, 0, 8.0f);
  goto done;
m1016:
  EM59_AT(20, 22.0f) EM59_PG(20, 1, 0, 0, 1.0f);
  EM59_AT(21, 92.0f) EM59_GG(21, 1, 7, 0, 8.0f);
  goto done;
// The flag 1 adds the task object to the point effect here and in 1018, under the same height
// limit; 1016 passes 0 and goes without.
m1017:
  EM59_AT(22, 32.0f) EM59_PG(22, 11, 0, 1, 1.0f);
  goto done;
m1018:
  EM59_AT(23, 36.0f) EM59_PG(23, 1, 0, 1, 1.0f);
  goto done;
m1019:
  EM59_AT(24, 40.0f) EM59_GG(24, 1, 7, 0, 8.0f);
  goto done;
m1041:
  EM59_AT(25, 66.0f) EM59_T(25, 2);
  EM59_AT(26, 68.0f) EM59_T(26, 8);
  EM59_ANY2(27, 74.0f, 102.0f) EM59_P(27, 2, 43, 1.5f);
  goto done;
m1042:
  EM59_AT(28, 86.0f) EM59_T(28, 9);
  goto done;
m1045:
  EM59_AT(29, 42.0f) EM59_T(29, 3);
  EM59_ANY3(30, 44.0f, 48.0f, 52.0f) EM59_G(30, 31, 20, 8.0f);
  EM59_AT(31, 50.0f) EM59_P(31, 2, 47, 1.5f);
  goto done;
m1046:
  EM59_AT(32, 72.0f) EM59_T(32, 4);
  EM59_AT(33, 84.0f) EM59_SLAM(33, 16, 12, 8.0f);
  goto done;
// The task objects are listed second but come two frames ahead of the slams: 64 before 66, 160
// before 162, 256 before 258, 354 before 356. Change one list and the other has to move with it to
// keep the lead.
m1048:
  EM59_ANY4(34, 66.0f, 162.0f, 258.0f, 356.0f) EM59_SLAM(34, 16, 7, 8.5f);
  EM59_ANY4(35, 64.0f, 160.0f, 256.0f, 354.0f) EM59_T(35, 7);
  goto done;
m1049:
  EM59_AT(36, 28.0f) EM59_T(36, 1);
  // On a monster of size 1.5 the effect lies 300 from joint 41, along the direction of the yaw, at
  // ground height.
  EM59_AT(37, 38.0f) EM59_O(37, 41, 20, 200.0f, 8.0f);
  goto done;
m1050:
  EM59_AT(38, 22.0f) EM59_T(38, 5);
  EM59_AT(39, 28.0f) EM59_T(39, 1);
  EM59_AT(40, 28.0f) EM59_G(40, 31, 20, 4.0f);
  EM59_AT(41, 38.0f) EM59_O(41, 41, 20, 200.0f, 8.0f);
  goto done;
m1051:
  EM59_AT(42, 26.0f) EM59_T(42, 1);
  EM59_AT(43, 30.0f) EM59_O(43, 41, 20, 350.0f, 4.0f);
  goto done;
m1062:
  EM59_AT(44, 64.0f) EM59_G(44, 1, 7, 4.0f);
  goto done;
m1065:
  EM59_AT(45, 12.0f) EM59_P(45, 11, 0, 1.0f);
  goto done;
m1066:
  EM59_AT(46, 62.0f) EM59_G(46, 1, 7, 8.0f);
  goto done;
m1068:
  EM59_AT(47, 468.0f) EM59_P(47, 0, 0, 1.0f);
  goto done;
m1071:
  EM59_AT(48, 182.0f) EM59_P(48, 0, 0, 1.0f);
  goto done;
m1073:
  EM59_AT(49, 166.0f) EM59_P(49, 0, 0, 1.0f);
  goto done;
m1074:
  // The last event runs on into done. A motion added after it needs a goto done in between.
  EM59_AT(50, 54.0f) EM59_P(50, 0, 0, 1.0f);

// The early exits join here too: s0 and ra were saved in the frame, so no path may leave the body
// without this return.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
