// The routines with which the document layout builds a page: the timed notice, the title, the
// background colour and the status line, the choice label slots, and one adder per kind of page
// element, each raising the page's extent and handing its values to dl_elem_create in that
// routine's fixed order. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// The adders' 64-byte frame: dl_elem_create's five stack words at +0..+16, the received a0..t3
// at +20..+48 (they live there across the extent call), ra +60. The caller's stack words are at
// +64 on.
constexpr u32 ADD_FRAME = 64, ADD_ARGS = 20;
constexpr kit::frame_layout ADD_ELEM_FRAME{ADD_FRAME, {{R_RA, 60}}};
constexpr int ARG_REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
constexpr u32 NO_COLOUR = 0xFF000001;
constexpr u32 STATUS_CUT = 61, TEXT_FIELD = 256;
// dl_add_number_elem's 296-byte frame: the create's stack words at +0..+16, the received a0..a2
// at +20..+28, the 256-byte number buffer at +32, ra +292.
constexpr u32 NUMBER_FRAME = 296, NUMBER_BUFFER = 32, NUMBER_RA = 292;

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

// The received a0..t3 into the frame, after its open.
void store_received() {
  u32 slot = ADD_ARGS;
  for (const int r : ARG_REGS) psp_store_u32(reg(R_SP) + slot, reg(r)), slot += 4;
}
// The i-th received argument (a0 = 0 ... t3 = 7), and the caller's stack word i.
u32 arg(u32 i) { return psp_load_u32(reg(R_SP) + ADD_ARGS + 4 * i); }
u32 caller_word(u32 i) { return psp_load_u32(reg(R_SP) + ADD_FRAME + 4 * i); }

void extent_args(u32 x, u32 y) {
  reg(R_A0) = x & 0xFFFF;
  reg(R_A1) = y & 0xFFFF;
}

// dl_elem_create's thirteen arguments.
void create_args(u32 kind, u32 st, u32 x0, u32 y0, u32 x1, u32 y1, u32 colour, u32 size, u32 sw1, u32 sw2, u32 t1,
                 u32 t2, u32 t3) {
  reg(R_A0) = kind;
  reg(R_A1) = st;
  reg(R_A2) = x0;
  reg(R_A3) = y0;
  reg(R_T0) = x1;
  reg(R_T1) = y1;
  reg(R_T2) = colour;
  reg(R_T3) = size;
  const u32 words[] = {sw1, sw2, t1, t2, t3};
  u32 at = reg(R_SP);
  for (const u32 w : words) psp_store_u32(at, w), at += 4;
}

// A rectangle adder's extent and element: the rectangle as received in a0..a3.
void rect_create(u32 kind, u32 st, u32 colour, u32 size, u32 sw1, u32 sw2, u32 t1, u32 t2, u32 t3) {
  create_args(kind, st, arg(0), arg(1), arg(2), arg(3), colour, size, sw1, sw2, t1, t2, t3);
}

}  // namespace

// The extent to (X, Y) and the element, the adder's frame around them.
#define ADD_EXTENT(N, X, Y) \
  extent_args(X, Y);        \
  KIT_CALL_NOADDR(N, dl_page_extent_raise)

// A rectangle adder of the table: a0..a3 the rectangle, the extent to its corner, then the
// element with the values given.
#define RECT_ADDER(F, KIND, STATE, ...) \
  KIT_BODY(F) {                         \
    KIT_BEGIN(F);                       \
    KIT_FRAME_OPEN(ADD_ELEM_FRAME);     \
    store_received();                   \
    ADD_EXTENT(1, arg(2), arg(3));      \
    rect_create(KIND, STATE, __VA_ARGS__); \
    KIT_CALL_NOADDR(2, dl_elem_create); \
    KIT_FRAME_RETURN();                 \
    KIT_END();                          \
  }

// 0x09a6afd0 dl_choice_label_ptr
KIT_BODY(dl_choice_label_ptr) {
  KIT_ENTER(dl_choice_label_ptr);
  reg(R_V0) = kit::add(DL_CHOICE_LABELS, kit::mul(38, reg(R_A0)));
  KIT_RETURN();
}

