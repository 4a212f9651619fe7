// Fakes of the game's run-time library and character decoders for the text system's tests: the
// string routines, a sprintf that formats one conversion as the host's does, UTF-8 sequence
// lengths and a decoder of ASCII and three-byte characters.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace text_test {

inline std::string read(u32 at, u32 limit = 4096) {
  std::string s;
  for (u32 c; s.size() < limit && (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}

inline void write(u32 at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}

inline u32 utf8_length(u32 b) {
  if (b == 0) return 0;
  if (b < 0x80) return 1;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF7) return 4;
  return 0;
}

// Installs the fakes through a test's fake_fn (from its SetUp, after register_module):
// install_libc([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); }).
template <typename Fake>
void install_libc(Fake fake) {
  struct {
    Fake& f;
    void fake_fn(u32 a, std::function<void()> b) { f(a, std::move(b)); }
  } t{fake};
  namespace eb = game::eboot;
  auto r = [](int n) -> u32& { return guest_regs.r[n]; };
  t.fake_fn(eb::memset::address, [r] {
    for (u32 i = 0; i < r(R_A2); ++i) psp_store_u8(r(R_A0) + i, static_cast<u8>(r(R_A1)));
  });
  t.fake_fn(eb::strcpy::address, [r] { write(r(R_A0), read(r(R_A1))); });
  t.fake_fn(eb::strcat::address, [r] { write(r(R_A0) + static_cast<u32>(read(r(R_A0)).size()), read(r(R_A1))); });
  t.fake_fn(eb::strlen::address, [r] { r(R_V0) = static_cast<u32>(read(r(R_A0)).size()); });
  t.fake_fn(eb::strncpy::address, [r] {
    u32 i = 0;
    for (; i < r(R_A2) && psp_load_u8(r(R_A1) + i) != 0; ++i)
      psp_store_u8(r(R_A0) + i, static_cast<u8>(psp_load_u8(r(R_A1) + i)));
    for (; i < r(R_A2); ++i) psp_store_u8(r(R_A0) + i, 0);
  });
  t.fake_fn(eb::strncat::address, [r] {
    const std::string s = read(r(R_A1), r(R_A2));
    write(r(R_A0) + static_cast<u32>(read(r(R_A0)).size()), s);
  });
  // One conversion with its one argument (a double in a2/a3 for f).
  t.fake_fn(eb::sprintf::address, [r] {
    const std::string spec = read(r(R_A1));
    char out[1024] = {};
    const char conv = spec.empty() ? 0 : spec.back();
    if (conv == 's') {
      std::snprintf(out, sizeof out, spec.c_str(), read(r(R_A2)).c_str());
    } else if (conv == 'f') {
      const u64 bits = (static_cast<u64>(r(R_A3)) << 32) | r(R_A2);
      double d;
      static_assert(sizeof d == sizeof bits);
      __builtin_memcpy(&d, &bits, sizeof d);
      std::snprintf(out, sizeof out, spec.c_str(), d);
    } else if (conv == 'c' || conv == 'd') {
      std::snprintf(out, sizeof out, spec.c_str(), static_cast<int>(r(R_A2)));
    } else {
      std::snprintf(out, sizeof out, spec.c_str(), r(R_A2));
    }
    write(r(R_A0), out);
    r(R_V0) = static_cast<u32>(std::string(out).size());
  });
  t.fake_fn(eb::utf8_sequence_length::address, [r] { r(R_V0) = utf8_length(r(R_A1) & 0xFF); });
  t.fake_fn(eb::utf8_string_bytes::address, [r] {
    u32 n = 0, p = r(R_A1);
    for (u32 l; (l = utf8_length(psp_load_u8(p))) != 0; p += l) n += l;
    r(R_V0) = n;
  });
  // ASCII and three-byte characters; another byte is itself.
  t.fake_fn(eb::utf8_next_char::address, [r] {
    const u32 p = psp_load_u32(r(R_A1));
    const u32 b = psp_load_u8(p);
    const u32 n = b == 0 ? 0 : utf8_length(b) ? utf8_length(b) : 1;
    r(R_V0) = n == 3 ? ((b & 0xF) << 12) | ((psp_load_u8(p + 1) & 0x3F) << 6) | (psp_load_u8(p + 2) & 0x3F) : b;
    psp_store_u32(r(R_A1), p + n);
  });
}

}  // namespace text_test
