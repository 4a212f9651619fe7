// The handlers that end network mode: the notice's panel and confirm close, the close behind an
// open panel, and the two teardowns with their hold, shutdown, release and player loop.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Every object gets its own guest address, so the first-argument check in a fake shows which
// global pointer the handler passed.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, PANEL = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SESSION = 0x08C30000, LINK = 0x08C40000, WORK = 0x08C50000, NOTICES = 0x08C60000;
constexpr u32 FILES = 0x08C70000, FILES_VTABLE = 0x08C78000, FILES_BUSY_FN = 0x08D00000;
constexpr u32 REGISTRY = 0x08C80000, PLAY = 0x08C90000, MENU = 0x08CA0000, PLAYERS = 0x08CB0000;
constexpr u32 KEYBOARD = 0x08CC0000, SAVEDATA = 0x08CD0000;
constexpr u32 MESSAGE_TEXT = 0x08CE0000;

using Args = std::vector<u32>;
// Codes that open each log entry. They are distinct, so comparing a whole log checks which
// functions were called and in what order.
enum : u32 {
  BUTTONS = 0xB77, DRAW = 0xD4A, INIT = 0x1A1, CLEAR = 0xC1E, SOUND = 0x50D, NET_OFF = 0x3B0, REQ_CLEAR = 0x4C0,
  INSTALL = 0x3E7, FADE1 = 0xFADE, CLOSE = 0x5C1, SHUT = 0x11D, POLL = 0x11E, BYTE5 = 0xB5, SLOTS6 = 0x56,
  CANCEL = 0xCA4, IS_BUSY = 0x1B, FREE = 0xF4E, FIND = 0xF1D, H1812 = 0x1812, W1148 = 0x1148, ENTRY = 0xE47,
  GIVE = 0x61E, MODE16 = 0x316, SLOT_RELEASE = 0x5A1, RES_RELEASE = 0x4E5, GET = 0x9E7, DESTROY = 0xDE5,
  PACKET = 0x9AC, SLOTS7 = 0x57,
};

// Runs one handler call at a time with the functions it calls replaced by fakes that append to a
// shared log. Tests set the fixture's inputs, call run, then compare the log, the step and the
// guest memory. Memory written by one run is still there for the next; only the log and the step
// are reset.
class NetTeardownTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(CHAR_QUEUE_PTR, NOTICES);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The busy query is a virtual call: the handler loads the table from the object's first word
    // and the function from the table, so both levels have to exist in guest memory.
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + 56, FILES_BUSY_FN);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(OSK_SYSTEM_PTR, KEYBOARD);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVEDATA);
    // The halfword that the notice passes to lobby_msg_text, whose fake expects the same 0x0123.
    psp_store_u16(0x09B052EE, 0x0123);
    // The fakes set up with answer hold the address of a fixture member, so a test can change the
    // result between two runs without registering again.
    answer(eb::buttons_unless_blocked::address, BUTTONS, GAME_STATE, 0, &buttons);
    on(gs::text_panel_draw::address, DRAW, PANEL, 0);
    on(gs::text_panel_init::address, INIT, PANEL, 3);
    on(gs::text_panel_clear::address, CLEAR, PANEL, 0);
    on(lt::lobby_menu_sound::address, SOUND, CONTEXT, 1);
    on(eb::work_area_net_bit_clear::address, NET_OFF, WORK, 0);
    on(lt::ctl_request_clear::address, REQ_CLEAR, CTL, 0);
    on(eb::screen_fade_start::address, FADE1, FADE, 3);
    on(eb::net_session_close::address, CLOSE, SESSION, 0);
    on(eb::adhoc_link_shutdown_start::address, SHUT, LINK, 0);
    answer(eb::adhoc_link_shutdown_poll::address, POLL, LINK, 0, &link_down);
    on(gs::record_byte5_set::address, BYTE5, PANEL, 1);
    on(lt::slots6_clear::address, SLOTS6, NOTICES, 0);
    on(eb::file_requests_cancel::address, CANCEL, FILES, 0);
    answer(FILES_BUSY_FN, IS_BUSY, FILES, 0, &files_busy);
    on(eb::res_registry_free_id::address, FREE, REGISTRY, 1);
    answer(eb::res_registry_find::address, FIND, REGISTRY, 1, &found23);
    on(eb::object_halfword1812_set::address, H1812, PLAY, 0);
    on(eb::object_word1148_update::address, W1148, GAME_STATE, 0);
    on(eb::menu_context_entry_step::address, ENTRY, MENU, 0);
    // The argument is an address inside the lobby context, not the context itself, hence the
    // offset added to CONTEXT.
    on(lt::give_record_items::address, GIVE, CONTEXT + 43144, 0);
    on(lt::ctl_request_mode16::address, MODE16, CONTEXT, 2);
    on(eb::player_slot_data_release::address, SLOT_RELEASE, PLAYERS, 1);
    on(eb::player_resource_release::address, RES_RELEASE, PLAYERS, 1);
    // Bit k of present decides whether slot k has an object. The non-zero result only has to
    // differ from null, since the release loop tests it and then passes the slot number, not the
    // pointer, to the destroy call.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log.push_back({GET, reg(R_A1)});
      reg(R_V0) = (present >> reg(R_A1) & 1) != 0 ? 0x08F00000 + reg(R_A1) : 0;
    });
    on(eb::player_object_destroy::address, DESTROY, PLAYERS, 1);
    on(eb::actor_record_to_packet::address, PACKET, GAME_STATE, 0);
    on(lt::slots7_clear::address, SLOTS7, NOTICES, 0);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 0x0123u);
      reg(R_V0) = MESSAGE_TEXT;
    });
    // Called during the hand-over with the address of the copied constant. Its first word is
    // logged, which shows the constant that was picked, and a zero word gives 0, so the hand-over
    // leaves the current handler in place.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
  }
  // Checks a0 and logs the code with the next operands, taken from a1 to a3. The order array has
  // three entries, so operands must not exceed 3. v0 is left as it was.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Like on, but also returns a value, read through the pointer at the time of the call. At most
  // a1 is logged, whatever number above zero operands has.
  void answer(u32 address, u32 code, u32 first, u32 operands, const u32* value) {
    fake_fn(address, [this, code, first, operands, value] {
      EXPECT_EQ(reg(R_A0), first);
      Args a = {code};
      if (operands != 0) a.push_back(reg(R_A1));
      log.push_back(a);
      reg(R_V0) = *value;
    });
  }
  // One handler call from a chosen step. Clearing the log first means each expected list covers
  // that call alone.
  void run(u32 address, u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // The release of a teardown with hand-over constant `tag`, id 23 held or not, and the player
  // loop over slots 1..5 with the objects of `present`.
  std::vector<Args> release(u32 tag, bool with23) const {
    // The second free depends on the lookup of id 23, so FIND is logged in both cases and the
    // extra pair only when it is held.
    std::vector<Args> v = {{FREE, 25}, {H1812}, {FIND, 23}};
    if (with23) v.insert(v.end(), {{FREE, 23}, {H1812}});
    v.insert(v.end(), {{W1148}, {ENTRY}, {GIVE}, {NET_OFF}, {INSTALL, tag}, {MODE16, 13, 0}});
    // Starts at 1 because slot 0 is left alone. With present = 0x2A the loop adds 15 entries plus
    // a DESTROY for slots 1, 3 and 5, 18 in all.
    for (u32 k = 1; k <= 5; ++k) {
      v.insert(v.end(), {{SLOT_RELEASE, k}, {RES_RELEASE, k}, {GET, k}});
      if ((present >> k & 1) != 0) v.push_back({DESTROY, k});
    }
    v.insert(v.end(), {{PACKET}, {SLOTS7}});
    return v;
  }
  // The defaults mean no button, link still up, files idle, id 23 not held and no player objects.
  u32 buttons = 0, link_down = 0, files_busy = 0, found23 = 0, present = 0;
  std::vector<Args> log;
};

