// The actor's draw: the preparations, each drawn part opaque or blended (the whole actor
// translucent, kind 59 throughout, or the part named in the kind's list) into the open GE list,
// the parts not drawn or not shown skipped, and the GE state put back at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs actor_draw on an actor, method table and model built in emulated memory, with the routines
// it calls replaced by fakes. The fakes check their arguments, and all but the part-shown one add
// an entry to log, which records the order of calls. The fake drawing also cuts the GE list into
// pieces: words holds what was emitted up to each drawn part, and closing holds what followed the
// last one. A test sets kind, fade level and parts, calls draw() and compares these vectors.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 MODEL = 0x08C20000;
constexpr u32 LIGHTS = 0x08C30000, RENDER = 0x08C40000;
constexpr u32 GE = 0x08C50000;
constexpr u32 METHODS = 0x08F00000;
constexpr u32 KIND = 3;

// These repeat the GE words that actor_draw.cpp keeps in an unnamed namespace, so a change there
// must be made here too.
constexpr u32 BLEND_OFF = 0x21000000, BLEND_ON = 0x21000001, SOURCE_ALPHA = 0xDF000032;
constexpr u32 TEST_OPAQUE = 0xDBFFC007, TEST_ANY = 0xDBFF0006, TEST_LOW = 0xDBFF0A07;
constexpr u32 AMBIENT = 0x5D000000;
// These are emitted after a part's drawing, so they appear at the head of the next part's words,
// or of closing.
constexpr u32 PART_END[] = {0x4A000000, 0x4B000000, 0xE0FFFFFF};

class ActorDrawTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u16(MODEL + MODEL_DATA_BLOCK_PARTS, 4);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 255);
    blended_parts({});
    for (u32 p = 0; p < 4; ++p) psp_store_u8(ACTOR + GAME_ACTOR_PART_DRAWN + p, 1);
    const struct {
      u32 address;
      const char* name;
      u32 a0, a1;
    } steps[] = {
        {eb::color_entries_prepare::address, "colours", LIGHTS, ACTOR},
        {eb::model_set_float12::address, "lights", LIGHTS, ACTOR},
        {eb::ge_load_world_matrix::address, "matrix", RENDER, ACTOR + GAME_ACTOR_MATRIX},
        {eb::animator_joint_matrices_update::address, "joints", ACTOR + GAME_ACTOR_ANIMATOR, 0},
        {eb::iterate_entries_176::address, "lights back", LIGHTS, 0},
        {eb::color_entry_pack::address, "colours back", LIGHTS, 1},
    };
    for (const auto& s : steps) {
      const std::string name = s.name;
      // The fake runs after this loop has ended, so it captures copies and not the table row.
      const u32 a0 = s.a0, a1 = s.a1;
      fake_fn(s.address, [this, name, a0, a1] {
        EXPECT_EQ(kit::reg(R_A0), a0) << name;
        // An a1 of 0 in the table means the second argument is not checked.
        if (a1 != 0) { EXPECT_EQ(kit::reg(R_A1), a1) << name; }
        log.push_back(name);
      });
    }
    psp_store_u32(VT + GAME_ACTOR_VT_PART_SHOWN, METHODS + GAME_ACTOR_VT_PART_SHOWN);
    fake_fn(METHODS + GAME_ACTOR_VT_PART_SHOWN, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // Both answers have bit 8 set, so a caller that tested the whole register would take the
      // hidden part for a shown one.
      kit::reg(R_V0) = kit::reg(R_A1) == hidden ? 0x100 : 0x101;  // the low byte answers
    });
    psp_store_u32(VT + GAME_ACTOR_VT_PART_PREPARE, METHODS + GAME_ACTOR_VT_PART_PREPARE);
    fake_fn(METHODS + GAME_ACTOR_VT_PART_PREPARE, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      log.push_back("prepare " + std::to_string(kit::reg(R_A1)));
    });
    fake_fn(eb::model_draw_posed::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR + GAME_ACTOR_MODEL_DATA);
      EXPECT_EQ(kit::reg(R_A1), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(kit::reg(R_A2), ACTOR + GAME_ACTOR_DRAW_RECORD);
      log.push_back("draw " + std::to_string(kit::reg(R_A3)));
      words.push_back(emitted());  // the words since the last drawing, up to this one
    });
  }
  // The kind's list of blended parts, ended by -1.
  static void blended_parts(std::vector<s8> parts) {
    // The terminator is added here, so an empty list still writes the -1 that ends it.
    parts.push_back(-1);
    const u32 at = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + 86;
    for (u32 i = 0; i < parts.size(); ++i) psp_store_u8(at + i, static_cast<u8>(parts[i]));
  }
  // Returns the words between from and the list cursor, then moves from up to the cursor, so each
  // word is handed out once.
  std::vector<u32> emitted() {
    std::vector<u32> out;
    for (u32 a = from; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    from = psp_load_u32(GE_LIST_CURSOR_PTR);
    return out;
  }
  void draw() {
    log.clear();
    words.clear();
    // The list cursor and from start together at GE, so emitted() sees the words of this drawing
    // only.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    from = GE;
    reg(R_A0) = ACTOR;
    run(gt::actor_draw::address);
    closing = emitted();
  }
  std::vector<std::string> log;
  std::vector<u32> closing;
  std::vector<std::vector<u32>> words;  // per drawn part: the words emitted since the last drawing
  // 99 lies beyond the four parts, so no part is hidden by default.
  u32 from = GE, hidden = 99;
};

