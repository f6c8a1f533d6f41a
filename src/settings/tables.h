// The smaller tables of the settings object: unread positions, mail groups, Home Party and Patio
// areas, the dialog font with its colours, and the limits of the text templates and group names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kUnreadCount = 1500;
inline constexpr std::size_t kMailGroupCount = 30;
inline constexpr std::size_t kAreaCount = 20;          // Home Party and Patio tables each
inline constexpr std::size_t kTemplateCount = 11;      // header and footer templates each
inline constexpr std::size_t kForumGroupCount = 30;

inline constexpr std::size_t kUnreadNameMax = 12;      // char[13]
inline constexpr std::size_t kUnreadDateMax = 7;       // char[8]
inline constexpr std::size_t kUnreadTimeMax = 8;       // char[9]
inline constexpr std::size_t kMailGroupPathMax = 400;  // a host path, kept whole
inline constexpr std::size_t kMailGroupNameMax = 39;   // char[40]
inline constexpr std::size_t kAreaFieldMax = 9;        // char[10]: area code, owner ID, password
inline constexpr std::size_t kTemplateMax = 511;       // 512-byte buffer
inline constexpr std::size_t kForumGroupNameMax = 59;  // char[60]
inline constexpr std::size_t kFaceNameMax = 31;        // LOGFONT face name, char[32]

// Last read message of one body file ("%s.M%02d" of forum code and room, upper case).
struct TUnreadPosition {
  std::string fileName;     // "" = free entry; the first free entry ends the table
  std::string fileDate;     // DOS date of the body file, decimal text
  std::string fileTime;     // DOS time of the body file, decimal text
  std::uint16_t lastRead = 0;  // number of the last message read
};

// One address group: the group file and the name shown. Group g (1-30) is entry g-1.
struct TMailGroup {
  std::string path;  // the group's address book file; "" = free entry
  std::string name;  // shown in the mail dialogs and in the mail areas' titles
};

// One Home Party or Patio area. The password is kept as the file formats keep it; never log or show it.
struct TAreaEntry {
  std::string code;      // area code, also the name of its log in the store; "" = free entry
  std::string ownerId;   // member ID of the area's owner
  std::string password;  // the area's password
};

// COLORREF: red in the low byte, then green, then blue.
using TColorRef = std::uint32_t;
constexpr TColorRef MakeRgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned RedOf(TColorRef c) { return c & 0xFFu; }
constexpr unsigned GreenOf(TColorRef c) { return (c >> 8) & 0xFFu; }
constexpr unsigned BlueOf(TColorRef c) { return (c >> 16) & 0xFFu; }

// The dialog font, field for field as a Windows LOGFONT holds it.
struct TLogFont {
  std::int16_t height = -16;
  std::int16_t width = 0;
  std::int16_t escapement = 0;
  std::int16_t orientation = 0;
  std::int16_t weight = 400;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 1;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 2;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName = "ＭＳ ゴシック";
};

// Dialog size class (10, 12 or 14) of a font height: -13 or more gives 10, -16 to -14 gives 12,
// below -16 gives 14.
constexpr std::int16_t SizeClassOfHeight(long height) {
  return height >= -13 ? 10 : (height >= -16 ? 12 : 14);
}
