// Every registry value Kadrel.exe reads, planted with a type it does not expect or with an
// absurd length: the program starts, runs and closes as with no stored value at all, and
// stores sound values again when it closes.
#include "TestRegistry.h"
#include "KadrelRun.h"
#include "MeterTestProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string settingsKey = SettingsKeyPath("Kadrel");

// Every value the program reads, under the root it reads it from.
const std::vector<RegistryValuesKept::Place>& ValuesRead() {
    static const std::vector<RegistryValuesKept::Place> places = {
        {HKEY_CURRENT_USER, settingsKey, "NoPause"},
        {HKEY_CURRENT_USER, settingsKey, "Rec"},
        {HKEY_CURRENT_USER, settingsKey, "fMain"},
        {HKEY_CURRENT_USER, settingsKey, "fWait"},
        {HKEY_CURRENT_USER, settingsKey, "Lancements"},
        {HKEY_LOCAL_MACHINE, settingsKey, "Lancements"},
        {HKEY_CURRENT_USER, shellFoldersKey, "Desktop"},
    };
    return places;
}

struct Planted {
    const char* what;
    DWORD type;
    std::string bytes;
    bool usableDesktop = false;  // a desktop path the recording can be tried in
};

std::string Repeated(const std::string& part, std::size_t totalSize) {
    std::string text;
    text.reserve(totalSize + part.size());
    while (text.size() < totalSize)
        text += part;
    return text;
}

std::vector<Planted> PlantedKinds() {
    constexpr std::size_t megabyte = 1 << 20;
    return {
        // "True" as a number: a reader that took any type would see it as set.
        {"REG_DWORD", REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
        {"REG_QWORD", REG_QWORD, std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8)},
        {"REG_BINARY", REG_BINARY, std::string("True\0", 5)},
        {"REG_MULTI_SZ", REG_MULTI_SZ, std::string("True\0True\0\0", 11)},
        {"REG_NONE", REG_NONE, std::string("True\0", 5)},
        {"a 1 MB string of digits", REG_SZ, Repeated("9", megabyte) + '\0'},
        {"a 1 MB string of fields", REG_SZ, Repeated("1\t", megabyte) + '\0'},
        {"a 1 MB string of a path", REG_SZ, "C:\\" + Repeated("Bureau\\", megabyte) + '\0', true},
    };
}

TEST(RegistryValues, OfAnUnexpectedTypeOrAbsurdLengthReadAsUnsetAndCrashNothing) {
    for (const Planted& planted : PlantedKinds()) {
        SCOPED_TRACE(planted.what);
        const RegistryValuesKept kept(ValuesRead());
        for (const auto& place : ValuesRead())
            WriteRawValue(place.root, place.keyPath, place.name, planted.type, planted.bytes);

        rig::KadrelRun kadrel(KadrelProgramPath);
        ASSERT_TRUE(kadrel.WaitForWindow()) << "Kadrel showed no window";
        EXPECT_TRUE(kadrel.WaitForPanel(0, " SimConnect trouvé")) << kadrel.PanelText(0);
        // The options as with nothing stored: pauses shown, not recording.
        EXPECT_TRUE(kadrel.Checked("Afficher durant les pauses"));
        EXPECT_FALSE(kadrel.Checked("Enregistrer sur le bureau"));
        EXPECT_TRUE(kadrel.MessageBoxes().empty());
        // Wholly on the screen. A string of fields starts with five sound ones ("1" five
        // times: maximized), read as such; a maximized window's frame lies just outside.
        RECT placed{};
        GetWindowRect(kadrel.Window(), &placed);
        if (IsZoomed(kadrel.Window())) {
            const int frame = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
            InflateRect(&placed, -frame, -frame);
        }
        EXPECT_GE(placed.left, 0);
        EXPECT_GE(placed.top, 0);
        EXPECT_LE(placed.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_LE(placed.bottom, GetSystemMetrics(SM_CYSCREEN));
        EXPECT_TRUE(kadrel.Answers());
        if (planted.usableDesktop) {
            // A recording there fails, once, as on any desktop that cannot be written.
            kadrel.Click("Enregistrer sur le bureau");
            std::vector<rig::ShownBox> boxes;
            EXPECT_TRUE(rig::WaitUntil([&] { return !(boxes = kadrel.MessageBoxes()).empty(); },
                                       rig::KadrelRun::generousMs));
            Sleep(1000);
            boxes = kadrel.MessageBoxes();
            EXPECT_EQ(boxes.size(), 1u);
            for (const rig::ShownBox& box : boxes)
                rig::KadrelRun::CloseBox(box);
            EXPECT_TRUE(rig::WaitUntil([&] { return kadrel.MessageBoxes().empty(); }, 10000));
            EXPECT_FALSE(kadrel.Checked("Enregistrer sur le bureau"));
        }
        EXPECT_EQ(kadrel.Close(), 0u);

        // What it stored on its way out is sound text again: the options as shown, the
        // launch count started over, the placement a short line of fields.
        const struct {
            const char* name;
            std::string text;
        } options[] = {{"NoPause", "False"}, {"Rec", "False"}, {"Lancements", "1"}};
        for (const auto& option : options) {
            const RawValue stored = ReadRawValue(HKEY_CURRENT_USER, settingsKey, option.name);
            EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ)) << option.name;
            EXPECT_EQ(stored.bytes, StoredText(option.text)) << option.name;
        }
        const RawValue placement = ReadRawValue(HKEY_CURRENT_USER, settingsKey, "fMain");
        EXPECT_EQ(placement.type, static_cast<DWORD>(REG_SZ));
        EXPECT_GT(placement.bytes.size(), 1u);
        EXPECT_LT(placement.bytes.size(), 64u);
    }
}

}  // namespace
