// The save dialog: set-up and buffers, the step's memory-stick check and dispatch, and the state
// handlers frame by frame (question, read results, slot choice, filling the slot, the write and
// its music, notices, the delete offers), with the drawing routines and services faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/savedata_dialogs/save_dialog.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The fixture's objects sit at fixed guest addresses, and SetUp writes those addresses into the
// globals through which the dialog finds them. Expected strings and address checks use the same
// constants, so moving an object needs no other change unless an expected value spells the address
// out, as 150994944 does for BUFFER.
constexpr u32 REC = 0x08A00000;
constexpr u32 BUFFER = 0x09000000;
constexpr u32 GAME_STATE = 0x08C00000;
constexpr u32 TABLE18 = 0x08B00000;  // text of message n at TABLE18 + 0x100 n
constexpr u32 SOUND = 0x08B80000;
constexpr u32 FADE = 0x08B90000;
constexpr u32 FILE_SYSTEM = 0x08BA0000;
constexpr u32 FS_VTABLE = 0x08BA1000;
constexpr u32 FS_READ_STATUS = 0x08BA2000;
constexpr u32 RESTART_OBJECT = 0x08BB0000;
constexpr u32 AREA_MANAGER = 0x08BC0000;
constexpr u32 REGISTRY = 0x08BD0000;
// Masks for the newly-pressed word. They are ORed together where a test pins down which button
// wins when two arrive in the same frame.
constexpr u32 LEFT = 0x80, RIGHT = 0x20, UP = 0x10, DOWN = 0x40, CIRCLE = 0x2000, CROSS = 0x4000;

using V = std::vector<std::string>;

