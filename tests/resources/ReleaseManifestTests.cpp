// The 32-bit release's manifest cannot be tried by starting the release here (this Wine
// runs 64-bit programs only), so its activation context is built from the manifest text:
// Wine must accept it while the simulator's assemblies are absent, which is what lets the
// release start on a machine without the simulator.
//
// A 64-bit-only Wine has no 32-bit Common Controls assembly either, so the copy tried here
// leaves that one dependency out; every other line is the release's.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FileReading.h"
#include "ResourceReading.h"
#include "TestArgs.h"

namespace {

// A file in the temporary folder, deleted when the holder goes.
class TempFile {
public:
    explicit TempFile(const std::string& content) {
        char folder[MAX_PATH] = {};
        char name[MAX_PATH] = {};
        if (GetTempPathA(MAX_PATH, folder) && GetTempFileNameA(folder, "kdr", 0, name)) {
            path_ = name;
            std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
        }
    }
    ~TempFile() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

ACTCTXA ManifestFileRequest(const std::string& path) {
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.lpSource = path.c_str();
    return request;
}

// The manifest text without the <dependency> element that names `assembly`.
std::string WithoutDependency(const std::string& manifest, const std::string& assembly) {
    const size_t named = manifest.find("name=\"" + assembly + "\"");
    if (named == std::string::npos) return manifest;
    const size_t start = manifest.rfind("<dependency", named);
    const std::string closing = "</dependency>";
    const size_t end = manifest.find(closing, named);
    if (start == std::string::npos || end == std::string::npos) return manifest;
    return manifest.substr(0, start) + manifest.substr(end + closing.size());
}

// The release's manifest as this Wine can resolve it (see the top of this file).
std::string TriableReleaseManifest() {
    const std::string manifest = testkit::FileBytes(g_releaseManifest).value_or("");
    const std::string triable = WithoutDependency(manifest, "Microsoft.Windows.Common-Controls");
    EXPECT_NE(triable, manifest) << "the release asks for Common Controls 6";
    EXPECT_NE(triable.find("name=\"Microsoft.FlightSimulator.SimConnect \""), std::string::npos)
        << g_releaseManifest;
    return triable;
}

TEST(ReleaseManifest, ActivatesWithoutTheSimulatorsAssemblies) {
    TempFile manifest(TriableReleaseManifest());
    ASSERT_FALSE(manifest.path().empty());
    ActivationContext context(ManifestFileRequest(manifest.path()));
    EXPECT_TRUE(context.valid()) << "CreateActCtx failed, error " << context.error();
}

// The check above means something only if a missing assembly does stop the activation:
// the same manifest with the simulator's assemblies made compulsory must be refused.
TEST(ReleaseManifest, IsRefusedWhenTheSimulatorsAssembliesAreCompulsory) {
    std::string text = TriableReleaseManifest();
    const std::string optional = " optional=\"yes\"";
    int removed = 0;
    for (size_t at = text.find(optional); at != std::string::npos; at = text.find(optional, at)) {
        text.erase(at, optional.size());
        ++removed;
    }
    ASSERT_EQ(removed, 2) << "both of the simulator's assemblies are optional";
    TempFile manifest(text);
    ASSERT_FALSE(manifest.path().empty());
    ActivationContext context(ManifestFileRequest(manifest.path()));
    EXPECT_FALSE(context.valid());
}

}  // namespace
