// em82 effect-timeline cases 0x09d2c05c to 0x09d2c78c: task objects of the em82 class and game_task's
// class 8, class-0x0d and class-0x14 effects at frames of layer 0, random effects inside windows,
// and the actor-sized effects at point 2. Each is a jump target of the motion-event handler and
// runs in its frame with the actor in s1 (s0 is free: the handler saved it). Main thread only,
// while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_effect_cases_b.h"
#include "game_records/eboot/game_actor.h"

namespace game::em82 {
namespace {

using cases::actor;
using cases::f12;
using kit::reg;

constexpr u32 RANDOM_POINT = 26;
constexpr u32 CLASS8_JOINT = 34;
constexpr u32 SUBTYPE_PAIR_66 = 40, SUBTYPE_OTHER = 28;
constexpr u32 FLAGGED_SET = 3, FLAGGED_NUMBER_A = 50, FLAGGED_NUMBER_B = 68;
constexpr u32 OTHER_OFFSET = 2731;  // branch B's kept value

bool fourth_counter() { return (cases::counter() & 3) == 0; }
f32 actor_size() { return psp_load_float(actor() + GAME_ACTOR_SIZE); }
// A class-8 task object at joint 34 but its manager (already in a0).
void class8_rest(u32 subtype, u32 flag, u32 kept, u32 yaw_offset) {
  reg(R_A1) = actor();
  reg(R_A2) = CLASS8_JOINT;
  reg(R_A3) = subtype;
  reg(R_T0) = flag;
  reg(R_T1) = kept;
  reg(R_T2) = yaw_offset;
}
// Action pair (3, NUMBER).
bool flagged_pair(u32 number) {
  return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == FLAGGED_SET &&
         psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == number;
}

}  // namespace

// The class-8 task object (joint 34, SUBTYPE, FLAG, U, Y), R its return address.
#define EM82_CLASS8(R, SUBTYPE, FLAG, U, Y)           \
  do {                                                \
    ::game::em82::cases::task_lead();                 \
    class8_rest(SUBTYPE, FLAG, U, Y);                 \
    EM82_CALL_AT(R, game_task::spawn_task_object_08); \
  } while (0)

// 0x09d2c05c psp_func_09D2C05C: task object 23 at frame 30, class-0x0d effects at points 26 and 20
// (at the first of 18 and 60, of 38 and 80); with the trail bit, the random effect inside
// [54, 112) on every fourth counter.
KIT_ENTRIES(psp_func_09D2C05C, resume(0x09d2c070), resume(0x09d2c08c), inner(0x09d2c090), resume(0x09d2c0a0),
            resume(0x09d2c0bc), inner(0x09d2c0c8), resume(0x09d2c0dc), inner(0x09d2c0e0), resume(0x09d2c0f0),
            resume(0x09d2c10c), inner(0x09d2c118), resume(0x09d2c12c), inner(0x09d2c130), resume(0x09d2c154),
            resume(0x09d2c174), inner(0x09d2c188), inner(0x09d2c18c), resume(0x09d2c1bc), resume(0x09d2c1d8));
KIT_BODY(psp_func_09D2C05C) {
  KIT_BEGIN(psp_func_09D2C05C);
  EM82_CROSSED(0x09d2c070, 30.0f);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c08c, 23);
  f12() = 18.0f;
  KIT_LABEL(0x09d2c090);
  EM82_CROSSED_REST(0x09d2c0a0);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2c0bc, 60.0f);
    if (reg(R_V0) == 0) goto second;
  }
  f12() = 4.0f;
  KIT_LABEL(0x09d2c0c8);
  EM82_C0D_REST(0x09d2c0dc, 26, 3);
second:
  f12() = 38.0f;
  KIT_LABEL(0x09d2c0e0);
  EM82_CROSSED_REST(0x09d2c0f0);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2c10c, 80.0f);
    if (reg(R_V0) == 0) goto trail;
  }
  f12() = 4.0f;
  KIT_LABEL(0x09d2c118);
  EM82_C0D_REST(0x09d2c12c, 20, 3);
