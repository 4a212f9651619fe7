// The character link's reports: the motion report's variants, the position report's countdown,
// and the application of received motion, position and placement reports.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the guest routines that send and receive the character link's reports over emulated memory,
// with their callees replaced by fakes. On the sending side OTHER is the reporting character, and
// the netlink fake copies each outgoing payload into sent for the tests to decode. On the
// receiving side a hand-written message is applied to LOCAL, and the tests compare its fields and
// the calls it led to. The second fixture builds on the first, so both halves start from the same
// seeded character and lobby records. The halfword at LOBBY + 42 ties the two senders together:
// both reload it with 20 when they send.
constexpr u32 SESSION = 0x08E80000;
constexpr u32 MESSAGE = 0x08E90000;
constexpr u32 POINT = 0x08E98000;

// One captured report. The 14 bytes hold x at 0, z at 4, the facing halfword at 8, a
// variant-dependent byte at 10, the motion set at 11, the motion number at 12 and the flag at 13.
struct Sent {
  u32 receiver, kind;
  std::array<u8, 14> payload;
  f32 x() const { return at_f(0); }
  f32 z() const { return at_f(4); }
  // Assembled low byte first, so the bytes 0x21, 0x43 read as 0x4321.
  u32 facing() const { return payload[8] | payload[9] << 8; }
  f32 at_f(u32 o) const {
    // The top byte is widened to u32 before its shift, because a u8 promotes to int and a value of
    // 0x80 or more would run into the sign bit at 24.
    u32 w = payload[o] | payload[o + 1] << 8 | payload[o + 2] << 16 | static_cast<u32>(payload[o + 3]) << 24;
    f32 v;
    // Copies the bits instead of converting the number, so tests can compare floats exactly.
    std::memcpy(&v, &w, 4);
    return v;
  }
};

// Seeds OTHER with a different value in each field a report might take, so a payload shows which
// field it was read from.
class LobbyReportsTest : public LobbyActorsTest {
 protected:
  std::vector<Sent> sent;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09A0B544, SESSION);
    // The payload lies in the sender's stack frame and does not outlive the call, so the fake
    // copies the bytes instead of keeping the pointer.
    fake_fn(eb::netlink_object_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SESSION);
      Sent s{guest_regs.r[R_A1], guest_regs.r[R_A2], {}};
      for (u32 i = 0; i < 14; ++i) s.payload[i] = psp_load_u8(guest_regs.r[R_A3] + i);
      EXPECT_EQ(guest_regs.r[R_A3], guest_regs.r[R_SP] + 16);  // the payload in the sender's frame
      sent.push_back(s);
    });
    // Gives all 28 motion numbers the variant that sends the exact position and leaves byte 10
    // alone; a test that needs another variant overwrites its own entry.
    for (u32 n = 0; n < 28; ++n) psp_store_u32(REPORT_VARIANT_TABLE + 4 * n, 0x09ab085c);
    // OTHER is player index 0 and not the local player
    psp_store_float(OTHER + 512, 12.7f);
    // The height differs from x and z, so a report that picked up y by mistake would show.
    psp_store_float(OTHER + 516, 3.0f);
    psp_store_float(OTHER + 520, -3.5f);
    // The low half of this yaw word, 0x1234, is what the position report carries, while the motion
    // report carries the target yaw 0x4321 stored below.
    psp_store_u32(OTHER + 500, 0xABCD1234);
    psp_store_u16(OTHER + 800, 0x4321);
    // The glide target at +1616 and +1624 is far from the position at +512, which tells the
    // variant that sends the target from those that send the position.
    psp_store_float(OTHER + 1616, 100.5f);
    psp_store_float(OTHER + 1624, -200.25f);
    psp_store_u8(LOBBY + 32, 0x5C);
    psp_store_u16(LOBBY + 42, 7);
  }
  // Writes the motion pair as two bytes, set first and number second, the order the payload also
  // uses.
  void pair(u32 c, u32 set, u32 number) {
    psp_store_u8(c + 664, set);
    psp_store_u8(c + 665, number);
  }
  // Argument order differs from the guest's: a1 is the receiver and a2 the force flag.
  void motion_report(u32 c, u32 force, u32 receiver = 0) {
    reg(R_A0) = c;
    reg(R_A1) = receiver;
    reg(R_A2) = force;
    run(lt::lobby_actor_motion_report::address);
  }
  u16 countdown() { return psp_load_u16(LOBBY + 42); }
};

