// The path-following sound emitter: the initialiser's eleven arguments, the start's first play,
// the update's lifetime, countdown, plays and refreshes by sound id, the quiet game, the moves
// along the path level with the camera, and the destructor's voice stop.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/path_sound.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// These are addresses in the emulated machine's memory, spaced so that each block a test fills
// stays apart from the others. The fakes compare the manager and state addresses with the first
// argument of the calls.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 SOUND_MANAGER = 0x08DE0000;
constexpr u32 AREA_MANAGER = 0x08DE8000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 PATH = 0x08E10000;
// The first of three handler words SetUp puts in the record. A start that did not install its next
// state would leave them there and fail the handler check.
constexpr u32 OLD_HANDLER = 0x0A000000;

// One request as the fakes saw it: which, and its arguments as the Part lists them.
struct Request {
  std::string what;
  std::vector<u32> args;
  // Comparing name and arguments lets a test compare whole vectors of requests, so a missing,
  // extra or reordered call fails as well as a wrong argument.
  bool operator==(const Request&) const = default;
};

// Runs the emitter's routines on a record in emulated memory, with the engine calls replaced by
// fakes. The fakes that make or query sounds append to `requests` in call order; the random and
// quiet fakes answer from `rolls` and `quiet`, which a test sets before it calls start() or
// update().
class PathSoundTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Every word gets 0x7777 in its high half and its own offset in its low half, so an unwritten
    // field can be recognised. The countdown at +108 then reads 0x006C until something stores to
    // it.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    emitter(0, 5, 0x40, 0x0123);
    // Hands out the prepared rolls in order. A roll the test did not plan for finds the queue
    // empty and fails, so tests without jitter also prove that no random number was drawn.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 0u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0u);
      ++quiet_asked;
      reg(R_V0) = quiet;
    });
    // The first eight arguments arrive in a0 to a3 and t0 to t3, and the rest lie on the stack
    // from sp upwards. The three stack words are therefore the ninth to eleventh arguments.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("play", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                   psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)});
    });
    fake_fn(eb::area_sound_keep::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      log("slot", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("refresh", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3), psp_load_u32(reg(R_SP))});
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("stop", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log("query", {reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = playing;
    });
  }
  void log(const char* what, std::vector<u32> args) { requests.push_back({what, std::move(args)}); }
  // Writes the settings but neither running counter: countdown and remaining frames keep their old
  // values. Tests that call update() without start() must set the counters they depend on.
  static void emitter(u32 options, u32 id, u32 interval, u32 lifetime) {
    psp_store_u32(RECORD + AREA_PATH_SOUND_OPTIONS, options);
    psp_store_u32(RECORD + AREA_PATH_SOUND_BANK, 6);
    psp_store_u32(RECORD + AREA_PATH_SOUND_ID, id);
    psp_store_u32(RECORD + AREA_PATH_SOUND_PARAMETER, 0x55);
    psp_store_u32(RECORD + AREA_PATH_SOUND_VOICE_A, 0xA1);
    psp_store_u32(RECORD + AREA_PATH_SOUND_VOICE_B, 0xB2);
    psp_store_u32(RECORD + AREA_PATH_SOUND_PATH, PATH);
    psp_store_u16(RECORD + AREA_PATH_SOUND_INTERVAL, interval);
    psp_store_u16(RECORD + AREA_PATH_SOUND_LIFETIME, lifetime);
  }
  // The id is read back from the record, so the expected request follows the latest emitter()
  // call. The position is passed as the address RECORD + 64, not as a copy of the coordinates.
  static Request play() { return {"play", {6, psp_load_u32(RECORD + AREA_PATH_SOUND_ID), 0, 0xA1, 0xB2, RECORD + 64, 0x55, 0, 0, 0}}; }
  static Request slot() { return {"slot", {6, 16, 0, 0xA1, 0xB2, RECORD + 64, 0x55}}; }
  // Unlike a play, a refresh carries no sound id; the bank and the two voice words are what it
  // passes to name the sound.
  static Request refresh() { return {"refresh", {6, 0, 0xA1, 0xB2, RECORD + 64, 0x55, 0, 0}}; }
  static Request stop() { return {"stop", {6, 0xA1, 0xB2, 0}}; }
  static Request query() { return {"query", {6, 0xA1, 0xB2}}; }
  static u32 countdown() { return psp_load_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN); }
  void start() {
    reg(R_A0) = RECORD;
    run(gs::area_path_sound_start::address);
  }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_path_sound_update::address);
  }
  std::deque<u32> rolls;
  std::vector<Request> requests;
  u32 quiet = 0, playing = 0, quiet_asked = 0;
};

