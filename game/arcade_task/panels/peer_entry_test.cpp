// The network screen's peer entry panel: the member search by address and the drawn panel.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Checks the panel by faking its callees and comparing the full sequence of logged calls. SetUp
// plants one task, entry and loadout array whose values are all distinguishable, and the tests
// vary only the session's member count and address bytes. Expected logs are assembled from a fixed
// head, an optional pair of member calls and a fixed rest, so a failed search must leave out just
// that pair. The entry, message and data lookups check their arguments inside the fakes and do not
// appear in the log.
constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, MENU = 0x08E70000, TEXT = 0x08E80000;
constexpr u32 STATE = 0x08E90000, ENTRY = 0x08EA0000, LOADOUTS = 0x08EB0000;
constexpr u32 ID = 0x1234, MSG = 0x09000000;

using Log = std::vector<std::vector<u32>>;

// Mirrors the search's stride: 200 bytes per entry, with the address bytes at the very start of
// the entry.
u32 peer(u32 k) { return SESSION + NET_SESSION_MEMBERS + 200 * k; }
u32 msg(u32 k) { return MSG + 0x300 + k; }
// Five bytes are fixed at 0x10 to 0x14, so two addresses built here are equal exactly when their
// last bytes are.
void address(u32 at, u32 last) {
  for (u32 b = 0; b < 6; ++b) psp_store_u8(at + b, b == 5 ? last : 0x10 + b);
}

class ArcadePeerEntryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, ID);
    address(TASK + ARCADE_TASK_OWN_ADDRESS, 0x80);
    psp_store_u8(ENTRY + ARCADE_ENTRY_KIND, 3);
    psp_store_u8(ENTRY + ARCADE_ENTRY_RECORD_INDEX, 2);
    psp_store_u8(ENTRY + ARCADE_ENTRY_EXTRA_LINE, 4);
    psp_store_u8(ENTRY + ARCADE_ENTRY_PICTURES, 9);
    // Record index 2 selects the third halfword, at byte offset 4. The id 0x777 then has to reach
    // the table lookup.
    psp_store_u16(RECORD_RANK_IDS + 4, 0x777);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(ARCADE_PEER_ICON_COLOURS + i, 0xC0 + i);
    for (u32 k : {5u, 6u, 279u + 3, 408u, 410u + 4}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x300 + k);
    for (u32 l = 0; l < 5; ++l) {
      psp_store_u8(LOADOUTS + ARCADE_LOADOUT_SIZE * l + 3, 0x20 + l);
      // The halfwords have their top bit set, so the draw must sign-extend them: 0xFFF0 has to
      // arrive as 0xFFFFFFF0.
      psp_store_u16(LOADOUTS + ARCADE_LOADOUT_SIZE * l + 4, 0xFFF0 + l);
    }
    psp_store_u8(LOADOUTS + ARCADE_LOADOUT_SIZE * 5 + 3, 0x99);  // a sixth loadout is never drawn
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw_at::address,
            [this] { log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(eb::text_printf_width_offset::address,
            [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(eb::text_put_wide_at::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    // Adds the third argument to the result, so anything but 0 there would change the logged name
    // text.
    fake_fn(at::arcade_entry_string::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), ID);
      reg(R_V0) = MSG + 0x100 + reg(R_A2);
    });
    fake_fn(eb::ui_text_block_centred_draw::address,
            [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(at::arcade_entry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), ID);
      reg(R_V0) = ENTRY;
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = MSG + 0x10000 + reg(R_A1);
    });
    fake_fn(eb::text_printf::address,
            [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::group_first_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0x500 + reg(R_A1);  // only the low byte is the code
    });
    fake_fn(eb::ui_icon_cell_framed_draw::address,
            [this] { log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), ID);
      reg(R_V0) = LOADOUTS;
    });
    fake_fn(eb::ui_equip_icon_draw_16::address, [this] {
      EXPECT_EQ(reg(R_T1), reg(R_SP) + 44);  // the colour copied into the frame
      // Packs the four bytes with the first one lowest, so C0, C1, C2, C3 become 0xC3C2C1C0 and a
      // single log word covers them all.
      u32 colours = 0;
      for (u32 i = 0; i < 4; ++i) colours |= psp_load_u8(reg(R_T1) + i) << (8 * i);
      log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), colours});
    });
  }
  // Leaves the log alone, so a test that draws more than once has to clear it first or the calls
  // pile up.
  void draw() {
    reg(R_A0) = TASK;
    call(at::arcade_peer_entry_draw::address);
  }
  static void peers(u32 count) { psp_store_u8(SESSION + NET_SESSION_MEMBER_COUNT, count); }
  static Log head() { return {{1, MENU, 1}, {2, MENU, 258, 8, 212, 184, 176}, {1, MENU, 0}}; }
  // The name is passed as an address 8 bytes into the matched entry, which also proves which entry
  // the search picked.
  static Log member(u32 entry) { return {{3, 364, 16, msg(408), 14}, {4, TEXT, 364, 16, entry + 8}}; }
  // These calls are expected whether or not a member was found. Icon x runs from 316 to 396 in
  // steps of 20, one for each of the five loadouts.
  static Log rest() {
    Log l = {{5, MENU, 364, 32, MSG + 0x100, 14, 16},
             {6, TEXT, 300, 48, ARCADE_LABELLED_LINE_FORMAT, msg(5), MSG + 0x10000 + 0x777},
             {7, MENU, 320, 66, 9}};
    for (u32 i = 0; i < 5; ++i) l.push_back({8, MENU, 0x20 + i, 0xFFFFFFF0u + i, 316 + 20 * i, 136, 0xC3C2C1C0u});
    l.push_back({6, TEXT, 300, 156, ARCADE_LABELLED_LINE_FORMAT, msg(6), msg(282)});
    l.push_back({5, MENU, 364, 172, msg(414), 14, 16});
    return l;
  }
  static Log panel(const Log& middle) {
    Log l = head();
    l.insert(l.end(), middle.begin(), middle.end());
    Log r = rest();
    l.insert(l.end(), r.begin(), r.end());
    return l;
  }
  Log log;
};

