// The timed effect burst: constructor, destructor, spawner, start and the effects of each
// frame with their arguments and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, POINT = 0x08D40000;
// This literal rounds to the same float as the bit pattern 0x40C90FDB in the burst's code, so
// angles can be compared for exact equality.
constexpr f32 TWO_PI = 6.2831855f;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

// One recorded spawner call. The vectors are copied out during the call, because the run rewrites
// the same stack quads for its next effect.
struct Effect {
  std::string kind;
  u32 group, lifetime;
  std::vector<f32> position, rotation, scale;
  std::vector<u32> words;  // the stack words; vectors among them read as floats below
  std::vector<f32> spin;
  // The guest address of the rotation quad, kept so a test can tell whether two arguments share
  // one quad.
  u32 rotation_at = 0;
};

std::vector<f32> quad_at(u32 a) { return {ld(a), ld(a + 4), ld(a + 8), ld(a + 12)}; }

class TimedBurstTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The run loads random16's first argument through this pointer word; the fake below checks
    // that the value arrives.
    psp_store_u32(0x08A631A0, 0x08B00000);
    psp_store_u32(OBJECT + 32, 0x31000001);
    for (u32 k = 0; k < 4; ++k) st(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    // The fourth component is cleared so that position plus offset still ends in 0.
    st(OBJECT + 28, 0.0f);
    // Offset vector v holds v + 1 in x, y and z, so a recorded position tells which one was added:
    // 101 means the first, 106 the sixth.
    for (u32 v = 0; v < 6; ++v) {
      for (u32 k = 0; k < 3; ++k) st(0x09D1A100 + 16 * v + 4 * k, static_cast<f32>(v + 1));
      st(0x09D1A100 + 16 * v + 12, 0.0f);
    }
    // Two different handler words let the tests tell the states apart: 0x8488 is expected after
    // init, 0x8498 after frame 6.
    put_handler(0x09CF8488, 0x8488);
    put_handler(0x09CF8498, 0x8498);
    // Hands out the scripted draws in order, then 0 once they run out; drawn counts those extra
    // calls too.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B00000u);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      ++drawn;
    });
    fake_fn(eb::vec4_add::address, [] {
      for (u32 k = 0; k < 16; k += 4) st(guest_regs.r[R_A0] + k, ld(guest_regs.r[R_A1] + k) + ld(guest_regs.r[R_A2] + k));
    });
    // Builds a fake spawner that records its arguments. The words argument is how many stack words
    // the callee takes; spin_at_1 says that the second of them points at the spin quad.
    const auto spawner = [this](const char* kind, u32 words, bool spin_at_1) {
      return [this, kind, words, spin_at_1] {
        EXPECT_EQ(reg(R_A0), 0x210Du);
        EXPECT_EQ(reg(R_A1), MANAGER + 0x19040);
        EXPECT_EQ(reg(R_A2), MANAGER + 0x19460);
        Effect e{kind, reg(R_A3), reg(R_T0), quad_at(reg(R_T1)), quad_at(reg(R_T2)), quad_at(reg(R_T3)), {}, {}};
        for (u32 k = 0; k < words; ++k) e.words.push_back(psp_load_u32(reg(R_SP) + 4 * k));
        if (spin_at_1) e.spin = quad_at(e.words[1]);
        e.rotation_at = reg(R_T2);
        effects.push_back(e);
        // The argument words are the callee's to reuse: the next call must write its own.
        for (u32 k = 0; k < words; ++k) psp_store_u32(reg(R_SP) + 4 * k, 0xDEAD0000 + k);
      };
    };
    fake_fn(gs::spawn_class21_b::address, spawner("b", 2, false));
    fake_fn(gs::spawn_class21::address, spawner("a", 4, true));
    fake_fn(gs::spawn_class21_c::address, spawner("c", 4, true));
  }
  // Sets the frame counter directly, so any frame can run without the ones before it. Only effects
  // is cleared; draws and drawn carry over between calls.
  void run_frame(u32 frame) {
    psp_store_u16(OBJECT + 56, frame);
    effects.clear();
    reg(R_A0) = OBJECT;
    run(gs::class31_run::address);
  }
  std::vector<u32> draws;
  u32 drawn = 0;
  std::vector<Effect> effects;
};

