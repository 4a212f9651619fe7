// The network failure check: local play, nothing failed, and the three notices with their
// restoring of the scene, the sound and the loadout.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Drives the network failure check and the smaller wireless check with a faked link byte, session
// and switch, and compares the calls they make with an expected list. SetUp leaves network play
// on, the switch on and no failure, so each test only breaks what it needs. Registered neighbours
// are recorded by the base class and turned into short numbered rows, while handled() builds the
// full sequence a failure must produce. The error flag is never cleared by the code under test, so
// tests that need it clear store it themselves.
constexpr u32 TASK = 0x08E20000, WORK = 0x08E40000, LINK = 0x08E50000, SESSION = 0x08E60000;
constexpr u32 PANEL = 0x08E70000, FADE = 0x08E80000, STATE = 0x08B00000, LEVELS = 0x08E90000;

using Log = std::vector<std::vector<u32>>;

class ArcadeNetCheckTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    register_module(game::eboot::kit_register_module);  // the firmware's import stub
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MUSIC_TABLE_PTR, LEVELS);
    psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
    // Reads the member when called, so a test can change the switch between checks without
    // installing a new fake.
    fake_hle(game::imports::sceWlanGetSwitchState::nid, [this] { reg(R_V0) = switch_state; });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    logged(gs::text_panel_init::address, 1, 4);
    logged(gs::record_byte5_set::address, 2, 2);
    logged(gs::text_panel_draw::address, 3, 1);
    logged(eb::screen_fade_start::address, 4, 4);
    logged(eb::sound_entry_set_pair::address, 5, 4);
    // The fill is really carried out, because the peer key is read back after the check.
    logged(eb::memset::address, 6, 3, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Installed without a row, so this call does not appear in the expected sequences.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    logged(at::arcade_loadout_restore::address, 7, 1);
    logged(at::arcade_char_preview_end::address, 8, 1);
    // Each of the three notices gets its own id: message 76 becomes 0x14C, and its text address is
    // then 0x0900014C.
    for (u32 k : {76u, 78u, 79u}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x100 + k);
  }
  u32 check() {
    reg(R_A0) = TASK;
    call(at::arcade_net_error_check::address);
    return reg(R_V0);
  }
  // What a handled failure with notice message `k` queues.
  static Log handled(u32 k, u32 level) {
    // The list is in call order: panel built, byte 5 cleared, panel drawn, fade, the same level
    // for sound entries 0 and 1, key wiped, loadout restored, preview ended. Only the message and
    // the level vary between failures.
    return {{1, PANEL, 0x82, 0x09000000 + 0x100 + k, 18}, {2, PANEL, 0}, {3, PANEL}, {4, FADE, 1, 0, 0},
            {5, LEVELS, 0, 1, level}, {5, LEVELS, 1, 1, level}, {6, SESSION + NET_SESSION_JOINED_HOST_KEY, 0, 8},
            {7, TASK}, {8, TASK}};
  }
  u32 switch_state = 1;
  struct Row {
    u32 id, args;
  };
  std::map<u32, Row> rows;  // by callee: its id and how many argument registers it logs
  // A neighbour logged as {id, its first `args` argument registers}.
  void logged(u32 address, u32 id, u32 args, std::function<void()> body = {}) {
    // The argument count is kept beside the id because the recorder does not know how many
    // registers a callee uses; unused ones would hold leftovers and spoil the comparison.
    rows[address] = {id, args};
    fake_logged(address, "", std::move(body));
  }
  // The calls of call_log as {id, the logged argument registers...}.
  Log log() const {
    Log out;
    for (const guest_call& c : call_log) {
      // at() throws for an address that was not registered through logged(), so an unexpected
      // entry cannot slip by unnoticed.
      const Row& row = rows.at(c.fn);
      std::vector<u32> e = {row.id};
      for (u32 n = 0; n < row.args; ++n) e.push_back(c.arg(static_cast<int>(n)));
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(ArcadeNetCheckTest, LocalPlayChangesNothing) {
  // Every flag except bit 0, which alone marks network play. Link, event and switch all report
  // failure below, and the check must still return 0 without asking for the switch.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0xFFFFFFFE);
  psp_store_u8(LINK + 13, 1);
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x8000);
  switch_state = 0;
  EXPECT_EQ(check(), 0u);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_ERROR), 0u);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x8000u);
  EXPECT_EQ(hle_calls(game::imports::sceWlanGetSwitchState::nid), 0u);
}

TEST_F(ArcadeNetCheckTest, NothingFailedChangesNothing) {
  // A non-zero state shows that the screen is not restarted when nothing is wrong.
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 5);
  EXPECT_EQ(check(), 0u);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_ERROR), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 5u);
}

