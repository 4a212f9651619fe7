// The kind-79 class's motion sound switch and its 26 timelines.
#include "game/game_task/resident_family_5/fam5_k79_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// The timelines in address order; the test's table pairs motion id 1001 + i with entry i.
const u32 TIMELINES[26] = {0x09b571cc, 0x09b5727c, 0x09b57310, 0x09b573f4, 0x09b57438, 0x09b57558, 0x09b5759c,
                           0x09b575e0, 0x09b57624, 0x09b57668, 0x09b576c0, 0x09b577b8, 0x09b57810, 0x09b57854,
                           0x09b57898, 0x09b578dc, 0x09b579e8, 0x09b57b1c, 0x09b57bec, 0x09b57c94, 0x09b57cec,
                           0x09b57d38, 0x09b57d98, 0x09b57e18, 0x09b57e98, 0x09b57f04};
// Each timeline's cues as "frame:sound/joint", P a picked sound.
const char* const CUES[26] = {
    "64:P/21 72:28/8 76:29/14 148:28/8 152:29/14 222:28/8 224:29/14",
    "2:0/21 118:1/21 80:26/3 104:32/14 152:32/14 116:2/21 244:27/21",
    "6:28/8 10:29/14 22:11/21 38:28/8 42:29/14 88:28/8 92:29/14 128:28/8 132:29/14 222:28/8 224:29/14",
    "0:20/3 21:20/3 43:20/3",
    "0:20/3 16:28/8 20:29/14 21:20/3 43:20/3 64:20/3 78:28/8 82:29/14 85:20/3 106:20/3 127:20/3 138:20/3 159:20/3 "
    "180:20/3",
    "0:20/3 21:20/3 43:20/3",
    "0:20/3 21:20/3 43:20/3",
    "0:20/3 21:20/3 43:20/3",
    "0:20/3 21:20/3 43:20/3",
    "6:3/21 44:28/8 48:29/14 108:30/8",
    "18:4/21 28:34/29 48:25/25 68:34/25 128:28/8 132:29/14 188:28/8 192:29/14 242:28/8 246:29/14 290:28/8 294:29/14",
    "20:5/21 0:20/3 21:20/3 43:20/3",
    "2:5/21 4:28/8 8:29/14",
    "20:6/21 72:28/8 76:29/14",
    "4:5/21 8:28/8 12:29/14",
    "6:7/21 14:30/8 18:30/8 34:8/21 38:28/8 48:21/32 42:29/14 72:28/8 76:29/14 104:28/8 108:29/14 144:28/8 "
    "148:29/14",
    "24:9/21 58:28/8 66:29/14 110:38/3 120:28/8 124:29/14 140:4/21 154:41/8 158:42/14 156:43/8 160:44/14 204:28/8 "
    "210:29/14 250:28/8 254:29/14",
    "2:22/3 12:2/21 16:28/8 20:29/14 44:28/8 48:29/14 68:28/8 72:29/14 100:28/8 104:29/14",
    "0:22/3 2:3/21 18:32/3 50:28/8 54:29/14 64:20/3 84:20/3 98:20/3",
    "4:0/21 14:26/3 34:33/14 66:32/14",
    "2:23/3 48:P/21",
    "4:10/21 108:P/21 222:10/21",
    "4:0/21 116:14/21 116:15/21 158:26/3 178:27/21 244:13/21",
    "6:3/21 30:4/21 22:34/29 44:25/25 64:34/29 76:4/21",
    "8:32/14 10:1/21 48:31/8 90:2/21 144:27/21",
    "14:12/21 44:28/8 52:29/14 98:28/8 106:29/14 158:28/8 166:29/14 224:28/8 230:29/14",
};

