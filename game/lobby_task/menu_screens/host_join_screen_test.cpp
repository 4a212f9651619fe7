/*
 * Runs the host join screen's state driver one frame at a time against fake guest memory and
 * checks which services it calls, in what order, and which state it ends in. The fixture replaces
 * the services with recorders that log name and arguments and return a value the test picks from a
 * map. A test seeds the screen, lobby, session or slot fields, sets those answers, runs a frame
 * and compares the log with the expected list. The screen's state byte, its sub-step and the
 * answers persist between frames, so later checks in a test build on what earlier ones left
 * behind.
 */
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/eboot/sound_driver/lobby_session.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/lobby_task/mode_entry_record.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/vitals_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Made-up guest addresses, one per object the driver reaches through a global pointer, spaced
// apart so that an address in the event log tells which object was passed. LOBBY shows up as
// "8c10000", for example.
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 SESSION = 0x08C30000;
constexpr u32 PANEL = 0x08C40000;
constexpr u32 REGISTRY = 0x08C50000;
constexpr u32 PLAYERS = 0x08C60000;
constexpr u32 GAME = 0x08800000;
constexpr u32 PLAYER = 0x08C70000;
constexpr u32 MODE_RECORD = 0x08C80000;
constexpr u32 LOADER = 0x08C90000;
// The first slot inside the screen object itself. It is what the faked slot lookup returns by
// default, so tests set up a host by writing through SLOT.
constexpr u32 SLOT = SCREEN + HOST_JOIN_SCREEN_SLOTS;
constexpr u32 CHOSEN = SESSION + NET_SESSION_JOINED_HOST_KEY;

// Handler addresses for states 0 to 22, in state order. SetUp writes them to guest memory as the
// driver's jump table, so a state number is an index here and reordering the entries would send
// states to the wrong handler.
const u32 STEPS[23] = {0x09a8e208, 0x09a8e2e0, 0x09a8e360, 0x09a8e3a0, 0x09a8e3c4, 0x09a8e4c8,
                       0x09a8e5fc, 0x09a8e6bc, 0x09a8e700, 0x09a8e7ec, 0x09a8e914, 0x09a8e9bc,
                       0x09a8ea84, 0x09a8eb0c, 0x09a8ecb0, 0x09a8ecf0, 0x09a8ed00, 0x09a8ed2c,
                       0x09a8ed3c, 0x09a8ed78, 0x09a8edd8, 0x09a8ee28, 0x09a8eed8};

// Lower case, no prefix and no leading zeros, so 0x08C00000 becomes "8c00000". The expected event
// strings rely on exactly this form, and numbers in them are hex too: "12" means 18.
std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

class HostJoinScreenTest : public GuestTest {
 protected:
  Events events;
  std::map<std::string, u32> answer;  // v0 of each faked service, by name