// Keeps the order of operations of the code under test, since another order could round
// differently and break the exact comparisons. For example, 0x4000 gives 90 degrees, a quarter
// turn.
f32 rad(u32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// Has no 16-bit mask, so callers must pass an already masked draw. A draw of 25 leaves 5, a tilt
// of 0.5 degrees.
f32 tilt(u32 d) { return static_cast<f32>(d % 20) * 0.1f / 360.0f * TWO_PI; }

TEST_F(TimedBurstTest, FrameZero) {
  psp_store_u8(OBJECT + 36, 1);
  // One draw for the ring's angle, an angle and a tilt for each of three sparks, and a final tilt
  // make eight. The last value proves the mask: 0x10007 masked is 7, but unmasked its remainder by
  // 20 would be 3.
  draws = {0x4000, 0x8000, 25, 0x1000, 19, 0x2000, 40, 0x10007};
  run_frame(0);
  EXPECT_EQ(drawn, 8u);
  // The ring's angle is stored in the object because frames 2, 4 and 6 reuse it instead of drawing
  // again.
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 0x4000u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  ASSERT_EQ(effects.size(), 6u);
  const std::vector<f32> n = {1, 1, 1, 0}, w = {1.2f, 1.2f, 1, 0}, o = {0, 0, 0, 0};
  // The flash and the ring at their offsets.
  EXPECT_EQ(effects[0].kind, "b");
  EXPECT_EQ(effects[0].group, 0x58u);
  EXPECT_EQ(effects[0].lifetime, 10u);
  EXPECT_EQ(effects[0].position, (std::vector<f32>{101, 201, 301, 0}));
  EXPECT_EQ(effects[0].rotation, o);
  EXPECT_EQ(effects[0].scale, n);
  EXPECT_EQ(effects[0].words, (std::vector<u32>{0x09CF8178, 0x09CF81A0}));
  EXPECT_EQ(effects[1].group, 0x1Cu);
  EXPECT_EQ(effects[1].lifetime, 2u);
  EXPECT_EQ(effects[1].position, (std::vector<f32>{102, 202, 302, 0}));
  EXPECT_EQ(effects[1].rotation, (std::vector<f32>{0, 0, rad(0x4000), 0}));
  EXPECT_EQ(effects[1].scale, w);
  EXPECT_EQ(effects[1].words, (std::vector<u32>{0x09CF81C0, 0x09CF81E8}));
  // Three sparks at the position, each with its angle and tilt.
  const u32 angles[3] = {0x8000, 0x1000, 0x2000}, tilts[3] = {25, 19, 40}, lifetimes[3] = {6, 4, 4};
  // Each row lists stack words 0, 2 and 3. Word 1 is the address of the spin quad, which is
  // checked by its contents instead.
  const u32 curves[3][3] = {{0x09CF8308, 0x09CF8330, 0x09CF8358}, {0x09CF8370, 0x09CF8398, 0x09CF83C0},
                            {0x09CF83D8, 0x09CF8400, 0x09CF8428}};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Effect& e = effects[2 + i];
    EXPECT_EQ(e.kind, "a");
    EXPECT_EQ(e.group, 0x3Fu);
    EXPECT_EQ(e.lifetime, lifetimes[i]);
    EXPECT_EQ(e.position, (std::vector<f32>{100, 200, 300, 0}));
    EXPECT_EQ(e.rotation, (std::vector<f32>{0, 0, rad(angles[i]), 0}));
    EXPECT_EQ(e.scale, n);
    EXPECT_EQ(e.words[0], curves[i][0]);
    EXPECT_EQ(e.words[2], curves[i][1]);
    EXPECT_EQ(e.words[3], curves[i][2]);
    EXPECT_EQ(e.spin, (std::vector<f32>{0, 0, tilt(tilts[i]), 0}));
  }
  // The last spark: offset velocity zero, the last draw's tilt (the low 16 bits of 0x10007).
  const Effect& c = effects[5];
  EXPECT_EQ(c.kind, "c");
  EXPECT_EQ(c.group, 0x26u);
  EXPECT_EQ(c.lifetime, 10u);
  EXPECT_EQ(c.position, (std::vector<f32>{106, 206, 306, 0}));
  EXPECT_EQ(c.rotation, o);
  EXPECT_EQ(c.words[0], c.rotation_at);  // the offset velocity is the rotation's quad
  EXPECT_EQ(quad_at(c.words[0]), o);
  EXPECT_EQ(c.spin, (std::vector<f32>{0, 0, tilt(7), 0}));
  EXPECT_EQ(c.words[2], 0x09CF8440u);
  EXPECT_EQ(c.words[3], 0x09CF8468u);
}

