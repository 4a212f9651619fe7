// The area record creators: the block each takes from the area heap and zero-fills, the base it
// builds, the link at the head of the record list, the model step and the hand-over to the
// class's initialiser, with the heap, memset and the overlays' initialisers faked.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/area_sub_record.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Only the address matters: the model step adds offsets to this pointer and stores the sums, so
// nothing has to be set up behind it. The main instance is expected at AREA + 80 and the second at
// AREA + 464.
constexpr u32 AREA = 0x09D70000;
// The block the faked heap hands out on each successful call. Repeated creations reuse it, so its
// contents have to be reset between them.
constexpr u32 HEAP = 0x08C00000;
// A record already in the list, so that linking has a former head whose previous link must be
// updated.
constexpr u32 OLD_HEAD = 0x08BF0000;
constexpr u32 INIT_RESULT = 0x77;
// Same order as the creator's own save list, so index i stands for the same register in both: a1
// is index 0 and t3 is index 6.
constexpr int ARG_REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};

// The order counts: has_selector treats everything from SELECTOR_A1 on as chosen by a register, so
// a fixed choice has to be added before it.
enum Model { SECOND, MAIN, SELECTOR_A1, SELECTOR_A2, SELECTOR_T3 };

// What one creator is expected to do. The size is checked twice, as the heap request and as the
// length of the zero fill.
struct Creator {
  u32 address, size, table, code, init;
  Model model;
};

