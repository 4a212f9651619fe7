// Model hooks: the form-scale easing and its hold, the joint offsets, the part display rules and
// the texture scroll, and the note of a motion change before the cue dispatch.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

// The tests run the em58 model hooks on guest memory laid out by hand and compare what the hooks
// leave there. SetUp points the monster's pointers at the fixed addresses below and puts fakes in
// place of the called functions, which check their arguments, return what the test chose, or
// record the call. A part test calls entries() first, which sets the count that the fake returns
// and the index list that the hook walks, and then draw(). The results are read back from the
// entries' alpha bytes, the GE list, the monster's own fields and the recorded offsets.
constexpr u32 JOINTS = 0x08C40000;
constexpr u32 MODEL = 0x08C50000;
constexpr u32 ENTRIES = 0x08C60000;
constexpr u32 LIST = 0x08C70000;
constexpr u32 GAME_STATE = 0x08C80000;
constexpr u32 GE_LIST = 0x08C90000;
// Addresses of the draw hook's inner labels for part 10, which hide an entry from level 2, 6, 4
// and 8 in this order. The hook jumps to whatever address the guest table holds, so these must
// match its KIT_LABEL values.
const u32 RULES[4] = {0x09d20e7c, 0x09d20e94, 0x09d20eac, 0x09d20ec4};

// Shares the faked model between the hooks' tests. The fakes read count and part when they are
// called, so a test may change count between two draws.
class ModelHooksTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(MONSTER + GAME_ACTOR_JOINTS, JOINTS);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, ENTRIES);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // The three factors arrive in f12 to f14 and the joint record's address in a0, so one Offset
    // holds a whole call.
    fake_fn(game::eboot::joint_scale_add::address, [this] {
      offsets.push_back({guest_regs.r[R_A0], guest_regs.f[12], guest_regs.f[13], guest_regs.f[14]});
    });
    fake_fn(game::eboot::model_record_byte16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      // Kept so that the next fake can check that both model calls get the same part number.
      part = guest_regs.r[R_A1];
      // The bit above the low byte is there to be dropped: the hook must mask the result with
      // 0xFF, or a count of 0 would run the loop 256 times.
      guest_regs.r[R_V0] = 0x100 | count;
    });
    fake_fn(game::eboot::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      EXPECT_EQ(guest_regs.r[R_A1], part);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      guest_regs.r[R_V0] = LIST;
    });
    logged(em::em58_motion_cue_dispatch::address, "cues");
  }
  struct Offset { u32 joint; f32 x, y, z; bool operator==(const Offset&) const = default; };
  // Lays out n entries of 16 bytes with the alpha byte at +3. The value 0x77 is neither 0 nor the
  // fade level 200, so an entry the hook skipped can be told from one it hid or showed.
  void entries(u32 n) {
    count = n;
    for (u32 i = 0; i < n; ++i) {
      psp_store_u8(LIST + i, (n - 1 - i) & 0xFF);  // the list names the entries backward
      psp_store_u8(ENTRIES + 16 * i + 3, 0x77);
    }
  }
  // Undoes the backward list, so i is the position in the hook's loop and not the entry's place in
  // memory: with 3 entries, alpha_of(0) reads entry 2. It needs a count above 0.
  u8 alpha_of(u32 i) { return psp_load_u8(ENTRIES + 16 * (count - 1 - i) + 3); }
  void draw(u32 p) {
    reg(R_A0) = MONSTER;
    // The high halfword is filler that the hook must discard; if it stayed, no comparison with a
    // part number would match.
    reg(R_A1) = 0xABCD0000 | p;
    call(em::em58_part_draw_hook::address);
  }
  std::vector<Offset> offsets;
  u32 count = 0, part = 0;
};

