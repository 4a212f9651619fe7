// Sealing and checking of the whole save image through the real scrambler and record decoder,
// the stamp, the second block's checksum and the worker threads. The digest, the string and
// memory routines, the registry and the firmware are faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/eboot/savedata_dialogs/save_test_fixture.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Fixed guest addresses, spaced so the regions these tests use stay apart. A check unscrambles
// SECOND in place while records are decoded into BLOCK, so an image placed at SECOND has to end
// before BLOCK.
constexpr u32 IMAGE = 0x09400000;
constexpr u32 SECOND = 0x09600000;
constexpr u32 BLOCK = 0x09700000;
constexpr u32 REGISTRY = 0x08B40000;
constexpr u32 GAME_STATE = 0x08B50000;
constexpr u32 WORK_AREA = 0x08B60000;

// Builds one SaveManager with two image buffers in guest memory and runs the real seal, check and
// starter routines on it. Arguments go in through the a registers and results come back in v0. The
// helpers fill the main image, seal it and check it. Both steps rewrite the image in place, so a
// test that needs a fresh sealed image must fill or copy it again.
class SaveImageCheckTest : public SaveTestFixture {
 protected:
  // The base setup runs first; the pointers stored after it are the ones the routines follow from
  // the SaveManager and the globals. Play time 0x10000 and frame counter 0x2345 have no bits in
  // common, so their sum shows both parts.
  void SetUp() override {
    SaveTestFixture::SetUp();
    psp_store_u32(MANAGER + SAVE_MANAGER_IMAGE_BUFFER, IMAGE);
    psp_store_u32(MANAGER + SAVE_MANAGER_SECOND_BUFFER, SECOND);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE + GAME_STATE_PLAY_TIME, 0x10000);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, 0x2345);
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 1);
    // The digest macro copies exactly 20 bytes from here over the start of the trailer, so 20
    // distinct bytes, 0xC0 to 0xD3, are enough.
    for (u32 k = 0; k < 20; ++k) psp_store_u8(SEAL_VALUE + k, static_cast<u8>(0xC0 + k));
    fake_fn(eb::memcpy::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    fake_fn(eb::memset::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(reg(R_A1)));
    });
    // Keeps the two traits of strncpy that matter here: zero padding after a short name, and no
    // end byte when the source fills the count. The end byte of a long name therefore has to come
    // from save_record_name_copy itself.
    fake_fn(eb::strncpy::address, [this] {
      bool ended = false;
      for (u32 k = 0; k < reg(R_A2); ++k) {
        const u8 b = ended ? 0 : psp_load_u8(reg(R_A1) + k);
        ended = ended || b == 0;
        psp_store_u8(reg(R_A0) + k, b);
      }
    });
    fake_fn(eb::settings_snapshot_take::address, [this] { EXPECT_EQ(reg(R_A0), GAME_STATE); });
    // Hands out the same BLOCK each time. That works because a check uses one block for all its
    // records and frees it before it returns.
    fake_fn(eb::res_registry_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 23u);
      EXPECT_EQ(reg(R_A2), 0x6800u);
      reg(R_V0) = BLOCK;
    });
    fake_fn(eb::res_registry_free_id::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 23u);
    });
  }

  // A decoded record block naming itself `name` in language 1 (offsets from the block).
  static std::vector<u8> named_block(const std::string& name, u32 size) {
    // The filler is not zero, so a missing end byte or a wrong offset shows up as 0x11 bytes in
    // the name.
    std::vector<u8> b(size, 0x11);
    auto put = [&](u32 at, u32 v) {
      for (u32 k = 0; k < 4; ++k) b[at + k] = static_cast<u8>(v >> (8 * k));
    };
    // Offsets count from the block's start, not from the word that holds them. The name lookup
    // goes: word 0 gives 16, the word at 16 + 20 = 36 gives 64, language 1's word at 64 + 4 = 68
    // gives 96, and the word at 96 gives 128, where the name starts.
    put(0, 16);        // the header
    put(16 + 20, 64);  // its language table
    put(64 + 4, 96);   // language 1's entry
    put(96, 128);      // the name
    // Runs one step past the name to write its end byte, so the block must be at least 129 bytes
    // plus the name's length.
    for (size_t k = 0; k <= name.size(); ++k) b[128 + k] = k < name.size() ? static_cast<u8>(name[k]) : 0;
    return b;
  }

  // An image of game data, with sealed records in slots 2, 4 and 5 (5 damaged).
  void fill_image() {
    // The multiplier is odd, so each word gets a different value and a moved or swapped word can't
    // go unnoticed.
    for (u32 k = 0; k < SAVE_IMAGE_SIZE; k += 4) psp_store_u32(IMAGE + k, k * 2654435761u);
    // A zero first word marks an empty slot, which the decode loop skips. Without this the fill
    // pattern would be taken for records in slots 0, 1 and 3.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(IMAGE + SAVE_IMAGE_RECORDS + i * SAVE_IMAGE_RECORD_BYTES, 0);
    const u16 seeds[4] = {0x0102, 0x0304, 0x0506, 0x0708};
    // The sealed record is built at RECORD, which the next one reuses, so it must be copied to its
    // slot before the next is sealed.
    seal_record(seeds, named_block("Rathalos Plate", 400), 400);
    copy(RECORD, IMAGE + SAVE_IMAGE_RECORDS + 2 * SAVE_IMAGE_RECORD_BYTES, SAVE_IMAGE_RECORD_BYTES);
    const u16 other[4] = {9, 9, 9, 9};
    seal_record(other, named_block("A name of forty bytes or more, cut at 39", 300), 300);
    copy(RECORD, IMAGE + SAVE_IMAGE_RECORDS + 4 * SAVE_IMAGE_RECORD_BYTES, SAVE_IMAGE_RECORD_BYTES);
    // Slot 5 holds a record whose payload no longer matches its digest.
    seal_record(seeds, named_block("Broken", 200), 200);
    // One flipped bit is enough. "Broken" and its end byte take up bytes 128 to 134 of the block,
    // so payload byte 150 lies beyond the name.
    psp_store_u8(RECORD + SEALED_RECORD_PAYLOAD + 150, psp_load_u8(RECORD + SEALED_RECORD_PAYLOAD + 150) ^ 4);
    copy(RECORD, IMAGE + SAVE_IMAGE_RECORDS + 5 * SAVE_IMAGE_RECORD_BYTES, SAVE_IMAGE_RECORD_BYTES);
    // Marks all six name fields, so a check that clears them (0) can be told from one that never
    // reached them (0xAA).
    for (u32 k = 0; k < 6 * 40; ++k) psp_store_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + k, 0xAA);
  }

  // Copies whole words, so n must be a multiple of 4.
  static void copy(u32 from, u32 to, u32 n) {
    for (u32 k = 0; k < n; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
  }

  // Seals the buffer the SaveManager points at, in place. A second call would digest and scramble
  // bytes that are already scrambled.
  void seal() {
    reg(R_A0) = MANAGER;
    call(eb::save_image_seal::address);
  }

  // Unscrambles the given image in place even when the digest then fails, so the same bytes can't
  // be checked twice without sealing them again.
  u32 verify(u32 image, u32 names_only) {
    reg(R_A0) = MANAGER;
    reg(R_A1) = image;
    reg(R_A2) = names_only;
    call(eb::save_image_verify_decode::address);
    return reg(R_V0);
  }

  // Stops at 40 bytes, so a field with no end byte gives a 40-character string, not a read into
  // the next field.
  std::string name(u32 i) {
    std::string s;
    for (u32 k = 0; k < 40 && psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + 40 * i + k) != 0; ++k)
      s += static_cast<char>(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + 40 * i + k));
    return s;
  }
};

