/*
 * Checks the recorder without OpenGL by reading back what it writes. The fixture sets a guest
 * state and framebuffer, issues draws, and compares the records and vertices of the open frame, or
 * the copies its hand-over callback keeps when a frame closes. Ids are predictable, counting up
 * from 1 in order of creation, so many assertions name them directly. The cases cover merging, the
 * target and texture tables with their evictions, present, the vertex transform and the state
 * mapping. A second implementation of the content hash checks the first.
 */
#include "host/graphics/render_gl_record.h"

#include <cstring>
#include <vector>

#include "host/graphics/ge_test_support.h"
#include "host/graphics/render_gl_hash.h"

namespace {

using namespace ge_test;

// One record as the tests read it back.
struct record {
  // The bytes include the record header, so `as` must be given the command struct that belongs to
  // the type.
  u32 type;
  std::vector<u8> bytes;
  template <typename T>
  T as() const {
    T t;
    std::memcpy(&t, bytes.data(), sizeof t);
    return t;
  }
};

// Copies the records, because the command buffer can move while recording goes on and is reused
// after a present. Pixel pointers inside the copies still refer to memory owned by the frame and
// may be followed only while it holds its images.
std::vector<record> records_of(const gl_frame& f) {
  std::vector<record> out;
  for (const gl_command* c = gl_first(f); c; c = gl_next(f, c)) {
    const u8* p = reinterpret_cast<const u8*>(c);
    out.push_back({c->type, std::vector<u8>(p, p + c->size)});
  }
  return out;
}

std::vector<u32> types_of(const std::vector<record>& r) {
  std::vector<u32> t;
  for (const record& x : r) t.push_back(x.type);
  return t;
}

class GlRecord : public GeFixture {
 protected:
  // The scissor covers 480 x 272 and the target has stride 512 and format 3, so targets come out
  // 512 x 272; the coordinate checks below divide by these numbers. Shading starts smooth so that
  // vertex colours pass through unchanged.
  void SetUp() override {
    GeFixture::SetUp();
    rec.start();
    s = g_ge.rs;
    s.scissor_x1 = 0, s.scissor_y1 = 0, s.scissor_x2 = 479, s.scissor_y2 = 271;
    s.shade_mode = 1;
    rec.set_target(FB_ADDR, 512, 3);
  }
  // The hand-over keeps a copy of each closed frame's records; the images stay with the frame.
  static void keep(void* user, int, gl_frame* frame) {
    // Runs inside present, while the frame is still intact. The picture has to be copied here
    // since the recorder frees it later. It is assigned only when a present carries one, so tests
    // clear `image` before expecting none.
    auto* self = static_cast<GlRecord*>(user);
    self->handed.push_back(records_of(*frame));
    self->handed_vertices.assign(frame->vertices, frame->vertices + frame->vertex_size);
    if (const gl_command* c = gl_first(*frame)) {
      for (; c; c = gl_next(*frame, c)) {
        if (c->type == GL_CMD_PRESENT && gl_body<gl_cmd_present>(c).image) {
          self->image.assign(gl_body<gl_cmd_present>(c).image, gl_body<gl_cmd_present>(c).image + 480 * 272);
        }
      }
    }
  }
  // The position is given twice, as integers and as floats; the recorder reads the floats. Fog is
  // 1, and the default q of 0 leads to w = 1.
  static render_vertex vtx(f32 x, f32 y, u32 color = 0xFFFFFFFF, f32 u = 0, f32 v = 0, f32 z = 0, f32 q = 0) {
    return {static_cast<s32>(x), static_cast<s32>(y), color, u, v, z, q, 1.0f, x, y};
  }
  // The colour goes on the second vertex, where sprites take it from. The first vertex always has
  // texture coordinate (0, 0).
  void sprite(f32 x0, f32 y0, f32 x1, f32 y1, u32 color = 0xFFFFFFFF, f32 u1 = 0, f32 v1 = 0) {
    const render_vertex v[2] = {vtx(x0, y0), vtx(x1, y1, color, u1, v1)};
    rec.draw(GE_PRIM_SPRITES, v, 2, s);
  }
  std::vector<record> now() const { return records_of(rec.current()); }
  std::vector<gl_cmd_draw> draws() const {
    std::vector<gl_cmd_draw> d;
    for (const record& r : now()) {
      if (r.type == GL_CMD_DRAW) d.push_back(r.as<gl_cmd_draw>());
    }
    return d;
  }
  // The pointer goes stale when a later draw grows the buffer, so tests fetch it again after
  // drawing.
  const gl_vertex* vertices() const { return reinterpret_cast<const gl_vertex*>(rec.current().vertices); }
  void present() { rec.present(FB_ADDR, 512, 3); }
  // A 8 x 8 RGBA8888 texture at TEXTURE_ADDR.
  void texture(u32 format = 3, u32 address = TEXTURE_ADDR) {
    // Resets the size to 8 x 8 and the layout to unswizzled on each call, so a test that wants
    // another size sets it again afterwards. Palette fields are left alone.
    s.tex_enable = 1;
    s.tex_addr = address;
    s.tex_format = format;
    s.tex_width = s.tex_height = s.tex_buffer_width = 8;
    s.tex_swizzled = 0;
  }
  int uploads(const std::vector<record>& r, s32 id) const {
    int n = 0;
    for (const record& x : r) n += x.type == GL_CMD_UPLOAD_TEXTURE && x.as<gl_cmd_upload>().id == id;
    return n;
  }
  bool deletes_texture(const std::vector<record>& r, s32 id) const {
    for (const record& x : r) {
      if (x.type == GL_CMD_DELETE_TEXTURE && x.as<gl_cmd_id>().id == id) return true;
    }
    return false;
  }

