// Date texts of fixed days in the user's order, in every form the DATE function writes itself.
#include <gtest/gtest.h>

#include "expr/date_texts.h"

namespace tandel {
namespace {

// Day fixes the time of day at 07:05:09 and 4 milliseconds so the time forms have known text; the
// weekday is passed in rather than worked out from the date, and DateText names the day from it,
// so weekday 0 gives Sonntag for any date.
SYSTEMTIME Day(WORD year, WORD month, WORD day, WORD weekday) {
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wDayOfWeek = weekday;
    time.wHour = 7;
    time.wMinute = 5;
    time.wSecond = 9;
    time.wMilliseconds = 4;
    return time;
}

// Only the order of the d, M and y fields counts: "dd.MM.yyyy" and "d/M/yy" both reduce to "dMy",
// so the repeat counts and the year's length are dropped, and the separator passed in comes back
// unchanged.
TEST(DateTexts, FindsTheOrderOfAShortDateFormat) {
    struct Case {
        const char* format;
        char separator;
        const char* letters;
    };
    const Case cases[] = {{"dd.MM.yyyy", '.', "dMy"}, {"M/d/yyyy", '/', "Mdy"}, {"yyyy-MM-dd", '-', "yMd"},
                          {"d/M/yy", '/', "dMy"}};
    for (const Case& c : cases) {
        const ShortDateOrder order = OrderOfShortDate(c.format, c.separator);
        EXPECT_EQ(std::string(order.letters, 3), c.letters) << c.format;
        EXPECT_EQ(order.separator, c.separator);
    }
}

// Form 0 writes day and month with two digits in the user's order, and form 9 gives the same text.
// Form 1 adds the month's name and form 2 the weekday's name. Form 3 is the compact year-month-day
// text, and form 4 writes the separator followed by the order letters.
TEST(DateTexts, WritesEveryFormWithGermanNames) {
    const ShortDateOrder german = OrderOfShortDate("dd.MM.yyyy", '.');
    const ShortDateOrder american = OrderOfShortDate("M/d/yyyy", '/');
    const SYSTEMTIME march = Day(2026, 3, 1, 0);
    EXPECT_EQ(DateText(march, 0, german), "01.03.2026");
    EXPECT_EQ(DateText(march, 0, american), "03/01/2026");
    EXPECT_EQ(DateText(march, 9, american), "03/01/2026");
    EXPECT_EQ(DateText(march, 1, german), "1. M\xE4rz 2026");
    EXPECT_EQ(DateText(march, 2, german), "Sonntag, der 1. M\xE4rz 2026");
    EXPECT_EQ(DateText(Day(2026, 12, 31, 4), 2, german), "Donnerstag, der 31. Dezember 2026");
    EXPECT_EQ(DateText(march, 3, german), "20260301");
    EXPECT_EQ(DateText(march, 4, american), "/Mdy");
    // A year stored as 99 comes out as 1999 in the compact form.
    EXPECT_EQ(DateText(Day(99, 1, 2, 6), 3, german), "19990102");
}

// Form 0 gives hours and minutes joined by a colon, and form 1 gives seconds and milliseconds
// joined by a dot, here "09" and "04".
TEST(DateTexts, WritesHoursOrSecondsByTheParity) {
    EXPECT_EQ(TimeText(Day(2026, 1, 1, 4), 0), "07:05");
    EXPECT_EQ(TimeText(Day(2026, 1, 1, 4), 1), "09.04");
}

// DateOfCompact needs exactly eight digits and writes them in each order's layout; seven digits
// give nullopt. CompactOfDate reads a date back in its order, so a two-digit year such as "26"
// gives nullopt.
TEST(DateTexts, ConvertsCompactDatesBothWays) {
    const ShortDateOrder german = OrderOfShortDate("dd.MM.yyyy", '.');
    const ShortDateOrder american = OrderOfShortDate("M/d/yyyy", '/');
    const ShortDateOrder iso = OrderOfShortDate("yyyy-MM-dd", '-');
    EXPECT_EQ(DateOfCompact("20261213", german), "13.12.2026");
    EXPECT_EQ(DateOfCompact("20261213", american), "12/13/2026");
    EXPECT_EQ(DateOfCompact("2026121", german), std::nullopt);
    EXPECT_EQ(CompactOfDate("13.12.2026", german), "20261213");
    EXPECT_EQ(CompactOfDate("12/13/2026", american), "20261213");
    EXPECT_EQ(CompactOfDate("2026-12-13", iso), "20261213");
    EXPECT_EQ(CompactOfDate("13.12.26", german), std::nullopt);
}

}  // namespace
}  // namespace tandel
