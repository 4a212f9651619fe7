// The em54 first cue switch: the motion-sound step's copy of the motion number and its choice of
// switch, the dispatcher's range, bank refresh and jump, cases in call order (with the reach cue,
// the two-list case, the last case that runs into the exits), a case resumed after a call, and the
// frame-cued joint sound's speed and raise rules.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Two guest addresses 0x40000 bytes apart, so the actor's fields and the sound manager block
// cannot overlap. SOUNDS is never filled in; the tests only compare it as the pointer the code
// hands on.
constexpr u32 ACTOR = 0x08C00000, SOUNDS = 0x08C40000;

// A cue as a case makes it: reach (1 for actor_motion_frame_sound_c) and its six arguments.
struct Cue {
  // A plain cue is recorded with reach 0 and with t0 to t2 as zeros, because that routine is
  // checked on three numbers: frame, sound and joint. With reach 1 all six fields come from
  // registers, so a stray value in the last three shows up as a mismatch.
  u32 reach, a1, a2, a3, t0, t1, t2;
  bool operator==(const Cue& o) const {
    return reach == o.reach && a1 == o.a1 && a2 == o.a2 && a3 == o.a3 && t0 == o.t0 && t1 == o.t1 && t2 == o.t2;
  }
};
// gtest finds this printer through the namespace of Cue and uses it when two cue vectors differ.
// It has to stay beside Cue for that lookup to work; without it the failure text would be raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Cue& c) {
  return os << "{" << c.reach << " " << c.a1 << " " << c.a2 << " " << c.a3 << " " << c.t0 << " " << c.t1 << " " << c.t2 << "}";
}

// Runs the em54 routines against recorders in place of the calls they make: each sound cue is
// appended to one vector in the order it was made, and the expectations inside the recorders check
// the registers at the moment of the call. A test therefore compares whole lists, which catches a
// missing, doubled or swapped cue as well as a wrong number.
class Em54CueSwitchATest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // The code under test reaches the sound manager through this global pointer, so the bank
    // recorder below can tell from a0 that the pointer was loaded and passed on.
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The answer is taken from in_area at call time, so a test can switch the area result
      // between two dispatches without installing a new recorder.
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // 0x66 is the area number stored in the actor at the end of SetUp, so this checks that the
      // bank is chosen from the actor's own area field.
      EXPECT_EQ(reg(R_A1), 0x66u);
      EXPECT_EQ(reg(R_A2), 2u);
      // An arbitrary marker value. The range and bank test later looks for it in the actor's sound
      // word to prove that the result of this call was stored.
      reg(R_V0) = 0xBA4C;
    });
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The cases keep the actor in s0 and the work block in s1 across their calls. Checking both
      // at each plain cue catches a case that was entered with a wrong frame or that lost a saved
      // register on the way.
      EXPECT_EQ(reg(R_S0), ACTOR);
      EXPECT_EQ(reg(R_S1), ACTOR + EM54_MONSTER_WORK_BLOCK);
      cues.push_back({0, reg(R_A1), reg(R_A2), reg(R_A3), 0, 0, 0});
    });
    // The reach cue passes three more arguments than the plain one, in t0 to t2, which is where
    // this calling convention puts the fifth to seventh arguments.
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      cues.push_back({1, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
    });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x66);
  }
  // The dispatcher for motion number MOTION, whose table word is ENTRY.
  void dispatch(u32 motion, u32 entry) {
    // Emptied on entry, so after a dispatch the vector holds the cues of that run alone and a test
    // may dispatch in a loop.
    cues.clear();
    psp_store_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64, motion);
    // The table has one word for each number from 1001 to 1075: 1001 writes at offset 0 and 1075
    // at 4 * 74 = 296. A number outside that span writes nothing, since 1000 would land four bytes
    // before the table; for those the entry argument is ignored.
    if (motion >= 1001 && motion < 1076) psp_store_u32(EM54_CUE_CASES_A + 4 * (motion - 1001), entry);
    reg(R_A0) = ACTOR;
    call(em::em54_sound_timeline_dispatch::address);
  }
  std::vector<Cue> cues;
  // Nonzero means the area matches. It is a full word so that a test can set bits above the low
  // byte.
  u32 in_area = 1;
};

