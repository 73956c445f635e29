#include "preview/PngIntegrity.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

namespace tellurin {

namespace {

constexpr std::size_t kSignatureBytes = 8;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Inflates the whole zlib stream into a small scratch buffer; zlib checks the
// Adler-32 at the stream's end and says Z_STREAM_END only when it matches.
bool InflatesWhole(const std::vector<std::uint8_t>& data) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  std::array<std::uint8_t, 1 << 16> scratch{};
  stream.next_in = const_cast<Bytef*>(data.data());  // zlib's interface is not const
  stream.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = scratch.data();
    stream.avail_out = static_cast<uInt>(scratch.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // No input left and no output made: the stream was cut short.
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) break;
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

}  // namespace

bool PngChecksHold(std::span<const std::uint8_t> file) {
  if (file.size() < kSignatureBytes) return false;
  std::vector<std::uint8_t> imageData;
  std::size_t at = kSignatureBytes;
  while (true) {
    if (file.size() - at < 12) return false;  // length, type and CRC at least
    const std::uint32_t length = BigEndian32(file.data() + at);
    if (length > file.size() - at - 12) return false;
    const std::uint8_t* type = file.data() + at + 4;
    const std::uint8_t* data = type + 4;
    const auto crc = static_cast<std::uint32_t>(crc32(0L, type, 4 + length));
    if (crc != BigEndian32(data + length)) return false;
    if (std::memcmp(type, "IDAT", 4) == 0) imageData.insert(imageData.end(), data, data + length);
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + std::size_t{length};
  }
  return InflatesWhole(imageData);
}

}  // namespace tellurin
