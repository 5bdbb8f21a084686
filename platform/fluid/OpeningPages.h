#pragma once
// The synthesizer's library brings some forty others along (sound file codecs, a second audio
// toolkit, its own command shell, an instrument patch library), and loading and opening them
// touches megabytes of their code that nothing runs again once the tune is open. Those pages are
// read from the files and never written, so they can leave the program's resident memory: a page
// that is needed again is mapped back from the file on its next use.
#include <set>
#include <string>

// The files of the shared objects loaded in the process now.
std::set<std::string> loadedObjectFiles();

// The files of a loaded object, named by its soname or its file, and of every object it needs.
std::set<std::string> dependencyFiles(const std::string& name);

// Lets go of the resident pages of these files' segments that are loaded without write access, so
// hold nothing but the file's own contents: code and constants. The files must stay loaded for
// the life of the process.
void releaseUnwrittenPages(const std::set<std::string>& files);
