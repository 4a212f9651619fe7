// Condition bits: request, test, preset, clear, the apply loop, the per-bit apply with its kind
// record and effect object; and the empty hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives the actor's condition-bit routines on guest memory, with the kind match, the joint
// look-up and the object spawn replaced by fakes. Two halfwords of the actor carry the state:
// +1910 holds the bits asked for and +1908 the bits applied, while the apply routines also OR into
// one byte per kind at PLAY + 1474. A test sets these, adds mark records where it wants an effect
// object, runs a routine, then compares the halfwords and the log, to which the joint and spawn
// fakes each add one line.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 30;
constexpr u32 PLAY = 0x08C70000;
constexpr u32 MATRIX = 0x08C94000;

class ConditionsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u8(MARK_EFFECTS, 255);  // no mark records unless a test adds them
    // Only group 0x40 matches the actor's kind here, so a mark written with 0x41 must be passed
    // over.
    fake_fn(gt::actor_kinds_same_group::address, [] {
      EXPECT_EQ(kit::reg(R_A1), KIND);
      kit::reg(R_V0) = kit::reg(R_A2) == 0x40 ? 1 : 0;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      log.push_back("joint " + std::to_string(static_cast<s32>(kit::reg(R_A1))));
      kit::reg(R_V0) = MATRIX;
    });
    fake_fn(gs::spawn_class02_on_entity::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(kit::reg(R_A2), 10u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      const u32 p = kit::reg(R_T0);
      log.push_back("spawn " + std::to_string(static_cast<int>(psp_load_float(p))) + " " +
                    std::to_string(static_cast<int>(psp_load_float(p + 4))) + " " +
                    std::to_string(static_cast<int>(psp_load_float(p + 8))) + " " + std::to_string(psp_load_u32(p + 12)));
    });
    // Scales of 2, 3, 4 and a translation of 100, 200, 300 make each axis tell its own story: a
    // mark offset (x, 1, 1) must reach the spawn as (2x + 100, 203, 304).
    const f32 m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 100, 200, 300, 1};
    for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, m[i]);
  }
  // Writes the 32-byte record n. Add records in rising order from 0, as each call ends the table
  // behind its own record.
  void mark(u32 n, u32 kind, u32 joint, u32 bit, f32 x) {
    const u32 r = MARK_EFFECTS + 32 * n;
    psp_store_u8(r, kind);
    psp_store_u8(r + 1, joint);
    psp_store_u16(r + 2, bit);
    psp_store_float(r + 16, x);
    psp_store_float(r + 20, 1);
    psp_store_float(r + 24, 1);
    psp_store_u32(r + 28, 0x77);
    // This is the kind byte of record n + 1; 255 there ends the table until the next call
    // overwrites it.
    psp_store_u8(r + 32, 255);
  }
  // The second argument goes to a1 as it is, so the mask routine can be run through here too. A
  // result is left in v0.
  void with_bit(u32 address, u32 bit) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = bit;
    run(address);
  }
  std::vector<std::string> log;
};

TEST_F(ConditionsTest, RequestTestPresetClear) {
  psp_store_u16(ACTOR + 1910, 0x0001);
  psp_store_u16(ACTOR + 1908, 0x8000);
  // Bit 3 gives 0x0001 | 0x0008 = 0x0009, asking twice changes nothing, and 16 lies outside the
  // halfword.
  for (u32 bit : {3u, 3u, 16u, 0x20003u}) with_bit(gt::actor_halfword_1910_update::address, bit);
  EXPECT_EQ(psp_load_u16(ACTOR + 1910), 0x0009u);
  // 16 and 31 must find nothing rather than wrap round to bits 0 and 15, while 0x1000F still reads
  // as bit 15.
  for (u32 bit : {15u, 0u, 16u, 31u, 0x1000Fu}) {
    with_bit(gt::actor_halfword_1908_get::address, bit);
    EXPECT_EQ(reg(R_V0), bit == 15 || bit == 0x1000F ? 1u : 0u) << bit;
  }
  with_bit(gt::actor_condition_bit_clear::address, 15);
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0u);
  with_bit(gt::actor_condition_bit_clear::address, 17);
  EXPECT_EQ(psp_load_u16(ACTOR + 1910), 0x0009u);
  with_bit(gt::actor_condition_bit_preset::address, 5);
  EXPECT_EQ(psp_load_u16(ACTOR + 1910), 0x0029u);
  // +1908 was 0 before the preset, so 0x0029 shows that the whole request set is stored as
  // applied, not just bit 5 (0x20). Nothing is then left for the apply loop, and no effect is
  // made.
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0x0029u);
  EXPECT_TRUE(log.empty());
}

