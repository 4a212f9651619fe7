// The resident menu's pause page with the banner that slides in while the game is paused, and
// the confirm page.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/options_page.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MENU_FLAG_PAGE_OPEN = 4;              // bit of MENU_CONTEXT_MENU_FLAGS cleared on opening

// A press of one of the three is enough, since the mask is tested for any overlap.
constexpr u32 PAD_LEAVE_PAUSE = 0x6008;  // CROSS, CIRCLE or START
constexpr u32 PAD_CROSS = 0x4000;
constexpr u32 PAD_CIRCLE = 0x2000;
// What the update routines return in v0 once their page is finished.
constexpr u32 PAGE_LEFT = 8;
constexpr u32 BANNER_STEPS = 5;
constexpr u32 CONFIRM_SOUND = 19;
constexpr u32 LATCH_REPEAT = 160;

constexpr u32 TEXT_SIZE = 14;

// Rewrites the word with just this bit cleared, so the other menu flags survive.
void clear_page_open_flag(u32 context) {
  psp_store_u32(context + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context + MENU_CONTEXT_MENU_FLAGS) & ~MENU_FLAG_PAGE_OPEN);
}

}  // namespace

// The frames of these routines (16 bytes: s0 at 4, s1 at 8, ra at 12; the confirm update 32
// bytes with its stack argument at 0, s0 at 20, s1 at 24, ra at 28) are this translation's
// choice. s0 holds the context across the calls.

// 0x08849300 pause_open
KIT_BODY(pause_open) {
  // Returns 0 in v0 when the page opened and 0xFFFFFFFF when it did not.
  KIT_ENTER(pause_open);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  // Set ahead of the test because a set bit 0 in the work area flags skips the whole block and
  // returns this value as it stands.
  reg(R_V0) = 0xFFFFFFFF;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) != 0) {
      // The call has overwritten v0, so the refusal value must be loaded again.
      reg(R_V0) = 0xFFFFFFFF;
    } else {
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(2, pause_enter);
      reg(R_A0) = game_state();
      // This test comes after pause_enter, so a result of 0xFFFFFFFF does not tell the caller that
      // pause_enter was not called.
      KIT_CALL_NOADDR(3, save_flag_6af1a_test);
      if ((reg(R_V0) & 0xFF) == 1) {
        clear_page_open_flag(reg(R_S0));
        // While this byte is 1, pause_banner_step may move the banner in; pause_update clears it.
        psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAUSE_BANNER, 1);
        reg(R_V0) = 0;
      } else {
        reg(R_V0) = 0xFFFFFFFF;
      }
    }
  }
  kit::restore(R_S0, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x088493a4 pause_update
KIT_BODY(pause_update) {
  KIT_ENTER(pause_update);
  // Stays on the page, returning 0, while any of the low four power flags is set or no leaving
  // button is down. This path returns before the frame is opened, so it has nothing to restore.
  if ((psp_load_u8(game_state() + GAME_STATE_POWER_FLAGS) & 0xF) != 0 || (reg(R_A1) & PAD_LEAVE_PAUSE) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, pause_leave);
  // Only the request is dropped here. The step counter keeps its value, and later calls of
  // pause_banner_step run it down so that the banner slides out.
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAUSE_BANNER, 0);
  reg(R_V0) = PAGE_LEFT;
  kit::restore(R_S0, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08849404 pause_banner_step
KIT_BODY(pause_banner_step) {
  // Moves the step counter by one per call within 0 to 5: up while the banner is requested and
  // save_flag_6af1a_test returns 1, down otherwise.
  KIT_ENTER(pause_banner_step);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAUSE_BANNER) == 1) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, save_flag_6af1a_test);
    if ((reg(R_V0) & 0xFF) == 1) {
      const u32 step = psp_load_u8(reg(R_S0) + MENU_CONTEXT_BANNER_STEP);
      // At step 5 nothing is stored, but the jump is still taken; falling through would take a
      // step off and make the resting banner jitter.
      if (step < BANNER_STEPS) psp_store_u8(reg(R_S0) + MENU_CONTEXT_BANNER_STEP, step + 1);
      goto done;
    }
  }
  {
    const u32 step = psp_load_u8(reg(R_S0) + MENU_CONTEXT_BANNER_STEP);
    // Stopping at 0 keeps the byte from wrapping to 255, which pause_banner_draw would treat as a
    // visible step.
    if (step != 0) psp_store_u8(reg(R_S0) + MENU_CONTEXT_BANNER_STEP, step - 1);
  }
