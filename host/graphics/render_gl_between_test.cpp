// In-between frames without OpenGL or a clock: the interval estimate, the previous frame's draw
// list, and which draws the blend moves halfway (and how).
#include "host/graphics/render_gl_between.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// A recorded frame built record by record.
struct frame_builder {
  gl_frame f{};
  frame_builder() = default;
  frame_builder(const frame_builder&) = delete;
  frame_builder& operator=(const frame_builder&) = delete;
  ~frame_builder() { gl_frame_free(&f); }

  u8* append(u32 type, std::size_t bytes) {
    const u32 size = gl_record_size(bytes);
    gl_buffer_reserve(&f.commands, &f.command_capacity, f.command_size, size);
    u8* at = f.commands + f.command_size;
    std::memset(at, 0, size);
    const gl_command head{type, size};
    std::memcpy(at, &head, sizeof head);
    f.command_size += size;
    return at;
  }
  void bind(s32 id) { reinterpret_cast<gl_cmd_id*>(append(GL_CMD_BIND_TARGET, sizeof(gl_cmd_id)))->id = id; }
  void draw(const gl_draw_state& state, std::initializer_list<gl_vertex> v) {
    auto* d = reinterpret_cast<gl_cmd_draw*>(append(GL_CMD_DRAW, sizeof(gl_cmd_draw)));
    d->state = state;
    d->first = static_cast<u32>(f.vertex_size / sizeof(gl_vertex));
    d->count = static_cast<u32>(v.size());
    gl_buffer_reserve(&f.vertices, &f.vertex_capacity, f.vertex_size, v.size() * sizeof(gl_vertex));
    std::memcpy(f.vertices + f.vertex_size, v.begin(), v.size() * sizeof(gl_vertex));
    f.vertex_size += v.size() * sizeof(gl_vertex);
  }
  std::vector<u8> vertices() const { return {f.vertices, f.vertices + f.vertex_size}; }
};

gl_vertex at(f32 x, f32 y, f32 u = 0, f32 v = 0, f32 w = 1, u8 red = 0) {
  return {x, y, 0.5f, w, {red, 0, 0, 255}, u, v, 1.0f};
}

gl_draw_state state(s32 texture_id = 0) {
  gl_draw_state s{};
  s.texture_kind = texture_id ? GL_TEX_CACHED : GL_TEX_NONE;
  s.texture_id = texture_id;
  return s;
}

// The blend of `current` against `previous`, with the blended vertices.
struct blended {
  gl_blend_count n;
  std::vector<gl_vertex> v;
};
blended blend(const frame_builder& previous, const frame_builder& current) {
  std::vector<gl_prev_draw> list;
  gl_draw_list(previous.f, &list);
  std::vector<u8> out;
  blended b{gl_blend_frame(current.f, list, previous.vertices(), &out), {}};
  b.v.resize(out.size() / sizeof(gl_vertex));
  if (!out.empty()) std::memcpy(b.v.data(), out.data(), out.size());
  return b;
}

TEST(GlBetween, OnlyIntervalsOf20To50MsMoveTheEstimateByAnEighth) {
  const struct {
    u64 since_us, expect;
  } CASES[] = {
      {16000, 33367},                           // a 60 fps game: unchanged
      {16667, 33367},  {19999, 33367},
      {20000, (20000 + 7 * 33367) / 8},         // 31,696
      {33000, (33000 + 7 * 33367) / 8},         // 33,321
      {50000, (50000 + 7 * 33367) / 8},         // 35,446
      {50001, 33367},  {70000, 33367}, {0, 33367},
  };
  for (const auto& c : CASES) EXPECT_EQ(gl_next_interval(GL_FIRST_INTERVAL_US, c.since_us), c.expect) << c.since_us;
  // A 60 fps game presenting every 16 or 17 ms for ten seconds leaves it where it started.
  u64 interval = GL_FIRST_INTERVAL_US;
  for (int i = 0; i < 600; ++i) interval = gl_next_interval(interval, i % 3 ? 16000 : 17000);
  EXPECT_EQ(interval, GL_FIRST_INTERVAL_US);
  // 30 fps presents draw it towards 33,333.
  for (int i = 0; i < 100; ++i) interval = gl_next_interval(interval, 33333);
  EXPECT_LE(interval, 33340u);
  EXPECT_GE(interval, 33333u);
}

TEST(GlBetween, TheDrawListTakesTheTargetBoundBeforeEachDraw) {
  frame_builder f;
  f.draw(state(), {at(0, 0)});  // before any bind
  f.bind(3);
  f.draw(state(1), {at(0, 0), at(1, 1)});
  f.draw(state(2), {at(0, 0)});
  f.bind(5);
  f.draw(state(), {at(0, 0), at(0, 0), at(0, 0)});
  std::vector<gl_prev_draw> list(7);  // emptied first
  gl_draw_list(f.f, &list);
  ASSERT_EQ(list.size(), 4u);
  const s32 targets[4] = {-1, 3, 3, 5};
  const u32 firsts[4] = {0, 1, 3, 4}, counts[4] = {1, 2, 1, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].target, targets[i]) << i;
    EXPECT_EQ(list[i].first, firsts[i]) << i;
    EXPECT_EQ(list[i].count, counts[i]) << i;
  }
  EXPECT_EQ(list[1].state.texture_id, 1);
}

