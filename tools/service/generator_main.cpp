// moktur-service-gen: makes a content folder for moktur-service. Usage:
//   moktur-service-gen --out DIR [--forums N] [--rooms R] [--messages M] [--board B] [--libraries L]
//                      [--files F] [--mails X] [--seed S] [--member ID:PASSWORD:HANDLE]... [--areas 1]
// --areas 1 adds the board area, a Home Party, a Patio and the topic forum FTTOPIC.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "service/area_content_generator.h"
#include "service/content_generator.h"
#include "settings/member_id.h"

namespace {

// Turns the command line into generator options and an output folder, then has GenerateContent
// fill that folder and, if asked, GenerateAreaContent add to it for the same members. Arguments
// are read as pairs of name and value; a repeated option replaces the earlier value, while
// repeated members add up. Every usage error ends through Usage with exit code 2 before anything
// is written. Success prints the number of forums and returns 0.
int Usage(const char* why) {
  std::fprintf(stderr, "moktur-service-gen: %s\n", why);
  std::fprintf(stderr,
               "usage: moktur-service-gen --out DIR [--forums N] [--rooms R] [--messages M] [--board B]\n"
               "                          [--libraries L] [--files F] [--mails X] [--seed S]\n"
               "                          [--member ID:PASSWORD:HANDLE]... [--areas 1]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  service::TGeneratorOptions options;
  bool membersGiven = false;
  bool areas = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option takes a value, so a name at the very end is an error, even for --areas.
    if (i + 1 >= argc) return Usage(("missing value of " + arg).c_str());
    const std::string value = argv[++i];
    const int n = std::atoi(value.c_str());
    if (arg == "--out") out = value;
    else if (arg == "--forums") options.forums = n;
    else if (arg == "--rooms") options.rooms = n;
    else if (arg == "--messages") options.messages = n;
    else if (arg == "--board") options.boardMessages = n;
    else if (arg == "--libraries") options.libraries = n;
    else if (arg == "--files") options.files = n;
    else if (arg == "--mails") options.mails = n;
    else if (arg == "--areas") areas = n != 0;
    else if (arg == "--seed") options.seed = std::strtoul(value.c_str(), nullptr, 10);
    else if (arg == "--member") {
      const std::size_t a = value.find(':');
      // Only the first two colons separate, so a handle may contain more: "ID:pw:a:b" gives the
      // password "pw" and the handle "a:b". Without a first colon, b is npos too and the check
      // below refuses the value.
      const std::size_t b = a == std::string::npos ? a : value.find(':', a + 1);
      if (b == std::string::npos || !IsValidMemberId(value.substr(0, a))) return Usage("--member takes ID:PASSWORD:HANDLE");
      // The first --member drops the built-in members; the following ones are added to it.
      if (!membersGiven) options.members.clear();
      membersGiven = true;
      options.members.push_back({value.substr(0, a), value.substr(a + 1, b - a - 1), value.substr(b + 1), true});
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  if (out.empty()) return Usage("--out is required");
  if (options.forums < 0 || options.rooms < 0 || options.rooms > 20 || options.messages < 0 || options.libraries > 99)
    return Usage("counts out of range (rooms 0-20, libraries 0-99)");
  const std::vector<std::string> codes = service::GenerateContent(out, options);
  if (areas) service::GenerateAreaContent(out, options.members);
  std::printf("%zu forums in %s\n", codes.size(), out.c_str());
  return 0;
}