// The creators that share the common checks. Classes 4, 7 and 12 are left out because they differ
// in the constructor, the argument shift and the stack arguments, and have tests of their own
// below. Class 43 appears twice, with one table and two initialisers. The values are written out
// again as literals, so a changed number in a creator shows up as a mismatch here.
const Creator CREATORS[] = {
    {eb::area_create_transform_model::address, 60, 0x089BE1B0, 0, 0x09CBA4E0, SECOND},
    {eb::area_create_linked_color_model::address, 80, 0x089BE1F0, 1, 0x09CBAC28, SECOND},
    {eb::area_create_random_timer_model::address, 96, 0x089BE210, 2, 0x09CBB470, SECOND},
    {eb::area_create_effect_spawner::address, 80, 0x089BE230, 3, 0x09CBB970, SECOND},
    {eb::area_create_mark_spawner::address, 96, 0x089BE270, 5, 0x09CBC6E8, SECOND},
    {eb::area_create_linked_fade_model::address, 96, 0x089BE290, 6, 0x09CBD118, SECOND},
    {eb::area_create_multi_part_model::address, 96, 0x089BE2D0, 8, 0x09CBE7F0, SELECTOR_A2},
    {eb::area_create_random_point_model::address, 112, 0x089BE2F0, 9, 0x09CBEFE0, SECOND},
    {eb::area_create_camera_effect_model::address, 80, 0x089BE310, 10, 0x09CBF828, SECOND},
    {eb::area_create_actor_effect_trigger::address, 96, 0x089BE330, 11, 0x09CBFCF8, SECOND},
    {eb::area_create_fade_zone_model::address, 160, 0x089BE370, 13, 0x09CC0B50, SECOND},
    {eb::area_create_tintable_model::address, 96, 0x089BE390, 14, 0x09CC21F8, SECOND},
    {eb::area_create_timed_fade_model::address, 96, 0x089BE3B0, 15, 0x09CC2958, SECOND},
    {eb::area_create_secondary_model::address, 60, 0x089BE3D0, 16, 0x09CC3480, MAIN},
    {eb::area_create_player_follow_model::address, 80, 0x089BE3F0, 17, 0x09CC3800, SECOND},
    {eb::area_create_jitter_model::address, 96, 0x089BE410, 18, 0x09CC3CC0, SECOND},
    {eb::area_create_animated_part::address, 112, 0x089BE430, 19, 0x09CC4190, SELECTOR_T3},
    {eb::area_create_drop_part::address, 80, 0x089BE450, 20, 0x09CC4DF8, SECOND},
    {eb::area_create_scatter_particle::address, 192, 0x089BE470, 21, 0x09CC5898, SECOND},
    {eb::area_create_spinning_spawner::address, 80, 0x089BE490, 22, 0x09CC61F8, SECOND},
    {eb::area_create_shuttle_part::address, 112, 0x089BE4B0, 23, 0x09CC6A98, SECOND},
    {eb::area_create_texture_cycle_part::address, 60, 0x089BE4D0, 24, 0x09CC7378, SECOND},
    {eb::area_create_tumble_part::address, 112, 0x089BE4F0, 25, 0x09CC7B90, SECOND},
    {eb::area_create_roaming_part::address, 96, 0x089BE510, 26, 0x09CC8400, SECOND},
    {eb::area_create_camera_scatter_part::address, 96, 0x089BE530, 27, 0x09CC9138, SECOND},
    {eb::area_create_task_object_spawner::address, 80, 0x089BE550, 28, 0x09CC9AA8, SECOND},
    {eb::area_create_fade_mark::address, 96, 0x089BE570, 29, 0x09CCA090, SECOND},
    {eb::area_create_player_sound_trigger::address, 64, 0x089BE590, 30, 0x09CCA538, SECOND},
    {eb::area_create_multi_placed_model::address, 60, 0x089BB13C, 31, 0x09AF7E20, SECOND},
    {eb::area_create_cycling_model::address, 96, 0x089BE5B0, 32, 0x09CCAD18, SECOND},
    {eb::area_create_scattered_part::address, 128, 0x089BE5D0, 33, 0x09CCB958, SECOND},
    {eb::area_create_wandering_model::address, 112, 0x089BB18C, 34, 0x09AF8348, SECOND},
    {eb::area_create_random_motion_model::address, 112, 0x089BE5F0, 35, 0x09CCC188, SECOND},
    {eb::area_create_scrolling_texture_scene::address, 1440, 0x089BB1AC, 36, 0x09AF9140, SECOND},
    {eb::area_create_effect_emitter::address, 224, 0x089BB1CC, 37, 0x09AFA768, SECOND},
    {eb::area_create_state_gated_model::address, 80, 0x089BB1EC, 38, 0x09AFBD08, SECOND},
    {eb::area_create_actor_attached_model::address, 112, 0x089BB20C, 39, 0x09AFC448, SECOND},
    {eb::area_create_actor_linked_model::address, 144, 0x089BB22C, 40, 0x09AFCAA0, SECOND},
    {eb::area_create_scaled_model::address, 144, 0x089BB24C, 41, 0x09AFDE00, SECOND},
    {eb::area_create_object_linked_model::address, 160, 0x089BB26C, 42, 0x09AFED20, SECOND},
    {eb::area_create_placed_model::address, 160, 0x089BB28C, 43, 0x09B008F0, SECOND},
    {eb::area_create_placed_model_from_block::address, 160, 0x089BB28C, 43, 0x09B009B0, SECOND},
    {eb::area_create_drifting_model::address, 80, 0x089BE610, 44, 0x09CCCDE0, SECOND},
    {eb::area_create_texture_scroll_model::address, 80, 0x089BE630, 45, 0x09CCD380, SECOND},
    {eb::area_create_random_phase_model::address, 80, 0x089C90FC, 46, 0x09D63590, SECOND},
    {eb::area_create_view_follow_model::address, 80, 0x089BE650, 47, 0x09CCD738, SELECTOR_A2},
    {eb::area_create_random_action_model::address, 112, 0x089BE670, 48, 0x09CCDC68, SECOND},
    {eb::area_create_scatter_model::address, 160, 0x089BE690, 49, 0x09CCE858, SECOND},
};

// A snapshot taken on entry to the initialiser. It shows what the creator had finished by then,
// which a look at memory after the return could not tell apart from later work.
struct InitCall {
  u32 record;
  std::vector<u32> args;
  u32 head, vtable, code, previous, next, model, set;
};

class AreaCreatorsTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, AREA);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD, OLD_HEAD);
    // The former head starts with no predecessor, so a later value of HEAP in this field can only
    // come from the link step.
    psp_store_u32(OLD_HEAD + AREA_SUB_RECORD_PREVIOUS, 0);
    // The link function is not replaced in this fixture, so the list checks run against the real
    // area_record_link.
    fake_logged(eb::heap_alloc::address, "", [this] {
      EXPECT_EQ(reg(R_A0), STATIC_AREA_MANAGER + AREA_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A2), 16u);
      // The flag is read at call time, so a test may set it after SetUp and even between two
      // creations.
      reg(R_V0) = exhausted ? 0 : HEAP;
      // The block is dirtied on each request, which makes a missing zero fill visible and wipes
      // what the previous creator left. The 1600 bytes cover the largest record, 1440, and the
      // byte just past it that is checked for overruns.
      for (u32 a = HEAP; a < HEAP + 1600; ++a) psp_store_u8(a, 0xEE);
    });
    // Argument 1 of the heap call is a1, the requested size.
    sizes.bind(call_log, eb::heap_alloc::address, 1);
    fake_logged(eb::memset::address, "", [this] {
      EXPECT_EQ(reg(R_A0), HEAP);
      EXPECT_EQ(reg(R_A1), 0u);
      // The fill is really carried out, over exactly the length passed in a2, so a length that is
      // too short leaves 0xEE bytes inside the record and one that is too long clears the byte
      // after it.
      for (u32 a = reg(R_A0); a < reg(R_A0) + reg(R_A2); ++a) psp_store_u8(a, 0);
    });
    // Argument 2 of the fill is a2, its length.
    fills.bind(call_log, eb::memset::address, 2);
  }

  // Each class has its own initialiser address, so a test must call this for the creator it is
  // about to run.
  void fake_init(u32 address) {
    fake_fn(address, [this] {
      const u32 r = reg(R_A0);
      // The braces follow the field order of InitCall: record, args, head, vtable, code, previous,
      // next, model, set. The class table is read at offset 0 of the record.
      InitCall c{r, {}, psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD), psp_load_u32(r),
                 psp_load_u8(r + AREA_SUB_RECORD_KIND), psp_load_u32(r + AREA_SUB_RECORD_PREVIOUS),
                 psp_load_u32(r + AREA_SUB_RECORD_NEXT), psp_load_u32(r + AREA_SUB_RECORD_MODEL),
                 psp_load_u32(r + AREA_SUB_RECORD_SET_RECORD)};
      for (int g : ARG_REGS) c.args.push_back(reg(g));
      inits.push_back(c);
      // A recognisable result, to show that the creator returns what the initialiser left in v0.
      reg(R_V0) = INIT_RESULT;
    });
  }

  // Meaningful only when has_selector is true; a fixed SECOND or MAIN would also fall through to
  // a2.
  static int selector_reg(const Creator& c) {
    return c.model == SELECTOR_T3 ? R_T3 : c.model == SELECTOR_A1 ? R_A1 : R_A2;
  }
  static bool has_selector(const Creator& c) { return c.model >= SELECTOR_A1; }
  // A register outside the list gives 0, which is also the index of a1, so callers pass only
  // argument registers.
  static u32 arg_index(int r) {
    for (u32 i = 0; i < 7; ++i)
      if (ARG_REGS[i] == r) return i;
    return 0;
  }

  // a1 .. t3 = 0x1000 .. 0x1006, the selector register (if any) = `selector`.
  void create(const Creator& c, u32 selector) {
    // The logs are emptied so that a test looping over many creators can expect exactly one call
    // from each.
    sizes.clear();
    fills.clear();
    inits.clear();
    // The previous creation left its record at the head, and the next one reuses the same address;
    // without this reset the record would be linked to itself.
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD, OLD_HEAD);
    psp_store_u32(OLD_HEAD + AREA_SUB_RECORD_PREVIOUS, 0);
    reg(R_A0) = STATIC_AREA_MANAGER;
    for (u32 i = 0; i < 7; ++i) reg(ARG_REGS[i]) = 0x1000 + i;
    // Done after the numbering above, so the selector replaces that register's number while the
    // others keep theirs.
    if (has_selector(c)) reg(selector_reg(c)) = selector;
    // A junk result on entry, so that neither 0 nor INIT_RESULT can be seen afterwards unless a
    // callee put it there.
    reg(R_V0) = 0xBAD;
    call(c.address);
  }

  bool exhausted = false;
  callee_arg_list sizes, fills;
  std::vector<InitCall> inits;
};