TEST_F(LobbyReportsTest, IsPlayer0AndGate) {
  reg(R_A0) = OTHER;
  run(lt::lobby_actor_is_player0::address);
  EXPECT_EQ(reg(R_V0), 1u);
  reg(R_A0) = LOCAL;
  run(lt::lobby_actor_is_player0::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // With a0 zero the gate still answers 1.
  reg(R_A0) = 0;
  run(lt::lobby_position_report_gate::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(LobbyReportsTest, RestartBlend4GoesOnIntoTheRestart) {
  fake_fn(lt::lobby_actor_restart::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OTHER);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 4u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    // The return address is still the test's own, so the routine jumps into the restart and does
    // not call it; the restart returns straight to the caller.
    EXPECT_EQ(guest_regs.r[R_RA], GuestTest::RETURN_POINT);
  });
  reg(R_A0) = OTHER;
  // Junk in a1 and a3 proves that the routine writes its own zeros before it goes on.
  reg(R_A1) = 9;
  reg(R_A3) = 9;
  run(lt::lobby_actor_restart_blend4::address);
  EXPECT_EQ(calls(lt::lobby_actor_restart::address), 1u);
}

TEST_F(LobbyReportsTest, OnlyPlayer0Reports) {
  pair(LOCAL, 3, 7);
  // A countdown of 1 would make the position report send on this call, and force is set for the
  // motion report, so the player check is what keeps both silent.
  psp_store_u16(LOBBY + 42, 1);
  motion_report(LOCAL, 1);
  reg(R_A0) = LOCAL;
  run(lt::lobby_actor_position_report::address);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(countdown(), 1u);
}

// Outside set 0 the position is cut toward zero: 12.7 becomes 12 and -3.5 becomes -3, where
// rounding down would give -4.
TEST_F(LobbyReportsTest, MotionReportOfAnotherSetSendsWholeNumbers) {
  pair(OTHER, 3, 7);
  // All the other flag bits are set, so a flag byte of 0 proves that bit 0 alone is read.
  psp_store_u32(OTHER + 4344, 0xFFFFFFFE);  // bit 0 clear
  motion_report(OTHER, 0, 0x08E70000);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, 9u);
  EXPECT_EQ(sent[0].receiver, 0x08E70000u);
  EXPECT_EQ(sent[0].x(), 12.0f);
  EXPECT_EQ(sent[0].z(), -3.0f);
  EXPECT_EQ(sent[0].facing(), 0x4321u);
  EXPECT_EQ(sent[0].payload[11], 3u);
  EXPECT_EQ(sent[0].payload[12], 7u);
  EXPECT_EQ(sent[0].payload[13], 0u);
  EXPECT_EQ(countdown(), 20u);
}

TEST_F(LobbyReportsTest, MotionReportFlagIsBit0OfTheLobbyFlags) {
  // Number 30 lies past the 28 table entries, 0 to 27, so it must be handled without a table
  // lookup.
  pair(OTHER, 0, 30);
  psp_store_u32(OTHER + 4344, 1);
  motion_report(OTHER, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].x(), 12.7f);  // number 28 or more: exact
  EXPECT_EQ(sent[0].z(), -3.5f);
  EXPECT_EQ(sent[0].payload[13], 1u);
}

