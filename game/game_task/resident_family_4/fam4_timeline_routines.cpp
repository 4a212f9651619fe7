// Family 4's effect-timeline dispatcher, one routine with its timelines and motion-cue handlers:
// it takes the timeline id from the layer-0 motion code, runs the periodic effect and jumps by the
// id through the game's table to a handler, which watches the frames of the motion layer 0 plays
// and makes its effect objects (task objects, class-0x14 effects at attach points, class-0x0d
// effects at joints, class-0x1c and class-0x11 effects at computed positions) on the frames it
// names. The handlers run in the dispatcher's 112-byte frame with the actor in s0 and leave
// through its exit; they keep no state. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 SCRATCH = 32;  // a 16-byte vector in the dispatcher's frame
constexpr f32 JOINT_SIZE = 3.5f;
constexpr u32 JOINT_EFFECT = 7;
constexpr f32 AHEAD = 330.0f;
// The dispatcher's 112-byte frame, in which every handler runs: f20 at +12, s0 at +20, s1 at +24,
// ra at +28.
constexpr u32 CUE_FRAME = 112;
constexpr u32 CUE_F20 = 12;
constexpr u32 CUE_S0 = 20;
constexpr u32 CUE_S1 = 24;
constexpr u32 CUE_RA = 28;
constexpr u32 FIRST_TIMELINE = 1001, TIMELINE_COUNT = 90;
constexpr f32 GROUND_RAISE = 20.0f;

f32 size_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_SIZE); }
u32 scratch() { return kit::add(reg(R_SP), SCRATCH); }
void window_args(f32 frame) {
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void point_args(u32 point, u32 flags, f32 size) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = point;
  reg(R_A2) = flags;
  guest_regs.f[12] = size;
}
void joint_args(u32 joint, u32 type, f32 multiplier) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = joint;
  reg(R_A2) = type;
  guest_regs.f[12] = multiplier;
}
void task26_args(u32 type) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = type;
}
// The class-0x14 effect at point 30 of a zeroed position, size 1.0.
void point30_args() {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(scratch() + i, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 30;
  reg(R_A3) = 1;
  reg(R_T0) = scratch();
  guest_regs.f[12] = 1.0f;
}
// The class-0x1c effect of type 6 at the scratch vector, for the actor's kind.
void class1c_args(f32 size) {
  reg(R_A0) = scratch();
  reg(R_A1) = 6;
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
  guest_regs.f[12] = size;
}
void joint1_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = scratch();
  reg(R_A2) = 1;
}
// The timeline id follows the layer-0 motion code.
void refresh_timeline_id(u32 actor) {
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  if (code != kit::sext16(psp_load_u16(actor + FAMILY4_ACTOR_TIMELINE_ID))) {
    psp_store_u16(actor + FAMILY4_ACTOR_TIMELINE_ID, code);
  }
}
void on_ground_height() {
  psp_store_float(scratch() + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
}

}  // namespace

// The event forms, each with its call numbers n0, n1 (N a literal number).
#define FAM4_W(N, FRAME)                                    \
  do {                                                      \
    window_args(FRAME);                                     \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test); \
  } while (0)
