/*
 * Pins down the byte layout of a level image and the accessors that work on it. An image is one
 * block of 192137 bytes, with the heights at its front and, from offset 81987, a table of 2000
 * slots of 55 bytes. A record taken from a slot works on the image's own bytes, so the tests set
 * raw bytes and read them through the accessors, or write through the accessors and look at the
 * bytes.
 */
#include "level/LevelImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tellurin {
namespace {

// The pointer must lie inside this same image, since subtracting pointers is defined only within
// one array.
std::ptrdiff_t offsetIn(const LevelImage& image, const std::uint8_t* p) { return p - image.bytes().data(); }

TEST(LevelImageLayout, RegionsSitWhereTheLevelFileHasThem) {
  EXPECT_EQ(kLevelSize, 192137u);
  EXPECT_EQ(kObjStart, 81988);
  // kObjStart counts from one and kObjectTableStart from zero, so 81988 and 81987 name the same
  // byte.
  EXPECT_EQ(static_cast<std::size_t>(kObjStart - 1), kObjectTableStart);
  EXPECT_EQ(kObjectTableEnd, 191987u);
  EXPECT_EQ(kLevelSize - kObjectTableEnd, 150u);  // trailing bytes after the table

  const LevelImage image;
  EXPECT_EQ(offsetIn(image, image.heightMap().data()), 0);
  // The size is in bytes: 128 rows of 128 cells of two bytes each.
  EXPECT_EQ(image.heightMap().size(), 32768u);
  EXPECT_EQ(offsetIn(image, image.objectTable().data()), 81987);
  EXPECT_EQ(image.objectTable().size(), 110000u);
}

TEST(LevelImageLayout, SlotsAre55BytesApartFromTheTableStart) {
  const LevelImage image;
  struct Case {
    int slot;
    std::ptrdiff_t offset;
  };
  // An offset is 81987 + 55 * slot, so slot 1000 starts at 81987 + 55000 = 136987.
  for (const Case c : {Case{0, 81987}, Case{1, 82042}, Case{1000, 136987}, Case{1999, 191932}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(offsetIn(image, image.slot(c.slot).bytes().data()), c.offset);
  }
  // The last slot ends exactly where the table ends.
  EXPECT_EQ(offsetIn(image, image.slot(1999).bytes().data()) + 55, static_cast<std::ptrdiff_t>(kObjectTableEnd));
}

TEST(LevelImage, StartsAllZero) {
  const LevelImage image;
  EXPECT_TRUE(std::all_of(image.bytes().begin(), image.bytes().end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(LevelImage, HeightsAreLittleEndianAtRowTimes256PlusTwiceColumn) {
  struct Case {
    int row, column;
    std::uint8_t low, high;
    std::uint16_t height;
  };
  // 255 and 256 at neighbouring places show up swapped bytes, and 0x8001 shows up a height that is
  // read as signed.
  const Case cases[] = {
      {0, 0, 0x34, 0x12, 0x1234},   {0, 1, 0xFF, 0x00, 255},       {1, 0, 0x00, 0x01, 256},
      {0, 127, 0x01, 0x80, 0x8001}, {127, 127, 0xFF, 0xFF, 65535}, {64, 3, 0x10, 0x00, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.column);
    LevelImage image;
    // Cell 64,3 starts at 256 * 64 + 2 * 3 = 16390.
    const std::size_t at = 256 * static_cast<std::size_t>(c.row) + 2 * static_cast<std::size_t>(c.column);
    image.bytes()[at] = c.low;
    image.bytes()[at + 1] = c.high;
    EXPECT_EQ(image.height(c.row, c.column), c.height);

    LevelImage written;
    written.setHeight(c.row, c.column, c.height);
    // Comparing whole images also shows that setHeight changed no other byte.
    EXPECT_EQ(written, image) << "setHeight writes low byte first at the same place";
  }
}

TEST(ObjectRecord, FieldsReadTheirBytes) {
  LevelImage image;
  auto bytes = image.slot(7).bytes();
  // Byte i holds 100 + i, so each value tells which offset it was read from: 104 for PosX comes
  // from byte 4. The last byte holds 154, which still fits.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(100 + i);
  const ConstObjectRecord record = std::as_const(image).slot(7);
  EXPECT_EQ(record.Subtype(), 100);
  EXPECT_EQ(record.Type(), 101);
  EXPECT_EQ(record.Owner(), 102);
  EXPECT_EQ(record.PosX(), 104);
  EXPECT_EQ(record.PosY(), 106);
  // Link n starts at byte 13 + 2 * n, low byte first, so link 9 takes bytes 31 and 32.
  EXPECT_EQ(record.Links(0), 113 + 256 * 114);
  EXPECT_EQ(record.Links(9), 131 + 256 * 132);
}

TEST(ObjectRecord, FacingByteDependsOnType) {
  struct Case {
    std::uint8_t type;
    bool hasFacing;
    std::uint8_t facing;  // bytes 8 and 11 hold 3 and 5
  };
  // Type 2 keeps its facing in byte 8 and type 5 in byte 11. Types 1 and 6 have none and read as
  // 0, although both bytes are filled.
  for (const Case c : {Case{2, true, 3}, Case{5, true, 5}, Case{1, false, 0}, Case{6, false, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    LevelImage image;
    ObjectRecord record = image.slot(0);
    record.bytes()[1] = c.type;
    record.bytes()[8] = 3;
    record.bytes()[11] = 5;
    EXPECT_EQ(record.hasFacing(), c.hasFacing);
    EXPECT_EQ(record.Facing(), c.facing);

    // Writing a facing touches only the type's own byte.
    record.setFacing(7);
    // For types 1 and 6 setFacing must do nothing, which leaves 3 and 5 in place.
    EXPECT_EQ(record.bytes()[8], c.type == 2 ? 7 : 3);
    EXPECT_EQ(record.bytes()[11], c.type == 5 ? 7 : 5);
  }
}

TEST(ObjectRecord, EmptyOnlyWhenFirstTwoBytesAreZero) {
  struct Case {
    std::uint8_t subtype, type;
    bool empty;
  };
  for (const Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 0, false}, Case{6, 6, false}}) {
    SCOPED_TRACE(testing::Message() << int{c.subtype} << "," << int{c.type});
    LevelImage image;
    auto bytes = image.slot(3).bytes();
    std::fill(bytes.begin(), bytes.end(), 0xFF);  // the other 53 bytes do not matter
    bytes[0] = c.subtype;
    bytes[1] = c.type;
    EXPECT_EQ(image.slot(3).isEmpty(), c.empty);
  }
}

TEST(ObjectRecord, LinksAreUnsigned16BitLittleEndian) {
  struct Case {
    std::uint8_t low, high;
    std::uint16_t value;
  };
  // 0xD0, 0x07 is 208 + 7 * 256 = 2000. The last two values would come out negative if they were
  // read as signed.
  for (const Case c : {Case{0x01, 0x00, 1}, Case{0xD0, 0x07, 2000}, Case{0x00, 0x80, 32768}, Case{0xFF, 0xFF, 65535}}) {
    SCOPED_TRACE(c.value);
    LevelImage image;
    ObjectRecord record = image.slot(1);
    record.bytes()[13 + 2 * 4] = c.low;
    record.bytes()[13 + 2 * 4 + 1] = c.high;
    EXPECT_EQ(record.Links(4), c.value);
  }

  // Writing the last link stays inside bytes 31 and 32.
  LevelImage image;
  ObjectRecord record = image.slot(1);
  record.setLinks(9, 0xABCD);
  EXPECT_EQ(record.bytes()[31], 0xCD);
  EXPECT_EQ(record.bytes()[32], 0xAB);
  // The byte after the last link belongs to something else in the record, so it must still be
  // zero.
  EXPECT_EQ(record.bytes()[33], 0);
  EXPECT_EQ(record.Links(9), 0xABCD);
}

TEST(LevelImage, CopiesAreIndependentAndMovedFromStaysUsable) {
  LevelImage original;
  original.setHeight(5, 5, 777);
  LevelImage copy = original;
  copy.setHeight(5, 5, 1);
  EXPECT_EQ(original.height(5, 5), 777);

  // A move that only hands over a buffer would leave the original with no bytes, and the setHeight
  // below would write outside it.
  LevelImage moved = std::move(original);
  EXPECT_EQ(moved.height(5, 5), 777);
  // The moved-from image must still be a full, accessible image.
  original.setHeight(127, 127, 9);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(original.height(127, 127), 9);
  EXPECT_EQ(original.bytes().size(), kLevelSize);
}

}  // namespace
}  // namespace tellurin
