// A form's fields sent: as name=value pairs appended to the action address (a query), or as the
// form body of a request for the action address. Both walk the form from the element after its
// start to the next form start or the table's end. Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 KIND_SUBMIT = 3, KIND_TEXT = 6, KIND_PASSWORD = 7, KIND_RADIO = 11, KIND_CHECK = 12;
constexpr u32 KIND_FORM = 19, KIND_HIDDEN = 20;
constexpr u32 QUERY_BYTES = 256, WORK_BYTES = 256;
// Both builders' 288-byte frames hold a 256-byte buffer at +32.
constexpr u32 BUILD_FRAME = 288, BUFFER = 32;
constexpr u32 HIDDEN_MATCH = 0;  // the post builder's frame word: which reserved name matched

u32 kind(u32 e) { return psp_load_u8(e + DL_PROC_NODE_KIND); }
bool filled(u32 text) { return psp_load_u8(text) != 0; }
bool walk_ends(u32 e) { return e == 0 || psp_load_u8(e + DL_PROC_NODE_SUB_KIND) == 0 || kind(e) == KIND_FORM; }

// The field's pair, with s1 the field's index and s2 its table slot: a select sends its name
// (+68) with the chosen option's value; the others their name +64 and value +68.
u32 field() { return psp_load_u32(reg(R_S2)); }
u32 pair_name() {
  return psp_load_u32(field() + (kind(field()) == DL_PROC_NODE_KIND_SELECT ? DL_PROC_NODE_TEXT_BUFFER : DL_PROC_NODE_TARGET));
}
u32 pair_value() {
  if (kind(field()) != DL_PROC_NODE_KIND_SELECT) return psp_load_u32(field() + DL_PROC_NODE_TEXT_BUFFER);
  return psp_load_u32(element(kit::add(reg(R_S1), psp_load_u8(field() + DL_PROC_NODE_FORM_VALUE))) +
                      DL_PROC_NODE_TEXT_BUFFER);
}
bool is_option(u32 e) { return kind(e) == DL_PROC_NODE_KIND_SELECT && psp_load_u8(e + DL_PROC_NODE_OPTION_NUMBER) != 0; }
bool two_state(u32 k) { return k == KIND_SUBMIT || k == KIND_RADIO || k == KIND_CHECK; }

// Whether the query sends the field: s1 the index, s2 the slot.
bool query_sends() {
  const u32 k = kind(field());
  if (k == KIND_TEXT || k == KIND_PASSWORD || k == KIND_HIDDEN) return true;
  if (two_state(k)) return psp_load_u8(field() + DL_PROC_NODE_FORM_VALUE) != 0;
  if (k == DL_PROC_NODE_KIND_SELECT) return !is_option(field());
  return false;
}

}  // namespace

// 0x09a77bf8 dl_form_query_build
// a0 the form start. 288-byte frame: s0 +8 (a length), s1 +12 (the field), s2 +16 (its slot), s3
// +20 (the space left), s4 +24 (1 once a pair is written), ra +28, the query at +32. The walk's
// head is 0x09a77c98; 0x09a77eec / 0x09a77ef0 request the query, 0x09a77f18 is the exit.
constexpr kit::frame_layout DL_FORM_QUERY_BUILD_FRAME{
    BUILD_FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(dl_form_query_build, inner(0x09a77c98), inner(0x09a77eec), inner(0x09a77ef0), resume(0x09a77f18));
KIT_BODY(dl_form_query_build) {
  KIT_BEGIN(dl_form_query_build);
  KIT_FRAME_OPEN(DL_FORM_QUERY_BUILD_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = reg(R_SP) + BUFFER;
  reg(R_A1) = 0;
  reg(R_A2) = QUERY_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = psp_load_u32(element(reg(R_S1)) + DL_PROC_NODE_TARGET);
  KIT_CALL_NOADDR(2, eboot::strlen);
  reg(R_S0) = reg(R_V0) & 0xFF;  // the action's length, counted in a byte
  reg(R_A0) = reg(R_SP) + BUFFER;
  reg(R_A1) = psp_load_u32(element(reg(R_S1)) + DL_PROC_NODE_TARGET);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::memcpy);
  reg(R_S3) = kit::sext16(kit::sub(QUERY_BYTES - 1, reg(R_S0)));
  reg(R_S4) = 0;
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S2) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S1), 4));
  KIT_LABEL(0x09a77c98);
  while (reg(R_S1) < ELEMENT_SLOTS && !walk_ends(field())) {
    if (query_sends()) {
      reg(R_A0) = pair_name();
      KIT_CALL_NOADDR(4, eboot::strlen);
      reg(R_S0) = reg(R_V0);
      reg(R_A0) = pair_value();
      KIT_CALL_NOADDR(5, eboot::strlen);
      reg(R_S0) = kit::add(kit::add(reg(R_S0), reg(R_V0)), 2);
      if (lt(reg(R_S3), reg(R_S0))) goto out;  // too long: no request
      if (filled(pair_name())) {
        KIT_CALL_NOADDR_WITH(6, eboot::strcat, reg(R_SP) + BUFFER,
                             reg(R_S4) == 0 ? DL_QUERY_FIRST_SEPARATOR : DL_QUERY_SEPARATOR);
        KIT_CALL_NOADDR_WITH(7, eboot::strcat, reg(R_SP) + BUFFER, pair_name());
        KIT_CALL_NOADDR_WITH(8, eboot::strcat, reg(R_SP) + BUFFER, DL_QUERY_JOINER);
        KIT_CALL_NOADDR_WITH(9, eboot::strcat, reg(R_SP) + BUFFER, pair_value());
        reg(R_S4) = 1;
        reg(R_S3) = kit::sext16(kit::sub(reg(R_S3), reg(R_S0)));
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), 4);
  }
  KIT_LABEL(0x09a77eec);
  reg(R_V1) = psp_load_u8(reg(R_SP) + BUFFER);
  KIT_LABEL(0x09a77ef0);
  if (reg(R_V1) != 0) {
    reg(R_A0) = reg(R_SP) + BUFFER;
    KIT_CALL_NOADDR(10, dl_request_url_set);
  }
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  KIT_CALL_NOADDR(11, dl_elem13_b5_advance);
  KIT_CALL(0x09a77f10, dl_view_restart);  // returns to the exit 0x09a77f18
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The field's pair appended to the form body; its answer (negative: no room) in s3.
#define BODY_PAIR(N, NAME, VALUE)             \
  reg(R_A0) = (NAME);                         \
  reg(R_A1) = (VALUE);                        \
  KIT_CALL_NOADDR(N, dl_form_add_field);      \
  reg(R_S3) = reg(R_V0)

