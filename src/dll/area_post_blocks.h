// The post blocks the schedule dialog reserves for a Home Party or a Patio: a new message whose
// subject and body the member then writes in the MOK file.
#pragma once

#include <string>
#include <string_view>

namespace areapost {

// "*PATIO <code>", "*SAY", "SUB:", an empty body line, "/POST" (routed to the Patio's file).
std::string PatioPost(std::string_view code);
// "*HP <code>", "*WRITE", an empty body line, "/POST" (routed to the Home Party's file).
std::string PartyPost(std::string_view code);

}  // namespace areapost
