/*
 * Runs the host slot services on guest memory laid out by hand, with every call that leaves them
 * replaced by a fake. SetUp links the session, lobby and game state pointers to fixed blocks and
 * gives the screen a chosen address. Most fakes append a line to the shared events log, so a test
 * can check which calls were made, in what order and with which arguments. A test fills slots with
 * host, calls a service through run, which empties the log first, and then compares v0, the log
 * and the screen's bytes.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 CHOSEN = 0x08C01000;   // the chosen host's address
constexpr u32 SESSION = 0x08C10000;  // LobbySession
constexpr u32 RECORD = 0x08C20000;   // the session's host record the lookup answers
constexpr u32 OWN = 0x08C30000;      // the NetLobbyState (own address first)
constexpr u32 LOBBY = 0x08C40000;
constexpr u32 STATE = 0x08C50000;
constexpr u32 TEXTS = 0x08C60000;  // lobby_msg_text answers TEXTS + id

class HostSlotsTest : public GuestTest {
 protected:
  Events events;
  // What the faked lookup answers; a test sets it to 0 to play a record that has gone.
  u32 record = RECORD;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SCREEN + 28, CHOSEN);
    // Writes 0x10 to 0x15, so a slot made by host with first byte 0x10 is the chosen one.
    address(CHOSEN, 0x10);
    // Number n has message 500 + n and its text is TEXTS plus that id: 3 gives 0x8c601f7, the
    // separator entry 11 gives 0x8c601ff.
    for (u32 n = 0; n < 12; ++n) psp_store_u16(0x09B04E08 + 2 * n, 500 + n);  // the number messages
    fake_fn(lt::host_slots_refresh::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("refresh");
    });
    fake_fn(eb::net_state_byte4824_call::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A1), CHOSEN);
      events.push_back("lookup");
      reg(R_V0) = record;
    });
    fake_fn(eb::memcpy::address, [this] {
      events.push_back("memcpy " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      // The copy is really done, because the prepare service reads the has-information flag out of
      // the copied block.
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(eb::sprintf::address, [this] {
      events.push_back("sprintf " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " +
                       hex(reg(R_A3)) + " " + hex(reg(R_T0)));
    });
    fake_fn(eb::game_data_draw_row::address, [this] {
      events.push_back("row " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::net_lobby_state_get::address, [this] {
      events.push_back("own");
      reg(R_V0) = OWN;
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Six ascending bytes, so no two positions hold the same value and a shifted compare fails.
  static void address(u32 at, u32 first) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(at + i, first + i);
  }
  // Slots start at +32 and are 28 bytes apart: slot 1 is at +60, and slot(4) at +144 is the first
  // byte past the four.
  static u32 slot(u32 i) { return SCREEN + 32 + 28 * i; }
  void host(u32 i, u32 first, u32 present, u32 members, u32 limit) {
    address(slot(i) + 20, first);
    psp_store_u8(slot(i) + 19, present);
    psp_store_u8(slot(i) + 6, members);
    psp_store_u8(slot(i) + 7, limit);
  }
  // Sets only a0 and a1 and leaves the other registers as they were, which the v1 check in
  // AddressIsZero relies on.
  u32 run(u32 f, u32 a1 = 0) {
    events.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = a1;
    call(f);
    return reg(R_V0);
  }
};

TEST_F(HostSlotsTest, FindTheChosenHost) {
  host(0, 0x20, 1, 0, 4);
  host(1, 0x10, 1, 0, 4);
  host(2, 0x10, 1, 0, 4);  // the same address twice: the lower slot
  host(3, 0x30, 1, 0, 4);
  // A value that is no slot index, so the store of the found index shows.
  psp_store_u8(SCREEN + 2, 9);
  EXPECT_EQ(run(lt::host_slot_find::address), slot(1));
  EXPECT_EQ(psp_load_u8(SCREEN + 2), 1u);
  // A slot differing only in the sixth byte is not the host; the last slot still is.
  host(1, 0x20, 1, 0, 4);
  // The address is at +20 to +25 of a slot, so this changes its sixth byte from 0x15 to 0x99.
  psp_store_u8(slot(2) + 25, 0x99);
  address(slot(3) + 20, 0x10);
  EXPECT_EQ(run(lt::host_slot_find::address), slot(3));
  EXPECT_EQ(psp_load_u8(SCREEN + 2), 3u);
  // None: 0 and the index kept; the bytes past the four slots are no fifth slot.
  address(slot(3) + 20, 0x40);
  // A match is planted right behind the last slot; a loop that ran once too often would return it.
  address(slot(4) + 20, 0x10);
  EXPECT_EQ(run(lt::host_slot_find::address), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 2), 3u);
}

TEST_F(HostSlotsTest, AddressIsZero) {
  constexpr u32 A = 0x08C02000;
  psp_store_u32(A + 6, 0xFFFF);  // the bytes after the address do not count
  EXPECT_EQ(run(lt::address_is_zero::address, A), 1u);
  // The compare starts at byte 0 whatever v1 holds.
  psp_store_u8(A, 1);
  // With byte 0 set, a compare starting from this stale 2 would miss it and answer 1.
  reg(R_V1) = 2;
  EXPECT_EQ(run(lt::address_is_zero::address, A), 0u);
  psp_store_u8(A, 0);
  // Puts the single nonzero byte at each of the six positions in turn, so a loop that stops early
  // fails.
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u8(A + i, 1);
    EXPECT_EQ(run(lt::address_is_zero::address, A), 0u) << i;
    psp_store_u8(A + i, 0);
  }
}

TEST_F(HostSlotsTest, StatusOfTheChosenHost) {
  // Room is members below limit: 3 of 4 gives 0, while 4 of 4 and 200 of 4 give 2. A limit of 0 is
  // full even when empty, and an absent host is gone whatever its counts.
  struct Case {
    u32 present, members, limit, want;
  } const cases[] = {{1, 3, 4, 0}, {1, 4, 4, 2}, {1, 200, 4, 2}, {0, 0, 4, 1}, {1, 0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.present) + " " + std::to_string(c.members) + " " + std::to_string(c.limit));
    host(2, 0x10, c.present, c.members, c.limit);
    EXPECT_EQ(run(lt::host_slot_status::address), c.want);
    EXPECT_EQ(events, (Events{"refresh"}));
  }
  // Not among the slots: gone.
  host(2, 0x50, 1, 0, 4);
  EXPECT_EQ(run(lt::host_slot_status::address), 1u);
  // The lost-host flag: taken, gone, nothing refreshed; the next call classifies again.
  host(2, 0x10, 1, 0, 4);
  // The flag is bit 0x200; taking it must leave the other bits, so 0x1201 becomes 0x1001.
  psp_store_u32(SESSION + 4804, 0x1201);
  EXPECT_EQ(run(lt::host_slot_status::address), 1u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u32(SESSION + 4804), 0x1001u);
  EXPECT_EQ(run(lt::host_slot_status::address), 0u);
}

TEST_F(HostSlotsTest, PrepareTheChosenHost) {
  host(1, 0x10, 1, 3, 4);
  psp_store_u8(slot(1) + 5, 5);
  for (u32 i = 0; i < 66; ++i) psp_store_u8(RECORD + 8 + i, 0x40 + i);
  EXPECT_EQ(run(lt::host_info_prepare::address), 1u);
  // The text is formatted into +228 first. The lookup and copy must come before the row, which is
  // drawn from the copied block at +162.
  EXPECT_EQ(events, (Events{"sprintf 8c000e4 9b04be0 8c601f7 8c601ff 8c601f8", "lookup",
                            "memcpy 8c000a2 8c20008 66", "row 8c50000 8c000a2 1"}));
  // The slot's byte is 5, but the screen stores 1.
  EXPECT_EQ(psp_load_u8(SCREEN + 260), 1u);  // a flag, not the byte
  EXPECT_EQ(psp_load_u8(SCREEN + 261), 1u);
  // The last of the 66 bytes, to prove the whole length was copied.
  EXPECT_EQ(psp_load_u8(SCREEN + 162 + 65), 0x40u + 65);
  // A block starting with a zero halfword, no text required.
  psp_store_u8(slot(1) + 5, 0);
  // Only the first halfword is cleared; the rest of the block stays nonzero, yet the flag must be
  // 0.
  psp_store_u16(RECORD + 8, 0);
  run(lt::host_info_prepare::address);
  EXPECT_EQ(psp_load_u8(SCREEN + 260), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 261), 0u);
  // Not in the slots: 0 and nothing written.
  address(slot(1) + 20, 0x60);
  // A marker that neither flag value could leave behind.
  psp_store_u8(SCREEN + 260, 7);
  EXPECT_EQ(run(lt::host_info_prepare::address), 0u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u8(SCREEN + 260), 7u);
  // The session's record gone meanwhile: the block stays as it was.
  record = 0;
  psp_store_u8(SCREEN + 162, 0x77);
  run(lt::host_info_copy::address);
  EXPECT_EQ(events, (Events{"lookup"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 162), 0x77u);
}

TEST_F(HostSlotsTest, ChosenHostIsSelf) {
  address(OWN, 0x70);
  host(2, 0x70, 1, 0, 4);
  // The slot index is set by hand because this service reads it and does no search of its own.
  psp_store_u8(SCREEN + 2, 2);
  psp_store_u8(SESSION + 4822, 1);
  struct Case {
    u32 entry, session_byte, last_byte, want;
    // Whether the own address is fetched at all: a low entry id or a clear session byte must
    // answer 0 before that call.
    bool asks;
  } const cases[] = {
      {60000, 1, 0x75, 1, true}, {65535, 3, 0x75, 1, true}, {59999, 1, 0x75, 0, false},
      {60000, 0, 0x75, 0, false}, {60000, 1, 0x76, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " " + std::to_string(c.session_byte) + " " + std::to_string(c.last_byte));
    psp_store_u16(SCREEN + 4, c.entry);
    psp_store_u8(SESSION + 4822, c.session_byte);
    // The own address ends in 0x75, so 0x76 differs in the sixth byte alone.
    psp_store_u8(slot(2) + 25, c.last_byte);
    EXPECT_EQ(run(lt::chosen_host_is_self::address), c.want);
    EXPECT_EQ(events, c.asks ? Events{"own"} : Events{});
  }
}

}  // namespace
