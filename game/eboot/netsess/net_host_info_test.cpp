// Host information: the three builders' datagrams and out records, and the kind-5 handler's
// answers and member records by the status flag, the announcement job and the reply flag.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;
constexpr u32 RECORD = 0x08B10000;
// This is the announcement job's active byte, the address the handler's source pins with a
// static_assert. The handler reads it first, and it alone decides whether a flagged message takes
// the event 20 path.
constexpr u32 ANNOUNCE_ACTIVE = 0x09A4403C;

class HostInfoTest : public SessionMessageTest {
 protected:
  // The sources get different lengths (3 and 2 for the lobby fields, 4 for RECORD), so a builder
  // that read the wrong source or swapped the two fields would change the payload.
  void SetUp() override {
    SessionMessageTest::SetUp();
    put(NET_LOBBY_SMALL, {0x61, 0x62, 0x63});
    psp_store_u16(NET_LOBBY_STATE + NET_MEMBER_SMALL_LENGTH, 3);
    put(NET_LOBBY_LARGE, {0x71, 0x72});
    psp_store_u16(NET_LOBBY_STATE + NET_MEMBER_LARGE_LENGTH, 2);
    put(RECORD, {0x81, 0x82, 0x83, 0x84});
    // The length of a 160-byte field is a 16-bit value right behind its data, so it sits at offset
    // 160.
    psp_store_u16(RECORD + 160, 4);
  }
  // Only the two logs are cleared. The received message and the reply flag stay, so a second call
  // handles the same message again in the state the first one left.
  void handle() {
    sent.clear();
    events.clear();
    run(eb::netsess_on_host_info::address);
  }
};

TEST_F(HostInfoTest, BuildersSendTheirKindToTheDefaultTarget) {
  struct Case {
    u32 function, kind;
    std::vector<u8> payload;
  };
  const Case CASES[] = {
      {eb::netmsg_send_host_info::address, 5, {0, 3, 0x61, 0x62, 0x63, 0, 2, 0x71, 0x72}},
      {eb::netmsg_send_host_reply::address, 7, {}},
      {eb::netmsg_send_host_data::address, 8, {0, 4, 0x81, 0x82, 0x83, 0x84}},
  };
  for (const Case& c : CASES) {
    // The queue's result is 0 for success or a negative code (0xFFFFFFF4 is -12). Each builder
    // must hand it back unchanged.
    for (const u32 result : {0u, 0xFFFFFFF4u}) {
      SCOPED_TRACE(c.kind * 10 + (result != 0));
      sent.clear();
      queue_result = result;
      // The fill is four bytes longer than the 20-byte out record, so the check of byte 20 catches
      // a write past its end.
      fill(OUT, 24, 0xEE);
      fill(STACK_TOP - 96, 96, 0xCC);  // stale bytes where the local record goes
      reg(R_A0) = OUT;
      // Only the kind 8 builder puts this record in its payload; the other two get the argument as
      // well, and their payloads must not show it.
      reg(R_A1) = RECORD;
      run(c.function);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(kind(sent[0]), c.kind);
      EXPECT_EQ(target(sent[0]), DEFAULT_TARGET);
      EXPECT_EQ(length(sent[0]), c.payload.size());
      EXPECT_EQ(payload(sent[0]), c.payload);
      EXPECT_EQ(reg(R_V0), result);
      // A successful send copies the datagram's first 20 bytes to the out record. A failed one
      // must leave twenty zeros there, neither the old 0xEE nor the 0xCC from the stack.
      EXPECT_EQ(get(OUT, 20), result == 0 ? std::vector<u8>(sent[0].begin(), sent[0].begin() + 20)
                                          : std::vector<u8>(20, 0));
      EXPECT_EQ(psp_load_u8(OUT + 20), 0xEEu);
    }
  }
}

