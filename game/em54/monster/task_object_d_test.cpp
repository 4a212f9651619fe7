// Em54TaskObjectD: construction and the next piece of a chain, the start's placement (offset by
// the table angle and scatter, base point from a joint or the piece before, anchored last piece),
// size and spin draws, slot and states, the phase step with its sound, next piece and phase-2
// draws, the stop, destructor, forwarders and the scatter function.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_task_object_d.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses of the records the tests build. BLOCK is what the heap fake hands out for a new
// piece, JOINT what the joint fake returns, and OLD_HEAD the list head already present when a
// piece is linked in.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C30000, STATE = 0x08C40000;
constexpr u32 BLOCK = 0x08C50000, ANCHOR = 0x08C60000, SLOT = 0x08C70000, JOINT = 0x08C80000;
constexpr u32 VTABLE = 0x08C90000, SLOT36 = 0x08CA0000, OLD_HEAD = 0x08CB0000;

f32 fl(u32 a) { return psp_load_float(a); }

// Common ground for the tests below: an owner actor and a game state in the same area, the
// manager, and a table of states that can be told apart. The derived fixtures add the fakes for
// one stage of a piece's life each.
class Em54TaskObjectDTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 6);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 6);
    psp_store_u16(OWNER + GAME_ACTOR_ACTION_SEED, 0x0A5C);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 1);
    // Kind 60 is also the index at which the step tests place the owner's sound byte, so the two
    // have to change together.
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 60);
    // Wider than what the piece keeps: of 0x0103 only the low byte 3 is expected as the owner
    // index, and of the yaw 0x14000 only the low halfword 0x4000.
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0103);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x14000);
    psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -33.0f);
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      // Bitwise or binds tighter than the conditional, so this yields 1 when at least one of the
      // three words is nonzero. An all-zero triple counts as an empty callback.
      reg(R_V0) = psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1 : 0;
    });
    // Each 16-byte entry from the slot callback to the stop state gets its own address as first
    // word. An installed state can then be recognised by comparing that word with the entry's
    // address. The nonzero words also keep the entries from looking empty.
    for (u32 a = EM54_TASK_D_SLOT_CALLBACK; a <= EM54_TASK_D_STOP_STATE; a += 16) {
      psp_store_u32(a, a);
      psp_store_u32(a + 4, 1);
      psp_store_u32(a + 8, 2);
    }
  }
  u32 state() const { return psp_load_u32(OBJECT + TASK_OBJECT_STATE); }
};

// ---- creation ----

TEST_F(Em54TaskObjectDTest, TheFactorysPieceWaitsSevenUpdatesUnlessSingle) {
  // 1 is given the anchor flag and copies the anchor; 4 and 5 are the single pieces that start
  // without a delay; 0 is a chain piece with no anchor.
  for (u32 subtype : {1u, 4u, 5u, 0u}) {
    SCOPED_TRACE(subtype);
    // Constructing links the piece into the manager's list and raises the count, so both are put
    // back on each pass to expect the same 2 to 3.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OLD_HEAD);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 2);
    for (u32 k = 0; k < 4; ++k) psp_store_float(ANCHOR + 4 * k, 100.0f + k);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + EM54_TASK_OBJECT_D_ANCHOR + 4 * k, 0.0f);
    // Nonzero leftovers, so the zeros expected afterwards can only come from the constructor
    // writing them. The 0x77 in the anchor flag does the same for a flag of 0.
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 9);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_CODE, 9);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE, 0x5A);  // just past the anchor: untouched
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_ANCHOR_FLAG, 0x77);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = subtype;
    reg(R_A3) = subtype == 1 ? 1u : 0u;
    reg(R_T0) = ANCHOR;
    call(em::em54_task_object_d_construct::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE2), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_CODE), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE), 0x5Au);
    EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_ANCHOR_FLAG), subtype == 1 ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_SEED), 0x0A5Cu);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 39u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), subtype);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 1u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 6u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 3u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x4000u);
    // 0xFFF9 is -7 as a signed halfword. The step counts up by one per update, so seven updates
    // bring the counter to 0 before the piece shows anything.
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), subtype == 4 || subtype == 5 ? 0u : 0xFFF9u);
    // The fourth word tells whether the whole 16-byte vector was copied: 100 + 3 = 103 with the
    // flag, and the cleared 0 without it.
    EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_ANCHOR + 12), subtype == 1 ? 103.0f : 0.0f);
    EXPECT_EQ(psp_load_u32(OLD_HEAD + TASK_OBJECT_PREV), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 3u);
  }
}

