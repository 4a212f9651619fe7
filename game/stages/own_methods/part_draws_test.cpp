// stage017's draw hook (condition 95 picks the entry's flag; only a flag of 1 draws the part at
// its place, between the placing and the restoring matrix loads) and stage066's two parts with
// the alpha-test words around part 12 (nothing while the roster mode word is set).
#include <bit>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/stage017.h"
#include "kit_gen/stage066.h"

namespace {

namespace eb = game::eboot;

// Drives the draw hooks of two stages with their callees replaced by fakes that record arguments,
// then compares the recorded calls and the GE list words with what each case expects. Matrix loads
// and model draws go into separate vectors, and each draw also keeps the list cursor it saw, which
// ties list words to the draws around them. A case has to clear the recordings it checks before it
// calls the hook, because they build up in the fixture.
constexpr u32 OBJECT = 0x09E00000, MODEL = 0x09E10000, PARAMS = 0x09E20000, CONDITIONS = 0x09E30000,
              ROSTER = 0x09E40000, LIST = 0x09E50000;

class PartDrawsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    fake_fn(game::game_sub::id_condition_checks::address, [this] {
      ++conditions;
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      EXPECT_EQ(reg(R_A1), 95u);
      reg(R_V0) = condition;
    });
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      std::vector<u32> m = {reg(R_A0), reg(R_A1)};
      if (reg(R_A0) != OBJECT + AREA_OBJECT_WORLD_MATRIX) {
        // The placed matrix lives in the hook's own stack frame, so its 16 words are copied during
        // the call; after the return that memory is no longer the hook's. The object's own matrix
        // is identified by its address alone.
        for (u32 k = 0; k < 16; ++k) m.push_back(psp_load_u32(reg(R_A0) + 4 * k));
      }
      loads.push_back(m);
    });
    fake_fn(eb::model_draw::address, [this] {
      // The cursor as fifth value tells how many list words were written before this draw.
      draws.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), psp_load_u32(GE_LIST_CURSOR_PTR)});
    });
  }
  u32 condition = 0;
  int conditions = 0;
  std::vector<std::vector<u32>> loads, draws;
};

TEST_F(PartDrawsTest, Stage017DrawsWhenTheConditionsFlagIsOne) {
  load_stage(game::stage017::kit_register_module);
  // The byte at +2 is the mesh part, which must arrive in a3; the three floats from +16 are the
  // position.
  psp_store_u8(PARAMS + 2, 9);
  psp_store_float(PARAMS + 16, 1.5f);
  psp_store_float(PARAMS + 20, -2.5f);
  psp_store_float(PARAMS + 24, 3.25f);
  struct Case {
    u8 selector;
    u32 condition;
    u8 flag_false, flag_true;
    int conditions;
    bool drawn;
  };
  // With selector 0 the condition's low byte picks the flag: 1 takes +5, else +4. So 0x101 with
  // flags 0 and 1 draws, while flags 2 and 2 draw nothing, because the flag must be exactly 1 and
  // not merely nonzero.
  const Case cases[] = {
      {0, 0, 1, 0, 1, true},  {0, 0, 0, 1, 1, false}, {0, 1, 0, 1, 1, true},   {0, 0x101, 0, 1, 1, true},
      {0, 1, 1, 0, 1, false}, {0, 0, 2, 2, 1, false}, {0, 1, 1, 0xFF, 1, false},
      {3, 1, 1, 0, 0, true},  {3, 1, 0, 1, 0, false},  // other selectors take flag +4, asking nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.selector) << " " << c.condition << " " << int(c.flag_false) << int(c.flag_true));
    psp_store_u8(PARAMS, c.selector);
    psp_store_u8(PARAMS + 4, c.flag_false);
    psp_store_u8(PARAMS + 5, c.flag_true);
    condition = c.condition;
    conditions = 0;
    loads.clear();
    draws.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    reg(R_A2) = PARAMS;
    call(0x09D63148);
    EXPECT_EQ(conditions, c.conditions);
    if (!c.drawn) {
      EXPECT_TRUE(loads.empty()) << "not even the restoring load";
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(loads.size(), 2u);
    // An identity matrix with the position in words 12 to 14, as the hook puts ones where k % 5 is
    // 0 and then copies the position to byte offset 48.
    const f32 want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5f, -2.5f, 3.25f, 1};
    EXPECT_EQ(loads[0][1], MODEL + 16);
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(std::bit_cast<f32>(loads[0][2 + k]), want[k]) << k;
    EXPECT_EQ(loads[1], (std::vector<u32>{OBJECT + AREA_OBJECT_WORLD_MATRIX, MODEL + 16}));
    ASSERT_EQ(draws.size(), 1u);
    // Leaves out the fifth value, the list cursor, since this hook writes no list words itself.
    EXPECT_EQ(std::vector<u32>(draws[0].begin(), draws[0].begin() + 4),
              (std::vector<u32>{MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD, 9}));
  }
}

