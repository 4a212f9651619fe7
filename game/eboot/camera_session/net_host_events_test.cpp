// The session event callbacks of events 10 to 20.
#include <gtest/gtest.h>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/camera_session/net_session_test_world.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace net_test;

// The guest copy of the event record: event_copy takes five words (20 bytes) from it, so the
// session at +8 and the code at +16 are both inside what a callback sees.
constexpr u32 EVENT = 0x08E10000;
constexpr u32 MENU = 0x08E40000;
constexpr u32 FILES = 0x08E50000;
constexpr u32 SOUNDS = 0x08E60000;

// Each test fires callbacks at a real session record in guest memory and fakes the session layer's
// copy routines, so the list code in between runs for real.
class HostEventsTest : public NetWorld {
 protected:
  callee_arg_list sounds;
  std::vector<std::pair<u32, u32>> notices;
  void SetUp() override {
    NetWorld::SetUp();
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The fake runs on the caller's stack pointer, so sp + 16 is the stack word sound_args
    // cleared. These checks hold for each sound a test triggers; only the id in a2 is left for the
    // tests to compare.
    fake_logged(eb::sound_effect_request::address, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0u);
    });
    sounds.bind(call_log, eb::sound_effect_request::address, 2);
    // Keeps the name's address (a1) and the notice number (a2) in order of posting.
    fake_fn(eb::menu_notice_push::address, [this] { notices.push_back({reg(R_A1), reg(R_A2)}); });
  }
  // Fills just the two fields the callbacks read here, the session pointer and a halfword code,
  // then passes the record in a0.
  void fire(u32 callback, u32 code = 0) {
    psp_store_u32(EVENT + 8, NET);
    psp_store_u16(EVENT + 16, code);
    reg(R_A0) = EVENT;
    call(callback);
  }
};

TEST_F(HostEventsTest, MarksAndTheResult) {
  // The marks are ORed in, so the word must start at zero for the exact comparison below.
  psp_store_u32(NET + NET_SESSION_EVENTS, 0);
  fire(eb::net_event10_mark::address);
  fire(eb::net_event20_mark::address);
  // State 2 lies just under the range 3 to 5, so event 14 adds nothing and the sum stays 0x40 |
  // 0x8000 = 0x8040.
  psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 2);
  fire(eb::net_event14_mark::address);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0x8040u);
  for (u32 state : {3u, 4u, 5u}) {
    psp_store_u32(NET + NET_SESSION_EVENTS, 0);
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, state);
    fire(eb::net_event14_mark::address);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0x400u) << state;
  }
  psp_store_u8(NET + NET_SESSION_ERROR, 0);
  // A code with its top bit set shows the halfword is widened without sign: 0x8001, not
  // 0xFFFF8001.
  fire(eb::net_event19_result::address, 0x8001);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_RESULT_CODE), 0x8001u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 1u);
  // Event 11 goes the road of event 9: the dispatcher copies the received message.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1);
  fake_fn(eb::netsess_received_copy::address, [] { psp_store_u8(guest_regs.r[R_A0] + 36, 0x7E); });
  fire(eb::net_event11_message::address);
  EXPECT_EQ(calls(eb::netsess_received_copy::address), 1u);
}

