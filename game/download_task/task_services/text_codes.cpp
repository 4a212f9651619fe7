// The download task's text codes: Shift_JIS <-> EUC-JP by character and in place in a bounded
// buffer, the file kind of a URL's extension, the form encoding of request fields, and the
// console token (the console identifier with two byte sums, twice XORed with key bytes, as
// Base64). The in-place converters keep their loop counters in caller-saved registers across
// their call of sjis_to_euc_char, a leaf that writes only v0. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/eboot/adhoc_layer/conn_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 KATAKANA_FIRST = 0xA0, KATAKANA_END = 0xE0, EUC_KATAKANA_FIRST = 0x8EA1, EUC_KATAKANA_END = 0x8EFF;
constexpr u32 UNDERSCORE = '_';

// The converters' 16-byte frame: s0 (the size) +4, s1 (the buffer) +8, ra +12.
constexpr u32 CONV_FRAME = 16, CONV_S0 = 4, CONV_S1 = 8, CONV_RA = 12;

// JIS row and cell (bit 7 of each byte ignored) to a Shift_JIS pair.
u32 euc_to_sjis(u32 code) {
  const u32 f = (code >> 8) & 0x7F, s = code & 0x7F;
  u32 t = kit::add(s, (f & 1) == 0 ? 0x7D : 0x1F);
  if (t >= 0x7F) t = kit::add(t, 1);
  u32 r = kit::add(kit::srl(kit::sub(f, 0x21), 1), 0x81);
  if (r >= 0xA0) r = kit::add(r, 0x40);
  return kit::sll(r, 8) | t;
}

// dl_url_file_type's frame (chosen here): the name +0, the end of its path +4, ra +12.
constexpr u32 KIND_FRAME = 16, KIND_NAME = 0, KIND_END = 4, KIND_RA = 12;

struct Extension {
  const char* letters;
  u32 kind;
};
// In the order they are tried.
constexpr Extension EXTENSIONS[] = {{"png", 2}, {"bmp", 3}, {"gif", 5}, {"jpg", 6},   {"htm", 1},
                                    {"jpeg", 6}, {"html", 1}, {"mmbbin", 4}};

bool extension_is(u32 at, const char* letters) {
  for (u32 i = 0; letters[i] != 0; ++i) {
    const u32 c = psp_load_u8(at + i), lower = static_cast<u8>(letters[i]);
    if (c != lower && c != lower - 32) return false;
  }
  return true;
}

// dl_make_console_token's 544-byte frame.
constexpr u32 TOKEN_FRAME = 544, TOKEN_S0 = 12, TOKEN_S1 = 16, TOKEN_S2 = 20, TOKEN_S3 = 24, TOKEN_RA = 28,
              TOKEN_W2 = 32, TOKEN_W1 = 288, WORK_BYTES = 256;

u32 console_id_len() { return psp_load_u32(NET_CONSOLE_ID); }

}  // namespace

// 0x09a95030 sjis_to_euc_char
KIT_BODY(sjis_to_euc_char) {
  KIT_ENTER(sjis_to_euc_char);
  const u32 f = (reg(R_A0) >> 8) & 0xFF, s = reg(R_A0) & 0xFF;
  u32 r = kit::add(kit::mul(kit::sub(f, f < 0xA0 ? 0x71 : 0xB1), 2), 1), t;
  if (s >= 0x9E) {
    t = kit::sub(s, 0x7E);
    r = kit::add(r, 1);
  } else {
    t = kit::sub(s, s < 0x80 ? 0x1F : 0x20);
  }
  t |= 0x80;
  r |= 0x80;
  if (t == 0xA0) {
    t = 0xFE;
    r = kit::sub(r, 1);
  }
  reg(R_V0) = kit::sll(r, 8) | t;
  KIT_RETURN();
}

// 0x09a950a0 euc_to_sjis_char
KIT_BODY(euc_to_sjis_char) {
  KIT_ENTER(euc_to_sjis_char);
  reg(R_V0) = euc_to_sjis(reg(R_A0));
  KIT_RETURN();
}

// A unit of PLACES bytes fits when write index + PLACES stays within size - 1 (s0 - 1).
#define FITS(WRITE, PLACES) !kit::slt(kit::sub(reg(R_S0), 1), kit::add(reg(WRITE), PLACES))

constexpr kit::frame_layout CONV_LAYOUT{CONV_FRAME, {{R_RA, CONV_RA}, {R_S1, CONV_S1}, {R_S0, CONV_S0}}};

