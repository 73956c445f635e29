#pragma once

// The Mirror and Turn commands as the fuzz scripts give them: three bytes
// choose the family, the mode, the two check boxes and the owner buttons.

#include <cstdint>

#include "FuzzSupport.h"
#include "symmetry/Mirror.h"

namespace tellurin::fuzz {

//   byte a: bits 0..2 mode (6 and 7 name no mode and must be refused), bit 4
//           land off, bit 5 objects off, bit 6 Turn instead of Mirror
//   byte b: the owner map, two bits per owner
//   byte c: 4 or more stands for a group with no button selected, at entry c & 3
inline MirrorOptions ReadSymmetryOptions(Script& script) {
  const std::uint8_t a = script.next();
  const std::uint8_t b = script.next();
  const std::uint8_t c = script.next();
  MirrorOptions options;
  options.mode = a & 7;
  options.land = (a & 0x10) == 0;
  options.objects = (a & 0x20) == 0;
  options.family = (a & 0x40) ? SymmetryFamily::Turn : SymmetryFamily::Mirror;
  for (int owner = 0; owner < 4; ++owner) options.owners[owner] = static_cast<std::uint8_t>((b >> (2 * owner)) & 3);
  if (c >= 4) options.owners[c & 3] = c;
  return options;
}

inline const char* CommandName(const MirrorOptions& options) {
  return options.family == SymmetryFamily::Turn ? "Turn" : "Mirror";
}

}  // namespace tellurin::fuzz
