// Motion start: the blend, start-frame, hold, redirect and per-kind rules of actor_set_motion and
// the plain layer start of actor_set_layer_motion.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the two motion starters against an actor laid out by hand in guest memory. The fixture
// links the actor to a faked data lookup and a one-layer setup, each test writes the 8-byte motion
// records it needs, and the routine's effect is read back twice: from the per-layer fields stored
// in the actor and from the logged arguments of the faked layer start. An expected motion id is
// 1000 + 200 * layer + the record's number. Actor memory persists between calls within a test, so
// cases rewrite what an earlier call changed.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 MOTION_DATA = 0x08F00100;
constexpr u32 TABLE = 0x08C20000;
// Number 77 on layer 0 gives this id, so a test reaches the empty lookup simply by using that
// number in a record.
constexpr u32 NO_DATA_ID = 1077;  // the class has no data for this id

// The defaulted comparison lets a whole list of starts be checked in one EXPECT_EQ, which covers
// count, order and arguments together.
struct Start {
  u32 data, start, half_blend, layer;
  bool operator==(const Start&) const = default;
};

class ActorMotionTest : public TaskCoreTest {
 protected:
  // The lookup is found through the actor: its first word points to VT, and the word at VT + 32 is
  // the address called. The layer count at +418 starts at 1, and tests that need other layers
  // overwrite it.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 32, MOTION_DATA);
    psp_store_u32(ACTOR + 1600, TABLE);
    psp_store_u16(ACTOR + 418, 1);
    fake_logged(MOTION_DATA, "motion_data", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      // The result carries the id in its low part, so the data address seen by a start proves
      // which id was looked up: 1007 gives 0x09000000 + 1007.
      kit::reg(R_V0) = kit::reg(R_A1) == NO_DATA_ID ? 0 : 0x09000000 + kit::reg(R_A1);
    });
    fake_logged(eb::anim_layer_motion_start::address, "start", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR + 128); });
    fake_fn(eb::model_object_animate::address, [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  }
  // Only the low byte of a byte field is stored, so negative values are passed as two's
  // complement: 0xFB is a blend of -5, and 0xFD a next blend of -3.
  static void set_record(u32 table, u32 i, u32 number, u32 layer, u32 hold, u32 redirect, u32 start, u32 blend,
                         u32 next) {
    const u32 r = table + 8 * i;
    psp_store_u8(r, number);
    psp_store_u8(r + 1, layer);
    psp_store_u8(r + 2, hold);
    psp_store_u8(r + 3, redirect);
    psp_store_u16(r + 4, start);
    psp_store_u8(r + 6, blend);
    psp_store_u8(r + 7, next);
  }
  void set_motion(u32 index, u32 blend, u32 start) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    reg(R_A2) = blend;
    reg(R_A3) = start;
    run(gt::actor_set_motion::address);
  }
  // The id, start frame and half blend are three runs of 16-bit values, two bytes per layer.
  // Negative values therefore read back zero-extended, -2 as 0xFFFE.
  static u32 id(u32 layer) { return psp_load_u16(ACTOR + 804 + 2 * layer); }
  static u32 start(u32 layer) { return psp_load_u16(ACTOR + 812 + 2 * layer); }
  static u32 half(u32 layer) { return psp_load_u16(ACTOR + 820 + 2 * layer); }
  std::vector<u32> asked() const { return args_of(MOTION_DATA, 1); }
  // The layer motions started (a1-a3, t0 of each start), in order.
  std::vector<Start> starts() const {
    std::vector<Start> out;
    for (const guest_call& c : calls_of(eb::anim_layer_motion_start::address)) {
      out.push_back({c.arg(1), c.arg(2), c.arg(3), c.arg(4)});
    }
    return out;
  }
};

