/*
 * Lists the shared objects loaded in the process, follows what they need, and drops resident pages
 * of chosen ones. Each public function walks the objects with dl_iterate_phdr, whose callback gets
 * its set or vector through the void pointer and returns 0 so that the walk goes on. Files are
 * compared by canonical path, so a set built by one of the first two functions can be handed to
 * releaseUnwrittenPages().
 */
#include "OpeningPages.h"

#include <filesystem>
#include <link.h>
#include <span>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// By the name the mappings give: the loader's name may go through links.
std::string fileOf(const char* name) {
    // With the error code, a name that resolves to no file gives an empty string instead of an
    // exception.
    std::error_code error;
    return std::filesystem::canonical(name, error).string();
}

int addObjectFile(dl_phdr_info* info, std::size_t, void* files) {
    // The main program is listed with an empty name and is left out.
    if (info->dlpi_name && *info->dlpi_name)
        static_cast<std::set<std::string>*>(files)->insert(fileOf(info->dlpi_name));
    return 0;
}

struct LoadedObject {
    std::string file;
    std::string soname;
    // Sonames from the DT_NEEDED entries, which dependencyFiles() compares with the soname of the
    // other objects.
    std::vector<std::string> needed;
    bool textRelocations = false;
};

// The names in an object's dynamic section.
LoadedObject loadedObject(const dl_phdr_info& info) {
    LoadedObject object{fileOf(info.dlpi_name), {}, {}, false};
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
        const auto* dynamic =
            reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
        ElfW(Addr) strtab = 0;
        // The string table needs a pass of its own: names are offsets into it, and its entry may
        // come after theirs.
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
            else if (entry->d_tag == DT_TEXTREL ||
                     (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                object.textRelocations = true;
        }
    }
    return object;
}

int addLoadedObject(dl_phdr_info* info, std::size_t, void* objects) {
    if (info->dlpi_name && *info->dlpi_name)
        static_cast<std::vector<LoadedObject>*>(objects)->push_back(loadedObject(*info));
    return 0;
}

// The pages a segment is mapped on.
struct PageRange {
    ElfW(Addr) start;
    ElfW(Addr) end;
};

// The start is rounded down and the exclusive end up. With 4096-byte pages, 0x100 bytes at 0x1234
// give 0x1000 to 0x2000.
PageRange pagesOf(const dl_phdr_info& info, const ElfW(Phdr) & segment, ElfW(Addr) page) {
    const ElfW(Addr) start = info.dlpi_addr + segment.p_vaddr;
    return {start / page * page, (start + segment.p_memsz + page - 1) / page * page};
}

// The pages of an object's segments that are loaded without write access, but for any page a
// writable segment shares. Relocations never write there, unless the object asks for relocations
// in its text.
int releaseReadOnlySegments(dl_phdr_info* info, std::size_t, void* files) {
    const auto& wanted = *static_cast<const std::set<std::string>*>(files);
    if (!info->dlpi_name || !*info->dlpi_name || !wanted.contains(fileOf(info->dlpi_name)) ||
        loadedObject(*info).textRelocations)
        return 0;
    const auto page = static_cast<ElfW(Addr)>(::sysconf(_SC_PAGESIZE));
    const std::span segments(info->dlpi_phdr, info->dlpi_phnum);
    for (const ElfW(Phdr) & segment : segments) {
        // These are the flags for loading, so a segment that is relocated and then protected
        // against writing still counts as writable here.
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W))
            continue;
        PageRange pages = pagesOf(*info, segment, page);
        for (const ElfW(Phdr) & other : segments) {
            if (other.p_type != PT_LOAD || !(other.p_flags & PF_W))
                continue;
            const PageRange written = pagesOf(*info, other, page);
            // Cuts the shared pages off the range. Read-only pages 0x1000 to 0x4000 and writable
            // ones 0x3000 to 0x6000 leave 0x1000 to 0x3000. A writable range that covers
            // everything moves the start to or past the end, and the check below then skips the
            // segment.
            if (written.start < pages.end && written.end > pages.start) {
                if (written.start <= pages.start)
                    pages.start = written.end;
                else
                    pages.end = written.start;
            }
        }
        // MADV_DONTNEED throws away a private page's changes, and the next access reads the file
        // again. A written page must therefore never be in the range.
        if (pages.end > pages.start)
            ::madvise(reinterpret_cast<void*>(pages.start), pages.end - pages.start, MADV_DONTNEED);
    }
    return 0;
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
    // An object's needs are queued only when its file is first inserted, so shared or circular
    // dependencies end the loop. If A needs B and C, and B needs C, then C is inserted once. A
    // name that matches no loaded object adds nothing.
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

// The cast only fits the set to the callback's void pointer; the callback reads it as const.
void releaseUnwrittenPages(const std::set<std::string>& files) {
    ::dl_iterate_phdr(releaseReadOnlySegments, const_cast<std::set<std::string>*>(&files));
}
