// stage013: the set-up's fixed records and its 2 to 9 class-34 records (templates by the draws, two
// of them in roster mode 2, the first use of each marked), the scene object three frames in twenty
// before the view update, and the draw hook's two selectors with the world matrix restored.
#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"
#include "kit_gen/stage013.h"

namespace {

namespace eb = game::eboot;

// OBJECT and STATE get real writes in these tests (the frame counter and the roster mode), while
// MANAGER, WORK and ROSTER are just compared as pointer values when they arrive in a0. Each needs
// a value of its own, or a wrong global passed to a routine would go unnoticed.
constexpr u32 OBJECT = 0x09E00000, MANAGER = 0x09A50000, STATE = 0x09000000, WORK = 0x09E10000, ROSTER = 0x09E20000;

// Base for the set-up and hook fixtures. It fills the four globals that the bodies load their
// object pointers from, and the derived fixtures call it before they install their fakes.
class Stage013Test : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage013::kit_register_module);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
  }
};

class Stage013InitTest : public Stage013Test {
 protected:
  void SetUp() override {
    Stage013Test::SetUp();
    for (u32 routine : {u32(eb::area_create_transform_model::address), u32(eb::area_create_animated_part::address),
                        u32(eb::area_create_texture_cycle_part::address), u32(eb::area_create_state_gated_model::address),
                        u32(eb::area_create_wandering_model::address)}) {
      // One fake serves the five creating routines and keeps all eight argument registers
      // whichever routine it is. Registers a routine takes no argument in hold leftovers, so the
      // tests compare just the leading entries.
      fake_fn(routine, [this, routine] {
        made.push_back({routine, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
        // 64 is the size of the set-up's frame, and s3 must still hold this at each creation
        // because the final base call takes its a0 from there.
        EXPECT_EQ(reg(R_SP), STACK_TOP - 64);
        EXPECT_EQ(reg(R_S3), OBJECT);
        // Moving the global after each creation shows that the body loads it anew for every call:
        // creation number i, counted from 0, must receive MANAGER + 0x100 * i.
        psp_store_u32(AREA_MANAGER_PTR, psp_load_u32(AREA_MANAGER_PTR) + 0x100);
      });
    }
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // A draw beyond the script leaves this lambda early with v0 unchanged, and the test is
      // marked failed.
      ASSERT_LT(next, draws.size());
      reg(R_V0) = draws[next++];
    });
    fake_fn(eb::area_object_init_base::address, [this] {
      ++inits;
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
  }
  // Runs the set-up once. random[0] decides the number of class-34 records and each later entry
  // picks one template, so a script needs 1 + n entries; the closing check on next catches a draw
  // too few. The manager pointer is put back because the fakes advanced it in the run before.
  void run(u32 mode, std::vector<u32> random) {
    psp_store_u32(STATE + GAME_STATE_ROSTER_MODE, mode);
    draws = random;
    next = 0;
    made.clear();
    inits = 0;
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    reg(R_A0) = OBJECT;
    call(0x09D63118);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(next, draws.size());
  }
  // One row per creation: the routine's address at [0], then a0 to a3 at [1] to [4] and t0 to t3
  // at [5] to [8].
  std::vector<std::vector<u32>> made;
  std::vector<u32> draws;
  size_t next = 0;
  int inits = 0;
};

TEST_F(Stage013InitTest, TheFixedRecordsComeFirstInOrder) {
  // (0 & 7) + 2 = 2 records, the fewest possible, picked by the draws 0 and 1.
  run(0, {0, 0, 1});  // n = 2
  ASSERT_EQ(made.size(), 1u + 4 + 2 + 6 + 2);
  const std::vector<std::vector<u32>> fixed = {
      {eb::area_create_transform_model::address, MANAGER, 0x09D638C0},
      {eb::area_create_animated_part::address, MANAGER + 0x100, 5, 0x09D63910, 0, 32, 0, 23, 1},
      {eb::area_create_animated_part::address, MANAGER + 0x200, 9, 0x09D63920, 0, 0, 0, 24, 1},
      {eb::area_create_animated_part::address, MANAGER + 0x300, 389, 0x09D63930, 0, 128, 0, 30, 1},
      {eb::area_create_animated_part::address, MANAGER + 0x400, 389, 0x09D63940, 0, 128, 0, 36, 1},
      {eb::area_create_texture_cycle_part::address, MANAGER + 0x500, 0x09D63950},
      {eb::area_create_texture_cycle_part::address, MANAGER + 0x600, 0x09D63980},
  };
  for (size_t i = 0; i < fixed.size(); ++i) {
    SCOPED_TRACE(i);
    // Compares as many entries as the expected row has, which leaves out the registers that the
    // shorter calls do not set.
    EXPECT_EQ(std::vector<u32>(made[i].begin(), made[i].begin() + fixed[i].size()), fixed[i]);
  }
  // The gated tables follow the seven records above, so they sit at rows 7 to 12, with table
  // addresses 24 bytes apart.
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(made[7 + i][0], eb::area_create_state_gated_model::address);
    EXPECT_EQ(made[7 + i][1], MANAGER + 0x100 * (7 + i));
    EXPECT_EQ(made[7 + i][2], 0x09D63A50 + 24 * i);
  }
}

TEST_F(Stage013InitTest, TemplatesByTheDrawsTheFirstUseMarked) {
  struct Case {
    u32 mode;
    std::vector<u32> random;
    // The first number is a1, 1 for a template's first use in the run and 0 for a repeat; the
    // second is the index that a2 is derived from.
    std::vector<std::pair<u32, u32>> wandering;  // word, template
  };
  const Case cases[] = {
      // n = (0x10008 & 7) + 2 = 2: draws 7 % 5 = 2, 0x10002 % 5 (of 0x0002) = 2 again.
      {0, {0x10008, 7, 0x10002}, {{1, 2}, {0, 2}}},
      // n = 9: all five templates, then repeats.
      {0, {0xF, 0, 1, 2, 3, 4, 5, 6, 7, 8}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      // Mode 2: only templates 0 and 1.
      {2, {3, 4, 7, 9, 9, 2}, {{1, 0}, {1, 1}, {0, 1}, {0, 1}, {0, 0}}},
      // Mode 3 is not mode 2.
      {3, {0, 3, 4}, {{1, 3}, {1, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.random[0]);
    // The use flags live in the set-up's frame, so each run must clear them itself: the second
    // case expects template 2 marked as new although the first case already used it on the same
    // stack.
    run(c.mode, c.random);
    // 13 is the fixed part: 1 transform model, 4 animated parts, 2 texture cycles and 6 gated
    // models.
    ASSERT_EQ(made.size(), 13 + c.wandering.size());
    for (size_t i = 0; i < c.wandering.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(made[13 + i][0], eb::area_create_wandering_model::address);
      EXPECT_EQ(made[13 + i][2], c.wandering[i].first);
      EXPECT_EQ(made[13 + i][3], 0x09D639B0 + 32 * c.wandering[i].second);
    }
  }
}

TEST_F(Stage013Test, TheViewUpdateEmitsThreeFramesInTwenty) {
  int emits = 0, updates = 0;
  fake_fn(game::lobby_task::scene_rec_init_a::address, [this, &emits, &updates] {
    ++emits;
    EXPECT_EQ(updates, 0) << "before the base update";
    EXPECT_EQ(reg(R_A0), 0x09D63AE0u);
    EXPECT_EQ(reg(R_A1), 1u);
  });
  fake_fn(eb::area_object_update::address, [this, &updates] {
    ++updates;
    EXPECT_EQ(reg(R_A0), OBJECT);
  });
  // The list takes hits and misses on both sides of the wrap at 20 and ends of the halfword's
  // range: 24 and 64 leave 4 and emit, 26 leaves 6, and 65535 leaves 15.
  for (const u16 counter : {0, 1, 2, 3, 4, 5, 19, 20, 22, 24, 26, 65535, 40, 44, 64}) {
    SCOPED_TRACE(counter);
    emits = updates = 0;
    psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, counter);
    reg(R_A0) = OBJECT;
    call(0x09D633D0);
    const u32 m = counter % 20;
    EXPECT_EQ(emits, m == 0 || m == 2 || m == 4 ? 1 : 0);
    EXPECT_EQ(updates, 1);
  }
}

class Stage013HookTest : public Stage013Test {
 protected:
  static constexpr u32 MODEL = 0x09E30000, PARAMS = 0x09E31000;
  void SetUp() override {
    Stage013Test::SetUp();
    // Keeps the lookup's position from f12 and writes the angle 0.25 through a2, where
    // turned_matrix then reads it from the frame.
    fake_fn(eb::data_lookup_f_neg1::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 0x09D63AF0u);
      key = guest_regs.f[12];
      psp_store_float(reg(R_A2), 0.25f);
    });
    // Copies the matrix during the call, because it lies in the hook's frame and is gone after the
    // return. The area's own matrix is recorded by address alone, so a restoring load gives a row
    // of two entries and the other loads rows of eighteen.
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      std::vector<u32> m = {reg(R_A0), reg(R_A1)};
      if (reg(R_A0) != OBJECT + AREA_OBJECT_WORLD_MATRIX) {
        for (u32 k = 0; k < 16; ++k) m.push_back(psp_load_u32(reg(R_A0) + 4 * k));
      }
      loads.push_back(m);
    });
    fake_fn(eb::model_draw::address, [this] { draws.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      reg(R_V0) = word108;
    });
    fake_fn(game::game_sub::roster_count_state3::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      reg(R_V0) = count;
    });
  }
  // Runs the hook and checks what holds for every selector: the last matrix loaded is the area's,
  // with the scale of the model passed in a1, even when the second model was drawn.
  void hook(u8 selector, u16 counter = 0) {
    psp_store_u8(PARAMS, selector);
    psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, counter);
    loads.clear();
    draws.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    reg(R_A2) = PARAMS;
    call(0x09D63448);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), (std::vector<u32>{OBJECT + AREA_OBJECT_WORLD_MATRIX, MODEL + 16})) << "restored last";
  }
  std::vector<std::vector<u32>> loads, draws;
  f32 key = -1;
  u32 word108 = 3, count = 0;
};

