/*
 * Runs the guest routines that initialise, attach, spawn, destroy, load and draw a task effect,
 * and checks them through guest memory and registers. The fixture replaces their callees with
 * fakes that append a text event per call. A test fills argument registers and memory, runs one
 * routine, then compares the drained events, so both the order and the arguments of calls are
 * pinned. Fields are read back at raw byte offsets from the effect, the owner, the list manager or
 * a draw node. Arguments often carry extra high bits or leftover values, to show which width is
 * used and which fields are really written.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 TABLE = 0x089BD428;
constexpr u32 PARENT = 0x08C30000, BLOCK = 0x08C40000, POS = 0x08C50000, RENDER = 0x08C58000;
constexpr u32 NODE_A = 0x08C5A000, NODE_B = 0x08C5B000;
constexpr u32 AREA = 0x6AF0E;

using Events = std::vector<std::string>;

class TaskEffectLifecycleTest : public TaskClassTest {
 protected:
  // The fakes read these two through the captured fixture at the time of each call, so a test can
  // change them after SetUp. Zero makes the allocation or the placement fail.
  u32 heap_answer = BLOCK;
  u32 placed = BLOCK;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    fake_fn(game::eboot::model_joint_position_get::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      // Writes 10, 11 and 12 to three consecutive floats at A1, so with the output at effect +64
      // the middle one is read back at +68 as 11.0.
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, 10.0f + i);
    });
    fake_fn(game::eboot::heap_alloc::address, [this] {
      log("alloc " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = heap_answer;
    });
    fake_fn(game::eboot::memset::address, [this] {
      log("memset " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      // Clears memory for real, a word at a time, because a spawn test reuses the same block and
      // would otherwise see fields of the pass before. The fill value in A1 is logged but not
      // used.
      for (u32 i = 0; i < reg(R_A2); i += 4) psp_store_u32(reg(R_A0) + i, 0);
    });
    fake_fn(gt::task_object_placement::address, [this] {
      log("place " + str(reg(R_A0)) + " " + hex(reg(R_A1)));
      reg(R_V0) = placed;
    });
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
    // The last argument is the value this fake returns; LoadKindRecord looks for the same 0x77 in
    // V0.
    logged(gt::task_object_load_record::address, "load", {R_A0, R_A1, R_A2, R_A3}, 0x77);
    fake_fn(game::eboot::render_layer_queue_node::address, [this] {
      log("queue " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          str(reg(R_T0)));
    });
    // Source values for the owner link: the low byte of 0x0104 is the 4 expected at effect +21, 33
    // goes to +196, 6 to +15, and 0x1F000 is the yaw that offsets are added to.
    psp_store_u16(OWNER + 486, 0x0104);
    psp_store_u8(OWNER + 488, 33);
    psp_store_u8(OWNER + 489, 6);
    psp_store_u32(OWNER + 500, 0x1F000);
  }
  // Needed before each attach in a loop; otherwise the same effect would be linked behind its own
  // earlier entry and the count would not be 1.
  void empty_list() {
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
  }
  // Checks what every attach path must leave in the effect. Kind and variant are passed as the
  // bytes expected after narrowing, so an argument of 0x127 is checked as 0x27.
  void expect_attached(u32 effect, u32 kind, u32 variant) {
    EXPECT_EQ(psp_load_u8(effect + 12), 8u);
    EXPECT_EQ(psp_load_u8(effect + 13), kind);
    EXPECT_EQ(psp_load_u8(effect + 139), variant);
    EXPECT_EQ(psp_load_u8(effect + 21), 4u);
    EXPECT_EQ(psp_load_u8(effect + 15), 6u);
    EXPECT_EQ(psp_load_u32(effect + 16), OWNER);
  }
};

// At a joint: the joint's position, the joint and the owner's kind, the pitch's and the yaw
// offset's low halves (no sign), the level byte of the _ex form, the owner link.
TEST_F(TaskEffectLifecycleTest, InitAtJoint) {
  for (bool ex : {false, true}) {
    empty_list();
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x1FFFE;  // joint -2 as a signed halfword
    reg(R_A3) = 0x127;
    reg(R_T0) = 0x203;
    reg(R_T1) = 0xFFFFFFFF;
    reg(R_T2) = 0xFFFF;
    reg(R_T3) = 0x1C5;
    psp_store_u8(OBJECT + 137, 9);  // no joint offset, the level: both set
    psp_store_u8(OBJECT + 138, 9);
    run(ex ? u32{gt::task_effect_init_at_joint_ex::address} : u32{gt::task_effect_init_at_joint::address});
    // The joint is cut to its low half and sign-extended: 0x1FFFE becomes 0xFFFE, then fffffffe in
    // the call.
    EXPECT_EQ(take(), (Events{"joint " + hex(OWNER) + " " + hex(OBJECT + 64) + " fffffffe"}));
    EXPECT_EQ(psp_load_float(OBJECT + 68), 11.0f);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0xFFFEu);
    EXPECT_EQ(psp_load_u16(OBJECT + 196), 33u);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 65535u);
    // The yaw offset is added as an unsigned half: 0x1F000 + 0xFFFF = 0x2EFFF. A sign-extended
    // offset would give 0x1EFFF.
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x1F000u + 0xFFFF);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), ex ? 0xC5u : 0u);
    expect_attached(OBJECT, 0x27, 3);
    // Low half of the owner's yaw alone; with the offset included it would be 0xEFFF.
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xF000u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
}

// At a point: the quad (taken aligned), no joint, +102 the owner's yaw whatever the offset.
TEST_F(TaskEffectLifecycleTest, InitAtPoint) {
  empty_list();
  psp_store_u16(OBJECT + 194, 9);
  psp_store_u8(OBJECT + 137, 9);
  psp_store_u8(OBJECT + 138, 9);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POS + 4 * i, 0x500 + i);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // Deliberately misaligned: the low four bits are dropped, so 0x08C5000C reads the quad stored at
  // 0x08C50000.
  reg(R_A2) = POS + 12;
  reg(R_A3) = 41;
  reg(R_T0) = 2;
  reg(R_T1) = 0x12345;
  reg(R_T2) = 0x8000;
  run(gt::task_effect_init_at_point::address);
  EXPECT_TRUE(take().empty());
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 64 + 4 * i), 0x500 + i);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 33u);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x2345u);
  // 0x1F000 + 0x8000 = 0x27000, which also rules out a negative reading of the offset.
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x27000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 102), 0xF000u);
  EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  expect_attached(OBJECT, 41, 2);
}

// The owner link appends: an only member keeps its links; a second one points back at the first.
TEST_F(TaskEffectLifecycleTest, AttachAppendsToTheList) {
  empty_list();
  const u32 a = OBJECT, b = OBJECT + 0x400;
  // Marker links: attaching to an empty list must write neither of them, so both are read back
  // unchanged.
  psp_store_u32(a + 4, 0x51);
  psp_store_u32(a + 8, 0x52);
  reg(R_A0) = a;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0x305;
  reg(R_A3) = 0x107;
  run(gt::task_effect_attach_owner::address);
  expect_attached(a, 5, 7);
  EXPECT_EQ(psp_load_u32(a + 4), 0x51u);
  EXPECT_EQ(psp_load_u32(a + 8), 0x52u);
  psp_store_u32(b + 8, 0x99);
  // A2 and A3 are not set again for the second attach, so only the links and the list are checked
  // for it.
  reg(R_A0) = b;
  reg(R_A1) = OWNER;
  run(gt::task_effect_attach_owner::address);
  EXPECT_EQ(psp_load_u32(b + 4), a);
  EXPECT_EQ(psp_load_u32(b + 8), 0u);
  EXPECT_EQ(psp_load_u32(a + 8), b);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), b);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), b);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 2u);
}

// The spawns: nothing outside the current area (v0 kept); a failed allocation or placement gives
// 0 unlinked; else the fields of each form and the link.
TEST_F(TaskEffectLifecycleTest, SpawnsForAParent) {
  psp_store_u16(STATE + AREA, 12);
  psp_store_u16(PARENT + 24, 12);
  psp_store_u16(PARENT + 102, 0xABCD);
  psp_store_u32(PARENT + 148, 0x23456);
  psp_store_u16(PARENT + 196, 71);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POS + 4 * i, 0x600 + i);
  // The full call order of a successful spawn. The failure table below counts events against this
  // sequence.
  const Events made{"alloc " + hex(MANAGER + 0x5000) + " 592 16", "memset " + hex(BLOCK) + " 0 592",
                    "place 592 " + hex(BLOCK), "construct " + hex(BLOCK)};
  for (bool angles : {false, true}) {
    empty_list();
    reg(R_A0) = PARENT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x10A;
    reg(R_A3) = 0x201;
    reg(R_T0) = POS + 4;
    // T1 and T2 matter only to the angles form, which keeps their low halves, 0xFFFF and 0x4567.
    // The plain form stores 0 at +144 and takes the parent's yaw.
    reg(R_T1) = 0x1FFFF;
    reg(R_T2) = 0x34567;
    run(angles ? u32{gt::task_effect_spawn_from_parent_angles::address}
               : u32{gt::task_effect_spawn_from_parent::address});
    EXPECT_EQ(take(), made);
    EXPECT_EQ(reg(R_V0), BLOCK);
    EXPECT_EQ(psp_load_u32(BLOCK), TABLE);
    expect_attached(BLOCK, 10, 1);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(BLOCK + 64 + 4 * i), 0x600 + i);
    // Taken from the parent, not from the owner, whose own value is 33.
    EXPECT_EQ(psp_load_u16(BLOCK + 196), 71u);
    // The init forms store 0 here. With 1, task_effect_setup skips the joint offset, so the effect
    // stays at the point it was given.
    EXPECT_EQ(psp_load_u8(BLOCK + 137), 1u);
    EXPECT_EQ(psp_load_u8(BLOCK + 138), 0u);
    EXPECT_EQ(psp_load_u16(BLOCK + 194), 0u);
    EXPECT_EQ(psp_load_u16(BLOCK + 102), angles ? 0x4567u : 0xABCDu);
    EXPECT_EQ(psp_load_u32(BLOCK + 144), angles ? 0xFFFFu : 0u);
    EXPECT_EQ(psp_load_u32(BLOCK + 148), angles ? 0x4567u : 0x23456u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), BLOCK);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
  // failures
  const struct {
    // A failed allocation stops after one event. A failed placement stops after three, before
    // construct, and in both cases the list stays empty.
    u32 heap, placed;
    size_t events;
  } failures[] = {{0, BLOCK, 1}, {BLOCK, 0, 3}};
  for (const auto& f : failures) {
    empty_list();
    heap_answer = f.heap;
    placed = f.placed;
    reg(R_A0) = PARENT;
    reg(R_A1) = OWNER;
    reg(R_T0) = POS;
    run(gt::task_effect_spawn_from_parent::address);
    EXPECT_EQ(take().size(), f.events);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 0u);
  }
  psp_store_u16(PARENT + 24, 13);
  reg(R_A0) = PARENT;
  run(gt::task_effect_spawn_from_parent::address);
  EXPECT_TRUE(take().empty());
  // A marker in the return register: leaving early because of the area must not touch it, unlike a
  // failure, which returns 0.
  reg(R_V0) = 0x5A5A;
  reg(R_A0) = PARENT;
  call(gt::task_effect_spawn_from_parent_angles::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(reg(R_V0), 0x5A5Au);
}

// The destructor: both nodes given back when set, the base destructor, the delete for a positive
// flag; nothing for a null effect.
TEST_F(TaskEffectLifecycleTest, Destruct) {
  // The flag is tested as a signed halfword: 0x10000 has a low half of 0 and 0x8000 is negative,
  // so neither deletes; 1 does.
  const struct {
    u32 effect, a, b, flag;
    Events events;
  } cases[] = {
      {OBJECT, NODE_A, NODE_B, 1,
       {"free " + hex(MANAGER) + " " + hex(NODE_A), "free " + hex(MANAGER) + " " + hex(NODE_B),
        "destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
      {OBJECT, 0, NODE_B, 0x10000, {"free " + hex(MANAGER) + " " + hex(NODE_B), "destruct " + hex(OBJECT) + " 0"}},
      {OBJECT, NODE_A, 0, 0x8000, {"free " + hex(MANAGER) + " " + hex(NODE_A), "destruct " + hex(OBJECT) + " 0"}},
      {OBJECT, 0, 0, 0, {"destruct " + hex(OBJECT) + " 0"}},
      {0, NODE_A, NODE_B, 1, {}},
  };
  for (const auto& c : cases) {
    // Marker for the first word, so the null case can show that the table address was not written.
    psp_store_u32(OBJECT, 0x1111);
    psp_store_u32(OBJECT + 132, c.a);
    psp_store_u32(OBJECT + 276, c.b);
    reg(R_A0) = c.effect;
    reg(R_A1) = c.flag;
    run(gt::task_effect_destruct::address);
    EXPECT_EQ(take(), c.events) << c.a << " " << c.b << " " << c.flag;
    EXPECT_EQ(reg(R_V0), c.effect);
    EXPECT_EQ(psp_load_u32(OBJECT), c.effect ? TABLE : 0x1111u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), c.a);  // not cleared
  }
}

// The kind's row: the kind's first row (signed) plus the variant, but for the fixed-row kinds.
TEST_F(TaskEffectLifecycleTest, LoadKindRecord) {
  for (u32 k = 0; k < 42; ++k) psp_store_u16(0x09C00F68 + 2 * k, 100 + 10 * k);
  psp_store_u16(0x09C00F68 + 2 * 3, 0xFFFE);
  // Kind 29 gives 390 + 5 = 395, and kind 0 gives 100 + 255 = 355, so the variant is unsigned.
  // Kind 3 starts at -2 and gives -1. Kinds 30, 12, 41 and 15 ignore the variant and keep 400,
  // 220, 510 and 250.
  const struct {
    u32 kind, variant, index;
  } cases[] = {{30, 5, 400}, {29, 5, 395}, {12, 9, 220}, {41, 1, 510}, {0, 255, 355}, {3, 1, 0xFFFFFFFF}, {15, 3, 250}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 139, c.variant);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    run(gt::task_effect_load_kind_record::address);
    EXPECT_EQ(take(), (Events{"load " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(c.index) + " 9c005c8"})) << c.kind;
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
}

// The nodes go to layer 7 by their position unless absent or queued; flag 0 marks them queued.
TEST_F(TaskEffectLifecycleTest, SubmitDrawNodes) {
  const auto queue = [](u32 node) { return "queue " + hex(RENDER) + " 7 " + hex(node) + " " + hex(node + 32) + " 0"; };
  psp_store_u32(OBJECT + 132, NODE_A);
  psp_store_u32(OBJECT + 276, NODE_B);
  // Any state but 7 would do as a start only if the routine treats it as not queued; 3 is the
  // value used here, and 7 is the queued mark.
  psp_store_u32(NODE_A + 4, 3);
  psp_store_u32(NODE_B + 4, 3);
  for (u32 pass = 0; pass < 2; ++pass) {  // the second call finds both queued
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x100;  // only the low byte counts
    run(gt::task_effect_submit_draw_nodes::address);
    const Events first{queue(NODE_A), queue(NODE_B), "noop " + hex(OBJECT) + " 100"};
    EXPECT_EQ(take(), pass == 0 ? first : Events{"noop " + hex(OBJECT) + " 100"});
    EXPECT_EQ(psp_load_u32(NODE_A + 4), 7u);
    EXPECT_EQ(psp_load_u32(NODE_B + 4), 7u);
  }
  // Only the first node is made available again; the second still holds 7 and is skipped. With
  // flag 1 the node is queued but its state stays 3.
  psp_store_u32(NODE_A + 4, 3);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gt::task_effect_submit_draw_nodes::address);
  EXPECT_EQ(take(), (Events{queue(NODE_A), "noop " + hex(OBJECT) + " 1"}));
  EXPECT_EQ(psp_load_u32(NODE_A + 4), 3u);
  // With the first node absent and the second still marked 7, nothing is queued, yet the closing
  // noop call is still made.
  psp_store_u32(OBJECT + 132, 0);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::task_effect_submit_draw_nodes::address);
  EXPECT_EQ(take(), (Events{"noop " + hex(OBJECT) + " 0"}));
}

}  // namespace