// Runs the creation of a following piece with the allocation, clearing and base construction
// faked, so what appears in BLOCK was written by the spawn itself. The size asked for, cleared and
// placed has to be the same 288 bytes.
class Em54TaskObjectDNextTest : public Em54TaskObjectDTest {
 protected:
  void SetUp() override {
    Em54TaskObjectDTest::SetUp();
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER + TASK_OBJECT_MANAGER_HEAP);
      EXPECT_EQ(reg(R_A1), 288u);
      EXPECT_EQ(reg(R_A2), 16u);
      reg(R_V0) = block;
    });
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 288u);
    });
    fake_fn(gt::task_object_placement::address, [this] {
      EXPECT_EQ(reg(R_A0), 288u);
      EXPECT_EQ(reg(R_A1), BLOCK);
    });
    fake_fn(gt::task_object_construct::address, [this] { EXPECT_EQ(reg(R_A0), BLOCK); });
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_STATE, 2);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 4);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 6);
    psp_store_u16(OBJECT + TASK_OBJECT_SEED, 0x1234);
    psp_store_u16(OBJECT + TASK_OBJECT_OWNER_YAW, 0x2222);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_ANCHOR_FLAG, 1);
    // Two different patterns keep the sources apart: the source piece's anchor holds 0x70 to 0x73,
    // and the place passed as an argument holds 0x90 to 0x93.
    for (u32 k = 0; k < 4; ++k) psp_store_u32(OBJECT + EM54_TASK_OBJECT_D_ANCHOR + 4 * k, 0x70 + k);
    for (u32 k = 0; k < 4; ++k) psp_store_u32(ANCHOR + 4 * k, 0x90 + k);
    // The memset fake clears nothing, so these marks survive until the spawn overwrites them. That
    // is how the zero counter and state code are shown to be set explicitly.
    psp_store_u16(BLOCK + TASK_OBJECT_FRAME_COUNTER, 0x55);
    psp_store_u8(BLOCK + TASK_OBJECT_STATE_CODE, 0x55);
  }
  // The source piece goes in a1, the new place in a2 and the new chain index in a3. a0 gets a junk
  // value, as the result is not expected to depend on it.
  void next(u32 subtype) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, subtype);
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = OBJECT;
    reg(R_A2) = ANCHOR;
    reg(R_A3) = 3;
    call(em::em54_task_object_d_spawn_next::address);
  }
  // Setting in_area to 0 closes the area gate, and setting block to 0 makes the allocation fail.
  u32 in_area = 1, block = BLOCK;
};