TEST_F(NetTeardownTest, NoticeShowsItsMessageAndClosesOnConfirm) {
  const u32 H = lt::lobby_scene_net_notice::address;
  run(H, 0);
  // The operands are logged in register order: style, text, value. The panel is drawn in the same
  // call that opens it.
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {INIT, 130, MESSAGE_TEXT, 18}, {DRAW}}));
  EXPECT_EQ(step(), 1u);
  buttons = 0xBFFF;  // every other button: nothing
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {DRAW}}));
  // The word the hand-over copies as the new handler. It is non-zero, so it ends up in the
  // controller's handler field.
  psp_store_u32(0x09B03600, 0x4071CE);
  // Busy and mode start non-zero so that the zeros checked below can only come from the confirm
  // close.
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 16);
  buttons = 0x4000;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {CLEAR}, {SOUND, 6}, {NET_OFF}, {REQ_CLEAR}, {INSTALL, 0x4071CE},
                                    {DRAW}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x4071CEu);
  run(H, 2);  // other steps: the panel only
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {DRAW}}));
}

TEST_F(NetTeardownTest, CloseNoticeShutsDownThenWaitsForConfirm) {
  const u32 H = lt::lobby_scene_net_close_notice::address;
  run(H, 0);
  // Fade, session close and link shutdown share one call here, whereas the teardowns fade in step
  // 0 and shut down in step 1.
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {FADE1, 1, 0, 0}, {CLOSE}, {SHUT}, {DRAW}}));
  EXPECT_EQ(step(), 1u);
  // Only the low byte of the poll result counts: 0x100 & 0xFF is 0, so the link is still taken as
  // up and the step stays 1.
  link_down = 0x100;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {POLL}, {DRAW}}));
  EXPECT_EQ(step(), 1u);
  link_down = 1;
  buttons = 0x4000;  // not tested before step 2
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {POLL}, {BYTE5, 1}, {DRAW}}));
  EXPECT_EQ(step(), 2u);
  psp_store_u32(0x09B03610, 0);  // null: the handler stays, step 0
  // A marker value that would be overwritten if the null constant were installed.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {CLEAR}, {SOUND, 6}, {NET_OFF}, {REQ_CLEAR}, {INSTALL, 0}, {DRAW}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x77u);
}

