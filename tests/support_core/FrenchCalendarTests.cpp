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
        EXPECT_EQ(DayName(n, ShortName), shortNames[n - 1]);
        EXPECT_EQ(DayName(n, FullName), longNames[n - 1]);
        EXPECT_EQ(DayName(n + 7, FullName), longNames[n - 1]);
    }
    EXPECT_EQ(DayName(8, ShortName), "dim");
    EXPECT_EQ(DayName(9, ShortName), "lun");
    EXPECT_EQ(DayName(9, FullName), "lundi");
    EXPECT_EQ(DayName(0, ShortName), "");
    EXPECT_EQ(DayName(0, FullName), "");
    EXPECT_EQ(DayName(-5, FullName), "");
    EXPECT_EQ(DayName(-6, FullName), "dimanche");  // the remainder of -7 is 0
    EXPECT_EQ(DayName(-2147483647 - 1, FullName), "");
    EXPECT_EQ(DayName(2147483647, FullName), "dimanche");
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
        EXPECT_EQ(MonthName(c.n, ShortName), c.shortName) << c.n;
        EXPECT_EQ(MonthName(c.n, FullName), c.longName) << c.n;
    }
    // The source's UTF-8 letters come out as the same Windows-1252 bytes.
    EXPECT_EQ(MonthName(12, FullName), "décembre");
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
        {WithTime, Numeric, Padded, thursday, NoSeconds, "05.03.2009, 09:07"},
        {WithTime, Numeric, Padded, thursday, WithSeconds, "05.03.2009, 09:07:03"},
        {WithTime, Numeric, Unpadded, thursday, WithSeconds, "5.3.2009, 9:07:03"},
        {DateOnly, Numeric, Unpadded, thursday, WithSeconds, "5.3.2009"},
        {DateOnly, Numeric, Padded, thursday, NoSeconds, "05.03.2009"},
        {WithTime, InWords, Unpadded, thursday, WithSeconds, "jeudi 5 mars 2009, 9:07:03"},
        {WithTime, InWords, Padded, thursday, NoSeconds, "jeudi 5 mars 2009, 09:07"},
        {DateOnly, InWords, Unpadded, firstOfMarch, NoSeconds, "dimanche 1er mars 2009"},
        {DateOnly, InWords, Padded, firstOfMarch + 1, NoSeconds, "lundi 2 mars 2009"},
        {DateOnly, InWords, Unpadded, EncodeDate(2009, 8, 1), NoSeconds, "samedi 1er ao\xFBt 2009"},
        {DateOnly, InWords, Unpadded, EncodeDate(2008, 2, 29), NoSeconds,
         "vendredi 29 f\xE9vrier 2008"},
        {DateOnly, Numeric, Unpadded, EncodeDate(999, 7, 1), NoSeconds, "1.7.999"},
        {DateOnly, InWords, Unpadded, EncodeDate(999, 7, 1), NoSeconds, "lundi 1er juillet 999"},
        {DateOnly, Numeric, Padded, -1.25, WithSeconds, "29.12.1899"},
        {WithTime, Numeric, Padded, MomentAt(2009, 3, 5, 23, 59, 59) + 0.9 / 86400, WithSeconds,
         "05.03.2009, 23:59:59"},  // milliseconds are dropped
        {WithTime, Numeric, Padded, 1e300, WithSeconds, ""},
        {WithTime, Numeric, Padded, std::numeric_limits<double>::quiet_NaN(), WithSeconds, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText(c.withTime, c.numeric, c.padded, c.moment, c.withSeconds), c.expected)
            << c.expected;
}

TEST(DateText, RecordingFileStamp) {
    const std::string stamp =
        DateText(WithTime, Numeric, Padded, MomentAt(2009, 3, 5, 14, 7, 33), NoSeconds);
    EXPECT_EQ("Kadrel_" + ReplaceText(stamp, ":", "h", CaseSensitive) + ".txt",
              "Kadrel_05.03.2009, 14h07.txt");
}
