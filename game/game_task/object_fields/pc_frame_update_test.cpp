// The per-frame operation: the frozen step outside the area, the presentation rule, the local
// player's region watch and its area-data request, and the step sequence with the kind value.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_frame_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the character's frame update with its callees replaced by fakes that log their name and
// chosen argument registers, then compares that log and the bytes left in memory. SetUp builds a
// local, presented character whose loaded file already matches its area, so a plain update
// requests nothing. Each test changes one condition and calls update(), which empties the log
// first and so leaves one frame's calls to inspect. The fakes read their answers from fixture
// members when they are called, so a test can change an answer between frames.
constexpr u32 TASK = 0x08C3C000;
constexpr u32 LOADER = 0x08C38000;
constexpr u32 FILES = 0x08C36000;
constexpr u32 FILES_TABLE = 0x08C36800;
constexpr u32 FILES_BUSY_FN = 0x08C63000;

class FrameUpdateTest : public FrameTest {
 protected:
  // The base SetUp has to run first, because the globals, records and fakes here are laid over
  // what it prepared.
  void SetUp() override {
    FrameTest::SetUp();
    psp_store_u32(0x09A44C5C, TASK);
    psp_store_u8(TASK + 92, 1);
    psp_store_u32(0x09A4F0D0, LOADER);
    psp_store_u32(0x089CC434, FILES);
    psp_store_u32(FILES, FILES_TABLE);
    psp_store_u32(FILES_TABLE + 64, FILES_BUSY_FN);
    psp_store_u16(PC + 740, 100);
    psp_store_float(PC + 516, 0.0f);
    logged(FILES_BUSY_FN, "files_busy", {R_A1}, [this] { return files_busy; });
    logged(gt::task_region_entry_check::address, "region_entry", {}, [this] { return region_entry; });
    logged(eb::byte46_kind_switch::address, "kind_switch", {R_A0, R_A1}, [this] { return kind_switch; });
    logged(eb::area_point_in_region::address, "in_region", {}, [this] { return in_region; });
    logged(gt::task_region_event::address, "region_event", {});
    logged(eb::area_load_allowed::address, "load_allowed", {}, [this] { return load_allowed; });
    logged(eb::stage_param_by_area::address, "stage_param", {R_A0}, [this] { return area_index; });
    logged(eb::area_region_index_at::address, "region_index", {R_A1}, [this] { return area_index; });
    logged(eb::request_queue_match_current::address, "queue_match", {R_A1});
    logged(eb::object_update_by_state::address, "loader_update", {});
    logged(eb::area_data_files_load::address, "files_load", {R_A1});
    logged(gt::pc_hold_counter_step::address, "hold_counter", {});
    // The answer is wider than a halfword on purpose: 0x1FFFE must be stored as 0xFFFE and passed
    // on sign-extended, which the log shows as -2.
    logged(gt::pc_kind_value_get::address, "kind_value", {R_A1}, [] { return 0x1FFFE; });
    logged(gt::pc_kind_state_apply::address, "kind_apply", {R_A1});
    // Entries are 12 bytes each and 21 to 42 are all included; they start with the three low bits
    // set so that a request can be seen to clear one of them.
    for (u32 i = 21; i <= 42; ++i) psp_store_u16(LOADER + 12 * i, 0x7);
    // Entry 21 carries file id 5812, the one that area index 4 asks for, so the default answers
    // cause no request.
    psp_store_u16(LOADER + 12 * 21 + 2, 5808 + 4);
    // These two words lie directly behind entry 42 (12 * 43 = 516). Their distinct values show
    // which one a request copies to +528 and which to +524.
    psp_store_u32(LOADER + 516, 0x516);
    psp_store_u32(LOADER + 520, 0x520);
  }
  void update() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::pc_frame_update::address);
  }
  u32 region_entry = 0, kind_switch = 0, in_region = 0, load_allowed = 1, area_index = 4, files_busy = 0;
};