TEST_F(PathSoundTest, InitStoresItsElevenArguments) {
  put_handler(PATH_SOUND_START_STATE, 0x0B000000);
  constexpr u32 POSITION = 0x08D40000;
  // Four different bit patterns, compared later as integers, show that each word is copied exactly
  // and in its own place.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POSITION + 4 * i, 0x3F800000 + i);
  reg(R_SP) -= 16;  // the creator's three stack arguments
  psp_store_u32(reg(R_SP), 0xB2B2B2B2);
  psp_store_u32(reg(R_SP) + 4, PATH);
  psp_store_u32(reg(R_SP) + 8, 0xEEEE0123);  // only the halfword is the lifetime
  reg(R_A0) = RECORD;
  reg(R_A1) = 3;
  reg(R_A2) = 7;
  reg(R_A3) = 72;
  reg(R_T0) = 0x99;
  reg(R_T1) = POSITION;
  // The high half is junk: the interval is a halfword, so 0x0040 is what must arrive.
  reg(R_T2) = 0xFFFF0040;
  reg(R_T3) = 0xA1A1A1A1;
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0x5151);
  // 0x55 has bits outside 3, so reading back exactly 3 shows that the flags are overwritten rather
  // than merged.
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0x55);
  // SetUp's emitter() already stored the very interval, path and lifetime this test expects.
  // Replacing them with wrong values makes the later checks depend on the initialiser's own
  // stores.
  psp_store_u16(RECORD + AREA_PATH_SOUND_INTERVAL, 0x7777);
  psp_store_u32(RECORD + AREA_PATH_SOUND_PATH, 0x5555);
  psp_store_u16(RECORD + AREA_PATH_SOUND_LIFETIME, 0x7777);
  run(gs::area_path_sound_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i), 0x0B000000 + i);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_OPTIONS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_BANK), 7u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_ID), 72u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_PARAMETER), 0x99u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_POSITION + 4 * i), 0x3F800000 + i);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_PATH_SOUND_INTERVAL), 0x40u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_VOICE_A), 0xA1A1A1A1u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_VOICE_B), 0xB2B2B2B2u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_PATH_SOUND_PATH), PATH);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_PATH_SOUND_LIFETIME), 0x0123u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN), 0x006Cu);  // the filler: not written
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), 0x5151u);  // nothing at +52
  reg(R_SP) += 16;
}