TEST_F(ModelHooksTest, FormScaleEase) {
  for (u32 i = 0; i < 9; ++i) psp_store_float(EM58_FORM_SCALES + 4 * i, 10.0f * static_cast<f32>(i));
  // A row is three floats, 12 bytes, so index 2 begins at float 6 and the targets are 60, 70 and
  // 80. The first value goes from 1 to 59 / 85 + 1, about 1.694.
  psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, 2);
  for (u32 i = 0; i < 3; ++i) set_fl(EM58_MONSTER_FORM_SCALE + 4 * i, 1.0f);
  run(em::em58_form_scale_ease::address);
  for (u32 i = 0; i < 3; ++i) {
    const f32 target = 10.0f * static_cast<f32>(6 + i);
    // The expected value repeats the hook's order of operations, which is what lets the floats be
    // compared exactly.
    EXPECT_EQ(fl(EM58_MONSTER_FORM_SCALE + 4 * i), (target - 1.0f) / 85.0f + 1.0f);
  }
  // At the row they stay; with the hold nothing moves.
  for (u32 i = 0; i < 3; ++i) set_fl(EM58_MONSTER_FORM_SCALE + 4 * i, 10.0f * static_cast<f32>(6 + i));
  run(em::em58_form_scale_ease::address);
  EXPECT_EQ(fl(EM58_MONSTER_FORM_SCALE), 60.0f);
  // Row 0 begins with 0, so without the hold 60 would ease to about 59.29; the unchanged 60
  // therefore comes from the hold and not from having reached the target.
  psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, 0);
  psp_store_u8(MONSTER + EM58_MONSTER_FORM_HOLD, 1);
  run(em::em58_form_scale_ease::address);
  EXPECT_EQ(fl(EM58_MONSTER_FORM_SCALE), 60.0f);
}

TEST_F(ModelHooksTest, JointOffsetsTimesTheFactors) {
  // Factors 1 to 9 differ, so a wrong row or column shows in the result: joint 6 takes 2 x (1, 2,
  // 3), joint 4 takes 3 x (4, 5, 6) and joint 35 takes 0.5 x (7, 8, 9).
  for (u32 i = 0; i < 9; ++i) psp_store_float(EM58_JOINT_FACTORS + 4 * i, static_cast<f32>(i + 1));
  set_fl(EM58_MONSTER_FORM_SCALE, 2.0f);
  set_fl(EM58_MONSTER_FORM_SCALE + 4, 3.0f);
  set_fl(EM58_MONSTER_FORM_SCALE + 8, 0.5f);
  run(em::em58_joint_offsets_apply::address);
  EXPECT_EQ(offsets, (std::vector<Offset>{{JOINTS + 592 * 6, 2, 4, 6}, {JOINTS + 592 * 4, 12, 15, 18},
                                          {JOINTS + 592 * 35, 3.5f, 4, 4.5f}}));
}

TEST_F(ModelHooksTest, EntriesTakeTheFadeLevel) {
  psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 200);
  entries(3);
  draw(7);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(alpha_of(i), 200u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST);  // no scroll for part 7
}

TEST_F(ModelHooksTest, OneEntryOrNone) {
  psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 200);
  entries(1);
  draw(7);
  EXPECT_EQ(alpha_of(0), 200u);
  // The entry is prepared by hand because entries(0) would write nothing. It is then read by
  // address, since alpha_of would wrap below zero with a count of 0.
  psp_store_u8(LIST, 0);
  psp_store_u8(ENTRIES + 3, 0x77);
  count = 0;
  draw(7);
  EXPECT_EQ(psp_load_u8(ENTRIES + 3), 0x77u);
}

TEST_F(ModelHooksTest, Parts5And13ByTheMotionFlag) {
  psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 200);
  // 0xFFDF sets the low sixteen bits except 0x20, so the last case shows that the other flags
  // don't hide part 5.
  for (auto [p, flag, shown] : {std::tuple<u32, u32, bool>{13, 0x20, true}, {13, 0, false}, {5, 0x20, false},
                                {5, 0xFFDF, true}}) {
    SCOPED_TRACE(testing::Message() << p << " " << flag);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flag);
    entries(2);
    draw(p);
    EXPECT_EQ(alpha_of(0), shown ? 200u : 0u);
    EXPECT_EQ(alpha_of(1), shown ? 200u : 0u);
  }
}

