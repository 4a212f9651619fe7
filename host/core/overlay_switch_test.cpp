/*
 * Drives the overlay switch with synthetic images written to guest memory and checks what it
 * registers, prints and saves. A test builds an image with put_image, gives it bounds with
 * set_slot, hands over a table if it needs one, and calls overlay_switch with stderr captured,
 * since the printed lines are part of what is checked. The switch keeps its table, folder, hook
 * and last hashes between calls, so the fixture resets them around each test, and a test that
 * wants an unchanged image handled again must call overlay_reset first.
 */
#include "host/core/overlay_switch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

constexpr u32 TASK_SLOT = 0x09A5F200;
constexpr u32 MONSTER_SLOT = 0x09D1A180;

// register_task adds 1 and register_by_name adds 100, so one total tells which of them ran and how
// often.
int g_registered = 0;
void stage_fn() {}
void register_task() {
  ++g_registered;
  // 0x40 is the header's size, so this is the first address of the image's code.
  psp_register_function(TASK_SLOT + 0x40, stage_fn);
}
void register_by_name() { g_registered += 100; }

// Writes a synthetic "MWo3" image: header, `code` bytes of code, `data` bytes of data.
std::vector<u8> put_image(u32 at, const char* name, u32 code, u32 data, u8 fill) {
  std::vector<u8> img(OVERLAY_HEADER_SIZE + code + data, fill);
  // The header is zeroed before the words and the name go in; otherwise the fill byte would show
  // in the words between them and change the hash.
  std::fill(img.begin(), img.begin() + OVERLAY_HEADER_SIZE, 0);
  const u32 words[] = {OVERLAY_MAGIC, 0, 0, code, data};
  std::memcpy(img.data(), words, sizeof words);
  // A name of 32 characters would fill the field without a terminator; the switch copies it into a
  // buffer one byte longer.
  std::strncpy(reinterpret_cast<char*>(img.data() + 32), name, 32);
  EXPECT_EQ(psp_mem_write(at, img.data(), img.size()), 0);
  // The returned bytes equal those in guest memory, so a test can work out the hash the switch
  // will find.
  return img;
}

// Also sets the start of slot a + 1, or the end of slot a - 1, because neighbours share a word.
// Setting two adjacent slots leaves the shared word as the later call wrote it.
void set_slot(int a, u32 start, u32 end) {
  psp_store_u32(OVERLAY_SLOT_TABLE + 4u * a, start);
  psp_store_u32(OVERLAY_SLOT_TABLE + 4u * (a + 1), end);
}

struct OverlaySwitch : ::testing::Test {
  platform::scoped_temp_dir temp{"skql_overlay"};
  std::string folder;
  std::vector<overlay_table_entry> table;
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_function_table_reset();
    overlay_reset();
    g_registered = 0;
    ASSERT_FALSE(temp.path().empty());
    // Only named here, not created: the switch makes the folder when it first saves an image.
    folder = temp / "overlays";
    overlay_set_folder(folder.c_str());
    overlay_set_unpatch_hook(nullptr);
  }
  void TearDown() override {
    // The switch holds a pointer into `table`, which is destroyed with the fixture, so the pointer
    // is dropped here.
    overlay_set_table(nullptr, 0);
    overlay_set_unpatch_hook(nullptr);  // the switch of a later test hashes what it finds
    psp_function_table_reset();
  }
};

TEST(Fnv1a, TestVectors) {
  // No bytes leave the starting value as it is, and the null pointer is never read.
  EXPECT_EQ(fnv1a32(nullptr, 0), 0x811C9DC5u);
  EXPECT_EQ(fnv1a32(reinterpret_cast<const u8*>("a"), 1), 0xE40C292Cu);
  EXPECT_EQ(fnv1a32(reinterpret_cast<const u8*>("foobar"), 6), 0xBF9CF968u);
}

