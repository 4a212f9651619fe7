/*
 * Runs the entry-data routines of the host join screen on hand-built guest memory and checks the
 * registers, memory and outgoing calls they leave behind. The fixture lays out two entry buffers
 * alike at different addresses and header offsets, points the globals at separate fake objects,
 * and replaces the routines' outside calls with fakes that log into one shared event list. Tests
 * pick a range through the screen's entry id and call a routine by its guest address. The string
 * and memory fakes copy nothing, so those transfers are checked by their logged arguments and
 * order alone.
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
constexpr u32 LOW = 0x08C10000, HIGH = 0x08C20000;  // the two buffers (their bases the same)
constexpr u32 WORK = 0x08C30000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 BUFFERS = 0x08C50000;  // the block's six text buffers
constexpr u32 LOBBY = 0x08C60000;
constexpr u32 SESSION = 0x08C70000;

// Screen offsets are written as plain numbers: +0 the state, +4 the entry id, +12 and +16 the low
// and high buffers, +20 and +24 their bases. A field that moves in the record therefore fails
// these tests.
class EntryDataTest : public GuestTest {
 protected:
  Events events;
  // The faked requirement check returns this in v0. The fake reads it when it runs, so a test can
  // change the answer between calls.
  u32 met = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(RESOURCE_REGISTRY_PTR, 0x08C80000);
    psp_store_u32(PLAY_STATE_PTR, 0x08C90000);
    psp_store_u32(TEXT_PANEL_PTR, 0x08CA0000);
    psp_store_u32(RANK_FLAG_WORD_PTR, 0x08CB0000);
    psp_store_u32(SCREEN + 12, LOW);
    psp_store_u32(SCREEN + 16, HIGH);
    psp_store_u32(SCREEN + 20, LOW);
    psp_store_u32(SCREEN + 24, HIGH);
    data(LOW, 0x100);
    data(HIGH, 0x200);
    fake_fn(eb::strcpy::address, [this] {
      events.push_back("strcpy " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
    });
    fake_fn(lt::own_player_requirement_met::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08CB0000u);
      EXPECT_EQ(reg(R_A2), 1u);
      events.push_back("met? " + std::to_string(reg(R_A1)));
      reg(R_V0) = met;
    });
    fake_fn(eb::res_registry_free_id::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C80000u);
      events.push_back("free " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::object_halfword1812_set::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C90000u);
      events.push_back("loader");
    });
    fake_fn(gs::text_panel_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08CA0000u);
      events.push_back("panel");
    });
    fake_fn(eb::memset::address, [this] {
      events.push_back("memset " + hex(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::memcpy::address, [this] {
      events.push_back("memcpy " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // A buffer: its header at H, its language table at H + 0x40, language l's text table at
  // 0x400 + 0x40 l, text i of language l at 0x1000 + 0x100 l + 0x10 i; every offset from the base.
  static void data(u32 base, u32 h) {
    psp_store_u32(base, h);
    // Each header word gets a different value, so a word that is skipped or copied to the wrong
    // place shows up. This must come before the next two stores, which overwrite the language
    // table offset and the requirement byte.
    for (u32 at = 0; at < 48; at += 4) psp_store_u32(base + h + at, base + 0x1000000 * (at / 4 + 1));
    psp_store_u32(base + h + 20, h + 0x40);
    psp_store_u8(base + h + 29, 9);
    for (u32 l = 0; l < 6; ++l) {
      psp_store_u32(base + h + 0x40 + 4 * l, 0x400 + 0x40 * l);
      for (u32 i = 0; i < 6; ++i) psp_store_u32(base + 0x400 + 0x40 * l + 4 * i, 0x1000 + 0x100 * l + 0x10 * i);
    }
  }
  u32 text(u32 id, u32 i) {
    psp_store_u16(SCREEN + 4, id);
    reg(R_A0) = SCREEN;
    reg(R_A1) = i;
    call(lt::entry_data_text::address);
    return reg(R_V0);
  }
};

TEST_F(EntryDataTest, HeaderAndTextsByRangeAndLanguage) {
  // 59999 and 60000 sit on either side of the range limit, and the header offsets differ (0x100
  // and 0x200), so a wrong buffer or a wrong base gives a wrong address.
  for (auto [id, base, h] : {std::tuple{59999u, LOW, 0x100u}, {60000u, HIGH, 0x200u}, {0u, LOW, 0x100u}}) {
    SCOPED_TRACE(id);
    psp_store_u16(SCREEN + 4, id);
    reg(R_A0) = SCREEN;
    call(lt::entry_data_header::address);
    EXPECT_EQ(reg(R_V0), base + h);
    psp_store_u32(WORK + 0xF7A574, 0);
    EXPECT_EQ(text(id, 0), base + 0x1000);
    EXPECT_EQ(text(id, 5), base + 0x1050);
    psp_store_u32(WORK + 0xF7A574, 1);  // the second language's table
    // Language 1, text 2: 0x1000 + 0x100 + 2 * 0x10 = 0x1120 from the base.
    EXPECT_EQ(text(id, 2), base + 0x1120);
  }
  // The base words apply, not the buffer pointers, for the offsets.
  psp_store_u32(SCREEN + 20, LOW + 0x10);
  psp_store_u32(WORK + 0xF7A574, 0);
  // The header offset must still come from the buffer pointer at +12, which reads 0x100. Reading
  // it through the moved base would give 0 and the address LOW + 0x10.
  psp_store_u32(LOW + 0x10, 0);  // no longer read as the header offset
  psp_store_u16(SCREEN + 4, 5);
  reg(R_A0) = SCREEN;
  call(lt::entry_data_header::address);
  EXPECT_EQ(reg(R_V0), LOW + 0x10 + 0x100);
}

TEST_F(EntryDataTest, RequirementUnmet) {
  psp_store_u16(SCREEN + 4, 60001);
  // Only the low byte of the answer counts: 0x100 is a "no" although the word is not zero, and
  // 0x101 is a "yes".
  for (auto [answer, want] : {std::pair{1u, 0u}, {0u, 1u}, {0x100u, 1u}, {0x101u, 0u}}) {
    met = answer;
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::entry_requirement_unmet::address);
    EXPECT_EQ(reg(R_V0), want) << answer;
    EXPECT_EQ(events, (Events{"met? 9"}));
  }
}

TEST_F(EntryDataTest, PublishCopiesTheHeaderAndTexts) {
  psp_store_u16(SCREEN + 4, 60000);
  psp_store_u32(WORK + 0xF7A574, 0);
  // Must be set before the call, because publishing reads the six destinations through this word.
  // Had the header's own word +20 been copied over it, it would hold 0x240, the language table
  // offset.
  psp_store_u32(CURRENT_ENTRY_INFO + 20, BUFFERS);
  for (u32 i = 0; i < 6; ++i) psp_store_u32(BUFFERS + 4 * i, 0x08D00000 + 0x100 * i);
  events.clear();
  reg(R_A0) = SCREEN;
  call(lt::entry_data_publish::address);
  Events want;
  for (u32 i = 0; i < 6; ++i) want.push_back("strcpy " + hex(0x08D00000 + 0x100 * i) + " " + hex(HIGH + 0x1000 + 0x10 * i));
  want.push_back("strcpy " + hex(STATE + 1064) + " " + hex(HIGH + 0x1000));
  EXPECT_EQ(events, want);
  for (u32 at = 0; at < 48; at += 4) {
    EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + at), at == 20 ? BUFFERS : psp_load_u32(HIGH + 0x200 + at)) << at;
  }
  EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + 48), 0u);  // nothing past the header
}

TEST_F(EntryDataTest, InstallOnlyTheHighRange) {
  for (auto [id, want] : {std::pair{60000u, Events{"memcpy 8a5c440 8c20000 6800"}}, {59999u, Events{}}}) {
    psp_store_u16(SCREEN + 4, id);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::entry_data_install::address);
    EXPECT_EQ(events, want) << id;
  }
}

TEST_F(EntryDataTest, CloseGivesTheBuffersBack) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held);
    // The low buffer pointer alone decides whether anything is freed. With it zero, the high
    // pointer is left as it was, which the check on +16 below relies on.
    psp_store_u32(SCREEN + 12, held ? LOW : 0);
    psp_store_u32(SCREEN + 16, HIGH);
    // The starting values all differ from the expected ones, so each check after the call proves a
    // store.
    psp_store_u8(SCREEN, 17);
    psp_store_u32(LOBBY, 9);
    psp_store_u8(LOBBY + 8, 1);
    psp_store_u16(LOBBY + 26, 0);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::host_join_screen_close::address);
    Events want = held ? Events{"free 25", "loader"} : Events{};
    want.insert(want.end(), {"panel", "memset " + hex(SESSION + 4808) + " 0 8"});
    EXPECT_EQ(events, want);
    EXPECT_EQ(psp_load_u32(SCREEN + 12), 0u);
    EXPECT_EQ(psp_load_u32(SCREEN + 16), held ? 0u : HIGH);
    EXPECT_EQ(psp_load_u32(SCREEN + 20), LOW);  // the bases stay
    EXPECT_EQ(psp_load_u8(SCREEN), 0u);
    EXPECT_EQ(psp_load_u32(LOBBY), 0u);
    EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
    EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
  }
}

}  // namespace
