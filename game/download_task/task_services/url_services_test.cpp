// The download heap's set-up and callbacks, the small string services, the URL range scanners,
// the keyword and prefix lookups and the path normaliser at the end of the URL resolver. The
// run-time library's string routines are the real ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/adhoc_layer/block_pool.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_keyword_entry.h"
#include "game_records/download_task/globals.h"
#include "host/core/function_table.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// The tests place strings and tables in guest memory, set the argument registers, call a routine
// by its guest address and check v0 and the memory afterwards. UrlServicesTest supplies the
// helpers for that; the pool routines are replaced by fakes that check the registers handed to
// them. UrlNormaliseTest builds on the same fixture but goes through dl_url_resolve, so its cases
// depend on the keyword table, prefix table and base texts that its set-up writes first.
constexpr u32 TEXT = 0x08C00000, TEXT2 = 0x08C01000, PREFIXES = 0x08C02000;

// Both modules are registered because the download task's bodies jump into eboot routines such as
// strncmp and memset. The helpers share the text at TEXT, so each use overwrites the previous
// string.
class UrlServicesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
  }
  static void put(u32 at, const std::string& s) {
    // The loop runs one step past the last character to write the terminator, so a string takes
    // size + 1 bytes.
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? s[i] : 0);
  }
  static std::string get(u32 at) {
    std::string s;
    // The length collected so far doubles as the read offset; the terminator ends the loop and is
    // not stored.
    for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0;) s.push_back(static_cast<char>(c));
    return s;
  }
  // A range scanner over text placed at TEXT: start and end as offsets into it.
  u32 scan(u32 fn, const std::string& text, u32 start, u32 end) {
    put(TEXT, text);
    reg(R_A0) = TEXT + start;
    reg(R_A1) = TEXT + end;
    call(fn);
    // Turns the address into an offset. Offset 0 is a valid hit, so a scanner's 0 has to be mapped
    // to a different value.
    return reg(R_V0) == 0 ? 0xFFFFFFFF : reg(R_V0) - TEXT;
  }
  // Writes the entries in the given order, which is the order the lookup tries them in.
  void keywords(const std::vector<std::pair<u32, std::string>>& entries) {
    u32 at = DL_KEYWORD_TABLE;
    for (const auto& [value, name] : entries) {
      psp_store_u32(at + DL_KEYWORD_ENTRY_VALUE, value);
      put(at + DL_KEYWORD_ENTRY_NAME, name);
      at += DL_KEYWORD_ENTRY_SIZE;
    }
    // Only the value word of the end entry is written. The lookup stops there, so entries left
    // from an earlier, longer table are not seen.
    psp_store_u32(at + DL_KEYWORD_ENTRY_VALUE, 0);
  }
  u32 keyword(const std::string& s) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    call(dt::dl_keyword_lookup::address);
    return reg(R_V0);
  }
};

// The value scan() gives when a scanner returned 0.
constexpr u32 NONE = 0xFFFFFFFF;

TEST_F(UrlServicesTest, HeapInitDescribesTheArenaAndJumpsToTheHeap) {
  // The checks run inside the fake, at the moment of the jump, so they show that the descriptor is
  // already complete by then.
  fake_fn(eb::block_pool_init::address, [this] {
    EXPECT_EQ(reg(R_A0), DL_HEAP_DESC);
    EXPECT_EQ(psp_load_u32(DL_HEAP_DESC + BLOCK_POOL_GRANULE), 16u);
    EXPECT_EQ(psp_load_u32(DL_HEAP_DESC + BLOCK_POOL_ARENA), DL_HEAP_ARENA);
    EXPECT_EQ(psp_load_u32(DL_HEAP_DESC + BLOCK_POOL_ARENA_SIZE), 0x80000u);
    EXPECT_EQ(psp_load_u32(DL_HEAP_DESC + BLOCK_POOL_NODES), DL_HEAP_RECORDS);
    EXPECT_EQ(psp_load_u32(DL_HEAP_DESC + BLOCK_POOL_NODE_COUNT), 1024u);
    EXPECT_EQ(psp_load_u16(DL_HEAP_DESC + BLOCK_POOL_LOCKED), 1u);
    EXPECT_EQ(psp_load_u16(DL_HEAP_DESC + BLOCK_POOL_ID), 1u);
    // An arbitrary mark: finding it in v0 after the call shows that the pool routine's result
    // reaches the caller unchanged.
    reg(R_V0) = 0x77;
  });
  call(dt::dl_heap_init::address);
  // Without this count the test would pass its descriptor checks even if the fake had never run.
  EXPECT_EQ(calls(eb::block_pool_init::address), 1u);
  EXPECT_EQ(reg(R_V0), 0x77u);
}

