#include "platform/posix/locale_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What Wine gives a Windows program in each locale (GetACP), measured with Wine 8.
TEST(LocaleCodePage, IsTheOneWineGivesTheGame) {
    const struct {
        std::string locale;
        unsigned code_page;
    } cases[] = {
        {"ru_RU.UTF-8", 1251},
        {"pl_PL.UTF-8", 1250},
        {"ja_JP.UTF-8", 932},
        {"zh_CN.UTF-8", 936},
        {"ko_KR.UTF-8", 949},
        {"zh_TW.UTF-8", 950},
        {"zh_HK.UTF-8", 950},
        {"zh_SG.UTF-8", 936},
        {"he_IL.UTF-8", 1255},
        {"th_TH.UTF-8", 874},
        {"vi_VN.UTF-8", 1258},
        {"tr_TR.UTF-8", 1254},
        {"el_GR.UTF-8", 1253},
        {"lt_LT.UTF-8", 1257},
        {"ar_EG.UTF-8", 1256},
        {"uk_UA.utf8", 1251},
        {"ru_RU", 1251},
        {"ru_RU.UTF-8@euro", 1251},
        {"sr_RS.UTF-8@latin", 1250},
        {"uz_UZ.UTF-8@cyrillic", 1251},
        {"az_AZ.UTF-8@latin", 1254},
        // Windows names the script of these; Wine finds no locale without it.
        {"sr_RS.UTF-8", 1252},
        {"uz_UZ.UTF-8", 1252},
        // Windows' locales without an ANSI code page get UTF-8 from Wine, which is not one of
        // the code pages here.
        {"hi_IN.UTF-8", 1252},
        {"ka_GE.UTF-8", 1252},
        {"kk_KZ.UTF-8", 1252},
        {"en_US.UTF-8", 1252},
        {"de_DE.UTF-8@euro", 1252},
        {"C", 1252},
        {"C.UTF-8", 1252},
        {"POSIX", 1252},
        {"", 1252},
        {"xx_YY.UTF-8", 1252},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(platform::AnsiCodePageOfLocale(each.locale), each.code_page) << each.locale;
    }
}

}  // namespace