  gl_recorder rec{keep, this};
  ge_render_state s;
  std::vector<std::vector<record>> handed;
  std::vector<u8> handed_vertices;
  std::vector<u32> image;
};

// Only the newest draw is a candidate for merging. The fourth sprite matches the state of the
// first record, but the alpha-tested one stands between them, so it starts a third record at
// vertex 18.
TEST_F(GlRecord, EqualStateAdjacentDrawsMergeWithSummedCount) {
  sprite(0, 0, 10, 10);
  sprite(20, 20, 30, 30);
  ASSERT_EQ(types_of(now()), (std::vector<u32>{GL_CMD_CREATE_TARGET, GL_CMD_BIND_TARGET, GL_CMD_DRAW}));
  EXPECT_EQ(draws()[0].first, 0u);
  EXPECT_EQ(draws()[0].count, 12u);  // two sprites, two triangles each
  s.alpha_test_enable = 1;  // another state: a record of its own
  sprite(40, 40, 50, 50);
  s.alpha_test_enable = 0;
  sprite(60, 60, 70, 70);  // equal to the first state again, but no longer adjacent to it
  const auto d = draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1].first, 12u);
  EXPECT_EQ(d[1].count, 6u);
  EXPECT_EQ(d[1].state.mode[0], GL_MODE_ALPHA_TEST);
  EXPECT_EQ(d[2].first, 18u);
  EXPECT_EQ(rec.current().vertex_size, 24u * sizeof(gl_vertex));
}

// Each case stops at a different check: the reversed scissor, a primitive kind outside the
// accepted range, zero whole triangles, and a framebuffer address of 0. A recorder that was never
// started ignores present too, so its frame counter stays at 0.
TEST_F(GlRecord, DrawsOfOtherTargetsOrNothingRecordNoDraw) {
  s.scissor_x2 = 9, s.scissor_x1 = 10;  // x2 < x1
  sprite(0, 0, 10, 10);
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(rec.current().vertex_size, 0u);
  s.scissor_x1 = 0;
  const render_vertex line[2] = {vtx(0, 0), vtx(5, 5)};
  rec.draw(GE_PRIM_LINES, line, 2, s);
  const render_vertex two[2] = {vtx(0, 0), vtx(5, 5)};
  rec.draw(GE_PRIM_TRIANGLES, two, 2, s);  // no whole triangle
  EXPECT_TRUE(draws().empty());
  rec.set_target(0, 512, 3);
  sprite(0, 0, 10, 10);
  EXPECT_TRUE(draws().empty());
  // The null hand-over is never reached, because present returns first.
  gl_recorder idle(nullptr, nullptr);  // not started
  idle.set_target(FB_ADDR, 512, 3);
  const render_vertex v[2] = {vtx(0, 0), vtx(5, 5)};
  idle.draw(GE_PRIM_SPRITES, v, 2, s);
  idle.present(FB_ADDR, 512, 3);
  EXPECT_EQ(idle.current().command_size, 0u);
  EXPECT_EQ(idle.frame_number(), 0u);
}

// Covers the lookup of a texture address within the span of a render target and the texel offset
// that results.
TEST_F(GlRecord, TextureInsideATargetSamplesTheTarget) {
  sprite(0, 0, 480, 272);  // target 1: stride 512, format 3, 272 rows
  struct Case {
    u32 address;
    f32 column, row;
  };
  // The last two addresses fold back to the start of VRAM plus ten rows, which matches the first
  // case: the top address bits and bit 21 are dropped.
  const Case CASES[] = {
      {FB_ADDR + 10 * 512 * 4, 0, 10},            // ten rows further
      {FB_ADDR + (3 * 512 + 7) * 4, 7, 3},         // row 3, column 7
      {0x44000000u + 10 * 512 * 4, 0, 10},         // an uncached mirror of VRAM folds
      {FB_ADDR + 0x200000u + 10 * 512 * 4, 0, 10},  // so does bit 21
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    texture(3, c.address);
    sprite(0, 0, 16, 16, 0xFFFFFFFF, 16, 16);
    const gl_cmd_draw d = draws().back();
    EXPECT_EQ(d.state.texture_kind, GL_TEX_TARGET);
    EXPECT_EQ(d.state.texture_id, 1);
    EXPECT_EQ(d.state.wrap_s, glv::CLAMP_TO_EDGE);
    EXPECT_EQ(d.state.mode[0] & GL_MODE_TEXTURE, GL_MODE_TEXTURE);
    // The offset lives in the vertices and not in the draw state, so these sprites merge into one
    // record. The newest sprite is therefore found from the end of the buffer rather than through
    // the record's first vertex.
    const gl_vertex* v = vertices() + rec.current().vertex_size / sizeof(gl_vertex) - 6;  // this sprite's
    EXPECT_FLOAT_EQ(v[0].u, (c.column + GL_TEXEL_BIAS) / 512);  // corner (u0, v0) = (0, 0) plus the offset
    EXPECT_FLOAT_EQ(v[0].v, (c.row + GL_TEXEL_BIAS) / 272);
    EXPECT_FLOAT_EQ(v[4].u, (16 + c.column + GL_TEXEL_BIAS) / 512);  // corner 4 = (u1, v1)
    EXPECT_FLOAT_EQ(v[4].v, (16 + c.row + GL_TEXEL_BIAS) / 272);
  }
  EXPECT_EQ(rec.texture_count(), 0);  // nothing went to the texture cache
  // The span is 512 x 4 x 272 = 557,056 bytes, and an address exactly that far in is the first one
  // outside it.
  texture(3, FB_ADDR + 272 * 512 * 4);  // just past the span: a cached texture
  sprite(0, 0, 16, 16);
  EXPECT_EQ(draws().back().state.texture_kind, GL_TEX_CACHED);
  texture(5, FB_ADDR);  // CLUT formats never sample a target
  sprite(0, 0, 16, 16);
  EXPECT_EQ(draws().back().state.texture_kind, GL_TEX_CACHED);
}