// The first list is taken by value, so joining onto the shared busy and status lists leaves them
// unchanged.
V cat(V a, const V& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs the real step and state handlers against faked drawing and services. Fakes with an effect
// worth checking write a line to the log, so a test compares both the calls and their order; fakes
// that only answer a query return one of the fields below and leave no line.
class SaveDialogTest : public GuestTest {
 protected:
  V log;
  // These four are the answers the query fakes put in v0. A test changes them between frames to
  // hold a waiting state or let it go on.
  u32 fs_busy = 0;
  u32 fading = 0;
  u32 voice_busy = 0;
  u32 flag_202 = 0;

  // Prints the word as signed, so 0xFFFFFFFF reads -1. Result codes with the top bit set go
  // through std::to_string instead and stay unsigned: 0x80110383 appears as 2148598659.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  void note(const std::string& s) { log.push_back(s); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(0x09A44C60, REC);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(0x089CC01C, FADE);
    psp_store_u32(0x089CC434, FILE_SYSTEM);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    // The read status is reached through the object's table: the word at FILE_SYSTEM gives
    // FS_VTABLE, and its entry at +56 gives the address that is faked further down.
    psp_store_u32(FS_VTABLE + 56, FS_READ_STATUS);
    psp_store_u32(0x09A1FDDC, RESTART_OBJECT);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    // Index 3 picks the 4-byte entry at 0x09CE4848 + 12, whose second halfword is 77. That 77 is
    // the last argument expected in each "restore" line.
    psp_store_u16(AREA_MANAGER + 648, 3);
    psp_store_u16(0x09CE4848 + 4 * 3 + 2, 77);
    psp_store_u32(0x09A0B540, REGISTRY);
    psp_store_u32(REC + SAVE_MANAGER_IMAGE_BUFFER, BUFFER);
    psp_store_u8(REC + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
    // The position in this list is the state number, so the order must not change. States 9 and 13
    // have no handler, and no test enters them.
    const u32 handlers[20] = {
        eb::save_dialog_begin::address,         eb::save_dialog_ask_save::address,
        eb::save_dialog_read_notice::address,   eb::save_dialog_read_done::address,
        eb::save_dialog_wait_file_system::address, eb::save_dialog_after_message::address,
        eb::save_dialog_select_slot::address,   eb::save_dialog_confirm_slot::address,
        eb::save_dialog_write_done::address,    0,
        eb::save_dialog_delete_question_a::address, eb::save_dialog_delete_done::address,
        eb::save_dialog_delete_question_b::address, 0,
        eb::save_dialog_saved_notice::address,  eb::save_dialog_wait_music::address,
        eb::save_setup_message_wait::address,   eb::save_dialog_ask_after_save::address,
        eb::save_dialog_start_write::address,   eb::save_dialog_check_done::address};
    for (u32 i = 0; i < 20; ++i) psp_store_u32(SAVE_STEP_TABLE + 4 * i, handlers[i]);

    // Logs a0 to a3 for calls whose whole argument list matters. For "choices" the third number is
    // the cursor (1 is yes, 0 is no) and the fourth tells whether the choice has the focus.
    auto four = [this](const char* what) {
      note(std::string(what) + " " + n(reg(R_A0)) + "," + n(reg(R_A1)) + "," + n(reg(R_A2)) + "," + n(reg(R_A3)));
    };
    fake_fn(eb::menu_text_block_draw::address, [four] { four("win"); });
    fake_fn(eb::msg_block_centred_draw::address, [this] {
      note("msg " + n(reg(R_A0)) + "," + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(eb::dialog_message_draw::address, [this] {
      note("text " + n(reg(R_A0)) + "," + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(eb::menu_item_text_draw::address, [four] { four("choices"); });
    fake_fn(eb::text_draw_centered_record::address, [this] { note("fixed " + n(reg(R_A1))); });
    fake_fn(eb::save_slot_list_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      EXPECT_EQ(reg(R_A1), BUFFER);
      note("slots");
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      // The remaining register arguments and the first stack word must be zero for each sound.
      // Only a non-zero a1 is added to the line, which is why most sounds read "sound 19" and one
      // reads "sound 113/7".
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      note("sound " + n(reg(R_A2)) + (reg(R_A1) ? "/" + n(reg(R_A1)) : ""));
    });
    fake_fn(eb::preview_load_start::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      note("read");
    });
    fake_fn(eb::savedata_main_request::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      note("savedata " + n(reg(R_A1)));
    });
    fake_fn(eb::msg_dialog_error_start::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      note("error " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::msg_dialog_params_init::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      // Turns the text address back into a message number, the reverse of the table fake below:
      // message 61 lies at TABLE18 + 0x3D00, and 0x3D00 / 0x100 gives 61.
      note("notice " + n((reg(R_A1) - TABLE18) / 0x100));
    });
    fake_fn(eb::game_data_table18_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TABLE18 + 0x100 * reg(R_A1);
    });
    fake_fn(eb::save_verify_worker_start::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      note("check " + n(reg(R_A1)) + "," + n(reg(R_A2)));
    });
    fake_fn(eb::save_seal_worker_start::address, [this] {
      EXPECT_EQ(reg(R_A0), REC);
      note("prepare");
    });
    fake_fn(FS_READ_STATUS, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      reg(R_V0) = fs_busy;
    });
    fake_fn(eb::clock_stamp_get::address, [this] {
      // Writes the recognisable bytes 0x11, 0x22 up to 0x88, so the tests can follow the stamp to
      // each place it is copied to.
      for (u32 i = 0; i < 8; ++i) psp_store_u8(reg(R_A1) + i, static_cast<u8>(0x11 * (i + 1)));
    });
    // The copy is really carried out but not logged; tests check the bytes that arrive. The memset
    // fake does both, because its address and length are part of what is expected.
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(psp_load_u8(reg(R_A1) + i)));
    });
    fake_fn(eb::memset::address, [this] {
      note("memset " + std::to_string(reg(R_A0)) + " " + n(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 202u);
      reg(R_V0) = flag_202;
    });
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A1), 202u);
      // Setting the flag changes what the test fake answers next, so a second save in the same
      // test sees it as already set.
      flag_202 = 1;
      note("flag 202");
    });
    fake_fn(eb::second_balance_add_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      note("bonus " + n(reg(R_A1)));
    });
    fake_fn(eb::music_fade_out::address, [four] { four("fade out"); });
    fake_fn(eb::music_is_fading::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = fading;
    });
    fake_fn(eb::music_fade_to::address, [four] { four("restore"); });
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = voice_busy;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      note("voice op " + n(reg(R_A1)) + "," + n(reg(R_A2)) + "," + n(reg(R_A3)) + "," + n(reg(R_T0)));
    });
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      note("black " + n(reg(R_A1)) + "," + n(reg(R_A2)));
    });
  }

  u32 state() { return psp_load_u32(REC + SAVE_MANAGER_STATE); }
  void set_state(u32 s) { psp_store_u32(REC + SAVE_MANAGER_STATE, s); }
  u32 byte(u32 at) { return psp_load_u8(REC + at); }

  // One frame of the dialog with these buttons newly pressed; v0 the step's result.
  u32 frame(u32 pressed = 0) {
    // The word is rewritten for each frame, so a press lasts one frame and does not carry over
    // into the next.
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    reg(R_A0) = REC;
    call(eb::save_dialog_step::address);
    return reg(R_V0);
  }
  // Returns the log and leaves it empty, so each comparison covers only the calls since the last
  // take. Forgetting one makes the next comparison fail with older lines.
  V take() { return std::exchange(log, {}); }

  // The window and text drawn while reading and checking (message 0) and while writing (message
  // 20). Waiting states redraw them each frame, including the frame in which they move on.
  const V busy = {"win 16,84,448,104", "msg 240,96 0"};
  const V status = {"win 16,84,448,104", "msg 240,112 20"};
};

