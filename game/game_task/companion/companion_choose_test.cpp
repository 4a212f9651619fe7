// The companion's action choice: leader watch, trail, requests, command cases, default case and
// the follow-up checks, with the real action setter.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses of the two actor records. The tests write fields by offset from them, so a
// leader field is set through LEADER directly and the tested code reaches it through the pointer
// at C + 4628.
constexpr u32 C = 0x08C00000, LEADER = 0x08C10000;
// A guest address used as a landmark: a fake is installed on it and the follow-up table points at
// it, so arriving there appears in the log as "continuation".
constexpr u32 CONTINUATION = 0x08C64000;

// Runs the real choice against guest memory with its callees replaced by logging fakes. Within one
// test the memory carries over from one choose() to the next, so many steps rely on counts,
// latches and requests left by earlier ones, and reordering them changes the expected values.
class CompanionChooseTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(C + 4628, LEADER);
    psp_store_u8(C + 645, 1);
    logged(eb::actor_flags_clear::address, "flags_clear", {});
    logged(eb::player_skill_slot_add::address, "skill_slot", {});
    answers(eb::object_sound_flags::address, "sound_flags", 0);
    logged(eb::voice_op_by_t0::address, "voice", {});
    // The answers of this fake and the next are read from the members at call time, so a test can
    // change point or mode after SetUp.
    logged(gt::area_point_find_nearest::address, "point", {R_A0}, [this] { return point; });
    logged(eb::byte46_kind_switch::address, "mode", {R_A1}, [this] { return mode; });
    // Answers from the word at C + 1740: 1 when it shares a bit with the mask in A1, else 0. The
    // command cases can therefore steer it by storing their effects there.
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), C);
      kit::reg(R_V0) = (psp_load_u32(C + 1740) & kit::reg(R_A1)) != 0 ? 1 : 0;
    });
    // The probe takes distance and height as floats in f12 and f13. Each call is logged, even when
    // the answer is 0, so tests can check which probes ran and in what order.
    fake_fn(eb::actor_floor_probe_ahead::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), C);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      const f32 d = guest_regs.f[12], h = guest_regs.f[13];
      log.push_back("probe " + std::to_string(static_cast<int>(d)) + " " + std::to_string(static_cast<int>(h)));
      kit::reg(R_V0) = (d == 85.0f && h == -300.0f && drop_300) || (d == 85.0f && h == -60.0f && drop_60) ||
                               (d == 0.0f && h == -60.0f && drop_feet)
                           ? 1
                           : 0;
    });
    exit_fake(CONTINUATION, "continuation");
    // One entry for each action from 0 to 45. Action 46 is the first past the end, which the last
    // check of FollowUpChecks uses.
    for (u32 a = 0; a < 46; ++a) psp_store_u32(FOLLOW_UP_TABLE + 4 * a, CONTINUATION);
    // The command cases as the command table names them.
    const u32 cases[31] = {0x09a75ee8, 0x09a75f28, 0x09a75f8c, 0x09a75fec, 0x09a7601c, 0x09a7604c, 0x09a760ac,
                           0x09a7610c, 0x09a7616c, 0x09a761cc, 0x09a76230, 0x09a76294, 0x09a762f8, 0x09a7635c,
                           0x09a76374};
    // Only 15 addresses are listed; the remaining elements are zero and become the last listed
    // address. Codes 14 to 30 thus share the default case, while 0 to 13 have their own.
    for (u32 i = 0; i < 31; ++i) psp_store_u32(COMPANION_CHOOSE_COMMAND_TABLE + 4 * i, cases[i] != 0 ? cases[i] : 0x09a76374);
    psp_store_u16(C + 5048, 1);  // no leader watch unless a test asks for it
  }
  // A continuation of the follow-up table takes the 48-byte frame down as the shared exit does.
  void exit_fake(u32 address, std::string name) {
    // The name is captured by value because the fake runs long after exit_fake has returned. Since
    // it replaces the tail of the function, it must restore what the prologue saved; otherwise the
    // run would return with wrong saved registers and a stack pointer 48 bytes too low.
    fake_fn(address, [this, name] {
      const u32 sp = kit::reg(R_SP);
      EXPECT_EQ(kit::reg(R_S1), C);
      log.push_back(name);
      kit::reg(R_RA) = psp_load_u32(sp + 28);
      const int saved[] = {R_S0, R_S1, R_S2, R_S3, R_S4};
      // S0 is at sp + 8 and S4 at sp + 24, directly below the return address at sp + 28.
      for (int i = 0; i < 5; ++i) kit::reg(saved[i]) = psp_load_u32(sp + 8 + 4 * i);
      kit::reg(R_SP) = sp + 48;
    });
  }
  // Passing 0xFF keeps the action already stored. The byte at C + 664 is preset to 9, a value no
  // expected action change leaves there, so a 9 afterwards means no new action was set, even if
  // the action number is the same.
  void choose(u32 action = 0xFF) {
    if (action != 0xFF) psp_store_u8(C + 665, action);
    psp_store_u8(C + 664, 9);
    log.clear();
    reg(R_A0) = C;
    run(gt::companion_choose_action::address);
  }
  u32 action() const { return psp_load_u8(C + 665); }
  u32 set() const { return psp_load_u8(C + 664); }
  std::string last() const { return log.empty() ? "" : log.back(); }

  u32 point = 1, mode = 0;
  bool drop_300 = false, drop_60 = false, drop_feet = false;
};

