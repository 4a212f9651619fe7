/*
 * Checks how the character model files are loaded and released per kind, and how a character's
 * model is assembled from a loaded file. The routines under test run on guest memory while the
 * engine calls below them are fakes that check their argument registers and record sizes or log
 * lines. One fixture sets the global pointers, and a second adds a small model file with answers
 * for each build step. A build test first marks the cache entry with loaded(), then runs build(),
 * then compares the logged order. The shared texture slot stays reserved between builds of one
 * test, which is how the copy-once rule is seen.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/skeleton_data.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_memory.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gi = game::imports;

namespace {

constexpr u32 LOADER = 0x08C00000;
constexpr u32 STATE = 0x08C10000;
constexpr u32 MEMORY = 0x08D00000;
constexpr u32 SLOTS = 0x08C20000;
constexpr u32 CHAR = 0x08C30000;
constexpr u32 FILE = 0x08E00000;
// Indexed by part number, so PART[1] is the model block.
constexpr u32 PART[4] = {0x08E10000, 0x08E20000, 0x08E30000, 0x08E40000};
constexpr u32 SLOT_MEMORY = 0x08F00000;

// Points the four globals at the test's own addresses, so a fake can tell from a0 whether the
// routine went through the right one.
class ModelResources : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(ge::kit_register_module);  // the firmware's import stubs
    register_module(lt::kit_register_module);
    psp_store_u32(FILE_CACHE_PTR, LOADER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOTS);
  }
};

// Kind 4 with variant 2 gives entry 16 + 4 = 20 and file 5387 + 4 + 2 = 5393. Variant 9 with kinds
// 0 and 3 must have no effect, and 0x104 must act as kind 4 because only the low byte counts.
TEST_F(ModelResources, EachKindLoadsItsFileIntoItsEntry) {
  struct Load {
    u32 entry, file, size;
  };
  std::vector<Load> loads;
  fake_fn(ge::file_entry_load::address, [&] {
    EXPECT_EQ(reg(R_A0), LOADER);
    loads.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
  });
  struct Case {
    u32 kind, variant;
    Load want;
  } const CASES[] = {{0, 9, {16, 5387, 0}},       {3, 9, {19, 5390, 0}},
                     {4, 0, {20, 5391, 0x43000}}, {4, 2, {20, 5393, 0x43000}},
                     {0x104, 2, {20, 5393, 0x43000}}, {0x201, 0, {17, 5388, 0}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    loads.clear();
    psp_store_u8(STATE + GAME_STATE_LOBBY_VARIANT_4, c.variant);
    // A junk a0: the routine must replace it with the loader before the call.
    reg(R_A0) = 0x1234;
    reg(R_A1) = c.kind;
    call(lt::lobby_model_res_load::address);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].entry, c.want.entry);
    EXPECT_EQ(loads[0].file, c.want.file);
    EXPECT_EQ(loads[0].size, c.want.size);
  }
}

// Variant 1 moves only the last file, from 5391 to 5392. The release side uses entries, which do
// not depend on the variant.
TEST_F(ModelResources, LoadAllAndReleaseAllGoThroughTheKindsInOrder) {
  std::vector<u32> files;
  fake_fn(ge::file_entry_load::address, [&] { files.push_back(reg(R_A2)); });
  psp_store_u8(STATE + GAME_STATE_LOBBY_VARIANT_4, 1);
  reg(R_A0) = 0x08A00000;
  call(lt::lobby_model_res_load_all::address);
  EXPECT_EQ(files, (std::vector<u32>{5387, 5388, 5389, 5390, 5392}));

  std::vector<u32> entries;
  fake_fn(ge::resource_record_release::address, [&] {
    EXPECT_EQ(reg(R_A0), LOADER);
    entries.push_back(reg(R_A1));
  });
  reg(R_A0) = 0x08A00000;
  call(lt::lobby_model_res_release_all::address);
  EXPECT_EQ(entries, (std::vector<u32>{16, 17, 18, 19, 20}));

  entries.clear();
  // Only the low byte, 2, is the kind, hence entry 18.
  reg(R_A1) = 0x302;
  call(lt::lobby_model_res_release::address);
  EXPECT_EQ(entries, (std::vector<u32>{18}));
}

// Adds a model file and a fake for each call of the build. The fakes return distinct addresses, so
// the later ones can check that each result reached the right step.
class ModelBuild : public ModelResources {
 protected:
  void SetUp() override {
    ModelResources::SetUp();
    psp_store_u32(FILE, 4);
    for (u32 p = 0; p < 4; ++p) psp_store_u32(FILE + 8 + 8 * p, PART[p]);
    // Answers from the part array and not from the words stored at FILE, so a test can drop a part
    // by clearing its element.
    fake_fn(ge::list8_word4_get::address, [this] {
      EXPECT_EQ(reg(R_A0), file_seen);
      reg(R_V0) = reg(R_A1) < 4 ? part[reg(R_A1)] : 0;
    });
    // block: 3 parts, 5 materials; texture section of 0x800 bytes at +0x100
    psp_store_u16(PART[1] + MODEL_DATA_BLOCK_PARTS, 3);
    // With the 3 parts above, the work buffer must be 16 * 5 + 8 * 3 = 104 bytes.
    psp_store_u16(PART[1] + MODEL_DATA_BLOCK_MATERIALS, 5);
    // skeleton: 7 joints (8 with bit 31 set)
    psp_store_u32(PART[0] + SKELETON_DATA_FLAGS, 0x80000000);
    // The build subtracts bit 31 of the flags from this count: 8 - 1 = 7 joints of 592 bytes.
    psp_store_u32(PART[0] + SKELETON_DATA_JOINT_COUNT, 8);
    // The texture pack's entry count, giving 6 records of 32 bytes.
    psp_store_u32(PART[2] + 8, 6);
    fake_fn(ge::heap_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY + MODEL_MEMORY_HEAP);
      EXPECT_EQ(reg(R_A2), 16u);
      allocs.push_back(reg(R_A1));
      // The size is already pushed, so the first block is 0x09010000, the second 0x09020000 and
      // the third 0x09030000. The setup fakes below expect them in that order.
      reg(R_V0) = 0x09000000 + 0x10000 * allocs.size();
    });
    // Reports the slot as unused until the alloc fake has run, then gives its memory.
    logged_line(ge::texture_slot_address::address, "slot?", {}, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      EXPECT_EQ(reg(R_A1), 41u);
      reg(R_V0) = slot_reserved ? SLOT_MEMORY : 0xFFFFFFFF;
    });
    fake_fn(ge::model_data_tail_size::address, [this] {
      EXPECT_EQ(reg(R_A0), PART[1]);
      reg(R_V0) = 0x800;
    });
    fake_fn(ge::model_data_section_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), PART[1]);
      reg(R_V0) = PART[1] + 0x100;
    });
    logged_line(ge::texture_slot_alloc::address, "alloc", {}, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      EXPECT_EQ(reg(R_A1), 41u);
      EXPECT_EQ(reg(R_A2), 0x800u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      slot_reserved = true;
      // The extra high bits make the test fail if the build passes the result on without masking
      // it, since the slot fake insists on 41.
      reg(R_V0) = 0x329;  // the slot number: its low byte is 41
    });
    // Logged so that its place before the copy is checked: the DMA transfer reads memory directly,
    // so data still in the CPU cache must be written back first.
    logged_hle_line(gi::sceKernelDcacheWritebackInvalidateAll::nid, "flush", {});
    logged_hle_line(gi::sceDmacMemcpy::nid, "copy", {}, [this] {
      EXPECT_EQ(reg(R_A0), SLOT_MEMORY);
      EXPECT_EQ(reg(R_A1), PART[1] + 0x100);
      EXPECT_EQ(reg(R_A2), 0x800u);
    });
    logged_line(ge::model_setup_at_80::address, "model", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A1), 0x09010000u);
      EXPECT_EQ(reg(R_A2), PART[1]);
      // Kept for the tests, as the source of the texture data depends on the kind.
      texture = reg(R_A3);
    });
    logged_line(lt::model_skeleton_setup::address, "skeleton", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0x09020000u);
      EXPECT_EQ(reg(R_A2), PART[0]);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      EXPECT_EQ(guest_regs.f[13], 2.5f);
      EXPECT_EQ(guest_regs.f[14], 3.5f);
    });
    logged_line(ge::model_table_install::address, "table", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A1), 0x09030000u);
      EXPECT_EQ(reg(R_A2), PART[2]);
    });
    // Three different values, so a swapped or repeated axis would show in the skeleton fake.
    psp_store_float(CHAR + LOBBY_CHARACTER_MODEL + MODEL_INSTANCE_SCALE, 1.5f);
    psp_store_float(CHAR + LOBBY_CHARACTER_MODEL + MODEL_INSTANCE_SCALE + 4, 2.5f);
    psp_store_float(CHAR + LOBBY_CHARACTER_MODEL + MODEL_INSTANCE_SCALE + 8, 3.5f);
  }
  // Fills the kind's 12-byte cache entry; kind 1 is at LOADER + 204. The buffer is set whatever
  // the flags say.
  void loaded(u32 kind, u16 flags = FILE_CACHE_ENTRY_LOADED | FILE_CACHE_ENTRY_LOADING) {
    const u32 entry = LOADER + 12 * (16 + kind);
    psp_store_u16(entry + FILE_CACHE_ENTRY_FLAGS, flags);
    psp_store_u32(entry + FILE_CACHE_ENTRY_BUFFER, FILE);
  }
  // Presets the layer count to 3 and the motion bank to 0x77, so a field that the build leaves
  // alone can be recognised. slot_reserved is deliberately not reset.
  void build(u32 kind) {
    allocs.clear();
    clear_log();
    psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT, 3);
    psp_store_u32(CHAR + LOBBY_CHARACTER_MOTION_BANK, 0x77);
    reg(R_A0) = 0x4321;
    reg(R_A1) = CHAR;
    reg(R_A2) = kind;
    call(lt::lobby_char_model_build::address);
  }
  // The file address the build is expected to pass on, 0 when the entry is not loaded.
  u32 file_seen = FILE;
  u32 part[4] = {PART[0], PART[1], PART[2], PART[3]};
  std::vector<u32> allocs;
  bool slot_reserved = false;
  u32 texture = 0;
};

// Kinds 1, 2 and 4 set the layer count to 1, while kind 3 keeps the preset 3. 0x103 is kind 3
// again, by its low byte.
TEST_F(ModelBuild, AModelIsBuiltFromTheFileOfItsKind) {
  struct Case {
    u32 kind;
    u16 layers;
  } const CASES[] = {{1, 1}, {2, 1}, {3, 3}, {4, 1}, {0x103, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    loaded(c.kind & 0xFF);
    build(c.kind);
    EXPECT_EQ(allocs, (std::vector<u32>{16 * 5 + 8 * 3, 592 * 7, 32 * 6}));
    // These kinds use the texture data where it lies in the file, so no slot, flush or copy line
    // appears.
    EXPECT_EQ(texture, PART[1] + 0x100);
    EXPECT_EQ(lines(), (std::vector<std::string>{"model", "skeleton", "table"}));
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_BANK), PART[3]);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT), c.layers);
  }
}

TEST_F(ModelBuild, KindZeroCopiesItsTexturesIntoTheSharedSlotOnce) {
  loaded(0);
  build(0);
  // The slot is asked for twice: the first answer says it is unused, the second gives its address
  // after the allocation.
  EXPECT_EQ(lines(), (std::vector<std::string>{"slot?", "alloc", "slot?", "flush", "copy", "model", "skeleton", "table"}));
  EXPECT_EQ(texture, SLOT_MEMORY);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT), 3u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_BANK), PART[3]);
  build(0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"slot?", "model", "skeleton", "table"}));
  EXPECT_EQ(texture, SLOT_MEMORY);
}

// A zero part 3 skips both final stores, so even kind 2 keeps its preset layer count.
TEST_F(ModelBuild, WithoutAMotionTableTheBuildStopsBeforeIt) {
  part[3] = 0;
  loaded(2);
  build(2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"model", "skeleton", "table"}));
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_BANK), 0x77u);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_LAYER_COUNT), 3u);
}

// The buffer word holds FILE, but without the loaded flag the build must take the file as 0. The
// fakes still supply the parts, so the remaining steps run as usual.
TEST_F(ModelBuild, AnEntryNotLoadedGivesNoFile) {
  file_seen = 0;
  loaded(1, FILE_CACHE_ENTRY_LOADING);
  build(1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"model", "skeleton", "table"}));
}

}  // namespace
