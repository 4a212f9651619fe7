// The stored and rotating gift cases: the clamp to 99 and the emptied count, the scheme table
// and its bound, the item of each step and the step and hundredth recorded only when given.
#include "game/lobby_task/progress_conversation/topic_step_test_fixture.h"

namespace {

using namespace topic_step_test;

// Two adjacent byte counts: item 919 at this address, item 920 one byte after it.
constexpr u32 STORED = STATE + 0x6AC3B;
constexpr u32 PROFILE = STATE + 0x67758;
// The profile's 32-bit count, 0x30 bytes into PROFILE; the case divides it by 100 for HUNDREDTH.
constexpr u32 COUNT = STATE + 0x67788;
constexpr u32 HUNDREDTH = STATE + 0x696D0;
constexpr u32 STEP = STATE + 0x696D2;
constexpr u32 LIST_WINDOW = 0x08CF0000;

class TopicGiftCasesTest : public TopicStepTest {
 protected:
  u32 scheme = 0;
  void SetUp() override {
    TopicStepTest::SetUp();
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, LIST_WINDOW);
    logged_args(eb::rec_get_b152::address, "scheme", {}, [this] {
      EXPECT_EQ(reg(R_A0), LIST_WINDOW);
      EXPECT_EQ(reg(R_A1), PROFILE);
      reg(R_V0) = scheme;
    });
  }
};

TEST_F(TopicGiftCasesTest, StoredCountsClampedAndEmptied) {
  const struct {
    u32 address, item, which;
  } gifts[] = {{lt::topic_stored_gift::address, 919, 0}, {0x09a96c08, 920, 1}};
  const struct {
    u32 stored, asked;
  } counts[] = {{0, 0}, {5, 5}, {99, 99}, {100, 99}, {150, 99}, {255, 99}};
  for (const auto& g : gifts) {
    for (const auto& c : counts) {
      // 0x200 is nonzero but its low byte is 0, so it must count as refused.
      for (const u32 given : {1u, 0u, 0x200u}) {
        SCOPED_TRACE(g.item);
        SCOPED_TRACE(c.stored);
        // Both bytes get a marker first, so a write to the other item's count shows up below.
        psp_store_u8(STORED, 0x44);
        psp_store_u8(STORED + 1, 0x44);
        psp_store_u8(STORED + g.which, c.stored);
        give_answer = given;
        close_topic(50, g.address);
        EXPECT_EQ(lines(), ending({"update", "give " + num(g.item) + " x" + num(c.asked)}));
        // The clamp is stored before the gift is offered, so a refusal still leaves 150 lowered to
        // 99; only an accepted gift empties the byte.
        EXPECT_EQ(psp_load_u8(STORED + g.which), given == 1 ? 0u : c.asked);
        EXPECT_EQ(psp_load_u8(STORED + 1 - g.which), 0x44u);
        EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
      }
    }
  }
}

// Which item each gift entry offers at a step, and the step it leaves when given.
struct Rotation {
  u32 address;
  u32 items[6];  // at steps 0, 1, 2, 3, 5, -1
};
// 0xFF is sign-extended to -1, which fails the lower bound and takes the closing item, just as a
// step past the last one does.
const u32 STEPS[6] = {0, 1, 2, 3, 5, 0xFF};
const Rotation ROTATIONS[] = {
    {0x09a96cc4, {921, 921, 921, 921, 921, 921}},
    {lt::gift_rotation_2::address, {922, 921, 921, 921, 921, 921}},
    {lt::gift_rotation_3::address, {922, 923, 921, 921, 921, 921}},
    {lt::gift_rotation_4::address, {922, 923, 924, 921, 921, 921}},
};

TEST_F(TopicGiftCasesTest, RotationsByStep) {
  for (const Rotation& r : ROTATIONS) {
    for (u32 i = 0; i < 6; ++i) {
      for (const u32 given : {1u, 0u}) {
        SCOPED_TRACE(r.address);
        SCOPED_TRACE(STEPS[i]);
        // Slot 3 is pointed at the entry under test and scheme 3 selects it, so each rotation is
        // reached through the table jump.
        psp_store_u32(ROTATING_GIFT_TABLE + 4 * 3, r.address);
        scheme = 3;
        psp_store_u8(STEP, STEPS[i]);
        psp_store_u16(HUNDREDTH, 0x1111);
        psp_store_u32(COUNT, 25600);
        give_answer = given;
        close_topic(52, lt::topic_rotating_gift::address);
        EXPECT_EQ(lines(), ending({"update", "scheme", "give " + num(r.items[i]) + " x1"}));
        // Item 922 at step 0 leaves step 1 and 924 at step 2 leaves 3, while 921 restarts at 0.
        const u32 next = r.items[i] == 921 ? 0 : r.items[i] - 921;
        EXPECT_EQ(psp_load_u8(STEP), given ? next : STEPS[i]);
        EXPECT_EQ(psp_load_u16(HUNDREDTH), given ? 256u : 0x1111u);  // 25600 / 100
        EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
      }
    }
  }
}

TEST_F(TopicGiftCasesTest, SchemesOutsideTheTableGive921) {
  // 0x80000000 would pass a signed test against 7, so it pins the bound as unsigned over the full
  // register.
  for (const u32 s : {7u, 8u, 255u, 0x80000000u}) {
    scheme = s;
    psp_store_u8(STEP, 2);
    psp_store_u32(COUNT, 7000000);
    give_answer = 1;
    close_topic(52, lt::topic_rotating_gift::address);
    EXPECT_EQ(lines(), ending({"update", "scheme", "give 921 x1"}));
    EXPECT_EQ(psp_load_u8(STEP), 0u);
    EXPECT_EQ(psp_load_u16(HUNDREDTH), 4464u);  // 70000 in 16 bits
  }
}

TEST_F(TopicGiftCasesTest, EachSchemeByteUsesItsTableSlot) {
  for (u32 s = 0; s < 7; ++s) {
    // At step 2 gift_rotation_2 gives 921 and gift_rotation_4 gives 924, so 924 appears only if
    // slot s was the one read.
    for (u32 k = 0; k < 7; ++k) psp_store_u32(ROTATING_GIFT_TABLE + 4 * k, lt::gift_rotation_2::address);
    psp_store_u32(ROTATING_GIFT_TABLE + 4 * s, lt::gift_rotation_4::address);
    scheme = s;
    // Set again on each pass, since an accepted gift moves the step on to 3.
    psp_store_u8(STEP, 2);
    close_topic(52, lt::topic_rotating_gift::address);
    EXPECT_EQ(lines(), ending({"update", "scheme", "give 924 x1"}));
  }
}

}  // namespace
