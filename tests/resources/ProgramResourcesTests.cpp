// Kadrel.exe's own resources, read from the built program file: the manifest of this
// architecture (and that Wine activates it), the version information that the caption
// shows, the icon in its three sizes and the maker's logo on the control strip.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ResourceReading.h"
#include "TestArgs.h"
#include "resource.h"
#include "version.h"

namespace {

#ifdef _WIN64
// The tests examine one program file, the one named by g_programFile, and do not start it. The
// fixture opens it anew for each test, and the manifest, icon and logo tests take their resources
// from that module. The version and activation tests pass the path to Windows functions that open
// the file themselves. No test depends on another, so they can run in any order or alone. The
// string below is the architecture the manifest must name, following the one the tests are
// compiled for.
const char* const kThisArchitecture = "amd64";
#else
const char* const kThisArchitecture = "x86";
#endif

// The module is opened while the fixture is built, which is after main has set g_programFile.
class ProgramFile : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use program_
    // without checking it again. ASSERT macros need a function that returns void, which a
    // constructor is not.
    void SetUp() override { ASSERT_NE(program_.get(), nullptr) << "cannot open " << g_programFile; }
    DataFileModule program_{g_programFile};
};

TEST_F(ProgramFile, ManifestIdentifiesTheProgramForThisArchitecture) {
    const std::string manifest = ResourceBytes(program_.get(), RT_MANIFEST, MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty()) << "no manifest resource (type 24, id 1)";

    // Takes the first identity in the text, so the program's own must precede those of the
    // assemblies it depends on.
    const std::string identity = FirstElement(manifest, "assemblyIdentity");
    EXPECT_EQ(AttributeValue(identity, "type"), "win32");
    EXPECT_EQ(AttributeValue(identity, "name"), "VornSoft.Kadrel");
    EXPECT_EQ(AttributeValue(identity, "version"), KADREL_VERSION_TEXT);
    EXPECT_EQ(AttributeValue(identity, "processorArchitecture"), kThisArchitecture);

    // A standard user's program: never elevated, and no registry or file virtualisation.
    EXPECT_EQ(AttributeValue(FirstElement(manifest, "requestedExecutionLevel"), "level"),
              "asInvoker");
#ifdef _WIN64
    // The simulator's client library is 32-bit only; this build must not ask for it.
    EXPECT_EQ(manifest.find("SimConnect"), std::string::npos);
#endif
}

// Having the system build an activation context shows that the manifest is well formed and that
// its compulsory assemblies can be found, which reading single attributes cannot show.
TEST_F(ProgramFile, ManifestActivates) {
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    // Makes the system honour lpResourceName; the manifest then comes from resource 1 of the file
    // in lpSource.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = g_programFile.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    ActivationContext context(request);
    EXPECT_TRUE(context.valid()) << "CreateActCtx failed, error " << context.error();
}

TEST_F(ProgramFile, FixedVersionIsTheProjectVersion) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(g_programFile.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    // Holds the whole version resource. The pointers that VerQueryValueA gives back lead into it,
    // so it has to live until the last of them is read.
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(g_programFile.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The first argument of MAKELONG is the low word: 1.2 becomes 0x00010002, the order in which
    // the version resource stores it.
    const DWORD expectedMs = MAKELONG(KADREL_VERSION_MINOR, KADREL_VERSION_MAJOR);
    const DWORD expectedLs = MAKELONG(KADREL_VERSION_BUILD, KADREL_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwFileVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwProductVersionMS, expectedMs);
    EXPECT_EQ(fixed->dwProductVersionLS, expectedLs);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // A debug bit outside the mask has no meaning and is therefore ignored.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask & VS_FF_DEBUG, 0u);
}

TEST_F(ProgramFile, VersionTextsAreFrenchAndNameTheProgram) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(g_programFile.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(g_programFile.c_str(), 0, size, block.data()));

    const WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", (void**)&translation, &length));
    // Room for one pair of WORDs, which the next two checks read.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x040C);  // French (France)
    EXPECT_EQ(translation[1], 1252);    // Windows-1252

    struct Expected {
        const char* name;
        std::string text;
    };
    const Expected texts[] = {
        {"CompanyName", "Vorn Soft"},         {"ProductName", "Kadrel"},
        {"OriginalFilename", "Kadrel.exe"},   {"InternalName", "Kadrel"},
        {"FileVersion", KADREL_VERSION_TEXT}, {"ProductVersion", KADREL_VERSION_TEXT},
    };
    for (const Expected& expected : texts) {
        // 040C04E4 is the language and code page pair from above written in hexadecimal, 04E4
        // being 1252. Texts stored under another pair would not be found.
        const std::string path = std::string("\\StringFileInfo\\040C04E4\\") + expected.name;
        const char* value = nullptr;
        if (!VerQueryValueA(block.data(), path.c_str(), (void**)&value, &length) || !value) {
            // Records the failure and goes on, so that a single run names every missing field.
            ADD_FAILURE() << expected.name << " missing";
            continue;
        }
        EXPECT_EQ(std::string(value), expected.text) << expected.name;
    }
    const char* description = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040C04E4\\FileDescription",
                               (void**)&description, &length));
    // True only when the text begins with "Kadrel"; what follows is left free.
    EXPECT_EQ(std::string(description).rfind("Kadrel", 0), 0u) << description;
}

