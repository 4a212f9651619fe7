// The status queries: the voice bits and counts of both lists, and the matching voices of any
// state, each walk under the nested lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/intr_lock.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Only the module is registered here; each test installs its own fakes. The lock itself is not
// faked: the tests replace the two kernel calls under it and read its depth word in guest memory.
class VoiceCountQueryTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
};

TEST_F(VoiceCountQueryTest, CountQueryWritesOnlyItsBytes) {
  constexpr u32 REPLY = 0x08C00000, REQUEST = 0x08C00108;
  // Mode starts at 9 so that the 0 expected later can only come from the call.
  u32 depth_seen = 0, mode = 9, request = 0;
  std::vector<const char*> order;
  fake_fn(eb::voice_count_matching::address, [&, this] {
    depth_seen = psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH);
    request = reg(R_A0);
    mode = reg(R_A1);
    reg(R_V0) = 0x105;  // only the low byte is kept
  });
  fake_hle(im::sceKernelCpuSuspendIntr::nid, [&, this] {
    order.push_back("suspend");
    // An arbitrary state value that the resume call must get back in a0.
    reg(R_V0) = 3;
  });
  fake_hle(im::sceKernelCpuResumeIntr::nid, [&, this] {
    order.push_back(reg(R_A0) == 3 ? "resume 3" : "resume ?");
    EXPECT_EQ(psp_load_u8(REPLY + 18), 5u);  // written inside the lock
  });
  // Each byte gets a different value, so a stray write anywhere in the 24 bytes shows up in the
  // final loop.
  for (u32 i = 0; i < 24; ++i) psp_store_u8(REPLY + i, 0xA0 + i);
  reg(R_A0) = REPLY;
  reg(R_A1) = REQUEST;
  call(eb::voice_count_query::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(depth_seen, 1u);
  EXPECT_EQ(request, REQUEST);
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(order, (std::vector<const char*>{"suspend", "resume 3"}));
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 0u);
  for (u32 i = 0; i < 24; ++i) {
    // Bytes 0 to 3 are the cleared result word and byte 18 is the low byte of 0x105; the rest must
    // keep their fill.
    const u32 want = i < 4 ? 0u : i == 18 ? 5u : 0xA0 + i;
    EXPECT_EQ(psp_load_u8(REPLY + i), want) << i;
  }
}

TEST_F(VoiceCountQueryTest, StatusQueryGathersBothListsLockedApart) {
  constexpr u32 REPLY = 0x08C00000;
  // Voices 0..31 each with slot n whose bit is 1 << n; voices 3, 7 and 30 are active.
  std::vector<u32> lists[2];
  size_t cursor[2] = {0, 0};
  for (u32 n = 0; n < 32; ++n) {
    const u32 v = VOICE_SLOTS + VOICE_SLOT_SIZE * n;
    const u32 s = SAS_VOICE_SLOTS + SAS_VOICE_SLOT_SIZE * n;
    psp_store_u32(v + VOICE_SLOT_CHANNEL, s);
    psp_store_u32(s + SAS_VOICE_SLOT_VOICE_BIT, 1u << n);
    // List 0 is the free one with 29 voices, list 1 the active one with 3.
    lists[n == 3 || n == 7 || n == 30 ? 1 : 0].push_back(v);
  }
  std::vector<std::string> order;
  auto walker = [&, this](int list, bool first) {
    // The list number and the flag are captured by value because they are parameters of walker and
    // end when it returns; the vectors and cursors outlive the fakes' use and go by reference.
    return [&, this, list, first] {
      // Checked on every step, including the last one that returns 0, so a walk that left the lock
      // early would fail.
      EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 1u);
      if (first) cursor[list] = 0; else ++cursor[list];
      reg(R_V0) = cursor[list] < lists[list].size() ? lists[list][cursor[list]] : 0;
    };
  };
  fake_fn(eb::voice_list_first_free::address, walker(0, true));
  fake_fn(eb::voice_list_next_free::address, walker(0, false));
  fake_fn(eb::voice_list_first_active::address, walker(1, true));
  fake_fn(eb::voice_list_next_active::address, walker(1, false));
  fake_fn(eb::voice_list_free_count::address, [&, this] {
    // The counts are read after the second walk has released the lock.
    EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 0u);
    // Too wide for the reply's byte: 0x29 is what remains.
    reg(R_V0) = 0x129;
  });
  fake_fn(eb::voice_list_active_count::address, [&, this] { reg(R_V0) = 3; });
  fake_hle(im::sceKernelCpuSuspendIntr::nid, [&, this] {
    order.push_back("suspend");
    reg(R_V0) = 1;
  });
  fake_hle(im::sceKernelCpuResumeIntr::nid, [&] { order.push_back("resume"); });
  for (u32 i = 0; i < 24; ++i) psp_store_u8(REPLY + i, 0xA0 + i);
  reg(R_A0) = REPLY;
  call(eb::voice_status_query::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Two separate pairs show that the lock is released between the walks rather than held across
  // both.
  EXPECT_EQ(order, (std::vector<std::string>{"suspend", "resume", "suspend", "resume"}));
  const u32 active = (1u << 3) | (1u << 7) | (1u << 30);
  // Each of the 32 voices is on exactly one list, so the free bits are the complement of the
  // active ones: 0x40000088 active, 0xBFFFFF77 free.
  EXPECT_EQ(psp_load_u32(REPLY + 8), ~active);
  EXPECT_EQ(psp_load_u32(REPLY + 12), active);
  EXPECT_EQ(psp_load_u8(REPLY + 16), 0x29u);
  EXPECT_EQ(psp_load_u8(REPLY + 17), 3u);
  EXPECT_EQ(psp_load_u32(REPLY + 0), 0u);
  // Byte 18 belongs to the count query, so this one must leave it alone.
  for (u32 i : {4u, 5u, 6u, 7u, 18u, 19u, 20u}) EXPECT_EQ(psp_load_u8(REPLY + i), 0xA0 + i) << i;
  // Empty lists: no bits.
  lists[0].clear();
  lists[1].clear();
  reg(R_A0) = REPLY;
  call(eb::voice_status_query::address);
  EXPECT_EQ(psp_load_u32(REPLY + 8) | psp_load_u32(REPLY + 12), 0u);
}

}  // namespace
