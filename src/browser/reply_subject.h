// The subject of a reply: "RE:" before a fresh subject, a counted "RE<n>:" (or "RE^<n>:") after the
// replies a subject already carries.
#pragma once

#include <string>
#include <string_view>

// The reply subject of `subject`; `commentHead` is the setting of that name (the "RE^%d:" form).
//   "abc" -> "RE:abc"          "RE:abc" -> "RE2:abc" ("RE^2:abc")    "RE:RE:abc" -> "RE3:abc"
//   "Re2: abc" -> "RE3: abc"   "RE^3:x" -> "RE4:x"                   "PRESENT" -> "RE:PRESENT"
// "RE" is looked for without regard to the case of ASCII letters, on character boundaries only.
std::string MakeReplySubject(std::string_view subject, bool commentHead);
