// Reading another program file's resources and manifest text.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

// A program file loaded as data only (no code runs), freed when the holder goes.
class DataFileModule {
public:
    explicit DataFileModule(const std::string& path);
    ~DataFileModule();
    DataFileModule(const DataFileModule&) = delete;
    DataFileModule& operator=(const DataFileModule&) = delete;
    HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

// An activation context, released when the holder goes; invalid when creation failed.
class ActivationContext {
public:
    explicit ActivationContext(const ACTCTXA& request);
    ~ActivationContext();
    ActivationContext(const ActivationContext&) = delete;
    ActivationContext& operator=(const ActivationContext&) = delete;
    bool valid() const { return context_ != INVALID_HANDLE_VALUE; }
    DWORD error() const { return error_; }

private:
    HANDLE context_;
    DWORD error_ = 0;
};

// Holders for the icons and bitmaps the tests load.
struct IconDestroyer {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHolder = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using BitmapHolder = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

// The bytes of one resource; empty when the module has no such resource.
std::string ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name);

// The first element called `name` in an XML text, from its '<' to its '>'; empty when absent.
std::string FirstElement(const std::string& xml, const std::string& name);

// The value of an attribute written name="value" in an element's text; empty when absent.
std::string AttributeValue(const std::string& element, const std::string& name);
