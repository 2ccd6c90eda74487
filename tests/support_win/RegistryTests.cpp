// RegWriteText and RegReadText on Wine's registry, under both roots.
#include <gtest/gtest.h>

#include "win/Registry.h"
#include "win/Startup.h"
#include "TestRegistry.h"

namespace {

class RegistryTest : public testing::Test {
protected:
    void SetUp() override { RemoveSettingsKeys(AppName()); }
    void TearDown() override { RemoveSettingsKeys(AppName()); }

    // The same key, as the code under test names it and as the raw helpers do.
    const std::string keyPath = "\\Software\\Vorn Soft\\" + AppName() + "\\Registry";
    const std::string rawKeyPath = SettingsKeyPath(AppName()) + "\\Registry";
};

TEST_F(RegistryTest, WriteStoresStringWithItsNulAndCreatesTheKey) {
    RegWriteText(CurrentUserRoot, keyPath, "Nom", "Début à 9:05");
    const RawValue stored = ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.bytes, StoredText("D\xE9"
                                       "but \xE0 9:05"));
    EXPECT_EQ(RegReadText(CurrentUserRoot, keyPath, "Nom"), "Début à 9:05");

    RegWriteText(CurrentUserRoot, keyPath, "Nom", "");
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom").bytes, StoredText(""));
}

TEST_F(RegistryTest, WriteReplacesAValueOfAnotherType) {
    WriteRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom", REG_DWORD, std::string(4, '\x01'));
    RegWriteText(CurrentUserRoot, keyPath, "Nom", "texte");
    const RawValue stored = ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.bytes, StoredText("texte"));
}

TEST_F(RegistryTest, ReadCreatesAMissingKeyAndGivesEmptyText) {
    EXPECT_EQ(RegReadText(CurrentUserRoot, keyPath, "Absent"), "");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, rawKeyPath));
    EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, rawKeyPath), 0u);
}

TEST_F(RegistryTest, ReadsStringValuesUnexpandedUpToTheFirstNul) {
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"plain string", REG_SZ, StoredText("abc"), "abc"},
        {"expandable string", REG_EXPAND_SZ, StoredText("%TEMP%\\x"), "%TEMP%\\x"},
        {"NUL inside", REG_SZ, std::string("abc\0def\0", 8), "abc"},
        {"no terminating NUL", REG_SZ, "abc", "abc"},
        {"zero bytes", REG_SZ, "", ""},
        {"Windows-1252 text", REG_SZ, StoredText("\xE9t\xE9"), "\xE9t\xE9"},
    };
    for (const Case& c : cases) {
        WriteRawValue(HKEY_CURRENT_USER, rawKeyPath, "Valeur", c.type, c.bytes);
        EXPECT_EQ(RegReadText(CurrentUserRoot, keyPath, "Valeur"), c.expected) << c.what;
    }
}

TEST_F(RegistryTest, NonStringValueUnderTheUserRootReadsAsEmptyText) {
    const std::pair<DWORD, std::string> values[] = {
        {REG_DWORD, std::string("\x2A\0\0\0", 4)},
        {REG_BINARY, "abc"},
        {REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
    };
    for (const auto& [type, bytes] : values) {
        WriteRawValue(HKEY_CURRENT_USER, rawKeyPath, "Valeur", type, bytes);
        EXPECT_EQ(RegReadText(CurrentUserRoot, keyPath, "Valeur"), "") << "type " << type;
    }
}

TEST_F(RegistryTest, MachineRootIsUsedWhenItCanBeWritten) {
    RegWriteText(MachineRoot, keyPath, "Nom", "machine");
    EXPECT_EQ(ReadRawValue(HKEY_LOCAL_MACHINE, rawKeyPath, "Nom").bytes, StoredText("machine"));
    EXPECT_FALSE(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom").exists);
    EXPECT_EQ(RegReadText(MachineRoot, keyPath, "Nom"), "machine");
}

TEST_F(RegistryTest, MissingMachineValueIsNotLookedForUnderTheUserRoot) {
    WriteRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom", REG_SZ, StoredText("utilisateur"));
    EXPECT_EQ(RegReadText(MachineRoot, keyPath, "Nom"), "");
}

TEST_F(RegistryTest, NonStringMachineValueFallsBackToTheUserRoot) {
    WriteRawValue(HKEY_LOCAL_MACHINE, rawKeyPath, "Nom", REG_DWORD, std::string(4, '\0'));
    WriteRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom", REG_SZ, StoredText("utilisateur"));
    EXPECT_EQ(RegReadText(MachineRoot, keyPath, "Nom"), "utilisateur");
}

TEST_F(RegistryTest, DeniedMachineRootSendsWritesToTheUserRootAndReadsGiveEmptyText) {
    MachineRootDenied denied;
    RegWriteText(MachineRoot, keyPath, "Nom", "repli");
    EXPECT_EQ(ReadRawValue(HKEY_CURRENT_USER, rawKeyPath, "Nom").bytes, StoredText("repli"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, rawKeyPath));

    // The value now exists under the user root, yet the machine read does not look there.
    EXPECT_EQ(RegReadText(MachineRoot, keyPath, "Nom"), "");
    EXPECT_EQ(RegReadText(CurrentUserRoot, keyPath, "Nom"), "repli");
}

}  // namespace
