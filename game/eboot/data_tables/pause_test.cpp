// The pause byte's states with the sound calls, and the dimming overlay's GE words.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Runs the guest's pause routines on emulated memory and checks the byte they leave, the sound
// calls they make and the display list words they write. One fixture supplies the work area and
// sound manager and logs the sound calls; a second builds on it with a graphics block and fakes
// for the list pointer. The byte goes from 0 to 1 on entering, to 4 on leaving and back to 0 on
// finishing, so the order of the calls within a test matters. The overlay tests set the byte
// directly and then look at the list.
constexpr u32 PAUSE = GS + 0x6AF1A;
constexpr u32 WA = 0x08400000, SOUND = 0x08410000;

class PauseTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    fake_logged(eb::music_pause_set_both::address, "music");
    fake_logged(eb::voice_channels_op_a_by_player::address, "voice_a");
    fake_logged(eb::voice_channels_op_b_by_player::address, "voice_b");
  }
  // The sound calls in call_log (the fixture's memcpy left out).
  std::vector<guest_call> sounds() const {
    std::vector<guest_call> out;
    for (const guest_call& c : call_log) {
      // Dropping memcpy by address lets the expected lists name just the sound calls, in the order
      // they were made.
      if (c.fn != eb::memcpy::address) out.push_back(c);
    }
    return out;
  }
};

TEST_F(PauseTest, ByteStates) {
  run(eb::pause_enter::address, GS);
  EXPECT_EQ(psp_load_u8(PAUSE), 1u);
  EXPECT_TRUE(calls_match(sounds(), {{"music", {SOUND, 1}}, {"voice_a", {SOUND, 4, 0}}}));
  EXPECT_EQ(run(eb::save_flag_6af1a_test::address, GS), 1u);
  // Finishing acts on state 4, not on 1: called while still paused, it must leave the byte alone.
  run(eb::pause_leave_finish::address, GS);
  EXPECT_EQ(psp_load_u8(PAUSE), 1u);
  call_log.clear();
  run(eb::pause_leave::address, GS);
  EXPECT_EQ(psp_load_u8(PAUSE), 4u);
  EXPECT_TRUE(calls_match(sounds(), {{"music", {SOUND, 0}}, {"voice_b", {SOUND, 4, 0}}}));
  EXPECT_EQ(run(eb::save_flag_6af1a_test::address, GS), 1u);
  run(eb::pause_leave_finish::address, GS);
  EXPECT_EQ(psp_load_u8(PAUSE), 0u);
  EXPECT_EQ(run(eb::save_flag_6af1a_test::address, GS), 0u);
  // 7 is a value the enter and leave steps here never produce, so this shows that the clear does
  // not depend on the current state.
  psp_store_u8(PAUSE, 7);
  run(eb::pause_byte_clear::address, GS);
  EXPECT_EQ(psp_load_u8(PAUSE), 0u);
  // Network play: no pause, no sound.
  psp_store_u32(WA + WORK_AREA_FLAGS, 3);
  call_log.clear();
  // With the flags at 3, entering does more than refuse: it resets a byte of 1 or 4 to 0.
  for (const u32 before : {1u, 4u}) {
    psp_store_u8(PAUSE, before);
    run(eb::pause_enter::address, GS);
    EXPECT_EQ(psp_load_u8(PAUSE), 0u);
  }
  EXPECT_TRUE(sounds().empty());
  // The marker in the next byte shows that leaving stores a single byte; a wider store of 4 would
  // overwrite the 0x55.
  psp_store_u8(PAUSE + 1, 0x55);
  run(eb::pause_leave::address, GS);  // not looked at when leaving
  EXPECT_EQ(psp_load_u8(PAUSE), 4u);
  EXPECT_EQ(psp_load_u8(PAUSE + 1), 0x55u);
}

class OverlayTest : public PauseTest {
 protected:
  static constexpr u32 GFX = 0x09000000;
  void SetUp() override {
    PauseTest::SetUp();
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(GFX + 4, 1);  // the second list area
    // The free pointer lives at +0x80198, just past two list areas of 0x40000 bytes that start at
    // +0x198. These fakes keep it in guest memory, so the test can set it beforehand and read it
    // back afterwards.
    fake_fn(eb::gfx_list_ptr_get::address, [this] { reg(R_V0) = psp_load_u32(reg(R_A0) + 0x80198); });
    fake_fn(eb::gfx_list_ptr_set::address, [this] { psp_store_u32(reg(R_A0) + 0x80198, reg(R_A1)); });
    record(eb::gfx_chain_append::address, chains);
  }
  // Start of the area chosen by the 1 at GFX + 4: one area of 0x40000 bytes beyond the first at
  // +0x198.
  static u32 area() { return GFX + 0x198 + 0x40000; }
  Calls chains;
};

TEST_F(OverlayTest, DrawsOnlyWhilePaused) {
  psp_store_u32(GFX + 0x80198, area() + 0x100);
  run(eb::pause_overlay_draw::address, GS);
  EXPECT_TRUE(chains.empty());
  psp_store_u8(PAUSE, 4);
  run(eb::pause_overlay_draw::address, GS);
  // The state block is 8 words, so the sprite block begins 32 bytes after it.
  const u32 p = area() + 0x100, q = p + 32;
  const u32 state[8] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000000, 0xDBFF0003, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(p + 4 * i), state[i]) << i;
  // The first 6 words are data and the other 8 are commands. Word 10 carries the low 24 bits of q,
  // pointing back at the data that opens this same block.
  const u32 block[14] = {0xA0000000, 0, 0, 0xA0000000, 0x011001E0, 0, 0x1E000000, 0x50000001, 0x1280011C,
                         0x10090000, 0x01000000 | (q & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(psp_load_u32(q + 4 * i), block[i]) << i;
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), q + 56);
  // Both chained pieces are 8 words long. The second starts at q + 24 to skip the 6 data words,
  // which must not be run as commands.
  EXPECT_EQ(chains, (std::vector<Args>{{GFX, p, 8, 9}, {GFX, q + 24, 8, 9}}));
}

TEST_F(OverlayTest, ListAreaRoom) {
  psp_store_u8(PAUSE, 1);
  struct Case {
    u32 used_after_state;
    bool sprite;
  };
  // Counts are in words, and an area holds 0x10000. The sprite needs 14: from 0x10000 - 15 it ends
  // at 0xFFFF and is drawn, while from 0x10000 - 14 it would end exactly at 0x10000 and is
  // refused.
  const Case CASES[] = {{0x10000 - 15, true}, {0x10000 - 14, false}, {0x20000, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.used_after_state);
    chains.clear();
    // Starts 32 bytes early so that the count reaches used_after_state once the 8 state words are
    // written.
    psp_store_u32(GFX + 0x80198, area() + 4 * c.used_after_state - 32);
    run(eb::pause_overlay_draw::address, GS);
    // The state block is chained even when the sprite is refused, hence 1 and not 0.
    EXPECT_EQ(chains.size(), c.sprite ? 2u : 1u);
    EXPECT_EQ(psp_load_u32(GFX + 0x80198), area() + 4 * c.used_after_state + (c.sprite ? 56 : 0));
  }
  // A free pointer below the area's start is a negative count: room enough.
  chains.clear();
  // After the 32 state bytes the pointer is still 32 bytes below the start, a count of -8 words;
  // an unsigned comparison would take that for a full area.
  psp_store_u32(GFX + 0x80198, area() - 64);
  run(eb::pause_overlay_draw::address, GS);
  EXPECT_EQ(chains.size(), 2u);
}

}  // namespace
