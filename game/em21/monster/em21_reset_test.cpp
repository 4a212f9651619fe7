/*
 * Checks that the em21 reset leaves the same starting state from each of its three plain entries,
 * and that the stance 4 entry adds its stance and action request on top. dirty() first fills the
 * fields with values the reset would not write, enter() calls the routine with the monster in a0,
 * and the record is then compared byte by byte with expected_work(). Because untouched bytes must
 * still hold the fill, a stray write fails as surely as a missed one. Service calls are faked and
 * logged in order.
 */
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;

namespace {

using monster_test::MONSTER;
// The monster's own record lies inside the actor, at a fixed offset from its start.
constexpr u32 WORK = MONSTER + EM21_MONSTER_WORK;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 ACTION_CHANGE = 0x08C18000;  // the virtual action change, faked
constexpr u32 WORK_SIZE = 124;             // the record's bytes up to and with the flag

// Equality takes in all four registers, so whole entries are compared only where the reset loads
// all of them.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em21ResetTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // What the scaling fake returns in v0; a test changes it before entering.
  u32 scaled = 0x2345;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, ACTION_CHANGE);
    for (const u32 fn : {u32{gt::actor_set_motion_from_kind_table::address}, ACTION_CHANGE}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // Acts as well as logs: it sets the bit numbered by a1, so the test can see the effect of both
    // calls in one halfword.
    fake_fn(gt::actor_step_halfword_1394::address, [this] {
      log_call(gt::actor_step_halfword_1394::address);
      psp_store_u16(reg(R_A0) + GAME_ACTOR_PART_SCALING,
                    psp_load_u16(reg(R_A0) + GAME_ACTOR_PART_SCALING) | (1u << reg(R_A1)));
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      log_call(gt::kind_value_scaled::address);
      reg(R_V0) = scaled;
    });
  }

  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }

  // Every byte of the record and of the actor fields the reset touches set to 0xAB first.
  void dirty() {
    for (u32 i = 0; i < WORK_SIZE; ++i) psp_store_u8(WORK + i, 0xAB);
    for (const u32 off : {u32{GAME_ACTOR_ACTION_END_FLAG}, u32{GAME_ACTOR_GAUGE_EVENT}, u32{GAME_ACTOR_HOLD_MARK_B},
                          u32{GAME_ACTOR_MARKER}, u32{GAME_ACTOR_GROUND}, u32{GAME_ACTOR_ACTION_SET},
                          u32{GAME_ACTOR_ACTION_NUMBER}}) {
      psp_store_u8(MONSTER + off, 0xAB);
    }
    // The float and the halfword get start values of their own: -1 differs from the reset depth,
    // and 0x8001 has bits that must survive the two steps.
    psp_store_float(MONSTER + GAME_ACTOR_DEPTH, -1.0f);
    psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, 0x8001);
  }

  void enter(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
  }

  std::vector<u8> work_bytes() const {
    std::vector<u8> out;
    for (u32 i = 0; i < WORK_SIZE; ++i) out.push_back(psp_load_u8(WORK + i));
    return out;
  }
};

