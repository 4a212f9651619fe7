// The notice and the two splash scenes of the front end: one image of the front-end pack held for
// a fixed time between an opening and a closing fade. The notice waits for the first sound list
// and prints two centred lines; the first splash waits for the second sound list; both splashes
// latch START or CROSS and may be cut short once `skip_level` says the sequence was seen.
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo/task/demo_scene.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace game::demo {

using kit::reg;

namespace {

// The notice's frame: the request local at +0, s0 (task) +16, s1 (service result) +20, s2 and
// s3 (the two lines) +24, +28, s4 (first width, then x) +32, ra +36.
constexpr u32 NOTICE_FRAME = 48, NOTICE_S0 = 16, NOTICE_S1 = 20, NOTICE_S2 = 24, NOTICE_S3 = 28,
              NOTICE_S4 = 32, NOTICE_RA = 36;
// The splashes' frame: the request local at +0, s0 +16, s1 +20, ra +24.
constexpr u32 SPLASH_FRAME = 32, SPLASH_S0 = 16, SPLASH_S1 = 20, SPLASH_RA = 24;
constexpr u32 REQUEST_LOCAL = 0;

constexpr u32 NOTICE_HOLD = 90, SPLASH_A_HOLD = 60, SPLASH_B_HOLD = 90;
constexpr u32 NOTICE_IMAGE = 2, SPLASH_A_IMAGE = 0, SPLASH_B_IMAGE = 4;
constexpr u32 NOTICE_SIZE = 20, NOTICE_CENTRE_X = 240, NOTICE_Y1 = 112, NOTICE_Y2 = 144;
constexpr u32 SHADOW_OFFSET = 2;
constexpr s32 SKIP_A = 2, SKIP_B = 3;

u32 field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_field(u32 offset, u32 v) { psp_store_u32(reg(R_S0) + offset, v); }
s32 skip_level() { return kit::as_signed(field(DEMO_TASK_SKIP_LEVEL)); }
bool pressed() { return psp_load_u8(reg(R_S0) + DEMO_TASK_PRESSED) == 1; }
u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }

// Step 2's count: the timer goes down to 0 and stays there.
void timer_count_down() {
  if (kit::as_signed(field(DEMO_TASK_TIMER)) > 0) set_field(DEMO_TASK_TIMER, field(DEMO_TASK_TIMER) - 1);
}
bool timer_out() { return field(DEMO_TASK_TIMER) == 0; }

// Step 1: once the opening fade has finished, the hold time starts.
void hold_start(u32 frames) {
  if (!fade_finished()) return;
  set_field(DEMO_TASK_TIMER, frames);
  set_field(DEMO_TASK_STEP, 2);
}

void fade_args(u32 mode) {
  reg(R_A0) = fade_object();
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = mode;
}

// The button latch of the splashes: set, never cleared by the test.
void latch_confirm() {
  if (confirm_pressed()) psp_store_u8(reg(R_S0) + DEMO_TASK_PRESSED, 1);
}

// a0..t3 of text_print_offset: the line at (x, y) with its shadow at (x + 2, y + 2).
void print_args(u32 x, u32 y, u32 line) {
  reg(R_A0) = text_system();
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  reg(R_T1) = line;
  reg(R_T2) = SHADOW_OFFSET;
  reg(R_T3) = SHADOW_OFFSET;
}

}  // namespace

// 0x09a5f860 notice_scene_update
constexpr kit::frame_layout NOTICE_SCENE_UPDATE_FRAME{
    NOTICE_FRAME, {{R_RA, NOTICE_RA}, {R_S0, NOTICE_S0}, {R_S1, NOTICE_S1}, {R_S2, NOTICE_S2}, {R_S3, NOTICE_S3},
         {R_S4, NOTICE_S4}}};
