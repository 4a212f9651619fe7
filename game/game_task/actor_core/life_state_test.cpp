// The life state: the reset's writes, limits and calls, the closing frame and the retired frame.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "host/core/game_hooks.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the three life state routines on an actor in emulated memory and checks the bytes they
// leave and the calls they make. The fixture fills the actor with a known pattern, points the
// globals at fixed test areas and replaces some callees with fakes that add their names to one
// shared list, whose order the tests compare. Other callees run for real on records the fixture
// prepares. Field offsets are mostly raw numbers, which checks the layout apart from the named
// constants.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 SPAWN_STATE = 0x08D40000;
constexpr u32 COLLISION_MAP = 0x08D80000;
// Kind 20 is none of 10, 18 and 74, so its reset applies the size percent.
constexpr u32 KIND = 20;
constexpr u32 RECORD = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 AREA_LIST = 0x08DC0000;
constexpr u32 RANK_COLUMNS = 0x08DD0000;
constexpr u32 RANK_ROWS = 0x08DE0000;
// Status gauge thresholds of the actor and the kind's gauge blocks they start from.
constexpr std::pair<u32, u32> GAUGE_BLOCKS[] = {{1092, 292}, {1098, 302}, {1110, 272}, {1382, 282}, {1104, 312}};

// Holds the prepared memory, the fakes and the call list. A test overrides single fields after the
// set-up and then runs a routine.
class LifeStateTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62C7C, SPAWN_STATE);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    // The 0xA5 pattern is neither 0 nor a default the reset writes, so a cleared field and an
    // untouched one can be told apart.
    for (u32 a = ACTOR; a < ACTOR + 2048; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    // This must follow the fill, which would otherwise leave kind 0xA5 = 165, beyond the 90
    // records prepared below.
    psp_store_u8(ACTOR + 488, KIND);
    // These fakes share one check: the actor must arrive in a0. Callees with other arguments get
    // fakes of their own.
    const struct {
      u32 address;
      const char* name;
    } steps[] = {
        {gt::actor_stage_entry_setup::address, "stage"},
        {eb::actor_timer_flags_update::address, "timers"},
        {eb::actor_counter828_step::address, "counter"},
        {gt::actor_release_area_point::address, "area point"},
        {gt::actor_track_target_player::address, "track"},
        {eb::model_object_animate::address, "layers"},
        {eb::area_point_lookup::address, "refresh"},
        {eb::actor_reset_position_from_global::address, "position"},
    };
    for (const auto& s : steps) {
      // The name is copied into a string that the lambda captures by value, because the fake is
      // called after this loop and its table are gone.
      const std::string name = s.name;
      fake_fn(s.address, [this, name] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR) << name;
        order.push_back(name);
      });
    }
    // The linked object's release reaches the area manager with the handle taken signed.
    fake_logged(eb::area_manager_call_a::address, "release", [this] {
      EXPECT_EQ(kit::reg(R_A0), SPAWN_STATE);
      order.push_back("release");
    });
    // The player score routines run for real with no players present; each asks for slot 0
    // once.
    fake_fn(eb::player_table_get::address, [this] {
      // Logging slot 0 alone gives one list entry for each routine that walks the players, however
      // many slots it asks for.
      if (kit::reg(R_A1) == 0) order.push_back("player slot 0");
      kit::reg(R_V0) = 0;
    });
    // Every kind: base scale 0.75, the area countdown lists (their default only) and gauge blocks.
    psp_store_u16(AREA_LIST, 0xFFFF);
    // The list is 0xFFFF followed by 77, and both list pointers of a record lead to it, so fields
    // 1358 and 1360 both end up as 77.
    psp_store_u16(AREA_LIST + 2, 77);
    // Covers kinds 0 to 89, so a test can switch the actor's kind without preparing another
    // record.
    for (u32 kind = 0; kind < 90; ++kind) {
      const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind;
      psp_store_float(record + 64, 0.75f);
      psp_store_u32(record + 444, AREA_LIST);
      psp_store_u32(record + 448, AREA_LIST);
      // Each block starts with its own offset as its value, so a mixed-up pair shows: threshold
      // 1092 must read 292, not 302.
      for (const auto& [threshold, block] : GAUGE_BLOCKS) psp_store_u16(record + block, block);
    }
    // The size percent: 200 turns the base scale 0.75 into a size of 1.5. It has to be written
    // after the fill.
    psp_store_u16(ACTOR + 628, 200);
    // The rank factor row (class 0, column 0, the actor's row byte 0xA5 = -91): factors 1 and 2.
    psp_store_u32(RANK_FACTOR_CLASSES, RANK_COLUMNS);
    // The lookup goes through two pointers, from class to columns and from column to rows.
    psp_store_u32(RANK_COLUMNS, RANK_ROWS);
    // Rows are 16 bytes and the row byte is signed, so row -91 lies 1456 bytes below the start of
    // the rows.
    psp_store_float(RANK_ROWS - 16 * 91 + 4, 1.5f);
    psp_store_float(RANK_ROWS - 16 * 91 + 8, 2.5f);
  }
  void TearDown() override {
    // The frame-rate switch would stay on for the next test, as some tests end with it set, so it
    // goes back to off here.
    psp_set_fps60_enabled(false);
    TaskCoreTest::TearDown();
  }
  void reset() {
    // Emptied first, so that repeated resets within one test do not add up in the list.
    order.clear();
    reg(R_A0) = ACTOR;
    run(gt::actor_reset_life_state::address);
  }
  std::vector<std::string> order;
  // The handles the area manager was given (a1 of each release).
  std::vector<u32> released() const { return args_of(eb::area_manager_call_a::address, 1); }
};

