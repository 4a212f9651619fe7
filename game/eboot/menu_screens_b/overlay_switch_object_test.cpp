// The overlay switch object: its construction, its destruction and the fade-and-load step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace ge = game::eboot;

// Runs the constructor, destructor and step on one object in guest memory, with the routines they
// call replaced by fakes. The fixture plants the global pointers and two source vectors; the fakes
// for the fade, the overlay calls and the release append their name and arguments to a shared log.
// Tests then check both the object's words and the exact order of calls. The state word at OBJ +
// 28 carries over from one step to the next, so the order of steps inside a test matters.
constexpr u32 OBJ = 0x08A50000;
constexpr u32 FADE = 0x08A60000;
constexpr u32 WORK = 0x08A70000;

class OverlaySwitchObjectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC01C, FADE);
    psp_store_u32(0x08A631A0, WORK);
    vector(0x089B9174, 0x3F800000, 0, 0x40000000);
    vector(0x089B9180, 0, 0, 0x40400000);
    // A recognisable filler, so a vector that was left alone can be told from one that was copied
    // or cleared.
    vector(OBJ + 4, 0x11111111, 0x22222222, 0x33333333);
    // ORs the raw words rather than comparing floats, so a lone sign bit gives a non-zero answer.
    fake_fn(ge::vec3_bits_nonzero::address, [] {
      guest_regs.r[R_V0] = (psp_load_u32(guest_regs.r[R_A0]) | psp_load_u32(guest_regs.r[R_A0] + 4) |
                            psp_load_u32(guest_regs.r[R_A0] + 8)) != 0;
    });
    fake_fn(ge::screen_fade_start::address, [this] { log.push_back("fade " + args(4)); });
    fake_fn(ge::overlay_slot_load_start::address, [this] { log.push_back("start " + args(3)); });
    // Reads the status member at call time, so a test can change the answer between two steps.
    fake_fn(ge::overlay_slot_load_status::address, [this] {
      log.push_back("status " + args(1));
      guest_regs.r[R_V0] = status;
    });
    fake_fn(ge::overlay_slot_load::address, [this] { log.push_back("load " + args(3)); });
    fake_fn(ge::noop_call::address, [this] { log.push_back("noop " + args(1)); });
  }

  static void vector(u32 at, u32 x, u32 y, u32 z) {
    psp_store_u32(at, x);
    psp_store_u32(at + 4, y);
    psp_store_u32(at + 8, z);
  }
  static std::string vec(u32 at) {
    return std::to_string(psp_load_u32(at)) + "," + std::to_string(psp_load_u32(at + 4)) + "," +
           std::to_string(psp_load_u32(at + 8));
  }
  static std::string args(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(guest_regs.r[R_A0 + i]);
    return out;
  }
  void step() {
    reg(R_A0) = OBJ;
    call(ge::overlay_switch_object_step::address);
  }

  std::vector<std::string> log;
  u32 status = 0;
};

TEST_F(OverlaySwitchObjectTest, CtorSetsTableStateAndANonZeroDefaultVector) {
  psp_store_u32(OBJ + 28, 7);
  psp_store_u32(OBJ + 16, 0x00020301);  // the list's slot and state bytes
  reg(R_A0) = OBJ;
  call(ge::overlay_switch_object_ctor::address);
  EXPECT_EQ(reg(R_V0), OBJ);
  EXPECT_EQ(psp_load_u32(OBJ), 0x089BAEB4u);
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_EQ(vec(OBJ + 4), vec(0x089B9174));
  EXPECT_EQ(psp_load_u32(OBJ + 16), 0x00020301u);  // nothing written past the vector

  vector(0x089B9174, 0, 0, 0);
  vector(OBJ + 4, 5, 6, 7);
  reg(R_A0) = OBJ;
  call(ge::overlay_switch_object_ctor::address);
  EXPECT_EQ(vec(OBJ + 4), "5,6,7");  // an all-zero default leaves the vector
}

TEST_F(OverlaySwitchObjectTest, DtorResetsTheTableAndCallsTheReleaseOnlyForAPositiveFlag) {
  struct Case {
    u32 flag;
    bool release;
  };
  // Only the low 16 bits count, as a signed number: 0x10001 reads as 1, 0xFFFF as -1 and 0x10000
  // as 0.
  for (const Case& c : {Case{1, true}, Case{0x10001, true}, Case{0, false}, Case{0xFFFF, false}, Case{0x10000, false}}) {
    log.clear();
    // The previous pass left the base table here, so it is put back for the check below to prove a
    // write.
    psp_store_u32(OBJ, 0x089BAEB4);
    reg(R_A0) = OBJ;
    reg(R_A1) = c.flag;
    call(ge::overlay_switch_object_dtor::address);
    EXPECT_EQ(reg(R_V0), OBJ);
    EXPECT_EQ(psp_load_u32(OBJ), 0x089BAB98u);
    EXPECT_EQ(log, c.release ? std::vector<std::string>{"noop " + std::to_string(OBJ)} : std::vector<std::string>{})
        << c.flag;
  }
  // The last case above releases nothing, so log is already empty here without a clear.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(ge::overlay_switch_object_dtor::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());  // nothing for no object
}

TEST_F(OverlaySwitchObjectTest, StepFadesStartsPollsAndLoads) {
  psp_store_u32(OBJ + 16, 0x00020301);
  const std::string work = std::to_string(WORK);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"fade " + std::to_string(FADE) + ",1,0,1", "start " + work + ",69,1"}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);

  log.clear();
  // Any non-zero status keeps state 1 and skips the load.
  status = 3;  // the read is still running
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"status " + work}));
  EXPECT_EQ(psp_load_u32(OBJ + 28), 1u);
  EXPECT_EQ(vec(OBJ + 4), "286331153,572662306,858993459");

  log.clear();
  status = 0;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"status " + work, "load " + work + ",69,1"}));
  // Back at 0, a further step would start the fade and the read again.
  EXPECT_EQ(psp_load_u32(OBJ + 28), 0u);
  EXPECT_EQ(vec(OBJ + 4), vec(0x089B9180));
  EXPECT_EQ(psp_load_u32(OBJ + 16), 0x00020301u);

  log.clear();
  psp_store_u32(OBJ + 28, 2);  // any other state does nothing
  step();
  EXPECT_TRUE(log.empty());
}

TEST_F(OverlaySwitchObjectTest, LoadKeepsTheVectorWhenTheLoadedOneIsZero) {
  psp_store_u32(OBJ + 28, 1);
  vector(0x089B9180, 0, 0, 0);
  step();
  EXPECT_EQ(vec(OBJ + 4), "286331153,572662306,858993459");
  // The load just reset the state to 0; without this store the next step would start a new read
  // instead of loading.
  psp_store_u32(OBJ + 28, 1);
  vector(0x089B9180, 0, 0x80000000, 0);  // -0.0 counts as set
  step();
  EXPECT_EQ(vec(OBJ + 4), "0,2147483648,0");
}

}  // namespace
