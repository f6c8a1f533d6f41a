// ShowHelpTopic: the help text at a context number.
#include "helpers/help_topic.h"

#include "platform/win/help.h"

bool ShowHelpTopic(long context) { return win::ShowHelp(context) != 0; }