// Each callback receives its arguments without a descriptor; the fakes check that they arrive one
// register later, behind it.
TEST_F(UrlServicesTest, HeapCallbacksPassTheDescriptorFirst) {
  fake_fn(eb::block_pool_alloc::address, [this] {
    EXPECT_EQ(reg(R_A0), DL_HEAP_DESC);
    EXPECT_EQ(reg(R_A1), 100u);
    reg(R_V0) = 0x09B00010;
  });
  fake_fn(eb::block_pool_free::address, [this] {
    EXPECT_EQ(reg(R_A0), DL_HEAP_DESC);
    EXPECT_EQ(reg(R_A1), 0x09B00010u);
  });
  fake_fn(eb::block_pool_realloc::address, [this] {
    EXPECT_EQ(reg(R_A0), DL_HEAP_DESC);
    EXPECT_EQ(reg(R_A1), 0x09B00010u);
    EXPECT_EQ(reg(R_A2), 300u);
    reg(R_V0) = 0x09B00400;
  });
  reg(R_A0) = 100;
  call(dt::dl_heap_alloc_cb::address);
  EXPECT_EQ(reg(R_V0), 0x09B00010u);
  reg(R_A0) = 0x09B00010;
  call(dt::dl_heap_free_cb::address);
  // The free callback has no result to check, so the call count shows that it was forwarded.
  EXPECT_EQ(calls(eb::block_pool_free::address), 1u);
  reg(R_A0) = 0x09B00010;
  reg(R_A1) = 300;
  call(dt::dl_heap_realloc_cb::address);
  EXPECT_EQ(reg(R_V0), 0x09B00400u);
}

TEST_F(UrlServicesTest, SmallServices) {
  // The strings first differ at offset 256, one byte behind the compared part. A count of 1000
  // taken from a2 would find that difference.
  put(TEXT, std::string(256, 'x') + "a");
  put(TEXT2, std::string(256, 'x') + "b");
  reg(R_A0) = TEXT;
  reg(R_A1) = TEXT2;
  reg(R_A2) = 1000;  // the count is the routine's own
  call(dt::dl_strncmp256::address);
  EXPECT_EQ(reg(R_V0), 0u);  // equal in their first 256 bytes
  // Now the difference is at offset 255, the last byte compared. The count of 0 in a2 would hide
  // it if it were used.
  put(TEXT2, std::string(255, 'x') + "y");
  reg(R_A0) = TEXT;
  reg(R_A1) = TEXT2;
  reg(R_A2) = 0;
  call(dt::dl_strncmp256::address);
  EXPECT_NE(reg(R_V0), 0u);

  // A preset v0 shows that store_word leaves that register alone.
  reg(R_V0) = 0x1234;
  reg(R_A0) = TEXT;
  reg(R_A1) = 0xCAFEF00D;
  call(dt::store_word::address);
  EXPECT_EQ(psp_load_u32(TEXT), 0xCAFEF00Du);
  EXPECT_EQ(reg(R_V0), 0x1234u);

  // Fills 264 bytes: four guard bytes, the 256-byte buffer and four more guards. The checks below
  // look at the bytes on each side of both edges.
  for (u32 i = 0; i < 0x108; ++i) psp_store_u8(DL_URL_SCRATCH - 4 + i, 0xAB);
  call(dt::dl_clear_buf256::address);
  EXPECT_EQ(psp_load_u8(DL_URL_SCRATCH - 1), 0xABu);
  EXPECT_EQ(psp_load_u8(DL_URL_SCRATCH), 0u);
  EXPECT_EQ(psp_load_u8(DL_URL_SCRATCH + 255), 0u);
  EXPECT_EQ(psp_load_u8(DL_URL_SCRATCH + 256), 0xABu);
}