// Walks the table's variants for set 0. The first sends just when forced, the third takes the
// glide target in place of the position, and the last three differ from the rest in filling byte
// 10.
TEST_F(LobbyReportsTest, SetZeroVariants) {
  struct Case {
    u32 variant;
    u32 force;
    bool sends;
    f32 x, z;
    int extra;  // -1: not set
  };
  const Case cases[] = {
      {0x09ab0854, 0, false, 0, 0, -1},
      {0x09ab0854, 1, true, 12.7f, -3.5f, -1},
      {0x09ab085c, 0, true, 12.7f, -3.5f, -1},
      {0x09ab0870, 0, true, 100.5f, -200.25f, 0x5C},
      {0x09ab0894, 0, true, 12.7f, -3.5f, 0x5C},
      {0x09ab08b8, 0, true, 12.7f, -3.5f, 0x34},
  };
  // The expected byte is 0x34, the low half of this halfword, so the point's value is cut to eight
  // bits.
  psp_store_u16(POINT, 0x1234);
  psp_store_u32(OTHER + 1364, POINT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    SCOPED_TRACE(c.force);
    sent.clear();
    psp_store_u16(LOBBY + 42, 5);
    // 27 is the last index the table holds, so this also covers its upper bound.
    psp_store_u32(REPORT_VARIANT_TABLE + 4 * 27, c.variant);
    pair(OTHER, 0, 27);
    // The payload is built on the guest stack, so a byte the sender never writes keeps 0xEE. That
    // is how the cases marked -1 show that byte 10 was left unset.
    for (u32 a = reg(R_SP) - 0x100; a < reg(R_SP); a += 4) psp_store_u32(a, 0xEEEEEEEE);  // the frame's stale bytes
    motion_report(OTHER, c.force);
    ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
    // The countdown is reloaded by an actual send; a report that is held back leaves the 5 in
    // place.
    EXPECT_EQ(countdown(), c.sends ? 20u : 5u);
    if (!c.sends) continue;
    EXPECT_EQ(sent[0].x(), c.x);
    EXPECT_EQ(sent[0].z(), c.z);
    EXPECT_EQ(sent[0].payload[10], c.extra < 0 ? 0xEEu : static_cast<u32>(c.extra));
    EXPECT_EQ(sent[0].payload[12], 27u);
  }
}

// No point is stored at OTHER + 1364 here, and the variant answers with 0 in byte 10 instead of
// reading through the pointer.
TEST_F(LobbyReportsTest, PointVariantWithoutPointSendsZero) {
  psp_store_u32(REPORT_VARIANT_TABLE + 4 * 3, 0x09ab08b8);
  pair(OTHER, 0, 3);
  motion_report(OTHER, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload[10], 0u);
}

TEST_F(LobbyReportsTest, PositionReportEveryTwentyFrames) {
  pair(OTHER, 6, 2);
  // Starting at 3, the calls leave 2 and 1 without sending; the third reaches 0, sends and reloads
  // 20.
  psp_store_u16(LOBBY + 42, 3);
  for (int i = 0; i < 3; ++i) {
    reg(R_A0) = OTHER;
    run(lt::lobby_actor_position_report::address);
    EXPECT_EQ(sent.size(), i == 2 ? 1u : 0u) << i;
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(countdown(), 20u);
  EXPECT_EQ(sent[0].kind, 10u);
  EXPECT_EQ(sent[0].receiver, 0u);
  EXPECT_EQ(sent[0].x(), 12.7f);
  EXPECT_EQ(sent[0].z(), -3.5f);
  EXPECT_EQ(sent[0].facing(), 0x1234u);  // the yaw word, not the target yaw
  EXPECT_EQ(sent[0].payload[11], 6u);
  EXPECT_EQ(sent[0].payload[12], 2u);
  // a negative countdown sends at once; a motion report reloads 20
  psp_store_u16(LOBBY + 42, static_cast<u16>(-4));
  // The halfword now holds 0xFFFC. It must be read as signed, since as an unsigned 65532 it would
  // keep the report silent for thousands of calls.
  reg(R_A0) = OTHER;
  run(lt::lobby_actor_position_report::address);
  EXPECT_EQ(sent.size(), 2u);
  psp_store_u16(LOBBY + 42, 5);
  motion_report(OTHER, 0);
  EXPECT_EQ(countdown(), 20u);
  // Nineteen calls take the reloaded 20 down to 1, one short of sending, so the total stays at
  // three: the periodic report, the one after the negative countdown and the motion report.
  for (int i = 0; i < 19; ++i) {
    reg(R_A0) = OTHER;
    run(lt::lobby_actor_position_report::address);
  }
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(countdown(), 1u);
}

// Replaces what the apply routines call, so a test sees which request they make and with which
// arguments, without a motion really changing.
class LobbyApplyReportsTest : public LobbyReportsTest {
 protected:
  std::vector<std::array<u32, 4>> requests;  // a0..a3 of obj_vcall27_mark
  std::vector<std::array<u32, 3>> pairs;     // a0..a2 of lobby_actor_set_motion_pair
  u32 glide_frames = 0;
  // The answer the faked table test gives; it decides whether a position report may change the
  // facing.
  bool table_answer = false;
  void SetUp() override {
    LobbyReportsTest::SetUp();
    // The routines load the table's address from this global and pass it on in a0, which the table
    // fake checks.
    psp_store_u32(0x089CBBEC, 0x08E60000);
    fake_fn(lt::obj_vcall27_mark::address, [this] {
      requests.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    fake_fn(lt::lobby_actor_set_motion_pair::address, [this] {
      pairs.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]});
    });
    fake_fn(eb::actor_glide_start::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      glide_frames = guest_regs.r[R_A1];
    });
    fake_fn(eb::motion_pair_table_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], 0x08E60000u);
      guest_regs.r[R_V0] = table_answer;
    });
    // Stands in for the real predicate with the rule the pair cases rely on: 0 to 4 and 12 are
    // basic, other numbers are not. Only the low byte of a1 counts.
    fake_fn(lt::lobby_motion_number_not_basic::address, [] {
      const u32 n = guest_regs.r[R_A1] & 0xFF;
      guest_regs.r[R_V0] = !(n <= 4 || n == 12);
    });
  }
  // Lays the report out as received: the sender's payload starts at +12, so the facing from
  // payload byte 8 is at +20 and the set from byte 11 at +23.
  void message(u32 set, u32 number, u32 flag = 0) {
    psp_store_float(MESSAGE + 12, 40.0f);
    psp_store_float(MESSAGE + 16, -8.5f);
    psp_store_u16(MESSAGE + 20, 0x9876);
    psp_store_u8(MESSAGE + 23, set);
    psp_store_u8(MESSAGE + 24, number);
    psp_store_u8(MESSAGE + 25, flag);
  }
  void apply(u32 address) {
    reg(R_A0) = LOCAL;
    reg(R_A1) = MESSAGE;
    reg(R_A2) = 0xA2A2;
    reg(R_A3) = 0xA3A3;  // the requests pass 0 of their own
    run(address);
  }
};

