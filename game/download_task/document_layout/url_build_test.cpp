#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 LINK = 0x08A00000;
constexpr u32 BASE = 0x08A00200;

void put(u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}
std::string text(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0 && s.size() < 600;) s += static_cast<char>(c);
  return s;
}

}  // namespace

// The neighbours of the URL routines faked after their descriptions.
class UrlBuildTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 refused = 0xFFFFFFFF;
  u32 dot_result = 1;
  u32 dotdot_calls = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    fake_fn(game::eboot::strncpy::address, [this] {
      u32 i = 0;
      for (; i < reg(R_A2) && psp_load_u8(reg(R_A1) + i) != 0; ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      for (; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, 0);
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(game::eboot::strlen::address, [this] { reg(R_V0) = static_cast<u32>(text(reg(R_A0)).size()); });
    fake_fn(game::eboot::memmove::address, [this] {
      std::vector<u8> b(reg(R_A2));
      for (u32 i = 0; i < reg(R_A2); ++i) b[i] = static_cast<u8>(psp_load_u8(reg(R_A1) + i));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, b[i]);
    });
    fake_fn(game::eboot::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(dl::dl_keyword_lookup::address, [this] {
      const std::string s = text(reg(R_A0));
      reg(R_V0) = s.rfind("http://", 0) == 0 ? 2 : s.rfind("https://", 0) == 0 ? 3 : s.rfind("about:", 0) == 0 ? 1
                                                    : s.rfind("mail:", 0) == 0 ? 4 : 0;
    });
    fake_fn(dl::url_find_query::address, [this] {
      u32 p = reg(R_A0);
      while (psp_load_u8(p) != 0 && psp_load_u8(p) != '#' && psp_load_u8(p) != '?') ++p;
      reg(R_V0) = p;
    });
    fake_fn(dl::url_find_last_slash::address, [this] {
      reg(R_V0) = 0;
      for (u32 p = reg(R_A1); p > reg(R_A0);) {
        --p;
        if (psp_load_u8(p) == '/') {
          reg(R_V0) = p;
          break;
        }
      }
    });
    fake_fn(dl::url_find_slash::address, [this] {
      reg(R_V0) = 0;
      for (u32 p = reg(R_A0); p < reg(R_A1); ++p) {
        if (psp_load_u8(p) == '/') {
          reg(R_V0) = p;
          break;
        }
      }
    });
    fake_fn(dl::find_double_slash::address, [this] {
      reg(R_V0) = 0;
      for (u32 p = reg(R_A0); p + 1 < reg(R_A1); ++p) {
        if (psp_load_u8(p) == '/' && psp_load_u8(p + 1) == '/') {
          reg(R_V0) = p;
          break;
        }
      }
    });
    fake_fn(dl::url_find_extension::address, [this] {
      u32 p = reg(R_A1) - 1;
      reg(R_V0) = 0;
      if (psp_load_u8(p) == '/') return;
      for (int guard = 0; guard < 600; ++guard) {
        if (p <= reg(R_A0)) return;
        if (psp_load_u8(p) == '.') {
          reg(R_V0) = p;
          return;
        }
        --p;
        if (psp_load_u8(p) == '/') return;
      }
    });
    fake_fn(dl::dl_clear_buf256::address, [this] {
      for (u32 i = 0; i < 256; ++i) psp_store_u8(DL_URL_SCRATCH + i, 0);
      log.push_back("clear");
    });
    fake_fn(dl::dl_url_refused_prefix::address, [this] { reg(R_V0) = refused; });
    // The dot-segment step's scanners: they see the state the builder hands on (s0 the link, the
    // path's range); a failing step finds a '/../' right after the path's first byte, which has
    // no slash before it.
    fake_fn(dl::url_find_dotdot_segment::address, [this] {
      log.push_back("dotdot " + std::to_string(reg(R_S0) == LINK) + " " + text(reg(R_A0)) + " " +
                    std::to_string(reg(R_A1) - LINK));
      // (Twice at most, as kind 2 looks for a leading parent first.)
      reg(R_V0) = dot_result != 0 || ++dotdot_calls > 2 ? 0 : reg(R_A0) + 1;
      reg(R_A0) = LINK;  // a0 is the scanner's to change: the step sets it again where it needs it
    }, {regs(R_V0, R_A0)});
    fake_fn(dl::url_find_dot_segment::address, [this] {
      log.push_back("dot " + std::to_string(reg(R_S0) == LINK) + " " + text(reg(R_A0)) + " " +
                    std::to_string(reg(R_A1) - LINK));
      reg(R_V0) = 0;
    });
  }
  u32 path_root(const std::string& s) {
    put(LINK, s);
    reg(R_A0) = LINK;
    reg(R_A1) = LINK + static_cast<u32>(s.size());
    call(dl::dl_url_path_root::address);
    return reg(R_V0);
  }
  u32 resolve(const std::string& base, const std::string& ref, u32 flag) {
    put(BASE, base);
    put(LINK, ref);
    reg(R_A0) = BASE;
    reg(R_A1) = LINK;
    reg(R_A2) = flag;
    call(dl::dl_url_combine::address);
    return reg(R_V0);
  }
  u32 build(u32 base, const std::string& link) {
    dotdot_calls = 0;
    put(LINK, link);
    reg(R_A0) = base;
    reg(R_A1) = LINK;
    call(dl::dl_url_resolve::address);
    return reg(R_V0);
  }
};

TEST_F(UrlBuildTest, Strcpy255BoundsAndTerminates) {
  for (u32 i = 0; i < 256; ++i) psp_store_u8(LINK + i, 'x');
  put(BASE, std::string(300, 'a'));
  reg(R_A0) = LINK;
  reg(R_A1) = BASE;
  call(dl::dl_strcpy255::address);
  EXPECT_EQ(reg(R_V0), LINK);
  EXPECT_EQ(text(LINK), std::string(255, 'a'));
  put(BASE, "abc");
  for (u32 i = 0; i < 256; ++i) psp_store_u8(LINK + i, 'x');
  reg(R_A0) = LINK;
  reg(R_A1) = BASE;
  call(dl::dl_strcpy255::address);
  EXPECT_EQ(text(LINK), "abc");
  for (u32 i = 3; i < 256; ++i) EXPECT_EQ(psp_load_u8(LINK + i), 0u);
}

TEST_F(UrlBuildTest, PathRoot) {
  EXPECT_EQ(path_root("http://host/dir/x"), LINK + 11);
  EXPECT_EQ(path_root("https://host"), 0u);  // no slash after the authority
  EXPECT_EQ(path_root("about:zzzzzzz"), LINK + 6);
  EXPECT_EQ(path_root("about:"), LINK + 6);  // the bytes are not looked at
  EXPECT_EQ(path_root("host/dir"), 0u);      // no known scheme
  EXPECT_EQ(path_root("http:/x/y"), 0u);     // no '//'
  EXPECT_EQ(path_root("http://h//x"), LINK + 8);  // the first slash after the first '//'
  // an empty range
  put(LINK, "http://h/");
  reg(R_A0) = LINK;
  reg(R_A1) = LINK;
  call(dl::dl_url_path_root::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // a '//' at the very end of the range has no slash after it
  put(LINK, "http://h/");
  reg(R_A0) = LINK;
  reg(R_A1) = LINK + 7;
  call(dl::dl_url_path_root::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = LINK;
  reg(R_A1) = LINK + 6;  // a '/' at p with p + 1 at the end: not a pair
  call(dl::dl_url_path_root::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(UrlBuildTest, SetCurrentClearsAndCopies) {
  put(DL_URL_SCRATCH + 100, "junk");
  put(BASE, "http://host/page.html");
  reg(R_A0) = BASE;
  call(dl::dl_url_set_current::address);
  EXPECT_EQ(reg(R_V0), DL_URL_SCRATCH);
  EXPECT_EQ(text(DL_URL_SCRATCH), "http://host/page.html");
  EXPECT_EQ(psp_load_u8(DL_URL_SCRATCH + 100), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"clear"}));
}

TEST_F(UrlBuildTest, ResolveRelativeReferences) {
  const struct {
    const char *base, *ref;
    u32 flag;
    const char* want;
  } CASES[] = {
      {"http://host/dir/page.ext", "img.ext", 0, "http://host/dir/img.ext"},
      {"http://host/dir/page.ext", "/top/img.ext", 0, "http://host//top/img.ext"},
      {"http://host/dir", "", 1, "http://host/"},                   // the cut is the last slash
      {"http://host/dir/page.ext?q=/x", "a.b", 0, "http://host/dir/a.b"},  // the query is not part of the path
      {"http://host/dir/page.ext", "sub", 1, "http://host/dir/sub/"},
      {"http://host/dir/page.ext", "sub?x", 1, "http://host/dir/sub?x"},
      {"http://host/dir/page.ext", "sub/", 1, "http://host/dir/sub/"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.ref);
    EXPECT_EQ(resolve(c.base, c.ref, c.flag), LINK);
    EXPECT_EQ(text(LINK), c.want);
  }
}

TEST_F(UrlBuildTest, ResolveAbsoluteReferences) {
  EXPECT_EQ(resolve("", "http://host/dir", 1), LINK);
  EXPECT_EQ(text(LINK), "http://host/dir/");
  EXPECT_EQ(resolve("", "http://host/dir", 0), LINK);
  EXPECT_EQ(text(LINK), "http://host/dir");
  EXPECT_EQ(resolve("", "https://host", 0), LINK);  // a bare authority gets its root slash
  EXPECT_EQ(text(LINK), "https://host/");
  EXPECT_EQ(resolve("", "http://host?q", 0), LINK);
  EXPECT_EQ(text(LINK), "http://host/");  // the slash ends the text before the query
  EXPECT_EQ(resolve("", "about:blank", 0), LINK);  // no authority: kept
  EXPECT_EQ(text(LINK), "about:blank");
  EXPECT_EQ(resolve("", "http://host/", 1), LINK);
  EXPECT_EQ(text(LINK), "http://host/");
}

TEST_F(UrlBuildTest, ResolveFailures) {
  EXPECT_EQ(resolve("", "img.ext", 0), 0u);  // no base for a relative reference
  EXPECT_EQ(resolve("nowhere", "img.ext", 0), 0u);  // the base has no slash
  EXPECT_EQ(resolve("http://host", "/img.ext", 0), 0u);  // no path slash
  // too long to join: left as it was
  const std::string ref(256 - 17, 'r');  // "http://host/dir/" is 16 bytes: 16 + 239 + 1 = 256 fits
  EXPECT_EQ(resolve("http://host/dir/p.e", ref, 0), LINK);
  const std::string longer(240, 'r');
  EXPECT_EQ(resolve("http://host/dir/p.e", longer, 0), 0u);
  EXPECT_EQ(text(LINK), longer);
  // a closing slash that no longer fits
  const std::string full = "http://host/" + std::string(243, 'd');  // 255 characters, no extension
  EXPECT_EQ(resolve("", full, 1), 0u);
  const std::string bare = "http://" + std::string(248, 'h');  // 255 characters, a bare authority
  EXPECT_EQ(resolve("", bare, 0), 0u);
  EXPECT_EQ(resolve("", "mail:" + std::string(10, 'x'), 0), LINK);  // no '//': kept as it stands
  EXPECT_EQ(text(LINK), "mail:" + std::string(10, 'x'));
}

TEST_F(UrlBuildTest, BuildResolvesCollapsesAndHandsOnToTheDotSegments) {
  put(DL_URL_SCRATCH, "http://other/x/y.html");  // absolute: the base does not change it
  put(BASE, "http://ignored/");
  EXPECT_EQ(build(BASE, "/top///img.ext"), LINK);
  EXPECT_EQ(text(DL_URL_SCRATCH), "http://other/x/y.html");
  EXPECT_EQ(text(LINK), "http://other/top/img.ext");
  // The path as collapsed goes to the dot segments; kind 2 looks for leading parents first.
  EXPECT_EQ(log, (std::vector<std::string>{"dotdot 1 /top/img.ext 24", "dotdot 1 /top/img.ext 24",
                                           "dot 1 /top/img.ext 24"}));
}

TEST_F(UrlBuildTest, BuildWithTheDefaultBase) {
  put(DL_URL_DEFAULT_BASE, "http://def/");
  put(DL_URL_SCRATCH, "a/b.c");
  EXPECT_EQ(build(0, "x.y"), LINK);
  EXPECT_EQ(text(DL_URL_SCRATCH), "http://def/a/b.c");
  EXPECT_EQ(text(LINK), "http://def/a/x.y");
  put(BASE, "");
  put(DL_URL_SCRATCH, "k/");
  EXPECT_EQ(build(BASE, "z"), LINK);
  EXPECT_EQ(text(LINK), "http://def/k/z");
}

TEST_F(UrlBuildTest, BuildFailures) {
  put(BASE, "http://host/d/p.e");
  put(DL_URL_SCRATCH, "q.r");
  refused = 0;
  EXPECT_EQ(build(BASE, "JavaScript:x"), 0u);
  EXPECT_EQ(text(LINK), "JavaScript:x");
  EXPECT_EQ(text(DL_URL_SCRATCH), "q.r");
  refused = 0xFFFFFFFF;
  put(BASE, "nowhere");
  EXPECT_EQ(build(BASE, "x"), 0u);  // the current URL cannot be resolved
  put(BASE, "http://host/d/p.e");
  put(DL_URL_SCRATCH, "q.r");
  EXPECT_EQ(build(BASE, "about:"), LINK);  // a scheme with no authority: the path root is a0 + 6
  dot_result = 0;
  EXPECT_EQ(build(BASE, "a.b"), 0u);
  EXPECT_EQ(text(DL_URL_SCRATCH), "http://host/d/q.r");  // resolved in place even on failure
  // The same for another kind: its parent segment has no slash before it either.
  EXPECT_EQ(build(BASE, "https://h/a.b"), 0u);
  dot_result = 1;
  EXPECT_EQ(build(BASE, "https://h/a.b"), LINK);
  EXPECT_EQ(text(LINK), "https://h/a.b");
  EXPECT_EQ(build(BASE, "mail:xyz"), 0u);  // a scheme without '//' has no path root
}
