#pragma once
// The ad hoc layer tests' fixture: the run-time library's memory routines faked with their
// real effect, a call log of faked neighbours and small helpers over the layer's context.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

class AdhocTest : public LineLogTest {
 protected:
  void SetUp() override {
    LineLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(game::eboot::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    fake_fn(game::eboot::memcpy::address, [] { copy(guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]); });
    fake_fn(game::eboot::memmove::address, [] { copy(guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]); });
    fake_fn(game::eboot::memcmp::address, [] {
      guest_regs.r[R_V0] = 0;
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) {
        if (psp_load_u8(guest_regs.r[R_A0] + i) != psp_load_u8(guest_regs.r[R_A1] + i)) guest_regs.r[R_V0] = 1;
      }
    });
  }

  // Ascending copy: right for the layer's overlapping moves, whose destination is below.
  static void copy(u32 dst, u32 src, u32 n) {
    for (u32 i = 0; i < n; ++i) psp_store_u8(dst + i, psp_load_u8(src + i));
  }

  // A fake that logs its name and the given argument registers.
  void log_fn(u32 address, const std::string& name, std::vector<int> args, u32 v0 = 0) {
    fake_fn(address, [this, name, args, v0] {
      std::string line = name;
      for (int r : args) line += " " + std::to_string(guest_regs.r[r]);
      seen.push_back(line);
      guest_regs.r[R_V0] = v0;
    });
  }


  // Runs a function from one of its inner entries: a stand-in caller opens the function's frame,
  // saves the given registers at their offsets, sets the live registers and dispatches there.
  void enter_at(u32 entry, u32 frame, std::vector<std::pair<int, u32>> saves, std::function<void()> set) {
    constexpr u32 HEAD = 0x08D00000;
    fake_fn(HEAD, [=] {
      kit::frame_open(frame);
      for (const auto& [r, offset] : saves) kit::save(r, offset);
      set();
      psp_dispatch(entry);
    });
    run(HEAD);
  }

  // call() that also checks ra came back as the caller's (0): a frame slot of ra saved or
  // restored wrongly shows here.
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }

  // The ad hoc firmware under the real socket wrappers (socket mode 1). A firmware error code
  // that the wrappers' translation turns into the given game code (-16 for any other).
  static u32 firmware_error(u32 code) {
    const std::map<u32, u32> CODES = {{0xFFFFFFFF, 0x8001000B}, {0xFFFFFFFE, 0x8041070F}, {0xFFFFFFFC, 0x80410701},
                                      {0xFFFFFFFA, 0x8041070C}, {0xFFFFFFF9, 0x80010072}, {0xFFFFFFF5, 0x80410715},
                                      {0xFFFFFFF4, 0x80400706}, {0xFFFFFFF3, 0x8001006D}, {0xFFFFFFF2, 0x80410719}};
    const auto it = CODES.find(code);
    return it == CODES.end() ? 0x80410712 : it->second;
  }
  // Stream sockets the firmware's status list reports, by socket id; a refresh writes them.
  struct PtpStat {
    u32 state = 4;
    u32 free = 8192;
    u32 waiting = 0;
  };
  void fake_ptp_stat() {
    psp_store_u32(NET_SOCKET_MODE, 1);
    fake_hle(game::imports::sceNetAdhocGetPtpStat::nid, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], NET_PTP_STAT_LIST);
      EXPECT_EQ(psp_load_u32(guest_regs.r[R_A0]), 576u);  // the list's room: 16 records
      psp_store_u32(guest_regs.r[R_A0], 36 * static_cast<u32>(ptp_stats.size()));
      write_ptp_list();
      guest_regs.r[R_V0] = 0;
    });
  }
  // The list as a refresh leaves it; with no socket, a record no socket id matches.
  void write_ptp_list() {
    u32 at = NET_PTP_STAT_LIST;
    psp_store_u32(at, 0);
    psp_store_u32(at + 4, 0xFFFFFFFE);
    for (auto it = ptp_stats.begin(); it != ptp_stats.end(); ++it, at += 36) {
      psp_store_u32(at, std::next(it) == ptp_stats.end() ? 0 : at + 36);
      psp_store_u32(at + 4, it->first);
      psp_store_u32(at + 24, 8192 - it->second.free);
      psp_store_u32(at + 28, it->second.waiting);
      psp_store_u32(at + 32, it->second.state);
    }
  }
  std::map<u32, PtpStat> ptp_stats;

  static u32 ctx8(u32 offset) { return psp_load_u8(NET_LAYER_CONTEXT + offset); }
  static u32 ctx32(u32 offset) { return psp_load_u32(NET_LAYER_CONTEXT + offset); }
  static f32 ctxf(u32 offset) { return psp_load_float(NET_LAYER_CONTEXT + offset); }
  static void set8(u32 offset, u32 v) { psp_store_u8(NET_LAYER_CONTEXT + offset, v); }
  static void set32(u32 offset, u32 v) { psp_store_u32(NET_LAYER_CONTEXT + offset, v); }
  static void setf(u32 offset, f32 v) { psp_store_float(NET_LAYER_CONTEXT + offset, v); }

  std::vector<std::string> seen;
};
