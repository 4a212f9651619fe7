// The request starters and completion callbacks: pending bits, the handed-over arguments, the
// recorded results and rewritten codes, the error flag, the state moves and what each success
// takes over from the session layer.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/camera_session/net_session_test_world.h"

namespace {

using namespace net_test;

// Guest address of the event that complete() fills in and hands to a callback in a0.
constexpr u32 EVENT = 0x08E10000;

// Runs the starters and callbacks against a faked session layer, with the own machine as the
// single member. Tests drive a starter through run() and a callback through complete(), then read
// the outcome from guest memory at NET.
class RequestsTest : public NetWorld {
 protected:
  // Counts the calls that hand the own data to the layer. Nothing lowers it again, so a test that
  // checks it case by case has to zero it first.
  u32 published = 0;
  void SetUp() override {
    NetWorld::SetUp();
    fake_word(eb::netsess_own_data_set::address, [this] {
      ++published;
      return 0u;
    });
    // The fill comes first and the address and display index go over it. The other way round would
    // wipe both, and the tests that look for 0x66 and 2 would read 0x40.
    fake_word(eb::netsess_status_copy::address, [] {
      for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(guest_regs.r[R_A0] + k, 0x40);
      put_mac(guest_regs.r[R_A0], mac(0x66));
      psp_store_u8(guest_regs.r[R_A0] + NET_STATUS_RECORD_DISPLAY_INDEX, 2);
      return 0u;
    });
    // Puts the own machine in slot 0, which is why the tests read their own entry through
    // member(0).
    members({OWN});
  }
  // Completes a request through its callback with a result byte and code.
  void complete(u32 callback, u32 result, u32 code) {
    // The event as the callbacks read it: the session pointer at +8, the result byte at +12 with 0
    // for success, and the code as a halfword at +16. The two leading words are zeroed so that
    // nothing from an earlier event stays behind.
    psp_store_u32(EVENT, 0);
    psp_store_u32(EVENT + 4, 0);
    psp_store_u32(EVENT + 8, NET);
    psp_store_u8(EVENT + 12, result);
    psp_store_u16(EVENT + 16, code);
    reg(R_A0) = EVENT;
    call(callback);
  }
};

TEST_F(RequestsTest, JoiningAHostByIndexOrKey) {
  u32 record = 0xFFFF, done = 0, context = 0, requests = 0;
  // Takes the arguments and the request word at the moment of the call. Reading the word after the
  // starter returns could not show that the bit was set before the layer was asked.
  fake_fn(eb::netsess_host_join::address, [&] {
    record = reg(R_A0);
    done = reg(R_A1);
    context = reg(R_A2);
    requests = psp_load_u32(NET + NET_SESSION_REQUESTS);
    reg(R_V0) = 0x55;
  });
  for (u32 k = 0; k < 8; ++k) psp_store_u8(host(2) + k, 0x20 + k);
  psp_store_u32(NET + NET_SESSION_REQUESTS, 0x1);
  // Only the low byte picks the host: 0x302 & 0xFF = 2, hence host(2) below.
  run(eb::host_join_by_index::address, 0x302);
  EXPECT_EQ(record, host(2));
  EXPECT_EQ(done, eb::host_join_done::address);
  EXPECT_EQ(context, NET);
  // The join adds its bit 0x200 to the 0x1 already pending; other requests stay marked.
  EXPECT_EQ(requests, 0x201u);
  // The index starter returns the address of the stored key, not the layer's 0x55. The key starter
  // further down does pass the layer's value back.
  EXPECT_EQ(reg(R_V0), NET + NET_SESSION_JOINED_HOST_KEY);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(NET + NET_SESSION_JOINED_HOST_KEY + k), 0x20u + k) << k;
  // By key: the listed record, but the key's own two bytes.
  constexpr u32 KEY = 0x08E20000;
  for (u32 k = 0; k < 8; ++k) psp_store_u8(KEY + k, 0x20 + k);
  // Bytes 0 to 5, the address, still match host(2), while byte 7 differs from the record's 0x27.
  // The record must therefore be found by address alone, and the stored key must come from the
  // caller rather than from the record.
  psp_store_u8(KEY + 7, 0x99);
  // A count of 3 makes host(2) the last listed record, so the search has to reach the end of the
  // list.
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 3);
  psp_store_u32(NET + NET_SESSION_REQUESTS, 0x1);
  run(eb::host_join_by_key::address, KEY);
  EXPECT_EQ(record, host(2));
  EXPECT_EQ(requests, 0x201u);  // marked before the layer is asked
  EXPECT_EQ(reg(R_V0), 0x55u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_JOINED_HOST_KEY + 7), 0x99u);
  put_mac(KEY, mac(0x77));  // not listed: no record, the key still copied
  run(eb::host_join_by_key::address, KEY);
  EXPECT_EQ(record, 0u);
  EXPECT_EQ(mac_at(NET + NET_SESSION_JOINED_HOST_KEY), mac(0x77));
  // With a block transfer from that host.
  u32 transfer[3] = {};
  // Three arguments matter here: the transfer's place inside the session, the host key and the
  // caller's second argument.
  fake_fn(eb::block_transfer_start::address, [&] {
    transfer[0] = reg(R_A0);
    transfer[1] = reg(R_A1);
    transfer[2] = reg(R_A2);
  });
  // KEY still holds the unlisted 0x77 address, so the transfer starts even without a host record.
  // It gets the caller's key pointer, not the session's copy.
  run(eb::host_join_with_transfer::address, KEY, 0x08E30000);
  EXPECT_EQ(transfer[0], NET + 6912);
  EXPECT_EQ(transfer[1], KEY);
  EXPECT_EQ(transfer[2], 0x08E30000u);
}