// The target yaw takes the facing in each case, but the yaw word takes it just when x and y both
// equal zero. Negative zero compares equal to zero, so it counts as the origin too.
TEST_F(LobbyApplyReportsTest, MotionReportTakesFacingOnlyAtTheOrigin) {
  const struct {
    f32 x, y;
    bool yaw;
  } cases[] = {{0.0f, 0.0f, true}, {-0.0f, 0.0f, true}, {0.0f, 5.0f, false}, {1.0f, 0.0f, false}};
  for (const auto& c : cases) {
    psp_store_float(LOCAL + 512, c.x);
    psp_store_float(LOCAL + 516, c.y);
    psp_store_u32(LOCAL + 500, 0x11112222);
    message(0, 0);
    apply(lt::lobby_actor_apply_motion_report::address);
    EXPECT_EQ(psp_load_u32(LOCAL + 500), c.yaw ? 0x9876u : 0x11112222u) << c.x << " " << c.y;
    EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x9876u);
  }
}

TEST_F(LobbyApplyReportsTest, MotionReportMovesFlagsGlidesAndRequestsANewPair) {
  psp_store_float(LOCAL + 512, 1.0f);
  // The target height must survive, since a report carries x and z but no y.
  psp_store_float(LOCAL + 1620, 77.0f);
  // A neighbouring flag bit that both the set and the clear must preserve.
  psp_store_u32(LOCAL + 4344, 0x10);
  pair(LOCAL, 3, 15);
  // The flag is tested for being nonzero: 2 still sets bit 0, turning 0x10 into 0x11. The number
  // matches the current one and just the set differs, which is enough for a request.
  message(0, 15, 2);
  apply(lt::lobby_actor_apply_motion_report::address);
  EXPECT_EQ(f(LOCAL + 1616), 40.0f);
  EXPECT_EQ(f(LOCAL + 1620), 77.0f);
  EXPECT_EQ(f(LOCAL + 1624), -8.5f);
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 0x11u);
  EXPECT_EQ(glide_frames, 10u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (std::array<u32, 4>{LOCAL, 0, 15, 0}));
  // the own pair: no request; flag clear clears bit 0 only
  requests.clear();
  pair(LOCAL, 0, 15);
  message(0, 15, 0);
  apply(lt::lobby_actor_apply_motion_report::address);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 0x10u);
  // Now the set matches and the number differs, the other half of the pair comparison.
  message(0, 16, 0);
  apply(lt::lobby_actor_apply_motion_report::address);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (std::array<u32, 4>{LOCAL, 0, 16, 0}));
}

