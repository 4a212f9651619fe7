// Attribute texts of the download document: the character entities of the overlay's small table
// decoded in place, the settings block's double-quoted values read from the document text, and
// the numbers of a comma-separated list. Runs on the thread that builds the document.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }

constexpr u32 ENTITY_NAMES = 9;
constexpr u32 LIST_END = 255;  // a list index that reaches this ends the list

}  // namespace

// 0x09a884a8 dl_entity_decode: a0 a text, each known entity replaced by its character in place.
// The search (0x09a884d8), the name loop (0x09a884e8), the shift down over the name (0x09a88530),
// the next name (0x09a88550) and the next search (0x09a8855c) are its loops. 32-byte frame: s0
// (the entity's opener) +12, s1 (the name index) +16, s2 (the name) +20, s3 (its length) +24,
// ra +28; t0/t1 the shift's source and destination.
constexpr kit::frame_layout DL_ENTITY_DECODE_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(dl_entity_decode, inner(0x09a884d8), inner(0x09a884e8), inner(0x09a88530), inner(0x09a88550),
            inner(0x09a8855c));
KIT_BODY(dl_entity_decode) {
  KIT_BEGIN(dl_entity_decode);
  KIT_FRAME_OPEN(DL_ENTITY_DECODE_FRAME);
  reg(R_A1) = DL_ENTITY_OPENER;
  KIT_CALL_NOADDR(1, eboot::strstr);
  reg(R_S0) = reg(R_V0);
search:
  KIT_LABEL(0x09a884d8);
  if (reg(R_S0) == 0) goto leave;
  reg(R_S1) = 0;
names:
  KIT_LABEL(0x09a884e8);
  if (reg(R_S1) >= ENTITY_NAMES) goto next_search;
  reg(R_S2) = psp_load_u32(DL_ENTITY_NAMES + 4 * reg(R_S1));
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::strlen);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S0) + 1;
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(3, eboot::strncmp);
  if (reg(R_V0) != 0) goto next_name;
  psp_store_u8(reg(R_S0), psp_load_u8(DL_ENTITY_CHARS + reg(R_S1)));
  reg(R_T0) = kit::add(kit::add(reg(R_S0), 1), reg(R_S3));
  reg(R_T1) = kit::add(reg(R_S0), 1);
shift:
  KIT_LABEL(0x09a88530);  // the rest of the text, with its NUL, over the name
  psp_store_u8(reg(R_T1), psp_load_u8(reg(R_T0)));
  reg(R_T0) = kit::add(reg(R_T0), 1);
  reg(R_T1) = kit::add(reg(R_T1), 1);
  if (psp_load_u8(reg(R_T1) - 1) != 0) goto shift;
  goto next_search;
next_name:
  KIT_LABEL(0x09a88550);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  goto names;
next_search:
  KIT_LABEL(0x09a8855c);  // on after the entity, or after an opener that began no known name
  reg(R_A0) = kit::add(reg(R_S0), 1);
  reg(R_A1) = DL_ENTITY_OPENER;
  KIT_CALL_NOADDR(4, eboot::strstr);
  reg(R_S0) = reg(R_V0);
  goto search;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a869d8 dl_doc_read_quoted: a0 the destination, a1 its capacity (signed) -> 0 with the next
// double-quoted value of the document text stored (at most capacity - 1 characters and a NUL)
// and the cursor past its closing quote; 1 when a '<' comes before the opening quote; -1 when the
// text ends first. Line breaks are dropped.
KIT_BODY(dl_doc_read_quoted) {
  KIT_ENTER(dl_doc_read_quoted);
  u32 p = psp_load_u32(doc() + DL_DOC_STATE_READ_POINTER);
  u32 dest = reg(R_A0);
  u32 stored = 0;
  bool inside = false;
  reg(R_V0) = 0xFFFFFFFFu;
  for (u32 c; (c = psp_load_u8(p)) != 0; p = kit::add(p, 1)) {
    if (c == '\r' || c == '\n') continue;
    if (!inside) {
      if (c == '"') {
        inside = true;
      } else if (c == '<') {
        reg(R_V0) = 1;
        break;
      }
      continue;
    }
    if (c == '"') {
      psp_store_u8(dest, 0);
      psp_store_u32(doc() + DL_DOC_STATE_READ_POINTER, kit::add(p, 1));
      reg(R_V0) = 0;
      break;
    }
    if (kit::slt(reg(R_A1), kit::add(stored, 2)) == 0) {
      psp_store_u8(dest, c);
      dest = kit::add(dest, 1);
      stored = kit::add(stored, 1);
    }
  }
  KIT_RETURN();
}

// 0x09a86ac8 dl_parse_list_int: a0 the position word (a signed index, advanced), a1 the text ->
// the next number of a comma-separated list, its digits taken as code - 48 unchecked.
KIT_BODY(dl_parse_list_int) {
  KIT_ENTER(dl_parse_list_int);
  const u32 at = reg(R_A0);
  const u32 s = reg(R_A1);
  bool negative = false;
  u32 v = 0;
  if (psp_load_u8(kit::add(s, psp_load_u32(at))) == '-') {
    psp_store_u32(at, kit::add(psp_load_u32(at), 1));
    negative = true;
  }
  if (kit::slt(psp_load_u32(at), LIST_END) == 0) {
    psp_store_u32(at, kit::add(psp_load_u32(at), 1));
  } else {
    for (;;) {
      const u32 c = psp_load_u8(kit::add(s, psp_load_u32(at)));
      if (c == '"' || c == 0) break;
      psp_store_u32(at, kit::add(psp_load_u32(at), 1));
      if (c == ',') break;
      v = kit::add(kit::mul(v, 10), kit::sub(c, '0'));
      if (psp_load_u32(at) == LIST_END) {
        psp_store_u32(at, kit::add(psp_load_u32(at), 1));
        break;
      }
    }
  }
  reg(R_V0) = negative ? kit::neg(v) : v;
  KIT_RETURN();
}

}  // namespace game::download_task
