// The count query: matching voices of any state, counted under the nested lock.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_driver/intr_lock.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

class VoiceCountQueryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
};

TEST_F(VoiceCountQueryTest, CountQueryWritesOnlyItsBytes) {
  constexpr u32 REPLY = 0x08C00000, REQUEST = 0x08C00108;
  u32 depth_seen = 0, mode = 9, request = 0;
  std::vector<const char*> order;
  fake_fn(eb::voice_count_matching::address, [&, this] {
    depth_seen = psp_load_u32(INTR_LOCK_DEPTH);
    request = reg(R_A0);
    mode = reg(R_A1);
    reg(R_V0) = 0x105;  // only the low byte is kept
  });
  fake_hle(im::sceKernelCpuSuspendIntr::nid, [&, this] {
    order.push_back("suspend");
    reg(R_V0) = 3;
  });
  fake_hle(im::sceKernelCpuResumeIntr::nid, [&, this] {
    order.push_back(reg(R_A0) == 3 ? "resume 3" : "resume ?");
    EXPECT_EQ(psp_load_u8(REPLY + 18), 5u);  // written inside the lock
  });
  for (u32 i = 0; i < 24; ++i) psp_store_u8(REPLY + i, 0xA0 + i);
  reg(R_A0) = REPLY;
  reg(R_A1) = REQUEST;
  call(eb::voice_count_query::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(depth_seen, 1u);
  EXPECT_EQ(request, REQUEST);
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(order, (std::vector<const char*>{"suspend", "resume 3"}));
  EXPECT_EQ(psp_load_u32(INTR_LOCK_DEPTH), 0u);
  for (u32 i = 0; i < 24; ++i) {
    const u32 want = i < 4 ? 0u : i == 18 ? 5u : 0xA0 + i;
    EXPECT_EQ(psp_load_u8(REPLY + i), want) << i;
  }
}

}  // namespace
