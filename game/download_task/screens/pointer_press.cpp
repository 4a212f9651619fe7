// A cross press on the page: outside the page area it drops the open list, an element that owns
// the pointer takes it, else the first element under the pointer runs its kind's action (links,
// form buttons, text fields, selects, radio buttons, check boxes); and the text field's keyboard
// start. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_BARS = 0x02, FLAG_STATUS = 0x04;
constexpr u32 KIND_LINK = 2, KIND_SUBMIT = 3, KIND_RESET = 4, KIND_BUTTON = 5, KIND_TEXT = 6, KIND_PASSWORD = 7;
constexpr u32 KIND_SELECT = 8, KIND_RADIO = 11, KIND_CHECK = 12, KIND_PICTURE = 13, KIND_LINK_B = 17, KIND_LINK_C = 18;
constexpr u32 KIND_GROUP_END = 19;
constexpr u32 PICTURE_SKIPPED = 2, PICTURE_LINK = 3, PICTURE_SUBMIT = 5;
constexpr u32 BUTTON_SEND = 0, BUTTON_LEAVE = 1;
constexpr u32 OP_PRESSED = 4;
constexpr u32 PRESS_FRAMES = 6;
constexpr u32 INPUT_TEXT = 2, INPUT_PASSWORD = 5;
// dl_page_pointer_press's 32-byte frame: s0 +12 .. s3 +24, ra +28.
constexpr u32 PRESS_FRAME = 32;

u32 kind(u32 e) { return psp_load_u8(e + DL_PROC_NODE_KIND); }
u32 state(u32 e) { return psp_load_u8(e + DL_PROC_NODE_SUB_KIND); }
bool text_filled(u32 e) { return psp_load_u8(psp_load_u32(e + DL_PROC_NODE_TARGET)) != 0; }

// The element under the pointer: x edges inclusive, y edges exclusive.
bool under_pointer(u32 e) {
  const f32 left = psp_load_float(e + DL_PROC_NODE_X) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X));
  const f32 top = psp_load_float(e + DL_PROC_NODE_Y) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y));
  const f32 px = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X));
  const f32 py = to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y));
  return fle(left, px) && fle(px, left + psp_load_float(e + DL_PROC_NODE_WIDTH)) && flt(top, py) &&
         flt(py, top + psp_load_float(e + DL_PROC_NODE_HEIGHT));
}

// Whether a press on the element first requests the press sound.
bool leads_in(u32 e) {
  const u32 k = kind(e);
  if (k == KIND_SUBMIT || k == KIND_RESET || k == KIND_BUTTON) return true;
  if (k == KIND_LINK || k == KIND_SELECT || k == KIND_RADIO || k == KIND_CHECK || k == KIND_LINK_B || k == KIND_LINK_C)
    return text_filled(e);
  if (k == KIND_PICTURE) return state(e) == PICTURE_SUBMIT || (state(e) == PICTURE_LINK && text_filled(e));
  return false;
}

void pressed_args() {
  reg(R_A0) = OP_PRESSED;
  reg(R_A1) = 0;
}

}  // namespace

// A radio button of the pressed one's group (same name, s1 the pressed one's slot) switched off;
// the group ends at an empty slot or a group boundary. E is the candidate's table slot.
#define RADIO_STEP(N, SLOT)                                                    \
  if (psp_load_u32(SLOT) == 0 || kind(psp_load_u32(SLOT)) == KIND_GROUP_END) break; \
  if (kind(psp_load_u32(SLOT)) == KIND_RADIO) {                                \
    reg(R_A0) = psp_load_u32(psp_load_u32(SLOT) + DL_PROC_NODE_TARGET);        \
    reg(R_A1) = psp_load_u32(psp_load_u32(reg(R_S1)) + DL_PROC_NODE_TARGET);   \
    KIT_CALL_NOADDR(N, eboot::strcmp);                                         \
    if (reg(R_V0) == 0) psp_store_u8(psp_load_u32(SLOT) + DL_PROC_NODE_FORM_VALUE, 0); \
  }

