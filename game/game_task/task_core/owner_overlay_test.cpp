// The owner model overlay: its start (held, no slot, the slot taken and the records bound), the
// slot following the owner, the queueing on render list 7, and the render's entry alphas by
// motion, frame and GameState bit, between its GE words.
#include <gtest/gtest.h>

#include "game/game_task/task_core/effect_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the overlay's start, run, draw and render handlers one at a time on an object and owner
// laid out in guest memory, with the functions they call replaced by fakes. SetUp leaves the
// object as if a start had already bound it, so the run, draw and render tests need no start
// first. Each test changes a few guest words or fake answers, runs a handler and compares the call
// trace, the object's fields and the GE words written. The trace holds the calls of the latest run
// alone.
constexpr u32 SLOT = 0x08C90000;
constexpr u32 RENDER = 0x08CA0000;
constexpr u32 COLOURS = 0x08CB0000;
constexpr u32 MODEL = 0x08CC0000;
constexpr u32 ENTRIES = 0x08CD0000;
constexpr u32 LIST = 0x08CE0000;
constexpr u32 GE = 0x08CF0000;

// The byte offsets are written as plain numbers rather than taken from the record headers, so a
// changed layout constant fails here.
class OwnerOverlayTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // These three globals hold the render system, the light set and the GE write position. The
    // last one moves on as words are emitted.
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x08A62C58, COLOURS);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(OBJECT + 68, SLOT);
    // The number is how many argument registers go into the trace line. The pointer is the member
    // holding the answer, so a test can change the result after SetUp.
    trace_calls({
        {gs::managed_slots_alloc::address, "slots_alloc", 4, &slot},
        {gs::managed_object_set_word36::address, "slot_owner", 2},
        {eb::actor_id666_matches_record::address, "in_area", 1, &in_area},
        {eb::render_queue_insert::address, "queue", 5},
        {eb::model_record_byte16::address, "count", 2, &count},
        {eb::model_group_bytes_address::address, "list", 3, &list},
        {eb::color_entries_prepare::address, "colours", 2},
        {eb::model_set_float12::address, "lighting", 2},
        {eb::ge_load_world_matrix::address, "matrix", 2},
        {eb::model_draw_posed::address, "draw", 4},
        {eb::iterate_entries_176::address, "entries_176", 1},
        {eb::color_entry_pack::address, "pack", 2},
    });
    // Faked by hand because the frame limit travels in f12, a float register. The whole word is
    // returned so that a test can set bits above the low byte.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(guest_regs.f[12], 72.0f);
      reg(R_V0) = reached;
    });
    // The model data starts at owner +80: its first word is the model and its word at +8 the
    // material entries, hence +88.
    psp_store_u32(OWNER + 80, MODEL);
    psp_store_u32(OWNER + 88, ENTRIES);
    psp_store_u32(OBJECT + 44, OWNER + 80);
    // The draw record at owner +112 goes to object +48 and the animator at +128 to +52. The draw
    // call takes the animator first, so swapped fields would show in the trace.
    psp_store_u32(OBJECT + 48, OWNER + 112);
    psp_store_u32(OBJECT + 52, OWNER + 128);
    // Part 0 lists entries 9, 8, ..., 0 at positions 0..9.
    for (u32 i = 0; i < 10; ++i) psp_store_u8(LIST + i, 9 - i);
    psp_store_u8(OWNER + 560, 0xA0);
  }
  // The alpha byte of each listed position after a render.
  std::vector<u32> alphas() {
    // 0x55 is neither 0 nor the owner's alpha 0xA0, so an entry the render skipped can be told
    // apart.
    for (u32 e = 0; e < 10; ++e) psp_store_u8(ENTRIES + 16 * e + 3, 0x55);
    run_object(gt::overlay48_render::address);
    std::vector<u32> a;
    // Position i lists entry 9 - i, so position 6 is read at entry 3, byte 16 * 3 + 3 = 51. This
    // needs a count of at most 10.
    for (u32 i = 0; i < count; ++i) a.push_back(psp_load_u8(ENTRIES + 16 * (9 - i) + 3));
    return a;
  }

  u32 slot = SLOT, in_area = 1, count = 10, list = LIST, reached = 1;
};

