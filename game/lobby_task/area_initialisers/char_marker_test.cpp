// The lobby character marker: its destructor, spawner, start with and without a node, the
// per-frame follow with its distance classes and blink, the queue's alpha and depth tests and
// the draw's GE words.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_char_marker.h"
#include "game_records/lobby_task/lobby_marker_vertex.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 CHARACTER = 0x08DA0000;
constexpr u32 VTABLE_COPY = 0x08DB0000;
constexpr u32 OLD_TAIL = 0x08DC0000;
constexpr u32 REGISTRY = 0x08DD0000;
constexpr u32 PACK = 0x08DE0000;
constexpr u32 GRAPHICS = 0x08DF0000;

// Starts each test with a marker that is already running: owner, node and drawn flag are set and
// the character wants its mark. Tests then change only the field they are about. The methods take
// their arguments in guest registers, so a0 is loaded before a run, and results are read back from
// guest memory.
class CharMarkerTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the stores below replace parts of the pattern the
    // object is filled with. Fields left alone keep 0x77770000 plus their offset, which later
    // tests use to detect stray writes.
    SceneObjectTest::SetUp();
    // Three different handler values, so that a test can tell which state record was copied into
    // the object.
    put_handler(CHAR_MARKER_NO_NODE_STATE, 0x1000);
    put_handler(CHAR_MARKER_RUN_STATE, 0x2000);
    put_handler(CHAR_MARKER_HIDDEN_STATE, 0x3000);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x2C000123);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, CHARACTER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, NODE);
    // 0x10 is the drawn flag and 0x01 an unrelated bit that has to survive both setting and
    // clearing it.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u16(OBJECT + LOBBY_CHAR_MARKER_BLINK, 0);
    psp_store_u8(CHARACTER + LOBBY_CHARACTER_NEW_TALK_MARK, 1);
    psp_store_u8(CHARACTER + LOBBY_CHARACTER_ALPHA, 0xA0);
    // Kind 2 with talk id 4 gets no extra height, since the raise needs kind 1 as well as talk id
    // 4 or 5.
    psp_store_u8(CHARACTER + LOBBY_CHARACTER_KIND, 2);
    psp_store_u8(CHARACTER + LOBBY_CHARACTER_TALK_ID, 4);
    psp_store_float(CHARACTER + LOBBY_CHARACTER_POSITION, 100.0f);
    psp_store_float(CHARACTER + LOBBY_CHARACTER_POSITION + 4, 10.0f);
    psp_store_float(CHARACTER + LOBBY_CHARACTER_POSITION + 8, 20.0f);
    psp_store_u32(CHARACTER + LOBBY_CHARACTER_POSITION_W, 0x3F800000);
    // Every kind gets its own height, 30 for kind 0 up to 35 for kind 5, so a wrong table index
    // shows in the node's y.
    for (u32 k = 0; k < 6; ++k) psp_store_float(CHAR_MARKER_HEIGHTS + 4 * k, 30.0f + k);
    psp_store_float(CHAR_MARKER_NEAR, 100.0f);
    psp_store_float(CHAR_MARKER_FAR, 1000.0f);
    // Bit 0 of the index picks the x side and bit 1 the y side, giving corners (-4,-8), (4,-8),
    // (-4,8), (4,8): the zigzag order a four-vertex triangle strip needs to cover the quad.
    for (u32 i = 0; i < 4; ++i) {
      const u32 t = CHAR_MARKER_VERTICES + LOBBY_MARKER_VERTEX_SIZE * i;
      psp_store_float(t + LOBBY_MARKER_VERTEX_X, i & 1 ? 4.0f : -4.0f);
      psp_store_float(t + LOBBY_MARKER_VERTEX_Y, i & 2 ? 8.0f : -8.0f);
      psp_store_float(t + LOBBY_MARKER_VERTEX_Z, 2.0f);
    }
    // With this camera the turns leave offsets as they are and the view depth is -z, so expected
    // positions can be added up by hand.
    plain_camera();
  }
  // The character's z that puts the marker at view depth D (the offset adds 80).
  static void depth(f32 d) { psp_store_float(CHARACTER + LOBBY_CHARACTER_POSITION + 8, d - 80.0f); }
  void update() {
    reg(R_A0) = OBJECT;
    run(lt::char_marker_update::address);
  }
};