TEST_F(OverlaySwitch, KnownImageSwitchesInOnceAndUnregistersThePrevious) {
  std::vector<u8> img = put_image(TASK_SLOT, "game_task", 0x100, 0x40, 0xA5);
  // The hash covers 0x40 + 0x100 = 0x140 bytes of an image 0x180 long.
  const u32 hash = fnv1a32(img.data(), OVERLAY_HEADER_SIZE + 0x100);  // data is not hashed
  table = {{hash, TASK_SLOT, "game_task.ovl", register_task}};
  overlay_set_table(table.data(), 1);
  set_slot(1, TASK_SLOT, TASK_SLOT + 0x1000);
  // The new module does not register this address, so its absence afterwards can only come from
  // the range clear.
  psp_register_function(TASK_SLOT + 0x80, stage_fn);  // a previous overlay's function

  testing::internal::CaptureStderr();
  overlay_switch();
  overlay_switch();  // loaded twice, switched once
  const std::string out = testing::internal::GetCapturedStderr();
  char want[128];
  std::snprintf(want, sizeof want, "skql: overlay slot 1: game_task (%08X) loaded, recompiled code switched in\n", hash);
  // The whole output is compared, so a second line from the second call would fail the test.
  EXPECT_EQ(out, want);
  EXPECT_EQ(g_registered, 1);
  EXPECT_EQ(psp_lookup(TASK_SLOT + 0x80), nullptr);
  EXPECT_NE(psp_lookup(TASK_SLOT + 0x40), nullptr);
  // The end bound is exclusive: 0xFFF is the slot's last byte and 0x1000 lies outside.
  EXPECT_EQ(overlay_slot_of(TASK_SLOT + 0xFFF), 1);
  EXPECT_EQ(overlay_slot_of(TASK_SLOT + 0x1000), -1);
}

TEST_F(OverlaySwitch, TwoSlotsWithTheSameImageAreHandledApart) {
  constexpr u32 STAGE_SLOT = 0x09D63000;
  std::vector<u8> img = put_image(TASK_SLOT, "game_task", 0x40, 0, 0x11);
  put_image(STAGE_SLOT, "game_task", 0x40, 0, 0x11);
  // The entry's load address is slot 1's, yet it serves slot 4 as well: a match by hash does not
  // look at the address, only a match by name does.
  table = {{fnv1a32(img.data(), OVERLAY_HEADER_SIZE + 0x40), TASK_SLOT, "game_task.ovl", register_task}};
  overlay_set_table(table.data(), 1);
  overlay_set_folder("");
  set_slot(1, TASK_SLOT, TASK_SLOT + 0x100);
  set_slot(4, STAGE_SLOT, STAGE_SLOT + 0x100);
  testing::internal::CaptureStderr();
  overlay_switch();
  std::string out = testing::internal::GetCapturedStderr();
  // Registered once for each slot, although the hash is the same: each slot is compared with its
  // own last hash.
  EXPECT_EQ(g_registered, 2);
  EXPECT_NE(out.find("skql: overlay slot 1: game_task"), std::string::npos);
  EXPECT_NE(out.find("skql: overlay slot 4: game_task"), std::string::npos);

  put_image(STAGE_SLOT, "st101", 0x40, 0, 0x22);  // only slot 4 changes
  testing::internal::CaptureStderr();
  overlay_switch();
  out = testing::internal::GetCapturedStderr();
  // Slot 1 still holds the hash it had, so the switch passes over it without a line.
  EXPECT_EQ(out.find("slot 1"), std::string::npos) << out;
  EXPECT_NE(out.find("skql: overlay slot 4: st101"), std::string::npos);
  EXPECT_NE(out.find("NOT recompiled yet"), std::string::npos);
  EXPECT_EQ(g_registered, 2);
}