  // Logs the first `args` argument registers and puts the chosen answer in v0. The answer is
  // looked up when the call happens, so a test can change it between frames without faking again.
  // `args` may be 0 to 4, as only a0 to a3 are listed.
  void fake(u32 address, const std::string& name, int args) {
    fake_fn(address, [this, name, args] {
      std::string e = name;
      const int regs[] = {R_A0, R_A1, R_A2, R_A3};
      for (int i = 0; i < args; ++i) e += " " + hex(reg(regs[i]));
      events.push_back(e);
      // A name without an answer returns 0. The tests lean on this: a host status of 0 means the
      // host is still fine, and a choice of 0 means the player has not finished the page.
      reg(R_V0) = answer.count(name) ? answer[name] : 0;
    });
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    for (u32 i = 0; i < 23; ++i) psp_store_u32(HOST_JOIN_STATE_STEPS + 4 * i, STEPS[i]);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(RANK_FLAG_WORD_PTR, MODE_RECORD);
    psp_store_u32(PLAY_STATE_PTR, LOADER);
    // The index shows up as the last argument of the player query that frame() expects, "player
    // 8c60000 2".
    psp_store_u8(GAME + GAME_STATE_PLAYER_INDEX, 2);
    // Each message gets its own id, because the faked text lookup returns the same pointer for all
    // of them. Which message was shown can be told only from the id in the "msg_text" event.
    psp_store_u16(HOST_WAIT_TEXT_ID, 0x101);
    psp_store_u16(HOST_UNMET_TEXT_ID, 0x102);
    psp_store_u16(JOIN_ERROR_MESSAGE, 0x103);
    psp_store_u16(HOST_JOINED_TEXT_ID, 0x104);
    psp_store_u16(JOIN_REFUSED_MESSAGE, 0x105);
    answer["buttons"] = 0xFFFF0000;  // only the low half is the pad
    answer["player"] = PLAYER;
    answer["msg_text"] = 0x08E00000;
    answer["host_slot_find"] = SLOT;
    // The sub-step services answer 2 by default, which keeps the screen in its state. Elsewhere in
    // the tests 0 means finished, 1 means failed for the two join steps, and 3 means the player
    // backed out.
    answer["host_pick_step"] = 2;
    answer["join_wait_step"] = 2;
    answer["join_request_step"] = 2;
    answer["osk_entry_step"] = 2;
    answer["details_input_step"] = 2;
    fake(eb::buttons_unless_blocked::address, "buttons", 1);
    fake(eb::player_table_get::address, "player", 2);
    fake(lt::talk_find_script::address, "find_script", 2);
    fake(lt::talk_page_count::address, "page_count", 1);
    fake(eb::res_registry_alloc::address, "alloc", 3);
    fake(lt::lobby_msg_text::address, "msg_text", 2);
    fake(gs::text_panel_init::address, "panel", 4);
    fake(gs::text_panel_clear::address, "panel_clear", 1);
    fake(lt::host_scan_step::address, "host_scan_step", 1);
    fake(lt::talk_set_page::address, "page", 3);
    fake(eb::player_item_slot_test::address, "item_slot", 1);
    fake(lt::lobby_post_msg::address, "post", 2);
    fake(lt::talk_update_choice::address, "choice", 2);
    fake(lt::lobby_menu_sound::address, "sound", 2);
    // These two only log, so guest memory is not cleared or copied by them. Tests can check the
    // arguments but not the resulting bytes.
    fake(eb::memset::address, "memset", 3);
    fake(eb::memcpy::address, "memcpy", 3);
    fake(lt::host_pick_step::address, "host_pick_step", 1);
    fake(lt::chosen_host_is_self::address, "is_self", 1);
    fake(eb::net_host_join_start::address, "join_start", 2);
    fake(eb::net_host_join_request::address, "join_request", 3);
    fake(lt::host_slots_refresh::address, "refresh", 1);
    fake(lt::join_wait_step::address, "join_wait_step", 1);
    fake(lt::host_slot_find::address, "host_slot_find", 1);
    fake(lt::address_is_zero::address, "address_is_zero", 2);
    fake(lt::host_info_prepare::address, "info", 1);
    fake(eb::entry_data_load::address, "load", 3);
    fake(lt::details_input_step::address, "details_input_step", 1);
    fake(lt::host_slot_status::address, "status", 1);
    fake(lt::lobby_flag_or_mode_3to5::address, "mode_3to5", 1);
    fake(lt::entry_requirement_unmet::address, "unmet", 1);
    fake(lt::osk_entry_step::address, "osk_entry_step", 2);
    fake(lt::join_request_step::address, "join_request_step", 1);
    fake(lt::lobby_byte12d91_set::address, "local_set", 1);
    fake(lt::lobby_byte12d91_clear::address, "local_clear", 1);
    fake(eb::net_session_request_400::address, "request_400", 1);
    fake(lt::entry_data_publish::address, "publish", 1);
    fake(lt::entry_data_install::address, "install", 1);
    fake(lt::host_join_screen_close::address, "close", 1);
    fake(lt::host_join_talk_step::address, "talk", 1);
    fake(lt::host_join_draw::address, "draw", 1);
  }

  u32 state() const { return psp_load_u8(SCREEN + HOST_JOIN_SCREEN_STATE); }

  // One frame in `s`; the events between the driver's two queries and the tail's two steps.
  Events frame(u32 s) {
    psp_store_u8(SCREEN + HOST_JOIN_SCREEN_STATE, s);
    return frame();
  }
  // Runs whatever state is already stored, so a loop can follow a wait over several frames. It
  // checks the two leading and two trailing calls and strips them, so the step must have logged at
  // least those four events.
  Events frame() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::host_join_screen_step::address);
    Events head(events.begin(), events.begin() + 2);
    EXPECT_EQ(head, (Events{"buttons 8800000", "player 8c60000 2"}));
    Events tail(events.end() - 2, events.end());
    EXPECT_EQ(tail, (Events{"talk 8c00000", "draw 8c00000"}));
    return Events(events.begin() + 2, events.end() - 2);
  }
};

