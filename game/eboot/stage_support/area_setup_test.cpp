// The area set-up from its package, the reset, the scratch allocator, binding and releasing the
// area object and its accessors, with the heap, the model routines and the firmware faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/stage_support_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

namespace {

namespace eb = game::eboot;

// Set-up, reset, scratch allocation and binding run against a hand-built manager, package and area
// object, while fakes write each heap, model, camera, collision and firmware call as a line of
// text with its register arguments. Comparing those lines with an expected list checks arguments
// and order together. The scratch allocator, the attaching of part 3 and the clearing of sound
// flags are not faked, so their effects are read from guest memory. Each package part comes from
// an array the test fills, where 0 stands for an absent part.
constexpr u32 AREA_OBJECT = 0x08B00000;
constexpr u32 VTABLE = 0x08B01000;
constexpr u32 SLOT_FN = 0x08B02000;
constexpr u32 PACKAGE = 0x08C00000;
constexpr u32 SCRATCH = 0x08D00000;

class AreaSetupTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_BASE, SCRATCH);
    psp_store_u32(AREA_OBJECT, VTABLE);
    psp_store_u32(CAMERA_PTR, 0x08E00000);
    psp_store_u32(COLLISION_MAP_PTR, 0x08E10000);
    fake_fn(eb::heap_init::address, [this] { log("init", {reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // Successive allocations return 0x08A01000, 0x08A02000 and so on, so a later bind line shows
    // which allocation it was given. With alloc_fails set the result is 0 and the counter stays
    // put.
    fake_fn(eb::heap_alloc::address, [this] {
      log("alloc", {reg(R_A1), reg(R_A2)});
      reg(R_V0) = alloc_fails ? 0 : 0x08A00000 + 0x1000 * ++allocs;
    });
    fake_fn(eb::list8_word4_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PACKAGE);
      // An index past the array reads as an absent part instead of running off its end.
      reg(R_V0) = reg(R_A1) < 6 ? parts[reg(R_A1)] : 0;
    });
    fake_fn(eb::model_header_u16_30::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 30); });
    fake_fn(eb::model_data_tail_size::address, [this] { reg(R_V0) = psp_load_u32(reg(R_A0) + 8); });
    fake_fn(eb::model_data_section_ptr::address, [this] { reg(R_V0) = reg(R_A0) + 0x100; });
    // Logged so that its place before the copy can be checked. The DMA controller reads memory
    // behind the CPU cache, so data still in the cache has to be written back first.
    fake_hle(game::imports::sceKernelDcacheWritebackInvalidateAll::nid, [this] { log("flush", {}); });
    fake_hle(game::imports::sceDmacMemcpy::nid, [this] {
      log("dma", {reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = 0;
    });
    fake_fn(eb::model_instance_bind::address,
            [this] { log("bind", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(eb::model_set_bind::address, [this] { log("set", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(eb::camera_area_data_set::address, [this] { log("camera", {reg(R_A0), reg(R_A1)}); });
    fake_fn(game::game_sub::collision_map_setup::address,
            [this] { log("collision", {reg(R_A0), reg(R_A1)}); });
  }

  // The text must have the same form as line() gives, with arguments in decimal after single
  // spaces, because the two are compared as strings.
  void log(const char* what, std::vector<u32> args) {
    std::string line = what;
    for (u32 a : args) line += " " + std::to_string(a);
    seen.push_back(line);
  }
  static std::string line(const char* what, std::vector<u32> args) {
    std::string l = what;
    for (u32 a : args) l += " " + std::to_string(a);
    return l;
  }

  // A model block at `block` with work counts c28, c30 and a tail of `tail` bytes.
  static void model(u32 block, u32 c28, u32 c30, u32 tail) {
    // The work buffer takes 8 bytes for each unit of c28 and 16 for each of c30. The tail size at
    // +8 is what the scratch block and the copy use.
    psp_store_u16(block + 28, c28);
    psp_store_u16(block + 30, c30);
    psp_store_u32(block + 8, tail);
  }

  void setup(u32 flag) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = PACKAGE;
    reg(R_A2) = flag;
    call(eb::area_manager_setup::address);
  }

  u32 parts[6] = {};
  u32 allocs = 0;
  bool alloc_fails = false;
  std::vector<std::string> seen;
};

TEST_F(AreaSetupTest, MainModelOnly) {
  parts[0] = 0x08C01000;
  model(parts[0], 3, 2, 40);
  // A stale use count, which set-up must zero before it allocates. Otherwise the copy would go to
  // SCRATCH + 0x500 instead of SCRATCH.
  psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_USED, 0x500);
  setup(0);
  const std::vector<std::string> want = {
      line("init", {STATIC_AREA_MANAGER + 0xA28C, STATIC_AREA_MANAGER + 652, 0xA000}),
      line("alloc", {8 * 3 + 16 * 2, 16}),
      "flush",
      line("dma", {SCRATCH, parts[0] + 0x100, 40}),
      line("bind", {AREA_OBJECT + 80, 0x08A01000, parts[0], SCRATCH}),
  };
  EXPECT_EQ(seen, want);
  // The 40-byte tail is copied at its true size but takes 48 bytes of scratch, rounded up to 16.
  EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_USED), 48u);
  EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_PACKAGE), PACKAGE);
  EXPECT_EQ(psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SETUP_FLAG), 1u);
}

