// ShowMokMessage: a MOK outcome as a message box with the library's texts.
#include "dll/mok_message.h"

#include "dll/message_text.h"
#include "dll/path_problem_text.h"
#include "platform/win/message_box.h"

// Turns an outcome into one box: its series selects the error or text table, because the same
// number can exist in both.
int ShowMokMessage(const TMokMessage& message) { return ShowMokMessage(message, Message()); }

int ShowMokMessage(const TMokMessage& message, const Message& texts) {
  std::string text =
      message.series == TMokMessage::Series::Error ? texts.GetError(message.number) : texts.GetText(message.number);
  // An empty path adds nothing; otherwise the path and its cause start on a new line.
  if (!message.path.empty()) text += "\n" + PathProblemText(message.path, message.cause, texts);
  return win::MessageBox(text, texts.GetCaption(message.caption), message.flags);
}