TEST_F(HostJoinScreenTest, StatesOutsideTheTableOnlyRunTheTail) {
  // 23 is the first index past the table. 0x80 and 0xFF would be negative as signed bytes, so they
  // check that the state is range-tested as unsigned; the state byte must also be left as it was.
  for (u32 s : {23u, 100u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(frame(s).empty());
    EXPECT_EQ(state(), s);
  }
}

TEST_F(HostJoinScreenTest, OpenSelectsTheTalkScriptAndAllocatesOnce) {
  psp_store_u32(LOBBY + LOBBY_CONTEXT_TALK_TYPING, 5);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_TALK_CHOICE, 1);
  psp_store_u16(LOBBY + LOBBY_CONTEXT_TALK_PAGE, 4);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 7);
  answer["find_script"] = 0x08E10000;
  // The page count is stored as 16 bits, so 0x10006 has to come out as 6.
  answer["page_count"] = 0x10006;
  answer["alloc"] = 0x08F00000;
  // Script 0x63 is the 99 checked below as the talk id. Both buffer fields are still empty here,
  // so each one causes an allocation of 0x6800 bytes.
  EXPECT_EQ(frame(0), (Events{"find_script 8c10000 63", "page_count 8c10000", "alloc 8c50000 19 6800",
                              "alloc 8c50000 19 6800", "msg_text 8c10000 101", "panel 8c40000 1 8e00000 12"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_TALK_TYPING), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_TALK_CHOICE), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_TALK_PAGE), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_TALK_SCRIPT), 0x08E10000u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_TALK_ID), 99u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_TALK_PAGE_COUNT), 6u);
  EXPECT_EQ(psp_load_u32(SCREEN + HOST_JOIN_SCREEN_LOW_BASE), 0x08F00000u);
  EXPECT_EQ(psp_load_u32(SCREEN + HOST_JOIN_SCREEN_HIGH_BASE), 0x08F00000u);
  // Buffers already there stay, and are copied again.
  psp_store_u32(SCREEN + HOST_JOIN_SCREEN_LOW_BUFFER, 0x08A00000);
  psp_store_u32(SCREEN + HOST_JOIN_SCREEN_HIGH_BUFFER, 0x08A10000);
  EXPECT_EQ(frame(0), (Events{"find_script 8c10000 63", "page_count 8c10000", "msg_text 8c10000 101",
                              "panel 8c40000 1 8e00000 12"}));
  EXPECT_EQ(psp_load_u32(SCREEN + HOST_JOIN_SCREEN_LOW_BASE), 0x08A00000u);
  EXPECT_EQ(psp_load_u32(SCREEN + HOST_JOIN_SCREEN_HIGH_BASE), 0x08A10000u);
}

TEST_F(HostJoinScreenTest, ScanWaitAndIntro) {
  // Here 1 means the scan is still running and 0 means it is over. Only the end of the scan clears
  // the panel, opens page 0 and checks the player's items.
  answer["host_scan_step"] = 1;
  EXPECT_EQ(frame(1), (Events{"host_scan_step 8c00000"}));
  EXPECT_EQ(state(), 1u);
  answer["host_scan_step"] = 0;
  EXPECT_EQ(frame(1), (Events{"host_scan_step 8c00000", "panel_clear 8c40000", "page 8c10000 0 0",
                              "item_slot 8c70000"}));
  EXPECT_EQ(state(), 2u);
  answer["item_slot"] = 1;
  EXPECT_EQ(frame(1), (Events{"host_scan_step 8c00000", "panel_clear 8c40000", "page 8c10000 0 0",
                              "item_slot 8c70000", "post 8c10000 b"}));
  answer["player"] = 0;  // no own player: no test, no message
  // The whole log is compared here, without frame(), which shows that the player query is still
  // made and that its zero result is never passed on to the item test.
  events.clear();
  psp_store_u8(SCREEN, 1);
  reg(R_A0) = SCREEN;
  call(lt::host_join_screen_step::address);
  EXPECT_EQ(events, (Events{"buttons 8800000", "player 8c60000 2", "host_scan_step 8c00000", "panel_clear 8c40000",
                            "page 8c10000 0 0", "talk 8c00000", "draw 8c00000"}));
  answer["player"] = PLAYER;

  answer["choice"] = 0x100;  // only the low byte counts
  EXPECT_EQ(frame(2), (Events{"choice 8c10000 2"}));
  EXPECT_EQ(state(), 2u);
  // Any nonzero low byte ends the intro. The slot chosen earlier is reset to 0, so the pick that
  // follows starts at the first host.
  answer["choice"] = 0xFF;
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_CHOSEN_SLOT, 3);
  EXPECT_EQ(frame(2), (Events{"choice 8c10000 2", "sound 8c10000 9"}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_CHOSEN_SLOT), 0u);
}

