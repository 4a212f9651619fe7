// The em75 monster's motion-frame dispatcher for its kinds 88 and 76. It is one guest routine: it
// opens a 368-byte frame, compares the kept layer-0 motion code with its list and either branches to
// that motion's frame handler (with its first frame, the kind or the motion flag word preloaded) or
// runs the motion's frame events itself; every handler runs in that frame with the monster in s1
// and leaves through the routine's own exit, which restores what the head saved and pops the frame.
// Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The 368-byte frame: f20 .. f25 at +28 .. +48, s0 +52, s1 +56, ra +60; the position blocks of
// motions 1037 (+96) and 1034 (+112); motion 1099's scale (+128), rotation (+144) and push-out or
// loop counter (+160); the vector at +176 (the class-0x14 offset, the joint points, the copied
// spot of motion 1088).
constexpr u32 FRAME = 368, AT_F20 = 28, AT_S0 = 52, AT_S1 = 56, AT_RA = 60;
constexpr u32 AT_BLOCK_1037 = 96, AT_BLOCK_1034 = 112, AT_SCALE = 128, AT_ROTATION = 144, AT_PUSH = 160,
              AT_OFFSET = 176;
constexpr u32 EFFECT_BIT = 0x20;
constexpr f32 PHASE_SIZE = std::bit_cast<f32>(0x3FCCCCCDu);  // 1.6
constexpr f32 SIZE_1_2 = std::bit_cast<f32>(0x3F99999Au), SIZE_1_8 = std::bit_cast<f32>(0x3FE66666u);
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr u32 BRANCH_FRAMES = 7, LAST_BRANCH_FRAME = 6;
constexpr u32 JOINT_2 = 2, JOINT_48 = 48, CLASS1C_CODE = 44;
constexpr u32 PUSH_RECORDS[2] = {0x09d58a10, 0x09d58a58};
constexpr f32 PUSH_OUT = 800.0f, CLASS1C_SIZE = 1.5f;

enum class Act : u8 { pair, task, class0d, class14b, class14, phase };
struct Step {
  Act act;
  f32 frame;
  bool flag;  // tested only with the effect bit of the motion flag word
  u32 a, b;   // task: the number; class0d: point and variant; class14b: word and point byte;
              // phase: the block and its frame offset
  f32 size;   // class0d: the scale; class14b: the size
};
constexpr Step T(f32 f, u32 n) { return {Act::task, f, false, n, 0, 0.0f}; }
constexpr Step PAIR(f32 f) { return {Act::pair, f, true, 0, 0, 0.0f}; }
constexpr Step D(f32 f, u32 point, u32 variant = 0, f32 scale = 6.0f) { return {Act::class0d, f, false, point, variant, scale}; }
constexpr Step B(f32 f, u32 word, u32 point_byte, f32 size = 1.5f) { return {Act::class14b, f, false, word, point_byte, size}; }

constexpr Step M1002[] = {PAIR(84.0f)};
constexpr Step M1003[] = {T(74.0f, 13), T(138.0f, 12), T(216.0f, 13), T(98.0f, 15), T(164.0f, 14), T(238.0f, 15),
                          PAIR(148.0f), D(78.0f, 9), D(142.0f, 15)};
constexpr Step M1004[] = {PAIR(134.0f), B(32.0f, 0, 15)};
constexpr Step M1007[] = {T(26.0f, 17), T(86.0f, 16), T(58.0f, 19), T(70.0f, 18), PAIR(68.0f), D(32.0f, 15), D(90.0f, 9)};
constexpr Step M1008[] = {T(26.0f, 16), T(86.0f, 17), T(16.0f, 18), T(60.0f, 19), PAIR(68.0f), D(32.0f, 9), D(86.0f, 15)};
constexpr Step M1009[] = {PAIR(40.0f), B(76.0f, 1, 8)};
constexpr Step M1010[] = {PAIR(100.0f), D(24.0f, 21), D(136.0f, 15)};
constexpr Step M1017[] = {PAIR(148.0f), B(96.0f, 1, 9), D(136.0f, 15), D(190.0f, 9)};
constexpr Step M1034[] = {{Act::phase, 0.0f, false, EM75_MOTION1034_SPOT, AT_BLOCK_1034, 0.0f}};
constexpr Step M1037[] = {{Act::phase, 0.0f, false, EM75_MOTION1037_SPOT, AT_BLOCK_1037, 0.0f}, PAIR(208.0f)};
constexpr Step M1038[] = {{Act::class14, 158.0f, false, 0, 0, 1.0f}};
constexpr Step M1040[] = {T(50.0f, 2), T(60.0f, 25), D(70.0f, 15), D(92.0f, 9)};
constexpr Step M1041[] = {D(56.0f, 2, 7, 8.0f)};
constexpr Step M1042[] = {T(50.0f, 7)};
constexpr Step M1043[] = {T(176.0f, 1)};
constexpr Step M1043_KIND76[] = {B(188.0f, 1, 48, 2.0f), D(250.0f, 48, 0, 10.0f)};

