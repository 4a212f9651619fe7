// A form sent by its submit element: the form start found before it, a special action prefix
// opening a dialog, the address-entry page opening its first text field's text, else the fields
// sent as a query or a body. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 KIND_SUBMIT = 3, KIND_RESET = 4, KIND_TEXT = 6, KIND_FORM = 19;
constexpr u32 PRESS_FRAMES = 6;
constexpr u32 DIALOG_LINK_PROMPT = 6, DIALOG_PROMPT_B = 37, DIALOG_PREFIX_C = 22;
constexpr u32 STEP_PREFIX_C = 26;

u32 kind(u32 e) { return psp_load_u8(e + DL_PROC_NODE_KIND); }
u32 form() { return element(reg(R_S1)); }
u32 action() { return psp_load_u32(form() + DL_PROC_NODE_TARGET); }

}  // namespace

// 0x09a78238 dl_form_submit
// a0 the activated element. 16-byte frame: s0 +0, s1 +4 (the form start), s2 +8 (the activated
// element), ra +12. The form start is sought back at 0x09a78298 (s1 the index, a3 its table
// word); 0x09a78498 routes the form (a1 its index, v1 its method byte), 0x09a784d4 seeks the
// address-entry page's text field (a2 the index, a3 its table word), 0x09a78524 sends the
// fields; 0x09a78584 / 0x09a78588 are the exit.
constexpr kit::frame_layout DL_FORM_SUBMIT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_form_submit, inner(0x09a78298), inner(0x09a78498), inner(0x09a784d4), inner(0x09a78524),
            inner(0x09a78584), inner(0x09a78588));
KIT_BODY(dl_form_submit) {
  KIT_BEGIN(dl_form_submit);
  KIT_FRAME_OPEN(DL_FORM_SUBMIT_FRAME);
  reg(R_S2) = reg(R_A0);
  if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0) goto out;
  KIT_CALL_NOADDR(1, dl_form_submit_blocked);
  if (reg(R_V0) != 0 || lt(reg(R_S2), 1)) goto out;
  reg(R_S1) = reg(R_S2);
  reg(R_A3) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S1), 4));
  reg(R_A0) = KIND_FORM;
  KIT_LABEL(0x09a78298);
  while (kind(psp_load_u32(reg(R_A3))) != reg(R_A0)) {
    reg(R_S1) = kit::sub(reg(R_S1), 1);
    reg(R_A3) = kit::sub(reg(R_A3), 4);
    if (lt(reg(R_S1), 1)) goto out;
  }
  if (psp_load_u8(action()) == 0 && psp_load_u8(ts() + DL_TASK_STATE_ADDRESS_ENTRY) == 0) goto out;
  psp_store_u16(ts() + DL_TASK_STATE_ARROW_COUNTDOWN, PRESS_FRAMES);
  PAGE_VIEW_PREFIX_MATCH(2, action(), DL_LINK_PREFIX_A) {
    open_link_prompt(reg(R_S1), 0, DIALOG_LINK_PROMPT);
    goto out;
  }
  PAGE_VIEW_PREFIX_MATCH(3, action(), DL_LINK_PREFIX_B) {
    open_link_prompt(reg(R_S1), 1, DIALOG_PROMPT_B);
    goto out;
  }
  PAGE_VIEW_PREFIX_MATCH(4, action(), DL_FORM_PREFIX_C) {
    psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
    psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, DIALOG_PREFIX_C);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, STEP_PREFIX_C);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 2);
    goto out;
  }
  reg(R_T0) = psp_load_u8(ts() + DL_TASK_STATE_ADDRESS_ENTRY);  // whether the text field is sought
  reg(R_A1) = reg(R_S1);
  reg(R_V1) = psp_load_u8(form() + DL_PROC_NODE_FORM_VALUE);
  KIT_LABEL(0x09a78498);
  if (reg(R_T0) == 0 || reg(R_A1) >= ELEMENT_SLOTS) goto send;
  reg(R_A2) = reg(R_A1);
  reg(R_A3) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_A2), 4));
  reg(R_A0) = KIND_TEXT;
  KIT_LABEL(0x09a784d4);
  // The address-entry page: the first text field from the form start on, whatever lies between.
  while (reg(R_A2) < ELEMENT_SLOTS && psp_load_u32(reg(R_A3)) != 0) {
    if (kind(psp_load_u32(reg(R_A3))) == reg(R_A0)) {
      reg(R_A0) = psp_load_u32(psp_load_u32(reg(R_A3)) + DL_PROC_NODE_TEXT_BUFFER);
      KIT_CALL_NOADDR(5, dl_request_url_set);
      KIT_CALL_NOADDR(6, dl_view_restart);
      goto out;
    }
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_A3) = kit::add(reg(R_A3), 4);
  }
  reg(R_A1) = reg(R_S1);
  reg(R_V1) = psp_load_u8(form() + DL_PROC_NODE_FORM_VALUE);
send:
  KIT_LABEL(0x09a78524);
  {
    const u32 pressed = element(reg(R_S2));
    if (kind(pressed) == KIND_RESET || kind(pressed) == KIND_SUBMIT) psp_store_u8(pressed + DL_PROC_NODE_FORM_VALUE, 1);
  }
  reg(R_A0) = reg(R_A1);
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(7, dl_form_query_build);
  } else {
    KIT_CALL_NOADDR(8, dl_form_post_build);
  }
out:
  KIT_LABEL(0x09a78584);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a78588);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
