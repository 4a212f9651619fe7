// The motion-state hubs: pair changes with and without the option word, the restart into the
// default motion and its three steps, and the marked motion-pair request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the motion-change routines through guest registers and reads back the character record
// they leave in guest memory. SetUp replaces the routines' callees with fakes that leave
// recognisable marks, so a value such as 0x1234 or 0x77 in a field shows that the call was made. A
// test seeds the record, often with all ones so that masks and store widths show, loads the
// argument registers, runs one entry and compares fields. The report list grows across calls, so
// loops that count reports clear it first. Tests that switch the frame rate turn it off again
// before they end.
class LobbyMotionCoreTest : public LobbyActorsTest {
 protected:
  std::vector<u32> reports;  // a0 of each motion report
  u32 restarts = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    fake_fn(eb::random16::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = 0x1234;
    });
    // Writes a mark into +1012 of whichever record is passed. A routine that clears that word
    // after the update would wipe the 0x77, so the mark also checks the order of the two.
    fake_fn(eb::actor_layer_motion_timer_update::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      psp_store_u32(guest_regs.r[R_A0] + 1012, 0x77);
    });
    // Compares against guest memory at the moment of the call, so a caller that has already stored
    // the new pair is answered for the new pair, not the old one.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      const u32 c = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = psp_load_u8(c + 664) == guest_regs.r[R_A1] && psp_load_u8(c + 665) == guest_regs.r[R_A2];
    });
    fake_fn(lt::lobby_actor_is_player0::address,
            [] { guest_regs.r[R_V0] = psp_load_u16(guest_regs.r[R_A0] + 486) == 0; });
    // Collects the reported character and insists on a1 = a2 = 0, whatever pair was set: a change
    // to (3, 1) also has to report with zeros.
    fake_fn(lt::lobby_actor_motion_report::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      reports.push_back(guest_regs.r[R_A0]);
    });
  }
  // The arguments go in as full words, so a test can pass high bits and check that just the low
  // byte reaches the record.
  void set_pair(u32 c, u32 set, u32 number) {
    reg(R_A0) = c;
    reg(R_A1) = set;
    reg(R_A2) = number;
    run(lt::lobby_actor_set_motion_pair::address);
  }
  void set_pair_flags(u32 c, u32 set, u32 number, u32 option) {
    reg(R_A0) = c;
    reg(R_A1) = set;
    reg(R_A2) = number;
    reg(R_A3) = option;
    run(lt::lobby_actor_set_motion_pair_flags::address);
  }
  // Four layers, each with a byte from +424 and a halfword from +432 and from +440, so the last
  // halfword ends at +447. The patterns are non-zero in each field to make clearing visible.
  void fill_layer_state(u32 c) {
    for (u32 l = 0; l < 4; ++l) {
      psp_store_u8(c + 424 + l, 0x11);
      psp_store_u16(c + 432 + 2 * l, 0x2222);
      psp_store_u16(c + 440 + 2 * l, 0x3333);
    }
  }
  // A single non-zero value among the twelve is enough to return false.
  bool layer_state_clear(u32 c) {
    for (u32 l = 0; l < 4; ++l) {
      if (psp_load_u8(c + 424 + l) || psp_load_u16(c + 432 + 2 * l) || psp_load_u16(c + 440 + 2 * l)) return false;
    }
    return true;
  }
};

TEST_F(LobbyMotionCoreTest, SetPairStoresLowBytesSavesOldPairAndDrawsRandom) {
  psp_store_u8(LOCAL + 664, 4);
  psp_store_u8(LOCAL + 665, 9);
  psp_store_u32(LOCAL + 468, 0xFFFFFFFF);
  psp_store_u32(LOCAL + 648, 0xFFFFFFFF);
  psp_store_u32(LOCAL + 652, 0xFFFFFFFF);
  psp_store_u32(LOCAL + 1556, 0xFFFFFFFF);
  // Run at 60 fps on purpose: this entry still stores a frame step of 2.0, whereas the entry with
  // the option word stores 1.0 at that rate.
  psp_set_fps60_enabled(true);
  set_pair(LOCAL, 0x1203, 0x0105);
  psp_set_fps60_enabled(false);
  EXPECT_EQ(psp_load_u8(LOCAL + 664), 3u);
  EXPECT_EQ(psp_load_u8(LOCAL + 665), 5u);
  // The pair held before the call, (4, 9), has moved here, so the routine must save it before it
  // overwrites +664 and +665.
  EXPECT_EQ(psp_load_u8(LOCAL + 1120), 4u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1121), 9u);
  EXPECT_EQ(psp_load_u32(LOCAL + 468), 0xFFu);  // +469..+471 cleared, +468 kept
  EXPECT_EQ(psp_load_u16(LOCAL + 802), 0x1234u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0x77u);
  // The word started as all ones, so these two bits are what is left on after the masks; the entry
  // with the option word ends with 0x00080100 instead.
  EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x00100100u);
  EXPECT_EQ(psp_load_u32(LOCAL + 652), 0u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0xFFFFFFFFu);  // set 3 keeps bit 0x800
  EXPECT_EQ(f(LOCAL + 148), 2.0f);  // whatever the frame rate
  EXPECT_EQ(f(LOCAL + 212), 2.0f);
  EXPECT_TRUE(reports.empty());  // the local player is index 1
  // For the local character the routine finishes without asking about the (0, 0) pair, which
  // matters just for the restart of other characters.
  EXPECT_EQ(calls(eb::actor_byte_pair_equals::address), 0u);
}