// The flag counts as a signed 16-bit value: 0x8000 and 0xFFFF are negative and delete nothing,
// while 0x10001 is cut to 1 and deletes.
TEST_F(CharMarkerTest, DestroyInstallsItsTableAndDeletesOnlyForAPositiveFlag) {
  std::vector<u32> seen;
  // Records the table pointer at the moment the base destructor runs, which proves the class's own
  // table is stored before that call. The base destructor gets flag 0 whatever the caller passed,
  // as deletion is a separate call.
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
    seen.push_back(word(MANAGED_OBJECT_VTABLE));
  });
  fake_fn(gs::managed_object_delete::address, [] {});
  struct Case {
    u32 flag;
    u32 deletes;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{0x8000, 0}, Case{0x10001, 1}, Case{0xFFFF, 0}}) {
    SCOPED_TRACE(c.flag);
    const u32 before = calls(gs::managed_object_delete::address);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(lt::char_marker_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(calls(gs::managed_object_delete::address) - before, c.deletes);
  }
  EXPECT_EQ(seen, std::vector<u32>(5, CHAR_MARKER_VTABLE));
  // A null object returns null without reaching the base destructor, so the list of seen tables
  // stays at five even though the flag asks for deletion.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(lt::char_marker_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CharMarkerTest, SpawnAppendsAMarkerThatFollowsTheCharacter) {
  fake_factory(gs::new_managed_class2c::address, OBJECT);
  // An empty list first: the new object becomes the tail with no neighbours. The second spawn
  // below then finds an existing tail and has to link both ways.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0x7777);  // the new object's leftover
  reg(R_A0) = CHARACTER;
  run(lt::char_marker_spawn::address);
  EXPECT_EQ(inits(), std::vector<u32>{OBJECT});
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), CHARACTER);
  EXPECT_EQ(word(MANAGED_OBJECT_PREV), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE) << "no node is attached by the spawner";
  EXPECT_TRUE(slot_requests().empty());

  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
  run(lt::char_marker_spawn::address);
  EXPECT_EQ(word(MANAGED_OBJECT_PREV), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + MANAGED_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
}

TEST_F(CharMarkerTest, SpawnWithAFullHeapDoesNothingMore) {
  fake_factory(gs::new_managed_class2c::address, 0);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 7);
  reg(R_A0) = CHARACTER;
  run(lt::char_marker_spawn::address);
  // The allocation is tried once; its null result skips the init, the owner store and the append,
  // so the manager's count stays at 7.
  EXPECT_EQ(made, 1u);
  EXPECT_TRUE(inits().empty());
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 7u);
}

TEST_F(CharMarkerTest, StartAttachesANodeAndRuns) {
  // The start hook is called through the object's own table, so a table has to be in place before
  // the method runs.
  install_vtable(VTABLE_COPY);
  // Clears the drawn bit that the set-up put in, so the 0x11 expected below can only come from the
  // start method.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
  psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, 0);
  slot_result = NODE;
  reg(R_A0) = OBJECT;
  run(lt::char_marker_start::address);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  // The tag is the class code, 0x2C, taken from the object id 0x2C000123.
  EXPECT_EQ(slot_requests()[0].tag, 0x2Cu);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE);
  EXPECT_EQ(byte(MANAGED_OBJECT_SLOT_COUNT), 1u);
  EXPECT_EQ(owners(), (std::vector<std::pair<u32, u32>>{{NODE, OBJECT}}));
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(hooks(), std::vector<u32>{OBJECT});
  EXPECT_TRUE(handler_is(CHAR_MARKER_RUN_STATE));
}

TEST_F(CharMarkerTest, StartWithoutANodeStoresTheNoNodeRecordOnly) {
  install_vtable(VTABLE_COPY);
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
  psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, 0);
  slot_result = 0;
  reg(R_A0) = OBJECT;
  run(lt::char_marker_start::address);
  // The allocator's null is stored before it is tested, so it replaces the node from the set-up;
  // slot count, flags, owner and hook are left untouched.
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), 0u);
  EXPECT_EQ(byte(MANAGED_OBJECT_SLOT_COUNT), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 1u);
  EXPECT_TRUE(hooks().empty());
  EXPECT_TRUE(owners().empty());
  EXPECT_TRUE(handler_is(CHAR_MARKER_NO_NODE_STATE));
  // A record of three zero words leaves the handler in place.
  put_handler(CHAR_MARKER_NO_NODE_STATE, 0);
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x4400);
  reg(R_A0) = OBJECT;
  run(lt::char_marker_start::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x4400u);
}