TEST_F(OwnerOverlayTest, StartTakesASlotAndBindsTheOwnersRecords) {
  // The record at this address gets the mark 0x80. Reading that mark back through handler() shows
  // which record was installed.
  handler_record(0x09BB8800, 0x80);
  // The class code is the top byte, at +35: 0x48 is the 72 in the trace. The low bits 0x12 must
  // not reach the slot tag.
  psp_store_u32(OBJECT + 32, 0x48000012);
  psp_store_u32(OBJECT + 72, 1);
  // Clears what SetUp bound, so the values checked below can only come from the start.
  psp_store_u32(OBJECT + 68, 0);
  for (const u32 field : {44u, 48u, 52u}) psp_store_u32(OBJECT + field, 0);
  run_object(gt::overlay48_start::address);
  EXPECT_EQ(trace, (Trace{"slots_alloc " + n(MANAGER) + " 1 72 0", "slot_owner " + n(SLOT) + " " + n(OBJECT),
                          "start_hook " + n(OBJECT)}));
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 44), OWNER + 80);
  EXPECT_EQ(psp_load_u32(OBJECT + 48), OWNER + 112);
  EXPECT_EQ(psp_load_u32(OBJECT + 52), OWNER + 128);
  // The drawn bit 0x10 is added to the 1 that was there, and the other bits are kept.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(handler(), 0x80u);
  // No slot free: the no-slot record, nothing bound or drawn.
  handler_record(0x09BB87F0, 0xF0);
  slot = 0;
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u8(OBJECT + 65, 0);
  run_object(gt::overlay48_start::address);
  EXPECT_EQ(trace, Trace{"slots_alloc " + n(MANAGER) + " 1 72 0"});
  // The failed result 0 is stored before it is tested, so the slot of the previous start does not
  // remain.
  EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);
  EXPECT_EQ(handler(), 0xF0u);
  // The hold bit before the start: the held record and no slot.
  handler_record(0x09BB87E0, 0xE0);
  // Bit 2 is the hold bit. It is tested first, so not even the slot allocation is called.
  psp_store_u32(OBJECT + 72, 3);
  run_object(gt::overlay48_start::address);
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(handler(), 0xE0u);
}

TEST_F(OwnerOverlayTest, RunFollowsTheOwnerUntilTheHoldBit) {
  // Four different words, so a missing or misplaced one shows, the fourth included.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(OWNER + 512 + 4 * i, 0x100 + i);
  psp_store_u32(OBJECT + 72, 0x11);
  run_object(gt::overlay48_run::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(SLOT + 16 + 4 * i), 0x100u + i);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  handler_record(0x09BB8810, 0x10);
  psp_store_u32(OBJECT + 72, 0x13);
  // The owner's position still holds 0x100, so a copy made on the ending pass would overwrite this
  // 0.
  psp_store_u32(SLOT + 16, 0);
  run_object(gt::overlay48_run::address);
  EXPECT_EQ(psp_load_u32(SLOT + 16), 0u);
  // 0x13 without the drawn bit 0x10 is 3: the hold bit itself stays set.
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x3u);
  EXPECT_EQ(handler(), 0x10u);
}

TEST_F(OwnerOverlayTest, DrawQueuesTheSlotOnListSeven) {
  run_object(gt::overlay48_draw::address);
  EXPECT_EQ(trace, (Trace{"in_area " + n(OWNER), "queue " + n(RENDER) + " 7 " + n(SLOT) + " " + n(SLOT + 16) + " 0"}));
  in_area = 0x101;  // the low byte must be 1
  run_object(gt::overlay48_draw::address);
  EXPECT_EQ(trace.size(), 2u);
  in_area = 2;
  run_object(gt::overlay48_draw::address);
  EXPECT_EQ(trace, Trace{"in_area " + n(OWNER)});
  // 4 is the hidden bit in the owner's flags. It is tested before the area, so the area check is
  // not called either.
  psp_store_u32(OWNER + 4, 4);
  in_area = 1;
  run_object(gt::overlay48_draw::address);
  EXPECT_EQ(trace, Trace{});
}