TEST_F(SaveImageCheckTest, SealedImageChecksOutAndDecodesItsRecords) {
  // Call counts add up over both rounds, hence 1 and then 2 in the expectations.
  for (u32 names_only : {1u, 0u}) {
    SCOPED_TRACE(names_only);
    fill_image();
    const std::vector<u8> before = bytes(IMAGE, SAVE_IMAGE_SIZE);
    seal();
    EXPECT_EQ(calls(eb::settings_snapshot_take::address), names_only ? 1u : 2u);
    EXPECT_NE(psp_load_u32(IMAGE), before[0] | before[1] << 8 | before[2] << 16 | before[3] << 24);
    EXPECT_EQ(verify(IMAGE, names_only), 1u);
    std::vector<u8> after = bytes(IMAGE, SAVE_IMAGE_SIZE);
    // The seed word is the play time plus the frame counter; the digest is new.
    EXPECT_EQ(psp_load_u32(IMAGE + SAVE_IMAGE_SEED), 0x12345u);
    // Sealing is meant to change the seed and the digest, so the old ones are put back and the
    // rest of the image can be compared whole.
    for (u32 k = 0; k < 4; ++k) after[SAVE_IMAGE_SEED + k] = before[SAVE_IMAGE_SEED + k];
    for (u32 k = 0; k < 20; ++k) after[SAVE_IMAGE_DIGEST + k] = before[SAVE_IMAGE_DIGEST + k];
    const u32 slot2 = SAVE_IMAGE_RECORDS + 2 * SAVE_IMAGE_RECORD_BYTES;
    if (names_only) {
      EXPECT_EQ(after, before);
    } else {
      // Each record that checked out now holds its decoded payload, and nothing else changed.
      const u32 slot4 = slot2 + 2 * SAVE_IMAGE_RECORD_BYTES;
      EXPECT_EQ(std::vector<u8>(after.begin() + slot2, after.begin() + slot2 + 400),
                named_block("Rathalos Plate", 400));
      EXPECT_EQ(std::vector<u8>(after.begin() + slot4, after.begin() + slot4 + 300),
                named_block("A name of forty bytes or more, cut at 39", 300));
      // Only the decoded size is written back, 400 and 300 bytes. The rest of each slot must still
      // hold its sealed bytes, and the full comparison proves it.
      for (u32 k = 0; k < 400; ++k) after[slot2 + k] = before[slot2 + k];
      for (u32 k = 0; k < 300; ++k) after[slot4 + k] = before[slot4 + k];
      EXPECT_EQ(after, before);
    }
    EXPECT_EQ(name(2), "Rathalos Plate");
    EXPECT_EQ(name(4), std::string("A name of forty bytes or more, cut at 3"));
    // Slots 0, 1 and 3 are skipped as empty and slot 5 fails to decode; all four names are empty
    // because the fields are cleared before the loop.
    for (u32 i : {0u, 1u, 3u, 5u}) EXPECT_EQ(name(i), "") << i;
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + 4 * 40 + 39), 0u);
    // One free per check, even though slot 5 fails: a bad record only skips to the next one and
    // doesn't leave the loop early.
    EXPECT_EQ(calls(eb::res_registry_free_id::address), names_only ? 1u : 2u);
  }
}