TEST_F(AreaSetupTest, AllPartsInOrderAndFlagSelectsCameraAndCollision) {
  parts[0] = 0x08C01000;
  parts[1] = 0x08C02000;
  parts[2] = 0x08C03000;
  parts[3] = 0x08C04000;
  parts[4] = 0x08C05000;
  model(parts[0], 1, 1, 16);
  model(parts[2], 2, 0, 17);
  // The set's entry count is at +8. Five entries make the 160-byte allocation expected below, 32
  // bytes each.
  psp_store_u32(parts[1] + 8, 5);
  // The low byte of the flag must be exactly 1, so 0x101 selects the camera and 2 does not. A
  // collision part of 0 drops the collision call but leaves the camera call in place.
  const struct {
    u32 flag, collision;
    bool camera;
  } cases[] = {{1, 0, true}, {1, 0x08C06000, true}, {2, 0x08C06000, false}, {0x101, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    seen.clear();
    // Restarting the counter makes the allocation addresses the same in each case.
    allocs = 0;
    parts[5] = c.collision;
    // The environment block (part 3) is read for real: a mode of 3 carries nothing and leaves
    // the object's environment mode 0.
    psp_store_u16(parts[3], 3);
    // A nonzero start value proves that the 0 checked after set-up was written by it.
    psp_store_u8(AREA_OBJECT + 816, 0x55);
    setup(c.flag);
    EXPECT_EQ(psp_load_u8(AREA_OBJECT + 816), 0u);
    // The work buffers are 8 * 1 + 16 * 1 = 24 and 8 * 2 + 16 * 0 = 16 bytes. The first tail fills
    // 16 bytes of scratch, so the second is copied to SCRATCH + 16, and its 17 bytes round up to
    // 32, for a total use of 48.
    std::vector<std::string> want = {
        line("init", {STATIC_AREA_MANAGER + 0xA28C, STATIC_AREA_MANAGER + 652, 0xA000}),
        line("alloc", {24, 16}),
        "flush",
        line("dma", {SCRATCH, parts[0] + 0x100, 16}),
        line("bind", {AREA_OBJECT + 80, 0x08A01000, parts[0], SCRATCH}),
        line("alloc", {160, 16}),
        line("set", {AREA_OBJECT + 112, 0x08A02000, parts[1], 0}),
        line("alloc", {16, 16}),
        "flush",
        line("dma", {SCRATCH + 16, parts[2] + 0x100, 17}),
        line("bind", {AREA_OBJECT + 464, 0x08A03000, parts[2], SCRATCH + 16}),
    };
    if (c.camera) want.push_back(line("camera", {0x08E00000, parts[4]}));
    if (c.camera && c.collision) want.push_back(line("collision", {0x08E10000, c.collision}));
    EXPECT_EQ(seen, want);
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_USED), 48u);
  }
}

TEST_F(AreaSetupTest, FailedAllocationsBindNothing) {
  parts[0] = 0x08C01000;
  parts[1] = 0x08C02000;
  model(parts[0], 1, 1, 16);
  alloc_fails = true;
  setup(0);
  // Without a work buffer a model load is skipped from the tail size on, and the set is not bound
  // either, so no address 0 reaches a bind routine.
  for (const auto& s : seen) {
    EXPECT_EQ(s.find("bind"), std::string::npos) << s;
    EXPECT_EQ(s.find("set"), std::string::npos) << s;
  }
  // The set-up flag is stored regardless of failed allocations, so it says that set-up ran, not
  // that each part was bound.
  EXPECT_EQ(psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SETUP_FLAG), 1u);
}

TEST_F(AreaSetupTest, ScratchAllocRoundsUpTo16) {
  // Use goes from 0 to 16, to 32, then by 32 to 64 for the 17-byte request. A size of 0 takes
  // nothing and returns the next free address.
  const struct {
    u32 size, used_after;
  } steps[] = {{1, 16}, {16, 32}, {17, 64}, {0, 64}};
  // A block starts at the use count from before its own call, so the expected address trails one
  // step behind.
  u32 expect_block = SCRATCH;
  for (const auto& s : steps) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = s.size;
    call(eb::area_scratch_alloc::address);
    EXPECT_EQ(reg(R_V0), expect_block);
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_USED), s.used_after);
    expect_block = SCRATCH + s.used_after;
  }
}

