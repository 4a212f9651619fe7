// The download task's URLs: the bounded copy into a 256-byte URL buffer, the path's first slash,
// the current page's URL, and the resolution of a link against it into an absolute, normalised
// URL in place. The buffers are fixed and unlocked; a URL is built on one thread at a time and
// the routines never wait.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_url_text.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

constexpr u32 SLASH = '/';
constexpr u32 SCHEME_NONE = 0;
constexpr u32 SCHEME_NO_AUTHORITY = 1;  // its path starts at the seventh character
constexpr u32 NO_AUTHORITY_PATH = 6;

// A root slash closing the path part at e (a bare authority or an extension-less segment).
void close_path(u32 e) {
  if (psp_load_u8(e - 1) != SLASH) {
    psp_store_u8(e, SLASH);
    psp_store_u8(e + 1, 0);
  }
}

}  // namespace

// 0x09a940f8 dl_strcpy255: a0 a 256-byte buffer, a1 the text -> a0, at most 255 characters and
// always terminated. 16-byte frame: s0 (a0) at +0, ra at +12.
constexpr kit::frame_layout DL_STRCPY255_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_strcpy255);
KIT_BODY(dl_strcpy255) {
  KIT_BEGIN(dl_strcpy255);
  KIT_FRAME_OPEN(DL_STRCPY255_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = DL_URL_TEXT_MAX_LENGTH;
  KIT_CALL_NOADDR(1, eboot::strncpy);
  psp_store_u8(reg(R_S0) + DL_URL_TEXT_MAX_LENGTH, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94260 dl_url_path_root: a0 a URL, a1 the end of its path part -> the '/' that begins its
// path (the first after its '//'), or 0. The scan loop is at 0x09a942a8 (t0 the position, t1 1
// once the '//' is passed), the epilogue at 0x09a94328. 16-byte frame: s0 (a0) +0, s1 (a1) +4,
// s2 +8, ra +12.
constexpr kit::frame_layout DL_URL_PATH_ROOT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_url_path_root, inner(0x09a942a8), inner(0x09a94328));
KIT_BODY(dl_url_path_root) {
  KIT_BEGIN(dl_url_path_root);
  KIT_FRAME_OPEN(DL_URL_PATH_ROOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, dl_keyword_lookup);
  if (reg(R_V0) == SCHEME_NO_AUTHORITY) {
    reg(R_V0) = reg(R_S0) + NO_AUTHORITY_PATH;
    goto leave;
  }
  if (reg(R_V0) == SCHEME_NONE) goto leave;
  reg(R_V0) = 0;
  if (kit::sltu(reg(R_S0), reg(R_S1)) == 0) goto leave;
  reg(R_T0) = reg(R_S0);
  reg(R_T1) = 0;
scan:
  KIT_LABEL(0x09a942a8);
  if (reg(R_T1) == 0) {
    if (kit::sltu(reg(R_T0) + 1, reg(R_S1)) == 0) goto leave;
    if (psp_load_u8(reg(R_T0)) == SLASH && psp_load_u8(reg(R_T0) + 1) == SLASH) {
      reg(R_T1) = 1;
      reg(R_T0) = kit::add(reg(R_T0), 2);
    } else {
      reg(R_T0) = kit::add(reg(R_T0), 1);
    }
  } else {
    if (psp_load_u8(reg(R_T0)) == SLASH) {
      reg(R_V0) = reg(R_T0);
      goto leave;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
  if (kit::sltu(reg(R_T0), reg(R_S1)) != 0) goto scan;
leave:
  KIT_LABEL(0x09a94328);  // dl_epilogue_s0s2
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94130 dl_url_set_current: a0 the current page's URL, copied into the cleared current-URL
// buffer -> the buffer. 16-byte frame: s0 (a0) at +0, ra at +12.
constexpr kit::frame_layout DL_URL_SET_CURRENT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_url_set_current);
KIT_BODY(dl_url_set_current) {
  KIT_BEGIN(dl_url_set_current);
  KIT_FRAME_OPEN(DL_URL_SET_CURRENT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, dl_clear_buf256);
  reg(R_A0) = DL_URL_SCRATCH;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_strcpy255);
  reg(R_V0) = DL_URL_SCRATCH;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a944b0 dl_url_combine: a0 the base URL, a1 the 256-byte reference resolved in place, a2
// non-zero to close an extension-less last segment with '/' -> a1, or 0. 32-byte frame: s0 (the
// base) +0, s1 (the buffer) +4, s2 (the flag) +8, s3 (the scheme value) +12, s4 (end of the
// path part, then the prefix length) +16, s5 (the length) +20, ra +28.
constexpr kit::frame_layout DL_URL_COMBINE_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_url_combine);
KIT_BODY(dl_url_combine) {
  KIT_BEGIN(dl_url_combine);
  KIT_FRAME_OPEN(DL_URL_COMBINE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, dl_keyword_lookup);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == SCHEME_NONE) {
    // A relative reference: joined to the base's prefix up to its cut point.
    if (psp_load_u8(reg(R_S0)) == 0) goto failed;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, url_find_query);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_V0);
    if (psp_load_u8(reg(R_S1)) == SLASH) {
      KIT_CALL_NOADDR(3, dl_url_path_root);
    } else {
      KIT_CALL_NOADDR(4, url_find_last_slash);
    }
    if (reg(R_V0) == 0) goto failed;
    reg(R_S4) = kit::add(kit::sub(reg(R_V0), reg(R_S0)), 1);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::strlen);
    reg(R_S5) = reg(R_V0);
    if (kit::add(kit::add(reg(R_S4), reg(R_S5)), 1) >= DL_URL_TEXT_MAX_LENGTH + 2) goto failed;
    reg(R_A0) = kit::add(reg(R_S1), reg(R_S4));
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::add(reg(R_S5), 1);
    KIT_CALL_NOADDR(6, eboot::memmove);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(7, eboot::memcpy);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(8, dl_keyword_lookup);
    reg(R_S3) = reg(R_V0);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, eboot::strlen);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10, url_find_query);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(11, url_find_extension);
  if (reg(R_V0) == 0 && psp_load_u8(reg(R_S4)) == 0 && reg(R_S2) != 0) {
    if (kit::slt(reg(R_S5), DL_URL_TEXT_MAX_LENGTH) == 0) goto failed;
    close_path(reg(R_S4));
  }
  if (reg(R_S3) == SCHEME_NO_AUTHORITY) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(12, eboot::strlen);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(13, url_find_query);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(14, find_double_slash);
  // A text without '//' has no authority to look behind: it is kept as it stands.
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = kit::add(reg(R_V0), 2);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(15, url_find_slash);
  if (reg(R_V0) != 0) goto done;
  if (kit::slt(reg(R_S5), DL_URL_TEXT_MAX_LENGTH) == 0) goto failed;
  close_path(reg(R_S4));
