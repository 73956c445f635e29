#include "preview/HeightPicture.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "level/FileMessages.h"
#include "level/SafeFile.h"
#include "preview/GreyPng.h"

namespace tellurin {

namespace {

// A picture file larger than this is not a height picture anyone meant.
constexpr std::uint64_t kMaxPictureFileBytes = 256ULL << 20;

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

// Sample i of the picture is the cell of row 127 - y, column x.
std::size_t SampleIndex(int row, int column) {
  return static_cast<std::size_t>(kMapCells - 1 - row) * kMapCells + static_cast<std::size_t>(column);
}

}  // namespace

std::optional<HeightFormat> HeightFormatForPath(const std::string& path) {
  if (EndsWithNoCase(path, ".png")) return HeightFormat::Png;
  if (EndsWithNoCase(path, ".r16")) return HeightFormat::Raw;
  return std::nullopt;
}

HeightSamples HeightsOf(const LevelImage& level) {
  HeightSamples samples{};
  for (int row = 0; row < kMapCells; ++row)
    for (int column = 0; column < kMapCells; ++column) samples[SampleIndex(row, column)] = level.height(row, column);
  return samples;
}

void SetHeights(LevelImage& level, const HeightSamples& samples) {
  for (int row = 0; row < kMapCells; ++row)
    for (int column = 0; column < kMapCells; ++column) level.setHeight(row, column, samples[SampleIndex(row, column)]);
}

std::vector<std::uint8_t> EncodeHeights(const HeightSamples& samples, HeightFormat format) {
  if (format == HeightFormat::Png) return EncodeGreyPng16(samples, kHeightPictureSize, kHeightPictureSize);
  std::vector<std::uint8_t> raw;
  raw.reserve(kRawHeightBytes);
  for (const std::uint16_t h : samples) {
    raw.push_back(static_cast<std::uint8_t>(h & 0xFF));
    raw.push_back(static_cast<std::uint8_t>(h >> 8));
  }
  return raw;
}

FileResult WriteHeightPicture(const LevelImage& level, const std::string& path, HeightFormat format) {
  const std::vector<std::uint8_t> encoded = EncodeHeights(HeightsOf(level), format);
  if (encoded.empty()) return FileResult::failure("The picture cannot be encoded.");
  // A file of its own in its folder entry: never written through a link into another file.
  return ReplaceFolderEntry(path, encoded);
}

FileResult ReadHeightPicture(const std::string& path, const HeightImportOptions& options, HeightSamples& out,
                             HeightSource* source) {
  // The first look only measures the file; the second reads it whole.
  std::uint64_t length = 0;
  std::size_t got = 0;
  FileResult read = ReadFileStart(path, {}, length, got);
  if (!read.ok) return read;
  if (length > kMaxPictureFileBytes)
    return FileResult::failure("The file is " + file_messages::WithThousands(length) +
                               " bytes long, too large for a height picture.");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  read = ReadFileStart(path, bytes, length, got);
  if (!read.ok) return read;
  bytes.resize(got);  // a file that shrank meanwhile is read as it now is: cut short
  const HeightFormat format = HeightFormatForPath(path).value_or(HeightFormat::Png);
  return DecodeHeightPicture(bytes, format, options, out, source);
}

std::string DescribeHeightSource(const HeightSource& source, HeightFormat format, int scale) {
  std::string text;
  if (format == HeightFormat::Raw) {
    text = "raw 16-bit heights";
  } else {
    text = std::to_string(source.bits) + "-bit " + (source.colour ? "grey colour" : "grey") + " PNG";
    // Fewer grey bits are widened to 0..255 first: white is 255 whatever the
    // depth. Fewer bits in colour pick from a palette of 8-bit colours.
    if (source.bits < 8) text += source.colour ? " with a palette" : " widened to 8 bits";
    if (source.bits != 16) text += ", heights = value x " + std::to_string(scale);
  }
  if (source.resized)
    text += ", resampled from " + std::to_string(source.width) + " x " + std::to_string(source.height);
  return text;
}

}  // namespace tellurin
