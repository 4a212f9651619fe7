// The overlay control object: construction and its vector, destruction with its releases and
// the delete flag, and the load sequence with pending reads and an overlay already in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest addresses spaced far enough apart that the fields used here do not overlap.
constexpr u32 OBJECT = 0x08C00000;
constexpr u32 WORK_AREA = 0x08D00000;
constexpr u32 FILE_SYSTEM = 0x09000000;

// Most fakes log their name and arguments in decimal, but the status, holds and vector fakes leave
// no entry. An empty log after a step therefore means that it started no fade, read or load.
class OverlayControlTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // pending is the read status: 0 lets the step go on, anything else keeps its state. holds is the
  // raw v0 of the slot 2 query.
  u32 pending = 0, holds = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Builds a fake that logs the name and the first n argument registers. name and n are captured
    // by value because the fake runs after this call has returned.
    auto args = [this](const char* name, int n) {
      return [this, name, n] {
        std::string s = name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < n; ++i) s += " " + std::to_string(reg(r[i]));
        log.push_back(s);
      };
    };
    // ORs the raw words, so -0.0 (0x80000000) counts as set, which a float comparison with zero
    // would miss.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(eb::texture_slot_release::address, [this, args] {
      EXPECT_EQ(psp_load_u32(OBJECT), 0x089BABF8u);  // still the class's table while it releases
      args("texture", 2)();
    });
    fake_fn(eb::res_registry_free_id::address, args("free id", 2));
    fake_fn(eb::noop_call::address, args("noop", 1));
    fake_fn(eb::screen_fade_start::address, args("fade", 4));
    fake_fn(eb::overlay_slot_load_start::address, args("load start", 3));
    fake_fn(eb::overlay_slot_load::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      log.push_back("load " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::overlay_slot_load_status::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      reg(R_V0) = pending;
    });
    fake_fn(eb::overlay_slot_holds::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 76u);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = holds;
    });
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    // The word the step passes as the fade's first argument; the expected fade entry holds this
    // value.
    psp_store_u32(0x089CC01C, 0x08E00000);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, 0x08E10000);
    psp_store_u32(RESOURCE_REGISTRY_PTR, 0x08E20000);
    // The creation vector and, 12 bytes on, the end vector. All six words differ, so a copy from
    // the wrong vector or in the wrong order shows.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(0x089B2810 + 4 * i, 0x3F800000 + i);
      psp_store_u32(0x089B281C + 4 * i, 0x40000000 + i);
    }
  }
  // Clears the log first, so each check sees the entries of the latest call only.
  u32 run(u32 function, u32 a0 = OBJECT, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(function);
    return reg(R_V0);
  }
  u32 state() { return psp_load_u32(OBJECT + 28); }
};

TEST_F(OverlayControlTest, CreateAndDestroy) {
  // Fills all 120 bytes with a pattern, to tell words that create clears from words it leaves
  // alone.
  for (u32 i = 0; i < 120; i += 4) psp_store_u32(OBJECT + i, 0x77777777);
  EXPECT_EQ(run(eb::overlay_control_create::address), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BABF8u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 4 + 4 * i), 0x3F800000 + i);
  // The OR is 0 only if all three words are, the load state at +28 among them.
  EXPECT_EQ(psp_load_u32(OBJECT + 28) | psp_load_u32(OBJECT + 32) | psp_load_u32(OBJECT + 36), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 16), 0x77777777u);
  EXPECT_EQ(psp_load_u32(NETLINK_PEER_TABLE_PTR), OBJECT);
  // All-zero constants leave the storage's vector; a -0.0 counts as set.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089B2810 + 4 * i, 0);
  // Bytes 4 to 15 are the object's vector; the 0x55 marks survive only if the copy is skipped.
  for (u32 i = 4; i < 16; i += 4) psp_store_u32(OBJECT + i, 0x55);
  run(eb::overlay_control_create::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 8), 0x55u);
  // One set bit in the middle word is enough to copy all three, so +4 changes from 0x55 to 0.
  psp_store_u32(0x089B2814, 0x80000000);
  run(eb::overlay_control_create::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 8), 0x80000000u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0u);

  // The low half of 0x10000 is 0, so the delete flag counts as off and only the three releases are
  // logged.
  EXPECT_EQ(run(eb::overlay_control_destroy::address, OBJECT, 0x10000), OBJECT);
  EXPECT_EQ(log, (std::vector<std::string>{"texture " + std::to_string(0x08E10000) + " 6", "free id " + std::to_string(0x08E20000) + " 4",
                                           "free id " + std::to_string(0x08E20000) + " 5"}));
  EXPECT_EQ(psp_load_u32(NETLINK_PEER_TABLE_PTR), 0u);
  // The class's table is replaced only after the releases.
  EXPECT_EQ(psp_load_u32(OBJECT), 0x089BAB98u);
  EXPECT_EQ(run(eb::overlay_control_destroy::address, OBJECT, 1), OBJECT);
  EXPECT_EQ(log.back(), "noop " + std::to_string(OBJECT));
  // 0x8000 sign-extends to -32768, which is not positive, so no noop entry follows the releases.
  run(eb::overlay_control_destroy::address, OBJECT, 0x8000);  // negative as 16 bits
  EXPECT_EQ(log.size(), 3u);
  // A null object returns 0 before any release, even with the delete flag set.
  EXPECT_EQ(run(eb::overlay_control_destroy::address, 0, 1), 0u);
  EXPECT_TRUE(log.empty());
}