KIT_BODY(notice_scene_update) {
  KIT_BEGIN(notice_scene_update);
  KIT_FRAME_OPEN(NOTICE_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(1, demo_sub::fe_sound_seq_step);
  reg(R_S1) = reg(R_V0) & 0xFF;  // 1 once the first sound list is done
  if (field(DEMO_TASK_STEP) == 0) {
    fade_args(FADE_OPEN);
    KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
    set_field(DEMO_TASK_STEP, 1);
  } else if (field(DEMO_TASK_STEP) == 1) {
    hold_start(NOTICE_HOLD);
  } else if (field(DEMO_TASK_STEP) == 2) {
    timer_count_down();
    if (timer_out() && reg(R_S1) == 1) {
      fade_args(FADE_CLOSE);
      KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
      set_field(DEMO_TASK_STEP, 3);
    }
  } else if (field(DEMO_TASK_STEP) == 3) {
    if (fade_finished()) {
      set_field(DEMO_TASK_SKIP_LEVEL, 0);
      DEMO_SCENE_END(4, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_NOTICE);
    }
  }
  reg(R_A0) = fe_state();
  reg(R_A1) = NOTICE_IMAGE;
  KIT_CALL_NOADDR(5, demo_sub::fe_draw_image_a);
  // The two lines start at the left edge that centres the wider one on x = 240.
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(NOTICE_TEXT_IDS);
  KIT_CALL_NOADDR(6, eboot::game_data_table0_record);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(NOTICE_TEXT_IDS + 2);
  KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(8, eboot::text_string_width);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(9, eboot::text_string_width);
  reg(R_A1) = kit::slt(reg(R_V0), reg(R_S4)) ? reg(R_S2) : reg(R_S3);
  reg(R_S4) = reg(R_A1);  // the wider line, until the measure
  reg(R_A0) = text_system();
  reg(R_A1) = NOTICE_SIZE;
  reg(R_A2) = NOTICE_SIZE;
  KIT_CALL_NOADDR(10, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = NOTICE_CENTRE_X;
  reg(R_A3) = NOTICE_SIZE;
  KIT_CALL_NOADDR(11, eboot::text_x_centered);
  reg(R_S4) = kit::sext16(reg(R_V0));
  print_args(reg(R_S4), NOTICE_Y1, reg(R_S2));
  KIT_CALL_NOADDR(12, eboot::text_print_offset);
  print_args(reg(R_S4), NOTICE_Y2, reg(R_S3));
  KIT_CALL_NOADDR(13, eboot::text_print_offset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5fb10 splash_a_scene_update
constexpr kit::frame_layout SPLASH_A_SCENE_UPDATE_FRAME{
    SPLASH_FRAME, {{R_RA, SPLASH_RA}, {R_S0, SPLASH_S0}, {R_S1, SPLASH_S1}}};
KIT_BODY(splash_a_scene_update) {
  KIT_BEGIN(splash_a_scene_update);
  KIT_FRAME_OPEN(SPLASH_A_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(1, demo_sub::fe_sound_seq2_step);
  reg(R_S1) = reg(R_V0) & 0xFF;  // 1 once the second sound list is done
  if (field(DEMO_TASK_STEP) == 0) {
    fade_args(FADE_OPEN);
    KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S0) + DEMO_TASK_PRESSED, 0);
    set_field(DEMO_TASK_STEP, 1);
  } else if (field(DEMO_TASK_STEP) == 1) {
    hold_start(SPLASH_A_HOLD);
  } else if (field(DEMO_TASK_STEP) == 2) {
    timer_count_down();
    if (reg(R_S1) == 1 && (timer_out() || (skip_level() >= SKIP_A && pressed()))) {
      fade_args(FADE_CLOSE);
      KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
      set_field(DEMO_TASK_STEP, 3);
    }
  } else if (field(DEMO_TASK_STEP) == 3) {
    if (fade_finished()) {
      if (pressed() && skip_level() >= SKIP_A) {
        DEMO_SCENE_END(4, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_SPLASH_A_SKIPPED);
      } else {
        if (skip_level() < SKIP_A) set_field(DEMO_TASK_SKIP_LEVEL, SKIP_A);
        DEMO_SCENE_END(5, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_SPLASH_A_SHOWN);
      }
    }
  }
  latch_confirm();
  reg(R_A0) = fe_state();
  reg(R_A1) = SPLASH_A_IMAGE;
  KIT_CALL_NOADDR(6, demo_sub::fe_draw_image_a);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5fd88 splash_b_scene_update
constexpr kit::frame_layout SPLASH_B_SCENE_UPDATE_FRAME{
    SPLASH_FRAME, {{R_RA, SPLASH_RA}, {R_S0, SPLASH_S0}, {R_S1, SPLASH_S1}}};
KIT_BODY(splash_b_scene_update) {
  KIT_BEGIN(splash_b_scene_update);
  KIT_FRAME_OPEN(SPLASH_B_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (field(DEMO_TASK_STEP) == 0) {
    fade_args(FADE_OPEN);
    KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
    set_field(DEMO_TASK_STEP, 1);
  } else if (field(DEMO_TASK_STEP) == 1) {
    hold_start(SPLASH_B_HOLD);
  } else if (field(DEMO_TASK_STEP) == 2) {
    timer_count_down();
    bool end = false;
    if (timer_out()) {
      set_field(DEMO_TASK_SKIP_LEVEL, SKIP_B);  // a time-out marks the sequence as seen
      end = true;
    } else {
      end = skip_level() >= SKIP_B && pressed();
    }
    if (end) {
      fade_args(FADE_CLOSE);
      KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
      set_field(DEMO_TASK_STEP, 3);
    }
  } else if (field(DEMO_TASK_STEP) == 3) {
    if (fade_finished()) {
      if (pressed() && skip_level() >= SKIP_B) {
        DEMO_SCENE_END(3, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_SPLASH_B_SKIPPED);
      } else {
        DEMO_SCENE_END(4, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_SPLASH_B_SHOWN);
      }
    }
  } else if (field(DEMO_TASK_STEP) == 4) {
    if (fade_finished()) DEMO_SCENE_END(5, DEMO_TASK_STEP, REQUEST_LOCAL, DEMO_REQUEST_SPLASH_B_STEP4);
  }
  latch_confirm();
  reg(R_A0) = fe_state();
  reg(R_A1) = SPLASH_B_IMAGE;
  KIT_CALL_NOADDR(6, demo_sub::fe_draw_image_a);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::demo