TEST_F(Em54TaskObjectDNextTest, TheNextPieceTakesTheChainsFieldsAndPosition) {
  next(2);
  EXPECT_EQ(psp_load_u32(BLOCK), EM54_CODE39_TABLE);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_OWNER_STATE), 2u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_OWNER_INDEX), 4u);
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_AREA_ID), 6u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_KIND), 2u);
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_SEED), 0x1234u);
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_OWNER_YAW), 0x2222u);
  EXPECT_EQ(psp_load_u8(BLOCK + EM54_TASK_OBJECT_D_ANCHOR_FLAG), 1u);
  EXPECT_EQ(psp_load_u32(BLOCK + EM54_TASK_OBJECT_D_ANCHOR + 12), 0x73u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_CLASS_CODE), 39u);
  // This byte holds the piece's index in the chain and takes a3 as it stands; adding one is left
  // to the caller.
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_BYTE2), 3u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_CODE), 0u);
  // A following piece starts at 0, unlike the -7 of a chain's first piece, so it runs on its first
  // update.
  EXPECT_EQ(psp_load_u16(BLOCK + TASK_OBJECT_FRAME_COUNTER), 0u);
  // 0x93 comes from the place argument; 0x73 here would mean that the anchor had been taken for
  // the position.
  EXPECT_EQ(psp_load_u32(BLOCK + TASK_OBJECT_POSITION + 12), 0x93u);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), BLOCK);
  EXPECT_EQ(calls(gt::task_object_placement::address), 1u);
  EXPECT_EQ(calls(gt::task_object_construct::address), 1u);
}

TEST_F(Em54TaskObjectDNextTest, NoNextPieceElsewhereForSubtypeFiveOrWithoutRoom) {
  in_area = 0;
  next(0);
  in_area = 1;
  next(5);
  // Both refusals come before the allocation, so no memory has to be given back.
  EXPECT_EQ(calls(eb::heap_alloc::address), 0u);
  next(4);  // four still makes one
  EXPECT_EQ(calls(eb::heap_alloc::address), 1u);
  // With no memory the spawn stops before clearing: the memset count stays at the 1 left by the
  // subtype 4 call above.
  block = 0;
  next(0);
  EXPECT_EQ(calls(eb::memset::address), 1u);
}

// ---- start ----

class Em54TaskObjectDStartTest : public Em54TaskObjectDTest {
 protected:
  void SetUp() override {
    Em54TaskObjectDTest::SetUp();
    fake_fn(gt::task_object_set_flags192::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0x200u);
    });
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), EM54_TASK_D_RECORD_TABLE);
      // The record fake supplies a delay of 10 and word index 1. Start then adds 7 to the delay of
      // a chain's first piece, and reads its table word from 4 x 1 bytes into the row words, the
      // 0xBEEF stored below.
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, 10);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 1);
    });
    // The order of picks matters: the first, 0.5, feeds the size factor and the next, 0.25, the
    // spin. Swapping the two draws would change both results.
    fake_fn(eb::random_table_pick_a::address, [this] { guest_regs.f[0] = picks++ == 0 ? 0.5f : 0.25f; });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joint = reg(R_A1);
      reg(R_V0) = JOINT;
    });
    fake_fn(gt::task_slot_alloc::address, [this] { reg(R_V0) = slot; });
    fake_fn(gt::task_object_take_serial::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
    // The joint's position is read from +48, +52 and +56, the fourth 16-byte row of its matrix.
    psp_store_float(JOINT + 48, 1000.0f);
    psp_store_float(JOINT + 52, 2000.0f);
    psp_store_float(JOINT + 56, 3000.0f);
    psp_store_u32(EM54_TASK_D_ROW_WORDS + 4, 0xBEEF);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u16(OBJECT + TASK_OBJECT_SEED, 0x0A5C);
    psp_store_float(EM54_TASK_D_ANGLES_A + 4 * 2, 90.0f);
    // The fourth word is not part of the placement; 7 has to be there afterwards.
    psp_store_float(OBJECT + TASK_OBJECT_POSITION + 12, 7.0f);
  }
  // Phase, sound counter and slot role are filled with wrong values first, so their expected zeros
  // prove a reset. Restarting picks gives each start the same two random values.
  void start(u32 subtype, u32 index, u16 yaw = 0) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, subtype);
    psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, index);
    psp_store_u16(OBJECT + TASK_OBJECT_OWNER_YAW, yaw);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE, 5);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_SOUND_COUNTER, 5);
    psp_store_u32(SLOT + TASK_SLOT_ROLE, 0xFFFFFFFF);
    picks = 0;
    reg(R_A0) = OBJECT;
    call(em::em54_task_object_d_start::address);
  }
  u32 picks = 0, joint = 0, slot = SLOT;
};

