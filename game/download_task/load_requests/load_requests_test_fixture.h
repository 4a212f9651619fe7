// The load requests' test fixture: the download task's module registered, the game's memset and
// the download task's string helpers faked with their documented behaviour, and small helpers
// that read and write guest strings and walk the node lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game_records/download_task/dl_list_node.h"
#include "game_records/download_task/globals.h"

namespace load_requests_test {

namespace dt = game::download_task;
namespace eb = game::eboot;

inline std::string read(u32 at, u32 limit = 4096) {
  std::string s;
  for (u32 c; s.size() < limit && (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}

inline void write(u32 at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}

// The extension classes of the file-name classifier: 1 htm(l), 2 png, 3 bmp, 5 gif, 6 jp(e)g.
inline u32 ext_class(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  std::string e = name.substr(dot + 1);
  for (char& c : e) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (e == "htm" || e == "html") return 1;
  if (e == "png") return 2;
  if (e == "bmp") return 3;
  if (e == "gif") return 5;
  if (e == "jpg" || e == "jpeg") return 6;
  return 0;
}

class LoadRequestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::download_task::kit_register_module);
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, static_cast<u8>(guest_regs.r[R_A1]));
      guest_regs.r[R_V0] = guest_regs.r[R_A0];
    });
    fake_fn(dt::dl_strcpy255::address, [] {
      const u32 d = guest_regs.r[R_A0], s = guest_regs.r[R_A1];
      u32 i = 0;
      for (; i < 255 && psp_load_u8(s + i) != 0; ++i) psp_store_u8(d + i, static_cast<u8>(psp_load_u8(s + i)));
      for (; i < 255; ++i) psp_store_u8(d + i, 0);
      psp_store_u8(d + 255, 0);
    });
    fake_fn(dt::dl_strncmp256::address, [] {
      const u32 a = guest_regs.r[R_A0], b = guest_regs.r[R_A1];
      u32 r = 0;
      for (u32 i = 0; i < 256; ++i) {
        const u32 x = psp_load_u8(a + i), y = psp_load_u8(b + i);
        if (x != y) {
          r = x - y;
          break;
        }
        if (x == 0) break;
      }
      guest_regs.r[R_V0] = r;
    });
    fake_fn(dt::dl_clear_buf256::address, [] {
      for (u32 i = 0; i < 256; ++i) psp_store_u8(DL_URL_SCRATCH + i, 0);
    });
    fake_fn(dt::dl_url_file_type::address, [] { guest_regs.r[R_V0] = ext_class(read(guest_regs.r[R_A0])); });
  }

  // A guest string of the test's own, in a scratch area below the pools.
  u32 text(const std::string& s) {
    const u32 at = next_text_;
    write(at, s);
    next_text_ += (static_cast<u32>(s.size()) + 4) & ~3u;
    return at;
  }
  // A holder word pointing at a new string.
  u32 holder(const std::string& s) {
    const u32 h = text("....");
    psp_store_u32(h, text(s));
    return h;
  }

  void init_pools() {
    call(dt::dl_pools_init::address);
  }

  static std::vector<u32> nodes(u32 head) {
    std::vector<u32> v;
    for (u32 n = psp_load_u32(head); n != 0 && v.size() < 100; n = psp_load_u32(n)) v.push_back(n);
    return v;
  }
  static std::string name(u32 node) { return read(node + DL_LIST_NODE_NAME); }
  static u32 state(u32 node) { return psp_load_u32(node + DL_LIST_NODE_STATE); }
  // Names a node in use with the given state.
  static void use(u32 node, const std::string& n, u32 st = 1) {
    write(node + DL_LIST_NODE_NAME, n);
    psp_store_u32(node + DL_LIST_NODE_STATE, st);
  }

 private:
  u32 next_text_ = 0x09800000;
};

}  // namespace load_requests_test