// Four requests are raised together and then removed or served one at a time, so each call reveals
// the next in rank: 34, 35, 33, 30.
TEST_F(CompanionChooseTest, RequestsInTheirOrder) {
  psp_store_u16(C + 1112, 1);
  psp_store_u16(C + 1094, 1);
  psp_store_u8(C + 5064, 1);
  psp_store_u8(C + 5578, 1);
  choose(3);
  EXPECT_EQ(action(), 34u);
  EXPECT_EQ(set(), 2u);
  EXPECT_EQ(psp_load_u8(C + 5064), 1u) << "the other requests stay";
  psp_store_u16(C + 1112, 0);
  choose(3);
  EXPECT_EQ(action(), 35u);
  // 0xFFFF is -1 as a signed halfword and must not count as a request, so the choice falls through
  // to 33.
  psp_store_u16(C + 1094, 0xFFFF);
  choose(3);
  EXPECT_EQ(action(), 33u);
  // Serving 33 clears its own request, which is why the identical call below gets to 30.
  EXPECT_EQ(psp_load_u8(C + 5064), 0u);
  choose(3);
  EXPECT_EQ(action(), 30u);
  EXPECT_EQ(psp_load_u8(C + 5578), 0u);

  // The hold timer with commands 0, 1, 5, 6: 36 from a gauge of 50, nothing below.
  psp_store_u16(C + 1128, 1);
  // Command 0 at gauge 49 leaves action 3 alone and command 6 at 50 starts 36. Command 2 is not
  // held by the timer and still gives 37 at 49.
  for (const auto& [code, gauge, expected] : {std::tuple{0u, 49u, 3u}, std::tuple{6u, 50u, 36u}, std::tuple{2u, 49u, 37u}}) {
    SCOPED_TRACE(code);
    psp_store_u16(C + 970, code);
    psp_store_u16(C + 1088, gauge);
    choose(3);
    EXPECT_EQ(action(), expected);
  }
  psp_store_u16(C + 1128, 0);
  // In action 34 the listed commands wait.
  psp_store_u16(C + 970, 1);
  choose(34);
  EXPECT_EQ(action(), 34u);
  EXPECT_EQ(set(), 9u);
}

