// The markup handlers' test fixture: a document state in guest memory, the value readers and
// converters of the markup parser faked with their documented behaviour on a queued value, the
// layout and page-view routines recorded in one log, and the game's string routines (the search
// and length routines shared with the reader and value tests through StringRoutinesTest).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/globals.h"

namespace markup_test {

namespace dt = game::download_task;
namespace eb = game::eboot;

constexpr u32 DOC = 0x09B20000;     // the document state
constexpr u32 CURSOR = 0x09B40000;  // a cursor word the tests pass (its value is not read)

inline std::string read(u32 at, u32 limit = 4096) {
  std::string s;
  for (u32 c; s.size() < limit && (c = psp_load_u8(at)) != 0; ++at) s += static_cast<char>(c);
  return s;
}

inline void write(u32 at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}

// A guest test with the game's string search and length routines faked on guest memory as the C
// library has them: strncmp gives the difference of the first unequal bytes within a2 bytes (0
// when the texts agree that far or end together), strstr the address of a1's first place in a0
// (0 when it is not there), strlen the length. The document code's own tests share these.
class StringRoutinesTest : public GuestTest {
 protected:
  void fake_string_routines() {
    fake_fn(eb::strncmp::address, [this] {
      u32 v = 0;
      for (u32 i = 0; i < reg(R_A2); ++i) {
        const u32 x = psp_load_u8(reg(R_A0) + i), y = psp_load_u8(reg(R_A1) + i);
        if (x != y) {
          v = x - y;
          break;
        }
        if (x == 0) break;
      }
      reg(R_V0) = v;
    });
    fake_fn(eb::strstr::address, [this] {
      const std::string haystack = read(reg(R_A0)), needle = read(reg(R_A1));
      const auto at = haystack.find(needle);
      reg(R_V0) = at == std::string::npos ? 0 : reg(R_A0) + static_cast<u32>(at);
    });
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = static_cast<u32>(read(reg(R_A0)).size()); });
  }
};