// Mixes ordinary cases with the two that open with a reach cue, 0x09d2fac4 and 0x09d30158. Those
// two appear in this table alone, because the three-number rows of the next test cannot express
// the extra arguments.
TEST_F(Em54CueSwitchATest, CasesMakeTheirCuesInOrder) {
  struct Case {
    u32 entry;
    std::vector<Cue> cues;
  };
  // Each inner row reads reach, a1, a2, a3, t0, t1, t2. So {1, 60, 190, 74, 38, 8, 0} is a call of
  // actor_motion_frame_sound_c with 60, 190 and 74 in a1 to a3 and 38, 8 and 0 in t0 to t2, while
  // {0, 4, 32, 38, 0, 0, 0} is a plain cue of sound 32 at joint 38 on frame 4.
  const Case CASES[] = {
    {0x09d2ec0c, {{0, 36, 1, 26, 0, 0, 0}, {0, 78, 1, 31, 0, 0, 0}, {0, 132, 1, 26, 0, 0, 0}, {0, 178, 1, 31, 0, 0, 0}, {0, 62, 4, 13, 0, 0, 0}, {0, 98, 4, 8, 0, 0, 0}, {0, 150, 4, 13, 0, 0, 0}, {0, 196, 4, 8, 0, 0, 0}}},
    {0x09d2f47c, {{0, 4, 50, 38, 0, 0, 0}, {0, 8, 20, 37, 0, 0, 0}, {0, 4, 11, 46, 0, 0, 0}, {0, 8, 11, 50, 0, 0, 0}, {0, 4, 13, 46, 0, 0, 0}, {0, 8, 13, 50, 0, 0, 0}, {0, 4, 22, 2, 0, 0, 0}}},
    {0x09d2fac4, {{1, 60, 190, 74, 38, 8, 0}, {0, 4, 32, 38, 0, 0, 0}, {0, 6, 15, 46, 0, 0, 0}, {0, 10, 15, 50, 0, 0, 0}, {0, 96, 14, 46, 0, 0, 0}, {0, 100, 14, 50, 0, 0, 0}, {0, 188, 8, 2, 0, 0, 0}, {0, 184, 9, 31, 0, 0, 0}, {0, 192, 2, 26, 0, 0, 0}, {0, 242, 1, 26, 0, 0, 0}, {0, 248, 1, 31, 0, 0, 0}, {0, 18, 4, 8, 0, 0, 0}, {0, 22, 3, 13, 0, 0, 0}, {0, 246, 3, 13, 0, 0, 0}, {0, 186, 22, 2, 0, 0, 0}}},
    {0x09d30158, {{1, 22, 284, 73, 38, 8, 0}, {0, 2, 11, 50, 0, 0, 0}, {0, 6, 11, 46, 0, 0, 0}}},
    {0x09d30200, {{0, 18, 14, 50, 0, 0, 0}, {0, 22, 14, 46, 0, 0, 0}}},
    {0x09d30e88, {{0, 4, 50, 38, 0, 0, 0}, {0, 12, 23, 38, 0, 0, 0}, {0, 4, 14, 50, 0, 0, 0}, {0, 86, 14, 46, 0, 0, 0}, {0, 90, 14, 50, 0, 0, 0}, {0, 122, 0, 26, 0, 0, 0}, {0, 138, 0, 31, 0, 0, 0}, {0, 84, 4, 8, 0, 0, 0}, {0, 128, 4, 8, 0, 0, 0}, {0, 94, 4, 13, 0, 0, 0}, {0, 138, 0, 13, 0, 0, 0}}},
    {0x09d30a84, {{0, 4, 85, 38, 0, 0, 0}, {0, 218, 47, 38, 0, 0, 0}, {0, 282, 46, 38, 0, 0, 0}, {0, 366, 44, 38, 0, 0, 0}, {0, 96, 23, 2, 0, 0, 0}, {0, 192, 22, 2, 0, 0, 0}, {0, 282, 23, 2, 0, 0, 0}, {0, 30, 0, 31, 0, 0, 0}, {0, 44, 1, 26, 0, 0, 0}, {0, 12, 3, 8, 0, 0, 0}, {0, 28, 4, 13, 0, 0, 0}, {0, 400, 16, 13, 0, 0, 0}, {0, 412, 7, 2, 0, 0, 0}, {0, 438, 7, 37, 0, 0, 0}}},
  };
  for (const Case& c : CASES) {
    // The trace prints the entry in decimal, so a failure in 0x09d2ec0c is reported as 164817932.
    SCOPED_TRACE(c.entry);
    // The motion number stays 1001 for all rows: dispatch rewrites the first table word each time,
    // so any case can be reached through the same slot.
    dispatch(1001, c.entry);
    EXPECT_EQ(cues, c.cues);
  }
}

