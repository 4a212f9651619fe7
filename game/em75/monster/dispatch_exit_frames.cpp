// The frame handlers of motions 1094 and 1099 of the em75 monster's kinds 88 and 76, and the
// motion-frame dispatcher's shared exit, which lies at the end of the motion-1099 handler: it
// restores what the dispatcher saved in its 368-byte frame and returns to its caller. Main thread
// only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The dispatcher's 368-byte frame: the saved registers and the vectors the handlers keep there.
constexpr u32 DISPATCH_FRAME = 368, AT_RA = 60, AT_S1 = 56, AT_S0 = 52, AT_F20 = 28;
constexpr u32 AT_SCALE = 128, AT_ROTATION = 144, AT_PUSH = 160, AT_POINT = 176;

constexpr u32 EFFECT_BIT = 0x20;
constexpr u32 JOINT_2 = 2, CLASS1C_CODE = 44;
constexpr u32 PUSH_RECORDS[2] = {0x09d58a10, 0x09d58a58};
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 PUSH_OUT = 800.0f, CLASS1C_SIZE = 1.5f;

u32 actor() { return reg(R_S1); }
u32 frame_slot(u32 offset) { return kit::add(reg(R_SP), offset); }
bool effect_bit() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) != 0; }

// Adds (x, y, z) turned about the vertical axis by the yaw value y (already a float) to P.
void push_point(f32 x, f32 y, f32 z, f32 yaw) { add_turned(frame_slot(AT_POINT), x, y, z, radians_of(yaw)); }

struct Em75eRow {
  u32 t0, t1;
};

}  // namespace

#define EM75_DX_TEST(N, FRAME)                                  \
  do {                                                          \
    guest_regs.f[12] = (FRAME);                                 \
    kit::reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;             \
    kit::reg(R_A1) = 0;                                         \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);     \
  } while (0)
#define EM75_DX_PASSED() ((kit::reg(R_V0) & 0xFF) == 1)
#define EM75_DX_TASK(N, KIND)                                        \
  do {                                                               \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    kit::reg(R_A1) = actor();                                        \
    kit::reg(R_A2) = (KIND);                                         \
    KIT_CALL_NOADDR(N, game_task::spawn_task_object_em75_a);         \
  } while (0)
#define EM75_DX_TASK07(N, POSITION, KIND)                            \
  do {                                                               \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    kit::reg(R_A1) = actor();                                        \
    kit::reg(R_A2) = (POSITION);                                     \
    kit::reg(R_A3) = (KIND);                                         \
    KIT_CALL_NOADDR(N, game_task::spawn_task_object_07);             \
  } while (0)
// The flag condition into v0 (1 when it holds): the effect bit set and +1908's bit 1 clear.
#define EM75_DX_FLAG_CONDITION(N)                                  \
  do {                                                             \
    kit::reg(R_V0) = 0;                                            \
    if (effect_bit()) {                                            \
      kit::reg(R_A0) = actor();                                    \
      kit::reg(R_A1) = 1;                                          \
      KIT_CALL_NOADDR(N, game_task::actor_halfword_1908_get);      \
      kit::reg(R_V0) = kit::reg(R_V0) == 0 ? 1 : 0;                \
    }                                                              \
  } while (0)
#define EM75_DX_JOINT2(N)                                          \
  do {                                                             \
    kit::reg(R_A0) = actor();                                      \
    kit::reg(R_A1) = frame_slot(AT_POINT);                         \
    kit::reg(R_A2) = JOINT_2;                                      \
    KIT_CALL_NOADDR(N, eboot::model_joint_position_get);           \
  } while (0)

