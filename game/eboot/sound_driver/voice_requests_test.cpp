// The queued voice requests: the records each builder posts, the check's normalising and
// refusals, the modifier's fields, the start and settings messages and the count query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/tone_params.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Calls the request builders, the check and the count query with arguments in guest registers, and
// compares the messages they hand over. The queue post and the locked send are replaced by fakes
// that copy each message into posts, so the tests see its bytes without a running sound driver. A
// message is an 8-byte header, code then serial, followed by the 28-byte record, so record offset
// n is message offset 8 + n. Refusals are seen through v0, the printed texts and the absence of a
// new post.
constexpr u32 RECORD = 0x08C00000;
constexpr u32 MODIFIER = 0x08C00100;
constexpr u32 REPLY = 0x08C00200;

// Holds the captured messages and the fakes' answers. Queue posts and count queries land in the
// same posts list, where kind tells them apart: 1 for a queued message, 100 for a count query.
class VoiceRequestsTest : public GuestTest {
 protected:
  // The bytes are copied during the call because the routines build the message in their own stack
  // frame, which is given up on return.
  struct Post {
    u32 kind, length;
    std::vector<u8> bytes;
  };
  std::vector<Post> posts;
  callee_arg_list printed;
  // What the faked queue returns in v0; a test sets it to 0 to play a queue that takes nothing.
  u32 serial = 0x55;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    auto capture = [this] {
      Post p{reg(R_A0), reg(R_A2), {}};
      for (u32 i = 0; i < reg(R_A2); ++i) p.bytes.push_back(static_cast<u8>(psp_load_u8(reg(R_A1) + i)));
      posts.push_back(p);
    };
    fake_fn(eb::message_queue_post::address, [this, capture] {
      capture();
      reg(R_V0) = serial;
    });
    fake_fn(eb::message_send_locked::address, [this, capture] {
      capture();
      // Byte 18 of the reply is where the count query reads its result, so 7 must come back in v0.
      psp_store_u8(REPLY + 18, 7);
      reg(R_V0) = REPLY;
    });
    fake_logged(eb::printf::address);
    printed.bind(call_log, eb::printf::address, 0);
  }
  // Puts the bytes together low byte first, so 02 00 00 10 reads as 0x10000002 through posted_u32.
  // At least one post must have been captured, as back() on an empty vector is undefined.
  u32 posted_u16(size_t at) const { return posts.back().bytes[at] | (posts.back().bytes[at + 1] << 8); }
  u32 posted_u32(size_t at) const { return posted_u16(at) | (posted_u16(at + 2) << 16); }
  u32 posted_u8(size_t at) const { return posts.back().bytes[at]; }
};