TEST_F(HostJoinScreenTest, ClearTargetRunsThePickInTheSameFrame) {
  // State 3 does not wait for another frame: it clears the 8-byte joined host key and goes
  // straight into state 4's pick step, so both calls land in one frame. The default answer of 2
  // then leaves the screen in state 4.
  EXPECT_EQ(frame(3), (Events{"memset " + hex(CHOSEN) + " 0 8", "host_pick_step 8c00000"}));
  EXPECT_EQ(state(), 4u);
  answer["host_pick_step"] = 3;  // backed out
  EXPECT_EQ(frame(3), (Events{"memset " + hex(CHOSEN) + " 0 8", "host_pick_step 8c00000"}));
  EXPECT_EQ(state(), 17u);
}

TEST_F(HostJoinScreenTest, PickStartsTheJoinByEntryId) {
  answer["host_pick_step"] = 0;
  answer["join_start"] = 0x08B10000;
  answer["join_request"] = 0x08B20000;
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_CHOSEN_SLOT, 2);
  psp_store_u32(SCREEN + HOST_JOIN_SCREEN_HIGH_BUFFER, 0x08A10000);
  // `held` is the entry whose data is already in the high buffer and `next` is the state after the
  // pick. Ids below 60000 take the low path, with a wait message and state 5. From 60000 up, a
  // self-chosen host goes to state 21 and another host to state 22.
  struct Case {
    u32 id, self, held, next;
    Events calls;
  } cases[] = {
      {59999, 0, 0xFFFF, 5, {"msg_text 8c10000 101", "panel 8c40000 1 8e00000 12", "join_start 8c30000 2"}},
      {60000, 1, 0xFFFF, 21, {"is_self 8c00000", "join_start 8c30000 2"}},
      {60000, 0, 0xFFFF, 22, {"is_self 8c00000", "join_request 8c30000 2 8a10000"}},
      {60001, 0, 60001, 22, {"is_self 8c00000", "join_start 8c30000 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, c.id);
    psp_store_u16(SCREEN + HOST_JOIN_SCREEN_DATA_ENTRY, c.held);
    psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 9);
    answer["is_self"] = c.self;
    Events want = {"host_pick_step 8c00000"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(frame(4), want);
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), 0u);
    // The last call in each row is the one that starts the join, and its result must be stored as
    // the chosen address. The two fakes return different values, so taking the wrong one would
    // show.
    EXPECT_EQ(psp_load_u32(SCREEN + HOST_JOIN_SCREEN_CHOSEN_ADDRESS),
              c.calls.back().rfind("join_request", 0) == 0 ? 0x08B20000u : 0x08B10000u);
  }
}

TEST_F(HostJoinScreenTest, AwaitJoin) {
  const Events wait = {"refresh 8c00000", "join_wait_step 8c00000"};
  EXPECT_EQ(frame(5), wait);
  EXPECT_EQ(state(), 5u);
  answer["join_wait_step"] = 1;
  // A failed wait goes to state 19 without a message of its own. The error flag stays 0, which
  // matters later because state 19 clears a session event only when that flag is set.
  EXPECT_EQ(frame(5), wait);
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG), 0u);  // the wait step's own

  answer["join_wait_step"] = 0;
  psp_store_u32(SCREEN + HOST_JOIN_SCREEN_CHOSEN_ADDRESS, 0x08B10000);
  psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, 59999);
  // After a successful wait the host is looked up again and its address tested. A low entry then
  // goes to state 6 with the counter at 16, to wait for its data.
  Events low = wait;
  low.insert(low.end(), {"host_slot_find 8c00000", "address_is_zero 8c00000 8b10000"});
  answer["address_is_zero"] = 0x100;  // compared as a byte
  EXPECT_EQ(frame(5), low);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_WAIT_COUNTER), 16u);

  const Events error = {"msg_text 8c10000 103", "panel 8c40000 2 8e00000 12"};
  Events zero = low;
  zero.insert(zero.end(), error.begin(), error.end());
  answer["address_is_zero"] = 1;
  EXPECT_EQ(frame(5), zero);
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG), 1u);
  answer["address_is_zero"] = 0;

  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG, 0);
  // With no slot left the address test is skipped, so the log goes from the lookup straight to the
  // error message.
  answer["host_slot_find"] = 0;
  Events gone = wait;
  gone.push_back("host_slot_find 8c00000");
  gone.insert(gone.end(), error.begin(), error.end());
  EXPECT_EQ(frame(5), gone);
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG), 1u);
  answer["host_slot_find"] = SLOT;

  // From 60000 up there is no data wait: the details are built in the same frame and the screen
  // goes to state 7, or to state 19 with the error message if they cannot be built.
  psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, 60000);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_DETAILS_PAGE, 2);
  Events high = low;
  high.insert(high.end(), {"panel_clear 8c40000", "info 8c00000"});
  answer["info"] = 1;
  EXPECT_EQ(frame(5), high);
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_DETAILS_PAGE), 0u);
  answer["info"] = 0;
  high.insert(high.end(), error.begin(), error.end());
  EXPECT_EQ(frame(5), high);
  EXPECT_EQ(state(), 19u);
}