done:
  kit::restore(R_S0, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08849478 pause_banner_draw
// s1 = y, s0 = the banner text across the calls.
KIT_BODY(pause_banner_draw) {
  KIT_ENTER(pause_banner_draw);
  const u32 step = psp_load_u8(reg(R_A0) + MENU_CONTEXT_BANNER_STEP);
  // Step 0 means fully hidden, and leaving here comes before any register is saved.
  if (step == 0) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  // Steps 1 to 5 give y = -7, 27, 61, 95 and 129, so the banner enters from above the top edge.
  reg(R_S1) = 34 * step - 41;
  reg(R_A1) = 183;
  // The backing starts 8 above the text. At step 1 that is -15, passed as the halfword 0xFFF1.
  reg(R_A2) = (reg(R_S1) - 8) & 0xFFFF;
  reg(R_A3) = 112;
  reg(R_T0) = 30;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, ui_text_draw_style64);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(2, text_set_attr_pair);
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16(PAUSE_MESSAGE);
  KIT_CALL_NOADDR(3, game_task::data_block_entry_lookup);
  // The text pointer is needed by both the centring and the print, so it is held in s0 across the
  // calls between them.
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S0);
  // Centres on x 240, the middle of the 480-pixel PSP screen.
  reg(R_A2) = 240;
  reg(R_A3) = TEXT_SIZE;
  KIT_CALL_NOADDR(4, text_x_centered);
  reg(R_A1) = kit::sext16(reg(R_V0));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S0);
  KIT_CALL_NOADDR(5, text_printf_attr);
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08849b6c menu_page_confirm_open
KIT_BODY(menu_page_confirm_open) {
  KIT_ENTER(menu_page_confirm_open);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  // Only a result of 1 refuses the page here, whereas pause_open refuses on any nonzero byte. A
  // refusal leaves the context unchanged.
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    // A zero count is what lets menu_page_confirm_update accept a confirmation.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_CONFIRM_COUNT, 0);
    // The page starts with the latch at 1, the choice for which CROSS is reported as CIRCLE; it
    // must reach 0 before CROSS can confirm.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_BUTTON_LATCH, 1);
    clear_page_open_flag(reg(R_S0));
    reg(R_V0) = 0;
  }
  kit::restore(R_S0, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08849bcc menu_page_confirm_update
// s0 = the context, s1 = the buttons.
KIT_BODY(menu_page_confirm_update) {
  // Checks run from the strongest reason to do nothing down to the button itself. The result in v0
  // is PAGE_LEFT, 0 for input that was used up, or a button mask for the caller to act on.
  KIT_ENTER(menu_page_confirm_update);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = PAGE_LEFT;
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_TIP_PENDING) == 1) {
    // A pending tip hands the buttons back unchanged and leaves the latch routine uncalled.
    reg(R_V0) = reg(R_S1);
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_CONFIRM_COUNT) != 0) {
    // Once confirmed, further presses are swallowed, so the mode switch and its sound are not
    // requested twice.
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = LATCH_REPEAT;
    // Runs before the latch is read below, so a change it makes to the latch counts for a CROSS
    // press in the same call.
    KIT_CALL_NOADDR(2, menu_button_latch);
    if ((reg(R_S1) & PAD_CROSS) == 0) {
      reg(R_V0) = reg(R_S1);
    } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_BUTTON_LATCH) != 0) {
      // CROSS on the nonzero choice is turned into CIRCLE, so the caller sees the same button as
      // for a direct CIRCLE press.
      reg(R_V0) = PAD_CIRCLE;
    } else {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(3, mode46_switch_to_7);
      // Takes the count from 0 to 1, which closes this branch until the page is opened again.
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_CONFIRM_COUNT, psp_load_u8(reg(R_S0) + MENU_CONTEXT_CONFIRM_COUNT) + 1);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = CONFIRM_SOUND;
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      // The ninth argument goes on the stack, after the eight in a0-a3 and t0-t3. That is why this
      // frame is larger and its saved registers start at 20.
      psp_store_u32(reg(R_SP) + 0, 0);
      KIT_CALL_NOADDR(4, sound_effect_request);
      reg(R_V0) = 0;
    }
  }
  kit::restore(R_S0, 20);
  kit::restore(R_S1, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
}

// 0x08849cac menu_page_confirm_draw
// s0 = the context, s1 = the latch value's text. The centre adds the layout's x and half its
// width as unsigned halfwords, read as a signed 16-bit value.
KIT_BODY(menu_page_confirm_draw) {
  KIT_ENTER(menu_page_confirm_draw);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16(CONFIRM_HEADING);
  KIT_CALL_NOADDR(1, game_task::data_block_entry_lookup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CONFIRM_LAYOUT;
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(2, ui_text_line_draw);
  reg(R_A0) = game_state();
  // The latch picks a halfword id, so latch 1 reads the entry at +2; the latch must therefore hold
  // a valid index into the table.
  reg(R_A1) = psp_load_u16(CHOICE_RECORD_IDS + 2 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_BUTTON_LATCH));
  KIT_CALL_NOADDR(3, game_data_table0_record);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  // For example, a layout x of 100 and a width of 120 give a centre of 160.
  reg(R_A2) = kit::sext16(psp_load_u16(CONFIRM_LAYOUT) + (psp_load_u16(CONFIRM_LAYOUT + 4) >> 1));
  reg(R_A3) = TEXT_SIZE;
  KIT_CALL_NOADDR(4, text_x_centered);
  reg(R_A1) = kit::sext16(reg(R_V0));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The text's y is the layout halfword at +14 plus 150, wrapped to a signed 16-bit value like the
  // x.
  reg(R_A2) = kit::sext16(psp_load_u16(CONFIRM_LAYOUT + 14) + 150);
  reg(R_A3) = NAME_STRING_FORMAT;
  reg(R_T0) = reg(R_S1);
  KIT_CALL_NOADDR(5, text_printf_layout);
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

}  // namespace game::eboot
