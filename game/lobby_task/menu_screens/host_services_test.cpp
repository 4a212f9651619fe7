/*
 * Drives the host pick, the details sheet input and the join wait one call at a time, with the
 * functions they call replaced by fakes. The fakes check the object pointer they are given, answer
 * from values the test sets, and most of them append to one event list, so a test compares the
 * order of calls as well as their arguments. Screen and session fields are written straight into
 * guest memory before a call and read back after it, next to the result in v0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SESSION = 0x08C10000;
constexpr u32 LOBBY = 0x08C20000;
constexpr u32 STATE = 0x08C30000;
constexpr u32 PANEL = 0x08C40000;
constexpr u32 TEXTS = 0x08C50000;  // lobby_msg_text answers TEXTS + id

class HostServicesTest : public GuestTest {
 protected:
  Events events;
  // What the fakes answer on the next call: the pad word, the chosen host's status (1 gone, 2
  // full) and the cursor's new row.
  u32 pad = 0, status = 0, cursor_to = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u16(0x09B052DA, 901);  // the join error's message id
    psp_store_u16(0x09B052D8, 902);  // the entry data request's
    // Twelve entries, since the member text reads the numbers' ids and also entry 11, the
    // separator: number n gets message 500 + n.
    for (u32 n = 0; n < 12; ++n) psp_store_u16(0x09B04E08 + 2 * n, 500 + n);  // the number messages
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = pad;
    });
    // Logs without touching the slots, so the slot bytes a test writes are the ones the pick step
    // judges.
    fake_fn(lt::host_slots_refresh::address, [this] { events.push_back("refresh"); });
    fake_fn(lt::host_slot_status::address, [this] {
      events.push_back("status");
      reg(R_V0) = status;
    });
    fake_fn(lt::host_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = slot(1);
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("sound " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::lobby_post_msg::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      events.push_back("msg " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::cursor_step_wrap::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A2), 4u);
      events.push_back("cursor " + hex(reg(R_A1)));
      reg(R_V0) = cursor_to;
    });
    // The text's address carries its message id, so a later call that receives the address shows
    // which message was looked up.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    // Formats nothing; it records the destination, the format and the three texts, the last of
    // which is passed in t0.
    fake_fn(eb::sprintf::address, [this] {
      events.push_back("sprintf " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " +
                       hex(reg(R_A3)) + " " + hex(reg(R_T0)));
    });
    fake_fn(gs::text_panel_init::address, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A3), 18u);
      events.push_back("panel " + std::to_string(reg(R_A2) - TEXTS));
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  static u32 slot(u32 i) { return SCREEN + 32 + 28 * i; }
  u32 run(u32 f) {
    events.clear();
    reg(R_A0) = SCREEN;
    call(f);
    return reg(R_V0);
  }
};

TEST_F(HostServicesTest, PickAHost) {
  // The pick keeps the low 16 bits of this word as the entry id, here 0x1234.
  psp_store_u32(slot(2), 0xABCD1234);
  psp_store_u8(SCREEN + 2, 2);
  // Only a present slot with fewer members than its limit is taken. The 200 against 4 shows that
  // the counts are compared as unsigned bytes: as a signed byte 200 would be -56 and pass as
  // having room.
  struct Case {
    u32 present, members, limit, result;
    Events want;
  } const cases[] = {
      {1, 3, 4, 0, {"refresh", "sound 0"}},
      {1, 4, 4, 2, {"refresh", "sound 7"}},
      {0, 0, 4, 2, {"refresh", "sound 7"}},
      {1, 200, 4, 2, {"refresh", "sound 7"}},
  };
  pad = 0x4000 | 0x2000 | 0x10000;  // cross wins over circle; the high half does not count
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.present) + " " + std::to_string(c.members));
    psp_store_u8(slot(2) + 19, c.present);
    psp_store_u8(slot(2) + 6, c.members);
    psp_store_u8(slot(2) + 7, c.limit);
    // Cleared for each case, so that a refusal is seen to leave the entry id alone.
    psp_store_u16(SCREEN + 4, 0);
    EXPECT_EQ(run(lt::host_pick_step::address), c.result);
    EXPECT_EQ(events, c.want);
    EXPECT_EQ(psp_load_u16(SCREEN + 4), c.result == 0 ? 0x1234u : 0u);
  }
  pad = 0x2000;
  EXPECT_EQ(run(lt::host_pick_step::address), 3u);
  EXPECT_EQ(events, (Events{"refresh", "sound 3"}));
  // Otherwise the cursor over the four rows, its low byte kept.
  pad = 0x10000;
  cursor_to = 0x103;
  EXPECT_EQ(run(lt::host_pick_step::address), 2u);
  EXPECT_EQ(events, (Events{"refresh", "cursor 2"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 2), 3u);
}

TEST_F(HostServicesTest, DetailsSheetInput) {
  psp_store_u8(slot(1) + 6, 3);
  psp_store_u8(slot(1) + 7, 4);
  // The destination is the screen + 228 (0xE4). The texts follow from the ids: 3 members give 503
  // (0x1F7), the separator 511 (0x1FF) and the limit of 4 gives 504 (0x1F8).
  const std::string text = "sprintf 8c000e4 9b04be0 8c501f7 8c501ff 8c501f8";
  // The host gone or full ends the sheet first, whatever the pad.
  pad = 0x4000;
  status = 2;
  EXPECT_EQ(run(lt::details_input_step::address), 3u);
  EXPECT_EQ(events, (Events{"status", "msg 8", "sound 3"}));
  status = 1;
  EXPECT_EQ(run(lt::details_input_step::address), 3u);
  EXPECT_EQ(events, (Events{"status", "msg 7", "sound 3"}));
  status = 0;
  EXPECT_EQ(run(lt::details_input_step::address), 0u);
  EXPECT_EQ(events, (Events{"status", "sound 0"}));
  pad = 0x2000;
  EXPECT_EQ(run(lt::details_input_step::address), 3u);
  EXPECT_EQ(events, (Events{"status", "sound 3"}));
  // Square turns the page through 0..2; the member text is rebuilt every frame.
  pad = 0x8000;
  psp_store_u8(SCREEN + 7, 1);
  // From page 1 the first press gives 2, the second reaches 3 and wraps to 0, the third gives 1.
  for (u32 page : {2u, 0u, 1u}) {
    EXPECT_EQ(run(lt::details_input_step::address), 2u);
    EXPECT_EQ(events, (Events{"status", "sound 6", text}));
    EXPECT_EQ(psp_load_u8(SCREEN + 7), page);
  }
  psp_store_u8(SCREEN + 7, 0x7F);  // 127 + 1 is -128 as a signed byte: below 3, kept
  run(lt::details_input_step::address);
  EXPECT_EQ(psp_load_u8(SCREEN + 7), 0x80u);
  psp_store_u8(SCREEN + 7, 5);  // 6: back to 0
  run(lt::details_input_step::address);
  EXPECT_EQ(psp_load_u8(SCREEN + 7), 0u);
  pad = 0;
  EXPECT_EQ(run(lt::details_input_step::address), 2u);
  EXPECT_EQ(events, (Events{"status", text}));
  EXPECT_EQ(psp_load_u8(SCREEN + 7), 0u);
}

TEST_F(HostServicesTest, JoinWait) {
  // Sub-step 0 becomes 1 and is checked within the same call, so an idle session ends the wait at
  // once. While the busy word is not zero the joined byte is ignored, as the second case shows.
  // Sub-steps 5 and 0xFF match no wait and are left as they are.
  struct Case {
    u32 sub, busy, joined;
    u32 result, sub_after;
    Events want;
  } const cases[] = {
      {0, 0, 1, 0, 0, {}},           {1, 1, 1, 2, 1, {}},          {0, 0x40, 0, 2, 1, {}},
      {1, 0, 0, 1, 0, {"panel 901"}}, {5, 0, 1, 2, 5, {}},          {0xFF, 0, 1, 2, 0xFF, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + std::to_string(c.busy) + " " + std::to_string(c.joined));
    psp_store_u8(SCREEN + 1, c.sub);
    psp_store_u32(SESSION + 4800, c.busy);
    psp_store_u8(SESSION + 6900, c.joined);
    // The step sets the error flag but does not clear it, so each case has to start from 0.
    psp_store_u8(SCREEN + 9, 0);
    EXPECT_EQ(run(lt::join_wait_step::address), c.result);
    EXPECT_EQ(events, c.want);
    EXPECT_EQ(psp_load_u8(SCREEN + 1), c.sub_after);
    EXPECT_EQ(psp_load_u8(SCREEN + 9), c.result == 1 ? 1u : 0u);
  }
}

TEST_F(HostServicesTest, EntryDataRequestWait) {
  psp_store_u16(SCREEN + 4, 0x4321);
  psp_store_u32(SESSION + 4800, 1);  // the request's check does not look at the busy word
  // Status 0 ends the wait even on the first call, from sub-step 10. Status 3 shows the join's
  // message and 2 the request's own, and both mark the data entry as none with 0xFFFF. Statuses 1
  // and 4 keep waiting at sub-step 11.
  struct Case {
    u32 sub, status;
    u32 result, sub_after, entry;
    Events want;
  } const cases[] = {
      {10, 1, 2, 11, 0x5555, {}},  {11, 0, 0, 0, 0x4321, {}},
      {10, 0, 0, 0, 0x4321, {}},   {11, 3, 1, 0, 0xFFFF, {"panel 901"}},
      {10, 2, 1, 0, 0xFFFF, {"panel 902"}}, {11, 4, 2, 11, 0x5555, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + std::to_string(c.status));
    psp_store_u8(SCREEN + 1, c.sub);
    psp_store_u32(SESSION + 6944, c.status);
    // Differs from both the entry id 0x4321 and the 0xFFFF for none, so a case that keeps waiting
    // proves that the field was not written.
    psp_store_u16(SCREEN + 10, 0x5555);
    psp_store_u8(SCREEN + 9, 0);
    EXPECT_EQ(run(lt::join_wait_step::address), c.result);
    EXPECT_EQ(events, c.want);
    EXPECT_EQ(psp_load_u8(SCREEN + 1), c.sub_after);
    EXPECT_EQ(psp_load_u16(SCREEN + 10), c.entry);
    EXPECT_EQ(psp_load_u8(SCREEN + 9), c.result == 1 ? 1u : 0u);
  }
}

}  // namespace