// Walks the states 0, 1, 2, 3, 0 with a wait in 1 and in 3, then takes the short way through -1.
TEST_F(OverlayControlTest, LoadSequence) {
  run(eb::overlay_control_create::address);
  const std::string fade = "fade " + std::to_string(0x08E00000) + " 1 0 1";
  const std::string start70 = "load start " + std::to_string(WORK_AREA) + " 70 1";
  const std::string start76 = "load start " + std::to_string(WORK_AREA) + " 76 2";
  run(eb::overlay_control_step::address);
  EXPECT_EQ(log, (std::vector<std::string>{fade, start70}));
  EXPECT_EQ(state(), 1u);
  pending = 3;
  // Repeated calls during a pending read must not start the fade or the read again.
  for (int i = 0; i < 3; ++i) run(eb::overlay_control_step::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 1u);
  pending = 0;
  // With bit 0 of the flags set, the step that loads overlay 70 also clears the FileSystem's byte.
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  psp_store_u8(FILE_SYSTEM + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  run(eb::overlay_control_step::address);
  EXPECT_EQ(log, (std::vector<std::string>{"load 70 1"}));
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + FILE_SYSTEM_ERROR_MESSAGES_ON), 0u);
  EXPECT_EQ(state(), 2u);
  holds = 0x100;  // only the low byte counts
  run(eb::overlay_control_step::address);
  EXPECT_EQ(log, (std::vector<std::string>{start76}));
  EXPECT_EQ(state(), 3u);
  pending = 1;
  run(eb::overlay_control_step::address);
  EXPECT_TRUE(log.empty());
  pending = 0;
  run(eb::overlay_control_step::address);
  EXPECT_EQ(log, (std::vector<std::string>{"load 76 2"}));
  EXPECT_EQ(state(), 0u);
  // The call that loads overlay 76 also resets the vector, so the creation values are gone.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 4 + 4 * i), 0x40000000 + i);
  // Overlay 76 already in slot 2: 0, 1, 2, -1, 0; without network play the byte stays.
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 0xFFFFFFFE);
  // The flags now have every bit but bit 0, so the byte keeping its 1 shows that only that bit is
  // tested.
  psp_store_u8(FILE_SYSTEM + FILE_SYSTEM_ERROR_MESSAGES_ON, 1);
  holds = 1;
  run(eb::overlay_control_step::address);
  run(eb::overlay_control_step::address);
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + FILE_SYSTEM_ERROR_MESSAGES_ON), 1u);
  run(eb::overlay_control_step::address);
  EXPECT_TRUE(log.empty());
  // Finding the overlay in place only sets the state; the vector reset waits for the next call.
  EXPECT_EQ(state(), 0xFFFFFFFFu);
  // The first pass already left the end vector here, so it is cleared to make the coming copy
  // visible.
  for (u32 i = 4; i < 16; i += 4) psp_store_u32(OBJECT + i, 0);
  run(eb::overlay_control_step::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0x40000000u);
  // Any other state behaves like -1.
  psp_store_u32(OBJECT + 28, 7);
  // With these constants zero the copy is skipped, yet the state still returns to 0.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x089B281C + 4 * i, 0);
  run(eb::overlay_control_step::address);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 4), 0x40000000u);  // all-zero constants: kept
}

}  // namespace
