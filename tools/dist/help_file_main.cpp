// moktur_help_file: writes the program's help texts into the distribution's help file, one topic
// after another, each headed by its context number in brackets, in Shift-JIS with CR LF line ends.
//   moktur_help_file <output>
#include <cstdio>
#include <fstream>
#include <string>

#include "resources/template_registry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: moktur_help_file <output>\n");
    return 2;
  }
  std::string bytes;
  for (const auto& [context, text] : res::ProgramResources().HelpTexts()) {
    bytes += "[" + std::to_string(context) + "]\r\n";
    for (char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    bytes += "\r\n\r\n";
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "moktur_help_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