// The event takes priority over the switch, and the switch over the link. With the event set,
// message 76 is chosen even though the link is down and the switch is off; without it, the switch
// decides between 78 and 79.
TEST_F(ArcadeNetCheckTest, TheNoticeFollowsTheCause) {
  // error_after shows that the flag is set by a live failure but not by the event alone, and that
  // handling leaves it set. In the last row nothing fails now, yet a flag from earlier is enough
  // to raise message 79.
  struct Case { const char* name; u32 failed, events, switch_on, error_before, k, error_after; } const CASES[] = {
      {"the session's event wins", 1, 0x18000, 0, 1, 76, 1},
      {"the event alone", 0, 0x8000, 1, 0, 76, 0},
      {"a failed link", 1, 0, 1, 0, 79, 1},
      {"the switch off", 0, 0, 0, 0, 78, 1},
      {"the flag set before", 0, 0, 1, 1, 79, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    call_log.clear();
    psp_store_u8(LINK + 13, c.failed);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, c.events);
    // Stored anew for each case, as the previous one may have left the flag set.
    psp_store_u8(SESSION + NET_SESSION_ERROR, c.error_before);
    switch_state = c.switch_on;
    psp_store_u8(STATE + GAME_STATE_SOUND_LEVEL, 7);
    EXPECT_EQ(check(), 1u);
    EXPECT_EQ(log(), handled(c.k, 100));
    EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_ERROR), c.error_after);
    // 0x18000 must become 0x10000: the handled event is consumed and other pending events stay for
    // their own readers.
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), c.events & ~0x8000u);  // only bit 15 goes
  }
}

TEST_F(ArcadeNetCheckTest, SoundLevelsRampToTheUsersSetting) {
  // The level byte is signed and the division truncates toward zero: 3 x 100 / 7 gives 42, and
  // 0xFF is read as -1.
  const u32 CASES[][2] = {{7, 100}, {3, 42}, {0, 0}, {0xFF, 0xFFFFFFF2}};  // -1 x 100 / 7 = -14
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    call_log.clear();
    psp_store_u8(LINK + 13, 1);
    psp_store_u8(STATE + GAME_STATE_SOUND_LEVEL, c[0]);
    EXPECT_EQ(check(), 1u);
    EXPECT_EQ(log(), handled(79, c[1]));
  }
}

TEST_F(ArcadeNetCheckTest, HandlingRestartsTheScreenAndForgetsThePeer) {
  psp_store_u8(LINK + 13, 1);
  // Ten bytes are filled although the key has eight, so a wipe that runs too far is caught at the
  // ninth.
  for (u32 i = 0; i < 10; ++i) psp_store_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + i, 0xAA);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 5);
  for (u32 i = 0; i < 3; ++i) psp_store_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 9.0f);
  EXPECT_EQ(check(), 1u);  // an all-zero local vector leaves the task's
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i), 9.0f);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), 0u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + i), 0u);
  EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + 8), 0xAAu);
  // The earlier check left the error flag set, so the second one handles a failure again. The zero
  // words are copied too, which is why the first component drops from 9.0 to 0.0.
  psp_store_float(ARCADE_LOCAL_CAMERA_VECTOR + 8, 2.5f);  // one word non-zero: all three taken
  EXPECT_EQ(check(), 1u);
  EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR), 0.0f);
  EXPECT_EQ(psp_load_float(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 2.5f);
}

TEST_F(ArcadeNetCheckTest, WlanCheckSetsTheFlagOnly) {
  // A failed link sets the flag without asking for the switch, as the zero in the last column
  // shows. A switch value of 2 counts as off, because only 1 is accepted as on, and in local play
  // a failed link is ignored.
  struct Case { u32 play, failed, switch_on, flag, switch_asks; } const CASES[] = {
      {1, 1, 1, 1, 0}, {1, 0, 0, 1, 1}, {1, 0, 1, 0, 1}, {1, 0, 2, 1, 1}, {0, 1, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.failed * 10 + c.switch_on);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.play);
    psp_store_u8(LINK + 13, c.failed);
    // Cleared for each case because the check only ever sets it.
    psp_store_u8(SESSION + NET_SESSION_ERROR, 0);
    switch_state = c.switch_on;
    // The call counter runs on across cases, so the difference gives this case's own queries.
    const u32 asks = hle_calls(game::imports::sceWlanGetSwitchState::nid);
    call(at::arcade_wlan_check::address);
    EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_ERROR), c.flag);
    EXPECT_EQ(hle_calls(game::imports::sceWlanGetSwitchState::nid) - asks, c.switch_asks);
  }
  // The wireless check must not touch the panel, fade, sound or task restore; raising the flag is
  // its whole effect.
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
