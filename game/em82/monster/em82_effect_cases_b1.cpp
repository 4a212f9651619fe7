// em82 effect-timeline cases 0x09d2b160 to 0x09d2b704: effects, task objects and frame records at
// frames of layer 0, and (0x09d2b160) the overlay's own joint-anchored objects, gated on the action
// and the game record, with a random angle. Each is a jump target of the motion-event handler and
// runs in its frame with the actor in s1. Main thread only, while em82 holds the monster slot.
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

constexpr u32 ANCHOR_ACTION = 25;  // the action number that makes the joint-anchored objects
constexpr u32 ANCHOR_JOINT = 34;
constexpr u32 FRAME_SLOT = 16;  // the handler frame's 16-byte position vector
constexpr u32 ANCHOR_VARIANT = 7, ANCHOR_PITCH = 8192;
constexpr u32 ANGLE_SPREAD_MASK = 0x3FFF, ANGLE_SPREAD_HALF = 8192;

u32 frame_slot() { return kit::add(reg(R_SP), FRAME_SLOT); }
// em82_entry_118's arguments but the angle (already in a3).
void anchor_rest() {
  reg(R_A0) = frame_slot();
  reg(R_A1) = ANCHOR_VARIANT;
  reg(R_A2) = ANCHOR_PITCH;
  f12() = 1.0f;
}
void joint_position_args() {
  reg(R_A0) = actor();
  reg(R_A1) = frame_slot();
  reg(R_A2) = ANCHOR_JOINT;
}
// The spread from the draw in v0: its low 14 bits less 8192.
void spread_from_draw() { reg(R_V0) = kit::sub(reg(R_V0) & 0xFFFF & ANGLE_SPREAD_MASK, ANGLE_SPREAD_HALF); }

}  // namespace

// 0x09d2b160 psp_func_09D2B160: three effects; then, in action 25 of an actor of the game record,
// at frame 100 an anchored object facing the yaw and task object 38, or else inside [84, 150) on
// even counters an anchored object turned by a random spread. 0x09d2b33c is the spread's stretch
// out of the line, which joins at 0x09d2b320 (the angle and the call).
KIT_ENTRIES(psp_func_09D2B160, resume(0x09d2b174), resume(0x09d2b194), inner(0x09d2b198), resume(0x09d2b1a8),
            resume(0x09d2b1c8), inner(0x09d2b1cc), resume(0x09d2b1dc), resume(0x09d2b1fc), inner(0x09d2b200),
            resume(0x09d2b214), resume(0x09d2b238), resume(0x09d2b250), resume(0x09d2b26c), resume(0x09d2b280),
            inner(0x09d2b288), resume(0x09d2b298), resume(0x09d2b2b8), inner(0x09d2b2cc), inner(0x09d2b2d0),
            resume(0x09d2b2f8), resume(0x09d2b310), inner(0x09d2b320), resume(0x09d2b338), inner(0x09d2b33c),
            inner(0x09d2b360));
KIT_BODY(psp_func_09D2B160) {
  KIT_BEGIN(psp_func_09D2B160);
  EM82_CROSSED(0x09d2b174, 72.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b194, 4, 0x00, 1.0f);
  f12() = 80.0f;
  KIT_LABEL(0x09d2b198);
  EM82_CROSSED_REST(0x09d2b1a8);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b1c8, 1, 0x00, 1.0f);
  f12() = 84.0f;
  KIT_LABEL(0x09d2b1cc);
  EM82_CROSSED_REST(0x09d2b1dc);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b1fc, 4, 0x01, 1.0f);
  reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER);
  KIT_LABEL(0x09d2b200);
  if (reg(R_V0) != ANCHOR_ACTION) goto end;
  reg(R_A0) = actor();
  EM82_CALL_AT(0x09d2b214, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto end;
  EM82_CROSSED(0x09d2b238, 100.0f);
  if (reg(R_V0) != 0) {
    joint_position_args();
    EM82_CALL_AT(0x09d2b250, eboot::model_joint_position_get);
    reg(R_A3) = psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF;
    anchor_rest();
    EM82_CALL_AT(0x09d2b26c, em82_entry_118);
    EM82_TASK(0x09d2b280, 38);
    goto end;
  }
  f12() = 84.0f;
  KIT_LABEL(0x09d2b288);
  EM82_REACHED_REST(0x09d2b298);
  if (cases::low_byte_set()) {
    EM82_REACHED(0x09d2b2b8, 150.0f);
    if (!cases::low_byte_set()) {
      reg(R_V0) = 1;
      goto in_window;
    }
  }
  KIT_LABEL(0x09d2b2cc);
  reg(R_V0) = 0;
  KIT_LABEL(0x09d2b2d0);
in_window:
  if (reg(R_V0) == 0) goto end;
  if ((cases::counter() & 1) != 0) goto end;
  joint_position_args();
  EM82_CALL_AT(0x09d2b2f8, eboot::model_joint_position_get);
  EM82_DRAW(0x09d2b310);
  spread_from_draw();
  KIT_LABEL(0x09d2b320);
angle:
  reg(R_A3) = kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), reg(R_V0)) & 0xFFFF;
  anchor_rest();
  EM82_CALL_AT(0x09d2b338, em82_entry_118);
  goto end;
  KIT_LABEL(0x09d2b33c);
  spread_from_draw();
  goto angle;
  KIT_LABEL(0x09d2b360);
