// The slot marker prop: initialiser, the check's member test and character walk, the restart,
// the animation and its return to checking, queueing, draw and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/slot_marker_placement.h"
#include "game_records/lobby_task/slot_marker_prop.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the slot marker's handlers one at a time on guest memory, with the lobby's answers
// supplied by the fixture. The state word, member count and character list are plain members that
// fakes return, so a test sets them, runs a handler and reads back the handler record, the atlas
// frame and the slots walked. A restart is recognised by the run record in the handler field. The
// draw tests also capture the matrix, the model calls and the GE words written from the start of
// the list up to its cursor.
constexpr u32 LOBBY_SERVICE = 0x08DA0000;
constexpr u32 CHAR_LIST = 0x08DB0000;
constexpr u32 CHARS = 0x08E00000;
constexpr u32 CHAR_STRIDE = 0x1000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 CLASS_TABLE = 0x08DD0000;
constexpr u32 SLOT_24 = 0x08DE0000;

class SlotMarkerTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    // The draw state shares the run state's value, as the queue handler enqueues only when the
    // current handler equals the draw record. A running marker is thus drawn, and one that is
    // checking (0x3000) is not.
    put_handler(SLOT_MARKER_START_STATE, 0x1000);
    put_handler(SLOT_MARKER_RUN_STATE, 0x2000);
    put_handler(SLOT_MARKER_CHECK_STATE, 0x3000);
    put_handler(SLOT_MARKER_DRAW_STATE, 0x2000);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, LOBBY_SERVICE);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHAR_LIST);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, CLASS_TABLE);
    psp_store_u32(CLASS_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24);
    // The restart calls this through the class table's start slot, so the record needs a table
    // before any restart is run.
    fake_fn(SLOT_24, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
    // The defaults pass each test before the walk: the placement is enabled, state word 2 is the
    // showing state, and member 2 is below the count of 3. The height of 20 is just under the
    // limit of 21, which selects part 46.
    place(1, 2, 30, 100, 20, -300);
    fake_fn(game::game_sub::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      reg(R_V0) = state_word;
    });
    fake_fn(game::game_sub::game_state_byte_431868_get::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_SERVICE);
      reg(R_V0) = members;
    });
    fake_fn(lt::lobby_char_at::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_LIST);
      walked.push_back(reg(R_A1));
      // Slots past the vector read as 0, the empty slot that ends the walk.
      reg(R_V0) = reg(R_A1) < characters.size() ? characters[reg(R_A1)] : 0;
    });
  }
  // Callers may pass negative coordinates; the masks keep the low bits, which the handlers
  // sign-extend again. -300 is stored as 0xFED4.
  static void place(u32 flags, u32 member, u32 yaw, u32 x, u32 y, u32 z) {
    psp_store_u8(PLACE + SLOT_MARKER_PLACEMENT_FLAGS, flags);
    psp_store_u8(PLACE + SLOT_MARKER_PLACEMENT_MEMBER, member & 0xFF);
    psp_store_u16(PLACE + SLOT_MARKER_PLACEMENT_YAW, yaw & 0xFFFF);
    psp_store_u16(PLACE + SLOT_MARKER_PLACEMENT_X, x & 0xFFFF);
    psp_store_u16(PLACE + SLOT_MARKER_PLACEMENT_Y, y & 0xFFFF);
    psp_store_u16(PLACE + SLOT_MARKER_PLACEMENT_Z, z & 0xFFFF);
  }
  // A character in slot i holding INDEX with the variant switch SWITCH.
  void character(u32 index, u32 sw) {
    const u32 c = CHARS + CHAR_STRIDE * static_cast<u32>(characters.size());
    psp_store_u16(c + LOBBY_CHARACTER_RECORD, index);
    psp_store_u8(c + LOBBY_CHARACTER_VARIANT_SWITCH, sw);
    characters.push_back(c);
  }
  // Both fields are preset to values a restart would change: the handler to the check state and
  // the cleared byte to 0x55. An unchanged 0x55 therefore proves that the check left before its
  // store.
  void check() {
    put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x3000);
    psp_store_u8(RECORD + SLOT_MARKER_PROP_CLEARED, 0x55);
    walked.clear();
    reg(R_A0) = RECORD;
    run(lt::slot_marker_check::address);
  }
  bool restarted() { return same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_RUN_STATE); }
  u32 state_word = 2;
  u32 members = 3;
  std::vector<u32> characters, walked;
};

