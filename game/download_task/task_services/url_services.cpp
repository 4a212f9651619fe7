// The download task's small services around URLs: the HTTP library's private block heap and its
// three callbacks, a bounded compare, a word store and the URL buffer's clearing; the leaf
// scanners that take URLs apart over [start, end) ranges of guest addresses; and the keyword and
// refused-prefix lookups. All run on the task's guest thread; only the heap takes a lock.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/download_task/pool_descriptor.h"
#include "game_records/download_task/dl_keyword_entry.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// Each routine takes its arguments in guest registers a0 to a2 and leaves any result in v0. The
// heap callbacks, compare and clear only rearrange registers and tail-jump into the eboot library,
// whose result then goes straight to the caller. The callbacks pass the descriptor that
// dl_heap_init fills, so it has to run before them. The scanners make no calls and answer with an
// address inside the text, or 0, except url_find_query, which has no failure value. The two
// lookups walk tables ended by a zero word and stop at the first prefix match, so table order
// decides between overlapping entries.
constexpr u32 HEAP_GRANULE = 16, HEAP_BYTES = 0x80000, HEAP_RECORD_COUNT = 1024, HEAP_LOCKED = 1, HEAP_FLAG = 1;
constexpr u32 BUFFER_BYTES = 256;
constexpr u32 SLASH = '/', DOT = '.', QUERY = '?', FRAGMENT = '#';

bool byte_is(u32 at, u32 c) { return psp_load_u8(at) == c; }

// The lookups' 16-byte frame: s0 +4, s1 +8, ra +12.
constexpr u32 LOOKUP_FRAME = 16, LOOKUP_S0 = 4, LOOKUP_S1 = 8, LOOKUP_RA = 12;

}  // namespace

// 0x09a94050 dl_heap_init
KIT_BODY(dl_heap_init) {
  KIT_ENTER(dl_heap_init);
  // The descriptor must be complete before the jump, since block_pool_init checks these fields and
  // leaves the pool unset if one is out of range. Its two sentinels use up two of the 1024
  // records, so at most 1022 blocks can be live, however much of the arena is free.
  describe_pool(DL_HEAP_DESC,
                {HEAP_GRANULE, DL_HEAP_ARENA, HEAP_BYTES, DL_HEAP_RECORDS, HEAP_RECORD_COUNT, HEAP_LOCKED, HEAP_FLAG});
  reg(R_A0) = DL_HEAP_DESC;
  KIT_TAIL(eboot::block_pool_init);
}

// 0x09a940b8 dl_heap_alloc_cb
KIT_BODY(dl_heap_alloc_cb) {
  KIT_ENTER(dl_heap_alloc_cb);
  // The size moves to a1 before a0 is overwritten by the descriptor. The pool rounds it up to the
  // 16-byte granule: 100 leaves a remainder of 4 and becomes 112. Size 0 yields 0.
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_HEAP_DESC;
  KIT_TAIL(eboot::block_pool_alloc);
}

// 0x09a940c8 dl_heap_free_cb
KIT_BODY(dl_heap_free_cb) {
  KIT_ENTER(dl_heap_free_cb);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_HEAP_DESC;
  KIT_TAIL(eboot::block_pool_free);
}

// 0x09a940d8 dl_heap_realloc_cb
KIT_BODY(dl_heap_realloc_cb) {
  KIT_ENTER(dl_heap_realloc_cb);
  // Arguments shift from the last to the first so that none is lost: (block, 300) becomes
  // (descriptor, block, 300). Block 0 allocates, size 0 frees, and a failed call returns 0 with
  // the old block still valid.
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_HEAP_DESC;
  KIT_TAIL(eboot::block_pool_realloc);
}

// 0x09a940f0 dl_strncmp256
KIT_BODY(dl_strncmp256) {
  KIT_ENTER(dl_strncmp256);
  // Replaces whatever count the caller left in a2; bytes from offset 256 on never influence the
  // result.
  reg(R_A2) = BUFFER_BYTES;
  KIT_TAIL(eboot::strncmp);
}