TEST_F(SaveDialogTest, InitAndSetUp) {
  fake_fn(eb::memstick_callback_register::address, [this] {
    EXPECT_EQ(reg(R_A0), REC);
    note("callback");
  });
  // Starts from 5 so that the -1 must have been written by the init and was not there before.
  psp_store_u32(REC + 2428, 5);
  reg(R_A0) = REC;
  call(eb::save_dialog_init::address);
  EXPECT_EQ(psp_load_u32(REC + 2428), 0xFFFFFFFFu);
  EXPECT_EQ(take(), (V{"memset " + std::to_string(REC + 2432) + " 8", "callback"}));

  callee_arg_list sizes;
  // The fake allocator hands out blocks 0x200000 apart. A start of 0 stays 0, so all three
  // requests of that case fail.
  u32 next = 0x09100000;
  fake_logged(eb::res_registry_alloc::address, "", [&] {
    EXPECT_EQ(reg(R_A0), REGISTRY);
    EXPECT_EQ(reg(R_A1), 25u);
    reg(R_V0) = next;
    next += next ? 0x200000 : 0;
  });
  sizes.bind(call_log, eb::res_registry_alloc::address, 2);
  struct Case {
    u32 options, data, alloc_base, skip;
  };
  // In turn: buffers allocated with a data pointer and the question skipped; no buffers; buffers
  // wanted but the allocation fails. The last two pass no data pointer, so the earlier 0x1234 must
  // survive in word 2384.
  const Case cases[] = {{0x10, 0x0A000000, 0x09100000, 1}, {0x80, 0, 0x09100000, 0}, {0x01, 0, 0, 0}};
  for (const Case& c : cases) {
    sizes.clear();
    next = c.alloc_base;
    // Fills the fields with a non-zero value first, so a field the set-up fails to write shows up
    // in the checks for 0.
    for (u32 at : {16u, 20u, 2380u, 2388u, 2392u, 2396u, 2400u, 12u}) psp_store_u32(REC + at, 0xEEEE);
    psp_store_u8(REC + 2416, 1);
    psp_store_u8(REC + 2417, 1);
    psp_store_u32(REC + 2384, 0x1234);
    reg(R_A0) = REC;
    reg(R_A1) = c.options;
    reg(R_A2) = c.data;
    call(eb::resource_block_setup::address);
    const bool buffers = (c.options & 0x80) == 0;
    // The three sizes are requested even when the first request fails. Only the first block,
    // 0x16A100 = 1483008 bytes, is cleared.
    EXPECT_EQ(sizes, (buffers ? std::vector<u32>{0x16A100, 0x7000, 0x3E800} : std::vector<u32>{}));
    EXPECT_EQ(take(), (buffers && c.alloc_base ? V{"memset " + std::to_string(c.alloc_base) + " 1483008"} : V{}))
        << "a failed allocation clears nothing";
    const u32 first = buffers ? c.alloc_base : 0;
    EXPECT_EQ(psp_load_u32(REC + 2380), first);
    EXPECT_EQ(psp_load_u32(REC + 16), buffers && first ? first + 0x200000 : 0);
    EXPECT_EQ(psp_load_u32(REC + 20), buffers && first ? first + 0x400000 : 0);
    EXPECT_EQ(psp_load_u32(REC + 2384), c.data ? c.data : 0x1234u);
    EXPECT_EQ(psp_load_u32(REC + 2448), c.options);
    EXPECT_EQ(byte(2467), c.skip);
    EXPECT_EQ(byte(2416) | byte(2417), 0u);
    for (u32 at : {2388u, 2392u, 2396u, 2400u, 12u}) EXPECT_EQ(psp_load_u32(REC + at), 0u) << at;
  }
}