TEST_F(Em54TaskObjectDStartTest, TheFirstPieceSitsOffTheJointBySubtype) {
  struct Case {
    u32 subtype;
    // The distance d is laid along the direction formed by yaw and table angle. At angle 0 it
    // falls wholly on z, so subtype 2 lands at 3000 + 1800 = 4800.
    f32 d, w;
  };
  const Case CASES[] = {{0, 800.0f, 400.0f}, {1, 800.0f, 300.0f}, {2, 1800.0f, 200.0f}, {3, 400.0f, 200.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.subtype);
    start(c.subtype, 0);
    EXPECT_EQ(joint, 1u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 17u);  // 10 + 7
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0xBEEFu);
    // yaw 0, angle 0: offset (0, 0, D); index 0 scatters by nothing (p = 0)
    EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION), 1000.0f, 1e-2);
    EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 2000.0f);
    EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION + 8), 3000.0f + c.d, 1e-2);
    // The base keeps the joint's own point without the offset. The step later hands it to the next
    // piece, so offsets do not add up along the chain.
    EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_BASE_POSITION), 1000.0f);
    EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_BASE_POSITION + 8), 3000.0f);
    EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 12), 7.0f);
    // The first pick gives 0.5 x 20 + 100 = 110, and hundredths of that make a factor of 1.1.
    EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_SIZE_FACTOR), (0.5f * 20.0f + 100.0f) * 0.01f);
    EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_D_SPIN), 16384u);  // trunc(0.25 x 65536 + 0.5)
    EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_SOUND_COUNTER), 0u);
    // The role was set to all ones beforehand. Start clears it, points the slot back at the piece
    // and installs the callback the slot is drawn through.
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_ROLE), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), SLOT);
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_TARGET), OBJECT);
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_DRAW_RECORD), EM54_TASK_D_SLOT_CALLBACK);
    EXPECT_EQ(state(), EM54_TASK_D_START_STATE);
  }
}

TEST_F(Em54TaskObjectDStartTest, LaterPiecesKeepTheirPlaceAndTurnByTheTable) {
  // Stands for the place a piece receives from the one before it. A nonzero index takes its base
  // from here and does not ask for a joint, which is why joint stays 0.
  psp_store_float(OBJECT + TASK_OBJECT_POSITION, 10.0f);
  psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4, 20.0f);
  psp_store_float(OBJECT + TASK_OBJECT_POSITION + 8, 30.0f);
  start(0, 2);  // table angle 90 at yaw 0: offset (800, 0, 0)
  EXPECT_EQ(joint, 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 10u);
  // p = 2 x 0x0A5C = 0x14B8: x scatters by -(0xB8 x 256) x 1.5625e-5 = -0.736, z by -(0x14B8 x 4)
  // x 1.5625e-5 = -0.3315, both times W 400
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION), 10.0f + 800.0f - 294.4f, 1e-2);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION + 8), 30.0f - 132.6f, 1e-2);
  // The base is the place before offset and scatter: 10, while the position itself moves to 10 +
  // 800 - 294.4 = 515.6.
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_BASE_POSITION), 10.0f);
}

TEST_F(Em54TaskObjectDStartTest, SubtypesOneAndTwoTurnByTheSecondTable) {
  // Only the second table holds the 90 degrees; the first is zeroed. Reading the wrong one would
  // put the offset on z instead of x.
  psp_store_float(EM54_TASK_D_ANGLES_B + 4 * 2, 90.0f);
  psp_store_float(EM54_TASK_D_ANGLES_A + 4 * 2, 0.0f);
  for (u32 subtype : {1u, 2u}) {
    SCOPED_TRACE(subtype);
    // Start writes the position it computes back into the piece, so without this the second
    // subtype would begin from the first one's result.
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4 * k, 0.0f);
    start(subtype, 2);
    const f32 d = subtype == 1 ? 800.0f : 1800.0f;
    // The 0.736 is the x scatter of seed 0x0A5C at index 2, taken times the subtype's width: 800 -
    // 220.8 = 579.2 for subtype 1 and 1800 - 147.2 = 1652.8 for subtype 2.
    EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION), d - 0.736f * (subtype == 1 ? 300.0f : 200.0f), 1e-2);
  }
}

