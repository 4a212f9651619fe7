// The frame handlers of motions 1043 (its kind-88 branch), 1046, 1051, 1054 and 1055 of the em75
// monster's kinds 88 and 76: em75 task objects, a class-7 task object, class-0x0d, class-0x14 and
// class-0x23 objects and the joint-34 effect pair at frames of layer 0. The motion-frame
// dispatcher jumps to them inside its 368-byte frame (s1 the monster); each leaves through the
// dispatcher's exit. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

constexpr u32 EFFECT_BIT = 0x20;
constexpr u32 DISPATCH_OFFSET_VECTOR = 176;  // the dispatcher frame's offset vector
constexpr u32 BRANCH_FRAMES = 7, LAST_BRANCH_FRAME = 6, JOINT_48 = 48;
constexpr u32 CLASS14_WORD = 1, POINT_KIND_30 = 30, POINT_BYTE_48 = 48, TASK_KIND_22 = 22;

f32 fr(int n) { return guest_regs.f[n]; }

}  // namespace

// The frame test of layer 0 at FRAME (f12); the low byte of v0 is 1 in the step that passes it.
#define EM75_MF_TEST(N, FRAME)                                  \
  do {                                                          \
    guest_regs.f[12] = (FRAME);                                 \
    kit::reg(R_A0) = kit::reg(R_S1) + GAME_ACTOR_ANIMATOR;      \
    kit::reg(R_A1) = 0;                                         \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);     \
  } while (0)
#define EM75_MF_PASSED() ((kit::reg(R_V0) & 0xFF) == 1)
#define EM75_MF_TASK(N, KIND)                                        \
  do {                                                               \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    kit::reg(R_A1) = kit::reg(R_S1);                                 \
    kit::reg(R_A2) = (KIND);                                         \
    KIT_CALL_NOADDR(N, game_task::spawn_task_object_em75_a);         \
  } while (0)
#define EM75_MF_CLASS0D(N, POINT)                                    \
  do {                                                               \
    kit::reg(R_A0) = kit::reg(R_S1);                                 \
    kit::reg(R_A1) = (POINT);                                        \
    kit::reg(R_A2) = 0;                                              \
    guest_regs.f[12] = 6.0f;                                         \
    KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity_scaled);    \
  } while (0)
#define EM75_MF_PAIR(N)                                    \
  do {                                                     \
    kit::reg(R_A0) = kit::reg(R_S1);                       \
    KIT_CALL_NOADDR(N, em75_spawn_joint34_effect_pair);    \
  } while (0)
#define EM75_MF_EXIT() KIT_TAIL(em75_motion_frame_dispatch_exit)

// 0x09d3a764 em75_motion_1043_frames: motion 1043's kind-88 branch: s0 the index i (0 to 6), f20
// 1.5, f21 0.0, f22 2.0, f23 1.0, f24 188.0, f25 10.0. At frame 188 + 10 i a class-0x14 object
// with the zero offset vector; at the last also a class-7 task object at joint 48.
KIT_BODY(em75_motion_1043_frames) {
  KIT_BEGIN(em75_motion_1043_frames);
  for (; kit::as_signed(reg(R_S0)) < static_cast<s32>(BRANCH_FRAMES); reg(R_S0) = kit::add(reg(R_S0), 1)) {
    {
      const f32 frame = static_cast<f32>(kit::as_signed(reg(R_S0))) * fr(25) + fr(24);
      const f32 speed = psp_load_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED);
      EM75_MF_TEST(1, speed == fr(23) ? frame : (frame == fr(22) ? speed * frame : frame));
    }
    if (!EM75_MF_PASSED()) continue;
    {
      const u32 v = kit::add(reg(R_SP), DISPATCH_OFFSET_VECTOR);
      for (u32 k = 0; k < 16; k += 4) psp_store_float(v + k, fr(21));
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = CLASS14_WORD;
    reg(R_A2) = POINT_KIND_30;
    reg(R_A3) = POINT_BYTE_48;
    reg(R_T0) = kit::add(reg(R_SP), DISPATCH_OFFSET_VECTOR);
    guest_regs.f[12] = fr(20);
    KIT_CALL_NOADDR(2, game_sub::spawn_class14_at_entity_point_b);
    if (reg(R_S0) == LAST_BRANCH_FRAME) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = kit::add(reg(R_SP), DISPATCH_OFFSET_VECTOR);
      reg(R_A2) = JOINT_48;
      KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = kit::add(reg(R_SP), DISPATCH_OFFSET_VECTOR);
      reg(R_A3) = TASK_KIND_22;
      KIT_CALL_NOADDR(4, game_task::spawn_task_object_07);
    }
  }
  EM75_MF_EXIT();
  KIT_END();
}