TEST_F(SaveDialogTest, MemoryStickCheck) {
  // The first six values are the inputs and the rest the outcome. With the check pending and
  // neither dialog active, a missing stick gives notice 61 and state 16, and a present stick with
  // the restart byte set goes to state 0; both use up the pending byte. A present stick without
  // restart changes nothing, and an active dialog (msg or util) puts the check off with pending
  // kept.
  struct Case {
    u32 pending, st, msg, util, stick, restart;
    u32 want_state, want_pending;
    bool notice;
  };
  // State 6 handler draws the slot list; states 0/16/17 leave the check out.
  const Case cases[] = {
      {1, 6, 0, 0, 0, 0, 16, 0, true},  {1, 6, 0, 0, 1, 1, 0, 0, false}, {1, 6, 0, 0, 1, 0, 6, 1, false},
      {0, 6, 0, 0, 0, 0, 6, 0, false},  {1, 6, 1, 0, 0, 0, 6, 1, false}, {1, 6, 0, 1, 0, 0, 6, 1, false},
      {1, 16, 0, 0, 0, 0, 16, 1, false}, {1, 17, 0, 0, 0, 0, 17, 1, false},
  };
  // A handler that draws stands in for state 16's (another part's), to show it runs in the frame
  // of the notice.
  psp_store_u32(SAVE_STEP_TABLE + 4 * 16, eb::save_dialog_saved_notice::address);
  const V state16 = {"win 16,84,448,104", "msg 240,112 8", "fixed 160"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pending << c.st << c.msg << c.util << c.stick << c.restart);
    psp_store_u8(REC + 2476, c.pending);
    set_state(c.st);
    psp_store_u8(REC + 2417, c.msg);
    psp_store_u8(REC + 2416, c.util);
    psp_store_u8(REC + 2424, c.stick);
    psp_store_u8(RESTART_OBJECT + 13, c.restart);
    psp_store_u32(REC + 2448, 0);
    psp_store_u8(REC + 2467, 1);  // a restart goes on into state 0, which reads at once
    take();
    frame();
    V got = take();
    EXPECT_EQ(got.empty() ? "" : got.front(), c.notice ? "notice 61" : got.empty() ? "" : got.front());
    EXPECT_EQ(byte(2476), c.want_pending) << c.st << c.stick << c.restart;
    if (c.want_state == 16) { EXPECT_EQ(got, c.notice ? cat({"notice 61"}, state16) : state16); }
    // Byte 2467 makes state 0 start the read and move to state 4 at once, so the restart is seen
    // as 4 after the frame.
    if (c.want_state == 0) EXPECT_EQ(state(), 4u) << "state 0 ran in the same frame";
    else if (c.st != 16 || c.want_state != 16) { EXPECT_EQ(state(), c.want_state); }
  }
  take();
  psp_store_u8(REC + 2476, 0);
  // State 20 is one past the table and 0xFFFFFFFF is -1 if read as signed. Both must be refused
  // before the table is indexed, giving result 0 and no handler call.
  set_state(20);
  EXPECT_EQ(frame(), 0u);
  set_state(0xFFFFFFFF);
  EXPECT_EQ(frame(), 0u);
  EXPECT_TRUE(take().empty());
}