// Every plain case: its cues (frame, sound, joint) in call order.
TEST_F(Em54CueSwitchATest, EveryPlainCaseInFull) {
  struct Plain {
    u32 frame, sound, joint;
  };
  struct Case {
    u32 entry;
    std::vector<Plain> cues;
  };
  // The rows are in call order, not frame order: 0x09d2ec0c asks for frame 178 before frame 62.
  // Equal lists under different entries, such as 0x09d2f47c and 0x09d2f510, are both kept because
  // they are separate pieces of code.
  const Case CASES[] = {
    {0x09d2ec0c, {{36, 1, 26}, {78, 1, 31}, {132, 1, 26}, {178, 1, 31}, {62, 4, 13}, {98, 4, 8}, {150, 4, 13}, {196, 4, 8}}},
    {0x09d2ecb4, {{12, 0, 31}, {40, 0, 26}, {66, 1, 31}, {22, 3, 8}, {36, 3, 13}, {64, 4, 8}, {72, 4, 13}}},
    {0x09d2ed48, {{12, 0, 26}, {40, 0, 31}, {66, 1, 26}, {22, 3, 13}, {36, 3, 8}, {64, 4, 13}, {72, 4, 8}}},
    {0x09d2eddc, {{4, 22, 2}, {22, 0, 26}, {38, 0, 31}, {34, 3, 13}, {48, 3, 8}}},
    {0x09d2ee48, {{6, 50, 38}, {4, 21, 37}, {44, 21, 17}, {8, 3, 13}, {40, 2, 31}, {44, 0, 26}, {38, 5, 13}, {42, 3, 8}}},
    {0x09d2eef0, {{6, 50, 38}, {4, 21, 37}, {44, 21, 17}, {8, 3, 8}, {40, 2, 26}, {44, 0, 31}, {38, 5, 8}, {42, 3, 13}}},
    {0x09d2ef98, {{4, 50, 38}, {38, 39, 38}, {44, 20, 26}, {20, 0, 26}, {38, 0, 31}, {14, 4, 8}, {26, 3, 13}, {32, 15, 46}, {36, 15, 50}, {40, 22, 2}}},
    {0x09d2f068, {{2, 11, 46}, {6, 11, 50}}},
    {0x09d2f098, {{13, 26, 37}, {18, 25, 50}, {23, 25, 46}, {44, 25, 37}, {58, 25, 50}, {65, 25, 46}}},
    {0x09d2f118, {{40, 76, 38}, {2, 15, 46}, {6, 15, 50}, {50, 28, 37}, {52, 29, 50}, {58, 29, 46}}},
    {0x09d2f198, {{12, 13, 46}, {16, 13, 50}, {56, 11, 46}, {60, 11, 50}, {44, 21, 17}}},
    {0x09d2f204, {{40, 14, 46}, {44, 14, 50}}},
    {0x09d2f234, {{38, 14, 46}, {42, 14, 50}, {2, 26, 37}, {6, 25, 50}, {8, 25, 46}}},
    {0x09d2f2a0, {{60, 50, 38}, {74, 7, 2}, {2, 15, 46}, {6, 15, 50}, {54, 13, 46}, {58, 13, 50}, {70, 0, 26}, {66, 2, 31}, {72, 5, 8}, {68, 4, 13}, {124, 1, 26}, {142, 1, 31}, {146, 5, 8}, {138, 4, 13}, {174, 1, 26}, {196, 0, 31}, {194, 3, 8}, {184, 4, 13}, {76, 22, 2}}},
    {0x09d2f424, {{4, 49, 38}, {8, 20, 37}, {4, 13, 46}, {8, 13, 50}}},
    {0x09d2f47c, {{4, 50, 38}, {8, 20, 37}, {4, 11, 46}, {8, 11, 50}, {4, 13, 46}, {8, 13, 50}, {4, 22, 2}}},
    {0x09d2f510, {{4, 50, 38}, {8, 20, 37}, {4, 11, 46}, {8, 11, 50}, {4, 13, 46}, {8, 13, 50}, {4, 22, 2}}},
    {0x09d2f5a4, {{24, 38, 38}, {10, 2, 26}, {32, 2, 31}, {50, 2, 26}, {62, 2, 31}, {22, 5, 13}, {48, 5, 8}, {56, 5, 13}}},
    {0x09d2f64c, {{16, 40, 38}, {26, 2, 26}, {62, 2, 31}, {32, 5, 8}, {2, 21, 13}}},
    {0x09d2f6b8, {{20, 2, 26}, {28, 2, 31}, {34, 5, 8}, {2, 21, 13}}},
    {0x09d2f710, {{4, 49, 38}, {10, 0, 26}, {26, 0, 31}, {40, 0, 26}, {30, 3, 8}, {44, 4, 13}}},
    {0x09d2f8ec, {{28, 7, 2}, {26, 0, 31}, {30, 1, 26}, {22, 5, 8}, {24, 3, 13}, {28, 12, 46}, {32, 12, 50}, {36, 22, 2}}},
    {0x09d2f994, {{14, 13, 46}, {20, 13, 50}}},
    {0x09d2f9c4, {{36, 0, 31}, {42, 1, 26}, {24, 5, 8}, {36, 3, 13}, {22, 14, 46}, {26, 14, 50}}},
    {0x09d2fa44, {{10, 71, 38}, {20, 2, 26}, {112, 0, 26}, {20, 4, 13}, {4, 14, 50}, {10, 14, 46}}},
    {0x09d2fc04, {{4, 49, 38}, {138, 50, 38}, {4, 22, 2}, {18, 2, 31}, {22, 1, 26}, {158, 1, 31}, {202, 1, 26}, {16, 5, 8}, {30, 4, 13}, {180, 3, 8}, {132, 4, 13}}},
    {0x09d2fce8, {{54, 58, 38}, {100, 57, 38}, {26, 50, 38}, {20, 0, 26}, {20, 4, 13}, {26, 4, 8}}},
    {0x09d2fd68, {{4, 59, 38}, {20, 4, 8}, {26, 4, 13}, {40, 1, 26}}},
    {0x09d2fdc0, {{4, 47, 38}, {84, 47, 38}, {22, 0, 26}, {64, 1, 31}, {96, 0, 26}, {128, 1, 31}, {54, 4, 13}, {88, 3, 8}, {22, 18, 13}, {16, 22, 2}}},
    {0x09d2fe90, {{4, 86, 38}, {224, 59, 38}, {32, 1, 31}, {106, 16, 26}, {30, 3, 13}, {70, 4, 13}, {124, 14, 50}, {128, 14, 46}}},
    {0x09d2ff38, {{4, 99, 38}, {70, 50, 38}, {74, 1, 26}, {110, 1, 31}, {132, 1, 26}, {98, 3, 13}, {128, 4, 8}, {48, 14, 50}, {52, 14, 46}, {108, 23, 2}}},
    {0x09d30008, {{64, 76, 38}, {6, 32, 38}, {74, 24, 38}, {30, 14, 50}, {34, 14, 46}, {64, 0, 26}, {70, 2, 31}, {138, 0, 26}, {156, 0, 31}}},
    {0x09d300c4, {{4, 32, 38}, {2, 12, 50}, {6, 12, 46}, {48, 11, 50}, {52, 11, 46}, {108, 11, 50}, {112, 11, 46}}},
    {0x09d301a8, {{22, 76, 38}, {18, 24, 38}, {6, 14, 50}, {10, 14, 46}}},
    {0x09d30200, {{18, 14, 50}, {22, 14, 46}}},
    {0x09d30230, {{20, 14, 50}, {24, 14, 46}}},
    {0x09d30260, {{4, 37, 38}, {54, 35, 38}, {2, 14, 50}, {6, 14, 46}, {42, 11, 50}, {46, 11, 46}, {58, 60, 31}, {62, 9, 31}}},
    {0x09d30308, {{4, 38, 38}, {50, 39, 38}, {2, 14, 50}, {6, 14, 46}, {42, 15, 50}, {46, 15, 46}, {48, 21, 17}, {56, 9, 17}}},
    {0x09d303b0, {{4, 71, 38}, {50, 35, 38}, {2, 10, 50}, {6, 10, 46}, {42, 15, 50}, {46, 15, 46}}},
    {0x09d30430, {{4, 49, 38}, {40, 39, 38}, {48, 21, 31}, {72, 21, 17}, {22, 0, 26}, {118, 2, 31}, {126, 0, 26}, {18, 3, 8}, {60, 5, 8}, {70, 5, 13}, {122, 3, 8}, {128, 3, 13}}},
    {0x09d30528, {{4, 49, 38}, {40, 39, 38}, {48, 21, 26}, {72, 21, 17}, {22, 0, 31}, {118, 2, 26}, {126, 0, 31}, {18, 3, 13}, {60, 5, 13}, {70, 5, 8}, {122, 3, 13}, {128, 3, 8}}},
    {0x09d30620, {{4, 38, 38}, {44, 40, 38}, {36, 20, 37}, {2, 13, 50}, {6, 13, 46}, {42, 15, 50}, {46, 15, 46}, {128, 12, 50}, {132, 12, 46}, {56, 22, 2}}},
    {0x09d306f0, {{4, 83, 38}, {56, 35, 38}, {4, 22, 2}, {14, 0, 31}, {22, 1, 26}, {20, 3, 13}, {88, 4, 8}}},
    {0x09d30784, {{4, 84, 38}, {28, 7, 38}, {14, 2, 26}, {98, 0, 26}, {20, 2, 31}, {92, 0, 31}, {82, 3, 13}, {104, 3, 8}, {22, 14, 46}, {26, 14, 50}, {28, 22, 2}}},
    {0x09d30868, {{4, 83, 38}, {14, 13, 46}, {18, 13, 50}, {58, 11, 46}, {62, 11, 50}, {110, 11, 46}, {114, 11, 50}}},
    {0x09d308fc, {{6, 84, 38}, {6, 12, 46}, {10, 12, 50}}},
    {0x09d30940, {{6, 83, 38}, {8, 9, 37}, {24, 7, 2}, {26, 15, 50}, {20, 23, 2}}},
    {0x09d309ac, {{24, 87, 38}, {38, 16, 38}, {26, 23, 38}}},
    {0x09d309f0, {{4, 22, 38}, {2, 18, 26}, {22, 0, 26}, {90, 0, 26}, {58, 2, 31}, {86, 3, 8}, {98, 3, 13}}},
    {0x09d30a84, {{4, 85, 38}, {218, 47, 38}, {282, 46, 38}, {366, 44, 38}, {96, 23, 2}, {192, 22, 2}, {282, 23, 2}, {30, 0, 31}, {44, 1, 26}, {12, 3, 8}, {28, 4, 13}, {400, 16, 13}, {412, 7, 2}, {438, 7, 37}}},
    {0x09d30ba4, {{12, 88, 38}, {12, 22, 38}, {26, 18, 26}}},
    {0x09d30be8, {{30, 79, 38}, {30, 22, 38}, {22, 13, 46}, {26, 13, 50}}},
    {0x09d30c40, {{4, 86, 38}, {70, 23, 2}, {266, 59, 38}, {20, 0, 26}, {156, 18, 26}, {58, 18, 13}, {160, 16, 2}, {184, 7, 2}, {48, 14, 46}, {52, 14, 50}}},
    {0x09d30d10, {{4, 85, 38}, {4, 46, 38}, {24, 23, 38}, {16, 13, 46}, {20, 13, 50}, {64, 12, 46}, {68, 12, 50}, {136, 14, 50}, {88, 3, 13}, {110, 18, 8}, {134, 7, 2}, {150, 5, 37}}},
    {0x09d30e08, {{4, 83, 38}, {10, 22, 38}, {56, 7, 2}, {76, 5, 37}, {8, 13, 46}, {12, 13, 50}}},
    {0x09d30e88, {{4, 50, 38}, {12, 23, 38}, {4, 14, 50}, {86, 14, 46}, {90, 14, 50}, {122, 0, 26}, {138, 0, 31}, {84, 4, 8}, {128, 4, 8}, {94, 4, 13}, {138, 0, 13}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    dispatch(1001, c.entry);
    std::vector<Cue> want;
    // Widens a three-number row to the recorder's form, with reach 0 and zeros in the last three
    // fields, so a reach cue made by one of these cases would fail the comparison.
    for (const Plain& p : c.cues) want.push_back({0, p.frame, p.sound, p.joint, 0, 0, 0});
    EXPECT_EQ(cues, want);
  }
}

TEST_F(Em54CueSwitchATest, TheTwoListCaseChoosesByTheActionPair) {
  struct Case {
    u32 group, number;
    std::vector<Cue> cues;
  };
  // The list for action set 1, number 18. It has eight cues where the other has seven, and both
  // share the three cues on frames 16, 30 and 20.
  const std::vector<Cue> FIRST = {{0, 44, 76, 38, 0, 0, 0}, {0, 6, 32, 38, 0, 0, 0}, {0, 54, 24, 38, 0, 0, 0},
                                  {0, 16, 0, 31, 0, 0, 0}, {0, 30, 1, 26, 0, 0, 0}, {0, 20, 4, 8, 0, 0, 0},
                                  {0, 40, 13, 46, 0, 0, 0}, {0, 44, 13, 50, 0, 0, 0}};
  const std::vector<Cue> SECOND = {{0, 4, 49, 38, 0, 0, 0}, {0, 40, 35, 38, 0, 0, 0}, {0, 16, 0, 31, 0, 0, 0},
                                   {0, 30, 1, 26, 0, 0, 0}, {0, 20, 4, 8, 0, 0, 0}, {0, 40, 15, 46, 0, 0, 0},
                                   {0, 44, 15, 50, 0, 0, 0}};
  // After the matching pair, (1, 17) breaks the number alone and (2, 18) breaks the set alone, so
  // a test of just one of the two bytes would fail here. (0, 0) breaks both.
  const Case CASES[] = {{1, 18, FIRST}, {1, 17, SECOND}, {2, 18, SECOND}, {0, 0, SECOND}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.group << "," << c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    // Motion 1030 uses table slot 29, so this run also shows that the dispatcher scales its index:
    // the word is read at offset 116.
    dispatch(1030, 0x09d2f790);
    EXPECT_EQ(cues, c.cues);
  }
}

TEST_F(Em54CueSwitchATest, TheDispatchersRangeAndBank) {
  // The two ends of the range; the case at 0x09d30200 makes exactly two cues, so the size alone
  // shows that it ran.
  for (u32 motion : {1001u, 1075u}) {
    dispatch(motion, 0x09d30200);
    EXPECT_EQ(cues.size(), 2u);
  }
  // 1000 and 1076 are one step outside the range. 0x8001 is out of range whether the halfword is
  // read as signed (-32767) or unsigned (32769), and dispatch leaves the table untouched for all
  // four numbers.
  for (u32 motion : {1000u, 1076u, 0u, 0x8001u}) {
    SCOPED_TRACE(motion);
    dispatch(motion, 0);
    EXPECT_TRUE(cues.empty());
  }
  // The bank recorder returned 0xBA4C, so finding it here shows the earlier dispatches stored that
  // result in the actor.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 0xBA4Cu);
  // A value the recorder never returns, so if it is still there after the next dispatch, the bank
  // word was left alone.
  psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 7);
  in_area = 0x100;  // only the low byte counts
  dispatch(1002, 0x09d30200);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), 7u);
  EXPECT_EQ(cues.size(), 2u);  // the case still runs
}

