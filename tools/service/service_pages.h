// The lines of the stand-in's pages, byte for byte: the shapes the store's readers and the raw log
// import compare with. Columns count bytes from 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "service/message_file.h"

namespace service::page {

// Prompts, sent without a line end; the member's input is echoed after them.
inline constexpr std::string_view kTopPrompt = "TOP>";
inline constexpr std::string_view kForumPrompt = "FORUM>";
inline constexpr std::string_view kRoomPromptNovice = "CCS(N)>";
inline constexpr std::string_view kRoomPromptExpert = "CCS(P)>";
inline constexpr std::string_view kBoardPrompt = "BBS>";
inline constexpr std::string_view kMailPrompt = "MAIL>";
inline constexpr std::string_view kMorePrompt = "more>";
inline constexpr std::string_view kMailDeletePrompt = "記事削除 (1:全記事削除  2:今読んだ記事  改行で終了)";

// The forum's menu line: it names お知らせ, 掲示板 and 電子会議, which mark a forum's entry page.
inline constexpr std::string_view kForumMenuLine = " 1.お知らせ   2.掲示板   3.電子会議   4.データライブラリ";

// "<name padded to 40> <CODE>": the code is the line's last blank-separated word.
std::string ForumTitleLine(std::string_view name, std::string_view code);
// Room list row: number in columns 0-1, message count ending at column 9, unread count in 12-15, the
// date of the newest message ("--/--/--" for none) and the name: " 5      12 (   3) 96/05/07 雑談".
std::string RoomListRow(int room, int count, int unread, std::string_view date, std::string_view name);
// "- FABC  MES(05) 雑談": the line that enters a room.
std::string RoomLine(std::string_view code, int room, std::string_view name);

// Room message header ("MES" shape): "00012/00034 ABC01234 <handle 16> <subject>", number/newest.
std::string MessageHeader(const TRecord& m, int newest);
// The line after it: the date, and from byte 23 "00003へのコメント" when it comments on a message.
std::string CommentLine(const TRecord& m);
// Board message header ("BUL" shape): "  3   ABC01234  05/07 12:34 【handle】subject" (numbers 1-999).
std::string BoardHeader(const TRecord& m);
// Title list line: "  12 ABC01234 96/05/07 12:34 <handle 7><subject>" ('/' at 16, title at 36); from
// 10000 on six digits ('/' at 18, title at 38).
std::string TitleLine(const TRecord& m);
// The whole page of one message: header, comment line (rooms only), body, an empty line.
std::vector<std::string> MessageLines(const TRecord& m, int newest, bool board);

// Mail header ("MAIL" shape): " 1  <handle 17> <ID 8>          96/05/07 12:34", then the subject line.
std::string MailHeader(int index, const TRecord& mail);
std::string MailSubjectLine(const TRecord& mail);
std::vector<std::string> MailLines(int index, const TRecord& mail);

// Library list row under the library list head: "   1     3     0  96/05/07  ツール".
std::string LibraryRow(int library, int files, std::string_view date, std::string_view name);
// Library file line: number in columns 0-3, ID, date and title to column 38, the file name in columns
// 39-50, then the size: "   1 ABC01234 96/05/07 データ ...          FILE.LZH        1024".
std::string LibraryFileLine(const TRecord& file, long size);
// The supplementary description page: two lines, the entry line ("ファイル名" and the file line from
// column 39 on), then the description.
std::vector<std::string> HosokuLines(int library, const TRecord& file, long size);

// The first line of the logout page: ID, "ログオフ日時", the date at bytes 23-30 and from byte 35 the
// time and the minutes connected.
std::string LogoutLine(std::string_view id, std::string_view date, std::string_view time, long minutes);

// Base64 lines (76 characters) of a download.
std::vector<std::string> Base64Lines(std::string_view bytes);
// Decodes base64 lines back (tests, the engine); false on a character outside the alphabet.
bool DecodeBase64(const std::vector<std::string>& lines, std::string& bytes);

// Text cut at a character boundary to at most `width` bytes and padded with blanks to `width`.
std::string Fit(std::string_view text, std::size_t width);

}  // namespace service::page