TEST_F(SlotMarkerTest, InitialiserKeepsThePlacement) {
  reg(R_A0) = RECORD;
  reg(R_A1) = PLACE + 24;
  run(lt::area_rec_init_e::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_EQ(word(AREA_SUB_RECORD_PLACEMENT), PLACE + 24);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_START_STATE));
}

TEST_F(SlotMarkerTest, RestartPlacesAndAnimates) {
  // Only the low four bits choose the frame: 0x1237 & 15 = 7.
  rolls = {0x1237};
  reg(R_A0) = RECORD;
  run(lt::slot_marker_restart::address);
  EXPECT_EQ(half(SLOT_MARKER_PROP_FRAME), 7u);
  EXPECT_EQ(half(SLOT_MARKER_PROP_PART), 46u);
  EXPECT_EQ(fl(SLOT_MARKER_PROP_POSITION), 100.0f);
  EXPECT_EQ(fl(SLOT_MARKER_PROP_POSITION + 4), 20.0f);
  EXPECT_EQ(fl(SLOT_MARKER_PROP_POSITION + 8), -300.0f);
  EXPECT_EQ(word(SLOT_MARKER_PROP_POSITION + 12), 0u);
  EXPECT_EQ(calls(SLOT_24), 1u);
  EXPECT_TRUE(restarted());
  struct Case {
    u32 y, part;
  };
  // 21 is the first height that gets part 0. 0xFFFF and 0x8000 are -1 and -32768 once
  // sign-extended, so they count as low; 300 would wrongly look like 44 if cut to a byte, but
  // still gives 0.
  for (const Case& c : {Case{21, 0}, Case{0xFFFF, 46}, Case{0x8000, 46}, Case{300, 0}}) {
    place(1, 2, 30, 100, c.y, -300);
    rolls = {0};
    reg(R_A0) = RECORD;
    run(lt::slot_marker_restart::address);
    EXPECT_EQ(half(SLOT_MARKER_PROP_PART), c.part) << c.y;
  }
}

TEST_F(SlotMarkerTest, RestartWithoutRunRecordKeepsTheHandler) {
  put_handler(SLOT_MARKER_RUN_STATE, 0);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x900);
  rolls = {0};
  reg(R_A0) = RECORD;
  run(lt::slot_marker_restart::address);
  EXPECT_EQ(word(AREA_SUB_RECORD_HANDLER), 0x900u);
}

TEST_F(SlotMarkerTest, DisabledPlacementRestartsAtOnce) {
  // Every flag but the lowest is set, so a test for any nonzero flags would take this placement as
  // enabled. State word 0 would block an enabled marker, and the zero call count confirms that it
  // is not even asked for.
  place(0xFE, 2, 30, 100, 20, -300);
  state_word = 0;
  rolls = {3};
  check();
  EXPECT_TRUE(restarted());
  EXPECT_EQ(byte(SLOT_MARKER_PROP_CLEARED), 0u);
  EXPECT_EQ(calls(game::game_sub::object_get_word108::address), 0u);
}

TEST_F(SlotMarkerTest, CheckWaitsForStateTwoAndAMemberInUse) {
  struct Case {
    u32 state, members, member;
  };
  // The first two cases stop at the state word. The last two stop at the member test, which is
  // strict: index 2 needs a count of at least 3, and a count of 0 admits no index from 0 up. None
  // of them reaches the list.
  for (const Case& c : {Case{1, 3, 2}, Case{6, 3, 2}, Case{2, 2, 2}, Case{2, 0, 0}}) {
    state_word = c.state;
    members = c.members;
    place(1, c.member, 0, 0, 0, 0);
    check();
    EXPECT_FALSE(restarted()) << c.state << " " << c.members << " " << c.member;
    EXPECT_EQ(byte(SLOT_MARKER_PROP_CLEARED), 0x55u);
    EXPECT_TRUE(walked.empty());
  }
}

