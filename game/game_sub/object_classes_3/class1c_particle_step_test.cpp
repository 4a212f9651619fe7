// Class 0x1c's particle phase step: the timer and duration, the phase-end handlers by kind,
// the respawns, the active test with its track counting, and the phase-start handlers and
// joint placements.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the particle step against guest memory and registers, with its callees replaced by fakes,
// and checks which were reached, in what order, and what the step left behind. SetUp installs the
// fakes; a test then calls prepare, adjusts a few fields, calls step and reads the timer, the
// registers and the log. Logged fakes add their name to lines(). The step leaves by one of two
// exits, "next" for a particle that is finished or hidden this frame and "tracks" for an active
// one, and both fakes end the run there.
constexpr u32 OBJECT = 0x08D00000;
// The slot at index 2 of the 96-byte particle records, which begin 96 bytes into the object. It
// lies inside the 1136 bytes that prepare clears.
constexpr u32 PARTICLE = OBJECT + 96 + 96 * 2;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 MATRIX = 0x08D30000;
constexpr u32 DURATIONS = 0x08D40000;
constexpr u32 FRAME_SP = 0x08F00000;
constexpr u32 GAME_STATE = 0x08C60000, WORK_AREA = 0x08C40000;

class Class1cParticleStepTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    // Stops at the loop head, so the step for a following particle cannot change the registers the
    // tests read.
    fake_line(LOOP_HEAD, "next", 0, [this] {
      end_run();
    });
    // This lookup is the first callee the track step reaches, so an entry of "tracks" proves that
    // the particle passed the active test.
    fake_line(eb::key_lerp_vec3::address, "tracks", 0, [this] {
      end_run();
    });
    const struct {
      u32 address;
      const char* name;
    } handlers[] = {{gs::class1c_particle_next_phase::address, "end12"},
                    {gs::class1c_particle_next_phase_by_kind::address, "end_by_kind"},
                    {gs::class1c_particle_next_phase_kind19::address, "end19"},
                    {gs::class1c_particle_next_phase_kind29::address, "end29"},
                    {gs::class1c_particle_start_kind12::address, "start12"},
                    {gs::class1c_particle_start_by_phase::address, "start_by_phase"},
                    {gs::class1c_particle_start_kind19::address, "start19"},
                    {gs::class1c_particle_start_kind29::address, "start29"}};
    for (const auto& h : handlers) {
      // The fake outlives this loop and the handlers array, so it captures its own copy of the
      // name.
      const std::string name = h.name;
      fake_line(h.address, h.name, 0, [this, name] {
        EXPECT_EQ(reg(R_A0), OBJECT);
        EXPECT_EQ(reg(R_A1), PARTICLE);
        // An end handler chooses the new phase and timer, and the step reads both again after the
        // call. The fake writes them from handler_phase and handler_timer at offsets 0 and 2; the
        // start fakes write nothing.
        if (name.rfind("end", 0) == 0) {
          psp_store_u8(PARTICLE, handler_phase);
          psp_store_u16(PARTICLE + 2, handler_timer);
        }
      });
    }
    fake_line(gs::class1c_particle_scatter::address, "scatter", 0, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), PARTICLE);
      EXPECT_EQ(guest_regs.f[12], 300.0f);
    });
    fake_line(eb::random16::address, "random16", 0, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Wider than 16 bits on purpose of the halfword store: the roll must come out as 0xABCD with
      // the upper bits dropped.
      reg(R_V0) = 0x1ABCD;
    });
    fake_line(eb::random_signed_float::address, "random_signed", 0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // The two draws differ in size and sign, so swapping the x and z draws would show in the
      // position.
      guest_regs.f[0] = signed_draws++ == 0 ? 0.5f : -0.25f;
    });
    // Installed with fake_fn, which leaves no entry in lines(); the joint tests therefore expect
    // just "tracks" and check the requested joint through the joint field.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joint = reg(R_A1);
      reg(R_V0) = MATRIX;
    });
  }
  // Puts the object, the particle and the loop's registers into a known state before a step. The
  // cleared particle has colour mode 0, so a hidden particle counts two key tracks unless a test
  // changes the mode. The handler_phase, handler_timer and joint fields keep their old values, so
  // tests that depend on them set or check them after this call.
  void prepare(u32 kind, u32 phase, u32 timer) {
    for (u32 a = OBJECT; a < OBJECT + 1136; a += 4) psp_store_u32(a, 0);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(OBJECT + 56, 10);  // level
    const f32 opos[4] = {100.0f, 200.0f, 300.0f, 7.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, opos[k]);
    psp_store_u8(PARTICLE, phase);
    psp_store_u16(PARTICLE + 2, timer);
    const f32 pos[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(PARTICLE + 48 + 4 * k, pos[k]);
    // Phase p lasts 10 + p frames, so the duration found in the register tells which phase was
    // looked up.
    for (u32 p = 0; p < 8; ++p) psp_store_u16(DURATIONS + 2 * p, 10 + p);
    reg(R_SP) = FRAME_SP;
    reg(R_S0) = OBJECT;
    reg(R_S1) = PARTICLE;
    reg(R_S2) = 1;
    reg(R_S3) = 4;
    reg(R_S4) = OWNER;
    // Zero means no duration table: the step then leaves the 30 in R_S6 as the duration. Tests
    // that want the lookup put DURATIONS here.
    reg(R_S5) = 0;
    reg(R_S6) = 30;
    // R_S7 counts key tracks and R_FP colour tracks. Their different starting values, 20 and 40,
    // keep the two counters apart in the checks.
    reg(R_S7) = 20;
    reg(R_FP) = 40;
    clear_lines();
    signed_draws = 0;
  }
  void step() { call(gs::class1c_particle_step::address); }
  // Reads the raw halfword without sign extension, so a timer of -1 compares as 0xFFFF.
  static u32 timer() { return psp_load_u16(PARTICLE + 2); }
  u32 handler_phase = 0, handler_timer = 0, signed_draws = 0, joint = 0;
};