TEST_F(HostJoinScreenTest, EntryDataWaitsSixteenFrames) {
  psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, 1234);
  psp_store_u32(SCREEN + HOST_JOIN_SCREEN_LOW_BUFFER, 0x08A00000);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_WAIT_COUNTER, 16);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_DETAILS_PAGE, 2);
  // The data is reported as loaded from the first frame, so what holds the screen in state 6 is
  // the counter alone. It starts at 16: fifteen frames bring it down to 1, and the sixteenth
  // reaches 0 and moves on.
  answer["load"] = 1;  // already held
  answer["info"] = 1;
  const Events stay = {"refresh 8c00000", "load 8c90000 4d2 8a00000"};
  psp_store_u8(SCREEN, 6);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(frame(), stay) << i;
    EXPECT_EQ(state(), 6u);
  }
  Events done = stay;
  done.insert(done.end(), {"panel_clear 8c40000", "info 8c00000"});
  EXPECT_EQ(frame(), done);
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_DETAILS_PAGE), 0u);
  // Data that arrives late moves on in its own frame; details that cannot be built are an error.
  answer["load"] = 0x200;
  EXPECT_EQ(frame(6), stay);
  EXPECT_EQ(state(), 6u);
  answer["load"] = 1;
  answer["info"] = 0;
  done.insert(done.end(), {"msg_text 8c10000 103", "panel 8c40000 2 8e00000 12"});
  EXPECT_EQ(frame(6), done);
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG), 1u);
}

TEST_F(HostJoinScreenTest, ConfirmDetails) {
  EXPECT_EQ(frame(7), (Events{"details_input_step 8c00000"}));
  EXPECT_EQ(state(), 7u);
  // Backing out returns to state 3, which clears the joined host key and picks again, while 0
  // opens page 1 with the join question.
  answer["details_input_step"] = 3;
  EXPECT_EQ(frame(7), (Events{"details_input_step 8c00000"}));
  EXPECT_EQ(state(), 3u);
  answer["details_input_step"] = 0;
  EXPECT_EQ(frame(7), (Events{"details_input_step 8c00000", "page 8c10000 1 0"}));
  EXPECT_EQ(state(), 8u);
}

TEST_F(HostJoinScreenTest, HostLossInTheAskingStates) {
  // These four states ask for the host's status before doing anything else. A nonzero status ends
  // the frame's work there: the page or entry check is not reached and the screen returns to the
  // pick in state 3.
  for (u32 s : {8u, 9u, 10u, 12u}) {
    for (u32 status : {1u, 2u}) {
      // State and status in one number: 121 is state 12 with status 1.
      SCOPED_TRACE(s * 10 + status);
      answer["status"] = status;
      EXPECT_EQ(frame(s), (Events{"status 8c00000", status == 2 ? "post 8c10000 8" : "post 8c10000 7",
                                  "sound 8c10000 3"}));
      EXPECT_EQ(state(), 3u);
      EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_HOST_STATUS), status);
    }
  }
}

