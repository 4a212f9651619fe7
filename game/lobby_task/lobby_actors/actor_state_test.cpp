/*
 * Runs actor_state_send and three motion queries on an actor laid out in guest memory. SetUp
 * replaces the netlink send with a fake that copies the outgoing record into sent, and send() sets
 * the motion, makes the call and leaves the result there for the tests to compare. Each field
 * source holds a different value, so a record shows which variant built it. The report countdown
 * shows whether a call got as far as sending.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 ACTOR = 0x08A10000;
constexpr u32 LOBBY = 0x08A20000;
constexpr u32 NETLINK = 0x08A30000;
constexpr u32 SPOT = 0x08A40000;
constexpr u32 DEST = 0x08A50000;
// Values the tests write into ACTOR_STATE_VARIANTS entries; the entry for a set 0 motion number
// picks how the record is filled.
constexpr u32 CONDITIONAL = 0x09ab12e4, POSITION = 0x09ab12ec, FOCUS_POINT = 0x09ab1300,
              POSITION_POINT = 0x09ab1324, POSITION_SPOT = 0x09ab1348, PLAIN = 0x09ab1368;

// Decoded copy of the sent record: floats at +0 and +4, a halfword at +8, then single bytes at +10
// to +13. Exact float comparison works because the expected coordinates arrive unchanged.
struct Record {
  f32 x, z;
  u32 yaw, variant, set, number, flag;
  bool operator==(const Record&) const = default;
};

class ActorStateTest : public GuestTest {
 protected:
  std::vector<Record> sent;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u8(LOBBY + LOBBY_CONTEXT_POINT_ID, 0x42);
    // Starts at 3 so that a send, which sets 20, differs from a refusal, which leaves 3.
    psp_store_u16(LOBBY + LOBBY_CONTEXT_REPORT_COUNTDOWN, 3);
    psp_store_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD, 11.0f);
    psp_store_float(ACTOR + PLAYER_CHARACTER_Z, 33.0f);
    psp_store_float(ACTOR + PLAYER_CHARACTER_MOVE_TARGET, 55.0f);
    psp_store_float(ACTOR + PLAYER_CHARACTER_MOVE_TARGET + 8, 77.0f);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_YAW_TARGET, 0xBEEF);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_SPOT, SPOT);
    psp_store_u16(SPOT, 0x1234);
    // The record lies in the caller's stack frame, so it must be copied during the call.
    fake_fn(0x0889d8a8, [this] {  // netlink_message_send
      EXPECT_EQ(reg(R_A0), NETLINK);
      EXPECT_EQ(reg(R_A1), DEST);
      EXPECT_EQ(reg(R_A2), 15u);
      const u32 r = reg(R_A3);
      sent.push_back({psp_load_float(r), psp_load_float(r + 4), psp_load_u16(r + 8), psp_load_u8(r + 10),
                      psp_load_u8(r + 11), psp_load_u8(r + 12), psp_load_u8(r + 13)});
    });
  }
  void send(u32 set, u32 number, u32 flag = 1) {
    sent.clear();
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_GROUP, set);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_NUMBER, number);
    // The frame the record is built in reads 0xA5: the variant byte where no variant writes it.
    for (u32 a = reg(R_SP) - 0x100; a < reg(R_SP); a += 4) psp_store_u32(a, 0xA5A5A5A5);
    reg(R_A0) = ACTOR;
    reg(R_A1) = DEST;
    reg(R_A2) = flag;
    call(lt::actor_state_send::address);
  }
  u32 countdown() const { return psp_load_u16(LOBBY + LOBBY_CONTEXT_REPORT_COUNTDOWN); }
};

TEST_F(ActorStateTest, VariantsByTheSetZeroTable) {
  const u32 blocks[] = {CONDITIONAL, POSITION, FOCUS_POINT, POSITION_POINT, POSITION_SPOT, PLAIN};
  // The six blocks repeat along the table: number 4 gets POSITION_SPOT, whose variant is 0x34, the
  // low byte of the spot's 0x1234, and number 27 gets POSITION_POINT, as 27 % 6 is 3.
  for (u32 i = 0; i < 28; ++i) psp_store_u32(ACTOR_STATE_VARIANTS + 4 * i, blocks[i % 6]);
  const struct {
    u32 number;
    Record want;
  } cases[] = {
      {0, {11.0f, 33.0f, 0xBEEF, 0xA5, 0, 0, 0}},  {1, {11.0f, 33.0f, 0xBEEF, 0xA5, 0, 1, 0}},
      {2, {55.0f, 77.0f, 0xBEEF, 0x42, 0, 2, 0}},  {3, {11.0f, 33.0f, 0xBEEF, 0x42, 0, 3, 0}},
      {4, {11.0f, 33.0f, 0xBEEF, 0x34, 0, 4, 0}},  {5, {11.0f, 33.0f, 0xBEEF, 0xA5, 0, 5, 0}},
      {27, {11.0f, 33.0f, 0xBEEF, 0x42, 0, 27, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // The previous case left 20 here, which would hide a missing write.
    psp_store_u16(LOBBY + LOBBY_CONTEXT_REPORT_COUNTDOWN, 3);
    send(0, c.number);
    EXPECT_EQ(sent, std::vector<Record>{c.want});
    EXPECT_EQ(countdown(), 20u);
  }
}

TEST_F(ActorStateTest, OtherSetsAndHighNumbersSendThePlainPosition) {
  // With FOCUS_POINT everywhere, a wrong table lookup would send 55 and 77 instead of 11 and 33.
  for (u32 i = 0; i < 28; ++i) psp_store_u32(ACTOR_STATE_VARIANTS + 4 * i, FOCUS_POINT);
  psp_store_u32(ACTOR_STATE_VARIANTS + 4 * 28, FOCUS_POINT);  // past the table: never read
  // Bit 0 is set and bits 1 to 3 are clear; the later 0xFFFFFFFE is the reverse test, so the
  // record's flag follows bit 0 alone.
  psp_store_u32(ACTOR + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS, 0xFFFFFFF1);
  const struct {
    u32 set, number;
  } cases[] = {{0, 28}, {0, 255}, {3, 2}, {8, 0}, {255, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set * 1000 + c.number);
    send(c.set, c.number);
    EXPECT_EQ(sent, (std::vector<Record>{{11.0f, 33.0f, 0xBEEF, 0xA5, c.set, c.number, 1}}));
  }
  psp_store_u32(ACTOR + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS, 0xFFFFFFFE);
  send(3, 2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].flag, 0u);
}

TEST_F(ActorStateTest, ConditionalVariantNeedsTheSendFlag) {
  psp_store_u32(ACTOR_STATE_VARIANTS, CONDITIONAL);
  send(0, 0, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(countdown(), 3u);
  // 7 shows that a nonzero flag other than 1 is accepted too.
  send(0, 0, 7);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ActorStateTest, OnlyPlayerSlotZeroSends) {
  // 0x100 has a zero low byte, so reading only a byte of the index would mistake it for slot 0.
  for (const u32 slot : {1u, 5u, 0x100u}) {
    psp_store_u16(ACTOR + PLAYER_CHARACTER_PLAYER_INDEX, slot);
    send(3, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(countdown(), 3u);
  }
}

TEST_F(ActorStateTest, MotionQueries) {
  // The numbers sit on both sides of each range limit, and sets 1 and 2 use numbers inside a range
  // to show that the set matters as well.
  const struct {
    u32 set, number, in_5_7, in_15_27;
  } cases[] = {{0, 4, 0, 0},  {0, 5, 1, 0},  {0, 7, 1, 0},  {0, 8, 0, 0},   {1, 6, 0, 0}, {0, 14, 0, 0},
               {0, 15, 0, 1}, {0, 27, 0, 1}, {0, 28, 0, 0}, {2, 20, 0, 0}, {0, 0, 0, 0}, {0, 255, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set * 1000 + c.number);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_GROUP, c.set);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_NUMBER, c.number);
    reg(R_A0) = ACTOR;
    call(lt::actor_in_set0_numbers_5_7::address);
    EXPECT_EQ(reg(R_V0), c.in_5_7);
    reg(R_A0) = ACTOR;
    call(lt::actor_in_set0_numbers_15_27::address);
    EXPECT_EQ(reg(R_V0), c.in_15_27);
  }
  // Running past 255 shows that only the low byte counts: 256 to 260 and 268 give 0 like 0 to 4
  // and 12. The 0xDEAD in a0 must have no effect.
  for (u32 b = 0; b < 300; ++b) {
    SCOPED_TRACE(b);
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = b;
    call(lt::arg_not_0_to_4_or_12::address);
    const u32 low = b & 0xFF;
    EXPECT_EQ(reg(R_V0), (low <= 4 || low == 12) ? 0u : 1u);
  }
}

}  // namespace