// The same address with another stride cannot keep its old picture. The delete of id 1 must come
// before the create of id 2, and the table still holds one entry.
TEST_F(GlRecord, StrideChangeRecreatesTheTargetUnderANewId) {
  sprite(0, 0, 10, 10);
  rec.set_target(FB_ADDR, 256, 3);
  sprite(0, 0, 10, 10);
  const auto r = now();
  ASSERT_EQ(types_of(r), (std::vector<u32>{GL_CMD_CREATE_TARGET, GL_CMD_BIND_TARGET, GL_CMD_DRAW, GL_CMD_DELETE_TARGET,
                                           GL_CMD_CREATE_TARGET, GL_CMD_BIND_TARGET, GL_CMD_DRAW}));
  EXPECT_EQ(r[3].as<gl_cmd_id>().id, 1);
  const auto created = r[4].as<gl_cmd_target>();
  EXPECT_EQ(created.id, 2);
  EXPECT_EQ(created.width, 256);
  EXPECT_EQ(r[5].as<gl_cmd_id>().id, 2);
  EXPECT_EQ(rec.target_count(), 1);
  // The third layout takes the same path, so the entry in slot 0 now carries id 3.
  rec.set_target(FB_ADDR, 256, 1);  // a format change too
  sprite(0, 0, 10, 10);
  EXPECT_EQ(rec.target(0).id, 3);
}

// The height is fixed when a target is created, so each case moves to a fresh address to force a
// new one. The edge is inclusive: 271 still fits 272 rows and 272 asks for 273.
TEST_F(GlRecord, TargetHeightFollowsTheScissorWithinLimits) {
  const struct {
    u32 y2, height;
  } CASES[] = {{100, 272}, {271, 272}, {272, 273}, {400, 401}, {511, 512}, {1000, 512}};
  u32 address = FB_ADDR;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.y2);
    s.scissor_y2 = c.y2;
    rec.set_target(address += 0x1000, 512, 3);
    sprite(0, 0, 10, 10);
    EXPECT_EQ(rec.target(rec.target_count() - 1).height, c.height);
  }
}

// Fills the table exactly, then adds one more target to see which one leaves and where the others
// end up.
TEST_F(GlRecord, TheThirtyThirdTargetEvictsTheFirst) {
  for (u32 i = 0; i < 32; ++i) {
    rec.set_target(FB_ADDR + i * 0x2000, 64, 3);
    sprite(0, 0, 10, 10);
  }
  EXPECT_EQ(rec.target_count(), 32);
  const u64 before = rec.current().command_size;
  rec.set_target(FB_ADDR + 32 * 0x2000, 64, 3);
  sprite(0, 0, 10, 10);
  // A shallow copy moved past the earlier records, so that just the newest ones are read. It
  // shares the recorder's buffer and must not be freed. `before` is an offset, so it stays right
  // even if the buffer has moved.
  gl_frame tail = rec.current();
  tail.commands += before;
  tail.command_size -= before;
  const auto r = records_of(tail);
  ASSERT_EQ(types_of(r), (std::vector<u32>{GL_CMD_DELETE_TARGET, GL_CMD_CREATE_TARGET, GL_CMD_BIND_TARGET, GL_CMD_DRAW}));
  EXPECT_EQ(r[0].as<gl_cmd_id>().id, 1);
  EXPECT_EQ(r[1].as<gl_cmd_target>().id, 33);
  EXPECT_EQ(rec.target_count(), 32);
  // Id 32 moved from the last slot into slot 0, and the new id 33 took the last slot.
  EXPECT_EQ(rec.target(0).id, 32);  // the last entry took the first slot
  // Binding back to target 2 after a draw elsewhere binds again; twice in a row once.
  rec.set_target(FB_ADDR + 0x2000, 64, 3);
  sprite(0, 0, 10, 10);
  sprite(0, 0, 10, 10);
  // One bind dates from the creation of target 2 and one from the return to it; the second sprite
  // in a row adds none.
  int binds = 0;
  for (const record& x : now()) binds += x.type == GL_CMD_BIND_TARGET && x.as<gl_cmd_id>().id == 2;
  EXPECT_EQ(binds, 2);
}

