// The service's session dialect as the patrol engine speaks it: the prompts that end every answer,
// the command words, and the few answer lines the engine must recognise.
#pragma once

#include <array>
#include <string_view>

namespace dialect {

// Prompts, sent by the service without a line end; the member's input is echoed after them.
inline constexpr std::string_view kIdPrompt = "ID:";
inline constexpr std::string_view kPasswordPrompt = "Password:";
inline constexpr std::string_view kTopPrompt = "TOP>";
inline constexpr std::string_view kForumPrompt = "FORUM>";
inline constexpr std::string_view kRoomPromptNovice = "CCS(N)>";
inline constexpr std::string_view kRoomPromptExpert = "CCS(P)>";
inline constexpr std::string_view kBoardPrompt = "BBS>";
inline constexpr std::string_view kMailPrompt = "MAIL>";
inline constexpr std::string_view kMorePrompt = "more>";
inline constexpr std::string_view kMailDeletePrompt = "記事削除 (1:全記事削除  2:今読んだ記事  改行で終了)";

// The areas outside the forums: a numbered menu (the board area), the way into a Home Party or a
// Patio, and their prompts.
inline constexpr std::string_view kMenuPrompt = "＞";
inline constexpr std::string_view kOwnerPrompt = "主催者ID:";
inline constexpr std::string_view kAreaPasswordPrompt = "パスワード:";
inline constexpr std::string_view kPartyPrompt = "HP>";
inline constexpr std::string_view kPatioPromptNovice = "PATIO(N)>";
inline constexpr std::string_view kPatioPromptExpert = "PATIO(P)>";

// The prompts of the member's own areas (the clipping menu is a numbered menu too).
inline constexpr std::string_view kBillPrompt =
    "表示情報選択 (1:日毎合計表示  2:詳細表示  3:月毎合計再表示  4:明細表示  E:終了)";
inline constexpr std::string_view kOldPasswordPrompt = "旧パスワード:";
inline constexpr std::string_view kNewPasswordPrompt = "新パスワード:";

// Every prompt an answer may end with ("more>" is answered and dropped on the way).
inline constexpr std::array<std::string_view, 19> kPrompts = {
    kIdPrompt,    kPasswordPrompt, kTopPrompt, kForumPrompt, kRoomPromptNovice, kRoomPromptExpert,
    kBoardPrompt, kMailPrompt,     kMorePrompt, kMailDeletePrompt,
    kMenuPrompt,  kOwnerPrompt,    kAreaPasswordPrompt, kPartyPrompt, kPatioPromptNovice, kPatioPromptExpert,
    kBillPrompt,  kOldPasswordPrompt, kNewPasswordPrompt};

// Answer lines the engine acts on (prefixes unless said).
inline constexpr std::string_view kLoginRefused = "ＩＤまたはパスワードが違います";   // whole line
inline constexpr std::string_view kWelcome = "ようこそ ";                            // prefix; ends "（ID）"
inline constexpr std::string_view kCrowded = "は混み合っています";                    // contained
inline constexpr std::string_view kNoSuchForum = "フォーラム ";                       // "... はありません"
inline constexpr std::string_view kNotThere = "はありません";                          // contained
inline constexpr std::string_view kPosted = "発言番号 ";                              // "発言番号 n で登録しました"
inline constexpr std::string_view kMailSent = "メールを送信しました";
inline constexpr std::string_view kCancelled = "を取り消しました";
inline constexpr std::string_view kJoined = "に入会しました";
inline constexpr std::string_view kWithdrawn = "を退会しました";
inline constexpr std::string_view kHandleChanged = "ハンドルを ";                     // "ハンドルを h に変更しました"
inline constexpr std::string_view kDownloadHead = "*BPL ";                            // "*BPL NAME BYTES"
inline constexpr std::string_view kDownloadEnd = "*BPL END";
inline constexpr std::string_view kLogoutMark = "ログオフ日時";
inline constexpr std::string_view kRoomLineHead = "- ";                               // "- CODE  MES(05) name"
inline constexpr std::string_view kClassified = "売ります";                            // a classified board's sub-board menu
inline constexpr std::string_view kTopicMenuHead = "特設掲示板を選んでください";      // whole line: a topic forum's entry page
// Answers of the member's own areas and requests.
inline constexpr std::string_view kOpeningHead = "【オープニングメッセージ】";            // whole line
inline constexpr std::string_view kFlashHead = "【フラッシュニュース】";                  // whole line
inline constexpr std::string_view kDivided = "は分割されました";                        // contained
inline constexpr std::string_view kPasswordChanged = "パスワードを変更しました";          // whole line

}  // namespace dialect
