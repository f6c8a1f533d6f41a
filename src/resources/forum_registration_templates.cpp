// Layouts of the forum registration dialogs: new forum, schedule, forum options, the registration
// from a log (with options, and the set-up's relabelled terminal template) and the joined forums.
#include "resources/forum_registration_templates.h"

#include <string>
#include <utility>

namespace res {

using owl::TControlKind;

namespace {

// Describes the dialogs for registering forums, setting their schedule and options, and importing
// them from a log. The helpers build controls 8 units high, each page function assembles one
// dialog, and AddForumRegistrationTemplates registers them all. The layouts hold no starting
// values, limits or checked states, so the code that opens a dialog must fill those in. Ids are
// unique within a dialog but not across them: 58 is a button in the new forum dialog and a check
// box in the options.
constexpr unsigned kTab = owl::CS_TABSTOP;
constexpr unsigned kAuto = owl::CS_TABSTOP | owl::CS_AUTO;

// Meant for fixed text: with the id -1 it cannot be told apart from other labels.
owl::TControlTemplate Label(std::string text, int left, int top, int right) {
  return {-1, TControlKind::Static, std::move(text), {left, top, right, top + 8}, 0};
}
owl::TControlTemplate Edit(int id, int left, int top, int right, unsigned style = 0) {
  return {id, TControlKind::Edit, "", {left, top, right, top + 8}, kTab | style};
}
// The width sets the right edge, so a button at left 224 with width 32 ends at 256. Asking for def
// makes it the default button of the dialog.
owl::TControlTemplate Button(int id, std::string text, int left, int top, int width = 56, bool def = false) {
  return {id, def ? TControlKind::DefButton : TControlKind::Button, std::move(text), {left, top, left + width, top + 8},
          kTab};
}
owl::TControlTemplate Check(int id, std::string text, int left, int top, int right) {
  return {id, TControlKind::CheckBox, std::move(text), {left, top, right, top + 8}, kAuto};
}
// Only the first button of a set gets group = true; a later one that sets it would break away into
// a set of its own.
owl::TControlTemplate Radio(int id, std::string text, int left, int top, int right, bool group = false) {
  return {id, TControlKind::RadioButton, std::move(text), {left, top, right, top + 8},
          kAuto | (group ? owl::CS_GROUP : 0u)};
}
// Makes a square of 8 by 8 units that serves as a small spinner beside a number edit. The template
// carries no range, so that has to be set when the dialog opens.
owl::TControlTemplate Bar(int id, int left, int top) {
  return {id, TControlKind::ScrollBar, "", {left, top, left + 8, top + 8}, kTab};
}

// The radio buttons appear as FORUM, HP, PATIO but their ids run 243, 242, 244, so the kind cannot
// be worked out from the position. The group box spans 44 to 72 and encloses the owner and
// password rows, which apply to Home Parties and Patios.
owl::TDialogTemplate NewForum() {
  owl::TDialogTemplate t;
  t.caption = "新規フォーラム登録";
  t.width = 264;
  t.height = 128;
  t.controls = {
      Radio(kNewForumKindForum, "&FORUM", 8, 8, 60, true),
      Radio(kNewForumKindHp, "&HP", 64, 8, 100),
      Radio(kNewForumKindPatio, "&PATIO", 104, 8, 156),
      Label("FORUM/HP/PATIO名称", 8, 20, 96),
      Edit(kNewForumCode, 100, 20, 160),
      Label("ハンドル名", 8, 32, 96),
      Edit(kNewForumHandle, 100, 32, 256),
      {-1, TControlKind::GroupBox, "ホームパーティ／パティオ", {4, 44, 260, 72}, 0},
      Label("主催者ID", 8, 52, 96),
      Edit(kNewForumOwner, 100, 52, 160),
      Label("パスワード", 8, 62, 96),
      Edit(kNewForumPassword, 100, 62, 160, owl::CS_PASSWORD),
      Label("入会済フォーラム", 8, 76, 96),
      Button(kNewForumJoined, "表示／探索", 100, 76),
      Label("フォーラム一覧", 8, 86, 96),
      Button(kNewForumAll, "表示／探索", 100, 86),
      Label("サブフォーラム", 164, 76, 220),
      Button(kNewForumDivided, "登録", 224, 76, 32),
      Label("ハンドル", 164, 86, 220),
      Button(kNewForumChangeHandle, "変更", 224, 86, 32),
      Button(owl::IDOK, "登録(&G)", 132, 108, 56, true),
      Button(owl::IDCANCEL, "取消(&Q)", 196, 108),
  };
  return t;
}

// The two mode buttons form one group although the seven day boxes lie between them in the list;
// the second must therefore stay without group. The day ids are not in weekday order (Sunday is
// 217, Monday 223, Tuesday 214), so each day has to be addressed by its own name, never as Sunday
// plus n. Each number edit ends 2 units before its scroll bar, as with 84 to 104 and 106 to 114.
owl::TDialogTemplate Period() {
  owl::TDialogTemplate t;
  t.caption = "巡回間隔";
  t.width = 240;
  t.height = 136;
  t.controls = {
      Radio(kPeriodWeekdayMode, "曜日指定", 8, 8, 80, true),
      Check(kPeriodSunday, "日曜日", 16, 18, 72),
      Check(kPeriodMonday, "月曜日", 76, 18, 132),
      Check(kPeriodTuesday, "火曜日", 136, 18, 192),
      Check(kPeriodWednesday, "水曜日", 16, 26, 72),
      Check(kPeriodThursday, "木曜日", 76, 26, 132),
      Check(kPeriodFriday, "金曜日", 136, 26, 192),
      Check(kPeriodSaturday, "土曜日", 16, 34, 72),
      Radio(kPeriodIntervalMode, "間隔指定", 8, 46, 80),
      Edit(kPeriodIntervalDays, 84, 46, 104),
      Bar(kPeriodIntervalBar, 106, 46),
      Label("日おき", 118, 46, 160),
      Label("１日の巡回は", 8, 58, 80),
      Edit(kPeriodDailyLimit, 84, 58, 104),
      Bar(kPeriodDailyBar, 106, 58),
      Label("回まで", 118, 58, 160),
      Label("ライブラリ巡回は", 8, 70, 80),
      Edit(kPeriodLibraryDays, 84, 70, 104),
      Bar(kPeriodLibraryBar, 106, 70),
      Label("日おき", 118, 70, 160),
      Check(kPeriodBulkRead, "一括読込", 8, 84, 80),
      Check(kPeriodWithdraw, "退会する", 84, 84, 160),
      Button(kPeriodPost, "発言(&S)", 8, 116, 48),
      Button(owl::IDOK, "設定(&G)", 60, 116, 52, true),
      Button(owl::IDCANCEL, "取消(&Q)", 116, 116, 52),
      Button(kPeriodHelp, "ヘルプ(&H)", 172, 116, 60),
  };
  return t;
}

// Each limit is a pair: a check box that switches it on and, on the row below, the edit with its
// number. The dialog has a single button, IDOK, and offers no cancel button.
owl::TDialogTemplate ForumOptions() {
  owl::TDialogTemplate t;
  t.caption = "フォーラムオプション";
  t.width = 272;
  t.height = 120;
  t.controls = {
      Label("初めてﾗｲﾌﾞﾗﾘｽﾄを取得する時の検索開始日時", 8, 8, 264),
      Edit(kOptionsYear, 16, 18, 32),
      Label("年", 34, 18, 44),
      Edit(kOptionsMonth, 48, 18, 64),
      Label("月", 66, 18, 76),
      Edit(kOptionsDay, 80, 18, 96),
      Label("日より", 98, 18, 124),
      Check(kOptionsTemporaryDate, "一時的に上記日付で検索する", 128, 18, 264),
      Check(kOptionsTitleLimitOn, "会議室タイトル取得数を制限する", 8, 32, 160),
      Label("会議室タイトルの取得数制限", 16, 42, 124),
      Edit(kOptionsTitleLimit, 128, 42, 148),
      Label("個まで", 150, 42, 180),
      Check(kOptionsArticleLimitOn, "本文一括取得数を制限する", 8, 54, 160),
      Label("会議室の本文一括取得数制限", 16, 64, 124),
      Edit(kOptionsArticleLimit, 128, 64, 148),
      Label("個まで", 150, 64, 180),
      Label("メール送信時のフォーラム", 8, 78, 124),
      Edit(kOptionsMailForum, 128, 78, 180),
      Check(kOptionsNewLibrariesOnly, "最新ライブラリリストのあるフォーラムのみ表示", 8, 90, 264),
      Button(owl::IDOK, "了解(&Q)", 208, 104, 56, true),
  };
  return t;
}

// The threshold edit stands between two labels and the three read as one sentence: register rooms
// whose unread count is at most this number. サーチ has its own id and works from existing logs,
// apart from the path that IDOK acts on.
owl::TDialogTemplate AutoSetup() {
  owl::TDialogTemplate t;
  t.caption = "フォーラム自動登録";
  t.width = 264;
  t.height = 104;
  t.controls = {
      Label("ログファイル名", 8, 8, 72),
      Edit(kAutoSetupPath, 76, 8, 200),
      Button(kAutoSetupBrowse, "参照(&D)", 204, 8, 52),
      Label("未読数が", 8, 22, 48),
      Edit(kAutoSetupThreshold, 52, 22, 72),
      Label("個以下の会議室を登録する", 76, 22, 200),
      Check(kAutoSetupSkipRooms, "会議室は登録しない", 8, 34, 128),
      Check(kAutoSetupSkipLibraries, "ライブラリは登録しない", 132, 34, 256),
      Label("既にあるログから", 8, 50, 96),
      Button(kAutoSetupSearch, "サーチ(&S)", 100, 50),
      Button(owl::IDOK, "実行(&G)", 100, 86, 56, true),
      Button(owl::IDCANCEL, "取消(&Q)", 160, 86),
      Button(kAutoSetupHelp, "&?", 220, 86, 36),
  };
  return t;
}

// The prompt is written out in full instead of using Label because it needs a real id: its text is
// replaced when the dialog serves the registration from a log.
owl::TDialogTemplate SetForumLog() {
  owl::TDialogTemplate t;
  t.caption = "SarFundoの登録";
  t.width = 240;
  t.height = 64;
  t.controls = {
      {kSetForumLogPrompt, TControlKind::Static, "端末ソフトのプログラムを指定して下さい", {8, 8, 232, 16}, 0},
      Edit(kSetForumLogPath, 8, 20, 172),
      Button(kSetForumLogBrowse, "参照(&B)", 176, 20),
      Button(owl::IDOK, "了解(&G)", 112, 44, 56, true),
      Button(owl::IDCANCEL, "終了(&Q)", 176, 44),
  };
  return t;
}

// Several rows can be chosen before 登録, so the reader of this list must handle a set of rows, not
// one index.
owl::TDialogTemplate MyForum() {
  owl::TDialogTemplate t;
  t.caption = "入会済フォーラム";
  t.width = 300;
  t.height = 136;
  t.controls = {
      {kForumListRows, TControlKind::ListBox, "", {6, 6, 294, 108},
       kTab | owl::CS_MULTIPLE | owl::CS_NOTIFY | owl::CS_VSCROLL},
      Button(owl::IDOK, "登録(&G)", 170, 116, 56, true),
      Button(owl::IDCANCEL, "閉じる(&C)", 236, 116),
  };
  return t;
}

}  // namespace

// The first number must match the digits in the header's DIALOG_ names, for example 18 and
// "DIALOG_18"; changing one alone leaves the opener asking for another template. Dialogs opened by
// name pass 0 as the second number, except the joined forums with 7024, while the two opened by
// number repeat their family there.
void AddForumRegistrationTemplates(TTemplateRegistry& registry) {
  registry.AddFamily(18, 0, NewForum());
  registry.AddFamily(16, 0, Period());
  registry.AddFamily(kForumOptionsTemplate, kForumOptionsTemplate, ForumOptions());
  registry.AddFamily(kAutoSetupTemplate, kAutoSetupTemplate, AutoSetup());
  registry.AddFamily(29, 0, SetForumLog());
  registry.AddFamily(24, 7024, MyForum());
}

}  // namespace res