TEST_F(CompanionChooseTest, CommandCasesAndDefault) {
  // Each row starts from action 3, so an expected action of 3 means the command was refused.
  struct Case {
    u32 code, effects, gate_a, gate_b, blocks, action;
  };
  // Effect 0x10 makes gate_a count: command 0 is refused from 3, command 1 from 2 and command 2
  // from 1. Without that bit, a gate of 5 does not matter. Effect 0x200 does the same for gate_b
  // in the later commands. 0x1DFF and 0xEFFF leave out just the bit that matters (0x200 and
  // 0x1000), so no other bit may refuse the command.
  const Case cases[] = {
      {0, 0x10, 3, 0, 0, 3},     {0, 0x10, 2, 0, 0x4, 38},  {0, 0, 5, 0, 0x4, 38},  {1, 0, 0, 0, 0x4, 3},
      {1, 0x10, 1, 0, 0, 38},    {1, 0x10, 2, 0, 0, 3},     {2, 0x10, 1, 0, 0, 3},  {2, 0x10, 0, 0, 0, 37},
      {2, 0, 5, 0, 0x4, 3},      {3, 0x1000, 0, 0, 0, 3},   {3, 0, 0, 0, 0xC, 40},  {4, 0, 0, 0, 0, 39},
      {5, 0x200, 0, 1, 0, 3},    {5, 0x200, 0, 0, 0, 41},   {6, 0, 0, 0, 0x8, 3},   {7, 0x200, 0, 0, 0, 43},
      {8, 0, 0, 0, 0, 44},       {9, 0x200, 0, 1, 0, 41},   {10, 0x200, 0, 2, 0, 3}, {11, 0, 0, 5, 0, 43},
      {12, 0x200, 0, 1, 0, 44},  {12, 0, 0, 0, 0x8, 3},     {13, 0xFFFF, 9, 9, 0xF, 31},
      {8, 0x1, 0, 1, 0, 44},     {5, 0x1DFF, 0, 1, 0, 41},  {3, 0xEFFF, 0, 0, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.action));
    psp_store_u16(C + 970, c.code);
    psp_store_u32(C + 1740, c.effects);
    psp_store_u8(C + 1531, c.gate_a);
    psp_store_u8(C + 1538, c.gate_b);
    psp_store_u32(C + 4580, c.blocks);
    choose(3);
    EXPECT_EQ(action(), c.action);
    EXPECT_EQ(set(), c.action == 3 ? 9u : 2u);
  }
  // Codes 31 and 200 lie beyond the 31-entry table and must behave like 14. The gauge limit is 50,
  // and 0xFFFF gives 32 rather than 36 because it is compared as a signed value.
  for (const auto& [code, gauge, expected] :
       {std::tuple{14u, 49u, 32u}, std::tuple{14u, 50u, 36u}, std::tuple{31u, 0xFFFFu, 32u}, std::tuple{200u, 60u, 36u}}) {
    SCOPED_TRACE(code);
    psp_store_u16(C + 970, code);
    psp_store_u16(C + 1088, gauge);
    choose(3);
    EXPECT_EQ(action(), expected);
    EXPECT_EQ(set(), 2u);
  }
}

TEST_F(CompanionChooseTest, TrailWalk) {
  psp_store_u32(C + 5572, 2);
  psp_store_u16(C + 970, 13);  // the command, when reached, starts 31
  choose(17);
  EXPECT_EQ(action(), 21u);
  EXPECT_EQ(set(), 0u);
  choose(2);
  // Action 2 marks this byte while the trail is active; from then on the same action 17 leads to
  // 22 instead of 21.
  EXPECT_EQ(psp_load_u8(C + 5587), 1u);
  EXPECT_EQ(action(), 31u) << "action 2 goes on to the command";
  choose(17);
  EXPECT_EQ(action(), 22u);
  // The phase matters for action 0: 8 and 13 let it go on to the command, 9 does not. Action 22 is
  // not restarted and also goes on.
  for (const auto& [a, phase, expected] : {std::tuple{0u, 8u, 31u}, std::tuple{0u, 13u, 31u}, std::tuple{0u, 9u, 22u},
                                           std::tuple{22u, 0u, 31u}, std::tuple{5u, 0u, 22u}}) {
    SCOPED_TRACE(a);
    psp_store_u8(C + 4620, phase);
    choose(a);
    EXPECT_EQ(action(), expected);
  }
  psp_store_u32(C + 5572, 0);
  choose(17);
  EXPECT_EQ(action(), 31u);
}