// Follows one texture from upload through an unchanged frame and a changed one to its removal,
// with the sweep timed to the frame.
TEST_F(GlRecord, ChangedBytesUploadAgainUnderTheSameIdAndUnusedTexturesAreSwept) {
  // Texel i holds the value i, so pixel 9 of the upload shows that row 1 starts at index 8.
  for (u32 i = 0; i < 64; ++i) psp_store_u32(TEXTURE_ADDR + i * 4, 0xFF000000u | i);
  texture();
  sprite(0, 0, 8, 8);
  EXPECT_EQ(uploads(now(), 1), 1);
  {
    const auto r = now();
    for (const record& x : r) {
      if (x.type != GL_CMD_UPLOAD_TEXTURE) continue;
      const auto u = x.as<gl_cmd_upload>();
      EXPECT_EQ(u.width, 8);
      EXPECT_EQ(u.pixels[9], 0xFF000009u);  // row 1, column 1
    }
  }
  present();
  sprite(0, 0, 8, 8);  // unchanged: no upload
  EXPECT_EQ(uploads(now(), 1), 0);
  present();
  // A single changed texel alters the hash. The entry is found by address and layout as before, so
  // it keeps id 1 and is not added a second time.
  psp_store_u32(TEXTURE_ADDR + 9 * 4, 0xFF123456u);
  sprite(0, 0, 8, 8);
  ASSERT_EQ(uploads(now(), 1), 1);
  EXPECT_EQ(draws().back().state.texture_id, 1);
  EXPECT_EQ(rec.texture_count(), 1);
  present();  // frame 3; the texture was last used in frame 2
  // Frames without a draw leave used_frame at 2. The sweep at 576 still keeps the entry, since 574
  // is not above 600; the next sweep comes at 640.
  s.tex_enable = 0;
  while (rec.frame_number() < 639) present();
  EXPECT_EQ(rec.texture_count(), 1);
  present();  // frame 640: 640 - 2 > 600 at a 64-frame sweep
  EXPECT_EQ(rec.texture_count(), 0);
  // The sweep runs before the hand-over, so the delete travels in the very frame whose present
  // brought the counter to 640.
  EXPECT_TRUE(deletes_texture(handed.back(), 1));
  EXPECT_FALSE(deletes_texture(handed[handed.size() - 2], 1));
}

// A use in frame 62 survives the sweep two frames later. The entry goes at the first sweep more
// than 600 frames on, which is 704, where the gap is 642.
TEST_F(GlRecord, RecentlyUsedTexturesSurviveTheSweep) {
  texture();
  for (int f = 0; f < 64; ++f) {
    if (f == 63 - 1) sprite(0, 0, 8, 8);  // used in frame 62
    present();
  }
  EXPECT_EQ(rec.texture_count(), 1);
  while (rec.frame_number() < 640) present();  // 640 - 62 = 578: kept
  EXPECT_EQ(rec.texture_count(), 1);
  while (rec.frame_number() < 704) present();  // 704 - 62 > 600
  EXPECT_EQ(rec.texture_count(), 0);
}

// Shows when an entry is hashed again within one frame: on returning to it after another texture,
// and only up to the size limit.
TEST_F(GlRecord, SmallTexturesAlternatingWithinAFrameAreCheckedAgain) {
  texture(3, TEXTURE_ADDR);
  sprite(0, 0, 8, 8);
  texture(3, TEXTURE_ADDR + 0x1000);
  sprite(0, 0, 8, 8);
  // The entry for this address was already checked in this frame, so only the switch away and back
  // makes the recorder look again.
  psp_store_u32(TEXTURE_ADDR, 0xFFABCDEFu);  // e.g. a render-to-texture the GE wrote meanwhile
  texture(3, TEXTURE_ADDR);
  sprite(0, 0, 8, 8);
  sprite(0, 0, 8, 8);  // used last: not hashed again
  EXPECT_EQ(uploads(now(), 1), 2);
  EXPECT_EQ(uploads(now(), 2), 1);
  // A large texture is hashed once per frame only.
  texture(3, 0x08B00000);
  // 128 x 128 x 4 is 65,536 bytes, twice the limit, so the change made below goes unseen until the
  // next frame.
  s.tex_width = s.tex_height = s.tex_buffer_width = 128;  // 64 KB
  sprite(0, 0, 8, 8);
  texture(3, TEXTURE_ADDR);
  sprite(0, 0, 8, 8);
  psp_store_u32(0x08B00000, 0xFF00FF00u);
  texture(3, 0x08B00000);
  // The helper has just set the size back to 8, which would select a different entry, so the large
  // size is set again.
  s.tex_width = s.tex_height = s.tex_buffer_width = 128;
  sprite(0, 0, 8, 8);
  EXPECT_EQ(uploads(now(), 3), 1);
  present();
  sprite(0, 0, 8, 8);  // the next frame sees the change
  EXPECT_EQ(uploads(now(), 3), 1);
  // Exactly 32,768 bytes (128 x 64 x 4) still counts as small.
  auto at_limit = [&] {
    texture(3, 0x08C00000);
    s.tex_width = s.tex_buffer_width = 128;
    s.tex_height = 64;
    sprite(0, 0, 8, 8);
  };
  at_limit();
  texture(3, TEXTURE_ADDR);
  sprite(0, 0, 8, 8);
  psp_store_u32(0x08C00000, 0xFF0000FFu);
  at_limit();
  EXPECT_EQ(uploads(now(), 4), 2);
}

