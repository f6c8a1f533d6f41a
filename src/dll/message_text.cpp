// The wording of the library's texts. Texts 14-16, 22, 23 and 26 are lines of the service's pages and
// must equal them byte for byte.
#include "dll/message_text.h"

#include <algorithm>
#include <string>

#include "store/log_store.h"

namespace {

// Holds the wording of three separate number series and answers lookups by number. Each table is a
// constant array of number and text pairs, checked for order while compiling, so a binary search
// can find an entry at run time. The public getters pass their own table to Lookup and copy the
// text they find; for a number without an entry they return a short line built by Missing. The Has
// functions make the same search but report only whether an entry exists. Nothing here changes
// after the build, so lookups may come in any order and share no mutable state.
struct TEntry {
  // Unique only within its own table. Number 5 is the file choice error in kErrors, "MOKTUR" in
  // kCaptions and the question about saving memorised messages in kTexts, so a number means
  // nothing without its series.
  int number;
  // A view of constant text, not a copy. Blanks, colons and line breaks at either end belong to
  // the wording, because some entries are fragments that are joined to a path, a count or a name:
  // " を起動できません。" starts with a blank to follow a name, and "端末ソフトを起動できません: " ends with one to
  // precede a path. Trimming them would run the two parts together.
  std::string_view text;
};

// Kept sorted by number.
constexpr TEntry kErrors[] = {
    {1, "MOKファイルを開けません。"},
    {2, "ファイルを作成できません。"},
    {3, "ファイルを開けません。"},
    {4, "ログを読み込めません。"},
    {5, "ファイルの選択ができませんでした。"},
    {6, "フォルダーまたはファイルを開けません。"},  // also a group file that cannot be read
    {7, "一時ファイルを作成できません。"},
    {8, "グループファイルを開けません。"},
    {9, "ファイルを読み込めません。"},  // title files and reader files
    {10, "ツリーにできるのは64行までです。"},
    {11, "タイトルファイルを作成できません。"},
    {21, "該当するフォーラムまたは会議室がありません。"},
    {30, "メニューページのファイルがありません。"},
    {53, "フォーラムが300を超えました。表示しきれない分があります。"},
    {54, "INIファイルのホスト一覧が途中で終わっています。"},
    {55, "巡回ファイルを作成できません。"},
    {56, "タイマーを設定できません。タイマーは止めておきます。"},
    {58, "メールを送るＩＤを選んでください。"},
    {59, "ＩＤを選んでください。"},
    {61, "署名が長すぎるため、初めの部分だけを表示します。署名を直さなければ、残りもそのまま保存します。"},
    {62, "一度に処理できるのは799行までです。"},
    {63, "他の人の発言は予約しませんでした。"},
    {64, "タイトルファイルを開けません。"},
    {65, "保存先のファイルを開けません。"},
    {66, "会議室の数が21を超えています。"},
    {67, "指定の発言が見つかりません。"},
    {68, "発言を読み込めません。"},
    {69, "ファイルに書き込めません。"},
    {70, "MOKファイルを分けられませんでした。"},
    {71, "巡回ファイルを開けません。"},
    {72, "これより深い階層には進めません。"},
    {75, "リンクファイルを開けません。"},
    {76, "SARFUNDO.INI が見つかりません。"},
    {77, "SARFUNDO.INI を開けません。"},
    {78, "スクリプトの版が違います。元のスクリプトは .BAK に残しました。"},
    {79, "MOKTUR.SCR の元ファイルを開けません。"},
    {80, "MOKTUR1.SCR の元ファイルを開けません。"},
    {81, "INET_CIS.SCR の元ファイルを開けません。"},
    {82, "MOKTUR.SCR を開けません。"},
    {83, "登録表がいっぱいで、これ以上登録できません。"},  // forum, Home Party and Patio tables
    {96, "フォーラムを入れてください。"},
    {98, "会議室を入れてください。"},
    {106, "800件に達したので、ここで打ち切ります。"},
    {116, "名前は会員ＩＤ（英数字8文字）で入れてください。"},
    {120, "記事番号を入れるか、「最新」を選んでください。"},
    {127, "巡回期間ファイルを作成できません。"},
    {139, "801件目からは表示しません（800件まで）。表示しない分もそのまま保存します。"},
    {msg::kErrorWindowListFull, "開いているウィンドウが多すぎます。いくつか閉じてください。"},
    // The program's own texts (900 and above).
    {msg::kErrorEngineTimer, "通信エンジンのタイマーを設定できません。"},
    {msg::kErrorTerminalStart, "端末ソフトを起動できません: "},
    {msg::kErrorTerminalNotGiven, "端末ソフトが指定されていません。"},
    {msg::kErrorTerminalNotFound, "端末ソフトが見つかりません。"},
    {msg::kErrorProgramStart, " を起動できません。"},
    {msg::kErrorSettingsSave, " に設定を保存できません。変更は失われます。"},
    {msg::kErrorMemberIdForm, "会員ＩＤは英字と数字の8文字で入れてください。"},
    {msg::kErrorPathTooLong, " が長すぎます。400バイトまでにしてください。"},
    {msg::kErrorFolderCreate, "次のフォルダーを作成できません。"},
    {msg::kErrorHostNameEmpty, "ホスト名を入れてください。"},
    {msg::kErrorHostNameTooLong, "ホスト名が長すぎます。61バイトまでにしてください。"},
    {msg::kErrorModemCommandFull, "モデムコマンドが長いため X3 を付けられません。コマンドを短くしてください。"},
    {msg::kErrorEngineIniWrite, " に通信エンジンの設定を書けません。次の起動でも初期設定が始まります。"},
    {msg::kErrorArchiveNameTaken, "同じ名前のファイルがあるため、フォルダーを作れません。"},
    {msg::kErrorNumberRequired, "番号を正しく入れてください。"},
    {msg::kErrorForumCode, "フォーラムコードは英数字8文字までで入れてください。"},
    {msg::kErrorUnsafeText, "「*」や「#」で始まる行と、「/POST」「/E」「*END」だけの行は書けません。"},
    {msg::kErrorHostName, "ホスト名（英数字と . -）とポート番号（1～65535）を入れてください。"},
    {msg::kErrorArchiverMissing, "圧縮に使う zip が見つかりません。zip を入れてください。"},
    {msg::kErrorArchiverFailed, "圧縮できませんでした。ログはそのまま残っています。"},
    {msg::kErrorHandleEmpty, "ハンドル名を入れてください。"},
    {msg::kErrorUnsafeAnswerLine, "次の行があると予約が途中で終わるため、MOKファイルに書きませんでした:\n"},
    {msg::kErrorAnswerForumCode, "このフォーラムコードはMOKファイルで別の指示と読まれるため、予約できません: "},
    {msg::kErrorAnswerNumber, "発言番号が読み取れないため、予約できません: "},
    {msg::kErrorProfileId, "会員ＩＤでない送り主のプロフィールは取得できません: "},
    {msg::kErrorMemorySaveFailed, "記憶した発言を保存できませんでした。記憶したファイルはここに残してあります:\n"},
    {msg::kErrorAddressBookReplace, "アドレス帳を書き換えられませんでした。元のアドレス帳はそのままです。"},
    {msg::kErrorArchiveFailed, "ログを書き換えられませんでした。ログはそのままです。"},
    {msg::kErrorPostNoForum, "このフォーラムは巡回先にないため、発言を予約できません。"},
    {msg::kErrorRoomNumber, "会議室の番号が正しくありません。"},
    {msg::kErrorFileNumber, "ファイル番号を入れてください。"},
    {msg::kErrorBareFileName, "ファイル名は、フォルダーやドライブを含まない名前で入れてください。"},
    {msg::kErrorKeywordUnstorable, "「*」や「[」で始まるキーワードは登録できません。"},
    {msg::kErrorNoPatrolFile, "巡回ファイル ttlmok. を読めません。"},
    {msg::kErrorNoMemberLogin, "会員ＩＤかパスワードが設定されていません。"},
    {msg::kErrorConnectFailed, "サービスに接続できません。"},
    {msg::kErrorLoginRefused, "サービスがＩＤかパスワードを受け付けませんでした。"},
    {msg::kErrorLineDropped, "巡回の途中で回線が切れました。残りの予約は次の巡回で実行します。"},
    {msg::kErrorNoAnswer, "サービスから応答がなくなりました。残りの予約は次の巡回で実行します。"},
    {msg::kErrorUnexpectedPage, "サービスの応答を読み取れませんでした。巡回を打ち切りました。"},
    {msg::kErrorStoreWrite, "ログファイルに書き込めません（ディスクがいっぱいかもしれません）。巡回を打ち切りました。"},
    {msg::kErrorNoServiceHost, "接続先のホストが設定されていません。"},
    {msg::kErrorPortNumber, "ポート番号は1～65535で入れてください。"},
    {msg::kErrorPasswordMismatch, "新しいパスワードが確認用と違います。"},
    {msg::kErrorPasswordText, "パスワードは空白を含まない英数字などで入れてください。"},
    {msg::kErrorLogFolder, "ログのフォルダーを使えません。フォーラムの一覧はそのままにします。"},
    {msg::kErrorSettingsSaveNow, "設定を保存できませんでした。"},
    {msg::kErrorMokRecovery, "前回中断したMOKファイルの振り分けを完了できません。直すまで振り分けはしません。"},
    {msg::kErrorEditNotSaved, "Shift-JISにない文字があるので、このファイルは編集前のままにしました:"},
    {msg::kErrorEditWriteBack, "編集した内容でこのファイルを書き換えられませんでした:"},
    {msg::kErrorIdSetExists, "この名前のＩＤセットはもうあります。"},
    {msg::kErrorIdSetNoSettings, "このＩＤセットの設定ファイルがないため、切り替えませんでした: "},
    {msg::kErrorIdSetInUse, "使用中のＩＤセットと標準設定は削除できません。"},
    {msg::kErrorIdSetNotMade, "ＩＤセットのファイルを作れませんでした。何も登録していません: "},
    {msg::kErrorIdSetCopyMissing, "このＩＤセットには端末ソフトのファイルの控えがありません。今のファイルをそのまま使います: "},
    {msg::kErrorIdSetExchange, "端末ソフトのファイルを入れ替えられませんでした。ファイルは元のままです: "},
    {msg::kErrorIdSetStoredName, "記憶していたＩＤセット名が会員ＩＤではないため、標準設定で始めます: "},
    {msg::kErrorIdSetStoredMissing, "記憶していたＩＤセットの設定ファイルがないため、標準設定で始めます: "},
    {msg::kErrorIdSetSaveFirst, "今の設定を保存できないため、ＩＤを切り替えませんでした: "},
    {msg::kErrorIdSetNotMoved, "ＩＤセットのファイルを移せませんでした: "},
    {msg::kErrorIdSetPrevious, "次の起動で使うＩＤセットを標準設定ファイルに記録できませんでした: "},
    {msg::kErrorCodeReadsAsInstruction, "このフォーラムコードはMOKファイルで別の指示と読まれるため、登録できません。"},
    {msg::kErrorLogFolderUnreadable, "ログのフォルダーを読めません。フォーラムの登録はそのままです。"},
    {msg::kErrorRenameSameCode, "変更後のフォーラムコードが変更前と同じです（大文字と小文字の違いだけでは変更できません）。"},
    {msg::kErrorRenameTargetExists, "変更後のフォーラムコードはすでに使われています。何も変更していません: "},
    {msg::kErrorRenameCopyFailed, "ファイルをコピーできませんでした。何も変更していません: "},
    {msg::kErrorRenameFailed, "ファイルの名前を変えられませんでした。何も変更していません: "},
    {msg::kErrorSignatureMark, "署名に「!@#」だけの行は使えません。その行を直してください。"},
    {msg::kErrorGroupFileWrite, "メールグループのファイルに書き込めません。変更はまだ保存されていません。"},
    {msg::kErrorMoveIntoOwnGroup, "同じグループには移動できません。ほかのグループを選んでください。"},
    {msg::kErrorGroupMoveFailed, "ＩＤを移動できませんでした。移動先のグループは元のままです。"},
    {msg::kErrorOtherAddressBooksOpen, "ほかのグループのメール編集を閉じてから、グループを削除してください。"},
    {msg::kErrorGroupDeleteFailed, "グループのファイルを deleted.def にできません。グループは削除していません。"},
    {msg::kErrorFileMissing, "次のファイルを開けません。何も予約していません: "},
    {msg::kErrorAddressId, "ＩＤは英数字8文字の会員ＩＤか、「INET:」に続くアドレスで入れてください。"},
    {msg::kErrorGroupNameEmpty, "グループ名を入れてください。"},
    {msg::kErrorAddressBookFull, "1つのグループに登録できるＩＤは800件までです。"},
    {msg::kErrorTopicNumber, "この項目は番号（1～99）が読み取れないため、開けません。"},
    {msg::kErrorSupplementOpen, "補足説明ファイルをオープン出来ません"},
    {msg::kErrorSupplementMok, "MOKファイルをオープン出来ません"},
    {msg::kErrorHighlight, "ハイライト指定に誤りがあります"},
    {msg::kErrorSupplementValues, "補足説明のフォーラムコードかライブラリ番号が正しくないため、予約できません。"},
    {msg::kErrorLinkRefused, "リンクの内容が正しくないため、開けません。"},
    {msg::kErrorJoinNoHandle, "ハンドルが設定されていないため、フォーラムへの入会を予約できません。"},
    {msg::kErrorBoardMokOpen, "MOKファイルをオープン出来ません"},
    {msg::kErrorBoardForumMissing, "掲示板（bbs）がフォーラムに登録されていないため、発言を予約できません。"},
};

// Several numbers carry the same wording, such as 25, 26 and 27, or 2 and 23. They must stay
// separate rows: if 26 were merged into 25, GetCaption(26) would return the line for a missing
// entry. The numbering has gaps too, so 17, 19 and 21 already give that line. The trailing blanks
// of 13 and 14 are part of their fixed width and must survive any clean-up of whitespace.
constexpr TEntry kCaptions[] = {
    {1, "エラー"},
    {2, "初回巡回"},
    {3, "確認"},
    {4, "フォーラム名変更"},
    {5, "MOKTUR"},
    {6, "ＩＤ登録"},
    {7, "注意"},
    {8, "ログ更新"},
    {9, "削除"},  // removing IDs and deleting a whole group
    {10, "タイトルリスト更新"},
    {11, "新規フォーラム登録"},
    {12, "＜新規＞"},        // forum titles of registered forums begin with it
    // Home Party and Patio titles: the 46-byte head (blank-padded) that the forum table rebuild also
    // puts before the code.
    {13, "ホームパーティ　                              "},
    {14, "ホームパティオ　                              "},
    {15, "個人ＩＤのパスワード"},
    {16, "業務ＩＤのパスワード"},
    {18, "端末ソフト"},
    {20, "巡回中"},
    {22, "→巡回開始"},  // the label of the chosen course button
    {23, "初回巡回"},
    {24, "端末ソフトの設定"},
    {25, "初期設定"},
    {26, "初期設定"},
    {27, "初期設定"},
    {30, "端末ソフトの設定"},
    {31, "ログの整理"},
    {32, "マクロ予約"},
    {34, "フォーラム登録"},
    {35, "フォーラム登録"},
    {36, "キーワードを登録しました。"},
    {37, "会議室を選ぶか、フォーラム全体を指定してください。"},
    {38, "キーワードを消しました。"},
    {39, "新着タイトル"},
    // The program's own texts (900 and above).
    {msg::kCaptionEngine, "LEMBRAK"},
    {msg::kCaptionWarning, "警告"},
    {msg::kCaptionBrowser, "ログブラウザ"},
    {msg::kCaptionNoFileName, "ファイル名検出失敗"},
    {msg::kCaptionPatrolNow, "巡回します"},
};

// The page lines (14-16, 22, 23, 26) are compared whole with captured pages: they are the store's
// definitions of the service's list heads, which the service stand-in sends too.
constexpr TEntry kTexts[] = {
    {4, "実行します。よろしいですか？"},
    {5, "記憶した発言を保存しますか？"},
    {6, "ゲートウェイからのメールは登録できません。"},
    {7, "続けて実行しますか？"},
    {8, "ファイルを更新しますか？"},
    {9, "自分の発言の取消を予約しますか？"},
    {10, "一度に処理できるのは799行までです。"},
    {11, "他の人の発言は予約しませんでした。"},
    {12, "MOKファイルに予約しました。"},
    {14, logstore::kNewsListHeader},
    {15, logstore::kRoomListHeader},
    {16, logstore::kTopicBoardHeader},
    {22, logstore::kFlashListHeader},
    {23, logstore::kLibraryListHeader},
    {24, "このコースには何も登録されていません。"},
    {25, "選んだ項目をこのコースにしますか？"},
    {26, logstore::kBoardListHeader},
    {27, "送るファイルを指定してください。"},
    {28, "選んだメールの送信を取り消しますか？"},
    {29, "CSVファイルを作りますか？"},
    {30, "ファイルにコピーしますか？"},  // the selected lines, or all when none is
    {31, "コピーしたファイルを消しますか？"},
    {35, "この指示をMOKファイルに書きますか？"},
    {36, "リンクファイルに登録しますか？"},
    {37, "リンクファイルに書きました。"},
    {38, "リンク情報を引用しますか？"},
    {39, "フォーラムコードを入れてください。"},
    {40, "このフォーラムは登録済みです。登録し直しますか？"},
    {41, "このエリアは登録済みです。ＩＤとパスワードを書き換えますか？"},
    {42, "登録しました。"},
    {43, "加入フォーラムの一覧がありません。次の巡回で取りますか？"},
    {44, "次の巡回で加入フォーラムの一覧を取ります。"},
    {45, "全フォーラムの一覧がありません。次の巡回で取りますか？"},
    {46, "次の巡回で全フォーラムの一覧を取ります。"},
    {47, "このフォーラムは未登録です。続けますか？"},
    {51, "パスワードは登録済みです。書き換えますか？"},
    {77, "巡回期間を保存しました。"},
    {81, "巡回中です。終わるまでお待ちください。"},
    {85, "端末ソフトのスクリプトの場所に合わせて、MOKフォルダーを変えました。"},
    {86, "端末ソフトのログの場所に合わせて、ログフォルダーを変えました。"},
    {87, "端末ソフトにホストがありません。登録しますか？"},
    {88, "全フォーラムの一覧を取りますか？"},
    {89, "加入フォーラムの一覧を取りますか？"},
    {90, "初回巡回を始めます。"},
    {91, "端末ソフトにMOKTURのホストを登録しました。"},
    {92, "ユーザー名が設定されていません。"},
    {93, "MOKTURの初期設定を始めます。"},
    {96, "ユーザー設定が終わりました。次は通信の設定です。"},
    {98, "通信の設定が終わりました。次はフォルダーの設定です。"},
    {99, "初期設定が終わりました。"},
    {100, "全フォーラムの一覧を取りますか？"},
    {101, "加入フォーラムの一覧を取りますか？"},
    {102, "初回巡回を始めます。"},
    {103, "この設定で巡回しますか？"},
    {104, "巡回はあとで始めてください。"},
    {105, "巡回ファイルを作りました。"},
    {106, "スクリプトを新しくしました。"},
    {122, "端末ソフトが設定されていません。初期設定をしますか？"},
    {126, "ログを月ごとに整理しますか？"},
    {127, "選んだログを転送しますか？"},
    {129, "マクロファイルを開けません。"},
    {131, "ログファイルを指定してください。"},
    {133, "取り込んだログからフォーラムを登録しますか？"},
    {134, "フォーラムを登録しました。"},
    {136, "端末ソフトで巡回中です。"},
    {139, "キーワードを入れてください。"},
    {142, "通信中は未処理タイトルリストを開けません。"},
    {143, "新着タイトルを片付けますか？"},
    {144, "新着タイトルはありません。"},
    // The program's own texts (900 and above).
    {msg::kTextPatrolStarting, "巡回を始めます"},
    {msg::kTextPatrolRunning, "巡回中"},
    {msg::kTextArchiveFailed, "ログの整理を中止しました。ログはすべて元の場所に残っています。"},
    {msg::kTextArchivePartly, "整理したログの一部を置けませんでした。元のログはすべて残っています。"},
    {msg::kTextArchiveSkipped, "空きが足りないため、整理しなかったログがあります:"},
    {msg::kTextArchiveKeptText, "先頭に発言以外の行があるため、消さずに残したログがあります:"},
    {msg::kTextArchiveNotRemoved, "整理したログを消せませんでした:"},
    {msg::kTextConfirmQuit, "このフォーラムを退会する予約をしますか？"},
    {msg::kTextMailSplit, "メールログを分けました。分けたメールの数: "},
    {msg::kTextMerged, "ログを結合しました。"},
    {msg::kTextConverted, "ログを変換しました。取り込んだ発言の数: "},
    {msg::kTextArchived, "ログを圧縮しました。"},
    {msg::kTextNothingFound, "見つかりませんでした。"},
    {msg::kTextFoundCount, "見つかった数: "},
    {msg::kTextNewsNever, "今週のお知らせはまだ取得していません。"},
    {msg::kTextNewsLast, "前回の取得: "},
    {msg::kTextForumsRegistered, "分割されたフォーラムを登録しました: "},
    {msg::kTextCallTotal, "合計: "},
    {msg::kTextNoCallRecord, "通話記録がありません。"},
    {msg::kTextAboutVersion, "MOKTUR（Linux 端末版）"},
    {msg::kTextNoMacros, "MOKフォルダーにマクロファイル（*.mac）がありません。"},
    {msg::kTextNothingChosen, "一覧から選んでください。"},
    {msg::kTextTreeNotBuilt, "コメントツリーは、このバージョンではまだ使えません。"},
    {msg::kTextRouteNotBuilt, "ルート検索は、このバージョンではまだ使えません。"},
    {msg::kTextLogEditNotBuilt, "ログの抽出・削除・更新・転送と発言取消は、このバージョンではまだ使えません。ログはそのままです。"},
    {msg::kTextSendersRefused, "会員ＩＤの形でない送り主は登録しませんでした。"},
    {msg::kTextScanFound, "件の発言が見つかりました。"},
    {msg::kTextArchiveKeepAsk, "古い発言を消します。消した発言は .BAK のファイルに残ります。よろしいですか？"},
    {msg::kTextArchiveDeleteAsk, "このログをすべて消します。ログは .BAK のファイルに残ります。よろしいですか？"},
    {msg::kTextArchiveDone, "ログを書き換えました。"},
    {msg::kTextArchiveCount, "件の発言があります。"},
    {msg::kTextScanNotFound, "見つかりませんでした。"},
    {msg::kTextNothingToCancel, "取消を予約する自分の発言が選ばれていません。何も予約していません。"},
    {msg::kTextIdEntryNotBuilt, "ＩＤを入れての検索は、このバージョンではまだ使えません。行を選んでから検索してください。"},
    {msg::kTextPatrolDone, "巡回を終えました。"},
    {msg::kTextPatrolStopped, "巡回を中止しました。"},
    {msg::kTextConnecting, "接続しています: "},
    {msg::kTextPatrolEnded, "巡回が途中で終わりました。"},
    {msg::kTextPasswordReserved, "パスワードの変更を予約しました。次の巡回で変更します。"},
    {msg::kTextTerminalPathKept, "端末ソフトの設定にあるフォルダーが見つからないので、今の設定のままにしました: "},
    {msg::kTextCauseFolderMissing, "（フォルダーがありません）"},
    {msg::kTextCauseDenied, "（書き込みが許されていません）"},
    {msg::kTextCauseUnmappedDrive, "（ドライブの割り当てがありません。環境変数 %s を設定してください）"},
    {msg::kTextCauseWriteFailed, "（ディスクに書き込めません）"},
    {msg::kTextDriveMapping, "ドライブの割り当て: "},
    {msg::kTextEditKeptAt, "編集した内容はここに残しました: "},
    {msg::kTextIdSetDeleted, "ＩＤセットを削除しました。ファイルは名前に .BAK を付けて残してあります。"},
    {msg::kTextHandleChangeForumsOnly, "ハンドルの変更はフォーラムだけに予約できます。何も予約していません。"},
    {msg::kTextCodesRefused, "次のフォーラムコードは使えないため、登録しませんでした:"},
    {msg::kTextNoForumsListed, "一覧にフォーラムがありません。"},
    {msg::kTextSendersRefusedCount, "ＩＤとして使えない送り主は登録しませんでした。その数: "},
    {msg::kTextEntriesSkipped, "ＩＤのない行と、使えないＩＤの行は飛ばしました。その数: "},
    {msg::kTextInetNoProfile, "インターネットのアドレスには会員情報取得を予約できないので、飛ばしました。その数: "},
    {msg::kTextEditMokLater, "後でMOKファイルを編集して下さい"},
    {msg::kTextFinderWritten, "ＭＯＫを作成しました"},
    {msg::kTextBoardListFetch, "掲示板リストを取得します"},
    {msg::kTextBoardListAgain, "巡回終了後、再度メニューを選択して下さい"},
    {msg::kTextBoardMokWritten, "ＭＯＫを作成しました"},
    {msg::kTextNothingMissing, "取得する記事はありません。"},
};

// Lookup needs each table sorted, and a number given twice would hide its second text.
template <std::size_t N>
constexpr bool StrictlyAscending(const TEntry (&table)[N]) {
  // Starts at 1 because each step compares a row with the one before it; a table of a single row
  // passes without a comparison. The test is "not less" rather than "greater", so it rejects equal
  // neighbours as well as a falling pair: numbers 1, 3, 3 fail at i = 2, where 3 >= 3.
  for (std::size_t i = 1; i < N; ++i)
    if (table[i - 1].number >= table[i].number) return false;
  // Comparing neighbours is enough for the whole table: if each number is greater than the one
  // before it, no two rows anywhere can be equal or out of order.
  return true;
}
// A misplaced or repeated row stops the build here instead of making a text unreachable at run
// time. A new row therefore goes where its numeric value belongs, even when it is written with a
// name and would read better beside a related text. A further table has to be added to this
// condition by hand, as nothing else checks its order.
static_assert(StrictlyAscending(kErrors) && StrictlyAscending(kCaptions) && StrictlyAscending(kTexts));

// Binary search shared by the three series; the array reference lets the compiler supply the
// table's length, so no count has to be kept in step with the rows. The result points into the
// constant table, stays valid for the whole run and must not be freed. Null means that the number
// has no entry, which is an ordinary outcome and not a failure.
template <std::size_t N>
const TEntry* Lookup(const TEntry (&table)[N], int n) {
  // Finds the first row whose number is not below n. That row need not be a match: in kErrors a
  // search for 12 passes 11 and stops at 21. The comparison takes a row on the left and a plain
  // number on the right, the order in which lower_bound calls it, so no dummy row has to be built
  // for the search.
  auto it = std::lower_bound(std::begin(table), std::end(table), n,
                             [](const TEntry& e, int k) { return e.number < k; });
  // The end test must come first, since a number above the last row leaves the iterator past the
  // table, where it may not be read. The equality test then turns away a number that falls into a
  // gap, as with 12 landing on 21, and also zero or a negative number, which lands on the first
  // row.
  return (it != std::end(table) && it->number == n) ? &*it : nullptr;
}

// The line shown for a number without an entry.
std::string Missing(const char* series, int n) {
  // The first operand is made a std::string so that the additions join text; two character
  // pointers cannot be added. The series label tells the reader which table lacks the number:
  // GetError(12) gives "（エラー 12）", while a missing caption 17 gives "（見出し 17）".
  return std::string("（") + series + " " + std::to_string(n) + "）";
}

}  // namespace

