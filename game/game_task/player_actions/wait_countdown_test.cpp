// The wait action with the world countdown (its variants, the local player's first frame with
// the countdown's three answers, the idle motion, the timer's 300 and 600), the countdown notice
// and the faded draw's display-list words.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/player_actions_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Log = std::vector<std::string>;

// The faked record lookup answers RECORDS plus the id it was given, so the push_word fake can
// subtract RECORDS and log the plain id.
constexpr u32 RECORDS = 0x08D00000;
// Stands behind the pointer through which the step reaches its quest flags; the word at +84 is the
// one it ORs with 6 at timer 600.
constexpr u32 QUEST_OBJECT = 0x08C4C000;
constexpr u32 LIST = 0x08C50800;   // the display list
// Each fake draw function sits at VT_FN plus its slot offset times 0x10, which gives slots 76, 80
// and 120 addresses of their own.
constexpr u32 VT_FN = 0x08C62000;  // the draw slots' fakes

// Replaces the routines that the wait action and the notice call with fakes that write a log line,
// so a test checks calls, arguments and order by comparing one list. Pointer arguments are logged
// as 1 when they match the expected object. The members answer and byte46 are what two of the
// fakes return, and a test sets them before the call.
class WaitTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    // Four neighbouring message ids, 17, 34, 51 and 68, all different so that the log tells which
    // message was posted: 17 for the countdown being over, 34 for the wait, 51 for running out and
    // 68 for done.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(MESSAGE_COUNTDOWN_OVER + 2 * i, 0x11 * (i + 1));
    psp_store_u32(0x09A44C5C, QUEST_OBJECT);
    logged(gt::object_reset_1556::address, "reset_1556", {});
    logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    // The position pointer is logged as an offset from the character, which is why the expected
    // entry reads 512 and no address.
    fake_fn(gs::entity_sound_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3) - PC) + " " +
                    num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)));
    });
    // The whole word goes into v0, so a test can set bits above the low byte and check that the
    // caller sign-extends that byte alone.
    fake_fn(eb::world_countdown_step::address, [this] {
      log.push_back("countdown " + num(kit::reg(R_A0) == WORLD));
      kit::reg(R_V0) = answer;
    });
    fake_fn(eb::camera_request_2_once::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      log.push_back("camera2");
    });
    // The lookup leaves 0xA2 and 0xA3 in a2 and a3. POST_MESSAGE hands both on as they are, so
    // each push_word entry must end in 162 163; reloading either register between the two calls
    // would show here.
    fake_fn(
        eb::game_data_table0_record::address,
        [this] {
          log.push_back("record " + num(kit::reg(R_A0) == GAME_STATE) + " " + num(kit::reg(R_A1)));
          kit::reg(R_V0) = RECORDS + kit::reg(R_A1);
          kit::reg(R_A2) = 0xA2;
          kit::reg(R_A3) = 0xA3;
        },
        {regs(R_V0, R_A2, R_A3)});
    fake_fn(eb::ui_request_push_word::address, [this] {
      log.push_back("push_word " + num(kit::reg(R_A0) == MENU) + " " + num(kit::reg(R_A1) - RECORDS) + " " +
                    num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
    fake_fn(eb::ui_request_push::address, [this] {
      log.push_back("push " + num(kit::reg(R_A0) == MENU) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) +
                    " " + num(kit::reg(R_A3)));
    });
    fake_fn(eb::world_countdown_message_push::address,
            [this] { log.push_back("message_push " + num(kit::reg(R_A0) == WORLD)); });
    fake_fn(eb::world_mode_sound_reset::address,
            [this] { log.push_back("mode_sound_reset " + num(kit::reg(R_A0) == WORLD)); });
    fake_fn(gt::sound_request_state_set_12::address,
            [this] { log.push_back("state12 " + num(kit::reg(R_A0) == SOUND_OBJECT)); });
    // Returned unmasked as well: the step looks at the low byte only, and 1 there ends the wait.
    fake_fn(eb::byte46_kind_switch::address, [this] {
      log.push_back("byte46 " + num(kit::reg(R_A0) == GAME_STATE) + " " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = byte46;
    });
  }
  void step_call(u32 variant) { tick(gt::player_wait_countdown_step::address, variant); }
  // Sets the motion layer's timer, which the step compares for equality with 300 and 600.
  void timer(u32 t) { psp_store_u32(PC + 1012, t); }

  // With both at zero the countdown answers 0 on the first frame and later frames go on waiting.
  u32 answer = 0, byte46 = 0;
};

// The clears are made for every action number, but the step is called only for 0, 1 and 2; for 3
// and 200 the log stays empty. The halfword at +1650 survives for kind 9 alone.
TEST_F(WaitTest, ActionRunsTheStepForNumbers0To2) {
  for (u32 number : {0u, 1u, 2u, 3u, 200u}) {
    for (u32 kind : {9u, 4u}) {
      SCOPED_TRACE(number * 100 + kind);
      psp_store_u8(PC + 665, number);
      psp_store_u8(PC + 488, kind);
      psp_store_u32(PC + 1556, 0xFFFFFFFF);
      psp_store_u8(PC + 1362, 5);
      psp_store_u16(PC + 1650, 0x1234);
      // In step 2 the step routine does its resets and leaves, so two log entries are enough to
      // show that it was called.
      set_step(2);
      tick(gt::player_action_wait_countdown::address);
      // Bits 0x2 and 0x200 are gone and the other thirty are kept.
      EXPECT_EQ(psp_load_u32(PC + 1556), 0xFFFFFDFDu);
      EXPECT_EQ(psp_load_u8(PC + 1362), 0u);
      EXPECT_EQ(psp_load_u16(PC + 1650), kind == 9 ? 0x1234u : 0u);
      EXPECT_EQ(log, number < 3 ? (Log{"reset_1556", "flags_clear 0x80000"}) : Log{});
    }
  }
}

TEST_F(WaitTest, FirstFrameByVariant) {
  struct Case {
    u32 variant;
    Log motion;
  };
  // Variant 3 cannot come from the action, which stops at 2; called directly, it takes the same
  // branch as variant 0.
  const Case CASES[] = {{0, {"motion 210 0 0"}},
                        {1, {"motion 210 0 140"}},
                        {2, {"motion 209 0 140", "flags_set 0x20000"}},
                        {3, {"motion 210 0 0"}}};
  // For a remote character the first frame ends before the countdown is stepped, so the log stops
  // at the flag clears.
  make_remote();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    // A request other than zero makes the step attach joint 4 and zero the request; only variant 1
    // is given one, so the other cases show that no attach happens without it.
    psp_store_u16(PC + 4408, c.variant == 1 ? 7 : 0);
    // 0x1F becomes 0x17: the action flag 0x8 is cleared and its neighbours stay.
    psp_store_u32(PC + 1040, 0x1F);
    psp_store_u8(PC + 1362, 1);
    tick(gt::player_wait_countdown_step::address, c.variant);
    EXPECT_EQ(psp_load_u8(PC + 1362), 0u);
    Log expected{"reset_1556", "flags_clear 0x80000"};
    if (c.variant == 1) expected.push_back("attach 4");
    expected.insert(expected.end(), c.motion.begin(), c.motion.end());
    expected.insert(expected.end(), {"timer_update 0", "sound 34 0 512 1 0", "flags_clear 2", "flags_clear 32768"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x17u);
    EXPECT_EQ(psp_load_u16(PC + 698), 10u);
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
  }
}

TEST_F(WaitTest, LocalFirstFrameByTheCountdownsAnswer) {
  struct Case {
    u32 answer, step;
    Log after;
  };
  // Any answer but 0 moves the step on from 1 to 2, and a signed answer below 2 pushes the
  // countdown message. 0x1FF has the low byte 0xFF, read as -1, so it does both, yet it posts no
  // run-out message (51), which needs exactly 1. Only answer 0 leaves the step at 1 and resets the
  // sounds.
  const Case CASES[] = {
      {0, 1, {"message_push 1", "mode_sound_reset 1", "state12 1"}},
      {1, 2, {"message_push 1", "record 1 51", "push_word 1 51 162 163", "record 1 68", "push_word 1 68 162 163"}},
      {2, 2, {"record 1 68", "push_word 1 68 162 163"}},
      {0x1FF, 2, {"message_push 1", "record 1 68", "push_word 1 68 162 163"}},  // the low byte: -1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.answer);
    answer = c.answer;
    set_step(0);
    tick(gt::player_wait_countdown_step::address, 0);
    Log expected{"countdown 1", "camera2", "record 1 34", "push_word 1 34 162 163"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    // The entries before the countdown are those FirstFrameByVariant checks, so the comparison
    // starts at the countdown.
    const std::size_t first = static_cast<std::size_t>(index_of("countdown 1"));
    EXPECT_EQ(Log(log.begin() + static_cast<std::ptrdiff_t>(first), log.end()), expected);
    EXPECT_EQ(step(), c.step);
  }
}

// 98 still counts up to 99, 99 stays, and a value already above the limit, such as 120, is brought
// back to 99.
TEST_F(WaitTest, CounterHeldAt99) {
  for (u32 before : {5u, 98u, 99u, 120u}) {
    SCOPED_TRACE(before);
    set_step(0);
    psp_store_u8(PC + 4414, before);
    tick(gt::player_wait_countdown_step::address, 0);
    EXPECT_EQ(psp_load_u8(PC + 4414), before < 99 ? before + 1 : 99u);
  }
}

TEST_F(WaitTest, IdleMotionAtFrame164) {
  struct Case {
    u32 code, window, drawn;
    bool running;
    Log log;
  };
  // The random draw is made only when motion 210 is in the frame window, and it switches to 223
  // when its low six bits are zero: 64 does, 65 does not. A window answer of 0x100 has a zero low
  // byte and counts as no. Motion 223 goes back to 210 only once it has ended, while an ended 210
  // is left alone.
  const Case CASES[] = {
      {210, 1, 64, true, {"window 164", "random 1", "motion 223 0 0"}},
      {210, 0x100, 0, true, {"window 164"}},
      {210, 1, 65, true, {"window 164", "random 1"}},
      {223, 1, 0, false, {"motion 210 4 164"}},
      {223, 1, 0, true, {}},
      {210, 0, 0, false, {"window 164"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code * 1000 + c.drawn);
    // Step 1 skips the first-frame branch, which would set motions of its own.
    set_step(1);
    psp_store_u16(PC + 804, c.code);
    window = c.window;
    drawn = c.drawn;
    motion_running(c.running);
    step_call(0);
    Log expected{"reset_1556", "flags_clear 0x80000"};
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    expected.push_back("byte46 1 2");
    EXPECT_EQ(log, expected);
  }
}

TEST_F(WaitTest, LaterFramesEndOnTheGameStateOrActAtTheTimer) {
  // Motion 1 is neither 210 nor 223, so the idle switching adds nothing to the log.
  psp_store_u16(PC + 804, 1);
  set_step(1);
  // The low byte is 1, so the wait ends. The timer is at 300 on the same frame, but the step
  // returns before it looks at the timer, and byte46 remains the last entry.
  byte46 = 0x201;
  timer(300);
  step_call(0);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back(), "byte46 1 2");
  step_call(0);
  EXPECT_EQ(log, (Log{"reset_1556", "flags_clear 0x80000"}));  // step 2: the resets only
  byte46 = 0;
  struct Case {
    bool local;
    u32 area, timer;
    const char* push;
    u32 mode, quest;
  };
  // Areas 124 and 197 push notice 25 and take start mode 3; area 5 gets 7 and 2. The timer must
  // match exactly, so 299 does nothing. At 600 the quest word 0x10 becomes 0x16. Mode 9 and word
  // 0x10 are the seeded values, and finding them again means nothing was written, as for the
  // remote player.
  const Case CASES[] = {
      {true, 124, 300, "push 1 0 25 0", 9, 0x10}, {true, 197, 300, "push 1 0 25 0", 9, 0x10},
      {true, 5, 300, "push 1 0 7 0", 9, 0x10},    {false, 124, 300, nullptr, 9, 0x10},
      {true, 5, 299, nullptr, 9, 0x10},           {true, 124, 600, nullptr, 3, 0x16},
      {true, 5, 600, nullptr, 2, 0x16},           {false, 5, 600, nullptr, 9, 0x10},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area * 1000 + c.timer);
    set_step(1);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.area);
    psp_store_u8(PC + 676, 9);
    psp_store_u32(QUEST_OBJECT + 84, 0x10);
    timer(c.timer);
    // The variant is read on the first frame only, so variant 1 changes nothing here.
    step_call(1);
    EXPECT_EQ(only("push "), c.push ? Log{c.push} : Log{});
    EXPECT_EQ(psp_load_u8(PC + 676), c.mode);
    EXPECT_EQ(psp_load_u32(QUEST_OBJECT + 84), c.quest);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(WaitTest, CountdownNotice) {
  struct Case {
    u32 answer, left;
    Log log;
  };
  // The message 17 needs both an answer of exactly 1 and an amount left that is zero or negative.
  // 0xFFFFFFF0 is -16 and would pass, but its answer 0xFF is -1, so only the countdown message
  // goes out. Answer 2 pushes neither.
  const Case CASES[] = {
      {0, 100, {"countdown 1", "push 1 3 0 -32765", "message_push 1"}},
      {1, 0, {"countdown 1", "push 1 3 0 -32765", "message_push 1", "record 1 17", "push_word 1 17 162 163"}},
      {1, 5, {"countdown 1", "push 1 3 0 -32765", "message_push 1"}},
      {1, 1, {"countdown 1", "push 1 3 0 -32765", "message_push 1"}},  // the least value left that is not over
      {2, 0, {"countdown 1", "push 1 3 0 -32765"}},
      {0xFF, 0xFFFFFFF0, {"countdown 1", "push 1 3 0 -32765", "message_push 1"}},
  };
  // The index is sign-extended from 16 bits, so 0x8003 must arrive in a3 as -32765.
  psp_store_u16(PC + 486, 0x8003);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.answer * 1000 + c.left);
    answer = c.answer;
    psp_store_u32(WORLD + 20, c.left);
    tick(gt::player_countdown_notice::address);
    EXPECT_EQ(log, c.log);
  }
}