// Checks the fields against the 0xA5 fill: those the reset owns must have changed, and chosen
// neighbours must not.
TEST_F(LifeStateTest, ResetClearsTheStateAndCallsInOrder) {
  psp_store_float(RECORD + 64, 0.75f);
  // The high nibble, 0x0B, is expected as the weight at offset 712.
  psp_store_u8(RECORD + 92, 0xB3);
  // A 0 here makes the reset clear the three rotation words at 496, 500 and 504.
  psp_store_u16(GAME_STATE + 0x6AF12, 0);
  psp_store_u32(ACTOR + 1040, 0xA5A5A5A4);  // bit 0 clear, so its setting shows
  reset();
  // Just the faked calls show up in the list; the size percent, threshold and scale routines run
  // for real and are checked by their results.
  EXPECT_EQ(order, (std::vector<std::string>{"stage", "release"}));
  EXPECT_EQ(released(), std::vector<u32>{0xFFFFFFA5u});  // the handle, signed
  EXPECT_EQ(psp_load_u8(ACTOR + 1296), 0xFFu);  // the released object's handle
  EXPECT_EQ(psp_load_u16(ACTOR + 1358), 77u);   // the lists' default entry
  EXPECT_EQ(psp_load_u16(ACTOR + 1360), 77u);
  for (const auto& [threshold, block] : GAUGE_BLOCKS) EXPECT_EQ(psp_load_u16(ACTOR + threshold), block) << threshold;
  // The two state records are 64 bytes apart, and both must be cleared in the same way.
  for (u32 r : {ACTOR + 1768, ACTOR + 1832}) {
    EXPECT_EQ(psp_load_u16(r), 0u);
    EXPECT_EQ(psp_load_u8(r + 2), 0xA5u);  // the hold byte stays
    EXPECT_EQ(psp_load_u8(r + 62), 0xA0u);  // high nibble kept
    EXPECT_EQ(psp_load_u32(r + 12), 0u);
    EXPECT_EQ(psp_load_u16(r + 58), 0u);
    EXPECT_EQ(psp_load_u8(r + 60), 0xA5u);
    for (u32 o : {5u, 54u, 55u}) EXPECT_EQ(psp_load_u8(r + o), 0u) << o;
    for (u32 o : {6u, 8u, 24u, 26u, 28u, 56u}) EXPECT_EQ(psp_load_u16(r + o), 0u) << o;
    for (u32 o : {16u, 20u}) EXPECT_EQ(psp_load_u32(r + o), 0u) << o;
    // Bytes between the cleared fields keep the fill, which would catch a store that is too wide
    // or a record wiped as a whole.
    for (u32 o : {3u, 4u, 10u, 11u, 30u, 53u, 61u, 63u}) EXPECT_EQ(psp_load_u8(r + o), 0xA5u) << o;
  }
  EXPECT_EQ(psp_load_u16(ACTOR + 658), 1u);
  // Of the cleared bits the fill holds 0x2000, 0x400, 0x80 and 0x20, so the low half 0xA5A5 loses
  // 0x24A0 and becomes 0x8105.
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xA5A58105u);  // 0x8000 set; 0x20, 0x40, 0x80, 0x400, 0x800, 0x1000, 0x2000 clear
  for (u32 l = 0; l < 4; ++l) EXPECT_EQ(psp_load_float(ACTOR + 148 + 64 * l), 2.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 148 + 64 * 4), 0xA5A5A5A5u);  // four layers only
  EXPECT_EQ(psp_load_float(ACTOR + 624), 0.75f);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 544 + 4 * i), 1.5f);  // 0.75 x 200 / 100
  EXPECT_EQ(psp_load_u32(ACTOR + 556), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(ACTOR + 496 + 4 * i), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 255u);
  EXPECT_EQ(psp_load_u8(ACTOR + 712), 0x0Bu);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 1754), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1755), 0xA5u);  // control bytes untouched
  EXPECT_EQ(psp_load_u8(ACTOR + 1756), 0xA5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 0xA5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 488), KIND);
  EXPECT_EQ(psp_load_float(ACTOR + 896), 1.5f);
  EXPECT_EQ(psp_load_float(ACTOR + 900), 2.5f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xA5A5A5A5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1584), 255u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1585), 1u);
  for (u32 o : {1152u, 696u, 1402u, 1298u, 1209u, 1283u, 1211u, 1313u, 1314u, 975u, 1206u, 630u, 1589u, 1897u, 1086u,
                976u, 1216u, 1316u, 1317u, 1318u, 1319u, 1320u, 1398u})
    EXPECT_EQ(psp_load_u8(ACTOR + o), 0u) << o;
  for (u32 o : {1214u, 1300u, 1306u, 1388u, 1390u, 1908u, 1914u, 1094u, 1108u, 904u, 1916u, 1922u, 1220u, 1912u, 1586u})
    EXPECT_EQ(psp_load_u16(ACTOR + o), 0u) << o;
  // The pairs 1532 and 1544, 1364 and 1376, 1672 and 1684 are the first and last words of
  // four-word arrays.
  for (u32 o : {1012u, 1476u, 1532u, 1544u, 1364u, 1376u, 1672u, 1684u}) EXPECT_EQ(psp_load_u32(ACTOR + o), 0u) << o;
  // The cleared arrays end where their rows do: the fields after them keep their bytes.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_STEP), 0xA5A5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_PLAYER_DIRECTIONS), 0xA5A5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SUBSCRIPT_1), 0xA5A5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_GAUGE_TIMERS + 2 * 4), 0xA5A5u);  // the halfword after the four
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_NOTICE_SCORES + 4 * 4), 0xA5A5u);  // the halfword after the four
}

