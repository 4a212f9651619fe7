// The em75 motion-frame callback and the motion-event dispatcher of kinds 75 and 81: the layer-0
// motion code picks its handler, entered by a branch inside the dispatcher's 432-byte frame with
// one register preloaded; here also the flag gates and layer scans with their effect countdown,
// and the frame-cued events of motions 1001 to 1012. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em75.h"

#include "game/em75/monster/motion_event_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using events::EFFECTS_ON;

namespace {

constexpr u32 CALLBACK_FRAME = 16, CALLBACK_RA = 12;
constexpr u32 DISPATCH_FRAME = 432, DISPATCH_S0 = 0, DISPATCH_S1 = 4, DISPATCH_S2 = 8, DISPATCH_RA = 12;
constexpr u32 SCANNED_CODE = 1225;
constexpr u32 LAYERS = 4;

// What the dispatcher loads before it branches to a handler.
enum Preload : u32 { NONE, FRAME, A0_KIND, A0_FLAGS, A0_INDEX, V1_KIND, V1_FLAGS, F1_HEIGHT, EXIT, EXIT_RA };
struct Row {
  u32 code, entry, preload;
  f32 frame;
};
// The handlers of the motion codes (codes not listed leave at once).
constexpr Row ROWS[] = {
    {1001, 0x09d370ac, NONE, 0},
    {1002, 0x09d37080, FRAME, 16.0f},
    {1003, 0x09d370ac, NONE, 0},
    {1005, em75_layer_scan_b_check::address, NONE, 0},
    {1006, em75_layer_scan_b_check::address, NONE, 0},
    {1007, em75_motion_events_1007::address, FRAME, 16.0f},
    {1008, em75_motion_events_1008::address, FRAME, 16.0f},
    {1009, em75_motion_events_1009::address, A0_FLAGS, 0},
    {1010, em75_motion_events_1010::address, A0_FLAGS, 0},
    {1012, em75_motion_events_1012::address, A0_KIND, 0},
    {1013, em75_motion_events_1013::address, A0_KIND, 0},
    {1015, em75_motion_events_1015::address, F1_HEIGHT, 0},
    {1017, em75_motion_events_1017::address, A0_INDEX, 0},
    {1018, em75_motion_events_1018::address, FRAME, 60.0f},
    {1019, em75_motion_events_1019::address, FRAME, 2.0f},
    {1020, em75_motion_events_1020::address, A0_KIND, 0},
    {1021, em75_motion_events_1021::address, A0_KIND, 0},
    {1024, em75_layer_scan_b_test::address, A0_FLAGS, 0},
    {1025, 0x09d370b0, A0_FLAGS, 0},
    {1031, em75_motion_events_1031::address, NONE, 0},
    {1032, em75_motion_events_1032::address, V1_FLAGS, 0},
    {1034, em75_motion_events_1034::address, NONE, 0},
    {1037, em75_motion_events_1034::address, NONE, 0},
    {1038, em75_motion_events_1038::address, FRAME, 170.0f},
    {1040, em75_motion_events_1040::address, FRAME, 60.0f},
    {1041, em75_motion_events_1041::address, FRAME, 90.0f},
    {1042, em75_motion_events_1042::address, FRAME, 20.0f},
    {1043, em75_motion_events_1043::address, FRAME, 114.0f},
    {1045, em75_motion_events_1045::address, FRAME, 46.0f},
    {1046, em75_motion_events_1046::address, FRAME, 120.0f},
    {1047, em75_motion_events_1047::address, FRAME, 34.0f},
    {1048, em75_motion_events_1048::address, A0_KIND, 0},
    {1051, em75_motion_events_1051::address, V1_KIND, 0},
    {1052, em75_motion_events_1052::address, A0_KIND, 0},
    {1054, em75_motion_events_1054::address, V1_FLAGS, 0},
    {1057, em75_motion_events_1057::address, FRAME, 20.0f},
    {1060, em75_motion_events_1060::address, A0_KIND, 0},
    {1061, em75_motion_events_1061::address, FRAME, 40.0f},
    {1062, em75_motion_events_1062::address, A0_FLAGS, 0},
    {1065, em75_motion_events_1065::address, A0_KIND, 0},
    {1068, em75_motion_events_1068::address, V1_KIND, 0},
    {1069, em75_motion_events_1069::address, A0_KIND, 0},
    {1074, em75_motion_events_1074::address, A0_KIND, 0},
    {1078, em75_motion_events_1078::address, FRAME, 10.0f},
    {1080, em75_motion_events_1080::address, A0_FLAGS, 0},
    {1083, em75_motion_events_1083::address, A0_KIND, 0},
    {1090, em75_motion_events_1090::address, FRAME, 28.0f},
    {1095, em75_motion_events_1095::address, FRAME, 30.0f},
    {1097, em75_motion_events_1097::address, A0_KIND, 0},
    {1100, em75_motion_events_1100::address, A0_KIND, 0},
    {1101, em75_motion_events_1101::address, A0_KIND, 0},
    {1102, em75_motion_events_1102::address, FRAME, 62.0f},
    {1103, psp_func_09D391F0::address, FRAME, 62.0f},
    {1104, psp_func_09D39284::address, FRAME, 124.0f},
    {1105, 0, EXIT, 0},
    {1106, 0, EXIT, 0},
    {1107, psp_func_09D392B8::address, A0_KIND, 0},
    {1108, psp_func_09D39308::address, V1_KIND, 0},
    {1109, psp_func_09D39390::address, NONE, 0},
    {1110, psp_func_09D39390::address, NONE, 0},
    {1111, psp_func_09D39394::address, A0_KIND, 0},
    {1112, psp_func_09D393E4::address, V1_KIND, 0},
    {1113, 0, EXIT, 0},
    {1114, 0, EXIT_RA, 0},
    {1115, psp_func_09D3946C::address, A0_KIND, 0},
    {1116, psp_func_09D394F8::address, A0_KIND, 0},
    {1117, psp_func_09D39584::address, A0_KIND, 0},
    {1118, psp_func_09D39658::address, A0_KIND, 0},
    {1119, psp_func_09D396A8::address, A0_INDEX, 0},
    {1120, psp_func_09D3982C::address, V1_KIND, 0},
    {1121, psp_func_09D398B8::address, FRAME, 16.0f},
};

const Row* row_of(u32 code) {
  for (const Row& r : ROWS) {
    if (r.code == code) return &r;
  }
  return nullptr;
}
void preload(const Row& r, u32 actor) {
  if (r.preload == FRAME) reg(R_V0) = std::bit_cast<u32>(r.frame);
  if (r.preload == A0_KIND) reg(R_A0) = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  if (r.preload == A0_FLAGS) reg(R_A0) = psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS);
  if (r.preload == A0_INDEX) reg(R_A0) = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  if (r.preload == V1_KIND) reg(R_V1) = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  if (r.preload == V1_FLAGS) reg(R_V1) = psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS);
  if (r.preload == F1_HEIGHT) guest_regs.f[1] = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
}

}  // namespace

