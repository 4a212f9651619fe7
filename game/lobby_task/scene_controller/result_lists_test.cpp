// The result-list handlers: each family member's fill, list screen and hand-over; the
// character-27 member's start condition, cover, placement (or none) and hand-over.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the list handlers one frame at a time, with the functions they call replaced by fakes.
// SetUp fills the global pointers with addresses of blank objects; a fake checks the object it is
// given and appends a record to log, and a few return a fixture field that a test can change. run
// sets the controller's step, empties the log and calls the handler, so an expected log shows the
// calls of a single frame in order. The tests then read the step and the bytes the handler left in
// guest memory.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, MENU = 0x08C20000;
constexpr u32 FADE = 0x08C30000, CAMERA = 0x08C40000, CHARS = 0x08C50000, CHAR27 = 0x08C60000;
constexpr u32 FLAGGED = GAME_STATE + GAME_STATE_FLAGGED_DRAW_RECORD;

using Args = std::vector<u32>;
// Tags that open a log record, followed by the arguments worth comparing. Their values need only
// differ from one another and from the literal tags in SetUp, such as 0xFADE for the cover.
enum : u32 { FILL = 0xF11, RESET = 0x4E5, UPDATE = 0x0BD, DRAW = 0xD4A, FRAME = 0xF0, INSTALL = 0x3E7 };

class ResultListsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    // The handlers reach their objects through these pointers, so they must be filled before the
    // first run. The objects have separate addresses, which lets the fakes notice a call made on
    // the wrong one.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, EVENT);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    const u32 fills[] = {gs::table390_fill_entry_list::address, gs::table390_fill_list16::address,
                         gs::table390_fill_list12::address, gs::table390_fill_list8::address};
    for (u32 f : fills) {
      // f is captured by value because the fake runs after this loop has ended; a reference to it
      // would dangle.
      fake_fn(f, [this, f] {
        EXPECT_EQ(reg(R_A0), EVENT);
        log.push_back({FILL, f});
      });
    }
    fake_fn(eb::menu_state_bytes_reset::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back({RESET});
    });
    fake_fn(eb::menu_player_list_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({UPDATE});
      // The whole register is returned although the handler looks at the low byte alone, so a test
      // can set upper bits that must be ignored.
      reg(R_V0) = list_open;
    });
    fake_fn(eb::menu_screen_draw_d::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back({DRAW, reg(R_A1)});
    });
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({0xFADE, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::camera_view_step_back::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({0xCA3, reg(R_A1)});
    });
    fake_fn(lt::lobby_char_find_id::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      log.push_back({0xF1D, reg(R_A1)});
      reg(R_V0) = character;
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR27);
      log.push_back({0xC14, reg(R_A1)});
    });
    fake_fn(lt::lobby_obj_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR27);
      log.push_back({0x307, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    fake_fn(lt::lobby_scene_frame_common::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({FRAME});
    });
  }
  // The step is written on each run, so a test can enter at any step without playing the earlier
  // ones. a0 is reloaded because the previous call may have left another value in it.
  void run(u32 address, u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // The fakes read these when they are called, so a change counts from the next run on; character
  // = 0 stands for a failed search.
  u32 list_open = 1, character = CHAR27;
  std::vector<Args> log;
};

TEST_F(ResultListsTest, FamilyFillsShowsAndHandsOver) {
  struct Case {
    u32 handler, fill, constant;
  };
  const Case CASES[] = {
      {lt::lobby_scene_result_entry_list::address, gs::table390_fill_entry_list::address, 0x09B039D0},
      {lt::lobby_scene_result_list16::address, gs::table390_fill_list16::address, 0x09B039E0},
      {lt::lobby_scene_result_list12::address, gs::table390_fill_list12::address, 0x09B039F0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.handler);
    // The stored word depends on the constant's own address, so reading a neighbour's would show:
    // 0x09B039D0 holds 0x09B0C62F, and 0x09B039E0 holds 0x09B0C61F.
    psp_store_u32(c.constant, c.constant ^ 0xFFFF);
    run(c.handler, 0);
    EXPECT_EQ(log, (std::vector<Args>{{FILL, c.fill}, {RESET}, {FRAME}}));
    EXPECT_EQ(step(), 1u);
    list_open = 1;
    run(c.handler, 1);
    EXPECT_EQ(log, (std::vector<Args>{{UPDATE}, {DRAW, 1}, {FRAME}}));
    EXPECT_EQ(step(), 1u);
    list_open = 0x100;  // closed: the low byte is 0, nothing drawn this frame
    run(c.handler, 1);
    EXPECT_EQ(log, (std::vector<Args>{{UPDATE}, {FRAME}}));
    EXPECT_EQ(step(), 2u);
    // Nonzero values beforehand, so that the zeros checked after the step prove it cleared both.
    psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 44);
    run(c.handler, 2);
    EXPECT_EQ(log, (std::vector<Args>{{INSTALL, c.constant ^ 0xFFFF}, {FRAME}}));
    EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
    // The handler's own code sets only steps 1 and 2; the return to 0 comes with the hand-over, so
    // the installed handler starts at its first step.
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), c.constant ^ 0xFFFF);
    for (u32 s : {3u, 0xFFFFFFFFu}) {
      run(c.handler, s);
      EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
    }
  }
}

