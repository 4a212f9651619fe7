/*
 * Runs the element draw routine on a hand-built object in guest memory and checks the matrix,
 * texture offset words and draw call it produces. SetUp plants one element plus the manager,
 * camera and mesh data it needs, and replaces the routines it calls with fakes that record their
 * arguments or return chosen values. Each test then sets the element's bytes and runs the routine,
 * usually through draw(), which points the kind's case entry at the wanted code address and clears
 * the previous captures. The captured builds, last draw and GE words are compared with values
 * worked out on the host, many of them bit for bit, so the expected arithmetic has to round
 * exactly as the routine's does.
 */
#include <bit>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 MANAGER_OM = 0x08A00000, FILE_CACHE = 0x08CB0000, CAMERA = 0x08CA0000;
constexpr u32 GE = 0x08CF0000, MESHES = 0x08CE3000, SLOT = 0x08C40000;
constexpr u32 KIND = 5;
// Elements are 96 bytes each, starting 240 bytes into the object. The index 2 here has to agree
// with the 2 that SetUp stores at SLOT + 16, or the tests would edit one element while the routine
// draws another.
constexpr u32 E = 0x08C00000 + 240 + 96 * 2;  // element 2

using Words = std::vector<u32>;
using Events = std::vector<std::string>;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// What one draw is expected to show: facing selects the matrix treatment in matrix_after, mode is
// the fourth value captured from the draw call, order is the last argument of the matrix build,
// and u and v are the texture offsets written to the GE list.
struct Draw {
  u32 facing, mode, order;
  f32 u, v;
};