struct Inline {
  u32 code;
  const Step* steps;
  u32 count;
};
#define EM75_INLINE(CODE) {CODE, M##CODE, sizeof(M##CODE) / sizeof(Step)}
constexpr Inline INLINES[] = {EM75_INLINE(1002), EM75_INLINE(1003), EM75_INLINE(1004), EM75_INLINE(1007),
                              EM75_INLINE(1008), EM75_INLINE(1009), EM75_INLINE(1010), EM75_INLINE(1017),
                              EM75_INLINE(1034), EM75_INLINE(1037), EM75_INLINE(1038), EM75_INLINE(1040),
                              EM75_INLINE(1041), EM75_INLINE(1042), EM75_INLINE(1043)};
#undef EM75_INLINE

u32 actor() { return reg(R_S1); }
u32 kept_code() { return kit::sext16(psp_load_u16(actor() + EM75_MONSTER_MOTION_CODE)); }
u32 frame_slot(u32 offset) { return kit::add(reg(R_SP), offset); }
bool effect_bit() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) != 0; }
f32 fr(int n) { return guest_regs.f[n]; }
void zero_offset() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame_slot(AT_OFFSET) + k, 0);
}
// Adds (x, y, z) turned about the vertical axis by the yaw value y (already a float) to the vector.
void push_point(f32 x, f32 y, f32 z, f32 yaw) { add_turned(frame_slot(AT_OFFSET), x, y, z, radians_of(yaw)); }

// The inline row of the kept code (the kind-76 tail of motion 1043 when `tail`), or null.
const Inline* row_of(u32 code, bool tail) {
  static constexpr Inline TAIL_76 = {1043, M1043_KIND76, 2};
  if (tail) return &TAIL_76;
  for (const Inline& i : INLINES)
    if (i.code == code) return &i;
  return nullptr;
}

struct TaskERow {
  u32 t0, t1;
};

}  // namespace