TEST_F(VoiceRequestsTest, BuildersPostTheirSelection) {
  struct Case {
    const char* what;
    u32 function, a0, a1, a2;
    u32 code, flags, part, selector_1, selector_2, tag;
  };
  // The expected flags include 0x01, which the check adds because no builder here sets it. The
  // part builders keep only the low nibble, so 0x13 gives 3, while the selected builders store a
  // whole byte, so 0x112 gives 0x12. That row's flags are 0x04 + 0x20 + 0x40 + 0x01 = 0x65.
  const Case cases[] = {
      {"stop all", eb::voice_stop_all::address, 0, 0, 0, 0x10000002, 0x01, 0, 0, 0, 0},
      {"release all", eb::voice_release_all::address, 0, 0, 0, 0x10000001, 0x01, 0, 0, 0, 0},
      {"stop part", eb::voice_stop_part::address, 0x13, 0, 0, 0x10000002, 0x05, 3, 0, 0, 0},
      {"release part", eb::voice_release_part::address, 0x2E, 0, 0, 0x10000001, 0x05, 0xE, 0, 0, 0},
      {"stop tagged", eb::voice_stop_tagged::address, 0x1234, 0, 0, 0x10000002, 0x81, 0, 0, 0, 0x1234},
      {"release tagged", eb::voice_release_tagged::address, 0xABCD, 0, 0, 0x10000001, 0x81, 0, 0, 0, 0xABCD},
      {"stop selected", eb::voice_stop_selected::address, 0xFFFFFFFF, 5, 0xFFFFFFFF, 0x10000002, 0x23, 0, 5, 0, 0},
      {"release selected", eb::voice_release_selected::address, 0x112, 0x105, 0x107, 0x10000001, 0x65, 0x12, 5, 7, 0},
      {"release no part", eb::voice_release_selected::address, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x10000001, 0x03, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    posts.clear();
    reg(R_A0) = c.a0;
    reg(R_A1) = c.a1;
    reg(R_A2) = c.a2;
    call(c.function);
    EXPECT_EQ(reg(R_V0), serial) << c.what;
    ASSERT_EQ(posts.size(), 1u) << c.what;
    EXPECT_EQ(posts[0].kind, 1u);
    // 8 bytes of header and 28 of record.
    EXPECT_EQ(posts[0].length, 36u);
    EXPECT_EQ(posted_u32(0), c.code) << c.what;
    EXPECT_EQ(posted_u32(4), 0u);
    EXPECT_EQ(posted_u16(8), c.flags) << c.what;
    EXPECT_EQ(posted_u8(11), 127u) << c.what;
    EXPECT_EQ(posted_u8(12), c.part) << c.what;
    EXPECT_EQ(posted_u8(14), c.selector_1) << c.what;
    EXPECT_EQ(posted_u8(15), c.selector_2) << c.what;
    EXPECT_EQ(posted_u32(32), c.tag) << c.what;
  }
  // The second selector without the first is refused: three lines, nothing posted.
  posts.clear();
  // Part 2 with no first byte and a second of 7 sets 0x04 and 0x40 without 0x20. The check answers
  // 0x80000013, which is negative as a signed number, and the post routine turns it into 0.
  reg(R_A0) = 2;
  reg(R_A1) = 0xFFFFFFFF;
  reg(R_A2) = 7;
  call(eb::voice_stop_selected::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(posts.empty());
  // The printed texts were not cleared in this test, so exactly three entries also show that the
  // accepted cases printed nothing.
  EXPECT_EQ(printed, (std::vector<u32>{0x089B2788, 0x089B2790, 0x089B27D4}));
  // A full queue gives 0.
  serial = 0;
  call(eb::voice_stop_all::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(VoiceRequestsTest, CheckNormalisesOrRefuses) {
  struct Case {
    u32 flags, priority, key;
    u32 result, flags_after, priority_after, key_after;
    std::vector<u32> lines;
  };
  // 200 is 0xC8, and its low seven bits are 0x48 = 72. The key is masked only when flag 0x10 is
  // set. The last row shows the order of the steps: flag 0x01 and priority 127 are stored before
  // the selector test refuses the record, but the key would be masked only after it, so 200 stays.
  const Case cases[] = {
      {0x0000, 50, 200, 0, 0x0001, 127, 200, {}},
      {0x0001, 200, 200, 0, 0x0001, 72, 200, {}},
      {0x0011, 5, 200, 0, 0x0011, 5, 72, {}},
      {0x0021, 5, 0, 0x80000012, 0x0021, 5, 0, {0x089B2788, 0x089B2790, 0x089B2798}},
      {0x0023, 5, 0, 0, 0x0023, 5, 0, {}},
      {0x0025, 5, 0, 0, 0x0025, 5, 0, {}},
      {0x0029, 5, 0, 0, 0x0029, 5, 0, {}},
      {0x0041, 5, 0, 0x80000013, 0x0041, 5, 0, {0x089B2788, 0x089B2790, 0x089B27D4}},
      {0x0063, 5, 0, 0, 0x0063, 5, 0, {}},
      {0x0050, 5, 200, 0x80000013, 0x0051, 127, 200, {0x089B2788, 0x089B2790, 0x089B27D4}},  // key untouched
  };
  for (const Case& c : cases) {
    printed.clear();
    psp_store_u16(RECORD, c.flags);
    psp_store_u8(RECORD + 3, c.priority);
    psp_store_u8(RECORD + 5, c.key);
    reg(R_A0) = RECORD;
    call(eb::tone_params_check::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.flags;
    EXPECT_EQ(psp_load_u16(RECORD), c.flags_after) << c.flags;
    EXPECT_EQ(psp_load_u8(RECORD + 3), c.priority_after) << c.flags;
    EXPECT_EQ(psp_load_u8(RECORD + 5), c.key_after) << c.flags;
    EXPECT_EQ(printed, c.lines) << c.flags;
  }
}

TEST_F(VoiceRequestsTest, PostChecksTheCodeAndCopiesTheRecord) {
  // Each byte gets its own value, so a copy shifted by even one byte shows up.
  for (u32 i = 0; i < 28; ++i) psp_store_u8(RECORD + i, i + 1);
  // Replaces the patterned flags with 0x01 alone: the priority in byte 3 is then kept, and no
  // selector or key rule applies.
  psp_store_u16(RECORD, 0x0001);
  for (const u32 code : {0x10000001u, 0x10000002u, 0x10000003u}) {
    posts.clear();
    reg(R_A0) = RECORD;
    reg(R_A1) = code;
    call(eb::voice_request_post::address);
    EXPECT_EQ(reg(R_V0), serial);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posted_u32(0), code);
    EXPECT_EQ(posted_u8(11), 4u & 0x7F);
    for (u32 i = 4; i < 28; ++i) {
      EXPECT_EQ(posted_u8(8 + i), i + 1) << i;
    }
  }
  // The check works in place on the copy inside the message, so its changes stay out of the
  // caller's record.
  EXPECT_EQ(psp_load_u8(RECORD + 3), 4u);  // the caller's record is not changed
  posts.clear();
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x10000004;
  call(eb::voice_request_post::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(posts.empty());
  EXPECT_EQ(printed, (std::vector<u32>{0x089B2788, 0x089B2790, 0x089B27E8}));
  // With 0x01 clear, the check must change the posted copy, and the last line of the test can tell
  // whether that reached the caller's record.
  psp_store_u16(RECORD, 0);
  reg(R_A0) = RECORD;
  call(eb::voice_request_release::address);
  EXPECT_EQ(posted_u32(0), 0x10000001u);
  // The argument is loaded again because the post routine reuses a0 for its own calls.
  reg(R_A0) = RECORD;
  call(eb::voice_request_stop::address);
  EXPECT_EQ(posted_u32(0), 0x10000002u);
  EXPECT_EQ(psp_load_u16(RECORD), 0u);
}

TEST_F(VoiceRequestsTest, ModifierFieldsAndModify) {
  struct Case {
    u32 mask;
    u32 flags, offset, width;
  };
  // Bits 8 and 12 raise the same flag, 0x0200, but fill different fields, at offsets 10 and 2. The
  // last row sets bits 0 to 5 and 14, outside the range the routine handles, and must change
  // nothing.
  const Case cases[] = {
      {1u << 6, 0x4000, 3, 1},  {1u << 7, 0x0100, 8, 2},   {1u << 8, 0x0200, 10, 2}, {1u << 9, 0x0400, 12, 2},
      {1u << 10, 0x0800, 14, 2}, {1u << 11, 0x1000, 19, 1}, {1u << 12, 0x0200, 2, 1}, {1u << 13, 0x2000, 17, 1},
      {0x3F | (1u << 14), 0, 0, 0},
  };
  // The word for bit k sits at 4 + 4k. Bit 6 has 0xAB66, of which a one-byte field keeps 0x66; bit
  // 7 has 0xAB77, which a two-byte field stores as 77 then AB.
  for (u32 k = 0; k < 16; ++k) psp_store_u32(MODIFIER + 4 + 4 * k, 0xAB00 + 0x11 * k);
  for (const Case& c : cases) {
    for (u32 i = 0; i < 28; i += 4) psp_store_u32(RECORD + i, 0);
    // A flag that no row sets, so the routine must add to the flags and not overwrite them.
    psp_store_u16(RECORD, 0x8000);
    psp_store_u32(MODIFIER, c.mask);
    reg(R_A0) = RECORD;
    reg(R_A1) = MODIFIER;
    call(eb::tone_params_from_block::address);
    EXPECT_EQ(psp_load_u16(RECORD), 0x8000u | c.flags) << c.mask;
    for (u32 i = 2; i < 28; ++i) {
      const bool in_field = c.width != 0 && i >= c.offset && i < c.offset + c.width;
      // The count of trailing zeros gives the row's bit number; it is undefined for 0, hence the
      // guard.
      const u32 bit = c.mask == 0 ? 0 : static_cast<u32>(__builtin_ctz(c.mask));
      const u32 value = 0xAB00 + 0x11 * bit;
      const u32 want = !in_field ? 0 : i == c.offset ? (value & 0xFF) : (value >> 8) & 0xFF;
      EXPECT_EQ(psp_load_u8(RECORD + i), want) << c.mask << " " << i;
    }
  }
  // The modify builder: selection, modifier, a checked post (flag 0x1 was clear: priority 127).
  posts.clear();
  psp_store_u32(MODIFIER, (1u << 6) | (1u << 12));
  psp_store_u32(MODIFIER + 4 + 4 * 6, 40);
  psp_store_u32(MODIFIER + 4 + 4 * 12, 0x80);
  reg(R_A0) = 4;
  reg(R_A1) = 0xFFFFFFFF;
  reg(R_A2) = 0xFFFFFFFF;
  reg(R_A3) = MODIFIER;
  call(eb::voice_modify_selected::address);
  EXPECT_EQ(reg(R_V0), serial);
  EXPECT_EQ(posted_u32(0), 0x10000003u);
  // 0x4000 and 0x0200 come from modifier bits 6 and 12, 0x04 from the part, and 0x01 from the
  // check.
  EXPECT_EQ(posted_u16(8), 0x4205u);
  EXPECT_EQ(posted_u8(11), 127u);
  EXPECT_EQ(posted_u8(10), 0x80u);
  EXPECT_EQ(posted_u8(12), 4u);
  EXPECT_EQ(posted_u16(18), 0u);  // the pan is not given by bit 12
}

TEST_F(VoiceRequestsTest, StartSettingsAndCount) {
  constexpr u32 VOICE = 0x08C00300;
  for (u32 i = 0; i < 28; ++i) {
    // These bytes make the flags 0x4140, a second selector without the first, which the check
    // would refuse; a start that is posted therefore did not pass through it.
    psp_store_u8(RECORD + i, 0x40 + i);
    psp_store_u8(VOICE + i, 0x80 + i);
  }
  reg(R_A0) = VOICE;
  reg(R_A1) = RECORD;
  call(eb::voice_request_start::address);
  EXPECT_EQ(reg(R_V0), serial);
  ASSERT_EQ(posts.back().length, 64u);
  EXPECT_EQ(posts.back().kind, 1u);
  EXPECT_EQ(posted_u32(0), 0x10000000u);
  EXPECT_EQ(posted_u32(4), 0u);
  for (u32 i = 0; i < 28; ++i) {
    EXPECT_EQ(posted_u8(8 + i), 0x40 + i);  // unchecked
    // The request comes first in the message although it is the second argument; the voice record
    // follows at 8 + 28 = 36.
    EXPECT_EQ(posted_u8(36 + i), 0x80 + i);
  }
  for (u32 i = 0; i < 6; ++i) psp_store_u32(RECORD + 4 * i, 0x1000 + i);
  reg(R_A0) = RECORD;
  call(eb::voice_request_settings::address);
  EXPECT_EQ(reg(R_V0), serial);
  // 8 bytes of header and six words of 4.
  ASSERT_EQ(posts.back().length, 32u);
  EXPECT_EQ(posted_u32(0), 0x10000007u);
  EXPECT_EQ(posted_u32(4), 0u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(posted_u32(8 + 4 * i), 0x1000 + i);
  // The count: a checked copy, kind 100, the reply's byte +18.
  for (u32 i = 0; i < 28; i += 4) psp_store_u32(RECORD + i, 0);
  psp_store_u16(RECORD, 0x0004);
  psp_store_u8(RECORD + 4, 9);
  reg(R_A0) = RECORD;
  call(eb::voice_count_request::address);
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_EQ(posts.back().kind, 100u);
  EXPECT_EQ(posts.back().length, 36u);
  EXPECT_EQ(posted_u32(0), 0x20000002u);
  EXPECT_EQ(posted_u16(8), 0x0005u);
  EXPECT_EQ(posted_u8(11), 127u);
  EXPECT_EQ(posted_u8(12), 9u);
  // A first selector without a part is refused before anything is sent, so the number of posts
  // must stay the same. Unlike the queued requests, which return 0, the count query hands back the
  // error code itself.
  const size_t count = posts.size();
  psp_store_u16(RECORD, 0x0020);
  reg(R_A0) = RECORD;
  call(eb::voice_count_request::address);
  EXPECT_EQ(reg(R_V0), 0x80000012u);
  EXPECT_EQ(posts.size(), count);
}

}  // namespace