// 0x09a94128 store_word
KIT_BODY(store_word) {
  KIT_ENTER(store_word);
  // v0 is left as the caller had it.
  psp_store_u32(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09a94168 dl_clear_buf256
KIT_BODY(dl_clear_buf256) {
  KIT_ENTER(dl_clear_buf256);
  // Incoming arguments are ignored: the target is fixed and exactly 256 bytes are zeroed.
  reg(R_A0) = DL_URL_SCRATCH;
  reg(R_A1) = 0;
  reg(R_A2) = BUFFER_BYTES;
  KIT_TAIL(eboot::memset);
}

// The range scanners keep the address they look at in v1 (chosen here).

// 0x09a94180 url_find_query
KIT_ENTRIES(url_find_query, inner(0x09a9418c));
// Takes only a start address and relies on a terminator. The result is the first '?', '#' or the
// terminator itself, so "abc" gives start + 3 and never 0.
KIT_BODY(url_find_query) {
  KIT_BEGIN(url_find_query);
  // Both delimiters stay in registers for the whole loop, and an entry at the inner label expects
  // them there already.
  reg(R_V1) = QUERY;
  reg(R_V0) = FRAGMENT;
  KIT_LABEL(0x09a9418c);
  for (;;) {
    // Sign extension turns bytes from 0x80 up into large values that equal none of the three stop
    // values, so they are passed over.
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_A0)));
    if (reg(R_A1) == 0 || reg(R_A1) == reg(R_V1) || reg(R_A1) == reg(R_V0)) break;
    reg(R_A0) = kit::add(reg(R_A0), 1);
  }
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
  KIT_END();
}

// 0x09a941b8 url_find_last_slash
KIT_ENTRIES(url_find_last_slash, inner(0x09a941d0), inner(0x09a941f8));
// Walks back from end - 1. That byte is read before any comparison with start, so even an empty
// range examines one byte.
KIT_BODY(url_find_last_slash) {
  KIT_BEGIN(url_find_last_slash);
  reg(R_V1) = kit::sub(reg(R_A1), 1);
  reg(R_V0) = reg(R_V1);
  if (byte_is(reg(R_V1), SLASH)) goto found;
  KIT_LABEL(0x09a941d0);
  // The step comes after the bound test, so the byte at start is still examined: "/abc" ends with
  // a hit at offset 0.
  while (reg(R_A0) < reg(R_V1)) {
    reg(R_V1) = kit::sub(reg(R_V1), 1);
    reg(R_V0) = reg(R_V1);
    if (byte_is(reg(R_V1), SLASH)) goto found;
  }
  // v0 followed each candidate address, so it has to be cleared once the range is used up.
  reg(R_V0) = 0;
found:
  KIT_LABEL(0x09a941f8);
  KIT_RETURN();
  KIT_END();
}

// 0x09a94200 url_find_extension
KIT_ENTRIES(url_find_extension, inner(0x09a9421c), inner(0x09a94254));
// Finds the last dot behind the last slash: "/dir/file.gif" gives offset 9, while "/dir.x/file"
// meets the slash at 6 first and gives 0. A dot at start itself does not count, so ".gif" gives 0
// too.
KIT_BODY(url_find_extension) {
  KIT_BEGIN(url_find_extension);
  reg(R_V1) = kit::sub(reg(R_A1), 1);
  reg(R_V0) = 0;
  if (byte_is(reg(R_V1), SLASH)) goto done;
  KIT_LABEL(0x09a9421c);
  while (reg(R_A0) < reg(R_V1)) {
    if (byte_is(reg(R_V1), DOT)) {
      reg(R_V0) = reg(R_V1);
      break;
    }
    reg(R_V1) = kit::sub(reg(R_V1), 1);
    // Tested right after the step, so each pass of the loop starts on a byte known not to be a
    // slash.
    if (byte_is(reg(R_V1), SLASH)) break;
  }
done:
  KIT_LABEL(0x09a94254);
  KIT_RETURN();
  KIT_END();
}

