// The task's darkening overlay: which areas switch it on, the alpha ramp, the GE words it
// appends and the frame whose list buffer is too full for the sprite.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 TASK = 0x08B10000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 GFX = 0x09000000;
// The list areas start at 0x198 and take 0x40000 bytes each, so this is the second one; the cursor
// word lies right behind the two.
constexpr u32 BUFFER1 = GFX + 0x198 + 0x40000;
constexpr u32 CURSOR = GFX + 0x80198;

struct Append {
  u32 list, words, chain;
};

class TaskFadeTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    // Selects buffer 1, which the draw code uses to find the start for its count of used words.
    psp_store_u32(GFX + 4, 1);
    psp_store_u32(CURSOR, BUFFER1 + 0x100);
    fake_fn(eb::gfx_list_ptr_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), GFX);
      kit::reg(R_V0) = psp_load_u32(CURSOR);
    });
    fake_fn(eb::gfx_list_ptr_set::address, [] {
      EXPECT_EQ(kit::reg(R_A0), GFX);
      psp_store_u32(CURSOR, kit::reg(R_A1));
    });
    fake_logged(eb::gfx_chain_append::address, "append", [this] { EXPECT_EQ(reg(R_A0), GFX); });
  }
  void draw() {
    reg(R_A0) = TASK;
    run(gt::task_fade_overlay_draw::address);
  }
  static u32 alpha() { return psp_load_u32(TASK + GAME_TASK_FADE_ALPHA); }
  // The appends in call_log: list a1, words a2, chain a3.
  std::vector<Append> appended() const {
    std::vector<Append> out;
    for (const guest_call& c : calls_of(eb::gfx_chain_append::address)) out.push_back({c.arg(1), c.arg(2), c.arg(3)});
    return out;
  }
};

TEST_F(TaskFadeTest, TriggerAreas) {
  struct Case {
    u32 id, present, alias;
    bool on;
  };
  // Area 57 matches directly, before any lookup. Otherwise only a canonical id of 256 counts, so
  // 58 with counterpart 57 stays off. Area 12 follows its counterpart only when the side entry is
  // nonzero, and 256 keeps its own id when the counterpart is 0xFFFF.
  const Case cases[] = {
      {57, 1, 3, true},       {0xFFFF, 1, 256, false}, {12, 1, 256, true},  {12, 0, 256, false},
      {256, 0, 7, true},      {256, 1, 0xFFFF, true},  {256, 1, 7, false},  {12, 1, 0xFFFF, false},
      {300, 2, 256, true},    {58, 1, 57, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The check only ever stores 1, so the flag must be cleared for each case.
    psp_store_u8(TASK + GAME_TASK_FADE_ON, 0);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.id);
    // Id 0xFFFF means no area; using it as an index would write far beyond the table start.
    if (c.id != 0xFFFF) {
      psp_store_u16(AREA_SIDE_TABLE + 2 * c.id, c.present);
      psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.id, c.alias);
    }
    reg(R_A0) = TASK;
    run(gt::task_fade_trigger_check::address);
    EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_FADE_ON), c.on ? 1u : 0u);
  }
}

TEST_F(TaskFadeTest, AlphaRampsToFullAndResetsWhenOff) {
  psp_store_u8(TASK + GAME_TASK_FADE_ON, 1);
  // 224 + 32 = 256 is not below 255, so the eighth draw is capped, and the ninth stays there.
  for (u32 expected : {32u, 64u, 96u, 128u, 160u, 192u, 224u, 255u, 255u}) {
    draw();
    EXPECT_EQ(alpha(), expected);
  }
  // The cap compares as signed: -256 + 32 = -224 is below 255 and is stored unchanged.
  psp_store_u32(TASK + GAME_TASK_FADE_ALPHA, 0xFFFFFF00);  // negative: still climbs
  draw();
  EXPECT_EQ(alpha(), 0xFFFFFF20u);
  // The flag must be exactly 1, so 2 counts as off too.
  for (u32 off : {0u, 2u}) {
    psp_store_u8(TASK + GAME_TASK_FADE_ON, off);
    call_log.clear();
    draw();
    EXPECT_EQ(alpha(), 0u);
    EXPECT_TRUE(appended().empty());
    // The count stays at the ten draws made while on; clearing call_log does not reset it.
    EXPECT_EQ(calls(eb::gfx_list_ptr_get::address), 10);
  }
}

TEST_F(TaskFadeTest, AppendsStateListAndBlackSprite) {
  psp_store_u8(TASK + GAME_TASK_FADE_ON, 1);
  // The draw adds 32 before building the sprite, so the colour's top byte is 128.
  psp_store_u32(TASK + GAME_TASK_FADE_ALPHA, 96);
  draw();
  const u32 p = BUFFER1 + 0x100;
  const u32 state[] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000000, 0xDBFF0003, 0x10000000, 0x08000000};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(p + 4 * i), state[i]) << i;
  // The sprite follows the 32 bytes of state words. Its own address is split over two commands:
  // 0x090402B8 gives 0x10090000 and 0x010402B8.
  const u32 a = p + 32;
  const u32 sprite[] = {128u << 24, 0, 0, 128u << 24, 0x011001E0, 0, 0x1E000000, 0x50000001, 0x1280011C,
                        0x10000000 + ((a >> 8) & 0xFF0000), 0x01000000 + (a & 0xFFFFFF), 0x04060002, 0x10000000,
                        0x08000000};
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(psp_load_u32(a + 4 * i), sprite[i]) << i;
  EXPECT_EQ(psp_load_u32(CURSOR), a + 56);
  ASSERT_EQ(appended().size(), 2u);
  EXPECT_EQ(appended()[0].list, p);
  EXPECT_EQ(appended()[0].words, 8u);
  EXPECT_EQ(appended()[0].chain, 9u);
  // The second append skips the two vertices, 24 bytes, and passes the remaining 8 of 14 words.
  EXPECT_EQ(appended()[1].list, a + 24);
  EXPECT_EQ(appended()[1].words, 8u);
  EXPECT_EQ(appended()[1].chain, 9u);
}

TEST_F(TaskFadeTest, AFullBufferGetsOnlyTheStateList) {
  psp_store_u8(TASK + GAME_TASK_FADE_ON, 1);
  // After the state list the cursor stands at used words; 14 more must stay below 0x10000.
  struct Case {
    u32 used_after_state;
    bool sprite;
  };
  // With 0x10000 - 15 words used, adding 14 gives 0xFFFF, which fits; one word more reaches
  // 0x10000 and the sprite is dropped.
  for (const Case c : {Case{0x10000 - 15, true}, Case{0x10000 - 14, false}, Case{0xFFFF, false}}) {
    SCOPED_TRACE(c.used_after_state);
    call_log.clear();
    // Starts 32 bytes early, because the state list is written before the space is measured.
    psp_store_u32(CURSOR, BUFFER1 + 4 * c.used_after_state - 32);
    draw();
    EXPECT_EQ(appended().size(), c.sprite ? 2u : 1u);
    EXPECT_EQ(psp_load_u32(CURSOR), BUFFER1 + 4 * c.used_after_state + (c.sprite ? 56 : 0));
  }
  // Buffer 0 in use: counted from its own start.
  psp_store_u32(GFX + 4, 0);
  // Measured from buffer 1 instead, this cursor would give -15 words, and 14 - 15 wraps to
  // 0xFFFFFFFF and drops the sprite.
  psp_store_u32(CURSOR, GFX + 0x198 + 4 * (0x10000 - 15) - 32);
  call_log.clear();
  draw();
  EXPECT_EQ(appended().size(), 2u);
}

}  // namespace