TEST_F(SlotMarkerTest, CheckWalksTheCharactersToTheFirstGap) {
  character(0, 0);
  character(2, 2);  // holds the index but its switch of 2 does not count
  character(5, 0);
  // One roll is enough for both checks, because the second never reaches the restart.
  rolls = {0};
  check();
  EXPECT_TRUE(restarted());
  EXPECT_EQ(byte(SLOT_MARKER_PROP_CLEARED), 0u);
  // Slot 3 is visited because finding it empty is what ends the walk. After the next character is
  // added, the same four visits end at a match in slot 3 instead.
  EXPECT_EQ(walked, (std::vector<u32>{0, 1, 2, 3}));
  character(2, 1);  // now one holds it
  check();
  EXPECT_FALSE(restarted());
  EXPECT_EQ(walked, (std::vector<u32>{0, 1, 2, 3}));
}

TEST_F(SlotMarkerTest, AnEmptyListOrANegativeIndexShows) {
  rolls = {0};
  check();
  EXPECT_TRUE(restarted());
  EXPECT_EQ(walked, (std::vector<u32>{0}));
  characters.clear();
  // Member 0xFF sign-extends to 0xFFFFFFFF, which is -1 and so below a count of 0. The character's
  // 0xFFFF is loaded without sign extension as 0x0000FFFF, so the two differ and the marker still
  // restarts.
  character(0xFFFF, 0);
  place(1, 0xFF, 0, 0, 0, 0);
  members = 0;
  rolls = {0};
  check();
  EXPECT_TRUE(restarted());
}

TEST_F(SlotMarkerTest, AFullListIsWalkedTwentySlots) {
  // The fake has 25 filled slots and none holds member 2, so only the loop's capacity bound can
  // stop the walk at 20.
  for (u32 i = 0; i < 25; ++i) character(9, 0);
  rolls = {0};
  check();
  EXPECT_TRUE(restarted());
  EXPECT_EQ(walked.size(), 20u);
}

TEST_F(SlotMarkerTest, AnimationStepsAndStops) {
  struct Case {
    u32 flags, state, frame;
    bool steps;
  };
  // Frame 15 wraps to 0. A disabled placement steps even in state 5, since the handler then
  // assumes the showing state without asking. In the last two cases the frame must stay put as the
  // handler goes back to checking.
  for (const Case& c : {Case{1, 2, 3, true}, Case{1, 2, 15, true}, Case{0, 5, 4, true}, Case{1, 0, 4, false},
                        Case{1, 6, 4, false}}) {
    place(c.flags, 2, 0, 0, 0, 0);
    state_word = c.state;
    put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
    psp_store_u16(RECORD + SLOT_MARKER_PROP_FRAME, c.frame);
    reg(R_A0) = RECORD;
    run(lt::slot_marker_animate::address);
    if (c.steps) {
      EXPECT_EQ(half(SLOT_MARKER_PROP_FRAME), (c.frame + 1) & 15);
      EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_RUN_STATE));
    } else {
      EXPECT_EQ(half(SLOT_MARKER_PROP_FRAME), c.frame);
      EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_CHECK_STATE));
    }
  }
  put_handler(SLOT_MARKER_CHECK_STATE, 0);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
  state_word = 0;
  reg(R_A0) = RECORD;
  run(lt::slot_marker_animate::address);
  EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, SLOT_MARKER_RUN_STATE)) << "an unset check record";
}