// Columns are the current pair, the received pair and the pair set, if one is. From (0, 9),
// hearing the basic (0, 2) falls back to (0, 0) and not to (0, 2). From (6, 3), hearing (0, 3)
// also gives (0, 0), though the numbers agree. But (0, 4) hearing (6, 4) stays as it is.
TEST_F(LobbyApplyReportsTest, PositionReportPairRules) {
  struct Case {
    u32 cs, cn, s, n;
    bool changes;
    u32 set, number;
  };
  const Case cases[] = {
      {0, 1, 0, 7, true, 0, 7},  {0, 9, 0, 2, true, 0, 0},  {0, 1, 0, 3, false, 0, 0},
      {6, 3, 0, 5, true, 0, 0},  {2, 3, 0, 5, false, 0, 0}, {0, 7, 0, 7, false, 0, 0},
      {0, 2, 6, 4, true, 6, 4},  {0, 4, 6, 4, false, 0, 0}, {4, 1, 4, 9, false, 0, 0},
      {6, 4, 6, 4, false, 0, 0}, {6, 3, 0, 3, true, 0, 0},  {0, 12, 0, 20, true, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cs << "," << c.cn << " <- " << c.s << "," << c.n);
    pairs.clear();
    pair(LOCAL, c.cs, c.cn);
    message(c.s, c.n);
    apply(lt::lobby_actor_apply_position_report::address);
    ASSERT_EQ(pairs.size(), c.changes ? 1u : 0u);
    if (c.changes) { EXPECT_EQ(pairs[0], (std::array<u32, 3>{LOCAL, c.set, c.number})); }
    // The glide length equals the sender's countdown reload of 20; a motion report glides over 10.
    EXPECT_EQ(glide_frames, 20u);
  }
}

TEST_F(LobbyApplyReportsTest, PositionReportFacingByTheTableTest) {
  for (bool answer : {false, true}) {
    table_answer = answer;
    psp_store_u16(LOCAL + 800, 0x1111);
    psp_store_u32(LOCAL + 500, 0x2222);
    psp_store_float(LOCAL + 512, 0.0f);
    message(4, 9);
    apply(lt::lobby_actor_apply_position_report::address);
    // The target yaw follows the table's answer, while the yaw word keeps 0x2222 both times and
    // the glide target is written both times.
    EXPECT_EQ(psp_load_u16(LOCAL + 800), answer ? 0x9876u : 0x1111u);
    EXPECT_EQ(psp_load_u32(LOCAL + 500), 0x2222u);
    EXPECT_EQ(f(LOCAL + 1616), 40.0f);
    EXPECT_EQ(f(LOCAL + 1624), -8.5f);
  }
}

TEST_F(LobbyApplyReportsTest, PlacementReportPutsTheCharacterInPlace) {
  // The placement request goes through the character's own virtual entry, not through
  // obj_vcall27_mark as the motion report's does.
  fake_fn(VT_REQUEST, [this] {
    requests.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
  });
  // The message has no height, so the 6.5 and the fourth component 1.0 must come from the stored
  // target.
  psp_store_float(LOCAL + 1620, 6.5f);
  psp_store_float(LOCAL + 1628, 1.0f);
  psp_store_u32(LOCAL + 1040, 0x1);
  psp_store_u32(LOCAL + 4344, 0x0);
  psp_store_u32(LOCAL + 4336, static_cast<u32>(-1));
  pair(LOCAL, 0, 0);
  message(0, 5, 1);
  apply(lt::lobby_actor_apply_placement_report::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 500), 0x9876u);
  EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x9876u);
  const f32 expected[4] = {40.0f, 6.5f, -8.5f, 1.0f};
  // The finished vector is written twice, at +512 and at +528, and both copies must agree.
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(f(LOCAL + 512 + 4 * i), expected[i]) << i;
    EXPECT_EQ(f(LOCAL + 528 + 4 * i), expected[i]) << i;
  }
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 1u);
  EXPECT_EQ(psp_load_u32(LOCAL + 4336), 10u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 1u);  // no mark
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (std::array<u32, 4>{LOCAL, 0, 5, 0}));
  // The character is put at the spot directly, so no glide may start.
  EXPECT_EQ(calls(eb::actor_glide_start::address), 0u);
  // the same pair: no request, the flag follows
  pair(LOCAL, 0, 5);
  // The pair matches, so the request count stays at the earlier one, yet the flag byte of 0 still
  // clears bit 0.
  message(0, 5, 0);
  apply(lt::lobby_actor_apply_placement_report::address);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 0u);
}

}  // namespace
