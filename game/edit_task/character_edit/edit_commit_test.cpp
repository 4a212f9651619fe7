// The edit screen's commit and release steps, entered through the edit phase's step table as the
// game enters them.
#include <set>

#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "kit_gen/demo_sub.h"
#include "game_records/eboot/character_record.h"

namespace {

using namespace edit_test;

// Runs single frames of the edit phase with the step preset to 10 (commit) or 6 (release) and
// checks what the frame did. The routines the phase calls are replaced by stubs that append their
// name and arguments to one log, so comparing the log checks both the arguments and the order of
// calls. The stubs' answers come from state the tests set beforehand: the results table and the
// set of held items. After the frame, the tests also read the step and the task's handler record,
// which the phase changes last.
class EditCommitTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    note(eb::camera_compute_matrices::address, "camera", 1);
    note(et::edit_screen_draw::address, "draw", 2);
    note(eb::progress_flag_set::address, "flag_set", 2);
    note(eb::progress_flag_clear::address, "flag_clear", 2);
    note(eb::progress_flag_test::address, "flag_test", 2);
    note(et::edit_import_apply::address, "import", 1);
    note(et::edit_set_start_flags::address, "start_flags", 1);
    note(eb::equip_box_add::address, "box_add", 4);
    note(eb::event_flags_init::address, "events", 1);
    note(et::edit_completion_flags_update::address, "completion", 1);
    note(eb::id_table_bits_set::address, "mark", 2);
    note(et::edit_id_list_flags_update::address, "id_lists", 1);
    // Answers from the items set by item number alone; the record address in a0 is only logged, so
    // a test that cares about it has to compare the log.
    fake_fn(eb::item_flag_bit_test::address, [this] {
      seen.push_back("item_test " + signed_text(reg(R_A0)) + " " + signed_text(reg(R_A1)));
      reg(R_V0) = items.count(reg(R_A1)) != 0 ? 1 : 0;
    });
    note(eb::model_pool_release_slot0::address, "slot0", 2);
    note(eb::resource_record_release::address, "record_release", 2);
    note(eb::model_pool_region_b_close::address, "region_b", 1);
    note(eb::model_pool_slots_clear_b::address, "slots_b", 1);
    note(eb::model_pool_reset::address, "pool_reset", 1);
    // The phase copies a request into the handler only when one of its words is nonzero, so both
    // constants need contents before a frame runs.
    set_request(EDIT_REQUEST_COMMIT);
    set_request(EDIT_REQUEST_RELEASE);
    // The phase jumps to the word at table + 4 x step, so step 6 reads offset 24 and step 10
    // offset 40.
    psp_store_u32(EDIT_STEP_TABLE + 4 * 6, et::edit_step_release::address);
    psp_store_u32(EDIT_STEP_TABLE + 4 * 10, et::edit_step_commit::address);
  }
  // Both steps leave the step at 0, so it is set anew for every frame. Zeroing the handler and the
  // log keeps an earlier frame's request or calls from satisfying a later check.
  void frame(u32 step_value) {
    set_step(step_value);
    press(0);
    set_field(GAME_PROCESS_HANDLER, 0);
    seen.clear();
    run(et::edit_phase::address);
  }
  std::string game(const std::string& name, u32 v) const { return name + " " + g + " " + std::to_string(v); }
  // Members are initialised in declaration order, so t must stay above draw, which is built from
  // it.
  const std::string g = signed_text(GAME), t = signed_text(TASK);
  const std::string draw = "draw " + t + " 1";
  std::set<u32> items;
};

// Import mode 1 with variant 0 shows that the commit branches on the variant alone; the mode only
// matters in step 4.
TEST_F(EditCommitTest, ANewCharacterGetsOnlyTheFlagAndTheAnswer) {
  psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, 0);
  psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, 1);
  frame(10);
  // A single draw entry: the commit draws itself and joins the common end after the redraw.
  EXPECT_EQ(seen, (Log{"camera 0", game("flag_set", 44), draw}));
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_CREATION_ANSWER), 2u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_COMMIT);
}