TEST_F(TimedBurstTest, LaterFrames) {
  struct Case {
    u32 frame, variant;
    size_t effects;
    u32 group;
    f32 offset, width;
    u32 scales, colours;
  };
  // Variants 0 and 2 both give width 1.0; only 1 widens. Frames 1, 3 and 7 must spawn nothing, and
  // 0xFFFF, read as -1, matches no frame and wraps the counter to 0.
  const Case cases[] = {
      {2, 0, 1, 0x1D, 3, 1.0f, 0x09CF8200, 0x09CF8238}, {4, 2, 1, 0x1E, 4, 1.0f, 0x09CF8258, 0x09CF8290},
      {6, 1, 1, 0x1F, 5, 1.2f, 0x09CF82B0, 0x09CF82E8}, {1, 1, 0, 0, 0, 0, 0, 0},
      {3, 1, 0, 0, 0, 0, 0, 0},                        {7, 1, 0, 0, 0, 0, 0, 0},
      {0xFFFF, 1, 0, 0, 0, 0, 0, 0},
  };
  psp_store_u16(OBJECT + 96, 0xC000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_u8(OBJECT + 36, c.variant);
    // Resets the state for each case; otherwise the handler installed by frame 6 would still be
    // there in the cases after it.
    put_handler(OBJECT + 76, 0x100);
    run_frame(c.frame);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), (c.frame + 1) & 0xFFFF);
    ASSERT_EQ(effects.size(), c.effects);
    EXPECT_EQ(state_word(OBJECT, 0), c.frame == 6 ? 0x8498u : 0x100u);
    if (c.effects == 0) continue;
    const Effect& e = effects[0];
    EXPECT_EQ(e.kind, "b");
    EXPECT_EQ(e.group, c.group);
    EXPECT_EQ(e.lifetime, 2u);
    EXPECT_EQ(e.position, (std::vector<f32>{100 + c.offset, 200 + c.offset, 300 + c.offset, 0}));
    EXPECT_EQ(e.rotation, (std::vector<f32>{0, 0, rad(0xC000), 0}));
    EXPECT_EQ(e.scale, (std::vector<f32>{c.width, c.width, 1, 0}));
    EXPECT_EQ(e.words, (std::vector<u32>{c.scales, c.colours}));
  }
  // Later frames take their rotation from the stored angle, so no random number may be used up.
  EXPECT_EQ(drawn, 0u);
}

TEST_F(TimedBurstTest, LifeCycle) {
  fake_fn(gs::managed_object_construct::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  reg(R_A0) = OBJECT;
  run(gs::class31_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE160u);

  // Captured by reference, so setting it to 0 later makes the same fake report a failed
  // allocation.
  u32 made = OBJECT;
  fake_fn(gs::new_managed_class31::address, [&made] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    guest_regs.r[R_V0] = made;
  });
  fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  for (u32 k = 0; k < 4; ++k) st(POINT + 4 * k, 5.0f + k);
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  reg(R_A0) = POINT;
  // Only the low byte is stored as the variant, so 0x301 must read back as 1.
  reg(R_A1) = 0x301;
  run(gs::spawn_class31::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(ld(OBJECT + 16), 5.0f);
  EXPECT_EQ(ld(OBJECT + 28), 8.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  // With no object, the spawner must return 0 and skip the init, whose call count therefore stays
  // at 1.
  made = 0;
  reg(R_A0) = POINT;
  run(gs::spawn_class31::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_init::address), 1u);

  // A substitute table whose word at +32 is the start hook shows that init calls through the
  // object's own table. It also lets the destroy check below see the class's table put back.
  psp_store_u32(OBJECT, 0x08EA0000);
  psp_store_u32(0x08EA0000 + 32, 0x08EB0000);
  fake_fn(0x08EB0000, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJECT); });
  // A nonzero counter makes the reset to 0 visible.
  psp_store_u16(OBJECT + 56, 9);
  reg(R_A0) = OBJECT;
  run(gs::class31_init::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(calls(0x08EB0000), 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8488u);

  fake_fn(gs::managed_object_destruct::address, [] {});
  fake_fn(gs::managed_object_delete::address, [] {});
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0x10001;
  run(gs::class31_destroy::address);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BE160u);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 1u);
  reg(R_A0) = 0;
  run(gs::class31_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = OBJECT;
  run(gs::class31_empty_a::address);
  run(gs::class31_empty_b::address);
}

}  // namespace