using Log = std::vector<std::string>;

TEST_F(Class1cParticleStepTest, TimerAgainstTheDuration) {
  // A kind without a handler: the timer counts, the duration stays 30 without a table.
  const struct {
    u32 timer, durations;
    Log log;
    u32 key, colour, duration;
  } cases[] = {
      // The track step takes its first key track before its first lookup, where the test stops.
      {4, 0, {"tracks"}, 21, 40, 30},
      {29, 0, {"tracks"}, 21, 40, 30},               // 30 is still active
      {30, 0, {"next"}, 22, 40, 30},                 // 31 is past it
      {0xFFFE, 0, {"next"}, 22, 40, 30},             // -1
      {0xFFFF, 0, {"next"}, 22, 40, 30},             // 0 is not active
      {0, 0, {"tracks"}, 21, 40, 30},                // 1, the first frame
      {0x7FFF, 0, {"next"}, 22, 40, 30},             // wraps to -32768
      {4, DURATIONS, {"tracks"}, 21, 40, 13},        // phase 3's duration 13
      {13, DURATIONS, {"next"}, 22, 40, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << c.timer << " table " << c.durations);
    prepare(5, 3, c.timer);
    reg(R_S5) = c.durations;
    step();
    EXPECT_EQ(lines(), c.log);
    // Kind 5 has no branch for a phase that is over, so the stored timer is just the old one plus
    // 1, wrapped to 16 bits.
    EXPECT_EQ(timer(), (c.timer + 1) & 0xFFFF);
    EXPECT_EQ(reg(R_S7), c.key);
    EXPECT_EQ(reg(R_FP), c.colour);
    EXPECT_EQ(reg(R_S6), c.duration);
  }
  // Colour modes other than 0 count one key track and one colour track.
  prepare(5, 3, 30);
  // The timer goes to 31, past the duration of 30, so the particle is hidden and the counting
  // branch runs with a nonzero colour mode.
  psp_store_u8(PARTICLE + 16, 2);
  step();
  EXPECT_EQ(reg(R_S7), 21u);
  EXPECT_EQ(reg(R_FP), 41u);
}