TEST_F(Em54TaskObjectDStartTest, AnEmptySlotCallbackLeavesTheSlot) {
  // Three zero words make the callback empty. The slot's target is then left as it was, but the
  // piece still goes on to its start state.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(EM54_TASK_D_SLOT_CALLBACK + 4 * w, 0);
  psp_store_u32(SLOT + TASK_SLOT_TARGET, 0x66);
  start(0, 0);
  EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_TARGET), 0x66u);
  EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_DRAW_RECORD), 0u);
  EXPECT_EQ(state(), EM54_TASK_D_START_STATE);
}

TEST_F(Em54TaskObjectDStartTest, SinglePiecesSitOnJointSeventeenAtTheOwnersGround) {
  // 0x4000 of 65536 is a quarter turn, which moves the whole distance from z to x.
  start(4, 0, 0x4000);  // yaw 90: offset (800, 0, 0)
  EXPECT_EQ(joint, 17u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 10u);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION), 1000.0f + 800.0f, 1e-2);
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION + 8), 3000.0f, 1e-2);
  // The height is the owner's ground height and replaces the joint's 2000, in the position and in
  // the base alike.
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), -33.0f);
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_BASE_POSITION + 4), -33.0f);
  // Single pieces use their own range and scale: (0.5 x 26 + 164) x 0.005 = 0.885.
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_SIZE_FACTOR), (0.5f * 26.0f + 164.0f) * 0.005f);
}

TEST_F(Em54TaskObjectDStartTest, TheAnchoredLastPieceGoesToTheAnchor) {
  psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_ANCHOR_FLAG, 1);
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + EM54_TASK_OBJECT_D_ANCHOR + 4 * k, 50.0f + k);
  psp_store_float(OBJECT + TASK_OBJECT_SECOND_POSITION, 123.0f);  // the word after the position
  // Index 7 is the last of the chain. Only with the anchor flag set does it go to the anchor,
  // without offset or scatter, and all four words are copied but not the one behind them.
  start(0, 7);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_SECOND_POSITION), 123.0f);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4 * k), 50.0f + k);
    EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_BASE_POSITION + 4 * k), 50.0f + k);
  }
  // The anchored piece has a smaller range again: (10 + 90) x 0.005 = 0.5.
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_SIZE_FACTOR), (0.5f * 20.0f + 90.0f) * 0.005f);
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_D_SPIN), 16384u);
  // With the flag off the same index is placed from its current position, which is still the
  // anchor from the first start; hence the 52 in the expected z.
  psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_ANCHOR_FLAG, 0);
  start(0, 7);  // placed by its offset like the others
  // p = 7 x 0x0A5C = 0x4884: z scatters by -(0x0884 x 4) x 1.5625e-5 x 400 = -54.5
  EXPECT_NEAR(fl(OBJECT + TASK_OBJECT_POSITION + 8), 52.0f + 800.0f - 54.5f, 1e-2);
}

TEST_F(Em54TaskObjectDStartTest, WithoutASlotTheBaseResetsTheState) {
  // When no slot is to be had, start calls the base's reset and takes no serial. The fake reset
  // changes nothing, so the 0x44 shows that no start state was installed.
  slot = 0;
  fake_fn(gt::task_object_reset_vector120::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x44);
  start(0, 0);
  EXPECT_EQ(calls(gt::task_object_reset_vector120::address), 1u);
  EXPECT_EQ(calls(gt::task_object_take_serial::address), 0u);
  EXPECT_EQ(state(), 0x44u);
}

// ---- the phase step ----

