// The member's header and footer templates of answer blocks, with their "%" codes expanded.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// What the codes stand for. The header takes the message's sender, the footer the member.
struct TTemplateValues {
  std::tm now{};           // %D "1996/05/07", %T "09:05" (local time, read once)
  std::string forumCode;   // %F
  std::string handle;      // %H
  std::string id;          // %I
  int roomNumber = 0;      // %M "MES <n>": the room (last non-zero level of the room path)
  std::string number;      // %N the message number
};

inline constexpr std::size_t kTemplateTextMax = 511;

// Copies the template with its codes replaced: a carriage return is dropped (line breaks become
// "\n"), "%" and the letter after it become the code's text, "%" before any other character drops
// both, and a "%" at the end ends the text. The result holds at most 511 bytes; expansion stops
// there, never inside a two-byte character.
std::string ExpandTemplate(std::string_view tpl, const TTemplateValues& values);

// The header of the message on display: %H and %I are its sender's.
std::string ExpandHeaderTemplate(std::string_view tpl, TTemplateValues values);
// The footer: %H is the member's chosen handle and %I the member's `user_id`, given in `own`.
std::string ExpandFooterTemplate(std::string_view tpl, TTemplateValues values, std::string_view ownHandle,
                                 std::string_view ownId);
