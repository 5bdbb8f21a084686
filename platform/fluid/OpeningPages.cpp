#include "OpeningPages.h"

#include <filesystem>
#include <fstream>
#include <link.h>
#include <sstream>
#include <sys/mman.h>
#include <vector>

namespace {

// By the name the mappings give: the loader's name may go through links.
std::string fileOf(const char* name) {
    std::error_code error;
    return std::filesystem::canonical(name, error).string();
}

int addObjectFile(dl_phdr_info* info, std::size_t, void* files) {
    if (info->dlpi_name && *info->dlpi_name)
        static_cast<std::set<std::string>*>(files)->insert(fileOf(info->dlpi_name));
    return 0;
}

struct LoadedObject {
    std::string file;
    std::string soname;
    std::vector<std::string> needed;
};

// The names in an object's dynamic section.
LoadedObject loadedObject(const dl_phdr_info& info) {
    LoadedObject object{fileOf(info.dlpi_name), {}, {}};
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
        const auto* dynamic =
            reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
        ElfW(Addr) strtab = 0;
        for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry)
            if (entry->d_tag == DT_STRTAB)
                strtab = entry->d_un.d_ptr;
        if (!strtab)
            break;
        // The loader relocates the dynamic section of what it loads, not of the kernel's own
        // object.
        if (strtab < info.dlpi_addr)
            strtab += info.dlpi_addr;
        const char* strings = reinterpret_cast<const char*>(strtab);
        for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_NEEDED)
                object.needed.emplace_back(strings + entry->d_un.d_val);
            else if (entry->d_tag == DT_SONAME)
                object.soname = strings + entry->d_un.d_val;
        }
    }
    return object;
}

int addLoadedObject(dl_phdr_info* info, std::size_t, void* objects) {
    if (info->dlpi_name && *info->dlpi_name)
        static_cast<std::vector<LoadedObject>*>(objects)->push_back(loadedObject(*info));
    return 0;
}

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string permissions;
    std::string file;
    long anonymousKb = -1;
};

// A mapping can let go of its pages when nothing was ever written into them: read-only, and no
// page copied on a write (the relocated tables of a library are read-only too, but written once).
bool releasable(const Mapping& mapping, const std::set<std::string>& files) {
    return mapping.permissions.find('w') == std::string::npos && mapping.anonymousKb == 0 &&
           files.contains(mapping.file);
}

void release(const Mapping& mapping, const std::set<std::string>& files) {
    if (releasable(mapping, files))
        ::madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start,
                  MADV_DONTNEED);
}

} // namespace

std::set<std::string> loadedObjectFiles() {
    std::set<std::string> files;
    ::dl_iterate_phdr(addObjectFile, &files);
    return files;
}

std::set<std::string> dependencyFiles(const std::string& name) {
    std::vector<LoadedObject> objects;
    ::dl_iterate_phdr(addLoadedObject, &objects);
    const std::string file = name.find('/') == std::string::npos ? "" : fileOf(name.c_str());
    std::set<std::string> files;
    std::vector<std::string> wanted{name};
    while (!wanted.empty()) {
        const std::string next = wanted.back();
        wanted.pop_back();
        for (const LoadedObject& object : objects) {
            const bool named = object.soname == next || (next == name && object.file == file);
            if (named && files.insert(object.file).second)
                wanted.insert(wanted.end(), object.needed.begin(), object.needed.end());
        }
    }
    return files;
}

void releaseUnwrittenPages(const std::set<std::string>& files) {
    std::ifstream smaps("/proc/self/smaps");
    Mapping mapping;
    std::string line;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Anonymous:") {
            fields >> mapping.anonymousKb;
            continue;
        }
        const auto dash = first.find('-');
        if (first.back() == ':' || dash == std::string::npos)
            continue;
        // A new mapping's first line: the address range, permissions, offset, device, inode, file.
        release(mapping, files);
        mapping = Mapping{};
        mapping.start = std::stoul(first.substr(0, dash), nullptr, 16);
        mapping.end = std::stoul(first.substr(dash + 1), nullptr, 16);
        std::string offset, device, inode;
        fields >> mapping.permissions >> offset >> device >> inode >> mapping.file;
    }
    release(mapping, files);
}
