#pragma once
// A file's whole contents as bytes, read in one go and replaced all or nothing.
#include <string>
#include <string_view>
#include <sys/types.h>

// The file's bytes. Fails with "ファイル <path> は開けません" when it is missing, not a regular
// file, larger than 64 KiB, or cannot be read.
std::string readFileBytes(const std::string& path);

// The process's file-creation mask, which a file the saves create for the first time gets, as a
// new file would. Until it is given, such a file is made readable by its owner only.
void useCreationMask(mode_t mask);

// Replaces the file with the bytes: a finished copy beside it is renamed over it, so the file is
// always either the old one or the new one, whole. A symbolic link is followed and the file it
// ends at is replaced; the old file's permissions, owner and group pass to the new one. Where that
// would change the file in ways a copy cannot undo (it has other hard links, or this user cannot
// give a copy its owner and group), or where the folder takes no new file, the bytes are written
// over the old file instead and it is then cut to their length.
// Fails with "ファイル <path> を作成できません" when the file is marked read-only or may not be
// written, or when the copy cannot be made or put in place; and with "ストリームへの書き込みエラー"
// when its bytes cannot all be written. Except when written over, the old file is then left as it
// was.
void replaceFileBytes(const std::string& path, std::string_view bytes);

// Takes turns at a file with every other game on the same folder: while one holds a FolderLock,
// another's waits in its constructor until the first is gone. What is locked is the folder the
// file lies in (past its links, where a save writes), so no lock file is ever left among the
// player's files, and the kernel lets go of the lock however the game ends. Where the folder
// cannot be opened or locked (no right to read it, a network file system that does not lock
// folders), the holder goes on without.
class FolderLock {
public:
    explicit FolderLock(const std::string& path);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int m_fd = -1;
};
