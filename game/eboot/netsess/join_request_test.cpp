// The join request and its admission: the request's payload, the order of the refusal checks,
// the repeat recognised by its resend mark and recorded reply, and an admission's member record,
// notices, events and reply, in order.
#include "game/eboot/netsess/netsess_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace netsess_test;

// The low 16 bits of v, high byte first: 0x0102 becomes 01 02.
std::vector<u8> be(u32 v) { return {static_cast<u8>(v >> 8), static_cast<u8>(v)}; }

// Runs the owner's handler against faked member, keep-alive and event functions, while the real
// join reply sender builds the answer. receive() supplies the request, answer() runs the handler
// and reads the code back, and the log keeps the order of the effects.
class JoinRequestTest : public SessionTest {
 protected:
  // The defaults describe a first request from a station that is not yet a member; members is what
  // the count function reports after the add.
  u32 matches = 0, missing = 1, members = 2;

  void SetUp() override {
    SessionTest::SetUp();
    fake_codec();
    fake_received();
    put_mac(NETSESS_DEFAULT_TARGET, 7);
    psp_store_u8(NETMSG_KIND_CLASS + NETMSG_KIND_JOIN_REPLY, NET_CLASS_REPLY);
    // Wrong record or header contents add " ?" to the entry, so a later count of "match 0" fails
    // on bad arguments too.
    fake_fn(eb::net_peer_record_matches::address, [this] {
      const bool args = bytes_at(r(R_A1), 8) == mac(4) && bytes_at(r(R_A2), 20) == bytes_at(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY, 20);
      log.push_back("match " + std::to_string(r(R_A0)) + (args ? "" : " ?"));
      r(R_V0) = matches;
    });
    fake_fn(eb::net_peer_record_store::address, [] { r(R_V0) = 0; });
    fake_fn(eb::netsess_member_missing::address, [this] { r(R_V0) = missing; });
    fake_fn(eb::netsess_member_add::address, [this] {
      log.push_back("add");
      // The record lives in the handler's stack frame, so its 200 bytes are copied while the call
      // is still running.
      added = bytes_at(r(R_A0), 200);
    });
    fake_fn(eb::netsess_keepalive_add::address, [this] {
      log.push_back(bytes_at(r(R_A0), 8) == mac(4) ? "watch R" : "watch ?");
    });
    fake_fn(eb::netsess_member_count::address, [this] { r(R_V0) = members; });
    log_fn(eb::netsess_event_raise::address, "event");
    // The host: serial 0x0102, join key "KEY" (18 data bytes), limit 4, count 1.
    psp_store_u8(NET_IS_HOST, 1);
    psp_store_u32(NET_SESSION_STATE, NET_STATE_IN_SESSION);
    psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, 0x0102);
    put_bytes(NETWORK_JOIN_PARAMS, {'K', 'E', 'Y'});
    psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBER_LIMIT, 4);
    psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, 1);
    put_mac(NET_LOBBY_STATE, 9);
  }

  std::vector<u8> added;

  // A join request: serial, join parameters, a 3-byte name and a 2-byte data field.
  static std::vector<u8> request(u32 serial = 0x0102, std::vector<u8> key = {'K', 'E', 'Y'}) {
    // Each variable field is a two-byte length, high byte first, then its bytes. The default
    // request has 16 bytes: 2 of serial, 2 + 3 of key, 2 + 3 of name and 2 + 2 of data.
    std::vector<u8> p = be(serial);
    for (u8 b : be(static_cast<u32>(key.size()))) p.push_back(b);
    p.insert(p.end(), key.begin(), key.end());
    for (u8 b : std::vector<u8>{0, 3, 'A', 'B', 'C', 0, 2, 'x', 'y'}) p.push_back(b);
    return p;
  }

  u32 answer() {
    call(eb::netsess_on_join_request::address);
    EXPECT_FALSE(sent.empty());
    if (sent.empty()) return 0xFFFFFFFF;
    EXPECT_EQ(sent.back().kind, NETMSG_KIND_JOIN_REPLY);
    EXPECT_EQ(sent.back().target(), mac6(4));
    // The handler sends its reply last on every path, so the newest message is the reply even when
    // an admission sent two notices before it.
    return sent.back().word();
  }
};