TEST_F(FrameUpdateTest, OutsideTheAreaOnlyThePresenceStepAndTheFirstStatusTimerRun) {
  psp_store_u16(PC + 666, AREA + 1);
  // A running timer drops by one, 0 does not wrap round, and 0xFFFF stays as it is instead of
  // becoming 0xFFFE.
  for (const auto& [timer, want] : {std::pair<u16, u16>{3, 2}, {0, 0}, {0xFFFF, 0xFFFF}}) {
    psp_store_u16(PC + 1696, timer);
    // Cleared before each frame, so the bit 0x4 found afterwards was set by this frame.
    psp_store_u32(PC + 4, 0);
    update();
    EXPECT_EQ(log, std::vector<std::string>{"to_point"});
    EXPECT_EQ(psp_load_u16(PC + 1696), want);
    EXPECT_EQ(psp_load_u32(PC + 4), 0x4u);
  }
}

TEST_F(FrameUpdateTest, PresentationRuleInTheArea) {
  struct Case {
    u32 presented, camera, quest;
    bool remote;
    u32 want;
  };
  // Bit 0x4 is expected whenever the task byte is 0. Otherwise the local character gets it from a
  // nonzero camera check, while a remote one ignores the camera and gets it when the word at +4380
  // is 0 and not when it is 2.
  const Case CASES[] = {
      {0, 0, 0x2, false, 0x4}, {1, 1, 0, false, 0x4}, {1, 0, 0, false, 0},
      {1, 1, 0, true, 0x4},    {1, 0, 0x2, true, 0}, {0, 0, 0x2, true, 0x4},
  };
  u32 hidden_seen = 0xFF;
  // Replaces the logging fake from SetUp to sample the bit in the middle of the frame, after the
  // rule has run. It still writes the log line, so the log keeps its usual form.
  fake_fn(gt::pc_hold_counter_step::address, [this, &hidden_seen] {
    hidden_seen = psp_load_u32(PC + 4) & 0x4;
    log.push_back("hold_counter");
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.presented * 100 + c.camera * 10 + c.remote);
    // No value masked with 0x4 can equal 0xFF, so a frame that never reaches the hook fails the
    // last check.
    hidden_seen = 0xFF;
    psp_store_u8(TASK + 92, c.presented);
    camera_check = c.camera;
    psp_store_u32(PC + 4380, c.quest);
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    // The bit starts set, so an expected 0 proves that the rule cleared it.
    psp_store_u32(PC + 4, 0x4);
    update();
    // The frame core's upkeep changes the bit again only through its flag; here it stays off.
    EXPECT_EQ(index_of("camera_check") >= 0, c.presented != 0 && !c.remote);
    EXPECT_EQ(has("region_entry"), !c.remote);
    EXPECT_TRUE(has("kind_apply -2"));  // the steps ran for every one of them
    EXPECT_EQ(hidden_seen, c.want) << "the bit as the steps after the rule find it";
  }
}

TEST_F(FrameUpdateTest, TheRegionWatchArmsTheReturnStart) {
  // A positive entry check settles the watch at once: byte +676 and the task word are set, and the
  // region itself is not asked about.
  region_entry = 1;
  update();
  EXPECT_EQ(psp_load_u8(PC + 676), 1u);
  EXPECT_EQ(psp_load_u32(TASK + 84), 0x1u);
  EXPECT_FALSE(has("in_region"));

  struct Case {
    s32 vital;
    u32 kind_switch, in_region;
    bool event;
  };
  // The event needs the character in the region together with a vital of 0 or a kind answer of 1.
  // Answer 2 with vital 100 gives none, and neither does vital -1 outside the region.
  const Case CASES[] = {{100, 0, 1, false}, {0, 0, 1, true}, {-1, 0, 0, false}, {100, 1, 1, true}, {100, 2, 1, false}};
  region_entry = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.vital * 10 + static_cast<s32>(c.kind_switch));
    // The first part of the test left this byte at 1; without the reset the final check could not
    // tell whether this frame wrote it.
    psp_store_u8(PC + 676, 0);
    psp_store_u16(PC + 740, static_cast<u16>(c.vital));
    kind_switch = c.kind_switch;
    in_region = c.in_region;
    update();
    EXPECT_EQ(has("region_event"), c.event);
    EXPECT_EQ(psp_load_u8(PC + 676), 0u);
  }
}