TEST_F(ModelHooksTest, Part10RulesForTheFirstSeven) {
  psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 200);
  // Entries 0 to 3 use the four rules, 4 to 6 none (the step entry), 7 and 8 are past the table.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(EM58_PART10_CASES + 4 * i, RULES[i]);
  // This address is the loop's step, so the jump passes over the rules and leaves the fade level
  // in place.
  for (u32 i = 4; i < 7; ++i) psp_store_u32(EM58_PART10_CASES + 4 * i, 0x09d20ed8);
  // If the hook read this eighth slot, position 7 would be hidden from level 2 on and the last
  // check below would fail.
  psp_store_u32(EM58_PART10_CASES + 4 * 7, RULES[0]);  // beyond the seven: never read
  struct Case { u8 level; std::vector<bool> hidden; };
  // The thresholds by position are 2, 6, 4 and 8, so level 4 hides positions 0 and 2 but not 1.
  // Level 255 checks that the byte is compared unsigned; as -1 it would hide nothing.
  const Case CASES[] = {{0, {false, false, false, false}}, {2, {true, false, false, false}},
                        {4, {true, false, true, false}},   {6, {true, true, true, false}},
                        {8, {true, true, true, true}},     {255, {true, true, true, true}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.level));
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.level);
    entries(9);
    draw(10);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(alpha_of(i), c.hidden[i] ? 0u : 200u) << i;
    for (u32 i = 4; i < 9; ++i) EXPECT_EQ(alpha_of(i), 200u) << i;
  }
}

TEST_F(ModelHooksTest, Parts1And4ScrollTheTexture) {
  for (auto [p, frame] : {std::pair<u32, u16>{1, 0}, {4, 1}, {1, 127}, {4, 128 + 64}}) {
    SCOPED_TRACE(frame);
    // Each draw moves the cursor on by 4, so it goes back to the start for the next case.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, frame);
    // With no entries the loop is skipped, yet the scroll command must still be written, because
    // it comes before the count test.
    entries(0);
    draw(p);
    const f32 u = static_cast<f32>(frame & 127) / 128.0f;
    // The command carries the top 24 bits of the float. Frame 192 masks to 64, u is 0.5 with the
    // bits 0x3F000000, and the shifted 0x3F0000 joins the 0x4A command byte.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A000000u | (std::bit_cast<u32>(u) >> 8));
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
  }
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A3F0000u);  // 0.5
}

TEST_F(ModelHooksTest, MotionChangeNotedThenCues) {
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1020);
  psp_store_u16(MONSTER + EM58_MONSTER_LAST_MOTION, 1001);
  psp_store_u8(MONSTER + EM58_MONSTER_CUE_LATCH, 9);
  run(em::em58_motion_change_cues::address);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_LAST_MOTION), 1020u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CUE_LATCH), 0u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "cues");
  // With the motion already noted, the latch must survive the second run, while the cue dispatch
  // is still reached.
  psp_store_u8(MONSTER + EM58_MONSTER_CUE_LATCH, 9);
  run(em::em58_motion_change_cues::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CUE_LATCH), 9u);
  EXPECT_EQ(log.size(), 2u);
  // 0x8000 and above: the signed +1944 never equals the unsigned id.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 0x8001);
  // The latch still holds 9 here, so reading 0 afterwards proves that this run took the change
  // branch although both fields hold the same bits.
  psp_store_u16(MONSTER + EM58_MONSTER_LAST_MOTION, 0x8001);
  run(em::em58_motion_change_cues::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CUE_LATCH), 0u);
}

}  // namespace