#define CONV_CLOSE(TERMINATE, STORE, RESTORE, WRITE) \
  KIT_LABEL(TERMINATE);                              \
  reg(R_V1) = kit::add(reg(R_S1), reg(WRITE));       \
  KIT_LABEL(STORE);                                  \
  psp_store_u8(reg(R_V1), 0);                        \
restore:                                             \
  KIT_LABEL(RESTORE);                                \
  KIT_FRAME_RETURN()

// 0x09a95100 sjis_to_euc_inplace
// Loop registers: t0 the read index, t1 the byte read, a3 the write index, a2 the length.
KIT_ENTRIES(sjis_to_euc_inplace, inner(0x09a9513c), inner(0x09a951f8), inner(0x09a951fc), inner(0x09a95200));
KIT_BODY(sjis_to_euc_inplace) {
  KIT_BEGIN(sjis_to_euc_inplace);
  KIT_FRAME_OPEN(CONV_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!kit::slt(0, kit::sub(reg(R_S0), 1))) goto restore;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_A2) = reg(R_V0);
  reg(R_T0) = 0;
  reg(R_A3) = 0;
  KIT_LABEL(0x09a9513c);
  while (kit::slt(reg(R_T0), reg(R_A2))) {
    reg(R_T1) = kit::add(reg(R_S1), reg(R_T0));
    {
      const u32 c = psp_load_u8(reg(R_T1));
      if (c < 0x80 || (c >= KATAKANA_FIRST && c < KATAKANA_END)) {
        // Half-width katakana have no two-byte form here: they become underscores.
        if (!FITS(R_A3, 1)) break;
        psp_store_u8(kit::add(reg(R_S1), reg(R_A3)), c < 0x80 ? c : UNDERSCORE);
        reg(R_A3) = kit::add(reg(R_A3), 1);
        reg(R_T0) = kit::add(reg(R_T0), 1);
        continue;
      }
      if (!FITS(R_A3, 2)) break;
      reg(R_A0) = (c << 8) | psp_load_u8(reg(R_T1) + 1);
      reg(R_T0) = kit::add(reg(R_T0), 1);
    }
    KIT_CALL_NOADDR(2, sjis_to_euc_char);
    psp_store_u8(kit::add(reg(R_S1), reg(R_A3)), (reg(R_V0) >> 8) & 0xFF);
    psp_store_u8(kit::add(reg(R_S1), kit::add(reg(R_A3), 1)), reg(R_V0) & 0xFF);
    reg(R_A3) = kit::add(reg(R_A3), 2);
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
  CONV_CLOSE(0x09a951f8, 0x09a951fc, 0x09a95200, R_A3);
  KIT_END();
}

// 0x09a95218 euc_to_sjis_inplace
// Loop registers: a3 the read index, v1 the byte read, a2 the write index, a1 the length.
KIT_ENTRIES(euc_to_sjis_inplace, inner(0x09a95254), inner(0x09a95314), inner(0x09a95318), inner(0x09a9531c));
KIT_BODY(euc_to_sjis_inplace) {
  KIT_BEGIN(euc_to_sjis_inplace);
  KIT_FRAME_OPEN(CONV_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!kit::slt(0, kit::sub(reg(R_S0), 1))) goto restore;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::strlen);
  reg(R_A1) = reg(R_V0);
  reg(R_A3) = 0;
  reg(R_A2) = 0;
  KIT_LABEL(0x09a95254);
  while (kit::slt(reg(R_A3), reg(R_A1))) {
    reg(R_V1) = kit::add(reg(R_S1), reg(R_A3));
    const u32 c = psp_load_u8(reg(R_V1));
    const u32 at = kit::add(reg(R_S1), reg(R_A2));
    if (c < 0x80) {
      if (!FITS(R_A2, 1)) break;
      psp_store_u8(at, c);
      reg(R_A2) = kit::add(reg(R_A2), 1);
    } else {
      const u32 unit = (c << 8) | psp_load_u8(reg(R_V1) + 1);
      reg(R_A3) = kit::add(reg(R_A3), 1);
      if (unit >= EUC_KATAKANA_FIRST && unit < EUC_KATAKANA_END) {
        if (!FITS(R_A2, 1)) break;
        psp_store_u8(at, unit & 0xFF);
        reg(R_A2) = kit::add(reg(R_A2), 1);
      } else {
        if (!FITS(R_A2, 2)) break;
        const u32 sjis = euc_to_sjis(unit);
        psp_store_u8(at, (sjis >> 8) & 0xFF);
        psp_store_u8(kit::add(at, 1), sjis & 0xFF);
        reg(R_A2) = kit::add(reg(R_A2), 2);
      }
    }
    reg(R_A3) = kit::add(reg(R_A3), 1);
  }
  CONV_CLOSE(0x09a95314, 0x09a95318, 0x09a9531c, R_A2);
  KIT_END();
}