TEST(GlBetween, AMatchingDrawMovesHalfwayAndAScrollingTextureKeepsItsCoordinates) {
  // Previous vertex (0.2, 0.4), uv (0.5, 0.5); the current one moved by (0.1, -0.2) and its
  // texture coordinates by (du, dv).
  const struct {
    f32 du, dv;
    bool uv_averaged;
  } CASES[] = {
      {0.05f, 0.0f, true}, {0.0f, -0.09375f, true}, {0.09375f, 0.09375f, true},
      {0.2f, 0.0f, false},  // a texture scroll with a u step of 0.2
      {0.0f, 0.2f, false},  {-0.125f, 0.0f, false}, {0.0f, 0.125f, false}, {0.0f, -0.125f, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.du << " " << c.dv);
    frame_builder prev, cur;
    prev.bind(1);
    gl_vertex p = at(0.2f, 0.4f, 0.5f, 0.5f, 1.0f, 10);
    p.z = 0.1f, p.fog = 0.0f;
    prev.draw(state(4), {p});
    cur.bind(1);
    gl_vertex q = at(0.3f, 0.2f, 0.5f + c.du, 0.5f + c.dv, 3.0f, 90);
    q.z = 0.3f, q.fog = 1.0f;
    cur.draw(state(4), {q});
    const blended b = blend(prev, cur);
    EXPECT_EQ(b.n.total, 1u);
    EXPECT_EQ(b.n.matched, 0u) << "w 1 against 3: x / w 0.2 against 0.1, y / w 0.4 against 0.067";
    // Equal w: the means.
    frame_builder cur1;
    cur1.bind(1);
    q.w = 1.0f;
    cur1.draw(state(4), {q});
    const blended m = blend(prev, cur1);
    EXPECT_EQ(m.n.matched, 1u);
    ASSERT_EQ(m.v.size(), 1u);
    EXPECT_FLOAT_EQ(m.v[0].x, 0.25f);
    EXPECT_FLOAT_EQ(m.v[0].y, 0.3f);
    EXPECT_FLOAT_EQ(m.v[0].z, 0.2f);
    EXPECT_FLOAT_EQ(m.v[0].w, 1.0f);
    EXPECT_FLOAT_EQ(m.v[0].fog, 0.5f);
    EXPECT_EQ(m.v[0].color[0], 90);  // the current colour
    EXPECT_FLOAT_EQ(m.v[0].u, c.uv_averaged ? 0.5f + c.du / 2 : 0.5f + c.du);
    EXPECT_FLOAT_EQ(m.v[0].v, c.uv_averaged ? 0.5f + c.dv / 2 : 0.5f + c.dv);
  }
}

TEST(GlBetween, PositionsCompareAfterTheDivisionByWAndUpToAQuarter) {
  const struct {
    gl_vertex prev, cur;
    bool moves;
  } CASES[] = {
      {at(0.0f, 0.0f), at(0.25f, -0.25f), true},               // a quarter: still close
      {at(0.0f, 0.0f), at(0.26f, 0.0f), false},                // an eighth of the target and more
      {at(0.0f, 0.0f), at(0.0f, -0.26f), false},
      {at(-0.26f, 0.0f), at(0.0f, 0.0f), false},
      {at(0.0f, 0.26f), at(0.0f, 0.0f), false},
      {at(1.0f, 2.0f, 0, 0, 4.0f), at(0.5f, 0.5f, 0, 0, 1.0f), true},  // 0.25, 0.5 against 0.5, 0.5
      {at(1.0f, 0.0f, 0, 0, 2.0f), at(1.0f, 0.0f, 0, 0, 1.0f), false},  // 0.5 against 1
      {at(0.1f, 0.0f, 0, 0, 0.0f), at(0.3f, 0.0f, 0, 0, 0.0f), true},   // w 0: not divided
      {at(0.1f, 0.0f, 0, 0, 0.0f), at(0.4f, 0.0f, 0, 0, 0.0f), false},
      {at(0.0f, 0.0f, 0, 0, 1.0f), at(0.0f, 0.0f, 0, 0, -1.0f), false},  // w on either side of 0
      {at(0.0f, 0.0f, 0, 0, -2.0f), at(0.0f, 0.0f, 0, 0, -1.0f), true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.prev.x << "," << c.prev.y << " w " << c.prev.w << " -> " << c.cur.x << ","
                                    << c.cur.y << " w " << c.cur.w);
    frame_builder prev, cur;
    prev.bind(1);
    prev.draw(state(), {at(0, 0), c.prev});
    cur.bind(1);
    cur.draw(state(), {at(0, 0), c.cur});
    const blended b = blend(prev, cur);
    EXPECT_EQ(b.n.total, 2u);
    EXPECT_EQ(b.n.matched, c.moves ? 2u : 0u);
    // Not moved: the current vertices as they are.
    EXPECT_FLOAT_EQ(b.v[1].x, c.moves ? (c.prev.x + c.cur.x) / 2 : c.cur.x);
  }
}