// 0x09a76218 dl_page_pointer_press
// -> v0 1 when the press was taken. 32-byte frame: s0 +12 (the element), s1 +16 (its slot), s2
// +20, s3 +24, ra +28; every exit goes through 0x09a76930. The scan's head is 0x09a763f4 with
// its step 0x09a76904 / 0x09a76908 and its end 0x09a76918; the radio rule scans forward at
// 0x09a767d0 (s2 the slot, s3 the index) and back from 0x09a7682c / 0x09a7684c (s2 the index, s3
// the slot); 0x09a768a0 switches the pressed one on, 0x09a768c0 toggles a check box (a0 the
// operation), 0x09a768fc answers v0 for a kind without action.
constexpr kit::frame_layout DL_PAGE_POINTER_PRESS_FRAME{
    PRESS_FRAME, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(dl_page_pointer_press, inner(0x09a763f4), inner(0x09a767d0), inner(0x09a7682c), inner(0x09a7684c),
            inner(0x09a768a0), inner(0x09a768c0), inner(0x09a768fc), inner(0x09a76904), inner(0x09a76908),
            inner(0x09a76918), inner(0x09a76930));
KIT_BODY(dl_page_pointer_press) {
  KIT_BEGIN(dl_page_pointer_press);
  KIT_FRAME_OPEN(DL_PAGE_POINTER_PRESS_FRAME);
  reg(R_V0) = 0;
  {
    const u32 mode = s8_at(ts() + DL_TASK_STATE_PAGE_MODE);
    if (mode == 7 || mode == 3 || mode == 2) goto out;
    const u32 flags = psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS);
    const bool framed = (flags & FLAG_STATUS) != 0 && (flags & FLAG_BARS) != 0;
    const u32 bottom_line = framed ? 252 : 272, height = framed ? 236 : 272;
    const u32 px = s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X), py = s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y);
    if (lt(kit::sub(bottom_line, s16_at(ts() + DL_TASK_STATE_MARGIN_BOTTOM)), py)) goto out;
    const u32 left = s16_at(ts() + DL_TASK_STATE_MARGIN_LEFT), top = s16_at(ts() + DL_TASK_STATE_MARGIN_TOP);
    if (lt(px, left) || lt(py, top) || lt(kit::add(left, 464), px) || lt(kit::add(top, height), py)) {
      psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
      psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
      goto out;
    }
  }
  if (psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS) != 0) {
    if (kind(element(psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS))) == KIND_SELECT) {
      reg(R_A0) = psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS);
      KIT_CALL_NOADDR(1, dl_optlist_press);
      psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, reg(R_V0));
    }
    reg(R_V0) = 1;
    goto out;
  }
  reg(R_S0) = 0;
  reg(R_S1) = DL_ELEM_TABLE;
  KIT_LABEL(0x09a763f4);
  for (;;) {
    if (psp_load_u32(reg(R_S1)) == 0) {
      reg(R_V0) = 0;
      goto out;
    }
    {
      const u32 e = psp_load_u32(reg(R_S1));
      if (state(e) != 0 && under_pointer(e) && !(kind(e) == KIND_PICTURE && state(e) == PICTURE_SKIPPED)) break;
    }
    KIT_LABEL(0x09a76904);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    KIT_LABEL(0x09a76908);
    reg(R_S1) = kit::add(reg(R_S1), 4);
    if (reg(R_S0) >= ELEMENT_SLOTS) {
      reg(R_V0) = ELEMENT_SLOTS;
      goto scan_end;
    }
  }
  if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) == 0 && leads_in(psp_load_u32(reg(R_S1)))) {
    pressed_args();
    KIT_CALL_NOADDR(2, dl_service_call);
  }
  {
    const u32 k = kind(psp_load_u32(reg(R_S1)));
    if (k == KIND_LINK || k == KIND_LINK_B || k == KIND_LINK_C) goto link;
    if (k == KIND_SUBMIT) goto submit;
    if (k == KIND_RESET) goto reset;
    if (k == KIND_BUTTON) goto button;
    if (k == KIND_TEXT || k == KIND_PASSWORD) goto text;
    if (k == KIND_SELECT) goto select;
    if (k == KIND_RADIO) goto radio;
    if (k == KIND_CHECK) {
      pressed_args();
      goto check;
    }
    if (k == KIND_PICTURE) goto picture;
    reg(R_V0) = 1;
    goto no_action;
  }
link:
  reg(R_V0) = 0;
  if (!text_filled(psp_load_u32(reg(R_S1)))) goto out;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, dl_link_follow);
  reg(R_V0) = 1;
  goto out;
picture:
  reg(R_V0) = 0;
  if (state(psp_load_u32(reg(R_S1))) == PICTURE_SUBMIT) goto submit;
  if (state(psp_load_u32(reg(R_S1))) != PICTURE_LINK) goto out;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, dl_link_follow);
  reg(R_V0) = 0;
  if (state(psp_load_u32(reg(R_S1))) != PICTURE_SUBMIT) goto out;
