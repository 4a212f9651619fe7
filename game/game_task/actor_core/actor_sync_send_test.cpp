// The sending side of the actor sync: the flag byte, the packed part gauges, the state records,
// the five message layouts with their side effects, the kind hooks and network play off.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "game/game_task/actor_core/actor_sync_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the guest send routine and its helpers on an actor laid out by hand in guest memory, then
// compares the captured message bytes and the actor fields that changed. The fixture plants
// recognisable values in the source fields, so a byte taken from the wrong offset shows up as a
// wrong number. A send enters through the argument registers, goes through the real builders and
// ends in a faked post that copies 64 bytes of the buffer. Virtual calls land in fakes that log
// their table offset and argument. The send helper empties both logs first, so a test must read
// them before it sends again.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORK_AREA = 0x08600000;
constexpr u32 VT = 0x08C80000;
constexpr u32 HOOK = 0x08C90000;  // the kind hooks: HOOK + offset
constexpr u32 MATRIX = 0x08CA0000;
// Type 4 receives this address in a3 and sends the byte stored there, not the address itself.
constexpr u32 INDEX_BYTE = 0x08CB0000;

// Joins bytes in little-endian order, so bytes 0x44, 0x44, 0x05, 0x00 read as 0x00054444. Offsets
// count from the start of the 64-byte buffer, which makes 60 the last valid offset for a word.
u32 u16_at(const SyncPost& p, u32 at) { return p.bytes[at] | (p.bytes[at + 1] << 8); }
u32 u32_at(const SyncPost& p, u32 at) { return u16_at(p, at) | (u16_at(p, at + 2) << 16); }
// Slots are 8 bytes apart, with the gauge halfword at +4 and the count byte at +6. Slot 7 starts
// at 1460 and ends before 1468, so the halfword at 1472 is no part of them.
u32 gauge_slot(u32 r) { return ACTOR + 1404 + 8 * r; }

class ActorSyncSendTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // This also fakes the area lookup with a constant 0, so the fake below has to be registered
    // after it to take effect.
    sync.install([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); }, WORK_AREA);
    fake_fn(eb::area_list_index_of::address, [] {
      // Area 7 maps to 5 and area 9 to 11. The two results share one message byte as nibbles: 7 at
      // +666 gives the low 5 and 9 at +1342 gives the high 0xB, together 0xB5.
      const u32 area = kit::reg(R_A1);
      kit::reg(R_V0) = area == 7 ? 5 : area == 9 ? 11 : 0;
    });
    // The actor's first word points to its table of virtual functions. The loop fills the four
    // entries at 172, 176, 180 and 184, one for each message type from 1 to 4.
    psp_store_u32(ACTOR, VT);
    for (u32 off = 172; off <= 184; off += 4) {
      psp_store_u32(VT + off, HOOK + off);
      fake_fn(HOOK + off, [this, off] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        hooks.push_back({off, kit::reg(R_A1)});
      });
    }
    // Kind 33 is in none of the hook lists, so a send calls no hook until a test stores another
    // kind.
    psp_store_u8(ACTOR + 488, 33);
    const f32 position[] = {1.5f, 2.5f, 3.5f};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(ACTOR + 512 + 4 * i, position[i]);
      // The words are 0x11111, 0x22222 and 0x33333. The extra high digit proves that the message
      // carries just the low 16 bits, 0x1111 and so on.
      psp_store_u32(ACTOR + 496 + 4 * i, 0x11111 * (i + 1));
    }
    // The high byte is there to be dropped: the message holds 0x13. The values at 1286 and 1908
    // work the same way and arrive as 0x86 and 0x90.
    psp_store_u16(ACTOR + 486, 0x0113);
    psp_store_u8(ACTOR + 664, 0x64);
    psp_store_u8(ACTOR + 665, 0x65);
    psp_store_u16(ACTOR + 666, 7);
    psp_store_u16(ACTOR + 740, 0x7400);
    psp_store_u8(ACTOR + 976, 0x76);
    psp_store_u16(ACTOR + 978, 0x0978);
    psp_store_u32(ACTOR + 1044, 0x00054444);
    psp_store_u16(ACTOR + 1108, 0x1108);
    psp_store_u8(ACTOR + 1206, 0x0D);
    psp_store_u8(ACTOR + 1209, 1);
    psp_store_u16(ACTOR + 1284, 0x1284);
    psp_store_u16(ACTOR + 1286, 0x0186);
    psp_store_u16(ACTOR + 1288, 0x1288);
    psp_store_u16(ACTOR + 1342, 9);
    psp_store_u16(ACTOR + 1360, 0x1360);
    psp_store_u8(ACTOR + 1759, 0x59);
    psp_store_u8(ACTOR + 1760, 0x60);
    psp_store_u8(ACTOR + 1761, 0x61);
    psp_store_u16(ACTOR + 1762, 0x6262);
    psp_store_u16(ACTOR + 1764, 0x6464);
    psp_store_u16(ACTOR + 1766, 0x6666);
    psp_store_u16(ACTOR + 1908, 0x0190);
    // Each slot gets a count equal to its index and a gauge of 100 times it, so slot 3 packs to
    // 0x3000 | 300 = 0x312C and swapped slots would be noticed.
    for (u32 r = 0; r < 8; ++r) {
      psp_store_u16(gauge_slot(r) + 4, 100 * r);
      psp_store_u8(gauge_slot(r) + 6, r);
    }
    psp_store_u16(ACTOR + 1472, 0xF123);
  }
  // Results of the previous send are dropped before the call, so a reference into the posts does
  // not outlive the next send. The type and origin go in as full words to let tests put bits above
  // the low byte.
  void send(u32 type, u32 origin = 0, u32 a3 = 0) {
    sync.posts.clear();
    hooks.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = type;
    reg(R_A2) = origin;
    reg(R_A3) = a3;
    run(gt::actor_network_sync_send::address);
  }
  // Covers the part that types 1 to 4 have in common: the low byte of the area halfword, the raw
  // float bits of the position, the truncated angles and the halfword from +740. Type 5 has its
  // own layout and is checked separately.
  void expect_pose(const SyncPost& p) {
    EXPECT_EQ(p.bytes[4], 0x13u);
    EXPECT_EQ(u32_at(p, 12), std::bit_cast<u32>(1.5f));
    EXPECT_EQ(u32_at(p, 16), std::bit_cast<u32>(2.5f));
    EXPECT_EQ(u32_at(p, 20), std::bit_cast<u32>(3.5f));
    EXPECT_EQ(u16_at(p, 24), 0x1111u);
    EXPECT_EQ(u16_at(p, 26), 0x2222u);
    EXPECT_EQ(u16_at(p, 28), 0x3333u);
    EXPECT_EQ(u16_at(p, 10), 0x7400u);
  }
  // Eight halfwords fill offsets 34 to 49, count in the top 4 bits and gauge in the low 12. The
  // halfword from +1472 follows at 50 unchanged.
  void expect_gauges(const SyncPost& p) {
    for (u32 r = 0; r < 8; ++r) EXPECT_EQ(u16_at(p, 34 + 2 * r), (r << 12) | (100 * r)) << r;
    EXPECT_EQ(u16_at(p, 50), 0xF123u);
  }
  SyncPostRecorder sync;
  // Pairs of table offset and the a1 the hook received, in call order.
  std::vector<std::pair<u32, u32>> hooks;
};

TEST_F(ActorSyncSendTest, FlagBytePacksAndTakesThePendingBegin) {
  // The first seven columns are stored into the actor, and the last two are the returned byte and
  // what is left of the pending value.
  struct Case {
    u32 full, expiry, b1402, b1298, marker, flags, pending;
    u32 byte, pending_after;
  };
  // Bit 0 comes from bit 2 of the first column alone, which is why 0xFB gives 0. The next four
  // columns count as set when nonzero and give 0x02 to 0x10, and bit 0x20 of the flags passes
  // straight through. A pending 1 gives 0x40 and 2 gives 0x80, and both are consumed, while 3
  // gives nothing and stays. The last row adds up to 0x7F.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0x00, 0},       {0x04, 0, 0, 0, 0, 0, 0, 0x01, 0},
      {0xFB, 0, 0, 0, 0, 0, 0, 0x00, 0},    {0, 0xFFFF, 0, 0, 0, 0, 0, 0x02, 0},
      {0, 0, 0x80, 0, 0, 0, 0, 0x04, 0},    {0, 0, 0, 1, 0, 0, 0, 0x08, 0},
      {0, 0, 0, 0, 0xFF, 0, 0, 0x10, 0},    {0, 0, 0, 0, 0, 0x20, 0, 0x20, 0},
      {0, 0, 0, 0, 0, 0xFFFFFFDF, 0, 0x00, 0},  {0, 0, 0, 0, 0, 0, 1, 0x40, 0},
      {0, 0, 0, 0, 0, 0, 2, 0x80, 0},       {0, 0, 0, 0, 0, 0, 3, 0x00, 3},
      {0x04, 1, 1, 1, 1, 0x20, 1, 0x7F, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    psp_store_u8(ACTOR + 1314, c.full);
    psp_store_u16(ACTOR + 1220, c.expiry);
    psp_store_u8(ACTOR + 1402, c.b1402);
    psp_store_u8(ACTOR + 1298, c.b1298);
    psp_store_u8(ACTOR + 976, c.marker);
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u8(ACTOR + 1758, c.pending);
    reg(R_A0) = ACTOR;
    run(gt::actor_sync_flags_pack::address);
    EXPECT_EQ(reg(R_V0), c.byte);
    EXPECT_EQ(psp_load_u8(ACTOR + 1758), c.pending_after);
  }
}