TEST_F(UrlServicesTest, QueryStart) {
  // The first two cases swap the delimiters to show that the earlier one wins, whichever it is.
  // With neither present the result is the terminator, which for an empty string is the start.
  const std::pair<std::string, u32> cases[] = {{"a?b#c", 1}, {"a#b?c", 1}, {"abc", 3}, {"", 0}, {"/x/y?", 4}};
  for (const auto& [text, expect] : cases) {
    SCOPED_TRACE(text);
    put(TEXT, text);
    reg(R_A0) = TEXT;
    call(dt::url_find_query::address);
    EXPECT_EQ(reg(R_V0), TEXT + expect);
    // The scanner advances a0 itself, so a0 ends on the same address as v0.
    EXPECT_EQ(reg(R_A0), TEXT + expect);
  }
}

TEST_F(UrlServicesTest, BackwardScanners) {
  // Offsets 0 and 2 both hold a slash; the search from the end meets 2 first.
  EXPECT_EQ(scan(dt::url_find_last_slash::address, "/a/b", 0, 4), 2u);
  EXPECT_EQ(scan(dt::url_find_last_slash::address, "abc", 0, 3), NONE);
  EXPECT_EQ(scan(dt::url_find_last_slash::address, "/abc", 0, 4), 0u);
  EXPECT_EQ(scan(dt::url_find_last_slash::address, "x/abc", 2, 5), NONE);  // the slash before start
  EXPECT_EQ(scan(dt::url_find_last_slash::address, "a/bc", 3, 2), 1u);     // end below start: only end - 1
  // Only offset 1, the 'b', is read. The slash at 2 is the end position and lies outside.
  EXPECT_EQ(scan(dt::url_find_last_slash::address, "ab/c", 3, 2), NONE);

  EXPECT_EQ(scan(dt::url_find_extension::address, "/dir/file.gif", 0, 13), 9u);
  // The dot belongs to a directory: the walk back reaches the slash at 6 before the dot at 4.
  EXPECT_EQ(scan(dt::url_find_extension::address, "/dir.x/file", 0, 11), NONE);
  EXPECT_EQ(scan(dt::url_find_extension::address, "/dir/", 0, 5), NONE);
  // The search stops before it examines the start byte, so a name that is all extension has none.
  EXPECT_EQ(scan(dt::url_find_extension::address, ".gif", 0, 4), NONE);
  EXPECT_EQ(scan(dt::url_find_extension::address, "a.b.c", 0, 5), 3u);
  // A dot with nothing behind it still counts.
  EXPECT_EQ(scan(dt::url_find_extension::address, "a.", 0, 2), 1u);
  EXPECT_EQ(scan(dt::url_find_extension::address, "x", 0, 1), NONE);
}

TEST_F(UrlServicesTest, ForwardScanners) {
  EXPECT_EQ(scan(dt::url_find_slash::address, "ab/c/", 0, 5), 2u);
  EXPECT_EQ(scan(dt::url_find_slash::address, "ab/c/", 3, 5), 4u);
  EXPECT_EQ(scan(dt::url_find_slash::address, "ab/c/", 0, 2), NONE);
  // The text does hold a slash, so only the empty range can account for the miss.
  EXPECT_EQ(scan(dt::url_find_slash::address, "/", 0, 0), NONE);

  EXPECT_EQ(scan(dt::find_double_slash::address, "x//", 0, 3), 1u);
  // The second slash sits at offset 2, just outside the range, so the pair is incomplete.
  EXPECT_EQ(scan(dt::find_double_slash::address, "x//", 0, 2), NONE);
  EXPECT_EQ(scan(dt::find_double_slash::address, "//", 0, 1), NONE);
  EXPECT_EQ(scan(dt::find_double_slash::address, "/x/y//", 0, 6), 4u);

  EXPECT_EQ(scan(dt::url_find_dot_segment::address, "/a/./b", 0, 6), 2u);
  // A dot segment at the very end has no closing slash and is not reported.
  EXPECT_EQ(scan(dt::url_find_dot_segment::address, "/a/.", 0, 4), NONE);
  EXPECT_EQ(scan(dt::url_find_dot_segment::address, "/./", 0, 3), 0u);
  EXPECT_EQ(scan(dt::url_find_dot_segment::address, "/./", 0, 2), NONE);

  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/a/../b", 0, 7), 2u);
  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/a/..", 0, 5), NONE);
  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/../", 0, 4), 0u);
  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/../", 0, 3), NONE);
  // The last three cases each break one byte of the four-byte pattern, so both dots and their
  // position are checked.
  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/.x./", 0, 5), NONE);
  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/x./", 0, 4), NONE);
  EXPECT_EQ(scan(dt::url_find_dotdot_segment::address, "/.x/", 0, 4), NONE);
}