// The record after a reset: the defaults, every field the reset leaves alone still 0xAB.
std::vector<u8> expected_work() {
  // Starts from the fill, so a byte not named below is one the reset must not write.
  std::vector<u8> w(WORK_SIZE, 0xAB);
  // Low byte first, as the guest stores it: 0x4000 becomes 00 40, and by the next helper 8192
  // becomes 00 20 00 00.
  auto half = [&](u32 off, u32 v) { w[off] = v & 0xFF; w[off + 1] = v >> 8; };
  auto word = [&](u32 off, u32 v) { for (u32 i = 0; i < 4; ++i) w[off + i] = (v >> (8 * i)) & 0xFF; };
  half(EM21_WORK_HALF_10, 0x4000);
  w[EM21_WORK_MODE] = 0;
  half(EM21_WORK_COUNTER, 0);
  word(EM21_WORK_WORD_20, 0);
  word(EM21_WORK_WORD_24, 8192);
  word(EM21_WORK_WORD_48, 256);
  word(EM21_WORK_WORD_52, 512);
  word(EM21_WORK_WORD_56, 256);
  for (u32 i = 0; i < 3; ++i) w[EM21_WORK_BYTES_68 + i] = 0;
  // The slot arrays have different strides: the value, state and second byte step by 2, the two
  // turns by 4.
  for (u32 i = 0; i < 4; ++i) {
    half(EM21_WORK_SLOT_VALUE + 2 * i, 0);
    w[EM21_WORK_SLOT_STATE + 2 * i] = 0;
    w[EM21_WORK_SLOT_BYTE2 + 2 * i] = 0;
    half(EM21_WORK_SLOT_TURN_X + 4 * i, 0);
    half(EM21_WORK_SLOT_TURN_Y + 4 * i, 0);
  }
  w[EM21_WORK_FLAG] = 0;
  return w;
}

// The two jump entries must match the direct one in calls, arguments and memory, so all three run
// the same checks from a freshly dirtied state.
TEST_F(Em21ResetTest, EveryResetEntryGivesTheSameStartingState) {
  for (const u32 entry : {u32{em::em21_entry_40::address}, u32{em::em21_reset::address},
                          u32{em::em21_reset_entry_1e0::address}}) {
    SCOPED_TRACE(entry);
    dirty();
    enter(entry);
    // ASSERT and not EXPECT, because the lines below index the log and must not run on a shorter
    // one.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], (Call{gt::actor_set_motion_from_kind_table::address, MONSTER, 1, 0, 0}));
    // Checked by field: the reset loads only a0 and a1 for this call, so a2 and a3 hold whatever
    // the call before left.
    EXPECT_EQ(log[1].fn, gt::actor_step_halfword_1394::address);
    EXPECT_EQ(log[1].a0, MONSTER);
    EXPECT_EQ(log[1].a1, 3u);
    EXPECT_EQ(log[2].fn, gt::actor_step_halfword_1394::address);
    EXPECT_EQ(log[2].a0, MONSTER);
    EXPECT_EQ(log[2].a1, 4u);
    EXPECT_EQ(log[3].fn, gt::kind_value_scaled::address);
    EXPECT_EQ(log[3].a0, MONSTER);
    EXPECT_EQ(log[3].a1, 0u);
    EXPECT_EQ(work_bytes(), expected_work());
    // 0x8001 with bits 3 and 4 added: 0x8001 | 0x08 | 0x10 = 0x8019.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING), 0x8019u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MARKER), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_DEPTH), 670.0f);
    // the stance and the action pair are left alone
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0xABu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SET), 0xABu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER), 0xABu);
  }
}

// Current and maximum hit points are halfwords from one result, so 0x12345 gives 0x2345 in both
// and 0xFFFFFFFF gives 0xFFFF; the value is cut, not clamped.
TEST_F(Em21ResetTest, HitPointsKeepTheLowSixteenBitsOfTheScaledValue) {
  for (const u32 value : {0x12345u, 0x8000u, 0xFFFFFFFFu, 7u}) {
    SCOPED_TRACE(value);
    scaled = value;
    enter(em::em21_reset::address);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), value & 0xFFFF);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), value & 0xFFFF);
  }
}

TEST_F(Em21ResetTest, StanceFourResetStartsActionTwoZero) {
  dirty();
  enter(em::em21_reset_stance4::address);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[3].fn, gt::kind_value_scaled::address);
  // The action request comes fifth, after the reset's four calls, with pair 2,0 and mode 0 in a3.
  EXPECT_EQ(log[4], (Call{ACTION_CHANGE, MONSTER, 2, 0, 0}));
  EXPECT_EQ(work_bytes(), expected_work());
  // dirty() left 0xAB here and the plain reset does not touch it, so the 4 comes from this entry.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
}

}  // namespace