TEST_F(ActorDrawTest, OpaquePartsTheListedOneBlendedTheSkippedOnesWriteNothing) {
  // Part 0 comes before the first listed part and is opaque. Part 1 matches, is blended and moves
  // the list on to 3. Part 2 is passed over before any state is written, and part 3 matches but
  // gets its state only.
  blended_parts({1, 3});
  psp_store_u8(ACTOR + GAME_ACTOR_PART_DRAWN + 2, 0);  // not drawn
  hidden = 3;                                          // not shown
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"colours", "lights", "matrix", "joints", "prepare 0", "draw 0", "prepare 1",
                                           "draw 1", "lights back", "colours back"}));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0], (std::vector<u32>{BLEND_OFF, TEST_OPAQUE}));
  EXPECT_EQ(words[1], (std::vector<u32>{PART_END[0], PART_END[1], PART_END[2], BLEND_ON, SOURCE_ALPHA, TEST_ANY,
                                        AMBIENT + 255}));
  // Part 3, listed but not shown, writes its state only; then the opaque default.
  EXPECT_EQ(closing, (std::vector<u32>{PART_END[0], PART_END[1], PART_END[2], BLEND_ON, SOURCE_ALPHA, TEST_ANY,
                                       AMBIENT + 255, AMBIENT + 255, BLEND_OFF, TEST_OPAQUE}));
}

TEST_F(ActorDrawTest, TranslucentActorsAndKind59BlendEveryPart) {
  psp_store_u16(MODEL + MODEL_DATA_BLOCK_PARTS, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 100);
  draw();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], (std::vector<u32>{BLEND_ON, SOURCE_ALPHA, TEST_ANY, AMBIENT + 100}));
  // BLEND_OFF is absent because the closing words include it only at fade level 255.
  EXPECT_EQ(closing, (std::vector<u32>{PART_END[0], PART_END[1], PART_END[2], AMBIENT + 255, TEST_OPAQUE}));
  // Kinds 53 and 89 test alpha from 10.
  for (const u32 kind : {53u, 89u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    // 0xFF is the -1 that ends the list, so the fade level alone makes this part blended.
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + 86, 0xFF);
    draw();
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0], (std::vector<u32>{BLEND_ON, SOURCE_ALPHA, TEST_LOW, AMBIENT + 100})) << kind;
  }
  // Kind 59 opaque: blended throughout at full alpha.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 59);
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 59 + 86, 0xFF);
  // At full alpha the kind alone turns blending on, and the closing words switch it off again.
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 255);
  draw();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], (std::vector<u32>{BLEND_ON, SOURCE_ALPHA, TEST_ANY, AMBIENT + 255}));
  EXPECT_EQ(closing, (std::vector<u32>{PART_END[0], PART_END[1], PART_END[2], AMBIENT + 255, BLEND_OFF, TEST_OPAQUE}));
}

TEST_F(ActorDrawTest, NoPartsOnlyThePreparationsAndTheDefault) {
  // A count of 0 jumps past the part loop, but the two calls after it still run and the default
  // state is still written.
  psp_store_u16(MODEL + MODEL_DATA_BLOCK_PARTS, 0);
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"colours", "lights", "matrix", "joints", "lights back", "colours back"}));
  EXPECT_EQ(closing, (std::vector<u32>{AMBIENT + 255, BLEND_OFF, TEST_OPAQUE}));
}

}  // namespace
