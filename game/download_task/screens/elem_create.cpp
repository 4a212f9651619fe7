// The creation of one page element: a slot of the element table, a process node of its list,
// its rectangle with the page margins, its colour, size, style and state bytes, and its texts
// copied into the page's text pool; drop-down lists are built over three steps (the head, its
// options, the head's box). With the fitting of an image's alternative text to its box.
// Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/dl_text_style.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// dl_elem_create's 336-byte frame: the received a0..t3 at +16..+44 (the corners with the margins
// added in place), the address of the text 3 to copy at +48, the 256-byte buffer of a fitted
// text at +52, s0 (the slot) +320, s1 (the node) +324, s2 (the kind-8 head, then each text's
// place in the pool) +328, ra +332. The caller's five stack words follow at +336.
constexpr u32 CREATE_FRAME = 336, ARGS = 16, TEXT3 = 48, FIT_BUFFER = 52;
constexpr u32 CREATE_S0 = 320, CREATE_S1 = 324, CREATE_S2 = 328, CREATE_RA = 332;
constexpr u32 ARG_KIND = 0, ARG_STATE = 1, ARG_X0 = 2, ARG_Y0 = 3, ARG_X1 = 4, ARG_Y1 = 5, ARG_COLOUR = 6,
              ARG_SIZE = 7;
constexpr u32 WORD_BYTE8 = 0, WORD_BYTE5 = 1, WORD_TEXT1 = 2, WORD_TEXT2 = 3, WORD_TEXT3 = 4;
constexpr int ARG_REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
// The fitting routine's 16-byte frame: the buffer in s0 (+0), the text in s1 (+4), the width in
// s2 (+8), ra +12.
constexpr u32 FIT_FRAME = 16, FIT_S0 = 0, FIT_S1 = 4, FIT_S2 = 8, FIT_RA = 12;

constexpr u32 ELEMENTS = 759;
constexpr u32 FAILED = 0xFFFFFFFF;
constexpr u32 ELEMENT_HANDLER = 0x09a6b5b8;  // does nothing: the element pass draws the elements
constexpr u32 POOL_BYTES = 32768;
constexpr u32 STYLES = 16;
constexpr u32 NO_STYLE = 14;  // the style of every element that is no text run
constexpr u32 KIND_STATUS = 0, KIND_TEXT = 1, KIND_TEXT_2 = 2, KIND_FIELD_A = 6, KIND_FIELD_B = 7, KIND_LIST = 8,
              KIND_MARK_A = 11, KIND_MARK_B = 12, KIND_IMAGE = 13, KIND_TEXT_17 = 17, KIND_TEXT_18 = 18;
constexpr u32 IMAGE_WITH_BEHAVIOUR = 6;
// A drop-down list's steps, and the states its elements keep: the head is open until its box
// arrives, then it is a released select; options have a state of their own.
constexpr u32 LIST_BEGIN = 10, LIST_OPTION = 20, LIST_END = 30;
constexpr u32 HEAD_OPEN = 10, HEAD_CLOSED = 11, OPTION = 22;
constexpr u32 COLUMN = 8;           // a half-width character of the 16-pixel font
constexpr u32 CUT_LIMIT = 1024;     // keeps a cut text within its 256-byte buffer (127 columns)

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 element(u32 slot) { return psp_load_u32(DL_ELEM_TABLE + 4 * slot); }
u32 arg(u32 i) { return psp_load_u32(reg(R_SP) + ARGS + 4 * i); }
void set_arg(u32 i, u32 v) { psp_store_u32(reg(R_SP) + ARGS + 4 * i, v); }
u32 caller_word(u32 i) { return psp_load_u32(reg(R_SP) + CREATE_FRAME + 4 * i); }
f32 to_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 pool_base() { return state() + DL_TASK_STATE_PAGE_DATA; }

bool text_kind(u32 kind) {
  return kind == KIND_TEXT || kind == KIND_TEXT_2 || kind == KIND_TEXT_17 || kind == KIND_TEXT_18;
}
bool field_kind(u32 kind) { return kind == KIND_FIELD_A || kind == KIND_FIELD_B; }

// The slot of the open drop-down list's head when the slots just below `next` are that head and
// its options, else FAILED.
u32 open_list_head(u32 next) {
  for (u32 slot = next; slot > 1;) {
    --slot;
    const u32 e = element(slot);
    if (e == 0 || psp_load_u8(e + DL_PROC_NODE_KIND) != KIND_LIST) return FAILED;
    const u32 st = psp_load_u8(e + DL_PROC_NODE_SUB_KIND);
    if (st == HEAD_OPEN) return slot;
    if (st != OPTION) return FAILED;
  }
  return FAILED;
}

