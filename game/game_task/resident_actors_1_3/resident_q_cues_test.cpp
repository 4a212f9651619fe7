/*
 * Checks which sound calls the motion cue routine makes for a motion code, by replacing the calls
 * with fakes that append one text line each to a shared log. A test fills the guest table at
 * RESIDENT_Q_CUES with timeline addresses, runs the routine once per code and compares the log,
 * order included, with the lines kept beside that address. The sound bank word and the stored copy
 * of the code are read back from guest memory afterwards.
 */
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SOUND_MANAGER = 0x08C40000;
constexpr u32 BANK = 0x4321;
constexpr u32 PICKED = 77;

// A timeline and its calls: "J f s j" a cue at a joint, "B f s" at the body, "E f s j" at a joint
// through the area's sound request, "pick s1 wa s2 wb" a draw.
struct Timeline {
  u32 entry;
  Lines calls;
};

// The 77 in a "B" line is PICKED, the value the faked draw returns. So "pick 34 6 35 0" followed
// by "B 38 77" shows that the drawn sound, not a fixed one, reaches the cue at frame 38.
const Timeline Q_TIMELINES[] = {
    {0x09afc144, {"J 42 26 0"}},
    {0x09afc160, {"B 22 10", "J 26 27 0", "E 6 67 0"}},
    {0x09afc1a0, {"B 4 4", "J 4 22 0", "E 6 58 0"}},
    {0x09afc1e0, {"B 176 7", "J 28 26 0", "J 212 26 0"}},
    {0x09afc220, {"B 4 8", "B 178 9", "J 92 28 0", "J 206 28 0"}},
    {0x09afc270, {"B 10 6", "J 26 26 0"}},
    {0x09afc29c, {"pick 34 6 35 0", "B 38 77", "pick 35 6 36 0", "B 128 77", "pick 36 6 9 2", "B 182 77", "B 238 13", "B 350 7", "J 68 26 0", "J 178 26 0", "J 286 28 0", "J 78 25 0"}},
    {0x09afc398, {"B 30 5", "J 22 22 0", "J 164 23 0", "E 24 61 0", "J 30 27 0", "J 122 28 0"}},
    {0x09afc414, {"B 18 3", "B 50 10", "B 98 13", "J 24 23 0", "J 116 23 0", "J 164 22 0", "J 36 27 0", "J 126 28 0"}},
    {0x09afc4b0, {"E 114 74 0", "E 136 74 0", "E 176 74 0", "B 22 0", "B 114 2", "B 176 3", "J 20 23 0", "J 26 27 0", "J 76 27 0", "J 160 27 0", "J 32 22 0", "J 234 22 0", "E 60 61 0"}},
    {0x09afc5b0, {"E 80 74 0", "B 4 12", "B 126 4", "J 30 28 0", "J 160 27 0"}},
    {0x09afc614, {"pick 14 4 15 2", "B 38 77", "pick 17 2 14 4", "B 108 77", "J 12 20 0", "J 44 21 0", "J 76 20 0", "J 106 21 0", "J 20 26 0", "J 80 26 0"}},
    {0x09afc6ec, {"E 126 76 0", "E 176 76 0", "E 220 76 0", "pick 14 4 17 4", "B 24 77", "pick 16 3 17 3", "B 180 77", "pick 14 3 15 3", "B 300 77", "pick 17 3 16 3", "B 372 77", "pick 14 3 15 3", "B 476 77", "pick 14 3 16 3", "B 600 77", "J 34 28 0", "J 254 26 0", "J 446 26 0", "J 420 25 0", "J 440 25 0", "J 128 20 0", "J 290 21 0"}},
};


class QCuesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u16(ACTOR + 666, 0x123);
    // This fake logs nothing, so the area question leaves no line in the expected logs. Only its
    // effect shows, as a "bank" line or none.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x123u);
      EXPECT_EQ(reg(R_A2), 1u);
      log.push_back("bank");
      reg(R_V0) = BANK;
    });
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log.push_back("pick " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
      reg(R_V0) = PICKED;
    });
    cue(gt::actor_motion_frame_sound::address, "J", true);
    cue(gt::resident_q_cue_sound_at_joint::address, "E", true);
    cue(gt::resident_q_cue_sound_at_body::address, "B", false);
  }
  // Fakes one cue call. A joint cue also logs a3, while for the body cue a3 is left out because
  // that call has no joint to compare.
  void cue(u32 address, const char* name, bool joint) {
    fake_fn(address, [this, name, joint] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      std::string l = std::string(name) + " " + num(reg(R_A1)) + " " + num(reg(R_A2));
      if (joint) l += " " + num(reg(R_A3));
      log.push_back(l);
    });
  }
  // Prints the register as signed, so 0xFFFFFFFF would read as -1.
  static std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Word +1036 starts as the marker 0xAAAA, which tells a bank that was stored from one left
  // alone. The stack pointer must be back at the top after the run, whichever timeline was
  // entered.
  void run_method(u32 code) {
    log.clear();
    psp_store_u16(ACTOR + 804, code);
    psp_store_u32(ACTOR + 1036, 0xAAAA);
    reg(R_A0) = ACTOR;
    run(gt::resident_q_motion_cues::address);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  Lines log;
  u32 in_area = 1;
};

TEST_F(QCuesTest, EachMotionRunsTheTimelineItsWordNames) {
  constexpr size_t N = std::size(Q_TIMELINES);
  // Slot 0 gets the last timeline, so a routine that ignored the table and went by code order
  // would fail. Slots 13 and 14 wrap round to valid entries (indexes 12 and 11), so codes 1015 and
  // 1016 would log cues if the range check let them through.
  for (u32 i = 0; i < 15; ++i) psp_store_u32(RESIDENT_Q_CUES + 4 * i, Q_TIMELINES[(N - 1) - i % N].entry);  // reversed
  for (u32 i = 0; i < 13; ++i) {
    SCOPED_TRACE(1002 + i);
    run_method(1002 + i);
    Lines e{"bank"};
    for (const std::string& l : Q_TIMELINES[(N - 1) - i].calls) e.push_back(l);
    EXPECT_EQ(log, e);
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), BANK);
    EXPECT_EQ(psp_load_u16(ACTOR + 1958), 1002 + i);
  }
  // Codes on both sides of 1002 to 1014, plus 0 and one with the top bit set, select the bank but
  // run no timeline.
  for (const u32 code : {1001u, 1015u, 1016u, 0u, 0x8000u}) {
    run_method(code);
    EXPECT_EQ(log, Lines{"bank"}) << code;
    EXPECT_EQ(psp_load_u16(ACTOR + 1958), code);  // the copy follows all the same
  }
}

TEST_F(QCuesTest, BankKeptOutsideTheCurrentArea) {
  psp_store_u32(RESIDENT_Q_CUES, 0x09afc144);
  // An answer of 0x100 is nonzero yet does not count as in the area. The cues play all the same,
  // and the bank word keeps its marker.
  for (const u32 answer : {0u, 0x100u}) {
    in_area = answer;
    run_method(1002);
    EXPECT_EQ(log, Lines{"J 42 26 0"}) << answer;
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0xAAAAu);
  }
}

}  // namespace