TEST_F(AreaSetupTest, ResetEmptiesHeapAndClearsFlags) {
  // The second pass has no object bound, where reset must skip the flags word instead of writing
  // through address 0.
  for (u32 object : {AREA_OBJECT, 0u}) {
    SCOPED_TRACE(object);
    seen.clear();
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, object);
    // Starting from all ones shows that bit 1 alone is cleared when the object is bound, and that
    // the word stays untouched when it is not.
    psp_store_u32(AREA_OBJECT + 4, 0xFFFFFFFF);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_USED, 99);
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_WORD_A2B8, 99);
    psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SETUP_FLAG, 1);
    // The record list is outside what reset empties, so this head must survive the call.
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD, 0x1234);
    reg(R_A0) = STATIC_AREA_MANAGER;
    call(eb::area_manager_reset::address);
    EXPECT_EQ(seen, (std::vector<std::string>{line("init", {STATIC_AREA_MANAGER + 0xA28C, STATIC_AREA_MANAGER + 652, 0xA000})}));
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_SCRATCH_USED), 0u);
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_WORD_A2B8), 0u);
    EXPECT_EQ(psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SETUP_FLAG), 0u);
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD), 0x1234u);
    EXPECT_EQ(psp_load_u32(AREA_OBJECT + 4), object ? 0xFFFFFFFDu : 0xFFFFFFFFu);
  }
}

TEST_F(AreaSetupTest, BindAndReleaseTheAreaObject) {
  psp_store_u16(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_NUMBER, 7);
  // The object is found by area number in a table of 4-byte addresses, so area 7 reads the word at
  // +28.
  psp_store_u32(AREA_OBJECT_TABLE + 4 * 7, AREA_OBJECT);
  psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, 0);
  // Slots are 4 bytes wide, which puts slot 4 at +16 and slot 6 at +24.
  psp_store_u32(VTABLE + 16, SLOT_FN);
  psp_store_u32(VTABLE + 24, SLOT_FN + 0x100);
  // Binding must clear this flag through the real clearing routine.
  psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + 9, 1);
  fake_fn(SLOT_FN, [this] {
    // The manager has to hold the new object before slot 4 runs, so code called from the slot can
    // already find it there.
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT), AREA_OBJECT);
    log("slot4", {reg(R_A0)});
  });
  fake_fn(SLOT_FN + 0x100, [this] {
    // Release keeps the object bound until slot 6 returns, and unbinds it afterwards.
    EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT), AREA_OBJECT);
    log("slot6", {reg(R_A0)});
  });
  reg(R_A0) = STATIC_AREA_MANAGER;
  call(eb::area_manager_bind_area_object::address);
  EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT), AREA_OBJECT);
  EXPECT_EQ(psp_load_u8(STATIC_AREA_MANAGER + AREA_MANAGER_SOUND_FLAGS + 9), 0u);
  reg(R_A0) = STATIC_AREA_MANAGER;
  call(eb::area_manager_release_area_object::address);
  EXPECT_EQ(psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{line("slot4", {AREA_OBJECT}), line("slot6", {AREA_OBJECT})}));
}

TEST_F(AreaSetupTest, Accessors) {
  psp_store_u32(AREA_OBJECT + 1092, 0xABCD);
  // The second routine is a jump into the first, so both must give the same word.
  for (u32 f : {u32{eb::area_object_word_1092_get::address}, u32{eb::area_stage_word_444::address}}) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    call(f);
    EXPECT_EQ(reg(R_V0), 0xABCDu);
  }
  // Slot 42 lies at 42 * 4 = 168.
  psp_store_u32(VTABLE + 168, SLOT_FN);
  fake_fn(SLOT_FN, [this] {
    EXPECT_EQ(reg(R_A0), AREA_OBJECT);
    // The call swaps a0 for the object but must pass the other registers on, here a1 and t0, and
    // hand back the slot's own v0.
    EXPECT_EQ(reg(R_A1), 11u);
    EXPECT_EQ(reg(R_T0), 44u);
    reg(R_V0) = 0x99;
  });
  reg(R_A0) = STATIC_AREA_MANAGER;
  reg(R_A1) = 11;
  reg(R_T0) = 44;
  call(eb::area_object_slot42_call::address);
  EXPECT_EQ(reg(R_V0), 0x99u);
  // A nonzero v0 beforehand shows that the routine really writes the 0.
  reg(R_V0) = 5;
  call(eb::area_zero_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