// 0x09d36c88 em75_motion_frame_callback: a0 the actor. +1938 follows +804; kinds 76 and 88 take
// the second dispatcher, kinds 75 and 81 this overlay's motion-event dispatcher.
KIT_BODY(em75_motion_frame_callback) {
  KIT_BEGIN(em75_motion_frame_callback);
  kit::frame_open(CALLBACK_FRAME);
  kit::save(R_RA, CALLBACK_RA);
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
  kit::restore(R_RA, CALLBACK_RA);
  kit::frame_close(CALLBACK_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09d36d08 em75_motion_event_dispatch: a0 the actor, a1 its work block. The handler of the
// layer-0 motion code (the block's copy, signed), with the dispatcher's 432-byte frame kept for it
// (s0 +0, s1 +4, s2 +8, ra +12; s2 = the actor); the flag gate of motions 1001, 1002, 1003 and
// 1025 is part of it (0x09d37080, 0x09d370ac, 0x09d370b0).
KIT_ENTRIES(em75_motion_event_dispatch, inner(0x09d37080), inner(0x09d370ac), inner(0x09d370b0));
KIT_BODY(em75_motion_event_dispatch) {
  KIT_BEGIN(em75_motion_event_dispatch);
  kit::frame_open(DISPATCH_FRAME);
  kit::save(R_S0, DISPATCH_S0);
  kit::save(R_S1, DISPATCH_S1);
  kit::save(R_S2, DISPATCH_S2);
  kit::save(R_RA, DISPATCH_RA);
  reg(R_S2) = reg(R_A0);
  if (const Row* r = row_of(kit::sext16(psp_load_u16(reg(R_A1) + (EM75_MONSTER_MOTION_CODE - 1936))))) {
    if (r->preload == EXIT_RA) {
      kit::restore(R_RA, DISPATCH_RA);
      KIT_TAIL(em75_motion_frame_dispatch_b_exit_b);
    }
    if (r->preload != EXIT) {
      preload(*r, reg(R_S2));
      KIT_JUMP(r->entry);
    }
  }
  EM75_EVENTS_RETURN();

  KIT_LABEL(0x09d37080);  // motion 1002, v0 = 16.0: the task object, then the gate of 1001
  EM75_EV_AT_V0(1);
  if (reg(R_V0) != 0) {
    EM75_TASK_A(2, 11);
  }
  KIT_LABEL(0x09d370ac);  // motions 1001 and 1003: the flags
  reg(R_A0) = events::motion_flags();
  KIT_LABEL(0x09d370b0);  // motion 1025, a0 = the flags: scan A while bit 0x20 is set
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    reg(R_S1) = 0;
    reg(R_S0) = reg(R_S2);
    KIT_TAIL(em75_layer_scan_effects_a);
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// A layer scan: from layer s1 (s0 = the actor + 2 x s1) to layer 3, the first whose code is 1225
// fires the mode-1 effect when layer 0 crosses frame 70 or else 128; then the countdown, which
// restarts from BASE + random mod SPAN with the mode-0 effect.
#define EM75_LAYER_SCAN(F, BASE, SPAN)                                                   \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    for (; reg(R_S1) < LAYERS; reg(R_S1) = kit::add(reg(R_S1), 1)) {                     \
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == SCANNED_CODE) {              \
        EM75_EV_AT(1, 70.0f);                                                            \
        if (reg(R_V0) == 0) {                                                            \
          EM75_EV_AT(2, 128.0f);                                                         \
        }                                                                                \
        if (reg(R_V0) != 0) {                                                            \
          EM75_EFFECT(3, 1);                                                             \
          break;                                                                         \
        }                                                                                \
      }                                                                                  \
      reg(R_S0) = kit::add(reg(R_S0), 2);                                                \
    }                                                                                    \
    EM75_RANDOM_COUNTDOWN(4, BASE, SPAN, 0);                                             \
    EM75_EVENTS_RETURN();                                                                \
    KIT_END();                                                                           \
  }