TEST_F(OverlaySwitch, UnknownImageIsSavedOnceAndNeverOverwritten) {
  std::vector<u8> img = put_image(MONSTER_SLOT, "em99", 0x20, 0x10, 0x5A);
  const u32 hash = fnv1a32(img.data(), OVERLAY_HEADER_SIZE + 0x20);
  // No table is set, so neither lookup can find a module and the image counts as unknown.
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x400);
  testing::internal::CaptureStderr();
  overlay_switch();
  std::string out = testing::internal::GetCapturedStderr();
  char path[256];
  std::snprintf(path, sizeof path, "%s/slot3_%08X.bin", folder.c_str(), hash);
  EXPECT_NE(out.find("loaded, NOT recompiled yet"), std::string::npos);
  EXPECT_NE(out.find(std::string("skql: saved ") + path), std::string::npos);
  auto saved = platform::read_file(path);
  ASSERT_TRUE(saved.has_value());
  // The file holds the whole image, 64 + 0x20 + 0x10 = 112 bytes, although its name comes from a
  // hash of the first 96.
  EXPECT_EQ(*saved, img);

  // A later run (fresh slot hashes) finds the file and leaves it alone.
  ASSERT_TRUE(platform::write_file_atomic(path, "keep", 4));
  // Without this the slot's hash would be unchanged and the switch would never reach the check for
  // an existing file.
  overlay_reset();
  testing::internal::CaptureStderr();
  overlay_switch();
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("saved"), std::string::npos);
  // Still the 4 bytes of "keep" and not the image's 112.
  EXPECT_EQ(platform::read_file(path)->size(), 4u);
}

// The folder start-up gives, "<root>/../overlays", lies beside the root: the saved line names it
// as a person reads it, without the "..".
TEST_F(OverlaySwitch, TheSavedLineNamesTheFolderBesideTheRoot) {
  std::vector<u8> img = put_image(MONSTER_SLOT, "em99", 0x20, 0x10, 0x5A);
  const u32 hash = fnv1a32(img.data(), OVERLAY_HEADER_SIZE + 0x20);
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x400);
  // The root has to exist for "root/.." to be resolved on systems that follow a path part by part.
  ASSERT_TRUE(platform::make_directories(temp / "root"));
  overlay_set_folder((temp / "root/../overlays").c_str());
  testing::internal::CaptureStderr();
  overlay_switch();
  const std::string out = testing::internal::GetCapturedStderr();
  char name[32];
  std::snprintf(name, sizeof name, "/slot3_%08X.bin", hash);
  EXPECT_NE(out.find("skql: saved " + (temp / "overlays") + name + "\n"), std::string::npos) << out;
  // Looks at the plain path, which shows that the printed name leads to the file that was written.
  EXPECT_TRUE(platform::file_exists(temp / "overlays" + name));
}

// A folder named with a newline and an escape (a root chosen by whoever made the folder) is
// printed with them as \xNN: no line of the run is forged or cut, no escape reaches a terminal.
TEST_F(OverlaySwitch, SavedAndUnwritablePathsArePrintedWithTheirControlCharactersEscaped) {
  put_image(MONSTER_SLOT, "em99", 0x20, 0x10, 0x5A);
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x400);
  // Printed raw, the newline would begin a line reading "skql: watchdog" and the escape would
  // clear a terminal's screen.
  const std::string odd = temp / "a\nskql: watchdog\x1b[2J";
  overlay_set_folder(odd.c_str());
  testing::internal::CaptureStderr();
  overlay_switch();
  std::string out = testing::internal::GetCapturedStderr();
#ifdef _WIN32
  const std::string said = "skql: cannot write ";  // Windows' names hold no control characters
#else
  const std::string said = "skql: saved ";
