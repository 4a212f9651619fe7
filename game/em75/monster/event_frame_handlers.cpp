// The frame handlers of motions 1088, 1090, 1091 and 1093 of the em75 monster's kinds 88 and 76:
// kind-dependent class-0x14 objects and task objects, a fixed-position class-0x06 object late in
// action 0/31, class-0x14 and class-0x0d objects, and a camera shake with a class-7 task object.
// The motion-frame dispatcher jumps to them inside its 368-byte frame (s1 the monster); each
// leaves through its exit. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

constexpr u32 FRAME_VECTOR = 176;  // the dispatcher frame's vector
constexpr f32 SIZE_1_2 = std::bit_cast<f32>(0x3F99999Au), SIZE_1_6 = std::bit_cast<f32>(0x3FCCCCCDu);

u32 actor() { return reg(R_S1); }
u32 frame_vector() { return kit::add(reg(R_SP), FRAME_VECTOR); }
void zero_frame_vector() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame_vector() + k, 0);
}

}  // namespace

#define EM75_EF_TEST(N, TEST, FRAME)                            \
  do {                                                          \
    guest_regs.f[12] = (FRAME);                                 \
    kit::reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;             \
    kit::reg(R_A1) = 0;                                         \
    KIT_CALL_NOADDR(N, eboot::TEST);                            \
  } while (0)
#define EM75_EF_PASSED() ((kit::reg(R_V0) & 0xFF) == 1)
#define EM75_EF_TASK(N, KIND)                                        \
  do {                                                               \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    kit::reg(R_A1) = actor();                                        \
    kit::reg(R_A2) = (KIND);                                         \
    KIT_CALL_NOADDR(N, game_task::spawn_task_object_em75_a);         \
  } while (0)
// A class-0x14 object at point kind 30 with the zeroed frame vector, size 1.5.
#define EM75_EF_CLASS14_B(N, WORD, POINT_BYTE)                        \
  do {                                                                \
    zero_frame_vector();                                              \
    kit::reg(R_A0) = actor();                                         \
    kit::reg(R_A1) = (WORD);                                          \
    kit::reg(R_A2) = 30;                                              \
    kit::reg(R_A3) = (POINT_BYTE);                                    \
    kit::reg(R_T0) = frame_vector();                                  \
    guest_regs.f[12] = 1.5f;                                          \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b);    \
  } while (0)

// 0x09d3ae4c em75_motion_1088_frames: v1 the kind. Kind 88 a class-0x14 object of size 1.2 at
// 134.0, another kind one of size 1.0 at 140.0; then in action 0/31 at or past frame 360.0 the
// fixed-position call with the kind's block (code 33 for kind 88, else 37).
KIT_BODY(em75_motion_1088_frames) {
  KIT_BEGIN(em75_motion_1088_frames);
  if (reg(R_V1) == 88) {
    EM75_EF_TEST(1, animation_frame_window_test, 134.0f);
    if (EM75_EF_PASSED()) {
      reg(R_A0) = actor();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      guest_regs.f[12] = SIZE_1_2;
      KIT_CALL_NOADDR(2, game_sub::spawn_class14_at_entity_point);
    }
  } else {
    EM75_EF_TEST(3, animation_frame_window_test, 140.0f);
    if (EM75_EF_PASSED()) {
      reg(R_A0) = actor();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(4, game_sub::spawn_class14_at_entity_point);
    }
  }
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == 0 && psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == 31) {
    EM75_EF_TEST(5, animation_frame_reached_test, 360.0f);
    if (EM75_EF_PASSED()) {
      const bool kind88 = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88;
      const u32 spot = kind88 ? EM75_MOTION1088_SPOT_88 : EM75_MOTION1088_SPOT_76;
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame_vector() + k, psp_load_u32(spot + k));
      reg(R_A0) = actor();
      reg(R_A1) = kind88 ? 33 : 37;
      reg(R_A2) = frame_vector();
      guest_regs.f[12] = SIZE_1_6;
      KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);
    }
  }
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

// 0x09d3afe0 em75_motion_1090_frames: v0 the first frame (40.0): task object 31; class-0x14
// objects at 88.0 (word 0, point byte 15) and 97.0 (word 1, point byte 9); a class-0x0d object at
// point 16 at 116.0.
KIT_BODY(em75_motion_1090_frames) {
  KIT_BEGIN(em75_motion_1090_frames);
  EM75_EF_TEST(1, animation_frame_window_test, std::bit_cast<f32>(reg(R_V0)));
  if (EM75_EF_PASSED()) EM75_EF_TASK(2, 31);
  EM75_EF_TEST(3, animation_frame_window_test, 88.0f);
  if (EM75_EF_PASSED()) EM75_EF_CLASS14_B(4, 0, 15);
  EM75_EF_TEST(5, animation_frame_window_test, 97.0f);
  if (EM75_EF_PASSED()) EM75_EF_CLASS14_B(6, 1, 9);
  EM75_EF_TEST(7, animation_frame_window_test, 116.0f);
  if (EM75_EF_PASSED()) {
    reg(R_A0) = actor();
    reg(R_A1) = 16;
    reg(R_A2) = 7;
    guest_regs.f[12] = 10.0f;
    KIT_CALL_NOADDR(8, game_sub::spawn_class0d_at_entity_scaled);
  }
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

// 0x09d3b144 em75_motion_1091_frames: v0 the frame (62.0): task objects 35 and 36 for kind 88,
// else 24 and 23.
KIT_BODY(em75_motion_1091_frames) {
  KIT_BEGIN(em75_motion_1091_frames);
  EM75_EF_TEST(1, animation_frame_window_test, std::bit_cast<f32>(reg(R_V0)));
  if (EM75_EF_PASSED()) {
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88) {
      EM75_EF_TASK(2, 35);
      EM75_EF_TASK(3, 36);
    } else {
      EM75_EF_TASK(4, 24);
      EM75_EF_TASK(5, 23);
    }
  }
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

// 0x09d3b1c8 em75_motion_1093_frames: v0 the first frame (6.0): task object 5; at 156.0 a camera
// shake and a class-7 task object at the monster's position.
KIT_BODY(em75_motion_1093_frames) {
  KIT_BEGIN(em75_motion_1093_frames);
  EM75_EF_TEST(1, animation_frame_window_test, std::bit_cast<f32>(reg(R_V0)));
  if (EM75_EF_PASSED()) EM75_EF_TASK(2, 5);
  EM75_EF_TEST(3, animation_frame_window_test, 156.0f);
  if (EM75_EF_PASSED()) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 5;
    reg(R_A2) = actor();
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(4, eboot::camera_shake_at_actor);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = actor();
    reg(R_A2) = actor() + GAME_ACTOR_POSITION;
    reg(R_A3) = 18;
    KIT_CALL_NOADDR(5, game_task::spawn_task_object_07);
  }
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

}  // namespace game::em75
