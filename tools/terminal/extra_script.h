// The extra script execute.scr that moktur copies from the member's own outside-terminal script
// (*SCRIPTSTART / *SCRIPTEND in the patrol file): the stand-in runs the subroutine from the line
// "EXECSUB:" to "return". It knows "patrol <file>" and "timeoutmessage "<text>",<seconds>"; every
// other command is reported, never guessed at.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace terminal {

// Runs the subroutine of the script at `path`; `patrol` runs a patrol file and gives its exit
// status. `notes` receives the lines for checkmok.log (messages shown, commands not run). The
// status of the last patrol, or 0.
int RunExtraScript(const std::string& path, const std::function<int(const std::string&)>& patrol,
                   std::vector<std::string>& notes);

}  // namespace terminal