#endif
  EXPECT_NE(out.find(said + temp.path() + "/a\\x0Askql: watchdog\\x1B[2J/slot3_"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  EXPECT_EQ(out.find("\nskql: watchdog"), std::string::npos);

  // With "f" a plain file, nothing can be made below it. The search for what is in the way finds
  // no "f/\x1b", steps up to "f" and names that.
  ASSERT_TRUE(platform::write_file_atomic((temp / "f").c_str(), "x", 1));
  const std::string unwritable = temp / "f/\x1b";
  overlay_set_folder(unwritable.c_str());
  // The image has not changed since the first half, so its hash must be forgotten for another save
  // to be tried.
  overlay_reset();
  testing::internal::CaptureStderr();
  overlay_switch();
  out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("skql: cannot write " + temp.path() + "/f/\\x1B/slot3_"), std::string::npos) << out;
  EXPECT_NE(out.find(".bin: " + temp.path() + "/f is a file, not a folder\n"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

// An overlay folder that cannot take the image says why: the file in its place, or the
// system's reason.
TEST_F(OverlaySwitch, AnOverlayFolderThatIsAFileSaysSo) {
  put_image(MONSTER_SLOT, "em99", 0x20, 0x10, 0x5A);
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x400);
  const std::string folder = temp / "overlays";
  // The fixture has only named this path, so it is free for a file to take the folder's place.
  ASSERT_TRUE(platform::write_file_atomic(folder, "x", 1));
  overlay_set_folder(folder.c_str());
  testing::internal::CaptureStderr();
  overlay_switch();
  const std::string out = testing::internal::GetCapturedStderr();
  const std::string head = "skql: cannot write " + folder + "/slot3_";
  const std::size_t at = out.find(head);
  ASSERT_NE(at, std::string::npos) << out;
  // Compared from ".bin" to the end of the output, so the reason must be complete and the last
  // thing printed.
  EXPECT_EQ(out.substr(out.find(".bin", at)), ".bin: " + folder + " is a file, not a folder\n") << out;
  const auto left = platform::read_file(folder);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(std::string(left->begin(), left->end()), "x");  // the file in the way is left as it was
}

// A relative folder none of whose parts exists yet is looked at up to its first name and made.
TEST_F(OverlaySwitch, ARelativeFolderNotMadeYetIsMade) {
  put_image(MONSTER_SLOT, "em99", 0x20, 0x10, 0x5A);
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x400);
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(temp.path());
  // Neither part exists: "made/overlays" is cut to "made", which has no slash left, so nothing is
  // in the way and both folders are made.
  overlay_set_folder("made/overlays");
  testing::internal::CaptureStderr();
  overlay_switch();
  const std::string out = testing::internal::GetCapturedStderr();
  // The current directory belongs to the whole process, so it is put back before the checks and
  // later tests start from the old one.
  std::filesystem::current_path(was);
  EXPECT_NE(out.find("skql: saved made/overlays/slot3_"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_directory(temp / "made/overlays"));
}

TEST_F(OverlaySwitch, ImagesThatDoNotFitTheirSlotEmptyIt) {
  struct Case {
    u32 code, data;
  };
  // The last two would pass a 32-bit size check: 64 + 0xFFFFFFC0 + 0x80 wraps to 0x80, and 64 plus
  // twice 0xFFFFFFFF wraps to 0x3E, both below 0x400.
  const Case CASES[] = {
      {0x1000, 0},               // longer than the 0x400 slot
      {0xFFFFFFC0, 0x80},        // 64 + code + data wraps in 32 bits
      {0xFFFFFFFF, 0xFFFFFFFF},  // huge
  };
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x400);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << c.data);
    put_image(MONSTER_SLOT, "em07", 0x20, 0, 1);
    testing::internal::CaptureStderr();
    overlay_switch();  // a real image first, so that the slot has a hash to lose
    // Only the first 20 bytes are replaced. The magic stays right, so it is the claimed size alone
    // that makes the switch refuse the image.
    const u32 words[] = {OVERLAY_MAGIC, 0, 0, c.code, c.data};
    ASSERT_EQ(psp_mem_write(MONSTER_SLOT, words, sizeof words), 0);
    // Registered after the first switch, which would have cleared it; the second has to remove it
    // although no module takes its place.
    psp_register_function(MONSTER_SLOT + 8, stage_fn);
    overlay_switch();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("skql: overlay slot 3 emptied\n"), std::string::npos);
    EXPECT_EQ(psp_lookup(MONSTER_SLOT + 8), nullptr);
  }
}

TEST_F(OverlaySwitch, UnknownHashEntryIsRecognisedByNameAndLoadAddress) {
  // Both hashes are 0, so the lookup by hash finds neither entry and the name and address decide.
  table = {{0, MONSTER_SLOT, "em07.ovl", register_by_name},
           {0, TASK_SLOT, "game_task.ovl", register_task}};
  overlay_set_table(table.data(), 2);
  // The first entry has this name but another address, the second this address but another name,
  // so slot 1 matches neither.
  put_image(TASK_SLOT, "EM07", 0x20, 0, 7);  // right name, wrong slot: not em07
  put_image(MONSTER_SLOT, "EM07", 0x20, 0, 7);
  // With slots 1 and 3 set, slot 2 is not empty either: it runs from the end of the one to the
  // start of the other.
  set_slot(1, TASK_SLOT, TASK_SLOT + 0x100);
  set_slot(3, MONSTER_SLOT, MONSTER_SLOT + 0x100);
  testing::internal::CaptureStderr();
  overlay_switch();
  const std::string out = testing::internal::GetCapturedStderr();
  // 100 means that register_by_name ran once, for slot 3, and register_task not at all.
  EXPECT_EQ(g_registered, 100);
  EXPECT_NE(out.find("skql: overlay slot 1: EM07"), std::string::npos);
  EXPECT_NE(out.find("NOT recompiled yet"), std::string::npos);
  EXPECT_NE(out.find("skql: overlay slot 3: EM07"), std::string::npos);
  EXPECT_NE(out.find("recompiled code switched in"), std::string::npos);
}