TEST_F(HostEventsTest, HostsFoundLostAndTheirSounds) {
  // Captured by reference, so assigning a new MAC later changes what the fake delivers.
  Mac found = mac(5);
  fake_word(eb::netsess_host_record_copy::address, [&found] {
    for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(guest_regs.r[R_A0] + k, 0);
    put_mac(guest_regs.r[R_A0], found);
    return 0u;
  });
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 0);
  fire(eb::net_host_found::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 1u);
  EXPECT_EQ(sounds, (std::vector<u32>{28}));
  psp_store_u8(FILES + 0x2930C, 1);
  // A different MAC is needed here: the same one would replace the listed record and leave the
  // count at 1.
  found = mac(6);
  fire(eb::net_host_found::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 2u);  // listed, but silent
  EXPECT_EQ(sounds.size(), 1u);
  psp_store_u8(FILES + 0x2930C, 0);
  // Losing the joined host: bit 0x200, sound 29, the key forgotten under mode bit 3.
  Mac lost = mac(6);
  fake_word(eb::netsess_host_key_copy::address, [&lost] {
    put_mac(guest_regs.r[R_A0], lost);
    return 0u;
  });
  put_mac(NET + NET_SESSION_JOINED_HOST_KEY, mac(6));
  // A marker behind the six MAC bytes: the match ignores it, but the memset of eight bytes must
  // clear it.
  psp_store_u16(NET + NET_SESSION_JOINED_HOST_KEY + 6, 0x0102);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x8);
  psp_store_u32(NET + NET_SESSION_EVENTS, 0);
  fire(eb::net_host_lost::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0x200u);
  EXPECT_EQ(sounds.back(), 29u);
  EXPECT_EQ(psp_load_u16(NET + NET_SESSION_JOINED_HOST_KEY + 6), 0u);
  // Without mode bit 3 (bit 0 alone) the key stays.
  put_mac(host(0), mac(6));
  // The earlier removal left a count of 1. What follows hangs on the joined key alone, as
  // net_host_lost does not look at whether the list removal found anything.
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 2);
  put_mac(NET + NET_SESSION_JOINED_HOST_KEY, mac(6));
  psp_store_u16(NET + NET_SESSION_JOINED_HOST_KEY + 6, 0x0102);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x1);
  fire(eb::net_host_lost::address);
  EXPECT_EQ(psp_load_u16(NET + NET_SESSION_JOINED_HOST_KEY + 6), 0x0102u);
  // Another host: no bit, no sound; with the sound off the key stays.
  lost = mac(5);
  psp_store_u32(NET + NET_SESSION_EVENTS, 0);
  const size_t sounded = sounds.size();
  fire(eb::net_host_lost::address);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0u);
  EXPECT_EQ(sounds.size(), sounded);
  put_mac(NET + NET_SESSION_JOINED_HOST_KEY, mac(5));
  psp_store_u8(FILES + 0x2930C, 1);
  fire(eb::net_host_lost::address);
  // The bit is set before the sound check, so a silent loss still reaches the session's event
  // word.
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0x200u);
  EXPECT_EQ(mac_at(NET + NET_SESSION_JOINED_HOST_KEY), mac(5));
  EXPECT_EQ(sounds.size(), sounded);
}

TEST_F(HostEventsTest, StatusRecordsAndHostBytes) {
  // Both callbacks get the same MAC: the first appends the host, the second replaces its record,
  // hence one host and 0x800 | 0x1000 = 0x1800.
  fake_word(eb::netsess_status_copy::address, [] {
    for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(guest_regs.r[R_A0] + k, 0);
    put_mac(guest_regs.r[R_A0], mac(7));
    return 0u;
  });
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 0);
  psp_store_u32(NET + NET_SESSION_EVENTS, 0);
  fire(eb::net_event15_status_take::address);
  fire(eb::net_event16_status_take::address);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), 0x1800u);
  // Written straight into the list because host_list_upsert replaces a listed MAC and would not
  // create the duplicate.
  put_mac(host(1), mac(7));  // a second record of the same host: both change
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 2);
  fake_word(eb::netsess_host_byte_copy::address, [] {
    put_mac(guest_regs.r[R_A0], mac(7));
    psp_store_u8(guest_regs.r[R_A1], 0x5A);
    return 0u;
  });
  fire(eb::net_host_byte_set::address);
  EXPECT_EQ(psp_load_u8(host(0) + 86), 0x5Au);
  EXPECT_EQ(psp_load_u8(host(1) + 86), 0x5Au);
}

TEST_F(HostEventsTest, MemberDataAndTheSharedGameNotices) {
  // The target sits at index 1, so the walk has to pass a member that does not match.
  members({mac(9), mac(4)});
  u32 state = 5;
  fake_word(eb::netsess_member_info_copy::address, [&state] {
    put_mac(guest_regs.r[R_A0], mac(4));
    for (u32 k = 0; k < SESSION_MEMBER_DATA_SIZE; ++k) psp_store_u8(guest_regs.r[R_A0] + 8 + k, 0x61);
    // Must follow the fill, which covers this byte: 167 - 8 = 159 bytes into the data, landing at
    // +191 of the member.
    psp_store_u8(guest_regs.r[R_A0] + 167, state);
    return 0u;
  });
  struct Case {
    u32 before, now;
    std::vector<std::pair<u32, u32>> notices;
  };
  // Entering 5 gives notice 1 and leaving it notice 2; staying at 5, or moving between two other
  // states, gives none.
  const Case CASES[] = {{4, 5, {{member(1) + 8, 1}}}, {5, 3, {{member(1) + 8, 2}}}, {5, 5, {}}, {3, 4, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before * 10 + c.now);
    notices.clear();
    // Reset for each case, since the previous update copied its own state into the member.
    psp_store_u8(member(1) + SESSION_MEMBER_STATE, c.before);
    state = c.now;
    fire(eb::net_member_info_update::address);
    EXPECT_EQ(notices, c.notices);
    // The data is copied whether or not a notice was posted.
    EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_STATE), c.now);
    EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_DATA), 0x61u);
    EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DATA), 0xA0u);
  }
  // With the count at 1 the walk ends without a match and skips the copy, so the remaining member
  // keeps its data.
  members({mac(9)});  // not a member: dropped
  fire(eb::net_member_info_update::address);
  EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DATA), 0xA0u);
}

}  // namespace
