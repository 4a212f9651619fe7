// The em82 effect-timeline cases 0x09d2aa04 to 0x09d2b01c: the class-0x06 behaviour call with a
// vector in the handler's frame, task objects, class-0x14 effects and frame-record events at
// frames of layer 0, effects on every 4th count inside windows of frames (some behind motion flag
// 0x20), the height check and a random flag. Each runs in the motion-event handler's frame with
// the actor in s1 and ends in em82_case_end. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_effect_cases_a.h"

namespace game::em82 {

using kit::reg;
using namespace effect_cases;

namespace {

// The behaviour call's vector in the handler's frame, and what it hands on.
constexpr u32 FRAME_VECTOR_HIGH = 48, FRAME_VECTOR_LOW = 32;
constexpr f32 VECTOR_X = 0.0f, VECTOR_Y = 10.0f, VECTOR_Z = 140.0f;
constexpr u32 BEHAVIOUR_BYTE = 34;
constexpr f32 BEHAVIOUR_SIZE = 1.6f;

// The behaviour call's arguments, the vector at sp + SLOT.
inline void behaviour_args(u32 slot) {
  reg(R_A0) = actor();
  reg(R_A1) = BEHAVIOUR_BYTE;
  reg(R_A2) = kit::add(reg(R_SP), slot);
  guest_regs.f[12] = BEHAVIOUR_SIZE;
}

}  // namespace

// 0x09d2aa04 psp_func_09D2AA04: the class-0x06 behaviour with the vector in frame words +48 to
// +56.
KIT_ENTRIES(psp_func_09D2AA04, resume(0x09d2aa34));
KIT_BODY(psp_func_09D2AA04) {
  KIT_BEGIN(psp_func_09D2AA04);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_HIGH), VECTOR_X);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_HIGH + 4), VECTOR_Y);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_HIGH + 8), VECTOR_Z);
  behaviour_args(FRAME_VECTOR_HIGH);
  KIT_CALL(0x09d2aa2c, game_task::behaviour_call_by_state_phase);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2aa3c psp_func_09D2AA3C: the same with the vector in frame words +32 to +40.
KIT_ENTRIES(psp_func_09D2AA3C, resume(0x09d2aa6c));
KIT_BODY(psp_func_09D2AA3C) {
  KIT_BEGIN(psp_func_09D2AA3C);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_LOW), VECTOR_X);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_LOW + 4), VECTOR_Y);
  psp_store_float(kit::add(reg(R_SP), FRAME_VECTOR_LOW + 8), VECTOR_Z);
  behaviour_args(FRAME_VECTOR_LOW);
  KIT_CALL(0x09d2aa64, game_task::behaviour_call_by_state_phase);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2aa74 psp_func_09D2AA74: task object 1 at frame 50, task object 33 at frame 46.
KIT_ENTRIES(psp_func_09D2AA74, resume(0x09d2aa88), resume(0x09d2aaa4), inner(0x09d2aaa8), resume(0x09d2aab8),
            resume(0x09d2aad4));
KIT_BODY(psp_func_09D2AA74) {
  KIT_BEGIN(psp_func_09D2AA74);
  EM82_CROSSED(0x09d2aa80, 50.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2aa9c, 1);
  }
  v0_bits(46.0f);
  KIT_LABEL(0x09d2aaa8);
  EM82_CROSSED(0x09d2aab0, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2aacc, 33);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2aadc psp_func_09D2AADC: task object 15 at frame 148, point 0 at frame 156.
KIT_ENTRIES(psp_func_09D2AADC, resume(0x09d2aaf0), resume(0x09d2ab0c), inner(0x09d2ab10), resume(0x09d2ab20),
            resume(0x09d2ab40));
