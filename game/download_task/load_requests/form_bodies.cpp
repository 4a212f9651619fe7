// The bodies of a form submission: the URL-encoded form text (name=value pairs joined by '&', the
// names and values converted to EUC-JP for a page that was EUC-JP) and the upload body of text and
// data parts. Every addition that does not fit is refused whole. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 FORM_TEXT_SIZE = 0x1000;
constexpr u32 FIELD_LIMIT = 256;
constexpr u32 UPLOAD_SIZE = 0x8400;
constexpr u32 TEXT_PART_RESERVE = 52;
constexpr u32 DATA_PART_RESERVE = 103;
constexpr u32 REFUSED = 0xFFFFFFFF;

// dl_form_add_field's 304-byte frame (ours): the work area +16..+271, s0 +272 (the name), s1 +276
// (the value), s2 +280 (the text's length), s3 +284 (the name's length, then the value's offset),
// ra +288, +292 the length before the field.
constexpr u32 WORK = 16;
constexpr u32 FIELD_START = 292;

void put(u32 offset, u32 byte) { psp_store_u8(DL_FORM_TEXT + offset, static_cast<u8>(byte)); }

}  // namespace

// 0x09a66a60 dl_form_add_field: a0 name, a1 value; v0 = the new length of the form text, or -1
// (nothing written) when the raw name and value do not fit or either has 256 characters or more.
constexpr kit::frame_layout DL_FORM_ADD_FIELD_FRAME{
    304, {{R_RA, 288}, {R_S3, 284}, {R_S2, 280}, {R_S1, 276}, {R_S0, 272}}};
