// The lost-connection notice states of the entry-select screen and the network room.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Runs three notice states (set-up, wait, restore) of two screens against faked callees, so the
// same tests cover the entry select and the network room. SetUp points the guest globals at fixed
// addresses and makes fakes append a numbered row to a shared log. Each run builds the screen's
// stack frame by hand, because a state is entered in the middle of its screen function and leaves
// through that screen's tail. Tests then compare the log, which fixes call order and arguments,
// with the bytes left in the task and session.
constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, PANEL = 0x08E70000, FADE = 0x08E80000;
constexpr u32 SOUND = 0x08E90000, FILES = 0x08EA0000, MSG = 0x09000000;

using Log = std::vector<std::vector<u32>>;

// One screen's copy of the three states.
struct Screen {
  // The four entries are guest code addresses, and tail also tells the two screens apart in the
  // fixture. wait_state and restore_state are the numbers expected in the task's next-state byte,
  // and vector is the guest address of the screen's camera constants.
  u32 task_reg, setup, wait, restore, tail, wait_state, restore_state, vector;
  // True where set-up also zeroes the load request, load done and spawn slot bytes and calls the
  // two functions logged as rows 1 and 2.
  bool clears_loading;
};

// Parameterised by Screen. The first number of a log row names the callee, and the rest are its
// arguments, sometimes followed by task bytes sampled at the moment of the call to prove that a
// store came before it.
class ArcadeLostConnectionTest : public GuestTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // Entry 42 of the 16-bit message table gets a recognisable id. With the arcade_msg_text fake
    // below, the panel text must come out as 0x09000000 + 0x42A.
    psp_store_u16(ARCADE_MSG_IDS + 2 * 42, 0x42A);
    for (u32 i = 0; i < 8; ++i) psp_store_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + i, 0xEE);
    psp_store_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + 8, 0x5A);  // beyond the address: kept
    // Non-zero starting words, 0x100 to 0x102, let a test tell a vector left alone from one
    // overwritten with constants or zeros.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    // Both load bytes are sampled here, so the expected row {1, TASK, 0, 0} demands that they are
    // cleared before this call and not merely by the end of the state.
    fake_fn(at::arcade_player_slots_clear::address, [this] {
      log.push_back({1, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), psp_load_u8(TASK + ARCADE_TASK_LOAD_DONE)});
    });
    fake_fn(eb::request_queue_cancel_all::address,
            [this] { log.push_back({2, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT)}); });
    fake_fn(eb::session_leave_request::address, [this] { log.push_back({3, reg(R_A0)}); });
    fake_fn(gs::text_panel_clear::address, [this] { log.push_back({4, reg(R_A0)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(gs::text_panel_init::address, [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(gs::record_byte5_set::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1)}); });
    // Samples the next-state byte to show that the wait state is stored before the key is wiped.
    // The fake also does the fill, since the tests read the key bytes back afterwards.
    fake_fn(eb::memset::address, [this] {
      log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Eight arguments travel in a0 to a3 and t0 to t3. The ninth is on the stack at sp + 0 and
    // must be zero, which the 0xEEEEEEEE frame fill would expose if it were not stored.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
    fake_fn(eb::screen_fade_start_black::address, [this] { log.push_back({9, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // Answers 1 when at least one of the three words is non-zero; the restore state copies the
    // camera constants only on that answer.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake_fn(at::arcade_char_preview_end::address,
            [this] { log.push_back({10, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE)}); });
    fake_fn(at::arcade_loadout_restore::address, [this] { log.push_back({11, reg(R_A0)}); });
    // Copied into the lambda by value because the fake runs long after this local is gone.
    const Screen s = GetParam();
    fake_fn(s.tail, [this, s] {
      log.push_back({12, s.tail == at::arcade_entry_select_draw::address ? reg(R_V0) : reg(R_A0)});
      reg(R_RA) = psp_load_u32(reg(R_SP) + 28);  // the screen's end reloads ra from its frame
    });
  }
  // A case runs in its screen function's frame (128 bytes on the entry select, 80 in the room).
  void run(u32 entry) {
    // The size must match the real screen, since the states address their locals and the saved ra
    // relative to sp.
    const u32 size = GetParam().tail == at::arcade_entry_select_draw::address ? 128 : 80;
    reg(R_SP) -= size;
    // The fill pattern makes a stray write, or a read of a word never stored, visible.
    for (u32 i = 0; i < size; i += 4) psp_store_u32(reg(R_SP) + i, 0xEEEEEEEE);
    // Offset 28 is the saved ra slot. The tail fake reloads ra from it, which is how control gets
    // back here.
    psp_store_u32(reg(R_SP) + 28, GuestTest::RETURN_POINT);
    reg(GetParam().task_reg) = TASK;
    call(entry);
    // Read before sp is raised again, while the frame still belongs to this run. The tail fake
    // leaves sp alone, so run releases the frame itself.
    frame_word_44 = psp_load_u32(reg(R_SP) + 44);
    reg(R_SP) += size;
  }
  u32 frame_word_44 = 0;
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  // The tail's register: the load request on the entry select, the task in the network room.
  u32 tail_value() const {
    // Reads the load request at the time of the call, so it has to be evaluated after run: set-up
    // on the entry select turns the byte from 1 to 0, and the tail is expected to get 0.
    return GetParam().tail == at::arcade_entry_select_draw::address ? psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST) : TASK;
  }
  Log log;
};

TEST_P(ArcadeLostConnectionTest, SetUpLeavesTheSessionAndShowsTheNotice) {
  const Screen s = GetParam();
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_DONE, 1);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 3);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 9);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);  // the leave is pending: the wait does nothing yet
  run(s.setup);
  Log expected;
  // Only the entry select begins with these two rows; the room starts directly with the leave
  // request.
  if (s.clears_loading) expected = {{1, TASK, 0, 0}, {2, FILES, 0}};
  // The order matters: the leave is requested first, the old panel is cleared before the notice is
  // built, and byte 5 is set to 0 so the extra part stays hidden until the leave has finished.
  const Log common = {{3, SESSION},
                      {4, PANEL},
                      {5, PANEL, 2, MSG + 0x42A, 18},
                      {6, PANEL, 0},
                      {7, SESSION + NET_SESSION_JOINED_HOST_KEY, 0, 8, s.wait_state},
                      {8, SOUND, 3, 29, 0, 0, 0, 0, 0},
                      {12, tail_value()}};
  expected.insert(expected.end(), common.begin(), common.end());
  EXPECT_EQ(log, expected);
  EXPECT_EQ(next_state(), s.wait_state);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + i), 0u);
  // The wipe covers exactly eight bytes, so the ninth keeps the value from SetUp.
  EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + 8), 0x5Au);
  // The bytes began as 1, 1 and 3. The room must leave them as they were.
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), s.clears_loading ? 0u : 1u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_DONE), s.clears_loading ? 0u : 1u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT), s.clears_loading ? 0u : 3u);
}