// Each change to the palette bytes, palette start or swizzling gives a new entry, ids 1 to 4.
// Restoring all of them finds id 1 again, since the older entries are kept.
TEST_F(GlRecord, PaletteAndLayoutSelectTheirOwnEntries) {
  u8 clut[GE_CLUT_BYTES] = {};
  texture(5);
  s.clut = clut;
  s.clut_format = 3, s.clut_mask = 0xFF;
  sprite(0, 0, 8, 8);
  // The palette is hashed on each lookup rather than once per frame, so the change is seen at the
  // very next draw.
  clut[4] = 1;  // another palette: another texture
  sprite(0, 0, 8, 8);
  s.clut_start = 1;  // same palette bytes, another window into it
  sprite(0, 0, 8, 8);
  s.tex_swizzled = 1;
  sprite(0, 0, 8, 8);
  clut[4] = 0;
  s.clut_start = 0, s.tex_swizzled = 0;
  sprite(0, 0, 8, 8);  // the first one again
  EXPECT_EQ(rec.texture_count(), 4);
  EXPECT_EQ(draws().back().state.texture_id, 1);
  // Format 8 lies outside the accepted range, so texture_id gives 0 and the draw goes ahead
  // without a texture.
  texture(8);  // compressed: untextured
  sprite(0, 0, 8, 8);
  EXPECT_EQ(draws().back().state.texture_kind, GL_TEX_NONE);
  EXPECT_EQ(draws().back().state.mode[0], 0);
}

// Fills all 1024 entries in one frame and then refreshes the first, to show that eviction goes by
// last use and not by age of creation.
TEST_F(GlRecord, TheOldestTextureMakesRoomInAFullCache) {
  for (u32 i = 0; i < GL_MAX_TEXTURES; ++i) {  // all used in frame 0
    // 256 bytes is the size of one 8 x 8 texture at 4 bytes a texel, so neighbouring textures do
    // not overlap.
    texture(3, TEXTURE_ADDR + i * 256);
    sprite(0, 0, 8, 8);
  }
  present();
  texture(3, TEXTURE_ADDR);  // texture 1 again in frame 1: now the oldest first one is texture 2
  sprite(0, 0, 8, 8);
  texture(3, TEXTURE_ADDR + GL_MAX_TEXTURES * 256);
  sprite(0, 0, 8, 8);
  // Entries 2 to 1024 tie on frame 0, and the tie goes to the lowest index, which holds id 2.
  EXPECT_TRUE(deletes_texture(now(), 2));
  EXPECT_FALSE(deletes_texture(now(), 1));
  EXPECT_EQ(rec.texture_count(), GL_MAX_TEXTURES);
  EXPECT_EQ(uploads(now(), GL_MAX_TEXTURES + 1), 1);
}

// The content hash written out a second way: bytes assembled into little-endian words by hand,
// the lanes kept apart.
u64 reference_hash(const std::vector<u8>& b) {
  const u64 P = 1099511628211ull;  // 0x100000001B3
  u64 l1 = 0x9E3779B97F4A7C15ull, l2 = 0xC2B2AE3D27D4EB4Full, l3 = 0x165667B19E3779F9ull, l4 = 0x27D4EB2F165667C5ull;
  auto word = [&](std::size_t at) {
    u64 w = 0;
    // Starting from byte 7 leaves byte 0 in the lowest bits, the value a little-endian machine
    // gets by copying the eight bytes.
    for (int i = 7; i >= 0; --i) w = w << 8 | b[at + static_cast<std::size_t>(i)];
    return w;
  };
  auto step = [&](u64& lane, u64 w) {
    lane = (lane ^ w) * P;
    lane = lane ^ (lane >> 29);
  };
  std::size_t at = 0;
  for (; at + 32 <= b.size(); at += 32) {
    step(l1, word(at));
    step(l2, word(at + 8));
    step(l3, word(at + 16));
    step(l4, word(at + 24));
  }
  // The nested fold of the real function, unrolled from the innermost lane outwards.
  u64 h = l3 ^ (l4 << 1);
  h = l2 ^ (h << 1);
  h = l1 ^ (h << 1);
  h ^= b.size();
  for (; at < b.size(); ++at) h = (h ^ b[at]) * P;
  return h;
}

TEST(GlContentHash, MatchesAnIndependentImplementation) {
  // The lengths sit around the 32-byte block border: no input, a tail alone, whole blocks, and
  // blocks with a tail. 4099 is 128 blocks and three tail bytes.
  for (std::size_t n : {0u, 1u, 7u, 31u, 32u, 33u, 63u, 64u, 100u, 1024u, 4099u}) {
    SCOPED_TRACE(n);
    std::vector<u8> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<u8>(i * 131 + 7);
    EXPECT_EQ(gl_content_hash(b.data(), n), reference_hash(b));
  }
  // Fixed vectors: the length alone moves the empty hash, one changed byte moves every hash.
  const std::vector<u8> empty;
  // With length 0 neither loop reads a byte, so a null pointer is acceptable and the result is the
  // four starting lanes folded together.
  EXPECT_EQ(gl_content_hash(nullptr, 0),
            0x9E3779B97F4A7C15ull ^ ((0xC2B2AE3D27D4EB4Full ^ ((0x165667B19E3779F9ull ^ (0x27D4EB2F165667C5ull << 1)) << 1)) << 1));
  // 96 bytes are three whole blocks, so byte 95 falls into the last lane of the last block and not
  // into the tail loop.
  std::vector<u8> a(96, 0x5A), b = a;
  b[95] ^= 1;
  EXPECT_NE(gl_content_hash(a.data(), a.size()), gl_content_hash(b.data(), b.size()));
}