TEST_F(Stage013HookTest, SelectorZeroTurnsPart35ByTheKeyTable) {
  // The mask keeps the low nine bits: 511 stays 511, 512 becomes 0, 1000 becomes 488 and 65535
  // becomes 511.
  for (const u16 counter : {0, 511, 512, 1000, 65535}) {
    SCOPED_TRACE(counter);
    hook(0, counter);
    EXPECT_EQ(key, static_cast<f32>(counter & 511));
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0][1], MODEL + 16);
    const f32 c = std::cos(0.25f), s = std::sin(0.25f);
    const f32 want[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, std::bit_cast<f32>(0x45912733u), 47.0f, 5821.0f, 1};
    // The tolerance covers the computed sine and cosine. At the size of the three translation
    // values it is smaller than one float step, so those must match exactly.
    for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(std::bit_cast<f32>(loads[0][2 + k]), want[k], 2e-6f) << k;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], (std::vector<u32>{MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD, 35}));
  }
}

TEST_F(Stage013HookTest, SelectorOneDrawsThePartOfTheRostersCount) {
  struct Case {
    u32 word108, count;
    bool drawn;
  };
  // Count 0x102 gives 0x110, cut to a byte as part 16. Word 0x103 draws nothing, since the whole
  // word is compared with 3 and not its low byte.
  for (const Case& c : {Case{3, 0, true}, Case{3, 5, true}, Case{3, 0x102, true}, Case{2, 5, false}, Case{0x103, 5, false}}) {
    SCOPED_TRACE(testing::Message() << c.word108 << " " << c.count);
    word108 = c.word108;
    count = c.count;
    hook(1);
    if (!c.drawn) {
      EXPECT_TRUE(draws.empty());
      // The one load left is the restore at the end.
      EXPECT_EQ(loads.size(), 1u);
      continue;
    }
    ASSERT_EQ(loads.size(), 2u);
    // The scale must come from the second model inside the object, not from the model handed to
    // the hook.
    EXPECT_EQ(loads[0][1], OBJECT + 480);
    // Entries 0, 5, 10 and 15 are the diagonal of the identity.
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(std::bit_cast<f32>(loads[0][2 + k]), k % 5 == 0 ? 1.0f : 0.0f) << k;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], (std::vector<u32>{OBJECT + AREA_OBJECT_SECOND_MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD,
                                          (c.count + 14) & 0xFF}));
  }
}

TEST_F(Stage013HookTest, OtherSelectorsOnlyRestoreTheWorldMatrix) {
  for (const u8 selector : {2, 7, 255}) {
    hook(selector);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_TRUE(draws.empty());
  }
}

}  // namespace