class MarkupTest : public StringRoutinesTest {
 protected:
  void SetUp() override {
    StringRoutinesTest::SetUp();
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    install_strings();
    // The value readers take the next queued value; "no value" is an attribute without '='.
    auto reader = [this](bool cleared) {
      return [this, cleared] {
        const u32 dest = reg(R_A1), cap = reg(R_A2), fold = reg(R_A3);
        log_call(cleared ? "read_cleared" : "read", {dest - DOC, cap, fold});
        if (cleared) psp_store_u8(dest, 0);
        if (values.empty()) return;
        const std::string v = values.front();
        values.pop_front();
        if (v == NO_VALUE) return;
        std::string out = v.substr(0, fold == 0 ? cap - 2 : cap - 1);
        if (fold == 1)
          for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        write(dest, out);
      };
    };
    fake_fn(dt::dl_read_value::address, reader(false));
    fake_fn(dt::dl_read_value_cleared::address, reader(true));
    fake_fn(dt::dl_read_number::address, [this] {
      log_call("read_number", {});
      reg(R_V0) = numbers.empty() ? 0 : numbers.front();
      if (!numbers.empty()) numbers.pop_front();
    });
    fake_fn(dt::dl_parse_size::address, [this] {
      log_call("parse_size:" + read(reg(R_A0)), {reg(R_A1)});
      reg(R_V0) = numbers.empty() ? 0 : numbers.front();
      if (!numbers.empty()) numbers.pop_front();
    });
    fake_fn(dt::dl_parse_colour::address, [this] {
      const std::string s = read(reg(R_A0));
      log_call("parse_colour:" + s, {});
      reg(R_V0) = s.size() > 1 && s[0] == '#' ? static_cast<u32>(std::strtoul(s.c_str() + 1, nullptr, 16)) : 0xFFFFFFFF;
    });
    fake_fn(dt::dl_keyword_value::address, [this] {
      log_call("keyword:" + read(reg(R_A0)), {reg(R_A1), reg(R_A2)});
      reg(R_V0) = keyword;
    });
    fake_fn(dt::dl_layout_step::address, [this] {
      log_call("layout:" + read(reg(R_A0)), {reg(R_A1)});
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_PENDING_TEXT);
      psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
      psp_store_u8(reg(R_A0), 0);
    });
    fake_fn(dt::dl_run_putc::address, [this] {
      log_call("putc", {reg(R_A1)});
      const u32 run = reg(R_A0), n = psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH);
      psp_store_u8(run + n, static_cast<u8>(reg(R_A1)));
      psp_store_u8(run + n + 1, 0);
      psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, n + 1);
    });
    // Routines whose effects belong to the layout and the page view: their calls and arguments.
    const struct {
      u32 address;
      const char* name;
      int args;
    } recorded[] = {
        {dt::dl_style_push::address, "push", 0},           {dt::dl_style_pending_reset::address, "pending_reset", 0},
        {dt::dl_style_reset::address, "style_reset", 0},   {dt::dl_line_metrics_select::address, "metrics", 1},
        {dt::dl_doc_block_place::address, "place", 1},      {dt::dl_image_reset::address, "image_reset", 0},
        {dt::dl_image_place::address, "image_place", 0},    {dt::dl_entities_decode::address, "decode", 1},
        {dt::dl_area_register::address, "area", 0},         {dt::dl_elem_reset::address, "elem_reset", 0},
        {dt::dl_choice_close_open::address, "close_open", 2}, {dt::dl_ctl_place::address, "ctl_place", 0},
        {dt::dl_open_kind19::address, "kind19", 4},         {dt::dl_choice_entry_add::address, "entry_add", 1},
        {dt::dl_choice_start_list::address, "start_list", 0}, {dt::dl_choice_finish_layout::address, "finish_list", 0},
        {dt::dl_anchor_place::address, "anchor", 1},        {dt::dl_rule_place::address, "rule", 1},
        {dt::dl_block_attrs_reset::address, "attrs_reset", 0}, {dt::dl_block_apply_attrs::address, "apply", 1},
        {dt::dl_block_text_record::address, "text_record", 1}, {dt::dl_jump_timer_set::address, "jump", 2},
    };
    for (const auto& r : recorded) {
      const std::string name = r.name;
      const int n = r.args;
      fake_fn(r.address, [this, name, n] {
        std::vector<u32> args;
        for (int i = 0; i < n; ++i) args.push_back(reg(R_A0 + i));
        log_call(name, args);
        reg(R_V0) = 0;
      });
    }
  }

  void install_strings() {
    fake_string_routines();
    auto r = [](int n) -> u32& { return guest_regs.r[n]; };
    fake_fn(eb::memset::address, [r] {
      for (u32 i = 0; i < r(R_A2); ++i) psp_store_u8(r(R_A0) + i, static_cast<u8>(r(R_A1)));
    });
    fake_fn(eb::strcpy::address, [r] { write(r(R_A0), read(r(R_A1))); });
    fake_fn(eb::strcmp::address, [r] {
      const std::string a = read(r(R_A0)), b = read(r(R_A1));
      r(R_V0) = a == b ? 0 : 1;
    });
    fake_fn(eb::strncpy::address, [r] {
      u32 i = 0;
      for (; i < r(R_A2) && psp_load_u8(r(R_A1) + i) != 0; ++i)
        psp_store_u8(r(R_A0) + i, static_cast<u8>(psp_load_u8(r(R_A1) + i)));
      for (; i < r(R_A2); ++i) psp_store_u8(r(R_A0) + i, 0);
    });
  }

  void log_call(const std::string& name, const std::vector<u32>& args) {
    std::string line = name;
    char buf[16];
    for (u32 a : args) {
      std::snprintf(buf, sizeof buf, " %x", a);
      line += buf;
    }
    log.push_back(line);
  }

  // Runs a handler with the cursor word's address and the pending run; v0 its result.
  u32 handle(u32 fn) {
    reg(R_A0) = CURSOR;
    reg(R_A1) = DOC + DL_DOC_STATE_PENDING_TEXT;
    call(fn);
    return reg(R_V0);
  }
  void run_text(const std::string& s) {
    write(DOC + DL_DOC_STATE_PENDING_TEXT, s);
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, static_cast<u32>(s.size()));
  }
  static u32 block(u32 i) { return DOC + DL_DOC_STATE_BLOCKS + i * DL_BLOCK_SIZE; }
  static void current(u32 i) { psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, static_cast<u16>(i)); }
  static u32 u8at(u32 off) { return psp_load_u8(DOC + off); }
  static u32 u16at(u32 off) { return psp_load_u16(DOC + off); }
  static u32 u32at(u32 off) { return psp_load_u32(DOC + off); }

  static constexpr const char* NO_VALUE = "\x01no value";
  std::deque<std::string> values;
  std::deque<u32> numbers;
  u32 keyword = 0;
  std::vector<std::string> log;
};

}  // namespace markup_test
