// The em75 motion-frame callback and the motion-event dispatcher of kinds 75 and 81. The dispatcher
// is one guest routine: it opens a 432-byte frame, branches on the layer-0 motion code to that
// motion's handler with one register preloaded, and every handler (flag gates, layer scans with the
// effect countdown, frame-cued effects and task objects of motions 1001 to 1121) runs in that frame
// with the actor in s2 and leaves through the routine's own exit, which pops it. Guest code: only
// with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em75.h"

#include "game/em75/monster/motion_event_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using events::EFFECTS_ON;
using events::KIND_75;
using events::KIND_81;

namespace {

constexpr u32 CALLBACK_FRAME = 16, CALLBACK_RA = 12;
constexpr u32 DISPATCH_FRAME = 432, DISPATCH_S0 = 0, DISPATCH_S1 = 4, DISPATCH_S2 = 8, DISPATCH_RA = 12;
constexpr u32 SCANNED_CODE = 1225;
constexpr u32 LAYERS = 4;
constexpr u32 JOINT_37 = 37;
// Locals of the handlers in the dispatcher's frame: the joint handlers' offset, matrix copy and
// point; the copied position of motions 1034 and 1037; the zeroed offset of motions 1115 to 1119.
constexpr u32 OFFSET_AT = 16, MATRIX_AT = 32, POINT_AT = 96;
constexpr f32 OFFSET[4] = {0.0f, 30.0f, 100.0f, 0.0f};
constexpr u32 PHASE_POINT_AT = 16;
constexpr u32 PHASE_MASK = 31;
constexpr u32 POINT_OFFSET = 112;
constexpr u32 POINT_KIND = 30;

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
bool action_is(u32 group, u32 index) {
  return psp_load_u8(events::actor() + GAME_ACTOR_ACTION_SET) == group &&
         psp_load_u8(events::actor() + GAME_ACTOR_ACTION_NUMBER) == index;
}
bool kind_81() { return events::kind() == KIND_81; }

// What the dispatcher loads for a handler before it branches (only on that path).
void v0_frame(f32 frame) { reg(R_V0) = std::bit_cast<u32>(frame); }
void a0_kind() { reg(R_A0) = events::kind(); }
void a0_flags() { reg(R_A0) = events::motion_flags(); }
void a0_index() { reg(R_A0) = psp_load_u8(events::actor() + GAME_ACTOR_ACTION_NUMBER); }
void v1_kind() { reg(R_V1) = events::kind(); }
void v1_flags() { reg(R_V1) = events::motion_flags(); }
void f1_height() { guest_regs.f[1] = psp_load_float(events::actor() + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace

// The calls of one handler are numbered after its motion code: 1013xx for motion 1013.

// The dispatcher's branch for CODE: the preload, then the handler at TO.
#define EM75_ROUTE(CODE, TO, ...) \
  if (code == (CODE)) {           \
    __VA_ARGS__;                  \
    goto TO;                      \
  }
// One event: FRAME crossed (v0 non-zero), then WHAT; ON_V0 tests the frame the dispatcher left in v0.
#define EM75_ON(N, FRAME, ...) \
  EM75_EV_AT(N, FRAME);        \
  if (reg(R_V0) != 0) {        \
    __VA_ARGS__;               \
  }
#define EM75_ON_V0(N, ...) \
  EM75_EV_AT_V0(N);        \
  if (reg(R_V0) != 0) {    \
    __VA_ARGS__;           \
  }
// The same where the handler compares the test's answer with 1 (motions 1103 to 1121).
#define EM75_AT(N, FRAME, ...) \
  EM75_EV_AT(N, FRAME);        \
  if (reg(R_V0) == 1) {        \
    __VA_ARGS__;               \
  }
#define EM75_AT_V0(N, ...) \
  EM75_EV_AT_V0(N);        \
  if (reg(R_V0) == 1) {    \
    __VA_ARGS__;           \
  }
// In range [A, B) of layer 0 (B tested only when A is reached): v0 non-zero.
#define EM75_IN_RANGE(N, A, B)  \
  EM75_EV_REACHED(N##0, A);     \
  if (reg(R_V0) != 0) {         \
    EM75_EV_REACHED(N##1, B);   \
    reg(R_V0) = reg(R_V0) == 0; \
  }
// spawn_class02_on_entity(s2, 0, 9, WHICH, P, 1.0).
#define EM75_CLASS02_AT_P(N, WHICH) \
  reg(R_A0) = reg(R_S2);            \
  reg(R_A1) = 0;                    \
  reg(R_A2) = 9;                    \
  reg(R_A3) = (WHICH);              \
  reg(R_T0) = frame_at(POINT_AT);   \
  guest_regs.f[12] = 1.0f;          \
  KIT_CALL_NOADDR(N, game_sub::spawn_class02_on_entity)
// em75_spawn_class23_on_entity(s2, 0, 0, 1.0).
#define EM75_CLASS23_PLAIN(N) \
  reg(R_A0) = reg(R_S2);      \
  reg(R_A1) = 0;              \
  reg(R_A2) = 0;              \
  guest_regs.f[12] = 1.0f;    \
  KIT_CALL_NOADDR(N, em75_spawn_class23_on_entity)
// spawn_class14_at_entity_point_b(s2, 0, point kind 30, BYTE, the zeroed vector at +112, SIZE).
#define EM75_POINT30(N, BYTE, SIZE)                                                                         \
  for (u32 kit_i = 0; kit_i < 16; kit_i += 4) psp_store_u32(kit::add(reg(R_SP), POINT_OFFSET + kit_i), 0); \
  reg(R_A0) = reg(R_S2);                                                                                    \
  reg(R_A1) = 0;                                                                                            \
  reg(R_A2) = POINT_KIND;                                                                                   \
  reg(R_A3) = (BYTE);                                                                                       \
  reg(R_T0) = kit::add(reg(R_SP), POINT_OFFSET);                                                            \
  guest_regs.f[12] = (SIZE);                                                                                \
  KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point_b)
// A layer scan (calls P01 to P041): from layer s1 (s0 = the actor + 2 x s1) to layer 3, the first
// whose code is 1225 fires the mode-1 effect when layer 0 crosses frame 70 or else 128; then the
// countdown, which restarts from BASE + random mod SPAN with the mode-0 effect.
#define EM75_LAYER_SCAN(P, BASE, SPAN)                                             \
  for (; reg(R_S1) < LAYERS; reg(R_S1) = kit::add(reg(R_S1), 1)) {                 \
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == SCANNED_CODE) {          \
      EM75_EV_AT(P##01, 70.0f);                                                    \
      if (reg(R_V0) == 0) {                                                        \
        EM75_EV_AT(P##02, 128.0f);                                                 \
      }                                                                            \
      if (reg(R_V0) != 0) {                                                        \
        KIT_CALL_NOADDR_WITH(P##03, ::game::em75::em75_spawn_kind75_joint_effects, \
                             ::kit::reg(R_S2), 1);                                 \
        break;                                                                     \
      }                                                                            \
    }                                                                              \
    reg(R_S0) = kit::add(reg(R_S0), 2);                                            \
  }                                                                                \
  EM75_RANDOM_COUNTDOWN(P##04, BASE, SPAN, 0)
// The kind-sized effect of several motions (a0 the kind): kind 75 SIZE_75, kind 81 SIZE_81 at FRAME.
#define EM75_KIND_SIZED(P, FRAME, POINT, SIZE_75, SIZE_81)         \
  if (reg(R_A0) == KIND_75) {                                      \
    EM75_ON(P##01, FRAME, EM75_C0D_S(P##02, POINT, 7, SIZE_75));   \
  } else if (events::kind() == KIND_81) {                          \
    EM75_ON(P##03, FRAME, EM75_C0D_S(P##04, POINT, 7, SIZE_81));   \
  }

// 0x09d36c88 em75_motion_frame_callback: a0 the actor. +1938 follows +804; kinds 76 and 88 take
// the second dispatcher, kinds 75 and 81 this overlay's motion-event dispatcher.
constexpr kit::frame_layout EM75_MOTION_FRAME_CALLBACK_FRAME{
    CALLBACK_FRAME, {{R_RA, CALLBACK_RA}}};
KIT_BODY(em75_motion_frame_callback) {
  KIT_BEGIN(em75_motion_frame_callback);
  KIT_FRAME_OPEN(EM75_MOTION_FRAME_CALLBACK_FRAME);
  if (psp_load_u16(reg(R_A0) + EM75_MONSTER_MOTION_CODE) != psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_A0) + EM75_MONSTER_MOTION_CODE, psp_load_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A1) = kit::add(reg(R_A0), 1936);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE) == 88 || psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE) == 76) {
    KIT_CALL_NOADDR(1, em75_motion_frame_dispatch);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE) == 81 ||
             psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE) == 75) {
    KIT_CALL_NOADDR(2, em75_motion_event_dispatch);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d36d08 em75_motion_event_dispatch: a0 the actor, a1 its work block. The handler of the
// layer-0 motion code (the block's copy, signed), in the dispatcher's 432-byte frame (s0 +0, s1 +4,
// s2 +8, ra +12; s2 = the actor); codes without a handler, and 1105, 1106, 1113 and 1114, leave at
// once. The entries below are the handlers' and the exit's, which other code reaches only by
// branches from here.
KIT_ENTRIES(em75_motion_event_dispatch, inner(0x09d37080), inner(0x09d370ac), inner(0x09d370b0), inner(0x09d370cc),
            inner(0x09d3719c), inner(0x09d371a0), inner(0x09d371bc), inner(0x09d3728c), inner(0x09d372c0),
            inner(0x09d372f4), inner(0x09d37414), inner(0x09d37500), inner(0x09d375fc), inner(0x09d37700),
            inner(0x09d37760), inner(0x09d379c8), inner(0x09d37a08), inner(0x09d37aa0), inner(0x09d37c40),
            inner(0x09d37d28), inner(0x09d37d2c), inner(0x09d37d90), inner(0x09d37de4), inner(0x09d37e38),
            inner(0x09d37ed8), inner(0x09d37fc4), inner(0x09d37ff8), inner(0x09d3808c), inner(0x09d38130),
            inner(0x09d3818c), inner(0x09d38240), inner(0x09d382a8), inner(0x09d384e4), inner(0x09d385fc),
            inner(0x09d386ec), inner(0x09d38778), inner(0x09d38814), inner(0x09d38854), inner(0x09d38920),
            inner(0x09d389bc), inner(0x09d38a94), inner(0x09d38b30), inner(0x09d38bcc), inner(0x09d38bfc),
            inner(0x09d38d1c), inner(0x09d38ec0), inner(0x09d38f60), inner(0x09d38fa0), inner(0x09d3903c),
            inner(0x09d39110), inner(0x09d39160), resume(0x09d39170), inner(0x09d391f0), inner(0x09d39284),
            inner(0x09d392b8), inner(0x09d39308), inner(0x09d39390), inner(0x09d39394), inner(0x09d393e4),
            inner(0x09d3946c), inner(0x09d394f8), inner(0x09d39584), inner(0x09d39658), inner(0x09d396a8),
            inner(0x09d3982c), inner(0x09d398b8), inner(0x09d39930), inner(0x09d39934));
constexpr kit::frame_layout EM75_MOTION_EVENT_DISPATCH_FRAME{DISPATCH_FRAME, {{R_S0, DISPATCH_S0}, {R_S1, DISPATCH_S1},
                                                                             {R_S2, DISPATCH_S2}, {R_RA, DISPATCH_RA}}};
KIT_BODY(em75_motion_event_dispatch) {
  KIT_BEGIN(em75_motion_event_dispatch);
  KIT_FRAME_OPEN(EM75_MOTION_EVENT_DISPATCH_FRAME);
  reg(R_S2) = reg(R_A0);
  {
    const u32 code = kit::sext16(psp_load_u16(reg(R_A1) + (EM75_MONSTER_MOTION_CODE - EM75_MONSTER_ACTION_WORK)));
    EM75_ROUTE(1001, gate_flags)
    EM75_ROUTE(1002, ev_1002, v0_frame(16.0f))
    EM75_ROUTE(1003, gate_flags)
    EM75_ROUTE(1005, scan_b_flags)
    EM75_ROUTE(1006, scan_b_flags)
    EM75_ROUTE(1007, ev_1007, v0_frame(16.0f))
    EM75_ROUTE(1008, ev_1008, v0_frame(16.0f))
    EM75_ROUTE(1009, ev_1009, a0_flags())
    EM75_ROUTE(1010, ev_1010, a0_flags())
    EM75_ROUTE(1012, ev_1012, a0_kind())
    EM75_ROUTE(1013, ev_1013, a0_kind())
    EM75_ROUTE(1015, ev_1015, f1_height())
    EM75_ROUTE(1017, ev_1017, a0_index())
    EM75_ROUTE(1018, ev_1018, v0_frame(60.0f))
    EM75_ROUTE(1019, ev_1019, v0_frame(2.0f))
    EM75_ROUTE(1020, ev_1020, a0_kind())
    EM75_ROUTE(1021, ev_1021, a0_kind())
    EM75_ROUTE(1024, scan_b_gate, a0_flags())
    EM75_ROUTE(1025, gate_a, a0_flags())
    EM75_ROUTE(1031, ev_1031)
    EM75_ROUTE(1032, ev_1032, v1_flags())
    EM75_ROUTE(1034, ev_1034)
    EM75_ROUTE(1037, ev_1034)
    EM75_ROUTE(1038, ev_1038, v0_frame(170.0f))
    EM75_ROUTE(1040, ev_1040, v0_frame(60.0f))
    EM75_ROUTE(1041, ev_1041, v0_frame(90.0f))
    EM75_ROUTE(1042, ev_1042, v0_frame(20.0f))
    EM75_ROUTE(1043, ev_1043, v0_frame(114.0f))
    EM75_ROUTE(1045, ev_1045, v0_frame(46.0f))
    EM75_ROUTE(1046, ev_1046, v0_frame(120.0f))
    EM75_ROUTE(1047, ev_1047, v0_frame(34.0f))
    EM75_ROUTE(1048, ev_1048, a0_kind())
    EM75_ROUTE(1051, ev_1051, v1_kind())
    EM75_ROUTE(1052, ev_1052, a0_kind())
    EM75_ROUTE(1054, ev_1054, v1_flags())
    EM75_ROUTE(1057, ev_1057, v0_frame(20.0f))
    EM75_ROUTE(1060, ev_1060, a0_kind())
    EM75_ROUTE(1061, ev_1061, v0_frame(40.0f))
    EM75_ROUTE(1062, ev_1062, a0_flags())
    EM75_ROUTE(1065, ev_1065, a0_kind())
    EM75_ROUTE(1068, ev_1068, v1_kind())
    EM75_ROUTE(1069, ev_1069, a0_kind())
    EM75_ROUTE(1074, ev_1074, a0_kind())
    EM75_ROUTE(1078, ev_1078, v0_frame(10.0f))
    EM75_ROUTE(1080, ev_1080, a0_flags())
    EM75_ROUTE(1083, ev_1083, a0_kind())
    EM75_ROUTE(1090, ev_1090, v0_frame(28.0f))
    EM75_ROUTE(1095, ev_1095, v0_frame(30.0f))
    EM75_ROUTE(1097, ev_1097, a0_kind())
    EM75_ROUTE(1100, ev_1100, a0_kind())
    EM75_ROUTE(1101, ev_1101, a0_kind())
    EM75_ROUTE(1102, ev_1102, v0_frame(62.0f))
    EM75_ROUTE(1103, ev_1103, v0_frame(62.0f))
    EM75_ROUTE(1104, ev_1104, v0_frame(124.0f))
    EM75_ROUTE(1107, ev_1107, a0_kind())
    EM75_ROUTE(1108, ev_1108, v1_kind())
    EM75_ROUTE(1109, ev_1109)
    EM75_ROUTE(1110, ev_1109)
    EM75_ROUTE(1111, ev_1111, a0_kind())
    EM75_ROUTE(1112, ev_1112, v1_kind())
    EM75_ROUTE(1114, dispatch_exit_b, KIT_FRAME_RELOAD_RA())
    EM75_ROUTE(1115, ev_1115, a0_kind())
    EM75_ROUTE(1116, ev_1116, a0_kind())
    EM75_ROUTE(1117, ev_1117, a0_kind())
    EM75_ROUTE(1118, ev_1118, a0_kind())
    EM75_ROUTE(1119, ev_1119, a0_index())
    EM75_ROUTE(1120, ev_1120, v1_kind())
    EM75_ROUTE(1121, ev_1121, v0_frame(16.0f))
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37080);  // motion 1002, v0 = 16.0: the task object, then the gate of 1001
ev_1002:
  EM75_ON_V0(100201, KIT_CALL_NOADDR_WITH(100202, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          11));
  KIT_LABEL(0x09d370ac);  // motions 1001 and 1003: the flags
gate_flags:
  reg(R_A0) = events::motion_flags();
  KIT_LABEL(0x09d370b0);  // motion 1025, a0 = the flags: scan A while bit 0x20 is set
gate_a:
  if ((reg(R_A0) & EFFECTS_ON) == 0) goto dispatch_exit;
  reg(R_S1) = 0;
  reg(R_S0) = reg(R_S2);
  KIT_LABEL(0x09d370cc);  // em75_layer_scan_effects_a: s1 the layer, s0 the actor + 2 x s1; restarts in 10 to 39
  EM75_LAYER_SCAN(1001, 10, 30);
  goto dispatch_exit;

  KIT_LABEL(0x09d3719c);  // em75_layer_scan_b_check: motions 1005 and 1006; the flags, then the gate of scan B
scan_b_flags:
  reg(R_A0) = events::motion_flags();
  KIT_LABEL(0x09d371a0);  // em75_layer_scan_b_test: motion 1024, a0 the flags; scan B while bit 0x20 is set
scan_b_gate:
  if ((reg(R_A0) & EFFECTS_ON) == 0) goto dispatch_exit;
  reg(R_S1) = 0;
  reg(R_S0) = reg(R_S2);
  KIT_LABEL(0x09d371bc);  // em75_layer_scan_effects_b: as scan A; restarts in 15 to 49
  EM75_LAYER_SCAN(1005, 15, 35);
  goto dispatch_exit;

  KIT_LABEL(0x09d3728c);  // em75_motion_events_1007: v0 = 16.0; the type-11 task object.
ev_1007:
  EM75_EV_AT_V0(100701);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(100702, ::game::game_task::spawn_task_object_em75_a,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 11);
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d372c0);  // em75_motion_events_1008: v0 = 16.0; the type-12 task object.
ev_1008:
  EM75_EV_AT_V0(100801);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(100802, ::game::game_task::spawn_task_object_em75_a,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 12);
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d372f4);  // em75_motion_events_1009: a0 the flags. The mode-1 effect at frame 46 while bit 0x20 is
  // set; then kind 75 a class-0x14 effect at frame 40, kind 81 a class-0x0d one at frame 8.
ev_1009:
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_EV_AT(100901, 46.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(100902, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2),
                           1);
    }
  }
  if (events::kind() == events::KIND_75) {
    EM75_EV_AT(100903, 40.0f);
    if (reg(R_V0) != 0) {
      EM75_C14B(100904, 1, 30, 9, 1.5f);
    }
  } else if (events::kind() == events::KIND_81) {
    EM75_EV_AT(100905, 8.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(100906, 19, 0, 4.5f);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37414);  // em75_motion_events_1010: a0 the flags; while bit 0x20 is set, the countdown in
  // frames [30, 80) restarting in 10 to 29, and the mode-1 effect at frame 32.
ev_1010:
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_EV_REACHED(101001, 30.0f);
    if (reg(R_V0) != 0) {
      EM75_EV_REACHED(101002, 80.0f);
      if (reg(R_V0) == 0) {
        EM75_RANDOM_COUNTDOWN(101003, 10, 20, 0);
      }
    }
    EM75_EV_AT(101004, 32.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(101005, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2),
                           1);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37500);  // em75_motion_events_1012: a0 the kind; kind 75 two class-0x14 effects at frames 20 and
  // 50.
ev_1012:
  if (reg(R_A0) == events::KIND_75) {
    EM75_EV_AT(101201, 20.0f);
    if (reg(R_V0) != 0) {
      EM75_C14B(101202, 1, 30, 11, 1.5f);
    }
    EM75_EV_AT(101203, 50.0f);
    if (reg(R_V0) != 0) {
      EM75_C14B(101204, 1, 30, 25, 1.5f);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d375fc);  // em75_motion_events_1013: a0 the kind; kind 75 two class-0x14 effects
ev_1013:
  if (reg(R_A0) == KIND_75) {
    EM75_ON(101301, 20.0f, EM75_C14B(101302, 0, 30, 19, 1.5f));
    EM75_ON(101303, 50.0f, EM75_C14B(101304, 0, 30, 30, 1.5f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37700);  // em75_motion_events_1015: f1 the height +716; at most 1000 above it, a class-0x14
  // effect at frame 40
ev_1015:
  if (psp_load_float(events::actor() + GAME_ACTOR_POSITION_Y) <= guest_regs.f[1] + 1000.0f) {
    EM75_ON(101501, 40.0f, EM75_C14(101502, 1, 1.0f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37760);  // em75_motion_events_1017: a0 the action index; nothing in index 6; kind 75 three
  // events, kind 81 four
ev_1017:
  if (reg(R_A0) != 6) {
    if (events::kind() == KIND_75) {
      EM75_ON(101701, 50.0f, EM75_C14B(101702, 1, 30, 11, 1.5f));
      EM75_ON(101703, 73.0f, EM75_C0D_S(101704, 19, 0, 5.0f));
      EM75_ON(101705, 99.0f, EM75_C0D_S(101706, 11, 0, 5.0f));
    } else if (events::kind() == KIND_81) {
      EM75_ON(101707, 30.0f, EM75_C14B(101708, 0, 30, 11, 0.7f));
      EM75_ON(101709, 60.0f, EM75_C0D(101710, 11, 0, 4.5f));
      EM75_ON(101711, 78.0f, EM75_C0D(101712, 19, 0, 4.5f));
      EM75_ON(101713, 100.0f, EM75_C0D(101714, 11, 0, 4.5f));
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d379c8);  // em75_motion_events_1018: v0 = 60.0; the point-11 effect, then a class-07 task object.
ev_1018:
  EM75_ON_V0(101801, KIT_CALL_NOADDR_WITH(101802, em75_spawn_effect11_on_entity,
                                          ::kit::reg(R_S2)); KIT_CALL_NOADDR_WITH(
      101803, ::game::game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), ::kit::add(::kit::reg(R_S2), GAME_ACTOR_POSITION), 2));
  goto dispatch_exit;

  KIT_LABEL(0x09d37a08);  // em75_motion_events_1019: at frame 2 (scaled by a motion speed other than 1.0),
  // unless in action (2, 5), a class-0x0d effect and a class-07 task object
ev_1019:
  EM75_ON(101901, events::speed_frame_2(), if (!action_is(2, 5)) {
    EM75_C0D_S(101902, 3, 7, 10.0f);
    KIT_CALL_NOADDR_WITH(101903, ::game::game_task::spawn_task_object_07,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                         ::kit::add(::kit::reg(R_S2), GAME_ACTOR_POSITION), 2);
  });
  goto dispatch_exit;

  KIT_LABEL(0x09d37aa0);  // em75_motion_events_1020: a0 the kind; kind 75 at frame 2 (scaled by the motion speed)
  // two class-0x02 objects at the point 30 up and 100 ahead of joint 37 in its own orientation and a
  // class-0x0d one at the actor; a class-0x15 object whenever the phase counter's low five bits are 0.
ev_1020:
  if (reg(R_A0) == KIND_75) {
    EM75_EV_AT(102001, events::speed_frame_2());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(102002, eboot::actor_id666_matches_record, ::kit::reg(R_S2));
      if (reg(R_V0) == 1) {
        for (u32 i = 0; i < 4; ++i) psp_store_float(frame_at(OFFSET_AT + 4 * i), OFFSET[i]);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = JOINT_37;
        KIT_CALL_NOADDR(102003, eboot::actor_joint_plus208);
        for (u32 i = 0; i < 64; i += 4) psp_store_u32(frame_at(MATRIX_AT + i), psp_load_u32(reg(R_V0) + i));
        KIT_CALL_NOADDR_WITH(102004, eboot::model_joint_position_get, reg(R_S2), frame_at(POINT_AT),
                             JOINT_37);
        for (u32 c = 0; c < 3; ++c) {
          f32 t = 0.0f;
          for (u32 row = 0; row < 3; ++row) {
            t = t + psp_load_float(frame_at(OFFSET_AT + 4 * row)) * psp_load_float(frame_at(MATRIX_AT + 16 * row + 4 * c));
          }
          psp_store_float(frame_at(POINT_AT + 4 * c), psp_load_float(frame_at(POINT_AT + 4 * c)) + t);
        }
        EM75_CLASS02_AT_P(102005, 0);
        EM75_CLASS02_AT_P(102006, 1);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = kit::add(reg(R_S2), GAME_ACTOR_POSITION);
        reg(R_A2) = 34;
        guest_regs.f[12] = 10.0f;
        KIT_CALL_NOADDR(102007, game_sub::spawn_class0d_at_position_if_matched);
      }
    }
    if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & PHASE_MASK) == 0) {
      KIT_CALL_NOADDR_WITH(102008, game_sub::managed_object_spawn_class_b, reg(R_S2), 2);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37c40);  // em75_motion_events_1021: a0 the kind; kind 75 at frame 28, or else 60, or else 100,
  // a burst at joint 37: a class-0x15, a class-0x02 and a class-0x0d object.
ev_1021:
  if (reg(R_A0) == KIND_75) {
    EM75_EV_AT(102101, 28.0f);
    if (reg(R_V0) == 0) {
      EM75_EV_AT(102102, 60.0f);
      if (reg(R_V0) == 0) {
        EM75_EV_AT(102103, 100.0f);
      }
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(102104, eboot::actor_id666_matches_record, ::kit::reg(R_S2));
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(102105, game_sub::managed_object_spawn_class_b, reg(R_S2), 1);
        KIT_CALL_NOADDR_WITH(102106, eboot::model_joint_position_get, reg(R_S2), frame_at(POINT_AT),
                             JOINT_37);
        EM75_CLASS02_AT_P(102107, 0);
        reg(R_A0) = frame_at(POINT_AT);
        reg(R_A1) = 20;
        guest_regs.f[12] = 4.0f;
        KIT_CALL_NOADDR(102108, game_sub::spawn_class0d_at_position);
      }
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37d28);  // em75_motion_events_1031: the flags into v1, then as 1032
ev_1031:
  reg(R_V1) = events::motion_flags();

  KIT_LABEL(0x09d37d2c);  // em75_motion_events_1032: v1 the flags; while bit 0x20 is set, the countdown on every
  // update, restarting in 10 to 29.
ev_1032:
  if ((reg(R_V1) & EFFECTS_ON) != 0) {
    EM75_RANDOM_COUNTDOWN(103201, 10, 20, 0);
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37d90);  // em75_motion_events_1034: motions 1034 and 1037; the phase effect at the overlay's
  // fixed position on every update.
ev_1034:
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(frame_at(PHASE_POINT_AT + i), psp_load_u32(EM75_PHASE_EFFECT_POINT + i));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 37;
  reg(R_A2) = frame_at(PHASE_POINT_AT);
  guest_regs.f[12] = 1.6f;
  KIT_CALL_NOADDR(103401, game_task::behaviour_call_by_state_phase);
  goto dispatch_exit;

  KIT_LABEL(0x09d37de4);  // em75_motion_events_1038: v0 = 170.0; a class-0x14 effect unless in action (0, 28).
ev_1038:
  EM75_ON_V0(103801, if (!action_is(0, 28)) { EM75_C14(103802, 0, 1.0f); });
  goto dispatch_exit;

  KIT_LABEL(0x09d37e38);  // em75_motion_events_1040: v0 = 60.0; a task object (type 32 for kind 81, else 1),
  // and a class-0x0d effect at frame 76
ev_1040:
  EM75_ON_V0(104001, if (events::kind() == KIND_81) { KIT_CALL_NOADDR_WITH(
      104002, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), 32); } else { KIT_CALL_NOADDR_WITH(
      104003, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), 1); });
  EM75_ON(104004, 76.0f, EM75_C0D(104005, 30, 4, 6.0f));
  goto dispatch_exit;

  KIT_LABEL(0x09d37ed8);  // em75_motion_events_1041: v0 = 90.0; task objects at frames 90 and 120; kind 75 a
  // class-0x14 effect at frame 112
ev_1041:
  EM75_ON_V0(104101, KIT_CALL_NOADDR_WITH(104102, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          2));
  EM75_ON(104103, 120.0f, KIT_CALL_NOADDR_WITH(104104, ::game::game_task::spawn_task_object_em75_a,
                                               psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                                               ::kit::reg(R_S2), 3));
  if (events::kind() == KIND_75) {
    EM75_ON(104105, 112.0f, EM75_C14B(104106, 0, 30, 25, 1.5f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d37fc4);  // em75_motion_events_1042: v0 = 20.0; the type-9 task object.
ev_1042:
  EM75_ON_V0(104201, KIT_CALL_NOADDR_WITH(104202, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          9));
  goto dispatch_exit;

  KIT_LABEL(0x09d37ff8);  // em75_motion_events_1043: v0 = 114.0; the type-4 task object; kind 75 at frame 138
  // a class-0x14 effect and a class-07 task object
ev_1043:
  EM75_ON_V0(104301, KIT_CALL_NOADDR_WITH(104302, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          4));
  if (events::kind() == KIND_75) {
    EM75_ON(104303, 138.0f, EM75_C14(104304, 1, 1.0f); KIT_CALL_NOADDR_WITH(
        104305, ::game::game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
        ::kit::reg(R_S2), ::kit::add(::kit::reg(R_S2), GAME_ACTOR_POSITION), 5));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3808c);  // em75_motion_events_1045: v0 = 46.0; the type-15 task object; at frame 60 kind 75's
  // class-0x0d effect, then the type-16 task object
ev_1045:
  EM75_ON_V0(104501, KIT_CALL_NOADDR_WITH(104502, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          15));
  EM75_ON(104503, 60.0f, if (events::kind() == KIND_75) { EM75_C0D(104504, 19, 16, 2.5f); } KIT_CALL_NOADDR_WITH(
      104505, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), 16));
  goto dispatch_exit;

  KIT_LABEL(0x09d38130);  // em75_motion_events_1046: v0 = 120.0; task objects of types 18, 8 and 7.
ev_1046:
  EM75_ON_V0(104601, KIT_CALL_NOADDR_WITH(104602, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          18); KIT_CALL_NOADDR_WITH(
      104603, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), 8); KIT_CALL_NOADDR_WITH(
      104604, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), 7));
  goto dispatch_exit;