TEST_F(Em54CueSwitchATest, ACaseResumedAfterItsSecondCall) {
  // 0x09d2fc04's second call returns to its entry + 40: the last nine cues follow
  dispatch(1010, 0x09d2fc04 + 40);
  // The full list of this case has eleven cues and the two before the resume point are gone.
  // ASSERT rather than EXPECT, since the lines below index up to element 8 and must not run on a
  // shorter vector.
  ASSERT_EQ(cues.size(), 9u);
  EXPECT_EQ(cues[0], (Cue{0, 4, 22, 2, 0, 0, 0}));
  EXPECT_EQ(cues[8], (Cue{0, 132, 4, 13, 0, 0, 0}));
}

// Covers the step that runs before either switch: it copies the actor's current motion number into
// the work block and then picks the switch by the kind byte, 64 and 65 going to the second switch
// and 54 to the first.
TEST_F(Em54CueSwitchATest, TheStepCopiesTheMotionAndChoosesTheSwitch) {
  fake_fn(em::em54_cue_switch_b::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + EM54_MONSTER_WORK_BLOCK);
  });
  for (u32 kind : {64u, 65u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1040);
    // A stale copy, one below the actor's motion number. Only a step that refreshes the copy
    // itself can make the check for 1040 pass.
    psp_store_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64, 1039);
    reg(R_A0) = ACTOR;
    call(em::em54_motion_sound_update::address);
    EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64), 1040u);
  }
  EXPECT_EQ(calls(em::em54_cue_switch_b::address), 2u);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 54);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
  // The table word is written by hand because dispatch would also write the work block's motion
  // number, and that copy is the very thing under test here.
  psp_store_u32(EM54_CUE_CASES_A, 0x09d30230);
  cues.clear();
  reg(R_A0) = ACTOR;
  call(em::em54_motion_sound_update::address);
  EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_WORK_BLOCK + 64), 1001u);  // the new motion plays at once
  EXPECT_EQ(cues, (std::vector<Cue>{{0, 20, 14, 50, 0, 0, 0}, {0, 24, 14, 46, 0, 0, 0}}));
  // Still two, both from kinds 64 and 65: kind 54 did not reach the second switch.
  EXPECT_EQ(calls(em::em54_cue_switch_b::address), 2u);
}