// Accepts any int, including values outside the Error names, because the parameter is a plain
// number and the search handles a miss.
std::string Message::GetError(int n) const {
  const TEntry* e = Lookup(kErrors, n);
  // The view is copied into a string of the caller's own, so the caller can append a path or a
  // cause without touching the table. The fallback is not empty either, so a caller cannot detect
  // a missing entry by testing for an empty result; HasError answers that.
  return e ? std::string(e->text) : Missing("エラー", n);
}

// Works as GetError does but searches the caption table, so passing an error or text number here
// can return a valid but unrelated caption instead of the missing line.
std::string Message::GetCaption(int n) const {
  const TEntry* e = Lookup(kCaptions, n);
  return e ? std::string(e->text) : Missing("見出し", n);
}

// Also hands out the page lines, which are copied byte for byte from the store's constants. A
// caller that compares one with a captured page must use it as returned, without trimming or
// joining anything to it.
std::string Message::GetText(int n) const {
  const TEntry* e = Lookup(kTexts, n);
  // For a missing number the fallback is display text only; compared with a page it would simply
  // not match.
  return e ? std::string(e->text) : Missing("テキスト", n);
}

// These three need no Message object, and each looks in its own series alone: 12 is absent from
// the errors but present among the captions and the texts, so HasError(12) is false while
// HasCaption(12) and HasText(12) are true.
bool Message::HasError(int n) { return Lookup(kErrors, n) != nullptr; }
bool Message::HasCaption(int n) { return Lookup(kCaptions, n) != nullptr; }
bool Message::HasText(int n) { return Lookup(kTexts, n) != nullptr; }