class Em54TaskObjectDStepTest : public Em54TaskObjectDTest {
 protected:
  void SetUp() override {
    Em54TaskObjectDTest::SetUp();
    // Lengths 3, 2 and 4 for phases 0, 1 and 2. A phase runs while the counter, after its
    // increment, is not above its length.
    psp_store_u8(EM54_TASK_D_PHASE_LENGTHS, 3);
    psp_store_u8(EM54_TASK_D_PHASE_LENGTHS + 1, 2);
    psp_store_u8(EM54_TASK_D_PHASE_LENGTHS + 2, 4);
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 6);
    // A marker that is none of the table's entries, so a step that installs no state can be told
    // from one that does.
    psp_store_u32(OBJECT + TASK_OBJECT_STATE, 0x44);
    // The byte is signed: 0xFE is expected in the sound request as 0xFFFFFFFE, that is -2.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 60, 0xFE);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4 * k, 5.0f + k);
    fake_fn(eb::model_draw_flags::address, [this] { reg(R_V0) = 0x60; });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 36u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x60u);
      EXPECT_EQ(reg(R_T1), OBJECT + TASK_OBJECT_POSITION);
      EXPECT_EQ(reg(R_T2), 14u);
    });
    // the next piece is built for real: its index and place tell what the step passed
    fake_fn(eb::actor_id666_matches_record::address, [] { guest_regs.r[R_V0] = 1; });
    fake_fn(eb::heap_alloc::address, [] { guest_regs.r[R_V0] = BLOCK; });
    fake_fn(eb::memset::address, [] {});
    fake_fn(gt::task_object_placement::address, [] {});
    fake_fn(gt::task_object_construct::address, [] {});
    // The base holds 70 to 73 while the position holds 5 to 8, so the next piece's place shows
    // which of the two was handed on.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + EM54_TASK_OBJECT_D_BASE_POSITION + 4 * k, 70.0f + k);
    // On entering phase 2 the first pick, 0.5, sets the spin and the second, 0.75, the rise. The
    // spin step comes from the other random routine, which gives -0.5.
    fake_fn(eb::random_table_pick_a::address, [this] { guest_regs.f[0] = picks++ == 0 ? 0.5f : 0.75f; });
    fake_fn(eb::random_table_pick_b::address, [] { guest_regs.f[0] = -0.5f; });
  }
  // The slot is put back to queued and at the origin before each step, so a refresh is seen anew
  // each time and not left over from the step before.
  void step(u32 phase, u16 counter) {
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE, phase);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, counter);
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
    psp_store_float(SLOT + TASK_SLOT_POSITION, 0.0f);
    reg(R_A0) = OBJECT;
    call(em::em54_task_object_d_step::address);
  }
  // A refresh clears the queued bit, 7 to 3, and copies the position to the slot. Without the
  // cleared bit the queue routine would skip the piece on the next update.
  bool refreshed() const { return psp_load_u32(SLOT + TASK_SLOT_FLAGS) == 3 && fl(SLOT + TASK_SLOT_POSITION) == 5.0f; }
  u32 picks = 0;
};

TEST_F(Em54TaskObjectDStepTest, TheDelayAndPhaseCountsAndTheSlotRefresh) {
  step(0, 0xFFF9);  // -7 -> -6: nothing at all
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 0xFFFAu);
  EXPECT_FALSE(refreshed());
  step(0, 0xFFFF);  // -> 0: still nothing
  EXPECT_FALSE(refreshed());
  // The counter becomes 3, which equals the length and so still belongs to phase 0. The change
  // comes one update later.
  step(0, 2);  // 3 <= L[0]
  EXPECT_TRUE(refreshed());
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE), 0u);
  EXPECT_EQ(state(), 0x44u);
}

