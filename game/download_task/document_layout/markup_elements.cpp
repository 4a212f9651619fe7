// The markup handlers of the download task's documents that collect an element's attributes in
// the element record and hand the element on: inline images, image-map areas, input controls,
// request elements, choice lists, links, rules, blocks and alignment regions. Game thread only
// (the page view's parse).
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/markup_handler.h"
#include "game_records/download_task/dl_control_attrs.h"
#include "game_records/download_task/dl_image_attrs.h"
#include "game_records/download_task/dl_rule_attrs.h"
#include "game_records/download_task/dl_table_attrs.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using markup::current_block;
using markup::doc;

namespace {

constexpr u32 FLUSH = 0;
constexpr u32 BREAK_IF_USED = 2;
constexpr u32 CTL_KIND_KEYWORDS = 9;
constexpr u32 ALIGN_KEYWORDS = 4;
constexpr u32 ALIGN_CENTRE = 2;
constexpr u32 ALIGN_ENTRIES = 16;
constexpr u32 CENTRING_STEP = 0x10;  // one open centred region in DL_BLOCK_CENTRING's high nibble
constexpr u32 MAP_NAME_SIZE = 256;
constexpr u32 AREA_RECORD_SIZE = 792;
constexpr u32 REQUEST_RECORD_SIZE = 274;
constexpr u32 LIST_NAME_SIZE = 258;
constexpr u32 ENTRY_VALUE_SIZE = 257;
constexpr u32 BLOCK_CLASS = 1;
constexpr u32 BLOCK_KIND = 1;
constexpr u32 PASS_MEASURE = 0xFFFFFFF6;  // -10
constexpr u32 RULE_HEIGHT_MIN = 4;
constexpr u32 RULE_WIDTH_MIN = 2;

u32 elem() { return doc() + DL_DOC_STATE_SCRATCH; }
u32 scratch() { return doc() + DL_DOC_STATE_TOKEN_BUFFER; }

bool measuring() { return kit::sext8(psp_load_u8(doc() + DL_DOC_STATE_PASS_MODE)) == PASS_MEASURE; }

}  // namespace

// 0x09a88f30 dl_tag_image_begin
KIT_BODY(dl_tag_image_begin) {
  DL_MARKUP_ENTER(dl_tag_image_begin);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), FLUSH);
  KIT_CALL_NOADDR(2, dl_image_reset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88ef8 dl_tag_image_default: an image of the default size with empty texts, placed at once.
KIT_BODY(dl_tag_image_default) {
  DL_MARKUP_ENTER(dl_tag_image_default);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), FLUSH);
  KIT_CALL_NOADDR(2, dl_image_reset);
  KIT_CALL_NOADDR(3, dl_image_place);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89090 dl_tag_image_end
