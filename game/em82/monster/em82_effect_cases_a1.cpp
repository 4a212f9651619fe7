// The em82 effect-timeline cases 0x09d29c58 to 0x09d2a8dc: at frames of layer 0 they make em82
// task objects, class-0x14 and class-0x0d effects at points of the actor and frame-record events;
// some wait for a window of frames, motion flag 0x20, every 4th or 10th frame count, the height
// check or a random bit. Each runs in the motion-event handler's frame with the actor in s1 and
// ends in em82_case_end. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_effect_cases_a.h"

namespace game::em82 {

using kit::reg;
using namespace effect_cases;

// 0x09d29c58 psp_func_09D29C58: frame-record events at 52 and 116; task objects 2 (frame 2 by the
// speed rule), 3 (50) and 4 (120).
KIT_ENTRIES(psp_func_09D29C58, resume(0x09d29c68), resume(0x09d29c78), inner(0x09d29ca4), resume(0x09d29cac),
            resume(0x09d29cc8), inner(0x09d29ccc), resume(0x09d29cdc), resume(0x09d29cf8), inner(0x09d29cfc),
            resume(0x09d29d0c), resume(0x09d29d28));
KIT_BODY(psp_func_09D29C58) {
  KIT_BEGIN(psp_func_09D29C58);
  EM82_RECORD_EVENT(0x09d29c60, 52, 1);
  EM82_RECORD_EVENT(0x09d29c70, 116, 1);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d29ca4);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29cc0, 2);
  }
  v0_bits(50.0f);
  KIT_LABEL(0x09d29ccc);
  EM82_CROSSED(0x09d29cd4, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29cf0, 3);
  }
  v0_bits(120.0f);
  KIT_LABEL(0x09d29cfc);
  EM82_CROSSED(0x09d29d04, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29d20, 4);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d29d30 psp_func_09D29D30: point 3 at frame 38, point 2 at frame 74.
KIT_ENTRIES(psp_func_09D29D30, resume(0x09d29d44), resume(0x09d29d64), inner(0x09d29d68), resume(0x09d29d78),
            resume(0x09d29d98));
KIT_BODY(psp_func_09D29D30) {
  KIT_BEGIN(psp_func_09D29D30);
  EM82_CROSSED(0x09d29d3c, 38.0f);
  if (reg(R_V0) != 0) {
    EM82_POINT(0x09d29d5c, 3, 0, 1.0f);
  }
  v0_bits(74.0f);
  KIT_LABEL(0x09d29d68);
  EM82_CROSSED(0x09d29d70, v0_float());
  if (reg(R_V0) != 0) {
    EM82_POINT(0x09d29d90, 2, 0, 1.0f);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d29da0 psp_func_09D29DA0: the frame-record event at 60; task objects 5 (frame 2 by the
// speed rule) and 6 (30); with motion flag 0x20, point 26 flags 1 on every 4th count in [2, 78).
KIT_ENTRIES(psp_func_09D29DA0, resume(0x09d29db0), inner(0x09d29ddc), resume(0x09d29de4), resume(0x09d29e00),
            inner(0x09d29e04), resume(0x09d29e14), resume(0x09d29e30), inner(0x09d29e34), resume(0x09d29e58),
            resume(0x09d29e78), inner(0x09d29e8c), inner(0x09d29e90), resume(0x09d29ec8));
KIT_BODY(psp_func_09D29DA0) {
  KIT_BEGIN(psp_func_09D29DA0);
  EM82_RECORD_EVENT(0x09d29da8, 60, 1);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d29ddc);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29df8, 5);
  }
  v0_bits(30.0f);
  KIT_LABEL(0x09d29e04);
  EM82_CROSSED(0x09d29e0c, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29e28, 6);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d29e34);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d29e50, 2.0f, 0x09d29e70, 78.0f, 0x09d29e8c, 0x09d29e90);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_POINT(0x09d29ec0, 26, 1, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d29ed0 psp_func_09D29ED0: the frame-record event at 60; task objects 7 (frame 30) and 8
// (frame 2 by the speed rule); with motion flag 0x20, point 26 flags 0 on every 4th count in
// [2, 78).
KIT_ENTRIES(psp_func_09D29ED0, resume(0x09d29ee0), resume(0x09d29ef4), resume(0x09d29f10), inner(0x09d29f14),
            inner(0x09d29f3c), resume(0x09d29f44), resume(0x09d29f60), inner(0x09d29f64), resume(0x09d29f88),
            resume(0x09d29fa8), inner(0x09d29fbc), inner(0x09d29fc0), resume(0x09d29ff8));
KIT_BODY(psp_func_09D29ED0) {
  KIT_BEGIN(psp_func_09D29ED0);
  EM82_RECORD_EVENT(0x09d29ed8, 60, 1);
  EM82_CROSSED(0x09d29eec, 30.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29f08, 7);
  }
  v0_bits(2.0f);
  KIT_LABEL(0x09d29f14);
  EM82_SPEED_CROSSED(0x09d29f3c);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d29f58, 8);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d29f64);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d29f80, 2.0f, 0x09d29fa0, 78.0f, 0x09d29fbc, 0x09d29fc0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_POINT(0x09d29ff0, 26, 0, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a000 psp_func_09D2A000: task objects 9 (frame 18) and 10 (frame 2 by the speed rule);
// with motion flag 0x20, on every 4th count point 26 flags 1 in [2, 18) and flags 0 in [20, 70).
KIT_ENTRIES(psp_func_09D2A000, resume(0x09d2a014), resume(0x09d2a030), inner(0x09d2a034), inner(0x09d2a05c),
            resume(0x09d2a064), resume(0x09d2a080), inner(0x09d2a084), resume(0x09d2a0a8), resume(0x09d2a0c8),
            inner(0x09d2a0dc), inner(0x09d2a0e0), resume(0x09d2a118), inner(0x09d2a11c), resume(0x09d2a12c),
            resume(0x09d2a14c), inner(0x09d2a160), inner(0x09d2a164), resume(0x09d2a19c));
KIT_BODY(psp_func_09D2A000) {
  KIT_BEGIN(psp_func_09D2A000);
  EM82_CROSSED(0x09d2a00c, 18.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a028, 9);
  }
  v0_bits(2.0f);
  KIT_LABEL(0x09d2a034);
  EM82_SPEED_CROSSED(0x09d2a05c);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a078, 10);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d2a084);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a0a0, 2.0f, 0x09d2a0c0, 18.0f, 0x09d2a0dc, 0x09d2a0e0);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_POINT(0x09d2a110, 26, 1, 1.0f);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2a11c);
  EM82_WINDOW(0x09d2a124, v0_float(), 0x09d2a144, 70.0f, 0x09d2a160, 0x09d2a164);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_POINT(0x09d2a194, 26, 0, 1.0f);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a1a4 psp_func_09D2A1A4: task objects 11 (frame 2 by the speed rule) and 12 (frame 18);