TEST_F(RequestsTest, TheSimpleStartersHandTheirRequestsOver) {
  // One starter with the request bit it sets, the layer function it calls and the arguments
  // expected there. An a2 of 0 means that the register is not checked.
  struct Case {
    u32 starter, bit, layer;
    u32 a0, a1, a2;
  };
  // Both mode starters share netsess_mode_set, told apart by a0 being 1 or 0. That moves their
  // callback and session one register along, to a1 and a2.
  const Case CASES[] = {
      {eb::session_leave_request::address, 0x400, eb::netsess_leave::address, eb::session_leave_done::address, NET, 0},
      {eb::session_mode_on_request::address, 0x800, eb::netsess_mode_set::address, 1, eb::session_mode_on_done::address, NET},
      {eb::session_mode_off_request::address, 0x1000, eb::netsess_mode_set::address, 0, eb::session_mode_off_done::address,
       NET},
      {eb::net_request_2000::address, 0x2000, eb::netsess_request_2000::address, eb::net_request_2000_done::address, NET, 0},
      {eb::net_request_4000::address, 0x4000, eb::netsess_request_4000::address, eb::net_request_4000_done::address, NET, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bit);
    u32 seen[3] = {}, requests = 0;
    fake_fn(c.layer, [&] {
      seen[0] = reg(R_A0);
      seen[1] = reg(R_A1);
      seen[2] = reg(R_A2);
      requests = psp_load_u32(NET + NET_SESSION_REQUESTS);
      reg(R_V0) = 0x1234;
    });
    // A foreign bit is already pending, so a starter that stored its bit instead of adding it
    // would show: the leave request must give 0x8 | 0x400 = 0x408.
    psp_store_u32(NET + NET_SESSION_REQUESTS, 0x8);
    run(c.starter);
    EXPECT_EQ(requests, 0x8u | c.bit);
    EXPECT_EQ(seen[0], c.a0);
    EXPECT_EQ(seen[1], c.a1);
    // Rows with two arguments leave a2 unspecified, and whatever it holds is no error.
    if (c.a2 != 0) {
      EXPECT_EQ(seen[2], c.a2);
    }
    // The layer's return value reaches the starter's caller unchanged.
    EXPECT_EQ(reg(R_V0), 0x1234u);
  }
}

