// The character creation's finish phase: its first frame, the wait for the fade, the release and
// the two ways it ends.
#include <set>

#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "kit_gen/demo_sub.h"

namespace {

using namespace edit_test;

// Runs single frames of the finish phase against logging fakes and compares the calls, in order,
// with the expected log. A test picks the step, the fade and the flags, calls frame(), then checks
// the log, the step and the task's fields. The flag-setting fake only logs, so a flag the phase
// sets is not seen by a later flag test unless the test puts it in the flags set.
constexpr u32 RES = 0x090B0000;

class FinishPhaseTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(FE_RESOURCE_STATE_PTR, RES);
    note(eb::save_byte_44bd_reset::address, "latch", 1);
    fake_fn(eb::progress_flag_test::address, [this] {
      seen.push_back("flag_test " + signed_text(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = flags.count(reg(R_A1)) != 0 ? 1 : 0;
    });
    note(eb::second_balance_add_clamped::address, "bonus", 2);
    note(eb::progress_flag_set::address, "flag_set", 2);
    // The entry returned depends on a1, 0x40 + 2 = 0x42 for the first piece, so the log shows that
    // each equip call takes the entry its own box_add gave back.
    fake_fn(eb::equip_box_add::address, [this] {
      seen.push_back("box_add " + signed_text(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = 0x40 + reg(R_A1);  // the entry taken
    });
    note(eb::equip_slot_assign::address, "equip", 2);
    note(eb::equipped_copies_rebuild::address, "rebuild", 1);
    note(game::demo_sub::fe_draw_image_a::address, "image", 2);
    note(eb::model_pool_release_slot0::address, "slot0", 2);
    note(eb::resource_record_release::address, "record_release", 2);
    note(eb::model_pool_region_b_close::address, "region_b", 1);
    note(eb::model_pool_slots_clear_b::address, "slots_b", 1);
    note(eb::model_pool_reset::address, "pool_reset", 1);
    note(game::demo_sub::fe_res_free::address, "res_free", 1);
    set_request(EDIT_REQUEST_FINISH_AGAIN);
  }
  void frame(u32 step_value) {
    set_step(step_value);
    seen.clear();
    run(et::edit_finish_phase::address);
  }
  std::string gs(const std::string& name) const { return name + " " + g; }
  std::string gs(const std::string& name, u32 v) const { return name + " " + g + " " + std::to_string(v); }
  // The order is part of the check: each piece is put in the box and equipped before the next one
  // is added, and the rebuild comes once, after the last.
  Log equipment() const {
    Log l;
    const u32 pieces[4][2] = {{2, 242}, {3, 237}, {4, 236}, {0, 235}};
    for (const auto& p : pieces) {
      l.push_back("box_add " + g + " " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " 0");
      l.push_back(gs("equip", 0x40 + p[0]));
    }
    l.push_back(gs("rebuild"));
    return l;
  }
  const std::string g = signed_text(GAME);
  const std::string image = "image " + signed_text(RES) + " 2";
  std::set<u32> flags;
};

TEST_F(FinishPhaseTest, FirstFramePaysTheBonusOnceAndGivesTheEquipment) {
  struct Case {
    bool paid, save_bit;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.paid * 2 + c.save_bit);
    flags = c.paid ? std::set<u32>{202} : std::set<u32>{};
    // Bit 24 decides: 0x01001000 has it, 0xFEFFFFFF has every bit but that one, so a phase testing
    // another bit would pay in the third case.
    psp_store_u32(GAME + GAME_STATE_SAVE_FLAG_LAST, c.save_bit ? 0x01001000 : 0xFEFFFFFF);
    frame(0);
    Log want = {gs("latch"), gs("flag_test", 202)};
    // Flag 202 keeps the bonus from being paid twice; with it already set, or without the save
    // bit, neither call is made.
    if (!c.paid && c.save_bit) {
      want.push_back(gs("bonus", 3000));
      want.push_back(gs("flag_set", 202));
    }
    for (const auto& e : equipment()) want.push_back(e);
    want.push_back(image);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(FinishPhaseTest, OnlyACharacterFromTheOlderLayoutGoesWithoutEquipment) {
  struct Case {
    u32 mode, variant;
    bool equipped;
  };
  // Both bytes must be nonzero for the equipment to be left out; 2 with 0x80 shows the test is
  // against zero, not for the value 1.
  for (const Case c : {Case{1, 1, false}, Case{1, 0, true}, Case{0, 1, true}, Case{2, 0x80, false}}) {
    SCOPED_TRACE(c.mode * 0x100 + c.variant);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, c.mode);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, c.variant);
    frame(0);
    EXPECT_EQ(logged(gs("rebuild")), c.equipped);
    EXPECT_EQ(logged(gs("equip", 0x42)), c.equipped);
  }
}

TEST_F(FinishPhaseTest, WaitsForTheFadeDrawingTheBackdrop) {
  // Fades 1 and 2 hold step 1, while 0 and 3 let it release, as the next test shows.
  for (u32 fade : {1u, 2u}) {
    set_fade(fade);
    frame(1);
    EXPECT_EQ(seen, (Log{image}));
    EXPECT_EQ(step(), 1u);
  }
  // The fade is 0 here, so it is the step alone that keeps these frames from releasing.
  for (u32 other : {2u, 5u, 0xFFFFFFFFu}) {
    set_fade(0);
    frame(other);
    EXPECT_EQ(seen, (Log{image}));
    EXPECT_EQ(step(), other);
  }
}

TEST_F(FinishPhaseTest, ReleaseThenTheTaskEndsForTaskTenOrTheyStartAgain) {
  const std::string m = signed_text(MEMORY);
  // No image entry: the frame that frees the resource does not draw from it. Flag 99 is read after
  // the release and picks the ending.
  const Log release = {"slot0 " + m + " 0", "slot0 " + m + " 1", "record_release " + signed_text(CACHE) + " 7",
                       "region_b " + m, "slots_b " + m, "pool_reset " + m, "res_free " + signed_text(RES),
                       gs("flag_test", 99)};
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    set_fade(fade);
    flags = {99};
    set_field(GAME_PROCESS_HANDLER, 0x55);
    psp_store_u8(GAME + GAME_STATE_PENDING_EVENT, 0);
    frame(1);
    EXPECT_EQ(seen, release);
    EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_PENDING_EVENT), 0xFFu);
    EXPECT_EQ(byte(GAME_PROCESS_RUN_STATE), 1u);
    EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 10u);
    EXPECT_EQ(request(), 0x55u);
    EXPECT_EQ(step(), 1u);
  }
  flags = {};
  // The loop left 1 and 10 in these fields; 3 and 0 show that starting again writes neither.
  psp_store_u8(TASK + GAME_PROCESS_RUN_STATE, 3);
  set_field(GAME_PROCESS_NEXT_KIND, 0);
  frame(1);
  EXPECT_EQ(seen, release);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_FINISH_AGAIN);
  EXPECT_EQ(byte(GAME_PROCESS_RUN_STATE), 3u);
  EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 0u);
  // A zero request constant leaves the handler as it was; the word test sees 0x80000000.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(EDIT_REQUEST_FINISH_AGAIN + 4 * i, 0);
  set_field(GAME_PROCESS_HANDLER, 0x66);
  frame(1);
  EXPECT_EQ(request(), 0x66u);
  // One nonzero word, even the last, makes the request count, and then all three are copied, so
  // 0x66 becomes 0.
  psp_store_u32(EDIT_REQUEST_FINISH_AGAIN + 8, 0x80000000);
  frame(1);
  EXPECT_EQ(request(), 0u);  // the handler takes the three words, the first of them 0
  EXPECT_EQ(field(GAME_PROCESS_HANDLER + 8), 0x80000000u);
}

}  // namespace