KIT_BODY(psp_func_09D2AADC) {
  KIT_BEGIN(psp_func_09D2AADC);
  EM82_CROSSED(0x09d2aae8, 148.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ab04, 15);
  }
  v0_bits(156.0f);
  KIT_LABEL(0x09d2ab10);
  EM82_CROSSED(0x09d2ab18, v0_float());
  if (reg(R_V0) != 0) {
    EM82_POINT(0x09d2ab38, 0, 0, 1.0f);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2ab48 psp_func_09D2AB48: task object 28 at frame 60.
KIT_ENTRIES(psp_func_09D2AB48, resume(0x09d2ab5c), resume(0x09d2ab78));
KIT_BODY(psp_func_09D2AB48) {
  KIT_BEGIN(psp_func_09D2AB48);
  EM82_CROSSED(0x09d2ab54, 60.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ab70, 28);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2ab80 psp_func_09D2AB80: task object 29 at frame 2 by the speed rule; point 2 on every
// 4th count in [20, 50) and at frame 102; point 3 on every 4th count in [22, 38) and at frame 62.
// Its windows test the whole results of the reached tests.
KIT_ENTRIES(psp_func_09D2AB80, inner(0x09d2abac), resume(0x09d2abb4), resume(0x09d2abd0), inner(0x09d2abd4),
            resume(0x09d2abe4), resume(0x09d2ac00), resume(0x09d2ac38), inner(0x09d2ac3c), resume(0x09d2ac4c),
            resume(0x09d2ac6c), inner(0x09d2ac70), resume(0x09d2ac80), resume(0x09d2ac9c), resume(0x09d2acd4),
            inner(0x09d2acd8), resume(0x09d2ace8), resume(0x09d2ad08));
KIT_BODY(psp_func_09D2AB80) {
  KIT_BEGIN(psp_func_09D2AB80);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d2abac);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2abc8, 29);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2abd4);
  EM82_REACHED(0x09d2abdc, v0_float());
  if (reg(R_V0) != 0) {
    EM82_REACHED(0x09d2abf8, 50.0f);
    if (reg(R_V0) == 0 && every_4th_count()) {
      EM82_POINT(0x09d2ac30, 2, 0, 1.0f);
    }
  }
  v0_bits(102.0f);
  KIT_LABEL(0x09d2ac3c);
  EM82_CROSSED(0x09d2ac44, v0_float());
  if (reg(R_V0) != 0) {
    EM82_POINT(0x09d2ac64, 2, 0, 1.0f);
  }
  v0_bits(22.0f);
  KIT_LABEL(0x09d2ac70);
  EM82_REACHED(0x09d2ac78, v0_float());
  if (reg(R_V0) != 0) {
    EM82_REACHED(0x09d2ac94, 38.0f);
    if (reg(R_V0) == 0 && every_4th_count()) {
      EM82_POINT(0x09d2accc, 3, 0, 1.0f);
    }
  }
  v0_bits(62.0f);
  KIT_LABEL(0x09d2acd8);
  EM82_CROSSED(0x09d2ace0, v0_float());
  if (reg(R_V0) != 0) {
    EM82_POINT(0x09d2ad00, 3, 0, 1.0f);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2ad10 psp_func_09D2AD10: frame-record events at 44 and 73, task object 17 at frame 30;
// with motion flag 0x20, point 26 flags 0 on every 4th count in [6, 38).
KIT_ENTRIES(psp_func_09D2AD10, resume(0x09d2ad20), resume(0x09d2ad30), resume(0x09d2ad44), resume(0x09d2ad60),
            inner(0x09d2ad64), resume(0x09d2ad88), resume(0x09d2ada8), inner(0x09d2adbc), inner(0x09d2adc0),
            resume(0x09d2adf8));
KIT_BODY(psp_func_09D2AD10) {
  KIT_BEGIN(psp_func_09D2AD10);
  EM82_RECORD_EVENT(0x09d2ad18, 44, 1);
  EM82_RECORD_EVENT(0x09d2ad28, 73, 1);
  EM82_CROSSED(0x09d2ad3c, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ad58, 17);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d2ad64);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2ad80, 6.0f, 0x09d2ada0, 38.0f, 0x09d2adbc, 0x09d2adc0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_POINT(0x09d2adf0, 26, 0, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2ae00 psp_func_09D2AE00: as 0x09d2ad10 with point 26 flags 1.
KIT_ENTRIES(psp_func_09D2AE00, resume(0x09d2ae10), resume(0x09d2ae20), resume(0x09d2ae34), resume(0x09d2ae50),
            inner(0x09d2ae54), resume(0x09d2ae78), resume(0x09d2ae98), inner(0x09d2aeac), inner(0x09d2aeb0),
            resume(0x09d2aee8));
KIT_BODY(psp_func_09D2AE00) {
  KIT_BEGIN(psp_func_09D2AE00);
  EM82_RECORD_EVENT(0x09d2ae08, 44, 1);
  EM82_RECORD_EVENT(0x09d2ae18, 73, 1);
  EM82_CROSSED(0x09d2ae2c, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2ae48, 17);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d2ae54);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2ae70, 6.0f, 0x09d2ae90, 38.0f, 0x09d2aeac, 0x09d2aeb0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_POINT(0x09d2aee0, 26, 1, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2aef0 psp_func_09D2AEF0: task objects 20 and 21 at frame 22; points 9 and 14 at the first
// of frames 20, 68 and 114, while the height check holds.
KIT_ENTRIES(psp_func_09D2AEF0, resume(0x09d2af04), resume(0x09d2af20), resume(0x09d2af34), inner(0x09d2af38),
            resume(0x09d2af48), resume(0x09d2af64), resume(0x09d2af80), inner(0x09d2af88), inner(0x09d2af8c),
            resume(0x09d2afc4), resume(0x09d2afdc));
KIT_BODY(psp_func_09D2AEF0) {
  KIT_BEGIN(psp_func_09D2AEF0);
  EM82_CROSSED(0x09d2aefc, 22.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2af18, 20);
    EM82_TASK(0x09d2af2c, 21);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2af38);
  EM82_CROSSED(0x09d2af40, v0_float());
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2af5c, 68.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2af78, 114.0f);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2af88);
  v0_bits(HEIGHT_BOUND);
  KIT_LABEL(0x09d2af8c);
  if (!height_within_v0()) EM82_CASE_END();
  EM82_POINT(0x09d2afbc, 9, 0, 1.0f);
  EM82_POINT(0x09d2afd4, 14, 0, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2afe4 psp_func_09D2AFE4: task object 34 at frame 30.
KIT_ENTRIES(psp_func_09D2AFE4, resume(0x09d2aff8), resume(0x09d2b014));
KIT_BODY(psp_func_09D2AFE4) {
  KIT_BEGIN(psp_func_09D2AFE4);
  EM82_CROSSED(0x09d2aff0, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2b00c, 34);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b01c psp_func_09D2B01C: with motion flag 0x20, point 26 with a random bit as flags on
// every frame in the first of [86, 92), [146, 152) and [196, 202) that holds.
KIT_ENTRIES(psp_func_09D2B01C, resume(0x09d2b044), resume(0x09d2b064), inner(0x09d2b078), inner(0x09d2b07c),
            resume(0x09d2b098), resume(0x09d2b0b8), inner(0x09d2b0cc), inner(0x09d2b0d0), resume(0x09d2b0ec),
            resume(0x09d2b10c), inner(0x09d2b120), inner(0x09d2b124), inner(0x09d2b12c), resume(0x09d2b13c),
            resume(0x09d2b158));
KIT_BODY(psp_func_09D2B01C) {
  KIT_BEGIN(psp_func_09D2B01C);
  v0_motion_flags();
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2b03c, 86.0f, 0x09d2b05c, 92.0f, 0x09d2b078, 0x09d2b07c);
  if (reg(R_V0) == 0) {
    EM82_WINDOW(0x09d2b090, 146.0f, 0x09d2b0b0, 152.0f, 0x09d2b0cc, 0x09d2b0d0);
    if (reg(R_V0) == 0) {
      EM82_WINDOW(0x09d2b0e4, 196.0f, 0x09d2b104, 202.0f, 0x09d2b120, 0x09d2b124);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2b12c);
  EM82_RANDOM(0x09d2b134);
  EM82_POINT(0x09d2b150, 26, v0_random_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82
