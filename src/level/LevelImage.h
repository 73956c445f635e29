#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

namespace tellurin {

// Layout of a Tellurin level file. The file is the level image byte for byte.
inline constexpr std::size_t kLevelSize = 192137;

inline constexpr std::size_t kHeightMapStart = 0;
inline constexpr std::size_t kHeightMapSize = 32768;
inline constexpr int kMapCells = 128;          // rows and columns
inline constexpr std::size_t kRowBytes = 256;  // 128 cells of 2 bytes

inline constexpr std::size_t kObjectTableStart = 81987;
inline constexpr std::size_t kSlotSize = 55;
inline constexpr int kSlotCount = 2000;
inline constexpr std::size_t kObjectTableSize = kSlotSize * kSlotCount;               // 110,000
inline constexpr std::size_t kObjectTableEnd = kObjectTableStart + kObjectTableSize;  // 191,987

// 1-based position of the object table's first byte, as the editor state keeps it.
inline constexpr std::int32_t kObjStart = 81988;

// Field offsets inside a 55-byte object record.
namespace field {
inline constexpr std::size_t Subtype = 0;
inline constexpr std::size_t Type = 1;
inline constexpr std::size_t Owner = 2;
inline constexpr std::size_t PosX = 4;
inline constexpr std::size_t PosY = 6;
inline constexpr std::size_t FacingType2 = 8;
inline constexpr std::size_t FacingType5 = 11;
inline constexpr std::size_t Links = 13;  // ten 16-bit little-endian entries, bytes 13..32
inline constexpr int LinkCount = 10;
}  // namespace field

// Offset of the facing byte of a record by its Type: types 2 and 5 have one,
// every other type has none (0). A table, so that finding it needs no branch.
inline constexpr std::array<std::uint8_t, 256> kFacingOffsetOfType = [] {
  std::array<std::uint8_t, 256> offsets{};
  offsets[2] = field::FacingType2;
  offsets[5] = field::FacingType5;
  return offsets;
}();

inline constexpr std::uint8_t kOwnerBlue = 0;
inline constexpr std::uint8_t kOwnerRed = 1;
inline constexpr std::uint8_t kOwnerYellow = 2;
inline constexpr std::uint8_t kOwnerGreen = 3;
inline constexpr std::uint8_t kOwnerNeutral = 255;

// A cell of the height map: row 0 at the bottom of the north view, column 0 at its left.
struct MapCell {
  int row = 0;
  int column = 0;
  bool operator==(const MapCell&) const = default;
};

// Heights and link entries are stored as two bytes, little-endian: value =
// first byte + 256 x second byte.
constexpr std::uint16_t TwoCharsToInt(const std::uint8_t* twoBytes) {
  return static_cast<std::uint16_t>(twoBytes[0] + 256 * twoBytes[1]);
}
constexpr void IntToTwoChars(std::uint16_t value, std::uint8_t* twoBytes) {
  twoBytes[0] = static_cast<std::uint8_t>(value % 256);
  twoBytes[1] = static_cast<std::uint8_t>(value / 256);
}

using LevelBytes = std::array<std::uint8_t, kLevelSize>;

// A view of one 55-byte slot of the object table. Byte is `std::uint8_t` for a
// writable record and `const std::uint8_t` for a read-only one.
template <typename Byte>
class BasicObjectRecord {
 public:
  explicit BasicObjectRecord(std::span<Byte, kSlotSize> bytes) : bytes_(bytes) {}
  // A writable record reads as a read-only one, as a pointer does.
  template <typename Writable>
  requires(std::is_const_v<Byte>&& std::is_same_v<const Writable, Byte>)
      BasicObjectRecord(BasicObjectRecord<Writable> record)  // NOLINT(google-explicit-constructor)
      : bytes_(record.bytes()) {}

  std::span<Byte, kSlotSize> bytes() const { return bytes_; }

  std::uint8_t Subtype() const { return bytes_[field::Subtype]; }
  std::uint8_t Type() const { return bytes_[field::Type]; }
  std::uint8_t Owner() const { return bytes_[field::Owner]; }
  std::uint8_t PosX() const { return bytes_[field::PosX]; }
  std::uint8_t PosY() const { return bytes_[field::PosY]; }

  // The tests below are written so that they need no branch: records of every
  // kind come mixed in a table, and a branch mispredicted on every few records
  // would cost more than the tests themselves.