// Covers the round trip and the rule that a break effect needs a count that rises, not merely one
// that differs.
TEST_F(ActorSyncSendTest, PartGaugesPackAndUnpack) {
  constexpr u32 PACKED = 0x08CC0000;
  // 4000 is 0xFA0, and a count of 15 fills the top nibble, giving 0xFFA0.
  psp_store_u16(gauge_slot(0) + 4, 4000);
  psp_store_u8(gauge_slot(0) + 6, 15);
  psp_store_u16(gauge_slot(1) + 4, 0xFFFF);  // -1
  psp_store_u8(gauge_slot(1) + 6, 0x12);     // only the low 4 bits travel
  reg(R_A0) = ACTOR;
  reg(R_A1) = PACKED;
  run(gt::actor_part_gauges_pack::address);
  EXPECT_EQ(psp_load_u16(PACKED), 0xFFA0u);
  // 0xFFFF is cut to 0xFFF and 0x12 to 2, so the receiver sees a gauge of 4095 and a count of 2.
  EXPECT_EQ(psp_load_u16(PACKED + 2), 0x2FFFu);
  for (u32 r = 2; r < 8; ++r) EXPECT_EQ(psp_load_u16(PACKED + 2 * r), (r << 12) | (100 * r));
  EXPECT_EQ(psp_load_u16(PACKED + 16), 0xF123u);

  u32 mask = 0;
  // The fake keeps the last mask in the local above, so the number of calls is checked separately.
  fake_fn(gt::actor_part_break_effects::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    mask = kit::reg(R_A1);
  });
  const auto unpack = [&] {
    reg(R_A0) = ACTOR;
    reg(R_A1) = PACKED;
    run(gt::actor_part_gauges_unpack::address);
  };
  // The actor's own counts back, gauges changed: no break effects.
  for (u32 r = 0; r < 8; ++r) psp_store_u16(PACKED + 2 * r, (psp_load_u8(gauge_slot(r) + 6) & 15) << 12 | 0x0ABC);
  psp_store_u16(PACKED + 16, 0x8001);
  // The loop packed 0x12 & 15 = 2 for this slot. The actor's count is brought to 2 as well, so
  // that the two sides really are equal.
  psp_store_u8(gauge_slot(1) + 6, 2);
  unpack();
  EXPECT_EQ(calls(gt::actor_part_break_effects::address), 0u);
  for (u32 r = 0; r < 8; ++r) EXPECT_EQ(psp_load_u16(gauge_slot(r) + 4), 0x0ABCu) << r;
  EXPECT_EQ(psp_load_u16(ACTOR + 1472), 0x8001u);
  // Counts 3 over 2 and 8 over 7 rise; 0 under 15 does not: one call with both bits.
  psp_store_u16(PACKED, 0x0FFF);
  psp_store_u16(PACKED + 2, 0x3000);
  // Slot 1 now brings count 3 with gauge 0, and slot 7 brings count 8 with gauge 0x123. Their bits
  // are 1 << 1 = 0x02 and 1 << 7 = 0x80, hence the mask 0x82.
  psp_store_u16(PACKED + 14, 0x8123);
  unpack();
  EXPECT_EQ(calls(gt::actor_part_break_effects::address), 1u);
  EXPECT_EQ(mask, 0x82u);
  // A lower count is stored too, 15 becoming 0. It just sets no bit in the mask.
  EXPECT_EQ(psp_load_u8(gauge_slot(0) + 6), 0u);
  EXPECT_EQ(psp_load_u16(gauge_slot(0) + 4), 4095u);
  EXPECT_EQ(psp_load_u8(gauge_slot(1) + 6), 3u);
  EXPECT_EQ(psp_load_u16(gauge_slot(1) + 4), 0u);
  EXPECT_EQ(psp_load_u8(gauge_slot(7) + 6), 8u);
  EXPECT_EQ(psp_load_u16(gauge_slot(7) + 4), 0x123u);
}