TEST_F(ConditionsTest, ApplyOnceWithTheKindRecordAndTheFirstMatchingMark) {
  mark(0, 0x41, 1, 4, 1);    // another kind group
  mark(1, 0x40, 2, 5, 1);    // another bit
  mark(2, 0x40, 0xFE, 4, 10); // joint -2, bit 4: the one
  mark(3, 0x40, 3, 4, 1);    // a second match: never made
  psp_store_u8(PLAY + 1474 + KIND, 0x80);
  psp_store_u16(ACTOR + 1908, 0);
  with_bit(gt::actor_update_1908::address, 4);
  // The offset x = 10 gives 2 x 10 + 100 = 120, and 119 is the mark's word 0x77. The joint byte
  // 0xFE arrives sign-extended.
  EXPECT_EQ(log, (std::vector<std::string>{"joint -2", "spawn 120 203 304 119"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0x10u);
  // 0x80 | 0x10: bits already in the kind byte are kept.
  EXPECT_EQ(psp_load_u8(PLAY + 1474 + KIND), 0x90u);
  // Applied already: no object, the kind byte still ORed.
  log.clear();
  psp_store_u8(PLAY + 1474 + KIND, 0);
  with_bit(gt::actor_update_1908::address, 4);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(PLAY + 1474 + KIND), 0x10u);
  // Bit 9 reaches only the actor; no record: no object.
  with_bit(gt::actor_update_1908::address, 9);
  // 0x0010 | 0x0200. The kind record is a single byte, so bit 9 has no place in it.
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0x210u);
  EXPECT_EQ(psp_load_u8(PLAY + 1474 + KIND), 0x10u);
  EXPECT_TRUE(log.empty());
}

TEST_F(ConditionsTest, MaskAppliesEachNewBitAndRecordsTheWholeSet) {
  mark(0, 0x40, 1, 2, 1);
  mark(1, 0x40, 1, 9, 1);
  psp_store_u16(ACTOR + 1908, 0x0104);  // bit 2 applied already
  psp_store_u8(PLAY + 1474 + KIND, 0);
  // The mask holds bits 1, 2, 9, 16 and 17. Bit 1 is new but has no mark, bit 2 is already
  // applied, and 16 and 17 fall outside the halfword.
  with_bit(gt::actor_update_1908_mask::address, 0x30206);
  EXPECT_EQ(log, (std::vector<std::string>{"joint 1", "spawn 102 203 304 119"}));  // bit 9 only
  // 0x0104 | 0x0206: bit 8, applied before and not in the mask, stays.
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0x0306u);
  // The low byte of the mask, with bit 2 in it although that bit was not new.
  EXPECT_EQ(psp_load_u8(PLAY + 1474 + KIND), 0x06u);
}

TEST_F(ConditionsTest, ApplyLoopTakesEachNewRequestOnce) {
  mark(0, 0x40, 1, 3, 1);
  mark(1, 0x40, 1, 12, 1);
  // Requests 3, 4 and 12; with bit 4 applied already, 3 and 12 are left to do.
  psp_store_u16(ACTOR + 1910, 0x1018);
  psp_store_u16(ACTOR + 1908, 0x0010);  // bit 4 applied
  reg(R_A0) = ACTOR;
  run(gt::actor_apply_1910_requests::address);
  EXPECT_EQ(log, (std::vector<std::string>{"joint 1", "spawn 102 203 304 119", "joint 1", "spawn 102 203 304 119"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0x1018u);
  log.clear();
  reg(R_A0) = ACTOR;
  run(gt::actor_apply_1910_requests::address);
  EXPECT_TRUE(log.empty());
  // A cleared bit still requested is applied again.
  with_bit(gt::actor_condition_bit_clear::address, 3);
  reg(R_A0) = ACTOR;
  run(gt::actor_apply_1910_requests::address);
  // Two log lines make one effect, a joint look-up and a spawn: bit 12 is still applied and is not
  // repeated.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1908), 0x1018u);
}

TEST_F(ConditionsTest, EmptyHooksTouchNothing) {
  for (u32 a : {0x09AD6148u, 0x09AD7628u, 0x09AD7630u, 0x09AD7638u, 0x09AD7640u, 0x09AD7648u, 0x09AD7650u,
                0x09AD7658u, 0x09AD7660u}) {
    // A recognisable v0 shows up a routine that returns something.
    reg(R_V0) = 0x1234;
    reg(R_A0) = ACTOR;
    run(a);
    EXPECT_EQ(reg(R_V0), 0x1234u) << std::hex << a;
  }
}

}  // namespace