TEST_F(PartDrawsTest, Stage066BracketsPart12WithTheAlphaTest) {
  load_stage(game::stage066::kit_register_module);
  u32 roster = 0;
  fake_fn(game::game_sub::game_state_word_431860_get::address, [this, &roster] {
    EXPECT_EQ(reg(R_A0), ROSTER);
    reg(R_V0) = roster;
  });
  // Only the low byte of the answer counts: 0x100 draws like 0, and 0x201 skips like 1.
  for (const u32 r : {0u, 0x100u, 1u, 0x201u}) {
    SCOPED_TRACE(r);
    roster = r;
    draws.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    call(0x09D63270);
    if ((r & 0xFF) != 0) {
      EXPECT_TRUE(draws.empty());
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST);
      continue;
    }
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], (std::vector<u32>{MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD, 11, LIST}));
    // LIST + 4 shows that one word, 0xDBFF0006, lies between the two draws; the second follows
    // part 12 and brings the cursor to LIST + 8.
    EXPECT_EQ(draws[1], (std::vector<u32>{MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD, 12, LIST + 4}));
    EXPECT_EQ(psp_load_u32(LIST), 0xDBFF0006u);
    EXPECT_EQ(psp_load_u32(LIST + 4), 0xDBFF8007u);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 8);
  }
}

TEST_F(PartDrawsTest, Stage066EnteredAfterItsCallsDrawsTheRest) {
  // Entered at a call's return on its open frame (ra 0, so it returns to this test; the model in
  // s0 and the object in s1): what follows that call, then the frame closed.
  load_stage(game::stage066::kit_register_module);
  struct Case {
    u32 entry;
    std::vector<std::vector<u32>> draws;
    std::vector<u32> words;
  };
  // The later the entry, the less remains: after part 11's draw come a word, part 12 and a word;
  // after part 12's draw only the closing word; at the epilogue nothing.
  const Case cases[] = {
      {0x09D632B4, {{MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD, 12, LIST + 4}}, {0xDBFF0006u, 0xDBFF8007u}},
      {0x09D632F0, {}, {0xDBFF8007u}},
      {0x09D6331C, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    draws.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    // At most two words are expected, so three marks leave one to show where writing stopped.
    for (u32 k = 0; k < 3; ++k) psp_store_u32(LIST + 4 * k, 0x0BADC0DE);
    const u32 s0 = reg(R_S0), s1 = reg(R_S1);
    // Must be zeroed before it is saved, because the epilogue reloads ra from the frame.
    reg(R_RA) = 0;
    // Size and save offsets have to match STAGE066_DRAW_PARTS_FRAME, or the epilogue would restore
    // the wrong registers. The caller's s0 and s1 are saved before the model and object replace
    // them, which lets the checks below see them come back.
    kit::frame_open(16);
    kit::save(R_RA, 12);
    kit::save(R_S1, 8);
    kit::save(R_S0, 4);
    reg(R_S0) = MODEL;
    reg(R_S1) = OBJECT;
    psp_lookup(c.entry)();
    EXPECT_EQ(draws, c.draws);
    for (u32 k = 0; k < c.words.size(); ++k) EXPECT_EQ(psp_load_u32(LIST + 4 * k), c.words[k]) << k;
    EXPECT_EQ(psp_load_u32(LIST + 4 * c.words.size()), 0x0BADC0DEu) << "no word past them";
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 4 * c.words.size());
    EXPECT_EQ(reg(R_S0), s0);
    EXPECT_EQ(reg(R_S1), s1);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
}

}  // namespace