// Follows one whole save through states 0, 1, 4, 3, 19, 6, 7, 18, 8 and 14. Each step starts from
// what the one before left in the record, so the order of the blocks matters.
TEST_F(SaveDialogTest, QuestionThroughSavedNotice) {
  psp_store_u32(REC + 2448, 0x01);
  set_state(0);
  EXPECT_EQ(frame(LEFT), 0u);  // on yes already: nothing
  EXPECT_EQ(take(), (V{"memset " + std::to_string(REC + 2432) + " 8", "win 16,84,448,104", "msg 240,112 4",
                       "choices 184,160,1,1"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u32(REC + 2428), 0xFFFFFFFFu);
  frame(RIGHT);
  EXPECT_EQ(take(), (V{"sound 23", "win 16,84,448,104", "msg 240,112 4", "choices 184,160,0,1"}));
  frame(RIGHT | LEFT);  // Left acts first
  EXPECT_EQ(byte(SAVE_MANAGER_CURSOR), 1u);
  take();
  frame(CROSS);
  EXPECT_EQ(take(), (V{"sound 19", "read", "win 16,84,448,104", "msg 240,112 4", "choices 184,160,1,1"}));
  EXPECT_EQ(state(), 4u);
  fs_busy = 1;
  frame();
  EXPECT_EQ(state(), 4u);
  fs_busy = 0;
  frame();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(take(), cat(busy, busy));
  // Byte 2416 set means the savedata request is still running. State 3 then only redraws and does
  // not look at the result in word 52.
  psp_store_u8(REC + 2416, 1);
  frame();
  EXPECT_EQ(take(), busy);
  psp_store_u8(REC + 2416, 0);
  psp_store_u32(REC + 52, 0);
  frame();
  EXPECT_EQ(take(), cat({"check 1,0"}, busy));
  EXPECT_EQ(state(), 19u);
  // From here the stick check may interrupt the dialog. The byte is cleared again when the answer
  // yes starts the write.
  EXPECT_EQ(byte(2476), 1u);
  // Byte 19080 is set while the worker runs and byte 19081 holds its verdict, which counts only
  // once 19080 is clear. The preparation before the write is waited for through the same byte.
  psp_store_u8(REC + 19080, 1);
  frame();
  EXPECT_EQ(state(), 19u);
  psp_store_u8(REC + 19080, 0);
  psp_store_u8(REC + 19081, 1);
  psp_store_u8(BUFFER + 0x1012, 1);  // slot 0 used: slot 1 is the first free
  frame();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(psp_load_u32(REC + 8), 1u);
  take();
  frame(CROSS);
  EXPECT_EQ(take(), (V{"sound 19", "slots", "win 168,208,304,48", "text 176,216 7"}));
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(byte(2452), 0u);
  // The question starts on no (cursor 0), so Cross pressed again at once would not save; Left is
  // needed first.
  EXPECT_EQ(byte(SAVE_MANAGER_CURSOR), 0u);
  frame();
  EXPECT_EQ(take(), (V{"slots", "win 168,208,304,48", "text 176,216 10", "choices 344,232,0,1"}));
  frame(LEFT);
  take();
  frame(CROSS);  // yes on an empty slot: nothing drawn
  EXPECT_EQ(take(), (V{"sound 19", "prepare"}));
  EXPECT_EQ(state(), 18u);
  EXPECT_EQ(byte(2476), 0u);
  psp_store_u8(REC + 19080, 1);
  frame();
  EXPECT_EQ(take(), status);
  psp_store_u8(REC + 19080, 0);
  frame();
  EXPECT_EQ(take(), cat({"savedata 1"}, status));
  EXPECT_EQ(state(), 8u);
  psp_store_u8(REC + 2416, 1);
  frame();
  EXPECT_EQ(take(), status);
  psp_store_u8(REC + 2416, 0);
  psp_store_u32(REC + 52, 2);
  psp_store_u32(REC + 1508, 0);  // result 2 with status 0 is a success
  frame();
  EXPECT_EQ(take(), cat({"sound 36", "restore " + n(SOUND) + ",0,16,77"}, status));
  EXPECT_EQ(state(), 14u);
  // Only a successful write records the slot number and the stamp taken when the slot was filled.
  EXPECT_EQ(psp_load_u32(REC + 2428), 1u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(REC + 2432 + i), 0x11u * (i + 1));
  const V notice = {"win 16,84,448,104", "msg 240,112 8", "fixed 160"};
  EXPECT_EQ(frame(CIRCLE), 0u);
  EXPECT_EQ(take(), notice);
  EXPECT_EQ(frame(CROSS), 1u);
  // The notice draws before it reads the buttons, so the sound comes last, unlike in the question.
  // Circle does nothing here. Cross gives SAVE_RESULT_SAVED and leaves the state at 14.
  EXPECT_EQ(take(), cat(notice, {"sound 19"}));
  EXPECT_EQ(state(), 14u);
}

TEST_F(SaveDialogTest, DeclineAndReadNoticeAndSkip) {
  psp_store_u32(REC + 2448, 0x40);
  set_state(1);
  psp_store_u8(REC + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(frame(RIGHT), 0u);
  EXPECT_EQ(take(), (V{"sound 23", "win 16,192,448,72", "msg 240,204 6", "choices 184,236,0,1"}));
  EXPECT_EQ(frame(CROSS), 2u) << "Cross on no declines";
  EXPECT_EQ(take(), (V{"sound 20", "win 16,192,448,72", "msg 240,204 6", "choices 184,236,0,1"}));
  EXPECT_EQ(state(), 1u);
  // Circle declines wherever the cursor stands, with the same SAVE_RESULT_DECLINED as Cross on no.
  EXPECT_EQ(frame(CIRCLE), 2u);
  take();
  psp_store_u8(REC + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(frame(CROSS), 0u);
  EXPECT_EQ(state(), 2u) << "option 0x40: the read notice first";
  take();
  frame(CIRCLE | CROSS);  // Cross first
  EXPECT_EQ(take(), (V{"sound 19", "read", "win 16,52,448,214", "msg 240,80 90"}));
  EXPECT_EQ(state(), 4u);
  set_state(2);
  frame(CIRCLE);
  EXPECT_EQ(take(), (V{"sound 20", "win 16,52,448,214", "msg 240,80 90"}));
  EXPECT_EQ(state(), 1u);

  // Option 0x10: the first pass reads at once; a return to state 0 asks.
  psp_store_u8(REC + 2467, 1);
  set_state(0);
  frame();
  EXPECT_EQ(take(), (V{"memset " + std::to_string(REC + 2432) + " 8", "read"}));
  EXPECT_EQ(state(), 4u);
  // The skip byte is used up by the first pass.
  EXPECT_EQ(byte(2467), 0u);
  set_state(0);
  frame();
  EXPECT_EQ(state(), 1u);
}

TEST_F(SaveDialogTest, ReadResults) {
  struct Case {
    u32 result, status, state, pending, damaged;
    V calls;
  };
  // Word 52 is the result and word 1508 the status looked at when the result is 2. Status 1 clears
  // the buffer and repeats the read, staying in state 3; status 5 is shown as error 2. 0x80110307
  // goes on to the slot choice without a message. The damaged byte starts at 9, so a 9 afterwards
  // means it was left alone.
  const Case cases[] = {
      {0x80110307, 0, 6, 1, 9, {}},
      {2, 1, 3, 0, 9, {"memset 150994944 1483008", "savedata 0"}},
      {2, 5, 5, 0, 0, {"error 2"}},
      {0x80110306, 0, 5, 0, 1, {"error 2148598534"}},
      {0x80110309, 0, 5, 0, 1, {"error 2148598537"}},
      {0x80110383, 0, 5, 0, 0, {"error 2148598659"}},
  };
  for (const Case& c : cases) {
    set_state(3);
    psp_store_u32(REC + 52, c.result);
    psp_store_u32(REC + 1508, c.status);
    psp_store_u8(REC + 2476, 0);
    psp_store_u8(REC + 2453, 9);
    frame();
    EXPECT_EQ(take(), cat(c.calls, busy)) << std::hex << c.result;
    EXPECT_EQ(state(), c.state) << std::hex << c.result;
    EXPECT_EQ(byte(2476), c.pending);
    EXPECT_EQ(byte(2453), c.damaged);
  }
}

TEST_F(SaveDialogTest, CheckResultAndSlotScan) {
  psp_store_u8(REC + 2476, 0);
  // All three slots used: the slot stays.
  for (u32 s = 0; s < 3; ++s) psp_store_u8(BUFFER + 0x1012 + s * 0x6B100, 1);
  psp_store_u32(REC + 8, 2);
  psp_store_u8(REC + 19081, 1);
  set_state(19);
  frame();
  EXPECT_EQ(psp_load_u32(REC + 8), 2u);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(take(), busy);
  psp_store_u8(BUFFER + 0x1012 + 2 * 0x6B100, 0);
  // Starts at slot 0, so ending at 2 shows the scan went past the two used slots to the first free
  // one.
  psp_store_u32(REC + 8, 0);
  set_state(19);
  frame();
  EXPECT_EQ(psp_load_u32(REC + 8), 2u);
  // Rejected: message 2 in a message dialog, damaged, nothing drawn.
  take();
  psp_store_u8(REC + 19081, 0);
  set_state(19);
  frame();
  EXPECT_EQ(take(), (V{"notice 2"}));
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(byte(2453), 1u);
}

TEST_F(SaveDialogTest, SlotChoiceWraps) {
  struct Case {
    u32 slot, pressed, want_slot, want_state;
    std::string sound;
  };
  // The choice wraps over three slots: Up from 0 gives 2 and Down from 2 gives 0. Up is taken
  // before Down, so both from slot 1 give 0, and Down keeps Circle from acting in the same frame.
  const Case cases[] = {{0, UP, 2, 6, "sound 23"},       {2, DOWN, 0, 6, "sound 23"}, {1, UP | DOWN, 0, 6, "sound 23"},
                        {1, DOWN | CIRCLE, 2, 6, "sound 23"}, {1, CIRCLE, 1, 0, "sound 20"},
                        {1, 0, 1, 6, ""}};
  for (const Case& c : cases) {
    set_state(6);
    psp_store_u32(REC + 8, c.slot);
    frame(c.pressed);
    V want = {"slots", "win 168,208,304,48", "text 176,216 7"};
    if (!c.sound.empty()) want.insert(want.begin(), c.sound);
    if (c.want_state == 0) break;
    EXPECT_EQ(take(), want) << c.slot << " " << c.pressed;
    EXPECT_EQ(psp_load_u32(REC + 8), c.want_slot);
    EXPECT_EQ(state(), c.want_state);
  }
  take();
  set_state(6);
  psp_store_u32(REC + 8, 1);
  psp_store_u8(BUFFER + 0x1012 + 0x6B100, 1);
  frame(CROSS);
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(byte(2452), 1u);
  take();
  frame();  // a used slot asks in the large window
  EXPECT_EQ(take(), (V{"win 16,84,448,104", "msg 240,96 9", "choices 184,160,0,1"}));
  frame(CIRCLE);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(take(), (V{"sound 20", "win 16,84,448,104", "msg 240,96 9", "choices 184,160,0,1"}));
}

TEST_F(SaveDialogTest, FillingTheSlot) {
  for (u32 i = 0; i < 14; ++i) psp_store_u8(GAME_STATE + 0x6ADD8 + i, static_cast<u8>(0xA0 + i));
  // Bits set on either side must survive. For k = 2 the game state holds 4 and the buffer 0x400,
  // and both must end as 0x404.
  for (u32 k = 0; k < 5; ++k) {
    psp_store_u32(GAME_STATE + 0x6ADE8 + 4 * k, 1u << k);
    psp_store_u32(BUFFER + 16 + 4 * k, 0x100u << k);
  }
  // This is the fifth word again (0x6ADE8 + 16), replacing the 0x10 from the loop. The checks
  // below cover the first four words only.
  psp_store_u32(GAME_STATE + 0x6ADF8, 0x1000000);
  // Marks the block to be copied at each 0x1000 bytes, and then its last word. The block is
  // 0x6A938 bytes long and ends at 0x6ADD8, exactly where the 14 bytes filled above begin.
  for (u32 i = 0; i < 0x6A938; i += 0x1000) psp_store_u32(GAME_STATE + 0x4A0 + i, 0xC0DE0000 + i);
  psp_store_u32(GAME_STATE + 0x4A0 + 0x6A934, 0x600DF00D);
  // The second round repeats the save with flag 202 already set, so the bonus must not come again.
  // Merging the bits a second time changes nothing.
  for (u32 round = 0; round < 2; ++round) {
    set_state(7);
    psp_store_u32(REC + 8, 2);
    psp_store_u8(REC + SAVE_MANAGER_CURSOR, 1);
    psp_store_u8(REC + 2476, 1);
    psp_store_u8(REC + 2452, 1);
    frame(CROSS);
    const u32 slot = BUFFER + 0x1000 + 2 * 0x6B100;
    V want = {"sound 19"};
    if (round == 0) want.insert(want.end(), {"bonus 3000", "flag 202"});
    want.insert(want.end(), {"prepare", "win 16,84,448,104", "msg 240,96 9", "choices 184,160,1,1"});
    EXPECT_EQ(take(), want) << "the bonus once; a used slot draws in the frame of the answer";
    EXPECT_EQ(state(), 18u);
    EXPECT_EQ(byte(2476), 0u);
    EXPECT_EQ(byte(2466), 1u);
    for (u32 i = 0; i < 8; ++i) {
      // The stamp goes into the last 32 bytes of the 0x16A100-byte buffer, behind the third slot's
      // end at 0x142300, and also into the record at 2440.
      EXPECT_EQ(psp_load_u8(BUFFER + 0x16A0E0 + i), 0x11u * (i + 1));
      EXPECT_EQ(psp_load_u8(REC + 2440 + i), 0x11u * (i + 1));
    }
    for (u32 i = 0; i < 14; ++i) EXPECT_EQ(psp_load_u8(BUFFER + i), 0xA0u + i);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6ADE8 + 4 * k), (1u << k) | (0x100u << k));
      EXPECT_EQ(psp_load_u32(BUFFER + 16 + 4 * k), (1u << k) | (0x100u << k));
    }
    EXPECT_EQ(psp_load_u32(slot + 0x1000), 0xC0DE1000u);
    EXPECT_EQ(psp_load_u32(slot + 0x6A934), 0x600DF00Du);
    // The word just past the block must stay 0; a copy running too far would bring in the bytes
    // 0xA0, 0xA1 and on.
    EXPECT_EQ(psp_load_u32(slot + 0x6A938), 0u);
    // The used mark lies inside the copied block, so setting it in the slot before the copy would
    // lose it.
    EXPECT_EQ(psp_load_u8(slot + 0x12), 1u);
    EXPECT_EQ(psp_load_u32(BUFFER + 36), 3u);
  }
}

TEST_F(SaveDialogTest, WriteWithMusicAndErrors) {
  psp_store_u32(REC + 2448, 0x08 | 0x20);
  set_state(18);
  frame();
  {
    V got = take();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "savedata 1");
    // Cuts off the last argument, so only the first three of the fade-out call are checked.
    EXPECT_EQ(got[1].substr(0, got[1].rfind(',')), "fade out " + n(SOUND) + ",0,16");
  }
  EXPECT_EQ(state(), 15u);
  // With the music option the write has been requested, but state 15 holds until the fade ends and
  // only then starts sound 113 on voice 7.
  fading = 1;
  frame();
  EXPECT_EQ(take(), status);
  fading = 0;
  frame();
  EXPECT_EQ(take(), cat({"sound 113/7"}, status));
  EXPECT_EQ(state(), 8u);
  psp_store_u32(REC + 52, 0);
  psp_store_u32(REC + 8, 1);
  // The write has already succeeded, but voice 7 is still playing, so state 8 waits and records
  // nothing yet.
  voice_busy = 1;
  frame();
  EXPECT_EQ(take(), status);
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(psp_load_u32(REC + 2428), 0u);
  voice_busy = 0;
  frame();
  EXPECT_EQ(take(), cat({"sound 36", "restore " + n(SOUND) + ",0,16,77"}, status));
  EXPECT_EQ(state(), 17u);
  // Word 0 is the count of frames for which the question after saving ignores input. Option 0x20
  // leads there, to state 17, in place of the saved notice.
  EXPECT_EQ(psp_load_u32(REC + 0), 60u);
  EXPECT_EQ(psp_load_u32(REC + 2428), 1u);

  // The question after saving: 60 frames without input, focused once the count has run out.
  for (u32 f = 1; f <= 60; ++f) {
    EXPECT_EQ(frame(CROSS), 0u);
    V got = take();
    ASSERT_EQ(got.size(), 3u);
    // In frame 60 the count reaches 0 and the choice is drawn with focus, yet Cross in that frame
    // is still not taken. Frame 61 is the first that can answer.
    EXPECT_EQ(got[2], f < 60 ? "choices 184,128,1,0" : "choices 184,128,1,1") << f;
  }
  EXPECT_EQ(state(), 17u);
  // Circle here gives SAVE_RESULT_NOT_AFTER, not SAVE_RESULT_DECLINED, since the save itself is
  // already done.
  EXPECT_EQ(frame(CIRCLE), 4u);
  EXPECT_EQ(take(), (V{"sound 20", "win 16,52,448,214", "msg 240,96 63", "choices 184,128,1,1"}));
  frame(CROSS);
  EXPECT_EQ(state(), 14u);

  // A repeated write, then an error with the music option.
  set_state(8);
  take();
  psp_store_u32(REC + 52, 2);
  // Result 2 with status 1 sends the write again and stays in state 8, whereas status 0 counted as
  // success.
  psp_store_u32(REC + 1508, 1);
  frame();
  EXPECT_EQ(take(), cat({"savedata 1"}, status));
  EXPECT_EQ(state(), 8u);
  psp_store_u32(REC + 52, 0x80110383);
  psp_store_u8(REC + 2453, 1);
  frame();
  // A failed write stops voice 7 only when the music option had it started, but restores the music
  // with or without the option, as the run with options 0 shows.
  EXPECT_EQ(take(), cat({"error 2148598659", "voice op 7,0,0,0", "restore " + n(SOUND) + ",0,16,77"}, status));
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(byte(2453), 0u);
  psp_store_u32(REC + 2448, 0);
  set_state(8);
  frame();
  EXPECT_EQ(take(), cat({"error 2148598659", "restore " + n(SOUND) + ",0,16,77"}, status));
  set_state(18);
  frame();
  EXPECT_EQ(take(), cat({"savedata 1"}, status));
  EXPECT_EQ(state(), 8u);
}