// 0x09d3b248 em75_motion_1094_frames: v0 the first frame (162.0). Task objects 3 at 162.0, 4 at
// 180.0 and 26 at 248.0; at 188.0 a class-0x0d object at point 2, a camera shake and a class-7
// task object at the monster's position.
KIT_BODY(em75_motion_1094_frames) {
  KIT_BEGIN(em75_motion_1094_frames);
  EM75_DX_TEST(1, std::bit_cast<f32>(reg(R_V0)));
  if (EM75_DX_PASSED()) EM75_DX_TASK(2, 3);
  EM75_DX_TEST(3, 180.0f);
  if (EM75_DX_PASSED()) EM75_DX_TASK(4, 4);
  EM75_DX_TEST(5, 188.0f);
  if (EM75_DX_PASSED()) {
    reg(R_A0) = actor();
    reg(R_A1) = JOINT_2;
    reg(R_A2) = 7;
    guest_regs.f[12] = 10.0f;
    KIT_CALL_NOADDR(6, game_sub::spawn_class0d_at_entity_scaled);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 5;
    reg(R_A2) = actor();
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(7, eboot::camera_shake_at_actor);
    EM75_DX_TASK07(8, actor() + GAME_ACTOR_POSITION, 18);
  }
  EM75_DX_TEST(9, 248.0f);
  if (EM75_DX_PASSED()) EM75_DX_TASK(10, 26);
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

// 0x09d3b348 em75_motion_1099_frames: s1 the monster, f20 152.0 for the two frame-152 tests.
// Frame 130 a task object by kind and the flag condition; with the effect bit the joint-34 pair at
// 384; for a monster in the area at 152 the pushed-out effect object (when a data slot holds the
// kind), then the class-0x1c object 800 units along the yaw, kind 88's second-class task objects
// by the action and a class-7 task object there. Its end is the dispatcher's exit: 0x09d3b9c4
// reloads ra, 0x09d3b9c8 restores s0, s1 and f20 to f25 and closes the 368-byte frame.
KIT_ENTRIES(em75_motion_1099_frames, inner(0x09d3b9c4), inner(0x09d3b9c8));
KIT_BODY(em75_motion_1099_frames) {
  KIT_BEGIN(em75_motion_1099_frames);
  guest_regs.f[20] = 152.0f;
  EM75_DX_TEST(1, 130.0f);
  if (EM75_DX_PASSED()) {
    EM75_DX_FLAG_CONDITION(2);
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88) {
      EM75_DX_TASK(3, reg(R_V0) != 0 ? 34 : 33);
    } else {
      EM75_DX_TASK(4, reg(R_V0) != 0 ? 9 : 8);
    }
  }
  if (effect_bit()) {
    EM75_DX_TEST(5, 384.0f);
    if (EM75_DX_PASSED()) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(6, em75_spawn_joint34_effect_pair);
    }
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(7, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto dispatch_exit;
  EM75_DX_TEST(8, guest_regs.f[20]);
  if (EM75_DX_PASSED()) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(9, eboot::record_halfword2_match);
    reg(R_S0) = kit::sext8(reg(R_V0) & 0xFF);
    if (reg(R_S0) != 0xFFFFFFFF) {
      EM75_DX_JOINT2(10);
      psp_store_float(frame_slot(AT_POINT) + 4, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
      {
        const f32 s = psp_load_float(actor() + GAME_ACTOR_SIZE + 8);
        for (u32 k = 0; k < 16; k += 4) psp_store_float(frame_slot(AT_PUSH) + k, psp_load_float(EM75_MOTION1099_PUSH + k) * s);
        push_point(psp_load_float(frame_slot(AT_PUSH)), psp_load_float(frame_slot(AT_PUSH) + 4),
                   psp_load_float(frame_slot(AT_PUSH) + 8),
                   static_cast<f32>(psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF));
      }
      store_quad(frame_slot(AT_ROTATION), 0.0f, PI, 0.0f, 0.0f);
      unit_scale(frame_slot(AT_SCALE));
      stack_words({PUSH_RECORDS[0], PUSH_RECORDS[1]});
      effect_args(0x100C, kit::add(manager(), kit::add(OBJECT_MANAGER_SET2_MODELS, kit::mul(32, reg(R_S0)))),
                  kit::add(manager(), kit::add(OBJECT_MANAGER_SET2_DRAWS, kit::mul(16, reg(R_S0)))), 6, 10,
                  frame_slot(AT_POINT), frame_slot(AT_ROTATION), frame_slot(AT_SCALE));
      KIT_CALL_NOADDR(11, game_sub::spawn_class21_b);
    }
  }
  EM75_DX_TEST(12, guest_regs.f[20]);
  if (!EM75_DX_PASSED()) goto dispatch_exit;
  EM75_DX_JOINT2(13);
  push_point(0.0f, 0.0f, PUSH_OUT * psp_load_float(actor() + GAME_ACTOR_SIZE + 8),
             static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_YAW))));
  psp_store_float(frame_slot(AT_POINT) + 4, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = frame_slot(AT_POINT);
  reg(R_A1) = psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF;
  reg(R_A2) = CLASS1C_CODE;
  reg(R_A3) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  guest_regs.f[12] = CLASS1C_SIZE;
  KIT_CALL_NOADDR(14, game_sub::managed_object_spawn_class_c);
  if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88) {
    static constexpr Em75eRow THREE[3] = {{0x071C, 0}, {0, 0x1555}, {0, 0xEAAC}};
    static constexpr Em75eRow ROW31[2] = {{0, 0x5555}, {0, 0xAAAC}};
    static constexpr Em75eRow ROW32[2] = {{0x038E, 0x6E39}, {0x038E, 0x91C8}};
    {
      const u32 set = psp_load_u8(actor() + GAME_ACTOR_ACTION_SET), number = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
      // s0 the row (0 three with t2 1, 1 number 31, 2 number 32, 3 three with t2 0).
      reg(R_S0) = set == 6 && number == 6 ? 0 : (number == 31 ? 1 : (number == 32 ? 2 : 3));
    }
    for (psp_store_u32(frame_slot(AT_PUSH), 0);
         psp_load_u32(frame_slot(AT_PUSH)) < (reg(R_S0) == 1 || reg(R_S0) == 2 ? 2u : 3u);
         psp_store_u32(frame_slot(AT_PUSH), psp_load_u32(frame_slot(AT_PUSH)) + 1)) {
      const Em75eRow& row = reg(R_S0) == 1   ? ROW31[psp_load_u32(frame_slot(AT_PUSH))]
                            : reg(R_S0) == 2 ? ROW32[psp_load_u32(frame_slot(AT_PUSH))]
                                             : THREE[psp_load_u32(frame_slot(AT_PUSH))];
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = 3;
      reg(R_A3) = 0;
      reg(R_T0) = row.t0;
      reg(R_T1) = row.t1;
      reg(R_T2) = reg(R_S0) == 0 ? 1 : 0;
      KIT_CALL_NOADDR(15, game_task::spawn_task_object_em75_e);
    }
  }
  EM75_DX_FLAG_CONDITION(16);
  EM75_DX_TASK07(17, frame_slot(AT_POINT), reg(R_V0) != 0 ? 19 : 17);

dispatch_exit:
  KIT_LABEL(0x09d3b9c4);
  kit::restore(R_RA, AT_RA);
  KIT_LABEL(0x09d3b9c8);
  kit::restore(R_S1, AT_S1);
  kit::restore(R_S0, AT_S0);
  for (int f = 25; f >= 20; --f) managed_restore_float(f, AT_F20 + 4 * static_cast<u32>(f - 20));
  kit::frame_close(DISPATCH_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
