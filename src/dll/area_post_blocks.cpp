// The Home Party and Patio post blocks.
#include "dll/area_post_blocks.h"

namespace areapost {

std::string PatioPost(std::string_view code) { return "*PATIO " + std::string(code) + "\n*SAY\nSUB:\n\n/POST\n"; }

std::string PartyPost(std::string_view code) { return "*HP " + std::string(code) + "\n*WRITE\n\n/POST\n"; }

}  // namespace areapost
