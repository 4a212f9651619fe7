// PARAM.SFO writer: a 20-byte header, six 16-byte index entries, the key table and the data
// table, each value in a zero-filled slot of its maximum length. Little-endian throughout.
#include "host/io/param_sfo.h"

#include <algorithm>
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/platform/file.h"

namespace {

constexpr u32 SFO_MAGIC = 0x46535000;  // 00 'P' 'S' 'F'
constexpr u32 SFO_VERSION = 0x00000101;
constexpr u16 FORMAT_TEXT = 0x0204;
constexpr u16 FORMAT_INTEGER = 0x0404;
constexpr std::size_t HEADER_BYTES = 20;
constexpr std::size_t INDEX_ENTRY_BYTES = 16;

// Where an entry's value comes from.
enum class source { category, parental_level, detail, directory, savedata_title, title };

struct sfo_entry {
  const char* key;
  u16 format;
  u32 maximum;
  source from;
  u32 block_offset;  // the block field of a text read from the block
};

// In key order, as the console writes them.
constexpr sfo_entry ENTRIES[] = {
    {"CATEGORY", FORMAT_TEXT, 4, source::category, 0},
    {"PARENTAL_LEVEL", FORMAT_INTEGER, 4, source::parental_level, 1408},
    {"SAVEDATA_DETAIL", FORMAT_TEXT, 1024, source::detail, 384},
    {"SAVEDATA_DIRECTORY", FORMAT_TEXT, 64, source::directory, 0},
    {"SAVEDATA_TITLE", FORMAT_TEXT, 128, source::savedata_title, 256},
    {"TITLE", FORMAT_TEXT, 128, source::title, 128},
};
constexpr std::size_t ENTRY_COUNT = sizeof ENTRIES / sizeof ENTRIES[0];

constexpr std::size_t key_table_bytes() {
  std::size_t n = 0;
  for (const sfo_entry& e : ENTRIES) n += std::char_traits<char>::length(e.key) + 1;
  return n;
}
constexpr std::size_t data_table_bytes() {
  std::size_t n = 0;
  for (const sfo_entry& e : ENTRIES) n += e.maximum;
  return n;
}
constexpr std::size_t KEY_TABLE_OFFSET = HEADER_BYTES + ENTRY_COUNT * INDEX_ENTRY_BYTES;
constexpr std::size_t DATA_TABLE_OFFSET = KEY_TABLE_OFFSET + key_table_bytes();
static_assert(KEY_TABLE_OFFSET == 116 && DATA_TABLE_OFFSET == 196);
static_assert(DATA_TABLE_OFFSET + data_table_bytes() == PARAM_SFO_BYTES);

void put_u16(u8* at, u32 v) {
  at[0] = static_cast<u8>(v);
  at[1] = static_cast<u8>(v >> 8);
}
void put_u32(u8* at, u32 v) {
  put_u16(at, v);
  put_u16(at + 2, v >> 16);
}

}  // namespace

std::vector<u8> param_sfo_build(u32 block, const std::string& directory) {
  std::vector<u8> out(PARAM_SFO_BYTES, 0);
  put_u32(&out[0], SFO_MAGIC);
  put_u32(&out[4], SFO_VERSION);
  put_u32(&out[8], KEY_TABLE_OFFSET);
  put_u32(&out[12], DATA_TABLE_OFFSET);
  put_u32(&out[16], ENTRY_COUNT);
  u32 key_offset = 0, data_offset = 0;
  for (std::size_t i = 0; i < ENTRY_COUNT; ++i) {
    const sfo_entry& e = ENTRIES[i];
    u8* slot = &out[DATA_TABLE_OFFSET + data_offset];
    u32 length = 4;
    if (e.format == FORMAT_INTEGER) {
      put_u32(slot, psp_load_u8(block + e.block_offset));
    } else {
      // A text keeps one byte of its slot for the zero that ends it: a block field as long as
      // the slot (title, detail) would otherwise run past its slot, and the last past the file.
      const std::size_t room = e.maximum - 1;
      std::string text;
      switch (e.from) {
        case source::category: text = "MS"; break;
        case source::directory: text = directory.substr(0, room); break;
        default: {
          char field[1024];
          psp_read_string(block + e.block_offset, field, std::min(room + 1, sizeof field));
          text = field;
          break;
        }
      }
      std::memcpy(slot, text.data(), text.size());
      length = static_cast<u32>(text.size() + 1);
    }
    u8* index = &out[HEADER_BYTES + i * INDEX_ENTRY_BYTES];
    put_u16(index, key_offset);
    put_u16(index + 2, e.format);
    put_u32(index + 4, length);
    put_u32(index + 8, e.maximum);
    put_u32(index + 12, data_offset);
    const std::size_t key_length = std::char_traits<char>::length(e.key) + 1;
    std::memcpy(&out[KEY_TABLE_OFFSET + key_offset], e.key, key_length);
    key_offset += static_cast<u32>(key_length);
    data_offset += e.maximum;
  }
  return out;
}

bool param_sfo_write(const std::string& path, u32 block, const std::string& directory, bool sync) {
  const std::vector<u8> bytes = param_sfo_build(block, directory);
  platform::replace_options options;
  options.hidden_temp = true;
  options.sync = sync;
  return platform::write_file_replace(path, bytes.data(), bytes.size(), options);
}
