// The lines of the stand-in's area pages, byte for byte: the message headers of every area shape the
// store's readers and the raw log import recognise (weekly news, clipping, Home Party, Patio,
// billing), the area menu lines, the board and topic menus, the forum lists and the file finder.
// Columns count bytes from 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "service/message_file.h"

namespace service::page {

// The menu line that opens each area; the raw log import enters the area when it sees it.
inline constexpr std::string_view kBoardAreaLine = "掲示板    BBS";
inline constexpr std::string_view kPartyAreaLine = "ホームパーティー    HP";
inline constexpr std::string_view kPatioAreaLine = "パティオ    PATIO";
inline constexpr std::string_view kBillAreaLine = "利用料金情報    BILL";
inline constexpr std::string_view kClipAreaLine = "クリッピングサービス    CLIP";
inline constexpr std::string_view kNewsAreaLine = "今週のお知らせ    NEW";
inline constexpr std::string_view kNetnewsAreaLine = "netnews    INETNEWS";

// The line of a topic forum's entry page before its topic menu (the engine knows the forum by it).
inline constexpr std::string_view kTopicMenuHead = "特設掲示板を選んでください";

// Prompts of the areas (sent without a line end).
inline constexpr std::string_view kMenuPrompt = "＞";           // a numbered menu: boards, clipping, topics
inline constexpr std::string_view kPartyPrompt = "HP>";
inline constexpr std::string_view kPatioPromptNovice = "PATIO(N)>";
inline constexpr std::string_view kPatioPromptExpert = "PATIO(P)>";
inline constexpr std::string_view kOwnerPrompt = "主催者ID:";
inline constexpr std::string_view kOldPasswordPrompt = "旧パスワード:";
inline constexpr std::string_view kNewPasswordPrompt = "新パスワード:";
// The area password of a Home Party or Patio (not echoed).
inline constexpr std::string_view kAreaPasswordPrompt = "パスワード:";
// The line of a classified board before its sub-board menu: the import saves the board at "売ります".
inline constexpr std::string_view kClassifiedLine = "分類掲示板（売ります・買います）です。分類を選んでください";
// The line a Home Party or Patio opens with ("：" and its name); the owner's ID follows alone.
inline constexpr std::string_view kClubHead = "：";
inline constexpr std::string_view kBillPrompt =
    "表示情報選択 (1:日毎合計表示  2:詳細表示  3:月毎合計再表示  4:明細表示  E:終了)";

// The billing statement's head ("BILL" shape: the whole line).
inline constexpr std::string_view kBillHead = "　あなたの御利用状況は次のとおりです";
// The clipping menu entry whose line, alone, tells the import that news are read next.
inline constexpr std::string_view kReadNews = "ニュースを読む";
// The login page's optional parts: the opening message and the flash news.
inline constexpr std::string_view kOpeningHead = "【オープニングメッセージ】";
inline constexpr std::string_view kFlashHead = "【フラッシュニュース】";

// Text padded with blanks to at least `width` bytes (never cut).
std::string PadTo(std::string_view text, std::size_t width);

// Weekly news ("NEWS" shape): "   3  96/05/07 12:34 <subject>", at least 32 bytes.
std::string NewsHeader(const TRecord& news);
// A clipping ("CLIP" shape): "  3   05/07 12:34 <subject>", at least 22 bytes.
std::string ClipHeader(const TRecord& clip);
// A Home Party message ("PARTY" shape): "  3  [96/05/07 12:34]  ABC01234 <subject>".
std::string PartyHeader(const TRecord& m);
// A Patio message ("PATIO" shape): "00012/00034 ABC01234  <handle 16> <subject>"; the line after it is
// the date line of a room message (with the message it comments on).
std::string PatioHeader(const TRecord& m, int newest);
// A topic board message ("TPB" shape): "  3   ABC01234  05/07 12:34 <handle 6> <subject>".
std::string TopicBoardHeader(const TRecord& m);
// A topic news item ("NWS" shape): "  3   05/07 12:34 <subject>", at least 32 bytes.
std::string TopicNewsHeader(const TRecord& m);
std::vector<std::string> TopicBoardLines(const TRecord& m);
std::vector<std::string> TopicNewsLines(const TRecord& m);
std::vector<std::string> PartyLines(const TRecord& m);
std::vector<std::string> PatioLines(const TRecord& m, int newest);
std::vector<std::string> NewsLines(const TRecord& news);
std::vector<std::string> ClipLines(const TRecord& clip);

// Numbered menu rows, two entries side by side: "NN.name" (two digits), the second from byte 32
// ("%2d." for the board menu, whose number stands in the first two bytes).
std::string MenuRow(std::string_view first, std::string_view second);
std::string BoardEntry(int number, std::string_view name);
std::string TopicEntry(int number, std::string_view name);

// "掲示板 03 <name>" and, for a sub-board, "掲示板 03-04 <name>": the line that enters a board.
std::string BoardLine(int board, int sub, std::string_view name);

// A line of the forum lists: the code padded to 10, then the name.
std::string ForumListLine(std::string_view code, std::string_view name);

// The sent-mail book: " 1  96/05/07 12:34  ABC01234  <subject>".
std::string SentBookLine(int index, const TRecord& sent);

// The file finder's three lines of one file: the file line (the name in columns 6-13, its extension
// with the dot in 14-17), the forum line and the library line (their values from column 16).
std::vector<std::string> FinderLines(int index, std::string_view code, int library, const TRecord& file);

}  // namespace service::page