// Success moves the state and publishes; failure records the code and sets the error flag on
// the codes of its callback only.
TEST_F(RequestsTest, CompletionsRecordMoveAndFlag) {
  // The event's result and code go in; the state, error flag and recorded code are what the
  // session must hold afterwards.
  struct Case {
    u32 callback, bit, result, code;
    u32 state, error, code_after;
  };
  // The same code can count differently by callback: 0x8007 leaves the flag alone after a group
  // join but sets it after a mode change or a session leave.
  const Case CASES[] = {
      {eb::group_join_done::address, 0x2, 0, 0, 1, 0, 0},
      {eb::group_join_done::address, 0x2, 0xFF, 0x8003, 9, 1, 0x8003},
      {eb::group_join_done::address, 0x2, 0xFF, 0x8007, 9, 0, 0x8007},
      {eb::group_leave_done::address, 0x4, 0, 0, 0, 0, 0},
      {eb::session_start_done::address, 0x8, 0, 0, 2, 0, 0},
      {eb::session_start_done::address, 0x8, 0xFF, 0x8005, 9, 1, 0x8005},
      {eb::session_stop_done::address, 0x10, 0, 0, 1, 0, 0},
      {eb::session_mode_on_done::address, 0x800, 0, 0, 4, 0, 0},
      {eb::session_mode_on_done::address, 0x800, 0xFF, 0x8001, 9, 1, 0x8001},
      {eb::session_mode_off_done::address, 0x1000, 0, 0, 3, 0, 0},
      {eb::session_mode_off_done::address, 0x1000, 0xFF, 0x8007, 9, 1, 0x8007},
      {eb::session_leave_done::address, 0x400, 0xFF, 0x8007, 9, 1, 0x8007},  // not rewritten here
      {eb::session_leave_done::address, 0x400, 0xFF, 0x8014, 9, 0, 0x8014},
      {eb::group_join_done::address, 0x2, 1, 0x0000, 9, 0, 0},  // a non-zero result byte fails
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.callback << " " << c.code);
    members({OWN});
    // No success in the table leads to state 9, so a 9 found afterwards means that the callback
    // left the state alone.
    psp_store_u8(NET + NET_SESSION_CURRENT_STATE, 9);
    psp_store_u8(NET + NET_SESSION_ERROR, 0);
    // With sixteen bits pending, a callback must clear its own and no other: bit 0x2 leaves
    // 0xFFFD.
    psp_store_u32(NET + NET_SESSION_REQUESTS, 0xFFFF);
    published = 0;
    complete(c.callback, c.result, c.code);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_REQUESTS), 0xFFFFu & ~c.bit);
    // The stored result is the reverse of the event's byte: 0 in the event becomes 1 here, and any
    // other value tried becomes 0.
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_RESULT), c.result == 0 ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_RESULT_CODE), c.code_after);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), c.state);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), c.error);
    // The own data goes out once per success and not at all on failure, where there is no new
    // state to tell.
    EXPECT_EQ(published, c.result == 0 ? 1u : 0u);
    // A success writes the new state twice, into the session and into the own member entry.
    if (c.result == 0) {
      EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_STATE), c.state);
    }
  }
}

// Which failure codes set the error flag, callback by callback.
TEST_F(RequestsTest, EachCallbackFlagsItsOwnCodes) {
  struct Case {
    u32 callback;
    std::vector<u32> flagged;
  };
  fake_word(eb::netsess_host_list_get::address, [] { return 0u; });
  // Most callbacks share one of these two sets. session_start_done has its own list, which holds
  // each of the six codes tried below.
  const std::vector<u32> only_8003 = {0x8003};
  const std::vector<u32> three = {0x8003, 0x8007, 0x8001};
  const Case CASES[] = {
      {eb::group_scan_done::address, only_8003},     {eb::group_join_done::address, only_8003},
      {eb::group_leave_done::address, only_8003},    {eb::session_stop_done::address, only_8003},
      {eb::host_search_done::address, only_8003},    {eb::host_open_done::address, only_8003},
      {eb::host_join_done::address, only_8003},      {eb::host_enter_done::address, only_8003},
      {eb::session_leave_done::address, three},      {eb::session_mode_on_done::address, three},
      {eb::session_mode_off_done::address, three},
      {eb::session_start_done::address, {0x8001, 0x8002, 0x8003, 0x8004, 0x8005, 0x8007}},
  };
  for (const Case& c : CASES) {
    for (const u32 code : {0x8001u, 0x8002u, 0x8003u, 0x8004u, 0x8005u, 0x8007u}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.callback << " " << code);
      // Cleared before each call; otherwise the flag raised by 0x8003 would still stand when the
      // next, unflagged code is checked.
      psp_store_u8(NET + NET_SESSION_ERROR, 0);
      complete(c.callback, 0xFF, code);
      bool expected = false;
      for (const u32 f : c.flagged) expected = expected || f == code;
      // host_enter_done and host_join_done record 0x8007 as 0x8001, which they do not flag.
      EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), expected ? 1u : 0u);
    }
  }
}