// Three runs of the same state: leave pending with Cross pressed, leave done with every other
// button, then leave done with Cross. Only the last may move on.
TEST_P(ArcadeLostConnectionTest, WaitTakesCrossOnlyOnceTheLeaveIsDone) {
  const Screen s = GetParam();
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, s.wait_state);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(s.wait);
  EXPECT_EQ(log, (Log{{12, tail_value()}}));  // pending: Cross ignored, extra part hidden
  EXPECT_EQ(next_state(), s.wait_state);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  psp_store_u32(PAD_PRESSED_WORD, 0xBFFF);  // everything but Cross
  log.clear();
  run(s.wait);
  EXPECT_EQ(log, (Log{{6, PANEL, 1}, {12, tail_value()}}));
  EXPECT_EQ(next_state(), s.wait_state);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  log.clear();
  run(s.wait);
  // The extra part is shown again on each frame after the leave, even the one that accepts Cross.
  // Then the panel is cleared, the fade starts and the confirm sound is requested.
  EXPECT_EQ(log, (Log{{6, PANEL, 1}, {4, PANEL}, {9, FADE, 16, 1}, {8, SOUND, 0, 19, 0, 0, 0, 0, 0}, {12, tail_value()}}));
  EXPECT_EQ(next_state(), s.restore_state);
}

TEST_P(ArcadeLostConnectionTest, RestoreWaitsForTheFadeThenReturnsToStateZero) {
  const Screen s = GetParam();
  // Three different words, so a swapped or repeated copy would fail the comparison.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(s.vector + 4 * i, 0x3F800000 + i);
  psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 12, 0x5A5A5A5A);
  // In fade states 1 and 2 the restore must do nothing but reach the tail, leaving the state and
  // the vector for a later frame.
  for (u32 fade : {1u, 2u}) {
    SCOPED_TRACE(fade);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, s.restore_state);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    log.clear();
    run(s.restore);
    EXPECT_EQ(log, (Log{{12, tail_value()}}));
    EXPECT_EQ(next_state(), s.restore_state);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0x100u);
  }
  // Fade states 0 and 3 both let the restore go ahead. The next-state byte is set again in each
  // pass because the restore zeroes it.
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, s.restore_state);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    log.clear();
    run(s.restore);
    // Row 10 carries a next state of 0, so the state is reset before the character preview ends.
    // The loadout follows, and the fade is started last.
    EXPECT_EQ(log, (Log{{10, TASK, 0}, {11, TASK}, {9, FADE, 16, 0}, {12, tail_value()}}));
    EXPECT_EQ(next_state(), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i), 0x3F800000u + i);
    EXPECT_EQ(frame_word_44, 0xEEEEEEEEu);  // the vector's three words only (+32 .. +43)
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 12), 0x5A5A5A5Au);  // and no fourth
  }
}

// With all three constants zero the copy is skipped, yet the state still returns to 0 and reaches
// the tail. The load request is 1 here, so the entry select's tail must receive 1 instead of a
// zero left over by chance.
TEST_P(ArcadeLostConnectionTest, AllZeroCameraConstantsKeepTheVector) {
  const Screen s = GetParam();
  for (u32 i = 0; i < 3; ++i) psp_store_u32(s.vector + 4 * i, 0);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, s.restore_state);
  psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  run(s.restore);
  EXPECT_EQ(next_state(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i), 0x100u + i);
  EXPECT_EQ(log.back(), (std::vector<u32>{12, tail_value()}));
}

// Values follow the field order of Screen. The entry select keeps its task in s1 and waits in
// state 12 before restoring in 13; the room uses s0 with states 7 and 8.
INSTANTIATE_TEST_SUITE_P(
    Screens, ArcadeLostConnectionTest,
    ::testing::Values(Screen{R_S1, at::arcade_entry_select_state11::address, at::arcade_entry_select_state12::address,
                             at::arcade_entry_select_state13::address, at::arcade_entry_select_draw::address, 12, 13,
                             ARCADE_ENTRY_SELECT_NOTICE_VECTOR, true},
                      Screen{R_S0, at::arcade_net_room_state6::address, at::arcade_net_room_state7::address,
                             at::arcade_net_room_state8::address, at::arcade_net_room_draw::address, 7, 8,
                             ARCADE_NET_ROOM_NOTICE_VECTOR, false}));

}  // namespace