TEST_F(SaveImageCheckTest, NameCopyEndsALongNameInsideItsField) {
  // On its own, over a field that holds an older name: 39 bytes and the end byte, and the next
  // record's field left alone.
  constexpr u32 PAYLOAD = 0x09800000;
  const std::vector<u8> block = named_block("A name of forty bytes or more, cut at 39", 300);
  for (u32 k = 0; k < block.size(); ++k) psp_store_u8(PAYLOAD + k, block[k]);
  for (u32 k = 0; k < 6 * 40; ++k) psp_store_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + k, 0xAA);
  reg(R_A0) = MANAGER;
  reg(R_A1) = PAYLOAD;
  reg(R_A2) = 3;
  call(eb::save_record_name_copy::address);
  EXPECT_EQ(name(3), std::string("A name of forty bytes or more, cut at 3"));
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + 3 * 40 + 39), 0u);
  // Field 3 covers bytes 120 to 159, so byte 160 and byte 119 are its nearest neighbours on either
  // side.
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + 4 * 40), 0xAAu);
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + 2 * 40 + 39), 0xAAu);
}

// The check digests the seal value in place of the start of the trailer, so the trailer word and
// the stamp can change after sealing. The stored digest isn't covered by itself, but it is what
// the result is compared with, so changing it fails too.
TEST_F(SaveImageCheckTest, DigestSkipsTrailerWordAndStampButNotTheDigest) {
  struct Case {
    u32 offset;
    u32 result;
  };
  // A change of one scrambled word changes only that word once unscrambled.
  const Case cases[] = {{SAVE_IMAGE_TRAILER, 1}, {SAVE_IMAGE_STAMP, 1}, {SAVE_IMAGE_STAMP + 4, 1},
                        {SAVE_IMAGE_DIGEST, 0},  {SAVE_IMAGE_DIGEST + 16, 0}, {100, 0}, {SAVE_IMAGE_RECORDS, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    fill_image();
    seal();
    psp_store_u32(IMAGE + c.offset, psp_load_u32(IMAGE + c.offset) ^ 0x00100000);
    const u32 allocs = calls(eb::res_registry_alloc::address);
    EXPECT_EQ(verify(IMAGE, 1), c.result);
    // The record block is allocated only after the digest matches, so the count grows by exactly
    // the result, 1 or 0.
    EXPECT_EQ(calls(eb::res_registry_alloc::address), allocs + c.result);
    // A refused image leaves the names alone.
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES), c.result ? 0u : 0xAAu);
  }
}

