// The class-0x0d per-frame update: life, the hidden case, piece timers and spans, key rows, the
// kind-13 attach and the placements.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08D40000, CAMERA = 0x08D50000, JOINT = 0x08D60000, STATE_OBJECT = 0x08D70000;
constexpr u32 SLOT = 0x08D30000;  // EffectTest::SLOTS
constexpr u32 KEY_OFFSET = 0x09c71b1c, KEY_SCRATCH = 0x09c71ba4, KEY_PLAIN = 0x09c71c2c;
constexpr u32 TABLES = 0x08DA0000;  // row t's table at TABLES + 0x100 t

u32 piece(u32 i) { return 0x08D00000 + 96 + 80 * i; }  // EffectTest::OBJECT
u32 slot(u32 i) { return SLOT + 48 * i; }

class Class0dUpdateTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x09CFB898, STATE_OBJECT);
    psp_store_u32(OBJECT + 72, 1);
    psp_store_float(OBJECT + 60, 2.0f);
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    psp_store_float(OBJECT + 28, 1.0f);
    put_handler(0x09CEB160, 0x100);
    put_handler(0x09CEB170, 0x200);
    for (u32 t = 0; t < 64; ++t) psp_store_u32(KEY_ROWS + 4 * t, TABLES + 0x100 * t);
    // Vector rows give (row, timer, 0); scalar rows give row / 100.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      const f32 row = static_cast<f32>((reg(R_A1) - TABLES) / 0x100);
      rows.push_back(static_cast<u32>(row));
      psp_store_float(reg(R_A2), row);
      psp_store_float(reg(R_A2) + 4, guest_regs.f[12]);
      psp_store_float(reg(R_A2) + 8, 0.0f);
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      const u32 row = (reg(R_A1) - TABLES) / 0x100;
      rows.push_back(1000 + row);
      psp_store_float(reg(R_A2), static_cast<f32>(row) / 100.0f);
    });
  }
  // Kind K: N pieces, lifetime L, first row R, row step D, post-key POST, placement PLACE.
  void kind(u32 k, u32 n, u32 life, u32 row, u32 step, u32 post, u32 place) {
    psp_store_u8(OBJECT + 36, k);
    psp_store_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * k, n);
    psp_store_u16(CLASS0D_UPDATE_LIFETIMES + 2 * k, life);
    psp_store_u16(CLASS0D_UPDATE_FIRST_ROWS + 2 * k, row);
    psp_store_u16(ROW_STEPS + 2 * k, step);
    psp_store_u32(POST_KEY_CASES + 4 * k, post);
    psp_store_u32(CLASS0D_UPDATE_PLACEMENT_CASES + 4 * k, place);
    for (u32 i = 0; i < n; ++i) {
      psp_store_u32(piece(i) + 64, slot(i));
      psp_store_u32(slot(i) + 4, 3);
    }
  }
  void update() {
    rows.clear();
    reg(R_A0) = OBJECT;
    run(gs::class0d_update::address);
  }
  bool hidden(u32 i) const { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  std::vector<f32> node(u32 i) const {
    std::vector<f32> v;
    for (u32 k = 0; k < 16; k += 4) v.push_back(psp_load_float(slot(i) + 16 + k));
    return v;
  }
  std::vector<u32> rows;
};

TEST_F(Class0dUpdateTest, LivesForItsLifetime) {
  kind(5, 1, 10, 0, 0, KEY_PLAIN, 0x09c72040);
  for (u32 age = 1; age <= 10; ++age) {
    update();
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u) << age;
  }
  put_handler(OBJECT + 76, 0x999);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u16(piece(0) + 2), 10u);  // the pieces stay as they were
}