// with motion flag 0x20, on every 4th count point 26 flags 0 in [2, 18) and flags 1 in [20, 70).
KIT_ENTRIES(psp_func_09D2A1A4, inner(0x09d2a1d0), resume(0x09d2a1d8), resume(0x09d2a1f4), inner(0x09d2a1f8),
            resume(0x09d2a208), resume(0x09d2a224), inner(0x09d2a228), resume(0x09d2a24c), resume(0x09d2a26c),
            inner(0x09d2a280), inner(0x09d2a284), resume(0x09d2a2bc), inner(0x09d2a2c0), resume(0x09d2a2d0),
            resume(0x09d2a2f0), inner(0x09d2a304), inner(0x09d2a308), resume(0x09d2a340));
KIT_BODY(psp_func_09D2A1A4) {
  KIT_BEGIN(psp_func_09D2A1A4);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d2a1d0);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a1ec, 11);
  }
  v0_bits(18.0f);
  KIT_LABEL(0x09d2a1f8);
  EM82_CROSSED(0x09d2a200, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a21c, 12);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d2a228);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a244, 2.0f, 0x09d2a264, 18.0f, 0x09d2a280, 0x09d2a284);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_POINT(0x09d2a2b4, 26, 0, 1.0f);
  }
  v0_bits(20.0f);
  KIT_LABEL(0x09d2a2c0);
  EM82_WINDOW(0x09d2a2c8, v0_float(), 0x09d2a2e8, 70.0f, 0x09d2a304, 0x09d2a308);
  if (reg(R_V0) != 0 && every_4th_count()) {
    EM82_POINT(0x09d2a338, 26, 1, 1.0f);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a348 psp_func_09D2A348: task objects 25 (frame 42), 26 (frame 2 by the speed rule) and
// 26 again (frame 74).
KIT_ENTRIES(psp_func_09D2A348, resume(0x09d2a35c), resume(0x09d2a378), inner(0x09d2a37c), inner(0x09d2a3a4),
            resume(0x09d2a3ac), resume(0x09d2a3c8), inner(0x09d2a3cc), resume(0x09d2a3dc), resume(0x09d2a3f8));
KIT_BODY(psp_func_09D2A348) {
  KIT_BEGIN(psp_func_09D2A348);
  EM82_CROSSED(0x09d2a354, 42.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a370, 25);
  }
  v0_bits(2.0f);
  KIT_LABEL(0x09d2a37c);
  EM82_SPEED_CROSSED(0x09d2a3a4);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a3c0, 26);
  }
  v0_bits(74.0f);
  KIT_LABEL(0x09d2a3cc);
  EM82_CROSSED(0x09d2a3d4, v0_float());
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a3f0, 26);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a400 psp_func_09D2A400: one class-0x0d effect at point 2, flags 7, size 5 when the first
// of frames 52, 104 and 162 is crossed.
KIT_ENTRIES(psp_func_09D2A400, resume(0x09d2a414), resume(0x09d2a430), resume(0x09d2a44c), inner(0x09d2a454),
            inner(0x09d2a458), resume(0x09d2a46c));
