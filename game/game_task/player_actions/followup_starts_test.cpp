// The follow-up starters, the skill-lengthened lock, the hold counter's cue and the frame-cued
// random sound.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Every callee of the code under test is replaced by a fake that appends its name and arguments to
// one shared log. The tests compare the whole log, so a call that is missing, extra or out of
// order fails just as a wrong argument does.
class FollowupTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    logged(eb::record_2752_set_from_actor::address, "camera_take", {R_A0, R_A1, R_A2});
    logged(gs::entity_sound_request::address, "cue", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1});
    fake_skills();
    logged(eb::actor_id666_matches_record::address, "in_area", {R_A0}, [this] { return in_area; });
    logged(eb::random16::address, "random", {R_A0, R_A1}, [this] { return random; });
    // The fixed answer 0x41 shows up as 65 in the expected sound line, which proves that the draw
    // flags are handed on to the sound request.
    answers(eb::model_draw_flags::address, "draw_flags", 0x41, {R_A0});
    // The request takes eleven arguments: eight in registers and the last three on the stack at
    // sp, sp+4 and sp+8. They have to be read inside the fake, while the caller's stack still
    // holds them.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = kit::reg(R_SP);
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                    num(kit::reg(R_T2)) + " " + num(kit::reg(R_T3)) + " " + num(psp_load_u32(sp)) + " " +
                    num(psp_load_u32(sp + 4)) + " " + num(psp_load_u32(sp + 8)));
    });
  }
  // Sets up one follow-up request. The open byte and byte 918 get the nonzero marks 0x55 and 0x66,
  // so a test can tell a window that was cleared from one that was left alone.
  void window(u32 asked, u32 kind, u32 once = 0) {
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED, asked);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_KIND, kind);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, once);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0x55);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918, 0x66);
  }
  u32 in_area = 1, random = 0;
  bool window_cleared() {
    return psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN) == 0 && psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918) == 0;
  }
};

// Any nonzero asked byte counts, as 0xFF shows, but the kind must be exactly 1. A start takes the
// camera before it calls the handler, and the number passed in, 17, comes back as the handler's
// action number under group 1.
TEST_F(FollowupTest, StartNeedsTheAskedWindowOfKindOne) {
  struct Case {
    u32 asked, kind;
    bool started;
  };
  const Case CASES[] = {{1, 1, true}, {0xFF, 1, true}, {0, 1, false}, {1, 0, false}, {1, 2, false}, {1, 0x101 & 0xFF, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.asked << " " << c.kind);
    log.clear();
    window(c.asked, c.kind);
    run_pc(gt::followup_action_start::address, 17);
    EXPECT_EQ(reg(R_V0), c.started ? 1u : 0u);
    if (c.started) {
      EXPECT_EQ(log, (std::vector<std::string>{"camera_take " + num(CAMERA) + " 0 " + num(PC), "handler_call 1 17 0"}));
      EXPECT_TRUE(window_cleared());
    } else {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN), 0x55u);
    }
  }
}

// Byte 471 is the latch: the first asked call sets it, and a later call returns 0 without touching
// the window until the byte is cleared again.
TEST_F(FollowupTest, StartOnceStartsOrRewindsOnlyOnItsFirstCall) {
  window(1, 1);
  run_pc(gt::followup_action_start_once::address, 23);
  EXPECT_EQ(reg(R_V0), 1u);
  // This starter goes through the action request with group 1, and unlike the plain starter it
  // logs no camera take.
  EXPECT_EQ(log, (std::vector<std::string>{"action " + num(PC) + " 1 23 0"}));
  EXPECT_TRUE(window_cleared());
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);
  log.clear();
  // The first call zeroed the open byte, so the mark is put back; otherwise a second clear would
  // go unnoticed.
  psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0x55);
  run_pc(gt::followup_action_start_once::address, 23);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN), 0x55u);

  window(0, 1);
  run_pc(gt::followup_action_start_once::address, 23);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);  // nothing asked: the once byte stays clear
  EXPECT_TRUE(log.empty());
}

// Kinds 2 and 3 restart the current motion two frames earlier instead of starting an action. The
// call therefore returns 0 and leaves the window open, though it uses up the latch.
TEST_F(FollowupTest, StartOnceRewindsTwoFramesForKindsTwoAndThree) {
  struct Case {
    u32 kind;
    f32 frame;
    s32 start;
  };
  // The two frames are subtracted before the fraction is cut towards zero: 1.5 gives -0.5 and then
  // 0, and 0.5 gives -1.5 and then -1. The result is kept to 16 bits, so 70000 gives 69998, which
  // wraps to 4462.
  const Case CASES[] = {{2, 10.0f, 8}, {3, 1.5f, 0}, {2, 0.5f, -1}, {3, 2.75f, 0}, {2, 70000.0f, 69998 - 65536}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.frame);
    log.clear();
    window(1, c.kind);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, 1417);
    psp_store_float(PC + PLAYER_CHARACTER_LAYER0_FRAME, c.frame);
    psp_store_u8(PC + PLAYER_CHARACTER_REWOUND, 0);
    run_pc(gt::followup_action_start_once::address, 23);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"motion 1417 0 " + std::to_string(c.start)}));
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_REWOUND), 2u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN), 0x55u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);
  }
  // Other kinds neither start nor rewind, yet the latch is still set, so the one attempt is spent.
  for (u32 kind : {0u, 4u}) {
    log.clear();
    window(1, kind);
    psp_store_u8(PC + PLAYER_CHARACTER_REWOUND, 0);
    run_pc(gt::followup_action_start_once::address, 23);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_REWOUND), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);
  }
}