// 0x09a94ad0 dl_url_file_type
constexpr kit::frame_layout DL_URL_FILE_TYPE_FRAME{KIND_FRAME, {{R_RA, KIND_RA}}};
KIT_BODY(dl_url_file_type) {
  KIT_BEGIN(dl_url_file_type);
  KIT_FRAME_OPEN(DL_URL_FILE_TYPE_FRAME);
  psp_store_u32(reg(R_SP) + KIND_NAME, reg(R_A0));
  KIT_CALL_NOADDR(1, url_find_query);
  psp_store_u32(reg(R_SP) + KIND_END, reg(R_V0));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_SP) + KIND_NAME);
  KIT_CALL_NOADDR(2, url_find_extension);
  {
    u32 kind = 0;
    if (reg(R_V0) != 0) {
      const u32 first = kit::add(reg(R_V0), 1);
      const u32 length = kit::sub(psp_load_u32(reg(R_SP) + KIND_END), first);
      for (const Extension& e : EXTENSIONS) {
        if (__builtin_strlen(e.letters) == length && extension_is(first, e.letters)) {
          kind = e.kind;
          break;
        }
      }
    }
    reg(R_V0) = kind;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94ee0 url_form_encode
// The step's registers: t7 the byte, t2 = (t7 < 'a'), v0 the count, t1 size - 1, a0 the write
// and a1 the read address, t3 the hex digits and the characters t0 '.', a3 '-', a2 '_', v1 ' ',
// t4 '%', t6 '+'.
KIT_ENTRIES(url_form_encode, inner(0x09a94f24), inner(0x09a95028));
KIT_BODY(url_form_encode) {
  KIT_BEGIN(url_form_encode);
  reg(R_V0) = 0;
  reg(R_T1) = kit::sub(reg(R_A2), 1);
  if (!kit::slt(0, reg(R_T1))) goto done;
  reg(R_T7) = psp_load_u8(reg(R_A1));
  if (reg(R_T7) != 0) {
    reg(R_T3) = DL_HEX_DIGITS;
    reg(R_T0) = '.';
    reg(R_A3) = '-';
    reg(R_A2) = '_';
    reg(R_V1) = ' ';
    reg(R_T4) = '%';
    reg(R_T6) = '+';
    do {
      reg(R_T2) = reg(R_T7) < 'a' ? 1 : 0;
      KIT_LABEL(0x09a94f24);
      {
        const u32 c = reg(R_T7);
        const bool plain = (reg(R_T2) == 0 && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == reg(R_T0) || c == reg(R_A3) || c == reg(R_A2);
        const u32 places = plain || c == reg(R_V1) ? 1 : 3;
        if (kit::slt(reg(R_T1), kit::add(reg(R_V0), places))) break;
        if (plain) {
          psp_store_u8(reg(R_A0), c);
        } else if (c == reg(R_V1)) {
          psp_store_u8(reg(R_A0), reg(R_T6));
        } else {
          psp_store_u8(reg(R_A0), reg(R_T4));
          psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_T3) + (c >> 4)));
          psp_store_u8(reg(R_A0) + 2, psp_load_u8(reg(R_T3) + (c & 0x0F)));
        }
        reg(R_A0) = kit::add(reg(R_A0), places);
        reg(R_V0) = kit::add(reg(R_V0), places);
      }
      reg(R_A1) = kit::add(reg(R_A1), 1);
      reg(R_T7) = psp_load_u8(reg(R_A1));
    } while (reg(R_T7) != 0);
  }
  psp_store_u8(reg(R_A0), 0);
done:
  KIT_LABEL(0x09a95028);
  KIT_RETURN();
  KIT_END();
}

