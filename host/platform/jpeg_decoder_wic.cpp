// JPEG decoding on Windows through the Windows Imaging Component (WIC). WIC decodes a frame
// whole or not at all, so a failure in the image data keeps no rows. The stream's markers are
// read here for what WIC does not tell: the colour space, where the image ends and what follows it.
#include "host/platform/jpeg_decoder.h"

#include "host/platform/win32_internal.h"

#include <objbase.h>
#include <cstdio>
#include <cstring>
#include <wincodec.h>

namespace platform {
namespace {

// libjpeg's colour space numbers, which the interface reports.
constexpr std::uint32_t JCS_GRAYSCALE = 1, JCS_RGB = 2, JCS_YCBCR = 3, JCS_CMYK = 4, JCS_YCCK = 5;

struct markers {
  bool frame = false;      // a start-of-frame marker was seen
  bool end = false;        // and the end-of-image marker
  std::size_t end_at = 0;  // the byte after the end-of-image marker
  bool damaged = false;    // a marker that cannot stand there (a second start of image, say)
  std::uint32_t width = 0, height = 0;
  int components = 0;
  bool adobe = false;
  int adobe_transform = -1;
  bool jfif = false;
};

// Walks the marker segments, then the entropy-coded data to the end-of-image marker.
markers scan(const std::uint8_t* p, std::size_t size) {
  markers m;
  std::size_t i = 2;
  // The end-of-image marker may be the stream's last two bytes, so a marker is read wherever two
  // bytes are left, and a segment's length only where it fits.
  while (i + 2 <= size) {
    if (p[i] != 0xFF) {
      m.damaged = m.frame;
      return m;
    }
    const std::uint8_t code = p[i + 1];
    if (code == 0xFF) {
      ++i;
      continue;
    }
    if (code == 0xD9) {
      m.end = true;
      m.end_at = i + 2;
      return m;
    }
    // Markers without a length (a start of image, a restart outside a scan) cannot follow here.
    if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
      m.damaged = m.frame;
      return m;
    }
    if (i + 4 > size) return m;
    const std::size_t length = (std::size_t{p[i + 2]} << 8) | p[i + 3];
    if (length < 2 || i + 2 + length > size) return m;
    const std::uint8_t* seg = p + i + 4;
    if ((code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) && length >= 8) {
      m.frame = true;
      m.height = (std::uint32_t{seg[1]} << 8) | seg[2];
      m.width = (std::uint32_t{seg[3]} << 8) | seg[4];
      m.components = seg[5];
    } else if (code == 0xE0 && length >= 7 && std::memcmp(seg, "JFIF", 4) == 0) {
      m.jfif = true;
    } else if (code == 0xEE && length >= 14 && std::memcmp(seg, "Adobe", 5) == 0) {
      m.adobe = true;
      m.adobe_transform = seg[11];
    }
    i += 2 + length;
    if (code == 0xDA) {
      // Entropy-coded data: ends at the first marker that is neither stuffing nor a restart.
      while (i + 1 < size) {
        if (p[i] == 0xFF && p[i + 1] != 0x00 && !(p[i + 1] >= 0xD0 && p[i + 1] <= 0xD7)) break;
        ++i;
      }
    }
  }
  return m;
}

std::uint32_t source_space_of(const markers& m) {
  switch (m.components) {
    case 1: return JCS_GRAYSCALE;
    case 3: return m.jfif || !m.adobe || m.adobe_transform != 0 ? JCS_YCBCR : JCS_RGB;
    case 4: return m.adobe && m.adobe_transform == 2 ? JCS_YCCK : JCS_CMYK;
    default: return 0;
  }
}

template <typename T>
struct com_ptr {
  T* p = nullptr;
  ~com_ptr() {
    if (p) p->Release();
  }
  T** put() { return &p; }
  T* operator->() const { return p; }
};

std::string hresult_text(const char* what, HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  return std::string(what) + " (" + code + ")";
}

}  // namespace