// The first empty slot from 1 on, or ELEMENTS when every slot is taken.
u32 free_slot() {
  u32 slot = 1;
  while (slot < ELEMENTS && element(slot) != 0) ++slot;
  return slot;
}

// The text run's style: the style slot holding this colour and byte, or the first empty slot,
// which then takes them. A full table gives the style of the elements without one.
u32 text_style(u32 colour, u32 byte) {
  const u32 c = (colour == 0 ? 1 : colour) | 0xFF000000;  // a used slot never holds 0
  for (u32 i = 0; i < STYLES; ++i) {
    const u32 at = DL_TEXT_STYLES + DL_TEXT_STYLE_SIZE * i;
    const u32 held = psp_load_u32(at + DL_TEXT_STYLE_COLOUR);
    if (held == 0) {
      psp_store_u32(at + DL_TEXT_STYLE_COLOUR, c);
      psp_store_u8(at + DL_TEXT_STYLE_BYTE, byte);
      return i;
    }
    if (held == c && psp_load_u8(at + DL_TEXT_STYLE_BYTE) == (byte & 0xFF)) return i;
  }
  return NO_STYLE;
}

// Room in the pool for a text of `length` bytes: an empty text takes none and points at the
// pool's first byte, which the page reset keeps zero; an editable text takes room for its limit.
// s2 = where the text goes; false when the pool is full.
bool pool_take(u32 length, bool editable, u32 limit) {
  if (!editable && length == 0) {
    reg(R_S2) = pool_base();
    return true;
  }
  const u32 room = kit::add(editable && limit > length ? limit : length, 1);
  const u32 fill = psp_load_u32(state() + DL_TASK_STATE_PAGE_DATA_POS);
  if (kit::add(fill, room) > kit::add(pool_base(), POOL_BYTES)) return false;
  reg(R_S2) = fill;
  psp_store_u32(state() + DL_TASK_STATE_PAGE_DATA_POS, kit::add(fill, room));
  return true;
}

void store_rect(u32 e) {
  psp_store_float(e + DL_PROC_NODE_X, to_float(arg(ARG_X0)));
  psp_store_float(e + DL_PROC_NODE_Y, to_float(arg(ARG_Y0)));
  psp_store_float(e + DL_PROC_NODE_WIDTH, to_float(kit::sub(arg(ARG_X1), arg(ARG_X0))));
  psp_store_float(e + DL_PROC_NODE_HEIGHT, to_float(kit::sub(arg(ARG_Y1), arg(ARG_Y0))));
}

}  // namespace