TEST_F(AreaCreatorsTest, EveryCreatorBuildsLinksAndHandsOver) {
  for (const Creator& c : CREATORS) {
    SCOPED_TRACE(c.code);
    fake_init(c.init);
    // Selector 1 picks the second instance, the same as the fixed SECOND creators, so one expected
    // model address serves both kinds.
    create(c, 1);
    std::vector<u32> args = {0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006};
    // The selector register is read by the creator but still passed on, so its value is expected
    // among the arguments.
    if (has_selector(c)) args[arg_index(selector_reg(c))] = 1;
    EXPECT_EQ(reg(R_V0), INIT_RESULT);
    EXPECT_EQ(sizes, std::vector<u32>{c.size});
    EXPECT_EQ(fills, std::vector<u32>{c.size});
    ASSERT_EQ(inits.size(), 1u);
    const InitCall& i = inits[0];
    EXPECT_EQ(i.record, HEAP);
    EXPECT_EQ(i.args, args);
    EXPECT_EQ(i.head, HEAP);  // linked before the initialiser runs
    EXPECT_EQ(i.vtable, c.table);
    EXPECT_EQ(i.code, c.code);
    EXPECT_EQ(i.previous, 0u);
    EXPECT_EQ(i.next, OLD_HEAD);
    // The offsets are spelled out as numbers, which checks the named offsets of the area object as
    // well.
    EXPECT_EQ(i.model, AREA + (c.model == MAIN ? 80 : 464));
    EXPECT_EQ(i.set, AREA + 112);
    EXPECT_EQ(psp_load_u32(OLD_HEAD + AREA_SUB_RECORD_PREVIOUS), HEAP);
    // Everything else of the block is the zero fill, and nothing past it is touched.
    for (u32 off = 4; off < c.size; ++off) {
      // These fields may be non-zero: the next link at 20, the code byte at 24, the model at 44
      // and the set record at 48. A word is skipped whole, as 20 + 3 = 23 and the loop steps to
      // 24, while the code takes one byte, so 25 to 27 are still checked. The previous link needs
      // no exception, since it is 0 at the head of the list.
      if (off == 20 || off == 24 || off == 44 || off == 48) {
        off += off == 24 ? 0 : 3;
        continue;
      }
      ASSERT_EQ(psp_load_u8(HEAP + off), 0u) << off;
    }
    // The first byte past the record still has the dirt pattern; for a 60-byte record that is HEAP
    // + 60.
    EXPECT_EQ(psp_load_u8(HEAP + c.size), 0xEEu);
  }
}

TEST_F(AreaCreatorsTest, SelectorsPickTheModelInstance) {
  for (const Creator& c : CREATORS) {
    if (!has_selector(c)) continue;
    SCOPED_TRACE(c.code);
    fake_init(c.init);
    struct Case {
      u32 selector, model, set;
    };
    // 0x10000 has a zero low halfword, so comparing only 16 bits would wrongly take it for
    // selector 0 and pick the main instance. Selectors that match neither choice leave both words
    // at the 0 of the base.
    const Case cases[] = {{0, AREA + 80, AREA + 112}, {1, AREA + 464, AREA + 112}, {2, 0, 0},
                          {0x10000, 0, 0},           {0xFFFFFFFF, 0, 0}};
    for (const Case& s : cases) {
      SCOPED_TRACE(s.selector);
      create(c, s.selector);
      ASSERT_EQ(inits.size(), 1u);  // linked and initialised whatever the selector
      EXPECT_EQ(inits[0].model, s.model);
      EXPECT_EQ(inits[0].set, s.set);
      EXPECT_EQ(inits[0].args[arg_index(selector_reg(c))], s.selector);
      EXPECT_EQ(inits[0].head, HEAP);
    }
  }
}