TEST_F(SaveImageCheckTest, ImageWithoutRecordsGivesSixEmptyNames) {
  for (u32 k = 0; k < SAVE_IMAGE_SIZE; k += 4) psp_store_u32(IMAGE + k, 0);
  for (u32 k = 0; k < 6 * 40; ++k) psp_store_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + k, 0xAA);
  seal();
  // The check reads the records of the main buffer even when it checks another image.
  copy(IMAGE, SECOND, SAVE_IMAGE_SIZE);
  // The main buffer is still scrambled here, so its slots hold either a zero first word or
  // something that doesn't decode. The zero names come from the clearing alone.
  EXPECT_EQ(verify(SECOND, 0), 1u);
  for (u32 k = 0; k < 6 * 40; ++k) EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_RECORD_NAMES + k), 0u) << k;
  EXPECT_EQ(psp_load_u32(SECOND + 8), 0u);
  EXPECT_NE(bytes(IMAGE, 64), std::vector<u8>(64, 0));  // still scrambled
}

TEST_F(SaveImageCheckTest, StampMatchesOnRawWords) {
  struct Case {
    u32 w0, w1, e0, e1, result;
  };
  // The second and third cases differ in one word each, so both words must take part in the
  // comparison. An all-zero stamp gets no special treatment and matches another one.
  const Case cases[] = {{0x01020304, 0x0819, 0x01020304, 0x0819, 1},
                        {0x01020304, 0x0819, 0x01020305, 0x0819, 0},
                        {0x01020304, 0x0819, 0x01020304, 0x0919, 0},
                        {0, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    // The words are written unscrambled because the routine reads them as they lie; on a sealed
    // image it would compare scrambled words.
    psp_store_u32(IMAGE + SAVE_IMAGE_STAMP, c.w0);
    psp_store_u32(IMAGE + SAVE_IMAGE_STAMP + 4, c.w1);
    psp_store_u32(MANAGER + SAVE_MANAGER_EXPECTED_STAMP, c.e0);
    psp_store_u32(MANAGER + SAVE_MANAGER_EXPECTED_STAMP + 4, c.e1);
    reg(R_A0) = MANAGER;
    call(eb::save_stamp_matches::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(SaveImageCheckTest, ClockStampPacksTheLowBytesOfTheDateTime) {
  fake_hle(im::sceRtcGetCurrentClockLocalTime::nid, [this] {
    // Six halfwords in the order the firmware fills them: year, month, day, hour, minute, second.
    // The stamp keeps one byte of each. Year 0x7E9 keeps only 0xE9, so with month 12 the second
    // word is 0x0CE9.
    const u16 t[6] = {2025, 12, 31, 23, 59, 58};
    for (u32 k = 0; k < 6; ++k) psp_store_u16(reg(R_A0) + 2 * k, t[k]);
    psp_store_u32(reg(R_A0) + 12, 0);
  });
  reg(R_A0) = 0;
  reg(R_A1) = 0x08B70000;
  call(eb::clock_stamp_get::address);
  EXPECT_EQ(psp_load_u32(0x08B70000), 31u | 23u << 8 | 59u << 16 | 58u << 24);
  EXPECT_EQ(psp_load_u32(0x08B70004), (2025u & 0xFF) | 12u << 8);
}

TEST_F(SaveImageCheckTest, BlockChecksumWrapsAndSkipsTheUnusedWord) {
  u32 sum = 0;
  // The sum overflows 32 bits many times, and both sides must wrap in the same way.
  for (u32 i = 0; i < CHECKED_BLOCK_WORDS; ++i) {
    psp_store_u32(SECOND + 4 * i, 0x9E3779B9u * (i + 1));
    sum += 0x9E3779B9u * (i + 1);
  }
  psp_store_u32(SECOND + CHECKED_BLOCK_SUM, sum);
  for (u32 unused : {0u, 0x12345678u}) {
    // 0x70FF0 is 4 * 115,708, the first word after the summed ones. Both values must pass, which
    // shows the loop stops before it.
    psp_store_u32(SECOND + 0x70FF0, unused);
    reg(R_A0) = MANAGER;
    call(eb::block_checksum_verify::address);
    EXPECT_EQ(reg(R_V0), 1u);
  }
  // Raising the very last summed word by 1 puts the sum off by 1, so this also catches a loop that
  // ends a word early.
  psp_store_u32(SECOND + 4 * (CHECKED_BLOCK_WORDS - 1), psp_load_u32(SECOND + 4 * (CHECKED_BLOCK_WORDS - 1)) + 1);
  reg(R_A0) = MANAGER;
  call(eb::block_checksum_verify::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SaveImageCheckTest, StartersCreateAndStartTheirWorkers) {
  struct Case {
    u32 start, mode, selector;
    u32 name, entry, id_field, image;
  };
  // Mode 0x101 must be stored as 1, since only the low byte is kept, and selector 7 shows that any
  // nonzero value picks the second buffer. Image 0 marks the seal case, which has no image to
  // choose.
  const Case cases[] = {
      {eb::save_seal_worker_start::address, 0, 0, 0x089B4F1C, 0x088c2fd8, SAVE_MANAGER_SEAL_THREAD, 0},
      {eb::save_verify_worker_start::address, 0x101, 0, 0x089B4F2C, 0x088c3010, SAVE_MANAGER_VERIFY_THREAD, IMAGE},
      {eb::save_verify_worker_start::address, 0, 7, 0x089B4F2C, 0x088c3010, SAVE_MANAGER_VERIFY_THREAD, SECOND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    psp_store_u8(MANAGER + SAVE_MANAGER_WORKER_BUSY, 0);
    psp_store_u8(MANAGER + SAVE_MANAGER_CHECK_MODE, 0xEE);
    psp_store_u32(MANAGER + SAVE_MANAGER_CHECK_IMAGE, 0xEEEE);
    fake_hle(im::sceKernelCreateThread::nid, [this, c] {
      // Busy must already be set when the thread is created. If it were set after the start, a
      // worker that finished first would clear it and the starter would then set it again for
      // good.
      EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_WORKER_BUSY), 1u);
      EXPECT_EQ(reg(R_A0), c.name);
      EXPECT_EQ(reg(R_A1), c.entry);
      EXPECT_EQ(reg(R_A2), 53u);
      EXPECT_EQ(reg(R_A3), 4096u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      reg(R_V0) = 0x04001234;
    });
    fake_hle(im::sceKernelStartThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x04001234u);
      EXPECT_EQ(reg(R_A1), 4u);
      // The argument block is a slot in the starter's own stack frame, so it is read here, while
      // that frame is still open.
      EXPECT_EQ(psp_load_u32(reg(R_A2)), MANAGER);
      // Differs from the thread id, so the test can tell that the starter returns the start call's
      // result and not the create call's.
      reg(R_V0) = 0x80020197;
    });
    reg(R_A0) = MANAGER;
    reg(R_A1) = c.mode;
    reg(R_A2) = c.selector;
    call(c.start);
    EXPECT_EQ(reg(R_V0), 0x80020197u);
    EXPECT_EQ(psp_load_u32(MANAGER + c.id_field), 0x04001234u);
    // No worker runs in this test, and clearing the busy byte is the worker's job, not the
    // starter's.
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_WORKER_BUSY), 1u);
    if (c.image != 0) {
      EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_CHECK_MODE), c.mode & 0xFF);
      EXPECT_EQ(psp_load_u32(MANAGER + SAVE_MANAGER_CHECK_IMAGE), c.image);
    } else {
      // The seal starter must not touch the check fields.
      EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_CHECK_MODE), 0xEEu);
    }
  }
}