// Present either names a known target by id or carries a copy of guest memory, and in some cases
// neither.
TEST_F(GlRecord, PresentNamesTheTargetOrCarriesTheGuestPicture) {
  sprite(0, 0, 10, 10);
  present();
  ASSERT_EQ(handed.size(), 1u);
  const auto shown = handed[0].back().as<gl_cmd_present>();
  EXPECT_EQ(shown.id, 1);
  EXPECT_EQ(shown.image, nullptr);
  // The recorder has switched to its second frame, which starts empty.
  EXPECT_EQ(rec.current_index(), 1);
  EXPECT_EQ(rec.current().command_size, 0u);
  // A framebuffer no draw went to: the picture from guest memory, alpha forced opaque.
  psp_store_u16(0x04100000 + (5 * 512 + 3) * 2, 0x001F);  // red, RGB565
  psp_store_u16(0x04100000 + 4 * 2, 0x7C00);              // blue, RGBA5551 with alpha 0
  // The address is the uncached mirror of the one just written; it folds to 0x04100000 before
  // memory is read.
  rec.present(0x44100000, 512, 0);
  EXPECT_EQ(handed[1].back().as<gl_cmd_present>().id, -1);
  ASSERT_EQ(image.size(), 480u * 272);
  EXPECT_EQ(image[5 * 480 + 3], 0xFF0000FFu);
  // A zero pixel still comes out opaque, because the alpha byte is forced to 0xFF whatever the
  // guest stored.
  EXPECT_EQ(image[0], 0xFF000000u);
  image.clear();
  rec.present(0x04100000, 512, 1);
  // The same memory read as format 1: the stored alpha bit is 0, yet the blue pixel is opaque.
  EXPECT_EQ(image[4], 0xFFFF0000u);
  image.clear();
  rec.present(0x04100000, 0, 1);  // no stride: black
  // 256 bytes before the end of the mapped range, a picture of 512 x 272 x 4 bytes cannot be
  // translated, so the present carries no image.
  rec.present(0x0A000000 - 0x100, 512, 3);  // unmapped span
  EXPECT_TRUE(image.empty());
  EXPECT_EQ(handed.back().back().as<gl_cmd_present>().image, nullptr);
  EXPECT_EQ(rec.frame_number(), 5u);
}

// Checks each step of the transform with positions chosen to land on round values, then the vertex
// order of fans and strips.
TEST_F(GlRecord, VerticesGoToClipSpace) {
  s.shade_mode = 0;  // flat: the triangle's last colour
  const render_vertex tri[3] = {vtx(0, 0, 0xFF0000FF, 0, 0, 0, 0.5f), vtx(256, 0, 0xFF00FF00, 8, 0, 65535, 0.5f),
                                vtx(0, 136, 0xFFFF0000, 0, 8, 32767.5f, 0)};
  texture();
  rec.draw(GE_PRIM_TRIANGLES, tri, 3, s);
  const gl_vertex* v = vertices();
  EXPECT_FLOAT_EQ(v[0].w, 2.0f);                    // 1 / q
  EXPECT_FLOAT_EQ(v[0].x, (0.5f / 512 * 2 - 1) * 2);  // half a pixel on: OpenGL samples pixel centres
  // (256.5 / 512 x 2 - 1) x 2: the screen half cancels the - 1 and leaves just the half pixel,
  // multiplied by w = 2.
  EXPECT_FLOAT_EQ(v[1].x, 0.5f / 512 * 2 * 2);         // 256 of 512: the middle, and half a pixel
  EXPECT_FLOAT_EQ(v[1].z, 2.0f);                    // depth 65535: 1 * w
  EXPECT_FLOAT_EQ(v[1].u, (8 + GL_TEXEL_BIAS) / 8);  // 8 of 8 texels
  EXPECT_FLOAT_EQ(v[2].w, 1.0f);                    // q 0
  EXPECT_NEAR(v[2].y, 0.5f / 272 * 2, 1e-6);       // 136 of 272, no flip
  EXPECT_NEAR(v[2].z, 0.0f, 1e-6);
  // The first two vertices have no blue of their own, so 0xFF in byte 2 shows that the third
  // vertex's colour was spread over the triangle.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i].color[2], 0xFF);  // all blue, the last colour
  s.shade_mode = 1;
  s.tex_enable = 0;
  // The colours 1 to 4 serve as vertex numbers, so the low colour byte tells which input vertex
  // each output came from.
  const render_vertex fan[4] = {vtx(0, 0, 1), vtx(10, 0, 2), vtx(10, 10, 3), vtx(0, 10, 4)};
  rec.draw(GE_PRIM_TRIANGLE_FAN, fan, 4, s);
  rec.draw(GE_PRIM_TRIANGLE_STRIP, fan, 4, s);
  // Fetched again because the two draws may have moved the buffer; the + 3 skips the first
  // triangle.
  const gl_vertex* w = vertices() + 3;
  const u8 ORDER[12] = {1, 2, 3, 1, 3, 4, 1, 2, 3, 2, 3, 4};  // fan (0,k-1,k), strip (k-2,k-1,k)
  for (int i = 0; i < 12; ++i) EXPECT_EQ(w[i].color[0], ORDER[i]) << i;
  // An untextured draw writes plain 0, without the texel bias.
  EXPECT_EQ(w[0].u, 0.0f);
}

TEST_F(GlRecord, AtScaleNTheShiftIsHalfAScaledPixel) {
  // A sprite from guest column 10 covers window columns 10n onwards: its edge sits half a window
  // pixel before the first window pixel's centre, at every scale.
  for (int scale : {1, 2, 3, 9}) {
    // At scale 3 the shift is 1/6 of a guest pixel, so column 10 becomes (10 + 1/6) x 3 = 30.5 in
    // window pixels.
    SCOPED_TRACE(scale);
    gl_recorder r(nullptr, nullptr);
    r.start(scale);
    r.set_target(FB_ADDR, 512, 3);
    const render_vertex v[2] = {vtx(10, 20), vtx(30, 40)};
    r.draw(GE_PRIM_SPRITES, v, 2, s);
    const gl_vertex* o = reinterpret_cast<const gl_vertex*>(r.current().vertices);
    // Undoes the clip-space mapping; w is 1 for sprites, so no divide is needed.
    const f32 window_x = (o[0].x + 1) / 2 * 512 * static_cast<f32>(scale);
    const f32 window_y = (o[0].y + 1) / 2 * 272 * static_cast<f32>(scale);
    EXPECT_NEAR(window_x, 10.0f * static_cast<f32>(scale) + 0.5f, 1e-3);
    EXPECT_NEAR(window_y, 20.0f * static_cast<f32>(scale) + 0.5f, 1e-3);
  }
}