class AttackEffectDrawElementTest : public TaskClassTest {
 protected:
  s32 set = -1;
  // Twelve floats are appended per build, so the size also counts the builds: 12 for one element,
  // 24 when a second quad is built first.
  std::vector<f32> composed;  // scale (4), angles (4), translation (3), order, per build
  Words drawn;                // model, texture, group, mode, colour, then the matrix' 16 words
  u32 turns = 0;
  u32 built = 0;  // the matrix the last build wrote

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER_OM);
    psp_store_u32(FILE_CACHE_PTR, FILE_CACHE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u8(OBJECT + 13, KIND);
    psp_store_u32(MESH_TABLES + 4 * KIND, MESHES);
    psp_store_u8(OBJECT + 196, 21);
    // Three rows of four floats, a quarter turn about Y. Multiplying a row (a, b, c) by it gives
    // (c, b, -a), which is what matrix_after expects for facing 1.
    const f32 cam[12] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + 3200 + 4 * i, cam[i]);
    psp_store_u32(SLOT + 16, 2);
    psp_store_float(SLOT + 32, 5.0f);
    psp_store_float(SLOT + 36, 6.0f);
    psp_store_float(SLOT + 40, 7.0f);
    // The first three scales are multiplied by the 0.5 at E + 64, giving (1, 1.5, 2), while the
    // fourth stays 5. Four different values make a swapped or wrongly scaled component visible.
    for (u32 k = 0; k < 4; ++k) psp_store_float(E + 48 + 4 * k, static_cast<f32>(k + 2));  // (2, 3, 4, 5)
    psp_store_float(E + 64, 0.5f);
    psp_store_u16(E + 78, 0x4000);
    psp_store_u16(E + 80, 0xFFFF);
    psp_store_u16(E + 82, 0x8000);
    // Stored low byte first, so the alpha 0x80 lands at E + 35. Tests that need another alpha
    // overwrite only that byte and keep the colour 0x112233.
    psp_store_u32(E + 32, 0x80112233);
    // Non-zero here leads to model_draw_with_offset, which fills drawn. ModelsOwnDraw clears it to
    // reach the other drawing path.
    psp_store_u8(E + 90, 1);
    // The element's state indexes these halfwords, so state 3 draws group 0x23. A distinct group
    // per state shows that the right entry was read.
    for (u32 i = 0; i < 8; ++i) psp_store_u16(MESHES + 2 * i, 0x20 + i);
    fake_fn(eb::record_halfword2_match::address, [this] {
      log("match " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = static_cast<u32>(set);
    });
    fake_fn(eb::matrix_compose_srt::address, [this] {
      built = reg(R_T0);
      for (u32 k = 0; k < 4; ++k) composed.push_back(psp_load_float(reg(R_A0) + 4 * k));
      // Angles passed straight from OBJECT + 384 are recorded as -1 instead of being read, so a
      // test can tell that this very address was handed over.
      for (u32 k = 0; k < 4; ++k) composed.push_back(reg(R_A1) == OBJECT + 384 ? -1.0f : psp_load_float(reg(R_A1) + 4 * k));
      for (u32 k = 0; k < 3; ++k) composed.push_back(psp_load_float(reg(R_A2) + 4 * k));
      composed.push_back(static_cast<f32>(reg(R_A3)));
      for (u32 i = 0; i < 16; ++i) {
        // Counts 1 to 12 through the first three columns, for example i = 4 gives 1 * 3 + 0 + 1 =
        // 4. The fourth column gets 0.5, and 1 in the last row, so code that overwrites it while
        // turning or scaling is caught.
        psp_store_float(reg(R_T0) + 4 * i, i % 4 == 3 ? (i == 15 ? 1.0f : 0.5f) : static_cast<f32>(i / 4 * 3 + i % 4 + 1));
      }
    });
    // Leaves the matrix unchanged and only checks the arguments, so the expected result for facing
    // 3 holds just the scaling. Comparing with built requires the matrix to be composed before it
    // is turned.
    fake_fn(eb::matrix_turn_toward_camera::address, [this] {
      ++turns;
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), built);
      EXPECT_EQ(reg(R_A2), SLOT + 32);
    });
    // Copies the matrix during the call, so later writes to that memory cannot change the capture.
    // drawn keeps only the last draw; the log keeps the order of all of them.
    fake_fn(eb::model_draw_with_offset::address, [this] {
      log("draw " + hex(reg(R_A3)));
      drawn = {reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < 16; ++i) drawn.push_back(psp_load_u32(reg(R_A2) + 4 * i));
    });
    fake_fn(eb::world_matrix_translate_load::address, [this] { log("world " + hex(reg(R_A1))); });
    fake_fn(eb::model_part_color2_set::address, [this] {
      log("colour " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + hex(reg(R_T0)));
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      log("alpha " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
    fake_fn(eb::model_draw::address, [this] {
      log("model " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
    // Supplies the area colour through the output pointer. Its alpha is 0x7F, or 127, the factor
    // used in AreaColour.
    fake_fn(gs::table_word_by_state_id::address, [this] { psp_store_u32(reg(R_A1), 0x7F445566); });
    // The three soft-float helpers do real double arithmetic, because some texture offsets pass
    // through double and are compared bit for bit. A double travels as two registers, low word
    // first.
    fake_fn(eb::__extendsfdf2::address, [this] {
      const double d = guest_regs.f[12];
      u64 b;
      std::memcpy(&b, &d, 8);
      reg(R_V0) = static_cast<u32>(b);
      reg(R_V1) = static_cast<u32>(b >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__muldf3::address, [this] {
      const u64 x = reg(R_A0) | static_cast<u64>(reg(R_A1)) << 32, y = reg(R_A2) | static_cast<u64>(reg(R_A3)) << 32;
      double a, b;
      std::memcpy(&a, &x, 8);
      std::memcpy(&b, &y, 8);
      const double p = a * b;
      u64 r;
      std::memcpy(&r, &p, 8);
      reg(R_V0) = static_cast<u32>(r);
      reg(R_V1) = static_cast<u32>(r >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__truncdfsf2::address, [this] {
      const u64 x = reg(R_A0) | static_cast<u64>(reg(R_A1)) << 32;
      double a;
      std::memcpy(&a, &x, 8);
      guest_regs.f[0] = static_cast<f32>(a);
    });
  }
  static void state(u32 st) { psp_store_u8(E, st); }
  static void age(u32 a) { psp_store_u16(OBJECT + 194, a); }
  static void timer(u32 t) { psp_store_u16(E + 76, t); }
  // Writes the case address into the entry for KIND, so it steers the routine only while the
  // object has that kind. Resetting the cursor lets ge_words read just this draw's words. The
  // event log is not cleared here; tests that compare it empty it with take().
  void draw(u32 kase) {
    psp_store_u32(ATTACK_EFFECT_DRAW_DRAW_CASES + 4 * KIND, kase);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    composed.clear();
    drawn.clear();
    turns = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gt::attack_effect_draw_element::address);
  }
  static Words ge_words() {
    Words w;
    for (u32 a = GE; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // The made-up matrix (rows (1,2,3,.5), (4,5,6,.5), (7,8,9,.5), (10,11,12,1)) as the facing
  // leaves it: 1 times the camera's quarter turn, 3 its rows scaled by the element's scale.
  static Words matrix_after(u32 facing) {
    Words m;
    // Works out to (1, 1.5, 2), one factor per row.
    const f32 s[3] = {2.0f * 0.5f, 3.0f * 0.5f, 4.0f * 0.5f};
    for (u32 r = 0; r < 3; ++r) {
      const f32 a = static_cast<f32>(3 * r + 1), b = a + 1, c = a + 2;
      // Row (1, 2, 3) becomes (3, 2, -1).
      if (facing == 1) {
        for (f32 v : {0.0f * a + 0.0f * b + 1.0f * c, 0.0f * a + 1.0f * b + 0.0f * c, -1.0f * a + 0.0f * b + 0.0f * c}) {
          m.push_back(bits(v));
        }
      } else if (facing == 3) {
        // Each row takes its own factor, so (4, 5, 6) times 1.5 gives (6, 7.5, 9).
        for (f32 v : {a * s[r], b * s[r], c * s[r]}) m.push_back(bits(v));
      } else {
        // Facings 0 and 2 leave the built matrix as it is.
        for (f32 v : {a, b, c}) m.push_back(bits(v));
      }
      m.push_back(bits(0.5f));
    }
    for (f32 v : {10.0f, 11.0f, 12.0f, 1.0f}) m.push_back(bits(v));
    return m;
  }
  // One drawn element with these parameters (through the depth-free model draw).
  void expect_drawn(const Draw& d, u32 group = 0x22) {
    // Exactly one build is allowed, so a draw that also builds an extra quad fails here.
    ASSERT_EQ(composed.size(), 12u);
    const std::vector<f32> unit{1.0f, 1.0f, 1.0f, 0.0f};
    const std::vector<f32> scaled{2.0f * 0.5f, 3.0f * 0.5f, 4.0f * 0.5f, 5.0f};
    // With facing 3 the matrix is built at unit scale and the element's scale is applied to its
    // rows afterwards; the other facings pass the scale to the build.
    EXPECT_EQ(std::vector<f32>(composed.begin(), composed.begin() + 4), d.facing == 3 ? unit : scaled);
    EXPECT_EQ(composed[11], static_cast<f32>(d.order));
    EXPECT_EQ(turns, d.facing == 3 ? 1u : 0u);
    ASSERT_EQ(drawn.size(), 21u);
    EXPECT_EQ(drawn[2], group);
    EXPECT_EQ(drawn[3], d.mode);
    EXPECT_EQ(Words(drawn.begin() + 5, drawn.end()), matrix_after(d.facing));
    // A GE float argument is the upper 24 bits of the f32, so 0.5 (0x3F000000) becomes 0x4A3F0000.
    // The offsets are set first, the 0xE7 pair belongs to the depth-free draw, and both offsets
    // return to zero so that they do not carry over into later drawing.
    EXPECT_EQ(ge_words(), (Words{0x4A000000 | bits(d.u) >> 8, 0x4B000000 | bits(d.v) >> 8, 0xE7000001, 0xE7000000,
                                 0x4A000000, 0x4B000000}));
  }
  void expect_not_drawn() {
    EXPECT_TRUE(composed.empty());
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE);
  }
};

// The draw cases by element state, with the texture cells of their timers and ages.
TEST_F(AttackEffectDrawElementTest, DrawCasesByState) {
  // The timer and age values probe wrapping and sign. Age 37 gives cell 37 - 32 = 5 of 32, and
  // 0xFFFF gives cell 31. In the tenths case 0xFFF3 counts as -13, whose remainder by 10 is -3, so
  // the offset is negative. Timer 6 gives u = 2 / 8, and 0xFFFF, read as -1, gives -1 / 8.
  const struct {
    u32 kase, st, age, timer, flag, alpha;
    bool drawn;
    Draw d;
  } cases[] = {
      {0x09b98aa4, 0, 37, 0, 0, 0x80, true, {0, 2, 4, 0.0f, 5.0f / 32.0f}},
      {0x09b98aa4, 0, 0xFFFF, 0, 0, 0x80, true, {0, 2, 4, 0.0f, 31.0f / 32.0f}},
      {0x09b98aa4, 1, 0, 0, 0, 0x80, true, {0, 2, 7, 0.0f, 0.0f}},
      {0x09b98aa4, 2, 0, 0, 0, 0x80, true, {1, 2, 3, 0.0f, 0.0f}},
      {0x09b98aa4, 3, 0, 0, 0, 0x80, true, {0, 1, 6, 0.0f, 0.0f}},
      {0x09b98aa4, 4, 0, 0, 0, 0x80, true, {1, 1, 0, 0.0f, 0.0f}},
      {0x09b98b34, 0, 600, 0, 0, 0x80, true, {0, 1, 7, 0.0f, 88.0f / 512.0f}},
      {0x09b98b34, 1, 0, 0, 3, 0x80, true, {1, 1, 3, 0.5f, 0.75f}},
      {0x09b98b34, 1, 0, 0, 0, 0x80, true, {1, 1, 3, 0.0f, 0.0f}},
      {0x09b98b34, 2, 0, 0, 0, 0x80, false, {}},
      {0x09b98bb0, 0, 0, 0, 0, 0x80, true, {0, 2, 7, 0.0f, 0.0f}},
      {0x09b98bb0, 1, 27, 0, 0, 0x80, true, {0, 2, 7, 0.0f, 7.0f * 0.1f}},
      {0x09b98bb0, 1, 0xFFF3, 0, 0, 0x80, true, {0, 2, 7, 0.0f, -3.0f * 0.1f}},
      {0x09b98bb0, 2, 0, 0, 0, 0x80, true, {1, 2, 3, 0.0f, 0.0f}},
      {0x09b98bb0, 3, 0, 0, 0, 0x80, true, {3, 2, 4, 0.0f, 0.0f}},
      {0x09b98bb0, 4, 0, 0, 0, 0x80, false, {}},
      {0x09b98c54, 0, 0, 6, 0, 0x80, true, {1, 2, 3, 0.25f, 0.125f}},
      {0x09b98c54, 0, 0, 0xFFFF, 0, 0x80, true, {1, 2, 3, -0.125f, 0.125f}},
      {0x09b98c54, 0, 0, 3, 0, 0x80, true, {1, 2, 3, 0.375f, 0.0f}},
      {0x09b98c54, 1, 0, 0, 0, 0x80, true, {0, 1, 6, 0.0f, 0.0f}},
      {0x09b98c54, 2, 0, 0, 0, 0x80, true, {0, 1, 1, 0.0f, 0.0f}},
      {0x09b98c54, 3, 0, 0, 0, 0x80, false, {}},
      {0x09b98cfc, 0, 0xFFFF, 0, 0, 0x80, true, {0, 1, 7, 0.0f, 15.0f / 16.0f}},
      {0x09b98cfc, 1, 0, 0, 0, 0x80, true, {1, 1, 3, 0.0f, 0.0f}},
      {0x09b98cfc, 2, 0, 0, 0, 0xFF, true, {1, 1, 0, 0.0f, 0.0f}},
      {0x09b98cfc, 3, 0, 0, 0, 0xFE, true, {1, 1, 0, 0.75f, 0.0f}},
      {0x09b98cfc, 4, 0, 0, 0, 0x00, true, {1, 1, 0, 0.75f, 0.0f}},
      {0x09b98cfc, 5, 0, 0, 0, 0x80, false, {}},
      {0x09b98d9c, 1, 0, 0, 1, 0x80, true, {1, 1, 3, 0.5f, 0.75f}},
      {0x09b98d9c, 2, 0, 0, 0, 0x80, true, {1, 1, 3, 0.0f, 0.0f}},
      {0x09b98d9c, 3, 0, 0, 0, 0x80, false, {}},
      {0x09b98eb8, 7, 0, 0, 2, 0x80, true, {1, 1, 3, 0.5f, 0.75f}},
      {0x09b98eb8, 7, 0, 0, 0, 0x80, true, {1, 1, 3, 0.0f, 0.0f}},
      {0x09b98ee0, 6, 0, 0, 2, 0x80, true, {1, 1, 3, 0.0f, 0.0f}},
      {0x09b98eec, 0, 13, 0, 0, 0x80, true, {3, 1, 4, 0.0f, 5.0f / 8.0f}},
      {0x09b98fe8, 5, 70, 0, 0, 0x80, true, {0, 1, 7, 0.0f, 6.0f / 32.0f}},
      {0x09b99194, 1, 0, 0, 0, 0x80, true, {1, 1, 0, 0.0f, 0.0f}},
      {0x09b99198, 1, 0, 0, 0, 0x80, true, {1, 1, 0, 0.0f, 0.0f}},
      {0x09b99190, 1, 0, 0, 0, 0x80, true, {1, 2, 0, 0.0f, 0.0f}},
      {0x09b99170, 1, 0, 0, 0, 0x80, true, {1, 2, 3, 0.0f, 0.0f}},
      {0x09b9917c, 1, 0, 0, 0, 0x80, true, {3, 2, 4, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.kase) + " state " + str(c.st) + " age " + str(c.age));
    state(c.st);
    age(c.age);
    timer(c.timer);
    psp_store_u8(E + 91, c.flag);
    psp_store_u8(E + 35, c.alpha);
    draw(c.kase);
    if (c.drawn) {
      expect_drawn(c.d, 0x20 + c.st);
    } else {
      expect_not_drawn();
    }
    take();
  }
}

// The state tables' parameter entries, reached through the two state cases; a state past a
// table's end is not drawn.
TEST_F(AttackEffectDrawElementTest, StateTableEntries) {
  // For entry 0x09b99094 the offset follows timer - 1: timer 8 gives 7 steps of 0.19 / 7, timer 1
  // gives zero, and 0xFFFF also gives zero rather than a negative or huge offset.
  const struct {
    u32 entry, timer;
    Draw d;
  } entries[] = {
      {0x09b99040, 0, {2, 2, 3, 0.0f, 0.0f}},        {0x09b99050, 0, {1, 2, 3, 0.0f, 0.0f}},
      {0x09b99060, 0, {0, 2, 2, 0.0f, 0.0f}},        {0x09b99070, 0, {2, 2, 0, 0.0f, 0.0f}},
      {0x09b9907c, 0, {1, 1, 0, 0.0f, 0.0f}},        {0x09b99084, 0, {0, 2, 1, 0.0f, 0.0f}},
      {0x09b99094, 8, {0, 2, 2, 0.0f, 7.0f * 0.19f / 7.0f}},
      {0x09b99094, 2, {0, 2, 2, 0.0f, 1.0f * 0.19f / 7.0f}},
      {0x09b99094, 1, {0, 2, 2, 0.0f, 0.0f}},        {0x09b99094, 0xFFFF, {0, 2, 2, 0.0f, 0.0f}},
      {0x09b99118, 0, {0, 2, 7, 0.0f, 0.0f}},
      {0x09b99124, 15, {0, 2, 7, 0.0f, static_cast<f32>(static_cast<double>(15.0f / 30.0f) * 0.1875)}},
      {0x09b99124, 7, {0, 2, 7, 0.0f, static_cast<f32>(static_cast<double>(7.0f / 30.0f) * 0.1875)}},
  };
  for (const auto& [table, kase, size] : {std::tuple{STATE_CASES_7, 0x09b99014u, 7u}, std::tuple{STATE_CASES_6, 0x09b990ecu, 6u}}) {
    for (const auto& en : entries) {
      // Trying the first and last state of each table checks both ends of the accepted range; the
      // state equal to the size, drawn after the loops, must be refused.
      for (u32 st : {0u, size - 1}) {
        SCOPED_TRACE(hex(kase) + " " + hex(en.entry) + " state " + str(st) + " timer " + str(en.timer));
        psp_store_u32(table + 4 * st, en.entry);
        state(st);
        timer(en.timer);
        draw(kase);
        expect_drawn(en.d, 0x20 + st);
      }
    }
    state(size);
    draw(kase);
    expect_not_drawn();
  }
}

// The finishing part without depth-free drawing: the world matrix, the group's colour and
// alpha, then the model's own draw with the group's low byte.
TEST_F(AttackEffectDrawElementTest, ModelsOwnDraw) {
  psp_store_u8(E + 90, 0);
  // A group wider than a byte shows the difference between the calls: colour and alpha receive
  // 0x123, the model draw only 0x23.
  psp_store_u16(MESHES + 2, 0x0123);
  state(1);
  draw(0x09b98ee0);
  EXPECT_EQ(take(), (Events{"world " + hex(MANAGER_OM + 0x19040 + 16),
                            "colour " + hex(MANAGER_OM + 0x19040) + " 123 33 22 11",
                            "alpha " + hex(MANAGER_OM + 0x19040) + " 123 80",
                            "model " + hex(MANAGER_OM + 0x19040) + " 0 " + hex(MANAGER_OM + 0x19460) + " 23"}));
  // The 0xE7 pair is absent on this path, but the texture offsets are still set and then reset.
  EXPECT_EQ(ge_words(), (Words{0x4A000000, 0x4B000000, 0x4A000000, 0x4B000000}));
  // The angles in radians: a quarter turn, one unit short of a turn, a half turn.
  auto rad = [](u32 h) { return ((static_cast<f32>(h) * 360.0f / 65536.0f) / 360.0f) * 6.2831855f; };
  // 0x4000 is 90 degrees, or about 1.5708 radians. 0xFFFF must come out just under a full turn, so
  // the halfword is read as unsigned and not as -1.
  ASSERT_EQ(composed.size(), 12u);
  EXPECT_EQ(composed[4], rad(0x4000));
  EXPECT_EQ(composed[5], rad(0xFFFF));
  EXPECT_EQ(composed[6], rad(0x8000));
  EXPECT_EQ(composed[7], 0.0f);
  EXPECT_EQ(composed[8], 5.0f);
  EXPECT_EQ(composed[10], 7.0f);
}

// The model: the common effect set, or the owner kind's set for a bit-15 entry (none loaded:
// nothing drawn, the frame given back); kinds 19 and up draw with the defaults.
TEST_F(AttackEffectDrawElementTest, ModelChoiceAndLateKinds) {
  state(1);
  draw(0x09b98ee0);
  ASSERT_EQ(drawn.size(), 21u);
  EXPECT_EQ(drawn[0], MANAGER_OM + 0x19040);
  EXPECT_EQ(drawn[1], MANAGER_OM + 0x19460);
  EXPECT_EQ(drawn[4], 0x80112233u);
  // Bit 15 switches to the owner kind's set and is removed from the group, leaving 7. Set 3 then
  // lies 3 * 32 = 96 bytes into the models and 3 * 16 = 48 bytes into the textures.
  psp_store_u16(MESHES + 2, 0x8007);
  set = 3;
  draw(0x09b98ee0);
  ASSERT_EQ(drawn.size(), 21u);
  EXPECT_EQ(drawn[0], MANAGER_OM + 0x194A0 + 96);
  EXPECT_EQ(drawn[1], MANAGER_OM + 0x19A20 + 48);
  EXPECT_EQ(drawn[2], 7u);
  take();
  set = -1;
  draw(0x09b98ee0);
  EXPECT_EQ(take(), (Events{"match " + hex(FILE_CACHE) + " 21"}));
  expect_not_drawn();
  psp_store_u16(MESHES + 2, 0x0022);
  psp_store_u8(OBJECT + 13, 19);
  psp_store_u32(MESH_TABLES + 4 * 19, MESHES);
  // The zero goes into the entry for KIND, while the object is now kind 19, so it is not used as a
  // case address. What is drawn comes from the defaults: facing 1, mode 1, order 0.
  draw(0);
  expect_drawn({1, 1, 0, 0.0f, 0.0f});
}

// Kinds 12 and 14 take the mesh group of states 3 and 6 from their own tables.
TEST_F(AttackEffectDrawElementTest, SceneKindGroups) {
  // Bit 15 is dropped from this group too, but it must not select the owner kind's set: set is
  // still -1, so such a lookup would draw nothing and the size check below would fail.
  psp_store_u16(SUB_GROUPS + 4, 0x8041);
  psp_store_u16(PAIR_GROUPS + 2, 0x0052);
  psp_store_u8(OBJECT + 138, 3);
  // Kind 13 and state 2 are the controls: they must keep the group from the ordinary mesh table,
  // 0x20 plus the state.
  for (u32 kind : {12u, 14u, 13u}) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u32(MESH_TABLES + 4 * kind, MESHES);
    psp_store_u32(ATTACK_EFFECT_DRAW_DRAW_CASES + 4 * kind, 0x09b98ee0);
    for (const auto& [st, want] : {std::pair{3u, 0x41u}, std::pair{6u, 0x52u}, std::pair{2u, 0x22u}}) {
      SCOPED_TRACE(str(kind) + " " + str(st));
      psp_store_u8(OBJECT + 138, st == 3 ? 2 : 3);
      state(st);
      psp_store_u32(GE_LIST_CURSOR_PTR, GE);
      drawn.clear();
      // Runs the routine directly because draw() would patch only the entry for KIND. composed is
      // not cleared between these runs, so only drawn is checked.
      reg(R_A0) = OBJECT;
      reg(R_A1) = SLOT;
      run(gt::attack_effect_draw_element::address);
      ASSERT_EQ(drawn.size(), 21u);
      EXPECT_EQ(drawn[2], kind == 13 ? 0x20 + st : want);
    }
  }
}

// The area colour: the area's colour word with its alpha scaled by the element's alpha.
TEST_F(AttackEffectDrawElementTest, AreaColour) {
  state(0);
  psp_store_u8(E + 35, 200);
  draw(0x09b98d9c);
  ASSERT_EQ(drawn.size(), 21u);
  // 127 / 255 * 200 is about 99.6 and is cut to 99 (0x63), so the expected colour is 0x63445566.
  EXPECT_EQ(drawn[4], 0x00445566u | static_cast<u32>(kit::trunc_w(127.0f / 255.0f * 200.0f)) << 24);
  expect_drawn({0, 1, 2, 0.0f, 0.0f}, 0x20);
}

// Variant 1 of the beam case draws mesh group 6, and at ages 11 to 64 first the beam quad
// (group 10) at the emitter's target point with its angles, order 7.
TEST_F(AttackEffectDrawElementTest, BeamQuad) {
  psp_store_u8(OBJECT + 139, 1);
  for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 352 + 4 * k, 100.0f + static_cast<f32>(k));
  // Ages 10 and 65 lie just outside the beam's range, 11 and 64 are its first and last ages.
  for (const auto& [a, beam] : {std::pair{10u, false}, std::pair{11u, true}, std::pair{64u, true}, std::pair{65u, false}}) {
    SCOPED_TRACE(a);
    age(a);
    state(0);
    draw(0x09b98eec);
    const Events got = take();
    if (beam) {
      EXPECT_EQ(got, (Events{"draw a", "draw 6"}));
      // The quad's build fills the first twelve floats and the group 6 build the next twelve, so
      // the indices below all describe the quad.
      ASSERT_EQ(composed.size(), 24u);
      EXPECT_EQ(composed[0], 1.0f);  // 2 x 0.5
      EXPECT_EQ(composed[4], -1.0f);  // the object's angle triple
      EXPECT_EQ(composed[8], 100.0f);
      EXPECT_EQ(composed[10], 102.0f);
      EXPECT_EQ(composed[11], 7.0f);
      const Words ge = ge_words();
      // The quad adds only the 0xE7 pair and no texture offsets; the other six words belong to the
      // group 6 draw.
      ASSERT_EQ(ge.size(), 8u);
      EXPECT_EQ(Words(ge.begin(), ge.begin() + 2), (Words{0xE7000001, 0xE7000000}));
    } else {
      EXPECT_EQ(got, (Events{"draw 6"}));
      EXPECT_EQ(composed.size(), 12u);
    }
  }
}

}  // namespace
