// The em75 monster's motion-frame dispatcher for its kinds 88 and 76: by the kept layer-0 motion
// code it jumps to that motion's frame handler (with its first frame or a field preloaded) or runs
// the motion's frame events itself, in its 368-byte frame, and leaves through the shared exit.
// Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// The 368-byte frame: f20 .. f25 at +28 .. +48, s0 +52, s1 +56, ra +60; the position blocks of
// motions 1037 (+96) and 1034 (+112); the class-0x14 offset vector at +176.
constexpr u32 FRAME = 368, AT_F20 = 28, AT_S0 = 52, AT_S1 = 56, AT_RA = 60;
constexpr u32 AT_BLOCK_1037 = 96, AT_BLOCK_1034 = 112, AT_OFFSET = 176;
constexpr u32 EFFECT_BIT = 0x20;
constexpr f32 PHASE_SIZE = std::bit_cast<f32>(0x3FCCCCCDu);  // 1.6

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

// The inline row of the kept code (the kind-76 tail of motion 1043 when `tail`), or null.
const Inline* row_of(u32 code, bool tail) {
  static constexpr Inline TAIL_76 = {1043, M1043_KIND76, 2};
  if (tail) return &TAIL_76;
  for (const Inline& i : INLINES)
    if (i.code == code) return &i;
  return nullptr;
}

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
// A code whose frame handler lies elsewhere: the preloaded register, then the jump (a1 the code).
#define EM75_HANDLER(CODE, HANDLER, PRELOAD)  \
  if (reg(R_A1) == (CODE)) {                  \
    PRELOAD;                                  \
    KIT_TAIL(HANDLER);                        \
  }
#define EM75_FRAME_IN_V0(F) reg(R_V0) = std::bit_cast<u32>(F)

// 0x09d39948 em75_motion_frame_dispatch: a0 the monster, a1 the monster + 1936 (the kept code at
// a1 + 2). s1 the monster throughout; the frame holds what the exit restores.
KIT_BODY(em75_motion_frame_dispatch) {
  KIT_BEGIN(em75_motion_frame_dispatch);
  kit::frame_open(FRAME);
  kit::save(R_RA, AT_RA);
  kit::save(R_S1, AT_S1);
  kit::save(R_S0, AT_S0);
  for (int f = 20; f <= 25; ++f) managed_save_float(f, AT_F20 + 4 * static_cast<u32>(f - 20));
  reg(R_S1) = reg(R_A0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_A1) + 2));
  EM75_HANDLER(1099, em75_motion_1099_frames, (void)0)
  EM75_HANDLER(1094, em75_motion_1094_frames, EM75_FRAME_IN_V0(162.0f))
  EM75_HANDLER(1093, em75_motion_1093_frames, EM75_FRAME_IN_V0(6.0f))
  EM75_HANDLER(1091, em75_motion_1091_frames, EM75_FRAME_IN_V0(62.0f))
  EM75_HANDLER(1090, em75_motion_1090_frames, EM75_FRAME_IN_V0(40.0f))
  EM75_HANDLER(1088, em75_motion_1088_frames, reg(R_V1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE))
  EM75_HANDLER(1085, em75_motion_1085_frames, EM75_FRAME_IN_V0(120.0f))
  EM75_HANDLER(1080, em75_motion_1080_frames, reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS))
  EM75_HANDLER(1074, em75_motion_1074_frames, EM75_FRAME_IN_V0(74.0f))
  EM75_HANDLER(1072, em75_motion_1072_frames, reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS))
  EM75_HANDLER(1071, em75_motion_1071_frames, reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS))
  EM75_HANDLER(1069, em75_motion_1069_frames, EM75_FRAME_IN_V0(70.0f))
  EM75_HANDLER(1068, em75_motion_1068_frames, EM75_FRAME_IN_V0(442.0f))
  EM75_HANDLER(1065, em75_motion_1065_frames, EM75_FRAME_IN_V0(70.0f))
  EM75_HANDLER(1061, em75_motion_1061_frames, EM75_FRAME_IN_V0(78.0f))
  EM75_HANDLER(1060, em75_motion_1060_frames, EM75_FRAME_IN_V0(110.0f))
  EM75_HANDLER(1056, em75_motion_1056_frames, EM75_FRAME_IN_V0(108.0f))
  EM75_HANDLER(1055, em75_motion_1055_frames, EM75_FRAME_IN_V0(36.0f))
  EM75_HANDLER(1054, em75_motion_1054_frames, reg(R_V1) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS))
  EM75_HANDLER(1051, em75_motion_1051_frames, reg(R_V1) = psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS))
  EM75_HANDLER(1046, em75_motion_1046_frames, EM75_FRAME_IN_V0(234.0f))
  if (row_of(reg(R_A1), false) == nullptr) {  // no frame events
    kit::restore(R_RA, AT_RA);
    KIT_TAIL(em75_motion_frame_dispatch_exit_b);
  }
  psp_store_u32(reg(R_SP), 0);
  EM75_RUN_STEPS(1)
  if (kept_code() == 1043) {
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 76) {
      psp_store_u32(reg(R_SP), 1);
      EM75_RUN_STEPS(2)
    } else if ((psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 1) == 0) {
      // The kind-88 branch's seven events in the handler: s0 the index, f20 .. f25 its constants.
      reg(R_S0) = 0;
      guest_regs.f[0] = std::bit_cast<f32>(0u);
      guest_regs.f[20] = 1.5f;
      guest_regs.f[21] = 0.0f;
      guest_regs.f[22] = 2.0f;
      guest_regs.f[23] = 1.0f;
      guest_regs.f[24] = 188.0f;
      guest_regs.f[25] = 10.0f;
      reg(R_V0) = std::bit_cast<u32>(1.5f);
      KIT_TAIL(em75_motion_1043_frames);
    }
  }
  KIT_TAIL(em75_motion_frame_dispatch_exit);
  KIT_END();
}

}  // namespace game::em75