TEST_F(CharMarkerTest, UpdateHidesTheMarkerOnceTheMarkIsGone) {
  psp_store_u8(CHARACTER + LOBBY_CHARACTER_NEW_TALK_MARK, 0);
  // The counter advances before the mark is tested, so it moves even in the frame that hides the
  // marker: (31 + 1) & 31 = 0.
  psp_store_u16(OBJECT + LOBBY_CHAR_MARKER_BLINK, 31);
  psp_store_u32(NODE + MANAGED_SLOT_POSITION, 0x12345678);
  update();
  EXPECT_EQ(half(LOBBY_CHAR_MARKER_BLINK), 0u) << "the blink counter wraps from 31 to 0";
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
  EXPECT_TRUE(handler_is(CHAR_MARKER_HIDDEN_STATE));
  // Hiding leaves before any position is computed, so the node keeps its old bits.
  EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION), 0x12345678u);
  EXPECT_EQ(byte(LOBBY_CHAR_MARKER_ALPHA), 0x60u) << "the alpha is not copied";
}

// The depth is measured with the unscaled offset, and the scale found from it then shrinks or
// stretches the x and z offsets but not the height. At depth 50 the scale is 0.625, so the node's
// x is 100 + 20 * 0.625 = 112.5 and its z is -30 + 80 * 0.625 = 20.
TEST_F(CharMarkerTest, UpdateScalesByDistanceClass) {
  struct Case {
    f32 d;
    u32 distance_class;
    f32 scale;
  };
  // Both limits compare with a strict less-than, so a depth equal to a limit falls in the next
  // range. Class 2 reaches a quarter of the way from near to far: 100 + 0.25 * 900 = 325, where
  // class 1 begins.
  const Case cases[] = {
      {50.0f, 2, 0.625f},   // 1 - (1 - 50/100) * 0.75
      {0.0f, 2, 0.25f},     // at the camera
      {100.0f, 2, 1.0f},    // at N: t = 0
      {300.0f, 2, 1.0f},    // t = 200/900 < 0.25
      {325.0f, 1, 1.0f},    // t = 0.25
      {1000.0f, 1, 1.0f},   // at F: 1 + (1 - 1) * 0.75
      {2000.0f, 1, 1.75f},  // 1 + (2 - 1) * 0.75
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    depth(c.d);
    // Restarting the counter makes each case run with blink 1, which is also why 1 is expected
    // after the loop.
    psp_store_u16(OBJECT + LOBBY_CHAR_MARKER_BLINK, 0);
    update();
    EXPECT_EQ(word(LOBBY_CHAR_MARKER_DISTANCE_CLASS), c.distance_class);
    EXPECT_FLOAT_EQ(fl(LOBBY_CHAR_MARKER_SCALE), c.scale);
    // Node: the character plus (20 s, H, 80 s); kind 2's height is 32.
    EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION), 100.0f + 20.0f * c.scale);
    EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION + 4), 10.0f + 32.0f);
    EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION + 8), c.d - 80.0f + 80.0f * c.scale);
    EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION + 12), 0x3F800000u);
  }
  EXPECT_EQ(half(LOBBY_CHAR_MARKER_BLINK), 1u);
  EXPECT_EQ(byte(LOBBY_CHAR_MARKER_ALPHA), 0xA0u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x7777004Cu) << "the handler is not touched while shown";
}

TEST_F(CharMarkerTest, UpdateNotANumberDepthTakesTheFarFormula) {
  // This element is added to the depth without a factor, so the whole sum becomes NaN. Both
  // less-than tests are then false and control drops to the last branch, which gives class 1 and a
  // NaN scale.
  psp_store_float(CAMERA + CAMERA_LOOK_AT + 56, std::numeric_limits<f32>::quiet_NaN());
  update();
  EXPECT_EQ(word(LOBBY_CHAR_MARKER_DISTANCE_CLASS), 1u);
  EXPECT_TRUE(std::isnan(fl(LOBBY_CHAR_MARKER_SCALE)));
}