// 0x09d3a848 em75_motion_1046_frames: v0 the first frame (234.0): task objects 11 and 10; then
// 532.0 task object 21, 570.0 task object 22, 544.0 and 552.0 class-0x0d objects at points 9 and 15.
KIT_BODY(em75_motion_1046_frames) {
  KIT_BEGIN(em75_motion_1046_frames);
  EM75_MF_TEST(1, std::bit_cast<f32>(reg(R_V0)));
  if (EM75_MF_PASSED()) {
    EM75_MF_TASK(2, 11);
    EM75_MF_TASK(3, 10);
  }
  EM75_MF_TEST(4, 532.0f);
  if (EM75_MF_PASSED()) EM75_MF_TASK(5, 21);
  EM75_MF_TEST(6, 570.0f);
  if (EM75_MF_PASSED()) EM75_MF_TASK(7, 22);
  EM75_MF_TEST(8, 544.0f);
  if (EM75_MF_PASSED()) EM75_MF_CLASS0D(9, 9);
  EM75_MF_TEST(10, 552.0f);
  if (EM75_MF_PASSED()) EM75_MF_CLASS0D(11, 15);
  EM75_MF_EXIT();
  KIT_END();
}

// 0x09d3a96c em75_motion_1051_frames: v1 the motion flag word. With bit 0x20 the joint-34 pair at
// 252.0 or else 464.0; task object 20 at 84.0.
KIT_BODY(em75_motion_1051_frames) {
  KIT_BEGIN(em75_motion_1051_frames);
  if ((reg(R_V1) & EFFECT_BIT) != 0) {
    EM75_MF_TEST(1, 252.0f);
    if (!EM75_MF_PASSED()) EM75_MF_TEST(2, 464.0f);
    if (EM75_MF_PASSED()) EM75_MF_PAIR(3);
  }
  EM75_MF_TEST(4, 84.0f);
  if (EM75_MF_PASSED()) EM75_MF_TASK(5, 20);
  EM75_MF_EXIT();
  KIT_END();
}

// 0x09d3aa0c em75_motion_1054_frames: v1 the motion flag word. With bit 0x20 the joint-34 pair at
// 130.0; class-0x0d objects at 40.0 (point 15) and 72.0 (point 9); at 158.0 a class-0x23 emitter
// of size 1.8 and task object 28.
KIT_BODY(em75_motion_1054_frames) {
  KIT_BEGIN(em75_motion_1054_frames);
  if ((reg(R_V1) & EFFECT_BIT) != 0) {
    EM75_MF_TEST(1, 130.0f);
    if (EM75_MF_PASSED()) EM75_MF_PAIR(2);
  }
  EM75_MF_TEST(3, 40.0f);
  if (EM75_MF_PASSED()) EM75_MF_CLASS0D(4, 15);
  EM75_MF_TEST(5, 72.0f);
  if (EM75_MF_PASSED()) EM75_MF_CLASS0D(6, 9);
  EM75_MF_TEST(7, 158.0f);
  if (EM75_MF_PASSED()) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    guest_regs.f[12] = std::bit_cast<f32>(0x3FE66666u);  // 1.8
    KIT_CALL_NOADDR(8, em75_spawn_class23_on_entity);
    EM75_MF_TASK(9, 28);
  }
  EM75_MF_EXIT();
  KIT_END();
}

// 0x09d3ab20 em75_motion_1055_frames: v0 the frame (36.0): task object 27.
KIT_BODY(em75_motion_1055_frames) {
  KIT_BEGIN(em75_motion_1055_frames);
  EM75_MF_TEST(1, std::bit_cast<f32>(reg(R_V0)));
  if (EM75_MF_PASSED()) EM75_MF_TASK(2, 27);
  EM75_MF_EXIT();
  KIT_END();
}

}  // namespace game::em75
