// em82 effect-timeline cases 0x09d2b740 to 0x09d2be88: effects and task objects at frames of layer
// 0, under a height gate, and effects with a random flag on every frame of a window at a phase of
// the GameState counter. Each is a jump target of the motion-event handler and runs in its frame
// with the actor in s1. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_effect_cases_b.h"

namespace game::em82 {
namespace {

using cases::f12;
using kit::reg;

constexpr u32 RANDOM_POINT = 26;       // the effect point of the random effects
constexpr u32 PERIODIC_POINT = 25;     // 0x09d2b90c's frame-free effect
constexpr u32 PERIODIC_FLAGS = 2;      // plus the draw's bit
constexpr u32 WINDOW_PHASE = 6, PERIODIC_PHASE = 19;

bool fourth_counter() { return (cases::counter() & 3) == 0; }

}  // namespace

// 0x09d2b740 psp_func_09D2B740: task object 16 at the first of 48, 106 and 174.
KIT_ENTRIES(psp_func_09D2B740, resume(0x09d2b754), resume(0x09d2b770), resume(0x09d2b78c), inner(0x09d2b794),
            resume(0x09d2b7a8));
KIT_BODY(psp_func_09D2B740) {
  KIT_BEGIN(psp_func_09D2B740);
  EM82_CROSSED(0x09d2b754, 48.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2b770, 106.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2b78c, 174.0f);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2b794);
  EM82_TASK(0x09d2b7a8, 16);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b7b0 psp_func_09D2B7B0: the point-1 effect at the first of 42, 60 and 80.
KIT_ENTRIES(psp_func_09D2B7B0, resume(0x09d2b7c4), resume(0x09d2b7e0), resume(0x09d2b7fc), inner(0x09d2b804),
            inner(0x09d2b808), resume(0x09d2b81c));
KIT_BODY(psp_func_09D2B7B0) {
  KIT_BEGIN(psp_func_09D2B7B0);
  EM82_CROSSED(0x09d2b7c4, 42.0f);
  if (reg(R_V0) != 0) {
    f12() = 1.0f;
    goto spawn;
  }
  EM82_CROSSED(0x09d2b7e0, 60.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2b7fc, 80.0f);
    if (reg(R_V0) == 0) EM82_CASE_END();
  }
  KIT_LABEL(0x09d2b804);
  f12() = 1.0f;
  KIT_LABEL(0x09d2b808);
spawn:
  EM82_C14_REST(0x09d2b81c, 1, 0x00);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b824 psp_func_09D2B824: points 9 and 14 at frames 50 and 102, each time under the height
// gate.
KIT_ENTRIES(psp_func_09D2B824, resume(0x09d2b838), resume(0x09d2b87c), resume(0x09d2b894), inner(0x09d2b898),
            resume(0x09d2b8a8), resume(0x09d2b8ec), resume(0x09d2b904));
KIT_BODY(psp_func_09D2B824) {
  KIT_BEGIN(psp_func_09D2B824);
  EM82_CROSSED(0x09d2b838, 50.0f);
  if (reg(R_V0) != 0 && cases::height_gate()) {
    EM82_C14(0x09d2b87c, 9, 0x00, 1.0f);
    EM82_C14(0x09d2b894, 14, 0x00, 1.0f);
  }
  f12() = 102.0f;
  KIT_LABEL(0x09d2b898);
  EM82_CROSSED_REST(0x09d2b8a8);
  if (reg(R_V0) == 0 || !cases::height_gate()) EM82_CASE_END();
  EM82_C14(0x09d2b8ec, 9, 0x00, 1.0f);
  EM82_C14(0x09d2b904, 14, 0x00, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b90c psp_func_09D2B90C: points 3 and 2 at frames 34 and 70, point 18 inside [96, 120) on
// every sixth counter, and, with the trail bit, point 25 on every nineteenth counter at any frame.
// Its reached tests look at the whole word.
KIT_ENTRIES(psp_func_09D2B90C, resume(0x09d2b920), resume(0x09d2b940), inner(0x09d2b944), resume(0x09d2b954),
            resume(0x09d2b974), inner(0x09d2b978), resume(0x09d2b988), resume(0x09d2b9a4), resume(0x09d2b9e4),
            inner(0x09d2b9e8), resume(0x09d2ba28), resume(0x09d2ba4c));
KIT_BODY(psp_func_09D2B90C) {
  KIT_BEGIN(psp_func_09D2B90C);
  EM82_CROSSED(0x09d2b920, 34.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b940, 3, 0x00, 1.0f);
  f12() = 70.0f;
  KIT_LABEL(0x09d2b944);
  EM82_CROSSED_REST(0x09d2b954);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b974, 2, 0x00, 1.0f);
  f12() = 96.0f;
  KIT_LABEL(0x09d2b978);
  EM82_REACHED_REST(0x09d2b988);
  if (reg(R_V0) != 0) {
    EM82_REACHED(0x09d2b9a4, 120.0f);
    if (reg(R_V0) == 0 && cases::counter() % WINDOW_PHASE == 0) EM82_C14(0x09d2b9e4, 18, 0x00, 1.0f);
  }
  cases::flags_lead();
  KIT_LABEL(0x09d2b9e8);
  if (cases::trail_clear()) EM82_CASE_END();
  if (cases::counter() % PERIODIC_PHASE != 0) EM82_CASE_END();
  EM82_DRAW(0x09d2ba28);
  EM82_C14(0x09d2ba4c, PERIODIC_POINT, PERIODIC_FLAGS + cases::draw_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2ba54 psp_func_09D2BA54: point 11 at frame 10; with the trail bit, the random effect inside
// [4, 60) on every fourth counter.
KIT_ENTRIES(psp_func_09D2BA54, resume(0x09d2ba68), resume(0x09d2ba88), inner(0x09d2ba8c), resume(0x09d2bab0),
            resume(0x09d2bad0), inner(0x09d2bae4), inner(0x09d2bae8), resume(0x09d2bb18), resume(0x09d2bb34));
KIT_BODY(psp_func_09D2BA54) {
  KIT_BEGIN(psp_func_09D2BA54);
  EM82_CROSSED(0x09d2ba68, 10.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2ba88, 11, 0x80, 1.0f);
  cases::flags_lead();
  KIT_LABEL(0x09d2ba8c);
  if (cases::trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2bab0, 4.0f, 0x09d2bad0, 60.0f, 0x09d2bae4, 0x09d2bae8, in_window);
  if (reg(R_V0) == 0 || !fourth_counter()) EM82_CASE_END();
  EM82_DRAW(0x09d2bb18);
  EM82_C14(0x09d2bb34, RANDOM_POINT, cases::draw_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82

// A random effect in either of two windows on every fourth counter, with the trail bit; R the
// entries in program order (the first window's two tests, its false and test points, the second
// window's, the counter test, the draw, the effect).
#define EM82_TWO_WINDOWS(F, A1, B1, A2, B2, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11)           \
  KIT_ENTRIES(F, resume(R1), resume(R2), inner(R3), inner(R4), resume(R5), resume(R6), inner(R7),  \
              inner(R8), inner(R9), resume(R10), resume(R11));                                     \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    ::game::em82::cases::flags_lead();                                                             \
    if (::game::em82::cases::trail_clear()) EM82_CASE_END();                                       \
    EM82_WINDOW(R1, A1, R2, B1, R3, R4, in_first);                                                 \
    if (kit::reg(R_V0) != 0) goto counter;                                                         \
    EM82_WINDOW(R5, A2, R6, B2, R7, R8, in_second);                                                \
    if (kit::reg(R_V0) == 0) EM82_CASE_END();                                                      \
    KIT_LABEL(R9);                                                                                 \
  counter:                                                                                         \
    if (!fourth_counter()) EM82_CASE_END();                                                        \
    EM82_DRAW(R10);                                                                                \
    EM82_C14(R11, RANDOM_POINT, ::game::em82::cases::draw_bit(), 1.0f);                            \
    EM82_CASE_END();                                                                               \
    KIT_END();                                                                                     \
  }

namespace game::em82 {

// 0x09d2bb3c psp_func_09D2BB3C: the random effect inside [12, 24) or [46, 90).
EM82_TWO_WINDOWS(psp_func_09D2BB3C, 12.0f, 24.0f, 46.0f, 90.0f, 0x09d2bb64, 0x09d2bb84, 0x09d2bb98, 0x09d2bb9c,
                 0x09d2bbb8, 0x09d2bbd8, 0x09d2bbec, 0x09d2bbf0, 0x09d2bbf8, 0x09d2bc20, 0x09d2bc3c)

// 0x09d2bc44 psp_func_09D2BC44: the random effect inside [54, 250) or [282, 296).
EM82_TWO_WINDOWS(psp_func_09D2BC44, 54.0f, 250.0f, 282.0f, 296.0f, 0x09d2bc6c, 0x09d2bc8c, 0x09d2bca0,
                 0x09d2bca4, 0x09d2bcc0, 0x09d2bce0, 0x09d2bcf4, 0x09d2bcf8, 0x09d2bd00, 0x09d2bd28, 0x09d2bd44)

// 0x09d2bd4c psp_func_09D2BD4C: point 1 at frame 52; with the trail bit, the random effect inside
// [10, 68) or [84, 96) on every fourth counter.
KIT_ENTRIES(psp_func_09D2BD4C, resume(0x09d2bd60), resume(0x09d2bd80), inner(0x09d2bd84), resume(0x09d2bda8),
            resume(0x09d2bdc8), inner(0x09d2bddc), inner(0x09d2bde0), resume(0x09d2bdfc), resume(0x09d2be1c),
            inner(0x09d2be30), inner(0x09d2be34), inner(0x09d2be3c), resume(0x09d2be64), resume(0x09d2be80));
KIT_BODY(psp_func_09D2BD4C) {
  KIT_BEGIN(psp_func_09D2BD4C);
  EM82_CROSSED(0x09d2bd60, 52.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2bd80, 1, 0x80, 1.0f);
  cases::flags_lead();
  KIT_LABEL(0x09d2bd84);
  if (cases::trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2bda8, 10.0f, 0x09d2bdc8, 68.0f, 0x09d2bddc, 0x09d2bde0, in_first);
  if (reg(R_V0) != 0) goto counter;
  EM82_WINDOW(0x09d2bdfc, 84.0f, 0x09d2be1c, 96.0f, 0x09d2be30, 0x09d2be34, in_second);
  if (reg(R_V0) == 0) EM82_CASE_END();
  KIT_LABEL(0x09d2be3c);
counter:
  if (!fourth_counter()) EM82_CASE_END();
  EM82_DRAW(0x09d2be64);
  EM82_C14(0x09d2be80, RANDOM_POINT, cases::draw_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2be88 psp_func_09D2BE88: task object 24 at the first of 32, 54, 74 and 92; with the trail
// bit, the random effect inside [10, 20) on every fourth counter, then another at the first of 30,
// 54, 72 and 92.
KIT_ENTRIES(psp_func_09D2BE88, resume(0x09d2be9c), resume(0x09d2beb8), resume(0x09d2bed4), resume(0x09d2bef0),
            inner(0x09d2bef8), resume(0x09d2bf0c), inner(0x09d2bf10), resume(0x09d2bf34), resume(0x09d2bf54),
            inner(0x09d2bf68), inner(0x09d2bf6c), resume(0x09d2bf9c), resume(0x09d2bfb8), inner(0x09d2bfbc),
            resume(0x09d2bfcc), resume(0x09d2bfe8), resume(0x09d2c004), resume(0x09d2c020), inner(0x09d2c028),
            resume(0x09d2c038), resume(0x09d2c054));
KIT_BODY(psp_func_09D2BE88) {
  KIT_BEGIN(psp_func_09D2BE88);
  EM82_CROSSED(0x09d2be9c, 32.0f);
  if (reg(R_V0) != 0) goto task;
  EM82_CROSSED(0x09d2beb8, 54.0f);
  if (reg(R_V0) != 0) goto task;
  EM82_CROSSED(0x09d2bed4, 74.0f);
  if (reg(R_V0) != 0) goto task;
  EM82_CROSSED(0x09d2bef0, 92.0f);
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x09d2bef8);
  task:
    EM82_TASK(0x09d2bf0c, 24);
  }
  cases::flags_lead();
  KIT_LABEL(0x09d2bf10);
  if (cases::trail_clear()) EM82_CASE_END();
  EM82_WINDOW(0x09d2bf34, 10.0f, 0x09d2bf54, 20.0f, 0x09d2bf68, 0x09d2bf6c, in_window);
  if (reg(R_V0) != 0 && fourth_counter()) {
    EM82_DRAW(0x09d2bf9c);
    EM82_C14(0x09d2bfb8, RANDOM_POINT, cases::draw_bit(), 1.0f);
  }
  f12() = 30.0f;
  KIT_LABEL(0x09d2bfbc);
  EM82_CROSSED_REST(0x09d2bfcc);
  if (reg(R_V0) != 0) goto draw;
  EM82_CROSSED(0x09d2bfe8, 54.0f);
  if (reg(R_V0) != 0) goto draw;
  EM82_CROSSED(0x09d2c004, 72.0f);
  if (reg(R_V0) != 0) goto draw;
  EM82_CROSSED(0x09d2c020, 92.0f);
  if (reg(R_V0) == 0) EM82_CASE_END();
  KIT_LABEL(0x09d2c028);
draw:
  EM82_DRAW(0x09d2c038);
  EM82_C14(0x09d2c054, RANDOM_POINT, cases::draw_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82