TEST_F(OwnerOverlayTest, RenderEmitsItsStateAroundThePosedModel) {
  // With no entries the loop body is skipped, which leaves just the fixed calls and GE words.
  count = 0;
  run_object(gt::overlay48_render::address);
  EXPECT_EQ(trace, (Trace{"count " + n(MODEL) + " 0", "list " + n(MODEL) + " 0 0", "colours " + n(COLOURS) + " " + n(OWNER),
                          "lighting " + n(COLOURS) + " " + n(OWNER), "matrix " + n(RENDER) + " " + n(OWNER + 16),
                          "draw " + n(OWNER + 80) + " " + n(OWNER + 128) + " " + n(OWNER + 112) + " 0",
                          "entries_176 " + n(COLOURS), "pack " + n(COLOURS) + " 1"}));
  const u32 words[] = {0xDBFF0006, 0x21000001, 0xDF0000A2, 0x21000000, 0xDF000032, 0xDBFF8007};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(GE + 4 * i), words[i]) << i;
  // Six words of four bytes: 24 bytes further, so nothing else was emitted.
  EXPECT_EQ(psp_load_u32(0x089CC000), GE + 24);
  count = 0xFFFFFFFF;  // a negative count lists nothing
  // Entry 9 is at position 0, the first one an unsigned comparison would have set to 0.
  psp_store_u8(ENTRIES + 16 * 9 + 3, 0x55);
  run_object(gt::overlay48_render::address);
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 * 9 + 3), 0x55u);
}

TEST_F(OwnerOverlayTest, EntryAlphasByMotion) {
  const u32 A = 0xA0;
  struct Case {
    // Positions other than 1, 5, 6 and 7 are always 0. Ordinary motions show 1 and 5. A listed
    // motion alternates by the counter's low bit: odd shows 1, 5 and 6, even shows 7 alone. For
    // 0x3F4 the low byte of reached decides, so 0x100 counts as not reached; 0x3F5 is a near miss
    // that is not listed.
    u32 code, reached, bit;
    std::vector<u32> want;  // positions 0..9
  } cases[] = {
      {0x100, 1, 1, {0, A, 0, 0, 0, A, 0, 0, 0, 0}},
      {0x3E9, 1, 1, {0, A, 0, 0, 0, A, A, 0, 0, 0}},
      {0x408, 1, 0, {0, 0, 0, 0, 0, 0, 0, A, 0, 0}},
      {0x3F4, 0x100, 1, {0, A, 0, 0, 0, A, 0, 0, 0, 0}},  // before frame 72
      {0x3F4, 1, 1, {0, A, 0, 0, 0, A, A, 0, 0, 0}},
      {0x3F4, 1, 0, {0, 0, 0, 0, 0, 0, 0, A, 0, 0}},
      {0x3F5, 1, 0, {0, A, 0, 0, 0, A, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    psp_store_u16(OWNER + 804, c.code);
    reached = c.reached;
    // Bit 15 is set in both values, so only bit 0 can make the difference.
    psp_store_u16(GAME_STATE + 0x1C, c.bit ? 0x8001 : 0x8000);
    EXPECT_EQ(alphas(), c.want);
  }
  // Only the positions the model lists are touched.
  count = 6;
  // This motion on an even counter shows position 7 alone, which lies beyond the six listed, so
  // all six come out 0.
  psp_store_u16(OWNER + 804, 0x408);
  psp_store_u16(GAME_STATE + 0x1C, 0);
  EXPECT_EQ(alphas(), (std::vector<u32>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 * 3 + 3), 0x55u);  // position 6's entry stays
}

}  // namespace
