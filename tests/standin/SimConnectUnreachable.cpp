// SimConnectUnreachable.cpp: the installed stand-in SimConnect.dll renamed aside and back, or
// moved to the system folder for a while.
#include "SimConnectUnreachable.h"

#include <windows.h>

#include <fstream>

namespace standin {
namespace {

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string SideBySideStore() {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\winsxs\\";
}

// What makes the library reachable: the file, and for an assembly its manifest too.
std::vector<std::string> InstalledFiles() {
#ifdef _WIN64
    return {InstalledSimConnectPath()};
#else
    return {InstalledSimConnectPath(),
            SideBySideStore() + "manifests\\" STANDIN_ASSEMBLY_FOLDER ".manifest"};
#endif
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string InstalledSimConnectPath() {
#ifdef _WIN64
    return SystemFolder() + "\\SimConnect.dll";
#else
    return SideBySideStore() + STANDIN_ASSEMBLY_FOLDER "\\SimConnect.dll";
#endif
}

SimConnectUnreachable::SimConnectUnreachable() {
    for (const std::string& path : InstalledFiles()) {
        Aside file{path, path + ".unreachable"};
        MoveFileExA(file.path.c_str(), file.aside.c_str(), MOVEFILE_REPLACE_EXISTING);
        hidden_.push_back(file);
    }
}

SimConnectUnreachable::~SimConnectUnreachable() {
    // Also puts back a file left aside by an earlier test that could not restore it.
    for (const Aside& file : hidden_)
        if (!Exists(file.path)) MoveFileExA(file.aside.c_str(), file.path.c_str(), 0);
}

bool SimConnectUnreachable::Unreachable() const {
    for (const Aside& file : hidden_)
        if (Exists(file.path)) return false;
    return true;
}

SimConnectInSystemFolder::SimConnectInSystemFolder() : copy_(SystemFolder() + "\\SimConnect.dll") {
#ifndef _WIN64
    // The 64-bit build's usual place is the system folder itself: nothing to move there.
    copied_ = CopyFileA((InstalledSimConnectPath() + ".unreachable").c_str(), copy_.c_str(), FALSE);
#endif
}

SimConnectInSystemFolder::~SimConnectInSystemFolder() {
    if (copied_) DeleteFileA(copy_.c_str());
}

bool SimConnectInSystemFolder::Installed() const { return copied_ && usual_.Unreachable(); }

std::string SimConnectAssemblies::FolderName(const std::string& version) {
    return STANDIN_ASSEMBLY_KEY "_" + version + "_" STANDIN_ASSEMBLY_REST;
}

namespace {

std::vector<SimConnectAssemblies::Assembly> OfTheStandIn(const std::vector<std::string>& versions) {
    std::vector<SimConnectAssemblies::Assembly> assemblies;
    for (const std::string& version : versions)
        assemblies.push_back({version, {}});
    return assemblies;
}

}  // namespace

SimConnectAssemblies::SimConnectAssemblies(const std::vector<std::string>& versions)
    : SimConnectAssemblies(OfTheStandIn(versions)) {}

SimConnectAssemblies::SimConnectAssemblies(const std::vector<Assembly>& assemblies) {
    const std::string standIn = InstalledSimConnectPath() + ".unreachable";
    const std::string store = SideBySideStore();
    if (!usual_.Unreachable()) problem_ = "the usual library is still in reach";
    for (const auto& [version, given] : assemblies) {
        const std::string& library = given.empty() ? standIn : given;
        const std::string folder = store + FolderName(version);
        const std::string copy = folder + "\\SimConnect.dll";
        const std::string manifest = store + "manifests\\" + FolderName(version) + ".manifest";
        if (CreateDirectoryA(folder.c_str(), nullptr)) folders_.push_back(folder);
        if (CopyFileA(library.c_str(), copy.c_str(), FALSE))
            files_.push_back(copy);
        else
            problem_ = "cannot copy " + library + " to " + copy + ", error " +
                       std::to_string(GetLastError());
        std::ofstream text(manifest, std::ios::binary | std::ios::trunc);
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
                "  <assemblyIdentity type=\"win32\" name=\"" STANDIN_ASSEMBLY_NAME "\" version=\""
             << version
             << "\" processorArchitecture=\"x86\" publicKeyToken=\"" STANDIN_ASSEMBLY_TOKEN
                "\"/>\n"
                "  <file name=\"SimConnect.dll\"/>\n"
                "</assembly>\n";
        text.close();
        if (text)
            files_.push_back(manifest);
        else
            problem_ = "cannot write " + manifest;
    }
}

SimConnectAssemblies::~SimConnectAssemblies() {
    for (const std::string& file : files_)
        DeleteFileA(file.c_str());
    for (const std::string& folder : folders_)
        RemoveDirectoryA(folder.c_str());
}

// The usual install was out of reach before the copies went in (a copy of its version
// takes its place).
bool SimConnectAssemblies::Installed() const { return problem_.empty(); }

}  // namespace standin