TEST_F(EditCommitTest, AnImportedCharacterGetsItsDataFlagsAndEquipment) {
  psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, 1);
  psp_store_u16(GAME + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL, 3);
  frame(10);
  // Flag 44 appears twice, once before the variant is checked and once among the import flags.
  // Level 3 adds neither level flag, and with no items held both item tests pass without a mark.
  EXPECT_EQ(seen, (Log{"camera 0", game("flag_set", 44), "import " + t, game("flag_set", 99), game("flag_set", 0),
                       game("flag_set", 44), "start_flags " + t, game("flag_set", 235), game("flag_test", 2),
                       "box_add " + g + " 2 242 0", "box_add " + g + " 3 237 0", "box_add " + g + " 4 236 0",
                       "box_add " + g + " 0 235 0", game("flag_clear", 2), "events " + g, game("flag_set", 203),
                       "completion " + t, "item_test " + signed_text(GAME + GAME_STATE_CHARACTER) + " 832",
                       "item_test " + signed_text(GAME + GAME_STATE_CHARACTER) + " 833", "id_lists " + t, draw}));
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_CREATION_ANSWER), 2u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_COMMIT);
}

TEST_F(EditCommitTest, FlagTwoSetSkipsTheEquipmentButIsCleared) {
  psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, 1);
  results["flag_test"] = 1;
  frame(10);
  EXPECT_FALSE(logged("box_add " + g + " 2 242 0"));
  EXPECT_TRUE(logged(game("flag_clear", 2)));
  results["flag_test"] = 0x100;  // the whole result counts, not its low byte
  frame(10);
  EXPECT_FALSE(logged("box_add " + g + " 0 235 0"));
}

TEST_F(EditCommitTest, LevelFlagsAndMarkedItems) {
  struct Case {
    u32 level;
    bool f239, f238;
  };
  // Levels 6, 7 and 8 straddle both thresholds. 0xFFFF must count as 65535; read as a signed
  // halfword it would be -1 and set neither flag.
  const Case cases[] = {{6, false, false}, {7, true, false}, {8, true, true}, {0xFFFF, true, true}, {0, false, false}};
  psp_store_u8(TASK + EDIT_TASK_IMPORT_VARIANT, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    psp_store_u16(GAME + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL, c.level);
    frame(10);
    EXPECT_EQ(logged(game("flag_set", 239)), c.f239);
    EXPECT_EQ(logged(game("flag_set", 238)), c.f238);
  }
  const std::string menu = signed_text(MENU);
  for (const std::set<u32>& held : {std::set<u32>{832}, std::set<u32>{833}, std::set<u32>{832, 833}, std::set<u32>{}}) {
    items = held;
    frame(10);
    EXPECT_EQ(logged("mark " + menu + " 832"), held.count(832) != 0);
    EXPECT_EQ(logged("mark " + menu + " 833"), held.count(833) != 0);
  }
}

TEST_F(EditCommitTest, ReleaseGivesBackTheScreensResourcesWithoutARedraw) {
  const std::string m = signed_text(MEMORY);
  frame(6);
  EXPECT_EQ(seen, (Log{"camera 0", "slot0 " + m + " 0", "slot0 " + m + " 1", "record_release " + signed_text(CACHE) + " 7",
                       "region_b " + m, "slots_b " + m, "pool_reset " + m}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), EDIT_REQUEST_RELEASE);
}

// Does not use frame(), which would zero the handler and hide whether 0x1234 survived.
TEST_F(EditCommitTest, AZeroRequestLeavesTheHandlerAsItWas) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(EDIT_REQUEST_RELEASE + 4 * i, 0);
  set_step(6);
  set_field(GAME_PROCESS_HANDLER, 0x1234);
  seen.clear();
  run(et::edit_phase::address);
  EXPECT_EQ(request(), 0x1234u);
  // The step is reset before the request is looked at, so it becomes 0 even when nothing is
  // copied.
  EXPECT_EQ(step(), 0u);
}

}  // namespace