KIT_BODY(dl_tag_image_end) {
  DL_MARKUP_ENTER(dl_tag_image_end);
  KIT_CALL_NOADDR(1, dl_image_place);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a88f60 dl_attr_image_text_a
DL_TEXT_ATTR_BODY(dl_attr_image_text_a, DL_DOC_STATE_SCRATCH + DL_IMAGE_ATTRS_SOURCE, 256, 0)
// 0x09a89060 dl_attr_image_text_c
DL_TEXT_ATTR_BODY(dl_attr_image_text_c, DL_DOC_STATE_SCRATCH + DL_IMAGE_ATTRS_NAME, 256, 0)

// 0x09a89020 dl_attr_image_text_b: the second text, its character references decoded.
KIT_BODY(dl_attr_image_text_b) {
  DL_MARKUP_ENTER(dl_attr_image_text_b);
  KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + ((DL_DOC_STATE_SCRATCH + DL_IMAGE_ATTRS_SECOND_TEXT)),
                       256, 0);
  reg(R_A0) = elem() + DL_IMAGE_ATTRS_SECOND_TEXT;
  KIT_CALL_NOADDR(2, dl_entities_decode);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// A number attribute into a halfword or a byte of the element record.
#define DL_NUMBER_ATTR_BODY(F, FIELD, STORE, MASK)        \
  KIT_BODY(F) {                                           \
    DL_MARKUP_ENTER(F);                                   \
    reg(R_A0) = reg(R_S1);                                \
    KIT_CALL_NOADDR(1, dl_read_number);                   \
    STORE(elem() + (FIELD), reg(R_V0) & (MASK));          \
    DL_MARKUP_LEAVE();                                    \
    KIT_END();                                            \
  }

// 0x09a88f90 dl_attr_image_width
DL_NUMBER_ATTR_BODY(dl_attr_image_width, DL_IMAGE_ATTRS_WIDTH, psp_store_u16, 0xFFFF)
// 0x09a88fc0 dl_attr_image_height
DL_NUMBER_ATTR_BODY(dl_attr_image_height, DL_IMAGE_ATTRS_HEIGHT, psp_store_u16, 0xFFFF)
// 0x09a88ff0 dl_attr_image_option
DL_NUMBER_ATTR_BODY(dl_attr_image_option, DL_IMAGE_ATTRS_OPTION, psp_store_u8, 0xFF)

// 0x09a890b0 dl_attr_map_name
DL_TEXT_ATTR_BODY(dl_attr_map_name, DL_DOC_STATE_ANCHOR_NAME, 256, 0)

// 0x09a890e8 dl_tag_map_end: the map name cleared.
KIT_BODY(dl_tag_map_end) {
  DL_MARKUP_ENTER(dl_tag_map_end);
  reg(R_A0) = doc() + DL_DOC_STATE_ANCHOR_NAME;
  reg(R_A1) = 0;
  reg(R_A2) = MAP_NAME_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89120 dl_tag_area_begin: the area's texts, shape and coordinates cleared.
KIT_BODY(dl_tag_area_begin) {
  DL_MARKUP_ENTER(dl_tag_area_begin);
  reg(R_A0) = elem();
  reg(R_A1) = 0;
  reg(R_A2) = AREA_RECORD_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89150 dl_attr_area_shape
DL_TEXT_ATTR_BODY(dl_attr_area_shape, DL_DOC_STATE_SCRATCH + DL_IMAGE_ATTRS_SHAPE, 16, 0)
// 0x09a892d0 dl_attr_area_text_b
DL_TEXT_ATTR_BODY(dl_attr_area_text_b, DL_DOC_STATE_SCRATCH + DL_IMAGE_ATTRS_SECOND_TEXT, 256, 0)
// 0x09a892a0 dl_attr_area_text_c
DL_TEXT_ATTR_BODY(dl_attr_area_text_c, DL_DOC_STATE_SCRATCH + DL_IMAGE_ATTRS_NAME, 256, 0)

// 0x09a89180 dl_attr_area_coords: up to four comma-separated numbers (other characters skipped,
// each kept to 16 bits as it grows) into the area's coordinates.
KIT_BODY(dl_attr_area_coords) {
  DL_MARKUP_ENTER(dl_attr_area_coords);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0);
  if (!DL_SCRATCH_EMPTY()) {
    const u32 coords[] = {DL_IMAGE_ATTRS_X0, DL_IMAGE_ATTRS_Y0, DL_IMAGE_ATTRS_X1, DL_IMAGE_ATTRS_Y1};
    u32 p = scratch(), i = 0, n = 0;
    for (;;) {
      const u32 c = psp_load_u8(p);
      if (c != 0 && c != ',') {
        if (c >= '0' && c <= '9') n = kit::add(kit::mul(n, 10), c - '0') & 0xFFFF;
        p = kit::add(p, 1);
        continue;
      }
      psp_store_u16(elem() + coords[i < 3 ? i : 3], static_cast<u16>(n));
      if (c == 0) break;
      i = kit::add(i, 1);
      p = kit::add(p, 1);
      if (i == 4) break;
      n = 0;
    }
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89300 dl_tag_area_end: the shape text case-folded; an area of the registered shape goes
// to the page view relative to its image's position. The fold walks the 16 bytes eight at a time
// with t0 the next byte and t1 the halves left.
KIT_ENTRIES(dl_tag_area_end, inner(0x09a89334));
KIT_BODY(dl_tag_area_end) {
  DL_MARKUP_ENTER(dl_tag_area_end);
  reg(R_T0) = elem() + DL_IMAGE_ATTRS_SHAPE;
  reg(R_T1) = 2;
  KIT_LABEL(0x09a89334);  // the fold
  while (reg(R_T1) != 0) {
    for (u32 i = 0; i < 8; ++i)
      psp_store_u8(reg(R_T0) + i, static_cast<u8>(psp_load_u8(DL_FOLD_TABLE + psp_load_u8(reg(R_T0) + i))));
    reg(R_T0) = kit::add(reg(R_T0), 8);
    reg(R_T1) = kit::sub(reg(R_T1), 1);
  }
  reg(R_A0) = elem() + DL_IMAGE_ATTRS_SHAPE;
  reg(R_A1) = DL_AREA_SHAPE_TEXT;
  KIT_CALL_NOADDR(1, eboot::strcmp);
  if (reg(R_V0) == 0) KIT_CALL_NOADDR(2, dl_area_register);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89938 dl_ctl_begin: an open choice list closed, the text before laid out, the control
// record reset.
KIT_BODY(dl_ctl_begin) {
  DL_MARKUP_ENTER(dl_ctl_begin);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, dl_choice_close_open);
  KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), FLUSH);
  KIT_CALL_NOADDR(3, dl_elem_reset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a898f8 dl_ctl_begin_finish: a control without attributes.
KIT_BODY(dl_ctl_begin_finish) {
  DL_MARKUP_ENTER(dl_ctl_begin_finish);
  KIT_CALL_NOADDR(1, dl_ctl_begin);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_ctl_finish);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89978 dl_ctl_attr_kind: the control kind by keyword; an empty value leaves it.
KIT_BODY(dl_ctl_attr_kind) {
  DL_MARKUP_ENTER(dl_ctl_attr_kind);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0);
  if (!DL_SCRATCH_EMPTY()) {
    reg(R_A0) = scratch();
    reg(R_A1) = DL_CTL_KIND_KEYWORDS;
    reg(R_A2) = CTL_KIND_KEYWORDS;
    KIT_CALL_NOADDR(2, dl_keyword_value);
    psp_store_u8(elem() + DL_CONTROL_ATTRS_KIND, static_cast<u8>(reg(R_V0)));
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a899e8 dl_ctl_attr_name
DL_TEXT_ATTR_BODY(dl_ctl_attr_name, DL_DOC_STATE_SCRATCH + DL_CONTROL_ATTRS_NAME, 256, 0)
// 0x09a89ba8 dl_ctl_attr_text2
DL_TEXT_ATTR_BODY(dl_ctl_attr_text2, DL_DOC_STATE_SCRATCH + DL_CONTROL_ATTRS_PICTURE_TEXT_A, 256, 0)

// 0x09a89a18 dl_ctl_attr_value: the value text decoded; a value was given, whatever was read.
KIT_BODY(dl_ctl_attr_value) {
  DL_MARKUP_ENTER(dl_ctl_attr_value);
  KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + ((DL_DOC_STATE_SCRATCH + DL_CONTROL_ATTRS_VALUE)),
                       256, 0);
  reg(R_A0) = elem() + DL_CONTROL_ATTRS_VALUE;
  KIT_CALL_NOADDR(2, dl_entities_decode);
  psp_store_u8(elem() + DL_CONTROL_ATTRS_VALUE_GIVEN, 1);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89c38 dl_ctl_attr_text3: the third text, its character references decoded.
KIT_BODY(dl_ctl_attr_text3) {
  DL_MARKUP_ENTER(dl_ctl_attr_text3);
  KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + ((DL_DOC_STATE_SCRATCH + DL_CONTROL_ATTRS_PICTURE_TEXT_B)),
                       256, 0);
  reg(R_A0) = elem() + DL_CONTROL_ATTRS_PICTURE_TEXT_B;
  KIT_CALL_NOADDR(2, dl_entities_decode);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89a68 dl_ctl_attr_width: the width in characters, 0 taken as 16.
KIT_BODY(dl_ctl_attr_width) {
  DL_MARKUP_ENTER(dl_ctl_attr_width);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_read_number);
  psp_store_u16(elem() + DL_CONTROL_ATTRS_SIZE_GIVEN, static_cast<u16>((reg(R_V0) & 0xFFFF) == 0 ? 16 : reg(R_V0)));
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89ab8 dl_ctl_attr_maxlen: the maximum input length, 0 and anything above 256 taken as 256.
KIT_BODY(dl_ctl_attr_maxlen) {
  DL_MARKUP_ENTER(dl_ctl_attr_maxlen);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_read_number);
  reg(R_V0) &= 0xFFFF;
  psp_store_u16(elem() + DL_CONTROL_ATTRS_MAX_LENGTH,
                static_cast<u16>(reg(R_V0) == 0 || reg(R_V0) > 256 ? 256 : reg(R_V0)));
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89bd8 dl_ctl_attr_box_width
DL_NUMBER_ATTR_BODY(dl_ctl_attr_box_width, DL_CONTROL_ATTRS_PICTURE_WIDTH, psp_store_u16, 0xFFFF)
// 0x09a89c08 dl_ctl_attr_box_height
DL_NUMBER_ATTR_BODY(dl_ctl_attr_box_height, DL_CONTROL_ATTRS_PICTURE_HEIGHT, psp_store_u16, 0xFFFF)

// 0x09a89b18 dl_ctl_attr_flag
KIT_BODY(dl_ctl_attr_flag) {
  KIT_ENTER(dl_ctl_attr_flag);
  psp_store_u8(elem() + DL_CONTROL_ATTRS_CHECKED, 1);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a89c78 dl_ctl_attr_extra: read only while the page view's feature switch is on.
KIT_BODY(dl_ctl_attr_extra) {
  DL_MARKUP_ENTER(dl_ctl_attr_extra);
  if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_read_number);
    psp_store_u8(elem() + DL_CONTROL_ATTRS_PICTURE_OPTION, static_cast<u8>(reg(R_V0)));
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89b30 dl_ctl_finish: a kind-2 or kind-3 control given no value gets its default text,
// then the control is placed.
KIT_BODY(dl_ctl_finish) {
  DL_MARKUP_ENTER(dl_ctl_finish);
  if (psp_load_u8(elem() + DL_CONTROL_ATTRS_VALUE_GIVEN) == 0) {
    reg(R_A0) = elem() + DL_CONTROL_ATTRS_VALUE;
    if (psp_load_u8(elem() + DL_CONTROL_ATTRS_KIND) == 2) {
      reg(R_A1) = DL_CTL_DEFAULT_TEXT_2;
      KIT_CALL_NOADDR(1, eboot::strcpy);
    } else if (psp_load_u8(elem() + DL_CONTROL_ATTRS_KIND) == 3) {
      reg(R_A1) = DL_CTL_DEFAULT_TEXT_3;
      KIT_CALL_NOADDR(2, eboot::strcpy);
    }
  }
  KIT_CALL_NOADDR(3, dl_ctl_place);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89608 dl_tag_request_begin: the line ended when it holds something, the record cleared.
KIT_BODY(dl_tag_request_begin) {
  DL_MARKUP_ENTER(dl_tag_request_begin);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  reg(R_A0) = doc() + DL_DOC_STATE_REQUEST_TEXT;
  reg(R_A1) = 0;
  reg(R_A2) = REQUEST_RECORD_SIZE;
  KIT_CALL_NOADDR(2, eboot::memset);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89648 dl_attr_request_text
DL_TEXT_ATTR_BODY(dl_attr_request_text, DL_DOC_STATE_REQUEST_TEXT, 256, 0)

// 0x09a89678 dl_attr_request_mark: the mark flag when the folded value begins with the mark text.
KIT_BODY(dl_attr_request_mark) {
  DL_MARKUP_ENTER(dl_attr_request_mark);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 1);
  reg(R_A0) = scratch();
  reg(R_A1) = DL_REQUEST_MARK_TEXT;
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(2, eboot::strncmp);
  if (reg(R_V0) == 0) psp_store_u8(doc() + DL_DOC_STATE_PARSER_BYTE_A, 1);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// The request kinds: set only while the page view's feature switch is on; no value is read.
#define DL_REQUEST_KIND_BODY(F, KIND)                                                     \
  KIT_BODY(F) {                                                                           \
    KIT_ENTER(F);                                                                         \
    if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) != 0)                             \
      psp_store_u8(doc() + DL_DOC_STATE_PARSER_BYTE_B, (KIND));                           \
    reg(R_V0) = 0;                                                                        \
    KIT_RETURN();                                                                         \
  }

// 0x09a896e8 dl_attr_request_kind_1
DL_REQUEST_KIND_BODY(dl_attr_request_kind_1, 1)
// 0x09a89718 dl_attr_request_kind_2
DL_REQUEST_KIND_BODY(dl_attr_request_kind_2, 2)
// 0x09a89748 dl_attr_request_kind_3
DL_REQUEST_KIND_BODY(dl_attr_request_kind_3, 3)

// The request fields: case-folded, at most 7 characters, read only while the feature switch is on.
#define DL_REQUEST_FIELD_BODY(F, FIELD)                                     \
  KIT_BODY(F) {                                                             \
    DL_MARKUP_ENTER(F);                                                     \
    if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) != 0) {             \
      KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1), ::game::download_task::markup::doc() + (FIELD), 8, 1); \
    }                                                                       \
    DL_MARKUP_LEAVE();                                                      \
    KIT_END();                                                              \
  }

// 0x09a89778 dl_attr_request_field_a
DL_REQUEST_FIELD_BODY(dl_attr_request_field_a, DL_DOC_STATE_REQUEST_FIELD_A)
// 0x09a897c0 dl_attr_request_field_b
DL_REQUEST_FIELD_BODY(dl_attr_request_field_b, DL_DOC_STATE_REQUEST_FIELD_B)

// 0x09a89808 dl_tag_request_end: in the building pass, the kind's prefix and the request text
// joined in the scratch text (cut to 255 characters) and handed to the screens as a kind-19 item.
KIT_BODY(dl_tag_request_end) {
  DL_MARKUP_ENTER(dl_tag_request_end);
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
    psp_store_u8(scratch(), 0);
    reg(R_V1) = psp_load_u8(doc() + DL_DOC_STATE_PARSER_BYTE_B);
    if (reg(R_V1) >= 1 && reg(R_V1) <= 3) {
      reg(R_A0) = scratch();
      reg(R_A1) = reg(R_V1) == 1 ? DL_REQUEST_PREFIX_1 : reg(R_V1) == 2 ? DL_REQUEST_PREFIX_2 : DL_REQUEST_PREFIX_3;
      KIT_CALL_NOADDR(1, eboot::strcpy);
    }
    // The joined text must stay inside the 256-byte scratch text: the request text is appended
    // as far as it fits.
    reg(R_A0) = scratch();
    KIT_CALL_NOADDR(2, eboot::strlen);
    reg(R_A0) = scratch() + reg(R_V0);
    reg(R_A1) = doc() + DL_DOC_STATE_REQUEST_TEXT;
    reg(R_A2) = kit::sub(255, reg(R_V0));
    KIT_CALL_NOADDR(3, eboot::strncpy);
    psp_store_u8(scratch() + 255, 0);
    reg(R_A0) = scratch();
    reg(R_A1) = psp_load_u8(doc() + DL_DOC_STATE_PARSER_BYTE_A);
    reg(R_A2) = doc() + DL_DOC_STATE_REQUEST_FIELD_A;
    reg(R_A3) = doc() + DL_DOC_STATE_REQUEST_FIELD_B;
    KIT_CALL_NOADDR(4, dl_open_kind19);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89cc0 dl_choice_entry_close: a0 entry text; an open entry handed on with it and closed.
constexpr kit::frame_layout CHOICE_ENTRY_CLOSE_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_choice_entry_close) {
  KIT_BEGIN(dl_choice_entry_close);
  KIT_FRAME_OPEN(CHOICE_ENTRY_CLOSE_FRAME);
  if (psp_load_u8(doc() + DL_DOC_STATE_OPTION_OPEN) != 0) {
    KIT_CALL_NOADDR(1, dl_choice_entry_add);
    psp_store_u8(doc() + DL_DOC_STATE_OPTION_OPEN, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The entry openers: an open entry closed with the run, a new one opened with its value cleared;
// dl_choice_entry_open also empties the run.
#define DL_CHOICE_ENTRY_OPEN_BODY(F, EMPTY_RUN)                  \
  KIT_BODY(F) {                                                  \
    DL_MARKUP_ENTER(F);                                          \
    reg(R_A0) = reg(R_S0);                                       \
    KIT_CALL_NOADDR(1, dl_choice_entry_close);                   \
    psp_store_u8(doc() + DL_DOC_STATE_OPTION_OPEN, 1);           \
    reg(R_A0) = doc() + DL_DOC_STATE_OPTION_VALUE;               \
    reg(R_A1) = 0;                                               \
    reg(R_A2) = ENTRY_VALUE_SIZE;                                \
    KIT_CALL_NOADDR(2, eboot::memset);                           \
    if (EMPTY_RUN) markup::drop_run(reg(R_S0));                  \
    DL_MARKUP_LEAVE();                                           \
    KIT_END();                                                   \
  }

// 0x09a89d00 dl_choice_entry_open
DL_CHOICE_ENTRY_OPEN_BODY(dl_choice_entry_open, true)
// 0x09a89d68 dl_choice_entry_begin
DL_CHOICE_ENTRY_OPEN_BODY(dl_choice_entry_begin, false)

// 0x09a89db0 dl_choice_entry_attr_value
DL_TEXT_ATTR_BODY(dl_choice_entry_attr_value, DL_DOC_STATE_OPTION_VALUE, 256, 0)

// 0x09a89df8 dl_choice_entry_end: the run handed on as the entry's text, open or not.
KIT_BODY(dl_choice_entry_end) {
  DL_MARKUP_ENTER(dl_choice_entry_end);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, dl_choice_entry_add);
  psp_store_u8(doc() + DL_DOC_STATE_OPTION_OPEN, 0);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// The list openers: an open list closed, the text before laid out, the name cleared;
// dl_choice_open also starts the list.
#define DL_CHOICE_OPEN_BODY(F, START)                            \
  KIT_BODY(F) {                                                  \
    DL_MARKUP_ENTER(F);                                          \
    reg(R_A1) = reg(R_S0);                                       \
    KIT_CALL_NOADDR(1, dl_choice_close_open);                    \
    KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), FLUSH); \
    reg(R_A0) = doc() + DL_DOC_STATE_LIST_NAME;                  \
    reg(R_A1) = 0;                                               \
    reg(R_A2) = LIST_NAME_SIZE;                                  \
    KIT_CALL_NOADDR(3, eboot::memset);                           \
    if (START) {                                                 \
      KIT_CALL_NOADDR(4, dl_choice_start_list);                  \
      psp_store_u8(doc() + DL_DOC_STATE_LIST_OPEN, 1);           \
    }                                                            \
    DL_MARKUP_LEAVE();                                           \
    KIT_END();                                                   \
  }

// 0x09a8a510 dl_choice_open
DL_CHOICE_OPEN_BODY(dl_choice_open, true)
// 0x09a8a578 dl_choice_begin
DL_CHOICE_OPEN_BODY(dl_choice_begin, false)

// 0x09a8a5c8 dl_choice_attr_name
DL_TEXT_ATTR_BODY(dl_choice_attr_name, DL_DOC_STATE_LIST_NAME, 256, 0)

// 0x09a8a5f8 dl_choice_start
KIT_BODY(dl_choice_start) {
  DL_MARKUP_ENTER(dl_choice_start);
  KIT_CALL_NOADDR(1, dl_choice_start_list);
  psp_store_u8(doc() + DL_DOC_STATE_LIST_OPEN, 1);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a628 dl_choice_close: the open entry closed with the run, the list laid out and closed,
// the entries' text kept off the page.
KIT_BODY(dl_choice_close) {
  DL_MARKUP_ENTER(dl_choice_close);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, dl_choice_entry_close);
  KIT_CALL_NOADDR(2, dl_choice_finish_layout);
  psp_store_u8(doc() + DL_DOC_STATE_LIST_OPEN, 0);
  markup::drop_run(reg(R_S0));
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89e28 dl_link_begin: no link, no prefix, no pushed levels, no extra value; the text
// before laid out.
KIT_BODY(dl_link_begin) {
  DL_MARKUP_ENTER(dl_link_begin);
  psp_store_u8(doc() + DL_DOC_STATE_LINK_STATE, 0);
  psp_store_u8(doc() + DL_DOC_STATE_LINK_PREFIX_ON, 0);
  psp_store_u8(doc() + DL_DOC_STATE_LINK_STYLE_COUNT, 0);
  psp_store_u8(doc() + DL_DOC_STATE_SECOND_LINK_TEXT, 0);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), FLUSH);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89e88 dl_link_attr_target: a target that begins with '#' is a place of the page (kind 1),
// any other a document (kind 2); an empty one changes nothing.
KIT_BODY(dl_link_attr_target) {
  DL_MARKUP_ENTER(dl_link_attr_target);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0);
  if (!DL_SCRATCH_EMPTY()) {
    reg(R_A1) = scratch();
    if (psp_load_u8(scratch()) == '#') {
      psp_store_u8(doc() + DL_DOC_STATE_LINK_STATE, 1);
      reg(R_A0) = doc() + DL_DOC_STATE_PLACE_TARGET;
    } else {
      psp_store_u8(doc() + DL_DOC_STATE_LINK_STATE, 2);
      reg(R_A0) = doc() + DL_DOC_STATE_DOC_TARGET;
    }
    KIT_CALL_NOADDR(2, eboot::strcpy);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89f30 dl_link_attr_anchor: a named position (kind 3) recorded where the layout stands.
KIT_BODY(dl_link_attr_anchor) {
  DL_MARKUP_ENTER(dl_link_attr_anchor);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0);
  if (!DL_SCRATCH_EMPTY()) {
    psp_store_u8(doc() + DL_DOC_STATE_LINK_STATE, 3);
    reg(R_A0) = scratch();
    KIT_CALL_NOADDR(2, dl_anchor_place);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a89fa0 dl_link_attr_flag: the link prefix on while the feature switch is on.
KIT_BODY(dl_link_attr_flag) {
  KIT_ENTER(dl_link_attr_flag);
  if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) != 0) psp_store_u8(doc() + DL_DOC_STATE_LINK_PREFIX_ON, 1);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09a89fd0 dl_link_attr_extra: the extra value, read only while the feature switch is on.
KIT_BODY(dl_link_attr_extra) {
  DL_MARKUP_ENTER(dl_link_attr_extra);
  if (psp_load_u8(doc() + DL_DOC_STATE_PARSER_SWITCH) != 0) {
    KIT_CALL_NOADDR_WITH(1, dl_read_value, kit::reg(R_S1),
                         ::game::download_task::markup::doc() + (DL_DOC_STATE_SECOND_LINK_TEXT), 16, 0);
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a020 dl_link_close: the link text without its trailing spaces laid out as the link, then
// the link ended.
KIT_BODY(dl_link_close) {
  DL_MARKUP_ENTER(dl_link_close);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::strlen);
  for (u32 n = reg(R_V0); n != 0 && psp_load_u8(reg(R_S0) + n - 1) == ' '; --n) psp_store_u8(reg(R_S0) + n - 1, 0);
  KIT_CALL_NOADDR_WITH(2, dl_layout_step, kit::reg(R_S0), FLUSH);
  psp_store_u8(doc() + DL_DOC_STATE_LINK_STATE, 0);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// The rule starts: the line before ended when it holds something, a 4-pixel rule without width.
#define DL_RULE_START()                                                 \
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED); \
  psp_store_u16(elem() + DL_RULE_ATTRS_BAR_HEIGHT, RULE_HEIGHT_MIN);    \
  psp_store_u16(elem() + DL_RULE_ATTRS_BAR_WIDTH, 0)

// 0x09a8a0a8 dl_rule_plain
KIT_BODY(dl_rule_plain) {
  DL_MARKUP_ENTER(dl_rule_plain);
  DL_RULE_START();
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(2, dl_rule_place);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a0f0 dl_rule_begin
KIT_BODY(dl_rule_begin) {
  DL_MARKUP_ENTER(dl_rule_begin);
  DL_RULE_START();
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a130 dl_rule_finish: the rule placed, with a width when one was given.
KIT_BODY(dl_rule_finish) {
  DL_MARKUP_ENTER(dl_rule_finish);
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED);
  reg(R_A0) = psp_load_u16(elem() + DL_RULE_ATTRS_BAR_WIDTH) != 0 ? 1 : 0;
  KIT_CALL_NOADDR(2, dl_rule_place);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a180 dl_rule_attr_height: at least 4.
KIT_BODY(dl_rule_attr_height) {
  DL_MARKUP_ENTER(dl_rule_attr_height);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_read_number);
  reg(R_V0) &= 0xFFFF;
  psp_store_u16(elem() + DL_RULE_ATTRS_BAR_HEIGHT, static_cast<u16>(reg(R_V0) < RULE_HEIGHT_MIN ? RULE_HEIGHT_MIN : reg(R_V0)));
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8a1d0 dl_rule_attr_width: a size (a percentage of the layout width, or pixels), at
// least 2; an empty value changes nothing.
KIT_BODY(dl_rule_attr_width) {
  DL_MARKUP_ENTER(dl_rule_attr_width);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0);
  if (!DL_SCRATCH_EMPTY()) {
    reg(R_A0) = scratch();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, dl_parse_size);
    reg(R_V0) &= 0xFFFF;
    psp_store_u16(elem() + DL_RULE_ATTRS_BAR_WIDTH, static_cast<u16>(reg(R_V0) < RULE_WIDTH_MIN ? RULE_WIDTH_MIN : reg(R_V0)));
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// The block openers' steps 1-5: an open choice list closed, the blocks an element of class 1 ends
// closed, the text before laid out, the attributes reset and a block of kind 1 pushed; v0 < 0
// when no block could be closed or pushed.
#define DL_BLOCK_OPEN_STEPS()                                          \
  reg(R_A1) = reg(R_S0);                                               \
  KIT_CALL_NOADDR(1, dl_choice_close_open);                            \
  reg(R_A0) = reg(R_S1);                                               \
  reg(R_A1) = reg(R_S0);                                               \
  reg(R_A2) = BLOCK_CLASS;                                             \
  KIT_CALL_NOADDR(2, dl_blocks_close_for);                             \
  if (kit::as_signed(reg(R_V0)) >= 0) {                                \
    KIT_CALL_NOADDR_WITH(3, dl_layout_step, kit::reg(R_S0), BREAK_IF_USED); \
    KIT_CALL_NOADDR(4, dl_block_attrs_reset);                          \
    reg(R_A0) = BLOCK_KIND;                                            \
    KIT_CALL_NOADDR(5, dl_doc_block_push);                             \
  }

// 0x09a8aea0 dl_tag_block_open: v0 = -1 when no block could be closed or pushed, else 0.
KIT_BODY(dl_tag_block_open) {
  DL_MARKUP_ENTER(dl_tag_block_open);
  DL_BLOCK_OPEN_STEPS();
  reg(R_V0) = kit::as_signed(reg(R_V0)) < 0 ? 0xFFFFFFFF : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8af10 dl_tag_block_open_setup: as dl_tag_block_open, then the block set up with the reset
// attributes; 0 whatever the set-up gave.
KIT_BODY(dl_tag_block_open_setup) {
  DL_MARKUP_ENTER(dl_tag_block_open_setup);
  DL_BLOCK_OPEN_STEPS();
  if (kit::as_signed(reg(R_V0)) < 0) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_FRAME_RETURN();
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(6, dl_block_setup);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8af98 dl_block_setup: the current block takes the element record's attributes (the blank
// latch cleared, the line metrics of its font, its geometry, its text recorded); v0 = the result
// of the block's completion. s0 the block.
constexpr kit::frame_layout BLOCK_SETUP_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(dl_block_setup) {
  KIT_BEGIN(dl_block_setup);
  KIT_FRAME_OPEN(BLOCK_SETUP_FRAME);
  reg(R_S0) = current_block();
  psp_store_u8(doc() + DL_DOC_STATE_RUN_START, 0);
  reg(R_A0) = psp_load_u8(reg(R_S0) + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(1, dl_line_metrics_select);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_block_apply_attrs);
  reg(R_A0) = elem() + DL_TABLE_ATTRS_BACKGROUND;
  KIT_CALL_NOADDR(3, dl_block_text_record);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, dl_block_finish);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The block attributes: the value read in every pass (the cursor moves past it), stored only in
// the measuring pass and when not empty. BASE gives the percentage base of the size.
#define DL_BLOCK_VALUE_READ()                                                    \
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1), ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0); \
  reg(R_V1) = (measuring() && !DL_SCRATCH_EMPTY()) ? 1 : 0

#define DL_BLOCK_SIZE_ATTR_BODY(F, FIELD, BASE)                   \
  KIT_BODY(F) {                                                   \
    DL_MARKUP_ENTER(F);                                           \
    DL_BLOCK_VALUE_READ();                                        \
    if (reg(R_V1) != 0) {                                         \
      reg(R_A0) = scratch();                                      \
      reg(R_A1) = (BASE);                                         \
      KIT_CALL_NOADDR(2, dl_parse_size);                          \
      psp_store_u16(elem() + (FIELD), static_cast<u16>(reg(R_V0))); \
    }                                                             \
    DL_MARKUP_LEAVE();                                            \
    KIT_END();                                                    \
  }

namespace {

// The width of the enclosing block, the base of a percentage width (0 without one).
u32 enclosing_width() {
  const u32 parent = psp_load_u32(current_block() + DL_BLOCK_PARENT);
  return parent != 0 ? psp_load_u16(parent + DL_BLOCK_WIDTH) : 0;
}

}  // namespace

// 0x09a8b0d8 dl_attr_block_num_a
DL_BLOCK_SIZE_ATTR_BODY(dl_attr_block_num_a, DL_TABLE_ATTRS_MARGIN, 0)
// 0x09a8b158 dl_attr_block_num_b
DL_BLOCK_SIZE_ATTR_BODY(dl_attr_block_num_b, DL_TABLE_ATTRS_SPACING, 0)
// 0x09a8b1d8 dl_attr_block_width
DL_BLOCK_SIZE_ATTR_BODY(dl_attr_block_width, DL_TABLE_ATTRS_WIDTH, enclosing_width())
// 0x09a8b298 dl_attr_block_height
DL_BLOCK_SIZE_ATTR_BODY(dl_attr_block_height, DL_TABLE_ATTRS_HEIGHT, 0)

// 0x09a8b318 dl_attr_block_colour_a: no colour is -1.
KIT_BODY(dl_attr_block_colour_a) {
  DL_MARKUP_ENTER(dl_attr_block_colour_a);
  DL_BLOCK_VALUE_READ();
  if (reg(R_V1) != 0) {
    reg(R_A0) = scratch();
    KIT_CALL_NOADDR(2, dl_parse_colour);
    psp_store_u32(elem() + DL_TABLE_ATTRS_COLOUR, reg(R_V0));
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8b398 dl_attr_block_colour_b: no colour is 0.
KIT_BODY(dl_attr_block_colour_b) {
  DL_MARKUP_ENTER(dl_attr_block_colour_b);
  DL_BLOCK_VALUE_READ();
  if (reg(R_V1) != 0) {
    reg(R_A0) = scratch();
    KIT_CALL_NOADDR(2, dl_parse_colour);
    psp_store_u32(elem() + DL_TABLE_ATTRS_SECOND_COLOUR, kit::as_signed(reg(R_V0)) < 0 ? 0 : reg(R_V0));
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8b010 dl_attr_block_frame: a word gives a frame of 2, a number n one of n + 1 (0 stays 0).
KIT_BODY(dl_attr_block_frame) {
  DL_MARKUP_ENTER(dl_attr_block_frame);
  DL_BLOCK_VALUE_READ();
  if (reg(R_V1) != 0) {
    if (psp_load_u8(scratch()) < '0' || psp_load_u8(scratch()) > '9') {
      psp_store_u8(elem() + DL_TABLE_ATTRS_BORDER, 2);
    } else {
      reg(R_A0) = scratch();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(2, dl_parse_size);
      reg(R_V0) &= 0xFF;
      psp_store_u8(elem() + DL_TABLE_ATTRS_BORDER, static_cast<u8>(reg(R_V0) != 0 ? reg(R_V0) + 1 : 0));
    }
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8b438 dl_attr_block_text: the block text, in every pass, not cleared first.
DL_TEXT_ATTR_BODY(dl_attr_block_text, DL_DOC_STATE_SCRATCH + DL_TABLE_ATTRS_BACKGROUND, 256, 0)

// 0x09a8aa30 dl_tag_align_begin: a new alignment entry (0) while the stack has room; the depth
// counts every start.
KIT_BODY(dl_tag_align_begin) {
  DL_MARKUP_ENTER(dl_tag_align_begin);
  {
    const u32 d = psp_load_u8(doc() + DL_DOC_STATE_ANCHOR_SEARCH);
    if (d < ALIGN_ENTRIES) psp_store_u8(doc() + DL_DOC_STATE_ALIGN_STACK + d, 0);
    psp_store_u8(doc() + DL_DOC_STATE_ANCHOR_SEARCH, static_cast<u8>(d + 1));
  }
  KIT_CALL_NOADDR_WITH(1, dl_layout_step, kit::reg(R_S0), FLUSH);
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8aaa0 dl_attr_align: the top entry's alignment by keyword; centring opens a centred region
// in the current block (at most 15) and places a nested pen again.
KIT_BODY(dl_attr_align) {
  DL_MARKUP_ENTER(dl_attr_align);
  KIT_CALL_NOADDR_WITH(1, dl_read_value_cleared, kit::reg(R_S1),
                       ::game::download_task::markup::doc() + (DL_DOC_STATE_TOKEN_BUFFER), 256, 0);
  reg(R_V1) = psp_load_u8(doc() + DL_DOC_STATE_ANCHOR_SEARCH);
  if (!DL_SCRATCH_EMPTY() && reg(R_V1) != 0 && reg(R_V1) <= ALIGN_ENTRIES) {
    reg(R_A0) = scratch();
    reg(R_A1) = DL_HALIGN_KEYWORDS;
    reg(R_A2) = ALIGN_KEYWORDS;
    KIT_CALL_NOADDR(2, dl_keyword_value);
    psp_store_u8(doc() + DL_DOC_STATE_ALIGN_STACK + psp_load_u8(doc() + DL_DOC_STATE_ANCHOR_SEARCH) - 1,
                 static_cast<u8>(reg(R_V0)));
    if ((reg(R_V0) & 0xFF) == ALIGN_CENTRE) {
      if ((psp_load_u8(current_block() + DL_BLOCK_CENTRING) >> 4) < 15)
        psp_store_u8(current_block() + DL_BLOCK_CENTRING,
                     static_cast<u8>(psp_load_u8(current_block() + DL_BLOCK_CENTRING) + CENTRING_STEP));
      if (psp_load_u8(doc() + DL_DOC_STATE_OPEN_DEPTH) != 0) {
        reg(R_A0) = doc() + DL_DOC_STATE_CELL_CURSOR;
        KIT_CALL_NOADDR(3, dl_doc_block_place);
      }
    }
  }
  DL_MARKUP_LEAVE();
  KIT_END();
}

// 0x09a8abf0 dl_tag_align_end: the top entry popped, a centred one closing its region; an end
// with nothing open clears the block's count of centred regions.
KIT_BODY(dl_tag_align_end) {
  KIT_ENTER(dl_tag_align_end);
  const u32 d = doc(), block = current_block();
  const u32 depth = psp_load_u8(d + DL_DOC_STATE_ANCHOR_SEARCH);
  const u32 centring = psp_load_u8(block + DL_BLOCK_CENTRING);
  if (depth == 0) {
    psp_store_u8(block + DL_BLOCK_CENTRING, static_cast<u8>(centring & 0x0F));
  } else {
    psp_store_u8(d + DL_DOC_STATE_ANCHOR_SEARCH, static_cast<u8>(depth - 1));
    if (depth - 1 < ALIGN_ENTRIES && psp_load_u8(d + DL_DOC_STATE_ALIGN_STACK + depth - 1) == ALIGN_CENTRE &&
        (centring >> 4) != 0)
      psp_store_u8(block + DL_BLOCK_CENTRING, static_cast<u8>(centring - CENTRING_STEP));
  }
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::download_task
