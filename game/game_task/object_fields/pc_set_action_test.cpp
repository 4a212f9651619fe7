// The set-action operation (its start-mode lock, the per-action resets, the random value, the
// report of the local character and the neutral return of a remote one), the kind bytes and the
// start of an action by its group.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 WORK = 0x08C48000;
constexpr u32 AREA_HOLDER = 0x08C40000;
const std::string RANDOM = "random 0x8c48000 1";  // stream 1 of the WorkArea at WORK

// Runs the real set-action and kind-byte routines on emulated memory with their eboot calls faked.
// The log gives the order of the calls, and the stored fields are checked by their offsets from
// PC.
class SetActionTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09A4F060, AREA_HOLDER);  // no area object: the neutral motion decides alone
    psp_store_u16(PC + 1582, 300);
    // The value is read from the member at each call, so a test could change drawn between two
    // sets.
    logged(eb::random16::address, "random", {R_A0, R_A1}, [this] { return drawn; });
    logged(gt::cx_object_reset_427::address, "reset_427", {});
    logged(eb::actor_layer_motion_timer_update::address, "timers", {R_A1});
    // The comparison is real but not logged, so the remote path's neutral test leaves no entry in
    // the expected logs.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == kit::reg(R_A1) &&
                       psp_load_u8(kit::reg(R_A0) + 665) == kit::reg(R_A2);
    });
    // Each byte tells its kind and its column: kind 4 reads 0x14 and 0x44, so a wrong row or
    // swapped bytes would show.
    for (u32 k = 0; k < 12; ++k) {
      psp_store_u8(0x09BB74F0 + 2 * k, 0x10 + k);
      psp_store_u8(0x09BB74F0 + 2 * k + 1, 0x40 + k);
    }
  }
  // The log is not cleared here; a test that makes several sets clears it itself when it compares
  // the whole log.
  void set(u32 g, u32 n, u32 flags) {
    reg(R_A0) = PC;
    reg(R_A1) = g;
    reg(R_A2) = n;
    reg(R_A3) = flags;
    run(gt::pc_set_action::address);
  }
  u32 drawn = 0x5678;
};

TEST_F(SetActionTest, TheLocalCharacterInAStartModeTakesOnlyGroupFour) {
  psp_store_u8(PC + 676, 1);
  psp_store_u8(PC + 664, 7);
  psp_store_u8(PC + 665, 8);
  set(3, 5, 0);
  EXPECT_TRUE(log.empty());
  // The previous pair is still 0, so the refused set returned before its first store and not just
  // before the new pair was written.
  EXPECT_EQ(psp_load_u8(PC + 1120), 0u);
  EXPECT_EQ(psp_load_u8(PC + 664), 7u);
  set(0x10004, 5, 0);  // only the low halfword of the group is tested
  EXPECT_EQ(psp_load_u8(PC + 1120), 7u);
  EXPECT_EQ(psp_load_u8(PC + 1121), 8u);
  EXPECT_EQ(psp_load_u8(PC + 664), 4u);
  EXPECT_EQ(psp_load_u8(PC + 665), 5u);
  // The start mode is still 1, so the next set shows that the lock holds for the local character
  // alone.
  make_remote();
  log.clear();
  set(3, 1, 0);
  EXPECT_EQ(psp_load_u8(PC + 664), 3u);
}

TEST_F(SetActionTest, AnActionResetsThePerActionState) {
  psp_store_u8(PC + 488, 4);
  for (u32 i = 469; i < 472; ++i) psp_store_u8(PC + i, 9);
  // Only the started bit 0x4 may go; the 0x1 beside it checks that the other flags survive.
  psp_store_u32(PC + 1040, 0x4 | 0x1);
  psp_store_u32(PC + 1556, 0x800 | 0x1);
  // With all bits set beforehand, the result 0x80100 shows exactly which ones the mask keeps.
  psp_store_u32(PC + 648, 0xFFFFFFFF);
  psp_store_u32(PC + 652, 7);
  psp_store_u8(PC + 1662, 3);
  set(2, 9, 0);
  EXPECT_EQ(log, (std::vector<std::string>{RANDOM, "reset_427", "timers 0", "report 1 0 0 0"}));
  for (u32 i = 469; i < 472; ++i) EXPECT_EQ(psp_load_u8(PC + i), 0u);
  EXPECT_EQ(psp_load_u16(PC + 802), 0x5678u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x1u);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x1u);  // group 2 clears 0x800
  EXPECT_EQ(psp_load_u32(PC + 648), 0x80100u);
  EXPECT_EQ(psp_load_u32(PC + 652), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1662), 0u);
  EXPECT_EQ(psp_load_float(PC + 1692), 1.0f);
  // A layer advances 2.0 per step while the 60 fps mode is off and 1.0 when it is on, as the
  // second half checks.
  EXPECT_EQ(psp_load_float(PC + 148), 2.0f);
  EXPECT_EQ(psp_load_float(PC + 212), 2.0f);
  // The kind set above is 4, so these are the fifth row of the table filled in SetUp.
  EXPECT_EQ(psp_load_u8(PC + 4336), 0x14u);
  EXPECT_EQ(psp_load_u8(PC + 4337), 0x44u);

  log.clear();
  psp_set_fps60_enabled(true);
  // The 0x800 bit is set again to show that group 1 leaves it, where group 2 cleared it.
  psp_store_u32(PC + 1556, 0x800);
  psp_store_u16(PC + 802, 0x12AB);
  set(1, 2, 0x21);  // keep the aim fields, redraw only the high byte
  // The flags 0x21 are logged as 33. Bit 0x1 keeps reset_427 from being called, so it is missing
  // here.
  EXPECT_EQ(log, (std::vector<std::string>{RANDOM, "timers 0", "report 1 33 0 0"}));
  // The high byte comes from the draw 0x5678 and the low byte from the old 0x12AB, giving 0x56AB.
  EXPECT_EQ(psp_load_u16(PC + 802), 0x56ABu);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
  EXPECT_EQ(psp_load_float(PC + 148), 1.0f);
  EXPECT_EQ(psp_load_float(PC + 212), 1.0f);
}