TEST_F(PathSoundTest, StartPlaysByIdAndStartsTheCounters) {
  struct Case {
    u32 options, id, interval, lifetime, quiet, flags;
    std::vector<u32> rolls;
    u32 countdown;
    const char* request;  // nullptr: none
  };
  // With option bit 0 set, the countdown is the interval plus the roll's low five bits minus 16.
  // Roll 0x23 gives 3, so 0x40 + 3 - 16 = 51; interval 4 with roll 2 gives -10, stored in the
  // halfword as 0xFFF6.
  const Case cases[] = {
      {0, 5, 0x40, 0x123, 0, 0, {}, 0x40, "play"},
      {0, 72, 0x40, 0, 0, 0, {}, 0x40, "play"},
      {0, 16, 0x40, 0, 0, 0, {}, 0x40, "slot"},
      {1, 5, 0x40, 9, 0, 0, {0x23}, 0x40 + 3 - 16, "play"},
      {1, 5, 4, 9, 0, 0, {0x2}, 0xFFF6, "play"},  // a small interval wraps
      {0, 5, 0x40, 9, 1, 0, {}, 0x006C, nullptr},  // quiet: nothing starts
      {0, 5, 0x40, 9, 1, 1, {}, 0x40, "play"},     // flag bit 0 skips the quiet test
      {0, 5, 0x40, 9, 0x101, 0, {}, 0x006C, nullptr},  // only the low byte counts
  };
  for (const Case& c : cases) {
    // Restores the filler over both running counters, since the previous case may have written
    // them. The quiet cases rely on it to show that start left them alone.
    for (u32 a = RECORD + 104; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    emitter(c.options, c.id, c.interval, c.lifetime);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    quiet = c.quiet;
    rolls.assign(c.rolls.begin(), c.rolls.end());
    requests.clear();
    put_handler(PATH_SOUND_RUN_STATE, 0x0C000000 + c.id);
    start();
    // A leftover roll would mean the jitter was not drawn; together with the fake's own check this
    // proves exactly as many draws as the case lists.
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(countdown(), c.countdown) << c.id << " " << c.options;
    EXPECT_EQ(psp_load_u16(RECORD + AREA_PATH_SOUND_REMAINING), c.request ? c.lifetime : 0x7777u);
    if (c.request == nullptr) {
      EXPECT_TRUE(requests.empty());
    } else {
      EXPECT_EQ(requests, (std::vector<Request>{std::string(c.request) == "slot" ? slot() : play()}));
    }
    // Checked for the quiet cases too: the record moves on to its running state even when no sound
    // was started.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000 + c.id);
    EXPECT_EQ(quiet_asked > 0, c.flags == 0);
    quiet_asked = 0;
  }
}

// Interval N: a request on every (N + 1)th update; sound 72 is refreshed between its plays,
// other ids are refreshed on each play; 16 always goes through the slot.
TEST_F(PathSoundTest, UpdateCountsDownAndRequestsByIdEveryIntervalPlusOne) {
  struct Case {
    u32 id, interval;
    const char* at_play;
    bool refresh_between;
  };
  for (const Case c : {Case{5, 2, "refresh", false}, Case{72, 2, "play", true}, Case{16, 2, "slot", false},
                       Case{5, 0, "refresh", false}}) {
    emitter(0, c.id, c.interval, 0);
    // A countdown of 0 makes the very first update a play. With interval 2 it then goes 2, 1, 0,
    // so the plays fall on n = 0, 3 and 6.
    psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
    requests.clear();
    std::vector<Request> want;
    for (u32 n = 0; n < 7; ++n) {
      update();
      const bool plays = n % (c.interval + 1) == 0;
      if (plays) {
        const std::string w = c.at_play;
        want.push_back(w == "play" ? play() : w == "slot" ? slot() : refresh());
        // Option bit 0 is clear here, so the reload is the plain interval without jitter.
        EXPECT_EQ(countdown(), c.interval) << n;
      } else if (c.refresh_between) {
        want.push_back(refresh());
      }
    }
    EXPECT_EQ(requests, want) << c.id << " interval " << c.interval;
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);  // endless
  }
}