TEST_F(CompanionChooseTest, LeaderWatch) {
  psp_store_u16(C + 5048, 0);
  psp_store_u16(C + 970, 13);
  u32 own_activity = 0;  // the command's action change clears it: set again before each choice
  // Stores both activity bytes, runs one choice and returns the watch count. own_activity is
  // captured by reference, so later assignments to it take effect here.
  auto watch = [&](u32 own_action, u32 leader_activity) {
    psp_store_u8(LEADER + 640, leader_activity);
    psp_store_u8(C + 640, own_activity);
    choose(own_action);
    return psp_load_u16(C + 5046);
  };
  // The plain count: own action 20 and the leader not at rest, or the reverse.
  EXPECT_EQ(watch(20, 0), 1u);
  EXPECT_EQ(watch(3, 1), 2u);
  psp_store_u8(C + 5585, 1);
  EXPECT_EQ(watch(3, 1), 2u) << "the latch stops the plain count";
  psp_store_u8(C + 5585, 0);
  // The full test: own activity 1, a point, the mode, the abilities, the cooldown, leader (0, 93).
  own_activity = 1;
  psp_store_u8(LEADER + 665, 93);
  // Starting at 13 shows the threshold: 14 leaves the latch clear, 15 sets it, and the third call
  // stays at 15.
  psp_store_u16(C + 5046, 13);
  EXPECT_EQ(watch(20, 1), 14u);
  EXPECT_EQ(psp_load_u8(C + 5585), 0u);
  EXPECT_EQ(watch(20, 1), 15u);
  EXPECT_EQ(psp_load_u8(C + 5585), 1u);
  EXPECT_EQ(watch(20, 1), 15u);
  // Each pass upsets a different condition: no point, mode 0x101, an ability bit, a cooldown,
  // leader 664 not 0, leader 665 not 93. The count must drop from 7 to 0 each time.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    psp_store_u16(C + 5046, 7);
    psp_store_u8(C + 5585, 1);
    point = i == 0 ? 0 : 1;
    mode = i == 1 ? 0x101 : 0x100;
    psp_store_u32(C + 4576, i == 2 ? 0x20000000 : 0);
    psp_store_u16(C + 5062, i == 3 ? 1 : 0);
    psp_store_u8(LEADER + 664, i == 4 ? 1 : 0);
    psp_store_u8(LEADER + 665, i == 5 ? 94 : 93);
    EXPECT_EQ(watch(20, 1), 0u);
    EXPECT_EQ(psp_load_u8(C + 5585), 1u) << "action 20 keeps the latch";
  }
  own_activity = 0;
  // 0 and 2 lie on both sides of 1, so only an activity of exactly 1 is rest.
  for (u32 leader_activity : {0u, 2u}) {
    psp_store_u8(C + 5585, 1);
    psp_store_u16(C + 5046, 7);
    EXPECT_EQ(watch(3, leader_activity), 0u);
    EXPECT_EQ(psp_load_u8(C + 5585), 0u) << "neither in 20 nor the leader at rest: the latch goes";
  }
  // With the cooldown running nothing of the watch changes.
  psp_store_u16(C + 5048, 4);
  psp_store_u16(C + 5046, 7);
  psp_store_u8(C + 5585, 1);
  EXPECT_EQ(watch(3, 0), 7u);
  EXPECT_EQ(psp_load_u8(C + 5585), 1u);
}

