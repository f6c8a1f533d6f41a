// The [BROWSE] section (header and footer templates) and the [FONT] section (dialog font, colours).
#include <vector>

#include "platform/text/cp932.h"
#include "settings/initial.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"

namespace {

constexpr std::string_view kTemplateEnd = "!@#";

// Appends one template line and its CR LF while the template has room; a line that does not fit
// whole is cut at a character boundary and the template is full.
void AppendTemplateLine(std::string& tpl, std::string_view line) {
  if (tpl.size() >= kTemplateMax) return;
  std::size_t room = kTemplateMax - tpl.size();
  if (line.size() + 2 <= room) {
    tpl.append(line);
    tpl.append("\r\n");
  } else {
    tpl.append(cp932::SafeCut(line, room));
  }
}

// Lines up to the next "!@#" go into `tpl`. Returns false when the file or the section ended first
// (`next` then holds the header that ended it, or kNoSection).
bool ReadTemplate(dosfs::TFile& in, std::string& tpl, int& next) {
  std::string line;
  while (ReadLine(in, line)) {
    if (line == kTemplateEnd) return true;
    next = settings::HeaderIndex(line);
    if (next != settings::kNoSection) return false;
    AppendTemplateLine(tpl, line);
  }
  next = settings::kNoSection;
  return false;
}

// "a\r\nb" is written as the lines "a" and "b"; "" writes no line. Lines are cut at CR LF, as the
// reader joins them: a lone CR inside a line (the reader keeps one) stays in it, so that the
// template does not grow by a line at each save.
void WriteTemplate(dosfs::TFile& out, std::string_view tpl) {
  std::size_t start = 0;
  while (start < tpl.size()) {
    std::size_t end = tpl.find("\r\n", start);
    if (end == std::string_view::npos) end = tpl.size();
    out.Write(tpl.substr(start, end - start));
    out.Write("\n");
    start = end + 2;
  }
}

// "176 179 176" -> COLORREF with red in the low byte.
TColorRef ParseColour(std::string_view value) {
  std::vector<std::string_view> v = settings::SplitValues(value);
  auto part = [&](std::size_t i) {
    return i < v.size() ? static_cast<unsigned>(settings::ParseLong(v[i])) & 0xFFu : 0u;
  };
  return MakeRgb(part(0), part(1), part(2));
}

std::uint8_t ParseByte(std::string_view value) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(settings::ParseLong(value)) & 0xFFu);
}

}  // namespace

namespace settings {

int ReadBrowseBody(TInitial& ini, dosfs::TFile& in) {
  int next = kNoSection;
  for (std::size_t i = 0; i < kTemplateCount; ++i) {
    ini.headerTemplate[i].clear();
    ini.footerTemplate[i].clear();
    if (!ReadTemplate(in, ini.headerTemplate[i], next)) return next;
    if (!ReadTemplate(in, ini.footerTemplate[i], next)) return next;
  }
  return kNoSection;
}

int ReadFontBody(TInitial& ini, dosfs::TFile& in) {
  return ReadDataLines(in, [&](std::string_view line) {
    std::string_view key = GetIniKey(line);
    std::string_view value = GetIniValue(line);
    TLogFont& font = ini.dialogFont;
    if (key == "bg_color") {
      ini.bg_color = ParseColour(value);
    } else if (key == "font1_color") {
      ini.font1_color = ParseColour(value);
    } else if (key == "font1_point") {
      font.height = ParseShort(value);
      ini.dialogSize = SizeClassOfHeight(font.height);
    } else if (key == "font1_charset") {
      font.charSet = ParseByte(value);
    } else if (key == "font1_weight") {
      font.weight = ParseShort(value);
    } else if (key == "font1_facename") {
      font.faceName = Limit(value, kFaceNameMax);
    } else if (key == "font1_italic") {
      font.italic = ParseByte(value);
    } else if (key == "font1_underline") {
      font.underline = ParseByte(value);
    } else if (key == "font1_strikeout") {
      font.strikeOut = ParseByte(value);
    }
  });
}

}  // namespace settings

void TInitial::WriteBrowse(dosfs::TFile& out) const {
  out.Write("[BROWSE]\n");
  for (std::size_t i = 0; i < kTemplateCount; ++i) {
    WriteTemplate(out, headerTemplate[i]);
    out.Write("!@#\n");
    WriteTemplate(out, footerTemplate[i]);
    out.Write("!@#\n");
  }
  out.Write("\n");
}

void TInitial::WriteFont(dosfs::TFile& out) const {
  out.Write("[FONT]\n");
  out.Printf("bg_color=%u %u %u\n", RedOf(bg_color), GreenOf(bg_color), BlueOf(bg_color));
  out.Printf("font1_color=%u %u %u\n", RedOf(font1_color), GreenOf(font1_color), BlueOf(font1_color));
  out.Printf("font1_point=%d\n", dialogFont.height);
  out.Printf("font1_charset=%d\n", dialogFont.charSet);
  out.Printf("font1_weight=%d\n", dialogFont.weight);
  settings::WriteKeyValue(out, "font1_facename", dialogFont.faceName);
  out.Printf("font1_italic=%u\n", static_cast<unsigned>(dialogFont.italic));
  out.Printf("font1_underline=%u\n", static_cast<unsigned>(dialogFont.underline));
  out.Printf("font1_strikeout=%u\n", static_cast<unsigned>(dialogFont.strikeOut));
  out.Write("\n");
}