// Two 64-byte records lie at 1768 and 1832, and a nonzero first halfword marks one as in use. The
// fields checked sit at the same offsets as in a type 1 message, with the low byte of the origin
// at +2.
TEST_F(ActorSyncSendTest, StateRecordsFillTheFirstFree) {
  const auto push = [this](u32 origin) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = origin;
    run(gt::actor_push_state_record::address);
  };
  const u32 r0 = ACTOR + 1768, r1 = ACTOR + 1832;
  psp_store_u8(ACTOR + 1755, 1);
  // Only the low nibble of this byte belongs to the push: area 7 puts 5 there and turns 0xA0 into
  // 0xA5.
  psp_store_u8(r0 + 62, 0xA0);
  push(0x107);
  EXPECT_EQ(psp_load_u16(r0), 1u);
  EXPECT_EQ(psp_load_u8(r0 + 2), 7u);
  EXPECT_EQ(psp_load_float(r0 + 16), 2.5f);
  EXPECT_EQ(psp_load_u16(r0 + 26), 0x2222u);
  EXPECT_EQ(psp_load_u8(r0 + 5), 0x61u);
  EXPECT_EQ(psp_load_u16(r0 + 6), 0x6464u);
  EXPECT_EQ(psp_load_u16(r0 + 8), 0x6262u);
  EXPECT_EQ(psp_load_u8(r0 + 54), 0x59u);  // controlled: the pending pair
  EXPECT_EQ(psp_load_u8(r0 + 55), 0x60u);
  EXPECT_EQ(psp_load_u16(r0 + 56), 0x4444u);
  EXPECT_EQ(psp_load_u16(r0 + 58), 0x6666u);
  EXPECT_EQ(psp_load_u8(r0 + 62), 0xA5u);  // the high nibble kept
  psp_store_u8(ACTOR + 1755, 0);
  push(0);
  EXPECT_EQ(psp_load_u16(r1), 1u);
  EXPECT_EQ(psp_load_u8(r1 + 54), 0x64u);  // not controlled: the action pair
  EXPECT_EQ(psp_load_u8(r1 + 55), 0x65u);
  psp_store_u16(r0 + 16, 0);
  // This held 0x6666, so a push that overwrote the full record would bring the value back.
  psp_store_u16(r1 + 58, 0);
  push(9);  // both in use: nothing written, nothing past the second record either
  EXPECT_EQ(psp_load_u16(r0 + 16), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1896), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1898), 0u);
  EXPECT_EQ(psp_load_u16(r1 + 58), 0u);
  EXPECT_EQ(psp_load_u8(r0 + 2), 7u);
  // Not controlled in action set 5: written, handed back at once.
  psp_store_u16(r0, 0);
  psp_store_u8(ACTOR + 664, 5);
  push(3);
  // The in-use halfword is 0 again, while the bytes checked next still hold the new values, so
  // giving a record back does not wipe it.
  EXPECT_EQ(psp_load_u16(r0), 0u);
  EXPECT_EQ(psp_load_u8(r0 + 2), 3u);
  EXPECT_EQ(psp_load_u8(r0 + 54), 5u);
}

