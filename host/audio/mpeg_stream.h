// The MPEG library's host-side stream record and the routines its two halves share (the
// firmware set-up and demultiplexer in mpeg.cpp, decoding in mpeg_decode.cpp). Internal to
// host/audio; only the CPU token holder touches a record.
#pragma once

#include <bitset>
#include <cstdio>
#include <memory>

#include "host/audio/mpeg.h"

struct mpeg_stream {
  u32 in_use = 0;
  u32 handle = 0;        // data area + 48, the value in the game's handle word
  u32 ring = 0;          // the ring record given at creation
  u32 tied_ring = 0;     // the ring a put or a free-packets query tied to this stream
  s32 parsed = 0;
  u32 stream_size = 0;
  u32 frame_count = 0;
  u32 pending = 0;       // host-buffer bytes the video side has not consumed
  u64 bytes_put = 0;     // through the ring since creation, header included
  u32 video_frames = 0, audio_frames = 0;
  u32 bytes_per_frame = 0;
  s32 es_buffer[2] = {};
  u32 stream_offset = 0;
  // Whether the game's first put began with the PSMF header. A game that seeks its file to the
  // stream offset first puts the stream alone: then the stream starts at the buffer's front and
  // is all in after stream_size bytes, not stream_offset + stream_size.
  bool header_put = true;
  s32 pixel_mode = 3;
  s32 frame_width = 0;

  // The movie as put so far (less what compaction dropped).
  std::unique_ptr<u8[]> buffer;
  u64 fill = 0, capacity = 0;
  u64 video_pos = 0;
  std::unique_ptr<platform::video_decoder> video;
  bool video_unavailable = false, video_flushed = false, video_ended = false;

  u64 audio_pos = 0;
  std::unique_ptr<u8[]> assembly;  // ATRAC3plus bytes awaiting a whole frame
  u64 assembly_length = 0, assembly_capacity = 0;
  std::unique_ptr<platform::audio_decoder> audio;
  bool audio_unavailable = false;

  u64 first_video_pts = 0, first_audio_pts = 0;
  bool video_pts_seen = false, audio_pts_seen = false;
  bool synchronised = false;
  s32 audio_drop = 0;

  bool video_pes_traced = false;
  std::bitset<256> audio_pes_traced;  // by sub-stream id
};

// The next payload of one kind: data null when more must be put first; length 0 with data
// non-null at the end of the stream.
struct mpeg_payload {
  const u8* data;
  u64 length;
};
enum class mpeg_track { video, audio };
mpeg_payload mpeg_demux_next(mpeg_stream& s, mpeg_track track);

// Where the stream's first byte lies in what was put: past the header, or at the front.
inline u32 mpeg_stream_start(const mpeg_stream& s) { return s.header_put ? s.stream_offset : 0; }

void mpeg_stream_release(mpeg_stream& s);
bool mpeg_has_data(const mpeg_stream& s);
bool mpeg_avc_exhausted(const mpeg_stream& s);
// Ring +12 from the pending bytes, when a ring is tied to the stream.
void mpeg_update_ring_waiting(const mpeg_stream& s);
// The ring a decode call looks at: the tied one, else the one given at creation (0: none).
u32 mpeg_ring_of(const mpeg_stream& s);

// The record whose handle value is in the word at `handle_address`, or null.
mpeg_stream* mpeg_find(u32 handle_address);

// Decoding state shared by the process (read at mpeg_register).
struct mpeg_settings {
  bool trace = false;          // SKQL_TRACE_MPEG
  std::string dump_path;       // SKQL_DUMP_MPEG ("" : none)
  double sync_ms = 1250.0;     // SKQL_MOVIE_SYNC_MS
};
const mpeg_settings& mpeg_current_settings();
mpeg_video_factory mpeg_video_maker();
mpeg_audio_factory mpeg_audio_maker();
const mpeg_host_hooks& mpeg_hooks();
// The stream side's part of mpeg_register: clears the records and the stream-id counter and
// reads the settings again.
void mpeg_demux_reset();
// Decode-side state that lives for the run: trace counters and the dump file.
void mpeg_decode_reset();