TEST_F(JoinRequestTest, TheRequestCarriesSerialKeyNameAndData) {
  const u32 params = 0x08B00100, to = 0x08B00200, copy = 0x08B00301;
  put_bytes(params, {'k', '1'});
  psp_store_u16(params + 18, 2);
  put_mac(to, 5);
  put_bytes(NET_LOBBY_STATE + 8, {'N', 'M'});
  psp_store_u16(NET_LOBBY_STATE + 26, 2);
  put_bytes(NET_LOBBY_STATE + 32, {'D'});
  psp_store_u16(NET_LOBBY_STATE + 192, 1);
  r(R_A0) = copy;
  r(R_A1) = to;
  r(R_A2) = params;
  // Only the low half, 0x0405, is sent, as the bytes 4 and 5.
  r(R_A3) = 0x30405;
  call(eb::netsess_send_join_request::address);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NETMSG_KIND_JOIN_REQUEST);
  EXPECT_EQ(sent[0].target(), mac6(5));
  EXPECT_EQ(sent[0].payload(), (std::vector<u8>{4, 5, 0, 2, 'k', '1', 0, 2, 'N', 'M', 0, 1, 'D'}));
  EXPECT_EQ(bytes_at(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST, 6), mac6(5));
  // Three empty fields: the serial and three zero lengths.
  fill(params, 22, 0);
  // 190 bytes from +8 reach +197, which clears both lengths, at +26 and +192, and leaves the id in
  // the first eight bytes.
  fill(NET_LOBBY_STATE + 8, 190, 0);
  r(R_A0) = copy;
  r(R_A1) = to;
  r(R_A2) = params;
  r(R_A3) = 7;
  call(eb::netsess_send_join_request::address);
  EXPECT_EQ(sent.back().payload(), (std::vector<u8>{0, 7, 0, 0, 0, 0, 0, 0}));
}

TEST_F(JoinRequestTest, RefusalsComeInTheirOrder) {
  // Where a row breaks several rules, the earliest check gives the code: state 5 answers 0x8031
  // despite a wrong serial and key, and a member gets 0x8013 although 4 of 4 places are taken. Key
  // KE fails because the zeroed buffer has 0 where the host has Y; the 19-byte key passes because
  // its Z, at index 18, lies past the compared bytes.
  struct Case {
    const char* what;
    u32 hosting, state, serial;
    std::vector<u8> key;
    u32 missing, members, expected;
  } const cases[] = {
      {"not hosting, wrong serial", 0, 2, 0x0999, {'K', 'E', 'Y'}, 1, 1, 0x8014},
      {"state 5 before the serial", 1, 5, 0x0999, {'Q'}, 1, 1, 0x8031},
      {"serial", 1, 2, 0x0103, {'K', 'E', 'Y'}, 1, 1, 0x8014},
      {"key", 1, 2, 0x0102, {'K', 'E', 'Z'}, 1, 1, 0x8012},
      {"short key matches zero bytes only", 1, 2, 0x0102, {'K', 'E'}, 1, 1, 0x8012},
      {"member before capacity", 1, 2, 0x0102, {'K', 'E', 'Y'}, 0, 4, 0x8013},
      {"full", 1, 2, 0x0102, {'K', 'E', 'Y'}, 1, 4, 0x8011},
      {"admitted", 1, 2, 0x0102, {'K', 'E', 'Y'}, 1, 3, 0},
      {"a longer key compares its first 18", 1, 2, 0x0102,
       {'K', 'E', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Z'}, 1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    psp_store_u8(NET_IS_HOST, c.hosting);
    psp_store_u32(NET_SESSION_STATE, c.state);
    // Set again for each row, since an admission overwrites the count with the faked 2.
    psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, c.members);
    missing = c.missing;
    receive(1, 0x44, 0, 4, request(c.serial, c.key));
    EXPECT_EQ(answer(), c.expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "add"), c.expected == 0 ? 1 : 0);
  }
}