  // A slot is empty when its first two bytes are both zero, whatever the rest holds.
  bool isEmpty() const { return (Subtype() | Type()) == 0; }
  // Subtype 6 with Type 6 carries links to other slots.
  bool isLinked() const { return ((Subtype() ^ 6) | (Type() ^ 6)) == 0; }
  // Offset of the facing byte, or 0 when this type has none (types 2 and 5 have one).
  std::size_t facingOffset() const { return kFacingOffsetOfType[Type()]; }
  bool hasFacing() const { return facingOffset() != 0; }
  std::uint8_t Facing() const { return hasFacing() ? bytes_[facingOffset()] : 0; }

  // Link entry i (0..9) as an unsigned 16-bit little-endian value.
  std::uint16_t Links(int i) const {
    return TwoCharsToInt(bytes_.data() + field::Links + 2 * static_cast<std::size_t>(i));
  }

  // Writers, only for a writable record.
  void setOwner(std::uint8_t v) const requires(!std::is_const_v<Byte>) { bytes_[field::Owner] = v; }
  void setPosX(std::uint8_t v) const requires(!std::is_const_v<Byte>) { bytes_[field::PosX] = v; }
  void setPosY(std::uint8_t v) const requires(!std::is_const_v<Byte>) { bytes_[field::PosY] = v; }
  void setFacing(std::uint8_t v) const requires(!std::is_const_v<Byte>) {
    if (hasFacing()) bytes_[facingOffset()] = v;
  }
  void setLinks(int i, std::uint16_t v) const requires(!std::is_const_v<Byte>) {
    const std::size_t at = field::Links + 2 * static_cast<std::size_t>(i);
    bytes_[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }

 private:
  std::span<Byte, kSlotSize> bytes_;
};

using ObjectRecord = BasicObjectRecord<std::uint8_t>;
using ConstObjectRecord = BasicObjectRecord<const std::uint8_t>;

// The in-memory level image: exactly kLevelSize bytes, all zero when created.
// Its length never changes; every access goes through fixed-size spans or
// checked accessors, so nothing can reach past the last byte.
class LevelImage {
 public:
  LevelImage() : data_(std::make_unique<LevelBytes>()) { data_->fill(0); }
  LevelImage(const LevelImage& other) : data_(std::make_unique<LevelBytes>(*other.data_)) {}
  LevelImage& operator=(const LevelImage& other) {
    if (this != &other) *data_ = *other.data_;
    return *this;
  }
  // Moving swaps storage, so a moved-from image is still a valid image.
  LevelImage(LevelImage&& other) noexcept : data_(std::make_unique<LevelBytes>()) { data_.swap(other.data_); }
  LevelImage& operator=(LevelImage&& other) noexcept {
    data_.swap(other.data_);
    return *this;
  }

  std::span<std::uint8_t, kLevelSize> bytes() { return *data_; }
  std::span<const std::uint8_t, kLevelSize> bytes() const { return *data_; }

  std::span<std::uint8_t, kHeightMapSize> heightMap() { return bytes().subspan<kHeightMapStart, kHeightMapSize>(); }
  std::span<const std::uint8_t, kHeightMapSize> heightMap() const {
    return bytes().subspan<kHeightMapStart, kHeightMapSize>();
  }
  std::span<std::uint8_t, kObjectTableSize> objectTable() {
    return bytes().subspan<kObjectTableStart, kObjectTableSize>();
  }
  std::span<const std::uint8_t, kObjectTableSize> objectTable() const {
    return bytes().subspan<kObjectTableStart, kObjectTableSize>();
  }

  // Height of cell (row, column), both 0..127, unsigned 16-bit little-endian.
  std::uint16_t height(int row, int column) const { return TwoCharsToInt(data_->data() + cellOffset(row, column)); }
  void setHeight(int row, int column, std::uint16_t h) { IntToTwoChars(h, data_->data() + cellOffset(row, column)); }

  // Slot index 0..1999.
  ObjectRecord slot(int index) { return ObjectRecord(objectTable().subspan(slotOffset(index)).first<kSlotSize>()); }
  ConstObjectRecord slot(int index) const {
    return ConstObjectRecord(objectTable().subspan(slotOffset(index)).first<kSlotSize>());
  }

  bool operator==(const LevelImage& other) const { return *data_ == *other.data_; }

 private:
  static std::size_t cellOffset(int row, int column) {
    // Clamp keeps the access inside the height map even for a bad argument.
    const auto r = static_cast<std::size_t>(std::clamp(row, 0, kMapCells - 1));
    const auto c = static_cast<std::size_t>(std::clamp(column, 0, kMapCells - 1));
    return kRowBytes * r + 2 * c;
  }
  static std::size_t slotOffset(int index) {
    return kSlotSize * static_cast<std::size_t>(std::clamp(index, 0, kSlotCount - 1));
  }

  std::unique_ptr<LevelBytes> data_;
};

}  // namespace tellurin