TEST_F(SlotMarkerTest, QueuedIntoPassSevenUnlessHidden) {
  fake_queue(RECORD, SLOT_MARKER_DRAW_STATE);
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x2000);
  EXPECT_EQ(queue(lt::slot_marker_queue::address, RECORD),
            (std::vector<Queued>{{7, RECORD + SLOT_MARKER_PROP_POSITION, 0}}));
  state_word = 6;
  EXPECT_TRUE(queue(lt::slot_marker_queue::address, RECORD).empty());
  // The return value is whatever the last call left in v0: the state word here, and below the 1
  // from the handler comparison.
  EXPECT_EQ(reg(R_V0), 6u);
  state_word = 2;
  put_handler(RECORD + AREA_SUB_RECORD_HANDLER, 0x3000);
  EXPECT_TRUE(queue(lt::slot_marker_queue::address, RECORD).empty());
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(SlotMarkerTest, DrawTurnsScalesAndOffsetsTheAtlas) {
  struct Case {
    u32 part, frame;
    f32 u, v;
  };
  // The frame's low two bits are the column and the rest the row, so frame 7 is column 3, row 1. A
  // nonzero part uses steps of 0.25, giving (0.75, 0.25); part 0 uses 0.125, giving (0.375,
  // 0.125). Part 0xFF00 has a zero low byte, showing that the step depends on the whole halfword
  // while the model draw gets only the low byte.
  for (const Case& c : {Case{46, 7, 0.75f, 0.25f}, Case{0, 7, 0.375f, 0.125f}, Case{0xFFFF, 15, 0.75f, 0.75f},
                        Case{0x10000 - 0x100, 0, 0, 0}}) {
    place(1, 2, 90, 0, 0, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_float(PLACE + SLOT_MARKER_PLACEMENT_SCALE + 4 * i, 2.0f + i);
    for (u32 i = 0; i < 3; ++i) set(SLOT_MARKER_PROP_POSITION + 4 * i, 10.0f + i);
    psp_store_u16(RECORD + SLOT_MARKER_PROP_PART, c.part);
    psp_store_u16(RECORD + SLOT_MARKER_PROP_FRAME, c.frame);
    // Rewinding the cursor for each case keeps the list to the words of a single draw.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    std::vector<std::vector<u32>> log;
    std::vector<f32> matrix;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    // The leading numbers tag the calls, so comparing the log checks their order as well as their
    // arguments.
    fake_fn(eb::model_set_word4::address, [&] { log.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::model_part_alpha_set::address, [&] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::model_part_color2_set::address,
            [&] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::model_draw::address, [&] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    reg(R_A0) = RECORD;
    run(lt::slot_marker_draw::address);
    const u32 p = c.part;
    EXPECT_EQ(log, (std::vector<std::vector<u32>>{{2, MODEL, p, 2},
                                                  {3, MODEL, p, 255},
                                                  {4, MODEL, p, 255, 255, 255},
                                                  {5, MODEL, 0, MODEL_SET, p & 0xFF}}));
    std::vector<u32> ge;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) ge.push_back(psp_load_u32(a));
    // Each offset word carries the top 24 bits of its float. The last four words put both offsets
    // back to zero and undo the two opening settings, so later draws do not inherit them.
    EXPECT_EQ(ge, (std::vector<u32>{0xDBFF0006, 0xE7000001, 0x4A000000 | (std::bit_cast<u32>(c.u) >> 8),
                                    0x4B000000 | (std::bit_cast<u32>(c.v) >> 8), 0x4A000000, 0x4B000000, 0xE7000000,
                                    0xDBFF8007}))
        << c.part << " " << c.frame;
    // A yaw of 90 degrees: c = 0, s = 1.
    const f32 want[16] = {0, 0, -4, 0, 0, 3, 0, 0, 2, 0, 0, 0, 10, 11, 12, 1};
    // With scales 2, 3 and 4, element 2 is -(1 * 4) = -4, element 5 is 3 and element 8 is 1 * 2 =
    // 2. The three scales differ so that a swapped axis would show.
    ASSERT_EQ(matrix.size(), 16u);
    for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
  }
}

TEST_F(SlotMarkerTest, DrawYawIsSignedDegrees) {
  // Read as unsigned, 0xFFA6 would be 65446 degrees, or 286 after whole turns, whose sine is about
  // -0.96. The tolerance of 1e-5 tells that from the -1 of a true -90.
  place(1, 2, 0xFFA6, 0, 0, 0);  // -90
  for (u32 i = 0; i < 3; ++i) psp_store_float(PLACE + SLOT_MARKER_PLACEMENT_SCALE + 4 * i, 1.0f);
  std::vector<f32> matrix;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  // Only the matrix matters here, so the model calls are given empty fakes.
  for (u32 f : {u32{eb::model_set_word4::address}, u32{eb::model_part_alpha_set::address}, u32{eb::model_part_color2_set::address},
                u32{eb::model_draw::address}})
    fake_fn(f, [] {});
  reg(R_A0) = RECORD;
  run(lt::slot_marker_draw::address);
  ASSERT_EQ(matrix.size(), 16u);
  EXPECT_NEAR(matrix[2], 1.0f, 1e-5);
  EXPECT_NEAR(matrix[8], -1.0f, 1e-5);
}

TEST_F(SlotMarkerTest, DestructorWalksTheTablesDown) {
  reg(R_A0) = RECORD;
  run(lt::slot_marker_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_PROP_NODE_END_VTABLE);
  EXPECT_EQ(reg(R_V0), RECORD);
  // A null record must come back as 0.
  reg(R_A0) = 0;
  run(lt::slot_marker_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
