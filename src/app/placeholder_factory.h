// The program's window factory until the list, browser and setup windows are built: each window it
// is asked for is an empty window with its caption and a close button.
#pragma once

#include <memory>
#include <string>

#include "dll/mok_dialog.h"
#include "mainwindow/window_factory.h"
#include "resources/main_window_template.h"
#include "settings/initial.h"

namespace app {

// Stands in for any requested window with a dialog that has one shared template and a caption.
// Make passes the request's parent and the settings to the dialog, and Caption picks the text from
// the request's kind, its title or, through its index, the settings tables. The dialog sets the
// caption while it is constructed and adds no behaviour of its own. The factory keeps no state, so
// a temporary one is enough for a single request.
class TPlaceholderDialog : public TMokDialog {
 public:
  TPlaceholderDialog(owl::TWindow* parent, TInitial& settings, std::string caption)
      : TMokDialog(parent, res::kPlaceholderTemplate, &settings) {
    SetCaption(std::move(caption));
  }
};

class TPlaceholderFactory : public TWindowFactory {
 public:
  // The request's own template reference is not used here, since the dialog brings its template
  // with it; the communication settings are not needed either.
  std::unique_ptr<owl::TDialog> Make(const TWindowRequest& request, TInitial& settings, TCominit&) override {
    return std::make_unique<TPlaceholderDialog>(request.parent, settings, Caption(request, settings));
  }

 private:
  // Returns the caption by value, so the dialog can move it in without depending on the request or
  // the settings.
  static std::string Caption(const TWindowRequest& request, const TInitial& settings) {
    // The range is tested before the cast, because an index of -1 would become a huge unsigned
    // subscript. An index out of range gives an empty title, which leaves the topic list with its
    // fixed prefix alone.
    const auto forumTitle = [&] {
      const bool valid = request.index >= 0 && request.index < static_cast<int>(kForumCount);
      return valid ? settings.forums[static_cast<std::size_t>(request.index)].title : std::string();
    };
    // Patrol list and schedule take their name from the entry's label, not from the forum's title;
    // the index is tested in the same way.
    const auto entryLabel = [&] {
      const bool valid = request.index >= 0 && request.index < static_cast<int>(kForumCount);
      return valid ? settings.accessTitles[static_cast<std::size_t>(request.index)].label : std::string();
    };
    switch (request.kind) {
      case TWindowKind::NewTitleList: return "未処理タイトルリスト";
      case TWindowKind::TopicList: return "特設掲示板　" + forumTitle();
      case TWindowKind::BoardList: return "掲示板";
      case TWindowKind::RoomList: return forumTitle();
      case TWindowKind::LogList:
      case TWindowKind::Reader: return request.title;
      case TWindowKind::MailGroups: return "メールグループ";
      case TWindowKind::Supplements: return "ライブラリ補足";
      case TWindowKind::NewForum: return "新規登録";
      case TWindowKind::ForumPatrolList:
      case TWindowKind::Schedule: return entryLabel();
      case TWindowKind::AutoLog: return "ログ自動分割";
      case TWindowKind::LogTransfer: return "ログ転送先";
      case TWindowKind::AccessGift: return "アクセスギフト";
      case TWindowKind::UnreadPosition: return "未読位置変更";
      case TWindowKind::BoardNotices: return "掲示板";
      case TWindowKind::ForumOrder: return "並べ替え";
      case TWindowKind::ForumRename: return "フォーラム名変更";
      case TWindowKind::KeywordEditor: return "タイトルエージェント";
      case TWindowKind::SettingsNotebook: return "設定";
      case TWindowKind::IdSelect: return "ID SEL";
      case TWindowKind::PasswordChange: return "パスワード変更";
      case TWindowKind::FirstSetup: return "初期設定";
      case TWindowKind::ComSettings: return "内蔵通信環境";
      case TWindowKind::ComParams: return "通信オプション";
      case TWindowKind::BrowserSettings: return "ログブラウザ";
      case TWindowKind::TimerSettings: return "タイマー";
      case TWindowKind::ForumOptions: return "フォーラムオプション";
      case TWindowKind::AutoRegistration:
      case TWindowKind::LogRegistration: return "フォーラム自動登録";
      case TWindowKind::TitleList:
      case TWindowKind::LibraryList:
      case TWindowKind::SupplementViewer: return request.title;
      case TWindowKind::TextSearch: return "文字検索";
      case TWindowKind::IdSearch: return "ＩＤ検索";
      case TWindowKind::IdGroupChoice: return "メールグループ";
      case TWindowKind::LinkFollower: return "リンク";
      case TWindowKind::MailGroupChoice:
      case TWindowKind::MailGroupIdChoice: return "グループリスト";
      case TWindowKind::IdGroupPicker: return "グループリスト";
    }
    // Reached only by a value that matches no case above, so that even then a caption is returned.
    return "MOKTUR";
  }
};

}  // namespace app
