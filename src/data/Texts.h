// The user-visible texts of the program, each named once: a change of
// wording is one edit here. Texts with a printf conversion say which.
// (Texts still written where they are used move here as their files are
// next worked on.)
#pragma once

namespace Texts {

// --- The main panel -----------------------------------------------------------
inline constexpr char kNoteCount[] = "現在：%d 枚";  // %d: the number of active notes
inline constexpr char kSelectToDelete[] = "削除するデータを一覧で選択してください";
inline constexpr char kAskDeleteSelected[] = "選択したデータを削除しますか？";
inline constexpr char kAskDeleteAll[] = "全件データを削除しますか？";
inline constexpr char kAskDeleteAllAgain[] = "本当に全件データを削除しますか？";
inline constexpr char kSelectToExport[] = "エクスポートするデータを一覧で選択してください";
inline constexpr char kSelectToRepaste[] = "貼り替えする付箋を一覧で選択してください";
inline constexpr char kSelectForPendingList[] = "保留リストへ移動するデータを一覧で選択してください";
inline constexpr char kSelectForCondition[] = "条件変更するデータを一覧で選択してください";
inline constexpr char kDesktopNoteHasNoCondition[] = "デスクトップ付箋は条件変更できません。";
inline constexpr char kSelectToCentre[] = "表示を移動する付箋データを一覧で選択してください";
inline constexpr char kSelectToEdit[] = "編集するデータを一覧で選択してください";
inline constexpr char kAskEditReadOnly[] = "書き込み禁止状態ですが編集しますか？";

// --- Hotkeys --------------------------------------------------------------------
inline constexpr char kWindowHotkeyRefusedAtStart[] =
    "Windowへの貼り付けホットキーの登録が失敗しました.メインパネルのHotKey変更で他のキーに変更してください.";
inline constexpr char kWindowHotkeyRefused[] =
    "ウィンドウ貼り付けホットキーの登録が失敗しました.メインパネルのHotKey変更で他のキーに変更してください.";
// %s: the combination (the user may not know which one was asked for).
inline constexpr char kDesktopHotkeyRefused[] =
    "デスクトップへの貼り付けホットキー(%s)の登録が失敗しました.プロパティ設定で他のキーに変更してください.";

// --- Notes scrambled with another drive's key --------------------------------------
// %zu: the notes the drive's key fits; %c: the drive letter.
inline constexpr char kForeignKeyQuestion[] =
    "%zu 件の付箋は、ドライブ %c: の情報で暗号化されています。\nこのドライブの情報で本文を読み込みますか？";
// %zu: the notes kept unread.
inline constexpr char kForeignKeyUnread[] =
    "%zu 件の付箋は別のドライブの情報で暗号化されているため、本文を読めません。"
    "ファイルの本文はそのまま残しています。元のドライブをつなぐと読み込めます。";

// --- Files ----------------------------------------------------------------------
inline constexpr char kDataFileWriteError[] =
    "設定ファイルをOPENできません.エディタ等で設定ファイルを開いていいる可能性性があります。";
inline constexpr char kSettingsWriteError[] = "設定ファイルに書き込めませんでした.";
inline constexpr char kPresetWriteError[] = "プリセット条件ファイルを保存できません.";

}  // namespace Texts