TEST_F(ResultListsTest, Char27StartsUnlessABusyRecordMeetsARunningEvent) {
  struct Case {
    u32 selector, running;
    bool starts;
  };
  // Only a selector of 3 or more together with a running event holds the start back. Selector 2 is
  // just under the limit and starts despite the event, 3 is the limit itself, and 255 shows that
  // the byte is compared unsigned: read as -1 it would pass as less than 3.
  const Case CASES[] = {{2, 1, true}, {3, 0, true}, {255, 1, false}, {3, 1, false}, {0, 0, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector * 10 + c.running);
    psp_store_u8(FLAGGED + FLAGGED_DRAW_RECORD_ROW_SELECTOR, c.selector);
    psp_store_u8(EVENT + GAME_SUB_PROGRESS_EVENT_RUNNING, c.running);
    run(lt::lobby_scene_result_list8_char27::address, 0);
    if (c.starts) {
      EXPECT_EQ(log, (std::vector<Args>{{FILL, gs::table390_fill_list8::address}, {RESET}, {FRAME}}));
      EXPECT_EQ(step(), 1u);
    } else {
      EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
      EXPECT_EQ(step(), 0u);
    }
  }
}

TEST_F(ResultListsTest, Char27CoversPlacesAndUncovers) {
  const u32 H = lt::lobby_scene_result_list8_char27::address;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{UPDATE}, {DRAW, 1}, {FRAME}}));
  list_open = 0;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{UPDATE}, {0xFADE, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  // The idle test depends on this word: in these tests 1 and 2 hold a step back, while 0 and 3 let
  // it go on.
  psp_store_u32(FADE + 28, 2);
  run(H, 2);
  EXPECT_EQ(step(), 2u);
  psp_store_u32(FADE + 28, 3);
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(CHAR27 + GAME_ACTOR_POSITION + 12, 0x3F800000);  // w is copied as it stands
  psp_store_u32(CHAR27 + GAME_ACTOR_FRAME_START + 16, 0x5E5E5E5E);  // past the copy
  psp_store_u8(FLAGGED + FLAGGED_DRAW_RECORD_ROW_SELECTOR, 5);
  psp_store_u8(FLAGGED + FLAGGED_DRAW_RECORD_GRADE, 2);
  // A field of the same record that step 3 must leave alone, since it clears the selector and the
  // grade but not the whole record.
  psp_store_u8(FLAGGED + FLAGGED_DRAW_RECORD_RANDOM_STATE, 9);
  run(H, 3);
  // The camera moves before the uncover is requested, so the change of view stays hidden behind
  // the cover.
  EXPECT_EQ(log, (std::vector<Args>{{0xF1D, 27}, {0xC14, 0x20000}, {0x307, 0, 117}, {0xCA3, 0}, {0xFADE, 8, 0},
                                    {FRAME}}));
  const u32 position[] = {0x4628A000, 0xC1000000, 0x46206800, 0x3F800000};
  for (u32 w = 0; w < 4; ++w) {
    EXPECT_EQ(psp_load_u32(CHAR27 + GAME_ACTOR_POSITION + 4 * w), position[w]);
    EXPECT_EQ(psp_load_u32(CHAR27 + GAME_ACTOR_FRAME_START + 4 * w), position[w]);
  }
  EXPECT_EQ(psp_load_u32(CHAR27 + GAME_ACTOR_YAW), 0x9556u);
  EXPECT_EQ(psp_load_u32(CHAR27 + GAME_ACTOR_FRAME_START + 16), 0x5E5E5E5Eu);
  // The ground height is a copy of the position's y, whose bits 0xC1000000 are -8.0 as a float.
  EXPECT_EQ(psp_load_float(CHAR27 + GAME_ACTOR_GROUND_HEIGHT), -8.0f);
  EXPECT_EQ(psp_load_u8(FLAGGED + FLAGGED_DRAW_RECORD_ROW_SELECTOR), 0u);
  EXPECT_EQ(psp_load_u8(FLAGGED + FLAGGED_DRAW_RECORD_GRADE), 0u);
  EXPECT_EQ(psp_load_u8(FLAGGED + FLAGGED_DRAW_RECORD_RANDOM_STATE), 9u);
  EXPECT_EQ(step(), 4u);
  psp_store_u32(FADE + 28, 1);
  run(H, 4);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  psp_store_u32(0x09B03A40, 0xC27);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 12);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  run(H, 4);
  EXPECT_EQ(log, (std::vector<Args>{{INSTALL, 0xC27}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(step(), 0u);
  for (u32 s : {5u, 0xFFFFFFFFu}) {
    run(H, s);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  }
}

// A failed search skips the placement, the flag and the motion, because they would write through a
// null address. The selector, the camera and the uncover do not depend on the character and must
// still happen, or the scene would stay behind the cover.
TEST_F(ResultListsTest, Char27MissingStillClearsAndUncovers) {
  character = 0;
  psp_store_u8(FLAGGED + FLAGGED_DRAW_RECORD_ROW_SELECTOR, 5);
  run(lt::lobby_scene_result_list8_char27::address, 3);
  EXPECT_EQ(log, (std::vector<Args>{{0xF1D, 27}, {0xCA3, 0}, {0xFADE, 8, 0}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(FLAGGED + FLAGGED_DRAW_RECORD_ROW_SELECTOR), 0u);
  EXPECT_EQ(step(), 4u);
}

}  // namespace