TEST_F(PathSoundTest, LifetimeEndsTheEmitterBeforeAnythingElse) {
  // Sound 72 makes a request on play steps and between them, so silence in the third update can
  // come from nothing but the expired lifetime.
  emitter(0, 72, 5, 3);
  psp_store_u16(RECORD + AREA_PATH_SOUND_REMAINING, 3);
  psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 1);
  update();
  update();
  EXPECT_EQ(psp_load_u16(RECORD + AREA_PATH_SOUND_REMAINING), 1u);
  // The first update takes the countdown from 1 to 0 and refreshes; the second finds 0, plays and
  // reloads it. Remaining has meanwhile gone from 3 to 1.
  EXPECT_EQ(requests, (std::vector<Request>{refresh(), play()}));
  requests.clear();
  const u32 before = countdown();
  update();
  // The third update brings remaining to 0 and clears flag bit 0, turning 3 into 2. It returns
  // before touching the countdown.
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 2u);
  EXPECT_EQ(countdown(), before);
  EXPECT_TRUE(requests.empty());
  // A lifetime of 1: the first update ends it, with nothing requested.
  emitter(0, 5, 0, 1);
  // The extra high bits show that ending the emitter clears bit 0 alone: 0xF3 becomes 0xF2.
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 0xF3);
  psp_store_u16(RECORD + AREA_PATH_SOUND_REMAINING, 1);
  psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
  update();
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 0xF2u);
  EXPECT_TRUE(requests.empty());
}

// A quiet game stops a playing voice but keeps counting; a play step while quiet leaves the
// countdown wrapped to 65,535 and requests nothing.
TEST_F(PathSoundTest, AQuietGameStopsThePlayingVoiceAndHoldsThePlay) {
  // Jitter is on but no rolls are queued, so a quiet update that drew a random number would fail
  // in the fake.
  emitter(1, 5, 9, 0);
  quiet = 1;
  for (u32 p : {0u, 1u}) {
    requests.clear();
    playing = p;
    psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 4);
    update();
    EXPECT_EQ(countdown(), 3u);
    EXPECT_EQ(requests, p ? (std::vector<Request>{query(), stop()}) : (std::vector<Request>{query()}));
  }
  // `playing` is still 1 from the loop's last pass, which is why a stop follows the query here.
  requests.clear();
  psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
  update();
  EXPECT_EQ(countdown(), 0xFFFFu);
  EXPECT_EQ(requests, (std::vector<Request>{query(), stop()}));
  // With flag bit 0 set the game is never quiet.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  requests.clear();
  psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
  // The low five bits of 0x3F are 31, and 31 - 16 = 15, so the interval of 9 reloads as 24.
  rolls = {0x3F};  // jitter +15
  update();
  EXPECT_EQ(requests, (std::vector<Request>{refresh()}));
  EXPECT_EQ(countdown(), 24u);
}