end:
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b368 psp_func_09D2B368: two effects and three task objects, the one at frame 2 under the
// speed rule (2.0 in v0 from 0x09d2b404 on).
KIT_ENTRIES(psp_func_09D2B368, resume(0x09d2b37c), resume(0x09d2b39c), inner(0x09d2b3a0), resume(0x09d2b3b0),
            resume(0x09d2b3d0), inner(0x09d2b3d4), resume(0x09d2b3e4), resume(0x09d2b400), inner(0x09d2b404),
            resume(0x09d2b42c), inner(0x09d2b434), resume(0x09d2b450), inner(0x09d2b454), resume(0x09d2b464),
            resume(0x09d2b480));
KIT_BODY(psp_func_09D2B368) {
  KIT_BEGIN(psp_func_09D2B368);
  EM82_CROSSED(0x09d2b37c, 12.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b39c, 4, 0x00, 1.0f);
  f12() = 30.0f;
  KIT_LABEL(0x09d2b3a0);
  EM82_CROSSED_REST(0x09d2b3b0);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b3d0, 5, 0x00, 1.0f);
  f12() = 28.0f;
  KIT_LABEL(0x09d2b3d4);
  EM82_CROSSED_REST(0x09d2b3e4);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2b400, 27);
  reg(R_V0) = cases::speed_frame_bits();
  KIT_LABEL(0x09d2b404);
  cases::speed_frame_from_v0();
  EM82_CROSSED_REST(0x09d2b42c);
  if (reg(R_V0) != 0) {
    KIT_LABEL(0x09d2b434);
    EM82_TASK(0x09d2b450, 31);
  }
  f12() = 36.0f;
  KIT_LABEL(0x09d2b454);
  EM82_CROSSED_REST(0x09d2b464);
  if (reg(R_V0) != 0) EM82_TASK(0x09d2b480, 32);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b488 psp_func_09D2B488: two class-0x0d effects and a small class-0x14 one.
KIT_ENTRIES(psp_func_09D2B488, resume(0x09d2b49c), resume(0x09d2b4bc), inner(0x09d2b4c0), resume(0x09d2b4d0),
            resume(0x09d2b4f0), inner(0x09d2b4f4), resume(0x09d2b504), resume(0x09d2b524));