// Follows three sends in a row: the one-shot flags go out once, and the two records fill in turn.
TEST_F(ActorSyncSendTest, TypeOneCarriesTheStateAndPushesARecord) {
  // 0x100 is the new-action flag that the send consumes. 0x2 is an unrelated bit that has to
  // survive.
  psp_store_u32(ACTOR + 1592, 0x102);
  psp_store_u8(ACTOR + 1758, 1);
  psp_store_u8(ACTOR + 1755, 1);
  send(1, 0x104);
  ASSERT_EQ(sync.posts.size(), 1u);
  const SyncPost& p = sync.posts[0];
  EXPECT_EQ(p.type, 1u);
  // The length counts the bytes after the first four: 4 + 60 = 64, the whole buffer.
  EXPECT_EQ(p.length, 60u);
  expect_pose(p);
  expect_gauges(p);
  EXPECT_EQ(p.bytes[5], 0x61u);
  EXPECT_EQ(u16_at(p, 6), 0x6464u);
  EXPECT_EQ(u16_at(p, 8), 0x6262u);
  EXPECT_EQ(p.bytes[32], 0x50u);  // the pending begin and the marker
  EXPECT_EQ(u16_at(p, 52), 0x1360u);
  EXPECT_EQ(p.bytes[54], 0x59u);
  EXPECT_EQ(p.bytes[55], 0x60u);
  EXPECT_EQ(u16_at(p, 56), 0x4444u);
  EXPECT_EQ(u16_at(p, 58), 0x6666u);
  EXPECT_EQ(p.bytes[61], 0x90u);
  EXPECT_EQ(p.bytes[62], 0xB5u);
  EXPECT_EQ(p.bytes[63] & 0x3F, 0x37u);  // status 1, new action, zone bits 0xD
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1758), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1768), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1770), 4u);
  // A second send: no new action any more; the second record fills; a third fills nothing.
  send(1, 6);
  // 0xD << 2 = 0x34 plus the status bit gives 0x35. The first send had 0x02 on top, for the new
  // action.
  EXPECT_EQ(sync.posts[0].bytes[63] & 0x3F, 0x35u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1834), 6u);
  // 0xFFFF puts 0xF in the high nibble, although the faked lookup would answer 0 for it.
  psp_store_u16(ACTOR + 1342, 0xFFFF);
  send(1, 8);
  // With both records taken the message still goes out, and the records keep origins 4 and 6.
  ASSERT_EQ(sync.posts.size(), 1u);
  EXPECT_EQ(sync.posts[0].bytes[62], 0xF5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1770), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1834), 6u);
}

TEST_F(ActorSyncSendTest, TypesTwoAndThree) {
  psp_store_u32(ACTOR + 1592, 0x100);
  psp_store_u8(ACTOR + 1758, 2);
  // Bits above the low byte of the type are ignored, so 0x102 is sent as type 2.
  send(0x102);
  ASSERT_EQ(sync.posts.size(), 1u);
  {
    const SyncPost& p = sync.posts[0];
    EXPECT_EQ(p.type, 2u);
    EXPECT_EQ(p.length, 56u);
    expect_pose(p);
    EXPECT_EQ(p.bytes[5], 0x61u);
    EXPECT_EQ(u16_at(p, 6), 0x6464u);
    EXPECT_EQ(u16_at(p, 8), 0x6262u);
    EXPECT_EQ(p.bytes[32], 0x90u);
    // Type 2 carries the action pair from 664 and 665, where type 3 puts the pending pair from
    // 1759 and 1760 at the same offsets.
    EXPECT_EQ(p.bytes[52], 0x64u);
    EXPECT_EQ(p.bytes[53], 0x65u);
    EXPECT_EQ(u16_at(p, 54), 0x4444u);
    EXPECT_EQ(u16_at(p, 56), 0x6666u);
    EXPECT_EQ(p.bytes[58], 0xB5u);
    EXPECT_EQ(p.bytes[59] & 1, 1u);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x100u);  // type 2 leaves the new-action flag
  EXPECT_EQ(psp_load_u16(ACTOR + 1768), 0u);      // and pushes no record
  psp_store_u8(ACTOR + 1209, 0);
  send(3);
  ASSERT_EQ(sync.posts.size(), 1u);
  {
    const SyncPost& p = sync.posts[0];
    EXPECT_EQ(p.type, 3u);
    EXPECT_EQ(p.length, 60u);
    expect_pose(p);
    expect_gauges(p);
    EXPECT_EQ(p.bytes[5], 0x61u);
    // Just the marker's 0x10 is left, because the type 2 send already took the pending value.
    EXPECT_EQ(p.bytes[32], 0x10u);
    EXPECT_EQ(p.bytes[52], 0x59u);
    EXPECT_EQ(p.bytes[53], 0x60u);
    EXPECT_EQ(u16_at(p, 54), 0x4444u);
    EXPECT_EQ(u16_at(p, 56), 0x6666u);
    EXPECT_EQ(p.bytes[59], 0x90u);
    // Status 0 leaves bit 0 clear, so 0x34 | 0x02 = 0x36. The new-action bit is still there to
    // send because type 2 did not clear it.
    EXPECT_EQ(p.bytes[60] & 0x3F, 0x36u);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1768), 0u);
}

