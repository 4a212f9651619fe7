// Start-up over a synthetic executable whose key routines hold chosen constants: the constants
// read from it, a data file scrambled with them passing the head test, and one of its members
// de-scrambled by the translated loader byte for byte; a data file of other keys, and a routine
// of another shape, stopping the start-up with their lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_manager.h"
#include "app/game_facts.h"
#include "app/startup_keys.h"
#include "host/core/eboot_loader.h"
#include "host/core/game_hooks.h"
#include "host/core/key_routines_test_support.h"
#include "host/io/io_file_mgr.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
using namespace key_test;

constexpr u32 FS = 0x08A00000;
constexpr u32 BUFFER = 0x08A40000;
// Chosen constants, not the game's: the disc data's and the save image's streams.
constexpr key_stream_constants DISC = {{0x1F3D, 0xA001}, {0xFF9B, 0x8FE3}, {0x2468, 0x0ACE}};
constexpr key_stream_constants SAVE = {{0x3A1B, 0x00C7}, {0xFFF7, 0x7F4B}, {0x3A1B, 0x00C7}};
constexpr key_stream_constants OTHER = {{0x0101, 0x0202}, {0xFFF1, 0xFFEF}, {0x0303, 0x0404}};
constexpr state_words DISC_STATES = {FILE_SYSTEM_KEY_STATE1, FILE_SYSTEM_KEY_STATE2};
constexpr state_words SAVE_STATES = {SAVE_MANAGER_KEYSTREAM_A, SAVE_MANAGER_KEYSTREAM_B};
constexpr u32 CODE = 0x0884EC00;
constexpr u32 DATA = 0x0899A000;
constexpr char DATA_FILE[] = "disc0:/PSP_GAME/USRDIR/DATA.BIN";
constexpr u32 MEMBERS = GAME_DATA_SECTOR_TABLE_BYTES / 4;
constexpr u32 MEMBER = 1234;  // the member read back, 5,001 bytes long

u32 start_sector(u32 n) { return 17 + 3 * n; }

struct DiscScramble : GuestTest {
  platform::scoped_temp_dir root{"skql_disc_keys"};
  u8 table[256];
  std::vector<u8> member_plain;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    sample_substitution(table);
    io_init();
    io_set_root(root.path().c_str());
    member_plain.resize(5001);
    for (std::size_t i = 0; i < member_plain.size(); ++i) member_plain[i] = static_cast<u8>(i * 31 + (i >> 8));
  }
  void TearDown() override {
    io_init();
    GuestTest::TearDown();
  }

  std::vector<u8> executable_of(std::vector<u32> disc_next) {
    segment code{CODE, {}};
    place(code, GAME_KEY_STREAMS[0].seed, seed_routine(DISC, DISC_STATES));
    place(code, GAME_KEY_STREAMS[0].next, disc_next);
    place(code, GAME_KEY_STREAMS[1].seed, seed_routine(SAVE, SAVE_STATES));
    place(code, GAME_KEY_STREAMS[1].next, next_routine(SAVE, SAVE_STATES));
    segment data{DATA, {}};
    place_bytes(data, GAME_DATA_SUBSTITUTION, table, sizeof table);
    place_bytes(data, GAME_DATA_FILE_PATH, reinterpret_cast<const u8*>(DATA_FILE), sizeof DATA_FILE);
    return executable({code, data});
  }

  // The data file: the sector table at its head, then the member at its sector, each scrambled
  // with `keys` from its own seed.
  void write_data_file(const key_stream_constants& keys) {
    std::vector<u8> head(GAME_DATA_SECTOR_TABLE_BYTES);
    for (u32 n = 0; n < MEMBERS; ++n) {
      const u32 s = start_sector(n);
      std::memcpy(&head[4 * n], &s, 4);
    }
    reference_stream stream{keys};
    stream.seed(0);
    disc_scramble(head, table, stream);
    std::vector<u8> member = member_plain;
    member.resize((member.size() + 3) & ~std::size_t{3}, 0);
    stream.seed(start_sector(MEMBER));
    disc_scramble(member, table, stream);
    std::vector<u8> file(static_cast<std::size_t>(start_sector(MEMBER)) * 2048, 0);
    std::memcpy(file.data(), head.data(), head.size());
    file.insert(file.end(), member.begin(), member.end());
    ASSERT_TRUE(platform::make_directories(root / "disc/PSP_GAME/USRDIR"));
    platform::file_handle* f = platform::file_open(root / "disc/PSP_GAME/USRDIR/DATA.BIN", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(platform::file_write(f, file.data(), file.size()), file.size());
    ASSERT_TRUE(platform::file_close(f));
  }

  // Loads the executable and runs start-up's reading of the key streams; its lines in `lines`.
  bool start(const std::vector<u8>& exe, std::string& lines) {
    // The loader's own lines are not what this test reads.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    eboot_image image{};
    const bool loaded = eboot_load(exe.data(), exe.size(), image);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    if (!loaded) {
      ADD_FAILURE() << "the synthetic executable does not load";
      return false;
    }
    testing::internal::CaptureStderr();
    const bool ok = startup_read_key_streams(image.image_low, image.image_high);
    lines = testing::internal::GetCapturedStderr();
    return ok;
  }
};

