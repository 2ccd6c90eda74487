// The program's settings in its own key under "Software\Vorn Soft".
#include <gtest/gtest.h>

#include "win/Settings.h"
#include "win/Startup.h"
#include "TestRegistry.h"
#include "TextFields.h"
#include "ValueParser.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { RemoveSettingsKeys(AppName()); }
    void TearDown() override { RemoveSettingsKeys(AppName()); }

    const std::string rawKeyPath = SettingsKeyPath(AppName());
};

TEST_F(SettingsTest, KeyIsNamedAfterTheProgramFile) {
    EXPECT_EQ(SettingsKey(), "\\Software\\Vorn Soft\\support_win_tests");
}

TEST_F(SettingsTest, FirstReadOnACleanAccountLeavesAnEmptyKey) {
    EXPECT_EQ(LoadSetting("Rec"), "");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, rawKeyPath));
    EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, rawKeyPath), 0u);
    EXPECT_EQ(SubkeyCount(HKEY_CURRENT_USER, rawKeyPath), 0u);
}

TEST_F(SettingsTest, BooleansAreStoredAsEnglishWordsThatReadBack) {
    SaveSetting("Rec", Value::Boolean(true));
    SaveSetting("NoPause", Value::Boolean(false));

    const RawValue rec = ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Rec");
    EXPECT_EQ(rec.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(rec.bytes, StoredText("True"));
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "NoPause").bytes, StoredText("False"));

    EXPECT_TRUE(TextToBool(LoadSetting("Rec")));
    EXPECT_FALSE(TextToBool(LoadSetting("NoPause")));
}

TEST_F(SettingsTest, TextIsStoredUnchanged) {
    const std::string placement = "12\t-34\t500\t300\t1";
    SaveSetting("fMain", Value::Text(placement));
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "fMain").bytes, StoredText(placement));
    EXPECT_EQ(LoadSetting("fMain"), placement);
}

TEST_F(SettingsTest, ChosenRootIsUsed) {
    SaveSettingAt(MachineRoot, "Lancements", Value::Text("7"));
    SaveSettingAt(CurrentUserRoot, "Lancements", Value::Text("3"));
    EXPECT_EQ(ReadRawValue(HKEY_LOCAL_MACHINE, rawKeyPath, "Lancements").bytes, StoredText("7"));
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Lancements").bytes, StoredText("3"));
    EXPECT_EQ(LoadSettingAt(MachineRoot, "Lancements"), "7");
    EXPECT_EQ(LoadSettingAt(CurrentUserRoot, "Lancements"), "3");
    EXPECT_EQ(LoadSetting("Lancements"), "3");
}

TEST_F(SettingsTest, DeniedMachineRootLandsUnderTheUserRoot) {
    MachineRootDenied denied;
    SaveSettingAt(MachineRoot, "Lancements", Value::Text("5"));
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Lancements").bytes, StoredText("5"));
    EXPECT_EQ(LoadSettingAt(MachineRoot, "Lancements"), "");
}

TEST(SettingText, NumbersAndDatesReadBackAsValuesOfTheSameKind) {
    const Value values[] = {
        Value::Integer(0), Value::Integer(-42),      Value::Integer(2147483647),
        Value::Real(3.5),  Value::Real(-0.1),        Value::Real(1234567.25),
        Value::Real(1e-7), Value::DateTime(39877.0),  // 5 March 2009
    };
    for (const Value& value : values) {
        const std::string text = SettingText(value);
        const Value back = TextToValue(text);
        EXPECT_EQ(back.Kind(), value.Kind()) << text;
        EXPECT_DOUBLE_EQ(back.AsDouble(), value.AsDouble()) << text;
    }
    EXPECT_EQ(SettingText(Value::Real(3.5)), "3.5");
    EXPECT_EQ(SettingText(Value::Integer(-42)), "-42");
}

TEST(SettingText, DateTimeKeepsItsTimeOfDayToTheSecond) {
    const double moment = 39877.0 + (9 * 3600 + 7 * 60 + 3) / 86400.0;  // 5.3.2009 9:07:03
    const Value back = TextToValue(SettingText(Value::DateTime(moment)));
    ASSERT_EQ(back.Kind(), ValueKind::DateTime) << SettingText(Value::DateTime(moment));
    EXPECT_NEAR(back.RealValue(), moment, 0.5 / 86400);
}

TEST(SettingText, EmptyAndNullAreEmptyText) {
    EXPECT_EQ(SettingText(Value()), "");
    EXPECT_EQ(SettingText(Value::Null()), "");
}

}  // namespace
