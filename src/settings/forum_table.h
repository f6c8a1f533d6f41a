// The settings' side of the forum table, shared with its rebuild in the store: the titles of the fixed
// areas, the title heads, the text shown when the table is full, and the resume of per-forum
// settings that a rebuild's moves feed. TInitial's lookups and NewTitle live in forum_table.cpp too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dosfs/file.h"

class TInitial;

namespace upkeep {

inline constexpr std::size_t kTitleHeadWidth = 46;
inline constexpr std::string_view kHomePartyHead = "ホームパーティ　";
inline constexpr std::string_view kPatioHead = "ホームパティオ　";
inline constexpr std::string_view kTopicHead = "特設掲示板　　　";

// Shown by the window that ran GetForum when it returned false (MB_ICONSTOP).
inline constexpr std::string_view kTableFullText = "登録可能なフォーラム数を越えてしまいました";
inline constexpr std::string_view kTableFullCaption = "警告";

// head padded with blanks to 46 bytes, then the code.
std::string HeadTitle(std::string_view head, std::string_view code);
// Title of a fixed area ("mail", "news", "sdl", ...); "" for other codes.
std::string_view FixedTitle(std::string_view code);

// Old code -> new code of the forums that a rebuild moved.
using TMoves = std::vector<std::pair<std::string, std::string>>;
// [FORUMFILE] and [ACCESS] lines up to an empty line; lines of a moved code apply to its new code.
void ResumeFileLines(TInitial& ini, dosfs::TFile& in, const TMoves& moves);
void ResumeAccessLines(TInitial& ini, dosfs::TFile& in, const TMoves& moves);
// Resume with the moves of the rebuild that just ran.
void ResumeWithMoves(TInitial& ini, const TMoves& moves);

}  // namespace upkeep