// The next blend and the flag word are preset to nonzero values so that a stray write to either
// would show.
TEST_F(ActorMotionTest, NoTableIgnoresTheCall) {
  psp_store_u32(ACTOR + 1600, 0);
  psp_store_u32(ACTOR + 1592, 1);
  psp_store_u16(ACTOR + 1596, 0x1234);
  set_motion(0, 4, 4);
  EXPECT_EQ(psp_load_u16(ACTOR + 1596), 0x1234u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 1u);
  EXPECT_TRUE(asked().empty());
}

// The next blend byte is sign-extended when stored: 0xFD becomes 0xFFFD, even though no layer is
// touched.
TEST_F(ActorMotionTest, NoLayersChangesOnlyTheNextBlend) {
  psp_store_u16(ACTOR + 418, 0);
  set_record(TABLE, 2, 7, 0xFF, 0, 0, 0, 4, 0xFD);
  set_motion(2, 0, 0);
  EXPECT_EQ(psp_load_u16(ACTOR + 1596), 0xFFFDu);
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(id(0), 0u);
}

// One layer: the blend and start frame by the caller, the record, the next blend, the current
// motion and the layer's flags.
TEST_F(ActorMotionTest, BlendAndStartFrameRules) {
  struct Case {
    const char* what;
    u32 current, layer_flags, next_blend;
    u32 record_start, record_blend;
    u32 blend, start_frame;  // the caller's
    u32 want_start, want_half;
  };
  // The stored blend is half the chosen one, truncated toward zero: 5 gives 2, and 0xFB, meaning
  // -5, gives -2 or 0xFFFE. In the restart rows the current id equals the new 1007; flag value 2
  // drops the blend, while 3 and 0 keep 8 / 2 = 4.
  const Case cases[] = {
      {"caller's values win", 1003, 0, 0, 30, 8, 5, 9, 9, 2},
      {"record's values when zero", 1003, 0, 0, 30, 0xFB, 0, 0, 30, 0xFFFE},
      {"next blend when the record has none", 1003, 0, 6, 0xFFFF, 0, 0, 0, 0xFFFF, 3},
      {"nothing playing: no blend", 0, 0, 6, 30, 8, 8, 0, 30, 0},
      {"looping restart: no blend", 1007, 2, 0, 0, 8, 0, 0, 0, 0},
      {"restart just started: blend", 1007, 3, 0, 0, 8, 0, 0, 0, 4},
      {"restart not looping: blend", 1007, 0, 0, 0, 8, 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the starts logged by the previous case, since starts() returns the whole log and
    // exactly one entry is expected.
    forget(eb::anim_layer_motion_start::address);
    psp_store_u16(ACTOR + 804, c.current);
    psp_store_u16(ACTOR + 188, c.layer_flags);
    psp_store_u16(ACTOR + 1596, c.next_blend);
    set_record(TABLE, 1, 7, 0xFF, 0, 0, c.record_start, c.record_blend, 2);
    set_record(TABLE, 3, 9, 0xFF, 0, 0, 0, 0, 0);  // the record of the current 1003: no hold
    set_motion(1, c.blend, c.start_frame);
    EXPECT_EQ(id(0), 1007u);
    EXPECT_EQ(start(0), c.want_start);
    EXPECT_EQ(half(0), c.want_half);
    // The actor keeps the half blend in 16 bits but the start receives a full register, so 0xFFFE
    // must arrive as 0xFFFFFFFE.
    EXPECT_EQ(starts(), (std::vector<Start>{{0x09000000 + 1007, c.want_start, kit::sext16(c.want_half), 0}}));
    EXPECT_EQ(psp_load_u16(ACTOR + 1596), 2u);
  }
}

TEST_F(ActorMotionTest, LayerSelectorPicksLayers) {
  psp_store_u16(ACTOR + 418, 3);
  struct Case {
    u32 selector;
    std::vector<u32> ids;
  };
  // With three layers, selectors 1 and 2 pick that single layer, while 3, which names no existing
  // layer, acts like 0xFF and picks all three.
  const Case cases[] = {{1, {0, 1205, 0}}, {0xFF, {1005, 1205, 1405}}, {3, {1005, 1205, 1405}}, {2, {0, 0, 1405}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // Slot 3 is cleared as well, because the last check uses it to show that nothing is written
    // past the layer count.
    for (u32 l = 0; l < 4; ++l) psp_store_u16(ACTOR + 804 + 2 * l, 0);
    set_record(TABLE, 0, 5, c.selector, 0, 0, 0, 0, 0);
    set_motion(0, 0, 0);
    EXPECT_EQ((std::vector<u32>{id(0), id(1), id(2)}), c.ids);
    EXPECT_EQ(id(3), 0u);
  }
}

// Record 1 asks for start 50 and blend 6, but the held motion's entry replaces both: start -16,
// and the pending next blend 10 halved to 5. Layer 1 still changes to its own id 1207, yet with
// these replaced values.
TEST_F(ActorMotionTest, HoldKeepsTheCurrentMotionForLaterLayersToo) {
  psp_store_u16(ACTOR + 418, 2);
  psp_store_u16(ACTOR + 804, 1004);  // layer 0 plays record 4's motion 4
  psp_store_u16(ACTOR + 806, 0);
  psp_store_u16(ACTOR + 1596, 10);
  set_record(TABLE, 4, 4, 0xFF, 2, 0, 0, 0, 0);  // hold entry 2
  // Hold entries are 4 bytes: number, blend, then a 16-bit start frame. Entry 2 thus lies at +8,
  // and its number 4 has to match the motion being held.
  psp_store_u8(MOTION_HOLDS + 8, 4);
  psp_store_u8(MOTION_HOLDS + 9, 0);       // blend from the next blend
  psp_store_u16(MOTION_HOLDS + 10, 0xFFF0);  // start -16
  set_record(TABLE, 1, 7, 0xFF, 0, 0, 50, 6, 0);
  psp_store_u16(ACTOR + 1200 - 0, 0);
  // Layer 1 shares the start frame and blend the hold gave layer 0.
  psp_store_u16(ACTOR + 806, 1201);
  set_record(TABLE, 201, 1, 0xFF, 0, 0, 0, 0, 0);
  set_motion(1, 0, 0);
  EXPECT_EQ(id(0), 1004u);
  EXPECT_EQ(start(0), 0xFFF0u);
  EXPECT_EQ(half(0), 5u);
  EXPECT_EQ(id(1), 1207u);
  EXPECT_EQ(start(1), 0xFFF0u);
  EXPECT_EQ(half(1), 5u);
  // A looping held motion restarts without blend; a hold entry for another number does nothing.
  psp_store_u16(ACTOR + 418, 1);
  psp_store_u16(ACTOR + 188, 2);
  psp_store_u8(MOTION_HOLDS + 9, 8);
  set_motion(1, 0, 0);
  EXPECT_EQ(id(0), 1004u);
  EXPECT_EQ(half(0), 0u);
  psp_store_u16(ACTOR + 188, 0);
  // The entry now names 5 while layer 0 still plays 4, so the hold lapses and record 1's own
  // values return: start 50 and blend 6 / 2 = 3.
  psp_store_u8(MOTION_HOLDS + 8, 5);
  set_motion(1, 0, 0);
  EXPECT_EQ(id(0), 1007u);
  EXPECT_EQ(start(0), 50u);
  EXPECT_EQ(half(0), 3u);
}

// Bit 0 of the word at +1592 arms the redirect and is cleared by the call whether or not the
// record names one; bit 7 is set to show that other bits survive.
TEST_F(ActorMotionTest, RedirectIsOneShot) {
  psp_store_u16(ACTOR + 804, 1001);
  set_record(TABLE, 1, 9, 0xFF, 0, 0, 0, 0, 0);
  set_record(TABLE, 2, 3, 0xFF, 0, 0, 0, 0, 0);
  set_record(DEFAULT_MOTION_TABLE, 5, 6, 0xFF, 0, 0, 0, 0, 4);
  psp_store_u32(ACTOR + 1592, 0x81);
  set_motion(2, 0, 0);  // record 2 names no redirect: the flag goes, the table stays
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x80u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1600), TABLE);
  EXPECT_EQ(id(0), 1003u);
  psp_store_u8(TABLE + 8 * 2 + 3, 5);
  set_motion(2, 0, 0);  // no flag: the redirect byte is not read
  EXPECT_EQ(id(0), 1003u);
  // Armed again, the redirect byte 5 now selects record 5 of the default table. Its number 6 gives
  // 1006, its next blend 4 is stored, and the actor stays on that table.
  psp_store_u32(ACTOR + 1592, 1);
  set_motion(2, 0, 0);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1600), DEFAULT_MOTION_TABLE);
  EXPECT_EQ(id(0), 1006u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1596), 4u);
}