TEST_F(CharMarkerTest, UpdateBlinkShrinksOnlyTheQuad) {
  depth(100.0f);  // scale 1
  struct Case {
    u32 before;
    f32 k;
  };
  // Bit 4 of the counter after its increment decides the size: 14 becomes 15 and stays full, 15
  // becomes 16 and shrinks to 0.8, 30 becomes 31 and is still small, 31 wraps to 0 and is full
  // again. That makes 16 frames of each size.
  for (const Case c : {Case{14, 1.0f}, Case{15, 0.8f}, Case{30, 0.8f}, Case{31, 1.0f}}) {
    SCOPED_TRACE(c.before);
    psp_store_u16(OBJECT + LOBBY_CHAR_MARKER_BLINK, c.before);
    update();
    // The node ignores the blink factor, so the quad shrinks around a fixed centre: a corner 4 to
    // the right moves from 124 to 123.2.
    EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION), 120.0f);
    for (u32 i = 0; i < 4; ++i) {
      const u32 v = OBJECT + LOBBY_CHAR_MARKER_VERTICES + LOBBY_MARKER_VERTEX_SIZE * i;
      EXPECT_FLOAT_EQ(psp_load_float(v + LOBBY_MARKER_VERTEX_X), 120.0f + (i & 1 ? 4.0f : -4.0f) * c.k);
      EXPECT_FLOAT_EQ(psp_load_float(v + LOBBY_MARKER_VERTEX_Y), 42.0f + (i & 2 ? 8.0f : -8.0f) * c.k);
      EXPECT_FLOAT_EQ(psp_load_float(v + LOBBY_MARKER_VERTEX_Z), 100.0f + 2.0f * c.k);
      EXPECT_EQ(psp_load_u8(v + LOBBY_MARKER_VERTEX_ALPHA), 0xA0u);
      // Only the alpha byte of the vertex colour is rewritten per frame, so the red byte still
      // holds the low byte of the fill pattern.
      EXPECT_EQ(psp_load_u8(v + LOBBY_MARKER_VERTEX_RED), (0x77770000u + LOBBY_CHAR_MARKER_VERTICES + 24 * i + 8) & 0xFF)
          << "the other colour bytes are kept";
      EXPECT_EQ(psp_load_u32(v + LOBBY_MARKER_VERTEX_U), 0x77770000u + LOBBY_CHAR_MARKER_VERTICES + 24 * i);
    }
    // Walks from the end of the fourth vertex to 16 bytes past the object and expects the
    // untouched pattern, which catches a vertex loop that runs too far.
    for (u32 a = LOBBY_CHAR_MARKER_VERTICES + 4 * LOBBY_MARKER_VERTEX_SIZE; a < LOBBY_CHAR_MARKER_SIZE + 16; a += 4)
      EXPECT_EQ(word(a), 0x77770000u + a) << "four vertices only";
  }
}

TEST_F(CharMarkerTest, UpdateRaisesTallCharactersThatTalk) {
  depth(100.0f);
  struct Case {
    u32 kind, talk;
    f32 height;
  };
  // Kind 1 has table height 31, and talk ids 4 and 5 add 70 to make 101. Ids 3 and 6 test both
  // sides of that pair, and kinds 0 and 5 show that the talk id alone raises nothing.
  for (const Case c : {Case{1, 4, 101.0f}, Case{1, 5, 101.0f}, Case{1, 3, 31.0f}, Case{1, 6, 31.0f}, Case{0, 4, 30.0f},
                       Case{5, 5, 35.0f}}) {
    SCOPED_TRACE(c.kind * 100 + c.talk);
    psp_store_u8(CHARACTER + LOBBY_CHARACTER_KIND, c.kind);
    psp_store_u8(CHARACTER + LOBBY_CHARACTER_TALK_ID, c.talk);
    update();
    EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION + 4), 10.0f + c.height);
  }
}