TEST_F(UrlServicesTest, KeywordsMatchAsPrefixesInTableOrder) {
  // An empty table consists of the end entry alone and gives 0.
  keywords({});
  EXPECT_EQ(keyword("abc"), 0u);
  // Both names begin "abcd", and the first in the table wins although the second is longer. The
  // swapped table below gives the other value.
  keywords({{1, "ab"}, {2, "abc"}});
  EXPECT_EQ(keyword("abcd"), 1u);
  keywords({{2, "abc"}, {1, "ab"}});
  EXPECT_EQ(keyword("abcd"), 2u);
  EXPECT_EQ(keyword("abx"), 1u);
  EXPECT_EQ(keyword("ABC"), 0u);  // case-sensitive
  // Shorter than either keyword: the comparison meets the string's terminator where the keyword
  // has 'b'.
  EXPECT_EQ(keyword("a"), 0u);
  // An empty name has length 0, and comparing no bytes counts as equal. Placed last it acts as a
  // default; placed first it would hide the others.
  keywords({{5, "http://"}, {7, ""}});
  EXPECT_EQ(keyword("ftp://x"), 7u);  // an empty name matches everything
  EXPECT_EQ(keyword("http://x"), 5u);
}

TEST_F(UrlServicesTest, LowerCaseTouchesOnlyAToZ) {
  // '@' and '[' are the direct neighbours of 'A' and 'Z', and 0xC1 is 'A' with the top bit set;
  // all three must stay as they are.
  put(TEXT, "AbZ@[z\xC1");
  reg(R_A0) = TEXT;
  call(dt::dl_ascii_lower::address);
  EXPECT_EQ(get(TEXT), "abz@[z\xC1");
  // The string has seven bytes, so a0 stops on the terminator at offset 7.
  EXPECT_EQ(reg(R_A0), TEXT + 7);
}

TEST_F(UrlServicesTest, PrefixIndexComparesALowerCasedCopy) {
  // Builds the pointer table and its strings, then runs the lookup. Strings lie 64 bytes apart, so
  // a prefix may have at most 63 characters.
  auto index = [this](std::vector<std::string> prefixes, const std::string& s) {
    for (u32 i = 0; i < prefixes.size(); ++i) {
      put(PREFIXES + 64 * i, prefixes[i]);
      psp_store_u32(DL_URL_PREFIX_TABLE + 4 * i, PREFIXES + 64 * i);
    }
    // The zero pointer ends the table and cuts off pointers left by an earlier call.
    psp_store_u32(DL_URL_PREFIX_TABLE + 4 * static_cast<u32>(prefixes.size()), 0);
    put(TEXT, s);
    reg(R_A0) = TEXT;
    call(dt::dl_url_prefix_index::address);
    // Read as signed so that the "no prefix" result compares as -1.
    return static_cast<s32>(reg(R_V0));
  };
  EXPECT_EQ(index({}, "abc"), -1);
  EXPECT_EQ(index({"mailto:"}, "MAILTO:x"), 0);
  EXPECT_EQ(get(TEXT), "MAILTO:x");  // the caller's string unchanged
  EXPECT_EQ(get(DL_PREFIX_BUFFER), "mailto:x");
  EXPECT_EQ(index({"mailto:"}, "http://x"), -1);
  // The second entry matches, so the result is index 1, after the copy's capital was lowered.
  EXPECT_EQ(index({"ftp:", "mailto:"}, "Mailto:"), 1);
}

// The normaliser at the end of the URL resolver, run through the resolver: the URLs are
// absolute, so combining them with the current URL leaves them as they are, and their paths hold
// no doubled slash. Kind 2 drops leading parent segments; kind 3 is any other.
class UrlNormaliseTest : public UrlServicesTest {
 protected:
  void SetUp() override {
    UrlServicesTest::SetUp();
    keywords({{2, "two://"}, {3, "http://"}});
    // An empty table, so the prefix lookup answers -1 for any URL.
    psp_store_u32(DL_URL_PREFIX_TABLE, 0);
    put(DL_URL_DEFAULT_BASE, "http://base/");
    put(DL_URL_LEADING_PARENT, "/..");
  }
  // Resolves the URL against the default base; returns it or "<0>".
  std::string normalise(const std::string& url) {
    // Written again before each call, so a case does not depend on what an earlier one left in the
    // scratch buffer.
    put(DL_URL_SCRATCH, "http://base/");
    put(TEXT, url);
    reg(R_A0) = 0;
    reg(R_A1) = TEXT;
    call(dt::dl_url_resolve::address);
    if (reg(R_V0) == 0) return "<0>";
    // The result is built in place: the returned address is the input's own, and the text is read
    // back from there.
    EXPECT_EQ(reg(R_V0), TEXT);
    return get(TEXT);
  }
};