TEST_F(Class1cParticleStepTest, PhaseHandlersByKind) {
  // Kinds 15, 17, 44 and 45 share one pair of handlers, while 12, 19 and 29 each have their own.
  const struct {
    u32 kind;
    const char *end, *start;
  } kinds[] = {{12, "end12", "start12"},        {15, "end_by_kind", "start_by_phase"},
               {17, "end_by_kind", "start_by_phase"}, {44, "end_by_kind", "start_by_phase"},
               {45, "end_by_kind", "start_by_phase"}, {19, "end19", "start19"},
               {29, "end29", "start29"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // The first frame of a phase runs its start.
    prepare(k.kind, 1, 0);
    step();
    EXPECT_EQ(lines(), (Log{k.start, "tracks"}));
    // Past its time: the end handler's new phase takes its own duration; timer 0 is not active.
    prepare(k.kind, 1, 30);
    reg(R_S5) = DURATIONS;
    handler_phase = 4;
    handler_timer = 0;
    // Phase 1 gets 20 frames here. The timer goes to 31 and ends it, the fake moves to phase 4,
    // and the second lookup must leave 10 + 4 = 14 in R_S6.
    psp_store_u16(DURATIONS + 2, 20);
    step();
    EXPECT_EQ(lines(), (Log{k.end, "next"}));
    EXPECT_EQ(reg(R_S6), 14u);
    EXPECT_EQ(reg(R_S7), 22u);
    // A handler that starts the new phase at once runs its start in the same frame.
    prepare(k.kind, 1, 30);
    // There is no table this time, so the duration stays 30. A timer of 1 is both active and a
    // first frame, which lets the start handler follow the end handler within one step.
    handler_phase = 2;
    handler_timer = 1;
    step();
    EXPECT_EQ(lines(), (Log{k.end, k.start, "tracks"}));
    // An ended particle is done at once; its tracks are not counted.
    prepare(k.kind, 1, 30);
    handler_phase = 255;
    handler_timer = 0;
    step();
    EXPECT_EQ(lines(), (Log{k.end, "next"}));
    // The counter keeps its initial 20 because the step leaves for the next particle before it
    // reaches the counting for hidden ones.
    EXPECT_EQ(reg(R_S7), 20u);
  }
  // Other kinds have neither.
  for (const u32 kind : {0u, 5u, 25u, 46u}) {
    // The timer goes from 0 to 1, so the start selection is reached and must fall through. Kind 46
    // is just past the highest scripted kind, 45.
    prepare(kind, 1, 0);
    step();
    EXPECT_EQ(lines(), (Log{"tracks"})) << kind;
  }
}

// The timer reaches 31, past 30, and is set back to 1 before the active test, so the repeat costs
// no hidden frame.
TEST_F(Class1cParticleStepTest, Kind25RepeatsItsPhase) {
  prepare(25, 1, 30);
  step();
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(lines(), (Log{"tracks"}));
}

// The limits are tested from both sides: level 35 respawns kinds 9 and 43 where 36 does not, and
// 51 respawns kind 33 where 52 does not. Kind 9 restarts at -1 and stays hidden this frame; kind
// 43 restarts at 2, which is active but skips the first-frame selection.
TEST_F(Class1cParticleStepTest, Respawns) {
  const struct {
    u32 kind, phase, level;
    Log log;
    u32 timer;
    bool moved;
  } cases[] = {
      {9, 2, 35, {"scatter", "next"}, 0xFFFF, true},
      {9, 2, 0xFFFF, {"scatter", "next"}, 0xFFFF, true},  // level -1
      {9, 2, 36, {"next"}, 31, false},
      {9, 1, 0, {"next"}, 31, false},
      {43, 2, 35, {"scatter", "tracks"}, 2, true},
      {43, 3, 35, {"next"}, 31, false},
      {33, 2, 51, {"random16", "random_signed", "random_signed", "tracks"}, 1, false},
      {33, 2, 52, {"next"}, 31, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " phase " << c.phase << " level " << c.level);
    prepare(c.kind, c.phase, 30);
    psp_store_u16(OBJECT + 56, c.level);
    step();
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(timer(), c.timer);
    if (c.moved) {
      // Compares raw words, including the fourth, so the whole position vector must have been
      // copied from the object.
      for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(PARTICLE + 48 + k), psp_load_u32(OBJECT + 16 + k));
    }
  }
  // Kind 33 scatters x and z about the object, keeps y and takes its roll from the draw.
  prepare(33, 2, 30);
  psp_store_u16(OBJECT + 56, 0);
  step();
  // 100 + 200 gives 300 for x; the second draw gives 300 - 100 = 200 for z.
  EXPECT_EQ(psp_load_float(PARTICLE + 48), 100.0f + 400.0f * 0.5f);
  EXPECT_EQ(psp_load_float(PARTICLE + 52), 2.0f);
  EXPECT_EQ(psp_load_float(PARTICLE + 56), 300.0f + 400.0f * -0.25f);
  EXPECT_EQ(psp_load_u16(PARTICLE + 8), 0xABCDu);
}