// 0x09a95330 base64_encode
KIT_ENTRIES(base64_encode, inner(0x09a9534c), inner(0x09a95398), inner(0x09a953e4));
KIT_BODY(base64_encode) {
  KIT_BEGIN(base64_encode);
  reg(R_V0) = 0;
  if (!kit::slt(0, reg(R_A2))) goto done;
  reg(R_T1) = DL_BASE64_ALPHABET;
  reg(R_V1) = '=';
  reg(R_T2) = 18;
  reg(R_T0) = psp_load_u8(reg(R_A0));
  for (;;) {
    KIT_LABEL(0x09a9534c);  // a group of up to three bytes
    reg(R_T5) = reg(R_T0) << 16;
    reg(R_T4) = 8;
    if (kit::slt(1, reg(R_A2))) {
      reg(R_T5) |= psp_load_u8(reg(R_A0) + 1) << 8;
      reg(R_T4) = 16;
    }
    if (kit::slt(2, reg(R_A2))) {
      reg(R_T5) |= psp_load_u8(reg(R_A0) + 2);
      reg(R_T4) = 24;
    }
    reg(R_T3) = reg(R_T2);
    do {
      KIT_LABEL(0x09a95398);  // one character of the group
      psp_store_u8(reg(R_A1), kit::slt(0, reg(R_T4))
                                  ? psp_load_u8(reg(R_T1) + (kit::srl(reg(R_T5), reg(R_T3)) & 0x3F))
                                  : reg(R_V1));
      reg(R_A1) = kit::add(reg(R_A1), 1);
      reg(R_T4) = kit::sub(reg(R_T4), 6);
      reg(R_V0) = kit::add(reg(R_V0), 1);
      reg(R_A3) = kit::sub(reg(R_A3), 1);
      if (reg(R_A3) == 0) goto done;
      reg(R_T3) = kit::sub(reg(R_T3), 6);
    } while (!kit::slt(reg(R_T3), 0));
    reg(R_A0) = kit::add(reg(R_A0), 3);
    reg(R_A2) = kit::sub(reg(R_A2), 3);
    if (!kit::slt(0, reg(R_A2))) break;
    reg(R_T0) = psp_load_u8(reg(R_A0));
  }
done:
  KIT_LABEL(0x09a953e4);
  KIT_RETURN();
  KIT_END();
}

// Runs BODY over the indexes 0 .. count - 1 in v1 (count in a3): eight-byte steps first (from a
// count of 9, while the index stays below the count less 8), then single-byte steps.
#define STEPPED(EIGHT, CHANGE, SINGLE, BODY)                        \
  reg(R_V1) = 0;                                                    \
  if (kit::slt(8, reg(R_A3))) {                                     \
    do {                                                            \
      KIT_LABEL(EIGHT);                                             \
      for (u32 k = 0; k < 8; ++k) {                                 \
        const u32 i = kit::add(reg(R_V1), k);                       \
        BODY;                                                       \
      }                                                             \
      reg(R_V1) = kit::add(reg(R_V1), 8);                           \
    } while (kit::slt(reg(R_V1), kit::sub(reg(R_A3), 8)));          \
  }                                                                 \
  KIT_LABEL(CHANGE);                                                \
  while (kit::slt(reg(R_V1), reg(R_A3))) {                          \
    KIT_LABEL(SINGLE);                                              \
    {                                                               \
      const u32 i = reg(R_V1);                                      \
      BODY;                                                         \
    }                                                               \
    reg(R_V1) = kit::add(reg(R_V1), 1);                             \
  }

// 0x09a953f0 dl_make_console_token
// Phase registers (chosen here): v1 the index, a3 the count, t0 the sum, a1 the summed bytes,
// a2 the walk's address; a XOR pass reads s0 and the key s1 and writes a0.
constexpr kit::frame_layout DL_MAKE_CONSOLE_TOKEN_FRAME{
    TOKEN_FRAME, {{R_RA, TOKEN_RA}, {R_S3, TOKEN_S3}, {R_S2, TOKEN_S2}, {R_S1, TOKEN_S1}, {R_S0, TOKEN_S0}}};
KIT_ENTRIES(dl_make_console_token, inner(0x09a95460), inner(0x09a954b0), inner(0x09a954bc), inner(0x09a954d4),
            inner(0x09a954d8), inner(0x09a954f4), inner(0x09a95504), inner(0x09a95510), inner(0x09a95520),
            inner(0x09a95524), inner(0x09a95570), inner(0x09a95608), inner(0x09a95628), inner(0x09a95650),
            inner(0x09a95678), inner(0x09a956c8), inner(0x09a956d8), inner(0x09a956f0), inner(0x09a956f4),
            inner(0x09a95708), inner(0x09a95718), inner(0x09a95728), inner(0x09a95738), inner(0x09a9573c),
            inner(0x09a95788), inner(0x09a95820), inner(0x09a95840), inner(0x09a95868));
