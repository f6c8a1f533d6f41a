// The access-point table phone.dat: a product file of text lines grouped by line speed, each data
// line holding an area code and an access point's name in its first 17 bytes and up to five numbers
// after them. The quick set-up looks the member's area code up in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace setup {

// What a look-up found. `opened` is false when the table could not be read (nothing found then).
struct TAccessPoint {
  bool opened = false;
  bool found = false;                // some data line held the area code
  std::optional<std::string> low;    // the low-speed host's number, when a line gave one
  std::optional<std::string> high;
  std::optional<std::string> mid;
};

// Looks `areaCode` up in the table at `tablePath`. A data line is 51 bytes or more; it matches when
// the area code occurs within its first 17 bytes (an empty code never matches). From byte 17 on it
// holds up to five blank-separated fields, "*" standing for an empty one. The section header before
// it says which field is taken and for which host:
//   [FENICS-ROAD 1,2]  4th field, low speed
//   [FENICS-ROAD 3,4]  3rd field, high speed
//   [FENICS-ROAD 5]    1st field, mid speed
// Every line is read; a line whose first 17 bytes begin with the code outranks one that holds it
// further on, and among equals the later line wins. A match before the first header, or with an
// empty field, counts as found and gives no number.
// "03               A B C D E" (a line of 51 bytes or more) under [FENICS-ROAD 1,2] gives low "D".
TAccessPoint FindAccessPoint(std::string_view tablePath, std::string_view areaCode);

// Where phone.dat is read from: beside the program, then in the program's data/ folder, then in the
// current directory; the first that exists. "phone.dat" when none does (the read then fails).
std::string AccessPointTablePath();

}  // namespace setup
