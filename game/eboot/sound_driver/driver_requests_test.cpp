// The driver's start, flag and part fade requests: the messages they build and what they return.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Calls the driver's request routines and checks the message each one hands over. Both senders are
// replaced by one recorder, which copies kind, length and the first 24 bytes into sent and answers
// with result. A test sets result where it matters, calls run, then compares sent word by word.
// The tests that loop empty sent before each run, so entry 0 is the latest message.
class DriverRequestsTest : public GuestTest {
 protected:
  struct Sent {
    u32 kind, length;
    std::vector<u8> bytes;
  };
  std::vector<Sent> sent;
  u32 result = 0x2A;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    auto record = [this] {
      Sent s{reg(R_A0), reg(R_A2), {}};
      for (u32 i = 0; i < 24; ++i) s.bytes.push_back(psp_load_u8(reg(R_A1) + i));
      sent.push_back(s);
      reg(R_V0) = result;
    };
    fake_fn(eb::message_queue_post::address, record);
    fake_fn(eb::message_send_direct::address, record);
  }
  u32 run(u32 address, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    // Garbage where the message goes: every byte must be built.
    for (u32 i = 0; i < 64; ++i) psp_store_u8(STACK_TOP - 64 + i, 0xEE);
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return reg(R_V0);
  }
  // Guest words are little-endian: bytes 0B 00 00 10 read as 0x1000000B. The top byte is cast
  // first, since shifting 0x80 or more by 24 would not fit a signed int.
  static u32 word(const Sent& s, u32 at) {
    return s.bytes[at] | s.bytes[at + 1] << 8 | s.bytes[at + 2] << 16 | static_cast<u32>(s.bytes[at + 3]) << 24;
  }
};

TEST_F(DriverRequestsTest, PartFadeMessages) {
  struct Case {
    u32 part, level, step, part_byte, level_byte;
  };
  // Part 255 passes whole, while other parts keep their low four bits: 0x13 gives 3, 0x1FF gives
  // 15. A level keeps seven bits: 200 gives 72, 0x80 gives 0.
  for (const Case& c : {Case{0x13, 200, 0x800000, 3, 72}, Case{255, 127, 0x10000000, 255, 127},
                        Case{0xFFFFFFFF, 0, 0x1234, 15, 0}, Case{0x1FF, 0x80, 5, 15, 0}, Case{0, 127, 1, 0, 127}}) {
    sent.clear();
    EXPECT_EQ(run(eb::part_fade_post::address, c.part, c.level, c.step), 0x2Au);
    ASSERT_EQ(sent.size(), 1u);
    const Sent& s = sent[0];
    EXPECT_EQ(s.kind, 1u);
    EXPECT_EQ(s.length, 20u);
    EXPECT_EQ(word(s, 0), 0x1000000Bu);
    EXPECT_EQ(word(s, 4), 0u);
    EXPECT_EQ(word(s, 8), c.part_byte) << c.part;
    EXPECT_EQ(word(s, 12), c.step);
    EXPECT_EQ(word(s, 16), c.level_byte) << c.level;
  }
}

TEST_F(DriverRequestsTest, FlagMessageKeepsBitZero) {
  for (u32 flag : {0u, 1u, 2u, 3u, 0xFFFFFFFEu}) {
    sent.clear();
    // A different answer for each flag shows that v0 is passed on from the sender and is not a
    // constant.
    result = flag + 7;
    EXPECT_EQ(run(eb::driver_flag_post::address, flag), flag + 7);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, 1u);
    EXPECT_EQ(sent[0].length, 12u);
    EXPECT_EQ(word(sent[0], 0), 0x10000009u);
    EXPECT_EQ(word(sent[0], 4), 0u);
    EXPECT_EQ(word(sent[0], 8), flag & 1);
  }
  result = 0;  // a full queue
  EXPECT_EQ(run(eb::driver_flag_post::address, 1), 0u);
}

TEST_F(DriverRequestsTest, StartMessageReturnsTheReplysFirstWord) {
  psp_store_u32(SOUND_COMMAND_REPLY, 0xFFFFFFF0);
  // Here the sender's answer is an address, and the routine must return the word stored there, not
  // the address itself.
  result = SOUND_COMMAND_REPLY;
  EXPECT_EQ(run(eb::driver_start_send::address, 0x08E00000), 0xFFFFFFF0u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, 777u);
  EXPECT_EQ(sent[0].length, 12u);
  EXPECT_EQ(word(sent[0], 0), 0u);
  EXPECT_EQ(word(sent[0], 4), 0u);
  EXPECT_EQ(word(sent[0], 8), 0x08E00000u);
}

}  // namespace