KIT_BODY(psp_func_09D2A400) {
  KIT_BEGIN(psp_func_09D2A400);
  EM82_CROSSED(0x09d2a40c, 52.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a428, 104.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2a444, 162.0f);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2a454);
  v0_bits(5.0f);
  KIT_LABEL(0x09d2a458);
  EM82_CLASS0D(0x09d2a464, 2, 7, v0_float());
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a474 psp_func_09D2A474: one class-0x0d effect at point 1, flags 7, size 5 when the first
// of frames 26 and 52 is crossed.
KIT_ENTRIES(psp_func_09D2A474, resume(0x09d2a488), resume(0x09d2a4a4), inner(0x09d2a4b0), resume(0x09d2a4c4));
KIT_BODY(psp_func_09D2A474) {
  KIT_BEGIN(psp_func_09D2A474);
  EM82_CROSSED(0x09d2a480, 26.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a49c, 52.0f);
    if (reg(R_V0) == 0) EM82_CASE_END();
  }
  v0_bits(5.0f);
  KIT_LABEL(0x09d2a4b0);
  EM82_CLASS0D(0x09d2a4bc, 1, 7, v0_float());
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a4cc psp_func_09D2A4CC: with motion flag 0x20, on every 10th count point 25 with flags
// 2 plus a random bit.
KIT_ENTRIES(psp_func_09D2A4CC, resume(0x09d2a510), resume(0x09d2a534));
KIT_BODY(psp_func_09D2A4CC) {
  KIT_BEGIN(psp_func_09D2A4CC);
  v0_motion_flags();
  if (!v0_emitting() || !every_10th_count()) EM82_CASE_END();
  EM82_RANDOM(0x09d2a508);
  EM82_POINT(0x09d2a52c, 25, kit::add(2, v0_random_bit()), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a53c psp_func_09D2A53C: point 1 once the first of frames 8, 86 and 160 is crossed, while
// the height check holds; with motion flag 0x20, point 26 with a random bit as flags on every 4th
// count in the first of [70, 84), [146, 156) and [220, 234) that holds.
KIT_ENTRIES(psp_func_09D2A53C, resume(0x09d2a550), resume(0x09d2a56c), resume(0x09d2a588), inner(0x09d2a590),
            inner(0x09d2a594), resume(0x09d2a5cc), inner(0x09d2a5d0), resume(0x09d2a5f4), resume(0x09d2a614),
            inner(0x09d2a628), inner(0x09d2a62c), resume(0x09d2a648), resume(0x09d2a668), inner(0x09d2a67c),
            inner(0x09d2a680), resume(0x09d2a69c), resume(0x09d2a6bc), inner(0x09d2a6d0), inner(0x09d2a6d4),
            inner(0x09d2a6dc), resume(0x09d2a704), resume(0x09d2a720));
KIT_BODY(psp_func_09D2A53C) {
  KIT_BEGIN(psp_func_09D2A53C);
  EM82_CROSSED(0x09d2a548, 8.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a564, 86.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2a580, 160.0f);
      if (reg(R_V0) == 0) goto flag_gate;
    }
  }
  KIT_LABEL(0x09d2a590);
  v0_bits(HEIGHT_BOUND);
  KIT_LABEL(0x09d2a594);
  if (height_within_v0()) {
    EM82_POINT(0x09d2a5c4, 1, 0, 1.0f);
  }
flag_gate:
  v0_motion_flags();
  KIT_LABEL(0x09d2a5d0);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a5ec, 70.0f, 0x09d2a60c, 84.0f, 0x09d2a628, 0x09d2a62c);
  if (reg(R_V0) == 0) {
    EM82_WINDOW(0x09d2a640, 146.0f, 0x09d2a660, 156.0f, 0x09d2a67c, 0x09d2a680);
    if (reg(R_V0) == 0) {
      EM82_WINDOW(0x09d2a694, 220.0f, 0x09d2a6b4, 234.0f, 0x09d2a6d0, 0x09d2a6d4);
      if (reg(R_V0) == 0) EM82_CASE_END();
    }
  }
  KIT_LABEL(0x09d2a6dc);
  if (!every_4th_count()) EM82_CASE_END();
  EM82_RANDOM(0x09d2a6fc);
  EM82_POINT(0x09d2a718, 26, v0_random_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a728 psp_func_09D2A728: task object 19 at frame 18; point 2 at the first of frames 12
// and 72; point 3 at frame 40.
KIT_ENTRIES(psp_func_09D2A728, resume(0x09d2a73c), resume(0x09d2a758), inner(0x09d2a75c), resume(0x09d2a76c),
            resume(0x09d2a788), inner(0x09d2a794), resume(0x09d2a7a8), inner(0x09d2a7ac), resume(0x09d2a7bc),
            resume(0x09d2a7dc));
KIT_BODY(psp_func_09D2A728) {
  KIT_BEGIN(psp_func_09D2A728);
  EM82_CROSSED(0x09d2a734, 18.0f);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a750, 19);
  }
  v0_bits(12.0f);
  KIT_LABEL(0x09d2a75c);
  EM82_CROSSED(0x09d2a764, v0_float());
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a780, 72.0f);
    if (reg(R_V0) == 0) goto frame_40;
  }
  v0_bits(1.0f);
  KIT_LABEL(0x09d2a794);
  EM82_POINT(0x09d2a7a0, 2, 0, v0_float());
