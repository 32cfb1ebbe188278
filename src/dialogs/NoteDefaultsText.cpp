/*
 * Turns note default values into the dialog's summary strings and swatch colours. The colour
 * functions pass straight through to NotePalette.
 */
#include "dialogs/NoteDefaultsText.h"

namespace NoteDefaultsText {

std::string EarPosition(int pickPos) {
    switch (pickPos) {
    case 0: return "右";
    case 1: return "上";
    case 2: return "左";
    default: return "下";
    }
}

std::string Gradient(int graFlg, int graPtn) {
    if (!graFlg) return "Gradation 無し";
    static const char* const kPatterns[8] = {"上から下",     "下から上",     "左から右",     "右から左",
                                             "上下から中央", "中央から上下", "左右から中央", "中央から左右"};
    std::string text = "Gradation 有り:";
    // A pattern outside 0..7 leaves the text as the prefix alone.
    if (graPtn >= 0 && graPtn < 8) text += kPatterns[graPtn];
    return text;
}

std::string LeaderLine(int arwFlag, int lineWidth) {
    static const char* const kWidths[3] = {"細い", "標準", "太い"};
    std::string text = arwFlag == 1 ? "あり　　線幅：" : "なし　　線幅：";
    text += lineWidth >= 0 && lineWidth < 3 ? kWidths[lineWidth] : "Unknown";
    return text;
}

FontSize FontSizeText(int height, int dpi) {
    if (height > 0) return {"高さ", Number(height)};
    // A dpi of 0 or less is never divided by; it shows the default text instead.
    if (height == 0 || dpi <= 0) return {"サイズ", "デフォルト"};
    // -height * 72 / dpi, rounded to nearest.
    const long long scaled = static_cast<long long>(-height) * 72;
    // Adding dpi to twice the product rounds half up. For example, height -13 at 96 DPI gives 936,
    // and (1872+96)/192 = 10 points, where truncating 936/96 would give 9.
    return {"サイズ", Number(static_cast<int>((2 * scaled + dpi) / (2LL * dpi)))};
}

std::string MouseHide(int mouseHideCtl) {
    return mouseHideCtl != 0 ? "マウス重なり透明化ON" : "マウス重なり透明化OFF";
}

std::string Frame(int frame) { return frame != 0 ? "サイズ変更枠を付ける" : "サイズ変更枠を外す"; }

std::string Number(int value) { return std::to_string(value); }

std::uint32_t TextColor(int txColor) { return NotePalette::TextSwatch(txColor); }

std::uint32_t EarColor(int color) { return NotePalette::Ear(color); }

std::uint32_t BackgroundColor(int bkColor) { return NotePalette::Background(bkColor); }

}  // namespace NoteDefaultsText