done:
  reg(R_V0) = reg(R_S1);
  goto leave;
failed:
  reg(R_V0) = 0;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The bytes from AT up to FROM disappear: the rest of the string, its terminator included,
// moves down.
#define CUT(N, AT, FROM)                       \
  reg(R_A0) = (FROM);                          \
  KIT_CALL_NOADDR(N##0, eboot::strlen);        \
  reg(R_A2) = kit::add(reg(R_V0), 1);          \
  reg(R_A0) = (AT);                            \
  reg(R_A1) = (FROM);                          \
  KIT_CALL_NOADDR(N##1, eboot::memmove)

// s2 = url_find_query(s1), then s3 = url_find_dotdot_segment(s1, s2).
#define NEXT_PARENT(N)                              \
  reg(R_A0) = reg(R_S1);                            \
  KIT_CALL_NOADDR(N##0, url_find_query);            \
  reg(R_S2) = reg(R_V0);                            \
  reg(R_A0) = reg(R_S1);                            \
  reg(R_A1) = reg(R_S2);                            \
  KIT_CALL_NOADDR(N##1, url_find_dotdot_segment);   \
  reg(R_S3) = reg(R_V0)

// 0x09a94688 dl_url_resolve: a0 the base URL (0 or empty for the default), a1 the 256-byte link
// rewritten in place -> a1 absolute and normalised, or 0. The current URL is resolved against
// the base, the link against it, doubled slashes of the path collapsed (0x09a94760), then the
// dot segments removed (0x09a94798 on: for keyword kind 2 leading /../ go first, then each /../
// with the segment before it, then each /./). 32-byte frame: s0 (the link) +12, s1 (the path's
// first '/') +16, s2 (the end of the path part) +20, s3 +24, ra +28; every way out goes through
// the epilogue at 0x09a9495c. The dot-segment calls are numbered from 101.
constexpr kit::frame_layout DL_URL_RESOLVE_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(dl_url_resolve, inner(0x09a94760), inner(0x09a94798), inner(0x09a947c4), inner(0x09a94804),
            inner(0x09a94808), inner(0x09a94818), inner(0x09a94878), inner(0x09a94888), inner(0x09a94900),
            inner(0x09a94910), inner(0x09a94914), inner(0x09a94924), inner(0x09a94958), inner(0x09a9495c));
KIT_BODY(dl_url_resolve) {
  KIT_BEGIN(dl_url_resolve);
  KIT_FRAME_OPEN(DL_URL_RESOLVE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, dl_url_refused_prefix);
  if (reg(R_V0) != 0xFFFFFFFFu) goto failed;
  if (reg(R_S1) == 0 || psp_load_u8(reg(R_S1)) == 0) reg(R_S1) = DL_URL_DEFAULT_BASE;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_URL_SCRATCH;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, dl_url_combine);
  if (reg(R_V0) == 0) goto failed;
  reg(R_A0) = DL_URL_SCRATCH;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, dl_url_combine);
  if (reg(R_V0) == 0) goto failed;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, url_find_query);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, dl_url_path_root);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) goto failed;
