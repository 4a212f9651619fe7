// The firmware's MPEG library ("sceMpeg") for the game's PSMF movies: stream records, the ring
// buffer filled by the game's own callback, the host copy of the movie, the program-stream
// demultiplexer and access units (mpeg.cpp); H.264 pictures converted into guest memory and
// ATRAC3plus sound with the start-of-movie synchronisation (mpeg_decode.cpp). Only the CPU token
// holder calls in; the ring callback runs nested on the same thread.
#pragma once

#include <memory>
#include <string>

#include "host/core/types.h"
#include "host/platform/audio_decoder.h"
#include "host/platform/video_decoder.h"

constexpr int MPEG_STREAMS = 4;
constexpr u32 MPEG_PACKET_BYTES = 2048;
constexpr u32 MPEG_RING_PACKET_MEM = 2152;  // guest bytes the library wants per ring packet
constexpr u32 MPEG_ERROR_NO_MEMORY = 0x80610022;
constexpr u32 MPEG_ERROR_RING_UNMAPPED = 0x80020323;
constexpr u32 MPEG_ERROR_BAD_HEADER = 0x806101FE;
constexpr u32 MPEG_ERROR_NO_AU = 0x80618001;
constexpr u32 MPEG_ERROR_RING_NO_STREAM = 0x80618009;
constexpr u32 MPEG_ERROR_AVC_DECODE = 0x80628002;

// What the MPEG library asks of the display and the GE (libraries beside this one) for its
// traces; unset members are skipped.
struct mpeg_host_hooks {
  void (*display_framebuf)(u32* address, u32* stride, u32* format);
  void (*ge_dump_next_lists)(int lists);
};
void mpeg_set_host_hooks(const mpeg_host_hooks& hooks);

// The decoder makers (tests install fakes); null restores the platform's.
using mpeg_video_factory = std::unique_ptr<platform::video_decoder> (*)(platform::video_open_error* why,
                                                                       std::string* error);
using mpeg_audio_factory = std::unique_ptr<platform::audio_decoder> (*)(const platform::audio_decoder_config&,
                                                                       std::string* error);
void mpeg_set_decoder_factories(mpeg_video_factory video, mpeg_audio_factory audio);

// Clears the four records (and the stream-id counter) and registers the sceMpeg functions;
// SKQL_TRACE_MPEG, SKQL_DUMP_MPEG and SKQL_MOVIE_SYNC_MS are read again.
void mpeg_register();
// Frees every record's decoders and buffers (start-up, tests).
void mpeg_clear();

// The firmware handlers, registered by mpeg_register; declared for tests.
void sceMpegInit();
void sceMpegFinish();
void sceMpegQueryMemSize();
void sceMpegRingbufferQueryMemSize();
void sceMpegRingbufferConstruct();
void sceMpegRingbufferDestruct();
void sceMpegCreate();
void sceMpegDelete();
void sceMpegQueryStreamOffset();
void sceMpegQueryStreamSize();
void sceMpegRegistStream();
void sceMpegUnRegistStream();
void sceMpegFlushAllStream();
void sceMpegMallocAvcEsBuf();
void sceMpegFreeAvcEsBuf();
void sceMpegInitAu();
void sceMpegQueryAtracEsSize();
void sceMpegRingbufferAvailableSize();
void sceMpegRingbufferPut();
void sceMpegGetAvcAu();
void sceMpegGetAtracAu();
void sceMpegAvcDecode();
void sceMpegAvcDecodeStop();
void sceMpegAvcDecodeMode();
void sceMpegAtracDecode();