// 0x09a81040 dl_set_notice
KIT_BODY(dl_set_notice) {
  KIT_BEGIN(dl_set_notice);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  reg(R_A0) = kit::add(state(), DL_TASK_STATE_NOTICE_TEXT);
  reg(R_A1) = 0;
  reg(R_A2) = TEXT_FIELD;
  KIT_CALL_NOADDR(1, eboot::memset);
  // At most 255 bytes and the zero: the field ends there.
  reg(R_A0) = kit::add(state(), DL_TASK_STATE_NOTICE_TEXT);
  reg(R_A1) = arg(1);
  reg(R_A2) = TEXT_FIELD - 1;
  KIT_CALL_NOADDR(2, eboot::strncpy);
  psp_store_u16(state() + DL_TASK_STATE_NOTICE_TIME, arg(0) == 0 ? 60 : kit::mul(arg(0), 60) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a810c8 dl_set_page_bg_colour
KIT_BODY(dl_set_page_bg_colour) {
  KIT_ENTER(dl_set_page_bg_colour);
  psp_store_u32(state() + DL_TASK_STATE_COLOUR, reg(R_A0) | 0xFF000000);
  KIT_RETURN();
}

// 0x09a810e0 dl_set_page_title
KIT_BODY(dl_set_page_title) {
  KIT_BEGIN(dl_set_page_title);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  reg(R_A0) = kit::add(state(), DL_TASK_STATE_PAGE_TITLE);
  reg(R_A1) = 0;
  reg(R_A2) = TEXT_FIELD;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = kit::add(state(), DL_TASK_STATE_PAGE_TITLE);
  reg(R_A1) = arg(0);
  reg(R_A2) = TEXT_FIELD - 1;
  KIT_CALL_NOADDR(2, eboot::strncpy);
  reg(R_A0) = kit::add(state(), DL_TASK_STATE_PAGE_TITLE);
  KIT_CALL_NOADDR(3, dl_buf256_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81140 dl_show_status_line
KIT_BODY(dl_show_status_line) {
  KIT_BEGIN(dl_show_status_line);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  KIT_CALL_NOADDR(1, eboot::strlen);
  if (reg(R_V0) >= STATUS_CUT) {
    // The first 56 bytes and " ...".
    const u32 t = arg(0);
    psp_store_u8(t + 56, 0x20);
    for (u32 i = 57; i < 60; ++i) psp_store_u8(t + i, 0x2E);
    psp_store_u8(t + 60, 0);
  }
  create_args(0, 1, 16, 252, 0, 0, NO_COLOUR, 20, 0, 0, arg(0), DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(2, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a811d0 dl_add_text_elem
KIT_BODY(dl_add_text_elem) {
  KIT_BEGIN(dl_add_text_elem);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  // Two texts of the game's data are never made elements.
  reg(R_A0) = arg(6);
  reg(R_A1) = DL_SKIP_TEXT_A;
  KIT_CALL_NOADDR(1, eboot::strcmp);
  if (reg(R_V0) == 0) goto out;
  reg(R_A0) = arg(6);
  reg(R_A1) = DL_SKIP_TEXT_B;
  KIT_CALL_NOADDR(2, eboot::strcmp);
  if (reg(R_V0) == 0) goto out;
  ADD_EXTENT(3, arg(4), arg(5));
  create_args(1, 1, arg(0), arg(1), arg(4), arg(5), arg(2), arg(3), arg(7), 0, arg(6), DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(4, dl_elem_create);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a812c8 dl_add_text_elem_kind2
KIT_BODY(dl_add_text_elem_kind2) {
  KIT_BEGIN(dl_add_text_elem_kind2);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  ADD_EXTENT(1, arg(4), arg(5));
  create_args(2, 1, arg(0), arg(1), arg(4), arg(5), arg(2), arg(3), caller_word(0) & 0xFF, 0, arg(7), arg(6),
              caller_word(1));
  KIT_CALL_NOADDR(2, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81388 dl_add_elem_kind3
RECT_ADDER(dl_add_elem_kind3, 3, 1, NO_COLOUR, 16, 0, 0, arg(4), arg(5), DL_DEFAULT_TEXT)
// 0x09a81438 dl_add_elem_kind4
RECT_ADDER(dl_add_elem_kind4, 4, 1, NO_COLOUR, 16, 0, 0, arg(4), arg(5), DL_DEFAULT_TEXT)
// 0x09a814e8 dl_add_image_elem_state5
RECT_ADDER(dl_add_image_elem_state5, 13, 5, NO_COLOUR, 16, arg(7), 0, arg(4), arg(5), arg(6))

// An input field of kind K: the limit L' and the initial text T2' after the extent.
#define INPUT_ADDER(F, K)                                                                        \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(ADD_ELEM_FRAME);                                                              \
    store_received();                                                                            \
    ADD_EXTENT(1, arg(2), arg(3));                                                               \
    reg(R_A0) = arg(5);                                                                          \
    KIT_CALL_NOADDR(2, eboot::strlen);                                                           \
    {                                                                                            \
      u32 limit = arg(6) & 0xFFFF;                                                               \
      const u32 style = arg(7) & 0xFF;                                                           \
      if (style >= 1 && style <= 3 && limit >= 17) limit = 16;                                   \
      const u32 initial = limit < reg(R_V0) ? DL_DEFAULT_TEXT : arg(5);                                   \
      if (limit >= 256) limit = 255;                                                             \
      rect_create(K, 1, NO_COLOUR, 16, arg(7), limit & 0xFF, arg(4), initial, DL_DEFAULT_TEXT);           \
    }                                                                                            \
    KIT_CALL_NOADDR(3, dl_elem_create);                                                          \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

// 0x09a815a8 dl_add_input_elem_kind6
INPUT_ADDER(dl_add_input_elem_kind6, 6)
// 0x09a816d8 dl_add_input_elem_kind7
INPUT_ADDER(dl_add_input_elem_kind7, 7)

// 0x09a81808 dl_add_droplist_begin
KIT_BODY(dl_add_droplist_begin) {
  KIT_BEGIN(dl_add_droplist_begin);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  create_args(8, 10, 0, 0, 0, 0, NO_COLOUR, 16, 0, 0, DL_DEFAULT_TEXT, arg(0), DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(1, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81860 dl_add_droplist_option
KIT_BODY(dl_add_droplist_option) {
  KIT_BEGIN(dl_add_droplist_option);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  create_args(8, 20, 0, 0, 0, 0, NO_COLOUR, 16, 0, arg(2), arg(0), arg(1), DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(1, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a818b8 dl_add_droplist_end
RECT_ADDER(dl_add_droplist_end, 8, 30, NO_COLOUR, 16, 0, 0, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT)

// 0x09a81950 dl_add_elem_kind10
KIT_ENTRIES(dl_add_elem_kind10, inner(0x09a81964), inner(0x09a8198c));
KIT_BODY(dl_add_elem_kind10) {
  KIT_BEGIN(dl_add_elem_kind10);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  KIT_LABEL(0x09a81964);  // the element's values from the saved rectangle
  rect_create(10, 1, NO_COLOUR, 0, 0, 0, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  KIT_CALL(0x09a81984, dl_elem_create);  // resumes at the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// A 20 x 20 mark of kind K at (a0, a1): a2 = F, a3 = T1, t0 = T2, t1 = B.
#define MARK_ADDER(F, K)                                                                              \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(ADD_ELEM_FRAME);                                                                   \
    store_received();                                                                                 \
    ADD_EXTENT(1, kit::add(arg(0) & 0xFFFF, 20), kit::add(arg(1) & 0xFFFF, 20));                      \
    create_args(K, 1, arg(0), arg(1), kit::add(arg(0) & 0xFFFF, 20) & 0xFFFF,                         \
                kit::add(arg(1) & 0xFFFF, 20) & 0xFFFF, NO_COLOUR, 0, arg(5), arg(2), arg(3), arg(4), DL_DEFAULT_TEXT); \
    KIT_CALL_NOADDR(2, dl_elem_create);                                                               \
    KIT_FRAME_RETURN();                                                                               \
    KIT_END();                                                                                        \
  }

// 0x09a819a8 dl_add_toggle_elem_kind11
MARK_ADDER(dl_add_toggle_elem_kind11, 11)
// 0x09a81a78 dl_add_toggle_elem_kind12
MARK_ADDER(dl_add_toggle_elem_kind12, 12)

// 0x09a81b48 dl_set_page_bg_image
KIT_BODY(dl_set_page_bg_image) {
  KIT_BEGIN(dl_set_page_bg_image);
  if (psp_load_u8(reg(R_A0)) == 0) {
    psp_store_u8(state() + DL_TASK_STATE_BACKDROP_REQUEST, 3);
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  psp_store_u8(state() + DL_TASK_STATE_BACKDROP_REQUEST, 1);
  create_args(13, 1, 0, 0, 0, 0, NO_COLOUR, 0, 0, 0, DL_DEFAULT_TEXT, arg(0), DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(1, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81bc8 dl_add_image_elem_with_behaviour
KIT_BODY(dl_add_image_elem_with_behaviour) {
  KIT_BEGIN(dl_add_image_elem_with_behaviour);
  if (psp_load_u8(reg(R_A0)) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  psp_store_u8(state() + DL_TASK_STATE_BACKDROP_REQUEST, 1);
  {
    const u32 mode = arg(1) & 0xFF;
    create_args(13, mode == 0 || mode == 3 ? 7 : 6, 0, 0, 0, 0, NO_COLOUR, 0, 0, 0, DL_DEFAULT_TEXT, arg(0), DL_DEFAULT_TEXT);
  }
  KIT_CALL_NOADDR(1, dl_elem_create);
  if (kit::as_signed(reg(R_V0)) > 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = arg(1);
    reg(R_A2) = arg(2);
    reg(R_A3) = arg(3);
    reg(R_T0) = arg(4);
    reg(R_T1) = arg(5);
    reg(R_T2) = arg(6);
    reg(R_T3) = arg(7);
    psp_store_u32(reg(R_SP), kit::sext16(caller_word(0)));
    KIT_CALL_NOADDR(2, dl_elem_setup_behaviour);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// An image element of STATE over a0..a3 unless the rectangle is empty: T1 first, then T2, T3, B.
#define IMAGE_ADDER(F, STATE, T1, T2, T3, B)                                                       \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    if (kit::as_signed(kit::sub(reg(R_A2) & 0xFFFF, reg(R_A0) & 0xFFFF)) <= 0 ||                   \
        kit::as_signed(kit::sub(reg(R_A3) & 0xFFFF, reg(R_A1) & 0xFFFF)) <= 0)                     \
      KIT_RETURN();                                                                                \
    KIT_FRAME_OPEN(ADD_ELEM_FRAME);                                                                \
    store_received();                                                                              \
    ADD_EXTENT(1, arg(2), arg(3));                                                                 \
    rect_create(13, STATE, NO_COLOUR, 16, B, 0, T1, T2, T3);                                       \
    KIT_CALL_NOADDR(2, dl_elem_create);                                                            \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09a81d40 dl_add_image_elem_state2
IMAGE_ADDER(dl_add_image_elem_state2, 2, DL_DEFAULT_TEXT, arg(4), arg(5), arg(6))
// 0x09a81e20 dl_add_image_elem_state3
IMAGE_ADDER(dl_add_image_elem_state3, 3, arg(5), arg(4), arg(6), arg(7))

// 0x09a81f08 dl_add_number_elem
constexpr kit::frame_layout DL_ADD_NUMBER_ELEM_FRAME{NUMBER_FRAME, {{R_RA, NUMBER_RA}}};
KIT_BODY(dl_add_number_elem) {
  KIT_BEGIN(dl_add_number_elem);
  KIT_FRAME_OPEN(DL_ADD_NUMBER_ELEM_FRAME);
  psp_store_u32(reg(R_SP) + ADD_ARGS, reg(R_A0));
  psp_store_u32(reg(R_SP) + ADD_ARGS + 4, reg(R_A1));
  psp_store_u32(reg(R_SP) + ADD_ARGS + 8, reg(R_A2));
  reg(R_A0) = kit::add(reg(R_SP), NUMBER_BUFFER);
  reg(R_A1) = 0;
  reg(R_A2) = TEXT_FIELD;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = kit::add(reg(R_SP), NUMBER_BUFFER);
  reg(R_A1) = DL_FMT_NUMBER;
  reg(R_A2) = arg(2);
  KIT_CALL_NOADDR(2, eboot::sprintf);
  create_args(14, 1, arg(0), arg(1), 0, 0, NO_COLOUR, 0, 0, 0, kit::add(reg(R_SP), NUMBER_BUFFER), DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(3, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81fb0 dl_add_box_elem
KIT_BODY(dl_add_box_elem) {
  KIT_BEGIN(dl_add_box_elem);
  KIT_FRAME_OPEN(ADD_ELEM_FRAME);
  store_received();
  ADD_EXTENT(1, arg(2), arg(3));
  if (psp_load_u8(caller_word(0)) != 0) {
    rect_create(13, 4, NO_COLOUR, arg(4), 0, 0, DL_DEFAULT_TEXT, caller_word(0), DL_DEFAULT_TEXT);
    KIT_CALL_NOADDR(2, dl_elem_create);
  }
  {
    // The inner box, filled, inside the border; then the outer box, framed.
    const u32 b = arg(6) & 0xFF;
    create_args(16, 1, kit::add(arg(0), b) & 0xFFFF, kit::add(arg(1) & 0xFFFF, b) & 0xFFFF,
                kit::sub(arg(2) & 0xFFFF, b) & 0xFFFF, kit::sub(arg(3) & 0xFFFF, b) & 0xFFFF, arg(5), arg(4), arg(6), 2,
                DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  }
  KIT_CALL_NOADDR(3, dl_elem_create);
  rect_create(16, 1, arg(7), arg(4), arg(6), 1, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT, DL_DEFAULT_TEXT);
  KIT_CALL_NOADDR(4, dl_elem_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