// The icon group holds 16, 32 and 48 pixel images, each loading as a real icon of its size.
TEST_F(ProgramFile, IconComesInThreeSizes) {
    const std::string group =
        ResourceBytes(program_.get(), RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_KADREL));
    // Guards the header reads below: an absent group must not be indexed.
    ASSERT_GE(group.size(), 6u) << "no icon group " << IDI_KADREL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(group.data());
    // A little-endian 16-bit count in bytes 4 and 5. With 3 images the group is 6 + 42 = 48 bytes.
    const unsigned count = bytes[4] | bytes[5] << 8;
    ASSERT_EQ(group.size(), 6u + 14u * count);  // header, then one 14-byte entry per image
    std::set<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + 6 + 14 * i;
        // A byte cannot hold 256, so the format writes 0 for it; such an image would then fail the
        // comparison of sizes below.
        const int width = entry[0] ? entry[0] : 256;
        EXPECT_EQ(entry[1] ? entry[1] : 256, width) << "icons are square";
        // Bytes 6 and 7 of an entry are its bits per pixel, low byte first: 32, 0 is 32.
        EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "32-bit images (with alpha)";
        sizes.insert(width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));

    // The entries show what is stored, this loop that each image can be loaded. The entries matter
    // because LoadImage would stretch another image to fill a missing size.
    for (int size : {16, 32, 48}) {
        IconHolder icon(static_cast<HICON>(
            LoadImageA(program_.get(), MAKEINTRESOURCEA(IDI_KADREL), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        // Both bitmaps belong to the caller after GetIconInfo, so both get a holder even though
        // only the colour one is measured.
        BitmapHolder colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap = {};
        ASSERT_TRUE(colour && GetObjectA(colour.get(), sizeof bitmap, &bitmap)) << size;
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
    }
}

// The logo is stored as a 113 x 20 bitmap with a 256-colour table and loads as such.
TEST_F(ProgramFile, LogoIs113By20In256Colours) {
    const std::string stored =
        ResourceBytes(program_.get(), RT_BITMAP, MAKEINTRESOURCEA(IDB_VORN_LOGO));
    ASSERT_GE(stored.size(), sizeof(BITMAPINFOHEADER)) << "no bitmap " << IDB_VORN_LOGO;
    BITMAPINFOHEADER header;
    // A bitmap resource has no file header, so the information header comes first. Copying it
    // avoids reading the string's bytes through a pointer of another type.
    memcpy(&header, stored.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 113);
    EXPECT_EQ(header.biHeight, 20);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    // At 8 bits per pixel, 0 means the full table of 256 colours.
    EXPECT_TRUE(header.biClrUsed == 0 || header.biClrUsed == 256) << header.biClrUsed;
    // Bitmap rows are padded to a multiple of 4 bytes: 116 / 4 * 4 = 116 for 113 pixels of one
    // byte.
    const size_t rowBytes = (113 + 3) / 4 * 4;
    // Header, colour table and pixels with nothing left over. With a 40-byte header that is 40 +
    // 1024 + 2320 = 3384 bytes.
    EXPECT_EQ(stored.size(), header.biSize + 256 * sizeof(RGBQUAD) + rowBytes * 20);

    // LR_CREATEDIBSECTION keeps the stored colour depth; otherwise the bitmap would be made to
    // suit the display and the 8-bit check below could fail. Zero width and height ask for the
    // stored size.
    BitmapHolder logo(static_cast<HBITMAP>(LoadImageA(
        program_.get(), MAKEINTRESOURCEA(IDB_VORN_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_TRUE(logo);
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for another bitmap it returns the
    // smaller size of BITMAP.
    ASSERT_EQ(GetObjectA(logo.get(), sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, 113);
    EXPECT_EQ(dib.dsBm.bmHeight, 20);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 8);
}

}  // namespace