TEST_F(HostJoinScreenTest, AnswerPage) {
  psp_store_u8(LOBBY + LOBBY_CONTEXT_TALK_CHOICE, 0);
  EXPECT_EQ(frame(8), (Events{"status 8c00000", "choice 8c10000 0"}));
  EXPECT_EQ(state(), 8u);
  answer["choice"] = 1;
  // The page's result says only that the player has answered; the answer itself is in the talk
  // choice, where 1 goes back to the pick and 0 carries on.
  psp_store_u8(LOBBY + LOBBY_CONTEXT_TALK_CHOICE, 1);
  EXPECT_EQ(frame(8), (Events{"status 8c00000", "choice 8c10000 0"}));
  EXPECT_EQ(state(), 3u);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_TALK_CHOICE, 0);
  EXPECT_EQ(frame(8), (Events{"status 8c00000", "choice 8c10000 0", "mode_3to5 8c10000"}));
  EXPECT_EQ(state(), 9u);
  // A nonzero mode check blocks the join: page 3 is opened and state 16 waits for it to be read
  // before closing.
  answer["mode_3to5"] = 1;
  EXPECT_EQ(frame(8), (Events{"status 8c00000", "choice 8c10000 0", "mode_3to5 8c10000", "page 8c10000 3 0"}));
  EXPECT_EQ(state(), 16u);
}

TEST_F(HostJoinScreenTest, CheckEntry) {
  answer["unmet"] = 1;
  EXPECT_EQ(frame(9), (Events{"status 8c00000", "unmet 8c00000", "msg_text 8c10000 102",
                              "panel 8c40000 2 8e00000 12"}));
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG), 1u);
  answer["unmet"] = 0;
  // The slot decides whether text has to be typed. With 0 the screen skips the text page and
  // keyboard, states 10 and 11, and goes straight to the recheck in state 12.
  psp_store_u8(SLOT + HOST_ENTRY_TEXT_REQUIRED, 0);
  EXPECT_EQ(frame(9), (Events{"status 8c00000", "unmet 8c00000", "host_slot_find 8c00000"}));
  EXPECT_EQ(state(), 12u);
  psp_store_u8(SLOT + HOST_ENTRY_TEXT_REQUIRED, 1);
  for (u32 i = 0; i < 18; ++i) psp_store_u8(SCREEN + HOST_JOIN_SCREEN_TYPED_TEXT + i, 0x41);
  // The typed text is cleared over 0x12, that is 18, bytes before the text page opens.
  EXPECT_EQ(frame(9), (Events{"status 8c00000", "unmet 8c00000", "host_slot_find 8c00000", "page 8c10000 2 0",
                              "memset " + hex(SCREEN + HOST_JOIN_SCREEN_TYPED_TEXT) + " 0 12"}));
  EXPECT_EQ(state(), 10u);
  // A host gone from the slots is not read through.
  answer["host_slot_find"] = 0;
  EXPECT_EQ(frame(9), (Events{"status 8c00000", "unmet 8c00000", "host_slot_find 8c00000"}));
  EXPECT_EQ(state(), 12u);
}

TEST_F(HostJoinScreenTest, TextPageAndKeyboard) {
  EXPECT_EQ(frame(10), (Events{"status 8c00000", "choice 8c10000 0"}));
  EXPECT_EQ(state(), 10u);
  answer["choice"] = 1;
  // The sub-step is reset on the way into state 11, so the keyboard starts from its first step
  // whatever ran before.
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 4);
  EXPECT_EQ(frame(10), (Events{"status 8c00000", "choice 8c10000 0"}));
  EXPECT_EQ(state(), 11u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_HOST_STATUS), 0u);

  const std::string osk = "osk_entry_step 8c00000 " + hex(SCREEN + HOST_JOIN_SCREEN_TYPED_TEXT);
  // The keyboard has to finish by itself, so a lost host does not stop it. The first nonzero
  // status is kept in the screen, and while it is set the status is not asked again, which is why
  // the later 1 does not replace the 2.
  answer["status"] = 2;  // the host fills up while the keyboard runs: latched, asked no more
  EXPECT_EQ(frame(11), (Events{"status 8c00000", osk}));
  answer["status"] = 1;
  EXPECT_EQ(frame(11), (Events{osk}));
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_HOST_STATUS), 2u);
  // Once the keyboard is done, the kept status decides: 2 posts message 8 and returns to the pick,
  // although the text was entered.
  answer["osk_entry_step"] = 0;
  EXPECT_EQ(frame(11), (Events{osk, "post 8c10000 8", "sound 8c10000 3"}));
  EXPECT_EQ(state(), 3u);
  answer["osk_entry_step"] = 3;  // cancelled: no message whatever +8 holds
  EXPECT_EQ(frame(11), (Events{osk, "sound 8c10000 3"}));
  EXPECT_EQ(state(), 3u);
  // With the kept status back at 0 the host is asked again, and a finished keyboard now leads on
  // to state 12.
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_HOST_STATUS, 0);
  answer["status"] = 0;
  answer["osk_entry_step"] = 0;
  EXPECT_EQ(frame(11), (Events{"status 8c00000", osk}));
  EXPECT_EQ(state(), 12u);
}