TEST_F(UrlNormaliseTest, ParentAndCurrentSegments) {
  // "/a/./../b" becoming "/a/b" shows that parent segments are folded before current ones: ".."
  // removes the "." in front of it. The other order would leave "/a/../b" and then "/b". Segments
  // behind '?' or '#' stay, and so does a final "/." without a closing slash.
  const std::pair<std::string, std::string> cases[] = {
      {"http://h/a/b/../c", "http://h/a/c"},
      {"http://h/a/b/../../c", "http://h/c"},
      {"http://h/a/./b", "http://h/a/b"},
      {"http://h/././x", "http://h/x"},
      {"http://h/a/.", "http://h/a/."},
      {"http://h/a/./../b", "http://h/a/b"},
      {"http://h/a/../b?x=/../", "http://h/b?x=/../"},
      {"http://h/a/b#/./", "http://h/a/b#/./"},
      {"http://h/plain/path", "http://h/plain/path"},
      {"http://h/../x/../y/./z", "http://h/../y/z"},  // the leading parent stays
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(normalise(in), out);
  }
}

TEST_F(UrlNormaliseTest, KindTwoDropsLeadingParents) {
  EXPECT_EQ(normalise("two://h/../x"), "two://h/x");
  EXPECT_EQ(normalise("two://h/../../x"), "two://h/x");
  // The first ".." uses up "a" and the second has no segment left to remove, so the call fails.
  // Parents standing at the front of the path, as in the cases above, are dropped instead.
  EXPECT_EQ(normalise("two://hh/a/../../b"), "<0>");
  EXPECT_EQ(normalise("two://h/a/b/../c/./d"), "two://h/a/c/d");
  // The leading parent text is not used: the path is not moved behind it.
  put(DL_URL_LEADING_PARENT, "/../");
  EXPECT_EQ(normalise("two://h/.././x"), "two://h/x");
}

TEST_F(UrlNormaliseTest, SearchesStartAtThePath) {
  // Kind 2 with a parent segment inside its keyword, before the path start.
  keywords({{2, "tw/../o://"}, {3, "http://"}});
  // The "/../" within the keyword survives while the one that opens the path is dropped.
  EXPECT_EQ(normalise("tw/../o://h/../x"), "tw/../o://h/x");
}

TEST_F(UrlNormaliseTest, AParentSegmentWithoutASlashBeforeItFails) {
  // The path examined starts behind the leading parent by the length of the text (here one byte
  // into the next segment): a /../ right after that byte has no slash before it.
  put(DL_URL_LEADING_PARENT, "/../a");
  EXPECT_EQ(normalise("http://h/../ab/../x"), "<0>");
  put(DL_URL_LEADING_PARENT, "/..");
  // With the three-byte text the examined part is "/ab/../x", where the parent has a slash and a
  // segment before it and folds to "/x".
  EXPECT_EQ(normalise("http://h/../ab/../x"), "http://h/../x");
}

TEST_F(UrlNormaliseTest, OtherKindsFindThePathStartAgain) {
  // The current segments are looked for from the path's start again, not behind the leading
  // parent.
  put(DL_URL_LEADING_PARENT, "/../");
  // Skipping the four bytes of "/../" would leave "./x", which no longer contains "/./". The
  // segment is removed only because the search begins at the path's start.
  EXPECT_EQ(normalise("http://h/.././x"), "http://h/../x");
  put(DL_URL_LEADING_PARENT, "/..");
  EXPECT_EQ(normalise("http://h/x/./y"), "http://h/x/y");
  // Both leading parents stay for this kind, whereas kind 2 drops them.
  EXPECT_EQ(normalise("http://hh/../../b"), "http://hh/../../b");
}

}  // namespace