TEST_F(GlRecord, SpritesBecomeTwoTrianglesWithTheSecondVertexAttributes) {
  texture();
  // The integer positions are 0 and the floats are not, which shows that the floats are used. The
  // first vertex's depth, colour and fog differ from the second's, so taking them from the wrong
  // one would show, and the q of 0.5 must have no effect.
  const render_vertex v[2] = {{0, 0, 0x11111111, 1, 2, 100, 0.5f, 0.25f, 10.5f, 20.5f},
                              {0, 0, 0x22222222, 5, 6, 65535, 0.5f, 0.75f, 266.5f, 156.5f}};
  rec.draw(GE_PRIM_SPRITES, v, 2, s);
  const gl_vertex* o = vertices();
  const struct {
    f32 x, y, u, v;
  } CORNERS[6] = {{10.5f, 20.5f, 1, 2},  {266.5f, 20.5f, 5, 2}, {10.5f, 156.5f, 1, 6},
                  {266.5f, 20.5f, 5, 2}, {266.5f, 156.5f, 5, 6}, {10.5f, 156.5f, 1, 6}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(o[i].x, (CORNERS[i].x + 0.5f) / 512 * 2 - 1);
    EXPECT_FLOAT_EQ(o[i].y, (CORNERS[i].y + 0.5f) / 272 * 2 - 1);
    EXPECT_FLOAT_EQ(o[i].u, (CORNERS[i].u + GL_TEXEL_BIAS) / 8);
    EXPECT_FLOAT_EQ(o[i].v, (CORNERS[i].v + GL_TEXEL_BIAS) / 8);
    EXPECT_FLOAT_EQ(o[i].w, 1.0f);  // sprites carry no perspective
    EXPECT_FLOAT_EQ(o[i].z, 1.0f);
    EXPECT_FLOAT_EQ(o[i].fog, 0.75f);
    EXPECT_EQ(o[i].color[0], 0x22);
  }
}