// Set 2 takes bit 0x800 out of the all-ones word, giving 0xFFFFF7FF. The entry with the option
// word leaves that bit alone for the same set.
TEST_F(LobbyMotionCoreTest, EnteringSetTwoClearsBit800) {
  psp_store_u32(LOCAL + 1556, 0xFFFFFFFF);
  set_pair(LOCAL, 2, 0);
  EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0xFFFFF7FFu);
}

// Restart needs a character that is not local, the pair (0, 0) and a code at +804 other than 1.
// For index 0 the restart sends a report of its own and the pair change sends another, which makes
// two; with code 1 already in place just the second remains.
TEST_F(LobbyMotionCoreTest, RestartAndReportByLocalityAndPlayerIndex) {
  struct Case {
    const char* what;
    u32 index, set, number, code;
    u32 restarts, reports;
  };
  const Case cases[] = {
      {"local (0,0) never restarts", 1, 0, 0, 5, 0, 0},
      {"local index 0 reports", 0, 3, 1, 5, 0, 1},
      {"other index 0, (3,1): no report", 0, 3, 1, 5, 0, 0},
      {"other index 0, (0,0) off code 1: restart reports twice", 0, 0, 0, 5, 1, 2},
      {"other index 0, (0,0) on code 1: one report", 0, 0, 0, 1, 0, 1},
      {"other index 2, (0,0) off code 1: restart, no report", 2, 0, 0, 7, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    // The label is also data: a case counts as local when its text begins with "local", so
    // rewording a label can change what the case tests.
    const bool local = std::string(c.what).rfind("local", 0) == 0;
    // 9 matches no index in the table, which makes the character somebody else's in the remaining
    // cases.
    psp_store_u8(GAME_STATE + 40, local ? c.index : 9);
    psp_store_u16(OTHER + 486, c.index);
    psp_store_u16(OTHER + 804, c.code);
    // A value that no restart here would store, so the 2 read later must have come from the
    // restart.
    psp_store_u16(OTHER + 820, 0x55);
    set_pair(OTHER, c.set, c.number);
    // A restart is recognised by the code changing to 1. A case that starts on 1 therefore counts
    // as not restarted, as its table row expects.
    const bool restarted = psp_load_u16(OTHER + 804) == 1 && c.code != 1;
    EXPECT_EQ(restarted ? 1u : 0u, c.restarts);
    if (restarted) {
      EXPECT_EQ(psp_load_u16(OTHER + 820), 2u);  // blend 4 halved
      EXPECT_EQ(psp_load_u16(OTHER + 806), 101u);
      EXPECT_EQ(psp_load_u16(OTHER + 812), 0u);
    }
    EXPECT_EQ(reports.size(), c.reports);
  }
}

// Bit 0 of the option decides alone: 16 has other bits but not that one and clears the layers,
// while 0xFFFFFFFF includes it and keeps them. The remaining fields change the same way in each
// case.
TEST_F(LobbyMotionCoreTest, SetPairFlagsKeepsLayerStateOnlyWithBit0) {
  const struct {
    u32 option;
    bool kept;
  } cases[] = {{1, true}, {0, false}, {16, false}, {0xFFFFFFFF, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Refilled on each pass, because a pass that clears the layers would leave nothing for the
    // next one to keep.
    fill_layer_state(LOCAL);
    psp_store_u32(LOCAL + 1040, 0xFF);
    psp_store_u32(LOCAL + 648, 0xFFFFFFFF);
    psp_store_u32(LOCAL + 652, 1);
    psp_store_u32(LOCAL + 1556, 0xFFFFFFFF);
    set_pair_flags(LOCAL, 2, 0x102, c.option);
    EXPECT_EQ(layer_state_clear(LOCAL), !c.kept);
    EXPECT_EQ(psp_load_u8(LOCAL + 664), 2u);
    EXPECT_EQ(psp_load_u8(LOCAL + 665), 2u);
    // Bit 0x4 goes off, the same bit that the marked motion-pair request turns on, so a plain pair
    // change removes the mark.
    EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0xFBu);
    EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x00080100u);
    EXPECT_EQ(psp_load_u32(LOCAL + 652), 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0xFFFFFFFFu);  // set 2 here keeps bit 0x800
    EXPECT_EQ(psp_load_u16(LOCAL + 802), 0x1234u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0x77u);
  }
}