TEST_F(CharMarkerTest, UpdateTurnsOffsetsByTheCameraRows) {
  // A rows (camera to world): x -> -z, z -> x; B rows: x -> y.
  for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 0.0f);
  // Rows are 16 bytes apart, so +8 is row 0's z, +20 is row 1's y and +32 is row 2's x.
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 8, -1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 20, 1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 32, 1.0f);
  for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 4 * i, 0.0f);
  // The second matrix swaps x and y, which shows that the height is exempt from scaling before
  // this turn: the unscaled 32 ends up in the node's x. The vertices are turned by the first
  // matrix alone.
  psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 4, 1.0f);
  psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 16, 1.0f);
  psp_store_float(CAMERA + CAMERA_YAW_MATRIX + 40, 1.0f);
  // o = 20 A0 + 32 A1 + 80 A2 = (80, 32, -20); p.z = 20 - 20 = 0: d = 0, s = 0.25.
  update();
  EXPECT_FLOAT_EQ(fl(LOBBY_CHAR_MARKER_SCALE), 0.25f);
  // o' = (20, 32, -5); q = 20 B0 + 32 B1 - 5 B2 = (32, 20, -5).
  EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION), 132.0f);
  EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION + 4), 30.0f);
  EXPECT_FLOAT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION + 8), 15.0f);
  // Vertex 0: (-4, -8, 2) A = (2, -8, 4), times k = 0.25, plus the node.
  const u32 v = OBJECT + LOBBY_CHAR_MARKER_VERTICES;
  EXPECT_FLOAT_EQ(psp_load_float(v + LOBBY_MARKER_VERTEX_X), 132.5f);
  EXPECT_FLOAT_EQ(psp_load_float(v + LOBBY_MARKER_VERTEX_Y), 28.0f);
  EXPECT_FLOAT_EQ(psp_load_float(v + LOBBY_MARKER_VERTEX_Z), 16.0f);
}

TEST_F(CharMarkerTest, QueueNeedsAnAlphaAndADepthBeyondTen) {
  struct Case {
    u32 alpha;
    f32 z;
    bool queued;
  };
  // The limit is strict: at z 10 the view depth is exactly -10 and nothing is queued, while 10.5
  // passes. An alpha of 1 is enough, and an alpha of 0 stops the marker at any depth.
  for (const Case c : {Case{0, 50.0f, false}, Case{1, 10.0f, false}, Case{1, 10.5f, true}, Case{255, 9.0f, false},
                       Case{255, 400.0f, true}}) {
    SCOPED_TRACE(c.z);
    // Queued entries pile up across runs, so they are dropped before each case.
    forget_queued();
    psp_store_u8(OBJECT + LOBBY_CHAR_MARKER_ALPHA, c.alpha);
    psp_store_float(NODE + MANAGED_SLOT_POSITION + 8, c.z);  // view z = -z
    reg(R_A0) = OBJECT;
    run(lt::char_marker_queue::address);
    if (c.queued) {
      // The node is queued rather than the object, in pass 7, with a pointer to the node's
      // position as the sort point.
      EXPECT_EQ(queued(), (std::vector<Queued>{{7, NODE, NODE + MANAGED_SLOT_POSITION, 0}}));
    } else {
      EXPECT_TRUE(queued().empty());
    }
  }
}

TEST_F(CharMarkerTest, QueueUsesTheWholeDepthRow) {
  // Makes the view depth -x - 2y, so the x and y terms have to be counted: (0, 5.25) gives -10.5
  // and is queued, while (4, 3) gives exactly -10 and is not.
  psp_store_float(CAMERA + CAMERA_LOOK_AT + 8, -1.0f);
  psp_store_float(CAMERA + CAMERA_LOOK_AT + 24, -2.0f);
  psp_store_float(CAMERA + CAMERA_LOOK_AT + 40, 0.0f);
  psp_store_float(CAMERA + CAMERA_LOOK_AT + 56, 0.0f);
  psp_store_u8(OBJECT + LOBBY_CHAR_MARKER_ALPHA, 1);
  struct Case {
    f32 x, y;
    bool queued;
  };
  for (const Case c : {Case{10.5f, 0.0f, true}, Case{0.0f, 5.25f, true}, Case{0.0f, 5.0f, false}, Case{4.0f, 3.0f, false}}) {
    SCOPED_TRACE(c.x * 100 + c.y);
    forget_queued();
    psp_store_float(NODE + MANAGED_SLOT_POSITION, c.x);
    psp_store_float(NODE + MANAGED_SLOT_POSITION + 4, c.y);
    psp_store_float(NODE + MANAGED_SLOT_POSITION + 8, 0.0f);
    reg(R_A0) = OBJECT;
    run(lt::char_marker_queue::address);
    EXPECT_EQ(queued().size(), c.queued ? 1u : 0u);
  }
}