TEST_F(ActorSyncSendTest, TypeFourHandsOverAndTrimsTheFullBits) {
  struct Case {
    u32 code, full_after;
  };
  // Starting from 0x1F, codes 1 and 2 keep bits 0 to 2, code 4 keeps bits 2 and 3, code 5 keeps
  // bits 2 and 4, and code 3 trims nothing. Bit 2 stays set in every case.
  const Case cases[] = {{1, 0x07}, {2, 0x07}, {4, 0x0C}, {5, 0x14}, {3, 0x1F}};
  psp_store_u8(INDEX_BYTE, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The send clears or trims these fields, so each round has to store them again.
    psp_store_u8(ACTOR + 1313, c.code);
    psp_store_u8(ACTOR + 1314, 0x1F);
    psp_store_u8(ACTOR + 645, 2);
    psp_store_u32(ACTOR + 1592, 0x100);
    send(4, 0, INDEX_BYTE);
    ASSERT_EQ(sync.posts.size(), 1u);
    const SyncPost& p = sync.posts[0];
    EXPECT_EQ(p.type, 4u);
    EXPECT_EQ(p.length, 60u);
    expect_pose(p);
    expect_gauges(p);
    EXPECT_EQ(p.bytes[5], 0x86u);
    EXPECT_EQ(u16_at(p, 6), 0x1284u);
    EXPECT_EQ(u16_at(p, 8), 0x1288u);
    // This is the low byte of the halfword at 1908, not the flag byte: nothing is pending here,
    // and bit 2 of 0x1F would have added 0x01.
    EXPECT_EQ(p.bytes[32], 0x90u);
    EXPECT_EQ(p.bytes[52], 0x59u);
    EXPECT_EQ(u16_at(p, 54), 0x1108u);
    EXPECT_EQ(u16_at(p, 56), 0x0978u);
    EXPECT_EQ(p.bytes[58], 0x76u);
    EXPECT_EQ(p.bytes[59], 2u);
    EXPECT_EQ(p.bytes[60], 0xB5u);
    // Bit 0 is masked out of the comparison, which leaves the new-action bit and the zone bits.
    EXPECT_EQ(p.bytes[61] & 0x3E, 0x36u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1314), c.full_after);
    EXPECT_EQ(psp_load_u8(ACTOR + 645), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
  }
}

// The position comes from the lookup of joint 43, and the heading from the x and z of the third
// row of that joint's matrix.
TEST_F(ActorSyncSendTest, TypeFiveSendsTheJointPose) {
  fake_fn(eb::model_joint_position_get::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A2), 43u);
    psp_store_float(kit::reg(R_A1), 4.0f);
    psp_store_float(kit::reg(R_A1) + 4, 5.0f);
    psp_store_float(kit::reg(R_A1) + 8, 6.0f);
  });
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 43u);
    kit::reg(R_V0) = MATRIX;
  });
  struct Case {
    f32 ax, az, px, pz;
    u32 heading;
  };
  // A full turn is 0x10000: +x is 0, -z is 0x4000, -x is 0x8000 and +z comes out as 0xC001. The
  // nonzero px and pz in the last two rows show that the matrix translation does not enter the
  // heading.
  const Case cases[] = {{0, 1, 0, 0, 0xC001}, {1, 0, 0, 0, 0}, {0, -1, 7, 9, 0x4000}, {-1, 0, 3, 3, 0x8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    psp_store_float(MATRIX + 32, c.ax);
    psp_store_float(MATRIX + 40, c.az);
    psp_store_float(MATRIX + 48, c.px);
    psp_store_float(MATRIX + 56, c.pz);
    send(5);
    ASSERT_EQ(sync.posts.size(), 1u);
    const SyncPost& p = sync.posts[0];
    EXPECT_EQ(p.type, 5u);
    EXPECT_EQ(p.length, 20u);
    EXPECT_EQ(p.bytes[4], 0x13u);
    EXPECT_EQ(u16_at(p, 6), c.heading);
    EXPECT_EQ(p.bytes[8] & 0x0F, 5u);
    EXPECT_EQ(u32_at(p, 12), std::bit_cast<u32>(4.0f));
    EXPECT_EQ(u32_at(p, 16), std::bit_cast<u32>(5.0f));
    EXPECT_EQ(u32_at(p, 20), std::bit_cast<u32>(6.0f));
    EXPECT_TRUE(hooks.empty());
  }
}

