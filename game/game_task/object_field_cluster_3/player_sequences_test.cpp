/*
 * Runs the input-sequence routines on guest memory with the sound request, the effect dispatch,
 * the joint spawn and the action-level query replaced by fakes. The first three fakes check their
 * arguments and append a line to a shared log, so the tests can compare calls and their order as
 * text. Set-up puts known values in row 2 of the value table and makes all 47 patterns
 * unmatchable, and each test then writes just the patterns, history and character fields it needs.
 * The log is cleared before each push or match, so expectations cover one run.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Lines = std::vector<std::string>;

// Serves only as a recognisable pointer value: the fake compares a0 with it, and set-up stores it
// in the word the push loads.
constexpr u32 SOUND_MANAGER = 0x08C3F000;

class PlayerSequencesTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(psp_load_u8(kit::reg(R_SP)), 0u);  // the ninth argument
      // t0 to t3 are ORed into one number, so a single 0 in the line proves all four are zero.
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0) | kit::reg(R_T1) | kit::reg(R_T2) | kit::reg(R_T3)));
    });
    fake_fn(gt::cx3_object_dispatch::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Holds only if the match stores the effect code at +1521 before it dispatches.
      EXPECT_EQ(kit::reg(R_A1), psp_load_u8(PC + 1521));
      log.push_back("dispatch " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
    });
    // The value table: row 2 gives 5, 6, 7.
    psp_store_u8(0x089B7E18 + 6, 5);
    psp_store_u8(0x089B7E18 + 7, 6);
    psp_store_u8(0x089B7E18 + 8, 7);
    // Rows are three bytes long, so row 2 starts at byte 6 and input codes 0, 1 and 2 become 5, 6
    // and 7.
    psp_store_u8(PC + 1525, 2);
    // Patterns that match nothing unless a test sets them: 0x7F never occurs in the history.
    for (u32 r = 0; r < 47; ++r) psp_store_u8(0x09C0BC38 + 4 * r, 0x7F);
  }
  // The first byte is tested against the newest input, so a pattern reads backwards in time.
  void pattern(u32 row, u8 a, u8 b, u8 c, u8 d) {
    const u8 bytes[4] = {a, b, c, d};
    for (u32 k = 0; k < 4; ++k) psp_store_u8(0x09C0BC38 + 4 * row + k, bytes[k]);
  }
  // Newest value first. Slots past the given values keep what they held, which is harmless for a
  // match because it reads just the first four.
  void history(std::initializer_list<u8> values) {
    u32 k = 0;
    for (const u8 v : values) psp_store_u8(PC + 4355 + k++, v);
  }
  void push(u32 code) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = code;
    run(gt::player_sequence_input_push::address);
  }
  void match() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_sequence_match::address);
  }
};

TEST_F(PlayerSequencesTest, PushShiftsTheHistoryAndPlaysTheSound) {
  history({1, 2, 3, 4, 5, 6, 7, 8});
  psp_store_u8(PC + 4354, 255);
  // Code 2 picks the value 7. No pattern can match yet, so the sound is the only call logged.
  push(0x102);  // the low byte: code 2
  EXPECT_EQ(log, Lines{"sound 0 34 0 0"});
  EXPECT_EQ(psp_load_u8(PC + 4354), 0u);  // wraps
  const u8 want[8] = {7, 1, 2, 3, 4, 5, 6, 7};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(PC + 4355 + k), want[k]) << k;
  // The next push puts 5 in front of the 7, making the newest four 5, 7, 1, 2; the zeros accept
  // the last two. The dispatch is logged after the sound, as the match runs last.
  pattern(3, 5, 7, 0, 0);
  push(0);
  EXPECT_EQ(log, (Lines{"sound 0 34 0 0", "dispatch 3 0"}));
}

TEST_F(PlayerSequencesTest, PatternRules) {
  struct Case {
    u8 p[4];
    std::initializer_list<u8> h;
    bool matches;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, true},
      {{5, 6, 0, 0}, {5, 6, 9, 9}, true},
      {{5, 6, 0, 0}, {6, 5, 9, 9}, false},
      {{0x81, 2, 0, 0}, {3, 2, 0, 0}, true},
      {{0x81, 2, 0, 0}, {1, 2, 0, 0}, false},
      {{0x81, 2, 0, 0}, {0, 2, 0, 0}, true},
      {{0, 0, 0, 7}, {1, 1, 1, 7}, true},
      {{0, 0, 0, 7}, {1, 1, 1, 6}, false},
      {{0x80, 0x80, 0x80, 0x80}, {1, 2, 3, 4}, true},  // 0x80 + 0: anything but 0
      {{0x80, 0, 0, 0}, {0, 2, 3, 4}, false},
  };
  for (const Case& c : cases) {
    pattern(9, c.p[0], c.p[1], c.p[2], c.p[3]);
    history(c.h);
    // The bit already set must survive: a match ORs in 0x4000, giving 0x4001, and a miss leaves
    // the word alone.
    psp_store_u32(PC + 4380, 0x1);
    match();
    EXPECT_EQ(log, c.matches ? Lines{"dispatch 9 0"} : Lines{}) << int(c.p[0]) << " " << int(c.p[3]);
    EXPECT_EQ(psp_load_u32(PC + 4380), c.matches ? 0x4001u : 0x1u);
  }
}

TEST_F(PlayerSequencesTest, EveryMatchingRowAppliesInRowOrder) {
  pattern(0, 0, 0, 0, 0);
  pattern(12, 5, 0, 0, 0);
  // 0x86 accepts anything but 6, so the 5 passes. Row 46 is the last one, which proves the scan
  // reaches the end of the table.
  pattern(46, 0x86, 0, 0, 0);
  history({5, 0, 0, 0});
  match();
  EXPECT_EQ(log, (Lines{"dispatch 0 0", "dispatch 12 0", "dispatch 46 0"}));
  // Each match overwrites the code, so the last matching row remains.
  EXPECT_EQ(psp_load_u8(PC + 1521), 46u);
}

TEST_F(PlayerSequencesTest, HoldClasses) {
  struct Case {
    bool remote;
    u32 group, number, substep;
    u32 local, any;
  };
  // A local hold of 1 or 2 takes precedence and is returned unchanged by the general query.
  // Actions such as 16 give 3 for local and remote players alike, while 19 and 24 are in neither
  // list and give 0.
  const Case cases[] = {
      {false, 1, 5, 0, 1, 1},  {false, 1, 39, 3, 2, 2}, {true, 1, 5, 0, 0, 0},   {false, 0, 5, 0, 0, 0},
      {false, 1, 16, 0, 0, 3}, {true, 1, 16, 0, 0, 3},  {true, 1, 34, 0, 0, 3},  {true, 2, 16, 0, 0, 0},
      {false, 1, 19, 0, 0, 0}, {false, 1, 4, 1, 2, 2},  {false, 1, 15, 0, 0, 3}, {false, 1, 24, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // An index other than LOCAL_INDEX turns the character into a remote player's.
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(PC + 470, c.substep);
    reg(R_A0) = PC;
    run(gt::player_sequence_hold_class_local::address);
    EXPECT_EQ(reg(R_V0), c.local) << c.number;
    reg(R_A0) = PC;
    run(gt::player_sequence_hold_class::address);
    EXPECT_EQ(reg(R_V0), c.any) << c.number;
  }
}

TEST_F(PlayerSequencesTest, ClearBytes) {
  // Fills one byte on each side of the nine, so clearing too much shows at +4353 or +4363.
  for (u32 i = 0; i < 11; ++i) psp_store_u8(PC + 4353 + i, 0xAA);
  reg(R_A0) = PC;
  run(gt::player_clear_bytes_4354::address);
  EXPECT_EQ(psp_load_u8(PC + 4353), 0xAAu);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(psp_load_u8(PC + 4354 + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(PC + 4363), 0xAAu);
}

TEST_F(PlayerSequencesTest, JointEffectByKind) {
  fake_fn(gs::spawn_class06_at_joint::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    log.push_back("class06 " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                  num(kit::reg(R_T0)) + " " + fnum(guest_regs.f[12]));
  });
  struct Case {
    u32 group, kind, bits;
    Lines expected;
  };
  // Kind 0x100 counts as 0 because only the low byte is used. 0xF7FF sets every bit except 0x800,
  // so kind 4 spawns nothing, and groups 3 and 4 block even kinds that need no bit.
  const Case cases[] = {
      {1, 13, 0, {"class06 0 9 10 0 4"}}, {1, 0x100, 0, {"class06 0 2 10 0 4"}}, {1, 3, 0x800, {"class06 0 3 10 0 4"}},
      {1, 4, 0x800, {"class06 0 3 10 0 4"}}, {1, 4, 0xF7FF, {}}, {1, 5, 0x800, {}},
      {3, 13, 0x800, {}}, {4, 0, 0x800, {}}, {2, 13, 0, {"class06 0 9 10 0 4"}},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 664, c.group);
    psp_store_u16(PC + 1060, c.bits);
    tick(gt::player_joint_effect_spawn::address, c.kind);
    EXPECT_EQ(log, c.expected) << c.group << " " << c.kind;
  }
}

TEST_F(PlayerSequencesTest, LevelTableByte) {
  const u8 row[3] = {11, 22, 33};
  // Row 4 starts at byte 12, matching the 4 stored at +1525.
  for (u32 k = 0; k < 3; ++k) psp_store_u8(0x089B7E18 + 3 * 4 + k, row[k]);
  psp_store_u8(PC + 1525, 4);
  struct Case {
    u32 level, byte;
  };
  // Levels 0 and 1 share column 0. 0x102 is cut to its low byte 2, which gives column 1 and so 22.
  const Case cases[] = {{0, 11}, {1, 11}, {2, 22}, {3, 33}, {0x102, 22}};
  for (const Case& c : cases) {
    fake_fn(eb::actor_action_frame_check::address, [c] { kit::reg(R_V0) = c.level; });
    reg(R_A0) = PC;
    run(gt::player_level_table_byte::address);
    EXPECT_EQ(reg(R_V0), c.byte) << c.level;
  }
}

}  // namespace
