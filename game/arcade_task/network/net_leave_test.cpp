// The leave-network screen's four states and the panel drawn on every frame.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/osk_system.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Drives arcade_net_leave_update one frame at a time over hand-laid guest memory, with its callees
// replaced by fakes. A fake either appends a numbered entry with its argument registers to the
// log, or hands back a result the test has set in a member. Each test chooses the state, runs a
// frame and compares the whole log, so a missing, extra or reordered call fails it. The next-state
// byte then shows where the screen goes from there.
constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, OSK = 0x08E30000, SAVE = 0x08E40000;
constexpr u32 SESSION = 0x08E50000, LINK = 0x08E60000, PANEL = 0x08E70000, FILES = 0x08E80000;
constexpr u32 FILES_VTABLE = 0x08E90000, READ_STATUS_FN = 0x08E91000, WORK = 0x08EA0000;
constexpr u32 SOUNDS = 0x08EB0000, REGISTRY = 0x08EC0000;

using Log = std::vector<std::vector<u32>>;

class ArcadeNetLeaveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(OSK_SYSTEM_PTR, OSK);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The busy query is a virtual call: the update loads the vtable from the record's first word
    // and then the function pointer at +56, so both words must be in place before state 2 runs.
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + 56, READ_STATUS_FN);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    fake_fn(eb::play_clock_tick::address, [this] { log.push_back({1, reg(R_A0)}); });
    // Not logged, since it runs on every frame whatever the state.
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
    fake_fn(eb::lobby_session_reset::address, [this] { log.push_back({2, reg(R_A0)}); });
    fake_fn(eb::net_request_start_shutdown::address, [this] { log.push_back({3, reg(R_A0)}); });
    fake_fn(eb::net_request_poll_shutdown::address, [this] {
      EXPECT_EQ(reg(R_A0), LINK);
      reg(R_V0) = link_ended;
    });
    fake_fn(READ_STATUS_FN, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      reg(R_V0) = read_pending;
    });
    fake_fn(gs::record_byte5_set::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::online_flag_clear::address, [this] { log.push_back({5, reg(R_A0)}); });
    // Answers nonzero when at least one of the three words is nonzero, which decides whether state
    // 3 copies the camera vector.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(gs::text_panel_clear::address, [this] { log.push_back({6, reg(R_A0)}); });
    // The last value is the stacked argument, read at the stack pointer because the update stores
    // it at +0 of its own frame.
    fake_fn(eb::sound_effect_request::address, [this] {
      log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T3), psp_load_u32(reg(R_SP))});
    });
    fake_fn(eb::res_registry_free_id::address, [this] { log.push_back({8, reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::text_panel_draw::address, [this] { log.push_back({9, reg(R_A0)}); });
  }
  // Sets the next-state byte, not the current one: the update begins by copying next over current,
  // so a value put in the current byte would be lost.
  void frame(u32 next_state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, next_state);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_net_leave_update::address);
  }
  // Wraps a state's own steps in the clock tick and the panel drawing that come with every frame.
  static Log with_frame(const Log& steps) {
    Log out = {{1, STATE}};
    for (const auto& e : steps) out.push_back(e);
    out.push_back({9, PANEL});
    return out;
  }
  static u32 next() { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  u32 buttons = 0, link_ended = 0, read_pending = 0;
  Log log;
};

TEST_F(ArcadeNetLeaveTest, StateZeroEndsTheLinkInTheSameFrame) {
  // All ones, so that clearing exactly one flag shows: 0xFFFFFFFF without 0x80 is 0xFFFFFF7F.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0xFFFFFFFF);
  frame(0);
  EXPECT_EQ(log, with_frame({{2, SESSION}, {3, LINK}}));
  EXPECT_EQ(next(), 2u);
  // The current state was copied before the case ran, so it still reads 0 although the case has
  // already stored 1 and then 2 as the next.
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 0u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0xFFFFFF7Fu);
}

// State 0 stores 1 before it tests for activity, so a busy keyboard leaves the retry to state 1.
TEST_F(ArcadeNetLeaveTest, StateZeroWaitingStaysAtOne) {
  psp_store_u8(OSK + OSK_SYSTEM_ACTIVE, 1);
  frame(0);
  EXPECT_EQ(log, with_frame({}));
  EXPECT_EQ(next(), 1u);
}

TEST_F(ArcadeNetLeaveTest, StateOneWaitsForInputAndSaveData) {
  // Each row raises just one of the three bytes, proving that any single one holds the link open.
  const u32 CASES[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // keyboard, busy byte 0, busy byte 1
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0] * 100 + c[1] * 10 + c[2]);
    psp_store_u8(OSK + OSK_SYSTEM_ACTIVE, c[0]);
    psp_store_u8(SAVE + SAVE_OP_STATE_OP_BUSY, c[1]);
    psp_store_u8(SAVE + SAVE_OP_STATE_OP_BUSY + 1, c[2]);
    frame(1);
    EXPECT_EQ(log, with_frame({}));
    EXPECT_EQ(next(), 1u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 1u);
  }
}

TEST_F(ArcadeNetLeaveTest, StateTwoWaitsForTheLinkAndTheRead) {
  frame(2);
  EXPECT_EQ(log, with_frame({}));
  EXPECT_EQ(next(), 2u);
  // The link has ended but the read is still pending; both conditions must be met before the
  // prompt appears.
  link_ended = 1;
  read_pending = 1;
  frame(2);
  EXPECT_EQ(log, with_frame({}));
  EXPECT_EQ(next(), 2u);
  read_pending = 0;
  frame(2);
  EXPECT_EQ(log, with_frame({{4, PANEL, 1}}));
  EXPECT_EQ(next(), 3u);
}

TEST_F(ArcadeNetLeaveTest, StateThreeTakesCrossOnly) {
  // 0xBFFF is every bit of the low half except Cross, 0x4000.
  for (u32 b : {0u, 0x2000u, 0x0008u, 0xBFFFu}) {
    SCOPED_TRACE(b);
    buttons = b;
    frame(3);
    EXPECT_EQ(log, with_frame({}));
    EXPECT_EQ(next(), 3u);
  }
  // The source vector is left unset here, so these values must survive the acknowledge.
  for (u32 i = 0; i < 3; ++i) psp_store_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 7.0f);
  buttons = 0x14000;  // the high half is dropped: Cross
  frame(3);
  const Log expected = {{5, WORK}, {6, PANEL}, {7, SOUNDS, 0, 19, 0, 0, 0, 0}, {8, REGISTRY, 25}};
  EXPECT_EQ(log, with_frame(expected));
  EXPECT_EQ(next(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i), 7.0f);
  // One nonzero component is enough for the whole triple to be copied: the first goes from 7 to 0
  // and the second becomes -1.5.
  psp_store_float(ARCADE_LEAVE_CAMERA_VECTOR + 4, -1.5f);
  frame(3);
  EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR), 0.0f);
  EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4), -1.5f);
}

TEST_F(ArcadeNetLeaveTest, OtherStatesOnlyDrawThePanel) {
  // 4 is the first value past the handled states, and 0xFF is sign-extended before the
  // comparisons; neither matches a case.
  for (u32 s : {4u, 0xFFu}) {
    frame(s);
    EXPECT_EQ(log, with_frame({}));
  }
}

}  // namespace