// Checks the hooks first through whole sends and then by calling the hook routine directly for
// every kind below 90.
TEST_F(ActorSyncSendTest, KindHooksByType) {
  struct Case {
    u32 kind, type;
    std::vector<u32> offsets;
  };
  const Case cases[] = {
      {7, 1, {172}},  {7, 2, {176}},  {7, 3, {180}},   {7, 4, {184}},  {45, 2, {}},  {45, 1, {172}},
      {64, 4, {184}}, {58, 2, {176}}, {33, 1, {}},     {50, 3, {180}}, {55, 2, {176}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.type);
    psp_store_u8(ACTOR + 488, c.kind);
    // Both state records are freed each round, so that the type 1 rows start from the same state.
    psp_store_u16(ACTOR + 1768, 0);
    psp_store_u16(ACTOR + 1832, 0);
    send(c.type, 0, INDEX_BYTE);
    std::vector<u32> offsets;
    for (const auto& h : hooks) {
      offsets.push_back(h.first);
      // The buffer starts 96 bytes into a 160-byte frame, which leaves exactly its 64 bytes up to
      // the top of the stack.
      EXPECT_EQ(h.second, STACK_TOP - 160 + 96);  // the message buffer
    }
    EXPECT_EQ(offsets, c.offsets);
  }
  // Every kind against the lists of the write hook, type by type.
  const std::vector<u32> lists[4] = {{45, 15, 65, 64, 58, 60, 54, 55, 50, 7},
                                     {58, 55, 50, 7},
                                     {45, 15, 65, 64, 58, 60, 54, 55, 50, 7},
                                     {45, 15, 65, 64, 60, 54, 58, 55, 50, 7}};
  for (u32 type = 1; type <= 4; ++type) {
    for (u32 kind = 0; kind < 90; ++kind) {
      psp_store_u8(ACTOR + 488, kind);
      hooks.clear();
      reg(R_A0) = ACTOR;
      reg(R_A1) = type;
      reg(R_A2) = 0x1234;
      run(gt::actor_sync_kind_write_hook::address);
      const auto& l = lists[type - 1];
      const bool listed = std::find(l.begin(), l.end(), kind) != l.end();
      EXPECT_EQ(hooks.size(), listed ? 1u : 0u) << type << " " << kind;
    }
  }
  // The hook routine itself: types past 4 call nothing.
  psp_store_u8(ACTOR + 488, 55);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x105;
  reg(R_A2) = 0x1234;
  hooks.clear();
  run(gt::actor_sync_kind_write_hook::address);
  reg(R_A0) = ACTOR;
  // a2 is not set again, so this call relies on the 0x1234 from above still being in the register.
  // The low byte of 0x101 selects type 1, and the single logged entry proves that 0x105 called
  // nothing.
  reg(R_A1) = 0x101;
  run(gt::actor_sync_kind_write_hook::address);
  EXPECT_EQ(hooks, (std::vector<std::pair<u32, u32>>{{172, 0x1234}}));
}

TEST_F(ActorSyncSendTest, NothingOutsideNetworkPlayOrForOtherTypes) {
  // Every bit but the lowest is set, which shows that bit 0 alone switches network play on.
  psp_store_u32(WORK_AREA + 0xF7A57C, 0xFFFFFFFE);
  psp_store_u32(ACTOR + 1592, 0x100);
  psp_store_u8(ACTOR + 1313, 4);
  psp_store_u8(ACTOR + 1314, 0x1F);
  psp_store_u8(ACTOR + 645, 2);
  psp_store_u8(ACTOR + 1758, 1);
  // These two types change the most actor state when they send. A code of 4 would have trimmed
  // 0x1F to 0x0C, for instance.
  for (const u32 type : {1u, 4u}) {
    send(type, 0, INDEX_BYTE);
    EXPECT_TRUE(sync.posts.empty());
  }
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x100u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1314), 0x1Fu);
  EXPECT_EQ(psp_load_u8(ACTOR + 645), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1758), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1768), 0u);
  psp_store_u32(WORK_AREA + 0xF7A57C, 1);
  // With play back on, 0 and 6 lie outside the five types, and 0x100 has a low byte of 0.
  for (const u32 type : {0u, 6u, 0x100u}) {
    send(type);
    EXPECT_TRUE(sync.posts.empty()) << type;
  }
  EXPECT_EQ(psp_load_u8(ACTOR + 1758), 1u);
}

}  // namespace