// 0x09a77f38 dl_form_post_build
// a0 the form start. 288-byte frame: the matched reserved name at +0, s0 +12 (the form start),
// s1 +16 (the field), s2 +20 (its slot), s3 +24 (the last append's answer), ra +28, a work buffer
// at +32. The walk's head is 0x09a77f7c; 0x09a781b4 opens the request; 0x09a78220 is the exit,
// entered with ra reloaded.
constexpr kit::frame_layout DL_FORM_POST_BUILD_FRAME{
    BUILD_FRAME, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(dl_form_post_build, inner(0x09a77f7c), inner(0x09a781b4), inner(0x09a78220));
KIT_BODY(dl_form_post_build) {
  KIT_BEGIN(dl_form_post_build);
  KIT_FRAME_OPEN(DL_FORM_POST_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, dl_clear_buf4k);
  reg(R_S3) = 0;
  reg(R_S1) = kit::add(reg(R_S0), 1);
  reg(R_S2) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S1), 4));
  KIT_LABEL(0x09a77f7c);
  while (reg(R_S1) < ELEMENT_SLOTS && !walk_ends(field())) {
    const u32 k = kind(field());
    if (two_state(k)) {
      if (psp_load_u8(field() + DL_PROC_NODE_FORM_VALUE) != 0 && filled(pair_name())) {
        BODY_PAIR(2, pair_name(), pair_value());
      }
    } else if (k == KIND_TEXT || k == KIND_PASSWORD) {
      if (psp_load_u8(ts() + DL_TASK_STATE_ADDRESS_ENTRY) != 0) {
        reg(R_A0) = pair_name();
        reg(R_A1) = DL_FIELD_NAME_FILTER;
        KIT_CALL_NOADDR(3, eboot::strstr);
        if (reg(R_V0) != 0) goto next;
      }
      if (filled(pair_name())) {
        BODY_PAIR(4, pair_name(), pair_value());
      }
    } else if (k == DL_PROC_NODE_KIND_SELECT) {
      if (!is_option(field()) && filled(psp_load_u32(field() + DL_PROC_NODE_TARGET))) {
        BODY_PAIR(5, pair_name(), pair_value());
      }
    } else if (k == KIND_HIDDEN) {
      reg(R_A0) = pair_name();
      reg(R_A1) = DL_HIDDEN_NAME_1;
      KIT_CALL_NOADDR(6, eboot::strcmp);
      psp_store_u32(reg(R_SP) + HIDDEN_MATCH, 1);
      if (reg(R_V0) != 0) {
        reg(R_A0) = pair_name();
        reg(R_A1) = DL_HIDDEN_NAME_2;
        KIT_CALL_NOADDR(7, eboot::strcmp);
        psp_store_u32(reg(R_SP) + HIDDEN_MATCH, reg(R_V0) == 0 ? 2 : 0);
      }
      if (psp_load_u32(reg(R_SP) + HIDDEN_MATCH) != 0) {
        reg(R_A0) = reg(R_SP) + BUFFER;
        reg(R_A1) = 0;
        reg(R_A2) = WORK_BYTES;
        KIT_CALL_NOADDR(8, eboot::memset);
        reg(R_A0) = reg(R_SP) + BUFFER;
        reg(R_A1) = WORK_BYTES;
        KIT_CALL_NOADDR(9, dl_make_console_token);
        BODY_PAIR(10, psp_load_u32(reg(R_SP) + HIDDEN_MATCH) == 1 ? DL_HIDDEN_SENT_NAME_1 : DL_HIDDEN_SENT_NAME_2,
                  reg(R_SP) + BUFFER);
      } else if (filled(pair_name())) {
        BODY_PAIR(11, pair_name(), pair_value());
      }
    }
    if (lt(reg(R_S3), 0)) goto out;  // the body is full: no request
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), 4);
  }
  KIT_LABEL(0x09a781b4);
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  reg(R_A0) = psp_load_u32(element(reg(R_S0)) + DL_PROC_NODE_TARGET);
  KIT_CALL_NOADDR(12, dl_request_url_set);
  KIT_CALL_NOADDR(13, dl_elem13_b5_advance);
  KIT_CALL_NOADDR(14, dl_focus_save);
  reg(R_A0) = ts() + DL_TASK_STATE_REQUEST_URL_PTR;
  KIT_CALL_NOADDR(15, dl_win_open);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(16, dl_win_suspend_and_dialog7);
  } else {
    KIT_CALL_NOADDR(17, dl_view_loading);
  }
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a78220);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef BODY_PAIR

}  // namespace game::download_task