TEST_F(SetActionTest, TheLocalReportFollowsTheFlags) {
  // Bit 0x10 turns report 1 into report 6, and bit 0x2 suppresses the report even when 0x10 is set
  // too, as in 0x12. The whole flags word is passed on as the second argument, including bits such
  // as 0x4 and 0x80000000.
  const std::pair<u32, const char*> CASES[] = {
      {0x0, "report 1 0 0 0"}, {0x10, "report 6 16 0 0"}, {0x12, nullptr}, {0x2, nullptr},
      {0x4, "report 1 4 0 0"}, {0x80000011, "report 6 0x80000011 0 0"},
  };
  for (const auto& [flags, want] : CASES) {
    log.clear();
    set(0, 3, flags);
    const bool reported = index_of(want ? want : "") >= 0;
    EXPECT_EQ(reported, want != nullptr) << flags;
    // The report is the last call a local set makes, so the last entry begins with it exactly when
    // one is wanted.
    EXPECT_EQ(log.back().rfind("report", 0) == 0, want != nullptr) << flags;
  }
}

TEST_F(SetActionTest, ARemoteCharacterToldToGoNeutralReturnsByItself) {
  make_remote();
  set(0, 0, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "reset_427"), 2);  // the set, then cx_object_update
  EXPECT_FALSE(has("report 1 0 0 0"));
  EXPECT_EQ(psp_load_u16(PC + 804), 1u);
  EXPECT_EQ(psp_load_u16(PC + 806), 101u);
  EXPECT_EQ(psp_load_u16(PC + 820), 2u);  // 4 frames
  EXPECT_EQ(psp_load_u16(PC + 1556) & 0x4, 0x4u);

  log.clear();
  // The first set left its marks in these two fields, so they are cleared to make the checks below
  // tell of the second one alone.
  psp_store_u16(PC + 804, 0);
  psp_store_u32(PC + 1556, 0);
  set(0, 0, 1);  // through cx_object_update_b: no aim reset, no calm bit
  EXPECT_FALSE(has("reset_427"));
  EXPECT_EQ(psp_load_u16(PC + 804), 1u);
  EXPECT_EQ(psp_load_u16(PC + 1556) & 0x4, 0u);

  log.clear();
  psp_store_u16(PC + 804, 0);
  set(0, 5, 0);
  // Group 0 with number 5 is not the neutral pair (0, 0), so neither update routine runs and the
  // field stays 0.
  EXPECT_EQ(psp_load_u16(PC + 804), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{RANDOM, "reset_427", "timers 0"}));
}

TEST_F(SetActionTest, KindBytesAndTheirTwoOverrides) {
  struct Case {
    u32 kind, timer, quest, want_a, want_b;
  };
  // Kind 7 replaces just the first byte, and a timer of 0x8000 counts as running because the
  // halfword is tested for non-zero. Kind 3 replaces both bytes, but not for 0x1F, which has every
  // low bit except 0x20. Kind 0 meets both conditions and still keeps its table bytes.
  const Case CASES[] = {
      {7, 0, 0, 0x17, 0x47},    {7, 0x8000, 0, 112, 0x47}, {3, 0, 0x20, 112, 81},
      {3, 5, 0x1F, 0x13, 0x43}, {0, 5, 0x20, 0x10, 0x40},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u16(PC + 1552, c.timer);
    psp_store_u32(PC + 4380, c.quest);
    reg(R_A0) = PC;
    run(gt::pc_kind_bytes_load::address);
    EXPECT_EQ(psp_load_u8(PC + 4336), c.want_a);
    EXPECT_EQ(psp_load_u8(PC + 4337), c.want_b);
  }
}

TEST_F(SetActionTest, TheGroupStartRunsTheGroupsRoutineThroughTheTable) {
  // The order must match the group numbers, since entry i of the table is where group i goes.
  const u32 cases[] = {0x09a674b8, 0x09a674c8, 0x09a674d8, 0x09a674e8, 0x09a674f8, 0x09a67508, 0x09a67518};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0C128 + 4 * i, cases[i]);
  const u32 group_fns[] = {gt::pc_group_start_a::address, gt::pc_group_start_b::address,
                           gt::pc_group_start_c::address, gt::pc_group_start_d::address,
                           gt::pc_group_start_e::address, gt::pc_group_start_f::address,
                           gt::pc_group_start_g::address};
  for (u32 i = 0; i < 7; ++i) logged(group_fns[i], "group " + std::to_string(i));
  // Groups 7 and 255 lie past the seven entries: no group routine may run for them, yet the two
  // flag words must change as for the others.
  for (u32 g : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 255u}) {
    SCOPED_TRACE(g);
    log.clear();
    psp_store_u8(PC + 664, g);
    // From 0x5 the routine must clear bit 0x4 and keep 0x1, and in the word below it must add 0x1
    // to 0x2, giving 0x3.
    psp_store_u32(PC + 1556, 0x5);
    psp_store_u32(PC + 1040, 0x2);
    reg(R_A0) = PC;
    run(gt::pc_action_group_start::address);
    EXPECT_EQ(log, g < 7 ? std::vector<std::string>{"group " + std::to_string(g) + " " + num(PC)}
                         : std::vector<std::string>{});
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x1u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x3u);
  }
}

}  // namespace