trail:
  cases::flags_lead();
  KIT_LABEL(0x09d2c130);
  if (cases::trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2c154, 54.0f, 0x09d2c174, 112.0f, 0x09d2c188, 0x09d2c18c, in_window);
  if (reg(R_V0) == 0 || !fourth_counter()) EM82_CASE_END();
  EM82_DRAW(0x09d2c1bc);
  EM82_C14(0x09d2c1d8, RANDOM_POINT, cases::draw_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2c1e0 psp_func_09D2C1E0: class-8 task objects at frames 108, 202 and 276: subtype 40 in action
// pair (6, 6), else subtype 28 with the flag g (kept in s0) set in the pairs (3, 50) and (3, 68).
// 0x09d2c2c8 starts the second branch, 0x09d2c2e4 its test of (3, 68), 0x09d2c304 sets g and
// 0x09d2c308 joins.
KIT_ENTRIES(psp_func_09D2C1E0, resume(0x09d2c1f0), resume(0x09d2c214), resume(0x09d2c240), inner(0x09d2c244),
            resume(0x09d2c254), resume(0x09d2c280), inner(0x09d2c284), resume(0x09d2c294), resume(0x09d2c2c0),
            inner(0x09d2c2c8), inner(0x09d2c2e4), inner(0x09d2c304), inner(0x09d2c308), resume(0x09d2c318),
            resume(0x09d2c344), inner(0x09d2c348), resume(0x09d2c358), resume(0x09d2c384), inner(0x09d2c388),
            resume(0x09d2c398), resume(0x09d2c3c4));
KIT_BODY(psp_func_09D2C1E0) {
  KIT_BEGIN(psp_func_09D2C1E0);
  reg(R_A0) = actor();
  reg(R_A1) = 6;
  reg(R_A2) = 6;
  EM82_CALL_AT(0x09d2c1f0, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) != 1) goto other;
  EM82_CROSSED(0x09d2c214, 108.0f);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c240, SUBTYPE_PAIR_66, 0, 0, 0);
  f12() = 202.0f;
  KIT_LABEL(0x09d2c244);
  EM82_CROSSED_REST(0x09d2c254);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c280, SUBTYPE_PAIR_66, 0, 1456, 58983);
  f12() = 276.0f;
  KIT_LABEL(0x09d2c284);
  EM82_CROSSED_REST(0x09d2c294);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c2c0, SUBTYPE_PAIR_66, 0, 8738, 7282);
  EM82_CASE_END();
  KIT_LABEL(0x09d2c2c8);
other:
  reg(R_S0) = 0;
  if (flagged_pair(FLAGGED_NUMBER_A)) goto flagged;
  KIT_LABEL(0x09d2c2e4);
  if (!flagged_pair(FLAGGED_NUMBER_B)) goto join;
  KIT_LABEL(0x09d2c304);
flagged:
  reg(R_S0) = 1;
  KIT_LABEL(0x09d2c308);
join:
  EM82_CROSSED(0x09d2c318, 108.0f);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c344, SUBTYPE_OTHER, kit::sext16(reg(R_S0)), OTHER_OFFSET, 0);
  f12() = 202.0f;
  KIT_LABEL(0x09d2c348);
  EM82_CROSSED_REST(0x09d2c358);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c384, SUBTYPE_OTHER, kit::sext16(reg(R_S0)), OTHER_OFFSET, 58983);
  f12() = 276.0f;
  KIT_LABEL(0x09d2c388);
  EM82_CROSSED_REST(0x09d2c398);
  if (reg(R_V0) != 0) EM82_CLASS8(0x09d2c3c4, SUBTYPE_OTHER, kit::sext16(reg(R_S0)), OTHER_OFFSET, 7282);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2c3cc psp_func_09D2C3CC: task object 18 at frame 20, task object 24 at the first of 50, 76,
// 96 and 116, point 3 at frame 20 (tested again); with the trail bit, the random effect inside
// [24, 42) on every fourth counter and another at the first of 54, 80, 100 and 122.
KIT_ENTRIES(psp_func_09D2C3CC, resume(0x09d2c3e0), resume(0x09d2c3fc), inner(0x09d2c400), resume(0x09d2c410),
            resume(0x09d2c42c), resume(0x09d2c448), resume(0x09d2c464), inner(0x09d2c46c), resume(0x09d2c480),
            inner(0x09d2c484), resume(0x09d2c494), resume(0x09d2c4b4), inner(0x09d2c4b8), resume(0x09d2c4dc),
            resume(0x09d2c4fc), inner(0x09d2c510), inner(0x09d2c514), resume(0x09d2c544), resume(0x09d2c560),
            inner(0x09d2c564), resume(0x09d2c574), resume(0x09d2c590), resume(0x09d2c5ac), resume(0x09d2c5c8),
            inner(0x09d2c5d0), resume(0x09d2c5e0), resume(0x09d2c5fc));