TEST_F(FrameUpdateTest, TheAreaDataRequestWhenTheLoadedFileDiffers) {
  update();  // entry 21 holds 5808 + 4: nothing to request
  EXPECT_TRUE(has("region_index 17"));
  EXPECT_FALSE(has("queue_match 1"));
  EXPECT_EQ(psp_load_u16(LOADER + 12 * 30), 0x7u);

  // Only the low halfword of the answer counts, so 0x10000 asks for file 5808 + 0, which differs
  // from the loaded 5812.
  area_index = 0x10000;  // index 0 as a halfword: file 5808
  update();
  const std::vector<std::string> request = {"queue_match 1", "loader_update", "files_busy 1", "files_load 0"};
  std::vector<std::string> got;
  for (const std::string& l : log) {
    // Keeps only the request's own calls, so other steps may run between them. The prefix match
    // lets a load with a wrong index, or a second load, into the list, where the comparison fails.
    if (l == request[0] || l == request[1] || l == request[2] || l.rfind("files_load", 0) == 0) got.push_back(l);
  }
  EXPECT_EQ(got, request);
  // The request clears bit 0x2 in the whole range, turning 0x7 into 0x5.
  for (u32 i = 21; i <= 42; ++i) EXPECT_EQ(psp_load_u16(LOADER + 12 * i), 0x5u) << i;
  EXPECT_EQ(psp_load_u32(LOADER + 528), 0x516u);
  EXPECT_EQ(psp_load_u32(LOADER + 524), 0x520u);
  EXPECT_GT(index_of("hold_counter"), index_of("files_load 0"));

  // No valid data in entry 21: the loaded id counts as 0xFFFF; a busy file system loads nothing.
  psp_store_u16(LOADER + 12 * 21, 0x4);
  // Index 4 matches the id that SetUp stored in entry 21, so the cleared low flag bit is what this
  // step puts to the test.
  area_index = 4;
  files_busy = 1;
  update();
  EXPECT_TRUE(has("files_busy 1"));
  EXPECT_FALSE(has("files_load 4"));
  // In action group 3 the index comes from the stage parameters.
  psp_store_u8(PC + 664, 3);
  update();
  EXPECT_TRUE(has("stage_param " + num(GAME_STATE)));
  EXPECT_TRUE(has("kind_switch " + num(GAME_STATE) + " 1"));
  EXPECT_FALSE(has("region_index 17"));
}

TEST_F(FrameUpdateTest, TheShortRequestWhenLoadingIsNotAllowed) {
  // Two separate conditions lead to the short form: loading refused with kind answer 0, then
  // loading allowed with kind answer 3. Both queue the match and release the entries without
  // looking up a region index.
  for (u32 i = 0; i < 2; ++i) {
    load_allowed = i == 0 ? 0 : 1;
    kind_switch = i == 0 ? 0 : 3;
    // Set again in each round because the request clears bit 0x2, leaving 0x1.
    psp_store_u16(LOADER + 12 * 25, 0x3);
    update();
    EXPECT_TRUE(has("queue_match 1"));
    EXPECT_FALSE(has("loader_update"));
    EXPECT_FALSE(has("region_index 17"));
    EXPECT_EQ(psp_load_u16(LOADER + 12 * 25), 0x1u);
    EXPECT_EQ(psp_load_u32(LOADER + 528), 0x516u);
  }
}

TEST_F(FrameUpdateTest, TheStepsRunInOrderAndKeepTheKindValue) {
  // A remote character skips the local region watch, yet the later steps must still run in order.
  make_remote();
  psp_store_u8(PC + 488, 1);  // a falling kind-1 character loses bit 0x8000 in the flag step
  psp_store_u8(PC + 640, 2);
  psp_store_u32(PC + 1556, 0x8002);
  update();
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x8000, 0u);
  EXPECT_LT(index_of("hold_counter"), index_of("timer_flags"));
  EXPECT_LT(index_of("body_step"), index_of("kind_value 0"));
  // Being last in the log shows that no other logged step follows the kind value being applied.
  EXPECT_EQ(log.back(), "kind_apply -2");
  EXPECT_EQ(psp_load_u16(PC + 2034), 0xFFFEu);
}

}  // namespace