TEST_F(FollowupTest, LockLengthenedBySkills) {
  struct Case {
    std::set<u32> skills;
    u32 value, expected;
  };
  // Skill 162 adds 6 and skill 161 adds 4. With both, only the 6 counts: 6 becomes 12, not 16. The
  // sum is stored in 16 bits, so 65534 + 6 wraps to 4, and 0x1FFFE + 4 leaves 2.
  const Case CASES[] = {{{}, 6, 6}, {{162}, 6, 12}, {{161}, 16, 20}, {{161, 162}, 6, 12},
                        {{162}, 65534, 4}, {{}, 0x12345, 0x2345}, {{161}, 0x1FFFE, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    skills = c.skills;
    run_pc(gt::cx_object_set_862::address, c.value);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), c.expected);
  }
}

TEST_F(FollowupTest, HoldCounterCountsToAThousandWithOneCueAtSixty) {
  struct Case {
    u32 before, after;
    bool cue;
  };
  // The cue belongs to the step that arrives at 60, not to the value 60 itself, so 60 to 61 is
  // silent. Values past the cap are pulled back to 1000. The counter is read as signed: 0xFFFF is
  // -1 and steps to 0 rather than being capped.
  const Case CASES[] = {{0, 1, false},     {58, 59, false},    {59, 60, true},      {60, 61, false},
                        {999, 1000, false}, {1000, 1000, false}, {1001, 1000, false}, {0x7FFF, 1000, false},
                        {0xFFFF, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before);
    log.clear();
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, c.before);
    run_pc(gt::hold_counter_step::address);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_KIND_TIMER), c.after);
    if (c.cue) {
      EXPECT_EQ(log, (std::vector<std::string>{"cue " + num(PC) + " 9 0 " + num(PC + 512) + " 1 10"}));
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(FollowupTest, RandomSoundAtFramePicksTheVariantPair) {
  struct Case {
    u32 area, variant, random;
    f32 frame;
    s32 sound;  // 0: none
  };
  // The sound is 80 + 2 * variant + the low bit of the random number, with the variant byte read
  // as signed. Variant 3 with random 1 gives 87, 0xFF is -1 and gives 78 or 79, and 0x80 is -128
  // and gives 80 - 256.
  const Case CASES[] = {
      {1, 0, 176, 30.0f, 80},  {1, 0, 177, 31.0f, 81},  {1, 0xFF, 2, 30.0f, 78},   {1, 0xFF, 3, 30.0f, 79},
      {1, 3, 1, 29.5f, 87},    {0, 0, 1, 30.0f, 0},     {2, 0, 1, 30.0f, 0},       {1, 0, 1, 32.5f, 0},
      {1, 0x80, 0, 30.0f, 80 - 256},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.variant << " " << c.random << " " << c.frame);
    log.clear();
    in_area = c.area;
    random = c.random;
    psp_store_u8(PC + COMPANION_CHARACTER_LOOK_VARIANT, c.variant);
    psp_store_u32(PC + PLAYER_CHARACTER_SOUND_PARAM_A, 0x1032);
    psp_store_u32(PC + PLAYER_CHARACTER_SOUND_PARAM_B, 0x1036);
    frame = c.frame;
    run_pc(gt::character_random_sound_at_frame::address, 31);
    const std::string window = "window 0 31";
    // Only an answer of exactly 1 passes the area test, and 2 is refused like 0. After a refusal
    // the frame window is not even asked.
    if (c.area != 1) {
      EXPECT_EQ(log, (std::vector<std::string>{"in_area " + num(PC)}));
    } else if (c.sound == 0) {
      EXPECT_EQ(log, (std::vector<std::string>{"in_area " + num(PC), window}));
    } else {
      // The random number is drawn only once the frame has matched, so other frames use none up.
      // The two sound parameters 0x1032 and 0x1036 appear here as 4146 and 4150.
      EXPECT_EQ(log, (std::vector<std::string>{
                         "in_area " + num(PC), window, "random " + num(WORK_AREA) + " 1", "draw_flags " + num(PC),
                         "sound " + num(SOUND_MANAGER) + " 4 " + num(static_cast<u32>(c.sound)) + " 0 65 0 " +
                             num(PC + 512) + " 4146 4150 0 0"}));
    }
  }
}

}  // namespace