// One inline step (s0 the step index, the row in the frame word at +0: 1 the kind-76 tail); N
// numbers its calls.
#define EM75_RUN_STEPS(N)                                                                                       \
  for (reg(R_S0) = 0; reg(R_S0) < row_of(kept_code(), psp_load_u32(reg(R_SP)) != 0)->count;                    \
       reg(R_S0) = reg(R_S0) + 1) {                                                                             \
    const Step& st = row_of(kept_code(), psp_load_u32(reg(R_SP)) != 0)->steps[reg(R_S0)];                       \
    if (st.flag && (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) == 0) continue;             \
    if (st.act == Act::phase) {                                                                                 \
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(kit::add(reg(R_SP), st.b) + k, psp_load_u32(st.a + k));     \
      reg(R_A0) = actor();                                                                                      \
      reg(R_A1) = 33;                                                                                           \
      reg(R_A2) = kit::add(reg(R_SP), st.b);                                                                    \
      guest_regs.f[12] = PHASE_SIZE;                                                                            \
      KIT_CALL_NOADDR(N##0, game_task::behaviour_call_by_state_phase);                                          \
      continue;                                                                                                 \
    }                                                                                                           \
    guest_regs.f[12] = st.frame;                                                                                \
    reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;                                                                  \
    reg(R_A1) = 0;                                                                                              \
    KIT_CALL_NOADDR(N##1, eboot::animation_frame_window_test);                                                  \
    if ((reg(R_V0) & 0xFF) != 1) continue;                                                                      \
    {                                                                                                           \
      const Step& s = row_of(kept_code(), psp_load_u32(reg(R_SP)) != 0)->steps[reg(R_S0)];                      \
      reg(R_A0) = actor();                                                                                      \
      if (s.act == Act::pair) {                                                                                 \
        KIT_CALL_NOADDR(N##2, em75_spawn_joint34_effect_pair);                                                  \
      } else if (s.act == Act::task) {                                                                          \
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                                      \
        reg(R_A1) = actor();                                                                                    \
        reg(R_A2) = s.a;                                                                                        \
        KIT_CALL_NOADDR(N##3, game_task::spawn_task_object_em75_a);                                             \
      } else if (s.act == Act::class0d) {                                                                       \
        reg(R_A1) = s.a;                                                                                        \
        reg(R_A2) = s.b;                                                                                        \
        guest_regs.f[12] = s.size;                                                                              \
        KIT_CALL_NOADDR(N##4, game_sub::spawn_class0d_at_entity_scaled);                                        \
      } else if (s.act == Act::class14b) {                                                                      \
        for (u32 k = 0; k < 16; k += 4) psp_store_u32(kit::add(reg(R_SP), AT_OFFSET) + k, 0);                   \
        reg(R_A1) = s.a;                                                                                        \
        reg(R_A2) = 30;                                                                                         \
        reg(R_A3) = s.b;                                                                                        \
        reg(R_T0) = kit::add(reg(R_SP), AT_OFFSET);                                                             \
        guest_regs.f[12] = s.size;                                                                              \
        KIT_CALL_NOADDR(N##5, game_sub::spawn_class14_at_entity_point_b);                                       \
      } else {                                                                                                  \
        reg(R_A1) = 0;                                                                                          \
        reg(R_A2) = 0;                                                                                          \
        guest_regs.f[12] = s.size;                                                                              \
        KIT_CALL_NOADDR(N##6, game_sub::spawn_class14_at_entity_point);                                         \
      }                                                                                                         \
    }                                                                                                           \
  }
// The handlers' calls are numbered after their motion code: 1094nn for motion 1094.

// The frame test TEST of layer 0 at FRAME (f12); the low byte of v0 is 1 in the step that passes it.
#define EM75_TEST_WITH(N, TEST, FRAME)                          \
  do {                                                          \
    guest_regs.f[12] = (FRAME);                                 \
    kit::reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;             \
    kit::reg(R_A1) = 0;                                         \
    KIT_CALL_NOADDR(N, eboot::TEST);                            \
  } while (0)
#define EM75_TEST(N, FRAME) EM75_TEST_WITH(N, animation_frame_window_test, FRAME)
#define EM75_TEST_V0(N) EM75_TEST(N, std::bit_cast<f32>(kit::reg(R_V0)))
#define EM75_PASSED() ((kit::reg(R_V0) & 0xFF) == 1)
#define EM75_CLASS0D(N, POINT, VARIANT, SCALE)                       \
  do {                                                               \
    kit::reg(R_A0) = actor();                                        \
    kit::reg(R_A1) = (POINT);                                        \
    kit::reg(R_A2) = (VARIANT);                                      \
    guest_regs.f[12] = (SCALE);                                      \
    KIT_CALL_NOADDR(N, game_sub::spawn_class0d_at_entity_scaled);    \
  } while (0)
// A plain class-0x14 object at POINT (flags 0).
#define EM75_CLASS14(N, POINT, SIZE)                                 \
  do {                                                               \
    kit::reg(R_A0) = actor();                                        \
    kit::reg(R_A1) = (POINT);                                        \
    kit::reg(R_A2) = 0;                                              \
    guest_regs.f[12] = (SIZE);                                       \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point);     \
  } while (0)
// A class-0x14 object at point kind 30 with the zeroed offset vector, size 1.5.
#define EM75_CLASS14_B(N, WORD, POINT_BYTE)                           \
  do {                                                                \
    zero_offset();                                                    \
    kit::reg(R_A0) = actor();                                         \
    kit::reg(R_A1) = (WORD);                                          \
    kit::reg(R_A2) = 30;                                              \
    kit::reg(R_A3) = (POINT_BYTE);                                    \
    kit::reg(R_T0) = frame_slot(AT_OFFSET);                           \
    guest_regs.f[12] = 1.5f;                                          \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b);    \
  } while (0)
// Motion 1099's flag condition into v0 (1 when it holds): the effect bit set and +1908's bit 1
// clear.
#define EM75_FLAG_CONDITION(N)                                     \
  do {                                                             \
    kit::reg(R_V0) = 0;                                            \
    if (effect_bit()) {                                            \
      kit::reg(R_A0) = actor();                                    \
      kit::reg(R_A1) = 1;                                          \
      KIT_CALL_NOADDR(N, game_task::actor_halfword_1908_get);      \
      kit::reg(R_V0) = kit::reg(R_V0) == 0 ? 1 : 0;                \
    }                                                              \
  } while (0)
// The branch for CODE: the preloaded register, then the handler at TO (a1 keeps the code).
#define EM75_ROUTE(CODE, TO, PRELOAD) \
  if (reg(R_A1) == (CODE)) {          \
    PRELOAD;                          \
    goto TO;                          \
  }
#define EM75_FRAME_IN_V0(F) reg(R_V0) = std::bit_cast<u32>(F)
#define EM75_FLAGS_IN(R) reg(R) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS)

// 0x09d39948 em75_motion_frame_dispatch: a0 the monster, a1 the monster + 1936 (the kept code at
// a1 + 2). s1 the monster throughout; the frame holds what the exit restores. The entries below are
// the handlers' and the exit's, which other code reaches only by branches from here.
KIT_ENTRIES(em75_motion_frame_dispatch, inner(0x09d3a764), inner(0x09d3a848), inner(0x09d3a96c), inner(0x09d3aa0c),
            inner(0x09d3ab20), inner(0x09d3ab54), inner(0x09d3ab94), inner(0x09d3abd4), inner(0x09d3ac10),
            inner(0x09d3ac50), inner(0x09d3ac90), inner(0x09d3acd0), inner(0x09d3ad18), inner(0x09d3ad60),
            inner(0x09d3ada0), inner(0x09d3ae10), inner(0x09d3ae4c), inner(0x09d3afe0), inner(0x09d3b144),
            inner(0x09d3b1c8), inner(0x09d3b248), inner(0x09d3b348), inner(0x09d3b9c4), inner(0x09d3b9c8));
constexpr kit::frame_layout EM75_MOTION_FRAME_DISPATCH_FRAME{FRAME, {{R_RA, AT_RA}, {R_S1, AT_S1}, {R_S0, AT_S0},
                                                                     {kit::float_reg(20), AT_F20},
                                                                     {kit::float_reg(21), AT_F20 + 4},
                                                                     {kit::float_reg(22), AT_F20 + 8},
                                                                     {kit::float_reg(23), AT_F20 + 12},
                                                                     {kit::float_reg(24), AT_F20 + 16},
                                                                     {kit::float_reg(25), AT_F20 + 20}}};
KIT_BODY(em75_motion_frame_dispatch) {
  KIT_BEGIN(em75_motion_frame_dispatch);
  KIT_FRAME_OPEN(EM75_MOTION_FRAME_DISPATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_A1) + 2));
  EM75_ROUTE(1099, ev_1099, (void)0)
  EM75_ROUTE(1094, ev_1094, EM75_FRAME_IN_V0(162.0f))
  EM75_ROUTE(1093, ev_1093, EM75_FRAME_IN_V0(6.0f))
  EM75_ROUTE(1091, ev_1091, EM75_FRAME_IN_V0(62.0f))
  EM75_ROUTE(1090, ev_1090, EM75_FRAME_IN_V0(40.0f))
  EM75_ROUTE(1088, ev_1088, reg(R_V1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE))
  EM75_ROUTE(1085, ev_1085, EM75_FRAME_IN_V0(120.0f))
  EM75_ROUTE(1080, ev_1080, EM75_FLAGS_IN(R_A0))
  EM75_ROUTE(1074, ev_1074, EM75_FRAME_IN_V0(74.0f))
  EM75_ROUTE(1072, ev_1072, EM75_FLAGS_IN(R_A0))
  EM75_ROUTE(1071, ev_1071, EM75_FLAGS_IN(R_A0))
  EM75_ROUTE(1069, ev_1069, EM75_FRAME_IN_V0(70.0f))
  EM75_ROUTE(1068, ev_1068, EM75_FRAME_IN_V0(442.0f))
  EM75_ROUTE(1065, ev_1065, EM75_FRAME_IN_V0(70.0f))
  EM75_ROUTE(1061, ev_1061, EM75_FRAME_IN_V0(78.0f))
  EM75_ROUTE(1060, ev_1060, EM75_FRAME_IN_V0(110.0f))
  EM75_ROUTE(1056, ev_1056, EM75_FRAME_IN_V0(108.0f))
  EM75_ROUTE(1055, ev_1055, EM75_FRAME_IN_V0(36.0f))
  EM75_ROUTE(1054, ev_1054, EM75_FLAGS_IN(R_V1))
  EM75_ROUTE(1051, ev_1051, EM75_FLAGS_IN(R_V1))
  EM75_ROUTE(1046, ev_1046, EM75_FRAME_IN_V0(234.0f))
  if (row_of(reg(R_A1), false) == nullptr) {  // no frame events
    KIT_FRAME_RELOAD_RA();
    goto dispatch_exit_b;
  }
  psp_store_u32(reg(R_SP), 0);
  EM75_RUN_STEPS(1)
  if (kept_code() == 1043) {
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 76) {
      psp_store_u32(reg(R_SP), 1);
      EM75_RUN_STEPS(2)
    } else if ((psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 1) == 0) {
      // The kind-88 branch's seven events: s0 the index, f20 .. f25 its constants.
      reg(R_S0) = 0;
      guest_regs.f[0] = std::bit_cast<f32>(0u);
      guest_regs.f[20] = 1.5f;
      guest_regs.f[21] = 0.0f;
      guest_regs.f[22] = 2.0f;
      guest_regs.f[23] = 1.0f;
      guest_regs.f[24] = 188.0f;
      guest_regs.f[25] = 10.0f;
      reg(R_V0) = std::bit_cast<u32>(1.5f);
      goto ev_1043;
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3a764);  // em75_motion_1043_frames: motion 1043's kind-88 branch: s0 the index i
  // (0 to 6), f20 1.5, f21 0.0, f22 2.0, f23 1.0, f24 188.0, f25 10.0. At frame 188 + 10 i a
  // class-0x14 object with the zero offset vector; at the last also a class-7 task object at joint 48.
ev_1043:
  for (; kit::as_signed(reg(R_S0)) < static_cast<s32>(BRANCH_FRAMES); reg(R_S0) = kit::add(reg(R_S0), 1)) {
    {
      const f32 frame = static_cast<f32>(kit::as_signed(reg(R_S0))) * fr(25) + fr(24);
      const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
      EM75_TEST(104301, speed == fr(23) ? frame : (frame == fr(22) ? speed * frame : frame));
    }
    if (!EM75_PASSED()) continue;
    for (u32 k = 0; k < 16; k += 4) psp_store_float(frame_slot(AT_OFFSET) + k, fr(21));
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    reg(R_A2) = 30;
    reg(R_A3) = JOINT_48;
    reg(R_T0) = frame_slot(AT_OFFSET);
    guest_regs.f[12] = fr(20);
    KIT_CALL_NOADDR(104302, game_sub::spawn_class14_at_entity_point_b);
    if (reg(R_S0) == LAST_BRANCH_FRAME) {
      reg(R_A0) = actor();
      reg(R_A1) = frame_slot(AT_OFFSET);
      reg(R_A2) = JOINT_48;
      KIT_CALL_NOADDR(104303, eboot::model_joint_position_get);
      KIT_CALL_NOADDR_WITH(104304, game_task::spawn_task_object_07,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), frame_slot(AT_OFFSET),
                           22);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3a848);  // em75_motion_1046_frames: v0 the first frame (234.0): task objects 11
  // and 10; then 532.0 task object 21, 570.0 task object 22, 544.0 and 552.0 class-0x0d objects at
  // points 9 and 15.
ev_1046:
  EM75_TEST_V0(104601);
  if (EM75_PASSED()) {
    KIT_CALL_NOADDR_WITH(104602, game_task::spawn_task_object_em75_a,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 11);
    KIT_CALL_NOADDR_WITH(104603, game_task::spawn_task_object_em75_a,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 10);
  }
  EM75_TEST(104604, 532.0f);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(104605, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 21);
  EM75_TEST(104606, 570.0f);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(104607, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 22);
  EM75_TEST(104608, 544.0f);
  if (EM75_PASSED()) EM75_CLASS0D(104609, 9, 0, 6.0f);
  EM75_TEST(104610, 552.0f);
  if (EM75_PASSED()) EM75_CLASS0D(104611, 15, 0, 6.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3a96c);  // em75_motion_1051_frames: v1 the motion flag word. With bit 0x20 the
  // joint-34 pair at 252.0 or else 464.0; task object 20 at 84.0.
ev_1051:
  if ((reg(R_V1) & EFFECT_BIT) != 0) {
    EM75_TEST(105101, 252.0f);
    if (!EM75_PASSED()) EM75_TEST(105102, 464.0f);
    if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(105103, em75_spawn_joint34_effect_pair, actor());
  }
  EM75_TEST(105104, 84.0f);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(105105, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 20);
  goto dispatch_exit;

  KIT_LABEL(0x09d3aa0c);  // em75_motion_1054_frames: v1 the motion flag word. With bit 0x20 the
  // joint-34 pair at 130.0; class-0x0d objects at 40.0 (point 15) and 72.0 (point 9); at 158.0 a
  // class-0x23 emitter of size 1.8 and task object 28.
ev_1054:
  if ((reg(R_V1) & EFFECT_BIT) != 0) {
    EM75_TEST(105401, 130.0f);
    if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(105402, em75_spawn_joint34_effect_pair, actor());
  }
  EM75_TEST(105403, 40.0f);
  if (EM75_PASSED()) EM75_CLASS0D(105404, 15, 0, 6.0f);
  EM75_TEST(105405, 72.0f);
  if (EM75_PASSED()) EM75_CLASS0D(105406, 9, 0, 6.0f);
  EM75_TEST(105407, 158.0f);
  if (EM75_PASSED()) {
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    guest_regs.f[12] = SIZE_1_8;
    KIT_CALL_NOADDR(105408, em75_spawn_class23_on_entity);
    KIT_CALL_NOADDR_WITH(105409, game_task::spawn_task_object_em75_a,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 28);
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3ab20);  // em75_motion_1055_frames: v0 the frame (36.0): task object 27.
ev_1055:
  EM75_TEST_V0(105501);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(105502, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 27);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ab54);  // em75_motion_1056_frames: v0 the frame (108.0); a class-0x14 object at point 0.
ev_1056:
  EM75_TEST_V0(105601);
  if (EM75_PASSED()) EM75_CLASS14(105602, 0, 1.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ab94);  // em75_motion_1060_frames: v0 the frame (110.0); a class-0x0d object at point 3.
ev_1060:
  EM75_TEST_V0(106001);
  if (EM75_PASSED()) EM75_CLASS0D(106002, 3, 7, 10.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3abd4);  // em75_motion_1061_frames: v0 the frame (78.0); a class-0x14 object at point 1.
ev_1061:
  EM75_TEST_V0(106101);
  if (EM75_PASSED()) EM75_CLASS14(106102, 1, 1.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ac10);  // em75_motion_1065_frames: v0 the frame (70.0); a class-0x14 object at point 0.
ev_1065:
  EM75_TEST_V0(106501);
  if (EM75_PASSED()) EM75_CLASS14(106502, 0, 1.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ac50);  // em75_motion_1068_frames: v0 the frame (442.0); a class-0x14 object at point 0.
ev_1068:
  EM75_TEST_V0(106801);
  if (EM75_PASSED()) EM75_CLASS14(106802, 0, 1.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ac90);  // em75_motion_1069_frames: v0 the frame (70.0); a class-0x0d object at point 16.
ev_1069:
  EM75_TEST_V0(106901);
  if (EM75_PASSED()) EM75_CLASS0D(106902, 16, 7, 10.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3acd0);  // em75_motion_1071_frames: a0 the motion flag word; the joint-34 pair at 103.0.
ev_1071:
  if ((reg(R_A0) & EFFECT_BIT) != 0) {
    EM75_TEST(107101, 103.0f);
    if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(107102, em75_spawn_joint34_effect_pair, actor());
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3ad18);  // em75_motion_1072_frames: a0 the motion flag word; the joint-34 pair at 104.0.
ev_1072:
  if ((reg(R_A0) & EFFECT_BIT) != 0) {
    EM75_TEST(107201, 104.0f);
    if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(107202, em75_spawn_joint34_effect_pair, actor());
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3ad60);  // em75_motion_1074_frames: v0 the frame (74.0); a class-0x0d object at point 16.
ev_1074:
  EM75_TEST_V0(107401);
  if (EM75_PASSED()) EM75_CLASS0D(107402, 16, 7, 10.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ada0);  // em75_motion_1080_frames: a0 the motion flag word; with bit 0x20 the
  // joint-34 pair once, at 72.0 or else at 154.0.
ev_1080:
  if ((reg(R_A0) & EFFECT_BIT) != 0) {
    EM75_TEST(108001, 72.0f);
    if (!EM75_PASSED()) EM75_TEST(108002, 154.0f);
    if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(108003, em75_spawn_joint34_effect_pair, actor());
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3ae10);  // em75_motion_1085_frames: v0 the frame (120.0); em75 task object 30.
ev_1085:
  EM75_TEST_V0(108501);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(108502, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 30);
  goto dispatch_exit;

  KIT_LABEL(0x09d3ae4c);  // em75_motion_1088_frames: v1 the kind. Kind 88 a class-0x14 object of
  // size 1.2 at 134.0, another kind one of size 1.0 at 140.0; then in action 0/31 at or past frame
  // 360.0 the fixed-position call with the kind's block (code 33 for kind 88, else 37).
ev_1088:
  if (reg(R_V1) == 88) {
    EM75_TEST(108801, 134.0f);
    if (EM75_PASSED()) EM75_CLASS14(108802, 0, SIZE_1_2);
  } else {
    EM75_TEST(108803, 140.0f);
    if (EM75_PASSED()) EM75_CLASS14(108804, 0, 1.0f);
  }
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == 0 && psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == 31) {
    EM75_TEST_WITH(108805, animation_frame_reached_test, 360.0f);
    if (EM75_PASSED()) {
      const bool kind88 = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88;
      const u32 spot = kind88 ? EM75_MOTION1088_SPOT_88 : EM75_MOTION1088_SPOT_76;
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame_slot(AT_OFFSET) + k, psp_load_u32(spot + k));
      reg(R_A0) = actor();
      reg(R_A1) = kind88 ? 33 : 37;
      reg(R_A2) = frame_slot(AT_OFFSET);
      guest_regs.f[12] = PHASE_SIZE;
      KIT_CALL_NOADDR(108806, game_task::behaviour_call_by_state_phase);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3afe0);  // em75_motion_1090_frames: v0 the first frame (40.0): task object 31;
  // class-0x14 objects at 88.0 (word 0, point byte 15) and 97.0 (word 1, point byte 9); a class-0x0d
  // object at point 16 at 116.0.
ev_1090:
  EM75_TEST_V0(109001);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(109002, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 31);
  EM75_TEST(109003, 88.0f);
  if (EM75_PASSED()) EM75_CLASS14_B(109004, 0, 15);
  EM75_TEST(109005, 97.0f);
  if (EM75_PASSED()) EM75_CLASS14_B(109006, 1, 9);
  EM75_TEST(109007, 116.0f);
  if (EM75_PASSED()) EM75_CLASS0D(109008, 16, 7, 10.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3b144);  // em75_motion_1091_frames: v0 the frame (62.0): task objects 35 and 36
  // for kind 88, else 24 and 23.
ev_1091:
  EM75_TEST_V0(109101);
  if (EM75_PASSED()) {
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88) {
      KIT_CALL_NOADDR_WITH(109102, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 35);
      KIT_CALL_NOADDR_WITH(109103, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 36);
    } else {
      KIT_CALL_NOADDR_WITH(109104, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 24);
      KIT_CALL_NOADDR_WITH(109105, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 23);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3b1c8);  // em75_motion_1093_frames: v0 the first frame (6.0): task object 5; at
  // 156.0 a camera shake and a class-7 task object at the monster's position.
ev_1093:
  EM75_TEST_V0(109301);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(109302, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 5);
  EM75_TEST(109303, 156.0f);
  if (EM75_PASSED()) {
    KIT_CALL_NOADDR_WITH(109304, eboot::camera_shake_at_actor, psp_load_u32(CAMERA_PTR), 5, actor(),
                         1);
    KIT_CALL_NOADDR_WITH(109305, game_task::spawn_task_object_07,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(),
                         actor() + GAME_ACTOR_POSITION, 18);
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3b248);  // em75_motion_1094_frames: v0 the first frame (162.0). Task objects 3 at
  // 162.0, 4 at 180.0 and 26 at 248.0; at 188.0 a class-0x0d object at point 2, a camera shake and a
  // class-7 task object at the monster's position.
ev_1094:
  EM75_TEST_V0(109401);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(109402, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 3);
  EM75_TEST(109403, 180.0f);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(109404, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 4);
  EM75_TEST(109405, 188.0f);
  if (EM75_PASSED()) {
    EM75_CLASS0D(109406, JOINT_2, 7, 10.0f);
    KIT_CALL_NOADDR_WITH(109407, eboot::camera_shake_at_actor, psp_load_u32(CAMERA_PTR), 5, actor(),
                         1);
    KIT_CALL_NOADDR_WITH(109408, game_task::spawn_task_object_07,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(),
                         actor() + GAME_ACTOR_POSITION, 18);
  }
  EM75_TEST(109409, 248.0f);
  if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(109410, game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 26);
  goto dispatch_exit;

  KIT_LABEL(0x09d3b348);  // em75_motion_1099_frames: f20 152.0 for the two frame-152 tests. Frame
  // 130 a task object by kind and the flag condition; with the effect bit the joint-34 pair at 384;
  // for a monster in the area at 152 the pushed-out effect object (when a data slot holds the kind),
  // then the class-0x1c object 800 units along the yaw, kind 88's second-class task objects by the
  // action and a class-7 task object there.
ev_1099:
  guest_regs.f[20] = 152.0f;
  EM75_TEST(109901, 130.0f);
  if (EM75_PASSED()) {
    EM75_FLAG_CONDITION(109902);
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88) {
      KIT_CALL_NOADDR_WITH(109903, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), reg(R_V0) != 0 ? 34 : 33);
    } else {
      KIT_CALL_NOADDR_WITH(109904, game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), reg(R_V0) != 0 ? 9 : 8);
    }
  }
  if (effect_bit()) {
    EM75_TEST(109905, 384.0f);
    if (EM75_PASSED()) KIT_CALL_NOADDR_WITH(109906, em75_spawn_joint34_effect_pair, actor());
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(109907, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto dispatch_exit;
  EM75_TEST(109908, fr(20));
  if (EM75_PASSED()) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(109909, eboot::record_halfword2_match);
    reg(R_S0) = kit::sext8(reg(R_V0) & 0xFF);
    if (reg(R_S0) != 0xFFFFFFFF) {
      KIT_CALL_NOADDR_WITH(109910, eboot::model_joint_position_get, actor(), frame_slot(AT_OFFSET),
                           JOINT_2);
      psp_store_float(frame_slot(AT_OFFSET) + 4, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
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
                  frame_slot(AT_OFFSET), frame_slot(AT_ROTATION), frame_slot(AT_SCALE));
      KIT_CALL_NOADDR(109911, game_sub::spawn_class21_b);
    }
  }
  EM75_TEST(109912, fr(20));
  if (!EM75_PASSED()) goto dispatch_exit;
  KIT_CALL_NOADDR_WITH(109913, eboot::model_joint_position_get, actor(), frame_slot(AT_OFFSET),
                       JOINT_2);
  push_point(0.0f, 0.0f, PUSH_OUT * psp_load_float(actor() + GAME_ACTOR_SIZE + 8),
             static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_YAW))));
  psp_store_float(frame_slot(AT_OFFSET) + 4, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT));
  reg(R_A0) = frame_slot(AT_OFFSET);
  reg(R_A1) = psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF;
  reg(R_A2) = CLASS1C_CODE;
  reg(R_A3) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  guest_regs.f[12] = CLASS1C_SIZE;
  KIT_CALL_NOADDR(109914, game_sub::managed_object_spawn_class_c);
  if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 88) {
    static constexpr TaskERow THREE[3] = {{0x071C, 0}, {0, 0x1555}, {0, 0xEAAC}};
    static constexpr TaskERow ROW31[2] = {{0, 0x5555}, {0, 0xAAAC}};
    static constexpr TaskERow ROW32[2] = {{0x038E, 0x6E39}, {0x038E, 0x91C8}};
    {
      const u32 set = psp_load_u8(actor() + GAME_ACTOR_ACTION_SET), number = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
      // s0 the row (0 three with t2 1, 1 number 31, 2 number 32, 3 three with t2 0).
      reg(R_S0) = set == 6 && number == 6 ? 0 : (number == 31 ? 1 : (number == 32 ? 2 : 3));
    }
    for (psp_store_u32(frame_slot(AT_PUSH), 0);
         psp_load_u32(frame_slot(AT_PUSH)) < (reg(R_S0) == 1 || reg(R_S0) == 2 ? 2u : 3u);
         psp_store_u32(frame_slot(AT_PUSH), psp_load_u32(frame_slot(AT_PUSH)) + 1)) {
      const TaskERow& row = reg(R_S0) == 1   ? ROW31[psp_load_u32(frame_slot(AT_PUSH))]
                            : reg(R_S0) == 2 ? ROW32[psp_load_u32(frame_slot(AT_PUSH))]
                                             : THREE[psp_load_u32(frame_slot(AT_PUSH))];
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = 3;
      reg(R_A3) = 0;
      reg(R_T0) = row.t0;
      reg(R_T1) = row.t1;
      reg(R_T2) = reg(R_S0) == 0 ? 1 : 0;
      KIT_CALL_NOADDR(109915, game_task::spawn_task_object_em75_e);
    }
  }
  EM75_FLAG_CONDITION(109916);
  KIT_CALL_NOADDR_WITH(109917, game_task::spawn_task_object_07,
                       psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), frame_slot(AT_OFFSET),
                       reg(R_V0) != 0 ? 19 : 17);
  goto dispatch_exit;

  KIT_LABEL(0x09d3b9c4);  // em75_motion_frame_dispatch_exit: ra from the frame
dispatch_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d3b9c8);  // em75_motion_frame_dispatch_exit_b: s1, s0 and f20 to f25 back, the frame released
dispatch_exit_b:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
