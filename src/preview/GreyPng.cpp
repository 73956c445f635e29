#include "preview/GreyPng.h"

#include <array>
#include <cstdlib>
#include <string_view>

// stb_image_write's zlib stream writer; compiled with the rest of it in
// StbImageWrite.cpp, where its header leaves it undeclared.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace tellurin {

namespace {

constexpr int kBytesPerSample = 2;
constexpr int kCompressionLevel = 8;  // what stb_image_write uses for its own PNGs

const std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian32(out, Crc32(std::span(out).subspan(typeAt)));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Filters one row with each of the five PNG filters and keeps the one whose
// bytes, read as signed, sum smallest: the usual choice, and smooth land
// then compresses to a fraction of its size.
void PutFilteredRow(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> row,
                    std::span<const std::uint8_t> above) {
  std::array<std::vector<std::uint8_t>, 5> filtered;
  int best = 0;
  long bestCost = -1;
  for (int filter = 0; filter < 5; ++filter) {
    std::vector<std::uint8_t>& line = filtered[static_cast<std::size_t>(filter)];
    line.resize(row.size());
    long cost = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int left = i >= kBytesPerSample ? row[i - kBytesPerSample] : 0;
      const int up = above.empty() ? 0 : above[i];
      const int upLeft = above.empty() || i < kBytesPerSample ? 0 : above[i - kBytesPerSample];
      int predicted = 0;
      switch (filter) {
        case 1:
          predicted = left;
          break;
        case 2:
          predicted = up;
          break;
        case 3:
          predicted = (left + up) / 2;
          break;
        case 4:
          predicted = Paeth(left, up, upLeft);
          break;
        default:
          break;
      }
      line[i] = static_cast<std::uint8_t>(row[i] - predicted);
      cost += std::abs(static_cast<int>(static_cast<std::int8_t>(line[i])));
    }
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best = filter;
    }
  }
  out.push_back(static_cast<std::uint8_t>(best));
  const std::vector<std::uint8_t>& chosen = filtered[static_cast<std::size_t>(best)];
  out.insert(out.end(), chosen.begin(), chosen.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeGreyPng16(std::span<const std::uint16_t> samples, int width, int height) {
  if (width <= 0 || height <= 0 || samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};

  // PNG samples are big-endian; each row is led by its filter byte.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerSample;
  std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    raw[2 * i] = static_cast<std::uint8_t>(samples[i] >> 8);
    raw[2 * i + 1] = static_cast<std::uint8_t>(samples[i] & 0xFF);
  }
  std::vector<std::uint8_t> filtered;
  filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::span<const std::uint8_t> row(raw.data() + y * rowBytes, rowBytes);
    const std::span<const std::uint8_t> above =
        y == 0 ? std::span<const std::uint8_t>()
               : std::span<const std::uint8_t>(raw.data() + (y - 1) * rowBytes, rowBytes);
    PutFilteredRow(filtered, row, above);
  }

  int compressedSize = 0;
  unsigned char* compressed =
      stbi_zlib_compress(filtered.data(), static_cast<int>(filtered.size()), &compressedSize, kCompressionLevel);
  if (compressed == nullptr) return {};
  const std::vector<std::uint8_t> idat(compressed, compressed + compressedSize);
  std::free(compressed);  // stb_image_write allocates with malloc

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(width));
  PutBigEndian32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {16, 0, 0, 0, 0});  // bit depth 16, grey, deflate, standard filters, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace tellurin