// The layer fields are written even though the lookup returns 0, so they alone do not prove that a
// motion was started.
TEST_F(ActorMotionTest, MissingDataUpdatesTheLayerButStartsNothing) {
  psp_store_u16(ACTOR + 804, 1001);
  set_record(TABLE, 0, 77, 0xFF, 0, 0, 12, 4, 0);
  set_motion(0, 0, 0);
  EXPECT_EQ(id(0), NO_DATA_ID);
  EXPECT_EQ(start(0), 12u);
  EXPECT_EQ(half(0), 2u);
  EXPECT_EQ(asked(), std::vector<u32>{NO_DATA_ID});
  EXPECT_TRUE(starts().empty());
}

TEST_F(ActorMotionTest, KindsWithPreApplyOncePerBlendedLayer) {
  psp_store_u16(ACTOR + 418, 3);
  psp_store_u32(ACTOR + 400, 0x08C40000);  // jointed: the layers are applied
  set_record(TABLE, 0, 5, 0xFF, 0, 0, 0, 4, 0);
  // Kinds 58 and 72 animate the model once for each of the two blending layers; 57 is the contrast
  // case and expects no call.
  for (u32 kind : {58u, 72u, 57u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u16(ACTOR + 804, 1001);  // layers 0 and 1 blend, layer 2 (nothing playing) does not
    psp_store_u16(ACTOR + 806, 1201);
    psp_store_u16(ACTOR + 808, 0);
    const u32 before = calls(eb::model_object_animate::address);
    set_motion(0, 0, 0);
    EXPECT_EQ(calls(eb::model_object_animate::address) - before, kind == 57 ? 0u : 2u);
  }
}

TEST_F(ActorMotionTest, LayerMotionStartsOnOneLayer) {
  struct Case {
    u32 current, id, blend, start, layer, want_half;
  };
  // The rows cover a negative blend (-5 halves to -2), a restart of the same id, a layer with
  // nothing playing, and a plain change (5 halves to 2). The middle two start without blend.
  const Case cases[] = {{1201, 1203, 0xFFFFFFFB, 7, 1, 0xFFFE}, {1203, 1203, 6, 7, 1, 0},
                        {0, 1405, 6, 3, 2, 0}, {1001, 1005, 5, 0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    forget(eb::anim_layer_motion_start::address);
    psp_store_u16(ACTOR + 804 + 2 * c.layer, c.current);
    // An arbitrary marker: this routine must leave the next blend alone, unlike actor_set_motion,
    // which replaces it from the record.
    psp_store_u16(ACTOR + 1596, 0x4444);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.id;
    reg(R_A2) = c.blend;
    reg(R_A3) = c.start;
    reg(R_T0) = c.layer;
    run(gt::actor_set_layer_motion::address);
    EXPECT_EQ(id(c.layer), c.id);
    EXPECT_EQ(half(c.layer), c.want_half);
    EXPECT_EQ(start(c.layer), c.start);
    EXPECT_EQ(starts(), (std::vector<Start>{{0x09000000 + c.id, c.start, kit::sext16(c.want_half), c.layer}}));
    EXPECT_EQ(psp_load_u16(ACTOR + 1596), 0x4444u);
  }
}

}  // namespace
