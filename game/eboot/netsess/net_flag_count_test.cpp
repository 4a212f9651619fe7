// The flagged-member count broadcast and its receipt.
#include "game/eboot/netsess/session_message_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OUT = 0x08B00000;

class FlagCountTest : public SessionMessageTest {
 protected:
  void SetUp() override {
    SessionMessageTest::SetUp();
    // The fixture's roster fakes, onto the one log.
    line_fn(game::eboot::netsess_slot_id_add::address, "roster add");
    line_fn(game::eboot::net_peer_clear::address, "roster remove");
    fake_line(eb::netsess_message_done::address, "done", 1);
  }
};

TEST_F(FlagCountTest, CountGoesOutAsOneByteToTheDefaultTarget) {
  for (const u32 result : {0u, 0xFFFFFFF4u}) {
    sent.clear();
    queue_result = result;
    reg(R_A0) = OUT;
    // Wider than a byte on purpose: the builder puts only the low byte in the message, so 0x105
    // arrives as 5.
    reg(R_A1) = 0x105;
    run(eb::netmsg_send_flag_count::address);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(kind(sent[0]), 35u);
    EXPECT_EQ(target(sent[0]), DEFAULT_TARGET);
    EXPECT_EQ(payload(sent[0]), (std::vector<u8>{5}));
    EXPECT_EQ(length(sent[0]), 1u);
    EXPECT_EQ(reg(R_V0), result);
    // The out record mirrors the first 20 bytes of the sent message on success and is zeroed when
    // the queue refuses it.
    EXPECT_EQ(get(OUT, 20), result == 0 ? std::vector<u8>(sent[0].begin(), sent[0].begin() + 20)
                                        : std::vector<u8>(20, 0));
  }
}

TEST_F(FlagCountTest, ReceivedCountOverwritesTheOwn) {
  // Zero is a valid count and must replace the 9 just as 3 does.
  for (const u8 count : {0, 3}) {
    call_log.clear();
    psp_store_u8(NET_FLAGGED_MEMBER_COUNT, 9);
    // The sender 0xA7 is arbitrary, since the handler has no host check, unlike the one for kind
    // 34.
    received(address(0xA7), {count});
    run(eb::netsess_on_flag_count::address);
    EXPECT_EQ(psp_load_u8(NET_FLAGGED_MEMBER_COUNT), count);
    EXPECT_EQ(lines(), (std::vector<std::string>{"done 0"}));
  }
}

}  // namespace