TEST_F(Em54CueSwitchATest, TheFrameCuedJointSound) {
  bool crossed = true;
  f32 tested = 0;
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    // f12 carries the first float argument, so this is the frame the routine asks the animator
    // about after any scaling by speed.
    tested = guest_regs.f[12];
    reg(R_V0) = crossed ? 1 : 0;
  });
  // 0xFFFF marks that no sound was played; no row below expects it.
  u32 played = 0xFFFF;
  fake_fn(gt::actor_joint_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A3), 0u);
    played = reg(R_A1);
    // A marker result, so that the check on v0 after the call proves the joint sound's return
    // value is passed through to the caller.
    reg(R_V0) = 0x5A;
  });
  struct Case {
    f32 speed;
    u32 frame;
    f32 tested;
    u32 floor, joint, cue, played;
  };
  // The first four rows are about speed: frame 2 is multiplied by it (2 * 1.5 = 3, 2 * 0.5 = 1),
  // while frame 4 at speed 1.5 is tested as 4. The rest are about the raise by 100 when the floor
  // byte is 1: at joints 26, 13 and 8 cues 1, 5 and 22 become 101, 105 and 122, but 6 and 21 stay.
  // Joint 38 or floor 2 leaves cue 1 as it is, and 0xFFFFFFFF wraps to 99.
  const Case CASES[] = {
      {1.0f, 2, 2.0f, 0, 38, 1, 1},    {1.5f, 2, 3.0f, 0, 38, 1, 1},     {1.5f, 4, 4.0f, 0, 38, 1, 1},
      {0.5f, 2, 1.0f, 0, 38, 1, 1},    {1.0f, 10, 10.0f, 1, 26, 1, 101}, {1.0f, 10, 10.0f, 1, 13, 5, 105},
      {1.0f, 10, 10.0f, 1, 31, 6, 6},  {1.0f, 10, 10.0f, 1, 8, 21, 21},  {1.0f, 10, 10.0f, 1, 26, 22, 122},
      {1.0f, 10, 10.0f, 1, 38, 1, 1},  {1.0f, 10, 10.0f, 2, 13, 1, 1},   {1.0f, 10, 10.0f, 1, 8, 0xFFFFFFFF, 99},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.frame << " " << c.joint << " " << c.cue);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, c.speed);
    psp_store_u8(ACTOR + EM54_MONSTER_WORK_BLOCK + 7, c.floor);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.frame;
    reg(R_A2) = c.cue;
    reg(R_A3) = c.joint;
    call(em::em54_motion_frame_sound::address);
    // Exact float equality is fine for these values, since all the speeds, frames and products are
    // exactly representable.
    EXPECT_EQ(tested, c.tested);
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(reg(R_V0), 0x5Au);
  }
  // With the frame not passed, the joint sound must not be called and v0 must be 0. The cue and
  // joint registers are not set again, as the routine should leave before they matter.
  crossed = false;
  played = 0xFFFF;
  reg(R_A0) = ACTOR;
  reg(R_A1) = 5;
  call(em::em54_motion_frame_sound::address);
  EXPECT_EQ(played, 0xFFFFu);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