TEST_F(RequestsTest, OpeningAndEnteringASession) {
  // Opening a session makes this machine the host. The address 0x66 and display index 2 come from
  // the faked status record and land in the own member entry, and the same record becomes the
  // first entry of the host list.
  complete(eb::host_open_done::address, 0, 0);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 3u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_FLAG), 1u);
  EXPECT_EQ(mac_at(member(0) + SESSION_MEMBER_HOST), mac(0x66));
  EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DISPLAY_INDEX), 2u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 1u);
  EXPECT_EQ(mac_at(host(0)), mac(0x66));
  EXPECT_EQ(published, 1u);
  // Emptied again so that an entry wrongly added by the guest's path would show as a count of 1.
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 0);
  complete(eb::host_enter_done::address, 0, 0);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 0u);  // a guest lists nothing
  // The events field is what must be left of the event word, which starts each round at 0x201.
  struct Case {
    u32 code, recorded, error, events;
  };
  // Two codes are recorded as 0x8014 and also drop event bit 0x200, so 0x201 becomes 0x001. 0x8007
  // is only rewritten to 0x8001, and 0x8003 is kept as it is and raises the flag; both leave the
  // events alone.
  const Case CASES[] = {{0x8007, 0x8001, 0, 0x201}, {0x8031, 0x8014, 0, 0x001}, {0x8006, 0x8014, 0, 0x001},
                        {0x8003, 0x8003, 1, 0x201}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u8(NET + NET_SESSION_ERROR, 0);
    // Set anew each round, because the cases recorded as 0x8014 take 0x200 out of it.
    psp_store_u32(NET + NET_SESSION_EVENTS, 0x201);
    complete(eb::host_enter_done::address, 0xFF, c.code);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_RESULT_CODE), c.recorded);
    EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), c.error);
    EXPECT_EQ(psp_load_u32(NET + NET_SESSION_EVENTS), c.events);
  }
}

TEST_F(RequestsTest, LeavingAfterHostingTakesTheOwnRecordOffTheHostList) {
  // The own record stands in front of a foreign one, so that taking it off has to close a gap.
  put_mac(host(0), OWN);
  put_mac(host(1), mac(0x01));
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 2);
  psp_store_u8(NET + NET_SESSION_HOST_FLAG, 1);
  // The foreign record moves from slot 1 to slot 0 and the count drops from 2 to 1. The host flag
  // falls as well, which the second leave below relies on.
  complete(eb::session_leave_done::address, 0, 0);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_CURRENT_STATE), 2u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 1u);
  EXPECT_EQ(mac_at(host(0)), mac(0x01));
  // The own address is back on the list, but the host flag is now 0. The removal depends on that
  // flag, not on finding the address.
  put_mac(host(0), OWN);
  complete(eb::session_leave_done::address, 0, 0);  // as a guest: left alone
  EXPECT_EQ(mac_at(host(0)), OWN);
}

