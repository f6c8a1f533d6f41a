// The product's help text opened at a context number.
#pragma once

// True when the help text of that context could be shown.
bool ShowHelpTopic(long context);