jpeg_status jpeg_decode(const std::uint8_t* data, std::size_t size, jpeg_image& image, std::string& reason) {
  image = jpeg_image{};
  reason.clear();
  if (size == 0) {
    reason = "empty JPEG stream";
    return jpeg_status::truncated;
  }
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) {
    reason = "Not a JPEG file: starts with 0x" + std::to_string(data[0]) + " 0x" + std::to_string(size > 1 ? data[1] : 0);
    return jpeg_status::bad_header;
  }
  const markers m = scan(data, size);
  if (!m.frame) {
    reason = "JPEG stream ends inside its headers";
    return jpeg_status::truncated;
  }
  // The header's sizes stand even when WIC refuses the stream: it refuses a cut or damaged
  // frame before telling them.
  image.width = m.width;
  image.height = m.height;
  image.source_space = source_space_of(m);
  image.components = m.components == 1 ? 1 : m.components == 4 ? 4 : 3;
  image.output_space = image.components == 1 ? JCS_GRAYSCALE : image.components == 4 ? JCS_CMYK : JCS_RGB;
  const std::uint64_t samples = std::uint64_t{m.width} * m.height * image.components;
  if (samples > JPEG_MAX_SAMPLES) {
    reason = "JPEG image of " + std::to_string(m.width) + "x" + std::to_string(m.height) + " is too large";
    return jpeg_status::bad_data;
  }
  // What a refusal means once the headers were read: the data broke off, it is damaged, or (with
  // neither) WIC cannot read headers that libjpeg's would not read either.
  auto failure = [&](const char* what, HRESULT hr, jpeg_status otherwise) {
    if (!m.end && !m.damaged) {
      reason = "JPEG stream ends inside its image data";
      return jpeg_status::truncated;
    }
    reason = hresult_text(m.damaged ? "damaged JPEG image data" : what, hr);
    return m.damaged ? jpeg_status::bad_data : otherwise;
  };
  // COM is set up once per thread that decodes; WIC's factory serves either apartment.
  thread_local const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  (void)com;
  com_ptr<IWICImagingFactory> factory;
  com_ptr<IWICStream> stream;
  com_ptr<IWICBitmapDecoder> decoder;
  com_ptr<IWICBitmapFrameDecode> frame;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.put()));
  if (FAILED(hr)) {
    reason = hresult_text("the Windows Imaging Component is not available", hr);
    return jpeg_status::bad_header;
  }
  if (FAILED(hr = factory->CreateStream(stream.put())) ||
      FAILED(hr = stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
      FAILED(hr = factory->CreateDecoderFromStream(stream.p, &GUID_VendorMicrosoft, WICDecodeMetadataCacheOnDemand,
                                                   decoder.put())) ||
      FAILED(hr = decoder->GetFrame(0, frame.put()))) {
    return failure("unreadable JPEG headers", hr, jpeg_status::bad_header);
  }
  UINT width = 0, height = 0;
  if (FAILED(hr = frame->GetSize(&width, &height))) {
    reason = hresult_text("unreadable JPEG headers", hr);
    return jpeg_status::bad_header;
  }
  if (width != m.width || height != m.height) {
    reason = "unreadable JPEG headers: WIC reads another size";
    return jpeg_status::bad_header;
  }
  const WICPixelFormatGUID wanted = image.components == 1   ? GUID_WICPixelFormat8bppGray
                                    : image.components == 4 ? GUID_WICPixelFormat32bppCMYK
                                                            : GUID_WICPixelFormat24bppRGB;
  com_ptr<IWICBitmapSource> converted;
  if (FAILED(hr = WICConvertBitmapSource(wanted, frame.p, converted.put()))) {
    reason = hresult_text("the JPEG image cannot be converted", hr);
    return jpeg_status::bad_data;
  }
  image.samples.resize(static_cast<std::size_t>(samples));
  const UINT stride = width * image.components;
  if (FAILED(hr = converted->CopyPixels(nullptr, stride, static_cast<UINT>(samples), image.samples.data()))) {
    image.samples.clear();
    return failure("unreadable JPEG image data", hr, jpeg_status::bad_data);
  }
  image.rows = height;
  // WIC passes over a damaged stretch as libjpeg does (the rest of the scan filled in), so the
  // rows stay and the failure is still told.
  if (m.damaged) {
    reason = "JPEG image data is damaged: a marker stands inside it";
    return jpeg_status::bad_data;
  }
  if (!m.end) {
    reason = "JPEG stream ends inside its image data";
    return jpeg_status::truncated;
  }
  image.unread = size - m.end_at;
  return jpeg_status::ok;
}

}  // namespace platform