// Runs the real switch over a table built in SetUp, with its callees faked. The cue fake turns
// each call into one text entry, so a whole timeline can be compared with its line in CUES.
class Fam5K79SoundTest : public Fam5K79Test {
 protected:
  void SetUp() override {
    // Goes first because it stores the sound manager pointer and installs the area-match fake that
    // the switch needs before any cue.
    Fam5K79Test::SetUp();
    for (u32 i = 0; i < 26; ++i) psp_store_u32(0x09C0F8A0 + 4 * i, TIMELINES[i]);
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      actor_arg();
      // Prints a cue in the notation of CUES, so frame 72, sound 28, joint 8 becomes "72:28/8".
      // The marker -77 prints as P, which shows that the pick's result was handed on as the sound.
      add(n(reg(R_A1)) + ":" + (kit::as_signed(reg(R_A2)) == -77 ? "P" : n(reg(R_A2))) + "/" + n(reg(R_A3)));
      // A value no other fake returns, so a test can recognise the last cue's result in v0.
      reg(R_V0) = 0x5151;
    });
    // Only the pick is set up with fake_logged, so call_log holds the draws and none of the cues.
    fake_logged(eb::random_pick_two_weighted::address, "pick", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      reg(R_V0) = static_cast<u32>(-77);  // marks the picked sound
    });
    // Checks that the area stored at +666 below arrives in a1 with 1 in a2. The 0x42 it returns is
    // what the tests look for in the bank word.
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = 0x42;
    });
    psp_store_u16(ACTOR + 666, 0x1234);
  }
  Log sounds(u32 motion) {
    set_motion_code(motion);
    // Without this, picks() would also report draws from earlier runs in the same test.
    call_log.clear();
    return update(gt::fam5_k79_motion_sound_switch::address);
  }
  static Log split(const char* cues) {
    Log out;
    std::istringstream in(cues);
    // Splits at white space, which is why a list broken over two literals needs a space at the end
    // of the first.
    for (std::string c; in >> c;) out.push_back(c);
    return out;
  }
  // The picks of the last run, each as "a1 a2 a3 t0".
  std::vector<std::string> picks() const {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      // Starts at argument 1 because argument 0, the sound manager, is checked in the fake.
      out.push_back(n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)));
    }
    return out;
  }
};

TEST_F(Fam5K79SoundTest, EveryTimelinePlaysItsCuesInOrder) {
  for (u32 i = 0; i < 26; ++i) {
    SCOPED_TRACE(1001 + i);
    EXPECT_EQ(sounds(1001 + i), split(CUES[i]));
    // +1942 is the switch's copy of the motion id and +1036 the bank word; both must be written on
    // the way to every timeline.
    EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1001 + i);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0x42u);
  }
}

TEST_F(Fam5K79SoundTest, ThePicksOfThreeTimelines) {
  sounds(1001);
  EXPECT_EQ(picks(), (std::vector<std::string>{"11 2 11 2"}));
  // Motion 1021 is index 20, the timeline at 0x09b57cec, whose weights 5 and 3 differ from the
  // other two picks.
  sounds(1021);
  EXPECT_EQ(picks(), (std::vector<std::string>{"10 5 2 3"}));
  sounds(1022);
  EXPECT_EQ(picks(), (std::vector<std::string>{"11 2 11 2"}));
  // Motion 1002 has plain cues only, so an empty list also shows that the earlier draws were
  // cleared.
  sounds(1002);
  EXPECT_TRUE(picks().empty());
}

TEST_F(Fam5K79SoundTest, OtherMotionsPlayNothingButTheBankAndIdStillChange) {
  // 1000 and 1027 lie just outside the range, 0 wraps below it, and 0xFFFF is sign-extended before
  // the subtraction; none may reach the table.
  for (u32 motion : {0u, 1000u, 1027u, 1068u, 0xFFFFu}) {
    SCOPED_TRACE(motion);
    // Reset in each round, so a 0x42 left by the previous motion cannot pass for a refresh.
    psp_store_u32(ACTOR + 1036, 7);
    EXPECT_EQ(sounds(motion), Log{});
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0x42u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1942), motion);
  }
}

TEST_F(Fam5K79SoundTest, AnotherAreasActorKeepsItsBank) {
  // Makes the match fake answer 0, so the 7 stored next must survive while the cues of motion 1004
  // still play.
  matches = 0;
  psp_store_u32(ACTOR + 1036, 7);
  EXPECT_EQ(sounds(1004), split(CUES[3]));
  EXPECT_EQ(psp_load_u32(ACTOR + 1036), 7u);
}

// The switch's frame holds the actor in s1 and the family block (actor + 1936) in s0.
TEST_F(Fam5K79SoundTest, TheTimelinesRegisters) {
  u32 s0 = 0;
  // Replaces the logging fake for this test. Each of the three cues overwrites s0, so the value
  // checked is the one seen by the last.
  fake_fn(gt::actor_motion_frame_sound::address, [&s0] { s0 = guest_regs.r[R_S0]; });
  sounds(1004);
  EXPECT_EQ(s0, ACTOR + 1936);
}

TEST_F(Fam5K79SoundTest, TheLastCuesResultPassesThrough) {
  // Motion 1026 is the timeline that runs on into the epilogue without a goto.
  sounds(1026);
  EXPECT_EQ(reg(R_V0), 0x5151u);
}

}  // namespace