TEST_F(Class1cParticleStepTest, Kind34TakesJoint14sTranslation) {
  // Each element holds its own index, so the translation at byte 48 must read back as 12, 13, 14
  // and 15.
  for (u32 k = 0; k < 16; ++k) psp_store_float(MATRIX + 4 * k, static_cast<f32>(k));
  prepare(34, 0, 0);
  step();
  EXPECT_EQ(joint, 14u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(PARTICLE + 48 + 4 * k), static_cast<f32>(12 + k));
  EXPECT_EQ(lines(), (Log{"tracks"}));
}

TEST_F(Class1cParticleStepTest, JointPlacementsFaceAlongTheirDirection) {
  // Rows X, Y, Z, T of the joint.
  const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 5};
  for (u32 k = 0; k < 16; ++k) psp_store_float(MATRIX + 4 * k, m[k]);
  // The x and z parts are 3 and 4 here and 6 and 8 in row 2, so the squared level lengths are
  // exactly 25 and 100.
  psp_store_float(MATRIX + 16, 3.0f);  // row 1 = (3, 1, 4)
  psp_store_float(MATRIX + 24, 4.0f);
  psp_store_float(MATRIX + 32, 6.0f);  // row 2 = (6, 2, 8)
  psp_store_float(MATRIX + 36, 2.0f);
  psp_store_float(MATRIX + 40, 8.0f);
  std::vector<std::pair<f32, f32>> atans;
  std::vector<f32> roots;
  fake_fn(gs::atan2f_vfpu::address, [&] {
    atans.emplace_back(guest_regs.f[12], guest_regs.f[13]);
    // The first call is the yaw and the second the pitch. The list has to be cleared before each
    // case, since its size selects the result.
    guest_regs.f[0] = atans.size() == 1 ? 1.0f : -0.5f;
  });
  fake_fn(gs::sqrtf_vfpu::address, [&] {
    roots.push_back(guest_regs.f[12]);
    // A fixed result, even where the argument is 100: the check on the second arctangent then
    // proves that it receives this returned value.
    guest_regs.f[0] = 5.0f;
  });
  struct Case {
    u32 kind, owner_kind, joint;
    f32 ox, oy, oz;
    f32 dx, dy, dz;
  };
  // Kind 7 does not read the owner's kind. For kind 13, owner kinds 68 and 59 choose their own
  // joint and offset, and 60 stands for the rest.
  const Case cases[] = {
      {7, 0, 18, 0, -70, 42, -3, -1, -4},  // the negated second row
      {13, 68, 11, 0, -10, 20, 6, 2, 8},
      {13, 59, 41, 0, 0, 30, 6, 2, 8},
      {13, 60, 39, 0, 0, 100, 6, 2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " owner " << c.owner_kind);
    prepare(c.kind, 0, 0);
    psp_store_u8(OWNER + 488, c.owner_kind);
    atans.clear();
    roots.clear();
    step();
    EXPECT_EQ(joint, c.joint);
    // offset = ox X + oy Y + oz Z with X = (1,0,0), Y = (3,1,4), Z = (6,2,8)
    EXPECT_EQ(psp_load_float(PARTICLE + 48), 10.0f + (c.ox + c.oy * 3.0f + c.oz * 6.0f));
    EXPECT_EQ(psp_load_float(PARTICLE + 52), 20.0f + (c.oy * 1.0f + c.oz * 2.0f));
    EXPECT_EQ(psp_load_float(PARTICLE + 56), 30.0f + (c.oy * 4.0f + c.oz * 8.0f));
    EXPECT_EQ(psp_load_float(PARTICLE + 60), 5.0f);
    ASSERT_EQ(atans.size(), 2u);
    EXPECT_EQ(atans[0], std::make_pair(c.dx, c.dz));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], c.dx * c.dx + c.dz * c.dz);
    EXPECT_EQ(atans[1], std::make_pair(c.dy, 5.0f));
    EXPECT_EQ(psp_load_u16(PARTICLE + 6), 10430u);              // trunc(1.0 * 65536 / 2π + 0.5)
    // The sum 5215 + 61440 = 66655 wraps to 1119 in the halfword.
    EXPECT_EQ(psp_load_u16(PARTICLE + 4), (5215u + 0xF000) & 0xFFFF);  // trunc(0.5 + 0.5 * 65536 / 2π), tilted
    EXPECT_EQ(lines(), (Log{"tracks"}));
  }
}

}  // namespace