  KIT_LABEL(0x09d3818c);  // em75_motion_events_1047: v0 = 34.0; kind 75's class-0x14 effect, then task
  // objects of types 10 and 5
ev_1047:
  EM75_ON_V0(104701, if (events::kind() == KIND_75) { EM75_C14B(104702, 0, 30, 2, 2.0f); } KIT_CALL_NOADDR_WITH(
      104703, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), 10);
             KIT_CALL_NOADDR_WITH(104704, ::game::game_task::spawn_task_object_em75_a,
                                  psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 5));
  goto dispatch_exit;

  KIT_LABEL(0x09d38240);  // em75_motion_events_1048: a0 the kind; kind 75 at frame 16 a class-0x0d effect and
  // a class-07 task object
ev_1048:
  if (reg(R_A0) == KIND_75) {
    EM75_ON(104801, 16.0f, EM75_C0D_S(104802, 31, 7, 8.0f); KIT_CALL_NOADDR_WITH(
        104803, ::game::game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
        ::kit::reg(R_S2), ::kit::add(::kit::reg(R_S2), GAME_ACTOR_POSITION), 2));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d382a8);  // em75_motion_events_1051: v1 the kind; task objects by kind at fixed frames; while bit
  // 0x20 is set, the countdown in frames [108, 180) and the mode-1 effect at the first of frames
  // 114, 238 and 284 crossed.
