/*
 * Runs three guest routines of the P actor against faked neighbours: the motion events, the
 * material group and the joint pose. The base fixture plants an actor and global pointers in guest
 * memory, and the fakes for the motion events check their arguments and add a line to a shared
 * log, so a test compares the order of calls as text. The fixture's fields steer which frame tests
 * pass, and a test sets them before it runs a motion code. The material tests build on that
 * fixture and read colours back from memory; the pose test reads back matrix rows.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GS = 0x08C60000;
constexpr u32 WORK = 0x08C62000;
constexpr u32 BLOCK = 0x08C64000;
constexpr u32 MATERIALS = 0x08C66000;
constexpr u32 LIST = 0x08C68000;

// Each motion's calls with every frame test passing (the first of alternative frames wins), the
// periodic window open on a counter of 0 and random draws of 1.
struct Events {
  u32 code;
  Lines calls;
};
// A frame test that passes ends its list of alternatives, so this table shows the first frame of
// each cue; later ones, such as 78 after 30 in motion 1004, appear in the tests that make the
// first fail. For motion 1005 frame 30 lies past 2 and short of 78, so both questions are asked
// and the spawn follows. A draw of 1 gives motion 1122 the size 1 x 0.0005 + 8 = 8.0005.
const Events EVENTS[] = {
    {1001, {"pose 3", "slots"}},
    {1003, {"pose 1", "window 2", "task 2", "window 50", "task 3", "window 120", "task 4", "slots"}},
    {1004, {"pose 0", "window 22", "task 19", "window 16", "task 20", "window 30", "task 21", "window 18", "class0d 26 3 4", "window 42", "class0d 20 3 4", "slots"}},
    {1005, {"pose 1", "window 2", "task 5", "window 30", "task 6", "reached 2", "reached 78", "class14 26 1 1", "slots"}},
    {1006, {"pose 1", "window 30", "task 7", "window 2", "task 8", "reached 2", "reached 78", "class14 26 0 1", "slots"}},
    {1010, {"pose 1", "window 42", "task 17", "window 2", "task 18", "window 74", "task 18", "slots"}},
    {1011, {"pose 1", "slots"}},
    {1018, {"pose 1", "window 42", "class14 1 0 1", "slots"}},
    {1019, {"pose 1", "window 2", "task 13", "window 16", "point11", "slots"}},
    {1025, {"pose 3", "slots"}},
    {1031, {"phase 48", "slots"}},
    {1034, {"pose 3", "phase 32", "slots"}},
    {1036, {"pose 3", "window 50", "task 1", "slots"}},
    {1037, {"pose 3", "slots"}},
    {1038, {"pose 3", "window 148", "task 15", "phase 16", "window 156", "class14 0 0 1", "slots"}},
    {1043, {"pose 1", "window 30", "task 16", "reached 6", "reached 38", "class14 26 1 1", "slots"}},
    {1047, {"pose 1", "window 66", "task 25", "slots"}},
    {1060, {"pose 1", "window 44", "class0d 27 7 1", "window 62", "class0d 22 7 1", "window 80", "class14 1 128 0.5", "slots"}},
    {1061, {"window 24", "class0d 26 7 1", "slots"}},
    {1062, {"pose 3", "slots"}},
    {1063, {"pose 1", "slots"}},
    {1064, {"pose 1", "slots"}},
    {1066, {"pose 1", "window 268", "class14 0 0 0.9", "slots"}},
    {1067, {"pose 1", "slots"}},
    {1068, {"pose 0", "window 50", "class14 0 0 0.8", "slots"}},
    {1069, {"pose 1", "window 26", "class14 18 128 1", "slots"}},
    {1070, {"pose 3", "window 16", "class0d 2 6 4", "slots"}},
    {1071, {"pose 3", "slots"}},
    {1074, {"pose 1", "window 26", "class14 18 129 1", "slots"}},
    {1075, {"pose 3", "window 16", "class0d 2 6 4", "slots"}},
    {1076, {"pose 3", "slots"}},
    {1095, {"pose 1", "slots"}},
    {1096, {"pose 1", "slots"}},
    {1100, {"pose 0", "slots"}},
    {1101, {"pose 0", "slots"}},
    {1102, {"pose 0", "slots"}},
    {1103, {"pose 0", "window 10", "task 26", "slots"}},
    {1104, {"pose 0", "slots"}},
    {1105, {"pose 0", "slots"}},
    {1106, {"pose 0", "slots"}},
    {1107, {"pose 0", "slots"}},
    {1108, {"pose 0", "window 10", "task 14", "slots"}},
    {1111, {"pose 0", "slots"}},
    {1112, {"pose 0", "camera 26 3", "window 26", "task 29", "slots"}},
    {1113, {"window 28", "task 27", "pose 0", "slots"}},
    {1114, {"pose 0", "slots"}},
    {1115, {"pose 0", "slots"}},
    {1116, {"pose 0", "slots"}},
    {1117, {"pose 0", "slots"}},
    {1119, {"pose 0", "window 2", "task 24", "slots"}},
    {1120, {"pose 0", "slots"}},
    {1121, {"pose 0", "window 10", "class14 0 137 0.7", "slots"}},
    {1122, {"pose 0", "window 2", "task 23", "window 24", "random", "class0d 6 3 8.0005", "window 10", "random", "class0d 12 3 8.0005", "slots"}},
    {1124, {"pose 0", "slots"}},
    {1126, {"pose 3", "slots"}},
    {1127, {"pose 0", "window 42", "class0d 2 6 4", "slots"}},
    {1128, {"pose 3", "window 42", "class0d 2 6 4", "slots"}},
    {1129, {"pose 3", "window 46", "class0d 2 6 4", "slots"}},
    {1130, {"pose 0", "slots"}},
    {1131, {"pose 0", "slots"}},
    {1132, {"pose 0", "slots"}},
    {1133, {"pose 0", "window 6", "class0d 2 3 7", "slots"}},
    {1134, {"pose 0", "window 2", "task 28", "slots"}},
    {1135, {"pose 0", "slots"}},
    {1136, {"pose 0", "window 60", "task 22", "slots"}},
};


// The log is the result under test: a fake adds its line at the moment of the call, so a changed
// order fails just like a missing call. The fields crossed, at_frame and draw decide the branches
// and carry over from one run to the next within a test.
class ResidentPModelTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WORK);
    // A speed of 1.0 keeps the speed-dependent cue at frame 2, and bit 0x20 at +1592 lets the
    // periodic spawns through. Tests that need the other branch overwrite these after the set-up.
    psp_store_float(ACTOR + 1200, 1.0f);
    psp_store_u32(ACTOR + 1592, 0x20);
    actor_fake(gt::actor_set_pose_mode::address, [this] { log.push_back("pose " + num(reg(R_A1))); });
    actor_fake(gt::actor_spawn_task_object_19_24::address, [this] { log.push_back("task " + num(reg(R_A1))); });
    actor_fake(gt::actor_joint_slots_step::address, [this] { log.push_back("slots"); });
    actor_fake(gt::actor_spawn_point11::address, [this] { log.push_back("point11"); });
    actor_fake(gt::actor_frame_camera_request::address,
               [this] { log.push_back("camera " + num(reg(R_A1)) + " " + num(reg(R_A2))); });
    actor_fake(gs::spawn_class0d_at_entity_scaled::address, [this] {
      log.push_back("class0d " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + fnum(guest_regs.f[12]));
    });
    actor_fake(gs::spawn_class14_at_entity_point::address, [this] {
      log.push_back("class14 " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + fnum(guest_regs.f[12]));
    });
    // The vector in a2 lives on the guest stack, so its distance from sp is logged in place of an
    // address. Motions 1031, 1034 and 1038 pass the same (0, 10, 200) from offsets 48, 32 and 16,
    // and the log tells the slots apart.
    actor_fake(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      const u32 v = reg(R_A2);
      EXPECT_EQ(psp_load_float(v), 0.0f);
      EXPECT_EQ(psp_load_float(v + 4), 10.0f);
      EXPECT_EQ(psp_load_float(v + 8), 200.0f);
      log.push_back("phase " + num(v - reg(R_SP)));
    });
    // The frame is logged before the answer is chosen, so a window that does not pass still leaves
    // its line and the log shows which alternatives were asked.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("window " + fnum(guest_regs.f[12]));
      reg(R_V0) = crossing(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("reached " + fnum(guest_regs.f[12]));
      // Bit 0x100 is set in both answers, so a caller that tested the whole word for non-zero
      // would take every frame as reached.
      reg(R_V0) = guest_regs.f[12] <= at_frame ? 0x100 | 1 : 0x100;  // the low byte answers
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("random");
      // The draw is handed out before it is stepped, so the first call gets exactly the value the
      // test set.
      reg(R_V0) = draw;
      draw += draw_step;
    });
  }
  void actor_fake(u32 address, std::function<void()> body) {
    fake_fn(address, [this, body] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      body();
    });
  }
  // The signed cast prints a register holding 0xFFFFFFFF as -1 rather than 4294967295.
  static std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // The %g format keeps six significant digits and drops trailing zeros, so 1.0f prints as 1 and
  // 8.0005f in full, which is how the expected lines are written.
  static std::string fnum(f32 f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
  }
  // Frames are compared exactly. That works because the cues are whole numbers and the scaled
  // ones, 2 x 0.5 and 2 x 1.5, are exact in binary.
  bool crossing(f32 f) const {
    if (crossed.empty()) return true;
    for (const f32 c : crossed) {
      if (c == f) return true;
    }
    return false;
  }
  // Clears the log but not crossed, at_frame or draw, so a test sets those first. The motion code
  // goes in as the halfword at +804.
  void events_at(u32 code) {
    log.clear();
    psp_store_u16(ACTOR + 804, code);
    reg(R_A0) = ACTOR;
    run(gt::resident_p_motion_events::address);
  }
  Lines log;
  std::vector<f32> crossed;  // empty: every frame passes
  f32 at_frame = 30.0f;  // inside both periodic windows (2-78 and 6-38)
  u32 draw = 1, draw_step = 0;
};

TEST_F(ResidentPModelTest, EveryMotionRunsItsEventList) {
  for (const Events& e : EVENTS) {
    draw = 1;
    events_at(e.code);
    EXPECT_EQ(log, e.calls) << e.code;
    // Nothing here resets +1940 between runs, so the routine has to store each new code itself for
    // this to hold.
    EXPECT_EQ(psp_load_u16(ACTOR + 1940), e.code);
  }
  // Codes without a list of their own, some of them in gaps between listed ones such as 1002 and
  // 1007, must still step the joint slots once and record the code.
  for (const u32 code : {1002u, 1007u, 1009u, 1017u, 1032u, 1033u, 1048u, 1059u, 1118u, 1137u, 1138u, 0u, 1000u}) {
    events_at(code);
    EXPECT_EQ(log, Lines{"slots"}) << code;
    EXPECT_EQ(psp_load_u16(ACTOR + 1940), code);
  }
}

// The cue at frame 2 is asked for at 2 x the speed at +1200, here 1 and then 3, while 50 and 120
// stay as they are. The alternatives of one cue are asked in order until one passes, and its spawn
// then runs once.
TEST_F(ResidentPModelTest, FrameTwoFollowsTheSpeedAndAlternativesFireOnce) {
  psp_store_float(ACTOR + 1200, 0.5f);
  crossed = {1.0f};
  events_at(1003);
  EXPECT_EQ(log, (Lines{"pose 1", "window 1", "task 2", "window 50", "window 120", "slots"}));
  psp_store_float(ACTOR + 1200, 1.5f);
  crossed = {3.0f, 50.0f};
  events_at(1003);
  EXPECT_EQ(log, (Lines{"pose 1", "window 3", "task 2", "window 50", "task 3", "window 120", "slots"}));
  // 1004: 16 and 56 would both pass: task 20 once, 102 not tested.
  crossed = {16.0f, 56.0f};
  events_at(1004);
  EXPECT_EQ(log, (Lines{"pose 0", "window 22", "window 16", "task 20", "window 30", "window 78", "window 18",
                        "window 66", "window 42", "window 90", "slots"}));
  // With 102 alone passing, the first two alternatives fail and the third still spawns task 20,
  // before the next cue asks for frame 30.
  crossed = {102.0f};
  events_at(1004);
  EXPECT_EQ(log, (Lines{"pose 0", "window 22", "window 16", "window 56", "window 102", "task 20", "window 30",
                        "window 78", "window 18", "window 66", "window 42", "window 90", "slots"}));
}

// The spawn of motion 1005 has three gates. The window runs from 2 up to but not including 78: at
// frame 1 the first question fails and 78 is not asked, and at 78 the second one closes it.
// Counter 8 lets the spawn through and 9 does not, though both frame questions are asked either
// way.
TEST_F(ResidentPModelTest, PeriodicSpawnsNeedTheFlagTheWindowAndTheCounter) {
  crossed = {999.0f};  // no frame cue passes
  struct Case {
    u32 flags, tick;
    f32 at;
    bool spawns, asks_hi;
  };
  // The last case, 0xFFFFFFDF, has every bit but 0x20 set, so code that tested the whole flag word
  // would show up as an extra "reached" line.
  for (const Case& c : {Case{0x20, 8, 40.0f, true, true}, Case{0x20, 9, 40.0f, false, true},
                        Case{0x20, 8, 78.0f, false, true}, Case{0x20, 8, 1.0f, false, false},
                        Case{0xFFFFFFDF, 8, 40.0f, false, false}}) {
    psp_store_u32(ACTOR + 1592, c.flags);
    psp_store_u16(GS + 28, c.tick);
    at_frame = c.at;
    events_at(1005);
    Lines e{"pose 1", "window 2", "window 30"};
    if ((c.flags & 0x20) != 0) e.push_back("reached 2");
    if (c.asks_hi) e.push_back("reached 78");
    if (c.spawns) e.push_back("class14 26 1 1");
    e.push_back("slots");
    EXPECT_EQ(log, e) << c.flags << " " << c.tick << " " << c.at;
  }
}

// The same rule with the bounds 6 and 38: frame 5 stops at the first question, while 37 has
// reached 6 but not 38 and so spawns.
TEST_F(ResidentPModelTest, PeriodicWindowOfMotion1043) {
  crossed = {999.0f};
  psp_store_u16(GS + 28, 4);
  at_frame = 5.0f;  // before frame 6: the window is not open
  events_at(1043);
  EXPECT_EQ(log, (Lines{"pose 1", "window 30", "reached 6", "slots"}));
  at_frame = 37.0f;
  events_at(1043);
  EXPECT_EQ(log, (Lines{"pose 1", "window 30", "reached 6", "reached 38", "class14 26 1 1", "slots"}));
  at_frame = 1.0f;  // 1006's window opens at frame 2
  events_at(1006);
  EXPECT_EQ(log, (Lines{"pose 1", "window 30", "window 2", "reached 2", "slots"}));
}

// The spawn needs +516 to be at most 1000 above +716: with 100 there, 1100 passes and 1100.5 does
// not. NaN must not spawn, so the comparison has to be one that is false for unordered values; a
// negated greater-than would let NaN through.
TEST_F(ResidentPModelTest, GroundTestOfMotion1018) {
  // Letting the second alternative pass, and not 42, shows that the height also guards the later
  // frame.
  crossed = {102.0f};
  struct Case {
    f32 y;
    bool spawns;
  };
  for (const Case& c : {Case{1100.0f, true}, Case{1100.5f, false}, Case{-5.0f, true}, Case{NAN, false}}) {
    psp_store_float(ACTOR + 516, c.y);
    psp_store_float(ACTOR + 716, 100.0f);
    events_at(1018);
    Lines e{"pose 1", "window 42", "window 102"};
    if (c.spawns) e.push_back("class14 1 0 1");
    e.push_back("slots");
    EXPECT_EQ(log, e) << c.y;
  }
}

// Each size takes a draw of its own. One draw shared by both spawns would give 8.5115 twice, and
// without the mask the second would be 1024 x 0.0005 + 8 = 8.512.
TEST_F(ResidentPModelTest, RandomSizesOfMotion1122) {
  crossed = {24.0f, 10.0f};
  draw = 1023;
  draw_step = 1;
  events_at(1122);
  EXPECT_EQ(log, (Lines{"pose 0", "window 2", "window 24", "random", "class0d 6 3 8.5115", "window 10", "random",
                        "class0d 12 3 8", "slots"}));  // 1023 x 0.0005 + 8, then 1024 & 1023 = 0
}

// ---- material groups ----

class MaterialGroupTest : public ResidentPModelTest {
 protected:
  void SetUp() override {
    ResidentPModelTest::SetUp();
    psp_store_u32(ACTOR + 80, BLOCK);
    psp_store_u32(ACTOR + 88, MATERIALS);
    // This byte becomes the alpha of a shown material. 0x77 differs from 0 (hidden) and from 0x11
    // (the fill, not written), so the three outcomes can be told apart.
    psp_store_u8(ACTOR + 560, 0x77);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), group);
      // Read as a whole word the count would be 0x308 = 776 and the routine would run far past the
      // eight list entries.
      reg(R_V0) = 0x300 | count;  // the low byte counts
    });
    fake_fn(eb::model_record_halfword18::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // Position p names material 10 - p.
    for (u32 p = 0; p < 8; ++p) psp_store_u8(LIST + p, 10 - p);
  }
  // The group goes in as 16 bits but both record lookups must receive it sign-extended, so 0xFFFF
  // arrives as 0xFFFFFFFF. The refill gives each material the bytes 0x44, 0x33, 0x22 and the alpha
  // 0x11 in memory order, so no result leaks from an earlier run.
  void apply(u32 g) {
    group = (g & 0x8000) != 0 ? (g | 0xFFFF0000) : g;  // handed on sign-extended
    for (u32 m = 0; m < 16; ++m) psp_store_u32(MATERIALS + 16 * m, 0x11223344);
    reg(R_A0) = ACTOR;
    reg(R_A1) = g;
    run(gt::resident_p_apply_material_group::address);
  }
  // Goes from position to material through the reversed list, so position 0 is material 10 and
  // position 7 is material 3.
  u32 alpha(u32 p) { return psp_load_u8(MATERIALS + 16 * (10 - p) + 3); }
  u32 group = 0, count = 8;
};

// In group 0 position 2 is hidden in each row, and the state at +1410 adds position 3 for 1,
// positions 5 and 6 for 2, and all three for 3. Group 1 hides position 2 when +696 is 0 and
// nothing when it is 1. Group 4 hides position 0 in state 1 but not in state 2.
TEST_F(MaterialGroupTest, HidingRuleByGroupAndPosition) {
  struct Case {
    u32 group, marks, state;
    std::vector<u32> hidden;
  };
  const Case cases[] = {
      {0, 1, 0, {2}},           {0, 0, 3, {2, 3, 5, 6}}, {0, 0, 1, {2, 3}}, {0, 1, 2, {2, 5, 6}},
      {1, 0, 0, {2}},           {1, 1, 0, {}},           {2, 1, 5, {2}},    {3, 0, 3, {}},
      {4, 0, 1, {0}},           {4, 0, 2, {}},           {5, 0, 0, {}},     {0xFFFF, 0, 0, {}},
  };
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + 696, c.marks);
    psp_store_u8(ACTOR + 1410, c.state);
    apply(c.group);
    for (u32 p = 0; p < 8; ++p) {
      bool hidden = false;
      for (const u32 h : c.hidden) hidden = hidden || h == p;
      EXPECT_EQ(alpha(p), hidden ? 0u : 0x77u) << c.group << " " << c.marks << " " << c.state << " " << p;
    }
  }
}

TEST_F(MaterialGroupTest, Kind8TakesTheFixedColour) {
  for (const u32 kind : {8u, 9u}) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(ACTOR + 696, 1);
    apply(3);
    for (u32 p = 0; p < 8; ++p) {
      const u32 m = MATERIALS + 16 * (10 - p);
      EXPECT_EQ(psp_load_u8(m), kind == 8 ? 101u : 0x44u);
      EXPECT_EQ(psp_load_u8(m + 1), kind == 8 ? 96u : 0x33u);
      EXPECT_EQ(psp_load_u8(m + 2), kind == 8 ? 65u : 0x22u);
    }
    // The list covers materials 10 down to 3, so material 2 lies just past its end and must keep
    // the fill.
    EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 2), 0x11223344u) << "outside the group";
  }
  count = 0;  // no materials: nothing written
  apply(3);
  EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 10), 0x11223344u);
  // The list still names eight materials, so the untouched alpha of material 9, position 1, shows
  // that the count ends the loop.
  count = 1;
  apply(3);
  EXPECT_EQ(alpha(0), 0x77u);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 3), 0x11u);
}

// ---- the joint pose ----

TEST_F(ResidentPModelTest, PoseJointsTurnAboutXThenY) {
  constexpr u32 JOINTS = 0x08C70000;
  psp_store_u32(ACTOR + 400, JOINTS);
  std::vector<u32> reset;
  fake_fn(eb::joint_set_vec400::address, [&] {
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
    // Dividing by the 592-byte stride turns the address back into a joint number, so the order of
    // the resets can be compared.
    reset.push_back((reg(R_A0) - JOINTS) / 592);
  });
  auto row = [&](u32 joint, u32 r) { return JOINTS + 592 * joint + 336 + 16 * r; };
  auto put = [&](u32 joint, u32 r, f32 x, f32 y, f32 z) {
    psp_store_float(row(joint, r), x);
    psp_store_float(row(joint, r) + 4, y);
    psp_store_float(row(joint, r) + 8, z);
    // The 9 in the fourth float shows which rows the turn clears: rows 0 to 2 end at 0.0 and row 3
    // keeps it.
    psp_store_float(row(joint, r) + 12, 9.0f);
  };
  // Rows 0 to 2 start as the unit axes, so each one reads afterwards as the image of its axis.
  for (const u32 j : {37u, 38u, 39u, 16u}) {
    put(j, 0, 1.0f, 0.0f, 0.0f);
    put(j, 1, 0.0f, 1.0f, 0.0f);
    put(j, 2, 0.0f, 0.0f, 1.0f);
    put(j, 3, 5.0f, 6.0f, 7.0f);
  }
  // 16384 of 65536 is 90 degrees. The angles are X, Y pairs of halfwords from +2030 in the order
  // 37, 38, 39, 16, so joint 38's Y is at 2030 + 4 + 2 = 2036 and joint 16's pair is at 2042 and
  // 2044.
  psp_store_u16(ACTOR + 2030, 16384);  // joint 37: a quarter turn about X
  psp_store_u16(ACTOR + 2036, 16384);  // joint 38: a quarter turn about Y
  reg(R_A0) = ACTOR;
  run(gt::resident_p_pose_joints::address);
  EXPECT_EQ(reset, (std::vector<u32>{37, 38, 39, 16}));
  // The angle passes through radians and back to quarter turns in single precision, so the rows
  // are compared with a small tolerance.
  auto near = [&](u32 joint, u32 r, f32 x, f32 y, f32 z) {
    EXPECT_NEAR(psp_load_float(row(joint, r)), x, 1e-6) << joint << " " << r;
    EXPECT_NEAR(psp_load_float(row(joint, r) + 4), y, 1e-6) << joint << " " << r;
    EXPECT_NEAR(psp_load_float(row(joint, r) + 8), z, 1e-6) << joint << " " << r;
  };
  near(37, 1, 0.0f, 0.0f, 1.0f);   // (0, 1, 0) about X
  near(37, 2, 0.0f, -1.0f, 0.0f);
  near(37, 0, 1.0f, 0.0f, 0.0f);
  near(38, 0, 0.0f, 0.0f, -1.0f);  // (1, 0, 0) about Y
  near(38, 2, 1.0f, 0.0f, 0.0f);
  near(39, 1, 0.0f, 1.0f, 0.0f);   // no angle: unchanged
  for (const u32 j : {37u, 38u, 39u, 16u}) {
    for (u32 r = 0; r < 3; ++r) EXPECT_EQ(psp_load_float(row(j, r) + 12), 0.0f) << j << " " << r;
    EXPECT_EQ(psp_load_float(row(j, 3)), 5.0f);  // the translation is left
    EXPECT_EQ(psp_load_float(row(j, 3) + 12), 9.0f);
  }
  // Y after X: joint 16 with both a quarter turn maps (0, 1, 0) to (1, 0, 0).
  put(16, 1, 0.0f, 1.0f, 0.0f);
  // The order shows in the result: X takes (0, 1, 0) to (0, 0, 1) and Y takes that to (1, 0, 0).
  // With Y first the row would not move until X, and would end at (0, 0, 1).
  psp_store_u16(ACTOR + 2042, 16384);
  psp_store_u16(ACTOR + 2044, 16384);
  reg(R_A0) = ACTOR;
  run(gt::resident_p_pose_joints::address);
  near(16, 1, 1.0f, 0.0f, 0.0f);
}

}  // namespace