TEST_F(HostJoinScreenTest, RecheckGoesOnToTheRequest) {
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 5);
  EXPECT_EQ(frame(12), (Events{"status 8c00000"}));
  EXPECT_EQ(state(), 13u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), 0u);
}

TEST_F(HostJoinScreenTest, RequestSuccessInstallsTheEntry) {
  EXPECT_EQ(frame(13), (Events{"join_request_step 8c00000"}));
  EXPECT_EQ(state(), 13u);
  answer["join_request_step"] = 1;
  EXPECT_EQ(frame(13), (Events{"join_request_step 8c00000"}));
  EXPECT_EQ(state(), 19u);

  answer["join_request_step"] = 0;
  psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, 0x1234);
  // The word holds two values. The low half, 0x1234, must equal the chosen entry id for the join
  // to go through; the high half, 0xBEEF, ends up in the host vitals.
  psp_store_u32(SLOT + HOST_ENTRY_HOST_WORD, 0xBEEF1234);
  // Every detail byte has a different value, so the checks below show where each goes: bytes 3 to
  // 6 become the first four seeds, byte 7 is 0x17 and byte 8 is 0x18 in the vitals.
  for (u32 i = 0; i < 9; ++i) psp_store_u8(SLOT + HOST_ENTRY_DETAILS + i, 0x10 + i);
  // A nonzero fill makes the extent of the seed write visible: bytes 4 to 14 must become 0, while
  // byte 15 must still be 0xAA because only 15 bytes are written.
  for (u32 i = 0; i < 16; ++i) psp_store_u8(SHARED_SEEDS + i, 0xAA);
  psp_store_u32(GAME + GAME_STATE_WORD_1148, 7);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 1);
  EXPECT_EQ(frame(13), (Events{"join_request_step 8c00000", "host_slot_find 8c00000", "local_set 8c10000",
                               "publish 8c00000", "install 8c00000", "msg_text 8c10000 104",
                               "panel 8c40000 2 8e00000 12"}));
  EXPECT_EQ(state(), 14u);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), 1u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_PLAY_DATA), 0x1234u);
  EXPECT_EQ(psp_load_u16(MODE_RECORD + MODE_ENTRY_RECORD_ENTRY_ID), 0x1234u);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_WORD_1148), 0u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_HOST_VITALS + VITALS_RECORD_VALUE), 0xBEEFu);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_A), 0x17u);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_B), 0x18u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(SHARED_SEEDS + i), 0x13u + i) << i;
  for (u32 i = 4; i < 15; ++i) EXPECT_EQ(psp_load_u8(SHARED_SEEDS + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(SHARED_SEEDS + 15), 0xAAu);
}

TEST_F(HostJoinScreenTest, RequestRefusedWhenTheHostOffersAnotherEntry) {
  answer["join_request_step"] = 0;
  psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, 0x1234);
  // One more than the chosen id, so the low half no longer matches. The screen must then leave the
  // play data alone, clear the local flag, file session request 400 and wait in state 20.
  psp_store_u32(SLOT + HOST_ENTRY_HOST_WORD, 0x1235);
  psp_store_u16(GAME + GAME_STATE_PLAY_DATA, 9);
  const Events refused = {"join_request_step 8c00000", "host_slot_find 8c00000", "local_clear 8c10000",
                          "request_400 8c30000"};
  EXPECT_EQ(frame(13), refused);
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_PLAY_DATA), 9u);
  answer["host_slot_find"] = 0;  // no slot: refused, never read through
  EXPECT_EQ(frame(13), refused);
  EXPECT_EQ(state(), 20u);
}

TEST_F(HostJoinScreenTest, AcknowledgementsNeedCross) {
  // State 14 goes on to the close in state 15, state 18 to the close in state 17, and state 19
  // back to the pick in state 3. `sound` is the second argument of the sound call.
  struct Case {
    u32 from, to, sound;
  } cases[] = {{14, 15, 0}, {18, 17, 6}, {19, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Every pad bit except cross, 0x4000, so no other button may dismiss the message. The next
    // answer is cross alone.
    answer["buttons"] = 0xBFFF;
    EXPECT_TRUE(frame(c.from).empty());
    EXPECT_EQ(state(), c.from);
    answer["buttons"] = 0x4000;
    EXPECT_EQ(frame(c.from), (Events{"panel_clear 8c40000", "sound 8c10000 " + hex(c.sound)}));
    EXPECT_EQ(state(), c.to);
  }
}

TEST_F(HostJoinScreenTest, ErrorRetryClearsTheLostHostFlagOnlyAfterAnError) {
  answer["buttons"] = 0x4000;
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0xFFFFFFFF);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG, 0);
  frame(19);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0xFFFFFFFFu);
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG, 1);
  frame(19);
  // Only bit 0x200 is cleared: 0xFFFFFFFF without it is 0xFFFFFDFF. The error flag itself stays
  // set after the retry.
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0xFFFFFDFFu);
  EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_ERROR_FLAG), 1u);
}