void expect_constants(const key_stream_constants& got, const key_stream_constants& want) {
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(got.multiplier[k], want.multiplier[k]) << k;
    EXPECT_EQ(got.modulus[k], want.modulus[k]) << k;
    EXPECT_EQ(got.zero_seed[k], want.zero_seed[k]) << k;
  }
}

TEST_F(DiscScramble, StartUpReadsTheKeysAndTheLoaderRestoresAMember) {
  psp_set_key_stream(KEY_STREAM_DISC_DATA, OTHER);
  psp_set_key_stream(KEY_STREAM_SAVE_IMAGE, OTHER);
  write_data_file(DISC);
  std::string lines;
  ASSERT_TRUE(start(executable_of(next_routine(DISC, DISC_STATES)), lines)) << lines;
  EXPECT_EQ(lines, "");
  expect_constants(key_stream_get(KEY_STREAM_DISC_DATA), DISC);
  expect_constants(key_stream_get(KEY_STREAM_SAVE_IMAGE), SAVE);

  // The member's bytes as the file holds them, de-scrambled in place by the translated seed and
  // de-scrambler, as a read of the member does.
  std::vector<u8> scrambled(((member_plain.size() + 3) & ~std::size_t{3}) + 4, 0xEE);
  u64 got = 0;
  std::vector<u8> whole(static_cast<std::size_t>(start_sector(MEMBER)) * 2048 + scrambled.size());
  ASSERT_TRUE(io_read_head(DATA_FILE, whole.data(), whole.size(), &got));
  ASSERT_EQ(got, static_cast<u64>(start_sector(MEMBER)) * 2048 + scrambled.size() - 4);
  std::memcpy(scrambled.data(), &whole[static_cast<std::size_t>(start_sector(MEMBER)) * 2048], scrambled.size() - 4);
  psp_mem_write(BUFFER, scrambled.data(), static_cast<u32>(scrambled.size()));
  reg(R_A0) = FS;
  reg(R_A1) = start_sector(MEMBER);
  call(eb::loader_key_seed::address);
  reg(R_A0) = FS;
  reg(R_A1) = BUFFER;
  reg(R_A2) = static_cast<u32>(member_plain.size());
  call(eb::disc_data_descramble::address);
  for (std::size_t i = 0; i < member_plain.size(); ++i) {
    ASSERT_EQ(psp_load_u8(BUFFER + static_cast<u32>(i)), member_plain[i]) << "byte " << i;
  }
  // The word past the member's last one is left alone.
  EXPECT_EQ(psp_load_u32(BUFFER + static_cast<u32>(scrambled.size()) - 4), 0xEEEEEEEEu);
}

TEST_F(DiscScramble, ADataFileOfOtherKeysStopsTheStartUp) {
  write_data_file(OTHER);
  std::string lines;
  EXPECT_FALSE(start(executable_of(next_routine(DISC, DISC_STATES)), lines));
  EXPECT_EQ(lines, std::string(DATA_FILE) + ": the data file does not de-scramble with this EBOOT's keys\n");
}

TEST_F(DiscScramble, ARoutineOfAnotherShapeStopsTheStartUp) {
  write_data_file(DISC);
  std::vector<u32> next = next_routine(DISC, DISC_STATES);
  for (u32& w : next) {
    if (w == multu(V0, T2)) w = multu(V0, V0);  // the state squared
  }
  std::string lines;
  EXPECT_FALSE(start(executable_of(next), lines));
  EXPECT_EQ(lines,
            "loader_key_next at 0x0884ECAC: multiplies what is not a generator's state by a constant (another "
            "version of the game, or a patched or encrypted EBOOT?)\n");
}

// Without the data file there is nothing to test: start-up says so and goes on, the loader
// waiting for the file as it does.
TEST_F(DiscScramble, AMissingDataFileIsLeftToTheLoader) {
  std::string lines;
  EXPECT_TRUE(start(executable_of(next_routine(DISC, DISC_STATES)), lines));
  EXPECT_EQ(lines, std::string("the data file ") + DATA_FILE + " cannot be read at start-up\n");
  expect_constants(key_stream_get(KEY_STREAM_DISC_DATA), DISC);
}

}  // namespace