TEST_F(LobbyMotionCoreTest, SetPairFlagsFrameStepFollowsFrameRateAndReports) {
  for (bool fps60 : {false, true}) {
    psp_set_fps60_enabled(fps60);
    reports.clear();
    psp_store_u8(GAME_STATE + 40, 0);  // OTHER is local now
    set_pair_flags(OTHER, 1, 1, 0);
    EXPECT_EQ(f(OTHER + 148), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(f(OTHER + 212), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(reports.size(), 1u);
    // not local, (0, 0) off code 1: restarted with blend 4
    psp_store_u8(GAME_STATE + 40, 3);
    // Any code but 1 allows the restart; without this store the second loop pass would find the 1
    // left by the first and not restart.
    psp_store_u16(OTHER + 804, 9);
    set_pair_flags(OTHER, 0, 0, 0);
    EXPECT_EQ(psp_load_u16(OTHER + 804), 1u);
    EXPECT_EQ(psp_load_u16(OTHER + 822), 2u);
    // One report from the local change above, then two from this call: the restart's and the pair
    // change's own.
    EXPECT_EQ(reports.size(), 3u);
    // not local, another pair: nothing further
    set_pair_flags(OTHER, 6, 1, 0);
    EXPECT_EQ(reports.size(), 3u);
  }
  psp_set_fps60_enabled(false);
}

TEST_F(LobbyMotionCoreTest, ResetStateClearsTheMotionState) {
  for (bool fps60 : {false, true}) {
    psp_set_fps60_enabled(fps60);
    // Fills the whole stretch with ones, so a zero found later was written by the routine and a
    // remaining 0xFFFF was left alone.
    for (u32 o = 400; o < 1700; o += 4) psp_store_u32(LOCAL + o, 0xFFFFFFFF);
    reg(R_A0) = LOCAL;
    // A junk value on entry that none of the expected results contains, so a leak of v1 into a
    // checked field would show.
    reg(R_V1) = 0x5151;
    run(lt::lobby_actor_reset_state::address);
    EXPECT_EQ(psp_load_u32(LOCAL + 468), 0u);
    EXPECT_EQ(psp_load_u16(LOCAL + 472), 0u);
    // The neighbour of the halfword cleared at +472: a word-sized store there would wipe it too.
    EXPECT_EQ(psp_load_u16(LOCAL + 474), 0xFFFFu);
    EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0xFFFFF67Fu);  // 0x80, 0x100, 0x800 cleared
    EXPECT_EQ(psp_load_u16(LOCAL + 1116), 0u);
    // Zero rather than 0x77 shows that no timer update follows the clear.
    EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0u);
    EXPECT_EQ(psp_load_u16(LOCAL + 1062), 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x100u);
    EXPECT_EQ(psp_load_u32(LOCAL + 652), 0u);
    EXPECT_EQ(psp_load_u16(LOCAL + 1118), 0u);
    EXPECT_EQ(psp_load_u16(LOCAL + 862), 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1044), 0u);
    EXPECT_EQ(psp_load_u8(LOCAL + 642), 0u);
    EXPECT_EQ(psp_load_u8(LOCAL + 643), 0xFFu);
    EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u16(LOCAL + 1650), 0u);
    EXPECT_EQ(f(LOCAL + 148), fps60 ? 1.0f : 2.0f);
    EXPECT_EQ(f(LOCAL + 212), fps60 ? 1.0f : 2.0f);
    EXPECT_TRUE(layer_state_clear(LOCAL));
    // The first word after the last layer halfword at +446, so clearing one layer too many would
    // be caught here.
    EXPECT_EQ(psp_load_u32(LOCAL + 448), 0xFFFFFFFFu);
  }
  psp_set_fps60_enabled(false);
}

TEST_F(LobbyMotionCoreTest, ClearVelocityZeroesMotionAndMasksFlags) {
  // Seven words are set to 1.0; the routine clears two groups of three and must leave +588, the
  // word between them, as it was.
  for (u32 o = 576; o < 604; o += 4) psp_store_u32(LOCAL + o, 0x3F800000);
  psp_store_u32(LOCAL + 648, 0xFFFFFFFF);
  psp_store_u32(LOCAL + 652, 0x77);
  reg(R_A0) = LOCAL;
  run(lt::lobby_actor_clear_velocity::address);
  for (u32 o : {576u, 580u, 584u, 592u, 596u, 600u}) EXPECT_EQ(psp_load_u32(LOCAL + o), 0u) << o;
  EXPECT_EQ(psp_load_u32(LOCAL + 588), 0x3F800000u);
  EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x104u);
  // Unlike the pair changes, which zero this word, clearing the velocity does not touch it.
  EXPECT_EQ(psp_load_u32(LOCAL + 652), 0x77u);
}