// The forward scanners: the lowest v1 in [a0, a1) at which PATTERN holds with all of its LENGTH
// bytes inside the range, or 0.
#define FORWARD_SCAN(HEAD, RETURN_ENTRY, LENGTH, PATTERN)             \
  reg(R_V0) = 0;                                                      \
  if (kit::add(reg(R_A0), (LENGTH) - 1) < reg(R_A1)) {                \
    reg(R_V1) = reg(R_A0);                                            \
    KIT_LABEL(HEAD);                                                  \
    while (kit::add(reg(R_V1), (LENGTH) - 1) < reg(R_A1)) {           \
      const u32 p = reg(R_V1);                                        \
      if (PATTERN) {                                                  \
        reg(R_V0) = p;                                                \
        break;                                                        \
      }                                                               \
      reg(R_V1) = kit::add(p, 1);                                     \
    }                                                                 \
  }                                                                   \
  KIT_LABEL(RETURN_ENTRY);                                            \
  KIT_RETURN()

// 0x09a94340 url_find_slash
KIT_ENTRIES(url_find_slash, inner(0x09a94354), inner(0x09a94374));
// With a length of 1 the bound is simply start < end, so an empty range gives 0 without reading a
// byte.
KIT_BODY(url_find_slash) {
  KIT_BEGIN(url_find_slash);
  FORWARD_SCAN(0x09a94354, 0x09a94374, 1, byte_is(p, SLASH));
  KIT_END();
}

// 0x09a94380 find_double_slash
KIT_ENTRIES(find_double_slash, inner(0x09a94398), inner(0x09a943cc));
KIT_BODY(find_double_slash) {
  KIT_BEGIN(find_double_slash);
  FORWARD_SCAN(0x09a94398, 0x09a943cc, 2, byte_is(p, SLASH) && byte_is(p + 1, SLASH));
  KIT_END();
}

// 0x09a943d8 url_find_dot_segment
KIT_ENTRIES(url_find_dot_segment, inner(0x09a943f4), inner(0x09a94434));
// The closing slash is part of the pattern: "/a/./b" gives offset 2, but a final "/." is not
// found.
KIT_BODY(url_find_dot_segment) {
  KIT_BEGIN(url_find_dot_segment);
  FORWARD_SCAN(0x09a943f4, 0x09a94434, 3, byte_is(p, SLASH) && byte_is(p + 1, DOT) && byte_is(p + 2, SLASH));
  KIT_END();
}

// 0x09a94440 url_find_dotdot_segment
KIT_ENTRIES(url_find_dotdot_segment, inner(0x09a9445c), inner(0x09a944a8));
// Needs four bytes in range: "/a/../b" gives offset 2, while "/a/.." gives 0.
KIT_BODY(url_find_dotdot_segment) {
  KIT_BEGIN(url_find_dotdot_segment);
  FORWARD_SCAN(0x09a9445c, 0x09a944a8, 4,
               byte_is(p, SLASH) && byte_is(p + 1, DOT) && byte_is(p + 2, DOT) && byte_is(p + 3, SLASH));
  KIT_END();
}

// 0x09a94978 dl_ascii_lower
KIT_ENTRIES(dl_ascii_lower, inner(0x09a94988));
// Changes the string in place and leaves a0 at the terminator, so a caller that needs the start
// must load it again.
KIT_BODY(dl_ascii_lower) {
  KIT_BEGIN(dl_ascii_lower);
  KIT_LABEL(0x09a94988);
  while (psp_load_u8(reg(R_A0)) != 0) {
    const u32 c = psp_load_u8(reg(R_A0));
    if (c >= 'A' && c <= 'Z') psp_store_u8(reg(R_A0), c + 32);
    reg(R_A0) = kit::add(reg(R_A0), 1);
  }
  KIT_RETURN();
  KIT_END();
}