TEST(GlBetween, OnlyADrawOfTheSameTargetCountAndStateIsFoundAgain) {
  frame_builder prev;
  prev.bind(1);
  prev.draw(state(1), {at(0, 0), at(0, 0)});
  prev.bind(2);
  prev.draw(state(2), {at(0, 0), at(0, 0), at(0, 0)});
  const struct {
    s32 target, texture;
    int count;
    bool found;
  } CASES[] = {
      {1, 1, 2, true}, {2, 2, 3, true}, {2, 1, 2, false}, {1, 2, 3, false}, {1, 1, 3, false}, {2, 2, 2, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.texture << " " << c.count);
    frame_builder cur;
    cur.bind(c.target);
    if (c.count == 2) cur.draw(state(c.texture), {at(0.1f, 0), at(0.1f, 0)});
    if (c.count == 3) cur.draw(state(c.texture), {at(0.1f, 0), at(0.1f, 0), at(0.1f, 0)});
    const blended b = blend(prev, cur);
    EXPECT_EQ(b.n.total, static_cast<u64>(c.count));
    EXPECT_EQ(b.n.matched, c.found ? b.n.total : 0u);
    EXPECT_FLOAT_EQ(b.v[0].x, c.found ? 0.05f : 0.1f);
  }
  // A draw before any bind matches one before any bind.
  frame_builder unbound_prev, unbound;
  unbound_prev.draw(state(), {at(0, 0)});
  unbound.draw(state(), {at(0.2f, 0)});
  EXPECT_EQ(blend(unbound_prev, unbound).n.matched, 1u);
  // A frame without draws matches nothing and counts nothing.
  frame_builder empty;
  empty.bind(1);
  const blended none = blend(prev, empty);
  EXPECT_EQ(none.n.total, 0u);
  EXPECT_TRUE(none.v.empty());
}

TEST(GlBetween, TheSearchGoesOnPastEachMatchOverAtMost64Entries) {
  // Previous: `filler` draws of another state, then two of state 7 at x = 0 and x = 0.2.
  for (int filler : {0, 62, 63, 64}) {
    SCOPED_TRACE(filler);
    frame_builder prev, cur;
    prev.bind(1);
    for (int i = 0; i < filler; ++i) prev.draw(state(99), {at(0, 0)});
    prev.draw(state(7), {at(0.0f, 0)});
    prev.draw(state(7), {at(0.2f, 0)});
    cur.bind(1);
    cur.draw(state(7), {at(0.1f, 0)});
    cur.draw(state(7), {at(0.1f, 0)});
    const blended b = blend(prev, cur);
    if (filler < 64) {
      // The first current draw takes the first previous one, the second the next.
      EXPECT_EQ(b.n.matched, 2u);
      EXPECT_FLOAT_EQ(b.v[0].x, 0.05f);
      EXPECT_FLOAT_EQ(b.v[1].x, 0.15f);
    } else {
      // Entry 64 lies beyond the first search; the second search starts where the first did.
      EXPECT_EQ(b.n.matched, 0u);
    }
  }
  // A draw found but not close still moves the search past it.
  frame_builder prev, cur;
  prev.bind(1);
  prev.draw(state(7), {at(0.9f, 0)});
  prev.draw(state(7), {at(0.0f, 0)});
  cur.bind(1);
  cur.draw(state(7), {at(0.1f, 0)});
  cur.draw(state(7), {at(0.1f, 0)});
  const blended b = blend(prev, cur);
  EXPECT_EQ(b.n.matched, 1u);
  EXPECT_FLOAT_EQ(b.v[0].x, 0.1f);
  EXPECT_FLOAT_EQ(b.v[1].x, 0.05f);
}

TEST(GlBetween, APreviousDrawBeyondThePreviousVerticesIsNotUsed) {
  frame_builder prev, cur;
  prev.bind(1);
  prev.draw(state(), {at(0, 0), at(0, 0)});
  cur.bind(1);
  cur.draw(state(), {at(0.1f, 0), at(0.1f, 0)});
  std::vector<gl_prev_draw> list;
  gl_draw_list(prev.f, &list);
  std::vector<u8> short_vertices = prev.vertices();
  short_vertices.resize(sizeof(gl_vertex));  // one of the two vertices
  std::vector<u8> out;
  EXPECT_EQ(gl_blend_frame(cur.f, list, short_vertices, &out).matched, 0u);
  EXPECT_EQ(gl_blend_frame(cur.f, list, prev.vertices(), &out).matched, 2u);
}

}  // namespace