collapse:
  KIT_LABEL(0x09a94760);  // dl_url_collapse_slashes
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(6, find_double_slash);
  if (reg(R_V0) != 0) {
    // One slash of the pair goes: the rest of the text moves down a byte with its NUL.
    u32 q = reg(R_V0);
    for (u32 c = 1; c != 0; ++q) {
      c = psp_load_u8(q + 1);
      psp_store_u8(q, c);
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, url_find_query);
    reg(R_S2) = reg(R_V0);
    goto collapse;
  }

  KIT_LABEL(0x09a94798);  // dl_url_dot_segments
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(101, dl_keyword_lookup);
  if (reg(R_V0) != 2) goto other_kinds;
  // Leading parent segments go: /../x becomes /x.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(102, url_find_dotdot_segment);
  reg(R_S3) = reg(R_V0);
  KIT_LABEL(0x09a947c4);
  while (reg(R_S3) == reg(R_S1)) {
    CUT(103, reg(R_S3), kit::add(reg(R_S3), 3));
    NEXT_PARENT(104);
  }
  KIT_LABEL(0x09a94804);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09a94808);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(105, url_find_dotdot_segment);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0) goto current_segments;
  KIT_LABEL(0x09a94818);
  do {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::sub(reg(R_S3), 1);
    KIT_CALL_NOADDR(106, url_find_last_slash);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) goto failed;
    CUT(107, reg(R_S2), kit::add(reg(R_S3), 3));
    NEXT_PARENT(108);
  } while (reg(R_S3) != 0);
  goto current_segments;

other_kinds:
  KIT_LABEL(0x09a94878);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(109, url_find_dotdot_segment);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0) goto path_start;
  KIT_LABEL(0x09a94888);
  do {
    if (reg(R_S3) == reg(R_S1)) {
      // A leading parent segment stays: the examined path starts behind it.
      reg(R_A0) = DL_URL_LEADING_PARENT;
      KIT_CALL_NOADDR(110, eboot::strlen);
      reg(R_S1) = kit::add(reg(R_S1), reg(R_V0));
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = kit::sub(reg(R_S3), 1);
      KIT_CALL_NOADDR(111, url_find_last_slash);
      reg(R_S2) = reg(R_V0);
      if (reg(R_S2) == 0) goto failed;
      CUT(112, reg(R_S2), kit::add(reg(R_S3), 3));
    }
    NEXT_PARENT(113);
  } while (reg(R_S3) != 0);
path_start:
  KIT_LABEL(0x09a94900);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(114, dl_url_path_root);
  reg(R_S1) = reg(R_V0);

current_segments:
  KIT_LABEL(0x09a94910);
  reg(R_A1) = reg(R_S2);
  KIT_LABEL(0x09a94914);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(115, url_find_dot_segment);
  reg(R_S2) = reg(R_V0);
  while (reg(R_S2) != 0) {
    KIT_LABEL(0x09a94924);  // /./ becomes /
    CUT(116, reg(R_S2), kit::add(reg(R_S2), 2));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(117, url_find_query);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(118, url_find_dot_segment);
    reg(R_S2) = reg(R_V0);
  }
  KIT_LABEL(0x09a94958);
  reg(R_V0) = reg(R_S0);
  goto epilogue;
failed:
  reg(R_V0) = 0;
  goto epilogue;
epilogue:
  KIT_LABEL(0x09a9495c);  // dl_epilogue_s0s3
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