// Both lookups keep their cursor and a second value in s0 and s1 across library calls, hence the
// saved registers.
constexpr kit::frame_layout LOOKUP_LAYOUT{LOOKUP_FRAME, {{R_RA, LOOKUP_RA}, {R_S1, LOOKUP_S1}, {R_S0, LOOKUP_S0}}};

// 0x09a949c0 dl_url_prefix_index
KIT_ENTRIES(dl_url_prefix_index, resume(0x09a94a08), inner(0x09a94a40), inner(0x09a94a48));
// Returns the index of the first table string that begins the URL, or -1. Only the copy is
// lower-cased, so a table entry holding capitals can never match.
KIT_BODY(dl_url_prefix_index) {
  KIT_BEGIN(dl_url_prefix_index);
  KIT_FRAME_OPEN(LOOKUP_LAYOUT);
  reg(R_S1) = 0;
  reg(R_S0) = DL_URL_PREFIX_TABLE;
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = DL_PREFIX_BUFFER;
  KIT_CALL_NOADDR(1, dl_strcpy255);
  reg(R_A0) = DL_PREFIX_BUFFER;
  KIT_CALL(0x09a94a00, dl_ascii_lower);  // returns to the loop head
  while (psp_load_u32(reg(R_S0)) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0));
    KIT_CALL_NOADDR(3, eboot::strlen);
    // Comparing just the prefix's own length ignores the rest of the URL; an empty prefix would
    // match everything.
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = DL_PREFIX_BUFFER;
    reg(R_A1) = psp_load_u32(reg(R_S0));
    KIT_CALL_NOADDR(4, eboot::strncmp);
    if (reg(R_V0) == 0) break;
    reg(R_S0) = kit::add(reg(R_S0), 4);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09a94a40);  // the end of the table was reached: no prefix
  // A match and the table's end both arrive here. A nonzero entry means a match, and s1 is its
  // index; otherwise s1 only counted the entries.
  reg(R_V0) = psp_load_u32(reg(R_S0));
  if (reg(R_V0) == 0) reg(R_S1) = u32(-1);
  KIT_LABEL(0x09a94a48);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94a60 dl_keyword_lookup
KIT_ENTRIES(dl_keyword_lookup, inner(0x09a94a88), inner(0x09a94ab8), inner(0x09a94abc));
// Entries hold their names inline behind or beside a value, and value 0 ends the table. The
// comparison is case-sensitive, and a longer keyword must precede its own prefix: with "ab" before
// "abc", "abcd" gets the value of "ab".
KIT_BODY(dl_keyword_lookup) {
  KIT_BEGIN(dl_keyword_lookup);
  KIT_FRAME_OPEN(LOOKUP_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = DL_KEYWORD_TABLE;
  if (psp_load_u32(reg(R_S0) + DL_KEYWORD_ENTRY_VALUE) == 0) goto value;
  KIT_LABEL(0x09a94a88);
  for (;;) {
    reg(R_A0) = reg(R_S0) + DL_KEYWORD_ENTRY_NAME;
    KIT_CALL_NOADDR(1, eboot::strlen);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0) + DL_KEYWORD_ENTRY_NAME;
    KIT_CALL_NOADDR(2, eboot::strncmp);
    if (reg(R_V0) == 0) break;
    reg(R_S0) = kit::add(reg(R_S0), DL_KEYWORD_ENTRY_SIZE);
    // Leaving here puts s0 on the end entry, whose value 0 then serves as the "not found" result.
    if (psp_load_u32(reg(R_S0) + DL_KEYWORD_ENTRY_VALUE) == 0) break;
  }
value:
  KIT_LABEL(0x09a94ab8);
  reg(R_V0) = psp_load_u32(reg(R_S0) + DL_KEYWORD_ENTRY_VALUE);
  KIT_LABEL(0x09a94abc);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