// 0x09d370cc em75_layer_scan_effects_a: s1 the layer, s0 the actor + 2 x s1; restarts in 10 to 39.
EM75_LAYER_SCAN(em75_layer_scan_effects_a, 10, 30)
// 0x09d371bc em75_layer_scan_effects_b: the same; restarts in 15 to 49.
EM75_LAYER_SCAN(em75_layer_scan_effects_b, 15, 35)

// 0x09d3719c em75_layer_scan_b_check: motions 1005 and 1006; the flags, then the gate of scan B.
KIT_BODY(em75_layer_scan_b_check) {
  KIT_ENTER(em75_layer_scan_b_check);
  reg(R_A0) = events::motion_flags();
  KIT_TAIL(em75_layer_scan_b_test);
}

// 0x09d371a0 em75_layer_scan_b_test: motion 1024, a0 the flags; scan B while bit 0x20 is set.
KIT_BODY(em75_layer_scan_b_test) {
  KIT_ENTER(em75_layer_scan_b_test);
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    reg(R_S1) = 0;
    reg(R_S0) = reg(R_S2);
    KIT_TAIL(em75_layer_scan_effects_b);
  }
  EM75_EVENTS_RETURN();
}

// 0x09d3728c em75_motion_events_1007: v0 = 16.0; the type-11 task object.
KIT_BODY(em75_motion_events_1007) {
  KIT_BEGIN(em75_motion_events_1007);
  EM75_EV_AT_V0(1);
  if (reg(R_V0) != 0) {
    EM75_TASK_A(2, 11);
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d372c0 em75_motion_events_1008: v0 = 16.0; the type-12 task object.
KIT_BODY(em75_motion_events_1008) {
  KIT_BEGIN(em75_motion_events_1008);
  EM75_EV_AT_V0(1);
  if (reg(R_V0) != 0) {
    EM75_TASK_A(2, 12);
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d372f4 em75_motion_events_1009: a0 the flags. The mode-1 effect at frame 46 while bit 0x20 is
// set; then kind 75 a class-0x14 effect at frame 40, kind 81 a class-0x0d one at frame 8.
KIT_BODY(em75_motion_events_1009) {
  KIT_BEGIN(em75_motion_events_1009);
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_EV_AT(1, 46.0f);
    if (reg(R_V0) != 0) {
      EM75_EFFECT(2, 1);
    }
  }
  if (events::kind() == events::KIND_75) {
    EM75_EV_AT(3, 40.0f);
    if (reg(R_V0) != 0) {
      EM75_C14B(4, 1, 30, 9, 1.5f);
    }
  } else if (events::kind() == events::KIND_81) {
    EM75_EV_AT(5, 8.0f);
    if (reg(R_V0) != 0) {
      EM75_C0D(6, 19, 0, 4.5f);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d37414 em75_motion_events_1010: a0 the flags; while bit 0x20 is set, the countdown in
// frames [30, 80) restarting in 10 to 29, and the mode-1 effect at frame 32.
KIT_BODY(em75_motion_events_1010) {
  KIT_BEGIN(em75_motion_events_1010);
  if ((reg(R_A0) & EFFECTS_ON) != 0) {
    EM75_EV_REACHED(1, 30.0f);
    if (reg(R_V0) != 0) {
      EM75_EV_REACHED(2, 80.0f);
      if (reg(R_V0) == 0) {
        EM75_RANDOM_COUNTDOWN(3, 10, 20, 0);
      }
    }
    EM75_EV_AT(4, 32.0f);
    if (reg(R_V0) != 0) {
      EM75_EFFECT(5, 1);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d37500 em75_motion_events_1012: a0 the kind; kind 75 two class-0x14 effects at frames 20 and
// 50.
KIT_BODY(em75_motion_events_1012) {
  KIT_BEGIN(em75_motion_events_1012);
  if (reg(R_A0) == events::KIND_75) {
    EM75_EV_AT(1, 20.0f);
    if (reg(R_V0) != 0) {
      EM75_C14B(2, 1, 30, 11, 1.5f);
    }
    EM75_EV_AT(3, 50.0f);
    if (reg(R_V0) != 0) {
      EM75_C14B(4, 1, 30, 25, 1.5f);
    }
  }
  EM75_EVENTS_RETURN();
  KIT_END();
}

// 0x09d39390 psp_func_09D39390: motions 1109 and 1110; the kind byte into a0, then the handler of
// 1111 (0x09d39394).
KIT_BODY(psp_func_09D39390) {
  KIT_ENTER(psp_func_09D39390);
  reg(R_A0) = events::kind();
  KIT_TAIL(psp_func_09D39394);
}

}  // namespace game::em75
