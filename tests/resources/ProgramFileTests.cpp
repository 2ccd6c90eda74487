// Both program files, Kadrel.exe and KadrelRapport.exe, checked alike from their built
// files: the manifest of this architecture and the 32-bit release's one (and that Wine
// activates the program's), the version information in French with the project's
// version, and the icon in three square 32-bit sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "FileReading.h"
#include "ResourceReading.h"
#include "TestArgs.h"
#include "meter/resource.h"
#include "report/win/resource.h"
#include "version.h"

namespace {

#ifdef _WIN64
// The tests read what is built into both program files without starting them: some open the file
// through DataFileModule, others hand its path to the version and activation-context functions.
// Each TEST_P body runs once for each row of the programs table, and the fixture unpacks that row
// into program and path. The paths are globals filled by main from the command line, so the table
// points to them instead of copying them. The string below is the architecture that the built-in
// manifest must name, chosen by how the tests themselves are compiled.
const char* const thisArchitecture = "amd64";
#else
const char* const thisArchitecture = "x86";
#endif

// What differs between the two programs. The strings are held by pointer because the table is set
// up before main runs, when the path globals are still empty; a copy made then would stay empty.
struct ProgramUnderTest {
    const char* name;                    // InternalName, and the file's name before ".exe"
    const std::string* path;             // the built program file
    const std::string* releaseManifest;  // the 32-bit release's manifest
    const char* assembly;                // the manifest's identity
    int iconId;
    bool simConnectInTheRelease;  // the 32-bit release finds SimConnect.dll by its manifest
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ProgramUnderTest. Without it a failure would show the row as raw bytes.
void PrintTo(const ProgramUnderTest& program, std::ostream* out) { *out << program.name; }

const ProgramUnderTest programs[] = {
    {"Kadrel", &g_programFile, &g_releaseManifest, "VornSoft.Kadrel", IDI_KADREL, true},
    {"KadrelRapport", &g_reportProgramFile, &g_reportReleaseManifest, "VornSoft.KadrelRapport",
     IDI_KADREL_RAPPORT, false},
};

// The <assemblyIdentity> element naming that assembly, from its '<' to its '>'; empty when
// absent.
std::string IdentityOf(const std::string& manifest, const std::string& assembly) {
    // The closing quote is part of the search, so a longer name that merely begins with this one
    // does not match.
    const size_t named = manifest.find("name=\"" + assembly + "\"");
    if (named == std::string::npos) return {};
    // Steps back to the '<' before the name, so that attributes written ahead of it are kept: in
    // <assemblyIdentity type="win32" name="X"/> the cut starts at the '<', not at name.
    return FirstElement(manifest.substr(manifest.rfind('<', named)), "assemblyIdentity");
}

// The version resource's block, empty when the file has none.
std::string VersionBlock(const std::string& path) {
    // The function requires this second argument, though its value is of no use here.
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::string block(size, '\0');
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};
    return block;
}

// GoogleTest sets the parameter before it builds the fixture, so GetParam can be used in the
// member initialisers.
class ProgramFile : public testing::TestWithParam<ProgramUnderTest> {
protected:
    const ProgramUnderTest& program = GetParam();
    // Must be declared after program, since members are initialised in order of declaration and
    // this one reads program.
    const std::string& path = *program.path;
};

TEST_P(ProgramFile, ManifestsNameTheProgramWithTheProjectsVersion) {
    const DataFileModule file(path);
    ASSERT_NE(file.get(), nullptr) << "cannot open " << path;
    // The built-in manifest and the release's file go through the same checks. A file that cannot
    // be read becomes an empty string and so fails as "no manifest".
    const struct {
        std::string manifest;
        const char* architecture;
    } manifests[] = {
        {ResourceBytes(file.get(), RT_MANIFEST, MAKEINTRESOURCEA(1)), thisArchitecture},
        {testkit::FileBytes(*program.releaseManifest).value_or(""), "x86"},
    };
    for (const auto& m : manifests) {
        SCOPED_TRACE(m.architecture);
        ASSERT_FALSE(m.manifest.empty()) << "no manifest";
        // The program's own identity has to come before those of its dependencies, because the
        // first such element is taken.
        const std::string identity = FirstElement(m.manifest, "assemblyIdentity");
        EXPECT_EQ(AttributeValue(identity, "type"), "win32");
        EXPECT_EQ(AttributeValue(identity, "name"), program.assembly);
        EXPECT_EQ(AttributeValue(identity, "version"), KADREL_VERSION_TEXT);
        EXPECT_EQ(AttributeValue(identity, "processorArchitecture"), m.architecture);
        // A standard user's program: never elevated, and no registry or file virtualisation.
        EXPECT_EQ(AttributeValue(FirstElement(m.manifest, "requestedExecutionLevel"), "level"),
                  "asInvoker");
        // Version 6 is the Common Controls with visual styles. The architecture must match the
        // program's, as a process cannot load the other kind of DLL.
        const std::string controls = IdentityOf(m.manifest, "Microsoft.Windows.Common-Controls");
        EXPECT_EQ(AttributeValue(controls, "version"), "6.0.0.0");
        EXPECT_EQ(AttributeValue(controls, "processorArchitecture"), m.architecture);
        // The simulator's client library is 32-bit only: only Kadrel's 32-bit manifest asks
        // for it.
        const bool simConnect =
            program.simConnectInTheRelease && m.architecture == std::string("x86");
        // Checked both ways. For Kadrel the x86 manifest must mention SimConnect and an amd64 one
        // must not; for KadrelRapport neither may.
        EXPECT_EQ(m.manifest.find("SimConnect") != std::string::npos, simConnect);
    }
}

// The text checks cannot tell whether the system accepts the manifest as a whole. Creating a
// context makes it parse the XML and resolve the assemblies that are not optional.
TEST_P(ProgramFile, ManifestActivates) {
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    // Tells the system that lpResourceName is filled in, so the manifest is taken from the program
    // file's resource 1.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    ActivationContext context(request);
    EXPECT_TRUE(context.valid()) << "CreateActCtx failed, error " << context.error();
}

TEST_P(ProgramFile, FixedVersionIsTheProjectVersion) {
    std::string block = VersionBlock(path);
    ASSERT_FALSE(block.empty()) << "no version resource";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block "\\" is the fixed binary part. The pointer leads into block, so block must
    // outlive it.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD expectedMs = MAKELONG(KADREL_VERSION_MINOR, KADREL_VERSION_MAJOR);
    const DWORD expectedLs = MAKELONG(KADREL_VERSION_BUILD, KADREL_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwProductVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwProductVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // The mask says which flag bits are valid, so the debug bit counts only where the mask covers
    // it.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask & VS_FF_DEBUG, 0u);
}

TEST_P(ProgramFile, VersionTextsAreFrenchAndNameTheProgram) {
    std::string block = VersionBlock(path);
    ASSERT_FALSE(block.empty()) << "no version resource";
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // One language and code page pair is two WORDs, 4 bytes. Further pairs would not be looked at.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x040C);  // French (France)
    EXPECT_EQ(translation[1], 1252);    // Windows-1252

    const std::string name = program.name;
    const std::pair<const char*, std::string> texts[] = {
        {"CompanyName", "Vorn Soft"},          {"ProductName", "Kadrel"},
        {"OriginalFilename", name + ".exe"},   {"InternalName", name},
        {"FileVersion", KADREL_VERSION_TEXT},  {"ProductVersion", KADREL_VERSION_TEXT},
    };
    for (const auto& [field, expected] : texts) {
        // The table's name is the pair checked above in hexadecimal: 040C for the language and
        // 04E4 for 1252.
        const std::string query = std::string("\\StringFileInfo\\040C04E4\\") + field;
        char* value = nullptr;
        if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value),
                            &length) ||
            !value) {
            // Not fatal, so one run reports all the missing fields.
            ADD_FAILURE() << field << " missing";
            continue;
        }
        EXPECT_EQ(std::string(value), expected) << field;
    }
    char* description = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040C04E4\\FileDescription",
                               reinterpret_cast<void**>(&description), &length));
    // rfind from position 0 can match only at the start, so this is a prefix test that
    // "KadrelRapport..." passes too.
    EXPECT_EQ(std::string(description).rfind("Kadrel", 0), 0u) << description;
}