TEST_F(Class0dUpdateTest, KindThirtyFiveHidesByTheStateObject) {
  kind(35, 1, 100, 0, 0, KEY_PLAIN, 0x09c72040);
  struct Case {
    u32 flags, word108;
    bool hidden;
  };
  const Case cases[] = {{1, 3, true}, {1, 2, false}, {0, 5, false}, {1, 0xFFFFFFFF, false}};
  u32 fakes = 0;
  fake_fn(gs::object_get_word108::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE_OBJECT);
    ++fakes;
    reg(R_V0) = psp_load_u32(STATE_OBJECT + 108);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word108);
    put_handler(OBJECT + 76, 0x999);
    psp_store_u32(GAME_STATE + 0x6AF14, c.flags);
    psp_store_u32(STATE_OBJECT + 108, c.word108);
    psp_store_u16(OBJECT + 56, 4);
    psp_store_u32(OBJECT + 72, 0x11);
    update();
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.hidden ? 0x01u : 0x11u);
    EXPECT_EQ(state_word(OBJECT, 0), c.hidden ? 0x100u : 0x999u);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.hidden ? 4u : 5u);
  }
  EXPECT_EQ(fakes, 3u);
}

TEST_F(Class0dUpdateTest, KindThirtyFiveSpansEachPieceByItsIndex) {
  kind(35, 2, 100, 0, 0, KEY_PLAIN, 0x09c72040);
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  const u16 spans[] = {3, 6, 0};
  for (u32 i = 0; i < 3; ++i) psp_store_u16(SPANS_35 + 2 * i, spans[i]);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 3);
  update();
  EXPECT_TRUE(hidden(0));   // timer 4 is past piece 0's span of 3
  EXPECT_FALSE(hidden(1));  // piece 1's span is 6
}

TEST_F(Class0dUpdateTest, PiecesWaitShowAndRunOut) {
  kind(7, 3, 100, 4, 7, KEY_PLAIN, 0x09c72040);
  psp_store_u16(piece(0) + 2, 0xFFFE);  // -2: waits two updates
  psp_store_u16(piece(1) + 2, 100);     // past the span (the lifetime)
  psp_store_u16(piece(2) + 2, 0);
  update();
  EXPECT_EQ(psp_load_u16(piece(0) + 2), 0xFFFFu);
  EXPECT_TRUE(hidden(0));
  EXPECT_TRUE(hidden(1));
  EXPECT_FALSE(hidden(2));
  // Kind 7 restarts its row at each piece: the shown piece reads rows 4 and 5.
  EXPECT_EQ(rows, (std::vector<u32>{4, 1005}));
  EXPECT_EQ(psp_load_float(piece(2) + 32), 4.0f);
  EXPECT_EQ(psp_load_float(piece(2) + 36), 1.0f);
  EXPECT_EQ(psp_load_float(piece(2) + 52), 0.05f);
  EXPECT_EQ(node(2), (std::vector<f32>{100, 200, 300, 1}));
  update();
  update();
  EXPECT_FALSE(hidden(0));  // timer 1 on the third update
}