TEST_F(HostInfoTest, UnflaggedInfoRecordsANewSenderOnce) {
  received(address(0xA1), cat({field(2, 0x10), field(3, 0x20)}));
  handle();
  EXPECT_EQ(events, (std::vector<u32>{7}));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(get(member(0), 8), (std::vector<u8>{0xA1, 2, 3, 4, 5, 6, 0x5A, 0x5B}));
  // The third byte is 0 because the handler clears its local member record before it reads the two
  // bytes of the field.
  EXPECT_EQ(get(member(0) + NET_MEMBER_SMALL, 3), (std::vector<u8>{0x10, 0x11, 0}));
  EXPECT_EQ(psp_load_u16(member(0) + NET_MEMBER_SMALL_LENGTH), 2u);
  EXPECT_EQ(get(member(0) + NET_MEMBER_LARGE, 3), (std::vector<u8>{0x20, 0x21, 0x22}));
  EXPECT_EQ(psp_load_u16(member(0) + NET_MEMBER_LARGE_LENGTH), 3u);
  EXPECT_EQ(psp_load_u8(member(0) + NET_MEMBER_SEEN), 1u);
  EXPECT_EQ(psp_load_u8(member(0) + NET_MEMBER_LOST), 0u);
  // The sender is already a member now, so the absent check made before the store no longer gives
  // 1. The store still runs and replaces the fields in slot 0, and slot 1 stays empty.
  received(address(0xA1), cat({field(1, 0x30), field(0, 0)}));
  handle();
  EXPECT_TRUE(events.empty());  // an overwrite: no event
  EXPECT_EQ(psp_load_u8(member(0) + NET_MEMBER_SMALL), 0x30u);
  EXPECT_EQ(get(member(1), 6), std::vector<u8>(6, 0));
}

TEST_F(HostInfoTest, UnflaggedInfoAfterAnAnsweredAnnouncementIsIgnored) {
  // With the reply flag set, an unflagged message leaves the handler before the sender or the
  // fields are read.
  psp_store_u8(NET_ANNOUNCE_REPLIED, 1);
  received(address(0xA1), cat({field(2, 0x10), field(3, 0x20)}));
  handle();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(get(member(0), 6), std::vector<u8>(6, 0));
}

TEST_F(HostInfoTest, FlaggedInfoWithoutAnnouncementIsAnsweredWithEvent20) {
  // While the job is inactive, the answer path neither tests nor changes the reply flag, so both
  // values must give the same answer and survive it.
  for (const u8 replied : {0, 1}) {
    SCOPED_TRACE(int(replied));
    psp_store_u8(NET_ANNOUNCE_REPLIED, replied);
    received(address(0xA1), cat({field(2, 0x10), field(3, 0x20)}), true);
    handle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 7u);
    EXPECT_EQ(events, (std::vector<u32>{20}));
    EXPECT_EQ(psp_load_u8(NET_ANNOUNCE_REPLIED), replied);
    EXPECT_EQ(get(member(0), 6), std::vector<u8>(6, 0));
  }
}

TEST_F(HostInfoTest, FlaggedInfoDuringTheAnnouncementIsAnsweredOnce) {
  // The active job skips the event 20 path, so the reply flag now limits the answers.
  psp_store_u8(ANNOUNCE_ACTIVE, 1);
  received(address(0xA1), cat({field(2, 0x10), field(3, 0x20)}), true);
  handle();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(kind(sent[0]), 7u);
  EXPECT_EQ(psp_load_u8(NET_ANNOUNCE_REPLIED), 1u);
  // The first pass set the reply flag to 1, so the repeated message ends without a datagram, an
  // event or a member record.
  handle();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(get(member(0), 6), std::vector<u8>(6, 0));
}

TEST_F(HostInfoTest, UnflaggedInfoDuringTheAnnouncementIsRecorded) {
  psp_store_u8(ANNOUNCE_ACTIVE, 1);
  // Two empty fields still make a valid record: the sender alone decides whether the member is
  // new.
  received(address(0xA2), cat({field(0, 0), field(0, 0)}));
  handle();
  EXPECT_EQ(events, (std::vector<u32>{7}));
  EXPECT_EQ(psp_load_u8(member(0)), 0xA2u);
}

}  // namespace