KIT_BODY(dl_form_add_field) {
  KIT_BEGIN(dl_form_add_field);
  KIT_FRAME_OPEN(DL_FORM_ADD_FIELD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = DL_FORM_TEXT;
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::strlen);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::strlen);
  if (kit::add(kit::add(reg(R_S2), reg(R_S3)), kit::add(reg(R_V0), 2)) >= FORM_TEXT_SIZE || reg(R_V0) >= FIELD_LIMIT ||
      reg(R_S3) >= FIELD_LIMIT) {
    reg(R_V0) = REFUSED;
    goto out;
  }
  psp_store_u32(reg(R_SP) + FIELD_START, reg(R_S2));
  if (reg(R_S2) != 0) {
    put(reg(R_S2), '&');
    put(reg(R_S2) + 1, 0);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  KIT_CALL_NOADDR(4, dl_hist_current_tag);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = DL_LIST_NODE_TAG_EUC;
  KIT_CALL_NOADDR(5, dl_flags_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = DL_FORM_TEXT + reg(R_S2);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(6, eboot::memcpy);
    put(reg(R_S2) + reg(R_S3), '=');
    put(reg(R_S2) + reg(R_S3) + 1, 0);
    reg(R_S3) = reg(R_S2) + reg(R_S3) + 1;
  } else {
    reg(R_A0) = reg(R_SP) + WORK;
    reg(R_A1) = 0;
    reg(R_A2) = FIELD_LIMIT;
    KIT_CALL_NOADDR(7, eboot::memset);
    reg(R_A0) = reg(R_SP) + WORK;
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = FIELD_LIMIT - 1;
    KIT_CALL_NOADDR(8, eboot::strncpy);
    reg(R_A0) = reg(R_SP) + WORK;
    reg(R_A1) = FIELD_LIMIT;
    KIT_CALL_NOADDR(9, dl_sjis_to_euc);
    reg(R_A0) = DL_FORM_TEXT + reg(R_S2);
    reg(R_A1) = reg(R_SP) + WORK;
    reg(R_A2) = FORM_TEXT_SIZE - reg(R_S2);
    KIT_CALL_NOADDR(10, dl_url_encode);
    // The encoded name may fill the text to its end: then the '=' and its terminator do not fit,
    // and the field is taken back whole.
    if (kit::add(kit::add(reg(R_S2), reg(R_V0)), 2) > FORM_TEXT_SIZE) {
      put(psp_load_u32(reg(R_SP) + FIELD_START), 0);
      reg(R_V0) = REFUSED;
      goto out;
    }
    put(reg(R_S2) + reg(R_V0), '=');
    put(reg(R_S2) + reg(R_V0) + 1, 0);
    reg(R_S3) = reg(R_S2) + reg(R_V0) + 1;
    reg(R_A0) = reg(R_SP) + WORK;
    reg(R_A1) = 0;
    reg(R_A2) = FIELD_LIMIT;
    KIT_CALL_NOADDR(11, eboot::memset);
    reg(R_A0) = reg(R_SP) + WORK;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = FIELD_LIMIT - 1;
    KIT_CALL_NOADDR(12, eboot::strncpy);
    reg(R_A0) = reg(R_SP) + WORK;
    reg(R_A1) = FIELD_LIMIT;
    KIT_CALL_NOADDR(13, dl_sjis_to_euc);
    reg(R_S1) = reg(R_SP) + WORK;
  }
  reg(R_A0) = DL_FORM_TEXT + reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = FORM_TEXT_SIZE - reg(R_S3);
  KIT_CALL_NOADDR(14, dl_url_encode);
  put(reg(R_S3) + reg(R_V0), 0);
  reg(R_V0) = kit::add(reg(R_S3), reg(R_V0));
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The upload adders' room test: the variable strings and data with the part's reserve, and never
// less than the format's and the shared string's own length with the terminator, so that no part
// can be written past the area whatever the formats hold. s2 holds the sum so far.
#define DL_UPLOAD_FITS(N, FORMAT, RESERVE, EXTRA)                                    \
  reg(R_A0) = (FORMAT);                                                              \
  KIT_CALL_NOADDR(N##1, eboot::strlen);                                              \
  reg(R_S2) = reg(R_V0);                                                             \
  reg(R_A0) = DL_UPLOAD_BOUNDARY;                                                    \
  KIT_CALL_NOADDR(N##2, eboot::strlen);                                              \
  reg(R_S2) = kit::add(kit::add(reg(R_S2), reg(R_V0)), 1);                           \
  if (reg(R_S2) < (RESERVE)) reg(R_S2) = (RESERVE);                                  \
  reg(R_S2) = kit::add(kit::add(reg(R_S2), (EXTRA)), psp_load_u32(DL_UPLOAD_LENGTH)); \
  reg(R_A0) = reg(R_S0);                                                             \
  KIT_CALL_NOADDR(N##3, eboot::strlen);                                              \
  reg(R_S2) = kit::add(reg(R_S2), reg(R_V0));                                        \
  reg(R_A0) = reg(R_S1);                                                             \
  KIT_CALL_NOADDR(N##4, eboot::strlen);                                              \
  reg(R_S2) = kit::add(reg(R_S2), reg(R_V0))

// 0x09a66c68 dl_upload_add_text: a0 name, a1 value; a text part appended; v0 = the new upload
// length, or -1 when it does not fit. 16-byte frame (ours): s0 +0 (the name), s1 +4 (the value),
// s2 +8 (the size test), ra +12.
constexpr kit::frame_layout DL_UPLOAD_ADD_TEXT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_upload_add_text) {
  KIT_BEGIN(dl_upload_add_text);
  KIT_FRAME_OPEN(DL_UPLOAD_ADD_TEXT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  DL_UPLOAD_FITS(1, DL_FMT_UPLOAD_TEXT, TEXT_PART_RESERVE, 0);
  if (reg(R_S2) > UPLOAD_SIZE) {
    reg(R_V0) = REFUSED;
  } else {
    reg(R_A0) = DL_UPLOAD_BODY + psp_load_u32(DL_UPLOAD_LENGTH);
    reg(R_A1) = DL_FMT_UPLOAD_TEXT;
    reg(R_A2) = DL_UPLOAD_BOUNDARY;
    reg(R_A3) = reg(R_S0);
    reg(R_T0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::sprintf);
    psp_store_u32(DL_UPLOAD_LENGTH, kit::add(psp_load_u32(DL_UPLOAD_LENGTH), reg(R_V0)));
    reg(R_V0) = psp_load_u32(DL_UPLOAD_LENGTH);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a66d10 dl_upload_add_data: a0 data, a1 its length, a2 name, a3 second string; a data part
// (its header, then the raw bytes) appended; v0 = the new upload length, or -1 when it does not
// fit. 32-byte frame (ours): s0 +0 (the name), s1 +4 (the second string), s2 +8 (the size test),
// s3 +12 (the data), s4 +16 (its length), ra +20.
constexpr kit::frame_layout DL_UPLOAD_ADD_DATA_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_upload_add_data) {
  KIT_BEGIN(dl_upload_add_data);
  KIT_FRAME_OPEN(DL_UPLOAD_ADD_DATA_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  DL_UPLOAD_FITS(1, DL_FMT_UPLOAD_DATA, DATA_PART_RESERVE, reg(R_S4));
  if (reg(R_S2) > UPLOAD_SIZE || reg(R_S4) > UPLOAD_SIZE) {
    reg(R_V0) = REFUSED;
  } else {
    reg(R_A0) = DL_UPLOAD_BODY + psp_load_u32(DL_UPLOAD_LENGTH);
    reg(R_A1) = DL_FMT_UPLOAD_DATA;
    reg(R_A2) = DL_UPLOAD_BOUNDARY;
    reg(R_A3) = reg(R_S0);
    reg(R_T0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::sprintf);
    psp_store_u32(DL_UPLOAD_LENGTH, kit::add(psp_load_u32(DL_UPLOAD_LENGTH), reg(R_V0)));
    reg(R_A0) = DL_UPLOAD_BODY + psp_load_u32(DL_UPLOAD_LENGTH);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(3, eboot::memcpy);
    psp_store_u32(DL_UPLOAD_LENGTH, kit::add(psp_load_u32(DL_UPLOAD_LENGTH), reg(R_S4)));
    reg(R_V0) = psp_load_u32(DL_UPLOAD_LENGTH);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