// Limits must follow the tables on every reset, while a counter takes its start value just when it
// is 0 or negative.
TEST_F(LifeStateTest, LimitsReloadedValuesRefilledOnlyWhenSpent) {
  // Offset 333 selects the row for the first counter and 334 the row for the second; the signed
  // 0xFF reaches 24 bytes below its table.
  psp_store_u8(RECORD + 333, 0xFF);  // row -1 of the first table
  psp_store_u8(RECORD + 334, 1);
  const u32 row_a = 0x09BC7E90 - 24, row_b = 0x09BC7F20 + 24;
  psp_store_u32(row_a, 111);
  psp_store_u32(row_a + 4, 112);
  psp_store_u32(row_b, 221);
  psp_store_u32(row_b + 4, 222);
  // The third counter's limit and start value sit at fixed addresses, whatever the kind.
  psp_store_u32(0x09BC7F50, 331);
  psp_store_u32(0x09BC7F54, 332);
  struct Case {
    u32 value, want_a, want_b, want_fixed;
  };
  // 250 stays although it is above the limits 111 and 221; 0 and -1 are refilled; 1 is the
  // smallest value that is kept.
  const Case cases[] = {{250, 250, 250, 250}, {0, 112, 222, 332}, {0xFFFFFFFF, 112, 222, 332}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    for (u32 o : {1172u, 1176u, 1180u}) psp_store_u32(ACTOR + o, c.value);
    reset();
    // The limits are not laid out like the counters: 1184 belongs to the counter at 1176, and 1188
    // to the one at 1172.
    EXPECT_EQ(psp_load_u32(ACTOR + 1184), 221u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1188), 111u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1192), 331u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1172), c.want_a);
    EXPECT_EQ(psp_load_u32(ACTOR + 1176), c.want_b);
    EXPECT_EQ(psp_load_u32(ACTOR + 1180), c.want_fixed);
  }
}

TEST_F(LifeStateTest, ResetVariantsByKindRotationAndFrameRate) {
  // Kind 11 is the contrast to the three exceptions. It comes last, so the second half of the test
  // runs with it.
  for (u32 kind : {10u, 18u, 74u, 11u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + 488, kind);
    reset();
    // The size percent (200) scales all kinds but 10, 18 and 74.
    EXPECT_EQ(psp_load_float(ACTOR + 548), kind == 11 ? 1.5f : 0.75f);
  }
  // With this halfword nonzero the rotation word at 500 must survive the reset.
  psp_store_u16(GAME_STATE + 0x6AF12, 1);
  psp_store_u32(ACTOR + 500, 0x1234);
  psp_set_fps60_enabled(true);
  reset();
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1234u);
  for (u32 l = 0; l < 4; ++l) EXPECT_EQ(psp_load_float(ACTOR + 148 + 64 * l), 1.0f);
}