TEST_F(SaveImageCheckTest, WorkersDoTheirJobThenClearBusyAndEnd) {
  u32 exits = 0;
  fake_hle(im::sceKernelExitDeleteThread::nid, [&] {
    EXPECT_EQ(reg(R_A0), 0u);
    // On the console this call doesn't return, so the busy byte has to be cleared before it. The
    // fake does return, which lets the worker's frame close normally.
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_WORKER_BUSY), 0u);
    ++exits;
  });
  constexpr u32 ARGS = 0x08B80000;
  psp_store_u32(ARGS, MANAGER);
  fill_image();
  const std::vector<u8> before = bytes(IMAGE, 64);
  psp_store_u8(MANAGER + SAVE_MANAGER_CHECK_RESULT, 7);
  psp_store_u8(MANAGER + SAVE_MANAGER_WORKER_BUSY, 1);
  // The firmware enters a thread with the argument length in a0 and the argument block's address
  // in a1; the worker reads the SaveManager's address from that block.
  reg(R_A0) = 4;
  reg(R_A1) = ARGS;
  call(eb::save_seal_worker::address);
  EXPECT_NE(bytes(IMAGE, 64), before);
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_CHECK_RESULT), 7u);  // a seal leaves the result
  EXPECT_EQ(exits, 1u);
  // The check works on the image and mode fixed at its start.
  copy(IMAGE, SECOND, SAVE_IMAGE_SIZE);
  // Sets by hand the two fields that save_verify_worker_start would have filled in.
  psp_store_u32(MANAGER + SAVE_MANAGER_CHECK_IMAGE, SECOND);
  psp_store_u8(MANAGER + SAVE_MANAGER_CHECK_MODE, 1);
  for (u32 damaged : {0u, 1u}) {
    psp_store_u8(MANAGER + SAVE_MANAGER_WORKER_BUSY, 1);
    if (damaged) psp_store_u32(SECOND + 200, psp_load_u32(SECOND + 200) ^ 1);
    reg(R_A0) = 4;
    reg(R_A1) = ARGS;
    call(eb::save_verify_worker::address);
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_CHECK_RESULT), damaged ? 0u : 1u);
    // The seal worker ended once already, so the two checks bring the count to 2 and then 3. A
    // failed check ends its thread just like a good one.
    EXPECT_EQ(exits, 2u + damaged);
    if (!damaged) {
      EXPECT_EQ(bytes(SECOND, 64), before);
    }
    // A second check of an unscrambled image fails; reseal for the damaged case.
    copy(IMAGE, SECOND, SAVE_IMAGE_SIZE);
  }
  EXPECT_EQ(bytes(IMAGE, 64) != before, true);  // names only: the main image stays sealed
}

}  // namespace