TEST_F(Em54TaskObjectDStepTest, EnteringPhaseOneSoundsOnceAndMakesTheNextPiece) {
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 3);
  step(0, 3);
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE), 1u);
  // The counter goes 3 to 4, above the length 3, and the new phase starts again at 1, not 0.
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_SOUND_COUNTER), 1u);
  EXPECT_EQ(calls(gt::actor_request_sound::address), 1u);
  EXPECT_EQ(psp_load_u8(BLOCK + TASK_OBJECT_STATE_BYTE2), 4u);
  // 73 is the fourth word of the base, so the next piece begins from the unscattered point and not
  // from where this one was drawn.
  EXPECT_EQ(fl(BLOCK + TASK_OBJECT_POSITION + 12), 73.0f);
  EXPECT_TRUE(refreshed());
  step(0, 3);  // the sound counter stays set
  EXPECT_EQ(calls(gt::actor_request_sound::address), 1u);
  // The guard covers the sound alone: entering phase 1 a second time stays silent but asks for
  // another next piece.
  EXPECT_EQ(calls(eb::heap_alloc::address), 2u);
}

TEST_F(Em54TaskObjectDStepTest, NoNextPieceAfterTheLastOrForSingleSubtypesAndNoSoundElsewhere) {
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 7);
  // Index 7 ends the chain, whatever the subtype. The calls after it use index 1, so there it is
  // subtypes 4 and 5 that prevent a next piece.
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 7);
  step(0, 3);
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE2, 1);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 4);
  step(0, 3);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 5);
  step(0, 3);
  EXPECT_EQ(calls(eb::heap_alloc::address), 0u);
  EXPECT_EQ(calls(gt::actor_request_sound::address), 0u);
  // The counter is raised even when the other area keeps the sound from being requested.
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_SOUND_COUNTER), 1u);
}

TEST_F(Em54TaskObjectDStepTest, PhaseTwoDrawsItsSpinAndRiseThenTurnsAndRises) {
  // The counter goes 2 to 3, above the length 2, which opens phase 2 and makes its random draws
  // once.
  step(1, 2);
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE), 2u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_D_SPIN), 32768u);  // trunc(0.5 x 65536 + 0.5)
  // trunc(-0.5 x 10 / 4 x 65536 / 360 + 0.5) = trunc(-227.06)
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_D_SPIN_STEP), static_cast<u16>(-227));
  // The rise is spread over the length of phase 2: 175 / 4 = 43.75 per update.
  EXPECT_EQ(fl(OBJECT + EM54_TASK_OBJECT_D_RISE), (100.0f + 0.75f * 100.0f) / 4.0f);
  step(2, 1);
  // Each phase 2 update adds the signed step and keeps 16 bits, here 32768 - 227 = 32541.
  EXPECT_EQ(psp_load_u16(OBJECT + EM54_TASK_OBJECT_D_SPIN), (32768u - 227u) & 0xFFFF);
  EXPECT_EQ(fl(OBJECT + TASK_OBJECT_POSITION + 4), 6.0f + 43.75f);
  EXPECT_TRUE(refreshed());
  step(2, 4);  // 5 > L[2]: the end
  EXPECT_EQ(state(), EM54_TASK_D_END_STATE);
  // The end state is installed without refreshing the slot, so the piece's last position is not
  // passed on.
  EXPECT_FALSE(refreshed());
}

TEST_F(Em54TaskObjectDStepTest, ANegativePhaseLengthEndsAtTheFirstCountAndNoSlotOnlyInstalls) {
  // Read as a signed byte, 0x80 is -128, and the first count of 1 is already above it. Read as 128
  // it would have kept the piece in phase 1.
  psp_store_u8(EM54_TASK_D_PHASE_LENGTHS + 1, 0x80);
  step(1, 0);
  EXPECT_EQ(psp_load_u8(OBJECT + EM54_TASK_OBJECT_D_PHASE), 2u);
  // Without a slot the step installs its own state and returns before counting, so the counter
  // keeps its 5.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0);
  step(0, 5);
  EXPECT_EQ(state(), EM54_TASK_D_NO_SLOT_STATE);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 5u);
}