TEST_F(NetTeardownTest, TeardownWaitsWhileKeyboardOrSavedataWork) {
  struct Case {
    u32 keyboard, a, b;
    bool held;
  };
  // Each of the three bytes holds the teardown by itself, and 0x80 shows that the whole byte is
  // tested, not just bit 0. The last row lets it go on.
  const Case CASES[] = {{1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 0x80, true}, {0, 0, 0, false}};
  const u32 HANDLERS[] = {lt::lobby_scene_net_teardown_notice::address, lt::lobby_scene_net_teardown::address};
  for (u32 h : HANDLERS) {
    for (const Case& c : CASES) {
      // Adds 4, 2, 0x80 or 0 to the handler address, so a failure names both the handler and the
      // row.
      SCOPED_TRACE(h + c.keyboard * 4 + c.a * 2 + c.b);
      psp_store_u8(KEYBOARD + 116, c.keyboard);
      psp_store_u8(SAVEDATA + 2416, c.a);
      psp_store_u8(SAVEDATA + 2417, c.b);
      run(h, 0);
      std::vector<Args> expected = {{BUTTONS}};
      if (!c.held) expected.push_back({FADE1, 1, 0, 0});
      if (h == lt::lobby_scene_net_teardown_notice::address) expected.push_back({DRAW});
      EXPECT_EQ(log, expected);
      EXPECT_EQ(step(), c.held ? 0u : 1u);
    }
  }
}

TEST_F(NetTeardownTest, TeardownNoticeRunsItsSteps) {
  const u32 H = lt::lobby_scene_net_teardown_notice::address;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {CLOSE}, {SHUT}, {DRAW}}));
  EXPECT_EQ(step(), 2u);
  // link_down is still 0, so the step stays 2 and nothing is dropped yet.
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {POLL}, {DRAW}}));
  link_down = 1;
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {POLL}, {SLOTS6}, {CANCEL}, {DRAW}}));
  EXPECT_EQ(step(), 3u);
  // Step 3 repeats until the file system reports idle; the prompt byte is set only then.
  files_busy = 1;
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {IS_BUSY}, {DRAW}}));
  EXPECT_EQ(step(), 3u);
  files_busy = 0;
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {IS_BUSY}, {BYTE5, 1}, {DRAW}}));
  EXPECT_EQ(step(), 4u);
  run(H, 4);  // no confirm yet
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {DRAW}}));
  EXPECT_EQ(step(), 4u);
  // No branch matches step 9, yet the panel is still drawn because the draw follows the whole step
  // chain.
  run(H, 9);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {DRAW}}));
}

TEST_F(NetTeardownTest, TeardownNoticeReleasesOnConfirm) {
  psp_store_u32(0x09B03620, 0x7EA4);
  buttons = 0x4000;
  found23 = 1;
  present = 0x2A;  // objects in slots 1, 3 and 5
  // Marks the first byte of all six records, 140 bytes apart, so slot 5 is at offset 700. The
  // release must clear slots 1 to 5 and leave slot 0 at 1.
  for (u32 k = 0; k < 6; ++k) psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + 140 * k, 1);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_SESSION_BUSY, 1);
  run(lt::lobby_scene_net_teardown_notice::address, 4);
  std::vector<Args> expected = {{BUTTONS}, {CLEAR}, {SOUND, 6}};
  const std::vector<Args> r = release(0x7EA4, true);
  expected.insert(expected.end(), r.begin(), r.end());
  // The draw comes last, even in the call that closed the panel.
  expected.push_back({DRAW});
  EXPECT_EQ(log, expected);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x7EA4u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_SESSION_BUSY), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS), 1u);  // the own slot stays
  for (u32 k = 1; k < 6; ++k) EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + 140 * k), 0u);
}

TEST_F(NetTeardownTest, TeardownReleasesTheCallAfterTheLinkIsDown) {
  const u32 H = lt::lobby_scene_net_teardown::address;
  buttons = 0x4000;  // read, never tested
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {CLOSE}, {SHUT}}));
  EXPECT_EQ(step(), 2u);
  link_down = 0;
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {POLL}}));
  EXPECT_EQ(step(), 2u);
  link_down = 1;
  // The poll that finds the link down only advances the step; the release waits for the next call.
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}, {POLL}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(0x09B03630, 0x7EA5);
  present = 0x04;  // only slot 2 holds an object
  found23 = 0;     // id 23 is not held: not freed
  run(H, 3);
  std::vector<Args> expected = {{BUTTONS}};
  const std::vector<Args> r = release(0x7EA5, false);
  expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(log, expected);
  EXPECT_EQ(step(), 0u);
  // A step without a branch leaves just the button read, as this handler has no panel to draw.
  run(H, 4);
  EXPECT_EQ(log, (std::vector<Args>{{BUTTONS}}));
}

}  // namespace