TEST_F(AreaCreatorsTest, AnExhaustedHeapBuildsNothing) {
  // This lasts for the present test only, as gtest builds a new fixture object for each one.
  exhausted = true;
  for (const Creator& c : CREATORS) {
    SCOPED_TRACE(c.code);
    fake_init(c.init);
    create(c, 0);
    // The 0 is the heap's own answer, still in v0 because the creator skips everything up to its
    // return.
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(sizes, std::vector<u32>{c.size});
    EXPECT_TRUE(fills.empty());
    EXPECT_TRUE(inits.empty());
    // With no block there must be no link either: the old record stays the head and gets no
    // predecessor.
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD), OLD_HEAD);
    EXPECT_EQ(psp_load_u32(OLD_HEAD + AREA_SUB_RECORD_PREVIOUS), 0u);
  }
}

TEST_F(AreaCreatorsTest, SoundingModelIsBuiltByItsClassConstructor) {
  const Creator c{eb::area_create_sounding_model::address, 112, 0x089BE250, 4, 0x09CBC010, SECOND};
  // A different address from the heap block shows whether the creator goes on with the
  // constructor's result or with its own pointer. HEAP + 0x400 plus 112 bytes still lies inside
  // the dirtied 1600.
  constexpr u32 BUILT = HEAP + 0x400;  // what the constructor answers is the record from then on
  u32 constructed = 0;
  fake_fn(0x09CBBF40, [&] {
    EXPECT_EQ(reg(R_A0), HEAP);
    EXPECT_EQ(fills, std::vector<u32>{112});
    EXPECT_EQ(psp_load_u32(HEAP), 0u);  // zero-filled, no base built by the creator
    EXPECT_EQ(psp_load_u8(HEAP + 24), 0u);
    ++constructed;
    for (u32 a = BUILT; a < BUILT + 112; a += 4) psp_store_u32(a, 0);
    psp_store_u32(BUILT, c.table);
    psp_store_u8(BUILT + 24, c.code);
    reg(R_V0) = BUILT;
  });
  fake_init(c.init);
  create(c, 0);
  EXPECT_EQ(constructed, 1u);
  EXPECT_EQ(sizes, std::vector<u32>{112});
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].record, BUILT);
  EXPECT_EQ(inits[0].head, BUILT);
  EXPECT_EQ(inits[0].next, OLD_HEAD);
  EXPECT_EQ(inits[0].vtable, c.table);
  EXPECT_EQ(inits[0].model, AREA + 464);
  EXPECT_EQ(inits[0].set, AREA + 112);
  EXPECT_EQ(inits[0].args, (std::vector<u32>{0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006}));
  EXPECT_EQ(reg(R_V0), INIT_RESULT);
  // The same creator again without a block: the count stays at 1, so the constructor was not
  // entered with a null record.
  exhausted = true;
  create(c, 0);
  EXPECT_EQ(constructed, 1u);
  EXPECT_TRUE(inits.empty());
}

TEST_F(AreaCreatorsTest, SoundEmitterPassesItsStackArgumentsAndHasNoModel) {
  const Creator c{eb::area_record_alloc::address, 112, 0x089BE350, 12, 0x09CC03A0, SECOND};
  std::vector<u32> stack;
  fake_init(c.init);
  // The stack words must be read inside the call, because they lie in the creator's frame, which
  // is closed by the time create returns.
  fake_fn(c.init, [&] {
    stack = {psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)};
    InitCall i{reg(R_A0), {}, 0, 0, psp_load_u8(reg(R_A0) + 24), 0, 0,
               psp_load_u32(reg(R_A0) + 44), psp_load_u32(reg(R_A0) + 48)};
    for (int g : ARG_REGS) i.args.push_back(reg(g));
    i.vtable = psp_load_u32(reg(R_A0));
    inits.push_back(i);
  });
  // The creator finds these at its own sp + 64, just above its frame, which is STACK_TOP as seen
  // by the caller.
  psp_store_u32(STACK_TOP, 0x11);
  psp_store_u32(STACK_TOP + 4, 0x08B70000);
  psp_store_u32(STACK_TOP + 8, 0xABCD8001);  // only the halfword counts
  create(c, 0);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(sizes, std::vector<u32>{112});
  EXPECT_EQ(inits[0].vtable, c.table);
  EXPECT_EQ(inits[0].code, 12u);
  EXPECT_EQ(inits[0].model, 0u);
  EXPECT_EQ(inits[0].set, 0u);
  EXPECT_EQ(inits[0].args, (std::vector<u32>{0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006}));
  // The halfword is widened without sign: 0xABCD8001 arrives as 0x8001, not as 0xFFFF8001.
  EXPECT_EQ(stack, (std::vector<u32>{0x11, 0x08B70000, 0x8001}));
  EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD), HEAP);
}