// The path's geometry through fakes that do what the collision routines do.
class PathSoundPathTest : public PathSoundTest {
 protected:
  void SetUp() override {
    PathSoundTest::SetUp();
    // Option bit 1 turns on following the path. The interval of 3 matters little, as the tests set
    // the countdown themselves.
    emitter(2, 5, 3, 0);
    // Writes the point of segment s-e closest to k to `out` and returns the distance in f0. The
    // projection t is clamped to 0..1, so a point beyond an end gives that end; a segment of
    // almost no length uses its start, which avoids dividing by zero.
    fake_fn(gs::point_segment_distance::address, [this] {
      ++closest_asked;
      const u32 out = reg(R_A0), s = reg(R_A1), e = reg(R_A2), k = reg(R_A3);
      f32 d[4], dd = 0, t = 0;
      for (u32 i = 0; i < 4; ++i) d[i] = psp_load_float(e + 4 * i) - psp_load_float(s + 4 * i);
      for (u32 i = 0; i < 4; ++i) dd += d[i] * d[i];
      for (u32 i = 0; i < 4; ++i) t += (psp_load_float(k + 4 * i) - psp_load_float(s + 4 * i)) * d[i];
      t = dd < 0.001f ? 0.0f : t / dd;
      t = t <= 0 ? 0.0f : (t < 1 ? t : 1.0f);
      f32 dist = 0;
      for (u32 i = 0; i < 4; ++i) {
        const f32 r = psp_load_float(s + 4 * i) + d[i] * t;
        psp_store_float(out + 4 * i, r);
        dist += (psp_load_float(k + 4 * i) - r) * (psp_load_float(k + 4 * i) - r);
      }
      guest_regs.f[0] = std::sqrt(dist);
    }, {regs(R_V0)});
    // Cuts a segment with the plane through k whose normal is n. It reports a crossing when the
    // ends lie strictly on opposite sides, and `out` is written in that case alone, so the caller
    // must test v0 before using it.
    fake_fn(gs::segment_plane_crossing::address, [this] {
      const u32 out = reg(R_A0), seg = reg(R_A1), k = reg(R_A2), n = reg(R_A3);
      EXPECT_EQ(psp_load_float(seg + 32), 0.0f);
      f32 len = 0;
      for (u32 i = 0; i < 4; ++i) len += psp_load_float(n + 4 * i) * psp_load_float(n + 4 * i);
      EXPECT_NEAR(len, 1.0f, 1e-5f);
      f32 ss = 0, se = 0;
      for (u32 i = 0; i < 4; ++i) {
        ss += psp_load_float(n + 4 * i) * (psp_load_float(seg + 4 * i) - psp_load_float(k + 4 * i));
        se += psp_load_float(n + 4 * i) * (psp_load_float(seg + 16 + 4 * i) - psp_load_float(k + 4 * i));
      }
      const u32 crosses = (ss > 0 && se < 0) || (ss < 0 && se > 0);
      if (crosses) {
        // The signed distances of the two ends give the crossing's share of the way along: with 30
        // on one side and 70 on the other it lies 0.3 from the start.
        const f32 f = std::fabs(ss) / (std::fabs(ss) + std::fabs(se));
        for (u32 i = 0; i < 4; ++i) {
          const f32 s = psp_load_float(seg + 4 * i), e = psp_load_float(seg + 16 + 4 * i);
          psp_store_float(out + 4 * i, s + (e - s) * f);
        }
      }
      // The x of the segment's start tells the two apart: 0 is P0-P1 and 100 is P1-P2. It is
      // recorded whether or not the plane crosses.
      chosen_start = psp_load_float(seg);
      reg(R_V0) = crosses;
    });
    // An L: P0 (0, 0, 0) to the bend P1 (100, 0, 0), then up to P2 (100, 0, 100); w 1 throughout.
    const f32 path[3][4] = {{0, 0, 0, 1}, {100, 0, 0, 1}, {100, 0, 100, 1}};
    for (u32 p = 0; p < 3; ++p) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(PATH + 16 * p + 4 * i, path[p][i]);
    }
  }
  // Sets the fourth row of the camera-to-world matrix, its translation. With w at 1 here and on
  // the path, the four-component distances in the fakes equal the ordinary three-component ones.
  void camera_at(f32 x, f32 y, f32 z) {
    const f32 k[4] = {x, y, z, 1.0f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 48 + 4 * i, k[i]);
  }
  u32 closest_asked = 0;
  f32 chosen_start = -1;
};

TEST_F(PathSoundPathTest, ThePlayMovesThePositionLevelWithTheCamera) {
  struct Case {
    f32 camera[3];
    f32 want[3];
    f32 segment_start;  // x of the chosen segment's start
  };
  // In the slanting case the closest points to (90, 0, 5) are (90, 0, 0) and (100, 0, 5). The
  // plane through the camera square to the line joining them meets z = 0 where 10 * (x - 90) = 25,
  // at x = 92.5. When both closest points are the bend, P0 - P2 gives the direction instead: x + z
  // = 80 through (130, 0, -50) meets P0-P1 at x = 80.
  const Case cases[] = {
      {{30, 5, -20}, {30, 0, 0}, 0},       // level with P0-P1
      {{120, 0, 70}, {100, 0, 70}, 100},   // level with P1-P2
      {{-50, 0, -10}, {0, 0, 0}, 0},       // beyond P0: P0
      {{130, 0, 140}, {100, 0, 100}, 100}, // beyond P2: P2
      {{130, 0, -50}, {80, 0, 0}, 0},      // both closest points at the bend, P0's side
      {{90, 0, 5}, {92.5f, 0, 0}, 0},     // the plane slants across P0-P1
  };
  for (const Case& c : cases) {
    camera_at(c.camera[0], c.camera[1], c.camera[2]);
    psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
    requests.clear();
    update();
    EXPECT_EQ(chosen_start, c.segment_start) << c.camera[0] << "," << c.camera[2];
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_NEAR(psp_load_float(RECORD + AREA_PATH_SOUND_POSITION + 4 * i), c.want[i], 1e-3) << c.camera[0] << "," << c.camera[2] << " " << i;
    }
    EXPECT_EQ(psp_load_float(RECORD + AREA_PATH_SOUND_POSITION + 12), 1.0f);
    EXPECT_EQ(requests, (std::vector<Request>{refresh()}));
  }
  // Six cases, each one play, and each play measures both segments once.
  EXPECT_EQ(closest_asked, 12u);
}

