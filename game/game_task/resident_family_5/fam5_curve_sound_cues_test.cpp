/*
 * Runs the sound cue routine of the curve actors and compares the ordered log of bank selections,
 * weighted picks and frame cues. A motion code and a kind written to the actor select the row of
 * cues. The called routines are fakes, which also check that the actor or the sound manager
 * arrives in a0. A cue is logged as its frame, an arrow and its sound.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

class Fam5CurveSoundCuesTest : public ResidentTest {
 protected:
  static constexpr u32 SOUND_MANAGER = 0x08CC0000;
  void SetUp() override {
    ResidentTest::SetUp();
    // The routine reads the sound manager from this global, so it must be set before a run.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = same_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("bank " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      reg(R_V0) = 0x37;
    });
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("pick " + str(reg(R_A1)) + ":" + str(reg(R_A2)) + " " + str(reg(R_A3)) + ":" + str(reg(R_T0)));
      // Picks answer -1, so a cue whose sound was picked ends in "->-1" and cannot be mistaken for
      // one with a fixed sound.
      reg(R_V0) = 0xFFFFFFFF;
    });
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      log(str(reg(R_A1)) + "->" + std::to_string(static_cast<s32>(reg(R_A2))));
    });
  }
  Events go(u32 code, u32 kind = 0) {
    events.clear();
    put16(804, code);
    put8(488, kind);
    reg(R_A0) = ACTOR;
    run(gt::fam5_curve_motion_sound_cues::address);
    return take();
  }
  u32 same_area = 0;
};

// Some rows depend on the kind: motion 1002 has cues at frames 12 and 42 for kinds 68 and 32, but
// not for kind 7. Motions 1018 and 1019 share one list, whatever the kind.
TEST_F(Fam5CurveSoundCuesTest, RowsByMotionAndKind) {
  struct Case {
    u32 code, kind;
    Events want;
  } const cases[] = {
      {1001, 0, {"pick 0:2 1:2", "16->-1", "pick 1:2 2:2", "76->-1"}},
      {1002, 68, {"pick 0:1 1:1", "12->-1", "pick 1:1 2:1", "42->-1", "2->19", "42->18", "16->18", "36->19"}},
      {1002, 32, {"pick 0:2 1:2", "12->-1", "pick 1:2 2:2", "42->-1", "6->19", "16->18", "36->19"}},
      {1002, 7, {"16->18", "36->19"}},
      {1015, 5, {"10->14", "24->19", "36->19"}},
      {1015, 32, {"20->8", "24->19", "36->19"}},
      {1015, 9, {"36->19"}},
      {1018, 0, {"14->22", "pick 1:4 2:4", "100->-1", "pick 0:4 1:4", "116->-1", "64->13", "134->14", "230->15",
                 "50->25", "54->20", "162->25", "168->20", "284->19", "318->18"}},
      {1019, 68, {"14->22", "pick 1:4 2:4", "100->-1", "pick 0:4 1:4", "116->-1", "64->13", "134->14", "230->15",
                  "50->25", "54->20", "162->25", "168->20", "284->19", "318->18"}},
      {1063, 68, {"16->9", "14->17", "64->16", "pick 7:4 8:4", "70->-1"}},
      {1063, 4, {"14->17", "64->16", "pick 7:4 8:4", "70->-1"}},
      {1063, 6, {}},
      {1064, 0, {"8->11", "8->16", "30->16"}},
      {1072, 0, {"pick 3:4 4:4", "18->-1", "22->16", "30->18", "60->19", "88->18", "104->18", "128->13"}},
      {1065, 0, {}},
      {1024, 0, {}},
      {0, 0, {}},
      {0x8000 + 1001, 0, {}},  // read back signed: no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.code) + " kind " + str(c.kind));
    // No case uses code 1, so the later check shows that the stored key was refreshed from 804,
    // also for motions without a row.
    put16(1958, 1);
    EXPECT_EQ(go(c.code, c.kind), c.want);
    EXPECT_EQ(u16_at(1958), c.code);
  }
}

TEST_F(Fam5CurveSoundCuesTest, BankOnlyForTheRecordsArea) {
  // This value must arrive as the bank's a1. The 5 at 1036 shows whether the selected bank's
  // handle, 0x37, was stored.
  put16(666, 0x1234);
  put32(1036, 5);
  same_area = 0;
  EXPECT_EQ(go(1064), (Events{"8->11", "8->16", "30->16"}));
  EXPECT_EQ(u32_at(1036), 5u);
  same_area = 2;  // only exactly 1 counts
  go(1064);
  EXPECT_EQ(u32_at(1036), 5u);
  same_area = 1;
  EXPECT_EQ(go(1064), (Events{"bank 1234 2", "8->11", "8->16", "30->16"}));
  EXPECT_EQ(u32_at(1036), 0x37u);
}

}  // namespace