// Each case alters a copy of the fixture's state, draws one sprite and checks the recorded state.
TEST_F(GlRecord, DrawStateMapsTheGeState) {
  struct Case {
    const char* what;
    void (*set)(ge_render_state&);
    void (*check)(const gl_draw_state&);
  };
  const Case CASES[] = {
      {"clear colour and depth",
       [](ge_render_state& r) { r.clear_mode = 1, r.clear_color = 1, r.clear_alpha = 0, r.depth_clear = 1, r.tex_enable = 1; },
       [](const gl_draw_state& d) {
         // Texturing is enabled in this case, yet clear mode wins: no other mode bit is set. The
         // mask sum of 3 means that the colour channels are on and alpha is off.
         EXPECT_EQ(d.mode[0], GL_MODE_CLEAR);
         EXPECT_EQ(d.color_mask[0] + d.color_mask[1] + d.color_mask[2] + d.color_mask[3], 3u);
         EXPECT_EQ(d.depth_func, glv::ALWAYS);
         EXPECT_EQ(d.depth_write, 1u);
         EXPECT_EQ(d.texture_kind, GL_TEX_NONE);
       }},
      {"clear alpha only",
       [](ge_render_state& r) { r.clear_mode = 1, r.clear_color = 0, r.clear_alpha = 1; },
       [](const gl_draw_state& d) {
         EXPECT_EQ(d.color_mask[0], 0u);
         EXPECT_EQ(d.color_mask[3], 1u);
         EXPECT_EQ(d.depth_test, 0u);
       }},
      {"depth test needs a depth stride",
       [](ge_render_state& r) { r.depth_test_enable = 1, r.depth_stride = 0, r.depth_func = 4; },
       [](const gl_draw_state& d) { EXPECT_EQ(d.depth_test, 0u); }},
      {"depth function and write",
       [](ge_render_state& r) { r.depth_test_enable = 1, r.depth_stride = 512, r.depth_func = 7, r.depth_write = 1; },
       [](const gl_draw_state& d) {
         EXPECT_EQ(d.depth_test, 1u);
         EXPECT_EQ(d.depth_func, glv::GEQUAL);
         EXPECT_EQ(d.depth_write, 1u);
       }},
      {"fog and alpha test",
       [](ge_render_state& r) {
         r.fog_enable = 1, r.fog_color = 0xFF0000FF, r.alpha_test_enable = 1, r.alpha_test_func = 6, r.alpha_ref = 0x80,
         r.alpha_mask = 0xF0;
       },
       [](const gl_draw_state& d) {
         EXPECT_EQ(d.mode[0], GL_MODE_FOG | GL_MODE_ALPHA_TEST);
         EXPECT_FLOAT_EQ(d.fog[0], 1.0f);
         EXPECT_FLOAT_EQ(d.fog[2], 0.0f);
         EXPECT_EQ(d.mode[2], 6);
         // Alpha mask 0xF0 in the high byte, reference 0x80 in the low byte.
         EXPECT_EQ(d.mode[3], 0xF080);
       }},
      {"blend with the destination colour",
       [](ge_render_state& r) { r.blend_enable = 1, r.blend_src = 0, r.blend_dst = 1, r.blend_eq = 2; },
       [](const gl_draw_state& d) {
         EXPECT_EQ(d.blend_src, glv::DST_COLOR);
         EXPECT_EQ(d.blend_dst, glv::ONE_MINUS_SRC_COLOR);
         EXPECT_EQ(d.blend_eq, glv::FUNC_REVERSE_SUBTRACT);
       }},
      {"alpha factors, doubled modes alike",
       [](ge_render_state& r) { r.blend_enable = 1, r.blend_src = 6, r.blend_dst = 9, r.blend_eq = 5; },
       [](const gl_draw_state& d) {
         // Source 6 and destination 9 give the plain factors, the same as 2 and 5 would.
         EXPECT_EQ(d.blend_src, glv::SRC_ALPHA);
         EXPECT_EQ(d.blend_dst, glv::ONE_MINUS_DST_ALPHA);
         EXPECT_EQ(d.blend_eq, glv::FUNC_ADD);  // absolute difference
       }},
      {"fixed white and black",
       [](ge_render_state& r) { r.blend_enable = 1, r.blend_src = 10, r.blend_dst = 10, r.blend_fix_a = 0xFFFFFF, r.blend_fix_b = 0; },
       [](const gl_draw_state& d) {
         EXPECT_EQ(d.blend_src, glv::ONE);
         EXPECT_EQ(d.blend_dst, glv::ZERO);
         // White and black map to ONE and ZERO, so the blend colour is never filled in and its
         // alpha stays 0.
         EXPECT_FLOAT_EQ(d.blend_color[3], 0.0f);
       }},
      {"fixed colour and its complement",
       [](ge_render_state& r) { r.blend_enable = 1, r.blend_src = 10, r.blend_dst = 10, r.blend_fix_a = 0x336699, r.blend_fix_b = 0xCC9966; },
       [](const gl_draw_state& d) {
         // 0x336699 and 0xCC9966 add up to 0xFFFFFF, so one constant colour serves both sides. Its
         // low byte, 0x99, is red.
         EXPECT_EQ(d.blend_src, glv::CONSTANT_COLOR);
         EXPECT_EQ(d.blend_dst, glv::ONE_MINUS_CONSTANT_COLOR);
         EXPECT_FLOAT_EQ(d.blend_color[0], 0x99 / 255.0f);
         EXPECT_FLOAT_EQ(d.blend_color[2], 0x33 / 255.0f);
         EXPECT_FLOAT_EQ(d.blend_color[3], 1.0f);
       }},
      {"fixed B on its own",
       [](ge_render_state& r) { r.blend_enable = 1, r.blend_src = 2, r.blend_dst = 10, r.blend_fix_b = 0x000080; },
       [](const gl_draw_state& d) {
         // The source side uses an alpha factor here, which leaves the blend colour free to hold
         // B.
         EXPECT_EQ(d.blend_dst, glv::CONSTANT_COLOR);
         EXPECT_FLOAT_EQ(d.blend_color[0], 128 / 255.0f);
       }},
      {"two different fixed colours share A",
       [](ge_render_state& r) { r.blend_enable = 1, r.blend_src = 10, r.blend_dst = 10, r.blend_fix_a = 0x102030, r.blend_fix_b = 0x405060; },
       [](const gl_draw_state& d) {
         // 0x405060 is neither A nor its complement 0xEFDFCF, so both sides use A, whose low byte
         // is 0x30.
         EXPECT_EQ(d.blend_dst, glv::CONSTANT_COLOR);
         EXPECT_FLOAT_EQ(d.blend_color[0], 0x30 / 255.0f);
       }},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so settings do not carry over to the next one.
    ge_render_state r = s;
    c.set(r);
    const render_vertex v[2] = {vtx(0, 0), vtx(5, 5)};
    rec.draw(GE_PRIM_SPRITES, v, 2, r);
    // The last draw record is the right one even if this sprite was merged into it, since merging
    // requires equal state.
    c.check(draws().back().state);
  }
}

// The two filters and the two wraps are given different values, so a mix-up between minify and
// magnify or between s and t would fail.
TEST_F(GlRecord, TexturedStateCarriesFunctionFiltersAndWraps) {
  texture();
  s.tex_alpha = 1, s.tex_double = 1, s.tex_func = 2, s.tex_env_color = 0x00FF00, s.tex_mag_linear = 1, s.tex_clamp_v = 1;
  sprite(0, 0, 8, 8);
  const gl_draw_state d = draws().back().state;
  EXPECT_EQ(d.mode[0], GL_MODE_TEXTURE | GL_MODE_TEXTURE_ALPHA | GL_MODE_DOUBLE);
  EXPECT_EQ(d.mode[1], 2);
  EXPECT_EQ(d.min_filter, glv::NEAREST);
  EXPECT_EQ(d.mag_filter, glv::LINEAR);
  EXPECT_EQ(d.wrap_s, glv::REPEAT);
  EXPECT_EQ(d.wrap_t, glv::CLAMP_TO_EDGE);
  // 0x00FF00 has its set byte in the middle, which is green, index 1.
  EXPECT_FLOAT_EQ(d.env[1], 1.0f);
  EXPECT_EQ(d.scissor[2], 480);
  EXPECT_EQ(d.scissor[3], 272);
}

}  // namespace