// At the bend the side of P1 along P0 - P2 picks the segment: negative, the second.
TEST_F(PathSoundPathTest, AtTheBendTheSideAlongTheEndsPicksTheSegment) {
  // Taking the camera minus P1 along P0 - P2, z = -60 gives -5000 + 6000, positive, so the first
  // segment is used; z = -30 gives -5000 + 3000, negative, so the second is.
  for (const auto& [z, start] : {std::pair{-60.0f, 0.0f}, std::pair{-30.0f, 100.0f}}) {
    camera_at(150, 0, z);  // past both segments' ends at the bend
    psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
    update();
    EXPECT_EQ(chosen_start, start) << z;
  }
}

TEST_F(PathSoundPathTest, WithoutThePathOptionOrBetweenPlaysThePositionStays) {
  camera_at(30, 0, -20);
  // A point off the path, so any move onto it would show.
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_PATH_SOUND_POSITION + 4 * i, 7.0f);
  // The first update has the path option but is between plays; the second is a play without the
  // option. Neither may measure the path.
  psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 2);
  update();
  emitter(0, 5, 3, 0);
  psp_store_u16(RECORD + AREA_PATH_SOUND_COUNTDOWN, 0);
  update();
  EXPECT_EQ(closest_asked, 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + AREA_PATH_SOUND_POSITION + 4 * i), 7.0f);
}

TEST_F(PathSoundTest, DestructorStopsOnlyAnEndlessEmittersVoice) {
  for (u32 lifetime : {0u, 8u}) {
    requests.clear();
    emitter(0, 5, 1, lifetime);
    u32 table_when_stopped = 0;
    // Replaces the fixture's fake to catch the record's table word at the moment of the stop. It
    // is installed on every pass because it refers to a variable of that pass.
    fake_fn(eb::voice_op_by_t0::address, [&] {
      table_when_stopped = psp_load_u32(RECORD);
      log("stop", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    psp_store_u32(RECORD, 0x12345678);
    reg(R_A0) = RECORD;
    reg(R_A1) = 1;
    run(gs::area_path_sound_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    // The destructor first installs the emitter's own table, stops the voice under it, and leaves
    // the base node's table behind, as the two table checks show.
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    if (lifetime == 0) {
      EXPECT_EQ(requests, (std::vector<Request>{stop()}));
      EXPECT_EQ(table_when_stopped, PATH_SOUND_VTABLE);
    } else {
      EXPECT_TRUE(requests.empty());
    }
  }
  // A null record must return 0 and request nothing. `requests` is already empty here, as the last
  // pass had a finite lifetime.
  reg(R_A0) = 0;
  run(gs::area_path_sound_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(requests.size(), 0u);
  for (u32 address : {u32{gs::area_path_sound_empty_a::address}, u32{gs::area_path_sound_empty_b::address}}) {
    reg(R_A0) = RECORD;
    run(address);
  }
}

}  // namespace