KIT_BODY(psp_func_09D2C3CC) {
  KIT_BEGIN(psp_func_09D2C3CC);
  EM82_CROSSED(0x09d2c3e0, 20.0f);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c3fc, 18);
  f12() = 50.0f;
  KIT_LABEL(0x09d2c400);
  EM82_CROSSED_REST(0x09d2c410);
  if (reg(R_V0) != 0) goto task_24;
  EM82_CROSSED(0x09d2c42c, 76.0f);
  if (reg(R_V0) != 0) goto task_24;
  EM82_CROSSED(0x09d2c448, 96.0f);
  if (reg(R_V0) != 0) goto task_24;
  EM82_CROSSED(0x09d2c464, 116.0f);
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x09d2c46c);
  task_24:
    EM82_TASK(0x09d2c480, 24);
  }
  f12() = 20.0f;
  KIT_LABEL(0x09d2c484);
  EM82_CROSSED_REST(0x09d2c494);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c4b4, 3, 0, 1.0f);
  cases::flags_lead();
  KIT_LABEL(0x09d2c4b8);
  if (cases::trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2c4dc, 24.0f, 0x09d2c4fc, 42.0f, 0x09d2c510, 0x09d2c514, in_window);
  if (reg(R_V0) != 0 && fourth_counter()) {
    EM82_DRAW(0x09d2c544);
    EM82_C14(0x09d2c560, RANDOM_POINT, cases::draw_bit(), 1.0f);
  }
  f12() = 54.0f;
  KIT_LABEL(0x09d2c564);
  EM82_CROSSED_REST(0x09d2c574);
  if (reg(R_V0) != 0) goto draw;
  EM82_CROSSED(0x09d2c590, 80.0f);
  if (reg(R_V0) != 0) goto draw;
  EM82_CROSSED(0x09d2c5ac, 100.0f);
  if (reg(R_V0) != 0) goto draw;
  EM82_CROSSED(0x09d2c5c8, 122.0f);
  if (reg(R_V0) == 0) EM82_CASE_END();
  KIT_LABEL(0x09d2c5d0);
draw:
  EM82_DRAW(0x09d2c5e0);
  EM82_C14(0x09d2c5fc, RANDOM_POINT, cases::draw_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2c604 psp_func_09D2C604: the actor-sized point-2 effect at frame 33, task object 40 at frame
// 2 under the speed rule (0x09d2c638 starts it with 2.0 in v0; 0x09d2c660 tests with f12 set),
// task object 35 at frame 50.
KIT_ENTRIES(psp_func_09D2C604, resume(0x09d2c618), resume(0x09d2c634), inner(0x09d2c638), inner(0x09d2c660),
            resume(0x09d2c668), resume(0x09d2c684), inner(0x09d2c688), resume(0x09d2c698), resume(0x09d2c6b4));
KIT_BODY(psp_func_09D2C604) {
  KIT_BEGIN(psp_func_09D2C604);
  EM82_CROSSED(0x09d2c618, 33.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c634, 2, 35, actor_size());
  reg(R_V0) = cases::speed_frame_bits();
  KIT_LABEL(0x09d2c638);
  cases::speed_frame_from_v0();
  KIT_LABEL(0x09d2c660);
  EM82_CROSSED_REST(0x09d2c668);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c684, 40);
  f12() = 50.0f;
  KIT_LABEL(0x09d2c688);
  EM82_CROSSED_REST(0x09d2c698);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c6b4, 35);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2c6bc psp_func_09D2C6BC: the actor-sized point-2 effect at frame 13, task objects 37 and 36
// at frames 26 and 38.
KIT_ENTRIES(psp_func_09D2C6BC, resume(0x09d2c6d0), resume(0x09d2c6ec), inner(0x09d2c6f0), resume(0x09d2c700),
            resume(0x09d2c71c), inner(0x09d2c720), resume(0x09d2c730), resume(0x09d2c74c));
KIT_BODY(psp_func_09D2C6BC) {
  KIT_BEGIN(psp_func_09D2C6BC);
  EM82_CROSSED(0x09d2c6d0, 13.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c6ec, 2, 29, actor_size());
  f12() = 26.0f;
  KIT_LABEL(0x09d2c6f0);
  EM82_CROSSED_REST(0x09d2c700);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c71c, 37);
  f12() = 38.0f;
  KIT_LABEL(0x09d2c720);
  EM82_CROSSED_REST(0x09d2c730);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2c74c, 36);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2c754 psp_func_09D2C754: the actor-sized point-2 effect at frame 30.
KIT_ENTRIES(psp_func_09D2C754, resume(0x09d2c768), resume(0x09d2c784));
KIT_BODY(psp_func_09D2C754) {
  KIT_BEGIN(psp_func_09D2C754);
  EM82_CROSSED(0x09d2c768, 30.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c784, 2, 0, actor_size());
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2c78c psp_func_09D2C78C: the actor-sized point-2 effect at frame 55.
KIT_ENTRIES(psp_func_09D2C78C, resume(0x09d2c7a0), resume(0x09d2c7bc));
KIT_BODY(psp_func_09D2C78C) {
  KIT_BEGIN(psp_func_09D2C78C);
  EM82_CROSSED(0x09d2c7a0, 55.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2c7bc, 2, 0, actor_size());
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82