TEST_F(AreaCreatorsTest, ColorCycleModelMovesItsArgumentsDown) {
  const Creator c{eb::area_create_color_cycle_model::address, 84, 0x089BE2B0, 7, 0x09CBDDF8, SECOND};
  std::vector<u32> stack;
  u32 model = 0, set = 0;
  std::vector<u32> args;
  fake_fn(c.init, [&] {
    EXPECT_EQ(reg(R_A0), HEAP);
    EXPECT_EQ(psp_load_u32(HEAP), c.table);
    EXPECT_EQ(psp_load_u8(HEAP + 24), c.code);
    stack = {psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4)};
    model = psp_load_u32(HEAP + 44);
    set = psp_load_u32(HEAP + 48);
    // The initialiser runs once for each case below, so the arguments of the previous run are
    // dropped first.
    args.clear();
    for (int g : ARG_REGS) args.push_back(reg(g));
  });
  psp_store_u32(STACK_TOP, 0x5555F00D);  // the halfword F00D becomes t3
  psp_store_u32(STACK_TOP + 4, 0x44);
  psp_store_u32(STACK_TOP + 8, 0x88);
  struct Case {
    u32 selector, model, set;
  };
  const Case cases[] = {{0, AREA + 80, AREA + 112}, {1, AREA + 464, AREA + 112}, {2, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selector);
    // The selector in a1, then a2 .. t3 = 0x1001 .. 0x1006.
    create(Creator{c.address, c.size, c.table, c.code, c.init, SELECTOR_A1}, k.selector);
    EXPECT_EQ(sizes, std::vector<u32>{84});
    EXPECT_EQ(fills, std::vector<u32>{84});
    // The selector is used up by the creator: a1 now holds the old a2, and so on down to t2
    // holding the old t3, which frees t3 for the stack halfword.
    EXPECT_EQ(args, (std::vector<u32>{0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0xF00D}));
    // The words at +4 and +8 of the caller's stack move down to +0 and +4, since the halfword
    // before them went into a register.
    EXPECT_EQ(stack, (std::vector<u32>{0x44, 0x88}));
    EXPECT_EQ(model, k.model);
    EXPECT_EQ(set, k.set);
  }
}

TEST_F(AreaCreatorsTest, PlacedModelKeepsF12AcrossItsCalls) {
  for (const Creator& p : CREATORS) {
    // Matched by address and not by code, because the other class 43 creator shares the code but
    // does not keep f12.
    if (p.address != eb::area_create_placed_model::address) continue;
    f32 seen = 0.0f;
    fake_fn(p.init, [&] { seen = guest_regs.f[12]; });
    // The heap, the fill and the link are free to change f12.
    fake_fn(eb::heap_alloc::address, [this] {
      // Each faked callee leaves a different wrong value, so an f12 that was not saved before the
      // first call and reloaded after the last cannot pass.
      guest_regs.f[12] = -7.0f;
      reg(R_V0) = HEAP;
    });
    fake_fn(eb::memset::address, [] { guest_regs.f[12] = -8.0f; });
    guest_regs.f[12] = std::bit_cast<f32>(0x3F19999Au);
    create(p, 0);
    // Compared as bits, so the value has to survive the store and reload exactly.
    EXPECT_EQ(std::bit_cast<u32>(seen), 0x3F19999Au);
  }
}

}  // namespace
