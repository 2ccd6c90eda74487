// French weekday and month names and date text. Expected texts are Windows-1252 bytes.
#include <gtest/gtest.h>

#include <limits>

#include "DateTime.h"
#include "FrenchCalendar.h"
#include "NumberText.h"

namespace {

double MomentAt(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                int32_t second) {
    return EncodeDate(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

}  // namespace

TEST(DayName, SundayFirstAndCycling) {
    const char* shortNames[] = {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"};
    const char* longNames[] = {"dimanche", "lundi",    "mardi", "mercredi",
                               "jeudi",    "vendredi", "samedi"};
    for (int32_t n = 1; n <= 7; ++n) {
        EXPECT_EQ(DayName(n, true), shortNames[n - 1]);
        EXPECT_EQ(DayName(n, false), longNames[n - 1]);
        EXPECT_EQ(DayName(n + 7, false), longNames[n - 1]);
    }
    EXPECT_EQ(DayName(8, true), "dim");
    EXPECT_EQ(DayName(9, true), "lun");
    EXPECT_EQ(DayName(9, false), "lundi");
    EXPECT_EQ(DayName(0, true), "");
    EXPECT_EQ(DayName(0, false), "");
    EXPECT_EQ(DayName(-5, false), "");
    EXPECT_EQ(DayName(-6, false), "dimanche");  // the remainder of -7 is 0
    EXPECT_EQ(DayName(-2147483647 - 1, false), "");
    EXPECT_EQ(DayName(2147483647, false), "dimanche");
}

TEST(MonthName, NamesSpansAndUnknown) {
    const struct {
        int32_t n;
        const char* shortName;
        const char* longName;
    } cases[] = {
        {1, "janv", "janvier"},
        {2, "f\xE9vr", "f\xE9vrier"},
        {3, "mars", "mars"},
        {4, "avr", "avril"},
        {5, "mai", "mai"},
        {6, "juin", "juin"},
        {7, "juil", "juillet"},
        {8, "ao\xFBt", "ao\xFBt"},
        {9, "sept", "septembre"},
        {10, "oct", "octobre"},
        {11, "nov", "novembre"},
        {12,
         "d\xE9"
         "c",
         "d\xE9"
         "cembre"},
        {0, "???", "???"},
        {13, "janv", "janvier"},
        {14, "f\xE9vr", "f\xE9vrier"},
        {-3, "janv-mars", "janvier \xE0 mars"},
        {-1, "janv-janv", "janvier \xE0 janvier"},
        {-14, "janv-f\xE9vr", "janvier \xE0 f\xE9vrier"},
        {-2147483647 - 1, "janv-ao\xFBt", "janvier \xE0 ao\xFBt"},
        {2147483647, "juil", "juillet"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonthName(c.n, true), c.shortName) << c.n;
        EXPECT_EQ(MonthName(c.n, false), c.longName) << c.n;
    }
    // The source's UTF-8 letters come out as the same Windows-1252 bytes.
    EXPECT_EQ(MonthName(12, false), "décembre");
}

TEST(DateText, NumericAndInWords) {
    const double thursday = MomentAt(2009, 3, 5, 9, 7, 3);
    const double firstOfMarch = MomentAt(2009, 3, 1, 14, 0, 0);
    const struct {
        bool withTime, numeric, padded;
        double moment;
        bool withSeconds;
        const char* expected;
    } cases[] = {
        {true, true, true, thursday, false, "05.03.2009, 09:07"},
        {true, true, true, thursday, true, "05.03.2009, 09:07:03"},
        {true, true, false, thursday, true, "5.3.2009, 9:07:03"},
        {false, true, false, thursday, true, "5.3.2009"},
        {false, true, true, thursday, false, "05.03.2009"},
        {true, false, false, thursday, true, "jeudi 5 mars 2009, 9:07:03"},
        {true, false, true, thursday, false, "jeudi 5 mars 2009, 09:07"},
        {false, false, false, firstOfMarch, false, "dimanche 1er mars 2009"},
        {false, false, true, firstOfMarch + 1, false, "lundi 2 mars 2009"},
        {false, false, false, EncodeDate(2009, 8, 1), false, "samedi 1er ao\xFBt 2009"},
        {false, false, false, EncodeDate(2008, 2, 29), false, "vendredi 29 f\xE9vrier 2008"},
        {false, true, false, EncodeDate(999, 7, 1), false, "1.7.999"},
        {false, false, false, EncodeDate(999, 7, 1), false, "lundi 1er juillet 999"},
        {false, true, true, -1.25, true, "29.12.1899"},
        {true, true, true, MomentAt(2009, 3, 5, 23, 59, 59) + 0.9 / 86400, true,
         "05.03.2009, 23:59:59"},  // milliseconds are dropped
        {true, true, true, 1e300, true, ""},
        {true, true, true, std::numeric_limits<double>::quiet_NaN(), true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText(c.withTime, c.numeric, c.padded, c.moment, c.withSeconds), c.expected)
            << c.expected;
}

TEST(DateText, RecordingFileStamp) {
    const std::string stamp = DateText(true, true, true, MomentAt(2009, 3, 5, 14, 7, 33), false);
    EXPECT_EQ("Kadrel_" + ReplaceText(stamp, ":", "h", true) + ".txt",
              "Kadrel_05.03.2009, 14h07.txt");
}