TEST_F(JoinRequestTest, AnAdmissionAddsNotifiesRaisesAndAnswersInOrder) {
  // The marker shows which bytes of the noticed-peer record the handler leaves alone: 30 and 31.
  fill(NETWORK_NOTICED_PEER, 200, 0xEE);
  std::vector<u8> payload = request();
  receive(1, 0x44, 0, 4, payload);
  EXPECT_EQ(answer(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"add", "watch R", "send 23",
                                           "send 27", "event 15", "event 17", "send 16"}));
  // The record: the sender, the name and data with their lengths, zero elsewhere.
  ASSERT_EQ(added.size(), 200u);
  EXPECT_EQ(std::vector<u8>(added.begin(), added.begin() + 8), mac(4));
  EXPECT_EQ(std::vector<u8>(added.begin() + 8, added.begin() + 11), (std::vector<u8>{'A', 'B', 'C'}));
  EXPECT_EQ(added[26], 3u);
  EXPECT_EQ(added[32], 'x');
  EXPECT_EQ(added[192], 2u);
  for (u32 k : {28u, 29u, 30u, 31u, 194u, 195u, 196u, 197u, 198u, 199u}) EXPECT_EQ(added[k], 0u) << k;
  // The handler stores what the count function returns, here the faked 2, instead of incrementing
  // the old 1.
  EXPECT_EQ(psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS), 2u);
  // The count notice already carries 2 in its last byte, so the status has to be updated before
  // the notice is sent.
  EXPECT_EQ(sent[1].payload(), (std::vector<u8>{0, 8, 0xA9, 0xB1, 0xC2, 0xD3, 0xE4, 0xF9, 0x77, 0x88, 2}));
  EXPECT_EQ(sent[0].payload().size(), 14u + 3 + 2);
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER, 30), std::vector<u8>(added.begin(), added.begin() + 30));
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER + 30, 2), (std::vector<u8>{0xEE, 0xEE}));
  EXPECT_EQ(bytes_at(NETWORK_NOTICED_PEER + 32, 168), std::vector<u8>(added.begin() + 32, added.end()));
  // The address reported with the count event comes from the host's lobby record, id 9, not from
  // the requester, id 4.
  EXPECT_EQ(bytes_at(NETWORK_REPORTED_ADDRESS, 8), mac(9));
  EXPECT_EQ(psp_load_u8(NETWORK_REPORTED_COUNT), 2u);
}

// A repeat needs both the resend mark and a match. The matched column tells whether the lookup ran
// at all: without the mark it is skipped, so the last row is refused although the fake would
// report a match.
TEST_F(JoinRequestTest, ARepeatIsOnlyAResentRequestWhoseReplyWasRecorded) {
  struct Case {
    u32 resend, matches, missing, expected;
    bool admitted, matched;
  } const cases[] = {
      {1, 1, 0, 0, false, true},       // carried out: answered 0 again, nothing else
      {1, 1, 1, 0, true, true},        // not a member after all: admitted like a first
      {1, 0, 0, 0x8013, false, true},  // the reply was never recorded: a member's first request
      {0, 1, 0, 0x8013, false, false},  // no resend mark: never a repeat
  };
  for (const Case& c : cases) {
    log.clear();
    matches = c.matches;
    missing = c.missing;
    receive(1, 0x44, 0, 4, request(), c.resend);
    EXPECT_EQ(answer(), c.expected) << c.resend << c.matches << c.missing;
    EXPECT_EQ(std::count(log.begin(), log.end(), "add"), c.admitted ? 1 : 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "match 0"), c.matched ? 1 : 0);
  }
  // A repeat from a non-member still meets the capacity test.
  log.clear();
  matches = 1;
  missing = 1;
  psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, 4);
  receive(1, 0x44, 0, 4, request(), 1);
  EXPECT_EQ(answer(), 0x8011u);
}

TEST_F(JoinRequestTest, ReplyCompleteFinishesWithNoEvent) {
  log_fn(eb::netsess_message_done::address, "done");
  // A stale a0 that must not reach the done call; the handler has to set it to 0 itself.
  r(R_A0) = 0x55;
  call(eb::netsess_on_reply_complete::address);
  EXPECT_EQ(log, std::vector<std::string>{"done 0"});
}

}  // namespace
