// The overlay-load scene: construction with and without a non-zero constant vector, both
// destructors (null object, release only on a positive flag), and the step's fade, start,
// polling and completion.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Runs the four guest routines on one object at OBJ, with their callees replaced by fakes that
// record arguments. The vector-test fake is shared by the constructor and step tests and logs each
// address it is given in vetted. Marker values are written to the object before calls, so an
// untouched field can be told from a rewritten one. The step test is a single sequence in which
// each call depends on the state left by the one before.
constexpr u32 CONSTRUCT = 0x0884af84;
constexpr u32 BASE_DESTRUCT = 0x0884b010;
constexpr u32 DESTRUCT = 0x0884b058;
constexpr u32 STEP = 0x0884b0b4;
constexpr u32 NONZERO = 0x0890c3d8;
constexpr u32 NOOP = 0x08897298;
constexpr u32 FADE = 0x0884d754;
constexpr u32 LOAD_START = 0x08890144;
constexpr u32 LOAD_STATUS = 0x088901e0;
constexpr u32 LOAD = 0x088901f8;

constexpr u32 OBJ = 0x08A00000;
constexpr u32 WA = 0x08000000;
constexpr u32 FADE_OBJ = 0x08A10000;

class OverlayLoadSceneTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x089CC01C, FADE_OBJ);
    fake_fn(NONZERO, [this] {
      const u32 a = reg(R_A0);
      vetted.push_back(a);
      // ORs the raw words, so 0x80000000, a negative zero as a float, still counts as non-zero.
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
      // Only the constructor test sets this; the step test uses the same fake without preparing a
      // table in the object.
      if (constructing) {
        EXPECT_EQ(psp_load_u32(OBJ), 0x089BAB98u);  // the base's table while vetting
      }
    });
  }
  void set_vector(u32 at, u32 x, u32 y, u32 z) {
    psp_store_u32(at, x);
    psp_store_u32(at + 4, y);
    psp_store_u32(at + 8, z);
  }
  std::vector<u32> vector() { return {psp_load_u32(OBJ + 4), psp_load_u32(OBJ + 8), psp_load_u32(OBJ + 12)}; }
  std::vector<u32> vetted;
  bool constructing = false;
};

TEST_F(OverlayLoadSceneTest, ConstructCopiesANonZeroVector) {
  struct Case {
    u32 x, y, z;
    bool copied;
  };
  // One case has nothing set, one only a sign bit and one only the last word, so a test of the
  // first word or a float compare with zero would fail.
  for (const Case c : {Case{0, 0, 0, false}, Case{0x80000000, 0, 0, true}, Case{0, 0, 0x3F800000, true}}) {
    vetted.clear();
    constructing = true;
    set_vector(0x0893B7A4, c.x, c.y, c.z);
    set_vector(OBJ + 4, 7, 8, 9);
    // A non-zero state beforehand proves that the constructor resets it.
    psp_store_u32(OBJ + 28, 5);
    reg(R_A0) = OBJ;
    call(CONSTRUCT);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(vetted, std::vector<u32>{0x0893B7A4});
    EXPECT_EQ(vector(), c.copied ? (std::vector<u32>{c.x, c.y, c.z}) : (std::vector<u32>{7, 8, 9}));
    EXPECT_EQ(psp_load_u32(OBJ), 0x089BAA6Cu);
    EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  }
}

TEST_F(OverlayLoadSceneTest, DestructorsReleaseOnlyOnAPositiveFlag) {
  struct Case {
    u32 function, object, flag, releases;
  };
  // The flag counts as a signed halfword: 0x7FFF is positive, 0xFFFF is -1 and 0x10000 has a zero
  // low half. A null object never releases, even with flag 1.
  const Case cases[] = {{DESTRUCT, OBJ, 1, 1},       {DESTRUCT, OBJ, 0, 0},     {DESTRUCT, OBJ, 0xFFFF, 0},
                        {DESTRUCT, 0, 1, 0},         {BASE_DESTRUCT, OBJ, 0x7FFF, 1}, {BASE_DESTRUCT, OBJ, 0x10000, 0},
                        {BASE_DESTRUCT, 0, 1, 0}};
  for (const Case& c : cases) {
    u32 releases = 0;
    // Installed anew in each pass because it captures that pass's releases counter by reference.
    fake_fn(NOOP, [&] {
      EXPECT_EQ(reg(R_A0), OBJ);
      EXPECT_EQ(psp_load_u32(OBJ), 0x089BAB98u);
      ++releases;
    });
    // With a null object this marker must remain, showing that no table was written.
    psp_store_u32(OBJ, 0x1234);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(c.function);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(releases, c.releases);
    EXPECT_EQ(psp_load_u32(OBJ), c.object ? 0x089BAB98u : 0x1234u);
  }
}

TEST_F(OverlayLoadSceneTest, StepFadesLoadsPollsAndCompletes) {
  std::vector<std::vector<u32>> calls;
  // Non-zero means the read is still running; the fake captures the variable, so changing it later
  // steers the next poll.
  u32 status = 1;
  fake_fn(FADE, [&] { calls.push_back({FADE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  fake_fn(LOAD_START, [&] { calls.push_back({LOAD_START, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  fake_fn(LOAD_STATUS, [&] {
    calls.push_back({LOAD_STATUS, reg(R_A0)});
    reg(R_V0) = status;
  });
  fake_fn(LOAD, [&] { calls.push_back({LOAD, reg(R_A0), reg(R_A1), reg(R_A2)}); });
  set_vector(0x0893B7B0, 1, 2, 3);
  set_vector(OBJ + 4, 7, 8, 9);
  // Loads a0 before every call, since the guest code may have changed it.
  auto step = [&] {
    reg(R_A0) = OBJ;
    call(STEP);
  };
  step();
  EXPECT_EQ(calls, (std::vector<std::vector<u32>>{{FADE, FADE_OBJ, 1, 0, 1}, {LOAD_START, WA, 65, 1}}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  calls.clear();
  // Two steps while loading give two polls and no second fade or start.
  step();
  step();
  EXPECT_EQ(calls, (std::vector<std::vector<u32>>{{LOAD_STATUS, WA}, {LOAD_STATUS, WA}}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  EXPECT_EQ(vector(), (std::vector<u32>{7, 8, 9}));
  calls.clear();
  status = 0;
  step();
  EXPECT_EQ(calls, (std::vector<std::vector<u32>>{{LOAD_STATUS, WA}, {LOAD, WA, 65, 1}}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  // One entry for the whole sequence: the vector is tested on completion, not while polling.
  EXPECT_EQ(vetted, std::vector<u32>{0x0893B7B0});
  EXPECT_EQ(vector(), (std::vector<u32>{1, 2, 3}));
  // Any other state does nothing.
  calls.clear();
  psp_store_u32(OBJ + 28, 2);
  step();
  EXPECT_TRUE(calls.empty());
  // A zero vector after loading leaves the object's.
  set_vector(0x0893B7B0, 0, 0, 0);
  // The status is still 0 from above, so forcing the loading state makes this step complete at
  // once.
  psp_store_u32(OBJ + 28, 1);
  step();
  EXPECT_EQ(vector(), (std::vector<u32>{1, 2, 3}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
}

}  // namespace