frame_40:
  v0_bits(40.0f);
  KIT_LABEL(0x09d2a7ac);
  EM82_CROSSED(0x09d2a7b4, v0_float());
  if (reg(R_V0) != 0) {
    EM82_POINT(0x09d2a7d4, 3, 0, 1.0f);
  }
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a7e4 psp_func_09D2A7E4: point 1 once the first of frames 42, 102 and 156 is crossed,
// while the height check holds; with motion flag 0x20, point 25 flags 5 and then flags 4 at
// frame 38.
KIT_ENTRIES(psp_func_09D2A7E4, resume(0x09d2a7f8), resume(0x09d2a814), resume(0x09d2a830), inner(0x09d2a838),
            inner(0x09d2a83c), resume(0x09d2a874), inner(0x09d2a878), resume(0x09d2a89c), resume(0x09d2a8bc),
            resume(0x09d2a8d4));
KIT_BODY(psp_func_09D2A7E4) {
  KIT_BEGIN(psp_func_09D2A7E4);
  EM82_CROSSED(0x09d2a7f0, 42.0f);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2a80c, 102.0f);
    if (reg(R_V0) == 0) {
      EM82_CROSSED(0x09d2a828, 156.0f);
      if (reg(R_V0) == 0) goto flag_gate;
    }
  }
  KIT_LABEL(0x09d2a838);
  v0_bits(HEIGHT_BOUND);
  KIT_LABEL(0x09d2a83c);
  if (height_within_v0()) {
    EM82_POINT(0x09d2a86c, 1, 0, 1.0f);
  }
flag_gate:
  v0_motion_flags();
  KIT_LABEL(0x09d2a878);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_CROSSED(0x09d2a894, 38.0f);
  if (reg(R_V0) == 0) EM82_CASE_END();
  EM82_POINT(0x09d2a8b4, 25, 5, 1.0f);
  EM82_POINT(0x09d2a8cc, 25, 4, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2a8dc psp_func_09D2A8DC: task object 13 at frame 2 by the speed rule; the point-11 effect
// at frame 16; with motion flag 0x20, point 26 with a random bit as flags on every 4th count in
// [18, 44).
KIT_ENTRIES(psp_func_09D2A8DC, inner(0x09d2a908), resume(0x09d2a910), resume(0x09d2a92c), inner(0x09d2a930),
            resume(0x09d2a940), resume(0x09d2a950), inner(0x09d2a954), resume(0x09d2a978), resume(0x09d2a998),
            inner(0x09d2a9ac), inner(0x09d2a9b0), resume(0x09d2a9e0), resume(0x09d2a9fc));
KIT_BODY(psp_func_09D2A8DC) {
  KIT_BEGIN(psp_func_09D2A8DC);
  v0_bits(2.0f);
  EM82_SPEED_CROSSED(0x09d2a908);
  if (reg(R_V0) != 0) {
    EM82_TASK(0x09d2a924, 13);
  }
  v0_bits(16.0f);
  KIT_LABEL(0x09d2a930);
  EM82_CROSSED(0x09d2a938, v0_float());
  if (reg(R_V0) != 0) {
    reg(R_A0) = actor();
    KIT_CALL(0x09d2a948, em82_spawn_class14_point11);
  }
  v0_motion_flags();
  KIT_LABEL(0x09d2a954);
  if (!v0_emitting()) EM82_CASE_END();
  EM82_WINDOW(0x09d2a970, 18.0f, 0x09d2a990, 44.0f, 0x09d2a9ac, 0x09d2a9b0);
  if (reg(R_V0) == 0 || !every_4th_count()) EM82_CASE_END();
  EM82_RANDOM(0x09d2a9d8);
  EM82_POINT(0x09d2a9f4, 26, v0_random_bit(), 1.0f);
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82