submit:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, dl_form_submit);
  reg(R_V0) = 1;
  goto out;
reset:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, dl_form_reset);
  reg(R_V0) = 1;
  goto out;
button:
  {
    const u32 variant = psp_load_u8(psp_load_u32(reg(R_S1)) + DL_PROC_NODE_BUTTON_VARIANT);
    if (variant == BUTTON_LEAVE) {
      KIT_CALL_NOADDR(7, dl_view_exit);
    } else if (variant == BUTTON_SEND) {
      reg(R_A0) = DL_SEND_REQUEST_URL;
      KIT_CALL_NOADDR(8, dl_request_url_set);
      psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 0);
      psp_store_u8(psp_load_u32(reg(R_S1)) + DL_PROC_NODE_FORM_VALUE, 1);
      psp_store_u16(ts() + DL_TASK_STATE_ARROW_COUNTDOWN, PRESS_FRAMES);
      KIT_CALL_NOADDR(9, dl_elem13_b5_advance);
      KIT_CALL_NOADDR(10, dl_view_restart);
    }
  }
  reg(R_V0) = 1;
  goto out;
text:
  pressed_args();
  KIT_CALL_NOADDR(11, dl_service_call);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, dl_text_field_edit);
  reg(R_V0) = 1;
  goto out;
select:
  pressed_args();
  KIT_CALL_NOADDR(13, dl_service_call);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, dl_optlist_toggle);
  reg(R_V0) = 1;
  goto out;
radio:
  pressed_args();
  KIT_CALL_NOADDR(15, dl_service_call);
  reg(R_S2) = kit::add(reg(R_S1), 4);
  reg(R_S3) = kit::add(reg(R_S0), 1);
  KIT_LABEL(0x09a767d0);
  while (reg(R_S3) < ELEMENT_SLOTS) {
    RADIO_STEP(16, reg(R_S2))
    reg(R_S2) = kit::add(reg(R_S2), 4);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  reg(R_S2) = kit::sub(reg(R_S0), 1);
  KIT_LABEL(0x09a7682c);
  reg(R_S3) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S2), 4));
  KIT_LABEL(0x09a7684c);
  while (lt(0, reg(R_S2))) {
    RADIO_STEP(17, reg(R_S3))
    reg(R_S2) = kit::sub(reg(R_S2), 1);
    reg(R_S3) = kit::sub(reg(R_S3), 4);
  }
  KIT_LABEL(0x09a768a0);
  psp_store_u8(psp_load_u32(reg(R_S1)) + DL_PROC_NODE_FORM_VALUE, 1);
  reg(R_V0) = 1;
  goto out;
check:
  KIT_LABEL(0x09a768c0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(18, dl_service_call);
  {
    const u32 value = psp_load_u32(reg(R_S1)) + DL_PROC_NODE_FORM_VALUE;
    psp_store_u8(value, psp_load_u8(value) == 1 ? 0 : 1);
  }
  reg(R_V0) = 1;
  goto out;
no_action:
  KIT_LABEL(0x09a768fc);
  goto out;
scan_end:
  KIT_LABEL(0x09a76918);
  if (reg(R_S0) == reg(R_V0)) psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x09a76930);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RADIO_STEP

// 0x09a76170 dl_text_field_edit
// a0 the text field -> v0 the keyboard's start (0 started, negative not). 16-byte frame: s0 +8
// (the field), ra +12; 0x09a76208 is its exit.
constexpr kit::frame_layout DL_TEXT_FIELD_EDIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(dl_text_field_edit, inner(0x09a76208));
KIT_BODY(dl_text_field_edit) {
  KIT_BEGIN(dl_text_field_edit);
  KIT_FRAME_OPEN(DL_TEXT_FIELD_EDIT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 e = element(reg(R_S0));
    reg(R_A0) = psp_load_u32(e + DL_PROC_NODE_TEXT_BUFFER);
    reg(R_A1) = psp_load_u8(e + DL_PROC_NODE_FORM_VALUE);
    reg(R_A2) = kind(e) == KIND_PASSWORD ? INPUT_PASSWORD : INPUT_TEXT;
  }
  KIT_CALL_NOADDR(1, dl_osk_open);
  if (!lt(reg(R_V0), 0)) {
    psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, reg(R_S0));
    psp_store_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT, static_cast<u16>(reg(R_S0)));
    psp_store_u8(ts() + DL_TASK_STATE_TEXT_ENTRY_REQUEST, 1);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 1);
  }
  KIT_LABEL(0x09a76208);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
