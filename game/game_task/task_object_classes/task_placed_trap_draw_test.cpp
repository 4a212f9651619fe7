/*
 * Checks what the placed trap's draw and its queue method send out, by running them against
 * hand-built guest memory. SetUp lays out the object, node, area records and state table, and
 * replaces the matrix, model and part routines with fakes that log their arguments. Each draw
 * therefore leaves two records: the event log, read with take(), and the command words between
 * LIST and the moved cursor, read with words(). The tests compare both with values worked out from
 * the object's state and its frame value v.
 */
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 NODE = 0x08C5A000, AREA_MANAGER = 0x08CB0000, AREA_OBJECT = 0x08CB1000, AREA_VT = 0x08CB2000;
constexpr u32 GROUP_FN = 0x08CB3000, GROUP_RECORD = 0x08CB4000, OBJECTS = 0x08CC0000, LIST = 0x08CF0000;
constexpr u32 RENDER = 0x08CB5000;
constexpr u32 ITEM_MODEL = OBJECTS + 0x19040, ITEM_DRAW = OBJECTS + 0x19460;
constexpr u32 AREA_MODEL = AREA_OBJECT + 464, AREA_DRAW = AREA_OBJECT + 112;
constexpr u32 AREA = 17, G = 30;

using Events = std::vector<std::string>;

class TaskPlacedTrapDrawTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // The group number is reached by a chain: manager pointer, manager, area object, its table,
    // and the function at slot +40. That fake returns a record whose halfword at +20 is the group,
    // here 30.
    psp_store_u32(AREA_MANAGER, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_VT);
    psp_store_u32(AREA_VT + 40, GROUP_FN);
    psp_store_u16(GROUP_RECORD + 20, G);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // The current area and the object's own area are made equal, so the trap draws by default; a
    // test for the other case has to change one of them.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_float(OBJECT + 64, 100.0f);
    psp_store_float(OBJECT + 68, 200.0f);
    psp_store_float(OBJECT + 72, 300.0f);
    psp_store_float(NODE + 32, 1.0f);
    psp_store_float(NODE + 36, 2.0f);
    psp_store_float(NODE + 40, 3.0f);
    // Indexed by state: 0 to 2 settle, 3 shrink, 4 and 5 hidden, 6 fade. The order must match the
    // state byte at +138.
    const u32 rules[] = {gt::task_placed_trap_draw_settle::address, gt::task_placed_trap_draw_settle::address,
                         gt::task_placed_trap_draw_settle::address, gt::task_placed_trap_draw_shrink::address,
                         gt::task_placed_trap_draw_hidden::address, gt::task_placed_trap_draw_hidden::address,
                         gt::task_placed_trap_draw_fade::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(TASK_PLACED_TRAP_DRAW_RULES + 4 * i, rules[i]);
    fake_fn(GROUP_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      reg(R_V0) = GROUP_RECORD;
    });
    // The matrix is turned into text at the moment of the call, so later changes to that memory
    // can't alter the log. The last number sums two off-diagonal entries, and load() expects it to
    // be 0.
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      const u32 m = reg(R_A0);
      char b[160];
      std::snprintf(b, sizeof b, "load %x diag %g %g %g %g at %g %g %g %g", reg(R_A1), psp_load_float(m),
                    psp_load_float(m + 20), psp_load_float(m + 40), psp_load_float(m + 60), psp_load_float(m + 48),
                    psp_load_float(m + 52), psp_load_float(m + 56), psp_load_float(m + 4) + psp_load_float(m + 16));
      log(b);
    });
    fake_fn(eb::model_draw::address, [this] {
      log("draw " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    logged(eb::model_part_color2_set::address, "color2", {R_A0, R_A1, R_A2, R_A3, R_T0});
    logged(eb::model_part_alpha_set::address, "alpha", {R_A0, R_A1, R_A2});
  }
  void draw(u32 state, u32 v) {
    psp_store_u8(OBJECT + 138, state);
    psp_store_u16(OBJECT + 196, v);
    // The cursor goes back to LIST before each run, so words() returns the commands of the latest
    // draw alone.
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(gt::task_placed_trap_draw::address);
  }
  std::vector<u32> words() {
    std::vector<u32> w;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  static std::string load(u32 vector, f32 x, f32 y, f32 z, f32 tx, f32 ty, f32 tz) {
    char b[160];
    std::snprintf(b, sizeof b, "load %x diag %g %g %g 1 at %g %g %g 0", vector, x, y, z, tx, ty, tz);
    return b;
  }
  std::string item() { return "draw " + hex(ITEM_MODEL) + " 0 " + hex(ITEM_DRAW) + " 116"; }
  std::string area(u32 g) { return "draw " + hex(AREA_MODEL) + " 0 " + hex(AREA_DRAW) + " " + str(g); }
  // The command byte 0x4B sits above the float's top 24 bits, and the low 8 bits are lost: 0.5 is
  // 0x3F000000, which gives 0x4B3F0000.
  static u32 offset_word(f32 o) { return 0x4B000000u | (std::bit_cast<u32>(o) >> 8); }
};

// A trap in another area must leave both records empty, so neither a model call nor a stray
// command word is allowed.
TEST_F(TaskPlacedTrapDrawTest, NothingOutsideTheCurrentArea) {
  psp_store_u16(OBJECT + 24, AREA + 1);
  draw(1, 20);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(words().empty());
}

// States 0 to 2: the item mesh at the node, groups g and g + 1 2.0 above the object, scaled
// (1, Y, 1) and scrolled by O; no group g + 2.
TEST_F(TaskPlacedTrapDrawTest, SettleScalesAndScrolls) {
  // O falls from 1.0 to 0.7 over v 0 to 15, then to 0.5 at v 30, and stays there; v = 5 gives 1 -
  // 5/15 * 0.3 = 0.9. Y stays 1 up to v 15, then follows 1 - 0.84 * sin((v - 15) * 1.5707964 /
  // 46), reaching 0.16 at v 61. The case with v 62 checks that it holds there.
  const struct {
    u32 state, v;
    f32 y, o;
  } cases[] = {{1, 15, 1.0f, std::bit_cast<f32>(0x3F333333u)},
               {0, 0, 1.0f, 1.0f},
               {2, 16, 1.0f - std::bit_cast<f32>(0x3F570A3Du) * std::sin(1.0f * 1.5707964f / 46.0f), 0.7f - (1.0f / 15.0f) * 0.2f},
               {1, 61, std::bit_cast<f32>(0x3E23D70Au), 0.5f},
               {2, 62, std::bit_cast<f32>(0x3E23D70Au), 0.5f},
               {1, 30, 1.0f - std::bit_cast<f32>(0x3F570A3Du) * std::sin(15.0f * 1.5707964f / 46.0f), 0.5f},
               {1, 5, 1.0f, 1.0f - (5.0f / 15.0f) * std::bit_cast<f32>(0x3E99999Au)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    draw(c.state, c.v);
    const Events e = take();
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0], load(ITEM_MODEL + 16, 1, 1, 1, 1, 2, 3));
    EXPECT_EQ(e[1], item());
    EXPECT_EQ(e[3], area(G));
    EXPECT_EQ(e[4], "color2 " + hex(AREA_MODEL) + " " + hex(G + 1) + " ff ff ff");
    EXPECT_EQ(e[5], "alpha " + hex(AREA_MODEL) + " " + hex(G + 1) + " ff");
    EXPECT_EQ(e[6], e[2]);
    EXPECT_EQ(e[7], area(G + 1));
    f32 y = 0;
    // Only the second diagonal value is parsed, because Y comes from a sine and needs a tolerance;
    // the prefix check below fixes the vector address and X = 1.
    ASSERT_EQ(std::sscanf(e[2].c_str(), "load %*x diag %*g %g", &y), 1);
    EXPECT_NEAR(y, c.y, 1e-5);
    EXPECT_EQ(e[2].rfind("load " + hex(AREA_MODEL + 16) + " diag 1 ", 0), 0u) << e[2];
    const std::vector<u32> w = words();
    ASSERT_EQ(w.size(), 7u);
    EXPECT_EQ(w[0], 0xDBFF8007u);
    EXPECT_EQ(w[1], 0xDBFF4007u);
    // Shifting back left by 8 restores the float without its low byte: 0.7 returns as 0x3F333300
    // instead of 0x3F333333, about 3e-6 lower, hence the tolerance.
    EXPECT_NEAR(std::bit_cast<f32>((w[2] & 0xFFFFFF) << 8), c.o, 1e-5);
    EXPECT_EQ(w[2] >> 24, 0x4Bu);
    EXPECT_EQ(w[3], 0xDBFF8007u);
    EXPECT_EQ(w[4], 0x4B000000u);
    EXPECT_EQ(w[5], 0xDBFF8007u);
    EXPECT_EQ(w[6], 0x4B000000u);
  }
}

// At v = 15 scale and scroll have exact expected values, so whole strings and words can be
// compared. Height 202 is the object's 200 plus the lift of 2.
TEST_F(TaskPlacedTrapDrawTest, SettleMatricesStandOnTheObject) {
  draw(1, 15);
  const Events e = take();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[2], load(AREA_MODEL + 16, 1, 1, 1, 100, 202, 300));
  EXPECT_EQ(words()[2], offset_word(std::bit_cast<f32>(0x3F333333u)));
}