// The icon group holds square 32-bit images of 16, 32 and 48 pixels, each loading as a
// real icon of its size.
TEST_P(ProgramFile, IconComesInThreeSquare32BitSizes) {
    const DataFileModule file(path);
    ASSERT_NE(file.get(), nullptr) << "cannot open " << path;
    const std::string group =
        ResourceBytes(file.get(), RT_GROUP_ICON, MAKEINTRESOURCEA(program.iconId));
    // The count is read from the 6-byte header, so the length is checked before any byte is
    // touched.
    ASSERT_GE(group.size(), 6u) << "no icon group " << program.iconId;
    const auto* bytes = reinterpret_cast<const unsigned char*>(group.data());
    // Little-endian: the bytes 3, 0 give 3 images, and the group must then be 6 + 14 * 3 = 48
    // bytes long.
    const unsigned count = bytes[4] | bytes[5] << 8;
    ASSERT_EQ(group.size(), 6u + 14u * count);  // header, then one 14-byte entry per image
    std::set<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + 6 + 14 * i;
        // The width has a single byte, in which 0 stands for 256.
        const int width = entry[0] ? entry[0] : 256;
        EXPECT_EQ(entry[1] ? entry[1] : 256, width) << "icons are square";
        EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "32-bit images (with alpha)";
        sizes.insert(width);
    }
    // A set ignores order and repeats: what is checked is which sizes occur, not how many images
    // there are.
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));

    // LoadImage scales the nearest image when a size is absent, so this loop alone would not prove
    // that the three sizes are stored; the entries above do.
    for (int size : {16, 32, 48}) {
        IconHolder icon(static_cast<HICON>(LoadImageA(
            file.get(), MAKEINTRESOURCEA(program.iconId), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        // GetIconInfo makes new bitmaps that the caller must delete, the mask included although it
        // is not examined.
        BitmapHolder colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap = {};
        ASSERT_TRUE(colour && GetObjectA(colour.get(), sizeof bitmap, &bitmap)) << size;
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
    }
}

// The name function makes the test names end in /Kadrel or /KadrelRapport instead of an index.
// GoogleTest needs these names to be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramFile, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<ProgramUnderTest>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