TEST_F(RequestsTest, SearchesAndJoinsTakeTheirListsOver) {
  // Counts how often the layer is asked for its host list.
  u32 lists = 0;
  // The layer gets two pointers, a0 for the count byte and a1 for the records. The addresses come
  // in rising order, 1 then 9, so finding 9 first proves the session sorts them downwards.
  fake_word(eb::netsess_host_list_get::address, [&] {
    ++lists;
    psp_store_u8(guest_regs.r[R_A0], 2);
    put_mac(guest_regs.r[R_A1], mac(1));
    put_mac(guest_regs.r[R_A1] + NET_STATUS_RECORD_SIZE, mac(9));
    return 0u;
  });
  // Four stale records and a matching count, so that both the emptied list and the zeroed bytes
  // can be seen, down to the fourth record.
  for (u32 k = 0; k < 4 * NET_STATUS_RECORD_SIZE; ++k) psp_store_u8(host(0) + k, 0x33);
  psp_store_u8(NET + NET_SESSION_HOST_COUNT, 4);
  complete(eb::host_search_done::address, 0xFF, 0x8002);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 0u);  // a failed search leaves an empty list
  EXPECT_EQ(psp_load_u8(host(3) + 99), 0u);
  // A failed search must not fetch a list at all.
  EXPECT_EQ(lists, 0u);
  complete(eb::host_search_done::address, 0, 0);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_HOST_COUNT), 2u);
  EXPECT_EQ(mac_at(host(0)), mac(9));  // sorted
  fake_word(eb::netsess_join_list_get::address, [] {
    psp_store_u8(guest_regs.r[R_A0], 1);
    put_mac(guest_regs.r[R_A1], mac(0x66));
    return 0u;
  });
  // A join rewrites two codes: 0x8000 is recorded as 0x8014 and, below, 0x8007 as 0x8001.
  complete(eb::host_join_done::address, 0xFF, 0x8000);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_RESULT_CODE), 0x8014u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 0u);
  complete(eb::host_join_done::address, 0xFF, 0x8007);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_RESULT_CODE), 0x8001u);
  // The fake writes only a count and one address, so this byte can turn to 0 only if the callback
  // clears the list before fetching.
  psp_store_u8(NET + NET_SESSION_JOIN_LIST + 300, 0x5A);
  complete(eb::host_join_done::address, 0, 0);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_JOIN_COUNT), 1u);
  EXPECT_EQ(mac_at(NET + NET_SESSION_JOIN_LIST), mac(0x66));
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_JOIN_LIST + 300), 0u);  // cleared first
  fake_word(eb::netsess_scan_list_get::address, [] {
    psp_store_u8(guest_regs.r[R_A0], 24);
    return 0u;
  });
  // The fake supplies just a count, and 24 must arrive unchanged.
  complete(eb::group_scan_done::address, 0, 0);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_SCAN_COUNT), 24u);
}

TEST_F(RequestsTest, TheMemberListRefreshPutsTheOwnDataBack) {
  // The layer's list carries 0x77 throughout and names the own machine second, so the refresh has
  // to sort it and then find the own entry in its new place.
  fake_word(eb::netsess_members_get::address, [] {
    psp_store_u8(guest_regs.r[R_A0], 2);
    for (u32 k = 0; k < 2 * SESSION_MEMBER_SIZE; ++k) psp_store_u8(guest_regs.r[R_A1] + k, 0x77);
    put_mac(guest_regs.r[R_A1], mac(0x01));
    put_mac(guest_regs.r[R_A1] + SESSION_MEMBER_SIZE, OWN);
    return 0u;
  });
  // 0x5E marks the session's own copy of the member data, which must win over the 0x77 the layer
  // delivers for this machine.
  for (u32 k = 0; k < SESSION_MEMBER_DATA_SIZE; ++k) psp_store_u8(NET + NET_SESSION_OWN_MEMBER_DATA + k, 0x5E);
  // Slot 3 lies beyond the two entries delivered, so only a clearing of the whole list can remove
  // this byte.
  psp_store_u8(member(3) + 10, 0x42);
  psp_store_u32(NET + NET_SESSION_REQUESTS, 0x21);
  complete(eb::member_list_refresh_done::address, 0, 0);
  EXPECT_EQ(psp_load_u32(NET + NET_SESSION_REQUESTS), 0x1u);  // the refresh is no longer pending
  EXPECT_EQ(mac_at(member(0)), OWN);  // sorted: 0x00.. 0x55 above 0x00.. 0x01
  EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DATA), 0x5Eu);
  // The copy reaches byte 163 of the data, while offset 196 of the entry keeps the layer's 0x77.
  // The other member's data is not replaced either.
  EXPECT_EQ(psp_load_u8(member(0) + SESSION_MEMBER_DATA + 163), 0x5Eu);
  EXPECT_EQ(psp_load_u8(member(0) + 196), 0x77u);
  EXPECT_EQ(psp_load_u8(member(1) + SESSION_MEMBER_DATA), 0x77u);
  EXPECT_EQ(psp_load_u8(member(3) + 10), 0u);  // the list was cleared
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBERS_VALID), 1u);
  // A failure touches nothing but the result; 0x8003 sets the error flag.
  psp_store_u8(NET + NET_SESSION_MEMBERS_VALID, 0);
  complete(eb::member_list_refresh_done::address, 0xFF, 0x8003);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_MEMBERS_VALID), 0u);
  EXPECT_EQ(psp_load_u8(NET + NET_SESSION_ERROR), 1u);
  EXPECT_EQ(mac_at(member(0)), OWN);
}

}  // namespace