// Checks what the closing frame writes and the order of its calls, with ground codes that snap the
// height and codes that do not.
TEST_F(LifeStateTest, ClosingFrameEndsInModeThree) {
  fake_fn(gs::actor_collision_response::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    order.push_back("collision");
  });
  fake_fn(gs::collision_ground_query::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
    EXPECT_EQ(kit::reg(R_A1), ACTOR);
    EXPECT_EQ(kit::reg(R_A2), ACTOR + 512);
    // The last four arguments are addresses of actor fields: position, ground attribute, ground
    // height and reference height.
    EXPECT_EQ(kit::reg(R_A3), ACTOR + 656);
    EXPECT_EQ(kit::reg(R_T0), ACTOR + 716);
    EXPECT_EQ(kit::reg(R_T1), ACTOR + 672);
    order.push_back("ground");
  });
  struct Case {
    u32 ground;
    bool fps60;
    u32 b1402, b1298;
  };
  // The two countdown bytes cover 0, which must stay 0, the last step from 1, and the large values
  // 0x80 and 0xFF, which must count down as unsigned.
  const Case cases[] = {{0, false, 0, 0}, {2, true, 1, 0x80}, {4, false, 0xFF, 3}, {1, true, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground);
    order.clear();
    psp_set_fps60_enabled(c.fps60);
    psp_store_u32(ACTOR + 400, 0x08C80000);
    // The inputs are written again for each case, because the run before has already changed the
    // mode, flags, countdowns and position.
    psp_store_u8(ACTOR + 468, 2);
    psp_store_u8(ACTOR + 640, c.ground);
    psp_store_u8(ACTOR + 1402, c.b1402);
    psp_store_u8(ACTOR + 1298, c.b1298);
    psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
    psp_store_float(ACTOR + 1200, 1.25f);
    psp_store_float(ACTOR + 716, -1.0f);
    psp_store_u32(ACTOR + 500, 0x12345678);
    // Gives the position 7, 8, 9 and 10; the next line changes Y to 3, so it differs from the
    // ground height of -1.
    for (u32 i = 0; i < 4; ++i) psp_store_float(ACTOR + 512 + 4 * i, 7.0f + static_cast<f32>(i));
    psp_store_float(ACTOR + 516, 3.0f);
    psp_store_u32(ACTOR + 540, 0x99);
    reg(R_A0) = ACTOR;
    run(gt::actor_update_closing::address);
    // The area-point refresh runs for real and looks nothing up for kind 20.
    EXPECT_EQ(order, (std::vector<std::string>{"timers", "counter", "area point", "track", "player slot 0", "player slot 0",
                                               "layers", "collision", "ground"}));
    EXPECT_EQ(psp_load_u8(ACTOR + 468), 3u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x5678u);
    // The saved start position keeps Y at 3.0 even where the actor ends at -1.0, which shows that
    // it is copied before the ground correction.
    EXPECT_EQ(psp_load_float(ACTOR + 528), 7.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 532), 3.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 536), 9.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 540), 0x99u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1402), c.b1402 == 0 ? 0u : c.b1402 - 1);
    EXPECT_EQ(psp_load_u8(ACTOR + 1298), c.b1298 == 0 ? 0u : c.b1298 - 1);
    for (u32 l = 0; l < 4; ++l) EXPECT_EQ(psp_load_float(ACTOR + 148 + 64 * l), c.fps60 ? 1.25f : 2.5f);
    EXPECT_EQ(psp_load_u32(ACTOR + 148 + 64 * 4), 0xA5A5A5A5u);
    // Codes 2 and 4 leave Y at 3.0; codes 0 and 1 take the ground height.
    EXPECT_EQ(psp_load_float(ACTOR + 516), (c.ground == 2 || c.ground == 4) ? 3.0f : -1.0f);
  }
}

TEST_F(LifeStateTest, RetiredFrameSteps) {
  // Two fakes are added here; the release and position entries in the expected list come from the
  // fixture's fakes.
  fake_fn(eb::record_sequence_step::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), SPAWN_STATE);
    EXPECT_EQ(kit::reg(R_A1), ACTOR);
    order.push_back("sequence");
  });
  fake_fn(eb::group_counter_increment::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), SPAWN_STATE);
    EXPECT_EQ(kit::reg(R_A1), ACTOR);
    order.push_back("group");
  });
  reg(R_A0) = ACTOR;
  run(gt::actor_update_retired::address);
  EXPECT_EQ(order, (std::vector<std::string>{"sequence", "release", "position", "group"}));
  EXPECT_EQ(released(), std::vector<u32>{0xFFFFFFA5u});  // the handle, signed
  EXPECT_EQ(psp_load_u8(ACTOR + 1296), 0xFFu);
}

}  // namespace
