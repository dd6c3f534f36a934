/*
 * Turns a Linux locale name into the ANSI code page Wine would take for it, and judges and names
 * code pages by number. The lookup strips the character set from the name and walks one constant
 * table, falling back to 1252. The other two functions work from the number alone, with switches
 * of their own, so a code page new to the table needs a case in them too.
 */
#include "CodePageChoice.h"

#include <cstring>

namespace {

// Wine's ANSI code page of each locale it knows whose code page is not 1252,
// measured under Wine 8 (GetACP with LANG set, the locale made with localedef).
// A language without a territory stands for all of its territories.
struct LocaleCodePage {
    // Written without a character set: the lookup cuts that off first, so an entry holding one
    // would never match.
    const char* locale;
    unsigned codePage;
};
const LocaleCodePage NotWestern[] = {
    {"cs_CZ", 1250},
    {"hu_HU", 1250},
    {"pl_PL", 1250},
    {"ro_RO", 1250},
    {"sk_SK", 1250},
    {"sl_SI", 1250},
    {"hr_HR", 1250},
    {"sq_AL", 1250},
    {"tk_TM", 1250},
    {"sr_RS@latin", 1250},
    {"ru_RU", 1251},
    {"uk_UA", 1251},
    {"be_BY", 1251},
    {"bg_BG", 1251},
    {"mk_MK", 1251},
    {"tt_RU", 1251},
    {"ky_KG", 1251},
    {"mn_MN", 1251},
    {"tg_TJ", 1251},
    {"el_GR", 1253},
    {"tr_TR", 1254},
    {"he_IL", 1255},
    {"ar", 1256},
    {"fa_IR", 1256},
    {"ur_PK", 1256},
    {"ug_CN", 1256},
    {"et_EE", 1257},
    {"lv_LV", 1257},
    {"lt_LT", 1257},
    {"vi_VN", 1258},
    {"th_TH", 874},
    {"ja_JP", 932},
    {"zh_CN", 936},
    {"zh_SG", 936},
    {"ko_KR", 949},
    {"zh_TW", 950},
    {"zh_HK", 950},
    // Locales Windows gives no ANSI code page: Wine takes UTF-8.
    {"am_ET", 65001},
    {"bn_IN", 65001},
    {"bo_CN", 65001},
    {"dv_MV", 65001},
    {"dz_BT", 65001},
    {"gu_IN", 65001},
    {"hi_IN", 65001},
    {"hy_AM", 65001},
    {"ka_GE", 65001},
    {"kk_KZ", 65001},
    {"km_KH", 65001},
    {"lo_LA", 65001},
    {"mr_IN", 65001},
    {"mt_MT", 65001},
    {"my_MM", 65001},
    {"ne_NP", 65001},
    {"om_ET", 65001},
    {"pa_IN", 65001},
    {"ps_AF", 65001},
    {"si_LK", 65001},
    {"so_SO", 65001},
    {"st_ZA", 65001},
    {"ta_IN", 65001},
    {"te_IN", 65001},
    {"ti_ER", 65001},
};

} // namespace

unsigned WineCodePageOfLocale(const std::string& locale) {
    // Its language, territory and modifier; the character set says nothing here.
    std::string name = locale;
    const std::size_t modifier = name.find('@');
    const std::string tail = modifier == std::string::npos ? "" : name.substr(modifier);
    // The cut at the first dot or @ drops the modifier too, so it is put back: "sr_RS.UTF-8@latin"
    // becomes "sr_RS@latin", an entry of its own.
    name = name.substr(0, name.find_first_of(".@")) + tail;
    const std::string language = name.substr(0, name.find_first_of("_@"));
    for (const LocaleCodePage& each : NotWestern) {
        // Only an entry with neither territory nor modifier matches by language: "ar_EG" finds
        // "ar" and gives 1256, while a bare "ru" does not find "ru_RU" and gives 1252.
        if (name == each.locale ||
            (std::strchr(each.locale, '_') == nullptr && std::strchr(each.locale, '@') == nullptr &&
             language == each.locale))
            return each.codePage;
    }
    // Also the answer for "C", "POSIX" and an empty name.
    return 1252;
}

bool IsAnsiCodePage(unsigned codePage) {
    switch (codePage) {
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 65001:
        return true;
    default:
        return codePage >= 1250 && codePage <= 1258;
    }
}

// Any number without a case, not just 1252, reads as Western European, so IsAnsiCodePage has to
// tell an unknown one apart. The strings are literals: the caller frees nothing.
const char* AlphabetOf(unsigned codePage) {
    switch (codePage) {
    case 874:
        return "Thai";
    case 932:
        return "Japanese";
    case 936:
        return "simplified Chinese";
    case 949:
        return "Korean";
    case 950:
        return "traditional Chinese";
    case 1250:
        return "Central European";
    case 1251:
        return "Cyrillic";
    case 1253:
        return "Greek";
    case 1254:
        return "Turkish";
    case 1255:
        return "Hebrew";
    case 1256:
        return "Arabic";
    case 1257:
        return "Baltic";
    case 1258:
        return "Vietnamese";
    case 65001:
        return "every alphabet (UTF-8)";
    default:
        return "Western European";
    }
}
