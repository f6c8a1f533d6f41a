// The post writer's blocks: the room line, the subject line and the end line the service takes.
#include "dll/make_mok_script.h"

#include "mok/mok_language.h"
#include "settings/initial.h"

TMakeMokScript::TMakeMokScript(const TInitial& settings, int accessIndex, int room)
    : mokpath_(settings.mokpath), room_(room) {
  if (accessIndex >= 0 && accessIndex < static_cast<int>(kForumCount))
    code_ = settings.accessTitles[static_cast<std::size_t>(accessIndex)].code;
}

TMokWriteStatus TMakeMokScript::MakeMes() const {
  return Append("*MES " + std::to_string(room_) + "\n*SAY\n", 1, 20);
}

TMokWriteStatus TMakeMokScript::MakeBoard() const { return Append("*BUL " + std::to_string(room_) + "\n", 21, 21); }

TMokWriteStatus TMakeMokScript::Append(const std::string& areaLines, int first, int last) const {
  if (!mok::IsValidAreaCode(code_) || room_ < first || room_ > last) return TMokWriteStatus::UnsafeText;
  // The body goes between the two empty lines; the member writes it in the editor.
  return TMokWriter(mokpath_).Append("*" + code_ + "\n" + areaLines + "SUB:\n\n\n/POST\n");
}
