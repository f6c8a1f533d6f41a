// The installer's own texts (it has no text table): captions, steps and failures.
#pragma once

namespace install_text {

inline constexpr const char* kWarning = "警告";  // caption of the directory failures
inline constexpr const char* kCannotCreate = "新しいディレクトリが作成出来ません";
inline constexpr const char* kCannotReturn = "作業ディレクトリに移動出来ません";
// The target is the folder the installer runs in: installing would move the files onto themselves.
inline constexpr const char* kTargetIsSource = "インストール先が配布ファイルのディレクトリと同じです";
inline constexpr const char* kCopyFailed = "コピーに失敗しました";  // caption: the source
inline constexpr const char* kFrameCaption = "MOKTURインストール";
inline constexpr const char* kChanging = "%sを変更中";    // step: a TCP/IP changer runs
inline constexpr const char* kChanged = "変更完了";       // caption: the changer's name
inline constexpr const char* kRemovingOld = "旧ファイル削除中";
inline constexpr const char* kMakingBackup = "バックアップ作成中";
inline constexpr const char* kRunInstalled = "インストール先のmoktur.exeを実行して下さい";
inline constexpr const char* kFinished = "INSTALL終了";

}  // namespace install_text
