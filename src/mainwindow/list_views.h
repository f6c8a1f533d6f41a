// Row texts of the main list and the opener's choice of template for the windows it opens.
#pragma once

#include <optional>
#include <string_view>

#include "patrol/wait_cursor.h"
#include "platform/owl/dialog_template.h"

class TInitial;

inline constexpr std::string_view kGroupHeaderOpen = "【";
inline constexpr std::string_view kNewTitleRow = "未処理タイトルリスト";
inline constexpr std::string_view kNewForumRow = "新規登録／パスワード等の変更";
inline constexpr std::string_view kForumMark = "＜";

// Variant of family "DIALOG_<family>" for the settings' size class: 10 → 100+N (300+N when the
// family has a small-screen variant and the small-screen flag is set), 12 → N, 14 → 200+N. Another
// size class gives N when `anyClass` (the list windows), else nothing (the modal dialogs).
std::optional<owl::TTemplateRef> MainListVariant(const TInitial& settings, int family, bool anyClass);