TEST_F(ArcadePeerEntryTest, NoMemberLineWithoutPeerEntries) {
  // The count is a signed byte, so 0x80 reads as -128 and 0xFF as -1; both skip the search just as
  // 0 does.
  for (u32 count : {0u, 0x80u, 0xFFu}) {  // none, and counts read as negative
    SCOPED_TRACE(count);
    peers(count);
    address(peer(0), 0x80);  // would match, but lies beyond the count
    log.clear();
    draw();
    EXPECT_EQ(log, panel({}));
  }
}

TEST_F(ArcadePeerEntryTest, FirstMatchingEntryNamesTheMember) {
  // The task's last byte is 0x80, so entries 0 and 1 take the two different mismatch paths, and
  // both must move on to the next entry.
  peers(4);
  address(peer(0), 0x81);  // differs in the last byte only, task byte smaller
  address(peer(1), 0x7F);  // differs in the last byte only, task byte larger
  address(peer(2), 0x80);
  address(peer(3), 0x80);  // the same address again: not looked at
  draw();
  EXPECT_EQ(log, panel(member(peer(2))));
}

TEST_F(ArcadePeerEntryTest, MatchAtEachPlaceAndMismatchAtEachByte) {
  // a peer that differs in any one byte is no match; the last entry of the count still counts
  for (u32 b = 0; b < 6; ++b) {
    SCOPED_TRACE(b);
    peers(2);
    address(peer(0), 0x80);
    // Entry 0 is rebuilt on each pass, and flipping a bit always changes the byte, so exactly one
    // byte differs, at place b.
    psp_store_u8(peer(0) + b, psp_load_u8(peer(0) + b) ^ 0x40);
    address(peer(1), 0x80);
    log.clear();
    draw();
    EXPECT_EQ(log, panel(member(peer(1))));
    // Entry 1 still holds the matching address, but a count of 1 puts it out of reach, so no
    // member line may appear.
    peers(1);
    log.clear();
    draw();
    EXPECT_EQ(log, panel({}));
  }
  peers(1);
  address(peer(0), 0x80);
  log.clear();
  draw();
  EXPECT_EQ(log, panel(member(peer(0))));
}

}  // namespace