KIT_BODY(psp_func_09D2B488) {
  KIT_BEGIN(psp_func_09D2B488);
  EM82_CROSSED(0x09d2b49c, 44.0f);
  if (reg(R_V0) != 0) EM82_C0D(0x09d2b4bc, 27, 7, 1.0f);
  f12() = 62.0f;
  KIT_LABEL(0x09d2b4c0);
  EM82_CROSSED_REST(0x09d2b4d0);
  if (reg(R_V0) != 0) EM82_C0D(0x09d2b4f0, 22, 7, 1.0f);
  f12() = 80.0f;
  KIT_LABEL(0x09d2b4f4);
  EM82_CROSSED_REST(0x09d2b504);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b524, 1, 0x80, 0.5f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b52c psp_func_09D2B52C: one class-0x0d effect at frame 24.
KIT_ENTRIES(psp_func_09D2B52C, resume(0x09d2b540), resume(0x09d2b560));
KIT_BODY(psp_func_09D2B52C) {
  KIT_BEGIN(psp_func_09D2B52C);
  EM82_CROSSED(0x09d2b540, 24.0f);
  if (reg(R_V0) != 0) EM82_C0D(0x09d2b560, 26, 7, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b568 psp_func_09D2B568: three effects; the second once at the first of 128 and 164.
KIT_ENTRIES(psp_func_09D2B568, resume(0x09d2b57c), resume(0x09d2b59c), inner(0x09d2b5a0), resume(0x09d2b5b0),
            resume(0x09d2b5cc), inner(0x09d2b5d8), resume(0x09d2b5f0), inner(0x09d2b5f4), resume(0x09d2b604),
            resume(0x09d2b624));
KIT_BODY(psp_func_09D2B568) {
  KIT_BEGIN(psp_func_09D2B568);
  EM82_CROSSED(0x09d2b57c, 20.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b59c, 3, 0x80, 1.0f);
  f12() = 128.0f;
  KIT_LABEL(0x09d2b5a0);
  EM82_CROSSED_REST(0x09d2b5b0);
  if (reg(R_V0) == 0) {
    EM82_CROSSED(0x09d2b5cc, 164.0f);
    if (reg(R_V0) == 0) goto third;
  }
  f12() = std::bit_cast<f32>(0x3F19999Au);  // 0.6
  KIT_LABEL(0x09d2b5d8);
  EM82_C14_REST(0x09d2b5f0, 3, 0x80);
third:
  f12() = 60.0f;
  KIT_LABEL(0x09d2b5f4);
  EM82_CROSSED_REST(0x09d2b604);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b624, 1, 0x80, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b62c psp_func_09D2B62C: one effect at frame 270.
KIT_ENTRIES(psp_func_09D2B62C, resume(0x09d2b640), resume(0x09d2b664));
KIT_BODY(psp_func_09D2B62C) {
  KIT_BEGIN(psp_func_09D2B62C);
  EM82_CROSSED(0x09d2b640, 270.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b664, 18, 0x80, std::bit_cast<f32>(0x3F666666u));  // 0.9
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82

// The frame-record event of frame 26 on every run, then the point-18 effect with FLAGS at frame 26;
// R1 to R3 the three calls' return addresses.
#define EM82_RECORD_AND_EFFECT(R1, R2, R3, FLAGS)        \
  kit::reg(R_A0) = ::game::em82::cases::actor();         \
  kit::reg(R_A1) = 26;                                   \
  kit::reg(R_A2) = 2;                                    \
  EM82_CALL_AT(R1, em82_frame_record_event);             \
  EM82_CROSSED(R2, 26.0f);                               \
  if (kit::reg(R_V0) != 0) EM82_C14(R3, 18, FLAGS, 1.0f)

namespace game::em82 {

// 0x09d2b66c psp_func_09D2B66C: the frame-26 record and the point-18 effect, flags 0x80.
KIT_ENTRIES(psp_func_09D2B66C, resume(0x09d2b67c), resume(0x09d2b690), resume(0x09d2b6b0));
KIT_BODY(psp_func_09D2B66C) {
  KIT_BEGIN(psp_func_09D2B66C);
  EM82_RECORD_AND_EFFECT(0x09d2b67c, 0x09d2b690, 0x09d2b6b0, 0x80);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b6b8 psp_func_09D2B6B8: as 0x09d2b66c with flags 0x81.
KIT_ENTRIES(psp_func_09D2B6B8, resume(0x09d2b6c8), resume(0x09d2b6dc), resume(0x09d2b6fc));
KIT_BODY(psp_func_09D2B6B8) {
  KIT_BEGIN(psp_func_09D2B6B8);
  EM82_RECORD_AND_EFFECT(0x09d2b6c8, 0x09d2b6dc, 0x09d2b6fc, 0x81);
  EM82_CASE_END();
  KIT_END();
}

// 0x09d2b704 psp_func_09D2B704: one effect at frame 8.
KIT_ENTRIES(psp_func_09D2B704, resume(0x09d2b718), resume(0x09d2b738));
KIT_BODY(psp_func_09D2B704) {
  KIT_BEGIN(psp_func_09D2B704);
  EM82_CROSSED(0x09d2b718, 8.0f);
  if (reg(R_V0) != 0) EM82_C14(0x09d2b738, 11, 0x00, 1.0f);
  EM82_CASE_END();
  KIT_END();
}

}  // namespace game::em82