TEST_F(HostJoinScreenTest, Closing) {
  // The close service is faked, so these checks cover the call and not the state that follows it.
  EXPECT_EQ(frame(15), (Events{"close 8c00000"}));
  EXPECT_EQ(frame(17), (Events{"close 8c00000"}));
  answer["buttons"] = 0x4000;  // state 16 ignores the pad
  EXPECT_EQ(frame(16), (Events{"choice 8c10000 0"}));
  EXPECT_EQ(state(), 16u);
  // Any nonzero byte ends the page, even one that would be negative if read as signed.
  answer["choice"] = 0x80;
  EXPECT_EQ(frame(16), (Events{"choice 8c10000 0", "close 8c00000"}));
}

TEST_F(HostJoinScreenTest, EntryChangedWaitsForTheSession) {
  // State 20 holds, with no message, while bit 0x400 is set in the session's requests. Once it
  // clears, the refusal text is shown and state 18 waits for cross.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  EXPECT_TRUE(frame(20).empty());
  EXPECT_EQ(state(), 20u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  EXPECT_EQ(frame(20), (Events{"msg_text 8c10000 105", "panel 8c40000 2 8e00000 12"}));
  EXPECT_EQ(state(), 18u);
}

TEST_F(HostJoinScreenTest, TimedWaitsLastSeventeenFrames) {
  psp_store_u16(SCREEN + HOST_JOIN_SCREEN_ENTRY_ID, 60005);
  psp_store_u32(SCREEN + HOST_JOIN_SCREEN_HIGH_BUFFER, 0x08A10000);
  // `sub_step` is the value left for state 5 when the wait ends. It is 10 only for state 22 with
  // data that was not held, the case where the pick used join_request; the other two leave 0.
  struct Case {
    u32 state, held, sub_step;
  } cases[] = {{21, 0xFFFF, 0}, {22, 60005, 0}, {22, 0xFFFF, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.sub_step);
    psp_store_u16(SCREEN + HOST_JOIN_SCREEN_DATA_ENTRY, c.held);
    psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 0);
    // Sub-step 0 is the opening frame: it shows the wait text, sets the counter to 16 and moves to
    // sub-step 1. State 21 also copies the 0x6800 bytes of quest data into the high buffer.
    Events open = {"refresh 8c00000"};
    if (c.state == 21) open.push_back("memcpy 8a10000 " + hex(QUEST_DATA_AREA) + " 6800");
    open.insert(open.end(), {"msg_text 8c10000 101", "panel 8c40000 1 8e00000 12"});
    EXPECT_EQ(frame(c.state), open);
    EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_WAIT_COUNTER), 16u);
    EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), 1u);
    // The opening frame, these fifteen and the last one below make the seventeen: the counter is
    // set without being counted down in the opening frame, and reaches 0 in the sixteenth after
    // it.
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(frame(), (Events{"refresh 8c00000"}));
      EXPECT_EQ(state(), c.state);
    }
    frame();
    EXPECT_EQ(state(), 5u);
    EXPECT_EQ(psp_load_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP), c.sub_step);
  }
  EXPECT_EQ(psp_load_u16(SCREEN + HOST_JOIN_SCREEN_DATA_ENTRY), 0xFFFFu);  // the last case's
  // State 21 takes the entry as held.
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 0);
  // One opening frame is enough to mark the entry as held, since that is when its data is copied.
  // State 22 left the field at 0xFFFF above, even after its full wait.
  frame(21);
  EXPECT_EQ(psp_load_u16(SCREEN + HOST_JOIN_SCREEN_DATA_ENTRY), 60005u);
  // Another sub-step does nothing.
  psp_store_u8(SCREEN + HOST_JOIN_SCREEN_SUB_STEP, 10);
  EXPECT_EQ(frame(21), (Events{"refresh 8c00000"}));
  EXPECT_EQ(frame(22), (Events{"refresh 8c00000"}));
  EXPECT_EQ(state(), 22u);
}

}  // namespace