// Replaces the engine calls made by the draw with fakes that check their arguments, so the whole
// display list can be compared word for word.
class CharMarkerDrawTest : public CharMarkerTest {
 protected:
  void SetUp() override {
    CharMarkerTest::SetUp();
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GRAPHICS);
    fake_fn(eb::ge_load_world_matrix::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], RENDER_SYSTEM);
      // In a 4 by 4 matrix every fifth element lies on the diagonal, so this accepts the identity
      // only. It is needed because the vertices already hold world positions.
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(guest_regs.r[R_A1] + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
      ge_emit_marker(0x3A000000);
    });
    fake_fn(eb::res_registry_find::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], REGISTRY);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = PACK;
    });
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), GRAPHICS);
      EXPECT_EQ(reg(R_A1), PACK);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      const u32 r = reg(R_T1);
      // Fills the image record on the draw's stack: pixel address, format word, width 48, height
      // 100, palette address and palette format. The record is left unwritten when the image is
      // missing, since the draw may read it only after a non-zero result.
      if (found) {
        psp_store_u32(r, 0x09345678);
        psp_store_u32(r + 4, 4);
        psp_store_u16(r + 8, 48);
        psp_store_u16(r + 10, 100);
        psp_store_u32(r + 12, 0x09ABCDE0);
        psp_store_u32(r + 16, 2);
      }
      reg(R_V0) = found ? 1 : 0;
    });
    // Gives the smallest n with 2^n at least the value, up to 11: 48 gives 6 and 100 gives 7.
    fake_fn(eb::pow2_exponent_ceil::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], GRAPHICS);
      u32 n = 0;
      while ((1u << n) < guest_regs.r[R_A1] && n < 11) ++n;
      guest_regs.r[R_V0] = n;
    });
  }
  // Appends one word at the list cursor, so the faked matrix load leaves a trace and its place
  // among the other words is checked too.
  static void ge_emit_marker(u32 w) {
    const u32 c = psp_load_u32(GE_LIST_CURSOR_PTR);
    psp_store_u32(c, w);
    psp_store_u32(GE_LIST_CURSOR_PTR, c + 4);
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(lt::char_marker_draw::address);
  }
  // Read when the lookup fake runs, so a test can clear it after the set-up and before the draw.
  bool found = true;
};

TEST_F(CharMarkerDrawTest, DrawsTheQuadWithThePacksImage) {
  draw();
  const u32 v = OBJECT + LOBBY_CHAR_MARKER_VERTICES;
  // An address is split over two words: pixels 0x09345678 give the low 24 bits in 0xA0345678 and
  // the top byte 09 in 0xA8090030, whose low half is the width 48 (0x30). The palette address is
  // split the same way, and the size word packs the height's exponent 7 above the width's 6.
  EXPECT_EQ(ge(), (std::vector<u32>{
                      0xDBFF0006, 0x1F000000, 0x17000000, 0x21000001, 0xDF000032, 0xC7000101,
                      0x3A000000,                                     // the world matrix
                      0xC2000001, 0xC3000004, 0xA0345678, 0xA8090030,  // pixels, width 48
                      0xB8000706,                                     // 2^7 >= 100, 2^6 >= 48
                      0xC500FF02, 0xB0ABCDE0, 0xB1090000, 0xC4000020, 0xCB000000,
                      0x483F8000, 0x493F8000,
                      0x10000000 | ((v >> 8) & 0xFF0000), 0x01000000 | (v & 0xFFFFFF), 0x1200019F, 0x04040004,
                      0xC7000000, 0xDBFF8007}));
}

TEST_F(CharMarkerDrawTest, AMissingImageDrawsNothingButRestoresTheState) {
  found = false;
  draw();
  // The first six words and the matrix load come before the lookup and the last two come after its
  // branch, so these nine appear whether or not the image exists.
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0x1F000000, 0x17000000, 0x21000001, 0xDF000032, 0xC7000101,
                                    0x3A000000, 0xC7000000, 0xDBFF8007}));
}

}  // namespace
