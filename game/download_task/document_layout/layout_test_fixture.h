// Test fixture of the document layout: the layout state in place behind its global word, the
// game's string routines faked by address with their standard behaviour on guest memory, and
// helpers that write and read guest texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

class LayoutTest : public GuestTest {
 public:
  // The layout state, anywhere in guest memory: the code reaches it only through its global word.
  static constexpr u32 DOC = 0x09B00000;

 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    namespace eb = game::eboot;
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = static_cast<u32>(text(reg(R_A0)).size()); });
    fake_fn(eb::strncmp::address, [this] { reg(R_V0) = compare(reg(R_A0), reg(R_A1), reg(R_A2)); });
    fake_fn(eb::strcmp::address, [this] { reg(R_V0) = compare(reg(R_A0), reg(R_A1), 0xFFFFFFFFu); });
    fake_fn(eb::strcpy::address, [this] {
      put(reg(R_A0), text(reg(R_A1)));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::strcat::address, [this] {
      put(reg(R_A0) + static_cast<u32>(text(reg(R_A0)).size()), text(reg(R_A1)));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
  }

  static std::string text(u32 at) {
    std::string s;
    for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0;) s.push_back(static_cast<char>(c));
    return s;
  }
  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
    psp_store_u8(at + static_cast<u32>(s.size()), 0);
  }
  static u32 compare(u32 a, u32 b, u32 n) {
    for (u32 i = 0; i < n; ++i) {
      const u32 x = psp_load_u8(a + i), y = psp_load_u8(b + i);
      if (x != y) return x - y;
      if (x == 0) break;
    }
    return 0;
  }
};