// Both values of a1 must give the same record. The blend comes from a2, where 6 is halved to 3,
// and the low half of a3, 0x10009, gives the 9 stored at +812 and +814.
TEST_F(LobbyMotionCoreTest, RestartPutsTheDefaultMotionAndIgnoresA1) {
  for (u32 a1 : {7u, 0u}) {
    psp_store_u32(LOCAL + 648, 0xFFFFFFFF);
    psp_store_u32(LOCAL + 580, 0x3F800000);
    psp_store_u8(LOCAL + 640, 3);
    psp_store_u8(LOCAL + 664, 5);
    psp_store_u8(LOCAL + 665, 6);
    psp_store_u8(LOCAL + 1120, 0x21);
    psp_store_u16(LOCAL + 802, 0x4444);
    reg(R_A0) = LOCAL;
    reg(R_A1) = a1;
    reg(R_A2) = 6;
    reg(R_A3) = 0x10009;
    run(lt::lobby_actor_restart::address);
    EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x100u);  // 0x4 lost under the first mask
    EXPECT_EQ(psp_load_u32(LOCAL + 580), 0u);
    EXPECT_EQ(psp_load_u8(LOCAL + 640), 0u);
    EXPECT_EQ(psp_load_u8(LOCAL + 664), 0u);
    EXPECT_EQ(psp_load_u8(LOCAL + 665), 0u);
    EXPECT_EQ(psp_load_u16(LOCAL + 804), 1u);
    EXPECT_EQ(psp_load_u16(LOCAL + 806), 101u);
    EXPECT_EQ(psp_load_u16(LOCAL + 820), 3u);
    EXPECT_EQ(psp_load_u16(LOCAL + 822), 3u);
    EXPECT_EQ(psp_load_u16(LOCAL + 812), 9u);
    EXPECT_EQ(psp_load_u16(LOCAL + 814), 9u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0x77u);  // the timer update came last
    // The saved pair and the random value below keep their seeds, so the restart does not go
    // through the ordinary pair change, which writes both.
    EXPECT_EQ(psp_load_u8(LOCAL + 1120), 0x21u);
    EXPECT_EQ(psp_load_u16(LOCAL + 802), 0x4444u);
  }
}

TEST_F(LobbyMotionCoreTest, StartDefaultMotionHalvesBlendTowardZero) {
  const struct {
    u32 blend;
    u16 stored;
  } cases[] = {{static_cast<u32>(-5), static_cast<u16>(-2)}, {1, 0}, {12, 6}, {0x20001, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blend);
    reports.clear();
    psp_store_u8(LOCAL + 664, 1);
    reg(R_A0) = LOCAL;
    reg(R_A1) = c.blend;
    reg(R_A2) = 0xABCD;
    run(lt::lobby_actor_start_default_motion::address);
    EXPECT_EQ(psp_load_u16(LOCAL + 820), c.stored);
    EXPECT_EQ(psp_load_u16(LOCAL + 822), c.stored);
    EXPECT_EQ(psp_load_u16(LOCAL + 812), 0xABCDu);
    EXPECT_EQ(psp_load_u8(LOCAL + 664), 0u);
    EXPECT_TRUE(reports.empty());
  }
  // The same entry on a character with player index 0 does report, while the local one, index 1,
  // stayed silent above.
  reg(R_A0) = OTHER;
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  run(lt::lobby_actor_start_default_motion::address);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], OTHER);
}

// The request runs first and the mark is added afterwards. The fake leaves 0x10 in the word and
// the result is 0x14, so the word has to be read after the call; a value read earlier would lose
// the 0x10.
TEST_F(LobbyMotionCoreTest, VirtualRequestThenMark) {
  fake_fn(VT_REQUEST, [] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 8u);
    EXPECT_EQ(guest_regs.r[R_A2], 4u);
    EXPECT_EQ(guest_regs.r[R_A3], 16u);
    psp_store_u32(LOCAL + 1040, 0x10);  // the request itself rewrites the word
    guest_regs.r[R_V0] = 0xBEEF;
  });
  reg(R_A0) = LOCAL;
  reg(R_A1) = 8;
  reg(R_A2) = 4;
  reg(R_A3) = 16;
  run(lt::obj_vcall27_mark::address);
  // The request's result must survive the marking that follows it.
  EXPECT_EQ(reg(R_V0), 0xBEEFu);
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0x14u);
  EXPECT_EQ(calls(VT_REQUEST), 1u);
}

}  // namespace