TEST_F(Class0dUpdateTest, KeptRowsAdvanceByTheStepTaken) {
  // Kind 14 keeps its row from piece to piece; its spans come from a table.
  kind(14, 4, 100, 10, 5, KEY_PLAIN, 0x09c72040);
  psp_store_u16(0x09CEA7B0, 30);
  psp_store_u16(0x09CEA7B0 + 2, 1);  // piece 1: span 1
  psp_store_u16(0x09CEA7B0 + 4, 30);
  psp_store_u16(0x09CEA7B0 + 6, 30);
  psp_store_u16(piece(1) + 2, 1);  // timer 2 > span 1: skipped, the row moves by 5
  psp_store_u32(POST_KEY_CASES + 4 * 14, KEY_PLAIN);
  update();
  // Piece 0 at rows 10, 11 (plain: +2); piece 1 skipped (+5); piece 2 at 17, 18; piece 3 at 19.
  EXPECT_EQ(rows, (std::vector<u32>{10, 1011, 17, 1018, 19, 1020}));
  // The offset and scratch steps take three rows each.
  kind(14, 2, 100, 10, 5, KEY_OFFSET, 0x09c72040);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 0);
  psp_store_u16(piece(1) + 2, 0);
  update();
  EXPECT_EQ(rows, (std::vector<u32>{10, 11, 1012, 13, 14, 1015}));
  EXPECT_EQ(psp_load_float(piece(0) + 16), 22.0f);  // row 11 times the size 2
  EXPECT_EQ(psp_load_float(piece(0) + 20), 2.0f);   // timer 1 times 2
  EXPECT_EQ(psp_load_float(piece(0) + 28), 0.0f);   // w kept
  // The scratch step reads its opacity two rows on too; the offset's w is not scaled.
  kind(14, 1, 100, 10, 5, KEY_SCRATCH, 0x09c72040);
  psp_store_u16(piece(0) + 2, 0);
  psp_store_float(piece(0) + 28, 7.0f);
  update();
  EXPECT_EQ(rows, (std::vector<u32>{10, 11, 1012}));
  kind(14, 1, 100, 10, 5, KEY_OFFSET, 0x09c72040);
  psp_store_u16(piece(0) + 2, 0);
  update();
  EXPECT_EQ(psp_load_float(piece(0) + 28), 7.0f);
  // Kind 12 restarts its row at every piece.
  kind(12, 2, 100, 20, 5, KEY_PLAIN, 0x09c72040);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 0);
  update();
  EXPECT_EQ(rows, (std::vector<u32>{20, 1021, 20, 1021}));
  // The other first-row kinds restart too; a kind that is not one keeps its row.
  struct Restart {
    u32 kind;
    std::vector<u32> rows;
  };
  const Restart restarts[] = {{39, {20, 1021, 20, 1021}}, {38, {20, 1021, 20, 1021}}, {11, {20, 1021, 20, 1021}},
                              {6, {20, 1021, 20, 1021}},  {9, {20, 1021, 22, 1023}},  {10, {20, 1021, 22, 1023}}};
  for (const Restart& r : restarts) {
    SCOPED_TRACE(r.kind);
    kind(r.kind, 2, 100, 20, 5, KEY_PLAIN, 0x09c72040);
    for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 0);
    update();
    EXPECT_EQ(rows, r.rows);
  }
  // Kind 36 too, from its own first row.
  kind(36, 2, 100, 30, 5, KEY_PLAIN, 0x09c72040);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 0);
  update();
  EXPECT_EQ(rows, (std::vector<u32>{30, 1031, 30, 1031}));
}

TEST_F(Class0dUpdateTest, FixedSpansByKind) {
  struct Case {
    u32 kind, span;
  };
  const Case cases[] = {{36, 10}, {34, 14}, {13, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kind(c.kind, 1, 100, 0, 0, KEY_PLAIN, 0x09c72040);
    psp_store_u32(OWNER + 4, 1);
    psp_store_u32(OBJECT + 12, OWNER);
    fake_fn(eb::actor_joint_plus208::address, [] { guest_regs.r[R_V0] = JOINT; });
    psp_store_u16(piece(0) + 2, c.span - 1);
    update();
    EXPECT_FALSE(hidden(0));
    update();
    EXPECT_TRUE(hidden(0));
  }
}

TEST_F(Class0dUpdateTest, KindThirteenAttachesToJointTwo) {
  kind(13, 2, 100, 0, 0, KEY_PLAIN, 0x09c72040);
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u32(OWNER + 4, 1);
  psp_store_float(OWNER + 716, 9.0f);
  fake_fn(eb::actor_joint_plus208::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = JOINT;
  });
  struct Case {
    f32 m02, m22;
    u32 heading;
  };
  const Case cases[] = {{1.0f, 0.0f, 0x6000}, {-1.0f, -0.0f, 0xE000}, {0.0f, 1.0f, 0x2001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    psp_store_float(JOINT + 8, c.m02);
    psp_store_float(JOINT + 40, c.m22);
    psp_store_float(JOINT + 48, 5.0f);
    psp_store_float(JOINT + 56, 6.0f);
    for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 0);
    update();
    EXPECT_EQ(psp_load_u16(piece(0) + 56), c.heading);
    EXPECT_EQ(psp_load_float(piece(0) + 16), 5.0f);
    EXPECT_EQ(psp_load_float(piece(0) + 20), 9.0f);
    EXPECT_EQ(psp_load_float(piece(0) + 24), 6.0f);
  }
  // An owner without bit 0 of +4: the piece stops, and from the next update so does the loop.
  psp_store_u32(OWNER + 4, 0);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i) + 2, 0);
  psp_store_u16(piece(1) + 2, 5);
  update();
  EXPECT_EQ(psp_load_u16(piece(0)), 255u);
  EXPECT_TRUE(hidden(0));
  EXPECT_FALSE(hidden(1));
  psp_store_u32(slot(1) + 4, 3);
  update();
  EXPECT_EQ(psp_load_u16(piece(1) + 2), 6u);  // not stepped
  EXPECT_FALSE(hidden(1));
}