// Adds fakes for the draw slots, the light set and the camera. The draw fakes write to the same
// display list as the routine, so the words show which state was in force at each draw.
class FadedDrawTest : public WaitTest {
 protected:
  void SetUp() override {
    WaitTest::SetUp();
    psp_store_u32(0x089CC000, LIST);
    for (u32 slot : {76u, 80u, 120u}) {
      psp_store_u32(TABLE + slot, VT_FN + slot * 0x10);
      fake_fn(VT_FN + slot * 0x10, [this, slot] {
        EXPECT_EQ(kit::reg(R_A0), PC);
        const u32 cursor = psp_load_u32(0x089CC000);
        // The marker carries its slot in the low bits: 76 shows as 0xAAAA004C, 80 as 0xAAAA0050
        // and 120 as 0xAAAA0078.
        psp_store_u32(cursor, 0xAAAA0000 + slot);
        psp_store_u32(0x089CC000, cursor + 4);
      });
    }
    fake_fn(eb::light_set_prepare::address, [this] {
      log.push_back("lights " + num(kit::reg(R_A0) == LIGHTS) + " " + num(kit::reg(R_A1) == PC));
    });
    fake_fn(eb::model_set_float12::address, [this] {
      log.push_back("light_words " + num(kit::reg(R_A0) == LIGHTS) + " " + num(kit::reg(R_A1) == PC));
    });
    fake_fn(eb::camera_fade_alpha_update::address, [this] {
      log.push_back("fade " + num(kit::reg(R_A0) == CAMERA) + " " + num(kit::reg(R_A1) - PC) + " " +
                    num(kit::reg(R_A2) == PC));
      // Written through a1, as the routine reads the alpha back from the character after this call
      // to choose between opaque and blended.
      psp_store_u8(kit::reg(R_A1), alpha);
    });
    fake_fn(eb::iterate_entries_176::address,
            [this] { log.push_back("lights_reset " + num(kit::reg(R_A0) == LIGHTS)); });
    fake_fn(eb::color_entry_pack::address, [this] {
      log.push_back("colours " + num(kit::reg(R_A0) == LIGHTS) + " " + num(kit::reg(R_A1)));
    });
  }
  // Reads from the list's start up to the cursor, so it holds only what was appended since the
  // cursor was last set to LIST.
  std::vector<u32> words() const {
    std::vector<u32> out;
    for (u32 a = LIST; a < psp_load_u32(0x089CC000); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
  u32 alpha = 255;
};

TEST_F(FadedDrawTest, OpaqueAndBlendedWords) {
  struct Case {
    u32 alpha, flags;
    std::vector<u32> words;
  };
  // Alpha 255 opens with the two opaque words; any other value opens with four, the last carrying
  // the alpha, as in 0x5D000080. The extra slot is drawn between the other two when bit 0x400 is
  // set, and 0xFFFFFBFF, every bit but that one, leaves it out. The same three closing words
  // follow in each case.
  const Case CASES[] = {
      {255, 0, {0x21000000, 0xDBFFC007, 0xAAAA004C, 0xAAAA0050, 0x5D0000FF, 0x21000000, 0xDBFFC007}},
      {0, 0x400,
       {0x21000001, 0xDF000032, 0xDBFF0006, 0x5D000000, 0xAAAA004C, 0xAAAA0078, 0xAAAA0050, 0x5D0000FF, 0x21000000,
        0xDBFFC007}},
      {0x80, 0xFFFFFBFF,
       {0x21000001, 0xDF000032, 0xDBFF0006, 0x5D000080, 0xAAAA004C, 0xAAAA0050, 0x5D0000FF, 0x21000000, 0xDBFFC007}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.alpha);
    // The cursor goes back to the start, or the words of the case before would be counted too.
    psp_store_u32(0x089CC000, LIST);
    alpha = c.alpha;
    psp_store_u32(PC + 1556, c.flags);
    tick(gt::player_model_draw_faded::address);
    EXPECT_EQ(words(), c.words);
    EXPECT_EQ(log, (Log{"lights 1 1", "light_words 1 1", "fade 1 560 1", "lights_reset 1", "colours 1 1"}));
  }
}

}  // namespace