TEST_F(CompanionChooseTest, FollowUpChecks) {
  psp_store_u8(C + 645, 0);
  // Action 45 when asked, in the leader's area.
  psp_store_u8(C + 5580, 1);
  choose(3);
  EXPECT_EQ(action(), 45u);
  EXPECT_EQ(set(), 2u);
  EXPECT_EQ(psp_load_u8(C + 5580), 0u);
  psp_store_u8(C + 5580, 1);
  psp_store_u16(LEADER + 666, 4);
  choose(3);
  EXPECT_EQ(psp_load_u8(C + 5580), 1u) << "another area: not served, not cleared";
  EXPECT_EQ(last(), "continuation");
  psp_store_u16(LEADER + 666, 0);
  psp_store_u8(C + 645, 1);
  // The request left pending by the other-area call is served here, now that the areas agree
  // again.
  psp_store_u16(C + 862, 5);  // the status block also leads to the follow-up, with the request
  choose(3);
  EXPECT_EQ(action(), 45u);
  psp_store_u8(C + 645, 0);

  // The drop checks.
  struct Case {
    // A phase_offset of 0 means the row sets no phase byte.
    u32 action, phase_offset, phase;
    bool drop_300, drop_60, drop_feet;
    std::vector<std::string> probes;
    u32 result;
  };
  // Looking ahead, the -300 probe comes first and gives 23; only if it fails is -60 tried, giving
  // 19. Other actions and phases probe at the feet, giving 24. Action 26 shows the split: phase 0
  // or 4 probes at the feet, while action 25 in phase 1 or 3 looks ahead. Action 22 probes
  // nothing.
  const Case cases[] = {
      {15, 0, 0, true, true, false, {"probe 85 -300"}, 23},
      {16, 0, 0, false, true, false, {"probe 85 -300", "probe 85 -60"}, 19},
      {17, 0, 0, false, false, true, {"probe 85 -300", "probe 85 -60"}, 17},
      {0, 4620, 1, false, false, false, {"probe 85 -300", "probe 85 -60"}, 0},
      {0, 4620, 0, false, false, true, {"probe 0 -60"}, 24},
      {22, 0, 0, true, true, true, {}, 22},
      {25, 4622, 3, true, false, false, {"probe 85 -300"}, 23},
      {25, 4622, 1, true, false, false, {"probe 85 -300"}, 23},
      {26, 4622, 0, false, false, false, {"probe 0 -60"}, 26},
      {5, 4620, 1, true, true, false, {"probe 0 -60"}, 5},   // phase 1 admits 0, 1, 10, 13 only
      {5, 4623, 1, true, true, false, {"probe 0 -60"}, 5},   // the 27/28 phase admits those two only
      {13, 4620, 1, true, false, false, {"probe 85 -300"}, 23},
      {28, 4623, 2, false, true, false, {"probe 85 -300", "probe 85 -60"}, 19},
      {26, 4622, 4, false, false, true, {"probe 0 -60"}, 24},
      {27, 4623, 10, true, false, false, {"probe 85 -300"}, 23},
      {28, 4623, 3, false, false, false, {"probe 0 -60"}, 28},
      {29, 4624, 2, true, false, false, {"probe 85 -300"}, 23},
      {29, 4624, 3, false, false, false, {"probe 0 -60"}, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " " + std::to_string(c.phase));
    psp_store_u8(C + 4620, 0);
    psp_store_u8(C + 5590, 0);  // no anchor: 19 and 23 stay what they are
    // Clears the phases of the previous row, which could otherwise send this one to the wrong
    // probes.
    for (u32 off : {4622u, 4623u, 4624u}) psp_store_u8(C + off, 0);
    if (c.phase_offset != 0) psp_store_u8(C + c.phase_offset, c.phase);
    drop_300 = c.drop_300;
    drop_60 = c.drop_60;
    drop_feet = c.drop_feet;
    choose(c.action);
    std::vector<std::string> probes;
    for (const std::string& l : log) {
      // The log also holds other calls, such as the continuation, so only the probes are compared.
      if (l.rfind("probe", 0) == 0) probes.push_back(l);
    }
    EXPECT_EQ(probes, c.probes);
    EXPECT_EQ(action(), c.result);
    if (c.result != c.action) {
      EXPECT_EQ(set(), 0u);
    }
  }
  // No drop-at-feet check while airborne or with ailment 0x400.
  drop_300 = drop_60 = false;
  drop_feet = true;
  psp_store_u8(C + 640, 2);
  choose(5);
  EXPECT_EQ(action(), 5u);
  psp_store_u8(C + 640, 0);
  psp_store_u32(C + 4380, 0x400);
  choose(5);
  EXPECT_EQ(action(), 5u);
  psp_store_u32(C + 4380, 0);
  drop_feet = false;

  // The leader's 79 or 80 takes action 20 into 14; then the per-action continuation, or 17 from 46.
  psp_store_u8(LEADER + 665, 80);
  choose(20);
  EXPECT_EQ(action(), 14u);
  EXPECT_EQ(psp_load_u8(C + 640), 1u);
  psp_store_u8(C + 640, 0);
  // The leader's 80 counts only while its 664 is 0; with 1 there, action 20 goes to its
  // continuation.
  psp_store_u8(LEADER + 664, 1);
  choose(20);
  EXPECT_EQ(last(), "continuation");
  // A separate target for entry 7 proves that the table is indexed by the action, which a shared
  // target could not show.
  psp_store_u32(FOLLOW_UP_TABLE + 4 * 7, 0x08C65000);
  exit_fake(0x08C65000, "continuation 7");
  choose(7);
  EXPECT_EQ(last(), "continuation 7");
  psp_store_u16(C + 804, 1001);  // action 17 without a new motion
  choose(46);
  EXPECT_EQ(action(), 17u) << "46 and above end in action 17";
}

}  // namespace
