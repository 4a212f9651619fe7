// The guest world of the network session tests: the NetSession, this machine's MAC in
// NetLobbyState, network play on in the WorkArea, and the run-time library's memory routines
// faked by address with their standard behaviour.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/scan_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace net_test {

namespace eb = game::eboot;

// Builds the guest memory that the network tests share and gives helpers to fill it and read it
// back. SetUp stores the global pointers that lead to the session, the work area and the game
// state, then fakes three memory routines, so a routine under test can find its data from the
// globals. A test can then lay out members, call a routine with the session in a0 through run, and
// compare the guest bytes.
constexpr u32 NET = 0x09997048;
constexpr u32 STATE = 0x08B00000;
using Mac = std::array<u8, 6>;
constexpr Mac OWN{0x00, 0x11, 0x22, 0x33, 0x44, 0x55};

// The index is not range checked. A record starts with its MAC, so member(i) is also the address
// to give put_mac and mac_at.
inline u32 member(u32 i) { return NET + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * i; }
inline u32 host(u32 i) { return NET + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * i; }
inline void put_mac(u32 a, const Mac& m) {
  for (u32 k = 0; k < 6; ++k) psp_store_u8(a + k, m[k]);
}
inline Mac mac_at(u32 a) {
  Mac m{};
  for (u32 k = 0; k < 6; ++k) m[k] = static_cast<u8>(psp_load_u8(a + k));
  return m;
}
// mac(0x55) equals OWN, so a foreign machine needs another last byte or another first byte.
inline Mac mac(u8 last, u8 first = 0x00) { return {first, 0x11, 0x22, 0x33, 0x44, last}; }

class NetWorld : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA_BASE);
    psp_store_u32(WORK_AREA_BASE + WORK_AREA_FLAGS, 1);
    psp_store_u32(LOBBY_SESSION_PTR, NET);
    put_mac(NET_LOBBY_STATE, OWN);
    fake_fn(eb::memcpy::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k)
        psp_store_u8(guest_regs.r[R_A0] + k, psp_load_u8(guest_regs.r[R_A1] + k));
    });
    fake_fn(eb::memset::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) psp_store_u8(guest_regs.r[R_A0] + k, guest_regs.r[R_A1]);
    });
    // Bytes compare as unsigned values: 0x80 against 0x7F gives 1, and a length of 0 gives 0.
    fake_word(eb::memcmp::address, [] {
      for (u32 k = 0; k < guest_regs.r[R_A2]; ++k) {
        const u32 a = psp_load_u8(guest_regs.r[R_A0] + k), b = psp_load_u8(guest_regs.r[R_A1] + k);
        if (a != b) return a < b ? static_cast<u32>(-1) : 1u;
      }
      return 0u;
    });
  }
  void fake_word(u32 address, std::function<u32()> answer) {
    fake_fn(address, [answer] { guest_regs.r[R_V0] = answer(); });
  }
  // Members with the given MACs, each record's other bytes marked with its index.
  void members(const std::vector<Mac>& macs) {
    // All four slots are written, so nothing of an earlier roster stays: with two MACs, slots 0
    // and 1 are filled with 0xA0 and 0xA1 and slots 2 and 3 with zeros.
    for (u32 i = 0; i < 4; ++i)
      for (u32 k = 0; k < SESSION_MEMBER_SIZE; ++k) psp_store_u8(member(i) + k, i < macs.size() ? 0xA0 + i : 0);
    // The MACs go in after the fill, which would otherwise overwrite them. This loop does not stop
    // at four, so callers must pass at most four.
    for (u32 i = 0; i < macs.size(); ++i) put_mac(member(i), macs[i]);
    psp_store_u8(NET + NET_SESSION_MEMBER_COUNT, static_cast<u32>(macs.size()));
  }
  std::vector<Mac> member_macs(u32 n) {
    std::vector<Mac> out;
    for (u32 i = 0; i < n; ++i) out.push_back(mac_at(member(i)));
    return out;
  }
  void run(u32 address, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = NET;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
  }
};

}  // namespace net_test