KIT_BODY(dl_make_console_token) {
  KIT_BEGIN(dl_make_console_token);
  KIT_FRAME_OPEN(DL_MAKE_CONSOLE_TOKEN_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, reg(R_SP) + TOKEN_W1, 0, WORK_BYTES);
  reg(R_A0) = reg(R_SP) + TOKEN_W1;
  reg(R_A1) = NET_CONSOLE_ID + 4;
  reg(R_A2) = console_id_len();
  KIT_CALL_NOADDR(2, eboot::memcpy);
  // The first sum, over the identifier.
  reg(R_A1) = NET_CONSOLE_ID + 4;
  reg(R_A3) = console_id_len();
  reg(R_T0) = 0;
  STEPPED(0x09a95460, 0x09a954b0, 0x09a954bc, reg(R_T0) = kit::add(reg(R_T0), psp_load_u8(kit::add(reg(R_A1), i))));
  KIT_LABEL(0x09a954d4);
  reg(R_A2) = reg(R_SP) + TOKEN_W1;
  KIT_LABEL(0x09a954d8);  // the walk to W1[len]
  reg(R_A3) = console_id_len();
  STEPPED(0x09a954f4, 0x09a95504, 0x09a95510, (void)i; reg(R_A2) = kit::add(reg(R_A2), 1));
  KIT_LABEL(0x09a95520);
  reg(R_V0) = reg(R_T0) & 0xFF00;
  KIT_LABEL(0x09a95524);
  psp_store_u8(reg(R_A2), reg(R_V0) >> 8);
  psp_store_u8(kit::add(reg(R_A2), 1), reg(R_T0) & 0xFF);
  KIT_CALL_NOADDR_WITH(3, eboot::memset, reg(R_SP) + TOKEN_W2, 0, WORK_BYTES);
  reg(R_S0) = reg(R_SP) + TOKEN_W1;
  reg(R_S1) = DL_TOKEN_KEY_A;
  reg(R_A0) = reg(R_SP) + TOKEN_W2;
  reg(R_A3) = kit::add(console_id_len(), 2);
  STEPPED(0x09a95570, 0x09a95608, 0x09a95628,
          psp_store_u8(kit::add(reg(R_A0), i),
                       psp_load_u8(kit::add(reg(R_S0), i)) ^ psp_load_u8(kit::add(reg(R_S1), i))));
  KIT_LABEL(0x09a95650);  // the second sum, over W2
  reg(R_A1) = reg(R_SP) + TOKEN_W2;
  reg(R_A3) = kit::add(console_id_len(), 2);
  reg(R_T0) = 0;
  STEPPED(0x09a95678, 0x09a956c8, 0x09a956d8, reg(R_T0) = kit::add(reg(R_T0), psp_load_u8(kit::add(reg(R_A1), i))));
  KIT_LABEL(0x09a956f0);
  reg(R_A2) = reg(R_SP) + TOKEN_W2;
  KIT_LABEL(0x09a956f4);  // the walk to W2[len + 2]
  reg(R_A3) = kit::add(console_id_len(), 2);
  STEPPED(0x09a95708, 0x09a95718, 0x09a95728, (void)i; reg(R_A2) = kit::add(reg(R_A2), 1));
  KIT_LABEL(0x09a95738);
  reg(R_V0) = reg(R_T0) & 0xFF00;
  KIT_LABEL(0x09a9573c);
  psp_store_u8(reg(R_A2), reg(R_V0) >> 8);
  psp_store_u8(kit::add(reg(R_A2), 1), reg(R_T0) & 0xFF);
  KIT_CALL_NOADDR_WITH(4, eboot::memset, reg(R_SP) + TOKEN_W1, 0, WORK_BYTES);
  reg(R_S0) = reg(R_SP) + TOKEN_W2;
  reg(R_S1) = DL_TOKEN_KEY_B;
  reg(R_A0) = reg(R_SP) + TOKEN_W1;
  reg(R_A3) = kit::add(console_id_len(), 4);
  STEPPED(0x09a95788, 0x09a95820, 0x09a95840,
          psp_store_u8(kit::add(reg(R_A0), i),
                       psp_load_u8(kit::add(reg(R_S0), i)) ^ psp_load_u8(kit::add(reg(R_S1), i))));
  KIT_LABEL(0x09a95868);
  reg(R_A0) = reg(R_SP) + TOKEN_W1;
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = kit::add(console_id_len(), 4);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(5, base64_encode);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
