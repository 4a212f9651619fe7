/*
 * Runs AttackEffect's frame-side methods by address against guest memory and checks what they call
 * and what they store. Callees outside the class, and its two draw routines, are replaced by
 * functions that log a name and argument registers, so a test sets memory and registers, runs one
 * method, then compares the log from take() and the changed fields. Registration, the release
 * loops and the initialisers run for real, so tests of init, stop and destruct cover them too.
 * Record counts sit in a table shared by all objects of a kind, so a test sets a kind together
 * with its count.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// SetUp puts these addresses into the class table at +36 and +40, so the log shows which virtual
// slot a forwarding method went through.
constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;
// Only passed on and compared as pointers; the functions that would read through them are replaced
// in SetUp.
constexpr u32 RENDER = 0x08CD0000, SOUNDS = 0x08CE0000;
constexpr u32 AREA = 0x21;
constexpr f32 PI = 3.14159265f;

using Events = std::vector<std::string>;

// Fixture for one object whose class table is in place and whose callees are logged. The record
// helpers write the two layouts by raw offset, so a change to the record constants shows up as a
// failing test.
class AttackEffectMethodsTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT, ATTACK_EFFECT_TABLE);
    psp_store_u32(ATTACK_EFFECT_TABLE + 36, VT_36);
    psp_store_u32(ATTACK_EFFECT_TABLE + 40, VT_40);
    // The two virtuals return different values in v0, which lets a test see that a forwarding
    // method hands the result back unchanged.
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); reg(R_V0) = 0x36; });
    fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); reg(R_V0) = 0x40; });
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The current area id that attack_effect_draw_slot compares with the object's own.
    psp_store_u16(STATE + 0x6AF0E, AREA);
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_clear_state::address, "reset", {R_A0, R_A1});
    logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
    logged(gt::task_object_load_record::address, "load", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::sound_level_byte_set_b::address, "level off", {R_A0});
    logged(gt::attack_effect_draw_segment::address, "draw segment", {R_A0, R_A1});
    logged(gt::attack_effect_draw_element::address, "draw element", {R_A0, R_A1});
    // Logs layer, drawable, position and t0. The render object in a0 appears only when it is
    // wrong, which keeps the expected strings short.
    fake_fn(eb::render_layer_insert::address, [this] {
      log("layer " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + hex(reg(R_T0)) +
          (reg(R_A0) == RENDER ? "" : " wrong render object"));
    });
  }
  // Sets a0 alone; use it for methods that take just the object.
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  // Three consecutive words, used for the stopped state at 0x09C0AC90 and for the object's current
  // state at +120.
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // Both layouts occupy the same part of the object: the drawable word of element 0 is at 240 + 68
  // = 308, that of segment 0 at 224 + 48 = 272, which lies inside element 0.
  static u32 element(u32 i) { return OBJECT + 240 + 96 * i; }
  static u32 segment(u32 i) { return OBJECT + 224 + 160 * i; }
  // Sets the object's kind byte and that kind's count halfword. The methods read the count
  // sign-extended, so 0xFFFF means -1 and no records.
  static void kind(u32 k, u32 count) {
    psp_store_u8(OBJECT + 13, k);
    psp_store_u16(RECORD_COUNTS + 2 * k, count);
  }
};

// ---- initialisers ----

TEST_F(AttackEffectMethodsTest, InitRegistersAndTakesTheOwner) {
  const u32 older = 0x08C30000;
  // Only the low byte of this halfword is kept, so the object's +21 becomes 5.
  psp_store_u16(OWNER + 486, 0x0305);
  psp_store_u8(OWNER + 489, 2);
  // Wider than a halfword on purpose: the copy at +102 keeps 0xF000, while the yaw sum uses the
  // whole word.
  psp_store_u32(OWNER + 500, 0x1F000);
  psp_store_u8(OWNER + 488, 62);
  psp_store_u16(OWNER + 802, 0x4321);
  psp_store_u16(OWNER + 666, 0x77);
  // Only kind 12 with the scene byte exactly 1 gains 24: 5 becomes 29, and 240 + 24 = 264 wraps to
  // 8 in the byte. With scene 2 it stays 5. Chain kinds 15 and 16 keep the lifetime already in
  // memory, the others get 0xFFFF. Kind 0x10E counts as 14, its low byte.
  const struct {
    u32 kind, variant, scene, want_variant, lifetime;
  } cases[] = {{3, 2, 1, 2, 0xFFFF}, {12, 5, 1, 29, 0xFFFF}, {12, 240, 1, 8, 0xFFFF}, {12, 5, 2, 5, 0xFFFF},
               {15, 1, 1, 1, 0x5555}, {16, 0, 0, 0, 0x5555}, {0x10E, 3, 0, 3, 0xFFFF}};
  for (const auto& c : cases) {
    for (u32 a = OBJECT + 4; a < OBJECT + 256; a += 4) psp_store_u32(a, 0);
    // A marker written after the clearing loop. It survives only where registration leaves the
    // lifetime alone, which is the case for the chain kinds.
    psp_store_u16(OBJECT + 230, 0x5555);
    // Restored for each case, because every run links the object into the list again and raises
    // the count.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, older);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 4);
    psp_store_u8(STATE + 1058, c.scene);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = c.kind;
    // The extra bit above the byte must be dropped by the initialiser.
    reg(R_A3) = 0x100 | c.variant;
    reg(R_T0) = 0x18000;  // halfwords: 0x8000
    reg(R_T1) = 0x12000;  // 0x2000
    run(gt::attack_effect_init::address);
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.variant);
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 33u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), c.kind & 0xFF);
    EXPECT_EQ(psp_load_u8(OBJECT + 139), c.want_variant);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 2u);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 5u);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xF000u);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 62u);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x8000u);
    // 0x2000 from the argument plus the owner's 0x1F000.
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x21000u);  // not reduced
    EXPECT_EQ(psp_load_u16(OBJECT + 208), 0x4321u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x77u);
    EXPECT_EQ(psp_load_u16(OBJECT + 230), c.lifetime);
    EXPECT_EQ(psp_load_u8(OBJECT + 117), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), older);
    EXPECT_EQ(psp_load_u32(older + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 5u);
  }
}

TEST_F(AttackEffectMethodsTest, TimedAndAreaInitialisers) {
  psp_store_u32(OWNER + 500, 0x1000);
  psp_store_u16(OWNER + 666, 0x77);
  psp_store_u8(OWNER + 488, 9);
  // One kind whose registration writes -1 and one whose registration writes no lifetime. Both must
  // end at 44, so the timed store has to come after attack_effect_init.
  for (u32 k : {3u, 15u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = k;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0x10;
    reg(R_T2) = 0x1002C;  // the lifetime halfword 44
    run(gt::attack_effect_init_timed::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 230), 44u) << k;
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x1010u);
  }
  psp_store_u16(OWNER + 802, 0x2468);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // All three arguments carry a bit above the halfword, which must not reach the stored area or
  // angles.
  reg(R_A2) = 0x10055;
  reg(R_A3) = 0x10123;
  reg(R_T0) = 0x14567;
  // Must be replaced by 0xFFFF, since the area initialiser takes the untimed registration.
  psp_store_u16(OBJECT + 230, 7);
  psp_store_u16(OBJECT + 196, 0);  // the owner's kind replaces it
  run(gt::attack_effect_init_area::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 13), 8u);
  EXPECT_EQ(psp_load_u8(OBJECT + 139), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 117), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x55u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x123u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x4567u);  // no owner facing
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + 208), 0x2468u);
  EXPECT_EQ(psp_load_u16(OBJECT + 230), 0xFFFFu);
}

TEST_F(AttackEffectMethodsTest, HitRecordRowByKind) {
  // Row is the kind's first row plus the variant: 10 + 2 = 12 for kind 3. Kinds 14 and 12 ignore
  // the variant and stay at 40 and 30. A first row of 0xFFFF is sign-extended, so kind 5 passes
  // -1.
  const struct {
    u32 kind, variant, row;
  } cases[] = {{3, 2, 12}, {14, 9, 40}, {12, 30, 30}, {0, 255, 255 + 100}, {5, 0, 0xFFFFFFFF}};
  // One halfword per kind, so +6 belongs to kind 3, +28 to kind 14, +24 to kind 12 and +10 to kind
  // 5.
  psp_store_u16(0x09C0A9E8 + 6, 10);
  psp_store_u16(0x09C0A9E8 + 28, 40);
  psp_store_u16(0x09C0A9E8 + 24, 30);
  psp_store_u16(0x09C0A9E8 + 0, 100);
  psp_store_u16(0x09C0A9E8 + 10, 0xFFFF);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 139, c.variant);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    run(gt::attack_effect_select_hit_record::address);
    EXPECT_EQ(take(), (Events{"load " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(c.row) + " 9c09118"})) << c.kind;
  }
}

// ---- destruction, stop and release ----

TEST_F(AttackEffectMethodsTest, DestructReleasesByLayout) {
  const u32 s1 = 0x08C40000, s2 = 0x08C40100;
  // The delete flag is tested as a signed halfword: 1 and 2 delete the object, while 0 and 0xFFFF
  // (-1) only destroy it.
  const struct {
    u32 kind, own, flag;
    bool segments;
  } cases[] = {{15, 0, 1, true}, {16, 0x08C41000, 0, true}, {3, 0x08C41000, 0xFFFF, false}, {0, 0, 2, false}};
  for (const auto& c : cases) {
    kind(c.kind, 3);
    // Clears both layouts, since words left by a case of one layout could be taken for drawables
    // in the other.
    for (u32 a = OBJECT + 224; a < OBJECT + 800; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OBJECT + 132, c.own);
    // Records 0 and 2 are filled and record 1 stays null, so the loop has to step over a gap and
    // not end there.
    psp_store_u32((c.segments ? segment(0) + 48 : element(0) + 68), s1);
    psp_store_u32((c.segments ? segment(2) + 48 : element(2) + 68), s2);
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gt::attack_effect_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), ATTACK_EFFECT_TABLE);
    Events want;
    // The order matters: the object's own slot, then the records in index order, then the base
    // destructor, and the delete last, as the earlier steps still read the object.
    if (c.own) want.push_back("free " + hex(MANAGER) + " " + hex(c.own));
    want.push_back("free " + hex(MANAGER) + " " + hex(s1));
    want.push_back("free " + hex(MANAGER) + " " + hex(s2));
    want.push_back("destruct 8c00000 0");
    if (c.flag == 1 || c.flag == 2) want.push_back("delete 8c00000");
    EXPECT_EQ(take(), want) << c.kind;
    EXPECT_EQ(psp_load_u32(c.segments ? segment(2) + 48 : element(2) + 68), 0u);
  }
  // A null object makes no calls and comes back as 0 in v0.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::attack_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(take().empty());
}

TEST_F(AttackEffectMethodsTest, ReleaseLoopsOverTheCount) {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(element(i) + 68, 0x08C40000 + i);
    psp_store_u32(segment(i) + 48, 0x08C50000 + i);
  }
  // The counts that free nothing, 0 and -1, come first, because the run with 2 clears the words it
  // frees.
  for (u32 count : {0u, 0xFFFFu, 2u}) {
    // The kind supplies only the count here. The release routines don't check the layout; their
    // callers choose the right one.
    kind(4, count);
    run_on(gt::attack_effect_release_element_slots::address);
    Events want;
    if (count == 2) want = {"free " + hex(MANAGER) + " 8c40000", "free " + hex(MANAGER) + " 8c40001"};
    EXPECT_EQ(take(), want) << count;
  }
  EXPECT_EQ(psp_load_u32(element(0) + 68), 0u);
  // Past the count of 2, so it is left alone.
  EXPECT_EQ(psp_load_u32(element(2) + 68), 0x08C40002u);
  kind(15, 3);
  psp_store_u32(segment(1) + 48, 0);
  run_on(gt::attack_effect_release_segment_slots::address);
  EXPECT_EQ(take(), (Events{"free " + hex(MANAGER) + " 8c50000", "free " + hex(MANAGER) + " 8c50002"}));
  run_on(gt::attack_effect_release_segment_slots::address);  // a second time finds nothing
  EXPECT_TRUE(take().empty());
}

TEST_F(AttackEffectMethodsTest, StopEndsTheEffect) {
  const struct {
    u32 kind;
    bool level;
  } cases[] = {{10, true}, {13, true}, {3, true}, {2, true}, {15, false}, {1, false}, {11, false}};
  for (const auto& c : cases) {
    kind(c.kind, 1);
    psp_store_u32(OBJECT + 132, 0x08C41000);
    // Both layouts hold a drawable, so the log proves that the kind picks one: kind 15 frees the
    // segment's, the others the element's.
    psp_store_u32(element(0) + 68, 0x08C40000);
    psp_store_u32(segment(0) + 48, 0x08C50000);
    psp_store_u8(OBJECT + 20, 1);
    set_record(0x09C0AC90, 4, 5, 6);
    set_record(OBJECT + 120, 1, 2, 3);
    run_on(gt::attack_effect_stop::address);
    Events want{"free " + hex(MANAGER) + " 8c41000",
                "free " + hex(MANAGER) + (c.kind == 15 ? " 8c50000" : " 8c40000")};
    if (c.level) want.push_back("level off " + hex(SOUNDS));
    EXPECT_EQ(take(), want) << c.kind;
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 4u);
  }
  // An all-zero stopped state is not copied, so the object keeps the state it had.
  set_record(0x09C0AC90, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  run_on(gt::attack_effect_stop::address);
  EXPECT_TRUE(take().empty());  // nothing left to free; kind 11
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
}

// ---- drawing ----

TEST_F(AttackEffectMethodsTest, QueueDrawablesByLayout) {
  const u32 d[] = {0x08C40000, 0x08C40100, 0x08C40200};
  kind(4, 3);
  psp_store_u32(element(0) + 68, d[0]);
  // The byte at +90 picks the layer: 0 gives layer 5, anything else layer 7.
  psp_store_u8(element(0) + 90, 0);
  psp_store_u32(element(1) + 68, d[1]);
  psp_store_u8(element(1) + 90, 1);
  psp_store_u32(element(2) + 68, 0);
  psp_store_u32(segment(0) + 48, d[2]);  // an element's colour word where a chain keeps a drawable
  psp_store_u32(d[2] + 4, 0);
  for (u32 flag : {0u, 1u}) {
    // Flags 3 lack the queued bit, 4. A pass with flag 0 turns them into 7, so they are reset
    // before each pass.
    psp_store_u32(d[0] + 4, 3);
    psp_store_u32(d[1] + 4, 3);
    reg(R_A0) = OBJECT;
    // Only the low byte counts as the flag; 0x100 alone must still behave as 0 and mark the
    // drawables.
    reg(R_A1) = 0x100 | flag;
    run(gt::attack_effect_queue_drawables::address);
    EXPECT_EQ(take(), (Events{"layer 5 " + hex(d[0]) + " " + hex(d[0] + 32) + " 0", "layer 7 " + hex(d[1]) + " " + hex(d[1] + 32) + " 0",
                              "noop 8c00000 " + str(flag)}));
    EXPECT_EQ(psp_load_u32(d[0] + 4), flag ? 3u : 7u);
    EXPECT_EQ(psp_load_u32(d[1] + 4), flag ? 3u : 7u);
  }
  // Already marked: not queued again.
  psp_store_u32(d[0] + 4, 7);
  // The queued bit alone is enough to skip a drawable, whatever the other bits hold.
  psp_store_u32(d[1] + 4, 4);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::attack_effect_queue_drawables::address);
  EXPECT_EQ(take(), (Events{"noop 8c00000 0"}));
  // A chain of 3: every segment in layer 7, marked with flag 0 only; a null drawable skipped.
  kind(15, 3);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(segment(i) + 48, d[i]);
    psp_store_u32(d[i] + 4, 0);
  }
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::attack_effect_queue_drawables::address);
  EXPECT_EQ(take(), (Events{"layer 7 " + hex(d[0]) + " " + hex(d[0] + 32) + " 0", "layer 7 " + hex(d[1]) + " " + hex(d[1] + 32) + " 0",
                            "layer 7 " + hex(d[2]) + " " + hex(d[2] + 32) + " 0", "noop 8c00000 0"}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(d[i] + 4), 4u);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(d[i] + 4, 0);
  psp_store_u32(segment(1) + 48, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gt::attack_effect_queue_drawables::address);
  EXPECT_EQ(take(), (Events{"layer 7 " + hex(d[0]) + " " + hex(d[0] + 32) + " 0", "layer 7 " + hex(d[2]) + " " + hex(d[2] + 32) + " 0",
                            "noop 8c00000 1"}));
  EXPECT_EQ(psp_load_u32(d[0] + 4), 0u);
  // A chain of 1.
  kind(16, 1);
  // The previous pass had flag 1 and left d[0] unmarked, so it can be queued again without a
  // reset.
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gt::attack_effect_queue_drawables::address);
  EXPECT_EQ(take(), (Events{"layer 7 " + hex(d[0]) + " " + hex(d[0] + 32) + " 0", "noop 8c00000 1"}));
  // An empty or negative count (0xFFFE is -2) skips both loops, yet the base's version must still
  // be called with the object and flag.
  for (u32 count : {0u, 0xFFFEu}) {
    kind(16, count);
    kind(5, count);
    for (u32 k : {16u, 5u}) {
      psp_store_u8(OBJECT + 13, k);
      reg(R_A0) = OBJECT;
      reg(R_A1) = 1;
      run(gt::attack_effect_queue_drawables::address);
      EXPECT_EQ(take(), (Events{"noop 8c00000 1"})) << k << " " << count;
    }
  }
}

TEST_F(AttackEffectMethodsTest, DrawSlotByLayoutInTheArea) {
  const u32 slot = 0x08C40000;
  // Kinds 14 and 17 are the neighbours of the chain range 15 to 16. Kind 0 checks the unsigned
  // range test, where 0 - 15 wraps to a large number. An object in another area draws nothing.
  const struct {
    u32 kind, area;
    const char* want;
  } cases[] = {{15, AREA, "draw segment"}, {16, AREA, "draw segment"}, {14, AREA, "draw element"},
               {17, AREA, "draw element"}, {0, AREA, "draw element"},  {15, AREA + 1, nullptr}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u16(OBJECT + 24, c.area);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot;
    run(gt::attack_effect_draw_slot::address);
    EXPECT_EQ(take(), c.want ? Events{std::string(c.want) + " 8c00000 " + hex(slot)} : Events{}) << c.kind;
  }
}

// ---- defaults and leaves ----

TEST_F(AttackEffectMethodsTest, ForwardingMethodsPassEverythingOn) {
  // A result of 0 means that v0 is not checked for that method.
  const struct {
    u32 fn;
    const char* to;
    u32 result;
  } cases[] = {{gt::attack_effect_forward_slot36::address, "v36", 0x36},
               {gt::attack_effect_forward_slot40_a::address, "v40", 0x40},
               {gt::attack_effect_forward_slot40_b::address, "v40", 0x40},
               {gt::attack_effect_forward_slot40_c::address, "v40", 0x40},
               {gt::attack_effect_reset_state::address, "reset", 0}};
  for (const auto& c : cases) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x5A;
    run(c.fn);
    EXPECT_EQ(take(), (Events{std::string(c.to) + " 8c00000 5a"}));
    if (c.result) {
      EXPECT_EQ(reg(R_V0), c.result);
    }
  }
  // The empty method must leave v0 as it was.
  reg(R_V0) = 0x99;
  run_on(gt::attack_effect_noop::address);
  EXPECT_EQ(reg(R_V0), 0x99u);
  EXPECT_TRUE(take().empty());
}

TEST_F(AttackEffectMethodsTest, SquareRootAndArcTangent) {
  // Compared exactly. A negative input gives 0, not a NaN.
  const struct {
    f32 x, want;
  } roots[] = {{4.0f, 2.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {2.25f, 1.5f}};
  for (const auto& r : roots) {
    guest_regs.f[12] = r.x;
    run(gt::math_sqrtf_b::address);
    EXPECT_EQ(guest_regs.f[0], r.want) << r.x;
  }
  // The arguments are y in f12 and x in f13. The cases cover both signs of y on the vertical axis,
  // where x is 0, and the left half-plane: for (3, -1) the result is pi - atan(3) = 1.89255.
  const struct {
    f32 y, x, want;
  } arcs[] = {{1.0f, 0.0f, PI / 2}, {-1.0f, 0.0f, -PI / 2}, {0.0f, -1.0f, PI}, {0.0f, 2.0f, 0.0f},
              {-1.0f, -1.0f, -3 * PI / 4}, {1.0f, 1.0f, PI / 4}, {3.0f, -1.0f, 1.8925469f}};
  for (const auto& a : arcs) {
    guest_regs.f[12] = a.y;
    guest_regs.f[13] = a.x;
    run(gt::math_atan2f_b::address);
    EXPECT_NEAR(guest_regs.f[0], a.want, 2e-6f) << a.y << " " << a.x;
  }
}

}  // namespace