// ---- stop, destructor, forwarders ----

TEST_F(Em54TaskObjectDTest, StopDestructAndForwarders) {
  std::vector<u32> freed;
  fake_fn(gt::task_slot_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    freed.push_back(reg(R_A1));
  });
  // Stop gives the slot back and clears the reference, so a later stop or destructor does not find
  // the same slot again.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  reg(R_A0) = OBJECT;
  call(em::em54_task_object_d_stop::address);
  EXPECT_EQ(freed, (std::vector<u32>{SLOT}));
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(state(), EM54_TASK_D_STOP_STATE);

  u32 deletes = 0;
  // The base destructor receives 0, so it does not delete the object; that is done afterwards
  // according to the caller's flag.
  fake_fn(gt::task_object_destruct::address, [this] { EXPECT_EQ(reg(R_A1), 0u); });
  fake_fn(gt::task_object_delete::address, [&] { ++deletes; });
  // Flag 0 only destroys, flag 1 also deletes, so the two passes give one delete. Each pass frees
  // the slot, which brings the total with the stop above to three.
  for (u32 flag : {0u, 1u}) {
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT + 64);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    call(em::em54_task_object_d_destruct::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), EM54_CODE39_TABLE);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), SLOT + 64);  // kept
  }
  EXPECT_EQ(deletes, 1u);
  EXPECT_EQ(freed.size(), 3u);
  // A null object is accepted and null comes back.
  reg(R_A0) = 0;
  call(em::em54_task_object_d_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);

  u32 forwarded = 0;
  fake_fn(SLOT36, [&] { ++forwarded; });
  fake_fn(gt::task_object_reset_vector120::address, [] {});
  // The destructor left the class's own table in word 0, so the test's table has to be put in
  // before the forwarders look up their virtual slot.
  psp_store_u32(OBJECT, VTABLE);
  psp_store_u32(VTABLE + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
  // Six entries give four virtual calls and one base reset: the four forwarders go through the
  // object's table, the no-op calls neither, and the state reset goes straight to the base.
  for (u32 e : std::vector<u32>{em::em54_task_object_d_call_slot36_a::address, em::em54_task_object_d_call_slot36_b::address,
                em::em54_task_object_d_call_slot36_c::address, em::em54_task_object_d_call_slot36_d::address,
                em::em54_task_object_d_noop::address, em::em54_task_object_d_reset_state::address}) {
    reg(R_A0) = OBJECT;
    call(e);
  }
  EXPECT_EQ(forwarded, 4u);
  EXPECT_EQ(calls(gt::task_object_reset_vector120::address), 1u);
}

TEST_F(Em54TaskObjectDTest, TheScatter) {
  struct Case {
    u32 p, k;
    f32 expected;
  };
  // The scale is 1/64000. For p 0x0A5C and k 8 the product 0x5C00 = 23552 gives -0.368; k 8 and 14
  // match the arithmetic of the x and z scatter in the start tests. In the last case only the low
  // halfword of k counts, so 0x10008 acts as 8.
  const Case CASES[] = {
      {0x0A5C, 8, -(0x5C * 256) * 1.5625e-5f},
      {0x0A5C, 14, -(0x0A5C * 4) * 1.5625e-5f},
      {0xFFFF, 17, 1.5625e-5f * static_cast<f32>(0x7FFF << 1)},  // n = 1, s = +1
      {0x1234, 16, -1.5625e-5f * static_cast<f32>(0x1234)},       // n = 0
      {0x0A5C, 0x10008, -(0x5C * 256) * 1.5625e-5f},              // a halfword
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.k);
    // The inputs go in a1 and a2 and the result comes back in f0; a0 is not set because the
    // function takes nothing from it here.
    reg(R_A1) = c.p;
    reg(R_A2) = c.k;
    call(em::em54_scatter_offset::address);
    EXPECT_EQ(guest_regs.f[0], c.expected);
  }
}

}  // namespace
