// stage046's set-up, entered with the class's own spawn methods in its table: the records in
// order with their arguments (the one-in-four class-19 record, the fifteen class-26 records, the
// flag-chosen class-4 and class-30 records), the spawn loop bounded by both the spawn count and
// the area's limit, and the AreaObject set-up last, with the frame restored.
#include <map>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage046.h"

namespace {

namespace eb = game::eboot;

// MANAGER and WORK are bare addresses with nothing stored behind them, since the set-up passes
// both on without reading through them. SPAWN_GROUP is the address where the spawn loop's class-17
// group call is caught.
constexpr u32 OBJECT = 0x09E00000, VTABLE = 0x09E00800, MANAGER = 0x09E05000, STATE = 0x09000000,
              WORK = 0x09E06000, SPAWN_GROUP = 0x09C94810;
constexpr u32 G = STATE + GAME_STATE_AREA_PROGRESS;

// The defaulted comparison checks the routine and then the arguments one by one, so a wrong
// register value or a different argument count makes two calls unequal.
struct Call {
  u32 routine;
  std::vector<u32> args;
  bool operator==(const Call&) const = default;
};

class Stage046InitTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(&game::stage046::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT, VTABLE);
    // The set-up reaches these three methods through the object's table, so the stage's real ones
    // go in and only the routines outside the stage are faked.
    psp_store_u32(VTABLE + 60, game::stage046::stage_spawn_param_get::address);
    psp_store_u32(VTABLE + 64, game::stage046::stage_spawn_count::address);
    psp_store_u32(VTABLE + 68, game::stage046::stage_spawn_records_get::address);
    // Word i is the spawn parameter expected for index i. Each value differs, so a parameter
    // fetched with the wrong index shows up in the comparison.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09D63BD0 + 4 * i, 0x7A000000 + i);
    // Every routine logged here must register its argument count, because run() looks it up with
    // at(), which throws for a routine it does not know.
    auto log = [this](u32 routine, u32 n) {
      arity[routine] = n;
      fake_logged(routine, "", [this] { EXPECT_EQ(reg(R_S3), OBJECT) << "the object stays in s3"; });
    };
    log(eb::area_create_linked_color_model::address, 3);
    log(eb::area_create_animated_part::address, 8);
    log(eb::area_create_roaming_part::address, 2);
    log(eb::area_create_sounding_model::address, 7);
    log(eb::area_create_player_sound_trigger::address, 2);
    log(SPAWN_GROUP, 2);
    log(eb::area_flash_sprites_reset::address, 1);
    // The draw is counted here and is absent from the expected list, so run() checks it apart from
    // the order of the other calls.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = draw;
    });
  }
  // Clears the log and the draw count first, because one test calls this several times on the same
  // fixture.
  std::vector<Call> run(u32 limit, u32 flags, u32 random) {
    call_log.clear();
    draws = 0;
    draw = random;
    psp_store_u8(G + 1, limit);
    psp_store_u8(G + 6, flags);
    reg(R_A0) = OBJECT;
    call(game::stage046::psp_func_09D63118::address);
    EXPECT_EQ(draws, 1u) << "one value drawn, also when it adds nothing";
    std::vector<Call> made;
    for (const guest_call& c : call_log) made.push_back({c.fn, std::vector<u32>(c.a, c.a + arity.at(c.fn))});
    return made;
  }
  // The spawn total and the extra record are passed in, not worked out from limit and draw, so the
  // set-up's own arithmetic is not repeated here.
  static std::vector<Call> expected(u32 spawns, u32 flags, bool extra) {
    const u32 c19 = eb::area_create_animated_part::address;
    std::vector<Call> e = {{eb::area_create_linked_color_model::address, {MANAGER, 0, 0x09D64A60}},
                           {c19, {MANAGER, 1, 0x09D65280, 512, 0, 0, 35, 1}},
                           {c19, {MANAGER, 17, 0x09D65290, 0, 0, 0, 33, 1}}};
    if (extra) e.push_back({c19, {MANAGER, 0, 0x09D652A0, 0, 0, 0, 63, 1}});
    e.push_back({c19, {MANAGER, 0, 0x09D65290, 0, 0, 0, 57, 1}});
    // Each table is used three times before the next one, 80 bytes on; the last is at 0x09D64A90 +
    // 320 = 0x09D64BD0.
    for (u32 k = 0; k < 5; ++k)
      for (u32 j = 0; j < 3; ++j) e.push_back({eb::area_create_roaming_part::address, {MANAGER, 0x09D64A90 + 80 * k}});
    if (flags & 8) e.push_back({eb::area_create_sounding_model::address, {MANAGER, 2, 0x09D64A80, 16, 41, 0, 0}});
    for (u32 i = 0; i < spawns; ++i) e.push_back({SPAWN_GROUP, {0x09D64C40 + 32 * i, 0x7A000000 + i}});
    if (flags & 1) e.push_back({eb::area_create_player_sound_trigger::address, {MANAGER, 0x09D64C20}});
    e.push_back({eb::area_flash_sprites_reset::address, {OBJECT}});
    return e;
  }
  u32 draws = 0, draw = 0;
  std::map<u32, u32> arity;  // the argument registers each logged routine's expected call lists
};

TEST_F(Stage046InitTest, RecordsAndSpawnsFollowTheDrawAndTheAreaProgress) {
  // Limit 0 allows one spawn, and limit 200 still gives three because the spawn count stops the
  // loop. Only the low two bits of the draw matter, so 0x10000 adds the record and 5 does not.
  // Flags 0xF6 set every bit except 1 and 8 and add nothing.
  const struct {
    u32 limit, flags, random, spawns;
    bool extra;
  } cases[] = {
      {0, 0, 4, 1, true},     {1, 0, 5, 2, false},   {2, 0, 6, 3, false}, {200, 0, 7, 3, false},
      {0xFF, 0, 0, 3, true},  // the limit + 1 is not a byte
      {1, 8, 0x10000, 2, true}, {1, 1, 3, 2, false}, {1, 9, 2, 2, false}, {1, 0xF6, 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << " flags " << c.flags << " draw " << c.random);
    EXPECT_EQ(run(c.limit, c.flags, c.random), expected(c.spawns, c.flags, c.extra));
  }
}

TEST_F(Stage046InitTest, ANegativeSpawnCountSpawnsNothing) {
  // The count is compared signed: 0xFFFFFFFF is -1, below the first index.
  constexpr u32 COUNT = 0x09E07000;
  psp_store_u32(VTABLE + 64, COUNT);
  fake_fn(COUNT, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    reg(R_V0) = 0xFFFFFFFF;
  });
  // Limit 200 would allow 201 spawns, so only the count can stop the loop; the remaining records
  // and the final AreaObject call are still expected.
  EXPECT_EQ(run(200, 0, 4), expected(0, 0, true));
}

}  // namespace
