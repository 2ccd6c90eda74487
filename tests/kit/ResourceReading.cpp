// Reading resources of a program file opened as data, and picking values out of a manifest.
#include "ResourceReading.h"


// Loads a program file as data, copies its resources out as byte strings, and picks values out of
// XML text by plain string searches, with no parser. A DataFileModule supplies the handle for
// ResourceBytes and must outlive that call, but not the returned string, which is a copy.
// FirstElement cuts out one start tag, whose text AttributeValue can then search.
DataFileModule::DataFileModule(const std::string& path)
    : module_(LoadLibraryExA(path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

DataFileModule::~DataFileModule() {
    if (module_) FreeLibrary(module_);
}

ActivationContext::ActivationContext(const ACTCTXA& request) : context_(CreateActCtxA(&request)) {
    // Read at once, since a later API call may overwrite the thread's last error.
    if (context_ == INVALID_HANDLE_VALUE) error_ = GetLastError();
}

ActivationContext::~ActivationContext() {
    if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
}

std::string ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    // The explicit size keeps NUL bytes inside the resource.
    return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

std::string FirstElement(const std::string& xml, const std::string& name) {
    const std::string opening = "<" + name;
    for (size_t start = xml.find(opening); start != std::string::npos;
         start = xml.find(opening, start + 1)) {
        size_t after = start + opening.size();
        // "<assemblyIdentity" must not match "<assemblyIdentityX".
        if (after < xml.size() &&
            (xml[after] == ' ' || xml[after] == '>' || xml[after] == '/' || xml[after] == '\t' ||
             xml[after] == '\r' || xml[after] == '\n')) {
            size_t end = xml.find('>', after);
            // Only the start tag is returned, without content or end tag: <a b="1">t</a> gives <a
            // b="1">.
            return end == std::string::npos ? std::string() : xml.substr(start, end + 1 - start);
        }
    }
    return {};
}

std::string AttributeValue(const std::string& element, const std::string& name) {
    // The leading blank keeps "name" from matching inside filename="x".
    const std::string key = " " + name + "=\"";
    size_t start = element.find(key);
    if (start == std::string::npos) return {};
    start += key.size();
    size_t end = element.find('"', start);
    return end == std::string::npos ? std::string() : element.substr(start, end - start);
}