// One text into the pool: its length, its room (goto failed when there is none), the copy, and
// its place stored in the element's FIELD.
#define COPY_TEXT(N, SRC, FIELD, EDITABLE, LIMIT)                      \
  reg(R_A0) = (SRC);                                                   \
  KIT_CALL_NOADDR(N##0, eboot::strlen);                                \
  if (!pool_take(reg(R_V0), (EDITABLE), (LIMIT))) goto failed;         \
  if (reg(R_S2) != pool_base()) {                                      \
    reg(R_A0) = reg(R_S2);                                             \
    reg(R_A1) = (SRC);                                                 \
    KIT_CALL_NOADDR(N##1, eboot::strcpy);                              \
  }                                                                    \
  psp_store_u32(reg(R_S1) + (FIELD), reg(R_S2))

// 0x09a6cf78 psp_func_09A6CF78: a0 = a 256-byte buffer, a1 = a text, a2 = the width in pixels
// of the box it is shown in (signed); v0 = the text when it fits the width at 8 pixels a
// half-width column, else the buffer holding its cut: the whole characters that fit the width
// less one column.
constexpr kit::frame_layout PSP_FUNC_09A6CF78_FRAME{
    FIT_FRAME, {{R_RA, FIT_RA}, {R_S0, FIT_S0}, {R_S1, FIT_S1}, {R_S2, FIT_S2}}};
KIT_ENTRIES(psp_func_09A6CF78);
KIT_BODY(psp_func_09A6CF78) {
  KIT_BEGIN(psp_func_09A6CF78);
  KIT_FRAME_OPEN(PSP_FUNC_09A6CF78_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, utf8_display_width);
  if (kit::slt(reg(R_S2), kit::mul(reg(R_V0), COLUMN)) == 0) {
    reg(R_V0) = reg(R_S1);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sub(reg(R_S2), COLUMN);
    if (kit::slt(CUT_LIMIT, reg(R_A2)) != 0) reg(R_A2) = CUT_LIMIT;
    reg(R_A3) = COLUMN;
    KIT_CALL_NOADDR(2, utf8_copy_to_width);
    reg(R_V0) = reg(R_S0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6d568 dl_elem_create
constexpr kit::frame_layout DL_ELEM_CREATE_FRAME{
    CREATE_FRAME, {{R_RA, CREATE_RA}, {R_S0, CREATE_S0}, {R_S1, CREATE_S1}, {R_S2, CREATE_S2}}};
KIT_ENTRIES(dl_elem_create, resume(0x09a6d694));
KIT_BODY(dl_elem_create) {
  KIT_BEGIN(dl_elem_create);
  if (psp_load_u8(DL_SCREEN_MODE) != 0) {
    reg(R_V0) = FAILED;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_ELEM_CREATE_FRAME);
  {
    u32 i = 0;
    for (const int r : ARG_REGS) set_arg(i++, reg(r));
    // The corners are page coordinates in 16 bits; the margins move them onto the page view.
    const u32 left = kit::sext16(psp_load_u16(state() + DL_TASK_STATE_MARGIN_LEFT));
    const u32 top = kit::sext16(psp_load_u16(state() + DL_TASK_STATE_MARGIN_TOP));
    set_arg(ARG_X0, kit::add(arg(ARG_X0) & 0xFFFF, left));
    set_arg(ARG_X1, kit::add(arg(ARG_X1) & 0xFFFF, left));
    set_arg(ARG_Y0, kit::add(arg(ARG_Y0) & 0xFFFF, top));
    set_arg(ARG_Y1, kit::add(arg(ARG_Y1) & 0xFFFF, top));
    set_arg(ARG_KIND, arg(ARG_KIND) & 0xFF);
    set_arg(ARG_STATE, arg(ARG_STATE) & 0xFF);
  }
  if (arg(ARG_KIND) == KIND_LIST && arg(ARG_STATE) == LIST_END) {
    // The list's box goes to its head, which takes no new slot and is a select from now on.
    reg(R_S0) = open_list_head(free_slot());
    if (reg(R_S0) != FAILED) {
      store_rect(element(reg(R_S0)));
      psp_store_u8(element(reg(R_S0)) + DL_PROC_NODE_SUB_KIND, HEAD_CLOSED);
    }
    reg(R_V0) = reg(R_S0);
    goto done;
  }
  if (arg(ARG_KIND) == KIND_STATUS) {
    // The status line always holds slot 0; a new one replaces the old.
    reg(R_S0) = 0;
    if (element(0) != 0) {
      reg(R_A0) = 0;
      KIT_CALL_NOADDR(1, psp_func_09A6B5C0);
    }
  } else {
    reg(R_S0) = free_slot();
    if (reg(R_S0) == ELEMENTS) {
      reg(R_A0) = DL_FMT_NO_ELEMENT_SLOT;
      reg(R_A1) = ELEMENTS;
      KIT_CALL_NOADDR(2, eboot::printf);
      reg(R_V0) = FAILED;
      goto done;
    }
  }
  reg(R_S2) = FAILED;
  if (arg(ARG_KIND) == KIND_LIST) {
    // An option belongs to the list opened just before it; a new list may begin anywhere.
    if (arg(ARG_STATE) == LIST_OPTION) {
      reg(R_S2) = open_list_head(reg(R_S0));
      if (reg(R_S2) == FAILED) {
        reg(R_V0) = FAILED;
        goto done;
      }
    } else if (arg(ARG_STATE) != LIST_BEGIN) {
      reg(R_V0) = FAILED;
      goto done;
    }
  }
  reg(R_A0) = arg(ARG_KIND) == KIND_IMAGE && arg(ARG_STATE) == IMAGE_WITH_BEHAVIOUR ? 0 : 1;
  reg(R_A1) = 1;  // after the elements made before it
  KIT_CALL(0x09a6d68c, dl_proc_add);
  if (reg(R_V0) == 0) {
    reg(R_V0) = FAILED;
    goto done;
  }
  reg(R_S1) = reg(R_V0);
  psp_store_u32(DL_ELEM_TABLE + 4 * reg(R_S0), reg(R_S1));
  {
    const u32 e = reg(R_S1), kind = arg(ARG_KIND);
    u32 st = arg(ARG_STATE);
    if (kind == KIND_LIST) st = st == LIST_OPTION ? OPTION : HEAD_OPEN;
    psp_store_u8(e + DL_PROC_NODE_SUB_KIND, st);
    psp_store_u8(e + DL_PROC_NODE_DRAW_ON, 0);
    psp_store_u8(e + DL_PROC_NODE_KIND, kind);
    psp_store_u8(e + DL_PROC_NODE_IMAGE_SLOT, 0);
    psp_store_u32(e + DL_PROC_NODE_UPDATE, ELEMENT_HANDLER);
    psp_store_u32(e + DL_PROC_NODE_DRAW, ELEMENT_HANDLER);
    store_rect(e);
    psp_store_u32(e + DL_PROC_NODE_COLOUR, arg(ARG_COLOUR));
    psp_store_u8(e + DL_PROC_NODE_FONT_SIZE, arg(ARG_SIZE));
    const u32 byte8 = caller_word(WORD_BYTE8) & 0xFF, byte5 = caller_word(WORD_BYTE5) & 0xFF;
    psp_store_u8(e + DL_PROC_NODE_FACING, byte8);
    if (kind == KIND_IMAGE) psp_store_u8(e + DL_PROC_NODE_PERIOD, byte8);
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, byte5);
    if (kind == KIND_LIST || kind == KIND_MARK_A || kind == KIND_MARK_B)
      psp_store_u16(e + DL_PROC_NODE_INITIAL_STATE, byte5);
    psp_store_u8(e + DL_PROC_NODE_TEXT_STYLE, text_kind(kind) ? text_style(arg(ARG_COLOUR), byte8) : NO_STYLE);
    if (reg(R_S2) != FAILED) psp_store_u8(e + DL_PROC_NODE_OPTION_NUMBER, kit::sub(reg(R_S0), reg(R_S2)));
    psp_store_u32(reg(R_SP) + TEXT3, caller_word(WORD_TEXT3));
  }
  if (arg(ARG_KIND) == KIND_IMAGE && (arg(ARG_STATE) == 2 || arg(ARG_STATE) == 3 || arg(ARG_STATE) == 5)) {
    // An image's alternative text is shown in its box until the picture is there.
    reg(R_A0) = kit::add(reg(R_SP), FIT_BUFFER);
    reg(R_A1) = caller_word(WORD_TEXT3);
    reg(R_A2) = kit::sub(arg(ARG_X1), arg(ARG_X0));
    KIT_CALL_NOADDR(3, psp_func_09A6CF78);
    psp_store_u32(reg(R_SP) + TEXT3, reg(R_V0));
  }
  COPY_TEXT(4, caller_word(WORD_TEXT1), DL_PROC_NODE_TARGET, false, 0);
  if (field_kind(arg(ARG_KIND))) {
    // A field's text is edited in place, up to its limit; the second copy is its first value.
    COPY_TEXT(5, caller_word(WORD_TEXT2), DL_PROC_NODE_TEXT_BUFFER, true, caller_word(WORD_BYTE5) & 0xFF);
    COPY_TEXT(6, caller_word(WORD_TEXT2), DL_PROC_NODE_TEXT3, false, 0);
  } else {
    COPY_TEXT(7, caller_word(WORD_TEXT2), DL_PROC_NODE_TEXT_BUFFER, false, 0);
    COPY_TEXT(8, psp_load_u32(reg(R_SP) + TEXT3), DL_PROC_NODE_TEXT3, false, 0);
  }
  if (arg(ARG_KIND) == KIND_LIST && arg(ARG_STATE) == LIST_OPTION) {
    // The head shows its first option until an option chosen at first replaces it.
    reg(R_S2) = open_list_head(reg(R_S0));
    const u32 e = reg(R_S1), head = element(reg(R_S2)), number = psp_load_u8(e + DL_PROC_NODE_OPTION_NUMBER);
    if (psp_load_u8(e + DL_PROC_NODE_FORM_VALUE) != 0 || number == 1) {
      psp_store_u8(head + DL_PROC_NODE_FORM_VALUE, number);
      psp_store_u32(head + DL_PROC_NODE_TARGET, psp_load_u32(e + DL_PROC_NODE_TARGET));
    }
  }
  reg(R_V0) = reg(R_S0);
  goto done;
failed:
  // The pool has no room for a text: the element goes again.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, psp_func_09A6B5C0);
  reg(R_V0) = FAILED;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
