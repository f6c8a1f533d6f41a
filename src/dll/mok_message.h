// Shows a message of the MOK writers, splitter and patrol file generator with the library's texts.
#pragma once

#include "mok/mok_writer.h"

class Message;

// Shows the box with the texts of the message table; returns the button pressed.
int ShowMokMessage(const TMokMessage& message, const Message& texts);
int ShowMokMessage(const TMokMessage& message);