u32 g_unpatched_at = 0;
// The address is the guest's, while the copy is indexed from the start of the image, so offset 64
// is the first byte of code.
void unpatch(u32 address, u8* copy, u64) {
  g_unpatched_at = address;
  copy[OVERLAY_HEADER_SIZE] = 0xA5;  // restores the plain byte
}

TEST_F(OverlaySwitch, PatchedImageHashesLikeThePlainOne) {
  std::vector<u8> img = put_image(TASK_SLOT, "game_task", 0x10, 0, 0xA5);
  // Taken from the plain bytes, before the patch below goes into guest memory. Without the hook
  // the switch would hash 0x0A in place of 0xA5 and find no entry.
  table = {{fnv1a32(img.data(), OVERLAY_HEADER_SIZE + 0x10), TASK_SLOT, "game_task.ovl", register_task}};
  overlay_set_table(table.data(), 1);
  psp_store_u8(TASK_SLOT + OVERLAY_HEADER_SIZE, 0x0A);  // a mod's patch
  overlay_set_unpatch_hook(unpatch);
  set_slot(1, TASK_SLOT, TASK_SLOT + 0x100);
  testing::internal::CaptureStderr();
  overlay_switch();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_registered, 1);
  // The hook gets the slot's start in guest memory, from which it can tell where its patches lie
  // in the copy.
  EXPECT_EQ(g_unpatched_at, TASK_SLOT);
  EXPECT_EQ(psp_load_u8(TASK_SLOT + OVERLAY_HEADER_SIZE), 0x0Au);  // guest memory untouched
}

}  // namespace

// The functions-entered count keeps apart two modules that take turns in one slot.
TEST_F(OverlaySwitch, ModulesTakingTurnsInASlotAreCountedApart) {
  std::vector<u8> task = put_image(TASK_SLOT, "game_task", 0x40, 0, 0x31);
  // Overwrites the first image in guest memory; both are kept as vectors so that `load` can put
  // either back.
  std::vector<u8> edit = put_image(TASK_SLOT, "edit_task", 0x40, 0, 0x32);
  table = {{fnv1a32(task.data(), OVERLAY_HEADER_SIZE + 0x40), TASK_SLOT, "game_task.ovl", register_task},
           {fnv1a32(edit.data(), OVERLAY_HEADER_SIZE + 0x40), TASK_SLOT, "edit_task.ovl", register_task}};
  overlay_set_table(table.data(), 2);
  set_slot(1, TASK_SLOT, TASK_SLOT + 0x100);
  const auto load = [](const std::vector<u8>& image) {
    // A failed ASSERT leaves only this lambda, not the test that called it.
    ASSERT_EQ(psp_mem_write(TASK_SLOT, image.data(), image.size()), 0);
    testing::internal::CaptureStderr();
    overlay_switch();
    testing::internal::GetCapturedStderr();
  };
  load(task);
  psp_func_enter(TASK_SLOT + 0x40);
  load(edit);
  // The same address as before, but under another module's hash, so it counts as a second
  // function.
  psp_func_enter(TASK_SLOT + 0x40);
  EXPECT_EQ(psp_functions_entered(), 2u);
  load(task);
  psp_func_enter(TASK_SLOT + 0x40);
  // game_task's function was counted in its first turn, so entering it again after the reload adds
  // nothing.
  EXPECT_EQ(psp_functions_entered(), 2u);
}