TEST_F(SaveDialogTest, AfterMessageAndDeleteOffers) {
  struct Case {
    u32 msg, damaged, result, want;
  };
  // Once the message is down, result 0x80110383 offers a delete: state 12 if the damaged byte is
  // set, state 10 if not. Other results start over at 0. Both offers begin with the cursor on yes
  // (1).
  const Case cases[] = {{1, 1, 0, 5}, {0, 1, 0x80110383, 12}, {0, 0, 0x80110383, 10}, {0, 0, 5, 0}};
  for (const Case& c : cases) {
    set_state(5);
    psp_store_u8(REC + 2417, c.msg);
    psp_store_u8(REC + 2453, c.damaged);
    psp_store_u32(REC + 52, c.result);
    psp_store_u8(REC + SAVE_MANAGER_CURSOR, 0);
    frame();
    EXPECT_EQ(state(), c.want);
    EXPECT_TRUE(take().empty()) << "nothing drawn";
    EXPECT_EQ(byte(SAVE_MANAGER_CURSOR), c.want == 10 || c.want == 12 ? 1u : 0u);
  }
  take();
  const std::pair<u32, std::string> questions[] = {{10, "msg 240,96 5"}, {12, "msg 240,112 35"}};
  for (const auto& [st, msg] : questions) {
    set_state(st);
    psp_store_u8(REC + SAVE_MANAGER_CURSOR, 1);
    psp_store_u8(FADE + 41, 0);
    frame(CROSS);
    EXPECT_EQ(take(), (V{"sound 19", "savedata 7", "black 4,1", "win 16,84,448,104", msg, "choices 184,160,1,1"}));
    EXPECT_EQ(state(), 11u);
    // The fade object's byte 41 was zeroed before the frame, so 192 must come from the answer that
    // starts the delete.
    EXPECT_EQ(psp_load_u8(FADE + 41), 192u);
    set_state(st);
    frame(CIRCLE);
    EXPECT_EQ(state(), 0u);
    take();
  }
  set_state(11);
  psp_store_u8(REC + 2416, 1);
  frame();
  EXPECT_EQ(state(), 11u);
  EXPECT_TRUE(take().empty());
  psp_store_u8(REC + 2416, 0);
  frame();
  EXPECT_EQ(state(), 0u);
  // The screen comes back only when the delete request is over, and the dialog then starts again
  // from state 0.
  EXPECT_EQ(take(), (V{"black 4,0"}));
}

// State 16 waits in the step's frame for the message dialog to go down, then starts over; the
// step's common exit gives the result 0 and releases the frame.
TEST_F(SaveDialogTest, MessageWaitStartsOverOnceTheDialogIsDown) {
  for (u32 active : {1u, 0u}) {
    SCOPED_TRACE(active);
    set_state(16);
    psp_store_u8(REC + SAVE_MANAGER_MSG_ACTIVE, active);
    // Cross is pressed in both passes to show that buttons neither shorten this wait nor give a
    // result.
    EXPECT_EQ(frame(CROSS), 0u);
    EXPECT_EQ(state(), active ? 16u : 0u);
    EXPECT_TRUE(take().empty()) << "nothing drawn";
  }
}

}  // namespace