ev_1051:
  if (reg(R_V1) == KIND_81) {
    EM75_EV_AT(105101, 122.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105102, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 14);
    }
    EM75_EV_AT(105103, 258.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105104, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 14);
    }
  } else {
    EM75_EV_AT(105105, 238.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105106, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 13);
    }
    EM75_EV_AT(105107, 284.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105108, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 13);
    }
    EM75_EV_AT(105109, 150.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105110, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 14);
    }
  }
  if ((events::motion_flags() & EFFECTS_ON) != 0) {
    EM75_EV_REACHED(105111, 108.0f);
    if (reg(R_V0) != 0) {
      EM75_EV_REACHED(105112, 180.0f);
      if (reg(R_V0) == 0) {
        EM75_RANDOM_COUNTDOWN(105113, 10, 20, 0);
      }
    }
    EM75_EV_AT(105114, 114.0f);
    if (reg(R_V0) == 0) {
      EM75_EV_AT(105115, 238.0f);
      if (reg(R_V0) == 0) {
        EM75_EV_AT(105116, 284.0f);
      }
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105117, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2),
                           1);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d384e4);  // em75_motion_events_1052: a0 the kind; at frame 80 a class-0x14 effect, 2.0 for
  // kind 75 and 1.2 for kind 81
ev_1052:
  if (reg(R_A0) == KIND_75) {
    EM75_ON(105201, 80.0f, EM75_C14B(105202, 0, 30, 3, 2.0f));
  } else if (reg(R_A0) == KIND_81) {
    EM75_ON(105203, 80.0f, EM75_C14B(105204, 0, 30, 3, 1.2f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d385fc);  // em75_motion_events_1054: v1 the flags; the mode-1 effect at frame 142 while bit 0x20
  // is set; at frame 132 a task object by kind with the class-0x23 object (kind 81 only in action
  // (0, 4)).
ev_1054:
  if ((reg(R_V1) & EFFECTS_ON) != 0) {
    EM75_EV_AT(105401, 142.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(105402, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2),
                           1);
    }
  }
  EM75_EV_AT(105403, 132.0f);
  if (reg(R_V0) != 0) {
    if (events::kind() == KIND_81) {
      KIT_CALL_NOADDR_WITH(105404, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 30);
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 0;
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(105405, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 1) {
        EM75_CLASS23_PLAIN(105406);
      }
    } else {
      KIT_CALL_NOADDR_WITH(105407, ::game::game_task::spawn_task_object_em75_a,
                           psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 17);
      EM75_CLASS23_PLAIN(105408);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d386ec);  // em75_motion_events_1057: v0 = 20.0; a class-0x14 effect, then a class-07 task object.
ev_1057:
  EM75_ON_V0(105701, EM75_C14B(105702, 0, 30, 3, 2.0f); KIT_CALL_NOADDR_WITH(
      105703, ::game::game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
      ::kit::reg(R_S2), ::kit::add(::kit::reg(R_S2), GAME_ACTOR_POSITION), 2));
  goto dispatch_exit;

  KIT_LABEL(0x09d38778);  // em75_motion_events_1060: a0 the kind; at frame 60 point 3, 10.0 or 4.5
ev_1060:
  EM75_KIND_SIZED(1060, 60.0f, 3, 10.0f, 4.5f);
  goto dispatch_exit;

  KIT_LABEL(0x09d38814);  // em75_motion_events_1061: v0 = 40.0; a class-0x0d effect at point 2.
ev_1061:
  EM75_ON_V0(106101, EM75_C0D_S(106102, 2, 7, 6.0f));
  goto dispatch_exit;

  KIT_LABEL(0x09d38854);  // em75_motion_events_1062: a0 the flags; while bit 0x20 is set, the countdown in frames
  // [0, 80) restarting at 50, and the mode-1 effect at frame 18.
ev_1062:
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_IN_RANGE(106201, 0.0f, 80.0f);
    if (reg(R_V0) != 0) {
      EM75_COUNTDOWN(106202, 50, 0);
    }
    EM75_EV_AT(106203, 18.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(106204, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2),
                           1);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d38920);  // em75_motion_events_1065: a0 the kind; a class-0x14 effect at frame 70 (kind 75) or
  // 68 (kind 81)
ev_1065:
  if (reg(R_A0) == KIND_75) {
    EM75_ON(106501, 70.0f, EM75_C14(106502, 0, 1.0f));
  } else if (reg(R_A0) == KIND_81) {
    EM75_ON(106503, 68.0f, EM75_C14(106504, 0, 1.0f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d389bc);  // em75_motion_events_1068: v1 the kind; at frame 40 point 20 by kind, then for both
  // at frame 464 a class-0x14 effect
ev_1068:
  if (reg(R_V1) == KIND_75) {
    EM75_ON(106801, 40.0f, EM75_C0D_S(106802, 20, 7, 10.0f));
  } else if (reg(R_V1) == KIND_81) {
    EM75_ON(106803, 40.0f, EM75_C0D_S(106804, 20, 7, 6.0f));
  }
  EM75_ON(106805, 464.0f, EM75_C14(106806, 0, 1.0f));
  goto dispatch_exit;

  KIT_LABEL(0x09d38a94);  // em75_motion_events_1069: a0 the kind; at frame 46 point 20, 10.0 or 4.5
ev_1069:
  EM75_KIND_SIZED(1069, 46.0f, 20, 10.0f, 4.5f);
  goto dispatch_exit;

  KIT_LABEL(0x09d38b30);  // em75_motion_events_1074: a0 the kind; as 1069
ev_1074:
  EM75_KIND_SIZED(1074, 46.0f, 20, 10.0f, 4.5f);
  goto dispatch_exit;

  KIT_LABEL(0x09d38bcc);  // em75_motion_events_1078: v0 = 10.0; the point-11 effect.
ev_1078:
  EM75_ON_V0(107801, KIT_CALL_NOADDR_WITH(107802, em75_spawn_effect11_on_entity, ::kit::reg(R_S2)));
  goto dispatch_exit;

  KIT_LABEL(0x09d38bfc);  // em75_motion_events_1080: a0 the flags; while bit 0x20 is set, the countdown in frames
  // [60, 180) or else [230, 360), restarting in 15 to 49.
ev_1080:
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_IN_RANGE(108001, 60.0f, 180.0f);
    if (reg(R_V0) == 0) {
      EM75_IN_RANGE(108002, 230.0f, 360.0f);
    }
    if (reg(R_V0) != 0) {
      EM75_RANDOM_COUNTDOWN(108003, 15, 35, 0);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d38d1c);  // em75_motion_events_1083: a0 the kind; kind 81 class-0x0d effects at frames 10, 52 and
  // 78; while bit 0x20 is set, the countdown in frames [0, 120) restarting at 30 in mode 1, and the
  // mode-1 effect at frame 200.
ev_1083:
  if (reg(R_A0) == KIND_81) {
    EM75_EV_AT(108301, 10.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(108302, 25, 4, 5.5f);
    }
    EM75_EV_AT(108303, 52.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(108304, 11, 4, 5.5f);
    }
    EM75_EV_AT(108305, 78.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(108306, 19, 4, 5.5f);
    }
  }
  if ((events::motion_flags() & EFFECTS_ON) != 0) {
    EM75_IN_RANGE(108307, 0.0f, 120.0f);
    if (reg(R_V0) != 0) {
      EM75_COUNTDOWN(108308, 30, 1);
    }
    EM75_EV_AT(108309, 200.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(108310, ::game::em75::em75_spawn_kind75_joint_effects, ::kit::reg(R_S2),
                           1);
    }
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d38ec0);  // em75_motion_events_1090: v0 = 28.0; at frame 28 or else 80, when at most 1000 above
  // the height +716, two class-0x14 effects.
ev_1090:
  EM75_EV_AT_V0(109001);
  if (reg(R_V0) == 0) {
    EM75_EV_AT(109002, 80.0f);
  }
  if (reg(R_V0) != 0 && events::low_enough()) {
    EM75_C14(109003, 9, 1.0f);
    EM75_C14(109004, 14, 1.0f);
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d38f60);  // em75_motion_events_1095: v0 = 30.0; a class-0x0d effect at point 20.
ev_1095:
  EM75_ON_V0(109501, EM75_C0D_S(109502, 20, 7, 8.0f));
  goto dispatch_exit;

  KIT_LABEL(0x09d38fa0);  // em75_motion_events_1097: a0 the kind; at frame 128 point 31, 8.0 or 5.0
ev_1097:
  EM75_KIND_SIZED(1097, 128.0f, 31, 8.0f, 5.0f);
  goto dispatch_exit;

  KIT_LABEL(0x09d3903c);  // em75_motion_events_1100: a0 the kind; kind 81 a class-0x0d effect at frame 28 and
  // a class-0x14 one at frame 36
ev_1100:
  if (reg(R_A0) == KIND_81) {
    EM75_ON(110001, 28.0f, EM75_C0D(110002, 30, 0, 5.0f));
    EM75_ON(110003, 36.0f, EM75_C14B(110004, 0, 30, 11, 1.2f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d39110);  // em75_motion_events_1101: a0 the kind; kind 81 a class-0x0d effect at frame 16
ev_1101:
  if (reg(R_A0) == KIND_81) {
    EM75_ON(110101, 16.0f, EM75_C0D_S(110102, 3, 7, 4.5f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d39160);  // em75_motion_events_1102: v0 = 62.0; task objects at frames 62 and 70, the class-0x3e
  // object at frame 78. The first frame test resumes at the registered entry after it.
ev_1102:
  guest_regs.f[12] = std::bit_cast<f32>(reg(R_V0));
  reg(R_A0) = kit::add(reg(R_S2), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL(0x09d39168, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(110201, ::game::game_task::spawn_task_object_em75_a,
                         psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 25);
  }
  EM75_ON(110202, 70.0f, KIT_CALL_NOADDR_WITH(110203, ::game::game_task::spawn_task_object_em75_a,
                                              psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                                              ::kit::reg(R_S2), 19));
  EM75_ON(110204, 78.0f, reg(R_A0) = reg(R_S2); reg(R_A1) = 1; KIT_CALL_NOADDR(110205, em75_spawn_class3e_on_entity));
  goto dispatch_exit;

  KIT_LABEL(0x09d391f0);  // em75_motion_1103_frames: v0 = 62.0; task objects 26 and 20, the class-0x3e object
ev_1103:
  EM75_AT_V0(110301, KIT_CALL_NOADDR_WITH(110302, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          26));
  EM75_AT(110303, 70.0f, KIT_CALL_NOADDR_WITH(110304, ::game::game_task::spawn_task_object_em75_a,
                                              psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                                              ::kit::reg(R_S2), 20));
  EM75_AT(110305, 80.0f, KIT_CALL_NOADDR_WITH(110306, em75_spawn_class3e_on_entity, reg(R_S2), 0));
  goto dispatch_exit;

  KIT_LABEL(0x09d39284);  // em75_motion_1104_frames: v0 = 124.0; task object 23.
ev_1104:
  EM75_AT_V0(110401, KIT_CALL_NOADDR_WITH(110402, ::game::game_task::spawn_task_object_em75_a,
                                          psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                          23));
  goto dispatch_exit;

  KIT_LABEL(0x09d392b8);  // em75_motion_1107_frames: a0 the kind; kind 81 a scaled class-0x0d effect at 44
ev_1107:
  if (reg(R_A0) == KIND_81) {
    EM75_AT(110701, 44.0f, EM75_C0D_S(110702, 3, 7, 4.0f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d39308);  // em75_motion_1108_frames: v1 the kind; kind 81 a class-0x0d effect at 14, then task
  // object 21 at 8 for every kind
ev_1108:
  if (reg(R_V1) == KIND_81) {
    EM75_AT(110801, 14.0f, EM75_C0D(110802, 11, 4, 5.0f));
  }
  EM75_AT(110803, 8.0f, KIT_CALL_NOADDR_WITH(110804, ::game::game_task::spawn_task_object_em75_a,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                             21));
  goto dispatch_exit;

  KIT_LABEL(0x09d39390);  // psp_func_09D39390: motions 1109 and 1110; the kind byte into a0, then as 1111
ev_1109:
  reg(R_A0) = events::kind();

  KIT_LABEL(0x09d39394);  // em75_motion_1111_frames: a0 the kind (also 1109 and 1110); kind 81 a scaled
  // class-0x0d effect at 44
ev_1111:
  if (reg(R_A0) == KIND_81) {
    EM75_AT(111101, 44.0f, EM75_C0D_S(111102, 3, 7, 4.0f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d393e4);  // em75_motion_1112_frames: v1 the kind; kind 81 a class-0x0d effect at 14, then task
  // object 22 at 8 for every kind
ev_1112:
  if (reg(R_V1) == KIND_81) {
    EM75_AT(111201, 14.0f, EM75_C0D(111202, 19, 4, 5.0f));
  }
  EM75_AT(111203, 8.0f, KIT_CALL_NOADDR_WITH(111204, ::game::game_task::spawn_task_object_em75_a,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2),
                                             22));
  goto dispatch_exit;

  KIT_LABEL(0x09d3946c);  // em75_motion_1115_frames: a0 the kind; kind 81 a class-0x14 effect at 8
ev_1115:
  if (reg(R_A0) == KIND_81) {
    EM75_AT(111501, 8.0f, EM75_POINT30(111502, 19, 1.5f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d394f8);  // em75_motion_1116_frames: a0 the kind; kind 81 a class-0x14 effect at 8
ev_1116:
  if (reg(R_A0) == KIND_81) {
    EM75_AT(111601, 8.0f, EM75_POINT30(111602, 11, 1.5f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d39584);  // em75_motion_1117_frames: a0 the kind; kind 81 a class-0x0d effect at 28 and a
  // class-0x14 effect at 36
ev_1117:
  if (reg(R_A0) == KIND_81) {
    EM75_AT(111701, 28.0f, EM75_C0D(111702, 25, 0, 5.0f));
    EM75_AT(111703, 36.0f, EM75_POINT30(111704, 19, 1.2f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d39658);  // em75_motion_1118_frames: a0 the kind; kind 81 a scaled class-0x0d effect at 16
ev_1118:
  if (reg(R_A0) == KIND_81) {
    EM75_AT(111801, 16.0f, EM75_C0D_S(111802, 3, 7, 4.5f));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d396a8);  // em75_motion_1119_frames: a0 the action byte +665; only in action number 25: kind
  // 81 effects at 32 and 52, then at 34 for every kind a class-0x14 effect and task objects 10 and 28
ev_1119:
  if (reg(R_A0) == 25) {
    if (kind_81()) {
      EM75_AT(111901, 32.0f, EM75_POINT30(111902, 30, 0.9f));
    }
    if (kind_81()) {
      EM75_AT(111903, 52.0f, EM75_C0D(111904, 9, 0, 3.5f));
    }
    EM75_AT(111905, 34.0f, EM75_POINT30(111906, 2, 2.0f); KIT_CALL_NOADDR_WITH(
        111907, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
        ::kit::reg(R_S2), 10); KIT_CALL_NOADDR_WITH(
        111908, ::game::game_task::spawn_task_object_em75_a, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
        ::kit::reg(R_S2), 28));
  }
  goto dispatch_exit;

  KIT_LABEL(0x09d3982c);  // em75_motion_1120_frames: v1 the kind; kind 81 a scaled class-0x0d effect at 8, then
  // the class-07 task object of kind 2 at the actor's position at 16 for every kind
ev_1120:
  if (reg(R_V1) == KIND_81) {
    EM75_AT(112001, 8.0f, EM75_C0D_S(112002, 3, 7, 4.5f));
  }
  EM75_AT(112003, 16.0f, KIT_CALL_NOADDR_WITH(112004, ::game::game_task::spawn_task_object_07,
                                              psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                                              ::kit::reg(R_S2),
                                              ::kit::add(::kit::reg(R_S2), GAME_ACTOR_POSITION), 2));
  goto dispatch_exit;

  KIT_LABEL(0x09d398b8);  // em75_motion_1121_frames: v0 = 16.0; a scaled class-0x0d effect (the smaller one
  // with bit 0 of +696 set), then task object 24
ev_1121:
  EM75_AT_V0(112101,
             EM75_C0D_S(112102, 43, 7, (psp_load_u8(reg(R_S2) + GAME_ACTOR_FINAL_MARKS) & 1) != 0 ? 5.28f : 6.6f);
             KIT_CALL_NOADDR_WITH(112103, ::game::game_task::spawn_task_object_em75_a,
                                  psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::kit::reg(R_S2), 24));
  goto dispatch_exit;

  KIT_LABEL(0x09d39930);  // em75_motion_frame_dispatch_b_exit: ra from the frame
dispatch_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d39934);  // em75_motion_frame_dispatch_b_exit_b: s2, s1 and s0 from the frame, which is released
dispatch_exit_b:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