TEST_F(Class0dUpdateTest, PlacementsPutTheNode) {
  struct Case {
    u32 place, kind, yaw, state;
    std::vector<f32> node;
    f32 tol;
  };
  // The piece offset is (1, 2, 3, 4); the position (100, 200, 300, 1).
  const Case cases[] = {
      {0x09c71ca8, 5, 0, 0, {101, 202, 323, 4}, 1e-4f},
      {0x09c71ca8, 5, 0x4000, 0, {123, 202, 299, 4}, 1e-3f},
      {0x09c71d64, 5, 0, 0, {101, 202, 303, 4}, 1e-4f},
      {0x09c72040, 5, 0, 0, {100, 200, 300, 1}, 1e-4f},
      {0x09c72120, 5, 0, 0, {100, 200, 300, 1}, 1e-4f},
      {0x09c72134, 5, 0, 0, {1, 4, 3, 4}, 1e-4f},
      {0x09c72264, 5, 0, 1, {99, 202, 303, 4}, 1e-4f},
      {0x09c72264, 5, 0, 0, {101, 202, 303, 4}, 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    kind(c.kind, 1, 100, 0, 0, KEY_PLAIN, c.place);
    psp_store_u16(OBJECT + 58, c.yaw);
    psp_store_u16(piece(0), c.state);
    psp_store_u16(piece(0) + 2, 0);
    for (u32 k = 0; k < 4; ++k) psp_store_float(piece(0) + 16 + 4 * k, 1.0f + k);
    for (u32 k = 0; k < 4; ++k) psp_store_float(slot(0) + 16 + 4 * k, -9.0f);  // not the last case's node
    update();
    const std::vector<f32> n = node(0);
    for (u32 k = 0; k < 4; ++k) EXPECT_NEAR(n[k], c.node[k], c.tol) << k;
    EXPECT_FALSE(hidden(0));
  }
}

TEST_F(Class0dUpdateTest, SpinRingColumnAndCamera) {
  // Spin wraps; the ring spaces kind 19's pieces by an eighth of a turn.
  kind(19, 2, 100, 0, 0, KEY_PLAIN, 0x09c71ea4);
  for (u32 i = 0; i < 2; ++i) {
    psp_store_u16(piece(i) + 2, 0);
    psp_store_u16(piece(i) + 58, 0xFFF0);
    psp_store_u16(piece(i) + 60, 0x20);
    for (u32 k = 0; k < 4; ++k) psp_store_float(piece(i) + 16 + 4 * k, k == 2 ? 10.0f : 0.0f);
  }
  update();
  EXPECT_EQ(psp_load_u16(piece(0) + 58), 0x0010u);
  EXPECT_NEAR(node(0)[2], 310.0f, 1e-4f);
  EXPECT_NEAR(node(1)[0], 100.0f + 10.0f * std::sin(3.14159265f / 4), 1e-3f);
  EXPECT_NEAR(node(1)[2], 300.0f + 10.0f * std::cos(3.14159265f / 4), 1e-3f);
  // The column rises from its third frame by its state's speed.
  kind(5, 2, 100, 0, 0, KEY_PLAIN, 0x09c72160);
  psp_store_u16(piece(0), 0);
  psp_store_u16(piece(1), 1);
  for (u32 i = 0; i < 2; ++i) {
    psp_store_u16(piece(i) + 2, 0);
    psp_store_float(piece(i) + 20, 0.0f);
  }
  const f32 rises[] = {0.0f, 0.0f, 33.3f, 66.6f};
  for (f32 r : rises) {
    update();
    EXPECT_NEAR(psp_load_float(piece(0) + 20), r, 1e-3f);
    EXPECT_EQ(psp_load_float(piece(1) + 20), 0.0f);
  }
  // States 2 to 4 rise at their own speeds; a state past 4 does not rise.
  kind(5, 4, 100, 0, 0, KEY_PLAIN, 0x09c72160);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(piece(i), 2 + i);
    psp_store_u16(piece(i) + 2, 0);
    psp_store_float(piece(i) + 20, 0.0f);
  }
  const f32 speeds[] = {25.0f, 18.7f, 12.5f, 0.0f};
  for (u32 n = 0; n < 4; ++n) update();
  for (u32 i = 0; i < 4; ++i) EXPECT_NEAR(psp_load_float(piece(i) + 20), 2 * speeds[i], 1e-3f) << i;
  // Toward the camera: its depth axis is the third column of the matrix at +3200.
  psp_store_float(CAMERA + 3200 + 8, 0.0f);
  psp_store_float(CAMERA + 3216 + 8, 0.6f);
  psp_store_float(CAMERA + 3232 + 8, 0.8f);
  struct Case {
    u32 owner, owner_kind, flags;
    f32 d;
  };
  const Case cases[] = {{OWNER, 8, 1, 60.0f}, {OWNER, 8, 3, 30.0f}, {OWNER, 7, 1, 30.0f}, {0, 8, 1, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    kind(5, 1, 100, 0, 0, KEY_PLAIN, 0x09c72054);
    psp_store_u32(OBJECT + 12, c.owner);
    psp_store_u8(OWNER + 488, c.owner_kind);
    psp_store_u32(OBJECT + 72, c.flags);
    psp_store_u16(piece(0) + 2, 0);
    update();
    EXPECT_EQ(node(0), (std::vector<f32>{100.0f, 200.0f + c.d * 0.6f, 300.0f + c.d * 0.8f, 0.0f}));
  }
  // The rotated placement pushes 35 toward the camera when the tag's bit 1 is set.
  kind(5, 1, 100, 0, 0, KEY_PLAIN, 0x09c71d64);
  psp_store_u16(OBJECT + 736, 2);
  psp_store_u16(OBJECT + 58, 0);
  psp_store_u16(piece(0) + 2, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_float(piece(0) + 16 + 4 * k, 0.0f);
  psp_store_float(CAMERA + 3200 + 56, 0.5f);  // the fourth row's: never pushed into w
  update();
  EXPECT_EQ(node(0)[1], 200.0f + 35.0f * 0.6f);
  EXPECT_EQ(node(0)[3], 0.0f);
  // The heading placement turns the scratch vector (row 1 at timer 1, times the size).
  kind(5, 1, 100, 0, 0, KEY_SCRATCH, 0x09c71f70);
  psp_store_u16(piece(0) + 2, 0);
  psp_store_u16(piece(0) + 56, 0x8000);
  psp_store_u16(piece(0) + 58, 0x0100);
  psp_store_u16(piece(0) + 60, 0x0020);
  update();
  EXPECT_EQ(psp_load_u16(piece(0) + 58), 0x0120u);  // the heading placement spins the piece too
  EXPECT_NEAR(node(0)[0], 100.0f - 2.0f, 1e-4f);
  EXPECT_EQ(node(0)[1], 200.0f + 2.0f);
}

TEST_F(Class0dUpdateTest, SpinningKindsTurnAndSlotlessPiecesStayOut) {
  kind(21, 1, 100, 0, 0, KEY_PLAIN, 0x09c72040);
  psp_store_u16(0x09CEAB40, 30);
  psp_store_u16(OBJECT + 58, 0xFFF0);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 58), (0xFFF0u + 182u) & 0xFFFF);
  psp_store_u32(piece(0) + 64, 0);
  psp_store_float(piece(0) + 52, 9.0f);
  update();
  EXPECT_EQ(psp_load_float(piece(0) + 52), 0.01f);  // stepped: the opacity of row 1
  EXPECT_EQ(node(0), (std::vector<f32>{100, 200, 300, 1}));  // from the update before
}

}  // namespace