#define FAM4_AT_POINT(N, FRAME, POINT, FLAGS)                              \
  do {                                                                     \
    FAM4_W(N##0, FRAME);                                                   \
    if (reg(R_V0) != 0) {                                                  \
      point_args(POINT, FLAGS, size_of(reg(R_S0)));                        \
      KIT_CALL_NOADDR(N##1, game_sub::spawn_class14_at_entity_point);      \
    }                                                                      \
  } while (0)
#define FAM4_AT_JOINT(N, FRAME, JOINT, TYPE, MULTIPLIER)                   \
  do {                                                                     \
    FAM4_W(N##0, FRAME);                                                   \
    if (reg(R_V0) != 0) {                                                  \
      joint_args(JOINT, TYPE, MULTIPLIER);                                 \
      KIT_CALL_NOADDR(N##1, spawn_class0d_at_actor_joint);                 \
    }                                                                      \
  } while (0)
#define FAM4_TASK26(N, FRAME, TYPE)                                        \
  do {                                                                     \
    FAM4_W(N##0, FRAME);                                                   \
    if (reg(R_V0) != 0) {                                                  \
      task26_args(TYPE);                                                   \
      KIT_CALL_NOADDR(N##1, spawn_task_object_26);                         \
    }                                                                      \
  } while (0)
#define FAM4_GATE(N)                                                                                 \
  do {                                                                                               \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                 \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY)); \
  } while (0)
#define FAM4_TIMELINE_END() goto exit_with_ra

// A cue that fires a class-0x0d effect at a joint.
#define FAM4_JOINT_IF_HIT(N, JOINT, TYPE, MULTIPLIER)   \
  do {                                                  \
    if (reg(R_V0) != 0) {                               \
      joint_args(JOINT, TYPE, MULTIPLIER);              \
      KIT_CALL_NOADDR(N, spawn_class0d_at_actor_joint); \
    }                                                   \
  } while (0)
// The task object TYPE at FRAME, then the class-0x0f companion at 0.4 of the size.
#define FAM4_TASK26_CLASS_D(N, FRAME, TYPE)                         \
  do {                                                              \
    FAM4_W(N##0, FRAME);                                            \
    if (reg(R_V0) != 0) {                                           \
      task26_args(TYPE);                                            \
      KIT_CALL_NOADDR(N##1, spawn_task_object_26);                  \
      reg(R_A0) = reg(R_S0);                                        \
      reg(R_A1) = 5;                                                \
      reg(R_A2) = 2;                                                \
      guest_regs.f[12] = size_of(reg(R_S0)) * 0.4f;                 \
      KIT_CALL_NOADDR(N##2, game_sub::spawn_class0f_on_entity);     \
    }                                                               \
  } while (0)
#define FAM4_CUE_EXIT() goto exit_with_ra

// A gated task object at frame TASK_FRAME, then (when POINT is not 0) an attach-point effect at
// frame 14 whatever the gate gave; N numbers the calls.
#define FAM4_GATED_TASK(N, TASK_FRAME, TYPE, POINT, FLAGS)             \
  do {                                                                 \
    KIT_CALL_TO_NOADDR_WITH(N##1, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));                                                   \
    if ((reg(R_V0) & 0xFF) == 0) FAM4_TASK26(N##2, TASK_FRAME, TYPE);  \
    if ((POINT) != 0) FAM4_AT_POINT(N##3, 14.0f, POINT, FLAGS);        \
    FAM4_TIMELINE_END();                                               \
  } while (0)
// The class-0x14 effect at point 30 of a zeroed position at frame 10; N numbers the calls.
#define FAM4_POINT30(N)                                                  \
  do {                                                                   \
    FAM4_W(N##1, 10.0f);                                                 \
    if (reg(R_V0) != 0) {                                                \
      point30_args();                                                    \
      KIT_CALL_NOADDR(N##2, game_sub::spawn_class14_at_entity_point_b);  \
    }                                                                    \
    FAM4_TIMELINE_END();                                                 \
  } while (0)
// One effect for the first frame of a group that layer 0 crosses; the frames after it are not
// tested. Up to five frames: FIRST is the frame test of one of them, with its own call number.
#define FAM4_THEN(N, FRAME)        \
  if (reg(R_V0) == 0) FAM4_W(N, FRAME)
#define FAM4_EFFECT_IF_HIT(N, POINT, FLAGS)                           \
  do {                                                                \
    if (reg(R_V0) != 0) {                                             \
      point_args(POINT, FLAGS, size_of(reg(R_S0)));                   \
      KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point);    \
    }                                                                 \
  } while (0)

// 0x09b41c00 fam4_timeline_dispatch_d: a0 = actor. Runs the periodic effect, then the effect
// timeline of the actor's id (1001 to 1090) in this frame; other ids leave through the exit at
// once. Every timeline and cue handler below is an entry of this routine, reached through the
// game's table, and leaves through its exit.
constexpr kit::frame_layout FAM4_TIMELINE_DISPATCH_D_FRAME{
    CUE_FRAME, {{R_RA, CUE_RA}, {R_S1, CUE_S1}, {R_S0, CUE_S0}, {kit::float_reg(20), CUE_F20}}};
KIT_ENTRIES(fam4_timeline_dispatch_d, inner(0x09b41c68), inner(0x09b41cbc), inner(0x09b41d10), inner(0x09b41d94),
            inner(0x09b41dd0), inner(0x09b41e54), inner(0x09b41ed0), inner(0x09b41f54), inner(0x09b41fd0),
            inner(0x09b42038), inner(0x09b4210c), inner(0x09b42220), inner(0x09b422b8), inner(0x09b42444),
            inner(0x09b42528), inner(0x09b42564), inner(0x09b425a0), inner(0x09b42654), inner(0x09b42740),
            inner(0x09b427dc), inner(0x09b42830), inner(0x09b42958), inner(0x09b42a8c), inner(0x09b42b1c),
            inner(0x09b42cd4), inner(0x09b42d28), inner(0x09b42da0), inner(0x09b42ddc), inner(0x09b42e18),
            inner(0x09b42e54), inner(0x09b42eac), inner(0x09b42f04), inner(0x09b42f3c), inner(0x09b42fc8),
            inner(0x09b43004), inner(0x09b43040), inner(0x09b43094), inner(0x09b430e4), inner(0x09b43138),
            inner(0x09b431dc), inner(0x09b43264), inner(0x09b432e4), inner(0x09b433cc), inner(0x09b434ec),
            inner(0x09b435c0), inner(0x09b436c0), inner(0x09b436c4), inner(0x09b43718), inner(0x09b4371c),
            inner(0x09b43724), inner(0x09b43728));
KIT_BODY(fam4_timeline_dispatch_d) {
  KIT_BEGIN(fam4_timeline_dispatch_d);
  KIT_FRAME_OPEN(FAM4_TIMELINE_DISPATCH_D_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  refresh_timeline_id(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + FAMILY4_ACTOR_TIMELINE_ID));
  KIT_CALL_NOADDR(1, fam4_timeline_periodic_effect);
  {
    const u32 index = kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + FAMILY4_ACTOR_TIMELINE_ID)), FIRST_TIMELINE);
    if (index < TIMELINE_COUNT) KIT_JUMP(psp_load_u32(FAM4_TIMELINES_TIMELINES + 4 * index));
  }
  reg(R_A0) = reg(R_S0);
  goto exit_empty;

  // 0x09b41c68 psp_func_09B41C68: gated, task object 14 at frame 10.
  KIT_LABEL(0x09b41c68);
  FAM4_GATED_TASK(9100, 10.0f, 14, 0, 0);
  // 0x09b41cbc psp_func_09B41CBC: gated, task object 16 at frame 10.
  KIT_LABEL(0x09b41cbc);
  FAM4_GATED_TASK(9110, 10.0f, 16, 0, 0);
  // 0x09b41d10 psp_func_09B41D10: gated, task object 11 at frame 10; point 2 (15) at frame 14.
  KIT_LABEL(0x09b41d10);
  FAM4_GATED_TASK(9120, 10.0f, 11, 2, 15);
  // 0x09b41dd0 psp_func_09B41DD0: gated, task object 12 at frame 18; point 2 (15) at frame 14.
  KIT_LABEL(0x09b41dd0);
  FAM4_GATED_TASK(9130, 18.0f, 12, 2, 15);
  // 0x09b41ed0 psp_func_09B41ED0: gated, task object 13 at frame 18; point 3 (16) at frame 14.
  KIT_LABEL(0x09b41ed0);
  FAM4_GATED_TASK(9140, 18.0f, 13, 3, 16);

  // 0x09b41d94 psp_func_09B41D94: joint 1 at frame 10.
  KIT_LABEL(0x09b41d94);
  FAM4_AT_JOINT(91501, 10.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_TIMELINE_END();

  // 0x09b41e54 psp_func_09B41E54: point 30 at frame 10.
  KIT_LABEL(0x09b41e54);
  FAM4_POINT30(9160);
  // 0x09b41f54 psp_func_09B41F54: point 30 at frame 10.
  KIT_LABEL(0x09b41f54);
  FAM4_POINT30(9170);

  // 0x09b41fd0 psp_func_09B41FD0: point 2 (17) at frame 18, point 3 (18) at frame 22.
  KIT_LABEL(0x09b41fd0);
  FAM4_AT_POINT(91801, 18.0f, 2, 17);
  FAM4_AT_POINT(91802, 22.0f, 3, 18);
  FAM4_TIMELINE_END();

  // 0x09b42038 psp_func_09B42038: point 19 at frame 48 (kinds 53 and 89), 54 (52, 85, 62) or 50.
  KIT_LABEL(0x09b42038);
  KIT_CALL_NOADDR_WITH(91901, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(91902, 48.0f, 19, 0);
    FAM4_TIMELINE_END();
  }
  KIT_CALL_NOADDR_WITH(91903, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(91904, 54.0f, 19, 0);
  } else {
    FAM4_AT_POINT(91905, 50.0f, 19, 0);
  }
  FAM4_TIMELINE_END();

  // 0x09b4210c psp_func_09B4210C: kinds 52, 85, 62: points 2 and 3 at frames 14 and 42; the others
  // points 3, 2 and 3 at frames 10, 38 and 42.
  KIT_LABEL(0x09b4210c);
  KIT_CALL_NOADDR_WITH(92001, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(92002, 14.0f, 2, 15);
    FAM4_AT_POINT(92003, 42.0f, 3, 16);
  } else {
    FAM4_AT_POINT(92004, 10.0f, 3, 16);
    FAM4_AT_POINT(92005, 38.0f, 2, 17);
    FAM4_AT_POINT(92006, 42.0f, 3, 16);
  }
  FAM4_TIMELINE_END();

  // 0x09b42220 psp_func_09B42220: kinds 53 and 89: point 11 at frame 12 at 0.6 of the size; the
  // others joint 1 at frame 8.
  KIT_LABEL(0x09b42220);
  KIT_CALL_NOADDR_WITH(92101, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_W(92102, 12.0f);
    if (reg(R_V0) != 0) {
      point_args(11, 0, size_of(reg(R_S0)) * 0.6f);
      KIT_CALL_NOADDR(92103, game_sub::spawn_class14_at_entity_point);
    }
  } else {
    FAM4_AT_JOINT(92104, 8.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_TIMELINE_END();

  // 0x09b422b8 psp_func_09B422B8: point 2 (17) at the first of frames 22, 92, 160, 210, 246; point 3
  // (18) at the first of 64, 134, 170, 200; point 2 (0) at 254; task object 27 at 42.
  KIT_LABEL(0x09b422b8);
  FAM4_W(922010, 22.0f);
  FAM4_THEN(922011, 92.0f);
  FAM4_THEN(922012, 160.0f);
  FAM4_THEN(922013, 210.0f);
  FAM4_THEN(922014, 246.0f);
  FAM4_EFFECT_IF_HIT(922015, 2, 17);
  FAM4_W(922020, 64.0f);
  FAM4_THEN(922021, 134.0f);
  FAM4_THEN(922022, 170.0f);
  FAM4_THEN(922023, 200.0f);
  FAM4_EFFECT_IF_HIT(922024, 3, 18);
  FAM4_AT_POINT(92203, 254.0f, 2, 0);
  FAM4_TASK26(92204, 42.0f, 27);
  FAM4_TIMELINE_END();

  // 0x09b42444 psp_func_09B42444: silent in action (3, 36). The camera's request 5 at frame 4 for an
  // actor whose query answers 0; a class-0x1c effect at joint 1 on the ground at frame 8; joint 1's
  // class-0x0d effect at frame 52.
  KIT_LABEL(0x09b42444);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 3 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 36) {
    FAM4_TIMELINE_END();
  }
  KIT_CALL_TO_NOADDR_WITH(92301, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    reg(R_A2) = 5;
    KIT_CALL_NOADDR(92302, actor_frame_cue_record_2752);
  }
  FAM4_W(92303, 8.0f);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(92304, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 1) {
      joint1_args();
      KIT_CALL_NOADDR(92305, eboot::model_joint_position_get);
      on_ground_height();
      class1c_args(1.0f);
      KIT_CALL_NOADDR(92306, game_sub::spawn_class1c_at_position);
    }
  }
  FAM4_AT_JOINT(92307, 52.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_TIMELINE_END();

  // 0x09b42528 psp_func_09B42528: joint 1 at frame 84.
  KIT_LABEL(0x09b42528);
  FAM4_AT_JOINT(92401, 84.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_TIMELINE_END();

  // 0x09b42564 psp_func_09B42564: joint 16 at frame 170.
  KIT_LABEL(0x09b42564);
  FAM4_AT_JOINT(92501, 170.0f, 16, JOINT_EFFECT, JOINT_SIZE);
  FAM4_TIMELINE_END();

  // 0x09b425a0 psp_func_09B425A0: kinds 51, 84, 61 only: point 2 at frames 70 (15) and 92 (17),
  // joint 16 at 104.
  KIT_LABEL(0x09b425a0);
  KIT_CALL_NOADDR_WITH(92601, family4_kind_is_51_61_84, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(92602, 70.0f, 2, 15);
    FAM4_AT_POINT(92603, 92.0f, 2, 17);
    FAM4_AT_JOINT(92604, 104.0f, 16, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_TIMELINE_END();

  // 0x09b42654 psp_func_09B42654: kinds 52, 85, 62 only: point 3 (34) at the first of frames 38 and
  // 124, point 2 (33) at the first of 76 and 172, joint 1 at 200.
  KIT_LABEL(0x09b42654);
  KIT_CALL_NOADDR_WITH(92701, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_W(927020, 38.0f);
    FAM4_THEN(927021, 124.0f);
    FAM4_EFFECT_IF_HIT(927022, 3, 34);
    FAM4_W(927030, 76.0f);
    FAM4_THEN(927031, 172.0f);
    FAM4_EFFECT_IF_HIT(927032, 2, 33);
    FAM4_AT_JOINT(92704, 200.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_TIMELINE_END();

  // 0x09b42740 psp_func_09B42740: kinds 53 and 89 only: point 3 (34) at frame 48, point 2 (33) at the
  // first of 22 and 74.
  KIT_LABEL(0x09b42740);
  KIT_CALL_NOADDR_WITH(92801, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(92802, 48.0f, 3, 34);
    FAM4_W(928030, 22.0f);
    FAM4_THEN(928031, 74.0f);
    FAM4_EFFECT_IF_HIT(928032, 2, 33);
  }
  FAM4_TIMELINE_END();

  // 0x09b427dc psp_func_09B427DC: kinds 53 and 89 only: joint 1 at frame 30.
  KIT_LABEL(0x09b427dc);
  KIT_CALL_NOADDR_WITH(92901, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_AT_JOINT(92902, 30.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_TIMELINE_END();

  // 0x09b42830 psp_func_09B42830: at frame 102, for an actor of the current area, a class-0x1c
  // effect 330 size units ahead of joint 1 along the yaw, on the ground height.
  KIT_LABEL(0x09b42830);
  FAM4_W(93001, 102.0f);
  if (reg(R_V0) == 0) FAM4_TIMELINE_END();
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(93002, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) FAM4_TIMELINE_END();
  joint1_args();
  KIT_CALL_NOADDR(93003, eboot::model_joint_position_get);
  {
    const f32 ground = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT);
    const f32 distance = AHEAD * size_of(reg(R_S0));
    const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)));
    const f32 theta = yaw * 360.0f / 65536.0f / 360.0f * 6.2831855f;
    const f32 s = vec::vsin(theta), c = vec::vcos(theta);
    const f32 ox = 0.0f * c + distance * s;
    const f32 oz = distance * c - 0.0f * s;
    psp_store_float(scratch(), psp_load_float(scratch()) + ox);
    psp_store_float(scratch() + 4, 0.0f + ground);
    psp_store_float(scratch() + 8, psp_load_float(scratch() + 8) + oz);
  }
  class1c_args(0.8f);
  KIT_CALL_NOADDR(93004, game_sub::spawn_class1c_at_position);
  FAM4_TIMELINE_END();

  // 0x09b42958 psp_func_09B42958: kinds 52, 85, 62: point 3 (16) at frame 34; kinds 53 and 89:
  // point 2 (15) at 30 and joint 1 at 56; the others point 2 (15) at 12 and joint 16 at 38.
  KIT_LABEL(0x09b42958);
  KIT_CALL_NOADDR_WITH(93101, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(93102, 34.0f, 3, 16);
    FAM4_TIMELINE_END();
  }
  KIT_CALL_NOADDR_WITH(93103, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(93104, 30.0f, 2, 15);
    FAM4_AT_JOINT(93105, 56.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  } else {
    FAM4_AT_POINT(93106, 12.0f, 2, 15);
    FAM4_AT_JOINT(93107, 38.0f, 16, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_TIMELINE_END();

  // 0x09b42a8c psp_func_09B42A8C: kinds 52, 85, 62 only, at frame 10: joint 1's class-0x0d effect of
  // type 40, then, for an actor of the current area, a class-0x11 effect at its position along its
  // yaw.
  KIT_LABEL(0x09b42a8c);
  KIT_CALL_NOADDR_WITH(93201, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) != 1) FAM4_TIMELINE_END();
  FAM4_W(93202, 10.0f);
  if (reg(R_V0) == 0) FAM4_TIMELINE_END();
  joint_args(1, 40, 1.0f);
  KIT_CALL_NOADDR(93203, spawn_class0d_at_actor_joint);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(93204, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) FAM4_TIMELINE_END();
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF;
  reg(R_A2) = 10;
  reg(R_A3) = 0;
  guest_regs.f[12] = 0.4f * size_of(reg(R_S0));
  KIT_CALL_NOADDR(93205, game_sub::spawn_class11_at_position);
  FAM4_TIMELINE_END();

  // 0x09b42b1c psp_func_09B42B1C: the first motion-cue handler (kinds 51, 84, 61, 52, 85, 53,
  // 89).
  KIT_LABEL(0x09b42b1c);
  KIT_CALL_NOADDR_WITH(19, family4_kind_is_51_61_84, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 51 || kind == 84) {
      if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE))) <= 0) {
        FAM4_TASK26_CLASS_D(11, 38.0f, 23);
      }
    } else {
      FAM4_AT_JOINT(12, 60.0f, 1, JOINT_EFFECT, JOINT_SIZE);
    }
    FAM4_CUE_EXIT();
  }
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 52 || kind == 85) {
      if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 0) {
        FAM4_W(139, 70.0f);
        if (reg(R_V0) != 0) {
          reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
          reg(R_A1) = reg(R_S0);
          reg(R_A2) = 7;
          reg(R_A3) = 0;
          reg(R_T0) = 0;
          reg(R_T1) = 0;
          KIT_CALL_NOADDR(149, spawn_task_object_28);
        }
      }
      FAM4_CUE_EXIT();
    }
  }
  KIT_CALL_NOADDR_WITH(159, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_TASK26_CLASS_D(16, 38.0f, 46);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42cd4);  // kinds 52, 85, 62: joint 2 at frame 66
  KIT_CALL_NOADDR_WITH(219, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_AT_JOINT(22, 66.0f, 2, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42d28);  // gated: task object 23 and the companion at frame 64
  KIT_CALL_TO_NOADDR_WITH(319, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 0) FAM4_TASK26_CLASS_D(32, 64.0f, 23);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42da0);  // joint 1 at frame 108
  FAM4_AT_JOINT(41, 108.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42ddc);  // joint 1 at frame 10
  FAM4_AT_JOINT(51, 10.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42e18);  // joint 16 at frame 180
  FAM4_AT_JOINT(61, 180.0f, 16, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42e54);  // joint 4 at the first of frames 28 and 78
  FAM4_W(719, 28.0f);
  FAM4_THEN(729, 78.0f);
  FAM4_JOINT_IF_HIT(739, 4, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42eac);  // the same as 0x09b42e54, reached by other motions
  FAM4_W(819, 28.0f);
  FAM4_THEN(829, 78.0f);
  FAM4_JOINT_IF_HIT(839, 4, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42f04);  // task object 28 at frame 18
  FAM4_TASK26(91, 18.0f, 28);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42f3c);  // joint 1 at frame 16 (kinds 52, 85, 62) or 30 (the others)
  KIT_CALL_NOADDR_WITH(1019, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_JOINT(102, 16.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  } else {
    FAM4_AT_JOINT(103, 30.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b42fc8);  // joint 4 at frame 92
  FAM4_AT_JOINT(111, 92.0f, 4, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b43004);  // the same as 0x09b42da0, reached by other motions
  FAM4_AT_JOINT(121, 108.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b43040);  // kinds 52, 85, 62: joint 16 at frame 30
  KIT_CALL_NOADDR_WITH(1319, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_AT_JOINT(132, 30.0f, 16, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b43094);  // kinds 53, 89: task object 40 at frame 74
  KIT_CALL_NOADDR_WITH(1419, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_TASK26(142, 74.0f, 40);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b430e4);  // kinds 52, 85, 62: joint 1 at frame 44
  KIT_CALL_NOADDR_WITH(1519, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_AT_JOINT(152, 44.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b43138);  // kinds 52, 85, 62: joint 16 at frame 96; kinds 53, 89: point 19 at 26
  KIT_CALL_NOADDR_WITH(1619, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_JOINT(162, 96.0f, 16, JOINT_EFFECT, JOINT_SIZE);
    FAM4_CUE_EXIT();
  }
  KIT_CALL_NOADDR_WITH(1639, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) FAM4_AT_POINT(164, 26.0f, 19, 0);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b431dc);  // kinds 52, 85, 62: joint 16 at frame 56, joint 2 at 90
  KIT_CALL_NOADDR_WITH(1719, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_JOINT(172, 56.0f, 16, JOINT_EFFECT, JOINT_SIZE);
    FAM4_AT_JOINT(173, 90.0f, 2, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b43264);  // kinds 53, 89: point 11 at 0.6 of the size, at frame 2 of the authored speed
  KIT_CALL_NOADDR_WITH(1819, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_W(1829, 2.0f * psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED));
    if (reg(R_V0) != 0) {
      point_args(11, 0, size_of(reg(R_S0)) * 0.6f);
      KIT_CALL_NOADDR(1839, game_sub::spawn_class14_at_entity_point);
    }
  }
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b432e4);  // kinds 51, 84, 61, 53, 89: task objects 9 and 20, joint 1
  KIT_CALL_NOADDR_WITH(1919, family4_kind_is_51_61_84, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) != 1) {
    KIT_CALL_NOADDR_WITH(1929, family4_kind_is_53_89, kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 1) FAM4_CUE_EXIT();
  }
  FAM4_TASK26(193, 44.0f, 9);
  FAM4_TASK26(194, 50.0f, 20);
  FAM4_W(1959, 48.0f);
  FAM4_THEN(1969, 78.0f);
  FAM4_JOINT_IF_HIT(1979, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b433cc);  // kinds 51, 84, 61: point 3 (18); kinds 53, 89: points 2 and 3, joint 1
  KIT_CALL_NOADDR_WITH(2019, family4_kind_is_51_61_84, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_W(2029, 60.0f);
    FAM4_THEN(2039, 94.0f);
    FAM4_EFFECT_IF_HIT(2049, 3, 18);
    FAM4_CUE_EXIT();
  }
  KIT_CALL_NOADDR_WITH(2059, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_POINT(206, 52.0f, 2, 15);
    FAM4_AT_POINT(207, 62.0f, 3, 16);
    FAM4_AT_JOINT(208, 96.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  }
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b434ec);  // kinds 53, 89: point 2 (15) at the first of 16, 52, 84; point 3 (16) at 46 or 90
  KIT_CALL_NOADDR_WITH(2119, family4_kind_is_53_89, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_W(2129, 16.0f);
    FAM4_THEN(2139, 52.0f);
    FAM4_THEN(2149, 84.0f);
    FAM4_EFFECT_IF_HIT(2159, 2, 15);
    FAM4_W(2169, 46.0f);
    FAM4_THEN(2179, 90.0f);
    FAM4_EFFECT_IF_HIT(2189, 3, 16);
  }
  FAM4_CUE_EXIT();

  KIT_LABEL(0x09b435c0);  // joint 16's type-19 effect; for kinds outside 52, 85, 62 the class-0x11 cue
  KIT_CALL_NOADDR_WITH(2219, family4_kind_is_52_62_85, kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_AT_JOINT(222, 36.0f, 16, 19, 1.0f);
  } else {
    FAM4_AT_JOINT(223, 22.0f, 16, 19, 1.0f);
    FAM4_W(2249, 24.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2259, eboot::actor_id666_matches_record);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = scratch();
        reg(R_A2) = 16;
        KIT_CALL_NOADDR(2269, eboot::model_joint_position_get);
        {
          const f32 raised = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + GROUND_RAISE;
          psp_store_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT, raised);
          psp_store_float(scratch() + 4, raised);
        }
        reg(R_A0) = scratch();
        reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW);
        reg(R_A2) = 10;
        reg(R_A3) = 0;
        guest_regs.f[12] = size_of(reg(R_S0)) * 0.6f;
        KIT_CALL_NOADDR(2279, game_sub::spawn_class11_at_position);
      }
    }
  }
  // Runs on into the next handler with the actor in a0.

  KIT_LABEL(0x09b436c0);
  reg(R_A0) = reg(R_S0);

  KIT_LABEL(0x09b436c4);  // kinds 53, 89: joint 1 at frame 36 (the actor in a0)
  KIT_CALL_NOADDR(2319, family4_kind_is_53_89);
  if ((reg(R_V0) & 0xFF) == 1) FAM4_AT_JOINT(232, 36.0f, 1, JOINT_EFFECT, JOINT_SIZE);
  FAM4_CUE_EXIT();

  // The exits.
  KIT_LABEL(0x09b43718);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09b4371c);
exit_empty:
  KIT_CALL(0x09b4371c, gt_empty_routine);  // resumes at 0x09b43724
exit_with_ra:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b43728);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef FAM4_JOINT_IF_HIT
#undef FAM4_TASK26_CLASS_D
#undef FAM4_CUE_EXIT

#undef FAM4_W
#undef FAM4_AT_POINT
#undef FAM4_AT_JOINT
#undef FAM4_TASK26
#undef FAM4_GATE
#undef FAM4_TIMELINE_END
#undef FAM4_THEN
#undef FAM4_EFFECT_IF_HIT
#undef FAM4_GATED_TASK
#undef FAM4_POINT30

}  // namespace game::game_task
