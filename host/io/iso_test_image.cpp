// Test support: in-memory ISO 9660 images.
#include "host/io/iso_test_image.h"

#include <cstring>
#include <utility>

namespace {

// Builds a whole disc image in memory from a tree of nodes and serves it through a read callback.
// The tree is flattened parent before child into one array, with indices as links. Directories
// then get sectors from 18 on and files the sectors after them; bytes are written only once all
// extents are known, because a directory's records point at nodes placed later. Sizing and writing
// must pack records by the same rule, or a directory would overrun its extent.
constexpr u32 SECTOR = ISO_SECTOR_SIZE;

// Rounded up to an even length: a 7-byte name gives 40, a 1-byte name 34.
u32 record_length(std::size_t name_len) {
  const u32 n = 33 + static_cast<u32>(name_len);
  return n + (n & 1);
}

// Stores the value little-endian in bytes 0 to 3 and big-endian in bytes 4 to 7: 18 becomes 12 00
// 00 00 00 00 00 12 in hex.
void put_both32(u8* p, u32 v) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<u8>(v >> (8 * i));
    p[7 - i] = static_cast<u8>(v >> (8 * i));
  }
}

void put_record(u8* p, const std::string& name, u32 extent, u32 length, bool directory, const u8* date) {
  const u32 len = record_length(name.size());
  std::memset(p, 0, len);
  // The length has to fit one byte, so a name may have at most 221 bytes (33 + 221 = 254).
  p[0] = static_cast<u8>(len);
  put_both32(p + 2, extent);
  put_both32(p + 10, length);
  std::memcpy(p + 18, date, 7);
  p[25] = directory ? 2 : 0;
  p[28] = 1;  // volume sequence number
  p[31] = 1;
  p[32] = static_cast<u8>(name.size());
  std::memcpy(p + 33, name.data(), name.size());
}

struct laid_node {
  const iso_test_node* node;
  std::string path;
  u32 extent = 0;
  u32 length = 0;
  int parent = -1;
  std::vector<int> children;
};

// Sectors a directory's records need, each record kept inside one sector.
u32 directory_sectors(const iso_test_node& dir) {
  u32 sectors = 1, used = 0;
  auto add = [&](std::size_t name_len) {
    const u32 len = record_length(name_len);
    // With 48-byte records, 68 bytes of "." and ".." leave room for 41 in the first sector (2,036
    // used); the next one opens a second.
    if (used + len > SECTOR) {
      ++sectors;
      used = 0;
    }
    used += len;
  };
  add(1);
  add(1);
  for (const iso_test_node& c : dir.children) add(c.name.size());
  return sectors;
}

void lay_out(const iso_test_node& node, const std::string& path, int parent, std::vector<laid_node>& out) {
  const int self = static_cast<int>(out.size());
  // Keeps a pointer into the caller's tree, which must outlive the array. Links are indices
  // because growing the array moves its elements.
  out.push_back({&node, path, 0, 0, parent, {}});
  if (parent >= 0) out[parent].children.push_back(self);
  for (const iso_test_node& c : node.children) {
    lay_out(c, path.empty() ? c.name : path + "/" + c.name, self, out);
  }
}

}  // namespace

iso_test_node test_dir(std::string name, std::vector<iso_test_node> children) {
  iso_test_node n;
  n.name = std::move(name);
  n.directory = true;
  n.children = std::move(children);
  return n;
}

iso_test_node test_file(std::string name, std::vector<u8> data) {
  iso_test_node n;
  n.name = std::move(name);
  n.data = std::move(data);
  return n;
}

iso_test_image build_test_iso(const iso_test_node& root) {
  std::vector<laid_node> nodes;
  lay_out(root, "", -1, nodes);
  u32 next = 18;
  for (laid_node& n : nodes) {
    if (!n.node->directory) continue;
    n.extent = next;
    n.length = directory_sectors(*n.node) * SECTOR;
    next += n.length / SECTOR;
  }
  for (laid_node& n : nodes) {
    if (n.node->directory) continue;
    n.extent = next;
    n.length = static_cast<u32>(n.node->data.size());
    // Rounds up to whole sectors; an empty file takes none and shares its extent with whatever
    // follows.
    next += (n.length + SECTOR - 1) / SECTOR;
  }
  iso_test_image image;
  image.bytes.assign(static_cast<std::size_t>(next) * SECTOR, 0);
  u8* pvd = image.bytes.data() + 16 * SECTOR;
  pvd[0] = 1;
  std::memcpy(pvd + 1, "CD001", 5);
  pvd[6] = 1;
  put_both32(pvd + 80, next);  // volume space size
  put_record(pvd + 156, std::string(1, '\0'), nodes[0].extent, nodes[0].length, true, root.date);
  u8* term = image.bytes.data() + 17 * SECTOR;
  term[0] = 255;
  std::memcpy(term + 1, "CD001", 5);
  term[6] = 1;

  for (const laid_node& n : nodes) {
    image.extents.emplace_back(n.path, n.extent);
    u8* base = image.bytes.data() + static_cast<std::size_t>(n.extent) * SECTOR;
    if (!n.node->directory) {
      if (!n.node->data.empty()) std::memcpy(base, n.node->data.data(), n.node->data.size());
      continue;
    }
    // The root has no parent, so its ".." points back at itself.
    const laid_node& parent = n.parent >= 0 ? nodes[n.parent] : n;
    u32 offset = 0;
    auto emit = [&](const std::string& name, const laid_node& target) {
      const u32 len = record_length(name.size());
      // The skipped tail stays zero, and a zero record length tells the reader to go on to the
      // next sector.
      if (offset % SECTOR + len > SECTOR) offset = (offset / SECTOR + 1) * SECTOR;
      put_record(base + offset, name, target.extent, target.length, target.node->directory, target.node->date);
      offset += len;
    };
    emit(std::string(1, '\0'), n);
    emit(std::string(1, '\1'), parent);
    for (int c : n.children) emit(nodes[c].node->name, nodes[c]);
  }
  return image;
}

namespace {
bool read_memory(void* context, u64 offset, void* out, std::size_t size) {
  const auto* bytes = static_cast<const std::vector<u8>*>(context);
  if (offset > bytes->size() || size > bytes->size() - offset) return false;
  std::memcpy(out, bytes->data() + offset, size);
  return true;
}
}  // namespace

// The vector is borrowed and must outlive the source. The source's size keeps its default, so
// callers that want the past-the-end check set it themselves.
iso_source memory_iso_source(const std::vector<u8>* bytes) {
  return iso_source{read_memory, const_cast<std::vector<u8>*>(bytes)};
}

u32 test_extent(const iso_test_image& image, const std::string& record_path) {
  for (const auto& [path, extent] : image.extents) {
    if (path == record_path) return extent;
  }
  return ~0u;
}