// State 3: the main groups shrink (s, 0.16 s, s) with s = 1 - v / 5 and group g + 2 grows at
// 1 - s; states 4 and 5: only g + 2 at full size; state 6: g + 2 at v / 5 shrinking away.
TEST_F(TaskPlacedTrapDrawTest, LaterStatesDrawGroupG2) {
  // At v = 5, s is 0, yet both main groups are still submitted with a zero scale. Group g + 2
  // stands at height 200, without the lift.
  draw(3, 5);
  EXPECT_EQ(take(), (Events{load(AREA_MODEL + 16, 0, 0, 0, 100, 202, 300), area(G),
                            "color2 " + hex(AREA_MODEL) + " " + hex(G + 1) + " ff ff ff",
                            "alpha " + hex(AREA_MODEL) + " " + hex(G + 1) + " ff",
                            load(AREA_MODEL + 16, 0, 0, 0, 100, 202, 300), area(G + 1),
                            load(AREA_MODEL + 16, 1, 1, 1, 100, 200, 300), area(G + 2)}));
  EXPECT_EQ(words(), (std::vector<u32>{0xDBFF4007u, offset_word(0.5f), 0xDBFF8007u, 0x4B000000u, 0xDBFF8007u, 0x4B000000u}));
  draw(3, 1);
  const Events e = take();
  ASSERT_EQ(e.size(), 8u);
  // With v = 1, s is 0.8, so the main groups get Y = 0.8 * 0.16 = 0.128 and group g + 2 gets 0.2
  // on each axis.
  EXPECT_EQ(e[0], load(AREA_MODEL + 16, 0.8f, 0.8f * std::bit_cast<f32>(0x3E23D70Au), 0.8f, 100, 202, 300));
  EXPECT_EQ(e[6], load(AREA_MODEL + 16, 1.0f - 0.8f, 1.0f - 0.8f, 1.0f - 0.8f, 100, 200, 300));
  for (u32 state : {4u, 5u}) {
    // The 9 is arbitrary: the scale must stay 1 whatever v holds in these two states.
    draw(state, 9);
    EXPECT_EQ(take(), (Events{load(AREA_MODEL + 16, 1, 1, 1, 100, 200, 300), area(G + 2)}));
    EXPECT_EQ(words(), (std::vector<u32>{0xDBFF8007u, 0x4B000000u}));
  }
  for (u32 v : {0u, 2u, 5u}) {
    draw(6, v);
    // This works out to (5 - v) / 5: full size at v 0, 0.6 at v 2 and nothing at v 5.
    const f32 s = 1.0f - (1.0f - static_cast<f32>(5 - static_cast<s32>(v)) / 5.0f);
    EXPECT_EQ(take(), (Events{load(AREA_MODEL + 16, s, s, s, 100, 200, 300), area(G + 2)})) << v;
  }
}

TEST_F(TaskPlacedTrapDrawTest, GroupIsTheRecordsSignedHalfword) {
  // 0xFFFF must be read as -1, so g + 2 is group 1; an unsigned read would ask for 65537.
  psp_store_u16(GROUP_RECORD + 20, 0xFFFF);
  draw(4, 0);
  EXPECT_EQ(take()[1], area(1));
}

// The queue: a node with bit 0x4 clear goes into layer 5 at its point; flag 0 marks it; then
// the base method. No node, or a marked one: only the base method.
TEST_F(TaskPlacedTrapDrawTest, QueueEntersTheNodeOnce) {
  logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
  logged(eb::camera_project_point::address, "project", {R_A0, R_A1, R_A2, R_A3, R_T0});
  const struct {
    u32 node, flags, flag, after;
    // Flags 3 become 7 only when the node is queued with flag 0. Flag 0x101 queues it but leaves
    // 3, a node already at 7 is skipped, and with no node the memory at NODE stays untouched.
    bool queued;
  } cases[] = {{NODE, 3, 0, 7, true}, {NODE, 3, 0x101, 3, true}, {NODE, 7, 0, 7, false}, {0, 3, 0, 3, false}};
  for (const auto& c : cases) {
    psp_store_u32(OBJECT + 132, c.node);
    psp_store_u32(NODE + 4, c.flags);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gt::task_placed_trap_queue_node::address);
    Events want;
    if (c.queued) want.push_back("project " + hex(RENDER) + " 5 " + hex(NODE) + " " + hex(NODE + 32) + " 0");
    // The base method is expected last in all four cases, with the object and the full flag value
    // passed on unchanged.
    want.push_back("noop " + hex(OBJECT) + " " + hex(c.flag));
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u32(NODE + 4), c.after);
  }
}

}  // namespace
